// The test drawing object of the parts engine: a circle with a centre, a radius and its own axes
// that can pass its radius on to a linked object of its kind, its radius dialog and the command
// "TS", which adds two platform polylines to the drawing.
#pragma once

#include "kyui/kyui_dialog.h"
#include "kytyp/IKyCdEntity.h"

inline constexpr IID IID_IKyStdEntity = KYR_GUID("BC608A42-7FE3-4F2B-B5F2-5FA5CD46001A");
inline constexpr UINT IDD_TEMP_DLG = 4107;
inline constexpr int IDC_RADIUS = 3711;
inline constexpr int IDC_APPLY = 3;

class IKyStdEntity : public IKyCdEntity {
 public:
  IKyStdEntity() { RegisterInterface(IID_IKyStdEntity, this); }
  virtual HRESULT SetCenter(const KyGePoint3d& centre) = 0;
  virtual HRESULT GetCenter(KyGePoint3d& centre) = 0;
  virtual HRESULT SetRadius(double radius) = 0;
  virtual double GetRadius() = 0;

  kyrWorkID m_linkedId;
};

class CKyStdEntity : public IKyStdEntity {
 public:
  CKyStdEntity() = default;

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyStdEntity; }

  HRESULT SetCenter(const KyGePoint3d& centre) override;
  HRESULT GetCenter(KyGePoint3d& centre) override {
    centre = m_centre;
    return S_OK;
  }
  HRESULT SetRadius(double radius) override;
  double GetRadius() override { return m_radius; }

  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT getPlacementMatrix(KyGeMatrix3d& matrix) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;

  double m_radius = 100.0;
  KyGePoint3d m_centre{0, 0, 0};
  KyGeVector3d m_xAxis{1, 0, 0};
  KyGeVector3d m_yAxis{0, 1, 0};
};

// The radius dialog (resource 4107): the radius between 0 and 300; "Apply" sets it at once.
class CtempDlg : public CDialog {
 public:
  explicit CtempDlg(CWnd* parent = nullptr) : CDialog(IDD_TEMP_DLG, parent) {}
  ~CtempDlg() override;
  CtempDlg(const CtempDlg&) = delete;
  CtempDlg& operator=(const CtempDlg&) = delete;

  double m_radius = 0;
  IKyStdEntity* m_pEntity = nullptr;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The dialog template and the factory of the class; the command "TS".
void RegisterTestEntityDialog();
IKyObject* CreateTestEntity();
void TestPolylinesCommand(void*);
