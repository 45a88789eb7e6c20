// The frame's property source.
#include <cmath>
#include <cwchar>
#include <string>

#include "kyRod.h"
#include "kyRodTable.h"
#include "kytyp/IKyPropertySource.h"
#include "kyui/kyui_resources.h"
#include "module/rfHelpers.h"
#include "module/rfResources.h"

namespace {
enum FrameText : UINT {
  IDS_FRP_MARK = 2800,
  IDS_FRP_DRAWING,
  IDS_FRP_TYPE,
  IDS_FRP_DIAMETER,
  IDS_FRP_DIAMETER_HINT,
  IDS_FRP_CLASS,
  IDS_FRP_STANDARD,
  IDS_FRP_DESIGNATION,
  IDS_FRP_LENGTH,
  IDS_FRP_LENGTH_HINT,
  IDS_FRP_INDENT,
  IDS_FRP_H_INDENT_HINT,
  IDS_FRP_INTERVAL,
  IDS_FRP_H_INTERVAL_HINT,
  IDS_FRP_COUNT,
  IDS_FRP_H_COUNT_HINT,
  IDS_FRP_VIEW,
  IDS_FRP_VIEW_HINT,
  IDS_FRP_SHOW_BLANKET,
  IDS_FRP_MASS,
  IDS_FRP_MASS_HINT,
  IDS_FRP_BLANKET,
  IDS_FRP_BLANKET_HINT,
  IDS_FRP_POSITION_NUMBER,
  IDS_FRP_D_DIAMETER_HINT,
  IDS_FRP_D_CLASS_HINT,
  IDS_FRP_D_ORIGIN_HINT,
  IDS_FRP_D_LENGTH_HINT,
  IDS_FRP_D_DESIGNATION_HINT,
  IDS_FRP_D_INDENT_HINT,
  IDS_FRP_D_INTERVAL_HINT,
  IDS_FRP_D_COUNT_HINT,
  IDS_FRP_CAT_PRODUCT,
  IDS_FRP_CAT_HORIZONTAL,
  IDS_FRP_CAT_VERTICAL,
  IDS_FRP_CAT_DISTRIBUTION,
  IDS_FRP_CAT_VIEW,
  IDS_FRP_CAT_PARAMETERS,
};

struct Row {
  const wchar_t* name;
  int32_t kind;
  UINT caption, hint, group;
  int32_t flags;
};
// The frame's own names in list order; the per-knot block stands between "hCount" and "View".
constexpr Row kOwn[] = {
    {L"Position", kyPropText, IDS_FRP_MARK, IDS_FRP_MARK, IDS_FRP_CAT_PRODUCT, 0},
    {L"Drawing number", kyPropText, IDS_FRP_DRAWING, IDS_FRP_DRAWING, IDS_FRP_CAT_PRODUCT, 0},
    {L"Type", kyPropText, IDS_FRP_TYPE, IDS_FRP_TYPE, IDS_FRP_CAT_PRODUCT, 0},
    {L"Diameter", kyPropReal, IDS_FRP_DIAMETER, IDS_FRP_DIAMETER_HINT, IDS_FRP_CAT_HORIZONTAL, 0},
    {L"Class", kyPropText, IDS_FRP_CLASS, IDS_FRP_CLASS, IDS_FRP_CAT_HORIZONTAL, 0},
    {L"Standard", kyPropText, IDS_FRP_STANDARD, IDS_FRP_STANDARD, IDS_FRP_CAT_HORIZONTAL, 0},
    {L"Designation", kyPropText, IDS_FRP_DESIGNATION, IDS_FRP_DESIGNATION, IDS_FRP_CAT_HORIZONTAL, kyPropsReadOnly},
    {L"Length", kyPropReal, IDS_FRP_LENGTH, IDS_FRP_LENGTH_HINT, IDS_FRP_CAT_HORIZONTAL, 0},
    {L"hIndent", kyPropReal, IDS_FRP_INDENT, IDS_FRP_H_INDENT_HINT, IDS_FRP_CAT_HORIZONTAL, 0},
    {L"hInterval", kyPropReal, IDS_FRP_INTERVAL, IDS_FRP_H_INTERVAL_HINT, IDS_FRP_CAT_HORIZONTAL, 0},
    {L"hCount", kyPropInt, IDS_FRP_COUNT, IDS_FRP_H_COUNT_HINT, IDS_FRP_CAT_HORIZONTAL, 0x10},
};
constexpr Row kLast[] = {
    {L"View", kyPropIndexChoice, IDS_FRP_VIEW, IDS_FRP_VIEW_HINT, IDS_FRP_CAT_VIEW, 0},
    {L"Show blanket", kyPropBool, IDS_FRP_SHOW_BLANKET, IDS_FRP_SHOW_BLANKET, IDS_FRP_CAT_VIEW, 0},
    {L"Mass", kyPropReal, IDS_FRP_MASS, IDS_FRP_MASS_HINT, IDS_FRP_CAT_PARAMETERS, kyPropsReadOnly},
    {L"Offset", kyPropReal, IDS_FRP_BLANKET, IDS_FRP_BLANKET_HINT, IDS_FRP_CAT_PARAMETERS, 0},
};
constexpr Row kKnot[] = {
    {L"dDiameter", kyPropReal, IDS_FRP_DIAMETER, IDS_FRP_D_DIAMETER_HINT, IDS_FRP_CAT_VERTICAL, 0},
    {L"dClass", kyPropText, IDS_FRP_CLASS, IDS_FRP_D_CLASS_HINT, IDS_FRP_CAT_VERTICAL, 0},
    {L"dOrigin", kyPropText, IDS_FRP_POSITION_NUMBER, IDS_FRP_D_ORIGIN_HINT, IDS_FRP_CAT_VERTICAL, 0},
    {L"dLength", kyPropReal, IDS_FRP_LENGTH, IDS_FRP_D_LENGTH_HINT, IDS_FRP_CAT_VERTICAL, 0},
    {L"dDesignation", kyPropText, IDS_FRP_DESIGNATION, IDS_FRP_D_DESIGNATION_HINT, IDS_FRP_CAT_VERTICAL, kyPropsReadOnly},
    {L"dIndent", kyPropReal, IDS_FRP_INDENT, IDS_FRP_D_INDENT_HINT, IDS_FRP_CAT_DISTRIBUTION, 0},
    {L"dInterval", kyPropReal, IDS_FRP_INTERVAL, IDS_FRP_D_INTERVAL_HINT, IDS_FRP_CAT_DISTRIBUTION, 0},
    {L"dCount", kyPropInt, IDS_FRP_COUNT, IDS_FRP_D_COUNT_HINT, IDS_FRP_CAT_DISTRIBUTION, 0},
};
// The frame keeps its view in two bits: no "contour without axis".
constexpr int32_t kFrameViews = 4;
constexpr UINT kViewCaptions[kFrameViews] = {2198, 2197, 2196, 2199};

bool is(const std::wstring& name, const wchar_t* expected) { return name == expected; }

template <size_t N>
const Row* find(const Row (&rows)[N], const std::wstring& name) {
  for (const Row& r : rows)
    if (name == r.name) return &r;
  return nullptr;
}

std::wstring numbered(UINT id, int n) {
  std::wstring text = RFLoadString(id).c_str();
  const size_t at = text.find(L"%i");
  if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(n));
  return text;
}
}  // namespace

