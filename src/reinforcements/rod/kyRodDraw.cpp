// Drawing the bar: its axis, a solid band of the bar's width, or its outline.
#include <cmath>
#include <memory>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kyRodModel.h"

namespace {
// The outline of one axis segment at half width h: two sides joined at the segment's ends.
bool segmentOutline(const kyrPline3d& axis, int j, double h, kyrPline3d& outline) {
  std::unique_ptr<KyGeCurve3d> c(axis.getSegAt(j));
  if (!c) return false;
  outline.reset();
  if (c->isKindOf(KyGe::kCircArc3d)) {
    const auto& arc = static_cast<const KyGeCircArc3d&>(*c);
    const KyGePoint3d centre = arc.center();
    const KyGePoint3d s = arc.startPoint(), e = arc.endPoint();
    const double b = axis.getBulgeAt(j);
    const double r = arc.radius();
    const KyGePoint3d so = centre + (s - centre).normal() * (r + h), eo = centre + (e - centre).normal() * (r + h);
    if (r - h <= 1e-9) {
      outline.addVertex(so, b);
      outline.addVertex(eo);
      outline.addVertex(centre);
    } else {
      const KyGePoint3d si = centre + (s - centre).normal() * (r - h), ei = centre + (e - centre).normal() * (r - h);
      outline.addVertex(so, b);
      outline.addVertex(eo);
      outline.addVertex(ei, -b);
      outline.addVertex(si);
    }
  } else {
    KyGePoint3d s, e;
    c->hasStartPoint(s);
    c->hasEndPoint(e);
    if (s.isEqualTo(e)) return false;
    const KyGeVector3d side = (e - s).perpVector().normal() * h;
    outline.addVertex(s + side);
    outline.addVertex(e + side);
    outline.addVertex(e - side);
    outline.addVertex(s - side);
  }
  outline.setClosed(true);
  return outline.numVerts() >= 3;
}
}  // namespace

void Rod::SetAttributes(IKyGeometryBuilder* builder, const RodDrawStyle* style) {
  if (!builder) return;
  if (style) {
    builder->setColor(style->m_color);
    builder->setLineTypeByName(style->m_lineType.c_str());
    builder->setLineWeight(style->m_lineWeight);
    return;
  }
  builder->setColor(uint32_t(KyGetIntParam(30021)));
  builder->setLineTypeByName(KyGetStringParam(30023).c_str());
  builder->setLineWeight(KyGetIntParam(30022));
}

void Rod::DrawAxis(IKyGeometryBuilder* builder) {
  if (builder) builder->addEntry(m_geAxis);
}

void Rod::DrawSolid(IKyGeometryBuilder* builder) {
  if (!builder || m_geAxis.geometryType() != kKyrPolyline) return;
  kyrPline3d band(*m_geAxis.pline());
  band.setConstantWidth(GetDiameter());
  builder->addPolyline(band);
}

void Rod::DrawOutline(IKyGeometryBuilder* builder, bool fill, kyrGeomEntList* outlines) {
  if (!builder || m_geAxis.geometryType() != kKyrPolyline) return;
  const kyrPline3d& axis = *m_geAxis.pline();
  const double h = GetDiameter() / 2.0;
  for (int j = 0; j < axis.numSegs(); ++j) {
    kyrPline3d outline;
    if (!segmentOutline(axis, j, h, outline)) continue;
    builder->addPolyline(outline);
    if (outlines) outlines->Add(KyrEntityGeometry(outline));
    if (fill) builder->addFilledOutline(outline);
  }
  if (axis.numVerts() < 2) return;
  KyGeInterval iv;
  axis.getInterval(iv);
  for (const double t : {iv.lowerBound(), iv.upperBound()}) {
    const KyGeVector3d d = axis.getFirstDerivative(t);
    if (d.isZeroLength()) continue;
    const KyGePoint3d p = axis.evalPoint(t);
    const KyGeVector3d side = d.perpVector().normal() * h;
    builder->addLine(p + side, p - side);
  }
}

void Rod::Draw(IKyGeometryBuilder* builder, bool fill, bool axis, const RodDrawStyle* style) {
  if (!builder) return;
  SetAttributes(builder, style);
  DrawOutline(builder, fill);
  if (!axis) return;
  const int32_t mode = builder->getMode();
  const uint32_t color = builder->getColor();
  const int32_t weight = builder->getLineWeight();
  builder->setMode(4);
  builder->setColor(0xff000000u);
  builder->setLineWeight(-3);
  builder->addEntry(m_geAxis);
  builder->setMode(mode);
  builder->setColor(color);
  builder->setLineWeight(weight);
}
