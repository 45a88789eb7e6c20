// The two command-line commands: "ArArray" fills the closed contour around the selected objects with
// copies on a lattice; "Opt" builds an area from polylines and puts its contours into the drawing.
#include <cmath>
#include <string>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyArrayBuilder.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyContourWizard.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/ArraysModule.h"
#include "module/ArraysResources.h"

namespace {

constexpr DWORD kInputFlags = 0x7FFF03;
constexpr double kContourTol = 0.0001;
constexpr double kHoleMargin = 10.0;
constexpr double kPi = 3.14159265358979323846;
enum Lattice { kTriangle = 1, kRomb = 2, kSquare = 3, kExtended = 4 };
enum Operation { kAnd = 1, kOr = 2, kXor = 3, kNot = 4 };

// A service created through the objects manager, as interface I, released with the holder.
template <class I>
struct Service {
  IKyObject* object = nullptr;
  I* face = nullptr;
  Service(REFCLSID clsid, REFIID iid) {
    object = gpKyObjManager ? gpKyObjManager->createObject(clsid, 0) : nullptr;
    void* p = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(iid, &p))) {
      face = static_cast<I*>(p);
      object->Release();
    }
  }
  ~Service() {
    if (object) object->Release();
  }
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  // Hands the object over to the caller.
  I* detach() {
    I* f = face;
    object = nullptr;
    face = nullptr;
    return f;
  }
};

KyGeVector3d turned(const KyGeVector3d& v, double degrees) {
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  return KyGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

std::wstring formatted(UINT id, int value) {
  KyrStringW text;
  text.Format(LoadResString(id).c_str(), value);
  return text.c_str();
}

MObjPtr<IKyObject> objectOf(const kyrWorkID& id) {
  return MObjPtr<IKyObject>(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
}

// The box of the objects' drawing geometry (their bounding boxes, in drawing coordinates).
_kyrBoundBlock boxOf(const kyrWorkIDArray& ids) {
  _kyrBoundBlock all;
  bool any = false;
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> object = objectOf(id);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
    _kyrBoundBlock box;
    if (!entity || FAILED(entity->getBoundingBox(box)) || !box.isValid()) continue;
    const _kyrBoundBlock o = box.getOrthogonal();
    if (any) all.mergeWith(o);
    else all = o;
    any = true;
  }
  return all;
}

// The drawing geometry of every object that offers the curve face, the sources left out.
KyrGeomEntArray boundaryGeometry(const kyrWorkIDArray& sources) {
  KyrGeomEntArray geometry;
  SelectOptions filter;
  filter.m_mode = 24;
  filter.m_classes.Add(IID_IKyGeometry);
  kyrWorkIDArray ids;
  gpKyObjManager->getObjectsByFilter(ids, filter);
  for (const kyrWorkID& id : ids) {
    if (sources.Find(id)) continue;
    MObjPtr<IKyObject> object = objectOf(id);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
    kyrGeomEntArray parts;
    if (!entity || FAILED(entity->getGeometry(parts))) continue;
    for (const KyrEntityGeometry& part : parts) geometry.Add(part);
  }
  return geometry;
}

// Polylines lying wholly inside the contour's box shrunk by the margin become holes of the area.
void subtractIslands(IKyAreaEvaluator* area, const kyrPline3d& contour) {
  _kyrBoundBlock box;
  for (int i = 0; i < contour.numVerts(); ++i) box.addPoint(contour.getPointAt(i));
  KyGePoint3d lo, hi;
  if (!box.getMinMaxPoints(lo, hi)) return;
  lo += KyGeVector3d(kHoleMargin, kHoleMargin, 0);
  hi -= KyGeVector3d(kHoleMargin, kHoleMargin, 0);
  if (lo.x >= hi.x || lo.y >= hi.y) return;
  SelectOptions filter;
  filter.m_mode = 19;
  filter.m_bounds = _kyrBoundBlock(lo, hi);
  filter.m_classes.Add(IID_IKyPolyline);
  kyrWorkIDArray ids;
  gpKyObjManager->getObjectsByFilter(ids, filter);
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> object = objectOf(id);
    MComQIPtr<IKyPolyline, &IID_IKyPolyline> polyline(object.p);
    kyrPline3d hole;
    if (!polyline || FAILED(polyline->get(hole)) || hole.numVerts() < 2) continue;
    bool inside = true;
    for (int i = 0; i < hole.numVerts() && inside; ++i) {
      const KyGePoint3d p = hole.getPointAt(i);
      inside = p.x >= lo.x - kContourTol && p.x <= hi.x + kContourTol && p.y >= lo.y - kContourTol && p.y <= hi.y + kContourTol;
    }
    if (inside) area->subtract(hole);
  }
}

