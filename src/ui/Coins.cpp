#include "ui/Coins.h"
