// The construction line's grips: the plain geometric grips (ends, middle, tails, centre, angles,
// radius, marker) as grip records and as a point list, their moves, and the two menu grips beside
// the axis (marker position and actions).
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "axes/CStraightAxis.h"
#include "axes/PointLineHelpers.h"
#include "kyrcore/kyrtrace.h"
#include "lines/AcDbConstructionLine.h"
#include "lines/GridStrings.h"
#include "dialogs/NameDialogs.h"
#include "kytyp/IKyObjectsManager.h"
#include "naming/NamingRangeCache.h"

namespace {
constexpr double kHalfPi = 1.5707963267948966;
// The menu grips stand this many screen pixels away from what they belong to.
constexpr double kMenuGripPixels = 25.0;

// The kinds of the line's grips: the number the line reads back when a grip moves.
enum CLineGripKind : INT_PTR {
  kGripStart = 1, kGripEnd = 2, kGripMiddle = 3, kGripEndMarker = 4, kGripStartMarker = 5, kGripNone = 6,
  kGripStretchStart = 7, kGripStretchEnd = 8, kGripCenter = 9, kGripRadius = 10, kGripStartAngle = 11,
  kGripEndAngle = 12, kGripQuadrant = 13, kGripCircleMarker = 14,
};

KyGeVector3d perp(const KyGeVector3d& v) { return KyGeVector3d(-v.y, v.x, 0.0); }
double angleOfVector(const KyGeVector3d& v) { return v.isZeroLength() ? 0.0 : angleOf(v); }

KyGripData* grip(const KyGePoint3d& at, INT_PTR kind, int32_t shape, double angle = 0.0, unsigned tooltip = 0) {
  const KyrStringW text = tooltip ? GridString(tooltip) : KyrStringW();
  return new KyGripData(at, kind, shape, angle, 0, nullptr, tooltip ? text.c_str() : nullptr, 0xFC000000);
}

// The foot of the perpendicular from q on the line through a and b.
KyGePoint3d foot(const KyGePoint3d& q, const KyGePoint3d& a, const KyGePoint3d& b) {
  KyGePoint3d out = q;
  projectPointOnLine(a, b, q, out);
  return out;
}

// A grip of the line that opens a menu; the line is not counted (it owns its grips' lifetime).
class CLineGrip : public KyGripData {
 public:
  CLineGrip(AcDbConstructionLine* line, unsigned tooltip) : m_pLine(line) {
    m_sTooltip = GridString(tooltip);
    m_nShape = 3;
    m_nKind = 1;
    m_color = 0xFFBF00;
  }

 protected:
  AcDbConstructionLine* m_pLine;
};

class CLineMarkerPosGrip : public CLineGrip {
 public:
  CLineMarkerPosGrip(AcDbConstructionLine* line, double u) : CLineGrip(line, 33095) {
    const double off = kMenuGripPixels * u;
    switch (line->getType()) {
      case axis_type_linear:
        m_pnt = line->getMiddlePoint() + perp(line->getDirection(false)) * off;
        break;
      case axis_type_arc:
        m_pnt = line->getMiddlePoint() + (line->getMiddlePoint() - line->getCenter()).normal() * off;
        break;
      case axis_type_circ: {
        const KyGePoint3d marker = line->getMarkerCenter(0);
        m_pnt = marker + (marker - line->getCenter()).normal() * (line->getMarkerRadius() + off);
        break;
      }
      default:
        KYR_ASSERT(!"Unknown axis type");
    }
  }
  HRESULT GetMenu(KyContextMenuItemArray& items) override {
    const int type = m_pLine->getType();
    const bool e = m_pLine->isMarkerHidden(), s = m_pLine->isStartMarkerHidden();
    if (type == axis_type_linear || type == axis_type_arc) {
      add(items, 1, 32906, e && !s);
      add(items, 2, 32907, !e && s);
      add(items, 3, 33021, !e && !s);
      add(items, 4, 32904, e && s);
      return S_OK;
    }
    if (type != axis_type_circ) return E_FAIL;
    add(items, 5, 32905, !e);
    add(items, 6, 32904, e);
    return S_OK;
  }
  HRESULT OnCommand(UINT id) override {
    static const struct { UINT id; bool end; int start; } kCommands[] = {
        {1, true, 0}, {2, false, 1}, {3, false, 0}, {4, true, 1}, {5, false, -1}, {6, true, -1}};
    for (const auto& c : kCommands) {
      if (c.id != id) continue;
      m_pLine->setMarkerHidden(c.end);
      if (c.start >= 0) m_pLine->setStartMarkerHidden(c.start == 1);
      return S_OK;
    }
    return E_FAIL;
  }

