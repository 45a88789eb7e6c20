// Windows-style helpers: GUID text, wide strings, module names and file versions.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "wincompat/kyrfileversion.h"
#include "wincompat/wincompat.h"

namespace {
constexpr GUID kDbObject = KYR_GUID("00000002-0001-AAAA-AAAA-050B00000000");

TEST(Guid, TextRoundTrip) {
  EXPECT_EQ(GuidToString(kDbObject), L"{00000002-0001-AAAA-AAAA-050B00000000}");
  GUID g{};
  ASSERT_EQ(CLSIDFromString(L"{00000002-0001-aaaa-AAAA-050b00000000}", &g), S_OK);
  EXPECT_TRUE(g == kDbObject);
  ASSERT_EQ(CLSIDFromString(L"00000002-0001-AAAA-AAAA-050B00000000", &g), S_OK);
  EXPECT_TRUE(g == kDbObject);
  for (const wchar_t* bad : {L"", L"{00000002-0001-AAAA-AAAA-050B00000000", L"{00000002-0001-AAAA-AAAA-050B0000000G}",
                             L"00000002-0001-AAAA-AAAA-050B000000001", L"{00000002+0001-AAAA-AAAA-050B00000000}"})
    EXPECT_EQ(CLSIDFromString(bad, &g), E_INVALIDARG) << bad;
  EXPECT_EQ(CLSIDFromString(nullptr, &g), E_POINTER);
  wchar_t small[10];
  EXPECT_EQ(StringFromGUID2(kDbObject, small, 10), 0);
}

TEST(Guid, BracedFormAndRandomGuids) {
  GUID g{};
  EXPECT_TRUE(GUIDFromString(L"{00000002-0001-AAAA-AAAA-050B00000000}", &g));
  EXPECT_FALSE(GUIDFromString(L"00000002-0001-AAAA-AAAA-050B00000000", &g));
  EXPECT_EQ(StringFromGUID(IID_IUnknown), L"{00000000-0000-0000-C000-000000000046}");
  GUID a{}, b{};
  ASSERT_EQ(CoCreateGuid(&a), S_OK);
  ASSERT_EQ(CoCreateGuid(&b), S_OK);
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a.Data3 >> 12, 4) << "version 4";
  EXPECT_EQ(a.Data4[0] & 0xC0, 0x80) << "variant bits";
}

// Two children forked from one parent must not make the parent's next GUIDs, nor each other's.
TEST(Guid, ForkedChildrenMakeTheirOwnGuids) {
  GUID before{};
  ASSERT_EQ(CoCreateGuid(&before), S_OK);
  auto childGuid = [] {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      GUID g{};
      CoCreateGuid(&g);
      const bool sent = ::write(fds[1], &g, sizeof g) == sizeof g;
      _exit(sent ? 0 : 1);
    }
    GUID g{};
    EXPECT_EQ(::read(fds[0], &g, sizeof g), ssize_t(sizeof g));
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    ::close(fds[1]);
    return g;
  };
  const GUID first = childGuid(), second = childGuid();
  GUID mine{};
  ASSERT_EQ(CoCreateGuid(&mine), S_OK);
  EXPECT_FALSE(first == second);
  EXPECT_FALSE(first == mine);
  EXPECT_FALSE(second == mine);
}

TEST(WideStrings, Collation) {
  // Each list is in the collation's order.
  const std::vector<std::vector<const wchar_t*>> orders = {
      {L"", L"1", L"9", L"a", L"A", L"ab", L"B", L"z", L"а", L"Б", L"я"},
      {L"еж", L"Ёж", L"ежа", L"Ежа"},
      {L"item10", L"item2", L"Item2", L"item_"},
  };
  for (const auto& order : orders)
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      EXPECT_LT(lstrcmpW(order[i], order[i + 1]), 0) << i;
      EXPECT_GT(lstrcmpW(order[i + 1], order[i]), 0) << i;
    }
  EXPECT_EQ(lstrcmpiW(L"Ёлка", L"елка"), 0);
  EXPECT_EQ(lstrcmpiW(L"ПРИВЕТ", L"привет"), 0);
  EXPECT_NE(lstrcmpW(L"Ёлка", L"елка"), 0) << "only equal strings compare equal";
}

