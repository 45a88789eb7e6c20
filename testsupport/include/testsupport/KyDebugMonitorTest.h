// A test with its own debug-monitor socket: $KYR_DEBMON names a socket in a scratch folder of the test,
// gone with it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class KyDebugMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("kyrdebmon-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    m_path = (m_dir / "mon.sock").string();
    ::setenv("KYR_DEBMON", m_path.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("KYR_DEBMON");
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }
  std::filesystem::path m_dir;
  std::string m_path;
};
