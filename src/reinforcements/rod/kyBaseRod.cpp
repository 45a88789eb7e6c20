// The base rod: specification data, mark type and position note, distribution link, notices and the
// forwarded rebar data.
#include "kyBaseRod.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "kyCommonRodRef.h"
#include "kyrcore/lsUtils.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/IKyNotes.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"
#include "module/rfDeferredEraser.h"
#include "module/rfResources.h"

namespace {
constexpr wchar_t kDefaultSection[] = L"Dererazavizire\\Rod";
constexpr wchar_t kDiameterSign[] = L"\xE712";
constexpr WORD kBlockMajor = 1;
constexpr DWORD kNotePendingModes = 0x2C0;

// The mark types in option order, with their captions.
struct MarkTypeRow {
  int32_t value;
  UINT caption;
};
constexpr MarkTypeRow marktypes[] = {{kRodMarkNone, IDS_RF_MARK_NONE},
                                     {kRodMarkNotePosition, IDS_RF_MARK_POSITION},
                                     {kRodMarkNoteDiameterClass, IDS_RF_MARK_DIAMETER_CLASS},
                                     {kRodMarkNoteDiameterClassLength, IDS_RF_MARK_DIAMETER_CLASS_LENGTH}};
constexpr int kMarkTypeCount = int(sizeof marktypes / sizeof marktypes[0]);

bool is(const wchar_t* name, const wchar_t* expected) { return name && std::wcscmp(name, expected) == 0; }

double round2(double x) { return std::floor(x * 100.0 + 0.5) / 100.0; }

template <class I>
MObjPtr<I> face(IKyObject* object, REFIID iid) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part)) || !part) return MObjPtr<I>();
  return MObjPtr<I>(static_cast<I*>(part), false);
}
}  // namespace

int32_t RodMarkTypeAt(int index) { return index >= 0 && index < kMarkTypeCount ? marktypes[index].value : -1; }

VeskBaseRod::VeskBaseRod() : m_type(L"Арматурная деталь") {}

VeskBaseRod::VeskBaseRod(const VeskBaseRod& src)
    : IKyObject(src),
      IRod(src),
      IKyEntity(src),
      IKyCdEntity(src),
      IVeskBaseRod(),
      IKyDistributedObject(),
      IKyPropertyObservable(),
      IKyCommonRodObserver(),
      m_markType(src.m_markType),
      m_useInSpecification(src.m_useInSpecification),
      m_position(src.m_position),
      m_type(src.m_type),
      m_idDistrib(src.m_idDistrib),
      m_bNotePending(src.m_bNotePending),
      m_bNoteEnabled(src.m_bNoteEnabled),
      m_noteId(src.m_noteId) {}

void VeskBaseRod::OnCommonRodChanged() { writeEnabled(); }

void VeskBaseRod::NotifyPropertyChanged(const wchar_t* name) {
  const auto observers = m_observers;
  for (IKyPropertyObserver* o : observers)
    if (o) o->OnPropertyChanged(name, kyPropsObject);
  if (is(name, L"Length") || is(name, L"Class") || is(name, L"Diameter")) NotifyPropertyChanged(L"Designation");
}

// ---- IVeskBaseRod ----

HRESULT VeskBaseRod::setMarkType(int32_t markType) {
  if (markType == m_markType) return S_FALSE;
  writeEnabled();
  m_markType = markType;
  m_bNotePending = true;
  return S_OK;
}

HRESULT VeskBaseRod::SetPosition(const KyrStringW& position) {
  if (position == m_position) return S_FALSE;
  writeEnabled();
  m_position = position;
  NotifyPropertyChanged(L"Position");
  return S_OK;
}

HRESULT VeskBaseRod::SetUseInSpecification(bool use) {
  if (use == m_useInSpecification) return S_FALSE;
  writeEnabled();
  m_useInSpecification = use;
  return S_OK;
}

