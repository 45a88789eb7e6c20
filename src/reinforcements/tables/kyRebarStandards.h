// The process-wide list of rebar standards: display names with the bar table's column that marks
// each standard's rows, read once from the platform's settings document.
#pragma once

#include "kyrcore/kyrtempl.h"

struct IXMLDOMElement;

struct RebarStandard {
  KyrStringW m_name;     // display name
  KyrStringW m_dbField;  // column of the bar table; empty for "[All]"
};

class RebarStandards {
 public:
  // Loaded on first use; never empty.
  static RebarStandards& Instance();
  const KyrArray<RebarStandard>& GetStandards() const { return m_stds; }
  // The entry chosen by the default parameter 23001; the first entry when that index is outside.
  const RebarStandard& GetActive() const;
  // The list a settings document gives: "[All]" and the "RfStd" entries, the default first.
  static void ReadList(IXMLDOMElement* root, KyrArray<RebarStandard>& stds);

 private:
  RebarStandards() = default;
  void Load();

  KyrArray<RebarStandard> m_stds;
};
