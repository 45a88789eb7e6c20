// The orientation pointer's stored block: version 3.1 keeps the link, the start, the orientation,
// the name and the grid axis' GUID; versions 1 and 2 kept the end point and the marker text height
// (version 1 also the text style) and are converted.
#include <cmath>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyrStream.h"
#include "lines/AcDbCLineOrient.h"

namespace {
constexpr wchar_t kInterfaceName[] = L"IVeskEntityCLOrient";
constexpr DWORD kTextStyleBuffer = 50;
}  // namespace

HRESULT AcDbCLineOrient::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, kMinor, 0));
  ERRRET2(stream->putWorkID(m_idLink, -1));
  ERRRET2(stream->putPoint(m_startPoint));
  ERRRET2(stream->putVector(m_vOrient));
  ERRRET2(stream->putString(m_strName));
  ERRRET2(stream->putGUID(m_gridAxisId.m_guid));
  ERRRET2(stream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT AcDbCLineOrient::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  writeEnabled();
  WORD major = 0, minor = 0, revision = 0;
  ERRRET2(stream->getVersion(major, &minor, &revision));
  if (major == 1 || major == 2) return readOld(stream, major, minor);
  if (major != kMajor) {
    kyrReportNewerVersion(kInterfaceName, (DWORD(major) << 16) | minor);
    return KYR_E_NEWER_VERSION;
  }
  kyrWorkID link;
  KyGePoint3d start;
  KyGeVector3d orient;
  KyrStringW name;
  ERRRET2(stream->getWorkID(link));
  ERRRET2(stream->getPoint(start));
  ERRRET2(stream->getVector(orient));
  ERRRET2(stream->getString(name));
  GUID guid{};
  if (minor >= 1) {
    ERRRET2(stream->getGUID(guid));
  }
  // A pointer never holds a zero orientation: the marker would sit on the axis' own.
  RETERRIF(orient.isZeroLength(), E_FAIL);
  m_idLink = link;
  m_startPoint = start;
  m_vOrient = orient;
  m_strName = name;
  m_gridAxisId = minor >= 1 && guid != GUID{} ? kyrWorkID(guid, -1) : kyrWorkID();
  m_bAutoName = false;
  stream->readVersionBlockEnd();
  return S_OK;
}

HRESULT AcDbCLineOrient::readOld(IKyrStream* stream, WORD major, WORD minor) {
  double textHeight = 0.0, unused = 0.0;
  KyGePoint3d start, end, skip;
  KyrStringW name;
  ERRRET2(stream->getDouble(textHeight));
  if (IKyEntityParams* pr = PR(); pr && std::abs(pr->GetReal(AXIS_PARAM_MARKER_HEIGHT) - textHeight) > 1e-4) {
    ERRRET2(pr->SetReal(AXIS_PARAM_MARKER_HEIGHT, textHeight));
  }
  ERRRET2(stream->getDouble(unused));
  ERRRET2(stream->getPoint(start));
  ERRRET2(stream->getPoint(end));
  ERRRET2(stream->getString(name));
  RETERRIF(start.isEqualTo(end), E_FAIL);
  m_startPoint = start;
  m_vOrient = end - start;
  m_strName = name;
  m_idLink = kyrWorkID();
  m_gridAxisId = kyrWorkID();
  m_bAutoName = false;
  if (major == 1) {
    wchar_t style[kTextStyleBuffer + 1] = {};
    ERRRET2(stream->getString(style, kTextStyleBuffer));
    if (IKyEntityParams* pr = PR(); pr && pr->GetString(AXIS_PARAM_MARKER_STYLE) != KyrStringW(style)) {
      ERRRET2(pr->SetString(AXIS_PARAM_MARKER_STYLE, style));
    }
  }
  ERRRET2(stream->getPoint(skip));
  ERRRET2(stream->getPoint(skip));
  if (major == 1 && minor == 0) return S_OK;  // no link and no block end
  kyrWorkID link;
  ERRRET2(stream->getWorkID(link));
  m_idLink = link;
  stream->readVersionBlockEnd();
  return S_OK;
}
