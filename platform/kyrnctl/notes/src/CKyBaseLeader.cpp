// The leader tree shared by every leader symbol.
#include "kyrnctl/CKyBaseLeader.h"

#include <algorithm>
#include <cmath>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrnctl/KyGrips.h"
#include "kytyp/kyrGeomPrims.h"
#include "kyrcore/kyrtrace.h"

namespace {

constexpr WORD kMajor = 1;
constexpr int32_t kMaxSegments = 4096;
const int32_t kAllowedArrows[] = {kArrowClosed, kArrowOpen, kArrowDot, kArrowTick, kArrowNone, kArrowFilled,
                                  kArrowSmallDot, kArrowOblique, kArrowOpen30, kArrowIntegral, kArrowBox};

bool allowed(int32_t arrow) { return std::find(std::begin(kAllowedArrows), std::end(kAllowedArrows), arrow) != std::end(kAllowedArrows); }

double paramOn(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& p) {
  const KyGeVector3d v = b - a;
  const double len2 = v.dotProduct(v);
  return len2 > 0.0 ? std::clamp(v.dotProduct(p - a) / len2, 0.0, 1.0) : 0.0;
}

}  // namespace

CKyBaseLeader::CKyBaseLeader() {
  RegisterInterface(IID_IKyArrowsExtension, static_cast<IKyArrowsExtension*>(this));
  RegisterInterface(IID_IKyBaseLeader, static_cast<IKyBaseLeader*>(this));
}

// ---------------------------------------------------------------- tree

bool CKyBaseLeader::wouldLoop(int32_t parent, int32_t segment) const {
  for (int32_t at = parent, steps = 0; at >= 0 && steps <= int32_t(m_segments.size()); at = m_segments[at].parent, ++steps)
    if (at == segment) return true;
  return false;
}

void CKyBaseLeader::link(int32_t child, int32_t parent) {
  m_segments[child].parent = parent;
  if (parent >= 0) m_segments[parent].children.Add(child);
}

void CKyBaseLeader::unlink(int32_t child) {
  const int32_t parent = m_segments[child].parent;
  if (parent >= 0) {
    kyrIntArray& list = m_segments[parent].children;
    for (int32_t i = list.GetSize() - 1; i >= 0; --i)
      if (list[i] == child) list.RemoveAt(i);
  }
  m_segments[child].parent = -1;
}

void CKyBaseLeader::removeSegments(std::vector<bool> gone) {
  std::vector<int32_t> renumber(m_segments.size(), -1);
  std::vector<KyTBLSegment> kept;
  for (size_t i = 0; i < m_segments.size(); ++i)
    if (!gone[i]) {
      renumber[i] = int32_t(kept.size());
      kept.push_back(m_segments[i]);
    }
  for (KyTBLSegment& s : kept) {
    s.parent = s.parent >= 0 ? renumber[s.parent] : -1;
    kyrIntArray children;
    for (int32_t c : s.children)
      if (renumber[c] >= 0) children.Add(renumber[c]);
    s.children = children;
  }
  m_segments = std::move(kept);
}

HRESULT CKyBaseLeader::addSegment(const KyTBLSegment& record, int32_t* index) {
  RETERRIF(!kyrFinite(record.start) || !kyrFinite(record.end) || !std::isfinite(record.arrowSize) || !std::isfinite(record.arrowWidth),
           E_INVALIDARG);
  RETERRIF(record.parent != -1 && !valid(record.parent), E_INVALIDARG);
  RETERRIF(int32_t(m_segments.size()) >= kMaxSegments, E_OUTOFMEMORY);
  writeEnabled();
  KyTBLSegment s = record;
  s.children.RemoveAll();
  s.parent = -1;
  m_segments.push_back(s);
  const int32_t at = int32_t(m_segments.size()) - 1;
  link(at, record.parent);
  if (index) *index = at;
  registerDependencies();
  return S_OK;
}

