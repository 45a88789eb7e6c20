// The axis symbol.
#include "axis/KyAxis.h"

#include <cmath>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"

namespace {
constexpr WORD kMajor = 2, kMinor = 1;

#define AXIS_ERRMRET(expr)                                             \
  if (const HRESULT axis_hr_ = (expr); FAILED(axis_hr_)) {             \
    KYR_TRACE_E(axis_hr_, L"ERRMRET(0x%x) src/techsymbols/KyAxis");    \
    return axis_hr_;                                                   \
  } else                                                               \
    ((void)0)

bool isClosedArc(const KyrEntityGeometry& g) { return g.geometryType() == kKyrCircArc && g.circArc()->isClosed(); }

KyGePoint3d arcMiddle(const KyGeCircArc3d& arc) { return arc.evalPoint((arc.startAng() + arc.endAng()) / 2); }
}  // namespace

CKyAxis::CKyAxis() { takeDrawingScale(); }

void CKyAxis::takeDrawingScale() {
  if (gpKyStyleManager) setScale(gpKyStyleManager->getDrawingScale(true));
}

HRESULT CKyAxis::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  builder->setLineType(kAxisLineKind);
  builder->setColor(kStandardColour);
  builder->setLineWeight(kStandardWeight);
  switch (m_geometry.geometryType()) {
    case kKyrLine:
      builder->addLine(m_geometry.line()->startPoint(), m_geometry.line()->endPoint(), 0.0, 0);
      break;
    case kKyrCircArc: {
      const KyGeCircArc3d& arc = *m_geometry.circArc();
      if (arc.isClosed())
        builder->addCircle(arc.center(), arc.radius(), arc.normal(), 1);
      else
        builder->addArc(arc.center(), arc.radius(), arc.startAng(), arc.endAng(), arc.normal(), 2);
      break;
    }
    default:
      break;
  }
  return S_OK;
}

HRESULT CKyAxis::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  AXIS_ERRMRET(stream->putVersion(kMajor, kMinor, 0));
  AXIS_ERRMRET(stream->putGE(m_geometry));
  AXIS_ERRMRET(stream->writeVersionBlockEnd());
  return stream->getError();
}

HRESULT CKyAxis::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  writeEnabled();
  WORD major = 0, minor = 0;
  const HRESULT opened = kyrReadVersion(stream, L"KyAxis", kMajor, major, &minor);
  if (opened != S_OK) return opened;
  // Records older than 2.0 are not read; the minor version does not change the record.
  if (major != kMajor) {
    stream->readVersionBlockEnd();
    return E_NOTIMPL;
  }
  KyrEntityGeometry read;
  const HRESULT hr = stream->getGE(read);
  stream->seek(0, KYRSTREAM_SEEK_BLOCKEND);
  AXIS_ERRMRET(hr);
  m_geometry = read;
  return S_OK;
}

HRESULT CKyAxis::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  m_geometry.transformBy(matrix);
  return S_OK;
}

HRESULT CKyAxis::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code == kEventScale) takeDrawingScale();
  return S_OK;
}

HRESULT CKyAxis::getBoundBlock(_kyrBoundBlock& box) {
  box = m_geometry.getBoundBlock();
  return box.isValid() ? S_OK : E_FAIL;
}

HRESULT CKyAxis::getGripPoints(KyrArray<KyGePoint3d>& points) {
  if (m_geometry.geometryType() == kKyrLine) {
    points.Add(m_geometry.line()->startPoint());
    points.Add(m_geometry.line()->endPoint());
  } else if (m_geometry.geometryType() == kKyrCircArc) {
    const KyGeCircArc3d& arc = *m_geometry.circArc();
    if (arc.isClosed()) {
      const KyGePoint3d c = arc.center();
      const double r = arc.radius();
      for (const KyGePoint3d& p : {c, c + KyGeVector3d(r, 0, 0), c - KyGeVector3d(r, 0, 0), c + KyGeVector3d(0, r, 0),
                                   c - KyGeVector3d(0, r, 0)})
        points.Add(p);
    } else {
      points.Add(arc.startPoint());
      points.Add(arc.endPoint());
      points.Add(arcMiddle(arc));
    }
  }
  return S_OK;
}

HRESULT CKyAxis::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  writeEnabled();
  if (indices.GetSize() == 0) return S_OK;
  const int32_t index = indices[0];
  if (m_geometry.geometryType() == kKyrLine) {
    KyGePoint3d s = m_geometry.line()->startPoint(), e = m_geometry.line()->endPoint();
    if (index == 0) s += offset;
    else if (index == 1) e += offset;
    else return S_OK;
    m_geometry = KyGeLineSeg3d(s, e);
    return S_OK;
  }
  if (m_geometry.geometryType() != kKyrCircArc) return S_OK;
  KyGeCircArc3d arc = *m_geometry.circArc();
  if (isClosedArc(m_geometry)) {
    if (index == 0) {
      arc.setCenter(arc.center() + offset);
    } else if (index >= 1 && index <= 4) {
      static const KyGeVector3d toPoint[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
      const KyGePoint3d moved = arc.center() + toPoint[index - 1] * arc.radius() + offset;
      const double r = std::hypot(moved.x - arc.center().x, moved.y - arc.center().y);
      if (!arc.setRadius(r)) return E_FAIL;
    } else {
      return S_OK;
    }
    m_geometry = arc;
    return S_OK;
  }
  KyGePoint3d s = arc.startPoint(), e = arc.endPoint(), m = arcMiddle(arc);
  if (index == 0) s += offset;
  else if (index == 1) e += offset;
  else if (index == 2) m += offset;
  else return S_OK;
  KyGe::ErrorCondition err = KyGe::kOk;
  KyGeCircArc3d rebuilt;
  rebuilt.set(s, m, e, err);
  if (err != KyGe::kOk) return E_FAIL;
  m_geometry = rebuilt;
  return S_OK;
}

HRESULT CKyAxis::getGeometry(KyrEntityGeometry& geometry) {
  geometry = m_geometry;
  return S_OK;
}

HRESULT CKyAxis::setGeometry(const KyrEntityGeometry& geometry) {
  writeEnabled();
  m_geometry = geometry;
  return S_OK;
}
