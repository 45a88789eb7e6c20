// The life cycle of the module: the plan manager made when the module is mapped and published in
// gpQDGlobal, the start and stop the core loader calls, and the module's one command.
#pragma once

#include "qdparams/QDClassifier.h"  // the flat dictionaries' identifiers are their node kinds
#include "wincompat/wincompat.h"

class QDManager;

// Process attach and detach: make or destroy the manager; both also set gpQDGlobal.
void QDParamsAttach();
void QDParamsDetach();
QDManager* QDParamsManagerObject();

HRESULT QDParamsInit();
HRESULT QDParamsUnInit();
// The "options" command.
void OptionsCommand(void* argument);