HRESULT CKyBaseLeader::addSegment(const KyGePoint3d& start, const KyGePoint3d& end, int32_t parent, int32_t arrow, double size,
                                  double width, const KyGeometryParam& reference, int32_t* index) {
  KyTBLSegment s;
  s.start = start;
  s.end = end;
  s.parent = parent;
  s.arrow = arrow;
  s.arrowSize = size;
  s.arrowWidth = width;
  s.param = reference;
  return addSegment(s, index);
}

HRESULT CKyBaseLeader::insertSegment(int32_t segment, int32_t arrow, double size, double width, const KyGeometryParam& reference,
                                     int32_t* index) {
  RETERRIF(!valid(segment) || !std::isfinite(size) || !std::isfinite(width), E_INVALIDARG);
  writeEnabled();
  KyTBLSegment s;
  KyTBLSegment& old = m_segments[segment];
  s.start = old.start;
  s.end = old.start + (old.end - old.start) * 0.5;
  s.arrow = arrow;
  s.arrowSize = size;
  s.arrowWidth = width;
  s.param = reference.isNull() ? old.param : reference;
  s.children = old.children;
  s.parent = segment;
  old.start = s.end;
  old.param.purge();
  const int32_t at = int32_t(m_segments.size());
  for (int32_t c : s.children) m_segments[c].parent = at;
  m_segments[segment].children.RemoveAll();
  m_segments[segment].children.Add(at);
  m_segments.push_back(s);
  if (index) *index = at;
  registerDependencies();
  return S_OK;
}

HRESULT CKyBaseLeader::delSegment(int32_t segment) {
  RETERRIF(!valid(segment), E_INVALIDARG);
  writeEnabled();
  const int32_t parent = m_segments[segment].parent;
  const kyrIntArray children = m_segments[segment].children;
  unlink(segment);
  for (int32_t c : children) link(c, parent);
  m_segments[segment].children.RemoveAll();
  std::vector<bool> gone(m_segments.size(), false);
  gone[segment] = true;
  removeSegments(std::move(gone));
  return S_OK;
}

HRESULT CKyBaseLeader::delSegmentTree(int32_t segment) {
  RETERRIF(!valid(segment), E_INVALIDARG);
  kyrIntArray tree;
  getSegmentTree(tree, segment);
  writeEnabled();
  unlink(segment);
  std::vector<bool> gone(m_segments.size(), false);
  for (int32_t i : tree) gone[i] = true;
  removeSegments(std::move(gone));
  return S_OK;
}

HRESULT CKyBaseLeader::getSegmentTree(kyrIntArray& segments, int32_t segment) {
  segments.RemoveAll();
  if (segment == -2) segment = -1;
  RETERRIF(segment != -1 && !valid(segment), E_INVALIDARG);
  std::vector<int32_t> stack;
  if (segment >= 0) {
    stack.push_back(segment);
  } else {
    for (int32_t i = int32_t(m_segments.size()) - 1; i >= 0; --i)
      if (m_segments[i].parent < 0) stack.push_back(i);
  }
  std::vector<bool> seen(m_segments.size(), false);
  while (!stack.empty()) {
    const int32_t at = stack.back();
    stack.pop_back();
    if (seen[at]) continue;
    seen[at] = true;
    segments.Add(at);
    const kyrIntArray& children = m_segments[at].children;
    for (int32_t i = children.GetSize() - 1; i >= 0; --i)
      if (valid(children[i])) stack.push_back(children[i]);
  }
  return S_OK;
}

HRESULT CKyBaseLeader::getFreeSegments(kyrIntArray& segments) {
  segments.RemoveAll();
  for (size_t i = 0; i < m_segments.size(); ++i)
    if (m_segments[i].children.IsEmpty()) segments.Add(int32_t(i));
  return S_OK;
}

HRESULT CKyBaseLeader::getSegment(KyTBLSegment& record, int32_t index) {
  RETERRIF(!valid(index), E_INVALIDARG);
  record = m_segments[index];
  return S_OK;
}

