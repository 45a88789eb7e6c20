// The bar entity: construction, faces, forwarding setters, drawing, edits and the double click.
#include "kyRod.h"

#include <cmath>
#include <cwchar>
#include <new>
#include <string>

#include "kyRodResources.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfHelpers.h"
#include "module/rfModuleEntry.h"
#include "module/rfResources.h"

namespace {
constexpr DWORD kNoInteraction = 1;
constexpr DWORD kSegmentsOutdatedModes = 0x2C0;
constexpr DWORD kEditByDoubleClick = 0x200;
constexpr DWORD kCopyView = 0x1000000;
constexpr int32_t kGeometryRefFlags = 0x1333;
// The custom-entity base's real value (its drawing order) of bars.
constexpr double kCustomEntityValue = 7050.0;

// The geometry face: a small object that holds the bar and hands its axis out and in.
class RodGeometryFace final : public IKyGeometry {
 public:
  explicit RodGeometryFace(VeskRod* rod) : m_rod(rod) {
    kyrLiveObjectEnter(this, sizeof(RodGeometryFace));
    object()->AddRef();
  }
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(iid, IID_IKyGeometry) || IsEqualIID(iid, IID_IUnknown)) {
      *ppv = static_cast<IKyGeometry*>(this);
      AddRef();
      return S_OK;
    }
    return object()->QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ULONG(++m_cRef); }
  ULONG Release() override {
    const LONG n = --m_cRef;
    if (n == 0) delete this;
    return ULONG(n);
  }
  HRESULT getGeometry(KyrEntityGeometry& geometry) override {
    geometry = m_rod->GetAxisGeometry();
    return S_OK;
  }
  HRESULT setGeometry(const KyrEntityGeometry& geometry) override { return m_rod->SetGeometry(geometry); }

 private:
  ~RodGeometryFace() {
    object()->Release();
    kyrLiveObjectLeave(this);
  }
  IKyObject* object() const { return static_cast<IKyObject*>(static_cast<IVeskRod*>(m_rod)); }
  VeskRod* m_rod;
  LONG m_cRef = 1;
};

template <class T>
HRESULT createObject(IKyObject** object) {
  RETERRIF(!object, E_INVALIDARG);
  *object = nullptr;
  T* made = nullptr;
  try {
    made = new T();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  *object = static_cast<IKyObject*>(static_cast<IVeskRod*>(made));
  return S_OK;
}

bool isSpace(wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\t'; }

std::wstring trimmed(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}
}  // namespace

// ---- length texts ----

KyrStringW FormatRodLengthText(double value, double bendFactor) {
  std::wstring text;
  if (std::fabs(value) <= 1e-4) {
    text = std::wstring(FormatDouble(bendFactor, 7, true).c_str()) + L"d";
  } else {
    text = FormatDouble(std::fabs(value), 7, true).c_str();
    if (value < 0) text += L"d";
  }
  if (text == L"1d") text = L"d";
  return KyrStringW(text.c_str());
}

HRESULT ParseRodLengthText(const KyrStringW& text, double& value) {
  std::wstring s = trimmed(text.c_str());
  bool diameters = false;
  if (!s.empty() && (s.back() == L'd' || s.back() == L'D')) {
    diameters = true;
    s = trimmed(s.substr(0, s.size() - 1));
  }
  double v = 1.0;
  if (!s.empty()) {
    wchar_t* end = nullptr;
    v = std::wcstod(s.c_str(), &end);
    if (end == s.c_str() || *end != 0 || !std::isfinite(v)) return DISP_E_TYPEMISMATCH;
  }
  if (v < 0) return DISP_E_OVERFLOW;
  value = diameters ? -v : v;
  return S_OK;
}

const KyrStringArray& RodPanelProperties() {
  static const KyrStringArray names = [] {
    KyrStringArray a;
    for (const wchar_t* n : {L"Start release", L"End release", L"Start anker", L"End anker", L"Start anker radius",
                             L"End anker radius"})
      a.Add(n);
    return a;
  }();
  return names;
}

// ---- construction and identity ----

VeskRod::VeskRod() {
  m_dwFlags = 2;
  m_nValue = 0;
  m_dZOrder = kCustomEntityValue;
  m_view = kRodViewOutline;
  m_bOutlineOption = m_bShowBlanket = false;
  m_bSegmentsOutdated = false;
  m_rod.AddObserver(this);
  m_bSketchChanged = false;
}

VeskRod::~VeskRod() { m_rod.RemoveObserver(this); }

HRESULT VeskRod::QueryInterface(REFIID iid, void** ppv) {
  RETERRIF(!ppv, E_INVALIDARG);
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IVeskRod)) {
    *ppv = static_cast<IVeskRod*>(this);
    AddRef();
    return S_OK;
  }
  if (IsEqualIID(iid, IID_IKyPolyline)) {
    *ppv = static_cast<IKyPolyline*>(this);
    AddRef();
    return S_OK;
  }
  if (IsEqualIID(iid, IID_IKyGeometry)) {
    *ppv = static_cast<IKyGeometry*>(new (std::nothrow) RodGeometryFace(this));
    return *ppv ? S_OK : E_OUTOFMEMORY;
  }
  if (IsEqualIID(iid, IID_VeskRodImpl)) {
    *ppv = static_cast<IKyObject*>(static_cast<IVeskRod*>(this));
    AddRef();
    return S_OK;
  }
  return VeskBaseRod::QueryInterface(iid, ppv);
}

