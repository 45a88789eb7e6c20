// The construction line's stored block: the current layout, refused versions, failing writes, the
// version 3.0 fix-up, and the conversion of the versions 1 and 2 layouts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "axes/CCircullarAxis.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "lines/AcDbCLineOrient.h"
#include "tests/cline_fixture.h"

namespace {
MObjPtr<IKyrStream> written(AcDbConstructionLine& line) {
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  EXPECT_EQ(line.onWrite(s), S_OK);
  s->seekStart();
  return s;
}
MObjPtr<IKyrStream> writtenOld(const OldCLine& old) {
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  old.write(s);
  s->seekStart();
  return s;
}
KyrStringWList names(AcDbConstructionLine& line) { return line.getMarkers(); }
}  // namespace

TEST_F(CLineTest, CircleRoundTripKeepsTheAxisBlock) {
  AcDbConstructionLine* line = newLine(axis_type_circ);
  ASSERT_TRUE(line->setRadius(40) && line->setCenter({5, 5, 0}) && line->setMarkerAngle(1.0));
  line->setMarker(L"7");
  AcDbConstructionLine* copy = newLine();
  ASSERT_EQ(copy->onRead(written(*line)), S_OK);
  EXPECT_EQ(copy->getType(), axis_type_circ);
  MObjPtr<IKyrStream> a = newStream(), b = newStream();
  line->getAxis()->onWrite(a);
  copy->getAxis()->onWrite(b);
  EXPECT_TRUE(a->isEqual(b));
  EXPECT_EQ(copy->getAxis()->GetPM(), &copy->paramManager());
}

TEST_F(CLineTest, WritingWithoutAnAxisOrWithAFailingPutFails) {
  AcDbConstructionLine* line = newLine();
  EXPECT_FALSE(line->setType(4));
  MObjPtr<IKyrStream> s = newStream();
  EXPECT_EQ(line->onWrite(s), E_FAIL);
  EXPECT_EQ(s->size(), 0);

  line->setType(axis_type_arc);
  int n = 0;
  for (;; ++n) {
    ASSERT_LT(n, 500);
    MObjPtr<IKyrStream> failing = newStream();
    failing->setFailAfterPuts(n);
    const HRESULT hr = line->onWrite(failing);
    if (hr == S_OK) break;
    EXPECT_TRUE(FAILED(hr)) << "after " << n << " puts";
  }
  EXPECT_GT(n, 3);
}

TEST_F(CLineTest, UnknownVersionsAndKindsAreRefused) {
  for (WORD major : {WORD(0), WORD(4)}) {
    MObjPtr<IKyrStream> s = newStream();
    s->putVersion(major, 2);
    s->putByte(1);
    s->writeVersionBlockEnd();
    s->seekStart();
    kyrResetNewerVersionReport();
    EXPECT_EQ(newLine()->onRead(s), KYR_E_NEWER_VERSION);
    KyrStringW cls;
    DWORD version = 0;
    ASSERT_TRUE(kyrLastNewerVersionReport(cls, version));
    EXPECT_EQ(cls.str(), L"AcDbConstructionLine");
    EXPECT_EQ(version, DWORD(major) * 65536 + 2);
  }
  MObjPtr<IKyrStream> s = newStream();
  s->putVersion(3, 1);
  s->putByte(7);
  s->writeVersionBlockEnd();
  s->seekStart();
  AcDbConstructionLine* line = newLine();
  EXPECT_EQ(line->onRead(s), E_FAIL);
  EXPECT_FALSE(line->isValid());
  // A block cut short before its kind builds nothing.
  MObjPtr<IKyrStream> cut = newStream();
  cut->putVersion(3, 1);
  cut->writeVersionBlockEnd();
  cut->seekStart();
  EXPECT_TRUE(FAILED(newLine()->onRead(cut)));
}

TEST_F(CLineTest, VersionThreeZeroAlignsTheStartTailExtension) {
  for (const auto& [startDelta, fixed] : {std::pair{0.00002, true}, std::pair{0.000005, false}}) {
    AcDbConstructionLine* line = newLine();
    IKyEntityParams* pr = line->PR();
    ASSERT_TRUE(pr);
    const double end = pr->GetReal(AXIS_PARAM_END_TAIL_EXTENSION);
    pr->SetReal(AXIS_PARAM_START_TAIL_EXTENSION, end + startDelta);
    for (WORD minor : {WORD(1), WORD(0)}) {
      MObjPtr<IKyrStream> s = newStream();
      s->putVersion(3, minor);
      s->putByte(1);
      line->getAxis()->onWrite(s);
      s->writeVersionBlockEnd();
      s->seekStart();
      ASSERT_EQ(line->onRead(s), S_OK);
      const double start = pr->GetReal(AXIS_PARAM_START_TAIL_EXTENSION);
      if (minor == 1 || !fixed) EXPECT_DOUBLE_EQ(start, end + startDelta) << minor;
      else EXPECT_DOUBLE_EQ(start, end);
    }
  }
}

