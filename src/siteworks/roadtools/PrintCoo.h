// The diagnostic command "printcoo": a ten-row table whose cells show a block holding one standard
// part of the catalogue.
#pragma once

#include "wincompat/wincompat.h"

// The catalogue element the table shows.
inline constexpr unsigned long long kPrintCooElementBits = 0x42B1952CA0D6FA00ull;

// S_FALSE when the catalogue, its element, the table or the drawing is missing (nothing is made).
HRESULT BuildPartBlockTable();
void CmdPrintCoo(void* argument);
// Binds the road tools' commands to their rows.
void BindRoadToolRows();
