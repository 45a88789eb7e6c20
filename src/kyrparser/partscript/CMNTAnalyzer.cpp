// The part interpreter: construction, the IParser operations and the hooks of the base interpreter.
#include "CMNTAnalyzer.h"

#include <cfenv>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"

int CMNTAnalyzer::s_parentApplication = 2;
int CMNTAnalyzer::s_liveCount = 0;
IKyProgressMeter* gpGroupProgress = nullptr;
int gGroupProgressStep = 0;

CKYRObject* FindStdPart(const kyrWorkID& id) {
  if (id.IsNull() || !gpKyObjManager) return nullptr;
  IKyObject* object = gpKyObjManager->getObject(id);
  if (!object) return nullptr;
  void* part = nullptr;
  if (FAILED(object->QueryInterface(IID_CKYRObject, &part))) part = nullptr;
  object->Release();
  return static_cast<CKYRObject*>(part);
}

CMNTAnalyzer::CMNTAnalyzer() {
  CCacheManager::s_pCollector = nullptr;
  if (s_liveCount == 0) RegisterVocabulary();
  ++s_liveCount;
}

CMNTAnalyzer::~CMNTAnalyzer() {
  --s_liveCount;
  SetCurrentPart(nullptr);
}

void CMNTAnalyzer::SetCurrentPart(CKYRObject* part) {
  if (part) part->AddRef();
  if (m_pCurrentPart) m_pCurrentPart->Release();
  m_pCurrentPart = part;
}

// ---- hooks ----

void CMNTAnalyzer::InitVariables() {
  CMAnalyzer::InitVariables();
  CMAnalyzer::SetDouble(L"flagReDraw", 0);
  CMAnalyzer::SetDouble(L"flagInformChild", 0);
  CMAnalyzer::SetDouble(L"flagInformParent", 0);
  CMAnalyzer::SetDouble(L"flagInformOwner", 0);
}

void CMNTAnalyzer::ReportError(const wchar_t* message, int64_t position) {
  if (!m_pEditor) {
    CMAnalyzer::ReportError(message, position);
    return;
  }
  // The editor is told where the reader stands, whatever position the caller had.
  m_pEditor->Error(message, int32_t(m_pReader ? m_pReader->Tell() : -1));
}

// A part whose entity keeps parameters answers for them; an empty text means there is none.
bool CMNTAnalyzer::GetAppParameter(ParserVal& value, int number) {
  IKyEntityParams* const params = m_pCurrentPart ? m_pCurrentPart->getParameterSource() : nullptr;
  if (!params) return CMAnalyzer::GetAppParameter(value, number);
  KyrParamValue param;
  param.text = params->GetString(number);
  param.kind = param.text.IsEmpty() ? KyrParamValue::kEmpty : KyrParamValue::kText;
  return TakeAppParameter(value, number, param);
}

// ---- IParser ----

bool CMNTAnalyzer::RunText(const wchar_t* text, int32_t mode) {
  const int32_t former = GetMode();
  SetMode(mode);
  const bool ok = RunNested(text);
  SetMode(former);
  return ok;
}

void CMNTAnalyzer::SetScript(const wchar_t* text) {
  m_blockCache.clear();
  m_userFunctions.clear();
  m_scriptText = text ? text : L"";
}

void CMNTAnalyzer::SetAction(const wchar_t* text) {
  // Straight into the map: no prefix applies and no change is recorded.
  m_variables[L"Action"] = ParserVal(text ? text : L"");
}

void CMNTAnalyzer::SetKeyPrefix(const wchar_t* prefix) {
  SetMode(2);
  CMAnalyzer::SetKeyPrefix(prefix ? prefix : L"");
}

bool CMNTAnalyzer::GetNames(KyrStringWArray& names, const wchar_t* text, int32_t withStrings) {
  return CollectNames(text ? text : L"", names, withStrings != 0);
}

bool CMNTAnalyzer::RunAndCollect(NamedParserValArray& values, const wchar_t* text) {
  SetChangeMask(0x77);
  RunNested(text);
  for (const KyrStringW& name : ChangeList()) values.Add(NamedParserVal(name.c_str(), GetValue(name.c_str())));
  SetChangeMask(0);
  return true;
}

KyrStringW CMNTAnalyzer::MakeParamsText(const wchar_t* text) {
  RunNested((std::wstring(L"ClearParams();SetParams(") + (text ? text : L"") + L");").c_str());
  return GetParamsText(0);
}

void CMNTAnalyzer::GetPublicNames(KyrStringWArray& names, int32_t flags) {
  if (flags & 1) names.Append(m_publicNames);
}

IKyStdPart** CMNTAnalyzer::GetObject(IKyStdPart** out) {
  if (!out) return out;
  *out = nullptr;
  *out = FindStdPart(m_currentPartId);
  return out;
}

bool CMNTAnalyzer::AttachCurrentPart() {
  if (m_pCurrentPart && m_pCurrentPart->ID() != m_currentPartId) SetCurrentPart(nullptr);
  if (m_pCurrentPart) return false;
  CKYRObject* const part = FindStdPart(m_currentPartId);
  SetCurrentPart(part);
  if (part) part->Release();
  return true;
}

void CMNTAnalyzer::Execute() {
  const bool attached = AttachCurrentPart();
  Run(m_scriptText.c_str());
  if (attached) SetCurrentPart(nullptr);
}

bool CMNTAnalyzer::ExecuteText(const wchar_t* text, int32_t mode, bool guarded) {
  if (mode != 0) SetMode(mode);
  const bool attached = AttachCurrentPart();
  m_blockCache.clear();
  m_userFunctions.clear();
  bool ok = true;
  if (!guarded) {
    Run(text);
  } else {
    // No floating-point traps here: the flags the run raised say what a trap would have caught.
    constexpr int kTrapped = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
      Run(text);
      ok = std::fetestexcept(kTrapped) == 0;
    } catch (...) {
      ok = false;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  if (attached) SetCurrentPart(nullptr);
  return ok;
}

void CMNTAnalyzer::StepGroupProgress() {
  if (!gpGroupProgress) return;
  if (gGroupProgressStep == 0) gpGroupProgress->setRange(0, kyrTrunc32(CMAnalyzer::GetDouble(L"iObjectCount")));
  gpGroupProgress->setPosition(++gGroupProgressStep);
}
