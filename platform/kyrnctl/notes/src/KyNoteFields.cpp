// Note text lines that follow a property source.
#include "KyNoteFields.h"

#include "kytyp/kyrTextFields.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"

namespace {

int32_t lineIndex(const wchar_t* line) {
  const std::wstring name = line ? line : L"";
  return name == L"String1" ? 0 : name == L"String2" ? 1 : -1;
}

}  // namespace

const std::wstring& KyNoteFields::text(int32_t line) const {
  static const std::wstring none;
  return line == 0 || line == 1 ? m_texts[line] : none;
}

HRESULT KyNoteFields::setText(IKyEntity& owner, int32_t line, const wchar_t* text) {
  RETERRIF(line != 0 && line != 1, E_INVALIDARG);
  owner.writeEnabled();
  m_texts[line] = text ? text : L"";
  m_templates[line].clear();
  m_sources[line] = kyrWorkID();
  return S_OK;
}

HRESULT KyNoteFields::format(IKyEntity& owner, const wchar_t* line, const wchar_t* templ, IKyObject* source) {
  RETERRIF(!templ, E_INVALIDARG);
  const int32_t index = lineIndex(line);
  RETERRIF(index < 0, E_INVALIDARG);
  owner.writeEnabled();
  m_templates[index] = templ;
  m_sources[index] = source ? source->ID() : kyrWorkID();
  m_texts[index] = evaluate(index, source).c_str();
  if (source && !owner.ID().IsNull()) {
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(source);
    if (db) db->addDependent(owner.ID());
  }
  return S_OK;
}

bool KyNoteFields::refresh(IKyEntity& owner, IKyObject* source) {
  if (!source) return false;
  bool changed = false;
  for (int32_t i = 0; i < 2; ++i) {
    if (m_templates[i].empty() || !(m_sources[i] == source->ID())) continue;
    const KyrStringW text = evaluate(i, source);
    if (m_texts[i] == text.c_str()) continue;
    owner.writeEnabled();
    m_texts[i] = text.c_str();
    changed = true;
  }
  return changed;
}

KyrStringW KyNoteFields::evaluate(int32_t line, IKyObject* source) const {
  return kyrEvaluateObjectFields(m_templates[line].c_str(), source);
}

void KyNoteFields::write(IKyrStream* stream) const {
  for (int32_t i = 0; i < 2; ++i) {
    stream->putString(m_texts[i].c_str());
    stream->putString(m_templates[i].c_str());
    stream->putWorkID(m_sources[i]);
  }
}

HRESULT KyNoteFields::read(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  HRESULT hr = S_OK;
  for (int32_t i = 0; i < 2 && SUCCEEDED(hr); ++i) {
    KyrStringW text, templ;
    stream->getString(text);
    stream->getString(templ);
    hr = stream->getWorkID(m_sources[i]);
    m_texts[i] = text.c_str();
    m_templates[i] = templ.c_str();
  }
  return hr;
}
