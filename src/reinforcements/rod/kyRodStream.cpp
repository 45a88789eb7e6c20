// The "Rod" stream record (version 1.1) and the older whole-entity layouts it was cut out of.
#include <cmath>

#include "kytyp/IKyrStream.h"
#include "kyRodModel.h"
#include "kyrcore/kyrtrace.h"

HRESULT Rod::Write(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  pStream->putVersion(1, 1, 0);
  MObjPtr<IKyrStream> pCommonRodStream(kyrCreateStream(pStream), false);
  RETERRIF(!pCommonRodStream, E_UNEXPECTED);
  LOGERR2(KyCommonRod::Write(pCommonRodStream));
  pStream->putStream(pCommonRodStream);
  pStream->putDouble(m_rBendFactor);
  pStream->putDouble(m_rOffset);
  // Releases are stored without the anchor, so a reader that knows no anchors keeps the bar's ends.
  pStream->putDouble(m_rStartRelease - GetAnkerOffset(0));
  pStream->putByte(BYTE(m_iAxisMethod));
  pStream->putGE(KyrEntityGeometry(m_plBase));
  for (const RodKnot& k : m_knots) {
    pStream->putVersion(2, 0, 0);
    pStream->putDouble(k.m_rRadius);
    k.m_snap.write(pStream);
    pStream->putBool(k.m_bInvertBend);
    if (m_iAxisMethod == 0) pStream->putDouble(k.m_rBend);
    pStream->writeVersionBlockEnd();
  }
  for (const RodAnker& a : m_ankers) {
    pStream->putVersion(1, 0, 0);
    pStream->putDword(DWORD(a.m_type));
    pStream->putDouble(a.m_rLength);
    pStream->putDouble(a.m_rRadius);
    pStream->writeVersionBlockEnd();
  }
  pStream->putDouble(m_rEndRelease - GetAnkerOffset(1));
  pStream->putDword(DWORD(m_closure));
  pStream->putBool(m_bMirrored);
  pStream->putBool(m_bOffsetIsRelative);
  pStream->writeVersionBlockEnd();
  return S_OK;
}

// One block per knot of the base read last; a block of a newer major is left behind unread.
HRESULT Rod::readKnotBlocks(IKyrStream* pStream, bool withIds) {
  for (int i = 0; i < m_knots.GetSize(); ++i) {
    WORD major = 0;
    if (pStream->getVersion(major) != S_OK) continue;
    if (major <= 2) {
      RodKnot& k = m_knots[i];
      pStream->getDouble(k.m_rRadius);
      k.m_snap.read(pStream);
      pStream->getBool(k.m_bInvertBend);
      if (withIds) {
        kyrWorkID distribution;
        pStream->getWorkID(distribution);
      }
      if (major == 2 && m_iAxisMethod == 0) pStream->getDouble(k.m_rBend);
    }
    pStream->readVersionBlockEnd();
  }
  return S_OK;
}

void Rod::readAnkerBlocks(IKyrStream* pStream) {
  for (RodAnker& a : m_ankers) {
    WORD major = 0;
    if (pStream->getVersion(major) != S_OK) continue;
    if (major <= 1) {
      int32_t type = a.m_type;
      pStream->getDword(type);
      a.setType(type);
      pStream->getDouble(a.m_rLength);
      pStream->getDouble(a.m_rRadius);
    }
    pStream->readVersionBlockEnd();
  }
}

// What the current and the second layout share before the base polyline.
void Rod::readAxisSettings(IKyrStream* pStream) {
  pStream->getDouble(m_rBendFactor);
  pStream->getDouble(m_rOffset);
  pStream->getDouble(m_rStartRelease);
  BYTE method = BYTE(m_iAxisMethod);
  pStream->getByte(method);
  m_iAxisMethod = method;
}

void Rod::addAnkerOffsetsToReleases() {
  m_rStartRelease += GetAnkerOffset(0);
  m_rEndRelease += GetAnkerOffset(1);
}

namespace {
// The base polyline of a record; E_FAIL for an entry of another kind.
HRESULT readBase(IKyrStream* pStream, kyrPline3d& base) {
  KyrEntityGeometry ge;
  pStream->getGE(ge);
  if (!KYR_ASSERT(ge.geometryType() == kKyrPolyline)) return E_FAIL;
  base = *ge.pline();
  return S_OK;
}
}  // namespace

// The base polyline with a knot block per vertex and the two anchor blocks.
HRESULT Rod::readBaseAndBlocks(IKyrStream* pStream, bool withIds) {
  kyrPline3d base;
  if (FAILED(readBase(pStream, base))) return E_FAIL;
  m_plBase = base;
  m_knots.SetSize(m_plBase.numVerts());
  readKnotBlocks(pStream, withIds);
  readAnkerBlocks(pStream);
  return S_OK;
}

HRESULT Rod::Read(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  WORD major = 0, minor = 0;
  const HRESULT hrVersion = kyrReadVersion(pStream, L"Rod", 1, major, &minor);
  if (hrVersion == KYR_E_NEWER_VERSION) return hrVersion;
  if (!KYR_ASSERT(((HRESULT)0L) == hrVersion)) return E_FAIL;
  MObjPtr<IKyrStream> pCommonRodStream;
  if (pStream->getStream(&pCommonRodStream.p) != S_OK || !pCommonRodStream.p) {
    pStream->readVersionBlockEnd();
    return E_FAIL;
  }
  ERRRET2(KyCommonRod::Read(pCommonRodStream));
  readAxisSettings(pStream);
  if (FAILED(readBaseAndBlocks(pStream))) {
    pStream->readVersionBlockEnd();
    return E_FAIL;
  }
  pStream->getDouble(m_rEndRelease);
  pStream->getDword(m_closure);
  pStream->getBool(m_bMirrored);
  if (major == 1 && minor >= 1) pStream->getBool(m_bOffsetIsRelative);
  pStream->readVersionBlockEnd();
  addAnkerOffsetsToReleases();
  Update();
  return S_OK;
}