HRESULT VeskBaseRod::SetType(const KyrStringW& type) {
  if (type == m_type) return S_FALSE;
  writeEnabled();
  m_type = type;
  NotifyPropertyChanged(L"Type");
  return S_OK;
}

HRESULT VeskBaseRod::SetNoteEnabled(bool enabled) {
  if (enabled == m_bNoteEnabled) return S_FALSE;
  writeEnabled();
  m_bNoteEnabled = enabled;
  m_bNotePending = true;
  return S_OK;
}

MObjPtr<IKyObject> VeskBaseRod::GetDistribution() {
  if (m_idDistrib.IsNull() || !gpKyObjManager) return MObjPtr<IKyObject>();
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_idDistrib), false);
  // The part answered for the distribution's face is not its IKyObject part: keep the object itself.
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IVeskDistribution, &part)) || !part) return MObjPtr<IKyObject>();
  object->Release();
  return object;
}

KyrStringW VeskBaseRod::GetDesignation() { return GetCommonRod().GetDesignation(); }
double VeskBaseRod::GetMass() { return GetCommonRod().GetMass(); }

HRESULT VeskBaseRod::SaveSettings(const wchar_t* section) {
  KyrSettingsSection s(section && *section ? section : kDefaultSection);
  if (!s.IsOpen()) return S_FALSE;
  s.Write(L"Standard", GetStdName());
  s.Write(L"Class", GetClass());
  s.Write(L"Diameter", GetDiameter());
  s.Write(L"MarkType", getMarkType());
  s.Write(L"Type", GetType());
  s.Write(L"Calculation mode", GetCalculationMode());
  if (IKyDbObject* db = getDbObject()) {
    KYRVariant cut;
    if (SUCCEEDED(db->getProperty(L"CutAcElements", kyPropsObject, cut))) s.Write(L"CutAcElements", uint32_t(cut.GetAsInt()));
  }
  return S_OK;
}

HRESULT VeskBaseRod::LoadSettings(const wchar_t* section) {
  KyrSettingsSection s(section && *section ? section : kDefaultSection);
  if (!s.IsOpen()) return S_FALSE;
  KyrStringW standard = GetStdName(), rodClass = GetClass(), type = GetType();
  double diameter = GetDiameter();
  int32_t markType = getMarkType(), mode = GetCalculationMode();
  s.Read(L"Standard", standard);
  s.Read(L"Class", rodClass);
  s.Read(L"Diameter", diameter);
  s.Read(L"MarkType", markType);
  s.Read(L"Type", type);
  s.Read(L"Calculation mode", mode);
  SetStdClassDiameterAtOnce(standard, rodClass, diameter);
  setMarkType(markType);
  SetType(type);
  SetCalculationMode(mode);
  if (IKyDbObject* db = getDbObject()) {
    // Two reads with different defaults tell a stored key from a missing one.
    uint32_t first = 0, second = 1;
    s.Read(L"CutAcElements", first);
    s.Read(L"CutAcElements", second);
    if (first == second) db->setProperty(L"CutAcElements", kyPropsObject, KYRVariant(first));
  }
  return S_OK;
}

// ---- IRod ----

double VeskBaseRod::GetLength() { return const_cast<KyCommonRod&>(GetCommonRodConst()).GetLength(); }
double VeskBaseRod::GetDiameter() { return const_cast<KyCommonRod&>(GetCommonRodConst()).GetDiameter(); }
KyrStringW VeskBaseRod::GetStdName() { return const_cast<KyCommonRod&>(GetCommonRodConst()).GetStdName(); }
KyrStringW VeskBaseRod::GetClass() { return const_cast<KyCommonRod&>(GetCommonRodConst()).GetClass(); }
int32_t VeskBaseRod::GetCalculationMode() { return const_cast<KyCommonRod&>(GetCommonRodConst()).GetCalculationMode(); }

