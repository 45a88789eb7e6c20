// Operations that hand the call to an export of a sibling floor-plan module. The module is looked up
// among the modules already loaded at every call, never loaded from here; a missing module or export
// gives each operation its fixed answer.
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrModules.h"
#include "kytyp/IKyContext.h"
#include "manager/QDManager.h"

namespace {
constexpr const wchar_t* kLibrary = L"QDLibrary.dll";
constexpr const wchar_t* kCommands = L"QDCommands.dll";
constexpr const wchar_t* kDialogs = L"QDDialogs.dll";
constexpr const wchar_t* kOle = L"QDOle.dll";
constexpr const wchar_t* kObjects = L"QDObjects.dll";
constexpr const wchar_t* kAdt = L"QDADT2008.dll";

void* findExport(const wchar_t* module, const char* name) {
  HMODULE handle = kyrFindLoadedModule(module);
  return handle ? kyrGetExport(handle, name) : nullptr;
}

// Pattern A: the export's answer, or the operation's fixed answer without the module or the export.
template <class R, class... Args>
R forward(const wchar_t* module, const char* name, R missing, Args... args) {
  auto fn = reinterpret_cast<R (*)(Args...)>(findExport(module, name));
  return fn ? fn(args...) : missing;
}

template <class... Args>
void forwardVoid(const wchar_t* module, const char* name, Args... args) {
  auto fn = reinterpret_cast<void (*)(Args...)>(findExport(module, name));
  if (fn) fn(args...);
}
}  // namespace

// ---- pattern B: interface factories ----

IMList* QDManager::GetTemplateLibraries(IKyDocument* pDoc) {
  const DWORD kind = gpKyContext ? gpKyContext->getProductKind() : 0;
  if (kind != 8 && kind != 32) return nullptr;
  void* pFunc = findExport(kLibrary, "QD_GetTemplatesLibraries");
  RETERRIF3(!pFunc, E_FAIL, nullptr);
  IMList* pList = nullptr;
  RETERRIF3(FAILED(((HRESULT(*)(IMList**, IKyDocument*))pFunc)(&pList, pDoc)), E_FAIL, pList);
  return pList;
}

ITemplatesLibrary* QDManager::GetActiveTemplateLibrary(IKyDocument* pDoc) {
  const DWORD kind = gpKyContext ? gpKyContext->getProductKind() : 0;
  if (kind != 8 && kind != 32) return nullptr;
  void* pFunc = findExport(kLibrary, "QD_GetActiveTemplatesLibrary");
  RETERRIF3(!pFunc, E_FAIL, nullptr);
  ITemplatesLibrary* pLib = nullptr;
  RETERRIF3(FAILED(((HRESULT(*)(ITemplatesLibrary**, IKyDocument*))pFunc)(&pLib, pDoc)), E_FAIL, pLib);
  return pLib;
}

IDrawingManager* QDManager::GetDrawingManager() {
  void* pFunc = findExport(kLibrary, "QD_GetDrawingManager");
  RETERRIF3(!pFunc, E_FAIL, nullptr);
  IDrawingManager* pDrawingManager = nullptr;
  RETERRIF3(FAILED(((HRESULT(*)(IDrawingManager**))pFunc)(&pDrawingManager)), E_FAIL, pDrawingManager);
  return pDrawingManager;
}

IPlanStorageAcad* QDManager::GetPlanStorageAcad(IKyDocument* pDoc) {
  const bool adt = gpKyContext && gpKyContext->getProductKind() == 32;
  void* pFunc = findExport(adt ? kAdt : kObjects, "QD_GetPlanStorageAcad");
  RETERRIF3(!pFunc, E_FAIL, nullptr);
  IPlanStorageAcad* pPSA = nullptr;
  RETERRIF3(FAILED(((HRESULT(*)(IPlanStorageAcad**, IKyDocument*))pFunc)(&pPSA, pDoc)), E_FAIL, pPSA);
  return pPSA;
}

