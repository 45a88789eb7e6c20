#include "kyPerpendicularTrajectory.h"

#include <cstring>
#include <memory>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"

namespace {
// The source's polyline, optimised; false when the source is gone or is no polyline.
bool sourcePolyline(const kyrWorkID& id, kyrPline3d& pline) {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> source(object.p);
  if (!source || FAILED(source->get(pline))) return false;
  pline.optimize(gDefPolTol);
  return true;
}
}  // namespace

HRESULT KyPerpendicularTrajectory::setDependence(const kyrWorkID& id) {
  if (std::memcmp(&id.m_guid, &m_idSource.m_guid, sizeof(GUID)) == 0) return S_FALSE;
  kyrPline3d pline;
  if (!sourcePolyline(id, pline)) return E_FAIL;
  if (pline.numSegs() == 0 || pline.segType(0) != kyrPline3d::kLine) return E_FAIL;
  m_idSource = id;
  return S_OK;
}

HRESULT KyPerpendicularTrajectory::setNormal(const KyGeVector3d& normal) {
  if (normal.isEqualTo(m_vNorm, KyGeContext::gTol)) return S_FALSE;
  m_vNorm = normal;
  return S_OK;
}

HRESULT KyPerpendicularTrajectory::getAsPolyline(kyrPline3d& pl, double a, double b) {
  return StraightPiece(pl, m_pntOrigin, m_vDir, a, b);
}

// A path not computed yet has no direction and measures every point at 0.
HRESULT KyPerpendicularTrajectory::getDistanceAtPoint(double& d, const KyGePoint3d& pnt) {
  d = StraightDistanceAt(m_pntOrigin, m_vDir, pnt);
  return S_OK;
}

HRESULT KyPerpendicularTrajectory::update() {
  kyrPline3d pline;
  if (!sourcePolyline(m_idSource, pline)) return E_FAIL;
  std::unique_ptr<KyGeCurve3d> segment(pline.numSegs() > 0 ? pline.getSegAt(0) : nullptr);
  if (!segment) return E_FAIL;
  KyGeInterval range;
  segment->getInterval(range);
  const double middle = (range.lowerBound() + range.upperBound()) / 2.0;
  const KyGePoint3d m = segment->evalPoint(middle);
  const KyGeVector3d t = segment->getDerivative(middle, 1);
  if (t.isZeroLength(KyGeContext::gTol)) return E_FAIL;
  KyGeVector3d d = m_vNorm.crossProduct(t);
  d.normalize(KyGeContext::gTol);
  const KyGePoint3d o = m - d * m_rOffset;
  HRESULT hr = S_FALSE;
  if (!d.isEqualTo(m_vDir, KyGeContext::gTol)) {
    m_vDir = d;
    hr = S_OK;
  }
  if (!o.isEqualTo(m_pntOrigin, KyGeContext::gTol)) {
    m_pntOrigin = o;
    hr = S_OK;
  }
  return hr;
}

HRESULT KyPerpendicularTrajectory::getDependencies(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  ids.Add(m_idSource);
  return S_OK;
}

HRESULT KyPerpendicularTrajectory::transformBy(const KyGeMatrix3d& tfm) {
  if (tfm.isEqualTo(KyGeMatrix3d(), KyGeContext::gTol)) return S_FALSE;
  m_pntOrigin.transformBy(tfm);
  m_vDir.transformBy(tfm);
  if (tfm.det() < 0.0) m_vNorm = -m_vNorm;
  return S_OK;
}

HRESULT KyPerpendicularTrajectory::extend(bool atBegin, double r) {
  if (r >= -kTrajectoryTol && r <= kTrajectoryTol) return S_FALSE;
  if (!atBegin) return E_ACCESSDENIED;
  KyGeVector3d u = m_vDir;
  u.normalize(KyGeContext::gTol);
  m_pntOrigin = m_pntOrigin - u * r;
  m_rOffset += r;
  return S_OK;
}

HRESULT KyPerpendicularTrajectory::write(IKyrStream* pStream) {
  const WORD verMajor = 1;
  const WORD verMinor = 0;
  ERRRET2(pStream->putVersion(verMajor, verMinor));
  ERRRET2(pStream->putVector(m_vNorm));
  ERRRET2(pStream->putVector(m_vDir));
  ERRRET2(pStream->putPoint(m_pntOrigin));
  ERRRET2(pStream->putDouble(m_rOffset));
  ERRRET2(pStream->putWorkID(m_idSource));
  ERRRET2(pStream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT KyPerpendicularTrajectory::read(IKyrStream* pStream) {
  WORD wMajor = 0;
  WORD wMinor = 0;
  ERRRET2(pStream->getVersion(wMajor, &wMinor));
  if (wMajor > 1) return E_FAIL;
  LOGERR2(pStream->getVector(m_vNorm));
  LOGERR2(pStream->getVector(m_vDir));
  LOGERR2(pStream->getPoint(m_pntOrigin));
  LOGERR2(pStream->getDouble(m_rOffset));
  LOGERR2(pStream->getWorkID(m_idSource));
  LOGERR2(pStream->readVersionBlockEnd());
  return S_OK;
}

HRESULT CreateKyPerpendicularTrajectory(IKyObject** object) {
  return CreatePathObject<KyPerpendicularTrajectory, IKyPerpendicularTrajectory>(object);
}