void RegisterFrameTexts() {
  kyUiRegisterStrings(
      kRFModule,
      {{IDS_FRP_MARK, KyUiText(L"Mark", L"Марка")},
       {IDS_FRP_DRAWING, KyUiText(L"Drawing", L"Чертёж")},
       {IDS_FRP_TYPE, KyUiText(L"Type", L"Тип")},
       {IDS_FRP_DIAMETER, KyUiText(L"Diameter", L"Диаметр")},
       {IDS_FRP_DIAMETER_HINT, KyUiText(L"Diameter of bar", L"Диаметр стержня")},
       {IDS_FRP_CLASS, KyUiText(L"Class", L"Класс")},
       {IDS_FRP_STANDARD, KyUiText(L"Standard", L"Стандарт")},
       {IDS_FRP_DESIGNATION, KyUiText(L"Designation", L"Обозначение")},
       {IDS_FRP_LENGTH, KyUiText(L"Length", L"Длина")},
       {IDS_FRP_LENGTH_HINT, KyUiText(L"Total bar length", L"Полная длина стержня")},
       {IDS_FRP_INDENT, KyUiText(L"Indent", L"Отступ")},
       {IDS_FRP_H_INDENT_HINT, KyUiText(L"Start indent for horizontal rebars", L"Отступ горизонтальных стержней")},
       {IDS_FRP_INTERVAL, KyUiText(L"Interval", L"Шаг")},
       {IDS_FRP_H_INTERVAL_HINT, KyUiText(L"Interval between horizontal rebars", L"Шаг горизонтальных стержней")},
       {IDS_FRP_COUNT, KyUiText(L"Count", L"Количество")},
       {IDS_FRP_H_COUNT_HINT, KyUiText(L"Number of horizontal rebars", L"Количество горизонтальных стержней")},
       {IDS_FRP_VIEW, KyUiText(L"View", L"Вид")},
       {IDS_FRP_VIEW_HINT, KyUiText(L"Drawing view", L"Вид отрисовки")},
       {IDS_FRP_SHOW_BLANKET, KyUiText(L"Show blanket", L"Показывать защитный слой")},
       {IDS_FRP_MASS, KyUiText(L"Mass", L"Масса")},
       {IDS_FRP_MASS_HINT, KyUiText(L"Mass of reinforcement frame", L"Масса каркаса")},
       {IDS_FRP_BLANKET, KyUiText(L"Blanket", L"Защитный слой")},
       {IDS_FRP_BLANKET_HINT, KyUiText(L"Signed blanket width", L"Толщина защитного слоя со знаком")},
       {IDS_FRP_POSITION_NUMBER, KyUiText(L"Position number", L"Номер позиции")},
       {IDS_FRP_D_DIAMETER_HINT, KyUiText(L"Rebar diameter of vertical distribution %i", L"Диаметр стержней распределения %i")},
       {IDS_FRP_D_CLASS_HINT, KyUiText(L"Rebar class of vertical distribution %i", L"Класс стержней распределения %i")},
       {IDS_FRP_D_ORIGIN_HINT, KyUiText(L"Vertical rebar position of distribution %i", L"Позиция стержней распределения %i")},
       {IDS_FRP_D_LENGTH_HINT, KyUiText(L"Vertical rebar length of distribution %i", L"Длина стержней распределения %i")},
       {IDS_FRP_D_DESIGNATION_HINT,
        KyUiText(L"Vertical rebar designation of distribution %i", L"Обозначение стержней распределения %i")},
       {IDS_FRP_D_INDENT_HINT, KyUiText(L"Start indent of vertical distribution %i", L"Отступ распределения %i")},
       {IDS_FRP_D_INTERVAL_HINT,
        KyUiText(L"Distance between vertical rebars of distribution %i", L"Шаг стержней распределения %i")},
       {IDS_FRP_D_COUNT_HINT, KyUiText(L"Rebar count in distribution %i", L"Количество стержней распределения %i")},
       {IDS_FRP_CAT_PRODUCT, KyUiText(L"Product", L"Арматурное изделие")},
       {IDS_FRP_CAT_HORIZONTAL, KyUiText(L"Horizontal rebars", L"Горизонтальные стержни")},
       {IDS_FRP_CAT_VERTICAL, KyUiText(L"Vertical rebars", L"Вертикальные стержни")},
       {IDS_FRP_CAT_DISTRIBUTION, KyUiText(L"Vertical distribution", L"Вертикальные стержни")},
       {IDS_FRP_CAT_VIEW, KyUiText(L"View", L"Вид")},
       {IDS_FRP_CAT_PARAMETERS, KyUiText(L"Parameters", L"Параметры")}});
}

