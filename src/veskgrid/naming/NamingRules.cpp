#include "naming/NamingRules.h"

#include <cmath>

#include "axes/CLinearAxis.h"
#include "kyrrt/kyrdebug.h"
#include "naming/NamingRangeCache.h"
#include "sorting/LinesSorter.h"

bool AxesNamingRule::canName(const std::vector<CAxis*>& pLines, size_t baseIndex) {
  if (pLines.size() < 2) return false;
  if (!KYR_ASSERT(baseIndex < pLines.size())) return false;
  return KYR_ASSERT(pLines[baseIndex]);
}

void AxesNamingRule::giveName(CAxis* pCLine, size_t index, const KyrStringW& name, AxesIndexSet& named) {
  if (!KYR_ASSERT(pCLine)) return;
  if (pCLine->getMarker(0) == name) return;
  pCLine->setMarker(name.c_str(), 0, true);
  named.insert(index);
}

void AxesNamingRule::keepFirstNameOnly(CAxis* axis) {
  if (!axis) return;
  while (axis->getMarkersCount() >= 2)
    if (!axis->removeMarker(1)) break;
}

KyrStringW AxesNamingRule::step(const KyrStringW& name, bool forward) {
  KyrStringW out;
  NamingRangeCache& cache = NamingRangeCache::instance();
  if (!(forward ? cache.nextName(name, out) : cache.previousName(name, out))) return KyrStringW();
  return out;
}

AxesIndexSet AxesSimpleNamingRule::nameAxes(const std::vector<CAxis*>& pLines, size_t baseIndex) {
  AxesIndexSet named;
  if (!canName(pLines, baseIndex)) return named;
  const KyrStringW base = pLines[baseIndex]->getMarker(0);
  keepFirstNameOnly(pLines[baseIndex]);
  KyrStringW name = base;
  for (size_t i = baseIndex + 1; i < pLines.size(); ++i) {
    name = step(name, ascending);
    keepFirstNameOnly(pLines[i]);
    giveName(pLines[i], i, name, named);
  }
  name = base;
  for (size_t i = baseIndex; i-- > 0;) {
    name = step(name, ascending);
    keepFirstNameOnly(pLines[i]);
    giveName(pLines[i], i, name, named);
  }
  return named;
}

AxesIndexSet ParallelAxesGOSTNamingRule::nameAxes(const std::vector<CAxis*>& pLines, size_t baseIndex) {
  AxesIndexSet named;
  if (!canName(pLines, baseIndex)) return named;
  const KyrStringW base = pLines[baseIndex]->getMarker(0);
  KyrStringW name = base;
  for (size_t i = baseIndex + 1; i < pLines.size(); ++i) {
    name = step(name, true);
    giveName(pLines[i], i, name, named);
  }
  name = base;
  for (size_t i = baseIndex; i-- > 0;) {
    name = step(name, false);
    giveName(pLines[i], i, name, named);
  }
  return named;
}

long RadialAxesNamingRule::findOppositeLine(const std::vector<CAxis*>& pLines, size_t index) {
  const auto* own = dynamic_cast<const CLinearAxis*>(pLines[index]);
  if (!own) return -1;
  const KyGeVector3d dir = own->getDirection();
  for (size_t j = 0; j < pLines.size(); ++j) {
    const auto* other = dynamic_cast<const CLinearAxis*>(pLines[j]);
    if (!other) continue;
    if (std::fabs(dir.angleTo(other->getDirection()) - 3.141592653589793) <= 1e-4) return long(j);
  }
  return -1;
}

AxesIndexSet RadialAxesNamingRule::nameAxes(const std::vector<CAxis*>& pLines, size_t baseIndex) {
  AxesIndexSet named;
  if (!canName(pLines, baseIndex)) return named;
  const KyrStringW base = pLines[baseIndex]->getMarker(0);
  keepFirstNameOnly(pLines[baseIndex]);
  KyrStringW name = base;
  for (size_t i = baseIndex + 1; i < pLines.size(); ++i) {
    keepFirstNameOnly(pLines[i]);
    const long o = findOppositeLine(pLines, i);
    if (o >= long(baseIndex) && o < long(i)) {
      giveName(pLines[i], i, pLines[size_t(o)]->getMarker(0), named);
      continue;
    }
    name = step(name, ascending);
    giveName(pLines[i], i, name, named);
  }
  name = base;
  for (size_t i = baseIndex; i-- > 0;) {
    keepFirstNameOnly(pLines[i]);
    const long o = findOppositeLine(pLines, i);
    if (o > long(i)) {
      giveName(pLines[i], i, pLines[size_t(o)]->getMarker(0), named);
      continue;
    }
    name = step(name, ascending);
    giveName(pLines[i], i, name, named);
  }
  return named;
}

// ---- construction lines ----

CLinesRenamer::CLinesRenamer(CLinesAbstractSorter* sorter, AxesNamingRule* rule) : m_pSorter(sorter), m_pRule(rule) {
  if (m_pSorter && m_pSorter->GetLinesCount() > 0) setBaseLine(m_pSorter->GetLines()[0]);
}

bool CLinesRenamer::setBaseLine(const kyrWorkID& id) {
  if (!m_pSorter) return false;
  const KyrArray<kyrWorkID> ids = m_pSorter->GetLines();
  bool listed = false;
  for (int i = 0; i < ids.GetSize() && !listed; ++i) listed = ids[i] == id;
  if (!listed) return false;
  const OpenedCLine line(id);
  if (!line) return false;
  m_pBaseLine = MObjPtr<IVeskEntityCLine>(line.face());
  m_baseId = id;
  return true;
}

void CLinesRenamer::rename() {
  if (!m_pBaseLine || !m_pSorter || !m_pRule || m_pSorter->GetLinesCount() < 2) return;
  const KyrArray<kyrWorkID> ids = m_pSorter->GetLines();
  std::vector<CAxis*> lines;
  std::vector<OpenedCLine> opened;
  opened.reserve(size_t(ids.GetSize()));
  size_t baseIndex = 0;
  bool bFound = false;
  for (int i = 0; i < ids.GetSize(); ++i) {
    OpenedCLine line(ids[i]);
    if (!line) continue;  // erased meanwhile: takes no position
    if (ids[i] == m_baseId) {
      baseIndex = lines.size();
      bFound = true;
    }
    lines.push_back(line->getAxis());
    opened.push_back(std::move(line));
  }
  if (!KYR_ASSERT(bFound)) return;
  for (size_t index : m_pRule->nameAxes(lines, baseIndex)) {
    AcDbConstructionLine* line = opened[index].get();
    line->writeEnabled();
    if (IKyDbObject* db = line->getDbObject()) db->update();
  }
}