HRESULT VeskBaseRod::SetLength(double length) {
  if (!IsStraightBar()) return E_ACCESSDENIED;
  const HRESULT hr = GetCommonRod().SetLength(length);
  if (hr == S_OK) {
    NotifyPropertyChanged(L"Length");
    NotifyPropertyChanged(L"Mass");
  }
  return hr;
}

HRESULT VeskBaseRod::SetDiameter(double diameter) {
  const HRESULT hr = GetCommonRod().SetDiameter(diameter);
  if (hr == S_OK) NotifyPropertyChanged(L"Diameter");
  return hr;
}

HRESULT VeskBaseRod::SetStdName(const KyrStringW& standard) {
  const HRESULT hr = GetCommonRod().SetStdName(standard);
  if (hr == S_OK) NotifyPropertyChanged(L"Standard");
  return hr;
}

HRESULT VeskBaseRod::SetClass(const KyrStringW& rodClass) {
  const HRESULT hr = GetCommonRod().SetClass(rodClass);
  if (hr == S_OK) NotifyPropertyChanged(L"Class");
  return hr;
}

HRESULT VeskBaseRod::SetStdClassDiameterAtOnce(const KyrStringW& standard, const KyrStringW& rodClass, double diameter) {
  const HRESULT hr = GetCommonRod().SetStdClassDiameterAtOnce(standard, rodClass, diameter);
  if (hr == S_OK) {
    NotifyPropertyChanged(L"Standard");
    NotifyPropertyChanged(L"Class");
    NotifyPropertyChanged(L"Diameter");
  }
  return hr;
}

HRESULT VeskBaseRod::SetCalculationMode(int32_t mode) { return GetCommonRod().SetCalculationMode(mode); }

// ---- IKyDistributedObject ----

bool VeskBaseRod::CanBeDistributed(IKyObject* /*distribution*/) { return m_idDistrib.IsNull(); }

void VeskBaseRod::AttachToDistribution(IKyObject* distribution) {
  if (!KYR_ASSERT(distribution)) return;
  if (!KYR_ASSERT(!distribution->ID().IsNull())) return;
  writeEnabled();
  m_idDistrib = distribution->ID();
  // A bar laid by a distribution carries no note of its own.
  setMarkType(kRodMarkNone);
}

void VeskBaseRod::DetachFromDistribution(IKyObject* distribution) {
  if (!KYR_ASSERT(distribution)) return;
  if (!KYR_ASSERT(!distribution->ID().IsNull())) return;
  if (!KYR_ASSERT(distribution->ID() == m_idDistrib)) return;
  writeEnabled();
  m_idDistrib = kyrWorkID();
}

double VeskBaseRod::GetDistributedLength() { return GetCalculationMode() != kCalcByItems ? GetLength() * 0.001 : 0.0; }

// ---- IKyPropertyObservable ----

HRESULT VeskBaseRod::addObserver(IKyPropertyObserver* observer) { return m_observers.AddUnique(observer) ? S_OK : S_FALSE; }
HRESULT VeskBaseRod::removeObserver(IKyPropertyObserver* observer) { return m_observers.RemoveValue(observer) ? S_OK : S_FALSE; }

// ---- stream ----

HRESULT VeskBaseRod::onWrite(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  pStream->putVersion(kBlockMajor, 0, 0);
  pStream->putDword(DWORD(m_markType));
  pStream->putBool(m_useInSpecification);
  pStream->putString(m_position);
  pStream->putString(m_type);
  pStream->putWorkID(m_idDistrib);
  pStream->putBool(m_bNotePending);
  pStream->putBool(m_bNoteEnabled);
  pStream->putWorkID(m_noteId);
  pStream->writeVersionBlockEnd();
  return S_OK;
}

