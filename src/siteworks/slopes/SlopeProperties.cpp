// The slope's named properties: its sizes, lineweights, hatch percent and the show switches.
#include <cwchar>

#include "kytyp/KYRVariant.h"
#include "slopes/CKySlope.h"

namespace {
enum class Kind { Real, Weight, Percent, Switch };
struct SlopeProperty {
  const wchar_t* name;
  Kind kind;
  bool listed;  // one of the names the slope hands out
};
constexpr SlopeProperty kProperties[] = {
    {L"SlopeStrokeStep", Kind::Real, true},           {L"SlopeShortStrokeHeight", Kind::Real, true},
    {L"SlopeLongStrokeHeight", Kind::Real, true},     {L"SlopeHatchPercent", Kind::Percent, true},
    {L"SlopeShowEdge", Kind::Switch, true},           {L"SlopeShowFoot", Kind::Switch, true},
    {L"SlopeShowBounds", Kind::Switch, true},         {L"SlopeEdgeLineweight", Kind::Weight, false},
    {L"SlopeBoundsLineweight", Kind::Weight, false},  {L"SlopeLongStrokesLineweight", Kind::Weight, false},
    {L"SlopeShortStrokesLineweight", Kind::Weight, false},
};

const SlopeProperty* find(const wchar_t* name) {
  for (const SlopeProperty& p : kProperties)
    if (name && std::wcscmp(p.name, name) == 0) return &p;
  return nullptr;
}
}  // namespace

HRESULT CKySlope::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const SlopeProperty& p : kProperties)
    if (p.listed) names.Add(KyrStringW(p.name));
  return S_OK;
}

HRESULT CKySlope::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  const SlopeProperty* p = find(name);
  if (!p) return E_INVALIDARG;
  const std::wstring key = name;
  if (key == L"SlopeStrokeStep") value = GetStrokeStep();
  if (key == L"SlopeShortStrokeHeight") value = GetShortStrokeHeight();
  if (key == L"SlopeLongStrokeHeight") value = GetLongStrokeHeight();
  if (key == L"SlopeHatchPercent") value = GetHatchPercent();
  if (key == L"SlopeShowEdge") value = GetShowEdge();
  if (key == L"SlopeShowFoot") value = GetShowFoot();
  if (key == L"SlopeShowBounds") value = GetShowBounds();
  if (key == L"SlopeEdgeLineweight") value = GetEdgeLineweight();
  if (key == L"SlopeBoundsLineweight") value = GetBoundsLineweight();
  if (key == L"SlopeLongStrokesLineweight") value = GetLongStrokesLineweight();
  if (key == L"SlopeShortStrokesLineweight") value = GetShortStrokesLineweight();
  return S_OK;
}

HRESULT CKySlope::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  const SlopeProperty* p = find(name);
  if (!p) return E_INVALIDARG;
  const std::wstring key = name;
  if (p->kind == Kind::Real && !(value.GetAsDouble() >= 0)) return E_INVALIDARG;
  if (key == L"SlopeStrokeStep") return SetStrokeStep(value.GetAsDouble());
  if (key == L"SlopeShortStrokeHeight") return SetShortStrokeHeight(value.GetAsDouble());
  if (key == L"SlopeLongStrokeHeight") return SetLongStrokeHeight(value.GetAsDouble());
  if (key == L"SlopeHatchPercent") return SetHatchPercent(value.GetAsInt());
  if (key == L"SlopeShowEdge") return SetShowEdge(value.GetAsBool());
  if (key == L"SlopeShowFoot") return SetShowFoot(value.GetAsBool());
  if (key == L"SlopeShowBounds") return SetShowBounds(value.GetAsBool());
  if (key == L"SlopeEdgeLineweight") return SetEdgeLineweight(value.GetAsInt());
  if (key == L"SlopeBoundsLineweight") return SetBoundsLineweight(value.GetAsInt());
  if (key == L"SlopeLongStrokesLineweight") return SetLongStrokesLineweight(value.GetAsInt());
  return SetShortStrokesLineweight(value.GetAsInt());
}

HRESULT CKySlope::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  const SlopeProperty* p = find(name);
  if (!p) return E_INVALIDARG;
  switch (p->kind) {
    case Kind::Real:
      info.m_nKind = kyPropDistance;
      break;
    case Kind::Weight:
      info.m_nKind = kyPropLineWeight;
      break;
    case Kind::Percent:
      info.m_nKind = kyPropInt;
      break;
    case Kind::Switch:
      info.m_nKind = kyPropBool;
      break;
  }
  info.m_sCaption = name;
  return S_OK;
}
