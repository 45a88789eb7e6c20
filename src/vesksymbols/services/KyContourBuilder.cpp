// The outline picker service and its geometry filter.
#include "KyContourBuilder.h"

#include <cwchar>

#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyMagnetTrajectory.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"
#include "polyline/KyContourPickers.h"
#include "polyline/KySinkPolylineBasedEntity.h"

namespace {

struct ModeText {
  UINT keyword;
  UINT prompt;
};
constexpr ModeText kModes[] = {{58119, 57980}, {58120, 57980}, {58121, 58125}, {58122, 58126}, {58123, 15363}, {58124, 15363}};
constexpr int kModeCount = 6;
constexpr DWORD kPickPoint = 1;
constexpr DWORD kPickObject = 0x100;
constexpr DWORD kHighlightColour = 0xFF00;
constexpr int32_t kHighlightStyle = 5;

bool holds(const kyrWorkIDArray& ids, const kyrWorkID& id) {
  for (const kyrWorkID& x : ids)
    if (x.m_guid == id.m_guid) return true;
  return false;
}

}  // namespace

// ---- the filter ----

bool GeomteryFilter::skipped(const kyrWorkID& id, IKyObject* object) const {
  if (holds(m_excluded, id)) return true;
  for (const IID& cls : m_classes)
    if (object->isKindOf(cls)) return true;
  return false;
}

HRESULT GeomteryFilter::ExplodeObjects(const kyrWorkIDArray& ids, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& geometries,
                                       kyrWorkIDArray* usedIds) {
  for (int i = ids.GetSize() - 1; i >= 0; --i) {
    const kyrWorkID& id = ids[i];
    if (holds(m_excluded, id)) continue;
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
    CONTINUEERRIF(!db, E_NOINTERFACE);
    if (skipped(id, object.p)) continue;
    // Floor-plan objects would answer their kind and their own geometry; without the floor-plan
    // module every object goes through its explosion.
    kyrGeomEntArray parts;
    db->explode(parts);
    for (const KyrEntityGeometry& e : parts) geometries.Add(e);
    if (usedIds) usedIds->Add(id);
  }
  return S_OK;
}

// ---- the service ----

CKyContourBuilder2::CKyContourBuilder2() {
  RegisterInterface(IID_IKyContourBuilder, static_cast<IKyContourBuilder*>(this));
  for (int mode = 0; mode < kModeCount; ++mode) m_keywords += KyKeywordEntry(kModes[mode].keyword, mode + 1);
}

HRESULT CKyContourBuilder2::SetExcluded(const kyrWorkIDArray& ids) {
  m_excluded.Copy(ids);
  return S_OK;
}

HRESULT CKyContourBuilder2::SetClassFilter(const KyrArray<IID, const IID&>& classIds) {
  m_classes.Copy(classIds);
  return S_OK;
}

HRESULT CKyContourBuilder2::PickContour(int mode) {
  KyContourArray contours;
  const HRESULT hr = pick(contours, mode, false);
  if (hr == S_OK && contours.GetSize() > 0) {
    m_result.RemoveAll();
    m_result.Add(contours[0].outer);
    for (const kyrPline3d& island : contours[0].inner) m_result.Add(island);
  }
  return hr;
}

HRESULT CKyContourBuilder2::PickContours(KyContourArray& contours, int mode) { return pick(contours, mode, true); }

HRESULT CKyContourBuilder2::traceAround(const KyGePoint3d& point, int modeFlag, kyrPline3dArray& found) {
  double tol = 0.0;
  if (gpKyNativeGate) tol = gpKyNativeGate->getHostValue(kyHostValueGapTolerance);
  if (!(tol >= 1e-4)) tol = 1e-4;
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyContourWizard, 0) : nullptr, false);
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyContourWizard, &part)) || !part) {
    KYR_TRACE_E(E_FAIL, L"RETERRIF vovor, expr: !pMW ");
    return E_FAIL;
  }
  // The wizard's face belongs to the object: its reference goes back through the object.
  object->Release();
  IKyContourWizard* wizard = static_cast<IKyContourWizard*>(part);
  GeomteryFilter filter(m_excluded, m_classes);
  const HRESULT hr = wizard->TraceContours(point, modeFlag, found, tol, 0, true, true, &filter);
  return found.GetSize() == 0 ? E_FAIL : hr;
}

void CKyContourBuilder2::highlight(const KyContour& contour) {
  kyrPline3dList shown;
  shown.Add(contour.outer);
  for (const kyrPline3d& island : contour.inner) shown.Add(island);
  if (const INT_PTR handle = gpKyObjManager ? gpKyObjManager->showTemporary(shown, kHighlightColour, kHighlightStyle) : 0)
    m_highlights.Add(handle);
}