namespace {
// The table's offer for a rebar value of the standard and class given: diameters of both, classes of
// the standard, or every standard. The kind with a list, or without one when the table offers none.
void rebarChoices(IKyObject* tableObject, const std::wstring& base, const KyrStringW& standard, const KyrStringW& rodClass,
                  KyPropertyInfo& info) {
  const bool diameter = base == L"Diameter" || base == L"dDiameter";
  const bool classes = base == L"Class" || base == L"dClass";
  KyrStringArray list;
  if (IVeskRodTablePtr table = IVeskRodTablePtr(tableObject)) {
    if (!diameter && !classes) {
      table->GetStandards(list);
    } else {
      table->AddStandardFilter(standard.c_str());
      if (classes) {
        table->GetClasses(list);
      } else {
        table->AddClassFilter(rodClass.c_str());
        KyrRealArray diameters;
        table->GetDiameters(diameters);
        for (double d : diameters) list.Add(FormatRealFixed(d, 7, true));
      }
    }
  }
  if (list.IsEmpty()) {
    info.m_nKind = diameter ? kyPropReal : kyPropText;
    return;
  }
  info.m_nKind = diameter ? kyPropRealChoice : kyPropTextChoice;
  info.m_vChoices = KYRVariant(list);
}

// The name check of every operation: the base name and, for a numbered name, the knot it names.
// E_FAIL for a number that names no knot with a distribution.
HRESULT splitName(VeskReFrame& frame, const wchar_t* name, std::wstring& base, int& knot, bool& hasNumber) {
  int n = 0;
  const KyrStringW text(name ? name : L"");
  base = removeNumber(text, n).c_str();
  hasNumber = base != std::wstring(text.c_str());
  knot = -1;
  if (!hasNumber) return S_OK;
  if (n <= 0 || n > frame.getKnotsCount() || frame.GetKnotDistributionId(n - 1).IsNull()) return E_FAIL;
  knot = n - 1;
  return S_OK;
}
}  // namespace

