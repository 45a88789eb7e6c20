// The bound form's record, sizes, properties and stored block, and the registration of its class
// and default parameters.
#include "KyBoundForm.h"

#include <cwchar>

#include "boundform/DashBandDialog.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"
#include "kytyp/IKyUndoRecord.h"
#include "boundform/KySinkBoundForm.h"
#include "polyline/KyPlineGeometry.h"

namespace {

constexpr HRESULT kBfTypeIndexAnswered = 0x0004BA07;
constexpr HRESULT kBfTypeChanged = 0x0004BA0C;
constexpr HRESULT kBfNewerBlock = HRESULT(0x8004BA10);
// A size typed through the property panel must be above this.
constexpr double kBfSmallestSize = 1e-5 + 1e-4;

constexpr UINT kTypeCaptions[] = {15312, 15313, 15322, 15324, 15320};

}  // namespace

CKyBoundForm::CKyBoundForm() {
  RegisterInterface(IID_IKyBoundForm, static_cast<IKyBoundForm*>(this));
  setScale(1.0);
}

HRESULT CKyBoundForm::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IKyBoundForm)) {
    *ppv = static_cast<IKyBoundForm*>(this);
    AddRef();
    return S_OK;
  }
  return CKyPolylineBasedEntity::QueryInterface(iid, ppv);
}

// ---- record and sizes ----

double CKyBoundForm::GetValue(int32_t id) {
  IKyEntityParams* params = PR();
  return params ? params->GetReal(id) : KyGetRealParam(id, KYR_STD_CUSTOM);
}

HRESULT CKyBoundForm::SetValue(int32_t id, double value) {
  writeEnabled();
  IKyEntityParams* params = PR();
  if (!params) return S_OK;
  if (value >= kBfUnset)
    params->SetReal(id, value);
  else
    params->Reset(id);
  return S_OK;
}

HRESULT CKyBoundForm::GetParams(KyBoundFormParams& params) {
  params.nSide = m_nSide;
  params.nType = m_nType;
  params.nPreview = m_nPreview;
  for (int i = 0; i < kBfValueCount; ++i) params.values()[i] = GetValue(kBfDashHeight + i);
  return S_OK;
}

HRESULT CKyBoundForm::SetParams(const KyBoundFormParams& params) {
  writeEnabled();
  m_nSide = params.nSide;
  m_nType = params.nType;
  m_nPreview = params.nPreview;
  for (int i = 0; i < kBfValueCount; ++i) SetValue(kBfDashHeight + i, params.values()[i]);
  return S_OK;
}

HRESULT CKyBoundForm::SetSide(int32_t side) {
  writeEnabled();
  m_nSide = side;
  return S_OK;
}
HRESULT CKyBoundForm::SetType(int32_t type) {
  writeEnabled();
  m_nType = type;
  return S_OK;
}
HRESULT CKyBoundForm::SetPreview(int32_t preview) {
  writeEnabled();
  m_nPreview = preview;
  return S_OK;
}

double CKyBoundForm::bandHeight() {
  switch (m_nType) {
    case BF_DASHBAND: return GetDashHeight();
    case BF_HEAT_ISOLATION: return GetElHeight();
    case BF_WATER_ISOLATION: return GetLineWidth();
    case BF_BOUND_HATCH: return GetHatchDashHeight();
    case BF_GROUND_BORDER: return GetBorderDashHeight();
    default: return 0.0;
  }
}

HRESULT CKyBoundForm::copyParamsFrom(IKyObject* other) {
  MComQIPtr<IKyBoundForm, &IID_IKyBoundForm> form(other);
  if (!form) return E_NOINTERFACE;
  KyBoundFormParams params;
  form->GetParams(params);
  return SetParams(params);
}

HRESULT CKyBoundForm::getParameterIds(kyrIntArray& ids) {
  ids.RemoveAll();
  static const int32_t kFirst[] = {0, kBfDashHeight, kBfElHeight, kBfDashLength, kBfHatchDashHeight, kBfBorderDashHeight};
  static const int32_t kCount[] = {0, 2, 3, 4, 3, 4};
  if (m_nType < BF_DASHBAND || m_nType > BF_GROUND_BORDER) return S_OK;
  for (int32_t i = 0; i < kCount[m_nType]; ++i) ids.Add(kFirst[m_nType] + i);
  return S_OK;
}

