// The command "Rect": the layer check, the dialog with the remembered settings, then the placement.
#include <optional>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyStyleManager.h"
#include "KyRectSink.h"
#include "VeskRectDlg.h"
#include "VeskUtils.h"

namespace {
// The settings of the last confirmed dialog, for as long as the module is loaded.
std::optional<RectSettings> g_remembered;
}  // namespace

bool CanDrawOnCurrentLayer(const wchar_t* layer) {
  IKyDocument* working = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  if (!working) return true;
  IKyDocument* chosen = working;
  if (!working->isOwnSpace())
    if (IKyDocument* space = working->getCurrentSpace()) chosen = space;
  return !chosen->IsLayerLocked(layer ? layer : L"");
}

void RectCommand(void*) {
  const wchar_t* layer = gpKyStyleManager ? gpKyStyleManager->getCurrentLayerName() : L"";
  if (!CanDrawOnCurrentLayer(layer)) return;
  if (!g_remembered) g_remembered = RectSettings{};
  KyUiResourceScope scope(kVeskModule);
  CVeskRectDlg dlg(nullptr);
  dlg.SetData(*g_remembered);
  if (dlg.DoModal() == IDOK) {
    *g_remembered = dlg.GetData();
    CKyRectSink sink;
    sink.run(*g_remembered);
  }
}

void ForgetRectSettings() { g_remembered.reset(); }
