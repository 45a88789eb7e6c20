// The layers note: a leader to a shelf that carries a list of lines, one per layer.
#include <algorithm>
#include <string>
#include <vector>

#include "kyrnctl/CKyBaseLeader.h"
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
constexpr int32_t kMaxLines = 1000;
// The leader's mark on the layers it points at.
constexpr int32_t kArrow = kArrowDot;
constexpr double kArrowSize = 1.5;

class KyLayersNote : public KyScaledEntity<CKyPointLeader>, public IKyLayersNote {
 public:
  KyLayersNote() { RegisterInterface(IID_IKyLayersNote, static_cast<IKyLayersNote*>(this)); }
  const IID& getClassID() override { return IID_IKyLayersNote; }

  // ---- IKyLayersNote ----
  KyGePoint3d getFirstPoint() override { return m_segments.empty() ? m_position : m_segments.front().start; }
  HRESULT setFirstPoint(const KyGePoint3d& point) override {
    RETERRIF(!kyrFinite(point), E_INVALIDARG);
    if (m_segments.empty()) return addSegment(point, m_position, -1, kArrow, kArrowSize, -1.0, KyGeometryParam());
    return setSegStart(point, 0);
  }
  KyGePoint3d getSecondPoint() override { return m_position; }
  HRESULT setSecondPoint(const KyGePoint3d& point) override {
    RETERRIF(!kyrFinite(point), E_INVALIDARG);
    return moveSymbol(point - m_position);
  }
  HRESULT getLines(KyLayersNoteLineArray& lines) override {
    lines.RemoveAll();
    for (const KyLayersNoteLine& line : m_lines) lines.Add(line);
    return S_OK;
  }
  HRESULT setLines(const KyLayersNoteLineArray& lines) override {
    RETERRIF(lines.GetSize() > kMaxLines, E_INVALIDARG);
    writeEnabled();
    m_lines.assign(lines.begin(), lines.end());
    return S_OK;
  }
  KyrStringW getText() override;
  HRESULT setText(const wchar_t* text) override;
  int32_t getSetting() override { return m_setting; }
  HRESULT setSetting(int32_t setting) override {
    RETERRIF(setting != 0 && setting != 1, E_INVALIDARG);
    writeEnabled();
    m_setting = setting;
    return S_OK;
  }
  double getHeight() override { return m_height; }
  HRESULT setHeight(double height) override {
    RETERRIF(!positive(height), E_INVALIDARG);
    writeEnabled();
    m_height = height;
    return S_OK;
  }
  HRESULT setFirstParam(const KyGeometryParam& param) override {
    if (m_segments.empty()) {
      ERRRET2(setFirstPoint(m_position));
    }
    ERRRET2(setSegParam(param, 0));
    follow(0, nullptr);
    return S_OK;
  }

  // ---- IKyEntity ----
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override {
    const HRESULT hr = CKyBaseLeader::onNotify(code, values);
    if (code == kKyNotifyCreated) scaleToDrawingSide();
    return hr;
  }

 protected:
  HRESULT onDrawBL(IKyGeometryBuilder* builder, int32_t, const KyGeMatrix3d&) override;

 private:
  std::vector<KyLayersNoteLine> m_lines;
  int32_t m_setting = 0;
  double m_height = 2.5;
};

KyrStringW KyLayersNote::getText() {
  std::wstring text;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (i) text += L'\n';
    text += m_lines[i].text.c_str();
  }
  return KyrStringW(text.c_str());
}

HRESULT KyLayersNote::setText(const wchar_t* text) {
  std::vector<KyLayersNoteLine> lines;
  const std::wstring all = text ? text : L"";
  for (size_t from = 0; !all.empty();) {
    const size_t to = all.find(L'\n', from);
    KyLayersNoteLine line;
    line.text = all.substr(from, to == std::wstring::npos ? std::wstring::npos : to - from).c_str();
    lines.push_back(line);
    RETERRIF(int32_t(lines.size()) > kMaxLines, E_INVALIDARG);
    if (to == std::wstring::npos) break;
    from = to + 1;
  }
  writeEnabled();
  m_lines = std::move(lines);
  return S_OK;
}

