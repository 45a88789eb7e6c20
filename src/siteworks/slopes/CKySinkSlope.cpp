// The slope placement dialogue and its preview.
#include "slopes/CKySinkSlope.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyMagnetTrajectory.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyUndoRecord.h"
#include "kyrcore/KyrSafePtr.h"
#include "slopes/CKySlope.h"
#include "module/SiteModule.h"
#include "module/SiteUtils.h"
#include "polyline/KyPlineHelpers.h"

namespace {
constexpr double kPi = 3.141592653589793;

struct Keyword {
  int id;
  UINT text;
};
constexpr Keyword kPolyline{101, 5073}, kTwo{102, 5096}, kMagnet{103, 5081}, kEdge{104, 5092}, kFoot{105, 5093},
    kGroove{106, 5095}, kMound{107, 5094}, kLine{108, 5074}, kArc{109, 5075}, kClose{110, 5076}, kUndo{111, 5077};

std::wstring keywordList(int other, const std::vector<Keyword>& words) {
  wchar_t head[48];
  std::swprintf(head, 48, L"%d;%d;%d", 2, other, -1);
  std::wstring list = head;
  for (const Keyword& w : words) {
    std::wstring pattern = LoadResString(w.text).c_str();
    const size_t at = pattern.find(L"%d");
    if (at != std::wstring::npos) pattern.replace(at, 2, std::to_wstring(w.id));
    list += pattern;
  }
  return list;
}

bool isEdgeState(int s) {
  return s == CKySinkSlope::EdgeFirstPoint || s == CKySinkSlope::EdgeNextPoint || s == CKySinkSlope::EdgeNextArcPoint ||
         s == CKySinkSlope::EdgeArcMidpoint;
}
bool isFootState(int s) {
  return s == CKySinkSlope::FootFirstPoint || s == CKySinkSlope::FootNextPoint || s == CKySinkSlope::FootNextArcPoint ||
         s == CKySinkSlope::FootArcMidpoint;
}

// A line that may be closed: three segments, or an arc first, or two among more vertices.
bool canClose(const kyrPline3d& p) { return p.numVerts() >= 3; }

double arcBulge(const KyGePoint3d& a, const KyGePoint3d& mid, const KyGePoint3d& b) {
  const KyGeVector3d u = mid - a, v = b - a;
  if (std::fabs(u.x * v.y - u.y * v.x) <= 1e-12) return 0.0;
  const KyGeCircArc3d arc(a, mid, b);
  const double b4 = std::tan((arc.endAng() - arc.startAng()) / 4);
  return arc.normal().z < 0 ? -b4 : b4;
}

// The picked object as a polyline: a polyline, a line, an arc or a circle.
bool objectAsPline(const kyrWorkID& id, kyrPline3d& out) {
  if (!gpKyObjManager || id.IsNull()) return false;
  IKyObject* object = gpKyObjManager->getObject(id);
  if (!object) return false;
  bool got = false;
  void* face = nullptr;
  if (object->QueryInterface(IID_IKyPolyline, &face) == S_OK && face) {
    kyrPline3d p;
    if (static_cast<IKyPolyline*>(face)->get(p) == S_OK) out = p, got = true;
    object->Release();
  }
  face = nullptr;
  if (object->QueryInterface(IID_IKyLine, &face) == S_OK && face) {
    IKyLine* line = static_cast<IKyLine*>(face);
    out.reset();
    out.addVertex(line->getStart());
    out.addVertex(line->getEnd());
    got = true;
    object->Release();
  }
  face = nullptr;
  if (object->QueryInterface(IID_IKyArc, &face) == S_OK && face) {
    KyGeCircArc3d arc;
    if (static_cast<IKyArc*>(face)->get(arc) == S_OK) {
      const double b = std::tan((arc.endAng() - arc.startAng()) / 4);
      out.reset();
      out.addVertex(arc.startPoint(), arc.normal().z < 0 ? -b : b);
      out.addVertex(arc.endPoint());
      got = true;
    }
    object->Release();
  }
  face = nullptr;
  if (object->QueryInterface(IID_IKyCircle, &face) == S_OK && face) {
    KyGeCircArc3d circle;
    if (static_cast<IKyCircle*>(face)->get(circle) == S_OK) {
      const KyGeVector3d r(circle.radius(), 0, 0);
      out.reset();
      out.addVertex(circle.center() + r, 1.0);
      out.addVertex(circle.center() - r, 1.0);
      out.setClosed(true);
      got = true;
    }
    object->Release();
  }
  object->Release();
  return got;
}

// A line ends: its cursor vertex goes, a line of fewer than three vertices empties.
void endLine(kyrPline3d& p) {
  if (p.numVerts() < 3)
    p.reset();
  else
    p.removeVertexAt(p.numVerts() - 1);
}

// The two preview polylines: the lines without their cursor-following vertex, kept outside the
// document and shown by the monitor.
struct LinePreviews {
  IKyObject* objects[2] = {nullptr, nullptr};
  ~LinePreviews() {
    for (IKyObject*& o : objects) {
      if (!o) continue;
      if (gpKyObjManager) gpKyObjManager->removeObject(o);
      o->Release();
      o = nullptr;
    }
  }
  void show(IEntityMonitor& monitor, int which, const kyrPline3d* line) {
    if (!gpKyObjManager) return;
    if (line && !objects[which]) {
      objects[which] = gpKyObjManager->createObject(IID_IKyPolyline, 0);
      if (objects[which]) gpKyObjManager->addObject(objects[which]);
    }
    IKyObject* o = objects[which];
    if (!o) return;
    void* face = nullptr;
    if (o->QueryInterface(IID_IKyPolyline, &face) == S_OK && face) {
      kyrPline3d fixed = line ? *line : kyrPline3d();
      if (fixed.numVerts() > 1) fixed.removeVertexAt(fixed.numVerts() - 1);
      if (fixed.numVerts() < 2) fixed.reset();
      static_cast<IKyPolyline*>(face)->set(fixed);
      o->Release();
    }
    kyrWorkIDArray ids;
    for (IKyObject* each : objects)
      if (each) ids.Add(each->ID());
    monitor.ShowObjects(ids);
  }
};

bool slopeLayerLocked() { return IsLayerLocked(KyGetStringParam(18109, KYR_STD_CUSTOM).c_str()); }
}  // namespace

