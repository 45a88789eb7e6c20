// The platform context: command registry and nesting, queued commands, event sinks, paths,
// settings sections, messages and the scoped manager swap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "KyContextImpl.h"
#include "kytyp/KyJournal.h"
#include "kytyp/KyManagerSwap.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/KyrProfile.h"
#include "kyrrt/KyrSettingsStore.h"

namespace {

std::vector<std::wstring> g_events;

class RecordingSink : public IKyEventsSink {
 public:
  RecordingSink(std::wstring tag, int priority) : m_tag(std::move(tag)), m_priority(priority) {}
  int priority() override { return m_priority; }
  HRESULT onCommand(const wchar_t* name, bool begin) override {
    g_events.push_back(m_tag + L":" + (begin ? L"begin " : L"end ") + name);
    return S_OK;
  }
  HRESULT onCommandFinished() override {
    g_events.push_back(m_tag + L":finished");
    return S_OK;
  }
  HRESULT onNotify(int code, INT_PTR, INT_PTR) override {
    g_events.push_back(m_tag + L":notify " + std::to_wstring(code));
    return S_OK;
  }

 private:
  std::wstring m_tag;
  int m_priority;
};

class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }

  static void record(void*) { g_events.push_back(L"run " + std::wstring(gpKyContext->getRunningCommandName())); }
  static void nested(void*) {
    g_events.push_back(L"run outer");
    kyrContextExecuteCommand(L"inner");
    // Run from code while a command runs: waits for the outermost to end.
    gpKyContext->runCommand(L"later  some  argument text");
    g_events.push_back(L"outer done");
  }
  static void later(void*) {
    g_events.push_back(L"run later [" + std::wstring(gpKyContext->takeCommandArgument().c_str()) + L"]");
  }

  KyContextImpl m_context;
  KyManagerSwap<IKyContext> m_swap{gpKyContext, &m_context};
};

TEST_F(ContextTest, RegistrationRules) {
  const std::wstring longest(kyCmdMaxName, L'c');
  struct Case {
    const wchar_t* name;
    int expected;
  } cases[] = {{L"RodAdd", 0}, {L"rodadd", 1}, {L"RODADD", 1}, {L"", 1}, {L"two words", 1}, {longest.c_str(), 0}};
  for (const Case& c : cases) {
    kyrCmd command(&ContextTest::record, c.name);
    EXPECT_EQ(m_context.registerCommand(command), c.expected) << c.name;
  }
  EXPECT_TRUE(m_context.isCommandRegistered(L"rODaDD"));
  EXPECT_TRUE(m_context.isCommandRegistered(L"_RodAdd"));  // the host's language-neutral prefix
  EXPECT_TRUE(m_context.isCommandRegistered(longest.c_str()));

  // A descriptor filled past its last character has no terminator: refused, never read beyond.
  kyrCmd unterminated(&ContextTest::record, L"x");
  for (wchar_t& c : unterminated.m_szName) c = L'z';
  EXPECT_NE(m_context.registerCommand(unterminated), 0);

  EXPECT_EQ(m_context.unregisterCommand(L"RODADD"), S_OK);
  EXPECT_FALSE(m_context.isCommandRegistered(L"RodAdd"));
  EXPECT_EQ(m_context.unregisterCommand(L"RodAdd"), S_FALSE);
}

TEST_F(ContextTest, SessionCommandsRunWithoutADocument) {
  ASSERT_EQ(m_context.registerCommand(kyrCmd(&ContextTest::record, L"drawing")), 0);
  ASSERT_EQ(m_context.registerCommand(kyrCmd(&ContextTest::record, L"session", nullptr, kyCmdSession | 4)), 0);
  const KyDocumentProbe previous = kyrContextSetDocumentProbe([] { return false; });
  const KyOutputHook output = kyrContextSetOutput([](const wchar_t*, int) {});
  EXPECT_EQ(kyrContextExecuteCommand(L"drawing"), E_ACCESSDENIED);
  EXPECT_EQ(kyrContextExecuteCommand(L"session"), S_OK);
  kyrContextSetDocumentProbe(previous);
  kyrContextSetOutput(output);
  EXPECT_THAT(g_events, ::testing::ElementsAre(L"run session"));
  EXPECT_EQ(kyrContextExecuteCommand(L"unknown"), E_INVALIDARG);
  std::vector<KyCommandInfo> listed = m_context.listCommands();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].flags, kyCmdSession | 4);
}

