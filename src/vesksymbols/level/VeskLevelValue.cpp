// The elevation mark's value: number rules, formatting, the zero point, base-level chains through
// the origin's anchor, the bound measured point and the answers to the platform's notifications.
// Numbers are read and written with '.' and the mark's delimiter whatever the process locale is.
#include <charconv>
#include <cmath>
#include <string>

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrnctl/KyNotifyWindows.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/KYRGeometry.h"
#include "level/VeskLevel.h"
#include "level/VeskLevelGeom.h"

namespace {
constexpr wchar_t kPoint = L'.';

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

MObjPtr<IVeskAnker> ankerOf(const kyrWorkID& id) { return VeskObjectAs<IVeskAnker>(id, IID_IVeskAnker2); }
}  // namespace

// ---- number rules ----

bool VeskLevel::isRealNumber(const wchar_t* text, wchar_t separator) {
  if (!text || !*text) return true;
  std::wstring s = text;
  size_t i = 0;
  while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
  if (i == s.size()) return false;
  bool exponent = false, point = false;
  for (size_t k = i; k < s.size(); ++k) {
    const wchar_t c = s[k];
    const bool last = k + 1 == s.size();
    if (isDigit(c)) continue;
    if ((c == L'+' || c == L'-') && !last && (k == i || s[k - 1] == L'e' || s[k - 1] == L'E')) continue;
    if ((c == L'e' || c == L'E') && !exponent && !last && (k >= 2 || (k == 1 && isDigit(s[0])))) {
      exponent = true;
      continue;
    }
    if ((c == separator || c == kPoint) && !point && !exponent) {
      point = true;
      continue;
    }
    return false;
  }
  return true;
}

// The runtime's string-to-real on the leading number of the text; 0 when there is none.
double VeskLevel::toReal(const wchar_t* text, wchar_t delimiter) {
  if (!text) return 0.0;
  std::string s;
  for (const wchar_t* p = text; *p; ++p) {
    wchar_t c = *p;
    if (c == delimiter || c == L',') c = kPoint;
    s.push_back(c < 128 ? char(c) : '?');
  }
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i < s.size() && s[i] == '+') ++i;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), value);
  (void)end;
  return ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

KyrStringW VeskLevel::formatNumber(double x, int32_t precision, wchar_t delimiter, bool plus) {
  if (precision < 0) precision = 0;
  if (precision > 15) precision = 15;
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), x, std::chars_format::fixed, precision);
  if (ec != std::errc()) return KyrStringW();
  std::wstring out;
  if (plus && buffer[0] != '-') out.push_back(L'+');
  for (char* p = buffer; p != end; ++p) out.push_back(*p == '.' ? delimiter : wchar_t(*p));
  return KyrStringW(out.c_str());
}

// ---- value ----

double VeskLevel::associativeValue() {
  const KyGePoint3d onLine = VeskNearestOnLine(m_position, m_up, m_zero);
  const KyGeVector3d v = onLine - m_position;
  const double dot = v.dotProduct(m_up);
  const double s = dot > 0 ? 1.0 : (dot < 0 ? -1.0 : 0.0);
  const double x = -s * v.length() / 1000.0 * getUnitScale();
  const double scale = std::pow(10.0, precision());
  return std::floor(x * scale + 0.5) / scale;
}

double VeskLevel::getValue() {
  if (m_flags & kLvAssociative) return associativeValue();
  if (m_flags & kLvNumeric) return toReal(m_text.c_str(), delimiter());
  return kVeskNoLevelValue;
}

KyGePoint3d VeskLevel::getZeroPoint() {
  if (m_flags & kLvNumeric) return m_position - m_up * (getValue() * 1000.0 / getUnitScale());
  if (!(m_flags & kLvAssociative) && !m_text.IsEmpty()) return m_position;
  return m_zero;
}

void VeskLevel::updateValueText() {
  if (!isAssociative()) {
    m_valueText = m_text;
    return;
  }
  const double x = getValue();
  m_valueText = formatNumber(x, precision(), delimiter(), x != 0.0 && showPlus());
}

