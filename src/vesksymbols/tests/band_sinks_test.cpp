// Placing bound forms and welds from typed input through their commands' procedures: the type
// question, sizes remembered between runs, the fillet-radius check, the dialogs at the ends, the
// weld type remembered, and redefinition of the path inside an undo record.
#include "boundform/KySinkBoundForm.h"
#include "kyui/kyui.h"
#include "kytyp/IKyContext.h"
#include "vesk_fixture.h"
#include "weld/KySinkWeld.h"

namespace {

class BandSinkTest : public VeskTest {
 protected:
  void SetUp() override {
    VeskTest::SetUp();
    ResetBoundFormMemory();
    ResetLastWeldType();
  }
  void TearDown() override {
    UnregisterBoundFormCommands();
    UnregisterWeldCommand();
    VeskTest::TearDown();
  }
  static void dialog(std::initializer_list<const char*> lines) {
    int n = 0;
    for (const char* l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  }
  void path(std::initializer_list<KyGePoint3d> points) {
    for (const KyGePoint3d& p : points) queue.point(p);
    queue.enter();
  }
  // The newest object of the class in the drawing.
  template <class T>
  T* newest(REFIID iid) {
    T* found = nullptr;
    kyrWorkIDArray ids;
    m_doc->getObjectIds(ids);
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
      if (T* t = o ? face<T>(o, iid) : nullptr) found = t;
    }
    return found;
  }
  HRESULT run(const wchar_t* command) { return gpKyContext->runCommand(command); }
};

}  // namespace

TEST_F(BandSinkTest, TypeQuestionSizesAndDialog) {
  queue.text(L"H");            // heat insulation
  queue.text(L"12");           // element height
  path({{0, 0, 0}, {50, 0, 0}});
  dialog({"@press OK"});
  run(L"bform");
  IKyBoundForm* f = newest<IKyBoundForm>(IID_IKyBoundForm);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetType(), BF_HEAT_ISOLATION);
  EXPECT_DOUBLE_EQ(f->GetElHeight(), 12.0);
  EXPECT_EQ(f->GetPreview(), 0);
  EXPECT_EQ(f->polyline().numVerts(), 2);
  // The next placement offers 12: Enter keeps it, and the form follows the default no more.
  queue.enter();
  path({{0, 20, 0}, {50, 20, 0}});
  dialog({"@press OK"});
  run(L"hisol");
  IKyBoundForm* g = newest<IKyBoundForm>(IID_IKyBoundForm);
  ASSERT_TRUE(g && g != f);
  EXPECT_DOUBLE_EQ(g->GetElHeight(), 12.0);
}

TEST_F(BandSinkTest, DialogCancelErasesTheNewForm) {
  const int before = m_doc->getObjectCount();
  queue.enter();
  queue.enter();
  path({{0, 0, 0}, {50, 0, 0}});
  dialog({"@press Cancel"});
  run(L"dband");
  EXPECT_EQ(m_doc->getObjectCount(), before);
}

TEST_F(BandSinkTest, WaterproofingRefusesAFilletBelowTheLineWidth) {
  queue.text(L"1");  // below the line width 2: refused with a message
  queue.text(L"5");
  path({{0, 0, 0}, {50, 0, 0}, {50, 50, 0}});
  dialog({"@press OK"});
  run(L"wisol");
  IKyBoundForm* f = newest<IKyBoundForm>(IID_IKyBoundForm);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->GetFilletRadius(), 5.0);
  EXPECT_EQ(f->polyline().numVerts(), 4) << "the corner filleted";
  bool told = false;
  for (const std::wstring& line : journal(L"context"))
    told = told || line.find(L"Fillet radius must be not less than 2.00 !") != std::wstring::npos;
  EXPECT_TRUE(told);
}

TEST_F(BandSinkTest, WeldTypeRememberedAndSidesGivenAtTheEnd) {
  dialog({"@click 15245", "@press OK"});  // type 6
  path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  run(L"weld");
  IKyWeld* w = newest<IKyWeld>(IID_IKyWeld);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetWeldType(), 6);
  KyWeldSides sides;
  w->GetHatchSides(sides);
  EXPECT_EQ(sides.GetSize(), 3);
  ResetLastWeldType();  // a new run of the program reads it back from the settings
  dialog({"@press OK"});
  path({{0, 20, 0}, {10, 20, 0}});
  run(L"weld");
  IKyWeld* next = newest<IKyWeld>(IID_IKyWeld);
  ASSERT_TRUE(next && next != w);
  EXPECT_EQ(next->GetWeldType(), 6);
}

TEST_F(BandSinkTest, RedefinitionInsideTheUndoRecord) {
  dialog({"@press OK"});
  path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  run(L"weld");
  CKyWeld* w = dynamic_cast<CKyWeld*>(newest<IKyWeld>(IID_IKyWeld));
  ASSERT_TRUE(w);
  KyWeldSides sides;
  sides.Add(1);
  sides.Add(1);
  sides.Add(0);
  w->SetHatchSides(sides);
  // A new path: every side flag 0.
  path({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}});
  ASSERT_EQ(w->redefine(2), S_OK);
  w->GetHatchSides(sides);
  EXPECT_EQ(sides.GetSize(), 4);
  for (uint32_t s : sides) EXPECT_EQ(s, 0u);
  // A cancelled one puts the weld back.
  queue.cancel();
  EXPECT_LT(w->redefine(2), 0);
  EXPECT_EQ(w->polyline().numVerts(), 4);
  EXPECT_NEAR_POINT(w->polyline().getPointAt(1), KyGePoint3d(20, 0, 0));

  queue.enter();
  queue.enter();
  path({{0, 0, 0}, {50, 0, 0}});
  dialog({"@press OK"});
  run(L"dband");
  CKyBoundForm* f = dynamic_cast<CKyBoundForm*>(newest<IKyBoundForm>(IID_IKyBoundForm));
  ASSERT_TRUE(f);
  queue.cancel();
  EXPECT_LT(f->redefine(2), 0);
  EXPECT_EQ(f->polyline().numVerts(), 2);
  EXPECT_NEAR_POINT(f->polyline().getPointAt(1), KyGePoint3d(50, 0, 0));
}
