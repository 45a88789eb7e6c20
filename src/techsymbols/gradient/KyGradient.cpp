// The gradient sign: its value text, record, properties and how it follows its line.
#include "gradient/KyGradient.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "frame/TsModule.h"
#include "gradient/GradientReactors.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "frame/KySymbolBase.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"

uint32_t g_gradientLastFlags = 0x10;
bool g_gradientUseLastFlags = false;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr HRESULT kListAnswer = 0x0004BA07;
constexpr HRESULT kNewerRecord = static_cast<HRESULT>(0x8004BA10);

double roundTo(double x, int32_t n) {
  const double f = std::pow(10.0, n);
  return std::floor(x * f + 0.5) / f;
}

// Trailing zeros and then a trailing separator go, only from a text that has a separator.
std::wstring trimmed(std::wstring t) {
  if (t.find_first_of(L".,") == std::wstring::npos) return t;
  while (!t.empty() && t.back() == L'0') t.pop_back();
  if (!t.empty() && (t.back() == L'.' || t.back() == L',')) t.pop_back();
  return t;
}

std::wstring fixed(double x, int32_t p) {
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%.*f", p < 0 ? 0 : p, x);
  return buf;
}

bool is(const wchar_t* a, const wchar_t* b) { return a && wcscmp(a, b) == 0; }

// Angle about Z from a to b, 0 to 2 pi.
double angleTo(const KyGeVector3d& a, const KyGeVector3d& b) {
  double r = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
  while (r < 0) r += 2 * kPi;
  while (r >= 2 * kPi) r -= 2 * kPi;
  return r;
}

const wchar_t* const kKeys[] = {L"Value",      L"Associative",     L"Represenation", L"Right to left", L"Text height",
                                L"Vertical indent", L"Shelf indent", L"Arrow size",  L"Tolerance",     L"Gradient symbol",
                                L"Text style", L"Info",            L"Text leader"};
}  // namespace

KyrStringW GradientValueText(const KyGeVector3d& lineDir, const KyGeVector3d& baseDir, uint32_t flags, int32_t p,
                             KyrStringW& value) {
  const int32_t rep = int32_t(flags & kGrRepresentation);
  const std::wstring unbounded(1, kGrUnbounded);
  std::wstring shown;
  if (flags & kGrAssociative) {
    const double turn = -std::atan2(baseDir.y, baseDir.x);
    KyGeVector3d v(lineDir.x * std::cos(turn) - lineDir.y * std::sin(turn),
                   lineDir.x * std::sin(turn) + lineDir.y * std::cos(turn), 0.0);
    if (flags & kGrTaper) v.y *= 2;
    double rise = 0, run = 1;
    if (std::fabs(v.y) <= 1e-5) {
      run = 1, rise = 0;
    } else if (std::fabs(v.x) <= 1e-5) {
      run = 0, rise = 1;
    } else if (std::fabs(v.x) > std::fabs(v.y)) {
      run = std::fabs(v.x / v.y), rise = 1;
    } else {
      run = 1, rise = std::fabs(v.y / v.x);
    }
    if (run > 0 && rise / run < 1e-5) rise = 0, run = 1;
    if (run == 0 || rise / run > 100000) rise = 1, run = 0;
    std::wstring v2;
    switch (rep) {
      case kGrRatio:
        v2 = run > 1e-7 ? trimmed(fixed(roundTo(rise, p), p)) + L":" + trimmed(fixed(roundTo(run, p), p)) : L"1:" + unbounded;
        shown = v2;
        break;
      case kGrPercent:
      case kGrPermille: {
        const double k = rep == kGrPercent ? 100.0 : 1000.0;
        v2 = run > 1e-7 ? fixed(roundTo(rise * k / run, 0), 0) : unbounded;
        shown = v2 + (rep == kGrPercent ? std::wstring(L"%") : std::wstring(1, kGrPermilleSign));
        break;
      }
      case kGrDegree: {
        const double angle = roundTo(std::atan2(rise, run) * 180.0 / kPi, p);
        const double deg = std::floor(angle);
        const int seconds = int(std::fabs(std::floor((angle - deg) * 3600 + 0.5)));
        wchar_t buf[64];
        if (seconds < 1) std::swprintf(buf, 64, L"%g\x00B0", deg);
        else if (seconds % 60 < 1) std::swprintf(buf, 64, L"%g\x00B0%i'", deg, seconds / 60);
        else std::swprintf(buf, 64, L"%g\x00B0%i'%i\"", deg, seconds / 60, seconds % 60);
        v2 = shown = buf;
        break;
      }
      default:
        v2 = run > 1e-7 ? trimmed(fixed(roundTo(rise / run, p), p)) : unbounded;
        shown = v2;
        break;
    }
    value = KyrStringW(v2);
    return KyrStringW(shown);
  }
  const std::wstring v = value.str();
  switch (rep) {
    case kGrRatio:
      shown = v.empty() ? L"1:" + unbounded : v;
      break;
    case kGrPercent:
      shown = (v.empty() ? std::wstring(L"?") : v) + L"%";
      break;
    case kGrPermille:
      shown = (v.empty() ? std::wstring(L"?") : v) + std::wstring(1, kGrPermilleSign);
      break;
    case kGrDegree:
      shown = v.empty() ? std::wstring(L"90\x00B0") : v;
      if (shown.find(L'\x00B0') == std::wstring::npos) shown += L'\x00B0';
      break;
    default:
      shown = v.empty() ? unbounded + L":1" : v;
      break;
  }
  return KyrStringW(shown);
}

