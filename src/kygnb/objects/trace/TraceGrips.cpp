// The trace's grips: control points in profile and plan, segment middles that insert a point,
// segment and corner grips with their menus, and the spline's direction grips.
#include "TraceGrips.h"

#include <cmath>

#include "module/CKyGNBManager.h"
#include "dialogs/CNodePropsDlg.h"
#include "module/GNBServices.h"
#include "kygel/KyGeNurbCurve3d.h"

namespace {
enum : unsigned { IDS_TANGENT = 4066, IDS_SEGMENT = 4073, IDS_SPLINE = 4075, IDS_POLYLINE = 4161 };

KyGeVector3d unit(const KyGeVector3d& v) {
  KyGeVector3d u = v;
  return u.normalize(KyGeContext::gTol);
}
}  // namespace

CKyGNBTraceTangent::CKyGNBTraceTangent(const KyGePoint3d& position, INT_PTR id, CKyGNBTrace* owner, IKyObject* grid,
                                       const KyGePoint3d& first, const KyGePoint3d& second)
    : KyGripData(position, id, 0, 0.0, 0), m_owner(owner), m_first(first), m_second(second) {
  m_grid = GNBFace<IKyGNBGrid>(grid, IID_IKyGNBGrid);
  if (m_grid) {
    m_gridObject = grid;
    grid->AddRef();
  }
  m_sTooltip = LoadModuleText(IDS_TANGENT);
}

CKyGNBTraceTangent::~CKyGNBTraceTangent() {
  if (m_gridObject) m_gridObject->Release();
}

CKyGNBTraceSegment::CKyGNBTraceSegment(const KyGePoint3d& position, INT_PTR id, CKyGNBTrace* trace, int32_t vertex,
                                       BYTE mode)
    : KyGripData(position, id, mode == 1 ? 3 : 18, 0.0, mode == 1 ? 1 : 2, nullptr, nullptr, 0xFFBF00),
      m_trace(trace),
      m_mode(mode),
      m_vertex(vertex) {
  m_sTooltip = LoadModuleText(IDS_SEGMENT);
}

HRESULT CKyGNBTraceSegment::GetMenu(KyContextMenuItemArray& items) {
  if (m_mode != 1) return S_OK;
  const bool arc = m_trace->Vertices()[m_vertex].kind == CKyGNBTrace::kArc;
  items.Add(KyContextMenuItem(LoadModuleText(IDS_SPLINE).c_str(), 1u, arc ? -1 : 130));
  items.Add(KyContextMenuItem(LoadModuleText(IDS_POLYLINE).c_str(), 2u, arc ? 130 : -1));
  return S_OK;
}

HRESULT CKyGNBTraceSegment::OnCommand(UINT command) {
  GNBTraceVertexArray& v = m_trace->Vertices();
  if (m_vertex < 0 || m_vertex >= v.GetSize()) return S_OK;
  if (m_mode == 1) {
    if (command != 1 && command != 2) return S_OK;
    const int32_t kind = command == 1 ? CKyGNBTrace::kSpline : CKyGNBTrace::kArc;
    m_trace->writeEnabled();
    v[m_vertex].kind = kind;
    if (m_vertex == 1) v[0].kind = kind;
    m_trace->State() |= CKyGNBTrace::kRebuild;
    return S_OK;
  }
  CNodePropsDlg dialog;
  dialog.m_mode = CNodePropsDlg::kRadius;
  dialog.m_radius = v[m_vertex].EffectiveRadius(-1);
  dialog.m_maxRadius = v[m_vertex].maxRadius;
  dialog.m_minRadius = m_trace->MinRadius();
  const int end = dialog.Track();
  if (end == 2) return S_OK;
  dialog.ReadRadius();
  if (end == 1 && dialog.m_radius != v[m_vertex].EffectiveRadius(-1)) {
    m_trace->writeEnabled();
    v[m_vertex].radius = -dialog.m_radius;
    m_trace->State() |= CKyGNBTrace::kRebuild;
  }
  return S_OK;
}

