// The axis base's stream block.
//
// Version 3.5: marker names, marker-hidden and axis-hidden flags, the naming type's low byte, the
// crossing points, a retired count (always 0; its points are read and dropped), the marker cuts as
// a count and centre/radius pairs, a retired work id (null), the GUID and the short id. Minors 1 to
// 4 stop earlier in that list; any other major is refused. Every put is checked: a failing write
// answers its code and writes nothing more; a failing read answers its code, except the retired
// work id and the short id, whose loss the reader survives.
#include "axes/CAxis.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr WORD kMajor = 3;
constexpr WORD kMinor = 5;
}  // namespace

HRESULT CAxis::onWrite(IKyrStream* pStream) const {
  RETERRIF(!pStream, E_POINTER);
  ERRRET2(pStream->putVersion(kMajor, kMinor));
  ERRRET2(pStream->putStringArr(m_markers));
  ERRRET2(pStream->putBool(m_isMarkerHidden));
  ERRRET2(pStream->putBool(m_isAxisHidden));
  ERRRET2(pStream->putByte(BYTE(m_namingType & 0xFF)));
  ERRRET2(pStream->putPointArray(m_crossPoints));
  ERRRET2(pStream->putDword(DWORD(0)));
  ERRRET2(pStream->putDword(DWORD(m_markercuts.GetCount())));
  for (const MarkerCut& cut : m_markercuts) {
    ERRRET2(pStream->putPoint(cut.center));
    ERRRET2(pStream->putDouble(cut.radius));
  }
  ERRRET2(pStream->putWorkID(kyrWorkID()));
  ERRRET2(pStream->putGUID(m_guid.m_guid));
  ERRRET2(pStream->putDword(DWORD(m_shortid)));
  ERRRET2(pStream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT CAxis::onRead(IKyrStream* pStream) {
  RETERRIF(!pStream, E_POINTER);
  WORD major = 0, minor = 0;
  ERRRET2(pStream->getVersion(major, &minor));
  if (major != kMajor) return E_FAIL;
  KyrStringWList markers;
  ERRRET2(pStream->getStringArr(markers));
  m_markers = markers;
  ERRRET2(pStream->getBool(m_isMarkerHidden));
  ERRRET2(pStream->getBool(m_isAxisHidden));
  BYTE storedType = 0;
  ERRRET2(pStream->getByte(storedType));
  m_namingType = chunk_naming_type_any;
  AxisPointArray points;
  ERRRET2(pStream->getPointArray(points));
  m_crossPoints = points;
  if (minor >= 1) {
    DWORD retired = 0;
    ERRRET2(pStream->getDword(retired));
    // Read one by one: a count the stream cannot hold ends at its first failing read.
    for (uint64_t i = 0; i < 2ull * retired; ++i) {
      KyGePoint3d dropped;
      ERRRET2(pStream->getPoint(dropped));
    }
  }
  if (minor >= 2) {
    DWORD count = 0;
    ERRRET2(pStream->getDword(count));
    KyrArray<MarkerCut, const MarkerCut&> cuts;
    for (DWORD i = 0; i < count; ++i) {
      MarkerCut cut;
      ERRRET2(pStream->getPoint(cut.center));
      ERRRET2(pStream->getDouble(cut.radius));
      cuts.Add(cut);
    }
    m_markercuts = cuts;
  }
  if (minor >= 3) {
    kyrWorkID retired;
    pStream->getWorkID(retired);
  }
  if (minor >= 4) {
    GUID guid{};
    ERRRET2(pStream->getGUID(guid));
    m_guid = kyrWorkID(guid, -1);
  }
  if (minor >= 5) {
    DWORD shortId = 0;
    const HRESULT hr = pStream->getDword(shortId);
    LOGERR2(hr);
    if (SUCCEEDED(hr)) m_shortid = uint16_t(shortId & 0xFFFF);
  }
  ERRRET2(pStream->readVersionBlockEnd());
  return S_OK;
}
