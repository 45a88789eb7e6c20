// Plan blocks of drawings: stored as the drawing's named data, taken from the profile otherwise, the
// drawing's break parameters, the general record following the profile, and the object events.
#include <gtest/gtest.h>

#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/KyDocumentParams.h"
#include "manager/QDManager.h"
#include "module/Held.h"
#include "wincompat/kyrpath.h"
#include <filesystem>
#include "qdcore/QDGlobal.h"
#include "testsupport/KyDocumentTest.h"
#include "kyrrt/KyrModules.h"

class DrawingParamsTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    kyrContextSetProduct(8, 0);
    if (IKyrSettingsStore* section = gpKyContext->getSettingsSection(L"QDParams")) {
      section->DeleteValue(L"Profile");
      section->Release();
    }
    m_manager = std::make_unique<QDManager>();
    gpQDGlobal = m_manager.get();
    m_manager->Activate(true);
    makeAdminCurrent();
  }
  void makeAdminCurrent() {
    IKyQDProfiles* raw = nullptr;
    m_manager->GetProfiles(&raw);
    MObjPtr<IKyQDProfiles> profiles = Held(raw);
    MObjPtr<IKyQDProfile> admin = Held(profiles->FindProfile(L"admin"));
    ASSERT_EQ(profiles->SetCurrent(admin, L""), S_OK);
  }
  void TearDown() override {
    m_manager->Activate(false);
    gpQDGlobal = nullptr;
    m_manager.reset();
    kyrContextSetProduct(kyProductThisSystem, 0);
    SetPlanObjectFacts(nullptr);
    KyDocumentTest::TearDown();
  }
  // The current profile's file holds a block with these units.
  void profileFileWithUnits(int units) {
    QDPlanParams plan;
    QDGeneralParams general;
    m_manager->GetPlanParamDefaults(plan);
    m_manager->ParamsManager().InitGeneralParams(general, true);
    plan.drawingUnits = units;
    ASSERT_EQ(m_manager->ParamsManager().SaveProfileParams(L"admin", general, plan), S_OK);
  }
  std::unique_ptr<QDManager> m_manager;
};

TEST_F(DrawingParamsTest, ABlockSetOnADrawingSurvivesSaveAndReopen) {
  profileFileWithUnits(5);
  QDPlanParams block;
  m_manager->CopyDocumentPlanParams(block, m_doc);
  EXPECT_EQ(block.drawingUnits, 5) << "a drawing without stored parameters takes the profile's block";
  block.drawingUnits = 4;
  block.breakA = 0.1;
  block.areaSuffix = L"m2";
  ASSERT_EQ(m_manager->SetDocumentPlanParams(block, m_doc), 0);
  double value = 0;
  ASSERT_EQ(kyrGetDocumentParam(m_doc, 8001, value), S_OK);
  EXPECT_DOUBLE_EQ(value, 0.2);

  saveAndReopen();
  // A new manager reads the block from the reopened drawing, not from the profile's file.
  m_manager->Activate(false);
  m_manager = std::make_unique<QDManager>();
  gpQDGlobal = m_manager.get();
  m_manager->Activate(true);
  makeAdminCurrent();
  const QDPlanParams* read = m_manager->GetDocumentPlanParams(m_doc);
  EXPECT_EQ(read->drawingUnits, 4);
  EXPECT_EQ(std::wstring(read->areaSuffix.c_str()), L"m2");
  ASSERT_EQ(kyrGetDocumentParam(m_doc, 8004, value), S_OK);
  EXPECT_DOUBLE_EQ(value, read->breakC);
}

TEST_F(DrawingParamsTest, ClosingADrawingDropsItsBlock) {
  EXPECT_TRUE(m_manager->ParamsManager().IsAttached());
  m_manager->GetDocumentPlanParams(m_doc);
  EXPECT_TRUE(m_manager->ParamsManager().HasDrawingParams(m_doc));
  kyrFireDocumentClosing(m_doc);
  EXPECT_FALSE(m_manager->ParamsManager().HasDrawingParams(m_doc));
}

