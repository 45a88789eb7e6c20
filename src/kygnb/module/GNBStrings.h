// The drilling module's string table and the name under which it registers its resources.
#pragma once

#include "kyrrt/KyrStringW.h"

inline constexpr char kGNBModule[] = "KyGnb";

enum : unsigned {
  IDS_GNB_GRID = 4000,
  IDS_GNB_TITLE = 4001,
  IDS_GNB_FROM = 4015,
  IDS_GNB_TO = 4016,
  IDS_GNB_STEP = 4017,
  IDS_GNB_LABEL_STEP = 4018,
  IDS_GNB_SCALE = 4019,
  IDS_GNB_DRAW_PLANE = 4021,
  IDS_GNB_LENGTH = 4022,
  IDS_GNB_DEEP = 4023,
  IDS_GNB_WIDTH = 4024,
  IDS_GNB_SHOW_AXIS = 4025,
  IDS_GNB_HIDE_AXIS = 4026,
  IDS_GNB_SHOW_LINES = 4027,
  IDS_GNB_HIDE_LINES = 4028,
  IDS_GNB_LABEL = 4029,
  IDS_GNB_PROFILE = 4030,
  IDS_GNB_ATTACH = 4038,
  IDS_GNB_TRACES_CLASS = 4042,
  IDS_GNB_UL_PAGE = 4048,
  IDS_GNB_UL_CLASS = 4052,
  IDS_GNB_LEGEND = 4081,
  IDS_GNB_GRID_PAGE = 4082,
  IDS_GNB_GEOLOGY_PAGE = 4084,
  IDS_GNB_TRACE_PAGE = 4094,
  IDS_GNB_ABS_COORD = 4098,
  IDS_GNB_ROW_COUNT = 4106,
  IDS_GNB_AXIS = 4117,
  IDS_GNB_LINES = 4118,
  IDS_GNB_H_CAPTION = 4121,
  IDS_GNB_X_CAPTION = 4122,
  IDS_GNB_Y_CAPTION = 4123,
  IDS_GNB_UNIT_M = 4124,
  IDS_GNB_NO_GRID = 4128,
  IDS_GNB_OPTIONS = 4130,
  IDS_GNB_TEXT_CENTER = 4131,
  IDS_GNB_TEXT_OVER = 4132,
  IDS_GNB_TEXT_RIGHT = 4133,
  IDS_GNB_TEXT_VERTICAL = 4134,
  IDS_GNB_TEXT_HORIZONTAL = 4142,
  IDS_GNB_M = 4146,
  IDS_GNB_MM = 4147,
  IDS_GNB_OPEN_DIALOG = 4152,
  IDS_GNB_REPORTS_PAGE = 4157,
};

// Registers the table (English, Russian, Spanish) once per process.
void GNBRegisterStrings();
// The texts of the drilling objects, once per process.
void GNBRegisterObjectStrings();
