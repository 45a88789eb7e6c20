// The wall model: axis and centre line, faces, the default outline and the corner makers.
#include <cmath>

#include "../ArcMath.h"
#include "qdcore/QDContours.h"
#include "qdcore/QDModels.h"
#include "../StreamValues.h"
#include "kyrcore/kyrtrace.h"

namespace {

// The point of the line's carrier (infinite line or full circle) nearest to p.
FPoint carrierFoot(const MLine& l, const FPoint& p) {
  FPoint c;
  if (l.getCenter(c)) {
    const FPoint d = p - c;
    const double len = d.length();
    if (len <= kQDEqualPoint) return l.start;
    return c + d * (l.radius() / len);
  }
  const FPoint d = l.end - l.start;
  const double len2 = qd::dot(d, d);
  if (len2 <= kQDEqualPoint2) return l.start;
  return l.start + d * (qd::dot(p - l.start, d) / len2);
}

double carrierDistance(const MLine& l, const FPoint& p) { return carrierFoot(l, p).distance(p); }

// Moves one end of a line along its carrier; arcs keep their circle and turn.
void moveEnd(MLine& l, bool atStart, const FPoint& p) {
  FPoint c;
  const bool arc = l.getCenter(c);
  const FPoint s = atStart ? p : l.start, e = atStart ? l.end : p;
  if (arc)
    l.setSafeArc(s, e, c);
  else
    l.start = s, l.end = e;
}

bool allValid(const MLineArray& lines) {
  for (const MLine& l : lines)
    if (!l.isValid()) return false;
  return true;
}

bool isBase(uint32_t f) { return (f & kQDLineBase) != 0 && (f & kQDLineEdge) == 0; }
bool isEdge(uint32_t f) { return (f & kQDLineEdge) != 0; }

}  // namespace

CMWall::CMWall(int32_t type, int32_t kind) : CMObject(kind, type), m_openings(CreateList()) {}

CMWall::~CMWall() {
  clearJoinedWalls();
  m_openings->Release();
}

bool CMWall::setSubType(int32_t t) {
  if (t != QD_MOBJECT_WALL_MAIN && t != QD_MOBJECT_WALL_PARTITION && t != QD_MOBJECT_WALL_LIGHT &&
      t != QD_MOBJECT_WALL_DOUBLE && t != QD_MOBJECT_BORDER)
    return false;
  m_subType = t;
  return true;
}

double CMWall::centerShift() const {
  const double half = m_width / 2.0;
  const double face = m_justify == 0 ? half : m_justify == 2 ? -half : 0.0;
  return face - m_offset;
}

MLine CMWall::getCenterLine() const {
  const MLine axis = getAxisLine();
  const double shift = centerShift();
  return std::fabs(shift) <= kQDEqualPoint ? axis : axis.getParallel(shift);
}

bool CMWall::setCenterLine(const MLine& center) {
  const double shift = centerShift();
  const MLine axis = std::fabs(shift) <= kQDEqualPoint ? center : center.getParallel(-shift);
  if (!axis.isValid()) return false;
  m_axis.set(axis.start, axis.end, axis.bulge);
  return true;
}

MLine CMWall::getLeftLine() const { return getCenterLine().getParallel(-m_width / 2.0); }
MLine CMWall::getRightLine() const { return getCenterLine().getParallel(m_width / 2.0); }

bool CMWall::getDefaultLines(MLineArray& outline, MLineArray& second) const {
  outline.RemoveAll();
  second.RemoveAll();
  if (m_kind == kQDModelPolyWall) {
    if (m_chain.GetSize() < 2) return false;
    outline = m_chain;
    if (!MIsContourCW(outline)) MReverseContour(outline);
    return true;
  }
  const MLine c = getCenterLine();
  if (!c.isValid() || m_width <= kQDEqualPoint) return false;
  const MLine left = c.getParallel(-m_width / 2.0), right = c.getParallel(m_width / 2.0);
  if (!left.isValid() || !right.isValid()) return false;
  MLine back = right;
  back.reverse();
  outline.Add(MLine(right.start, left.start, 0.0, kQDLineBase));
  outline.Add(MLine(left.start, left.end, left.bulge, kQDLineEdge));
  outline.Add(MLine(left.end, right.end, 0.0, kQDLineBase));
  outline.Add(MLine(back.start, back.end, back.bulge, kQDLineEdge));
  second.Add(MLine(c.start, c.end, c.bulge, 0));
  return true;
}

