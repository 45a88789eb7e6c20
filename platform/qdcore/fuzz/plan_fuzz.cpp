// Fuzz target: arbitrary bytes through the core's readers of outside input: the plan-object text,
// the legacy stream and the model blocks of the platform stream.
//
// With KYR_FUZZ_SEEDS naming a folder the target writes its seed corpus there (what the core's
// writers make of a few plan objects and models, one file per way of reading) and ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kytyp/IKyrStream.h"
#include "qdcore/QDCore.h"

namespace {
// ---- seeds ----

void writeSeed(const std::string& path, uint8_t mode, const void* bytes, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.put(char(mode));
  out.write(static_cast<const char*>(bytes), std::streamsize(size));
}

// A wall, a polyline wall, an opening and a room in the text form.
std::string planText() {
  PlanObject wall, pwall, opening, room;
  wall.kind = QD_MOBJECT_WALL;
  wall.wallSubType = 12;
  wall.wallEndX = 3000, wall.wallWidth = 250, wall.wallBulge = 0.125, wall.wallHeight = 2800;
  PlanObject::setText(wall.templateName, L"Style \"A\"");
  pwall.kind = QD_MOBJECT_POLYWALL;
  pwall.polyWallSubType = 13;
  for (const FPoint& p : {FPoint(0, 0), FPoint(1000, 0), FPoint(0, 1000)}) pwall.polyWallVertices.Add(p);
  for (double b : {0.0, -0.25, 0.1}) pwall.polyWallBulges.Add(b);
  opening.kind = QD_MOBJECT_OPENING;
  opening.openingType = 3, opening.openingX = 10, opening.hostWallHandle = 4, opening.openingBaseGiven = 1;
  room.kind = QD_MOBJECT_ROOM;
  PlanObject::setText(room.roomId, L"R-12");
  PlanObject::setText(room.description, L"Kitchen\nwith a view");
  room.area = 12.5;
  KyrStringW text;
  for (const PlanObject* r : {&wall, &pwall, &opening, &room}) WriteObject(*r, text);
  const std::wstring wide = text.str();
  return std::string(wide.begin(), wide.end());
}

void writeLegacySeed(const std::string& path) {
  IMMemStream* s = CreateMemStream(0);
  if (!s) return;
  s->WriteInt(3);
  s->WriteDouble(2.5);
  s->WritePoint(1, -1);
  s->WriteString(L"text");
  s->WriteBlock("\1\2\3\4", 4);
  writeSeed(path, 1, s->GetBuffer(), s->GetSize());
  s->Release();
}

// The four models the reader takes, one after the other in one stream.
void writeModelsSeed(const std::string& path, double bulge) {
  IKyrStream* s = kyrCreateStream();
  if (!s) return;
  CMWall* wall = new CMWall();
  wall->setAxis({0, 0}, {3000, 0}, bulge);
  wall->setWidth(250);
  wall->update();
  CMStair* stair = new CMStair();
  stair->m_baseLine.set({0, 0}, {3000, 0});
  stair->m_startLeftWidth = stair->m_endLeftWidth = stair->m_startRightWidth = stair->m_endRightWidth = 600;
  stair->m_stepLength = 300;
  stair->update(nullptr);
  CMWallObject* opening = new CMWallObject();
  opening->setHost(wall);
  QDFlatLevel level;
  level.floorName = L"1";
  wall->write(s);
  stair->write(s);
  opening->write(s);
  level.write(s);
  writeSeed(path, 2, s->buffer(), size_t(s->size()));
  opening->Release();
  stair->Release();
  wall->Release();
  s->Release();
}

void writeSeeds(const std::string& folder) {
  const std::string text = planText();
  writeSeed(folder + "/text", 0, text.data(), text.size());
  writeLegacySeed(folder + "/legacy");
  writeModelsSeed(folder + "/models", 0);
  writeModelsSeed(folder + "/models-arc", 0.3);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("KYR_FUZZ_SEEDS")) {
    writeSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks how the rest is read.
  const uint8_t mode = data[0];
  ++data, --size;
  switch (mode % 3) {
    case 0: {
      // Records of the text form, one after the other, until the end or the first failure.
      std::wstring text(data, data + size);
      for (wchar_t& c : text)
        if (c == 0) c = L' ';
      int pos = 0;
      PlanObject record;
      for (int i = 0; i < 64 && ReadObject(text.c_str(), &pos, record) == S_OK; ++i) {
        CMTfm t;
        t.SetOrtoBase({0, 0}, {1, 0}, {10, 10}, {10, 12});
        TransformObject(record, t);
      }
      break;
    }
    case 1: {
      // Every kind of legacy read, each failing read leaving the position where it was.
      IMMemStream* s = CreateMemStream(0);
      if (!s || FAILED(s->TakeBuffer(data, uint32_t(size)))) break;
      for (int i = 0; i < 256 && s->BytesLeft() > 0; ++i) {
        const uint32_t before = s->GetPosition();
        wchar_t text[64];
        KyrStringW str;
        int32_t v = 0;
        double d = 0, x = 0, y = 0;
        uint8_t block[16];
        HRESULT hr = E_FAIL;
        switch (data[before] % 6) {
          case 0: hr = s->ReadInt(v); break;
          case 1: hr = s->ReadDouble(d); break;
          case 2: hr = s->ReadPoint(x, y); break;
          case 3: hr = s->ReadString(text, 64); break;
          case 4: hr = s->ReadString(str, 4096); break;
          default: hr = s->ReadBlock(block, data[before] % 16); break;
        }
        if (FAILED(hr) && s->GetPosition() != before) __builtin_trap();
        if (FAILED(hr)) s->SetPosition(before + 1);
      }
      s->Release();
      break;
    }
    default: {
      // Model blocks: a wall, a stair, a hosted object, a level.
      IKyrStream* s = kyrCreateStream();
      if (!s) break;
      s->setBuffer(data, int64_t(size));
      CMWall* wall = new CMWall();
      CMStair* stair = new CMStair();
      CMWallObject* opening = new CMWallObject();
      QDFlatLevel level;
      if (SUCCEEDED(wall->read(s))) wall->update();
      stair->read(s);
      opening->read(s);
      level.read(s);
      wall->Release();
      stair->Release();
      opening->Release();
      s->Release();
      break;
    }
  }
  return 0;
}
