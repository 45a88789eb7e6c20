// One drawn character to one shape definition: strokes ordered into pen-down runs, then written as
// displacements, octant and bulge arcs, circles and subshapes, in whole vector units.
#include "generators/ShapeGenerator.h"

#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <list>

#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGeTol.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrText.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kOctant = 0.7853981633974;  // pi / 4 as the format's arcs count it

using Components = std::list<KyrEntityGeometry>;
using Component = Components::iterator;

bool isFullCircle(const KyrEntityGeometry& g) { return g.geometryType() == kKyrCircArc && g.circArc()->isClosed(); }

// Start and end of a component; false for those without (full circles, other kinds).
bool endPoints(KyrEntityGeometry& g, KyGePoint3d& b, KyGePoint3d& c) {
  switch (g.geometryType()) {
    case kKyrLine:
      b = g.line()->startPoint();
      c = g.line()->endPoint();
      return true;
    case kKyrCircArc:
      if (isFullCircle(g)) return false;
      b = g.circArc()->startPoint();
      c = g.circArc()->endPoint();
      return true;
    case kKyrText: {
      kyrText* text = g.text();
      text->Prepare();
      b = text->m_position;
      c = b + KyGeVector3d(text->m_width, 0, 0);
      return true;
    }
    default:
      return false;
  }
}

bool reversible(const KyrEntityGeometry& g) {
  return g.geometryType() == kKyrLine || (g.geometryType() == kKyrCircArc && !isFullCircle(g));
}

// Lines swap their ends; an open arc is mirrored about the line through its centre across its chord.
void reverse(KyrEntityGeometry& g) {
  if (g.geometryType() == kKyrLine) {
    const KyGeLineSeg3d& s = *g.line();
    g = KyGeLineSeg3d(s.endPoint(), s.startPoint());
    return;
  }
  const KyGeCircArc3d& arc = *g.circArc();
  const KyGeVector3d chord = arc.startPoint() - arc.endPoint();
  const KyGeVector3d across = chord.perpVector();
  g.transformBy(KyGeMatrix3d::mirroring(KyGeLine3d(arc.center(), across)));
}

// Puts the components into strokes: each run continues where the one before ended, reversing lines
// and arcs where that joins them.
void orderIntoStrokes(Components& list, const KyGeTol& tol) {
  const Component none = list.end();
  Component first = none, last = none;
  KyGePoint3d S, F;
  auto afterLast = [&](Component c) {
    const Component target = last == none ? list.begin() : std::next(last);
    if (c != last && c != target) list.splice(target, list, c);
    last = c;
  };
  auto beforeFirst = [&](Component c) {
    const Component target = first == none ? list.begin() : first;
    if (c != first && c != target && std::next(c) != target) list.splice(target, list, c);
    first = c;
  };
  auto scanFrom = [&]() { return last == none ? list.begin() : std::next(last); };
  Component it = list.begin();
  // Every placement takes a component into the stroke; the guard only stops a malformed drawing.
  size_t budget = 8 * (list.size() + 1) * (list.size() + 1);
  while (budget-- > 0) {
    while (it != list.end() && budget-- > 0) {
      KyGePoint3d b, c;
      if (!endPoints(*it, b, c)) {
        ++it;
        continue;
      }
      const Component C = it;
      if (b.isEqualTo(F, tol)) {
        afterLast(C);
        F = c;
        it = std::next(C);
      } else if (b.isEqualTo(S, tol) && reversible(*C)) {
        reverse(*C);
        beforeFirst(C);
        S = c;
        it = scanFrom();
      } else if (c.isEqualTo(S, tol)) {
        beforeFirst(C);
        S = b;
        it = scanFrom();
      } else if (c.isEqualTo(F, tol) && reversible(*C)) {
        reverse(*C);
        afterLast(C);
        F = b;
        it = std::next(C);
      } else {
        ++it;
      }
    }
    Component next = scanFrom();
    KyGePoint3d b, c;
    while (next != list.end() && !endPoints(*next, b, c)) ++next;
    if (next == list.end()) return;
    first = last = next;
    S = b;
    F = c;
    it = std::next(next);
  }
}

double intoTurn(double a) {
  while (a > kTwoPi) a -= kTwoPi;
  while (a < 0) a += kTwoPi;
  return a;
}
}  // namespace

int32_t ShapeRound(double v) { return v > 0 ? int32_t(v + 0.500001) : int32_t(v - 0.500001); }

void CShapeGenerator::Reset() {
  m_text.clear();
  m_name = KyrStringW();
  m_x = m_y = 0;
  m_bytes = 0;
  m_ch = 0;
  m_pen = kPenUnknown;
}

