// The node storage and the contour functions on small plans: a 3x3 room grid, an L-shaped room
// with an arc side, T and X crossings, overlapping and touching collinear walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "qdcore/QDCore.h"

namespace {

// Holds a storage and its vectors for one test.
class Plan {
public:
  Plan() : m_vectors(CreateVectorStorage()), m_nodes(CreateNodeStorage(0)) {}
  ~Plan() {
    m_nodes->Release();
    m_vectors->Release();
  }
  Plan& add(const MLine& l, CMObject* owner = nullptr) {
    CVector* v = CreateVector(l, owner);
    m_vectors->add(v);
    v->Release();
    return *this;
  }
  long build() {
    NodeStorageParams p;
    p.source = m_vectors;
    p.tolerance = 1e-5;
    p.reserved2 = 0;
    return m_nodes->build(p);
  }
  INodeStorage* nodes() const { return m_nodes; }
  IVectorStorage* vectors() const { return m_vectors; }

private:
  IVectorStorage* m_vectors;
  INodeStorage* m_nodes;
};

// Three rooms by three of 1 x 1 with shared walls: four long lines each way.
void addGrid(Plan& plan, int n = 3) {
  for (int k = 0; k <= n; ++k) {
    plan.add(MLine({0, double(k)}, {double(n), double(k)}));
    plan.add(MLine({double(k), 0}, {double(k), double(n)}));
  }
}

FRect rect(double l, double b, double r, double t) {
  FRect x;
  x.add(FPoint(l, b));
  x.add(FPoint(r, t));
  return x;
}

bool isChain(const MLineArray& c) {
  for (int i = 0; i < c.GetSize(); ++i)
    if (!c[i].end.isEqual(c[(i + 1) % c.GetSize()].start)) return false;
  return c.GetSize() > 1;
}

TEST(NodeStorage, GridGivesNineRoomsAndOneOuterOutline) {
  Plan plan;
  addGrid(plan);
  ASSERT_EQ(plan.build(), 0);
  EXPECT_EQ(plan.nodes()->getNodeCount(), 16);
  EXPECT_EQ(plan.nodes()->getLinkCount(), 24);

  std::vector<MLineArray> rooms, outers;
  EXPECT_EQ(MGetOutlines(plan.nodes(), &rooms, &outers), 9);
  ASSERT_EQ(rooms.size(), 9u);
  std::set<std::pair<int, int>> cells;
  for (const MLineArray& room : rooms) {
    EXPECT_TRUE(isChain(room));
    EXPECT_FALSE(MIsContourCW(room));
    EXPECT_NEAR(MGetContourArea(room), 1.0, 1e-12);
    const FRect e = room.extents();
    cells.insert({int(std::lround(e.left)), int(std::lround(e.bottom))});
  }
  EXPECT_EQ(cells.size(), 9u);
  ASSERT_EQ(outers.size(), 1u);
  EXPECT_TRUE(MIsContourCW(outers[0]));

  MLineArray outline;
  ASSERT_TRUE(MGetOutline(outline, plan.nodes()));
  EXPECT_TRUE(isChain(outline));
  EXPECT_TRUE(MIsContourCW(outline));
  EXPECT_NEAR(MGetContourArea(outline), -9.0, 1e-12);
  EXPECT_EQ(outline.GetSize(), 12);
  EXPECT_EQ(MSmoothContour(outline), 4);
  EXPECT_NEAR(MGetContourArea(outline), -9.0, 1e-12);
  MReverseContour(outline);
  EXPECT_FALSE(MIsContourCW(outline));
}

TEST(NodeStorage, SearchFindsTheRoomAroundEachSeed) {
  Plan plan;
  addGrid(plan);
  ASSERT_EQ(plan.build(), 0);
  IMList* links = CreateList();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      MLineArray room;
      ASSERT_EQ(MSearchContour(room, links, FPoint(i + 0.5, j + 0.5), plan.nodes(), 0), 1);
      EXPECT_EQ(room.GetSize(), 4);
      EXPECT_EQ(links->count(), 4);
      const FRect e = room.extents();
      EXPECT_NEAR(e.left, i, 1e-12);
      EXPECT_NEAR(e.bottom, j, 1e-12);
      EXPECT_NEAR(e.right, i + 1, 1e-12);
      EXPECT_EQ(MCheckPointInContour(room, FPoint(i + 0.5, j + 0.5)), 1);
    }
  // From outside: the outer boundary.
  MLineArray outer;
  ASSERT_EQ(MSearchContour(outer, links, FPoint(-1, 1.5), plan.nodes()), 1);
  EXPECT_NEAR(MGetContourArea(outer), -9.0, 1e-12);
  // Marking the found links used lets the next search find the next outer contour: the inner
  // walls alone still close the middle room.
  const auto useAll = [&links]() {
    for (int k = 0; k < links->count(); ++k) static_cast<ILink*>(links->getAt(k))->use(0, 1);
  };
  useAll();
  ASSERT_EQ(MSearchContour(outer, links, FPoint(-1, 1.5), plan.nodes(), 0), 1);
  EXPECT_NEAR(MGetContourArea(outer), -1.0, 1e-12);
  useAll();
  EXPECT_EQ(MSearchContour(outer, links, FPoint(-1, 1.5), plan.nodes(), 0), 0);
  EXPECT_TRUE(outer.IsEmpty());
  EXPECT_EQ(links->count(), 0);
  EXPECT_EQ(MSearchContour(outer, FPoint(-1, 1.5), plan.nodes(), kQDSearchUsed), 1);
  EXPECT_NEAR(MGetContourArea(outer), -9.0, 1e-12);
  links->Release();
}

