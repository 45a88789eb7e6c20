// The legacy byte stream: round trips, bounded strings, measuring, files, and truncated buffers.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "qdcore/QDCore.h"

namespace {

std::vector<uint8_t> contents(IMMemStream* s) { return std::vector<uint8_t>(s->GetBuffer(), s->GetBuffer() + s->GetSize()); }

TEST(LegacyStream, RoundTripsEveryKindOfValue) {
  IMMemStream* s = CreateMemStream(16);
  ASSERT_NE(s, nullptr);
  const uint8_t block[3] = {1, 2, 250};
  EXPECT_EQ(s->WriteBool(true), S_OK);
  s->WriteByte(0xAB);
  s->WriteInt(-123456);
  s->WriteUInt(0xFEDCBA98u);
  s->WriteDouble(-2.5e-7);
  s->WritePoint(1.25, -3.5);
  s->WriteString(L"Plan \x0416\x4E2D");
  s->WriteString(L"");
  s->WriteBlock(block, 3);
  // The encoding is fixed: little-endian int, UTF-16 units behind a count.
  const std::vector<uint8_t> bytes = contents(s);
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 6), std::vector<uint8_t>({0xC0, 0x1D, 0xFE, 0xFF}));

  ASSERT_EQ(s->SetPosition(0), S_OK);
  bool b = false;
  uint8_t by = 0;
  int32_t i = 0;
  uint32_t u = 0;
  double d = 0, x = 0, y = 0;
  wchar_t text[16];
  KyrStringW empty = L"x";
  uint8_t got[3] = {};
  EXPECT_EQ(s->ReadBool(b), S_OK);
  EXPECT_EQ(s->ReadByte(by), S_OK);
  EXPECT_EQ(s->ReadInt(i), S_OK);
  EXPECT_EQ(s->ReadUInt(u), S_OK);
  EXPECT_EQ(s->ReadDouble(d), S_OK);
  EXPECT_EQ(s->ReadPoint(x, y), S_OK);
  EXPECT_EQ(s->ReadString(text, 16), S_OK);
  EXPECT_EQ(s->ReadString(empty, 1), S_OK);
  EXPECT_EQ(s->ReadBlock(got, 3), S_OK);
  EXPECT_TRUE(b);
  EXPECT_EQ(by, 0xAB);
  EXPECT_EQ(i, -123456);
  EXPECT_EQ(u, 0xFEDCBA98u);
  EXPECT_EQ(d, -2.5e-7);
  EXPECT_EQ(x, 1.25);
  EXPECT_EQ(y, -3.5);
  EXPECT_EQ(std::wstring(text), L"Plan \x0416\x4E2D");
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(std::vector<uint8_t>(got, got + 3), std::vector<uint8_t>(block, block + 3));
  EXPECT_EQ(s->BytesLeft(), 0u);
  EXPECT_EQ(s->SetPosition(s->GetSize() + 1), E_INVALIDARG);
  s->Release();
}

TEST(LegacyStream, StringsNeverOverrunTheirBound) {
  IMMemStream* s = CreateMemStream();
  s->WriteString(L"0123456789");
  wchar_t buffer[12];
  for (wchar_t& c : buffer) c = L'#';
  ASSERT_EQ(s->SetPosition(0), S_OK);
  EXPECT_EQ(s->ReadString(buffer, 10), E_FAIL);  // ten characters need eleven places
  EXPECT_EQ(s->GetPosition(), 0u);
  EXPECT_EQ(buffer[0], L'#');
  EXPECT_EQ(s->ReadString(buffer, 11), S_OK);
  EXPECT_EQ(std::wstring(buffer), L"0123456789");
  EXPECT_EQ(buffer[11], L'#');
  s->Release();
}

