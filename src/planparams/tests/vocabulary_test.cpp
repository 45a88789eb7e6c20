// The plan manager's vocabulary: kinds, value texts, dictionary lists and the classifier node table.
#include <cmath>
#include <string>
#include <vector>

#include "QDParamsFixture.h"
#include "kyui/kyui_resources.h"
#include "qdcontrols/QDUnits.h"

namespace {
std::wstring S(const KyrStringW& s) { return s.c_str(); }
std::wstring guidText(const GUID& g) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", unsigned(g.Data1), g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buffer;
}

class Vocabulary : public QDParamsFixture {
 protected:
  void SetUp() override { start(2); }
  QDPlanParams& params() { return *manager().GetDocumentPlanParams(nullptr); }
};
}  // namespace

TEST_F(Vocabulary, KindsHaveCaptionsPrefixesAndClasses) {
  struct Row {
    PO_TYPE kind;
    const wchar_t* caption;
    const wchar_t* prefix;
    const wchar_t* classId;
  };
  const std::wstring unknown = L"00000000-0000-0000-C000-000000000046";
  const Row rows[] = {
      {0, L"All object types", L"All object types", L"00000000-0000-0000-C000-000000000046"},
      {1, L"Wall", L"Wall", L"00000001-0016-AAAA-AAAA-050B00000000"},
      {2, L"Object", L"Object", L"0000000E-0016-AAAA-AAAA-050B00000000"},
      {6, L"Room", L"Room ", L"00000005-0016-AAAA-AAAA-050B00000000"},
      {8, L"", L"", L"00000000-0006-AAAA-AAAA-050B00000000"},
      {10, L"", L"", L"00000000-0000-0000-C000-000000000046"},
      {13, L"Wall", L"Wall", L"00000001-0016-AAAA-AAAA-050B00000000"},
      {21, L"", L"", L"AF762C19-98EB-4347-B038-FCEC3DEBFE00"},
      {22, L"Flat", L"Flat ", L"00000006-0016-AAAA-AAAA-050B00000000"},
      {28, L"Wall", L"Wall", L"00000002-0016-AAAA-AAAA-050B00000000"},
      {31, L"Land Part", L"Land Part ", L"00000013-0016-AAAA-AAAA-050B00000000"},
      {33, L"Building", L"Building", L"00000015-0016-AAAA-AAAA-050B00000000"},
      {36, L"Border Object", L"Object", L"0000001A-0016-AAAA-AAAA-050B00000000"},
      {39, L"Point Object", L"Object", L"0000001C-0004-AAAA-AAAA-050B00000000"},
      {44, L"Flat Part", L"Flat Part", L"00000027-0016-AAAA-AAAA-050B00000000"},
      {47, L"Original Right Object", L"oro", L"00000029-0016-AAAA-AAAA-050B00000000"},
      {48, L"Secondary Right Object", L"sro", L"0000002A-0016-AAAA-AAAA-050B00000000"},
      {-1, L"", L"", L"00000000-0000-0000-C000-000000000046"},
      {49, L"", L"", L"00000000-0000-0000-C000-000000000046"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(S(manager().GetKindCaption(row.kind, false)), row.caption);
    EXPECT_EQ(S(manager().GetKindCaption(row.kind, true)), row.prefix);
    EXPECT_EQ(guidText(manager().GetKindClassId(row.kind)), row.classId);
  }
  // Every code of the table has a class identifier; the ones without a class are IID_IUnknown.
  int withClass = 0;
  for (PO_TYPE kind = 0; kind <= 48; ++kind) withClass += guidText(manager().GetKindClassId(kind)) != unknown;
  EXPECT_EQ(withClass, 41);
  EXPECT_TRUE(IsEqualIID(manager().GetKindClassId(100), IID_IUnknown));
}

TEST_F(Vocabulary, CaptionsLeadBackToTheFirstKind) {
  EXPECT_EQ(manager().GetKindByCaption(L"wALL mODIFIER"), 25);
  EXPECT_EQ(manager().GetKindByCaption(L"Walls"), 0);
  EXPECT_EQ(manager().GetKindByCaption(L"wall"), 1);
  EXPECT_EQ(manager().GetKindByCaption(L"OBJECT"), 2);
  EXPECT_EQ(manager().GetKindByCaption(L"Point Object"), 39);
  EXPECT_EQ(manager().GetKindByCaption(L"Original Right Object"), 0);
  EXPECT_EQ(manager().GetKindByCaption(nullptr), 0);
  kyUiSetLanguage(kyUiRussian);
  EXPECT_EQ(manager().GetKindByCaption(L"стена"), 1);
  EXPECT_EQ(S(manager().GetKindCaption(47, true)), L"поп");
  kyUiSetLanguage(kyUiEnglish);
  const kyrWorkID none;
  EXPECT_EQ(manager().GetObjectKind(&none), 0);
  EXPECT_EQ(manager().GetObjectKind(nullptr), 0);
}

TEST_F(Vocabulary, NumbersAndRounding) {
  params().linearUnitType = 2, params().linearPrecision = 2;
  EXPECT_EQ(S(manager().FormatNumber(0.000004, -1, -1)), L"0.00");
  EXPECT_EQ(S(manager().FormatNumber(2.345, 2, 2)), L"2.35");
  EXPECT_EQ(S(manager().FormatNumber(-2.345, 2, 2)), L"-2.35");
  EXPECT_EQ(S(manager().FormatNumber(12345.6, 1, 2)), L"1.23E+04");
  EXPECT_EQ(S(manager().FormatNumber(7, 2, 0)), L"7");
  EXPECT_EQ(S(manager().FormatNumber(0.5, 2, 11)), L"0.50001000000");
  struct Row {
    int precision;
    double value, rounded;
  };
  const Row rows[] = {{2, 1.005, 1.01}, {2, 1.00499, 1.0},  {2, 1.0049999999, 1.01}, {0, 2.5, 3.0},
                      {11, 2.4, 2.0},   {-1, 2.6, 3.0},     {1, -0.25, -0.2},       {10, 1e-10, 1e-10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    params().linearPrecision = row.precision;
    params().areaPrecision = row.precision;
    params().formulaPrecision = row.precision;
    EXPECT_NEAR(manager().RoundLength(row.value), row.rounded, 1e-12);
    EXPECT_NEAR(manager().RoundArea(row.value), row.rounded, 1e-12);
    EXPECT_NEAR(manager().RoundFormula(row.value), row.rounded, 1e-12);
  }
}

TEST_F(Vocabulary, AreasInTheAreaUnit) {
  struct Row {
    int drawing, area, precision;
    double value;
    const wchar_t* text;
  };
  const Row rows[] = {{4, 1, 2, 2500000, L"2.50"}, {4, 1, 1, 2500000, L"2.5"},  {1, 1, 2, 12.345, L"12.35"},
                      {3, 1, 0, 15000, L"2"},       {0, 1, 3, 1.5, L"1.500"},    {1, 4, 0, 0.5, L"500000"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    params().drawingUnits = row.drawing, params().areaUnitType = row.area, params().areaPrecision = row.precision;
    const std::wstring text = S(manager().FormatArea(row.value));
    EXPECT_EQ(text, row.text);
    const double back = manager().ParseArea(text.c_str());
    const double step = std::pow(10.0, -row.precision) / std::pow(manager().GetUnitFactor(row.drawing, row.area), 2);
    EXPECT_NEAR(back, row.value, step);
  }
  params().drawingUnits = 4, params().areaUnitType = 1, params().areaPrecision = 1;
  EXPECT_DOUBLE_EQ(manager().ParseArea(L"2.5"), 2500000);
  EXPECT_DOUBLE_EQ(manager().ParseArea(L"two"), 0);
  EXPECT_DOUBLE_EQ(manager().ParseDistance(L" 3.25 ", 2), 3.25);
  EXPECT_DOUBLE_EQ(manager().ParseDistance(L"3,25x", 2), 0);
}

TEST_F(Vocabulary, UnitFactors) {
  const double metres[] = {0, 1, 0.1, 0.01, 0.001, 0.3048, 0.0254, 0.9144};
  for (int from = -1; from <= 8; ++from)
    for (int to = -1; to <= 8; ++to) {
      SCOPED_TRACE(from * 100 + to);
      const bool known = from >= 1 && from <= 7 && to >= 1 && to <= 7;
      EXPECT_NEAR(manager().GetUnitFactor(from, to), known ? metres[from] / metres[to] : 1.0, 1e-12);
    }
  double out = 42;
  EXPECT_FALSE(kyCvUnit(1.0, L"mm", L"parsec", &out));
  EXPECT_EQ(out, 42);
  EXPECT_TRUE(kyCvUnit(2.0, L"M", L"CM", &out));
  EXPECT_DOUBLE_EQ(out, 200);
}

TEST_F(Vocabulary, TypesAndBooleans) {
  EXPECT_EQ(S(manager().GetValueTypeName(6)), L"list_open");
  EXPECT_EQ(S(manager().GetValueTypeName(7)), L"");
  EXPECT_EQ(manager().GetValueType(L"List_Open"), 6);
  EXPECT_EQ(manager().GetValueType(L"number"), 0);
  EXPECT_EQ(manager().GetValueType(L"DATE"), 4);
  for (const wchar_t* yes : {L"TRUE", L"true", L"1", L"да", L"ДА", L"Да"}) EXPECT_TRUE(manager().TextToBool(yes)) << yes;
  for (const wchar_t* no : {L"yes", L"True ", L"", L"0", L"Нет"}) EXPECT_FALSE(manager().TextToBool(no)) << no;
  EXPECT_FALSE(manager().TextToBool(nullptr));
  EXPECT_EQ(S(manager().BoolToText(1, 0)), L"true");
  EXPECT_EQ(S(manager().BoolToText(2, 0)), L"false");
  EXPECT_EQ(S(manager().BoolToText(1, 1)), L"True");
  kyUiSetLanguage(kyUiRussian);
  EXPECT_EQ(S(manager().BoolToText(1, 1)), L"Да");
  EXPECT_EQ(S(manager().BoolToText(0, 1)), L"Нет");
  kyUiSetLanguage(kyUiEnglish);
  EXPECT_EQ(S(manager().GetBuildingKindCaption(5)), L"Filling out");
  EXPECT_EQ(S(manager().GetBuildingKindCaption(6)), L"");
}

TEST_F(Vocabulary, IndexedNameLists) {
  ASSERT_EQ(manager().GetSpaceTypeCount(), 4u);
  EXPECT_EQ(S(manager().GetSpaceType(3)), L"General ");
  manager().SetSpaceType(3, L"");
  EXPECT_EQ(manager().GetSpaceTypeCount(), 3u);
  manager().SetSpaceType(1, L"");
  EXPECT_EQ(manager().GetSpaceTypeCount(), 3u);
  EXPECT_EQ(S(manager().GetSpaceType(1)), L"");
  manager().SetSpaceType(-1, L"x");
  EXPECT_EQ(manager().GetSpaceTypeCount(), 3u);
  // Entries may come in any order and with gaps.
  manager().SetBuildingType(5, L"Five");
  manager().SetBuildingType(0, L"Zero");
  EXPECT_EQ(manager().GetBuildingTypeCount(), 6u);
  EXPECT_EQ(S(manager().GetBuildingType(2)), L"");
  EXPECT_EQ(S(manager().GetBuildingType(5)), L"Five");
  EXPECT_EQ(S(manager().GetBuildingType(6)), L"");
}

TEST_F(Vocabulary, SurfaceTypesAndWallMaterials) {
  QD_HatchParams first, second;
  first.angle = 10, second.angle = 20;
  manager().AddSurfaceType(L"Tile", first);
  manager().AddSurfaceType(L"Tile", second);
  manager().AddSurfaceType(nullptr, first);
  QD_HatchParams out;
  ASSERT_TRUE(manager().GetSurfaceType(L"Tile", out));
  EXPECT_EQ(out.angle, 20);
  EXPECT_FALSE(manager().GetSurfaceType(L"tile", out));
  EXPECT_TRUE(manager().GetSurfaceType(nullptr, out));
  KyrStringArray names;
  names.Add(KyrStringW(L"stale"));
  manager().GetSurfaceTypeNames(names);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(S(names[2]), L"");

  QDWallMaterialList materials;
  materials.emplace_back(L"Brick", L"1", first);
  materials.emplace_back(L"Brick", L"2", second);
  EXPECT_EQ(materials[0].priority, 1);
  manager().SetWallMaterials(materials);
  QDWallMaterial material;
  ASSERT_TRUE(manager().GetWallMaterial(L"Brick", material));
  EXPECT_EQ(S(material.buildingcode), L"2");
  EXPECT_FALSE(manager().GetWallMaterial(L"Wood", material));
  manager().GetWallMaterialNames(names);
  EXPECT_EQ(names.GetSize(), 2);

  manager().SetLiterationTypes({{KyrStringW(L"Letters"), KyrStringW(L"A")}});
  EXPECT_EQ(S(manager().GetLiterationMask(0)), L"A");
  EXPECT_EQ(S(manager().GetLiterationMask(1)), L"");
  EXPECT_EQ(manager().GetLineTypeCode(L"Default linetype"), 0);
  EXPECT_EQ(manager().GetLineTypeCode(L"no such"), 0);
  EXPECT_EQ(manager().GetLineTypeCode(L"Iron road"), 49);
}

TEST_F(Vocabulary, LineTypeCaptionsInEveryLanguage) {
  for (int language : {kyUiEnglish, kyUiRussian, kyUiSpanish}) {
    SCOPED_TRACE(language);
    kyUiSetLanguage(language);
    start(2);
    for (int code = 0; code <= 49; ++code) {
      const KyrStringW caption = manager().GetLineTypeCaption(code);
      ASSERT_FALSE(caption.IsEmpty()) << code;
      EXPECT_EQ(manager().GetLineTypeCode(caption), code);
    }
    EXPECT_TRUE(manager().GetLineTypeCaption(50).IsEmpty());
    for (PO_TYPE kind : {1, 6, 36, 44}) EXPECT_FALSE(manager().GetKindCaption(kind, false).IsEmpty());
    for (int32_t type : {0, 16, 50}) EXPECT_FALSE(manager().GetNodeTypeCaption(type).IsEmpty());
  }
  EXPECT_EQ(S(manager().GetLineTypeCaption(49)), L"Ferrocarril");
  EXPECT_EQ(S(manager().GetKindCaption(47, false)), L"Original Right Object");
  EXPECT_EQ(S(manager().GetSpaceType(0)), L"Habitable");
  kyUiSetLanguage(kyUiEnglish);
}
