// "DrawRod" through its export: the bar the script's pairs describe replaces the calling part's
// drawing; a refused call leaves the part as it was.
#include <gtest/gtest.h>

#include "kyrcore/KyrExport.h"
#include "kyrparser/KyStdPart.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "rod_bar_fixture.h"

KYR_EXPORT int32_t plgin_rod(int32_t* pCount, NamedParserVal** ppValues, kyrWorkID* pCaller, void* reserved);

namespace {

// The standard part as the script function reaches it: its interface and drawing lists, no more.
class TestStdPart : public IKyStdPart {
 public:
  const IID& getClassID() override { return IID_IKyStdPart; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  void SetPartData(const StdPartData&) override {}
  void GetPartData(StdPartData&) override {}
  bool KindFlags(uint32_t, int, uint32_t) override { return false; }
  bool StateFlags(uint32_t, int, uint32_t) override { return false; }
  int32_t GetTableRow(int32_t) override { return 0; }
  void SetTableRow(int32_t, int32_t) override {}
  HRESULT GetParameters(NamedParserValArray&, DWORD) override { return S_OK; }
  HRESULT SetParameters(const NamedParserValArray&, DWORD) override { return S_OK; }
  HRESULT SetParameter(const NamedParserVal&) override { return S_OK; }
  HRESULT ChangeParameters(const NamedParserValArray&) override { return S_OK; }
  HRESULT ChangePartId(double) override { return S_OK; }
  HRESULT RunAction(const wchar_t*, const NamedParserValArray*) override { return S_OK; }
  HRESULT SolveDependences() override { return S_OK; }
  HRESULT NotifyAllLinked() override { return S_OK; }
  KyrStringW GetViewName() override { return KyrStringW(); }
  KyGeVector3d NormalVector() override { return KyGeVector3d::kZAxis; }
  HRESULT ChooseDesignAndView(const casheHdr*) override { return S_OK; }
  HRESULT SetViewDirection(uint32_t) override { return S_OK; }
  uint32_t GetViewFromVectors() override { return 0; }
  HRESULT SetPartId(double) override { return S_OK; }
  bool IsStandardBody() override { return true; }
  HRESULT SetStringProperty(const wchar_t*, const wchar_t*) override { return S_OK; }
  HRESULT CollectLinkedParts(kyrWorkIDArray&) override { return S_OK; }
};

class DrawRodTest : public rodtest::BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    gpKyObjManager->registerClass(IID_IKyStdPart, CreateAnything<TestStdPart>, L"Test part", -1, L"TestStdPart", 0,
                                  nullptr);
    m_object.Attach(gpKyObjManager->createObject(IID_IKyStdPart, 0));
    ASSERT_TRUE(m_object);
    ASSERT_GE(gpKyObjManager->addToDocument(m_object, m_doc), 0);
    m_part = dynamic_cast<TestStdPart*>(m_object.p);
    // The part's own drawing, which a refused call must leave alone.
    m_part->geometry().Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(7, 7, 0))));
    m_part->cachedGeometry().Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(1, 0, 0), KyGePoint3d(7, 7, 0))));
    m_part->extraGeometry().Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(2, 0, 0), KyGePoint3d(7, 7, 0))));
  }
  void TearDown() override {
    m_object.Release();
    gpKyObjManager->unregisterClass(IID_IKyStdPart);
    BarTest::TearDown();
  }
  int32_t call(std::vector<NamedParserVal> values) {
    int32_t count = int32_t(values.size());
    NamedParserVal* first = values.data();
    kyrWorkID caller = m_object->ID();
    return plgin_rod(&count, &first, &caller, nullptr);
  }
  static NamedParserVal point(double x, double y) {
    NamedParserVal v;
    v.m_Val.SetPoint(KyGePoint3d(x, y, 0));
    return v;
  }
  static NamedParserVal vector(double x, double y) {
    NamedParserVal v;
    v.m_Val.SetVector(KyGeVector3d(x, y, 0));
    return v;
  }
  static NamedParserVal number(double n) {
    NamedParserVal v;
    v.m_Val.SetNumber(n);
    return v;
  }
  bool untouched() const {
    return m_part->geometry().GetSize() == 1 && m_part->cachedGeometry().GetSize() == 1 &&
           m_part->extraGeometry().GetSize() == 1;
  }
  const kyrPline3d* drawnAxis() const {
    for (const KyrEntityGeometry& e : m_part->geometry())
      if (e.pline()) return e.pline();
    return nullptr;
  }

  MObjPtr<IKyObject> m_object;
  TestStdPart* m_part = nullptr;
};

