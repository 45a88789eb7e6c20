// Path separators of the modules' paths.
#include "wincompat/kyrpath.h"

#include <algorithm>

#include "wincompat/wincompat.h"

std::string kyrNativePath(const wchar_t* path) {
  if (!path) return {};
  std::string out = kyrWideToUtf8(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}
