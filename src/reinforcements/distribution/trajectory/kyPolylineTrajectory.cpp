#include "kyPolylineTrajectory.h"

#include <limits>

#include "kygel/KyGePlane.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"

namespace {
KyGeVector3d unitOf(KyGeVector3d v) { return v.normalize(KyGeContext::gTol); }

// Where a point lies beyond a straight continuation at p along t: its gap from the continuation and
// the distance of its foot from p; nothing when the foot is not ahead along t.
bool beyondEnd(const KyGePoint3d& pnt, const KyGePoint3d& p, const KyGeVector3d& t, double& gap, double& along) {
  const KyGeVector3d n = t.perpVector();
  if (n.isZeroLength(KyGeContext::gTol)) return false;
  const KyGePoint3d q = pnt.project(KyGePlane(p, n), n);
  const KyGeVector3d w = q - p;
  if (!w.isCodirectionalTo(t, KyGeContext::gTol)) return false;
  gap = pnt.distanceTo(q);
  along = w.length();
  return true;
}
}  // namespace

HRESULT KyPolylineTrajectory::setInfinite(bool atBegin, bool infinite) {
  bool& flag = atBegin ? m_bIsInfiniteAtBegin : m_bIsInfiniteAtEnd;
  if (flag == infinite) return S_FALSE;
  flag = infinite;
  return S_OK;
}

double KyPolylineTrajectory::getLength() {
  if (m_bIsInfiniteAtBegin || m_bIsInfiniteAtEnd) return -1.0;
  return m_pline.length();
}

HRESULT KyPolylineTrajectory::getAsPolyline(kyrPline3d& pl) {
  if (m_bIsInfiniteAtBegin || m_bIsInfiniteAtEnd) return E_FAIL;
  pl = m_pline;
  return S_OK;
}

HRESULT KyPolylineTrajectory::getTangentAtDistance(KyGeVector3d& v, double d) {
  if (m_pline.numSegs() == 0) return E_FAIL;
  double p = m_pline.getParamAtDist(d);
  KyGeInterval range;
  m_pline.getInterval(range);
  if (d < -kTrajectoryTol && m_bIsInfiniteAtBegin) p = range.lowerBound();
  if (d - kTrajectoryTol > m_pline.length() && m_bIsInfiniteAtEnd) p = range.upperBound();
  v = m_pline.getFirstDerivative(p);
  return S_OK;
}

HRESULT KyPolylineTrajectory::getPointAtDistance(KyGePoint3d& pnt, double d) {
  if (m_pline.numVerts() == 0) return E_FAIL;
  const double length = m_pline.length();
  if (d < -kTrajectoryTol) {
    pnt = m_pline.getPointAt(0);
    if (m_bIsInfiniteAtBegin) {
      KyGeVector3d t = KyGeVector3d::kIdentity;
      getTangentAtDistance(t, d);
      pnt = pnt + unitOf(t) * d;
    }
    return S_OK;
  }
  if (d - kTrajectoryTol > length) {
    pnt = m_pline.getPointAt(m_pline.numVerts() - 1);
    if (m_bIsInfiniteAtEnd) {
      KyGeVector3d t = KyGeVector3d::kIdentity;
      getTangentAtDistance(t, d);
      pnt = pnt + unitOf(t) * (d - length);
    }
    return S_OK;
  }
  return m_pline.getPointAtDist(std::min(std::max(d, 0.0), length), pnt) ? S_OK : E_FAIL;
}

