// Plan parameter records: defaults, the stream records of every version, parameter files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyrStream.h"
#include "tests/QDParamsFixture.h"
#include "module/Held.h"

namespace {
// The stored form of a block: two blocks whose stored fields are equal give the same bytes.
std::string stored(const QDPlanParams& p) {
  MObjPtr<IKyrStream> s = Held(kyrCreateStream());
  EXPECT_EQ(QDParamsManager::WritePlanBlock(s, p), S_OK);
  return std::string(reinterpret_cast<const char*>(s->buffer()), size_t(s->size()));
}
std::string stored(const QDGeneralParams& g) {
  MObjPtr<IKyrStream> s = Held(kyrCreateStream());
  EXPECT_EQ(QDParamsManager::WriteGeneralRecord(s, g), S_OK);
  return std::string(reinterpret_cast<const char*>(s->buffer()), size_t(s->size()));
}

// A block with every stored field away from its default.
void changeEverything(QDPlanParams& p) {
  p.recognizeWalls = false, p.recognizeTexts = true, p.traceMode = 2, p.recognizeMode = 0, p.sketchMode = true;
  p.maxLineWidth = 0.25, p.minLineLength = 0.01, p.rasterChain = false, p.recognitionTextHeight = 0.9;
  p.maxWallWidth = 0.4, p.wallOption = false, p.minStairSteps = 9, p.maxWallGap = 0.3, p.minRoomArea = 2.5;
  p.continuousRoomNumbering = true, p.roomLayersRestricted = true;
  p.wallLayers.Add(L"A-WALL"), p.roomLayers.Add(L"A-ROOM"), p.roomLayers.Add(L"Помещения");
  p.drawingUnits = 4, p.linearUnitType = 3, p.linearPrecision = 0, p.areaUnitType = 2, p.areaPrecision = 3;
  p.formulaPrecision = 4, p.areaSuffix = L" м²";
  p.makeOpenings = false, p.documentSwitch = false, p.extraSwitch = true, p.compatibilityMode = true;
  for (int k = 0; k < kQDLayerKindCount; ++k) {
    p.layerNames[k] = KyrStringW((L"L" + std::to_wstring(k)).c_str());
    p.layerColors[k] = 1000 + k;
  }
  p.textHeight = 2.5, p.textStyle = L"Standard";
  p.switchLayers[4] = L"Text;Dims";
  p.libraryFiles.RemoveAll(), p.libraryFiles.Add(L"a.vrl"), p.libraryFiles.Add(L"b.vrl");
  p.dimLineGap = 0.7, p.minDimArea = 3, p.minTagLength = 7, p.breakA = 0.1, p.breakB = 0.2, p.breakC = 0.3, p.breakGap = 4;
  p.namedValues = {{L"first", 1}, {L"second", -2}};
  p.hideContourFlats = false, p.hideContourLands = false;
  p.roomOrder.Add(kyrWorkID(KYR_GUID("11111111-0000-0000-0000-000000000001"), 3));
  p.landOrderDirection = 1, p.optionFlags[2] = true, p.syncFlatNumberWithAddress = false;
}
}  // namespace

class ParamsTest : public QDParamsFixture {};

TEST_F(ParamsTest, DefaultsFollowTheProductKind) {
  start(32);
  QDPlanParams p;
  ASSERT_EQ(manager().GetPlanParamDefaults(p), S_OK);
  for (const KyrStringW& set : p.switchLayers) EXPECT_TRUE(set.IsEmpty());
  ASSERT_EQ(p.libraryFiles.GetSize(), 3);
  EXPECT_EQ(std::wstring(p.libraryFiles[0].c_str()), std::wstring(manager().GetLibrariesFolder().c_str()) + L"FloorPlan6.vrl");
  EXPECT_EQ(std::wstring(p.libraryFiles[2].c_str()), std::wstring(manager().GetLibrariesFolder().c_str()) + L"Mains6.vrl");

  start(2);
  ASSERT_EQ(manager().GetPlanParamDefaults(p), S_OK);
  ASSERT_EQ(p.libraryFiles.GetSize(), 1);
  EXPECT_EQ(std::wstring(p.libraryFiles[0].c_str()), std::wstring(manager().GetLibrariesFolder().c_str()) + L"vesk.vrl");
  EXPECT_EQ(std::wstring(p.switchLayers[0].c_str()), L"Walls;Columns");
  EXPECT_EQ(std::wstring(p.layerNames[kQDLayerWallModifiers].c_str()), L"Walls");
  EXPECT_EQ(p.layerColors[kQDLayerFlatParts], 16339817);
  EXPECT_DOUBLE_EQ(p.breakA, 0.06888);
}

