// CDialog with data exchange, property pages and sheets, and the open/save file dialog.
#pragma once

#include <vector>

#include "kyui/kyui_wnd.h"

class CDialog : public CWnd {
 public:
  using CWnd::Create;
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog: creates it from its template, initialises it, lets the automation driver answer it
  // (the script, or the default button) and returns the result given to EndDialog; -1 when the template
  // is missing.
  virtual INT_PTR DoModal();
  // Modeless: created, initialised and shown; it lives until DestroyWindow.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT rect) const { CWnd::MapDialogRect(rect); }

  UINT KyUiTemplateId() const override { return m_nIDHelp; }

  UINT m_nIDHelp = 0;  // the template number
  CWnd* m_pParentWnd = nullptr;

 protected:
  // Creates the window and its controls from the template and sends WM_INITDIALOG; FALSE when there is no
  // template. Shared by modal and modeless creation and by property pages.
  BOOL KyUiCreateFromTemplate(CWnd* parent, BOOL child);
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  void KyUiOnOkCommand() { OnOK(); }
  void KyUiOnCancelCommand() { OnCancel(); }

  DECLARE_MESSAGE_MAP()
};

// ---- data exchange ----
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  // The control the following DDV check is about.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Gives the last prepared control the focus and stops the exchange (UpdateData answers FALSE).
  [[noreturn]] void Fail();
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
// Attaches the control of the template to the object (once; later exchanges do nothing).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Range checks after the DDX of the same control; a failure shows a message box and fails the exchange.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue);
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue);
void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minValue, float maxValue);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);

// ---- property pages ----
class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  // Becoming the active page: TRUE lets it; the first activation happens after OnInitDialog.
  virtual BOOL OnSetActive();
  // Leaving the active page (another page, OK, Apply): FALSE keeps it (data exchange failed).
  virtual BOOL OnKillActive();
  // Apply or OK: the page's changes take effect; FALSE keeps the sheet open on this page.
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  void OnOK() override;
  void OnCancel() override;
  void SetModified(BOOL changed = TRUE);
  BOOL IsModified() const { return m_modified; }
  CPropertySheet* GetSheet() const { return m_sheet; }
  // The tab text: the caption string, or the template's caption.
  CString GetTitle() const;

 private:
  friend class CPropertySheet;
  CPropertySheet* m_sheet = nullptr;
  UINT m_captionId = 0;
  BOOL m_modified = FALSE;
  BOOL m_firstSetActive = TRUE;
};

inline constexpr DWORD PSH_NOAPPLYNOW = 0x80;
inline constexpr int PSBTN_OK = 1, PSBTN_CANCEL = 2, PSBTN_APPLYNOW = 3;
struct KyUiPropSheetHeader {
  DWORD dwFlags = 0;
};

class CPropertySheet : public CWnd {
 public:
  using CWnd::Create;
  explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(LPCTSTR caption = nullptr, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* page);
  void RemovePage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const { return int(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_active; }
  // Leaves the active page (OnKillActive) and activates the other (OnSetActive); FALSE when either refused.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  void SetTitle(LPCTSTR title);
  CWnd* GetTabControl() const;

  virtual INT_PTR DoModal();
  virtual BOOL Create(CWnd* parent = nullptr, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  virtual BOOL OnInitDialog();
  void EndDialog(int result);
  // As the buttons of the sheet do.
  BOOL PressButton(int button);

  KyUiPropSheetHeader m_psh;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;

 private:
  friend class CPropertyPage;
  BOOL KyUiBuild(CWnd* parent, DWORD style);
  BOOL KyUiActivate(int index);
  BOOL KyUiApplyAll();
  void KyUiUpdateApply();
  std::vector<CPropertyPage*> m_pages;
  CString m_caption;
  CWnd* m_parent = nullptr;
  int m_active = -1;
  UINT m_selectPage = 0;
};

// ---- open / save file dialog ----
inline constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4,
                       OFN_NOCHANGEDIR = 0x8, OFN_ALLOWMULTISELECT = 0x200, OFN_PATHMUSTEXIST = 0x800,
                       OFN_FILEMUSTEXIST = 0x1000, OFN_EXPLORER = 0x80000, OFN_ENABLESIZING = 0x800000;
struct KyUiOpenFileName {
  DWORD Flags = 0;
  int nFilterIndex = 1;
  LPWSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;
};

// Answered by the script's "@file PATH"; with nothing scripted the user cancels.
class CFileDialog : public CDialog {
 public:
  explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                       CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  // Multiple selection: POSITION walks the chosen paths.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;
  // The filter as pairs (description, pattern), from the "|"-separated form.
  const std::vector<std::pair<CString, CString>>& GetFilters() const { return m_filters; }
  BOOL IsOpenDialog() const { return m_open; }

  KyUiOpenFileName m_ofn;

 private:
  BOOL m_open;
  CString m_defaultExt;
  CString m_initialName;
  std::vector<CString> m_chosen;
  std::vector<std::pair<CString, CString>> m_filters;
};