HRESULT CKyGNBTrace::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d&,
                              DWORD) {
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  KYRVariant planValue;
  const bool plan = g && g->GetProperty(L"DrawPlane", planValue) == S_OK && planValue.GetAsBool();
  const KyGeVector3d down(0, -3.0 * gripSize * viewUnitSize, 0);
  const int32_t n = m_vertices.GetSize();
  for (int32_t i = 0; i < n; ++i) {
    const GNBTraceVertex& v = m_vertices[i];
    grips.Add(new KyGripData(v.drawPoint, i, 0, 0.0, 0));
    if (plan) {
      KyGePoint3d p;
      g->ProfileToWorld(p, v.point, false);
      grips.Add(new KyGripData(p, kGripPlan + i, 0, 0.0, 0));
    }
    if (i < 1 || !g) continue;
    KyGePoint3d middle = m_vertices[i - 1].drawPoint + (v.drawPoint - m_vertices[i - 1].drawPoint) / 2.0;
    if (v.kind == kSpline)
      for (int32_t k = 0; k < m_segments.GetSize(); ++k) {
        if (m_segments[k].geometryType() != kKyrSpline) continue;
        const KyGeNurbCurve3d* c = m_segments[k].spline();
        double t0 = 0, t1 = 0;
        if (c->isOn(m_vertices[i - 1].point, t0) && c->isOn(v.point, t1))
          g->ProfileToWorld(middle, c->evalPoint((t0 + t1) / 2), true);
      }
    grips.Add(new KyGripData(middle, kGripMiddle + i, 0, 0.0, 9));
    grips.Add(new CKyGNBTraceSegment(middle + down, kGripSegment + i, this, i, 1));
  }
  for (int32_t i = 1; i + 1 < n; ++i)
    if (m_vertices[i].kind == kArc && m_vertices[i + 1].kind == kArc)
      grips.Add(new CKyGNBTraceSegment(m_vertices[i].drawPoint + down, kGripNode + i, this, i, 0));
  if (!g || m_segments.IsEmpty()) return S_OK;
  auto tangentGrip = [&](const KyrEntityGeometry& e, bool atStart) {
    if (e.geometryType() != kKyrSpline || e.spline()->numFitPoints() < 2) return;
    const KyGeNurbCurve3d* c = e.spline();
    const int m = c->numFitPoints();
    KyGePoint3d end, next;
    c->getFitPointAt(atStart ? 0 : m - 1, end);
    c->getFitPointAt(atStart ? 1 : m - 2, next);
    KyGeVector3d s, f;
    bool sd = false, fd = false;
    c->getFitTangents(s, f, sd, fd);
    KyGeVector3d dir;
    if (atStart) dir = sd ? s : m_startTangentFixed ? m_startTangent : next - end;
    else dir = fd ? f : m_endTangentFixed ? m_endTangent : end - next;
    const KyGePoint3d real = atStart ? end - unit(dir) : end + unit(dir);
    KyGePoint3d at;
    g->ProfileToWorld(at, real, true);
    grips.Add(new CKyGNBTraceTangent(at, atStart ? kGripStart : kGripEnd, this, holder.p, end, real));
    if (plan) {
      g->ProfileToWorld(at, real, false);
      grips.Add(new CKyGNBTraceTangent(at, atStart ? kGripStartPlan : kGripEndPlan, this, holder.p, end, real));
    }
  };
  tangentGrip(m_segments[0], true);
  tangentGrip(m_segments[m_segments.GetSize() - 1], false);
  return S_OK;
}

HRESULT CKyGNBTrace::getGripPoints(KyrArray<KyGePoint3d>& points) {
  for (int32_t i = 0; i < m_vertices.GetSize(); ++i) points.Add(m_vertices[i].drawPoint);
  return S_OK;
}

void CKyGNBTrace::mergeAt(int32_t j) {
  const int32_t n = m_vertices.GetSize();
  if (j < 0 || j >= n) return;
  if (j < n - 1 && m_vertices[j].drawPoint.isEqualTo(m_vertices[j + 1].drawPoint)) {
    m_vertices.RemoveAt(j);
    m_state |= kRebuild;
  } else if (j > 0 && m_vertices[j].drawPoint.isEqualTo(m_vertices[j - 1].drawPoint)) {
    m_vertices.RemoveAt(j);
    m_state |= kRebuild;
  }
}

HRESULT CKyGNBTrace::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  writeEnabled();
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  for (int32_t k = 0; k < grips.GetSize(); ++k) {
    KyGripData* grip = grips[k];
    const INT_PTR id = grip->m_id;
    const KyGePoint3d dragged = grip->m_pnt + offset;
    if (id >= kGripStart && id <= kGripEndPlan) {
      auto* tangent = dynamic_cast<CKyGNBTraceTangent*>(grip);
      if (!tangent || !g) continue;
      KyGePoint3d real = tangent->m_second;
      g->WorldToProfile(real, dragged, id == kGripStart || id == kGripEnd);
      if (id == kGripStart || id == kGripStartPlan) {
        m_startTangent = unit(tangent->m_first - real);
        m_startTangentFixed = true;
      } else {
        m_endTangent = unit(real - tangent->m_first);
        m_endTangentFixed = true;
      }
      m_state |= kRebuild;
      continue;
    }
    int32_t j = -1;
    if (id < kGripPlan) {
      j = int32_t(id);
      if (j >= m_vertices.GetSize()) continue;
      m_vertices[j].drawPoint += offset;
    } else if (id < kGripMiddle) {
      j = int32_t(id - kGripPlan);
      if (j >= m_vertices.GetSize() || !g) continue;
      g->WorldToProfile(m_vertices[j].point, dragged, false);
    } else if (id < kGripSegment) {
      j = int32_t(id - kGripMiddle);
      if (j < 1 || j >= m_vertices.GetSize()) continue;
      GNBTraceVertex v;
      v.kind = m_vertices[j].kind;
      v.drawPoint = dragged;
      m_vertices.InsertAt(j, v);
    } else {
      continue;  // the segment and corner grips act through their menus
    }
    m_state |= kRebuild;
    mergeAt(j);
  }
  SyncPoints(true);
  if (ID().IsNull()) m_state |= kDetached;
  else m_state &= ~kDetached;
  return S_OK;
}

HRESULT CKyGNBTrace::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  writeEnabled();
  for (int32_t i = 0; i < indices.GetSize(); ++i)
    if (indices[i] >= 0 && indices[i] < m_vertices.GetSize()) m_vertices[indices[i]].drawPoint += offset;
  m_state |= kRebuild;
  if (ID().IsNull()) m_state |= kDetached;
  else m_state &= ~kDetached;
  SyncPoints(true);
  return S_OK;
}
