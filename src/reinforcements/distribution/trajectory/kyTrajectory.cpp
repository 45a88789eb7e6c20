#include "kyTrajectory.h"

#include <memory>
#include <utility>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyObjectsManager.h"
#include "kygel/KyGePlane.h"
#include "kytyp/kyrBoundBlock.h"

bool TrajectoryRef::Valid() {
  if (!m_pTrajectory.p) return false;
  if (m_nDirection != 1) return true;
  return !m_pTrajectory.p->isInfinite(false) && !m_pTrajectory.p->isInfinite(true);
}

MObjPtr<IKyTrajectory> TrajectoryRef::Get() const { return MObjPtr<IKyTrajectory>(m_pTrajectory.p); }

double TrajectoryRef::ToTrajectoryDistance(double distance) {
  KYR_ASSERT(Valid());
  if (m_nDirection != 1 || !m_pTrajectory.p) return distance;
  return m_pTrajectory.p->getLength() - distance;
}

HRESULT TrajectoryRef::GetDistanceAtPoint(double& distance, const KyGePoint3d& pnt) {
  RETERRIF(!Valid(), E_UNEXPECTED);
  ERRRET2(Get()->getDistanceAtPoint(distance, pnt));
  distance = ToTrajectoryDistance(distance);
  return S_OK;
}

HRESULT TrajectoryRef::GetAsPolyline(kyrPline3d& pl, double start, double end) {
  if (!(start < end - kTrajectoryTol)) return E_INVALIDARG;
  RETERRIF(!Valid(), E_UNEXPECTED);
  double a = ToTrajectoryDistance(start);
  double b = ToTrajectoryDistance(end);
  if (b < a - kTrajectoryTol) std::swap(a, b);
  return m_pTrajectory.p->getAsPolyline(pl, a, b);
}

bool TrajectoryRef::IsInfinite(bool atEnd) {
  RETERRIF3(!Get(), E_UNEXPECTED, false);
  const bool infinite = m_pTrajectory.p->isInfinite(!atEnd);
  return m_nDirection == 1 ? !infinite : infinite;
}

double TrajectoryRef::GetLength() {
  RETERRIF3(!m_pTrajectory, E_UNEXPECTED, -1.0);
  if (IsInfinite(false) || IsInfinite(true)) return -1.0;
  return m_pTrajectory.p->getLength();
}

HRESULT TrajectoryRef::GetTransformation(KyGeMatrix3d& tfm, double distance, bool bTranslationOnly) {
  RETERRIF(!Valid(), E_UNEXPECTED);
  const double d = ToTrajectoryDistance(distance);
  KyGePoint3d pnt = KyGePoint3d::kOrigin;
  ERRRET2(m_pTrajectory->getPointAtDistance(pnt, d));
  KyGeVector3d v = KyGeVector3d::kIdentity;
  if (FAILED(m_pTrajectory.p->getTangentAtDistance(v, d)) || bTranslationOnly) {
    tfm.setToTranslation(pnt - KyGePoint3d::kOrigin);
    return S_OK;
  }
  KyGeVector3d y = v.perpVector();
  y.normalize(KyGeContext::gTol);
  if (m_nSide == 1) y = -y;
  kyrMatrix frame;
  if (!frame.setCoordSystemPVV(pnt, v, y)) {
    // A zero tangent has no frame: the copy is only moved.
    tfm.setToTranslation(pnt - KyGePoint3d::kOrigin);
    return S_OK;
  }
  tfm = frame;
  return S_OK;
}

bool TrajectoryPiece::IsValid() {
  if (!m_trajectory.Valid()) return false;
  if (!(m_rStart < m_rEnd - kTrajectoryTol)) return false;
  if (m_rStart < -kTrajectoryTol && !m_trajectory.IsInfinite(false)) return false;
  return m_trajectory.IsInfinite(true) || m_trajectory.GetLength() >= m_rEnd - kTrajectoryTol;
}

HRESULT TrajectoryPiece::BuildPolyline() {
  m_plPiece.reset();
  if (!IsValid()) return E_FAIL;
  return m_trajectory.GetAsPolyline(m_plPiece, m_rStart, m_rEnd);
}

