// The property source of the bar and the clamp: ends, view, anchor tails and radii as texts in
// diameters, the offset (the blanket) or the clamp's closure, the bend factor.
#include <cmath>
#include <cwchar>
#include <string>

#include "kyRod.h"
#include "kyRodResources.h"
#include "kyCommonRodRef.h"
#include "kytyp/IKyPropertySource.h"
#include "kyui/kyui_resources.h"
#include "module/rfHelpers.h"
#include "module/rfResources.h"

namespace {
enum RodPropertyText : UINT {
  IDS_RODP_START_RELEASE = 2760,
  IDS_RODP_END_RELEASE,
  IDS_RODP_START_ANKER,
  IDS_RODP_END_ANKER,
  IDS_RODP_START_ANKER_HINT,
  IDS_RODP_END_ANKER_HINT,
  IDS_RODP_VIEW,
  IDS_RODP_VIEW_HINT,
  IDS_RODP_START_OVERHANG,
  IDS_RODP_END_OVERHANG,
  IDS_RODP_BLANKET,
  IDS_RODP_BLANKET_HINT,
  IDS_RODP_SHOW_BLANKET,
  IDS_RODP_CLOSURE,
  IDS_RODP_CLOSURE_HINT,
  IDS_RODP_RADIUS_FACTOR,
  IDS_RODP_START_ANKER_RADIUS,
  IDS_RODP_END_ANKER_RADIUS,
  IDS_RODP_CAT_ANKERS,
  IDS_RODP_CAT_VIEW,
  IDS_RODP_CAT_PARAMETERS,
  IDS_RODP_ANKER_NONE,
  IDS_RODP_CLOSURE_NONE,
  IDS_RODP_CLOSURE_STRAIGHT,
  IDS_RODP_CLOSURE_TANGENT,
  IDS_RODP_CLOSURE_BISECTOR,
  IDS_RODP_CAT_BAR,
};

// The closure's description answers with this success code instead of S_OK.
constexpr HRESULT kClosureInfoResult = 0x0004BA07;

struct ViewRow {
  int32_t view;
  UINT caption;
};
// The property value is the row index: the row order decides it.
constexpr ViewRow kViewRows[] = {{kRodViewLine, IDS_ROD_VIEW_LINEAR},
                                 {kRodViewFilled, IDS_ROD_VIEW_FILLED},
                                 {kRodViewOutline, IDS_ROD_VIEW_CONTOUR},
                                 {kRodViewSketch, IDS_ROD_VIEW_SKETCH},
                                 {kRodViewOutlineNoAxis, IDS_ROD_VIEW_CONTOUR_NO_AXIS}};
constexpr int32_t kViewRowCount = int32_t(sizeof(kViewRows) / sizeof(kViewRows[0]));

bool is(const wchar_t* name, const wchar_t* expected) { return name && std::wcscmp(name, expected) == 0; }
// 0 for the start's name, 1 for the end's, -1 for neither.
int endOf(const wchar_t* name, const wchar_t* start, const wchar_t* end) { return is(name, start) ? 0 : is(name, end) ? 1 : -1; }

}  // namespace

