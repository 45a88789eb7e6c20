// CMNTAnalyzer, the interpreter of standard-part scripts: the base interpreter with the part function
// library, the part vocabulary, the binding of a part to the script variables both ways, the parameter
// lists a script declares and the extension functions other modules register.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "CMAnalyzer.h"
#include "cache/CacheManager.h"
#include "kygel/KyGeMatrix3d.h"
#include "kyrparser/IParser.h"
#include "stdpart/CKYRObject.h"

class CMNTAnalyzer : public IParser, public CMAnalyzer {
 public:
  CMNTAnalyzer();
  ~CMNTAnalyzer() override;

  // ---- IParser ----
  void ResetVariables() override { CMAnalyzer::ResetVariables(); }
  void Execute() override;
  bool ExecuteText(const wchar_t* text, int32_t mode, bool guarded) override;
  bool RunText(const wchar_t* text, int32_t mode) override;
  bool FillEditorVocabulary(IKyrEditorListener* listener) override;
  bool SetListener(IAnalyzerListener* listener) override {
    CMAnalyzer::SetListener(listener);
    return true;
  }
  void SetScript(const wchar_t* text) override;
  void SetAction(const wchar_t* text) override;
  bool LoadObject(IKyObject* part) override;
  bool LoadObjectData(const StdPartData& data) override;
  bool LoadPartScript(double partId) override;
  bool LoadObjectVars(IKyObject* part) override;
  void LoadObjectDataVars(const StdPartData& data) override;
  void LoadObjectDataVarsAs(const StdPartData& data, const wchar_t* keyPrefix) override;
  bool StoreObjectVars(IKyObject* part) override;
  void StoreObjectData(StdPartData& data) override;
  IKyStdPart** GetObject(IKyStdPart** out) override;
  void SetKeyPrefix(const wchar_t* prefix) override;
  void SetVariables(const NamedParserValArray& values) override { CMAnalyzer::SetVariables(values); }
  ParserVal SetValue(const wchar_t* name, const ParserVal& value) override { return CMAnalyzer::SetValue(name, value); }
  void SetVector(const wchar_t* name, const KyGeVector3d& vector) override { CMAnalyzer::SetVector(name, vector); }
  void SetPoint(const wchar_t* name, const KyGePoint3d& point) override { CMAnalyzer::SetPoint(name, point); }
  void SetString(const wchar_t* name, const wchar_t* text) override { CMAnalyzer::SetString(name, text); }
  void SetDouble(const wchar_t* name, double number) override { CMAnalyzer::SetDouble(name, number); }
  void DefineStringConstant(const wchar_t* name, const wchar_t* text) override {
    CMAnalyzer::DefineStringConstant(name, text);
  }
  void DefineConstant(const wchar_t* name, double number) override { CMAnalyzer::DefineConstant(name, number); }
  ParserVal GetValue(const wchar_t* name) override { return CMAnalyzer::GetValue(name); }
  double GetDouble(const wchar_t* name) override { return CMAnalyzer::GetDouble(name); }
  KyrStringW GetString(const wchar_t* name) override { return CMAnalyzer::GetString(name); }
  KyGePoint3d GetPoint(const wchar_t* name) override { return CMAnalyzer::GetPoint(name); }
  KyGeVector3d GetVector(const wchar_t* name) override { return CMAnalyzer::GetVector(name); }
  bool GetNames(KyrStringWArray& names, const wchar_t* text, int32_t withStrings) override;
  bool RunAndCollect(NamedParserValArray& values, const wchar_t* text) override;
  KyrStringW MakeParamsText(const wchar_t* text) override;
  void GetPublicNames(KyrStringWArray& names, int32_t flags) override;

  // ---- hooks of the base interpreter ----
  void UnknownName(ParserVal& out, const wchar_t* name) override;
  void InitVariables() override;
  void ReportError(const wchar_t* message, int64_t position) override;
  bool GetAppParameter(ParserVal& value, int number) override;

  // ---- binding a part (the parts engine calls these directly) ----
  bool LoadObject(CKYRObject* part, bool withoutHeader);
  bool LoadObjectVars(CKYRObject* part);
  void LoadLinkedObjectVars(CKYRObject& part);
  bool StoreObjectVars(CKYRObject* part);
  void GetOutParams(CKYRObject& part);
  bool RunDialogAction(void* dialogPage);
  // The part whose script runs, or null.
  CKYRObject* CurrentPart() const { return m_pCurrentPart; }
  CKYRObject& WorkingPart() { return m_workingPart; }
  const casheHdr& LoadedScript() const { return m_loadedScript; }
  const KyrStringW& InstalledScript() const { return m_scriptText; }

  // ---- parameter lists (kinds 0 and 4 parameters, 2 public, 8 changeable) ----
  bool CollectParameters(CKYRObject& part, int kind, NamedParserValArray* list);
  const KyrStringW& GetParamsText(int kind);
  void AppendValueText(std::wstring& text, const wchar_t* name, const ParserVal& value);
  bool UnscalePlane(ParserVal& value, CKYRObject& part);

  // One more object made by a group insertion: the published progress indicator moves on (its range
  // is set from "iObjectCount" at the first step). Nothing without an indicator.
  void StepGroupProgress();

