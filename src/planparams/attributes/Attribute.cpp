#include "attributes/Attribute.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "kytyp/IKyContext.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/IAttributeDefs.h"
#include "qdparams/IQDManager.h"
#include "vocabulary/Vocabulary.h"
#include "wincompat/kyrdate.h"

namespace {
constexpr double kRealTolerance = 0.00001;

// Leading blanks and a sign, then the digits up to the first other character.
int32_t textToInt(const wchar_t* text) { return text ? int32_t(std::wcstol(text, nullptr, 10)) : 0; }
double textToReal(const wchar_t* text) { return text ? std::wcstod(text, nullptr) : 0.0; }

bool isTextType(int32_t type) { return type == kQDTypeString || type == kQDTypeList || type == kQDTypeListOpen; }

// The user's locale follows the language of the platform context.
LCID userLocale() {
  const int language = gpKyContext ? gpKyContext->getLanguage() : kyLanguageEnglish;
  return language == kyLanguageRussian ? kyrLocaleRussian
         : language == kyLanguageSpanish ? kyrLocaleSpanish
                                         : kyrLocaleEnglish;
}

bool sameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}
bool sameDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return sameDay(a, b) && a.wDayOfWeek == b.wDayOfWeek && a.wHour == b.wHour && a.wMinute == b.wMinute &&
         a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

int32_t parseFlag(const std::wstring& text) { return IsTrueText(text.c_str()) ? 1 : 0; }
const wchar_t* flagText(int32_t flag) { return flag == 1 ? L"true" : L"false"; }
}  // namespace

HRESULT CAttribute::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown)) return E_NOINTERFACE;
  *ppv = static_cast<IAttribute*>(this);
  AddRef();
  return S_OK;
}

ULONG CAttribute::Release() {
  const long left = --m_refs;
  if (left == 0) delete this;
  return ULONG(left);
}

template <class Source>
void CAttribute::updateIdentity(Source* source) {
  if (m_name.CompareNoCase(source->GetName()) != 0) m_name = source->GetName(), m_modified = 1;
  if (m_description.CompareNoCase(source->GetDescription()) != 0) m_description = source->GetDescription(), m_modified = 1;
  if (m_type != source->GetType()) {
    const KyrStringW saved(GetValueText());
    m_type = source->GetType();
    m_modified = 1;
    if (!m_empty) SetValueText(saved);
  }
  const auto take = [&](int32_t& field, int32_t value) {
    if (field != value) field = value, m_modified = 1;
  };
  take(m_system, source->GetSystem());
  take(m_hidden, source->GetHidden());
  take(m_readOnly, source->GetReadOnly());
  take(m_unique, source->GetUnique());
}

int32_t CAttribute::CopyFrom(CAttribute* source, int32_t updateOnly) {
  if (!source || source == this) return 0;
  if (updateOnly) {
    updateIdentity(source);
    return 0;
  }
  m_type = source->m_type;
  m_name = source->m_name, m_description = source->m_description, m_valueText = source->m_valueText;
  m_bool = source->m_bool, m_int = source->m_int, m_real = source->m_real, m_date = source->m_date;
  m_modified = source->m_modified, m_deleted = source->m_deleted, m_system = source->m_system;
  m_hidden = source->m_hidden, m_readOnly = source->m_readOnly, m_unique = source->m_unique;
  m_empty = source->m_empty;
  return 0;
}

namespace {
IAttributeDef* definitionIn(IAttributeDefs* defs, const wchar_t* name) {
  if (!defs) return nullptr;
  IAttributeDef* definition = defs->Find(name);
  defs->Release();
  return definition;
}
}  // namespace

// A set that failed to load on first use is still handed out (empty), so only its absence counts.
IAttributeDef* CAttribute::GetDefinition() {
  IAttributeDefs* defs = nullptr;
  if (gpQDGlobal) gpQDGlobal->GetAttributeDefs(&defs, 0);
  return definitionIn(defs, m_name.c_str());
}

IAttributeDef* CAttribute::GetIfcDefinition(int32_t kind) {
  IAttributeDefs* defs = nullptr;
  if (gpQDGlobal) gpQDGlobal->GetIfcAttributeDefs(&defs, kind);
  return definitionIn(defs, m_name.c_str());
}

int32_t CAttribute::UpdateFromDefinition(IAttributeDef* definition) {
  if (definition) updateIdentity(definition);
  return 0;
}

const wchar_t* CAttribute::GetValueText() {
  if (m_empty) return L"";
  wchar_t buffer[256] = {};
  switch (m_type) {
    case kQDTypeInt:
      std::swprintf(buffer, std::size(buffer), L"%d", m_int);
      m_valueText = buffer;
      break;
    case kQDTypeReal:
      std::swprintf(buffer, std::size(buffer), L"%g", m_real);
      m_valueText = buffer;
      break;
    case kQDTypeBool: m_valueText = m_bool ? L"true" : L"false"; break;
    case kQDTypeDate:
      m_valueText = GetDateFormatW(userLocale(), DATE_SHORTDATE, &m_date, nullptr, buffer, 256) ? buffer : L"";
      break;
    default: break;
  }
  return m_valueText.c_str();
}

