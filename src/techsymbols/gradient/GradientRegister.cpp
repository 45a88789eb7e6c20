// The gradient family's registration, its placement in three picks, and the commands "Grad" and
// "prmshow".
#include <cstdio>
#include <cwchar>

#include "frame/CKyrDialog.h"
#include "frame/KyCommon.h"
#include "frame/TsModule.h"
#include "gradient/DlgGradient.h"
#include "gradient/GradientReactors.h"
#include "gradient/KyGradient.h"
#include "kyrcore/kyrCmd.h"
#include "kyrparser/NamedParserVal.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kyui/kyui.h"

namespace {
constexpr HRESULT kRepeatStep = 0x0004BA04;

void registerStrings() {
  kyUiRegisterStrings(kTsModule, {
                                     {57813, KyUiText(L"Gradient marker")},
                                     {40179, KyUiText(L"Select line to set gradient on")},
                                     {40180, KyUiText(L"Set gradient value")},
                                     {40181, KyUiText(L"Select text location")},
                                     {40182, KyUiText(L"2;-1;-1;1/Properties/P;")},
                                     {57993, KyUiText(L"Associative reference removed.")},
                                     {57818, KyUiText(L"Symbols\\Gradient")},
                                     {40171, KyUiText(L"Gradient symbol")},
                                     {57826, KyUiText(L"Colour")},
                                     {57827, KyUiText(L"Layer")},
                                     {57828, KyUiText(L"Line thickness")},
                                     {40172, KyUiText(L"Text height")},
                                     {40173, KyUiText(L"Vertical text indent")},
                                     {40174, KyUiText(L"Horizontal text indent")},
                                     {40175, KyUiText(L"Arrow size")},
                                     {40176, KyUiText(L"Decimal precision")},
                                     {324, KyUiText(L"Change measurement units")},
                                     {32875, KyUiText(L"Value")},
                                     {32894, KyUiText(L"Associative")},
                                     {32876, KyUiText(L"Represenation")},
                                     {32893, KyUiText(L"Right to left")},
                                     {32895, KyUiText(L"Text height")},
                                     {58156, KyUiText(L"On plane")},
                                     {325, KyUiText(L"Select direction of gradient")},
                                     {32867, KyUiText(L"As is")},
                                     {32862, KyUiText(L"Ratio ")},
                                     {32863, KyUiText(L"Decimal")},
                                     {32864, KyUiText(L"Percent")},
                                     {32865, KyUiText(L"Permille")},
                                     {32866, KyUiText(L"Degree")},
                                 });
}

void addParams(bool productKind2) {
  IKyDefParamManager* m = gpKyDefParamManager;
  if (!m) return;
  m->AddGroup(L"12024", LoadModuleString(productKind2 ? 57818 : 40171).c_str(), 34, 17, -1, 0);
  auto add = [&](int32_t id, UINT caption, int32_t kind, const KYRVariant& value, DWORD mask, int32_t picture,
                 UINT letter) {
    const KyrStringW label = letter ? LoadModuleString(letter) : KyrStringW();
    m->AddParam(id, L"12024", LoadModuleString(caption).c_str(), kind, value, mask, 1, -1, picture,
                letter ? label.c_str() : nullptr);
  };
  add(kGpLayer, 57827, 7, KYRVariant(L""), 0xFFF, -1, 0);
  add(kGpColour, 57826, 5, KYRVariant(int32_t(0xFE000000u)), 2, -1, 0);
  add(kGpWeight, 57828, 6, KYRVariant(int32_t(productKind2 ? 25 : -1)), 0xFFF, -1, 0);
  add(kGpTextColour, 40092, 5, KYRVariant(int32_t(0xFC000000u)), 0xFFF, -1, 0);
  add(kGpTextHeight, 40172, 43, KYRVariant(2.5), 0xFFF, 17, 58020);
  add(kGpVerticalIndent, 40173, 2, KYRVariant(0.9), 0xFFF, 17, 58021);
  add(kGpShelfIndent, 40174, 2, KYRVariant(1.5), 0xFFF, 17, 58022);
  add(kGpArrowSize, 40175, 2, KYRVariant(5.0), 0xFFF, 17, 58023);
  add(kGpPrecision, 40176, 1, KYRVariant(int32_t(2)), 0xFFF, 17, 0);
  IKyTextStyle* style = gpKyStyleManager ? gpKyStyleManager->getCurrentTextStyle(true) : nullptr;
  add(kGpTextStyle, 32899, 8, KYRVariant(style ? style->getName() : L""), 0xFFF, -1, 0);
}

// The six properties the host shows with a caption and a type of their own.
void declareProperties() {
  if (!gpKyNativeGate) return;
  static const std::wstring kRepresentations = [] {
    std::wstring out;
    for (UINT id : {32867u, 32862u, 32863u, 32864u, 32865u, 32866u}) {
      if (!out.empty()) out += L'|';
      out += LoadModuleString(id).str();
    }
    return out;
  }();
  struct Entry {
    const wchar_t* key;
    int32_t type;
    UINT caption;
  };
  for (const Entry& e : {Entry{L"Value", 3, 32875}, Entry{L"Associative", 4, 32894}, Entry{L"Represenation", 23, 32876},
                         Entry{L"Right to left", 4, 32893}, Entry{L"Text height", 3, 32895},
                         Entry{L"Gradient symbol", 4, 58156}}) {
    const KyrStringW caption = LoadModuleString(e.caption);
    gpKyNativeGate->addClassProperty(IID_IKyGradient, e.key, e.type, e.type == 23 ? kRepresentations.c_str() : nullptr, 0,
                                     caption.c_str());
  }
}

void eraseSign(IKyObject* sign) {
  if (gpKyObjManager && sign) gpKyObjManager->eraseObject(sign->ID());
}
}  // namespace

