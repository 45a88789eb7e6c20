// The contour picker: a closed contour of lines and arcs drawn point by point.
#include <cmath>
#include <cwchar>

#include "KyContourPickers.h"
#include "KyPlineGeometry.h"
#include "KySinkPolylineBasedEntity.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"

namespace {

enum BuilderKeyword : int { kLine = 1, kArc = 2, kClose = 3, kUndo = 4, kMethod = 5, kByTangent = 6, kByThreePoints = 7 };
constexpr DWORD kInputFlags = 128;

// A platform polyline object in the working document showing the polyline.
MObjPtr<IKyObject> showPolyline(const kyrPline3d& pline) {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyPolyline, 0) : nullptr, false);
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> face(object.p);
  if (!face) return MObjPtr<IKyObject>();
  face->set(pline);
  return object;
}

void erase(MObjPtr<IKyObject>& object) {
  if (object && gpKyObjManager && !object->ID().IsNull()) gpKyObjManager->eraseObject(object->ID());
  object = MObjPtr<IKyObject>();
}

void setShape(IKyObject* object, const kyrPline3d& pline) {
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> face(object);
  if (face && pline.numVerts() > 1) face->set(pline);
}

}  // namespace

CKyPolylineBuilder::~CKyPolylineBuilder() { erase(m_preview); }

void CKyPolylineBuilder::refresh() { setShape(m_preview.p, m_contour); }

void CKyPolylineBuilder::ActiveEnt(KyPickResult& pick, bool&) {
  const int n = m_contour.numVerts();
  if (n == 0) return;
  m_contour.setPointAt(n - 1, pick.m_point);
  double bulge = 0.0;
  if (!m_lineMode && m_arcStage == 2 && KyCursorBulge(m_contour, m_arcMethod, m_arcMid, pick.m_point, bulge))
    KyApplyBulge(m_contour, n - 2, bulge);
  refresh();
}

bool CKyPolylineBuilder::close() {
  const int n = m_contour.numVerts();
  if (n <= 2) return false;
  const bool closingArc = m_contour.segType(n - 2) == kyrPline3d::kArc;
  const bool lastArc = m_contour.segType(n - 3) == kyrPline3d::kArc;
  if (!closingArc && !lastArc && n <= 3) return false;
  if (!lastArc && closingArc && m_arcMethod == 0 && n <= 3) return false;
  if (closingArc && m_arcStage == 2) {
    const KyGePoint3d from = m_contour.getPointAt(n - 2), start = m_contour.getPointAt(0);
    double bulge = 0.0;
    if (m_arcMethod == 1) {
      bulge = KYRGeomMakeArc(from, m_arcMid, start);
    } else {
      KyGeVector3d t = KyGeVector3d::kXAxis;
      if (n > 2 && !KyEndTangent(m_contour, t)) return false;
      bulge = TangentArcBulge(from, start, t);
    }
    m_contour.setBulgeAt(n - 2, bulge);
  }
  m_contour.removeVertexAt(n - 1);
  m_contour.setClosed(true);
  return true;
}

bool CKyPolylineBuilder::keyword(int id, const std::wstring& text) {
  const int n = m_contour.numVerts();
  double d = 0.0;
  switch (id) {
    case kMethod: {
      const int current = m_arcMethod == 0 ? kByTangent : kByThreePoints;
      m_monitor->SetCommands(kInputFlags, (KyKeywordHeader(current, -1) + KyKeywordEntry(15472, kByTangent) +
                                           KyKeywordEntry(15473, kByThreePoints)).c_str());
      if (m_monitor->SelectOptions(LS(15373).c_str()) != KYR_S_KEYWORD) return false;
      int choice = -1;
      m_monitor->GetCommand(choice);
      if (choice == kByTangent) {
        m_arcMethod = 0;
        m_arcStage = 2;
      } else if (choice == kByThreePoints) {
        m_arcMethod = 1;
        m_arcStage = 1;
        if (n >= 1) m_contour.setBulgeAt(n - 1, 0.0);
        if (n >= 2) m_contour.setBulgeAt(n - 2, 0.0);
        refresh();
      }
      return false;
    }
    case kUndo:
      if (n <= 2) return false;
      if (m_contour.segType(n - 3) != kyrPline3d::kLine) {
        m_lineMode = false;
        if (m_arcMethod == 0) {
          m_contour.removeVertexAt(n - 2);
          m_arcStage = 2;
        } else {
          if (m_arcStage == 1) m_contour.removeVertexAt(n - 2);
          m_arcStage = 1;
        }
        m_contour.setBulgeAt(m_contour.numVerts() - 2, 0.0);
      } else {
        m_contour.removeVertexAt(n - 2);
      }
      refresh();
      return false;
    case kLine:
      m_lineMode = true;
      m_arcStage = 1;
      if (n > 2) {
        m_contour.setBulgeAt(n - 1, 0.0);
        m_contour.setBulgeAt(n - 2, 0.0);
      }
      refresh();
      return false;
    case kArc:
      m_lineMode = false;
      m_arcStage = m_arcMethod == 0 ? 2 : 1;
      return false;
    case kClose:
      if (!close()) return false;
      refresh();
      return true;
    default:
      break;
  }
  if (id == -1 && n > 1 && KyReadNumber(text, d) && d > 1e-4) {
    const KyGePoint3d from = m_contour.getPointAt(n - 2);
    const KyGeVector3d along = (m_contour.getPointAt(n - 1) - from).normal();
    if (!along.isZeroLength()) {
      m_contour.setPointAt(n - 1, from + along * d);
      m_contour.addVertexAt(n, from + along * d, 0.0);
      m_contour.setNormalAt(n, KyGeVector3d::kZAxis);
    }
  }
  return false;
}

