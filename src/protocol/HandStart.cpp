#include "protocol/HandStart.h"