HRESULT VeskLevel::setText(const wchar_t* value) {
  if (isAssociative()) return S_OK;
  const wchar_t* s = value ? value : L"";
  if (value == m_text.c_str() || m_text == s) return S_OK;
  writeEnabled();
  m_text = s;
  const wchar_t c = delimiter();
  if (*s && isRealNumber(s, c)) {
    m_number = toReal(s, c);
    m_flags |= kLvNumeric;
  } else if (*s) {
    if (!m_anchorId.IsNull()) {
      updateValueText();
      notifyNotNumber(57760, ID());
    }
  } else {
    const int32_t before = m_flags;
    m_flags |= kLvAssociative;
    const double x = getValue();
    m_flags = before | kLvNumeric;
    m_number = x;
    m_text = formatNumber(x, precision(), c, x != 0.0 && showPlus());
  }
  updateValueText();
  return S_OK;
}

void VeskLevel::notifyNotNumber(UINT message, const kyrWorkID& object) {
  if (!gpKyNotificator) return;
  gpKyNotificator->Notify(LS(message).c_str(), 3, 0, nullptr, NW_EditObjectButton(object));
}

// ---- chains ----

HRESULT VeskLevel::setBaseLevel(const kyrWorkID& id) {
  MObjPtr<IVeskLevel> candidate = VeskLevelOf(id);
  if (!candidate && gpKyObjManager && !id.IsNull()) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    if (object) {
      MObjPtr<IVeskAnker> anchor = ankerOf(id);
      if (anchor) candidate = VeskLevelOf(anchor->getOwnerId());
      if (!candidate) return E_UNEXPECTED;
    }
  }
  if (candidate && static_cast<IVeskLevel*>(candidate) == static_cast<IVeskLevel*>(this)) return E_FAIL;
  if (candidate && !candidate->getBaseLevel().IsNull()) return setBaseLevel(candidate->getBaseLevel());
  const kyrWorkID root = candidate ? candidate->ID() : id;

  writeEnabled();
  if (MObjPtr<IVeskLevel> old = VeskLevelOf(m_baseLevel)) {
    MObjPtr<IVeskAnker> oldAnchor(old->getAnchor(), false);
    if (oldAnchor) oldAnchor->removeLink(ID());
    if (IKyDbObject* oldHost = old->getDbObject()) oldHost->removeDependent(ID());
    m_zero = old->getZeroPoint();
  }
  m_baseLevel = root;
  kyrWorkIDArray collected;
  // Only a new root takes over this mark's own chain; detaching the mark from its base leaves the
  // marks measured from it where they are.
  MObjPtr<IVeskAnker> own = candidate ? ankerOf(m_anchorId) : MObjPtr<IVeskAnker>();
  if (own) {
    own->getLinks(collected);
    if (gpKyObjManager) gpKyObjManager->eraseObject(m_anchorId);
  }
  if (!candidate) {
    m_baseLevel = kyrWorkID();
    writeEnabled();
    m_flags &= ~kLvAssociative;
    m_text = m_valueText;
    updateValueText();
    return S_FALSE;
  }
  if (!isRealNumber(candidate->getText().c_str(), delimiter())) {
    updateValueText();
    notifyNotNumber(15258, candidate->ID());
  }
  VeskLevel* base = dynamic_cast<VeskLevel*>(static_cast<IVeskLevel*>(candidate));
  MObjPtr<IVeskAnker> anchor(base ? base->ensureAnchor() : candidate->getAnchor(), false);
  m_flags |= kLvAssociative | kLvNumeric;
  if (anchor) anchor->addLink(ID());
  // The mark hears of its base directly too: the owner's dependents are the chain's record, from
  // which anchors stored without links are rebuilt.
  if (IKyDbObject* baseHost = candidate->getDbObject())
    if (!ID().IsNull()) baseHost->addDependent(ID());
  for (int32_t i = 0; i < collected.GetSize(); ++i) {
    const kyrWorkID& linked = collected[i];
    if (MObjPtr<IVeskLevel> mark = VeskLevelOf(linked))
      mark->setBaseLevel(root);
    else if (anchor)
      anchor->addLink(linked);
  }
  takeBaseState(candidate);
  updateValueText();
  return S_OK;
}

