#include "bindings/SpecObjects.h"

#include "kytyp/IKyObjectsManager.h"

HRESULT ShowSpecificationItemImpl(int32_t linkNumber) {
  if (!gpKyObjManager) return 0;
  SelectOptions options;
  options.m_mode = 24;
  options.m_classes.Add(IID_IKySpecObject);
  kyrWorkIDArray ids;
  gpKyObjManager->getObjectsByFilter(ids, options);
  for (const kyrWorkID& id : ids) {
    IKyObject* object = gpKyObjManager->getObject(id);
    if (!object) continue;
    void* spec = nullptr;
    const bool answers = SUCCEEDED(object->getInterface(IID_IKySpecObject, &spec)) && spec;
    bool found = false;
    if (answers) {
      object->Release();  // the interface's own reference
      auto* items = static_cast<IKySpecObject*>(spec);
      for (int32_t i = 0; i < items->getItemCount() && !found; ++i) {
        SpecItemRecord record;
        if (SUCCEEDED(items->readItem(i, record)) && record.linkNumber == linkNumber) found = true;
      }
    }
    object->Release();
    if (!found) continue;
    kyrWorkIDArray one;
    one.Add(id);
    // A document without a view answers S_FALSE or an error.
    return gpKyObjManager->zoomTo(one, 0.4) == S_OK ? 1 : E_FAIL;
  }
  return 0;
}