HRESULT VeskBaseRod::onRead(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  WORD major = 0;
  const HRESULT hres = kyrReadVersion(pStream, L"VeskBaseRod", kBlockMajor, major);
  if (hres != S_OK) {
    KYR_ASSERT(hres == KYR_E_NEWER_VERSION);
    return hres == KYR_E_NEWER_VERSION ? hres : E_FAIL;
  }
  writeEnabled();
  DWORD markType = 0;
  pStream->getDword(markType);
  pStream->getBool(m_useInSpecification);
  pStream->getString(m_position);
  pStream->getString(m_type);
  pStream->getWorkID(m_idDistrib);
  pStream->getBool(m_bNotePending);
  pStream->getBool(m_bNoteEnabled);
  pStream->getWorkID(m_noteId);
  m_markType = int32_t(markType);
  pStream->readVersionBlockEnd();
  return S_OK;
}

HRESULT VeskBaseRod::onRead2(IKyrStream* pStream, WORD minor, WORD revision) {
  RETERRIF(!pStream, E_INVALIDARG);
  DWORD flags = 0, dw = 0;
  KyrStringW s;
  double d = 0.0;
  BYTE b = 0;
  bool flag = false;
  kyrWorkID id;
  kyrWorkIDArray ids;
  KyGeometryParam prm;
  KyGePoint3d pt;
  KyGeVector3d v;
  pStream->getDword(flags);
  pStream->getString(s);
  pStream->getString(m_position);
  pStream->getString(m_type);
  for (int i = 0; i < 2; ++i) pStream->getString(s);
  for (int i = 0; i < 4; ++i) pStream->getDouble(d);
  pStream->getByte(b);
  pStream->getWorkID(id);
  pStream->getWorkIDArr(ids);
  pStream->getDouble(d);
  prm.read(pStream);
  pStream->getPoint(pt);
  pStream->getDouble(d);
  KyrEntityGeometry ge;
  pStream->getGE(ge);
  if (ge.geometryType() != kKyrPolyline) {
    KYR_ASSERT(ge.geometryType() == kKyrPolyline);
    return E_FAIL;
  }
  for (int i = 0, n = ge.pline()->numVerts(); i < n; ++i) {
    WORD major = 0;
    pStream->getVersion(major);
    pStream->getDouble(d);
    prm.read(pStream);
    pStream->getBool(flag);
    if (flags & 0x1000) pStream->getWorkID(id);
    if (major > 1 && b == 0) pStream->getDouble(d);
    pStream->readVersionBlockEnd();
  }
  for (int i = 0; i < 2; ++i) {
    WORD major = 0;
    pStream->getVersion(major);
    DWORD kind = 0;
    pStream->getDword(kind);
    if (kind <= 8) {
      pStream->getDouble(d);
      pStream->getDouble(d);
    }
    pStream->readVersionBlockEnd();
  }
  if (minor >= 1 || revision >= 1) pStream->getDouble(d);
  if (minor >= 1 || revision >= 2) pStream->getDword(dw);
  if (minor >= 1 || revision >= 3) {
    DWORD markType = 0;
    pStream->getDword(markType);
    m_markType = int32_t(markType);
    pStream->getWorkID(m_noteId);
  }
  if (minor >= 1 || revision >= 4) {
    pStream->getVector(v);
    pStream->getBool(flag);
  }
  if (minor >= 1 || revision >= 5) pStream->getBool(m_useInSpecification);
  if (minor >= 1 || revision >= 6) pStream->getBool(m_bNoteEnabled);
  if (minor >= 1) pStream->getDword(dw);
  if (minor >= 2) pStream->getWorkID(m_idDistrib);
  return S_OK;
}

HRESULT VeskBaseRod::onRead1(IKyrStream* pStream, WORD /*minor*/, WORD /*revision*/) {
  RETERRIF(!pStream, E_INVALIDARG);
  if (FAILED(ReadOldRecord1Head(pStream, nullptr))) return E_FAIL;
  double d = 0.0;
  KyrStringW s;
  pStream->getDouble(d);
  for (int i = 0; i < 2; ++i) pStream->getString(s);
  pStream->getString(m_position);
  pStream->getString(m_type);
  return S_OK;
}

