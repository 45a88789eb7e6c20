// Items of the object stream: every put and get pair, text and file forms, errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"

namespace {
MObjPtr<IKyrStream> make(DWORD type = 0) { return MObjPtr<IKyrStream>(kyrCreateStream(type), false); }

const GUID kGuidA = KYR_GUID("12345678-9ABC-DEF0-1122-334455667788");
const GUID kGuidB = KYR_GUID("0F0E0D0C-0B0A-0908-0706-050403020100");

// Writes one item of each kind; read back by readAll.
void writeAll(IKyrStream* s) {
  s->putByte(0xAB);
  s->putBool(true);
  s->putDword(0xFFFFFFFEu);
  s->putInt64(-1234567890123LL);
  s->putDouble(-0.1);
  s->putString(L"Привет, \U0001F600 world");
  s->putString(L"abcdef", 3);
  KyrStringArray texts;
  texts.Add(KyrStringW(L"one"));
  texts.Add(KyrStringW(L""));
  texts.Add(KyrStringW(L"три"));
  s->putStringArr(texts);
  s->putPoint(KyGePoint3d(1, 2, 3));
  s->putVector(KyGeVector3d(-1, 0.5, 0));
  KyGeMatrix3d m;
  m.setToTranslation(KyGeVector3d(5, 6, 7));
  s->putMatrix(m);
  kyrPoint3dArray pts;
  pts.Add(KyGePoint3d(0, 0, 0));
  pts.Add(KyGePoint3d(1e300, -1e-300, 4));
  s->putPointArray(pts);
  kyrDoubleArray reals;
  reals.Add(1.5);
  reals.Add(-2.25);
  s->putDoubleArr(reals);
  kyrDwordArray words;
  words.Add(7);
  s->putDwordArr(words);
  s->putWorkID(kyrWorkID(kGuidA, 42));
  s->putWorkID(kyrWorkID(kGuidA, 42), 9);
  kyrWorkIDArray ids;
  ids.Add(kyrWorkID(kGuidA));
  ids.Add(kyrWorkID(kGuidB, 3));
  s->putWorkIDArr(ids);
  s->putGUID(kGuidB);
  kyrGUIDArray guids;
  guids.Add(kGuidA);
  s->putGUIDArr(guids);
  const BYTE bytes[3] = {1, 0, 255};
  s->putBytes(bytes, 3);
}

void readAll(IKyrStream* s) {
  BYTE b = 0;
  ASSERT_EQ(S_OK, s->getByte(b));
  EXPECT_EQ(0xAB, b);
  bool flag = false;
  ASSERT_EQ(S_OK, s->getBool(flag));
  EXPECT_TRUE(flag);
  int32_t signedWord = 0;
  ASSERT_EQ(S_OK, s->getDword(signedWord));
  EXPECT_EQ(-2, signedWord);
  int64_t l = 0;
  ASSERT_EQ(S_OK, s->getInt64(l));
  EXPECT_EQ(-1234567890123LL, l);
  double d = 0;
  ASSERT_EQ(S_OK, s->getDouble(d));
  EXPECT_EQ(-0.1, d);
  KyrStringW text;
  ASSERT_EQ(S_OK, s->getString(text));
  EXPECT_STREQ(L"Привет, \U0001F600 world", text.c_str());
  wchar_t small[3];
  ASSERT_EQ(S_OK, s->getString(small, 3));
  EXPECT_STREQ(L"ab", small);  // "abc" cut to the buffer
  KyrStringArray texts;
  ASSERT_EQ(S_OK, s->getStringArr(texts));
  ASSERT_EQ(3, texts.GetSize());
  EXPECT_STREQ(L"три", texts[2].c_str());
  EXPECT_TRUE(texts[1].IsEmpty());
  KyGePoint3d p;
  ASSERT_EQ(S_OK, s->getPoint(p));
  EXPECT_EQ(KyGePoint3d(1, 2, 3), p);
  KyGeVector3d v;
  ASSERT_EQ(S_OK, s->getVector(v));
  EXPECT_EQ(KyGeVector3d(-1, 0.5, 0), v);
  KyGeMatrix3d m;
  ASSERT_EQ(S_OK, s->getMatrix(m));
  EXPECT_EQ(KyGeVector3d(5, 6, 7), m.translation());
  kyrPoint3dArray pts;
  ASSERT_EQ(S_OK, s->getPointArray(pts));
  ASSERT_EQ(2, pts.GetSize());
  EXPECT_EQ(1e300, pts[1].x);
  kyrDoubleArray reals;
  ASSERT_EQ(S_OK, s->getDoubleArr(reals));
  EXPECT_EQ(-2.25, reals[1]);
  kyrDwordArray words;
  ASSERT_EQ(S_OK, s->getDwordArr(words));
  EXPECT_EQ(7u, words[0]);
  kyrWorkID id;
  ASSERT_EQ(S_OK, s->getWorkID(id));
  EXPECT_EQ(kyrWorkID(kGuidA), id);
  EXPECT_EQ(42, id.m_lFlag);
  ASSERT_EQ(S_OK, s->getWorkID(id));
  EXPECT_EQ(9, id.m_lFlag);  // the mode given replaces the second field
  kyrWorkIDArray ids;
  ASSERT_EQ(S_OK, s->getWorkIDArr(ids));
  ASSERT_EQ(2, ids.GetSize());
  EXPECT_EQ(3, ids[1].m_lFlag);
  GUID g{};
  ASSERT_EQ(S_OK, s->getGUID(g));
  EXPECT_TRUE(IsEqualGUID(kGuidB, g));
  kyrGUIDArray guids;
  ASSERT_EQ(S_OK, s->getGUIDArr(guids));
  EXPECT_TRUE(IsEqualGUID(kGuidA, guids[0]));
  kyrByteArray bytes;
  ASSERT_EQ(S_OK, s->getBytes(bytes));
  ASSERT_EQ(3, bytes.GetSize());
  EXPECT_EQ(255, bytes[2]);
  EXPECT_EQ(kKyrTagNone, s->peekType());
}
}  // namespace

