// Fuzz target: arbitrary bytes through the core's readers of outside input: the plan-object text,
// the legacy stream and the model blocks of the platform stream.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kytyp/IKyrStream.h"
#include "qdcore/QDCore.h"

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
