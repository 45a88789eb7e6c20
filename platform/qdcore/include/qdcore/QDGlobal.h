// The core's global that holds the plan manager.
#pragma once

// Declared by the plan-parameters side; the core only keeps the pointer.
struct IQDManager;

// Set by the plan-parameters module when it is loaded; null before that and after it unloads.
extern IQDManager* gpQDGlobal;
