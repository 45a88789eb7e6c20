// The "Reports" page: every report the drilling defaults define, checked when the grid outputs it,
// with its text position and direction, its kind of points and its formula chosen among the
// options the defaults offer. Applying makes the checked reports the grid's report list.
#pragma once

#include "GNBDialogIds.h"
#include "module/GNBInterfaces.h"
#include "kyrnctl/CxDialog.h"
#include "kyrnctl/CxTreeListCtrl.h"
#include "kytyp/IKyNotificator.h"
#include "kyxml/KyXmlDom.h"

class CKyGNBEditManager;

class CReportDlg : public CxDialog, public IKyWindow {
 public:
  enum Column { kNumber, kField, kAlignment, kDirection, kDataOutput, kValue, kColumns };

  explicit CReportDlg(CWnd* parent = nullptr);
  void SetController(CKyGNBEditManager* controller) { m_controller = controller; }
  BOOL CreatePageWindow();
  CxTreeListCtrl* GetList() const { return m_list; }
  void FillReportList();
  // Writes the checked reports to the grid; nothing when the list could not be filled.
  void Apply();

  // ---- IKyWindow ----
  KyUiWindow* GetWindowHandle() override { return GetSafeHwnd(); }
  HRESULT onNotice(int code, INT_PTR argument, INT_PTR window) override;
  KyrStringW getText() override;
  kyrWorkID getObjectId() override { return kyrWorkID(); }

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;

  // The labels of a report's text flags.
  static KyrStringW PositionLabel(int32_t flags);
  static KyrStringW DirectionLabel(int32_t flags);

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override {}

 private:
  IKyGNBGrid* grid() const;
  void loadDefaults();
  // The "Report" element of a report id under the entry node (names compared as the loader does).
  IXMLDOMElementPtr reportElement(const KyrStringW& id) const;
  void onBeginEdit(const TLNM_ITEM& nm);
  void onEndEdit(const TLNM_ITEM& nm);

  CxTreeListCtrl* m_list = nullptr;
  CKyGNBEditManager* m_controller = nullptr;
  IXMLDOMDocumentPtr m_document;
  IXMLDOMNodePtr m_entry;
  GNBReportEntryArray m_reports;
  bool m_filled = false;
};