CKySinkSlope::~CKySinkSlope() {
  restoreOrtho();
  if (m_pSlope) m_pSlope->Release();
  m_pSlope = nullptr;
}

void CKySinkSlope::setOrtho(bool on) {
  if (!gpKyNativeGate) return;
  if (m_savedOrtho < 0) m_savedOrtho = gpKyNativeGate->getHostSetting(kyHostSettingOrtho);
  gpKyNativeGate->setHostSetting(kyHostSettingOrtho, on ? 1 : 0);
}

void CKySinkSlope::restoreOrtho() {
  if (!gpKyNativeGate || m_savedOrtho < 0) return;
  gpKyNativeGate->setHostSetting(kyHostSettingOrtho, m_savedOrtho);
  m_savedOrtho = -1;
}

void CKySinkSlope::updateSlope() {
  if (!m_pSlope) return;
  if (IKyDbObject* db = m_pSlope->getDbObject()) db->update();
}

void CKySinkSlope::eraseSlope() {
  if (!m_pSlope || m_bRedefine) return;
  if (gpKyObjManager && !m_pSlope->ID().IsNull()) gpKyObjManager->eraseObject(m_pSlope->ID());
  m_pSlope->Release();
  m_pSlope = nullptr;
}

bool CKySinkSlope::GetSingleLineCentre() {
  const int e = m_edge.numVerts(), f = m_foot.numVerts();
  if ((e == 0) == (f == 0)) return false;
  const kyrPline3d& line = e ? m_edge : m_foot;
  KyGePoint3d lo = line.getPointAt(0), hi = lo;
  for (int i = 1; i < line.numVerts(); ++i) {
    const KyGePoint3d p = line.getPointAt(i);
    lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y), lo.z = std::min(lo.z, p.z);
    hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y), hi.z = std::max(hi.z, p.z);
  }
  m_sideTestPoint = lo + (hi - lo) * 0.5;
  return true;
}

