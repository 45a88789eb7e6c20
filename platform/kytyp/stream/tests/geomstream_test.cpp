// Geometry entries, their records, bounding blocks and geometry parameters through the stream.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrGeomStream.h"
#include "geometry_samples.h"

namespace {
MObjPtr<IKyrStream> make() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

using streamtest::everyKind;
using streamtest::samplePline;
}  // namespace

TEST(GeomStream, EveryEntryKindRoundTrips) {
  const std::vector<KyrEntityGeometry> entries = everyKind();
  auto s = make();
  for (const KyrEntityGeometry& e : entries) ASSERT_EQ(S_OK, s->putGE(e));
  s->seekStart();
  for (const KyrEntityGeometry& e : entries) {
    KyrEntityGeometry back;
    ASSERT_EQ(S_OK, s->getGE(back)) << std::hex << e.geometryType();
    EXPECT_EQ(e.geometryType(), back.geometryType());
    EXPECT_TRUE(back.isEqualTo(e, KyGeTol(1e-9, 1e-9))) << std::hex << e.geometryType();
    EXPECT_EQ(e.color(), back.color());
    EXPECT_EQ(e.lineType(), back.lineType());
    EXPECT_EQ(e.lineWeight(), back.lineWeight());
    EXPECT_TRUE(e.extendedProps() == back.extendedProps());
  }
  EXPECT_EQ(kKyrTagNone, s->peekType());
}

TEST(GeomStream, RecordsKeepEveryField) {
  const std::vector<KyrEntityGeometry> entries = everyKind();
  auto s = make();
  for (const KyrEntityGeometry& e : entries) s->putGE(e);
  s->seekStart();
  for (const KyrEntityGeometry& e : entries) {
    KyrEntityGeometry b;
    ASSERT_EQ(S_OK, s->getGE(b));
    switch (e.geometryType()) {
      case kKyrPolyline: {
        const kyrPline3d &p = *e.pline(), &q = *b.pline();
        ASSERT_EQ(p.numVerts(), q.numVerts());
        EXPECT_TRUE(q.isClosed());
        for (int i = 0; i < p.numVerts(); ++i) {
          EXPECT_EQ(p.getBulgeAt(i), q.getBulgeAt(i));
          double a0, a1, b0, b1;
          p.getWidthsAt(i, a0, a1);
          q.getWidthsAt(i, b0, b1);
          EXPECT_EQ(a0, b0);
          EXPECT_EQ(a1, b1);
          EXPECT_EQ(p.getVertexData(i), q.getVertexData(i));
          EXPECT_EQ(p.getRVertexData(i), q.getRVertexData(i));
          EXPECT_EQ(p.getNormalAt(i), q.getNormalAt(i));
        }
        break;
      }
      case kKyrText: {
        const kyrText &p = *e.text(), &q = *b.text();
        EXPECT_TRUE(p == q);
        EXPECT_EQ(p.m_flags, q.m_flags);
        EXPECT_TRUE(p.m_values == q.m_values);
        break;
      }
      case kKyrHatch: {
        const kyrHatch &p = *e.hatch(), &q = *b.hatch();
        EXPECT_EQ(p.m_pattern, q.m_pattern);
        EXPECT_EQ(p.m_bSolid, q.m_bSolid);
        EXPECT_EQ(p.m_angle, q.m_angle);
        EXPECT_EQ(p.m_patternKind, q.m_patternKind);
        EXPECT_EQ(p.m_background, q.m_background);
        ASSERT_EQ(2, q.m_loops.GetSize());
        EXPECT_TRUE(q.m_loops[1].isEqualTo(p.m_loops[1]));
        break;
      }
      case kKyrDimArrow:
        EXPECT_STREQ(L"_ArchTick", b.dimArrow()->m_block.c_str());
        EXPECT_TRUE(b.dimArrow()->m_bFlipped);
        break;
      case kKyrRepeatedShape:
        EXPECT_EQ(7, b.repeatedShape()->m_values[2]);
        ASSERT_EQ(2, b.repeatedShape()->m_copies.GetSize());
        EXPECT_EQ(kKyrArrow, b.repeatedShape()->m_copies[1].geometryType());
        break;
      case kKyrObjGeomRef:
        EXPECT_EQ(5, b.objGeomRef()->m_id.m_lFlag);
        EXPECT_EQ(4, b.objGeomRef()->m_flag);
        break;
      default: break;
    }
  }
}

TEST(GeomStream, GeometryArraysCarryTheirFlag) {
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> entries;
  for (const KyrEntityGeometry& e : everyKind()) entries.Add(e);
  auto s = make();
  s->putGEArr(entries, true);
  s->seekStart();
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> back;
  bool flag = false;
  ASSERT_EQ(S_OK, s->getGEArr(back, &flag));
  EXPECT_TRUE(flag);
  EXPECT_EQ(entries.GetSize(), back.GetSize());
}