void CShapeGenerator::write(const wchar_t* format, ...) {
  wchar_t item[64];
  va_list args;
  va_start(args, format);
  std::vswprintf(item, 64, format, args);
  va_end(args);
  m_text += item;
}

void CShapeGenerator::SetPen(bool down) {
  const int32_t wanted = down ? kPenDown : kPenUp;
  if (m_pen != wanted) {
    write(down ? L"1," : L"2,");
    ++m_bytes;
  }
  m_pen = wanted;
}

void CShapeGenerator::MoveTo(int32_t x, int32_t y) {
  if (x == m_x && y == m_y) return;
  SetPen(false);
  write(L"8,(%d,%d),", x - m_x, y - m_y);
  m_x = x;
  m_y = y;
  m_bytes += 3;
}

void CShapeGenerator::LineTo(int32_t x, int32_t y) {
  SetPen(true);
  write(L"8,(%d,%d),", x - m_x, y - m_y);
  m_x = x;
  m_y = y;
  m_bytes += 3;
}

void CShapeGenerator::SubShape(uint16_t code, int32_t advance) {
  write(L"7,0%.4x,", unsigned(code));
  m_x += advance;
  m_pen = kPenUnknown;
  m_bytes += 3;
}

void CShapeGenerator::OctantArc(int32_t radius, int32_t start, int32_t count) {
  SetPen(true);
  if (count > 7) count -= 8;
  if (count < -7) count += 8;
  if (start > 7) start -= 8;
  if (start < 0) start += 8;
  write(L"10,(%d,", radius);
  if (count < 0) write(L"-");
  write(L"0%d%d),", start, count < 0 ? -count : count);
  const double cx = m_x + radius * std::cos(start * kOctant + kPi), cy = m_y + radius * std::sin(start * kOctant + kPi);
  m_x = ShapeRound(cx + radius * std::cos((start + count) * kOctant));
  m_y = ShapeRound(cy + radius * std::sin((start + count) * kOctant));
  m_bytes += 3;
}

void CShapeGenerator::Circle(int32_t radius, int32_t start) {
  SetPen(true);
  if (start > 7) start -= 8;
  if (start < 0) start += 8;
  write(L"10,(%d,0%d0),", radius, start);
  m_bytes += 3;
}

void CShapeGenerator::BulgeArc(int32_t x, int32_t y, int32_t bulge) {
  SetPen(true);
  if (bulge > 127 || bulge < -127) return;
  write(L"12,(%d,%d,%d),", x - m_x, y - m_y, bulge);
  m_x = x;
  m_y = y;
  m_bytes += 4;
}

KyrStringW CShapeGenerator::GetText() {
  wchar_t header[128];
  std::swprintf(header, 128, L"*0%.4x,%d", unsigned(m_ch), m_bytes + 1);
  std::wstring head = header;
  if (!m_name.IsEmpty()) head += std::wstring(L",") + m_name.c_str();
  if (head.size() > 78) head.resize(78);
  std::wstring out = head + L"\r\n";
  m_text += L"0";
  const std::wstring& body = m_text;
  size_t at = 0;
  while (body.size() - at > 78) {
    const size_t comma = body.substr(at, 79).rfind(L',');
    const size_t length = comma == std::wstring::npos ? 79 : comma + 1;
    out += body.substr(at, length) + L"\r\n";
    at += length;
  }
  out += body.substr(at) + L"\r\n";
  return KyrStringW(out);
}

HRESULT CShapeGenerator::readHeader(const wchar_t* stHeader) {
  RETERRIF(!stHeader || !*stHeader, E_FAIL);
  if (*stHeader == L':') ++stHeader;
  RETERRIF(!*stHeader, E_FAIL);
  std::vector<std::wstring> units;
  std::wstring rest = stHeader;
  for (size_t comma; (comma = rest.find(L',')) != std::wstring::npos; rest.erase(0, comma + 1)) units.push_back(rest.substr(0, comma));
  units.push_back(rest);
  RETERRIF(!units.size() || units.size() > 2, E_FAIL);
  if (units[0].size() == 1) {
    m_ch = uint16_t(units[0][0]);
  } else {
    wchar_t* st = nullptr;
    const long value = std::wcstol(units[0].c_str(), &st, 0);
    RETERRIF(*st != 0, E_FAIL);
    m_ch = uint16_t(value & 0xFFFF);
  }
  m_name = units.size() == 2 ? KyrStringW(kyrTrim(units[1])) : KyrStringW();
  return S_OK;
}

