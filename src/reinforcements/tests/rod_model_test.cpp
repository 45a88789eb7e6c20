// The rod model's edits and its "Rod" stream record, current and older.
#include <cmath>

#include "kytyp/IKyrStream.h"
#include "rod_fixture.h"

namespace {
using namespace rodtest;
constexpr double kPi = KyGe::kPi;

MObjPtr<IKyrStream> newStream() { return MObjPtr<IKyrStream>(kyrCreateStream(0), false); }

TEST(RodEdits, SettersAnswerUnchangedWithoutNotifying) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  ChangeCounter counter;
  rod.AddObserver(&counter);
  EXPECT_EQ(rod.setExtension(2, 10.0), DISP_E_BADINDEX);
  EXPECT_EQ(rod.setAnker(-1, kRodAnker90), DISP_E_BADINDEX);
  EXPECT_EQ(rod.SetBendFactor(0.4), DISP_E_OVERFLOW);
  EXPECT_EQ(rod.SetBendFactor(3.000001), S_FALSE);
  EXPECT_EQ(rod.setKnot(1, {100, 0, 0}), S_FALSE);
  EXPECT_EQ(rod.setClosure(4), E_INVALIDARG);
  EXPECT_EQ(rod.setClosure(kClosureNone), S_FALSE);
  EXPECT_EQ(rod.setKnotRadius(5, 1.0), DISP_E_BADINDEX);
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(rod.getExtension(2), 0.0);
  EXPECT_EQ(rod.getAnker(2), kRodAnkerNone);
  EXPECT_EQ(rod.getAnkerRadius(2), -1.0);
  EXPECT_EQ(rod.GetAnkerOffset(2), 0.0);

  EXPECT_EQ(rod.SetBendFactor(0.5), S_OK);
  EXPECT_GE(counter.count, 1);
  EXPECT_EQ(rod.setKnotRadius(1, 0.00005), S_FALSE);  // stored as the default 0, unchanged
  EXPECT_EQ(rod.setKnotRadius(1, -2.0), S_OK);         // two diameters
  EXPECT_NEAR(rod.getKnotRadius(1), 20.0, 1e-12);
  EXPECT_EQ(rod.setKnotRadius(1, -2.0), S_FALSE);
  rod.RemoveObserver(&counter);
}

TEST(RodEdits, MirroringFlipsAnchorsOffsetAndBendSides) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  rod.setAnker(0, kRodAnker90);
  rod.setOffset(3.0);
  ASSERT_EQ(rod.TransformBy(KyGeMatrix3d::rotation(kPi / 3, KyGeVector3d::kZAxis)), S_OK);
  EXPECT_EQ(rod.getAnker(0), kRodAnker90);
  EXPECT_FALSE(rod.isMirrored());
  ASSERT_EQ(rod.TransformBy(KyGeMatrix3d::mirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis))), S_OK);
  EXPECT_EQ(rod.getAnker(0), kRodAnker90Back);
  EXPECT_TRUE(rod.isMirrored());
  EXPECT_EQ(rod.getOffset(), -3.0);
  for (int i = 0; i < rod.getKnotsCount(); ++i) EXPECT_TRUE(rod.isKnotInverted(i));
  EXPECT_EQ(rod.TransformBy(KyGeMatrix3d::kIdentity), S_FALSE);
  EXPECT_FALSE(IsMirroring(KyGeMatrix3d::kIdentity));
}

TEST(RodEdits, LengthMovesTheSecondKnot) {
  Rod straight;
  build(straight, {{0, 0, 0}, {100, 0, 0}});
  ASSERT_EQ(straight.SetLength(150.0), S_OK);
  EXPECT_NEAR(straight.GetLength(), 150.0, 1e-9);
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  const double before = rod.GetLength();
  ASSERT_EQ(rod.SetLength(before + 20), S_OK);
  EXPECT_POINT_NEAR(rod.getKnot(1), 120, 0, 1e-9);
  // Shorter than the rest of the bar allows.
  EXPECT_EQ(rod.SetLength(before - 200), DISP_E_OVERFLOW);
  EXPECT_EQ(rod.SetLength(rod.GetLength()), S_FALSE);
}