TEST(Stream, EveryItemRoundTrips) {
  auto s = make();
  writeAll(s);
  EXPECT_EQ(S_OK, s->getError());
  s->seekStart();
  readAll(s);
}

// A wide character past the last plane is written as one U+FFFD and counted so, in a string and
// in a string array alike: the items after it still read.
TEST(Stream, CharactersPastTheLastPlaneBecomeOneReplacement) {
  const wchar_t text[] = {L'a', wchar_t(0x110000), L'\U0001F600', 0};
  KyrStringArray texts;
  texts.Add(KyrStringW(text));
  auto s = make();
  s->putString(text);
  s->putStringArr(texts);
  s->putDword(7);
  s->seekStart();
  KyrStringW read;
  ASSERT_EQ(S_OK, s->getString(read));
  EXPECT_STREQ(L"a\uFFFD\U0001F600", read.c_str());
  KyrStringArray readTexts;
  ASSERT_EQ(S_OK, s->getStringArr(readTexts));
  ASSERT_EQ(1, readTexts.GetSize());
  EXPECT_STREQ(L"a\uFFFD\U0001F600", readTexts[0].c_str());
  DWORD w = 0;
  EXPECT_EQ(S_OK, s->getDword(w));
  EXPECT_EQ(7u, w);
}

TEST(Stream, FixedTagsAndByteOrder) {
  auto s = make();
  s->putVersion(1, 2, 3);
  s->putDword(0x01020304);
  s->putInt64(5);
  s->putDouble(1.0);
  s->putWorkID(kyrWorkID(kGuidA));
  kyrWorkIDArray ids;
  s->putWorkIDArr(ids);
  s->putGUID(kGuidA);
  s->writeVersionBlockEnd();
  const BYTE* b = s->buffer();
  EXPECT_EQ(1, b[0]);
  EXPECT_EQ(3, b[11]);
  EXPECT_EQ(0x04, b[12]);  // little-endian
  EXPECT_EQ(5, b[16]);
  EXPECT_EQ(6, b[25]);
  EXPECT_EQ(13, b[34]);
  EXPECT_EQ(0x78, b[35]);  // Data1 of the GUID, little-endian
  EXPECT_EQ(14, b[55]);
  EXPECT_EQ(28, b[60]);
  const uint32_t length = uint32_t(b[7]) | uint32_t(b[8]) << 8 | uint32_t(b[9]) << 16 | uint32_t(b[10]) << 24;
  EXPECT_EQ(s->size() - 11, int64_t(length));
}

TEST(Stream, WrongTagFailsAndKeepsThePosition) {
  auto s = make();
  s->putDouble(2.5);
  s->seekStart();
  DWORD w = 0;
  EXPECT_EQ(E_FAIL, s->getDword(w));
  KyrStringW text;
  EXPECT_EQ(E_FAIL, s->getString(text));
  EXPECT_EQ(0, s->tell());
  double d = 0;
  EXPECT_EQ(S_OK, s->getDouble(d));
  EXPECT_EQ(E_FAIL, s->getDouble(d));  // past the end
}