TEST(NodeStorage, HiddenLinksStayHiddenAndOutOfOutlines) {
  Plan plan;
  addGrid(plan);
  ASSERT_EQ(plan.build(), 0);
  KyrArray<int> found;
  // The wall between the two lower-left rooms.
  ASSERT_EQ(plan.nodes()->searchLinks(rect(0.9, 0.4, 1.1, 0.6), found), 1);
  ILink* wall = plan.nodes()->getLink(found[0]);
  EXPECT_EQ(wall->asMLine().middle(), FPoint(1, 0.5));
  wall->setState(wall->getState() | ILink::kHidden);

  std::vector<MLineArray> rooms;
  EXPECT_EQ(MGetOutlines(plan.nodes(), &rooms, nullptr), 8);
  MLineArray merged;
  ASSERT_EQ(MSearchContour(merged, FPoint(0.5, 0.5), plan.nodes()), 1);
  EXPECT_NEAR(MGetContourArea(merged), 2.0, 1e-12);
  ASSERT_EQ(MSearchContour(merged, FPoint(0.5, 0.5), plan.nodes(), kQDSearchHidden), 1);
  EXPECT_NEAR(MGetContourArea(merged), 1.0, 1e-12);
  EXPECT_TRUE(wall->isHidden());
  EXPECT_TRUE(plan.nodes()->getLink(found[0])->isHidden());
}