TEST_F(ContextTest, NestingEventsAndQueuedCommands) {
  RecordingSink low(L"low", kySinkPriorityLow), high(L"high", kySinkPriorityHigh);
  ASSERT_EQ(m_context.AttachEventsSink(&low, 0, nullptr), S_OK);
  ASSERT_EQ(m_context.AttachEventsSink(&high, 0, nullptr), S_OK);
  EXPECT_EQ(m_context.AttachEventsSink(&high, 0, nullptr), S_FALSE);
  ASSERT_EQ(m_context.registerCommand(kyrCmd(&ContextTest::nested, L"outer")), 0);
  ASSERT_EQ(m_context.registerCommand(kyrCmd(&ContextTest::record, L"inner")), 0);
  ASSERT_EQ(m_context.registerCommand(kyrCmd(&ContextTest::later, L"later")), 0);

  EXPECT_EQ(m_context.runCommand(L"OUTER", true, 0, 0, 0), S_OK);
  EXPECT_THAT(g_events, ::testing::ElementsAre(
                            L"high:begin outer", L"low:begin outer", L"run outer",  //
                            L"high:begin inner", L"low:begin inner", L"run inner",  //
                            L"high:end inner", L"low:end inner", L"outer done",     //
                            L"high:end outer", L"low:end outer",                    //
                            L"high:finished", L"low:finished",                      //
                            L"high:begin later", L"low:begin later", L"run later [some  argument text]",
                            L"high:end later", L"low:end later", L"high:finished", L"low:finished"));
  EXPECT_STREQ(m_context.getRunningCommandName(), L"");
}

TEST_F(ContextTest, RunCommandRunsOnlyRegisteredCommands) {
  ASSERT_EQ(m_context.registerCommand(kyrCmd(&ContextTest::later, L"later")), 0);
  // The text after the name is one token of data: it never becomes further commands.
  EXPECT_EQ(m_context.runCommand(L"erase all\nlater", true, 0, 0, 0), E_INVALIDARG);
  EXPECT_EQ(m_context.runCommand(L"later erase\nall", true, 0, 0, 0), S_OK);
  EXPECT_THAT(g_events, ::testing::ElementsAre(L"run later [erase\nall]"));
  EXPECT_EQ(m_context.runCommand(nullptr, true, 0, 0, 0), E_POINTER);
  EXPECT_EQ(m_context.runCommand(L"   ", true, 0, 0, 0), E_INVALIDARG);
}

// A command may unregister itself while it runs; the events still name it.
TEST_F(ContextTest, CommandMayUnregisterItselfWhileRunning) {
  RecordingSink sink(L"s", 1);
  m_context.AttachEventsSink(&sink, 0, nullptr);
  ASSERT_EQ(m_context.registerCommand(kyrCmd([](void*) { gpKyContext->unregisterCommand(L"once"); }, L"once")), 0);
  EXPECT_EQ(kyrContextExecuteCommand(L"once"), S_OK);
  EXPECT_FALSE(m_context.isCommandRegistered(L"once"));
  EXPECT_THAT(g_events, ::testing::ElementsAre(L"s:begin once", L"s:end once", L"s:finished"));
}

// A command that queues itself from code ends after a bounded number of runs.
TEST_F(ContextTest, SelfQueueingCommandIsBounded) {
  static int runs = 0;
  runs = 0;
  ASSERT_EQ(m_context.registerCommand(kyrCmd(
                [](void*) {
                  ++runs;
                  gpKyContext->runCommand(L"again");
                },
                L"again")),
            0);
  EXPECT_EQ(m_context.runCommand(L"again", true, 0, 0, 0), S_OK);
  EXPECT_GT(runs, 1);
  EXPECT_LE(runs, 10001);
}

class SinkDetachingOther : public IKyEventsSink {
 public:
  IKyEventsSink* other = nullptr;
  int priority() override { return kySinkPriorityHigh; }
  HRESULT onNotify(int, INT_PTR, INT_PTR) override {
    gpKyContext->DetachEventsSink(other);
    return S_OK;
  }
};

