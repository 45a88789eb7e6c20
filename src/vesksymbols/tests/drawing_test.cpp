// Builds the module's picture drawing when VESK_DRAWING names a file: entities moved and turned by
// the movers, a court filled with plates around a hole, and a symbol following its polyline.
#include "vesk_fixture.h"

#include <cstdlib>

#include "kytyp/IKyAreaEvaluator.h"
#include "polyline/KySinkPolylineBasedEntity.h"
#include "vesksymbols/IKyEntitiesMover.h"
#include "vesksymbols/IKyPavementMaker.h"

namespace {

template <class I>
MObjPtr<I> service(REFCLSID cls, REFIID iid) {
  MObjPtr<IKyObject> o(gpKyObjManager->createObject(cls, 0), false);
  void* part = nullptr;
  if (!o || FAILED(o->QueryInterface(iid, &part))) return MObjPtr<I>();
  return MObjPtr<I>(static_cast<I*>(part), false);
}

class VeskDrawing : public VeskTest {};

TEST_F(VeskDrawing, BuildsThePictureDrawing) {
  const char* out = std::getenv("VESK_DRAWING");
  if (!out) GTEST_SKIP() << "VESK_DRAWING names no file";

  // Moved by (10, 5) in three steps, then turned a quarter about (10, 5).
  IKyObject* moved = line({0, 0, 0}, {10, 0, 0});
  MObjPtr<IKyEntitiesMover> mover = service<IKyEntitiesMover>(CLSID_KyEntitiesMover, IID_IKyEntitiesMover);
  ASSERT_EQ(mover->Init(moved->ID(), KyGePoint3d()), S_OK);
  queue.hover({4, 1, 0});
  queue.hover({6, 3, 0});
  queue.point({10, 5, 0});
  ASSERT_EQ(mover->Move(L"Move"), S_OK);
  IKyObject* turned = line({10, 5, 0}, {20, 5, 0});
  MObjPtr<IKyEntitiesRotator> rotator = service<IKyEntitiesRotator>(CLSID_KyEntitiesRotator, IID_IKyEntitiesRotator);
  ASSERT_EQ(rotator->Init(turned->ID(), KyGeVector3d::kXAxis, KyGePoint3d(10, 5, 0)), S_OK);
  queue.point({10, 15, 0});
  ASSERT_EQ(rotator->Rotate(L"Centre", L"Direction"), S_OK);

  // A court of 10 x 10 at (30, 0) with a hole, filled with plates of 1 x 1.
  IKyObject* plate = polyline({{60, 20, 0}, {61, 20, 0}, {61, 21, 0}, {60, 21, 0}}, true);
  MObjPtr<IKyObject> areaObject(gpKyObjManager->createObject(CLSID_KyAreaEvaluator, 0), false);
  void* part = nullptr;
  ASSERT_TRUE(areaObject && SUCCEEDED(areaObject->QueryInterface(IID_IKyAreaEvaluator, &part)));
  MObjPtr<IKyAreaEvaluator> area(static_cast<IKyAreaEvaluator*>(part), false);
  const KyGePoint3d outer[] = {{30, 0, 0}, {40, 0, 0}, {40, 10, 0}, {30, 10, 0}};
  const KyGePoint3d hole[] = {{33, 3, 0}, {37, 3, 0}, {37, 7, 0}, {33, 7, 0}};
  area->unite(kyrPline3d(outer, 4, KyGeVector3d::kZAxis, true));
  area->subtract(kyrPline3d(hole, 4, KyGeVector3d::kZAxis, true));
  MObjPtr<IKyPavementMaker> maker = service<IKyPavementMaker>(CLSID_KyPavementMaker, IID_IKyPavementMaker);
  kyrWorkIDArray samples;
  samples.Add(plate->ID());
  maker->setUnit(samples);
  ASSERT_EQ(maker->fillCourt(area, KyGePoint3d(30, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 0.5), S_OK);
  ASSERT_EQ(maker->commit(nullptr), S_OK);

  // A symbol tied to a polyline, which then changes.
  IKyObject* source = polyline({{0, 20, 0}, {10, 20, 0}});
  CKySinkPolylineBasedEntity sink;
  queue.text(L"P");
  queue.pick(source->ID(), {5, 20, 0});
  IKyPolylineBasedEntity* symbol = nullptr;
  ASSERT_EQ(sink.Create(&symbol, CLSID_KyPolylineBasedEntity), S_OK);
  symbol->Release();
  kyrPline3d bent;
  bent.addVertex({0, 20, 0});
  bent.addVertex({10, 20, 0});
  bent.addVertex({10, 30, 0});
  as<IKyPolyline>(source, IID_IKyPolyline)->set(bent);
  gpKyObjManager->updateAll();

  m_keep.clear();
  ASSERT_EQ(m_doc->save(kyrUtf8ToWide(out).c_str()), S_OK);
}

}  // namespace
