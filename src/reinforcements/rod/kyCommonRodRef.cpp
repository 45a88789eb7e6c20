// The common rod properties.
#include "kyCommonRodRef.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "kytyp/IKyContext.h"
#include "module/rfResources.h"

namespace {
bool is(const wchar_t* name, const wchar_t* expected) { return name && std::wcscmp(name, expected) == 0; }

double round2(double x) { return std::floor(x * 100.0 + 0.5) / 100.0; }

// Ascending in the platform's text order.
KyrStringArray sorted(const KyrStringArray& list) {
  std::vector<KyrStringW> items(list.begin(), list.end());
  std::sort(items.begin(), items.end(), [](const KyrStringW& a, const KyrStringW& b) { return lstrcmpW(a.c_str(), b.c_str()) < 0; });
  KyrStringArray out;
  for (const KyrStringW& s : items) out.Add(s);
  return out;
}

void describe(KyPropertyInfo& info, int32_t kind, UINT caption, UINT category, int32_t flags) {
  info.m_nKind = kind;
  info.m_sCaption = RFLoadString(caption);
  info.m_sCategory = RFLoadString(category);
  info.m_nFlags |= flags;
}

int optionIndexOf(int32_t mode) {
  for (int i = 0; i < 3; ++i)
    if (g_calculationModeOptions[i].m_mode == mode) return i;
  return -1;
}
}  // namespace

KyrStringW CalculationModeCaption(int index) {
  if (index < 0 || index > 2) return KyrStringW();
  const bool russian = gpKyContext && gpKyContext->getLanguage() == kyLanguageRussian;
  return russian ? g_calculationModeOptions[index].m_russian : g_calculationModeOptions[index].m_english;
}

HRESULT CommonRodRef::getProperties(KyrArray<KyrStringW>& names) const {
  names.RemoveAll();
  for (const wchar_t* name : {L"Standard", L"Class", L"Diameter", L"Length", L"Calculation mode"}) names.Add(KyrStringW(name));
  return S_OK;
}

HRESULT CommonRodRef::getProperty(const wchar_t* name, KYRVariant& value) const {
  if (!m_rod) return E_FAIL;
  if (is(name, L"Standard")) {
    value = KYRVariant(m_rod->GetStdName());
  } else if (is(name, L"Class")) {
    value = KYRVariant(m_rod->GetClass());
  } else if (is(name, L"Diameter")) {
    value = KYRVariant(m_rod->GetDiameter());
  } else if (is(name, L"Length")) {
    value = KYRVariant(round2(m_rod->GetLength()));
  } else if (is(name, L"Calculation mode")) {
    const int index = optionIndexOf(m_rod->GetCalculationMode());
    if (index < 0) return E_FAIL;
    value = KYRVariant(int32_t(index));
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CommonRodRef::setProperty(const wchar_t* name, const KYRVariant& value) const {
  if (!m_rod) return E_FAIL;
  if (is(name, L"Standard")) return m_rod->SetStdName(value.GetAsString());
  if (is(name, L"Class")) return m_rod->SetClass(value.GetAsString());
  if (is(name, L"Diameter")) return m_rod->SetDiameter(value.GetAsDouble());
  if (is(name, L"Length")) return m_rod->SetLength(value.GetAsDouble());
  if (is(name, L"Calculation mode")) {
    const int32_t index = value.GetAsInt();
    if (index < 0 || index > 2) return E_FAIL;
    return m_rod->SetCalculationMode(g_calculationModeOptions[index].m_mode);
  }
  return E_FAIL;
}

HRESULT CommonRodRef::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info) const {
  if (!m_rod) return E_FAIL;
  info.m_nFlags = kRFPropertyInfoFlags;
  if (is(name, L"Length")) {
    describe(info, kyPropReal, IDS_RF_PROP_LENGTH, IDS_RF_CAT_PARAMETERS, 0);
    return S_OK;
  }
  if (is(name, L"Calculation mode")) {
    describe(info, kyPropIndexChoice, IDS_RF_PROP_CALC_MODE, IDS_RF_CAT_CALCULATEABLES, kyPropsChangesOthers);
    KyrStringArray options;
    for (int i = 0; i < 3; ++i) options.Add(CalculationModeCaption(i));
    info.m_vChoices = KYRVariant(options);
    return S_OK;
  }
  const bool standard = is(name, L"Standard"), rodClass = is(name, L"Class"), diameter = is(name, L"Diameter");
  if (!standard && !rodClass && !diameter) return E_FAIL;
  KyrStringArray list;
  if (IVeskRodTablePtr table = newRodTable()) {
    if (standard) {
      table->GetStandards(list);
    } else {
      table->AddStandardFilter(m_rod->GetStdName().c_str());
      if (rodClass) {
        table->GetClasses(list);
      } else {
        table->AddClassFilter(m_rod->GetClass().c_str());
        KyrRealArray diameters;
        table->GetDiameters(diameters);
        std::vector<double> values(diameters.begin(), diameters.end());
        std::sort(values.begin(), values.end());
        for (double d : values) list.Add(FormatRealFixed(d, 7, true));
      }
    }
  }
  if (diameter) {
    describe(info, list.IsEmpty() ? kyPropReal : kyPropRealChoice, IDS_RF_PROP_DIAMETER, IDS_RF_CAT_REINFORCEMENT,
             kyPropsChangesOthers);
  } else {
    if (!list.IsEmpty()) list = sorted(list);
    describe(info, list.IsEmpty() ? kyPropText : kyPropTextChoice, standard ? IDS_RF_PROP_STANDARD : IDS_RF_PROP_CLASS,
             IDS_RF_CAT_REINFORCEMENT, kyPropsChangesOthers);
  }
  if (!list.IsEmpty()) info.m_vChoices = KYRVariant(list);
  return S_OK;
}
