// Conjugating walls around objects and editing the hatch of several plan objects.
#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrBoundBlock.h"
#include "manager/QDManager.h"
#include "qdcore/QDGlobal.h"
#include "module/Held.h"

void QDManager::ConjugateAroundObjects(const kyrWorkIDArray& ids, INT_PTR target) {
  if (!target || ids.GetSize() == 0 || !gpKyObjManager) return;
  _kyrBoundBlock all;
  for (int i = 0; i < ids.GetSize(); ++i) {
    MObjPtr<IKyObject> object = Held(gpKyObjManager->getObject(ids[i]));
    void* face = nullptr;
    if (!object.p || FAILED(object->QueryInterface(IID_IKyDbEntity, &face)) || !face) continue;
    MObjPtr<IKyDbEntity> entity = Held(static_cast<IKyDbEntity*>(face));
    _kyrBoundBlock box;
    if (SUCCEEDED(entity->getBoundingBox(box)) && box.isValid()) all.mergeWith(box);
  }
  all.makeOrthogonal();
  KyGePoint3d lower, upper;
  if (!all.getMinMaxPoints(lower, upper)) return;
  // Through the interface, so that a manager that overrides the slot is asked.
  static_cast<IQDManager*>(this)->ConjugateRect(lower, upper, target);
}

void QDManager::ConjugateAroundObject(const kyrWorkID& id, INT_PTR target) {
  kyrWorkIDArray ids;
  ids.Add(id);
  static_cast<IQDManager*>(this)->ConjugateAroundObjects(ids, target);
}

int QDManager::EditObjectsHatch(const kyrWorkIDArray& /*ids*/, INT_PTR value) {
  // The objects' hatches are read (merged with MergeHatch) and written back (ApplyFlaggedHatch)
  // through the plan-object interface of the floor-plan objects; until that interface is there no
  // object answers it, so the dialog opens on the defaults with all flags set and accepting it
  // changes no object.
  QDHatchFlagged record;
  const int result = static_cast<IQDManager*>(this)->HatchDlg(record, value);
  return result != 0 ? result : 0;
}
