// IKyrStream, the versioned and tagged object stream through which every entity, record and memory
// snapshot writes itself, and kyrCreateStream, which makes memory streams.
//
// Byte format (little-endian, fixed widths; text is UTF-16LE):
//   Every item is one tag byte followed by its payload.
//    1 version block   u16 major, u16 minor, u16 revision, u32 body length, body (items).
//                      A body length of 0xFFFFFFFF marks a block whose writer never closed it: it
//                      runs to the end of whatever encloses it. Blocks still open when a stream's
//                      bytes are taken (putStream, text and file forms, buffer access) are closed
//                      there.
//    2 byte            u8            3 dword      u32 (read signed or unsigned)
//    4 bool            u8 0 or 1     5 int64      i64
//    6 double          f64           7 string     u32 count of UTF-16 units, the units
//    8 string array    u32 body length; u32 count; per string u32 units and the units
//    9 point          3 f64         10 vector     3 f64
//   11 matrix         16 f64, row by row
//   12 point array    u32 count, 3 f64 each
//   13 work id        16 GUID bytes (Data1, Data2, Data3 little-endian, Data4), i32 second field
//   14 work-id array  u32 count, 20 bytes each as in 13
//   15 GUID array     u32 count, 16 bytes each
//   16 geometry entry u32 body length, body (items; see kyrGeomStream.h)
//   17 geometry array u32 body length; body: dword flag, dword count, that many items 16
//   18 sub-stream     u32 length, the sub-stream's own bytes (items)
//   19 double array   u32 count, f64 each
//   20 variant        u32 body length; body: dword kind, then the value as one item of its kind
//                      (int 3, double 6, bool 4, string 7, work id 13, point 9, vector 10,
//                      int64 5, int array 25, string array 8, work-id array 14; nothing for empty)
//   21 variant array  u32 body length; body: dword count, that many items 20
//   22 named values   u32 body length; body: dword count; per value string name, variant, dword
//                      flags
//   23 byte block     u32 count, the bytes
//   24 bounding block u32 body length; body: bool ortho, point array, bool valid, point base,
//                      three vectors
//   25 dword array    u32 count, u32 each
//   28 GUID           16 bytes as in 13
//   Tags 1, 3, 5, 6, 13, 14 and 28 are fixed by stored data of earlier versions; the rest are ours.
// Work ids are always items 13 or 14 (also inside containers), so replaceIDs finds every one.
//
// Reading never passes the end of the innermost open block or container: a read past it, a wrong
// tag or a length that does not fit fails with E_FAIL, and the position stays before the item.
// Counts read are bounded by the bytes left before anything is sized by them.
//
// Writing: every put either writes its whole item or nothing. The first failure is remembered
// (getError) and every later put fails too, so whoever finishes a write checks once.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "kytyp/KYRVariant.h"
#include "kytyp/KyrStreamWindow.h"
#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrmapex.h"

class KyrEntityGeometry;
class kyrGeomEntArray;
struct _kyrBoundBlock;

// Items are copied as they lie in memory: a GUID is its sixteen bytes (and the window checks the
// byte order).
static_assert(sizeof(GUID) == 16);

inline constexpr IID IID_IKyrStream = KYR_GUID("0000000C-0001-AAAA-AAAA-050B00000000");

// Seek modes. Begin: an absolute position. Block end: leave the block most recently opened by
// getVersion, as readVersionBlockEnd does.
enum : int {
  KYRSTREAM_SEEK_BEGIN = -1,
  KYRSTREAM_SEEK_SET = 0,
  KYRSTREAM_SEEK_CURRENT = 1,
  KYRSTREAM_SEEK_END = 2,
  KYRSTREAM_SEEK_BLOCKEND = 3,
};

