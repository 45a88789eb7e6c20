// The extension function registry and the call across the module boundary. The module is resolved
// through the module registry (installation folder only); what the function hands back is checked:
// the count is clamped to the count passed in, a replaced array pointer is ignored, and an exception
// ends only the call.
#include "StdFunctionRegistry.h"

#include <memory>

#include "CMNTAnalyzer.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrModules.h"
#include "kyrrt/KyrText.h"

namespace {

// Frees the module at the end of the call; the registry keeps it mapped.
struct ModuleRef {
  explicit ModuleRef(HMODULE m) : module(m) {}
  ~ModuleRef() {
    if (module) kyrFreeModule(module);
  }
  ModuleRef(const ModuleRef&) = delete;
  ModuleRef& operator=(const ModuleRef&) = delete;
  HMODULE module;
};

}  // namespace

StdFunctionRegistry& StdFunctionRegistry::Instance() {
  static auto* registry = new StdFunctionRegistry();  // lives as long as modules may register
  return *registry;
}

bool StdFunctionRegistry::RegisterStdFunction(const wchar_t* exportName, const wchar_t* scriptName,
                                              const wchar_t* moduleName) {
  const std::wstring key(scriptName ? scriptName : L"");
  m_modules[key] = moduleName ? moduleName : L"";
  m_exports[key] = exportName ? exportName : L"";
  return true;
}

bool StdFunctionRegistry::IsStdFunction(const wchar_t* scriptName) const {
  const std::wstring key(scriptName ? scriptName : L"");
  return m_modules.count(key) && m_exports.count(key);
}

CMNTAnalyzer* StdFunctionRegistry::SetCurrentParser(CMNTAnalyzer* parser) {
  CMNTAnalyzer* const previous = m_pCurrent;
  m_pCurrent = parser;
  return previous;
}

KyrArray<KyrStringW> StdFunctionRegistry::ScriptNames() const {
  KyrArray<KyrStringW> names;
  for (const auto& [name, module] : m_modules) names.Add(KyrStringW(name));
  return names;
}

void StdFunctionRegistry::Clear() {
  m_modules.clear();
  m_exports.clear();
}

ParserVal StdFunctionRegistry::CallStdFunction(const wchar_t* scriptName, KyrArray<KyrStringW>& names,
                                               KyrArray<ParserVal>& values, const casheHdr* script) {
  ParserVal result;
  const std::wstring key(scriptName ? scriptName : L"");
  const auto module = m_modules.find(key);
  const auto exported = m_exports.find(key);
  if (module == m_modules.end() || exported == m_exports.end()) return result;
  try {
    const ModuleRef ref(kyrLoadModule(module->second.c_str()));
    if (!ref.module) return result;
    const auto proc =
        reinterpret_cast<StdFunctionProc>(kyrGetExport(ref.module, kyrWideToUtf8(exported->second.c_str()).c_str()));
    if (!proc) return result;

    const int32_t n = values.GetSize();
    const std::unique_ptr<NamedParserVal[]> args(new NamedParserVal[size_t(n) + 1]);
    for (int32_t i = 0; i < n; ++i) {
      args[i].m_Val = values[i];
      args[i].m_Name = i < names.GetSize() ? names[i] : KyrStringW();
    }
    CKYRObject* const part = m_pCurrent ? m_pCurrent->CurrentPart() : nullptr;
    kyrWorkID partId = part ? part->ID() : kyrWorkID();
    if (part) part->m_changeFlags &= ~kStdChangeExtension;

    int32_t count = n;
    NamedParserVal* handed = args.get();
    result.SetNumber(double(proc(&count, &handed, &partId, script ? script->m_hPreview : nullptr)));
    // The count may only go down; a pointer the function put in its place is not followed.
    if (count < 0) count = 0;
    if (count > n) count = n;

    if (part && (part->m_changeFlags & kStdChangeExtension)) {
      part->m_changeFlags &= ~kStdChangeExtension;
      m_pCurrent->LoadObjectVars(part);
    }
    names.RemoveAll();
    values.RemoveAll();
    for (int32_t i = 0; i < count; ++i) {
      names.Add(args[i].m_Name);
      values.Add(args[i].m_Val);
    }
  } catch (...) {
    KYR_TRACE_E(E_FAIL, (L"Exception in Plugins function - " + key).c_str());
  }
  return result;
}
