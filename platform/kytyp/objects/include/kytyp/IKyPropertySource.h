// IKyPropertySource: named properties of an object as the property panel, the command panel and
// scripts read and write them, and the record that describes one property.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kytyp/KYRVariant.h"

inline constexpr IID IID_IKyPropertySource = KYR_GUID("00000037-0001-AAAA-AAAA-050B00000000");

// Request kinds (the kind argument) besides kyPropsObject and kyPropsEdit; the project's kinds are
// with the project database.
constexpr DWORD kyPropsCommand = 0x100000;
constexpr DWORD kyPropsRawName = 0x2000000;

// Flags of KyPropertyInfo::m_nFlags.
constexpr int32_t kyPropsReadOnly = 0x1;
// A change of the property changes other properties (their values, choices or presence).
constexpr int32_t kyPropsChangesOthers = 0x10;

// Answers of getProperty besides S_OK.
constexpr HRESULT kyPropsListByIndex = 0x0004BA07;
constexpr HRESULT kyPropsInfoAnswer = 0x0004BA08;

// Type codes of KyPropertyInfo::m_nKind (not the KYRVariant kinds).
enum KyPropertyKind : int32_t {
  kyPropInt = 1,
  kyPropReal = 2,
  kyPropText = 3,
  kyPropBool = 4,
  kyPropColour = 5,
  kyPropLineWeight = 6,
  kyPropLayer = 7,
  kyPropTextStyle = 8,
  kyPropRealChoice = 21,
  kyPropTextChoice = 22,
  kyPropIndexChoice = 23,
  kyPropStringChoice = 26,
  kyPropBrowse = 28,
  kyPropFile = 33,
  kyPropTextHeight = 43,
  kyPropHatch = 46,
  kyPropAngle = 50,
  kyPropDistance = 52,
};

// The description of one property; the caller makes it with these initial values.
struct KyPropertyInfo {
  int32_t m_nKind = 0;
  int32_t m_nFlags = 0;
  // The values offered (a string array for a choice).
  KYRVariant m_vChoices;
  KyrStringW m_sCaption;
  KyrStringW m_sText;
  KyrStringW m_sCategory;
  int32_t m_nIndex = -1;
  int64_t m_reserved = 0;
  int32_t m_nLast = 255;
};

struct IKyPropertySource : virtual IKyObject {
  // Appends the names of the properties of the kinds asked.
  virtual HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) = 0;
  // S_OK, a list answered by index, or E_FAIL for a name the source does not have.
  virtual HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) = 0;
  // Refuses a value it cannot take and leaves the property as it was.
  virtual HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) = 0;
  virtual HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) = 0;

  // Names other parts of the system use.
  HRESULT getProperties(KyrArray<KyrStringW>& names, DWORD kindMask) { return getPropertyNames(names, kindMask); }
  HRESULT setPropertyByName(const wchar_t* name, DWORD kind, const KYRVariant& value) {
    return setProperty(name, kind, value);
  }
};
