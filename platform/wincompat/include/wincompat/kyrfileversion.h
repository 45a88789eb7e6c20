// File version records of libraries: the stand-in for the version resource of a Windows file.
// Every library embeds one marker; the version is read from the file's bytes without loading it.
#pragma once

#include <cstdint>
#include <string>

#include "wincompat/wincompat.h"

struct KyrFileVersion {
  uint16_t major = 0, minor = 0, build = 0, revision = 0;
};

// Embeds "KYRFILEVERSION=<a>.<b>.<c>.<d>;" in the library; use once per library.
#define KYR_DEFINE_FILE_VERSION(a, b, c, d)                                                  \
  extern "C" __attribute__((used, visibility("hidden"))) const char kyrFileVersionMarker[] = \
      "KYRFILEVERSION=" #a "." #b "." #c "." #d ";"

namespace kyr {
// Reads the version marker of a file. S_OK with the version; S_FALSE when the file has no
// readable version; E_INVALIDARG when the file cannot be read.
HRESULT readFileVersion(const std::string& path, KyrFileVersion* version);
}  // namespace kyr
