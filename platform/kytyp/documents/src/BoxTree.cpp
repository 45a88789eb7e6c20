// The balanced box tree: where a new box goes, how a removed one's place closes, the rotations that
// keep both sides of every node within one level of each other, and building the tree anew.
#include "BoxTree.h"

#include <algorithm>

namespace {
// Small trees are cheap to search however loose: they are built anew less often.
constexpr size_t kLooseChanges = 64;
}  // namespace

KyBox2 KyBox2::around(const KyBox2& a, const KyBox2& b) {
  KyBox2 box;
  for (int k = 0; k < 2; ++k) {
    box.lo[k] = std::min(a.lo[k], b.lo[k]);
    box.hi[k] = std::max(a.hi[k], b.hi[k]);
  }
  return box;
}

int32_t KyBoxTree::insert(const KyBox2& box, uint32_t value) {
  const int32_t leaf = allocate();
  m_nodes[size_t(leaf)].box = box;
  m_nodes[size_t(leaf)].value = value;
  insertLeaf(leaf);
  ++m_leaves;
  ++m_changes;
  return leaf;
}

void KyBoxTree::move(int32_t leaf, const KyBox2& box) {
  if (m_nodes[size_t(leaf)].box == box) return;
  removeLeaf(leaf);
  m_nodes[size_t(leaf)].box = box;
  insertLeaf(leaf);
  ++m_changes;
}

void KyBoxTree::remove(int32_t leaf) {
  removeLeaf(leaf);
  release(leaf);
  --m_leaves;
}

void KyBoxTree::clear() {
  m_nodes.clear();
  m_root = m_free = -1;
  m_leaves = m_changes = 0;
  m_apart = false;
}

void KyBoxTree::beginBatch(size_t count) {
  if (m_changes + count > m_leaves / 2 + kLooseChanges) takeApart();
}

void KyBoxTree::endBatch() {
  if (m_apart) build();
}

void KyBoxTree::takeApart() {
  for (size_t i = 0; i < m_nodes.size(); ++i)
    if (m_nodes[i].height > 0) release(int32_t(i));
  m_root = -1;
  m_apart = true;
}

void KyBoxTree::build() {
  m_apart = false;
  m_changes = 0;
  std::vector<int32_t> leaves;
  leaves.reserve(m_leaves);
  for (size_t i = 0; i < m_nodes.size(); ++i)
    if (m_nodes[i].height == 0) leaves.push_back(int32_t(i));
  if (!leaves.empty()) m_root = buildOver(leaves.data(), leaves.size(), -1);
}

int32_t KyBoxTree::buildOver(int32_t* leaves, size_t count, int32_t parent) {
  if (count == 1) {
    m_nodes[size_t(leaves[0])].parent = parent;
    return leaves[0];
  }
  auto centre = [&](int32_t leaf, int axis) { return m_nodes[size_t(leaf)].box.lo[axis] + m_nodes[size_t(leaf)].box.hi[axis]; };
  double lo[2] = {centre(leaves[0], 0), centre(leaves[0], 1)}, hi[2] = {lo[0], lo[1]};
  for (size_t i = 1; i < count; ++i)
    for (int k = 0; k < 2; ++k) {
      lo[k] = std::min(lo[k], centre(leaves[i], k));
      hi[k] = std::max(hi[k], centre(leaves[i], k));
    }
  const int axis = hi[0] - lo[0] >= hi[1] - lo[1] ? 0 : 1;
  const size_t half = count / 2;
  std::nth_element(leaves, leaves + half, leaves + count,
                   [&](int32_t a, int32_t b) { return centre(a, axis) < centre(b, axis); });
  const int32_t node = allocate();
  m_nodes[size_t(node)].parent = parent;
  const int32_t first = buildOver(leaves, half, node);
  const int32_t second = buildOver(leaves + half, count - half, node);
  Node& n = m_nodes[size_t(node)];
  n.child1 = first;
  n.child2 = second;
  fit(n);
  return node;
}

int32_t KyBoxTree::allocate() {
  if (m_free < 0) {
    m_nodes.emplace_back();
    return int32_t(m_nodes.size() - 1);
  }
  const int32_t node = m_free;
  m_free = m_nodes[size_t(node)].nextFree;
  m_nodes[size_t(node)] = Node();
  return node;
}

void KyBoxTree::release(int32_t node) {
  m_nodes[size_t(node)].height = -1;
  m_nodes[size_t(node)].nextFree = m_free;
  m_free = node;
}

