// The standards database as the platform hands it out: browser, folders, elements, their tables and
// documents. Every interface is reference counted; a pointer that an operation answers carries a
// reference the caller releases. The database is read-only: writing operations answer E_ACCESSDENIED.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "kyrrt/KyrStringW.h"
#include "kytyp/kyrDBField.h"
#include "kytyp/kyrDBId.h"
#include "wincompat/wincompat.h"

struct IDBElement;
struct IDBFolder;
struct IDBTable;

// The query record (72 bytes, zero-filled by the caller).
struct KyDBQuery {
  DWORD dwFlags;          // kKyDBQuery… bits
  DWORD dwReserved4;
  BYTE abCopied8[24];     // carried along, not read
  INT iPartType;          // item kind for kKyDBQueryPartType; -1 none
  INT iCopied36;
  double rCopied40;
  INT iFolderId;          // folder for kKyDBQueryFolder
  DWORD dwStandards;      // low 16 bits: integer parameter 12 with bit 0x8000
  DWORD dwFlags2;         // 0x40000: library tab in host mode 2
  BYTE bNmkDialog;        // 1: set by the nomenclature filter dialog
  BYTE abPad61[3];
  INT iCopied64;
  INT iPad68;
};
static_assert(sizeof(KyDBQuery) == 72);
static_assert(offsetof(KyDBQuery, iPartType) == 32 && offsetof(KyDBQuery, rCopied40) == 40);
static_assert(offsetof(KyDBQuery, iFolderId) == 48 && offsetof(KyDBQuery, dwStandards) == 52);
static_assert(offsetof(KyDBQuery, dwFlags2) == 56 && offsetof(KyDBQuery, bNmkDialog) == 60);
static_assert(offsetof(KyDBQuery, iCopied64) == 64);

// Flags of KyDBQuery::dwFlags. Only the part type and the folder narrow a query here; the others are
// kept with the answer for the caller.
inline constexpr DWORD kKyDBQueryPartType = 0x01;
inline constexpr DWORD kKyDBQueryFolder = 0x08;
inline constexpr DWORD kKyDBQueryLibraryTab = 0x10;
inline constexpr DWORD kKyDBQueryNomenclature = 0x20;
inline constexpr DWORD kKyDBQueryWeldJoints = 0x40;
inline constexpr DWORD kKyDBQueryCatalogue = 0x200;

// Column kinds of a table.
enum KyDBColumnType { kyDbColumnNone = 0, kyDbColumnInteger = 1, kyDbColumnReal = 2, kyDbColumnText = 3 };

// Code GetErrorText is asked with when the database cannot be used.
inline constexpr int kKyDBErrorUnavailable = -38;

// One table of an element. Rows are numbered from 0 in the order the database keeps them (or the
// order SortRows left); row -1 stands for the selected row. Cell reads outside the table answer 0 or
// null.
struct IDBTable : IUnknown {
  static constexpr IID iid = KYR_GUID("00000025-0020-AAAA-AAAA-050B00000000");

  // Reads the rows; S_OK when the table is there. Every other operation loads on demand.
  virtual HRESULT Load() = 0;
  // True when every name is a column (column indexes are not changed; extra columns stay).
  virtual bool SelectColumns(const wchar_t* const* names, int count) = 0;
  bool SelectColumns(std::initializer_list<const wchar_t*> names) {
    return SelectColumns(names.begin(), int(names.size()));
  }
  virtual int GetColumnIndex(const wchar_t* name) = 0;  // exact name; -1 when missing
  virtual int GetRowCount() = 0;
  virtual int GetColumnCount() = 0;
  virtual const wchar_t* GetColumnName(int column) = 0;  // null outside the table
  virtual int GetColumnType(int column) = 0;             // KyDBColumnType
  // A number cell; a text cell that reads wholly as a number gives that number; else 0.
  virtual double GetNumber(int row, int column) = 0;
  // The cell as text, null for a NULL cell. Valid while the table lives.
  virtual const wchar_t* GetText(int row, int column) = 0;
  virtual HRESULT SelectRow(int row) = 0;
  virtual int GetSelectedRow() = 0;
  // Row code: the key the database gives the row; it survives sorting.
  virtual LONGLONG GetRowId(int row) = 0;
  virtual int GetRowIndex(LONGLONG rowId) = 0;  // -1 when no row has the code
  // Orders the rows firstRow..lastRow (lastRow -1: to the end) by a column, stably: NULL first,
  // then numbers by value, texts by lstrcmpW.
  virtual HRESULT SortRows(int column, int firstRow = 0, int lastRow = -1) = 0;
  virtual KyrStringW GetName() = 0;
  virtual DWORD GetFlags() = 0;
};

struct IDBTableCollection : IUnknown {
  static constexpr IID iid = KYR_GUID("00000024-0020-AAAA-AAAA-050B00000000");

  virtual int GetCount() = 0;
  // Table by position (0 the first); the further arguments are taken and not read.
  virtual IDBTable* GetTable(int index, int reserved = 0, int reserved2 = 0) = 0;
};

struct IDBDocument : IUnknown {
  static constexpr IID iid = KYR_GUID("00000029-0020-AAAA-AAAA-050B00000000");

