// The group of properties a distribution shows for the bar or dot it lays: the bar's own, regrouped,
// with the mass of all the bars laid.
#pragma once

#include <vector>

#include "kyBaseRod.h"
#include "kytyp/IKyPropertySource.h"

class VeskRodDistributionProperties : public virtual IKyPropertySource,
                                      public virtual IKyPropertyObservable,
                                      public IKyPropertyObserver {
 public:
  VeskRodDistributionProperties(IVeskBaseRod* rod, IKyPropertyObservable* distribution, int32_t count);
  ~VeskRodDistributionProperties() override;
  VeskRodDistributionProperties(const VeskRodDistributionProperties&) = delete;
  VeskRodDistributionProperties& operator=(const VeskRodDistributionProperties&) = delete;

  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT addObserver(IKyPropertyObserver* observer) override;
  HRESULT removeObserver(IKyPropertyObserver* observer) override;
  // "Total" of the distribution: the observers read "Mass" again.
  void OnPropertyChanged(const wchar_t* name, DWORD kind) override;

 private:
  // The bar while it lives and is not erased.
  MObjPtr<IVeskBaseRod> bar() const;

  KyWeakPtr<IVeskBaseRod> m_bar;
  kyrWorkID m_barId;
  KyWeakPtr<IKyPropertyObservable> m_distribution;
  int32_t m_count = 0;
  std::vector<IKyPropertyObserver*> m_observers;
};

// The category "Reinforcement bar" of the bar's texts.
KyrStringW RodBarCategoryText();
