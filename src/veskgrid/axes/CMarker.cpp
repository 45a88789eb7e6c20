// Drawing, text and bounds of an axis marker.
#include "axes/CMarker.h"

#include "axes/AxisParamManagers.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/KYRGeometry.h"
#include "kyrrt/kyrdebug.h"

_kyrBoundBlock CMarker::GetBoundBlock() const {
  _kyrBoundBlock block;
  block.set(KyGePoint3d(center.x - radius, center.y - radius, 0.0), KyGeVector3d(2.0 * radius, 0.0, 0.0),
            KyGeVector3d(0.0, 2.0 * radius, 0.0), KyGeVector3d(0.0, 0.0, 0.0));
  return block;
}

HRESULT CMarker::drawMarker(IKyGeometryBuilder* pG, const IMarkerParamManager* drawSettings, bool bSimpleDraw,
                            int32_t gsMarker) const {
  if (!KYR_ASSERT(drawSettings) || !KYR_ASSERT(pG)) return E_FAIL;
  pG->setColor(uint32_t(drawSettings->getCircleColor()));
  pG->setLineWeight(drawSettings->getCircleLineWeight());
  pG->setLineType(kAxisMarkerLineType);
  pG->addCircle(center, radius, KyGeVector3d::kZAxis, -1);
  pG->setColor(uint32_t(drawSettings->getTextColor()));
  if (name.IsEmpty() || bSimpleDraw) return S_OK;
  pG->setLineWeight(drawSettings->getTextLineWeight());
  KyrEntityGeometry entry;
  entry = makeMarkerText(*this, drawSettings);
  pG->addEntry(entry, gsMarker);
  pG->setLineWeight(drawSettings->getCircleLineWeight());
  return S_OK;
}

kyrText CMarker::makeMarkerText(const CMarker& marker, const IMarkerParamManager* drawSettings) {
  kyrText text;
  if (!KYR_ASSERT(drawSettings)) return text;
  const double scale = drawSettings->getScale();
  text.SetText(marker.name.c_str());
  const double fitWidth = (marker.radius - drawSettings->getTextMargin() * scale) * 2.0;
  text.SetDirection(KyGeVector3d::kXAxis);
  text.SetPosition(marker.center);
  text.SetAlignment(kKyrHTextCenter, kKyrVTextMiddle);
  double height = drawSettings->getTextHeight() * scale;
  if (height > fitWidth) height = fitWidth;
  if (height > 0.0) text.SetHeight(height);
  text.SetStyle(drawSettings->getTextStyle().c_str());
  // The text primitive has no fit width of its own: a name wider than the circle's inner width is
  // narrowed to it.
  text.Prepare();
  if (fitWidth > 0.0 && text.m_width > fitWidth) {
    text.m_widthFactor *= fitWidth / text.m_width;
    text.Prepare();
  }
  return text;
}