TEST_F(ParamsTest, CopiesKeepTheFieldsThatAreNeverStored) {
  start(8);
  QDPlanParams p;
  manager().GetPlanParamDefaults(p);
  p.workId1 = kyrWorkID(KYR_GUID("22222222-0000-0000-0000-000000000002"), 7);
  p.runtimeFlags[1] = true;
  const QDPlanParams copy = p;
  EXPECT_TRUE(copy.workId1 == p.workId1);
  EXPECT_TRUE(copy.runtimeFlags[1]);
}

TEST_F(ParamsTest, ParameterFileRoundTripsExceptWhatIsNotStored) {
  start(8);
  QDPlanParams plan;
  QDGeneralParams general;
  manager().GetPlanParamDefaults(plan);
  manager().ParamsManager().InitGeneralParams(general, true);
  changeEverything(plan);
  plan.smoothing = false, plan.smoothingDistance = 9;  // carried by the older record only
  plan.workId2 = kyrWorkID(KYR_GUID("33333333-0000-0000-0000-000000000003"), 1);
  general.generalFactor = 0.5, general.useClassifierValuesOnly = true, general.autoRegen = false;
  general.useNewCutter = false, general.generalSwitch = true, general.tagsAsObjects = true;
  general.generalText1 = L"one", general.generalText2 = L"two";
  general.elementDefaults.push_back({6, 11, 1, 12, L"Room 1", {1, 2, 3}});
  general.plotFlatDlgParams.switches[0] = true;

  const std::wstring file = (config() / "roundtrip.dat").wstring();
  ASSERT_EQ(manager().SaveParamsFile(file.c_str(), general, plan), 0);
  QDPlanParams readPlan;
  QDGeneralParams readGeneral;
  ASSERT_EQ(manager().LoadParamsFile(file.c_str(), readGeneral, readPlan), 0);
  EXPECT_EQ(stored(readPlan), stored(plan));
  EXPECT_TRUE(readPlan.smoothing);
  EXPECT_DOUBLE_EQ(readPlan.smoothingDistance, 0.01);
  EXPECT_TRUE(readPlan.workId2.IsNull());
  EXPECT_TRUE(readGeneral.useNewCutter);
  EXPECT_FALSE(readGeneral.tagsAsObjects);
  readGeneral.useNewCutter = general.useNewCutter = false;
  EXPECT_EQ(stored(readGeneral), stored(general));
  EXPECT_TRUE(readGeneral.plotFlatDlgParams == general.plotFlatDlgParams);
  ASSERT_EQ(readGeneral.elementDefaults.size(), 1u);
  EXPECT_TRUE(readGeneral.elementDefaults[0] == general.elementDefaults[0]);
}