HRESULT CKyGradient::PlaceStep(int32_t step) {
  if (step < 0 || step > 2) return E_INVALIDARG;
  if ((step == 2 && IsOnPlan()) || (step == 1 && (m_flags & kGrDirectionKnown))) return S_OK;
  m_step = step;
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!monitor) return E_UNEXPECTED;
  KyEntityMonitorParams params;
  monitor->Init(this, params);
  kyrWorkIDArray own;
  own.Add(ID());
  monitor->SetOwnObjects(own);
  if (step == 1) monitor->SetBasePoint(m_point);
  static const UINT kPrompts[3] = {40179, 40180, 40181};
  KyPickResult pick;
  const HRESULT r = monitor->GetInput(LoadModuleString(kPrompts[step]).c_str(), kyInputAny, pick);
  if (r == KYR_S_KEYWORD) return kRepeatStep;
  if (r != S_OK) return r < 0 ? E_ABORT : r;
  const KyGePoint3d at(pick.m_point.x, pick.m_point.y, 0.0);
  if (step == 0) {
    writeEnabled();
    m_geomParam.purge();
    m_flags &= ~uint32_t(kGrDirectionKnown);
    m_point = at;
    const double s = scale();
    m_textPoint = at + KyGeVector3d(real(kGpShelfIndent), real(kGpVerticalIndent), 0) * s;
    if (!pick.m_id.IsNull() && gpKyObjManager) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(pick.m_id), false);
      MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
      if (db) {
        KyGeometryParam ref;
        if (db->getGeometryParamAtPoint(ref, at) == S_OK) m_geomParam = ref;
        m_geomParam.m_id = kyrWorkID();
        SetBoundObjectId(pick.m_id);
        if (!m_geomParam.m_id.IsNull()) {
          m_flags |= kGrDirectionKnown;
          m_textPoint = m_point + KyGeVector3d(real(kGpShelfIndent), real(kGpVerticalIndent), 0) * s;
        }
      }
    }
    UpdateText();
  } else if (step == 1) {
    SetLineDirection(at - m_point);
  } else {
    SetTextPoint(at);
  }
  return S_OK;
}

void CKyGradient::ActiveEnt(KyPickResult& pick, bool& accept) {
  accept = true;
  const KyGePoint3d at(pick.m_cursor.x, pick.m_cursor.y, 0.0);
  if (m_step == 1 && at.distanceTo(m_point) > 0) SetLineDirection(at - m_point);
  else if (m_step == 2) SetTextPoint(at);
}

HRESULT CKyGradient::onEdit(const KyGePoint3d&, DWORD) {
  DlgGradient dialog(nullptr);
  if (SUCCEEDED(dialog.SetGradient(static_cast<IKyGradient*>(this)))) dialog.Run();
  g_gradientLastFlags = m_flags;
  g_gradientUseLastFlags = true;
  return S_OK;
}

HRESULT CKyGradient::placeObject(DWORD flags, KyrArray<NamedParserVal>* values) {
  if (CheckLayerLocked(L"")) return static_cast<HRESULT>(0x8004BA1E);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> owner(static_cast<IKyObject*>(static_cast<IKyGradient*>(this)));
  if (gpKyObjManager && (!owner || !owner->getDocument()))
    gpKyObjManager->addToDocument(static_cast<IKyObject*>(static_cast<IKyGradient*>(this)), nullptr);
  if (flags & 1) {
    if (!values) return S_OK;
    for (int32_t i = 0; i < values->GetSize(); ++i) {
      const NamedParserVal& v = (*values)[i];
      if (v.m_Name != L"pntOrigin") continue;
      if (v.m_Val.m_ValType != KYRPNT) return E_INVALIDARG;
      SetPoint(v.m_Val.m_Pnt);
      break;
    }
    return S_OK;
  }
  MObjPtr<IKyObject> holder;
  IKyUndoRecord* undo = CKyrDialog::startUndoRecord(holder);
  HRESULT hr = kRepeatStep;
  while (hr == kRepeatStep) hr = PlaceStep(0);
  if (hr == S_OK) hr = PlaceStep(1);
  if (hr == S_OK) hr = PlaceStep(2);
  if (hr != S_OK) {
    if (undo) undo->cancel(1);
    return 1;
  }
  if (!(flags & 2)) onEdit(m_point, 0);
  return S_OK;
}

