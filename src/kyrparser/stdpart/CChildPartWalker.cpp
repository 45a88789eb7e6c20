#include "stdpart/CChildPartWalker.h"

#include <cmath>
#include <vector>

#include "entry/ModuleEntry.h"
#include "kytyp/kyrTolerances.h"
#include "partscript/CMNTAnalyzer.h"
#include "stdpart/CKYRObject.h"

namespace {

constexpr double kFar = 1000000.0;
constexpr double kKeyStep = 1e-4;

double rounded(double v) {
  return v > 0 ? std::trunc(v / kKeyStep + 0.500001) * kKeyStep : std::trunc(v / kKeyStep - 0.500001) * kKeyStep;
}

void sortByKeys(KyrArray<kyrWorkID>& ids, std::vector<double>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (rounded(keys[j]) < rounded(keys[best])) best = j;
    if (best == i) continue;
    std::swap(keys[i], keys[best]);
    const kyrWorkID held = ids[int32_t(i)];
    ids[int32_t(i)] = ids[int32_t(best)];
    ids[int32_t(best)] = held;
  }
}

// The child's stored segment length, read without running its script.
double segmentLength(CKYRObject& child) {
  CMNTAnalyzer local;
  CMNTAnalyzer& a = gpServiceAnalyzer && !gpServiceAnalyzer->IsRunning() ? *gpServiceAnalyzer : local;
  a.LoadObjectVars(&child);
  return a.CMAnalyzer::GetDouble(L"rValLen");
}

}  // namespace

CChildPartWalker::~CChildPartWalker() {
  if (m_pPart) m_pPart->Release();
}

void CChildPartWalker::Collect(IKyObject* assembly) {
  if (m_pPart) m_pPart->Release();
  m_pPart = nullptr;
  void* found = nullptr;
  if (!assembly || FAILED(assembly->QueryInterface(IID_CKYRObject, &found))) return;
  m_pPart = static_cast<CKYRObject*>(found);
  if (!m_pPart->StateFlags(0x10000000, 1)) return;
  m_pCurrent = nullptr;
  m_nIndex = 0;
  m_group1.RemoveAll();
  m_group8.RemoveAll();
  m_group4.RemoveAll();
  const KyGeVector3d d = m_pPart->m_vecDirection;
  const KyGePoint3d far1 = m_pPart->m_pntOrigin - d * kFar;
  const KyGePoint3d far2 = m_pPart->m_pntOrigin + d * kFar;
  const bool secondCounts = (m_pPart->m_lExFlags & 0x2) != 0;
  std::vector<double> keys1, keys8, keys4;
  const KyrArray<kyrWorkID> children(m_pPart->m_childIds);
  for (const kyrWorkID& id : children) {
    CKYRObject* child = FindStdPart(id);
    if (!child) continue;
    if (child->KindFlags(0x2, 0, 0xFFFF)) {
      const KyGePoint3d c = child->m_pntOrigin;
      const bool codirect = child->m_vecDirection.isCodirectionalTo(d, gPvTol);
      const double length = segmentLength(*child);
      const double fromStart = (c - far1).length();
      const uint32_t options = child->m_lExFlags & 0xFFFF;
      const double key = codirect ? fromStart : fromStart - length;
      if ((options & 0x1) || (secondCounts && (options & 0x2))) {
        m_group1.Add(id);
        keys1.push_back(key);
      }
      if (options & 0x8) {
        m_group8.Add(id);
        keys8.push_back(key);
      }
      if (options & 0x4) {
        m_group4.Add(id);
        keys4.push_back(codirect ? fromStart - length : (c - far2).length());
      }
    }
    child->Release();
  }
  sortByKeys(m_group1, keys1);
  sortByKeys(m_group8, keys8);
  sortByKeys(m_group4, keys4);
}

kyrWorkID CChildPartWalker::First(uint32_t a, uint32_t g) {
  if (!m_pPart) return kyrWorkID();
  if (m_pPart->IsVersion2()) {
    m_nIndex = 0;
    m_pCurrent = g == 1 ? &m_group1 : g == 8 ? &m_group8 : g == 4 ? &m_group4 : nullptr;
    return m_pCurrent && m_pCurrent->GetSize() > 0 ? (*m_pCurrent)[0] : kyrWorkID();
  }
  const KyrArray<kyrWorkID> children(m_pPart->m_childIds);
  for (const kyrWorkID& id : children) {
    CKYRObject* child = FindStdPart(id);
    if (!child) continue;
    const bool fits = (child->m_lFlags & 0xFFFF & a) == a && (child->m_lExFlags & 0xFFFF & g) == g &&
                      child->m_parentIds.GetSize() == 0;
    child->Release();
    if (fits) return id;
  }
  return kyrWorkID();
}

kyrWorkID CChildPartWalker::Next(const kyrWorkID& last) {
  if (!m_pPart) return kyrWorkID();
  if (m_pPart->IsVersion2()) {
    ++m_nIndex;
    return m_pCurrent && m_nIndex < m_pCurrent->GetSize() ? (*m_pCurrent)[m_nIndex] : kyrWorkID();
  }
  CKYRObject* part = FindStdPart(last);
  if (!part) return kyrWorkID();
  const kyrWorkID next =
      part->m_childIds.GetSize() > 0 && (part->m_lExFlags & 0x1000000) ? part->m_childIds[0] : kyrWorkID();
  part->Release();
  return next;
}
