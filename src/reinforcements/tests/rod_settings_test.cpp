// The bar's remembered values in a profile section, as the placing commands keep them.
#include <gtest/gtest.h>

#include <string>

#include "kyRod.h"
#include "kyrcore/lsUtils.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfModuleEntry.h"
#include "rod_bar_fixture.h"

namespace {

using RodSettingsTest = rodtest::BarTest;

TEST_F(RodSettingsTest, ABarSavedAndLoadedIntoANewOneReadsBackEqual) {
  VeskRod* first = bar(12);
  ASSERT_EQ(first->setOffset(25), S_OK);
  first->setOffsetIsRelative(true);
  ASSERT_EQ(first->SetBendFactor(4), S_OK);
  ASSERT_EQ(first->SetView(kRodViewFilled), S_OK);
  ASSERT_EQ(first->setAnker(0, 3), S_OK);
  first->setAnkerLength(0, 90);
  first->setAnkerRadius(0, 30);
  ASSERT_EQ(first->setAnker(1, 5), S_OK);
  first->setAnkerLength(1, 70);
  ASSERT_EQ(first->SaveSettings(L"Dererazavizire\\SettingsTest\\Copy"), S_OK);

  VeskRod* second = bar(12);
  ASSERT_EQ(second->LoadSettings(L"Dererazavizire\\SettingsTest\\Copy"), S_OK);
  EXPECT_EQ(second->getOffset(), first->getOffset());
  EXPECT_EQ(second->isOffsetRelative(), first->isOffsetRelative());
  EXPECT_EQ(second->GetBendFactor(), first->GetBendFactor());
  EXPECT_EQ(second->GetView(), first->GetView());
  // As the property browser reads them.
  for (const wchar_t* name : {L"Offset", L"Bend radius factor", L"View", L"Start anker", L"Start overhang",
                              L"Start anker radius", L"End anker", L"End overhang", L"End anker radius"}) {
    KYRVariant a, b;
    ASSERT_EQ(first->getProperty(name, kyPropsObject, a), S_OK) << name;
    ASSERT_EQ(second->getProperty(name, kyPropsObject, b), S_OK) << name;
    EXPECT_EQ(std::wstring(a.GetAsString().c_str()), std::wstring(b.GetAsString().c_str())) << name;
  }
  for (int end = 0; end < 2; ++end) {
    EXPECT_EQ(second->getAnker(end), first->getAnker(end)) << end;
    EXPECT_DOUBLE_EQ(second->getAnkerLength(end), first->getAnkerLength(end)) << end;
    EXPECT_DOUBLE_EQ(second->getAnkerRadius(end), first->getAnkerRadius(end)) << end;
  }
}

TEST_F(RodSettingsTest, DiameterMultiplesAreKeptAsLengths) {
  VeskRod* twelve = bar(12);
  ASSERT_EQ(twelve->setAnker(0, 3), S_OK);
  twelve->setAnkerLength(0, -5);  // five diameters
  ASSERT_EQ(twelve->SaveSettings(L"Dererazavizire\\SettingsTest\\Tail"), S_OK);
  double stored = 0;
  KyrSettingsSection(L"Dererazavizire\\SettingsTest\\Tail").Read(L"Start overhang", stored);
  EXPECT_DOUBLE_EQ(stored, 60);

  VeskRod* sixteen = bar(16);
  ASSERT_EQ(sixteen->LoadSettings(L"Dererazavizire\\SettingsTest\\Tail"), S_OK);
  EXPECT_DOUBLE_EQ(sixteen->getAnkerLength(0), 60);
  EXPECT_DOUBLE_EQ(sixteen->getAnkerLengthRaw(0), 60);

  // A section without the keys fixes the bar's own multiples at their present lengths.
  VeskRod* own = bar(16);
  ASSERT_EQ(own->setAnker(1, 3), S_OK);
  own->setAnkerLength(1, -5);
  ASSERT_EQ(own->LoadSettings(L"Dererazavizire\\SettingsTest\\Nothing"), S_OK);
  EXPECT_DOUBLE_EQ(own->getAnkerLengthRaw(1), 80);
}

TEST_F(RodSettingsTest, AViewOutsideTheTableLeavesTheViewAndAnEmptyNameIsTheRodSection) {
  VeskRod* rod = bar(10);
  ASSERT_EQ(rod->SetView(kRodViewSketch), S_OK);
  ASSERT_EQ(rod->SaveSettings(L""), S_OK);
  uint32_t view = 0;
  KyrSettingsSection(L"Dererazavizire\\Rod").ReadWord(L"View", view);
  EXPECT_EQ(view, uint32_t(kRodViewSketch));

  KyrSettingsSection(L"Dererazavizire\\Rod").Write(L"View", uint32_t(7));
  VeskRod* other = bar(10);
  ASSERT_EQ(other->LoadSettings(nullptr), S_OK);
  EXPECT_EQ(other->GetView(), kRodViewOutline);
}

}  // namespace
