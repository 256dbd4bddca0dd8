#include "ui/SideWindows.h"
