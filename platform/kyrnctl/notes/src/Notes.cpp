// The stand-alone leader and the position note.
#include <algorithm>
#include <cmath>
#include <string>

#include "kyrnctl/CKyBaseLeader.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyEntitySupport.h"
#include "KyNoteFields.h"
#include "kyrcore/kyrtrace.h"

namespace {

class KyLeader : public CKyBaseLeader {
 public:
  KyLeader() { RegisterInterface(IID_IKyLeader, static_cast<IKyBaseLeader*>(this)); }
  const IID& getClassID() override { return IID_IKyLeader; }
};

constexpr WORD kNoteMajor = 1;

class KyLeaderNote : public CKyPointLeader, public IKyLeaderNote {
 public:
  KyLeaderNote() { RegisterInterface(IID_IKyLeaderNote, static_cast<IKyLeaderNote*>(this)); }
  const IID& getClassID() override { return IID_IKyLeaderNote; }

  KyGePoint3d getTextPosition() override { return m_position; }
  HRESULT setTextPosition(const KyGePoint3d& point) override {
    RETERRIF(!kyrFinite(point), E_INVALIDARG);
    writeEnabled();
    m_position = point;
    return S_OK;
  }
  KyrStringW getText(int32_t line) override { return KyrStringW(m_fields.text(line).c_str()); }
  HRESULT setText(int32_t line, const wchar_t* text) override { return m_fields.setText(*this, line, text); }
  HRESULT addLeader(const KyGePoint3d& start, const KyGePoint3d& end, int32_t parent, int32_t arrow, double size, double width,
                    const KyGeometryParam& reference, int32_t* index) override {
    return addSegment(start, end, parent, arrow, size, width, reference, index);
  }
  HRESULT getLeaders(kyrIntArray& leaders) override {
    leaders.RemoveAll();
    for (size_t i = 0; i < m_segments.size(); ++i)
      if (m_segments[i].parent < 0) leaders.Add(int32_t(i));
    return S_OK;
  }
  HRESULT moveStart(int32_t leader, const KyGePoint3d& point) override { return setSegStart(point, leader); }
  HRESULT moveEnd(int32_t leader, const KyGePoint3d& point) override { return setSegEnd(point, leader); }
  KyGePoint3d getStart(int32_t leader) override { return getSegStart(leader); }
  double getHeight() override { return m_height; }
  HRESULT setHeight(double height) override {
    RETERRIF(!(height > 0.0) || !std::isfinite(height), E_INVALIDARG);
    writeEnabled();
    m_height = height;
    return S_OK;
  }
  int32_t getPlacement() override { return m_placement; }
  HRESULT setPlacement(int32_t placement) override {
    RETERRIF(placement != 0 && placement != 1, E_INVALIDARG);
    writeEnabled();
    m_placement = placement;
    return S_OK;
  }
  bool getShelf() override { return m_shelf; }
  HRESULT setShelf(bool on) override {
    writeEnabled();
    m_shelf = on;
    return S_OK;
  }
  double getNoteScale() override { return m_scale; }
  HRESULT setNoteScale(double scale) override {
    RETERRIF(!(scale > 0.0) || !std::isfinite(scale), E_INVALIDARG);
    writeEnabled();
    m_scale = scale;
    return S_OK;
  }
  HRESULT FormatProperty(const wchar_t* line, const wchar_t* templ, IKyObject* source) override {
    return m_fields.format(*this, line, templ, source);
  }

  HRESULT onReactor(IKyObject* source, int32_t reason) override {
    RETERRIF(!source, E_POINTER);
    const HRESULT hr = CKyBaseLeader::onReactor(source, reason);
    if (reason == 2) return S_OK;  // an erased source leaves the texts as they were
    return m_fields.refresh(*this, source) ? S_OK : hr;
  }

  HRESULT onWrite(IKyrStream* stream) override {
    RETERRIF(!stream, E_POINTER);
    ERRRET2(stream->putVersion(kNoteMajor, 0));
    stream->putPoint(m_position);
    m_fields.write(stream);
    stream->putDouble(m_height);
    stream->putDword(DWORD(m_placement));
    stream->putBool(m_shelf);
    stream->putDouble(m_scale);
    // A failing leader block ends the write at once.
    ERRRET2(CKyBaseLeader::onWrite(stream));
    stream->writeVersionBlockEnd();
    return stream->getError();
  }

