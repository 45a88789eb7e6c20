// Report rows: variables, guarded formulas and the row's values.
#include "GNBReportEval.h"

#include <cmath>
#include <cwctype>

#include "module/CKyGNBManager.h"
#include "module/GNBServices.h"
#include "kyrnctl/IKyTable.h"
#include "kyrparser/IParser.h"
#include "kyrrt/KyrModules.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/kyrGeomPrims.h"

namespace {
constexpr double kUnknown = -0.12345;

bool isUnknown(const ParserVal& v) { return v.m_ValType == KYRNUM && v.m_Num == kUnknown; }

std::wstring lower(std::wstring s) {
  for (auto& c : s) c = wchar_t(std::towlower(c));
  return s;
}

// The built-in functions a formula may call: numbers, geometry and text, nothing with effects.
bool pureFunction(const std::wstring& name) {
  static const wchar_t* const kPure[] = {
      L"cos", L"sin", L"tg", L"int", L"degtorad", L"radtodeg", L"abs", L"rtg", L"acos", L"asin", L"atg",
      L"sqrt", L"min", L"max", L"iff", L"veclen", L"vecunit", L"anglepi", L"angletwopi", L"rotateby",
      L"getperpendicular", L"getmiddle", L"getperp", L"getmirrorpnt", L"getfixedangle", L"normangle",
      L"getlinesintersect", L"point", L"vector", L"veccodirect", L"signedlen", L"project", L"real", L"string",
      L"log", L"find", L"tan", L"atan", L"sinh", L"cosh", L"tanh", L"asinh", L"acosh", L"atanh", L"exp", L"ln",
      L"pow", L"floor", L"ceil", L"trunc", L"round", L"sign", L"fmttext", L"fmtsub", L"fmtsuper", L"fmtdiv",
      L"fmtdigit"};
  const std::wstring l = lower(name);
  for (const wchar_t* p : kPure)
    if (l == p) return true;
  return false;
}

void setPoint(IParser* p, const std::wstring& prefix, const wchar_t* name, const KyGePoint3d& value) {
  p->SetPoint((prefix + name).c_str(), value);
}
void setDouble(IParser* p, const std::wstring& prefix, const wchar_t* name, double value) {
  p->SetDouble((prefix + name).c_str(), value);
}

KyGePoint3d converted(IKyGNBGrid* grid, const KyGePoint3d& p, int mode) {
  KyGePoint3d out = p;
  if (grid && FAILED(grid->ConvertCoordinates(out, p, mode))) out = p;
  return out;
}

// The point variables every evaluation has, under the row's prefix.
void definePointVariables(GNBReportContext& c, const std::wstring& prefix, const KyGePoint3d& point) {
  setPoint(c.parser, prefix, L"pnt", converted(c.grid, point, 3));
  setPoint(c.parser, prefix, L"pnt_rel", point);
  setPoint(c.parser, prefix, L"pnt_abs", converted(c.grid, point, 2));
  setDouble(c.parser, prefix, L"deep", c.surface ? c.surface->GetDepthAt(point) : 0.0);
}

const wchar_t* prefixOf(int32_t pointType) {
  switch (pointType) {
    case kGNBGridStep:
    case kGNBSurfacePoints: return L"Surface.";
    case kGNBTracePickets:
    case kGNBTracePoints: return L"Trace.";
    case kGNBULPoints: return L"UL.";
    default: return L"";
  }
}
}  // namespace

IParser* GNBCreateReportParser() {
  HMODULE module = kyrFindLoadedModule(L"kyrparser.dll");
  auto create = module ? reinterpret_cast<PFN_CreateIParser>(kyrGetExport(module, "CreateIParser")) : nullptr;
  IParser* parser = nullptr;
  if (create && !create(&parser)) parser = nullptr;
  return parser;
}

