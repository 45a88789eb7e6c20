// The stair model: centre, orienting and side lines, footsteps, contour and auxiliary lines.
#include <algorithm>
#include <cmath>

#include "qdcore/QDStair.h"
#include "../StreamValues.h"
#include "kyrcore/kyrtrace.h"

namespace {

// The longest run of footsteps the model lays, so a tiny step cannot loop for ever.
constexpr int kMaxFootsteps = 10000;

// Straight lines move each end on its own; arcs move as a whole by the start value.
MLine shifted(const MLine& base, double atStart, double atEnd) {
  if (base.isArc()) return base.getParallel(atStart);
  const FPoint n = base.normal();
  MLine out = base;
  out.start = base.start + n * atStart;
  out.end = base.end + n * atEnd;
  return out;
}

}  // namespace

CMStair::CMStair() : CMObject(kQDModelPoint, QD_MOBJECT_STAIR) {}

MLine CMStair::getCenterLine() const {
  return shifted(m_baseLine, (m_startRightWidth - m_startLeftWidth) / 2.0, (m_endRightWidth - m_endLeftWidth) / 2.0);
}

void CMStair::getCenterLine(MLine& out) const { out = getCenterLine(); }

bool CMStair::setCenterLine(const MLine& center) {
  const double ds = (m_startRightWidth - m_startLeftWidth) / 2.0, de = (m_endRightWidth - m_endLeftWidth) / 2.0;
  if (!center.isValid()) return false;
  MLine base = center;
  if (center.isArc()) {
    base = center.getParallel(-ds);
  } else {
    // The normal of the base line depends on the base line itself when the march tapers; a few
    // rounds settle it far below the tolerance.
    for (int round = 0; round < 30; ++round) {
      const FPoint n = base.normal();
      base.start = center.start - n * ds;
      base.end = center.end - n * de;
    }
  }
  if (!base.isValid()) return false;
  m_baseLine.set(base.start, base.end, base.bulge);
  return true;
}

void CMStair::getOrientLine(MLine& out) const {
  out = getCenterLine();
  out.flags = 0;
  if (m_orientReversed) out.reverse();
}

void CMStair::setOrientLine(const MLine& line) {
  const MLine c = getCenterLine();
  m_orientReversed = line.start.distance(c.end) < line.start.distance(c.start);
}

MLine CMStair::getLeftLine() const { return shifted(m_baseLine, -m_startLeftWidth, -m_endLeftWidth); }
MLine CMStair::getRightLine() const { return shifted(m_baseLine, m_startRightWidth, m_endRightWidth); }

double CMStair::maxStepLength(double length) const {
  if (m_stairType == 0) return length;
  return m_stairType == 8 ? length / 4.0 : length / 3.0;
}

void CMStair::footsteps(MLineArray& out, double* first, double* last) const {
  MLine orient;
  getOrientLine(orient);
  const double len = orient.length();
  const MLine left = getLeftLine(), right = getRightLine();
  if (len <= kQDEqualPoint || m_stepLength <= kQDEqualPoint || !left.isValid() || !right.isValid()) return;
  const double stop = len - m_lastOffset + kQDEqualPoint;
  int laid = 0;
  for (double d = m_firstOffset; d <= stop && laid < kMaxFootsteps; d = m_firstOffset + (++laid) * m_stepLength) {
    if (d < -kQDEqualPoint) continue;
    const double t = std::clamp(d / len, 0.0, 1.0);
    const double u = m_orientReversed ? 1.0 - t : t;
    out.Add(MLine(left.getPointOnLine(u), right.getPointOnLine(u), 0.0, 0));
    if (first && laid == 0) *first = d;
    if (last) *last = d;
  }
}

