// Elevation marks in a test drawing: making marks, reaching them by id, and the default
// parameters the value tests set.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include "kyrnctl/IKyDefParamManager.h"
#include "level/VeskLevel.h"
#include "relation/VeskAnker.h"
#include "vesk_fixture.h"

class LevelTest : public VeskTest {
 protected:
  // The class's registration afresh: other tests may have withdrawn the module's defaults.
  void SetUp() override {
    VeskTest::SetUp();
    UnregisterLevelMark();
    RegisterLevelMark();
  }
  VeskLevel* mark(const KyGePoint3d& p = KyGePoint3d::kOrigin) {
    IKyObject* o = make(CLSID_VeskLevel);
    VeskLevel* m = dynamic_cast<VeskLevel*>(as<IVeskLevel>(o, IID_IVeskLevel));
    if (m && !p.isEqualTo(KyGePoint3d::kOrigin)) m->onTransform(KyGeMatrix3d::translation(p - KyGePoint3d::kOrigin));
    return m;
  }
  static VeskAnker* anchorOf(IVeskLevel* m) {
    MObjPtr<IVeskAnker> a(m->getAnchor(), false);
    return dynamic_cast<VeskAnker*>(static_cast<IVeskAnker*>(a));
  }
  static kyrWorkIDArray links(IVeskLevel* m) {
    kyrWorkIDArray ids;
    m->getDependents(ids);
    return ids;
  }
  static void setParam(int32_t id, const KYRVariant& v) { gpKyDefParamManager->setValue(KyParamRef(id), v, KYR_STD_CUSTOM); }
  static std::wstring text(const KyrStringW& s) { return s.c_str(); }
};

// Switches the numeric locale to one whose decimal mark is ',' (made on the spot when the system
// has none installed); false when none can be had.
inline bool UseCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) return true;
  const std::string dir = ::testing::TempDir() + "kyrlocales";
  const std::string command = "mkdir -p " + dir + " && localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  ::setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}
