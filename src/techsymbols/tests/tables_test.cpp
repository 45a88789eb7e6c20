// Value tables and sectioned text tables.
#include <gtest/gtest.h>

#include <string>

#include "frame/KyrTextTable.h"
#include "frame/TsModule.h"
#include "kyui/kyui_driver.h"
#include "testsupport/KyTestFiles.h"

namespace {
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTsStrings();
    KyUiDriver::instance().clearMessageBoxes();
  }
  static std::wstring lastBox() {
    const auto& boxes = KyUiDriver::instance().messageBoxes();
    return boxes.empty() ? L"" : boxes.back();
  }
};

TEST_F(TablesTest, TextTableKeepsSectionsInFirstOrder) {
  const std::string path = kyrtest::writeFile("sections.txt", "a\n//Rz\n1\n//Ra\n2\n\n//Rz\n3\n");
  KyrTextTable table;
  ASSERT_TRUE(table.Load(wide(path).c_str()));
  ASSERT_EQ(table.GetSectionCount(), 3);
  const wchar_t* names[] = {L"", L"Rz", L"Ra"};
  const std::vector<std::vector<std::wstring>> lines = {{L"a"}, {L"1", L"3"}, {L"2"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table.GetSection(i).name, KyrStringW(names[i]));
    ASSERT_EQ(size_t(table.GetSection(i).lines.GetSize()), lines[i].size());
    for (size_t k = 0; k < lines[i].size(); ++k) EXPECT_EQ(table.GetSection(i).lines[int32_t(k)].str(), lines[i][k]);
  }
  EXPECT_TRUE(table.IsLoaded());
}

TEST_F(TablesTest, LongLinesSplitAndMissingFilesKeepTheTable) {
  const std::string path = kyrtest::writeFile("long.txt", std::string(600, 'x') + "\r\nshort\r\n");
  KyrTextTable table;
  ASSERT_TRUE(table.Load(wide(path).c_str()));
  const KyrTextSection& section = table.GetSection(0);
  ASSERT_EQ(section.lines.GetSize(), 3);
  EXPECT_EQ(section.lines[0].GetLength(), 511);
  EXPECT_EQ(section.lines[1].GetLength(), 89);
  EXPECT_EQ(section.lines[2], KyrStringW(L"short"));
  EXPECT_FALSE(table.Load(L"/nowhere/missing.txt"));
  EXPECT_TRUE(table.IsLoaded());
  EXPECT_EQ(table.GetPath(), KyrStringW(wide(path).c_str()));
}

TEST_F(TablesTest, TableNamesResolveInTheTableFolderOrAbsoluteOnly) {
  EXPECT_NE(ResolveTablePath(L"fits.tab").str().find(L"tables/fits.tab"), std::wstring::npos);
  EXPECT_EQ(ResolveTablePath(L"/abs/fits.tab"), KyrStringW(L"/abs/fits.tab"));
  // Relative folders would be read against the current directory: never.
  EXPECT_TRUE(ResolveTablePath(L"sub/fits.tab").IsEmpty());
  EXPECT_TRUE(ResolveTablePath(L"..\\fits.tab").IsEmpty());
}

struct LookupCase {
  const char* header;
  const char* column;
  double x;
  bool strip;
  const wchar_t* expected;  // null: no value, "Value not defined"
};

TEST_F(TablesTest, LookupTableValueCases) {
  const LookupCase cases[] = {
      {"=\tto\tRa\tRz", "Ra", 10, false, L"second"},   // "=": a value at a lower bound takes that row
      {"from\tto\tRa\tRz", "Ra", 10, false, L"first"},  // else the upper bound's row
      {"from\tto\tRa\tRz", "Ra", 5, false, L"first"},
      {"from\tto\tRa\tRz", "Rz", 15, false, nullptr},   // "-": no value
      {"from\tto\tRa\tRz", "to", 5, false, nullptr},    // the bounds are no value columns
      {"from\tto\tRa\tRz", "Ra", 25, true, L"0,8"},     // "Ra 0,8" stripped
      {"from\tto\tRa\tRz", "Rz", 25, true, nullptr},    // "Ra" alone strips to nothing
      {"from\tto\tRa\tRz", "Ra", 99, false, nullptr},   // no row
      {"from\tto\tRa\tRz", "ra", 5, false, nullptr},    // column names are case-sensitive
  };
  for (const LookupCase& c : cases) {
    const std::string text = std::string(c.header) +
                             "\n0\t10\tfirst\tz1\nbad\trow\tx\n10\t20\tsecond\t-\nshort\n20\t30\tRa 0,8\tRa\n";
    const std::string path = kyrtest::writeFile("values.tab", text);
    KyrStringW out(L"kept");
    KyUiDriver::instance().clearMessageBoxes();
    const bool found = LookupTableValue(out, wide(path).c_str(), wide(c.column).c_str(), c.x, c.strip, nullptr);
    EXPECT_EQ(found, c.expected != nullptr) << c.header << " " << c.column << " " << c.x;
    if (c.expected) {
      EXPECT_EQ(out.str(), c.expected);
      EXPECT_TRUE(lastBox().empty());
    } else {
      EXPECT_EQ(lastBox(), L"Value not defined") << c.column << " " << c.x;
    }
  }
}

TEST_F(TablesTest, LookupOfAMissingFileTellsItsPath) {
  KyrStringW out;
  EXPECT_FALSE(LookupTableValue(out, L"/nowhere/values.tab", L"Ra", 1, false, nullptr));
  EXPECT_EQ(lastBox(), L"File \"/nowhere/values.tab\" not found.");
  const std::string empty = kyrtest::writeFile("empty.tab", "");
  EXPECT_FALSE(LookupTableValue(out, wide(empty).c_str(), L"Ra", 1, false, nullptr));
  EXPECT_EQ(lastBox(), L"Value not defined");
}
}  // namespace