bool CMStair::getDefaultLines(MLineArray& outline, MLineArray& inner, const IKyEntity*) const {
  outline.RemoveAll();
  inner.RemoveAll();
  const MLine left = getLeftLine(), right = getRightLine();
  if (!left.isValid() || !right.isValid() || left.start.isEqual(right.start) || left.end.isEqual(right.end)) return false;
  MLine back = right;
  back.reverse();
  outline.Add(MLine(right.start, left.start, 0.0, kQDLineBase));
  outline.Add(MLine(left.start, left.end, left.bulge, kQDLineEdge));
  outline.Add(MLine(left.end, right.end, 0.0, kQDLineBase));
  outline.Add(MLine(back.start, back.end, back.bulge, kQDLineEdge));
  footsteps(inner, nullptr, nullptr);
  MLine orient;
  getOrientLine(orient);
  if (orient.isValid()) inner.Add(orient);
  return true;
}

void CMStair::getContourLines(MLineArray& out, const IKyEntity* entity) {
  update(entity);
  out = m_contourLines;
}

void CMStair::update(const IKyEntity*) {
  m_contourLines.RemoveAll();
  m_auxLines.RemoveAll();
  lines.RemoveAll();
  contour.RemoveAll();
  MLineArray outline, inner;
  if (getDefaultLines(outline, inner, nullptr)) {
    // The base at the orienting line's start is split at its middle; the marker goes there.
    const int split = m_orientReversed ? 2 : 0;
    for (int i = 0; i < 4; ++i) {
      const MLine& l = outline[i];
      if (i != split) {
        m_contourLines.Add(l);
        continue;
      }
      const FPoint m = l.middle();
      m_contourLines.Add(MLine(l.start, m, 0.0, kQDLineBase));
      m_contourLines.Add(MLine(m, l.end, 0.0, kQDStairStartTag));
    }
    double first = 0.0, last = 0.0;
    MLineArray steps;
    footsteps(steps, &first, &last);
    for (const MLine& l : steps) m_contourLines.Add(l);
    MLine orient;
    getOrientLine(orient);
    if (m_orientMode == 1 && orient.isValid()) m_auxLines.Add(orient);
    FPoint a, b;
    if (m_orientMode == 2 && steps.GetSize() > 1 && orient.getPointAtDistance(first, a) &&
        orient.getPointAtDistance(last, b) && !a.isEqual(b))
      m_auxLines.Add(MLine(a, b, 0.0, 0));
    if (m_stairType >= 1 && m_stairType <= 8) {
      const MLine c = getCenterLine(), left = getLeftLine(), right = getRightLine();
      const double len = c.length();
      auto addBreak = [&](double pos) {
        if (pos <= kQDEqualPoint || pos >= len - kQDEqualPoint) return;
        const double t = pos / len;
        m_auxLines.Add(MLine(left.getPointOnLine(t), right.getPointOnLine(t), 0.0, 0));
      };
      addBreak(m_breakPos);
      if (m_stairType == 5 || m_stairType == 7 || m_stairType == 8) addBreak(m_breakPos2);
    }
    lines = outline;
    contour = outline;
  }
  updateExtents();
  m_extents.add(m_contourLines.extents());
}

void CMStair::updateDrivenFootsteps() {
  MLine orient;
  getOrientLine(orient);
  const double len = orient.length();
  const double run = len - m_firstOffset - m_lastOffset;
  if (m_countDriven) {
    const double c = m_stepLength > kQDEqualPoint ? std::floor(0.0001 + run / m_stepLength) : 0.0;
    m_footstepCount = c < 1.0 || !std::isfinite(c) ? -1 : int32_t(std::min(c, double(kMaxFootsteps)));
    return;
  }
  if (m_footstepCount < 1 || run <= 0.0) return;
  m_stepLength = std::min(run / m_footstepCount, maxStepLength(len));
}

void CMStair::updateWidths() {
  const double total = std::max(m_startLeftWidth + m_startRightWidth, m_endLeftWidth + m_endRightWidth);
  double l = total / 2.0, r = total / 2.0;
  if (m_justify == 0) l = 0.0, r = total;
  if (m_justify == 2) l = total, r = 0.0;
  m_startLeftWidth = m_endLeftWidth = l;
  m_startRightWidth = m_endRightWidth = r;
}

