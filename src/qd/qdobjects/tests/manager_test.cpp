// What the module asks of the plan manager: the info point's caption, the re-join of the walls in the
// region of a command's plan objects, the wall materials; and that it goes on without a manager.
#include <algorithm>

#include "complex/AcDbComplex.h"
#include "module/PlanFunctions.h"
#include "kytyp/IKyObjectsManager.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/QDClassifier.h"
#include "tests/PlanObjectDouble.h"
#include "tests/QDManagerDouble.h"
#include "tests/QDObjectsFixture.h"

namespace {
struct RecordingManager : QDManagerDouble {
  KyrStringW GetKindCaption(PO_TYPE kind, bool) override { return kind == 35 ? KyrStringW(L"Geo Point") : KyrStringW(); }
  void ConjugateAroundObjects(const kyrWorkIDArray& ids, INT_PTR target) override {
    for (int32_t i = 0; i < ids.GetSize(); ++i) joined.push_back(ids[i]);
    joinTarget = target;
  }
  int GetWallMaterialNames(KyrStringArray& names) override {
    names.Add(KyrStringW(L"Brick"));
    return 1;
  }
  std::vector<kyrWorkID> joined;
  INT_PTR joinTarget = 0;
};

constexpr IID IID_TestPlanObject = KYR_GUID("7A3C0E11-5B2D-4C8E-9F10-000000000001");

class TestPlanObject : public PlanObjectDouble {
 public:
  const IID& getClassID() override { return IID_TestPlanObject; }
};

// A wall that lists the opening made just before it, and a border; both say what was asked of them.
constexpr IID IID_TestWall = KYR_GUID("7A3C0E11-5B2D-4C8E-9F10-000000000002");
constexpr IID IID_TestBorder = KYR_GUID("7A3C0E11-5B2D-4C8E-9F10-000000000003");
kyrWorkID g_opening;
int g_rebinds = 0, g_rebuilds = 0;
bool g_listOpening = true;

template <class Base>
class TestWallT : public PlanObjectDoubleT<Base> {
 public:
  TestWallT() : m_opening(g_listOpening ? g_opening : kyrWorkID()) {}
  HRESULT getOpeningIds(kyrWorkIDArray& ids) override {
    if (!m_opening.IsNull()) ids.Add(m_opening);
    return S_OK;
  }
  HRESULT rebindOpenings() override {
    ++g_rebinds;
    return S_OK;
  }
  HRESULT addOpening(const kyrWorkID&, int32_t) override { return S_OK; }
  HRESULT getCleanupPolylines(kyrPline3dList&) override { return S_OK; }
  kyrWorkID m_opening;
};
class TestWall : public TestWallT<IKyQDBaseWall> {
 public:
  const IID& getClassID() override { return IID_TestWall; }
};
class TestBorder : public TestWallT<IKyQDBorder> {
 public:
  const IID& getClassID() override { return IID_TestBorder; }
  HRESULT markForRebuild() override {
    ++g_rebuilds;
    return S_OK;
  }
};

class ManagerTest : public QDObjectsTest {
 protected:
  void SetUp() override {
    QDObjectsTest::SetUp();
    gpQDGlobal = &m_manager;
  }
  void TearDown() override {
    gpQDGlobal = nullptr;
    QDObjectsTest::TearDown();
  }
  RecordingManager m_manager;
};

kyrWorkID g_made;
kyrWorkID add(REFIID cls) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
  return object.p && SUCCEEDED(gpKyObjManager->addToDocument(object.p)) ? object->ID() : kyrWorkID();
}
void placeWallWithOpening(void*) {
  g_opening = add(IID_TestPlanObject);
  add(IID_TestWall);
  add(IID_TestBorder);
}
void placePlanObject(void*) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_TestPlanObject, 0), false);
  if (object.p && SUCCEEDED(gpKyObjManager->addToDocument(object.p))) g_made = object->ID();

}
}  // namespace

