#include "project/storage/rfInMemoryStorage.h"

#include "kyrcore/kyrtrace.h"

namespace {
kyrWorkID translated(const RFIdMap& map, const kyrWorkID& id) {
  kyrWorkID to;
  return map.Lookup(id, to) ? to : kyrWorkID();
}
}  // namespace

HRESULT RFInMemoryStorage::SetID(const kyrWorkID& id) {
  RETERRIF(id.IsNull(), E_FAIL);
  m_rfid = id;
  return S_OK;
}

HRESULT RFInMemoryStorage::SetProperty(const wchar_t* name, const KYRVariant& value) {
  return RFPutProperty(m_props, name, value);
}

HRESULT RFInMemoryStorage::setRef(RefMap& refs, const wchar_t* name, const kyrWorkID& rfid) {
  if (!name) return E_INVALIDARG;
  auto it = refs.find(name);
  if (it != refs.end() && it->second == rfid) return S_FALSE;
  refs[name] = rfid;
  return S_OK;
}

HRESULT RFInMemoryStorage::getRef(const RefMap& refs, const wchar_t* name, kyrWorkID& rfid) {
  auto it = name ? refs.find(name) : refs.end();
  if (it == refs.end()) return E_FAIL;
  rfid = it->second;
  return S_OK;
}

HRESULT RFInMemoryStorage::setId(kyrWorkID& held, const kyrWorkID& rfid) {
  if (held == rfid) return S_FALSE;
  held = rfid;
  return S_OK;
}

HRESULT RFInMemoryStorage::SetRefArray(const wchar_t* name, const RFIdArray& rfids) {
  if (!name) return E_INVALIDARG;
  auto it = m_refArrays.find(name);
  if (it != m_refArrays.end() && it->second.GetSize() == rfids.GetSize()) {
    bool same = true;
    for (int32_t i = 0; i < rfids.GetSize() && same; ++i) same = it->second[i] == rfids[i];
    if (same) return S_FALSE;
  }
  m_refArrays[name] = rfids;
  return S_OK;
}

HRESULT RFInMemoryStorage::SetOrigin(const KyGePoint3d& point) {
  if (m_origin.isEqualTo(point)) return S_FALSE;
  m_origin = point;
  return S_OK;
}

HRESULT RFInMemoryStorage::SetDirection(const KyGeVector3d& vector) {
  // Another length in the same direction is the same direction.
  if (m_direction.isCodirectionalTo(vector)) return S_FALSE;
  m_direction = vector;
  return S_OK;
}

HRESULT RFInMemoryStorage::GetID(kyrWorkID& id) {
  LOGWARNIF(m_rfid.IsNull(), S_FALSE);
  id = m_rfid;
  return S_OK;
}

HRESULT RFInMemoryStorage::GetProperty(const wchar_t* name, KYRVariant& value) {
  auto it = name ? m_props.find(name) : m_props.end();
  if (it == m_props.end()) return E_FAIL;
  value = it->second;
  return S_OK;
}

HRESULT RFInMemoryStorage::GetRefArray(const wchar_t* name, RFIdArray& rfids) {
  auto it = name ? m_refArrays.find(name) : m_refArrays.end();
  if (it == m_refArrays.end()) return E_FAIL;
  rfids = it->second;
  return S_OK;
}

void RFInMemoryStorage::TranslateIDs(const RFIdMap& map) {
  for (auto& [name, id] : m_biRefs) id = translated(map, id);
  for (auto& [name, id] : m_uniRefs) id = translated(map, id);
  for (auto& [name, ids] : m_refArrays) {
    for (int32_t i = ids.GetSize() - 1; i >= 0; --i) {
      kyrWorkID to;
      if (map.Lookup(ids[i], to))
        ids[i] = to;
      else
        ids.RemoveAt(i);
    }
  }
  m_rfid = translated(map, m_rfid);
  m_parent = translated(map, m_parent);
  m_link = translated(map, m_link);
}

RFIdSet RFInMemoryStorage::GetReferencedIDs() const {
  RFIdSet ids;
  for (const auto& [name, id] : m_biRefs) ids.Add(id);
  for (const auto& [name, id] : m_uniRefs) ids.Add(id);
  for (const auto& [name, arr] : m_refArrays)
    for (const kyrWorkID& id : arr) ids.Add(id);
  ids.Add(m_rfid);
  ids.Add(m_parent);
  ids.Add(m_link);
  return ids;
}