TEST(NodeStorage, RectangleSearchReturnsExactlyTheTouchedLinks) {
  Plan plan;
  addGrid(plan);
  plan.add(MLine({3, 1}, {3, 2}, 0.5));  // a bay window: arc outside the right wall
  ASSERT_EQ(plan.build(), 0);
  struct Case { FRect r; int count; } cases[] = {
      {rect(1.4, 0.4, 1.6, 0.6), 0},          // inside a room
      {rect(0.9, 0.9, 1.1, 1.1), 4},          // round an inner node
      {rect(-1, -1, 4, 4), 25},               // everything
      {rect(3.2, 1.4, 3.3, 1.6), 1},          // the arc's bulge only (its rise is 0.25)
      {rect(3.3, 1.4, 3.4, 1.6), 0},          // past it
      {rect(1.5, 3.0, 1.6, 3.5), 1},          // touching the top wall's edge
  };
  for (const Case& c : cases) {
    KyrArray<int> found;
    EXPECT_EQ(plan.nodes()->searchLinks(c.r, found), c.count) << c.r.left << "," << c.r.bottom;
    for (int li : found) {
      const MLine l = plan.nodes()->getLink(li)->asMLine();
      const FPoint mid((c.r.left + c.r.right) / 2, (c.r.bottom + c.r.top) / 2);
      EXPECT_LE(l.getDistance(mid), std::hypot(c.r.right - c.r.left, c.r.top - c.r.bottom));
    }
  }
  int buffer[32];
  EXPECT_EQ(plan.nodes()->searchNodes(rect(0.5, 0.5, 2.5, 2.5), buffer, 32), 4);
  EXPECT_EQ(plan.nodes()->searchNodes(rect(-1, -1, 5, 5), buffer, 3), 3);
  EXPECT_EQ(plan.nodes()->getNextLink(-1), 0);
  EXPECT_EQ(plan.nodes()->getNextLink(plan.nodes()->getLinkCount() - 1), -1);
}

