// The module's string table: class display names, property captions and option texts, in English and
// Russian.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

inline constexpr char kRFModule[] = "Dererazavizire";

enum RFStringId : UINT {
  IDS_RF_ALL_STANDARDS = 2023,
  IDS_RF_DISTRIBUTION = 2037,
  IDS_RF_BAR = 2059,
  IDS_RF_DOT = 2339,
  IDS_RF_CLAMP = 2340,
  IDS_RF_INDICATOR = 2439,
  // Texts of the bar data and its properties.
  IDS_RF_MARK_NONE = 2605,
  IDS_RF_MARK_POSITION,
  IDS_RF_MARK_DIAMETER_CLASS,
  IDS_RF_MARK_DIAMETER_CLASS_LENGTH,
  IDS_RF_PROP_POSITION,
  IDS_RF_PROP_MARK_TYPE,
  IDS_RF_PROP_TYPE,
  IDS_RF_PROP_USE_IN_SPEC,
  IDS_RF_PROP_DESIGNATION,
  IDS_RF_PROP_MASS,
  IDS_RF_PROP_STANDARD,
  IDS_RF_PROP_CLASS,
  IDS_RF_PROP_DIAMETER,
  IDS_RF_PROP_LENGTH,
  IDS_RF_PROP_CALC_MODE,
  IDS_RF_CAT_REQUISITES,
  IDS_RF_CAT_REINFORCEMENT,
  IDS_RF_CAT_PARAMETERS,
  IDS_RF_CAT_CALCULATEABLES,
  IDS_RF_NOT_AVAILABLE,
  IDS_RF_SELECT_OBJECT,
  IDS_RF_RODS_WRITTEN,
  IDS_RF_RODSAVE_UNREADABLE,
  IDS_RF_RODSAVE_FAILED,
};

// Registers the table once; later calls do nothing.
void RegisterRFResources();
// The text of the id in the platform's language; empty for an unknown id.
KyrStringW RFLoadString(UINT id);
