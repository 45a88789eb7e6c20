// The part interpreter as other code sees it, the script editor's listener, and the exports by which
// other modules reach kyrparser at run time (bound through the module registry, already loaded only).
//
// Operations of IParser, after the three of IMObject (deleting destructor, AddRef, Release):
//    3 ResetVariables        4 Execute               5 ExecuteText         6 RunText
//    7 FillEditorVocabulary  8 SetListener           9 SetScript          10 SetAction
//   11 LoadObject           12 LoadObjectData       13 LoadPartScript     14 LoadObjectVars
//   15 LoadObjectDataVars   16 LoadObjectDataVarsAs 17 StoreObjectVars    18 StoreObjectData
//   19 GetObject            20 SetKeyPrefix         21 SetVariables       22 SetValue
//   23 SetVector            24 SetPoint             25 SetString          26 SetDouble
//   27 DefineStringConstant 28 DefineConstant       29 GetValue           30 GetDouble
//   31 GetString            32 GetPoint             33 GetVector          34 GetNames
//   35 RunAndCollect        36 MakeParamsText       37 GetPublicNames
#pragma once

#include <cstdint>

#include "kyrcore/KyObject.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrparser/KyStdPart.h"
#include "kyrparser/NamedParserVal.h"

class IAnalyzerListener;
class IKyObject;
using KyrStringWArray = KyrArray<KyrStringW>;

// A script editor: errors of the scripts it runs, and the words of the language by category
// (2 keywords and built-ins, 4 part and extension functions, 32 table keywords and constants,
// 8 flags, 16 system variables, 128 3-D builder commands, 64 drawing builder commands).
class IKyrEditorListener {
 public:
  virtual ~IKyrEditorListener() = default;
  virtual void Error(const wchar_t* message, int32_t position) = 0;
  virtual void Vocabulary(const KyrStringWArray& words, int32_t category) = 0;
};

class IParser : public IMObject {
 public:
  virtual void ResetVariables() = 0;
  virtual void Execute() = 0;
  virtual bool ExecuteText(const wchar_t* text, int32_t mode, bool guarded) = 0;
  virtual bool RunText(const wchar_t* text, int32_t mode) = 0;
  virtual bool FillEditorVocabulary(IKyrEditorListener* listener) = 0;
  virtual bool SetListener(IAnalyzerListener* listener) = 0;
  virtual void SetScript(const wchar_t* text) = 0;
  virtual void SetAction(const wchar_t* text) = 0;
  virtual bool LoadObject(IKyObject* part) = 0;
  virtual bool LoadObjectData(const StdPartData& data) = 0;
  virtual bool LoadPartScript(double partId) = 0;
  virtual bool LoadObjectVars(IKyObject* part) = 0;
  virtual void LoadObjectDataVars(const StdPartData& data) = 0;
  virtual void LoadObjectDataVarsAs(const StdPartData& data, const wchar_t* keyPrefix) = 0;
  virtual bool StoreObjectVars(IKyObject* part) = 0;
  virtual void StoreObjectData(StdPartData& data) = 0;
  virtual IKyStdPart** GetObject(IKyStdPart** out) = 0;
  virtual void SetKeyPrefix(const wchar_t* prefix) = 0;
  virtual void SetVariables(const NamedParserValArray& values) = 0;
  virtual ParserVal SetValue(const wchar_t* name, const ParserVal& value) = 0;
  virtual void SetVector(const wchar_t* name, const KyGeVector3d& vector) = 0;
  virtual void SetPoint(const wchar_t* name, const KyGePoint3d& point) = 0;
  virtual void SetString(const wchar_t* name, const wchar_t* text) = 0;
  virtual void SetDouble(const wchar_t* name, double number) = 0;
  virtual void DefineStringConstant(const wchar_t* name, const wchar_t* text) = 0;
  virtual void DefineConstant(const wchar_t* name, double number) = 0;
  virtual ParserVal GetValue(const wchar_t* name) = 0;
  virtual double GetDouble(const wchar_t* name) = 0;
  virtual KyrStringW GetString(const wchar_t* name) = 0;
  virtual KyGePoint3d GetPoint(const wchar_t* name) = 0;
  virtual KyGeVector3d GetVector(const wchar_t* name) = 0;
  virtual bool GetNames(KyrStringWArray& names, const wchar_t* text, int32_t withStrings) = 0;
  virtual bool RunAndCollect(NamedParserValArray& values, const wchar_t* text) = 0;
  virtual KyrStringW MakeParamsText(const wchar_t* text) = 0;
  virtual void GetPublicNames(KyrStringWArray& names, int32_t flags) = 0;
};

// An extension function of the script language: count in (arguments) and out (entries read back),
// the argument array, the work id of the calling part and the preview picture of its script (null).
typedef int32_t (*StdFunctionProc)(int32_t* count, NamedParserVal** args, kyrWorkID* partId, void* preview);

// The exports of kyrparser.
typedef bool (*PFN_CreateIParser)(IParser** out);
typedef bool (*PFN_RegisterStdFunction)(const wchar_t* exportName, const wchar_t* scriptName,
                                        const wchar_t* moduleName);
typedef void (*PFN_ResetCache)();
