// The three kinds of naming range: digits, letters read from the platform settings, and the empty range.
#pragma once

#include <string>

#include "naming/INamingRange.h"
#include "kyrcore/KYRTypes.h"

class DigitNamingRange : public virtual INamingRange {
 public:
  DigitNamingRange();
  KyrStringW firstName() override { return KyrStringW(m_firstName); }
  bool contains(const KyrStringW& name) override;
  void step(KyrStringW& name, bool backward) override;
  bool isValid(const KyrStringW& name) override;
  KyrStringW getLoc() override { return KyrStringW(); }

  // Decimal arithmetic on a run of digits; leading zeros are removed after a backward step.
  static void stepRun(std::wstring& run, bool backward);

 private:
  void loadFromSettings();
  std::wstring m_firstName;
};

class LetterNamingRange : public virtual INamingRange {
 public:
  explicit LetterNamingRange(const KyrStringW& rangeId);
  KyrStringW firstName() override { return KyrStringW(m_firstName); }
  bool contains(const KyrStringW& name) override;
  void step(KyrStringW& name, bool backward) override;
  bool isValid(const KyrStringW& name) override;
  KyrStringW getLoc() override { return KyrStringW(m_loc); }

  const std::wstring& letters() const { return m_letters; }

 private:
  HRESULT loadFromSettings(const std::wstring& rangeId);
  void loadBuiltInLetters();
  bool isLetter(wchar_t c) const { return m_letters.find(c) != std::wstring::npos; }

  std::wstring m_letters;  // in alphabet order; repeats kept as read
  std::wstring m_firstName;
  std::wstring m_loc;
};

class EmptyNamingRange : public virtual INamingRange {
 public:
  KyrStringW firstName() override { return KyrStringW(); }
  bool contains(const KyrStringW&) override { return false; }
  void step(KyrStringW& name, bool) override { name.Empty(); }
  bool isValid(const KyrStringW&) override { return false; }
  KyrStringW getLoc() override { return KyrStringW(); }
};

// The built-in alphabet: the 22 Cyrillic capitals used for axis names.
extern const wchar_t kBuiltInAxisLetters[];
