// Plan object kinds: captions, label prefixes, class identifiers and the kind of a drawing object.
#include "kytyp/IKyObjectsManager.h"
#include "manager/QDManager.h"
#include "module/QDParamsResources.h"
#include "qdobjects/IKyQDObject.h"

namespace {
constexpr int kKindCount = 49;

// Long caption and label prefix of each kind (0: none).
struct KindText {
  UINT caption;
  UINT prefix;
};
constexpr KindText kKindTexts[kKindCount] = {
    {10525, 0},     {10471, 0},     {10477, 0},     {10478, 0},     {10480, 0},     {10479, 0},     {10429, 10088},
    {10476, 0},     {0, 0},         {0, 0},         {0, 0},         {10471, 0},     {10471, 0},     {10471, 0},
    {10479, 0},     {10479, 0},     {10479, 0},     {10476, 0},     {10476, 0},     {10473, 0},     {0, 0},
    {0, 0},         {10430, 10089}, {0, 0},         {10481, 0},     {10472, 0},     {0, 0},         {10365, 0},
    {10471, 0},     {10471, 0},     {10431, 10090}, {10432, 10091}, {0, 0},         {10433, 0},     {10447, 0},
    {10454, 0},     {10549, 10477}, {0, 0},         {10099, 0},     {10101, 10477}, {0, 0},         {0, 0},
    {0, 0},         {0, 0},         {5005, 0},      {0, 0},         {0, 0},         {5011, 5013},   {5012, 5014}};

constexpr const char* kUnknown = "00000000-0000-0000-C000-000000000046";
constexpr const char* kClassIds[kKindCount] = {
    kUnknown,
    "00000001-0016-AAAA-AAAA-050B00000000",
    "0000000E-0016-AAAA-AAAA-050B00000000",
    "00000004-0016-AAAA-AAAA-050B00000000",
    "0000000C-0016-AAAA-AAAA-050B00000000",
    "00000008-0016-AAAA-AAAA-050B00000000",
    "00000005-0016-AAAA-AAAA-050B00000000",
    "00000003-0016-AAAA-AAAA-050B00000000",
    "00000000-0006-AAAA-AAAA-050B00000000",
    "00000005-0006-AAAA-AAAA-050B00000000",
    kUnknown,
    "00000001-0016-AAAA-AAAA-050B00000000",
    "00000001-0016-AAAA-AAAA-050B00000000",
    "00000001-0016-AAAA-AAAA-050B00000000",
    "00000008-0016-AAAA-AAAA-050B00000000",
    "00000008-0016-AAAA-AAAA-050B00000000",
    "00000008-0016-AAAA-AAAA-050B00000000",
    "00000003-0016-AAAA-AAAA-050B00000000",
    "00000003-0016-AAAA-AAAA-050B00000000",
    "0000000D-0016-AAAA-AAAA-050B00000000",
    kUnknown,
    "AF762C19-98EB-4347-B038-FCEC3DEBFE00",
    "00000006-0016-AAAA-AAAA-050B00000000",
    "00000000-0006-AAAA-AAAA-050B00000000",
    "0000000E-0016-AAAA-AAAA-050B00000000",
    "0000000B-0016-AAAA-AAAA-050B00000000",
    kUnknown,
    "00000007-0016-AAAA-AAAA-050B00000000",
    "00000002-0016-AAAA-AAAA-050B00000000",
    "00000001-0016-AAAA-AAAA-050B00000000",
    "00000012-0016-AAAA-AAAA-050B00000000",
    "00000013-0016-AAAA-AAAA-050B00000000",
    "00000014-0016-AAAA-AAAA-050B00000000",
    "00000015-0016-AAAA-AAAA-050B00000000",
    "00000017-0016-AAAA-AAAA-050B00000000",
    "00000018-0016-AAAA-AAAA-050B00000000",
    "0000001A-0016-AAAA-AAAA-050B00000000",
    "0000000F-0016-AAAA-AAAA-050B00000000",
    "0000001B-0016-AAAA-AAAA-050B00000000",
    "0000001C-0004-AAAA-AAAA-050B00000000",
    kUnknown,
    "0000001D-0016-AAAA-AAAA-050B00000000",
    "0000000A-0016-AAAA-AAAA-050B00000000",
    kUnknown,
    "00000027-0016-AAAA-AAAA-050B00000000",
    kUnknown,
    kUnknown,
    "00000029-0016-AAAA-AAAA-050B00000000",
    "0000002A-0016-AAAA-AAAA-050B00000000"};

// The captions a text is matched against, in the order the first match wins.
struct CaptionKind {
  UINT caption;
  PO_TYPE kind;
};
constexpr CaptionKind kCaptionOrder[] = {{10471, 1},  {10472, 25}, {10473, 19}, {10476, 7},  {10477, 2},  {10478, 3},
                                         {10480, 4},  {10479, 5},  {10429, 6},  {10430, 22}, {5005, 44},  {10365, 27},
                                         {10431, 30}, {10432, 31}, {10433, 33}, {10447, 34}, {10549, 36}, {10454, 35},
                                         {10481, 24}, {10099, 38}, {10101, 39}};

bool inTable(PO_TYPE kind) { return kind >= 0 && kind < kKindCount; }
}  // namespace

PO_TYPE QDManager::GetObjectKind(const kyrWorkID* id) {
  if (!id || !gpKyObjManager) return 0;
  IKyObject* object = gpKyObjManager->getObject(*id);
  if (!object) return 0;
  PO_TYPE kind = 0;
  IKyQDObject* plan = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IKyQDObject, reinterpret_cast<void**>(&plan))) && plan) {
    kind = plan->getObjectType();
    plan->Release();
  }
  object->Release();
  return kind;
}

GUID QDManager::GetKindClassId(PO_TYPE kind) {
  static const std::vector<GUID> ids = [] {
    std::vector<GUID> all;
    for (const char* text : kClassIds) all.push_back(KYR_GUID(text));
    return all;
  }();
  return inTable(kind) ? ids[size_t(kind)] : IID_IUnknown;
}

KyrStringW QDManager::GetKindCaption(PO_TYPE kind, bool shortForm) {
  if (!inTable(kind)) return KyrStringW();
  const KindText& text = kKindTexts[kind];
  const UINT id = shortForm && text.prefix ? text.prefix : text.caption;
  return id ? LoadResString(id) : KyrStringW();
}

PO_TYPE QDManager::GetKindByCaption(const wchar_t* caption) {
  if (!caption) return 0;
  for (const CaptionKind& entry : kCaptionOrder)
    if (LoadResString(entry.caption).CompareNoCase(caption) == 0) return entry.kind;
  return 0;
}
