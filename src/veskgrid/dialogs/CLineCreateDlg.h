// The dialog of a new construction line: its name, the dimensions to build with it and the base
// stationing. Its choices are kept in the settings section "AxisCreateDialog".
#pragma once

#include "dialogs/NameDialogs.h"
#include "kyrnctl/CxMaskedEdit.h"

enum CLineCreateId : UINT {
  IDD_CLINE_CREATE = 2138,
  IDC_CHAIN_DIM = 2177,
  IDC_COMMON_DIM = 2178,
  IDC_STATIONING = 2179,
  IDC_GROUP_CHAIN = 2180,
  IDC_PICKET_LENGTH = 2218,
  IDC_STATION_WHOLE = 2220,
  IDC_STATION_OFFSET = 2221,
  IDC_STATION_PREFIX = 2229,
  IDC_STATION_GROUP = 2245,
  IDC_STATION_PLUS = 2246,
};

class CLineCreateDlg : public NameDlg {
 public:
  explicit CLineCreateDlg(CWnd* parent = nullptr);

  bool GetBuildChainDim() const { return m_buildChainDim; }
  void SetBuildChainDim(bool v) { m_buildChainDim = v; }
  bool GetGroupChainDim() const { return m_groupChainDim; }
  void SetGroupChainDim(bool v) { m_groupChainDim = v; }
  bool GetBuildCommonDim() const { return m_buildCommonDim; }
  void SetBuildCommonDim(bool v) { m_buildCommonDim = v; }
  bool GetBuildStationing() const { return m_buildStationing; }
  void SetBuildStationing(bool v) { m_buildStationing = v; }
  // 0 pickets, 1 kilometres.
  int GetStationingType() const { return m_stationingType; }
  void SetStationingType(int v) { m_stationingType = v; }
  KyrStringW GetStationingPrefix() const { return m_stationingPrefix; }
  void SetStationingPrefix(const KyrStringW& v) { m_stationingPrefix = v; }
  int GetStationingWhole() const { return m_stationingWhole; }
  void SetStationingWhole(int v) { m_stationingWhole = v; }
  double GetStationingOffset() const { return m_stationingOffset; }
  void SetStationingOffset(double v) { m_stationingOffset = v; }
  double GetPicketLength() const { return m_picketLength; }
  void SetPicketLength(double v) { m_picketLength = v; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void loadSettings();
  void saveSettings() const;
  void showStationing(bool show);
  bool prefixIsKilometres() const;
  void updatePrefix();
  // The number as the fields show it: "%.3f"-style text with the dialog's separator.
  std::wstring offsetText(double value, bool kilometres) const;
  // The text converted as typed, '.' and ',' taken as the decimal point; false when characters remain.
  static bool parseNumber(const CString& text, double& value);

  bool m_buildChainDim = false;
  bool m_groupChainDim = false;
  bool m_buildCommonDim = false;
  bool m_buildStationing = false;
  int m_stationingType = 0;
  KyrStringW m_stationingPrefix;
  int m_stationingWhole = 0;
  double m_stationingOffset = 0.0;
  double m_picketLength = 100.0;
  wchar_t m_decimalSeparator = L',';
  CxMaskedEdit m_wholeEdit{-1, 2};
  bool m_stationingShown = true;
};
