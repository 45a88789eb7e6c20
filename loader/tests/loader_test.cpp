// The loader: table and gate choice, the runtime check, start-up inside a stand-in host, unload and
// release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Enabler.h"
#include "kyrrt/KyrDebugWire.h"
#include "kyrrt/KyrModules.h"
#include "testsupport/KyReportCollector.h"
#include "ModuleTables.h"

struct IKyContext;

using namespace kyr::loader;

namespace {
std::wstring tableText(const KyrModuleEntry* table) {
  std::wstring text;
  for (const KyrModuleEntry* e = table; e->name; ++e) text += std::wstring(e->name) + L" ";
  return text;
}

TEST(ModuleTables, ChoiceByKindBeforeFlags) {
  struct Case {
    bool context;
    DWORD kind, flags;
    TableId expected;
  } cases[] = {
      {true, 2, 0, TableId::ThisSystem},         {true, 2, 0x4000000, TableId::ThisSystem},
      {true, 8, 0x4000000, TableId::Kind8},      {true, 32, 0, TableId::Kind32},
      {true, 0, 0x4000000, TableId::Flag4000000}, {true, 0, 0x2000000, TableId::Flags12000000},
      {true, 5, 0x10000000, TableId::Flags12000000}, {true, 5, 0x14000000, TableId::Flag4000000},
      {true, 0, 0, TableId::Default},            {false, 2, 0, TableId::Default},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chooseTable(c.context, c.kind, c.flags), c.expected) << c.kind << " " << std::hex << c.flags;
}

TEST(ModuleTables, ThisSystemTableInLoadOrder) {
  resetTables();
  const KyrModuleEntry* t = moduleTable(TableId::ThisSystem);
  EXPECT_EQ(tableText(t),
            L"QDCore.dll kyAcAppGate.dll KYRParser.dll QDObjects.dll KyrnArrays.dll VeskSymbols.dll Grid.dll "
            L"VeskUtils.dll Techsymbols.dll Reqeditor.dll Siteworks.dll KyGnb.dll Dererazavizire.dll QDParams.dll "
            L"QDControls.dll QDLibrary.dll QDDialogs.dll QDCommands.dll ADTGate ");
  for (const KyrModuleEntry* e = t; e->name; ++e)
    EXPECT_EQ(e->kind, e == t + 1 ? kyrEntryHostApplication : kyrEntryLibrary) << kyrWideToUtf8(e->name);
  for (TableId id : {TableId::Kind8, TableId::Kind32, TableId::Flag4000000, TableId::Flags12000000, TableId::Default}) {
    const KyrModuleEntry* o = moduleTable(id);
    EXPECT_STREQ(o[0].name, L"QDCore.dll");
    EXPECT_STREQ(o[1].name, L"kyAcAppGate.dll");
    EXPECT_EQ(o[1].kind, kyrEntryHostApplication);
  }
}

TEST(ModuleTables, GateChoiceByHostReleaseAndExtensionModules) {
  struct Case {
    int major, minor;
    std::set<std::wstring> loaded;
    const wchar_t* expected;
  } cases[] = {
      {18, 0, {L"AecBase.dbx"}, L"kyrADT2010Gate.dll"},
      {17, 1, {L"AecBase.dbx"}, L"kyrADT8Gate.dll"},
      {17, 2, {L"AecBase.dbx"}, L"kyrADT9Gate.dll"},
      {17, 2, {L"AecBase50.dbx"}, L"kyrADT7Gate.dll"},
      {18, 1, {L"AecBase.dbx", L"AecBase47.dbx"}, L"kyrADT6Gate.dll"},
      {18, 1, {L"AecBase.dbx"}, nullptr},
      {0, 0, {L"AecBase45.dbx", L"AecBase30.dbx"}, L"kyrADT5Gate.dll"},
      {0, 0, {L"AecBase30.dbx"}, L"kyrADT4Gate.dll"},
      {0, 0, {L"AecBase40.dbx"}, L"kyrADT4Gate.dll"},
      {0, 0, {}, nullptr},
  };
  for (const Case& c : cases) {
    resetTables();
    KyrModuleEntry* t = moduleTable(TableId::ThisSystem);
    const wchar_t* chosen =
        chooseGate(t, c.major, c.minor, [&](const wchar_t* name) { return c.loaded.count(name) > 0; });
    if (c.expected) {
      EXPECT_STREQ(chosen, c.expected);
      EXPECT_STREQ(t[18].name, c.expected);
      EXPECT_EQ(t[18].kind, kyrEntryLibrary);
    } else {
      EXPECT_EQ(chosen, nullptr);
      EXPECT_EQ(t[18].name, nullptr);  // the table ends at the placeholder: 18 libraries
    }
  }
  // Matched without regard to case; tables without the placeholder are left alone.
  KyrModuleEntry custom[] = {{L"adtgate", 0, 0, 0, 0, {}}, {nullptr, 0, 0, 0, 0, {}}};
  EXPECT_STREQ(chooseGate(custom, 17, 2, [](const wchar_t*) { return true; }), L"kyrADT9Gate.dll");
  const std::wstring before = tableText(moduleTable(TableId::Default));
  EXPECT_EQ(chooseGate(moduleTable(TableId::Default), 17, 2, [](const wchar_t*) { return true; }), nullptr);
  EXPECT_EQ(tableText(moduleTable(TableId::Default)), before);
  resetTables();
}

TEST(RuntimeVersion, PassesForNineFiveOrOlderMinorAndForNoVersion) {
  const std::string dir = testing::TempDir() + "/loader_version";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* content;
    bool passes;
    const char* report;
  } cases[] = {
      {"KYRFILEVERSION=9.5.3.1;", true, "AppLdr.VerValidate = OK: (AppVer: 9.5.0.0, CoreVer: 9.5.3.1)"},
      {"KYRFILEVERSION=9.0.0.0;", true, "AppLdr.VerValidate = OK: (AppVer: 9.5.0.0, CoreVer: 9.0.0.0)"},
      {"KYRFILEVERSION=9.6.0.0;", false, "AppLdr.VerValidate = FAILED: (AppVer: 9.5.0.0, CoreVer: 9.6.0.0)"},
      {"KYRFILEVERSION=10.0.0.0;", false, "AppLdr.VerValidate = FAILED: (AppVer: 9.5.0.0, CoreVer: 10.0.0.0)"},
      {"KYRFILEVERSION=8.9.0.0;", false, "AppLdr.VerValidate = FAILED: (AppVer: 9.5.0.0, CoreVer: 8.9.0.0)"},
      {"no version record", true, "AppLdr.VerValidate = OK: (AppVer: 9.5.0.0, CoreVer: 0.0.0.0)"},
  };
  ReportCollector reports;
  for (const Case& c : cases) {
    std::ofstream(dir + "/Kyrrt.so", std::ios::trunc) << c.content;
    reports.clear();
    EXPECT_EQ(validateRuntimeVersion(kyrUtf8ToWide(dir + "/Q4AcLoader.so")), c.passes) << c.content;
    ASSERT_EQ(reports.records.size(), 1u);
    EXPECT_EQ(reports.texts()[0], kyrUtf8ToWide(c.report));
    EXPECT_EQ(reports.records[0].colour, c.passes ? 51200u : 200u);
  }
  // The shipped runtime passes.
  EXPECT_TRUE(validateRuntimeVersion(kyrUtf8ToWide(kyr::moduleFolder() + "/Q4AcLoader.so")));
}