TEST_F(ParamsTest, OlderPlanRecordsFollowTheRulesOfTheirVersion) {
  start(8);
  QDPlanParams written;
  manager().GetPlanParamDefaults(written);
  changeEverything(written);
  written.roomOrder.RemoveAll();
  written.roomOrder.Add(kyrWorkID());
  written.roomOrder.Add(kyrWorkID(KYR_GUID("44444444-0000-0000-0000-000000000004"), 2));
  written.roomOrder.Add(kyrWorkID());

  struct Case {
    WORD major, minor;
  };
  for (const Case c : {Case{1, 12}, Case{1, 15}, Case{0, 30}}) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    MObjPtr<IKyrStream> s = Held(kyrCreateStream());
    ASSERT_EQ(WritePlanBlockVersion(s, written, c.major, c.minor), S_OK);
    s->seekStart();
    QDPlanParams read;
    manager().GetPlanParamDefaults(read);
    ASSERT_EQ(QDParamsManager::ReadPlanBlock(s, read), S_OK);
    EXPECT_EQ(read.minStairSteps, 9);
    EXPECT_EQ(read.areaPrecision, 3);
    if (c.major == 1 && c.minor == 12) {
      // Windows, doors and wall objects take the objects layer; the newest items keep their rules.
      for (int k : {kQDLayerWindows, kQDLayerDoors, kQDLayerWallObjects}) {
        EXPECT_EQ(std::wstring(read.layerNames[k].c_str()), L"L9");
        EXPECT_EQ(read.layerColors[k], 1009);
      }
      EXPECT_EQ(read.libraryFiles.GetSize(), 2);
      EXPECT_EQ(read.roomOrder.GetSize(), 0);
      EXPECT_TRUE(read.compatibilityMode);
      EXPECT_TRUE(read.makeOpenings);
      EXPECT_DOUBLE_EQ(read.minTagLength, 5.0);
    }
    if (c.major == 1 && c.minor == 15) {
      ASSERT_EQ(read.roomOrder.GetSize(), 1);
      EXPECT_EQ(read.roomOrder[0].m_lFlag, 2);
      EXPECT_EQ(std::wstring(read.layerNames[kQDLayerWindows].c_str()), L"L7");
      EXPECT_EQ(std::wstring(read.layerNames[kQDLayerGeoPoints].c_str()), L"L15");
    }
    if (c.major == 0) {
      // Items of minor 0 only; the rules of the newest items apply, those of minors 13 to 17 do not.
      EXPECT_EQ(read.formulaPrecision, 2);
      EXPECT_EQ(std::wstring(read.layerNames[kQDLayerWindows].c_str()), L"Windows");
      EXPECT_FALSE(read.compatibilityMode);
      EXPECT_EQ(std::wstring(read.layerNames[kQDLayerFlatParts].c_str()), L"FlatParts");
      EXPECT_TRUE(read.syncFlatNumberWithAddress);
      EXPECT_EQ(read.libraryFiles.GetSize(), 1);
    }
  }
}

TEST_F(ParamsTest, ANewerPlanRecordIsRefusedAndTheBlockKeepsItsValues) {
  start(8);
  MObjPtr<IKyrStream> s = Held(kyrCreateStream());
  s->putVersion(2, 0);
  s->putBool(false);
  s->writeVersionBlockEnd();
  s->seekStart();
  QDPlanParams block;
  manager().GetPlanParamDefaults(block);
  block.drawingUnits = 5;
  const std::string before = stored(block);
  EXPECT_EQ(QDParamsManager::ReadPlanBlock(s, block), E_FAIL);
  EXPECT_EQ(stored(block), before);

  // A record that breaks off leaves the block as it was too.
  MObjPtr<IKyrStream> cut = Held(kyrCreateStream());
  cut->putVersion(1, 23);
  cut->putBool(false);
  cut->writeVersionBlockEnd();
  cut->seekStart();
  EXPECT_NE(QDParamsManager::ReadPlanBlock(cut, block), S_OK);
  EXPECT_EQ(stored(block), before);
}

TEST_F(ParamsTest, UnreadableFilesGiveTheBuiltInDefaults) {
  start(8);
  const std::filesystem::path bad = config() / "bad.dat";
  std::ofstream(bad) << "no parameters here";
  QDPlanParams plan;
  QDGeneralParams general;
  plan.drawingUnits = 6, general.generalFactor = 9;
  EXPECT_EQ(manager().LoadParamsFile(bad.wstring().c_str(), general, plan), -1);
  EXPECT_EQ(manager().LoadParamsFile((config() / "missing.dat").wstring().c_str(), general, plan), -1);
  QDPlanParams defaults;
  manager().GetPlanParamDefaults(defaults);
  EXPECT_EQ(stored(plan), stored(defaults));
  EXPECT_DOUBLE_EQ(general.generalFactor, 0.7);
}