TEST(RodEdits, KnotsAddDeleteReverseAndClosedBarsMoveBothEnds) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}});
  ASSERT_EQ(rod.setClosure(kClosureStraight), S_OK);
  ASSERT_EQ(rod.setKnot(0, {0, -10, 0}), S_OK);
  EXPECT_POINT_NEAR(rod.getKnot(4), 0, -10, 1e-12);
  ASSERT_EQ(rod.setKnotRadius(2, 15.0), S_OK);
  ASSERT_EQ(rod.Reverse(), S_OK);
  EXPECT_NEAR(rod.getKnotRadius(2), 15.0, 1e-12);
  EXPECT_POINT_NEAR(rod.getKnot(1), 0, 100, 1e-12);
  ASSERT_EQ(rod.delKnot(1), S_OK);
  EXPECT_EQ(rod.getKnotsCount(), 4);
  EXPECT_EQ(rod.delKnot(4), DISP_E_BADINDEX);
  ASSERT_EQ(rod.addKnot({50, 50, 0}, 1), S_OK);
  EXPECT_POINT_NEAR(rod.getKnot(1), 50, 50, 1e-12);
  ASSERT_EQ(rod.Clear(), S_OK);
  EXPECT_EQ(rod.getKnotsCount(), 0);
  EXPECT_EQ(rod.GetLength(), 0.0);
}

TEST(RodEdits, CopiesAreDeepAndAnswerTheBarInterface) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  rod.setAnker(1, kRodAnker45);
  const double before = rod.GetLength();
  Rod copy(rod);
  ASSERT_EQ(copy.setKnot(2, {100, 50, 0}), S_OK);
  EXPECT_POINT_NEAR(rod.getKnot(2), 100, 100, 0);
  EXPECT_EQ(rod.GetLength(), before);
  EXPECT_LT(copy.GetLength(), before);
  EXPECT_EQ(copy.getAnker(1), kRodAnker45);
  IRod* asRod = nullptr;
  ASSERT_EQ(copy.QueryInterface(IID_IRod, reinterpret_cast<void**>(&asRod)), S_OK);
  EXPECT_EQ(asRod, static_cast<IRod*>(&copy));
  EXPECT_EQ(asRod->GetLength(), copy.GetLength());
  asRod->Release();
  void* none = &copy;
  EXPECT_EQ(copy.QueryInterface(IID_IKyrStream, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
}

TEST(RodEdits, RelativeOffsetFollowsTheDiameter) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}});
  rod.setOffset(5.0);
  rod.setOffsetIsRelative(true);
  ASSERT_EQ(rod.SetDiameter(20.0), S_OK);  // no table: taken as given
  EXPECT_NEAR(rod.getOffset(), 10.0, 1e-12);
  EXPECT_NEAR(axisOf(rod).getPointAt(0).y, -10.0, 1e-9);
}

// A bar with every field away from its default.
void fillRod(Rod& rod) {
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 150, 0}}, 12.0);
  rod.SetCalculationMode(kCalcByLength);
  rod.SetBendFactor(2.5);
  rod.setOffset(1.5);
  rod.setOffsetIsRelative(true);
  rod.setAnker(0, kRodAnker135);
  rod.setAnker(1, kRodAnker180Back);
  rod.setAnkerRadius(0, -1.0);
  rod.setAnkerLength(1, 80.0);
  rod.setExtension(0, 70.0);
  rod.setExtension(1, -10.0);
  rod.setKnotRadius(1, 30.0);
  rod.setKnotInverted(2, true);
  rod.setBend(1, 4.0);
}