// ---- properties ----

HRESULT VeskBaseRod::getPropertyNames(KyrArray<KyrStringW>& names, DWORD /*kindMask*/) {
  for (const wchar_t* name : {L"Position", L"MarkType", L"Type", L"Use in specification", L"Designation", L"Mass"})
    names.Add(KyrStringW(name));
  KyrArray<KyrStringW> common;
  CommonRodRef(this).getProperties(common);
  for (const KyrStringW& name : common) names.Add(name);
  return S_OK;
}

HRESULT VeskBaseRod::getProperty(const wchar_t* name, DWORD /*kind*/, KYRVariant& value) {
  if (is(name, L"Name")) name = L"Designation";
  if (is(name, L"Info")) {
    value = KYRVariant(KyrStringW((GetPosition().str() + L" - " + GetDesignation().str()).c_str()));
    return S_OK;
  }
  if (is(name, L"Position")) {
    value = KYRVariant(GetPosition());
  } else if (is(name, L"Type")) {
    value = KYRVariant(GetType());
  } else if (is(name, L"Designation")) {
    value = KYRVariant(GetDesignation());
  } else if (is(name, L"Use in specification")) {
    value = KYRVariant(IsUseInSpecification());
  } else if (is(name, L"Mass")) {
    value = KYRVariant(round2(GetMass()));
  } else if (is(name, L"MarkType")) {
    for (int i = 0; i < kMarkTypeCount; ++i)
      if (marktypes[i].value == m_markType) {
        value = KYRVariant(int32_t(i));
        return S_OK;
      }
    return E_FAIL;
  } else if (FAILED(CommonRodRef(this).getProperty(name, value))) {
    value = KYRVariant();
    return E_NOTIMPL;
  }
  return S_OK;
}

HRESULT VeskBaseRod::setProperty(const wchar_t* name, DWORD /*kind*/, const KYRVariant& value) {
  if (is(name, L"Position")) return SetPosition(value.GetAsString());
  if (is(name, L"MarkType")) {
    const int32_t idx = value.GetAsInt();
    if (!KYR_ASSERT(idx >= 0 && idx < kMarkTypeCount)) return E_FAIL;
    return setMarkType(marktypes[idx].value);
  }
  if (is(name, L"Type")) return SetType(value.GetAsString());
  if (is(name, L"Use in specification")) return SetUseInSpecification(value.GetAsBool());
  return FAILED(CommonRodRef(this).setProperty(name, value)) ? E_NOTIMPL : S_OK;
}

HRESULT VeskBaseRod::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD /*kind*/) {
  info.m_nFlags = kRFPropertyInfoFlags;
  auto fill = [&](int32_t kind, UINT caption, UINT description, UINT category, int32_t flags) {
    info.m_nKind = kind;
    info.m_sCaption = RFLoadString(caption);
    if (description) info.m_sText = RFLoadString(description);
    info.m_sCategory = RFLoadString(category);
    info.m_nFlags |= flags;
    return S_OK;
  };
  if (is(name, L"Position")) return fill(kyPropText, IDS_RF_PROP_POSITION, IDS_RF_PROP_POSITION, IDS_RF_CAT_REQUISITES, 0);
  if (is(name, L"MarkType")) {
    KyrStringArray options;
    for (const MarkTypeRow& row : marktypes) options.Add(RFLoadString(row.caption));
    info.m_vChoices = KYRVariant(options);
    return fill(kyPropIndexChoice, IDS_RF_PROP_MARK_TYPE, 0, IDS_RF_CAT_REQUISITES, 0);
  }
  if (is(name, L"Type")) {
    KyrStringArray types;
    ListRodTypes(types);
    info.m_vChoices = KYRVariant(types);
    return fill(kyPropTextChoice, IDS_RF_PROP_TYPE, IDS_RF_PROP_TYPE, IDS_RF_CAT_REQUISITES, 0);
  }
  if (is(name, L"Use in specification")) return fill(kyPropBool, IDS_RF_PROP_USE_IN_SPEC, 0, IDS_RF_CAT_REQUISITES, 0);
  if (is(name, L"Designation"))
    return fill(kyPropText, IDS_RF_PROP_DESIGNATION, IDS_RF_PROP_DESIGNATION, IDS_RF_CAT_REINFORCEMENT, 0x100002 | kyPropsReadOnly);
  if (is(name, L"Mass")) return fill(kyPropReal, IDS_RF_PROP_MASS, IDS_RF_PROP_MASS, IDS_RF_CAT_PARAMETERS, kyPropsReadOnly);
  if (FAILED(CommonRodRef(this).getPropertyInfo(name, info))) return E_NOTIMPL;
  if (is(name, L"Length") && !IsStraightBar()) info.m_nFlags |= kyPropsReadOnly;
  return S_OK;
}