TEST_F(ParamsTest, AFailedSaveIsReportedAndThePreviousFileSurvives) {
  start(8);
  QDPlanParams plan;
  QDGeneralParams general;
  manager().GetPlanParamDefaults(plan);
  manager().ParamsManager().InitGeneralParams(general, true);
  EXPECT_EQ(manager().SaveParamsFile((config() / "no-folder" / "x.dat").wstring().c_str(), general, plan), -1);

  // A target that cannot be replaced keeps what it held.
  const std::filesystem::path blocked = config() / "blocked.dat";
  std::filesystem::create_directories(blocked / "inside");
  EXPECT_EQ(manager().SaveParamsFile(blocked.wstring().c_str(), general, plan), -1);
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
  std::filesystem::remove_all(blocked);

  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not hold for the superuser";
  const std::filesystem::path folder = config() / "readonly";
  std::filesystem::create_directories(folder);
  const std::wstring file = (folder / "p.dat").wstring();
  ASSERT_EQ(manager().SaveParamsFile(file.c_str(), general, plan), 0);
  const auto before = std::filesystem::file_size(folder / "p.dat");
  ::chmod(folder.c_str(), 0555);
  plan.drawingUnits = 4;
  EXPECT_EQ(manager().SaveParamsFile(file.c_str(), general, plan), -1);
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(std::filesystem::file_size(folder / "p.dat"), before);
  QDPlanParams read;
  ASSERT_EQ(manager().LoadParamsFile(file.c_str(), general, read), 0);
  EXPECT_EQ(read.drawingUnits, 1);
}

TEST_F(ParamsTest, ProfileFilesFallBackToTheDefaultFile) {
  start(8);
  QDPlanParams plan;
  QDGeneralParams general;
  manager().GetPlanParamDefaults(plan);
  manager().ParamsManager().InitGeneralParams(general, true);
  plan.drawingUnits = 3;
  ASSERT_EQ(manager().SaveParamsFile((config() / "default.dat").wstring().c_str(), general, plan), 0);
  QDPlanParams read;
  EXPECT_EQ(manager().ParamsManager().LoadProfileParams(L"nobody", general, read), S_OK);
  EXPECT_EQ(read.drawingUnits, 3);
  EXPECT_EQ(manager().ParamsManager().SaveProfileParams(L"", general, plan), E_FAIL);
  // Defaults with the file: the general record reads it, the plan defaults never do.
  QDPlanParams defaults;
  manager().GetPlanParamDefaults(defaults);
  EXPECT_EQ(defaults.drawingUnits, 1);
}

TEST_F(ParamsTest, ShippedDefaultFileIsTheWritersOwn) {
  start(8, 0, false);
  if (IKyrSettingsStore* section = gpKyContext->getSettingsSection(L"QDParams")) {
    section->WriteString(L"LibrariesFolder", L"Libraries");
    section->Release();
  }
  QDPlanParams plan;
  QDGeneralParams general;
  manager().ParamsManager().InitPlanParams(plan, true);
  manager().ParamsManager().InitGeneralParams(general, true);
  const std::filesystem::path fresh = config() / "fresh.dat";
  ASSERT_EQ(manager().SaveParamsFile(fresh.wstring().c_str(), general, plan), 0);
  const std::filesystem::path shipped = std::filesystem::path(KYR_TEST_SOURCE_DIR) / "data/Config/default.dat";
  if (std::getenv("KYR_WRITE_SHIPPED_DATA")) std::filesystem::copy_file(fresh, shipped, std::filesystem::copy_options::overwrite_existing);
  std::ifstream a(fresh, std::ios::binary), b(shipped, std::ios::binary);
  const std::string made((std::istreambuf_iterator<char>(a)), {}), kept((std::istreambuf_iterator<char>(b)), {});
  EXPECT_EQ(made, kept) << "data/Config/default.dat is not what the writer makes of the built-in defaults";
}
