// The formatted-text object that builds annotation texts with subscripts, superscripts and fractions.
#pragma once

#include <string>

#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyTextConverter.h"

// The platform's text object, made for one use through the objects manager and released with this
// wrapper. Without the object (no manager) nothing is added and the text is empty.
class CKyFmtText {
 public:
  CKyFmtText() {
    if (!gpKyObjManager) return;
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(CLSID_KyTextConverter, 0), false);
    m_p = object;
  }
  CKyFmtText(const CKyFmtText&) = delete;
  CKyFmtText& operator=(const CKyFmtText&) = delete;

  // The composed text, in the text object's rich form.
  std::wstring GetText() { return m_p ? m_p->GetComposedText().str() : std::wstring(); }
  void AddText(const std::wstring& text) {
    if (m_p) m_p->AddText(text.c_str());
  }
  void AddSubscript(const std::wstring& text) {
    if (m_p) m_p->AddSubscript(text.c_str());
  }
  void AddSuperscript(const std::wstring& text) {
    if (m_p) m_p->AddSuperscript(text.c_str());
  }
  void AddFraction(const std::wstring& numerator, const std::wstring& denominator, bool flag) {
    if (m_p) m_p->AddFraction(numerator.c_str(), denominator.c_str(), flag);
  }

 private:
  MComQIPtr<IKyTextConverter, &IID_IKyTextConverter> m_p;
};
