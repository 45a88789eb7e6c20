// The common rod data: table-checked setters, mass, designation and the stream records.
#include "kyCommonRod.h"

#include <clocale>
#include <cmath>
#include <cstdio>

#include "kyrcore/EnumDwordMapper.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyGeometryParam.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kValueTol = 1e-5;
constexpr wchar_t kDiameterSign[] = L"\xE712";

KYR_ENUM_MAPPER(CalculationModeMapper, CalculationMode, kCalcByItems) {
  Add(kCalcByItems, 0);
  Add(kCalcByRunningMeters, 1);
  Add(kCalcByLength, 2);
}

bool containsText(const KyrStringArray& list, const KyrStringW& text) {
  for (const KyrStringW& s : list)
    if (s == text) return true;
  return false;
}


const wchar_t* runningMetersUnit() {
  return gpKyContext && gpKyContext->getLanguage() == kyLanguageRussian ? L"\x43C.\x43F" : L"rm";
}
}  // namespace

IVeskRodTablePtr newRodTable() {
  if (!gpKyObjManager) return IVeskRodTablePtr();
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IVeskRodTable, 0), false);
  return IVeskRodTablePtr(object.p);
}

const CalculationModeOption g_calculationModeOptions[3] = {
    {kCalcByItems, L"By items", L"\x41E\x442\x434\x435\x43B\x44C\x43D\x43E\x439 \x43F\x43E\x437\x438\x446\x438\x435\x439"},
    {kCalcByLength, L"By length", L"\x41F\x43E \x434\x43B\x438\x43D\x435 "},
    {kCalcByRunningMeters, L"By running meters", L"\x41F\x43E\x433\x43E\x43D\x43D\x44B\x43C\x438 \x43C\x435\x442\x440\x430\x43C\x438"},
};

KyCommonRod::KyCommonRod() : m_strClass(L"\x410-III (\x410\x34\x30\x30)"), m_strStandard(L"\x413\x41E\x421\x422 5781-82") {}

KyCommonRod::KyCommonRod(const KyCommonRod& src)
    : IKyObject(), IRod(src), m_strClass(src.m_strClass), m_strStandard(src.m_strStandard),
      m_rDiameter(src.m_rDiameter), m_rLength(src.m_rLength), m_calcMode(src.m_calcMode) {
  m_observers = src.m_observers;
}

KyCommonRod& KyCommonRod::operator=(const KyCommonRod& src) {
  if (this == &src) return *this;
  m_observers = src.m_observers;
  m_strClass = src.m_strClass;
  m_strStandard = src.m_strStandard;
  m_rDiameter = src.m_rDiameter;
  m_rLength = src.m_rLength;
  m_calcMode = src.m_calcMode;
  return *this;
}

IVeskRodTablePtr KyCommonRod::GetRodTable() { return newRodTable(); }

void KyCommonRod::NotifyObservers() {
  // A copy, so an observer may remove itself while being told.
  const auto observers = m_observers;
  for (IKyCommonRodObserver* o : observers)
    if (o) o->OnCommonRodChanged();
}

void KyCommonRod::OnDiameterChanged(double /*oldDiameter*/) {}

bool KyCommonRod::AddObserver(IKyCommonRodObserver* observer) { return m_observers.AddUnique(observer); }
bool KyCommonRod::RemoveObserver(IKyCommonRodObserver* observer) { return m_observers.RemoveValue(observer); }

HRESULT KyCommonRod::SetLength(double length) {
  if (!std::isfinite(length) || length < -kValueTol) return E_INVALIDARG;
  if (std::fabs(length - m_rLength) <= kValueTol) return S_FALSE;
  NotifyObservers();
  m_rLength = length;
  return S_OK;
}

HRESULT KyCommonRod::SetDiameter(double diameter) {
  if (!std::isfinite(diameter)) return E_INVALIDARG;
  if (IVeskRodTablePtr table = GetRodTable()) {
    table->AddStandardFilter(GetStdName().c_str());
    table->AddClassFilter(GetClass().c_str());
    const int32_t row = table->FindNearestDiameter(diameter);
    if (row < 0) return DISP_E_BADINDEX;
    diameter = table->GetDiameter(row);
  }
  if (std::fabs(diameter - m_rDiameter) <= kValueTol) return S_FALSE;
  NotifyObservers();
  const double old = m_rDiameter;
  m_rDiameter = diameter;
  OnDiameterChanged(old);
  return S_OK;
}

HRESULT KyCommonRod::SetClass(const KyrStringW& rodClass) {
  if (rodClass == m_strClass) return S_FALSE;
  if (IVeskRodTablePtr table = GetRodTable()) {
    table->AddStandardFilter(GetStdName().c_str());
    KyrStringArray classes;
    table->GetClasses(classes);
    if (!containsText(classes, rodClass)) return DISP_E_BADINDEX;
  }
  NotifyObservers();
  m_strClass = rodClass;
  FixDiameter();
  return S_OK;
}