void expectSameRod(Rod& a, Rod& b, bool bendsToo) {
  EXPECT_EQ(a.GetDiameter(), b.GetDiameter());
  EXPECT_EQ(a.GetCalculationMode(), b.GetCalculationMode());
  EXPECT_TRUE(a.GetClass() == b.GetClass());
  EXPECT_EQ(a.GetBendFactor(), b.GetBendFactor());
  EXPECT_EQ(a.getOffset(), b.getOffset());
  EXPECT_EQ(a.isOffsetRelative(), b.isOffsetRelative());
  EXPECT_EQ(a.getAxisMethod(), b.getAxisMethod());
  EXPECT_EQ(a.getClosure(), b.getClosure());
  EXPECT_EQ(a.isMirrored(), b.isMirrored());
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(a.getExtension(i), b.getExtension(i), 1e-9);
    EXPECT_EQ(a.getAnker(i), b.getAnker(i));
    EXPECT_EQ(a.getAnkerRadiusRaw(i), b.getAnkerRadiusRaw(i));
    EXPECT_EQ(a.getAnkerLengthRaw(i), b.getAnkerLengthRaw(i));
  }
  ASSERT_EQ(a.getKnotsCount(), b.getKnotsCount());
  for (int i = 0; i < a.getKnotsCount(); ++i) {
    EXPECT_TRUE(a.getKnot(i).isEqualTo(b.getKnot(i)));
    EXPECT_EQ(a.getKnotData(i)->m_rRadius, b.getKnotData(i)->m_rRadius);
    EXPECT_EQ(a.isKnotInverted(i), b.isKnotInverted(i));
    if (bendsToo) {
      EXPECT_EQ(a.getKnotData(i)->m_rBend, b.getKnotData(i)->m_rBend);
    }
  }
  EXPECT_NEAR(a.GetLength(), b.GetLength(), 1e-9);
}

TEST(RodStream, EveryFieldSurvivesWriteAndRead) {
  for (const int method : {1, 0}) {
    SCOPED_TRACE(method);
    Rod rod;
    fillRod(rod);
    rod.setAxisMethod(method);
    rod.Update();
    KyGeometryParam snap;
    snap.m_id.m_guid.Data1 = 77;
    snap.m_param1 = 3.5;
    rod.setKnotSnap(2, snap);
    auto s = newStream();
    ASSERT_EQ(rod.Write(s), S_OK);
    ASSERT_EQ(s->getError(), S_OK);
    s->seekStart();
    Rod back;
    ASSERT_EQ(back.Read(s), S_OK);
    expectSameRod(rod, back, method == 0);
    EXPECT_TRUE(back.getKnotData(2)->m_snap == snap);
    // The bend travels only with the pulley construction.
    EXPECT_EQ(back.getKnotData(1)->m_rBend, method == 0 ? 4.0 : 0.0);
    EXPECT_EQ(back.Read(nullptr), E_INVALIDARG);
    EXPECT_EQ(rod.Write(nullptr), E_INVALIDARG);
  }
}

TEST(RodStream, AnchorAnglesFollowTheirTypes) {
  for (const int32_t type : {0, 4, 8}) {
    Rod rod;
    build(rod, {{0, 0, 0}, {300, 0, 0}});
    rod.setAnker(1, type);
    auto s = newStream();
    rod.Write(s);
    s->seekStart();
    Rod back;
    ASSERT_EQ(back.Read(s), S_OK);
    EXPECT_EQ(back.getAnker(1), type);
  }
  RodAnker a;
  EXPECT_EQ(a.m_rAngle, kPi);
  a.setType(8);
  EXPECT_EQ(a.m_rAngle, -kPi);
  a.setType(0);
  EXPECT_EQ(a.m_rAngle, 0.0);
  a.setType(42);
  EXPECT_EQ(a.m_rAngle, 0.0);
}