bool GNBFormulaIsSafe(const wchar_t* formula) {
  if (!formula) return true;
  const std::wstring t(formula);
  for (size_t i = 0; i < t.size();) {
    const wchar_t c = t[i];
    if (c == L'"' || c == L'\'') {  // a text literal
      const size_t end = t.find(c, i + 1);
      if (end == std::wstring::npos) return false;
      i = end + 1;
      continue;
    }
    if (std::iswalpha(c) || c == L'_') {
      size_t j = i;
      while (j < t.size() && (std::iswalnum(t[j]) || t[j] == L'_' || t[j] == L'.')) ++j;
      const std::wstring word = t.substr(i, j - i);
      const std::wstring l = lower(word);
      // Loops and user functions are what could run without end.
      if (l == L"while" || l == L"endwhile" || l == L"function" || l == L"goto") return false;
      size_t k = j;
      while (k < t.size() && (t[k] == L' ' || t[k] == L'\t')) ++k;
      if (k < t.size() && t[k] == L'(' && !pureFunction(word)) return false;
      i = j;
      continue;
    }
    ++i;
  }
  return true;
}

HRESULT GNBDefineObjectVariables(IParser* parser, IKyObject* entity, const wchar_t* prefix) {
  auto* source = dynamic_cast<IKyPropertySource*>(entity);
  RETERRIF(!parser || !source, E_FAIL);
  KyrArray<KyrStringW> names;
  source->getPropertyNames(names, 0xFFFFFFFF);
  const std::wstring p(prefix ? prefix : L"");
  for (int i = 0; i < names.GetSize(); ++i) {
    KYRVariant value;
    if (FAILED(source->getProperty(names[i].c_str(), 0, value))) continue;
    const std::wstring name = p + names[i].c_str();
    if (value.GetType() == KYRVariant::kString) parser->SetString(name.c_str(), value.GetAsString().c_str());
    else parser->SetDouble(name.c_str(), value.GetAsDouble());
  }
  return S_OK;
}

KyrStringW GNBEvaluatePoint(GNBReportRow& row, int index, const KyGePoint3d& current, const KyGePoint3d& next,
                            int count) {
  GNBReportContext* c = row.context;
  if (!c || !c->parser) return KyrStringW();
  IParser* p = c->parser;
  p->ResetVariables();
  if (c->traceObject) GNBDefineObjectVariables(p, c->traceObject, L"Trace.");
  p->SetPoint(L"prev_point", row.prevPoint);
  p->SetPoint(L"next_point", next);
  p->SetPoint(L"current_point", current);
  p->SetDouble(L"points_count", count);
  p->SetDouble(L"point_index", index);
  const std::wstring trace(L"Trace.");
  if ((row.pointType == kGNBTracePoints || row.pointType == kGNBTracePickets)) {
    const GNBPicketArray& pickets = row.pointType == kGNBTracePoints ? c->pointPickets : c->labelPickets;
    if (index < pickets.GetSize()) {
      const GNBPicket& k = pickets[index];
      setDouble(p, trace, L"angH", k.angleH);
      setDouble(p, trace, L"angY", k.angleY);
      setDouble(p, trace, L"deep", k.depth);
      if (row.pointType == kGNBTracePickets) setDouble(p, trace, L"dist", k.distance);
    }
  } else if (row.pointType == kGNBULPoints && index < c->lines.GetSize()) {
    MObjPtr<IKyObject> line(gpKyObjManager ? gpKyObjManager->getObject(c->lines[index]) : nullptr, false);
    GNBDefineObjectVariables(p, line.p, L"UL.");
    if (c->crossPickets.GetSize() == count && index < c->crossPickets.GetSize()) {
      const GNBPicket& k = c->crossPickets[index];
      setPoint(p, trace, L"pnt", converted(c->grid, k.point, 3));
      setPoint(p, trace, L"pnt_rel", k.point);
      setPoint(p, trace, L"pnt_abs", converted(c->grid, k.point, 2));
      setDouble(p, trace, L"deep", k.depth);
    }
  }
  if (row.pointType != kGNBProperty) definePointVariables(*c, prefixOf(row.pointType), current);
  // Stored formulas run guarded, and only those that can neither loop nor reach outside.
  if (GNBFormulaIsSafe(row.formula.c_str())) {
    try {
      p->ExecuteText(row.formula.c_str(), 2, true);
    } catch (...) {
      p->SetDouble(L"Result", kUnknown);
    }
  } else {
    p->SetDouble(L"Result", kUnknown);
  }
  row.prevPoint = current;
  const ParserVal v = p->GetValue(L"Result");
  if (v.m_ValType == KYRSTR) return v.m_Str;
  if (v.m_ValType != KYRNUM || isUnknown(v) || !std::isfinite(v.m_Num)) return KyrStringW();
  return FormatNumber(v.m_Num, 3);
}