void VeskLevel::takeBaseState(IVeskLevel* base) {
  if (!base) return;
  writeEnabled();
  m_zero = base->getZeroPoint();
  m_up = base->getUpDirection();
}

IVeskAnker* VeskLevel::ensureAnchor() {
  if (MObjPtr<IVeskAnker> existing = ankerOf(m_anchorId)) return existing.Detach();
  if (!gpKyObjManager) return nullptr;
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_VeskAnker), false);
  if (!made) return nullptr;
  IVeskAnker* anchor = nullptr;
  made->QueryInterface(IID_IVeskAnker, reinterpret_cast<void**>(&anchor));
  if (!anchor) return nullptr;
  gpKyObjManager->addToDocument(made);
  anchor->setOwner(ID(), nullptr);
  anchor->setPosition(m_position);
  anchor->setDirection(m_up);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> host(made.p);
  if (host) {
    host->setColor(12632256);
    host->setLayer(KyGetUnplottedLayerName().c_str());
  }
  writeEnabled();
  m_anchorId = made->ID();
  return anchor;
}

// Called only for an anchor made outside (a stored drawing's owner search).
HRESULT VeskLevel::attachAnchor(IVeskAnker* anchor) {
  RETERRIF(!anchor, E_INVALIDARG);
  if (!getDbObject()) return E_POINTER;
  writeEnabled();
  if (gpKyObjManager && anchor->ID().IsNull()) {
    gpKyObjManager->addObject(anchor);
    gpKyObjManager->addToDocument(anchor, getDbObject()->getDocument());
  }
  m_anchorId = anchor->ID();
  anchor->setPosition(m_shelfEnd);
  return S_OK;
}

IVeskAnker* VeskLevel::getAnchor() { return ankerOf(m_anchorId).Detach(); }

HRESULT VeskLevel::moveAnchorToShelf() {
  if (MObjPtr<IVeskAnker> anchor = ankerOf(m_anchorId)) anchor->setPosition(m_shelfEnd);
  return S_OK;
}

HRESULT VeskLevel::getDependents(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  MObjPtr<IVeskAnker> anchor = ankerOf(m_anchorId);
  if (!anchor) return S_FALSE;
  anchor->getLinks(ids);
  return S_OK;
}

HRESULT VeskLevel::addDependent(const kyrWorkID& id) {
  MObjPtr<IVeskLevel> mark = VeskLevelOf(id);
  if (!mark) return DISP_E_TYPEMISMATCH;
  if (mark->getBaseLevel() == ID()) return S_FALSE;
  return mark->setBaseLevel(ID());
}

HRESULT VeskLevel::removeDependent(const kyrWorkID& id) {
  MObjPtr<IVeskAnker> anchor = ankerOf(m_anchorId);
  if (!anchor) return E_ACCESSDENIED;
  if (!anchor->removeLink(id)) return S_FALSE;
  MObjPtr<IVeskLevel> mark = VeskLevelOf(id);
  if (!mark) return E_INVALIDARG;
  mark->setBaseLevel(kyrWorkID());
  return S_OK;
}

HRESULT VeskLevel::removeAllDependents() {
  MObjPtr<IVeskAnker> anchor = ankerOf(m_anchorId);
  if (!anchor) return E_ACCESSDENIED;
  kyrWorkIDArray links;
  anchor->getLinks(links);
  if (links.GetSize() == 0) return S_FALSE;
  for (int32_t i = 0; i < links.GetSize(); ++i)
    if (MObjPtr<IVeskLevel> mark = VeskLevelOf(links[i])) mark->setBaseLevel(kyrWorkID());
  if (IKyDbObject* host = anchor->getDbObject()) host->update();
  return S_OK;
}

// ---- the bound measured point ----

void VeskLevel::unbind() {
  if (m_bound.isNull()) return;
  m_bound.removeReactor(ID(), true);
  MObjPtr<IKyObject> target(gpKyObjManager ? gpKyObjManager->getObject(m_bound.targetId()) : nullptr, false);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(target.p);
  if (db) db->removeDependent(ID());
  m_bound.purge();
}

