// The hatch parameter text: writer and reader of one field list, in one order.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "kyrnctl/KyHatchParam.h"

namespace {
constexpr wchar_t kHeader[] = L"HATCH1";

std::wstring escape(const wchar_t* text) {
  std::wstring out;
  for (const wchar_t* p = text ? text : L""; *p; ++p) {
    if (*p == L'%') out += L"%25";
    else if (*p == L';') out += L"%3B";
    else if (*p == L'=') out += L"%3D";
    else out += *p;
  }
  return out;
}

bool unescape(const std::wstring& text, std::wstring& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') {
      out += text[i];
      continue;
    }
    const std::wstring code = text.substr(i + 1, 2);
    if (code == L"25") out += L'%';
    else if (code == L"3B") out += L';';
    else if (code == L"3D") out += L'=';
    else return false;
    i += 2;
  }
  return true;
}

std::wstring real(double v) {
  wchar_t buffer[40];
  std::swprintf(buffer, 40, L"%.17g", v);
  return buffer;
}

bool parseReal(const std::wstring& text, double& v) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  v = std::wcstod(text.c_str(), &end);
  return end && *end == 0 && std::isfinite(v);
}

bool parseInt(const std::wstring& text, long long& v, int base = 10) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  v = std::wcstoll(text.c_str(), &end, base);
  return end && *end == 0 && errno == 0 && v >= INT32_MIN && v <= (base == 16 ? int64_t(UINT32_MAX) : INT32_MAX);
}

std::vector<std::wstring> split(const std::wstring& text) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(L';', start);
    parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) return parts;
    start = end + 1;
  }
}

// One field read into the hatch or the entry; false when its value is malformed.
bool readField(const std::wstring& key, const std::wstring& value, kyrHatch& h, KyrEntityGeometry& e) {
  long long i = 0;
  double d = 0;
  std::wstring s;
  if (key == L"S") return parseInt(value, i) && (h.m_bSolid = i != 0, true);
  if (key == L"P") return unescape(value, s) && (h.m_pattern = s.c_str(), true);
  if (key == L"A") return parseReal(value, d) && (h.m_angle = d, true);
  if (key == L"K") return parseReal(value, d) && (h.m_scale = d, true);
  if (key == L"D") return parseReal(value, d) && (h.m_spacing = d, true);
  if (key == L"B") return parseInt(value, i) && (h.m_bDouble = i != 0, true);
  if (key == L"T") return parseInt(value, i) && (h.m_patternKind = int32_t(i), true);
  if (key == L"Y") return parseInt(value, i) && (h.m_style = int32_t(i), true);
  if (key == L"G") return parseInt(value, i, 16) && (h.m_background = uint32_t(i), true);
  if (key == L"F") return parseInt(value, i) && (h.m_bBackgroundFlag = i != 0, true);
  if (key == L"C") return parseInt(value, i) && (e.setColor(int32_t(i)), true);
  if (key == L"L") return parseInt(value, i) && (e.setLineType(int32_t(i)), true);
  if (key == L"W") return parseInt(value, i) && (e.setLineWeight(int32_t(i)), true);
  if (key.size() > 2 && key[0] == L'X' && (key[1] == L'i' || key[1] == L's')) {
    long long id = 0;
    if (!parseInt(key.substr(2), id)) return false;
    if (key[1] == L'i') return parseInt(value, i) && (e.extendedProps().setIProperty(int32_t(id), int32_t(i)), true);
    return unescape(value, s) && (e.extendedProps().setSProperty(int32_t(id), s.c_str()), true);
  }
  return true;  // a field of a later form
}
}  // namespace

HRESULT KyHatchParamSet(KyrStringW& text, const KyrEntityGeometry& entry, int /*flags*/) {
  text.Empty();
  const kyrHatch* h = entry.geometryType() == kKyrHatch ? entry.hatch() : nullptr;
  if (!h) return E_INVALIDARG;
  wchar_t background[16];
  std::swprintf(background, 16, L"%08X", unsigned(h->m_background));
  std::wstring out = kHeader;
  out += L";S=" + std::to_wstring(int(h->m_bSolid));
  out += L";P=" + escape(h->m_pattern.c_str());
  out += L";A=" + real(h->m_angle);
  out += L";K=" + real(h->m_scale);
  out += L";D=" + real(h->m_spacing);
  out += L";B=" + std::to_wstring(int(h->m_bDouble));
  out += L";T=" + std::to_wstring(h->m_patternKind);
  out += L";Y=" + std::to_wstring(h->m_style);
  out += L";G=" + std::wstring(background);
  out += L";F=" + std::to_wstring(int(h->m_bBackgroundFlag));
  out += L";C=" + std::to_wstring(entry.color());
  out += L";L=" + std::to_wstring(entry.lineType());
  out += L";W=" + std::to_wstring(entry.lineWeight());
  const KyGeomExtendedPropArray& props = entry.extendedProps();
  for (int64_t k = 0; k < props.GetSize(); ++k) {
    const KyGeomExtendedProp& p = props[k];
    if (p.m_bString)
      out += L";Xs" + std::to_wstring(p.m_id) + L"=" + escape(p.m_sValue.c_str());
    else
      out += L";Xi" + std::to_wstring(p.m_id) + L"=" + std::to_wstring(p.m_iValue);
  }
  text = out.c_str();
  return S_OK;
}

int KyHatchParamGet(const wchar_t* text, KyrEntityGeometry& entry, int /*flags*/) {
  if (!text) return -1;
  const std::vector<std::wstring> parts = split(text);
  if (parts.front() != kHeader) return -1;
  kyrHatch hatch;
  KyrEntityGeometry read;
  int count = 0;
  for (size_t k = 1; k < parts.size(); ++k) {
    const size_t eq = parts[k].find(L'=');
    if (eq == std::wstring::npos || eq == 0) return -1;
    if (!readField(parts[k].substr(0, eq), parts[k].substr(eq + 1), hatch, read)) return -1;
    ++count;
  }
  const KyGeomExtendedPropArray props = read.extendedProps();
  const int32_t colour = read.color(), lineType = read.lineType(), lineWeight = read.lineWeight();
  entry = hatch;
  entry.setColor(colour);
  entry.setLineType(lineType);
  entry.setLineWeight(lineWeight);
  entry.extendedProps().RemoveAll();
  for (int64_t k = 0; k < props.GetSize(); ++k) entry.extendedProps().Add(props[k]);
  return count;
}
