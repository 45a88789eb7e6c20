// The style manager of the headless host: a layer table with staged changes, text and dimension
// styles, scales, settings words and the platform's settings document.
#include <cmath>
#include <map>
#include <memory>

#include "kytyp/IKyStyleManager.h"
#include "kytyp/KyJournal.h"
#include "kyxml/KyXml.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrText.h"

namespace {
constexpr wchar_t kService[] = L"styles";

bool isByLayer(int32_t colour) {
  return uint32_t(colour) == kyColourByLayer || uint32_t(colour) == kyColourByLayerAlt;
}

class KyLayerImpl final : public IKyLayer {
 public:
  KyLayerImpl(std::wstring name, int32_t colour) : m_name(std::move(name)) {
    m_applied.colour = m_staged.colour = colour;
  }
  const wchar_t* getName() override { return m_name.c_str(); }
  int32_t getColour() override { return m_applied.colour; }
  int32_t getLineWeight() override { return m_applied.weight; }
  bool IsLocked() override { return m_applied.locked; }
  bool IsOff() override { return m_applied.off; }
  bool IsPlottable() override { return m_applied.plottable; }
  HRESULT SetColour(int32_t colour) override {
    RETERRIF(isByLayer(colour), E_INVALIDARG);  // a layer cannot take its colour from itself
    m_staged.colour = colour;
    return S_OK;
  }
  HRESULT SetLineWeight(int32_t weight) override {
    RETERRIF(weight < kyLineWeightDefault || weight > 211, E_INVALIDARG);
    m_staged.weight = weight;
    return S_OK;
  }
  HRESULT SetLocked(bool locked) override {
    m_staged.locked = locked;
    return S_OK;
  }
  HRESULT SetOff(bool off) override {
    m_staged.off = off;
    return S_OK;
  }
  HRESULT SetPlottable(bool plottable) override {
    m_staged.plottable = plottable;
    return S_OK;
  }
  HRESULT Apply() override {
    m_applied = m_staged;
    KyJournal::instance().record(kService, L"layer Apply " + m_name);
    return S_OK;
  }

 private:
  struct State {
    int32_t colour = 7;
    int32_t weight = kyLineWeightDefault;
    bool locked = false;
    bool off = false;
    bool plottable = true;
  };
  std::wstring m_name;
  State m_applied, m_staged;
};

class KyTextStyleImpl final : public IKyTextStyle {
 public:
  KyTextStyleImpl(std::wstring name, std::wstring font, double width) : m_name(std::move(name)), m_font(std::move(font)), m_width(width) {}
  const wchar_t* getName() override { return m_name.c_str(); }
  const wchar_t* getFontName() override { return m_font.c_str(); }
  double getWidthFactor() override { return m_width; }
  double getHeight() override { return 0.0; }

 private:
  std::wstring m_name, m_font;
  double m_width;
};

class KyStyleManagerImpl : public IKyStyleManager {
 public:
  KyStyleManagerImpl() {
    CreateLayer(L"0", 7);
    IKyLayer* noPlot = CreateLayer(L"kyr_NoPlot", 8);
    noPlot->SetPlottable(false);
    noPlot->Apply();
    m_textStyles.emplace(L"standard", std::make_unique<KyTextStyleImpl>(L"Standard", L"DejaVu Sans", 1.0));
    m_dimStyles.emplace(L"standard", kyrCreateDimStyle(L"Standard", nullptr));
  }

  double getDrawingScale(bool symbol) override { return symbol ? m_symbolScale : m_unitScale; }
  HRESULT setDrawingScale(bool symbol, double scale) override {
    RETERRIF(!std::isfinite(scale) || scale <= 0, E_INVALIDARG);
    (symbol ? m_symbolScale : m_unitScale) = scale;
    return S_OK;
  }

  const wchar_t* getCurrentLayerName() override { return m_currentLayer.c_str(); }
  HRESULT setCurrentLayer(const wchar_t* name) override {
    IKyLayer* layer = getLayer(name);
    RETERRIF(!layer, E_INVALIDARG);
    m_currentLayer = layer->getName();
    return S_OK;
  }
  IKyLayer* getLayer(const wchar_t* name) override {
    auto it = m_layers.find(kyrFoldCase(name));
    return it == m_layers.end() ? nullptr : it->second.get();
  }
  IKyLayer* CreateLayer(const wchar_t* name, int32_t colour) override {
    RETERRIF3(!name || !*name, E_INVALIDARG, nullptr);
    if (IKyLayer* existing = getLayer(name)) return existing;
    if (isByLayer(colour) || colour <= 0 || colour > 255) colour = 7;
    auto layer = std::make_unique<KyLayerImpl>(name, colour);
    IKyLayer* out = layer.get();
    m_layers.emplace(kyrFoldCase(name), std::move(layer));
    m_layerOrder.emplace_back(name);
    KyJournal::instance().record(kService, std::wstring(L"CreateLayer ") + name);
    return out;
  }
  std::vector<std::wstring> getLayers() override { return m_layerOrder; }

