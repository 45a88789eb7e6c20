// Version blocks of the object stream: nesting, older readers of newer blocks, newer majors, and
// streams cut short or corrupted.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"

namespace {
MObjPtr<IKyrStream> make() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

// A record of version 1.minor: minor 1 adds a trailing string and a nested block.
void writeRecord(IKyrStream* s, WORD minor) {
  s->putVersion(1, minor, 7);
  s->putDouble(2.5);
  s->putVersion(3, 0);  // a nested block of another class
  s->putDword(11);
  s->writeVersionBlockEnd();
  if (minor >= 1) {
    s->putString(L"added later");
    s->putVersion(1, 0);
    s->putBool(true);
    s->writeVersionBlockEnd();
  }
  s->writeVersionBlockEnd();
}

// The reader of minor 0: knows only the double and the nested block.
HRESULT readRecordV0(IKyrStream* s, double& value, DWORD& nested) {
  WORD major = 0, minor = 0;
  if (const HRESULT hr = kyrReadVersion(s, L"Record", 1, major, &minor); hr != S_OK) return hr;
  s->getDouble(value);
  WORD nestedMajor = 0;
  if (s->getVersion(nestedMajor) == S_OK) {
    s->getDword(nested);
    s->readVersionBlockEnd();
  }
  return s->readVersionBlockEnd();
}
}  // namespace

TEST(StreamBlocks, VersionWordsComeBack) {
  auto s = make();
  writeRecord(s, 1);
  s->seekStart();
  WORD major = 0, minor = 0, revision = 0;
  ASSERT_EQ(S_OK, s->getVersion(major, &minor, &revision));
  EXPECT_EQ(1, major);
  EXPECT_EQ(1, minor);
  EXPECT_EQ(7, revision);
  int iv[3] = {0, 0, 0};
  s->seekStart();
  ASSERT_EQ(S_OK, s->getVersion(iv[0], &iv[1], &iv[2]));
  EXPECT_EQ(7, iv[2]);
}

TEST(StreamBlocks, OlderReaderSkipsWhatANewerMinorAdded) {
  auto s = make();
  writeRecord(s, 1);
  s->putDword(0xBEEF);  // whatever follows the record
  s->seekStart();
  double value = 0;
  DWORD nested = 0;
  ASSERT_EQ(S_OK, readRecordV0(s, value, nested));
  EXPECT_EQ(2.5, value);
  EXPECT_EQ(11u, nested);
  DWORD after = 0;
  ASSERT_EQ(S_OK, s->getDword(after));
  EXPECT_EQ(0xBEEFu, after);
}

TEST(StreamBlocks, NewerReaderOfAnOlderBlockFindsTheBlockEnd) {
  auto s = make();
  writeRecord(s, 0);
  s->putDword(5);
  s->seekStart();
  WORD major = 0;
  ASSERT_EQ(S_OK, s->getVersion(major));
  double d = 0;
  s->getDouble(d);
  ASSERT_EQ(S_OK, s->seekSkipTag());
  KyrStringW text(L"kept");
  EXPECT_EQ(E_FAIL, s->getString(text));  // not in a minor-0 block
  DWORD missing = 0;
  EXPECT_EQ(E_FAIL, s->getDword(missing));
  EXPECT_STREQ(L"kept", text.c_str());
  ASSERT_EQ(S_OK, s->readVersionBlockEnd());
  DWORD w = 0;
  EXPECT_EQ(S_OK, s->getDword(w));
}

TEST(StreamBlocks, NewerMajorIsReportedAndRefused) {
  kyrResetNewerVersionReport();
  auto s = make();
  s->putVersion(2, 3);
  s->putDouble(1);
  s->writeVersionBlockEnd();
  s->putDword(8);
  s->seekStart();
  double value = -1;
  DWORD nested = 0;
  EXPECT_EQ(HRESULT(0x8004BA10), readRecordV0(s, value, nested));
  EXPECT_EQ(-1, value);  // nothing read
  KyrStringW name;
  DWORD version = 0;
  ASSERT_TRUE(kyrLastNewerVersionReport(name, version));
  EXPECT_STREQ(L"Record", name.c_str());
  EXPECT_EQ((2u << 16) | 3u, version);
  // The refused block is left behind, so an outer reader can go on.
  DWORD w = 0;
  EXPECT_EQ(S_OK, s->getDword(w));
  EXPECT_EQ(8u, w);
}