 private:
  static void add(KyContextMenuItemArray& items, UINT id, unsigned text, bool current) {
    items.Add(KyContextMenuItem(GridString(text).c_str(), id, current ? 130 : -1));
  }
};
// The actions of the line: more marker names, or an orientation pointer at its first marker.
class CLineActionsGrip : public CLineGrip {
 public:
  CLineActionsGrip(AcDbConstructionLine* line, double u) : CLineGrip(line, 33097) {
    m_pnt = line->getMarkerCenter(0) +
            perp(line->getDirection(false)) * (line->getMarkerRadius() + kMenuGripPixels * u);
  }
  HRESULT GetMenu(KyContextMenuItemArray& items) override {
    items.Add(KyContextMenuItem(GridString(33098).c_str(), 1, 461));
    items.Add(KyContextMenuItem(GridString(33099).c_str(), 2, 293));
    return S_OK;
  }
  HRESULT OnCommand(UINT id) override {
    if (id == 1) return addMarkers();
    if (id == 2) return addPointer();
    return E_FAIL;
  }

 private:
  HRESULT addMarkers() {
    if (m_pLine->getMarkersCount() >= 3) return S_OK;
    MObjPtr<IVeskAxis> axis(static_cast<IVeskAxis*>(m_pLine));
    RunNextMarkerDlg(axis);
    return S_OK;
  }
  HRESULT addPointer() {
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(IID_IVeskEntityCLOrient, 0) : nullptr,
                              false);
    MComQIPtr<IVeskEntityCLOrient, &IID_IVeskEntityCLOrient> pOrient(object.p);
    if (!pOrient) return E_FAIL;
    RETERRIF(!pOrient->SetCLine(m_pLine), E_FAIL);
    KyrStringW name;
    NamingRangeCache::instance().getNextName(m_pLine->getMarker(m_pLine->getMarkersCount() - 1), name);
    pOrient->SetName(name.c_str(), true);
    ERRRET2(gpKyObjManager->addToDocument(pOrient));
    return S_OK;
  }
};
}  // namespace

