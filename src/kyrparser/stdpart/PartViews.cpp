// Placement, view direction, the view table and the choice of design and view against the part
// script's declared views.
#include <cmath>

#include "CKYRObject.h"
#include "partscript/CMNTAnalyzer.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"
#include "kytyp/kyrDBBrowser.h"

namespace {

struct ViewRow {
  uint32_t bit;
  int caption;
};
// In view-index order: front, top, left, bottom, right, back.
constexpr ViewRow kViews[] = {{kViewFront, 32927}, {kViewTop, 32931},   {kViewLeft, 32929},
                              {kViewBottom, 32932}, {kViewRight, 32930}, {kViewBack, 32928}};

const KyGeVector3d kZ(0, 0, 1), kMinusZ(0, 0, -1);

bool along(const KyGeVector3d& v, const KyGeVector3d& axis) { return v.isCodirectionalTo(axis); }

// Declared views of a design in the cached script: the elements whose name or second name is it.
bool hasView(const casheHdr& script, const KyrStringW& design, uint32_t bit) {
  for (const viewUnit& v : script.m_views)
    if ((v.m_strName == design || v.m_strValue == design) && (uint32_t(v.m_nFieldFlags) & bit)) return true;
  return false;
}

}  // namespace

int ViewBitToIndex(uint32_t viewFlags) {
  for (int i = 0; i < 6; ++i)
    if (viewFlags & kViews[i].bit) return i;
  return 0;
}

uint32_t ViewIndexToBit(int index) { return index >= 0 && index < 6 ? kViews[index].bit : 0; }

KyrStringW ViewBitToCaption(uint32_t viewFlags) {
  for (const ViewRow& v : kViews)
    if (viewFlags & v.bit) return KyParserString(v.caption);
  return KyrStringW();
}

uint32_t CKYRObject::GetViewFromVectors() {
  const KyGeVector3d n = m_vecDirection.crossProduct(m_vecPlane);
  if (along(n, kZ)) return kViewFront;
  if (along(n, kMinusZ)) return kViewBack;
  if (along(m_vecDirection, kMinusZ)) return kViewTop;
  if (along(m_vecDirection, kZ)) return kViewBottom;
  if (along(m_vecPlane, kZ)) return kViewLeft;
  if (along(m_vecPlane, kMinusZ)) return kViewRight;
  return kViewFront;
}

HRESULT CKYRObject::ApplyViewParams(const casheHdr* entry) {
  if (m_lExFlags & (kStdStateOwnerDraw | kStdStateNo3dViews)) return E_UNEXPECTED;
  if (!IsVersion2() || Has3dRepresentation()) return S_OK;
  if (CMNTAnalyzer::s_parentApplication != 2 && (!getDbObject() || (m_displayFlags & 0x40))) return S_OK;
  casheHdr cached;
  if (!entry) {
    if (!gCacheManager.GetScript(cached, m_rPartId)) return E_FAIL;
    entry = &cached;
  }
  uint32_t old = m_viewFlags & kViewMask;
  if (!old) old = kViewFront;
  m_viewFlags &= ~kViewMask;
  const KyGeVector3d n = m_vecDirection.crossProduct(m_vecPlane);
  const auto declared = [&](uint32_t bit) { return hasView(*entry, m_strDesignName, bit); };
  // Wanted view, then its opposite, then the front view.
  const auto choose = [&](uint32_t wanted, uint32_t opposite) -> HRESULT {
    if (declared(wanted)) {
      m_viewFlags |= wanted;
      return S_OK;
    }
    if (declared(opposite)) {
      m_viewFlags |= opposite;
      return 1;
    }
    m_viewFlags |= kViewFront;
    return E_UNEXPECTED;
  };
  if (along(n, kZ)) {
    m_viewFlags |= kViewFront;
    return S_OK;
  }
  if (along(n, kMinusZ)) {
    if (declared(kViewBack)) {
      m_viewFlags |= kViewBack;
      return S_OK;
    }
    m_viewFlags |= kViewFront;
    return 1;
  }
  if (along(m_vecDirection, kMinusZ)) return choose(kViewTop, kViewBottom);
  if (along(m_vecDirection, kZ)) return choose(kViewBottom, kViewTop);
  if (along(m_vecPlane, kZ)) return choose(kViewLeft, kViewRight);
  if (along(m_vecPlane, kMinusZ)) return choose(kViewRight, kViewLeft);
  m_viewFlags |= old;
  return E_UNEXPECTED;
}

