// The grid's properties, by name: the five values of each axis ("X_From", "X_To", "X_Step",
// "X_Scale", "X_Label" and the same for Y and H), "DrawPlane", "DrawAbsCoord", and the read-only
// "Name". Numbers set this way are normalised with repair; a scale must stay above zero.
#include <cmath>
#include <cwchar>

#include "CKyGNBGrid.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrcore/kyrtrace.h"

namespace {
enum Field { kFrom, kTo, kStep, kScale, kLabel };

struct AxisName {
  const wchar_t* prefix;
  int axis;
  unsigned group;
};
constexpr AxisName kAxes[] = {{L"X_", kGNBAxisX, IDS_GNB_LENGTH}, {L"Y_", kGNBAxisY, IDS_GNB_WIDTH},
                              {L"H_", kGNBAxisH, IDS_GNB_DEEP}};
struct FieldName {
  const wchar_t* suffix;
  Field field;
  unsigned caption;
  bool withUnit;
};
constexpr FieldName kFields[] = {{L"From", kFrom, IDS_GNB_FROM, true},
                                 {L"To", kTo, IDS_GNB_TO, true},
                                 {L"Step", kStep, IDS_GNB_STEP, true},
                                 {L"Scale", kScale, IDS_GNB_SCALE, false},
                                 {L"Label", kLabel, IDS_GNB_LABEL, false}};
constexpr int kLabelNumber[] = {1, 2, 3};  // X, H, Y as the drawing's label texts number them

// The axis and field a name stands for; false for other names.
bool parseName(const wchar_t* name, const AxisName** axis, const FieldName** field) {
  if (!name) return false;
  for (const AxisName& a : kAxes) {
    if (std::wcsncmp(name, a.prefix, 2) != 0) continue;
    for (const FieldName& f : kFields)
      if (std::wcscmp(name + 2, f.suffix) == 0) {
        *axis = &a;
        *field = &f;
        return true;
      }
  }
  return false;
}

double* number(KyGNBAxisParams& a, Field f) {
  switch (f) {
    case kFrom: return &a.from;
    case kTo: return &a.to;
    case kStep: return &a.step;
    case kScale: return &a.scale;
    default: return nullptr;
  }
}
}  // namespace

HRESULT CKyGNBGrid::GetProperty(const wchar_t* name, KYRVariant& value) {
  const AxisName* a = nullptr;
  const FieldName* f = nullptr;
  if (parseName(name, &a, &f)) {
    KyGNBAxisParams& axisRecord = *axis(a->axis);
    if (f->field == kLabel) value = KYRVariant(axisRecord.caption);
    else value = KYRVariant(*number(axisRecord, f->field));
    return S_OK;
  }
  if (name && std::wcscmp(name, L"DrawPlane") == 0) value = KYRVariant(m_drawPlane);
  else if (name && std::wcscmp(name, L"DrawAbsCoord") == 0) value = KYRVariant(m_drawAbsCoord);
  else if (name && std::wcscmp(name, L"Name") == 0) value = KYRVariant(LoadModuleText(IDS_GNB_GRID));
  else return E_FAIL;
  return S_OK;
}

HRESULT CKyGNBGrid::SetProperty(const wchar_t* name, const KYRVariant& value) {
  const AxisName* a = nullptr;
  const FieldName* f = nullptr;
  if (parseName(name, &a, &f)) {
    KyGNBAxisParams changed = *axis(a->axis);
    if (f->field == kLabel) {
      writeEnabled();
      axis(a->axis)->caption = value.GetAsString();
      return S_OK;
    }
    const double v = value.GetAsDouble();
    RETERRIF(!std::isfinite(v), E_INVALIDARG);
    RETERRIF(f->field == kScale && !(v > 0.0), E_INVALIDARG);
    *number(changed, f->field) = v;
    changed.Normalize(true);
    writeEnabled();
    *axis(a->axis) = changed;
    // Moving the start or the scale (and, for the plan, the end) moves the frame under the linked objects.
    const bool frameMoved = f->field == kFrom || f->field == kScale || (a->axis == kGNBAxisY && f->field == kTo);
    if (frameMoved) updateFrameLinks();
    return S_OK;
  }
  if (name && std::wcscmp(name, L"DrawPlane") == 0) {
    writeEnabled();
    m_drawPlane = value.GetAsBool();
    updateFrameLinks();
    return S_OK;
  }
  if (name && std::wcscmp(name, L"DrawAbsCoord") == 0) {
    writeEnabled();
    const bool was = m_drawAbsCoord;
    m_drawAbsCoord = value.GetAsBool();
    if (was != m_drawAbsCoord) updateFrameLinks();
    return S_OK;
  }
  return E_FAIL;
}

HRESULT CKyGNBGrid::getPropertyNames(KyrArray<KyrStringW>& names, DWORD /*kindMask*/) {
  for (const AxisName& a : kAxes)
    for (const FieldName& f : kFields) names.Add(KyrStringW((std::wstring(a.prefix) + f.suffix).c_str()));
  names.Add(L"DrawPlane");
  names.Add(L"DrawAbsCoord");
  return S_OK;
}

HRESULT CKyGNBGrid::getProperty(const wchar_t* name, DWORD /*kind*/, KYRVariant& value) { return GetProperty(name, value); }

HRESULT CKyGNBGrid::setProperty(const wchar_t* name, DWORD /*kind*/, const KYRVariant& value) {
  return SetProperty(name, value);
}

HRESULT CKyGNBGrid::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD /*kind*/) {
  const AxisName* a = nullptr;
  const FieldName* f = nullptr;
  if (parseName(name, &a, &f)) {
    info.m_sCaption = LoadModuleText(f->caption);
    if (f->withUnit) info.m_sCaption = KyrStringW(info.m_sCaption.str() + LoadModuleText(IDS_GNB_UNIT_M).str());
    info.m_sCategory = LoadModuleText(a->group);
    if (f->field == kLabel) info.m_nIndex = kLabelNumber[a->axis];
    return S_OK;
  }
  const bool plane = name && std::wcscmp(name, L"DrawPlane") == 0;
  if (!plane && !(name && std::wcscmp(name, L"DrawAbsCoord") == 0)) return E_FAIL;
  info.m_sCaption = LoadModuleText(plane ? IDS_GNB_DRAW_PLANE : IDS_GNB_ABS_COORD);
  info.m_sCategory = KyrStringW();
  info.m_nKind = 4;
  return S_OK;
}
