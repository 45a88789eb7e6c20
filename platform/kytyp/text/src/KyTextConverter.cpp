// The platform's text object and its registration under its three class ids.
#include "kytyp/IKyTextConverter.h"

#include <cwchar>
#include <string>

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrRichText.h"
#include "kyrRtfReader.h"
#include "kytyp/kyrTextFields.h"
#include "kyrTextLayout.h"
#include "kyrcore/kyrtrace.h"

namespace {

// A link field "{{property@guid}}": the property of the drawing object with that persistent GUID.
bool linkedProperty(const std::wstring& field, KYRVariant& value) {
  const size_t at = field.rfind(L'@');
  GUID guid{};
  if (at == std::wstring::npos || at == 0 || !gpKyObjManager || FAILED(CLSIDFromString(field.substr(at + 1).c_str(), &guid))) return false;
  const kyrWorkID id = gpKyObjManager->getObjectIDByGUID(guid);
  if (id.IsNull()) return false;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  return object && kyrGetObjectProperty(object, field.substr(0, at).c_str(), value);
}

class KyTextConverter : public IKyObject, public IKyTextConverter {
 public:
  KyTextConverter() { RegisterInterface(IID_IKyTextConverter, static_cast<IKyTextConverter*>(this)); }
  const IID& getClassID() override { return IID_IKyTextConverter; }

  HRESULT SetText(const wchar_t* text) override {
    m_text = !text ? std::wstring() : kyrtext::isRtf(text) ? kyrtext::rtfToRich(text) : std::wstring(text);
    return S_OK;
  }
  KyrStringW GetText() override { return KyrStringW(kyrtext::toPlain(evaluated(m_text))); }
  KyrStringW GetComposedText() override { return KyrStringW(m_text); }

  HRESULT AddText(const wchar_t* text) override { return append(text, escapePlain); }
  HRESULT AddSubscript(const wchar_t* text) override { return append(text, kyrtext::subscript); }
  HRESULT AddSuperscript(const wchar_t* text) override { return append(text, kyrtext::superscript); }
  HRESULT AddFraction(const wchar_t* numerator, const wchar_t* denominator, bool flag) override {
    RETERRIF(!numerator || !denominator, E_POINTER);
    m_text += kyrtext::stacked(numerator, denominator, flag);
    return S_OK;
  }
  HRESULT AddTwoLevel(const wchar_t* upper, const wchar_t* lower, int32_t flag) override { return AddFraction(upper, lower, flag != 0); }

  HRESULT Insert(const wchar_t* text) override {
    RETERRIF(!text, E_POINTER);
    RETERRIF(!m_pEdit, KYR_E_TEXT_NOT_ATTACHED);
    return m_pEdit->replaceSelection(text);
  }

  KyrStringW FormatNumber(double value, double accuracy) override {
    const KyrStringW text = kyrFormatNumber(value, accuracy);
    m_text = text.str();
    return text;
  }

  HRESULT ToGeometry(const kyrText& text, KyrGeomEntArray& entries, _kyrBoundBlock& block) override {
    const std::wstring rich = kyrtext::isRtf(text.m_text.c_str()) ? kyrtext::rtfToRich(text.m_text.str()) : text.m_text.str();
    return kyrtext::layout(text, kyrtext::parse(evaluated(rich)), entries, block);
  }

  HRESULT BeginUpdate() override {
    if (m_updates++ == 0 && m_pEdit) m_pEdit->setRedraw(false);
    return S_OK;
  }
  HRESULT EndUpdate(bool notify) override {
    if (m_updates == 0) return S_FALSE;
    if (--m_updates > 0 || !m_pEdit) return S_OK;
    m_pEdit->setRedraw(true);
    if (notify) m_pEdit->notifyChanged();
    return S_OK;
  }

  HRESULT InsertObjectLink(DWORD /*option*/, IKyObject* object, const wchar_t* /*info*/, const wchar_t* property) override {
    RETERRIF(!object, E_POINTER);
    RETERRIF(!property || !*property, E_INVALIDARG);
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object);
    RETERRIF(!db || db->ID().IsNull(), E_INVALIDARG);
    RETERRIF(!m_pEdit, KYR_E_TEXT_NOT_ATTACHED);
    std::wstring guid = GuidToString(db->ID().m_guid);
    guid = guid.substr(1, guid.size() - 2);
    return m_pEdit->replaceSelection((L"{{" + kyrtext::escape(property) + L"@" + guid + L"}}").c_str());
  }

  HRESULT Attach(IKyTextEdit* edit) override {
    RETERRIF(!edit, E_POINTER);
    m_pEdit = edit;
    return S_OK;
  }
  void Detach() override { m_pEdit = nullptr; }

  HRESULT SetPropertySource(IKyObject* source) override {
    m_source = source;
    return S_OK;
  }

 private:
  HRESULT append(const wchar_t* text, std::wstring (*form)(const std::wstring&)) {
    RETERRIF(!text, E_POINTER);
    m_text += form(text);
    return S_OK;
  }
  static std::wstring escapePlain(const std::wstring& text) { return kyrtext::escape(text); }

  // Fields over the property source and links; without a source a property field stays as
  // written. Texts that come in are escaped so that they are never read as markup.
  std::wstring evaluated(const std::wstring& rich) {
    if (rich.find(L"{{") == std::wstring::npos) return rich;
    IKyObject* source = m_source.GetPtr();
    return kyrEvaluateFields(rich.c_str(), [&](const wchar_t* name, KYRVariant& value) {
             if (std::wcschr(name, L'@')) return escaped(linkedProperty(name, value), value);
             if (source) return escaped(kyrGetObjectProperty(source, name, value), value);
             value = KYRVariant((L"{{" + std::wstring(name) + L"}}").c_str());
             return true;
           })
        .str();
  }

  static bool escaped(bool found, KYRVariant& value) {
    if (found && value.GetType() == KYRVariant::kString) value = KYRVariant(kyrtext::escape(value.GetAsString().str()).c_str());
    return found;
  }

  std::wstring m_text;
  IKyTextEdit* m_pEdit = nullptr;
  KyWeakPtr<IKyObject> m_source;
  int32_t m_updates = 0;
};

struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterTextConverter); }
} g_registration;

}  // namespace

HRESULT kyrCreateTextConverter(IKyObject** object) { return CreateAnything<KyTextConverter>(object); }

void kyrRegisterTextConverter(IKyObjectsManager* manager) {
  if (!manager) return;
  manager->registerClass(CLSID_KyTextConverter, kyrCreateTextConverter, L"Text object", -1, L"KyTextConverter");
  manager->registerClass(CLSID_KyFormattedTextControl, kyrCreateTextConverter, L"Formatted-text control", -1, L"KyTextConverter");
  manager->registerClass(CLSID_KyNumberFormatter, kyrCreateTextConverter, L"Number formatter", -1, L"KyTextConverter");
}
