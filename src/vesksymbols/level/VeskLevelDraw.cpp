// The elevation mark's picture, its grips and transforms, and the text operations the node and
// multishape marks share with it.
#include <algorithm>
#include <cmath>

#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/KYRGeometry.h"
#include "level/VeskLevel.h"
#include "level/VeskLevelGeom.h"
#include "level/VeskLevelGrips.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

double extentWidth(const kyrText& text) {
  kyrText copy(text);
  copy.Prepare();
  return copy.m_width;
}

void moveText(kyrText& text, const KyGeVector3d& by) { text.SetPosition(text.m_position + by); }
}  // namespace

// ---- text operations ----

void VeskLevel::offsetText(kyrText& text, double along, double across) {
  const KyGeVector3d d0 = text.m_direction.normal();
  double angle = std::atan2(d0.y, d0.x);
  if (angle < 0) angle += 2 * kPi;
  if (angle > kPi / 2 + 1e-12 && angle < 3 * kPi / 2 - 1e-12) {
    if (text.m_hAlign == kKyrHTextLeft)
      text.SetAlignment(kKyrHTextRight, text.m_vAlign);
    else if (text.m_hAlign == kKyrHTextRight)
      text.SetAlignment(kKyrHTextLeft, text.m_vAlign);
    text.SetDirection(-d0);
    across = -across;
  }
  const KyGeVector3d p(-d0.y, d0.x, 0.0);
  text.SetPosition(text.m_position + d0 * along + p * across);
}

double VeskLevel::fitTextWidth(kyrText& text, double width) {
  const double m = extentWidth(text);
  if (m < 1e-4) return 1e-4;
  if (width >= m) return m;
  double factor = text.m_widthFactor;
  if (factor == 0.0) {
    IKyTextStyle* style = gpKyStyleManager ? gpKyStyleManager->getTextStyle(text.m_style.c_str()) : nullptr;
    if (!style) return 0.0;
    factor = style->getWidthFactor();
    if (factor == 0.0) factor = 1.0;
  }
  const double wanted = width / m * factor;
  if (std::abs(wanted - text.m_widthFactor) >= 1e-4) {
    text.m_widthFactor = wanted;
    text.setModified(true);
  }
  return 0.0;
}

// ---- drawing ----

KyGePoint3d VeskLevel::arrowPoint() { return VeskNearestOnLine(m_position, m_direction, m_leader); }

