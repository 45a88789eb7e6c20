// A throw-away folder and project file for each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kyrnctl/IKyPrjProject.h"

class PrjFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("kyprj-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    gpKyPrjManager->closeAll();
    std::filesystem::remove_all(m_dir);
  }
  std::wstring file(const char* name) const { return (m_dir / name).wstring(); }
  MObjPtr<IKyPrjProject> open(const char* name, DWORD mode) {
    MObjPtr<IKyPrjProject> prj;
    EXPECT_EQ(S_OK, gpKyPrjManager->openProject(&prj.p, nullptr, mode, nullptr, file(name).c_str(), nullptr));
    return prj;
  }
  std::filesystem::path m_dir;
};
