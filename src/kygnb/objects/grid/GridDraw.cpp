// The grid's drawing: the profile frame with its grid lines, axes, ticks, value labels and
// captions, and the same for the plan view. Positions are local and go through the grid's frame.
// The drawing parameters 28001 to 28011 are read at every draw.
#include <cmath>
#include <cstdio>

#include "CKyGNBGrid.h"
#include "module/CKyGNBManager.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyGeometryBuilder.h"

namespace {
enum : int32_t {
  kHColour = 28001, kHLineType = 28002, kHWeight = 28003,
  kVColour = 28004, kVLineType = 28005, kVWeight = 28006,
  kAxisColour = 28007, kAxisWeight = 28008, kTextStyle = 28010, kTextColour = 28011,
};
constexpr int32_t kLabelWeight = -5;
constexpr int32_t kAxisLineType = 1;
// Fixed numbers of the captions, which the platform edits in place through getMarkerProperty.
constexpr int32_t kCaptionX = 1, kCaptionH = 2, kCaptionY = 400000, kCaptionPlanX = 400001;
constexpr double kLabelTolerance = 0.0001;
constexpr double kLabelShare = 0.7;
// A grid that asks for more lines than this along one axis draws none of them.
constexpr double kMaxLines = 100000.0;

std::wstring label(double v) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.1f", v);
  return buffer;
}

// The values of the ticks of an axis, from its first tick to its end.
template <class F>
void eachTick(const KyGNBAxisParams& a, F f) {
  if (!(a.step > 0.0) || (a.to - a.from) / a.step > kMaxLines) return;
  for (double v = a.FirstTick(); v <= a.to; v += a.step) f(v);
}

}  // namespace

void CKyGNBGrid::KeepPlanGap(double th) {
  const double gap = 5.0 * th;
  if (m_planOffset.y < 0.0) {
    const double d = extent(kGNBAxisY) + gap;
    if (m_planOffset.length() < d) m_planOffset.y = -d;
  } else {
    const double d = extent(kGNBAxisH) + gap;
    if (m_planOffset.length() < d) m_planOffset.y = d;
  }
}

HRESULT CKyGNBGrid::drawPreview(IKyGeometryBuilder* b) {
  b->setLineType(kAxisLineType);
  b->setLineWeight(gridInt(this, kAxisWeight));
  b->setColor(uint32_t(gridInt(this, kAxisColour)));
  const double xe = extent(kGNBAxisX), he = extent(kGNBAxisH), ye = extent(kGNBAxisY);
  GNBDrawIds ids;
  auto frame = [&](const KyGePoint3d& c, double height, int32_t& id) {
    b->addLine(toDrawing(c), toDrawing(c + KyGeVector3d(0, height, 0)), 0.0, id++);
    b->addLine(toDrawing(c), toDrawing(c + KyGeVector3d(xe, 0, 0)), 0.0, id++);
    b->addLine(toDrawing(c + KyGeVector3d(xe, height, 0)), toDrawing(c + KyGeVector3d(0, height, 0)), 0.0, id++);
    b->addLine(toDrawing(c + KyGeVector3d(xe, height, 0)), toDrawing(c + KyGeVector3d(xe, 0, 0)), 0.0, id++);
  };
  frame(KyGePoint3d(0, 0, 0), he, ids.profile);
  if (m_drawPlane) frame(KyGePoint3d(0, 0, 0) + m_planOffset, ye, ids.plan);
  return S_OK;
}

HRESULT CKyGNBGrid::onDraw(IKyGeometryBuilder* b) {
  RETERRIF(!b, E_POINTER);
  b->reset();
  const double th = TextHeight();
  if (ID().IsNull()) return drawPreview(b);
  g_GNBManager.QueueUpdate(ID());
  KeepPlanGap(th);
  GNBDrawIds ids;
  drawLines(b, ids);
  b->setTextStyle(gridString(this, kTextStyle).c_str());
  b->setTextHeight(th);
  drawAxes(b, th, ids);
  return S_OK;
}

void CKyGNBGrid::drawLines(IKyGeometryBuilder* b, GNBDrawIds& ids) {
  const double xe = extent(kGNBAxisX), he = extent(kGNBAxisH), ye = extent(kGNBAxisY);
  const KyGePoint3d plan = KyGePoint3d(0, 0, 0) + m_planOffset;
  int32_t& profileId = ids.profile;
  int32_t& planId = ids.plan;
  auto line = [&](const KyGePoint3d& p, const KyGeVector3d& d, int32_t& id) {
    b->addLine(toDrawing(p), toDrawing(p + d), 0.0, id++);
  };
  auto traits = [&](int32_t lineType, int32_t weight, int32_t colour) {
    b->setLineTypeByName(gridString(this, lineType).c_str());
    b->setLineWeight(gridInt(this, weight));
    b->setColor(uint32_t(gridInt(this, colour)));
  };
  if (m_axisH.showLines) {
    traits(kHLineType, kHWeight, kHColour);
    eachTick(m_axisH, [&](double v) {
      const KyGePoint3d p(0, (v - m_axisH.from) * m_axisH.scale, 0);
      if (!(p.y == 0.0 && m_axisX.showAxis)) line(p, KyGeVector3d(xe, 0, 0), profileId);
    });
  }
  if (m_axisX.showLines) {
    traits(kVLineType, kVWeight, kVColour);
    eachTick(m_axisX, [&](double v) {
      const KyGePoint3d p((v - m_axisX.from) * m_axisX.scale, 0, 0);
      if (p.x == 0.0 && m_axisH.showAxis) return;
      line(p, KyGeVector3d(0, he, 0), profileId);
      if (m_drawPlane) line(plan + p.asVector(), KyGeVector3d(0, ye, 0), planId);
    });
  }
  if (m_axisY.showLines && m_drawPlane) {
    traits(kHLineType, kHWeight, kHColour);
    eachTick(m_axisY, [&](double v) {
      if (v == 0.0 && m_axisX.showAxis) return;
      line(plan + KyGeVector3d(0, (v - m_axisY.from) * m_axisY.scale, 0), KyGeVector3d(xe, 0, 0), planId);
    });
  }
}

