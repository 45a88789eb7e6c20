// The debug monitor over its socket, the switches file and the assertion report.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kyrcore/kyrtempl.h"
#include "testsupport/KyDebugMonitorTest.h"
#include "testsupport/KyReportCollector.h"

namespace {
// A monitor of our own: a datagram socket bound at a temporary path that $KYR_DEBMON names.
class FakeMonitor {
 public:
  explicit FakeMonitor(std::string path) : m_path(std::move(path)) { open(); }
  ~FakeMonitor() { close(); }
  void open() {
    ::unlink(m_path.c_str());
    m_fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, m_path.c_str());
    EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    timeval t{2, 0};
    setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  }
  void close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    ::unlink(m_path.c_str());
  }
  bool receive(KyrDebugRecord& r) {
    std::vector<uint8_t> buffer(kyrDebugWireMax + 16);
    const ssize_t n = recv(m_fd, buffer.data(), buffer.size(), 0);
    return n > 0 && kyrDebugWireDecode(buffer.data(), size_t(n), r);
  }

 private:
  std::string m_path;
  int m_fd = -1;
};

using DebugMonitorTest = KyDebugMonitorTest;
}  // namespace

TEST_F(DebugMonitorTest, ReportCarriesEveryFieldOfTheRecord) {
  FakeMonitor monitor(m_path);
  KyrDebugMonitor connection;
  ASSERT_TRUE(connection.Report(L"Bad thing \u0416", "rod.cpp", 42, 0x8040000, 0xFF0000BE));
  KyrDebugRecord r;
  ASSERT_TRUE(monitor.receive(r));
  EXPECT_EQ(kyrUtf16ToWide(r.text), L"Bad thing \u0416");
  EXPECT_EQ(r.file, "rod.cpp");
  EXPECT_EQ(r.line, 42u);
  EXPECT_EQ(r.flags, 0x8040100u);
  EXPECT_EQ(r.colour, 0xBEu);
  EXPECT_EQ(r.constant, 1500u);
  EXPECT_EQ(r.processId, uint32_t(getpid()));
  EXPECT_EQ(r.threadId, GetCurrentThreadId());
  EXPECT_EQ(kyrUtf16ToWide(r.executable), L"core_tests");
}

TEST_F(DebugMonitorTest, NullFileCarriesNoFileAndLineZero) {
  FakeMonitor monitor(m_path);
  KyrDebugMonitor connection;
  ASSERT_TRUE(connection.ReportA("plain \xD0\x96", nullptr, 77, 0, 0));
  KyrDebugRecord r;
  ASSERT_TRUE(monitor.receive(r));
  EXPECT_EQ(kyrUtf16ToWide(r.text), L"plain \u0416");
  EXPECT_TRUE(r.file.empty());
  EXPECT_EQ(r.line, 0u);
  EXPECT_EQ(r.flags, 0x100u);
}

TEST_F(DebugMonitorTest, WithoutMonitorNothingIsSent) {
  KyrDebugMonitor connection;
  EXPECT_FALSE(connection.HasMonitor());
  EXPECT_FALSE(connection.Report(L"x", "f", 1, 0, 0));
  FakeMonitor late(m_path);  // a connection that started without monitor stays silent
  EXPECT_FALSE(connection.Report(L"x", "f", 1, 0, 0));
  EXPECT_FALSE(connection.ReportA("", "f", 1, 0, 0));
}

TEST_F(DebugMonitorTest, LostMonitorIsLookedUpOnceThenSilentForGood) {
  auto monitor = std::make_unique<FakeMonitor>(m_path);
  KyrDebugMonitor connection;
  ASSERT_TRUE(connection.Report(L"one", nullptr, 0, 0, 0));
  monitor->close();
  monitor->open();  // a new monitor at the same place is found again
  ASSERT_TRUE(connection.Report(L"two", nullptr, 0, 0, 0));
  KyrDebugRecord r;
  ASSERT_TRUE(monitor->receive(r));
  EXPECT_EQ(kyrUtf16ToWide(r.text), L"two");
  monitor->close();
  EXPECT_FALSE(connection.Report(L"three", nullptr, 0, 0, 0));
  monitor->open();
  EXPECT_FALSE(connection.Report(L"four", nullptr, 0, 0, 0));
}

