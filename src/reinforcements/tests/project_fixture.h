// A throw-away project file and a reinforcement project bound to it, for the project core's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kyrnctl/IKyPrjProject.h"
#include "project/storage/rfInMemoryStorage.h"
#include "project_nodes.h"

class ProjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestNodes();
    m_dir = std::filesystem::temp_directory_path() / ("rfprj-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    m_project = nullptr;
    gpKyPrjManager->closeAll();
    std::filesystem::remove_all(m_dir);
  }
  std::wstring file(const char* name) const { return (m_dir / name).wstring(); }
  MObjPtr<IKyPrjProject> openHost(const char* name, DWORD mode = kyPrjCreateNew) {
    MObjPtr<IKyPrjProject> prj;
    EXPECT_EQ(S_OK, gpKyPrjManager->openProject(&prj.p, nullptr, mode, nullptr, file(name).c_str(), nullptr));
    return prj;
  }
  // A reinforcement project bound to a new project file.
  RFProjectImpl& bind(IKyPrjProject* host) {
    m_project.Attach(static_cast<RFProject*>(new RFProjectImpl(Dererazavizire::Factory(), nullptr)));
    EXPECT_EQ(S_OK, m_project->Init(host, false));
    return *dynamic_cast<RFProjectImpl*>(m_project.p);
  }
  TestNode* create(const wchar_t* type = L"TestObject") {
    MObjPtr<IRFBaseInternal> node = m_project->CreateNode(type);
    return dynamic_cast<TestNode*>(node.p);
  }
  std::string xml(IKyPrjProject* host) {
    const std::wstring path = file("tree.xml");
    EXPECT_EQ(S_OK, host->writeXml(path.c_str()));
    std::ifstream in{std::filesystem::path(path)};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string str(const kyrWorkID& id) { return kyrWideToUtf8(id.ToString().c_str()); }

  std::filesystem::path m_dir;
  MObjPtr<RFProject> m_project;
};
