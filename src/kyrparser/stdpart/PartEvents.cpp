// The standard part's script events: the snapshot before a run and its comparison after it, the
// header flags, the part name, and taking the results of a run.
#include <cstring>

#include "CKYRObject.h"
#include "partscript/CMNTAnalyzer.h"

namespace {

// Header variables and the flag each sets when its value (cut to an integer) is non-zero, or exactly 1
// where exact is set. Word: 0 kind flags, 1 state flags.
struct HeaderFlag {
  const wchar_t* name;
  int word;
  uint32_t bits;
  bool exact;
};

constexpr HeaderFlag kAfterVersion[] = {
    {L"IsAValPart", 0, 0x1000000, false}, {L"IsAVal", 0, 0x2, false},        {L"InsidePart", 1, 0x10000, false},
    {L"No3dViews", 1, 0x40000000, false}, {L"Ownerdraw", 1, 0x20000000, false}, {L"IsAHole", 1, 0x8000000, false},
};
constexpr HeaderFlag kLate[] = {
    {L"IsACalculator", 0, 0x800, false}, {L"NoAutoScale", 0, 0x400000, false},
};
constexpr HeaderFlag kExact[] = {
    {L"GeomChangeBody", 0, 0x10000, true}, {L"IsAWeld", 1, 0x1000000, true},
    {L"fUseWCS", 0, 0x40000, true},        {L"fIsAWire", 0, 0x40080000, true},
};

int truncated(CMNTAnalyzer& a, const wchar_t* name) { return kyrTrunc32(a.CMAnalyzer::GetDouble(name)); }

bool isSet(CMNTAnalyzer& a, const HeaderFlag& f) {
  const int v = truncated(a, f.name);
  return f.exact ? v == 1 : v != 0;
}

constexpr int kSystemEntries = 6;

// Section markers are equal by their text; the operators of the language compare values only.
bool sameValue(const ParserVal& a, const ParserVal& b) {
  if (a.m_ValType == KYROBJMARK || b.m_ValType == KYROBJMARK) return a.m_ValType == b.m_ValType && a.m_Str == b.m_Str;
  return a == b;
}

}  // namespace

// Placement flags are the kind flags.
bool CKYRObject::NeedsPlaneUnscale() {
  return getScale() != 1 && IsVersion2() && CMNTAnalyzer::s_parentApplication == 2 && !(m_lFlags & 0x400000);
}

bool CKYRObject::NeedsScaleCompensation() { return NeedsPlaneUnscale(); }

bool CKYRObject::TakeSnapshot() {
  m_snapshot.RemoveAll();
  m_snapshot.Add(NamedParserVal(L"strDesignName", ParserVal(m_strDesignName)));
  m_snapshot.Add(NamedParserVal(L"lVidType", ParserVal(double(m_viewFlags))));
  m_snapshot.Add(NamedParserVal(L"pntOrigin", ParserVal(m_pntOrigin)));
  m_snapshot.Add(NamedParserVal(L"vecDirection", ParserVal(m_vecDirection)));
  m_snapshot.Add(NamedParserVal(L"vecPlane", ParserVal(m_vecPlane)));
  m_snapshot.Add(NamedParserVal(L"rScl", ParserVal(getScale())));
  m_snapshot.Append(m_publicVals.m_values);
  return true;
}

bool CKYRObject::CompareSnapshot(int& mask, KyrArray<KyrStringW>* changedNames) {
  if (m_snapshot.GetSize() < kSystemEntries) return false;
  mask = 0;
  bool changed = false;
  const NamedParserVal* s = m_snapshot.GetData();
  if (s[0].m_Val.m_Str != m_strDesignName || s[1].m_Val.m_Num != double(m_viewFlags)) mask |= 0x20;
  if (s[2].m_Val.m_Pnt != m_pntOrigin || s[3].m_Val.m_Vec != m_vecDirection || s[4].m_Val.m_Vec != m_vecPlane)
    mask |= 0x2;
  if (s[5].m_Val.m_Num != getScale()) {
    mask |= 0x1;
    if (changedNames) changedNames->Add(KyrStringW(L"rScl"));
  }
  changed = mask != 0;
  std::vector<bool> matched(size_t(m_snapshot.GetSize()), false);
  int32_t types = 0;
  for (const NamedParserVal& current : m_publicVals.m_values) {
    for (int32_t i = kSystemEntries; i < m_snapshot.GetSize(); ++i) {
      if (matched[size_t(i)] || m_snapshot[i].m_Name != current.m_Name) continue;
      matched[size_t(i)] = true;
      if (!sameValue(m_snapshot[i].m_Val, current.m_Val)) {
        if (changedNames) changedNames->Add(current.m_Name);
        types |= current.m_Val.m_ValType;
        changed = true;
      }
      break;
    }
  }
  if (types & 0x14) mask |= 0x1;
  if (types & 0x23) mask |= 0x2;
  m_snapshot.RemoveAll();
  return changed;
}

