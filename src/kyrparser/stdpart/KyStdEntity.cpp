// The test drawing object, its radius dialog and the command "TS".
#include "KyStdEntity.h"

#include <cmath>

#include "kyrcore/KyObject.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/kyrPline3d.h"
#include "kyui/kyui.h"

namespace {
constexpr const char* kModule = "KYRParser";
// The attribute of the second test polyline that takes the value 255: its colour index.
constexpr DWORD kSecondPolylineColour = 255;
}  // namespace

HRESULT CKyStdEntity::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IKyStdEntity)) {
    *ppv = static_cast<IKyStdEntity*>(this);
    AddRef();
    return S_OK;
  }
  return IKyStdEntity::QueryInterface(iid, ppv);
}

HRESULT CKyStdEntity::SetCenter(const KyGePoint3d& centre) {
  writeEnabled();
  m_centre = centre;
  return S_OK;
}

HRESULT CKyStdEntity::SetRadius(double radius) {
  writeEnabled();
  m_radius = radius;
  return S_OK;
}

HRESULT CKyStdEntity::onDraw(IKyGeometryBuilder* builder) {
  if (!builder) return E_POINTER;
  m_cachedGeometry.RemoveAll();
  builder->setColor(0xFC000000u);
  // The circle about the local origin, placed through the object's coordinate system (the display
  // takes world coordinates).
  KyGeMatrix3d placement;
  getPlacementMatrix(placement);
  KyGePoint3d centre(0, 0, 0);
  centre.transformBy(placement);
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  normal.transformBy(placement);
  builder->addCircle(centre, m_radius, normal, -1);
  return S_OK;
}

HRESULT CKyStdEntity::onWrite(IKyrStream* s) {
  if (!s) return E_POINTER;
  s->putVersion(1, 0);
  s->putPoint(m_centre);
  s->putDouble(m_radius);
  s->putWorkID(m_linkedId);
  s->writeVersionBlockEnd();
  return s->getError();
}

// A newer major is refused (after the platform's report) and a short record fails: the object keeps
// what it had and the host keeps the bytes.
HRESULT CKyStdEntity::onRead(IKyrStream* s) {
  writeEnabled();
  const HRESULT opened = kyrOpenReadBlock(s, L"CKyStdEntity", 1);
  if (opened != S_OK) return opened;
  KyGePoint3d centre;
  double radius = 0;
  kyrWorkID linked;
  const bool ok = s->getPoint(centre) == S_OK && s->getDouble(radius) == S_OK && s->getWorkID(linked) == S_OK;
  s->readVersionBlockEnd();
  if (!ok || !std::isfinite(radius)) return E_FAIL;
  m_centre = centre;
  m_radius = radius;
  m_linkedId = linked;
  return S_OK;
}

HRESULT CKyStdEntity::onTransform(const KyGeMatrix3d& m) {
  writeEnabled();
  m_centre.transformBy(m);
  m_xAxis.transformBy(m);
  m_yAxis.transformBy(m);
  return S_OK;
}

HRESULT CKyStdEntity::onReactor(IKyObject* source, int32_t reason) {
  if (reason != 1) return 1;
  if (!source) return S_OK;
  MComQIPtr<IKyGeometry, &IID_IKyGeometry> face(source);
  if (!face) return S_OK;
  KyrEntityGeometry geometry;
  if (SUCCEEDED(face->getGeometry(geometry)) && geometry.point()) SetCenter(*geometry.point());
  return S_OK;
}

HRESULT CKyStdEntity::getPlacementMatrix(KyGeMatrix3d& matrix) {
  matrix.setCoordSystem(m_centre, m_xAxis, m_yAxis, m_xAxis.crossProduct(m_yAxis));
  return S_OK;
}

HRESULT CKyStdEntity::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.Add(m_centre);
  points.Add(m_centre + m_xAxis * m_radius);
  return S_OK;
}

