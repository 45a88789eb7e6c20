// The drilling defaults file: the reading rules of its elements and attributes, a refused or missing
// file, the shipped file, and the module's start reading it again after a stop.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "module/GNBModule.h"
#include "gnb_fixture.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNativeGate.h"
#include "testsupport/KyReportCollector.h"

namespace {

constexpr char kFixture[] = R"(<?xml version="1.0"?>
<!-- made up for the tests -->
<hdddata>
  <ROCKTYPES>
    <rock_type name="Only name" patternName="SOLID" patternType="CustomDefined"/>
    <Rock_Type name="Hex" color="#FF0000" bkcolor="255,0,0" angle="90" density="1,5" spacing="2.5"
               patternType="predefined" patternName="EARTH" patternDouble="1" lineweight="35"/>
    <rock_type name="Triple" color=" 0,0,255 " bkcolor="#F00"/>
    <other_element name="skipped"/>
    <rock_type name="Index" color="idx1" bkcolor="1,2"/>
    <!-- a comment ends the section -->
    <rock_type name="After comment"/>
  </ROCKTYPES>
  <ulTypes>
    <ul_type name="Water" color="0,0,255" patternName="SOLID"/>
  </ulTypes>
  <rocktypes>
    <rock_type name="Second section" density="2000"/>
  </rocktypes>
  <ReportEntry>
    <Report id="r1" name="Level" formula="attribute text" text_position="Center" text_direction="vertical" default="yes">
      <PointType title="Ground" type_points="Surface points"/>
      <PointType title="Pickets" type_points="Trace pikets" default="yes"/>
      <Formula title="A" formulaId="7" title_suffix=" a">Result = 1</Formula>
      <Formula title="B" formulaId="8" title_suffix=" b" default="yes">Result = 2</Formula>
    </Report>
    <Report id="r2" name="Bare" text_position="over mark"/>
  </ReportEntry>
</hdddata>
<!-- nothing after the root is read -->
)";

class DefaultsTest : public GNBTest {
 protected:
  CKyGNBManager manager;
  KyrArray<KyrStringW> rocks() {
    KyrArray<KyrStringW> names;
    manager.GetRockTypeNames(names);
    return names;
  }
  static std::vector<std::wstring> strings(const KyrArray<KyrStringW>& a) {
    std::vector<std::wstring> out;
    for (const KyrStringW& s : a) out.push_back(s.c_str());
    return out;
  }
  KyrEntityGeometry rock(const wchar_t* name, double* density = nullptr) {
    KyrEntityGeometry hatch;
    double d = -1;
    EXPECT_EQ(manager.GetRockType(hatch, d, name), S_OK) << name;
    if (density) *density = d;
    return hatch;
  }
};

