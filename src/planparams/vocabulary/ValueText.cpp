// Attribute value types and the text of values: booleans, numbers, lengths and areas in the units
// and precisions of the working drawing's plan parameters.
#include <cmath>
#include <cstdio>

#include "kytyp/IKyDocument.h"
#include "manager/QDManager.h"
#include "module/QDParamsResources.h"
#include "qdcontrols/QDLengthText.h"
#include "qdcontrols/QDUnits.h"
#include "vocabulary/Vocabulary.h"

namespace {
constexpr const wchar_t* kValueTypes[] = {L"string", L"int", L"real", L"bool", L"date", L"list", L"list_open"};
constexpr const wchar_t* kUnitNames[] = {L"", L"m", L"dm", L"cm", L"mm", L"feet", L"\"", L"yards"};
constexpr UINT kBuildingKinds[] = {10033, 10035, 10036, 10037, 10038, 10039};
constexpr double kShift = 0.00001;
}  // namespace

const wchar_t* ValueTypeName(int32_t type) {
  return type >= 0 && type < int32_t(std::size(kValueTypes)) ? kValueTypes[type] : L"";
}

int32_t ValueTypeCode(const wchar_t* name) {
  if (!name) return 0;
  for (int32_t i = 0; i < int32_t(std::size(kValueTypes)); ++i)
    if (lstrcmpiW(kValueTypes[i], name) == 0) return i;
  return 0;
}

bool IsTrueText(const wchar_t* text) {
  if (!text) return false;
  return lstrcmpiW(text, L"true") == 0 || lstrcmpiW(text, L"1") == 0 || lstrcmpiW(text, L"Да") == 0;
}

double PrecisionStep(int precision) {
  return precision >= 1 && precision <= 10 ? std::pow(10.0, -precision) : 1.0;
}

double RoundToPrecision(double value, int precision) {
  const double step = PrecisionStep(precision);
  return std::floor(value / step + 0.500001) * step;
}

// The plan parameters of the working drawing.
const QDPlanParams& QDManager::ActivePlanParams() {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  return *GetDocumentPlanParams(doc);
}

KyrStringW QDManager::GetValueTypeName(int32_t type) { return KyrStringW(ValueTypeName(type)); }
int32_t QDManager::GetValueType(const wchar_t* name) { return ValueTypeCode(name); }

KyrStringW QDManager::BoolToText(int value, int localised) {
  if (localised) return LoadResString(value == 1 ? 10530 : 10529);
  return KyrStringW(value == 1 ? L"true" : L"false");
}

bool QDManager::TextToBool(const wchar_t* text) { return IsTrueText(text); }

KyrStringW QDManager::FormatNumber(double value, int mode, int precision) {
  if (value - kShift <= 0 && value + kShift >= 0)
    value = 0;
  else
    value += value > 0 ? kShift : -kShift;
  const QDPlanParams& params = ActivePlanParams();
  if (mode < 0) mode = params.linearUnitType;
  if (precision < 0) precision = params.linearPrecision;
  // The C library takes at most a few hundred digits; a larger precision is a caller's slip.
  const unsigned digits = unsigned(precision) > 300 ? 300u : unsigned(precision);
  wchar_t buffer[400];
  std::swprintf(buffer, std::size(buffer), mode == 1 ? L"%.*E" : L"%.*f", int(digits), value);
  return KyrStringW(buffer);
}

double QDManager::ParseDistance(const wchar_t* text, int mode) {
  double value = 0.0;
  kyDisToF(text, mode, &value);
  return value;
}

KyrStringW QDManager::FormatArea(double area) {
  const QDPlanParams& params = ActivePlanParams();
  const double k = GetUnitFactor(params.drawingUnits, params.areaUnitType);
  double value = area * k * k;
  value += value > 0 ? kShift : -kShift;
  wchar_t buffer[256] = {};
  kyRToS(value, 2, params.areaPrecision, buffer);
  return KyrStringW(buffer);
}

double QDManager::ParseArea(const wchar_t* text) {
  const QDPlanParams& params = ActivePlanParams();
  double value = 0.0;
  kyDisToF(text, 2, &value);
  const double k = GetUnitFactor(params.drawingUnits, params.areaUnitType);
  return value / (k * k);
}

double QDManager::GetUnitFactor(int fromUnit, int toUnit) {
  const int count = int(std::size(kUnitNames));
  if (fromUnit <= 0 || toUnit <= 0 || fromUnit >= count || toUnit >= count) return 1.0;
  double factor = 1.0;
  kyCvUnit(1.0, kUnitNames[fromUnit], kUnitNames[toUnit], &factor);
  return factor;
}

double QDManager::RoundArea(double value) { return RoundToPrecision(value, ActivePlanParams().areaPrecision); }
double QDManager::RoundFormula(double value) { return RoundToPrecision(value, ActivePlanParams().formulaPrecision); }
double QDManager::RoundLength(double value) { return RoundToPrecision(value, ActivePlanParams().linearPrecision); }

KyrStringW QDManager::GetBuildingKindCaption(int32_t code) {
  return code >= 0 && code < int32_t(std::size(kBuildingKinds)) ? LoadResString(kBuildingKinds[code]) : KyrStringW();
}
