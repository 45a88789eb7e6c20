// The dialog "Gradient symbol": edits one gradient sign live; Cancel undoes every change.
#pragma once

#include "frame/CKyrDialog.h"
#include "gradient/KyGradient.h"
#include "kyrnctl/CxFtEdit.h"
#include "kytyp/IKyUndoRecord.h"

class DlgGradient : public CKyrDialog {
 public:
  enum : UINT {
    IDD = 7060, IDD_SECTIONS = 15127,
    kSign = 7070, kValue = 11523, kRepresentation = 7069, kLeader = 6004, kOnSection = 5686, kOnPlane = 7061,
    kAssociative = 58004, kFromAngle = 57995,
    kNoGlyph = 139, kKind0 = 57996, kKind1 = 57997, kKind2 = 57998, kKind3 = 57999,
  };

  explicit DlgGradient(CWnd* parent);
  ~DlgGradient() override;
  // Chooses the template by the sign's standard; the dialog refuses to run without a sign.
  HRESULT SetGradient(IKyObject* object);
  // E_POINTER without a sign, else IDOK or IDCANCEL.
  INT_PTR Run();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnValueChanged();
  void OnRepresentation();
  void OnSignButton();
  void OnAssociative();
  // The value a line at a typed angle would have, in the current representation, without its glyph.
  void OnFromAngle();
  void OnSection();
  void OnPlane();
  void OnLeader();
  DECLARE_MESSAGE_MAP()

 private:
  void redraw();
  void enableByAssociative();

  MComQIPtr<IKyGradient, &IID_IKyGradient> m_gradient;
  MObjPtr<IKyObject> m_undoObject;
  IKyUndoRecord* m_undo = nullptr;
  CxFtEdit m_value;
  bool m_ready = false;
};

void RegisterGradientDialog();
