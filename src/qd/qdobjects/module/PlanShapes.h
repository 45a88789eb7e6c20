// Conversions between the floor-plan core's segments, vector paths and polylines, the rectangle
// helper, the enumerated-property look-up and the hatch drawing the plan classes share.
#pragma once

#include "kytyp/kyrPline3d.h"
#include "qdcore/QDGeometry.h"
#include "qdobjects/QDPlanRecords.h"

struct IVectorStorage;
class CVector;
class IKyrStream;
class IKyGeometryBuilder;
struct QD_HatchParams;
class IKyEntity;
class KYRVariant;

// A list of core vector paths, each holding one reference.
class QDVectorList : public KyrArray<CVector*, CVector*> {
 public:
  QDVectorList() = default;
  QDVectorList(const QDVectorList&) = delete;
  QDVectorList& operator=(const QDVectorList&) = delete;
  ~QDVectorList() { clear(); }
  void clear();
};
// The core's vector-list block; readVectors appends new vectors and refuses a newer major with
// 0x8004BA10, leaving the list as it was.
HRESULT writeVectors(const QDVectorList& vectors, IKyrStream* stream);
HRESULT readVectors(QDVectorList& vectors, IKyrStream* stream);
// The segment array's block (the core's own form).
inline HRESULT writeLines(const MLineArray& lines, IKyrStream* stream) { return HRESULT(lines.write(stream)); }

// Appends a segment for every item of the storage's walk; a circle becomes two half circles.
HRESULT addLinesFromVectors(MLineArray& lines, IVectorStorage* walker);
// Closed polylines rebuilt from consecutive segments; segments after the last closure are dropped.
int32_t linesToPolylines(const MLineArray& lines, kyrPline3dList& out);
// The segments of the polylines, each taken as closed.
HRESULT linesFromPolylines(MLineArray& lines, const kyrPline3dList& polylines);
// Grows a side only when the point lies more than 1e-5 beyond it.
void addPointToRect(FRect& rect, const FPoint& p);
// The index of an enumerated value: integers as they are, texts by their place among the allowed
// values; -1 otherwise.
int32_t getEnumPropertyIndex(IKyEntity* entity, const wchar_t* name, const KYRVariant& value);

// 1 for a hatch of kind 0 (nothing drawn), else 0.
int32_t drawHatchOnPolyline(const kyrPline3d& outline, const QD_HatchParams& hatch, IKyGeometryBuilder* builder,
                            double factor, int32_t flag);
int32_t drawHatchOnContours(const kyrPline3dList& outline, const QD_HatchParams& hatch, IKyGeometryBuilder* builder,
                            double factor, int32_t flag);
// 0 always; nothing drawn for no figures or a hatch kind of 0 or less.
int32_t drawHatchOnFirstFigure(const QD_ComponentList& figures, const QD_HatchParams& hatch, IKyGeometryBuilder* builder,
                               double factor);
// Through the plan manager; false without one or for fewer than two vertices.
bool polylineToPointsAndBulges(KyrArray<KyGePoint3d, const KyGePoint3d&>& points, KyrArray<double, double>& bulges,
                               const kyrPline3d& polyline);