TEST(Stream, PeekSkipTellAndSeek) {
  auto s = make();
  s->putDword(1);
  const int64_t second = s->tell();
  s->putString(L"x");
  s->putVersion(1, 0);
  s->putDouble(3);
  s->writeVersionBlockEnd();
  s->putBool(true);
  s->seekStart();
  EXPECT_EQ(kKyrTagDword, s->peekType());
  EXPECT_EQ(S_OK, s->seekSkipTag());
  EXPECT_EQ(second, s->tell());
  EXPECT_EQ(kKyrTagString, s->peekType());
  EXPECT_EQ(S_OK, s->seekSkipTag());
  EXPECT_EQ(kKyrTagVersion, s->peekType());
  EXPECT_EQ(S_OK, s->seekSkipTag());  // a whole block is one item
  EXPECT_EQ(kKyrTagBool, s->peekType());
  EXPECT_EQ(S_OK, s->seekSkipTag());
  EXPECT_EQ(E_FAIL, s->seekSkipTag());
  EXPECT_EQ(S_OK, s->seek(second, KYRSTREAM_SEEK_BEGIN));
  KyrStringW text;
  EXPECT_EQ(S_OK, s->getString(text));
  EXPECT_EQ(E_INVALIDARG, s->seek(s->size() + 1, KYRSTREAM_SEEK_BEGIN));
  EXPECT_EQ(S_OK, s->seek(0, -1));
  EXPECT_EQ(0, s->tell());
}

TEST(Stream, SubStreamsKeepTheirOwnBytesAndDataType) {
  auto outer = make(0x10000);
  MObjPtr<IKyrStream> sub(kyrCreateStream(outer.p), false);
  EXPECT_EQ(0x10000u, sub->dataType());
  sub->putVersion(2, 0);
  sub->putString(L"inner");
  // The writer forgets its block end: the block closes where the sub-stream ends.
  outer->putStream(sub);
  outer->putDword(77);
  outer->seekStart();
  IKyrStream* read = nullptr;
  ASSERT_EQ(S_OK, outer->getStream(&read));
  MObjPtr<IKyrStream> held(read, false);
  EXPECT_EQ(0x10000u, read->dataType());
  WORD major = 0;
  ASSERT_EQ(S_OK, read->getVersion(major));
  KyrStringW text;
  EXPECT_EQ(S_OK, read->getString(text));
  EXPECT_STREQ(L"inner", text.c_str());
  EXPECT_EQ(S_OK, read->readVersionBlockEnd());
  DWORD w = 0;
  EXPECT_EQ(S_OK, outer->getDword(w));
  EXPECT_EQ(77u, w);
  EXPECT_EQ(E_INVALIDARG, outer->putStream(outer));
  EXPECT_EQ(E_INVALIDARG, outer->putStream(nullptr));
}

TEST(Stream, GetStreamIntoAGivenStream) {
  auto outer = make();
  auto sub = make();
  sub->putDouble(4.5);
  outer->putStream(sub);
  outer->seekStart();
  auto target = make();
  target->putDword(1);  // replaced
  ASSERT_EQ(S_OK, outer->getStream(target.p));
  double d = 0;
  EXPECT_EQ(S_OK, target->getDouble(d));
  EXPECT_EQ(4.5, d);
  EXPECT_TRUE(target->isEqual(sub));
}

TEST(Stream, VariantsOfEveryKind) {
  KYRVariantArray values;
  values.Add(KYRVariant());
  values.Add(KYRVariant(int32_t(-5)));
  values.Add(KYRVariant(0.125));
  values.Add(KYRVariant(true));
  values.Add(KYRVariant(L"text"));
  values.Add(KYRVariant(kyrWorkID(kGuidA)));
  values.Add(KYRVariant(KyGePoint3d(1, 2, 3)));
  values.Add(KYRVariant(KyGeVector3d(0, 0, 1)));
  values.Add(KYRVariant(int64_t(1) << 40));
  KyrArray<int32_t, int32_t> ints;
  ints.Add(3);
  ints.Add(-4);
  values.Add(KYRVariant(ints));
  KyrStringArray texts;
  texts.Add(KyrStringW(L"a"));
  values.Add(KYRVariant(texts));
  kyrWorkIDArray ids;
  ids.Add(kyrWorkID(kGuidB));
  values.Add(KYRVariant(ids));
  auto s = make();
  for (const KYRVariant& v : values) s->putVariant(v);
  s->putVariantArr(values);
  KyrNamedValueArray named;
  named.Add(KyrNamedValue{KyrStringW(L"width"), KYRVariant(2.0), 1});
  named.Add(KyrNamedValue{KyrStringW(L"name"), KYRVariant(L"x"), 0});
  s->putNamedValues(named);
  s->seekStart();
  for (const KYRVariant& v : values) {
    KYRVariant read;
    ASSERT_EQ(S_OK, s->getVariant(read));
    EXPECT_TRUE(read == v) << int(v.GetType());
  }
  KYRVariantArray readValues;
  ASSERT_EQ(S_OK, s->getVariantArr(readValues));
  EXPECT_TRUE(readValues == values);
  KyrNamedValueArray readNamed;
  ASSERT_EQ(S_OK, s->getNamedValues(readNamed));
  EXPECT_TRUE(readNamed == named);
}