VeskRod* VeskRod::FromObject(IKyObject* object) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_VeskRodImpl, &part)) || !part) return nullptr;
  IKyObject* face = static_cast<IKyObject*>(part);
  VeskRod* rod = dynamic_cast<VeskRod*>(face);
  face->Release();
  return rod;
}

VeskClamp::VeskClamp() { m_rod.setAxisMethod(0); }

HRESULT VeskClamp::QueryInterface(REFIID iid, void** ppv) {
  RETERRIF(!ppv, E_INVALIDARG);
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IVeskClamp)) {
    *ppv = static_cast<IVeskClamp*>(this);
    AddRef();
    return S_OK;
  }
  if (IsEqualIID(iid, IID_VeskClampImpl)) {
    *ppv = static_cast<IKyObject*>(static_cast<IVeskRod*>(this));
    AddRef();
    return S_OK;
  }
  return VeskRod::QueryInterface(iid, ppv);
}

HRESULT VeskReFrame::QueryInterface(REFIID iid, void** ppv) {
  RETERRIF(!ppv, E_INVALIDARG);
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IVeskReFrame)) {
    *ppv = static_cast<IVeskReFrame*>(this);
    AddRef();
    return S_OK;
  }
  return VeskRod::QueryInterface(iid, ppv);
}

HRESULT CreateVeskRod(IKyObject** object) { return createObject<VeskRod>(object); }
HRESULT CreateVeskClamp(IKyObject** object) { return createObject<VeskClamp>(object); }
HRESULT CreateVeskReFrame(IKyObject** object) { return createObject<VeskReFrame>(object); }

HRESULT CreateVeskRodTrajectory(IKyObject** object) {
  RETERRIF(!object, E_INVALIDARG);
  VeskRodTrajectory* made = nullptr;
  try {
    made = new VeskRodTrajectory();
  } catch (const std::bad_alloc&) {
  }
  *object = made ? static_cast<IKyObject*>(static_cast<IVeskRodTrajectory*>(made)) : nullptr;
  return S_OK;
}

bool VeskRod::inDocument() {
  if (ID().IsNull()) return false;
  IKyDbObject* db = getDbObject();
  if (!db) return false;
  const GUID doc = db->getDocumentID();
  return !IsEqualGUID(doc, GUID_NULL);
}

// ---- base rod overridables ----

bool VeskRod::IsStraightBar() {
  const kyrPline3d& base = m_rod.getBase();
  return base.numVerts() == 2 && !base.isClosed() && std::fabs(base.getBulgeAt(0)) <= 1e-4;
}

MObjPtr<IKyObject> VeskRod::GetRodTable() {
  if (!gpKyObjManager) return MObjPtr<IKyObject>();
  return MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IVeskRodTable, 0), false);
}

