// The bar's stream records: the current 4.1 record with its two nested blocks, the older flat
// records of majors 1 and 2, the frame record and the hand-over of a bar to a frame, and the path
// record of the bar used as a distribution path.
#include "kyRod.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyEntityHandOver.h"
#include "reinforcement/rfStandardTables.h"

namespace {
constexpr WORD kBarMajor = 4, kBarMinor = 1;
constexpr DWORD kFlagFrame = 0x1000;
constexpr DWORD kFlagOutlineOption = 0x2000;
constexpr DWORD kFlagShowBlanket = 0x20;
constexpr HRESULT kNewerVersion = HRESULT(0x8004BA10);

// Stored views 0 to 4 are the views themselves; anything else reads as the outline.
DWORD storedView(int32_t view) {
  if (!KYR_ASSERT(view >= kRodViewLine && view <= kRodViewOutlineNoAxis)) return 0xFFFFFFFFu;
  return DWORD(view);
}
int32_t viewOfStored(DWORD stored) { return stored <= DWORD(kRodViewOutlineNoAxis) ? int32_t(stored) : kRodViewOutline; }

void reportNewer(const wchar_t* className, WORD major, WORD minor) {
  if (gpKyContext) gpKyContext->ReportNewerVersion(className, DWORD(major) * 65536u + minor);
}
}  // namespace

// What the bar and the frame keep of a flat record.
struct VeskRod::FlatRecord {
  DWORD flags = 0;
  kyrWorkID axisSource;
  kyrWorkIDArray segmentObjects;
  kyrWorkIDArray knotIds;
  bool readKnotIds = false;  // the frame reads every knot's id, the bar only under the frame flag
  int32_t horizontalCount = 1;
  bool hasHorizontalCount = false;
  bool showsAxis = true;
  bool hasShowsAxis = false;
};

// ---- the current record ----

HRESULT VeskRod::onWrite(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  ERRRET2(pStream->putVersion(kBarMajor, kBarMinor));
  MObjPtr<IKyrStream> pBaseRodStream(kyrCreateStream(pStream), false);
  RETERRIF(!pBaseRodStream, E_UNEXPECTED);
  // A bar without its base rod block or model would be saved as an empty bar: the failure is the
  // writer's answer, so the drawing is not saved with the bar's data lost.
  ERRRET2(VeskBaseRod::onWrite(pBaseRodStream));
  ERRRET2(pStream->putStream(pBaseRodStream));
  MObjPtr<IKyrStream> pModelStream(kyrCreateStream(pStream), false);
  RETERRIF(!pModelStream, E_UNEXPECTED);
  ERRRET2(m_rod.Write(pModelStream));
  ERRRET2(pModelStream->getError());
  ERRRET2(pStream->putStream(pModelStream));
  pStream->putWorkID(m_idAxisSource);
  pStream->putWorkIDArr(m_idsSegmentObjects);
  pStream->putDword(storedView(m_view));
  pStream->putBool(m_bOutlineOption);
  pStream->putBool(m_bShowBlanket);
  pStream->putGEArr(m_sketchGeometry, true);
  ERRRET2(pStream->writeVersionBlockEnd());
  return pStream->getError();
}

HRESULT VeskRod::onRead(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  WORD wMajor = 0, wMinor = 0, wRevision = 0;
  const HRESULT hres = pStream->getVersion(wMajor, &wMinor, &wRevision);
  if (!KYR_ASSERT(((HRESULT)0L) == hres)) return E_FAIL;
  if (wMajor > kBarMajor) {
    reportNewer(L"VeskRod", wMajor, wMinor);
    return kNewerVersion;
  }
  if (wMajor == 1) {
    ERRRET2(onRead1(pStream, wMinor, wRevision));
  } else if (wMajor == 2) {
    const int64_t start = pStream->tell();
    DWORD flags = 0;
    pStream->getDword(flags);
    if (flags & kFlagFrame) {
      pStream->seek(0, KYRSTREAM_SEEK_BEGIN);
      return ConvertToFrame(static_cast<IKyEntity*>(this), pStream);
    }
    pStream->seek(start, KYRSTREAM_SEEK_BEGIN);
    ERRRET2(onRead2(pStream, wMinor, wRevision));
  } else if (wMajor >= 3) {
    MObjPtr<IKyrStream> pBaseRodStream;
    if (pStream->getStream(&pBaseRodStream.p) != S_OK || !pBaseRodStream) return E_FAIL;
    ERRRET2(VeskBaseRod::onRead(pBaseRodStream));
    MObjPtr<IKyrStream> pModelStream;
    if (pStream->getStream(&pModelStream.p) != S_OK || !pModelStream) return E_FAIL;
    ERRRET2(m_rod.Read(pModelStream));
    ERRRET2(pStream->getWorkID(m_idAxisSource));
    ERRRET2(pStream->getWorkIDArr(m_idsSegmentObjects));
    DWORD view = 0;
    ERRRET2(pStream->getDword(view));
    m_view = viewOfStored(view);
    ERRRET2(pStream->getBool(m_bOutlineOption));
    ERRRET2(pStream->getBool(m_bShowBlanket));
    if (wMajor == 4 && wMinor >= 1) {
      RodGeometryArray sketch;
      ERRRET2(pStream->getGEArr(sketch));
      m_sketchGeometry = sketch;
    }
  }
  pStream->readVersionBlockEnd();
  return S_OK;
}