HRESULT KyLayersNote::onDrawBL(IKyGeometryBuilder* builder, int32_t, const KyGeMatrix3d&) {
  const double height = m_height * getScale();
  const double gap = height * 0.25;
  const double pitch = height * 1.5;
  double width = 0.0;
  for (const KyLayersNoteLine& line : m_lines) width = std::max(width, builder->getTextWidth(line.text.c_str(), height));
  width += 2 * gap;
  const double sign = m_setting == 1 ? -1.0 : 1.0;
  const KyGeVector3d shelf(sign * width, 0, 0);
  builder->addLine(m_position, m_position + shelf);
  const double keep = builder->getTextHeight();
  builder->setTextHeight(height);
  // The last line stands on the shelf, the first on top.
  const int hAlign = m_setting == 1 ? 2 : 0;
  const KyGeVector3d inset(sign * gap, 0, 0);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const double rise = pitch * double(m_lines.size() - 1 - i);
    const KyGePoint3d base = m_position + KyGeVector3d(0, rise, 0);
    if (!m_lines[i].text.IsEmpty()) builder->addText(base + inset + KyGeVector3d(0, gap, 0), KyGeVector3d::kXAxis, m_lines[i].text.c_str(), nullptr, hAlign, 2);
    if ((m_lines[i].kind & kKyLayersLine_Underlined) && i + 1 < m_lines.size()) builder->addLine(base, base + shelf);
  }
  builder->setTextHeight(keep);
  return S_OK;
}

HRESULT KyLayersNote::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putPoint(m_position);
  stream->putDword(DWORD(m_lines.size()));
  for (const KyLayersNoteLine& line : m_lines) {
    stream->putString(line.text);
    stream->putDword(DWORD(line.kind));
  }
  stream->putDword(DWORD(m_setting));
  stream->putDouble(m_height);
  stream->putDouble(getScale());
  // A failing leader block ends the write at once.
  ERRRET2(CKyBaseLeader::onWrite(stream));
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT KyLayersNote::onRead(IKyrStream* stream) {
  if (const HRESULT opened = kyrOpenReadBlock(stream, L"KyLayersNote", kMajor); opened != S_OK) return opened;
  KyGePoint3d position;
  std::vector<KyLayersNoteLine> lines;
  int32_t count = 0, setting = 0;
  double height = 0.0, scale = 0.0;
  std::vector<KyTBLSegment> segments;
  stream->getPoint(position);
  HRESULT hr = stream->getDword(count);
  if (SUCCEEDED(hr) && (count < 0 || count > kMaxLines)) hr = E_FAIL;
  for (int32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
    KyLayersNoteLine line;
    stream->getString(line.text);
    hr = stream->getDword(line.kind);
    lines.push_back(line);
  }
  if (SUCCEEDED(hr)) {
    stream->getDword(setting);
    stream->getDouble(height);
    hr = stream->getDouble(scale);
  }
  if (SUCCEEDED(hr)) hr = readLeaderBlock(stream, segments);
  stream->readVersionBlockEnd();
  if (SUCCEEDED(hr)) hr = stream->getError();
  ERRRET2(hr);
  RETERRIF(!kyrFinite(position) || (setting != 0 && setting != 1) || !positive(height) || !positive(scale), E_FAIL);
  m_position = position;
  m_lines = std::move(lines);
  m_setting = setting;
  m_height = height;
  m_scale = scale;
  m_segments = std::move(segments);
  return S_OK;
}

}  // namespace

void kyrmarks::registerLayersNote(IKyObjectsManager* manager) {
  manager->registerClass(IID_IKyLayersNote, CreateAnything<KyLayersNote>, L"Layers note", -1, L"KyLayersNote", 0, nullptr);
}
