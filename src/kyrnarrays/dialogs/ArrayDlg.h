// The array dialog: sources, base point, trajectory, overlap, rotation, hidden lines, the four pattern
// pages, preview with exclusion of copies, building and erasing the sources, and its settings.
#pragma once

#include "dialogs/ArrayPages.h"
#include "kyrnctl/CxDialog.h"
#include "kyrnctl/CxMeasureButton.h"
#include "kyrnctl/CxToolBar.h"
#include "kytyp/IKyArrayBuilder.h"
#include "kytyp/kyrPline3d.h"

// Above this many copies the dialog asks before it builds.
inline constexpr int kArrayQuestionLimit = 10000;

class CArrayDlg : public CxDialog {
 public:
  enum Tab { kTabCurve = 0, kTabCircle = 1, kTabRectangle = 2, kTabStairs = 3, kTabs = 4 };

  explicit CArrayDlg(CWnd* parent = nullptr);
  ~CArrayDlg() override;

  IKyArrayBuilder* GetBuilder() const { return m_pBuilder; }
  // The builder with a new reference for the caller (the array control keeps it); null when none.
  IKyObject* TakeBuilderObject();
  kyrWorkIDArray& Sources() { return m_sources; }
  kyrWorkIDArray& Created() { return m_created; }
  kyrIntArray& Excluded() { return m_excluded; }
  kyrPline3d& Trajectory() { return m_trajectory; }

  KyGePoint3d GetBasePoint() const;
  void SetBasePoint(const KyGePoint3d& point);
  // Asks for a point with the prompt string; the rubber band starts at ref unless it is the origin.
  // The dialog is hidden meanwhile and shown again when keep is set or the pick failed.
  bool PickPoint(KyGePoint3d& point, UINT prompt, const KyGePoint3d& ref, bool keep);
  void EnableOkButtons(bool valid);
  void UpdateOkState();
  void HideDialogForPick(bool hide);
  void ShowDialogAfterPick();
  bool IsThemed() const { return m_themed; }
  int CurrentTab() const;
  CArrayPage* Page(int tab) const;
  TabCurve* CurvePage() const { return m_curve; }
  TabCircle* CirclePage() const { return m_circle; }
  TabRectangle* RectanglePage() const { return m_rect; }
  TabStairs* StairsPage() const { return m_stairs; }

  // The copies the current page gives: negative for an estimate, -1 for an unknown tab.
  int PageCount();
  // Builds the array (final) or its preview; false when nothing was built.
  bool MakeArray(bool final);
  // The question before a big array; true to go on.
  bool ConfirmBigArray(int copies);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnHelpCall() override;
  void OnHelpKey();
  void Preview();
  void PickBasePoint();
  void SelectTrajectory();
  void SelectOnDrawing();
  void OnSelChangeCover();
  void OnTabChanging();
  void OnTabChanged();
  void LoadSettings();
  void SaveSettings();
  void InitSources();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreatePages();
  void DestroyPages();
  void LabelSourceButton();
  void MarkExcluded();
  void ShowBuildError();
  void EraseSources();
  HRESULT ApplyPage();

  IKyArrayBuilder* m_pBuilder = nullptr;
  IKyObject* m_pBuilderObject = nullptr;
  TabCurve* m_curve = nullptr;
  TabCircle* m_circle = nullptr;
  TabRectangle* m_rect = nullptr;
  TabStairs* m_stairs = nullptr;
  kyrWorkIDArray m_sources, m_created;
  kyrIntArray m_excluded;
  kyrPline3d m_trajectory;
  bool m_themed = false;
  bool m_saved = false;
  CxButtonLt m_help;
  CxToolBar m_sourceBar;
  CImageList m_tabImages, m_barImages, m_coverImages;
};