TEST(StreamBlocks, OpenReadBlockAnswersAsEveryRecordReader) {
  EXPECT_EQ(E_POINTER, kyrOpenReadBlock(nullptr, L"Record", 1));
  auto s = make();
  s->putDword(1);
  s->putVersion(1, 4);
  s->putDword(2);
  s->writeVersionBlockEnd();
  s->putVersion(3, 1);
  s->writeVersionBlockEnd();
  s->putDword(8);
  s->seekStart();
  // No block where one is expected: nothing moves.
  EXPECT_EQ(E_FAIL, kyrOpenReadBlock(s, L"Record", 1));
  EXPECT_EQ(0, s->tell());
  s->seekSkipTag();
  // A known major, newer minor included: the block is open.
  ASSERT_EQ(S_OK, kyrOpenReadBlock(s, L"Record", 1));
  DWORD w = 0;
  EXPECT_EQ(S_OK, s->getDword(w));
  EXPECT_EQ(S_OK, s->readVersionBlockEnd());
  // A newer major: reported, refused and left behind.
  kyrResetNewerVersionReport();
  EXPECT_EQ(KYR_E_NEWER_VERSION, kyrOpenReadBlock(s, L"Record", 2));
  KyrStringW name;
  DWORD version = 0;
  ASSERT_TRUE(kyrLastNewerVersionReport(name, version));
  EXPECT_EQ((3u << 16) | 1u, version);
  EXPECT_EQ(S_OK, s->getDword(w));
  EXPECT_EQ(8u, w);
}

TEST(StreamBlocks, ReporterCanBeReplaced) {
  static DWORD seen;
  seen = 0;
  const kyrNewerVersionReporter previous = kyrSetNewerVersionReporter([](const wchar_t*, DWORD v) { seen = v; });
  kyrReportNewerVersion(L"X", 0x00050001);
  EXPECT_EQ(0x00050001u, seen);
  kyrSetNewerVersionReporter(previous);
}

TEST(StreamBlocks, SeekMode3LeavesTheOpenedBlock) {
  auto s = make();
  writeRecord(s, 1);
  s->putDword(3);
  s->seekStart();
  WORD major = 0;
  ASSERT_EQ(S_OK, s->getVersion(major));
  ASSERT_EQ(S_OK, s->seek(0, 3));
  DWORD w = 0;
  EXPECT_EQ(S_OK, s->getDword(w));
  EXPECT_EQ(E_FAIL, s->readVersionBlockEnd());  // no block open
}

TEST(StreamBlocks, UnclosedBlockEndsWithItsStream) {
  auto s = make();
  s->putVersion(1, 1);
  s->putVersion(1, 0);  // the inner writer writes no block end
  s->putDouble(1);
  s->writeVersionBlockEnd();  // closes the inner block; the outer stays open
  s->putDouble(2);
  s->seekStart();
  WORD major = 0;
  ASSERT_EQ(S_OK, s->getVersion(major));
  ASSERT_EQ(S_OK, s->getVersion(major));
  ASSERT_EQ(S_OK, s->readVersionBlockEnd());
  double d = 0;
  EXPECT_EQ(S_OK, s->getDouble(d));
  EXPECT_EQ(2, d);
  EXPECT_EQ(S_OK, s->readVersionBlockEnd());
  EXPECT_EQ(s->size(), s->tell());
}

TEST(StreamBlocks, WriteBlockEndWithoutABlockFails) {
  auto s = make();
  EXPECT_EQ(E_FAIL, s->writeVersionBlockEnd());
  EXPECT_EQ(E_FAIL, s->getError());
}

