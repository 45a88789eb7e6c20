// The part vocabulary: function names, global constants, flag and system variable names, and the
// vocabulary handed to a script editor.
#include <cwctype>
#include <string>
#include <unordered_map>

#include "CMNTAnalyzer.h"
#include "StdFunctionRegistry.h"
#include "drawing/CDrawBuilder.h"
#include "kytyp/IKyContext.h"

namespace {

const wchar_t* const kFunctionNames[] = {
#define KYR_PART_FUNCTION(id, name, handler) name,
#include "PartFunctions.def"
#undef KYR_PART_FUNCTION
};
constexpr int kFunctionCount = int(sizeof(kFunctionNames) / sizeof(kFunctionNames[0]));
static_assert(kFunctionCount == 48);

std::unordered_map<std::wstring, int>& functionMap() {
  static auto* map = new std::unordered_map<std::wstring, int>(59);
  return *map;
}

std::wstring lowerCut(const wchar_t* name) {
  std::wstring key(name ? name : L"");
  if (key.size() > 49) key.resize(49);
  for (wchar_t& c : key) c = wchar_t(std::towlower(wint_t(c)));
  return key;
}

const wchar_t* const kFlagNames[] = {
    L"ShowWhenSelPnt", L"ContourOnLine", L"SetInfoAcadEnts", L"Ownerdraw", L"No3dViews", L"AutoShift",
    L"UseOnlyZOrder", L"ByDimDlgInsert", L"IsAVal", L"IsAValPart", L"IsAHole", L"InsidePart",
    L"OnDlgBeforeSelectParam", L"NotStdBody", L"IsACalculator", L"IsAWeld", L"GeomChangeBody", L"NoAutoScale",
    L"ExpandContour", L"fCursorType", L"fUseWCS", L"fIsAWire"};

const wchar_t* const kConstantNames[] = {
    L"kAsk", L"kFirst", L"kLast", L"kAskIfNeed", L"kFilter", L"OBJ_UNHANDLED", L"OBJ_HANDLED", L"OBJ_WARNING",
    L"OBJ_ERROR", L"VFRONT", L"VLEFT", L"VRIGHT", L"VTOP", L"VBOTTOM", L"VBACK", L"INSERT", L"UnknownVal",
    L"UnknownValue", L"oX", L"oY", L"oZ", L"TRUE", L"FALSE", L"APP_DAZIVOZI", L"APP_AUTOCAD", L"CODIRECT",
    L"CONTRDIRECT", L"IDOK", L"IDCANCEL", L"IDYES", L"IDNO", L"MINPOSSIBLEVALUE", L"INSERT", L"MATE", L"AXIS",
    L"DIRECTION", L"ANGLE", L"MB_YESNO", L"MB_OKCANCEL", L"MB_OK", L"MB_ICONINFORMATION", L"MB_ICONQUESTION",
    L"MB_ICONERROR", L"MB_ICONWARNING"};

const wchar_t* const kSystemVariables[] = {
    L"pntGrip", L"ORTHOMODE", L"rXcoord", L"rYcoord", L"rZcoord", L"rVecLen", L"rPart", L"rKbd", L"strPromt",
    L"NPart", L"NSelect", L"NGrip", L"vecCoord", L"vecGCoord", L"DLGRESULT", L"NMovingGrip", L"strVidName",
    L"strDesignName", L"lVidType", L"lViewType", L"lSimpleView", L"lDynParamSelect", L"MenuCMD", L"MenuText",
    L"Value", L"ValueCount", L"exflParam", L"strPartName", L"ky_last_point", L"BreakCur", L"BreakAll",
    L"NoVectorSelect", L"Handled", L"flagReDraw", L"flagSendAction", L"NameSendAction", L"idSpecificObj",
    L"rZOrder", L"rZOrder2", L"pntOrigin", L"vecDirection", L"vecPlane", L"objectID", L"rScl", L"rOldScl",
    L"iNumGrips", L"iGripIndex", L"vecGripOffset", L"IsACopy", L"ParentApplication", L"rGSymScl", L"rSymScl"};
static_assert(sizeof(kSystemVariables) / sizeof(kSystemVariables[0]) == 52);

// Commands of the drawing builder's construction solvers, offered after the builder's own commands.
const wchar_t* const kSolverNames[] = {
    L"asLinesIntersect", L"asArcsIntersect", L"asArcLineIntersect", L"asHVTanget", L"asIsoscelesTriangle",
    L"asPointOfContact", L"asRemotePoint", L"asRightTriangle", L"asTanget", L"asSmoothness", L"asArcHeigth",
    L"asAxis", L"asASmoothing", L"asTASmoothing", L"asTrmCos", L"asEllPoint"};

bool g_vocabularyGiven = false;

int parentApplication() {
  const DWORD flags = gpKyContext ? gpKyContext->GetProductFlags() : 0;
  return (flags & 0x2000) ? 1 : 2;
}

void handOver(IKyrEditorListener* listener, KyrStringWArray& words, int32_t category) {
  listener->Vocabulary(words, category);
  words.RemoveAll();
}

}  // namespace

