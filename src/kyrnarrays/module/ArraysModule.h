// The module's start, its commands and the visual-theme entry points.
#pragma once

#include "kytyp/IKyAreaEvaluator.h"
#include "wincompat/wincompat.h"

// The module instance, kept when the process attaches it.
extern HMODULE g_arraysInstance;
// The theme entry points taken from "uxtheme.dll" at start; null when the library or the entry is
// missing. Only "IsThemeActive" is called.
extern void* g_uxThemeFunctions[12];
extern const char* const kUxThemeFunctionNames[12];
void LoadThemeFunctions();
// Whether visual themes are active (false without the theme library).
bool ArraysThemeActive();

// What KYRInit does: resources, theme entry points, the four commands.
void ArraysInit();

void ArrayCommand(void* argument);
void AreaArrayCommand(void* argument);
void AreaArrayDialogCommand(void* argument);
void AreaOperationsCommand(void* argument);

// The area built from polylines by And, Or, Xor and Not chosen at the command line; null when no And,
// Or or Xor succeeded. The caller releases it.
IKyAreaEvaluator* BuildCompositeArea();
// Releases an area made by BuildCompositeArea or created through the objects manager.
void ReleaseArea(IKyAreaEvaluator* area);
