// The script object: a standard part held outside the drawing, loaded by its library id, its
// parameters, geometry and outline, its stream block, and the names the floor-plan pieces call.
#include <gtest/gtest.h>

#include "LibraryDocumentTest.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "stdpart/CKyScriptObject.h"

namespace {

const double kBoltId = partId(0x4B20000000000001ULL);
const double kWasherId = partId(0x4B20000000000003ULL);

const std::string& fastenersLibrary() {
  static const std::string path = kyrtest::makeDatabase(
      "fasteners.db", kyrtest::shippedSchema() + sourceText("data/standards/05-parts-library.sql") +
                          sourceText("data/standards/07-fasteners.sql"));
  return path;
}

class ScriptObjectTest : public LibraryDocumentTest {
 protected:
  const std::string& library() override { return fastenersLibrary(); }
  // Made by its class id, as the floor-plan pieces make it.
  MObjPtr<IKyScriptObject> make() {
    MObjPtr<IKyObject> o(gpKyObjManager->createObject(CLSID_KyScriptObject, 0), false);
    IKyScriptObject* so = nullptr;
    if (o) o->QueryInterface(IID_IKyScriptObject, reinterpret_cast<void**>(&so));
    return MObjPtr<IKyScriptObject>(so, false);
  }
  static int lines(const kyrGeomEntArray& entries) {
    int n = 0;
    for (const KyrEntityGeometry& e : entries) n += e.geometryType() == kKyrLine;
    return n;
  }
};

TEST_F(ScriptObjectTest, LoadsAPartAndAnswersItsParametersGeometryAndOutline) {
  MObjPtr<IKyScriptObject> so = make();
  ASSERT_TRUE(so);
  int32_t kind = 0;
  ASSERT_TRUE(so->LoadPart(kBoltId, &kind));
  EXPECT_EQ(kind, 700);
  EXPECT_EQ(so->PartId(), kBoltId);
  KyrArray<KyrStringW> names;
  names.Add(KyrStringW(L"kept"));
  EXPECT_EQ(so->getPropertyNames(names, kKyScriptObjectProps), S_OK);
  ASSERT_GE(names.GetSize(), 2);
  EXPECT_EQ(names[0], KyrStringW(L"kept"));
  bool hasL = false;
  for (const KyrStringW& n : names) {
    EXPECT_NE(n, KyrStringW(L"strTheName"));
    hasL = hasL || n == KyrStringW(L"L");
  }
  EXPECT_TRUE(hasL);
  KYRVariant value;
  EXPECT_EQ(so->getProperty(L"L", kKyScriptObjectProps, value), S_OK);
  EXPECT_EQ(value.GetAsDouble(), 60);
  EXPECT_EQ(so->getProperty(L"L", 0x1000, value), E_FAIL);
  EXPECT_EQ(so->setProperty(L"L", kKyScriptObjectProps, KYRVariant(80.0)), S_OK);
  const kyrGeomEntArray& drawn = so->Geometry();
  EXPECT_GT(lines(drawn), 10);
  double right = 0;
  for (const KyrEntityGeometry& e : drawn)
    if (e.geometryType() == kKyrLine) right = std::max({right, e.line()->startPoint().x, e.line()->endPoint().x});
  EXPECT_NEAR(right, 82, 1e-9);
  ASSERT_EQ(so->CachedGeometry().GetSize(), 1);
  EXPECT_EQ(so->CachedGeometry()[0].geometryType(), kKyrPolyline);
}

TEST_F(ScriptObjectTest, StreamBlockRoundTripAndRefusals) {
  MObjPtr<IKyScriptObject> so = make();
  ASSERT_TRUE(so->LoadPart(kWasherId));
  ASSERT_EQ(so->UpdateGeometry(true), S_OK);
  const int drawn = so->Geometry().GetSize();
  MObjPtr<IKyrStream> s(kyrCreateStream(DWORD(0)), false);
  ASSERT_EQ(so->Write(s.p), S_OK);
  s->seekStart();
  MObjPtr<IKyScriptObject> back = make();
  ASSERT_EQ(back->Read(s.p), S_OK);
  EXPECT_EQ(back->PartId(), kWasherId);
  CKyScriptObject* impl = static_cast<CKyScriptObject*>(back.p);
  EXPECT_EQ(impl->Part()->m_strDesignName, static_cast<CKyScriptObject*>(so.p)->Part()->m_strDesignName);
  // The stream carries no change flags: the geometry read back stands until a forced update.
  EXPECT_EQ(back->Geometry().GetSize(), drawn);
  EXPECT_EQ(back->CachedGeometry().GetSize(), 1);
  // A newer block is refused and changes nothing.
  MObjPtr<IKyrStream> newer(kyrCreateStream(DWORD(0)), false);
  newer->putVersion(2, 0);
  newer->putDouble(kBoltId);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  EXPECT_EQ(back->Read(newer.p), KYR_E_NEWER_VERSION);
  EXPECT_EQ(back->PartId(), kWasherId);
  // A part the library does not know.
  MObjPtr<IKyScriptObject> unknown = make();
  EXPECT_FALSE(unknown->LoadPart(kMissingId));
  EXPECT_EQ(unknown->UpdateGeometry(true), KYR_E_NEWER_VERSION);
}

// Turning the views on notifies the object the part refers to; an id that names nothing is passed over.
TEST_F(ScriptObjectTest, SetAllViewsNotifiesTheReferencedObject) {
  MObjPtr<IKyScriptObject> so = make();
  ASSERT_TRUE(so->LoadPart(kWasherId));
  CKYRObject* inner = static_cast<CKyScriptObject*>(so.p)->Part();
  kyrWorkID nothing;
  CoCreateGuid(&nothing.m_guid);
  ASSERT_EQ(so->SetReference(nothing), S_OK);
  EXPECT_EQ(so->SetAllViews(false), S_OK);
  EXPECT_EQ(inner->m_changeFlags & 0x20, 0x20);
  EXPECT_EQ(inner->m_viewFlags & 0xF0u, 0u);
  IKyObject* line = KyDocumentTest::make(IID_IKyLine);
  ASSERT_TRUE(line);
  IKyDbObject* db = face<IKyDbObject>(line, IID_IKyDbObject);
  ASSERT_TRUE(db);
  gpKyObjManager->updateAll();
  ASSERT_EQ(db->getState() & 1, 0u);
  ASSERT_EQ(so->SetReference(line->ID()), S_OK);
  EXPECT_EQ(so->SetAllViews(true), S_OK);
  EXPECT_EQ(db->getState() & 1, 1u);
  EXPECT_EQ(inner->m_viewFlags & 0xF0u, 0xF0u);
}

// The names the floor-plan pieces use reach the same operations.
TEST_F(ScriptObjectTest, TheFloorPlanNamesGiveTheSameResults) {
  MObjPtr<IKyScriptObject> a = make(), b = make();
  int32_t kind = 0;
  ASSERT_TRUE(a->initFromPart(kBoltId, &kind));
  ASSERT_TRUE(b->LoadPart(kBoltId));
  EXPECT_EQ(a->getPartId(), b->PartId());
  EXPECT_EQ(a->setParam(L"L", kKyScriptObjectProps, KYRVariant(70.0)), S_OK);
  EXPECT_EQ(b->setProperty(L"L", kKyScriptObjectProps, KYRVariant(70.0)), S_OK);
  EXPECT_EQ(a->regenerate(1), b->UpdateGeometry(true));
  EXPECT_EQ(a->getDrawGeometry().GetSize(), b->Geometry().GetSize());
  EXPECT_EQ(a->getOutlineGeometry().GetSize(), b->CachedGeometry().GetSize());
  KyrArray<KyrStringW> na, nb;
  a->getParamNames(na);
  b->getPropertyNames(nb, kKyScriptObjectProps);
  EXPECT_EQ(na.GetSize(), nb.GetSize());
  EXPECT_EQ(a->setOwner(kyrWorkID()), S_OK);
  EXPECT_EQ(a->SetAllViews(true), S_OK);
  EXPECT_EQ(static_cast<CKyScriptObject*>(a.p)->Part()->m_viewFlags & 0xF0u, 0xF0u);
}

}  // namespace
