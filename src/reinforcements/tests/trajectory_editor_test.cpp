// A ray edited through its line in a document.
#include <gtest/gtest.h>

#include "distribution/trajectory/kyPolylineTrajectory.h"
#include "distribution/trajectory/kyRayTrajectory.h"
#include "kytyp/IKyObjectsManager.h"
#include "testsupport/KyDocumentTest.h"

namespace {
class RayEditor : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    IKyObject* object = nullptr;
    ASSERT_EQ(CreateKyRayTrajectory(&object), S_OK);
    ray = MObjPtr<KyRayTrajectory>(dynamic_cast<KyRayTrajectory*>(object), false);
  }
  void TearDown() override {
    ray = nullptr;
    KyDocumentTest::TearDown();
  }
  MObjPtr<KyRayTrajectory> ray;
};

TEST_F(RayEditor, RayFollowsItsStoredLine) {
  MObjPtr<IKyObject> editor = ray->getEditor();
  ASSERT_TRUE(editor);
  MComQIPtr<IKyLine, &IID_IKyLine> line(editor.p);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->getEnd().isEqualTo({1, 0, 0}));
  // Never added to a document: it counts as none.
  EXPECT_EQ(ray->update(), S_FALSE);

  ASSERT_EQ(gpKyObjManager->addToDocument(editor.p, nullptr), S_OK);
  ray->getEditor();  // the stored line keeps its identifier
  kyrWorkIDArray ids;
  ray->getDependencies(ids);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(ids[0], ray->editorId());

  line->set({0, 0, 0}, {0, 10, 0});
  EXPECT_EQ(ray->update(), S_OK);
  EXPECT_TRUE(ray->getDirection().isEqualTo({0, 10, 0}));
  EXPECT_EQ(ray->update(), S_FALSE);

  KyGeMatrix3d shift;
  shift.setToTranslation({5, 0, 0});
  ray->transformBy(shift);
  EXPECT_TRUE(line->getStart().isEqualTo({5, 0, 0}));
  EXPECT_EQ(ray->update(), S_FALSE);
  ASSERT_EQ(ray->extend(true, 2), S_OK);
  EXPECT_TRUE(line->getStart().isEqualTo({5, -2, 0}));
  EXPECT_TRUE(line->getEnd().isEqualTo({5, 10, 0}));
}

TEST_F(RayEditor, NoEditorNoDependencies) {
  kyrWorkIDArray ids;
  ids.Add(kyrWorkID());
  ray->getDependencies(ids);
  EXPECT_EQ(ids.GetSize(), 0);
  EXPECT_EQ(ray->update(), S_FALSE);
}
TEST_F(RayEditor, PolylinePathTakesItsEditedPolyline) {
  IKyObject* object = nullptr;
  ASSERT_EQ(CreateKyPolylineTrajectory(&object), S_OK);
  MObjPtr<KyPolylineTrajectory> path(dynamic_cast<KyPolylineTrajectory*>(object), false);
  const KyGePoint3d corner[] = {{0, 0, 0}, {10, 0, 0}};
  path->setPolyline(kyrPline3d(corner, 2));
  MObjPtr<IKyObject> editor = path->getEditor();
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(editor.p);
  ASSERT_TRUE(pline);
  EXPECT_EQ(path->update(), S_FALSE);
  ASSERT_EQ(gpKyObjManager->addToDocument(editor.p, nullptr), S_OK);
  ASSERT_EQ(path->extend(false, 5), S_OK);
  kyrPline3d shown;
  pline->get(shown);
  EXPECT_TRUE(shown.getPointAt(1).isEqualTo({15, 0, 0}));
  const KyGePoint3d bent[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  pline->set(kyrPline3d(bent, 3));
  EXPECT_EQ(path->update(), S_OK);
  EXPECT_NEAR(path->getLength(), 20, 1e-9);
  path = nullptr;
}
}  // namespace
