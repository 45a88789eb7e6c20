// KyrMemStream, the memory stream behind every IKyrStream: one growing byte buffer, one position,
// the stack of open blocks on each side and the sticky error. Its members are defined by purpose:
// the stream as a whole (KyrMemStream.cpp), fixed and counted items (MemStreamItems.cpp), container
// items (MemStreamContainers.cpp), blocks, frames and positions (MemStreamBlocks.cpp), and work ids
// with their rewriting (MemStreamIds.cpp). Fixed-size items go through the window the interface
// opens on the bytes (IKyrStream.h); the stream keeps that window true after every change of its
// room, its failure state and its open frames (syncWindow).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "FrameStack.h"
#include "kytyp/IKyrStream.h"

class KyrMemStream : public IKyrStream {
 public:
  KyrMemStream(DWORD dataType, DWORD sizeHint, DWORD flags);
  ~KyrMemStream() override;
  const IID& getClassID() override { return IID_IKyrStream; }

  using IKyrStream::getString;
  using IKyrStream::getStream;
  using IKyrStream::getVersion;
  using IKyrStream::putWorkIDArr;
  using IKyrStream::readVersionBlockEnd;
  using IKyrStream::replaceIDs;

  HRESULT putVersion(WORD major, WORD minor, WORD revision = 0) override;
  HRESULT getVersion(WORD& major, WORD* minor = nullptr, WORD* revision = nullptr) override;
  HRESULT writeVersionBlockEnd() override;
  HRESULT readVersionBlockEnd() override;

  HRESULT getString(KyrStringW& text) override;
  HRESULT getString(wchar_t* buffer, DWORD capacity) override;
  HRESULT putStringArr(const KyrStringArray& texts) override;
  HRESULT getStringArr(KyrStringArray& texts) override;

  HRESULT putMatrix(const KyGeMatrix3d& m) override;
  HRESULT getMatrix(KyGeMatrix3d& m) override;
  HRESULT putPointArray(const KyrArray<KyGePoint3d, const KyGePoint3d&>& points) override;
  HRESULT getPointArray(KyrArray<KyGePoint3d, const KyGePoint3d&>& points) override;
  HRESULT putDoubleArr(const KyrArray<double, double>& values) override;
  HRESULT getDoubleArr(KyrArray<double, double>& values) override;
  HRESULT putDwordArr(const kyrDwordArray& values) override;
  HRESULT getDwordArr(kyrDwordArray& values) override;
  HRESULT putGE(const KyrEntityGeometry& entry) override;
  HRESULT getGE(KyrEntityGeometry& entry) override;
  HRESULT putGEArr(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, bool flag = false) override;
  HRESULT getGEArr(KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, bool* flag = nullptr) override;
  HRESULT putBoundBlock(const _kyrBoundBlock& block) override;
  HRESULT getBoundBlock(_kyrBoundBlock& block) override;

  HRESULT putWorkIDArr(const kyrWorkIDArray& ids) override;
  HRESULT getWorkIDArr(kyrWorkIDArray& ids) override;
  HRESULT putGUIDArr(const kyrGUIDArray& guids) override;
  HRESULT getGUIDArr(kyrGUIDArray& guids) override;

  HRESULT putVariant(const KYRVariant& value) override;
  HRESULT getVariant(KYRVariant& value) override;
  HRESULT putVariantArr(const KYRVariantArray& values) override;
  HRESULT getVariantArr(KYRVariantArray& values) override;
  HRESULT putNamedValues(const KyrNamedValueArray& values) override;
  HRESULT getNamedValues(KyrNamedValueArray& values) override;
  HRESULT putBytes(const void* data, DWORD count) override;
  HRESULT getBytes(kyrByteArray& data) override;

  HRESULT putStream(IKyrStream* sub) override;
  HRESULT getStream(IKyrStream* into) override;
  HRESULT getStream(IKyrStream** out) override;

  int64_t tell() const override { return m_pos; }
  HRESULT seek(int64_t pos, int mode = KYRSTREAM_SEEK_BEGIN) override;
  HRESULT seekStart() override;
  HRESULT seekSkipTag() override;
  int32_t peekType() const override;
  HRESULT replaceIDs(const kyrWorkIDMap* oldToNew, bool nullUnknown = false) override;

  DWORD dataType() const override { return m_dataType; }
  DWORD flags() const override { return m_flags; }
  int64_t size() const override { return int64_t(m_size); }
  const BYTE* buffer() override;
  HRESULT setBuffer(const void* data, int64_t count) override;
  void clear() override;
  bool isEqual(IKyrStream* other) override;
  HRESULT saveToString(KyrStringW& text, bool hex = false) override;
  HRESULT loadFromString(const wchar_t* text) override;
  HRESULT saveToFile(const wchar_t* path, DWORD signature) override;
  HRESULT loadFromFile(const wchar_t* path, DWORD* signature = nullptr) override;

