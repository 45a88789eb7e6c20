// The settings store: typed round trips, missing values, type mismatches and bad text in the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kyrrt/KyrProfile.h"
#include "kyrrt/KyrSettingsStore.h"

namespace {
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("kyr_store_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    setenv("KYR_HOME", m_dir.c_str(), 1);
    kyrResetSettingsStore();
    m_store = kyrGetSettingsStore();
  }
  void TearDown() override {
    m_store->Release();
    std::filesystem::remove_all(m_dir);
  }
  std::filesystem::path m_dir;
  IKyrSettingsStore* m_store = nullptr;
};

TEST_F(SettingsStoreTest, ValuesRoundTripThroughTheFile) {
  ASSERT_EQ(m_store->SelectSection(L"Dererazavizire\\Rod"), S_OK);
  EXPECT_EQ(m_store->WriteReal(L"Width", 1.5), S_OK);
  EXPECT_EQ(m_store->WriteNumber(L"Count", 0xFFFFFFFFu), S_OK);
  EXPECT_EQ(m_store->WriteString(L"Name", L"a\\b\nc"), S_OK);
  EXPECT_EQ(m_store->WriteInt64(L"Id", -1234567890123LL), S_OK);
  EXPECT_EQ(m_store->WriteStringArray(L"List", {L"x|y", L"", L"z"}), S_OK);
  EXPECT_EQ(m_store->WriteStringArray(L"None", {}), S_OK);

  kyrResetSettingsStore();  // read back from disk
  IKyrSettingsStore* other = kyrGetSettingsStore();
  ASSERT_EQ(other->SelectSection(L"dererazavizire\\ROD"), S_OK);  // names without regard to case
  double r = 0;
  uint32_t n = 0;
  KyrStringW s;
  int64_t i = 0;
  std::vector<std::wstring> list, none{L"keep"};
  EXPECT_EQ(other->ReadReal(L"width", r), S_OK);
  EXPECT_EQ(r, 1.5);
  EXPECT_EQ(other->ReadNumber(L"Count", n), S_OK);
  EXPECT_EQ(n, 0xFFFFFFFFu);
  EXPECT_EQ(other->ReadString(L"Name", s), S_OK);
  EXPECT_EQ(s.str(), L"a\\b\nc");
  EXPECT_EQ(other->ReadInt64(L"Id", i), S_OK);
  EXPECT_EQ(i, -1234567890123LL);
  EXPECT_EQ(other->ReadStringArray(L"List", list), S_OK);
  EXPECT_EQ(list, (std::vector<std::wstring>{L"x|y", L"", L"z"}));
  EXPECT_EQ(other->ReadStringArray(L"None", none), S_OK);
  EXPECT_TRUE(none.empty());
  other->Release();
}

TEST_F(SettingsStoreTest, MissingWrongTypedAndBadValuesFailAndKeepTheDefault) {
  ASSERT_EQ(m_store->SelectSection(L"S"), S_OK);
  m_store->WriteReal(L"Real", 2.5);
  m_store->WriteNumber(L"Num", 7);
  double r = 9;
  uint32_t n = 9;
  KyrStringW s(L"def");
  EXPECT_NE(m_store->ReadReal(L"Missing", r), S_OK);
  EXPECT_NE(m_store->ReadNumber(L"Real", n), S_OK);
  EXPECT_NE(m_store->ReadReal(L"Num", r), S_OK);
  EXPECT_NE(m_store->ReadString(L"Num", s), S_OK);
  EXPECT_EQ(r, 9);
  EXPECT_EQ(n, 9u);
  EXPECT_EQ(s.str(), L"def");

  // Hand-edited values that do not parse, or carry no type, are refused.
  KyrProfile p(kyr::settingsFile("settings.ini"));
  p.load();
  p.setString(L"S", L"Bad", L"r:1.5x");
  p.setString(L"S", L"Untyped", L"12");
  p.setString(L"S", L"Neg", L"n:-1");
  p.save();
  kyrResetSettingsStore();
  EXPECT_NE(m_store->ReadReal(L"Bad", r), S_OK);
  EXPECT_NE(m_store->ReadNumber(L"Untyped", n), S_OK);
  EXPECT_NE(m_store->ReadNumber(L"Neg", n), S_OK);
  EXPECT_EQ(r, 9);
  EXPECT_EQ(n, 9u);

  EXPECT_EQ(m_store->SelectSection(L""), E_INVALIDARG);
  EXPECT_EQ(m_store->SelectSection(L"a]b"), E_INVALIDARG);
  EXPECT_EQ(m_store->WriteReal(L"x=y", 1.0), E_INVALIDARG);
  EXPECT_EQ(m_store->DeleteValue(L"Real"), S_OK);
  EXPECT_NE(m_store->ReadReal(L"Real", r), S_OK);
}

TEST_F(SettingsStoreTest, HistoryKeepsNewestFirstWithoutDuplicatesUpToCapacity) {
  ASSERT_EQ(m_store->OpenHistory(L"Hist", L"Values", 3, 7), S_OK);
  for (const wchar_t* t : {L"a", L"b", L"c", L"a", L"d"}) m_store->AddToHistory(t);
  EXPECT_EQ(m_store->GetHistory(), (std::vector<std::wstring>{L"d", L"a", L"c"}));
}
}  // namespace