TEST_F(DrawRodTest, RefusedCallsLeaveThePartsDrawing) {
  EXPECT_EQ(call({point(0, 0), number(0), point(100, 0)}), 2);
  EXPECT_TRUE(untouched());
  // A number where a point belongs, in the first pair or a later one.
  EXPECT_EQ(call({number(5), number(0)}), 2);
  EXPECT_TRUE(untouched());
  EXPECT_EQ(call({point(0, 0), number(0), number(3), number(0)}), 2);
  EXPECT_TRUE(untouched());
  EXPECT_EQ(call({point(0, 0), point(1, 1)}), 2);
  EXPECT_TRUE(untouched());
  // A caller that is no standard part, and no caller at all.
  int32_t count = 0;
  kyrWorkID nobody;
  EXPECT_EQ(plgin_rod(&count, nullptr, &nobody, nullptr), 2);
  EXPECT_EQ(plgin_rod(nullptr, nullptr, nullptr, nullptr), 2);
  count = -2;
  kyrWorkID caller = m_object->ID();
  EXPECT_EQ(plgin_rod(&count, nullptr, &caller, nullptr), 2);
  EXPECT_TRUE(untouched());
}

TEST_F(DrawRodTest, AnEmptyListEmptiesThePart) {
  EXPECT_EQ(call({}), 1);
  EXPECT_EQ(m_part->geometry().GetSize(), 0);
  EXPECT_EQ(m_part->cachedGeometry().GetSize(), 0);
  EXPECT_EQ(m_part->extraGeometry().GetSize(), 0);
}

TEST_F(DrawRodTest, PairsBecomeKnotsOfTheDrawnAxis) {
  ASSERT_EQ(call({vector(1, 2), number(0), point(101, 2), number(0)}), 1);
  const kyrPline3d* axis = drawnAxis();
  ASSERT_TRUE(axis);
  EXPECT_NEAR(axis->getPointAt(0).x, 1, 1e-9);
  EXPECT_NEAR(axis->getPointAt(0).y, 2, 1e-9);
  EXPECT_NEAR(axis->getPointAt(axis->numVerts() - 1).x, 101, 1e-9);

  // A negative radius bends as its absolute value does.
  ASSERT_EQ(call({point(0, 0), number(0), point(100, 0), number(-40), point(100, 100), number(0)}), 1);
  const kyrPline3d negative = *drawnAxis();
  ASSERT_EQ(call({point(0, 0), number(0), point(100, 0), number(40), point(100, 100), number(0)}), 1);
  const kyrPline3d positive = *drawnAxis();
  ASSERT_EQ(negative.numVerts(), positive.numVerts());
  for (int i = 0; i < positive.numVerts(); ++i) {
    EXPECT_NEAR(negative.getPointAt(i).distanceTo(positive.getPointAt(i)), 0, 1e-9);
  }
  // The inner radius 40 of the default 10 mm bar puts the axis's bend 45 before the corner.
  bool bendStart = false;
  for (int i = 0; i < positive.numVerts(); ++i) bendStart |= positive.getPointAt(i).distanceTo(KyGePoint3d(55, 0, 0)) < 1e-6;
  EXPECT_TRUE(bendStart);
}

}  // namespace
