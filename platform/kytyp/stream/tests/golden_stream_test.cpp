// Golden bytes of the stream format: every geometry-entry kind, every record kind and every variant
// kind, as checked-in files. The samples must still write exactly those bytes, and the stored bytes
// must read back and write again unchanged, so a change of a writer or a reader that alters the
// format shows here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/kyrGeomStream.h"
#include "geometry_samples.h"
#include "golden_files.h"

namespace {
using namespace streamtest;

MObjPtr<IKyrStream> make() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

// One record of a golden file: how the sample writes itself, and a copy that reads one record of
// its kind from a stream and writes what it read to another.
struct StreamCase {
  std::string name;
  std::function<HRESULT(IKyrStream*)> write;
  std::function<HRESULT(IKyrStream* from, IKyrStream* to)> copy;
};

template <class T>
using Get = HRESULT (*)(IKyrStream*, T&);
template <class T>
using Put = HRESULT (*)(IKyrStream*, const T&);

template <class T>
StreamCase record(std::string name, const T& sample, Get<T> get, Put<T> put) {
  return {std::move(name), [=](IKyrStream* s) { return put(s, sample); },
          [=](IKyrStream* from, IKyrStream* to) {
            T read;
            const HRESULT hr = get(from, read);
            return hr == S_OK ? put(to, read) : hr;
          }};
}

HRESULT getEntry(IKyrStream* s, KyrEntityGeometry& e) { return s->getGE(e); }
HRESULT putEntry(IKyrStream* s, const KyrEntityGeometry& e) { return s->putGE(e); }
HRESULT getVariant(IKyrStream* s, KYRVariant& v) { return s->getVariant(v); }
HRESULT putVariant(IKyrStream* s, const KYRVariant& v) { return s->putVariant(v); }

std::vector<StreamCase> entryCases() {
  std::vector<StreamCase> cases;
  for (const KyrEntityGeometry& e : everyKind())
    cases.push_back(record<KyrEntityGeometry>("kind " + std::to_string(e.geometryType()), e, getEntry, putEntry));
  // The other branches of the kinds that have them: a curve without weights, an offset running
  // against its base.
  const KyGePoint3dArray ctrl = {KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0), KyGePoint3d(2, 0, 0)};
  KyrEntityGeometry plain;
  plain = KyGeNurbCurve3d(2, KyGeDoubleArray{0, 0, 0, 1, 1, 1}, ctrl);
  cases.push_back(record<KyrEntityGeometry>("non-rational spline", plain, getEntry, putEntry));
  KyGeOffsetCurve3d offset(KyGeCircArc3d(KyGePoint3d(1, 1, 0), KyGeVector3d::kZAxis, 3.0), KyGeVector3d::kZAxis, -0.5);
  offset.reverseParam();
  KyrEntityGeometry reversed;
  reversed = offset;
  cases.push_back(record<KyrEntityGeometry>("reversed offset curve", reversed, getEntry, putEntry));
  return cases;
}

