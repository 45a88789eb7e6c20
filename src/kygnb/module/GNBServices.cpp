// Small services of the drilling module.
#include "GNBServices.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GNBStrings.h"
#include "kyrnctl/CxInputTextWnd.h"
#include "kyui/kyui_resources.h"

namespace {
constexpr size_t kTextBuffer = 1024;
// The coordinate the running sort compares; it keeps the last value.
int g_sortCoordinate = 0;

double coordinate(const KyGePoint3d& p, int index) { return index == 1 ? p.y : index == 2 ? p.z : p.x; }
}  // namespace

KyrStringW LoadModuleText(unsigned id) {
  GNBRegisterStrings();
  KyUiResourceScope scope(kGNBModule);
  std::wstring text;
  if (!kyUiLoadString(id, &text)) return KyrStringW();
  if (text.size() > kTextBuffer - 1) text.resize(kTextBuffer - 1);
  return KyrStringW(text.c_str());
}

int InputText(KyrStringW& text, const wchar_t* prompt, const wchar_t* second, KyUiWindow* owner) {
  CxInputTextWnd input;
  std::wstring value = text.c_str();
  const int result = input.getText(value, prompt, second, owner);
  if (result == 0) text = value.c_str();
  return result;
}

KyGNBPerfTimer* GNBTimer() { return FindTimer(kGNBTimerName); }
void GNBResetTimer() { ResetTimer(GNBTimer()); }

KyrStringW FormatNumber(double value, unsigned decimals) {
  char format[16];
  std::snprintf(format, sizeof format, "%%.%uf", decimals);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  while (!text.empty() && text.back() == '.') text.pop_back();
  return KyrStringW(std::wstring(text.begin(), text.end()).c_str());
}

int ComparePointsByCoordinate(const void* a, const void* b) {
  const double u = coordinate(*static_cast<const KyGePoint3d*>(a), g_sortCoordinate);
  const double v = coordinate(*static_cast<const KyGePoint3d*>(b), g_sortCoordinate);
  if (u > v) return 1;
  if (u < v) return -1;
  return 0;
}

bool SortPointsByCoordinate(KyrArray<KyGePoint3d>& points, int coordinateIndex) {
  g_sortCoordinate = coordinateIndex;
  if (points.GetSize() > 1) std::qsort(points.GetData(), size_t(points.GetSize()), sizeof(KyGePoint3d), ComparePointsByCoordinate);
  return true;
}