bool GNBCollectRowPoints(GNBReportRow& row, KyrArray<KyGePoint3d>& points, KyrArray<KyGePoint3d>& positions) {
  points.RemoveAll();
  positions.RemoveAll();
  GNBReportContext* c = row.context;
  if (!c || !c->grid) return false;
  IKyGNBGrid* grid = c->grid;
  if ((row.pointType == kGNBTracePickets || row.pointType == kGNBTracePoints) && !c->trace) return false;
  if (row.pointType == kGNBULPoints && c->lines.GetSize() == 0) {
    grid->GetLinkedObjects(c->lines, IID_IKyGNBUtilityLines, true);
    if (c->lines.GetSize() == 0) return false;
  }
  KyGNBAxisParams x;
  grid->GetAxis(x, 0);
  row.prevPoint = KyGePoint3d(x.from, 0, 0);
  auto fromPickets = [&](const GNBPicketArray& pickets) {
    for (int i = 0; i < pickets.GetSize(); ++i) {
      points.Add(pickets[i].point);
      KyGePoint3d d;
      grid->ProfileToWorld(d, pickets[i].point, true);
      positions.Add(d);
    }
  };
  switch (row.pointType) {
    case kGNBGridStep: {
      if (!(x.step > 0.0) || !std::isfinite(x.step) || !(x.to >= x.from)) break;
      const double first = x.FirstTick();
      for (double v = first; v <= x.to + 1e-9 && points.GetSize() < 100000; v += x.step) points.Add(KyGePoint3d(v, 0, 0));
      KyrArray<double> depths;
      if (c->surface && SUCCEEDED(c->surface->GetDepths(depths, points)) && depths.GetSize() == points.GetSize())
        for (int i = 0; i < points.GetSize(); ++i) points[i].z = depths[i];
      grid->ProfileToWorldArray(positions, points, true);
      break;
    }
    case kGNBSurfacePoints: {
      if (!c->surface) break;
      c->surface->GetPoints(points, 0);
      for (int i = 0; i < points.GetSize(); ++i) {
        KyGePoint3d d;
        grid->ProfileToWorld(d, points[i], true);
        positions.Add(d);
      }
      for (int i = 0; i + 1 < points.GetSize();) {
        if (std::fabs(points[i + 1].x - points[i].x) > 1e-4) {
          ++i;
          continue;
        }
        const int drop = points[i].y > points[i + 1].y ? i + 1 : i;
        points.RemoveAt(drop);
        positions.RemoveAt(drop);
      }
      break;
    }
    case kGNBTracePoints:
      if (c->pointPickets.GetSize() == 0) c->trace->GetPickets(c->pointPickets, 0, 3);
      fromPickets(c->pointPickets);
      break;
    case kGNBTracePickets:
      if (c->labelPickets.GetSize() == 0) c->trace->GetPickets(c->labelPickets, 0, 1);
      fromPickets(c->labelPickets);
      break;
    case kGNBULPoints:
      for (int i = 0; i < c->lines.GetSize(); ++i) {
        MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(c->lines[i]) : nullptr, false);
        auto* line = GNBFace<IKyGNBUtilityLines>(object.p, IID_IKyGNBUtilityLines);
        if (!line) continue;
        const KyGePoint3d p = line->GetPoint(false);
        KyGePoint3d d;
        grid->ProfileToWorld(d, p, true);
        points.Add(p);
        positions.Add(d);
      }
      if (c->crossPickets.GetSize() == 0 && c->trace && points.GetSize() > 0) {
        for (int i = 0; i < points.GetSize(); ++i) {
          GNBPicket k;
          k.point = points[i];
          c->crossPickets.Add(k);
        }
        c->trace->GetPickets(c->crossPickets, 0, 2);
      }
      break;
    case kGNBProperty:
      points.Add(row.prevPoint);
      positions.Add(grid->GetOrigin());
      break;
    default: break;
  }
  if (points.GetSize() > 0 && points[0].x < x.from - 0.01) {
    points.RemoveAt(0);
    positions.RemoveAt(0);
  }
  return true;
}