HRESULT CKyPolylineBuilder::Build(kyrPline3d& contour) {
  m_contour = contour;
  m_preview = showPolyline(m_contour);
  RETERRIF(!m_preview, E_FAIL);
  m_monitor = MObjPtr<IEntityMonitor>(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  RETERRIF(!m_monitor, E_FAIL);
  KyEntityMonitorParams params;
  params.m_bFlag2 = 0;
  m_monitor->Init(this, params);
  if (m_contour.numVerts() == 0) {
    m_monitor->SetCommands(0, nullptr);
    KyPickResult first;
    const HRESULT hr = m_monitor->GetInput(LS(58127).c_str(), 1, first);
    if (hr != S_OK) return hr;
    KyAppendVertex(m_contour, first.m_point);
  }
  KyAppendVertex(m_contour, m_contour.getPointAt(0) + KyGeVector3d(0.001, 0, 0));
  refresh();
  if (FAILED(gpKyObjManager->addToDocument(m_preview.p, nullptr))) {
    KYR_TRACE_E(E_FAIL, L"ERRRET2 vovor, expr:gpKyObjManager->addToDocument(m_pPolyline) ");
    return E_FAIL;
  }
  kyrWorkIDArray own;
  own.Add(m_preview->ID());
  // The start marker and the fixed part of the contour.
  MObjPtr<IKyObject> marker(gpKyObjManager->createObject(IID_IKyPointMarker, 0), false);
  MComQIPtr<IKyPointMarker, &IID_IKyPointMarker> start(marker.p);
  RETERRIF(!start, E_FAIL);
  start->setPoint(m_contour.getPointAt(0));
  gpKyObjManager->addToDocument(marker.p, nullptr);
  kyrPline3d stub;
  KyAppendVertex(stub, m_contour.getPointAt(0));
  KyAppendVertex(stub, m_contour.getPointAt(0) + KyGeVector3d(0.001, 0, 0));
  MObjPtr<IKyObject> fixed = showPolyline(stub);
  if (fixed) gpKyObjManager->addToDocument(fixed.p, nullptr);
  own.Add(marker->ID());
  if (fixed) own.Add(fixed->ID());
  m_monitor->SetOwnObjects(own);

  m_lineMode = true;
  m_arcStage = 1;
  m_arcMethod = 0;
  HRESULT result = S_OK;
  for (bool finished = false; !finished;) {
    const int n = m_contour.numVerts();
    std::wstring list = KyKeywordHeader(-1, -1);
    list += m_lineMode ? KyKeywordEntry(15468, kArc) : KyKeywordEntry(15467, kLine);
    if (KyCanClosePath(m_contour)) list += KyKeywordEntry(15469, kClose);
    if (n > 2) list += KyKeywordEntry(15470, kUndo);
    if (!m_lineMode) list += KyKeywordEntry(15471, kMethod);
    m_monitor->SetCommands(kInputFlags, list.c_str());
    const UINT prompt = (m_lineMode || m_arcMethod == 0) ? 15364 : (m_arcStage == 1 ? 15365 : 15366);
    KyPickResult pick;
    if (n > 1) m_monitor->SetBasePoint(m_contour.getPointAt(n - 2));
    const HRESULT hr = m_monitor->GetInput(LS(prompt).c_str(), 1, pick);
    if (hr < 0) {
      result = hr;
      finished = true;
    } else if (hr == S_FALSE || (hr == S_OK && start && KySameVertex(pick.m_point, start->getPoint()))) {
      finished = close();
      if (finished) refresh();
    } else if (hr == S_OK) {
      const bool appends = m_lineMode || m_arcStage == 2;
      if (appends && !(n >= 2 && KySameVertex(m_contour.getPointAt(n - 1), m_contour.getPointAt(n - 2))))
        KyAppendVertex(m_contour, pick.m_point);
      if (!m_lineMode) {
        if (m_arcStage == 1 && m_arcMethod == 1) {
          m_arcMid = pick.m_point;
          m_arcStage = 2;
        } else {
          m_arcStage = m_arcMethod == 0 ? 2 : 1;
        }
      }
    } else {
      int id = -1;
      std::wstring text;
      m_monitor->GetCommand(id, &text);
      finished = keyword(id, text);
    }
    if (fixed && m_contour.numVerts() > 1) {
      kyrPline3d part(m_contour);
      if (!m_contour.isClosed()) part.removeVertexAt(part.numVerts() - 1);
      if (part.numVerts() == 1) KyAppendVertex(part, part.getPointAt(0) + KyGeVector3d(0.001, 0, 0));
      setShape(fixed.p, part);
    }
  }
  if (result == S_OK) contour = m_contour;
  erase(fixed);
  erase(marker);
  return result;
}
