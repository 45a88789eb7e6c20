// The plan manager: its slot table, captions, folders and the module's start.
#include <gtest/gtest.h>

#include <cstring>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/kyrPline3d.h"
#include "kytyp/IKyNativeGate.h"
#include "qdcore/QDTemplates.h"
#include "module/arxmain.h"
#include "module/Held.h"
#include "tests/QDParamsFixture.h"

namespace {
// The slot of a virtual operation: the Itanium ABI keeps its table offset plus one in the member pointer.
template <class F>
long slotOf(F member) {
  static_assert(sizeof(member) == 2 * sizeof(void*));
  ptrdiff_t raw = 0;
  std::memcpy(&raw, &member, sizeof(raw));
  return long((raw - 1) / ptrdiff_t(sizeof(void*)));
}
}  // namespace

TEST(QDManagerSlots, OperationsSitAtTheirSlots) {
  EXPECT_EQ(slotOf(&IQDManager::GetTemplateLibraries), 0);
  EXPECT_EQ(slotOf(&IQDManager::FindTemplateById), 6);
  EXPECT_EQ(slotOf(&IQDManager::GetDocumentPlanParams), 9);
  EXPECT_EQ(slotOf(&IQDManager::GetGeneralParams), 12);
  EXPECT_EQ(slotOf(&IQDManager::ShowOptions), 17);
  EXPECT_EQ(slotOf(&IQDManager::HasPermission), 27);
  EXPECT_EQ(slotOf(&IQDManager::CreateAttributes), 30);
  EXPECT_EQ(slotOf(&IQDManager::GetSysAttributeCaption), 39);
  EXPECT_EQ(slotOf(&IQDManager::FormatArea), 52);
  EXPECT_EQ(slotOf(&IQDManager::SetWallMaterials), 71);
  EXPECT_EQ(slotOf(&IQDManager::FindNode), 78);
  EXPECT_EQ(slotOf(&IQDManager::GetNextLetter), 102);
  EXPECT_EQ(slotOf(&IQDManager::RenumberDlg), 118);
  EXPECT_EQ(slotOf(&IQDManager::CreateMContour), 164);
  EXPECT_EQ(slotOf(&IQDManager::GetNextFreeNumberOfObject), 170);
  EXPECT_EQ(slotOf(&IQDManager::MessageBox), 181);
  EXPECT_EQ(slotOf(&IQDManager::GetFlatShorteningByCode), kQDManagerSlotCount - 1);
}

class ManagerTest : public QDParamsFixture {};

TEST_F(ManagerTest, CaptionsAreEmptyUntilActivatedAndFilledOnce) {
  start(2, 0, false);
  EXPECT_EQ(manager().GetSpaceTypeCount(), 0u);
  EXPECT_TRUE(manager().GetLineTypeCaption(49).IsEmpty());
  manager().Activate(true);
  manager().Activate(true);
  ASSERT_EQ(manager().GetSpaceTypeCount(), 4u);
  EXPECT_EQ(std::wstring(manager().GetSpaceType(0).c_str()), L"Living");
  EXPECT_EQ(std::wstring(manager().GetSpaceType(3).c_str()), L"General ");
  EXPECT_TRUE(manager().GetSpaceType(4).IsEmpty());
  EXPECT_EQ(std::wstring(manager().GetLineTypeCaption(48).c_str()), L"Lattice fence");
  EXPECT_EQ(manager().GetLineTypeCode(L"Iron road"), 49);
  EXPECT_EQ(manager().GetLineTypeCode(L"no such line"), 0);
}

TEST_F(ManagerTest, LetterSequence) {
  start(2);
  const auto& letters = manager().LetterSequence();
  ASSERT_EQ(letters.size(), 101u);
  EXPECT_EQ(std::wstring(letters[0].c_str()), L"А");
  EXPECT_EQ(std::wstring(letters[24].c_str()), L"Я");
  EXPECT_EQ(std::wstring(letters[25].c_str()), L"АА");
  EXPECT_EQ(std::wstring(letters[78].c_str()), L"ВГ");
  EXPECT_EQ(std::wstring(letters[100].c_str()), L"ВЯ");
}

TEST_F(ManagerTest, FoldersComeFromTheSettingsOrFolder78) {
  start(2);
  const std::wstring base = gpKyContext->getPath(78).c_str();
  EXPECT_EQ(std::wstring(manager().GetConfigFolder().c_str()), base + L"Config\\");
  EXPECT_EQ(std::wstring(manager().GetReportsFolder().c_str()), base + L"Reports\\");
  EXPECT_EQ(std::wstring(manager().GetLibrariesFolder().c_str()), base);
  manager().SetConfigFolder(L"/data/plans/ \\");
  EXPECT_EQ(std::wstring(manager().GetConfigFolder().c_str()), L"/data/plans\\");
  manager().SetReportsFolder(L" \\/");
  EXPECT_EQ(std::wstring(manager().GetReportsFolder().c_str()), L"\\");
  start(32);
  EXPECT_EQ(std::wstring(manager().GetLibrariesFolder().c_str()), base + L"Libraries\\");
}

TEST_F(ManagerTest, ConfigFolderStartsAsTheShippedOne) {
  start(8, 0, false);
  const std::filesystem::path config = home() / "Config";
  EXPECT_FALSE(std::filesystem::exists(config));
  manager().GetConfigFolder();
  EXPECT_TRUE(std::filesystem::exists(config / "Profiles.xml"));
  EXPECT_TRUE(std::filesystem::exists(config / "default.dat"));
}

