// The end-marker anchor: record, sizes, marker shapes and their drawing, stored block 3.1 and
// properties.
#include "anchor/KyMAnchor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "module/VeskSymbols.h"

namespace {

constexpr HRESULT kAnchorNewerBlock = HRESULT(0x8004BA10);
constexpr HRESULT kAnchorIndexAnswered = 0x0004BA07;
constexpr double kDeg10 = 0.17453292519943295, kDeg7 = 0.12217304763960307, kDeg30 = 0.5235987755982988,
                 kDeg45 = 0.7853981633974483, kDeg60 = 1.0471975511965976, kDeg90 = M_PI / 2;
const double kSqrt2 = std::sqrt(2.0), kSqrt3 = std::sqrt(3.0);

KyGePoint3d polar(const KyGePoint3d& q, double phi, double d) {
  return KyGePoint3d(q.x + d * std::cos(phi), q.y + d * std::sin(phi), 0.0);
}

int lineWeightPosition(int32_t code) {
  const int32_t* end = kAnchorLineWeights + 25;
  const int32_t* at = std::lower_bound(kAnchorLineWeights, end, code);
  return at != end && *at == code ? int(at - kAnchorLineWeights) : -1;
}

}  // namespace

bool BuildAnchorMarker(KyAnchorMarker& m, int32_t family, int32_t shape, double t, const KyGePoint3d& P, double s, double A,
                       double B) {
  m.shape.reset();
  m.strokes.RemoveAll();
  kyrPline3d& p = m.shape;
  auto add = [&p](const KyGePoint3d& v, double bulge = 0.0) { p.addVertex(v, bulge); };
  const double c10 = A / std::cos(kDeg10);
  if (family == 0) {
    switch (shape) {
      case 1: add(polar(P, t - kDeg90, A / 2)); add(polar(P, t + kDeg90, A / 2)); break;
      case 2: add(P); add(polar(P, t + s * kDeg45, A * kSqrt2)); break;
      case 3: add(P); add(polar(P, t - s * kDeg45, A * kSqrt2)); break;
      case 4:
      case 5: {
        const double side = shape == 4 ? -s : s;
        const KyGePoint3d Q = polar(P, t + side * kDeg90, A);
        add(P, shape == 4 ? s : -s);
        add(Q);
        add(polar(Q, t, B));
        break;
      }
      case 6: add(P); add(polar(P, t - s * kDeg90, A)); break;
      case 7: add(P); add(polar(P, t + s * kDeg90, A)); break;
      case 8: add(polar(polar(P, t - kDeg90, A / 2), t, B)); add(polar(polar(P, t + kDeg90, A / 2), t, B)); break;
      case 9: {
        const KyGePoint3d V0 = polar(polar(P, t - kDeg90, A / 2), t, A / 2), V2 = polar(polar(P, t + kDeg90, A / 2), t, A / 2);
        add(V0);
        add(polar(V2, t, -A));
        add(V2);
        add(polar(V0, t, -A));
        break;
      }
      case 10:
      case 11: add(polar(P, t, A / 2), 1.0); add(polar(P, t, -A / 2), 1.0); add(polar(P, t, A / 2)); break;
      case 12:
      case 13: {
        const KyGePoint3d C = shape == 12 ? polar(P, t, B) : polar(P, t, -A * kSqrt3 / 2);
        const KyGePoint3d first = polar(C, t, A * kSqrt3 / 2);
        add(first);
        add(polar(C, t - kDeg90, A / 2));
        add(polar(C, t + kDeg90, A / 2));
        add(first);
        break;
      }
      case 14: {
        add(P);
        add(polar(P, t, -(B + 1.5 * A)));
        for (double d : {B, B + A / 2, B + A}) {
          const KyGePoint3d M = polar(P, t, -d), R1 = polar(M, t, s * A / 2), R2 = polar(M, t, -s * A / 2);
          kyrPline3d stroke;
          stroke.addVertex(polar(R1, t - kDeg90, -A / kSqrt2));
          stroke.addVertex(polar(R2, t + kDeg90, -A / kSqrt2));
          m.strokes.Add(stroke);
        }
        break;
      }
      default: return false;
    }
    return true;
  }
  if (family != 1) return false;
  switch (shape) {
    case 1: add(polar(P, t, A / 2), 1.0); add(polar(P, t, -A / 2), 1.0); add(polar(P, t, A / 2)); break;
    case 2: add(polar(P, t + s * kDeg10, c10)); add(P); add(polar(P, t - s * kDeg10, c10)); break;
    case 3: add(polar(P, t + s * kDeg45, A * kSqrt2)); add(P); add(polar(P, t - s * kDeg45, A * kSqrt2)); break;
    case 4: {
      const KyGePoint3d first = polar(P, t + s * kDeg10, c10);
      add(first); add(P); add(polar(P, t - s * kDeg10, c10)); add(first);
      break;
    }
    case 5: BuildAnchorMarker(m, 1, 12, t, P, s, A, B); break;
    case 6: add(polar(P, t, 0.0), 1.0); add(polar(P, t + M_PI, A), 1.0); add(polar(P, t, 0.0)); break;
    case 7:
    case 8: {
      const KyGePoint3d first = polar(P, t + s * kDeg30, -A);
      add(first); add(P); add(polar(P, t - s * kDeg30, -A)); add(first);
      break;
    }
    case 9: add(polar(P, t + kDeg60, A / 2), 1.0); add(P, -1.0); add(polar(P, t + kDeg60, -A / 2)); break;
    case 10:
    case 11: {
      const KyGePoint3d V0 = polar(P, t - kDeg90, A / 2), V3 = polar(P, t + kDeg90, A / 2);
      const KyGePoint3d V1 = polar(V0, t, -A);
      add(V0); add(V1); add(shape == 10 ? polar(V3, t, -A) : polar(V1, t + kDeg90, A)); add(V3); add(V0);
      break;
    }
    case 12:
    case 13: {
      const double side = shape == 12 ? s : -s;
      add(P);
      add(polar(P, t + side * kDeg10, c10));
      add(polar(P, t + side * kDeg7, 0.9054285714285715 * A));
      add(polar(P, t, 0.8585714285714285 * A));
      add(P);
      break;
    }
    case 14:
    case 15: {
      const KyGePoint3d first = polar(P, t + s * kDeg30, A);
      add(first); add(P); add(polar(P, t - s * kDeg30, A)); add(first);
      break;
    }
    default: return false;
  }
  return true;
}

