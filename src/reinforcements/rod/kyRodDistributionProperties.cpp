// The bar's properties inside a distribution's property list.
#include "kyRodDistributionProperties.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "kyCommonRod.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfResources.h"

namespace {
bool same(const wchar_t* a, const wchar_t* b) { return a && b && lstrcmpiW(a, b) == 0; }

constexpr const wchar_t* kNames[] = {L"Diameter", L"Class", L"View", L"Length", L"Mass", L"Use in specification",
                                     L"Position", L"Calculation mode"};
// The bar's own spelling of a name given in any letter case.
const wchar_t* systemName(const wchar_t* name) {
  for (const wchar_t* n : kNames)
    if (same(name, n)) return n;
  return name;
}
}  // namespace

VeskRodDistributionProperties::VeskRodDistributionProperties(IVeskBaseRod* rod, IKyPropertyObservable* distribution,
                                                             int32_t count)
    : m_bar(rod), m_barId(rod ? rod->ID() : kyrWorkID()), m_distribution(distribution), m_count(count) {
  if (distribution) distribution->addObserver(this);
}

VeskRodDistributionProperties::~VeskRodDistributionProperties() {
  IKyPropertyObservable* observable = m_distribution.GetPtr();
  if (observable) {
    observable->removeObserver(this);
  } else if (m_distribution.m_p) {
    KYR_TRACE_E(E_POINTER, L"LOGERRIF vovor, expr:!pObservable ");
  }
}

MObjPtr<IVeskBaseRod> VeskRodDistributionProperties::bar() const {
  MObjPtr<IVeskBaseRod> rod = m_bar.Lock();
  if (!rod) return rod;
  // An erased bar counts as gone, though its document keeps it for undo.
  if (!m_barId.IsNull() && gpKyObjManager && !MObjPtr<IKyObject>(gpKyObjManager->getObject(m_barId), false))
    return MObjPtr<IVeskBaseRod>();
  return rod;
}

HRESULT VeskRodDistributionProperties::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  if (!bar()) return E_POINTER;
  names.RemoveAll();
  for (const wchar_t* n : kNames) names.Add(KyrStringW(n));
  return S_OK;
}

HRESULT VeskRodDistributionProperties::getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) {
  MObjPtr<IVeskBaseRod> rod = bar();
  if (!rod) return E_POINTER;
  const bool byItems = rod->GetCalculationMode() == kCalcByItems;
  if (same(name, L"Info")) {
    KYRVariant text;
    ERRRET2(rod->getProperty(L"Name", kind, text));
    const std::wstring position = rod->GetPosition().c_str();
    const std::wstring info = byItems ? position + L" - " + std::to_wstring(m_count) + L" x " + text.GetAsString().c_str()
                                      : position + L" - " + text.GetAsString().c_str();
    value = KYRVariant(KyrStringW(info.c_str()));
    return S_OK;
  }
  KYRVariant data;
  ERRRET2(rod->getProperty(systemName(name), kind, data));
  if (same(name, L"Mass")) {
    if (!KYR_ASSERT(data.GetType() == KYRVariant::kDouble)) return E_UNEXPECTED;
    if (byItems) data = KYRVariant(data.GetAsDouble() * m_count);
  }
  value = data;
  return S_OK;
}

HRESULT VeskRodDistributionProperties::setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) {
  MObjPtr<IVeskBaseRod> rod = bar();
  if (!rod) return E_POINTER;
  return rod->setProperty(systemName(name), kind, value);
}

HRESULT VeskRodDistributionProperties::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) {
  MObjPtr<IVeskBaseRod> rod = bar();
  if (!rod) return E_POINTER;
  ERRRET2(rod->getPropertyInfo(systemName(name), info, kind));
  if (same(name, L"Diameter") || same(name, L"Class") || same(name, L"View") || same(name, L"Length")) {
    info.m_sCategory = RodBarCategoryText();
  } else if (same(name, L"Mass")) {
    info.m_sCategory = RFLoadString(IDS_RF_CAT_PARAMETERS);
    info.m_nFlags |= kyPropsReadOnly;
  } else if (same(name, L"Use in specification") || same(name, L"Position")) {
    info.m_sCategory = RFLoadString(IDS_RF_CAT_REQUISITES);
  }
  return S_OK;
}

HRESULT VeskRodDistributionProperties::addObserver(IKyPropertyObserver* observer) {
  if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) return S_FALSE;
  m_observers.push_back(observer);
  return S_OK;
}

HRESULT VeskRodDistributionProperties::removeObserver(IKyPropertyObserver* observer) {
  const auto at = std::find(m_observers.begin(), m_observers.end(), observer);
  if (at == m_observers.end()) return S_FALSE;
  m_observers.erase(at);
  return S_OK;
}

void VeskRodDistributionProperties::OnPropertyChanged(const wchar_t* name, DWORD kind) {
  if (!name || std::wcscmp(name, L"Total") != 0) return;
  const std::vector<IKyPropertyObserver*> observers = m_observers;
  for (IKyPropertyObserver* o : observers) o->OnPropertyChanged(L"Mass", kind);
}

MObjPtr<IKyPropertySource> VeskBaseRod::CreateDistributionProperties(IKyObject* distribution) {
  MComQIPtr<IKyPropertyObservable, &IID_IKyPropertyObservable> observable(distribution);
  if (!KYR_ASSERT(observable.p != nullptr)) return MObjPtr<IKyPropertySource>();
  // The number of bars the distribution lays.
  int32_t count = 0;
  MComQIPtr<IKyPropertySource, &IID_IKyPropertySource> source(distribution);
  KYRVariant total;
  if (source && SUCCEEDED(source->getProperty(L"Total", kyPropsObject, total))) count = total.GetAsInt();
  auto* made = new VeskRodDistributionProperties(static_cast<IVeskBaseRod*>(this), observable, count);
  return MObjPtr<IKyPropertySource>(static_cast<IKyPropertySource*>(made), false);
}