IConjuncter* QDManager::CreateConjuncter() {
  void* pFunc = findExport(kObjects, "QD_CreateConjuncter");
  RETERRIF3(!pFunc, E_FAIL, nullptr);
  IConjuncter* pConjuncter = nullptr;
  RETERRIF3(FAILED(((HRESULT(*)(IConjuncter**))pFunc)(&pConjuncter)), E_FAIL, pConjuncter);
  return pConjuncter;
}

// ---- pattern A: plain forwards ----

int QDManager::LibraryDlg(INT_PTR a, INT_PTR b) { return forward(kLibrary, "QD_LibraryDlg", -1, a, b); }
int QDManager::RenumberDlg(INT_PTR a, INT_PTR b) { return forward(kDialogs, "QD_RenumberDlg", -1, a, b); }
int QDManager::CheckConsistency(int value, IKyDocument* doc) {
  return forward(kObjects, "QD_CheckConsistency", 0, value, doc);
}
void QDManager::ConjugateAll(INT_PTR value) { forwardVoid(kObjects, "QD_ConjugateAll", value); }
void QDManager::ConjugateEntities(INT_PTR value) { forwardVoid(kObjects, "QD_ConjugateEntities", value); }
void QDManager::ConjugateRect(const KyGePoint3d& lower, const KyGePoint3d& upper, INT_PTR target) {
  forwardVoid(kObjects, "QD_ConjugateRect", &lower, &upper, target);
}
int QDManager::CutEntities(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, int e, int f) {
  return forward(kCommands, "QD_CutEntities", 0, a, b, c, d, e, f);
}
int QDManager::PlotObjects(INT_PTR value) { return forward(kCommands, "QD_PlotObjects", 0, value); }
int QDManager::CreateObjects(INT_PTR a, INT_PTR b) { return forward(kOle, "QD_CreateObjects", -1, a, b); }
int QDManager::GetApplication(INT_PTR value) { return forward(kOle, "QD_GetApplication", -1, value); }
int QDManager::EditObjectsDlg(const kyrWorkIDArray& ids, INT_PTR value, bool flag1, bool flag2, CWnd* parent) {
  return forward(kDialogs, "QD_EditObjectsDlg", -1, &ids, value, flag1, flag2, parent);
}
int QDManager::EditObjectDlg(const kyrWorkID& id, bool flag1, bool flag2, CWnd* parent) {
  kyrWorkIDArray ids;
  ids.Add(id);
  return EditObjectsDlg(ids, 0, flag1, flag2, parent);
}
int QDManager::MultiTraceDlg(INT_PTR a, int b, int c, INT_PTR d) {
  return forward(kDialogs, "QD_MultiTraceDlg", -1, a, b, c, d);
}
int QDManager::TagsDlg(INT_PTR a, bool b, bool c, INT_PTR d) { return forward(kDialogs, "QD_TagsDlg", -1, a, b, c, d); }
int QDManager::TagDlg(QDTagRecord& tag, CWnd* parent) { return forward(kDialogs, "QD_TagDlg", -1, &tag, parent); }
int QDManager::InputBoxDlg(wchar_t* text, int capacity, const wchar_t* prompt, int a, int b, CWnd* parent) {
  return forward(kDialogs, "QD_InputBoxDlg", -1, text, capacity, prompt, a, b, parent);
}
int QDManager::DynDimDistanceDlg(INT_PTR a, INT_PTR b, INT_PTR c) {
  return forward(kDialogs, "QD_DynDimDistanceDlg", -1, a, b, c);
}
int QDManager::DynDimXYDlg(INT_PTR a, INT_PTR b, int c, INT_PTR d, INT_PTR e) {
  return forward(kDialogs, "QD_DynDimXYDlg", -1, a, b, c, d, e);
}
int QDManager::ArrangementDlg(INT_PTR a, INT_PTR b, INT_PTR c) {
  return forward(kDialogs, "QD_ArrangementDlg", -1, a, b, c);
}
int QDManager::PlotDlg(INT_PTR a, INT_PTR b) { return forward(kDialogs, "QD_PlotDlg", -1, a, b); }
int QDManager::HatchDlg(QDHatchFlagged& hatch, INT_PTR value) {
  return forward(kDialogs, "QD_HatchDlg", -1, &hatch, value);
}
int QDManager::LinetypeDlg(QDLineTypeRecord& lineType, CWnd* parent) {
  return forward(kDialogs, "QD_LinetypeDlg", -1, &lineType, parent);
}
int QDManager::RoomListDlg(int a, INT_PTR b) { return forward(kDialogs, "QD_RoomListDlg", -1, a, b); }
int QDManager::CheckConsistencyDlg(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d) {
  return forward(kDialogs, "QD_CheckConsistencyDlg", 3, a, b, c, d);
}
int QDManager::PlotFlatDlg(INT_PTR a, INT_PTR b) { return forward(kDialogs, "QD_PlotFlatDlg", -1, a, b); }
bool QDManager::CreateMContour(IMContour** contour) {
  auto fn = reinterpret_cast<bool (*)(IMContour**)>(findExport(kObjects, "CreateMContour"));
  if (fn) return fn(contour);
  if (contour) *contour = nullptr;
  return false;
}
bool QDManager::GetAcComplex(QD_ComponentList& components, const kyrWorkID& id) {
  const kyrWorkID copy = id;
  return forward(kObjects, "QD_GetAcComplex", true, &components, copy);
}
bool QDManager::DrawComplex(INT_PTR data, IKyGeometryBuilder* builder, INT_PTR context) {
  return forward(kObjects, "QD_DrawComplex", true, data, builder, context);
}
bool QDManager::DrawAcComplex(const kyrWorkIDArray& ids, int value) {
  return forward(kObjects, "QD_DrawAcComplex", true, &ids, value);
}
int QDManager::MainsDlg(INT_PTR value) { return forward(kDialogs, "MainsDlg", -1, value); }
int QDManager::PlanWizardDlg(INT_PTR a, int b, int c, INT_PTR d) {
  return forward(kDialogs, "QD_PlanWizardDlg", -1, a, b, c, d);
}
int QDManager::IFCImportDlg(INT_PTR a, INT_PTR b) { return forward(kDialogs, "QD_IFCImportDlg", -1, a, b); }

