// The weld seam's type, hatch sides, sizes, properties and stored block, and the registration
// of its class and default parameters.
#include "KyWeld.h"

#include <cwchar>
#include <string>

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"
#include "kytyp/IKyUndoRecord.h"
#include "weld/KySinkWeld.h"
#include "weld/WeldTypeDialog.h"

namespace {

constexpr HRESULT kWeldTypeIndexAnswered = 0x0004BA07;
constexpr HRESULT kWeldTypeChanged = 0x0004BA0C;
constexpr HRESULT kWeldNewerBlock = HRESULT(0x8004BA10);
constexpr double kWeldUnset = -1e-4;

struct SizeKey {
  const wchar_t* key;
  int32_t id;
};
constexpr SizeKey kSizeKeys[] = {
    {L"SmallCrossHeight", kWeldSmallCrossHeight}, {L"BigCrossHalfHeight", kWeldBigCrossHalfHeight},
    {L"SmallNotchHeight", kWeldSmallNotchHeight}, {L"BigNotchHalfHeight", kWeldBigNotchHalfHeight},
    {L"SmallCrossPitch", kWeldSmallCrossPitch},   {L"BigCrossPitch", kWeldBigCrossPitch},
    {L"NotchPitch", kWeldNotchPitch},             {L"SeriesLength", kWeldSeriesLength},
    {L"SeriesInterval", kWeldSeriesInterval},     {L"SpaceLength", kWeldSpaceLength},
};

int32_t sizeId(const wchar_t* key) {
  for (const SizeKey& k : kSizeKeys)
    if (!std::wcscmp(k.key, key)) return k.id;
  return 0;
}

}  // namespace

KyrStringW WeldTypeName(int32_t code) {
  if (code >= 15240 && code <= 15255) code -= 15239;
  if (code < 1 || code > 16) return KyrStringW();
  const int32_t kind = (code - 1) / 4, line = (code - 1) % 4;
  const std::wstring name = std::wstring(LS(57782 + kind).c_str()) + L" : " + LS(57786 + line).c_str();
  return KyrStringW(name.c_str());
}

CKyWeld::CKyWeld() {
  RegisterInterface(IID_IKyWeld, static_cast<IKyWeld*>(this));
  setScale(1.0);
}

HRESULT CKyWeld::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IKyWeld)) {
    *ppv = static_cast<IKyWeld*>(this);
    AddRef();
    return S_OK;
  }
  return CKyPolylineBasedEntity::QueryInterface(iid, ppv);
}

HRESULT CKyWeld::SetWeldType(int32_t type) {
  writeEnabled();
  m_weldType = type;
  return S_OK;
}

HRESULT CKyWeld::GetHatchSides(KyWeldSides& sides) {
  sides.RemoveAll();
  for (uint32_t s : m_hatchSides) sides.Add(s);
  return S_OK;
}

HRESULT CKyWeld::SetHatchSides(const KyWeldSides& sides) {
  writeEnabled();
  m_hatchSides.RemoveAll();
  for (uint32_t s : sides) m_hatchSides.Add(s);
  return S_OK;
}

double CKyWeld::GetSize(int32_t id) {
  IKyEntityParams* params = PR();
  return params ? params->GetReal(id) : KyGetRealParam(id, KYR_STD_CUSTOM);
}

HRESULT CKyWeld::SetSize(int32_t id, double value) {
  writeEnabled();
  IKyEntityParams* params = PR();
  if (!params) return S_OK;
  if (value >= kWeldUnset)
    params->SetReal(id, value);
  else
    params->Reset(id);
  return S_OK;
}

bool CKyWeld::GetBaseLineVisibility() {
  IKyEntityParams* params = PR();
  return params ? params->GetBool(kWeldBaseLineVisibility) : KyGetBoolParam(kWeldBaseLineVisibility, KYR_STD_CUSTOM);
}

HRESULT CKyWeld::SetBaseLineVisibility(bool visible) {
  writeEnabled();
  IKyEntityParams* params = PR();
  if (params) params->SetInt(kWeldBaseLineVisibility, visible ? 1 : 0);
  return S_OK;
}

HRESULT CKyWeld::getParameterIds(kyrIntArray& ids) {
  ids.RemoveAll();
  for (int32_t id = kWeldSmallCrossHeight; id <= kWeldSpaceLength; ++id) ids.Add(id);
  ids.Add(kWeldBaseLineThickness);
  ids.Add(kWeldBaseLineVisibility);
  return S_OK;
}

HRESULT CKyWeld::placeObject(DWORD flags, KyrArray<NamedParserVal>*) { return redefine(flags); }

