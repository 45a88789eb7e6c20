// The orientation pointer: following its axis, naming the neighbour, its stored block and its
// properties.
#include <gtest/gtest.h>

#include "kyrnctl/IKyDefParamManager.h"
#include "lines/AcDbCLineOrient.h"
#include "tests/cline_fixture.h"

namespace {
class OrientTest : public CLineTest {
 protected:
  void SetUp() override {
    CLineTest::SetUp();
    ASSERT_EQ(RegisterCLineOrientClass(), S_OK);
  }
  AcDbCLineOrient* newPointer(bool inDocument = true) {
    IKyObject* object = make(IID_IVeskEntityCLOrient, inDocument);
    return dynamic_cast<AcDbCLineOrient*>(face<IVeskEntityCLOrient>(object, IID_IVeskEntityCLOrient));
  }
  // A horizontal line named name, from (0,0) to (100,0).
  AcDbConstructionLine* horizontal(const wchar_t* name) {
    AcDbConstructionLine* line = newLine();
    line->SetAxisName(name);
    return line;
  }
  static KyrStringW next(const wchar_t* name) {
    KyrStringW out;
    NamingRangeCache::instance().getNextName(KyrStringW(name), out);
    return out;
  }
  static KyrStringW previous(const wchar_t* name) {
    KyrStringW out;
    NamingRangeCache::instance().getPrevName(KyrStringW(name), out);
    return out;
  }
  // The least length of a pointer on the line.
  static double minLength(AcDbConstructionLine* line) {
    return 2 * line->getMarkerRadius() + KyGetRealParam(AXIS_PARAM_ARROW_LENGTH) * line->getScale();
  }
  static MObjPtr<IKyrStream> written(AcDbCLineOrient* p) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    EXPECT_EQ(p->onWrite(s), S_OK);
    s->seekStart();
    return s;
  }
};
}  // namespace

TEST_F(OrientTest, ANewPointer) {
  AcDbCLineOrient* p = newPointer(false);
  const double length = KyGetRealParam(AXIS_PARAM_ARROW_LENGTH) + 2 * KyGetRealParam(AXIS_PARAM_MARKER_RADIUS);
  EXPECT_VECTOR_NEAR(p->orientation(), length, 0, 1e-12);
  EXPECT_EQ(KyrStringW(p->GetName()), NamingRangeCache::instance().getRange(chunk_naming_type_letters, KyrStringW())->firstName());
  EXPECT_FALSE(p->IsAutoName());
  EXPECT_TRUE(p->GetLinkID().IsNull());
  EXPECT_FALSE(p->SetAutoName(true));
}

TEST_F(OrientTest, LinkingTurnsItPerpendicularAndNamesTheNeighbour) {
  AcDbConstructionLine* line = horizontal(L"B");
  AcDbCLineOrient* p = newPointer();
  p->SetEndPoint(p->GetStartPoint() + KyGeVector3d(5, 5, 0));
  ASSERT_TRUE(p->SetCLine(line));
  EXPECT_TRUE(p->IsAutoName());
  EXPECT_EQ(p->GetStartPoint(), line->getMarkerCenter(0));
  EXPECT_NEAR(p->orientation().x, 0.0, 1e-9);
  EXPECT_GT(p->orientation().y, 0.0);
  EXPECT_NEAR(p->orientation().length(), std::max(minLength(line), 18.0), 1e-9);
  EXPECT_EQ(KyrStringW(p->GetName()), next(L"B"));

  // Past the start to the other side: the letter before the axis' first name.
  ASSERT_TRUE(p->SetEndPoint(p->GetStartPoint() + KyGeVector3d(7, -40, 0)));
  EXPECT_NEAR(p->GetEndPoint().x, p->GetStartPoint().x, 1e-9);
  EXPECT_NEAR(p->GetEndPoint().y, p->GetStartPoint().y - 40, 1e-9);
  EXPECT_EQ(KyrStringW(p->GetName()), previous(L"B"));
  // Shorter than the least length: refused, nothing changes.
  const KyGePoint3d end = p->GetEndPoint();
  EXPECT_FALSE(p->SetEndPoint(p->GetStartPoint() + KyGeVector3d(0, -1, 0)));
  EXPECT_EQ(p->GetEndPoint(), end);

  // A digit name: the x side decides.
  AcDbConstructionLine* vertical = newLine();
  ASSERT_TRUE(vertical->setPoints({0, 0, 0}, {0, 100, 0}));
  vertical->SetAxisName(L"4");
  AcDbCLineOrient* q = newPointer();
  ASSERT_TRUE(q->SetCLine(vertical));
  EXPECT_EQ(KyrStringW(q->GetName()), q->orientation().x >= 0 ? next(L"4") : previous(L"4"));
}