void CKYRObject::ApplyHeaderFlags(CMNTAnalyzer& a) {
  const auto apply = [&](const HeaderFlag& f) {
    if (isSet(a, f)) (f.word == 0 ? m_lFlags : m_lExFlags) |= f.bits;
  };
  m_drawFlags |= 0x10;
  if (truncated(a, L"ContourOnLine")) m_lFlags |= 0x10000000;
  if (truncated(a, L"ActBeforeAspect")) m_lExFlags |= 0x80000;
  if (truncated(a, L"SVersion") == 2 || a.GetMode() == 2) m_lExFlags |= kStdStateVersion2;
  if (truncated(a, L"NotStdBody") && getDbObject() == nullptr) m_lFlags |= 0x40000000;
  for (const HeaderFlag& f : kAfterVersion) apply(f);
  if (truncated(a, L"No3dViews") || truncated(a, L"IsAHole") || (m_lFlags & 0x1)) m_drawFlags &= ~0x10u;
  for (const HeaderFlag& f : kLate) apply(f);
  if (truncated(a, L"ExpandContour") == 1) m_drawFlags |= 0x4;
  else m_drawFlags &= ~0x4u;
  apply(kExact[0]);
  if (truncated(a, L"UseOnlyZOrder") == 1) m_drawFlags &= ~0x10u;
  for (size_t i = 1; i < std::size(kExact); ++i) apply(kExact[i]);
}

void CKYRObject::ReadPartName(CMNTAnalyzer& a) {
  const KyrStringW name = a.CMAnalyzer::GetString(L"strPartName");
  if (name.IsEmpty() && !m_strNameTemplate.IsEmpty()) m_strPartName = FormatPartName(m_strNameTemplate, a);
  else if (!name.IsEmpty()) m_strPartName = name;
  if (m_strPartName.IsEmpty()) m_strPartName = m_strDefaultName;
}

KyrStringW (*gpfnFormatByTemplate)(const KyrStringW& nameTemplate, CMNTAnalyzer& analyzer) = nullptr;

KyrStringW CKYRObject::FormatPartName(const KyrStringW& nameTemplate, CMNTAnalyzer& analyzer) {
  return gpfnFormatByTemplate ? gpfnFormatByTemplate(nameTemplate, analyzer) : nameTemplate;
}

bool CKYRObject::TakeScriptResults(CMNTAnalyzer& a) {
  const KyGePoint3d origin = m_pntOrigin;
  const KyGeVector3d direction = m_vecDirection, plane = m_vecPlane;
  const uint32_t viewFlags = m_viewFlags;
  const KyrStringW designName = m_strDesignName;
  int handled = truncated(a, L"Handled");
  if (handled == 1) handled = 0;
  writeEnabled();
  a.StoreObjectVars(this);
  if (NeedsScaleCompensation() && !a.m_scaleBaseName.IsEmpty() && a.m_scaleBaseName != KyrStringW(L"-1")) {
    const ParserVal base = a.CMAnalyzer::GetValue(a.m_scaleBaseName.c_str());
    if (base.m_ValType == KYRPLANE) {
      m_pntOrigin.transformBy(KyGeMatrix3d::scaling(1 / getScale(), base.m_Pnt));
      a.m_scaleBaseName = KyrStringW(L"-1");
      a.CMAnalyzer::SetPoint(L"pntOrigin", m_pntOrigin);
      a.StoreObjectVars(this);
    }
  }
  m_lastHandled = handled;
  m_lastChangeMask = 0;
  if (IsVersion2()) {
    KyrArray<KyrStringW>& names = m_lastChangedNames;
    names.RemoveAll();
    m_lastChanged = CompareSnapshot(m_lastChangeMask, &names);
    if (m_lastChanged && (m_lastChangeMask & 0x1)) m_changeFlags |= 0x1;
  } else {
    a.GetOutParams(*this);
    m_lastChanged = false;
    if (truncated(a, L"flagReDraw")) {
      if (!m_strNameTemplate.IsEmpty()) m_strPartName = FormatPartName(m_strNameTemplate, a);
      m_changeFlags |= 0x1;
    }
  }
  // Passing the change on along links, to children, parents and the owner is the propagation's work.
  if (m_pntOrigin != origin || m_vecDirection != direction || m_vecPlane != plane) m_changeFlags |= 0x2;
  if (m_strDesignName != designName || m_viewFlags != viewFlags) m_changeFlags |= 0x20;
  HandOnScriptResults(a);
  return true;
}

