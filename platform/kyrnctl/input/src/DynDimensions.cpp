// Dynamic dimensions and the transient drawing service: kept, not drawn.
#include "kyrnctl/KyDynDimensions.h"

#include <cmath>

#include "kytyp/KyJournal.h"

namespace {
bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

HRESULT KyDynDimensionSet::AddLinear(int id, const KyGePoint3d& start, const KyGePoint3d& end, const wchar_t* label,
                                     double size, int kind, const KyGeVector3d&) {
  if (!finite(start) || !finite(end) || !std::isfinite(size)) return E_INVALIDARG;
  Remove(id);
  KyDynDimension d;
  d.id = id;
  d.start = start;
  d.end = end;
  d.label = label ? label : L"";
  d.size = size;
  d.kind = kind;
  d.value = start.distanceTo(end);
  m_dims.push_back(d);
  return S_OK;
}

HRESULT KyDynDimensionSet::AddArc(int id, const KyGePoint3d& start, const KyGePoint3d& end, const KyGePoint3d& centre,
                                  double size, const wchar_t* label) {
  if (!finite(start) || !finite(end) || !finite(centre) || !std::isfinite(size)) return E_INVALIDARG;
  Remove(id);
  KyDynDimension d;
  d.id = id;
  d.arc = true;
  d.start = start;
  d.end = end;
  d.centre = centre;
  d.label = label ? label : L"";
  d.size = size;
  d.value = centre.distanceTo(start);
  m_dims.push_back(d);
  return S_OK;
}

KyDynDimension* KyDynDimensionSet::Get(int id) {
  for (KyDynDimension& d : m_dims)
    if (d.id == id) return &d;
  return nullptr;
}

HRESULT KyDynDimensionSet::SetValue(int id, double value) {
  KyDynDimension* d = Get(id);
  if (!d) return E_INVALIDARG;
  if (!std::isfinite(value)) return E_INVALIDARG;
  d->value = value;
  return S_OK;
}

HRESULT KyDynDimensionSet::SetFlags(int id, DWORD flags) {
  KyDynDimension* d = Get(id);
  if (!d) return E_INVALIDARG;
  if (flags & kyDimCurrent)
    for (KyDynDimension& other : m_dims) other.flags &= ~kyDimCurrent;
  d->flags = flags;
  return S_OK;
}

HRESULT KyDynDimensionSet::Remove(int id) {
  for (auto it = m_dims.begin(); it != m_dims.end(); ++it)
    if (it->id == id) {
      m_dims.erase(it);
      return S_OK;
    }
  return S_FALSE;
}

KyDynDimension* KyDynDimensionSet::active() {
  KyDynDimension* first = nullptr;
  for (KyDynDimension& d : m_dims) {
    if (!(d.flags & kyDimEditable) || (d.flags & kyDimDisabled)) continue;
    if (d.flags & kyDimCurrent) return &d;
    if (!first) first = &d;
  }
  return first;
}

void KyDynDimensionSet::switchActive() {
  std::vector<size_t> editable;
  size_t current = SIZE_MAX;
  for (size_t i = 0; i < m_dims.size(); ++i) {
    if (!(m_dims[i].flags & kyDimEditable) || (m_dims[i].flags & kyDimDisabled)) continue;
    if (m_dims[i].flags & kyDimCurrent) current = editable.size();
    editable.push_back(i);
  }
  if (editable.empty()) return;
  const size_t next = current == SIZE_MAX ? (editable.size() > 1 ? 1 : 0) : (current + 1) % editable.size();
  for (KyDynDimension& d : m_dims) d.flags &= ~kyDimCurrent;
  m_dims[editable[next]].flags |= kyDimCurrent;
}

// ---- transient drawing ----

HRESULT KyTransientDrawing::Show(int id, const kyrGeomEntArray& entries) {
  m_shown[id] = entries;
  kyrJournal(L"transient", L"Show " + std::to_wstring(id) + L" " + std::to_wstring(entries.GetSize()));
  return S_OK;
}

HRESULT KyTransientDrawing::Remove(int id) {
  kyrJournal(L"transient", L"Remove " + std::to_wstring(id));
  return m_shown.erase(id) ? S_OK : S_FALSE;
}

HRESULT KyTransientDrawing::Highlight(int id) {
  m_highlight = id;
  kyrJournal(L"transient", L"Highlight " + std::to_wstring(id));
  return S_OK;
}

HRESULT KyTransientDrawing::Attach(void* view, int, int) {
  m_view = view;
  return S_OK;
}

HRESULT KyTransientDrawing::Clear() {
  m_preview.RemoveAll();
  return S_OK;
}

HRESULT KyTransientDrawing::Add(const kyrGeomEntArray& entries) {
  for (const KyrEntityGeometry& e : entries) m_preview.Add(e);
  return S_OK;
}

HRESULT KyTransientDrawing::Refresh() {
  ++m_refreshes;
  kyrJournal(L"transient", L"Refresh " + std::to_wstring(m_preview.GetSize()));
  return S_OK;
}

KyTransientDrawing* kyrTransientDrawing() {
  static KyTransientDrawing service;
  return &service;
}
