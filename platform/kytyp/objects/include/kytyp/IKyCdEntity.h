// IKyCdEntity: the base of the modules' custom drawable entities. It keeps drawing geometry between
// draws in cache groups told apart by the entries' colour, and answers the entity defaults.
//
// Cache groups: a request for colour c takes entries of colour c and of the group's alternative
// colour (0 for c = 1, else 537). Colour 555 also takes every colour above 20 and colour -1 erases
// every colour below 20, both compared unsigned (so negative colours count as large).
#pragma once

#include "kytyp/IKyEntity.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyCdEntity = KYR_GUID("00000006-0001-AAAA-AAAA-050B00000000");

typedef KyrArray<KyrEntityGeometry> KyrEntityGeometryArray;

// Slots: 0 _cdReserved1, 1 _cdReserved2, 2 getCachedGeometry, 3 eraseCachedGeometry,
// 4 _cdReserved5, 5 _cdReserved6.
class IKyCdEntity : public virtual IKyEntity {
 public:
  static constexpr int32_t kCacheAll = 555;
  static constexpr int32_t kCacheShared = 537;

  IKyCdEntity() {
    RegisterInterface(IID_IKyCdEntity, this);
    m_dwFlags |= kKyEntityFlag_Custom;
  }
  IKyCdEntity(const IKyCdEntity& src)
      : IKyObject(src),
        IKyEntity(src),
        m_geometry(src.m_geometry),
        m_cachedGeometry(src.m_cachedGeometry),
        m_extraGeometry(src.m_extraGeometry),
        m_nValue(src.m_nValue),
        m_dZOrder(src.m_dZOrder),
        m_dSequence(src.m_dSequence),
        m_extraIds(src.m_extraIds) {
    RegisterInterface(IID_IKyCdEntity, this);
  }
  IKyCdEntity& operator=(const IKyCdEntity&) = delete;

  virtual HRESULT _cdReserved1() { return E_NOTIMPL; }
  virtual HRESULT _cdReserved2() { return E_NOTIMPL; }
  // Appends copies of the group's entries, transformed when a matrix is given; S_FALSE when none.
  virtual HRESULT getCachedGeometry(KyrEntityGeometryArray& target, int32_t color, const KyGeMatrix3d* matrix) {
    bool appended = false;
    for (int32_t i = 0; i < m_cachedGeometry.GetSize(); ++i) {
      const int32_t entryColor = m_cachedGeometry[i].color();
      const bool take = inGroup(entryColor, color) || (color == kCacheAll && uint32_t(entryColor) > 20u);
      if (!take) continue;
      KyrEntityGeometry copy(m_cachedGeometry[i]);
      if (matrix) copy.transformBy(*matrix);
      target.Add(copy);
      appended = true;
    }
    return appended ? S_OK : S_FALSE;
  }
  virtual HRESULT eraseCachedGeometry(int32_t color) {
    for (int32_t i = m_cachedGeometry.GetSize() - 1; i >= 0; --i) {
      const int32_t entryColor = m_cachedGeometry[i].color();
      const bool drop = color == -1 ? uint32_t(entryColor) < 20u : inGroup(entryColor, color);
      if (drop) m_cachedGeometry.RemoveAt(i);
    }
    return S_OK;
  }
  virtual HRESULT _cdReserved5(INT_PTR /*a*/, INT_PTR /*b*/) { return E_NOTIMPL; }
  virtual HRESULT _cdReserved6(INT_PTR /*a*/) { return E_NOTIMPL; }

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyCdEntity)) {
      *ppv = static_cast<IKyCdEntity*>(this);
      AddRef();
      return S_OK;
    }
    return IKyEntity::QueryInterface(iid, ppv);
  }
  const IID& getClassID() override { return IID_IKyCdEntity; }

  // Names other parts of the system use.
  HRESULT dropCachedGeometry(int32_t color) { return eraseCachedGeometry(color); }

  KyrEntityGeometryArray& geometry() { return m_geometry; }
  KyrEntityGeometryArray& cachedGeometry() { return m_cachedGeometry; }
  KyrEntityGeometryArray& extraGeometry() { return m_extraGeometry; }
  double getZOrder() const { return m_dZOrder; }
  void setZOrder(double z) { m_dZOrder = z; }
  double getSequenceValue() const { return m_dSequence; }
  void setSequenceValue(double v) { m_dSequence = v; }

 protected:
  static bool inGroup(int32_t entryColor, int32_t color) {
    const int32_t alternative = color == 1 ? 0 : kCacheShared;
    return entryColor == color || entryColor == alternative;
  }

  KyrEntityGeometryArray m_geometry;
  KyrEntityGeometryArray m_cachedGeometry;
  KyrEntityGeometryArray m_extraGeometry;
  int32_t m_nValue = 0;
  double m_dZOrder = 0.0;
  double m_dSequence = 0.0;
  kyrWorkIDArray m_extraIds;
};