TEST(LoaderTexts, FormattedWithWideStrings) {
  EXPECT_EQ(formatText(loadResString(3).c_str(), L"kyrEnabler.dbx", L"QDLoader.arx"),
            L"Cannot load kyrEnabler.dbx because QDLoader.arx allready loaded.");
  EXPECT_EQ(formatText(loadResString(6, true).c_str(), L"X"), L"\nX загружен успешно.\n");
  EXPECT_EQ(loadResString(5), L"");
}

// ---- the stand-in host, core loader and context ----
std::vector<std::wstring> g_log;   // the linker's and the core loader's calls
std::wstring g_printed;            // the command line
std::vector<std::wstring> g_boxes;
std::set<std::wstring> g_refusedByLinker;
int g_release[2] = {0, 0};

struct FakeLinker final : IKyDynamicLinker {
  int hostClass() override { return kyrHostClassDynamicLinker; }
  bool loadModule(const wchar_t* name, bool, bool) override {
    std::wstring base = name;
    base = base.substr(base.find_last_of(L"/\\") + 1);
    g_log.push_back(L"load " + base);
    return !g_refusedByLinker.count(base);
  }
  bool unloadModule(const wchar_t* name, bool) override {
    g_log.push_back(std::wstring(L"unload ") + name);
    return true;
  }
  bool unlockApplication(void*) override {
    g_log.push_back(L"unlock");
    return true;
  }
  bool registerAppMDIAware(void*) override {
    g_log.push_back(L"mdi");
    return true;
  }
} g_linker;

IKyHostObject* registryEntry(const wchar_t* name) {
  return std::wstring(name) == L"DynamicLinker" ? &g_linker : nullptr;
}
int hostPrintf(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  if (std::wstring(format) == L"%s") g_printed += va_arg(args, const wchar_t*);
  va_end(args);
  return 0;
}
void hostRelease(int* major, int* minor) {
  *major = g_release[0];
  *minor = g_release[1];
}
int hostMessageBox(const wchar_t* text, const wchar_t* caption, UINT) {
  g_boxes.push_back(std::wstring(caption) + L": " + text);
  return 1;
}

