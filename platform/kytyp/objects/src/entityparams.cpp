// The parameter set of one drawing object.
#include <cmath>

#include "kytyp/KyEntityParams.h"
#include "kyrcore/kyrtrace.h"

namespace {
kyrEntityParamDefaults g_defaults = nullptr;
}  // namespace

kyrEntityParamDefaults kyrSetEntityParamDefaults(kyrEntityParamDefaults hook) {
  const kyrEntityParamDefaults previous = g_defaults;
  g_defaults = hook;
  return previous;
}

KYRVariant KyEntityParams::value(int32_t id) const {
  if (const auto it = m_own.find(id); it != m_own.end()) return it->second;
  KYRVariant v;
  if (g_defaults && g_defaults(id, v)) return v;
  return KYRVariant();
}

HRESULT KyEntityParams::SetInt(int32_t id, int32_t v) {
  m_own[id] = KYRVariant(v);
  return S_OK;
}

HRESULT KyEntityParams::SetReal(int32_t id, double v) {
  RETERRIF(!std::isfinite(v), E_INVALIDARG);
  m_own[id] = KYRVariant(v);
  return S_OK;
}

HRESULT KyEntityParams::SetString(int32_t id, const wchar_t* v) {
  m_own[id] = KYRVariant(v ? v : L"");
  return S_OK;
}

HRESULT KyEntityParams::Reset(int32_t id) { return m_own.erase(id) ? S_OK : S_FALSE; }

HRESULT KyEntityParams::ListOwnIds(kyrIntArray& ids) {
  ids.RemoveAll();
  for (const auto& [id, v] : m_own) ids.Add(id);
  return S_OK;
}

HRESULT KyEntityParams::CopyAll(IKyEntityParams* from, int32_t) {
  RETERRIF(!from, E_POINTER);
  if (auto* same = dynamic_cast<KyEntityParams*>(from)) {
    m_own = same->m_own;
    return S_OK;
  }
  // Another implementation only lists its ids: their values come through its typed getters as reals.
  kyrIntArray ids;
  ERRRET2(from->ListOwnIds(ids));
  m_own.clear();
  for (int32_t id : ids) m_own[id] = KYRVariant(from->GetReal(id));
  return S_OK;
}
