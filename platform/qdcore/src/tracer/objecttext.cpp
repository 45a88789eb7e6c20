// The text form of plan-object records (documented with ReadObject).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "qdcore/QDPlanStorage.h"
#include "kyrcore/kyrtrace.h"

namespace {

// One scalar of a field group: a double, a 32-bit or a 64-bit integer of the record.
struct Scalar {
  double PlanObject::*d = nullptr;
  int32_t PlanObject::*i = nullptr;
  int64_t PlanObject::*l = nullptr;
};
Scalar D(double PlanObject::*m) { return {m, nullptr, nullptr}; }
Scalar I(int32_t PlanObject::*m) { return {nullptr, m, nullptr}; }
Scalar L(int64_t PlanObject::*m) { return {nullptr, nullptr, m}; }

struct Group {
  const wchar_t* key;
  std::vector<Scalar> values;
};

const std::vector<Group>& scalarGroups() {
  using P = PlanObject;
  static const std::vector<Group> groups = {
      {L"handle", {L(&P::handle)}},
      {L"link", {L(&P::linkHandle)}},
      {L"spare", {L(&P::spare)}},
      {L"wall",
       {I(&P::wallSubType), D(&P::wallStartX), D(&P::wallStartY), D(&P::wallEndX), D(&P::wallEndY), D(&P::wallWidth),
        D(&P::wallBulge), D(&P::wallSpare), D(&P::wallHeight)}},
      {L"opening",
       {I(&P::openingType), D(&P::openingX), D(&P::openingY), D(&P::openingAngle), D(&P::openingScale),
        D(&P::openingSpare), L(&P::hostWallHandle), D(&P::openingSpareValue), I(&P::openingMirrored),
        I(&P::openingBaseGiven), D(&P::openingBaseX), D(&P::openingBaseY)}},
      {L"stair",
       {I(&P::stairType), D(&P::stairStartX), D(&P::stairStartY), D(&P::stairEndX), D(&P::stairEndY), D(&P::stairWidth),
        D(&P::stairSize2)}},
      {L"column",
       {I(&P::columnKind), D(&P::columnX), D(&P::columnY), D(&P::columnAngle), D(&P::columnScale), D(&P::columnWidth),
        I(&P::columnMirrored), I(&P::columnBaseGiven), D(&P::columnBaseX), D(&P::columnBaseY)}},
      {L"sparedouble", {D(&P::spareDouble)}},
      {L"area", {D(&P::area), D(&P::areaHeight)}},
      {L"dim",
       {I(&P::dimTag), D(&P::dimX1), D(&P::dimY1), D(&P::dimX2), D(&P::dimY2), D(&P::dimCenterX), D(&P::dimCenterY),
        D(&P::dimAngle), D(&P::dimValue)}},
      {L"spareint", {I(&P::spareInt)}},
  };
  return groups;
}

struct TextField {
  const wchar_t* key;
  wchar_t (PlanObject::*field)[256];
};
const TextField kTexts[] = {{L"name", &PlanObject::templateName},
                            {L"roomid", &PlanObject::roomId},
                            {L"flatid", &PlanObject::flatId},
                            {L"desc", &PlanObject::description},
                            {L"sparetext", &PlanObject::spareText}};

// ---- writing ----

void putDouble(std::wstring& out, double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, " %.17g", v);
  for (const char* c = buf; *c; ++c) out.push_back(wchar_t(*c));
}
void putInt(std::wstring& out, long long v) { out += L" " + std::to_wstring(v); }
void putText(std::wstring& out, const wchar_t* text) {
  out += L" \"";
  for (const wchar_t* c = text; *c; ++c) {
    if (*c == L'"' || *c == L'\\') out.push_back(L'\\');
    if (*c == L'\n') {
      out += L"\\n";
      continue;
    }
    if (*c == L'\r') {
      out += L"\\r";
      continue;
    }
    out.push_back(*c);
  }
  out += L"\"";
}

// ---- reading ----

class Reader {
public:
  Reader(const wchar_t* text, size_t pos, size_t len) : m_text(text), m_pos(pos), m_len(len) {}

  size_t pos() const { return m_pos; }
  void skipBlank() {
    while (m_pos < m_len && std::iswspace(wint_t(m_text[m_pos]))) ++m_pos;
  }
  bool atEnd() {
    skipBlank();
    return m_pos >= m_len;
  }
  // A bare token (up to blank space); false at the end or at a quote.
  bool word(std::wstring& out) {
    skipBlank();
    if (m_pos >= m_len || m_text[m_pos] == L'"') return false;
    const size_t b = m_pos;
    while (m_pos < m_len && !std::iswspace(wint_t(m_text[m_pos]))) ++m_pos;
    out.assign(m_text + b, m_pos - b);
    return true;
  }
  bool number(double& v) {
    std::wstring w;
    if (!word(w)) return false;
    wchar_t* end = nullptr;
    v = std::wcstod(w.c_str(), &end);
    return end && *end == 0 && std::isfinite(v);
  }
  bool integer(long long& v, long long lo, long long hi) {
    std::wstring w;
    if (!word(w)) return false;
    wchar_t* end = nullptr;
    errno = 0;
    v = std::wcstoll(w.c_str(), &end, 10);
    return end && *end == 0 && errno == 0 && v >= lo && v <= hi;
  }
  bool quoted(std::wstring& out) {
    skipBlank();
    if (m_pos >= m_len || m_text[m_pos] != L'"') return false;
    ++m_pos;
    out.clear();
    while (m_pos < m_len) {
      wchar_t c = m_text[m_pos++];
      if (c == L'"') return true;
      if (c == L'\\') {
        if (m_pos >= m_len) return false;
        c = m_text[m_pos++];
        if (c == L'n') c = L'\n';
        else if (c == L'r') c = L'\r';
        else if (c != L'"' && c != L'\\') return false;
      }
      out.push_back(c);
    }
    return false;  // the closing quote is missing
  }

private:
  const wchar_t* m_text;
  size_t m_pos;
  size_t m_len;
};

