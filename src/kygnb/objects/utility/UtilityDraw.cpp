// The utility line's picture: the control zone and the section in the profile (hatches tagged 1
// and 2, outlines on top), the zone and section bands across the plan (tags 10 and 3), and the
// type and label texts in both views. The traces read the tagged hatches to find collisions.
#include <algorithm>
#include <cmath>

#include "module/CKyGNBManager.h"
#include "objects/profile/CKyGNBProfile.h"
#include "CKyGNBUtilityLines.h"
#include "kygel/KyGeEllipArc3d.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyHatchParam.h"
#include "kytyp/IKyGeometryBuilder.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kEllipseSteps = 72;

kyrPline3d box(const KyGePoint3d& c, double left, double right, double below, double above) {
  kyrPline3d pl;
  pl.addVertex(c + KyGeVector3d(-left, -below, 0));
  pl.addVertex(c + KyGeVector3d(-left, above, 0));
  pl.addVertex(c + KyGeVector3d(right, above, 0));
  pl.addVertex(c + KyGeVector3d(right, -below, 0));
  pl.setClosed(true);
  return pl;
}

kyrPline3d ellipse(const KyGePoint3d& c, double rx, double ry) {
  kyrPline3d pl;
  for (int i = 0; i < kEllipseSteps; ++i) {
    const double a = kTwoPi * i / kEllipseSteps;
    pl.addVertex(c + KyGeVector3d(rx * std::cos(a), ry * std::sin(a), 0));
  }
  pl.setClosed(true);
  return pl;
}

// The full ellipse, its larger radius along its major axis.
void addEllipse(IKyGeometryBuilder* b, const KyGePoint3d& c, double rx, double ry) {
  const bool xMajor = rx > ry;
  const KyGeVector3d major = xMajor ? KyGeVector3d::kXAxis : KyGeVector3d::kYAxis;
  const KyGeVector3d minor = xMajor ? KyGeVector3d::kYAxis : -KyGeVector3d::kXAxis;
  b->addEllipArc(KyGeEllipArc3d(c, major, minor, std::max(rx, ry), std::min(rx, ry), 0.0, kTwoPi));
}

KyrEntityGeometry tagged(const KyrEntityGeometry& hatch, const kyrPline3d& loop, int32_t tag) {
  KyrEntityGeometry e = hatch;
  e.hatch()->m_loops.RemoveAll();
  e.hatch()->addLoop(loop);
  e.extendedProps().setIProperty(256, tag);
  return e;
}
}  // namespace

