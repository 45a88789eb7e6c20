// The drawing table entity: editing operations, formulas' sources, stream, properties, placement.
#include "KyTable.h"

#include <cmath>

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrcore/kyrtrace.h"

namespace {

// Stream block: version 1.0.
constexpr WORD kMajor = 1;
constexpr int32_t kMaxReferences = 10000;
constexpr int32_t kMaxProperties = 1000;


// The kinds of the format properties.
enum class FormatKind { Int, Text, Real, Bool };
FormatKind formatKind(int32_t property) {
  switch (property) {
    case 5: return FormatKind::Text;
    case 6: case 7: case 8: case 11: return FormatKind::Real;
    case 15: return FormatKind::Bool;
    default: return FormatKind::Int;
  }
}

}  // namespace

KyTable::KyTable() {
  RegisterInterface(IID_IKyTable, static_cast<IKyTable*>(this));
  // The other class ids answer the same face, so that isKindOf holds for each of them.
  RegisterInterface(CLSID_KyTableObject, static_cast<IKyTable*>(this));
  RegisterInterface(CLSID_KyTableElement, static_cast<IKyTable*>(this));
}

// ---------------------------------------------------------------- rows

HRESULT KyTable::setRowCount(int32_t count) {
  RETERRIF(count < 0 || count > KyTableGrid::kMaxRows, E_INVALIDARG);
  writeEnabled();
  return m_grid.setRowCount(count);
}

HRESULT KyTable::insertRows(int32_t row, int32_t section, int32_t count) {
  RETERRIF(row < 0 || row > m_grid.rowCount() || count < 0, E_INVALIDARG);
  writeEnabled();
  return m_grid.insertRows(row, section, count);
}

HRESULT KyTable::deleteRows(int32_t row, int32_t count) {
  RETERRIF(!m_grid.hasRow(row) || count < 0, E_INVALIDARG);
  writeEnabled();
  return m_grid.deleteRows(row, count);
}

HRESULT KyTable::moveRows(int32_t from, int32_t to, int32_t count) {
  writeEnabled();
  return m_grid.moveRows(from, to, count);
}

HRESULT KyTable::getRowSection(int32_t row, int32_t& section) {
  RETERRIF(!m_grid.hasRow(row), E_INVALIDARG);
  section = m_grid.row(row).section;
  return S_OK;
}

HRESULT KyTable::setRowSection(int32_t row, int32_t section) {
  RETERRIF(!m_grid.hasRow(row), E_INVALIDARG);
  writeEnabled();
  m_grid.row(row).section = section;
  return S_OK;
}

HRESULT KyTable::getRowHiddenAbs(int32_t row) {
  RETERRIF(!m_grid.hasRow(row), E_INVALIDARG);
  return m_grid.row(row).hidden ? S_FALSE : S_OK;
}

HRESULT KyTable::setRowHidden(int32_t row, bool hidden) {
  RETERRIF(!m_grid.hasRow(row), E_INVALIDARG);
  writeEnabled();
  m_grid.row(row).hidden = hidden;
  return S_OK;
}

int32_t KyTable::getRowRel(int32_t row) {
  if (!m_grid.hasRow(row) || m_grid.row(row).hidden) return -1;
  int32_t rel = 0;
  for (int32_t r = 0; r < row; ++r) rel += m_grid.row(r).hidden ? 0 : 1;
  return rel;
}

int32_t KyTable::getRowAbs(int32_t rel) {
  if (rel < 0) return -1;
  for (int32_t r = 0; r < m_grid.rowCount(); ++r)
    if (!m_grid.row(r).hidden && rel-- == 0) return r;
  return -1;
}

HRESULT KyTable::setRowHeight(int32_t row, double height) {
  RETERRIF(!m_grid.hasRow(row) || !std::isfinite(height) || height < 0.0, E_INVALIDARG);
  writeEnabled();
  m_grid.row(row).height = height;
  return S_OK;
}

HRESULT KyTable::copyRows(int32_t from, int32_t to, int32_t count, bool flag) {
  writeEnabled();
  return m_grid.copyRows(from, to, count, flag);
}

// ---------------------------------------------------------------- columns

HRESULT KyTable::setColCount(int32_t count) {
  RETERRIF(count < 0 || count > KyTableGrid::kMaxCols, E_INVALIDARG);
  writeEnabled();
  return m_grid.setColCount(count);
}