TEST_F(DrawingParamsTest, AChangedGeneralRecordIsSavedUnderItsProfile) {
  QDGeneralParams general = *m_manager->GetGeneralParams();
  general.generalFactor = 0.25;
  ASSERT_EQ(m_manager->SetGeneralParams(general), 0);
  EXPECT_TRUE(m_manager->ParamsManager().GeneralChanged());
  m_manager->Activate(false);
  EXPECT_FALSE(m_manager->ParamsManager().GeneralChanged());
  QDGeneralParams read;
  QDPlanParams plan;
  ASSERT_EQ(m_manager->ParamsManager().LoadProfileParams(L"admin", read, plan), S_OK);
  EXPECT_DOUBLE_EQ(read.generalFactor, 0.25);
  m_manager->Activate(true);
}

namespace {
QDPlanObjectFacts g_facts;
bool factsOf(const kyrWorkID&, QDPlanObjectFacts& facts) {
  facts = g_facts;
  return g_facts.kind != 0;
}
}  // namespace

TEST_F(DrawingParamsTest, ObjectEventsKeepNonEmptyOrdersCurrent) {
  SetPlanObjectFacts(&factsOf);
  QDPlanParams* block = m_manager->GetDocumentPlanParams(m_doc);
  const kyrWorkID first(KYR_GUID("55555555-0000-0000-0000-000000000001"), 1);
  const kyrWorkID room(KYR_GUID("55555555-0000-0000-0000-000000000002"), 2);
  g_facts = {6, false, m_doc};
  kyrFireObjectAppended(room);
  EXPECT_EQ(block->roomOrder.GetSize(), 0) << "an empty order stays empty";
  block->roomOrder.Add(first);
  kyrFireObjectAppended(room);
  EXPECT_EQ(block->roomOrder.GetSize(), 2);
  g_facts = {6, true, m_doc};
  kyrFireObjectModified(room);
  EXPECT_EQ(block->roomOrder.GetSize(), 1);
  g_facts = {6, false, m_doc};
  kyrFireObjectModified(room);
  kyrFireObjectErased(room);
  EXPECT_EQ(block->roomOrder.GetSize(), 1);

  // Line objects never enter or leave through the change event; land parts belong to the land order.
  block->lineOrder.Add(first);
  g_facts = {38, false, m_doc};
  kyrFireObjectModified(room);
  EXPECT_EQ(block->lineOrder.GetSize(), 1);
  block->landOrder.Add(first);
  g_facts = {31, false, m_doc};
  kyrFireObjectAppended(room);
  EXPECT_EQ(block->landOrder.GetSize(), 2);
  g_facts = {0, false, nullptr};
  kyrFireObjectErased(room);
  EXPECT_EQ(block->landOrder.GetSize(), 2);
}

TEST(ParamsManagerEvents, OtherProductKindsNeverAttach) {
  kyrContextSetProduct(2, 0);
  QDManager manager;
  gpQDGlobal = &manager;
  manager.Activate(true);
  EXPECT_FALSE(manager.ParamsManager().IsAttached());
  manager.Activate(false);
  gpQDGlobal = nullptr;
  kyrContextSetProduct(kyProductThisSystem, 0);
}

TEST_F(DrawingParamsTest, AProfileFileThatCannotBeWrittenKeepsTheChangedMark) {
  const std::filesystem::path blocked =
      std::filesystem::path(kyrNativePath(m_manager->GetConfigFolder().c_str())) / "admin.dat";
  std::filesystem::remove_all(blocked);
  std::filesystem::create_directories(blocked / "inside");
  QDGeneralParams general = *m_manager->GetGeneralParams();
  general.generalSwitch = true;
  m_manager->SetGeneralParams(general);
  m_manager->Activate(false);
  EXPECT_TRUE(m_manager->ParamsManager().GeneralChanged()) << "the next save tries again";
  std::filesystem::remove_all(blocked);
  m_manager->Activate(false);
  EXPECT_FALSE(m_manager->ParamsManager().GeneralChanged());
  m_manager->Activate(true);
}

