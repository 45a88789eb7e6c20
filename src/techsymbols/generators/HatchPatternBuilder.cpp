// "hpattern": the selected tile drawing is grouped into families by colour, each family into rows of
// collinear lines and points, and every family is checked (parallel, evenly spaced, free of overlaps,
// one repeating dash period) before one definition line is derived from it. Nothing is written unless
// every family passes.
#include "generators/HatchPatternBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "frame/TsModule.h"
#include "generators/GeneratorFiles.h"
#include "geometry/KyPlanar.h"
#include "geometry/KyPointFunctions.h"
#include "kygel/KyGeTol.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTol = 1e-4;

enum : UINT {
  kMsgSelect = 57842,
  kMsgTwoLines = 57843,
  kMsgFamilyLines = 57844,
  kMsgParallel = 57845,
  kMsgOverlap = 57846,
  kMsgFilter = 57847,
  kMsgSpacing = 57849,
  kMsgPeriod = 57851,
  kMsgStrokes = 57852,
  kMsgDirection = 57991,
};

using Elements = std::vector<NativeElement>;

struct PatternRow {
  KyGePoint3d origin;
  std::vector<double> dashes;
  Elements elements;
};

bool isLine(const NativeElement& e) { return e.geometry.geometryType() == kKyrLine; }
bool isPoint(const NativeElement& e) { return e.geometry.geometryType() == kKyrPoint; }
const KyGePoint3d& pointOf(const NativeElement& e) { return *e.geometry.point(); }
KyGePoint3d startOf(const NativeElement& e) { return e.geometry.line()->startPoint(); }
KyGePoint3d endOf(const NativeElement& e) { return e.geometry.line()->endPoint(); }
KyGePoint3d positionOf(const NativeElement& e) { return isPoint(e) ? pointOf(e) : startOf(e); }
double lineAngle(const NativeElement& e) { return angle2d(startOf(e), endOf(e)); }
bool sameDirection(double t, double a) { return IsEqualAngle(t, a, kTol) || IsEqualAngle(t, a + kPi, kTol); }

KyGeTol directionTolerance() {
  KyGeTol tol;
  tol.setEqualPoint(kTol);
  tol.setEqualVector(kTol);
  return tol;
}

// Strictly inside the segment: nearer than its length to both ends (ends that only touch are allowed).
bool inside(const KyGePoint3d& x, const KyGePoint3d& p, const KyGePoint3d& q) {
  const double length = p.distanceTo(q);
  return x.distanceTo(p) < length && x.distanceTo(q) < length;
}

bool overlaps(const NativeElement& j, const NativeElement& k) {
  if (isPoint(j) && isLine(k)) return inside(pointOf(j), startOf(k), endOf(k));
  if (isLine(j) && isPoint(k)) return inside(pointOf(k), startOf(j), endOf(j));
  if (isLine(j) && isLine(k))
    return inside(startOf(j), startOf(k), endOf(k)) || inside(endOf(j), startOf(k), endOf(k)) ||
           inside(startOf(k), startOf(j), endOf(j)) || inside(endOf(k), startOf(j), endOf(j));
  return false;
}

KyGePoint3d footOn(const KyGePoint3d& p, const KyGePoint3d& origin, const KyGeVector3d& d) {
  KyGePoint3d foot(0, 0, 0);
  PerpendicularFoot2d(foot, p, origin, origin + d);
  return foot;
}

// The row's origin and dash list, with its elements ordered along the family direction.
void shapeRow(PatternRow& row, const KyGeVector3d& D, const KyGeTol& tol) {
  Elements& e = row.elements;
  KyGePoint3d P2 = positionOf(e[0]);
  double farthest = 0.0;
  for (size_t j = e.size() - 1; j >= 1; --j) {
    const double d = positionOf(e[j]).distanceTo(positionOf(e[0]));
    if (d > farthest) {
      farthest = d;
      P2 = positionOf(e[j]);
    }
  }
  for (size_t j = e.size() - 1; j >= 1; --j)
    for (size_t k = j; k-- > 0;)
      if (P2.distanceTo(positionOf(e[k])) + kTol > P2.distanceTo(positionOf(e[j]))) std::swap(e[j], e[k]);
  if (e.size() >= 2 && !(positionOf(e[1]) - P2).isCodirectionalTo(D, tol)) std::reverse(e.begin(), e.end());
  if (isPoint(e[0])) row.origin = pointOf(e[0]);
  else row.origin = (endOf(e[0]) - startOf(e[0])).isCodirectionalTo(D, tol) ? startOf(e[0]) : endOf(e[0]);
  row.dashes.clear();
  for (size_t i = 0; i < e.size(); ++i) {
    KyGePoint3d end;
    if (isPoint(e[i])) {
      row.dashes.push_back(0.0);
      end = pointOf(e[i]);
    } else {
      row.dashes.push_back(startOf(e[i]).distanceTo(endOf(e[i])));
      end = endOf(e[i]).distanceTo(row.origin) > startOf(e[i]).distanceTo(row.origin) ? endOf(e[i]) : startOf(e[i]);
    }
    if (i + 1 == e.size()) break;
    const NativeElement& next = e[i + 1];
    double gap = 0.0;
    if (isPoint(next)) gap = end.distanceTo(pointOf(next));
    else gap = std::min(end.distanceTo(startOf(next)), end.distanceTo(endOf(next)));
    row.dashes.push_back(-gap);  // a zero gap stays negative zero
  }
}

