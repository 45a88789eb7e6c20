// The memory stream as a whole: creation, the growing buffer, counted puts and reads, and the bytes
// taken, replaced and compared.
#include "KyrMemStream.h"

#include <algorithm>
#include <cstdlib>
#include <new>

KyrMemStream::KyrMemStream(DWORD dataType, DWORD sizeHint, DWORD flags) : m_dataType(dataType), m_flags(flags) {
  RegisterInterface(IID_IKyrStream, static_cast<IKyrStream*>(this));
  if (sizeHint) grow(sizeHint);
}

KyrMemStream::~KyrMemStream() { std::free(m_data); }

bool KyrMemStream::grow(size_t needed) {
  if (needed > 0xFFFFFFF0u) return false;  // lengths in the format are 32-bit
  size_t capacity = std::max<size_t>(m_capacity * 2, 256);
  while (capacity < needed) capacity *= 2;
  BYTE* data = static_cast<BYTE*>(std::realloc(m_data, capacity));
  if (!data) return false;
  m_data = data;
  m_capacity = capacity;
  syncWindow();
  return true;
}

HRESULT KyrMemStream::putCounted(int32_t tag, const void* elements, size_t count, size_t size) {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  if (count > 0xFFFFFFF0u / size || !reserve(5 + count * size)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(uint8_t(tag));
  rawValue<uint32_t>(uint32_t(count));
  if (count) raw(elements, count * size);
  return S_OK;
}

HRESULT KyrMemStream::expectCounted(int32_t tag, size_t size, uint32_t& count) {
  if (!canRead(5) || m_data[m_pos] != tag) return E_FAIL;
  count = rawRead<uint32_t>(int64_t(m_pos) + 1);
  if (!canRead(5 + int64_t(count) * int64_t(size))) return E_FAIL;
  m_pos += 5;
  return S_OK;
}

// ---------------------------------------------------------------- the stream as a whole

const BYTE* KyrMemStream::buffer() {
  closeOpenBlocks();
  return m_data;
}

HRESULT KyrMemStream::setBuffer(const void* data, int64_t count) {
  if (count < 0 || count > 0xFFFFFFF0LL || (!data && count)) return E_INVALIDARG;
  if (size_t(count) > m_capacity && !grow(size_t(count))) return E_OUTOFMEMORY;
  if (count) std::memmove(m_data, data, size_t(count));
  m_size = size_t(count);
  m_pos = 0;
  m_open.clear();
  m_frames.clear();
  syncWindow();
  return S_OK;
}

void KyrMemStream::clear() {
  m_size = m_pos = 0;
  m_open.clear();
  m_frames.clear();
  m_error = S_OK;
  syncWindow();
}

bool KyrMemStream::isEqual(IKyrStream* other) {
  if (!other) return false;
  if (other == this) return true;
  const BYTE* bytes = other->buffer();
  closeOpenBlocks();
  return other->size() == int64_t(m_size) && (m_size == 0 || std::memcmp(bytes, m_data, m_size) == 0);
}

// ---------------------------------------------------------------- creation

IKyrStream* kyrCreateStream(DWORD dataType, DWORD sizeHint, DWORD flags) {
  try {
    return new KyrMemStream(dataType, sizeHint, flags);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

IKyrStream* kyrCreateStream(IKyrStream* parent, DWORD sizeHint, DWORD flags) {
  return kyrCreateStream(parent ? parent->dataType() : 0, sizeHint, flags);
}

HRESULT kyrCreateStream(MObjPtr<IKyrStream>& holder, DWORD dataType, DWORD sizeHint, DWORD flags) {
  IKyrStream* stream = kyrCreateStream(dataType, sizeHint, flags);
  if (!stream) {
    holder.Release();
    return E_OUTOFMEMORY;
  }
  holder.Attach(stream);
  return S_OK;
}
