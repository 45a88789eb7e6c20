// The bore trace: properties, stream, the built geometry, pickets, bend checks, grips, the
// segment menu and the node popup, and its drawing with shaft, collisions and labels.
#include <gtest/gtest.h>

#include <cmath>

#include "CKyGNBTrace.h"
#include "CKyGNBUtilityLines.h"
#include "CNodePropsDlg.h"
#include "TraceGrips.h"
#include "gnb_fixture.h"
#include "kytyp/IKyrStream.h"

namespace {

class TraceTest : public GNBTest {
 protected:
  void SetUp() override {
    GNBTest::SetUp();
    m_gridObject = makeGrid();
  }
  CKyGNBTrace* makeTrace(std::initializer_list<KyGePoint3d> values, int32_t kind = CKyGNBTrace::kSpline) {
    auto* t = dynamic_cast<CKyGNBTrace*>(make(IID_IKyGNBTrace));
    t->AttachToGrid(m_gridObject->ID(), 0);
    KyrArray<KyGePoint3d> pts;
    for (const KyGePoint3d& v : values) pts.Add(v);
    t->SetVertices(pts, false);
    for (int32_t i = 0; i < t->Vertices().GetSize(); ++i) t->Vertices()[i].kind = kind;
    t->Rebuild();
    return t;
  }
  IKyObject* m_gridObject = nullptr;
};

TEST_F(TraceTest, Builds) {
  CKyGNBTrace* t = makeTrace({KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)}, CKyGNBTrace::kArc);
  EXPECT_NEAR(t->Length(), 10.0, 1e-9);
}

}  // namespace
