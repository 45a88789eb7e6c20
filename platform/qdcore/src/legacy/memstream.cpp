// The legacy byte stream over memory and over the bytes of a file.
#include <cstring>
#include <fstream>
#include <vector>

#include "../ComObject.h"
#include "qdcore/QDLegacyStream.h"
#include "kyrcore/kyrtrace.h"
#include "wincompat/kyrpath.h"

namespace {

// The largest contents a legacy stream takes; older files and buffers are far smaller.
constexpr uint64_t kMaxBytes = 256u << 20;

class MemStream : public qd::ComObject<IMMemStream, IID_IMStream> {
public:
  explicit MemStream(bool readOnly) : m_readOnly(readOnly) {}

  bool reserve(uint32_t capacity) {
    if (capacity > kMaxBytes) return false;
    m_bytes.reserve(capacity);
    return true;
  }
  void adopt(std::vector<uint8_t>&& bytes) { m_bytes = std::move(bytes); }

  HRESULT ReadBool(bool& v) override {
    uint8_t b = 0;
    const HRESULT hr = take(&b, 1);
    if (SUCCEEDED(hr)) v = b != 0;
    return hr;
  }
  HRESULT ReadByte(uint8_t& v) override { return take(&v, 1); }
  HRESULT ReadInt(int32_t& v) override { return takeLE(v); }
  HRESULT ReadUInt(uint32_t& v) override { return takeLE(v); }
  HRESULT ReadDouble(double& v) override { return takeLE(v); }
  HRESULT ReadPoint(double& x, double& y) override {
    if (BytesLeft() < 16) return E_FAIL;
    takeLE(x);
    return takeLE(y);
  }
  HRESULT ReadString(wchar_t* buffer, int maxChars) override {
    RETERRIF(!buffer, E_POINTER);
    std::wstring s;
    const HRESULT hr = takeString(s, maxChars);
    if (FAILED(hr)) return hr;
    std::memcpy(buffer, s.c_str(), (s.size() + 1) * sizeof(wchar_t));
    return S_OK;
  }
  HRESULT ReadString(KyrStringW& text, int maxChars) override {
    std::wstring s;
    const HRESULT hr = takeString(s, maxChars);
    if (SUCCEEDED(hr)) text = KyrStringW(s);
    return hr;
  }
  HRESULT ReadBlock(void* buffer, uint32_t size) override {
    RETERRIF(!buffer && size, E_POINTER);
    return take(buffer, size);
  }

  HRESULT WriteBool(bool v) override { return WriteByte(v ? 1 : 0); }
  HRESULT WriteByte(uint8_t v) override { return put(&v, 1); }
  HRESULT WriteInt(int32_t v) override { return putLE(v); }
  HRESULT WriteUInt(uint32_t v) override { return putLE(v); }
  HRESULT WriteDouble(double v) override { return putLE(v); }
  HRESULT WritePoint(double x, double y) override {
    const HRESULT hr = putLE(x);
    return FAILED(hr) ? hr : putLE(y);
  }
  HRESULT WriteString(const wchar_t* text) override {
    const std::wstring s = text ? text : L"";
    std::vector<uint8_t> bytes;
    for (wchar_t ch : s) {
      // Characters beyond the basic plane travel as surrogate pairs.
      uint32_t c = uint32_t(ch);
      if (c >= 0x10000 && c <= 0x10FFFF) {
        c -= 0x10000;
        pushUnit(bytes, uint16_t(0xD800 + (c >> 10)));
        pushUnit(bytes, uint16_t(0xDC00 + (c & 0x3FF)));
      } else {
        pushUnit(bytes, uint16_t(c > 0xFFFF ? 0xFFFD : c));
      }
    }
    const HRESULT hr = putLE(int32_t(bytes.size() / 2));
    return FAILED(hr) ? hr : put(bytes.data(), uint32_t(bytes.size()));
  }
  HRESULT WriteBlock(const void* data, uint32_t size) override {
    RETERRIF(!data && size, E_POINTER);
    return put(data, size);
  }

  uint32_t GetPosition() const override { return m_pos; }
  HRESULT SetPosition(uint32_t p) override {
    if (p > GetSize()) return E_INVALIDARG;
    m_pos = p;
    return S_OK;
  }
  uint32_t GetSize() const override { return m_measuring ? m_measured : uint32_t(m_bytes.size()); }

