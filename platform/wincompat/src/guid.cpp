// GUID text conversions.
#include <cwctype>

#include "wincompat/wincompat.h"

#include <pthread.h>

#include <atomic>
#include <random>

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const GUID IID_IUnknown = KYR_GUID("00000000-0000-0000-C000-000000000046");

int StringFromGUID2(const GUID& g, wchar_t* buffer, int size) {
  if (!buffer || size < 39) return 0;
  std::swprintf(buffer, size_t(size), L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1),
                unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                g.Data4[5], g.Data4[6], g.Data4[7]);
  return 39;
}

std::wstring GuidToString(const GUID& guid) {
  wchar_t buffer[40];
  StringFromGUID2(guid, buffer, 40);
  return buffer;
}

std::wstring StringFromGUID(const GUID& guid) { return GuidToString(guid); }

namespace {
// A forked child inherits its parent's engine state and would repeat the parent's next GUIDs (two
// children forked from one parent would make the same ones): each fork starts a new generation,
// and an engine seeded in an older generation seeds itself again.
std::atomic<unsigned> g_forkGeneration{0};
void onForkChild() { g_forkGeneration.fetch_add(1, std::memory_order_relaxed); }
const int g_forkHook = pthread_atfork(nullptr, nullptr, onForkChild);

struct GuidEngine {
  std::mt19937_64 engine;
  unsigned generation = ~0u;
};
}  // namespace

HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_POINTER;
  (void)g_forkHook;
  static thread_local GuidEngine state;
  const unsigned generation = g_forkGeneration.load(std::memory_order_relaxed);
  if (state.generation != generation) {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    state.engine.seed(seed);
    state.generation = generation;
  }
  const uint64_t a = state.engine(), b = state.engine();
  guid->Data1 = uint32_t(a >> 32);
  guid->Data2 = uint16_t(a >> 16);
  guid->Data3 = uint16_t((a & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) guid->Data4[i] = uint8_t(b >> (8 * i));
  guid->Data4[0] = uint8_t((guid->Data4[0] & 0x3F) | 0x80);
  return S_OK;
}

namespace {
int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool readHex(const wchar_t*& p, int digits, uint32_t* out) {
  uint32_t v = 0;
  for (int i = 0; i < digits; ++i) {
    const int h = hexValue(p[i]);
    if (h < 0) return false;
    v = (v << 4) | uint32_t(h);
  }
  p += digits;
  *out = v;
  return true;
}

bool expect(const wchar_t*& p, wchar_t c) {
  if (*p != c) return false;
  ++p;
  return true;
}
}  // namespace

HRESULT CLSIDFromString(const wchar_t* text, GUID* guid) {
  if (!text || !guid) return E_POINTER;
  const wchar_t* p = text;
  const bool braces = *p == L'{';
  if (braces) ++p;
  GUID g{};
  uint32_t v;
  if (!readHex(p, 8, &v)) return E_INVALIDARG;
  g.Data1 = v;
  if (!expect(p, L'-') || !readHex(p, 4, &v)) return E_INVALIDARG;
  g.Data2 = uint16_t(v);
  if (!expect(p, L'-') || !readHex(p, 4, &v)) return E_INVALIDARG;
  g.Data3 = uint16_t(v);
  if (!expect(p, L'-')) return E_INVALIDARG;
  for (int i = 0; i < 8; ++i) {
    if (i == 2 && !expect(p, L'-')) return E_INVALIDARG;
    if (!readHex(p, 2, &v)) return E_INVALIDARG;
    g.Data4[i] = uint8_t(v);
  }
  if (braces && !expect(p, L'}')) return E_INVALIDARG;
  if (*p != 0) return E_INVALIDARG;
  *guid = g;
  return S_OK;
}

HRESULT IIDFromString(const wchar_t* text, GUID* guid) { return CLSIDFromString(text, guid); }

bool GUIDFromString(const wchar_t* text, GUID* guid) {
  return text && text[0] == L'{' && SUCCEEDED(CLSIDFromString(text, guid));
}