TEST_F(ContextTest, SinksDetachAndWithdrawByModule) {
  RecordingSink a(L"a", 1), b(L"b", 1);
  SinkDetachingOther detacher;
  detacher.other = &b;
  ASSERT_EQ(m_context.AttachEventsSink(&a, 0, nullptr), S_OK);
  ASSERT_EQ(m_context.AttachEventsSink(&b, 0, reinterpret_cast<HMODULE>(0x1000)), S_OK);
  ASSERT_EQ(m_context.AttachEventsSink(&detacher, 0, reinterpret_cast<HMODULE>(0x1000)), S_OK);
  kyrFireNotify(kyNotifyStandardsChanged);
  // b went while the notification was being delivered and was not called.
  EXPECT_THAT(g_events, ::testing::ElementsAre(L"a:notify 9"));

  ASSERT_EQ(m_context.registerCommand(kyrCmd(&ContextTest::record, L"mine")), 0);
  kyrContextWithdrawModule(reinterpret_cast<HMODULE>(0x1000));
  EXPECT_EQ(m_context.getSinkCount(), 1);
  EXPECT_TRUE(m_context.isCommandRegistered(L"mine"));
  // This test program registered the command and the first sink.
  kyrContextWithdrawModule(kyrModuleToken(0));
  EXPECT_FALSE(m_context.isCommandRegistered(L"mine"));
  EXPECT_EQ(m_context.getSinkCount(), 0);
  EXPECT_EQ(m_context.DetachEventsSink(&a, 0), S_FALSE);
  EXPECT_EQ(m_context.AttachEventsSink(nullptr, 0, nullptr), E_POINTER);
}

TEST_F(ContextTest, KnownPathsStayInsideTheirFolders) {
  setenv("KYR_DATA_DIR", KYR_TEST_DATA_DIR, 1);
  const std::wstring data = kyrUtf8ToWide(KYR_TEST_DATA_DIR);
  const std::wstring home = kyrUtf8ToWide(kyr::settingsFolder());
  // The folder the rod-axes export writes under is the user's.
  EXPECT_EQ(std::wstring(m_context.getPath(97).c_str()), home);
  EXPECT_EQ(std::wstring(m_context.getPath(9).c_str()), home + L"/WeldCache");
  EXPECT_EQ(std::wstring(m_context.getPath(78).c_str()), home + L"/");
  EXPECT_EQ(std::wstring(m_context.getPath(12345).c_str()), L"");
  wchar_t folder[520];
  EXPECT_EQ(m_context.getFolder(8, folder, 520), S_OK);
  EXPECT_EQ(std::wstring(folder), data + L"/tables");
  wchar_t tiny[4];
  EXPECT_EQ(m_context.getFolder(8, tiny, 4), E_OUTOFMEMORY);
  EXPECT_EQ(m_context.getFolder(99, folder, 520), E_INVALIDARG);
  unsetenv("KYR_DATA_DIR");
}

TEST_F(ContextTest, SettingsSectionsAndLanguage) {
  IKyrSettingsStore* store = m_context.getSettingsSection(L"Dererazavizire\\Rod");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->WriteReal(L"Width", 1.5), S_OK);
  store->Release();
  store = m_context.getSettingsSection(L"Dererazavizire\\Rod");
  double width = 0;
  EXPECT_EQ(store->ReadReal(L"Width", width), S_OK);
  EXPECT_EQ(width, 1.5);
  store->Release();
  EXPECT_EQ(m_context.getSettingsSection(nullptr), nullptr);

  store = m_context.getSettingsSection(L"General");
  store->WriteNumber(L"Language", 2);
  store->Release();
  KyContextImpl fresh;
  EXPECT_EQ(fresh.getLanguage(), 2);
  fresh.setLanguage(7);
  EXPECT_EQ(fresh.getLanguage(), 0);
  EXPECT_EQ(fresh.getProductKind(), 2u);
  EXPECT_EQ(fresh.getProductFlags(), 0u);
}

TEST_F(ContextTest, MessagesGoToTheOutputHookAsText) {
  static std::vector<std::wstring> printed;
  printed.clear();
  const KyOutputHook previous = kyrContextSetOutput([](const wchar_t* text, int) { printed.push_back(text); });
  m_context.ShowMessage(L"100% done", 0);
  m_context.ShowMessageFormat(0, L"%d rods written to %s", 12, L"plan");
  m_context.Help(L"KYR_HELP_ROD", nullptr);
  kyrReportNewerVersion(L"CRod", (3u << 16) | 1);
  kyrContextSetOutput(previous);
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(printed[0], L"100% done");
  EXPECT_EQ(printed[1], L"12 rods written to plan");
  EXPECT_EQ(printed[2], L"Help: KYR_HELP_ROD");
  EXPECT_NE(printed[3].find(L"CRod"), std::wstring::npos);
  EXPECT_NE(printed[3].find(L"3.1"), std::wstring::npos);
  EXPECT_TRUE(KyJournal::instance().contains(L"context", L"ShowMessage(0) 100% done"));
}

TEST(ManagerSwap, RestoresOnEveryWayOut) {
  IKyContext* original = gpKyContext;
  KyContextImpl other;
  try {
    KyManagerSwap<IKyContext> swap(gpKyContext, &other);
    EXPECT_EQ(gpKyContext, &other);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(gpKyContext, original);
  EXPECT_EQ(gpKyContext, kyrDefaultContext());
}

}  // namespace
