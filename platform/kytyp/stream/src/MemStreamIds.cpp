// Work ids and GUIDs in the memory stream: their items, the read hook that sees every id read, and
// the rewriting of every stored id through a map.
#include "KyrMemStream.h"

#include "kyrcore/kyrtrace.h"

namespace {
constexpr int kMaxNesting = 64;  // containers within containers replaceIDs follows

void guidToBytes(const GUID& g, BYTE out[16]) {
  std::memcpy(out, &g.Data1, 4);
  std::memcpy(out + 4, &g.Data2, 2);
  std::memcpy(out + 6, &g.Data3, 2);
  std::memcpy(out + 8, g.Data4, 8);
}
GUID guidFromBytes(const BYTE* in) {
  GUID g;
  std::memcpy(&g.Data1, in, 4);
  std::memcpy(&g.Data2, in + 4, 2);
  std::memcpy(&g.Data3, in + 6, 2);
  std::memcpy(g.Data4, in + 8, 8);
  return g;
}
void idToBytes(const kyrWorkID& id, int32_t flag, BYTE out[20]) {
  guidToBytes(id.m_guid, out);
  std::memcpy(out + 16, &flag, 4);
}
kyrWorkID idFromBytes(const BYTE* in) {
  int32_t flag;
  std::memcpy(&flag, in + 16, 4);
  return kyrWorkID(guidFromBytes(in), flag);
}

kyrWorkIDReadHook g_setHook = nullptr;
bool g_hookSilent = false;

void applyHook(kyrWorkID& id) {
  if (g_kyrWorkIDReadHook) g_kyrWorkIDReadHook(id);
}
}  // namespace

kyrWorkIDReadHook g_kyrWorkIDReadHook = nullptr;

kyrWorkIDReadHook kyrSetWorkIDReadHook(kyrWorkIDReadHook hook) {
  const kyrWorkIDReadHook previous = g_setHook;
  g_setHook = hook;
  g_kyrWorkIDReadHook = g_hookSilent ? nullptr : g_setHook;
  return previous;
}

bool kyrSilenceWorkIDReadHook(bool silent) {
  const bool previous = g_hookSilent;
  g_hookSilent = silent;
  g_kyrWorkIDReadHook = g_hookSilent ? nullptr : g_setHook;
  return previous;
}

HRESULT KyrMemStream::putWorkIDItem(const kyrWorkID& id, int32_t mode) {
  BYTE bytes[20];
  idToBytes(id, mode == -1 ? id.m_lFlag : mode, bytes);
  return putFixed(kKyrTagWorkID, bytes, 20);
}

HRESULT KyrMemStream::getWorkIDItem(kyrWorkID& id) {
  if (expect(kKyrTagWorkID, 20) != S_OK) return E_FAIL;
  kyrWorkID read = idFromBytes(m_data + m_pos);
  m_pos += 20;
  applyHook(read);
  id = read;
  return S_OK;
}

HRESULT KyrMemStream::putWorkIDArr(const kyrWorkIDArray& ids) {
  static_assert(sizeof(kyrWorkID) == 20);
  const size_t n = size_t(ids.GetSize());
  if (const HRESULT hr = beginPut(5 + n * 20); hr != S_OK) return hr;
  rawValue<uint8_t>(kKyrTagWorkIDArray);
  rawValue<uint32_t>(uint32_t(n));
  for (const kyrWorkID& id : ids) {
    BYTE bytes[20];
    idToBytes(id, id.m_lFlag, bytes);
    raw(bytes, 20);
  }
  return S_OK;
}

HRESULT KyrMemStream::getWorkIDArr(kyrWorkIDArray& ids) {
  uint32_t n = 0;
  if (expectCounted(kKyrTagWorkIDArray, 20, n) != S_OK) return E_FAIL;
  ids.SetSize(n, -1);
  for (uint32_t i = 0; i < n; ++i) {
    kyrWorkID id = idFromBytes(m_data + m_pos);
    m_pos += 20;
    applyHook(id);
    ids[i] = id;
  }
  return S_OK;
}

HRESULT KyrMemStream::putGUIDItem(const GUID& guid) {
  BYTE bytes[16];
  guidToBytes(guid, bytes);
  return putFixed(kKyrTagGUID, bytes, 16);
}

HRESULT KyrMemStream::getGUIDItem(GUID& guid) {
  if (expect(kKyrTagGUID, 16) != S_OK) return E_FAIL;
  guid = guidFromBytes(m_data + m_pos);
  m_pos += 16;
  return S_OK;
}

HRESULT KyrMemStream::putGUIDArr(const kyrGUIDArray& guids) {
  const size_t n = size_t(guids.GetSize());
  if (const HRESULT hr = beginPut(5 + n * 16); hr != S_OK) return hr;
  rawValue<uint8_t>(kKyrTagGUIDArray);
  rawValue<uint32_t>(uint32_t(n));
  for (const GUID& g : guids) {
    BYTE bytes[16];
    guidToBytes(g, bytes);
    raw(bytes, 16);
  }
  return S_OK;
}

HRESULT KyrMemStream::getGUIDArr(kyrGUIDArray& guids) {
  uint32_t n = 0;
  if (expectCounted(kKyrTagGUIDArray, 16, n) != S_OK) return E_FAIL;
  guids.SetSize(n, -1);
  for (uint32_t i = 0; i < n; ++i, m_pos += 16) guids[i] = guidFromBytes(m_data + m_pos);
  return S_OK;
}

// ---------------------------------------------------------------- rewriting

HRESULT KyrMemStream::replaceRange(int64_t begin, int64_t end, const kyrWorkIDMap* map, bool nullUnknown, int depth) {
  if (depth > kMaxNesting) return E_FAIL;
  auto rewrite = [&](int64_t at) {
    const kyrWorkID id = idFromBytes(m_data + at);
    kyrWorkID mapped;
    if (map->Lookup(id, mapped)) {
      // The second field stays the stored one; only the identity changes.
      guidToBytes(mapped.m_guid, m_data + at);
    } else if (nullUnknown) {
      guidToBytes(GUID{}, m_data + at);
    }
  };
  for (int64_t pos = begin; pos < end;) {
    const int64_t n = itemSize(pos, end);
    if (n < 0) return E_FAIL;
    const int32_t tag = m_data[pos];
    if (tag == kKyrTagWorkID) {
      rewrite(pos + 1);
    } else if (tag == kKyrTagWorkIDArray) {
      const uint32_t count = rawRead<uint32_t>(pos + 1);
      for (uint32_t i = 0; i < count; ++i) rewrite(pos + 5 + int64_t(i) * 20);
    } else if (tag == kKyrTagVersion) {
      if (const HRESULT hr = replaceRange(pos + int64_t(kVersionHeader), pos + n, map, nullUnknown, depth + 1); FAILED(hr)) return hr;
    } else if (tag == kKyrTagStream || (isContainerTag(tag) && tag != kKyrTagStringArray)) {
      if (const HRESULT hr = replaceRange(pos + 5, pos + n, map, nullUnknown, depth + 1); FAILED(hr)) return hr;
    }
    pos += n;
  }
  return S_OK;
}

HRESULT KyrMemStream::replaceIDs(const kyrWorkIDMap* oldToNew, bool nullUnknown) {
  RETERRIF(!oldToNew, E_POINTER);
  closeOpenBlocks();
  return replaceRange(0, int64_t(m_size), oldToNew, nullUnknown, 0);
}
