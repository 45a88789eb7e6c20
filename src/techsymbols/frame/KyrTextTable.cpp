// Sectioned text tables and the value tables read through them.
#include "frame/KyrTextTable.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "frame/TsModule.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui.h"

bool KyrTextTable::Load(const wchar_t* path) {
  m_sections.RemoveAll();
  if (!path || !*path) return false;
  FILE* file = std::fopen(kyrWideToUtf8(path).c_str(), "r");
  if (!file) return false;
  int32_t current = FindOrAddSection(L"");
  char piece[kPieceBytes + 1];
  while (std::fgets(piece, sizeof piece, file)) {
    size_t n = std::strlen(piece);
    if (n && piece[n - 1] == '\n') {
      piece[--n] = 0;
      // Text mode: a line ended by CR LF ends at the CR.
      if (n && piece[n - 1] == '\r') piece[--n] = 0;
    }
    if (n == 0) continue;
    if (n > 1 && piece[0] == '/' && piece[1] == '/') {
      current = FindOrAddSection(KyrStringW(piece + 2).c_str());
      continue;
    }
    m_sections[current].lines.Add(KyrStringW(piece));
  }
  std::fclose(file);
  m_path = path;
  m_loaded = 1;
  return true;
}

int32_t KyrTextTable::FindOrAddSection(const wchar_t* name) {
  const wchar_t* wanted = name ? name : L"";
  for (int32_t i = m_sections.GetSize() - 1; i >= 0; --i)
    if (lstrcmpW(m_sections[i].name.c_str(), wanted) == 0) return i;
  KyrTextSection section;
  section.name = wanted;
  return AddSection(section);
}

int32_t KyrTextTable::AddSection(const KyrTextSection& section) {
  m_sections.Add(section);
  return m_sections.GetSize() - 1;
}

KyrStringW ResolveTablePath(const wchar_t* name) {
  if (!name || !*name) return KyrStringW();
  const std::wstring text = name;
  if (text.find_first_of(L"/\\") != std::wstring::npos) return text[0] == L'/' ? KyrStringW(name) : KyrStringW();
  wchar_t folder[520] = {};
  if (!gpKyContext || FAILED(gpKyContext->getFolder(8, folder, 520))) return KyrStringW();
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'/') path += L'/';
  return KyrStringW(path + text);
}

namespace {
std::vector<std::wstring> splitTabs(const wchar_t* line) {
  std::vector<std::wstring> columns;
  std::wstring text = line ? line : L"";
  size_t from = 0;
  for (;;) {
    const size_t tab = text.find(L'\t', from);
    columns.push_back(text.substr(from, tab == std::wstring::npos ? std::wstring::npos : tab - from));
    if (tab == std::wstring::npos) return columns;
    from = tab + 1;
  }
}

bool realOf(const std::wstring& text, double& value) {
  const wchar_t* s = text.c_str();
  wchar_t* end = nullptr;
  value = std::wcstod(s, &end);
  if (end == s) return false;
  while (*end == L' ') ++end;
  return *end == 0;
}

void tell(CWnd* owner, const KyrStringW& text, UINT icon) {
  const wchar_t* title = gpKyContext ? gpKyContext->getProductTitle(0) : nullptr;
  ::MessageBoxW(owner ? owner->m_hWnd : nullptr, text.c_str(), title && *title ? title : L"Techsymbols.dll", MB_OK | icon);
}

bool notDefined(CWnd* owner) {
  tell(owner, LoadModuleString(40022), MB_ICONINFORMATION);
  return false;
}
}  // namespace

bool LookupTableValue(KyrStringW& out, const wchar_t* fileName, const wchar_t* column, double x, bool strip, CWnd* owner) {
  const KyrStringW path = ResolveTablePath(fileName);
  KyrTextTable table;
  if (path.IsEmpty() || !table.Load(path.c_str())) {
    KyrStringW text;
    text.Format(LoadModuleString(58187).c_str(), (path.IsEmpty() ? KyrStringW(fileName ? fileName : L"") : path).c_str());
    tell(owner, text, MB_ICONERROR);
    return false;
  }
  const KyrTextSection& rows = table.GetSection(table.FindOrAddSection(L""));
  if (rows.lines.GetSize() == 0) return notDefined(owner);
  const std::vector<std::wstring> header = splitTabs(rows.lines[0].c_str());
  const bool lowerInclusive = !header.empty() && header[0].find(L'=') != std::wstring::npos;
  size_t col = 0;
  for (size_t i = 2; i < header.size() && !col; ++i)
    if (column && header[i] == column) col = i;
  if (!col) return notDefined(owner);
  for (int32_t r = 1; r < rows.lines.GetSize(); ++r) {
    const std::vector<std::wstring> cells = splitTabs(rows.lines[r].c_str());
    double lo = 0, hi = 0;
    if (cells.size() <= 2 || !realOf(cells[0], lo) || !realOf(cells[1], hi)) continue;
    const bool match = (lo < x && x < hi) || (lowerInclusive ? x == lo : x == hi);
    if (!match) continue;
    if (col >= cells.size() || cells[col] == L"-") return notDefined(owner);
    std::wstring value = cells[col];
    if (strip && value.size() >= 2 && value.compare(0, 2, L"Ra") == 0) {
      size_t from = 2;
      while (from < value.size() && value[from] == L' ') ++from;
      value.erase(0, from);
    }
    if (value.empty()) return notDefined(owner);
    out = value;
    return true;
  }
  return notDefined(owner);
}