CKyMAnchor::CKyMAnchor() {
  RegisterInterface(IID_IKyMAnchor, static_cast<IKyMAnchor*>(this));
  m_nValue = 0;
  setScale(1.0);
}

HRESULT CKyMAnchor::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IKyMAnchor)) {
    *ppv = static_cast<IKyMAnchor*>(this);
    AddRef();
    return S_OK;
  }
  return CKyPolylineBasedEntity::QueryInterface(iid, ppv);
}

double CKyMAnchor::size(int32_t id) {
  IKyEntityParams* params = PR();
  return params ? params->GetReal(id) : KyGetRealParam(id, KYR_STD_CUSTOM);
}

HRESULT CKyMAnchor::setSize(int32_t id, double value) {
  writeEnabled();
  IKyEntityParams* params = PR();
  if (!params) return S_OK;
  if (value >= -1e-5)
    params->SetReal(id, value);
  else
    params->Reset(id);
  return S_OK;
}

HRESULT CKyMAnchor::getParams(KyMAnchorParams& params) {
  params = m_params;
  params.a1 = getA1();
  params.a2 = getA2();
  params.b1 = getB1();
  params.b2 = getB2();
  return S_OK;
}

HRESULT CKyMAnchor::setParams(const KyMAnchorParams& params) {
  writeEnabled();
  if (&params != &m_params) m_params = params;
  setA1(params.a1);
  setA2(params.a2);
  setB1(params.b1);
  setB2(params.b2);
  return S_OK;
}

HRESULT CKyMAnchor::getParameterIds(kyrIntArray& ids) {
  ids.RemoveAll();
  for (int32_t id : {kAnchorA1, kAnchorB1, kAnchorA2, kAnchorB2}) ids.Add(id);
  return S_OK;
}

