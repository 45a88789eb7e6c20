#include "kyRayTrajectory.h"


#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyrStream.h"

KyGeVector3d KyRayTrajectory::unit() const {
  KyGeVector3d u = m_vDir;
  return u.normalize(KyGeContext::gTol);
}

HRESULT KyRayTrajectory::setOrigin(const KyGePoint3d& origin) {
  if (origin.isEqualTo(m_pntOrigin, KyGeContext::gTol)) return S_FALSE;
  m_pntOrigin = origin;
  return S_OK;
}

HRESULT KyRayTrajectory::setDirection(const KyGeVector3d& direction) {
  if (direction.isZeroLength(KyGeContext::gTol)) return E_INVALIDARG;
  if (direction.isEqualTo(m_vDir, KyGeContext::gTol)) return S_FALSE;
  m_vDir = direction;
  return S_OK;
}

HRESULT KyRayTrajectory::getAsPolyline(kyrPline3d& pline, double startDistance, double endDistance) {
  return StraightPiece(pline, m_pntOrigin, unit(), startDistance, endDistance);
}

HRESULT KyRayTrajectory::getPointAtDistance(KyGePoint3d& point, double distance) {
  point = m_pntOrigin + unit() * distance;
  return S_OK;
}

HRESULT KyRayTrajectory::getDistanceAtPoint(double& distance, const KyGePoint3d& point) {
  distance = StraightDistanceAt(m_pntOrigin, m_vDir, point);
  return S_OK;
}

MObjPtr<IKyObject> KyRayTrajectory::getEditor() {
  bool stored = false;
  MObjPtr<IKyObject> editor = m_editor.Take(IID_IKyLine, true, &stored);
  if (editor && !stored) {
    MComQIPtr<IKyLine, &IID_IKyLine> line(editor.p);
    if (line) line->set(m_pntOrigin, m_pntOrigin + m_vDir);
  }
  return editor;
}

HRESULT KyRayTrajectory::update() {
  bool stored = false;
  MObjPtr<IKyObject> editor = m_editor.Take(IID_IKyLine, false, &stored);
  MComQIPtr<IKyLine, &IID_IKyLine> line(editor.p);
  if (!line || !stored) return S_FALSE;
  const KyGePoint3d s = line->getStart();
  const KyGePoint3d e = line->getEnd();
  const HRESULT moved = setOrigin(s);
  const HRESULT turned = setDirection(e - s);
  return moved == S_OK || turned == S_OK ? S_OK : S_FALSE;
}

HRESULT KyRayTrajectory::getDependencies(kyrWorkIDArray& ids) {
  m_editor.Dependencies(ids);
  return S_OK;
}

HRESULT KyRayTrajectory::write(IKyrStream* pStream) {
  const WORD verMajor = 1;
  const WORD verMinor = 1;
  ERRRET2(pStream->putVersion(verMajor, verMinor));
  ERRRET2(pStream->putPoint(m_pntOrigin));
  ERRRET2(pStream->putVector(m_vDir));
  ERRRET2(pStream->putWorkID(m_editor.m_idEditor));
  ERRRET2(pStream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT KyRayTrajectory::read(IKyrStream* pStream) {
  WORD wVersion[3] = {0, 0, 0};
  ERRRET2(pStream->getVersion(wVersion[0], &wVersion[1], &wVersion[2]));
  if (wVersion[0] > 1) return E_FAIL;
  LOGERR2(pStream->getPoint(m_pntOrigin));
  LOGERR2(pStream->getVector(m_vDir));
  if (wVersion[1] >= 1) {
    LOGERR2(pStream->getWorkID(m_editor.m_idEditor));
  }
  LOGERR2(pStream->readVersionBlockEnd());
  return S_OK;
}

HRESULT KyRayTrajectory::transformBy(const KyGeMatrix3d& tfm) {
  m_pntOrigin.transformBy(tfm);
  m_vDir.transformBy(tfm);
  m_editor.Transform(tfm);
  return S_OK;
}

HRESULT KyRayTrajectory::extend(bool atStart, double delta) {
  if (delta >= -kTrajectoryTol && delta <= kTrajectoryTol) return S_FALSE;
  if (!atStart) return E_ACCESSDENIED;
  m_pntOrigin = m_pntOrigin - unit() * delta;
  MObjPtr<IKyObject> editor = m_editor.Take(IID_IKyLine, false);
  MComQIPtr<IKyLine, &IID_IKyLine> line(editor.p);
  if (line) line->setStart(m_pntOrigin);
  return S_OK;
}

HRESULT CreateKyRayTrajectory(IKyObject** object) {
  return CreatePathObject<KyRayTrajectory, IKyRayTrajectory>(object);
}