void CKySinkSlope::ActiveEnt(KyPickResult& pick, bool& accept) {
  CKyUCSSink::ActiveEnt(pick, accept);
  if (!m_pSlope) return;
  const KyGePoint3d p = pick.m_point;
  auto follow = [&](kyrPline3d& line, bool edge) {
    if (line.numVerts() == 0) return;
    line.setPointAt(line.numVerts() - 1, p);
    edge ? m_pSlope->SetEdge(line) : m_pSlope->SetFoot(line);
  };
  auto bend = [&](kyrPline3d& line, bool edge) {
    const int n = line.numVerts();
    if (n < 2) return;
    line.setBulgeAt(n - 2, arcBulge(line.getPointAt(n - 2), p, line.getPointAt(n - 1)));
    edge ? m_pSlope->SetEdge(line) : m_pSlope->SetFoot(line);
  };
  switch (m_state) {
    case EdgeNextPoint:
    case EdgeNextArcPoint:
      follow(m_edge, true);
      break;
    case FootNextPoint:
    case FootNextArcPoint:
      follow(m_foot, false);
      break;
    case EdgeArcMidpoint:
      bend(m_edge, true);
      break;
    case FootArcMidpoint:
      bend(m_foot, false);
      break;
    case MoundSecondCorner:
    case GrooveSecondCorner: {
      if (m_edge.numVerts() == 0) break;
      const KyGePoint3d f = m_edge.getPointAt(0);
      const double s = m_pSlope->GetShortStrokeHeight() * m_pSlope->getScale();
      kyrPline3d outline;
      if (MakeUcsRectangle(*this, f, p, 2 * s, outline)) {
        m_edge = outline;
        m_pSlope->SetEdge(m_edge);
      }
      break;
    }
    case EdgeSide:
    case FootSide: {
      const kyrPline3d& line = m_state == EdgeSide ? m_foot : m_edge;
      kyrPoint3dArray hits;
      line.intersectWith(KyGeLineSeg3d(m_sideTestPoint, p), hits, m_tol);
      if (hits.GetSize() == 0) {
        line.intersectWith(KyGeLine3d(p, KyGeVector3d::kXAxis), hits, m_tol);
        line.intersectWith(KyGeLine3d(p, KyGeVector3d::kYAxis), hits, m_tol);
      }
      int best = -1;
      double bestD = 0;
      for (int32_t i = 0; i < hits.GetSize(); ++i) {
        const double d = (hits[i].x - p.x) * (hits[i].x - p.x) + (hits[i].y - p.y) * (hits[i].y - p.y);
        if (d <= 1e-4) continue;
        if (best < 0 || d < bestD) best = i, bestD = d;
      }
      if (best < 0) break;
      const KyGeVector3d w = (p - hits[best]).normal();
      const KyGeVector3d t = line.getFirstDerivative(line.paramOf(hits[best], m_tol));
      if (t.isZeroLength()) break;
      const double turn = t.angleTo(w, KyGeVector3d::kZAxis) > kPi + 1e-4 ? -kPi / 2 : kPi / 2;
      KyGeVector3d d = line.getFirstDerivative(1e-4);
      d.rotateBy(turn, KyGeVector3d::kZAxis);
      if (d.isZeroLength()) break;
      m_pSlope->SetInclineDirection(d.normal());
      if (m_state == FootSide) {
        m_pSlope->SetFoot(kyrPline3d());
        m_pSlope->BuildFootFromEdge();
      } else {
        m_pSlope->SetEdge(kyrPline3d());
        m_pSlope->BuildEdgeFromFoot();
      }
      m_pSlope->RebuildSectors();
      break;
    }
    default:
      return;
  }
  updateSlope();
}

