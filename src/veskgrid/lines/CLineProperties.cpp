// The construction line in the property panel: one table of its properties (name, kinds listed
// for, description, reading and writing), every change going through the line's axis operations.
// Angles show in degrees and are kept in radians.
#include <cwctype>
#include <string>

#include "axes/CAxis.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyTextConverter.h"
#include "lines/AcDbConstructionLine.h"
#include "lines/GridStrings.h"
#include "naming/NamingRangeCache.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr int32_t kKindChoice = 0x17, kKindPoint = 0x25;

// Which axis kinds list a property.
enum : unsigned { kLinear = 1, kArc = 2, kCircle = 4, kStraight = kLinear | kArc, kCurved = kArc | kCircle, kAll = 7 };

struct CLineProperty {
  const wchar_t* name;
  unsigned kinds;  // 0: described, read and written, but not listed
  int32_t kind;
  int32_t flags;
  unsigned caption;
};

const CLineProperty kProperties[] = {
    {L"Axis type", kAll, kKindChoice, 1, 33046},
    {L"Axis name", kAll, 3, 0, 32921},
    {L"Has name 2", kStraight, 4, 0x10, 33027},
    {L"Axis name 2", kStraight, 3, 8, 32922},
    {L"Has name 3", kStraight, 4, 0x18, 33028},
    {L"Axis name 3", kStraight, 3, 8, 32923},
    {L"Name type", 0, kKindChoice, 0, 33029},
    {L"Marker position", kAll, kKindChoice, 0x10, 33034},
    {L"Axis visible", kAll, 4, 8, 33038},
    {L"Axis start", kStraight, kKindPoint, 1, 32906},
    {L"Axis end", kStraight, kKindPoint, 1, 32907},
    {L"Axis middle", kStraight, kKindPoint, 1, 33039},
    {L"Axis length", kAll, 2, 0, 33041},
    {L"Axis center", kCurved, kKindPoint, 0, 33040},
    {L"Axis radius", kCurved, 2, 0, 33042},
    {L"Axis start angle", kArc, 2, 0, 33043},
    {L"Axis end angle", kArc, 2, 0, 33044},
    {L"Axis marker angle", kCircle, 2, 0, 33045},
};

unsigned kindBit(int type) { return type >= 1 && type <= 3 ? 1u << (type - 1) : 0u; }

bool sameNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

const CLineProperty* findProperty(const wchar_t* name, bool anyCase) {
  if (!name) return nullptr;
  for (const CLineProperty& p : kProperties)
    if (anyCase ? sameNoCase(p.name, name) : wcscmp(p.name, name) == 0) return &p;
  return nullptr;
}

KyrStringArray texts(std::initializer_list<unsigned> ids) {
  KyrStringArray out;
  for (unsigned id : ids) out.Add(GridString(id));
  return out;
}

HRESULT ok(bool done) { return done ? S_OK : E_FAIL; }
double degrees(double radians) { return radians * 180.0 / kPi; }
double radians(double degrees) { return degrees * kPi / 180.0; }
}  // namespace

HRESULT AcDbConstructionLine::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  names.RemoveAll();
  const unsigned bit = kindBit(getType());
  for (const CLineProperty& p : kProperties)
    if (p.kinds & bit) names.Add(KyrStringW(p.name));
  return S_OK;
}

HRESULT AcDbConstructionLine::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  const CLineProperty* p = findProperty(name, true);
  if (!p) return E_FAIL;
  info.m_nKind = p->kind;
  info.m_nFlags = p->flags;
  info.m_sCaption = GridString(p->caption);
  const int count = getMarkersCount();
  const KyrStringW key(p->name);
  if (key == L"Axis type") info.m_vChoices = texts({33047, 33048, 33049});
  if (key == L"Name type") info.m_vChoices = texts({33030, 33031, 33032, 33033});
  if (key == L"Marker position")
    info.m_vChoices = getType() == axis_type_circ ? texts({32905, 32904}) : texts({32907, 32904, 32906, 33021});
  if ((key == L"Axis name 2" || key == L"Has name 3") && count < 2) info.m_nFlags |= 1;
  if (key == L"Axis name 3" && count < 3) info.m_nFlags |= 1;
  if (key == L"Axis visible") {
    const bool noMarker = getType() == axis_type_circ ? isMarkerHidden() : isMarkerHidden() && isStartMarkerHidden();
    if (noMarker) info.m_nFlags |= 1;
  }
  return S_OK;
}

int AcDbConstructionLine::markerPosition() {
  if (getType() == axis_type_circ) return isMarkerHidden() ? 1 : 0;
  const bool e = isMarkerHidden(), s = isStartMarkerHidden();
  if (!e && s) return 0;
  if (e && s) return 1;
  if (e && !s) return 2;
  return 3;
}

