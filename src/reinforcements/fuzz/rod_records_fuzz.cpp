// Fuzz target: arbitrary bytes through the readers of the bar records a drawing holds: the base
// rod's block, its readers of the older whole-entity records, and the common rod's records.
#include <cstddef>
#include <cstdint>

#include "kyBaseRod.h"
#include "kytyp/IKyrStream.h"

namespace {
class FuzzBar : public VeskBaseRod {
 public:
  bool IsStraightBar() override { return true; }
  KyCommonRod& GetCommonRod() override { return m_rod; }
  const KyCommonRod& GetCommonRodConst() override { return m_rod; }
  HRESULT GetBestPoint(KyGeometryParam&) override { return E_NOTIMPL; }
  KyCommonRod m_rod;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  if (!s) return 0;
  // The first byte picks the reader and the minor version and revision the old readers are given.
  const uint8_t mode = data[0];
  s->setBuffer(data + 1, int64_t(size - 1));
  const WORD minor = WORD((mode >> 3) & 3), revision = WORD(mode >> 5);
  MObjPtr<FuzzBar> bar(new FuzzBar(), false);
  switch (mode % 6) {
    case 0:
      bar->onRead(s);
      break;
    case 1:
      bar->onRead1(s, minor, revision);
      break;
    case 2:
      bar->onRead2(s, minor, revision);
      break;
    case 3:
      bar->m_rod.Read(s);
      break;
    case 4:
      bar->m_rod.Read1(s, minor, revision);
      break;
    default:
      bar->m_rod.Read2(s, minor, revision);
      break;
  }
  bar->GetPosition();
  bar->GetDiameter();
  return 0;
}