HRESULT CKySinkSlope::askSide(IEntityMonitor& monitor, bool edgeSide) {
  m_state = edgeSide ? EdgeSide : FootSide;
  computeSideTestPoint();
  KyGeVector3d d0;
  m_pSlope->GetInclineDirection(d0);
  const int32_t p0 = m_pSlope->GetHatchPercent();
  m_pSlope->SetHatchPercent(101);
  monitor.SetCommands(6, edgeSide ? L"2;-1;-1;" : L"2;-1;-1");
  KyPickResult pick;
  const HRESULT hr = monitor.GetInput(LoadResString(edgeSide ? 5103 : 5104).c_str(), kyInputPoint, pick);
  if (hr < 0) m_pSlope->SetInclineDirection(d0);
  if (edgeSide) {
    KyGeVector3d d;
    m_pSlope->GetInclineDirection(d);
    m_pSlope->SetInclineDirection(-d);
  }
  m_pSlope->SetHatchPercent(p0);
  return hr;
}

HRESULT CKySinkSlope::finish(IEntityMonitor& monitor, HRESULT result) {
  if (result < 0 && m_edge.numVerts() == 0 && m_foot.numVerts() == 0) {
    eraseSlope();
    return E_ABORT;
  }
  const bool rectangle = m_state == MoundSecondCorner || m_state == GrooveSecondCorner;
  OptimizePline(m_edge);
  OptimizePline(m_foot);
  m_pSlope->SetEdge(m_edge);
  m_pSlope->SetFoot(m_foot);
  m_pSlope->SetPlaced(true);
  m_pSlope->SetShowEdge(m_edge.numVerts() > 0);
  m_pSlope->SetShowFoot(m_foot.numVerts() > 0);
  const bool hasEdge = m_edge.numVerts() > 0, hasFoot = m_foot.numVerts() > 0;
  if (rectangle && m_edge.numVerts() >= 4) {
    const KyGeVector3d d = m_edge.getPointAt(3) - m_edge.getPointAt(0);
    m_pSlope->SetInclineDirection(m_state == GrooveSecondCorner ? d : -d);
  } else {
    m_pSlope->EnsureInclineDirection();
    if (hasEdge && hasFoot) {
      KyGeVector3d aimed;
      if (m_pSlope->AimInclineAtFoot(aimed)) m_pSlope->SetInclineDirection(aimed);
    } else {
      result = askSide(monitor, !hasEdge);
    }
  }
  m_pSlope->SetSingleLine(!(hasEdge && hasFoot));
  if (!hasEdge) m_pSlope->BuildEdgeFromFoot();
  if (!hasFoot) m_pSlope->BuildFootFromEdge();
  m_pSlope->RebuildSectors();
  m_pSlope->SetShowBounds(true);
  if (rectangle) m_pSlope->SetShowFoot(true);
  m_pSlope->AddRef();
  LimitSlopeStrokeCount(m_pSlope);
  m_pSlope->Release();
  if (!hasEdge || !hasFoot) {
    m_pSlope->GetEdge(m_edge);
    m_pSlope->GetFoot(m_foot);
    if (m_edge.numVerts() == 0 || m_foot.numVerts() == 0) {
      eraseSlope();
      return E_ABORT;
    }
  }
  updateSlope();
  return result;
}