HRESULT Rod::Read2(IKyrStream* pStream, WORD wMinor, WORD wRevision) {
  RETERRIF(!pStream, E_INVALIDARG);
  const int64_t start = pStream->tell();
  ERRRET2(KyCommonRod::Read2(pStream, wMinor, wRevision));
  pStream->seek(start, KYRSTREAM_SEEK_BEGIN);
  DWORD dw = 0;
  KyrStringW s;
  double d = 0.0;
  kyrWorkID id;
  kyrWorkIDArray ids;
  KyGeometryParam prm;
  KyGePoint3d pt;
  KyGeVector3d v;
  bool b = false;
  // A frame record (0x1000) carries each knot's distribution.
  DWORD flags = 0;
  pStream->getDword(flags);
  for (int i = 0; i < 5; ++i) pStream->getString(s);
  pStream->getDouble(d);
  readAxisSettings(pStream);
  pStream->getWorkID(id);
  pStream->getWorkIDArr(ids);
  pStream->getDouble(d);
  prm.read(pStream);
  pStream->getPoint(pt);
  pStream->getDouble(d);
  if (FAILED(readBaseAndBlocks(pStream, (flags & 0x1000) != 0))) return E_FAIL;
  const int m = wMinor, r = wRevision;
  if (m > 0 || r > 0) pStream->getDouble(m_rEndRelease);
  if (m > 0 || r > 1) pStream->getDword(m_closure);
  if (m > 0 || r > 2) {
    pStream->getDword(dw);
    pStream->getWorkID(id);
  }
  if (m > 0 || r > 3) {
    pStream->getVector(v);
    pStream->getBool(m_bMirrored);
  }
  if (m > 0 || r > 4) pStream->getBool(b);
  if (m > 0 || r > 5) pStream->getBool(b);
  if (m > 0) {
    int32_t n = 0;
    pStream->getDword(n);
  }
  if (m > 1) pStream->getWorkID(id);
  pStream->readVersionBlockEnd();
  addAnkerOffsetsToReleases();
  Update();
  return S_OK;
}

HRESULT Rod::Read1(IKyrStream* pStream, WORD wMinor, WORD wRevision) {
  RETERRIF(!pStream, E_INVALIDARG);
  const int64_t start = pStream->tell();
  ERRRET2(KyCommonRod::Read1(pStream, wMinor, wRevision));
  pStream->seek(start, KYRSTREAM_SEEK_BEGIN);
  DWORD dw = 0;
  pStream->getDword(dw);
  m_ankers[0].m_rRadius = m_ankers[1].m_rRadius = 0.0;
  kyrPline3d base;
  if (FAILED(readBase(pStream, base))) return E_FAIL;
  m_plBase = base;
  pStream->getGE(m_geAxis);
  KyrArray<double, double> q;
  pStream->getDoubleArr(q);
  m_knots.SetSize(m_plBase.numVerts());
  for (int i = 0; i < m_knots.GetSize(); ++i) {
    RodKnot& k = m_knots[i];
    if (i >= 1 && i <= q.GetSize()) {
      k.m_rRadius = std::fabs(q[i - 1]);
      k.m_bInvertBend = q[i - 1] < 0;
    } else {
      k.m_rRadius = 0.0;
    }
    k.m_snap.read(pStream);
  }
  pStream->getDouble(m_rOffset);
  pStream->getDouble(m_rStartRelease);
  pStream->getDouble(m_rEndRelease);
  pStream->getDword(m_ankers[0].m_type);
  pStream->getDword(m_ankers[1].m_type);
  pStream->getDouble(m_ankers[0].m_rAngle);
  pStream->getDouble(m_ankers[1].m_rAngle);
  pStream->getDouble(m_ankers[0].m_rLength);
  pStream->getDouble(m_ankers[1].m_rLength);
  kyrWorkIDArray ids;
  pStream->getWorkIDArr(ids);
  double d = 0.0;
  pStream->getDouble(d);
  KyrStringW s;
  for (int i = 0; i < 4; ++i) pStream->getString(s);
  int32_t n = 0;
  pStream->getDword(n);
  const int m = wMinor, r = wRevision;
  if (m > 0 || r > 0) {
    // The count comes from the file: never more parameters than there are items left.
    if (n < 0) n = 0;
    for (int i = 0; i < n; ++i) {
      if (i >= m_knots.GetSize()) m_knots.SetSize(i + 1);
      if (FAILED(m_knots[i].m_snap.read(pStream))) break;
    }
    pStream->getDouble(m_rBendFactor);
  } else {
    m_rBendFactor = GetDiameter() / 2.0;
  }
  if (m > 0 || r > 1) {
    for (RodAnker& a : m_ankers) {
      WORD major = 0;
      if (pStream->getVersion(major) != S_OK) continue;
      if (major == 1 && a.m_type >= 1 && a.m_type <= 8) pStream->getDouble(a.m_rRadius);
      pStream->seek(0, KYRSTREAM_SEEK_BLOCKEND);
    }
    int32_t method = m_iAxisMethod;
    pStream->getDword(method);
    m_iAxisMethod = method;
  }
  return S_OK;
}
