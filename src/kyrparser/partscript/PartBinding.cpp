// Binding a standard part to the part interpreter: load (script from the cache, header run, values
// into variables), run for an action, and store the results back into the part.
#include <cmath>

#include "CMNTAnalyzer.h"
#include "kytyp/KYRVariant.h"

namespace {

// The view code and the simple-view bits live in the part's view flags; the inside-part and
// value-type bits in its state flags.
constexpr uint32_t kViewBits = 0xff0000;
// Properties of the part's entity are read and written with this flag word.
constexpr DWORD kPropertyFlags = 8192;

int simpleView(uint32_t flags) {
  if ((flags & 0x2f0) == 0x2f0) return 3;
  if (flags & 0x200) return 2;
  if (flags & 0xf0) return 1;
  return 0;
}

uint32_t simpleViewBits(int value) {
  switch (value) {
    case 1: return 0xf0;
    case 2: return 0x200;
    case 3: return 0x2f0;
    default: return 0;
  }
}

KyGeVector3d unit(const KyGeVector3d& v) {
  KyGeVector3d n(v);
  n.normalize();
  return n;
}

KyrStringW idText(const kyrWorkID& id) {
  KyrStringW text = id.ToString();
  if (text.GetLength() > 49) text = KyrStringW(std::wstring(text.c_str()).substr(0, 49));
  return text;
}

}  // namespace

bool CMNTAnalyzer::LoadObject(IKyObject* part) {
  CKYRObject* p = nullptr;
  if (part && SUCCEEDED(part->QueryInterface(IID_CKYRObject, reinterpret_cast<void**>(&p))) && p) {
    const bool ok = LoadObject(p, false);
    p->Release();
    return ok;
  }
  return false;
}

bool CMNTAnalyzer::LoadObject(CKYRObject* part, bool withoutHeader) {
  if (!part) return false;
  m_publicNames.RemoveAll();
  m_paramNames.RemoveAll();
  m_commentTexts.RemoveAll();
  m_changeableNames.RemoveAll();
  m_addedText.Empty();
  SetMode(0);
  m_loadedScript.Empty();
  m_userFunctions.clear();
  CMAnalyzer::ResetVariables();

  if (!gCacheManager.GetScript(m_loadedScript, part->m_rPartId)) {
    m_blockCache.clear();
    SetScript(L"");
    LoadObjectVars(part);
    return false;
  }
  if (part->m_changeFlags & kStdChangeTakeCachedName) part->m_strDefaultName = m_loadedScript.m_strName;
  SetScript(m_loadedScript.m_strScript.c_str());
  LoadByteCode(m_loadedScript.m_byteCode);
  m_bByteCodeChanged = false;
  SetMode(0);
  if (!withoutHeader) {
    SetAction(L"ActHeader");
    Execute();
  }
  // The header filled the block cache: the next load of this part takes it ready.
  if (ByteCodeChanged()) {
    SaveByteCode(m_loadedScript.m_byteCode);
    gCacheManager.PutScript(m_loadedScript, part->m_rPartId);
    m_bByteCodeChanged = false;
  }
  if (GetMode() == 0) {
    const double version = CMAnalyzer::GetDouble(L"SVersion");
    SetMode(version == kyrUnknownVal ? 0 : int32_t(version));
  }
  if (!withoutHeader) part->ApplyHeaderFlags(*this);
  LoadObjectVars(part);
  return true;
}

bool CMNTAnalyzer::LoadObjectData(const StdPartData& data) {
  m_workingPart.SetPartData(data);
  const bool ok = LoadObject(&m_workingPart, false);
  m_currentPartId = data.m_ownId;
  return ok;
}

bool CMNTAnalyzer::LoadPartScript(double partId) {
  m_workingPart.m_rPartId = partId;
  return LoadObject(&m_workingPart, false);
}

bool CMNTAnalyzer::LoadObjectVars(IKyObject* part) {
  CKYRObject* p = nullptr;
  if (!part || FAILED(part->QueryInterface(IID_CKYRObject, reinterpret_cast<void**>(&p))) || !p) return false;
  LoadObjectVars(p);
  p->Release();
  return true;
}

void CMNTAnalyzer::LoadObjectDataVars(const StdPartData& data) {
  m_workingPart.SetPartData(data);
  LoadObjectVars(&m_workingPart);
}

void CMNTAnalyzer::LoadObjectDataVarsAs(const StdPartData& data, const wchar_t* keyPrefix) {
  CMAnalyzer::SetKeyPrefix(keyPrefix ? keyPrefix : L"");
  LoadObjectDataVars(data);
  CMAnalyzer::SetKeyPrefix(L"");
}