// Item tags.
enum KyrStreamTag : int32_t {
  kKyrTagNone = 0,
  kKyrTagVersion = 1,
  kKyrTagByte = 2,
  kKyrTagDword = 3,
  kKyrTagBool = 4,
  kKyrTagInt64 = 5,
  kKyrTagDouble = 6,
  kKyrTagString = 7,
  kKyrTagStringArray = 8,
  kKyrTagPoint = 9,
  kKyrTagVector = 10,
  kKyrTagMatrix = 11,
  kKyrTagPointArray = 12,
  kKyrTagWorkID = 13,
  kKyrTagWorkIDArray = 14,
  kKyrTagGUIDArray = 15,
  kKyrTagGeometry = 16,
  kKyrTagGeometryArray = 17,
  kKyrTagStream = 18,
  kKyrTagDoubleArray = 19,
  kKyrTagVariant = 20,
  kKyrTagVariantArray = 21,
  kKyrTagNamedValues = 22,
  kKyrTagBytes = 23,
  kKyrTagBoundBlock = 24,
  kKyrTagDwordArray = 25,
  kKyrTagGUID = 28,
};

// Data types of kyrCreateStream: 0 the drawing's own, 0x10000 platform-independent.
enum : DWORD { KYRSTREAM_DATA_DRAWING = 0, KYRSTREAM_DATA_INDEPENDENT = 0x10000 };

typedef KyrMapEx<kyrWorkID, const kyrWorkID&, kyrWorkID, const kyrWorkID&> kyrWorkIDMap;
typedef KyrArray<GUID, const GUID&> kyrGUIDArray;
typedef KyrArray<BYTE, BYTE> kyrByteArray;
typedef KyrArray<DWORD, DWORD> kyrDwordArray;

// One value of a named-value list: a name, a value and a word of flags for its owner.
struct KyrNamedValue {
  KyrStringW m_name;
  KYRVariant m_value;
  DWORD m_flags = 0;
  bool operator==(const KyrNamedValue& o) const { return m_name == o.m_name && m_value == o.m_value && m_flags == o.m_flags; }
};
typedef KyrArray<KyrNamedValue, const KyrNamedValue&> KyrNamedValueArray;

// Called with every work id a stream reads, before the reader sees it (it may change the id).
typedef void (*kyrWorkIDReadHook)(kyrWorkID& id);
// The hook that sees ids now: null while none is set or it is silenced (kyrSetWorkIDReadHook).
extern kyrWorkIDReadHook g_kyrWorkIDReadHook;

// A line entry as the numbers it is stored as (kyrGeomStream.h): what IKyrStream::getLineEntry reads.
struct KyrLineEntryFields {
  KyGePoint3d start, end;
  int32_t color = 0, lineType = 0, lineWeight = 0;
};

class IKyrStream : public IKyObject, protected KyrStreamWindow {
 public:
  // ---- blocks ----
  virtual HRESULT putVersion(WORD major, WORD minor, WORD revision = 0) = 0;
  // Opens the next block; S_OK is the only success (E_FAIL otherwise, position unchanged).
  virtual HRESULT getVersion(WORD& major, WORD* minor = nullptr, WORD* revision = nullptr) = 0;
  virtual HRESULT writeVersionBlockEnd() = 0;
  // Leaves the innermost block opened by getVersion, skipping whatever of it was not read.
  virtual HRESULT readVersionBlockEnd() = 0;

