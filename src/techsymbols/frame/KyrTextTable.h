// A text file read into named sections of lines, and the value tables read through it.
//
// File: 8-bit text of the ANSI code page. A line "//Name" starts (or continues) the section Name (the
// rest of the line, untrimmed); other non-empty lines go to the current section, which at the start
// is the default section (empty name). Lines are read in pieces of at most 511 bytes, so a longer
// line gives several entries.
//
// Value table: the default section only; columns separated by tabs. The header's first column holds
// "=" when a value equal to a row's lower bound matches the row (else one equal to its upper bound
// does); from the third column on it names the value columns. Each row: lower bound, upper bound,
// then one value per column ("-" for none). Rows of fewer than three columns or without numeric
// bounds are passed over.
#pragma once

#include <cstdint>

#include "kyrcore/kyrarray.h"
#include "kyrrt/KyrStringW.h"

class CWnd;

struct KyrTextSection {
  KyrStringW name;
  KyrArray<KyrStringW> lines;
};

class KyrTextTable {
 public:
  static constexpr size_t kPieceBytes = 511;

  // Sections read anew; false (the loaded flag and path as they were) when the file cannot be opened.
  bool Load(const wchar_t* path);
  // The index of the last section of that name (case-sensitive; null is empty), appended when none.
  int32_t FindOrAddSection(const wchar_t* name);
  int32_t AddSection(const KyrTextSection& section);

  int32_t GetSectionCount() const { return m_sections.GetSize(); }
  const KyrTextSection& GetSection(int32_t index) const { return m_sections[index]; }
  bool IsLoaded() const { return m_loaded != 0; }
  const KyrStringW& GetPath() const { return m_path; }

 private:
  KyrArray<KyrTextSection> m_sections;
  int32_t m_loaded = 0;
  KyrStringW m_path;
};
typedef KyrTextTable NamedStringLists;

// The path a table name stands for: a bare name in the platform's table folder (folder kind 8), an
// absolute path as it is; a relative path with folders is never taken (empty), so no table is read
// against the current directory.
KyrStringW ResolveTablePath(const wchar_t* name);
// Looks x up in the column of a value table; false with the message "File ... not found." or "Value
// not defined" shown to the owner. With strip, a leading "Ra" and the blanks after it go.
bool LookupTableValue(KyrStringW& out, const wchar_t* fileName, const wchar_t* column, double x, bool strip, CWnd* owner);
