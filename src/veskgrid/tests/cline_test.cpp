// The construction line entity: its axis operations, references to points on it, its drawing in a
// document, its properties and its grips.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/KyGeometryParam.h"
#include "lines/AcDbCLineOrient.h"
#include "tests/cline_fixture.h"

namespace {
constexpr double kPi = 3.141592653589793;

KyGeometryParam referenceTo(AcDbConstructionLine* line, const KyGePoint3d& p, HRESULT expected = S_OK) {
  KyGeometryParam param;
  EXPECT_EQ(line->getGeometryParamAtPoint(param, p), expected);
  return param;
}
}  // namespace

TEST_F(CLineTest, ALineWithoutAxisAnswersDefaults) {
  AcDbConstructionLine* line = newLine();
  EXPECT_FALSE(line->setType(4));
  EXPECT_FALSE(line->isValid());
  EXPECT_EQ(line->getType(), 0);
  EXPECT_TRUE(line->isMarkerHidden());
  EXPECT_TRUE(line->isAxisVisible());
  EXPECT_TRUE(line->isStartMarkerHidden());
  EXPECT_EQ(line->getStartPoint(), KyGePoint3d());
  EXPECT_EQ(line->getMarkers().GetCount(), 0);
  EXPECT_TRUE(line->getAxisID() == kyrNullWorkID());
  EXPECT_FALSE(line->addMarker(L"1"));
  EXPECT_FALSE(line->move({1, 0, 0}));
  KyrEntityGeometry geometry;
  EXPECT_EQ(line->getCurveGeometry(geometry), E_NOTIMPL);
  VeskPointArray points;
  EXPECT_FALSE(line->intersectWith(points, newLine()));
  KyrArray<KyrStringW> names;
  line->getPropertyNames(names, 0);
  EXPECT_EQ(names.GetCount(), 0);
}

TEST_F(CLineTest, AxisOperationsByKind) {
  AcDbConstructionLine* linear = newLine();
  EXPECT_FALSE(linear->setLength(0.00005));
  EXPECT_FALSE(linear->setEndPoint({0.00005, 0, 0}));
  EXPECT_TRUE(linear->setEndPoint({0.0002, 0, 0}));
  EXPECT_FALSE(linear->setCenter({1, 1, 0}));

  AcDbConstructionLine* circle = newLine(axis_type_circ);
  EXPECT_EQ(circle->getStartPoint(), KyGePoint3d());
  EXPECT_EQ(circle->getMiddlePoint(), KyGePoint3d());
  EXPECT_EQ(circle->getTailAngle(true), 0.0);
  EXPECT_FALSE(circle->setStartPoint({1, 0, 0}));
  EXPECT_FALSE(circle->setTailAngle(0.1, true));
  EXPECT_TRUE(circle->setLength(2 * kPi * 5));
  EXPECT_NEAR(circle->getRadius(), 5.0, 1e-12);
  EXPECT_FALSE(circle->setMarkerAngle(2 * kPi));
  EXPECT_TRUE(circle->setMarkerAngle(0.0));

  AcDbConstructionLine* arc = newLine(axis_type_arc);
  ASSERT_TRUE(arc->setRadius(10));
  EXPECT_TRUE(arc->setLength(10 * kPi));
  double s = 0, e = 0;
  ASSERT_TRUE(arc->getAngles(s, e));
  EXPECT_NEAR(e - s, kPi, 1e-12);
  EXPECT_FALSE(arc->setLength(20 * kPi));
  EXPECT_FALSE(arc->setAngles(1.0, 1.00005));
  EXPECT_TRUE(arc->setAngles(6.0, 1.0));
  const double end = arc->getEndAngle();
  EXPECT_TRUE(arc->setStartAngle(0.5));
  EXPECT_NEAR(arc->getEndAngle(), end, 1e-12);

  linear->removeAllMarkers();
  EXPECT_FALSE(linear->setMarker(L"5"));
  EXPECT_TRUE(linear->addMarker(L"5"));
  EXPECT_TRUE(linear->SetAxisName(L"6"));
  EXPECT_EQ(linear->GetAxisName().str(), L"6");

  AcDbConstructionLine* other = newLine();
  other->AddRef();
  EXPECT_TRUE(newLine()->isParallelTo(other, false, false));
  other->AddRef();
  EXPECT_FALSE(newLine()->isParallelTo(other, true, false));
  other->AddRef();
  EXPECT_FALSE(arc->isParallelTo(other, false, false));
}