bool CMNTAnalyzer::LoadObjectVars(CKYRObject* part) {
  if (!part) return false;
  NormalizeBasis(part->m_vecDirection, part->m_vecPlane);
  m_currentPartId = part->ID();
  SetCurrentPart(part);
  if (part != &m_workingPart) m_workingPart = *part;
  if (part->IsVersion2()) {
    gCacheManager.LoadChildParams(part, *this);
    CMAnalyzer::SetVariables(part->m_publicVals.m_values);
    CMAnalyzer::SetVariables(part->m_params.m_values);
    SetMode(2);
  } else {
    SetMode(0);
    CMAnalyzer::SetVariables(part->m_params.m_values);
  }
  CMAnalyzer::SetDouble(L"BreakAll", 0);
  CMAnalyzer::SetDouble(L"BreakCur", 0);
  const uint32_t viewType = part->m_viewFlags & kViewBits;
  CMAnalyzer::SetPoint(L"pntStartThis", part->m_pntOrigin);
  CMAnalyzer::SetPoint(L"pntOrigin", part->m_pntOrigin);
  CMAnalyzer::SetVector(L"vecStartThis", part->m_vecDirection);
  CMAnalyzer::SetVector(L"vecDirection", part->m_vecDirection);
  CMAnalyzer::SetVector(L"vecPlane", part->m_vecPlane);
  CMAnalyzer::SetVector(L"vecStartPerp", part->m_vecPlane);
  CMAnalyzer::SetString(L"strVidName", part->m_strDesignName.c_str());
  CMAnalyzer::SetString(L"strDesignName", part->m_strDesignName.c_str());
  CMAnalyzer::SetDouble(L"lVidType", viewType);
  CMAnalyzer::SetDouble(L"lViewType", viewType);
  CMAnalyzer::SetDouble(L"lSimpleView", simpleView(part->m_viewFlags));
  // Only a part whose entity keeps properties has the value.
  KYRVariant cut;
  if (part->getProperty(L"CutAcElements", kPropertyFlags, cut) == S_OK)
    CMAnalyzer::SetDouble(L"CutAcElements", cut.GetAsInt());
  CMAnalyzer::SetDouble(L"rZOrder", part->ZOrder());
  CMAnalyzer::SetDouble(L"rScl", 1 / part->Scale());
  CMAnalyzer::SetDouble(L"rSymScl", part->Scale());
  CMAnalyzer::SetDouble(L"exflParam", part->m_lExFlags & 0xffff);
  const KyrStringW id = idText(part->ID());
  CMAnalyzer::SetString(L"rWorkID", id.c_str());
  CMAnalyzer::SetString(L"objectID", id.c_str());
  CMAnalyzer::InitVariables();
  return true;
}

void CMNTAnalyzer::LoadLinkedObjectVars(CKYRObject& part) {
  const KyrStringW id = idText(part.ID());
  const uint32_t viewType = part.m_viewFlags & kViewBits;
  if (part.IsVersion2()) {
    CMAnalyzer::SetDouble(L"rScl", 1 / part.Scale());
    CMAnalyzer::SetDouble(L"rSymScl", part.Scale());
    if (!gbNoGeometryAssign) CMAnalyzer::SetString(L"objectID", id.c_str());
    const std::wstring prefix(m_keyPrefix.c_str());
    if (const size_t dot = prefix.rfind(L'.'); dot != std::wstring::npos)
      m_variables[prefix.substr(0, dot)] = ParserVal(id);
    CMAnalyzer::SetString(L"strDesignName", part.m_strDesignName.c_str());
    CMAnalyzer::SetVector(L"vecDirection", part.m_vecDirection);
    CMAnalyzer::SetVector(L"vecPlane", part.m_vecPlane);
    CMAnalyzer::SetPoint(L"pntOrigin", part.m_pntOrigin);
    CMAnalyzer::SetDouble(L"lViewType", viewType);
    CMAnalyzer::SetDouble(L"lSimpleView", simpleView(part.m_viewFlags));
  } else {
    CMAnalyzer::SetString(L"rOutWorkID", id.c_str());
    CMAnalyzer::SetString(L"strOutVidName", part.m_strDesignName.c_str());
    CMAnalyzer::SetPoint(L"pntParentStart", part.m_pntOrigin);
    CMAnalyzer::SetVector(L"vecParentStart", part.m_vecDirection);
    CMAnalyzer::SetVector(L"vecParentPerp", part.m_vecPlane);
    CMAnalyzer::SetDouble(L"rOutZOrder", part.ZOrder());
    CMAnalyzer::SetDouble(L"rOScl", 1 / part.Scale());
    CMAnalyzer::SetDouble(L"lOutVidType", viewType);
  }
  const bool suppress = m_bSuppress;
  if (m_bSelective) m_bSuppress = true;
  CMAnalyzer::SetVariables(part.m_publicVals.m_values);
  m_bSuppress = suppress;
  CMAnalyzer::InitVariables();
}

bool CMNTAnalyzer::StoreObjectVars(IKyObject* part) {
  CKYRObject* p = nullptr;
  if (!part || FAILED(part->QueryInterface(IID_CKYRObject, reinterpret_cast<void**>(&p))) || !p) return false;
  StoreObjectVars(p);
  GetOutParams(*p);
  p->Release();
  return true;
}

