// Sheet formats kept as plain objects of the manager: a frame, a title block in its lower right and
// one text area above the title block.
#include <algorithm>
#include <map>

#include "kytyp/IKyFormatManager.h"
#include "kytyp/KyJournal.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr wchar_t kService[] = L"formats";
// The title block, paper millimetres.
constexpr double kTitleWidth = 185.0;
constexpr double kTitleHeight = 55.0;
// The frame's margins: binding edge on the left.
constexpr double kLeftMargin = 20.0;
constexpr double kMargin = 5.0;

KyFormatChangeHandler g_changeHandler = nullptr;

kyrWorkID newId() {
  GUID guid{};
  CoCreateGuid(&guid);
  return kyrWorkID(guid);
}

class KyFormatImpl : public IKyFormat {
 public:
  KyFormatImpl(int layout, const KyGePoint3d& corner, double width, double height, double scale)
      : m_layout(layout), m_corner(corner), m_width(width), m_height(height), m_scale(scale), m_id(newId()) {}

  int layout() const { return m_layout; }
  bool holds(const KyGePoint3d& p) const {
    return p.x >= m_corner.x && p.y >= m_corner.y && p.x <= m_corner.x + m_width * m_scale &&
           p.y <= m_corner.y + m_height * m_scale;
  }

  double getScale() override { return m_scale; }
  KyGePoint3d getCornerPoint() override { return m_corner; }
  kyrWorkID ID() override { return m_id; }
  _kyrBoundBlock getTextArea(int index) override {
    if (index != 0) return _kyrBoundBlock();
    // Above the title block, up to the inner frame, as wide as the title block.
    const double right = m_width - kMargin;
    const KyGePoint3d a = at(right - kTitleWidth, kMargin + kTitleHeight);
    const KyGePoint3d b = at(right, m_height - kMargin);
    return b.y > a.y ? _kyrBoundBlock(a, b) : _kyrBoundBlock();
  }
  _kyrBoundBlock getBoundBlock() override { return _kyrBoundBlock(at(0, 0), at(m_width, m_height)); }
  kyrWorkID getLinkedRoughnessId() override { return m_roughness; }
  HRESULT setLinkedRoughnessId(const kyrWorkID& id) override {
    m_roughness = id;
    return S_OK;
  }
  HRESULT addDependent(const kyrWorkID& id) override {
    for (int i = 0; i < m_dependents.GetSize(); ++i)
      if (m_dependents[i] == id) return S_FALSE;
    m_dependents.Add(id);
    return S_OK;
  }
  HRESULT removeDependent(const kyrWorkID& id) override {
    for (int i = 0; i < m_dependents.GetSize(); ++i)
      if (m_dependents[i] == id) {
        m_dependents.RemoveAt(i);
        return S_OK;
      }
    return S_FALSE;
  }
  kyrWorkIDArray getDependents() override { return m_dependents; }

 private:
  // A point of the sheet (paper millimetres from the corner) in drawing units.
  KyGePoint3d at(double x, double y) const { return {m_corner.x + x * m_scale, m_corner.y + y * m_scale, m_corner.z}; }

  int m_layout;
  KyGePoint3d m_corner;
  double m_width, m_height, m_scale;
  kyrWorkID m_id;
  kyrWorkID m_roughness;
  kyrWorkIDArray m_dependents;
};

class KyFormatManagerImpl : public IKyFormatManager {
 public:
  ~KyFormatManagerImpl() {
    for (KyFormatImpl* f : m_formats) f->Release();
  }
  std::vector<IKyFormat*> getFormats(int layout) override {
    std::vector<IKyFormat*> out;
    for (KyFormatImpl* f : m_formats)
      if (f->layout() == layout) out.push_back(f);
    return out;
  }
  IKyFormat* getFormatAt(const KyGePoint3d& point, int, int) override {
    for (KyFormatImpl* f : m_formats)
      if (f->holds(point)) {
        f->AddRef();
        return f;
      }
    return nullptr;
  }
  IKyFormat* addFormat(int layout, const KyGePoint3d& corner, double width, double height, double scale) override {
    RETERRIF3(!(width > kLeftMargin + kTitleWidth) || !(height > kTitleHeight + 2 * kMargin) || !(scale > 0),
              E_INVALIDARG, nullptr);
    KyFormatImpl* format = new KyFormatImpl(layout, corner, width, height, scale);
    m_formats.push_back(format);
    KyJournal::instance().record(kService, L"addFormat " + std::to_wstring(int(width)) + L"x" + std::to_wstring(int(height)));
    return format;
  }
  HRESULT removeFormat(const kyrWorkID& id) override {
    auto it = std::find_if(m_formats.begin(), m_formats.end(), [&](KyFormatImpl* f) { return f->ID() == id; });
    if (it == m_formats.end()) return S_FALSE;
    (*it)->Release();
    m_formats.erase(it);
    return S_OK;
  }
  HRESULT notifyChanged(const kyrWorkID& id) override {
    auto it = std::find_if(m_formats.begin(), m_formats.end(), [&](KyFormatImpl* f) { return f->ID() == id; });
    RETERRIF(it == m_formats.end(), E_INVALIDARG);
    MObjPtr<IKyFormat> format(*it);  // a dependent may remove the format
    const kyrWorkIDArray dependents = format->getDependents();
    for (int i = 0; i < dependents.GetSize(); ++i) {
      KyJournal::instance().record(kService, L"onFormatChanged");
      if (g_changeHandler) g_changeHandler(dependents[i], format, kyFormatChanged);
    }
    return S_OK;
  }

 private:
  std::vector<KyFormatImpl*> m_formats;
};
}  // namespace

IKyFormatManager* kyrDefaultFormatManager() {
  static KyFormatManagerImpl manager;
  return &manager;
}

IKyFormatManager* gpKyFormatManager = kyrDefaultFormatManager();

KyFormatChangeHandler kyrSetFormatChangeHandler(KyFormatChangeHandler handler) {
  const KyFormatChangeHandler previous = g_changeHandler;
  g_changeHandler = handler;
  return previous;
}
