#include "sorting/LinesSorter.h"

#include <algorithm>
#include <cmath>

#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "kyrrt/kyrdebug.h"

namespace {

constexpr double kFamilyTolerance = 1e-4;
constexpr double kHalfTurn = 3.141592653589793;

bool isPolar(const CAxis* axis) { return axis->GetType() == axis_type_arc || axis->GetType() == axis_type_circ; }

}  // namespace

OpenedCLine::OpenedCLine(const kyrWorkID& id) {
  if (id.IsNull() || !gpKyObjManager) return;
  IKyObject* object = gpKyObjManager->getObject(id);
  if (!object) return;
  m_object.Attach(object);
  void* part = nullptr;
  if (FAILED(m_object->QueryInterface(IID_IVeskEntityCLine, &part)) || !part) return;
  m_face = MObjPtr<IVeskEntityCLine>(static_cast<IVeskEntityCLine*>(part), false);
  m_pLine = dynamic_cast<AcDbConstructionLine*>(m_face.p);
  if (m_pLine && !m_pLine->getAxis()) m_pLine = nullptr;
}

// ---- work ids ----

bool CWorkIDAbstractSorter::AddID(const kyrWorkID& id) {
  const auto found = m_ids.find(id);
  if (found != m_ids.end() && &*found == &id) return false;
  const kyrWorkID& element = *m_ids.insert(id).first;
  Add(const_cast<kyrWorkID*>(&element));
  return true;
}

KyrArray<kyrWorkID> CWorkIDAbstractSorter::GetSortedIDs() {
  KyrArray<kyrWorkID> out;
  for (Iterator it = begin(); !it.atEnd(); ++it) out.Add(**it);
  return out;
}

bool CWorkIDAbstractSorter::UpdateID(const kyrWorkID& id) {
  const auto found = m_ids.find(id);
  if (found == m_ids.end()) return false;
  return Update(const_cast<kyrWorkID*>(&*found));
}

bool CWorkIDAbstractSorter::RemoveID(const kyrWorkID& id) {
  const auto found = m_ids.find(id);
  if (found == m_ids.end()) return false;
  if (!Remove(const_cast<kyrWorkID*>(&*found))) return false;
  m_ids.erase(found);
  return true;
}

void CWorkIDAbstractSorter::ClearIDs() {
  ActiveSorter<kyrWorkID>::Clear();
  m_ids.clear();
}

void CWorkIDAbstractSorter::dropListed(const kyrWorkID* element) {
  for (Node* n = m_pHead; n; n = n->next) {
    if (n->item != element) continue;
    if (n->prev) n->prev->next = n->next;
    else m_pHead = n->next;
    if (n->next) n->next->prev = n->prev;
    else m_pTail = n->prev;
    delete n;
    --m_count;
    break;
  }
  m_ids.erase(*element);
}

// ---- lines ----

bool CLinesAbstractSorter::AddLine(kyrWorkID id) {
  if (id.IsNull() || !OpenedCLine(id)) return false;
  return AddID(id);
}

bool CLinesAbstractSorter::UpdateLine(kyrWorkID id) {
  dropLostLines();
  return UpdateID(id);
}

bool CLinesAbstractSorter::dropLostLines() {
  std::vector<const kyrWorkID*> lost;
  for (Iterator it = begin(); !it.atEnd(); ++it)
    if (!OpenedCLine(**it)) lost.push_back(*it);
  for (const kyrWorkID* element : lost) dropListed(element);
  return !lost.empty();
}

bool CLinesSorter::Less(const kyrWorkID* a, const kyrWorkID* b) {
  if (!KYR_ASSERT(a) || !KYR_ASSERT(b)) return false;
  const OpenedCLine line1(*a), line2(*b);
  if (!line1 || !line2) return line1 && !line2;
  return m_pComparator->Compare(line1->getAxis(), line2->getAxis());
}

bool CLinesSorter::addAdmitted(kyrWorkID id, bool (*admits)(AcDbConstructionLine&, AcDbConstructionLine&)) {
  const OpenedCLine added(id);
  if (!added) return false;
  // The first listed line judges the family; one erased meanwhile leaves the list first.
  if (m_pHead && !OpenedCLine(*m_pHead->item)) dropLostLines();
  if (m_pHead) {
    const OpenedCLine first(*m_pHead->item);
    if (first && !admits(*added.get(), *first.get())) return false;
  }
  return CLinesAbstractSorter::AddLine(id);
}

bool CParallelLinesSorter::AddLine(kyrWorkID id) {
  return addAdmitted(id, [](AcDbConstructionLine& added, AcDbConstructionLine& first) {
    first.AddRef();  // the line takes over the reference it is handed
    return added.isParallelTo(&first, false, false);
  });
}

bool CRadialLinesSorter::AddLine(kyrWorkID id) {
  return addAdmitted(id, [](AcDbConstructionLine& added, AcDbConstructionLine& first) {
    return added.getType() == axis_type_linear && first.getType() == axis_type_linear &&
           added.getStartPoint().distanceTo(first.getStartPoint()) <= kFamilyTolerance;
  });
}