KyGeometryParam sampleParam() {
  KyGeometryParam param;
  param.m_id = kyrWorkID(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788"), 7);
  param.m_complexId.m_path.Add(kyrWorkID(KYR_GUID("0F0E0D0C-0B0A-0908-0706-050403020100"), 2));
  param.m_complexId.m_subent.m_type = 2;
  param.m_complexId.m_subent.m_index = int64_t(1) << 33;
  param.m_id2 = kyrWorkID(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000001"));
  param.m_param1 = 0.75;
  param.m_param2 = -1;
  param.m_kind = 1;
  return param;
}

std::vector<StreamCase> recordCases() {
  const std::vector<KyrEntityGeometry> kinds = everyKind();
  auto held = [&](int32_t kind) -> const KyrEntityGeometry& {
    for (const KyrEntityGeometry& e : kinds)
      if (e.geometryType() == kind) return e;
    return kinds.back();
  };
  _kyrBoundBlock block(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 3, 4));
  block.m_points.Add(KyGePoint3d(9, 9, 9));
  kyrGeomEntArray entries;
  for (const KyrEntityGeometry& e : kinds) entries.Add(e);
  return {
      record<kyrPline3d>("polyline", samplePline(), kyrLoadPline, kyrSavePline),
      record<kyrPline3d>("empty polyline", kyrPline3d(), kyrLoadPline, kyrSavePline),
      record<kyrText>("text", *held(kKyrText).text(), kyrLoadText, kyrSaveText),
      record<kyrHatch>("hatch", *held(kKyrHatch).hatch(), kyrLoadHatch, kyrSaveHatch),
      record<kyrArrow>("arrow", *held(kKyrArrow).arrow(), kyrLoadArrow, kyrSaveArrow),
      record<kyrDimArrow>("dimension arrow", *held(kKyrDimArrow).dimArrow(), kyrLoadDimArrow, kyrSaveDimArrow),
      record<KyGeometryParam>("geometry parameter", sampleParam(), kyrReadGeometryParam, kyrWriteGeometryParam),
      record<KyGeometryParam>("null geometry parameter", KyGeometryParam(), kyrReadGeometryParam, kyrWriteGeometryParam),
      record<_kyrBoundBlock>(
          "bounding block", block, [](IKyrStream* s, _kyrBoundBlock& b) { return s->getBoundBlock(b); },
          [](IKyrStream* s, const _kyrBoundBlock& b) { return s->putBoundBlock(b); }),
      record<kyrGeomEntArray>(
          "geometry array", entries, [](IKyrStream* s, kyrGeomEntArray& a) { return s->getGEArr(a); },
          [](IKyrStream* s, const kyrGeomEntArray& a) { return s->putGEArr(a, true); }),
  };
}

std::vector<StreamCase> variantCases() {
  const kyrWorkID id(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788"), 3);
  KyrArray<int32_t, int32_t> ints;
  for (int32_t i : {1, -2, 0x7FFFFFFF}) ints.Add(i);
  KyrStringArray texts;
  for (const wchar_t* t : {L"a", L"\u03A9 \u00DF", L"", L"\U0001F600 wide"}) texts.Add(KyrStringW(t));
  kyrWorkIDArray ids;
  ids.Add(id);
  ids.Add(kyrWorkID(KYR_GUID("0F0E0D0C-0B0A-0908-0706-050403020100")));
  const std::vector<std::pair<std::string, KYRVariant>> values = {
      {"empty", KYRVariant()},
      {"int", KYRVariant(int32_t(-7))},
      {"double", KYRVariant(0.1)},
      {"int array", KYRVariant(ints)},
      {"string array", KYRVariant(texts)},
      {"bool", KYRVariant(true)},
      {"string", KYRVariant(L"text \U0001F600")},
      {"work id", KYRVariant(id)},
      {"point", KYRVariant(KyGePoint3d(1, -2, 3.5))},
      {"vector", KYRVariant(KyGeVector3d(0, 0, -1))},
      {"int64", KYRVariant(-(int64_t(1) << 40))},
      {"work-id array", KYRVariant(ids)},
  };
  std::vector<StreamCase> cases;
  KYRVariantArray all;
  for (const auto& [name, value] : values) {
    cases.push_back(record<KYRVariant>(name, value, getVariant, putVariant));
    all.Add(value);
  }
  KyrNamedValueArray named;
  named.Add(KyrNamedValue{L"Width", KYRVariant(2.5), 1});
  named.Add(KyrNamedValue{L"Name", KYRVariant(L"wall"), 0x80000000u});
  cases.push_back(record<KYRVariantArray>(
      "variant array", all, [](IKyrStream* s, KYRVariantArray& a) { return s->getVariantArr(a); },
      [](IKyrStream* s, const KYRVariantArray& a) { return s->putVariantArr(a); }));
  cases.push_back(record<KyrNamedValueArray>(
      "named values", named, [](IKyrStream* s, KyrNamedValueArray& a) { return s->getNamedValues(a); },
      [](IKyrStream* s, const KyrNamedValueArray& a) { return s->putNamedValues(a); }));
  return cases;
}

struct Group {
  const char* file;
  std::vector<StreamCase> (*cases)();
};
const Group kGroups[] = {{"entries.bin", entryCases}, {"records.bin", recordCases}, {"variants.bin", variantCases}};

void checkGroup(const Group& group) {
  SCOPED_TRACE(group.file);
  const std::string golden = readFileBytes(goldenPath(group.file));
  ASSERT_FALSE(golden.empty());
  auto in = make();
  ASSERT_EQ(S_OK, in->setBuffer(golden.data(), int64_t(golden.size())));
  size_t at = 0;
  for (const StreamCase& c : group.cases()) {
    SCOPED_TRACE(c.name);
    auto written = make();
    ASSERT_EQ(S_OK, c.write(written));
    const std::string sample = streamBytes(written);
    ASSERT_LE(at + sample.size(), golden.size());
    EXPECT_EQ(hexOf(golden.substr(at, sample.size())), hexOf(sample)) << "the sample no longer writes the stored bytes";
    auto again = make();
    ASSERT_EQ(S_OK, c.copy(in, again));
    const size_t next = size_t(in->tell());
    EXPECT_EQ(hexOf(golden.substr(at, next - at)), hexOf(streamBytes(again))) << "the stored bytes do not write again";
    at = next;
  }
  EXPECT_EQ(golden.size(), at);
}

TEST(GoldenStream, EveryKindWritesAndRereadsTheStoredBytes) {
  for (const Group& group : kGroups) checkGroup(group);
}

// Regenerates the files from the samples: run with --gtest_also_run_disabled_tests and a filter,
// only when the format is meant to change.
TEST(GoldenStream, DISABLED_Regenerate) {
  for (const Group& group : kGroups) {
    auto s = make();
    for (const StreamCase& c : group.cases()) ASSERT_EQ(S_OK, c.write(s)) << c.name;
    ASSERT_TRUE(writeFileBytes(goldenPath(group.file), streamBytes(s))) << group.file;
  }
}
}  // namespace
