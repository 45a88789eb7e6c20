// The summary of a trace that its data-output block shows beside the table.
#include <cmath>
#include <cstdio>
#include <string>

#include "GNBReportEval.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kytyp/IKyPropertySource.h"
#include "kytyp/KYRVariant.h"
#include "kyui/kyui_resources.h"

namespace {
enum : unsigned {
  IDS_SUM_LENGTH = 4145,
  IDS_SUM_DEEPEST = 4148,
  IDS_SUM_INLET = 4149,
  IDS_SUM_OUTLET = 4150,
  IDS_SUM_DISTANCE = 4151,
  IDS_SUM_CONFLICTS = 4156,
  IDS_SUM_SHAFT = 4069,
};

std::wstring text(unsigned id) { return LoadModuleText(id).c_str(); }
std::wstring number(double v) { return FormatTrimmed(v).c_str(); }

KYRVariant property(IKyPropertySource* source, const wchar_t* name) {
  KYRVariant value;
  if (source) source->getProperty(name, 0, value);
  return value;
}

// "%s" of a text filled with the value.
std::wstring filled(const std::wstring& format, const std::wstring& value) {
  std::wstring out = format;
  if (const size_t at = out.find(L"%s"); at != std::wstring::npos) out.replace(at, 2, value);
  return out;
}

double degrees(double radians) {
  while (radians > M_PI) radians -= 2 * M_PI;
  while (radians <= -M_PI) radians += 2 * M_PI;
  return radians * 57.29577951308232;
}
}  // namespace

void GNBRegisterSummaryStrings() {
  kyUiRegisterStrings(kGNBModule,
                      {
                          {IDS_SUM_LENGTH, {L"Trace length", L"Длина трассы", L"Longitud de la traza"}},
                          {IDS_SUM_DEEPEST,
                           {L"Maximal deep of the trace (bottom)", L"Максимальная глубина трассы (низ)",
                            L"Profundidad máxima de la traza (fondo)"}},
                          {IDS_SUM_INLET, {L"Inlet angle: %s°", L"Угол входа: %s°", L"Ángulo de entrada: %s°"}},
                          {IDS_SUM_OUTLET, {L"Outlet angle: %s°", L"Угол выхода: %s°", L"Ángulo de salida: %s°"}},
                          {IDS_SUM_DISTANCE,
                           {L"Drilling distance by horizontal axis", L"Длина бурения по горизонтали",
                            L"Distancia de perforación en horizontal"}},
                          {IDS_SUM_CONFLICTS, {L"\nConflicts:", L"\nКонфликты:", L"\nConflictos:"}},
                      });
}

KyrStringW GNBTraceSummary(IKyObject* traceObject, IKyGNBTrace* trace) {
  auto* source = dynamic_cast<IKyPropertySource*>(traceObject);
  std::wstring s = property(source, L"Name").GetAsString().c_str();
  const double shaft = property(source, L"ShaftDiameter").GetAsDouble();
  s += L"\n1. " + text(IDS_SUM_LENGTH) + L": " + number(property(source, L"Length").GetAsDouble()) + text(IDS_GNB_M);
  s += L"\n2. " + text(IDS_SUM_SHAFT) + L": " + number(shaft) + text(IDS_GNB_MM);
  GNBPicketArray pickets;
  if (trace && SUCCEEDED(trace->GetPickets(pickets, 0, 1)) && pickets.GetSize() > 1) {
    double deepest = -10000.0;
    for (int32_t i = 0; i < pickets.GetSize(); ++i) deepest = std::max(deepest, pickets[i].depth);
    deepest += shaft / 2000 + property(source, L"ShaftOffsetH").GetAsDouble() / 1000;
    const GNBPicket& first = pickets[0];
    const GNBPicket& last = pickets[pickets.GetSize() - 1];
    s += L"\n3. " + text(IDS_SUM_DEEPEST) + L": " + number(deepest) + L"m";
    s += L"\n4. " + filled(text(IDS_SUM_INLET), number(degrees(first.angleH)));
    s += L"\n5. " + filled(text(IDS_SUM_OUTLET), number(degrees(last.angleH)));
    s += L"\n6. " + text(IDS_SUM_DISTANCE) + L": " + number(std::fabs(last.point.x - first.point.x)) + L"m";
  }
  const KyrStringW conflicts = property(source, L"Collision").GetAsString();
  if (conflicts.c_str()[0]) s += text(IDS_SUM_CONFLICTS) + conflicts.c_str();
  return KyrStringW(s.c_str());
}
