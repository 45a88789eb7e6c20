// Reading plain drawing objects for the generators.
#include "generators/NativeObjects.h"

#include <cwctype>

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"

bool ReadNativeObject(const kyrWorkID& id, NativeElement& out) {
  if (!gpKyObjManager) return false;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  if (!object) return false;
  MComQIPtr<IKyGeometry, &IID_IKyGeometry> native(object.p);
  if (!native || FAILED(native->getGeometry(out.geometry))) return false;
  out.id = id;
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> host(object.p);
  if (host) {
    out.colour = host->getColor();
    host->getLayer(out.layer);
  }
  return true;
}

void HighlightObjects(const std::vector<NativeElement>& elements) {
  if (!gpKyNativeGate) return;
  kyrWorkIDArray ids;
  for (auto e = elements.rbegin(); e != elements.rend(); ++e) ids.Add(e->id);
  gpKyNativeGate->setHostSelection(ids, true);
}

bool IsAuxiliaryLayer(const wchar_t* name) {
  if (!name) return false;
  return std::towupper(name[0]) == L'F' && name[0] && std::towupper(name[1]) == L'R' && name[1] && name[2] == L'_';
}
