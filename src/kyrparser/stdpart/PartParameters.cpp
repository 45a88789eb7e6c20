// Parameter change and recalculation of the standard part, its identity in the library, its
// interfaces and the small queries on its bodies and dependences.
#include <cstring>
#include <cwchar>
#include <string>

#include "CKYRObject.h"
#include "partscript/CMNTAnalyzer.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrDBBrowser.h"

CKYRObject* CKYRObject::Create(int kind) {
  CKYRObject* part = nullptr;
  try {
    part = new CKYRObject(kind);
  } catch (...) {
    return nullptr;
  }
  // A drawing of a host without a 3-D site shows every part without a model.
  if (kind == 0 && CMNTAnalyzer::s_parentApplication == 2) part->m_n3dMode = 1;
  return part;
}

int CKYRObject::CMNTAnalyzerParentApplication() { return CMNTAnalyzer::s_parentApplication; }

HRESULT CKYRObject::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_CKYRObject) || IsEqualIID(iid, IID_IKyStdPart)) {
    *ppv = static_cast<IKyStdPart*>(this);
    AddRef();
    return S_OK;
  }
  return IKyStdPart::QueryInterface(iid, ppv);
}

HRESULT CKYRObject::getPlacementMatrix(KyGeMatrix3d& matrix) {
  matrix = getCoordSystem();
  return S_OK;
}

bool CKYRObject::IsReadOnly() {
  IKyDbObject* db = getDbObject();
  return db && (db->getState() & 0x200);
}

bool CKYRObject::PrepareRun(CMNTAnalyzer& a, const wchar_t* action, const NamedParserValArray* values, bool withValues) {
  if (!a.LoadObject(this, false)) return false;
  if (IsVersion2()) {
    TakeSnapshot();
    a.SetNamePrefix(L"new.");
    a.CMAnalyzer::SetVariables(m_params.m_values);
    a.CMAnalyzer::SetVariables(m_publicVals.m_values);
    if (withValues && values) a.CMAnalyzer::SetVariables(*values);
  }
  a.SetNamePrefix(L"");
  a.m_scaleBaseName.Empty();
  a.SetAction(action);
  a.CMAnalyzer::SetDouble(L"rScl", 1 / getScale());
  a.CMAnalyzer::SetDouble(L"rOldScl", 1 / getScale());
  a.CMAnalyzer::SetDouble(L"Handled", kyrUnknownVal);
  a.Execute();
  return true;
}

// Parameters with flag bit 0 take what the script left under "new." (the unknown value when none).
void CKYRObject::WriteBack(CMNTAnalyzer& a) {
  for (NamedParserVal& p : m_params.m_values) {
    if (!(p.m_Flags & 1)) continue;
    const std::wstring name = std::wstring(L"new.") + p.m_Name.c_str();
    const ParserVal v = a.CMAnalyzer::GetValue(name.c_str());
    p.m_Val.m_ValType = v.m_ValType;
    p.m_Val.m_Pnt = v.m_Pnt;
    p.m_Val.m_Vec = v.m_Vec;
    p.m_Val.m_Num = v.m_Num;
    p.m_Val.m_Str = v.m_Str;
  }
}

// Handing a change on to other parts comes with the propagation; until then a request is read and
// kept only as the part's state.
void CKYRObject::SendRequest(CMNTAnalyzer&) {}

HRESULT CKYRObject::ChangeParameters(const NamedParserValArray& values) {
  if (!IsReadOnly()) {
    writeEnabled();
    KyrAnalyzerLease lease;
    if (!PrepareRun(*lease, L"OnChangeParameters", &values, true)) return E_FAIL;
    WriteBack(*lease);
    TakeScriptResults(*lease);
  }
  return NotifyAllLinked();
}

HRESULT CKYRObject::SetParameter(const NamedParserVal& value) {
  NamedParserValArray one;
  one.Add(value);
  return ChangeParameters(one);
}

HRESULT CKYRObject::RunAction(const wchar_t* action, const NamedParserValArray* values) {
  writeEnabled();
  KyrAnalyzerLease lease;
  if (!PrepareRun(*lease, action ? action : L"", values, values != nullptr)) return E_FAIL;
  TakeScriptResults(*lease);
  return NotifyAllLinked();
}

