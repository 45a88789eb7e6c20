// The life cycle of the module: the plan manager made when the module is mapped and published in
// gpQDGlobal, the start and stop the core loader calls, and the module's one command.
#pragma once

#include "wincompat/wincompat.h"

class QDManager;

// Identifiers of the flat dictionaries.
enum : int {
  QD_NODE_FLAT_FUNCTION_DICT = 46,
  QD_NODE_FLAT_NUMBER_TYPE_DICT = 47,
  QD_NODE_FLOOR_TYPE_DICT = 48,
  QD_NODE_FLAT_FORMATION_METHOD_DICT = 49,
};

// Process attach and detach: make or destroy the manager; both also set gpQDGlobal.
void QDParamsAttach();
void QDParamsDetach();
QDManager* QDParamsManagerObject();

HRESULT QDParamsInit();
HRESULT QDParamsUnInit();
// The "options" command.
void OptionsCommand(void* argument);
