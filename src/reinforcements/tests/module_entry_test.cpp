// The module's registration order against recording stand-ins of the context and the objects
// manager, and the facade over the managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyContextForwarder.h"
#include "kytyp/KyJournal.h"
#include "kytyp/KyManagerSwap.h"
#include "module/rfGlobalContext.h"
#include "module/rfModuleEntry.h"
#include "reinforcement/rfStandardTables.h"

namespace {

// Accepts the commands it is told to; records every registration asked of it.
class RecordingContext : public KyContextForwarder {
 public:
  explicit RecordingContext(std::set<std::wstring> accept) : KyContextForwarder(kyrDefaultContext()), m_accept(std::move(accept)) {}
  int registerCommand(const kyrCmd& command) override {
    const std::wstring name = command.GetName();
    asked.push_back(name);
    return m_accept.count(name) || m_accept.count(L"*") ? 0 : 1;
  }
  HRESULT AttachEventsSink(IKyEventsSink*, int, HMODULE) override { return S_OK; }
  HRESULT DetachEventsSink(IKyEventsSink*, int) override { return S_OK; }
  std::vector<std::wstring> asked;

 private:
  std::set<std::wstring> m_accept;
};

class RecordingManager : public IKyObjectsManager {
 public:
  HRESULT registerClass(REFIID iid, KyObjCreator, const wchar_t*, int32_t, const wchar_t*, DWORD, const void*) override {
    registered.push_back(iid);
    return S_OK;
  }
  HRESULT unregisterClass(REFIID iid) override {
    unregistered.push_back(iid);
    return S_OK;
  }
  HRESULT eraseObject(const kyrWorkID&) override { return E_NOTIMPL; }
  DWORD getCurrentCmdMode() override { return mode; }
  HRESULT getOperationObjects(kyrWorkIDArray& ids) override {
    ids = operation;
    return S_OK;
  }
  bool has(REFIID iid) const {
    return std::any_of(registered.begin(), registered.end(), [&](const IID& i) { return IsEqualIID(i, iid); });
  }
  std::vector<IID> registered, unregistered;
  DWORD mode = 0;
  kyrWorkIDArray operation;
};

class ModuleEntryTest : public ::testing::Test {
 protected:
  HRESULT init(std::set<std::wstring> accept) {
    context = std::make_unique<RecordingContext>(std::move(accept));
    KyManagerSwap<IKyContext> c(gpKyContext, context.get());
    KyManagerSwap<IKyObjectsManager> m(gpKyObjManager, &manager);
    const HRESULT hr = RFModuleInit();
    RFModuleUnInit();
    return hr;
  }
  std::unique_ptr<RecordingContext> context;
  RecordingManager manager;
};

TEST_F(ModuleEntryTest, CommandsAreAskedForInTheirOrder) {
  ASSERT_EQ(init({L"*"}), S_OK);
  const std::vector<std::wstring> expected = {
      L"guidtest", L"rodsave", L"rfBar", L"rfFrame", L"rfDot", L"rfClaw", L"rfClamp", L"rfStud", L"rfinsertion",
      L"rfsetbasepoint", L"rfslaveview", L"rfgrid", L"project", L"rfspecification", L"rfsessionhelper", L"rfhelper",
      L"rfcutgrid", L"rfArea", L"rfAreaDistribution", L"rfGridDistribution", L"rfDistribution",
      L"rfDistributionStretchSource", L"rfTrajDistribution", L"rfModelView", L"rfSetSketchView", L"rfDropSketchView",
      L"rfsetcontour", L"rfSetBasePointForArea", L"rfImportASF"};
  EXPECT_EQ(context->asked, expected);
  EXPECT_TRUE(manager.has(CLSID_RfIndicator));
  EXPECT_TRUE(manager.has(IID_IRFManager));
}

TEST_F(ModuleEntryTest, AcceptedCommandsDecideTheClasses) {
  struct Case {
    std::set<std::wstring> accept;
    bool rods, dot, distribution, ray;
  };
  const Case cases[] = {
      {{L"rfFrame"}, true, true, false, false},
      {{L"rfDot"}, false, true, false, false},
      // The distribution class registered with 0 brings the rod classes without a rod command.
      {{L"rfgrid"}, true, false, true, true},
      {{}, false, false, false, false},
  };
  for (const Case& c : cases) {
    manager.registered.clear();
    init(c.accept);
    SCOPED_TRACE(c.accept.empty() ? L"none" : *c.accept.begin());
    EXPECT_EQ(manager.has(CLSID_ReinforcementBar), c.rods);
    EXPECT_EQ(manager.has(CLSID_RodTrajectory), c.rods);
    EXPECT_EQ(manager.has(CLSID_ReinforcementDot), c.dot);
    EXPECT_EQ(manager.has(CLSID_ReinforcementDistribution), c.distribution);
    EXPECT_EQ(manager.has(CLSID_RayTrajectory), c.ray);
    EXPECT_TRUE(manager.has(CLSID_ReinforcementClamp));  // always
    EXPECT_EQ(manager.has(IID_IVeskRodTable), false);    // only with rfBar
  }
}

TEST_F(ModuleEntryTest, NothingAcceptedAnswersTheImportCommandsResult) {
  EXPECT_EQ(init({}), HRESULT(1));
  EXPECT_FALSE(manager.has(CLSID_RfIndicator));
  // Nothing registered: the end still answers 1.
  KyManagerSwap<IKyContext> c(gpKyContext, context.get());
  KyManagerSwap<IKyObjectsManager> m(gpKyObjManager, &manager);
  EXPECT_EQ(RFModuleUnInit(), 1);
}

TEST_F(ModuleEntryTest, TheEndUnregistersInItsOrder) {
  init({L"*"});
  ASSERT_GE(manager.unregistered.size(), 6u);
  auto at = [&](REFIID iid) {
    return std::find_if(manager.unregistered.begin(), manager.unregistered.end(), [&](const IID& i) { return IsEqualIID(i, iid); }) -
           manager.unregistered.begin();
  };
  EXPECT_EQ(at(CLSID_RfIndicator), 0);
  EXPECT_LT(at(CLSID_ReinforcementClamp), at(CLSID_ReinforcementDot));
  EXPECT_LT(at(CLSID_RodTrajectory), at(CLSID_ReinforcementBar));
  EXPECT_LT(at(IID_IRFManager), at(IID_RFAdapter));
  EXPECT_EQ(at(IID_IVeskRodTable), std::ptrdiff_t(manager.unregistered.size()) - 1);
}

TEST_F(ModuleEntryTest, PendingCommandsSayTheyAreNotAvailable) {
  RFPendingCommand command(L"rfBar", 0x400004);
  std::wstring printed;
  struct Capture : KyContextForwarder {
    using KyContextForwarder::KyContextForwarder;
    void ShowMessage(const wchar_t* text, int) override { out = text; }
    std::wstring out;
  } capture(kyrDefaultContext());
  KyManagerSwap<IKyContext> c(gpKyContext, &capture);
  EXPECT_EQ(command.Execute(nullptr), E_NOTIMPL);
  EXPECT_EQ(capture.out, L"rfBar: not available yet");
}

TEST_F(ModuleEntryTest, FacadeForwardsToTheManagers) {
  KyManagerSwap<IKyObjectsManager> m(gpKyObjManager, &manager);
  KyrTiny::IKyActionContext* action = GetGlobalContext()->actionContext();
  const kyrWorkID a(KYR_GUID("11111111-0000-4000-8000-000000000001"));
  EXPECT_FALSE(action->isAffected(a));
  manager.operation.Add(a);
  EXPECT_TRUE(action->isAffected(a));
  manager.operation.RemoveAll();
  for (DWORD bit : {0x40u, 0x80u, 0x2000u}) {
    manager.mode = bit;
    EXPECT_TRUE(action->isAffected(a)) << bit;
  }
  manager.mode = 0x100;
  EXPECT_FALSE(action->isAffected(a));
  EXPECT_EQ(GetGlobalContext(), GetGlobalContext());
  EXPECT_EQ(GetGlobalContext()->documentsContainer()->currentDocument(),
            GetGlobalContext()->documentsContainer()->currentDocument());

  KyJournal::instance().clear();
  GetGlobalContext()->documentsContainer()->currentDocument()->attachHostEntity(a);
  EXPECT_TRUE(KyJournal::instance().contains(L"gate", L"setHostEntity {11111111-0000-4000-8000-000000000001} 1"));

  ConstantScaleable scale(2.5);
  EXPECT_EQ(scale.setScale(10.0), E_ACCESSDENIED);
  EXPECT_EQ(scale.getScale(), 2.5);
}

}  // namespace
