// Finds the version marker that KYR_DEFINE_FILE_VERSION places in a library file.
#include "wincompat/kyrfileversion.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kyr {
namespace {
constexpr char kMarker[] = "KYRFILEVERSION=";

bool parseVersion(const char* p, const char* end, KyrFileVersion* v) {
  uint16_t parts[4] = {};
  for (int i = 0; i < 4; ++i) {
    unsigned value = 0;
    int digits = 0;
    while (p < end && *p >= '0' && *p <= '9' && digits < 6) value = value * 10 + unsigned(*p++ - '0'), ++digits;
    if (digits == 0 || value > 0xFFFF || p >= end) return false;
    parts[i] = uint16_t(value);
    const char expected = i < 3 ? '.' : ';';
    if (*p++ != expected) return false;
  }
  *v = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}
}  // namespace

HRESULT readFileVersion(const std::string& path, KyrFileVersion* version) {
  if (!version) return E_POINTER;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return E_INVALIDARG;
  std::vector<char> data;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
  std::fclose(f);
  const size_t markerLen = sizeof kMarker - 1;
  const char* begin = data.data();
  const char* end = begin + data.size();
  for (const char* p = begin; p + markerLen < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, 'K', size_t(end - p)));
    if (!p || p + markerLen >= end) break;
    if (std::memcmp(p, kMarker, markerLen) == 0 && parseVersion(p + markerLen, end, version)) return S_OK;
  }
  return S_FALSE;
}
}  // namespace kyr