HRESULT AcDbConstructionLine::getGrips(KyGripDataArray& grips, double u, int32_t, const KyGeVector3d&, DWORD) {
  grips.Add(new CLineMarkerPosGrip(this, u));
  const int type = getType();
  if (m_pStraightAxis) {
    const double r = getMarkerRadius();
    const int last = getMarkersCount() - 1;
    for (bool atStart : {false, true}) {
      if (atStart ? isStartMarkerHidden() : isMarkerHidden()) continue;
      const KyGeVector3d d = getDirection(atStart);
      grips.Add(grip(getMarkerCenter(last, atStart) + d * r, atStart ? kGripStartMarker : kGripEndMarker, 10,
                     angleOfVector(perp(d)), 33094));
    }
    grips.Add(new CLineActionsGrip(this, u));
  }
  if (type == axis_type_linear) {
    const KyGeVector3d de = getDirection(false), ds = getDirection(true);
    const double half = getTailProjection() / 2.0;
    grips.Add(grip(getStartPoint(), kGripStart, 0));
    grips.Add(grip(getEndPoint(), kGripEnd, 0));
    grips.Add(grip(getMiddlePoint(), kGripMiddle, 10, angleOfVector(perp(de)), 33093));
    grips.Add(grip(getEndPoint() + de * half, kGripStretchEnd, 4, angleOfVector(perp(de)), 33096));
    grips.Add(grip(getStartPoint() + ds * half, kGripStretchStart, 4, angleOfVector(perp(ds)), 33096));
  }
  if (type == axis_type_arc || type == axis_type_circ) grips.Add(grip(getCenter(), kGripCenter, 0));
  if (type == axis_type_arc) {
    grips.Add(grip(getMiddlePoint(), kGripRadius, 10, angleOfVector(getMiddlePoint() - getCenter()), 33042));
    grips.Add(grip(getEndPoint(), kGripEndAngle, 4, angleOfVector(perp(getDirection(false))), 33096));
    grips.Add(grip(getStartPoint(), kGripStartAngle, 4, angleOfVector(perp(getDirection(true))), 33096));
  }
  if (type == axis_type_circ) {
    for (int i = 0; i < 4; ++i) {
      KyGeVector3d v(getRadius(), 0, 0);
      v.rotateBy(i * kHalfPi, KyGeVector3d(0, 0, 1));
      grips.Add(grip(getCenter() + v, kGripQuadrant, 0));
    }
    if (!isMarkerHidden()) {
      const KyGePoint3d marker = getMarkerCenter(0);
      const KyGeVector3d d = (marker - getCenter()).normal();
      grips.Add(grip(marker + d * getMarkerRadius(), kGripCircleMarker, 2, angleOfVector(d), 33094));
    }
  }
  return S_OK;
}

HRESULT AcDbConstructionLine::moveGrip(const KyGripData& g, const KyGeVector3d& o) {
  const KyGePoint3d p = g.m_pnt;
  switch (g.m_id) {
    case kGripStart: RETERRIF(!setStartPoint(p + o), E_FAIL); break;
    case kGripEnd: RETERRIF(!setEndPoint(p + o), E_FAIL); break;
    case kGripMiddle: {
      const KyGePoint3d q = foot(p + o, p, p + perp(getDirection(false)));
      RETERRIF(!move(q - p), E_FAIL);
      break;
    }
    case kGripEndMarker:
      RETERRIF(!setTailAngle(p - getDirection(false) * getMarkerRadius() + o, false), E_FAIL);
      break;
    case kGripStartMarker:
      RETERRIF(!setTailAngle(p - getDirection(true) * getMarkerRadius() + o, true), E_FAIL);
      break;
    case kGripStretchStart:
      RETERRIF(!setStartPoint(foot(getStartPoint() + o, getStartPoint(), getEndPoint())), E_FAIL);
      break;
    case kGripStretchEnd:
      RETERRIF(!setEndPoint(foot(getEndPoint() + o, getStartPoint(), getEndPoint())), E_FAIL);
      break;
    case kGripCenter: RETERRIF(!move(o), E_FAIL); break;
    case kGripRadius: RETERRIF(!setRadius(getCenter().distanceTo(getMiddlePoint() + o)), E_FAIL); break;
    case kGripStartAngle: RETERRIF(!setStartAngle(getStartPoint() + o), E_FAIL); break;
    case kGripEndAngle: RETERRIF(!setEndAngle(getEndPoint() + o), E_FAIL); break;
    case kGripQuadrant: RETERRIF(!setRadius(getCenter().distanceTo(p + o)), E_FAIL); break;
    case kGripCircleMarker: RETERRIF(!setMarkerAngle(p + o), E_FAIL); break;
    default: break;
  }
  return S_OK;
}

HRESULT AcDbConstructionLine::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  for (int64_t i = 0; i < grips.GetSize(); ++i) {
    if (!grips[i]) continue;
    RETERRIF(FAILED(moveGrip(*grips[i], offset)), E_FAIL);
  }
  return S_OK;
}

