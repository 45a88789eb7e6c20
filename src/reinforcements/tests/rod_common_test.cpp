// The common rod data against a small rebar standards table.
#include "kytyp/IKyContext.h"
#include "kytyp/IKyrStream.h"
#include "kyCommonRod.h"
#include "rod_fixture.h"
#include "tables_fixture.h"

namespace {
using rodtest::ChangeCounter;

class CommonRodTest : public tabletest::TablesTest {
 protected:
  // Standard S1, class A: diameters 10, 12 and 14 in this row order.
  void SetUp() override {
    TablesTest::SetUp();
    rod.AddObserver(&counter);
    ASSERT_EQ(rod.SetStdClassDiameterAtOnce(L"S1", L"A", 10.0), S_OK);
    counter.count = 0;
  }
  KyCommonRod rod;
  ChangeCounter counter;
};

TEST_F(CommonRodTest, LengthIsCheckedAndComparedWithinTolerance) {
  EXPECT_EQ(rod.SetLength(-0.000005), S_OK);
  EXPECT_EQ(rod.SetLength(-0.001), E_INVALIDARG);
  ASSERT_EQ(rod.SetLength(2500.0), S_OK);
  counter.count = 0;
  EXPECT_EQ(rod.SetLength(2500.000005), S_FALSE);
  EXPECT_EQ(counter.count, 0);
}

TEST_F(CommonRodTest, DiameterSnapsToTheNearestListedOne) {
  EXPECT_EQ(rod.SetDiameter(11.0), S_FALSE);  // 10 and 12 equally near: the first row wins
  EXPECT_EQ(rod.SetDiameter(12.7), S_OK);
  EXPECT_EQ(rod.GetDiameter(), 12.0);
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(rod.SetDiameter(12.000001), S_FALSE);
}

TEST_F(CommonRodTest, ClassAndStandardMustBeListed) {
  EXPECT_EQ(rod.SetClass(L"nope"), DISP_E_BADINDEX);
  EXPECT_TRUE(rod.GetClass() == KyrStringW(L"A"));
  EXPECT_EQ(counter.count, 0);
  // Class B lists 6 and 40: the class changes, then the diameter follows.
  ASSERT_EQ(rod.SetClass(L"B"), S_OK);
  EXPECT_EQ(rod.GetDiameter(), 6.0);
  EXPECT_EQ(counter.count, 2);
  EXPECT_EQ(rod.SetStdName(L"nope"), DISP_E_BADINDEX);
  EXPECT_EQ(rod.SetStdClassDiameterAtOnce(L"S1", L"C", 10.0), DISP_E_BADINDEX);
  EXPECT_EQ(rod.SetStdClassDiameterAtOnce(L"S1", L"B", 6.0), S_FALSE);
}

TEST_F(CommonRodTest, AtOnceStoresFirstAndTellsOnceAfter) {
  struct Probe : KyCommonRod {
    double oldSeen = -1.0;
    int notifiedAt = -1;
    void OnDiameterChanged(double old) override { oldSeen = old; }
  } probe;
  ASSERT_EQ(probe.SetStdClassDiameterAtOnce(L"S1", L"A", 12.0), S_OK);
  EXPECT_EQ(probe.oldSeen, 10.0);
  ChangeCounter once;
  probe.AddObserver(&once);
  ASSERT_EQ(probe.SetStdClassDiameterAtOnce(L"S1", L"B", 40.0), S_OK);
  EXPECT_EQ(once.count, 1);
  probe.RemoveObserver(&once);
}

TEST_F(CommonRodTest, MassAndDesignationFollowTheCalculationMode) {
  rod.SetDiameter(12.0);
  rod.SetLength(2500.4);
  EXPECT_NEAR(rod.GetMass(), 0.888 * 2.5004, 1e-9);
  EXPECT_TRUE(rod.GetDesignation() == KyrStringW(L"\xE712" L"12 A, l=2500"));
  rod.SetCalculationMode(kCalcByRunningMeters);
  EXPECT_NEAR(rod.GetMass(), 0.888, 1e-12);
  const wchar_t* unit = gpKyContext && gpKyContext->getLanguage() == 2 ? L"\x43C.\x43F" : L"rm";
  KyrStringW running;
  running.Format(L"\xE712" L"12 A, %s", unit);
  EXPECT_TRUE(rod.GetDesignation() == running);
  rod.SetCalculationMode(kCalcByLength);
  EXPECT_NEAR(rod.GetMass(), 0.888, 1e-12);
  EXPECT_EQ(KyCommonRod::GetMassPerMeter(L"S1", L"A", 13.0), 0.0);
  EXPECT_TRUE(FormatDouble(12.5, 7, true) == KyrStringW(L"12.5"));
  EXPECT_TRUE(FormatDouble(10.0, 7, true) == KyrStringW(L"10"));
  EXPECT_TRUE(FormatDouble(10.0, 2, false) == KyrStringW(L"10.00"));
}

TEST_F(CommonRodTest, ResetTakesTheTablesFirstRow) {
  KyCommonRod fresh;
  EXPECT_TRUE(fresh.GetStdName() == KyrStringW(L"\x413\x41E\x421\x422 5781-82"));
  fresh.ResetFromStandard();
  EXPECT_TRUE(fresh.GetStdName() == KyrStringW(L"S1"));
  EXPECT_TRUE(fresh.GetClass() == KyrStringW(L"A"));
  EXPECT_EQ(fresh.GetDiameter(), 10.0);
}

TEST_F(CommonRodTest, RodRefreshesItsBendFactorFromTheTable) {
  Rod bar;
  ASSERT_EQ(bar.SetStdClassDiameterAtOnce(L"S1", L"A", 12.0), S_OK);
  EXPECT_EQ(bar.GetBendFactor(), 2.5);
  ASSERT_EQ(bar.SetClass(L"B"), S_OK);  // the diameter snaps to 6, listed with "4"
  EXPECT_EQ(bar.GetBendFactor(), 4.0);
  ASSERT_EQ(bar.SetDiameter(40.0), S_OK);  // no radius given: one diameter
  EXPECT_EQ(bar.GetBendFactor(), 1.0);
}

TEST(CommonRodStream, RoundTripOlderMinorNewerMajorAndUnknownModes) {
  KyCommonRod rod;
  rod.SetStdClassDiameterAtOnce(L"S9", L"K", 16.0);  // no table: taken as given
  rod.SetLength(1234.5);
  rod.SetCalculationMode(kCalcByLength);
  MObjPtr<IKyrStream> s(kyrCreateStream(0), false);
  ASSERT_EQ(rod.Write(s), S_OK);
  s->seekStart();
  KyCommonRod back;
  ASSERT_EQ(back.Read(s), S_OK);
  EXPECT_TRUE(back.GetStdName() == KyrStringW(L"S9"));
  EXPECT_TRUE(back.GetClass() == KyrStringW(L"K"));
  EXPECT_EQ(back.GetDiameter(), 16.0);
  EXPECT_EQ(back.GetLength(), 1234.5);
  EXPECT_EQ(back.GetCalculationMode(), kCalcByLength);

  const struct { WORD major, minor; DWORD mode; HRESULT hr; int32_t modeAfter; } cases[] = {
      {2, 0, 2, S_OK, kCalcByRunningMeters},  // 2.0 carries no mode
      {2, 1, 7, S_OK, kCalcByItems},          // an unknown stored word
      {3, 0, 0, KYR_E_NEWER_VERSION, kCalcByRunningMeters},
  };
  for (const auto& c : cases) {
    MObjPtr<IKyrStream> r(kyrCreateStream(0), false);
    r->putVersion(c.major, c.minor, 0);
    r->putString(L"K");
    r->putString(L"S9");
    r->putDouble(16.0);
    r->putDouble(100.0);
    r->putDword(c.mode);
    r->writeVersionBlockEnd();
    r->seekStart();
    KyCommonRod target;
    target.SetCalculationMode(kCalcByRunningMeters);
    kyrResetNewerVersionReport();
    EXPECT_EQ(target.Read(r), c.hr);
    EXPECT_EQ(target.GetCalculationMode(), c.modeAfter);
    if (c.hr == KYR_E_NEWER_VERSION) {
      KyrStringW cls;
      DWORD version = 0;
      ASSERT_TRUE(kyrLastNewerVersionReport(cls, version));
      EXPECT_EQ(version, 0x30000u);
      EXPECT_TRUE(cls == KyrStringW(L"KyCommonRod"));
    }
  }
}

}  // namespace