TEST_F(CLineTest, VersionTwoLinearMarkerSides) {
  struct Case {
    bool hide, twoSide, startHidden;
  } cases[] = {{true, true, true}, {false, true, false}, {false, false, true}};
  for (const Case& c : cases) {
    OldCLine old;
    old.markerHide = c.hide;
    old.twoSide = c.twoSide;
    old.crossings = {{50, 0, 0}, {50, 0, 0}, {50, 9, 0}};  // a repeat and one off the axis are skipped
    AcDbConstructionLine* line = newLine();
    ASSERT_EQ(line->onRead(writtenOld(old)), S_OK);
    EXPECT_EQ(line->isMarkerHidden(), c.hide);
    EXPECT_EQ(line->isStartMarkerHidden(), c.startHidden) << c.hide << c.twoSide;
    EXPECT_EQ(line->getEndPoint(), KyGePoint3d(100, 0, 0));
    EXPECT_EQ(line->getCrossPoints().GetCount(), 1);
    EXPECT_NEAR(line->getTailAngle(false), -line->getTailAngle(true), 1e-12);
    EXPECT_GT(line->getTailAngle(false), 0.0);
  }
}

TEST_F(CLineTest, VersionTwoCircleTakesRadiusAndTurnsItsMarker) {
  OldCLine old;
  old.arc = old.circle = true;
  old.center = {10, 10, 0};
  old.start = {40, 50, 0};  // radius 50
  old.markerPoint = {60, 10, 0};
  old.radius = 60.0;  // wider than the circle: one degree
  AcDbConstructionLine* line = newLine();
  ASSERT_EQ(line->onRead(writtenOld(old)), S_OK);
  EXPECT_EQ(line->getType(), axis_type_circ);
  EXPECT_DOUBLE_EQ(line->getRadius(), 50.0);
  EXPECT_NEAR(line->getMarkerAngle(), 2 * 3.141592653589793 - 0.017453292519943295, 1e-12);
  EXPECT_DOUBLE_EQ(line->PR()->GetReal(AXIS_PARAM_MARKER_RADIUS), 60.0);

  old.radius = 25.0;  // half the radius: asin(0.5), 30 degrees
  ASSERT_EQ(line->onRead(writtenOld(old)), S_OK);
  EXPECT_NEAR(line->getMarkerAngle(), rad(330), 1e-12);
}

TEST_F(CLineTest, VersionOneNamesAndTextStyle) {
  OldCLine old;
  old.major = 1;
  old.names = {L"A", L"", L"B"};
  AcDbConstructionLine* line = newLine();
  IKyEntityParams* pr = line->PR();
  const KyrStringW style = pr->GetString(AXIS_PARAM_MARKER_STYLE);
  KyrArray<int32_t, int32_t> ownBefore;
  pr->ListOwnIds(ownBefore);
  old.textStyle = style.c_str();
  old.izlom = pr->GetReal(AXIS_PARAM_TAIL_RUN);
  old.radius = pr->GetReal(AXIS_PARAM_MARKER_RADIUS);
  ASSERT_EQ(line->onRead(writtenOld(old)), S_OK);
  const KyrStringWList got = names(*line);
  ASSERT_EQ(got.GetCount(), 3);
  EXPECT_EQ(got[0].str(), L"A");
  EXPECT_EQ(got[1].str(), L"");
  EXPECT_EQ(got[2].str(), L"B");
  EXPECT_EQ(line->getNamingType(), chunk_naming_type_any);
  KyrArray<int32_t, int32_t> ownAfter;
  pr->ListOwnIds(ownAfter);
  EXPECT_EQ(ownAfter.GetCount(), ownBefore.GetCount());  // the record is left as it was

  old.textStyle = L"Axes";
  ASSERT_EQ(line->onRead(writtenOld(old)), S_OK);
  EXPECT_EQ(pr->GetString(AXIS_PARAM_MARKER_STYLE).str(), L"Axes");
}

TEST_F(CLineTest, OldBlocksCutShortFail) {
  OldCLine old;
  old.arc = true;
  MObjPtr<IKyrStream> full = writtenOld(old);
  const int64_t size = full->size();
  for (int64_t cut = 1; cut < size; cut += 7) {
    MObjPtr<IKyrStream> s = newStream();
    ASSERT_EQ(s->setBuffer(full->buffer(), cut), S_OK);
    s->seekStart();
    EXPECT_NE(newLine()->onRead(s), S_OK) << cut;
  }
}

// The fuzz target's seeds of the line's and the pointer's readers are real blocks of each layout.
TEST_F(CLineTest, ShippedSeedsRead) {
  ASSERT_EQ(RegisterCLineOrientClass(), S_OK);
  for (const char* name : {"seed_orient_v31", "seed_orient_v2"}) {
    std::ifstream in(std::string(VESKGRID_FUZZ_CORPUS) + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1u) << name;
    MObjPtr<IKyrStream> s = newStream();
    ASSERT_EQ(s->setBuffer(bytes.data() + 1, int64_t(bytes.size() - 1)), S_OK);
    auto* pointer = dynamic_cast<AcDbCLineOrient*>(face<IVeskEntityCLOrient>(make(IID_IVeskEntityCLOrient), IID_IVeskEntityCLOrient));
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->onRead(s), S_OK) << name;
  }
  for (const char* name : {"seed_cline_v2", "seed_cline_v1_circle", "seed_cline_v31"}) {
    std::ifstream in(std::string(VESKGRID_FUZZ_CORPUS) + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1u) << name;
    MObjPtr<IKyrStream> s = newStream();
    ASSERT_EQ(s->setBuffer(bytes.data() + 1, int64_t(bytes.size() - 1)), S_OK);
    AcDbConstructionLine* line = newLine();
    EXPECT_EQ(line->onRead(s), S_OK) << name;
    EXPECT_TRUE(line->isValid());
  }
}
