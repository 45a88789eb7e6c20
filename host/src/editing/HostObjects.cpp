// The drawing's objects as the host's editing commands and script lines reach them.
#include "HostObjects.h"

#include <algorithm>

#include "cli/HostText.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"

namespace {
IKyDocument* workingDocument() { return gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr; }

MObjPtr<IKyObject> objectOf(const kyrWorkID& id) {
  return MObjPtr<IKyObject>(gpKyObjManager && !id.IsNull() ? gpKyObjManager->getObject(id) : nullptr, false);
}

std::string guidText(const GUID& id) { return kyrWideToUtf8(GuidToString(id)); }
}  // namespace

MObjPtr<IKyEntity> hostEntity(const kyrWorkID& id) {
  MObjPtr<IKyObject> object = objectOf(id);
  MComQIPtr<IKyEntity, &IID_IKyEntity> entity(object.p);
  return MObjPtr<IKyEntity>(entity.p);
}

std::string hostClassName(const kyrWorkID& id) {
  MObjPtr<IKyObject> object = objectOf(id);
  if (!object || !gpKyObjManager) return "?";
  const IID& cls = object->getClassID();
  const std::string name = kyrWideToUtf8(gpKyObjManager->getClassDisplayName(cls).c_str());
  return name.empty() ? guidText(cls) : name;
}

bool hostClassId(const std::string& name, IID& classId) {
  if (!gpKyObjManager || name.empty()) return false;
  if (name.front() == '{') {
    GUID id;
    if (!GUIDFromString(kyrUtf8ToWide(name).c_str(), &id)) return false;
    // Only a class someone registered can be made.
    MObjPtr<IKyObject> probe(gpKyObjManager->createObject(id, 0), false);
    if (!probe) return false;
    classId = id;
    return true;
  }
  return gpKyObjManager->getClassIdByName(kyrUtf8ToWide(name).c_str(), classId) == S_OK;
}

kyrWorkIDArray hostAllObjects() {
  kyrWorkIDArray ids;
  if (IKyDocument* doc = workingDocument()) doc->getObjectIds(ids);
  return ids;
}

kyrWorkID hostObjectAt(const KyGePoint3d& point) {
  IKyDocument* doc = workingDocument();
  return doc ? findNearestObject(doc, point, kHostPickAperture) : kyrWorkID();
}

kyrWorkIDArray hostObjectsInBox(const KyGePoint3d& corner1, const KyGePoint3d& corner2, bool inside) {
  kyrWorkIDArray chosen;
  const _kyrBoundBlock window = _kyrBoundBlock(corner1, corner2).getOrthogonal();
  for (const kyrWorkID& id : hostAllObjects()) {
    MObjPtr<IKyObject> object = objectOf(id);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
    _kyrBoundBlock extents;
    if (!db || FAILED(db->getBoundingBox(extents)) || !extents.isValid()) continue;
    const _kyrBoundBlock box = extents.getOrthogonal();
    if (inside ? window.contains(box) : window.intersects(box)) chosen.Add(id);
  }
  return chosen;
}

kyrWorkIDArray hostObjectsOfClass(const IID& classId) {
  kyrWorkIDArray chosen;
  for (const kyrWorkID& id : hostAllObjects()) {
    MObjPtr<IKyObject> object = objectOf(id);
    if (object && IsEqualIID(object->getClassID(), classId)) chosen.Add(id);
  }
  return chosen;
}

kyrWorkIDArray hostPickFirst() {
  kyrWorkIDArray ids;
  if (gpKyObjManager) gpKyObjManager->getPickFirstSelection(ids);
  return ids;
}

void hostSetPickFirst(const kyrWorkIDArray& ids) {
  if (!gpKyObjManager) return;
  gpKyObjManager->setSelection(ids);
  if (gpKyContext) gpKyContext->fireSelectionChanged(ids);
}

HostOperationScope::HostOperationScope(DWORD bits, const kyrWorkIDArray& objects) {
  if (!gpKyObjManager) return;
  m_saved = gpKyObjManager->getCurrentCmdMode();
  gpKyObjManager->setCurrentCmdMode(m_saved | bits);
  gpKyObjManager->setOperationObjects(objects);
}

HostOperationScope::~HostOperationScope() {
  if (!gpKyObjManager) return;
  gpKyObjManager->setOperationObjects(kyrWorkIDArray());
  gpKyObjManager->setCurrentCmdMode(m_saved);
}

HostEditResult hostTransform(const kyrWorkIDArray& ids, const KyGeMatrix3d& matrix) {
  HostEditResult result;
  HostOperationScope operation(kKyCmdMode_Transform, ids);
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> object = objectOf(id);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
    if (db && SUCCEEDED(db->transform(matrix))) ++result.changed;
    else result.refused.push_back(id);
  }
  // Dependents follow while the operation still names its objects.
  if (gpKyObjManager) gpKyObjManager->updateAll();
  return result;
}

HRESULT hostGroupCopy(const kyrWorkIDArray& sources, kyrWorkIDArray& copies) {
  copies.RemoveAll();
  RETERRIF(!gpKyObjManager, E_UNEXPECTED);
  HostOperationScope operation(kKyCmdMode_GroupCopy, sources);
  KyrArray<kyrWorkID, const kyrWorkID&> pairs;
  const HRESULT hr = gpKyObjManager->copyObjectsGroup2(copies, sources, true, &pairs);
  for (int64_t i = 0; i + 1 < pairs.GetSize(); i += 2) {
    MObjPtr<IKyEntity> copy = hostEntity(pairs[i + 1]);
    if (!copy) continue;
    const std::wstring source = GuidToString(pairs[i].m_guid);
    KyrArray<INT_PTR, INT_PTR> values;
    values.Add(reinterpret_cast<INT_PTR>(L"oldobjectid"));
    values.Add(reinterpret_cast<INT_PTR>(source.c_str()));
    copy->onNotify(kKyNotifyCopied, &values);
  }
  gpKyObjManager->updateAll();
  return hr;
}

void hostReportEdit(const HostEditResult& result, const char* verb) {
  if (!gpKyContext) return;
  gpKyContext->ShowMessage(kyrUtf8ToWide(hostCount(result.changed, "object") + " " + verb).c_str());
  for (const kyrWorkID& id : result.refused)
    gpKyContext->ShowMessage(kyrUtf8ToWide("  " + hostClassName(id) + " " + guidText(id.m_guid) + " refused; left as it was").c_str(),
                             kyMsgError);
}