TEST(ParamsManagerKindTwo, TheFixedFileIsWrittenWhereverTheProfileIs) {
  kyrContextSetProduct(2, 0);
  QDManager manager;
  gpQDGlobal = &manager;
  manager.Activate(true);
  QDGeneralParams general = *manager.GetGeneralParams();
  general.generalFactor = 0.5;
  manager.SetGeneralParams(general);
  manager.Activate(false);
  EXPECT_FALSE(manager.ParamsManager().GeneralChanged());
  const std::wstring fixed = gpKyContext->getPath(68).c_str();
  QDGeneralParams read;
  QDPlanParams plan;
  ASSERT_EQ(manager.LoadParamsFile(fixed.c_str(), read, plan), 0);
  EXPECT_DOUBLE_EQ(read.generalFactor, 0.5);
  gpQDGlobal = nullptr;
  kyrContextSetProduct(kyProductThisSystem, 0);
}

namespace {
KyGePoint3d g_lower, g_upper;
INT_PTR g_target = 0;
void fakeConjugateRect(const KyGePoint3d* lower, const KyGePoint3d* upper, INT_PTR target) {
  g_lower = *lower, g_upper = *upper, g_target = target;
}
}  // namespace

TEST_F(DrawingParamsTest, ConjugationAroundObjectsTakesTheirCommonBox) {
  IKyObject* a = make(IID_IKyLine);
  IKyObject* b = make(IID_IKyLine);
  face<IKyLine>(a, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 5, 0));
  face<IKyLine>(b, IID_IKyLine)->set(KyGePoint3d(-2, 3, 0), KyGePoint3d(4, 8, 0));
  const KyrFakeExport exports[] = {{"QD_ConjugateRect", reinterpret_cast<void*>(&fakeConjugateRect)}, {nullptr, nullptr}};
  HMODULE objects = kyrRegisterFakeModule(L"QDObjects.dll", exports);
  kyrWorkIDArray ids;
  ids.Add(a->ID());
  ids.Add(b->ID());
  m_manager->ConjugateAroundObjects(ids, 0);
  EXPECT_EQ(g_target, 0) << "nothing without a target";
  m_manager->ConjugateAroundObjects(ids, 77);
  kyrUnregisterFakeModule(objects);
  EXPECT_EQ(g_target, 77);
  EXPECT_TRUE(g_lower.isEqualTo(KyGePoint3d(-2, 0, 0)));
  EXPECT_TRUE(g_upper.isEqualTo(KyGePoint3d(10, 8, 0)));
}

TEST_F(DrawingParamsTest, SwitchingProfilesSavesTheChangedRecordFirst) {
  QDGeneralParams general = *m_manager->GetGeneralParams();
  general.generalFactor = 0.3;
  m_manager->SetGeneralParams(general);
  IKyQDProfiles* raw = nullptr;
  m_manager->GetProfiles(&raw);
  MObjPtr<IKyQDProfiles> profiles = Held(raw);
  MObjPtr<IKyQDProfile> draftsman = Held(profiles->FindProfile(L"draftsman"));
  ASSERT_EQ(profiles->SetCurrent(draftsman, L"draftsman"), S_OK);
  const std::filesystem::path config(kyrNativePath(m_manager->GetConfigFolder().c_str()));
  std::filesystem::remove(config / "draftsman.dat");
  EXPECT_DOUBLE_EQ(m_manager->GetGeneralParams()->generalFactor, 0.7) << "the new profile reads the default file";
  EXPECT_EQ(m_manager->ParamsManager().LoadedProfile(), L"draftsman");
  QDGeneralParams saved;
  QDPlanParams plan;
  ASSERT_EQ(m_manager->LoadParamsFile((config / "admin.dat").wstring().c_str(), saved, plan), 0);
  EXPECT_DOUBLE_EQ(saved.generalFactor, 0.3);
  // Without a change nothing is written.
  MObjPtr<IKyQDProfile> admin = Held(profiles->FindProfile(L"admin"));
  ASSERT_EQ(profiles->SetCurrent(admin, L""), S_OK);
  m_manager->GetGeneralParams();
  EXPECT_FALSE(std::filesystem::exists(config / "draftsman.dat"));
}

TEST_F(DrawingParamsTest, ALineOfTheDrawingIsNoPlanObject) {
  IKyObject* line = make(IID_IKyLine);
  const kyrWorkID id = line->ID();
  EXPECT_EQ(m_manager->GetObjectKind(&id), 0);
  EXPECT_EQ(m_manager->GetObjectKindByClass(id), 0);
}