TEST_F(CLineTest, GeometryReferencesResolveAfterReopening) {
  AcDbConstructionLine* linear = newLine();
  ASSERT_TRUE(linear->setPoints({0, 0, 0}, {10, 0, 0}));
  EXPECT_DOUBLE_EQ(referenceTo(linear, {5, 0, 0}).m_param1, 1.25);
  const KyGePoint3d kink = linear->getTailBreakPoint(false);
  const KyGePoint3d onTail = KyGePoint3d(10, 0, 0) + (kink - KyGePoint3d(10, 0, 0)) * 0.25;
  EXPECT_DOUBLE_EQ(referenceTo(linear, onTail).m_param1, 2.125);
  referenceTo(linear, {5, 3, 0}, E_FAIL);

  AcDbConstructionLine* arc = newLine(axis_type_arc);
  ASSERT_TRUE(arc->setCenter({50, 50, 0}));
  EXPECT_DOUBLE_EQ(referenceTo(arc, {50, 50, 0}).m_param1, 4.0);
  const KyGePoint3d onArc = arc->getMiddlePoint();
  const double arcParam = referenceTo(arc, onArc).m_param1;
  referenceTo(newLine(axis_type_circ), {0, 0, 0}, E_FAIL);
  // An arc through the angle 0: its end angle is below its start angle; the sweep still decodes.
  AcDbConstructionLine* wrapped = newLine(axis_type_arc);
  ASSERT_TRUE(wrapped->setAngles(6.0, 1.0));
  for (const KyGePoint3d& p : {wrapped->getMiddlePoint(), wrapped->getStartPoint(), onCircle(20)}) {
    KyGeometryParam param = referenceTo(wrapped, p);
    KyGePoint3d back;
    ASSERT_EQ(wrapped->getPointAtGeometryParam(back, param), S_OK);
    EXPECT_POINT_NEAR(back, p.x, p.y, 1e-9);
  }

  const kyrWorkID linearId = linear->ID(), arcId = arc->ID();
  saveAndReopen();
  const struct {
    kyrWorkID id;
    double param;
    KyGePoint3d at;
  } refs[] = {{linearId, 1.25, {5, 0, 0}}, {linearId, 2.125, onTail}, {arcId, 4.0, {50, 50, 0}}, {arcId, arcParam, onArc}};
  for (const auto& r : refs) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(r.id), false);
    auto* line = dynamic_cast<AcDbConstructionLine*>(face<IVeskEntityCLine>(object.p, IID_IVeskEntityCLine));
    ASSERT_TRUE(line);
    KyGeometryParam param;
    param.m_id = r.id;
    param.m_param1 = r.param;
    KyGePoint3d at;
    ASSERT_EQ(line->getPointAtGeometryParam(at, param), S_OK) << r.param;
    EXPECT_POINT_NEAR(at, r.at.x, r.at.y, 1e-9);
  }
}

TEST_F(CLineTest, BaseCurveRoundTrip) {
  AcDbConstructionLine* arc = newLine(axis_type_arc);
  KyrEntityGeometry geometry;
  ASSERT_EQ(arc->getCurveGeometry(geometry), S_OK);
  EXPECT_EQ(geometry.geometryType(), 512);
  geometry = KyGeCircArc3d({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 100, 7.0, 8.0);
  ASSERT_EQ(arc->setCurveGeometry(geometry), S_OK);
  EXPECT_NEAR(arc->getStartAngle(), 7.0 - 2 * kPi, 1e-12);
  AcDbConstructionLine* linear = newLine();
  geometry = KyGeLineSeg3d(KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 0));
  EXPECT_EQ(linear->setCurveGeometry(geometry), E_FAIL);
  EXPECT_EQ(linear->getEndPoint(), KyGePoint3d(100, 0, 0));
}

TEST_F(CLineTest, EnteringADrawingTakesTheAxisLayerAndColour) {
  AcDbConstructionLine* line = newLine();
  IKyDbEntity* db = face<IKyDbEntity>(static_cast<IKyObject*>(static_cast<IVeskEntityCLine*>(line)), IID_IKyDbEntity);
  ASSERT_TRUE(db);
  KyrStringW layer;
  db->getLayer(layer);
  EXPECT_EQ(layer.str(), KyGetStringParam(AXIS_PARAM_AXIS_LAYER).str());
  EXPECT_EQ(db->getColor(), DWORD(line->PR()->GetInt(AXIS_PARAM_AXIS_COLOR)));
  kyrIntArray ids;
  line->getParameterIds(ids);
  ASSERT_EQ(ids.GetCount(), 14);
  EXPECT_EQ(ids[0], 19589);
  EXPECT_EQ(ids[13], 19614);
}