  IKyTextStyle* getTextStyle(const wchar_t* name) override {
    auto it = m_textStyles.find(kyrFoldCase(name));
    return it == m_textStyles.end() ? nullptr : it->second.get();
  }
  IKyTextStyle* getCurrentTextStyle(bool /*forDimensions*/) override { return getTextStyle(L"Standard"); }
  const wchar_t* getDefaultTextStyleName() override { return L"Standard"; }
  const wchar_t* getUiFontName() override { return L"DejaVu Sans"; }
  wchar_t getDecimalSeparator() override { return L','; }
  int32_t getDecimals() override { return 2; }

  IKyDimStyle* getCurrentDimStyle() override { return getDimStyle(L"Standard"); }
  IKyDimStyle* getDimStyle(const wchar_t* name) override {
    auto it = m_dimStyles.find(kyrFoldCase(name));
    return it == m_dimStyles.end() ? nullptr : it->second;
  }
  IKyDimStyle* createDimStyle(const wchar_t* name, const KyDimStyleValues* values) override {
    RETERRIF3(!name || !*name, E_INVALIDARG, nullptr);
    if (IKyDimStyle* existing = getDimStyle(name)) return existing;
    IKyDimStyle* style = kyrCreateDimStyle(name, values);
    m_dimStyles.emplace(kyrFoldCase(name), style);
    return style;
  }

  HRESULT getLineTypeName(KyrStringW& name, int32_t index, int32_t /*flags*/) override {
    static const wchar_t* const names[] = {L"ByLayer", L"ByBlock", L"Continuous", L"Dashed", L"DashDot"};
    if (index == -1) {
      name = L"ByLayer";
      return S_OK;
    }
    if (index < 0 || index >= int32_t(std::size(names))) return S_FALSE;
    name = names[index];
    return S_OK;
  }
  KyrStringW getHatchStyleName(int32_t index, int32_t /*flags*/) override {
    static const wchar_t* const names[] = {L"SOLID", L"LINES45", L"LINES45X", L"CROSS"};
    if (index == -1) return KyrStringW(names[1]);
    if (index < 0 || index >= int32_t(std::size(names))) return KyrStringW();
    return KyrStringW(names[index]);
  }

  KyrStringW toPlainText(const wchar_t* formatted) override { return kyrToPlainText(formatted); }
  bool isRichText(const wchar_t* text) override { return kyrIsRichText(text); }

  HRESULT getSettingsWord(int32_t& first, int32_t& second) override {
    first = 0x200;    // pick preview on
    second = 0x4200;  // the snap modes the modules test
    return S_OK;
  }
  double getRealSetting(int32_t which) override { return which == 1 ? 1.0 : 0.0; }
  DWORD getDrawingStandard() override { return 1; }

  int32_t resolveColour(int32_t colour, const wchar_t* layerName) override {
    if (!isByLayer(colour)) return colour;
    IKyLayer* layer = getLayer(layerName ? layerName : m_currentLayer.c_str());
    return layer ? layer->getColour() : 7;
  }
  int32_t resolveLineWeight(int32_t weight, const wchar_t* layerName) override {
    if (weight == kyLineWeightDefault) return kyLineWeightDefaultValue;
    if (weight != kyLineWeightByLayer) return weight;
    IKyLayer* layer = getLayer(layerName ? layerName : m_currentLayer.c_str());
    const int32_t own = layer ? layer->getLineWeight() : kyLineWeightDefault;
    return own == kyLineWeightDefault ? kyLineWeightDefaultValue : own;
  }

  IXMLDOMElement* getSettingsDocument(int32_t query) override {
    RETERRIF3(query != 1, E_INVALIDARG, nullptr);
    const std::string file = kyr::dataFolder() + "/settings/settings.xml";
    if (file != m_settingsFile) {
      m_settingsFile = file;
      m_settings = nullptr;
      IXMLDOMDocumentPtr doc;
      if (SUCCEEDED(doc.CreateInstance(CLSID_DOMDocument)) && doc->load(kyrUtf8ToWide(file)))
        m_settings = doc;
      else
        KYR_TRACE_E(E_FAIL, L"the platform's settings document cannot be read");
    }
    if (!m_settings) return nullptr;
    IXMLDOMElementPtr root = m_settings->documentElement();
    IXMLDOMElement* out = root.GetInterfacePtr();
    if (out) out->AddRef();
    return out;
  }

 private:
  double m_symbolScale = 1.0;
  double m_unitScale = 1.0;
  std::wstring m_currentLayer = L"0";
  std::map<std::wstring, std::unique_ptr<KyLayerImpl>> m_layers;
  std::vector<std::wstring> m_layerOrder;
  std::map<std::wstring, std::unique_ptr<KyTextStyleImpl>> m_textStyles;
  // Counted style objects kept for the life of the process: they are handed out without references
  // and may still be held by objects when the manager goes away at exit.
  std::map<std::wstring, IKyDimStyle*> m_dimStyles;
  std::string m_settingsFile;
  IXMLDOMDocumentPtr m_settings;
};
}  // namespace

IKyStyleManager* kyrDefaultStyleManager() {
  static KyStyleManagerImpl manager;
  return &manager;
}

IKyStyleManager* gpKyStyleManager = kyrDefaultStyleManager();
