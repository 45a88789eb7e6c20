// The "anchor" command: each pass makes an anchor with the settings of the last one from a picked
// line, polyline or anchor and erases what was picked; and the registration of the end markers.
#include <cwchar>
#include <string>

#include "anchor/KyMAnchor.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kyui/kyui.h"
#include "module/VeskSymbols.h"

namespace {

class CKySinkMAnchor : public IUniEntMonitorSink {
 public:
  void ActiveEnt(KyPickResult&, bool&) override {}
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override {
    if (!text || !*text) return true;
    m_keyword = int32_t(id);
    return false;
  }
  HRESULT Run();
  void release() { m_anchor.Release(); }

 private:
  MComQIPtr<IKyMAnchor, &IID_IKyMAnchor> m_anchor;
  int32_t m_keyword = -1;
};

HRESULT CKySinkMAnchor::Run() {
  KyMAnchorParams remembered;
  bool a1Set = false, a2Set = false, b1Set = false, b2Set = false, first = true;
  for (;;) {
    m_anchor.Release();
    MObjPtr<IKyObject> made(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyMAnchor, 0) : nullptr, false);
    m_anchor = made.p;
    if (!m_anchor) return E_FAIL;
    IKyMAnchor* anchor = m_anchor;
    anchor->setParams(remembered);
    if (!a1Set) anchor->setA1(-1.0);
    if (!a2Set) anchor->setA2(-1.0);
    if (!b1Set) anchor->setB1(-1.0);
    if (!b2Set) anchor->setB2(-1.0);
    if (first) {
      // The anchor's own edit: its settings dialog; anything but OK ends the command.
      if (anchor->onEdit(KyGePoint3d::kOrigin, 0) != S_OK) return E_ABORT;
      first = false;
      kyrIntArray own;
      if (IKyEntityParams* params = anchor->PR()) params->ListOwnIds(own);
      for (int32_t id : own) {
        a1Set = a1Set || id == kAnchorA1;
        a2Set = a2Set || id == kAnchorA2;
        b1Set = b1Set || id == kAnchorB1;
        b2Set = b2Set || id == kAnchorB2;
      }
    }
    kyrWorkIDArray picked;
    if (FAILED(gpKyObjManager->selectObjects(picked, 1, LS(15482).c_str())) || picked.IsEmpty()) return E_ABORT;
    MObjPtr<IKyObject> source(gpKyObjManager->getObject(picked[0]), false);
    IKyLine* line = nullptr;
    IKyPolyline* pline = nullptr;
    MComQIPtr<IKyMAnchor, &IID_IKyMAnchor> other;
    if (source && SUCCEEDED(source->QueryInterface(IID_IKyLine, reinterpret_cast<void**>(&line))) && line) {
      kyrPline3d& path = anchor->polyline();
      path.reset();
      path.addVertex(line->getStart());
      path.addVertex(line->getEnd());
      _safe_release4ptr(line);
    } else if (source && SUCCEEDED(source->QueryInterface(IID_IKyPolyline, reinterpret_cast<void**>(&pline))) && pline) {
      pline->get(anchor->polyline());
      anchor->polyline().setClosed(false);
      _safe_release4ptr(pline);
    } else if ((other = source.p)) {
      anchor->polyline() = other->polyline();
    } else {
      return E_ABORT;
    }
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> picks(source.p);
    // The drawing's scale and the picked line weight are known before the anchor joins the drawing.
    int32_t weight = -1;
    if (picks) {
      weight = picks->getLineWeight();
      anchor->setScale(gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0);
      // The path's width in drawing units, as an explicit marker line weight is converted.
      anchor->polyline().setConstantWidth(weight > 0 ? weight / 100.0 * anchor->getScale() : 0.0);
    }
    const HRESULT added = gpKyObjManager->addToDocument(anchor);
    if (FAILED(added)) {
      KYR_TRACE_E(added, L"ERRMRET");
      return added;
    }
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> host(anchor->getDbObject());
    if (host) {
      host->setLayer(KyGetStringParam(kAnchorLayer, KYR_STD_CUSTOM).c_str());
      host->setColor(DWORD(KyGetIntParam(kAnchorColor, KYR_STD_CUSTOM)));
      if (picks) host->setLineWeight(weight);
    }
    const HRESULT erased = gpKyObjManager->eraseObject(picked[0]);
    if (FAILED(erased)) {
      KYR_TRACE_E(erased, L"ERRMRET");
      return erased;
    }
    anchor->writeEnabled();
    anchor->getParams(remembered);
    if (IKyDbObject* db = anchor->getDbObject()) db->update();
  }
}