HRESULT CKySinkSlope::runPlacement() {
  if (!m_pSlope || !gpKyContext || !gpKyObjManager) return E_FAIL;
  MObjPtr<IEntityMonitor> monitor(gpKyContext->CreateEntityMonitor(), false);
  if (!monitor) return E_FAIL;
  KyEntityMonitorParams params;
  monitor->Init(this, params);
  m_pSlope->SetPlaced(false);
  m_pSlope->SetShowFoot(true);
  m_pSlope->SetShowBounds(false);
  m_pSlope->SetShowHorizontals(false);
  if (m_pSlope->ID().IsNull()) {
    ERRMRET(gpKyObjManager->addToDocument(m_pSlope, nullptr));
  }
  updateSlope();
  kyrWorkIDArray own;
  own.Add(m_pSlope->ID());
  monitor->SetOwnObjects(own);
  m_state = m_bMound ? MoundFirstCorner : m_bGroove ? GrooveFirstCorner : EdgeFirstPoint;
  m_pSlope->GetEdge(m_edge);
  m_pSlope->GetFoot(m_foot);
  HRESULT result = S_OK;
  LinePreviews previews;
  for (;;) {
    const bool edgeShown = m_edge.numVerts() > 0 && (isEdgeState(m_state) || m_state == MoundFirstCorner ||
                                                     m_state == GrooveFirstCorner);
    const bool footShown = m_foot.numVerts() > 0 && (isFootState(m_state) || m_state == MoundFirstCorner ||
                                                     m_state == GrooveFirstCorner);
    previews.show(*monitor, 0, edgeShown ? &m_edge : nullptr);
    previews.show(*monitor, 1, footShown ? &m_foot : nullptr);
    const bool bothEmpty = m_edge.numVerts() == 0 && m_foot.numVerts() == 0;
    std::wstring words;
    UINT prompt = 5097;
    switch (m_state) {
      case EdgeFirstPoint:
        words = bothEmpty ? keywordList(105, {kFoot, kMound, kGroove, kMagnet, kPolyline, kTwo})
                          : keywordList(105, {kFoot, kMound, kGroove, kMagnet, kPolyline});
        break;
      case FootFirstPoint:
        prompt = 5098;
        words = bothEmpty ? keywordList(104, {kEdge, kMound, kGroove, kMagnet, kPolyline, kTwo})
                          : keywordList(104, {kEdge, kMound, kGroove, kMagnet, kPolyline});
        break;
      case EdgeNextPoint:
      case EdgeNextArcPoint:
      case FootNextPoint:
      case FootNextArcPoint: {
        const bool edge = isEdgeState(m_state);
        const kyrPline3d& line = edge ? m_edge : m_foot;
        const bool arc = m_state == EdgeNextArcPoint || m_state == FootNextArcPoint;
        prompt = edge ? 5099 : 5100;
        std::vector<Keyword> list = {arc ? kLine : kArc, edge ? kFoot : kEdge};
        if (canClose(line)) list.push_back(kClose);
        if (line.numVerts() > 1) list.push_back(kUndo);
        words = keywordList(edge ? 105 : 104, list);
        break;
      }
      case EdgeArcMidpoint:
      case FootArcMidpoint:
        prompt = 5102;
        words = keywordList(-1, {});
        break;
      case MoundFirstCorner:
      case GrooveFirstCorner:
        prompt = m_state == MoundFirstCorner ? 5123 : 5125;
        words = (m_state == MoundFirstCorner ? m_bMound : m_bGroove)
                    ? keywordList(-1, {})
                    : keywordList(-1, {kEdge, kFoot, kMagnet, kPolyline, kTwo});
        break;
      case MoundSecondCorner:
      case GrooveSecondCorner:
        prompt = m_state == MoundSecondCorner ? 5124 : 5126;
        words = keywordList(-1, {});
        break;
      case EdgeFromObject:
      case FootFromObject:
        prompt = 141;
        words = keywordList(-1, {});
        break;
      default:
        break;
    }
    if (!words.empty()) monitor->SetCommands(0, words.c_str());
    auto write = [&](bool isEdge) {
      isEdge ? m_pSlope->SetEdge(m_edge) : m_pSlope->SetFoot(m_foot);
      updateSlope();
    };
    KyPickResult pick;
    kyrWorkIDArray picked;
    HRESULT hr;
    if (m_state == SelectTwoPolylines) {
      hr = gpKyObjManager->selectObjects(picked, 0, LoadResString(5101).c_str());
      if (hr == S_FALSE && picked.GetSize() == 0) hr = S_FALSE;
    } else if (m_state == EdgeFromObject || m_state == FootFromObject) {
      hr = monitor->GetInput(LoadResString(prompt).c_str(), kyInputObjectMask, pick);
    } else if (m_state == EdgeByMagnet || m_state == FootByMagnet) {
      const bool toEdge = m_state == EdgeByMagnet;
      kyrPline3d path;
      MagnetSelectTrajectory(path, false);
      OptimizePline(path);
      kyrPline3d& target = toEdge ? m_edge : m_foot;
      if (path.numVerts() < 2) {
        target.reset();
        write(toEdge);
        m_state = EdgeFirstPoint;
        continue;
      }
      target = path;
      write(toEdge);
      if ((toEdge ? m_foot : m_edge).numVerts() > 0) break;
      m_state = toEdge ? FootFirstPoint : EdgeFirstPoint;
      continue;
    } else {
      // Relative points and rubber bands start at the last fixed vertex of the line shown.
      const kyrPline3d* shown = edgeShown ? &m_edge : footShown ? &m_foot : nullptr;
      if (shown && shown->numVerts() > 0)
        monitor->SetBasePoint(shown->getPointAt(shown->numVerts() > 1 ? shown->numVerts() - 2 : 0));
      hr = monitor->GetInput(LoadResString(prompt).c_str(), kyInputPoint, pick);
    }
    result = hr;
    if (m_state == MoundSecondCorner || m_state == GrooveSecondCorner) restoreOrtho();
    const bool edge = isEdgeState(m_state);
    kyrPline3d& line = edge ? m_edge : m_foot;
    if (hr < 0) {
      if (isEdgeState(m_state) || isFootState(m_state)) {
        if (line.numVerts() > 2)
          line.removeVertexAt(line.numVerts() - 1);
        else
          line.reset();
        write(edge);
      }
      break;
    }
    if (hr == KYR_S_KEYWORD) {
      int id = 0;
      monitor->GetCommand(id);
      bool done = false;
      switch (id) {
        case 101:
          m_state = m_state == EdgeFirstPoint ? EdgeFromObject : FootFromObject;
          break;
        case 102:
          m_state = SelectTwoPolylines;
          break;
        case 103:
          m_state = m_state == EdgeFirstPoint ? EdgeByMagnet : FootByMagnet;
          break;
        case 104:
          endLine(m_foot);
          write(false);
          if (m_edge.numVerts() > 0) done = true; else m_state = EdgeFirstPoint;
          break;
        case 105:
          endLine(m_edge);
          write(true);
          if (m_foot.numVerts() > 0) done = true; else m_state = FootFirstPoint;
          break;
        case 106:
          m_state = GrooveFirstCorner;
          break;
        case 107:
          m_state = MoundFirstCorner;
          break;
        case 108:
          if (m_state == EdgeNextArcPoint) m_state = EdgeNextPoint;
          if (m_state == FootNextArcPoint) m_state = FootNextPoint;
          break;
        case 109:
          if (m_state == EdgeNextPoint) m_state = EdgeNextArcPoint;
          if (m_state == FootNextPoint) m_state = FootNextArcPoint;
          break;
        case 110:
          if (line.numVerts() > 0) line.removeVertexAt(line.numVerts() - 1);
          line.setClosed(true);
          write(edge);
          if ((edge ? m_foot : m_edge).numVerts() > 0) done = true; else m_state = edge ? FootFirstPoint : EdgeFirstPoint;
          break;
        case 111:
          if (line.numVerts() > 0) line.removeVertexAt(line.numVerts() - 1);
          if (line.numVerts() < 2) line.reset(); else line.setBulgeAt(line.numVerts() - 1, 0.0);
          write(edge);
          if (line.numVerts() == 0) m_state = edge ? EdgeFirstPoint : FootFirstPoint;
          break;
        default:
          break;
      }
      result = S_OK;
      if (done) break;
      continue;
    }
    if (hr == S_FALSE) {
      bool done = true;
      switch (m_state) {
        case EdgeNextPoint:
        case EdgeNextArcPoint:
          m_edge.removeVertexAt(m_edge.numVerts() - 1);
          write(true);
          if (m_foot.numVerts() == 0) m_state = FootFirstPoint, done = false;
          break;
        case FootNextPoint:
        case FootNextArcPoint:
          m_foot.removeVertexAt(m_foot.numVerts() - 1);
          write(false);
          if (m_edge.numVerts() == 0) m_state = EdgeFirstPoint, done = false;
          break;
        case EdgeFromObject:
          if (m_edge.numVerts() == 0) m_state = EdgeFirstPoint, done = false;
          break;
        case FootFromObject:
          if (m_foot.numVerts() == 0) m_state = FootFirstPoint, done = false;
          break;
        case SelectTwoPolylines:
          m_state = EdgeFirstPoint, done = false;
          break;
        case MoundFirstCorner:
        case GrooveFirstCorner:
          result = E_ABORT;
          break;
        default:
          break;
      }
      result = S_OK;
      if (m_state == MoundFirstCorner || m_state == GrooveFirstCorner) {
        eraseSlope();
        return E_ABORT;
      }
      if (done) break;
      continue;
    }
    if (hr != S_OK) continue;
    const KyGePoint3d p = pick.m_point;
    bool done = false;
    switch (m_state) {
      case EdgeFirstPoint:
      case FootFirstPoint:
        line.reset();
        line.addVertexAt(line.numVerts(), p);
        line.addVertexAt(line.numVerts(), p);
        write(edge);
        m_state = edge ? EdgeNextPoint : FootNextPoint;
        break;
      case EdgeNextPoint:
      case FootNextPoint:
        line.setPointAt(line.numVerts() - 1, p);
        line.addVertexAt(line.numVerts(), p);
        write(edge);
        break;
      case EdgeNextArcPoint:
      case FootNextArcPoint:
        line.setPointAt(line.numVerts() - 1, p);
        m_state = edge ? EdgeArcMidpoint : FootArcMidpoint;
        break;
      case EdgeArcMidpoint:
      case FootArcMidpoint: {
        const int n = line.numVerts();
        line.setBulgeAt(n - 2, arcBulge(line.getPointAt(n - 2), p, line.getPointAt(n - 1)));
        line.addVertexAt(n, line.getPointAt(n - 1));
        write(edge);
        m_state = edge ? EdgeNextArcPoint : FootNextArcPoint;
        break;
      }
      case MoundFirstCorner:
      case GrooveFirstCorner: {
        const double w = 2 * m_pSlope->GetShortStrokeHeight() * m_pSlope->getScale();
        const KyGePoint3d corners[4] = {p, p + KyGeVector3d(w, 0, 0), p + KyGeVector3d(w, w, 0), p + KyGeVector3d(0, w, 0)};
        m_edge = kyrPline3d(corners, 4, KyGeVector3d::kZAxis, true);
        write(true);
        m_state = m_state == MoundFirstCorner ? MoundSecondCorner : GrooveSecondCorner;
        setOrtho(false);
        break;
      }
      case MoundSecondCorner:
      case GrooveSecondCorner: {
        kyrPline3d outline;
        const double s = m_pSlope->GetShortStrokeHeight() * m_pSlope->getScale();
        if (MakeUcsRectangle(*this, m_edge.getPointAt(0), p, 2 * s, outline)) m_edge = outline;
        write(true);
        done = true;
        break;
      }
      case EdgeFromObject:
      case FootFromObject: {
        const bool toEdge = m_state == EdgeFromObject;
        kyrPline3d taken;
        if (!objectAsPline(pick.m_id, taken)) break;
        OptimizePline(taken);
        (toEdge ? m_edge : m_foot) = taken;
        write(toEdge);
        if ((toEdge ? m_foot : m_edge).numVerts() > 0) done = true; else m_state = toEdge ? FootFirstPoint : EdgeFirstPoint;
        break;
      }
      case SelectTwoPolylines: {
        int taken = 0;
        for (const kyrWorkID& id : picked) {
          kyrPline3d p2;
          if (!objectAsPline(id, p2)) continue;
          OptimizePline(p2);
          (taken == 0 ? m_edge : m_foot) = p2;
          write(taken == 0);
          if (++taken == 2) break;
        }
        done = taken > 0;
        break;
      }
      default:
        break;
    }
    if (done) break;
  }
  return finish(*monitor, result);
}