HRESULT CKyBaseLeader::setSegment(const KyTBLSegment& record, int32_t index) {
  RETERRIF(!valid(index) || !kyrFinite(record.start) || !kyrFinite(record.end), E_INVALIDARG);
  RETERRIF(!std::isfinite(record.arrowSize) || !std::isfinite(record.arrowWidth), E_INVALIDARG);
  writeEnabled();
  KyTBLSegment& s = m_segments[index];
  s.start = record.start;
  s.end = record.end;
  s.arrow = record.arrow;
  s.arrowSize = record.arrowSize;
  s.arrowWidth = record.arrowWidth;
  s.param = record.param;
  s.companion = record.companion;
  registerDependencies();
  return S_OK;
}

HRESULT CKyBaseLeader::setSegStart(const KyGePoint3d& point, int32_t segment) {
  RETERRIF(!valid(segment) || !kyrFinite(point), E_INVALIDARG);
  writeEnabled();
  m_segments[segment].start = point;
  return S_OK;
}

HRESULT CKyBaseLeader::setSegEnd(const KyGePoint3d& point, int32_t segment) {
  RETERRIF(!valid(segment) || !kyrFinite(point), E_INVALIDARG);
  writeEnabled();
  m_segments[segment].end = point;
  return S_OK;
}

HRESULT CKyBaseLeader::setSegArrow(int32_t arrow, int32_t segment) {
  RETERRIF(!valid(segment), E_INVALIDARG);
  writeEnabled();
  m_segments[segment].arrow = arrow;
  return S_OK;
}

HRESULT CKyBaseLeader::setSegArrSize(double size, int32_t segment) {
  RETERRIF(!valid(segment) || !std::isfinite(size) || size < 0.0, E_INVALIDARG);
  writeEnabled();
  m_segments[segment].arrowSize = size;
  return S_OK;
}

HRESULT CKyBaseLeader::setSegArrWidth(double width, int32_t segment) {
  RETERRIF(!valid(segment) || !std::isfinite(width), E_INVALIDARG);
  writeEnabled();
  m_segments[segment].arrowWidth = width;
  return S_OK;
}

HRESULT CKyBaseLeader::setSegParent(int32_t parent, int32_t segment) {
  if (parent == -2) parent = -1;
  RETERRIF(!valid(segment) || (parent != -1 && !valid(parent)), E_INVALIDARG);
  RETERRIF(wouldLoop(parent, segment), E_INVALIDARG);
  writeEnabled();
  unlink(segment);
  link(segment, parent);
  return S_OK;
}

HRESULT CKyBaseLeader::setSegParam(const KyGeometryParam& param, int32_t segment) {
  RETERRIF(!valid(segment), E_INVALIDARG);
  writeEnabled();
  m_segments[segment].param = param;
  registerDependencies();
  return S_OK;
}

HRESULT CKyBaseLeader::setSegCompanion(const KyGeometryParam& companion, int32_t segment) {
  RETERRIF(!valid(segment), E_INVALIDARG);
  writeEnabled();
  m_segments[segment].companion = companion;
  registerDependencies();
  return S_OK;
}

HRESULT CKyBaseLeader::delSegCompanion(int32_t segment) {
  RETERRIF(!valid(segment), E_INVALIDARG);
  writeEnabled();
  m_segments[segment].companion.purge();
  return S_OK;
}

HRESULT CKyBaseLeader::setSegChilds(const kyrIntArray& children, int32_t segment) {
  RETERRIF(!valid(segment), E_INVALIDARG);
  for (int32_t c : children) RETERRIF(!valid(c) || c == segment || wouldLoop(segment, c), E_INVALIDARG);
  writeEnabled();
  const kyrIntArray old = m_segments[segment].children;
  for (int32_t c : old) unlink(c);
  for (int32_t c : children)
    if (m_segments[c].parent != segment) {
      unlink(c);
      link(c, segment);
    }
  return S_OK;
}

HRESULT CKyBaseLeader::addSegChild(int32_t child, int32_t segment) { return setSegParent(segment, child); }

HRESULT CKyBaseLeader::delSegChild(int32_t child, int32_t segment) {
  RETERRIF(!valid(segment) || !valid(child) || m_segments[child].parent != segment, E_INVALIDARG);
  writeEnabled();
  unlink(child);
  return S_OK;
}