HRESULT KyCommonRod::SetStdName(const KyrStringW& standard) {
  if (standard == m_strStandard) return S_FALSE;
  if (IVeskRodTablePtr table = GetRodTable()) {
    KyrStringArray standards;
    table->GetStandards(standards);
    if (!containsText(standards, standard)) return DISP_E_BADINDEX;
  }
  NotifyObservers();
  m_strStandard = standard;
  if (FixClass() != S_OK) FixDiameter();
  return S_OK;
}

HRESULT KyCommonRod::FixClass() {
  IVeskRodTablePtr table = GetRodTable();
  if (!table) return E_POINTER;
  table->AddStandardFilter(GetStdName().c_str());
  KyrStringArray classes;
  table->GetClasses(classes);
  if (containsText(classes, m_strClass)) return S_FALSE;
  const int32_t row = table->FindNearestDiameter(GetDiameter());
  if (row < 0) return E_FAIL;
  return static_cast<IRod*>(this)->SetClass(table->GetClass(row));
}

HRESULT KyCommonRod::FixDiameter() {
  IVeskRodTablePtr table = GetRodTable();
  if (!table) return E_POINTER;
  table->AddStandardFilter(GetStdName().c_str());
  table->AddClassFilter(GetClass().c_str());
  const int32_t row = table->FindNearestDiameter(GetDiameter());
  if (row < 0) return E_FAIL;
  const double d = table->GetDiameter(row);
  if (std::fabs(d - GetDiameter()) <= kValueTol) return S_FALSE;
  return static_cast<IRod*>(this)->SetDiameter(d);
}

HRESULT KyCommonRod::ValidateStandardClassDiameter(const KyrStringW& standard, const KyrStringW& rodClass, double& diameter) {
  IVeskRodTablePtr table = GetRodTable();
  if (!table) return S_FALSE;
  table->AddStandardFilter(standard.c_str());
  table->AddClassFilter(rodClass.c_str());
  if (table->GetCount() <= 0) return DISP_E_BADINDEX;
  const int32_t row = table->FindNearestDiameter(diameter);
  if (row < 0) return E_INVALIDARG;
  diameter = table->GetDiameter(row);
  return S_OK;
}

HRESULT KyCommonRod::SetStdClassDiameterAtOnce(const KyrStringW& msStdName, const KyrStringW& msClass, double rDiameter) {
  if (!std::isfinite(rDiameter)) return E_INVALIDARG;
  ERRRET2(ValidateStandardClassDiameter(msStdName, msClass, rDiameter));
  bool stored = false;
  if (msStdName != m_strStandard) {
    m_strStandard = msStdName;
    stored = true;
  }
  if (msClass != m_strClass) {
    m_strClass = msClass;
    stored = true;
  }
  if (std::fabs(rDiameter - m_rDiameter) > kValueTol) {
    const double old = m_rDiameter;
    m_rDiameter = rDiameter;
    stored = true;
    OnDiameterChanged(old);
  }
  if (!stored) return S_FALSE;
  NotifyObservers();
  return S_OK;
}

HRESULT KyCommonRod::SetCalculationMode(int32_t mode) {
  if (mode == m_calcMode) return S_FALSE;
  NotifyObservers();
  m_calcMode = mode;
  return S_OK;
}

void KyCommonRod::ResetFromStandard() {
  IVeskRodTablePtr table = GetRodTable();
  if (!table) return;
  KyrStringArray standards;
  table->GetStandards(standards);
  if (standards.IsEmpty()) return;
  m_strStandard = standards[0];
  table->AddStandardFilter(m_strStandard.c_str());
  KyrStringArray classes;
  table->GetClasses(classes);
  if (classes.IsEmpty()) return;
  m_strClass = classes[0];
  table->AddClassFilter(m_strClass.c_str());
  KyrRealArray diameters;
  table->GetDiameters(diameters);
  if (!diameters.IsEmpty()) m_rDiameter = diameters[0];
}

double KyCommonRod::GetMassPerMeter(const KyrStringW& standard, const KyrStringW& rodClass, double diameter) {
  IVeskRodTablePtr table = newRodTable();
  if (!table) return 0.0;
  table->AddStandardFilter(standard.c_str());
  table->AddClassFilter(rodClass.c_str());
  table->AddDiameterFilter(diameter);
  if (table->GetCount() <= 0) return 0.0;
  return table->GetMassPerMeter(0);
}

double KyCommonRod::GetMassForLength(const KyrStringW& standard, const KyrStringW& rodClass, double diameter, double length) {
  return 0.001 * GetMassPerMeter(standard, rodClass, diameter) * length;
}

double KyCommonRod::GetMass() {
  IRod* rod = this;
  const int32_t mode = rod->GetCalculationMode();
  if (mode == kCalcByRunningMeters || mode == kCalcByLength)
    return GetMassPerMeter(rod->GetStdName(), rod->GetClass(), rod->GetDiameter());
  return GetMassForLength(rod->GetStdName(), rod->GetClass(), rod->GetDiameter(), rod->GetLength());
}