  HRESULT onRead(IKyrStream* stream) override {
    if (const HRESULT opened = kyrOpenReadBlock(stream, L"KyLeaderNote", kNoteMajor); opened != S_OK) return opened;
    KyGePoint3d position;
    KyNoteFields fields;
    double height = 0.0, scale = 0.0;
    int32_t placement = 0;
    bool shelf = true;
    std::vector<KyTBLSegment> segments;
    stream->getPoint(position);
    fields.read(stream);
    stream->getDouble(height);
    stream->getDword(placement);
    stream->getBool(shelf);
    HRESULT hr = stream->getDouble(scale);
    if (SUCCEEDED(hr)) hr = readLeaderBlock(stream, segments);
    stream->readVersionBlockEnd();
    if (SUCCEEDED(hr)) hr = stream->getError();
    ERRRET2(hr);
    RETERRIF(!kyrFinite(position) || !(height > 0.0) || !std::isfinite(height) || !(scale > 0.0) || !std::isfinite(scale), E_FAIL);
    RETERRIF(placement != 0 && placement != 1, E_FAIL);
    m_position = position;
    m_fields = fields;
    m_height = height;
    m_placement = placement;
    m_shelf = shelf;
    m_scale = scale;
    m_segments = std::move(segments);
    return S_OK;
  }

 protected:
  HRESULT onDrawBL(IKyGeometryBuilder* builder, int32_t, const KyGeMatrix3d&) override {
    const double height = m_height * m_scale;
    const double gap = height * 0.25;
    const KyGePoint3d far = shelfEnd(builder);
    if (m_shelf) builder->addLine(m_position, far);
    const KyGePoint3d mid = m_position + (far - m_position) * 0.5;
    const double keep = builder->getTextHeight();
    builder->setTextHeight(height);
    const std::wstring& above = m_fields.text(0);
    const std::wstring& below = m_fields.text(1);
    if (!above.empty()) builder->addText(mid + KyGeVector3d(0, gap, 0), KyGeVector3d::kXAxis, above.c_str(), nullptr, 1, 2);
    if (!below.empty()) builder->addText(mid - KyGeVector3d(0, gap, 0), KyGeVector3d::kXAxis, below.c_str(), nullptr, 1, 0);
    builder->setTextHeight(keep);
    return S_OK;
  }
  // The shelf end is offered even with the shelf hidden: callers place their own grips from it.
  HRESULT getGripsBL(KyGripDataArray& grips, double) override {
    MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
    RETERRIF(!builder, E_OUTOFMEMORY);
    grips.Add(kyrNewDragGrip(shelfEnd(builder), kKyLeaderGrip_ShelfEnd));
    return S_OK;
  }
  // The shelf's length follows the texts; dragging its end past the text position turns it over.
  HRESULT moveGripBL(KyGripData* grip, const KyGeVector3d& offset) override {
    if (grip->m_id != kKyLeaderGrip_ShelfEnd) return S_FALSE;
    const double along = (grip->m_pntRef + offset).x - m_position.x;
    const int32_t placement = along < 0.0 ? 1 : along > 0.0 ? 0 : m_placement;
    return placement == m_placement ? S_OK : setPlacement(placement);
  }

 private:
  // The far end of the shelf: the wider text line and a gap at each side, from the text position
  // towards the placement.
  KyGePoint3d shelfEnd(IKyGeometryBuilder* builder) const {
    const double height = m_height * m_scale;
    double width = 0.0;
    for (int32_t line = 0; line < 2; ++line) width = std::max(width, builder->getTextWidth(m_fields.text(line).c_str(), height));
    width += 0.5 * height;
    const double sign = m_placement == 1 ? -1.0 : 1.0;
    return m_position + KyGeVector3d(sign * width, 0, 0);
  }

  KyNoteFields m_fields;
  double m_height = 3.5;
  int32_t m_placement = 0;
  bool m_shelf = true;
  double m_scale = 1.0;
};

struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterNotes); }
} g_registration;

}  // namespace

void kyrRegisterNotes(IKyObjectsManager* manager) {
  if (!manager) return;
  manager->registerClass(IID_IKyLeader, CreateAnything<KyLeader>, L"Leader", -1, L"KyLeader", 0, nullptr);
  manager->registerClass(IID_IKyLeaderNote, CreateAnything<KyLeaderNote>, L"Position note", -1, L"KyLeaderNote", 0, nullptr);
}
