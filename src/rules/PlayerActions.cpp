#include "rules/PlayerActions.h"
