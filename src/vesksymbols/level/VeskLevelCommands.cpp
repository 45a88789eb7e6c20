// The elevation mark's class registration, its six commands, its creation operation and its
// default parameters (group "16029").
#include <cwchar>
#include <vector>

#include "kygel/KyGeMatrix3d.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrparser/NamedParserVal.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyUndoRecord.h"
#include "level/VeskLevel.h"
#include "level/VeskLevelGeom.h"
#include "level/VeskLevelGrips.h"
#include "level/VeskLevelSink.h"
#include "level/dlgLevel.h"
#include "relation/VeskAnker.h"

namespace {

MObjPtr<IVeskLevel> newMark() {
  if (!gpKyObjManager) return MObjPtr<IVeskLevel>();
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_VeskLevel), false);
  if (!made) return MObjPtr<IVeskLevel>();
  IVeskLevel* mark = nullptr;
  made->QueryInterface(IID_IVeskLevel, reinterpret_cast<void**>(&mark));
  return MObjPtr<IVeskLevel>(mark, false);
}

// One mark picked with the prompt; single picks that did not qualify are asked again.
MObjPtr<IVeskLevel> pickMark(UINT prompt) {
  if (!gpKyObjManager) return MObjPtr<IVeskLevel>();
  kyrWorkIDArray ids;
  HRESULT hr = S_FALSE;
  for (int tries = 0; hr == S_FALSE && tries < 100; ++tries) hr = gpKyObjManager->selectObjects(ids, 1, LS(prompt).c_str(), &IID_IVeskLevel);
  if (hr != S_OK || ids.GetSize() == 0) return MObjPtr<IVeskLevel>();
  return VeskLevelOf(ids[0]);
}

std::vector<MObjPtr<IVeskLevel>> pickMarks(UINT prompt) {
  std::vector<MObjPtr<IVeskLevel>> marks;
  kyrWorkIDArray ids;
  if (!gpKyObjManager || gpKyObjManager->selectObjects(ids, 0, LS(prompt).c_str(), &IID_IVeskLevel) != S_OK) return marks;
  for (int32_t i = 0; i < ids.GetSize(); ++i)
    if (MObjPtr<IVeskLevel> mark = VeskLevelOf(ids[i])) marks.push_back(mark);
  return marks;
}

void placeMarks(bool aligned) {
  if (IsCommandBlocked(L"")) return;
  VeskLevelSink sink;
  sink.setRunBase(pendingLevelBase);
  int openEditor = pendingLevelBase.IsNull() ? 1 : 0;
  const double s = gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0;
  for (;;) {
    MObjPtr<IVeskLevel> mark = newMark();
    if (!mark) break;
    mark->setLeaderPoint(mark->getPosition() + KyGeVector3d(10, 1, 0) * s);
    if (pendingLevelBase.IsNull()) {
      mark->setAssociative(false);
      mark->setValue(0);
    }
    const HRESULT hr = aligned ? sink.PlaceLevelAligned(mark, KyGePoint3d::kOrigin, openEditor)
                               : sink.PlaceLevel(mark, KyGePoint3d::kOrigin, openEditor);
    if (hr != S_OK) break;
    openEditor = 0;
  }
  pendingLevelBase = kyrWorkID();
}

void levelCommand(void*) { placeMarks(false); }
void level2Command(void*) { placeMarks(true); }

// "lvarrow" and "lvbase": the picked marks lined up on the perpendicular of the base mark.
void alignMarks(bool arrows) {
  MObjPtr<IVeskLevel> base = pickMark(arrows ? 57700 : 57702);
  if (!base) return;
  const std::vector<MObjPtr<IVeskLevel>> marks = pickMarks(arrows ? 57701 : 57703);
  const KyGeVector3d n = base->getDirection().perpVector();
  for (const MObjPtr<IVeskLevel>& mark : marks) {
    if (arrows)
      mark->setLeaderPoint(VeskNearestOnLine(base->getLeaderPoint(), n, mark->getLeaderPoint()));
    else
      mark->setPosition(VeskNearestOnLine(base->getPosition(), n, mark->getPosition()), kyrWorkID());
  }
}

void lvarrowCommand(void*) { alignMarks(true); }
void lvbaseCommand(void*) { alignMarks(false); }

