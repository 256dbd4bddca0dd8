#include "rules/Keypad.h"