CMNTAnalyzer* gpDialogAnalyzer = nullptr;
bool gbDialogAnalyzerBusy = false;

KyrAnalyzerLease::KyrAnalyzerLease() : m_bOwned(!gpDialogAnalyzer || gbDialogAnalyzerBusy) {
  m_pAnalyzer = m_bOwned ? new CMNTAnalyzer() : gpDialogAnalyzer;
  if (!m_bOwned) gbDialogAnalyzerBusy = true;
}

KyrAnalyzerLease::~KyrAnalyzerLease() {
  if (m_bOwned) delete m_pAnalyzer;
  else gbDialogAnalyzerBusy = false;
}

void CKYRObject::RunFromSource(CMNTAnalyzer& a, const wchar_t* eventName, const kyrWorkID& source) {
  const double oldScale = getScale();
  if (CKYRObject* from = FindStdPart(source)) {
    SetScale(from->getScale());
    a.LoadLinkedObjectVars(*from);
    from->Release();
  }
  a.SetNamePrefix(L"");
  a.CMAnalyzer::SetDouble(L"Handled", kyrUnknownVal);
  a.CMAnalyzer::SetDouble(L"rScl", 1 / getScale());
  a.CMAnalyzer::SetDouble(L"rOldScl", 1 / oldScale);
  a.m_scaleBaseName.Empty();
  a.SetAction(eventName);
  a.Execute();
}

bool CKYRObject::RunEventFrom(const wchar_t* eventName, const kyrWorkID& source) {
  KyrAnalyzerLease a;
  a->LoadObject(this, false);
  if (IsVersion2()) {
    TakeSnapshot();
    a->SetNamePrefix(L"obj.");
  }
  RunFromSource(*a, eventName, source);
  return TakeScriptResults(*a);
}

bool CKYRObject::RunOnChangeParameters(const wchar_t* eventName, const kyrWorkID& source,
                                       const NamedParserValArray& newValues) {
  KyrAnalyzerLease a;
  a->LoadObject(this, false);
  if (IsVersion2()) {
    TakeSnapshot();
    a->SetNamePrefix(L"new.");
    a->CMAnalyzer::SetVariables(m_publicVals.m_values);
    a->CMAnalyzer::SetVariables(m_params.m_values);
    a->CMAnalyzer::SetVariables(newValues);
    a->SetNamePrefix(L"obj.");
  }
  RunFromSource(*a, eventName, source);
  for (const NamedParserVal& v : newValues)
    if (v.m_Flags & 1) m_publicVals.m_values.ReplaceByName(v.m_Name.c_str(), v.m_Val);
  return TakeScriptResults(*a);
}

bool CKYRObject::ChangeParameters(const wchar_t* eventName, const wchar_t* assignments) {
  KyrAnalyzerLease lease;
  CMNTAnalyzer& a = *lease;
  a.LoadObject(this, false);
  if (IsVersion2()) {
    TakeSnapshot();
    if (assignments) {
      a.SetNamePrefix(L"new.");
      a.RunNested(assignments);
    }
  }
  a.SetNamePrefix(L"");
  a.m_scaleBaseName.Empty();
  const bool run = eventName && *eventName;
  if (run) a.SetAction(eventName);
  a.CMAnalyzer::SetDouble(L"rScl", 1 / getScale());
  a.CMAnalyzer::SetDouble(L"rOldScl", 1 / getScale());
  a.CMAnalyzer::SetDouble(L"Handled", kyrUnknownVal);
  if (run) a.Execute();
  return TakeScriptResults(a);
}
