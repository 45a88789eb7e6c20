// The construction line's stored block: version 3.1 holds the axis kind and the axis blocks; the
// reader still converts versions 1 and 2, which kept the geometry, tails and markers in the line's
// own fields, and fixes the start-side tail extension of version 3.0.
//
// Every read is checked, the discarded fields of the older layouts included: a block that cannot be
// read to its end builds no axis from what follows the failure.
#include <cmath>

#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyrStream.h"
#include "lines/AcDbConstructionLine.h"

namespace {
constexpr wchar_t kClassName[] = L"AcDbConstructionLine";
constexpr double kOneDegree = 0.017453292519943295;
// The fixed buffer of a text style name (50 characters and the end).
constexpr DWORD kTextStyleBuffer = 51;

// Reads one field, returning its failure from the enclosing reader with the field's name traced.
#define CLINE_READ(expr)                                   \
  do {                                                     \
    const HRESULT hr_ = (expr);                            \
    if (FAILED(hr_)) {                                     \
      KYR_TRACE_E(hr_, L"construction line field: " #expr); \
      return hr_;                                          \
    }                                                      \
  } while (0)

HRESULT skipDoubles(IKyrStream* s, int n) {
  double d = 0.0;
  for (int i = 0; i < n; ++i) CLINE_READ(s->getDouble(d));
  return S_OK;
}
HRESULT skipBytes(IKyrStream* s, int n) {
  BYTE b = 0;
  for (int i = 0; i < n; ++i) CLINE_READ(s->getByte(b));
  return S_OK;
}
HRESULT skipPoint(IKyrStream* s) {
  KyGePoint3d p;
  return s->getPoint(p);
}
HRESULT skipVector(IKyrStream* s) {
  KyGeVector3d v;
  return s->getVector(v);
}
HRESULT skipDword(IKyrStream* s) {
  DWORD d = 0;
  return s->getDword(d);
}
}  // namespace

HRESULT AcDbConstructionLine::onWrite(IKyrStream* stream) {
  if (!m_pAxis) {
    KYR_ASSERT(m_pAxis);
    return E_FAIL;
  }
  RETERRIF(!stream, E_POINTER);
  const HRESULT hr = stream->putVersion(kMajor, kMinor);
  if (FAILED(hr)) return hr;
  if (const HRESULT hrKind = stream->putByte(BYTE(m_pAxis->GetType())); FAILED(hrKind)) return hrKind;
  if (const HRESULT hrAxis = m_pAxis->onWrite(stream); FAILED(hrAxis)) return hrAxis;
  return stream->writeVersionBlockEnd();
}

HRESULT AcDbConstructionLine::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  writeEnabled();
  WORD major = 0, minor = 0, revision = 0;
  CLINE_READ(stream->getVersion(major, &minor, &revision));
  if (major == 1 || major == 2) return readOldLayout(stream, major);
  if (major != kMajor) {
    kyrReportNewerVersion(kClassName, (DWORD(major) << 16) | minor);
    return KYR_E_NEWER_VERSION;
  }
  BYTE kind = 0;
  CLINE_READ(stream->getByte(kind));
  if (!setType(kind)) return E_FAIL;
  if (!m_pAxis) {
    KYR_ASSERT(m_pAxis);
    return E_FAIL;
  }
  const HRESULT hr = m_pAxis->onRead(stream);
  const HRESULT hrEnd = stream->readVersionBlockEnd();
  m_pAxis->SetPM(&m_paramManager);
  // Version 3.0 could store a start-side tail extension apart from the end side's.
  if (minor == 0) {
    if (IKyEntityParams* params = PR()) {
      const double end = params->GetReal(AXIS_PARAM_END_TAIL_EXTENSION);
      const double start = params->GetReal(AXIS_PARAM_START_TAIL_EXTENSION);
      if (start < end - 1e-5 || start > end + 1e-5) params->SetReal(AXIS_PARAM_START_TAIL_EXTENSION, end);
    }
  }
  return FAILED(hr) ? hr : hrEnd;
}

