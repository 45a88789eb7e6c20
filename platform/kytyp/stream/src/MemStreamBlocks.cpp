// Version blocks and containers of the memory stream, as written (open lengths patched at the end)
// and as read (frames that bound every read), and the position: seeking, skipping and peeking.
#include "KyrMemStream.h"

bool KyrMemStream::isContainerTag(int32_t tag) {
  switch (tag) {
    case kKyrTagStringArray:
    case kKyrTagGeometry:
    case kKyrTagGeometryArray:
    case kKyrTagStream:
    case kKyrTagVariant:
    case kKyrTagVariantArray:
    case kKyrTagNamedValues:
    case kKyrTagBoundBlock: return true;
    default: return false;
  }
}

namespace {
// Payload size of fixed items, 0 for the others.
size_t fixedSize(int32_t tag) {
  switch (tag) {
    case kKyrTagByte:
    case kKyrTagBool: return 1;
    case kKyrTagDword: return 4;
    case kKyrTagInt64:
    case kKyrTagDouble: return 8;
    case kKyrTagPoint:
    case kKyrTagVector: return 24;
    case kKyrTagMatrix: return 128;
    case kKyrTagWorkID: return 20;
    case kKyrTagGUID: return 16;
    default: return 0;
  }
}
// Element size of counted items, 0 for the others.
size_t elementSize(int32_t tag) {
  switch (tag) {
    case kKyrTagString: return 2;
    case kKyrTagPointArray: return 24;
    case kKyrTagWorkIDArray: return 20;
    case kKyrTagGUIDArray: return 16;
    case kKyrTagDoubleArray: return 8;
    case kKyrTagBytes: return 1;
    case kKyrTagDwordArray: return 4;
    default: return 0;
  }
}
}  // namespace

// ---------------------------------------------------------------- blocks and containers

HRESULT KyrMemStream::putVersion(WORD major, WORD minor, WORD revision) {
  if (const HRESULT hr = beginPut(kVersionHeader); hr != S_OK) return hr;
  BYTE* at = m_data + m_pos;
  at[0] = kKyrTagVersion;
  std::memcpy(at + 1, &major, 2);
  std::memcpy(at + 3, &minor, 2);
  std::memcpy(at + 5, &revision, 2);
  m_pos += 7;
  openWriteFrame(true);
  return S_OK;
}

HRESULT KyrMemStream::writeVersionBlockEnd() {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  if (m_open.empty() || !m_open.back().block) {
    fail(E_FAIL);
    return E_FAIL;
  }
  closeWriteFrame(m_pos);
  return S_OK;
}

HRESULT KyrMemStream::beginContainer(int32_t tag) {
  if (const HRESULT hr = beginPut(5); hr != S_OK) return hr;
  rawValue<uint8_t>(uint8_t(tag));
  openWriteFrame(false);
  return S_OK;
}

HRESULT KyrMemStream::endContainer() {
  // Blocks a record writer left open inside the container end with it.
  while (!m_open.empty() && m_open.back().block) closeWriteFrame(m_pos);
  if (m_open.empty()) return E_FAIL;
  closeWriteFrame(m_pos);
  return m_error;
}

void KyrMemStream::closeOpenBlocks() {
  while (!m_open.empty()) closeWriteFrame(m_size);
}

HRESULT KyrMemStream::getVersion(WORD& major, WORD* minor, WORD* revision) {
  const int64_t at = int64_t(m_pos), outer = limit();
  if (at + int64_t(kVersionHeader) > outer || m_data[at] != kKyrTagVersion) return E_FAIL;
  const int64_t body = at + int64_t(kVersionHeader);
  const uint32_t length = rawRead<uint32_t>(at + 7);
  const int64_t end = length == kUnclosed ? outer : body + int64_t(length);
  if (end > outer) return E_FAIL;
  major = rawRead<uint16_t>(at + 1);
  if (minor) *minor = rawRead<uint16_t>(at + 3);
  if (revision) *revision = rawRead<uint16_t>(at + 5);
  openReadFrame(body, end, true);
  return S_OK;
}

HRESULT KyrMemStream::readVersionBlockEnd() {
  if (m_frames.empty() || !m_frames.back().block) return E_FAIL;
  m_pos = size_t(m_frames.back().end);
  m_frames.pop();
  syncGetEnd();
  return S_OK;
}

HRESULT KyrMemStream::enterContainer(int32_t tag) {
  if (!canRead(5) || m_data[m_pos] != tag) return E_FAIL;
  const int64_t body = int64_t(m_pos) + 5;
  const uint32_t length = rawRead<uint32_t>(int64_t(m_pos) + 1);
  const int64_t end = length == kUnclosed ? limit() : body + int64_t(length);
  if (end > limit()) return E_FAIL;
  openReadFrame(body, end, false);
  return S_OK;
}

void KyrMemStream::leaveContainer() {
  // Blocks opened inside and not ended end with the container.
  while (!m_frames.empty() && m_frames.back().block) m_frames.pop();
  if (!m_frames.empty()) {
    m_pos = size_t(m_frames.back().end);
    m_frames.pop();
  }
  syncGetEnd();
}

// ---------------------------------------------------------------- position

HRESULT KyrMemStream::seek(int64_t pos, int mode) {
  if (mode == KYRSTREAM_SEEK_BLOCKEND) return readVersionBlockEnd();
  int64_t target = pos;
  if (mode == KYRSTREAM_SEEK_CURRENT) target = int64_t(m_pos) + pos;
  else if (mode == KYRSTREAM_SEEK_END) target = int64_t(m_size) + pos;
  else if (mode != KYRSTREAM_SEEK_BEGIN && mode != KYRSTREAM_SEEK_SET) return E_INVALIDARG;
  if (target < 0 || target > int64_t(m_size)) return E_INVALIDARG;
  // Blocks that do not hold the new position are left.
  while (!m_frames.empty() && (m_frames.back().start > target || m_frames.back().end < target)) m_frames.pop();
  m_pos = size_t(target);
  syncGetEnd();
  return S_OK;
}

HRESULT KyrMemStream::seekStart() {
  m_frames.clear();
  m_pos = 0;
  syncGetEnd();
  return S_OK;
}

int64_t KyrMemStream::itemSize(int64_t pos, int64_t end) const {
  if (pos >= end) return -1;
  const int32_t tag = m_data[pos];
  int64_t n = -1;
  if (tag == kKyrTagVersion) {
    if (pos + int64_t(kVersionHeader) > end) return -1;
    const uint32_t length = rawRead<uint32_t>(pos + 7);
    n = length == kUnclosed ? end - pos : int64_t(kVersionHeader) + length;
  } else if (isContainerTag(tag)) {
    if (pos + 5 > end) return -1;
    const uint32_t length = rawRead<uint32_t>(pos + 1);
    n = length == kUnclosed ? end - pos : 5 + int64_t(length);
  } else if (const size_t fixed = fixedSize(tag)) {
    n = 1 + int64_t(fixed);
  } else if (const size_t element = elementSize(tag)) {
    if (pos + 5 > end) return -1;
    n = 5 + int64_t(rawRead<uint32_t>(pos + 1)) * int64_t(element);
  }
  if (n < 0 || pos + n > end) return -1;
  return n;
}

HRESULT KyrMemStream::seekSkipTag() {
  const int64_t n = itemSize(int64_t(m_pos), limit());
  if (n < 0) return E_FAIL;
  m_pos += size_t(n);
  return S_OK;
}

int32_t KyrMemStream::peekType() const {
  if (int64_t(m_pos) >= limit()) return kKyrTagNone;
  return m_data[m_pos];
}