HRESULT KyTable::setColWidth(int32_t col, double width) {
  RETERRIF(col < 0 || col >= m_grid.colCount() || !std::isfinite(width) || width < 0.0, E_INVALIDARG);
  writeEnabled();
  m_grid.setWidth(col, width);
  return S_OK;
}

HRESULT KyTable::deleteCols(int32_t col, int32_t count) {
  writeEnabled();
  return m_grid.deleteCols(col, count);
}

HRESULT KyTable::copyCols(int32_t from, int32_t to, int32_t count, bool flag) {
  writeEnabled();
  return m_grid.copyCols(from, to, count, flag);
}

// ---------------------------------------------------------------- cells

HRESULT KyTable::getCellText(KyrStringW& text, int32_t row, int32_t col) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  const KyTableCell& cell = m_grid.cell(row, col);
  text = cell.formula.empty() ? cell.text.c_str() : evaluate(row, col).text.c_str();
  return S_OK;
}

HRESULT KyTable::setCellText(int32_t row, int32_t col, const wchar_t* text) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  writeEnabled();
  KyTableCell& cell = m_grid.cell(row, col);
  cell.text = text ? text : L"";
  cell.formula.clear();
  return S_OK;
}

HRESULT KyTable::getCellFormula(KyrStringW& formula, int32_t row, int32_t col) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  formula = m_grid.cell(row, col).formula.c_str();
  return S_OK;
}

HRESULT KyTable::setCellFormula(int32_t row, int32_t col, const wchar_t* formula) {
  if (!formula || formula[0] != L'=') return setCellText(row, col, formula);
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  writeEnabled();
  KyTableCell& cell = m_grid.cell(row, col);
  cell.formula = formula;
  cell.text.clear();
  return S_OK;
}

HRESULT KyTable::setCellGeometry(int32_t row, int32_t col, const kyrGeomEntArray& geometry, int32_t flag) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  writeEnabled();
  KyTableCell& cell = m_grid.cell(row, col);
  cell.geometry = geometry;
  cell.geometryFlag = flag;
  return S_OK;
}

HRESULT KyTable::getCellGeometry(int32_t row, int32_t col, kyrGeomEntArray& geometry) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  geometry = m_grid.cell(row, col).geometry;
  return S_OK;
}

HRESULT KyTable::setCellTable(int32_t row, int32_t col, const kyrWorkID& table) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  // A table inside itself would draw without end.
  RETERRIF(!table.IsNull() && table == ID(), E_INVALIDARG);
  writeEnabled();
  m_grid.cell(row, col).nested = table;
  return S_OK;
}

HRESULT KyTable::setCellBlock(int32_t row, int32_t col, const wchar_t* name) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  writeEnabled();
  m_grid.cell(row, col).block = name ? name : L"";
  return S_OK;
}

HRESULT KyTable::getCellBlock(int32_t row, int32_t col, KyrStringW& name) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  name = m_grid.cell(row, col).block.c_str();
  return S_OK;
}

HRESULT KyTable::getCellFormat(int32_t row, int32_t col, int32_t property, KYRVariant& value) {
  RETERRIF(!m_grid.hasCell(row, col) || property < 1 || property > kKyTableFormatCount, E_INVALIDARG);
  const KyTableCell& cell = m_grid.cell(row, col);
  switch (formatKind(property)) {
    case FormatKind::Text: value = KYRVariant(cell.style.c_str()); break;
    case FormatKind::Real: value = KYRVariant(cell.format[property]); break;
    case FormatKind::Bool: value = KYRVariant(cell.format[property] != 0.0); break;
    case FormatKind::Int: value = KYRVariant(int32_t(cell.format[property])); break;
  }
  return S_OK;
}

HRESULT KyTable::setCellFormat(int32_t row, int32_t col, int32_t property, const KYRVariant& value) {
  RETERRIF(!m_grid.hasCell(row, col) || property < 1 || property > kKyTableFormatCount, E_INVALIDARG);
  double number = 0.0;
  switch (formatKind(property)) {
    case FormatKind::Text: break;
    case FormatKind::Real:
      number = value.GetAsDouble();
      RETERRIF(!std::isfinite(number), E_INVALIDARG);
      // Sizes are never negative; the rotation may be.
      RETERRIF(property != 11 && number < 0.0, E_INVALIDARG);
      break;
    case FormatKind::Bool: number = value.GetAsBool() ? 1.0 : 0.0; break;
    case FormatKind::Int:
      if (value.GetType() == KYRVariant::kDouble) {
        const double d = value.GetAsDouble();
        RETERRIF(!std::isfinite(d) || std::fabs(d) > 2147483647.0, E_INVALIDARG);
        number = double(int32_t(std::lround(d)));
      } else {
        number = double(value.GetAsInt());
      }
      break;
  }
  writeEnabled();
  KyTableCell& cell = m_grid.cell(row, col);
  if (formatKind(property) == FormatKind::Text)
    cell.style = value.GetAsString().c_str();
  else
    cell.format[property] = number;
  return S_OK;
}

