// The requirements module's string table.
#pragma once

#include <string>

inline constexpr char kReqeditorModule[] = "Reqeditor";

// The text of a string of the module in the platform's language; empty for an unknown number.
std::wstring ReqString(unsigned id);
