// The journal of the platform services.
#include <cstdarg>

#include "kytyp/IKyContext.h"
#include "kytyp/KyJournal.h"

KyJournal& KyJournal::instance() {
  static KyJournal journal;
  return journal;
}

void KyJournal::record(const wchar_t* service, const std::wstring& text) {
  if (m_entries.size() >= kCapacity) m_entries.erase(m_entries.begin(), m_entries.begin() + kCapacity / 2);
  m_entries.push_back({service ? service : L"", text});
}

void KyJournal::recordf(const wchar_t* service, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = IKyContext::kyrFormatMessageV(format, args);
  va_end(args);
  record(service, text);
}

std::vector<std::wstring> KyJournal::lines(const wchar_t* service) const {
  std::vector<std::wstring> out;
  const std::wstring wanted = service ? service : L"";
  for (const KyJournalEntry& e : m_entries)
    if (e.service == wanted) out.push_back(e.text);
  return out;
}

bool KyJournal::contains(const wchar_t* service, const wchar_t* text) const {
  const std::wstring wanted = service ? service : L"";
  for (const KyJournalEntry& e : m_entries)
    if (e.service == wanted && e.text.find(text ? text : L"") != std::wstring::npos) return true;
  return false;
}
