// The inline items of the memory stream: whatever path an item takes (straight into the bytes or
// through the stream's own item), failures, bounds and bytes come out the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kytyp/IKyrStream.h"

namespace {
MObjPtr<IKyrStream> make(DWORD sizeHint = 0) { return MObjPtr<IKyrStream>(kyrCreateStream(0, sizeHint, 0), false); }

const GUID kGuid = KYR_GUID("12345678-9ABC-DEF0-1122-334455667788");

// One item kind: its put, and a get that answers whether it read back what the put wrote.
struct Kind {
  const char* name;
  std::function<HRESULT(IKyrStream*)> put;
  std::function<HRESULT(IKyrStream*, bool&)> get;
};

template <class T, class Get>
std::function<HRESULT(IKyrStream*, bool&)> reads(Get get, T expected) {
  return [get, expected](IKyrStream* s, bool& same) {
    T value{};
    const HRESULT hr = get(s, value);
    same = value == expected;
    return hr;
  };
}

std::vector<Kind> kinds() {
  return {
      {"byte", [](IKyrStream* s) { return s->putByte(0xAB); },
       reads<BYTE>([](IKyrStream* s, BYTE& v) { return s->getByte(v); }, 0xAB)},
      {"bool", [](IKyrStream* s) { return s->putBool(true); },
       reads<bool>([](IKyrStream* s, bool& v) { return s->getBool(v); }, true)},
      {"dword", [](IKyrStream* s) { return s->putDword(0xFFFFFFFEu); },
       reads<DWORD>([](IKyrStream* s, DWORD& v) { return s->getDword(v); }, 0xFFFFFFFEu)},
      {"signed dword", [](IKyrStream* s) { return s->putDword(0xFFFFFFFEu); },
       reads<int32_t>([](IKyrStream* s, int32_t& v) { return s->getDword(v); }, -2)},
      {"int64", [](IKyrStream* s) { return s->putInt64(-5); },
       reads<int64_t>([](IKyrStream* s, int64_t& v) { return s->getInt64(v); }, -5)},
      {"double", [](IKyrStream* s) { return s->putDouble(0.1); },
       reads<double>([](IKyrStream* s, double& v) { return s->getDouble(v); }, 0.1)},
      {"point", [](IKyrStream* s) { return s->putPoint(KyGePoint3d(1, 2, 3)); },
       reads<KyGePoint3d>([](IKyrStream* s, KyGePoint3d& v) { return s->getPoint(v); }, KyGePoint3d(1, 2, 3))},
      {"vector", [](IKyrStream* s) { return s->putVector(KyGeVector3d(0, -1, 0.5)); },
       reads<KyGeVector3d>([](IKyrStream* s, KyGeVector3d& v) { return s->getVector(v); }, KyGeVector3d(0, -1, 0.5))},
      {"work id", [](IKyrStream* s) { return s->putWorkID(kyrWorkID(kGuid, 4)); },
       [](IKyrStream* s, bool& same) {
         kyrWorkID id;
         const HRESULT hr = s->getWorkID(id);
         same = id == kyrWorkID(kGuid) && id.m_lFlag == 4;
         return hr;
       }},
      {"GUID", [](IKyrStream* s) { return s->putGUID(kGuid); },
       reads<GUID>([](IKyrStream* s, GUID& v) { return s->getGUID(v); }, kGuid)},
      {"short text", [](IKyrStream* s) { return s->putString(L"wall"); },
       reads<std::wstring>(
           [](IKyrStream* s, std::wstring& v) {
             KyrStringW text;
             const HRESULT hr = s->getString(text);
             v = text.str();
             return hr;
           },
           L"wall")},
  };
}

std::vector<BYTE> bytesOf(IKyrStream* s) {
  const BYTE* b = s->buffer();
  return std::vector<BYTE>(b, b + s->size());
}
}  // namespace

// The window is open (room reserved) when the fail switch is set or a put fails: every later put
// fails and writes nothing, until the error is cleared.
TEST(StreamInline, FailSwitchAndStickyErrorCloseTheWindow) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    auto s = make(4096);
    ASSERT_EQ(S_OK, k.put(s));
    s->setFailAfterPuts(1);
    EXPECT_EQ(S_OK, k.put(s));
    const int64_t size = s->size();
    EXPECT_EQ(E_FAIL, k.put(s));
    s->setFailAfterPuts(-1);
    EXPECT_EQ(E_FAIL, k.put(s));
    EXPECT_EQ(size, s->size());
    EXPECT_EQ(E_FAIL, s->getError());
    s->clearError();
    EXPECT_EQ(S_OK, k.put(s));
    s->seekStart();
    bool same = false;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(S_OK, k.get(s, same));
      EXPECT_TRUE(same);
    }
    EXPECT_EQ(s->size(), s->tell());
  }
}

// A get never reads past the end of its block or of the bytes, and a failed get keeps the position.
TEST(StreamInline, GetsStopAtTheEndOfTheirBlockAndOfTheBytes) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    auto s = make();
    s->putVersion(1, 0);
    k.put(s);
    s->writeVersionBlockEnd();
    k.put(s);
    s->seekStart();
    WORD major = 0;
    ASSERT_EQ(S_OK, s->getVersion(major));
    bool same = false;
    EXPECT_EQ(S_OK, k.get(s, same));
    EXPECT_TRUE(same);
    const int64_t blockEnd = s->tell();
    EXPECT_EQ(E_FAIL, k.get(s, same));
    EXPECT_EQ(blockEnd, s->tell());
    ASSERT_EQ(S_OK, s->readVersionBlockEnd());
    EXPECT_EQ(S_OK, k.get(s, same));
    EXPECT_TRUE(same);

    // The last byte cut off.
    std::vector<BYTE> bytes = bytesOf(s);
    bytes.pop_back();
    s->setBuffer(bytes.data(), int64_t(bytes.size()));
    ASSERT_EQ(S_OK, s->seekSkipTag());
    EXPECT_EQ(E_FAIL, k.get(s, same));
    EXPECT_EQ(blockEnd, s->tell());
  }
}

