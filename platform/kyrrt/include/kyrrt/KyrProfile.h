// Profile (INI) files: the stand-in for the registry, profile sections and kyrrt.ini.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "wincompat/wincompat.h"

// One INI file held in memory. Sections and keys compare without regard to case, as Windows
// profile files do; the order of the file is kept. Saving writes a temporary file and renames it,
// so a crash never leaves half a file.
class KyrProfile {
 public:
  KyrProfile() = default;
  explicit KyrProfile(std::string path) : m_path(std::move(path)) {}

  // Reads the file; a missing file is an empty profile (S_FALSE), an unreadable one E_FAIL.
  HRESULT load();
  HRESULT save() const;
  const std::string& path() const { return m_path; }

  bool hasKey(const std::wstring& section, const std::wstring& key) const;
  std::wstring getString(const std::wstring& section, const std::wstring& key, const std::wstring& def = {}) const;
  // Integers read as the profile API does: leading decimal digits with an optional sign; anything
  // else gives the default.
  int getInt(const std::wstring& section, const std::wstring& key, int def = 0) const;
  void setString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  void setInt(const std::wstring& section, const std::wstring& key, int value);
  void removeKey(const std::wstring& section, const std::wstring& key);
  void removeSection(const std::wstring& section);
  std::vector<std::wstring> sections() const;
  std::vector<std::wstring> keys(const std::wstring& section) const;

 private:
  struct Entry {
    std::wstring key, value;
  };
  struct Section {
    std::wstring name;
    std::vector<Entry> entries;
  };
  Section* findSection(const std::wstring& name);
  const Section* findSection(const std::wstring& name) const;

  std::string m_path;
  std::vector<Section> m_sections;
};

namespace kyr {
// The settings folder: $KYR_HOME, or ~/.config/kyr. Created on demand by the writers.
std::string settingsFolder();
// Full path of a profile file in the settings folder.
std::string settingsFile(const std::string& name);
}  // namespace kyr

// The profile calls of the system API, on top of KyrProfile (file names are UTF-8 paths).
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size, LPCWSTR file);
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT def, LPCWSTR file);
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);