CKyGradient::CKyGradient() = default;

double CKyGradient::real(int32_t id) {
  if (IKyEntityParams* p = PR()) return p->GetReal(id);
  return KyGetRealParam(id);
}

int32_t CKyGradient::integer(int32_t id) {
  if (IKyEntityParams* p = PR()) return p->GetInt(id);
  return KyGetIntParam(id);
}

double CKyGradient::scale() {
  const double s = getScale();
  return s > 0 ? s : 1.0;
}

uint32_t CKyGradient::standard() {
  const DWORD s = getStandard();
  return s ? uint32_t(s) : 1u;
}

void CKyGradient::UpdateText() {
  writeEnabled();
  std::wstring text;
  const int32_t kind = GetSignKind();
  if (!IsOnPlan() && IsGlyphShown() && (kind < 2 || (standard() & 0x84) == 0)) {
    wchar_t glyph = kGrGlyphs[kind];
    if (IsAssociative()) {
      const double a = angleTo(m_baseDir, m_lineDir);
      const bool first = a < kPi / 2 || (a > kPi && a < 3 * kPi / 2);
      const bool taper = (kind & 2) != 0;
      glyph = first ? (kind == 1 ? kGrGlyphs[0] : kind == 3 ? kGrGlyphs[2] : kGrGlyphs[kind])
                    : (taper ? kGrGlyphs[3] : kGrGlyphs[1]);
    }
    text += glyph;
  }
  std::wstring shown = GradientValueText(m_lineDir, m_baseDir, m_flags, integer(kGpPrecision), m_value).str();
  // With a current dimension style, its decimal separator stands for the C locale's point.
  if (IsAssociative() && gpKyStyleManager && gpKyStyleManager->getCurrentDimStyle()) {
    const wchar_t separator = gpKyStyleManager->getDecimalSeparator();
    std::wstring value = m_value.str();
    for (std::wstring* t : {&shown, &value})
      for (wchar_t& c : *t)
        if (c == L'.') c = separator;
    m_value = KyrStringW(value);
  }
  text += shown;
  m_text = KyrStringW(text);
}

HRESULT CKyGradient::setBit(uint32_t bit, bool on) {
  if (((m_flags & bit) != 0) == on) return S_OK;
  writeEnabled();
  m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
  UpdateText();
  return S_OK;
}