  virtual KyrStringW GetName() = 0;
  virtual KyrStringW GetText() = 0;
  virtual DWORD GetViewFlags() = 0;
  virtual DWORD GetKindFlags() = 0;  // 0x4000000: model document
  virtual HRESULT SetText(const wchar_t* text) = 0;
  virtual HRESULT Save() = 0;
};

struct IDBDocumentCollection : IUnknown {
  static constexpr IID iid = KYR_GUID("00000028-0020-AAAA-AAAA-050B00000000");

  virtual int GetCount() = 0;
  virtual IDBDocument* GetDocument(int index) = 0;
  virtual IDBDocument* GetDocument(const wchar_t* name) = 0;
};

// The answer of a query: elements in folder order, then by name.
struct IDBElementCollection : IUnknown {
  static constexpr IID iid = KYR_GUID("00000027-0020-AAAA-AAAA-050B00000000");

  virtual int GetCount() = 0;
  virtual IDBElement* GetElement(int index) = 0;
  virtual const KyDBQuery& GetQuery() = 0;  // the record the collection was made with
  virtual HRESULT CreatePart(const wchar_t* name, IDBElement** out) = 0;
  virtual HRESULT CreateShortcut(IDBElement* newItem, IDBElement* source, int reserved) = 0;
};

struct IDBElement : IUnknown {
  static constexpr IID iid = KYR_GUID("00000023-0020-AAAA-AAAA-050B00000000");

  virtual KyrStringW GetName() = 0;
  virtual HRESULT SetName(const wchar_t* name) = 0;
  virtual KyrStringW GetComment() = 0;
  virtual KyrStringW GetDescription(int which) = 0;  // 0 or 1
  virtual double GetId() = 0;
  virtual int GetKind() = 0;
  virtual DWORD GetFlags() = 0;
  virtual int GetFolderId() = 0;
  virtual LONGLONG GetStamp() = 0;  // changes whenever the element's data change
  virtual HRESULT SetPartType(int kind) = 0;
  virtual HRESULT Save() = 0;
  virtual HRESULT Delete() = 0;
  virtual IDBTableCollection* GetTables(int selector) = 0;
  // kind 1: the sub-table of that number; kind 0: the parameter table (number 0). Null when none.
  virtual IDBTable* GetTable(int kind, int number, int reserved) = 0;
  virtual IDBDocumentCollection* GetDocuments() = 0;
  // The item's fields in their order (selector 0, mask 0: all of them).
  virtual IDBFieldCollection* GetFields(int selector, DWORD mask) = 0;
};

struct IDBFolder : IUnknown {
  static constexpr IID iid = KYR_GUID("00000022-0020-AAAA-AAAA-050B00000000");

  virtual int GetSubFolderCount() = 0;
  virtual IDBFolder* GetSubFolder(int index) = 0;
  virtual IDBFolder* GetSubFolder(const wchar_t* name) = 0;  // case-insensitive, as paths are
  virtual KyrStringW GetName() = 0;
  virtual int GetId() = 0;
  virtual IDBElementCollection* GetParts(const KyDBQuery* query) = 0;  // query may be null
  virtual HRESULT Rename(const wchar_t* name) = 0;
  virtual HRESULT Save() = 0;
  virtual HRESULT Delete() = 0;
  virtual HRESULT CreateSubFolder(const wchar_t* name, IDBFolder** out) = 0;
  virtual HRESULT SetParent(IDBFolder* parent) = 0;
  virtual HRESULT Import(int reserved) = 0;
  virtual HRESULT Export(const wchar_t* path) = 0;
};

struct IDBBrowser : IUnknown {
  static constexpr IID iid = KYR_GUID("00000021-0020-AAAA-AAAA-050B00000000");

  // True when the database can be read; otherwise GetErrorText says why.
  virtual bool Open() = 0;
  virtual KyrStringW GetErrorText(int code) = 0;
  // Element by id, compared bit for bit; flags are taken and not read.
  virtual IDBElement* GetElement(int reserved, double id, DWORD flags) = 0;
  // "KYR\" is the root (and what a null path means); a path that does not start there is read from
  // the root. Case-insensitive.
  virtual IDBFolder* GetFolderByPath(const wchar_t* path, int reserved, const KyDBQuery* query) = 0;
  virtual IDBFolder* GetFolderById(int id) = 0;
  virtual IDBFolder* GetRootFolder() = 0;
  virtual IDBElementCollection* Query(const KyDBQuery* query) = 0;
  // Image index of a part in the library's image list; *overlay gets -1 (no overlay).
  virtual int GetPartImage(IDBElement* part, int* overlay) = 0;
  // Reads the database file again.
  virtual HRESULT Reset(int reserved, DWORD flags) = 0;
};

inline constexpr IID IID_IDBBrowser = IDBBrowser::iid;
inline constexpr IID IID_IDBFolder = IDBFolder::iid;
inline constexpr IID IID_IDBElement = IDBElement::iid;
inline constexpr IID IID_IDBTableCollection = IDBTableCollection::iid;
inline constexpr IID IID_IDBTable = IDBTable::iid;
inline constexpr IID IID_IDBElementCollection = IDBElementCollection::iid;
inline constexpr IID IID_IDBDocumentCollection = IDBDocumentCollection::iid;
inline constexpr IID IID_IDBDocument = IDBDocument::iid;
