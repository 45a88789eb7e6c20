// Naming rules: an ordered family of axes named on from one axis whose name stands (the base),
// and the renamer of stand-alone construction lines held by a lines sorter.
#pragma once

#include <set>
#include <vector>

#include "kyrcore/kyrWorkID.h"
#include "veskgrid/IVeskAxis.h"

class CAxis;
class CLinesAbstractSorter;

typedef std::set<size_t> AxesIndexSet;

class AxesNamingRule {
 public:
  // Names the axes (their marker 0) from the base; answers the positions whose name it set.
  virtual AxesIndexSet nameAxes(const std::vector<CAxis*>& pLines, size_t baseIndex) = 0;

 protected:
  ~AxesNamingRule() = default;
  // The checks every rule starts with; false when there is nothing to name.
  static bool canName(const std::vector<CAxis*>& pLines, size_t baseIndex);
  // Stores the name at marker 0 when it differs; the position is reported then.
  static void giveName(CAxis* axis, size_t index, const KyrStringW& name, AxesIndexSet& named);
  static void keepFirstNameOnly(CAxis* axis);
  static KyrStringW step(const KyrStringW& name, bool forward);
};

class AxesSimpleNamingRule : public AxesNamingRule {
 public:
  explicit AxesSimpleNamingRule(bool ascending) : ascending(ascending) {}
  AxesIndexSet nameAxes(const std::vector<CAxis*>& pLines, size_t baseIndex) override;

  bool ascending;
};

// Names grow through the base: the axes before it take the previous names.
class ParallelAxesGOSTNamingRule : public AxesNamingRule {
 public:
  AxesIndexSet nameAxes(const std::vector<CAxis*>& pLines, size_t baseIndex) override;
};

// Two rays continuing each other through the centre share one name.
class RadialAxesNamingRule : public AxesNamingRule {
 public:
  explicit RadialAxesNamingRule(bool ascending) : ascending(ascending) {}
  AxesIndexSet nameAxes(const std::vector<CAxis*>& pLines, size_t baseIndex) override;
  // The first straight axis pointing the opposite way; -1 when none.
  static long findOppositeLine(const std::vector<CAxis*>& pLines, size_t index);

  bool ascending;
};

class CLinesRenamer {
 public:
  CLinesRenamer(CLinesAbstractSorter* sorter, AxesNamingRule* rule);
  CLinesRenamer(const CLinesRenamer&) = delete;
  CLinesRenamer& operator=(const CLinesRenamer&) = delete;

  bool setBaseLine(const kyrWorkID& id);
  void rename();
  const kyrWorkID& baseLineId() const { return m_baseId; }

  // Names other parts of the system use.
  bool SetBase(const kyrWorkID& id) { return setBaseLine(id); }
  void RenameAll() { rename(); }

 private:
  MObjPtr<IVeskEntityCLine> m_pBaseLine;
  kyrWorkID m_baseId;
  CLinesAbstractSorter* m_pSorter;
  AxesNamingRule* m_pRule;
};

using LinesRenamer = CLinesRenamer;
using AxesNamer = CLinesRenamer;
