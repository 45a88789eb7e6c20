// Plan-object records, their text form and transformation, plan handles, the tracer's work
// storages and their change tracker.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "qdcore/QDCore.h"

namespace {

// One record of each of the nine stored kinds, each with its own section filled.
PlanObject makeRecord(int kind, double seed = 1.0) {
  PlanObject r;
  r.kind = kind;
  PlanObject::setText(r.templateName, L"Style \"A\"\\1");
  r.extents.top = 50 * seed, r.extents.bottom = -5, r.extents.left = -7, r.extents.right = 90 * seed;
  r.layerName = L"QD-Layer";
  switch (kind) {
    case QD_MOBJECT_WALL:
      r.wallSubType = 12;
      r.wallStartX = 1 * seed, r.wallStartY = 2, r.wallEndX = 300, r.wallEndY = 4;
      r.wallWidth = 250, r.wallBulge = 0.125, r.wallHeight = 2800;
      break;
    case QD_MOBJECT_POLYWALL:
      r.polyWallSubType = 13, r.polyWallHeight = 3000;
      r.polyWallVertices.Add(FPoint(0, 0));
      r.polyWallVertices.Add(FPoint(seed * 1000, 0));
      r.polyWallVertices.Add(FPoint(0, 1000.5));
      for (double b : {0.0, -0.25, 0.1}) r.polyWallBulges.Add(b);
      break;
    case QD_MOBJECT_OPENING:
      r.openingType = 3, r.openingX = 10 * seed, r.openingY = 0.1, r.openingAngle = 270, r.openingScale = 1.5;
      r.hostWallHandle = 4, r.openingMirrored = 1, r.openingBaseGiven = 1, r.openingBaseX = 2, r.openingBaseY = -3;
      break;
    case QD_MOBJECT_STAIR:
      r.stairType = 1, r.stairStartX = 5 * seed, r.stairStartY = 6, r.stairEndX = 7, r.stairEndY = 3000;
      r.stairWidth = 1200, r.stairSize2 = 150;
      break;
    case QD_MOBJECT_COLUMN:
      r.columnKind = 7, r.columnX = 40 * seed, r.columnY = 41, r.columnAngle = 30, r.columnScale = 2, r.columnWidth = 400;
      r.columnMirrored = 1, r.columnBaseGiven = 1, r.columnBaseX = 1, r.columnBaseY = 1;
      break;
    case QD_MOBJECT_DIM_LINEAR:
      r.dimX1 = 0, r.dimY1 = 0, r.dimX2 = 100 * seed, r.dimY2 = 100, r.dimAngle = M_PI / 4, r.dimValue = 141.42;
      break;
    case QD_MOBJECT_DIM_CENTER:
      r.dimCenterX = 1, r.dimCenterY = 2, r.dimX1 = 3 * seed, r.dimY1 = 4, r.dimX2 = 5, r.dimY2 = 6, r.dimValue = 90;
      break;
    case QD_MOBJECT_ROOM:
      PlanObject::setText(r.roomId, L"R-12");
      PlanObject::setText(r.flatId, L"F-1");
      PlanObject::setText(r.description, L"Kitchen\nwith a view");
      r.area = 12.5 * seed, r.areaHeight = 2.7;
      break;
    case QD_MOBJECT_FLAT:
      PlanObject::setText(r.flatId, L"F-1");
      r.area = 80.25 * seed, r.areaHeight = 2.7;
      break;
  }
  return r;
}

const int kNineKinds[] = {1, 28, 2, 5, 7, 8, 9, 6, 22};

TEST(PlanObject, ResetValuesAreBitExact) {
  PlanObject r;
  EXPECT_EQ(r.handle, -1);
  EXPECT_EQ(r.kind, 2);
  EXPECT_EQ(std::bit_cast<uint64_t>(r.extents.top), 0xC1CDCD6500000001ull);
  EXPECT_EQ(std::bit_cast<uint64_t>(r.extents.bottom), 0x41CDCD6500000001ull);
  EXPECT_EQ(std::bit_cast<uint64_t>(r.extents.left), 0x41CDCD6500000001ull);
  EXPECT_EQ(std::bit_cast<uint64_t>(r.extents.right), 0xC1CDCD6500000001ull);
  EXPECT_TRUE(r.extents.isEmpty());
  EXPECT_EQ(r.linkHandle, -1);
  EXPECT_EQ(r.hostWallHandle, -1);
  EXPECT_EQ(r.openingSpareValue, -1.0);
  EXPECT_EQ(std::vector<int>({r.wallSubType, r.polyWallSubType, r.openingType, r.stairType, r.columnKind, r.dimTag}),
            std::vector<int>({11, 11, 2, 14, 17, 8}));
  EXPECT_EQ(r.columnScale, 1.0);
  r.spare = 99;
  r = makeRecord(QD_MOBJECT_POLYWALL);
  r.spare = 99;
  r.Reset();
  EXPECT_EQ(r.spare, 99);  // reset leaves the spare field
  EXPECT_EQ(r.polyWallVertices.GetSize(), 0);
  EXPECT_EQ(r.templateName[0], 0);
  EXPECT_TRUE(r == PlanObject());  // the spare field is no part of the record's value
}

TEST(PlanObject, TextFormRoundTripsEveryKind) {
  KyrStringW text;
  for (int kind : kNineKinds) WriteObject(makeRecord(kind), text);
  int pos = 0;
  for (int kind : kNineKinds) {
    SCOPED_TRACE(kind);
    PlanObject r;
    ASSERT_EQ(ReadObject(text, &pos, r), S_OK);
    EXPECT_TRUE(r == makeRecord(kind));
  }
  PlanObject r;
  const int last = pos;
  EXPECT_EQ(ReadObject(text, &pos, r), S_FALSE);
  EXPECT_EQ(pos, last);
}

TEST(PlanObject, TextReaderStopsAtMalformedRecordsWithoutTakingThem) {
  KyrStringW two;
  WriteObject(makeRecord(QD_MOBJECT_WALL), two);
  WriteObject(makeRecord(QD_MOBJECT_OPENING), two);
  const std::wstring full = two.str();
  // Cut anywhere inside the second record: the first reads, the second fails and changes nothing.
  for (size_t cut : {full.size() - 2, full.size() - 5, full.size() * 3 / 4, full.size() / 2 + 10}) {
    SCOPED_TRACE(cut);
    const std::wstring text = full.substr(0, cut);
    int pos = 0;
    PlanObject r;
    ASSERT_EQ(ReadObject(text.c_str(), &pos, r), S_OK);
    const int after = pos;
    PlanObject untouched = makeRecord(QD_MOBJECT_FLAT);
    EXPECT_EQ(ReadObject(text.c_str(), &pos, untouched), E_FAIL);
    EXPECT_EQ(pos, after);
    EXPECT_TRUE(untouched == makeRecord(QD_MOBJECT_FLAT));
  }
  const wchar_t* bad[] = {
      L"OBJECT 1 wall 11 1 2 3 END",           // too few values
      L"OBJECT 1 colour 3 END",                 // unknown key
      L"OBJECT 1 handle 1 handle 2 END",        // a key twice
      L"OBJECT 1 name \"open END",              // unterminated text
      L"OBJECT 1 link 1e999 END",               // not finite
      L"OBJECT 1 wall 11.5 0 0 0 0 0 0 0 0 END",  // not an integer
      L"OBJEKT 1 END",
      L"OBJECT 1 pwall 11 0 2 0 0 0 END",       // fewer vertices than counted
  };
  for (const wchar_t* t : bad) {
    SCOPED_TRACE(t);
    int pos = 0;
    PlanObject r;
    EXPECT_EQ(ReadObject(t, &pos, r), E_FAIL);
    EXPECT_EQ(pos, 0);
  }
  int pos = 0;
  PlanObject r;
  EXPECT_EQ(ReadObject(nullptr, &pos, r), E_POINTER);
  EXPECT_EQ(ReadObject(L"  \n ", &pos, r), S_FALSE);
  ASSERT_EQ(ReadObject(L"OBJECT 7 column 7 1 2 45 1 0 0 0 0 0 END", &pos, r), S_OK);
  EXPECT_EQ(r.kind, 7);
  EXPECT_EQ(r.columnAngle, 45.0);
  EXPECT_EQ(r.handle, -1);  // fields not given keep their reset values
}

TEST(PlanObject, TextReaderSurvivesDamagedText) {
  KyrStringW one;
  WriteObject(makeRecord(QD_MOBJECT_POLYWALL), one);
  const std::wstring good = one.str();
  // Every single-character change reads as a whole record or fails in place; never half of one.
  for (size_t i = 0; i < good.size(); i += 3) {
    for (wchar_t c : {L'"', L'x', L' ', L'9', L'\\'}) {
      std::wstring bad = good;
      bad[i] = c;
      int pos = 0;
      PlanObject r = makeRecord(QD_MOBJECT_ROOM);
      const long hr = ReadObject(bad.c_str(), &pos, r);
      ASSERT_TRUE(hr == S_OK || hr == E_FAIL) << i;
      if (hr == E_FAIL) {
        EXPECT_EQ(pos, 0);
        EXPECT_TRUE(r == makeRecord(QD_MOBJECT_ROOM));
      }
    }
  }
}

// The placement of a group: move the base B to P, scale by s, turn by A; mirrored across the
// symbol's y axis when asked.
CMTfm placement(FPoint base, FPoint pos, double angle, double scale, bool mirrored) {
  const FPoint p2 = MGetPoint(pos, angle, scale), p3 = MGetPoint(pos, angle + 90, scale);
  CMTfm t;
  if (mirrored)
    EXPECT_TRUE(t.SetBase(base, base + FPoint(-1, 0), base + FPoint(0, 1), pos, p2, p3));
  else
    EXPECT_TRUE(t.SetOrtoBase(base, base + FPoint(1, 0), pos, p2));
  return t;
}

TEST(PlanObject, TransformMovesPositionsAndTurnsAngles) {
  struct Case {
    double angle;
    bool mirrored;
    FPoint at;
    double openingAngle;  // of an opening at 270
  };
  const Case cases[] = {
      {0, false, {1020, 0}, 270}, {90, false, {1000, 20}, 0}, {0, true, {980, 0}, 270}, {90, true, {1000, -20}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << (c.mirrored ? " mirrored" : ""));
    const CMTfm t = placement({0, 0}, {1000, 0}, c.angle, 2.0, c.mirrored);
    PlanObject o = makeRecord(QD_MOBJECT_OPENING);
    o.openingX = 10, o.openingY = 0;
    TransformObject(o, t);
    EXPECT_NEAR(o.openingX, c.at.x, 1e-9);
    EXPECT_NEAR(o.openingY, c.at.y, 1e-9);
    EXPECT_NEAR(o.openingAngle, c.openingAngle, 1e-9);
    EXPECT_EQ(o.openingScale, 1.5);                  // sizes stay
    EXPECT_EQ(o.openingBaseX, 2.0);                  // symbol coordinates stay
    EXPECT_FALSE(o.extents.isEmpty());
  }
  // The mirrored group turns the opening of 270 by the caller's extra half turn to 90.
  PlanObject o = makeRecord(QD_MOBJECT_OPENING);
  TransformObject(o, placement({0, 0}, {1000, 0}, 0, 1.0, true));
  EXPECT_NEAR(std::fmod(o.openingAngle + 180.0, 360.0), 90.0, 1e-9);
}

TEST(PlanObject, MirroredArcWallKeepsItsGeometryWithTheCallersTurn) {
  const CMTfm t = placement({0, 0}, {0, 0}, 0, 1.0, true);
  PlanObject w = makeRecord(QD_MOBJECT_WALL);
  w.wallStartX = 0, w.wallStartY = 0, w.wallEndX = 100, w.wallEndY = 0, w.wallBulge = 0.5;
  const MLine before({0, 0}, {100, 0}, 0.5);
  TransformObject(w, t);
  EXPECT_EQ(w.wallBulge, 0.5);  // the bulge is the caller's to turn
  // The caller's rule for a mirrored group: a positive bulge swaps the ends.
  ASSERT_GT(w.wallBulge, 0.0);
  MLine after({w.wallEndX, w.wallEndY}, {w.wallStartX, w.wallStartY}, w.wallBulge);
  EXPECT_NEAR(after.start.x, -100, 1e-9);
  EXPECT_NEAR(after.end.x, 0, 1e-9);
  const FPoint m = before.middle(), mm = after.middle();
  EXPECT_NEAR(mm.x, -m.x, 1e-9);  // the mirror image of the old arc
  EXPECT_NEAR(mm.y, m.y, 1e-9);

  PlanObject d = makeRecord(QD_MOBJECT_DIM_LINEAR);
  TransformObject(d, t);
  EXPECT_NEAR(d.dimAngle, 3 * M_PI / 4, 1e-12);
  EXPECT_NEAR(d.dimX2, -100, 1e-9);
  PlanObject p = makeRecord(QD_MOBJECT_POLYWALL);
  TransformObject(p, placement({0, 0}, {5, 5}, 90, 1.0, false));
  EXPECT_NEAR(p.polyWallVertices[1].x, 5, 1e-9);
  EXPECT_NEAR(p.polyWallVertices[1].y, 1005, 1e-9);
  EXPECT_EQ(p.polyWallBulges[1], -0.25);
}

TEST(PlanHandles, AreStableForTheProcess) {
  const GUID g1 = KYR_GUID("11111111-2222-3333-4444-555555555555");
  const GUID g2 = KYR_GUID("11111111-2222-3333-4444-555555555556");
  const int64_t h1 = GetHandleByID(kyrWorkID(g1, 7));
  const int64_t h2 = GetHandleByID(kyrWorkID(g2));
  EXPECT_GT(h1, 0);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(GetHandleByID(kyrWorkID(g1)), h1);
  EXPECT_TRUE(GetIDByHandle(h1) == kyrWorkID(g1));
  EXPECT_EQ(GetHandleByID(kyrWorkID()), -1);
  EXPECT_TRUE(GetIDByHandle(-1).IsNull());
  EXPECT_TRUE(GetIDByHandle(h2 + 1000000).IsNull());
}

struct WorkStorageTest : testing::Test {
  WorkStorageTest() : tracer(CreateQuadrel()), storage(tracer->CreateStorage()) {}
  ~WorkStorageTest() override {
    storage->Release();
    tracer->Release();
  }
  int64_t add(const PlanObject& r) {
    PlanObject copy = r;
    int64_t h = -1;
    EXPECT_EQ(storage->AddPlanObject(h, copy), 0);
    return h;
  }
  QDChangeRecord collect() {
    QDChangeRecord rec;
    rec.processed.Add(77);  // D is the caller's and stays
    IChangeTracker* t = nullptr;
    EXPECT_EQ(storage->GetChangeTracker(&t), t);
    EXPECT_EQ(t->CollectChanges(rec), 0);
    t->Release();
    EXPECT_EQ(rec.processed.GetSize(), 1);
    return rec;
  }
  IQuadrel* tracer;
  IPlanStorage* storage;
};

TEST_F(WorkStorageTest, StoresAndFindsRecordsOfTheNineKinds) {
  std::vector<int64_t> handles;
  for (int kind : kNineKinds) handles.push_back(add(makeRecord(kind)));
  QDHandleArray all;
  all.Add(-5);  // the list is appended to
  EXPECT_EQ(storage->GetObjectHandles(all), 0);
  ASSERT_EQ(all.GetSize(), 10);
  for (size_t i = 0; i < handles.size(); ++i) {
    EXPECT_EQ(all[int64_t(i) + 1], handles[i]);
    PlanObject r;
    ASSERT_EQ(storage->GetPlanObject(handles[i], r), 0);
    PlanObject expected = makeRecord(kNineKinds[i]);
    expected.handle = handles[i];
    EXPECT_TRUE(r == expected) << kNineKinds[i];
  }
  PlanObject other = makeRecord(QD_MOBJECT_WALL);
  other.kind = 24;
  int64_t h = 5;
  EXPECT_EQ(storage->AddPlanObject(h, other), -1);
  EXPECT_EQ(h, -1);
  PlanObject r;
  EXPECT_EQ(storage->GetPlanObject(9999, r), -1);
  EXPECT_EQ(storage->PutPlanObject(9999, r), -1);
  EXPECT_EQ(storage->EraseObject(-1), -1);
}

TEST_F(WorkStorageTest, ChangesAndErasuresLandInListsAAndB) {
  const int64_t wall = add(makeRecord(QD_MOBJECT_WALL));
  const int64_t room = add(makeRecord(QD_MOBJECT_ROOM));
  const int64_t col = add(makeRecord(QD_MOBJECT_COLUMN));
  PlanObject r;
  storage->GetPlanObject(room, r);
  r.linkHandle = 42;  // only the link: no change to report
  storage->PutPlanObject(room, r);
  storage->GetPlanObject(wall, r);
  r.wallWidth = 300;
  storage->PutPlanObject(wall, r);
  storage->GetPlanObject(col, r);
  r.columnAngle = 10;
  storage->PutPlanObject(col, r);
  storage->EraseObject(col);  // changed, then erased: only erased
  QDChangeRecord rec = collect();
  ASSERT_EQ(rec.modified.GetSize(), 1);
  EXPECT_EQ(rec.modified[0], wall);
  ASSERT_EQ(rec.erased.GetSize(), 1);
  EXPECT_EQ(rec.erased[0], col);
  EXPECT_EQ(storage->GetPlanObject(room, r), 0);
  EXPECT_EQ(r.linkHandle, 42);
  // The journal starts again after a collection.
  rec = collect();
  EXPECT_EQ(rec.modified.GetSize() + rec.erased.GetSize(), 0);
}

TEST_F(WorkStorageTest, OpeningsAttachToWallsByTheirOwnOrLinkedHandle) {
  PlanObject w = makeRecord(QD_MOBJECT_WALL);
  w.linkHandle = 500;  // the wall's handle in the other storage
  const int64_t wall = add(w);
  const int64_t o1 = add(makeRecord(QD_MOBJECT_OPENING));
  const int64_t o2 = add(makeRecord(QD_MOBJECT_OPENING));
  const int64_t col = add(makeRecord(QD_MOBJECT_COLUMN));
  EXPECT_EQ(storage->AttachToWall(o2, 500, 1), 0);
  EXPECT_EQ(storage->AttachToWall(o1, wall, 1), 0);
  EXPECT_EQ(storage->AttachToWall(o1, col, 1), -1);
  EXPECT_EQ(storage->AttachToWall(o1, -1, 1), -1);
  QDHandleArray on;
  ASSERT_EQ(storage->GetWallObjects(wall, on), 0);
  ASSERT_EQ(on.GetSize(), 2);
  EXPECT_EQ(on[0], o1);
  EXPECT_EQ(on[1], o2);
  EXPECT_EQ(storage->GetWallObjects(col, on), -1);
  PlanObject r;
  storage->GetPlanObject(o2, r);
  EXPECT_EQ(r.hostWallHandle, wall);
}

TEST_F(WorkStorageTest, ResetEmptiesAndNeverReusesHandles) {
  const int64_t a = add(makeRecord(QD_MOBJECT_STAIR));
  storage->EraseObject(a);
  IMList* templates = CreateList();
  storage->SetTemplates(templates);
  CMObject* held = new CMObject();
  EXPECT_EQ(storage->HoldReference(held), held);
  held->Release();  // the storage keeps its own reference
  storage->Reset();
  QDHandleArray all;
  storage->GetObjectHandles(all);
  EXPECT_EQ(all.GetSize(), 0);
  EXPECT_EQ(collect().erased.GetSize(), 0);
  const int64_t b = add(makeRecord(QD_MOBJECT_STAIR));
  EXPECT_NE(a, b);
  PlanObject r;
  EXPECT_EQ(storage->GetPlanObject(a, r), -1);
  EXPECT_EQ(storage->HoldReference(nullptr), nullptr);
  EXPECT_EQ(storage->Reserved16(nullptr), 0);
  EXPECT_EQ(storage->Reserved17(nullptr), -1);
  IMObject* none = held;
  EXPECT_EQ(storage->Reserved15(&none), nullptr);
  EXPECT_EQ(none, nullptr);
  templates->Release();
}

}  // namespace