// The step vectors of the lattice kind for a typed step d.
void typedSteps(int kind, double d, KyGeVector3d& u, KyGeVector3d& v) {
  const double r = 1.0 / std::sqrt(2.0);
  if (kind == kRomb) {
    u = KyGeVector3d(d * r, d * r, 0);
    v = KyGeVector3d(-d * r, d * r, 0);
  } else if (kind == kSquare) {
    u = KyGeVector3d(d, 0, 0);
    v = KyGeVector3d(0, d, 0);
  } else {
    u = KyGeVector3d(d, 0, 0);
    v = turned(u, 60);
  }
}

// The step vectors of the lattice kind for a picked vector.
void pickedSteps(int kind, const KyGeVector3d& picked, KyGeVector3d& u, KyGeVector3d& v) {
  if (kind == kRomb) {
    const double r = 1.0 / std::sqrt(2.0);
    u = turned(picked, -45) * r;
    v = turned(picked, 45) * r;
  } else {
    u = picked;
    v = turned(picked, kind == kSquare ? 90 : 60);
  }
}

bool readNumber(const std::wstring& text, double& value) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(text.c_str(), &end);
  while (end && (*end == L' ' || *end == L'\t')) ++end;
  return end && !*end && std::isfinite(value);
}

}  // namespace

void ReleaseArea(IKyAreaEvaluator* area) {
  if (auto* object = dynamic_cast<IKyObject*>(area)) object->Release();
}

IKyAreaEvaluator* BuildCompositeArea() {
  Service<IKyAreaEvaluator> area(CLSID_KyAreaEvaluator, IID_IKyAreaEvaluator);
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!area.face || !monitor) return nullptr;
  KyEntityMonitorParams params;
  monitor->Init(nullptr, params);
  int operation = kOr;
  bool made = false;
  for (;;) {
    monitor->SetCommands(0, formatted(IDS_OPERATION_KEYWORDS, operation).c_str());
    KyPickResult pick;
    const HRESULT hr = monitor->GetInput(LoadResString(IDS_SELECT_POLYLINE).c_str(), kInputFlags, pick);
    if (hr == KYR_S_KEYWORD) {
      int id = -1;
      monitor->GetCommand(id);
      if (id < kAnd || id > kNot) break;
      operation = id;
      continue;
    }
    if (hr != S_OK || pick.m_id.IsNull()) break;
    MObjPtr<IKyObject> object = objectOf(pick.m_id);
    MComQIPtr<IKyGeometry, &IID_IKyGeometry> curve(object.p);
    if (!curve) continue;
    KyrEntityGeometry entry;
    kyrPline3d pline;
    if (SUCCEEDED(curve->getGeometry(entry)) && entry.geometryType() == kKyrPolyline && entry.pline()) pline = *entry.pline();
    HRESULT result = E_FAIL;
    switch (operation) {
      case kAnd:
        result = area.face->intersect(pline);
        break;
      case kOr:
        result = area.face->unite(pline);
        break;
      case kXor:
        result = area.face->exclusiveOr(pline);
        break;
      default:
        area.face->subtract(pline);
        break;
    }
    if (result == S_OK) made = true;
  }
  monitor->SetCommands(0, nullptr);
  return made ? area.detach() : nullptr;
}