void CShapeGenerator::emit(KyrEntityGeometry& g, KyGePoint3d& P) {
  switch (g.geometryType()) {
    case kKyrText: {
      kyrText* text = g.text();
      if (text->m_text.IsEmpty()) return;
      text->Prepare();
      const KyGePoint3d b = text->m_position;
      MoveTo(ShapeRound(b.x), ShapeRound(b.y));
      SubShape(uint16_t(text->m_text.c_str()[0]), ShapeRound(text->m_width));
      P = KyGePoint3d(b.x + text->m_width, b.y, b.z);
      return;
    }
    case kKyrLine: {
      const KyGeLineSeg3d& s = *g.line();
      MoveTo(ShapeRound(s.startPoint().x), ShapeRound(s.startPoint().y));
      LineTo(ShapeRound(s.endPoint().x), ShapeRound(s.endPoint().y));
      P = s.endPoint();
      return;
    }
    case kKyrCircArc:
      break;
    default:
      return;
  }
  const KyGeCircArc3d& arc = *g.circArc();
  const KyGePoint3d m = arc.center();
  const double r = arc.radius();
  if (arc.isClosed()) {
    // Entered at a quadrant point the pen already stands on, else at the rightmost one.
    const struct {
      KyGePoint3d q;
      int32_t octant;
    } entries[] = {{{m.x - r, m.y, m.z}, 4}, {{m.x, m.y - r, m.z}, 6}, {{m.x, m.y + r, m.z}, 2}};
    KyGePoint3d q(m.x + r, m.y, m.z);
    int32_t octant = 0;
    for (const auto& e : entries)
      if (P.isEqualTo(e.q)) {
        q = e.q;
        octant = e.octant;
        break;
      }
    MoveTo(ShapeRound(q.x), ShapeRound(q.y));
    Circle(ShapeRound(r), octant);
    P = q;
    return;
  }
  double s = intoTurn(arc.startAng()), t = intoTurn(arc.endAng());
  if (s > t) t += kTwoPi;
  KyGePoint3d b(m.x + r * std::cos(s), m.y + r * std::sin(s), m.z), c(m.x + r * std::cos(t), m.y + r * std::sin(t), m.z);
  if (arc.normal().z < 0) {
    std::swap(s, t);
    std::swap(b, c);
  }
  MoveTo(ShapeRound(b.x), ShapeRound(b.y));
  const auto nearWhole = [](double v) { return std::fabs(ShapeRound(v) - v) <= 0.01; };
  if (nearWhole(s / kOctant) && nearWhole(t / kOctant)) {
    OctantArc(ShapeRound(r), ShapeRound(intoTurn(s) / kOctant), ShapeRound((t - s) / kOctant));
  } else {
    const double delta = std::fabs(t - s);
    const double h = r * (1 - std::cos(delta / 2));
    const double chord = b.distanceTo(c);
    int32_t bulge = chord > 0 ? ShapeRound(2 * h / chord * 127) : 0;
    if (t < s) bulge = -bulge;
    BulgeArc(ShapeRound(c.x), ShapeRound(c.y), bulge);
  }
  P = c;
}

HRESULT CShapeGenerator::GenerateShape(KyrStringW& text, const std::vector<KyrEntityGeometry>& geometry, uint16_t* shapeNumber) {
  Reset();
  Components components;
  KyGePoint3d O, E;
  int points = 0;
  for (const KyrEntityGeometry& g : geometry) {
    switch (g.geometryType()) {
      case kKyrPoint:
        (points++ == 0 ? O : E) = *g.point();
        break;
      case kKyrLine:
      case kKyrCircArc:
        components.push_back(g);
        break;
      case kKyrText:
        if (g.text()->m_text.GetLength() > 1) {
          RETERRIF(m_ch != 0, E_FAIL);
          ERRRET2(readHeader(g.text()->m_text.c_str()));
        } else {
          components.push_back(g);
        }
        break;
      default:
        break;
    }
  }
  if (points != 2) return E_INVALIDARG;
  if (O.x > E.x) std::swap(O, E);
  const KyGeVector3d back = KyGePoint3d::kOrigin - O;
  const KyGeMatrix3d shift = KyGeMatrix3d::translation(back);
  for (KyrEntityGeometry& c : components) c.transformBy(shift);
  E += back;

  KyGeTol tol;
  tol.setEqualPoint(1e-4);
  tol.setEqualVector(1e-4);
  orderIntoStrokes(components, tol);
  KyGePoint3d P = KyGePoint3d::kOrigin;
  for (KyrEntityGeometry& c : components) emit(c, P);
  MoveTo(ShapeRound(E.x), ShapeRound(E.y));
  if (shapeNumber) *shapeNumber = m_ch;
  text = GetText();
  return S_OK;
}
