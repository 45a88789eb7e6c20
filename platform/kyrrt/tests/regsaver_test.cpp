// The registry saver: a large value round trip through the file, a buffer too small, use before a key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kyrrt/KyrRegSaver.h"
#include "kyrrt/KyrSettingsStore.h"

namespace {

TEST(RegSaverTest, KeepsTextUnderItsKeyAndRefusesWhatDoesNotFit) {
  const auto dir = std::filesystem::temp_directory_path() / ("kyr_regsaver_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  setenv("KYR_HOME", dir.c_str(), 1);
  kyrResetSettingsStore();

  auto saver = kyrCreateRegSaver();
  wchar_t small[4] = L"old";
  EXPECT_EQ(saver->WriteString(L"LargeData", L"x"), E_UNEXPECTED) << "no key yet";
  EXPECT_EQ(saver->InitKey(L""), E_INVALIDARG);
  ASSERT_EQ(saver->InitKey(L"RegSaverTest"), S_OK);
  const std::wstring large(100000, L'q');
  ASSERT_EQ(saver->WriteString(L"LargeData", large.c_str()), S_OK);
  EXPECT_EQ(saver->ReadString(L"Missing", small, 4), S_FALSE);
  EXPECT_EQ(saver->ReadString(L"LargeData", small, 4), E_OUTOFMEMORY);
  EXPECT_STREQ(small, L"old") << "a buffer too small is left as it was";

  kyrResetSettingsStore();  // from the file again, through a new saver
  auto again = kyrCreateRegSaver();
  ASSERT_EQ(again->InitKey(L"regsavertest"), S_OK);
  std::vector<wchar_t> buffer(large.size() + 1);
  ASSERT_EQ(again->ReadString(L"LargeData", buffer.data(), buffer.size()), S_OK);
  EXPECT_EQ(std::wstring(buffer.data()), large);
  std::filesystem::remove_all(dir);
}

}  // namespace
