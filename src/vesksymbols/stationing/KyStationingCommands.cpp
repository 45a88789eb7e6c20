// The stationing's class registration, the "stationing" and "stationingrebase" commands, the
// master and slave binding and the module's stationing texts.
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyGeometryParam.h"
#include "kyui/kyui.h"
#include "module/VeskSymbols.h"
#include "stationing/KyStationing.h"
#include "stationing/KyStationingCommands.h"
#include "stationing/KyStationingDlg.h"

namespace {

kyrWorkID pendingRebase;
constexpr wchar_t kStationingGroup[] = L"24000";
constexpr int32_t kShowDialogParam = 24001;

MObjPtr<KyStationing> newStationing() {
  if (!gpKyObjManager) return MObjPtr<KyStationing>();
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_KyStationing), false);
  IKyStationing* face = nullptr;
  if (!made || FAILED(made->QueryInterface(IID_IKyStationing, reinterpret_cast<void**>(&face))) || !face) {
    KYR_ASSERT(!"(pStationing)");
    return MObjPtr<KyStationing>();
  }
  return MObjPtr<KyStationing>(dynamic_cast<KyStationing*>(face), false);
}

// The point on the curve under a pick, or an empty parameter when the pick found no curve.
KyGeometryParam curveParamAt(const KyPickResult& pick) {
  KyGeometryParam param;
  if (pick.m_id.IsNull() || !gpKyObjManager) return param;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(pick.m_id), false);
  IKyDbEntity* db = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyDbEntity, reinterpret_cast<void**>(&db))) || !db) return param;
  MObjPtr<IKyDbEntity> keep(db, false);
  if (FAILED(db->getGeometryParamAtPoint(param, pick.m_point))) param = KyGeometryParam();
  return param;
}

// Places a position mark: the leader point (on a picked curve the mark is bound to it), then the
// text point.
HRESULT placeByPoints(KyStationing* stationing) {
  KyPickResult leader;
  if (kyrRunPointMonitor(LS(58034).c_str(), leader) != 0) return S_FALSE;
  KyGePoint3d text;
  if (!KyrGetPoint(text, LS(58035).c_str())) return S_FALSE;
  stationing->SetTextPoint(text);
  const KyGeometryParam onCurve = curveParamAt(leader);
  if (!onCurve.targetId().IsNull() && SUCCEEDED(stationing->SetLeaderParam(onCurve))) {
    stationing->SetDirectionType(1);
    return S_OK;
  }
  stationing->SetLeaderPoint(leader.m_point);
  return S_OK;
}

void stationingCommand(void*) {
  if (IsCommandBlocked(L"") || !gpKyObjManager) return;
  const bool showDialog = !gpKyDefParamManager || KyGetBoolParam(kShowDialogParam);
  KyrStringW previousTitle;
  kyrWorkID master;
  for (;;) {
    MObjPtr<KyStationing> stationing = newStationing();
    if (!stationing) return;
    if (const HRESULT hr = gpKyObjManager->addToDocument(static_cast<IKyStationing*>(stationing)); FAILED(hr)) {
      KYR_TRACE_E(hr, L"stationing: adding to the document");
      return;
    }
    if (!previousTitle.IsEmpty()) stationing->SetName(NextStationingTitle(previousTitle).c_str());
    if (MObjPtr<KyStationing> m = KyStationingOf(master)) {
      stationing->SetMark(m->GetMark());
      stationing->SetUserType(m->GetUserType().c_str());
    }
    // The first stationing of a series is set up in its dialog; Cancel ends the command.
    if (master.IsNull() && showDialog) {
      KyStationingDlg dialog(stationing, true);
      if (dialog.DoModal() != IDOK) {
        gpKyObjManager->eraseObject(stationing->ID());
        return;
      }
    }
    const HRESULT hr = placeByPoints(stationing);
    if (hr != S_OK) {
      gpKyObjManager->eraseObject(stationing->ID());
      return;
    }
    if (!master.IsNull()) BindStationing(stationing, master);
    if (master.IsNull())
      master = stationing->GetAssociativity() == kyrsa_Slave ? stationing->GetOwner() : stationing->ID();
    previousTitle = stationing->GetTitle();
  }
}

