// Files the generators write: asked before an existing one is replaced, written whole or not at all.
#pragma once

#include <string>

#include "wincompat/wincompat.h"

// S_OK written; S_FALSE the user kept the existing file; a failure is shown with the message of
// failureText (a string of the module, 0 for the system's text alone) and the system's reason.
HRESULT WriteGeneratedFile(const wchar_t* path, const std::string& bytes, UINT failureText);
