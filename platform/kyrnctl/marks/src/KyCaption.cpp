// The caption: a caption line at a position with up to four lines below it.
#include <algorithm>
#include <string>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kyrnctl/IKyMarks.h"
#include "kytyp/IKyrStream.h"
#include "MarkSupport.h"
#include "kyrcore/kyrtrace.h"

using namespace kyrmarks;

namespace {

constexpr WORD kMajor = 1;
constexpr INT_PTR kGripPosition = 1;
// Text heights before the scale.
constexpr double kCaptionHeight = 5.0;
constexpr double kLineHeight = 3.5;

class KyCaption : public KyScaledEntity<IKyEntity>, public IKyCaption {
 public:
  KyCaption() { RegisterInterface(IID_IKyCaption, static_cast<IKyCaption*>(this)); }
  const IID& getClassID() override { return IID_IKyCaption; }

  // ---- IKyCaption ----
  HRESULT getRecord(KyCaptionRecord& record) override {
    record = m_record;
    return S_OK;
  }
  HRESULT setRecord(const KyCaptionRecord& record) override {
    RETERRIF(!kyrFinite(record.position), E_INVALIDARG);
    writeEnabled();
    m_record = record;
    return S_OK;
  }
  KyrStringW getText() override { return m_record.texts[1]; }
  HRESULT setText(const wchar_t* text) override {
    writeEnabled();
    m_record.texts[1] = text ? text : L"";
    return S_OK;
  }
  HRESULT update() override {
    IKyDbObject* db = getDbObject();
    return db ? db->update() : S_FALSE;
  }

  // ---- IKyEntity ----
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override {
    KyGePoint3d p = m_record.position;
    p.transformBy(matrix);
    RETERRIF(!kyrFinite(p), E_INVALIDARG);
    writeEnabled();
    m_record.position = p;
    return S_OK;
  }
  HRESULT copyFrom(IKyEntity* other, DWORD) override { return kyrCopyByStream(this, other); }
  HRESULT onErase(bool) override { return S_OK; }
  HRESULT onExplode(kyrGeomEntArray& parts) override { return kyrDrawnParts(this, parts); }
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) override {
    if (code != kKyNotifyCreated) return S_FALSE;
    scaleToDrawingSide();
    return S_OK;
  }
  HRESULT getBoundBlock(_kyrBoundBlock& box) override { return kyrDrawnBounds(this, box); }
  HRESULT getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) override {
    grips.Add(kyrNewDragGrip(m_record.position, kGripPosition));
    return S_OK;
  }
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override {
    points.RemoveAll();
    points.Add(m_record.position);
    return S_OK;
  }
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) override {
    RETERRIF(!kyrFinite(offset), E_INVALIDARG);
    for (KyGripData* grip : grips)
      if (grip && grip->m_id == kGripPosition) return move(offset);
    return S_OK;
  }
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override {
    RETERRIF(!kyrFinite(offset), E_INVALIDARG);
    for (int32_t i : indices) RETERRIF(i != 0, E_INVALIDARG);
    return indices.IsEmpty() ? S_OK : move(offset);
  }

 private:
  HRESULT move(const KyGeVector3d& offset) {
    writeEnabled();
    m_record.position += offset;
    return S_OK;
  }

  KyCaptionRecord m_record;
};

HRESULT KyCaption::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  const double scale = getScale();
  const double height = kCaptionHeight * scale, lineHeight = kLineHeight * scale;
  const KyCaptionRecord& r = m_record;
  std::wstring caption;
  if ((r.format & kKyCaption_Prefix) && !r.texts[0].IsEmpty()) caption = std::wstring(r.texts[0].c_str()) + L" ";
  caption += r.texts[1].c_str();
  caption += r.texts[2].c_str();
  const bool centred = (r.format & kKyCaption_Centred) != 0;
  const int hAlign = centred ? 1 : 0;
  const double keep = builder->getTextHeight();
  builder->setTextHeight(height);
  if (!caption.empty()) builder->addText(r.position, KyGeVector3d::kXAxis, caption.c_str(), nullptr, hAlign, 2);
  double below = height * 0.3;
  if ((r.format & kKyCaption_Underline) && !caption.empty()) {
    const double width = builder->getTextWidth(caption.c_str(), height);
    const KyGePoint3d left = r.position + KyGeVector3d(centred ? -width / 2 : 0.0, -below, 0);
    builder->addLine(left, left + KyGeVector3d(width, 0, 0));
  }
  builder->setTextHeight(lineHeight);
  for (int i = 3; i < 7; ++i) {
    if (r.texts[i].IsEmpty()) continue;
    below += lineHeight * 0.5;
    builder->addText(r.position - KyGeVector3d(0, below, 0), KyGeVector3d::kXAxis, r.texts[i].c_str(), nullptr, hAlign, 0);
    below += lineHeight;
  }
  builder->setTextHeight(keep);
  return S_OK;
}

HRESULT KyCaption::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  const KyCaptionRecord& r = m_record;
  stream->putPoint(r.position);
  stream->putInt64(r.values[0]);
  stream->putInt64(r.values[1]);
  for (const KyrStringW& t : r.texts) stream->putString(t);
  stream->putDword(DWORD(r.value));
  stream->putDword(r.format);
  stream->putBytes(r.bytes, DWORD(sizeof r.bytes));
  stream->putDouble(getScale());
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT KyCaption::onRead(IKyrStream* stream) {
  if (const HRESULT opened = kyrOpenReadBlock(stream, L"KyCaption", kMajor); opened != S_OK) return opened;
  KyCaptionRecord r;
  kyrByteArray bytes;
  double scale = 0.0;
  stream->getPoint(r.position);
  stream->getInt64(r.values[0]);
  stream->getInt64(r.values[1]);
  for (KyrStringW& t : r.texts) stream->getString(t);
  stream->getDword(r.value);
  stream->getDword(r.format);
  stream->getBytes(bytes);
  const HRESULT hr = stream->getDouble(scale);
  stream->readVersionBlockEnd();
  ERRRET2(FAILED(hr) ? hr : stream->getError());
  RETERRIF(!kyrFinite(r.position) || !positive(scale) || bytes.GetSize() != int64_t(sizeof r.bytes), E_FAIL);
  for (size_t i = 0; i < sizeof r.bytes; ++i) r.bytes[i] = bytes[int64_t(i)];
  m_record = r;
  m_scale = scale;
  return S_OK;
}

}  // namespace

void kyrmarks::registerCaption(IKyObjectsManager* manager) {
  manager->registerClass(IID_IKyCaption, CreateAnything<KyCaption>, L"Caption", -1, L"KyCaption", 0, nullptr);
}