// ---- the flat records ----

HRESULT VeskRod::readFlat2(IKyrStream* s, WORD wMinor, WORD wRevision, FlatRecord& record) {
  DWORD dw = 0;
  KyrStringW text;
  double d = 0.0;
  BYTE method = 0;
  KyGeometryParam prm;
  KyGePoint3d pt;
  KyGeVector3d v;
  bool b = false;
  ERRRET2(s->getDword(record.flags));
  for (int i = 0; i < 5; ++i) ERRRET2(s->getString(text));
  for (int i = 0; i < 4; ++i) ERRRET2(s->getDouble(d));
  ERRRET2(s->getByte(method));
  ERRRET2(s->getWorkID(record.axisSource));
  ERRRET2(s->getWorkIDArr(record.segmentObjects));
  ERRRET2(s->getDouble(d));
  ERRRET2(prm.read(s));
  ERRRET2(s->getPoint(pt));
  ERRRET2(s->getDouble(d));
  KyrEntityGeometry ge;
  ERRRET2(s->getGE(ge));
  if (!KYR_ASSERT(ge.geometryType() == kKyrPolyline) || !ge.pline()) return E_FAIL;
  const int knots = ge.pline()->numVerts();
  const bool knotIds = record.readKnotIds || (record.flags & kFlagFrame);
  for (int k = 0; k < knots; ++k) {
    WORD major = 0;
    ERRRET2(s->getVersion(major));
    s->getDouble(d);
    prm.read(s);
    s->getBool(b);
    kyrWorkID id;
    if (knotIds) {
      s->getWorkID(id);
      if (record.knotIds.GetSize() <= k) record.knotIds.SetSize(k + 1);
      record.knotIds[k] = id;
    }
    if (major > 1 && method == 0) s->getDouble(d);
    ERRRET2(s->readVersionBlockEnd());
  }
  for (int e = 0; e < 2; ++e) {
    WORD major = 0;
    ERRRET2(s->getVersion(major));
    int32_t type = 0;
    s->getDword(type);
    if (type >= 0 && type <= 8) {
      s->getDouble(d);
      s->getDouble(d);
    }
    ERRRET2(s->readVersionBlockEnd());
  }
  const int m = wMinor, r = wRevision;
  if (m >= 1 || r >= 1) {
    ERRRET2(s->getDouble(d));
  }
  if (m >= 1 || r >= 2) {
    ERRRET2(s->getDword(dw));
  }
  if (m >= 1 || r >= 3) {
    kyrWorkID note;
    ERRRET2(s->getDword(dw));
    ERRRET2(s->getWorkID(note));
  }
  if (m >= 1 || r >= 4) {
    ERRRET2(s->getVector(v));
    ERRRET2(s->getBool(b));
  }
  if (m >= 1 || r >= 5) {
    ERRRET2(s->getBool(b));
  }
  if (m >= 1 || r >= 6) {
    ERRRET2(s->getBool(b));
  }
  if (m >= 1) {
    ERRRET2(s->getDword(record.horizontalCount));
    record.hasHorizontalCount = true;
  }
  if (m >= 2) {
    kyrWorkID distribution;
    ERRRET2(s->getWorkID(distribution));
  }
  if (m >= 3) {
    ERRRET2(s->getBool(record.showsAxis));
    record.hasShowsAxis = true;
  }
  return S_OK;
}

void VeskRod::keepFlatValues(const FlatRecord& record) {
  m_bOutlineOption = (record.flags & kFlagOutlineOption) != 0;
  m_bShowBlanket = (record.flags & kFlagShowBlanket) != 0;
  m_view = int32_t((record.flags >> 16) & 3u);
  m_idAxisSource = record.axisSource;
  m_idsSegmentObjects = record.segmentObjects;
}

HRESULT VeskRod::onRead2(IKyrStream* pStream, WORD wMinor, WORD wRevision) {
  RETERRIF(!pStream, E_INVALIDARG);
  const int64_t start = pStream->tell();
  ERRRET2(VeskBaseRod::onRead2(pStream, wMinor, wRevision));
  pStream->seek(start, KYRSTREAM_SEEK_BEGIN);
  ERRRET2(m_rod.Read2(pStream, wMinor, wRevision));
  pStream->seek(start, KYRSTREAM_SEEK_BEGIN);
  FlatRecord record;
  ERRRET2(readFlat2(pStream, wMinor, wRevision, record));
  keepFlatValues(record);
  if (wMinor >= 3 && !record.showsAxis) {
    KYR_ASSERT(m_view == kRodViewOutline);
    if (m_view == kRodViewOutline) m_view = kRodViewOutlineNoAxis;
  }
  return S_OK;
}