KyGePoint3d CKyBaseLeader::getSegStart(int32_t segment) {
  KyGePoint3d p;
  if (segment == -1 || segment == -2) symbolPoint(p);
  return valid(segment) ? m_segments[segment].start : p;
}

KyGePoint3d CKyBaseLeader::getSegEnd(int32_t segment) {
  KyGePoint3d p;
  if (segment == -1 || segment == -2) symbolPoint(p);
  return valid(segment) ? m_segments[segment].end : p;
}

int32_t CKyBaseLeader::getSegArrow(int32_t segment) { return valid(segment) ? m_segments[segment].arrow : kArrowNone; }
double CKyBaseLeader::getSegArrSize(int32_t segment) { return valid(segment) ? m_segments[segment].arrowSize : 0.0; }
double CKyBaseLeader::getSegArrWidth(int32_t segment) { return valid(segment) ? m_segments[segment].arrowWidth : -1.0; }
int32_t CKyBaseLeader::getSegParent(int32_t segment) { return valid(segment) ? m_segments[segment].parent : -1; }
KyGeometryParam CKyBaseLeader::getSegParam(int32_t segment) { return valid(segment) ? m_segments[segment].param : KyGeometryParam(); }
KyGeometryParam CKyBaseLeader::getSegCompanion(int32_t segment) {
  return valid(segment) ? m_segments[segment].companion : KyGeometryParam();
}

HRESULT CKyBaseLeader::getSegChilds(kyrIntArray& children, int32_t segment) {
  children.RemoveAll();
  RETERRIF(!valid(segment), E_INVALIDARG);
  children = m_segments[segment].children;
  return S_OK;
}

// ---------------------------------------------------------------- arrows

HRESULT CKyBaseLeader::GetArrowByPoint(const KyGePoint3d& point, int32_t& arrow, int32_t& segment, double tolerance) {
  RETERRIF(!kyrFinite(point) || !std::isfinite(tolerance), E_INVALIDARG);
  double best = std::fabs(tolerance);
  segment = -1;
  for (size_t i = 0; i < m_segments.size(); ++i) {
    const KyTBLSegment& s = m_segments[i];
    if (!s.children.IsEmpty()) continue;
    const double d = s.start.distanceTo(point);
    if (d <= best) {
      best = d;
      segment = int32_t(i);
      arrow = s.arrow;
    }
  }
  return segment >= 0 ? S_OK : S_FALSE;
}

HRESULT CKyBaseLeader::GetAllowedArrows(const int32_t*& arrows, int32_t& count) {
  arrows = kAllowedArrows;
  count = int32_t(std::size(kAllowedArrows));
  return S_OK;
}

HRESULT CKyBaseLeader::SetArrow(int32_t arrow, int32_t segment) {
  if (segment == -2) segment = -1;
  RETERRIF(!allowed(arrow) || (segment != -1 && !valid(segment)), E_INVALIDARG);
  writeEnabled();
  for (size_t i = 0; i < m_segments.size(); ++i)
    if (segment == -1 ? m_segments[i].children.IsEmpty() : int32_t(i) == segment) m_segments[i].arrow = arrow;
  return S_OK;
}

HRESULT CKyBaseLeader::setArrow(int32_t arrow, double size, double width) {
  RETERRIF(!allowed(arrow) || !std::isfinite(size) || size < 0.0 || !std::isfinite(width), E_INVALIDARG);
  writeEnabled();
  for (KyTBLSegment& s : m_segments)
    if (s.children.IsEmpty()) {
      s.arrow = arrow;
      s.arrowSize = size;
      s.arrowWidth = width;
    }
  return S_OK;
}

HRESULT CKyBaseLeader::getErrorMessage(KyrStringW& text, HRESULT code) {
  switch (code) {
    case KYR_E_LEADER_MANY_SEGMENTS: text = L"Only a leader of one segment can be added."; return S_OK;
    case KYR_E_LEADER_BELOW_SEGMENT: text = L"A leader cannot be added below a segment."; return S_OK;
    case KYR_E_LEADER_COMMON_SIGN: text = L"A leader cannot be added to a common sign."; return S_OK;
    default: text = L""; return S_FALSE;
  }
}