TEST(StreamInline, WritingOverAnItemInTheMiddleKeepsTheRest) {
  auto s = make();
  s->putDword(1);
  const int64_t second = s->tell();
  s->putDword(2);
  s->putString(L"ab");
  const int64_t size = s->size();
  ASSERT_EQ(S_OK, s->seek(second));
  s->putDword(7);
  s->putString(L"cd");
  EXPECT_EQ(size, s->size());
  s->seekStart();
  DWORD w[2] = {};
  KyrStringW text;
  s->getDword(w[0]);
  s->getDword(w[1]);
  ASSERT_EQ(S_OK, s->getString(text));
  EXPECT_EQ(1u, w[0]);
  EXPECT_EQ(7u, w[1]);
  EXPECT_EQ(L"cd", text);
}

// Blocks nested deeper than the stream keeps frames for in itself.
TEST(StreamInline, DeepBlocksWriteAndReadBack) {
  constexpr int kDepth = 40;
  auto s = make();
  for (int i = 0; i < kDepth; ++i) {
    s->putVersion(WORD(i), 0);
    s->putDword(DWORD(i));
  }
  for (int i = 0; i < kDepth; ++i) ASSERT_EQ(S_OK, s->writeVersionBlockEnd());
  s->putDword(99);
  s->seekStart();
  for (int i = 0; i < kDepth; ++i) {
    WORD major = 0;
    DWORD w = 0;
    ASSERT_EQ(S_OK, s->getVersion(major));
    ASSERT_EQ(S_OK, s->getDword(w));
    EXPECT_EQ(DWORD(i), w);
  }
  for (int i = 0; i < kDepth; ++i) ASSERT_EQ(S_OK, s->readVersionBlockEnd());
  DWORD last = 0;
  EXPECT_EQ(S_OK, s->getDword(last));
  EXPECT_EQ(99u, last);
}

// Texts around the length and plane limits of the inline path, with the lengths callers give.
TEST(StreamInline, TextsAtTheLimitsOfTheShortPath) {
  const std::wstring longest(32, L'я'), longer(33, L'x');
  const std::wstring mixed = std::wstring(L"ab\U0001F600") + wchar_t(0x110000);
  const struct {
    const wchar_t* text;
    int length;
    std::wstring stored;
  } cases[] = {
      {longest.c_str(), -1, longest},
      {longer.c_str(), -1, longer},
      {longer.c_str(), 32, longer.substr(0, 32)},
      {L"ab", 10, L"ab"},
      {L"abc", 0, L""},
      {nullptr, -1, L""},
      {mixed.c_str(), -1, L"ab\U0001F600\uFFFD"},
  };
  for (const auto& c : cases) {
    auto s = make(4096);
    s->putString(c.text, c.length);
    s->putDword(5);
    s->seekStart();
    KyrStringW read;
    ASSERT_EQ(S_OK, s->getString(read));
    EXPECT_EQ(c.stored, read.str());
    DWORD w = 0;
    EXPECT_EQ(S_OK, s->getDword(w));
  }
}

// Stored units as they come: a pair is one character, a lone surrogate stays itself, a zero (which
// would end the platform string) becomes U+FFFD.
TEST(StreamInline, StoredUnitsDecode) {
  const struct {
    std::vector<uint16_t> units;
    std::wstring text;
  } cases[] = {
      {{0x61, 0xD83D, 0xDE00, 0x62}, L"a\U0001F600b"},
      {{0x61, 0x0000}, L"a\uFFFD"},
      {{0xD83D}, std::wstring(1, wchar_t(0xD83D))},
      {{0xD83D, 0x62}, std::wstring(1, wchar_t(0xD83D)) + L"b"},
      {{0xDE00, 0xD83D}, std::wstring{wchar_t(0xDE00), wchar_t(0xD83D)}},
  };
  for (const auto& c : cases) {
    std::vector<BYTE> bytes = {kKyrTagString, BYTE(c.units.size()), 0, 0, 0};
    for (uint16_t u : c.units) bytes.insert(bytes.end(), {BYTE(u & 0xFF), BYTE(u >> 8)});
    auto s = make();
    s->setBuffer(bytes.data(), int64_t(bytes.size()));
    KyrStringW text;
    ASSERT_EQ(S_OK, s->getString(text));
    EXPECT_EQ(c.text, text.str());
    s->seekStart();
    wchar_t cut[3];
    ASSERT_EQ(S_OK, s->getString(cut, 3));
    EXPECT_EQ(c.text.substr(0, 2), std::wstring(cut));
  }
}

TEST(StreamInline, ReadingIntoAStringLeavesItsSharersAlone) {
  auto s = make();
  s->putString(L"yz");
  s->putString(L"x");
  s->seekStart();
  KyrStringW text(L"a longer text");
  const KyrStringW sharer(text);
  ASSERT_EQ(S_OK, s->getString(text));
  EXPECT_EQ(L"yz", text);
  EXPECT_EQ(L"a longer text", sharer);
  // The string now holds its buffer alone and has the room: it is read into in place.
  const wchar_t* buffer = text.c_str();
  ASSERT_EQ(S_OK, s->getString(text));
  EXPECT_EQ(L"x", text);
  EXPECT_EQ(buffer, text.c_str());
}
