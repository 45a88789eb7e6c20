// Builds the drawing of the bands and welds when VESK_BANDS names a file: each bound form and
// each weld type along a polyline with an arc, saved for kyrcad to reopen and draw.
#include <cstdlib>

#include "boundform/KyBoundForm.h"
#include "kyrrt/KyrText.h"
#include "vesk_fixture.h"
#include "weld/KyWeld.h"

namespace {

class VeskBands : public VeskTest {
 protected:
  // A straight run, a half circle and another straight run, starting at (x, y).
  static void lay(kyrPline3d& p, double x, double y) {
    p.addVertex(KyGePoint3d(x, y, 0));
    p.addVertex(KyGePoint3d(x + 40, y, 0), -1.0);
    p.addVertex(KyGePoint3d(x + 60, y, 0));
    p.addVertex(KyGePoint3d(x + 100, y, 0));
  }
};

}  // namespace

TEST_F(VeskBands, BuildsTheBandsDrawing) {
  const char* out = std::getenv("VESK_BANDS");
  if (!out) GTEST_SKIP() << "VESK_BANDS names no file";
  for (int type = BF_DASHBAND; type <= BF_GROUND_BORDER; ++type) {
    IKyObject* o = make(CLSID_KyBoundForm);
    IKyBoundForm* f = as<IKyBoundForm>(o, IID_IKyBoundForm);
    lay(f->polyline(), 0, -60.0 * (type - 1));
    f->SetType(type);
  }
  for (int type = 1; type <= 16; ++type) {
    IKyObject* o = make(CLSID_KyWeld);
    IKyWeld* w = as<IKyWeld>(o, IID_IKyWeld);
    lay(w->polyline(), 150, -30.0 * (type - 1));
    w->SetWeldType(type);
    KyWeldSides sides;
    for (int k = 0; k < 4; ++k) sides.Add(0);
    w->SetHatchSides(sides);
  }
  ASSERT_EQ(m_doc->save(kyrUtf8ToWide(out).c_str()), S_OK);
}
