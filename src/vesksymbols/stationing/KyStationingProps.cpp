// The stationing in the property browser, and what becomes of masters and slaves when one of them
// is erased.
#include <cwctype>
#include <string>

#include "kyrrt/kyrdebug.h"
#include "kytyp/KYRVariant.h"
#include "module/VeskSymbols.h"
#include "stationing/KyStationing.h"
#include "stationing/KyStationingCommands.h"

namespace {

bool sameName(const wchar_t* a, const wchar_t* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

constexpr const wchar_t* kOwnNames[] = {L"Title",    L"Number",      L"Offset",    L"Type",
                                        L"Distance", L"Associative", L"Mark type", L"User type"};

KYRVariant choices(std::initializer_list<UINT> ids) {
  KYRVariant list;
  list.SetArrayType(KYRVariant::kStringArray);
  for (UINT id : ids) list.Add(KYRVariant(LS(id).c_str()));
  return list;
}

}  // namespace

HRESULT KyStationing::getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) {
  names.RemoveAll();
  IKyEntity* mark = markEntity(m_mark);
  if (!mark) {
    KYR_ASSERT(!"Unknown mark type");
    return E_FAIL;
  }
  mark->getPropertyNames(names, kindMask);
  for (const wchar_t* name : kOwnNames) names.Add(KyrStringW(name));
  return S_OK;
}

HRESULT KyStationing::getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) {
  if (sameName(name, L"Info")) {
    value = KYRVariant((std::wstring(LS(58031).c_str()) + L"\r\n" + GetTitle().c_str() + L"\r\n" +
                        GetStationingText().c_str())
                           .c_str());
    return S_OK;
  }
  IKyEntity* mark = markEntity(m_mark);
  if (!mark) {
    KYR_ASSERT(!"Unknown mark type");
    return E_FAIL;
  }
  if (SUCCEEDED(mark->getProperty(name, kind, value))) return S_OK;
  if (sameName(name, L"Title")) return value = KYRVariant(GetName()), S_OK;
  if (sameName(name, L"Number")) return value = KYRVariant(GetNumber()), S_OK;
  if (sameName(name, L"Offset")) return value = KYRVariant(GetOffset()), S_OK;
  if (sameName(name, L"User type")) return value = KYRVariant(GetUserType()), S_OK;
  if (sameName(name, L"Distance")) return value = KYRVariant(GetDistance()), S_OK;
  if (sameName(name, L"Type")) return value = KYRVariant(GetType()), S_OK;
  if (sameName(name, L"Associative")) return value = KYRVariant(GetAssociativity()), S_OK;
  if (sameName(name, L"Mark type")) return value = KYRVariant(GetMark()), S_OK;
  return E_FAIL;
}

HRESULT KyStationing::setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) {
  if (sameName(name, L"Title")) return SetName(value.GetAsString().c_str());
  if (sameName(name, L"Number")) return SetNumber(value.GetAsInt());
  if (sameName(name, L"Offset")) return SetOffset(value.GetAsDouble());
  if (sameName(name, L"User type")) return SetUserType(value.GetAsString().c_str());
  if (sameName(name, L"Distance")) return SetDistance(value.GetAsDouble());
  if (sameName(name, L"Type")) {
    int32_t index = -1;
    if (value.GetType() == KYRVariant::kString) {
      if (value.GetAsString() == LS(58032)) index = 0;
      if (value.GetAsString() == LS(58033)) index = 1;
    } else {
      index = value.GetAsInt();
    }
    return index == 0 || index == 1 ? SetType(index) : E_FAIL;
  }
  writeEnabled();
  IKyEntity* mark = markEntity(m_mark);
  return mark ? mark->setProperty(name, kind, value) : E_FAIL;
}

HRESULT KyStationing::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) {
  IKyEntity* mark = markEntity(m_mark);
  if (!mark) {
    KYR_ASSERT(!"Unknown mark type");
    return E_FAIL;
  }
  if (SUCCEEDED(mark->getPropertyInfo(name, info, kind))) return S_OK;
  const int32_t slave = isSlave() ? 1 : 0;
  if (sameName(name, L"Title")) return info.m_nKind = 3, info.m_sCaption = LS(58044), S_OK;
  if (sameName(name, L"User type")) return info.m_nKind = 3, info.m_sCaption = LS(58064), S_OK;
  if (sameName(name, L"Number")) return info.m_nKind = 1, info.m_nFlags = 8 | slave, info.m_sCaption = LS(58005), S_OK;
  if (sameName(name, L"Offset")) return info.m_nKind = 2, info.m_nFlags = 8 | slave, info.m_sCaption = LS(58045), S_OK;
  if (sameName(name, L"Distance")) {
    info.m_nKind = 2;
    info.m_nFlags = 8 | (m_associativity == kyrsa_None ? 4 : 0) | slave;
    info.m_sCaption = LS(58040);
    return S_OK;
  }
  info.m_nKind = 23;
  if (sameName(name, L"Type")) {
    info.m_nFlags = 8 | slave;
    info.m_sCaption = LS(58046);
    info.m_vChoices = choices({58032, 58033});
    return S_OK;
  }
  if (sameName(name, L"Associative")) {
    info.m_nFlags = 1;
    info.m_sCaption = LS(58038);
    info.m_vChoices = choices({58047, 58048, 58049});
    return S_OK;
  }
  if (sameName(name, L"Mark type")) {
    info.m_nFlags = 1;
    info.m_sCaption = LS(58052);
    info.m_vChoices = choices({58050, 58051});
    return S_OK;
  }
  return E_FAIL;
}

// An erased master frees its slaves; an erased slave may leave its master free. Undoing the
// erasure brings the stationing back as it was stored.
HRESULT KyStationing::onErase(bool erasing) {
  if (!erasing) return S_OK;
  if (m_associativity == kyrsa_Master) {
    kyrWorkIDArray slaves;
    StationingSlavesOf(ID(), slaves);
    for (int32_t i = 0; i < slaves.GetSize(); ++i)
      if (MObjPtr<KyStationing> slave = KyStationingOf(slaves[i])) {
        slave->writeEnabled();
        slave->setAssociativity(kyrsa_None);
        slave->SetOwner(kyrWorkID());
      }
  } else if (m_associativity == kyrsa_Slave) {
    const kyrWorkID master = m_owner;
    m_associativity = kyrsa_None;
    m_owner = kyrWorkID();
    FreeMasterIfAlone(master);
  }
  return S_OK;
}

HRESULT KyStationing::onExplode(kyrGeomEntArray& parts) {
  IKyEntity* mark = markEntity(m_mark);
  if (!mark) {
    KYR_ASSERT(!"Unknown mark type");
    return E_FAIL;
  }
  return mark->onExplode(parts);
}