TEST_F(ManagerTest, TheInfoPointTakesThePlanManagersCaption) {
  kyrContextSetProduct(kyProductThisSystem, kQDLandModeFlag);
  start();
  GUID infoPoint = KYR_GUID("00000018-0016-AAAA-AAAA-050B00000000");
  EXPECT_EQ(gpKyObjManager->getClassDisplayName(infoPoint), KyrStringW(L"Geo Point"));
}

TEST_F(ManagerTest, PlanObjectsOfACommandAreRejoinedWhenItEnds) {
  gpKyContext->registerCommand(kyrCmd([](void*) {}, L"walladd", L"", kyCmdSession));
  start();
  gpKyObjManager->registerClass(IID_TestPlanObject, CreateAnything<TestPlanObject>, L"Test plan object", -1,
                                L"TestPlanObject", 0, kyrModuleToken(0));
  gpKyContext->registerCommand(kyrCmd(&placePlanObject, L"placeplan", L""));
  g_made = kyrWorkID();
  ASSERT_EQ(gpKyContext->invokeCommand(L"placeplan"), S_OK);
  ASSERT_FALSE(g_made.IsNull());
  ASSERT_EQ(m_manager.joined.size(), 1u);
  EXPECT_EQ(m_manager.joined[0], g_made);
  EXPECT_EQ(m_manager.joinTarget, INT_PTR(m_doc));
  kyrWorkIDArray left;
  gCommandRector().queuedObjects(left);
  EXPECT_EQ(left.GetSize(), 0);
  gpKyContext->unregisterCommand(L"walladd");
}

TEST_F(ManagerTest, MaterialLibraryForwardsToThePlanManagerAndGoesOnWithoutIt) {
  MaterialLibrary library;
  KyrStringArray names;
  EXPECT_EQ(library.getMaterialNames(names), 1);
  ASSERT_EQ(names.GetSize(), 1);
  gpQDGlobal = nullptr;
  EXPECT_EQ(library.getMaterialNames(names), 0);
  EXPECT_EQ(names.GetSize(), 0);
}

// Keeps a list of wall materials as the plan manager does: it replaces the whole list and saves it on demand.
struct MaterialListManager : QDManagerDouble {
  int GetWallMaterialNames(KyrStringArray& names) override {
    names.RemoveAll();
    for (const QDWallMaterial& m : list) names.Add(m.description);
    return 1;
  }
  bool GetWallMaterial(const wchar_t* name, QDWallMaterial& material) override {
    for (const QDWallMaterial& m : list)
      if (m.description == KyrStringW(name)) material = m;
    return std::any_of(list.begin(), list.end(), [&](const QDWallMaterial& m) { return m.description == KyrStringW(name); });
  }
  int SetWallMaterials(const QDWallMaterialList& materials) override {
    if (refuse) return 0;
    list = materials;
    return 1;
  }
  HRESULT SaveTypes(const wchar_t* path) override {
    saved.emplace_back(path, list.size());
    return saveResult;
  }
  QDWallMaterialList list;
  std::vector<std::pair<KyrStringW, size_t>> saved;  // the path and the size of the list each save wrote
  bool refuse = false;
  HRESULT saveResult = S_OK;
};