void RegisterRodPropertyTexts() {
  kyUiRegisterStrings(
      kRFModule,
      {{IDS_RODP_START_RELEASE, KyUiText(L"Start release", L"Выпуск в начале")},
       {IDS_RODP_END_RELEASE, KyUiText(L"End release", L"Выпуск в конце")},
       {IDS_RODP_START_ANKER, KyUiText(L"Start anker", L"Левый анкер")},
       {IDS_RODP_END_ANKER, KyUiText(L"End anker", L"Правый анкер")},
       {IDS_RODP_START_ANKER_HINT, KyUiText(L"Type of start anker", L"Тип левого анкера")},
       {IDS_RODP_END_ANKER_HINT, KyUiText(L"Type of end anker", L"Тип правого анкера")},
       {IDS_RODP_VIEW, KyUiText(L"View", L"Вид")},
       {IDS_RODP_VIEW_HINT, KyUiText(L"Drawing view", L"Вид отрисовки")},
       {IDS_RODP_START_OVERHANG, KyUiText(L"Start anker overhang", L"Длина левого анкера")},
       {IDS_RODP_END_OVERHANG, KyUiText(L"End anker overhang", L"Длина правого анкера")},
       {IDS_RODP_BLANKET, KyUiText(L"Blanket", L"Защитный слой")},
       {IDS_RODP_BLANKET_HINT, KyUiText(L"Signed blanket width", L"Толщина защитного слоя со знаком")},
       {IDS_RODP_SHOW_BLANKET, KyUiText(L"Show blanket", L"Показывать защитный слой")},
       {IDS_RODP_CLOSURE, KyUiText(L"Closure", L"Замыкание")},
       {IDS_RODP_CLOSURE_HINT, KyUiText(L"Clamp closure mode", L"Способ замыкания хомута")},
       {IDS_RODP_RADIUS_FACTOR, KyUiText(L"Radius factor", L"Радиус гиба")},
       {IDS_RODP_START_ANKER_RADIUS, KyUiText(L"Start anker radius", L"Радиус левого анкера")},
       {IDS_RODP_END_ANKER_RADIUS, KyUiText(L"End anker radius", L"Радиус правого анкера")},
       {IDS_RODP_CAT_ANKERS, KyUiText(L"Ankers", L"Анкеры")},
       {IDS_RODP_CAT_VIEW, KyUiText(L"View", L"Вид")},
       {IDS_RODP_CAT_PARAMETERS, KyUiText(L"Parameters", L"Параметры")},
       {IDS_RODP_ANKER_NONE, KyUiText(L"(none)", L"(нет)")},
       {IDS_RODP_CLOSURE_NONE, KyUiText(L"(none)", L"(нет)")},
       {IDS_RODP_CLOSURE_STRAIGHT, KyUiText(L"Streight", L"Прямое")},
       {IDS_RODP_CLOSURE_TANGENT, KyUiText(L"Tangent", L"По касательной")},
       {IDS_RODP_CLOSURE_BISECTOR, KyUiText(L"Bisector", L"По биссектрисе")},
       {IDS_RODP_CAT_BAR, KyUiText(L"Reinforcement bar", L"Арматурный стержень")}});
}

namespace {

KyrStringArray ankerOptions() {
  KyrStringArray options;
  options.Add(RFLoadString(IDS_RODP_ANKER_NONE));
  const wchar_t* angles[] = {L"45°", L"90°", L"135°", L"180°"};
  for (const wchar_t* a : angles) options.Add(KyrStringW(a));
  for (const wchar_t* a : angles) options.Add(KyrStringW((std::wstring(L"-") + a).c_str()));
  return options;
}

std::wstring trimmedText(const wchar_t* text) {
  std::wstring s(text ? text : L"");
  const wchar_t* blanks = L" \r\n\v\t";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::wstring::npos) return std::wstring();
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}
}  // namespace

KyrStringW RodBarCategoryText() { return RFLoadString(IDS_RODP_CAT_BAR); }

HRESULT ParseOffsetText(const KyrStringW& text, double& value, bool& relative) {
  std::wstring s = trimmedText(text.c_str());
  if (s.empty()) return DISP_E_TYPEMISMATCH;
  bool diameters = false;
  if (s.back() == L'd' || s.back() == L'D') {
    diameters = true;
    s.pop_back();
  }
  double v = 0;
  if (s.empty()) {
    v = 1;
  } else if (s == L"-") {
    v = -1;
  } else {
    wchar_t* end = nullptr;
    v = std::wcstod(s.c_str(), &end);
    if (end == s.c_str() || *end != 0 || !std::isfinite(v)) return DISP_E_TYPEMISMATCH;
    if (std::fabs(v) <= 1e-5) diameters = false;
  }
  value = v;
  relative = diameters;
  return S_OK;
}

KyrStringW VeskRod::GetOffsetText() {
  const double offset = m_rod.getOffset();
  if (!m_rod.isOffsetRelative()) return FormatDouble(offset, 7, true);
  const double d = GetDiameter();
  const double r = d != 0 ? offset / d : 0;
  if (std::fabs(r) <= 1e-5) return KyrStringW(L"0");
  if (std::fabs(r - 1) <= 1e-5) return KyrStringW(L"d");
  if (std::fabs(r + 1) <= 1e-5) return KyrStringW(L"-d");
  return KyrStringW((FormatDouble(r, 2, true).str() + L"d").c_str());
}

