#include "roadtools/RoadSpecHelpers.h"

#include <cmath>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyEntity.h"

HRESULT EnsureSpecTableRows(IKyTable* table, int32_t n, int32_t& first) {
  first = 0;
  if (!table || n < 0) return E_FAIL;
  int32_t count = 0;
  for (int32_t row = 0; row < table->getRowCountAbs();) {
    first = row;
    count = 0;
    if (FAILED(table->getRowMergeRange(row, first, count))) {
      KYR_TRACE_E(E_FAIL, L"((((HRESULT)(hres)) >= 0))");
      break;
    }
    if (count <= 0) count = 1;
    int32_t section = 0x10000;
    table->getRowSection(first, section);
    if (section == kKyTableSection_None) break;
    row = first + count;
  }
  if (n == 0) {
    if (count > 1) table->deleteRows(first, count - 1);
  } else if (count < n) {
    if (count == 0) {
      table->insertRows(first, kKyTableSection_None, n);
      table->update();
    } else {
      for (int32_t i = count; i < n; ++i) table->copyRows(first + count - 1, first + count, 1, false);
    }
  } else if (count > n) {
    table->deleteRows(count > 2 ? first + 1 : first + n, count - n);
  }
  return S_OK;
}

int ScaleHatchPatterns(KyrGeomEntArray* entries, double factor) {
  if (!entries || !(factor > 1e-4)) return 0;
  int scaled = 0;
  for (int32_t i = 0; i < entries->GetSize(); ++i) {
    KyrEntityGeometry& e = (*entries)[i];
    if (e.geometryType() != kKyrHatch) continue;
    kyrHatch* h = e.hatch();
    if (!h || !(h->m_scale > 1e-4) || !(h->m_spacing > 1e-4)) continue;
    h->m_scale *= factor;
    h->m_spacing *= factor;
    ++scaled;
  }
  return scaled;
}

bool SetOwnerSwitch(IKyObject*& owner, bool on, bool update) {
  if (!owner) return false;
  void* part = nullptr;
  if (FAILED(owner->QueryInterface(IID_IKyDbEntity, &part)) || !part) return false;
  MObjPtr<IKyDbEntity> host(static_cast<IKyDbEntity*>(part), false);
  const double v = host->getVisibility();
  const bool switchOff = std::fabs(v - 1.0) <= 1e-4 && !on, switchOn = std::fabs(v) <= 1e-4 && on;
  if (switchOff || switchOn) {
    void* entity = nullptr;
    if (SUCCEEDED(owner->QueryInterface(IID_IKyEntity, &entity)) && entity) {
      static_cast<IKyEntity*>(entity)->writeEnabled();
      static_cast<IKyEntity*>(entity)->Release();
    }
    host->setVisibility(switchOn ? 1.0 : 0.0);
  }
  void* db = nullptr;
  if (update && SUCCEEDED(owner->QueryInterface(IID_IKyDbObject, &db)) && db) {
    static_cast<IKyDbObject*>(db)->update();
    static_cast<IKyDbObject*>(db)->Release();
  }
  owner->Release();
  owner = nullptr;
  return true;
}
