// The dialog "Surface texture": edits one current roughness sign live; Cancel puts it back.
#pragma once

#include "frame/CKyrDialog.h"
#include "kyrnctl/CxFtEdit.h"
#include "kyrnctl/CxToolBar.h"
#include "kytyp/IKyUndoRecord.h"
#include "roughness/KyRoughness.h"

// A parameter edit whose context menu offers the standard values of the sections "Rz", "Ra" and
// "Rmax" of the value lists.
class CRoughnessValueEdit : public CxFtEdit {
 public:
  static constexpr UINT kFirstValue = 41000;
  bool m_offerValues = false;

 protected:
  LRESULT OnAddValues(WPARAM menu, LPARAM);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_nextId = kFirstValue;
};

class CdlgRoughness : public CKyrDialog {
 public:
  enum : UINT {
    IDD = 1200,
    kMethod = 1201, kPar2 = 1202, kPar1 = 1203, kPar3 = 1204, kSetNext = 1205, kLayHost = 1206, kAllowance = 1210,
    kPreview = 5759,
    kTypeAny = 32814, kTypeRemove = 32815, kTypeKeep = 32816, kContour = 32817, kCommon = 32818, kBrackets = 32920,
    kLay = 40020, kMatch = 40066, kExtension = 40069, kArrow = 119, kHelp = 102,
    kArrowMenuMsg = WM_APP + 119, kTypeBar = 36000, kHelpBar = 36001, kActionBar = 36002,
  };
  // Test switch: the backup stream fails after this many writes (negative: never).
  static int s_backupFailAfter;

  CdlgRoughness(IKyEntityRoughness* sign, CWnd* parent);
  ~CdlgRoughness() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  bool* m_pSetNext = nullptr;
  bool m_formatMode = false;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnHelpInfo(HELPINFO*);
  void OnTextChanged();
  void OnLayChanged();
  void OnArrowClicked();
  LRESULT OnArrowMenu(WPARAM, LPARAM);
  void OnExtension();
  void OnPickLay();
  void OnMatch();
  DECLARE_MESSAGE_MAP()

 private:
  void fill();
  void redrawSign();
  // The controls filled from the sign again, and the drawing redrawn.
  void refill();
  // After a pick in the drawing: the dialog back and filled again.
  void backFromDrawing();
  // The flags a button of the type tool bar asks for, with the common sign moved into the format's corner.
  void applyFlags(int32_t f);
  void createToolBars();

  MComQIPtr<IKyEntityRoughness, &IID_IKyEntityRoughness> m_sign;
  MObjPtr<IKyrStream> m_backup;
  MObjPtr<IKyObject> m_undoObject;
  IKyUndoRecord* m_undo = nullptr;
  bool m_ready = false;
  KyGePoint3d m_origin, m_corner;
  double m_angle = 0.0;
  kyrWorkID m_formatId;
  CImageList m_typeImages;
  CxToolBar m_typeBar, m_helpBar, m_actionBar;
  // The edits 1202, 1203, 1204, 1201, 1210 with their value histories.
  CRoughnessValueEdit m_edits[5];
};

void RegisterRoughnessDialog();