  // ---- scalars ----
  // Fixed-size items and short texts are written and read inline in the bytes of a memory stream
  // (KyrStreamWindow.h); what the window cannot take (another stream, a full buffer, a pending
  // failure, a wrong tag, the end of a block) goes to the stream's own items further down.
  HRESULT putByte(BYTE value) { return putValue(kKyrTagByte, value) ? S_OK : putByteItem(value); }
  HRESULT getByte(BYTE& value) { return getValue(kKyrTagByte, value) ? S_OK : getByteItem(value); }
  HRESULT putBool(bool value) { return putValue<BYTE>(kKyrTagBool, value ? 1 : 0) ? S_OK : putBoolItem(value); }
  HRESULT getBool(bool& value) {
    BYTE b = 0;
    if (!getValue(kKyrTagBool, b)) return getBoolItem(value);
    value = b != 0;
    return S_OK;
  }
  HRESULT putDword(DWORD value) { return putValue(kKyrTagDword, value) ? S_OK : putDwordItem(value); }
  HRESULT getDword(DWORD& value) { return getValue(kKyrTagDword, value) ? S_OK : getDwordItem(value); }
  HRESULT getDword(int32_t& value) { return getValue(kKyrTagDword, value) ? S_OK : getDwordItem(value); }
  HRESULT putInt64(int64_t value) { return putValue(kKyrTagInt64, value) ? S_OK : putInt64Item(value); }
  HRESULT getInt64(int64_t& value) { return getValue(kKyrTagInt64, value) ? S_OK : getInt64Item(value); }
  HRESULT putDouble(double value) { return putValue(kKyrTagDouble, value) ? S_OK : putDoubleItem(value); }
  HRESULT getDouble(double& value) { return getValue(kKyrTagDouble, value) ? S_OK : getDoubleItem(value); }
  // length -1 writes the whole text; a longer length than the text stops at its end. Null is "".
  HRESULT putString(const wchar_t* text, int length = -1) {
    const size_t n = shortTextLength(text, length);
    BYTE* at = n <= kShortText ? putInline(kKyrTagString, 4 + 2 * n) : nullptr;
    if (!at) return putStringItem(text, length);
    putShortText(at, text, n);
    return S_OK;
  }
  virtual HRESULT getString(KyrStringW& text) = 0;
  // Into a buffer of capacity characters (terminator included); a longer text is cut.
  virtual HRESULT getString(wchar_t* buffer, DWORD capacity) = 0;
  virtual HRESULT putStringArr(const KyrStringArray& texts) = 0;
  virtual HRESULT getStringArr(KyrStringArray& texts) = 0;

  // ---- geometry ----
  HRESULT putPoint(const KyGePoint3d& p) { return putXyz(kKyrTagPoint, p.x, p.y, p.z) ? S_OK : putPointItem(p); }
  HRESULT getPoint(KyGePoint3d& p) { return getXyz(kKyrTagPoint, p.x, p.y, p.z) ? S_OK : getPointItem(p); }
  HRESULT putVector(const KyGeVector3d& v) { return putXyz(kKyrTagVector, v.x, v.y, v.z) ? S_OK : putVectorItem(v); }
  HRESULT getVector(KyGeVector3d& v) { return getXyz(kKyrTagVector, v.x, v.y, v.z) ? S_OK : getVectorItem(v); }
  virtual HRESULT putMatrix(const KyGeMatrix3d& m) = 0;
  virtual HRESULT getMatrix(KyGeMatrix3d& m) = 0;
  virtual HRESULT putPointArray(const KyrArray<KyGePoint3d, const KyGePoint3d&>& points) = 0;
  virtual HRESULT getPointArray(KyrArray<KyGePoint3d, const KyGePoint3d&>& points) = 0;
  virtual HRESULT putDoubleArr(const KyrArray<double, double>& values) = 0;
  virtual HRESULT getDoubleArr(KyrArray<double, double>& values) = 0;
  virtual HRESULT putDwordArr(const kyrDwordArray& values) = 0;
  virtual HRESULT getDwordArr(kyrDwordArray& values) = 0;
  // One entry with its kind, held record, colour, line type, line weight and extended properties.
  virtual HRESULT putGE(const KyrEntityGeometry& entry) = 0;
  virtual HRESULT getGE(KyrEntityGeometry& entry) = 0;
  // The flag travels with the array (getGEArr gives it back); the entries are written whole.
  virtual HRESULT putGEArr(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, bool flag = false) = 0;
  virtual HRESULT getGEArr(KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, bool* flag = nullptr) = 0;
  virtual HRESULT putBoundBlock(const _kyrBoundBlock& block) = 0;
  virtual HRESULT getBoundBlock(_kyrBoundBlock& block) = 0;
  // The next item when it is a line entry (block 1.x of exactly its fields, no extended properties,
  // finite points), read straight into its fields, the position moved past it: S_OK. Anything else
  // gives S_FALSE with nothing read and the position kept; getGE reads and judges it. A drawing
  // holds lines by the million, nearly all of them so.
  HRESULT getLineEntry(KyrLineEntryFields& line) {
    // Entry tag and length, block header, five dwords, two points.
    constexpr size_t kItem = 5 + 11 + 5 * 5 + 2 * 25;
    if (m_pos + kItem > m_getEnd) return S_FALSE;
    const BYTE* at = m_data + m_pos;
    const auto word = [at](size_t offset) {
      uint32_t v;
      std::memcpy(&v, at + offset, 4);
      return v;
    };
    const auto point = [at](size_t offset, KyGePoint3d& p) {
      std::memcpy(&p.x, at + offset, 8);
      std::memcpy(&p.y, at + offset + 8, 8);
      std::memcpy(&p.z, at + offset + 16, 8);
      return at[offset - 1] == kKyrTagPoint && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    };
    if (at[0] != kKyrTagGeometry || word(1) != kItem - 5 || at[5] != kKyrTagVersion || at[6] != 1 || at[7] != 0 ||
        word(12) != kItem - 16)
      return S_FALSE;
    for (size_t tag = 16; tag < 41; tag += 5)
      if (at[tag] != kKyrTagDword) return S_FALSE;
    // kind 0x100 (a line) and no extended properties
    if (word(17) != 0x100 || word(37) != 0 || !point(42, line.start) || !point(67, line.end)) return S_FALSE;
    line.color = int32_t(word(22));
    line.lineType = int32_t(word(27));
    line.lineWeight = int32_t(word(32));
    m_pos += kItem;
    return S_OK;
  }