struct FakeCoreLoader final : IKyCoreLoader {
  HRESULT initialiseResult = S_OK;
  HRESULT initialise(DWORD, const GUID* id) override {
    g_log.push_back(L"core initialise");
    EXPECT_EQ(*id, kApplicationId);
    return initialiseResult;
  }
  int getLoadedSetCount() override { return 0; }
  HRESULT load(INT_PTR* set, KyrModuleEntry* table, const wchar_t*, BYTE flags, KyrLoadNotify notify, BYTE a,
               BYTE b) override {
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(notify, &loadNotifyCallback);
    g_log.push_back(L"core load " + tableText(table));
    for (KyrModuleEntry* e = table; e->name; ++e) e->handle = 1;
    *set = 77;
    return S_OK;
  }
  HRESULT reinitialise(INT_PTR) override { return S_OK; }
  HRESULT release(INT_PTR set, KyrModuleEntry*, BYTE, KyrLoadNotify, BYTE) override {
    g_log.push_back(L"core release " + std::to_wstring(set));
    return S_OK;
  }
} g_coreLoader;
IKyCoreLoader* coreLoaderObject() { return &g_coreLoader; }

struct FakeContext final : IKyLoaderContext {
  DWORD kind = 2, flags = 0;
  std::wstring title = L"Kyr Design";
  DWORD getProductKind() override { return kind; }
  DWORD getProductFlags() override { return flags; }
  const wchar_t* getProductTitle(int) override { return title.c_str(); }
} g_context;
// The export's true type; the loader only uses the product part, which is what the fake has.
IKyContext* getContext() { return reinterpret_cast<IKyContext*>(static_cast<IKyLoaderContext*>(&g_context)); }

#define FN(f) reinterpret_cast<void*>(&f)

class LoaderStart : public testing::Test {
 protected:
  void SetUp() override {
    resetForTests();
    g_log.clear();
    g_printed.clear();
    g_boxes.clear();
    g_refusedByLinker = {L"kyAcAppGate.dll"};
    g_release[0] = g_release[1] = 0;
    g_context = FakeContext{};
    g_coreLoader.initialiseResult = S_OK;
    const KyrFakeExport host[] = {{"acrxSysRegistryEntry", FN(registryEntry)}, {"acutPrintf", FN(hostPrintf)},
                                  {"acrxProductRelease", FN(hostRelease)}, {"kyrHostMessageBox", FN(hostMessageBox)},
                                  {nullptr, nullptr}};
    const KyrFakeExport core[] = {{"Q4AcLoaderObject", FN(coreLoaderObject)}, {nullptr, nullptr}};
    const KyrFakeExport ctl[] = {{"KYR_GetContext", FN(getContext)}, {nullptr, nullptr}};
    fake(L"acad.exe", host, true);
    fake(L"Q4AcLoader.arx", core);
    fake(L"KyrnCtl.dll", ctl);
  }
  void TearDown() override {
    kyrSetProcessModule(nullptr);
    for (HMODULE h : m_fakes) kyrUnregisterFakeModule(h);
    resetForTests();
  }
  HMODULE fake(const wchar_t* name, const KyrFakeExport* exports = nullptr, bool process = false) {
    HMODULE h = kyrRegisterFakeModule(name, exports);
    m_fakes.push_back(h);
    if (process) kyrSetProcessModule(h);
    return h;
  }
  static bool logged(const std::wstring& call) { return std::find(g_log.begin(), g_log.end(), call) != g_log.end(); }
  std::vector<HMODULE> m_fakes;
};

TEST_F(LoaderStart, StartsThePlatformAndLoadsThisSystemsTable) {
  EXPECT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetOk);
  EXPECT_TRUE(state().started);
  const std::vector<std::wstring> expected = {
      L"unlock", L"mdi", L"load Q4AcLoader.arx", L"core initialise",
      L"core load QDCore.dll kyAcAppGate.dll KYRParser.dll QDObjects.dll KyrnArrays.dll VeskSymbols.dll Grid.dll "
      L"VeskUtils.dll Techsymbols.dll Reqeditor.dll Siteworks.dll KyGnb.dll Dererazavizire.dll QDParams.dll "
      L"QDControls.dll QDLibrary.dll QDDialogs.dll QDCommands.dll ",
      L"load kyAcAppGate.dll"};
  EXPECT_EQ(g_log, expected);
  // The host refused the application gate: text 4 in a box and on the command line, then the rest.
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], L"Kyr Design: Error while loading Kyr Design!\nModule - kyAcAppGate.dll");
  EXPECT_EQ(g_printed, L"Error while loading Kyr Design!\nModule - kyAcAppGate.dll\nKyr Design enabler loaded succesfully.\n");
}

