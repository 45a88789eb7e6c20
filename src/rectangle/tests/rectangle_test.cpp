// The module's start and the command "Rect": registration, remembered settings, the locked layer and
// undo of the whole command.
#include <gmock/gmock.h>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyUndoRecord.h"
#include "rect_fixture.h"

namespace recttest {
namespace {
using CommandTest = RectTest;

TEST_F(CommandTest, StartRegistersTheCommandAndTheDefaults) {
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"Rect"));
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"RECT")) << "names compare without case";
  ASSERT_NE(gpKyDefParamManager->findGroup(kRectParamGroup), nullptr);
  EXPECT_THAT(gpKyDefParamManager->getGroupParams(kRectParamGroup),
              ::testing::ElementsAre(kParamLineWeight, kParamColour, kParamLayer));
  EXPECT_EQ(KyGetIntParam(kParamLineWeight), -1);
  EXPECT_EQ(KyGetIntParam(kParamColour), int32_t(0xFE000000u));
  EXPECT_EQ(KyGetStringParam(kParamLayer), KyrStringW(L""));
  EXPECT_DOUBLE_EQ(g_veskTol.equalPoint(), 0.01);
  EXPECT_DOUBLE_EQ(g_veskTol.equalVector(), 0.01);
}

TEST_F(CommandTest, SecondRunShowsTheLastConfirmedValues) {
  std::vector<std::wstring> widths;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    CString text;
    w.GetDlgItemText(IDC_WIDTH, text);
    widths.push_back(text.GetString());
  });
  // Confirmed, then the placement is cancelled: the values stay.
  dialog({"@set 1001 120", "@set 1002 80", "@press OK"});
  queue.cancel();
  ASSERT_EQ(gpKyContext->invokeCommand(L"Rect"), S_OK);
  EXPECT_TRUE(ids().empty());
  // Cancelled in the dialog: nothing changes, nothing is drawn.
  dialog({"@set 1001 999", "@press Cancel"});
  ASSERT_EQ(gpKyContext->invokeCommand(L"Rect"), S_OK);
  dialog({"@press OK"});
  queue.point({0, 0, 0});
  ASSERT_EQ(gpKyContext->invokeCommand(L"Rect"), S_OK);
  EXPECT_THAT(widths, ::testing::ElementsAre(L"500", L"120", L"120"));
  ASSERT_EQ(polylines().size(), 1u);
  EXPECT_THAT(vertices(polylines()[0])[2], Near(60, 40));
}

TEST_F(CommandTest, LockedLayerEndsTheCommandBeforeTheDialog) {
  const KyrStringW layer(gpKyStyleManager->getCurrentLayerName());
  ASSERT_EQ(m_doc->setLayerLocked(layer, true), S_OK);
  EXPECT_FALSE(CanDrawOnCurrentLayer(layer));
  bool shown = false;
  KyUiDriver::instance().setModalHook([&](CWnd&) { shown = true; });
  queue.point({0, 0, 0});
  ASSERT_EQ(gpKyContext->invokeCommand(L"Rect"), S_OK);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(ids().empty());
  m_doc->setLayerLocked(layer, false);
  EXPECT_TRUE(CanDrawOnCurrentLayer(layer));
}

TEST_F(CommandTest, UndoTakesBackTheWholeCommand) {
  MObjPtr<IKyObject> record(gpKyObjManager->createObject(CLSID_KyUndoRecord, 0), false);
  void* part = nullptr;
  ASSERT_TRUE(record && SUCCEEDED(record->QueryInterface(IID_IKyUndoRecord, &part)) && part);
  record->Release();
  auto* undo = static_cast<IKyUndoRecord*>(part);
  ASSERT_EQ(undo->begin(), S_OK);
  dialog({"@check 1006 1", "@check 1058 1", "@press OK"});
  queue.point({0, 0, 0});
  queue.point({600, 0, 0});
  queue.cancel();
  ASSERT_EQ(gpKyContext->invokeCommand(L"Rect"), S_OK);
  EXPECT_EQ(ids().size(), 6u) << "two rectangles with two dimensions each";
  ASSERT_EQ(undo->cancel(1), S_OK);
  EXPECT_TRUE(ids().empty());
}

}  // namespace
}  // namespace recttest
