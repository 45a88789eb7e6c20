// Small operations of the standard part and its core: the part symbol made by the symbol module, the
// outline polyline from the drawing, view lookups of the compiled script, bounds of one entry, the
// dimensioned drawing, snap points and extents.
#include "PartSymbols.h"

#include <algorithm>
#include <cstring>

#include "CKYRObject.h"
#include "cache/CacheManager.h"
#include "drawing/CDrawBuilder.h"
#include "kyrrt/KyrModules.h"

HRESULT CreateStdSymbol(const KyGePoint3d& origin, const KyGeVector3d& direction, KyGePoint3d& point, kyrWorkID& id,
                        kyrWorkID& second) {
  // The module registry finds the symbol module (installation folder or a registered stand-in); the
  // current directory is never changed for it.
  HMODULE module = kyrFindLoadedModule(L"kyCoreSymbols");
  if (!module) module = kyrLoadModule(L"kyCoreSymbols");
  if (!module) return E_FAIL;
  const auto create = reinterpret_cast<KyCreateStdVSFn>(kyrGetExport(module, "KyCreateStdVS"));
  if (!create) return E_FAIL;
  return create(&origin, &direction, &point, &id, &second);
}

bool GetOutlinePolyline(CDrawBuilder& builder, CKYRObject* part, kyrPline3d& outline) {
  kyrGeomEntArray drawn, second;
  builder.Draw(part, &drawn, &second);
  if (second.GetSize() == 0 || !second[0].pline()) return false;
  outline = *second[0].pline();
  return true;
}

int casheHdr::FindViewByDocumentId(const GUID& guid) const {
  for (int32_t i = 0; i < m_views.GetSize(); ++i)
    if (std::memcmp(&m_views[i].m_fieldId.m_guid, &guid, sizeof guid) == 0) return i;
  return -1;
}

bool casheHdr::HasDimView(const KyrStringW& design, uint32_t viewFlags) const {
  for (const viewUnit& v : m_dimViews) {
    const bool named = design.IsEmpty() || v.m_strName == design || v.m_strValue == design;
    const uint32_t bits = uint32_t(v.m_nFieldFlags) & 0xFF0000u;
    if (named && (bits == 0 || (viewFlags & 0xFF0000u) == 0x10000 || bits == (viewFlags & 0xFF0000u))) return true;
  }
  return false;
}

_kyrBoundBlock GeometryBoundBlock(const KyrEntityGeometry& entry) {
  switch (entry.geometryType()) {
    case kKyrNull:
    case 65536:
    case 4194304: return _kyrBoundBlock();
    case kKyrPoint:
    case kKyrVertex: {
      const KyGePoint3d* p = entry.point();
      return p ? _kyrBoundBlock(*p, *p) : _kyrBoundBlock();
    }
    default: return entry.getBoundBlock();
  }
}

HRESULT CKYRObject::DrawDimensionView(KyrArray<IKyObject*>& holder, kyrGeomEntArray& drawn, kyrGeomEntArray& second) {
  casheHdr script;
  if (!gCacheManager.GetScript(script, m_rPartId) || !script.HasDimView(m_strDesignName, m_viewFlags)) return E_FAIL;
  m_viewFlags |= 0x900;
  CDrawBuilder& builder = DrawBuilder();
  if (!builder.Draw(this, &drawn, &second)) return E_FAIL;
  for (IKyObject* o : builder.Objects()) {
    o->AddRef();
    holder.Add(o);
  }
  return S_OK;
}

HRESULT CKYRObject::getOsnapPoints(int32_t mode, const KyGePoint3d&, const KyGePoint3d&, KyrArray<KyGePoint3d>& points) {
  if (mode == 4 || mode == 7) points.Add(m_pntOrigin);
  return 1;
}

HRESULT CKYRObject::getBoundBlock(_kyrBoundBlock& box) {
  if (!(m_lFlags & 0x4) || m_cachedGeometry.GetSize() == 0) return E_NOTIMPL;
  box = _kyrBoundBlock();
  KyGePoint3d lo, hi;
  bool any = false;
  for (const KyrEntityGeometry& g : m_cachedGeometry) {
    KyGePoint3d a, b;
    if (!GeometryBoundBlock(g).getMinMaxPoints(a, b)) continue;
    if (!any) lo = a, hi = b;
    lo.x = std::min(lo.x, a.x), lo.y = std::min(lo.y, a.y), lo.z = std::min(lo.z, a.z);
    hi.x = std::max(hi.x, b.x), hi.y = std::max(hi.y, b.y), hi.z = std::max(hi.z, b.z);
    any = true;
  }
  if (!any) return E_NOTIMPL;
  box.setMinMax(lo, hi);
  return S_OK;
}

HRESULT CKYRObject::getShaftGeometryKinds(kyrIntArray& kinds) {
  if (!(m_lFlags & 0x4)) return E_FAIL;
  kinds.Add(3);
  return S_OK;
}