HRESULT CKYRObject::SetViewDirection(uint32_t orientation) {
  if (!IsVersion2() || (m_lExFlags & kStdStateNo3dViews)) return E_FAIL;
  writeEnabled();
  AdjustBasisToView(m_vecDirection, m_vecPlane, orientation);
  m_changeFlags |= 0x20;
  ApplyViewParams(nullptr);
  ChooseDesignAndView(nullptr);
  return S_OK;
}

// The basis turned from the front view to the view of the orientation bits.
void AdjustBasisToView(KyGeVector3d& direction, KyGeVector3d& plane, uint32_t orientation) {
  const KyGeVector3d x = direction, y = plane, n = direction.crossProduct(plane);
  switch (orientation & kViewMask) {
    case kViewTop: direction = -n; plane = y; break;
    case kViewBottom: direction = n; plane = y; break;
    case kViewLeft: direction = x; plane = n; break;
    case kViewRight: direction = x; plane = -n; break;
    case kViewBack: direction = -x; plane = y; break;
    default: break;
  }
}

HRESULT CKYRObject::ChooseDesignAndView(const casheHdr* entry) {
  if (m_lFlags & 0x1) return 1;
  if (!gpKyContext) return S_OK;
  // The stand-in's library has the views of format level 2 whenever it opens.
  IDBBrowser* db = gpKyContext->getStandardsDatabase();
  if (!db) return S_OK;
  const int level = db->Open() ? 2 : 0;
  db->Release();
  if (level <= 1) return S_OK;
  casheHdr cached;
  if (!entry) {
    if (!gCacheManager.GetScript(cached, m_rPartId)) return E_FAIL;
    entry = &cached;
  }
  uint32_t wanted = m_viewFlags;
  bool ignoreView = false;
  if ((wanted & kViewMask) == 0x10000) {
    wanted &= ~kViewMask;
    ignoreView = true;
    if (m_strDesignName.IsEmpty())
      kyrDebugReportA("Design and ViewType not initialized", kyrFlagsReport, kyrColourPlain, "VirtualObject", 0,
                      kyrFamilyText);
  }
  wanted &= ~0x10Fu;
  const viewUnitArray& list = (m_viewFlags & 0x900) ? entry->m_dimViews : entry->m_views;
  int selected = -1, byIdIndex = -1;
  KyrStringW byId, byFlags;
  bool candidateSeen = false;
  int counted = 0;
  bool firstPass = true;
  while (counted < 4) {
    for (int32_t i = 0; i < list.GetSize() && selected < 0; ++i) {
      const viewUnit& v = list[i];
      if (!m_viewId.IsNull() && m_viewId == v.m_fieldId) {
        byId = v.m_strName;
        byIdIndex = i;
      }
      uint32_t f = uint32_t(v.m_nFieldFlags);
      if (ignoreView) f &= ~kViewMask;
      f &= ~0x10Fu;
      if (!m_strDesignName.IsEmpty() && m_strDesignName != v.m_strName && m_strDesignName != v.m_strValue) {
        if (f == wanted) byFlags = v.m_strName;
        continue;
      }
      candidateSeen = true;
      if (f == wanted) selected = i;
    }
    if (selected >= 0) break;
    if (wanted & 0xF0) {
      wanted &= ~0xF0u;
    } else if (firstPass && (wanted & 0x200)) {
      wanted &= ~0x200u;
      firstPass = false;
      continue;
    } else {
      wanted |= 0xF0;
    }
    firstPass = false;
    ++counted;
    if (counted == 2) {
      if (!candidateSeen) {
        m_strDesignName = !byId.IsEmpty() ? byId : byFlags;
      } else {
        selected = byIdIndex;
        break;
      }
    }
  }
  if (selected < 0) {
    NamedParserVal name;
    if (m_params.m_values.Find(L"strTheName", name) && name.m_Val.m_Str == KyrStringW(L"Screw")) {
      if (m_strDesignName == KyrStringW(L"Исполнение 1")) m_strDesignName = L"Исполнение 2";
      else if (m_strDesignName == KyrStringW(L"Исполнение 2")) m_strDesignName = L"Исполнение 1";
    }
    return S_OK;
  }
  const viewUnit& chosen = list[selected];
  const uint32_t f = uint32_t(chosen.m_nFieldFlags);
  if (f & 0xF0) m_viewFlags |= 0xF0;
  else m_viewFlags &= ~0xF0u;
  if (f & 0x200) m_viewFlags |= 0x200;
  else m_viewFlags &= ~0x200u;
  m_viewId = chosen.m_fieldId;
  m_strDesignName = chosen.m_strName;
  return S_OK;
}

