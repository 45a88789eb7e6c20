// KyBoxTree: a tree of axis-parallel boxes in the plane that finds the boxes meeting a query box,
// kept balanced while boxes come, move and go, each change costing a walk from a leaf to the root.
//
// Leaves hold the boxes and a value of the owner's; inner nodes hold the box around their two
// children. A new leaf goes beside the node that its box enlarges least (by perimeter), and each
// node on the way up is rotated when one child's subtree grows two levels taller than the other's,
// so the height stays logarithmic whatever the order boxes come in. Boxes put in one at a time from
// an empty tree leave its upper levels loose, though, so once the changes since the tree was built
// reach half its leaves, the next batch of changes takes it apart and builds it anew: boxes split at
// the median along the wider side, level by level. A batch costs O(n log n) at most every n/2
// changes, and the tree stays about as tight as a tree built at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct KyBox2 {
  double lo[2] = {0.0, 0.0};
  double hi[2] = {0.0, 0.0};

  bool meets(const KyBox2& o) const { return lo[0] <= o.hi[0] && o.lo[0] <= hi[0] && lo[1] <= o.hi[1] && o.lo[1] <= hi[1]; }
  bool operator==(const KyBox2&) const = default;
  double perimeter() const { return 2.0 * ((hi[0] - lo[0]) + (hi[1] - lo[1])); }
  static KyBox2 around(const KyBox2& a, const KyBox2& b);
};

class KyBoxTree {
 public:
  // The leaf made for the box; its id stays the leaf's until it is removed.
  int32_t insert(const KyBox2& box, uint32_t value);
  void move(int32_t leaf, const KyBox2& box);
  void remove(int32_t leaf);
  void clear();
  // About count changes follow until endBatch; no query in between.
  void beginBatch(size_t count);
  void endBatch();
  size_t size() const { return m_leaves; }
  int32_t height() const { return m_root < 0 ? 0 : m_nodes[size_t(m_root)].height + 1; }

  // Calls visit(value) for each leaf whose box meets the query box, in no particular order.
  template <class Visit>
  void query(const KyBox2& box, Visit&& visit) const {
    if (m_root < 0) return;
    int32_t stack[kMaxStack];
    int depth = 0;
    stack[depth++] = m_root;
    while (depth > 0) {
      const Node& n = m_nodes[size_t(stack[--depth])];
      if (!n.box.meets(box)) continue;
      if (n.child1 < 0) {
        visit(n.value);
        continue;
      }
      stack[depth++] = n.child1;
      stack[depth++] = n.child2;
    }
  }

 private:
  // Balancing keeps the height under about 1.44 log2 of the leaf count: far below this for any
  // count that fits in memory.
  static constexpr int kMaxStack = 256;

  struct Node {
    KyBox2 box;
    int32_t parent = -1;
    int32_t child1 = -1;  // -1 for a leaf
    int32_t child2 = -1;
    int32_t height = 0;  // 0 for a leaf, -1 for a free node
    uint32_t value = 0;
    int32_t nextFree = -1;
  };

  int32_t allocate();
  void release(int32_t node);
  void insertLeaf(int32_t leaf);
  void removeLeaf(int32_t leaf);
  int32_t siblingFor(const KyBox2& box) const;
  // Refits the boxes and heights from node up to the root, rotating where the tree leans.
  void refitUp(int32_t node);
  int32_t rotate(int32_t node);
  void lift(int32_t node, int32_t upper);
  void fit(Node& n) const;
  void takeApart();
  void build();
  int32_t buildOver(int32_t* leaves, size_t count, int32_t parent);

  std::vector<Node> m_nodes;
  int32_t m_root = -1;
  int32_t m_free = -1;
  size_t m_leaves = 0;
  size_t m_changes = 0;  // inserts and moves since the tree was built
  bool m_apart = false;  // changes only set the leaves until the tree is built
};