HRESULT TrajectoryPiece::GetSegment(TrajectoryPiece& trajectory_segment, int i) {
  if (!IsValid()) return E_FAIL;
  std::unique_ptr<KyGeCurve3d> pSegment(i >= 0 && i < m_plPiece.numSegs() ? m_plPiece.getSegAt(i) : nullptr);
  RETERRIF(!pSegment, E_FAIL);
  KyGeInterval range;
  pSegment->getInterval(range);
  const KyGePoint3d pntSegStart = pSegment->evalPoint(range.lowerBound());
  const KyGePoint3d pntSegEnd = pSegment->evalPoint(range.upperBound());
  double rSegStart = 0.0;
  double rSegEnd = 0.0;
  ERRRET2(m_trajectory.GetDistanceAtPoint(rSegStart, pntSegStart));
  ERRRET2(m_trajectory.GetDistanceAtPoint(rSegEnd, pntSegEnd));
  trajectory_segment.m_trajectory = m_trajectory;
  trajectory_segment.m_rStart = rSegStart;
  trajectory_segment.m_rEnd = rSegEnd;
  return S_OK;
}

TrajectoryPosition::TrajectoryPosition(const KyGePoint3d& pnt, TrajectoryRef& initial_trajectroy) : m_pnt(pnt) {
  LOGERR2(initial_trajectroy.GetDistanceAtPoint(m_rDistance, m_pnt));
  KyGeMatrix3d tfm;
  LOGERR2(initial_trajectroy.GetTransformation(tfm, m_rDistance));
  m_pnt.transformBy(tfm.inverse());
}

KyGePoint3d TrajectoryPosition::GetPoint(TrajectoryRef& target_trajectory) const {
  KyGeMatrix3d tfm;
  if (FAILED(target_trajectory.GetTransformation(tfm, m_rDistance))) {
    LOGERR2(E_FAIL);
    tfm = KyGeMatrix3d();
  }
  KyGePoint3d p = m_pnt;
  return p.transformBy(tfm);
}

double StraightDistanceAt(const KyGePoint3d& origin, const KyGeVector3d& dir, const KyGePoint3d& pnt) {
  const KyGeVector3d n = dir.perpVector();
  if (n.isZeroLength(KyGeContext::gTol)) return 0.0;
  const KyGeVector3d w = pnt.project(KyGePlane(origin, n), n) - origin;
  return w.isCodirectionalTo(dir, KyGeContext::gTol) ? w.length() : -w.length();
}

HRESULT StraightPiece(kyrPline3d& pl, const KyGePoint3d& origin, const KyGeVector3d& step, double a, double b) {
  if (!(a < b - kTrajectoryTol)) return E_INVALIDARG;
  pl.reset();
  pl.addVertex(origin + step * a);
  pl.addVertex(origin + step * b);
  return S_OK;
}

namespace {
MObjPtr<IKyObject> lookUp(const kyrWorkID& id) {
  return MObjPtr<IKyObject>(gpKyObjManager && !(id == kyrWorkID()) ? gpKyObjManager->getObject(id) : nullptr, false);
}

bool isStored(IKyObject* entity) {
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(entity);
  if (!db) return false;
  const GUID guid = db->getGUID();
  return !(guid == GUID{});
}
}  // namespace

MObjPtr<IKyObject> TrajectoryEditor::Take(REFIID editorClass, bool create, bool* stored) {
  if (m_pFresh && !(m_pFresh->ID() == kyrWorkID())) {
    m_idEditor = m_pFresh->ID();
    m_pFresh = nullptr;
  }
  MObjPtr<IKyObject> object = lookUp(m_idEditor);
  if (!object) object = m_pFresh;
  if (!object && create && gpKyObjManager) {
    object = MObjPtr<IKyObject>(gpKyObjManager->createObject(editorClass, 0), false);
    m_pFresh = object;
  }
  if (object || create) m_idEditor = object ? object->ID() : kyrWorkID();
  if (stored) *stored = object && isStored(object.p);
  return object;
}

void TrajectoryEditor::Dependencies(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  bool stored = false;
  MObjPtr<IKyObject> object = Take(IID_IKyDbEntity, false, &stored);
  if (object && stored) ids.Add(object->ID());
}

void TrajectoryEditor::Transform(const KyGeMatrix3d& tfm) {
  bool stored = false;
  MObjPtr<IKyObject> object = Take(IID_IKyDbEntity, false, &stored);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
  if (entity) entity->transform(tfm);
}