HRESULT CKyWeld::redefine(DWORD flags) {
  if (IsCommandBlocked(KyGetStringParam(9012, KYR_STD_CUSTOM).c_str())) return S_FALSE;
  MObjPtr<IKyObject> record(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyUndoRecord, 0) : nullptr, false);
  MComQIPtr<IKyUndoRecord, &IID_IKyUndoRecord> scope(record.p);
  RETERRIF(!scope, E_FAIL);
  const HRESULT started = scope->start(getDbObject());
  if (FAILED(started)) return started;
  CKySinkWeld sink;
  m_hatchSides.RemoveAll();
  const HRESULT hr = sink.startRedefine(this, int(flags));
  if (FAILED(hr)) scope->cancel(1);
  return hr;
}

// ---- properties ----

HRESULT CKyWeld::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  names.Add(KyrStringW(L"WeldType"));
  if (m_weldType >= 1 && m_weldType <= 16) {
    static const wchar_t* const kMark[] = {L"SmallNotchHeight", L"SmallCrossHeight", L"BigNotchHalfHeight", L"BigCrossHalfHeight"};
    static const wchar_t* const kPitch[] = {L"NotchPitch", L"SmallCrossPitch", L"NotchPitch", L"BigCrossPitch"};
    const int f = (m_weldType - 1) / 4, v = (m_weldType - 1) % 4;
    names.Add(KyrStringW(kMark[f]));
    names.Add(KyrStringW(kPitch[f]));
    if (v != 0) {
      names.Add(KyrStringW(L"SeriesLength"));
      names.Add(KyrStringW(v == 2 ? L"SeriesInterval" : L"SpaceLength"));
    }
  }
  for (const wchar_t* key : {L"BaseLineThickness", L"BaseLineVisibility", L"Length"}) names.Add(KyrStringW(key));
  return S_OK;
}

HRESULT CKyWeld::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  if (!name) return E_INVALIDARG;
  if (!std::wcscmp(name, L"Info")) {
    value = KYRVariant(LS(57765).c_str());
  } else if (!std::wcscmp(name, L"TT info") || !std::wcscmp(name, L"TT item")) {
  } else if (!std::wcscmp(name, L"WeldType")) {
    value = KYRVariant(int32_t(m_weldType - 1));
    return kWeldTypeIndexAnswered;
  } else if (!std::wcscmp(name, L"BaseLineThickness")) {
    value = KYRVariant(GetBaseLineThickness());
  } else if (!std::wcscmp(name, L"BaseLineVisibility")) {
    value = KYRVariant(GetBaseLineVisibility());
  } else if (!std::wcscmp(name, L"Length")) {
    KyGeInterval interval;
    m_path.getInterval(interval);
    value = KYRVariant(m_path.length(interval.lowerBound(), interval.upperBound(), 1e-12));
  } else if (const int32_t id = sizeId(name)) {
    value = KYRVariant(GetSize(id));
  } else {
    return E_NOTIMPL;
  }
  return value.IsEmpty() ? E_INVALIDARG : S_OK;
}

HRESULT CKyWeld::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  writeEnabled();
  if (!name) return E_INVALIDARG;
  if (!std::wcscmp(name, L"WeldType")) {
    const int32_t type = value.GetAsInt() + 1;
    if (type == m_weldType || type < 1 || type > 16) return E_INVALIDARG;
    m_weldType = type;
    return kWeldTypeChanged;
  }
  if (!std::wcscmp(name, L"BaseLineThickness")) {
    const double v = value.GetAsDouble();
    return v >= kWeldUnset ? SetBaseLineThickness(v) : E_INVALIDARG;
  }
  if (!std::wcscmp(name, L"BaseLineVisibility")) return SetBaseLineVisibility(value.GetAsBool());
  if (const int32_t id = sizeId(name)) {
    const double v = value.GetAsDouble();
    return v > 1e-4 ? SetSize(id, v) : E_INVALIDARG;
  }
  return E_INVALIDARG;
}

HRESULT CKyWeld::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  if (!name) return E_NOTIMPL;
  static const UINT kSizeCaptions[] = {15405, 15406, 15407, 15408, 15409, 15410, 15411, 15412, 15413, 15414};
  if (const int32_t id = sizeId(name)) {
    info.m_sCaption = LS(kSizeCaptions[id - kWeldSmallCrossHeight]);
    return S_OK;
  }
  if (!std::wcscmp(name, L"BaseLineThickness") || !std::wcscmp(name, L"BaseLineVisibility")) {
    info.m_sCaption = LS(!std::wcscmp(name, L"BaseLineThickness") ? 59046 : 59047);
    return S_OK;
  }
  if (!std::wcscmp(name, L"WeldType")) {
    info.m_sCaption = LS(15465);
    info.m_nKind = 23;
    KYRVariant names;
    names.SetArrayType(KYRVariant::kStringArray);
    for (int32_t type = 1; type <= 16; ++type) names.Add(KYRVariant(WeldTypeName(type).c_str()));
    info.m_vChoices = names;
    return S_OK;
  }
  if (!std::wcscmp(name, L"Length")) {
    info.m_sCaption = LS(15256);
    info.m_nFlags = 1;
    return S_OK;
  }
  return E_NOTIMPL;
}

