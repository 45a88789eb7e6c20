// Builds the drawing of the bands and welds when VESK_BANDS names a file: each bound form and
// each weld type along a polyline with an arc, saved for kyrcad to reopen and draw.
#include <cstdlib>
#include <fstream>
#include <string>

#include "kytyp/IKyrStream.h"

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

// Writes the seeds of the band records' fuzz target when VESK_BAND_SEEDS names a folder.
TEST_F(VeskBands, WritesFuzzSeeds) {
  const char* folder = std::getenv("VESK_BAND_SEEDS");
  if (!folder) GTEST_SKIP() << "VESK_BAND_SEEDS names no folder";
  auto seed = [&](const char* name, char selector, CKyPolylineBasedEntity* e) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    ASSERT_EQ(e->onWrite(s), S_OK);
    std::string bytes(1, selector);
    bytes.append(reinterpret_cast<const char*>(s->buffer()), size_t(s->size()));
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << bytes;
  };
  CKyBoundForm* f = dynamic_cast<CKyBoundForm*>(as<IKyBoundForm>(make(CLSID_KyBoundForm), IID_IKyBoundForm));
  lay(f->polyline(), 0, 0);
  f->SetType(BF_WATER_ISOLATION);
  seed("bound_form", 0, f);
  CKyWeld* w = dynamic_cast<CKyWeld*>(as<IKyWeld>(make(CLSID_KyWeld), IID_IKyWeld));
  lay(w->polyline(), 0, 0);
  w->SetWeldType(6);
  KyWeldSides sides;
  for (int k = 0; k < 4; ++k) sides.Add(k % 2);
  w->SetHatchSides(sides);
  seed("weld", 1, w);
}
