// Drawing a symbol's path point by point: lines and arcs (by tangent or by three points), close,
// undo and typed lengths, with a preview of the fixed part; and the segment geometry the contour
// pickers share.
#include <cmath>
#include <cwchar>

#include "KyPlineGeometry.h"
#include "KySinkPolylineBasedEntity.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"

namespace {

constexpr DWORD kInputFlags = 128;
const double kMinBulge = std::tan(0.25 * 3.14159265358979323846 / 180.0);
const double kMaxBulge = std::fabs(std::tan(89.75 * 3.14159265358979323846 / 180.0));

}  // namespace

bool KyReadNumber(const std::wstring& text, double& value) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(text.c_str(), &end);
  while (end && *end == L' ') ++end;
  return end && *end == 0 && std::isfinite(value);
}

void KyAppendVertex(kyrPline3d& path, const KyGePoint3d& p) {
  path.addVertexAt(path.numVerts(), p, 0.0);
  path.setNormalAt(path.numVerts() - 1, KyGeVector3d::kZAxis);
}

bool KySameVertex(const KyGePoint3d& a, const KyGePoint3d& b) {
  return std::fabs(a.x - b.x) <= 1e-4 && std::fabs(a.y - b.y) <= 1e-4 && std::fabs(a.z - b.z) <= 1e-4;
}

bool KyCanClosePath(const kyrPline3d& path) {
  const int segs = path.numVerts() - 1;
  if (segs <= 1) return false;
  int drawn = 0;
  for (int i = 0; i < segs; ++i) {
    const kyrPline3d::SegType t = path.segType(i);
    if (t == kyrPline3d::kLine || t == kyrPline3d::kArc) ++drawn;
  }
  return drawn > 2 || path.segType(0) == kyrPline3d::kArc || (drawn == 2 && segs > 2);
}

bool KyEndTangent(const kyrPline3d& path, KyGeVector3d& tangent) {
  const int n = path.numVerts();
  if (n < 3) return false;
  const double u = KYRGeomGetParamAtPoint(path, path.getPointAt(n - 2));
  tangent = path.getFirstDerivative(u - 1e-4);
  if (tangent.isZeroLength()) return false;
  tangent.normalize();
  return true;
}

void KyApplyBulge(kyrPline3d& path, int i, double bulge) {
  const double b = std::fabs(bulge);
  if (b > kMinBulge && b < kMaxBulge) path.setBulgeAt(i, bulge);
}

bool KyCursorBulge(const kyrPline3d& path, int arcMethod, const KyGePoint3d& midpoint, const KyGePoint3d& cursor, double& bulge) {
  const int n = path.numVerts();
  if (n < 2) return false;
  const KyGePoint3d from = path.getPointAt(n - 2);
  if (arcMethod == 1) {
    bulge = KYRGeomMakeArc(from, midpoint, cursor);
    return bulge != 0.0;
  }
  KyGeVector3d t = KyGeVector3d::kXAxis;
  if (n > 2 && !KyEndTangent(path, t)) return false;
  bulge = TangentArcBulge(from, cursor, t);
  return true;
}

void CKySinkPolylineBasedEntity::followCursor(const KyGePoint3d& cursor) {
  if (!m_symbol) return;
  kyrPline3d& path = m_symbol->polyline();
  const int n = path.numVerts();
  if (n == 0) return;
  path.setPointAt(n - 1, cursor);
  double bulge = 0.0;
  if (m_arcStage == 2 && !m_lineMode && KyCursorBulge(path, m_arcMethod, m_arcMid, cursor, bulge)) KyApplyBulge(path, n - 2, bulge);
  changed();
}

void CKySinkPolylineBasedEntity::showPreview(bool first) {
  const kyrPline3d& path = m_symbol->polyline();
  if (first) {
    m_preview = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyPolyline, 0), false);
    MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(m_preview.p);
    if (!pline) return;
    pline->set(path);
    if (FAILED(gpKyObjManager->addToDocument(m_preview.p, nullptr))) return;
    // The preview looks like the symbol's own lines.
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> from(static_cast<IKyObject*>(m_symbol.p));
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> to(m_preview.p);
    KyrStringW layer;
    if (from && to && SUCCEEDED(from->getLayer(layer))) {
      to->setLayer(layer.c_str());
      to->setColor(from->getColor());
    }
    return;
  }
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(m_preview.p);
  if (!pline || path.numVerts() <= 1) return;
  kyrPline3d fixed(path);
  fixed.removeVertexAt(fixed.numVerts() - 1);
  // A polyline of one vertex is no polyline: the fixed part keeps a stub.
  if (fixed.numVerts() == 1) KyAppendVertex(fixed, fixed.getPointAt(0) + KyGeVector3d(0.001, 0, 0));
  pline->set(fixed);
}

void CKySinkPolylineBasedEntity::erasePreview() {
  if (m_preview && gpKyObjManager && !m_preview->ID().IsNull()) gpKyObjManager->eraseObject(m_preview->ID());
  m_preview = MObjPtr<IKyObject>();
}

