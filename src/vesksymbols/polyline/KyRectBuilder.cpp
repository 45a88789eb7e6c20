// The rectangle picker: a rectangle along the user coordinate system, placed, sized (typed or by a
// corner) and turned.
#include <cmath>
#include <cwchar>

#include "KyContourPickers.h"
#include "KySinkPolylineBasedEntity.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"

namespace {

constexpr DWORD kRectFlags = 0x686;

}  // namespace

CKyRectBuilder::CKyRectBuilder() : m_xDir(KyGeVector3d::kXAxis), m_yDir(KyGeVector3d::kYAxis) {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  KyGeMatrix3d ucs;
  if (doc && SUCCEEDED(doc->getUcsMatrix(ucs))) {
    m_xDir.transformBy(ucs);
    m_yDir.transformBy(ucs);
    m_xDir.normalize();
    m_yDir.normalize();
  }
}

kyrPline3d CKyRectBuilder::rectangle() const {
  const KyGePoint3d p[4] = {m_corner, m_corner + m_xDir * m_width, m_corner + m_xDir * m_width + m_yDir * m_height,
                            m_corner + m_yDir * m_height};
  kyrPline3d rect;
  rect.set(p, 4, KyGeVector3d::kZAxis);
  rect.setClosed(true);
  rect.optimize(gDefPolTol);
  return rect;
}

void CKyRectBuilder::refresh() {
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> face(m_preview.p);
  const kyrPline3d rect = rectangle();
  if (face && rect.numVerts() > 1) face->set(rect);
}

void CKyRectBuilder::directionsFromAngle(double angle) {
  const KyGeVector3d previousX = m_xDir, previousY = m_yDir;
  m_xDir = KyGeVector3d(KyGeVector3d::kXAxis).rotateBy(angle, KyGeVector3d::kZAxis);
  m_yDir = m_xDir.perpVector().normal();
  if (previousY.crossProduct(previousX).isCodirectionalTo(KyGeVector3d::kZAxis)) m_yDir = -m_yDir;
}

HRESULT CKyRectBuilder::placement() {
  KyPickResult pick;
  return m_monitor->GetInput(LS(57982).c_str(), 1, pick);
}

HRESULT CKyRectBuilder::sizing() {
  KyPickResult pick;
  HRESULT hr = m_monitor->GetInput(LS(328).c_str(), 1, pick);
  int id = -1;
  std::wstring text;
  if (hr == KYR_S_KEYWORD) m_monitor->GetCommand(id, &text);
  double value = 0.0;
  if (hr == KYR_S_KEYWORD && id == -1 && KyReadNumber(text, value)) {
    m_width = std::fabs(value);
    m_widthLocked = true;
    refresh();
    KyPickResult second;
    hr = m_monitor->GetInput(LS(57983).c_str(), 1, second);
    if (hr == KYR_S_KEYWORD) {
      m_monitor->GetCommand(id, &text);
      if (id == -1 && KyReadNumber(text, value)) {
        m_height = std::fabs(value);
        hr = S_OK;
      }
    }
  }
  m_widthLocked = false;
  return hr;
}

HRESULT CKyRectBuilder::rotation() {
  double angle = 0.0;
  m_monitor->SetBasePoint(m_corner);
  const HRESULT hr = m_monitor->GetDouble(LS(327).c_str(), angle, 0.0);
  if (hr != S_OK) return hr;
  // Typed in degrees, as every angle prompt of the command line takes it.
  directionsFromAngle(angle * 3.14159265358979323846 / 180.0);
  refresh();
  return S_OK;
}

HRESULT CKyRectBuilder::Build(const KyGePoint3d* corner) {
  if (corner) m_corner = *corner;
  m_preview = MObjPtr<IKyObject>(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyPolyline, 0) : nullptr, false);
  if (!m_preview) {
    KYR_TRACE_E(E_UNEXPECTED, L"RETERRIF vovor, expr: !m_pPolyline ");
    return E_UNEXPECTED;
  }
  m_width = std::max(m_width, 1e-3);
  m_height = std::max(m_height, 1e-3);
  refresh();
  ERRRET2(gpKyObjManager->addToDocument(m_preview.p, nullptr));
  m_monitor = MObjPtr<IEntityMonitor>(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!m_monitor) {
    gpKyObjManager->eraseObject(m_preview->ID());
    KYR_TRACE_E(E_UNEXPECTED, L"RETERRIF vovor, expr: !pM ");
    return E_UNEXPECTED;
  }
  kyrWorkIDArray own;
  own.Add(m_preview->ID());
  m_monitor->SetOwnObjects(own);
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  params.m_bFlag2 = 0;
  m_monitor->Init(this, params);
  HRESULT hr = KYR_S_KEYWORD;
  while (hr == KYR_S_KEYWORD) {
    wchar_t header[32];
    std::swprintf(header, 32, L"2;-1;%d", m_mode);
    const std::wstring list = header + KyKeywordEntry(329, kPlacement) + KyKeywordEntry(330, kSizing) + KyKeywordEntry(332, kRotation);
    m_monitor->SetCommands(kRectFlags, list.c_str());
    hr = m_mode == kPlacement ? placement() : m_mode == kRotation ? rotation() : sizing();
    if (hr != KYR_S_KEYWORD) break;
    int id = -1;
    m_monitor->GetCommand(id);
    if (id >= kPlacement && id <= kRotation) m_mode = id;
  }
  gpKyObjManager->eraseObject(m_preview->ID());
  m_preview = MObjPtr<IKyObject>();
  return hr;
}

void CKyRectBuilder::ActiveEnt(KyPickResult& pick, bool&) {
  const KyGePoint3d cursor = pick.m_point;
  if (cursor.isEqualTo(m_corner)) return;
  if (m_mode == kPlacement) {
    m_corner = cursor;
  } else if (m_mode == kSizing) {
    const KyGeVector3d d = cursor - m_corner;
    const KyGeVector3d alongX = d - m_yDir * d.dotProduct(m_yDir);
    const KyGeVector3d alongY = d - alongX;
    if (alongX.isZeroLength() || alongY.isZeroLength()) return;
    if (!m_widthLocked) m_width = alongX.length();
    m_height = alongY.length();
    m_xDir = alongX.normal();
    m_yDir = alongY.normal();
  } else {
    const KyGeVector3d x = (cursor - m_corner).normal();
    if (!x.isEqualTo(m_xDir)) directionsFromAngle(KyGeVector3d::kXAxis.angleTo(x, KyGeVector3d::kZAxis));
  }
  refresh();
}
