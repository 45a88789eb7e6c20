// The "Traces" page: the grid's traces in a sorted list, the nodes of the selected one as a table of
// relative X, H and Y, absolute X and H and the depth under the ground surface; adding, drawing and
// deleting traces.
#pragma once

#include "GNBPointsPage.h"

class CTracePropsDlg : public CGNBPointsPage {
 public:
  enum Column { kNumber, kX, kH, kY, kAbsX, kAbsH, kDepth, kColumns };
  explicit CTracePropsDlg(CWnd* parent = nullptr);

 protected:
  bool readPoints(KyrArray<KyGePoint3d>& points) override;
  void writePoints(const KyrArray<KyGePoint3d>& points) override;
  bool entryText(IKyObject* object, int index, KyrStringW& text) override;
  std::vector<KyrStringW> headers() override;
  std::vector<int> widths() override { return {20, 50, 50, 50, 70, 70, 70}; }
  std::vector<KyrStringW> cells(const KyGePoint3d& point) override;
  bool applyValue(int row, int column, double value, KyGePoint3d& point) override;
  void attachNew(IKyObject* object, bool interactive) override;
  void listFilled() override;

 private:
  IKyGNBTrace* trace() const;

  MObjPtr<IKyObject> m_surface;
};