// Unlike geometry, a variant keeps any double; a kind it does not know fails in place.
TEST(Stream, VariantsTakeValuesAsStoredAndRefuseUnknownKinds) {
  auto s = make();
  s->putVariant(KYRVariant(std::nan("")));
  s->putVariant(KYRVariant(KyGePoint3d(INFINITY, 0, 0)));
  s->seekStart();
  KYRVariant value;
  ASSERT_EQ(S_OK, s->getVariant(value));
  EXPECT_TRUE(std::isnan(value.GetAsDouble()));
  ASSERT_EQ(S_OK, s->getVariant(value));
  EXPECT_TRUE(std::isinf(value.GetAsPoint().x));
  // The kind word follows the item's tag, length and the dword tag.
  auto t = make();
  t->putVariant(KYRVariant(int32_t(5)));
  BYTE* bytes = const_cast<BYTE*>(t->buffer());
  ASSERT_EQ(kKyrTagDword, bytes[5]);
  bytes[6] = 2;  // no kind 2
  t->seekStart();
  KYRVariant untouched(L"keep");
  EXPECT_EQ(E_FAIL, t->getVariant(untouched));
  EXPECT_EQ(0, t->tell());
  EXPECT_TRUE(untouched == KYRVariant(L"keep"));
}

TEST(Stream, TextFormsRoundTrip) {
  auto s = make();
  writeAll(s);
  for (bool hex : {false, true}) {
    KyrStringW text;
    ASSERT_EQ(S_OK, s->saveToString(text, hex));
    EXPECT_EQ(hex ? L'h' : L'b', text.c_str()[0]);
    auto back = make();
    ASSERT_EQ(S_OK, back->loadFromString(text));
    EXPECT_TRUE(back->isEqual(s));
    readAll(back);
  }
  auto back = make();
  EXPECT_EQ(E_INVALIDARG, back->loadFromString(L"b@@@"));
  EXPECT_EQ(E_INVALIDARG, back->loadFromString(L"hABC"));
  EXPECT_EQ(E_INVALIDARG, back->loadFromString(L"zz"));
  EXPECT_EQ(S_OK, back->loadFromString(L""));
  EXPECT_EQ(0, back->size());
}

TEST(Stream, FilesCarryTheirSignature) {
  char folder[] = "/tmp/kyrstreamXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::wstring path = kyrUtf8ToWide(std::string(folder) + "/s.bin");
  auto s = make();
  writeAll(s);
  ASSERT_EQ(S_OK, s->saveToFile(path.c_str(), 0x51444644));
  auto back = make();
  DWORD signature = 0;
  ASSERT_EQ(S_OK, back->loadFromFile(path.c_str(), &signature));
  EXPECT_EQ(0x51444644u, signature);
  readAll(back);
  // A cut file is refused.
  const std::string narrow = kyrWideToUtf8(path);
  FILE* f = std::fopen(narrow.c_str(), "r+b");
  ASSERT_NE(nullptr, f);
  std::fclose(f);
  ASSERT_EQ(0, truncate(narrow.c_str(), 20));
  EXPECT_EQ(E_FAIL, back->loadFromFile(path.c_str(), &signature));
  EXPECT_EQ(E_FAIL, back->loadFromFile(L"/nonexistent/file", nullptr));
  std::remove(narrow.c_str());
  rmdir(folder);
}