  // ---- identity ----
  // mode -1 stores the id's own second field; any other mode is stored in its place.
  HRESULT putWorkID(const kyrWorkID& id, int32_t mode = -1) {
    BYTE* at = putInline(kKyrTagWorkID, 20);
    if (!at) return putWorkIDItem(id, mode);
    const int32_t second = mode == -1 ? id.m_lFlag : mode;
    std::memcpy(at, &id.m_guid, 16);
    std::memcpy(at + 16, &second, 4);
    return S_OK;
  }
  // The work-id read hook sees every id read (see kyrSetWorkIDReadHook).
  HRESULT getWorkID(kyrWorkID& id) {
    const BYTE* at = getInline(kKyrTagWorkID, 20);
    if (!at) return getWorkIDItem(id);
    kyrWorkID read;
    std::memcpy(&read.m_guid, at, 16);
    std::memcpy(&read.m_lFlag, at + 16, 4);
    if (g_kyrWorkIDReadHook) g_kyrWorkIDReadHook(read);
    id = read;
    return S_OK;
  }
  virtual HRESULT putWorkIDArr(const kyrWorkIDArray& ids) = 0;
  virtual HRESULT getWorkIDArr(kyrWorkIDArray& ids) = 0;
  HRESULT putGUID(const GUID& guid) { return putValue(kKyrTagGUID, guid) ? S_OK : putGUIDItem(guid); }
  HRESULT getGUID(GUID& guid) { return getValue(kKyrTagGUID, guid) ? S_OK : getGUIDItem(guid); }
  virtual HRESULT putGUIDArr(const kyrGUIDArray& guids) = 0;
  virtual HRESULT getGUIDArr(kyrGUIDArray& guids) = 0;

  // ---- values ----
  virtual HRESULT putVariant(const KYRVariant& value) = 0;
  virtual HRESULT getVariant(KYRVariant& value) = 0;
  virtual HRESULT putVariantArr(const KYRVariantArray& values) = 0;
  virtual HRESULT getVariantArr(KYRVariantArray& values) = 0;
  virtual HRESULT putNamedValues(const KyrNamedValueArray& values) = 0;
  virtual HRESULT getNamedValues(KyrNamedValueArray& values) = 0;
  virtual HRESULT putBytes(const void* data, DWORD count) = 0;
  virtual HRESULT getBytes(kyrByteArray& data) = 0;

  // ---- nesting ----
  // Embeds all of sub's bytes as one item (E_INVALIDARG for null or this stream).
  virtual HRESULT putStream(IKyrStream* sub) = 0;
  // Replaces into's content with the next item's bytes and rewinds it.
  virtual HRESULT getStream(IKyrStream* into) = 0;
  // The next item as a new stream of this stream's data type (the caller releases it).
  virtual HRESULT getStream(IKyrStream** out) = 0;

