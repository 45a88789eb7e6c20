// The core loader: table order, KYRInit/KYRUnInit, missing libraries, marks and release.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "coreloader/KyrCoreLoader.h"
#include "kyrrt/KyrModules.h"

namespace {
std::vector<std::string> g_calls;
std::wstring g_printed;

template <int N>
HRESULT init() {
  g_calls.push_back("init" + std::to_string(N));
  return S_OK;
}
template <int N>
HRESULT uninit() {
  g_calls.push_back("uninit" + std::to_string(N));
  return S_OK;
}
HRESULT reinit() {
  g_calls.push_back("reinit");
  return S_OK;
}

int printToLog(const wchar_t* format, ...) {
  g_printed += format;
  return 0;
}

std::vector<int32_t> g_events;
void notify(int32_t event, INT_PTR, INT_PTR, INT_PTR) { g_events.push_back(event); }

class CoreLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_printed.clear();
    g_events.clear();
    const KyrFakeExport a[] = {{"KYRInit", reinterpret_cast<void*>(&init<1>)},
                               {"KYRUnInit", reinterpret_cast<void*>(&uninit<1>)},
                               {"KYRReInit", reinterpret_cast<void*>(&reinit)},
                               {nullptr, nullptr}};
    const KyrFakeExport b[] = {{"KYRInit", reinterpret_cast<void*>(&init<2>)},
                               {"KYRUnInit", reinterpret_cast<void*>(&uninit<2>)},
                               {nullptr, nullptr}};
    const KyrFakeExport host[] = {{"acutPrintf", reinterpret_cast<void*>(&printToLog)}, {nullptr, nullptr}};
    m_a = kyrRegisterFakeModule(L"FirstPlugin.dll", a);
    m_b = kyrRegisterFakeModule(L"SecondPlugin.dll", b);
    m_host = kyrRegisterFakeModule(L"acad.exe", host);
    kyrSetProcessModule(m_host);
  }
  void TearDown() override {
    kyrSetProcessModule(nullptr);
    for (HMODULE h : {m_a, m_b, m_host}) kyrUnregisterFakeModule(h);
  }
  IKyCoreLoader* loader = Q4AcLoaderObject();
  HMODULE m_a = nullptr, m_b = nullptr, m_host = nullptr;
};

TEST_F(CoreLoaderTest, LoadsInTableOrderSkipsTheMissingAndReleasesInReverse) {
  KyrModuleEntry table[] = {{L"kydata.dll", 0, 0, 0, 0, {}},
                            {L"SecondPlugin.dll", 0, 0, 0, 0, {}},
                            {L"NotBuilt.dll", 0, 0, 0, 0, {}},
                            {L"FirstPlugin.dll", 1, 0, 0, 0, {}},
                            {nullptr, 0, 0, 0, 0, {}}};
  const GUID app{};
  EXPECT_EQ(loader->initialise(0, &app), S_OK);
  INT_PTR set = 0;
  EXPECT_EQ(loader->load(&set, table, L"/x/", 1, &notify, 1, 0), S_FALSE);
  ASSERT_NE(set, 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init2", "init1"}));
  EXPECT_EQ(table[0].handle, reinterpret_cast<uint64_t>(kyrFindLoadedModule(L"kydata")));
  EXPECT_NE(table[0].handle, 0u);
  EXPECT_EQ(table[1].handle, reinterpret_cast<uint64_t>(m_b));
  EXPECT_EQ(table[2].handle, 0u);
  EXPECT_EQ(table[3].handle, reinterpret_cast<uint64_t>(m_a));
  EXPECT_NE(g_printed.find(L"is not loaded"), std::wstring::npos);
  EXPECT_EQ(g_events, (std::vector<int32_t>{kyrNotifyLoaded, kyrNotifyLoaded, kyrNotifyLoaded}));
  EXPECT_EQ(loader->getLoadedSetCount(), 1);

  EXPECT_EQ(loader->reinitialise(set), S_OK);
  EXPECT_EQ(g_calls.back(), "reinit");

  g_calls.clear();
  EXPECT_EQ(loader->release(set, table, 1, &notify, 0), S_OK);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"uninit1", "uninit2"}));
  EXPECT_EQ(table[0].handle, 0u);
  EXPECT_EQ(table[3].handle, 0u);
  EXPECT_EQ(kyrFindLoadedModule(L"kydata"), nullptr);
  EXPECT_EQ(loader->getLoadedSetCount(), 0);
  // A set is released once.
  EXPECT_EQ(loader->release(set, table, 1, &notify, 0), E_INVALIDARG);
}

TEST_F(CoreLoaderTest, BadArgumentsAreRefused) {
  INT_PTR set = 0;
  KyrModuleEntry empty[] = {{nullptr, 0, 0, 0, 0, {}}};
  EXPECT_EQ(loader->initialise(0, nullptr), E_POINTER);
  EXPECT_EQ(loader->load(nullptr, empty, L"", 1, nullptr, 1, 0), E_POINTER);
  EXPECT_EQ(loader->load(&set, nullptr, L"", 1, nullptr, 1, 0), E_POINTER);
  EXPECT_EQ(loader->reinitialise(12345), E_INVALIDARG);
  EXPECT_EQ(loader->load(&set, empty, L"", 1, nullptr, 1, 0), S_OK);
  EXPECT_EQ(loader->release(set, empty, 1, nullptr, 0), S_OK);
}

TEST(CoreLoaderEntry, RuntimeHandsOutTheLoadedCoreLoader) {
  // The test links the core loader, so the runtime finds it loaded.
  EXPECT_EQ(kyrGetCoreLoader(), static_cast<void*>(Q4AcLoaderObject()));
}
}  // namespace
