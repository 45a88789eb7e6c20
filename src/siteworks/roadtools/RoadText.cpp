#include "roadtools/RoadText.h"

#include <cmath>
#include <cwchar>

#include "kyrrt/KyrNumbers.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyTextConverter.h"
#include "kyui/kyui.h"
#include "module/SiteModule.h"
#include "module/SiteUtils.h"

namespace {
KyrStringW* gCubicMetre = nullptr;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
}  // namespace

void RegisterRoadToolStrings() {
  kyUiRegisterStrings(kSiteModule, {
                                       {56, KyUiText(L"No", L"Нет")},
                                       {5204, KyUiText(L"Sand", L"Песок")},
                                       {5205, KyUiText(L"Broken stone", L"Щебень")},
                                       {5206, KyUiText(L"Ground", L"Грунт")},
                                       {5207, KyUiText(L"Slag", L"Шлак")},
                                       {5208, KyUiText(L"Plates PDN Series 3.503.1-91", L"Плиты ПДН Серия 3.503.1-91")},
                                       {5222, KyUiText(L"m", L"м")},
                                       {5382, KyUiText(L"Open road dialog", L"Открыть диалог дороги")},
                                       {5383, KyUiText(L"Open crossroad dialog", L"Открыть диалог перекрестка")},
                                       {32996, KyUiText(L"Open area dialog", L"Открыть диалог площадки")},
                                       {5334, KyUiText(L"Restructure the layout of plates.", L"Перестроить раскладку плит.")},
                                       {5335, KyUiText(L"The road <%s> geometry was changed.", L"Изменена геометрия дороги <%s>.")},
                                       {5378, KyUiText(L"The road <%s> construction was changed.", L"Изменена конструкция дороги <%s>.")},
                                       {5337, KyUiText(L"The crossroad geometry was changed.", L"Изменена геометрия перекрестка.")},
                                       {5379, KyUiText(L"The crossroad construction was changed.", L"Изменена конструкция перекрестка.")},
                                   });
}

bool FormatReal(KyrStringW& text, double value, const wchar_t* format) {
  wchar_t buffer[512];
  if (std::swprintf(buffer, 512, format ? format : L"%.3f", value) < 0) buffer[0] = 0;
  std::wstring s(buffer);
  while (!s.empty() && s.back() == L'0') s.pop_back();
  if (s.size() > 1 && !IsDigit(s.back())) s.pop_back();
  text = KyrStringW(s);
  return !text.IsEmpty();
}

KyrStringW FormatGradientText(KyrStringW& text, int kind, double value) {
  text = KyrStringW();
  const double v = std::fabs(value);
  KyrStringW number;
  switch (kind) {
    case kGradientRatio:
      text.Format(L"1:%d", v > 0.0 ? int(1000.0 / v) : 0);
      break;
    case kGradientFraction:
      FormatReal(text, v * 0.001);
      break;
    case kGradientPercent:
      FormatReal(number, v * 0.1);
      text = KyrStringW(number.str() + L"%");
      break;
    case kGradientPerMille:
      FormatReal(number, v);
      text = KyrStringW(number.str() + L"\x2030");
      break;
    default:
      break;
  }
  return text;
}

bool ParseGradientText(const wchar_t* text, int& kind, double& value) {
  kind = 0;
  value = 0.0;
  if (!text) return false;
  const size_t n = std::wcslen(text);
  if (n > 2 && text[0] == L'1' && text[1] == L':') {
    const int32_t ratio = kyrParseInt(text + 2);
    if (ratio == 0) return false;
    kind = kGradientRatio;
    value = 1000.0 / std::fabs(double(ratio));
    return true;
  }
  const double v = std::fabs(kyrParseDouble(text));
  if (std::fabs(v) <= 1e-4) return false;
  if (n > 1 && text[n - 1] == L'%') {
    kind = kGradientPercent;
    value = 10.0 * v;
  } else if (v < 1.0 - 1e-4) {
    kind = kGradientFraction;
    value = 1000.0 * v;
  } else {
    kind = kGradientPerMille;
    value = v;
  }
  return true;
}

int AddToHistory(KyrStringWArray& history, const wchar_t* text) {
  if (!text) return 0;
  for (int32_t i = 0; i < history.GetSize(); ++i)
    if (history[i].c_str() == text || lstrcmpW(history[i].c_str(), text) == 0) return i;
  const int index = history.Add(KyrStringW(text));
  if (history.GetSize() > 10) history.RemoveAt(0, history.GetSize() - 10);
  return index;
}

int AddRealToHistory(KyrStringWArray& history, double value) {
  KyrStringW text;
  FormatReal(text, value);
  return AddToHistory(history, text.c_str());
}

KyrStringW GetCubicMetreText(KyrStringW& text) {
  if (!gCubicMetre) gCubicMetre = new KyrStringW();
  if (gCubicMetre->IsEmpty() && gpKyObjManager) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(CLSID_KyTextConverter, 0), false);
    void* part = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(IID_IKyTextConverter, &part)) && part) {
      object->Release();  // the part counts on the object the holder keeps
      auto* converter = static_cast<IKyTextConverter*>(part);
      converter->SetText(L"");
      converter->AddText(LoadResString(5222).c_str());
      converter->AddSuperscript(L"3");
      *gCubicMetre = converter->GetText();
    }
  }
  text = *gCubicMetre;
  return text;
}

void ReleaseCubicMetreText() {
  delete gCubicMetre;
  gCubicMetre = nullptr;
}

bool SetLayerHatchByMaterial(PavementLayer& layer) {
  if (layer.m_strMaterial.IsEmpty() || !layer.m_strSeries.IsEmpty()) {
    layer.m_nHatchCode = 0;
    return false;
  }
  static const struct {
    UINT id;
    int32_t code;
  } kMaterials[] = {{5205, 5}, {5204, 11}, {5206, 16}, {5207, 17}};
  layer.m_nHatchCode = 1;
  for (const auto& m : kMaterials) {
    if (lstrcmpiW(layer.m_strMaterial.c_str(), LoadResString(m.id).c_str()) == 0) {
      layer.m_nHatchCode = m.code;
      break;
    }
  }
  return true;
}