  // ---- position ----
  virtual int64_t tell() const = 0;
  // Positions outside the bytes give E_INVALIDARG; see the seek modes above.
  virtual HRESULT seek(int64_t pos, int mode = KYRSTREAM_SEEK_BEGIN) = 0;
  virtual HRESULT seekStart() = 0;
  // Skips the next item whole (E_FAIL at the end or on a corrupt item).
  virtual HRESULT seekSkipTag() = 0;
  // The tag of the next item, kKyrTagNone at the end of the innermost block.
  virtual int32_t peekType() const = 0;
  // Rewrites every work id of the stream through the map; with nullUnknown, ids not in the map
  // become null. The position is kept.
  virtual HRESULT replaceIDs(const kyrWorkIDMap* oldToNew, bool nullUnknown = false) = 0;

  // ---- the stream as a whole ----
  virtual DWORD dataType() const = 0;
  virtual DWORD flags() const = 0;
  virtual int64_t size() const = 0;
  // The bytes (open blocks closed first); valid until the next change of the stream.
  virtual const BYTE* buffer() = 0;
  // Replaces the content with a copy of the bytes and rewinds.
  virtual HRESULT setBuffer(const void* data, int64_t count) = 0;
  virtual void clear() = 0;
  // Byte-for-byte equality of the content.
  virtual bool isEqual(IKyrStream* other) = 0;
  // Text form: base-64 ("b" prefix) or, with hex, hexadecimal ("h" prefix).
  virtual HRESULT saveToString(KyrStringW& text, bool hex = false) = 0;
  virtual HRESULT loadFromString(const wchar_t* text) = 0;
  // A file holds the signature (u32), the byte count (u32) and the bytes; written atomically.
  virtual HRESULT saveToFile(const wchar_t* path, DWORD signature) = 0;
  virtual HRESULT loadFromFile(const wchar_t* path, DWORD* signature = nullptr) = 0;

  // ---- errors and testing ----
  // The first failed put since creation or clearError, S_OK when none.
  virtual HRESULT getError() const = 0;
  virtual void clearError() = 0;
  // After n more successful puts every put fails (E_FAIL); -1 switches the test off.
  virtual void setFailAfterPuts(int32_t n) = 0;

  // ---- other forms of the same operations ----
  HRESULT getVersion(WORD& major, WORD& minor) { return getVersion(major, &minor, nullptr); }
  HRESULT getVersion(WORD& major, WORD& minor, WORD& revision) { return getVersion(major, &minor, &revision); }
  HRESULT getVersion(int& major, int* minor = nullptr, int* revision = nullptr) {
    WORD w[3] = {0, 0, 0};
    const HRESULT hr = getVersion(w[0], &w[1], &w[2]);
    if (hr != S_OK) return hr;
    major = w[0];
    if (minor) *minor = w[1];
    if (revision) *revision = w[2];
    return hr;
  }
  HRESULT readVersionBlockEnd(int /*unused*/, int /*unused*/) { return readVersionBlockEnd(); }
  HRESULT putString(const KyrStringW& text) { return putString(text.c_str(), text.GetLength()); }
  HRESULT getDword(int64_t& value) {
    int32_t v = 0;
    const HRESULT hr = getDword(v);
    if (SUCCEEDED(hr)) value = v;
    return hr;
  }
  HRESULT putWorkIDArr(const kyrWorkIDArray* ids) { return ids ? putWorkIDArr(*ids) : E_POINTER; }
  HRESULT replaceIDs(const kyrWorkIDMap& oldToNew, bool nullUnknown = false) { return replaceIDs(&oldToNew, nullUnknown); }

