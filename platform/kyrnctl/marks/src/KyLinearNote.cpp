// The linear note: two text lines along a segment between two line points.
#include <algorithm>
#include <string>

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

class KyLinearNote : public KyScaledEntity<IKyEntity>, public IKyLinearNote {
 public:
  KyLinearNote() { RegisterInterface(IID_IKyLinearNote, static_cast<IKyLinearNote*>(this)); }
  const IID& getClassID() override { return IID_IKyLinearNote; }

  // ---- IKyLinearNote ----
  KyGePoint3d getFirstPoint() override { return m_points[0]; }
  HRESULT setFirstPoint(const KyGePoint3d& point) override { return setPoint(m_points[0], point); }
  KyGePoint3d getSecondPoint() override { return m_points[1]; }
  HRESULT setSecondPoint(const KyGePoint3d& point) override { return setPoint(m_points[1], point); }
  KyGePoint3d getTextPoint() override { return m_textPoint; }
  HRESULT setTextPoint(const KyGePoint3d& point) override { return setPoint(m_textPoint, point); }
  KyrStringW getText(int32_t line) override { return KyrStringW(line == 0 || line == 1 ? m_texts[line].c_str() : L""); }
  HRESULT setText(int32_t line, const wchar_t* text) override {
    RETERRIF(line != 0 && line != 1, E_INVALIDARG);
    writeEnabled();
    m_texts[line] = text ? text : L"";
    return S_OK;
  }
  double getHeight() override { return m_height; }
  HRESULT setHeight(double height) override {
    RETERRIF(!positive(height), E_INVALIDARG);
    writeEnabled();
    m_height = height;
    return S_OK;
  }
  KyGeometryParam getPointParam(int32_t index) override {
    return index == 0 || index == 1 ? m_params[index] : KyGeometryParam();
  }
  HRESULT setPointParam(int32_t index, const KyGeometryParam& param) override {
    RETERRIF(index != 0 && index != 1, E_INVALIDARG);
    writeEnabled();
    m_params[index] = param;
    kyrRegisterReference(ID(), param);
    return S_OK;
  }
  bool getFlipped() override { return m_flipped; }
  HRESULT setFlipped(bool flipped) override {
    writeEnabled();
    m_flipped = flipped;
    return S_OK;
  }

  // ---- IKyEntity ----
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD) override { return kyrCopyByStream(this, other); }
  HRESULT onErase(bool) override { return S_OK; }
  HRESULT onExplode(kyrGeomEntArray& parts) override { return kyrDrawnParts(this, parts); }
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override { return kyrDrawnBounds(this, box); }
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;

 private:
  HRESULT setPoint(KyGePoint3d& member, const KyGePoint3d& point) {
    RETERRIF(!kyrFinite(point), E_INVALIDARG);
    writeEnabled();
    member = point;
    return S_OK;
  }
  // The segment's unit direction as the text reads it (left to right, else upwards) and the side
  // of line 0.
  void frame(KyGeVector3d& along, KyGeVector3d& up) const;
  bool follow(const kyrWorkID* source);
  HRESULT movePoint(INT_PTR key, const KyGeVector3d& offset);

  KyGePoint3d m_points[2];
  KyGePoint3d m_textPoint;
  std::wstring m_texts[2];
  double m_height = 3.5;
  KyGeometryParam m_params[2];
  bool m_flipped = false;
};

void KyLinearNote::frame(KyGeVector3d& along, KyGeVector3d& up) const {
  along = m_points[1] - m_points[0];
  along.z = 0.0;
  if (along.isZeroLength()) along = KyGeVector3d::kXAxis;
  along.normalize();
  if (along.x < -1e-9 || (std::fabs(along.x) <= 1e-9 && along.y < 0.0)) along = -along;
  up = KyGeVector3d(-along.y, along.x, 0.0);
  if (m_flipped) up = -up;
}

