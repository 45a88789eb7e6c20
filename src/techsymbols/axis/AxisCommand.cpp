// The command "axis": the layer check, the placement, then every axis symbol of the drawing becomes a
// plain line, circle or arc with the standard's axis-line attributes.
#include "axis/KySinkAxis.h"
#include "frame/KyCommon.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/KyLineKinds.h"

namespace {
#define AXIS_ERRMCONTINUE(hr) KYR_TRACE_E((hr), L"ERRMCONTINUE(0x%x) src/techsymbols/KyAxis")

// A plain primitive of the class with the geometry of the axis; null (traced) when it cannot be made.
MObjPtr<IKyObject> primitiveOf(const KyrEntityGeometry& geometry) {
  const bool line = geometry.geometryType() == kKyrLine;
  const bool arc = geometry.geometryType() == kKyrCircArc;
  if (!line && !arc) {
    // A foreign record's geometry: the axis stays as it is.
    AXIS_ERRMCONTINUE(E_NOTIMPL);
    return MObjPtr<IKyObject>();
  }
  const bool closed = arc && geometry.circArc()->isClosed();
  const IID& cls = line ? IID_IKyLine : closed ? IID_IKyCircle : IID_IKyArc;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
  HRESULT hr = E_FAIL;
  if (object && (line || closed)) {
    MComQIPtr<IKyGeometry, &IID_IKyGeometry> face(object.p);
    hr = face ? face->setGeometry(geometry) : E_NOINTERFACE;
  } else if (object) {
    void* part = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IKyArc, &part)) && part) {
      hr = static_cast<IKyArc*>(part)->set(*geometry.circArc());
      object->Release();  // the reference the part took
    }
  }
  if (FAILED(hr)) {
    AXIS_ERRMCONTINUE(hr);
    return MObjPtr<IKyObject>();
  }
  return object;
}

void replaceAxes() {
  if (!gpKyObjManager) return;
  const KyLineKind* axisKind = kyrStandardLineKind(CKyAxis::kAxisLineKind, 0x8000);
  const double drawingScale = gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0;
  const double scale = drawingScale / kyrGlobalLineTypeScale();
  SelectOptions filter;
  filter.m_mode = 0x21;
  filter.m_classes.Add(IID_IKyAxis);
  kyrWorkIDArray ids;
  if (FAILED(gpKyObjManager->getObjectsByFilter(ids, filter))) return;
  for (int32_t i = 0; i < ids.GetSize(); ++i) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[i]), false);
    MComQIPtr<IKyAxis, &IID_IKyAxis> axis(object.p);
    if (!axis) {
      AXIS_ERRMCONTINUE(E_POINTER);
      continue;
    }
    KyrEntityGeometry geometry;
    axis->getGeometry(geometry);
    MObjPtr<IKyObject> primitive = primitiveOf(geometry);
    if (!primitive) continue;
    if (const HRESULT hr = gpKyObjManager->addToDocument(primitive.p, nullptr); FAILED(hr)) {
      AXIS_ERRMCONTINUE(hr);
      continue;
    }
    // The attributes go on once the primitive has its drawing side.
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> attributes(primitive.p);
    if (attributes && axisKind) {
      attributes->setLineType(axisKind->lineType);
      attributes->setColor(axisKind->colour);
      attributes->setLineWeight(axisKind->weight);
      attributes->setLineTypeScale(scale);
    }
    if (const HRESULT hr = gpKyObjManager->eraseObject(ids[i]); FAILED(hr)) AXIS_ERRMCONTINUE(hr);
  }
}
}  // namespace

void OnAxisCommand(void*) {
  if (CheckLayerLocked(L"")) return;
  {
    CKySinkAxis sink;
    sink.run();
  }
  replaceAxes();
}
