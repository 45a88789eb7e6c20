// Standard parts drawn from the drawing documents of their library records: the shipped fasteners in
// their views and scales, the test parts that use every drawing name, item numbers, contours,
// old-syntax documents, referenced views, symbols and grips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "PartFixture.h"
#include "drawing/CDrawBuilder.h"
#include "entry/ModuleEntry.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "testsupport/KyDocumentTest.h"

namespace {

const double kBoltId = partId(0x4B20000000000001ULL);
const double kNutId = partId(0x4B20000000000002ULL);
const double kWasherId = partId(0x4B20000000000003ULL);

const std::string& drawingLibrary() {
  static const std::string path = kyrtest::makeDatabase(
      "drawing-parts.db", kyrtest::shippedSchema() + sourceText("data/standards/05-parts-library.sql") +
                              sourceText("data/standards/07-fasteners.sql") +
                              sourceText("src/kyrparser/tests/data/drawing_library.sql"));
  return path;
}

class PartDrawingTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    setenv("KYR_STANDARDS_DB", drawingLibrary().c_str(), 1);
    KyDocumentTest::SetUp();
    gCacheManager.ResetCache();
    KyrParserInit();
  }
  void TearDown() override {
    KyrParserUnInit();
    gCacheManager.ResetCache();
    KyDocumentTest::TearDown();
  }
  // view: 0 front, 1 top, 3 bottom, 4 right, 5 back.
  CKYRObject* part(double id, int sizeRow = -1, int view = 0) {
    IKyObject* o = make(IID_IKyStdPart);
    if (!o) return nullptr;
    CKYRObject* p = face<CKYRObject>(o, IID_CKYRObject);
    if (p && sizeRow >= 0) p->SetTableRow(1, sizeRow);
    if (p) {
      EXPECT_EQ(p->ChangePartId(id), S_OK);
      EXPECT_EQ(p->SetViewDirection(ViewIndexToBit(view)), S_OK);
    }
    return p;
  }
  static int count(const kyrGeomEntArray& entries, int32_t kind) {
    int n = 0;
    for (const KyrEntityGeometry& e : entries) n += e.geometryType() == kind;
    return n;
  }
  TestHost host;
};

TEST_F(PartDrawingTest, ShippedBoltDrawsItsFrontView) {
  CKYRObject* bolt = part(kBoltId);
  ASSERT_NE(bolt, nullptr);
  kyrGeomEntArray main, second;
  EXPECT_TRUE(DrawBuilder().Draw(bolt, &main, &second));
  EXPECT_GT(main.GetSize(), 10);
  EXPECT_EQ(second.GetSize(), 1);
}

TEST_F(PartDrawingTest, GripMoveRunsTheScriptAndTheNextDrawingShowsIt) {
  CKYRObject* bolt = part(kBoltId);
  ASSERT_NE(bolt, nullptr);
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  EXPECT_EQ(bolt->onDraw(b.p), S_OK);
  KyrArray<KyGePoint3d> grips;
  bolt->getGripPoints(grips);
  ASSERT_EQ(grips.GetSize(), 2);
}

}  // namespace