void stationingRebaseCommand(void*) { StationingRebaseCommand(); }

}  // namespace

void StationingRebaseCommand() {
  const kyrWorkID id = pendingRebase;
  pendingRebase = kyrWorkID();
  MObjPtr<KyStationing> stationing = KyStationingOf(id);
  if (!stationing || !gpKyObjManager) return;
  for (int tries = 0; tries < 100; ++tries) {
    kyrWorkIDArray ids;
    if (gpKyObjManager->selectObjects(ids, 1, LS(58043).c_str(), &IID_IKyStationing) != S_OK || ids.GetSize() == 0) return;
    if (ids[0] == id) continue;
    MObjPtr<KyStationing> picked = KyStationingOf(ids[0]);
    if (!picked) continue;
    const kyrWorkID base = picked->GetAssociativity() == kyrsa_Slave ? picked->GetOwner() : picked->ID();
    MObjPtr<KyStationing> masterStationing = KyStationingOf(base);
    if (!masterStationing || !picked->CanBeMasterOf(stationing)) continue;
    BindStationing(stationing, base);
    return;
  }
}

namespace {

bool allDigits(const std::wstring& s) {
  for (wchar_t c : s)
    if (!std::iswdigit(c)) return false;
  return true;
}

}  // namespace

KyrStringW NextStationingTitle(const KyrStringW& title) {
  const std::wstring text = title.c_str();
  size_t start = text.size();
  while (start > 0 && std::iswdigit(text[start - 1])) --start;
  if (start == text.size()) return title;
  const std::wstring digits = text.substr(start);
  if (!allDigits(digits) || digits.size() > 9) return title;
  const long value = std::wcstol(digits.c_str(), nullptr, 10);
  return KyrStringW((text.substr(0, start) + std::to_wstring(value + 1)).c_str());
}

HRESULT BindStationing(KyStationing* slave, const kyrWorkID& masterId) {
  MObjPtr<KyStationing> master = KyStationingOf(masterId);
  if (!slave || !master || masterId == slave->ID()) return E_INVALIDARG;
  // A master bound to another master hands its slaves over with it.
  const kyrWorkID previous = slave->GetAssociativity() == kyrsa_Slave ? slave->GetOwner() : kyrWorkID();
  if (slave->GetAssociativity() == kyrsa_Master && gpKyObjManager) {
    kyrWorkIDArray all;
    StationingSlavesOf(slave->ID(), all);
    for (int32_t i = 0; i < all.GetSize(); ++i)
      if (MObjPtr<KyStationing> s = KyStationingOf(all[i])) {
        s->SetOwner(masterId);
        s->UpdateFromMaster();
      }
  }
  slave->writeEnabled();
  slave->setAssociativity(kyrsa_Slave);
  slave->SetOwner(masterId);
  master->writeEnabled();
  master->setAssociativity(kyrsa_Master);
  if (!previous.IsNull() && previous != masterId) FreeMasterIfAlone(previous);
  return slave->UpdateFromMaster();
}

void StationingSlavesOf(const kyrWorkID& masterId, kyrWorkIDArray& slaves) {
  slaves.RemoveAll();
  if (!gpKyObjManager) return;
  kyrWorkIDArray all;
  SelectOptions options;
  options.m_classes.Add(IID_IKyStationing);
  gpKyObjManager->getObjectsByFilter(all, options);
  for (int32_t i = 0; i < all.GetSize(); ++i)
    if (MObjPtr<KyStationing> s = KyStationingOf(all[i]))
      if (s->GetAssociativity() == kyrsa_Slave && s->GetOwner() == masterId) slaves.Add(all[i]);
}

void FreeMasterIfAlone(const kyrWorkID& masterId) {
  kyrWorkIDArray slaves;
  StationingSlavesOf(masterId, slaves);
  if (slaves.GetSize() > 0) return;
  if (MObjPtr<KyStationing> m = KyStationingOf(masterId)) {
    m->writeEnabled();
    m->setAssociativity(kyrsa_None);
  }
}

