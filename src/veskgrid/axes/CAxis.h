// The base of every building axis: marker names, hidden flags, naming type, crossing points,
// marker cuts, identity, and the parameter manager that sizes and styles it.
#pragma once

#include "axes/CMarker.h"
#include "kygel/KyGeMatrix3d.h"
#include "kytyp/kyrBoundBlock.h"
#include "kytyp/kyrPline3d.h"
#include "kyrcore/kyrWorkID.h"
#include "naming/NamingRangeCache.h"

class IAxisParamManager;
class IKyGeometryBuilder;
class IKyrStream;
class KyExplodedEntities;

enum axis_type : int32_t { axis_type_none = 0, axis_type_linear = 1, axis_type_arc = 2, axis_type_circ = 3 };

// A circle in which the axis line is not drawn.
struct MarkerCut {
  KyGePoint3d center;
  double radius = 0.0;
};

typedef KyrArray<KyGePoint3d, const KyGePoint3d&> AxisPointArray;
typedef KyrArray<double, double> AxisDoubleArray;

// Two points closer than this are one point of an axis.
constexpr double kAxisPointTol = 1e-4;
// A parameter this close to an axis end snaps to the end.
constexpr double kAxisParamSnap = 1e-5;

// True when the matrix mirrors the XY plane.
bool isMirrorTransform(const KyGeMatrix3d& m);

class CAxis {
 public:
  CAxis();
  CAxis(const CAxis&) = delete;
  CAxis& operator=(const CAxis&) = delete;

  virtual void sortCrossPoints(AxisPointArray&) const {}
  // Drops the points that are not on the axis.
  virtual void validateCrossPoints(AxisPointArray& points) const;
  // The cut's circle crosses the full axis polyline in exactly two points.
  virtual bool isValidMarkerCut(const MarkerCut& cut) const;
  // The pieces of the polyline outside the marker cuts; false when the cut fails.
  virtual bool cutPolylineByMarkerCuts(KyrArray<kyrPline3d, const kyrPline3d&>& plines, const kyrPline3d& pline) const;
  // The axis polyline with its tails; unless simple, the crossing points as vertices.
  virtual void getPolyline(kyrPline3d& pline, bool bSimpleDraw) const = 0;
  virtual ~CAxis();
  virtual bool SetNamingType(int32_t type);
  virtual bool AddMarker(const wchar_t* name, bool check = true);
  // A null name removes the marker (never the first).
  virtual bool SetMarker(const wchar_t* name, int index, bool check = true);
  virtual bool SetMarkers(const KyrStringWList& names, bool check = true);
  virtual bool RemoveMarkerAt(int index);
  virtual bool RemoveMarker(const wchar_t* name);
  virtual bool RemoveAllMarkers();
  virtual bool SetMarkerHidden(bool hidden);
  virtual bool ToggleMarkerHidden();
  virtual bool SetAxisVisible(bool visible);
  virtual bool Move(const KyGeVector3d& v);
  virtual bool SetLength(double length) = 0;
  virtual bool AddCrossPoint(const KyGePoint3d& p);
  virtual bool AddCrossPoints(const AxisPointArray& points);
  virtual bool RemoveAllCrossPoints();
  virtual bool AddMarkerCut(const KyGePoint3d& center, double radius);
  virtual bool RemoveAllMarkerCuts();
  // The identifier with the bit value 8 in its field (a field of -1 counts as 0).
  virtual kyrWorkID GetGUID() const;
  virtual int32_t GetNamingType() const { return m_namingType; }
  virtual KyGePoint3d GetMarkerCenter(int index) const = 0;
  virtual KyrStringW GetMarker(int index) const;
  virtual KyrStringWList GetMarkers() const { return m_markers; }
  virtual int GetMarkersCount() const { return m_markers.GetCount(); }
  virtual bool IsMarkerHidden() const { return m_isMarkerHidden; }
  virtual bool IsAxisVisible() const { return !m_isAxisHidden; }
  virtual axis_type GetType() const = 0;
  virtual KyGePoint3d GetMiddlePoint() const = 0;
  virtual KyGePoint3d GetClosestPoint(const KyGePoint3d& p) const = 0;
  virtual double GetLength() const = 0;
  virtual bool IsPointOn(const KyGePoint3d& p) const = 0;
  virtual double GetMarkerRadius() const;
  virtual AxisPointArray GetCrossPoints() const { return m_crossPoints; }
  virtual void GetMarkerCuts(AxisPointArray& centers, AxisDoubleArray& radii) const;
  // -1 when the point is not on the axis.
  virtual double GetParamAtPoint(const KyGePoint3d& p) const = 0;
  virtual KyGePoint3d GetPointAtParam(double param) const = 0;
  virtual void SetPM(const IAxisParamManager* pm);
  virtual HRESULT transform(const KyGeMatrix3d& m);
  virtual HRESULT onRead(IKyrStream* pStream);
  virtual HRESULT onWrite(IKyrStream* pStream) const;
  // Draws the markers (those at the end side for straight axes).
  virtual HRESULT onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker);
  virtual void GetBoundBlock(_kyrBoundBlock& block) const = 0;
  virtual HRESULT explode(KyExplodedEntities& ents) = 0;

  const IAxisParamManager* GetPM() const;
  double GetScale() const;
  CMarker makeMarker(int index) const;
  HRESULT explodeMarkers(KyExplodedEntities& ents) const;
  HRESULT explodeMarker(KyExplodedEntities& ents, const CMarker& cmarker) const;
  // Names, flags, crossing points and naming type; the target keeps its cuts, identity, short id
  // and parameter manager.
  void copyFrom(const CAxis& other);
  void SetShortId(uint16_t id) { m_shortid = id; }
  uint16_t GetShortId() const { return m_shortid; }
  static bool isValidMarkerName(const wchar_t* name) { return NamingRangeCache::registerName(KyrStringW(name)); }
  const KyrArray<MarkerCut, const MarkerCut&>& markerCuts() const { return m_markercuts; }
  // The crossing points of two axes; true with no point for two equal curves.
  bool intersectWith(const CAxis& other, AxisPointArray& points) const;

  // Names other parts of the system use.
  KyrStringW getMarker(int index) const;
  int getMarkersCount() const { return GetMarkersCount(); }
  bool setMarker(const wchar_t* name, int index, bool validate);
  bool removeMarker(int index) { return RemoveMarkerAt(index); }

 protected:
  // The axis line in the manager's colour, weight and line type, cut by the marker cuts unless
  // simple; the first piece takes the running sub-entity marker.
  HRESULT drawAxisLine(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) const;
  // A plain polyline entity of the axis line (full, without crossing vertices) in its properties.
  HRESULT explodeAxisLine(KyExplodedEntities& ents);

  KyrStringWList m_markers;
  bool m_isMarkerHidden = false;
  bool m_isAxisHidden = false;
  int32_t m_namingType = chunk_naming_type_any;
  AxisPointArray m_crossPoints;
  KyrArray<MarkerCut, const MarkerCut&> m_markercuts;
  kyrWorkID m_guid;
  uint16_t m_shortid = 0;
  const IAxisParamManager* m_pm = nullptr;  // not owned
};