HRESULT CKyBoundForm::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  bool mirrored = false;
  transformPolyline(matrix, m_path, mirrored);
  if (mirrored) m_nSide = 1 - m_nSide;
  return S_OK;
}

HRESULT CKyBoundForm::onEdit(const KyGePoint3d&, DWORD) { return RunDashBandDialog(this); }

HRESULT CKyBoundForm::placeObject(DWORD flags, KyrArray<NamedParserVal>*) { return redefine(flags); }

HRESULT CKyBoundForm::redefine(DWORD flags) {
  if (IsCommandBlocked(KyGetStringParam(9025, KYR_STD_CUSTOM).c_str())) return S_FALSE;
  MObjPtr<IKyObject> record(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyUndoRecord, 0) : nullptr, false);
  MComQIPtr<IKyUndoRecord, &IID_IKyUndoRecord> scope(record.p);
  RETERRIF(!scope, E_FAIL);
  const HRESULT started = scope->start(getDbObject());
  if (FAILED(started)) return started;
  CKySinkBoundForm sink;
  sink.m_nKind = m_nType >= BF_DASHBAND && m_nType <= BF_GROUND_BORDER ? m_nType : BF_DASHBAND;
  const HRESULT hr = sink.startRedefine(this, int(flags));
  if (FAILED(hr)) scope->cancel(1);
  return hr;
}

// ---- properties ----

int32_t CKyBoundForm::propertyParam(const wchar_t* key) {
  const bool band = m_nType == BF_DASHBAND, hatch = m_nType == BF_BOUND_HATCH, border = m_nType == BF_GROUND_BORDER;
  if (!std::wcscmp(key, L"DashHeight"))
    return band ? kBfDashHeight : hatch ? kBfHatchDashHeight : border ? kBfBorderDashHeight : 0;
  if (!std::wcscmp(key, L"DashPitch"))
    return band ? kBfDashPitch : hatch ? kBfHatchDashPitch : border ? kBfBorderDashPitch : 0;
  if (!std::wcscmp(key, L"DashAngle")) return hatch ? kBfHatchDashAngle : border ? kBfBorderDashAngle : 0;
  static const struct {
    const wchar_t* key;
    int32_t id;
  } kOwn[] = {{L"ElHeight", kBfElHeight},     {L"ElPitchFactor", kBfElPitchFactor}, {L"ElRadiusFactor", kBfElRadiusFactor},
              {L"DashLength", kBfDashLength}, {L"SpaceLength", kBfSpaceLength},     {L"LineWidth", kBfLineWidth}};
  for (const auto& k : kOwn)
    if (!std::wcscmp(key, k.key)) return k.id;
  return -1;
}

HRESULT CKyBoundForm::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  names.Add(KyrStringW(L"BFType"));
  static const wchar_t* const kByType[][3] = {{nullptr, nullptr, nullptr},
                                              {L"DashHeight", L"DashPitch", nullptr},
                                              {L"ElHeight", L"ElPitchFactor", L"ElRadiusFactor"},
                                              {L"DashLength", L"SpaceLength", L"LineWidth"},
                                              {L"DashHeight", L"DashPitch", L"DashAngle"},
                                              {L"DashHeight", L"DashPitch", L"DashAngle"}};
  if (m_nType >= BF_DASHBAND && m_nType <= BF_GROUND_BORDER)
    for (const wchar_t* key : kByType[m_nType])
      if (key) names.Add(KyrStringW(key));
  names.Add(KyrStringW(L"Length"));
  return S_OK;
}

HRESULT CKyBoundForm::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  if (!name) return E_INVALIDARG;
  if (!std::wcscmp(name, L"Info") || !std::wcscmp(name, L"Name")) {
    if (m_nType >= BF_DASHBAND && m_nType <= BF_GROUND_BORDER) value = KYRVariant(LS(kTypeCaptions[m_nType - 1]).c_str());
  } else if (!std::wcscmp(name, L"TT info") || !std::wcscmp(name, L"TT item")) {
  } else if (!std::wcscmp(name, L"BFType")) {
    value = KYRVariant(int32_t(m_nType - 1));
    return kBfTypeIndexAnswered;
  } else if (!std::wcscmp(name, L"Length")) {
    KyGeInterval interval;
    m_path.getInterval(interval);
    value = KYRVariant(m_path.length(interval.lowerBound(), interval.upperBound(), 1e-12));
  } else {
    const int32_t id = propertyParam(name);
    if (id < 0) return E_NOTIMPL;
    if (id > 0) value = KYRVariant(GetValue(id));
  }
  return value.IsEmpty() ? E_INVALIDARG : S_OK;
}