HRESULT CKYRObject::SetParameters(const NamedParserValArray& values, DWORD) {
  writeEnabled();
  KyrAnalyzerLease lease;
  CMNTAnalyzer& a = *lease;
  NamedParserValArray kept;
  kept.Copy(m_params.m_values);
  const KyGePoint3d origin = m_pntOrigin;
  const KyGeVector3d direction = m_vecDirection, plane = m_vecPlane;
  const uint32_t viewFlags = m_viewFlags;
  const KyrStringW designName = m_strDesignName;
  if (!PrepareRun(a, L"OnChangeParameters", &values, true)) return E_FAIL;
  WriteBack(a);
  a.StoreObjectVars(this);
  bool differs = kept.GetSize() != m_params.m_values.GetSize();
  for (const NamedParserVal& before : kept) {
    NamedParserVal now;
    if (!m_params.m_values.Find(before.m_Name.c_str(), now) || !(now.m_Val == before.m_Val)) differs = true;
  }
  if (differs) m_changeFlags |= 0x1001;
  const KyrStringW partName = a.CMAnalyzer::GetString(L"strPartName");
  if (!partName.IsEmpty()) m_strPartName = partName;
  else if (!m_strNameTemplate.IsEmpty()) m_strPartName = FormatPartName(m_strNameTemplate, a);
  SendRequest(a);
  if (m_pntOrigin != origin || m_vecDirection != direction || m_vecPlane != plane) m_changeFlags |= 0x2;
  if (m_strDesignName != designName || m_viewFlags != viewFlags) m_changeFlags |= 0x20;
  return S_OK;
}

HRESULT CKYRObject::GetParameters(NamedParserValArray& out, DWORD flags) {
  out.RemoveAll();
  const auto merge = [&](const NamedParserVal& v, bool replace) {
    int32_t at = -1;
    if (out.IndexOf(at, v.m_Name.c_str())) {
      if (replace) out[at] = v;
    } else {
      out.Add(v);
    }
  };
  if (flags & 0x100) {
    if (m_changeable.GetSize() > 0) {
      for (const KyrStringW& name : m_changeable) {
        NamedParserVal v;
        if (m_params.m_values.Find(name.c_str(), v)) merge(v, true);
      }
      flags &= ~1u;
    } else {
      flags |= 1;
    }
  }
  if (flags & 1)
    for (const NamedParserVal& v : m_params.m_values) merge(v, true);
  merge(NamedParserVal(L"strDesignName", ParserVal(m_strDesignName)), true);
  if (flags & 0x2) {
    NamedParserValArray rows;
    gCacheManager.GetChildParams(this, rows);
    for (const NamedParserVal& v : rows) merge(v, true);
    for (const NamedParserVal& v : m_publicVals.m_values) merge(v, false);
  }
  return out.GetSize() == 0 ? 1 : 0;
}

HRESULT CKYRObject::SetPartId(double partId) {
  if (!gpKyContext) return E_FAIL;
  IDBBrowser* db = gpKyContext->getStandardsDatabase();
  if (!db) return E_FAIL;
  IDBElement* record = db->Open() ? db->GetElement(0, partId, 4096) : nullptr;
  db->Release();
  if (!record) return E_FAIL;
  writeEnabled();
  m_rPartId = partId;
  m_strDefaultName = record->GetDescription(0);
  m_strPartName = record->GetName();
  m_strNameTemplate = m_strPartName;
  record->Release();
  return S_OK;
}

HRESULT CKYRObject::ChangePartId(double partId) {
  const HRESULT hr = SetPartId(partId);
  if (FAILED(hr)) return hr;
  // The part takes its parameters from its script, then initialises itself.
  {
    KyrAnalyzerLease lease;
    if (!lease->LoadObject(this, false)) return E_FAIL;
    lease->StoreObjectVars(this);
  }
  ChooseDesignAndView(nullptr);
  if (RunAction(L"OnInitialization", nullptr) != S_OK) return E_FAIL;
  return hr;
}

HRESULT CKYRObject::SolveDependences() { return int32_t(SolveConstraints()) < 0 ? E_FAIL : S_OK; }
HRESULT CKYRObject::NotifyAllLinked() {
  NotifyLinked(511);
  return S_OK;
}

HRESULT CKYRObject::getReferences(kyrWorkIDArray& ids) {
  for (const StdConstraint& c : m_links) ids.Add(c.parentId);
  return S_OK;
}

HRESULT CKYRObject::CollectLinkedParts(kyrWorkIDArray& ids) {
  ids.Add(ID());
  for (const StdConstraint& c : m_links) {
    bool known = false;
    for (const kyrWorkID& id : ids) known = known || id == c.parentId;
    if (known) continue;
    if (CKYRObject* other = FindStdPart(c.parentId)) {
      other->CollectLinkedParts(ids);
      other->Release();
    }
  }
  return S_OK;
}

HRESULT CKYRObject::SetStringProperty(const wchar_t* name, const wchar_t* text) {
  if (!name) return E_FAIL;
  if (std::wcscmp(name, L"strDesignName") == 0) {
    writeEnabled();
    m_strDesignName = text ? text : L"";
    m_changeFlags |= 0x20;
    return S_OK;
  }
  NamedParserVal current;
  if (!m_params.m_values.Find(name, current) || current.m_Val.m_ValType != KYRSTR) return E_FAIL;
  NamedParserVal change(name, ParserVal(text ? text : L""));
  return SetParameter(change);
}
