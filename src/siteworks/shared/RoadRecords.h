// Small value records and routines shared by roads, crossings, widenings, layout areas and zones:
// the pavement layer, the plate-series record of the layout tool, the selection options and two
// polyline routines of the placement loops.
#pragma once

#include <cstdint>
#include <map>

#include "kyrcore/KyObject.h"
#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/kyrPline3d.h"

// One pavement layer; index 0 of a pavement is always the layer of road plates.
struct PavementLayer {
  KyrStringW m_strStandard;  // "Layer%d_Standard"
  KyrStringW m_strMaterial;  // "Layer%d_Material"; the plate series' description in the plate layer
  KyrStringW m_strSeries;    // "Layer%d_Series"
  KyrStringW m_strMark;      // "Layer%d_Mark"
  double m_dThickness = 0.0;    // millimetres
  double m_dConsumption = 0.0;  // the covering ratio in the plate layer
  double m_dMass = 0.0;
  double m_dAmount = 0.0;  // cubic metres, or the number of plates in the plate layer
  int32_t m_nHatchCode = 0;
  bool m_bAutoAmount = false;  // the amount follows the paved area

  // Texts exact, codes and flag equal, reals within 1e-4 (both ends inclusive).
  bool operator==(const PavementLayer& other) const;
  bool operator!=(const PavementLayer& other) const { return !(*this == other); }
};
typedef KyrArray<PavementLayer, const PavementLayer&> PavementLayerArray;

// A named parameter value read back from a standard part.
struct GeomParamValue {
  KyrStringW name;
  KyrStringW value;
};

// One catalogue entry as the layout tool keeps it: a plate series or a layout scheme.
struct RoadPlateSeries {
  KyrStringW name;
  double id = 0.0;  // lookups key on the 64 bits of this value
  uint64_t stamp = 0;
  IKyObject* entry = nullptr;  // shared, one reference per record
  IKyObject* table = nullptr;  // shared, one reference per record
  IKyObject* part = nullptr;   // the series' standard part
  KyrArray<GeomParamValue, const GeomParamValue&> parameters;
  KyrStringW parametersText;
  int32_t imageIndex = -1;  // -1: the entry has no picture
  KyrArray<KyrStringW, const KyrStringW&> seriaValues;  // "Seria" column, one per table row
  KyrArray<KyrStringW, const KyrStringW&> markValues;   // "Mark" column, parallel to seriaValues

  RoadPlateSeries() = default;
  RoadPlateSeries(const RoadPlateSeries& other) { *this = other; }
  RoadPlateSeries& operator=(const RoadPlateSeries& other);
  ~RoadPlateSeries();
  // A record never loaded has no catalogue entry.
  bool IsLoaded() const { return entry != nullptr; }
};

// The records with a map from library id (its 64 bits) to position. Removing a record empties it in
// place, so the positions of the others stay.
struct RoadPlateSeriesArray : public KyrArray<RoadPlateSeries, const RoadPlateSeries&> {
  RoadPlateSeriesArray() = default;
  RoadPlateSeriesArray(const RoadPlateSeriesArray&) = delete;
  RoadPlateSeriesArray& operator=(const RoadPlateSeriesArray&) = delete;
  ~RoadPlateSeriesArray() { Clear(); }

  // Copies element index into out; false and out untouched outside 0 .. count-1.
  bool GetAt(int32_t index, RoadPlateSeries& out) const;
  // Appends a copy and maps its id; the new position.
  int32_t Add(const RoadPlateSeries& record);
  // Takes the record's part out of the drawing and empties the record; whether the id was mapped.
  bool Remove(double id);
  // Takes every part out of the drawing and drops all records.
  void Clear();
  // The position of the id, or -1.
  int32_t Find(double id) const;

 private:
  std::map<uint64_t, int32_t> m_positions;
};

// The selection options are the platform's SelectOptions (kytyp/IKyObjectsManager.h).

// Number of segments; lines and arcs counted apart, other kinds in neither.
int CountPlineSegments(const kyrPline3d& pline, int& lines, int& arcs);

// The base point of the rubber band while a polyline is being built: vertex 0 for a closed
// four-vertex polyline (a rectangle), else the vertex before the last. False below 2 vertices.
bool GetPointRequestBase(const kyrPline3d& pline, KyGePoint3d& base);
// The same base put into a point request: its base value becomes that point (kind point).
bool SetPointRequestBase(const kyrPline3d& pline, PointInputResult& request);

// No plates in the layer: no material or exactly "No", and a thickness within 1e-4 of 0.
bool IsLayerWithoutPlates(const PavementLayer& layer);

// Layer shown by a row of the compound road dialog's layer table: 0 → 0, 3..5 → 1..3, else -1.
int LayerIndexFromRow(int row);
// Sets both to the larger and returns it.
int EqualizeToMax(int& a, int& b);
