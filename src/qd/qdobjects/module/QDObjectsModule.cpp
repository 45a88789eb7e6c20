// KYRInit and KYRUnInit of the plan-object module, its registration table and the diagnostic command
// that shows what the wall clean-up stored for selected walls.
#include "module/QDObjectsModule.h"

#include "complex/AcDbComplex.h"
#include "kyrcore/kyrCmd.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/KyrProfileInt.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrGeomPrims.h"
#include "module/CommandRector.h"
#include "module/PlanFunctions.h"
#include "qdcore/QDGlobal.h"
#include "qdcore/QDStorages.h"
#include "qdcore/QDTemplates.h"
#include "qdcore/QDTracer.h"
#include "qdobjects/IKyQDWall.h"
#include "qdparams/IQDManager.h"

IVectorStorage* gpVectorStorage = nullptr;
INodeStorage* gpNodeStorage = nullptr;
IQuadrel* gpQuadrel = nullptr;
ISearcher* gpSearcher = nullptr;
bool gbCutWallComponents = false;
bool gbKind2Product = false;

namespace {
constexpr GUID planClass(uint32_t nn) {
  GUID g = KYR_GUID("00000000-0016-AAAA-AAAA-050B00000000");
  g.Data1 = nn;
  return g;
}
}  // namespace

const QDClassRow kQDClassRows[kQDClassRowCount] = {
    {planClass(0x20), L"Tag", 10183, -1, QDClassRow::kAlways},
    {planClass(0x01), L"Wall", 10127, 644, QDClassRow::kAlways},
    {planClass(0x04), L"Window", 10129, 645, QDClassRow::kAlways},
    {planClass(0x05), L"Room", 10134, 366, QDClassRow::kAlways},
    {planClass(0x06), L"Flat", 10135, 367, QDClassRow::kAlways},
    {planClass(0x03), L"Column", 10128, 647, QDClassRow::kAlways},
    {planClass(0x07), L"Floor", 10136, 368, QDClassRow::kAlways},
    {planClass(0x02), L"PolyWall", 10163, -1, QDClassRow::kAlways},
    {planClass(0x08), L"Stair", 10137, 648, QDClassRow::kAlways},
    {planClass(0x27), L"FlatPart", 10327, -1, QDClassRow::kAlways},
    {planClass(0x28), L"RightObject", 10340, -1, QDClassRow::kAlways},
    {planClass(0x29), L"RightObjectOriginal", 10341, -1, QDClassRow::kAlways},
    {planClass(0x2A), L"RightObjectSecondary", 10342, -1, QDClassRow::kAlways},
    {planClass(0x0A), L"Complex", 10164, -1, QDClassRow::kVersion1},
    {planClass(0x17), L"Border", 10248, -1, QDClassRow::kAlways},
    {planClass(0x0B), L"WallModifier", 10133, -1, QDClassRow::kAlways},
    {planClass(0x0C), L"Door", 10130, -1, QDClassRow::kAlways},
    {planClass(0x0D), L"WallObject", 10132, -1, QDClassRow::kAlways},
    {planClass(0x0E), L"UserObject", 10131, -1, QDClassRow::kAlways},
    {KYR_GUID("00000057-0001-AAAA-AAAA-050B00000000"), nullptr, 0, -1, QDClassRow::kAlways},
    {planClass(0x1A), L"BorderObject", 10284, -1, QDClassRow::kLandMode},
    {planClass(0x13), L"LandPart", 10239, -1, QDClassRow::kLandMode},
    {planClass(0x12), L"Land", 10240, -1, QDClassRow::kLandMode},
    {planClass(0x15), L"BuildingPart", 10241, -1, QDClassRow::kLandMode},
    {planClass(0x18), L"InfoPoint", 0, -1, QDClassRow::kLandMode},
    {planClass(0x19), nullptr, 0, -1, QDClassRow::kLandMode},
    {planClass(0x1B), L"LineObject", 10313, -1, QDClassRow::kLandMode},
    {KYR_GUID("0000001C-0004-AAAA-AAAA-050B00000000"), L"PointObject", 10312, -1, QDClassRow::kLandMode},
};