TEST_F(OrientTest, FollowsItsLineAndIsFreedWhenTheLineGoes) {
  AcDbConstructionLine* line = horizontal(L"A");
  AcDbCLineOrient* p = newPointer();
  p->SetEndPoint(p->GetStartPoint() + KyGeVector3d(0, 30, 0));
  ASSERT_TRUE(p->SetCLine(line));
  gpKyObjManager->updateAll();
  ASSERT_TRUE(line->setPoints({0, 0, 0}, {100, 100, 0}));
  gpKyObjManager->updateAll();
  EXPECT_EQ(p->GetStartPoint(), line->getMarkerCenter(0));
  EXPECT_NEAR(p->orientation().dotProduct(line->getDirection(false)), 0.0, 1e-9);
  EXPECT_EQ(KyrStringW(p->GetName()), p->orientation().y >= 0 ? next(L"A") : previous(L"A"));

  const KyGePoint3d start = p->GetStartPoint(), end = p->GetEndPoint();
  const KyrStringW name = p->GetName();
  ASSERT_EQ(gpKyObjManager->eraseObject(line->ID()), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(p->GetLinkID().IsNull());
  EXPECT_FALSE(p->IsAutoName());
  EXPECT_EQ(p->GetStartPoint(), start);
  EXPECT_EQ(p->GetEndPoint(), end);
  EXPECT_EQ(KyrStringW(p->GetName()), name);
}

TEST_F(OrientTest, StartGripAndCircleFreeThePointer) {
  AcDbCLineOrient* p = newPointer();
  ASSERT_TRUE(p->SetCLine(horizontal(L"A")));
  kyrIntArray start;
  start.Add(0);
  ASSERT_EQ(p->moveGripPointsAt(start, {1, 1, 0}), S_OK);
  EXPECT_TRUE(p->GetLinkID().IsNull());
  KYRVariant autoName;
  ASSERT_EQ(p->getProperty(L"Auto name", 0, autoName), S_OK);
  EXPECT_EQ(autoName.GetAsInt(), 0);
  EXPECT_FALSE(p->SetAutoName(true));

  AcDbCLineOrient* q = newPointer();
  q->SetCLine(newLine(axis_type_circ));
  EXPECT_TRUE(q->GetLinkID().IsNull());
  EXPECT_TRUE(q->SetCLine(nullptr));
}

TEST_F(OrientTest, StoredBlocks) {
  AcDbConstructionLine* line = horizontal(L"A");
  AcDbCLineOrient* p = newPointer();
  ASSERT_TRUE(p->SetCLine(line));
  AcDbCLineOrient* copy = newPointer();
  ASSERT_EQ(copy->onRead(written(p)), S_OK);
  EXPECT_EQ(copy->GetLinkID(), line->ID());
  EXPECT_TRUE(copy->gridAxisId().IsNull());
  EXPECT_EQ(copy->GetEndPoint(), p->GetEndPoint());
  EXPECT_EQ(KyrStringW(copy->GetName()), KyrStringW(p->GetName()));
  EXPECT_FALSE(copy->IsAutoName());

  for (WORD major : {WORD(0), WORD(4)}) {
    MObjPtr<IKyrStream> s = newStream();
    s->putVersion(major, 1);
    s->writeVersionBlockEnd();
    s->seekStart();
    kyrResetNewerVersionReport();
    EXPECT_EQ(copy->onRead(s), KYR_E_NEWER_VERSION);
    KyrStringW cls;
    DWORD version = 0;
    ASSERT_TRUE(kyrLastNewerVersionReport(cls, version));
    EXPECT_EQ(cls.str(), L"IVeskEntityCLOrient");
    EXPECT_EQ(version, DWORD(major) * 65536 + 1);
  }

  // Version 2: the text height is taken unless it is within 1e-4; version 1.0 ends after two points.
  IKyEntityParams* pr = copy->PR();
  ASSERT_TRUE(pr);
  pr->SetReal(AXIS_PARAM_MARKER_HEIGHT, 3.50005);
  for (const auto& [height, expected] : {std::pair{3.5, 3.50005}, std::pair{3.6, 3.6}}) {
    MObjPtr<IKyrStream> s = newStream();
    s->putVersion(2, 0);
    s->putDouble(height);
    s->putDouble(0);
    s->putPoint({0, 0, 0});
    s->putPoint({0, 30, 0});
    s->putString(L"Z");
    s->putPoint({});
    s->putPoint({});
    s->putWorkID(line->ID());
    s->writeVersionBlockEnd();
    s->seekStart();
    ASSERT_EQ(copy->onRead(s), S_OK);
    EXPECT_DOUBLE_EQ(pr->GetReal(AXIS_PARAM_MARKER_HEIGHT), expected);
    EXPECT_EQ(copy->GetLinkID(), line->ID());
    EXPECT_VECTOR_NEAR(copy->orientation(), 0, 30, 1e-12);
  }
  MObjPtr<IKyrStream> v1 = newStream();
  v1->putVersion(1, 0);
  v1->putDouble(pr->GetReal(AXIS_PARAM_MARKER_HEIGHT));
  v1->putDouble(0);
  v1->putPoint({0, 0, 0});
  v1->putPoint({20, 0, 0});
  v1->putString(L"Y");
  v1->putString(pr->GetString(AXIS_PARAM_MARKER_STYLE));
  v1->putPoint({});
  v1->putPoint({});
  v1->seekStart();
  ASSERT_EQ(copy->onRead(v1), S_OK);
  EXPECT_TRUE(copy->GetLinkID().IsNull());
  EXPECT_EQ(std::wstring(copy->GetName()), L"Y");

  // Every put that fails fails the write.
  for (int n = 0; n < 7; ++n) {
    MObjPtr<IKyrStream> failing = newStream();
    failing->setFailAfterPuts(n);
    EXPECT_TRUE(FAILED(p->onWrite(failing))) << n;
  }
}

TEST_F(OrientTest, Properties) {
  AcDbCLineOrient* p = newPointer();
  ASSERT_TRUE(p->SetCLine(horizontal(L"2")));
  KyPropertyInfo info;
  ASSERT_EQ(p->getPropertyInfo(L"marker NAME", info, 0), S_OK);
  EXPECT_EQ(info.m_nFlags & 1, 1);
  ASSERT_EQ(p->setProperty(L"Marker name", 0, KYRVariant(L"3")), S_OK);
  EXPECT_FALSE(p->IsAutoName());
  KYRVariant name;
  ASSERT_EQ(p->getProperty(L"Name", 0, name), S_OK);
  EXPECT_EQ(name.GetAsString().str(), L"Orientation pointer 3");
  EXPECT_EQ(p->getProperty(L"marker name", 0, name), E_FAIL);
  ASSERT_EQ(p->setProperty(L"Auto name", 0, KYRVariant(true)), S_OK);
  EXPECT_TRUE(p->IsAutoName());
}
