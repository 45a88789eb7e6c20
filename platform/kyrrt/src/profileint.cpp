// The runtime's integer profile read over the settings file.
#include "kyrrt/KyrProfileInt.h"

#include <cwchar>
#include <string>

#include "kyrrt/KyrProfile.h"

int kyrGetProfileInt(const wchar_t* section, const wchar_t* key, int def) {
  if (!section || !key) return def;
  KyrProfile profile(kyr::settingsFile("settings.ini"));
  profile.load();
  if (!profile.hasKey(section, key)) return def;
  std::wstring text = profile.getString(section, key);
  if (text.size() >= 2 && (text.compare(0, 2, L"n:") == 0 || text.compare(0, 2, L"i:") == 0)) text.erase(0, 2);
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 10);
  return end == text.c_str() ? def : int(value);
}
