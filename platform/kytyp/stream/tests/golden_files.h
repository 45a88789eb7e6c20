// The checked-in files of the golden-bytes tests: where they live and how they are read and written.
// The files are written once by the generators (the disabled Regenerate tests) and then only read.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kytyp/IKyrStream.h"

namespace streamtest {

inline std::string goldenPath(const char* name) { return std::string(KYR_GOLDEN_DIR) + "/" + name; }

inline std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline bool writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out);
}

inline std::string streamBytes(IKyrStream* s) {
  const BYTE* data = s->buffer();
  return std::string(reinterpret_cast<const char*>(data), size_t(s->size()));
}

// Hexadecimal, so that a failure shows where the bytes part.
inline std::string hexOf(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

}  // namespace streamtest