HRESULT VeskRod::GetBestPoint(KyGeometryParam& param) {
  MObjPtr<IKyDbEntity> owner(queryDbEntity(), false);
  if (!owner) return E_NOINTERFACE;
  kyrPline3d axis;
  m_rod.GetAxis(axis, fAxisFull);
  auto middleOf = [&](int j, KyGePoint3d& p) {
    if (j < 0 || j >= axis.numSegs()) return false;
    std::unique_ptr<KyGeCurve3d> c(axis.getSegAt(j));
    if (!c) return false;
    KyGeInterval range;
    c->getInterval(range);
    p = c->evalPoint(0.5 * range.lowerBound() + 0.5 * range.upperBound());
    return true;
  };
  KyGePoint3d p;
  if (m_rod.getSegmentsCount() > 0 && middleOf(m_rod.getAxisSegment(0), p)) {
    const HRESULT hr = owner->getParamAtPoint(param, p);
    if (SUCCEEDED(hr)) return hr;
  }
  if (middleOf(0, p)) return owner->getParamAtPoint(param, p);
  if (axis.numVerts() == 0) return E_FAIL;
  return owner->getParamAtPoint(param, axis.getPointAt(0));
}

// ---- forwarding setters ----

namespace {
const wchar_t* endName(int end, const wchar_t* start, const wchar_t* finish) { return end == 0 ? start : finish; }
}  // namespace

HRESULT VeskRod::SetView(int32_t view) {
  if (view < kRodViewLine || view > kRodViewOutlineNoAxis) return E_INVALIDARG;
  if (view == m_view) return S_FALSE;
  writeEnabled();
  m_view = view;
  NotifyPropertyChanged(L"View");
  if (view == kRodViewSketch) m_bSegmentsOutdated = true;
  return S_OK;
}

HRESULT VeskRod::SetOutlineOption(bool fill) {
  if (fill == m_bOutlineOption) return S_FALSE;
  writeEnabled();
  m_bOutlineOption = fill;
  return S_OK;
}

HRESULT VeskRod::SetShowBlanket(bool show) {
  if (show == m_bShowBlanket) return S_FALSE;
  writeEnabled();
  m_bShowBlanket = show;
  NotifyPropertyChanged(L"Show blanket");
  return S_OK;
}

HRESULT VeskRod::setOffset(double offset) {
  const HRESULT hr = m_rod.setOffset(offset);
  if (hr == S_OK) {
    NotifyPropertyChanged(L"Offset");
    NotifyPropertyChanged(L"Mass");
  }
  return hr;
}

HRESULT VeskRod::setExtension(int end, double length) {
  const HRESULT hr = m_rod.setExtension(end, length);
  if (hr == S_OK) {
    NotifyPropertyChanged(endName(end, L"Start release", L"End release"));
    NotifyPropertyChanged(L"Mass");
  }
  return hr;
}

HRESULT VeskRod::SetBendFactor(double factor) {
  const HRESULT hr = m_rod.SetBendFactor(factor);
  if (hr == S_OK) {
    NotifyPropertyChanged(L"Bend radius factor");
    NotifyPropertyChanged(L"Length");
    NotifyPropertyChanged(L"Mass");
  }
  return hr;
}

HRESULT VeskRod::setAnker(int end, int32_t kind) {
  const HRESULT hr = m_rod.setAnker(end, kind);
  if (hr == S_OK) {
    NotifyPropertyChanged(endName(end, L"Start anker", L"End anker"));
    NotifyPropertyChanged(L"Mass");
  }
  return hr;
}

HRESULT VeskRod::setAnkerLength(int end, double length) {
  const HRESULT hr = m_rod.setAnkerLength(end, length);
  if (hr == S_OK) NotifyPropertyChanged(L"Mass");
  return hr;
}

HRESULT VeskRod::setAnkerRadius(int end, double radius) {
  const HRESULT hr = m_rod.setAnkerRadius(end, radius);
  if (hr == S_OK) {
    NotifyPropertyChanged(endName(end, L"Start anker radius", L"End anker radius"));
    NotifyPropertyChanged(L"Mass");
  }
  return hr;
}

HRESULT VeskRod::setBendSide(int knot, bool inverted) {
  const HRESULT hr = m_rod.setKnotInverted(knot, inverted);
  if (hr == S_OK) NotifyPropertyChanged(L"Mass");
  return hr;
}

HRESULT VeskRod::setKnot(int knot, const KyGePoint3d& point) {
  const HRESULT hr = m_rod.setKnot(knot, point);
  if (hr == S_OK) {
    NotifyPropertyChanged(L"Mass");
    NotifyPropertyChanged(L"Length");
  }
  return hr;
}