// ---------------------------------------------------------------- geometry queries

HRESULT CKyBaseLeader::getNearestSegment(const KyGePoint3d& point, int32_t& segment) {
  RETERRIF(!kyrFinite(point), E_INVALIDARG);
  segment = -1;
  double best = 0.0;
  for (size_t i = 0; i < m_segments.size(); ++i) {
    const KyTBLSegment& s = m_segments[i];
    const KyGePoint3d at = s.start + (s.end - s.start) * paramOn(s.start, s.end, point);
    const double d = at.distanceTo(point);
    if (segment < 0 || d < best) {
      best = d;
      segment = int32_t(i);
    }
  }
  return segment >= 0 ? S_OK : S_FALSE;
}

HRESULT CKyBaseLeader::getNearestPoint(const KyGePoint3d& point, KyGePoint3d& nearest, int32_t segment) {
  if (segment < 0) {
    ERRRET2(getNearestSegment(point, segment));
  }
  if (segment < 0) return S_FALSE;
  double t = 0.0;
  ERRRET2(getSegParamAtPoint(point, t, segment));
  return getSegPointAtParam(t, nearest, segment);
}

HRESULT CKyBaseLeader::getSegParamAtPoint(const KyGePoint3d& point, double& param, int32_t segment) {
  RETERRIF(!valid(segment) || !kyrFinite(point), E_INVALIDARG);
  param = paramOn(m_segments[segment].start, m_segments[segment].end, point);
  return S_OK;
}

HRESULT CKyBaseLeader::getSegPointAtParam(double param, KyGePoint3d& point, int32_t segment) {
  RETERRIF(!valid(segment) || !std::isfinite(param), E_INVALIDARG);
  const KyTBLSegment& s = m_segments[segment];
  point = s.start + (s.end - s.start) * param;
  return S_OK;
}

// ---------------------------------------------------------------- leaders of other symbols

HRESULT CKyBaseLeader::addBaseLeader(IKyBaseLeader* leader, int32_t segment) {
  RETERRIF(!leader, E_POINTER);
  if (segment == -2) segment = -1;
  RETERRIF(segment != -1 && !valid(segment), E_INVALIDARG);
  RETERRIF(leader == static_cast<IKyBaseLeader*>(this), E_INVALIDARG);
  kyrIntArray order;
  ERRRET2(leader->getSegmentTree(order, -1));
  RETERRIF(int32_t(m_segments.size()) + order.GetSize() > kMaxSegments, E_OUTOFMEMORY);
  std::vector<int32_t> renumber(size_t(std::max(0, leader->getNumSegments())), -1);
  for (int32_t i : order) {
    KyTBLSegment s;
    ERRRET2(leader->getSegment(s, i));
    const int32_t parent = s.parent >= 0 && s.parent < int32_t(renumber.size()) ? renumber[s.parent] : segment;
    s.parent = parent;
    int32_t at = -1;
    ERRRET2(addSegment(s, &at));
    if (i >= 0 && i < int32_t(renumber.size())) renumber[i] = at;
  }
  return S_OK;
}

HRESULT CKyBaseLeader::getBaseLeader(IKyBaseLeader** leader, int32_t segment) {
  RETERRIF(!leader, E_POINTER);
  *leader = nullptr;
  RETERRIF(!gpKyObjManager, E_UNEXPECTED);
  kyrIntArray order;
  ERRRET2(getSegmentTree(order, segment));
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLeader, 0), false);
  RETERRIF(!object, E_FAIL);
  void* part = nullptr;
  ERRRET2(object->QueryInterface(IID_IKyBaseLeader, &part));
  IKyBaseLeader* out = static_cast<IKyBaseLeader*>(part);
  std::vector<int32_t> renumber(m_segments.size(), -1);
  for (int32_t i : order) {
    KyTBLSegment s = m_segments[i];
    s.parent = s.parent >= 0 ? renumber[s.parent] : -1;
    int32_t at = -1;
    const HRESULT hr = out->addSegment(s, &at);
    if (FAILED(hr)) {
      _safe_release4ptr(out);
      return hr;
    }
    renumber[i] = at;
  }
  *leader = out;
  return S_OK;
}

