// Property values as text. Angles show and are typed in degrees, as the property panel shows them;
// the sources keep radians.
#include "HostProperties.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/ScriptReader.h"
#include "editing/HostObjects.h"
#include "kytyp/IKyPropertySource.h"

namespace {
const HostProperty kHostOwned[] = {{"Layer", kyPropLayer, false, true},
                                   {"Color", kyPropColour, false, true},
                                   {"LineType", kyPropText, false, true},
                                   {"LineWeight", kyPropLineWeight, false, true}};

bool sameName(const std::string& a, const std::string& b) {
  return lstrcmpiW(kyrUtf8ToWide(a).c_str(), kyrUtf8ToWide(b).c_str()) == 0;
}

enum class ValueKind { Real, Angle, Int, Colour, Bool, Text, Point, Other };

ValueKind valueKindOf(int32_t kind, const KYRVariant& current) {
  switch (kind) {
    case kyPropReal:
    case kyPropRealChoice:
    case kyPropTextHeight:
    case kyPropDistance:
      return ValueKind::Real;
    case kyPropAngle:
      return ValueKind::Angle;
    case kyPropColour:
      return ValueKind::Colour;
    case kyPropInt:
    case kyPropLineWeight:
    case kyPropIndexChoice:
      return ValueKind::Int;
    case kyPropBool:
      return ValueKind::Bool;
    case kyPropText:
    case kyPropLayer:
    case kyPropTextStyle:
    case kyPropTextChoice:
    case kyPropStringChoice:
    case kyPropBrowse:
    case kyPropFile:
      return ValueKind::Text;
    default:
      break;
  }
  // Undescribed: the value's own kind.
  switch (current.GetType()) {
    case KYRVariant::kDouble: return ValueKind::Real;
    case KYRVariant::kInt:
    case KYRVariant::kInt64: return ValueKind::Int;
    case KYRVariant::kBool: return ValueKind::Bool;
    case KYRVariant::kString: return ValueKind::Text;
    case KYRVariant::kPoint: return ValueKind::Point;
    default: return ValueKind::Other;
  }
}

const char* expected(ValueKind kind) {
  switch (kind) {
    case ValueKind::Real: return "a number";
    case ValueKind::Angle: return "an angle in degrees";
    case ValueKind::Int: return "a whole number";
    case ValueKind::Colour: return "a colour number (0xFE000000 by layer)";
    case ValueKind::Bool: return "Yes or No";
    case ValueKind::Point: return "a point x,y or x,y,z";
    default: return "text";
  }
}

std::string realText(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.12g", v == 0.0 ? 0.0 : v);  // no "-0"
  return buffer;
}

std::string textOf(const KYRVariant& value, ValueKind kind) {
  switch (kind) {
    case ValueKind::Real: return realText(value.GetAsDouble());
    case ValueKind::Angle: return realText(value.GetAsDouble() * 180.0 / M_PI);
    case ValueKind::Int: return std::to_string(value.GetAsInt64());
    case ValueKind::Colour: {
      char text[16];
      std::snprintf(text, sizeof text, "0x%08X", unsigned(value.GetAsInt64()));
      return text;
    }
    case ValueKind::Bool: return value.GetAsBool() ? "Yes" : "No";
    case ValueKind::Point: {
      const KyGePoint3d p = value.GetAsPoint();
      std::string text = realText(p.x) + "," + realText(p.y);
      return p.z != 0.0 ? text + "," + realText(p.z) : text;
    }
    default: return kyrWideToUtf8(value.GetAsString().c_str());
  }
}

bool parseValue(const std::string& text, ValueKind kind, KYRVariant& value) {
  double number = 0.0;
  switch (kind) {
    case ValueKind::Real:
    case ValueKind::Angle:
      if (!parseScriptNumber(text, &number)) return false;
      value = KYRVariant(kind == ValueKind::Angle ? number * M_PI / 180.0 : number);
      return true;
    case ValueKind::Int:
    case ValueKind::Colour: {
      char* end = nullptr;
      const long long n = std::strtoll(text.c_str(), &end, 0);
      if (text.empty() || *end || n < INT32_MIN || n > INT64_C(0xFFFFFFFF)) return false;
      value = KYRVariant(int32_t(uint32_t(n)));
      return true;
    }
    case ValueKind::Bool: {
      const std::wstring w = kyrUtf8ToWide(text);
      for (const wchar_t* yes : {L"yes", L"y", L"1", L"true"})
        if (lstrcmpiW(w.c_str(), yes) == 0) {
          value = KYRVariant(true);
          return true;
        }
      for (const wchar_t* no : {L"no", L"n", L"0", L"false"})
        if (lstrcmpiW(w.c_str(), no) == 0) {
          value = KYRVariant(false);
          return true;
        }
      return false;
    }
    case ValueKind::Text:
      value = KYRVariant(kyrUtf8ToWide(text).c_str());
      return true;
    case ValueKind::Point: {
      ScriptLine line;
      std::string error;
      if (!parseScriptLine(text, 0, &line, &error) || line.kind != ScriptLineKind::Point) return false;
      value = KYRVariant(KyGePoint3d(line.x, line.y, line.z));
      return true;
    }
    default:
      return false;
  }
}

std::string hex(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", unsigned(hr));
  return code;
}

// The property by name (any letter case), its name as the object spells it.
bool findProperty(const kyrWorkID& id, const std::string& name, HostProperty& found) {
  for (const HostProperty& p : hostProperties(id))
    if (sameName(p.name, name)) {
      found = p;
      return true;
    }
  return false;
}

HRESULT read(const kyrWorkID& id, const HostProperty& p, KYRVariant& value) {
  MObjPtr<IKyEntity> entity = hostEntity(id);
  if (!entity) return E_FAIL;
  const std::wstring name = kyrUtf8ToWide(p.name);
  if (!p.hostOwned) return entity->getProperty(name.c_str(), kyPropsObject, value);
  IKyDbObject* db = entity->getDbObject();
  return db ? db->getProperty(name.c_str(), kyPropsObject, value) : E_FAIL;
}
}  // namespace

