// The small managers: notification lines and their reactors, the host bridge's records, sheet
// formats with text areas, transaction brackets and the journal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kytyp/IKyContext.h"
#include "kytyp/IKyFormatManager.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyTransManager.h"
#include "kytyp/KyJournal.h"
#include "kyrrt/KyrObjRuntime.h"

namespace {

std::vector<std::wstring> g_printed;
void capture(const wchar_t* text, int) { g_printed.push_back(text); }

class CountingReactor : public IKyNotifyReactor {
 public:
  int clicks = 0, closes = 0, lastLink = -1;
  bool OnLinkClicked(KyNotificationHandle handle, int link) override {
    ++clicks;
    lastLink = link;
    gpKyNotificator->EndNotification(handle);  // a reactor may end its own line
    return true;
  }
  bool OnClosed(KyNotificationHandle, bool& handled) override {
    ++closes;
    handled = true;
    return true;
  }
};

TEST(Notificator, LinesPrintAndLinksReachTheReactor) {
  g_printed.clear();
  const KyOutputHook previous = kyrContextSetOutput(&capture);
  MObjPtr<CountingReactor> reactor(new CountingReactor, false);
  MObjPtr<IKyWindow> link(kyrCreateLinkWindow(L"<A>Restructure the layout of plates.</A>"), false);
  EXPECT_EQ(gpKyNotificator->Notify(nullptr, 0, 0, nullptr, nullptr), 0);  // a batch opens
  const KyNotificationHandle h = gpKyNotificator->Notify(L"Plates overlap", kyNotifyWarning, 1, reactor, link);
  ASSERT_NE(h, 0);
  EXPECT_EQ(kyrNotificatorLastHandle(), h);
  EXPECT_TRUE(kyrNotificatorClickLink(h, 2));
  EXPECT_EQ(reactor->clicks, 1);
  EXPECT_EQ(reactor->lastLink, 2);
  EXPECT_EQ(reactor->closes, 1);
  EXPECT_FALSE(kyrNotificatorClickLink(h));  // the line is gone
  EXPECT_EQ(gpKyNotificator->EndNotification(h), S_FALSE);

  MObjPtr<IKyWindow> button(kyrCreateObjectButton(kyrWorkID(KYR_GUID("00000001-0000-0000-0000-000000000001"))), false);
  const KyNotificationHandle plain = gpKyNotificator->Show(L"Associative reference removed.", kyNotifyPlain, 0, nullptr, button);
  EXPECT_FALSE(kyrNotificatorClickLink(plain));  // nobody to hear it
  EXPECT_EQ(gpKyNotificator->EndNotification(plain), S_OK);
  kyrContextSetOutput(previous);

  ASSERT_EQ(g_printed.size(), 2u);
  EXPECT_EQ(g_printed[0], L"Warning: Plates overlap [Restructure the layout of plates.]");
  EXPECT_TRUE(KyJournal::instance().contains(L"notificator", L"Notify(1,1) Warning: Plates overlap"));
}

TEST(NativeGate, SelectionPropertiesAndRecordedCalls) {
  IKyNativeGate* gate = gpKyNativeGate;
  kyrWorkIDArray ids;
  ids.Add(kyrWorkID(KYR_GUID("00000001-0000-0000-0000-000000000002")));
  EXPECT_EQ(gate->SetPickFirstSelection(ids, 1), S_OK);
  kyrWorkIDArray back;
  gate->getPickFirstSelection(back);
  EXPECT_EQ(back.GetSize(), 1);
  gate->SetPickFirstSelection(kyrWorkIDArray(), 1);
  gate->getPickFirstSelection(back);
  EXPECT_EQ(back.GetSize(), 0);

  const GUID cls = KYR_GUID("11111111-2222-3333-4444-555555555555");
  EXPECT_EQ(gate->addClassProperty(cls, L"Kind", 23, L"One|Two|Three", 0, L"Kind of bar"), S_OK);
  EXPECT_EQ(gate->addClassProperty(cls, L"Kind", 23, L"A|B", 0, nullptr), S_FALSE);
  std::vector<KyClassProperty> props = gate->getClassProperties(cls);
  ASSERT_EQ(props.size(), 1u);
  EXPECT_THAT(props[0].values, ::testing::ElementsAre(L"A", L"B"));
  EXPECT_EQ(gate->addClassProperty(cls, nullptr, 1, nullptr, 0, nullptr), E_INVALIDARG);

  EXPECT_EQ(gate->setHostSetting(kyHostSettingOrtho, 1), S_OK);
  EXPECT_EQ(gate->getHostSetting(kyHostSettingOrtho), 1);
  EXPECT_EQ(gate->rgbToColourIndex(RGB(250, 5, 5)), 1);
  EXPECT_EQ(gate->colourIndexToRgb(3), RGB(0, 255, 0));
  EXPECT_EQ(gate->startHostCommand(L"walladd", true, L"x", false), S_OK);
  EXPECT_TRUE(KyJournal::instance().contains(L"gate", L"startHostCommand walladd [x]"));
  // Free text never reaches the command line: only a registered command runs.
  EXPECT_EQ(gate->sendCommandLine(L"nosuchcommand arg"), E_INVALIDARG);
}

TEST(FormatManager, TextAreaSitsAboveTheTitleBlock) {
  IKyFormatManager* formats = gpKyFormatManager;
  IKyFormat* a3 = formats->addFormat(0, KyGePoint3d(1000, 0, 0), 420, 297, 2.0);
  ASSERT_NE(a3, nullptr);
  EXPECT_EQ(formats->addFormat(0, KyGePoint3d(0, 0, 0), 100, 50, 1.0), nullptr);
  EXPECT_EQ(formats->addFormat(0, KyGePoint3d(0, 0, 0), 420, 297, 0.0), nullptr);

  MObjPtr<IKyFormat> found(formats->getFormatAt(KyGePoint3d(1500, 300, 0)), false);
  ASSERT_EQ(found.p, a3);
  EXPECT_EQ(formats->getFormatAt(KyGePoint3d(0, 0, 0)), nullptr);
  KyGePoint3d lo, hi;
  ASSERT_TRUE(a3->getTextArea(0).getMinMaxPoints(lo, hi));
  EXPECT_DOUBLE_EQ(lo.x, 1000 + (420 - 5 - 185) * 2.0);
  EXPECT_DOUBLE_EQ(lo.y, 60 * 2.0);
  EXPECT_DOUBLE_EQ(hi.x, 1000 + 415 * 2.0);
  EXPECT_DOUBLE_EQ(hi.y, 292 * 2.0);
  EXPECT_TRUE(a3->getTextArea(1).isEmpty());

  static std::vector<kyrWorkID> told;
  told.clear();
  const KyFormatChangeHandler previous =
      kyrSetFormatChangeHandler([](const kyrWorkID& id, IKyFormat*, int code) {
        if (code == kyFormatChanged) told.push_back(id);
      });
  const kyrWorkID dependent(KYR_GUID("00000001-0000-0000-0000-000000000003"));
  EXPECT_EQ(a3->addDependent(dependent), S_OK);
  EXPECT_EQ(a3->addDependent(dependent), S_FALSE);
  EXPECT_EQ(formats->notifyChanged(a3->ID()), S_OK);
  kyrSetFormatChangeHandler(previous);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], dependent);
  EXPECT_EQ(formats->removeFormat(a3->ID()), S_OK);
  EXPECT_EQ(formats->getFormats(0).size(), 0u);
}