TEST_F(DebugMonitorTest, MonitorPresenceNeedsAListeningSocket) {
  EXPECT_FALSE(kyrDebmonPresent());
  {
    FakeMonitor monitor(m_path);
    EXPECT_TRUE(kyrDebmonPresent());
  }
  EXPECT_FALSE(kyrDebmonPresent());
  unsetenv("KYR_DEBMON");
  EXPECT_FALSE(kyrDebmonPresent());
}

TEST(DebugSwitches, KeysGiveTheirBits) {
  const auto dir = std::filesystem::temp_directory_path() / ("kyrsw-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string ini = (dir / "kyrrt.ini").string();
  struct Case {
    const char* text;
    DWORD bits;
    bool assert;
  } cases[] = {
      {"[kyrrt]\nJumpArrOnRemove=1\n", 2, false},
      {"[kyrrt]\nJumpArrOnAdd=1\nJumpArrOnRemove=0\nDefecateMem=7\nkyrassert=1\n", 5, true},
      {"[other]\nJumpArrOnAdd=1\n", 0, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    std::ofstream(ini) << c.text;
    EXPECT_EQ(kyrReadDebugSwitches(ini), c.bits) << c.text;
    EXPECT_EQ(kyrReadAssertSwitch(ini), c.assert) << c.text;
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(kyrReadDebugSwitches(ini), 0u);
}

TEST(DebugSwitches, EachModuleReadsTheFileBesideItself) {
  static int anchor = 0;
  const std::string mine = kyrSwitchesFileOf(&anchor);
  const std::string runtime = kyrSwitchesFileOf(reinterpret_cast<const void*>(&kyrHashText));
  EXPECT_NE(mine, runtime);
  EXPECT_EQ(mine.substr(mine.size() - 10), "/kyrrt.ini");
  EXPECT_NE(mine.find("/tests/"), std::string::npos);
  EXPECT_EQ(runtime.substr(runtime.size() - 10), "/kyrrt.ini");
  EXPECT_EQ(kyrSwitchesFileOf(nullptr), "");
}

TEST(DebugSwitches, AssertionsStayOffWhenNoMonitorRanAtLoad) { EXPECT_FALSE(kyrAssertEnabled()); }

TEST(AssertionReport, FormatsTheExpressionFileAndLine) {
  ReportCollector reports;
  kyrAssertReport("(p!=0)", "kyrtempl.h", 759);
  ASSERT_EQ(reports.records.size(), 1u);
  EXPECT_EQ(reports.texts()[0], L"KyrAssertion failed;\r\nExpression: ' (p!=0) '\r\nFile: 'kyrtempl.h; Line: 759;\nDebug?");
  EXPECT_EQ(reports.records[0].flags, 0x8040100u);
  EXPECT_EQ(reports.records[0].colour, 190u);
  EXPECT_EQ(reports.records[0].line, 759u);
}

TEST(AssertionReport, LongTextIsCutAt2047Bytes) {
  ReportCollector reports;
  const std::string expression(5000, 'x');
  kyrAssertReport(expression.c_str(), "f", 1);
  ASSERT_EQ(reports.records.size(), 1u);
  EXPECT_EQ(reports.records[0].text.size(), 2047u);
}

TEST(AssertionReport, ChecksReportOnlyWhenSwitchedOn) {
  ReportCollector reports;
  int* p = nullptr;
  EXPECT_FALSE(KYR_ASSERT(p != 0));
  EXPECT_TRUE(reports.records.empty());
  AssertionsOn on;
  EXPECT_FALSE(KYR_ASSERT(p!=0));
  EXPECT_TRUE(KYR_FAILIF(p == nullptr));
  int x = 1;
  p = &x;
  EXPECT_TRUE(KYR_ASSERT(p!=0));
  ASSERT_EQ(reports.records.size(), 2u);
  EXPECT_TRUE(reports.saw(L"Expression: ' (p!=0) '"));
  EXPECT_TRUE(reports.saw(L"Expression: ' (p == nullptr) '"));
}
