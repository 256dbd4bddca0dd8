#include "rules/Settlement.h"