void VeskBaseRod::ListRodTypes(KyrStringArray& types) {
  types.RemoveAll();
  // The project's type list comes from the reinforcement manager, once there is one; until then the
  // list holds the current type alone.
  bool listed = false;
  for (const KyrStringW& t : types) listed = listed || t == m_type;
  if (!listed) types.Add(m_type);
  std::vector<KyrStringW> items(types.begin(), types.end());
  std::sort(items.begin(), items.end(), [](const KyrStringW& a, const KyrStringW& b) { return lstrcmpW(a.c_str(), b.c_str()) < 0; });
  types.RemoveAll();
  for (const KyrStringW& t : items) types.Add(t);
}

// ---- the position note ----

KyrStringW VeskBaseRod::NoteTemplate(int32_t markType) {
  switch (markType) {
    case kRodMarkNotePosition:
      return KyrStringW(L"{{Position}}");
    case kRodMarkNoteDiameterClass:
      return KyrStringW((std::wstring(kDiameterSign) + L"{{round({{Diameter}})}} {{Class}}").c_str());
    case kRodMarkNoteDiameterClassLength:
      return KyrStringW((std::wstring(kDiameterSign) + L"{{round({{Diameter}})}} {{Class}}, L={{round({{Length}})}}").c_str());
    default:
      return KyrStringW();
  }
}

HRESULT VeskBaseRod::onUpdate() {
  if (gpKyObjManager && (gpKyObjManager->getCurrentCmdMode() & kNotePendingModes)) m_bNotePending = true;
  return UpdateNote();
}

