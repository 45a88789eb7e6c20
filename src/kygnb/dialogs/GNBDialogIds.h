// Dialog templates and control ids of the drilling property dialog, and its page protocol codes.
#pragma once

enum : unsigned {
  IDD_GNB_CONTAINER = 4069,
  IDD_GNB_CONTAINER_HOSTED = 4073,
  IDD_GNB_GRID_PAGE = 4146,
  IDC_GNB_TABS = 3000,
  IDC_GNB_PAGE_AREA = 3001,
  IDC_GNB_GRID_LIST = 3002,
  IDC_GNB_DRAW_PLAN = 3003,
  IDC_GNB_GROUP = 3020,
  IDC_GNB_ABS_COORD = 3024,
  IDC_GNB_OFFSET_X = 3025,
  IDC_GNB_OFFSET_H = 3026,
  IDC_GNB_OFFSET_X_LABEL = 3027,
  IDC_GNB_OFFSET_H_LABEL = 3028,
  IDC_GNB_TOOLBAR = 3047,
  IDC_GNB_GRID_CAPTION = 3058,
  ID_GNB_OPTIONS = 4130,
  ID_GNB_HELP = 57670,
  IDC_GNB_FIRST_PAGE = 7000,
  IDD_GNB_PROFILE_PAGE = 4147,
  IDC_GNB_PROFILE_LIST = 3005,
  IDC_GNB_PROFILE_TABLE = 3007,
  IDC_GNB_PROFILE_SPARE = 3059,
  IDC_GNB_PAGE_TOOLBAR = 0xE800,
  ID_GNB_ADD_PROFILE = 4089,
  ID_GNB_DELETE_PROFILE = 4090,
  ID_GNB_DRAW_PROFILE = 4091,
  IDD_GNB_TRACE_PAGE = 4148,
  IDD_GNB_REPORT_PAGE = 4145,
  IDD_GNB_UL_PAGE = 4149,
  IDC_GNB_UL_TABLE = 3039,
  ID_GNB_ADD_UL = 4138,
  ID_GNB_DELETE_UL = 4139,
  ID_GNB_DRAW_UL = 4140,
  IDC_GNB_REPORT_LIST = 3004,
  IDC_GNB_TRACE_LIST = 3046,
  IDC_GNB_TRACE_TABLE = 3045,
  ID_GNB_ADD_TRACE = 4099,
  ID_GNB_DELETE_TRACE = 4100,
  ID_GNB_DRAW_TRACE = 4101,
};

// The codes the container sends its pages (Notify).
enum GNBPageCode : int {
  kGNBPageCreate = 1,   // argument 10: make the window (hosted form)
  kGNBPageApply = 2,    // write back, save settings
  kGNBPageReload = 3,   // the controller's grid changed
  kGNBPageLayout = 4,   // 0 about to show, 1 moved or resized, 2 initialised
  kGNBPageHelp = 5,
  kGNBPageOptions = 6,  // argument 4130
};

// Registers the templates once.
void GNBRegisterDialogs();
