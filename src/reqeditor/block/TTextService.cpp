#include "block/TTextService.h"

#include "bindings/TTManager.h"
#include "bindings/DocSpecification.h"
#include "block/TTextRich.h"
#include "dialogs/ReqeditDlg.h"
#include "kytyp/IKyContext.h"

namespace {
CWnd* mainWindow() {
  KyUiWindow* main = gpKyContext ? gpKyContext->getMainWindow() : nullptr;
  return main ? CWnd::FromHandle(main) : nullptr;
}
}  // namespace

KyrStringW ConvertHostTextToRtf(const wchar_t* text, TTLinkArray* links) {
  ReqeditDlg dlg(mainWindow());
  dlg.SetText(text ? text : L"", 1, links);
  KyrStringW rtf;
  if (dlg.CreateHidden(mainWindow())) {
    dlg.TextMode = 2;
    dlg.OnOK();
    dlg.GetText(rtf, links);
  }
  ReleaseTTManager();
  ReleaseDocSpecification();
  return rtf;
}

int DeleteRequirementItem(int item, CString& text, int mode, TTLinkArray* links) {
  // Below 1 the editor would take the item at the caret: such a number deletes nothing.
  if (item < 1) return 0;
  ReqeditDlg dlg(mainWindow());
  dlg.SetText(text.GetString(), mode, links);
  kyrWorkIDArray ids;
  kyrIntArray numbers;
  GetItemNumbers(ids, numbers);
  dlg.m_editor.SetReferencedItems(numbers);
  int result = 0;
  if (dlg.CreateHidden(mainWindow())) {
    CReqedit& ed = dlg.m_editor;
    if (ed.SelectItem(item)) {
      ed.DeleteItems();
      result = 1;
    }
    dlg.OnOK();
    KyrStringW out;
    dlg.GetText(out, links);
    text = out.c_str();
    ed.GetReferencedItems(numbers);
    if (ids.GetSize() > 0) PutItemNumbers(ids, numbers);
  }
  ReleaseTTManager();
  ReleaseDocSpecification();
  return result;
}
