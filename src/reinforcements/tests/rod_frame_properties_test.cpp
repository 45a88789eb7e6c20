// The frame's property source: product, horizontal rods, one block per knot with a distribution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rod_bar_fixture.h"

namespace {

inline constexpr IID CLSID_FrameTestDistribution = KYR_GUID("7E570001-0000-4000-8000-0000000D1579");
class FrameTestDistribution : public IKyCdEntity, public IVeskDistributionSources {
 public:
  FrameTestDistribution() { RegisterInterface(IID_IVeskDistribution, static_cast<IKyObject*>(this)); }
  const IID& getClassID() override { return CLSID_FrameTestDistribution; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT getSources(KyrArray<MObjPtr<IKyObject>>& sources) override {
    sources.RemoveAll();
    return S_OK;
  }
};

struct Heard : IKyPropertyObserver {
  void OnPropertyChanged(const wchar_t* name, DWORD) override { names.push_back(name); }
  std::vector<std::wstring> names;
};

class FramePropertiesTest : public rodtest::BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    gpKyObjManager->registerClass(CLSID_FrameTestDistribution, CreateAnything<FrameTestDistribution>, L"Test distribution",
                                  -1, L"FrameTestDistribution", 0, nullptr);
    IKyObject* made = nullptr;
    ASSERT_EQ(CreateVeskReFrame(&made), S_OK);
    m_keep.emplace_back(made, false);
    frame = dynamic_cast<VeskReFrame*>(made);
    for (const KyGePoint3d& p : {KyGePoint3d(0, 0, 0), KyGePoint3d(500, 0, 0), KyGePoint3d(500, 500, 0), KyGePoint3d(0, 500, 0)})
      frame->addKnot(p);
    ASSERT_GE(gpKyObjManager->addToDocument(made, m_doc), 0);
    for (int knot : {1, 3}) {
      m_keep.emplace_back(gpKyObjManager->createObject(CLSID_FrameTestDistribution, 0), false);
      ASSERT_GE(gpKyObjManager->addToDocument(m_keep.back(), m_doc), 0);
      ASSERT_EQ(frame->SetKnotDistribution(knot, m_keep.back()), S_OK);
    }
  }
  void TearDown() override {
    gpKyObjManager->unregisterClass(CLSID_FrameTestDistribution);
    BarTest::TearDown();
  }
  VeskReFrame* frame = nullptr;
};

TEST_F(FramePropertiesTest, ListsItsOwnNamesAndABlockPerKnotWithADistribution) {
  KyrArray<KyrStringW> list;
  ASSERT_EQ(frame->getPropertyNames(list, 0), S_OK);
  std::vector<std::wstring> names;
  for (const KyrStringW& n : list) names.push_back(n.c_str());
  std::vector<std::wstring> expected = {L"Position", L"Drawing number", L"Type",    L"Diameter",  L"Class",     L"Standard",
                                        L"Designation", L"Length",       L"hIndent", L"hInterval", L"hCount"};
  for (const wchar_t* n : {L"2", L"4"})
    for (const wchar_t* b : {L"dDiameter", L"dClass", L"dOrigin", L"dLength", L"dDesignation", L"dIndent", L"dInterval", L"dCount"})
      expected.push_back(std::wstring(b) + L" " + n);
  for (const wchar_t* n : {L"View", L"Show blanket", L"Mass", L"Offset"}) expected.push_back(n);
  EXPECT_EQ(names, expected);

  KYRVariant v;
  for (const wchar_t* bad : {L"dCount 3", L"dCount 5", L"dCount 0", L"Start anker"})
    EXPECT_EQ(frame->getProperty(bad, kyPropsObject, v), E_FAIL) << bad;
  ASSERT_EQ(frame->getProperty(L"Name", kyPropsObject, v), S_OK);
  EXPECT_EQ(std::wstring(v.GetAsString().c_str()), std::wstring(frame->GetDesignation().c_str()));
  EXPECT_EQ(frame->setProperty(L"Name", kyPropsObject, KYRVariant(KyrStringW(L"x"))), E_FAIL);
}

TEST_F(FramePropertiesTest, IntervalsWithinATenthOfAThousandthChangeNothing) {
  Heard heard;
  ASSERT_EQ(frame->addObserver(&heard), S_OK);
  EXPECT_EQ(frame->setProperty(L"hInterval", kyPropsObject, KYRVariant(50.00001)), S_FALSE);
  EXPECT_EQ(frame->setProperty(L"hInterval", kyPropsObject, KYRVariant(60.0)), S_OK);
  EXPECT_EQ(heard.names, std::vector<std::wstring>{L"hInterval"});
  frame->removeObserver(&heard);

  KyPropertyInfo count;
  ASSERT_EQ(frame->getPropertyInfo(L"hCount", count, kyPropsObject), S_OK);
  EXPECT_EQ(count.m_nKind, kyPropInt);
  EXPECT_EQ(count.m_nFlags, int32_t(kyPropsCommand | 0x10));
  KyPropertyInfo designation;
  designation.m_nFlags = 0;
  ASSERT_EQ(frame->getPropertyInfo(L"dDesignation 2", designation, kyPropsObject), S_OK);
  EXPECT_EQ(designation.m_nFlags, kyPropsReadOnly);
  KyPropertyInfo length;
  ASSERT_EQ(frame->getPropertyInfo(L"Length", length, kyPropsObject), S_OK);
  EXPECT_TRUE(length.m_nFlags & kyPropsReadOnly);  // four knots: not a straight bar
  EXPECT_EQ(frame->getPropertyInfo(L"dDiameter 4", length, kyPropsObject), DISP_E_BADINDEX);  // no dot laid
  // The table's diameters of the frame's standard and class.
  KyPropertyInfo diameter;
  ASSERT_EQ(frame->getPropertyInfo(L"Diameter", diameter, kyPropsObject), S_OK);
  EXPECT_EQ(diameter.m_nKind, kyPropRealChoice);
  EXPECT_GT(diameter.m_vChoices.GetStringArray().GetSize(), 3);
}

}  // namespace