HRESULT VeskRod::setKnotRadius(int knot, double radius) {
  const HRESULT hr = m_rod.setKnotRadius(knot, radius);
  if (hr == S_OK) NotifyPropertyChanged(L"Mass");
  return hr;
}

HRESULT VeskRod::Clear() {
  const HRESULT hr = m_rod.Clear();
  if (hr == S_OK) NotifyPropertyChanged(L"Mass");
  return hr;
}

HRESULT VeskRod::addKnot(const KyGePoint3d& point, int index) {
  const HRESULT hr = m_rod.addKnot(point, index);
  if (hr == S_OK && index != -1) {
    NotifyPropertyChanged(L"Mass");
    NotifyPropertyChanged(L"Length");
  }
  return hr;
}

HRESULT VeskRod::delKnot(int knot) {
  const HRESULT hr = m_rod.delKnot(knot);
  if (hr == S_OK) NotifyPropertyChanged(L"Mass");
  return hr;
}

HRESULT VeskRod::SetAxisPolyline(const kyrPline3d& pline) {
  const HRESULT hr = m_rod.setBase(pline);
  if (hr == S_OK) {
    NotifyPropertyChanged(L"Length");
    NotifyPropertyChanged(L"Mass");
  }
  return hr;
}

// ---- positions ----

int VeskRod::getSegmentByParam(const KyGeometryParam& position) { return m_rod.getSegmentByParam(VeskRodParam(position)); }

HRESULT VeskRod::getNormalPointAtParam(KyGePoint3d& point, const KyGeometryParam& position, double offset) {
  return m_rod.getOffsetPointAtParam(point, VeskRodParam(position), offset);
}

HRESULT VeskRod::getParamAtPoint(KyGeometryParam& position, const KyGePoint3d& point, int32_t flags) {
  VeskRodParam prm(position);
  const HRESULT hr = m_rod.getParamAtPoint(prm, point, flags);
  position = prm;
  position.m_id = ID();
  return hr;
}

HRESULT VeskRod::getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) {
  return getParamAtPoint(param, point, kGeometryRefFlags);
}

HRESULT VeskRod::getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) {
  return m_rod.getPointAtParam(point, VeskRodParam(param));
}

HRESULT VeskRod::upgradeParam(KyGeometryParam& param) {
  VeskRodParam prm(param);
  const HRESULT hr = m_rod.upgradeParam(prm);
  param = prm;
  return hr;
}

KyGeometryParam& VeskRod::GetKnotSnap(int knot) {
  static KyGeometryParam none;
  const RodKnot* k = m_rod.getKnotData(knot);
  if (!k) {
    none = KyGeometryParam();
    return none;
  }
  return const_cast<RodKnot*>(k)->m_snap;
}

MObjPtr<IVeskRodTrajectory> VeskRod::CreateSegmentTrajectory(int baseSegment, bool plusSide) {
  VeskRodParam prm;
  prm.setVersion(1);
  prm.setSegment(baseSegment);
  prm.setSide(plusSide ? 2 : 3);
  prm.setEnd(VeskRodParam::kBody);
  prm.setCodirectional(true);
  prm.setIntermediate(false);
  prm.setParam(0);
  prm.m_id = ID();
  return CreateTrajectory(prm);
}

MObjPtr<IVeskRodTrajectory> VeskRod::CreateTrajectory(const KyGeometryParam& position) {
  try {
    return MObjPtr<IVeskRodTrajectory>(new VeskRodTrajectory(position), false);
  } catch (const std::bad_alloc&) {
    return MObjPtr<IVeskRodTrajectory>();
  }
}

// ---- geometry faces ----

KyrEntityGeometry VeskRod::GetAxisGeometry() { return m_rod.getAxisGeometry(); }

HRESULT VeskRod::SetGeometry(const KyrEntityGeometry& geometry) {
  if (geometry.geometryType() != kKyrPolyline || !geometry.pline()) return E_ACCESSDENIED;
  return SetAxisPolyline(*geometry.pline());
}

kyrPline3d VeskRod::GetPolyline() {
  const KyrEntityGeometry& g = m_rod.getAxisGeometry();
  return g.pline() ? *g.pline() : kyrPline3d();
}

HRESULT VeskRod::SetPolyline(const kyrPline3d& pline) { return SetGeometry(KyrEntityGeometry(pline)); }