HRESULT AcDbConstructionLine::gripPoints(KyrArray<KyGePoint3d>& points, bool endPointsOnly) {
  points.RemoveAll();
  const int type = getType();
  if (type == axis_type_linear || type == axis_type_arc) {
    if (endPointsOnly) {
      if (type == axis_type_linear) {
        points.Add(getStartPoint());
        points.Add(getEndPoint());
      }
      return S_OK;
    }
    points.Add(getStartPoint());
    points.Add(getMiddlePoint());
    points.Add(getEndPoint());
    if (type == axis_type_arc) points.Add(getCenter());
    if (!isMarkerHidden()) points.Add(getMarkerCenter(0, false));
    if (!isStartMarkerHidden()) points.Add(getMarkerCenter(0, true));
  } else if (type == axis_type_circ && !endPointsOnly) {
    for (int i = 0; i < 4; ++i) {
      KyGeVector3d v(getRadius(), 0, 0);
      v.rotateBy(i * kHalfPi, KyGeVector3d(0, 0, 1));
      points.Add(getCenter() + v);
    }
    if (!isMarkerHidden()) {
      const KyGePoint3d marker = getMarkerCenter(0);
      points.Add(marker + (marker - getCenter()).normal() * getMarkerRadius());
    }
  }
  return S_OK;
}

HRESULT AcDbConstructionLine::moveGripPoints(const kyrIntArray& indices, const KyGeVector3d& o, bool endPointsOnly) {
  writeEnabled();
  const int type = getType();
  if (!m_pAxis || (endPointsOnly && type != axis_type_linear)) return E_FAIL;
  if (endPointsOnly) {
    bool all = true;
    const KyGePoint3d s = getStartPoint(), e = getEndPoint();
    for (int64_t i = 0; i < indices.GetSize(); ++i) {
      if (indices[i] == 0) all = m_pLinearAxis->SetAxisStartPoint(s + o) && all;
      if (indices[i] == 1) all = m_pLinearAxis->SetAxisEndPoint(e + o) && all;
    }
    return all ? S_OK : E_FAIL;
  }
  if (indices.GetSize() == 0) return E_FAIL;
  int index = indices[0];
  const KyGePoint3d s = getStartPoint(), e = getEndPoint(), m = getMiddlePoint();
  // The tail indices follow the markers shown: with the end side hidden, the start side comes first.
  const int tailBase = type == axis_type_linear ? 3 : 4;
  if (m_pStraightAxis && index == tailBase && isMarkerHidden()) index = tailBase + 1;
  bool done = false;
  if (type == axis_type_linear) {
    switch (index) {
      case 0: done = m_pLinearAxis->SetAxisStartPoint(foot(s + o, s, e)); break;
      case 1: done = m_pAxis->Move(foot(m + o, m, m + perp(getDirection(false))) - m); break;
      case 2: done = m_pLinearAxis->SetAxisEndPoint(e + o); break;
      case 3: done = m_pStraightAxis->SetTailAngle(getMarkerCenter(0, false) + o, false); break;
      case 4: done = m_pStraightAxis->SetTailAngle(getMarkerCenter(0, true) + o, true); break;
      default: return E_FAIL;
    }
  } else if (type == axis_type_arc) {
    switch (index) {
      case 0: done = setStartAngle(s + o); break;
      case 1: done = m_pPolarAxis->SetRadius(getCenter().distanceTo(m + o)); break;
      case 2: done = setEndAngle(e + o); break;
      case 3: done = m_pAxis->Move(o); break;
      case 4: done = m_pStraightAxis->SetTailAngle(getMarkerCenter(0, false) + o, false); break;
      case 5: done = m_pStraightAxis->SetTailAngle(getMarkerCenter(0, true) + o, true); break;
      default: return E_FAIL;
    }
  } else {
    KyrArray<KyGePoint3d> points;
    gripPoints(points, false);
    if (index < 0 || index > 4 || index >= points.GetSize()) return E_FAIL;
    done = index < 4 ? m_pPolarAxis->SetRadius(getCenter().distanceTo(points[index] + o))
                     : m_pCircAxis->SetMarkerAngle(getMarkerCenter(0) + o);
  }
  return done ? S_OK : E_FAIL;
}
