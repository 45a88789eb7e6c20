// The drawing's own parameter set: numbered real values with a flag word, kept in the drawing as its
// named data "KYRDOCPARAMS", so they survive saving and reopening with the drawing.
#pragma once

#include <cstdint>

#include "wincompat/wincompat.h"

struct IKyDocument;

// Flag of a value the drawing itself set (not a default).
inline constexpr DWORD kyDocParamOwn = 0x8000;

// Sets one value; E_POINTER without a drawing, E_FAIL when the drawing's set cannot be written.
HRESULT kyrSetDocumentParam(IKyDocument* doc, int32_t id, double value, DWORD flags);
// S_OK and the value (and its flags when asked); S_FALSE when the drawing has no value of that number;
// E_POINTER without a drawing; E_FAIL for a set that cannot be read.
HRESULT kyrGetDocumentParam(IKyDocument* doc, int32_t id, double& value, DWORD* flags = nullptr);