  // ---- part function library ----
  // Runs part function number id (0..47) with the current token past the name.
  void CallPartFunction(ParserVal& out, int id);
  // The extension call of a registered name, arguments read from the script.
  void CallExtension(ParserVal& out, const wchar_t* name);

  // The lists the header of a part script declares.
  KyrStringWArray m_paramNames;
  KyrStringWArray m_publicNames;
  KyrStringWArray m_commentTexts;
  KyrStringWArray m_changeableNames;
  KyrStringW m_addedText;
  KyrStringW m_changedParam;
  KyrArray<KyrStringW> m_menuCaptions;
  KyrArray<ParserVal> m_menuValues;
  KyrStringW m_menuVariable;
  int32_t m_subObjectCount = 0;
  // The name of a plane variable a script gives for scale compensation; "-1" after it was used.
  KyrStringW m_scaleBaseName;
  kyrWorkID m_selectedObjectId;
  bool m_bInDialog = false;
  void* m_pDialogPage = nullptr;

  // Process-wide: the parent application (1 or 2) and the number of live part interpreters.
  static int s_parentApplication;
  // The parent application scripts see from now on ("ParentApplication", "MINPOSSIBLEVALUE").
  static void SetParentApplication(int app);
  static int s_liveCount;

 private:
  // Registers the part vocabulary (function names, constants) while no part interpreter lives.
  static void RegisterVocabulary();
  // Attaches the current part by id when none is held; true when it was attached here.
  bool AttachCurrentPart();
  void SetCurrentPart(CKYRObject* part);
  // The part functions built here (the others answer PfNone: their arguments are passed over).
  void PfNone(ParserVal& out);
  // References to other parts and dependences.
  void PfGetWorkId(ParserVal& out);
  void PfSetWorkId(ParserVal& out);
  void PfGetObjData(ParserVal& out);
  void PfGetChildrenCount(ParserVal& out);
  void PfGetChildId(ParserVal& out);
  void PfGetIdFromObj(ParserVal& out);
  void PfSetIdToObj(ParserVal& out);
  void PfSetGeomConstraint(ParserVal& out);
  void PfSetParamConstraint(ParserVal& out);
  void PfResetAllConstraint(ParserVal& out);
  void PfResetLastConstraint(ParserVal& out);
  // Drops the part's dependences on the other part, or all but the reversed copies for a null id.
  void PfResetAll(CKYRObject& part, const kyrWorkID& otherId);
  void ReadConstraintTail(StdConstraint& record);
  std::wstring ReadConstraintName();
  void PfSetParams(ParserVal& out);
  void PfPublic(ParserVal& out);
  void PfSetComments(ParserVal& out);
  void PfClearParams(ParserVal& out);
  void PfAddToExec(ParserVal& out);
  void PfStoreVars(ParserVal& out);
  void PfReStoreVars(ParserVal& out);
  void PfCheckVars(ParserVal& out);
  void PfIsFixedParam(ParserVal& out);
  void PfGetMenu(ParserVal& out);
  void PfChangeable(ParserVal& out);
  void PfSubObject(ParserVal& out);
  void PfAutoCalcPosition(ParserVal& out);
  // ---- part geometry: shaft placement, polar points, nearest candidates, basis, grid ----
  void PfConnectToVal(ParserVal& out);
  void PfGetPntOnVal(ParserVal& out);
  void PfGetNextPoint(ParserVal& out);
  void PfCalcAngle(ParserVal& out);
  void PfFindNearest(ParserVal& out);
  void PfNearestPlaneName(ParserVal& out);
  void PfGetNearestPlane(ParserVal& out);
  void PfRestoreBasis(ParserVal& out);
  void PfGridRound(ParserVal& out);
  // The candidates of findNearest and nearestPlaneName after the point: values and their names;
  // first is the index of the first one. False when the call gives no candidates to search.
  bool ReadCandidates(KyrArray<ParserVal>& values, KyrStringWArray& names, int& first, bool nameThird);
  // The entries of an Array group of SetParams or Public, the current token on "Array".
  void ReadArrayEntry(KyrStringWArray& names);
  void WalkNames(const KyrStringWArray& names, int kind, NamedParserValArray* list, std::wstring* text,
                 CKYRObject& scalePart);

  IKyrEditorListener* m_pEditor = nullptr;
  casheHdr m_loadedScript;
  KyGeMatrix3d m_unscale;
  CKYRObject m_workingPart{0};
  CKYRObject* m_pCurrentPart = nullptr;
  kyrWorkID m_currentPartId;
  KyrStringW m_scriptText;
  KyrStringW m_paramsText;
};

struct IKyProgressMeter;
// The progress indicator of a group insertion and its step counter, published while it runs.
extern IKyProgressMeter* gpGroupProgress;
extern int gGroupProgressStep;

// The standard part of a work id, through the platform's object manager, with a new reference; null
// when the object is gone or is no standard part.
CKYRObject* FindStdPart(const kyrWorkID& id);
// The part function names: number → name, and the lookup of a lower-case name (-1 when none).
const wchar_t* PartFunctionName(int id);
int PartFunctionId(const wchar_t* name);
// The 52 system variable names.
const wchar_t* const* SystemVariableNames(int& count);
