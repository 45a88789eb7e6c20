// Unit conversion of the floor-plan controls.
#pragma once

// Converts value from one named length unit to another ("m", "dm", "cm", "mm", "feet", "\"" for
// inches, "yards"; names compare ignoring case). Writes out only when both names are known.
bool kyCvUnit(double value, const wchar_t* fromUnit, const wchar_t* toUnit, double* out);