void AreaOperationsCommand(void*) {
  IKyAreaEvaluator* area = BuildCompositeArea();
  if (!area) return;
  area->Opt(false, false);
  ReleaseArea(area);
}

void AreaArrayCommand(void*) {
  Service<IKyContourWizard> finder(CLSID_KyContourWizard, IID_IKyContourWizard);
  Service<IKyAreaEvaluator> area(CLSID_KyAreaEvaluator, IID_IKyAreaEvaluator);
  Service<IKyArrayBuilder> builder(CLSID_KyArrayBuilder, IID_IKyArrayBuilder);
  if (!finder.face || !area.face || !builder.face) return;

  kyrWorkIDArray sources;
  gpKyObjManager->selectObjects(sources, 0, LoadResString(IDS_SELECT_OBJECTS_AREA).c_str());
  if (sources.GetSize() == 0) return;

  const KyrGeomEntArray geometry = boundaryGeometry(sources);
  const _kyrBoundBlock box = boxOf(sources);
  KyGePoint3d lo, hi;
  if (!box.getMinMaxPoints(lo, hi)) return;
  const KyGePoint3d centre = lo + (hi - lo) / 2.0;

  kyrPline3d contour;
  if (finder.face->FindContourAt(contour, geometry, centre, kContourTol, nullptr, true) != S_OK) {
    if (gpKyNotificator) gpKyNotificator->Notify(LoadResString(IDS_NO_CLOSED_CONTOUR).c_str(), 1, 0, nullptr, nullptr);
    return;
  }
  area.face->unite(contour);
  subtractIslands(area.face, contour);

  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  double offset = 0;
  if (monitor) {
    KyEntityMonitorParams params;
    monitor->Init(nullptr, params);
    double value = 0;
    if (monitor->GetDouble(LoadResString(IDS_SELECT_OFFSET).c_str(), value, -9.0) == S_OK) offset = -std::fabs(value);
  }

  int kind = kTriangle;
  KyGeVector3d u((hi.x - lo.x) * 1.5, 0, 0);
  KyGeVector3d v = turned(u, 60);
  IKyAreaEvaluator* composite = nullptr;
  if (monitor) {
    bool chosen = false;
    while (!chosen) {
      monitor->SetCommands(0, formatted(IDS_LATTICE_KEYWORDS, kind).c_str());
      monitor->SetBasePoint(centre);
      KyPickResult pick;
      const HRESULT hr = monitor->GetInput(LoadResString(IDS_SELECT_STEP_LATTICE).c_str(), kInputFlags, pick);
      if (hr == S_OK) {
        pickedSteps(kind, pick.m_point - centre, u, v);
        chosen = true;
      } else if (hr == KYR_S_KEYWORD) {
        int id = -1;
        std::wstring text;
        monitor->GetCommand(id, &text);
        double d = 0;
        if (id >= kTriangle && id <= kSquare) {
          kind = id;
        } else if (id == kExtended) {
          if (composite) ReleaseArea(composite);
          composite = BuildCompositeArea();
          if (!composite) {
            monitor->SetCommands(0, nullptr);
            return;
          }
        } else if (id < 0 && readNumber(text, d)) {
          typedSteps(kind, d, u, v);
          chosen = true;
        }
      } else if (FAILED(hr)) {
        monitor->SetCommands(0, nullptr);
        if (composite) ReleaseArea(composite);
        return;
      }
    }
    monitor->SetCommands(0, nullptr);
  }
  IKyAreaEvaluator* fill = composite ? composite : area.face;
  fill->offset(offset);
  HRESULT hr = builder.face->AreaLattice(fill, u, v, centre);
  if (hr == S_OK) hr = builder.face->Build(sources, true, nullptr);
  if (hr != S_OK && gpKyNotificator) {
    // The builder's failure is shown, so that a fill that made nothing never passes for a success.
    KyrStringW text;
    builder.face->GetLastErrorText(text);
    if (!text.IsEmpty()) gpKyNotificator->Notify(text.c_str(), 1, 0, nullptr, nullptr);
  }
  if (composite) ReleaseArea(composite);
}