HRESULT CKyStdEntity::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  writeEnabled();
  if (indices.GetSize() == 0) return 1;
  if (indices.GetSize() == 2 || indices[0] == 0) {
    m_centre.transformBy(KyGeMatrix3d::translation(offset));
    return S_OK;
  }
  if (indices[0] == 1) {
    const KyGePoint3d rim = m_centre + m_xAxis * m_radius + offset;
    m_radius = std::fabs(m_centre.x - rim.x);
  }
  return S_OK;
}

HRESULT CKyStdEntity::onEdit(const KyGePoint3d&, DWORD) {
  KyUiResourceScope scope(kModule);
  CtempDlg dlg;
  dlg.m_radius = m_radius;
  dlg.m_pEntity = this;
  AddRef();
  if (dlg.DoModal() == IDOK) {
    writeEnabled();
    m_radius = dlg.m_radius;
    if (!m_linkedId.IsNull() && gpKyObjManager) {
      MObjPtr<IKyObject> linked(gpKyObjManager->getObject(m_linkedId), false);
      MComQIPtr<IKyStdEntity, &IID_IKyStdEntity> other(linked.p);
      if (other) other->SetRadius(m_radius);
    }
  }
  return S_OK;
}

CtempDlg::~CtempDlg() {
  if (m_pEntity) m_pEntity->Release();
}

void CtempDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_RADIUS, m_radius);
  DDV_MinMaxDouble(dx, m_radius, 0, 300);
}

BOOL CtempDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_APPLY) {
    if (UpdateData(TRUE) && m_pEntity) {
      m_pEntity->SetRadius(m_radius);
      if (gpKyObjManager) gpKyObjManager->updateAll();
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void RegisterTestEntityDialog() {
  KyUiDialogTemplate t;
  t.id = IDD_TEMP_DLG;
  t.cx = 186;
  t.cy = 95;
  t.caption = KyUiText(L"Dialog");
  t.font = L"Microsoft Sans Serif";
  t.fontSize = 8;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  t.controls = {
      {KYUI_BUTTON, IDOK, KyUiText(L"OK"), 61, 77, 38, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel"), 143, 77, 38, 14, child | WS_TABSTOP},
      {KYUI_BUTTON, IDC_APPLY, KyUiText(L"Apply"), 101, 77, 40, 14, child | WS_TABSTOP},
      {KYUI_EDIT, IDC_RADIUS, {}, 5, 19, 95, 12, child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
      {KYUI_STATIC, -1, KyUiText(L"Radius"), 5, 3, 69, 11, child},
  };
  kyUiRegisterDialog(kModule, std::move(t));
}

IKyObject* CreateTestEntity() {
  try {
    return static_cast<IKyObject*>(new CKyStdEntity());
  } catch (...) {
    return nullptr;
  }
}

namespace {
// A platform geometry entity holding the polyline, added to the document; null when the class is
// not there.
IKyObject* addPolyline(const KyGePoint3d (&vertices)[3]) {
  if (!gpKyObjManager) return nullptr;
  IKyObject* object = gpKyObjManager->createObject(IID_IKyGeometry, 0);
  if (!object) return nullptr;
  kyrPline3d pline;
  for (const KyGePoint3d& v : vertices) pline.addVertex(v, 0.0);
  MComQIPtr<IKyGeometry, &IID_IKyGeometry> face(object);
  if (!face || FAILED(face->setGeometry(KyrEntityGeometry(pline))) ||
      FAILED(gpKyObjManager->addToDocument(object, nullptr))) {
    object->Release();
    return nullptr;
  }
  return object;
}
}  // namespace

void TestPolylinesCommand(void*) {
  const KyGePoint3d first[3] = {{100, 20, 50}, {100, 15, 50}, {100, 120, 50}};
  if (IKyObject* o = addPolyline(first)) o->Release();
  const KyGePoint3d second[3] = {{100, 20, 70}, {100, 15, 110}, {100, 120, 30}};
  if (IKyObject* o = addPolyline(second)) {
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> attributes(o);
    if (attributes) attributes->setColor(kSecondPolylineColour);
    o->Release();
  }
}