TEST(TransManager, OutermostBracketIsOneUndoStep) {
  static std::vector<std::wstring> steps;
  steps.clear();
  KyUndoStepHooks hooks;
  hooks.beginStep = [](const wchar_t*) {
    steps.push_back(L"begin");
    return S_OK;
  };
  hooks.endStep = [](bool cancel) {
    steps.push_back(cancel ? L"cancel" : L"end");
    return S_OK;
  };
  const KyUndoStepHooks previous = kyrSetUndoStepHooks(hooks);
  IKyTransManager* trans = gpKyTransManager;
  trans->begin(0);
  trans->begin(0);
  trans->end();
  EXPECT_EQ(trans->getDepth(), 1);
  trans->end();
  trans->begin(0);
  EXPECT_EQ(trans->undoCancelled(), S_OK);
  EXPECT_EQ(trans->end(), E_UNEXPECTED);
  kyrSetUndoStepHooks(previous);
  EXPECT_THAT(steps, ::testing::ElementsAre(L"begin", L"end", L"begin", L"cancel"));
  EXPECT_EQ(gp3dSite, nullptr);
}

TEST(Journal, StaysBounded) {
  KyJournal& journal = KyJournal::instance();
  journal.clear();
  for (size_t i = 0; i < KyJournal::kCapacity + 10; ++i) journal.record(L"test", L"x");
  EXPECT_LE(journal.entries().size(), KyJournal::kCapacity);
  EXPECT_GT(journal.entries().size(), KyJournal::kCapacity / 2);
  journal.clear();
  EXPECT_TRUE(journal.lines(L"test").empty());
}

}  // namespace