HRESULT KyLinearNote::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  const double height = m_height * getScale();
  const double gap = height * 0.25;
  KyGeVector3d along, up;
  frame(along, up);
  // The segment reaches under the whole text even when the text point lies beyond its ends.
  double half = 0.0;
  for (const std::wstring& t : m_texts)
    if (!t.empty()) half = std::max(half, builder->getTextWidth(t.c_str(), height) / 2 + gap);
  const KyGeVector3d span = m_points[1] - m_points[0];
  const double length = span.length();
  KyGePoint3d from = m_points[0], to = m_points[1];
  if (length > 0.0) {
    const KyGeVector3d unit = span / length;
    const double at = unit.dotProduct(m_textPoint - m_points[0]);
    const double lo = std::min(0.0, at - half), hi = std::max(length, at + half);
    from = m_points[0] + unit * lo;
    to = m_points[0] + unit * hi;
  }
  builder->addLine(from, to);
  if (length > 0.0) {
    builder->addArrow(m_points[0], m_points[1], kArrowTick, height * 0.7);
    builder->addArrow(m_points[1], m_points[0], kArrowTick, height * 0.7);
  }
  const double keep = builder->getTextHeight();
  builder->setTextHeight(height);
  // A text above the segment stands on it (bottom aligned), one below hangs from it (top aligned).
  const int onUp = m_flipped ? 0 : 2, onDown = m_flipped ? 2 : 0;
  if (!m_texts[0].empty()) builder->addText(m_textPoint + up * gap, along, m_texts[0].c_str(), nullptr, 1, onUp);
  if (!m_texts[1].empty()) builder->addText(m_textPoint - up * gap, along, m_texts[1].c_str(), nullptr, 1, onDown);
  builder->setTextHeight(keep);
  return S_OK;
}

bool KyLinearNote::follow(const kyrWorkID* source) {
  KyGePoint3d moved[2] = {m_points[0], m_points[1]};
  bool changed = false;
  for (int i = 0; i < 2; ++i) {
    if (source && !(m_params[i].targetId() == *source)) continue;
    KyGePoint3d at;
    if (!kyrResolveReference(m_params[i], at) || at.isEqualTo(m_points[i])) continue;
    moved[i] = at;
    changed = true;
  }
  if (!changed) return false;
  writeEnabled();
  // The text keeps its place relative to the segment's middle.
  m_textPoint += ((moved[0] - m_points[0]) + (moved[1] - m_points[1])) * 0.5;
  m_points[0] = moved[0];
  m_points[1] = moved[1];
  return true;
}

HRESULT KyLinearNote::onReactor(IKyObject* source, int32_t reason) {
  RETERRIF(!source, E_POINTER);
  if (reason == 2) return S_OK;  // an erased object leaves the note where it was
  const kyrWorkID id = source->ID();
  return follow(&id) ? S_OK : S_FALSE;
}

HRESULT KyLinearNote::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != kKyNotifyCreated) return S_FALSE;
  scaleToDrawingSide();
  for (const KyGeometryParam& p : m_params) kyrRegisterReference(ID(), p);
  return S_OK;
}

// ---------------------------------------------------------------- grips

HRESULT KyLinearNote::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d&, DWORD) {
  grips.Add(kyrNewDragGrip(m_points[0], kKyLinearNoteGrip_First));
  grips.Add(kyrNewDragGrip(m_points[1], kKyLinearNoteGrip_Second));
  grips.Add(kyrNewDragGrip(m_textPoint, kKyLinearNoteGrip_Text));
  KyGeVector3d along, up;
  frame(along, up);
  const KyGePoint3d flip = m_textPoint + up * (m_height * getScale() + 2 * kyrGripUnit(viewUnitSize, gripSize));
  grips.Add(new KyGripMirror(flip, kKyLinearNoteGrip_Flip, this, std::atan2(up.y, up.x), L"Flip"));
  return S_OK;
}

