// The standard part's 2-D drawing through the drawing builder, its grips and the document of its view.
#include <cmath>
#include <string>

#include "CKYRObject.h"
#include "CMNTAnalyzer.h"
#include "cache/CacheManager.h"
#include "drawing/CDrawBuilder.h"
#include "kygel/KyGeMatrix3d.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyContourWizard.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyGeometryServices.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/kyrDBBrowser.h"

namespace {
constexpr uint32_t kVBottom = 0x80000, kVRight = 0x100000, kVBack = 0x400000;
}

double CKYRObject::SymbolScale() { return gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0; }

// The document of a view is the one named by the view's second name, or else by its design name; a
// document that serves the view's direction comes before one that names no direction.
IDBDocument* CKYRObject::FindViewDocument(IDBDocumentCollection* documents) {
  if (!documents) return nullptr;
  ChooseDesignAndView(nullptr);
  casheHdr script;
  if (!gCacheManager.GetScript(script, m_rPartId)) return nullptr;
  const viewUnitArray& list = (m_viewFlags & 0x900) ? script.m_dimViews : script.m_views;
  const viewUnit* chosen = nullptr;
  for (const viewUnit& v : list)
    if (!m_viewId.IsNull() && v.m_fieldId == m_viewId) chosen = &v;
  if (!chosen) return nullptr;
  const uint32_t viewBits = uint32_t(chosen->m_nFieldFlags) & 0xFF0000u;
  for (const KyrStringW& wanted : {chosen->m_strValue, chosen->m_strName}) {
    if (wanted.IsEmpty()) continue;
    IDBDocument* fallback = nullptr;
    for (int i = 0; i < documents->GetCount(); ++i) {
      IDBDocument* d = documents->GetDocument(i);
      if (!d) continue;
      if (d->GetName() == wanted) {
        const uint32_t bits = d->GetViewFlags() & 0xFF0000u;
        if (bits == viewBits) {
          if (fallback) fallback->Release();
          return d;
        }
        if (!fallback && bits == 0) {
          fallback = d;
          continue;
        }
      }
      d->Release();
    }
    if (fallback) return fallback;
  }
  return nullptr;
}

// "ContourOnLine": the closed outline of the drawing joins the cached geometry as kind 1.
void CKYRObject::AddContourOnLine() {
  for (int32_t i = m_cachedGeometry.GetSize() - 1; i >= 0; --i)
    if (m_cachedGeometry[i].color() == 0 || m_cachedGeometry[i].color() == 1) m_cachedGeometry.RemoveAt(i);
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyContourWizard, 0) : nullptr, false);
  void* face = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyContourWizard, &face)) || !face) return;
  object->Release();  // the face belongs to the object
  kyrPline3d outline;
  if (static_cast<IKyContourWizard*>(face)->OutlineOf(m_drawnGeometry, 0.01, nullptr, outline) != S_OK) return;
  KyrEntityGeometry entry(outline);
  entry.setColor(1);
  m_cachedGeometry.Add(entry);
}

HRESULT CKYRObject::onDraw(IKyGeometryBuilder* builder) {
  if (!builder) return E_POINTER;
  if (m_rPartId == 0 || m_rPartId == kyrUnknownVal) return 1;
  HRESULT result = 1;
  CDrawBuilder& drawer = DrawBuilder();
  if ((m_changeFlags & 0x21) || m_drawnGeometry.GetSize() == 0) {
    if (m_lExFlags & 0x20000000) {
      // An owner-drawn part is drawn by the script functions it calls, into the entity's arrays:
      // they start from the drawing it has, so a function that refuses its arguments leaves it.
      m_geometry.Copy(m_drawnGeometry);
      IKyCdEntity::m_cachedGeometry.Copy(m_cachedGeometry);
      RunAction(L"OnUpdateGraphics", nullptr);
      m_drawnGeometry.Copy(m_geometry);
      m_cachedGeometry.Copy(IKyCdEntity::m_cachedGeometry);
    } else if (!(m_lFlags & 0x1)) {
      ChooseDesignAndView(nullptr);
      const KyGeMatrix3d placement = getCoordSystem();
      KyGeVector3d gx = KyGeVector3d::kXAxis, gy = KyGeVector3d::kYAxis;
      gx.transformBy(placement);
      gy.transformBy(placement);
      kyrGeomEntArray kept;
      for (const KyrEntityGeometry& g : m_cachedGeometry)
        if (g.color() == 537 || g.color() > 20) kept.Add(g);
      IKyGeometryBuilder* own = kyrCreateGeometryBuilder();
      own->setViewCode(builder->getViewCode());
      m_drawnGeometry.RemoveAll();
      own->setGeometry(&m_drawnGeometry);
      drawer.AttachGeometryBuilder(own);
      drawer.SetVector(L"gX", gx);
      drawer.SetVector(L"gY", gy);
      drawer.SetDouble(L"centerLine", m_ownerId.IsNull() ? 1 : 0);
      const bool drawn = drawer.Draw(this, &m_drawnGeometry, &m_cachedGeometry);
      drawer.AttachGeometryBuilder(nullptr);
      own->setGeometry(nullptr);
      own->Release();
      if (drawn) {
        if (IsVersion2()) {
          const auto mirror = [&](const KyGeVector3d& normal) {
            const KyGeMatrix3d m = KyGeMatrix3d::mirroring(KyGePlane(KyGePoint3d::kOrigin, normal));
            for (KyrEntityGeometry& g : m_drawnGeometry) g.transformBy(m);
            for (KyrEntityGeometry& g : m_cachedGeometry) g.transformBy(m);
          };
          if (m_viewFlags & kVBottom) mirror(KyGeVector3d::kXAxis);
          if (m_viewFlags & kVRight) mirror(KyGeVector3d::kYAxis);
          if (m_viewFlags & kVBack) mirror(KyGeVector3d::kXAxis);
        }
        result = 0;
        if (m_lFlags & 0x10000000) AddContourOnLine();
      }
      for (const KyrEntityGeometry& g : kept) m_cachedGeometry.Add(g);
    }
    CalcGripPoints();
    m_changeFlags &= ~0x67u;
  } else {
    result = 0;
  }
  // The drawing in part coordinates, placed where the part stands.
  const KyGeMatrix3d placement = getCoordSystem();
  kyrGeomEntArray& target = builder->getGeometry();
  for (const KyrEntityGeometry& g : m_drawnGeometry) {
    KyrEntityGeometry placed(g);
    placed.transformBy(placement);
    target.Add(placed);
  }
  return result;
}