KyrStringW KyCommonRod::FormatDesignation(const KyrStringW& rodClass, double diameter, double length) {
  KyrStringW text;
  text.Format(L"%s%s %s, l=%s", kDiameterSign, FormatDouble(diameter, 7, true).c_str(), rodClass.c_str(),
              FormatDouble(std::floor(length + 0.5), 7, true).c_str());
  return text;
}

KyrStringW KyCommonRod::FormatRunningDesignation(const KyrStringW& rodClass, double diameter) {
  KyrStringW text;
  text.Format(L"%s%s %s, %s", kDiameterSign, FormatDouble(diameter, 7, true).c_str(), rodClass.c_str(), runningMetersUnit());
  return text;
}

KyrStringW KyCommonRod::GetDesignation() {
  IRod* rod = this;
  if (rod->GetCalculationMode() == kCalcByRunningMeters) return FormatRunningDesignation(rod->GetClass(), rod->GetDiameter());
  return FormatDesignation(rod->GetClass(), rod->GetDiameter(), rod->GetLength());
}

HRESULT KyCommonRod::Write(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  pStream->putVersion(2, 1, 0);
  pStream->putString(m_strClass);
  pStream->putString(m_strStandard);
  pStream->putDouble(m_rDiameter);
  pStream->putDouble(m_rLength);
  const DWORD mode = CalculationModeMapper().Exist(CalculationMode(m_calcMode))
                         ? CalculationModeMapper::ToDword(CalculationMode(m_calcMode))
                         : 0xFFFFFFFFu;
  pStream->putDword(mode);
  pStream->writeVersionBlockEnd();
  return S_OK;
}

HRESULT KyCommonRod::Read(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  WORD major = 0, minor = 0;
  const HRESULT hr = kyrReadVersion(pStream, L"KyCommonRod", 2, major, &minor);
  if (hr != S_OK) return hr == KYR_E_NEWER_VERSION ? hr : E_FAIL;
  pStream->getString(m_strClass);
  pStream->getString(m_strStandard);
  if (major == 1) {
    double dropped = 0.0;
    pStream->getDouble(dropped);
  }
  pStream->getDouble(m_rDiameter);
  pStream->getDouble(m_rLength);
  if (major == 2 && minor >= 1) {
    DWORD stored = 0;
    if (SUCCEEDED(pStream->getDword(stored)))
      m_calcMode = CalculationModeMapper().ExistDword(stored) ? CalculationModeMapper::ToEnum(stored) : kCalcByItems;
  }
  pStream->readVersionBlockEnd();
  return S_OK;
}

HRESULT KyCommonRod::Read2(IKyrStream* pStream, WORD /*wMinor*/, WORD /*wRevision*/) {
  RETERRIF(!pStream, E_INVALIDARG);
  DWORD dw = 0;
  KyrStringW s;
  double d = 0.0;
  BYTE b = 0;
  kyrWorkID id;
  kyrWorkIDArray ids;
  KyGeometryParam prm;
  KyGePoint3d pt;
  pStream->getDword(dw);
  pStream->getString(m_strClass);
  for (int i = 0; i < 3; ++i) pStream->getString(s);
  pStream->getString(m_strStandard);
  pStream->getDouble(m_rDiameter);
  for (int i = 0; i < 3; ++i) pStream->getDouble(d);
  pStream->getByte(b);
  pStream->getWorkID(id);
  pStream->getWorkIDArr(ids);
  pStream->getDouble(d);
  prm.read(pStream);
  pStream->getPoint(pt);
  pStream->getDouble(m_rLength);
  return S_OK;
}

HRESULT ReadOldRecord1Head(IKyrStream* pStream, double* length) {
  DWORD flags = 0;
  pStream->getDword(flags);
  KyGeometryParam prm;
  if (flags & 0x80) {
    KyGePoint3d pt;
    double d = 0.0;
    pStream->getPoint(pt);
    pStream->getDouble(length ? *length : d);
    prm.read(pStream);
    return S_OK;
  }
  KyrEntityGeometry ge, second;
  pStream->getGE(ge);
  if (ge.geometryType() != kKyrPolyline) {
    KYR_ASSERT(ge.geometryType() == kKyrPolyline);
    return E_FAIL;
  }
  pStream->getGE(second);
  KyrArray<double, double> values;
  pStream->getDoubleArr(values);
  for (int i = 0, n = ge.pline()->numVerts(); i < n; ++i) prm.read(pStream);
  double d = 0.0;
  DWORD dw = 0;
  for (int i = 0; i < 3; ++i) pStream->getDouble(d);
  for (int i = 0; i < 2; ++i) pStream->getDword(dw);
  for (int i = 0; i < 4; ++i) pStream->getDouble(d);
  kyrWorkIDArray ids;
  pStream->getWorkIDArr(ids);
  return S_OK;
}

HRESULT KyCommonRod::Read1(IKyrStream* pStream, WORD /*wMinor*/, WORD /*wRevision*/) {
  RETERRIF(!pStream, E_INVALIDARG);
  if (FAILED(ReadOldRecord1Head(pStream, &m_rLength))) return E_FAIL;
  pStream->getDouble(m_rDiameter);
  pStream->getString(m_strClass);
  return S_OK;
}