HRESULT KyTable::getCellEdge(int32_t row, int32_t col, int32_t edge, int32_t& value) {
  RETERRIF(!m_grid.hasCell(row, col), E_INVALIDARG);
  for (int32_t side = 0; side < 4; ++side)
    if (edge == (1 << side)) {
      value = m_grid.cell(row, col).edges[side];
      return S_OK;
    }
  return E_INVALIDARG;
}

HRESULT KyTable::setCellEdge(int32_t row, int32_t col, int32_t edgeMask, int32_t value) {
  RETERRIF(!m_grid.hasCell(row, col) || (edgeMask & 15) == 0, E_INVALIDARG);
  RETERRIF(value < kKyTableEdgeNone || value > 211, E_INVALIDARG);  // weights end at 2.11 mm
  writeEnabled();
  for (int32_t side = 0; side < 4; ++side)
    if (edgeMask & (1 << side)) m_grid.cell(row, col).edges[side] = value;
  return S_OK;
}

HRESULT KyTable::mergeCells(const KyTableRange& range) {
  RETERRIF(!m_grid.validRange(range), E_INVALIDARG);
  writeEnabled();
  return m_grid.merge(range);
}

HRESULT KyTable::unmergeCells(const KyTableRange& range) {
  RETERRIF(!m_grid.validRange(range), E_INVALIDARG);
  writeEnabled();
  return m_grid.unmerge(range);
}

HRESULT KyTable::getCellCorners(const KyTableRange& range, KyGePoint3d& topLeft, KyGePoint3d& bottomRight) {
  RETERRIF(!m_grid.validRange(range), E_INVALIDARG);
  const Layout lay = layout();
  topLeft = KyGePoint3d(lay.x[size_t(range.left)], lay.y[size_t(range.top)], 0.0);
  bottomRight = KyGePoint3d(lay.x[size_t(range.right) + 1], lay.y[size_t(range.bottom) + 1], 0.0);
  return S_OK;
}

// ---------------------------------------------------------------- whole table

HRESULT KyTable::setStyleFlag1(int32_t value) {
  writeEnabled();
  m_styleFlag1 = value;
  return S_OK;
}

HRESULT KyTable::setStyleFlag2(int32_t value) {
  writeEnabled();
  m_styleFlag2 = value;
  return S_OK;
}

HRESULT KyTable::getMatrix(KyGeMatrix3d& matrix) {
  const double s = getScale();
  const KyGeVector3d x = m_xAxis * s;
  const KyGeVector3d y = KyGeVector3d::kZAxis.crossProduct(m_xAxis) * s;
  matrix.setCoordSystem(m_origin, x, y, KyGeVector3d::kZAxis * s);
  return S_OK;
}

HRESULT KyTable::setPosition(const KyGePoint3d& topLeft) {
  RETERRIF(!kyrFinite(topLeft), E_INVALIDARG);
  writeEnabled();
  m_origin = topLeft;
  return S_OK;
}

HRESULT KyTable::update() {
  IKyDbObject* db = getDbObject();
  return db ? db->update() : S_FALSE;
}

// ---------------------------------------------------------------- references and formulas

HRESULT KyTable::GetObjectReference(const kyrWorkID& id, KyrStringW& name) {
  RETERRIF(id.IsNull(), E_INVALIDARG);
  size_t index = 0;
  while (index < m_refs.size() && !(m_refs[index] == id)) ++index;
  if (index == m_refs.size()) {
    RETERRIF(m_refs.size() >= size_t(kMaxReferences), E_OUTOFMEMORY);
    writeEnabled();
    m_refs.push_back(id);
  }
  name = (L"R" + std::to_wstring(index + 1)).c_str();
  return S_OK;
}

int32_t KyTable::referenceIndex(const std::wstring& reference) const {
  if (reference.size() < 2 || reference[0] != L'R') return -1;
  size_t index = 0;
  for (size_t i = 1; i < reference.size(); ++i) {
    if (!std::iswdigit(reference[i]) || index > size_t(kMaxReferences)) return -1;
    index = index * 10 + size_t(reference[i] - L'0');
  }
  return index >= 1 && index <= m_refs.size() ? int32_t(index - 1) : -1;
}

