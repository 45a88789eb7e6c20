// The box tree against a plain list of the same boxes: the same answers to every query through
// inserts, moves and removals, one at a time and in batches that build the tree anew, and a height
// that stays logarithmic whatever the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "BoxTree.h"

namespace {

class BoxTreeTest : public ::testing::Test {
 protected:
  // Mostly small boxes over a wide field, with points, one box repeated many times and a few
  // boxes as wide as the field among them.
  KyBox2 randomBox() {
    std::uniform_real_distribution<double> at(-1000.0, 1000.0), size(0.0, 20.0);
    const int kind = int(m_random() % 10);
    if (kind == 0) return {{3, 3}, {7, 9}};
    const double x = at(m_random), y = at(m_random);
    if (kind == 1) return {{x, y}, {x, y}};
    if (kind == 2 && m_random() % 10 == 0) return {{-1000, y}, {1000, y + 1}};
    return {{x, y}, {x + size(m_random), y + size(m_random)}};
  }
  void insert(const KyBox2& box) {
    const uint32_t value = m_next++;
    m_leaves[value] = m_tree.insert(box, value);
    m_boxes[value] = box;
  }
  void expectSameAnswers() {
    for (int q = 0; q < 200; ++q) {
      KyBox2 query = randomBox();
      if (q % 4 == 0) query = {{query.lo[0] - 100, query.lo[1] - 100}, {query.hi[0] + 100, query.hi[1] + 100}};
      std::vector<uint32_t> got, want;
      m_tree.query(query, [&](uint32_t v) { got.push_back(v); });
      for (const auto& [value, box] : m_boxes)
        if (box.meets(query)) want.push_back(value);
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, want) << "query " << q;
    }
    EXPECT_EQ(m_tree.size(), m_boxes.size());
  }

  std::mt19937 m_random{20240611};
  KyBoxTree m_tree;
  std::map<uint32_t, int32_t> m_leaves;
  std::map<uint32_t, KyBox2> m_boxes;
  uint32_t m_next = 0;
};

TEST_F(BoxTreeTest, AnswersAsAPlainListThroughInsertsMovesAndRemovals) {
  // Each phase one change at a time, then as one batch (large enough to build the tree anew).
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "one at a time");
    if (batch) m_tree.beginBatch(3000);
    for (int i = 0; i < 3000; ++i) insert(randomBox());
    if (batch) m_tree.endBatch();
    expectSameAnswers();
    if (batch) m_tree.beginBatch(m_boxes.size());
    for (auto& [value, box] : m_boxes) {
      if (m_random() % 3) continue;
      box = randomBox();
      m_tree.move(m_leaves[value], box);
    }
    if (batch) m_tree.endBatch();
    expectSameAnswers();
    if (batch) m_tree.beginBatch(m_boxes.size());
    for (auto it = m_boxes.begin(); it != m_boxes.end();) {
      if (m_random() % 2) {
        ++it;
        continue;
      }
      m_tree.remove(m_leaves[it->first]);
      it = m_boxes.erase(it);
    }
    for (int i = 0; i < 500; ++i) insert(randomBox());
    if (batch) m_tree.endBatch();
    expectSameAnswers();
  }
  for (const auto& [value, box] : m_boxes) m_tree.remove(m_leaves[value]);
  m_boxes.clear();
  expectSameAnswers();
  EXPECT_EQ(m_tree.height(), 0);
}

// Boxes along a line, in order and then the other way, are the worst case of an unbalanced tree.
TEST_F(BoxTreeTest, HeightStaysLogarithmic) {
  const int count = 1 << 14;
  for (int i = 0; i < count; ++i) insert({{double(i), 0}, {i + 0.5, 1}});
  EXPECT_LE(m_tree.height(), 2 * 14);
  for (int i = 0; i < count; ++i) m_tree.move(m_leaves[uint32_t(i)], {{double(-i), 5}, {-i + 0.5, 6}});
  EXPECT_LE(m_tree.height(), 2 * 14);
  for (int i = 0; i < count; i += 2) m_tree.remove(m_leaves[uint32_t(i)]);
  EXPECT_LE(m_tree.height(), 2 * 13);
}

}  // namespace