HRESULT VeskLevel::setPosition(const KyGePoint3d& point, const kyrWorkID& object) {
  writeEnabled();
  const KyGeVector3d v = VeskNearestOnLine(m_position, m_up, point) - m_position;
  m_leader += v;
  m_shelfEnd += v;
  m_position = point;
  updateValueText();
  unbind();
  if (object.IsNull() || !gpKyObjManager) return S_OK;
  MObjPtr<IKyObject> target(gpKyObjManager->getObject(object), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(target.p);
  if (!db) return S_OK;
  KyGeometryParam param;
  if (db->getGeometryParamAtPoint(param, point) != S_OK) return S_OK;
  KyGePoint3d at;
  KyGeVector3d along;
  if (!kyrResolveReferenceDirection(param, at, along) || !at.isEqualTo(point)) return S_OK;
  // Only the ends of the object's curves bind: a point in the middle of a line is not a feature.
  kyrGeomEntArray entries;
  if (FAILED(db->getGeometry(entries))) return S_OK;
  bool atEnd = false;
  for (const KyrEntityGeometry& e : entries) {
    const KyGeCurve3d* curve = e.asCurve();
    if (!curve) continue;
    KyGePoint3d end;
    if ((curve->hasStartPoint(end) && end.isEqualTo(point)) || (curve->hasEndPoint(end) && end.isEqualTo(point))) atEnd = true;
  }
  if (!atEnd) return S_OK;
  m_bound = param;
  kyrRegisterReference(ID(), m_bound);
  return S_OK;
}

// ---- notifications ----

HRESULT VeskLevel::onReactor(IKyObject* sender, int32_t reason) {
  RETERRIF(!sender, E_INVALIDARG);
  const kyrWorkID from = sender->ID();
  if (reason == 1) {
    if (!m_bound.isNull() && from == m_bound.targetId()) {
      KyGePoint3d at;
      if (kyrResolveReference(m_bound, at) && !(at - m_position).isZeroLength()) {
        const KyGeVector3d v = at - m_position;
        writeEnabled();
        m_position = at;
        m_leader += v;
        if (!isAssociative()) m_zero += v;
        updateValueText();
      }
    }
    IVeskLevel* mark = nullptr;
    if (SUCCEEDED(sender->QueryInterface(IID_IVeskLevel2, reinterpret_cast<void**>(&mark))) && mark) {
      MObjPtr<IVeskLevel> held(mark, false);
      if (from == m_baseLevel) {
        takeBaseState(mark);
        updateValueText();
      }
      return S_OK;
    }
    if (MObjPtr<IVeskAnker> anchor = ankerOf(m_anchorId)) {
      if (anchor->ID() == from) {
        writeEnabled();
        m_up = anchor->getDirection();
        updateValueText();
      }
    }
    return S_OK;
  }
  if (reason == 2 && from == m_baseLevel) setBaseLevel(kyrWorkID());
  return S_OK;
}

HRESULT VeskLevel::checkLinks(DWORD state) {
  if (state & 0x10) return S_FALSE;
  KyGePoint3d at;
  if (!m_bound.isNull() && kyrResolveReference(m_bound, at) && !at.isEqualTo(m_position)) {
    writeEnabled();
    unbind();
  }
  MObjPtr<IVeskAnker> own = ankerOf(m_anchorId);
  if (!own) {
    if (!isAssociative() || m_baseLevel.IsNull()) return S_OK;
    MObjPtr<IVeskLevel> base = VeskLevelOf(m_baseLevel);
    bool keep = base != nullptr;
    if (base) {
      MObjPtr<IVeskAnker> baseAnchor(base->getAnchor(), false);
      if (baseAnchor) {
        kyrWorkIDArray links;
        baseAnchor->getLinks(links);
        keep = baseAnchor->getOwnerId() == m_baseLevel && links.Find(ID());
      }
    }
    if (!keep) setAssociative(false);
    return S_OK;
  }
  if (own->getOwnerId() != ID()) {
    writeEnabled();
    m_anchorId = kyrWorkID();
    return S_OK;
  }
  kyrWorkIDArray links;
  own->getLinks(links);
  if (links.GetSize() == 0) {
    if (gpKyObjManager) gpKyObjManager->eraseObject(m_anchorId);
    m_anchorId = kyrWorkID();
  }
  return S_OK;
}