HRESULT CKyGradient::SetSignKind(int32_t kind) {
  if (kind < 0 || kind > 3) return E_INVALIDARG;
  if (GetSignKind() == kind) return S_OK;
  writeEnabled();
  const bool taperChanged = ((m_flags ^ uint32_t(kind)) & kGrTaper) != 0;
  m_flags = (m_flags & ~3u) | uint32_t(kind);
  if (!taperChanged || FAILED(followBound())) UpdateText();
  return S_OK;
}

HRESULT CKyGradient::SetRepresentation(int32_t code) {
  if (code < 0 || code > kGrDegree || (code & 0xF) != 0) return E_INVALIDARG;
  if (GetRepresentation() == code) return S_OK;
  writeEnabled();
  m_flags = (m_flags & ~uint32_t(kGrRepresentation)) | uint32_t(code);
  UpdateText();
  return S_OK;
}

HRESULT CKyGradient::SetValue(const wchar_t* value) {
  if (!value) return E_INVALIDARG;
  writeEnabled();
  m_value = KyrStringW(value);
  UpdateText();
  return S_OK;
}

HRESULT CKyGradient::SetPoint(const KyGePoint3d& point) {
  writeEnabled();
  m_point = point;
  // A sign point dragged off its object by more than the scale ends the association.
  if (!m_geomParam.m_id.IsNull()) {
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(m_geomParam.m_id) : nullptr, false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
    kyrGeomEntArray geometry;
    bool near = false;
    if (db && SUCCEEDED(db->getGeometry(geometry)))
      for (int32_t i = 0; i < geometry.GetSize() && !near; ++i)
        if (const KyGeCurve3d* c = geometry[i].asCurve())
          near = c->closestPointTo(point).distanceTo(point) <= scale();
    if (!near) {
      m_geomParam.removeReactor(ID(), true);
      m_geomParam.purge();
      if (gpKyNotificator) gpKyNotificator->Notify(LoadModuleString(57993).c_str(), kyNotifyInformation, 0, nullptr, nullptr);
    } else {
      followBound();
    }
  }
  return S_OK;
}

HRESULT CKyGradient::SetTextPoint(const KyGePoint3d& point) {
  writeEnabled();
  m_textPoint = point;
  return S_OK;
}

bool CKyGradient::IsTextLeader() { return (m_flags & kGrNoLeader) == 0 || (standard() & 0x4) != 0; }

HRESULT CKyGradient::SetTextLeader(bool on) {
  if (!on && (standard() & 0x4)) return S_OK;
  if (((m_flags & kGrNoLeader) == 0) == on) return S_OK;
  writeEnabled();
  m_flags = on ? (m_flags & ~uint32_t(kGrNoLeader)) : (m_flags | kGrNoLeader);
  return S_OK;
}

HRESULT CKyGradient::SetBaseDirection(const KyGeVector3d& dir) {
  if (m_baseDir == dir) return S_OK;
  writeEnabled();
  m_baseDir = dir;
  UpdateText();
  return S_OK;
}

HRESULT CKyGradient::SetLineDirection(const KyGeVector3d& dir) {
  if (dir.length() <= 0) return S_OK;
  writeEnabled();
  m_lineDir = dir.normal();
  UpdateText();
  return S_OK;
}

HRESULT CKyGradient::SetBoundObjectId(const kyrWorkID& id) {
  if (m_geomParam.m_id == id) return S_OK;
  writeEnabled();
  if (!m_geomParam.m_id.IsNull()) m_geomParam.removeReactor(ID(), true);
  m_geomParam.m_id = id;
  if (!id.IsNull()) {
    // Only a drawing object is followed, never another sign.
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
    MComQIPtr<IKyGradient, &IID_IKyGradient> other(object.p);
    if (!object || other) {
      m_geomParam.purge();
      return S_OK;
    }
    m_geomParam.addReactor(ID(), true);
    followBound();
  }
  return S_OK;
}

HRESULT CKyGradient::SetTextHeight(double height) {
  if (IKyEntityParams* p = PR()) return p->SetReal(kGpTextHeight, height);
  return E_FAIL;
}

