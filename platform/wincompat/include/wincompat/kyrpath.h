// File paths as the modules write them (Windows style, with backslashes) in the form of this system.
#pragma once

#include <string>

// The path in UTF-8 with every backslash turned into a slash: the one place where the platform's file
// layer maps the separators the modules build paths with. Null gives "".
std::string kyrNativePath(const wchar_t* path);