TEST_F(CLineTest, CopyingSettingsFromAnotherLine) {
  AcDbConstructionLine* from = newLine();
  from->setMarkerHidden(true);
  from->setNamingType(chunk_naming_type_letters);
  from->setAxisVisible(false);
  from->setStartMarkerHidden(false);
  AcDbConstructionLine* arc = newLine(axis_type_arc);
  ASSERT_EQ(arc->copyFrom(from, 0), S_OK);
  EXPECT_TRUE(arc->isMarkerHidden());
  EXPECT_EQ(arc->getNamingType(), chunk_naming_type_letters);
  EXPECT_FALSE(arc->isAxisVisible());
  EXPECT_TRUE(arc->isStartMarkerHidden());
  IKyEntity* circle = face<IKyEntity>(make(IID_IKyCircle), IID_IKyEntity);
  EXPECT_EQ(arc->copyFrom(circle, 0), E_NOINTERFACE);
}

// Each row: the kind, what is done before, the property, the value set (empty: only read), the
// answer, and the value then read.
TEST_F(CLineTest, PropertyPanel) {
  struct Case {
    int kind;
    int names;
    bool axisHidden;
    const wchar_t* name;
    KYRVariant set;
    HRESULT hr;
    const wchar_t* readName;
    KYRVariant read;
  } cases[] = {
      {1, 1, false, L"Has name 2", true, S_OK, L"Axis name 2", L"2"},
      {1, 1, false, L"Axis name 2", L"X", E_FAIL, L"Has name 2", false},
      {1, 3, false, L"Has name 2", false, S_OK, L"Has name 3", false},
      {1, 2, false, L"Has name 3", true, S_OK, L"Axis name 3", L"3"},
      {1, 1, true, L"Marker position", L"Hide", E_FAIL, L"Marker position", 0},
      {1, 1, false, L"Marker position", L"Two sided", S_OK, L"Marker position", 3},
      {1, 1, false, L"Marker position", 7, E_FAIL, L"Marker position", 0},
      {3, 1, false, L"Marker position", 2, E_FAIL, L"Marker position", 0},
      {2, 1, false, L"Axis start angle", 90.0, S_OK, L"Axis start angle", 90.0},
      {2, 1, false, L"Axis start", KyGePoint3d(1, 1, 0), E_FAIL, L"Axis start", KyGePoint3d(100, 0, 0)},
      {1, 1, false, L"Name type", L"Digits", S_OK, L"Name type", 1},
      {1, 1, false, L"Name type", L"Any", S_OK, L"Name type", 0},
      {1, 1, false, L"Name type", L"Nothing", E_FAIL, L"Name type", 0},
      {1, 1, false, L"Axis type", 1, E_FAIL, L"Axis type", 0},
      {1, 1, false, L"axis name", L"Q", E_FAIL, L"Axis name", L"1"},
      {3, 1, false, L"Axis marker angle", 45.0, S_OK, L"Axis marker angle", 45.0},
  };
  for (const Case& c : cases) {
    AcDbConstructionLine* line = newLine(c.kind);
    if (c.kind == axis_type_arc) {
      ASSERT_TRUE(line->setAngles(0.0, 3.0));
    }
    while (line->getMarkersCount() < c.names)
      ASSERT_EQ(line->setProperty(line->getMarkersCount() == 1 ? L"Has name 2" : L"Has name 3", 0, KYRVariant(true)), S_OK);
    if (c.axisHidden) line->setAxisVisible(false);
    MObjPtr<IKyrStream> before = newStream(), after = newStream();
    line->onWrite(before);
    EXPECT_EQ(line->setProperty(c.name, 0, c.set), c.hr) << c.name;
    if (FAILED(c.hr)) {
      line->onWrite(after);
      EXPECT_TRUE(before->isEqual(after)) << c.name << " changed the line";
    }
    KYRVariant value;
    ASSERT_EQ(line->getProperty(c.readName, 0, value), S_OK) << c.readName;
    if (c.read.GetType() == KYRVariant::kDouble) EXPECT_NEAR(value.GetAsDouble(), c.read.GetAsDouble(), 1e-9) << c.name;
    else if (c.read.GetType() == KYRVariant::kPoint) EXPECT_POINT_NEAR(value.GetAsPoint(), c.read.GetAsPoint().x, c.read.GetAsPoint().y, 1e-9);
    else EXPECT_EQ(value.GetAsString().str(), c.read.GetAsString().str()) << c.name << " -> " << c.readName;
  }
  AcDbConstructionLine* arc = newLine(axis_type_arc);
  ASSERT_TRUE(arc->setAngles(0.0, 3.0));
  ASSERT_EQ(arc->setProperty(L"Axis start angle", 0, 90.0), S_OK);
  EXPECT_DOUBLE_EQ(arc->getStartAngle(), kPi / 2);

  AcDbConstructionLine* line = newLine();
  KyPropertyInfo info;
  ASSERT_EQ(line->getPropertyInfo(L"AXIS NAME 2", info, 0), S_OK);
  EXPECT_EQ(info.m_nFlags, 8 | 1);
  line->setMarkerHidden(true);
  ASSERT_EQ(line->getPropertyInfo(L"Axis visible", info, 0), S_OK);
  EXPECT_EQ(info.m_nFlags, 8 | 1);
  line->removeAllMarkers();
  line->addMarker(L"A");
  line->addMarker(L"B");
  KYRVariant name;
  ASSERT_EQ(line->getProperty(L"Name", 0, name), S_OK);
  EXPECT_EQ(name.GetAsString().str(), L"Construction line AB");
  KyrArray<KyrStringW> names;
  newLine(axis_type_circ)->getPropertyNames(names, 0);
  ASSERT_EQ(names.GetCount(), 8);
  EXPECT_EQ(names[7].str(), L"Axis marker angle");
}