HRESULT VeskRod::getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) {
  for (const wchar_t* name : {L"Start release", L"End release", L"Start anker", L"End anker", L"View", L"Start overhang",
                              L"End overhang"})
    names.Add(KyrStringW(name));
  // The list follows the stored axis method, not the class: a bar shows its blanket, a clamp its closure.
  if (m_rod.getAxisMethod() == 1) {
    names.Add(KyrStringW(L"Offset"));
    names.Add(KyrStringW(L"Show blanket"));
  } else {
    names.Add(KyrStringW(L"Closure"));
  }
  for (const wchar_t* name : {L"Bend radius factor", L"Start anker radius", L"End anker radius"}) names.Add(KyrStringW(name));
  return VeskBaseRod::getPropertyNames(names, kindMask);
}

HRESULT VeskRod::getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) {
  int end = -1;
  if (is(name, L"Offset")) {
    value = KYRVariant(GetOffsetText());
  } else if ((end = endOf(name, L"Start release", L"End release")) >= 0) {
    value = KYRVariant(getExtension(end));
  } else if ((end = endOf(name, L"Start anker", L"End anker")) >= 0) {
    value = KYRVariant(int32_t(getAnker(end)));
  } else if (is(name, L"View")) {
    for (int32_t i = 0; i < kViewRowCount; ++i)
      if (kViewRows[i].view == m_view) {
        value = KYRVariant(i);
        return S_OK;
      }
    return E_FAIL;
  } else if ((end = endOf(name, L"Start overhang", L"End overhang")) >= 0) {
    value = KYRVariant(FormatLengthText(getAnkerLength(end)));
  } else if (is(name, L"Show blanket")) {
    value = KYRVariant(m_bShowBlanket);
  } else if (is(name, L"Bend radius factor")) {
    value = KYRVariant(GetBendFactor());
  } else if ((end = endOf(name, L"Start anker radius", L"End anker radius")) >= 0) {
    value = KYRVariant(FormatLengthText(getAnkerRadius(end)));
  } else if (is(name, L"Closure")) {
    value = KYRVariant(int32_t(m_rod.getClosure()));
  } else if (is(name, L"_SketchChanged")) {
    value = KYRVariant(m_bSketchChanged);
  } else {
    return VeskBaseRod::getProperty(name, kind, value);
  }
  return S_OK;
}

HRESULT VeskRod::setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) {
  int end = -1;
  if (is(name, L"Offset")) {
    double offset = 0;
    bool relative = false;
    if (FAILED(ParseOffsetText(value.GetAsString(), offset, relative))) return DISP_E_TYPEMISMATCH;
    if (relative) offset *= GetDiameter();
    const HRESULT byValue = setOffset(offset);
    const HRESULT byFlag = setOffsetIsRelative(relative);
    return byValue == S_OK || byFlag == S_OK ? S_OK : S_FALSE;
  }
  if ((end = endOf(name, L"Start release", L"End release")) >= 0) return setExtension(end, value.GetAsDouble());
  if ((end = endOf(name, L"Start anker", L"End anker")) >= 0) return setAnker(end, value.GetAsInt());
  if (is(name, L"View")) {
    const int32_t row = value.GetAsInt();
    if (row < 0 || row >= kViewRowCount) return E_FAIL;
    return SetView(kViewRows[row].view);
  }
  const bool overhang = (end = endOf(name, L"Start overhang", L"End overhang")) >= 0;
  if (overhang || (end = endOf(name, L"Start anker radius", L"End anker radius")) >= 0) {
    double length = 0;
    // A negative length keeps its own refusal; any other bad text is a type mismatch.
    const HRESULT parsed = ParseRodLengthText(value.GetAsString(), length);
    if (FAILED(parsed)) return parsed == DISP_E_OVERFLOW ? parsed : DISP_E_TYPEMISMATCH;
    return overhang ? setAnkerLength(end, length) : setAnkerRadius(end, length);
  }
  if (is(name, L"Show blanket")) return SetShowBlanket(value.GetAsBool());
  if (is(name, L"Bend radius factor")) return SetBendFactor(value.GetAsDouble());
  if (is(name, L"Closure")) return m_rod.setClosure(value.GetAsInt());
  if (is(name, L"_SketchChanged")) {
    m_bSketchChanged = value.GetAsBool();
    return S_OK;
  }
  return VeskBaseRod::setProperty(name, kind, value);
}