bool KyTable::property(const std::wstring& reference, const std::wstring& name, KyTableValue& value) {
  const int32_t index = referenceIndex(reference);
  if (index < 0 || !gpKyObjManager) return false;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_refs[size_t(index)]), false);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object.p);
  KYRVariant v;
  if (!db || FAILED(db->getProperty(name.c_str(), 0, v))) return false;
  switch (v.GetType()) {
    case KYRVariant::kInt:
    case KYRVariant::kInt64:
    case KYRVariant::kDouble:
      value.isNumber = true;
      value.number = v.GetAsDouble();
      return std::isfinite(value.number);
    default: value.text = v.GetAsString().c_str(); return true;
  }
}

bool KyTable::picture(const std::wstring& reference, const std::wstring&, kyrGeomEntArray& geometry) {
  const int32_t index = referenceIndex(reference);
  if (index < 0 || !gpKyObjManager) return false;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_refs[size_t(index)]), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
  return db && SUCCEEDED(db->getGeometry(geometry));
}

KyTableFormulaResult KyTable::evaluate(int32_t row, int32_t col) {
  const KyTableCell& cell = m_grid.cell(row, col);
  return kyrEvaluateTableFormula(cell.formula, *this, int32_t(cell.format[12]));
}

// ---------------------------------------------------------------- properties

HRESULT KyTable::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  names.RemoveAll();
  names.Add(KyrStringW(L"Title"));
  for (const auto& [name, value] : m_properties) names.Add(KyrStringW(name.c_str()));
  return S_OK;
}

HRESULT KyTable::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  RETERRIF(!name, E_INVALIDARG);
  if (std::wstring(name) == L"Title") {
    value = KYRVariant(m_title.c_str());
    return S_OK;
  }
  for (const auto& [key, kept] : m_properties)
    if (key == name) {
      value = kept;
      return S_OK;
    }
  return E_INVALIDARG;
}

HRESULT KyTable::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  RETERRIF(!name || !*name, E_INVALIDARG);
  writeEnabled();
  if (std::wstring(name) == L"Title") {
    m_title = value.GetAsString().c_str();
    return S_OK;
  }
  for (auto& [key, kept] : m_properties)
    if (key == name) {
      kept = value;
      return S_OK;
    }
  RETERRIF(m_properties.size() >= size_t(kMaxProperties), E_OUTOFMEMORY);
  m_properties.emplace_back(name, value);
  return S_OK;
}

// ---------------------------------------------------------------- stream

HRESULT KyTable::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  m_grid.write(stream);
  kyrWorkIDArray refs;
  for (const kyrWorkID& id : m_refs) refs.Add(id);
  stream->putWorkIDArr(refs);
  stream->putString(m_title.c_str());
  KyrNamedValueArray properties;
  for (const auto& [name, value] : m_properties) properties.Add(KyrNamedValue{KyrStringW(name.c_str()), value, 0});
  stream->putNamedValues(properties);
  stream->putDword(DWORD(m_styleFlag1));
  stream->putDword(DWORD(m_styleFlag2));
  stream->putPoint(m_origin);
  stream->putVector(m_xAxis);
  stream->putDouble(getScale());
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT KyTable::onRead(IKyrStream* stream) {
  if (const HRESULT opened = kyrOpenReadBlock(stream, L"KyTable", kMajor); opened != S_OK) return opened;
  // Everything is read into locals first: a bad block leaves the table as it was.
  KyTableGrid grid;
  HRESULT hr = grid.read(stream);
  kyrWorkIDArray refs;
  KyrStringW title;
  KyrNamedValueArray properties;
  int32_t flag1 = 0, flag2 = 0;
  KyGePoint3d origin;
  KyGeVector3d xAxis;
  double scale = 1.0;
  if (SUCCEEDED(hr)) {
    stream->getWorkIDArr(refs);
    stream->getString(title);
    stream->getNamedValues(properties);
    stream->getDword(flag1);
    stream->getDword(flag2);
    stream->getPoint(origin);
    stream->getVector(xAxis);
    hr = stream->getDouble(scale);
  }
  stream->readVersionBlockEnd();
  if (SUCCEEDED(hr)) hr = stream->getError();
  ERRRET2(hr);
  RETERRIF(!kyrFinite(origin) || !kyrFinite(KyGePoint3d(xAxis.x, xAxis.y, xAxis.z)) || xAxis.isZeroLength(), E_FAIL);
  RETERRIF(!(scale > 0.0) || !std::isfinite(scale) || refs.GetSize() > kMaxReferences || properties.GetSize() > kMaxProperties, E_FAIL);
  m_grid = std::move(grid);
  m_refs.clear();
  for (const kyrWorkID& id : refs) m_refs.push_back(id);
  m_title = title.c_str();
  m_properties.clear();
  for (const KyrNamedValue& p : properties) m_properties.emplace_back(p.m_name.c_str(), p.m_value);
  m_styleFlag1 = flag1;
  m_styleFlag2 = flag2;
  m_origin = origin;
  m_xAxis = xAxis.normal();
  m_scale = scale;
  return S_OK;
}

