// What the module's tests share: a document, a context that records which sinks the module attaches,
// a plan manager double, and the settings folder of the run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/KyrProfile.h"
#include "kytyp/IKyContext.h"
#include "kytyp/KyContextForwarder.h"
#include "kytyp/KyManagerSwap.h"
#include "module/CommandRector.h"
#include "module/QDObjectsModule.h"
#include "testsupport/KyDocumentTest.h"

// Records the sinks attached and detached, the rest goes to the platform's context.
class SinkRecordingContext : public KyContextForwarder {
 public:
  using KyContextForwarder::KyContextForwarder;
  HRESULT AttachEventsSink(IKyEventsSink* sink, int reserved, HMODULE module) override {
    attached.push_back(sink);
    return KyContextForwarder::AttachEventsSink(sink, reserved, module);
  }
  HRESULT DetachEventsSink(IKyEventsSink* sink, int reserved) override {
    detached.push_back(sink);
    return KyContextForwarder::DetachEventsSink(sink, reserved);
  }
  std::vector<IKyEventsSink*> attached, detached;
};

class QDObjectsTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    writeSettings({});
  }
  void TearDown() override {
    stop();
    kyrContextSetProduct(kyProductThisSystem, 0);
    KyDocumentTest::TearDown();
  }
  void start() {
    QDObjectsInit();
    m_started = true;
  }
  void stop() {
    if (!m_started) return;
    QDObjectsUnInit();
    kyrContextWithdrawModule(static_cast<HMODULE>(kyrModuleToken(0)));
    m_started = false;
  }
  // Lines of the settings file, section by section ("[QD]", "CutWallComponents=0").
  static void writeSettings(const std::vector<std::string>& lines) {
    const std::string path = kyr::settingsFile("settings.ini");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
  }
  bool m_started = false;
};