int32_t CAttribute::SetValueText(const wchar_t* text) {
  SetEmpty(0);
  const KyrStringW value(text ? text : L"");
  switch (m_type) {
    case kQDTypeString:
    case kQDTypeList:
    case kQDTypeListOpen:
      if (!(value == m_valueText)) m_valueText = value, m_modified = 1;
      break;
    case kQDTypeInt: SetInt(textToInt(value)); break;
    case kQDTypeReal: SetReal(textToReal(value)); break;
    case kQDTypeBool: SetBool(lstrcmpiW(value, L"true") == 0 || value == KyrStringW(L"1") ? 1 : 0); break;
    case kQDTypeDate: {
      SYSTEMTIME date{};
      // The platform's zero day, 30 December 1899, counts as no date.
      if (kyrParseShortDate(userLocale(), value, &date) &&
          !(date.wYear == 1899 && date.wMonth == 12 && date.wDay == 30))
        SetDate(date);
      if (!(value == m_valueText)) m_valueText = value, m_modified = 1;
      break;
    }
    default: break;
  }
  return 0;
}

int32_t CAttribute::GetInt() {
  if (m_empty) return 0;
  if (isTextType(m_type)) return textToInt(m_valueText);
  if (m_type == kQDTypeReal) return int32_t(m_real);
  return m_int;
}

int32_t CAttribute::SetInt(int32_t value) {
  SetEmpty(0);
  if (m_int != value) m_int = value, m_modified = 1;
  return 0;
}

double CAttribute::GetReal() {
  if (m_empty) return 0.0;
  if (isTextType(m_type)) return textToReal(m_valueText);
  if (m_type == kQDTypeInt) return m_int;
  return m_real;
}

int32_t CAttribute::SetReal(double value) {
  SetEmpty(0);
  if (!(std::fabs(value - m_real) <= kRealTolerance)) m_real = value, m_modified = 1;
  return 0;
}

int32_t CAttribute::SetBool(int32_t value) {
  SetEmpty(0);
  if (m_bool != value) m_bool = value, m_modified = 1;
  return 0;
}

int32_t CAttribute::SetDate(const SYSTEMTIME& date) {
  SetEmpty(0);
  if (!sameDay(m_date, date)) m_date = date, m_modified = 1;
  return 0;
}

int32_t CAttribute::SetEmpty(int32_t flag) {
  if (flag != m_empty) m_empty = flag, m_modified = 1;
  if (flag) {
    m_valueText.Empty();
    m_bool = 0, m_int = 0, m_real = 0.0;
  }
  return 0;
}

int32_t CAttribute::IsHidden() {
  if (m_hidden) return m_hidden;
  IAttributeDef* definition = GetDefinition();
  if (!definition) return 0;
  const int32_t hidden = definition->IsHidden();
  definition->Release();
  return hidden;
}

int32_t CAttribute::IsReadOnly() {
  if (m_readOnly) return m_readOnly;
  IAttributeDef* definition = GetDefinition();
  if (!definition) return 0;
  const int32_t readOnly = definition->IsReadOnly();
  definition->Release();
  return readOnly;
}

int32_t CAttribute::ClearIfDifferent(CAttribute* other) {
  if (IsEqual(other)) return 0;
  const int32_t modified = m_modified;
  SetEmpty(1);
  m_modified = modified;
  return 0;
}

int32_t CAttribute::IsEqual(CAttribute* other) {
  if (!other || other->GetType() != m_type) return 0;
  if (m_empty && other->IsEmpty()) return 1;
  switch (m_type) {
    case kQDTypeString:
    case kQDTypeList:
    case kQDTypeListOpen: return KyrStringW(GetValueText()) == KyrStringW(other->GetValueText()) ? 1 : 0;
    case kQDTypeInt: return GetInt() == other->GetInt() ? 1 : 0;
    case kQDTypeReal: return std::fabs(GetReal() - other->GetReal()) < kRealTolerance ? 1 : 0;
    case kQDTypeBool: return GetBool() == other->GetBool() ? 1 : 0;
    case kQDTypeDate: return sameDate(GetDate(), other->GetDate()) ? 1 : 0;
    default: return 0;
  }
}

int32_t CAttribute::ReadXmlElement(IXMLDOMElement* element) {
  m_name = KyrStringW(element->getAttribute(L"id"));
  m_description = KyrStringW(element->getAttribute(L"description"));
  m_type = ValueTypeCode(element->getAttribute(L"type").c_str());
  m_hidden = parseFlag(element->getAttribute(L"hidden"));
  m_readOnly = parseFlag(element->getAttribute(L"readonly"));
  m_unique = parseFlag(element->getAttribute(L"unique"));
  m_system = parseFlag(element->getAttribute(L"system"));
  if (IXMLDOMNodePtr value = element->selectSingleNode(L".//qd:Value")) SetValueText(value->text().c_str());
  return 0;
}

int32_t CAttribute::WriteXmlElement(IXMLDOMNode* parent) {
  IXMLDOMDocumentPtr doc = parent->ownerDocument();
  IXMLDOMElementPtr element = doc->createElement(L"qd:Attribute");
  parent->appendChild(element);
  element->setAttribute(L"id", m_name.str());
  element->setAttribute(L"description", m_description.str());
  element->setAttribute(L"type", ValueTypeName(m_type));
  element->setAttribute(L"hidden", flagText(m_hidden));
  element->setAttribute(L"readonly", flagText(m_readOnly));
  element->setAttribute(L"unique", flagText(m_unique));
  element->setAttribute(L"system", flagText(m_system));
  IXMLDOMElementPtr value = doc->createElement(L"qd:Value");
  element->appendChild(value);
  value->put_text(GetValueText());
  return 0;
}