// ---------------------------------------------------------------- following references

void CKyBaseLeader::registerDependencies() {
  const kyrWorkID self = ID();
  if (self.IsNull()) return;
  for (const KyTBLSegment& s : m_segments) {
    kyrRegisterReference(self, s.param);
    kyrRegisterReference(self, s.companion);
  }
}

HRESULT CKyBaseLeader::follow(int32_t segment, const kyrWorkID* source) {
  if (!gpKyObjManager) return S_FALSE;
  bool moved = false;
  for (size_t i = 0; i < m_segments.size(); ++i) {
    if (segment >= 0 && int32_t(i) != segment) continue;
    KyTBLSegment& s = m_segments[i];
    for (int end = 0; end < 2; ++end) {
      const KyGeometryParam& p = end == 0 ? s.param : s.companion;
      if (p.isNull() || (source && !(p.targetId() == *source))) continue;
      KyGePoint3d at;
      // An erased or unreadable target leaves the point where it was.
      if (!kyrResolveReference(p, at)) continue;
      KyGePoint3d& point = end == 0 ? s.start : s.end;
      if (point.isEqualTo(at)) continue;
      if (!moved) writeEnabled();
      moved = true;
      point = at;
    }
  }
  return moved ? S_OK : S_FALSE;
}

HRESULT CKyBaseLeader::update(int32_t segment, bool redraw) {
  if (segment == -2) segment = -1;
  RETERRIF(segment != -1 && !valid(segment), E_INVALIDARG);
  follow(segment, nullptr);
  IKyDbObject* db = redraw ? getDbObject() : nullptr;
  if (db) db->update();
  return S_OK;
}

HRESULT CKyBaseLeader::onReactor(IKyObject* source, int32_t reason) {
  RETERRIF(!source, E_POINTER);
  if (reason == 2) return S_OK;  // an erased object leaves the leader as it was
  const kyrWorkID id = source->ID();
  return follow(-1, &id) == S_OK ? S_OK : S_FALSE;
}

HRESULT CKyBaseLeader::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != kKyNotifyCreated) return S_FALSE;
  registerDependencies();
  return S_OK;
}

// ---------------------------------------------------------------- drawing

void CKyBaseLeader::drawSegments(IKyGeometryBuilder* builder) {
  for (const KyTBLSegment& s : m_segments) {
    if (s.start.isEqualTo(s.end)) continue;
    builder->addLine(s.start, s.end);
    if (s.children.IsEmpty() && s.arrow != kArrowNone && s.arrowSize > 0.0)
      builder->addArrow(s.start, s.end, s.arrow, s.arrowSize, s.arrowWidth);
  }
}

HRESULT CKyBaseLeader::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  drawSegments(builder);
  return onDrawBL(builder, -1, KyGeMatrix3d());
}

HRESULT CKyBaseLeader::highlight(IKyGeometryBuilder* builder, int32_t segment, int32_t) {
  RETERRIF(!builder, E_POINTER);
  if (segment == -2) segment = -1;
  RETERRIF(segment != -1 && !valid(segment), E_INVALIDARG);
  for (size_t i = 0; i < m_segments.size(); ++i)
    if (segment == -1 || int32_t(i) == segment) builder->addLine(m_segments[i].start, m_segments[i].end);
  return S_OK;
}

HRESULT CKyBaseLeader::onExplode(kyrGeomEntArray& parts) { return kyrDrawnParts(this, parts); }

HRESULT CKyBaseLeader::getBoundBlock(_kyrBoundBlock& box) { return kyrDrawnBounds(this, box); }

HRESULT CKyBaseLeader::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  for (const KyTBLSegment& s : m_segments) {
    points.Add(s.start);
    points.Add(s.end);
  }
  return S_OK;
}

// ---------------------------------------------------------------- grips