KyrStringW CKyGradient::GetTextStyle() {
  if (IKyEntityParams* p = PR()) return p->GetString(kGpTextStyle);
  return KyGetStringParam(kGpTextStyle);
}

HRESULT CKyGradient::SetTextStyle(const wchar_t* style) {
  if (!style) return E_INVALIDARG;
  if (IKyEntityParams* p = PR()) return p->SetString(kGpTextStyle, style);
  return E_FAIL;
}

bool CKyGradient::SnapToCurve(const KyrEntityGeometry& entry) {
  const KyGeCurve3d* curve = entry.asCurve();
  if (!curve) return false;
  writeEnabled();
  const double t = curve->paramOf(curve->closestPointTo(m_point), KyGeContext::gTol);
  m_point = curve->evalPoint(t);
  const KyGeVector3d d = curve->getDerivative(t, 1);
  if (d.length() > 1e-12) m_lineDir = d.normal();
  m_baseDir = KyGeVector3d(1, 0, 0);
  UpdateText();
  m_flags |= kGrDirectionKnown;
  return true;
}

HRESULT CKyGradient::followBound() {
  if (m_geomParam.m_id.IsNull() || !gpKyObjManager) return E_FAIL;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_geomParam.m_id), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
  if (!db) return E_FAIL;
  kyrGeomEntArray geometry;
  if (FAILED(db->getGeometry(geometry))) return E_FAIL;
  int32_t best = -1;
  double bestDistance = 0;
  for (int32_t i = 0; i < geometry.GetSize(); ++i)
    if (const KyGeCurve3d* c = geometry[i].asCurve()) {
      const double d = c->closestPointTo(m_point).distanceTo(m_point);
      if (best < 0 || d < bestDistance) best = i, bestDistance = d;
    }
  if (best < 0) return E_FAIL;
  const KyGePoint3d before = m_point;
  SnapToCurve(geometry[best]);
  // The text keeps its place relative to the sign point.
  m_textPoint += m_point - before;
  return S_OK;
}

HRESULT CKyGradient::onReactor(IKyObject* source, int32_t reason) {
  if (!source || source->ID() != m_geomParam.m_id) return S_OK;
  if (reason == 2) {
    // The object is gone: the sign keeps its last value, unbound.
    writeEnabled();
    m_geomParam.purge();
    return S_OK;
  }
  if (reason != 1) return S_OK;
  return followBound();
}

HRESULT CKyGradient::onTransform(const KyGeMatrix3d& m) {
  writeEnabled();
  m_point.transformBy(m);
  m_point.z = 0;
  m_textPoint.transformBy(m);
  m_textPoint.z = 0;
  m_lineDir.transformBy(m);
  UpdateText();
  return S_OK;
}

HRESULT CKyGradient::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code == 1 && g_gradientPrecisionChanged) writeEnabled();
  if (code != 256) return S_OK;
  if (gpKyStyleManager) setScale(gpKyStyleManager->getDrawingScale(true));
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(static_cast<IKyObject*>(static_cast<IKyGradient*>(this)));
  if (!db) return E_POINTER;
  db->setColor(DWORD(KyGetIntParam(kGpColour)));
  db->setLayer(KyGetStringParam(kGpLayer).c_str());
  db->setLineWeight(KyGetIntParam(kGpWeight));
  if (standard() & 0x84) SetSignKind(2);
  return S_OK;
}

