// The axis (centre line) symbol: one line segment, circular arc or full circle drawn in the drawing
// standard's axis-line kind. The axis command makes them while the user picks and replaces them all by
// plain lines, arcs and circles when it ends.
#pragma once

#include "kytyp/IKyEntity.h"
#include "kytyp/KYRGeometry.h"

// The interface, and the class id of "Axis".
inline constexpr IID IID_IKyAxis = KYR_GUID("0000000F-0004-AAAA-AAAA-050B00000000");

class IKyAxis : public IKyEntity {
 public:
  IKyAxis() { RegisterInterface(IID_IKyAxis, this); }
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyAxis)) {
      *ppv = static_cast<IKyAxis*>(this);
      AddRef();
      return S_OK;
    }
    return IKyEntity::QueryInterface(iid, ppv);
  }
  const IID& getClassID() override { return IID_IKyAxis; }

  virtual HRESULT getGeometry(KyrEntityGeometry& geometry) = 0;
  virtual HRESULT setGeometry(const KyrEntityGeometry& geometry) = 0;
};

class CKyAxis : public IKyAxis {
 public:
  // The standard's axis line: line kind 4, colour and weight asked of the standard.
  static constexpr int32_t kAxisLineKind = 4;
  static constexpr uint32_t kStandardColour = 0xFF000000u;
  static constexpr int32_t kStandardWeight = -3;
  // Event of the platform on which the axis takes the current drawing scale.
  static constexpr int32_t kEventScale = 256;

  CKyAxis();

  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  // Version 2.1: the geometry entry.
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT onEdit(const KyGePoint3d& /*point*/, DWORD /*flags*/) override { return E_NOTIMPL; }
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  // Stretch points: a line's ends; a circle's centre and its four points along world X and Y; an
  // arc's ends and its middle.
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  // Only the first index counts; an arc the kernel cannot make through the moved points is refused
  // with E_FAIL and the axis stays as it was.
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;

  HRESULT getGeometry(KyrEntityGeometry& geometry) override;
  HRESULT setGeometry(const KyrEntityGeometry& geometry) override;

  // Names other parts of the system use.
  HRESULT getStretchPoints(KyrArray<KyGePoint3d>& points) { return getGripPoints(points); }
  HRESULT moveStretchPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) { return moveGripPointsAt(indices, offset); }

 private:
  void takeDrawingScale();
  KyrEntityGeometry m_geometry;
};

// The command "axis".
void OnAxisCommand(void* argument);