HRESULT VeskReFrame::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const Row& r : kOwn) names.Add(KyrStringW(r.name));
  for (int k = 0; k < getKnotsCount(); ++k) {
    if (GetKnotDistributionId(k).IsNull()) continue;
    for (const Row& r : kKnot) names.Add(addNumber(KyrStringW(r.name), unsigned(k + 1)));
  }
  for (const Row& r : kLast) names.Add(KyrStringW(r.name));
  return S_OK;
}

HRESULT VeskReFrame::getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) {
  std::wstring base;
  int knot = -1;
  bool hasNumber = false;
  if (name && std::wcscmp(name, L"Name") == 0) name = L"Designation";
  RETERRIF(FAILED(splitName(*this, name, base, knot, hasNumber)), E_FAIL);
  if (is(base, L"Position")) value = KYRVariant(m_sMark);
  else if (is(base, L"Drawing number")) value = KYRVariant(m_sDrawing);
  else if (is(base, L"Type")) value = KYRVariant(GetType());
  else if (is(base, L"Diameter")) value = KYRVariant(GetDiameter());
  else if (is(base, L"Class")) value = KYRVariant(GetClass());
  else if (is(base, L"Standard")) value = KYRVariant(GetStdName());
  else if (is(base, L"Designation")) value = KYRVariant(GetDesignation());
  else if (is(base, L"Length")) value = KYRVariant(GetLength());
  else if (is(base, L"hIndent")) value = KYRVariant(m_rHorizontalIndent);
  else if (is(base, L"hInterval")) value = KYRVariant(m_rHorizontalInterval);
  else if (is(base, L"hCount")) value = KYRVariant(GetHorizontalCount());
  else if (is(base, L"View")) value = KYRVariant(int32_t(GetView()));
  else if (is(base, L"Show blanket")) value = KYRVariant(GetShowBlanket());
  else if (is(base, L"Mass")) value = KYRVariant(GetMass());
  else if (is(base, L"Offset")) value = KYRVariant(getOffset());
  else if (find(kKnot, base) && knot >= 0) {
    // The dot laid at the knot answers its rebar data; the distribution's own numbers are its own.
    MObjPtr<IKyObject> source = GetKnotSource(knot);
    IVeskBaseRodPtr dot(source.p);
    if (!dot) return E_FAIL;
    if (is(base, L"dDiameter")) value = KYRVariant(dot->GetDiameter());
    else if (is(base, L"dClass")) value = KYRVariant(dot->GetClass());
    else if (is(base, L"dOrigin")) value = KYRVariant(dot->GetPosition());
    else if (is(base, L"dLength")) value = KYRVariant(dot->GetLength());
    else if (is(base, L"dDesignation")) value = KYRVariant(dot->GetDesignation());
    else {
      MComQIPtr<IKyPropertySource, &IID_IKyPropertySource> distribution(GetKnotDistribution(knot).p);
      if (!distribution) return E_FAIL;
      return distribution->getProperty(base.c_str(), kind, value);
    }
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT VeskReFrame::setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) {
  std::wstring base;
  int knot = -1;
  bool hasNumber = false;
  RETERRIF(FAILED(splitName(*this, name, base, knot, hasNumber)), E_FAIL);
  auto storeText = [&](KyrStringW& field) {
    const KyrStringW text = value.GetAsString();
    if (text == field) return S_FALSE;
    writeEnabled();
    field = text;
    NotifyPropertyChanged(base.c_str());
    return S_OK;
  };
  auto storeNumber = [&](double& field) {
    const double number = value.GetAsDouble();
    if (std::fabs(number - field) <= 1e-4) return S_FALSE;
    writeEnabled();
    field = number;
    NotifyPropertyChanged(base.c_str());
    return S_OK;
  };
  if (is(base, L"Position")) return storeText(m_sMark);
  if (is(base, L"Drawing number")) return storeText(m_sDrawing);
  if (is(base, L"Show blanket")) return SetShowBlanket(value.GetAsBool());
  if (is(base, L"hIndent")) return storeNumber(m_rHorizontalIndent);
  if (is(base, L"hInterval")) return storeNumber(m_rHorizontalInterval);
  if (is(base, L"Type")) return SetType(value.GetAsString());
  if (is(base, L"Diameter")) return SetDiameter(value.GetAsDouble());
  if (is(base, L"Class")) return SetClass(value.GetAsString());
  if (is(base, L"Standard")) return SetStdName(value.GetAsString());
  if (is(base, L"Length")) return SetLength(value.GetAsDouble());
  if (is(base, L"hCount")) return SetHorizontalCount(value.GetAsInt());
  if (is(base, L"Offset")) return setOffset(value.GetAsDouble());
  if (is(base, L"View")) return SetView(value.GetAsInt()) == S_OK ? S_OK : S_FALSE;
  if (knot < 0 || !find(kKnot, base) || is(base, L"dDesignation")) return E_FAIL;
  MObjPtr<IKyObject> source = GetKnotSource(knot);
  IVeskBaseRodPtr dot(source.p);
  if (is(base, L"dOrigin")) return dot ? dot->SetPosition(value.GetAsString()) : E_FAIL;
  HRESULT hr = E_FAIL;
  if (is(base, L"dDiameter") || is(base, L"dClass") || is(base, L"dLength")) {
    if (!dot) return E_FAIL;
    hr = is(base, L"dDiameter") ? dot->SetDiameter(value.GetAsDouble())
         : is(base, L"dClass")  ? dot->SetClass(value.GetAsString())
                                : dot->SetLength(value.GetAsDouble());
  } else {
    MComQIPtr<IKyPropertySource, &IID_IKyPropertySource> distribution(GetKnotDistribution(knot).p);
    if (!distribution) return E_FAIL;
    hr = distribution->setProperty(base.c_str(), kind, value);
  }
  if (hr != S_OK) return S_FALSE;
  NotifyPropertyChanged(base.c_str());
  return S_OK;
}

HRESULT VeskReFrame::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  std::wstring base;
  int knot = -1;
  bool hasNumber = false;
  RETERRIF(FAILED(splitName(*this, name, base, knot, hasNumber)), E_FAIL);
  if (!hasNumber) info.m_nFlags = int32_t(kyPropsCommand);
  const Row* row = find(kOwn, base);
  if (!row) row = find(kLast, base);
  const bool perKnot = !row && knot >= 0 && (row = find(kKnot, base)) != nullptr;
  if (!row) return E_NOTIMPL;
  info.m_nKind = row->kind;
  info.m_nFlags |= row->flags;
  if (perKnot) {
    info.m_sCaption = addNumber(RFLoadString(row->caption), unsigned(knot + 1));
    info.m_sText = KyrStringW(numbered(row->hint, knot + 1).c_str());
    info.m_sCategory = addNumber(RFLoadString(row->group), unsigned(knot + 1));
    if ((is(base, L"dDiameter") || is(base, L"dClass")) && !IVeskBaseRodPtr(GetKnotSource(knot).p)) return DISP_E_BADINDEX;
  } else {
    info.m_sCaption = RFLoadString(row->caption);
    info.m_sText = RFLoadString(row->hint);
    info.m_sCategory = RFLoadString(row->group);
  }
  if (is(base, L"Length") && !IsStraightBar()) info.m_nFlags |= kyPropsReadOnly;
  if (is(base, L"Diameter") || is(base, L"Class") || is(base, L"Standard"))
    rebarChoices(GetRodTable(), base, GetStdName(), GetClass(), info);
  if (perKnot && (is(base, L"dDiameter") || is(base, L"dClass"))) {
    IVeskBaseRodPtr dot(GetKnotSource(knot).p);
    rebarChoices(GetRodTable(), base, dot->GetStdName(), dot->GetClass(), info);
  }
  if (is(base, L"View")) {
    KyrStringArray options;
    for (UINT id : kViewCaptions) options.Add(RFLoadString(id));
    info.m_vChoices = KYRVariant(options);
  }
  return S_OK;
}
