// Taking the values of another standard part: a transfer of properties recalculates the part with
// them; a copy takes them as they are and drops the dependences its script cannot serve.
#include "partscript/CMNTAnalyzer.h"
#include "stdpart/CKYRObject.h"
#include "stdpart/InsertContext.h"

namespace {

// Numbers and texts only: the part's own points, vectors and planes stay its own.
void setPlainValues(CMNTAnalyzer& a, const NamedParserValArray& values) {
  NamedParserValArray plain;
  for (const NamedParserVal& v : values)
    if (v.m_Val.m_ValType == KYRNUM || v.m_Val.m_ValType == KYRSTR) plain.Add(v);
  a.CMAnalyzer::SetVariables(plain);
}

void takeName(CKYRObject& part, CMNTAnalyzer& a) {
  const KyrStringW name = a.CMAnalyzer::GetString(L"strPartName");
  if (!name.IsEmpty()) part.m_strPartName = name;
}

}  // namespace

HRESULT CKYRObject::copyFrom(IKyEntity* other, DWORD flags) {
  void* found = nullptr;
  if (!other || FAILED(other->QueryInterface(IID_CKYRObject, &found)) || !found) return E_FAIL;
  MObjPtr<CKYRObject> source(static_cast<CKYRObject*>(found), false);
  writeEnabled();
  if ((m_lFlags & 0x814) && (source->m_lFlags & 0x814)) return 1;
  const bool same = (m_lExFlags & kStdStateIsAHole) == (source->m_lExFlags & kStdStateIsAHole);
  NamedParserValArray values;
  values.Copy(source->m_params.m_values);
  for (const NamedParserVal& v : source->m_publicVals.m_values) values.Add(v);
  const uint32_t viewBits = source->m_viewFlags & 0xff0000;
  CMNTAnalyzer a;
  if (!(flags & 0x2000000)) {
    if (!same || m_rPartId != source->m_rPartId) {
      a.LoadObject(this, false);
      a.SetNamePrefix(L"new.");
      a.CMAnalyzer::SetVariables(m_params.m_values);
      a.CMAnalyzer::SetVariables(m_publicVals.m_values);
      setPlainValues(a, values);
      a.CMAnalyzer::SetDouble(L"lViewType", double(viewBits));
      a.SetNamePrefix(L"");
      a.m_scaleBaseName.Empty();
      a.SetAction(L"OnChangeParameters");
      a.Execute();
    } else {
      m_tableRows.Copy(source->m_tableRows);
      m_viewFlags = source->m_viewFlags;
      m_strDefaultName = source->m_strDefaultName;
      m_strPartName = source->m_strPartName;
      m_strNameTemplate = source->m_strNameTemplate;
      m_lFlags = source->m_lFlags;
      m_lExFlags = source->m_lExFlags;
      SetZOrder(source->ZOrder());
      SetScale(source->getScale());
      a.LoadObject(this, false);
      setPlainValues(a, values);
    }
    a.StoreObjectVars(this);
    takeName(*this, a);
  } else {
    m_tableRows.Copy(source->m_tableRows);
    m_rPartId = source->m_rPartId;
    m_strDefaultName = source->m_strDefaultName;
    m_strPartName = source->m_strPartName;
    m_strNameTemplate = source->m_strNameTemplate;
    SetZOrder(source->ZOrder());
    a.LoadObject(this, false);
    a.CMAnalyzer::SetString(L"strDesignName", source->m_strDesignName.c_str());
    a.CMAnalyzer::SetDouble(L"lViewType", double(viewBits));
    a.CMAnalyzer::SetVariables(values);
    a.StoreObjectVars(this);
    takeName(*this, a);
    // A dependence whose element the copy's script does not know cannot drive the copy.
    StdConstraintArray orphans;
    for (const StdConstraint& c : m_links) {
      if (c.kind == kStdParams && (c.flags & SCF_TEXT)) continue;
      const ParserVal v = a.CMAnalyzer::GetValue(c.childName.c_str());
      if (v.m_ValType == KYRNUM && v.m_Num == kyrUnknownVal) orphans.Add(c);
    }
    for (const StdConstraint& c : orphans) {
      gpInsertContext->RemoveConstraint(c);
      for (int32_t i = m_links.GetSize() - 1; i >= 0; --i)
        if (m_links[i] == c) m_links.RemoveAt(i);
    }
  }
  m_changeFlags |= 0x1001;
  return 0;
}