TEST(GeomStream, ReaderRefusesBadContent) {
  // An unknown kind.
  auto s = make();
  KyrEntityGeometry line(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  s->putGE(line);
  BYTE* bytes = const_cast<BYTE*>(s->buffer());
  // Item: tag, length, block header (11 bytes), dword item: tag then the kind.
  ASSERT_EQ(kKyrTagDword, bytes[16]);
  bytes[17] = 0x03;  // kind 0x103: more than one bit
  s->seekStart();
  KyrEntityGeometry back;
  EXPECT_EQ(E_FAIL, s->getGE(back));
  EXPECT_EQ(0, s->tell());
  // A value that is not finite.
  auto t = make();
  KyrEntityGeometry circle;
  circle = KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
  t->putGE(circle);
  const double nan = std::nan("");
  BYTE* raw = const_cast<BYTE*>(t->buffer());
  for (int64_t i = 0; i + 9 <= t->size(); ++i)
    if (raw[i] == kKyrTagDouble) {
      std::memcpy(raw + i + 1, &nan, 8);
      break;
    }
  t->seekStart();
  EXPECT_EQ(E_FAIL, t->getGE(back));
}

// Geometry a writer puts as it is but a reader must not make again.
TEST(GeomStream, ReaderRefusesDegenerateGeometry) {
  kyrCylinder cylinder;
  cylinder.m_axis = KyGeVector3d(0, 0, 1);
  cylinder.m_radius = -1;
  kyrCone cone;
  cone.m_baseRadius = 1;
  cone.m_topRadius = -0.5;
  kyrTorus torus;
  torus.m_majorRadius = 2;
  torus.m_minorRadius = -1;
  kyrSphere sphere;
  sphere.m_radius = -3;
  kyrMesh outOfRange, partFace;
  for (kyrMesh* m : {&outOfRange, &partFace}) {
    m->m_points.Add(KyGePoint3d(0, 0, 0));
    m->m_points.Add(KyGePoint3d(1, 0, 0));
    m->m_points.Add(KyGePoint3d(0, 1, 0));
  }
  for (int32_t i : {0, 1, 3}) outOfRange.m_faces.Add(i);
  partFace.m_faces.Add(0);
  partFace.m_faces.Add(1);
  kyrText aligned(L"t", KyGePoint3d(), 1.0);
  aligned.m_vAlign = 3;
  const struct {
    const char* name;
    KyrEntityGeometry entry;
  } cases[] = {
      {"cylinder of negative radius", KyrEntityGeometry() = cylinder},
      {"cone of negative top radius", KyrEntityGeometry() = cone},
      {"torus of negative minor radius", KyrEntityGeometry() = torus},
      {"sphere of negative radius", KyrEntityGeometry() = sphere},
      {"mesh face past the points", KyrEntityGeometry() = outOfRange},
      {"mesh with a part face", KyrEntityGeometry() = partFace},
      {"text of an unknown alignment", KyrEntityGeometry() = aligned},
  };
  for (const auto& c : cases) {
    auto s = make();
    ASSERT_EQ(S_OK, s->putGE(c.entry)) << c.name;
    s->seekStart();
    KyrEntityGeometry back(KyGePoint3d(7, 7, 7));
    EXPECT_EQ(E_FAIL, s->getGE(back)) << c.name;
    EXPECT_EQ(0, s->tell()) << c.name;
    EXPECT_EQ(kKyrPoint, back.geometryType()) << c.name;
  }
}

// A record block of a newer major is refused whole and left behind, and the record keeps its values.
TEST(GeomStream, RecordOfANewerMajorIsSkipped) {
  auto s = make();
  s->putVersion(2, 0);
  s->putString(L"from a later version");
  s->writeVersionBlockEnd();
  s->putDword(42);
  s->seekStart();
  kyrText text(L"keep", KyGePoint3d(), 1.0);
  EXPECT_EQ(E_FAIL, kyrLoadText(s, text));
  EXPECT_STREQ(L"keep", text.m_text.c_str());
  DWORD next = 0;
  EXPECT_EQ(S_OK, s->getDword(next));
  EXPECT_EQ(42u, next);
}

TEST(GeomStream, NewerMinorOfAnEntryIsRead) {
  // A writer of a later version adds a field after the held geometry.
  auto t = make();
  KyrEntityGeometry p(KyGePoint3d(1, 2, 3));
  t->putGE(p);
  // Rebuild the item with the block's minor raised and one more field inside.
  std::vector<BYTE> item(t->buffer(), t->buffer() + t->size());
  item[8] = 5;  // minor of the entry's block (tag 1 byte, length 4 bytes, tag, major 2 bytes)
  const BYTE extra[] = {kKyrTagDword, 1, 2, 3, 4};
  item.insert(item.end(), extra, extra + 5);
  auto patch32 = [&](size_t at, uint32_t add) {
    uint32_t v;
    std::memcpy(&v, item.data() + at, 4);
    v += add;
    std::memcpy(item.data() + at, &v, 4);
  };
  patch32(1, 5);   // the item's length
  patch32(12, 5);  // the block's length
  t->setBuffer(item.data(), int64_t(item.size()));
  KyrEntityGeometry back;
  ASSERT_EQ(S_OK, t->getGE(back));
  EXPECT_EQ(KyGePoint3d(1, 2, 3), *back.point());
}

TEST(GeomStream, BoundBlocksAndParameters) {
  _kyrBoundBlock block(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 3, 4));
  block.m_points.Add(KyGePoint3d(9, 9, 9));
  KyGeometryParam param;
  param.m_id = kyrWorkID(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788"), 7);
  param.m_complexId.m_path.Add(kyrWorkID(KYR_GUID("0F0E0D0C-0B0A-0908-0706-050403020100")));
  param.m_complexId.m_subent.m_type = 2;
  param.m_complexId.m_subent.m_index = int64_t(1) << 33;
  param.m_param1 = 0.75;
  param.m_param2 = -1;
  param.m_kind = 1;
  auto s = make();
  ASSERT_EQ(S_OK, s->putBoundBlock(block));
  ASSERT_EQ(S_OK, kyrWriteGeometryParam(s, param));
  ASSERT_EQ(S_OK, kyrWriteGeometryParam(s, KyGeometryParam()));
  s->seekStart();
  _kyrBoundBlock back;
  ASSERT_EQ(S_OK, s->getBoundBlock(back));
  EXPECT_TRUE(back == block);
  EXPECT_EQ(1, back.m_points.GetSize());
  KyGeometryParam readParam;
  ASSERT_EQ(S_OK, kyrReadGeometryParam(s, readParam));
  EXPECT_TRUE(readParam == param);
  EXPECT_EQ(int64_t(1) << 33, readParam.m_complexId.m_subent.m_index);
  ASSERT_EQ(S_OK, kyrReadGeometryParam(s, readParam));
  EXPECT_TRUE(readParam.isNull());
  // Ids inside a parameter are rewritten like any other.
  auto t = make();
  kyrWorkIDMap map;
  const kyrWorkID to(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000001"));
  map.SetAt(param.m_id, to);
  kyrWriteGeometryParam(t, param);
  t->replaceIDs(map);
  t->seekStart();
  kyrReadGeometryParam(t, readParam);
  EXPECT_EQ(to, readParam.m_id);
}

TEST(GeomStream, FailSwitchCatchesEveryPutOfARecord) {
  // A record writer that ignores single results still leaves the failure behind.
  const std::vector<KyrEntityGeometry> entries = everyKind();
  for (int n = 0; n < 40; ++n) {
    auto s = make();
    s->setFailAfterPuts(n);
    for (const KyrEntityGeometry& e : entries) s->putGE(e);
    EXPECT_EQ(E_FAIL, s->getError()) << n;
  }
}

TEST(GeomStream, RecordsWriteThemselves) {
  auto s = make();
  const kyrPline3d pl = samplePline();
  KyrEntityGeometry entry(pl);
  kyrText text(L"t", KyGePoint3d(1, 1, 0), 2.0);
  kyrHatch hatch;
  hatch.addLoop(pl);
  kyrArrow arrow(KyGePoint3d(1, 1, 0), KyGeVector3d::kYAxis, kArrowBox, 3.0);
  _kyrBoundBlock block(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 1));
  KyGeometryParam param;
  param.m_id = kyrWorkID(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788"));
  ASSERT_EQ(S_OK, pl.save(s));
  ASSERT_EQ(S_OK, entry.save(s));
  ASSERT_EQ(S_OK, text.save(s));
  ASSERT_EQ(S_OK, hatch.save(s));
  ASSERT_EQ(S_OK, arrow.save(s));
  ASSERT_EQ(S_OK, block.save(s));
  ASSERT_EQ(S_OK, param.write(s));
  s->seekStart();
  kyrPline3d pl2;
  KyrEntityGeometry entry2;
  kyrText text2;
  kyrHatch hatch2;
  kyrArrow arrow2;
  _kyrBoundBlock block2;
  KyGeometryParam param2;
  ASSERT_EQ(S_OK, pl2.load(s));
  ASSERT_EQ(S_OK, entry2.load(s));
  ASSERT_EQ(S_OK, text2.load(s));
  ASSERT_EQ(S_OK, hatch2.load(s));
  ASSERT_EQ(S_OK, arrow2.load(s));
  ASSERT_EQ(S_OK, block2.load(s));
  ASSERT_EQ(S_OK, param2.read(s));
  EXPECT_TRUE(pl2.isEqualTo(pl));
  EXPECT_EQ(kKyrPolyline, entry2.geometryType());
  EXPECT_TRUE(text2 == text);
  EXPECT_EQ(1, hatch2.m_loops.GetSize());
  EXPECT_EQ(kArrowBox, arrow2.m_code);
  EXPECT_TRUE(block2 == block);
  EXPECT_TRUE(param2 == param);
  // A record read where another kind of item stands fails and changes nothing.
  s->seekStart();
  kyrText untouched(L"keep", KyGePoint3d(), 1.0);
  EXPECT_EQ(E_FAIL, untouched.load(s));
  EXPECT_STREQ(L"keep", untouched.m_text.c_str());
  EXPECT_EQ(E_POINTER, pl2.save(nullptr));
}

// The straight read of a line entry gives what the entry read the long way holds, and leaves every
// other item (other kinds, extended properties, values that are not finite, a newer minor with
// more fields, an item cut by its block) untouched for getGE.
TEST(GeomStream, LineEntriesReadStraightAsGetGEReadsThem) {
  KyrEntityGeometry line(KyGeLineSeg3d(KyGePoint3d(0.1, -2, 0.5), KyGePoint3d(1, 7, 3)));
  line.setColor(5);
  line.setLineType(-1);
  line.setLineWeight(30);
  auto s = make();
  s->putGE(line);
  s->putDword(42);
  s->seekStart();
  KyrLineEntryFields fields;
  ASSERT_EQ(S_OK, s->getLineEntry(fields));
  const int64_t after = s->tell();
  s->seekStart();
  KyrEntityGeometry back;
  ASSERT_EQ(S_OK, s->getGE(back));
  EXPECT_EQ(after, s->tell());
  EXPECT_EQ(back.line()->pointOnLine(), fields.start);
  EXPECT_EQ(back.line()->getDerivative(0.0, 1), fields.end - fields.start);
  EXPECT_EQ(5, fields.color);
  EXPECT_EQ(-1, fields.lineType);
  EXPECT_EQ(30, fields.lineWeight);

  KyrEntityGeometry withProps(line);
  KyGeomExtendedProp prop;
  prop.m_id = 3;
  withProps.extendedProps().Add(prop);
  const std::vector<std::function<void(IKyrStream*)>> others = {
      [&](IKyrStream* t) { t->putGE(withProps); },
      [](IKyrStream* t) { t->putGE(KyrEntityGeometry(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0))); },
      [](IKyrStream* t) { t->putGE(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(INFINITY, 1, 0)))); },
      [](IKyrStream* t) { t->putDword(0x100); },
      [&](IKyrStream* t) {
        // A newer minor with one more field after the points.
        auto u = make();
        u->putGE(line);
        std::vector<BYTE> item(u->buffer(), u->buffer() + u->size());
        item[8] = 1;
        const BYTE extra[] = {kKyrTagDword, 1, 2, 3, 4};
        item.insert(item.end(), extra, extra + 5);
        for (size_t at : {size_t(1), size_t(12)}) {
          uint32_t v;
          std::memcpy(&v, item.data() + at, 4);
          v += 5;
          std::memcpy(item.data() + at, &v, 4);
        }
        t->setBuffer(item.data(), int64_t(item.size()));
      },
      [&](IKyrStream* t) {
        // The entry inside a block that ends before it does.
        auto u = make();
        u->putVersion(1, 0);
        u->putGE(line);
        u->writeVersionBlockEnd();
        std::vector<BYTE> bytes(u->buffer(), u->buffer() + u->size());
        const uint32_t shorter = uint32_t(bytes.size() - 11 - 1);
        std::memcpy(bytes.data() + 7, &shorter, 4);
        t->setBuffer(bytes.data(), int64_t(bytes.size()));
        WORD major = 0;
        t->getVersion(major);
      },
  };
  for (size_t i = 0; i < others.size(); ++i) {
    auto t = make();
    others[i](t.p);
    if (t->tell() == t->size()) t->seekStart();
    const int64_t at = t->tell();
    EXPECT_EQ(S_FALSE, t->getLineEntry(fields)) << i;
    EXPECT_EQ(at, t->tell()) << i;
  }
}
