// Dimensions attached to lines that the host's editing commands move and turn: each follows once per
// command, keeps its placement unless both of its points moved alike, and an angular dimension keeps
// its centre where its lines cross, before and after the drawing is saved and reopened.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include "cli/Host.h"
#include "drawing/HostDrawing.h"
#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyDocument.h"

namespace {

class DimensionFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = ::testing::TempDir() + "kyrdimXXXXXX";
    ASSERT_TRUE(::mkdtemp(m_folder.data()));
    ASSERT_EQ(drawing.create(), kExitOk);
  }
  void TearDown() override {
    drawing.close();
    std::filesystem::remove_all(m_folder);
  }

  int run(const std::string& script) {
    std::istringstream in(script);
    ScriptSource source(in, "d.scr");
    return host.runScript(source);
  }
  void saveAndReopen() {
    const std::string path = m_folder + "/follow.kyd";
    ASSERT_EQ(drawing.save(path), kExitOk) << err.str();
    drawing.close();
    ASSERT_EQ(drawing.open(path), kExitOk) << err.str();
  }
  // The face of the drawing's object at index (in the order the objects were added).
  template <class I>
  I* face(int index, REFIID iid) {
    kyrWorkIDArray ids;
    gpKyDocManager->getActiveDoc()->getObjectIds(ids);
    if (index >= ids.GetSize()) return nullptr;
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[index]), false);
    void* part = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &part))) return nullptr;
    object->Release();  // the drawing keeps the object
    return static_cast<I*>(part);
  }
  static double degrees(IKyDimension* dim) {
    double radians = 0.0;
    EXPECT_EQ(dim->getMeasurement(radians), S_OK);
    return radians * 180.0 / M_PI;
  }
  static ::testing::AssertionResult near(const KyGePoint3d& a, const KyGePoint3d& b) {
    if (a.distanceTo(b) < 1e-6) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << ") is not (" << b.x << "," << b.y << ")";
  }

  std::ostringstream out, err;
  Host host{out, err};
  HostDrawing drawing{host};
  std::string m_folder;
};

// Two lines, a dimension from the top end of one to the top end of the other.
TEST_F(DimensionFollowTest, LinesMovedTogetherMoveTheirDimensionOnce) {
  ASSERT_EQ(run("LINE\n0,0\n0,-20\n\nLINE\n40,0\n40,-20\n\nDIMALIGNED\n0,0\n40,0\n20,10\n"), kExitOk) << err.str();
  ASSERT_EQ(run("MOVE\n@pick 0,-10\n@pick 40,-10\n\n0,0\n@0,50\n"), kExitOk) << err.str();
  for (bool reopened : {false, true}) {
    if (reopened) saveAndReopen();
    IKyLinearDimension* dim = face<IKyLinearDimension>(2, IID_IKyLinearDimension);
    ASSERT_TRUE(dim);
    EXPECT_TRUE(near(dim->getDefPoint(0), KyGePoint3d(0, 50, 0))) << reopened;
    EXPECT_TRUE(near(dim->getDefPoint(1), KyGePoint3d(40, 50, 0))) << reopened;
    EXPECT_TRUE(near(dim->getDimLinePoint(), KyGePoint3d(20, 60, 0))) << reopened;
  }
  // One line moved alone: its point follows, the dimension line stays where it was.
  ASSERT_EQ(run("MOVE\n@pick 40,40\n\n0,0\n@10,0\n"), kExitOk) << err.str();
  IKyLinearDimension* dim = face<IKyLinearDimension>(2, IID_IKyLinearDimension);
  EXPECT_TRUE(near(dim->getDefPoint(0), KyGePoint3d(0, 50, 0)));
  EXPECT_TRUE(near(dim->getDefPoint(1), KyGePoint3d(50, 50, 0)));
  EXPECT_TRUE(near(dim->getDimLinePoint(), KyGePoint3d(20, 60, 0)));
  double measured = 0.0;
  face<IKyDimension>(2, IID_IKyDimension)->getMeasurement(measured);
  EXPECT_NEAR(measured, 50.0, 1e-9);
}

