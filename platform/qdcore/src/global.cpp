// The core's global that holds the plan manager.
#include "QDGlobal.h"

IQDManager* gpQDGlobal = nullptr;