bool CPolarLinesSorter::AddLine(kyrWorkID id) {
  return addAdmitted(id, [](AcDbConstructionLine& added, AcDbConstructionLine& first) {
    return added.getPolarAxis() && first.getPolarAxis() &&
           added.getCenter().distanceTo(first.getCenter()) <= kFamilyTolerance;
  });
}

void CParallelLinesSorter::GetSorted(std::vector<CStraightAxis*>& out) {
  const KyrArray<kyrWorkID> ids = GetLines();
  for (int i = 0; i < ids.GetSize(); ++i) {
    const OpenedCLine line(ids[i]);
    if (!line) continue;  // erased meanwhile
    if (!KYR_ASSERT(line->getType() == axis_type_linear)) continue;
    if (CStraightAxis* axis = line->getStraightAxis()) out.push_back(axis);
  }
}

void CRadialLinesSorter::GetSorted(std::vector<CLinearAxis*>& out) {
  const KyrArray<kyrWorkID> ids = GetLines();
  for (int i = 0; i < ids.GetSize(); ++i) {
    const OpenedCLine line(ids[i]);
    if (!line) continue;
    if (!KYR_ASSERT(line->getType() == axis_type_linear)) continue;
    if (CLinearAxis* axis = line->getLinearAxis()) out.push_back(axis);
  }
}

bool CRadialLinesSorterAngleLess180::UpdateLine(kyrWorkID id) {
  const bool moved = CLinesAbstractSorter::UpdateLine(id);
  if (!moved && GetLinesCount() != 2) return moved;
  KyrArray<kyrWorkID> ids = GetLines();
  const int n = ids.GetSize();
  if (n <= 1) return moved;
  const auto hasGap = [&ids, n] {
    for (int i = 0; i + 1 < n; ++i) {
      const OpenedCLine line1(ids[i]), line2(ids[i + 1]);
      if (!KYR_ASSERT(line1 && line2)) continue;
      const KyGeVector3d w1 = line1->getDirection(false), w2 = line2->getDirection(false);
      if (w2.angleTo(w1, KyGeVector3d(0, 0, 1)) > kHalfTurn) return true;
    }
    return false;
  };
  int shifts = 0;
  while (hasGap()) {
    const kyrWorkID last = ids[n - 1];
    for (int i = n - 1; i > 0; --i) ids[i] = ids[i - 1];
    ids[0] = last;
    if (!KYR_ASSERT(++shifts < n)) return moved;
  }
  if (shifts > 0) {
    const OpenedCLine first(ids[0]);
    if (first) {
      SetBaseDirection(first->getDirection(false));
      SortLines();
    }
  }
  return moved;
}

// ---- comparators ----

bool CParallelLinesComparator::Compare(const CAxis* line1, const CAxis* line2) {
  if (!KYR_ASSERT(line1 && line2)) return false;
  const auto* sline1 = dynamic_cast<const CStraightAxis*>(line1);
  const auto* sline2 = dynamic_cast<const CStraightAxis*>(line2);
  if (!KYR_ASSERT(sline1 && sline2)) return false;
  const KyGePoint3d p1 = sline1->GetMarkerCenter(0, false), p2 = sline2->GetMarkerCenter(0, false);
  const KyGeVector3d d = sline1->GetDirection(false);
  KyGeVector3d v = p1 - p2;
  // Across the lines only: the component along them is taken out.
  v = v - d * v.dotProduct(d);
  if (std::fabs(v.x) > std::fabs(v.y)) return v.x < 0;
  return v.y < 0;
}

bool CRadialLinesComparator::Compare(const CAxis* line1, const CAxis* line2) {
  if (!KYR_ASSERT(line1 && line2)) return false;
  if (!KYR_ASSERT(line1->GetType() == axis_type_linear && line2->GetType() == axis_type_linear)) return false;
  const auto* pLLine1 = dynamic_cast<const CLinearAxis*>(line1);
  const auto* pLLine2 = dynamic_cast<const CLinearAxis*>(line2);
  if (!KYR_ASSERT(pLLine1) || !KYR_ASSERT(pLLine2)) return false;
  const KyGeVector3d z(0, 0, 1);
  const double a1 = pLLine1->GetDirection(false).angleTo(m_baseDirection, z);
  const double a2 = pLLine2->GetDirection(false).angleTo(m_baseDirection, z);
  return a1 < a2;
}

bool CPolarLinesRadiusComparator::Compare(const CAxis* line1, const CAxis* line2) {
  if (!KYR_ASSERT(line1 && line2)) return false;
  if (!KYR_ASSERT(isPolar(line1) && isPolar(line2))) return false;
  const auto* pPLine1 = dynamic_cast<const CPolarAxis*>(line1);
  const auto* pPLine2 = dynamic_cast<const CPolarAxis*>(line2);
  if (!KYR_ASSERT(pPLine1) || !KYR_ASSERT(pPLine2)) return false;
  return pPLine1->GetRadius() < pPLine2->GetRadius();
}
