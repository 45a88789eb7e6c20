// Stream forms of lines, line arrays, hatch records and vector lists; damaged blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "qdcore/QDCore.h"

namespace {

struct Stream {
  Stream() : s(kyrCreateStream()) {}
  ~Stream() { s->Release(); }
  IKyrStream* operator->() const { return s; }
  operator IKyrStream*() const { return s; }
  std::vector<BYTE> bytes() {
    const BYTE* b = s->buffer();
    return std::vector<BYTE>(b, b + s->size());
  }
  void load(const std::vector<BYTE>& b) { s->setBuffer(b.data(), int64_t(b.size())); }
  IKyrStream* s;
};

MLineArray sampleLines() {
  MLineArray a;
  a.Add(MLine({0, 0}, {4, 0}, 0.0, 1));
  a.Add(MLine({4, 0}, {4, 2}, -0.5, 4));
  a.Add(MLine({4, 2}, {0, 0}, 1.0, 0));
  return a;
}

QD_HatchParams sampleHatch() {
  QD_HatchParams h;
  h.kind = 3;
  h.pattern = L"ANSI31";
  h.color = 0xC2000001u;
  h.lineWeight = 25;
  h.background = 0xC3FFFFFFu;
  h.angle = 0.75;
  h.scale = 0.1;
  h.scale2 = 2.5;
  h.flag1 = 1;
  h.flag2 = 1;
  h.origin = FPoint(10, -3);
  return h;
}

TEST(Streams, HatchDefaultsAndEquality) {
  const QD_HatchParams h;
  EXPECT_EQ(h.kind, 0);
  EXPECT_EQ(h.pattern, L"SOLID");
  EXPECT_EQ(h.color, 0xFE000000u);
  EXPECT_EQ(h.lineWeight, -4);
  EXPECT_EQ(h.background, 0xFA000000u);
  EXPECT_EQ(h.scale, 1.0);
  EXPECT_EQ(h.scale2, 1.0);
  EXPECT_TRUE(h == QD_HatchParams());
  QD_HatchParams other;
  other.flag2 = 1;
  EXPECT_TRUE(h != other);
}

TEST(Streams, RoundTripsLinesArraysHatchesAndVectors) {
  Stream s;
  const MLine line({1, 2}, {3, 4}, -0.25, 0x80000001u);
  const MLineArray lines = sampleLines();
  const QD_HatchParams hatch = sampleHatch();
  IVectorStorage* vectors = CreateVectorStorage();
  vectors->add(lines);
  CVector* circle = CreateCircleVector({5, 5}, 2);
  circle->SetState(9);
  vectors->add(circle);
  circle->Release();

  EXPECT_EQ(hatch.write(s), S_OK);
  EXPECT_EQ(line.write(s), S_OK);
  EXPECT_EQ(QDWriteVectors(s, vectors), S_OK);
  EXPECT_EQ(lines.write(s), S_OK);  // a block without end: last
  s->seekStart();

  QD_HatchParams h2;
  EXPECT_EQ(h2.read(s), S_OK);
  EXPECT_TRUE(h2 == hatch);
  MLine l2;
  EXPECT_EQ(l2.read(s), S_OK);
  EXPECT_EQ(l2, line);
  IVectorStorage* back = CreateVectorStorage();
  ASSERT_EQ(QDReadVectors(s, back), S_OK);
  ASSERT_EQ(back->count(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back->getAt(i)->GetLine().bulge, lines[i].bulge);
  EXPECT_EQ(back->getAt(3)->GetKind(), CVector::kCircle);
  EXPECT_EQ(back->getAt(3)->GetRadius(), 2.0);
  EXPECT_EQ(back->getAt(3)->GetState(), 9u);
  MLineArray a2;
  EXPECT_EQ(a2.read(s), S_OK);
  EXPECT_TRUE(a2 == lines);
  back->Release();
  vectors->Release();
}

// Every shorter prefix of a written block must fail cleanly and leave the object as it was.
TEST(Streams, TruncatedBlocksFailAndLeaveTheObject) {
  Stream w;
  sampleHatch().write(w);
  sampleLines().write(w);
  const std::vector<BYTE> full = w.bytes();
  for (size_t n = 0; n < full.size(); ++n) {
    Stream r;
    r.load(std::vector<BYTE>(full.begin(), full.begin() + long(n)));
    QD_HatchParams h;
    const long hr = h.read(r);
    if (hr != S_OK) {
      EXPECT_LT(hr, 0);
      EXPECT_TRUE(h == QD_HatchParams()) << n;
      continue;
    }
    MLineArray a;
    a.Add(MLine({9, 9}, {8, 8}));
    if (a.read(r) != S_OK) {
      EXPECT_EQ(a.GetSize(), 1) << n;
      EXPECT_EQ(a[0].start, FPoint(9, 9));
    }
  }
}

TEST(Streams, CorruptCountsAndValuesAreRefused) {
  {
    Stream s;  // a count far beyond the bytes that follow
    s->putVersion(1, 0, 0);
    s->putDword(0x7FFFFFF0u);
    MLine({0, 0}, {1, 1}).write(s);
    s->seekStart();
    MLineArray a;
    EXPECT_EQ(a.read(s), E_FAIL);
    EXPECT_TRUE(a.IsEmpty());
  }
  {
    Stream s;
    s->putVersion(1, 0, 0);
    s->putDword(0xFFFFFFFFu);
    s->seekStart();
    IVectorStorage* v = CreateVectorStorage();
    EXPECT_EQ(QDReadVectors(s, v), E_FAIL);
    EXPECT_EQ(v->count(), 0);
    v->Release();
  }
  {
    Stream s;  // NaN is no coordinate
    MLine({0, 0}, {1, NAN}).write(s);
    s->seekStart();
    MLine l({5, 5}, {6, 6});
    EXPECT_EQ(l.read(s), E_FAIL);
    EXPECT_EQ(l.start, FPoint(5, 5));
  }
  {
    Stream s;  // a newer major
    s->putVersion(2, 0, 0);
    s->putDword(0);
    s->writeVersionBlockEnd();
    s->seekStart();
    QD_HatchParams h;
    EXPECT_EQ(h.read(s), KYR_E_NEWER_VERSION);
  }
  {
    // Flipping any single byte never crashes and never gives a half-read record.
    Stream w;
    sampleHatch().write(w);
    sampleLines().write(w);
    const std::vector<BYTE> full = w.bytes();
    for (size_t i = 0; i < full.size(); ++i)
      for (BYTE flip : {BYTE(0x01), BYTE(0x80), BYTE(0xFF)}) {
        std::vector<BYTE> bad = full;
        bad[i] ^= flip;
        Stream r;
        r.load(bad);
        QD_HatchParams h;
        if (h.read(r) != S_OK) {
          EXPECT_TRUE(h == QD_HatchParams());
        }
        MLineArray a;
        if (a.read(r) == S_OK) {
          EXPECT_LE(a.GetSize(), 3);
        }
      }
  }
}
}  // namespace