HRESULT KyLinearNote::movePoint(INT_PTR key, const KyGeVector3d& offset) {
  switch (key) {
    case kKyLinearNoteGrip_First:
    case kKyLinearNoteGrip_Second: {
      if (offset.isZeroLength()) return S_OK;
      const int i = key == kKyLinearNoteGrip_First ? 0 : 1;
      writeEnabled();
      m_points[i] += offset;
      // A point moved by hand no longer follows its object.
      m_params[i].purge();
      return S_OK;
    }
    case kKyLinearNoteGrip_Text:
      writeEnabled();
      m_textPoint += offset;
      return S_OK;
    case kKyLinearNoteGrip_Flip:
      return setFlipped(!m_flipped);
    default:
      return S_FALSE;  // someone else's grip
  }
}

HRESULT KyLinearNote::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  RETERRIF(!kyrFinite(offset), E_INVALIDARG);
  for (KyGripData* grip : grips) {
    if (!grip) continue;
    ERRRET2(movePoint(grip->m_id, offset));
  }
  return S_OK;
}

HRESULT KyLinearNote::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  points.Add(m_points[0]);
  points.Add(m_points[1]);
  points.Add(m_textPoint);
  return S_OK;
}

HRESULT KyLinearNote::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  RETERRIF(!kyrFinite(offset), E_INVALIDARG);
  for (int32_t i : indices) RETERRIF(i < 0 || i > 2, E_INVALIDARG);
  for (int32_t i : indices) {
    ERRRET2(movePoint(i + 1, offset));
  }
  return S_OK;
}

// ---------------------------------------------------------------- transform, copy, stream

HRESULT KyLinearNote::onTransform(const KyGeMatrix3d& matrix) {
  KyGePoint3d points[3] = {m_points[0], m_points[1], m_textPoint};
  for (KyGePoint3d& p : points) {
    p.transformBy(matrix);
    RETERRIF(!kyrFinite(p), E_INVALIDARG);
  }
  writeEnabled();
  m_points[0] = points[0];
  m_points[1] = points[1];
  m_textPoint = points[2];
  return S_OK;
}

HRESULT KyLinearNote::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putPoint(m_points[0]);
  stream->putPoint(m_points[1]);
  stream->putPoint(m_textPoint);
  stream->putString(m_texts[0].c_str());
  stream->putString(m_texts[1].c_str());
  stream->putDouble(m_height);
  stream->putBool(m_flipped);
  stream->putDouble(getScale());
  m_params[0].write(stream);
  m_params[1].write(stream);
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT KyLinearNote::onRead(IKyrStream* stream) {
  if (const HRESULT opened = kyrOpenReadBlock(stream, L"KyLinearNote", kMajor); opened != S_OK) return opened;
  KyGePoint3d points[3];
  KyrStringW texts[2];
  double height = 0.0, scale = 0.0;
  bool flipped = false;
  KyGeometryParam params[2];
  for (KyGePoint3d& p : points) stream->getPoint(p);
  stream->getString(texts[0]);
  stream->getString(texts[1]);
  stream->getDouble(height);
  stream->getBool(flipped);
  HRESULT hr = stream->getDouble(scale);
  if (SUCCEEDED(hr)) hr = params[0].read(stream);
  if (SUCCEEDED(hr)) hr = params[1].read(stream);
  stream->readVersionBlockEnd();
  if (SUCCEEDED(hr)) hr = stream->getError();
  ERRRET2(hr);
  for (const KyGePoint3d& p : points) RETERRIF(!kyrFinite(p), E_FAIL);
  RETERRIF(!positive(height) || !positive(scale), E_FAIL);
  m_points[0] = points[0];
  m_points[1] = points[1];
  m_textPoint = points[2];
  m_texts[0] = texts[0].c_str();
  m_texts[1] = texts[1].c_str();
  m_height = height;
  m_flipped = flipped;
  m_scale = scale;
  m_params[0] = params[0];
  m_params[1] = params[1];
  return S_OK;
}

}  // namespace

void kyrmarks::registerLinearNote(IKyObjectsManager* manager) {
  manager->registerClass(IID_IKyLinearNote, CreateAnything<KyLinearNote>, L"Linear note", -1, L"KyLinearNote", 0, nullptr);
}