TEST(Time, FileTimeRoundTrip) {
  const SYSTEMTIME st{2026, 12, 0, 17, 19, 5, 42, 250};
  FILETIME ft{};
  ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
  const uint64_t ticks = (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  EXPECT_EQ(ticks, uint64_t(1797534342) * 10000000 + 116444736000000000ULL + 2500000);
  SYSTEMTIME back{};
  ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
  EXPECT_EQ(back.wYear, 2026);
  EXPECT_EQ(back.wMonth, 12);
  EXPECT_EQ(back.wDay, 17);
  EXPECT_EQ(back.wDayOfWeek, 4);
  EXPECT_EQ(back.wHour, 19);
  EXPECT_EQ(back.wSecond, 42);
  EXPECT_EQ(back.wMilliseconds, 250);
  const SYSTEMTIME bad{2026, 13, 0, 1, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
}

TEST(WideStrings, ComparisonsAndCopies) {
  EXPECT_LT(lstrcmpW(L"abc", L"abd"), 0);
  EXPECT_EQ(lstrcmpW(L"abc", L"abc"), 0);
  EXPECT_LT(lstrcmpW(nullptr, L""), 0);
  EXPECT_EQ(lstrcmpW(nullptr, nullptr), 0);
  EXPECT_EQ(lstrcmpiW(L"ABC", L"abc"), 0);
  EXPECT_GT(lstrcmpiW(L"b", L"A"), 0);
  EXPECT_EQ(lstrlenW(nullptr), 0);
  wchar_t buf[4];
  EXPECT_STREQ(lstrcpynW(buf, L"abcdef", 4), L"abc");
}

TEST(WideStrings, Utf8EdgesReplaceBadBytes) {
  EXPECT_EQ(kyrUtf8ToWide("Сталь"), L"Сталь");
  EXPECT_EQ(kyrWideToUtf8(L"Сталь €"), "Сталь €");
  EXPECT_EQ(kyrUtf8ToWide("a\xff" "b"), L"a\xFFFD" L"b");
  EXPECT_EQ(kyrUtf8ToWide("\xE2\x82"), L"\xFFFD\xFFFD");  // truncated sequence
  EXPECT_EQ(kyrUtf8ToWide("\xC0\xAF"), L"\xFFFD\xFFFD");  // overlong
}

TEST(WideStrings, XmlEscape) {
  EXPECT_EQ(kyrXmlEscape(L"a<b>&\"c\" 'd' Ж"), "a&lt;b&gt;&amp;&quot;c&quot; 'd' \xD0\x96");
  EXPECT_EQ(kyrXmlEscape(L""), "");
}

TEST(Modules, NamesMapToSharedObjectsInTheModuleFolder) {
  EXPECT_EQ(kyr::mapModuleFileName("KYRParser.dll"), "KYRParser.so");
  EXPECT_EQ(kyr::mapModuleFileName("C:\\Program Files\\x\\kyrEnabler.DBX"), "kyrEnabler.so");
  EXPECT_EQ(kyr::mapModuleFileName("../../etc/evil.arx"), "evil.so");
  EXPECT_EQ(kyr::mapModuleFileName("plain"), "plain.so");
  EXPECT_EQ(LoadLibraryW(L"NoSuchModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), 126u);
  EXPECT_EQ(LoadLibraryW(L""), nullptr);
}

TEST(Modules, InstallationFolders) {
  const std::string modules = kyr::moduleFolder();
  EXPECT_EQ(modules.substr(modules.rfind('/') + 1), "bin");
  EXPECT_EQ(kyr::installFolder() + "/bin", modules);
  EXPECT_EQ(kyr::dataFolder(), kyr::installFolder() + "/data");
}

TEST(Modules, LoadsOnlyFromTheModuleFolder) {
  // wincompat.so itself lives there: loading it by any folder finds that one file.
  HMODULE h = LoadLibraryW(L"/tmp/somewhere/wincompat.dll");
  ASSERT_NE(h, nullptr);
  EXPECT_NE(GetProcAddress(h, "lstrcmpW"), nullptr);
  EXPECT_EQ(GetProcAddress(h, "noSuchExport"), nullptr);
  wchar_t path[1024];
  ASSERT_GT(GetModuleFileNameW(h, path, 1024), 0u);
  EXPECT_EQ(kyrUtf8ToWide(kyr::moduleFolder() + "/wincompat.so"), path);
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_FALSE(FreeLibrary(h)) << "a handle is freed once";
  EXPECT_NE(GetProcAddress(h, "lstrcmpW"), nullptr) << "code stays mapped";
}

TEST(FileVersion, ReadsTheMarkerWithoutLoading) {
  KyrFileVersion v;
  ASSERT_EQ(kyr::readFileVersion(kyr::moduleFolder() + "/wincompat.so", &v), S_OK);
  EXPECT_EQ(v.major, 9);
  EXPECT_EQ(v.minor, 5);
  const std::string dir = testing::TempDir();
  const struct {
    const char* content;
    HRESULT hr;
    int major, minor;
  } cases[] = {{"junk KYRFILEVERSION=10.0.1.2; junk", S_OK, 10, 0},
               {"KYRFILEVERSION=1.2; KYRFILEVERSION=8.9.0.0;", S_OK, 8, 9},
               {"KYRFILEVERSION=99999999.1.1.1;", S_FALSE, 0, 0},
               {"no version here", S_FALSE, 0, 0},
               {"KYRFILEVERSION=", S_FALSE, 0, 0}};
  for (const auto& c : cases) {
    const std::string path = dir + "/v.bin";
    std::ofstream(path, std::ios::binary) << c.content;
    KyrFileVersion got;
    ASSERT_EQ(kyr::readFileVersion(path, &got), c.hr) << c.content;
    if (c.hr == S_OK) {
      EXPECT_EQ(got.major, c.major);
      EXPECT_EQ(got.minor, c.minor);
    }
  }
  EXPECT_EQ(kyr::readFileVersion(dir + "/missing.bin", &v), E_INVALIDARG);
}
}  // namespace

TEST(Modules, AlreadyLoadedLookUpIgnoresCaseAndNeverLoads) {
  // wincompat.so is loaded (this test links it); any case of its name finds it.
  EXPECT_NE(GetModuleHandleW(L"WinCompat.DLL"), nullptr);
  EXPECT_NE(GetModuleHandleW(L"wincompat"), nullptr);
  // A module of the folder that nobody loaded is not loaded by the look-up.
  EXPECT_EQ(GetModuleHandleW(L"kyrparser.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"KYRParser.dll"), nullptr);
  // Outside libraries of the other platform are missing.
  EXPECT_EQ(LoadLibraryW(L"uxtheme.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"UxTheme.dll"), nullptr);
}