HRESULT VeskLevel::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_INVALIDARG);
  m_flags &= ~kLvModified;
  updateValueText();
  const HRESULT prepared = VeskSymbolStyle::onDraw(builder);
  if (FAILED(prepared)) return prepared;
  const double S = symbolScale();
  const double baseIndent = paramReal(kLvBaseIndent), baseOverhang = paramReal(kLvBaseOverhang);
  const double indentH = paramReal(kLvIndentH), indentV = paramReal(kLvTextIndentV);
  const double shelfOverhang = paramReal(kLvShelfOverhang), minLeader = paramReal(kLvMinLeader);
  const double arrowSize = paramReal(kLvArrowSize), arrowWeight = paramReal(kLvArrowWeight);
  const DWORD textColour = DWORD(paramInt(kLvTextColour));
  const int32_t textWeight = paramInt(kLvTextWeight);
  const int32_t weight = builder->getLineWeight();

  KyGePoint3d Q = arrowPoint();
  KyGeVector3d v = m_leader - Q;
  if (Q.isEqualTo(m_position)) Q += m_direction.normal();
  KyGeVector3d t = (Q - m_position).normal();

  builder->addLine(m_position + t * (S * baseIndent), Q + t * (S * baseOverhang), 0.0, -1);
  if (v.isZeroLength())
    v = m_up * (S * minLeader);
  else if (v.length() < S * minLeader)
    v = v.normal() * (S * minLeader);
  const KyGePoint3d T = Q + v;
  builder->addLine(Q, T, 0.0, -1);

  const double height = S * getTextHeight();
  kyrText value(m_valueText.c_str(), T, height, t, kKyrHTextLeft, kKyrVTextBottom);
  kyrText comment(m_comment.c_str(), T, S * getCommentHeight(), t, kKyrHTextLeft, kKyrVTextTop);
  const KyrStringW style = getTextStyle();
  value.m_style = comment.m_style = style;
  value.m_widthFactor = comment.m_widthFactor = builder->getTextWidthFactor();
  double w1 = 0.0, w2 = 0.0;
  const bool negativeX = t.isEqualTo(-KyGeVector3d::kXAxis);
  auto place = [&](kyrText& text, double across) {
    offsetText(text, S * indentH * (isFlipped() ? -1.0 : 1.0), across);
    const double w = extentWidth(text);
    if (negativeX) {
      text.SetAlignment(kKyrHTextLeft, text.m_vAlign);
      text.SetDirection(KyGeVector3d::kXAxis);
      moveText(text, t * w);
    }
    return w;
  };
  if (!m_valueText.IsEmpty()) w1 = place(value, S * indentV);
  if (!m_comment.IsEmpty()) w2 = place(comment, -(S * indentV));
  if (w1 > 0 && w2 > 0 && !comment.m_direction.isCodirectionalTo(t)) {
    moveText(value, t * std::max(w2 - w1, 0.0));
    moveText(comment, t * std::max(w1 - w2, 0.0));
  }
  if (isFlipped()) {
    t = -t;
    if (w2 > 0) moveText(comment, t * std::max(w1, w2));
    if (w1 > 0) moveText(value, t * std::max(w1, w2));
  }
  builder->setColor(textColour);
  builder->setLineWeight(textWeight);
  KyrEntityGeometry entry;
  if (w1 > 0) builder->addEntry(entry = value, 1);
  if (w2 > 0) builder->addEntry(entry = comment, 2);
  builder->setLineWeight(weight);
  builder->setColor(kKyrColorByBlock);

  m_shelfEnd = T + t * (std::max(w1, w2) + S * (indentH + shelfOverhang));
  builder->addLine(T, m_shelfEnd, 0.0, -1);
  builder->addArrow(Q, Q + v, kArrowFilled, S * arrowSize, S * arrowWeight, -1);
  return S_OK;
}

HRESULT VeskLevel::getBoundBlock(_kyrBoundBlock& box) { return kyrDrawnBounds(this, box); }

// ---- transform ----

HRESULT VeskLevel::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  for (KyGePoint3d* p : {&m_position, &m_shelfEnd, &m_leader}) {
    p->transformBy(matrix);
    p->z = 0.0;
  }
  m_direction.transformBy(matrix);
  m_up.transformBy(matrix);
  m_up.normalize();
  m_flags &= ~kLvModified;
  updateValueText();
  return S_OK;
}

// ---- grips ----

HRESULT VeskLevel::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d&, DWORD) {
  grips.Add(new KyGripData(m_position, 1, 0, 0.0, 0, nullptr, nullptr, 0xFC000000));
  grips.Add(new KyGripData(m_shelfEnd, 2, 0, 0.0, 0, nullptr, nullptr, 0xFC000000));
  const double S = symbolScale();
  KyGePoint3d Q = arrowPoint();
  if (Q.isEqualTo(m_position)) Q = m_position - KyGeVector3d::kXAxis / S;
  grips.Add(new KyGripData(Q, 3, 10, 0.0, 0, nullptr, LS(15290).c_str(), 0xFC000000));
  const KyGeVector3d r = (Q - m_position).normal();
  const double alpha = std::atan2(r.y, r.x);
  double x = 4.0 * gripSize * viewUnitSize;
  if (isAssociative()) {
    grips.Add(new KyGripLevelAlign(m_position - r * x, 5, alpha + kPi, 0, this, LS(15294).c_str()));
    x += paramReal(kLvBaseOverhang);
    grips.Add(new KyGripLevelAlign(Q + r * x, 6, alpha, 1, this, LS(15295).c_str()));
    return S_OK;
  }
  const KyGeVector3d n = m_direction.perpVector();
  grips.Add(new KyGripLevelAdd(Q - n * x, ID()));
  const KyGePoint3d foot = VeskNearestOnLine(m_leader, n, m_shelfEnd);
  grips.Add(new KyGripLevelBase(KyGePoint3d((m_shelfEnd.x + foot.x) / 2, (m_shelfEnd.y + foot.y) / 2, (m_shelfEnd.z + foot.z) / 2),
                                ID()));
  return S_OK;
}