class FamilyBuilder {
 public:
  FamilyBuilder(Elements family, PatternBuildResult& result, bool& haveBase, KyGePoint3d& base)
      : m_family(std::move(family)), m_result(result), m_haveBase(haveBase), m_base(base) {}

  bool build() { return formRows() && placePoints() && checkOverlaps() && derive(); }

 private:
  bool fail(UINT message, Elements highlight) {
    m_result.message = message;
    m_result.highlight = std::move(highlight);
    return false;
  }

  bool formRows() {
    const int lines = int(std::count_if(m_family.begin(), m_family.end(), isLine));
    if (lines < 2) return fail(kMsgFamilyLines, m_family);
    double t = 0.0;
    bool first = true;
    for (auto e = m_family.rbegin(); e != m_family.rend(); ++e) {
      if (!isLine(*e)) continue;
      if (first) {
        t = lineAngle(*e);
        first = false;
      } else if (!sameDirection(t, lineAngle(*e))) {
        return fail(kMsgParallel, m_family);
      }
    }
    m_copy = m_family;
    for (int i = int(m_family.size()) - 1; i >= 0; --i) {
      if (!isLine(m_family[size_t(i)])) continue;
      PatternRow row;
      row.elements.push_back(m_family[size_t(i)]);
      const double angle = lineAngle(m_family[size_t(i)]);
      m_family.erase(m_family.begin() + i);
      const KyGePoint3d start = startOf(row.elements[0]);
      for (int j = i - 1; j >= 0; --j) {
        const NativeElement& candidate = m_family[size_t(j)];
        if (!isLine(candidate) || !sameDirection(angle, angle2d(start, endOf(candidate)))) continue;
        row.elements.push_back(candidate);
        m_family.erase(m_family.begin() + j);
        --i;
      }
      m_rows.push_back(std::move(row));
    }
    if (m_rows.size() < 2) return fail(kMsgFamilyLines, m_rows.empty() ? Elements() : m_rows[0].elements);
    m_D = endOf(m_rows[0].elements[0]) - startOf(m_rows[0].elements[0]);
    return true;
  }