TEST(LegacyStream, EveryReadOfATruncatedBufferFailsInPlace) {
  // A stream that ends one byte short of each value: the read fails, the position stays, the
  // output keeps its value.
  struct Case {
    const char* name;
    uint32_t bytes;
    std::function<HRESULT(IMStream*)> read;
  };
  bool b = true;
  uint8_t by = 7;
  int32_t i = 7;
  uint32_t u = 7;
  double d = 7, x = 7, y = 7;
  wchar_t w[8] = L"keep";
  KyrStringW ks = L"keep";
  uint8_t blk[4] = {7, 7, 7, 7};
  const Case cases[] = {
      {"bool", 1, [&](IMStream* s) { return s->ReadBool(b); }},
      {"byte", 1, [&](IMStream* s) { return s->ReadByte(by); }},
      {"int", 4, [&](IMStream* s) { return s->ReadInt(i); }},
      {"uint", 4, [&](IMStream* s) { return s->ReadUInt(u); }},
      {"double", 8, [&](IMStream* s) { return s->ReadDouble(d); }},
      {"point", 16, [&](IMStream* s) { return s->ReadPoint(x, y); }},
      {"string", 4 + 6, [&](IMStream* s) { return s->ReadString(w, 8); }},
      {"string object", 4 + 6, [&](IMStream* s) { return s->ReadString(ks, 8); }},
      {"block", 4, [&](IMStream* s) { return s->ReadBlock(blk, 4); }},
  };
  // The bytes of a three-character string; the other kinds read whatever lies there.
  const std::vector<uint8_t> full = {3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 1, 2, 3, 4, 5, 6, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IMMemStream* s = CreateMemStream();
    ASSERT_EQ(s->TakeBuffer(full.data(), c.bytes - 1), S_OK);
    EXPECT_EQ(c.read(s), E_FAIL);
    EXPECT_EQ(s->GetPosition(), 0u);
    ASSERT_EQ(s->TakeBuffer(full.data(), c.bytes), S_OK);
    EXPECT_EQ(c.read(s), S_OK);
    EXPECT_EQ(s->BytesLeft(), 0u);
    s->Release();
  }
  EXPECT_EQ(std::wstring(w), L"abc");
  // Counts that lie: negative, or more units than bytes.
  for (int32_t count : {-1, 4, 0x7FFFFFFF}) {
    IMMemStream* s = CreateMemStream();
    s->WriteInt(count);
    s->WriteBlock("a\0b\0c\0", 6);
    s->SetPosition(0);
    EXPECT_EQ(s->ReadString(ks, 1 << 20), E_FAIL) << count;
    EXPECT_EQ(s->GetPosition(), 0u);
    s->Release();
  }
  EXPECT_EQ(ks, L"abc");
}

TEST(LegacyStream, MeasuresWithoutStoringAndTakesOverBuffers) {
  IMMemStream* s = CreateMemStream(0);
  s->SetMeasuring(true);
  s->WriteInt(1);
  s->WriteString(L"abc");
  s->WriteDouble(1.0);
  EXPECT_EQ(s->GetSize(), 4u + 4u + 6u + 8u);
  int32_t v = 0;
  EXPECT_EQ(s->ReadInt(v), E_FAIL);
  const uint8_t bytes[] = {5, 0, 0, 0};
  EXPECT_EQ(s->TakeBuffer(bytes, 4), S_OK);
  EXPECT_FALSE(s->IsMeasuring());
  EXPECT_EQ(s->ReadInt(v), S_OK);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(s->TakeBuffer(nullptr, 4), E_POINTER);
  EXPECT_EQ(s->TakeBuffer(nullptr, 0), S_OK);
  EXPECT_EQ(s->GetSize(), 0u);
  s->Release();
  EXPECT_EQ(CreateMemStream(0x20000000u), nullptr);
}

TEST(LegacyStream, FileStreamsAreReadOnly) {
  const std::string path = testing::TempDir() + "qd_legacy_stream.bin";
  {
    std::ofstream out(path, std::ios::binary);
    const char bytes[] = {'Q', 'D', 2, 0, 0, 0};
    out.write(bytes, sizeof bytes);
  }
  IMStream* s = CreateIMStream(KyrStringW(path.c_str()));
  ASSERT_NE(s, nullptr);
  uint8_t tag[2];
  int32_t version = 0;
  EXPECT_EQ(s->ReadBlock(tag, 2), S_OK);
  EXPECT_EQ(s->ReadInt(version), S_OK);
  EXPECT_EQ(version, 2);
  EXPECT_EQ(s->WriteInt(1), E_ACCESSDENIED);
  bool more = false;
  EXPECT_EQ(s->ReadBool(more), E_FAIL);
  s->Release();
  std::remove(path.c_str());
  EXPECT_EQ(CreateIMStream(KyrStringW(path.c_str())), nullptr);
  EXPECT_EQ(CreateIMStream(nullptr), nullptr);
}

}  // namespace