TEST_F(CLineTest, GripsMoveTheLine) {
  AcDbConstructionLine* line = newLine();
  KyGripDataArray grips;
  ASSERT_EQ(line->getGrips(grips, 1.0, 0, {0, 0, 1}, 0), S_OK);
  // Marker position, end marker, actions, start point, end point, middle, two stretch grips.
  ASSERT_EQ(grips.GetSize(), 8);
  KyGripData* middle = nullptr;
  KyGripData* stretch = nullptr;
  for (KyGripData* g : grips) {
    if (g->m_id == 3) middle = g;
    if (g->m_id == 8) stretch = g;
  }
  ASSERT_TRUE(middle && stretch);
  KyGripDataArray one;
  one.Add(middle);
  ASSERT_EQ(line->moveGrips(one, {5, 7, 0}, 0), S_OK);
  EXPECT_POINT_NEAR(line->getStartPoint(), 0, 7, 1e-9);
  EXPECT_POINT_NEAR(line->getEndPoint(), 100, 7, 1e-9);
  one[0] = stretch;
  ASSERT_EQ(line->moveGrips(one, {20, 30, 0}, 0), S_OK);
  EXPECT_POINT_NEAR(line->getEndPoint(), 120, 7, 1e-9);
  kyrDeleteGrips(grips);

  // Hidden end-side markers: point 3 is the start-side marker, and moving it turns the start tail.
  line->setMarkerHidden(true);
  line->setStartMarkerHidden(false);
  KyrArray<KyGePoint3d> points;
  line->gripPoints(points, false);
  ASSERT_EQ(points.GetSize(), 4);
  EXPECT_EQ(points[3], line->getMarkerCenter(0, true));
  kyrIntArray index;
  index.Add(3);
  ASSERT_EQ(line->moveGripPoints(index, {0, 10, 0}, false), S_OK);
  EXPECT_NE(line->getTailAngle(true), 0.0);
  EXPECT_EQ(line->getTailAngle(false), 0.0);
}

// The drawing that the module's rendering check opens in kyrcad: a linear, an arc and a circle line
// made through the object manager and saved (the commands that place lines come later).
TEST_F(CLineTest, SavesTheLinesDrawing) {
  AcDbConstructionLine* linear = newLine();
  ASSERT_TRUE(linear->setPoints({0, 0, 0}, {200, 0, 0}));
  ASSERT_TRUE(linear->SetAxisName(L"A"));
  ASSERT_TRUE(linear->setStartMarkerHidden(false));
  // A pointer from its end marker upwards, named after "A".
  ASSERT_EQ(RegisterCLineOrientClass(), S_OK);
  auto* pointer = dynamic_cast<AcDbCLineOrient*>(
      face<IVeskEntityCLOrient>(make(IID_IVeskEntityCLOrient), IID_IVeskEntityCLOrient));
  ASSERT_TRUE(pointer && pointer->SetCLine(linear));
  ASSERT_TRUE(pointer->SetEndPoint(pointer->GetStartPoint() + KyGeVector3d(0, 30, 0)));
  AcDbConstructionLine* arc = newLine(axis_type_arc);
  ASSERT_TRUE(arc->setCenter({100, 50, 0}) && arc->setRadius(80) && arc->setAngles(rad(20), rad(160)));
  ASSERT_TRUE(arc->SetAxisName(L"B"));
  AcDbConstructionLine* circle = newLine(axis_type_circ);
  ASSERT_TRUE(circle->setCenter({100, 50, 0}) && circle->setRadius(40) && circle->setMarkerAngle(rad(90)));
  ASSERT_TRUE(circle->SetAxisName(L"C"));
  const std::string path = VESKGRID_DEMO_DRAWING;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(m_doc->save(kyrUtf8ToWide(path).c_str()), S_OK);
}
