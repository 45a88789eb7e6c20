// Identifiers of the reinforcement module's interfaces and classes that its shared records and
// the other modules name, and the grouping criterion interface the parts updater compares.
#pragma once

#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IRFMetalRolling = KYR_GUID("EA019369-CB41-457B-84D6-09924F37E26D");
inline constexpr IID IID_IRFVirtualRodInternal = KYR_GUID("5A8C8114-7DF2-4F6F-B7B6-13562ABAAFAA");
inline constexpr IID IID_IRFGroupCriteria = KYR_GUID("68A4DDD1-1819-48D7-B5C4-BEC8097EFB8B");
inline constexpr IID IID_IRFDocumentObject = KYR_GUID("76FF0394-E71C-4F97-AE83-1B5EFBC6BB0F");
inline constexpr IID IID_IRFItem = KYR_GUID("885A859E-8D95-4E33-B9F6-C196C7680591");
inline constexpr IID IID_IRFASFIndicator = KYR_GUID("76FA3AF3-FD5E-4E4A-806E-CA35E45BFC78");
inline constexpr IID IID_KyRfIndicator = KYR_GUID("1D13C6C7-9F91-4819-913E-18940938D912");
inline constexpr IID IID_IKyRfZone = KYR_GUID("A37C4E32-E94F-431A-980D-3AA6018C7A18");

// The own identifiers of the five project item classes (each answered with the object itself,
// anything else passed on to the next base: KYR_QUERY_OWN_IID).
inline constexpr IID IID_RFProjectItemClass1 = KYR_GUID("E7077EA4-EDD5-4BEA-8FBC-97A2FC561662");
inline constexpr IID IID_RFProjectItemClass2 = KYR_GUID("B97D6BDF-8A31-411D-896C-D9D0843657FB");
inline constexpr IID IID_RFProjectItemClass3 = KYR_GUID("1F4A4401-6135-4258-AFF4-9C0BB1B3B6E9");
inline constexpr IID IID_RFProjectItemClass4 = KYR_GUID("7EFBB0C9-AF5A-4172-955F-BFB3CA1DED5E");
inline constexpr IID IID_RFProjectItemClass5 = KYR_GUID("2C0D9BA1-16B6-43EF-AD47-3EAD12E4749A");

// What makes project objects "the same" for one part of a specification. Own operations in slot
// order; the criteria classes derive from it.
class IRFGroupCriteria : public virtual IKyObject {
 public:
  virtual bool IsEqual(IRFGroupCriteria* other) = 0;
  // The item kind of the part that collects such objects.
  virtual int32_t GetKind() = 0;
};
typedef MComQIPtr<IRFGroupCriteria, &IID_IRFGroupCriteria> RFGroupCriteriaPtr;