HRESULT VeskLevel::getGripPoints(KyrArray<KyGePoint3d>& points, bool withArrow) {
  points.Add(m_position);
  points.Add(m_shelfEnd);
  if (withArrow) {
    KyGePoint3d Q = arrowPoint();
    if (Q.isEqualTo(m_position)) Q = m_position - KyGeVector3d::kXAxis / symbolScale();
    points.Add(Q);
  }
  return S_OK;
}

HRESULT VeskLevel::getGripPoints(KyrArray<KyGePoint3d>& points) { return getGripPoints(points, true); }

HRESULT VeskLevel::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  KyGeVector3d o = offset;
  o.z = 0.0;
  for (int32_t i = 0; i < grips.GetSize(); ++i) {
    const INT_PTR id = grips[i]->m_id;
    if (id == 1) {
      setPosition(m_position + o, kyrWorkID());
    } else if (id == 3) {
      writeEnabled();
      m_leader = VeskNearestOnLine(m_leader, m_direction, m_leader + o);
    } else if (id == 2) {
      const KyGePoint3d moved = m_shelfEnd + o;
      const KyGeVector3d h = moved - VeskNearestOnLine(m_position, m_direction, moved);
      double size = h.length() / symbolScale();
      if (h.dotProduct(m_up) < 0) size = -size;
      setLeaderSize(size);
      const KyGePoint3d a = VeskNearestOnLine(m_leader, m_up, m_shelfEnd);
      const KyGePoint3d b = VeskNearestOnLine(m_leader, m_up, moved);
      if ((m_shelfEnd - a).dotProduct(moved - b) < 0) setFlipped(!isFlipped());
    }
  }
  return S_OK;
}

HRESULT VeskLevel::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  return moveGripPointsAt(indices, offset, true);
}

HRESULT VeskLevel::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset, bool stretch) {
  KyGeVector3d o = offset;
  o.z = 0.0;
  auto has = [&](int32_t k) { return indices.Find(k); };
  if (has(0) && has(1) && has(2)) {
    writeEnabled();
    m_position += o;
    m_leader += o;
    m_shelfEnd += o;
    return S_OK;
  }
  if (has(0)) {
    setPosition(m_position + o, kyrWorkID());
    if (!stretch) return S_OK;
  }
  const KyGePoint3d a0 = m_leader;
  if (has(2)) {
    writeEnabled();
    m_leader = VeskNearestOnLine(m_leader, m_direction, m_leader + o);
    if (!stretch) return S_OK;
  }
  const bool only1 = indices.GetSize() == 1 && has(1);
  const bool with2 = indices.GetSize() == 2 && has(1) && has(2);
  if (!only1 && !with2) return S_OK;
  if (only1) o.x = 0.0;
  const KyGePoint3d moved = m_shelfEnd + o;
  const KyGeVector3d h = moved - VeskNearestOnLine(m_position, m_direction, moved);
  double size = h.length() / symbolScale();
  if (!h.isCodirectionalTo(m_up)) size = -size;
  setLeaderSize(size);
  const KyGePoint3d a = VeskNearestOnLine(a0, m_up, m_shelfEnd);
  const KyGePoint3d b = VeskNearestOnLine(a0, m_up, moved);
  if ((m_shelfEnd - a).dotProduct(moved - b) < 0) setFlipped(!isFlipped());
  return S_OK;
}
