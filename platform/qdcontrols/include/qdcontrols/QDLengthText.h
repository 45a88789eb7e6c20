// Length texts of the floor-plan edit controls.
#pragma once

#include <cstddef>

// Unit modes: 2 decimal with the precision given; other modes read and write decimal numbers too.
// Formats value into buffer (256 characters); the precision is clamped to 0..10.
void kyRToS(double value, int mode, int precision, wchar_t* buffer);
// Parses a length; writes value only when the whole text (blanks around it aside) is a finite number.
bool kyDisToF(const wchar_t* text, int mode, double* value);
