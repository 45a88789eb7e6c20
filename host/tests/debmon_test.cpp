// The host's debug monitor receives what a module's connection sends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kyrrt/kyrdebug.h"
#include "loading/DebugMonitor.h"
#include "testsupport/KyDebugMonitorTest.h"

namespace {
using DebmonTest = KyDebugMonitorTest;
}  // namespace

TEST_F(DebmonTest, ReportArrivesWithItsFields) {
  DebugMonitor monitor;
  ASSERT_EQ(monitor.open(m_path), S_OK);
  KyrDebugMonitor sender;
  ASSERT_TRUE(sender.Report(L"KyrAssertion failed;\r\nExpression: ' (p!=0) '", "kyrtempl.h", 759, 0x8040000, 190));
  KyrDebugRecord r;
  ASSERT_EQ(monitor.receive(r, 2000), S_OK);
  EXPECT_EQ(r.processId, uint32_t(getpid()));
  EXPECT_EQ(r.threadId, GetCurrentThreadId());
  EXPECT_EQ(r.file, "kyrtempl.h");
  EXPECT_EQ(r.line, 759u);
  EXPECT_EQ(r.flags, 0x8040100u);
  EXPECT_EQ(r.colour, 190u);
  EXPECT_EQ(r.constant, 1500u);
  EXPECT_EQ(kyrUtf16ToWide(r.executable), L"host_tests");
  const std::string line = DebugMonitor::format(r);
  EXPECT_NE(line.find("kyrtempl.h:759 flags=0x8040100 colour=0x0000BE host_tests: KyrAssertion failed;\\nExpression"),
            std::string::npos)
      << line;
  EXPECT_EQ(monitor.receive(r, 10), S_FALSE);
}

TEST_F(DebmonTest, RunPrintsOneLinePerReport) {
  DebugMonitor monitor;
  ASSERT_EQ(monitor.open(m_path), S_OK);
  KyrDebugMonitor sender;
  sender.ReportA("first", nullptr, 0, 0, 0);
  sender.ReportA("second", "a.cpp", 2, 0xC080000, 25790);
  std::ostringstream out;
  std::atomic<bool> stop{false};
  EXPECT_EQ(monitor.run(out, stop, 2), 0);
  std::istringstream lines(out.str());
  std::string one, two;
  std::getline(lines, one);
  std::getline(lines, two);
  EXPECT_NE(one.find(" -:0 flags=0x100 colour=0x000000 host_tests: first"), std::string::npos) << one;
  EXPECT_NE(two.find(" a.cpp:2 flags=0xC080100 colour=0x0064BE host_tests: second"), std::string::npos) << two;
}

TEST_F(DebmonTest, RefusesBusySocketsAndOtherFiles) {
  DebugMonitor first;
  ASSERT_EQ(first.open(m_path), S_OK);
  DebugMonitor second;
  EXPECT_EQ(second.open(m_path), E_ACCESSDENIED);
  first.close();
  EXPECT_EQ(second.open(m_path), S_OK);  // a stale or free path is taken
  const std::string plain = (m_dir / "file").string();
  std::ofstream(plain) << "x";
  DebugMonitor third;
  EXPECT_EQ(third.open(plain), E_INVALIDARG);
  EXPECT_TRUE(std::filesystem::exists(plain));
  EXPECT_EQ(third.open(std::string(200, 'x')), E_INVALIDARG);
  KyrDebugRecord r;
  EXPECT_EQ(third.receive(r, 0), E_UNEXPECTED);
}

TEST_F(DebmonTest, GarbageDatagramIsDropped) {
  DebugMonitor monitor;
  ASSERT_EQ(monitor.open(m_path), S_OK);
  const int s = kyrDebmonConnect();
  ASSERT_GE(s, 0);
  int fd = s;
  EXPECT_TRUE(kyrDebmonSend(&fd, "junk", 4));
  KyrDebugRecord r;
  EXPECT_EQ(monitor.receive(r, 2000), E_FAIL);
  close(fd);
}