// ---- stored block ----

HRESULT CKyWeld::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(CKyPolylineBasedEntity::onWrite(stream));
  ERRRET2(stream->putVersion(3, 3));
  ERRRET2(stream->putDword(DWORD(m_weldType)));
  ERRRET2(stream->putDword(DWORD(m_hatchSides.GetSize())));
  for (uint32_t s : m_hatchSides) ERRRET2(stream->putDword(s));
  ERRRET2(stream->writeVersionBlockEnd());
  return stream->getError();
}

HRESULT CKyWeld::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(CKyPolylineBasedEntity::onRead(stream));
  writeEnabled();
  WORD major = 0, minor = 0;
  ERRRET2(stream->getVersion(major, &minor));
  if (major > 3) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"KyWeld", (DWORD(major) << 16) | minor);
    return kWeldNewerBlock;
  }
  m_hatchSides.RemoveAll();
  if (major < 2) return E_NOTIMPL;
  int32_t type = 0, count = 0;
  ERRRET2(stream->getDword(type));
  m_weldType = type;
  ERRRET2(stream->getDword(count));
  // A negative count is a broken block; a count beyond the data ends at the stream's failed read.
  RETERRIF(count < 0, E_FAIL);
  for (int32_t i = 0; i < count; ++i) {
    DWORD side = 0;
    ERRRET2(stream->getDword(side));
    m_hatchSides.Add(side);
  }
  if (major == 2) {
    for (int32_t id = kWeldSmallCrossHeight; id <= kWeldSpaceLength; ++id) {
      double v = 0.0;
      ERRRET2(stream->getDouble(v));
      SetSize(id, v);
    }
  }
  ERRRET2(stream->readVersionBlockEnd());
  if (major == 2 || minor < 2) SetBaseLineThickness(0.0);
  if (major == 2 || minor < 3) SetBaseLineVisibility(true);
  return S_OK;
}

// ---- registration ----

void RegisterWeldDefaults() {
  if (!gpKyDefParamManager) return;
  gpKyDefParamManager->AddGroup(L"9003", LS(15396).c_str(), 29, -1, -1, 0);
  gpKyDefParamManager->AddParam(9012, L"9003", LS(15402).c_str(), 7, KYRVariant(L""), 4095, 1, -1, -1, nullptr);
  gpKyDefParamManager->AddParam(9013, L"9003", LS(15403).c_str(), 5, KYRVariant(int32_t(0xFE000000u)), 2, 1, -1, -1, nullptr);
  gpKyDefParamManager->AddParam(9014, L"9003", LS(15404).c_str(), 6, KYRVariant(int32_t(-1)), 2, 1, -1, -1, nullptr);
  const struct {
    int32_t id;
    UINT caption, letter;
    double value;
  } sizes[] = {{9015, 15405, 57769, 2.0}, {9016, 15406, 57770, 2.0}, {9017, 15407, 57771, 2.0}, {9018, 15408, 57772, 2.0},
               {9019, 15409, 57778, 4.0}, {9020, 15410, 57779, 4.0}, {9021, 15411, 57773, 2.0}, {9022, 15412, 57776, 4.0},
               {9023, 15413, 57774, 3.0}, {9024, 15414, 57777, 4.0}};
  for (const auto& s : sizes)
    gpKyDefParamManager->AddParam(s.id, L"9003", LS(s.caption).c_str(), 2, KYRVariant(s.value), 4095, 1, -1, -1,
                                  LS(s.letter).c_str());
}

void DeclareWeldProperties() {
  if (!gpKyNativeGate) return;
  std::wstring types;
  for (UINT text = 15240; text <= 15255; ++text) types += (text > 15240 ? L"|" : L"") + std::wstring(LS(text).c_str());
  gpKyNativeGate->addClassProperty(IID_IKyWeld, L"WeldType", 23, types.c_str(), 0, nullptr);
  for (const SizeKey& k : kSizeKeys) gpKyNativeGate->addClassProperty(IID_IKyWeld, k.key, 2, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(IID_IKyWeld, L"Length", 2, nullptr, 1, nullptr);
}

HRESULT RegisterWelds() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  RegisterWeldStrings();
  RegisterWeldTypeDialog();
  return gpKyObjManager->registerClass(CLSID_KyWeld, &CreateAnything<CKyWeld>, LS(15396).c_str(), 309, L"Weld", 0, kyrModuleToken(0));
}