TEST_F(LoaderStart, GateFromTheHostAndTitlesAndQuietFlag) {
  g_release[0] = 17;
  g_release[1] = 2;
  fake(L"AecBase.dbx");
  g_refusedByLinker.clear();
  g_context.title = L"Kyr Enabler";
  EXPECT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetOk);
  EXPECT_NE(g_log[4].find(L"QDCommands.dll kyrADT9Gate.dll "), std::wstring::npos);
  EXPECT_EQ(g_printed, L"\nKyr Enabler loaded succesfully.\n");
  EXPECT_TRUE(g_boxes.empty());

  resetForTests();
  g_printed.clear();
  g_context.flags = 0x8000000;
  EXPECT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetOk);
  EXPECT_TRUE(state().started);
  EXPECT_EQ(g_printed, L"");
}

TEST_F(LoaderStart, NoContextTakesTheDefaultTable) {
  kyrUnregisterFakeModule(m_fakes.back());
  EXPECT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetOk);
  EXPECT_EQ(state().table, moduleTable(TableId::Default));
  EXPECT_EQ(g_printed.substr(g_printed.size() - 30), L"\n enabler loaded succesfully.\n");
}

TEST_F(LoaderStart, RefusedOutsideTheHostProgram) {
  kyrSetProcessModule(fake(L"otherhost.exe", nullptr));
  EXPECT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetError);
  EXPECT_TRUE(state().unloadDisabled);
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(g_printed, L"");
}

TEST_F(LoaderStart, RefusedBesideACompetingLoader) {
  fake(L"QDLoader.arx");
  EXPECT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetError);
  EXPECT_EQ(g_printed, L"Cannot load kyrEnabler.dbx because QDLoader.arx allready loaded.");
  EXPECT_FALSE(state().started);
  EXPECT_FALSE(state().unloadDisabled);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(LoaderStart, FailedStartsLeaveNothingToUnload) {
  // The host will not load the core loader; then the core loader fails to initialise.
  for (int round = 0; round < 2; ++round) {
    resetForTests();
    g_log.clear();
    g_printed.clear();
    if (round == 0) g_refusedByLinker.insert(L"Q4AcLoader.arx");
    else g_coreLoader.initialiseResult = E_UNEXPECTED;
    EXPECT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetOk);
    EXPECT_FALSE(state().started);
    EXPECT_EQ(g_printed, L"");
    g_log.clear();
    EXPECT_EQ(entryPoint(kyrMsgQuit, nullptr), kyrAppRetOk);
    EXPECT_EQ(processEntry(nullptr, kyrProcessDetach), TRUE);
    EXPECT_TRUE(g_log.empty());
    g_refusedByLinker.erase(L"Q4AcLoader.arx");
  }
}

TEST_F(LoaderStart, QuitThenDetachUnloadsThenReleasesOnce) {
  ASSERT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetOk);
  g_log.clear();
  EXPECT_EQ(entryPoint(kyrMsgQuit, nullptr), kyrAppRetOk);
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"unload kyAcAppGate.dll", L"unload Q4AcLoader.arx"}));
  g_log.clear();
  processEntry(nullptr, kyrProcessDetach);
  processEntry(nullptr, kyrProcessDetach);
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"core release 77"}));
  EXPECT_EQ(state().setHandle, 0);
  EXPECT_EQ(entryPoint(42, nullptr), kyrAppRetOk);
}

TEST_F(LoaderStart, DisableUnloadLeavesEverythingLoaded) {
  ASSERT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetOk);
  g_log.clear();
  disableUnload();
  EXPECT_EQ(entryPoint(kyrMsgUnloadApp, nullptr), kyrAppRetOk);
  processEntry(nullptr, kyrProcessDetach);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(LoaderStart, ApplicationLoadedHandsEverythingBackOnce) {
  ASSERT_EQ(entryPoint(kyrMsgInitApp, nullptr), kyrAppRetOk);
  g_log.clear();
  EXPECT_TRUE(applicationLoaded());
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"core release 77", L"unload kyAcAppGate.dll", L"unload Q4AcLoader.arx"}));
  EXPECT_TRUE(state().unloadDisabled);
  g_log.clear();
  EXPECT_EQ(entryPoint(kyrMsgQuit, nullptr), kyrAppRetOk);
  processEntry(nullptr, kyrProcessDetach);
  EXPECT_TRUE(g_log.empty());
}
}  // namespace
