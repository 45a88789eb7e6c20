// Services the module's dialogs share.
#include "dialogs/DialogServices.h"

#include <string>

#include "kyrcore/KyrSafePtr.h"
#include "kyrrt/KyrModules.h"
#include "module/QDParamsResources.h"
#include "qdcontrols/QDLengthText.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/IQDManager.h"
#include "module/Held.h"

namespace {
CImageList* libraryImageList(const char* exportName) {
  HMODULE library = kyrFindLoadedModule(L"QDLibrary.dll");
  if (!library) return nullptr;
  auto fn = reinterpret_cast<CImageList* (*)()>(kyrGetExport(library, exportName));
  return fn ? fn() : nullptr;
}
}  // namespace

CImageList* GetImageList16() { return libraryImageList("QD_GetImageList16"); }
CImageList* GetImageList20() { return libraryImageList("QD_GetImageList20"); }
CImageList* GetImageList20gr() { return libraryImageList("QD_GetImageList20gr"); }

POINT Image16Position(const RECT& rect) {
  const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  return POINT{cx - 8, cy - 8};
}

bool DrawImage16Centered(void* /*dc*/, const RECT& /*rect*/, int /*image*/) {
  // Headless, images are numbers: with the list there is nothing to paint but the place it would go.
  return GetImageList16() != nullptr;
}

void DDX_Length(CDataExchange* dx, int id, double& value, int unitMode, int precision) {
  if (!dx || !dx->m_pDlgWnd) return;
  CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    CString text;
    control->GetWindowText(text);
    const std::wstring cut = std::wstring(text.GetString()).substr(0, 255);
    value = 0;
    kyDisToF(cut.c_str(), unitMode, &value);
  } else {
    wchar_t buffer[256];
    kyRToS(value, unitMode, precision, buffer);
    control->SetWindowText(buffer);
  }
}

int HasProfilePermission(int permission, unsigned value) {
  if (!gpQDGlobal) return 0;
  MObjPtr<IKyQDProfile> profile = Held(gpQDGlobal->GetCurrentProfile());
  return profile.p && profile->GetPermission(permission) == value ? 1 : 0;
}

int ShowMessage(CWnd* dialog, const wchar_t* text, UINT type) {
  return gpQDGlobal ? gpQDGlobal->MessageBox(dialog, text, type) : IDCANCEL;
}

void ShowModuleMessage(CWnd* dialog, UINT stringId, UINT type) {
  ShowMessage(dialog, LoadResString(stringId).c_str(), type);
}