HRESULT CKyBaseLeader::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d&, DWORD) {
  const double unit = kyrGripUnit(viewUnitSize, gripSize);
  KyGePoint3d symbol;
  const bool hasSymbol = symbolPoint(symbol);
  for (size_t i = 0; i < m_segments.size(); ++i) {
    const KyTBLSegment& s = m_segments[i];
    grips.Add(kyrNewDragGrip(s.start, kKyLeaderGrip_Start | INT_PTR(i)));
    if (s.parent < 0 && !hasSymbol) grips.Add(kyrNewDragGrip(s.end, kKyLeaderGrip_End | INT_PTR(i)));
    if (!s.children.IsEmpty()) continue;
    // The arrow menu sits a little way up the segment, clear of the start grip.
    const KyGeVector3d along = s.end - s.start;
    const double length = along.length();
    const KyGePoint3d at = length > 0.0 ? s.start + along * (std::min(2 * unit, length / 2) / length) : s.start;
    grips.Add(new KyGripArrowMenu(at, static_cast<IKyArrowsExtension*>(this), int32_t(i)));
  }
  if (hasSymbol) {
    grips.Add(kyrNewDragGrip(symbol, kKyLeaderGrip_Symbol));
    const KyGePoint3d add = symbol + KyGeVector3d(0, -2 * unit, 0);
    KyGripBLAddLeader* leader = new KyGripBLAddLeader(add, kKyLeaderGrip_AddLeader, symbol);
    leader->m_pntRef = add;
    grips.Add(leader);
  }
  return getGripsBL(grips, unit);
}

void CKyBaseLeader::moveJoint(int32_t segment, const KyGeVector3d& offset) {
  m_segments[segment].start += offset;
  for (int32_t c : m_segments[segment].children)
    if (valid(c)) m_segments[c].end += offset;
}

HRESULT CKyBaseLeader::moveSymbol(const KyGeVector3d& offset) {
  KyGePoint3d old;
  if (!symbolPoint(old)) return S_FALSE;
  writeEnabled();
  ERRRET2(transformSymbol(KyGeMatrix3d::translation(offset)));
  for (KyTBLSegment& s : m_segments)
    if (s.parent < 0 && s.end.isEqualTo(old)) s.end += offset;
  return S_OK;
}

HRESULT CKyBaseLeader::moveLeaderGrip(KyGripData* grip, const KyGeVector3d& offset) {
  const INT_PTR key = grip->m_id;
  const int32_t index = int32_t(key & 0xFFFF);
  if (key == kKyLeaderGrip_Symbol) return moveSymbol(offset);
  if (key == kKyLeaderGrip_AddLeader) {
    KyGePoint3d symbol;
    if (offset.isZeroLength() || !symbolPoint(symbol)) return S_OK;
    kyrIntArray free;
    getFreeSegments(free);
    const KyTBLSegment like = free.IsEmpty() ? KyTBLSegment() : m_segments[free[0]];
    return addSegment(grip->m_pntRef + offset, symbol, -1, like.arrow, like.arrowSize, like.arrowWidth, KyGeometryParam());
  }
  if ((key & ~INT_PTR(0xFFFF)) == kKyLeaderGrip_Start && valid(index)) {
    if (offset.isZeroLength()) return S_OK;
    writeEnabled();
    moveJoint(index, offset);
    // A point dragged away no longer follows its object.
    m_segments[index].param.purge();
    return S_OK;
  }
  if ((key & ~INT_PTR(0xFFFF)) == kKyLeaderGrip_End && valid(index) && m_segments[index].parent < 0) {
    if (offset.isZeroLength()) return S_OK;
    writeEnabled();
    m_segments[index].end += offset;
    m_segments[index].companion.purge();
    return S_OK;
  }
  return S_FALSE;  // not the leader's grip
}

HRESULT CKyBaseLeader::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  RETERRIF(!kyrFinite(offset), E_INVALIDARG);
  for (KyGripData* grip : grips) {
    if (!grip) continue;
    const HRESULT own = moveGripBL(grip, offset);
    ERRRET2(own);
    if (own == S_FALSE) {
      ERRRET2(moveLeaderGrip(grip, offset));
    }
  }
  return S_OK;
}

