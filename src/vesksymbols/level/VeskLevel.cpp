// The elevation mark: construction, parameters, the plain operations of IVeskLevel, its
// properties and the reference it hands out for its base level.
#include "level/VeskLevel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyStyleManager.h"
#include "level/VeskLevelGeom.h"
#include "level/dlgLevel.h"

namespace {
// A number as "%g" writes it (six significant digits), with '.' whatever the locale.
std::wstring shortNumber(double x, bool sign) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
  if (ec != std::errc()) return L"?";
  std::wstring out = sign && x >= 0 ? L"+" : L"";
  for (char* p = buffer; p != end; ++p) out.push_back(wchar_t(*p));
  return out;
}

// The flag word of a new custom entity from parameter 1079.
DWORD customFlagsFrom1079() {
  switch (KyGetIntParam(1079, KYR_STD_CUSTOM)) {
    case 1: return 0;
    case 2: return 256;
    default: return 8;
  }
}
}  // namespace

VeskLevel::VeskLevel() {
  RegisterInterface(IID_IVeskLevel2, static_cast<IVeskLevel*>(this));
  RegisterInterface(IID_KyVeskSymbolKind, static_cast<IVeskLevel*>(this));
  m_nValue = int32_t(customFlagsFrom1079());
}

VeskLevel::~VeskLevel() = default;

HRESULT VeskLevel::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IKyReferenceExtension)) {
    *ppv = static_cast<IKyReferenceExtension*>(this);
    AddRef();
    return S_OK;
  }
  return IVeskLevel::QueryInterface(iid, ppv);
}

// ---- parameters: the mark's own set, the class defaults before it has one ----

double VeskLevel::paramReal(int32_t id) {
  IKyEntityParams* params = PR();
  return params ? params->GetReal(id) : KyGetRealParam(id, KYR_STD_CUSTOM);
}
int32_t VeskLevel::paramInt(int32_t id) {
  IKyEntityParams* params = PR();
  return params ? params->GetInt(id) : KyGetIntParam(id, KYR_STD_CUSTOM);
}
bool VeskLevel::paramBool(int32_t id) {
  IKyEntityParams* params = PR();
  return params ? params->GetBool(id) : KyGetBoolParam(id, KYR_STD_CUSTOM);
}
KyrStringW VeskLevel::paramString(int32_t id) {
  IKyEntityParams* params = PR();
  return params ? params->GetString(id) : KyGetStringParam(id, KYR_STD_CUSTOM);
}
HRESULT VeskLevel::setParamReal(int32_t id, double value) {
  IKyEntityParams* params = PR();
  RETERRIF(!params, E_POINTER);
  writeEnabled();
  return params->SetReal(id, value);
}
HRESULT VeskLevel::setTextStyle(const wchar_t* style) {
  IKyEntityParams* params = PR();
  RETERRIF(!params, E_POINTER);
  writeEnabled();
  return params->SetString(kLvTextStyle, style ? style : L"");
}

wchar_t VeskLevel::delimiter() {
  const KyrStringW text = paramString(kLvDelimiter);
  return text.IsEmpty() ? L'.' : text.c_str()[0];
}

double VeskLevel::symbolScale() {
  const double s = getScale();
  return s < 1e-5 ? 1.0 : s;
}

HRESULT VeskLevel::writeEnabled() {
  const HRESULT hr = IKyCdEntity::writeEnabled();
  m_flags |= kLvModified;
  return hr;
}

// ---- plain operations ----

HRESULT VeskLevel::setComment(const wchar_t* value) {
  RETERRIF(!value, E_INVALIDARG);
  writeEnabled();
  m_comment = value;
  return S_OK;
}

HRESULT VeskLevel::setLevelText(const wchar_t* value) {
  if (isAssociative()) return E_ACCESSDENIED;
  setText(value ? value : L"");
  return S_OK;
}

HRESULT VeskLevel::setValue(double value) {
  if (isAssociative()) return E_ACCESSDENIED;
  writeEnabled();
  m_flags |= kLvNumeric;
  const int32_t p = precision();
  const bool plus = showPlus() && std::abs(value) > std::pow(10.0, -p);
  m_text = formatNumber(value, p, delimiter(), plus);
  m_number = value;
  updateValueText();
  return S_OK;
}

HRESULT VeskLevel::setAssociative(bool on) {
  writeEnabled();
  const int32_t before = m_flags;
  if (on)
    m_flags |= kLvAssociative;
  else
    setBaseLevel(kyrWorkID());
  if (m_flags != before) updateValueText();
  return S_OK;
}

HRESULT VeskLevel::setMeasureScale(double scale) {
  scale = std::abs(scale);
  if (scale < 1e-4) return DISP_E_OVERFLOW;
  if (scale != getUnitScale()) {
    writeEnabled();
    setUnitScale(scale);
    updateValueText();
  }
  return S_OK;
}