namespace {
// A stream with a bit of everything, and a reader that walks it the way a record reader does.
std::vector<BYTE> richBytes() {
  auto s = make();
  s->putVersion(1, 0);
  s->putString(L"name");
  kyrWorkIDArray ids;
  ids.Add(kyrWorkID(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788")));
  s->putWorkIDArr(ids);
  kyrPline3d pl;
  pl.addVertex(KyGePoint3d(0, 0, 0), 0.5, 0.1, 0.2);
  pl.addVertex(KyGePoint3d(10, 0, 0));
  pl.addVertex(KyGePoint3d(10, 5, 0));
  s->putGE(KyrEntityGeometry(pl));
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> entries;
  entries.Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0))));
  KyrEntityGeometry text;
  text = kyrText(L"abc", KyGePoint3d(1, 2, 0), 2.5);
  entries.Add(text);
  s->putGEArr(entries, true);
  KyrStringArray texts;
  texts.Add(KyrStringW(L"x"));
  s->putStringArr(texts);
  s->putVariant(KYRVariant(3.5));
  s->writeVersionBlockEnd();
  const BYTE* b = s->buffer();
  return std::vector<BYTE>(b, b + s->size());
}

HRESULT readRich(IKyrStream* s) {
  WORD major = 0;
  if (s->getVersion(major) != S_OK) return E_FAIL;
  KyrStringW name;
  kyrWorkIDArray ids;
  KyrEntityGeometry pl;
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> entries;
  KyrStringArray texts;
  KYRVariant v;
  HRESULT hr = s->getString(name);
  if (hr == S_OK) hr = s->getWorkIDArr(ids);
  if (hr == S_OK) hr = s->getGE(pl);
  if (hr == S_OK) hr = s->getGEArr(entries);
  if (hr == S_OK) hr = s->getStringArr(texts);
  if (hr == S_OK) hr = s->getVariant(v);
  if (hr == S_OK) hr = s->readVersionBlockEnd();
  return hr;
}

// Walks items until the end or a failure; must always stop.
void walk(IKyrStream* s) {
  for (int guard = 0; guard < 100000 && s->peekType() != kKyrTagNone; ++guard)
    if (s->seekSkipTag() != S_OK) break;
}
}  // namespace

TEST(StreamBlocks, EveryCutOfAStreamFailsCleanly) {
  const std::vector<BYTE> bytes = richBytes();
  auto whole = make();
  whole->setBuffer(bytes.data(), int64_t(bytes.size()));
  ASSERT_EQ(S_OK, readRich(whole));
  for (size_t n = 0; n < bytes.size(); ++n) {
    auto s = make();
    s->setBuffer(bytes.data(), int64_t(n));
    EXPECT_NE(S_OK, readRich(s)) << "cut at " << n;
    s->seekStart();
    walk(s);
  }
}

TEST(StreamBlocks, CorruptedBytesNeverCrashOrHang) {
  const std::vector<BYTE> bytes = richBytes();
  std::mt19937 random(1234);
  for (int round = 0; round < 3000; ++round) {
    std::vector<BYTE> bad = bytes;
    const int flips = 1 + int(random() % 4);
    for (int i = 0; i < flips; ++i) bad[random() % bad.size()] = BYTE(random());
    auto s = make();
    s->setBuffer(bad.data(), int64_t(bad.size()));
    readRich(s);
    s->seekStart();
    walk(s);
    kyrWorkIDMap map;
    s->replaceIDs(&map, true);
  }
}

TEST(StreamBlocks, HugeCountsAreRefusedBeforeAnythingIsSized) {
  auto s = make();
  const BYTE items[][5] = {{kKyrTagPointArray, 0xFF, 0xFF, 0xFF, 0x7F}, {kKyrTagWorkIDArray, 0xFF, 0xFF, 0xFF, 0xFF},
                           {kKyrTagString, 0xFF, 0xFF, 0xFF, 0x0F}, {kKyrTagBytes, 0xFF, 0xFF, 0xFF, 0xFF}};
  for (const auto& item : items) {
    s->setBuffer(item, 5);
    kyrPoint3dArray pts;
    kyrWorkIDArray ids;
    KyrStringW text;
    kyrByteArray data;
    EXPECT_EQ(E_FAIL, s->getPointArray(pts));
    EXPECT_EQ(E_FAIL, s->getWorkIDArr(ids));
    EXPECT_EQ(E_FAIL, s->getString(text));
    EXPECT_EQ(E_FAIL, s->getBytes(data));
    EXPECT_EQ(E_FAIL, s->seekSkipTag());
  }
}
