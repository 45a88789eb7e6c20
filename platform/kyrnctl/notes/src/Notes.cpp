// The stand-alone leader and the position note.
#include <cmath>
#include <string>

#include "CKyBaseLeader.h"
#include "IKyDocument.h"
#include "IKyGeometryBuilder.h"
#include "IKyrStream.h"
#include "kyrtrace.h"

namespace {

bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

class KyLeader : public CKyBaseLeader {
 public:
  KyLeader() { RegisterInterface(IID_IKyLeader, static_cast<IKyBaseLeader*>(this)); }
  const IID& getClassID() override { return IID_IKyLeader; }
};

constexpr WORD kNoteMajor = 1;

class KyLeaderNote : public CKyBaseLeader, public IKyLeaderNote {
 public:
  KyLeaderNote() { RegisterInterface(IID_IKyLeaderNote, static_cast<IKyLeaderNote*>(this)); }
  const IID& getClassID() override { return IID_IKyLeaderNote; }

  KyGePoint3d getTextPosition() override { return m_position; }
  HRESULT setTextPosition(const KyGePoint3d& point) override {
    RETERRIF(!finite(point), E_INVALIDARG);
    writeEnabled();
    m_position = point;
    return S_OK;
  }
  KyrStringW getText(int32_t line) override { return KyrStringW(line == 0 || line == 1 ? m_texts[line].c_str() : L""); }
  HRESULT setText(int32_t line, const wchar_t* text) override {
    RETERRIF(line != 0 && line != 1, E_INVALIDARG);
    writeEnabled();
    m_texts[line] = text ? text : L"";
    m_templates[line].clear();
    return S_OK;
  }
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
    RETERRIF(!line || !templ, E_INVALIDARG);
    const std::wstring name = line;
    const int32_t index = name == L"String1" ? 0 : name == L"String2" ? 1 : -1;
    RETERRIF(index < 0, E_INVALIDARG);
    writeEnabled();
    m_templates[index] = templ;
    m_sources[index] = source ? source->ID() : kyrWorkID();
    m_texts[index] = evaluate(index, source).c_str();
    if (source && !ID().IsNull()) {
      MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(source);
      if (db) db->addDependent(ID());
    }
    return S_OK;
  }

  HRESULT onReactor(IKyObject* source, int32_t reason) override {
    RETERRIF(!source, E_POINTER);
    HRESULT hr = CKyBaseLeader::onReactor(source, reason);
    if (reason == 2) return S_OK;
    for (int i = 0; i < 2; ++i)
      if (!m_templates[i].empty() && m_sources[i] == source->ID()) {
        const KyrStringW text = evaluate(i, source);
        if (m_texts[i] != text.c_str()) {
          writeEnabled();
          m_texts[i] = text.c_str();
          hr = S_OK;
        }
      }
    return hr;
  }

  HRESULT onWrite(IKyrStream* stream) override {
    RETERRIF(!stream, E_POINTER);
    ERRRET2(stream->putVersion(kNoteMajor, 0));
    stream->putPoint(m_position);
    for (int i = 0; i < 2; ++i) {
      stream->putString(m_texts[i].c_str());
      stream->putString(m_templates[i].c_str());
      stream->putWorkID(m_sources[i]);
    }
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
    RETERRIF(!stream, E_POINTER);
    WORD major = 0;
    const HRESULT opened = kyrReadVersion(stream, L"KyLeaderNote", kNoteMajor, major);
    if (opened != S_OK) return FAILED(opened) ? opened : E_FAIL;
    KyGePoint3d position;
    KyrStringW texts[2], templates[2];
    kyrWorkID sources[2];
    double height = 0.0, scale = 0.0;
    int32_t placement = 0;
    bool shelf = true;
    std::vector<KyTBLSegment> segments;
    stream->getPoint(position);
    for (int i = 0; i < 2; ++i) {
      stream->getString(texts[i]);
      stream->getString(templates[i]);
      stream->getWorkID(sources[i]);
    }
    stream->getDouble(height);
    stream->getDword(placement);
    stream->getBool(shelf);
    HRESULT hr = stream->getDouble(scale);
    if (SUCCEEDED(hr)) hr = readLeaderBlock(stream, segments);
    stream->readVersionBlockEnd();
    if (SUCCEEDED(hr)) hr = stream->getError();
    ERRRET2(hr);
    RETERRIF(!finite(position) || !(height > 0.0) || !std::isfinite(height) || !(scale > 0.0) || !std::isfinite(scale), E_FAIL);
    RETERRIF(placement != 0 && placement != 1, E_FAIL);
    m_position = position;
    for (int i = 0; i < 2; ++i) {
      m_texts[i] = texts[i].c_str();
      m_templates[i] = templates[i].c_str();
      m_sources[i] = sources[i];
    }
    m_height = height;
    m_placement = placement;
    m_shelf = shelf;
    m_scale = scale;
    m_segments = std::move(segments);
    return S_OK;
  }

 protected:
  bool symbolPoint(KyGePoint3d& point) override {
    point = m_position;
    return true;
  }
  HRESULT transformSymbol(const KyGeMatrix3d& matrix) override {
    KyGePoint3d p = m_position;
    p.transformBy(matrix);
    RETERRIF(!finite(p), E_INVALIDARG);
    m_position = p;
    return S_OK;
  }
  HRESULT onDrawBL(IKyGeometryBuilder* builder, int32_t, const KyGeMatrix3d&) override {
    const double height = m_height * m_scale;
    const double gap = height * 0.25;
    double width = 0.0;
    for (const std::wstring& t : m_texts) width = std::max(width, builder->getTextWidth(t.c_str(), height));
    width += 2 * gap;
    const double sign = m_placement == 1 ? -1.0 : 1.0;
    const KyGePoint3d far = m_position + KyGeVector3d(sign * width, 0, 0);
    if (m_shelf) builder->addLine(m_position, far);
    const KyGePoint3d mid = m_position + (far - m_position) * 0.5;
    const double keep = builder->getTextHeight();
    builder->setTextHeight(height);
    if (!m_texts[0].empty()) builder->addText(mid + KyGeVector3d(0, gap, 0), KyGeVector3d::kXAxis, m_texts[0].c_str(), nullptr, 1, 2);
    if (!m_texts[1].empty()) builder->addText(mid - KyGeVector3d(0, gap, 0), KyGeVector3d::kXAxis, m_texts[1].c_str(), nullptr, 1, 0);
    builder->setTextHeight(keep);
    return S_OK;
  }

 private:
  KyrStringW evaluate(int line, IKyObject* source) {
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(source);
    return kyrEvaluateFields(m_templates[line].c_str(), [&](const wchar_t* name, KYRVariant& value) {
      if (!db) return false;
      if (db->getProperty(name, kyPropsObject, value) == S_OK && !value.IsEmpty()) return true;
      return db->getProperty(name, 0, value) == S_OK && !value.IsEmpty();
    });
  }

  KyGePoint3d m_position;
  std::wstring m_texts[2], m_templates[2];
  kyrWorkID m_sources[2];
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
