#include "protocol/HandResult.h"