HRESULT CKySinkPolylineBasedEntity::drawContour() {
  HRESULT result = S_OK;
  for (bool first = true;; first = false) {
    showPreview(first);
    m_state = 3;
    m_lastKeyword = -1;
    const kyrPline3d& path = m_symbol->polyline();
    const int n = path.numVerts();
    std::wstring list = KyKeywordHeader(-1, -1);
    list += m_lineMode ? KyKeywordEntry(15468, kySinkArc) : KyKeywordEntry(15467, kySinkLine);
    if (KyCanClosePath(path)) list += KyKeywordEntry(15469, kySinkClose);
    if (n > 2) list += KyKeywordEntry(15470, kySinkUndo);
    if (!m_lineMode) list += KyKeywordEntry(15471, kySinkMethod);
    ERRRET2(sendKeywords(list, kInputFlags));
    const UINT prompt = (m_lineMode || m_arcMethod == 0) ? 15364 : (m_arcStage == 1 ? 15365 : 15366);
    KyPickResult pick;
    if (n > 1) {
      pick.m_geometry.setPoint(path.getPointAt(n - 2));
      pick.m_flag = true;
      m_monitor->SetBasePoint(path.getPointAt(n - 2));
    }
    const HRESULT answer = m_monitor->GetInput(LS(prompt).c_str(), 1, pick);
    if (actOn(answer, result)) break;
  }
  erasePreview();
  if (result != S_OK) return result;
  if (m_symbol->polyline().numVerts() <= 1) return E_FAIL;
  m_symbol->AddRef();
  return OnFinish(m_symbol.p);
}

bool CKySinkPolylineBasedEntity::actOn(HRESULT answer, HRESULT& result) {
  kyrPline3d& path = m_symbol->polyline();
  const int n = path.numVerts();
  if (answer == S_OK || (answer > 0 && answer != S_FALSE && answer != KYR_S_KEYWORD)) {
    const bool appends = m_lineMode || m_arcStage == 2;
    if (appends && !(n >= 2 && KySameVertex(path.getPointAt(n - 1), path.getPointAt(n - 2)))) KyAppendVertex(path, m_cursor);
    if (!m_lineMode) {
      if (m_arcStage == 1 && m_arcMethod == 1) {
        m_arcMid = m_cursor;
        m_arcStage = 2;
      } else {
        m_arcStage = m_arcMethod == 0 ? 2 : 1;
      }
    }
    changed();
    return false;
  }
  if (answer == S_FALSE || answer < 0) {
    if (n > 0) path.removeVertexAt(n - 1);
    changed();
    return true;
  }
  // A keyword, or typed text.
  int id = -1;
  std::wstring text;
  m_monitor->GetCommand(id, &text);
  if (id >= 0) OnContextMenuCommand(DWORD(id), text.c_str());
  switch (id) {
    case kySinkClose: {
      bool ended = false;
      const HRESULT hr = closePath(ended);
      if (FAILED(hr)) result = hr;
      return ended;
    }
    case kySinkUndo:
      undo();
      return false;
    case kySinkLine:
      m_lineMode = true;
      m_arcStage = 1;
      if (n >= 1) path.setBulgeAt(n - 1, 0.0);
      if (n >= 2) path.setBulgeAt(n - 2, 0.0);
      changed();
      return false;
    case kySinkArc:
      m_lineMode = false;
      m_arcStage = m_arcMethod == 0 ? 2 : 1;
      return false;
    case kySinkMethod: {
      m_state = 4;
      const int current = m_arcMethod == 0 ? kySinkByTangent : kySinkByThreePoints;
      sendKeywords(KyKeywordHeader(current, -1) + KyKeywordEntry(15472, kySinkByTangent) + KyKeywordEntry(15473, kySinkByThreePoints),
                   kInputFlags);
      if (m_monitor->SelectOptions(LS(15373).c_str()) == KYR_S_KEYWORD) {
        m_monitor->GetCommand(id, &text);
        OnContextMenuCommand(DWORD(id), text.c_str());
      }
      return false;
    }
    default:
      break;
  }
  double d = 0.0;
  if (id < 0 && m_lineMode && n > 1 && KyReadNumber(text, d) && d > 1e-4) {
    const KyGePoint3d from = path.getPointAt(n - 2);
    const KyGeVector3d along = (path.getPointAt(n - 1) - from).normal();
    if (!along.isZeroLength()) {
      path.setPointAt(n - 1, from + along * d);
      KyAppendVertex(path, from + along * d);
      changed();
    }
  }
  return false;
}

HRESULT CKySinkPolylineBasedEntity::closePath(bool& ended) {
  kyrPline3d& path = m_symbol->polyline();
  const int n = path.numVerts();
  ended = true;
  if (!m_lineMode && m_arcStage == 2) {
    const KyGePoint3d from = path.getPointAt(n - 2), start = path.getPointAt(0);
    double bulge = 0.0;
    if (m_arcMethod == 0) {
      KyGeVector3d t = KyGeVector3d::kXAxis;
      if (n > 2 && !KyEndTangent(path, t)) return S_OK;
      bulge = TangentArcBulge(from, start, t);
    } else {
      bulge = KYRGeomMakeArc(from, m_arcMid, start);
      if (bulge == 0.0) {
        ended = false;
        return S_OK;
      }
    }
    KyApplyBulge(path, n - 2, bulge);
  }
  path.removeVertexAt(n - 1);
  path.setClosed(true);
  changed();
  return S_OK;
}

void CKySinkPolylineBasedEntity::undo() {
  kyrPline3d& path = m_symbol->polyline();
  const int n = path.numVerts();
  if (n <= 2) return;
  if (n >= 3 && path.segType(n - 3) != kyrPline3d::kLine) {
    m_lineMode = false;
    if (m_arcMethod == 0) {
      path.removeVertexAt(n - 2);
      m_arcStage = 2;
    } else {
      if (m_arcStage == 1) path.removeVertexAt(n - 2);
      m_arcStage = 1;
    }
    const int m = path.numVerts();
    if (m >= 2) path.setBulgeAt(m - 2, 0.0);
  } else {
    path.removeVertexAt(n - 2);
  }
  changed();
}