HRESULT placeNewSlope(CKySinkSlope& sink, IKyPPRSlope** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!gpKyObjManager) return E_FAIL;
  IKyObject* object = gpKyObjManager->createObject(IID_IKyPPRSlope, 0);
  IKyPPRSlope* slope = nullptr;
  if (object) object->QueryInterface(IID_IKyPPRSlope, reinterpret_cast<void**>(&slope));
  if (object) object->Release();
  if (!slope) {
    ERRMRET(E_FAIL);
  }
  sink.m_pSlope = slope;
  sink.m_bRedefine = false;
  const HRESULT hr = sink.runPlacement();
  if (!sink.m_pSlope) return E_ABORT;
  if (hr < 0 && sink.m_edge.numVerts() == 0 && sink.m_foot.numVerts() == 0) {
    if (!sink.m_pSlope->ID().IsNull()) gpKyObjManager->eraseObject(sink.m_pSlope->ID());
    sink.m_pSlope->Release();
    sink.m_pSlope = nullptr;
    return E_ABORT;
  }
  if (IKyDbObject* db = sink.m_pSlope->getDbObject()) db->update();
  sink.m_pSlope->AddRef();
  *out = sink.m_pSlope;
  return S_OK;
}

HRESULT redefineSlope(CKySinkSlope& sink, IKyPPRSlope* slope, int) {
  if (!slope) return E_POINTER;
  sink.m_bRedefine = true;
  slope->AddRef();
  if (sink.m_pSlope) sink.m_pSlope->Release();
  sink.m_pSlope = slope;
  slope->SetEdge(kyrPline3d());
  slope->SetFoot(kyrPline3d());
  const HRESULT hr = sink.runPlacement();
  if (IKyDbObject* db = slope->getDbObject()) db->update();
  return hr;
}