HRESULT VeskBaseRod::UpdateNote() {
  if (!m_bNotePending) return S_FALSE;
  if (ID().IsNull()) return S_FALSE;
  IKyDbObject* host = getDbObject();
  if (host && host->ID().IsNull()) return S_FALSE;
  m_bNotePending = false;
  MObjPtr<IKyObject> note;
  if (!m_noteId.IsNull() && gpKyObjManager) note = MObjPtr<IKyObject>(gpKyObjManager->getObject(m_noteId), false);
  MObjPtr<IKyDbEntity> pDbEnt(queryDbEntity(), false);
  if (!KYR_ASSERT(pDbEnt)) return E_FAIL;

  if (m_markType != kRodMarkNone && m_bNoteEnabled) {
    if (!note) {
      IKyDocument* pDoc = host ? host->getDocument() : nullptr;
      if (!KYR_ASSERT(pDoc)) return E_FAIL;
      KyGeometryParam param;
      ERRRET2(GetBestPoint(param));
      KyGePoint3d point;
      ERRRET2(pDbEnt->getPointAtParam(point, param));
      RETERRIF(!gpKyObjManager, E_FAIL);
      MObjPtr<IKyObject> pNotePos(gpKyObjManager->createObject(IID_IKyLeaderNote, 0), false);
      MObjPtr<IKyLeaderNote> leaderNote = face<IKyLeaderNote>(pNotePos.p, IID_IKyLeaderNote);
      if (!KYR_ASSERT(leaderNote)) return E_FAIL;
      ERRRET2(gpKyObjManager->addToDocument(pNotePos, pDoc));
      writeEnabled();
      m_noteId = pNotePos->ID();
      // Each knows the other: the bar hears of the note's erasure, the note of the bar's changes.
      host->addDependent(m_noteId);
      if (MObjPtr<IKyDbObject> noteDb = face<IKyDbObject>(pNotePos.p, IID_IKyDbObject)) noteDb->addDependent(ID());
      IKyEntityParams* params = getParameterSource();
      const double dx = params ? params->GetReal(30024) : KyGetRealParam(30024);
      const double dy = params ? params->GetReal(30025) : KyGetRealParam(30025);
      const double scale = getScale();
      const KyGePoint3d textPosition = point + KyGeVector3d::kXAxis * (dx * scale) + KyGeVector3d::kYAxis * (dy * scale);
      leaderNote->setTextPosition(textPosition);
      leaderNote->addLeader(point, textPosition, -1, 0, 2.5, -1.0, param);
      leaderNote->setNoteScale(scale);
      note = pNotePos;
    }
    MObjPtr<IKyDbEntity> pDbNotePos = face<IKyDbEntity>(note.p, IID_IKyDbEntity);
    RETERRIF(!pDbNotePos, E_UNEXPECTED);
    MObjPtr<IKyLeaderNote> leaderNote = face<IKyLeaderNote>(note.p, IID_IKyLeaderNote);
    if (leaderNote) {
      LOGERR2(leaderNote->FormatProperty(L"String1", NoteTemplate(m_markType).c_str(), static_cast<IKyEntity*>(this)));
    }
    return S_OK;
  }
  if (m_noteId.IsNull()) return S_FALSE;
  writeEnabled();
  host->removeDependent(m_noteId);
  GetDeferredEraser()->Add(m_noteId);
  m_noteId = kyrWorkID();
  return S_OK;
}

HRESULT VeskBaseRod::EraseNote() {
  if (m_noteId.IsNull()) return S_OK;
  if (gpKyObjManager) {
    MObjPtr<IKyObject> note(gpKyObjManager->getObject(m_noteId), false);
    if (MObjPtr<IKyDbObject> noteDb = face<IKyDbObject>(note.p, IID_IKyDbObject)) noteDb->removeDependent(ID());
  }
  GetDeferredEraser()->Add(m_noteId);
  m_noteId = kyrWorkID();
  return S_OK;
}

HRESULT VeskBaseRod::onErase(bool erasing) { return erasing ? EraseNote() : S_OK; }

HRESULT VeskBaseRod::onReactor(IKyObject* source, int32_t reason) {
  if (reason == 2 && source && !m_noteId.IsNull() && source->ID() == m_noteId) setMarkType(kRodMarkNone);
  return S_OK;
}

HRESULT VeskBaseRod::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* /*values*/) {
  if (code == kKyNotifyCreated) {
    if (gpKyStyleManager) setScale(gpKyStyleManager->getDrawingScale(true));
    // The layer of new bars, when the platform names one.
    const KyrStringW layer = KyGetStringParam(30020, KYR_STD_CUSTOM);
    MObjPtr<IKyDbEntity> db(queryDbEntity(), false);
    if (db && !layer.IsEmpty()) db->setLayer(layer.c_str());
    GetCommonRod().ResetFromStandard();
  } else if (code == 2 && !m_noteId.IsNull() && gpKyObjManager) {
    MObjPtr<IKyObject> note(gpKyObjManager->getObject(m_noteId), false);
    if (MObjPtr<IKyLeaderNote> leaderNote = face<IKyLeaderNote>(note.p, IID_IKyLeaderNote)) leaderNote->setNoteScale(getScale());
  }
  return S_OK;
}