KyrStringW CKYRObject::GetViewName() {
  ChooseDesignAndView(nullptr);
  casheHdr cached;
  if (!gCacheManager.GetScript(cached, m_rPartId)) return KyrStringW();
  for (const viewUnit& v : cached.m_views)
    if (v.m_fieldId == m_viewId) return v.m_strValue;
  return KyrStringW();
}

KyrStringW CKYRObject::GetParameterCaption(const wchar_t* name) { return gCacheManager.GetParamCaption(*this, name); }

KyGeMatrix3d CKYRObject::getCoordSystem() {
  if (m_lFlags & 0x40000) return KyGeMatrix3d::kIdentity;
  const double unscale = 1 / getScale();
  KyGeMatrix3d m;
  if (Has3dRepresentation()) {
    KyGePoint3d o = m_pntOrigin;
    NamedParserVal wp;
    if ((m_lFlags & 0x4) && m_params.m_values.Find(L"WP3", wp)) o = wp.m_Val.m_Pnt;
    m.setCoordSystem(o, m_vecDirection, m_vecPlane, m_vecDirection.crossProduct(m_vecPlane));
    return m;
  }
  if (IsVersion2()) {
    KyGeVector3d x = m_vecDirection, y = m_vecPlane;
    const KyGeVector3d n = m_vecDirection.crossProduct(m_vecPlane);
    if (m_viewFlags & (kViewTop | kViewBottom)) x = n;
    else if (y.isParallelTo(kZ)) y = -n;
    m.setCoordSystem(m_pntOrigin, x, y, x.crossProduct(y));
  } else {
    const double angle = KyGeVector3d::kXAxis.angleTo(m_vecDirection, kZ);
    m = KyGeMatrix3d::translation(m_pntOrigin - KyGePoint3d::kOrigin) * KyGeMatrix3d::rotation(angle, kZ);
  }
  return m * KyGeMatrix3d::scaling(unscale);
}

namespace {
void transformValues(NamedParserValArray& values, const KyGeMatrix3d& m) {
  for (NamedParserVal& v : values) {
    if (v.m_Val.m_ValType == KYRPNT || v.m_Val.m_ValType == KYRPLANE) v.m_Val.m_Pnt.transformBy(m);
    if (v.m_Val.m_ValType == KYRVEC || v.m_Val.m_ValType == KYRPLANE) v.m_Val.m_Vec.transformBy(m);
  }
}
}  // namespace

void CKYRObject::TransformOwnValues(const KyGeMatrix3d& m) {
  for (KyGePoint3d& p : m_points) p.transformBy(m);
  transformValues(m_params.m_values, m);
  transformValues(m_publicVals.m_values, m);
}

HRESULT CKYRObject::transformBy(const KyGeMatrix3d& m) {
  writeEnabled();
  if (m_lFlags & 0x40000) {
    TransformOwnValues(m);
    for (KyrEntityGeometry& g : m_geometry) g.transformBy(m);
    for (KyrEntityGeometry& g : m_cachedGeometry) g.transformBy(m);
    return S_OK;
  }
  // A part not yet placed has no plane vector: its basis is made whole first, as a load makes it.
  NormalizeBasis(m_vecDirection, m_vecPlane);
  if (Has3dRepresentation()) {
    TransformOwnValues(m);
    m_pntOrigin.transformBy(m);
    m_vecDirection.transformBy(m);
    m_vecPlane.transformBy(m);
    m_vecDirection.normalize();
    m_vecPlane.normalize();
  } else {
    TransformOwnValues(getCoordSystem().inverse());
    m_pntOrigin.transformBy(m);
    KyGeVector3d x = m_vecDirection, y = m_vecPlane, n = x.crossProduct(y);
    if (n.isParallelTo(kZ)) {
      x.transformBy(m);
      y.transformBy(m);
    } else if (y.isParallelTo(kZ)) {
      n.transformBy(m);
      x.transformBy(m);
      y = -(x.crossProduct(n));
    } else if (x.isParallelTo(kZ)) {
      n.transformBy(m);
      y.transformBy(m);
      x = -(n.crossProduct(y));
    }
    x.normalize();
    y.normalize();
    m_vecDirection = x;
    m_vecPlane = y;
    TransformOwnValues(getCoordSystem());
    m_rElevation = m_pntOrigin.z;
  }
  m_changeFlags |= 0x1000;
  if (!Has3dRepresentation() && !(m_lFlags & 0x40000)) {
    casheHdr cached;
    if (gCacheManager.GetScript(cached, m_rPartId)) {
      const uint32_t before = m_viewFlags;
      ApplyViewParams(&cached);
      if (m_viewFlags != before) m_changeFlags |= 0x20;
    }
  }
  return S_OK;
}