void lvrenumCommand(void*) {
  MObjPtr<IVeskLevel> origin = pickMark(57704);
  if (!origin) return;
  if (origin->getValue() == kVeskNoLevelValue && gpKyNotificator) gpKyNotificator->Notify(LS(57760).c_str(), 3, 0, nullptr, nullptr);
  const std::vector<MObjPtr<IVeskLevel>> marks = pickMarks(57705);
  const KyGePoint3d z0 = origin->getZeroPoint();
  for (const MObjPtr<IVeskLevel>& mark : marks) {
    if (static_cast<IVeskLevel*>(mark) == static_cast<IVeskLevel*>(origin)) continue;
    if (mark->isAssociative()) {
      mark->setBaseLevel(origin->ID());
      continue;
    }
    mark->setZeroPoint(z0);
    mark->setAssociative(true);
    mark->setAssociative(false);
  }
}

void lvrebaseCommand(void*) {
  if (pendingLevelBase.IsNull() || !gpKyObjManager) return;
  kyrWorkIDArray ids;
  gpKyObjManager->getPickFirstSelection(ids);
  if (ids.GetSize() > 0) gpKyObjManager->selectObjects(ids, 0, nullptr, nullptr);
  gpKyObjManager->selectObjects(ids, 1, LS(57702).c_str(), &IID_IVeskLevel);
  if (ids.GetSize() == 1)
    if (MObjPtr<IVeskLevel> mark = VeskLevelOf(pendingLevelBase)) mark->setBaseLevel(ids[0]);
  pendingLevelBase = kyrWorkID();
}

struct LevelParam {
  int32_t id;
  UINT caption;
  int32_t kind;
  KYRVariant value;
  int32_t picture;
  const wchar_t* letter;
};

