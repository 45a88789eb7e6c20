#include <gtest/gtest.h>

#include <string>

#include "kyrrt/KyrDigest.h"

namespace {
std::string hex(const uint8_t d[16]) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) out += {digits[d[i] >> 4], digits[d[i] & 15]};
  return out;
}
}  // namespace

TEST(Digest, Md5OfKnownTexts) {
  uint8_t d[16];
  ASSERT_EQ(kyrMd5("", 0, d), S_OK);
  EXPECT_EQ(hex(d), "d41d8cd98f00b204e9800998ecf8427e");
  ASSERT_EQ(kyrMd5("abc", 3, d), S_OK);
  EXPECT_EQ(hex(d), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(kyrMd5(nullptr, 3, d), E_POINTER);
}
