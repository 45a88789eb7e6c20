// The trace's picture: the shaft outline (with its hatch) in profile and plan, the collisions of
// the shaft with the utility lines' zones, the trace line coloured by its bend marks, labels of
// the sharpest critical bends, control-point levels of a trace without grid, and the pickets.
#include <cmath>
#include <cstdio>
#include <vector>

#include "module/CKyGNBManager.h"
#include "objects/profile/CKyGNBProfile.h"
#include "CKyGNBTrace.h"
#include "module/GNBServices.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/ICutter.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrPline3d.h"

namespace {
constexpr uint32_t kCritical = 255;
constexpr uint32_t kMarkTwo = 7895090;

KyGeVector3d unit(const KyGeVector3d& v) {
  KyGeVector3d u = v;
  return u.normalize(KyGeContext::gTol);
}

// The closed outline r to both sides of the line: each point moved along the normal of the chord
// through its neighbours. The line is densely sampled and smooth, so this stays free of the
// self-trimming pieces an offset of its many short segments would break into.
kyrPline3d outline(const kyrPline3d& centre, double r) {
  kyrPline3d shape;
  const int n = centre.numVerts();
  if (n < 2 || !(r > 0.0)) return shape;
  std::vector<KyGePoint3d> left(n), right(n);
  for (int i = 0; i < n; ++i) {
    const KyGePoint3d a = centre.getPointAt(i > 0 ? i - 1 : 0), b = centre.getPointAt(i < n - 1 ? i + 1 : n - 1);
    const KyGeVector3d d = unit(b - a);
    const KyGeVector3d normal(-d.y, d.x, 0);
    left[i] = centre.getPointAt(i) + normal * r;
    right[i] = centre.getPointAt(i) - normal * r;
  }
  for (int i = 0; i < n; ++i) shape.addVertex(left[i]);
  for (int i = n - 1; i >= 0; --i) shape.addVertex(right[i]);
  shape.setClosed(true);
  return shape;
}

// Horizontal code 0 or 2, vertical 2 or 0, by the side the label goes to.
void codes(const KyGeVector3d& dir, int& h, int& v) {
  h = dir.x < 0 ? 2 : 0;
  v = dir.y < 0 ? 0 : 2;
}
}  // namespace

struct GNBTraceDraw {
  CKyGNBTrace& t;
  IKyGeometryBuilder* b;
  int32_t id = 1000;
  int32_t hatchNo = 1;

  void hatch(const KyrEntityGeometry& e) {
    KyrEntityGeometry copy = e;
    copy.extendedProps().setIProperty(256, hatchNo++);
    b->addEntry(copy);
  }

  void shaftHatch(const kyrPline3d& shape) {
    t.m_shaftHatch.hatch()->m_loops.RemoveAll();
    if (!t.m_drawHatch) return;
    t.m_shaftHatch.hatch()->addLoop(shape);
    hatch(t.m_shaftHatch);
  }

  // The shaft against the hatches the utility lines drew: their overlaps are conflicts.
  void collisions(IKyGNBGrid* g, const kyrPline3d& shape) {
    kyrWorkIDArray ids;
    g->GetLinkedObjects(ids, IID_IKyGNBUtilityLines, false);
    kyrPline3dArray zones;
    for (int32_t i = 0; i < ids.GetSize(); ++i) {
      MObjPtr<IKyObject> o(gpKyObjManager->getObject(ids[i]), false);
      auto* db = GNBFace<IKyDbEntity>(o.p, IID_IKyDbEntity);
      kyrGeomEntArray drawn;
      if (!db || FAILED(db->getGeometry(drawn))) continue;
      for (const KyrEntityGeometry& e : drawn)
        if (e.geometryType() == kKyrHatch)
          for (int32_t k = 0; k < e.hatch()->m_loops.GetSize(); ++k) zones.Add(e.hatch()->m_loops[k]);
    }
    if (zones.IsEmpty()) return;
    b->setColor(kCritical);
    MObjPtr<IKyObject> tool(gpKyObjManager->createObject(IID_ICutter, 0), false);
    ICutter* cutter = GNBFace<ICutter>(tool.p, IID_ICutter);
    if (!cutter) return;
    PolylineOpParams options;
    options.m_bInside = true;
    options.m_bOutside = true;
    cutter->SetOptions(&options);
    // The shaft cut by all zones at once: what of it lies inside any of them.
    kyrPline3dArray shaft, inside, outside;
    shaft.Add(shape);
    for (int32_t z = 0; z < zones.GetSize(); ++z) zones[z].setClosed(true);
    bool any = false;
    if (cutter->CutPolylines(shaft, zones, inside, outside) == S_OK)
      for (int32_t k = 0; k < inside.GetSize(); ++k) {
        if (inside[k].numVerts() < 3 || std::fabs(inside[k].getSignedArea()) <= 1e-9) continue;
        KyrEntityGeometry region = GNBDefaultHatch();
        region.setColor(int32_t(kCritical));
        region.hatch()->addLoop(inside[k]);
        hatch(region);
        any = true;
      }
    if (any) t.m_drawFlags |= CKyGNBTrace::kZoneConflict;
  }
};