// ---- drawing ----

HRESULT CKyMAnchor::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  CKyPolylineBasedEntity::onDraw(builder);
  builder->setColor(0xFC000000);
  builder->setLineWeight(-4);
  const int n = m_path.numVerts();
  if (n < 2) return S_OK;
  int fill = 1;
  const double scale = getScale();
  double width = 0.0;
  if (m_params.lineWeight == -4) {
    double endWidth = 0.0;
    if (!m_path.getWidthsAt(0, width, endWidth)) width = 0.0;
  } else {
    width = m_params.lineWeight / 100.0 * scale;
  }
  auto outline = [&](const kyrPline3d& shape, int from, int count) {
    kyrPline3d run;
    for (int i = from; i < from + count && i < shape.numVerts(); ++i) run.addVertex(shape.getPointAt(i), shape.getBulgeAt(i));
    run.setConstantWidth(width);
    builder->addPolyline(run, -1);
  };
  auto solid = [&](const kyrPline3d& shape) {
    const uint32_t color = builder->getColor();
    builder->setColor(0xFA000000);
    builder->addFilledOutline(shape, 0.0, 0.0, false, kKyrColorBackground, fill++);
    builder->setColor(color);
  };
  const KyGePoint3d v0 = m_path.getPointAt(0), v1 = m_path.getPointAt(1);
  const KyGePoint3d last = m_path.getPointAt(n - 1), before = m_path.getPointAt(n - 2);
  const struct {
    int32_t family, shape;
    double theta;
    KyGePoint3d P;
    double s, A, B;
  } ends[] = {{m_params.startFamily, m_params.startShape, std::atan2(v1.y - v0.y, v1.x - v0.x), v0, 1.0, getA1() * scale, getB1() * scale},
              {m_params.endFamily, m_params.endShape, std::atan2(before.y - last.y, before.x - last.x), last, -1.0, getA2() * scale,
               getB2() * scale}};
  for (const auto& e : ends) {
    KyAnchorMarker marker;
    if (!BuildAnchorMarker(marker, e.family, e.shape, e.theta, e.P, e.s, e.A, e.B)) continue;
    if (e.family == 1 && e.shape == 5) {
      solid(marker.shape);
      BuildAnchorMarker(marker, 1, 13, e.theta, e.P, e.s, e.A, e.B);
      solid(marker.shape);
      continue;
    }
    if (marker.shape.numVerts() == 0) continue;
    const bool filled = (e.family == 0 && e.shape == 10) ||
                        (e.family == 1 && (e.shape == 1 || e.shape == 4 || e.shape == 7 || e.shape == 11 || e.shape == 12 ||
                                           e.shape == 13 || e.shape == 15));
    if (e.family == 0 && e.shape == 9) {
      outline(marker.shape, 0, 2);
      outline(marker.shape, 2, 2);
    } else if (filled) {
      solid(marker.shape);
    } else {
      outline(marker.shape, 0, marker.shape.numVerts());
    }
    for (const kyrPline3d& stroke : marker.strokes) outline(stroke, 0, stroke.numVerts());
  }
  return S_OK;
}

HRESULT CKyMAnchor::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  return CKyPolylineBasedEntity::onTransform(matrix);
}

// Without the settings dialog the anchor keeps its settings, as after OK.
HRESULT CKyMAnchor::onEdit(const KyGePoint3d&, DWORD) { return S_OK; }

// ---- stored block ----

HRESULT CKyMAnchor::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(CKyPolylineBasedEntity::onWrite(stream));
  ERRRET2(stream->putVersion(3, 1));
  for (int32_t v : {m_params.startShape, m_params.endShape, m_params.lineWeight, m_params.reserved, m_params.startFamily,
                    m_params.endFamily}) {
    ERRRET2(stream->putDword(DWORD(v)));
  }
  ERRRET2(stream->writeVersionBlockEnd());
  return stream->getError();
}