void CMStair::clear() {
  CMObject::clear();
  m_contourLines.RemoveAll();
  m_auxLines.RemoveAll();
}

void CMStair::set(const CMStair& o) {
  if (&o == this) return;
  setObject(o);
  m_contourLines = o.m_contourLines;
  m_baseLine = o.m_baseLine;
  m_startLeftWidth = o.m_startLeftWidth, m_startRightWidth = o.m_startRightWidth;
  m_endLeftWidth = o.m_endLeftWidth, m_endRightWidth = o.m_endRightWidth;
  m_stepLength = o.m_stepLength;
  m_justify = o.m_justify;
  m_stairType = o.m_stairType;
  m_breakPos = o.m_breakPos;
  m_auxLines = o.m_auxLines;
  m_firstOffset = o.m_firstOffset, m_lastOffset = o.m_lastOffset;
  m_orientMode = o.m_orientMode;
  m_footstepCount = o.m_footstepCount;
  m_countDriven = o.m_countDriven;
  m_breakFlip = o.m_breakFlip;
  m_breakPos2 = o.m_breakPos2;
  m_arrowAtStart = o.m_arrowAtStart;
  m_orientReversed = o.m_orientReversed;
}

long CMStair::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  CMObject::write(s);
  m_baseLine.write(s);
  for (double v : {m_startLeftWidth, m_startRightWidth, m_endLeftWidth, m_endRightWidth, m_stepLength}) s->putDouble(v);
  s->putDword(DWORD(m_justify));
  s->putDword(DWORD(m_stairType));
  for (double v : {m_breakPos, m_firstOffset, m_lastOffset}) s->putDouble(v);
  s->putDword(DWORD(m_orientMode));
  s->putDword(DWORD(m_footstepCount));
  s->putDword(DWORD(m_countDriven));
  s->putBool(m_breakFlip);
  s->putDouble(m_breakPos2);
  s->putBool(m_arrowAtStart);
  s->putBool(m_orientReversed);
  s->writeVersionBlockEnd();
  return s->getError();
}

long CMStair::read(IKyrStream* s) {
  HRESULT hr = kyrOpenReadBlock(s, L"CMStair", 1);
  if (FAILED(hr)) return hr;
  CMStair t;
  if (SUCCEEDED(hr)) hr = readBase(s, t);
  if (SUCCEEDED(hr)) hr = t.m_baseLine.read(s);
  for (double* v : {&t.m_startLeftWidth, &t.m_startRightWidth, &t.m_endLeftWidth, &t.m_endRightWidth, &t.m_stepLength})
    if (SUCCEEDED(hr)) hr = qd::getFinite(s, *v);
  if (SUCCEEDED(hr)) hr = s->getDword(t.m_justify);
  if (SUCCEEDED(hr)) hr = s->getDword(t.m_stairType);
  for (double* v : {&t.m_breakPos, &t.m_firstOffset, &t.m_lastOffset})
    if (SUCCEEDED(hr)) hr = qd::getFinite(s, *v);
  if (SUCCEEDED(hr)) hr = s->getDword(t.m_orientMode);
  if (SUCCEEDED(hr)) hr = s->getDword(t.m_footstepCount);
  if (SUCCEEDED(hr)) hr = s->getDword(t.m_countDriven);
  if (SUCCEEDED(hr)) hr = s->getBool(t.m_breakFlip);
  if (SUCCEEDED(hr)) hr = qd::getFinite(s, t.m_breakPos2);
  if (SUCCEEDED(hr)) hr = s->getBool(t.m_arrowAtStart);
  if (SUCCEEDED(hr)) hr = s->getBool(t.m_orientReversed);
  if (SUCCEEDED(hr)) hr = s->readVersionBlockEnd();
  ERRRET2(hr);
  IKyEntity* entity = m_entity;
  set(t);
  m_entity = entity;
  update(nullptr);
  return S_OK;
}
