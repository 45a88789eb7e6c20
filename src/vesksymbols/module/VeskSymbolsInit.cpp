// The module's start and release: the tolerance, the registration steps in their fixed order, the
// captions of the property keys, and the pre-check of the placing commands.
#include <string>

#include "VeskModuleTol.h"
#include "VeskSymbols.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyJournal.h"
#include "kyrcore/kyrtrace.h"

KyGeTol gModuleTol;

namespace {

// The captions of the property keys, in registration order; a key given twice keeps the later one.
struct KeyCaption {
  const wchar_t* key;
  UINT caption;
};
constexpr KeyCaption kKeyCaptions[] = {
    {L"BFType", 15444},         {L"DashHeight", 15418},        {L"DashPitch", 15419},
    {L"DashLength", 15424},     {L"DashAngle", 15429},         {L"ElHeight", 15420},
    {L"ElPitchFactor", 15421},  {L"ElRadiusFactor", 15422},    {L"SpaceLength", 15425},
    {L"LineWidth", 15423},      {L"Length", 15256},            {L"A1", 57742},
    {L"A2", 57743},             {L"B1", 57744},                {L"B2", 57745},
    {L"ArrowSize", 15485},      {L"PointDiameter", 15486},     {L"BoundLength", 15487},
    {L"RodLength", 59037},      {L"RangeStep", 59035},         {L"RangeLength", 59038},
    {L"WeldType", 15465},       {L"SmallNotchHeight", 15407},  {L"NotchPitch", 15411},
    {L"SeriesLength", 15412},   {L"SpaceLength", 15414},       {L"SeriesInterval", 15413},
    {L"SmallCrossHeight", 15405}, {L"SmallCrossPitch", 15409}, {L"BigNotchHalfHeight", 15408},
    {L"BigCrossHalfHeight", 15406}, {L"BigCrossPitch", 15410}, {L"Text", 57715},
    {L"Count", 57747},          {L"Comment", 57727},           {L"Comment height", 57728},
    {L"Snap angle", 57749},     {L"Leader", 57730},            {L"Associative", 57740},
    {L"Size", 57741},           {L"Comment", 57716},           {L"Big text height", 57712},
    {L"Shape", 57758},          {L"Shape", 57719},
};

constexpr DWORD kProductFlagSymbolsGroup = 2;
constexpr wchar_t kSymbolsGroup[] = L"16026";

// The steps the module holds, numbered by their place in the start; the steps of the other symbol
// families take the numbers before them when they are built in.
const VeskRegistrationStep kSteps[] = {
    {1, L"RegisterPolylineSymbols", RegisterPolylineSymbols, UnregisterPolylineSymbols},
    {7, L"RegisterLevelMark", RegisterLevelMark, UnregisterLevelMark},
    {9, L"RegisterStationing", RegisterStationing, UnregisterStationing},
    {10, L"RegisterContourBuilder", RegisterContourBuilder, UnregisterContourBuilder},
    {11, L"RegisterEntitiesMover", RegisterEntitiesMover, UnregisterEntitiesMover},
    {12, L"RegisterEntitiesRotator", RegisterEntitiesRotator, UnregisterEntitiesRotator},
    {13, L"RegisterPavementMaker", RegisterPavementMaker, UnregisterPavementMaker},
};
constexpr int kBlockFillerStep = 13;
// The steps released before all others, in this order.
constexpr int kFirstReleased[] = {13, 12, 11, 10};

HRESULT runStep(const VeskRegistrationStep& step, bool release) {
  kyrJournal(L"vesksymbols", std::wstring(release ? L"release " : L"") + step.name);
  const HRESULT hr = release ? step.releaseStep() : step.registerStep();
  if (FAILED(hr)) KYR_TRACE_E(hr, (std::wstring(L"VeskSymbols: ") + step.name + L" failed").c_str());
  return hr;
}

const VeskRegistrationStep* stepNumbered(int number) {
  for (const VeskRegistrationStep& s : kSteps)
    if (s.number == number) return &s;
  return nullptr;
}

void registerCaptions() {
  if (!gpKyObjManager) return;
  for (const KeyCaption& c : kKeyCaptions) gpKyObjManager->registerPropertyCaption(c.key, LS(c.caption));
}

}  // namespace

const VeskRegistrationStep* VeskRegistrationSteps(int& count) {
  count = int(sizeof(kSteps) / sizeof(kSteps[0]));
  return kSteps;
}

HRESULT VeskSymbolsInit() {
  gModuleTol.setEqualPoint(1e-4);
  gModuleTol.setEqualVector(1e-4);
  RegisterVeskSymbolsStrings();
  if (gpKyContext && (gpKyContext->getProductFlags() & kProductFlagSymbolsGroup) && gpKyDefParamManager)
    gpKyDefParamManager->AddGroup(kSymbolsGroup, LS(59040), 29, 12, -1, 0);
  for (const VeskRegistrationStep& step : kSteps)
    if (step.number < kBlockFillerStep) runStep(step, false);
  registerCaptions();
  const VeskRegistrationStep* filler = stepNumbered(kBlockFillerStep);
  return filler ? runStep(*filler, false) : S_OK;
}

HRESULT VeskSymbolsUnInit() {
  for (int number : kFirstReleased)
    if (const VeskRegistrationStep* step = stepNumbered(number)) runStep(*step, true);
  for (const VeskRegistrationStep& step : kSteps) {
    bool released = false;
    for (int number : kFirstReleased) released = released || number == step.number;
    if (!released) runStep(step, true);
  }
  return S_OK;
}

int IsCommandBlocked(const wchar_t* layer) {
  if (!gpKyDocManager) return 1;
  IKyDocument* doc = gpKyDocManager->getActiveDoc();
  if (!doc) return 1;
  const wchar_t* name = layer ? layer : L"";
  // getActiveDoc hands out no reference, nor does getCurrentSpace: nothing to release.
  if (doc->isOwnSpace()) return doc->IsCommandBlocked(name) ? 1 : 0;
  IKyDocument* space = doc->getCurrentSpace();
  return (space ? space : doc)->IsCommandBlocked(name) ? 1 : 0;
}