void SetPendingStationingRebase(const kyrWorkID& id) { pendingRebase = id; }

void RegisterStationingStrings() {
  kyUiRegisterStrings(
      kVeskSymbolsModule,
      {
          {58032, KyUiText(L"PK", L"ПК", L"PK")},
          {58033, KyUiText(L"km", L"км", L"km")},
          {58034, KyUiText(L"Specify leader point", L"Укажите точку выноски", L"Indique el punto de la directriz")},
          {58035, KyUiText(L"Specify text point", L"Укажите точку текста", L"Indique el punto del texto")},
          {58040, KyUiText(L"Stationing distance", L"Шаг пикетажа", L"Distancia de estacionamiento")},
          {58041, KyUiText(L"Specify point or line", L"Укажите точку или линию", L"Indique un punto o una línea")},
          {58042, KyUiText(L"Specify second point", L"Укажите вторую точку", L"Indique el segundo punto")},
          {58043, KyUiText(L"Specify base stationing", L"Укажите базовый пикет", L"Indique el estacionamiento base")},
          {58047, KyUiText(L"None", L"Нет", L"Ninguna")},
          {58048, KyUiText(L"Master", L"Главный", L"Maestro")},
          {58049, KyUiText(L"Slave", L"Подчинённый", L"Esclavo")},
          {58054, KyUiText(L"Axis 1", L"Ось 1", L"Eje 1")},
          {58005, KyUiText(L"Number", L"Номер", L"Número")},
          {58031, KyUiText(L"Stationing", L"Пикетаж", L"Estacionamiento")},
          {58038, KyUiText(L"Associative", L"Ассоциативность", L"Asociativo")},
          {58044, KyUiText(L"Definition", L"Обозначение", L"Definición")},
          {58045, KyUiText(L"Offset", L"Смещение", L"Desplazamiento")},
          {58046, KyUiText(L"Type", L"Тип", L"Tipo")},
          {58050, KyUiText(L"Positional", L"Позиционный", L"Posicional")},
          {58051, KyUiText(L"Linear", L"Линейный", L"Lineal")},
          {58052, KyUiText(L"Mark type", L"Тип марки", L"Tipo de marca")},
          {58053, KyUiText(L"Set base stationing", L"Задать базовый пикет", L"Fijar estacionamiento base")},
          {58055, KyUiText(L"Dialogue", L"Диалог", L"Diálogo")},
          {58064, KyUiText(L"User type", L"Тип пользователя", L"Tipo de usuario")},
          {57920, KyUiText(L"Show dialog before insert", L"Показывать диалог перед вставкой",
                           L"Mostrar el diálogo antes de insertar")},
      });
}

HRESULT RegisterStationing() {
  RegisterStationingStrings();
  RegisterStationingDialog();
  if (!gpKyObjManager) return E_FAIL;
  gpKyObjManager->registerClass(CLSID_KyStationing, &CreateAnything<KyStationing>, LS(58031).c_str(), -1, L"Stationing",
                                0, kyrModuleToken(0));
  if (!gpKyContext) return S_OK;
  if (gpKyContext->registerCommand(kyrCmd(stationingCommand, L"stationing", L"KYR_HELP_STATIONING_CMD", 4)) != 0) return S_OK;
  gpKyContext->registerCommand(kyrCmd(stationingRebaseCommand, L"stationingrebase", L"", 4));
  if (gpKyDefParamManager) {
    gpKyDefParamManager->AddGroup(kStationingGroup, LS(58031).c_str(), 90, -1, -1, 0);
    gpKyDefParamManager->AddParam(kShowDialogParam, kStationingGroup, LS(57920).c_str(), 4, KYRVariant(true), 0xFFF, 0, -1, -1,
                                  nullptr);
  }
  return S_OK;
}

HRESULT UnregisterStationing() {
  if (gpKyContext)
    for (const wchar_t* name : {L"stationing", L"stationingrebase"}) gpKyContext->unregisterCommand(name);
  if (gpKyObjManager) gpKyObjManager->unregisterClass(CLSID_KyStationing);
  pendingRebase = kyrWorkID();
  return S_OK;
}
