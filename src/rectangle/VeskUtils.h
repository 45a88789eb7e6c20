// The rectangle utility: its settings record, its resources and what the whole module shares.
#pragma once

#include <cstdint>

#include "kygel/KyGeTol.h"
#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

// What the command, the dialog and the placement hand to each other, copied whole.
struct RectSettings {
  double width = 500.0;
  double height = 500.0;
  int32_t rotate = 0;
  int32_t copy = 0;
  int32_t dimensions = 0;
  int32_t basePoint = 0;  // 0 centre ... 8 bottom-right corner
};

// The name the module's resources are registered under.
inline constexpr const char* kVeskModule = "VeskUtils";

// Resources.
enum : UINT {
  IDS_GROUP_CAPTION = 10000,
  IDS_OPTIONS = 10001,
  IDS_HELP = 10002,
  IDS_PROMPT_SELECTINSERTPOINT = 10003,
  IDS_PROMPT_SELECTANGLE = 10004,
  IDS_LINE_WEIGHT = 10005,
  IDS_COLOUR = 10006,
  IDS_LAYER = 10007,
  IDS_RECT_TITLE = 10008,
  IDD_RECT = 1000,
  IDC_WIDTH = 1001,
  IDC_HEIGHT = 1002,
  IDC_PICTURE = 1004,
  IDC_ROTATE = 1005,
  IDC_COPY = 1006,
  IDB_RECT_PICTURE = 1008,
  IDB_BASE_MARKER = 1010,
  IDC_TOOLBAR = 1012,
  IDC_WIDTH_LABEL = 1043,
  IDC_HEIGHT_LABEL = 1044,
  IDC_DIMENSIONS = 1058,
  ID_RECT_OPTIONS = 10001,
  ID_RECT_HELP = 10002,
};

// The default parameters of the rectangle's polyline and their group.
inline constexpr const wchar_t* kRectParamGroup = L"19048";
inline constexpr int32_t kParamLineWeight = 20629;
inline constexpr int32_t kParamColour = 20630;
inline constexpr int32_t kParamLayer = 20631;

// The module's instance, kept when the process attaches it.
extern HMODULE g_veskInstance;
// Cursor moves shorter than this do not move the rectangle.
extern KyGeTol g_veskTol;

// A string of the module in the user's language; empty for an unknown id.
KyrStringW LS(UINT id);
// The module's strings, dialog and bitmaps; registering again replaces them.
void RegisterVeskResources();
// The default-parameter group of the rectangle and its three parameters.
void RegisterRectDefaults();
// What KYRInit does: resources, defaults, the command "Rect", the module tolerance.
void VeskUtilsInit();
// The handler of "Rect".
void RectCommand(void* argument);

// Reads a whole number as C's decimal conversion does: leading white space, an optional sign, the digits
// up to the first other character; no digits give 0. Beyond the 32-bit range the value saturates.
int32_t VeskParseInt(const wchar_t* text);

// True when new objects may go on the named layer of the working document.
bool CanDrawOnCurrentLayer(const wchar_t* layer);
// Back to the first run's settings, as after loading the module again.
void ForgetRectSettings();