HRESULT CKyBoundForm::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  writeEnabled();
  if (!name) return E_INVALIDARG;
  if (!std::wcscmp(name, L"BFType")) {
    const int32_t type = value.GetAsInt() + 1;
    if (type == m_nType) return E_INVALIDARG;
    m_nType = type;
    return kBfTypeChanged;
  }
  const int32_t id = propertyParam(name);
  if (id < 0) return E_INVALIDARG;
  const double v = value.GetAsDouble();
  const bool angle = !std::wcscmp(name, L"DashAngle");
  if (id > 0 && (angle || v > kBfSmallestSize)) SetValue(id, v);
  return S_OK;
}

HRESULT CKyBoundForm::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  if (!name) return E_NOTIMPL;
  static const struct {
    const wchar_t* key;
    UINT caption;
  } kCaptions[] = {{L"DashHeight", 15418}, {L"DashPitch", 15419},     {L"DashLength", 15424},     {L"DashAngle", 15429},
                   {L"ElHeight", 15420},   {L"ElPitchFactor", 15421}, {L"ElRadiusFactor", 15422}, {L"SpaceLength", 15425},
                   {L"LineWidth", 15423}};
  for (const auto& c : kCaptions)
    if (!std::wcscmp(name, c.key)) {
      info.m_sCaption = LS(c.caption);
      return S_OK;
    }
  if (!std::wcscmp(name, L"BFType")) {
    info.m_sCaption = LS(15444);
    info.m_nKind = 23;
    KYRVariant names;
    names.SetArrayType(KYRVariant::kStringArray);
    for (UINT caption : kTypeCaptions) names.Add(KYRVariant(LS(caption).c_str()));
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

HRESULT CKyBoundForm::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(CKyPolylineBasedEntity::onWrite(stream));
  ERRRET2(stream->putVersion(3, 2));
  ERRRET2(stream->putDword(DWORD(m_nSide)));
  ERRRET2(stream->putDword(DWORD(m_nType)));
  ERRRET2(stream->putDword(DWORD(m_nPreview)));
  ERRRET2(stream->writeVersionBlockEnd());
  return stream->getError();
}

HRESULT CKyBoundForm::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  writeEnabled();
  ERRRET2(CKyPolylineBasedEntity::onRead(stream));
  WORD major = 0, minor = 0;
  ERRRET2(stream->getVersion(major, &minor));
  if (major > 3) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"KyBoundForm", (DWORD(major) << 16) | minor);
    return kBfNewerBlock;
  }
  if (major < 2) return E_NOTIMPL;
  int32_t side = 0, type = 0, preview = 0;
  ERRRET2(stream->getDword(side));
  ERRRET2(stream->getDword(type));
  ERRRET2(stream->getDword(preview));
  m_nSide = side;
  m_nType = type;
  m_nPreview = preview;
  if (major == 2) {
    for (int i = 0; i < kBfValueCount; ++i) {
      double v = 0.0;
      ERRRET2(stream->getDouble(v));
      SetValue(kBfDashHeight + i, v);
    }
    KyrEntityGeometry dropped;
    ERRRET2(stream->getGE(dropped));
  }
  ERRRET2(stream->readVersionBlockEnd());
  if (major < 3 || minor < 2) renameCachedPatterns();
  return S_OK;
}

void CKyBoundForm::renameCachedPatterns() {
  for (KyrEntityGeometryArray* list : {&geometry(), &cachedGeometry()})
    for (KyrEntityGeometry& entry : *list) {
      if (entry.geometryType() != kKyrHatch) continue;
      KyrStringW& name = entry.hatch()->m_pattern;
      if (!wcscasecmp(name.c_str(), L"KyrHatchBH") || !wcscasecmp(name.c_str(), L"veskHatchBH"))
        name = L"BoundHatch";
      else if (!wcscasecmp(name.c_str(), L"KyrHatchBG") || !wcscasecmp(name.c_str(), L"veskHatchBG"))
        name = L"GroundBorder";
    }
}

