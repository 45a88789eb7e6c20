// The built-in names of the item kinds in the module's string table, English and Russian.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

enum RFItemClassStringId : UINT {
  IDS_RF_IC_CONSTRUCTIONS = 2004,
  IDS_RF_IC_PRODUCT = 2218,
  IDS_RF_IC_PARTS = 2220,
  IDS_RF_IC_PRODUCTS = 2223,
  IDS_RF_IC_BLOCK = 2227,
  IDS_RF_IC_ELEMENT = 2228,
  IDS_RF_IC_GRID = 2245,
  IDS_RF_IC_GRIDS = 2248,
  IDS_RF_IC_BLOCKS = 2259,
  IDS_RF_IC_PART_ROD = 2273,
  IDS_RF_IC_PART = 2274,
  IDS_RF_IC_MATERIAL = 2284,
  IDS_RF_IC_MATERIALS = 2285,
  IDS_RF_IC_VARIANT = 2292,
  IDS_RF_IC_ELEMENTS = 2293,
  IDS_RF_IC_VARIANTS = 2294,
  IDS_RF_IC_CONSTRUCTION = 2295,
  IDS_RF_IC_METAL_ROLLING = 2350,
};

void RegisterItemClassStrings();
KyrStringW RFItemClassString(UINT id);