// ---- the dispatcher by kind ----

void QDManager::AddObject(PO_TYPE kind, INT_PTR context, const kyrWorkID& id) {
  HMODULE hQDCommands = kyrFindLoadedModule(kCommands);
  RETERRIF3VOID(!hQDCommands, E_FAIL);
  const kyrWorkID copy = id;
  switch (kind) {
    case 44: return forwardVoid(kCommands, "QD_FlatPartAdd", context);
    case 47: return forwardVoid(kCommands, "QD_RightObjAdd", context);
    case 48: return forwardVoid(kCommands, "QD_RightObj2Add", context);
    case 22: return forwardVoid(kCommands, "QD_FlatAdd", context);
    case 27: return forwardVoid(kCommands, "QD_FloorAdd", context);
    case 6: return forwardVoid(kCommands, "QD_RoomAdd", context, &copy);
    case 2: case 19: case 30: case 31: case 33: case 35: case 36: {
      const GUID classId = GetKindClassId(kind);
      return forwardVoid(kCommands, "QD_ObjectAdd", &classId, context, &copy);
    }
    case 34: return forwardVoid(kCommands, "QD_BorderAdd", context);
    case 38: return forwardVoid(kCommands, "QD_LineObjectAdd", context);
    case 39: return forwardVoid(kCommands, "QD_PointObjectAdd", context);
    default: return;
  }
}

// 91
IQDRoomsImportExport* QDManager::GetRoomsImportExport() {
  void* pFunc = findExport(kDialogs, "QD_GetQDRoomsImportExport");
  RETERRIF3(!pFunc, E_FAIL, nullptr);
  IQDRoomsImportExport* pIE = nullptr;
  RETERRIF3(FAILED(((HRESULT(*)(IQDRoomsImportExport**))pFunc)(&pIE)), E_FAIL, pIE);
  return pIE;
}