 protected:
  // ---- the stream's own items: the inline forms above call these for what their window refuses ----
  virtual HRESULT putByteItem(BYTE value) = 0;
  virtual HRESULT getByteItem(BYTE& value) = 0;
  virtual HRESULT putBoolItem(bool value) = 0;
  virtual HRESULT getBoolItem(bool& value) = 0;
  virtual HRESULT putDwordItem(DWORD value) = 0;
  virtual HRESULT getDwordItem(DWORD& value) = 0;
  virtual HRESULT getDwordItem(int32_t& value) = 0;
  virtual HRESULT putInt64Item(int64_t value) = 0;
  virtual HRESULT getInt64Item(int64_t& value) = 0;
  virtual HRESULT putDoubleItem(double value) = 0;
  virtual HRESULT getDoubleItem(double& value) = 0;
  virtual HRESULT putStringItem(const wchar_t* text, int length) = 0;
  virtual HRESULT putPointItem(const KyGePoint3d& p) = 0;
  virtual HRESULT getPointItem(KyGePoint3d& p) = 0;
  virtual HRESULT putVectorItem(const KyGeVector3d& v) = 0;
  virtual HRESULT getVectorItem(KyGeVector3d& v) = 0;
  virtual HRESULT putWorkIDItem(const kyrWorkID& id, int32_t mode) = 0;
  virtual HRESULT getWorkIDItem(kyrWorkID& id) = 0;
  virtual HRESULT putGUIDItem(const GUID& guid) = 0;
  virtual HRESULT getGUIDItem(GUID& guid) = 0;
};

// A new empty memory stream with one reference for the caller; null only when memory runs out.
// sizeHint reserves bytes; flags are kept for the stream's owner (flags()).
IKyrStream* kyrCreateStream(DWORD dataType = 0, DWORD sizeHint = 0, DWORD flags = 0);
// A new empty stream of the parent's data type (0 for a null parent).
IKyrStream* kyrCreateStream(IKyrStream* parent, DWORD sizeHint = 0, DWORD flags = 0);
// Keeps a literal data type (kyrCreateStream(0, 0x10000)) from reading as a null parent.
inline IKyrStream* kyrCreateStream(int dataType, DWORD sizeHint = 0, DWORD flags = 0) {
  return kyrCreateStream(DWORD(dataType), sizeHint, flags);
}
// Makes the holder hold a new stream (the old one released); E_OUTOFMEMORY when none is made.
HRESULT kyrCreateStream(MObjPtr<IKyrStream>& holder, DWORD dataType, DWORD sizeHint = 0, DWORD flags = 0);

// ---- newer versions ----
// How a reader reports a block of a newer major version: the class name and (major << 16) | minor.
// The platform context installs its own reporter; the default one keeps the last report.
typedef void (*kyrNewerVersionReporter)(const wchar_t* className, DWORD version);
kyrNewerVersionReporter kyrSetNewerVersionReporter(kyrNewerVersionReporter reporter);
void kyrReportNewerVersion(const wchar_t* className, DWORD version);
// The last report the default reporter received; false when none since the last reset.
bool kyrLastNewerVersionReport(KyrStringW& className, DWORD& version);
void kyrResetNewerVersionReport();

// Opens the next block for a reader that knows majors up to newestMajor. A failed getVersion gives
// E_FAIL; a newer major is reported with className, the block is left behind and the answer is
// KYR_E_NEWER_VERSION. On S_OK the block is open and the caller ends it with readVersionBlockEnd.
HRESULT kyrReadVersion(IKyrStream* stream, const wchar_t* className, WORD newestMajor, WORD& major, WORD* minor = nullptr,
                       WORD* revision = nullptr);
// The first step of every record reader that needs no more of the version than its check: opens the
// next block as kyrReadVersion does, and answers E_POINTER for a null stream. Anything but S_OK is
// the reader's own answer (E_FAIL, or KYR_E_NEWER_VERSION after the report).
HRESULT kyrOpenReadBlock(IKyrStream* stream, const wchar_t* className, WORD newestMajor);

// ---- the work-id read hook ----
kyrWorkIDReadHook kyrSetWorkIDReadHook(kyrWorkIDReadHook hook);
// While silenced the hook is not called; answers the previous setting.
bool kyrSilenceWorkIDReadHook(bool silent);