HRESULT AcDbConstructionLine::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  if (!name) return E_FAIL;
  const KyrStringW key(name);
  if (key == L"Name") {
    std::wstring text = GridString(32891).str() + L" ";
    // The platform's text object formats each name; without it the names go in as they are.
    MObjPtr<IKyObject> formatter(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyTextConverter, 0) : nullptr,
                                 false);
    void* part = nullptr;
    if (formatter && SUCCEEDED(formatter->QueryInterface(IID_IKyTextConverter, &part)) && part)
      formatter->Release();  // the part counts on the object the holder keeps
    auto* format = static_cast<IKyTextConverter*>(part);
    for (const KyrStringW& marker : getMarkers()) text += (format ? format->toPlain(marker.c_str()) : marker).str();
    value = KyrStringW(text);
    return S_OK;
  }
  if (key == L"Info") {
    value = GridString(32891);
    return S_OK;
  }
  const int type = getType();
  if (key == L"Axis type") {
    if (!type) return E_FAIL;
    value = int32_t(type - 1);
  } else if (key == L"Axis name") {
    value = getMarker(0);
  } else if (key == L"Has name 2") {
    value = getMarkersCount() >= 2;
  } else if (key == L"Axis name 2") {
    value = getMarker(1);
  } else if (key == L"Has name 3") {
    value = getMarkersCount() >= 3;
  } else if (key == L"Axis name 3") {
    value = getMarker(2);
  } else if (key == L"Name type") {
    const int naming = getNamingType();
    if (naming < 1 || naming > 4) return E_FAIL;
    value = int32_t(naming == 4 ? 0 : naming);
  } else if (key == L"Marker position") {
    value = int32_t(markerPosition());
  } else if (key == L"Axis visible") {
    value = isAxisVisible();
  } else if (key == L"Axis start") {
    value = getStartPoint();
  } else if (key == L"Axis end") {
    value = getEndPoint();
  } else if (key == L"Axis middle") {
    value = getMiddlePoint();
  } else if (key == L"Axis length") {
    value = getLength();
  } else if (key == L"Axis center") {
    value = getCenter();
  } else if (key == L"Axis radius") {
    value = getRadius();
  } else if (key == L"Axis start angle") {
    value = degrees(getStartAngle());
  } else if (key == L"Axis end angle") {
    value = degrees(getEndAngle());
  } else if (key == L"Axis marker angle") {
    value = degrees(getMarkerAngle());
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT AcDbConstructionLine::setMarkerPosition(int value) {
  const bool circle = getType() == axis_type_circ;
  if (value == 1 && !isAxisVisible()) return E_FAIL;  // neither markers nor line would show
  // A circle has no start side: its values 2 and 3 are refused before anything changes.
  if (value < 0 || value > (circle ? 1 : 3)) return E_FAIL;
  const bool endHidden = value == 1 || value == 2;
  if (!setMarkerHidden(circle ? value == 1 : endHidden)) return E_FAIL;
  if (circle) return S_OK;
  return ok(setStartMarkerHidden(value <= 1));
}

HRESULT AcDbConstructionLine::setHasName(int count, bool has) {
  const int n = getMarkersCount();
  if (has) {
    if (n >= count) return S_OK;
    KyrStringW next;
    NamingRangeCache::instance().getNextName(n > 0 ? getMarker(n - 1) : KyrStringW(), next);
    return ok(addMarker(next.c_str()));
  }
  while (getMarkersCount() > count - 1)
    if (!removeMarkerAt(count - 1)) return E_FAIL;
  return S_OK;
}

HRESULT AcDbConstructionLine::setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) {
  const CLineProperty* p = findProperty(name, false);
  if (!p) return E_FAIL;
  const KyrStringW key(p->name);
  int32_t choice = value.GetAsInt();
  if (p->kind == kKindChoice && value.GetType() == KYRVariant::kString) {
    KyPropertyInfo info;
    getPropertyInfo(name, info, kind);
    const KyrStringArray& list = info.m_vChoices.GetStringArray();
    choice = -1;
    for (int i = 0; i < list.GetSize(); ++i)
      if (list[i] == value.GetAsString()) choice = i;
    if (choice < 0) return E_FAIL;
  }
  const int type = getType();
  if (key == L"Axis name") return ok(setMarker(value.GetAsString().c_str()));
  if (key == L"Has name 2") return setHasName(2, value.GetAsBool());
  if (key == L"Has name 3") return setHasName(3, value.GetAsBool());
  if (key == L"Axis name 2")
    return getMarkersCount() >= 2 ? ok(setMarker(1, value.GetAsString().c_str())) : E_FAIL;
  if (key == L"Axis name 3")
    return getMarkersCount() >= 3 ? ok(setMarker(2, value.GetAsString().c_str())) : E_FAIL;
  if (key == L"Name type") return choice >= 0 && choice <= 3 ? ok(setNamingType(choice == 0 ? 4 : choice)) : E_FAIL;
  if (key == L"Marker position") return setMarkerPosition(choice);
  if (key == L"Axis visible") return ok(setAxisVisible(value.GetAsBool()));
  if (key == L"Axis start") return type == axis_type_linear ? ok(setStartPoint(value.GetAsPoint())) : E_FAIL;
  if (key == L"Axis end") return type == axis_type_linear ? ok(setEndPoint(value.GetAsPoint())) : E_FAIL;
  if (key == L"Axis length") return ok(setLength(value.GetAsDouble()));
  if (key == L"Axis center") return type == axis_type_arc || type == axis_type_circ ? ok(setCenter(value.GetAsPoint())) : E_FAIL;
  if (key == L"Axis radius") return type == axis_type_arc || type == axis_type_circ ? ok(setRadius(value.GetAsDouble())) : E_FAIL;
  if (key == L"Axis start angle") return type == axis_type_arc ? ok(setStartAngle(radians(value.GetAsDouble()))) : E_FAIL;
  if (key == L"Axis end angle") return type == axis_type_arc ? ok(setEndAngle(radians(value.GetAsDouble()))) : E_FAIL;
  if (key == L"Axis marker angle") return type == axis_type_circ ? ok(setMarkerAngle(radians(value.GetAsDouble()))) : E_FAIL;
  return E_FAIL;  // "Axis type", "Axis middle": read only
}
