// Fuzz target: arbitrary bytes through the stream reader and the geometry-entry reader.
#include <cstddef>
#include <cstdint>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrGeomStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  IKyrStream* s = kyrCreateStream();
  if (!s) return 0;
  // The first byte picks how the rest is read.
  const uint8_t mode = data[0];
  s->setBuffer(data + 1, int64_t(size - 1));
  switch (mode % 4) {
    case 0: {
      // Entries and arrays of entries until the bytes run out or a read fails.
      for (int i = 0; i < 64 && s->peekType() != kKyrTagNone; ++i) {
        KyrEntityGeometry e;
        KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> list;
        if (s->getGE(e) == S_OK) {
          e.getBoundBlock();
          continue;
        }
        if (s->getGEArr(list) == S_OK) continue;
        if (s->seekSkipTag() != S_OK) break;
      }
      break;
    }
    case 1: {
      // A record reader: blocks with whatever items come, as the tags say.
      for (int i = 0; i < 256 && s->peekType() != kKyrTagNone; ++i) {
        HRESULT hr = E_FAIL;
        switch (s->peekType()) {
          case kKyrTagVersion: {
            WORD major = 0;
            hr = s->getVersion(major);
            break;
          }
          case kKyrTagString: {
            KyrStringW t;
            hr = s->getString(t);
            break;
          }
          case kKyrTagStringArray: {
            KyrStringArray t;
            hr = s->getStringArr(t);
            break;
          }
          case kKyrTagVariant: {
            KYRVariant v;
            hr = s->getVariant(v);
            break;
          }
          case kKyrTagVariantArray: {
            KYRVariantArray v;
            hr = s->getVariantArr(v);
            break;
          }
          case kKyrTagNamedValues: {
            KyrNamedValueArray v;
            hr = s->getNamedValues(v);
            break;
          }
          case kKyrTagBoundBlock: {
            _kyrBoundBlock b;
            hr = s->getBoundBlock(b);
            break;
          }
          case kKyrTagStream: {
            IKyrStream* sub = nullptr;
            hr = s->getStream(&sub);
            if (sub) sub->Release();
            break;
          }
          case kKyrTagWorkIDArray: {
            kyrWorkIDArray ids;
            hr = s->getWorkIDArr(ids);
            break;
          }
          default: hr = s->seekSkipTag(); break;
        }
        if (hr != S_OK && s->readVersionBlockEnd() != S_OK && s->seekSkipTag() != S_OK) break;
      }
      break;
    }
    case 2: {
      // Record readers of the platform straight on the bytes.
      kyrPline3d pl;
      kyrText t;
      kyrHatch h;
      kyrArrow a;
      KyGeometryParam p;
      kyrLoadPline(s, pl);
      kyrLoadText(s, t);
      kyrLoadHatch(s, h);
      kyrLoadArrow(s, a);
      kyrReadGeometryParam(s, p);
      break;
    }
    default: {
      kyrWorkIDMap map;
      map.SetAt(kyrWorkID(), kyrWorkID(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788")));
      s->replaceIDs(&map, true);
      KyrStringW text;
      s->saveToString(text);
      s->loadFromString(text);
      break;
    }
  }
  s->Release();
  return 0;
}