HRESULT CKyGradient::onWrite(IKyrStream* stream) {
  if (!stream) return E_INVALIDARG;
  BYTE record = 0x02 | 0x08;
  if (m_value.IsEmpty()) record |= 0x01;
  if (m_baseDir == KyGeVector3d(1, 0, 0)) record |= 0x04;
  stream->putVersion(kMajor, kMinor, kRevision);
  stream->putByte(record);
  stream->putPoint(m_point);
  if (!(record & 0x01)) stream->putString(m_value.c_str());
  stream->putVector(m_lineDir);
  stream->putPoint(m_textPoint);
  if (!(record & 0x04)) stream->putVector(m_baseDir);
  stream->putDword(DWORD(m_flags));
  stream->putString(m_text.c_str());
  m_geomParam.write(stream);
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT CKyGradient::onRead(IKyrStream* stream) {
  if (!stream) return E_INVALIDARG;
  writeEnabled();
  WORD major = 0, minor = 0, revision = 0;
  const HRESULT opened = kyrReadVersion(stream, L"KyGradient", kMajor, major, &minor, &revision);
  if (opened != S_OK) return opened == E_FAIL ? E_FAIL : kNewerRecord;
  IKyEntityParams* params = PR();
  KyGePoint3d point, textPoint;
  KyGeVector3d lineDir, baseDir(1, 0, 0);
  KyrStringW value, text;
  DWORD flags = 0;
  KyGeometryParam ref;
  if (major == 3) {
    BYTE record = 0;
    stream->getByte(record);
    stream->getPoint(point);
    if (!(record & 0x01)) stream->getString(value);
    stream->getVector(lineDir);
    stream->getPoint(textPoint);
    double height = 0;
    if (!(record & 0x02)) {
      stream->getDouble(height);
      if (params) params->SetReal(kGpTextHeight, height);
    } else if (params) {
      params->Reset(kGpTextHeight);
    }
    if (!(record & 0x04)) stream->getVector(baseDir);
    stream->getDword(flags);
    stream->getString(text);
    if (!(record & 0x08)) {
      KyrStringW style;
      stream->getString(style);
      if (params) params->SetString(kGpTextStyle, style.c_str());
    } else if (params) {
      params->Reset(kGpTextStyle);
    }
    ref.read(stream);
    if (minor == 0 && revision == 0 && (standard() & 0xBFD) && params) params->SetInt(kGpTextColour, KyGetIntParam(1013));
    if (minor > 0 || revision > 1) stream->readVersionBlockEnd();
  } else {
    stream->getPoint(point);
    stream->getString(value);
    double dropped = 0;
    if (minor < 2 && revision < 1) stream->getDouble(dropped);
    stream->getVector(lineDir);
    stream->getPoint(textPoint);
    if (minor == 0) {
      ref.purge();
      stream->getDouble(ref.m_param1);
      stream->getWorkID(ref.m_id);
    }
    double height = 0;
    stream->getDouble(height);
    if (params) params->SetReal(kGpTextHeight, height);
    stream->getVector(baseDir);
    stream->getDword(flags);
    stream->getString(text);
    KyrStringW style;
    stream->getString(style);
    if (params) params->SetString(kGpTextStyle, style.c_str());
    if (minor >= 1) ref.read(stream);
    if (params) params->SetInt(kGpTextColour, (standard() & 0x402) ? int32_t(0xFC000000u) : KyGetIntParam(1013));
  }
  if (FAILED(stream->getError())) return stream->getError();
  m_point = point;
  m_value = value;
  m_lineDir = lineDir;
  m_textPoint = textPoint;
  m_baseDir = baseDir;
  m_flags = flags;
  m_text = text;
  m_geomParam = ref;
  return S_OK;
}

HRESULT CKyGradient::getGripPoints(KyrArray<KyGePoint3d>& points) {
  const double ds = real(kGpArrowSize) * scale();
  points.Add(m_point);
  if (IsOnPlan()) {
    points.Add(m_point + m_lineDir * ds);
    return S_OK;
  }
  if (IsTextLeader()) points.Add(m_textPoint);
  if (m_geomParam.m_id.IsNull()) points.Add(m_point + m_lineDir * ds);
  return S_OK;
}

HRESULT CKyGradient::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  KyGeVector3d o = offset;
  o.z = 0;
  const double ds = real(kGpArrowSize) * scale();
  const bool leader = !IsOnPlan() && IsTextLeader();
  for (int32_t k = 0; k < indices.GetSize(); ++k) {
    const int32_t i = indices[k];
    if (i == 0) {
      SetPoint(m_point + o);
    } else if (i == 1 && leader) {
      writeEnabled();
      m_textPoint += o;
      followBound();
    } else {
      writeEnabled();
      const KyGeVector3d d = m_lineDir * ds + o;
      if (d.length() > 0) m_lineDir = d.normal();
      if (IsAssociative()) UpdateText();
    }
  }
  return S_OK;
}

