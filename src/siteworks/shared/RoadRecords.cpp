#include "shared/RoadRecords.h"

#include <cmath>
#include <cstring>

#include "kytyp/IKyObjectsManager.h"
#include "module/SiteUtils.h"

namespace {
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-4; }

void Share(IKyObject*& mine, IKyObject* theirs) {
  if (theirs) theirs->AddRef();
  if (mine) mine->Release();
  mine = theirs;
}
}  // namespace

bool PavementLayer::operator==(const PavementLayer& o) const {
  return m_strStandard == o.m_strStandard && m_strMaterial == o.m_strMaterial && m_strSeries == o.m_strSeries &&
         m_strMark == o.m_strMark && m_nHatchCode == o.m_nHatchCode && m_bAutoAmount == o.m_bAutoAmount &&
         Near(m_dThickness, o.m_dThickness) && Near(m_dConsumption, o.m_dConsumption) && Near(m_dMass, o.m_dMass) &&
         Near(m_dAmount, o.m_dAmount);
}

RoadPlateSeries& RoadPlateSeries::operator=(const RoadPlateSeries& other) {
  if (&other == this) return *this;
  name = other.name;
  id = other.id;
  imageIndex = other.imageIndex;
  stamp = other.stamp;
  parameters = other.parameters;
  parametersText = other.parametersText;
  seriaValues = other.seriaValues;
  markValues = other.markValues;
  Share(entry, other.entry);
  Share(table, other.table);
  Share(part, other.part);
  return *this;
}

RoadPlateSeries::~RoadPlateSeries() {
  Share(entry, nullptr);
  Share(table, nullptr);
  Share(part, nullptr);
}

bool RoadPlateSeriesArray::GetAt(int32_t index, RoadPlateSeries& out) const {
  if (index < 0 || index >= GetSize()) return false;
  out = (*this)[index];
  return true;
}

namespace {
uint64_t Bits(double id) {
  uint64_t bits;
  std::memcpy(&bits, &id, sizeof bits);
  return bits;
}

void TakeOutOfDrawing(IKyObject* part) {
  if (part && gpKyObjManager) gpKyObjManager->removeObject(part);
}
}  // namespace

int32_t RoadPlateSeriesArray::Add(const RoadPlateSeries& record) {
  const int32_t at = KyrArray::Add(record);
  m_positions[Bits(record.id)] = at;
  return at;
}

bool RoadPlateSeriesArray::Remove(double id) {
  const auto it = m_positions.find(Bits(id));
  if (it == m_positions.end()) return false;
  const int32_t at = it->second;
  m_positions.erase(it);
  if (at >= 0 && at < GetSize()) {
    TakeOutOfDrawing((*this)[at].part);
    (*this)[at] = RoadPlateSeries();
  }
  return true;
}

void RoadPlateSeriesArray::Clear() {
  m_positions.clear();
  for (int32_t i = 0; i < GetSize(); ++i) TakeOutOfDrawing((*this)[i].part);
  RemoveAll();
}

int32_t RoadPlateSeriesArray::Find(double id) const {
  const auto it = m_positions.find(Bits(id));
  return it != m_positions.end() && it->second >= 0 && it->second < GetSize() ? it->second : -1;
}

bool IsLayerWithoutPlates(const PavementLayer& layer) {
  const bool noMaterial = layer.m_strMaterial.IsEmpty() || layer.m_strMaterial == LoadResString(56);
  return noMaterial && std::fabs(layer.m_dThickness) <= 1e-4;
}

int CountPlineSegments(const kyrPline3d& pline, int& lines, int& arcs) {
  lines = 0;
  arcs = 0;
  const int verts = pline.numVerts();
  if (verts < 1) return 0;
  const int segs = verts - 1 + (pline.isClosedLogically(gDefPolTol) ? 1 : 0);
  for (int i = 0; i < segs; ++i) {
    const kyrPline3d::SegType kind = pline.segType(i, gDefPolTol);
    if (kind == kyrPline3d::kLine) ++lines;
    else if (kind == kyrPline3d::kArc) ++arcs;
  }
  return segs;
}

bool GetPointRequestBase(const kyrPline3d& pline, KyGePoint3d& base) {
  const int verts = pline.numVerts();
  if (verts < 2) return false;
  base = (verts == 4 && pline.isClosedLogically(gDefPolTol)) ? pline.getPointAt(0) : pline.getPointAt(verts - 2);
  return true;
}

bool SetPointRequestBase(const kyrPline3d& pline, PointInputResult& request) {
  KyGePoint3d base;
  if (!GetPointRequestBase(pline, base)) return false;
  request.m_geometry.empty();
  request.m_geometry.setPoint(base, kKyrPoint);
  request.m_type = kKyrPoint;
  return true;
}

int LayerIndexFromRow(int row) {
  if (row == 0) return 0;
  if (row >= 3 && row <= 5) return row - 2;
  return -1;
}

int EqualizeToMax(int& a, int& b) {
  const int m = a > b ? a : b;
  a = m;
  b = m;
  return m;
}