void OnGradCommand(void*) {
  if (!gpKyObjManager || !gpKyContext || CheckLayerLocked(L"")) return;
  for (;;) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyGradient, 0), false);
    MComQIPtr<IKyGradient, &IID_IKyGradient> face(object.p);
    CKyGradient* sign = face ? static_cast<CKyGradient*>(face.p) : nullptr;
    if (!sign) return;
    if (g_gradientUseLastFlags) sign->SetFlags(&g_gradientLastFlags);
    if (FAILED(gpKyObjManager->addToDocument(object.p, nullptr))) return;
    HRESULT hr = kRepeatStep;
    while (hr == kRepeatStep) hr = sign->PlaceStep(0);
    const KyGePoint3d textPoint = sign->GetTextPoint();
    if (hr != S_OK || sign->PlaceStep(1) != S_OK) {
      eraseSign(object.p);
      return;
    }
    hr = sign->PlaceStep(2);
    if (hr == 1) {
      sign->SetTextPoint(textPoint);
    } else if (hr != S_OK) {
      eraseSign(object.p);
      return;
    }
    sign->UpdateText();
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
    if (db) db->refresh();
  }
}

void OnPrmShowCommand(void*) {
  IKyNotificator* n = gpKyNotificator;
  if (!n || !gpKyObjManager) return;
  kyrWorkIDArray ids;
  gpKyObjManager->getSelection(ids);
  if (ids.GetSize() == 0) {
    n->Notify(L"No objects selected", kyNotifyInformation, 0, nullptr, nullptr);
    return;
  }
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[0]), false);
  MComQIPtr<IKyEntity, &IID_IKyEntity> entity(object.p);
  if (!entity) {
    n->Notify(L"Selected objects is not an graphic entity", kyNotifyInformation, 0, nullptr, nullptr);
    return;
  }
  KYRVariant info;
  entity->getProperty(L"Info", 0, info);
  n->Notify((L"Redefined params of entity \"" + info.GetAsString().str() + L"\"").c_str(), kyNotifyPlain, 0, nullptr,
            nullptr);
  IKyEntityParams* params = entity->PR();
  kyrIntArray own;
  if (params) params->ListOwnIds(own);
  if (own.GetSize() == 0) {
    n->Notify(L"<no parameters redefined>", kyNotifyInformation, 0, nullptr, nullptr);
    return;
  }
  for (int32_t i = 0; i < own.GetSize(); ++i) {
    const int32_t id = own[i];
    // The kind of the group's default tells whether the value is a text, an integer or a real.
    KYRVariant def;
    const bool known = SUCCEEDED(KyGetParam(def, id));
    std::wstring value;
    wchar_t buf[128];
    const KyrStringW text = known && def.GetType() == KYRVariant::kString ? params->GetString(id) : KyrStringW();
    const int32_t k = known && def.GetType() != KYRVariant::kDouble ? params->GetInt(id) : 0;
    if (!text.IsEmpty()) {
      value = L"\"" + text.str() + L"\"";
    } else if (k != 0) {
      std::swprintf(buf, 128, L"%i", k);
      value = buf;
    } else {
      std::swprintf(buf, 128, L"%g", params->GetReal(id));
      value = buf;
      if (value.find(L'.') == std::wstring::npos) value += L".0";
    }
    std::swprintf(buf, 128, L"%i:\t", id);
    std::wstring line = buf + value;
    if (known) {
      std::wstring d;
      if (def.GetType() == KYRVariant::kString) d = def.GetAsString().str();
      else if (def.GetType() == KYRVariant::kDouble) std::swprintf(buf, 128, L"%g", def.GetAsDouble()), d = buf;
      else std::swprintf(buf, 128, L"%i", def.GetAsInt()), d = buf;
      line += L"\t(" + d + L")";
    }
    // The line holds the reactor; ours is given back at once.
    KyParamNotifyReactor* reactor = new KyParamNotifyReactor(id, object->ID());
    n->Notify(line.c_str(), kyNotifyInformation, 0, reactor, nullptr);
    reactor->Release();
  }
}

void RegisterGradient() {
  g_gradientLastFlags |= 0x10000000u;
  registerStrings();
  RegisterGradientDialog();
  if (!gpKyContext) return;
  if (gpKyContext->registerCommand(kyrCmd(OnGradCommand, L"Grad", L"KYR_HELP_GRADIENT_CMD", 0)) == 0) {
    if (gpKyObjManager)
      gpKyObjManager->registerClass(IID_IKyGradient, CreateGradient, LoadModuleString(57813).c_str(), 304,
                                    L"GradientMarker", 0, nullptr);
    addParams(gpKyContext->getProductKind() == 0x2000);
    gpKyContext->AttachEventsSink(&GradientParamReactor(), 0, kyrModuleToken(0));
    declareProperties();
  }
  gpKyContext->registerCommand(kyrCmd(OnPrmShowCommand, L"prmshow", L"", 0x1000004));
}

void UnregisterGradient() {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(IID_IKyGradient);
  if (gpKyContext) gpKyContext->DetachEventsSink(&GradientParamReactor(), 0);
}