TEST_F(ManagerTest, AddingAMaterialAppendsItToTheWholeListAndSavesTheListEachTime) {
  MaterialListManager manager;
  QD_HatchParams hatch;
  hatch.kind = 1;
  manager.list.push_back(QDWallMaterial(L"Brick", L"B1", hatch));
  manager.list.back().priority = 3;
  manager.list.push_back(QDWallMaterial(L"Concrete", L"", QD_HatchParams()));
  gpQDGlobal = &manager;
  MaterialLibrary library;
  ASSERT_EQ(library.addMaterial(QDWallMaterial(L"Wood", L"W", QD_HatchParams())), S_OK);
  ASSERT_EQ(library.addMaterial(QDWallMaterial(L"Glass", L"", QD_HatchParams())), S_OK);
  ASSERT_EQ(manager.list.size(), 4u);
  const wchar_t* order[] = {L"Brick", L"Concrete", L"Wood", L"Glass"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(manager.list[i].description, KyrStringW(order[i]));
  EXPECT_EQ(manager.list[0].priority, 3) << "the materials held keep their fields";
  EXPECT_EQ(manager.list[0].hatch.kind, 1);
  EXPECT_EQ(manager.list[0].buildingcode, KyrStringW(L"B1"));
  ASSERT_EQ(manager.saved.size(), 2u);
  EXPECT_EQ(manager.saved[0], std::make_pair(gpKyContext->getPath(70), size_t(3)));
  EXPECT_EQ(manager.saved[1].second, 4u);
  QDWallMaterial wood;
  EXPECT_TRUE(library.getMaterial(L"Wood", wood));
  EXPECT_EQ(wood.buildingcode, KyrStringW(L"W"));

  manager.saveResult = E_ACCESSDENIED;
  EXPECT_EQ(library.addMaterial(QDWallMaterial(L"Stone", L"", QD_HatchParams())), E_ACCESSDENIED) << "the save's answer";
  manager.refuse = true;
  manager.saved.clear();
  EXPECT_EQ(library.addMaterial(QDWallMaterial(L"Steel", L"", QD_HatchParams())), E_FAIL);
  EXPECT_TRUE(manager.saved.empty()) << "a refused material writes nothing";
  EXPECT_EQ(manager.list.size(), 5u);
  gpQDGlobal = nullptr;
  EXPECT_EQ(library.addMaterial(QDWallMaterial(L"Steel", L"", QD_HatchParams())), E_FAIL);
}

TEST_F(ManagerTest, TheDocumentPlanFlagIsTheSwitchOfTheOutermostDocument) {
  struct ParamsManager : RecordingManager {
    QDPlanParams params;
    IKyDocument* asked = nullptr;
    QDPlanParams* GetDocumentPlanParams(IKyDocument* doc) override {
      asked = doc;
      return &params;
    }
  } manager;
  gpQDGlobal = &manager;
  EXPECT_FALSE(docPlanFlag(nullptr));
  EXPECT_EQ(manager.asked, m_doc);
  manager.params.extraSwitch = true;
  EXPECT_TRUE(docPlanFlag(nullptr));
  gpQDGlobal = nullptr;
  EXPECT_FALSE(docPlanFlag(nullptr));
}

TEST_F(ManagerTest, AWallRebindsOnlyWhenOneOfItsOpeningsCameWithTheSameCommand) {
  gpKyContext->registerCommand(kyrCmd([](void*) {}, L"walladd", L"", kyCmdSession));
  start();
  const HMODULE module = kyrModuleToken(0);
  gpKyObjManager->registerClass(IID_TestPlanObject, CreateAnything<TestPlanObject>, L"Opening", -1, L"TestOpening", 0, module);
  gpKyObjManager->registerClass(IID_TestWall, CreateAnything<TestWall>, L"Wall", -1, L"TestWall", 0, module);
  gpKyObjManager->registerClass(IID_TestBorder, CreateAnything<TestBorder>, L"Border", -1, L"TestBorder", 0, module);
  gpKyContext->registerCommand(kyrCmd(&placeWallWithOpening, L"placewall", L""));
  for (const bool listed : {true, false}) {
    g_listOpening = listed;
    g_rebinds = g_rebuilds = 0;
    m_manager.joined.clear();
    ASSERT_EQ(gpKyContext->invokeCommand(L"placewall"), S_OK);
    // The wall and the border list the opening (or not); both are re-joined, the border rebuilt.
    EXPECT_EQ(g_rebinds, listed ? 2 : 0);
    EXPECT_EQ(g_rebuilds, 1);
    EXPECT_EQ(m_manager.joined.size(), 3u);
  }
  gpKyContext->unregisterCommand(L"walladd");
}