  HRESULT TakeBuffer(const void* buffer, uint32_t size) override {
    RETERRIF(!buffer && size, E_POINTER);
    RETERRIF(size > kMaxBytes, E_OUTOFMEMORY);
    const uint8_t* b = static_cast<const uint8_t*>(buffer);
    m_bytes.assign(b, b + size);
    m_pos = 0;
    m_measuring = false;
    m_measured = 0;
    return S_OK;
  }
  const uint8_t* GetBuffer() const override { return m_bytes.data(); }
  void SetMeasuring(bool measuring) override {
    m_measuring = measuring;
    m_measured = measuring ? m_pos : 0;
  }
  bool IsMeasuring() const override { return m_measuring; }

private:
  static void pushUnit(std::vector<uint8_t>& out, uint16_t u) {
    out.push_back(uint8_t(u & 0xFF));
    out.push_back(uint8_t(u >> 8));
  }

  HRESULT take(void* out, uint32_t n) {
    if (m_measuring || n > BytesLeft()) return E_FAIL;
    if (n) std::memcpy(out, m_bytes.data() + m_pos, n);
    m_pos += n;
    return S_OK;
  }
  template <class T>
  HRESULT takeLE(T& v) {
    uint8_t b[sizeof(T)];
    const HRESULT hr = take(b, sizeof(T));
    if (FAILED(hr)) return hr;
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= uint64_t(b[i]) << (8 * i);
    if constexpr (sizeof(T) == 8) {
      std::memcpy(&v, &bits, 8);
    } else {
      const uint32_t w = uint32_t(bits);
      std::memcpy(&v, &w, 4);
    }
    return S_OK;
  }
  HRESULT takeString(std::wstring& out, int maxChars) {
    const uint32_t start = m_pos;
    int32_t count = 0;
    HRESULT hr = takeLE(count);
    // The terminator needs one place of the bound.
    if (SUCCEEDED(hr) && (count < 0 || maxChars <= 0 || count >= maxChars || uint64_t(count) * 2 > BytesLeft())) hr = E_FAIL;
    if (FAILED(hr)) {
      m_pos = start;
      return hr;
    }
    std::wstring s;
    s.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t u = uint32_t(m_bytes[m_pos]) | uint32_t(m_bytes[m_pos + 1]) << 8;
      m_pos += 2;
      if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
        const uint32_t low = uint32_t(m_bytes[m_pos]) | uint32_t(m_bytes[m_pos + 1]) << 8;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          m_pos += 2, ++i;
          s.push_back(wchar_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
          continue;
        }
      }
      s.push_back(wchar_t(u));
    }
    out.swap(s);
    return S_OK;
  }

  HRESULT put(const void* data, uint32_t n) {
    if (m_readOnly) return E_ACCESSDENIED;
    if (uint64_t(m_pos) + n > kMaxBytes) return E_OUTOFMEMORY;
    if (m_measuring) {
      m_pos += n;
      if (m_pos > m_measured) m_measured = m_pos;
      return S_OK;
    }
    if (m_pos + n > m_bytes.size()) m_bytes.resize(m_pos + n);
    if (n) std::memcpy(m_bytes.data() + m_pos, data, n);
    m_pos += n;
    return S_OK;
  }
  template <class T>
  HRESULT putLE(T v) {
    uint64_t bits = 0;
    if constexpr (sizeof(T) == 8) {
      std::memcpy(&bits, &v, 8);
    } else {
      uint32_t w = 0;
      std::memcpy(&w, &v, 4);
      bits = w;
    }
    uint8_t b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = uint8_t(bits >> (8 * i));
    return put(b, sizeof(T));
  }

  std::vector<uint8_t> m_bytes;
  uint32_t m_pos = 0;
  bool m_readOnly;
  bool m_measuring = false;
  uint32_t m_measured = 0;
};

}  // namespace

IMMemStream* CreateMemStream(uint32_t capacity) {
  MemStream* s = new MemStream(false);
  if (!s->reserve(capacity)) {
    s->Release();
    return nullptr;
  }
  return s;
}

IMStream* CreateIMStream(const wchar_t* path) {
  RETERRIF3(!path || !*path, E_INVALIDARG, nullptr);
  std::ifstream in(kyrNativePath(path), std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  if (size < 0 || uint64_t(size) > kMaxBytes) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
  MemStream* s = new MemStream(true);
  s->adopt(std::move(bytes));
  return s;
}
