// The "Traces" page of the drilling property dialog.
#include "CTracePropsDlg.h"

#include <cwchar>

#include "CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
#include "CProfilePropsDlg.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyEntity.h"

namespace {
const CGNBPointsPage::Kind kTracePage{IDD_GNB_TRACE_PAGE, IDC_GNB_TRACE_LIST,     IDC_GNB_TRACE_TABLE,
                                      IID_IKyGNBTrace,    IDS_GNB_TRACE_PAGE,     L"KYR_HELP_GNB_TRACE",
                                      L"GNB_TRACE",       L"Dlg.trace.gridTable", ID_GNB_ADD_TRACE,
                                      ID_GNB_DELETE_TRACE, ID_GNB_DRAW_TRACE,     537};
}  // namespace

CTracePropsDlg::CTracePropsDlg(CWnd* parent) : CGNBPointsPage(kTracePage, parent) {}

IKyGNBTrace* CTracePropsDlg::trace() const {
  return current() ? GNBFace<IKyGNBTrace>(current(), IID_IKyGNBTrace) : nullptr;
}

bool CTracePropsDlg::readPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  IKyGNBTrace* t = trace();
  return t && t->GetNodes(points, false) >= 0;
}

void CTracePropsDlg::writePoints(const KyrArray<KyGePoint3d>& points) {
  if (IKyGNBTrace* t = trace()) t->SetNodes(points, false);
}

void CTracePropsDlg::listFilled() {
  m_surface = GNBSurfaceOf(grid());
}

bool CTracePropsDlg::entryText(IKyObject* object, int index, KyrStringW& text) {
  IKyGNBTrace* t = GNBFace<IKyGNBTrace>(object, IID_IKyGNBTrace);
  if (!t) return false;
  KYRVariant name;
  t->GetProperty(L"Name", name);
  text = name.GetAsString();
  if (text.IsEmpty()) {
    wchar_t buffer[128];
    std::swprintf(buffer, 128, LoadModuleText(IDS_GNB_TRACE_N).c_str(), index);
    text = buffer;
  }
  return true;
}

std::vector<KyrStringW> CTracePropsDlg::headers() {
  return {LoadModuleText(IDS_GNB_X_CAPTION), LoadModuleText(IDS_GNB_H_CAPTION), LoadModuleText(IDS_GNB_Y_CAPTION),
          GNBAbsoluteCaption(L"X"),          GNBAbsoluteCaption(L"H"),          LoadModuleText(IDS_GNB_FROM_SURFACE)};
}

std::vector<KyrStringW> CTracePropsDlg::cells(const KyGePoint3d& point) {
  KyGePoint3d absolute = point;
  if (grid()) grid()->ConvertPoint(absolute, point, 2);
  return {number(point.x),    number(point.z),    number(point.y),
          number(absolute.x), number(absolute.z), number(GNBDepthOf(m_surface.p, point))};
}

bool CTracePropsDlg::applyValue(int row, int column, double value, KyGePoint3d& point) {
  switch (column) {
    case kX: point.x = value; return true;
    case kH: point.z = value; return true;
    case kY: point.y = value; return true;
    case kAbsX:
    case kAbsH: {
      const double y = point.y;
      grid()->ConvertPoint(point, absoluteFromRow(row, kAbsX, kAbsH, y), 1);
      point.y = y;
      return true;
    }
    case kDepth: GNBSetDepth(m_surface.p, point, value); return true;
    default: return false;
  }
}

void CTracePropsDlg::attachNew(IKyObject* object, bool interactive) {
  IKyGNBTrace* t = GNBFace<IKyGNBTrace>(object, IID_IKyGNBTrace);
  IKyObject* gridObject = controller()->GetGridObject();
  if (!t || !gridObject) return;
  t->AttachToGrid(gridObject->ID(), 0);
  if (interactive) {
    if (auto* entity = dynamic_cast<IKyEntity*>(object)) entity->placeObject(0, nullptr);
    return;
  }
  KyrArray<KyGePoint3d> first;
  first.Add(KyGePoint3d());
  t->SetNodes(first, false);
  if (auto* db = GNBFace<IKyDbObject>(object, IID_IKyDbObject)) db->update();
}