HRESULT VeskRod::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) {
  info.m_nFlags = kRFPropertyInfoFlags;
  auto fill = [&](int32_t propertyKind, UINT caption, UINT hint, UINT group) {
    info.m_nKind = propertyKind;
    info.m_sCaption = RFLoadString(caption);
    if (hint) info.m_sText = RFLoadString(hint);
    info.m_sCategory = RFLoadString(group);
    return S_OK;
  };
  if (is(name, L"Start release")) return fill(kyPropReal, IDS_RODP_START_RELEASE, IDS_RODP_START_RELEASE, IDS_RODP_CAT_ANKERS);
  if (is(name, L"End release")) return fill(kyPropReal, IDS_RODP_END_RELEASE, IDS_RODP_END_RELEASE, IDS_RODP_CAT_ANKERS);
  int end = -1;
  if ((end = endOf(name, L"Start anker", L"End anker")) >= 0) {
    info.m_vChoices = KYRVariant(ankerOptions());
    return end == 0 ? fill(kyPropIndexChoice, IDS_RODP_START_ANKER, IDS_RODP_START_ANKER_HINT, IDS_RODP_CAT_ANKERS)
                    : fill(kyPropIndexChoice, IDS_RODP_END_ANKER, IDS_RODP_END_ANKER_HINT, IDS_RODP_CAT_ANKERS);
  }
  if (is(name, L"View")) {
    KyrStringArray options;
    for (const ViewRow& row : kViewRows) options.Add(RFLoadString(row.caption));
    info.m_vChoices = KYRVariant(options);
    return fill(kyPropIndexChoice, IDS_RODP_VIEW, IDS_RODP_VIEW_HINT, IDS_RODP_CAT_VIEW);
  }
  if (is(name, L"Start overhang"))
    return fill(kyPropText, IDS_RODP_START_OVERHANG, IDS_RODP_START_OVERHANG, IDS_RODP_CAT_ANKERS);
  if (is(name, L"End overhang")) return fill(kyPropText, IDS_RODP_END_OVERHANG, IDS_RODP_END_OVERHANG, IDS_RODP_CAT_ANKERS);
  if (is(name, L"Offset")) return fill(kyPropText, IDS_RODP_BLANKET, IDS_RODP_BLANKET_HINT, IDS_RODP_CAT_PARAMETERS);
  if (is(name, L"Show blanket")) return fill(kyPropBool, IDS_RODP_SHOW_BLANKET, IDS_RODP_SHOW_BLANKET, IDS_RODP_CAT_VIEW);
  if (is(name, L"Closure")) {
    KyrStringArray options;
    for (UINT id : {IDS_RODP_CLOSURE_NONE, IDS_RODP_CLOSURE_STRAIGHT, IDS_RODP_CLOSURE_TANGENT, IDS_RODP_CLOSURE_BISECTOR})
      options.Add(RFLoadString(id));
    info.m_vChoices = KYRVariant(options);
    fill(kyPropIndexChoice, IDS_RODP_CLOSURE, IDS_RODP_CLOSURE_HINT, IDS_RODP_CAT_VIEW);
    info.m_nFlags &= ~int32_t(kyPropsCommand);
    return kClosureInfoResult;
  }
  if (is(name, L"Bend radius factor")) return fill(kyPropReal, IDS_RODP_RADIUS_FACTOR, 0, IDS_RODP_CAT_PARAMETERS);
  if (is(name, L"Start anker radius"))
    return fill(kyPropText, IDS_RODP_START_ANKER_RADIUS, IDS_RODP_START_ANKER_RADIUS, IDS_RODP_CAT_ANKERS);
  if (is(name, L"End anker radius"))
    return fill(kyPropText, IDS_RODP_END_ANKER_RADIUS, IDS_RODP_END_ANKER_RADIUS, IDS_RODP_CAT_ANKERS);
  return VeskBaseRod::getPropertyInfo(name, info, kind);
}
