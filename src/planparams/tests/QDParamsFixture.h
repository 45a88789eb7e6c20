// The fixture of the module's tests: a plan manager published in gpQDGlobal, started in a chosen
// product kind, with settings and configuration of its own under the test's $KYR_HOME.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui.h"
#include "manager/QDManager.h"
#include "qdcore/QDGlobal.h"

class QDParamsFixture : public ::testing::Test {
 protected:
  void TearDown() override { stop(); }

  // A fresh manager in the product kind; the settings of section "QDParams" are forgotten and the
  // configuration folder is copied anew from the shipped one.
  void start(DWORD kind, DWORD flags = 0, bool activate = true) {
    stop();
    kyrContextSetProduct(kind, flags);
    if (IKyrSettingsStore* section = gpKyContext->getSettingsSection(L"QDParams")) {
      for (const wchar_t* name : {L"Profile", L"ConfigFolder", L"ReportsFolder", L"LibrariesFolder"})
        section->DeleteValue(name);
      section->Release();
    }
    std::error_code ignored;
    std::filesystem::remove_all(home() / "Config", ignored);
    m_manager = std::make_unique<QDManager>();
    gpQDGlobal = m_manager.get();
    if (activate) m_manager->Activate(true);
  }
  void stop() {
    if (!m_manager) return;
    m_manager->Activate(false);
    gpQDGlobal = nullptr;
    m_manager.reset();
    kyrContextSetProduct(kyProductThisSystem, 0);
    KyUiDriver::instance().clear();
  }
  static std::filesystem::path home() {
    const char* env = std::getenv("KYR_HOME");
    return env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
  }
  // The configuration folder as the system sees it (path 78 + "Config"), made when missing.
  std::filesystem::path config() {
    m_manager->GetConfigFolder();
    gpKyContext->getPath(78);
    std::filesystem::create_directories(home() / "Config");
    return home() / "Config";
  }
  QDManager& manager() { return *m_manager; }

  std::unique_ptr<QDManager> m_manager;
};
