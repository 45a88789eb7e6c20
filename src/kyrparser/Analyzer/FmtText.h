// The formatted-text object that builds annotation texts with subscripts, superscripts and fractions.
#pragma once

#include <string>

// Stands in for the platform's formatted-text object until the objects manager offers it; the
// operations and their order are the platform's, the markup is this object's own:
// subscript "_{a}", superscript "^{a}", fraction "{n/d}" (with the flag "{n#d}").
class IKyFmtText {
 public:
  virtual ~IKyFmtText() = default;
  virtual std::wstring GetText() const = 0;
  virtual void AddText(const std::wstring& text) = 0;
  virtual void AddSubscript(const std::wstring& text) = 0;
  virtual void AddSuperscript(const std::wstring& text) = 0;
  virtual void AddFraction(const std::wstring& numerator, const std::wstring& denominator, bool flag) = 0;
};

class CKyFmtText : public IKyFmtText {
 public:
  std::wstring GetText() const override { return m_text; }
  void AddText(const std::wstring& text) override { m_text += text; }
  void AddSubscript(const std::wstring& text) override { m_text += L"_{" + text + L"}"; }
  void AddSuperscript(const std::wstring& text) override { m_text += L"^{" + text + L"}"; }
  void AddFraction(const std::wstring& numerator, const std::wstring& denominator, bool flag) override {
    m_text += L"{" + numerator + (flag ? L"#" : L"/") + denominator + L"}";
  }

 private:
  std::wstring m_text;
};