namespace {
// Rows whose class comes with its own part of the module answer this until then.
HRESULT CreateNotYet(IKyObject** object) {
  if (object) *object = nullptr;
  return E_NOTIMPL;
}
// Only the original and the secondary right object can be made.
HRESULT CreateRightObject(IKyObject** object) {
  if (object) *object = nullptr;
  return E_FAIL;
}

KyObjCreator factoryOf(int row) {
  switch (row) {
    case 10: return &CreateRightObject;
    case 13: return &CreateComplex;
    case 19: return &CreateMaterialLibrary;
    default: return &CreateNotYet;
  }
}

DWORD productKind() { return gpKyContext ? gpKyContext->getProductKind() : 0; }
bool kind8or32() { return productKind() == 8 || productKind() == 32; }
bool useVersion1Complex() { return kyrGetProfileInt(L"ComplexContours", L"UseVersion2", 0) == 0; }

KyrStringW captionOf(const QDClassRow& row) {
  if (row.captionId) return LoadQDString(row.captionId);
  if (row.classId == planClass(0x18)) {
    // The info point's caption is the plan manager's name of type 35; nothing without the manager.
    return gpQDGlobal ? gpQDGlobal->GetKindCaption(35, false) : KyrStringW();
  }
  if (row.classId == planClass(0x19)) return KyrStringW(L"GeoPoint Loader");
  return KyrStringW();
}

void registerClasses() {
  if (!gpKyObjManager) return;
  const bool version1 = useVersion1Complex();
  const bool landMode = gpKyContext && (gpKyContext->getProductFlags() & kQDLandModeFlag);
  for (int i = 0; i < kQDClassRowCount; ++i) {
    const QDClassRow& row = kQDClassRows[i];
    if (row.condition == QDClassRow::kVersion1 && !version1) continue;
    if (row.condition == QDClassRow::kLandMode && !landMode) continue;
    gpKyObjManager->registerClass(row.classId, factoryOf(i), captionOf(row).c_str(), row.image, row.className,
                                  0, kyrModuleToken(0));
  }
}

void registerCommands() {
  if (!gpKyContext) return;
  gpKyContext->registerCommand(kyrCmd(&OnTestCleanup, L"testCleanup", L"", 0x1000000));
  if (!useVersion1Complex()) return;
  // Their handlers come with the complex-contour editor; until then the commands answer E_NOTIMPL. The
  // context keeps descriptors without a handler by address, so these live as long as the module.
  static kyrCmd mContour(nullptr, L"mContour", L"", 0x1000000);
  static kyrCmd complexAdd(nullptr, L"ComplexAdd", L"", 0);
  static kyrCmd complexEdit(nullptr, L"ComplexEdit", L"", 4);
  gpKyContext->registerCommand(mContour);
  gpKyContext->registerCommand(complexAdd);
  gpKyContext->registerCommand(complexEdit);
}

struct PropertyRow {
  uint32_t nn;
  const wchar_t* name;
  int32_t type;
};
constexpr PropertyRow kProperties[] = {
    {0x01, L"Template", 22},    {0x01, L"Type", 22},       {0x01, L"Justify", 22},      {0x01, L"Segment", 22},
    {0x01, L"Width", 2},        {0x01, L"Length", 2},      {0x01, L"Angle", 2},         {0x01, L"Radius", 2},
    {0x01, L"Height", 2},       {0x02, L"Template", 22},   {0x02, L"Type", 22},         {0x02, L"Height", 2},
    {0x03, L"Template", 22},    {0x03, L"ScaleX", 2},      {0x03, L"ScaleY", 2},        {0x03, L"Width", 2},
    {0x03, L"Length", 2},       {0x03, L"Height", 2},      {0x04, L"Template", 22},     {0x04, L"ScaleX", 2},
    {0x04, L"ScaleY", 2},       {0x04, L"Width", 2},       {0x04, L"Length", 2},        {0x04, L"Height", 2},
    {0x08, L"Template", 22},    {0x08, L"Justify", 22},    {0x08, L"Segment", 22},      {0x08, L"Width", 2},
    {0x08, L"Length", 2},       {0x08, L"StepLength", 2},  {0x08, L"Angle", 2},         {0x08, L"Radius", 2},
    {0x08, L"Height", 2},       {0x05, L"Identifier", 3},  {0x05, L"Description", 22},  {0x05, L"Area Type", 22},
    {0x05, L"Height", 2},       {0x05, L"Letter", 3},      {0x05, L"Section", 3},       {0x05, L"Flat", 3},
    {0x05, L"Floor", 3},        {0x05, L"Area", 2},        {0x05, L"Area Factor", 2},   {0x05, L"Area Formula", 3},
    {0x06, L"Identifier", 3},   {0x06, L"Area Type", 22},  {0x06, L"Description", 22},  {0x06, L"UseFact", 22},
    {0x06, L"Floor", 3},        {0x06, L"Area", 2},        {0x07, L"Identifier", 3},    {0x07, L"Type", 22},
    {0x07, L"Description", 3},  {0x07, L"Height", 2},      {0x07, L"Area", 2},          {0x07, L"Area Formula", 3},
};
constexpr PropertyRow kLineObjectProperties[] = {
    {0x1B, L"Template", 22}, {0x1B, L"Length", 2},          {0x1B, L"Communication", 3},
    {0x1B, L"Section", 3},   {0x1B, L"Laying Category", 3}, {0x1B, L"Height", 2},
};

void registerProperties() {
  if (!gpKyNativeGate) return;
  for (const PropertyRow& p : kProperties) gpKyNativeGate->addClassProperty(planClass(p.nn), p.name, p.type, 0, 0, 0);
  if (!gpKyContext || !(gpKyContext->getProductFlags() & kQDLandModeFlag)) return;
  for (const PropertyRow& p : kLineObjectProperties)
    gpKyNativeGate->addClassProperty(planClass(p.nn), p.name, p.type, 0, 0, 0);
}

void attachSinks() {
  if (!gpKyContext) return;
  HMODULE module = static_cast<HMODULE>(kyrModuleToken(0));
  if (gpKyContext->isCommandRegistered(L"walladd") || gpKyContext->isCommandRegistered(L"recwall")) {
    if (!kind8or32()) {
      gpKyContext->AttachEventsSink(&gWindowConnector(), 0, module);
      gpKyContext->AttachEventsSink(&gHighPriorityEvents(), 0, module);
    }
    gpKyContext->AttachEventsSink(&gCommandRector(), 0, module);
  }
}

template <class T>
void releaseCore(T*& p) {
  if (p) p->Release();
  p = nullptr;
}
}  // namespace