TEST_F(ManagerTest, FlatShorteningsAndMessageBox) {
  start(2);
  manager().FlatCodeByShortening()[L"кв."] = L"FLAT";
  KyrStringW code = L"unchanged";
  EXPECT_EQ(manager().GetFlatCodeByShortening(L"кв.", code), S_OK);
  EXPECT_EQ(std::wstring(code.c_str()), L"FLAT");
  EXPECT_EQ(manager().GetFlatShorteningByCode(L"FLAT", code), E_FAIL);
  EXPECT_EQ(std::wstring(code.c_str()), L"FLAT");
  ASSERT_EQ(KyUiDriver::instance().queueLine("@msgbox NO"), S_OK);
  EXPECT_EQ(manager().MessageBox(nullptr, L"Go on?", MB_YESNO), IDNO);
}

TEST_F(ManagerTest, SplitPolylineDropsTheRepeatedClosingPoint) {
  start(2);
  QDPointArray points;
  QDDoubleArray bulges;
  kyrPline3d closedByRepeat;
  closedByRepeat.addVertexAt(0, KyGePoint3d(0, 0, 0));
  closedByRepeat.addVertexAt(1, KyGePoint3d(1, 0, 0), 0.5);
  closedByRepeat.addVertexAt(2, KyGePoint3d(0, 0, 0));
  EXPECT_TRUE(manager().SplitPolyline(points, bulges, closedByRepeat));
  EXPECT_EQ(points.GetSize(), 2);
  EXPECT_DOUBLE_EQ(bulges[1], 0.5);
  kyrPline3d single;
  single.addVertexAt(0, KyGePoint3d(0, 0, 0));
  EXPECT_FALSE(manager().SplitPolyline(points, bulges, single));
  EXPECT_EQ(points.GetSize(), 0);
}

// The module's start through its own entry, as the core loader runs it.
class ModuleStartTest : public ::testing::Test {
 protected:
  void TearDown() override {
    QDParamsUnInit();
    QDParamsDetach();
    kyrContextSetProduct(kyProductThisSystem, 0);
    gpKyContext->unregisterCommand(L"walladd");
    gpKyContext->unregisterCommand(L"options");
  }
};

TEST_F(ModuleStartTest, KindTwoWithWalladdRegistersTheLayerDefaults) {
  kyrContextSetProduct(2, 0);
  gpKyContext->registerCommand(kyrCmd([](void*) {}, L"walladd", L"", kyCmdSession));
  QDParamsAttach();
  ASSERT_EQ(gpQDGlobal, static_cast<IQDManager*>(QDParamsManagerObject()));
  ASSERT_EQ(QDParamsInit(), S_OK);
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"options"));
  ASSERT_TRUE(gpKyDefParamManager->findGroup(L"28201"));
  const std::vector<int32_t> ids = gpKyDefParamManager->getGroupParams(L"28201");
  EXPECT_EQ(ids, (std::vector<int32_t>{28202, 28203, 28206, 28204, 28205, 28207}));
  KYRVariant value;
  ASSERT_EQ(gpKyDefParamManager->getValue(KyParamRef(28206), KYR_STD_CUSTOM, value), S_OK);
  EXPECT_EQ(std::wstring(value.GetAsStringPtr()), L"Doors");
  // The options dialog has no pages yet: the command stores nothing.
  EXPECT_EQ(gpQDGlobal->ShowOptions(nullptr), -2);
}

TEST_F(ManagerTest, TemplateLayerColourPrefersRgb) {
  start(8);
  ITemplate* tmpl = CreateTemplate();
  uint32_t colour = 5;
  EXPECT_NE(QDManager::GetTemplateLayerColor(tmpl, colour), S_OK);
  EXPECT_EQ(colour, 5u);
  const uint32_t index = 1, rgb = 0x123456;
  tmpl->setParameter(L"LayerColor", &index, sizeof(index));
  EXPECT_EQ(QDManager::GetTemplateLayerColor(tmpl, colour), S_OK);
  EXPECT_EQ(colour, uint32_t(gpKyNativeGate->colourIndexToRgb(1)));
  tmpl->setParameter(L"LayerColorRGB", &rgb, sizeof(rgb));
  EXPECT_EQ(QDManager::GetTemplateLayerColor(tmpl, colour), S_OK);
  EXPECT_EQ(colour, rgb);
  tmpl->Release();
}

TEST_F(ManagerTest, SettingsSectionsAsTheModuleSpellsThem) {
  start(8);
  for (const wchar_t* name : {L"QDParams", L"Quadrel:Options"}) {
    IKyrSettingsStore* section = gpKyContext->getSettingsSection(name);
    ASSERT_TRUE(section) << kyrWideToUtf8(name);
    ASSERT_EQ(section->WriteString(L"Probe", L"x"), S_OK);
    KyrStringW read;
    EXPECT_EQ(section->ReadString(L"Probe", read), S_OK);
    section->DeleteValue(L"Probe");
    section->Release();
  }
}

TEST_F(ModuleStartTest, KindEightMakesTheDefaultProfileWithoutPasswordCurrentWithoutADialog) {
  kyrContextSetProduct(8, 0x80000000u);
  if (IKyrSettingsStore* section = gpKyContext->getSettingsSection(L"QDParams")) {
    section->DeleteValue(L"Profile");
    section->Release();
  }
  int dialogs = 0;
  KyUiDriver::instance().setModalHook([&](CWnd&) { ++dialogs; });
  QDParamsAttach();
  ASSERT_EQ(QDParamsInit(), S_OK);
  KyUiDriver::instance().setModalHook(nullptr);
  EXPECT_EQ(dialogs, 0);
  MObjPtr<IKyQDProfile> current = Held(gpQDGlobal->GetCurrentProfile());
  ASSERT_TRUE(current.p);
  EXPECT_EQ(std::wstring(current->GetName()), L"admin");
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"options"));
}
