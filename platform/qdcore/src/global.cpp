// The core's global that holds the plan manager.
#include "qdcore/QDGlobal.h"

IQDManager* gpQDGlobal = nullptr;
