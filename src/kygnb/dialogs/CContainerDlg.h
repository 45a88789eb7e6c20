// The tabbed drilling property dialog: one tab per page, one page shown at a time below the tabs.
// Stand-alone it is a modal dialog with Close and a tool bar (Options, Help); hosted it is a child
// of the drawing's sheet host, driven through IKyPPRSheet. Closing it in any way applies every
// page: there is no path that discards page edits.
#pragma once

#include <vector>

#include "GNBDialogIds.h"
#include "kyrnctl/CxDialog.h"
#include "kyrnctl/CxToolBar.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/IKyPPRSheet.h"

class CKyGNBEditManager;

class CContainerDlg : public CxDialog, public IKyPPRSheet {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kMaxPages = 9;
  static constexpr int kMinWidth = 680;
  static constexpr int kMinHeight = 450;

  explicit CContainerDlg(CWnd* parent = nullptr);
  ~CContainerDlg() override;

  // False when 9 pages are held already; the container takes a reference of its own.
  bool AddPage(IKyWindow* page, const wchar_t* title);
  int GetPageCount() const { return m_pageCount; }
  IKyWindow* GetPage(int index) const { return index >= 0 && index < m_pageCount ? m_pages[index] : nullptr; }
  const KyrStringW& GetPageTitle(int index) const { return m_titles[size_t(index)]; }
  void SetCurrentPage(int index) { m_currentPage = index; }
  int GetCurrentPage() const { return m_currentPage; }
  void SetController(CKyGNBEditManager* controller) { m_controller = controller; }
  CKyGNBEditManager* GetController() const { return m_controller; }
  bool IsHosted() const { return m_hosted; }
  // Sends the code to every page in order.
  void NotifyPages(int code, UINT_PTR argument = 0, KyUiWindow* window = nullptr);
  // The smallest size the window may take (pixels).
  SIZE MinimumTrackSize();

  // ---- IKyWindow / IKyPPRSheet ----
  KyUiWindow* GetWindowHandle() override { return GetSafeHwnd(); }
  HRESULT onNotice(int, INT_PTR, INT_PTR) override { return S_OK; }
  KyrStringW getText() override { return KyrStringW(); }
  kyrWorkID getObjectId() override { return kyrWorkID(); }
  bool CreateInHost(KyUiWindow* hostWindow) override;
  void FollowSelection(IMObject* host, const GUID& item) override;
  void Apply(IMObject* host) override;
  bool Relayout() override;

  // ---- dialog ----
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnHelpCall() override;
  BOOL OnExitSizeMoving() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void layoutPages();
  void onTabChange();

  CTabCtrl* m_tabs = nullptr;
  IKyWindow* m_pages[kSlots] = {};
  std::vector<KyrStringW> m_titles;
  CxToolBar m_toolBar;
  CKyGNBEditManager* m_controller = nullptr;
  int m_pageCount = 0;
  int m_currentPage = 0;
  bool m_hosted = false;
};
