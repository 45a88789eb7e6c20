// IKyDrawingModel, the drawing-model evaluator that turns a part's model document into geometry: it
// loads itself from a stream, takes the part's values, evaluates, draws a main and a second geometry
// array, reports its base point, and makes or updates platform objects.
//
// The evaluator here is a stand-in of the outside component and evaluates nothing: its document is a
// platform stream (in the text form of IKyrStream::saveToString) holding one version block 1.0 with
// the base point, the main geometry entries and the second geometry entries; it draws those entries
// as they stand, whatever values it is given, and makes no objects. kyrWriteDrawingModel writes such
// a document.
#pragma once

#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePoint3d.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/KYRGeometry.h"

class IKyrStream;

inline constexpr IID IID_IKyDrawingModel = KYR_GUID("1986EBD1-9C4C-4B7F-8662-9D42CC5C79D1");
inline constexpr CLSID CLSID_KyDrawingModel = IID_IKyDrawingModel;

struct IKyDrawingModel {
  // S_OK when the stream holds a model; E_FAIL (the model as it was) otherwise.
  virtual HRESULT Load(IKyrStream* stream) = 0;
  // The part's values by name, as texts.
  virtual HRESULT SetValues(const KyrArray<KyrStringW>& names, const KyrArray<KyrStringW>& values) = 0;
  virtual HRESULT Evaluate() = 0;
  // Appends the model's drawing; documents is the part's document collection (may be null).
  virtual HRESULT Draw(kyrGeomEntArray& target, IUnknown* documents) = 0;
  virtual HRESULT DrawSecond(kyrGeomEntArray& target) = 0;
  virtual KyGePoint3d BasePoint() = 0;
  // New platform objects of the model (one reference each).
  virtual HRESULT MakeObjects(KyrArray<IKyObject*>& objects) = 0;
  virtual HRESULT UpdateObjects(const kyrWorkIDArray& ids, const KyGeMatrix3d& placement) = 0;

 protected:
  ~IKyDrawingModel() = default;
};

// A model document of the stand-in: the stream's text form.
HRESULT kyrWriteDrawingModel(KyrStringW& text, const KyGePoint3d& base, const kyrGeomEntArray& main, const kyrGeomEntArray& second);
HRESULT kyrCreateDrawingModel(IKyObject** object);