HRESULT VeskRod::onRead1(IKyrStream* s, WORD wMinor, WORD wRevision) {
  RETERRIF(!s, E_INVALIDARG);
  const int64_t start = s->tell();
  ERRRET2(VeskBaseRod::onRead1(s, wMinor, wRevision));
  s->seek(start, KYRSTREAM_SEEK_BEGIN);
  m_rod.Read1(s, wMinor, wRevision);
  s->seek(start, KYRSTREAM_SEEK_BEGIN);
  FlatRecord record;
  ERRRET2(s->getDword(record.flags));
  KyrEntityGeometry ge;
  ERRRET2(s->getGE(ge));
  if (!KYR_ASSERT(ge.geometryType() == kKyrPolyline) || !ge.pline()) return E_FAIL;
  const int knots = ge.pline()->numVerts();
  KyrEntityGeometry second;
  ERRRET2(s->getGE(second));
  KyrArray<double, double> values;
  ERRRET2(s->getDoubleArr(values));
  KyGeometryParam prm;
  for (int k = 0; k < knots; ++k) ERRRET2(prm.read(s));
  double d = 0.0;
  for (int i = 0; i < 3; ++i) ERRRET2(s->getDouble(d));
  int32_t types[2] = {0, 0};
  ERRRET2(s->getDword(types[0]));
  ERRRET2(s->getDword(types[1]));
  for (int i = 0; i < 4; ++i) ERRRET2(s->getDouble(d));
  ERRRET2(s->getWorkIDArr(record.segmentObjects));
  ERRRET2(s->getDouble(d));
  KyrStringW text;
  for (int i = 0; i < 4; ++i) ERRRET2(s->getString(text));
  int32_t n = 0;
  ERRRET2(s->getDword(n));
  const int m = wMinor, r = wRevision;
  if (m >= 1 || r >= 1) {
    // The count comes from the file: it stops at the first parameter that is not there.
    for (int32_t i = 0; i < n; ++i) ERRRET2(prm.read(s));
    ERRRET2(s->getDouble(d));
  }
  if (m >= 1 || r >= 2) {
    for (int e = 0; e < 2; ++e) {
      WORD major = 0;
      ERRRET2(s->getVersion(major));
      if (major == 1 && types[e] >= 0 && types[e] <= 8) s->getDouble(d);
      ERRRET2(s->readVersionBlockEnd());
    }
    DWORD dw = 0;
    ERRRET2(s->getDword(dw));
  }
  m_bOutlineOption = (record.flags & kFlagOutlineOption) != 0;
  m_bShowBlanket = (record.flags & kFlagShowBlanket) != 0;
  m_view = int32_t((record.flags >> 16) & 3u);
  m_idsSegmentObjects = record.segmentObjects;
  return S_OK;
}

// ---- the frame ----

