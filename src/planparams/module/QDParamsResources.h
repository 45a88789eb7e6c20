// The module's string table, dialog templates and its resource scope.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "kyui/kyui_resources.h"
#include "wincompat/wincompat.h"

inline constexpr const char* kQDParamsModule = "QDParams";

// Messages.
enum : UINT {
  IDS_QD_WRONG_PASSWORD = 10264,
  IDS_QD_ERR_PROFILES = 10520,
  IDS_QD_ERR_TAGS = 10521,
  IDS_QD_ERR_TYPES = 10522,
  IDS_QD_ERR_CLASSIFIER = 10523,
  IDS_QD_ERR_MSXML = 10524,
  IDS_QD_ERR_ATTRDEFS = 10548,
  IDS_QD_ARCH_DECISIONS = 5002,
  IDS_QD_LAYERS = 10159,
};

// Dialogs and their controls.
enum : UINT {
  IDD_QD_PASSWORD = 10038,
  IDD_QD_SWITCH_PROFILE = 10483,
  IDC_QD_PROFILE_LIST = 10350,
  IDC_QD_PASSWORD = 10351,
};

// Registers the module's strings and dialogs (once).
void RegisterQDParamsResources();
// The module's string in the user's language; empty when the number does not exist.
KyrStringW LoadResString(UINT id);

// Makes this module's resources current for one operation and restores the previous ones on every
// way out.
class ModuleResourceScope : public KyUiResourceScope {
 public:
  ModuleResourceScope() : KyUiResourceScope((RegisterQDParamsResources(), kQDParamsModule)) {}
};
