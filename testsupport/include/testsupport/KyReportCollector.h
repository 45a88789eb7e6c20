// Shared helpers of the core tests: a tap that collects the monitor reports of the process.
#pragma once

#include <string>
#include <vector>

#include "kyrrt/KyrDebugWire.h"
#include "kyrrt/kyrdebug.h"

class ReportCollector {
 public:
  ReportCollector() { kyrDebugSetTap(&ReportCollector::tap, this); }
  ~ReportCollector() { kyrDebugSetTap(nullptr, nullptr); }
  ReportCollector(const ReportCollector&) = delete;
  ReportCollector& operator=(const ReportCollector&) = delete;

  std::vector<KyrDebugRecord> records;

  std::vector<std::wstring> texts() const {
    std::vector<std::wstring> out;
    for (const auto& r : records) out.push_back(kyrUtf16ToWide(r.text));
    return out;
  }
  bool saw(const std::wstring& fragment) const {
    for (const auto& t : texts())
      if (t.find(fragment) != std::wstring::npos) return true;
    return false;
  }
  void clear() { records.clear(); }

 private:
  static void tap(const KyrDebugRecord& r, void* self) { static_cast<ReportCollector*>(self)->records.push_back(r); }
};

// Turns the assertion checks of this test module on for one scope.
class AssertionsOn {
 public:
  AssertionsOn() : m_was(kyrAssertionsOn()) { kyrSetAssertions(true); }
  ~AssertionsOn() { kyrSetAssertions(m_was); }

 private:
  bool m_was;
};

class SwitchesSet {
 public:
  explicit SwitchesSet(DWORD bits) : m_was(kyrArraySwitches()) { kyrSetDebugSwitches(bits); }
  ~SwitchesSet() { kyrSetDebugSwitches(m_was); }

 private:
  DWORD m_was;
};