std::vector<HostProperty> hostProperties(const kyrWorkID& id) {
  std::vector<HostProperty> all(std::begin(kHostOwned), std::end(kHostOwned));
  MObjPtr<IKyEntity> entity = hostEntity(id);
  MComQIPtr<IKyPropertySource, &IID_IKyPropertySource> source(entity.p);
  if (!source) return all;
  KyrArray<KyrStringW> names;
  source->getPropertyNames(names, kyPropsObject);
  for (const KyrStringW& name : names) {
    HostProperty p;
    p.name = kyrWideToUtf8(name.c_str());
    bool taken = false;
    for (const HostProperty& q : all) taken = taken || sameName(q.name, p.name);
    if (taken || p.name.empty()) continue;
    KyPropertyInfo info;
    if (source->getPropertyInfo(name.c_str(), info, kyPropsObject) == S_OK) {
      p.kind = info.m_nKind;
      p.readOnly = (info.m_nFlags & kyPropsReadOnly) != 0;
    }
    all.push_back(p);
  }
  return all;
}

std::string hostPropertyKindName(int32_t kind) {
  switch (kind) {
    case kyPropInt: return "int";
    case kyPropReal: return "real";
    case kyPropText: return "text";
    case kyPropBool: return "yes/no";
    case kyPropColour: return "colour";
    case kyPropLineWeight: return "line weight";
    case kyPropLayer: return "layer";
    case kyPropTextStyle: return "text style";
    case kyPropRealChoice:
    case kyPropTextChoice:
    case kyPropIndexChoice:
    case kyPropStringChoice: return "choice";
    case kyPropBrowse:
    case kyPropFile: return "file";
    case kyPropTextHeight: return "text height";
    case kyPropHatch: return "hatch";
    case kyPropAngle: return "angle";
    case kyPropDistance: return "distance";
    default: return "value";
  }
}

bool hostGetProperty(const kyrWorkID& id, const std::string& name, std::string& text, std::string& error) {
  HostProperty p;
  if (!findProperty(id, name, p)) {
    error = hostClassName(id) + " has no property \"" + name + "\"";
    return false;
  }
  KYRVariant value;
  const HRESULT hr = read(id, p, value);
  if (FAILED(hr)) {
    error = "cannot read " + p.name + " (" + hex(hr) + ")";
    return false;
  }
  text = textOf(value, valueKindOf(p.kind, value));
  return true;
}

bool hostSetProperty(const kyrWorkID& id, const std::string& name, const std::string& text, std::string& error) {
  HostProperty p;
  if (!findProperty(id, name, p)) {
    error = hostClassName(id) + " has no property \"" + name + "\"";
    return false;
  }
  if (p.readOnly) {
    error = p.name + " of " + hostClassName(id) + " is read-only";
    return false;
  }
  KYRVariant current;
  read(id, p, current);
  const ValueKind kind = valueKindOf(p.kind, current);
  KYRVariant value;
  if (!parseValue(text, kind, value)) {
    error = p.name + " takes " + expected(kind) + ": \"" + text + "\"";
    return false;
  }
  MObjPtr<IKyEntity> entity = hostEntity(id);
  const std::wstring wide = kyrUtf8ToWide(p.name);
  IKyDbObject* db = entity ? entity->getDbObject() : nullptr;
  HRESULT hr = E_FAIL;
  if (p.hostOwned) hr = db ? db->setProperty(wide.c_str(), kyPropsObject, value) : E_FAIL;
  else if (entity) hr = entity->setProperty(wide.c_str(), kyPropsObject, value);
  if (FAILED(hr)) {
    error = hostClassName(id) + " refused " + p.name + " = " + text + " (" + hex(hr) + ")";
    return false;
  }
  return true;
}
