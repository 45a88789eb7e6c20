// The registry of extension functions: script names bound to an export of a module, and the call
// across the module boundary with the argument array of named values.
#pragma once

#include <map>
#include <string>

#include "kyrparser/IParser.h"

class CMNTAnalyzer;
struct casheHdr;

class StdFunctionRegistry {
 public:
  // The one registry of the process, made on first use (modules may register before kyrparser starts
  // and after it stopped).
  static StdFunctionRegistry& Instance();

  bool RegisterStdFunction(const wchar_t* exportName, const wchar_t* scriptName, const wchar_t* moduleName);
  // Script names compare case-sensitively.
  bool IsStdFunction(const wchar_t* scriptName) const;
  CMNTAnalyzer* SetCurrentParser(CMNTAnalyzer* parser);
  CMNTAnalyzer* CurrentParser() const { return m_pCurrent; }
  // Calls the function with the values as arguments; names and values are rewritten with the
  // entries the function left (count clamped to the count passed in). Unknown value when the name,
  // the module or the export is missing; those leave names and values as they were.
  ParserVal CallStdFunction(const wchar_t* scriptName, KyrArray<KyrStringW>& names, KyrArray<ParserVal>& values,
                            const casheHdr* script);
  KyrArray<KyrStringW> ScriptNames() const;
  // Forgets every registration.
  void Clear();

 private:
  StdFunctionRegistry() = default;
  CMNTAnalyzer* m_pCurrent = nullptr;
  std::map<std::wstring, std::wstring> m_modules;
  std::map<std::wstring, std::wstring> m_exports;
};