  bool placePoints() {
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
      const KyGePoint3d A = startOf(row->elements[0]), B = endOf(row->elements[0]);
      for (int j = int(m_family.size()) - 1; j >= 0; --j) {
        const KyGePoint3d& p = pointOf(m_family[size_t(j)]);
        KyGePoint3d foot(0, 0, 0);
        PerpendicularFoot2d(foot, p, A, B);
        if (!IsEqualPoint(foot, p, kTol)) continue;
        row->elements.push_back(m_family[size_t(j)]);
        m_family.erase(m_family.begin() + j);
      }
    }
    if (!m_family.empty()) return fail(kMsgDirection, m_family);
    for (PatternRow& row : m_rows) {
      Elements& e = row.elements;
      // Lines that only join two points of their row tell its direction and are no stroke.
      for (int j = int(e.size()) - 1; j >= 0; --j) {
        if (!isLine(e[size_t(j)])) continue;
        const auto onPoint = [&](const KyGePoint3d& end) {
          return std::any_of(e.begin(), e.end(), [&](const NativeElement& x) { return isPoint(x) && IsEqualPoint(end, pointOf(x), kTol); });
        };
        if (onPoint(startOf(e[size_t(j)])) && onPoint(endOf(e[size_t(j)]))) e.erase(e.begin() + j);
      }
      for (int j = int(e.size()) - 1; j >= 1; --j) {
        if (!isPoint(e[size_t(j)])) continue;
        for (int k = 0; k < j; ++k)
          if (isPoint(e[size_t(k)]) && IsEqualPoint(pointOf(e[size_t(j)]), pointOf(e[size_t(k)]), kTol)) {
            e.erase(e.begin() + j);
            break;
          }
      }
    }
    return true;
  }

  bool checkOverlaps() {
    for (const PatternRow& row : m_rows)
      for (size_t j = row.elements.size(); j-- > 1;)
        for (size_t k = j; k-- > 0;)
          if (overlaps(row.elements[j], row.elements[k])) return fail(kMsgOverlap, row.elements);
    return true;
  }

  double distanceFromFirst(const PatternRow& row) const {
    return m_rows[0].origin.distanceTo(footOn(m_rows[0].origin, row.origin, m_D));
  }

  bool derive() {
    const KyGeTol tol = directionTolerance();
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) shapeRow(*row, m_D, tol);
    // An outermost row first, then the others by their distance from it.
    size_t outer = 0;
    double greatest = 0.0;
    for (size_t r = m_rows.size() - 1; r >= 1; --r)
      if (const double d = distanceFromFirst(m_rows[r]); d > greatest) {
        greatest = d;
        outer = r;
      }
    if (outer) std::swap(m_rows[0], m_rows[outer]);
    for (size_t r = 1; r + 1 < m_rows.size(); ++r) {
      double current = distanceFromFirst(m_rows[r]);
      for (size_t k = r + 1; k < m_rows.size(); ++k)
        if (const double d = distanceFromFirst(m_rows[k]); d < current) {
          std::swap(m_rows[r], m_rows[k]);
          current = d;
        }
    }
    const auto across = [&](const PatternRow& from, const PatternRow& to) {
      return from.origin.distanceTo(footOn(from.origin, to.origin, m_D));
    };
    const double d = across(m_rows[0], m_rows[1]);
    for (size_t r = 1; r < m_rows.size(); ++r)
      if (std::fabs(across(m_rows[r], m_rows[r - 1]) - d) > kTol) return fail(kMsgSpacing, m_copy);

    size_t chosen = 0;
    for (size_t r = m_rows.size() - 1; r >= 1; --r)
      if (m_rows[r].dashes.size() > m_rows[chosen].dashes.size()) chosen = r;
    PatternRow& row = m_rows[chosen];
    PatternRow& neighbour = m_rows[chosen ? chosen - 1 : 1];
    std::vector<double>& S = row.dashes;
    int period = 1;
    if (S.size() > 1) {
      period = 0;
      for (int k = 1; k < int(S.size()); ++k)
        if (std::fabs(S[size_t(k)] - S[0]) <= kTol && IsCyclicSequence(S.data(), int(S.size()), S.data(), k)) {
          period = k;
          break;
        }
      if (!period) return fail(kMsgPeriod, row.elements);
      if (period > 7) return fail(kMsgStrokes, row.elements);
      S.resize(size_t(period) + 1);
      const std::vector<double>& N = neighbour.dashes;
      int phase = -1;
      for (int k = 0; k < int(N.size()); ++k)
        if (std::fabs(N[size_t(k)] - S[0]) <= kTol && IsCyclicSequence(N.data() + k, int(N.size()) - k, S.data(), period)) {
          phase = k;
          break;
        }
      if (phase < 0) {
        Elements both = row.elements;
        both.insert(both.end(), neighbour.elements.begin(), neighbour.elements.end());
        return fail(kMsgPeriod, both);
      }
      double shift = 0.0;
      for (int k = 0; k < phase; ++k) shift += std::fabs(N[size_t(k)]);
      neighbour.origin += m_D.normal() * shift;
    }

    PatternLine line;
    line.m_angle = std::atan2(m_D.y, m_D.x);
    if (period > 1)
      for (double v : S) line.m_dashes.Add(v);
    if (!m_haveBase) {
      m_base = row.origin;
      m_haveBase = true;
    } else {
      line.m_originX = row.origin.x - m_base.x;
      line.m_originY = row.origin.y - m_base.y;
    }
    KyGePoint3d F = neighbour.origin;
    PerpendicularFoot2d(F, row.origin, neighbour.origin, neighbour.origin + m_D);
    if (!IsEqualPoint(neighbour.origin, F, kTol)) {
      line.m_deltaX = F.distanceTo(neighbour.origin);
      if ((F - neighbour.origin).isCodirectionalTo(m_D, tol)) line.m_deltaX = -line.m_deltaX;
    }
    line.m_deltaY = row.origin.distanceTo(F);
    if (m_D.perpVector().isCodirectionalTo(row.origin - F)) line.m_deltaY = -line.m_deltaY;
    m_result.lines.push_back(std::move(line));
    return true;
  }

  Elements m_family;
  Elements m_copy;
  std::vector<PatternRow> m_rows;
  KyGeVector3d m_D;
  PatternBuildResult& m_result;
  bool& m_haveBase;
  KyGePoint3d& m_base;
};

