// Floor levels and former numbers: lookup and stream forms.
#include "kytyp/IKyrStream.h"
#include "qdcore/QDFloorLevels.h"
#include "../StreamValues.h"
#include "kyrcore/kyrtrace.h"

int QDFlatLevelArray::FindFloor(const kyrWorkID& floor) const {
  if (floor.IsNull()) return -1;
  for (int64_t i = 0; i < GetSize(); ++i)
    if ((*this)[i].floorId == floor) return int(i);
  return -1;
}

bool QDFlatLevelArray::AddFloor(const kyrWorkID& floor) {
  if (floor.IsNull() || FindFloor(floor) >= 0) return false;
  Add(QDFlatLevel(floor));
  return true;
}

long QDFlatLevel::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putString(description);
  s->putWorkID(floorId);
  s->putString(floorName);
  s->putString(floorType);
  s->writeVersionBlockEnd();
  return s->getError();
}

long QDFlatLevel::read(IKyrStream* s) {
  HRESULT hr = kyrOpenReadBlock(s, L"QDFlatLevel", 1);
  if (FAILED(hr)) return hr;
  QDFlatLevel l;
  if (SUCCEEDED(hr)) hr = s->getString(l.description);
  if (SUCCEEDED(hr)) hr = s->getWorkID(l.floorId);
  if (SUCCEEDED(hr)) hr = s->getString(l.floorName);
  if (SUCCEEDED(hr)) hr = s->getString(l.floorType);
  if (SUCCEEDED(hr)) hr = s->readVersionBlockEnd();
  ERRRET2(hr);
  *this = l;
  return S_OK;
}

long QDFlatOldNumber::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putString(number);
  s->putString(type);
  s->putDouble(date);
  s->putString(organizationXml);
  s->writeVersionBlockEnd();
  return s->getError();
}

long QDFlatOldNumber::read(IKyrStream* s) {
  HRESULT hr = kyrOpenReadBlock(s, L"QDFlatOldNumber", 1);
  if (FAILED(hr)) return hr;
  QDFlatOldNumber n;
  if (SUCCEEDED(hr)) hr = s->getString(n.number);
  if (SUCCEEDED(hr)) hr = s->getString(n.type);
  if (SUCCEEDED(hr)) hr = qd::getFinite(s, n.date);
  if (SUCCEEDED(hr)) hr = s->getString(n.organizationXml);
  if (SUCCEEDED(hr)) hr = s->readVersionBlockEnd();
  ERRRET2(hr);
  *this = n;
  return S_OK;
}
