// The property source of the bar and the clamp, as the property browser and the commands use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kytyp/IKyPropertySource.h"
#include "rod_bar_fixture.h"

namespace {

using RodPropertiesTest = rodtest::BarTest;

std::vector<std::wstring> names(VeskRod* rod) {
  KyrArray<KyrStringW> list;
  EXPECT_EQ(rod->getPropertyNames(list, 0), S_OK);
  std::vector<std::wstring> out;
  for (const KyrStringW& n : list) out.push_back(n.c_str());
  return out;
}

std::wstring text(VeskRod* rod, const wchar_t* name) {
  KYRVariant v;
  EXPECT_EQ(rod->getProperty(name, kyPropsObject, v), S_OK) << name;
  return v.GetAsString().c_str();
}

struct Heard : IKyPropertyObserver {
  void OnPropertyChanged(const wchar_t* name, DWORD) override { names.push_back(name); }
  std::vector<std::wstring> names;
};

TEST_F(RodPropertiesTest, ABarListsItsBlanketAndAClampItsClosureAheadOfTheBaseRod) {
  const std::vector<std::wstring> own = {L"Start release", L"End release", L"Start anker", L"End anker",
                                         L"View", L"Start overhang", L"End overhang", L"Offset",
                                         L"Show blanket", L"Bend radius factor", L"Start anker radius", L"End anker radius"};
  const std::vector<std::wstring> barNames = names(bar(10));
  ASSERT_GT(barNames.size(), own.size());
  EXPECT_EQ(std::vector<std::wstring>(barNames.begin(), barNames.begin() + long(own.size())), own);
  EXPECT_EQ(barNames[own.size()], L"Position");  // the base rod's list follows

  std::vector<std::wstring> clampOwn(own);
  clampOwn.erase(clampOwn.begin() + 7, clampOwn.begin() + 9);
  clampOwn.insert(clampOwn.begin() + 7, L"Closure");
  const std::vector<std::wstring> clampNames = names(bar(10, CLSID_ReinforcementClamp));
  EXPECT_EQ(std::vector<std::wstring>(clampNames.begin(), clampNames.begin() + long(clampOwn.size())), clampOwn);
}

TEST_F(RodPropertiesTest, OffsetIsTypedAsALengthOrInDiameters) {
  VeskRod* rod = bar(10);
  const struct {
    const wchar_t* typed;
    HRESULT hr;
    double offset;
    bool relative;
    const wchar_t* reads;
  } cases[] = {{L"15", S_OK, 15, false, L"15"},       {L"1.5d", S_OK, 15, true, L"1.5d"},
               {L"1.5d", S_FALSE, 15, true, L"1.5d"}, {L" d ", S_OK, 10, true, L"d"},
               {L"-d", S_OK, -10, true, L"-d"},       {L"0d", S_OK, 0, false, L"0"},
               {L"2D", S_OK, 20, true, L"2d"},        {L"abc", DISP_E_TYPEMISMATCH, 20, true, L"2d"},
               {L"  ", DISP_E_TYPEMISMATCH, 20, true, L"2d"}};
  for (const auto& c : cases) {
    EXPECT_EQ(rod->setProperty(L"Offset", kyPropsObject, KYRVariant(KyrStringW(c.typed))), c.hr) << c.typed;
    EXPECT_DOUBLE_EQ(rod->getOffset(), c.offset) << c.typed;
    EXPECT_EQ(rod->isOffsetRelative(), c.relative) << c.typed;
    EXPECT_EQ(text(rod, L"Offset"), c.reads) << c.typed;
  }
}

TEST_F(RodPropertiesTest, AnchorTailsAndRadiiReadInDrawingUnits) {
  VeskRod* rod = bar(12);
  ASSERT_EQ(rod->setAnker(0, 3), S_OK);
  EXPECT_EQ(rod->setProperty(L"Start overhang", kyPropsObject, KYRVariant(KyrStringW(L"5d"))), S_OK);
  EXPECT_DOUBLE_EQ(rod->getAnkerLengthRaw(0), -5);
  EXPECT_EQ(text(rod, L"Start overhang"), L"60");
  EXPECT_EQ(rod->setProperty(L"Start overhang", kyPropsObject, KYRVariant(KyrStringW(L"-3"))), DISP_E_OVERFLOW);
  EXPECT_EQ(rod->setProperty(L"Start overhang", kyPropsObject, KYRVariant(KyrStringW(L"abc"))), DISP_E_TYPEMISMATCH);
  EXPECT_DOUBLE_EQ(rod->getAnkerLengthRaw(0), -5);
  EXPECT_EQ(rod->setProperty(L"End anker radius", kyPropsObject, KYRVariant(KyrStringW(L"25"))), S_OK);
  EXPECT_EQ(text(rod, L"End anker radius"), L"25");
}

TEST_F(RodPropertiesTest, ViewClosureAndSketchFlag) {
  VeskRod* rod = bar(10);
  EXPECT_EQ(rod->setProperty(L"View", kyPropsObject, KYRVariant(int32_t(5))), E_FAIL);
  EXPECT_EQ(rod->setProperty(L"View", kyPropsObject, KYRVariant(int32_t(-1))), E_FAIL);
  EXPECT_EQ(rod->setProperty(L"View", kyPropsObject, KYRVariant(int32_t(3))), S_OK);
  EXPECT_EQ(rod->GetView(), kRodViewSketch);

  KyPropertyInfo info;
  EXPECT_EQ(rod->getPropertyInfo(L"Closure", info, kyPropsObject), HRESULT(0x0004BA07));
  EXPECT_EQ(info.m_nFlags, 0x80);
  KyPropertyInfo anker;
  EXPECT_EQ(rod->getPropertyInfo(L"Start anker", anker, kyPropsObject), S_OK);
  EXPECT_EQ(anker.m_nFlags, 0x100080);
  EXPECT_EQ(anker.m_nKind, 23);
  const KyrStringArray options = anker.m_vChoices.GetStringArray();
  ASSERT_EQ(options.GetSize(), 9);
  EXPECT_EQ(std::wstring(options[1].c_str()), L"45°");
  EXPECT_EQ(std::wstring(options[5].c_str()), L"-45°");

  Heard heard;
  ASSERT_EQ(rod->addObserver(&heard), S_OK);
  EXPECT_EQ(rod->setProperty(L"_SketchChanged", kyPropsObject, KYRVariant(true)), S_OK);
  KYRVariant changed;
  EXPECT_EQ(rod->getProperty(L"_SketchChanged", kyPropsObject, changed), S_OK);
  EXPECT_TRUE(changed.GetAsBool());
  EXPECT_TRUE(heard.names.empty());
  rod->removeObserver(&heard);
}

}  // namespace