void anchorCommand(void*) { AnchorCommand(); }

}  // namespace

void AnchorCommand() {
  if (IsCommandBlocked(KyGetStringParam(kAnchorLayer, KYR_STD_CUSTOM).c_str())) return;
  CKySinkMAnchor sink;
  sink.Run();
  sink.release();
}

HRESULT RegisterAnchorCommand() {
  if (!gpKyContext) return S_FALSE;
  return gpKyContext->registerCommand(kyrCmd(anchorCommand, L"anchor", L"KYR_HELP_MANCHOR", 0)) == 0 ? S_OK : S_FALSE;
}

void UnregisterAnchorCommand() {
  if (gpKyContext) gpKyContext->unregisterCommand(L"anchor");
}

void RegisterAnchorDefaults() {
  if (!gpKyDefParamManager) return;
  gpKyDefParamManager->AddGroup(L"17002", LS(15488).c_str(), 26, 29, -1, 0);
  gpKyDefParamManager->AddParam(kAnchorLayer, L"17002", LS(15402).c_str(), 7, KYRVariant(L""), 2, 1, -1, -1, nullptr);
  gpKyDefParamManager->AddParam(kAnchorColor, L"17002", LS(15403).c_str(), 5, KYRVariant(int32_t(0xFE000000u)), 2, 1, -1, -1, nullptr);
  const struct {
    int32_t id;
    UINT caption;
    const wchar_t* end;
    double value;
  } sizes[] = {{kAnchorA1, 15489, L"1", 3.0}, {kAnchorA2, 15489, L"2", 3.0}, {kAnchorB1, 15490, L"1", 3.5}, {kAnchorB2, 15490, L"2", 3.5}};
  for (const auto& s : sizes) {
    const std::wstring caption = std::wstring(LS(s.caption).c_str()) + s.end;
    gpKyDefParamManager->AddParam(s.id, L"17002", caption.c_str(), 2, KYRVariant(s.value), 4095, 1, -1, -1, nullptr);
  }
}

void DeclareAnchorProperties() {
  if (!gpKyNativeGate) return;
  for (const wchar_t* key : {L"A1", L"A2", L"B1", L"B2"}) gpKyNativeGate->addClassProperty(IID_IKyMAnchor, key, 2, nullptr, 0, nullptr);
}

HRESULT RegisterAnchors() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  kyUiRegisterStrings(kVeskSymbolsModule,
                      {
                          {15488, KyUiText(L"End markers", L"Концевые маркеры", L"Marcadores de extremo")},
                          {15489, KyUiText(L"Size A", L"Размер A", L"Tamaño A")},
                          {15490, KyUiText(L"Size B", L"Размер B", L"Tamaño B")},
                          {15482, KyUiText(L"Select line, polyline or anchor", L"Укажите отрезок, полилинию или анкеровку",
                                           L"Seleccione línea, polilínea o anclaje")},
                          {59041, KyUiText(L"Marker lineweight", L"Толщина маркеров", L"Grosor de marcadores")},
                          {59042, KyUiText(L"By object", L"По объекту", L"Por objeto")},
                      });
  return gpKyObjManager->registerClass(CLSID_KyMAnchor, &CreateAnything<CKyMAnchor>, LS(15488).c_str(), 310, L"MarkerAnchor", 0,
                                       kyrModuleToken(0));
}
