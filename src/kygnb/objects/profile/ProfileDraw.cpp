// The ground profile's picture: the hatch band of the layer below the line (down to the next lower
// profiles or the frame's bottom, within the line's X range), the line, level labels and the name.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "module/CKyGNBManager.h"
#include "CKyGNBProfile.h"
#include "module/GNBServices.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/ICutter.h"
#include "kytyp/IKyContourWizard.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
constexpr double kFar = 1000000.0;
constexpr double kUp = 10000000.0;
constexpr unsigned IDS_GRID_NOT_FOUND = 4040;

template <class I>
struct Service {
  MObjPtr<IKyObject> object;
  I* face = nullptr;
  Service(REFIID cls) {
    if (!gpKyObjManager) return;
    object = MObjPtr<IKyObject>(gpKyObjManager->createObject(cls, 0), false);
    face = GNBFace<I>(object.p, cls);
  }
};

KyGeVector3d unit(const KyGePoint3d& from, const KyGePoint3d& to) {
  KyGeVector3d v = to - from;
  return v.normalize(KyGeContext::gTol);
}

kyrPline3d openPline(const KyrArray<KyGePoint3d>& points, double firstY, double lastY, bool absolute) {
  kyrPline3d pl;
  const int32_t n = points.GetSize();
  pl.addVertex(KyGePoint3d(points[0].x, absolute ? firstY : points[0].y + firstY, points[0].z));
  for (int32_t i = 0; i < n; ++i) pl.addVertex(points[i]);
  pl.addVertex(KyGePoint3d(points[n - 1].x, absolute ? lastY : points[n - 1].y + lastY, points[n - 1].z));
  return pl;
}

double param(IKyEntity* e, int32_t id) {
  IKyEntityParams* p = e->PR();
  return p ? p->GetReal(id) : KyGetRealParam(id);
}
int32_t iparam(IKyEntity* e, int32_t id) {
  IKyEntityParams* p = e->PR();
  return p ? p->GetInt(id) : KyGetIntParam(id);
}
KyrStringW sparam(IKyEntity* e, int32_t id) {
  IKyEntityParams* p = e->PR();
  return p ? p->GetString(id) : KyGetStringParam(id);
}

void scaleHatch(KyrEntityGeometry& e, double s) {
  if (kyrHatch* h = e.hatch()) {
    h->m_spacing *= s;
    h->m_scale *= s;
  }
}
}  // namespace

struct GNBProfileDraw {
  static void band(CKyGNBProfile& p, IKyGNBGrid* g, IKyGeometryBuilder* builder, double s) {
    const KyrArray<KyGePoint3d>& P = p.m_drawPoints;
    const int32_t n = P.GetSize();
    const kyrPline3d own = openPline(P, -kFar, -kFar, false);
    const KyGeVector3d d0 = unit(P[0], P[1]), dn = unit(P[n - 2], P[n - 1]);
    const KyGePoint3d l1a = P[0] + d0, l1b = l1a + KyGeVector3d(0, kUp, 0);
    const KyGePoint3d l2a = P[n - 1] - dn, l2b = l2a + KyGeVector3d(0, kUp, 0);
    KyGePoint3d fmin, fmax;
    g->GetExtents(fmin, fmax, true);
    const double bottom = fmin.y - 100.0;

    kyrPline3dArray lower;
    kyrWorkIDArray ids;
    g->GetLinkedObjects(ids, IID_IKyGNBProfile, true);
    for (int32_t i = 0; i < ids.GetSize(); ++i) {
      if (ids[i] == p.ID()) continue;
      MObjPtr<IKyObject> o(gpKyObjManager->getObject(ids[i]), false);
      IKyGNBProfile* other = GNBFace<IKyGNBProfile>(o.p, IID_IKyGNBProfile);
      KyrArray<KyGePoint3d> Q;
      if (!other || other->GetPoints(Q, 1) != S_OK || Q.GetSize() < 2) continue;
      const int32_t m = Q.GetSize();
      kyrPline3d region = openPline(Q, bottom, bottom, true);
      const KyGeVector3d e0 = unit(Q[0], Q[1]), em = unit(Q[m - 2], Q[m - 1]);
      const KyGePoint3d s1 = Q[0] + e0, s2 = Q[m - 1] - em;
      if (GNBCrosses(region, l1a, l1b) || GNBCrosses(region, l2a, l2b)) continue;
      if (GNBCrosses(own, s1, KyGePoint3d(s1.x, bottom, s1.z)) || GNBCrosses(own, s2, KyGePoint3d(s2.x, bottom, s2.z)))
        continue;
      region.setClosed(true);
      lower.Add(region);
    }

    kyrPline3d frame;
    g->GetBoundary(frame, true);
    KyrGeomEntArray curves;
    KyrEntityGeometry frameEntry, ownEntry;
    frameEntry = frame;
    ownEntry = own;
    curves.Add(frameEntry);
    curves.Add(ownEntry);
    const KyGePoint3d seed = P[0] + (P[1] - P[0]) * 0.3 - KyGeVector3d(0, 1, 0);
    Service<IKyContourWizard> finder(IID_IKyContourWizard);
    kyrPline3d found;
    if (!finder.face || finder.face->FindContourAt(found, curves, seed, 0.00001, nullptr, true) != S_OK) return;
    p.m_hatch.hatch()->addLoop(found);

    int32_t marker = 1;
    auto emit = [&](KyrEntityGeometry e) {
      e.extendedProps().setIProperty(256, marker++);
      scaleHatch(e, s);
      builder->addEntry(e);
    };
    Service<ICutter> cutter(IID_ICutter);
    if (!lower.IsEmpty() && cutter.face) {
      PolylineOpParams options;
      options.m_bInside = false;
      options.m_bOutside = true;
      options.m_bClose = false;
      options.m_bFlag4 = false;
      options.m_values.RemoveAll();
      options.m_values.Add(4);
      options.m_tol = KyGeTol(0.00001, 0.00001);
      options.m_bLast = true;
      cutter.face->SetOptions(&options);
      kyrPline3dArray sources, holes, pieces;
      found.setClosed(true);
      sources.Add(found);
      if (cutter.face->Cut(sources, lower, holes, pieces) == S_OK) {
        // Each piece with the holes that lie in it becomes one hatch of the template's look.
        for (int32_t i = 0; i < pieces.GetSize(); ++i) {
          KyrEntityGeometry e = p.m_hatch;
          kyrHatch* h = e.hatch();
          h->m_loops.RemoveAll();
          h->addLoop(pieces[i]);
          kyrHatch probe;
          probe.addLoop(pieces[i]);
          for (int32_t k = 0; k < holes.GetSize(); ++k)
            if (holes[k].numVerts() > 0 && probe.contains(holes[k].getPointAt(0))) h->addLoop(holes[k]);
          emit(e);
        }
        p.m_hatch.hatch()->m_loops.RemoveAll();
      }
    }
    if (!p.m_hatch.hatch()->m_loops.IsEmpty()) emit(p.m_hatch);
  }
};

