// The section mark: a cut line with strokes, view arrows and its label at both ends.
#include <algorithm>
#include <string>
#include <vector>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kyrnctl/IKyMarks.h"
#include "kytyp/IKyrStream.h"
#include "MarkSupport.h"
#include "kytyp/kyrGeomPrims.h"
#include "kyrcore/kyrtrace.h"

using namespace kyrmarks;

namespace {

constexpr WORD kMajor = 1;
constexpr int32_t kMaxPoints = 10000;
// Grip keys: this base plus the point index.
constexpr INT_PTR kGripPoint = INT_PTR(1) << 16;
// Sizes before the scale: stroke length and width, arrow length, arrow head, label height.
constexpr double kStroke = 8.0, kStrokeWidth = 0.8, kArrow = 6.0, kHead = 2.5, kLabel = 5.0;

struct Reference {
  int32_t index = 0;
  KyGeometryParam param;
};

class KySectionMark : public KyScaledEntity<IKyEntity>, public IKySectionMark {
 public:
  KySectionMark() : m_points{KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)} {
    RegisterInterface(IID_IKySectionMark, static_cast<IKySectionMark*>(this));
  }
  const IID& getClassID() override { return IID_IKySectionMark; }

  // ---- IKySectionMark ----
  HRESULT getPoints(kyrPoint3dArray& points) override {
    points.RemoveAll();
    for (const KyGePoint3d& p : m_points) points.Add(p);
    return S_OK;
  }
  HRESULT setPoints(const kyrPoint3dArray& points) override;
  KyrStringW getText() override { return KyrStringW(m_text.c_str()); }
  HRESULT setText(const wchar_t* text) override {
    writeEnabled();
    m_text = text ? text : L"";
    return S_OK;
  }
  int32_t getCutOnly() override { return m_cutOnly; }
  HRESULT setCutOnly(int32_t cutOnly) override {
    RETERRIF(cutOnly != 0 && cutOnly != 1, E_INVALIDARG);
    writeEnabled();
    m_cutOnly = cutOnly;
    return S_OK;
  }
  KyGeometryParam getPointParam(int32_t index) override {
    for (const Reference& r : m_refs)
      if (r.index == index) return r.param;
    return KyGeometryParam();
  }
  HRESULT setPointParam(int32_t index, const KyGeometryParam& param) override;
  kyrWorkID getOwnerId() override { return m_owner; }
  HRESULT setOwnerId(const kyrWorkID& owner) override;
  HRESULT update() override {
    follow(nullptr);
    IKyDbObject* db = getDbObject();
    return db ? db->update() : S_FALSE;
  }

  // ---- IKyEntity ----
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD) override { return kyrCopyByStream(this, other); }
  HRESULT onErase(bool) override { return S_OK; }
  HRESULT onExplode(kyrGeomEntArray& parts) override { return kyrDrawnParts(this, parts); }
  HRESULT onReactor(IKyObject* source, int32_t reason) override {
    RETERRIF(!source, E_POINTER);
    if (reason == 2) return S_OK;  // an erased object leaves the mark where it was
    const kyrWorkID id = source->ID();
    return follow(&id) ? S_OK : S_FALSE;
  }
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) override {
    if (code != kKyNotifyCreated) return S_FALSE;
    scaleToDrawingSide();
    for (const Reference& r : m_refs) kyrRegisterReference(ID(), r.param);
    linkOwner();
    return S_OK;
  }
  HRESULT getBoundBlock(_kyrBoundBlock& box) override { return kyrDrawnBounds(this, box); }
  HRESULT getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) override {
    for (size_t i = 0; i < m_points.size(); ++i) grips.Add(kyrNewDragGrip(m_points[i], kGripPoint + INT_PTR(i)));
    return S_OK;
  }
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override { return getPoints(points); }
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) override {
    RETERRIF(!kyrFinite(offset), E_INVALIDARG);
    kyrIntArray indices;
    for (KyGripData* grip : grips)
      if (grip && grip->m_id >= kGripPoint && grip->m_id < kGripPoint + INT_PTR(m_points.size()))
        indices.Add(int32_t(grip->m_id - kGripPoint));
    return indices.IsEmpty() ? S_OK : moveGripPointsAt(indices, offset);
  }
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;

 private:
  bool follow(const kyrWorkID* source);
  void linkOwner() {
    IKyDbObject* db = getDbObject();
    if (db && !m_owner.IsNull()) db->addDependent(m_owner);
  }
  void drawEnd(IKyGeometryBuilder* builder, const KyGePoint3d& end, const KyGePoint3d& inner, const KyGeVector3d& view,
               double scale);

  std::vector<KyGePoint3d> m_points;
  std::wstring m_text;
  int32_t m_cutOnly = 0;
  kyrWorkID m_owner;
  std::vector<Reference> m_refs;
};