HRESULT CKyGNBUtilityLines::onDraw(IKyGeometryBuilder* builder) {
  if (!builder) return S_OK;
  if (!ID().IsNull()) g_GNBManager.QueueUpdate(ID());
  kyrGeomEntArray& list = builder->getGeometry();
  builder->setLineType(1);
  const Frame f = frame(true);
  const double w = m_width * f.fx, h = m_height * f.fy;
  const double wz = w + 2 * m_zoneWidth * f.fx, hz = h + 2 * m_zoneHeight * f.fy;
  const KyGePoint3d c = m_drawPoint + sectionOffset(h);
  IKyEntityParams* params = PR();
  auto iparam = [&](int32_t id) { return params ? params->GetInt(id) : KyGetIntParam(id); };
  auto rparam = [&](int32_t id) { return params ? params->GetReal(id) : KyGetRealParam(id); };
  auto sparam = [&](int32_t id) { return params ? params->GetString(id) : KyGetStringParam(id); };
  KyHatchParamGet(sparam(28055).c_str(), m_zoneHatch, 0);
  if (m_zoneHatch.geometryType() != kKyrHatch) m_zoneHatch = GNBDefaultHatch();
  if (m_sectionHatch.geometryType() != kKyrHatch) m_sectionHatch = GNBDefaultHatch();
  const int32_t weight = iparam(28051);
  auto outlineLook = [&](const KyrEntityGeometry& hatch) {
    builder->setLineType(1);
    builder->setLineWeight(weight);
    builder->setColor(uint32_t(hatch.color()));
  };

  // A section without its fill is a hole in the zone's hatch.
  auto section = [&](const kyrPline3d& zoneLoop, const kyrPline3d& sectionLoop, int32_t zoneTag, int32_t sectionTag,
                     auto&& drawZone, auto&& drawSection) {
    const int32_t zoneAt = int32_t(list.GetSize());
    builder->addEntry(tagged(m_zoneHatch, zoneLoop, zoneTag));
    outlineLook(m_zoneHatch);
    drawZone();
    outlineLook(m_sectionHatch);
    if (m_drawHatch) builder->addEntry(tagged(m_sectionHatch, sectionLoop, sectionTag));
    else if (zoneAt < list.GetSize() && list[zoneAt].geometryType() == kKyrHatch)
      list[zoneAt].hatch()->addLoop(sectionLoop);
    drawSection();
  };

  if (m_form != 0) {
    const kyrPline3d zone = ellipse(c, wz / 2, hz / 2), sect = ellipse(c, w / 2, h / 2);
    section(zone, sect, kTagZone, kTagSection, [&] { addEllipse(builder, c, wz / 2, hz / 2); },
            [&] { addEllipse(builder, c, w / 2, h / 2); });
  } else {
    const kyrPline3d zone = box(c, wz / 2, wz / 2, hz / 2, hz / 2), sect = box(c, w / 2, w / 2, h / 2, h / 2);
    section(zone, sect, kTagZone, kTagSection, [&] { builder->addPolyline(zone); },
            [&] { builder->addPolyline(sect); });
  }
  if (f.plan) {
    const KyGePoint3d& p = f.planPoint;
    const kyrPline3d zone = box(p, wz / 2, wz / 2, f.bandBottom, f.bandTop);
    const kyrPline3d band = box(p, w / 2, w / 2, f.bandBottom, f.bandTop);
    section(zone, band, kTagPlanZone, kTagPlanSection, [&] { builder->addPolyline(zone); },
            [&] { builder->addPolyline(band); });
  }

  if (m_drawText) {
    const double th = rparam(28053) * getScale();
    builder->setTextStyle(sparam(28010).c_str());
    builder->setColor(uint32_t(iparam(28054)));
    builder->setLineWeight(-5);
    builder->setTextHeight(th);
    if (!(m_labelMoved & kLabelMoved)) m_labelOffset = KyGeVector3d(0, hz / 2 + 1.5 * th, 0);
    const KyGePoint3d a = c + m_labelOffset;
    builder->addText(a + KyGeVector3d(0, 0.2 * th, 0), 0.0, m_type.c_str(), nullptr, 1, 2, true, 4);
    if (!m_label.IsEmpty()) builder->addText(a - KyGeVector3d(0, 0.2 * th, 0), 0.0, m_label.c_str(), nullptr, 1, 0, true, 5);
    if (f.plan) {
      if (!(m_labelMoved & kPlanLabelMoved)) m_planLabelOffset = KyGeVector3d(-(wz + 1.5 * th), 0, 0);
      const KyGePoint3d b = f.planPoint + m_planLabelOffset;
      const double band = f.bandTop + f.bandBottom;
      // A plan text longer than the band is held to the band's height.
      auto fit = [&] {
        if (list.IsEmpty() || list[list.GetSize() - 1].geometryType() != kKyrText) return;
        kyrText* t = list[list.GetSize() - 1].text();
        t->Prepare();
        if (t->m_width > band + 1e-4 && t->m_width > 0.0) {
          t->m_widthFactor *= band / t->m_width;
          t->Prepare();
          t->setModified(true);
        }
      };
      builder->addText(b - KyGeVector3d(0.2 * th, 0, 0), kHalfPi, m_type.c_str(), nullptr, 1, 2, true, 6);
      fit();
      if (!m_label.IsEmpty()) {
        builder->addText(b + KyGeVector3d(0.2 * th, 0, 0), kHalfPi, m_label.c_str(), nullptr, 1, 0, true, 7);
        fit();
      }
    }
  }
  return S_OK;
}