bool CMWall::getEdgesAndBases(const MLineArray& lines, int& edge1, int& edge2, int& startBase, int& endBase) {
  if (lines.GetSize() != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!lines[i].end.isEqual(lines[(i + 1) % 4].start)) return false;
  int first = -1;
  for (int i = 0; i < 4 && first < 0; ++i)
    if (isEdge(lines[i].flags)) first = i;
  if (first < 0) return false;
  const int sb = (first + 3) % 4, eb = (first + 1) % 4, e2 = (first + 2) % 4;
  if (!isBase(lines[sb].flags) || !isBase(lines[eb].flags) || !isEdge(lines[e2].flags)) return false;
  edge1 = first, edge2 = e2, startBase = sb, endBase = eb;
  return true;
}

bool CMWall::makeCorner(MLineArray& lines, const FPoint& q, const FPoint& c, const FPoint& p) {
  int e1 = 0, e2 = 0, sb = 0, eb = 0;
  if (!getEdgesAndBases(lines, e1, e2, sb, eb)) return false;
  const int jb = lines[sb].getDistance(p) <= lines[eb].getDistance(p) ? sb : eb;
  const int prev = (jb + 3) % 4, next = (jb + 1) % 4;
  const bool prevTakesQ = carrierDistance(lines[prev], q) <= carrierDistance(lines[next], q);
  MLineArray work = lines;
  const uint32_t baseFlags = lines[jb].flags;
  const FPoint foot = carrierFoot(prevTakesQ ? lines[next] : lines[prev], c);
  const bool step = !foot.isEqual(c);
  MLineArray joint;
  if (prevTakesQ) {
    moveEnd(work[prev], false, q);
    moveEnd(work[next], true, foot);
    joint.Add(MLine(q, c, 0.0, baseFlags));
    if (step) joint.Add(MLine(c, foot, 0.0, kQDLineJoint));
  } else {
    moveEnd(work[prev], false, foot);
    moveEnd(work[next], true, q);
    if (step) joint.Add(MLine(foot, c, 0.0, kQDLineJoint));
    joint.Add(MLine(c, q, 0.0, baseFlags));
  }
  MLineArray out;
  for (int i = 0; i < 4; ++i) {
    if (i != jb) {
      out.Add(work[i]);
      continue;
    }
    for (const MLine& l : joint) out.Add(l);
  }
  if (!allValid(out)) return false;
  lines = out;
  return true;
}

bool CMWall::makeCornerForObtuseAngle(MLineArray& lines, const FPoint& q1, const FPoint& q2, int selectedEdge,
                                      int otherEdge, int jointBase, bool selectedStartsAtJoint) {
  const int n = int(lines.GetSize());
  auto inRange = [n](int i) { return i >= 0 && i < n; };
  if (n < 3 || !inRange(selectedEdge) || !inRange(otherEdge) || !inRange(jointBase)) return false;
  const int prev = (jointBase + n - 1) % n, next = (jointBase + 1) % n;
  const int expectSel = selectedStartsAtJoint ? next : prev, expectOther = selectedStartsAtJoint ? prev : next;
  if (selectedEdge != expectSel || otherEdge != expectOther) return false;
  MLineArray work = lines;
  const FPoint atPrev = selectedStartsAtJoint ? q2 : q1, atNext = selectedStartsAtJoint ? q1 : q2;
  moveEnd(work[prev], false, atPrev);
  moveEnd(work[next], true, atNext);
  work[jointBase].set(atPrev, atNext, 0.0);
  if (!allValid(work)) return false;
  lines = work;
  return true;
}

void CMWall::updateEdges() {
  for (MLine& l : lines)
    if (l.flags == 0) l.flags = kQDLineJoint;
  updateExtents();
}

void CMWall::update() {
  MLineArray outline, second;
  lines.RemoveAll();
  if (getDefaultLines(outline, second)) lines = outline;
  contour = lines;
  cutContour.RemoveAll();
  m_flags &= ~(kQDModelStartDone | kQDModelEndDone);
  updateExtents();
}

void CMWall::clear() {
  CMObject::clear();
  clearJoinedWalls();
  m_openings->clear();
}

void CMWall::addJoinedWall(CMWall* wall) {
  if (!wall || wall == this) return;
  for (CMWall* w : m_joinedWalls)
    if (w == wall) return;
  wall->AddRef();
  m_joinedWalls.push_back(wall);
}

void CMWall::clearJoinedWalls() {
  std::vector<CMWall*> walls;
  walls.swap(m_joinedWalls);
  for (CMWall* w : walls) w->Release();
}

void CMWall::set(const CMWall& o) {
  if (&o == this) return;
  setObject(o);
  m_subType = o.m_subType;
  m_width = o.m_width;
  m_widthScale = o.m_widthScale;
  m_axis = o.m_axis;
  m_chain = o.m_chain;
  m_justify = o.m_justify;
  m_offset = o.m_offset;
  m_scaleValue = o.m_scaleValue;
  m_rebuildJoins = o.m_rebuildJoins;
  m_options = o.m_options;
  for (int i = 0; i < 3; ++i) m_params[i] = o.m_params[i];
  m_keepJoined = o.m_keepJoined;
  clearJoinedWalls();
  for (CMWall* w : o.m_joinedWalls) addJoinedWall(w);
  m_openings->clear();
  for (int i = 0; i < o.m_openings->count(); ++i) m_openings->add(o.m_openings->getAt(i));
}