HRESULT VeskRod::addVertex(const KyGePoint3d& pt, double /*bulge*/, double /*startWidth*/, double /*endWidth*/,
                           const KyGeVector3d& /*normal*/, const KyGeTol& /*tol*/) {
  return addKnot(pt, -1);
}

HRESULT VeskRod::getDistAtPoint(const KyGePoint3d& p, double& dist) {
  const kyrPline3d axis = GetPolyline();
  return axis.getDistAtPoint(axis.closestPointTo(p), dist) ? S_OK : E_FAIL;
}

// A bar closes only by its clamp closure, never by its knot polyline.
HRESULT VeskRod::setClosed(bool /*closed*/) { return E_NOTIMPL; }

MObjPtr<IKyObject> VeskRod::GetHostObject() {
  IKyDbEntity* host = queryDbEntity();
  return MObjPtr<IKyObject>(host ? static_cast<IKyObject*>(host) : nullptr, false);
}

HRESULT VeskRod::GetKnotPoints(KyrArray<KyGePoint3d>& points) {
  if (m_idAxisSource.IsNull())
    for (int i = 0; i < m_rod.getKnotsCount(); ++i) points.Add(m_rod.getKnot(i));
  return S_OK;
}

HRESULT VeskRod::MoveStretchPoints(const kyrIntArray& indices, const KyGeVector3d& offset, bool all) {
  m_rod.Update();
  const int knots = m_rod.getKnotsCount();
  for (int32_t n = 0; n < indices.GetSize(); ++n) {
    const int i = indices[n];
    if (i < 0 || i >= knots) continue;
    writeEnabled();
    setKnot(i, m_rod.getKnot(i) + offset);
    if (!all) return S_OK;
  }
  // Bend handles follow the knots: each arc of the axis by its middle.
  kyrPline3d axis;
  m_rod.GetAxis(axis, fAxisFull);
  int counter = knots, arc = 0;
  for (int j = 0; j < axis.numSegs(); ++j) {
    if (axis.segType(j) != kyrPline3d::kArc) continue;
    bool asked = false;
    for (int32_t n = 0; n < indices.GetSize(); ++n) asked = asked || indices[n] == counter;
    if (asked) {
      KyGeCircArc3d a;
      if (axis.getArcSegAt(j, a)) {
        KyGeInterval range;
        a.getInterval(range);
        const KyGePoint3d middle = a.evalPoint(0.5 * (range.lowerBound() + range.upperBound())) + offset;
        setKnotRadius(arc + 1, (middle - a.center()).length());
        if (!all) return S_OK;
      }
    }
    ++counter;
    ++arc;
  }
  return S_OK;
}

HRESULT VeskRod::GetOutlineGeometry(KyrEntityGeometry& geometry, kyrWorkIDArray* ids) {
  kyrPline3d line;
  m_rod.OffsetPolyline(line, m_rod.getBase(), m_rod.getOffset());
  geometry = KyrEntityGeometry(line);
  if (ids) {
    ids->Add(ID());
    ids->Add(GetNoteId());
    for (const kyrWorkID& id : m_idsSegmentObjects) ids->Add(id);
  }
  return S_OK;
}

HRESULT VeskRod::getParameterIds(kyrIntArray& ids) {
  ids.RemoveAll();
  for (int32_t id : {30021, 30022, 30023, 30024, 30025}) ids.Add(id);
  return S_OK;
}

// ---- entity callbacks ----

HRESULT VeskRod::onDraw(IKyGeometryBuilder* builder) {
  if (!KYR_ASSERT(builder)) return E_INVALIDARG;
  builder->getGeometry().RemoveAll();
  eraseCachedGeometry(-1);
  m_rod.Update();
  if (m_bShowBlanket) {
    kyrPline3d axis, blanket;
    m_rod.GetAxis(axis, fAxisFull);
    if (SUCCEEDED(m_rod.OffsetPolyline(blanket, axis, -m_rod.getOffset())) && blanket.numVerts() > 1) {
      KyrEntityGeometry line(blanket);
      line.setColor(int32_t(0xFF000000));
      line.setLineType(2);
      line.setLineWeight(int32_t(0xFF000000));
      builder->addEntry(line);
    }
  }
  const bool drawsBody = m_view == kRodViewFilled || m_view == kRodViewOutline || m_view == kRodViewOutlineNoAxis;
  if (drawsBody && !ID().IsNull()) {
    if (m_view == kRodViewFilled)
      m_rod.DrawSolid(builder);
    else
      m_rod.Draw(builder, m_bOutlineOption, m_view == kRodViewOutline);
    return S_OK;
  }
  m_rod.DrawAxis(builder);
  return S_OK;
}