// ---- registration ----

namespace {

struct BoundFormDefault {
  int32_t id;
  const wchar_t* group;
  UINT caption;
  UINT letter;  // 0: no letter
  double value;
};

constexpr BoundFormDefault kDefaults[] = {
    {kBfDashHeight, L"9004", 15418, 57769, 10.0},      {kBfDashPitch, L"9004", 15419, 57770, 5.0},
    {kBfElHeight, L"9005", 15420, 57769, 10.0},        {kBfElPitchFactor, L"9005", 15421, 57770, 1.5},
    {kBfElRadiusFactor, L"9005", 15422, 57771, 0.2},   {kBfDashLength, L"9006", 15424, 57770, 8.0},
    {kBfSpaceLength, L"9006", 15425, 57771, 6.0},      {kBfLineWidth, L"9006", 15423, 57769, 2.0},
    {kBfFilletRadius, L"9006", 15426, 0, 200.0},       {kBfHatchDashHeight, L"9007", 15418, 57769, 4.0},
    {kBfHatchDashPitch, L"9007", 15419, 57770, 4.5},   {kBfHatchDashAngle, L"9007", 15429, 57771, 45.0},
    {kBfBorderDashHeight, L"9008", 15418, 57769, 4.0}, {kBfBorderDashPitch, L"9008", 15419, 57770, 4.5},
    {kBfBorderDashAngle, L"9008", 15429, 57771, 45.0},
};

}  // namespace

void RegisterBoundFormDefaults() {
  if (!gpKyDefParamManager) return;
  gpKyDefParamManager->AddGroup(L"9002", LS(15395).c_str(), 29, -1, -1, 0);
  const struct {
    const wchar_t* key;
    UINT caption;
  } groups[] = {{L"9004", 15397}, {L"9005", 15398}, {L"9006", 15399}, {L"9007", 15400}, {L"9008", 15401}};
  for (const auto& g : groups) gpKyDefParamManager->AddSubGroup(L"9002", g.key, LS(g.caption).c_str(), 29, -1, 0);
  gpKyDefParamManager->AddParam(9025, L"9002", LS(15402).c_str(), 7, KYRVariant(L"0"), 2, 1, -1, -1, nullptr);
  gpKyDefParamManager->AddParam(9026, L"9002", LS(15403).c_str(), 5, KYRVariant(int32_t(0xFE000000u)), 2, 1, -1, -1, nullptr);
  gpKyDefParamManager->AddParam(9027, L"9002", LS(15404).c_str(), 6, KYRVariant(int32_t(-1)), 2, 1, -1, -1, nullptr);
  for (const BoundFormDefault& d : kDefaults) {
    const KyrStringW letter = d.letter ? LS(d.letter) : KyrStringW();
    gpKyDefParamManager->AddParam(d.id, d.group, LS(d.caption).c_str(), 2, KYRVariant(d.value), 4095, 1, -1, -1,
                                  d.letter ? letter.c_str() : nullptr);
  }
}


void DeclareBoundFormProperties() {
  if (!gpKyNativeGate) return;
  std::wstring types;
  for (UINT caption : kTypeCaptions) types += (types.empty() ? L"" : L"|") + std::wstring(LS(caption).c_str());
  gpKyNativeGate->addClassProperty(IID_IKyBoundForm, L"BFType", 23, types.c_str(), 0, nullptr);
  for (const wchar_t* key : {L"DashHeight", L"DashPitch", L"ElHeight", L"ElPitchFactor", L"ElRadiusFactor", L"LineWidth",
                             L"DashLength", L"SpaceLength", L"DashAngle"})
    gpKyNativeGate->addClassProperty(IID_IKyBoundForm, key, 2, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(IID_IKyBoundForm, L"Length", 2, nullptr, 1, nullptr);
}

HRESULT RegisterBoundForms() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  RegisterBoundFormStrings();
  RegisterDashBandDialog();
  resetBoundFormPatterns();
  return gpKyObjManager->registerClass(CLSID_KyBoundForm, &CreateAnything<CKyBoundForm>, LS(15395).c_str(), 308, L"BoundForm", 0,
                                       kyrModuleToken(0));
}