HRESULT KySectionMark::setPoints(const kyrPoint3dArray& points) {
  RETERRIF(points.GetSize() < 2 || points.GetSize() > kMaxPoints, E_INVALIDARG);
  for (const KyGePoint3d& p : points) RETERRIF(!kyrFinite(p), E_INVALIDARG);
  writeEnabled();
  m_points.assign(points.begin(), points.end());
  return S_OK;
}

HRESULT KySectionMark::setPointParam(int32_t index, const KyGeometryParam& param) {
  RETERRIF(index < 0 || index >= kMaxPoints, E_INVALIDARG);
  writeEnabled();
  m_refs.erase(std::remove_if(m_refs.begin(), m_refs.end(), [&](const Reference& r) { return r.index == index; }), m_refs.end());
  if (param.isNull()) return S_OK;
  m_refs.push_back(Reference{index, param});
  kyrRegisterReference(ID(), param);
  return S_OK;
}

HRESULT KySectionMark::setOwnerId(const kyrWorkID& owner) {
  writeEnabled();
  IKyDbObject* db = getDbObject();
  if (db && !m_owner.IsNull()) db->removeDependent(m_owner);
  m_owner = owner;
  linkOwner();
  return S_OK;
}

HRESULT KySectionMark::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  RETERRIF(!kyrFinite(offset), E_INVALIDARG);
  for (int32_t i : indices) RETERRIF(i < 0 || i >= int32_t(m_points.size()), E_INVALIDARG);
  if (offset.isZeroLength()) return S_OK;
  writeEnabled();
  for (int32_t i : indices) {
    m_points[i] += offset;
    // A point dragged away no longer follows its object.
    m_refs.erase(std::remove_if(m_refs.begin(), m_refs.end(), [&](const Reference& r) { return r.index == i; }), m_refs.end());
  }
  return S_OK;
}

bool KySectionMark::follow(const kyrWorkID* source) {
  struct Driven {
    int32_t index;
    KyGePoint3d at;
  };
  std::vector<Driven> driven;
  // The reference list is copied: a target may rewrite this mark while it answers (a road turns
  // the mark across itself).
  const std::vector<Reference> refs = m_refs;
  for (const Reference& r : refs) {
    if (source && !(r.param.targetId() == *source)) continue;
    KyGePoint3d at;
    if (kyrResolveReference(r.param, at)) driven.push_back(Driven{r.index, at});
  }
  bool changed = false;
  if (refs.size() == 1 && driven.size() == 1) {
    const Driven& d = driven.front();
    if (d.index >= int32_t(m_points.size())) return false;
    const KyGeVector3d shift = d.at - m_points[d.index];
    if (shift.isZeroLength()) return false;
    writeEnabled();
    for (KyGePoint3d& p : m_points) p += shift;
    return true;
  }
  for (const Driven& d : driven) {
    if (d.index >= int32_t(m_points.size()) || d.at.isEqualTo(m_points[d.index])) continue;
    if (!changed) writeEnabled();
    changed = true;
    m_points[d.index] = d.at;
  }
  return changed;
}

// ---------------------------------------------------------------- drawing

void KySectionMark::drawEnd(IKyGeometryBuilder* builder, const KyGePoint3d& end, const KyGePoint3d& inner, const KyGeVector3d& view,
                            double scale) {
  const KyGeVector3d in = inner - end;
  const double length = in.length();
  if (length <= 0.0) return;
  builder->addLine(end, end + in * (std::min(kStroke * scale, length) / length), kStrokeWidth * scale);
  const KyGePoint3d tip = end + view * (kArrow * scale);
  builder->addLine(end, tip);
  builder->addArrow(tip, end, kArrowClosed, kHead * scale);
  if (m_text.empty()) return;
  // The label stands beyond the arrow's shaft, away from the cut line.
  const KyGePoint3d at = end - in * (kLabel * scale * 0.6 / length) + view * (kArrow * scale * 0.5);
  builder->addText(at, KyGeVector3d::kXAxis, m_text.c_str(), nullptr, 1, 1);
}

