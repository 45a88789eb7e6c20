// Exploded entities take their properties when added; objects' parameter sets fall back to the
// defaults; circles cut polylines.
#include <gtest/gtest.h>

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyExplodedEntities.h"
#include "kytyp/ICutter.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrSvg.h"
#include "testsupport/KyDocumentTest.h"

namespace {
class ExplodedTest : public KyDocumentTest {};

TEST_F(ExplodedTest, EntitiesTakeTheirPropertiesWhenAdded) {
  KyExplodedEntities ents;
  KyExplodedEntity* line = ents.create(IID_IKyPolyline);
  ASSERT_NE(line, nullptr);
  kyrPline3d pl;
  pl.addVertex({0, 0, 0});
  pl.addVertex({100, 0, 0});
  ASSERT_EQ(line->face<IKyPolyline>(IID_IKyPolyline)->set(pl), S_OK);
  line->setColor(0xC1000005u);
  line->setLineTypeCode(4);
  line->setLineTypeScale(2.0);
  line->setLineWeight(35);
  line->setLayer(L"Axes");
  KyExplodedEntity* circle = ents.create(IID_IKyCircle);
  ASSERT_NE(circle, nullptr);
  ASSERT_EQ(circle->face<IKyCircle>(IID_IKyCircle)->set({110, 0, 0}, 4.0), S_OK);
  circle->setLineTypeCode(1);
  EXPECT_EQ(ents.create(KYR_GUID("12345678-0000-0000-0000-000000000000")), nullptr);
  EXPECT_EQ(ents.size(), 2);

  kyrWorkIDArray ids;
  ASSERT_EQ(ents.addToDocument(nullptr, &ids), S_OK);
  ASSERT_EQ(ids.GetSize(), 2);
  MObjPtr<IKyObject> added(gpKyObjManager->getObject(ids[0]), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(added.p);
  ASSERT_TRUE(db);
  KyrStringW text;
  db->getLayer(text);
  EXPECT_EQ(str(text), L"Axes");
  db->getLineType(text);
  EXPECT_EQ(str(text), L"AXIS");
  EXPECT_EQ(db->getColor(), 0xC1000005u);
  EXPECT_EQ(db->getLineWeight(), 35);
  // The axis line draws dash-dotted, the marker circle solid.
  const kyrGeomEntArray lineEntries = drawn(added.p);
  ASSERT_EQ(lineEntries.GetSize(), 1);
  EXPECT_NE(kyrWriteSvg(lineEntries).find("stroke-dasharray"), std::string::npos);
  MObjPtr<IKyObject> ring(gpKyObjManager->getObject(ids[1]), false);
  EXPECT_EQ(kyrWriteSvg(drawn(ring.p)).find("stroke-dasharray"), std::string::npos);
}

TEST_F(ExplodedTest, ParameterSetsFallBackToTheDefaults) {
  IKyObject* object = make(IID_IKyCircle);
  ASSERT_NE(object, nullptr);
  IKyEntity* entity = face<IKyEntity>(object, IID_IKyEntity);
  ASSERT_NE(entity, nullptr);
  IKyEntityParams* pr = entity->PR();
  ASSERT_NE(pr, nullptr);
  EXPECT_DOUBLE_EQ(pr->GetReal(19593), KyGetRealParam(19593));
  EXPECT_DOUBLE_EQ(pr->GetReal(19593), 4.0);
  EXPECT_EQ(str(pr->GetString(19588)), L"kyr_Axes");
  ASSERT_EQ(pr->SetReal(19593, 7.5), S_OK);
  EXPECT_DOUBLE_EQ(entity->PR()->GetReal(19593), 7.5);
  EXPECT_DOUBLE_EQ(KyGetRealParam(19593), 4.0);
  EXPECT_EQ(pr->SetReal(19593, std::nan("")), E_INVALIDARG);
  kyrIntArray ids;
  pr->ListOwnIds(ids);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(pr->Reset(19593), S_OK);
  EXPECT_DOUBLE_EQ(pr->GetReal(19593), 4.0);
  // A free entity has no parameter set.
  MObjPtr<IKyObject> loose(gpKyObjManager->createObject(IID_IKyCircle, 0), false);
  EXPECT_EQ(face<IKyEntity>(loose.p, IID_IKyEntity)->PR(), nullptr);

  // Own values are saved with the drawing.
  ASSERT_EQ(face<IKyCircle>(object, IID_IKyCircle)->set({1, 2, 0}, 3.0), S_OK);
  ASSERT_EQ(pr->SetReal(19593, 6.25), S_OK);
  ASSERT_EQ(pr->SetString(19588, L"\u041E\u0441\u0438"), S_OK);
  ASSERT_EQ(pr->SetInt(19594, 5), S_OK);
  const std::vector<IKyObject*> reopened = saveAndReopen();
  ASSERT_EQ(reopened.size(), 1u);
  IKyEntityParams* read = face<IKyEntity>(reopened[0], IID_IKyEntity)->PR();
  ASSERT_NE(read, nullptr);
  EXPECT_DOUBLE_EQ(read->GetReal(19593), 6.25);
  EXPECT_EQ(str(read->GetString(19588)), L"\u041E\u0441\u0438");
  EXPECT_EQ(read->GetInt(19594), 5);
  EXPECT_DOUBLE_EQ(read->GetReal(19597), KyGetRealParam(19597));
  // And with copies.
  kyrWorkIDArray sources, copies;
  sources.Add(reopened[0]->ID());
  ASSERT_EQ(gpKyObjManager->copyObjectsGroup2(copies, sources, false), S_OK);
  ASSERT_EQ(copies.GetSize(), 1);
  MObjPtr<IKyObject> copy(gpKyObjManager->getObject(copies[0]), false);
  EXPECT_DOUBLE_EQ(face<IKyEntity>(copy.p, IID_IKyEntity)->PR()->GetReal(19593), 6.25);
}

// A full circle as a closed polyline of two half arcs.
kyrPline3d circlePline(const KyGePoint3d& c, double r) {
  kyrPline3d p;
  p.addVertex({c.x + r, c.y, 0}, 1.0);
  p.addVertex({c.x - r, c.y, 0}, 1.0);
  p.setClosed(true);
  return p;
}

TEST_F(ExplodedTest, CircleCuttersLeaveThePiecesOutside) {
  MObjPtr<IKyObject> tool(gpKyObjManager->createObject(CLSID_KyCutter, 0), false);
  MComQIPtr<ICutter, &IID_ICutter> cutter(tool.p);
  ASSERT_TRUE(cutter);
  PolylineOpParams options;
  options.m_bInside = false;
  options.m_bOutside = true;
  cutter->SetOptions(&options);
  kyrPline3d axis;
  axis.addVertex({0, 0, 0});
  axis.addVertex({100, 0, 0}, std::tan(0.25));  // an arc piece after the straight one
  axis.addVertex({150, 20, 0});
  KyrGeomEntArray entries;
  entries.Add(KyrEntityGeometry(axis));
  kyrPline3dArray cutters;
  cutters.Add(circlePline({50, 0, 0}, 4.0));
  cutters.Add(circlePline({0, 0, 0}, 4.0));
  ASSERT_EQ(cutter->CutGeometry(entries, cutters), S_OK);
  KyrGeomEntArray pieces;
  ASSERT_EQ(cutter->GetResult(pieces), S_OK);
  ASSERT_EQ(pieces.GetSize(), 2);
  const kyrPline3d* first = pieces[0].pline();
  const kyrPline3d* second = pieces[1].pline();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->getPointAt(0).isEqualTo({4, 0, 0}, KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(first->getPointAt(first->numVerts() - 1).isEqualTo({46, 0, 0}, KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(second->getPointAt(0).isEqualTo({54, 0, 0}, KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(second->getPointAt(second->numVerts() - 1).isEqualTo({150, 20, 0}, KyGeTol(1e-6, 1e-6)));
  EXPECT_NEAR(second->getBulgeAt(second->numVerts() - 2), std::tan(0.25), 1e-9);
}
}  // namespace