long CMWall::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  CMObject::write(s);
  s->putDword(DWORD(m_subType));
  s->putDouble(m_width);
  s->putDouble(m_widthScale);
  m_axis.write(s);
  m_chain.write(s);
  s->putDword(DWORD(m_justify));
  s->putDouble(m_offset);
  s->putDouble(m_scaleValue);
  s->putByte(m_rebuildJoins);
  s->putDword(m_options);
  for (int32_t v : m_params) s->putDword(DWORD(v));
  s->putByte(m_keepJoined);
  s->writeVersionBlockEnd();
  return s->getError();
}

long CMWall::read(IKyrStream* s) {
  HRESULT hr = kyrOpenReadBlock(s, L"CMWall", 1);
  if (FAILED(hr)) return hr;
  CMWall w(m_type, m_kind);
  DWORD options = 0;
  if (SUCCEEDED(hr)) hr = readBase(s, w);
  if (SUCCEEDED(hr)) hr = s->getDword(w.m_subType);
  if (SUCCEEDED(hr)) hr = qd::getFinite(s, w.m_width);
  if (SUCCEEDED(hr)) hr = qd::getFinite(s, w.m_widthScale);
  if (SUCCEEDED(hr)) hr = w.m_axis.read(s);
  if (SUCCEEDED(hr)) hr = w.m_chain.read(s);
  if (SUCCEEDED(hr)) hr = s->getDword(w.m_justify);
  if (SUCCEEDED(hr)) hr = qd::getFinite(s, w.m_offset);
  if (SUCCEEDED(hr)) hr = qd::getFinite(s, w.m_scaleValue);
  if (SUCCEEDED(hr)) hr = s->getByte(w.m_rebuildJoins);
  if (SUCCEEDED(hr)) hr = s->getDword(options);
  for (int32_t& v : w.m_params)
    if (SUCCEEDED(hr)) hr = s->getDword(v);
  if (SUCCEEDED(hr)) hr = s->getByte(w.m_keepJoined);
  if (SUCCEEDED(hr)) hr = s->readVersionBlockEnd();
  ERRRET2(hr);
  w.m_options = options;
  // The joined walls and openings are run-time links: they are not stored and stay as they are.
  std::vector<CMWall*> joined = m_joinedWalls;
  for (CMWall* j : joined) j->AddRef();
  std::vector<void*> openings;
  for (int i = 0; i < m_openings->count(); ++i) openings.push_back(m_openings->getAt(i));
  IKyEntity* entity = m_entity;
  set(w);
  m_entity = entity;
  for (CMWall* j : joined) {
    addJoinedWall(j);
    j->Release();
  }
  for (void* o : openings) m_openings->add(o);
  return S_OK;
}

CMWallObject::CMWallObject(int32_t type) : CMObject(kQDModelUnhosted, type) {}

CMWallObject::~CMWallObject() { setHost(nullptr); }

void CMWallObject::setHost(CMWall* wall) {
  if (wall == m_host) return;
  if (wall) wall->AddRef();
  if (m_host) m_host->Release();
  m_host = wall;
  m_kind = wall ? kQDModelHosted : kQDModelUnhosted;
}

void CMWallObject::clear() {
  CMObject::clear();
  m_cut = 0;
}

long CMWallObject::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  CMObject::write(s);
  s->putDword(DWORD(wallCut));
  s->putByte(m_cut);
  s->writeVersionBlockEnd();
  return s->getError();
}

long CMWallObject::read(IKyrStream* s) {
  HRESULT hr = kyrOpenReadBlock(s, L"CMWallObject", 1);
  if (FAILED(hr)) return hr;
  CMObject base;
  int32_t cutFlag = 0;
  uint8_t cut = 0;
  if (SUCCEEDED(hr)) hr = readBase(s, base);
  if (SUCCEEDED(hr)) hr = s->getDword(cutFlag);
  if (SUCCEEDED(hr)) hr = s->getByte(cut);
  if (SUCCEEDED(hr)) hr = s->readVersionBlockEnd();
  ERRRET2(hr);
  // The host is a run-time link and decides the kind.
  const int32_t kind = m_kind;
  IKyEntity* entity = m_entity;
  setObject(base);
  m_kind = kind, m_entity = entity;
  wallCut = cutFlag, m_cut = cut;
  return S_OK;
}