void CKyGNBGrid::drawAxes(IKyGeometryBuilder* b, double th, GNBDrawIds& ids) {
  const double xe = extent(kGNBAxisX), he = extent(kGNBAxisH), ye = extent(kGNBAxisY);
  const KyGePoint3d o(0, 0, 0);
  const KyGePoint3d plan = o + m_planOffset;
  const uint32_t textColour = uint32_t(gridInt(this, kTextColour));
  int32_t& profileId = ids.profile;
  int32_t& planId = ids.plan;
  auto axisTraits = [&] {
    b->setLineType(kAxisLineType);
    b->setLineWeight(gridInt(this, kAxisWeight));
    b->setColor(uint32_t(gridInt(this, kAxisColour)));
  };
  auto labelTraits = [&] {
    b->setColor(textColour);
    b->setLineWeight(kLabelWeight);
  };
  auto text = [&](const KyGePoint3d& p, const std::wstring& t, int h, int v, int32_t id) {
    b->addText(toDrawing(p), KyGeVector3d::kXAxis, t.c_str(), nullptr, h, v, true, id);
  };
  // Ticks where the lines are off; a label every labelStep.
  auto ticksAndLabels = [&](const KyGNBAxisParams& a, const KyGePoint3d& start, bool vertical, double shift, int h, int v,
                            int32_t& id) {
    double c = 0.0;
    eachTick(a, [&](double value) {
      const double along = (value - a.from) * a.scale;
      const KyGePoint3d p = start + (vertical ? KyGeVector3d(0, along, 0) : KyGeVector3d(along, 0, 0));
      const KyGeVector3d half = vertical ? KyGeVector3d(th / 2, 0, 0) : KyGeVector3d(0, th / 2, 0);
      if (!a.showLines) {
        axisTraits();
        b->addLine(toDrawing(p - half), toDrawing(p + half), 0.0, id++);
      }
      if (std::fabs(c) <= kLabelTolerance) {
        labelTraits();
        text(p - (vertical ? KyGeVector3d(th, 0, 0) : KyGeVector3d(0, th, 0)), label(value + shift), h, v, id++);
        c = a.labelStep;
      }
      c -= a.step;
    });
  };

  if (m_axisH.showAxis) {
    axisTraits();
    b->addLine(toDrawing(o), toDrawing(o + KyGeVector3d(0, he, 0)), 0.0, profileId++);
    ticksAndLabels(m_axisH, o, true, m_drawAbsCoord ? m_absBase.z : 0.0, 2, 1, profileId);
    if (!m_axisH.caption.IsEmpty()) text(o + KyGeVector3d(0, he + th, 0), m_axisH.caption.c_str(), 0, 2, kCaptionH);
  }
  if (m_axisX.showAxis) {
    axisTraits();
    b->addLine(toDrawing(o), toDrawing(o + KyGeVector3d(xe, 0, 0)), 0.0, profileId++);
    const double shiftX = m_drawAbsCoord ? m_absBase.x : 0.0;
    const double room = kLabelShare * m_axisX.labelStep * m_axisX.scale;
    const double widest = b->getTextWidth(label(m_axisX.to + shiftX).c_str(), th);
    // A label wider than its room is squeezed into it.
    if (widest > room && widest > 0.0) b->setTextWidthFactor(room / widest);
    ticksAndLabels(m_axisX, o, false, shiftX, 1, 0, profileId);
    b->setTextWidthFactor(1.0);
    if (!m_axisX.caption.IsEmpty()) {
      labelTraits();
      text(o + KyGeVector3d(xe, th, 0), m_axisX.caption.c_str(), 2, 2, kCaptionX);
    }
    if (m_drawPlane) {
      axisTraits();
      const bool zeroInside = m_axisY.from <= 0.0 && 0.0 <= m_axisY.to;
      const KyGePoint3d q = zeroInside ? plan + KyGeVector3d(0, -m_axisY.from * m_axisY.scale, 0) : plan;
      b->addLine(toDrawing(q), toDrawing(q + KyGeVector3d(xe, 0, 0)), 0.0, planId++);
      if (!m_axisX.caption.IsEmpty()) {
        labelTraits();
        text(q + KyGeVector3d(xe, th, 0), m_axisX.caption.c_str(), 2, 2, kCaptionPlanX);
      }
    }
  }
  if (m_drawPlane && m_axisY.showAxis) {
    axisTraits();
    b->addLine(toDrawing(plan), toDrawing(plan + KyGeVector3d(0, ye, 0)), 0.0, planId++);
    ticksAndLabels(m_axisY, plan, true, 0.0, 2, 1, planId);
    if (!m_axisY.caption.IsEmpty()) text(plan + KyGeVector3d(0, ye + th, 0), m_axisY.caption.c_str(), 0, 2, kCaptionY);
  }
}