void AcDbConstructionLine::convertRealParam(int32_t id, double value, double tol) {
  IKyEntityParams* params = PR();
  if (params && std::fabs(params->GetReal(id) - value) > tol) params->SetReal(id, value);
}

HRESULT AcDbConstructionLine::readOldLayout(IKyrStream* stream, WORD major) {
  BYTE isArc = 0;
  CLINE_READ(stream->getByte(isArc));
  bool markerHidden = false;
  CLINE_READ(isArc ? readOldCurve(stream, markerHidden) : readOldLinear(stream, markerHidden));
  CLINE_READ(readOldMarkers(stream));

  int32_t crossings = 0;
  CLINE_READ(stream->getDword(crossings));
  for (int32_t i = 0; i < crossings; ++i) {
    KyGePoint3d p;
    CLINE_READ(stream->getPoint(p));
    if (!m_pAxis->AddCrossPoint(p)) KYR_TRACE_E(S_FALSE, L"v1 crosspoint not added");
  }
  if (major == 2) {
    CLINE_READ(stream->readVersionBlockEnd());
  } else {
    wchar_t style[kTextStyleBuffer] = {};
    CLINE_READ(stream->getString(style, kTextStyleBuffer));
    IKyEntityParams* params = PR();
    if (params && params->GetString(AXIS_PARAM_MARKER_STYLE) != KyrStringW(style))
      params->SetString(AXIS_PARAM_MARKER_STYLE, style);
  }
  m_pAxis->SetPM(&m_paramManager);
  return S_OK;
}

HRESULT AcDbConstructionLine::readOldLinear(IKyrStream* s, bool& markerHidden) {
  if (!setType(axis_type_linear) || !m_pLinearAxis) return E_FAIL;
  KyGePoint3d start, end, tail;
  CLINE_READ(s->getPoint(start));
  m_pLinearAxis->SetAxisStartPoint(start);
  CLINE_READ(s->getPoint(end));
  m_pLinearAxis->SetAxisEndPoint(end);
  CLINE_READ(s->getPoint(tail));
  m_pLinearAxis->SetTailAngle(tail, false);
  m_pLinearAxis->SetTailAngle(-m_pLinearAxis->GetTailAngle(false), true);
  BYTE hide = 0;
  CLINE_READ(s->getByte(hide));
  markerHidden = hide != 0;
  m_pAxis->SetMarkerHidden(markerHidden);
  double izlom = 0.0, radius = 0.0;
  CLINE_READ(s->getDouble(izlom));
  convertRealParam(AXIS_PARAM_TAIL_RUN, izlom, 1e-4);
  CLINE_READ(s->getDouble(radius));
  convertRealParam(AXIS_PARAM_MARKER_RADIUS, radius, 1e-4);
  CLINE_READ(skipDoubles(s, 2));
  CLINE_READ(skipDword(s));
  CLINE_READ(skipDoubles(s, 1));
  CLINE_READ(skipPoint(s));
  CLINE_READ(skipVector(s));
  CLINE_READ(skipDoubles(s, 4));
  CLINE_READ(skipBytes(s, 1));
  CLINE_READ(skipDoubles(s, 2));
  BYTE visible = 0, twoSide = 0;
  CLINE_READ(s->getByte(visible));
  m_pAxis->SetAxisVisible(visible != 0);
  CLINE_READ(s->getByte(twoSide));
  if (!markerHidden) m_pStraightAxis->SetOneSide(twoSide == 0);
  CLINE_READ(skipBytes(s, 6));
  CLINE_READ(skipDoubles(s, 1));
  CLINE_READ(skipDword(s));
  m_pAxis->SetNamingType(chunk_naming_type_any);
  return S_OK;
}

