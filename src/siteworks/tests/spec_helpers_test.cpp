// The data-row group of a specification table fitted to its items, and hatch patterns scaled.
#include <gtest/gtest.h>

#include "roadtools/RoadSpecHelpers.h"
#include "testsupport/KyDocumentTest.h"

namespace {
struct SpecTableTest : KyDocumentTest {
  IKyTable* table() {
    IKyObject* object = make(IID_IKyTable, false);
    auto* t = dynamic_cast<IKyTable*>(object);
    if (t) t->setRowCount(0), t->setColCount(1);
    return t;
  }
  static int32_t dataRows(IKyTable* t) {
    int32_t n = 0;
    for (int32_t r = 0; r < t->getRowCountAbs(); ++r) {
      int32_t section = 0;
      t->getRowSection(r, section);
      n += section == kKyTableSection_None ? 1 : 0;
    }
    return n;
  }
};
}  // namespace

TEST_F(SpecTableTest, TheDataGroupFollowsTheItemCount) {
  IKyTable* t = table();
  ASSERT_TRUE(t);
  int32_t first = -1;
  EXPECT_EQ(EnsureSpecTableRows(nullptr, 1, first), E_FAIL);
  EXPECT_EQ(EnsureSpecTableRows(t, -1, first), E_FAIL);
  ASSERT_EQ(EnsureSpecTableRows(t, 3, first), S_OK);  // no rows at all: three data rows
  EXPECT_EQ(first, 0);
  EXPECT_EQ(dataRows(t), 3);

  // A template: a header row, one data row and a footer row.
  IKyTable* u = table();
  ASSERT_TRUE(u);
  u->insertRows(0, kKyTableSection_Header, 1);
  u->insertRows(1, kKyTableSection_None, 1);
  u->insertRows(2, kKyTableSection_Footer, 1);
  u->setCellText(1, 0, L"item");
  ASSERT_EQ(EnsureSpecTableRows(u, 0, first), S_OK);  // one data row stays
  EXPECT_EQ(dataRows(u), 1);
  ASSERT_EQ(EnsureSpecTableRows(u, 4, first), S_OK);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(dataRows(u), 4);
  EXPECT_EQ(u->getRowCountAbs(), 6);
  KyrStringW text;
  u->getCellText(text, 4, 0);
  EXPECT_EQ(text, KyrStringW(L"item"));  // copies of the data row
  int32_t section = 0;
  u->getRowSection(5, section);
  EXPECT_EQ(section, kKyTableSection_Footer);
}

TEST_F(SpecTableTest, OwnerSwitchTurnsTheValueAndTakesTheReference) {
  IKyObject* line = make(IID_IKyLine);
  ASSERT_TRUE(line);
  auto* host = face<IKyDbEntity>(line, IID_IKyDbEntity);
  ASSERT_TRUE(host);
  IKyObject* none = nullptr;
  EXPECT_FALSE(SetOwnerSwitch(none, true, false));
  const double before = host->getVisibility();
  ASSERT_NEAR(before, 1.0, 1e-9);
  IKyObject* owner = line;
  owner->AddRef();
  ASSERT_TRUE(SetOwnerSwitch(owner, false, true));
  EXPECT_EQ(owner, nullptr);
  EXPECT_NEAR(host->getVisibility(), 0.0, 1e-9);
  owner = line;
  owner->AddRef();
  ASSERT_TRUE(SetOwnerSwitch(owner, true, false));
  EXPECT_NEAR(host->getVisibility(), 1.0, 1e-9);
}

TEST(SpecHelpers, HatchPatternsScaleWhenBothValuesAreSet) {
  KyrGeomEntArray entries;
  kyrHatch scaled, flat;
  scaled.m_scale = 2.0;
  scaled.m_spacing = 1.0;
  flat.m_scale = 2.0;
  flat.m_spacing = 0.0;
  KyrEntityGeometry a, b;
  a = scaled;
  b = flat;
  entries.Add(a);
  entries.Add(b);
  entries.Add(KyrEntityGeometry(KyGePoint3d(0, 0, 0)));
  EXPECT_EQ(ScaleHatchPatterns(nullptr, 1.25), 0);
  EXPECT_EQ(ScaleHatchPatterns(&entries, 0.0001), 0);
  EXPECT_EQ(ScaleHatchPatterns(&entries, 1.25), 1);
  EXPECT_DOUBLE_EQ(entries[0].hatch()->m_scale, 2.5);
  EXPECT_DOUBLE_EQ(entries[0].hatch()->m_spacing, 1.25);
  EXPECT_DOUBLE_EQ(entries[1].hatch()->m_scale, 2.0);
}