  HRESULT getError() const override { return m_error; }
  void clearError() override {
    m_error = S_OK;
    syncWindow();
  }
  void setFailAfterPuts(int32_t n) override {
    m_failAfter = n;
    syncWindow();
  }

  // ---- for the record writers and readers of this library ----
  // A container item: tag, u32 length, body. End patches the length.
  HRESULT beginContainer(int32_t tag);
  HRESULT endContainer();
  // Enters the body of the next container item of the tag; leave with leaveContainer (which moves
  // past the item whatever was read).
  HRESULT enterContainer(int32_t tag);
  void leaveContainer();
  // A container item of the tag whose body write puts; the result of ending it.
  template <class F>
  HRESULT writeContainer(int32_t tag, F write) {
    if (const HRESULT hr = beginContainer(tag); hr != S_OK) return hr;
    write();
    return endContainer();
  }
  // The body of the next container item of the tag, read by read (S_OK or a failure). The reader
  // moves past the item; after a failure it stays before it and answers E_FAIL.
  template <class F>
  HRESULT readContainer(int32_t tag, F read) {
    const size_t start = m_pos;
    if (enterContainer(tag) != S_OK) return E_FAIL;
    const HRESULT hr = read();
    leaveContainer();
    if (hr == S_OK) return S_OK;
    m_pos = start;
    return E_FAIL;
  }
  // The stream's bytes with every open block closed.
  void closeOpenBlocks();
  // How deep getGE is nested (entries that hold entries); bounded against hostile input.
  int m_geDepth = 0;

 protected:
  HRESULT putByteItem(BYTE value) override;
  HRESULT getByteItem(BYTE& value) override;
  HRESULT putBoolItem(bool value) override;
  HRESULT getBoolItem(bool& value) override;
  HRESULT putDwordItem(DWORD value) override;
  HRESULT getDwordItem(DWORD& value) override;
  HRESULT getDwordItem(int32_t& value) override;
  HRESULT putInt64Item(int64_t value) override;
  HRESULT getInt64Item(int64_t& value) override;
  HRESULT putDoubleItem(double value) override;
  HRESULT getDoubleItem(double& value) override;
  HRESULT putStringItem(const wchar_t* text, int length) override;
  HRESULT putPointItem(const KyGePoint3d& p) override;
  HRESULT getPointItem(KyGePoint3d& p) override;
  HRESULT putVectorItem(const KyGeVector3d& v) override;
  HRESULT getVectorItem(KyGeVector3d& v) override;
  HRESULT putWorkIDItem(const kyrWorkID& id, int32_t mode) override;
  HRESULT getWorkIDItem(kyrWorkID& id) override;
  HRESULT putGUIDItem(const GUID& guid) override;
  HRESULT getGUIDItem(GUID& guid) override;

 private:
  // A block or container being written: where its length goes.
  struct WriteFrame {
    size_t lengthAt;
    bool block;  // a version block (not a container)
  };
  struct ReadFrame {
    int64_t start;  // first byte of the body
    int64_t end;    // one past the body
    bool block;     // a version block (not a container)
  };

  static constexpr uint32_t kUnclosed = 0xFFFFFFFFu;  // the length of a block never ended
  static constexpr size_t kVersionHeader = 1 + 6 + 4;  // tag, three words, length
  static bool isContainerTag(int32_t tag);

  // The window of the inline items after a change of the room, the failure state, the fail switch,
  // the bytes or the read frames.
  void syncWindow() {
    m_putEnd = m_error == S_OK && m_failAfter < 0 ? m_capacity : 0;
    m_getEnd = size_t(limit());
  }
  void syncGetEnd() { m_getEnd = size_t(limit()); }