// A horizontal and a vertical line from the origin, the right angle between them dimensioned; then
// the vertical line turned about a point of it.
TEST_F(DimensionFollowTest, AngularDimensionKeepsItsCentreWhereItsLinesCross) {
  struct Case {
    const char* turn;  // base point and angle of ROTATE
    KyGePoint3d centre;
    double degrees;
  } cases[] = {
      {"0,0\n45\n", {0, 0, 0}, 135},        // about the crossing
      {"0,100\n-45\n", {-100, 0, 0}, 45},  // about its far end: the crossing moves
  };
  for (const Case& c : cases) {
    drawing.close();
    ASSERT_EQ(drawing.create(), kExitOk);
    ASSERT_EQ(run("LINE\n0,0\n100,0\n\nLINE\n0,0\n0,100\n\nDIMANGULAR\n50,0\n0,50\n30,30\n"), kExitOk) << err.str();
    IKyAngularDimension* dim = face<IKyAngularDimension>(2, IID_IKyAngularDimension);
    ASSERT_TRUE(dim);
    EXPECT_TRUE(near(dim->getCenter(), KyGePoint3d(0, 0, 0)));
    EXPECT_NEAR(degrees(face<IKyDimension>(2, IID_IKyDimension)), 90.0, 1e-9);
    ASSERT_EQ(run(std::string("ROTATE\n@pick 0,70\n\n") + c.turn), kExitOk) << err.str();
    for (bool reopened : {false, true}) {
      if (reopened) saveAndReopen();
      EXPECT_TRUE(near(face<IKyAngularDimension>(2, IID_IKyAngularDimension)->getCenter(), c.centre)) << c.turn << reopened;
      EXPECT_NEAR(degrees(face<IKyDimension>(2, IID_IKyDimension)), c.degrees, 1e-6) << c.turn << reopened;
    }
  }
}

TEST_F(DimensionFollowTest, AngularDimensionNeedsTwoCrossingLines) {
  ASSERT_EQ(run("LINE\n0,0\n100,0\n\nLINE\n0,10\n100,10\n\nLINE\n0,0\n0,100\n\n"), kExitOk) << err.str();
  // Parallel lines, a point on no line, a point where the lines cross.
  for (const char* answers : {"50,0\n50,10\n30,30\n", "50,0\n50,50\n30,30\n", "0,0\n0,50\n30,30\n"}) {
    EXPECT_EQ(run(std::string("DIMANGULAR\n") + answers), kExitScriptFailed) << answers;
    EXPECT_FALSE(face<IKyDimension>(3, IID_IKyDimension)) << answers;
  }
  // The arc location picks the turn: clockwise from the first line here, so the sides swap.
  ASSERT_EQ(run("DIMANGULAR\n0,50\n50,0\n30,30\n"), kExitOk) << err.str();
  IKyAngularDimension* dim = face<IKyAngularDimension>(3, IID_IKyAngularDimension);
  ASSERT_TRUE(dim);
  EXPECT_TRUE(near(dim->getDefPoint(0), KyGePoint3d(50, 0, 0)));
  EXPECT_NEAR(degrees(face<IKyDimension>(3, IID_IKyDimension)), 90.0, 1e-9);
}

// Dimensions added one after another by script, each between two lines of its own: the objects its
// picks measure stay as few for the last as for the first, however many the drawing holds.
TEST_F(DimensionFollowTest, PicksOfEachDimensionMeasureTheSameFewObjects) {
  std::vector<int64_t> examined;
  for (int i = 0; i < 300; ++i) {
    const std::string x = std::to_string(100 * i), x40 = std::to_string(100 * i + 40), x20 = std::to_string(100 * i + 20);
    const int64_t before = kyrPickExaminedCount();
    ASSERT_EQ(run("LINE\n" + x + ",0\n" + x + ",-20\n\nLINE\n" + x40 + ",0\n" + x40 + ",-20\n\nDIMALIGNED\n" + x + ",0\n" + x40 +
                  ",0\n" + x20 + ",10\n"),
              kExitOk)
        << err.str();
    examined.push_back(kyrPickExaminedCount() - before);
  }
  EXPECT_GT(examined.front(), 0);
  EXPECT_EQ(*std::max_element(examined.begin(), examined.end()), examined.front());
  EXPECT_EQ(gpKyDocManager->getActiveDoc()->getObjectCount(), 900);
}

}  // namespace