HRESULT CKyGradient::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const wchar_t* k : kKeys) names.Add(KyrStringW(k));
  return S_OK;
}

HRESULT CKyGradient::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  if (!name) return E_INVALIDARG;
  value.Clear();
  if (wcscasecmp(name, L"Name") == 0 || is(name, L"Info")) {
    std::wstring t = LoadModuleString(57813).str();
    if (is(name, L"Info")) t += L" " + m_text.str();
    value = KyrStringW(t);
    return S_OK;
  }
  if (is(name, L"Value")) value = IsAssociative() ? m_text : m_value;
  else if (is(name, L"Associative")) value = IsAssociative();
  else if (is(name, L"Represenation")) {
    value = int32_t(GetRepresentation() / 16);
    return kListAnswer;
  } else if (is(name, L"Right to left")) value = IsRightToLeft();
  else if (is(name, L"Text height")) value = real(kGpTextHeight);
  else if (is(name, L"Vertical indent")) value = real(kGpVerticalIndent);
  else if (is(name, L"Shelf indent")) value = real(kGpShelfIndent);
  else if (is(name, L"Arrow size")) value = real(kGpArrowSize);
  else if (is(name, L"Tolerance")) value = integer(kGpPrecision);
  else if (is(name, L"Gradient symbol")) value = IsOnPlan();
  else if (is(name, L"Text style")) value = GetTextStyle();
  else if (is(name, L"Text leader")) value = IsTextLeader();
  else return E_FAIL;
  return S_OK;
}

HRESULT CKyGradient::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  if (!name) return E_INVALIDARG;
  HRESULT hr = E_INVALIDARG;
  const bool flag = value.GetType() == KYRVariant::kBool ? value.GetAsBool() : value.GetAsInt() != 0;
  IKyEntityParams* params = PR();
  if (is(name, L"Value")) hr = SetValue(value.GetAsString().c_str());
  else if (is(name, L"Associative")) hr = SetAssociative(flag);
  else if (is(name, L"Represenation")) {
    const int32_t index = GetPropertyEnumIndex(this, name, value);
    hr = index < 0 ? E_INVALIDARG : SetRepresentation(index << 4);
  } else if (is(name, L"Right to left")) hr = SetRightToLeft(flag);
  else if (is(name, L"Text height")) hr = SetTextHeight(value.GetAsDouble());
  else if (is(name, L"Vertical indent") && params) hr = params->SetReal(kGpVerticalIndent, value.GetAsDouble());
  else if (is(name, L"Shelf indent") && params) hr = params->SetReal(kGpShelfIndent, value.GetAsDouble());
  else if (is(name, L"Arrow size") && params) hr = params->SetReal(kGpArrowSize, value.GetAsDouble());
  else if (is(name, L"Tolerance") && params) {
    hr = params->SetInt(kGpPrecision, value.GetAsInt());
    if (SUCCEEDED(hr)) UpdateText();
  } else if (is(name, L"Gradient symbol")) hr = (standard() & 0xBFD) ? E_INVALIDARG : SetOnPlan(flag);
  else if (is(name, L"Text style")) hr = SetTextStyle(value.GetAsString().c_str());
  else if (is(name, L"Text leader")) hr = SetTextLeader(flag);
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CKyGradient::getParameterIds(kyrIntArray& ids) {
  for (int32_t id : {kGpTextHeight, kGpArrowSize, kGpShelfIndent, kGpVerticalIndent, kGpTextColour, kGpTextStyle})
    ids.Add(id);
  return S_OK;
}

HRESULT CreateGradient(IKyObject** object) { return KyTsCreate<CKyGradient>(object); }