HRESULT KyTable::copyFrom(IKyEntity* other, DWORD) { return kyrCopyByStream(this, other); }

HRESULT KyTable::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != kKyNotifyCreated) return S_FALSE;
  scaleToDrawingSide();
  return S_OK;
}

// ---------------------------------------------------------------- placement and editing

namespace {

// Keeps the table's corner under the cursor while the user places it.
class PlacementSink : public IUniEntMonitorSink {
 public:
  explicit PlacementSink(KyTable& table) : m_table(table) {}
  void ActiveEnt(KyPickResult& pick, bool& accept) override {
    accept = true;
    if (std::isfinite(pick.m_point.x) && std::isfinite(pick.m_point.y)) m_table.setPosition(pick.m_point);
  }

 private:
  KyTable& m_table;
};

}  // namespace

HRESULT KyTable::placeObject(DWORD flags, KyrArray<NamedParserVal>*) {
  if (flags & kKyPlace_Interactive) {
    MObjPtr<IEntityMonitor> monitor(kyrCreateEntityMonitor(), false);
    RETERRIF(!monitor, E_FAIL);
    PlacementSink sink(*this);
    KyEntityMonitorParams params;
    ERRRET2(monitor->Init(&sink, params));
    if (!ID().IsNull()) {
      kyrWorkIDArray own;
      own.Add(ID());
      monitor->SetOwnObjects(own);
    }
    KyPickResult pick;
    const HRESULT hr = monitor->GetInput(L"Table insertion point:", kyInputPoint, pick);
    // Enter or a cancel both leave the table unplaced.
    if (hr != S_OK) return E_ABORT;
    ERRRET2(setPosition(pick.m_point));
  }
  if (!getDbObject() && gpKyObjManager) {
    ERRRET2(gpKyObjManager->addToDocument(this, nullptr));
  }
  update();
  return S_OK;
}

HRESULT KyTable::onTransform(const KyGeMatrix3d& matrix) {
  KyGePoint3d origin = m_origin;
  KyGeVector3d xAxis = m_xAxis;
  origin.transformBy(matrix);
  xAxis.transformBy(matrix);
  RETERRIF(!kyrFinite(origin) || !kyrFinite(KyGePoint3d(xAxis.x, xAxis.y, xAxis.z)) || xAxis.isZeroLength(), E_INVALIDARG);
  writeEnabled();
  const double factor = xAxis.length();
  m_origin = origin;
  m_xAxis = xAxis.normal();
  // A scaling transform scales the table (sizes stay paper millimetres).
  if (std::fabs(factor - 1.0) > 1e-12) setScale(getScale() * factor);
  return S_OK;
}

HRESULT KyTable::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  points.Add(m_origin);
  return S_OK;
}

HRESULT KyTable::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  for (int32_t i : indices) {
    if (i == 0) return setPosition(m_origin + offset);
  }
  return S_FALSE;
}

HRESULT KyTable::onExplode(kyrGeomEntArray& parts) { return kyrDrawnParts(this, parts); }

HRESULT KyTable::getBoundBlock(_kyrBoundBlock& box) { return kyrDrawnBounds(this, box); }

// Registered with the objects manager whenever the platform starts it.
namespace {
struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterTable); }
} g_registration;
}  // namespace

void kyrRegisterTable(IKyObjectsManager* manager) {
  if (!manager) return;
  for (const CLSID& cls : {CLSID_KyTable, CLSID_KyTableObject, CLSID_KyTableElement})
    manager->registerClass(cls, CreateAnything<KyTable>, L"Table", -1, L"KyTable", 0, nullptr);
}
