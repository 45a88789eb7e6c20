// The requirements manager over the property source of other drawing objects.
#include "bindings/TTManager.h"

#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KYRVariant.h"

namespace {
constexpr wchar_t kItem[] = L"TT item";
constexpr wchar_t kInfo[] = L"TT info";
IKyrTTManager* g_manager = nullptr;

// The object's property source, counted; null when the id does not open or the object has none.
IKyEntity* propertySource(const kyrWorkID& id) {
  if (id.IsNull() || !gpKyObjManager) return nullptr;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  void* e = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyEntity, &e))) return nullptr;
  return static_cast<IKyEntity*>(e);
}
}  // namespace

int32_t CKyrTTManager::GetItem(const kyrWorkID& id) {
  MObjPtr<IKyEntity> e(propertySource(id), false);
  KYRVariant v;
  if (!e || FAILED(e->getProperty(kItem, 0, v)) || v.GetType() != KYRVariant::kInt) return -1;
  return v.GetAsInt() > 0 ? v.GetAsInt() : -1;
}

bool CKyrTTManager::SetItem(const kyrWorkID& id, int32_t item) {
  MObjPtr<IKyEntity> e(propertySource(id), false);
  if (!e) return false;
  KYRVariant v;
  if (SUCCEEDED(e->getProperty(kItem, 0, v)) && v.GetType() == KYRVariant::kInt && v.GetAsInt() == item) return false;
  return SUCCEEDED(e->setProperty(kItem, 0, KYRVariant(item)));
}

bool CKyrTTManager::GetInfo(const kyrWorkID& id, KyrStringW& info) {
  MObjPtr<IKyEntity> e(propertySource(id), false);
  KYRVariant v;
  if (!e || FAILED(e->getProperty(kInfo, 0, v)) || v.GetType() != KYRVariant::kString) return false;
  info = v.GetAsString();
  return true;
}

void CKyrTTManager::ListItemObjects(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  if (!gpKyObjManager) return;
  SelectOptions options;
  options.m_classes.Add(KYR_GUID("00000009-0004-AAAA-AAAA-050B00000000"));
  options.m_classes.Add(KYR_GUID("00000006-0004-AAAA-AAAA-050B00000000"));
  options.m_classes.Add(KYR_GUID("0000000B-0004-AAAA-AAAA-050B00000000"));
  gpKyObjManager->getObjectsByFilter(ids, options);
  for (int64_t i = ids.GetSize() - 1; i >= 0; --i)
    if (GetItem(ids[i]) == -1) ids.RemoveAt(i);
}

bool CKyrTTManager::PickInfoObject(kyrWorkID& id) {
  if (!gpKyObjManager) return false;
  const bool profile = gpKyContext && gpKyContext->getProductKind() == 2;
  kyrWorkIDArray picked;
  const HRESULT hr =
      gpKyObjManager->selectObjects(picked, 1, profile ? L"Select view/profile" : L"Select view/section", nullptr);
  if (hr != S_OK || picked.GetSize() == 0) return false;
  KyrStringW info;
  if (!GetInfo(picked[0], info)) return false;
  id = picked[0];
  return true;
}

bool CKyrTTManager::ClearMark(const kyrWorkID& id) {
  if (id.IsNull() || !gpKyObjManager) return false;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  void* db = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyDbObject, &db))) return false;
  MObjPtr<IKyDbObject> owner(static_cast<IKyDbObject*>(db), false);
  owner->setProperty(L"KYRTTC", 0x4000, KYRVariant());
  return false;
}

IKyrTTManager* KyrTTManagerAccess() {
  if (!g_manager) g_manager = new CKyrTTManager();
  g_manager->AddRef();
  return g_manager;
}

void ReleaseTTManager() {
  if (g_manager) g_manager->Release();
  g_manager = nullptr;
}

int GetItemNumbers(kyrWorkIDArray& ids, kyrIntArray& numbers) {
  numbers.RemoveAll();
  IKyrTTManager* m = KyrTTManagerAccess();
  if (!m) return 0;
  kyrWorkIDArray all;
  m->ListItemObjects(all);
  for (const kyrWorkID& id : all) {
    const int32_t n = m->GetItem(id);
    if (n > 0) {
      ids.Add(id);
      numbers.Add(n);
    }
  }
  m->Release();
  return 1;
}

int PutItemNumbers(const kyrWorkIDArray& ids, const kyrIntArray& numbers) {
  IKyrTTManager* m = KyrTTManagerAccess();
  if (!m) return 0;
  for (int64_t i = 0; i < ids.GetSize() && i < numbers.GetSize(); ++i) {
    if (numbers[i] < 1) m->ClearItem(ids[i]);
    else m->SetItem(ids[i], numbers[i]);
  }
  m->Release();
  return 1;
}
