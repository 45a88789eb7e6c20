// The "Geology" page of the drilling property dialog.
#include "CProfilePropsDlg.h"

#include <cwchar>

#include "CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
const CGNBPointsPage::Kind kProfilePage{IDD_GNB_PROFILE_PAGE,      IDC_GNB_PROFILE_LIST,     IDC_GNB_PROFILE_TABLE,
                                        IID_IKyGNBProfile,          IDS_GNB_GEOLOGY_PAGE,     L"KYR_HELP_GNB_PROFILE",
                                        L"GNB_PROFILE",             L"Dlg.Profile.gridTable", ID_GNB_ADD_PROFILE,
                                        ID_GNB_DELETE_PROFILE,      ID_GNB_DRAW_PROFILE,
                                        538};
}  // namespace

KyrStringW GNBAbsoluteCaption(const wchar_t* axis) {
  wchar_t buffer[128];
  std::swprintf(buffer, 128, LoadModuleText(IDS_GNB_ABSOLUTE).c_str(), axis);
  return KyrStringW(buffer);
}

CProfilePropsDlg::CProfilePropsDlg(CWnd* parent) : CGNBPointsPage(kProfilePage, parent) {}

IKyGNBProfile* CProfilePropsDlg::profile() const {
  return current() ? GNBFace<IKyGNBProfile>(current(), IID_IKyGNBProfile) : nullptr;
}

bool CProfilePropsDlg::readPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  IKyGNBProfile* p = profile();
  return p && p->GetPoints(points, 0) >= 0;
}

void CProfilePropsDlg::writePoints(const KyrArray<KyGePoint3d>& points) {
  if (IKyGNBProfile* p = profile()) p->SetPoints(points, 0);
}

bool CProfilePropsDlg::entryText(IKyObject* object, int, KyrStringW& text) {
  IKyGNBProfile* p = GNBFace<IKyGNBProfile>(object, IID_IKyGNBProfile);
  if (!p) return false;
  KYRVariant rock;
  p->GetProperty(L"RockType", rock);
  text = rock.GetAsString();
  return true;
}

std::vector<KyrStringW> CProfilePropsDlg::headers() {
  return {LoadModuleText(IDS_GNB_X_CAPTION), LoadModuleText(IDS_GNB_H_CAPTION), GNBAbsoluteCaption(L"X"),
          GNBAbsoluteCaption(L"H")};
}

std::vector<KyrStringW> CProfilePropsDlg::cells(const KyGePoint3d& point) {
  KyGePoint3d absolute = point;
  if (grid()) grid()->ConvertPoint(absolute, point, 2);
  return {number(point.x), number(point.z), number(absolute.x), number(absolute.z)};
}

bool CProfilePropsDlg::applyValue(int row, int column, double value, KyGePoint3d& point) {
  switch (column) {
    case kX: point.x = value; return true;
    case kH: point.z = value; return true;
    case kAbsX:
    case kAbsH: {
      const KyGePoint3d absolute = absoluteFromRow(row, kAbsX, kAbsH, 0.0);
      grid()->ConvertPoint(point, absolute, 1);
      return true;
    }
    default: return false;
  }
}

void CProfilePropsDlg::attachNew(IKyObject* object, bool interactive) {
  IKyGNBProfile* p = GNBFace<IKyGNBProfile>(object, IID_IKyGNBProfile);
  IKyObject* gridObject = controller()->GetGridObject();
  if (!p || !gridObject) return;
  if (interactive) {
    p->AttachToGrid(gridObject->ID(), 0);
    if (auto* entity = dynamic_cast<IKyEntity*>(object)) entity->placeObject(0, nullptr);
    return;
  }
  p->AttachToGrid(gridObject->ID(), 0);
  KyrArray<KyGePoint3d> first;
  first.Add(KyGePoint3d());
  p->SetPoints(first, 0);
  if (auto* db = GNBFace<IKyDbObject>(object, IID_IKyDbObject)) db->update();
}
