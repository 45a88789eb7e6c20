// The journal of the platform services: every manager records the calls it takes, one line each,
// so that tests (and the host's trace) can read what a command asked of the platform.
#pragma once

#include <string>
#include <vector>

struct KyJournalEntry {
  std::wstring service;  // "context", "notificator", "gate" ...
  std::wstring text;     // the call and its arguments as text
};

class KyJournal {
 public:
  static KyJournal& instance();

  void record(const wchar_t* service, const std::wstring& text);
  // printf-style with the platform's conventions (%s wide); the values are data.
  void recordf(const wchar_t* service, const wchar_t* format, ...);
  const std::vector<KyJournalEntry>& entries() const { return m_entries; }
  // The texts of one service, oldest first.
  std::vector<std::wstring> lines(const wchar_t* service) const;
  // True when a line of the service contains the text.
  bool contains(const wchar_t* service, const wchar_t* text) const;
  void clear() { m_entries.clear(); }

  // Beyond this many lines the oldest half goes, so that a long session stays bounded.
  static constexpr size_t kCapacity = 100000;

 private:
  KyJournal() = default;
  std::vector<KyJournalEntry> m_entries;
};

inline void kyrJournal(const wchar_t* service, const std::wstring& text) { KyJournal::instance().record(service, text); }