HRESULT KySectionMark::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  const double scale = getScale();
  const size_t n = m_points.size();
  if (n < 2) return S_OK;
  // Strokes at the bends, half as long on each side.
  for (size_t i = 1; i + 1 < n; ++i)
    for (const KyGePoint3d* other : {&m_points[i - 1], &m_points[i + 1]}) {
      const KyGeVector3d along = *other - m_points[i];
      const double length = along.length();
      if (length > 0.0)
        builder->addLine(m_points[i], m_points[i] + along * (std::min(kStroke * scale / 2, length) / length), kStrokeWidth * scale);
    }
  // The view looks to the left of the first segment.
  KyGeVector3d first = m_points[1] - m_points[0];
  first.z = 0.0;
  if (first.isZeroLength()) first = KyGeVector3d::kXAxis;
  first.normalize();
  const KyGeVector3d view(-first.y, first.x, 0.0);
  const double keep = builder->getTextHeight();
  builder->setTextHeight(kLabel * scale);
  drawEnd(builder, m_points[0], m_points[1], view, scale);
  drawEnd(builder, m_points[n - 1], m_points[n - 2], view, scale);
  builder->setTextHeight(keep);
  return S_OK;
}

// ---------------------------------------------------------------- transform, copy, stream

HRESULT KySectionMark::onTransform(const KyGeMatrix3d& matrix) {
  std::vector<KyGePoint3d> moved = m_points;
  for (KyGePoint3d& p : moved) {
    p.transformBy(matrix);
    RETERRIF(!kyrFinite(p), E_INVALIDARG);
  }
  writeEnabled();
  m_points = std::move(moved);
  return S_OK;
}

HRESULT KySectionMark::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putDword(DWORD(m_points.size()));
  for (const KyGePoint3d& p : m_points) stream->putPoint(p);
  stream->putString(m_text.c_str());
  stream->putDword(DWORD(m_cutOnly));
  stream->putWorkID(m_owner);
  stream->putDword(DWORD(m_refs.size()));
  for (const Reference& r : m_refs) {
    stream->putDword(DWORD(r.index));
    r.param.write(stream);
  }
  stream->putDouble(getScale());
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT KySectionMark::onRead(IKyrStream* stream) {
  if (const HRESULT opened = kyrOpenReadBlock(stream, L"KySectionMark", kMajor); opened != S_OK) return opened;
  std::vector<KyGePoint3d> points;
  KyrStringW text;
  int32_t cutOnly = 0, count = 0, refCount = 0;
  kyrWorkID owner;
  std::vector<Reference> refs;
  double scale = 0.0;
  HRESULT hr = stream->getDword(count);
  if (SUCCEEDED(hr) && (count < 2 || count > kMaxPoints)) hr = E_FAIL;
  for (int32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
    KyGePoint3d p;
    hr = stream->getPoint(p);
    if (SUCCEEDED(hr) && !kyrFinite(p)) hr = E_FAIL;
    points.push_back(p);
  }
  if (SUCCEEDED(hr)) {
    stream->getString(text);
    stream->getDword(cutOnly);
    stream->getWorkID(owner);
    hr = stream->getDword(refCount);
  }
  if (SUCCEEDED(hr) && (refCount < 0 || refCount > kMaxPoints)) hr = E_FAIL;
  for (int32_t i = 0; SUCCEEDED(hr) && i < refCount; ++i) {
    Reference r;
    stream->getDword(r.index);
    hr = r.param.read(stream);
    if (SUCCEEDED(hr) && (r.index < 0 || r.index >= kMaxPoints)) hr = E_FAIL;
    refs.push_back(r);
  }
  if (SUCCEEDED(hr)) hr = stream->getDouble(scale);
  stream->readVersionBlockEnd();
  if (SUCCEEDED(hr)) hr = stream->getError();
  ERRRET2(hr);
  RETERRIF((cutOnly != 0 && cutOnly != 1) || !positive(scale), E_FAIL);
  m_points = std::move(points);
  m_text = text.c_str();
  m_cutOnly = cutOnly;
  m_owner = owner;
  m_refs = std::move(refs);
  m_scale = scale;
  return S_OK;
}

}  // namespace

void kyrmarks::registerSectionMark(IKyObjectsManager* manager) {
  manager->registerClass(IID_IKySectionMark, CreateAnything<KySectionMark>, L"Section mark", -1, L"KySectionMark", 0, nullptr);
}