const wchar_t* PartFunctionName(int id) { return id >= 0 && id < kFunctionCount ? kFunctionNames[id] : nullptr; }

int PartFunctionId(const wchar_t* name) {
  const auto it = functionMap().find(lowerCut(name));
  return it == functionMap().end() ? -1 : it->second;
}

const wchar_t* const* SystemVariableNames(int& count) {
  count = int(sizeof(kSystemVariables) / sizeof(kSystemVariables[0]));
  return kSystemVariables;
}

void CMNTAnalyzer::RegisterVocabulary() {
  auto& map = functionMap();
  for (int i = 0; i < kFunctionCount; ++i) map[lowerCut(kFunctionNames[i])] = i;
  map[lowerCut(L"Protected")] = 0;
  map[lowerCut(L"ClearCache")] = 11;
  map[lowerCut(L"LoadInCache")] = 13;
  map[lowerCut(L"SelectInCache")] = 14;

  const std::pair<const wchar_t*, double> first[] = {
      {L"OBJ_UNHANDLED", 0}, {L"OBJ_HANDLED", 1}, {L"OBJ_WARNING", 5}, {L"VFRONT", 0x20000}, {L"VLEFT", 0x200000},
      {L"VRIGHT", 0x100000}, {L"VTOP", 0x40000}, {L"VBOTTOM", 0x80000}, {L"VBACK", 0x400000}, {L"INSERT", 2},
      {L"MATE", 1}, {L"AXIS", 16}, {L"DIRECTION", 64}, {L"ANGLE", 64}, {L"CODIRECT", 1}, {L"CONTRDIRECT", 0},
      {L"IDOK", 1}, {L"IDCANCEL", 2}, {L"IDYES", 6}, {L"IDNO", 7}, {L"MB_YESNO", 4}, {L"MB_OKCANCEL", 1},
      {L"MB_OK", 0}, {L"MB_ICONINFORMATION", 64}, {L"MB_ICONQUESTION", 32}, {L"MB_ICONERROR", 16},
      {L"MB_ICONWARNING", 48}, {L"APP_AUTOCAD", 2}, {L"APP_DAZIVOZI", 1}};
  for (const auto& [name, value] : first) CMAnalyzer::DefineConstant(name, value);
  s_parentApplication = parentApplication();
  CMAnalyzer::DefineConstant(L"MINPOSSIBLEVALUE", s_parentApplication == 2 ? 0 : 1e-4);
  CMAnalyzer::DefineConstant(L"ParentApplication", s_parentApplication);
  CMAnalyzer::DefineConstant(L"BIDIRECT", 128);
  CMAnalyzer::DefineConstant(L"UNIDIRECT", 0);
  CMAnalyzer::DefineConstant(L"TRUE", 1);
  CMAnalyzer::DefineConstant(L"FALSE", 0);
  // The quote character, which a literal cannot hold: parameter texts write quotes with it.
  CMAnalyzer::DefineStringConstant(L"kyrQuote", L"\"");
}

bool CMNTAnalyzer::FillEditorVocabulary(IKyrEditorListener* listener) {
  m_pEditor = listener;
  if (!listener || g_vocabularyGiven) return true;
  g_vocabularyGiven = true;
  KyrStringWArray words;
  for (const wchar_t* w : {L"Array", L"if", L"else", L"endif", L"while", L"function", L"While", L"EndWhile"})
    words.Add(KyrStringW(w));
  for (int id = 0; BuiltinEntry(id); ++id) words.Add(KyrStringW(lowerCut(BuiltinName(id))));
  handOver(listener, words, 2);
  for (const auto& [name, id] : functionMap()) words.Add(KyrStringW(name));
  for (const KyrStringW& name : StdFunctionRegistry::Instance().ScriptNames()) words.Add(name);
  handOver(listener, words, 4);
  for (const wchar_t* w : {L"RADIO", L"DBINF", L"DBFLD", L"VFLD", L"BFLD", L"VIDS", L"TVIDS", L"VIEW"})
    words.Add(KyrStringW(w));
  for (const wchar_t* w : kConstantNames) words.Add(KyrStringW(w));
  handOver(listener, words, 32);
  for (const wchar_t* w : kFlagNames) words.Add(KyrStringW(w));
  handOver(listener, words, 8);
  for (const wchar_t* w : kSystemVariables) words.Add(KyrStringW(w));
  handOver(listener, words, 16);
  // The 3-D builder's commands come with the builder.
  handOver(listener, words, 128);
  int drawingCount = 0;
  const wchar_t* const* drawing = CDrawBuilder::DrawingNames(drawingCount);
  for (int i = 0; i < drawingCount; ++i) words.Add(KyrStringW(drawing[i]));
  for (const wchar_t* w : kSolverNames) words.Add(KyrStringW(w));
  handOver(listener, words, 64);
  return true;
}

void CMNTAnalyzer::SetParentApplication(int app) {
  s_parentApplication = app;
  CMAnalyzer::DefineConstant(L"MINPOSSIBLEVALUE", s_parentApplication == 2 ? 0 : 1e-4);
  CMAnalyzer::DefineConstant(L"ParentApplication", s_parentApplication);
}
