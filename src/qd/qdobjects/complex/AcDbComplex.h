// The complex-contour entity as far as its construction, identity and interface parts go, and the
// material library that hands out the plan manager's wall materials.
#pragma once

#include <vector>

#include "kytyp/IKyCdEntity.h"
#include "qdobjects/QDPlanRecords.h"

struct QDWallMaterial;

inline constexpr IID IID_IKyComplex = KYR_GUID("0000000A-0016-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyMaterialLibrary = KYR_GUID("00000057-0001-AAAA-AAAA-050B00000000");

class IKyComplex : public IKyCdEntity {
 public:
  // The contour's measure for a mode; -1 is the object's own mode.
  virtual double measure(int32_t mode) = 0;
  double measure0() { return measure(0); }
  double measure1() { return measure(1); }
  double measure2() { return measure(2); }

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyComplex)) {
      *ppv = static_cast<IKyComplex*>(this);
      AddRef();
      return S_OK;
    }
    return IKyCdEntity::QueryInterface(iid, ppv);
  }
  const IID& getClassID() override { return IID_IKyComplex; }

 protected:
  IKyComplex() { RegisterInterface(IID_IKyComplex, this); }
};

class AcDbComplex : public IKyComplex {
 public:
  AcDbComplex() = default;

  double measure(int32_t mode) override;
  // What measure(-1) measures by.
  int32_t resolvedMode(int32_t mode) const { return mode == -1 ? m_measureMode : mode; }

  // The contour's stream block and drawing come with the complex-contour editor; a shell has nothing
  // to keep.
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;

  int32_t m_reserved = 0;
  QD_ComponentList m_figures;
  KyrStringW m_text1;
  int32_t m_measureMode = 1;
  KyrStringW m_text2;
  double m_value = 0.0;
};

struct IKyMaterialLibrary : virtual IKyObject {
  virtual int getMaterialNames(KyrStringArray& names) = 0;
  virtual bool getMaterial(const wchar_t* name, QDWallMaterial& material) = 0;
  virtual HRESULT addMaterial(const QDWallMaterial& material) = 0;
};

class MaterialLibrary : public IKyMaterialLibrary {
 public:
  MaterialLibrary() { RegisterInterface(IID_IKyMaterialLibrary, this); }
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyMaterialLibrary; }
  int getMaterialNames(KyrStringArray& names) override;
  bool getMaterial(const wchar_t* name, QDWallMaterial& material) override;
  HRESULT addMaterial(const QDWallMaterial& material) override;
};

// Factories of the registration table: E_OUTOFMEMORY with no object when allocation fails.
HRESULT CreateComplex(IKyObject** object);
HRESULT CreateMaterialLibrary(IKyObject** object);
