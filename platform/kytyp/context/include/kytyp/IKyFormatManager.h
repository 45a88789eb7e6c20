// Sheet formats of a layout: the frame with its title block, the text areas above it and the
// objects that depend on it.
#pragma once

#include <vector>

#include "kyrcore/KYRTypes.h"
#include "kygel/KyGePoint3d.h"
#include "kytyp/kyrBoundBlock.h"

inline constexpr IID IID_IKyFormat = KYR_GUID("F000001C-0004-AAAA-AAAA-050B00000000");

// A change of a format tells its dependents with this code.
constexpr int kyFormatChanged = 1;

class IKyFormat : public IMObject {
 public:
  virtual double getScale() = 0;
  // The lower-left corner of the frame.
  virtual KyGePoint3d getCornerPoint() = 0;
  virtual kyrWorkID ID() = 0;
  // Area 0 is the one above the title block; an empty block for an area the format lacks.
  virtual _kyrBoundBlock getTextArea(int index) = 0;
  virtual _kyrBoundBlock getBoundBlock() = 0;
  virtual kyrWorkID getLinkedRoughnessId() = 0;
  virtual HRESULT setLinkedRoughnessId(const kyrWorkID& id) = 0;
  virtual HRESULT addDependent(const kyrWorkID& id) = 0;
  virtual HRESULT removeDependent(const kyrWorkID& id) = 0;
  virtual kyrWorkIDArray getDependents() = 0;
};

struct IKyFormatManager {
  // The formats of a layout (0: the model).
  virtual std::vector<IKyFormat*> getFormats(int layout) = 0;
  // The format whose frame holds the point, with a new reference; null when none.
  virtual IKyFormat* getFormatAt(const KyGePoint3d& point, int reserved1 = 0, int reserved2 = 0) = 0;
  // A format of the given frame size (paper millimetres) at a corner, scale s; the title block
  // 185 x 55 in the lower right.
  virtual IKyFormat* addFormat(int layout, const KyGePoint3d& corner, double width, double height, double scale) = 0;
  virtual HRESULT removeFormat(const kyrWorkID& id) = 0;
  // The format changed: each dependent hears of it.
  virtual HRESULT notifyChanged(const kyrWorkID& id) = 0;

 protected:
  ~IKyFormatManager() = default;
};

extern IKyFormatManager* gpKyFormatManager;
IKyFormatManager* kyrDefaultFormatManager();

// How a dependent hears of a change of its format: the documents install the call on the object.
typedef void (*KyFormatChangeHandler)(const kyrWorkID& dependent, IKyFormat* format, int code);
KyFormatChangeHandler kyrSetFormatChangeHandler(KyFormatChangeHandler handler);