TEST(RodStream, OlderMinorKeepsRelativeFlagAndNewerMajorIsRefused) {
  Rod rod;
  fillRod(rod);
  // Version 1.0: the same layout without the relative-offset flag.
  auto s = newStream();
  s->putVersion(1, 0, 0);
  MObjPtr<IKyrStream> common(kyrCreateStream(s), false);
  static_cast<KyCommonRod&>(rod).KyCommonRod::Write(common);
  s->putStream(common);
  s->putDouble(2.5);
  s->putDouble(1.5);
  s->putDouble(0.0);
  s->putByte(1);
  s->putGE(KyrEntityGeometry(rod.getBase()));
  for (int i = 0; i < rod.getKnotsCount(); ++i) {
    s->putVersion(2, 0, 0);
    s->putDouble(0.0);
    KyGeometryParam().write(s);
    s->putBool(false);
    s->writeVersionBlockEnd();
  }
  for (int i = 0; i < 2; ++i) {
    s->putVersion(1, 0, 0);
    s->putDword(0);
    s->putDouble(60.0);
    s->putDouble(0.0);
    s->writeVersionBlockEnd();
  }
  s->putDouble(0.0);
  s->putDword(0);
  s->putBool(false);
  s->putBool(false);  // written, but a 1.0 reader does not know it
  s->writeVersionBlockEnd();
  s->seekStart();
  Rod older;
  older.setOffsetIsRelative(true);
  ASSERT_EQ(older.Read(s), S_OK);
  EXPECT_TRUE(older.isOffsetRelative());
  EXPECT_EQ(older.getKnotsCount(), rod.getKnotsCount());

  auto newer = newStream();
  newer->putVersion(2, 0, 0);
  newer->putDouble(1.0);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  kyrResetNewerVersionReport();
  Rod untouched;
  EXPECT_EQ(untouched.Read(newer), KYR_E_NEWER_VERSION);
  KyrStringW cls;
  DWORD version = 0;
  ASSERT_TRUE(kyrLastNewerVersionReport(cls, version));
  EXPECT_TRUE(cls == KyrStringW(L"Rod"));
  EXPECT_EQ(version, 0x20000u);
  EXPECT_EQ(untouched.getKnotsCount(), 0);

  // A base that is not a polyline.
  auto wrong = newStream();
  wrong->putVersion(1, 1, 0);
  MObjPtr<IKyrStream> c2(kyrCreateStream(wrong), false);
  KyCommonRod().Write(c2);
  wrong->putStream(c2);
  wrong->putDouble(3.0);
  wrong->putDouble(0.0);
  wrong->putDouble(0.0);
  wrong->putByte(1);
  wrong->putGE(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))));
  wrong->writeVersionBlockEnd();
  wrong->seekStart();
  EXPECT_EQ(Rod().Read(wrong), E_FAIL);
}

// The entity's flat record of major 2: the common values, the entity's own and the model's mixed.
void writeFlatRecord(IKyrStream* s, const kyrPline3d& base, WORD minor, WORD revision) {
  s->putDword(0);                        // entity word
  s->putString(L"A");                    // class
  for (int i = 0; i < 3; ++i) s->putString(L"-");
  s->putString(L"S1");                   // standard
  s->putDouble(12.0);                    // diameter
  s->putDouble(2.0);                     // bend factor, as the common reader skips it
  s->putDouble(4.0);                     // offset
  s->putDouble(30.0);                    // start release
  s->putByte(1);                         // axis method
  s->putWorkID(kyrWorkID());
  s->putWorkIDArr(kyrWorkIDArray());
  s->putDouble(0.0);
  KyGeometryParam().write(s);
  s->putPoint({0, 0, 0});
  s->putDouble(999.0);                   // length, for the common reader
  s->putGE(KyrEntityGeometry(base));
  for (int i = 0; i < base.numVerts(); ++i) {
    s->putVersion(2, 0, 0);
    s->putDouble(i == 1 ? 25.0 : 0.0);
    KyGeometryParam().write(s);
    s->putBool(false);
    s->writeVersionBlockEnd();
  }
  for (int i = 0; i < 2; ++i) {
    s->putVersion(1, 0, 0);
    s->putDword(i == 1 ? kRodAnker90 : 0);
    s->putDouble(60.0);
    s->putDouble(0.0);
    s->writeVersionBlockEnd();
  }
  const int m = minor, r = revision;
  if (m > 0 || r > 0) s->putDouble(40.0);  // end release
  if (m > 0 || r > 1) s->putDword(0);
  if (m > 0 || r > 2) {
    s->putDword(0);
    s->putWorkID(kyrWorkID());
  }
  if (m > 0 || r > 3) {
    s->putVector({0, 0, 1});
    s->putBool(true);  // mirrored
  }
  if (m > 0 || r > 4) s->putBool(false);
  if (m > 0 || r > 5) s->putBool(false);
  if (m > 0) s->putDword(0);
  if (m > 1) s->putWorkID(kyrWorkID());
}

