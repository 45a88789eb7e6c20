// A named section of the user's settings: typed reads and writes that keep the caller's value when
// nothing usable is stored.
#pragma once

#include <cstdint>
#include <cwchar>
#include <type_traits>

#include "kyrrt/KyrSettingsStore.h"
#include "kyrrt/KyrStringW.h"
#include "kyrrt/kyrdebug.h"

#define LSUTILS "lsUtils"

class KyrSettingsSection {
 public:
  // Opens the section; without a store every operation reports "(m_pRS)" and does nothing.
  explicit KyrSettingsSection(const wchar_t* section) : m_section(section ? section : L"") { m_pRS = kyrGetSettingsStore(); }
  static KyrSettingsSection Open(const wchar_t* section) { return KyrSettingsSection(section); }
  KyrSettingsSection(KyrSettingsSection&& o) noexcept : m_pRS(o.m_pRS), m_section(o.m_section) { o.m_pRS = nullptr; }
  KyrSettingsSection(const KyrSettingsSection&) = delete;
  KyrSettingsSection& operator=(const KyrSettingsSection&) = delete;
  ~KyrSettingsSection() {
    if (m_pRS) m_pRS->Release();
    m_pRS = nullptr;
  }

  bool IsOpen() const { return m_pRS != nullptr; }
  const KyrStringW& Name() const { return m_section; }

  // bool, bytes, 32-bit integers and enumerations as numbers; doubles as reals; texts as strings.
  template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>)
  void Write(KyrStringW name, T value) {
    if (!ready(329)) return;
    SelectSection(name);
    m_pRS->WriteNumber(name.c_str(), static_cast<uint32_t>(std::is_same_v<T, bool> ? (value ? 1 : 0) : static_cast<int64_t>(value)));
  }
  void Write(KyrStringW name, double value) {
    if (!ready(329)) return;
    SelectSection(name);
    m_pRS->WriteReal(name.c_str(), value);
  }
  void Write(KyrStringW name, const KyrStringW& value) {
    if (!ready(329)) return;
    SelectSection(name);
    m_pRS->WriteStringObject(name.c_str(), value);
  }
  void WriteString(KyrStringW name, const wchar_t* value) {
    if (!ready(337)) return;
    SelectSection(name);
    m_pRS->WriteString(name.c_str(), value ? value : L"");
  }

  void Read(KyrStringW name, double& value) {
    if (!ready(292)) return;
    SelectSection(name);
    double v = 0.0;
    if (m_pRS->ReadReal(name.c_str(), v) == 0) value = v;
  }
  template <class T>
    requires(std::is_integral_v<T> && sizeof(T) == 4)
  void Read(KyrStringW name, T& value) {
    if (!ready(292)) return;
    SelectSection(name);
    uint32_t v = 0;
    if (m_pRS->ReadNumber(name.c_str(), v) == 0) value = static_cast<T>(v);
  }
  void Read(KyrStringW name, KyrStringW& value) {
    if (!ready(292)) return;
    SelectSection(name);
    KyrStringW v;
    if (m_pRS->ReadString(name.c_str(), v) == 0) value = v;
  }
  void ReadWord(KyrStringW name, uint32_t& value) { Read(name, value); }
  void ReadBool(KyrStringW name, bool& value) {
    if (!ready(300)) return;
    SelectSection(name);
    uint32_t v = 0;
    if (m_pRS->ReadNumber(name.c_str(), v) == 0) value = v != 0;
  }
  // The number is taken only when the enumeration's own check accepts it.
  template <class E, class CHECK>
  void ReadEnum(KyrStringW name, E& value, CHECK isValid) {
    if (!ready(309)) return;
    SelectSection(name);
    uint32_t v = 0;
    if (m_pRS->ReadNumber(name.c_str(), v) == 0 && isValid(static_cast<int32_t>(v))) value = static_cast<E>(static_cast<int32_t>(v));
  }

  // A value name "A\B\Key" addresses Key in the sub-section A\B of this section; name becomes the
  // plain key. A sub-section that cannot be selected falls back to the section itself (-1 when even
  // that fails).
  int SelectSection(KyrStringW& name) {
    KyrStringW path = m_section;
    const wchar_t* text = name.c_str();
    const wchar_t* last = std::wcsrchr(text, L'\\');
    if (last && last > text) {
      path = KyrStringW((m_section.str() + L"\\" + std::wstring(text, size_t(last - text))).c_str());
      name = KyrStringW(last + 1);
    }
    if (m_pRS->SelectSection(path.c_str()) == 0) return 0;
    return m_pRS->SelectSection(m_section.c_str()) == 0 ? 0 : -1;
  }

 private:
  bool ready(int line) const { return kyrCheck(m_pRS != nullptr, LSUTILS, line, "(m_pRS)"); }

  IKyrSettingsStore* m_pRS = nullptr;
  KyrStringW m_section;
};
typedef KyrSettingsSection KyrSettings;
