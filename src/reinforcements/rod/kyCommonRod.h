// The rebar data every bar carries (standard, class, diameter, length, how it is counted), checked
// against the rebar standards table, and IRod, the interface of everything that is a bar.
#pragma once

#include <cstdint>

#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrarray.h"
#include "reinforcement/rfStandardTables.h"
#include "module/rfHelpers.h"

class IKyrStream;

inline constexpr IID IID_IRod = KYR_GUID("B8BC056E-3E23-4F77-A4ED-080E39ECA8C4");

// How a bar is counted in specifications.
enum CalculationMode : int32_t { kCalcByItems = 0, kCalcByRunningMeters = 1, kCalcByLength = 2 };

// The calculation modes in the order a property offers them, with their option texts.
struct CalculationModeOption {
  CalculationMode m_mode;
  const wchar_t* m_english;
  const wchar_t* m_russian;
};
extern const CalculationModeOption g_calculationModeOptions[3];

// A fresh rebar standards table: filters narrow the view they are applied to. Null when the platform
// cannot make one.
IVeskRodTablePtr newRodTable();

// The bar interface. The part registers its id while it lives, so the object's query answers it.
class IRod : public virtual IKyObject {
 public:
  IRod() { RegisterInterface(IID_IRod, this); }
  IRod(const IRod&) : IKyObject() { RegisterInterface(IID_IRod, this); }
  IRod& operator=(const IRod&) { return *this; }
  ~IRod() override { RemoveIID(IID_IRod); }

  virtual double GetLength() = 0;
  virtual HRESULT SetLength(double length) = 0;
  virtual double GetDiameter() = 0;
  virtual HRESULT SetDiameter(double diameter) = 0;
  virtual KyrStringW GetStdName() = 0;
  virtual HRESULT SetStdName(const KyrStringW& standard) = 0;
  virtual KyrStringW GetClass() = 0;
  virtual HRESULT SetClass(const KyrStringW& rodClass) = 0;
  virtual HRESULT SetStdClassDiameterAtOnce(const KyrStringW& standard, const KyrStringW& rodClass, double diameter) = 0;
  virtual int32_t GetCalculationMode() = 0;
  virtual HRESULT SetCalculationMode(int32_t mode) = 0;
};
typedef MComQIPtr<IRod, &IID_IRod> IRodPtr;

// Told before a common rod's data changes; not reference-counted.
class IKyCommonRodObserver {
 public:
  virtual void OnCommonRodChanged() = 0;

 protected:
  ~IKyCommonRodObserver() = default;
};


// The head of an entity record of major version 1 (flags, then the axis or the point form); the
// length of the point form into length when given. E_FAIL when the axis is not a polyline.
HRESULT ReadOldRecord1Head(IKyrStream* pStream, double* length);

class KyCommonRod : public IRod {
 public:
  KyCommonRod();
  KyCommonRod(const KyCommonRod& src);
  KyCommonRod& operator=(const KyCommonRod& src);
  ~KyCommonRod() override = default;

  // ---- overridables ----
  virtual HRESULT Write(IKyrStream* pStream);
  virtual HRESULT Read(IKyrStream* pStream);
  virtual void ResetFromStandard();
  virtual KyrStringW GetDesignation();
  virtual double GetMass();
  virtual void NotifyObservers();
  virtual void OnDiameterChanged(double oldDiameter);
  // A new rebar standards table; null when the platform cannot make one.
  virtual IVeskRodTablePtr GetRodTable();

  // ---- IRod ----
  double GetLength() override { return m_rLength; }
  HRESULT SetLength(double length) override;
  double GetDiameter() override { return m_rDiameter; }
  HRESULT SetDiameter(double diameter) override;
  KyrStringW GetStdName() override { return m_strStandard; }
  HRESULT SetStdName(const KyrStringW& standard) override;
  KyrStringW GetClass() override { return m_strClass; }
  HRESULT SetClass(const KyrStringW& rodClass) override;
  HRESULT SetStdClassDiameterAtOnce(const KyrStringW& standard, const KyrStringW& rodClass, double diameter) override;
  int32_t GetCalculationMode() override { return m_calcMode; }
  HRESULT SetCalculationMode(int32_t mode) override;

  // S_FALSE without a table; DISP_E_BADINDEX when the table has no row of that standard and
  // class; else the diameter snaps to the nearest listed one.
  HRESULT ValidateStandardClassDiameter(const KyrStringW& standard, const KyrStringW& rodClass, double& diameter);
  bool AddObserver(IKyCommonRodObserver* observer);
  bool RemoveObserver(IKyCommonRodObserver* observer);
  // The rebar values out of the older whole-entity records of major versions 1 and 2.
  HRESULT Read1(IKyrStream* pStream, WORD wMinor, WORD wRevision);
  HRESULT Read2(IKyrStream* pStream, WORD wMinor, WORD wRevision);

  static double GetMassPerMeter(const KyrStringW& standard, const KyrStringW& rodClass, double diameter);
  static double GetMassForLength(const KyrStringW& standard, const KyrStringW& rodClass, double diameter, double length);
  static KyrStringW FormatDesignation(const KyrStringW& rodClass, double diameter, double length);
  static KyrStringW FormatRunningDesignation(const KyrStringW& rodClass, double diameter);

 private:
  HRESULT FixClass();
  HRESULT FixDiameter();

  KyrArray<IKyCommonRodObserver*, IKyCommonRodObserver*> m_observers;
  KyrStringW m_strClass;
  KyrStringW m_strStandard;
  double m_rDiameter = 10.0;
  double m_rLength = 300.0;
  int32_t m_calcMode = kCalcByItems;
};
