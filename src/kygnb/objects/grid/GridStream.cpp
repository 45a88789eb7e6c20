// The stream block of the profile grid, version 3.0: origin, reserved vector, plan offset,
// absolute base, the two switches, the axes X, Y, H (block 1.0 each), the reserved id, the report
// rows (block 1.0 each, counted) and the output links (block 1.0 each, counted). A version 2 block
// keeps the links as two id arrays, tables then traces, paired by position. A block of a newer
// major version is refused with 0x8004BA10 and reported to nobody.
#include "CKyGNBGrid.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyrStream.h"

namespace {
constexpr WORD kAxisMajor = 1;
constexpr WORD kLinkMajor = 1;
// More rows or links than this in one grid is not a drawing but damage.
constexpr int32_t kMaxCount = 100000;

HRESULT openBlock(IKyrStream* stream, WORD newest, WORD* major = nullptr) {
  WORD read = 0;
  ERRRET2(stream->getVersion(read));
  if (read > newest) {
    stream->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  if (major) *major = read;
  return S_OK;
}

void writeAxis(IKyrStream* stream, const KyGNBAxisParams& a) {
  stream->putVersion(kAxisMajor, 0);
  stream->putDouble(a.scale);
  stream->putDouble(a.from);
  stream->putDouble(a.to);
  stream->putDouble(a.step);
  stream->putDouble(a.labelStep);
  stream->putBool(a.showLines);
  stream->putBool(a.showAxis);
  stream->putBool(a.reserved);
  stream->putString(a.caption.c_str(), -1);
  stream->writeVersionBlockEnd();
}

HRESULT readAxis(IKyrStream* stream, KyGNBAxisParams& a) {
  if (const HRESULT hr = openBlock(stream, kAxisMajor); hr != S_OK) return hr;
  stream->getDouble(a.scale);
  stream->getDouble(a.from);
  stream->getDouble(a.to);
  stream->getDouble(a.step);
  stream->getDouble(a.labelStep);
  stream->getBool(a.showLines);
  stream->getBool(a.showAxis);
  stream->getBool(a.reserved);
  const HRESULT hr = stream->getString(a.caption);
  stream->readVersionBlockEnd();
  return FAILED(hr) ? hr : stream->getError();
}

void writeLink(IKyrStream* stream, const GNBOutputLink& l) {
  stream->putVersion(kLinkMajor, 0);
  stream->putWorkID(l.traceId);
  stream->putWorkID(l.tableId);
  stream->putWorkID(l.textId);
  stream->putWorkID(l.extraId);
  stream->writeVersionBlockEnd();
}

HRESULT readLink(IKyrStream* stream, GNBOutputLink& l) {
  if (const HRESULT hr = openBlock(stream, kLinkMajor); hr != S_OK) return hr;
  stream->getWorkID(l.traceId);
  stream->getWorkID(l.tableId);
  stream->getWorkID(l.textId);
  const HRESULT hr = stream->getWorkID(l.extraId);
  stream->readVersionBlockEnd();
  return FAILED(hr) ? hr : stream->getError();
}
}  // namespace

HRESULT CKyGNBGrid::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putPoint(m_origin);
  stream->putVector(m_reservedVector);
  stream->putVector(m_planOffset);
  stream->putPoint(m_absBase);
  stream->putBool(m_drawAbsCoord);
  stream->putBool(m_drawPlane);
  writeAxis(stream, m_axisX);
  writeAxis(stream, m_axisY);
  writeAxis(stream, m_axisH);
  stream->putWorkID(m_reservedId);
  stream->putDword(DWORD(m_reportRows.GetSize()));
  for (int32_t i = 0; i < m_reportRows.GetSize(); ++i) m_reportRows[i].Write(stream);
  stream->putDword(DWORD(m_outputLinks.GetSize()));
  for (int32_t i = 0; i < m_outputLinks.GetSize(); ++i) writeLink(stream, m_outputLinks[i]);
  stream->writeVersionBlockEnd();
  return stream->getError();
}

// Everything is read into a scratch grid first, so a refused block leaves the grid as it was.
HRESULT CKyGNBGrid::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  WORD major = 0;
  if (const HRESULT hr = openBlock(stream, kMajor, &major); hr != S_OK) return hr;
  KyGePoint3d origin, absBase;
  KyGeVector3d reserved, planOffset;
  bool drawAbs = false, drawPlane = true;
  KyGNBAxisParams x, y, h;
  kyrWorkID reservedId;
  GNBReportRowArray rows;
  KyrArray<GNBOutputLink> links;
  HRESULT hr = S_OK;
  stream->getPoint(origin);
  stream->getVector(reserved);
  stream->getVector(planOffset);
  stream->getPoint(absBase);
  stream->getBool(drawAbs);
  stream->getBool(drawPlane);
  if (SUCCEEDED(hr)) hr = readAxis(stream, x);
  if (SUCCEEDED(hr)) hr = readAxis(stream, y);
  if (SUCCEEDED(hr)) hr = readAxis(stream, h);
  if (SUCCEEDED(hr)) stream->getWorkID(reservedId);
  int32_t count = 0;
  if (SUCCEEDED(hr)) hr = stream->getDword(count);
  if (SUCCEEDED(hr) && (count < 0 || count > kMaxCount)) hr = E_FAIL;
  for (int32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
    GNBReportRow row;
    hr = row.Read(stream);
    if (SUCCEEDED(hr)) rows.Add(row);
  }
  if (SUCCEEDED(hr) && major == 2) {
    kyrWorkIDArray tables, traces;
    stream->getWorkIDArr(tables);
    hr = stream->getWorkIDArr(traces);
    for (int32_t i = 0; SUCCEEDED(hr) && i < tables.GetSize(); ++i) {
      GNBOutputLink link;
      link.tableId = tables[i];
      if (i < traces.GetSize()) link.traceId = traces[i];
      links.Add(link);
    }
  } else if (SUCCEEDED(hr)) {
    hr = stream->getDword(count);
    if (SUCCEEDED(hr) && (count < 0 || count > kMaxCount)) hr = E_FAIL;
    for (int32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
      GNBOutputLink link;
      hr = readLink(stream, link);
      if (SUCCEEDED(hr)) links.Add(link);
    }
  }
  stream->readVersionBlockEnd();
  if (hr == KYR_E_NEWER_VERSION) return hr;
  ERRRET2(FAILED(hr) ? hr : stream->getError());
  const KyGePoint3d points[] = {origin, absBase};
  for (const KyGePoint3d& p : points) RETERRIF(!kyrFinite(p), E_FAIL);
  RETERRIF(!kyrFinite(planOffset) || !drawable(x) || !drawable(y) || !drawable(h), E_FAIL);
  m_origin = origin;
  m_reservedVector = reserved;
  m_planOffset = planOffset;
  m_absBase = absBase;
  m_drawAbsCoord = drawAbs;
  m_drawPlane = drawPlane;
  m_axisX = x;
  m_axisY = y;
  m_axisH = h;
  m_reservedId = reservedId;
  m_reportRows = rows;
  m_outputLinks = links;
  return S_OK;
}
