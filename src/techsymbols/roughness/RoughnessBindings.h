// Pickers that live in other modules, bound by name: the direction of lay of kyCoreSymbols and the
// technical-requirements item of Reqeditor.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kyui/kyui.h"

// The direction-of-lay code the user picks at the screen point; 0 ("none") when the module or its
// export is missing.
int32_t PickRoughnessDirection(int x, int y, HWND parent);
// The number of the requirements item chosen for the owner; -1 when none was, or Reqeditor is missing.
int32_t SelectRequirementsItem(const kyrWorkID& owner, HWND dialog);
inline int32_t LaunchSelectTTItem(const kyrWorkID& owner, HWND dialog) { return SelectRequirementsItem(owner, dialog); }

typedef int32_t (*KyShowRoughnessDirectionTypeFn)(int x, int y, HWND parent);
typedef int32_t (*KySelectTTItemFn)(const kyrWorkID& owner, HWND dialog);
