// The bar entity's texts: view captions, menu items, the value dialog and its template.
#pragma once

#include "wincompat/wincompat.h"

enum RodStringId : UINT {
  IDS_ROD_VIEW_CONTOUR = 2196,
  IDS_ROD_VIEW_FILLED = 2197,
  IDS_ROD_VIEW_LINEAR = 2198,
  IDS_ROD_VIEW_SKETCH = 2199,
  IDS_ROD_VIEW_CONTOUR_NO_AXIS = 2447,
  IDS_ROD_MENU_MODEL_VIEW = 2177,
  IDS_ROD_MENU_SET_SKETCH = 2452,
  IDS_ROD_MENU_DROP_SKETCH = 2453,
  IDS_ROD_KNOT_RADIUS_LABEL = 2200,
};

// The value dialog's template and controls.
enum RodDialogId : UINT {
  IDD_ROD_DOUBLE_VALUE = 2002,
  IDC_ROD_VALUE_LABEL = 2135,
  IDC_ROD_VALUE_EDIT = 2136,
};

// Registers the texts and the dialog template with the module's resources (again after an unload).
void RegisterRodResources();
// The captions, hints and groups of the bar's properties (part of the above).
void RegisterRodPropertyTexts();
void RegisterFrameTexts();