HRESULT CKyGNBTrace::onDraw(IKyGeometryBuilder* builder) {
  if (!builder) return S_OK;
  KyGNBPerfTimer* timer = GNBTimer();
  if (!ID().IsNull()) g_GNBManager.QueueUpdate(ID());
  if (m_state & kRebuild) Rebuild();
  IKyEntityParams* params = PR();
  auto iparam = [&](int32_t id) { return params ? params->GetInt(id) : KyGetIntParam(id); };
  const uint32_t colour = uint32_t(iparam(m_isDesign ? 28032 : 28036));
  const int32_t weight = iparam(m_isDesign ? 28031 : 28035);
  const uint32_t labelColour = uint32_t(iparam(28034));
  const double h = (params ? params->GetReal(28033) : KyGetRealParam(28033)) * getScale();
  const KyrStringW style = params ? params->GetString(28010) : KyGetStringParam(28010);
  const int32_t tick = KyGetIntParam(28008, 0x8000);
  if (timer) timer->Lap(0);
  GNBTraceDraw d{*this, builder};
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  m_drawFlags &= ~kZoneConflict;
  if (m_shaftHatch.geometryType() != kKyrHatch) m_shaftHatch = GNBDefaultHatch();
  const int32_t n = m_tracePoints.GetSize();
  bool plan = false;
  if (g) {
    KYRVariant v;
    plan = g->GetProperty(L"DrawPlane", v) == S_OK && v.GetAsBool();
    if ((m_drawFlags & kDrawShaft) && !ID().IsNull() && n >= 2) {
      kyrPline3d profileLine, planLine;
      for (int32_t i = 0; i < n; ++i) {
        KyGePoint3d p;
        g->ProfileToWorld(p, m_tracePoints[i].point, true);
        profileLine.addVertex(p);
        if (plan) {
          g->ProfileToWorld(p, m_tracePoints[i].point, false);
          planLine.addVertex(p);
        }
      }
      KyGNBAxisParams axisH, axisY;
      g->GetAxis(axisH, kGNBAxisH);
      g->GetAxis(axisY, kGNBAxisY);
      const kyrPline3d shape = outline(profileLine, (m_shaftDiameter / 2 + m_shaftOffsetH) * 0.001 * axisH.scale);
      if (shape.numVerts() > 0) {
        d.shaftHatch(shape);
        builder->setMode(1);
        builder->setColor(colour);
        builder->addPolyline(shape, d.id++);
        d.collisions(g, shape);
      }
      if (plan) {
        const kyrPline3d planShape = outline(planLine, (m_shaftDiameter / 2 + m_shaftOffsetY) * 0.001 * axisY.scale);
        if (planShape.numVerts() > 0) {
          builder->setMode(1);
          builder->setColor(colour);
          d.shaftHatch(planShape);
          builder->addPolyline(planShape, d.id++);
        }
      }
    }
    if (timer) timer->Lap(1);
    if ((m_drawFlags & kDrawTraceLine) && n >= 2) {
      KyrArray<KyGePoint3d> planPoints;
      for (int32_t i = 0; i < n; ++i) {
        g->ProfileToWorld(m_tracePoints[i].drawPoint, m_tracePoints[i].point, true);
        KyGePoint3d p;
        if (plan) g->ProfileToWorld(p, m_tracePoints[i].point, false);
        planPoints.Add(p);
      }
      builder->setMode(1);
      builder->setLineWeight(weight);
      auto markOf = [&](int32_t i) { return m_tracePoints[i].mark & ~4; };
      int32_t from = 0;
      for (int32_t i = 1; i < n; ++i) {
        const bool end = i == n - 1 || markOf(i + 1) != markOf(i);
        if (!end) continue;
        const int32_t mark = markOf(i);
        if (mark == 0) builder->setColor(colour);
        else if (mark == 1) builder->setColor(kCritical);
        else if (mark == 2) builder->setColor(kMarkTwo);
        KyrArray<KyGePoint3d> piece, planPiece;
        for (int32_t k = from; k <= i; ++k) {
          piece.Add(m_tracePoints[k].drawPoint);
          planPiece.Add(planPoints[k]);
        }
        builder->addPolyline(piece.GetData(), nullptr, piece.GetSize(), 0.0, d.id++);
        if (plan) builder->addPolyline(planPiece.GetData(), nullptr, planPiece.GetSize(), 0.0, d.id++);
        from = i;
      }
    }
  }
  if (timer) timer->Lap(2);
  builder->setTextStyle(style.c_str());
  builder->setTextHeight(h);
  builder->setColor(labelColour);
  if (m_drawFlags & kDrawCriticalR) {
    builder->setLineWeight(-5);
    builder->setColor(kCritical);
    int32_t runStart = -1;
    for (int32_t i = 1; i + 1 < n; ++i) {
      const bool critical = m_tracePoints[i].mark == 1;
      if (critical && runStart < 0) runStart = i;
      if (critical || runStart < 0) continue;
      int32_t r = runStart;
      for (int32_t k = runStart; k < i; ++k)
        if (m_tracePoints[k].radius < m_tracePoints[r].radius) r = k;
      runStart = -1;
      const KyGePoint3d& at = m_tracePoints[r].drawPoint;
      const KyGeVector3d dir = unit(-(unit(m_tracePoints[r - 1].drawPoint - at) + unit(m_tracePoints[r + 1].drawPoint - at)));
      int hc = 0, vc = 2;
      codes(dir, hc, vc);
      wchar_t text[64];
      std::swprintf(text, 64, L"R%.2f", m_tracePoints[r].radius);
      builder->setLineWeight(-5);
      builder->addText(at + dir * (3.5 * h), 0.0, text, nullptr, hc, vc, true, d.id++);
      builder->setLineWeight(tick);
      builder->addLine(at - KyGeVector3d(0, h, 0), at + KyGeVector3d(0, h, 0));
    }
  }
  if (!g) {
    builder->setColor(labelColour);
    builder->setLineWeight(-5);
    const int32_t nv = m_vertices.GetSize();
    for (int32_t k = 0; k < nv; ++k) {
      const KyGePoint3d& at = m_vertices[k].drawPoint;
      const KyGeVector3d a = k == 0 ? -KyGeVector3d::kXAxis : unit(m_vertices[k - 1].drawPoint - at);
      const KyGeVector3d bv = k == nv - 1 ? KyGeVector3d::kXAxis : unit(m_vertices[k + 1].drawPoint - at);
      const KyGeVector3d dir = unit(-(a + bv));
      int hc = 0, vc = 2;
      codes(dir, hc, vc);
      wchar_t text[64];
      std::swprintf(text, 64, L"%.1f", m_vertices[k].point.z);
      builder->addText(at + dir * h, 0.0, text, nullptr, hc, vc, true, d.id++);
    }
  } else if (m_drawFlags & kDrawPickets) {
    GNBPicketArray pickets;
    GetPickets(pickets, m_labelStep, 1);
    bool planLabels = false;
    for (int32_t i = 0; plan && i < pickets.GetSize(); ++i) planLabels = planLabels || pickets[i].angleY != 0.0;
    for (int32_t i = 0; i < pickets.GetSize(); ++i) {
      const GNBPicket& p = pickets[i];
      builder->setColor(labelColour);
      builder->setLineWeight(-5);
      KyGePoint3d P, S, A;
      g->ProfileToWorld(P, p.point, true);
      g->ConvertCoordinates(A, p.point, 3);
      wchar_t text[64];
      std::swprintf(text, 64, L"%.2f%%", 100 * std::tan(p.angleH));
      builder->addText(P + KyGeVector3d(0, 2 * h, 0), 0.0, text, nullptr, 1, 2, true, d.id++);
      builder->addText(P - KyGeVector3d(0, 2 * h, 0), 0.0, FormatNumber(A.z, 2).c_str(), nullptr, 1, 0, true, d.id++);
      if (m_drawFlags & kDrawPicketDeep) {
        std::swprintf(text, 64, L"%.2f", p.depth);
        builder->addText(P - KyGeVector3d(0, 4 * h, 0), 0.0, text, nullptr, 1, 0, true, d.id++);
      }
      if (planLabels) {
        g->ProfileToWorld(S, p.point, false);
        std::swprintf(text, 64, L"%.2f%%", 100 * std::tan(p.angleY));
        builder->addText(S - KyGeVector3d(0, 2 * h, 0), 0.0, text, nullptr, 1, 0, true, d.id++);
      }
      builder->setColor(colour);
      builder->setLineWeight(tick);
      builder->addLine(P - KyGeVector3d(0, h, 0), P + KyGeVector3d(0, h, 0));
      if (planLabels) builder->addLine(S - KyGeVector3d(0, h, 0), S + KyGeVector3d(0, h, 0));
    }
  }
  if (timer) timer->Lap(3);
  return S_OK;
}