TEST(RodStream, FlatEntityRecordOfMajorTwo) {
  kyrPline3d base;
  base.addVertex({0, 0, 0});
  base.addVertex({100, 0, 0});
  base.addVertex({100, 100, 0});
  const struct { WORD minor, revision; double endRelease; bool mirrored; } cases[] = {
      {0, 0, 0.0, false}, {0, 3, 40.0, false}, {0, 4, 40.0, true}, {2, 0, 40.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minor << "." << c.revision);
    auto s = newStream();
    s->putVersion(2, c.minor, c.revision);
    writeFlatRecord(s, base, c.minor, c.revision);
    s->writeVersionBlockEnd();
    s->seekStart();
    WORD major = 0, minor = 0, revision = 0;
    ASSERT_EQ(s->getVersion(major, minor, revision), S_OK);
    Rod rod;
    ASSERT_EQ(rod.Read2(s, minor, revision), S_OK);
    EXPECT_TRUE(rod.GetClass() == KyrStringW(L"A"));
    EXPECT_EQ(rod.GetDiameter(), 12.0);
    EXPECT_EQ(rod.GetBendFactor(), 2.0);
    EXPECT_EQ(rod.getOffset(), 4.0);
    EXPECT_EQ(rod.getExtension(0), 30.0);
    // The stored end release excludes the anchor: it is added back (radius 24 + 6).
    EXPECT_NEAR(rod.getExtension(1), c.endRelease + 30.0, 1e-9);
    EXPECT_EQ(rod.getAnker(1), kRodAnker90);
    EXPECT_EQ(rod.isMirrored(), c.mirrored);
    EXPECT_EQ(rod.getKnotData(1)->m_rRadius, 25.0);
    EXPECT_GT(rod.GetLength(), 0.0);
    EXPECT_EQ(s->peekType(), kKyrTagNone);
  }
}

TEST(RodStream, OldestRecordKeepsStoredAnchorAnglesAndHalvesTheDiameter) {
  kyrPline3d base;
  base.addVertex({0, 0, 0});
  base.addVertex({100, 0, 0});
  base.addVertex({100, 100, 0});
  auto s = newStream();
  s->putDword(0);  // geometry form
  s->putGE(KyrEntityGeometry(base));
  s->putGE(KyrEntityGeometry(base));  // the stored axis
  KyrArray<double, double> radii;
  radii.Add(-20.0);  // knot 1 bent the other way
  s->putDoubleArr(radii);
  for (int i = 0; i < base.numVerts(); ++i) KyGeometryParam().write(s);
  // The model's fields; the common reader took them for values of its own and skipped them.
  s->putDouble(2.0);   // offset
  s->putDouble(5.0);   // start release
  s->putDouble(6.0);   // end release
  s->putDword(kRodAnker90);
  s->putDword(kRodAnker45);
  s->putDouble(1.25);  // start angle as stored
  s->putDouble(0.5);
  s->putDouble(70.0);
  s->putDouble(80.0);
  s->putWorkIDArr(kyrWorkIDArray());
  s->putDouble(16.0);  // diameter
  s->putString(L"B");  // class
  for (int i = 0; i < 3; ++i) s->putString(L"");
  s->putDword(0);
  s->seekStart();
  Rod rod;
  ASSERT_EQ(rod.Read1(s, 0, 0), S_OK);
  EXPECT_EQ(rod.GetDiameter(), 16.0);
  EXPECT_TRUE(rod.GetClass() == KyrStringW(L"B"));
  EXPECT_EQ(rod.GetBendFactor(), 8.0);
  EXPECT_EQ(rod.getOffset(), 2.0);
  EXPECT_EQ(rod.getExtension(0), 5.0);  // no anchor offsets added
  EXPECT_EQ(rod.getExtension(1), 6.0);
  EXPECT_EQ(rod.getAnker(0), kRodAnker90);
  EXPECT_EQ(rod.getAnkerData(0)->m_rAngle, 1.25);
  EXPECT_EQ(rod.getAnkerLengthRaw(1), 80.0);
  EXPECT_EQ(rod.getKnotData(1)->m_rRadius, 20.0);
  EXPECT_TRUE(rod.isKnotInverted(1));
  EXPECT_FALSE(rod.isKnotInverted(0));
  EXPECT_EQ(rod.axisCache().pline()->numVerts(), 3);  // the stored axis, not rebuilt
}

}  // namespace