TEST(Stream, FailAfterPutsIsStickyAndBlocksTheFileWrite) {
  auto s = make();
  s->setFailAfterPuts(2);
  EXPECT_EQ(S_OK, s->putDword(1));
  EXPECT_EQ(S_OK, s->putDword(2));
  EXPECT_EQ(E_FAIL, s->putDword(3));
  s->setFailAfterPuts(-1);
  EXPECT_EQ(E_FAIL, s->putDword(4));  // sticky after the first failure
  EXPECT_EQ(E_FAIL, s->getError());
  EXPECT_EQ(E_FAIL, s->saveToFile(L"/tmp/never-written.bin", 0));
  s->clearError();
  EXPECT_EQ(S_OK, s->putDword(5));
  s->seekStart();
  DWORD w = 0;
  s->getDword(w);
  s->getDword(w);
  EXPECT_EQ(S_OK, s->getDword(w));
  EXPECT_EQ(5u, w);  // the failed puts wrote nothing
}

TEST(Stream, ReplaceIDsReachesEveryStoredId) {
  const kyrWorkID a(kGuidA, 1), b(kGuidB, 2);
  const kyrWorkID c(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000001"));
  kyrWorkIDMap map;
  map.SetAt(a, c);
  auto s = make();
  s->putWorkID(a);
  s->putVersion(1, 0);
  kyrWorkIDArray ids;
  ids.Add(b);
  ids.Add(a);
  s->putWorkIDArr(ids);
  s->putVariant(KYRVariant(a));
  auto sub = make();
  sub->putWorkID(a);
  s->putStream(sub);
  KyrEntityGeometry ref;
  kyrObjGeomRef r;
  r.reset();
  r.m_id = a;
  ref = r;
  s->putGE(ref);
  s->writeVersionBlockEnd();
  ASSERT_EQ(S_OK, s->replaceIDs(&map, false));
  s->seekStart();
  kyrWorkID id;
  s->getWorkID(id);
  EXPECT_EQ(c, id);
  EXPECT_EQ(1, id.m_lFlag);  // the second field stays
  WORD major = 0;
  s->getVersion(major);
  s->getWorkIDArr(ids);
  EXPECT_EQ(b, ids[0]);  // not in the map
  EXPECT_EQ(c, ids[1]);
  KYRVariant v;
  s->getVariant(v);
  EXPECT_EQ(c, v.GetAsWorkID());
  IKyrStream* inner = nullptr;
  ASSERT_EQ(S_OK, s->getStream(&inner));
  inner->getWorkID(id);
  inner->Release();
  EXPECT_EQ(c, id);
  KyrEntityGeometry back;
  ASSERT_EQ(S_OK, s->getGE(back));
  EXPECT_EQ(c, back.objGeomRef()->m_id);
  // With nullUnknown the ids not in the map become null.
  s->replaceIDs(map, true);
  s->seekStart();
  s->seekSkipTag();
  s->getVersion(major);
  s->getWorkIDArr(ids);
  EXPECT_TRUE(ids[0].IsNull());
}

TEST(Stream, WorkIdReadHookSeesEveryIdUnlessSilenced) {
  static int calls;
  calls = 0;
  const kyrWorkIDReadHook previous = kyrSetWorkIDReadHook([](kyrWorkID& id) {
    ++calls;
    id.m_lFlag = 99;
  });
  auto s = make();
  s->putWorkID(kyrWorkID(kGuidA));
  kyrWorkIDArray ids;
  ids.Add(kyrWorkID(kGuidB));
  s->putWorkIDArr(ids);
  s->seekStart();
  kyrWorkID id;
  s->getWorkID(id);
  s->getWorkIDArr(ids);
  EXPECT_EQ(2, calls);
  EXPECT_EQ(99, id.m_lFlag);
  EXPECT_FALSE(kyrSilenceWorkIDReadHook(true));
  s->seekStart();
  s->getWorkID(id);
  EXPECT_EQ(2, calls);
  kyrSilenceWorkIDReadHook(false);
  kyrSetWorkIDReadHook(previous);
}

TEST(Stream, CreationFormsAndEquality) {
  MObjPtr<IKyrStream> holder;
  ASSERT_EQ(S_OK, kyrCreateStream(holder, 0x10000, 0x10000, 0x10004));
  EXPECT_EQ(0x10004u, holder->flags());
  EXPECT_EQ(0, holder->size());
  MObjPtr<IKyrStream> viaQuery;
  IKyObject* object = holder.p;
  void* queried = nullptr;
  ASSERT_EQ(S_OK, object->QueryInterface(IID_IKyrStream, &queried));
  static_cast<IKyrStream*>(queried)->Release();
  auto a = make(), b = make();
  a->putDword(1);
  b->putDword(1);
  EXPECT_TRUE(a->isEqual(b));
  b->putDword(2);
  EXPECT_FALSE(a->isEqual(b));
  EXPECT_FALSE(a->isEqual(nullptr));
}