HRESULT CKyBaseLeader::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  RETERRIF(!kyrFinite(offset), E_INVALIDARG);
  for (int32_t i : indices) RETERRIF(i < 0 || !valid(i / 2), E_INVALIDARG);
  writeEnabled();
  for (int32_t i : indices) {
    const int32_t segment = i / 2;
    const int32_t parent = m_segments[segment].parent;
    if (i % 2 == 0)
      moveJoint(segment, offset);
    else if (parent >= 0)
      moveJoint(parent, offset);
    else
      m_segments[segment].end += offset;
  }
  return S_OK;
}

HRESULT CKyPointLeader::transformSymbol(const KyGeMatrix3d& matrix) {
  KyGePoint3d p = m_position;
  p.transformBy(matrix);
  RETERRIF(!kyrFinite(p), E_INVALIDARG);
  m_position = p;
  return S_OK;
}

HRESULT CKyBaseLeader::onTransform(const KyGeMatrix3d& matrix) {
  std::vector<KyTBLSegment> moved = m_segments;
  for (KyTBLSegment& s : moved) {
    s.start.transformBy(matrix);
    s.end.transformBy(matrix);
    RETERRIF(!kyrFinite(s.start) || !kyrFinite(s.end), E_INVALIDARG);
  }
  writeEnabled();
  ERRRET2(transformSymbol(matrix));
  m_segments = std::move(moved);
  return S_OK;
}

// ---------------------------------------------------------------- stream

HRESULT CKyBaseLeader::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putDword(DWORD(m_segments.size()));
  for (const KyTBLSegment& s : m_segments) {
    stream->putPoint(s.start);
    stream->putPoint(s.end);
    stream->putDword(DWORD(s.arrow));
    stream->putDouble(s.arrowSize);
    stream->putDouble(s.arrowWidth);
    s.param.write(stream);
    stream->putDword(DWORD(s.parent));
    s.companion.write(stream);
  }
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT CKyBaseLeader::readLeaderBlock(IKyrStream* stream, std::vector<KyTBLSegment>& segments) {
  if (const HRESULT opened = kyrOpenReadBlock(stream, L"CKyBaseLeader", kMajor); opened != S_OK) return opened;
  int32_t count = 0;
  HRESULT hr = stream->getDword(count);
  if (SUCCEEDED(hr) && (count < 0 || count > kMaxSegments)) hr = E_FAIL;
  segments.clear();
  for (int32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
    KyTBLSegment s;
    stream->getPoint(s.start);
    stream->getPoint(s.end);
    stream->getDword(s.arrow);
    stream->getDouble(s.arrowSize);
    stream->getDouble(s.arrowWidth);
    hr = s.param.read(stream);
    if (SUCCEEDED(hr)) hr = stream->getDword(s.parent);
    if (SUCCEEDED(hr)) hr = s.companion.read(stream);
    if (SUCCEEDED(hr) && (!kyrFinite(s.start) || !kyrFinite(s.end) || !std::isfinite(s.arrowSize) || !std::isfinite(s.arrowWidth)))
      hr = E_FAIL;
    segments.push_back(s);
  }
  stream->readVersionBlockEnd();
  if (SUCCEEDED(hr)) hr = stream->getError();
  ERRRET2(hr);
  // Children are rebuilt from the parents; a parent out of range or a loop spoils the block.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t parent = segments[i].parent;
    RETERRIF(parent < -1 || parent >= count || parent == i, E_FAIL);
    if (parent >= 0) segments[parent].children.Add(i);
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t steps = 0;
    for (int32_t at = segments[i].parent; at >= 0; at = segments[at].parent)
      RETERRIF(++steps > count, E_FAIL);
  }
  return S_OK;
}

HRESULT CKyBaseLeader::onRead(IKyrStream* stream) {
  std::vector<KyTBLSegment> segments;
  ERRRET2(readLeaderBlock(stream, segments));
  m_segments = std::move(segments);
  return S_OK;
}

HRESULT CKyBaseLeader::copyFrom(IKyEntity* other, DWORD) { return kyrCopyByStream(this, other); }
