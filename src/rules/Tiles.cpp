#include "rules/Tiles.h"