HRESULT VeskLevel::setZeroPoint(const KyGePoint3d& point) {
  if (!m_baseLevel.IsNull()) return E_ACCESSDENIED;
  if (point == m_zero) return S_OK;
  writeEnabled();
  m_zero = point;
  if (isAssociative()) updateValueText();
  return S_OK;
}

HRESULT VeskLevel::setDirection(const KyGeVector3d& direction) {
  if (direction.isZeroLength()) return DISP_E_DIVBYZERO;
  const double angle = VeskAngleAboutZ(m_direction, direction);
  return onTransform(KyGeMatrix3d::rotation(angle, KyGeVector3d::kZAxis, m_position));
}

HRESULT VeskLevel::setLeaderPoint(const KyGePoint3d& point) {
  const KyGePoint3d onPerp = VeskNearestOnLine(m_position, m_direction.perpVector(), point);
  if (onPerp.isEqualTo(point)) return DISP_E_OVERFLOW;
  writeEnabled();
  m_leader = point;
  return S_OK;
}

HRESULT VeskLevel::setFlipped(bool on) {
  if (isFlipped() == on) return S_OK;
  writeEnabled();
  m_flags ^= kLvFlipped;
  return S_OK;
}

KyrStringW VeskLevel::getInfo() { return LS(57698); }

HRESULT VeskLevel::onBaseErased(IKyObject* object) {
  if (!object || object->ID() != m_baseLevel) return S_OK;
  m_baseLevel = kyrWorkID();
  return setAssociative(false);
}

// ---- leader height ("Size") ----

double VeskLevel::getLeaderSize() {
  const KyGePoint3d foot = VeskNearestOnLine(m_leader, m_up, m_position);
  const KyGeVector3d v = m_leader - foot;
  double size = v.length() / symbolScale();
  if (m_direction.crossProduct(v).z < 0) size = -size;
  const double minimum = KyGetRealParam(kLvMinLeader, KYR_STD_CUSTOM);
  if (std::abs(size) < minimum) size = size < 0 ? -minimum : minimum;
  return size;
}

HRESULT VeskLevel::setLeaderSize(double size) {
  if (size == 0.0) size = 0.01;
  writeEnabled();
  m_leader = VeskNearestOnLine(m_position, m_direction, m_leader) + m_up * (size * symbolScale());
  return S_OK;
}

// ---- properties ----

HRESULT VeskLevel::getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) {
  VeskSymbolStyle::getPropertyNames(names, kindMask);
  for (const wchar_t* n : {L"Associative", L"Comment", L"Size", L"Comment height", L"Show plus", L"DimScale"})
    names.Add(KyrStringW(n));
  return S_OK;
}

HRESULT VeskLevel::getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) {
  const std::wstring n = name ? name : L"";
  if (n == L"Text") return value = KYRVariant(m_valueText), S_OK;
  if (n == L"Name") {
    if (m_valueText.IsEmpty()) return E_FAIL;
    return value = KYRVariant(m_valueText), S_OK;
  }
  if (n == L"Info") {
    KyrStringW info = LS(57698);
    if (!m_valueText.IsEmpty()) info = KyrStringW((std::wstring(info.c_str()) + L" " + m_valueText.c_str()).c_str());
    return value = KYRVariant(info), S_OK;
  }
  if (n == L"Show plus") return value = KYRVariant(showPlus()), S_OK;
  if (n == L"Associative") return value = KYRVariant(isAssociative()), S_OK;
  if (n == L"Comment") return value = KYRVariant(m_comment), S_OK;
  if (n == L"Comment height") return value = KYRVariant(getCommentHeight()), S_OK;
  if (n == L"Size") return value = KYRVariant(getLeaderSize()), S_OK;
  return VeskSymbolStyle::getProperty(name, kind, value) == S_OK ? S_OK : E_FAIL;
}

HRESULT VeskLevel::setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) {
  const std::wstring n = name ? name : L"";
  if (n == L"Text") return setLevelText(value.GetAsString().c_str());
  if (n == L"Show plus") {
    const bool on = value.GetAsBool();
    if (on == showPlus()) return S_OK;
    IKyEntityParams* params = PR();
    RETERRIF(!params, E_POINTER);
    writeEnabled();
    params->SetInt(kLvShowPlus, on ? 1 : 0);
    m_flags = on ? (m_flags & ~kLvNoPlus) : (m_flags | kLvNoPlus);
    updateValueText();
    return S_OK;
  }
  if (n == L"Associative") return setAssociative(value.GetAsBool());
  if (n == L"Comment") return setComment(value.GetAsString().c_str());
  if (n == L"Comment height") return setCommentHeight(value.GetAsDouble());
  if (n == L"Size") return setLeaderSize(value.GetAsDouble());
  return VeskSymbolStyle::setProperty(name, kind, value) == S_OK ? S_OK : E_FAIL;
}