bool readScalar(Reader& r, PlanObject& rec, const Scalar& s) {
  if (s.d) return r.number(rec.*s.d);
  long long v = 0;
  if (s.i) {
    if (!r.integer(v, INT32_MIN, INT32_MAX)) return false;
    rec.*s.i = int32_t(v);
    return true;
  }
  if (!r.integer(v, INT64_MIN, INT64_MAX)) return false;
  rec.*s.l = v;
  return true;
}

// One "key values" item of a record body; false for anything malformed.
bool readItem(Reader& r, const std::wstring& key, PlanObject& rec, std::vector<std::wstring>& seen) {
  for (const std::wstring& k : seen)
    if (k == key) return false;
  seen.push_back(key);
  for (const Group& g : scalarGroups()) {
    if (key != g.key) continue;
    for (const Scalar& s : g.values)
      if (!readScalar(r, rec, s)) return false;
    return true;
  }
  for (const TextField& t : kTexts) {
    if (key != t.key) continue;
    std::wstring text;
    if (!r.quoted(text) || text.size() > 255 || text.find(L'\0') != std::wstring::npos) return false;
    PlanObject::setText(rec.*t.field, text.c_str());
    return true;
  }
  if (key == L"layer") {
    std::wstring text;
    if (!r.quoted(text)) return false;
    rec.layerName = KyrStringW(text);
    return true;
  }
  if (key == L"extents") return r.number(rec.extents.top) && r.number(rec.extents.bottom) && r.number(rec.extents.left) && r.number(rec.extents.right);
  if (key == L"spares") {
    for (double& v : rec.spareDoubles)
      if (!r.number(v)) return false;
    return true;
  }
  if (key == L"pwall") {
    long long sub = 0, n = 0;
    if (!r.integer(sub, INT32_MIN, INT32_MAX) || !r.number(rec.polyWallHeight) || !r.integer(n, 0, INT32_MAX)) return false;
    rec.polyWallSubType = int32_t(sub);
    rec.polyWallVertices.RemoveAll();
    rec.polyWallBulges.RemoveAll();
    for (long long i = 0; i < n; ++i) {
      FPoint p;
      double b = 0.0;
      if (!r.number(p.x) || !r.number(p.y) || !r.number(b)) return false;
      rec.polyWallVertices.Add(p);
      rec.polyWallBulges.Add(b);
    }
    return true;
  }
  return false;
}

}  // namespace

void WriteObject(const PlanObject& rec, KyrStringW& text) {
  std::wstring out = text.str();
  out += L"OBJECT";
  putInt(out, rec.kind);
  out += L"\n";
  for (const Group& g : scalarGroups()) {
    out += L" ";
    out += g.key;
    for (const Scalar& s : g.values) {
      if (s.d) putDouble(out, rec.*s.d);
      if (s.i) putInt(out, rec.*s.i);
      if (s.l) putInt(out, rec.*s.l);
    }
    out += L"\n";
  }
  for (const TextField& t : kTexts) {
    out += L" ";
    out += t.key;
    putText(out, rec.*t.field);
    out += L"\n";
  }
  out += L" extents";
  for (double v : {rec.extents.top, rec.extents.bottom, rec.extents.left, rec.extents.right}) putDouble(out, v);
  out += L"\n spares";
  for (double v : rec.spareDoubles) putDouble(out, v);
  out += L"\n pwall";
  putInt(out, rec.polyWallSubType);
  putDouble(out, rec.polyWallHeight);
  const int64_t n = std::min(rec.polyWallVertices.GetSize(), rec.polyWallBulges.GetSize());
  putInt(out, n);
  for (int64_t i = 0; i < n; ++i) {
    putDouble(out, rec.polyWallVertices[i].x);
    putDouble(out, rec.polyWallVertices[i].y);
    putDouble(out, rec.polyWallBulges[i]);
  }
  out += L"\n layer";
  putText(out, rec.layerName.c_str());
  out += L"\nEND\n";
  text = KyrStringW(out);
}

long ReadObject(const wchar_t* text, int* position, PlanObject& record) {
  RETERRIF(!text || !position, E_POINTER);
  const size_t len = std::wcslen(text);
  if (*position < 0 || size_t(*position) > len) return E_FAIL;
  Reader r(text, size_t(*position), len);
  if (r.atEnd()) return S_FALSE;
  std::wstring w;
  long long kind = 0;
  if (!r.word(w) || w != L"OBJECT" || !r.integer(kind, INT32_MIN, INT32_MAX)) return E_FAIL;
  PlanObject rec;
  rec.kind = int32_t(kind);
  std::vector<std::wstring> seen;
  for (;;) {
    if (!r.word(w)) return E_FAIL;  // cut off before END
    if (w == L"END") break;
    if (!readItem(r, w, rec, seen)) return E_FAIL;
  }
  if (r.pos() > size_t(INT32_MAX)) return E_FAIL;
  record = rec;
  *position = int(r.pos());
  return S_OK;
}
