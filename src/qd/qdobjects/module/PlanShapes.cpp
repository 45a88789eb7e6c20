// Segments, vector paths and polylines of plan outlines; the enumerated-property look-up; hatches.
#include "module/PlanShapes.h"

#include "kytyp/IKyEntity.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrGeomPrims.h"
#include "module/PlanFunctions.h"
#include "qdcore/QDGlobal.h"
#include "qdcore/QDHatchParams.h"
#include "qdcore/QDStorages.h"
#include "qdcore/QDStreams.h"
#include "qdparams/IQDManager.h"

void QDVectorList::clear() {
  for (int32_t i = 0; i < GetSize(); ++i)
    if ((*this)[i]) (*this)[i]->Release();
  RemoveAll();
}

HRESULT writeVectors(const QDVectorList& vectors, IKyrStream* stream) {
  IVectorStorage* storage = CreateVectorStorage();
  if (!storage) return E_OUTOFMEMORY;
  for (int32_t i = 0; i < vectors.GetSize(); ++i) storage->add(vectors[i]);
  QDWriteVectors(stream, storage);
  storage->Release();
  return S_OK;
}

HRESULT readVectors(QDVectorList& vectors, IKyrStream* stream) {
  IVectorStorage* storage = CreateVectorStorage();
  if (!storage) return E_OUTOFMEMORY;
  const long hr = QDReadVectors(stream, storage);
  if (hr >= 0)
    for (int i = 0; i < storage->count(); ++i) {
      CVector* v = storage->getAt(i);
      v->AddRef();
      vectors.Add(v);
    }
  storage->Release();
  return hr < 0 ? HRESULT(hr) : S_OK;
}

HRESULT addLinesFromVectors(MLineArray& lines, IVectorStorage* walker) {
  if (!walker) return S_OK;
  for (walker->first(); !walker->isEnd(); walker->next()) {
    const CVector* v = walker->current();
    if (!v) continue;
    if (v->GetKind() == CVector::kCircle) {
      const FPoint c = v->GetCenter();
      const double r = v->GetRadius();
      lines.Add(MLine(FPoint(c.x - r, c.y), FPoint(c.x + r, c.y), 1.0));
      lines.Add(MLine(FPoint(c.x + r, c.y), FPoint(c.x - r, c.y), 1.0));
    } else if (v->GetLine().isValid()) {
      lines.Add(v->GetLine());
    }
  }
  return S_OK;
}

int32_t linesToPolylines(const MLineArray& lines, kyrPline3dList& out) {
  out.RemoveAll();
  kyrPline3d working;
  for (int32_t i = 0; i < lines.GetSize(); ++i) {
    const MLine& line = lines[i];
    working.addVertex(KyGePoint3d(line.start.x, line.start.y, 0), line.bulge);
    const KyGePoint3d first = working.getPointAt(0);
    const double dx = line.end.x - first.x, dy = line.end.y - first.y;
    if (dx * dx + dy * dy - kQDEqualPoint2 <= 0.0) {
      working.setClosed(true);
      out.Add(working);
      working = kyrPline3d();
    }
  }
  return out.GetSize();
}

HRESULT linesFromPolylines(MLineArray& lines, const kyrPline3dList& polylines) {
  lines.RemoveAll();
  for (int32_t i = 0; i < polylines.GetSize(); ++i) {
    kyrPline3d closed(polylines[i]);
    closed.setClosed(true);
    kyrGeomEntList parts;
    closed.explode(parts);
    for (int32_t k = 0; k < parts.GetSize(); ++k) lines.Add(MLine(parts[k]));
  }
  return S_OK;
}

void addPointToRect(FRect& rect, const FPoint& p) {
  if (p.x < rect.left - kQDEqualPoint) rect.left = p.x;
  if (p.x > rect.right + kQDEqualPoint) rect.right = p.x;
  if (p.y < rect.bottom - kQDEqualPoint) rect.bottom = p.y;
  if (p.y > rect.top + kQDEqualPoint) rect.top = p.y;
}

int32_t getEnumPropertyIndex(IKyEntity* entity, const wchar_t* name, const KYRVariant& value) {
  if (value.GetType() == KYRVariant::kInt || value.GetType() == KYRVariant::kInt64) return value.GetAsInt();
  if (value.GetType() != KYRVariant::kString || !entity) return -1;
  KyPropertyInfo info;
  if (FAILED(entity->getPropertyInfo(name, info, 0))) return -1;
  if (info.m_vChoices.GetType() != KYRVariant::kStringArray) return -1;
  const KyrStringArray& choices = info.m_vChoices.GetStringArray();
  const KyrStringW text = value.GetAsString();
  for (int32_t i = 0; i < choices.GetSize(); ++i)
    if (choices[i] == text) return i;
  return -1;
}

namespace {
void prepare(const QD_HatchParams& hatch, IKyGeometryBuilder* builder) {
  resetBuilderTraits(builder);
  builder->setColor(hatch.color);
  builder->setLineWeight(hatch.lineWeight);
}

// The hatch just added takes the record's second switch and origin.
void finish(const QD_HatchParams& hatch, IKyGeometryBuilder* builder) {
  kyrGeomEntArray& entries = builder->getEntries();
  if (entries.GetSize() == 0) return;
  KyrEntityGeometry& last = entries[entries.GetSize() - 1];
  if (last.geometryType() != kKyrHatch) return;
  last.hatch()->m_bDouble = hatch.flag2 != 0;
  last.hatch()->m_origin = KyGePoint3d(hatch.origin.x, hatch.origin.y, 0);
}

template <class Outline>
void drawHatch(const Outline& outline, const QD_HatchParams& hatch, IKyGeometryBuilder* builder, double factor,
               int32_t flag) {
  prepare(hatch, builder);
  if (hatch.kind == 1)
    builder->addFilledOutline(outline, hatch.angle, hatch.scale2 * factor, hatch.flag1 != 0, hatch.background, flag);
  else
    builder->addHatch(outline, hatch.pattern.c_str(), hatch.angle, hatch.scale * factor, hatch.kind - 1,
                      hatch.background, hatch.scale2, flag);
  finish(hatch, builder);
}
}  // namespace

int32_t drawHatchOnPolyline(const kyrPline3d& outline, const QD_HatchParams& hatch, IKyGeometryBuilder* builder,
                            double factor, int32_t flag) {
  if (hatch.kind == 0) return 1;
  drawHatch(outline, hatch, builder, factor, flag);
  return 0;
}

int32_t drawHatchOnContours(const kyrPline3dList& outline, const QD_HatchParams& hatch, IKyGeometryBuilder* builder,
                            double factor, int32_t flag) {
  if (hatch.kind == 0) return 1;
  drawHatch(outline, hatch, builder, factor, flag);
  return 0;
}

int32_t drawHatchOnFirstFigure(const QD_ComponentList& figures, const QD_HatchParams& hatch, IKyGeometryBuilder* builder,
                               double factor) {
  if (figures.GetSize() == 0 || hatch.kind <= 0) return 0;
  kyrPline3dList outline;
  for (int32_t i = 0; i < figures[0].plines.GetSize(); ++i) outline.Add(figures[0].plines[i]);
  drawHatch(outline, hatch, builder, factor, 1);
  return 0;
}

bool polylineToPointsAndBulges(KyrArray<KyGePoint3d, const KyGePoint3d&>& points, KyrArray<double, double>& bulges,
                               const kyrPline3d& polyline) {
  if (!gpQDGlobal) {
    points.RemoveAll();
    bulges.RemoveAll();
    return false;
  }
  return gpQDGlobal->SplitPolyline(points, bulges, polyline);
}
