// Message boxes, the open/save file dialog and the process's clipboard.
#include <filesystem>
#include <mutex>

#include "kyui/kyui_dialog.h"
#include "kyui/kyui_driver.h"
#include "kyui_internal.h"
#include "kyui/kyui_resources.h"

// ---- message boxes ----
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  (void)owner;
  KyUiDriver& driver = KyUiDriver::instance();
  const int answer = driver.answerMessageBox(text ? text : L"", caption ? caption : L"", type);
  driver.raise();
  return answer;
}
int AfxMessageBox(LPCTSTR text, UINT type, UINT) { return MessageBoxW(nullptr, text, nullptr, type); }
int AfxMessageBox(UINT promptId, UINT type, UINT) {
  CString text;
  if (!text.LoadString(promptId)) text.Format(L"(string %u)", promptId);
  return MessageBoxW(nullptr, text, nullptr, type);
}

// ---- open / save ----
CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : CDialog(0u, parent), m_open(openFileDialog), m_defaultExt(defaultExt), m_initialName(fileName) {
  m_ofn.Flags = flags;
  // "Text (*.txt)|*.txt|All (*.*)|*.*||": description and pattern pairs, a doubled bar ends the list.
  const std::wstring f = filter ? filter : L"";
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (size_t i = 0; i <= f.size(); ++i)
    if (i == f.size() || f[i] == L'|') {
      parts.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    m_filters.emplace_back(CString(parts[i]), CString(parts[i + 1]));
  }
}

INT_PTR CFileDialog::DoModal() {
  KyUiDriver& driver = KyUiDriver::instance();
  std::vector<std::wstring> paths;
  m_chosen.clear();
  if (!driver.takeFileAnswer(&paths)) return IDCANCEL;
  if (paths.size() > 1 && !(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
    driver.reportError(0, "@file: this file dialog takes one file");
    driver.raise();
    return IDCANCEL;
  }
  for (std::wstring p : paths) {
    std::filesystem::path fp(p);
    // The default extension is added to a name typed without one, as the dialog does.
    if (!m_defaultExt.IsEmpty() && !fp.has_extension()) {
      std::wstring ext = m_defaultExt.str();
      if (ext[0] != L'.') ext.insert(0, 1, L'.');
      p += ext;
    }
    if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !std::filesystem::exists(std::filesystem::path(p))) {
      driver.reportError(0, "@file: " + kyrWideToUtf8(p) + " does not exist");
      driver.raise();
      return IDCANCEL;
    }
    m_chosen.push_back(CString(p));
  }
  if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) lstrcpynW(m_ofn.lpstrFile, m_chosen.front(), int(m_ofn.nMaxFile));
  return IDOK;
}
CString CFileDialog::GetPathName() const { return m_chosen.empty() ? CString() : m_chosen.front(); }
CString CFileDialog::GetFileName() const {
  return CString(std::filesystem::path(GetPathName().str()).filename().wstring());
}
CString CFileDialog::GetFileExt() const {
  std::wstring ext = std::filesystem::path(GetPathName().str()).extension().wstring();
  if (!ext.empty() && ext[0] == L'.') ext.erase(0, 1);
  return CString(ext);
}
CString CFileDialog::GetFileTitle() const { return CString(std::filesystem::path(GetPathName().str()).stem().wstring()); }
CString CFileDialog::GetFolderPath() const {
  return CString(std::filesystem::path(GetPathName().str()).parent_path().wstring());
}
POSITION CFileDialog::GetStartPosition() const {
  return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(intptr_t(1));
}
CString CFileDialog::GetNextPathName(POSITION& pos) const {
  const intptr_t i = reinterpret_cast<intptr_t>(pos) - 1;
  if (i < 0 || size_t(i) >= m_chosen.size()) {
    pos = nullptr;
    return CString();
  }
  pos = size_t(i) + 1 < m_chosen.size() ? reinterpret_cast<POSITION>(i + 2) : nullptr;
  return m_chosen[size_t(i)];
}