HRESULT VeskRod::placeObject(DWORD flags, KyrArray<NamedParserVal>* /*values*/) {
  if (gpKyObjManager) gpKyObjManager->addToDocument(static_cast<IKyObject*>(static_cast<IVeskRod*>(this)), nullptr);
  if (flags & kNoInteraction) return S_OK;
  // The interactive placement belongs to the bar command, which is not part of the entity.
  return E_NOTIMPL;
}

// The dimensions go with the bar. The platform has taken the bar out of its document already, so
// they are erased by id, and the ids stay: an undo puts the bar and its dimensions back together.
HRESULT VeskRod::onErase(bool erasing) {
  VeskBaseRod::onErase(erasing);
  if (!erasing || !gpKyObjManager) return S_OK;
  for (const kyrWorkID& id : m_idsSegmentObjects)
    if (!id.IsNull()) gpKyObjManager->eraseObject(id);
  return S_OK;
}

HRESULT VeskRod::onUpdate() {
  VeskBaseRod::onUpdate();
  if (gpKyObjManager && (gpKyObjManager->getCurrentCmdMode() & kSegmentsOutdatedModes)) m_bSegmentsOutdated = true;
  SyncSegmentObjects();
  return S_OK;
}

HRESULT VeskRod::onTransform(const KyGeMatrix3d& matrix) { return m_rod.TransformBy(matrix); }

HRESULT VeskRod::copyFrom(IKyEntity* other, DWORD mask) { return CopyRodProperties(other, mask); }

HRESULT VeskRod::CopyRodProperties(IKyObject* source, DWORD flags) {
  IVeskRodPtr rod(source);
  if (!rod) return E_NOINTERFACE;
  setScale(rod->getScale());
  IKyEntityParams* mine = getParameterSource();
  if (mine) mine->CopyAll(rod->getParameterSource(), 0);
  for (const wchar_t* name :
       {L"Standard", L"Class", L"Diameter", L"Offset", L"Start release", L"End release", L"Start anker", L"Start overhang",
        L"Start anker radius", L"End anker", L"End overhang", L"End anker radius", L"Show blanket", L"Bend radius factor",
        L"Type", L"View", L"Calculation mode"}) {
    KYRVariant value;
    if (SUCCEEDED(rod->getProperty(name, kyPropsObject, value))) setProperty(name, kyPropsObject, value);
  }
  if (flags & kCopyView) SetView(rod->GetView());
  return S_OK;
}

HRESULT VeskRod::onEdit(const KyGePoint3d& point, DWORD flags) {
  if (!(flags & kEditByDoubleClick)) return E_NOTIMPL;
  kyrPline3d axis;
  m_rod.GetAxis(axis, fAxisFull);
  if (axis.numSegs() == 0) return E_NOTIMPL;
  const KyGePoint3d onAxis = axis.closestPointTo(point);
  const int s = axis.getNearestSegment(onAxis);
  if (s < 0) return E_NOTIMPL;
  if (m_rod.isAnkerSegment(s)) return E_NOTIMPL;
  if (m_rod.getBaseSegment(s) == -1) {
    const int k = m_rod.getBaseSegment(s + 1);
    if (k == -1) return E_FAIL;
    KyrStringW label;
    label.Format(RFLoadString(IDS_ROD_KNOT_RADIUS_LABEL).c_str(), k);
    KyrStringW value = FormatLengthText(m_rod.getKnotRadius(k));
    if (RunValueDialog(label, value) != S_OK) return E_ABORT;
    double radius = 0.0;
    if (FAILED(ParseRodLengthText(value, radius))) return E_ABORT;
    return setKnotRadius(k, radius);
  }
  const double threshold = 5.0 * GetDiameter();
  const kyrPline3d& base = m_rod.getBase();
  if (base.numVerts() > 0 &&
      (point.distanceTo(base.getPointAt(0)) < threshold || point.distanceTo(base.getPointAt(base.numVerts() - 1)) < threshold))
    return E_NOTIMPL;
  return S_OK;
}
