// The area's contours put into the drawing: what the area evaluator's Opt does with both flags clear.
#include "kytyp/IKyAreaEvaluator.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"

namespace {
// The platform's polyline entity (its class id; the class lives in the entity library).
constexpr IID kPolylineClass = KYR_GUID("3B5F4969-F4B5-4DDD-A45B-583D7CC6AB6D");
}  // namespace

HRESULT kyrDrawAreaContours(IKyAreaEvaluator& area) {
  RETERRIF(!gpKyObjManager, E_UNEXPECTED);
  KyrGeomEntArray contours;
  RETERRIF(FAILED(area.getContours(contours)), E_FAIL);
  if (contours.GetSize() == 0) return S_FALSE;
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  if (doc) doc->beginUndoStep(L"Area contours");
  HRESULT result = S_OK;
  for (const KyrEntityGeometry& contour : contours) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(kPolylineClass, 0), false);
    MComQIPtr<IKyGeometry, &IID_IKyGeometry> geometry(object.p);
    if (!geometry || FAILED(geometry->setGeometry(contour))) {
      result = E_FAIL;
      continue;
    }
    if (object->ID().IsNull() && FAILED(gpKyObjManager->addToDocument(object.p))) {
      result = E_FAIL;
      continue;
    }
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
    if (db && contour.color() == kKyAreaHoleColour) db->setColor(DWORD(kKyAreaHoleColour));
  }
  if (doc) doc->endUndoStep();
  gpKyObjManager->updateAll();
  return result;
}
