// The roughness sign's properties for the property panel and the host bridge.
#include <cmath>

#include "frame/KySymbolBase.h"
#include "frame/TsModule.h"
#include "kyrcore/kyrtrace.h"
#include "roughness/KyRoughness.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr HRESULT kListAnswer = HRESULT(0x0004BA07);

struct RoughnessKey {
  const wchar_t* key;
  UINT caption;
};
constexpr RoughnessKey kKeys[16] = {
    {L"Text style", 32899}, {L"OriginX", 57731},     {L"OriginY", 57732},       {L"Angle", 57733},
    {L"RackLength", 57772}, {L"SurfPos", 57773},     {L"SurfAllowance", 5283},  {L"SurfPar2", 57774},
    {L"SurfPar1", 57775},   {L"SurfPar3", 57783},    {L"SurfMethod", 57776},    {L"SurfDir", 57778},
    {L"SurfType", 57779},   {L"SurfContour", 57780}, {L"SurfCommon", 57781},    {L"SurfBrackets", 57782},
};
constexpr UINT kDirTexts[8] = {40014, 32808, 32809, 32810, 32811, 32812, 32813, 57784};
constexpr UINT kTypeTexts[3] = {32814, 32815, 32816};

bool is(const wchar_t* a, const wchar_t* b) { return a && wcscmp(a, b) == 0; }
}  // namespace

HRESULT CKyEntityRoughness::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  const bool eskd = isEskd();
  for (const RoughnessKey& k : kKeys)
    if (!(eskd && is(k.key, L"SurfAllowance"))) names.Add(KyrStringW(k.key));
  return S_OK;
}

HRESULT CKyEntityRoughness::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  if (is(name, L"Text style")) {
    if (IKyEntityParams* p = PR()) value = KYRVariant(p->GetString(kRpTextStyle));
    else value = KYRVariant(L"");
  } else if (is(name, L"OriginX")) {
    value = m_origin.x;
  } else if (is(name, L"OriginY")) {
    value = m_origin.y;
  } else if (is(name, L"Angle")) {
    value = m_angle * 180.0 / kPi;
  } else if (is(name, L"RackLength")) {
    value = hasLeaders() ? m_rackLength : 0.0;
  } else if (is(name, L"SurfPos")) {
    value = m_surfPos;
  } else if (is(name, L"SurfPar2")) {
    value = m_par2;
  } else if (is(name, L"SurfPar1")) {
    value = m_par1;
  } else if (is(name, L"SurfPar3")) {
    value = m_par3;
  } else if (is(name, L"SurfMethod")) {
    value = m_method;
  } else if (is(name, L"SurfAllowance")) {
    value = m_allowance;
  } else if (is(name, L"SurfDir")) {
    value = m_surfDir;
    return kListAnswer;
  } else if (is(name, L"SurfType")) {
    value = int32_t((m_flags & kSurfRemove) ? 1 : (m_flags & kSurfNoRemove) ? 2 : 0);
    return kListAnswer;
  } else if (is(name, L"SurfContour")) {
    value = (m_flags & kSurfContour) != 0;
  } else if (is(name, L"SurfCommon")) {
    value = (m_flags & kSurfCommon) != 0;
  } else if (is(name, L"SurfBrackets")) {
    value = (m_flags & kSurfBrackets) != 0;
  }
  return value.GetType() == KYRVariant::kEmpty ? E_INVALIDARG : S_OK;
}

HRESULT CKyEntityRoughness::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  writeEnabled();
  HRESULT hr = E_INVALIDARG;
  const KYRVariant::Type type = value.GetType();
  const bool real = type == KYRVariant::kDouble, text = type == KYRVariant::kString, flag = type == KYRVariant::kBool;
  auto take = [&](KyrStringW& field) {
    if (!text) return;
    field = value.GetAsString();
    hr = S_OK;
  };
  auto bit = [&](int32_t mask, bool on) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); };
  if (is(name, L"Text style") && text) {
    setTextStyle(value.GetAsString().c_str());
    hr = S_OK;
  } else if ((is(name, L"OriginX") || is(name, L"OriginY")) && real && std::isfinite(value.GetAsDouble())) {
    (is(name, L"OriginX") ? m_origin.x : m_origin.y) = value.GetAsDouble();
    update(-1, true);
    hr = S_OK;
  } else if (is(name, L"Angle") && real && !hasLeaders() && !isCommon() && std::isfinite(value.GetAsDouble())) {
    double a = value.GetAsDouble() * kPi / 180.0;
    while (a > 2 * kPi) a -= 2 * kPi;
    while (a < 0) a += 2 * kPi;
    m_angle = a;
    hr = S_OK;
  } else if (is(name, L"RackLength") && real && hasLeaders()) {
    m_rackLength = value.GetAsDouble();
    hr = S_OK;
  } else if (is(name, L"SurfPos") && real) {
    setSurfPos(value.GetAsDouble());
    hr = S_OK;
  } else if (is(name, L"SurfPar2")) {
    take(m_par2);
  } else if (is(name, L"SurfPar1")) {
    take(m_par1);
  } else if (is(name, L"SurfPar3")) {
    take(m_par3);
  } else if (is(name, L"SurfAllowance")) {
    take(m_allowance);
  } else if (is(name, L"SurfMethod")) {
    take(m_method);
  } else if (is(name, L"SurfDir")) {
    const int32_t i = GetPropertyEnumIndex(this, name, value);
    if (i >= 0 && i <= 7) m_surfDir = i, hr = S_OK;
  } else if (is(name, L"SurfType")) {
    const int32_t i = GetPropertyEnumIndex(this, name, value);
    if (i >= 0 && i <= 2) {
      bit(kSurfRemove, i == 1);
      bit(kSurfNoRemove, i == 2);
      hr = S_OK;
    }
  } else if (is(name, L"SurfContour") && flag) {
    bit(kSurfContour, value.GetAsBool());
    hr = S_OK;
  } else if (is(name, L"SurfCommon") && flag && !hasLeaders()) {
    if (value.GetAsBool()) bit(kSurfCommon, true);
    else bit(kSurfCommon | kSurfBrackets, false);
    hr = S_OK;
  } else if (is(name, L"SurfBrackets") && flag && isCommon()) {
    bit(kSurfBrackets, value.GetAsBool());
    hr = S_OK;
  }
  fitToFormat();
  return hr;
}

HRESULT CKyEntityRoughness::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  for (const RoughnessKey& k : kKeys) {
    if (!is(name, k.key)) continue;
    info.m_sCaption = LoadModuleString(k.caption);
    if (is(name, L"Text style")) info.m_nKind = 8;
    const bool dir = is(name, L"SurfDir"), type = is(name, L"SurfType");
    if (dir || type) {
      info.m_nKind = 23;
      info.m_vChoices.Clear();
      info.m_vChoices.SetArrayType(KYRVariant::kStringArray);
      if (dir)
        for (UINT id : kDirTexts) info.m_vChoices.Add(KYRVariant(LoadModuleString(id)));
      else
        for (UINT id : kTypeTexts) info.m_vChoices.Add(KYRVariant(LoadModuleString(id)));
    }
    return S_OK;
  }
  return E_FAIL;
}