bool GNBEvaluateRow(GNBReportRow& row, std::vector<GNBReportCell>& cells) {
  cells.clear();
  KyrArray<KyGePoint3d> points, positions;
  if (!GNBCollectRowPoints(row, points, positions)) return false;
  KyGNBAxisParams x;
  row.context->grid->GetAxis(x, 0);
  const int k = points.GetSize();
  for (int i = 0; i < k; ++i) {
    const KyGePoint3d next = i + 1 < k ? points[i + 1] : KyGePoint3d(x.to, 0, 0);
    const KyrStringW text = GNBEvaluatePoint(row, i, points[i], next, k);
    int offset = 0;
    if (row.context->parser) {
      const ParserVal o = row.context->parser->GetValue(L"ky_index_offset");
      if (o.m_ValType == KYRNUM && !isUnknown(o) && std::isfinite(o.m_Num) && std::fabs(o.m_Num) < 1e6)
        offset = int(std::trunc(o.m_Num));
    }
    if (i + offset < 0 || i + offset > k - 1) continue;
    // "Over mark": every value stands in a narrow mark column, with a spacing column between.
    const bool overMark = (row.textFlags & 0xF) == 3;
    cells.push_back({overMark ? 2 * (i + offset) : i + offset, text});
  }
  return true;
}

int GNBPutCellText(const wchar_t* text, int32_t row, int32_t column, IKyTable* table) {
  const std::wstring t(text ? text : L"");
  size_t at = t.find(L"///");
  int kind = 2;
  if (at == std::wstring::npos) {
    at = t.find(L"\\\\\\");
    kind = 1;
  }
  if (at == std::wstring::npos || !table) return 1;
  const std::wstring left = t.substr(0, at), right = t.substr(at + 3);
  // The cell's own frame: lower left at the origin.
  const double w = table->getColWidth(column), h = table->getRowHeight(row);
  constexpr double kTextHeight = 2.5;
  const double d = std::max(2.0, std::trunc((h - kTextHeight) / 3));
  kyrGeomEntArray geometry;
  geometry.Add(kind == 1 ? KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, h, 0), KyGePoint3d(w, 0, 0)))
                         : KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(w, h, 0))));
  auto addText = [&](const std::wstring& part, const KyGePoint3d& p, int hAlign, int vAlign) {
    kyrText text(part.c_str(), p, kTextHeight, KyGeVector3d::kXAxis, hAlign, vAlign);
    KyrEntityGeometry e;
    e = text;
    geometry.Add(e);
  };
  if (kind == 1) {
    addText(left, KyGePoint3d(1, d, 0), kKyrHTextLeft, kKyrVTextBottom);
    addText(right, KyGePoint3d(w - 1, h - d, 0), kKyrHTextRight, kKyrVTextTop);
  } else {
    addText(left, KyGePoint3d(1, h - d, 0), kKyrHTextLeft, kKyrVTextTop);
    addText(right, KyGePoint3d(w - 1, d, 0), kKyrHTextRight, kKyrVTextBottom);
  }
  table->setCellText(row, column, L"");
  table->setCellGeometry(row, column, geometry, 0);
  return 0;
}