TEST_F(DefaultsTest, TheReadingRulesOfTheFile) {
  ASSERT_TRUE(manager.LoadDefaultsFrom(scratch("fixture.xml", kFixture).c_str()));
  EXPECT_EQ(strings(rocks()), (std::vector<std::wstring>{L"Only name", L"Hex", L"Triple", L"Index", L"Second section"}))
      << "letter case of element names is free; a comment ends a section; sections add up; nothing after the root";

  double density = -1;
  KyrEntityGeometry onlyName = rock(L"Only name", &density);
  ASSERT_EQ(onlyName.geometryType(), kKyrHatch);
  EXPECT_EQ(onlyName.hatch()->m_patternKind, 1) << "SOLID is predefined whatever the type says";
  EXPECT_EQ(uint32_t(onlyName.color()), 0xFE000000u);
  EXPECT_EQ(onlyName.hatch()->m_background, 0xFA000000u);
  EXPECT_EQ(onlyName.lineWeight(), 0);
  EXPECT_EQ(onlyName.hatch()->m_angle, 0.0);
  EXPECT_EQ(density, 0.0);

  KyrEntityGeometry hex = rock(L"Hex", &density);
  EXPECT_EQ(hex.color(), 255);
  EXPECT_EQ(hex.hatch()->m_background, 255u);
  EXPECT_NEAR(hex.hatch()->m_angle, 1.5707963, 1e-7);
  EXPECT_EQ(density, 1.5) << "a comma reads as the decimal separator";
  EXPECT_EQ(hex.hatch()->m_spacing, 2.5);
  EXPECT_EQ(hex.hatch()->m_patternKind, 1);
  EXPECT_TRUE(hex.hatch()->m_bDouble);
  EXPECT_EQ(hex.lineWeight(), 35);

  KyrEntityGeometry triple = rock(L"Triple");
  EXPECT_EQ(triple.color(), 16711680) << "blanks around the text are dropped";
  EXPECT_EQ(triple.hatch()->m_background, 0xFA000000u) << "#F00 is not a colour";
  EXPECT_EQ(triple.hatch()->m_patternKind, 0);
  KyrEntityGeometry index = rock(L"Index");
  EXPECT_EQ(uint32_t(index.color()), uint32_t(gpKyNativeGate->colourIndexToRgb(1)));
  EXPECT_EQ(index.hatch()->m_background, 0xFA000000u) << "two parts are not a colour";

  KyrEntityGeometry water;
  EXPECT_EQ(manager.GetULType(water, L"Water"), S_OK);
  EXPECT_EQ(water.color(), 16711680);
  EXPECT_EQ(manager.GetULType(water, L"water"), E_FAIL) << "names compare exactly";

  GNBReportEntryArray reports, defaults;
  manager.GetReportEntries(reports);
  manager.GetDefaultReportEntries(defaults);
  ASSERT_EQ(reports.GetSize(), 2);
  ASSERT_EQ(defaults.GetSize(), 1);
  const GNBReportEntry& r1 = reports[0];
  EXPECT_EQ(r1.pointType, kGNBTracePickets) << "the second point type is the default";
  EXPECT_EQ(r1.formula, KyrStringW(L"Result = 2")) << "the chosen formula replaces the attribute";
  EXPECT_EQ(r1.formulaId, 8);
  EXPECT_EQ(r1.titleSuffix, KyrStringW(L" b"));
  EXPECT_EQ(r1.textFlags, 2 | 0x40) << "\"Center\" is not \"center\"";
  EXPECT_TRUE(defaults[0] == r1);
  const GNBReportEntry& bare = reports[1];
  EXPECT_EQ(bare.textFlags, 3);
  EXPECT_EQ(bare.pointType, 1) << "a report without choices keeps its first values";
  EXPECT_TRUE(bare.formula.IsEmpty());
}

TEST_F(DefaultsTest, AFileOfUtilityLinesOnlyHasNoRockTypesAndNoReports) {
  ASSERT_TRUE(manager.LoadDefaultsFrom(
      scratch("lines.xml", "<HDDdata><ULTypes><UL_type name=\"Gas\"/></ULTypes></HDDdata>").c_str()));
  EXPECT_TRUE(rocks().IsEmpty());
  GNBReportEntryArray reports;
  manager.GetReportEntries(reports);
  EXPECT_TRUE(reports.IsEmpty());
  KyrArray<KyrStringW> lines;
  manager.GetULTypeNames(lines);
  EXPECT_EQ(strings(lines), std::vector<std::wstring>{L"Gas"});
}

TEST_F(DefaultsTest, RockTypesAnswerTheFirstOfANameAndNothingForOthers) {
  ASSERT_TRUE(manager.LoadDefaultsFrom(scratch("twice.xml", R"(<HDDdata><rocktypes>
      <rock_type name="Sand" density="1"/><rock_type name="Sand" density="2"/></rocktypes></HDDdata>)")
                                           .c_str()));
  double density = 0;
  KyrEntityGeometry hatch;
  EXPECT_EQ(manager.GetRockType(hatch, density, L"Sand"), S_OK);
  EXPECT_EQ(density, 1.0);
  density = 42;
  EXPECT_EQ(manager.GetRockType(hatch, density, L"sand"), E_FAIL);
  EXPECT_EQ(density, 42.0) << "outputs unchanged";
}