TEST(NodeStorage, SplitsCrossingsAndMergesSharedGround) {
  int ownerA = 0, ownerB = 0;
  CMObject* a = reinterpret_cast<CMObject*>(&ownerA);
  CMObject* b = reinterpret_cast<CMObject*>(&ownerB);
  struct Case {
    const char* name;
    std::vector<MLine> lines;
    int nodes, links;
  } cases[] = {
      {"T", {MLine({0, 0}, {2, 0}), MLine({1, 0}, {1, 1})}, 4, 3},
      {"X", {MLine({0, 0}, {2, 2}), MLine({0, 2}, {2, 0})}, 5, 4},
      {"overlap", {MLine({0, 0}, {2, 0}), MLine({1, 0}, {3, 0})}, 4, 3},
      {"touch", {MLine({0, 0}, {1, 0}), MLine({1, 0}, {2, 0})}, 3, 2},
      {"near touch", {MLine({0, 0}, {1, 0}), MLine({1.000001, 0.000001}, {2, 0})}, 3, 2},
      {"arc across a line", {MLine({-2, 0.5}, {2, 0.5}), MLine({1, 0}, {-1, 0}, 1.0)}, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    for (size_t i = 0; i < c.lines.size(); ++i) plan.add(c.lines[i], i == 0 ? a : b);
    ASSERT_EQ(plan.build(), 0);
    EXPECT_EQ(plan.nodes()->getNodeCount(), c.nodes);
    EXPECT_EQ(plan.nodes()->getLinkCount(), c.links);
    for (int li = 0; li < plan.nodes()->getLinkCount(); ++li) {
      const ILink* l = plan.nodes()->getLink(li);
      FPoint s, e;
      plan.nodes()->getNode(l->getStartNode(), s);
      plan.nodes()->getNode(l->getEndNode(), e);
      EXPECT_EQ(s, l->getStart());
      EXPECT_EQ(e, l->getEnd());
    }
  }
  // The shared stretch of the overlap keeps both walls' vectors.
  Plan plan;
  plan.add(MLine({0, 0}, {2, 0}), a).add(MLine({3, 0}, {1, 0}), b);
  ASSERT_EQ(plan.build(), 0);
  KyrArray<int> found;
  ASSERT_EQ(plan.nodes()->searchLinks(rect(1.4, -0.1, 1.6, 0.1), found), 1);
  const ILink* shared = plan.nodes()->getLink(found[0]);
  ASSERT_EQ(shared->getVectorCount(), 2);
  EXPECT_EQ(shared->getPrimaryVector()->GetOwner(), a);
  EXPECT_EQ(shared->getVector(1)->GetOwner(), b);
}

// An L-shaped room whose right wall bulges out as an arc (rise 0.5 over the chord of 2).
void addLRoom(Plan& plan) {
  plan.add(MLine({0, 0}, {4, 0}))
      .add(MLine({4, 0}, {4, 2}, 0.5))
      .add(MLine({4, 2}, {2, 2}))
      .add(MLine({2, 2}, {2, 4}))
      .add(MLine({2, 4}, {0, 4}))
      .add(MLine({0, 4}, {0, 0}));
}

TEST(Contours, ArcSidesStayArcs) {
  Plan plan;
  addLRoom(plan);
  ASSERT_EQ(plan.build(), 0);
  MLineArray outline;
  ASSERT_TRUE(MGetOutline(outline, plan.nodes()));
  EXPECT_EQ(outline.GetSize(), 6);
  EXPECT_EQ(std::count_if(outline.begin(), outline.end(), [](const MLine& l) { return l.isArc(); }), 1);
  const double bay = MCalcArcAreaCH(2.0, 0.5);
  EXPECT_NEAR(MGetContourArea(outline), -(12.0 + bay), 1e-9);

  MLineArray room;
  ASSERT_EQ(MSearchContour(room, FPoint(4.3, 1), plan.nodes()), 1);  // a seed in the bay
  EXPECT_NEAR(MGetContourArea(room), 12.0 + bay, 1e-9);

  struct Case { MLine line; int where; } cases[] = {
      {MLine({1, 1}, {1, 3}), 1},          // inside
      {MLine({0, 1}, {0, 3}), 0},          // along the boundary
      {MLine({3, 3}, {3.5, 3.5}), -1},     // outside, in the L's notch
      {MLine({1, 1}, {3, 3}), -1},         // leaving the room
      {MLine({3, 1}, {4.3, 1}), 1},        // into the bay
      {MLine({3, 1}, {4.6, 1}), -1},       // through the bay
      {MLine({4, 0}, {4, 2}, 0.5), 0},     // the arc itself
      {MLine({1, 0}, {1, 4}), 1},          // wall to wall, inside
  };
  for (const Case& c : cases) EXPECT_EQ(MCheckLineInContour(room, c.line), c.where) << c.line.start.x << "," << c.line.start.y;
  EXPECT_EQ(MCheckLineInContour(MLineArray(), MLine({0, 0}, {1, 0})), -2);
}

TEST(Contours, SmoothingJoinsContinuingLinesOnly) {
  MLineArray c;
  c.Add(MLine({0, 0}, {1, 0}));
  c.Add(MLine({1, 0}, {2, 0}));
  c.Add(MLine({2, 0}, {2, 0}));  // a zero-length piece
  c.Add(MLine({2, 0}, {0, 2}, std::tan(3.14159265358979323846 / 16)));
  c.Add(MLine({0, 2}, {-2, 0}, std::tan(3.14159265358979323846 / 16)));  // not the same circle
  c.Add(MLine({-2, 0}, {-1, 0}));
  c.Add(MLine({-1, 0}, {0, 0}));
  EXPECT_EQ(MSmoothContour(c), 3);
  EXPECT_EQ(c[0].start, FPoint(-2, 0));  // the last line joined the first
  EXPECT_EQ(c[0].end, FPoint(2, 0));
}

TEST(NodeStorage, CapacityAndBadInput) {
  EXPECT_EQ(CreateNodeStorage(9), nullptr);
  INodeStorage* small = CreateNodeStorage(4);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->getCapacity(), 64);
  Plan plan;
  addGrid(plan, 10);  // 220 links
  EXPECT_EQ(small->build(plan.vectors()), E_OUTOFMEMORY);
  EXPECT_EQ(small->getLinkCount(), 0);
  EXPECT_EQ(small->build(NodeStorageParams()), E_INVALIDARG);
  MLineArray out;
  EXPECT_FALSE(MGetOutline(out, small));
  EXPECT_EQ(MSearchContour(out, FPoint(0, 0), small), 0);
  EXPECT_FALSE(MGetOutline(out, nullptr));
  small->Release();
  ASSERT_EQ(plan.build(), 0);
  EXPECT_EQ(plan.nodes()->getLinkCount(), 220);
}