// The file name chosen in the save dialog, with the folder of the last one; empty when cancelled.
std::wstring choosePatternFile() {
  const std::wstring filter = LoadModuleString(kMsgFilter).c_str();
  MObjPtr<IKyrSettingsStore> settings(gpKyContext ? gpKyContext->getSettingsSection(L"Techsymbols.dll") : nullptr, false);
  KyrStringW folder;
  if (settings) settings->ReadString(L"HatchPatternPath", folder);
  CFileDialog dialog(FALSE, L"pat", L"", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter.c_str(), nullptr);
  const std::wstring initial = folder.c_str();
  if (!initial.empty()) dialog.m_ofn.lpstrInitialDir = initial.c_str();
  if (dialog.DoModal() != IDOK) return {};
  const std::wstring path = dialog.GetPathName().GetString();
  if (settings) {
    const size_t slash = path.find_last_of(L"/\\");
    if (slash != std::wstring::npos) settings->WriteString(L"HatchPatternPath", path.substr(0, slash).c_str());
  }
  return path;
}
}  // namespace

bool IsEqualAngle(double a, double b, double tolerance) {
  const auto turn = [](double v) {
    while (v > 2 * kPi) v -= 2 * kPi;
    while (v < 0) v += 2 * kPi;
    return v;
  };
  const auto half = [](double v) {
    while (v > kPi) v -= 2 * kPi;
    while (v < -kPi) v += 2 * kPi;
    return v;
  };
  if (std::fabs(turn(b) - turn(a)) <= tolerance) return true;
  return std::fabs(half(b) - half(a)) <= tolerance;
}

bool IsCyclicSequence(const double* values, int n, const double* pattern, int m) {
  if (m <= 0) return false;
  for (int i = 0, k = 0; i < n; ++i, k = k + 1 == m ? 0 : k + 1)
    if (std::fabs(pattern[k] - values[i]) > 1e-4) return false;
  return true;
}

PatternBuildResult BuildPatternLines(std::vector<NativeElement> accepted) {
  PatternBuildResult result;
  if (accepted.size() < 2) {
    result.message = kMsgTwoLines;
    return result;
  }
  bool haveBase = false;
  KyGePoint3d base;
  while (!accepted.empty()) {
    const DWORD colour = accepted[0].colour;
    Elements family;
    for (int i = int(accepted.size()) - 1; i >= 0; --i)
      if (accepted[size_t(i)].colour == colour) {
        family.push_back(accepted[size_t(i)]);
        accepted.erase(accepted.begin() + i);
      }
    FamilyBuilder builder(std::move(family), result, haveBase, base);
    if (!builder.build()) {
      result.lines.clear();
      return result;
    }
  }
  return result;
}

void OnHatchPatternCommand(void*) {
  if (!gpKyObjManager) return;
  kyrWorkIDArray selection;
  if (gpKyObjManager->selectObjects(selection, 0, LoadModuleString(kMsgSelect).c_str(), &IID_IKyGeometry) != 0) return;
  Elements accepted;
  for (int32_t i = selection.GetSize() - 1; i >= 0; --i) {
    NativeElement e;
    if (ReadNativeObject(selection[i], e) && (isPoint(e) || isLine(e))) accepted.push_back(std::move(e));
  }
  const PatternBuildResult result = BuildPatternLines(std::move(accepted));
  if (result.message) {
    if (gpKyContext) gpKyContext->ShowMessage(LoadModuleString(result.message).c_str(), kyMsgPlain);
    if (!result.highlight.empty()) HighlightObjects(result.highlight);
    return;
  }
  const std::wstring path = choosePatternFile();
  if (path.empty()) return;
  const std::wstring name = std::filesystem::path(path).stem().wstring();
  const wchar_t* title = gpKyContext ? gpKyContext->getProductTitle(0) : nullptr;
  WritePatternFile(path.c_str(), name.c_str(), title && *title ? title : L"Techsymbols.dll", result.lines);
}