TEST_F(DefaultsTest, AHostileOrMissingFileIsRefusedWithATraceAndEmptyLists) {
  ASSERT_TRUE(manager.LoadDefaultsFrom(scratch("good.xml", "<HDDdata><rocktypes><rock_type name=\"A\"/></rocktypes></HDDdata>").c_str()));
  ReportCollector reports;
  const std::string hostile = R"(<?xml version="1.0"?>
<!DOCTYPE HDDdata [<!ENTITY secret SYSTEM "file:///etc/passwd"><!ENTITY a "aaaaaaaaaa">
<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>
<HDDdata><rocktypes><rock_type name="&secret;&b;"/></rocktypes></HDDdata>)";
  EXPECT_FALSE(manager.LoadDefaultsFrom(scratch("hostile.xml", hostile).c_str()));
  EXPECT_TRUE(rocks().IsEmpty());
  EXPECT_TRUE(reports.saw(L"load gnb default failed")) ;
  EXPECT_FALSE(manager.LoadDefaultsFrom(scratch("broken.xml", "<HDDdata><rocktypes>").c_str()));
  EXPECT_FALSE(manager.LoadDefaultsFrom(L"/nonexistent/kygnb/defaults.xml"));
  EXPECT_TRUE(rocks().IsEmpty());
  EXPECT_TRUE(reports.saw(L"sart load gnb default"));
}

TEST_F(DefaultsTest, TheShippedFileHasTheProductsTypesAndReports) {
  ASSERT_TRUE(manager.LoadDefaultsFrom(L"" KYR_TEST_SOURCE_DIR "/data/kygnb/defaults.xml"));
  EXPECT_EQ(rocks().GetSize(), 9);
  KyrArray<KyrStringW> lines;
  manager.GetULTypeNames(lines);
  EXPECT_EQ(strings(lines), (std::vector<std::wstring>{L"Water main", L"Gas pipeline", L"Sewer", L"Power cable",
                                                      L"Telecom cable"}));
  GNBReportEntryArray reports, defaults;
  manager.GetReportEntries(reports);
  manager.GetDefaultReportEntries(defaults);
  EXPECT_EQ(reports.GetSize(), 6);
  EXPECT_EQ(defaults.GetSize(), 3);
  for (const GNBReportEntry& r : reports) EXPECT_FALSE(r.formula.IsEmpty()) << r.id.c_str();
  double density = 0;
  rock(L"Dense uniform sand", &density);
  EXPECT_EQ(density, 1780.0);
}

// The module's start finds the file through the platform's known file 63 under the data folder.
TEST_F(DefaultsTest, TheModuleLoadsWithAndWithoutTheFileAndReloadsAfterAStop) {
  const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) / "kygnb_data";
  std::filesystem::create_directories(data / "settings");
  std::filesystem::create_directories(data / "kygnb");
  std::filesystem::copy_file(KYR_TEST_SOURCE_DIR "/data/settings/paths.ini", data / "settings/paths.ini",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(data / "kygnb/defaults.xml");
  ::setenv("KYR_DATA_DIR", data.c_str(), 1);
  const int sinks = gpKyContext->getSinkCount();

  GNBModuleInit();
  KyrArray<KyrStringW> names;
  g_GNBManager.GetRockTypeNames(names);
  EXPECT_TRUE(names.IsEmpty()) << "no file: no rock types, and the module still starts";
  EXPECT_EQ(gpKyContext->getSinkCount(), sinks + 1);
  GNBModuleUnInit();
  EXPECT_EQ(gpKyContext->getSinkCount(), sinks);

  std::ofstream(data / "kygnb/defaults.xml") << "<HDDdata><rocktypes><rock_type name=\"Clay\"/></rocktypes></HDDdata>";
  GNBModuleInit();
  g_GNBManager.GetRockTypeNames(names);
  EXPECT_EQ(strings(names), std::vector<std::wstring>{L"Clay"});
  GNBModuleUnInit();
  std::ofstream(data / "kygnb/defaults.xml") << "<HDDdata><rocktypes><rock_type name=\"Sand\"/></rocktypes></HDDdata>";
  GNBModuleInit();
  g_GNBManager.GetRockTypeNames(names);
  EXPECT_EQ(strings(names), std::vector<std::wstring>{L"Sand"}) << "the lists are read again, not added to";
  GNBModuleUnInit();
  ::unsetenv("KYR_DATA_DIR");
  std::filesystem::remove_all(data);
}

}  // namespace