HRESULT AcDbConstructionLine::readOldCurve(IKyrStream* s, bool& markerHidden) {
  double startAngle = 0.0, endAngle = 0.0, tailLength = 0.0;
  KyGePoint3d onCurve, markerPoint, tail, center;
  CLINE_READ(s->getDouble(startAngle));
  CLINE_READ(s->getDouble(endAngle));
  CLINE_READ(skipBytes(s, 1));
  CLINE_READ(skipPoint(s));
  CLINE_READ(s->getDouble(tailLength));
  CLINE_READ(s->getPoint(onCurve));
  CLINE_READ(s->getPoint(markerPoint));
  CLINE_READ(s->getPoint(tail));
  BYTE hide = 0;
  double izlom = 0.0, markerRadius = 0.0;
  CLINE_READ(s->getByte(hide));
  CLINE_READ(s->getDouble(izlom));
  CLINE_READ(s->getDouble(markerRadius));
  CLINE_READ(skipDoubles(s, 2));
  CLINE_READ(skipDword(s));
  CLINE_READ(skipDoubles(s, 1));
  CLINE_READ(s->getPoint(center));
  CLINE_READ(skipVector(s));
  CLINE_READ(skipDoubles(s, 4));
  BYTE isCircle = 0;
  CLINE_READ(s->getByte(isCircle));
  const int kind = isCircle ? axis_type_circ : axis_type_arc;
  if (!setType(kind) || !m_pPolarAxis) return E_FAIL;
  if ((kind == axis_type_arc && !m_pArcAxis) || (kind == axis_type_circ && !m_pCircAxis)) return E_FAIL;
  m_pPolarAxis->SetCenter(center);
  const double r = center.distanceTo(onCurve);
  m_pPolarAxis->SetRadius(r);
  if (kind == axis_type_arc) {
    m_pArcAxis->SetAngles(startAngle, endAngle);
    m_pArcAxis->SetTailAngle(tail, false);
    m_pArcAxis->SetTailAngle(-m_pArcAxis->GetTailAngle(false), true);
  } else {
    // The old marker point lay on the circle where the marker circle starts: turn it back by the
    // angle that the marker takes on the circle.
    const double ratio = r > 0.0 ? markerRadius * getScale() / r : 2.0;
    const double angle = ratio > 1.0 ? kOneDegree : std::asin(ratio);
    KyGeVector3d v = markerPoint - center;
    v.rotateBy(angle, KyGeVector3d(0, 0, -1));
    m_pCircAxis->SetMarkerAngle(center + v);
  }
  IKyEntityParams* params = PR();
  if (params && std::fabs(params->GetReal(AXIS_PARAM_END_TAIL_EXTENSION) - tailLength) > 1e-4) {
    params->SetReal(AXIS_PARAM_END_TAIL_EXTENSION, tailLength);
    params->SetReal(AXIS_PARAM_START_TAIL_EXTENSION, tailLength);
  }
  markerHidden = hide != 0;
  m_pAxis->SetMarkerHidden(markerHidden);
  convertRealParam(AXIS_PARAM_TAIL_RUN, izlom, 1e-4);
  convertRealParam(AXIS_PARAM_MARKER_RADIUS, markerRadius, 1e-4);
  CLINE_READ(skipDoubles(s, 2));
  BYTE visible = 0, twoSide = 0;
  CLINE_READ(s->getByte(visible));
  m_pAxis->SetAxisVisible(visible != 0);
  CLINE_READ(s->getByte(twoSide));
  if (kind == axis_type_arc && !markerHidden) m_pStraightAxis->SetOneSide(twoSide == 0);
  CLINE_READ(skipBytes(s, 6));
  CLINE_READ(skipDoubles(s, 1));
  CLINE_READ(skipDword(s));
  m_pAxis->SetNamingType(chunk_naming_type_any);
  return S_OK;
}

HRESULT AcDbConstructionLine::readOldMarkers(IKyrStream* s) {
  int32_t count = 0;
  CLINE_READ(s->getDword(count));
  if (count > 0) m_pAxis->RemoveAllMarkers();
  for (int32_t i = 0; i < count; ++i) {
    CLINE_READ(skipPoint(s));
    CLINE_READ(skipDoubles(s, 1));
    KyrStringW name;
    CLINE_READ(s->getString(name));
    m_pAxis->AddMarker(name.c_str(), true);
  }
  return S_OK;
}
