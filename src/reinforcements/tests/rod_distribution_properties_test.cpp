// The bar's properties as a distribution shows them: regrouped, with the mass of every bar laid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyRodDistributionProperties.h"
#include "rod_bar_fixture.h"

namespace {

// A distribution of the tests: it lays "Total" bars and tells its observers when that changes.
class TestLaying : public IKyPropertySource, public IKyPropertyObservable {
 public:
  TestLaying() { RegisterInterface(IID_IKyPropertySource, static_cast<IKyPropertySource*>(this)); }
  HRESULT getPropertyNames(KyrArray<KyrStringW>&, DWORD) override { return S_OK; }
  HRESULT getProperty(const wchar_t* name, DWORD, KYRVariant& value) override {
    if (std::wstring(name) != L"Total") return E_FAIL;
    value = KYRVariant(total);
    return S_OK;
  }
  HRESULT setProperty(const wchar_t*, DWORD, const KYRVariant&) override { return E_FAIL; }
  HRESULT getPropertyInfo(const wchar_t*, KyPropertyInfo&, DWORD) override { return E_FAIL; }
  HRESULT addObserver(IKyPropertyObserver* o) override {
    observers.push_back(o);
    return S_OK;
  }
  HRESULT removeObserver(IKyPropertyObserver* o) override {
    std::erase(observers, o);
    return S_OK;
  }
  int32_t total = 12;
  std::vector<IKyPropertyObserver*> observers;
};

using RodDistributionPropertiesTest = rodtest::BarTest;

TEST_F(RodDistributionPropertiesTest, ABarLaidTwelveTimesByItems) {
  VeskRod* rod = placedBar(12, {0, 0, 0}, {1000, 0, 0});
  rod->SetPosition(L"3");
  rod->SetCalculationMode(kCalcByItems);
  MObjPtr<TestLaying> laying(new TestLaying(), false);
  MObjPtr<IKyPropertySource> props = rod->CreateDistributionProperties(static_cast<IKyPropertySource*>(laying.p));
  ASSERT_TRUE(props);
  ASSERT_EQ(laying->observers.size(), 1u);

  KYRVariant info, name, mass;
  ASSERT_EQ(props->getProperty(L"Info", kyPropsObject, info), S_OK);
  ASSERT_EQ(rod->getProperty(L"Name", kyPropsObject, name), S_OK);
  EXPECT_EQ(std::wstring(info.GetAsString().c_str()), L"3 - 12 x " + std::wstring(name.GetAsString().c_str()));
  ASSERT_EQ(props->getProperty(L"Mass", kyPropsObject, mass), S_OK);
  KYRVariant own;
  rod->getProperty(L"Mass", kyPropsObject, own);
  EXPECT_NEAR(mass.GetAsDouble(), 12 * own.GetAsDouble(), 1e-9);

  rod->SetCalculationMode(kCalcByLength);
  ASSERT_EQ(props->getProperty(L"Info", kyPropsObject, info), S_OK);
  EXPECT_EQ(std::wstring(info.GetAsString().c_str()), L"3 - " + std::wstring(name.GetAsString().c_str()));

  KyPropertyInfo described;
  ASSERT_EQ(props->getPropertyInfo(L"mass", described, kyPropsObject), S_OK);
  EXPECT_TRUE(described.m_nFlags & kyPropsReadOnly);

  // "Total" of the distribution: the observers hear "Mass".
  rodtest::Heard heard;
  MComQIPtr<IKyPropertyObservable, &IID_IKyPropertyObservable> observable(props.p);
  ASSERT_TRUE(observable);
  observable->addObserver(&heard);
  laying->observers[0]->OnPropertyChanged(L"Total", 0);
  EXPECT_EQ(heard.names, std::vector<std::wstring>{L"Mass"});

  // The bar erased: every operation answers E_POINTER and leaves the list alone.
  ASSERT_EQ(gpKyObjManager->eraseObject(object(rod)->ID()), S_OK);
  gpKyObjManager->updateAll();
  KyrArray<KyrStringW> names;
  names.Add(KyrStringW(L"kept"));
  EXPECT_EQ(props->getPropertyNames(names, 0), E_POINTER);
  EXPECT_EQ(names.GetSize(), 1);
}

}  // namespace
