// Records that plan objects, the plan manager and other floor-plan modules share: the component of an
// area or figure with its stream form, the numbered reals, the property-dictionary entry, the options
// of a polyline boolean operation and the outline entry of the window connector. The parameters of a
// node-storage fill are the floor-plan core's NodeStorageParams.
#pragma once

#include <cstdint>
#include <vector>

#include "kyrcore/KyrMapHeader.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/kyrBoundBlock.h"
#include "kytyp/kyrPline3d.h"

class IKyrStream;
struct IVectorStorage;

// The newer-version answer of plan readers.
inline constexpr HRESULT kQDErrNewerVersion = HRESULT(0x8004BA10);

typedef KyrMap<int32_t, int32_t, double, double> QD_ValueMap;

struct QD_FigureParams {
  uint32_t kind = 0;
  KyrStringW name;
  double dims[4] = {0.0, 0.0, 0.0, 0.0};
  bool additive = true;
  double scale = 1.0;
  // 2: left out of the area when the area is asked with exclusion.
  uint32_t options = 0;
  bool operator==(const QD_FigureParams& o) const;
};

// One component of an area, or one figure of the complex-contour editor.
struct QD_Component {
  static constexpr uint16_t kCurrentVersion = 5;
  // A record read from a stream is written back in the layout it was read with.
  uint16_t version = kCurrentVersion;
  // The first outerCount are outer boundaries, the rest holes.
  KyrArray<kyrPline3d, const kyrPline3d&> plines;
  // 8 closes a group of components.
  uint32_t flags = 12;
  int32_t outerCount = 0;
  QD_FigureParams params;
  // Kept for the editor, stored as it stands.
  std::vector<uint8_t> data;
  // Bit 0: does not count in the area of components.
  uint32_t excluded = 0;
  // The upper 16 bits name the group that joins figures to components.
  int32_t groupCode = -1;
  QD_ValueMap values{10};

  QD_Component() = default;
  QD_Component(const QD_Component& o) { *this = o; }
  QD_Component& operator=(const QD_Component& o);
  bool operator==(const QD_Component& o) const;
};

// The component list; a struct of its own so that other headers can name it before it is defined.
struct QD_ComponentList : KyrArray<QD_Component, const QD_Component&> {
  HRESULT write(IKyrStream* stream) const;
  // Replaces the list; kQDErrNewerVersion for a list of major 2 or more, or when a record fails.
  HRESULT read(IKyrStream* stream);
};

HRESULT writeComponent(const QD_Component& component, IKyrStream* stream);
HRESULT readComponent(QD_Component& component, IKyrStream* stream);
HRESULT writeValues(const QD_ValueMap& values, IKyrStream* stream);
// E_FAIL for a major other than 1, and the map is left as it was.
HRESULT readValues(QD_ValueMap& values, IKyrStream* stream);
// params.scale as the stream's integer item keeps it: rounded half away from zero.
int32_t roundedScale(double scale);

// One entry of the plan manager's type dictionaries, as a plan class asks for it.
struct QD_PropertyInfo {
  int32_t valueType = 0;
  int32_t attributeFlags = -1;
  int32_t firstIndex = -1;
  KyrStringW texts[9];
  int32_t firstNumber = 0;
  double factor = 1.0;
  int32_t secondIndex = -1;
  uint8_t switch1 = 0, switch2 = 0;
  KyrStringW tenthText;
  uint8_t switch3 = 0;
  int32_t secondNumber = 0;
  struct Unit {
    int32_t kind = 0;
    KyrStringW text;
    double factor = 1.0;
    int32_t index = -1;
  } unit;
  double thirdNumber = 0.0;
  KyrArray<KYRVariant, const KYRVariant&> values1, values2;
  uint8_t switch4 = 0;
};

// Options of a polyline boolean operation of the cutter; callers change single fields before a call.
struct PolylineOpParams {
  uint8_t switches[5] = {1, 1, 0, 0, 0};
  KyrArray<int32_t, int32_t> kinds;
  double equalPointTolerance = 1e-5;
  double equalVectorTolerance = 1e-5;
  uint8_t lastSwitch = 1;
  PolylineOpParams() { kinds.Add(4); }
};

// A wall with its bounding box and outline, as the window connector examines it.
struct ObjectOutlineEntry {
  kyrWorkID id;
  _kyrBoundBlock bounds;
  kyrPline3d outline;
};
