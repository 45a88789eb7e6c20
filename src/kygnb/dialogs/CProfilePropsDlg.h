// The "Geology" page: the grid's ground profiles, the points of the selected one as a table of
// relative and absolute X and H, adding, drawing and deleting profiles.
#pragma once

#include "GNBPointsPage.h"

// "Absolut X,m" and the like.
KyrStringW GNBAbsoluteCaption(const wchar_t* axis);

class CProfilePropsDlg : public CGNBPointsPage {
 public:
  enum Column { kNumber, kX, kH, kAbsX, kAbsH, kColumns };
  explicit CProfilePropsDlg(CWnd* parent = nullptr);

 protected:
  bool readPoints(KyrArray<KyGePoint3d>& points) override;
  void writePoints(const KyrArray<KyGePoint3d>& points) override;
  bool entryText(IKyObject* object, int index, KyrStringW& text) override;
  std::vector<KyrStringW> headers() override;
  std::vector<int> widths() override { return {20, 50, 50, 70, 70}; }
  std::vector<KyrStringW> cells(const KyGePoint3d& point) override;
  bool applyValue(int row, int column, double value, KyGePoint3d& point) override;
  void attachNew(IKyObject* object, bool interactive) override;

 private:
  IKyGNBProfile* profile() const;
};
