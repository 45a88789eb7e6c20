// The end-marker anchor: a polyline-based symbol with a marker at each end of its path, reinforcing
// markers (family 0) or arrow heads (family 1), and the "anchor" command that makes it from a line,
// a polyline or another anchor.
#pragma once

#include "polyline/KyPolylineBasedEntity.h"

inline constexpr IID IID_IKyMAnchor = KYR_GUID("7B2037AB-F244-4D19-9A74-27B3C25CD563");
inline constexpr CLSID CLSID_KyMAnchor = IID_IKyMAnchor;

// Default-parameter ids of the end markers.
enum : int32_t {
  kAnchorA1 = 18007,
  kAnchorB1 = 18008,
  kAnchorLayer = 18009,
  kAnchorColor = 18010,
  kAnchorA2 = 18012,
  kAnchorB2 = 18013,
};

struct KyMAnchorParams {
  int32_t startShape = 4;
  int32_t endShape = 0;
  double a1 = -1.0, b1 = -1.0, a2 = -1.0, b2 = -1.0;
  // Hundredths of a millimetre; -4 by object.
  int32_t lineWeight = -4;
  int32_t reserved = 0;
  int32_t startFamily = 0;
  int32_t endFamily = 0;
};

class IKyMAnchor : public CKyPolylineBasedEntity {
 public:
  virtual HRESULT getParams(KyMAnchorParams& params) = 0;
  virtual double getA1() = 0;
  virtual double getB1() = 0;
  virtual double getA2() = 0;
  virtual double getB2() = 0;
  virtual int32_t getLineWeight() = 0;
  virtual int32_t getStartShape() = 0;
  virtual int32_t getEndShape() = 0;
  virtual int32_t getStartFamily() = 0;
  virtual int32_t getEndFamily() = 0;
  virtual int32_t getReserved() = 0;
  virtual HRESULT setParams(const KyMAnchorParams& params) = 0;
  virtual HRESULT setA1(double v) = 0;
  virtual HRESULT setB1(double v) = 0;
  virtual HRESULT setA2(double v) = 0;
  virtual HRESULT setB2(double v) = 0;
  virtual HRESULT setLineWeight(int32_t v) = 0;
  virtual HRESULT setStartShape(int32_t v) = 0;
  virtual HRESULT setEndShape(int32_t v) = 0;
  virtual HRESULT setStartFamily(int32_t v) = 0;
  virtual HRESULT setEndFamily(int32_t v) = 0;
  virtual HRESULT setReserved(int32_t v) = 0;
};

class CKyMAnchor : public IKyMAnchor {
 public:
  CKyMAnchor();
  const IID& getClassID() override { return IID_IKyMAnchor; }
  HRESULT QueryInterface(REFIID iid, void** ppv) override;

  HRESULT getParams(KyMAnchorParams& params) override;
  double getA1() override { return size(kAnchorA1); }
  double getB1() override { return size(kAnchorB1); }
  double getA2() override { return size(kAnchorA2); }
  double getB2() override { return size(kAnchorB2); }
  int32_t getLineWeight() override { return m_params.lineWeight; }
  int32_t getStartShape() override { return m_params.startShape; }
  int32_t getEndShape() override { return m_params.endShape; }
  int32_t getStartFamily() override { return m_params.startFamily; }
  int32_t getEndFamily() override { return m_params.endFamily; }
  int32_t getReserved() override { return m_params.reserved; }
  HRESULT setParams(const KyMAnchorParams& params) override;
  HRESULT setA1(double v) override { return setSize(kAnchorA1, v); }
  HRESULT setB1(double v) override { return setSize(kAnchorB1, v); }
  HRESULT setA2(double v) override { return setSize(kAnchorA2, v); }
  HRESULT setB2(double v) override { return setSize(kAnchorB2, v); }
  HRESULT setLineWeight(int32_t v) override { return setField(m_params.lineWeight, v); }
  HRESULT setStartShape(int32_t v) override { return setField(m_params.startShape, v); }
  HRESULT setEndShape(int32_t v) override { return setField(m_params.endShape, v); }
  HRESULT setStartFamily(int32_t v) override { return setField(m_params.startFamily, v); }
  HRESULT setEndFamily(int32_t v) override { return setField(m_params.endFamily, v); }
  HRESULT setReserved(int32_t v) override { return setField(m_params.reserved, v); }

  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;

 private:
  double size(int32_t id);
  HRESULT setSize(int32_t id, double value);
  HRESULT setField(int32_t& field, int32_t value) {
    writeEnabled();
    field = value;
    return S_OK;
  }
  KyMAnchorParams m_params;
};

// One marker: the shape's polyline and the extra strokes (only family 0 shape 14 has them).
struct KyAnchorMarker {
  kyrPline3d shape;
  KyrArray<kyrPline3d> strokes;
};
// Builds the marker of a family and shape at P, theta pointing into the line, s +1 at the start and
// -1 at the end; false when the family has no such shape.
bool BuildAnchorMarker(KyAnchorMarker& marker, int32_t family, int32_t shape, double theta, const KyGePoint3d& P, double s,
                       double A, double B);

// The marker line-weight codes, ascending; their position is what the "LW" property exchanges.
inline constexpr int32_t kAnchorLineWeights[25] = {-4, 0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40, 50,
                                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

void AnchorCommand();
HRESULT RegisterAnchors();
HRESULT RegisterAnchorCommand();
void UnregisterAnchorCommand();
// Group "17002", its six values and the keys "A1", "A2", "B1", "B2".
void RegisterAnchorDefaults();
void DeclareAnchorProperties();