HRESULT CKyGNBProfile::onDraw(IKyGeometryBuilder* builder) {
  if (!builder) return S_OK;
  if (ID().IsNull()) m_state |= kDetached;
  else g_GNBManager.QueueUpdate(ID());
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  if (m_hatch.geometryType() != kKyrHatch) m_hatch = GNBDefaultHatch();
  m_hatch.hatch()->m_loops.RemoveAll();
  const double s = getScale();
  const int32_t n = m_drawPoints.GetSize();
  if (!(m_state & kDetached) && (m_flags & kDrawHatch) && n >= 2 && g) GNBProfileDraw::band(*this, g, builder, s);

  builder->setMode(1);
  builder->setColor(uint32_t(iparam(this, 28021)));
  builder->setLineWeight(iparam(this, 28022));
  if (n > 0) builder->addPolyline(m_drawPoints.GetData(), nullptr, n, 0.0);

  const double h = param(this, 28023) * s;
  auto textLook = [&] {
    builder->setTextStyle(sparam(this, 28010).c_str());
    builder->setColor(uint32_t(iparam(this, 28024)));
    builder->setLineWeight(-5);
    builder->setTextHeight(h);
  };
  if (m_flags & kDrawPointLevels) {
    textLook();
    const int32_t nR = m_realPoints.GetSize();
    for (int32_t i = 0; i < n; ++i) {
      const KyGeVector3d prev = i == 0 ? -KyGeVector3d::kXAxis : unit(m_drawPoints[i], m_drawPoints[i - 1]);
      const KyGeVector3d next = i == n - 1 ? KyGeVector3d::kXAxis : unit(m_drawPoints[i], m_drawPoints[i + 1]);
      KyGeVector3d b = -(prev + next);
      const int v = b.y < 0 ? 0 : 2, hz = b.x < 0 ? 2 : 0;
      b.normalize(KyGeContext::gTol);
      KyrStringW text;
      if (i < nR) {
        KyGePoint3d value = m_realPoints[i];
        if (g) g->ConvertCoordinates(value, m_realPoints[i], 3);
        wchar_t buffer[64];
        std::swprintf(buffer, 64, L"%.1f", value.z);
        text = buffer;
      } else if (nR > 0) {
        text = LoadModuleText(IDS_GRID_NOT_FOUND);
      }
      builder->addText(m_drawPoints[i] + b * h, 0.0, text.c_str(), nullptr, hz, v, true, 100 + i);
    }
  }
  if ((m_flags & kDrawName) && n > 0) {
    textLook();
    if (!(m_flags & kNamePlaced)) {
      const kyrHatch* hatch = m_hatch.hatch();
      if (!hatch->m_loops.IsEmpty()) {
        kyrHatch first;
        first.addLoop(hatch->m_loops[0]);
        const _kyrBoundBlock box = first.getBoundBlock();
        m_nameOffset = box.center() - m_drawPoints[0];
      } else {
        KyGePoint3d c = m_drawPoints[0] + (m_drawPoints[n - 1] - m_drawPoints[0]) / 2.0;
        for (int32_t i = 0; i < n; ++i) c.y = std::min(c.y, m_drawPoints[i].y);
        c.y -= 1000.0;
        m_nameOffset = c - m_drawPoints[0];
      }
    }
    builder->addText(m_drawPoints[0] + m_nameOffset, 0.0, m_rockType.c_str(), nullptr, 1, 1, true, 4);
  }
  return S_OK;
}