HRESULT VeskLevel::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) {
  const std::wstring n = name ? name : L"";
  if (VeskSymbolStyle::getPropertyInfo(name, info, kind) == S_OK) {
    if (n == L"Text" && isAssociative()) info.m_nFlags |= kyPropsReadOnly;
    return S_OK;
  }
  struct Row {
    const wchar_t* name;
    int32_t kind;
    UINT caption;
  };
  static const Row rows[] = {{L"Show plus", kyPropBool, 57767},
                             {L"Associative", kyPropBool, 57740},
                             {L"Comment", kyPropText, 57727},
                             {L"Comment height", kyPropTextHeight, 57728},
                             {L"Size", kyPropReal, 57741}};
  for (const Row& row : rows) {
    if (n != row.name) continue;
    info.m_nKind = row.kind;
    info.m_sCaption = LS(row.caption);
    info.m_sText = info.m_sCaption;
    if (n == L"Show plus" && !isAssociative()) info.m_nFlags |= kyPropsReadOnly;
    if (n == L"Comment") info.m_nIndex = 2;
    return S_OK;
  }
  return E_FAIL;
}

HRESULT VeskLevel::getParameterIds(kyrIntArray& ids) {
  for (int32_t id : {12233, 12222, 12404, 12276, 12228, 12229, 12224, 12223, 12225, 12227, 12232, 12226, 12321, 12234})
    ids.Add(id);
  return S_OK;
}

HRESULT VeskLevel::getEditTextProperty(int32_t request, KyrStringW& name, int32_t& flag) {
  if (request != 2) return VeskSymbolStyle::getEditTextProperty(request, name, flag);
  name = L"Comment";
  flag = 1;
  return S_OK;
}

HRESULT VeskLevel::getContextMenu(KyContextMenuItemArray& items) {
  items.Add(KyContextMenuItem(LS(57762).c_str(), L"lvarrow"));
  items.Add(KyContextMenuItem(LS(57763).c_str(), L"lvbase"));
  items.Add(KyContextMenuItem(LS(57764).c_str(), L"lvrenum"));
  return S_OK;
}

// ---- the reference to the base level ----

HRESULT VeskLevel::getReferences(KyrArray<IKyReference*>& references) {
  references.RemoveAll();
  MObjPtr<IVeskLevel> base = VeskLevelOf(m_baseLevel);
  if (!base) return S_FALSE;
  IKyObject* made = gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyReference) : nullptr;
  if (!made) return E_NOINTERFACE;
  IKyReference* reference = nullptr;
  made->QueryInterface(IID_IKyReference, reinterpret_cast<void**>(&reference));
  made->Release();
  if (!reference) return E_NOINTERFACE;
  reference->setSource(m_baseLevel);
  reference->setReferrer(ID());
  reference->setKind(1);
  const double baseValue = base->getValue();
  // "%s = %g%+g", written with '.' whatever the locale.
  const std::wstring text = std::wstring(LS(57715).c_str()) + L" = " + shortNumber(baseValue, false) +
                            shortNumber(getValue() - baseValue, true);
  reference->setText(text.c_str());
  references.Add(reference);
  return S_OK;
}

MObjPtr<IVeskLevel> VeskLevelOf(const kyrWorkID& id) { return VeskObjectAs<IVeskLevel>(id, IID_IVeskLevel2); }

// ---- entity events ----

HRESULT VeskLevel::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) {
  const HRESULT styled = VeskSymbolStyle::onNotify(code, values);
  if (code == kKyNotifyCreated) {
    if (gpKyStyleManager) {
      setScale(gpKyStyleManager->getDrawingScale(true));
      setUnitScale(gpKyStyleManager->getDrawingScale(false));
    }
    MObjPtr<IKyDbEntity> host = VeskObjectAs<IKyDbEntity>(ID(), IID_IKyDbEntity);
    if (!host) return E_FAIL;
    host->setColor(DWORD(KyGetIntParam(kLvColour, KYR_STD_CUSTOM)));
    host->setLayer(KyGetStringParam(kLvLayer, KYR_STD_CUSTOM).c_str());
    host->setLineWeight(KyGetIntParam(kLvLineWeight, KYR_STD_CUSTOM));
    if (!isAssociative()) setValue(0);
    updateValueText();
    return S_OK;
  }
  if (code == 8192) {
    if (isAssociative()) updateValueText();
    return S_OK;
  }
  return styled;
}

HRESULT VeskLevel::onEdit(const KyGePoint3d&, DWORD) { return RunLevelDialog(this); }