HRESULT VeskReFrame::onWrite(IKyrStream* s) {
  RETERRIF(!s, E_INVALIDARG);
  ERRRET2(s->putVersion(2, 1));
  DWORD flags = kFlagFrame;
  if (m_bOutlineOption) flags |= kFlagOutlineOption;
  if (m_bShowBlanket) flags |= kFlagShowBlanket;
  flags |= DWORD(m_view & 3) << 16;
  s->putDword(flags);
  s->putString(GetClass());
  s->putString(GetPosition());
  s->putString(GetType());
  s->putString(GetDesignation());
  s->putString(GetStdName());
  s->putDouble(GetDiameter());
  s->putDouble(m_rod.GetBendFactor());
  s->putDouble(m_rod.getOffset());
  s->putDouble(m_rod.getExtension(0) - m_rod.GetAnkerOffset(0));
  s->putByte(BYTE(m_rod.getAxisMethod()));
  s->putWorkID(m_idAxisSource);
  s->putWorkIDArr(m_idsSegmentObjects);
  double mass = 0.0;
  MObjPtr<IKyObject> table = GetRodTable();
  if (MComQIPtr<IVeskRodTable, &IID_IVeskRodTable> rows{table.p}) {
    rows->FilterByStandard(GetStdName().c_str());
    rows->FilterByClass(GetClass().c_str());
    rows->FilterByDiameter(GetDiameter());
    if (rows->GetCount() > 0) mass = rows->GetUnitMass(0);
  }
  s->putDouble(mass);
  KyGeometryParam().write(s);
  s->putPoint(KyGePoint3d(0, 0, 0));
  s->putDouble(GetLength());
  const kyrPline3d& base = m_rod.getBase();
  KYR_ASSERT(base.numVerts() == getKnotsCount());
  s->putGE(KyrEntityGeometry(base));
  for (int k = 0; k < base.numVerts(); ++k) {
    s->putVersion(2, 0);
    s->putDouble(m_rod.getKnotRadius(k));
    GetKnotSnap(k).write(s);
    s->putBool(m_rod.isKnotInverted(k));
    s->putWorkID(GetKnotDistributionId(k));
    if (m_rod.getAxisMethod() == 0) s->putDouble(m_rod.GetKnotFillet(k));
    s->writeVersionBlockEnd();
  }
  for (int e = 0; e < 2; ++e) {
    s->putVersion(1, 0);
    s->putDword(DWORD(m_rod.getAnker(e)));
    s->putDouble(m_rod.getAnkerLengthRaw(e));
    s->putDouble(m_rod.getAnkerRadiusRaw(e));
    s->writeVersionBlockEnd();
  }
  s->putDouble(m_rod.getExtension(1) - m_rod.GetAnkerOffset(1));
  s->putDword(DWORD(m_rod.getClosure()));
  s->putDword(DWORD(getMarkType()));
  s->putWorkID(GetNoteId());
  s->putVector(KyGeVector3d(0, 0, 0));
  s->putBool(m_rod.isMirrored());
  s->putBool(IsUseInSpecification());
  s->putBool(IsNoteEnabled());
  s->putDword(DWORD(m_iHorizontalCount));
  ERRRET2(s->writeVersionBlockEnd());
  return s->getError();
}

HRESULT VeskReFrame::onRead(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  WORD wMajor = 0, wMinor = 0, wRevision = 0;
  ERRRET2(pStream->getVersion(wMajor, &wMinor, &wRevision));
  if (wMajor != 2) {
    reportNewer(L"VeskReFrame", wMajor, wMinor);
    return kNewerVersion;
  }
  const int64_t start = pStream->tell();
  ERRRET2(VeskRod::onRead2(pStream, wMinor, wRevision));
  pStream->seek(start, KYRSTREAM_SEEK_BEGIN);
  FlatRecord record;
  record.readKnotIds = true;
  ERRRET2(readFlat2(pStream, wMinor, wRevision, record));
  LOGERRIF((record.flags & kFlagFrame) != kFlagFrame, E_FAIL);
  for (int k = 0; k < record.knotIds.GetSize(); ++k) SetKnotDistributionId(k, record.knotIds[k]);
  if (wMinor >= 1) m_iHorizontalCount = record.horizontalCount;
  return S_OK;
}

HRESULT ConvertToFrame(IKyEntity* pOriginalEntity, IKyrStream* pStream) {
  RETERRIF(!pOriginalEntity, E_INVALIDARG);
  RETERRIF(!pStream, E_INVALIDARG);
  IKyObject* made = nullptr;
  ERRRET2(CreateVeskReFrame(&made));
  MObjPtr<IKyObject> frameObject(made, false);
  VeskReFrame* frame = dynamic_cast<VeskReFrame*>(made);
  if (!frame) return E_FAIL;
  if (auto* custom = dynamic_cast<IKyCdEntity*>(pOriginalEntity)) {
    frame->geometry() = custom->geometry();
    frame->cachedGeometry() = custom->cachedGeometry();
    frame->setZOrder(custom->getZOrder());
  }
  ERRRET2(frame->onRead(pStream));
  // Whoever has the bar read takes the frame in its place.
  return kyrHandOverEntity(pOriginalEntity, frameObject);
}

// ---- the path ----

HRESULT VeskRodTrajectory::write(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  ERRRET2(pStream->putVersion(1, 0));
  ERRRET2(m_prm.write(pStream));
  ERRRET2(pStream->putGE(KyrEntityGeometry(m_plTrajectory)));
  ERRRET2(pStream->putDouble(m_rOffset));
  ERRRET2(pStream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT VeskRodTrajectory::read(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  WORD wVersion[3] = {0, 0, 0};
  ERRRET2(pStream->getVersion(wVersion[0], &wVersion[1], &wVersion[2]));
  if (wVersion[0] > 1) return E_FAIL;
  KyGeometryParam prm;
  ERRRET2(prm.read(pStream));
  KyrEntityGeometry ge;
  ERRRET2(pStream->getGE(ge));
  if (!KYR_ASSERT(ge.geometryType() == kKyrPolyline) || !ge.pline()) return E_FAIL;
  double offset = 0.0;
  ERRRET2(pStream->getDouble(offset));
  ERRRET2(pStream->readVersionBlockEnd());
  m_prm = prm;
  m_plTrajectory = *ge.pline();
  m_rOffset = offset;
  return S_OK;
}