// Goes down while a child's side costs less than a new parent here: the cost of a place is the
// perimeter of the new parent's box plus the growth it brings to every box above it.
int32_t KyBoxTree::siblingFor(const KyBox2& box) const {
  int32_t index = m_root;
  while (m_nodes[size_t(index)].child1 >= 0) {
    const Node& n = m_nodes[size_t(index)];
    const double combined = KyBox2::around(n.box, box).perimeter();
    const double here = 2.0 * combined;
    const double inherited = 2.0 * (combined - n.box.perimeter());
    auto costOf = [&](int32_t child) {
      const Node& c = m_nodes[size_t(child)];
      const double grown = KyBox2::around(c.box, box).perimeter();
      return (c.child1 < 0 ? grown : grown - c.box.perimeter()) + inherited;
    };
    const double cost1 = costOf(n.child1), cost2 = costOf(n.child2);
    if (here < cost1 && here < cost2) break;
    index = cost1 < cost2 ? n.child1 : n.child2;
  }
  return index;
}

void KyBoxTree::insertLeaf(int32_t leaf) {
  if (m_apart) return;
  if (m_root < 0) {
    m_root = leaf;
    m_nodes[size_t(leaf)].parent = -1;
    return;
  }
  const int32_t sibling = siblingFor(m_nodes[size_t(leaf)].box);
  const int32_t oldParent = m_nodes[size_t(sibling)].parent;
  const int32_t parent = allocate();
  Node& p = m_nodes[size_t(parent)];
  p.parent = oldParent;
  p.child1 = sibling;
  p.child2 = leaf;
  fit(p);
  if (oldParent < 0) {
    m_root = parent;
  } else {
    Node& o = m_nodes[size_t(oldParent)];
    (o.child1 == sibling ? o.child1 : o.child2) = parent;
  }
  m_nodes[size_t(sibling)].parent = parent;
  m_nodes[size_t(leaf)].parent = parent;
  refitUp(oldParent);
}

// The leaf's parent goes and the leaf's sibling takes its place.
void KyBoxTree::removeLeaf(int32_t leaf) {
  if (m_apart) return;
  if (leaf == m_root) {
    m_root = -1;
    return;
  }
  const int32_t parent = m_nodes[size_t(leaf)].parent;
  const Node& p = m_nodes[size_t(parent)];
  const int32_t grandParent = p.parent;
  const int32_t sibling = p.child1 == leaf ? p.child2 : p.child1;
  m_nodes[size_t(sibling)].parent = grandParent;
  if (grandParent < 0) {
    m_root = sibling;
  } else {
    Node& g = m_nodes[size_t(grandParent)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
  }
  release(parent);
  m_nodes[size_t(leaf)].parent = -1;
  refitUp(grandParent);
}

void KyBoxTree::refitUp(int32_t node) {
  while (node >= 0) {
    node = rotate(node);
    fit(m_nodes[size_t(node)]);
    node = m_nodes[size_t(node)].parent;
  }
}

// The node, or the child that took its place when one side was two levels taller.
int32_t KyBoxTree::rotate(int32_t node) {
  const Node& n = m_nodes[size_t(node)];
  if (n.child1 < 0 || n.height < 2) return node;
  const int32_t lean = m_nodes[size_t(n.child2)].height - m_nodes[size_t(n.child1)].height;
  if (lean >= -1 && lean <= 1) return node;
  const int32_t upper = lean > 1 ? n.child2 : n.child1;
  lift(node, upper);
  return upper;
}

// The child upper takes node's place; node keeps its other child and takes the lower of upper's
// two children, upper keeps the taller one.
void KyBoxTree::lift(int32_t node, int32_t upper) {
  Node& a = m_nodes[size_t(node)];
  Node& c = m_nodes[size_t(upper)];
  const bool firstTaller = m_nodes[size_t(c.child1)].height > m_nodes[size_t(c.child2)].height;
  const int32_t taller = firstTaller ? c.child1 : c.child2;
  const int32_t lower = firstTaller ? c.child2 : c.child1;
  c.parent = a.parent;
  if (c.parent < 0) {
    m_root = upper;
  } else {
    Node& p = m_nodes[size_t(c.parent)];
    (p.child1 == node ? p.child1 : p.child2) = upper;
  }
  a.parent = upper;
  c.child1 = node;
  c.child2 = taller;
  (a.child1 == upper ? a.child1 : a.child2) = lower;
  m_nodes[size_t(lower)].parent = node;
  fit(a);
  fit(c);
}

void KyBoxTree::fit(Node& n) const {
  const Node& c1 = m_nodes[size_t(n.child1)];
  const Node& c2 = m_nodes[size_t(n.child2)];
  n.box = KyBox2::around(c1.box, c2.box);
  n.height = 1 + std::max(c1.height, c2.height);
}