void CKyContourBuilder2::removeHighlights() {
  for (INT_PTR handle : m_highlights)
    if (gpKyObjManager) gpKyObjManager->removeTemporary(handle);
  m_highlights.RemoveAll();
}

HRESULT CKyContourBuilder2::pick(KyContourArray& contours, int mode, bool offerMultiple) {
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!monitor) {
    KYR_TRACE_E(E_UNEXPECTED, L"RETERRIF vovor, expr: !pM ");
    return E_UNEXPECTED;
  }
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  params.m_bFlag2 = 0;
  monitor->Init(this, params);
  const int collectedBefore = contours.GetSize();
  HRESULT result = KYR_S_KEYWORD;
  while (result == KYR_S_KEYWORD) {
    KyPickResult entry;
    m_lastMode = mode;
    wchar_t header[32];
    std::swprintf(header, 32, L"2;-1;%d;", mode + 1);
    std::wstring list = header + m_keywords;
    if (offerMultiple && !m_multiple)
      list += KyKeywordEntry(15605, kKyContourMultiple);
    else if (offerMultiple && contours.GetSize() == collectedBefore)
      list += KyKeywordEntry(15606, kKyContourMultiple);
    monitor->SetCommands(6, list.c_str());
    const UINT prompt = mode >= 0 && mode < kModeCount ? kModes[mode].prompt : 0;
    const std::wstring promptText = prompt ? std::wstring(LS(prompt).c_str()) : std::wstring();
    result = monitor->GetInput(promptText.c_str(), mode == kyContourPolyline ? kPickObject : kPickPoint, entry);
    const int before = contours.GetSize();
    if (result == S_OK) {
      switch (mode) {
        case kyContourClear:
        case kyContourFull: {
          kyrPline3dArray found;
          if (traceAround(entry.m_point, mode == kyContourClear ? 0 : 1, found) < 0)
            result = KYR_S_KEYWORD;
          else
            contours.Add(KyContour(found));
          break;
        }
        case kyContourRectangle: {
          CKyRectBuilder rect;
          if (rect.Build(&entry.m_point) < 0) {
            result = KYR_S_KEYWORD;
            break;
          }
          kyrPline3dArray one;
          one.Add(rect.rectangle());
          contours.Add(KyContour(one));
          break;
        }
        case kyContourPolyline: {
          MObjPtr<IKyObject> object(gpKyObjManager->getObject(entry.m_id), false);
          MComQIPtr<IKyPolyline, &IID_IKyPolyline> face(object.p);
          kyrPline3d picked;
          if (!face || FAILED(face->get(picked))) {
            result = KYR_S_KEYWORD;
            break;
          }
          picked.setClosed(true);
          kyrPline3dArray one;
          one.Add(picked);
          contours.Add(KyContour(one));
          break;
        }
        case kyContourDraw: {
          kyrPline3d drawn;
          drawn.addVertex(entry.m_point);
          CKyPolylineBuilder builder;
          if (builder.Build(drawn) != S_OK) {
            result = KYR_S_KEYWORD;
            break;
          }
          kyrPline3dArray one;
          one.Add(drawn);
          contours.Add(KyContour(one));
          break;
        }
        case kyContourMagnet: {
          if (entry.m_id.IsNull()) {
            result = KYR_S_KEYWORD;
            break;
          }
          kyrPline3d trace;
          trace.addVertex(entry.m_point);
          if (MagnetSelectTrajectoryEx(trace, entry.m_id, false) < 0) {
            removeHighlights();
            return S_OK;
          }
          trace.setClosed(true);
          kyrPline3dArray one;
          one.Add(trace);
          contours.Add(KyContour(one));
          break;
        }
        default:
          result = KYR_S_KEYWORD;
          break;
      }
    } else if (result == KYR_S_KEYWORD) {
      int id = -1;
      monitor->GetCommand(id);
      if (id == kKyContourMultiple)
        m_multiple = !m_multiple;
      else if (id >= 1 && id <= kModeCount)
        mode = id - 1;
    }
    if (m_multiple) {
      if (contours.GetSize() > before) {
        result = KYR_S_KEYWORD;
        highlight(contours[contours.GetSize() - 1]);
      } else if ((result == S_FALSE || result == E_FAIL) && contours.GetSize() > collectedBefore) {
        result = S_OK;
      }
    }
  }
  removeHighlights();
  return result;
}

// ---- registration ----

HRESULT RegisterContourBuilder() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  return gpKyObjManager->registerClass(CLSID_KyContourBuilder, &CreateAnything<CKyContourBuilder2>, nullptr, -1, nullptr, 0,
                                       kyrModuleToken(0));
}
HRESULT UnregisterContourBuilder() {
  return gpKyObjManager ? gpKyObjManager->unregisterClass(CLSID_KyContourBuilder) : S_FALSE;
}