HRESULT QDObjectsInit() {
  RegisterQDObjectsStrings();
  gCommandRector().reset();
  gKyEventsSink().reset();
  gWindowConnector().reset();
  gHighPriorityEvents().reset();
  gpVectorStorage = CreateVectorStorage();
  gpNodeStorage = CreateNodeStorage(0);
  gpQuadrel = CreateQuadrel();
  gpSearcher = CreateSearcher();
  registerClasses();
  registerCommands();
  attachSinks();
  registerProperties();
  if (gpKyContext) gpKyContext->AttachEventsSink(&gKyEventsSink(), 0, static_cast<HMODULE>(kyrModuleToken(0)));
  gbCutWallComponents = kyrGetProfileInt(L"QD", L"CutWallComponents", kind8or32() ? 0 : 1) != 0;
  gbKind2Product = productKind() == kyProductThisSystem;
  return S_OK;
}

HRESULT QDObjectsUnInit() {
  if (gpKyContext) {
    gpKyContext->DetachEventsSink(&gKyEventsSink(), 0);
    gpKyContext->DetachEventsSink(&gCommandRector(), 0);
    gpKyContext->DetachEventsSink(&gWindowConnector(), 0);
    gpKyContext->DetachEventsSink(&gHighPriorityEvents(), 0);
  }
  releaseCore(gpQuadrel);
  releaseCore(gpSearcher);
  releaseCore(gpNodeStorage);
  releaseCore(gpVectorStorage);
  return S_OK;
}

namespace {
// A new plain geometry object holding the entry, added to the working document.
void addGeometryObject(const KyrEntityGeometry& entry) {
  IKyObject* object = gpKyObjManager->createObject(IID_IKyGeometry, 0);
  if (!object) return;
  IKyGeometry* geometry = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IKyGeometry, reinterpret_cast<void**>(&geometry))) && geometry) {
    if (SUCCEEDED(geometry->setGeometry(entry))) gpKyObjManager->addToDocument(object);
    geometry->Release();
  }
  object->Release();
}
}  // namespace

void OnTestCleanup(void* /*argument*/) {
  if (!gpKyObjManager) return;
  kyrWorkIDArray ids;
  if (gpKyObjManager->selectObjects(ids, 0, L"select wall") != 0) return;
  for (int32_t i = 0; i < ids.GetSize(); ++i) {
    IKyObject* object = gpKyObjManager->getObject(ids[i]);
    if (!object) continue;
    IKyQDWall* wall = nullptr;
    const HRESULT hr = object->QueryInterface(IID_IKyQDWall, reinterpret_cast<void**>(&wall));
    object->Release();
    if (FAILED(hr) || !wall) continue;
    kyrPline3dList cleanup;
    wall->getCleanupPolylines(cleanup);
    KyGeMatrix3d shift;
    shift.setToTranslation(KyGeVector3d(10, 0, 0));
    for (int32_t k = 0; k < cleanup.GetSize(); ++k) {
      kyrPline3d moved(cleanup[k]);
      moved.transformBy(shift);
      addGeometryObject(KyrEntityGeometry(moved));
    }
    KyrArray<kyrPline3d, const kyrPline3d&> outline;
    wall->getOutline(outline);
    for (int32_t k = 0; k < outline.GetSize(); ++k) addGeometryObject(KyrEntityGeometry(outline[k]));
    if (wall->hasModel()) {
      KyGePoint3d middle;
      midPoint(middle, wall->getStartPoint(), wall->getEndPoint());
      kyrWorkIDArray first, second;
      wall->getJointIds(first, second);
      std::wstring text;
      for (int32_t k = 0; k < first.GetSize(); ++k) {
        if (k) text += L' ';
        text += first[k].ToString().c_str();
      }
      KyrEntityGeometry entry;
      entry = kyrText(text.c_str(), middle, 2.5);
      addGeometryObject(entry);
    }
    wall->Release();
  }
}