TEST(NodeStorage, LongDiagonalsOverManySmallWalls) {
  Plan plan;
  const int n = 30;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) plan.add(MLine({double(j), double(i)}, {j + 1.0, double(i)})).add(MLine({double(i), double(j)}, {double(i), j + 1.0}));
  plan.add(MLine({0, 0}, {double(n), double(n)})).add(MLine({0, double(n)}, {double(n), 0}));
  ASSERT_EQ(plan.build(), 0);
  // Each diagonal halves the thirty rooms it runs through.
  EXPECT_EQ(MGetOutlines(plan.nodes(), nullptr, nullptr), n * n + 2 * n);
  KyrArray<int> found;
  ASSERT_EQ(plan.nodes()->searchLinks(rect(7.45, 7.45, 7.55, 7.55), found), 1);
  EXPECT_NEAR(plan.nodes()->getLink(found[0])->asMLine().length(), std::sqrt(2.0), 1e-9);
}

// Links leave a node counter-clockwise from the east, whichever way their walls were drawn.
TEST(NodeStorage, LinksLeaveEachNodeCounterClockwise) {
  Plan plan;
  const FPoint c(2, 1);
  const FPoint ends[] = {{5, 1}, {2, -3}, {-1, 1}, {2, 6}, {4, 3}, {0, 3.5}, {0.5, -0.5}, {3, -1}};
  for (size_t i = 0; i < std::size(ends); ++i) plan.add(i % 2 ? MLine(ends[i], c) : MLine(c, ends[i]));
  ASSERT_EQ(plan.build(), 0);
  int centre = -1;
  for (int n = 0; n < plan.nodes()->getNodeCount(); ++n) {
    FPoint p;
    plan.nodes()->getNode(n, p);
    if (p == c) centre = n;
  }
  ASSERT_GE(centre, 0);
  ASSERT_EQ(plan.nodes()->getNodeLinkCount(centre), 8);
  double last = -1.0;
  for (int k = 0; k < 8; ++k) {
    const ILink* l = plan.nodes()->getLink(plan.nodes()->getNodeLink(centre, k));
    const FPoint away = l->getStartNode() == centre ? l->getEnd() : l->getStart();
    double angle = std::atan2(away.y - c.y, away.x - c.x);
    if (angle < 0) angle += 2 * std::acos(-1.0);
    EXPECT_GT(angle, last) << "link " << k;
    last = angle;
  }
}

TEST(NodeStorage, DanglingLinesCloseNothing) {
  Plan plan;
  plan.add(MLine({0, 0}, {2, 0})).add(MLine({1, 0}, {1, 1}));  // a T
  ASSERT_EQ(plan.build(), 0);
  MLineArray out;
  EXPECT_FALSE(MGetOutline(out, plan.nodes()));
  // Two rooms joined by a corridor line: the corridor is a bridge, no outline.
  Plan two;
  for (double x : {0.0, 5.0}) {
    two.add(MLine({x, 0}, {x + 1, 0})).add(MLine({x + 1, 0}, {x + 1, 1})).add(MLine({x + 1, 1}, {x, 1})).add(MLine({x, 1}, {x, 0}));
  }
  two.add(MLine({1, 0.5}, {5, 0.5}));
  ASSERT_EQ(two.build(), 0);
  std::vector<MLineArray> rooms, outers;
  EXPECT_EQ(MGetOutlines(two.nodes(), &rooms, &outers), 2);
  EXPECT_EQ(outers.size(), 2u);
  for (const MLineArray& o : outers) EXPECT_EQ(o.GetSize(), 5);  // the corridor's foot splits a wall
}
}  // namespace