HRESULT KyPolylineTrajectory::getDistanceAtPoint(double& d, const KyGePoint3d& pnt) {
  if (m_pline.numSegs() == 0) return E_FAIL;
  if (m_pline.isOn(pnt, gDefPolTol)) return m_pline.getDistAtPoint(pnt, d, gDefPolTol) ? S_OK : E_FAIL;
  constexpr double kNone = std::numeric_limits<double>::max();
  KyGeInterval range;
  m_pline.getInterval(range);
  double gStart = kNone, rStart = 0.0, gEnd = kNone, rEnd = 0.0;
  if (m_bIsInfiniteAtBegin) {
    const KyGeVector3d t0 = m_pline.getFirstDerivative(range.lowerBound());
    double along = 0.0;
    if (beyondEnd(pnt, m_pline.getPointAt(0), -t0, gStart, along)) rStart = -along;
  }
  if (m_bIsInfiniteAtEnd) {
    const KyGeVector3d te = m_pline.getFirstDerivative(range.upperBound());
    double along = 0.0;
    if (beyondEnd(pnt, m_pline.getPointAt(m_pline.numVerts() - 1), te, gEnd, along)) rEnd = m_pline.length() + along;
  }
  const KyGePoint3d c = m_pline.closestPointTo(pnt);
  double rClosest = 0.0;
  if (!m_pline.getDistAtPoint(c, rClosest, gDefPolTol)) rClosest = 0.0;
  const double gClosest = pnt.distanceTo(c);
  const double gMin = std::min(gClosest, std::min(gStart, gEnd));
  const struct {
    double gap, r;
  } candidates[] = {{gClosest, rClosest}, {gStart, rStart}, {gEnd, rEnd}};
  for (const auto& candidate : candidates) {
    if (candidate.gap <= gMin + kTrajectoryTol) {
      d = candidate.r;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT KyPolylineTrajectory::getAsPolyline(kyrPline3d& pl, double a, double b) {
  if (b < a - kTrajectoryTol) return E_INVALIDARG;
  pl.reset();
  if (m_pline.numSegs() == 0) return E_FAIL;
  const double length = m_pline.length();
  KyGePoint3d pA;
  RETERRIF(FAILED(getPointAtDistance(pA, a)), E_FAIL);
  kyrPline3dList parts;
  if (m_pline.isOn(pA, gDefPolTol)) {
    // A start before a finite start is clamped to the first point.
    const double u = m_pline.getParamAtDist(std::max(a, 0.0));
    kyrDoubleArray at;
    at.Add(u);
    KyGeInterval range;
    m_pline.getInterval(range);
    if (u <= range.lowerBound() + 1e-12) {
      pl = m_pline;
    } else {
      if (!m_pline.split(at, parts) || parts.GetSize() < 2) return E_FAIL;
      pl = parts[parts.GetSize() - 1];
    }
  } else if (a < -kTrajectoryTol) {
    pl = m_pline;
    if (!pl.addVertexAt(0, pA)) return E_FAIL;
  } else if (a - kTrajectoryTol > length) {
    pl.addVertex(pA);
  } else {
    return E_FAIL;
  }
  KyGePoint3d pB;
  RETERRIF(FAILED(getPointAtDistance(pB, b)), E_FAIL);
  if (pl.numSegs() > 0 && pl.isOn(pB, gDefPolTol)) {
    double dB = 0.0;
    if (!pl.getDistAtPoint(pB, dB, gDefPolTol)) return E_FAIL;
    const double u = pl.getParamAtDist(dB);
    KyGeInterval range;
    pl.getInterval(range);
    if (u >= range.upperBound() - 1e-12) return S_OK;
    kyrDoubleArray at;
    at.Add(u);
    parts.RemoveAll();
    if (!pl.split(at, parts) || parts.GetSize() < 1) return E_FAIL;
    pl = parts[0];
    return S_OK;
  }
  if (b >= -kTrajectoryTol && length < b - kTrajectoryTol) {
    pl.addVertex(pB);
    return S_OK;
  }
  return E_FAIL;
}

MObjPtr<IKyObject> KyPolylineTrajectory::getEditor() {
  bool stored = false;
  MObjPtr<IKyObject> editor = m_editor.Take(IID_IKyPolyline, true, &stored);
  if (editor && !stored) {
    MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(editor.p);
    if (pline) pline->set(m_pline);
  }
  return editor;
}

HRESULT KyPolylineTrajectory::update() {
  bool stored = false;
  MObjPtr<IKyObject> editor = m_editor.Take(IID_IKyPolyline, false, &stored);
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(editor.p);
  kyrPline3d edited;
  if (!pline || !stored || FAILED(pline->get(edited))) return S_FALSE;
  setPolyline(edited);
  return S_OK;
}

HRESULT KyPolylineTrajectory::getDependencies(kyrWorkIDArray& ids) {
  m_editor.Dependencies(ids);
  return S_OK;
}

HRESULT KyPolylineTrajectory::transformBy(const KyGeMatrix3d& tfm) {
  m_pline.transformBy(tfm);
  m_editor.Transform(tfm);
  return S_OK;
}

HRESULT KyPolylineTrajectory::extend(bool atBegin, double r) {
  if (r >= -kTrajectoryTol && r <= kTrajectoryTol) return S_FALSE;
  if (atBegin ? m_bIsInfiniteAtBegin : m_bIsInfiniteAtEnd) return E_ACCESSDENIED;
  const int segs = m_pline.numSegs();
  if (segs == 0) return E_FAIL;
  KyGeInterval range;
  m_pline.getInterval(range);
  if (atBegin) {
    const KyGeVector3d t0 = m_pline.getFirstDerivative(range.lowerBound());
    if (t0.isZeroLength(KyGeContext::gTol)) return E_FAIL;
    const KyGePoint3d p = m_pline.getPointAt(0) - unitOf(t0) * r;
    const bool done = m_pline.segType(0) == kyrPline3d::kArc ? m_pline.addVertexAt(0, p) : m_pline.setPointAt(0, p);
    if (!done) return E_FAIL;
  } else {
    const KyGeVector3d te = m_pline.getFirstDerivative(range.upperBound());
    if (te.isZeroLength(KyGeContext::gTol)) return E_FAIL;
    const int last = m_pline.numVerts() - 1;
    const KyGePoint3d p = m_pline.getPointAt(last) + unitOf(te) * r;
    bool done = false;
    if (m_pline.segType(segs - 1) == kyrPline3d::kArc) {
      done = m_pline.addVertexAt(last + 1, p);
    } else {
      done = m_pline.setPointAt(last, p);
    }
    if (!done) return E_FAIL;
  }
  m_pline.optimize(gDefPolTol);
  MObjPtr<IKyObject> editor = m_editor.Take(IID_IKyPolyline, false);
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(editor.p);
  if (pline) pline->set(m_pline);
  return S_OK;
}

HRESULT KyPolylineTrajectory::write(IKyrStream* pStream) {
  const WORD verMajor = 1;
  const WORD verMinor = 1;
  ERRRET2(pStream->putVersion(verMajor, verMinor));
  ERRRET2(pStream->putGE(KyrEntityGeometry(m_pline)));
  ERRRET2(pStream->putBool(m_bIsInfiniteAtBegin));
  ERRRET2(pStream->putBool(m_bIsInfiniteAtEnd));
  ERRRET2(pStream->putWorkID(m_editor.m_idEditor));
  ERRRET2(pStream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT KyPolylineTrajectory::read(IKyrStream* pStream) {
  WORD wMajor = 0;
  WORD wMinor = 0;
  ERRRET2(pStream->getVersion(wMajor, &wMinor));
  if (wMajor > 1) return E_FAIL;
  KyrEntityGeometry entry;
  // A block whose path is not a polyline is refused like a newer one.
  if (FAILED(pStream->getGE(entry)) || entry.geometryType() != kKyrPolyline) {
    LOGERR2(pStream->readVersionBlockEnd());
    return E_FAIL;
  }
  m_pline = *entry.pline();
  LOGERR2(pStream->getBool(m_bIsInfiniteAtBegin));
  LOGERR2(pStream->getBool(m_bIsInfiniteAtEnd));
  if (wMinor >= 1) {
    LOGERR2(pStream->getWorkID(m_editor.m_idEditor));
  }
  LOGERR2(pStream->readVersionBlockEnd());
  return S_OK;
}

HRESULT CreateKyPolylineTrajectory(IKyObject** object) {
  return CreatePathObject<KyPolylineTrajectory, IKyPolylineTrajectory>(object);
}
