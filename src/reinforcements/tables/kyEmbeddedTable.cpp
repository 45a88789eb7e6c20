// The inserts table: per-subtype wrappers and the reads of the insert rows.
#include "kyEmbeddedTable.h"

#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrDBId.h"

const DBFieldName g_insertsTableFields[] = {
    {kInsUID, L"UID"},         {kInsMark, L"Mark"},         {kInsType, L"Type"},
    {kInsDesignation, L"Designation"}, {kInsCategory, L"Category"}, {kInsD, L"d"},
    {kInsL, L"l"},             {kInsStandard, L"Standard"}, {kInsMaterial, L"Material"},
    {kInsAmount, L"Amount"},   {kInsItemMass, L"Item_Mass"}, {-1, L""},
};

namespace {
struct SubtypeId {
  const wchar_t* name;
  uint64_t id;
};
constexpr SubtypeId kSubtypes[] = {
    {L"Embedded", 0x4EB04D4931688537ULL},
    {L"Channel", 0x4C8210989519D18FULL},
    {L"Tray", 0x4C8210989519D18FULL},
    {L"Pillar", 0x4CB02263BE988A10ULL},
    {L"Flight", 0x45A456F4BBA79B1DULL},
    {L"Landing", 0x45A456F4BBA79B1DULL},
    {L"Going", 0x45A456F4BBA79B1DULL},
    {L"Ladder Frames", 0x45A456F4BBA79B1DULL},
    {L"Frames", 0x45A456F4BBA79B1DULL},
    {L"Bridge", 0x43F536CD2A2E9B7FULL},
    {L"Concrete slab floors", 0x4B716E883F9D8ED5ULL},
    {L"Concrete slab covering", 0x492877FAE50BD571ULL},
    {L"Girth_rail", 0x50358CC8D31FD5BEULL},
    {L"Foundation", 0x42B4BE4A6EF58800ULL},
};

// Keyed by the subtype text, so subtypes over one database table still have wrappers of their own.
// Never destroyed: tables released during exit may still look here.
typedef KyrMapEx<KyrStringW, const KyrStringW&, DBTableWrapper*, DBTableWrapper*> WrapperMap;
WrapperMap& wrappers() {
  static WrapperMap& map = *new WrapperMap(10, true);
  return map;
}

// One piece of a "d" text.
struct NumberText {
  KyrStringW text;
  bool isaDouble() const { return kyrTextIsNumber(text.c_str()); }
  double toDouble() const {
    double v = 0;
    return kyrTextIsNumber(text.c_str(), &v) ? v : 0.0;
  }
};

// The pieces of a "d" text between "-" and lower-case "x" separators, empty pieces counted.
KyrArray<NumberText> splitD(const KyrStringW& text) {
  KyrArray<NumberText> pieces;
  const wchar_t* start = text.c_str();
  for (const wchar_t* p = start;; ++p) {
    if (*p == L'-' || *p == L'x' || *p == 0) {
      NumberText piece;
      piece.text = KyrStringW(start, int(p - start));
      pieces.Add(piece);
      if (*p == 0) break;
      start = p + 1;
    }
  }
  return pieces;
}
}  // namespace

uint64_t kyrInsertsTableId(const wchar_t* subtype) {
  for (const SubtypeId& s : kSubtypes)
    if (lstrcmpW(s.name, subtype ? subtype : L"") == 0) return s.id;
  return 0;
}

RFInsertsTable::RFInsertsTable() { RegisterInterface(IID_IRFInsertsTable, static_cast<IRFInsertsTable*>(this)); }

HRESULT RFInsertsTable::Create(IKyObject** object) {
  if (!object) return E_INVALIDARG;
  RFInsertsTable* table = DBNewObject<RFInsertsTable>();
  *object = table ? static_cast<IKyObject*>(table) : nullptr;
  return S_OK;
}

DBTableWrapper* RFInsertsTable::FindWrapper(const wchar_t* subtype) {
  DBTableWrapper* wrapper = nullptr;
  return wrappers().Lookup(KyrStringW(subtype), wrapper) ? wrapper : nullptr;
}

void RFInsertsTable::ClearWrappers() {
  WrapperMap& map = wrappers();
  POSITION pos = map.GetStartPosition();
  while (pos) {
    KyrStringW key;
    DBTableWrapper* wrapper = nullptr;
    map.GetNextAssoc(pos, key, wrapper);
    if (wrapper) wrapper->Release();
  }
  map.RemoveAll();
}

HRESULT RFInsertsTable::Init(const wchar_t* subtype) {
  const KyrStringW name(subtype);
  DBTableWrapper* pDBWrapper = FindWrapper(name.c_str());
  if (!pDBWrapper) {
    pDBWrapper = DBTableWrapper::Create(kyrInsertsTableId(name.c_str()), g_insertsTableFields, KyrStringArray());
    RETERRIF(!pDBWrapper, E_FAIL);
    wrappers()[name] = pDBWrapper;  // the map keeps the creation's reference
  }
  return Reset(pDBWrapper);
}

HRESULT RFInsertsTable::FilterByUID(double uid) {
  return Refine(TextEqualsTest(GetWrapper(), kInsUID, kyrDbIdToText(uid).c_str()));
}
HRESULT RFInsertsTable::FilterByMark(const wchar_t* mark) {
  return Refine(TextEqualsTest(GetWrapper(), kInsMark, mark));
}
HRESULT RFInsertsTable::FilterByTypes(const KyrStringArray& types) {
  return Refine(TextInListTest(GetWrapper(), kInsType, types));
}

double RFInsertsTable::GetDNumber(int32_t position) {
  double v = 0;
  return kyrTextIsNumber(GetText(position, kInsD).c_str(), &v) ? v : 0.0;
}

double RFInsertsTable::GetLNumber(int32_t position) {
  double v = 0;
  return kyrTextIsNumber(GetText(position, kInsL).c_str(), &v) ? v : 0.0;
}

double RFInsertsTable::GetDFirst(int32_t position) {
  const KyrArray<NumberText> tokens = splitD(GetText(position, kInsD));
  RETERRIF3(tokens.GetCount() != 2, E_FAIL, 0.0);
  RETERRIF3(!tokens[0].isaDouble(), E_FAIL, 0.0);
  return tokens[0].toDouble();
}

double RFInsertsTable::GetDSecond(int32_t position) {
  const KyrArray<NumberText> tokens = splitD(GetText(position, kInsD));
  RETERRIF3(tokens.GetCount() != 2, E_FAIL, 0.0);
  RETERRIF3(!tokens[1].isaDouble(), E_FAIL, 0.0);
  return tokens[1].toDouble();
}

// -0.12345 marks an id that could not be read.
double RFInsertsTable::GetUID(int32_t position) {
  double uid = kyrDbIdToDouble(kKyrDbUnknownIdBits);
  const KyrStringW text = GetText(position, kInsUID);
  kyrDbIdFromText(text.c_str(), &uid);
  return uid;
}

HRESULT RegisterInsertsTableClass() {
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->registerClass(IID_IRFInsertsTable, &RFInsertsTable::Create, nullptr, -1, nullptr, 0, nullptr);
}

HRESULT UnregisterInsertsTableClass() {
  RFInsertsTable::ClearWrappers();
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->unregisterClass(IID_IRFInsertsTable);
}