HRESULT CKySlope::placeObject(DWORD flags, KyrArray<NamedParserVal>*) {
  if (slopeLayerLocked()) return S_FALSE;
  if (!gpKyObjManager) return E_FAIL;
  MObjPtr<IKyObject> holder(gpKyObjManager->createObject(IID_IKyUndoRecord, 0), false);
  void* face = nullptr;
  if (!holder || holder->QueryInterface(IID_IKyUndoRecord, &face) != S_OK || !face) return E_FAIL;
  IKyUndoRecord* guard = static_cast<IKyUndoRecord*>(face);
  holder->Release();  // the face counts on the holder's reference
  if (const HRESULT hr = guard->start(getDbObject()); FAILED(hr)) return hr;
  CKySinkSlope sink;
  const HRESULT hr = redefineSlope(sink, this, int(flags));
  if (hr < 0) guard->cancel(1);
  return hr;
}

namespace {
void placeRepeatedly(bool mound, bool groove, bool once) {
  CKyProjectTool::SyncActiveDocument(gpPPRProjectTool);
  if (slopeLayerLocked()) return;
  for (;;) {
    CKySinkSlope sink;
    sink.m_bMound = mound;
    sink.m_bGroove = groove;
    IKyPPRSlope* slope = nullptr;
    const HRESULT hr = placeNewSlope(sink, &slope);
    if (slope) slope->Release();
    if (once || hr < 0) return;
  }
}
}  // namespace

void SlopeCommand(void*) { placeRepeatedly(false, false, true); }
void SlopeMoundCommand(void*) { placeRepeatedly(true, false, false); }
void SlopeGrooveCommand(void*) { placeRepeatedly(false, true, false); }