void CMNTAnalyzer::StoreObjectData(StdPartData& data) {
  StoreObjectVars(&m_workingPart);
  GetOutParams(m_workingPart);
  m_workingPart.GetPartData(data);
  data.m_ownId = m_currentPartId;
}

bool CMNTAnalyzer::StoreObjectVars(CKYRObject* part) {
  if (!part) return false;
  part->writeEnabled();
  // A script that gave no scale, or a zero one (which has no inverse), leaves the part at scale 1.
  const double rScl = CMAnalyzer::GetDouble(L"rScl");
  const double scale = 1 / rScl;
  part->SetScale(rScl == kyrUnknownVal || !std::isfinite(scale) ? 1 : scale);
  if (part->IsVersion2()) {
    KyGeVector3d direction = unit(CMAnalyzer::GetVector(L"vecDirection"));
    KyGeVector3d plane = unit(CMAnalyzer::GetVector(L"vecPlane"));
    NormalizeBasis(direction, plane);
    part->m_vecDirection = direction;
    part->m_vecPlane = plane;
    CMAnalyzer::SetVector(L"vecDirection", direction);
    CMAnalyzer::SetVector(L"vecPlane", plane);
    CMAnalyzer::SetDouble(L"rZOrder2", kyrUnknownVal);
    SetAction(L"OnMakeParameters");
    Execute();
    part->TakeNamesFromScript(*this);
    if (part->m_lFlags & 0x40000) {
      part->m_pntOrigin = KyGePoint3d(0, 0, 0);
      part->m_vecDirection = KyGeVector3d(1, 0, 0);
      part->m_vecPlane = KyGeVector3d(0, 1, 0);
    } else {
      part->m_pntOrigin = CMAnalyzer::GetPoint(L"pntOrigin");
      part->m_vecDirection = unit(CMAnalyzer::GetVector(L"vecDirection"));
      part->m_vecPlane = unit(CMAnalyzer::GetVector(L"vecPlane"));
    }
    CollectParameters(*part, 4, nullptr);
    CollectParameters(*part, 2, nullptr);
    CollectParameters(*part, 8, nullptr);
    part->m_strDesignName = CMAnalyzer::GetString(L"strDesignName");
    part->m_viewFlags = (part->m_viewFlags & ~kViewBits) | uint32_t(kyrTrunc32(CMAnalyzer::GetDouble(L"lViewType")));
    const double inside = CMAnalyzer::GetDouble(L"InsidePart");
    if (inside == 1) part->m_lExFlags |= kStdStateInsidePart;
    if (inside == 0) part->m_lExFlags &= ~kStdStateInsidePart;
  } else {
    CollectParameters(*part, 0, nullptr);
    part->m_pntOrigin = CMAnalyzer::GetPoint(L"pntStartThis");
    part->m_vecDirection = unit(CMAnalyzer::GetVector(L"vecStartThis"));
    part->m_vecPlane = unit(CMAnalyzer::GetVector(L"vecPlane"));
    part->m_strDesignName = CMAnalyzer::GetString(L"strVidName");
    part->m_viewFlags = (part->m_viewFlags & ~kViewBits) | uint32_t(kyrTrunc32(CMAnalyzer::GetDouble(L"lVidType")));
  }
  part->SetZOrder(CMAnalyzer::GetDouble(L"rZOrder"));
  if (!(part->m_lFlags & 0x14)) {
    part->m_zOrders.RemoveAll();
    const double second = CMAnalyzer::GetDouble(L"rZOrder2");
    if (second != kyrUnknownVal) part->m_zOrders.Add(second);
  }
  part->m_viewFlags &= ~0x2f0u;
  part->m_viewFlags |= simpleViewBits(kyrTrunc32(CMAnalyzer::GetDouble(L"lSimpleView")));
  KYRVariant cut;
  if (part->getProperty(L"CutAcElements", kPropertyFlags, cut) == S_OK)
    part->setProperty(L"CutAcElements", kPropertyFlags, KYRVariant(kyrTrunc32(CMAnalyzer::GetDouble(L"CutAcElements"))));
  // The view list of the loaded script record is applied by the part's entity.
  const int valueType = kyrTrunc32(CMAnalyzer::GetDouble(L"rValType"));
  if (valueType == 8 || valueType == 4 || valueType == 2) part->m_lExFlags |= kStdStateValueType;
  else part->m_lExFlags &= ~kStdStateValueType;
  NormalizeBasis(part->m_vecDirection, part->m_vecPlane);
  return true;
}

void CMNTAnalyzer::GetOutParams(CKYRObject& part) {
  if (part.IsVersion2()) return;
  SetAction(L"ActGetOutParam");
  Execute();
  CollectParameters(part, 0, &part.m_publicVals.m_values);
}

bool CMNTAnalyzer::RunDialogAction(void* dialogPage) {
  m_pDialogPage = dialogPage;
  m_bInDialog = true;
  SetAction(GetMode() == 2 ? L"OnDialog" : L"ActOnDialog");
  Execute();
  m_bInDialog = false;
  m_pDialogPage = nullptr;
  return true;
}
