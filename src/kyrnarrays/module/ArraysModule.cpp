// The module's start: resources, the theme entry points and the four commands; the two dialog
// commands.
#include "module/ArraysModule.h"

#include "dialogs/ArrayDlg.h"
#include "kyrcore/kyrCmd.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNotificator.h"
#include "module/ArraysResources.h"

HMODULE g_arraysInstance = nullptr;
void* g_uxThemeFunctions[12] = {};
const char* const kUxThemeFunctionNames[12] = {
    "IsThemeActive",      "OpenThemeData",  "IsThemeBackgroundPartiallyTransparent",
    "DrawThemeParentBackground", "DrawThemeBackground", "DrawThemeBackgroundEx",
    "CloseThemeData",     "DrawThemeIcon",  "DrawThemeText",
    "DrawThemeEdge",      "SetWindowTheme", "GetThemeBackgroundContentRect"};

void LoadThemeFunctions() {
  HMODULE theme = LoadLibraryW(L"uxtheme.dll");
  for (int i = 0; i < 12; ++i)
    g_uxThemeFunctions[i] = theme ? reinterpret_cast<void*>(GetProcAddress(theme, kUxThemeFunctionNames[i])) : nullptr;
}

bool ArraysThemeActive() {
  auto isThemeActive = reinterpret_cast<BOOL (*)()>(g_uxThemeFunctions[0]);
  return isThemeActive && isThemeActive();
}

void ArraysInit() {
  RegisterArraysResources();
  LoadThemeFunctions();
  if (!gpKyContext) return;
  gpKyContext->registerCommand(kyrCmd(ArrayCommand, L"Array", L"KYR_HELP_ARRAY_CMD", 4));
  gpKyContext->registerCommand(kyrCmd(AreaArrayCommand, L"ArArray", L"", 4));
  gpKyContext->registerCommand(kyrCmd(AreaArrayDialogCommand, L"ArDArray", L"", 4));
  gpKyContext->registerCommand(kyrCmd(AreaOperationsCommand, L"Opt", L"", 0x1000004));
}

void ArrayCommand(void*) {
  KyUiResourceScope scope(kArraysModule);
  CArrayDlg dlg(gpKyContext ? CWnd::FromHandle(gpKyContext->getMainWindow()) : nullptr);
  dlg.DoModal();
}