void registerLevelDefaults() {
  if (gpKyContext) gpKyContext->AttachEventsSink(&TheLevelReactor(), 0, kyrModuleToken(0));
  if (!gpKyDefParamManager) return;
  const bool underSymbols = gpKyContext && (gpKyContext->getProductFlags() & 2);
  if (underSymbols)
    gpKyDefParamManager->AddSubGroup(L"16026", L"16029", LS(57731).c_str(), 30, 13, 0);
  else
    gpKyDefParamManager->AddGroup(L"16029", LS(57731).c_str(), 30, 13, -1, 0);
  VeskLevel::registerStyleProperties();
  const LevelParam params[] = {
      {12220, 15495, 7, KYRVariant(L""), -1, nullptr},           {12219, 15496, 5, KYRVariant(int32_t(0xFE000000u)), -1, nullptr},
      {12221, 15497, 6, KYRVariant(int32_t(25)), -1, nullptr},   {12321, 15259, 5, KYRVariant(int32_t(0xFC000000u)), -1, nullptr},
      {12222, 57674, 43, KYRVariant(2.5), 13, L"a"},             {12276, 57725, 43, KYRVariant(2.5), 13, nullptr},
      {12223, 57675, 2, KYRVariant(0.9), 13, L"b"},              {12224, 57729, 2, KYRVariant(0.9), 13, L"c"},
      {12225, 57732, 2, KYRVariant(1.5), 13, L"d"},              {12226, 57733, 2, KYRVariant(6.0), 13, L"e"},
      {12227, 57734, 2, KYRVariant(2.0), 13, L"f"},              {12228, 57736, 2, KYRVariant(0.0), 13, L"g"},
      {12229, 57735, 2, KYRVariant(1.5), 13, L"h"},              {12230, 57737, 1, KYRVariant(int32_t(3)), 13, nullptr},
      {12231, 57738, 26, KYRVariant(L","), 13, nullptr},         {12232, 57739, 2, KYRVariant(0.5), 13, nullptr},
      {12233, 57672, 8, KYRVariant(L""), -1, nullptr},           {12234, 57767, 4, KYRVariant(true), -1, nullptr},
  };
  for (const LevelParam& p : params) {
    gpKyDefParamManager->AddParam(p.id, L"16029", LS(p.caption).c_str(), p.kind, p.value, 4095, 1, -1, p.picture, p.letter);
    if (p.id == 12231) {
      KyrStringArray choices;
      choices.Add(KyrStringW(L","));
      choices.Add(KyrStringW(L"."));
      gpKyDefParamManager->SetParamList(KyParamRef(12231), KYRVariant(choices));
    }
  }
  if (!gpKyNativeGate) return;
  gpKyNativeGate->addClassProperty(IID_IVeskLevel, LS(57740).c_str(), 4, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(IID_IVeskLevel, LS(57727).c_str(), 3, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(IID_IVeskLevel, LS(57741).c_str(), 2, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(IID_IVeskLevel, LS(57728).c_str(), 2, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(IID_IVeskLevel, LS(57674).c_str(), 2, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(IID_IVeskLevel, LS(15259).c_str(), 5, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(IID_IVeskLevel, L"Show plus", 4, nullptr, 0, LS(57767).c_str());
}

}  // namespace

// ---- the creation operation ----

namespace {
// The last value of that name: later values override earlier ones.
const NamedParserVal* lastValueNamed(const KyrArray<NamedParserVal>& values, const wchar_t* name) {
  for (int32_t i = values.GetSize() - 1; i >= 0; --i)
    if (std::wcscmp(values[i].m_Name.c_str(), name) == 0) return &values[i];
  return nullptr;
}

HRESULT cancelPlacement(IKyUndoRecord* scope) {
  if (scope) scope->cancel(1);
  return E_INVALIDARG;
}
}  // namespace

HRESULT VeskLevel::placeObject(DWORD flags, KyrArray<NamedParserVal>* values) {
  if (!getDbObject()) return E_POINTER;
  if (IsCommandBlocked(L"")) return 0x8004BA1E;
  MObjPtr<IKyObject> scopeObject(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyUndoRecord) : nullptr, false);
  IKyUndoRecord* scope = nullptr;
  if (scopeObject) scopeObject->QueryInterface(IID_IKyUndoRecord, reinterpret_cast<void**>(&scope));
  if (scope) scopeObject->Release();  // the part lives as long as scopeObject
  if (scope) scope->start(getDbObject());
  if (flags & 1) {
    // Placement from script values: "vecDirection" turns the mark about Z, "pntPosition" puts its zero
    // point there. A value of the wrong kind leaves the mark as it was.
    if (!values) return S_OK;
    KyGeMatrix3d matrix;
    if (const NamedParserVal* direction = lastValueNamed(*values, L"vecDirection")) {
      if (direction->m_Val.m_ValType != KYRVEC) return cancelPlacement(scope);
      matrix = KyGeMatrix3d::rotation(direction->m_Val.m_Vec.angleTo(KyGeVector3d::kXAxis, KyGeVector3d::kZAxis),
                                      KyGeVector3d::kZAxis);
    }
    if (const NamedParserVal* position = lastValueNamed(*values, L"pntPosition")) {
      if (position->m_Val.m_ValType != KYRPNT) return cancelPlacement(scope);
      matrix.setTranslation(position->m_Val.m_Pnt - getZeroPoint());
    }
    return onTransform(matrix);
  }
  VeskLevelSink sink;
  const HRESULT hr = sink.PlaceLevel(this, KyGePoint3d::kOrigin, (flags & 2) ? 0 : 1);
  if (hr != S_OK) {
    if (scope) scope->cancel(1);
    return hr;
  }
  return S_OK;
}

// ---- registration ----

HRESULT RegisterLevelMark() {
  RegisterLevelStrings();
  RegisterLevelDialog();
  if (!gpKyObjManager) return E_FAIL;
  gpKyObjManager->registerClass(CLSID_VeskLevel, &CreateAnything<VeskLevel>, LS(57698).c_str(), 299, L"LevelMark", 0,
                                kyrModuleToken(0));
  RegisterAnker();
  if (!gpKyContext) return S_OK;
  if (gpKyContext->registerCommand(kyrCmd(levelCommand, L"level", L"KYR_HELP_LEVEL_CMD", 0)) != 0) return S_OK;
  gpKyContext->registerCommand(kyrCmd(level2Command, L"level2", L"KYR_HELP_LEVEL2_CMD", 0));
  gpKyContext->registerCommand(kyrCmd(lvarrowCommand, L"lvarrow", L"KYR_HELP_LEVEL_BYARROWS_CMD", 0));
  gpKyContext->registerCommand(kyrCmd(lvbaseCommand, L"lvbase", L"KYR_HELP_LEVEL_BYBASES_CMD", 0));
  gpKyContext->registerCommand(kyrCmd(lvrenumCommand, L"lvrenum", L"KYR_HELP_LEVEL_RENUM_CMD", 0));
  gpKyContext->registerCommand(kyrCmd(lvrebaseCommand, L"lvrebase", L"", 4));
  registerLevelDefaults();
  return S_OK;
}

HRESULT UnregisterLevelMark() {
  if (gpKyContext) {
    gpKyContext->DetachEventsSink(&TheLevelReactor(), 0);
    // A later start registers them again, with the class defaults.
    for (const wchar_t* name : {L"level", L"level2", L"lvarrow", L"lvbase", L"lvrenum", L"lvrebase"})
      gpKyContext->unregisterCommand(name);
  }
  if (gpKyObjManager) gpKyObjManager->unregisterClass(CLSID_VeskLevel);
  UnregisterAnker();
  pendingLevelBase = kyrWorkID();
  return S_OK;
}
