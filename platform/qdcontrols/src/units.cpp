#include "qdcontrols/QDUnits.h"

#include "wincompat/wincompat.h"

namespace {
struct Unit {
  const wchar_t* name;
  double metres;
};
constexpr Unit kUnits[] = {{L"m", 1.0},        {L"dm", 0.1},      {L"cm", 0.01},     {L"mm", 0.001},
                           {L"feet", 0.3048},  {L"\"", 0.0254},   {L"yards", 0.9144}};

const Unit* find(const wchar_t* name) {
  if (!name) return nullptr;
  for (const Unit& u : kUnits)
    if (lstrcmpiW(u.name, name) == 0) return &u;
  return nullptr;
}
}  // namespace

bool kyCvUnit(double value, const wchar_t* fromUnit, const wchar_t* toUnit, double* out) {
  const Unit* from = find(fromUnit);
  const Unit* to = find(toUnit);
  if (!from || !to || !out) return false;
  *out = value * from->metres / to->metres;
  return true;
}