void CKYRObject::CalcGripPoints() {
  m_gripPoints.RemoveAll();
  if (m_lFlags & 0x1) {
    m_gripPoints.Add(m_pntOrigin);
    return;
  }
  if (m_lExFlags & 0x20000000) return;
  KyrAnalyzerLease lease;
  CMNTAnalyzer& a = *lease;
  if (!a.LoadObject(this, true)) return;
  a.SetAction(IsVersion2() ? L"SetGripPoint" : L"ActCalcGripPnt");
  a.Execute();
  const double count = a.CMAnalyzer::GetDouble(L"NGrip");
  if (count == kyrUnknownVal) {
    m_gripPoints.Add(m_pntOrigin);
    return;
  }
  for (int i = 0; i < int(count) && i < 10000; ++i)
    m_gripPoints.Add(a.CMAnalyzer::GetPoint((L"pntGrip" + std::to_wstring(i)).c_str()));
}

HRESULT CKYRObject::getGripPoints(KyrArray<KyGePoint3d>& points) {
  // A part not drawn yet has its grips worked out now.
  if (m_gripPoints.GetSize() == 0 && m_rPartId != 0 && m_rPartId != kyrUnknownVal) CalcGripPoints();
  const KyGeMatrix3d placement = getCoordSystem();
  for (KyGePoint3d p : m_gripPoints) points.Add(p.transformBy(placement));
  return S_OK;
}

HRESULT CKYRObject::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& worldOffset) {
  if (indices.GetSize() == m_gripPoints.GetSize() && indices.GetSize() > 0)
    return transformBy(KyGeMatrix3d::translation(worldOffset));
  // Grips live in part coordinates: the offset is taken back through the placement.
  KyGeMatrix3d back = getCoordSystem();
  back.invert();
  KyGeVector3d offset = worldOffset;
  offset.transformBy(back);
  writeEnabled();
  KyrAnalyzerLease lease;
  CMNTAnalyzer& a = *lease;
  if (!a.LoadObject(this, false)) return E_FAIL;
  TakeSnapshot();
  KyrArray<KyGePoint3d> grips;
  grips.Copy(m_gripPoints);
  a.CMAnalyzer::SetDouble(L"iNumGrips", indices.GetSize());
  for (int32_t i = 0; i < indices.GetSize(); ++i) {
    a.CMAnalyzer::SetDouble((L"iGripIndex" + std::to_wstring(i)).c_str(), indices[i]);
    if (indices[i] >= 0 && indices[i] < grips.GetSize()) grips[indices[i]] += offset;
  }
  a.CMAnalyzer::SetVector(L"vecGripOffset", offset);
  a.CMAnalyzer::SetDouble(L"IsACopy", getDbObject() ? 0 : 1);
  a.CMAnalyzer::SetDouble(L"NMovingGrip", indices.GetSize() > 0 ? indices[0] : 0);
  for (int32_t n = 0; n < grips.GetSize(); ++n) a.CMAnalyzer::SetPoint((L"pntGrip" + std::to_wstring(n)).c_str(), grips[n]);
  a.SetAction(IsVersion2() ? L"OnMoveGripPoint" : L"ActMoveGripPnt");
  a.Execute();
  TakeScriptResults(a);
  // Drawn again and its grips worked out again when next asked.
  m_changeFlags |= 0x1;
  m_gripPoints.RemoveAll();
  return S_OK;
}