  // ---- writing ----
  // Counts one put against the fail switch and the sticky error.
  HRESULT beginPut() {
    if (m_error != S_OK) return m_error;
    if (m_failAfter == 0) {
      fail(E_FAIL);
      return E_FAIL;
    }
    if (m_failAfter > 0) --m_failAfter;
    return S_OK;
  }
  // beginPut with room (> 0) bytes reserved at the position; the open window answers at once.
  HRESULT beginPut(size_t room) {
    if (m_pos + room <= m_putEnd) return S_OK;
    if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
    if (reserve(room)) return S_OK;
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  void fail(HRESULT hr) {
    if (m_error == S_OK) m_error = hr;
    syncWindow();
  }
  bool reserve(size_t extra) {
    if (m_pos + extra <= m_capacity) return true;
    return grow(m_pos + extra);
  }
  bool grow(size_t needed);
  // Raw writes at the position; the caller reserved the room.
  void raw(const void* p, size_t n) {
    std::memcpy(m_data + m_pos, p, n);
    m_pos += n;
    if (m_pos > m_size) m_size = m_pos;
  }
  template <class T>
  void rawValue(T v) {
    raw(&v, sizeof(T));
  }
  // UTF-16 units of n characters: two for each beyond the 16-bit plane, one for the rest (those past
  // the last plane become one replacement character).
  static size_t utf16Units(const wchar_t* text, size_t n);
  // The n characters as their UTF-16LE units at the position, the room for units reserved.
  void rawUtf16(const wchar_t* text, size_t n, size_t units);
  // Tag plus a fixed payload as one put.
  HRESULT putFixed(int32_t tag, const void* payload, size_t n) {
    if (const HRESULT hr = beginPut(1 + n); hr != S_OK) return hr;
    rawValue<uint8_t>(uint8_t(tag));
    raw(payload, n);
    return S_OK;
  }
  // Tag, u32 count and count fixed-size elements as one put.
  HRESULT putCounted(int32_t tag, const void* elements, size_t count, size_t elementSize);
  // A block or container header written: its length field is patched when it ends.
  void openWriteFrame(bool block) {
    m_open.push({m_pos, block});
    rawValue<uint32_t>(kUnclosed);
  }
  // Patches the length of the innermost frame being written as running to end, and drops it.
  void closeWriteFrame(size_t end) {
    const size_t at = m_open.back().lengthAt;
    const uint32_t length = uint32_t(end - (at + 4));
    std::memcpy(m_data + at, &length, 4);
    m_open.pop();
  }

  // ---- reading ----
  int64_t limit() const { return m_frames.empty() ? int64_t(m_size) : m_frames.back().end; }
  bool canRead(int64_t n) const { return n >= 0 && int64_t(m_pos) + n <= limit(); }
  template <class T>
  T rawRead(int64_t at) const {
    T v;
    std::memcpy(&v, m_data + at, sizeof(T));
    return v;
  }
  // Checks the tag and that n payload bytes follow; moves past the tag.
  HRESULT expect(int32_t tag, int64_t n) {
    if (!canRead(1 + n) || m_data[m_pos] != tag) return E_FAIL;
    ++m_pos;
    return S_OK;
  }
  // Checks the tag and a u32 count of elements that fit; moves past tag and count.
  HRESULT expectCounted(int32_t tag, size_t elementSize, uint32_t& count);
  HRESULT getFixed(int32_t tag, void* out, size_t n) {
    if (const HRESULT hr = expect(tag, int64_t(n)); hr != S_OK) return hr;
    std::memcpy(out, m_data + m_pos, n);
    m_pos += n;
    return S_OK;
  }
  // Opens a read frame over [start, end) and moves to its start.
  void openReadFrame(int64_t start, int64_t end, bool block) {
    m_frames.push({start, end, block});
    m_pos = size_t(start);
    m_getEnd = size_t(end);
  }
  // The size of the item at pos within end (tag included), or -1 when it is corrupt.
  int64_t itemSize(int64_t pos, int64_t end) const;
  HRESULT replaceRange(int64_t begin, int64_t end, const kyrWorkIDMap* map, bool nullUnknown, int depth);
  // The u32 count and UTF-16 units of a string at the position, decoded into m_scratch: the
  // characters, or -1 (position kept) when they do not fit.
  int64_t readStringPayload();
  HRESULT readStringPayload(KyrStringW& text);
  template <class Array>
  bool getItemCount(Array& items, int64_t least);

  size_t m_capacity = 0;
  FrameStack<WriteFrame> m_open;  // the blocks and containers being written
  FrameStack<ReadFrame> m_frames;  // the blocks and containers being read
  std::vector<wchar_t> m_scratch;  // text being decoded, as long as the longest yet
  DWORD m_dataType;
  DWORD m_flags;
  HRESULT m_error = S_OK;
  int32_t m_failAfter = -1;
};

// Free writers and readers of the records held by entries (kyrGeomStream.cpp).
HRESULT kyrStreamPutEntry(KyrMemStream& s, const KyrEntityGeometry& entry);
HRESULT kyrStreamGetEntry(KyrMemStream& s, KyrEntityGeometry& entry);
HRESULT kyrStreamPutBoundBlock(KyrMemStream& s, const _kyrBoundBlock& block);
HRESULT kyrStreamGetBoundBlock(KyrMemStream& s, _kyrBoundBlock& block);
