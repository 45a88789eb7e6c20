// The stationing's dialog: title, type prefix (PK, km or the user's own), number, offset and
// stationing distance; OK writes them into the stationing.
#pragma once

#include <string>

#include "kyui/kyui.h"
#include "vesksymbols/IKyStationing.h"

class KyStationingDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 7079, kTitle = 7192, kType = 14004, kNumber = 7002, kPlus = 7196, kOffset = 7187, kUnit = 7195,
    kDistanceGroup = 7194, kDistance = 7190,
  };

  KyStationingDlg(IKyStationing* stationing, bool creating, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // "%0*.3f" (width 7 for km, else 6) with the separator.
  std::wstring FormatOffset(double value, bool km) const;
  // "%.3f" with the separator, trailing zeros and a trailing separator dropped.
  std::wstring FormatDistance(double value) const;
  // A number typed with '.' or ',' as the separator; false unless the whole text converts.
  static bool ReadNumber(const std::wstring& text, double& value);

 protected:
  void DoDataExchange(CDataExchange*) override {}

 private:
  std::wstring text(UINT id) const;
  void setText(UINT id, const std::wstring& value);
  void FillControls();

  MObjPtr<IKyStationing> m_pStationing;
  bool m_bNew;
  KyrStringW m_strPK, m_strKM;
  wchar_t m_chDecimalSeparator = L',';
};

void RegisterStationingDialog();
