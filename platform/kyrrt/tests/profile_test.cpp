// Profile files: reading as the profile API does, atomic writes, the settings folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kyrrt/KyrProfile.h"

namespace {
std::string tempFile(const std::string& name) {
  const std::string dir = testing::TempDir() + "/kyrrt_profile";
  std::filesystem::create_directories(dir);
  return dir + "/" + name;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Profile, ReadsLikeTheProfileApi) {
  const std::string path = tempFile("kyrrt.ini");
  std::ofstream(path) << "\xEF\xBB\xBFstray=1\n[kyrrt]\r\n kyrassert = 1 \n; comment\nJumpArrOnRemove=1\n"
                         "DefecateMem=abc\nBig=99999999999\nNeg=-12x\n[KYRRT]\nJumpArrOnAdd=0\n";
  KyrProfile p(path);
  ASSERT_EQ(p.load(), S_OK);
  EXPECT_EQ(p.getInt(L"kyrrt", L"KYRASSERT"), 1);
  EXPECT_EQ(p.getInt(L"Kyrrt", L"JumpArrOnRemove"), 1);
  EXPECT_EQ(p.getInt(L"kyrrt", L"JumpArrOnAdd", 5), 0) << "a repeated section adds to the first";
  EXPECT_EQ(p.getInt(L"kyrrt", L"DefecateMem", 7), 7) << "not a number: the default";
  EXPECT_EQ(p.getInt(L"kyrrt", L"Big"), 0x7FFFFFFF);
  EXPECT_EQ(p.getInt(L"kyrrt", L"Neg"), -12);
  EXPECT_EQ(p.getInt(L"kyrrt", L"missing", 3), 3);
  EXPECT_FALSE(p.hasKey(L"", L"stray"));
  EXPECT_EQ(p.sections().size(), 1u);
}

TEST(Profile, MissingFileIsEmpty) {
  KyrProfile p(tempFile("none.ini"));
  EXPECT_EQ(p.load(), S_FALSE);
  EXPECT_EQ(p.getString(L"a", L"b", L"def"), L"def");
}

TEST(Profile, WritesAtomicallyAndRoundTrips) {
  const std::string path = tempFile("sub/dir/round.ini");
  std::filesystem::remove_all(tempFile("sub"));
  KyrProfile p(path);
  p.setString(L"Сечение", L"Имя", L"Значение = 5");
  p.setInt(L"Sizes", L"Width", -40);
  p.setInt(L"sizes", L"width", 41);
  ASSERT_EQ(p.save(), S_OK);
  KyrProfile q(path);
  ASSERT_EQ(q.load(), S_OK);
  EXPECT_EQ(q.getString(L"Сечение", L"Имя"), L"Значение = 5");
  EXPECT_EQ(q.getInt(L"Sizes", L"Width"), 41);
  q.removeKey(L"sizes", L"WIDTH");
  q.removeSection(L"Сечение");
  ASSERT_EQ(q.save(), S_OK);
  EXPECT_EQ(readAll(path), "[Sizes]\n\n");
  for (const auto& e : std::filesystem::directory_iterator(tempFile("sub/dir")))
    EXPECT_EQ(e.path().filename(), "round.ini") << "no temporary file left behind";
}

TEST(Profile, FailedSaveLeavesNothingBehind) {
  const std::string dir = tempFile("blocked");
  std::filesystem::create_directories(dir + "/target.ini/inside");
  KyrProfile p(dir + "/target.ini");  // a folder: the rename cannot replace it
  p.setInt(L"a", L"b", 2);
  EXPECT_NE(p.save(), S_OK);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file is removed";
}

TEST(Profile, SystemApiCalls) {
  const std::wstring file = kyrUtf8ToWide(tempFile("api.ini"));
  std::filesystem::remove(tempFile("api.ini"));
  ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"k", L"value", file.c_str()));
  wchar_t buf[4];
  EXPECT_EQ(GetPrivateProfileStringW(L"s", L"k", L"", buf, 4, file.c_str()), 3u);
  EXPECT_STREQ(buf, L"val");
  EXPECT_EQ(GetPrivateProfileIntW(L"s", L"n", 9, file.c_str()), 9u);
  ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"k", nullptr, file.c_str()));
  EXPECT_EQ(GetPrivateProfileStringW(L"s", L"k", L"gone", buf, 4, file.c_str()), 3u);
  EXPECT_STREQ(buf, L"gon");
}

TEST(Settings, FolderComesFromKyrHome) {
  setenv("KYR_HOME", "/tmp/kyr-home-test", 1);
  EXPECT_EQ(kyr::settingsFile("a.ini"), "/tmp/kyr-home-test/a.ini");
}
}  // namespace