HRESULT CKyMAnchor::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(CKyPolylineBasedEntity::onRead(stream));
  writeEnabled();
  WORD major = 0, minor = 0;
  ERRRET2(stream->getVersion(major, &minor));
  if (major > 3) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"KyMAnchor", (DWORD(major) << 16) | minor);
    return kAnchorNewerBlock;
  }
  if (major < 2) return E_NOTIMPL;
  int32_t v = 0;
  ERRRET2(stream->getDword(v));
  m_params.startShape = v;
  ERRRET2(stream->getDword(v));
  m_params.endShape = v;
  if (major == 2) {
    double sizes[4] = {};
    for (double& d : sizes) {
      ERRRET2(stream->getDouble(d));
    }
    setA1(sizes[0]);
    setB1(sizes[1]);
    setA2(sizes[2]);
    setB2(sizes[3]);
  }
  for (int32_t* field : {&m_params.lineWeight, &m_params.reserved, &m_params.startFamily, &m_params.endFamily}) {
    ERRRET2(stream->getDword(v));
    *field = v;
  }
  return stream->readVersionBlockEnd();
}

// ---- properties ----

HRESULT CKyMAnchor::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const wchar_t* key : {L"A1", L"A2", L"B1", L"B2", L"LW"}) names.Add(KyrStringW(key));
  return S_OK;
}

HRESULT CKyMAnchor::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  if (!name) return E_NOTIMPL;
  HRESULT answer = S_OK;
  if (!std::wcscmp(name, L"Info")) value = KYRVariant(LS(15488).c_str());
  else if (!std::wcscmp(name, L"TT item") || !std::wcscmp(name, L"TT info")) {}
  else if (!std::wcscmp(name, L"A1")) value = KYRVariant(getA1());
  else if (!std::wcscmp(name, L"A2")) value = KYRVariant(getA2());
  else if (!std::wcscmp(name, L"B1")) value = KYRVariant(getB1());
  else if (!std::wcscmp(name, L"B2")) value = KYRVariant(getB2());
  else if (!std::wcscmp(name, L"LW")) {
    value = KYRVariant(int32_t(lineWeightPosition(m_params.lineWeight)));
    answer = kAnchorIndexAnswered;
  } else {
    return E_NOTIMPL;
  }
  return value.IsEmpty() ? E_INVALIDARG : answer;
}

HRESULT CKyMAnchor::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  writeEnabled();
  if (!name) return E_INVALIDARG;
  if (!std::wcscmp(name, L"A1")) return setA1(value.GetAsDouble());
  if (!std::wcscmp(name, L"A2")) return setA2(value.GetAsDouble());
  if (!std::wcscmp(name, L"B1")) return setB1(value.GetAsDouble());
  if (!std::wcscmp(name, L"B2")) return setB2(value.GetAsDouble());
  if (!std::wcscmp(name, L"LW")) {
    const int32_t at = value.GetAsInt();
    if (at < 0 || at > 24) return E_INVALIDARG;
    return setLineWeight(kAnchorLineWeights[at]);
  }
  return E_INVALIDARG;
}

HRESULT CKyMAnchor::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  if (!name) return E_NOTIMPL;
  const wchar_t* const sizes[] = {L"A1", L"A2", L"B1", L"B2"};
  for (int i = 0; i < 4; ++i)
    if (!std::wcscmp(name, sizes[i])) {
      info.m_sCaption = LS(57742 + i);
      return S_OK;
    }
  if (std::wcscmp(name, L"LW")) return E_NOTIMPL;
  info.m_sCaption = LS(59041);
  info.m_nKind = 23;
  const KyrStringW unit = LS(59039);
  const wchar_t c = unit.c_str()[0] ? unit.c_str()[0] : L' ';
  KYRVariant list;
  list.SetArrayType(KYRVariant::kStringArray);
  list.Add(KYRVariant(LS(59042).c_str()));
  for (int i = 1; i < 25; ++i) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2f %lc%lc", 0.01 * kAnchorLineWeights[i], wint_t(c), wint_t(c));
    list.Add(KYRVariant(text));
  }
  info.m_vChoices = list;
  return S_OK;
}
