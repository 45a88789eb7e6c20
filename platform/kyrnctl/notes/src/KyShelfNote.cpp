// The texts, shelf and stream block shared by the comb and the chain note.
#include "KyShelfNote.h"

#include <algorithm>
#include <cmath>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrcore/kyrtrace.h"

namespace {

constexpr WORD kMajor = 1;

bool validPlacement(int32_t placement) {
  return placement == kKyShelfRight || placement == kKyShelfLeft || placement == kKyShelfAwayFromLeaders;
}

}  // namespace

KyGeVector3d KyShelfNote::readingDirection(const KyGePoint3d& from, const KyGePoint3d& to) {
  KyGeVector3d d = to - from;
  const double length = d.length();
  if (!(length > 1e-9) || !std::isfinite(length)) return KyGeVector3d::kXAxis;
  d /= length;
  // Texts read left to right, or upwards on a vertical line.
  if (d.x < -1e-9 || (std::fabs(d.x) <= 1e-9 && d.y < 0.0)) d = -d;
  return d;
}

KyrStringW KyShelfNote::getText(int32_t line) { return KyrStringW(m_fields.text(line).c_str()); }

HRESULT KyShelfNote::setText(int32_t line, const wchar_t* text) { return m_fields.setText(*this, line, text); }

HRESULT KyShelfNote::FormatProperty(const wchar_t* line, const wchar_t* templ, IKyObject* source) {
  return m_fields.format(*this, line, templ, source);
}

HRESULT KyShelfNote::setHeight(double height) {
  RETERRIF(!(height > 0.0) || !std::isfinite(height), E_INVALIDARG);
  writeEnabled();
  m_height = height;
  return S_OK;
}

HRESULT KyShelfNote::setPoint(int index, const KyGePoint3d& point) {
  RETERRIF(index < 0 || index > 1 || !kyrFinite(point), E_INVALIDARG);
  writeEnabled();
  m_points[index] = point;
  return S_OK;
}

HRESULT KyShelfNote::recompute(int32_t placement) {
  RETERRIF(!validPlacement(placement), E_INVALIDARG);
  writeEnabled();
  m_placement = placement;
  fitLeaders();
  return S_OK;
}

HRESULT KyShelfNote::onReactor(IKyObject* source, int32_t reason) {
  RETERRIF(!source, E_POINTER);
  HRESULT hr = CKyBaseLeader::onReactor(source, reason);
  if (reason == 2) return S_OK;  // an erased source leaves the texts as they were
  return m_fields.refresh(*this, source) ? S_OK : hr;
}

HRESULT KyShelfNote::transformSymbol(const KyGeMatrix3d& matrix) {
  KyGePoint3d moved[2] = {m_points[0], m_points[1]};
  for (KyGePoint3d& p : moved) {
    p.transformBy(matrix);
    RETERRIF(!kyrFinite(p), E_INVALIDARG);
  }
  m_points[0] = moved[0];
  m_points[1] = moved[1];
  return S_OK;
}

int32_t KyShelfNote::shelfSide(const KyGePoint3d& rightStart, const KyGePoint3d& leftStart, const KyGeVector3d& direction) const {
  if (m_placement != kKyShelfAwayFromLeaders) return m_placement;
  const KyGePoint3d centre = leftStart + (rightStart - leftStart) * 0.5;
  double along = 0.0;
  for (const KyTBLSegment& s : m_segments)
    if (s.children.IsEmpty()) along += direction.dotProduct(s.start - centre);
  // Leaders straight across the note, or none, leave the shelf on the right.
  return along > 1e-9 ? kKyShelfLeft : kKyShelfRight;
}

HRESULT KyShelfNote::onDrawBL(IKyGeometryBuilder* builder, int32_t, const KyGeMatrix3d&) {
  const std::wstring& above = m_fields.text(0);
  const std::wstring& below = m_fields.text(1);
  if (above.empty() && below.empty()) return S_OK;
  KyGePoint3d rightStart, leftStart;
  KyGeVector3d direction = KyGeVector3d::kXAxis;
  shelfFrame(rightStart, leftStart, direction);
  const bool left = shelfSide(rightStart, leftStart, direction) == kKyShelfLeft;
  const KyGePoint3d start = left ? leftStart : rightStart;
  const KyGeVector3d along = left ? -direction : direction;

  const double height = m_height * getScale();
  const double gap = height * 0.25;
  double width = 0.0;
  for (const std::wstring* t : {&above, &below}) width = std::max(width, builder->getTextWidth(t->c_str(), height));
  width += 2 * gap;
  const KyGePoint3d far = start + along * width;
  builder->addLine(start, far);
  const KyGePoint3d mid = start + along * (width * 0.5);
  const KyGeVector3d up = KyGeVector3d::kZAxis.crossProduct(direction) * gap;
  const double keep = builder->getTextHeight();
  builder->setTextHeight(height);
  if (!above.empty()) builder->addText(mid + up, direction, above.c_str(), nullptr, 1, 2);
  if (!below.empty()) builder->addText(mid - up, direction, below.c_str(), nullptr, 1, 0);
  builder->setTextHeight(keep);
  return S_OK;
}

HRESULT KyShelfNote::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  m_fields.write(stream);
  stream->putDouble(m_height);
  stream->putDword(DWORD(m_placement));
  stream->putPoint(m_points[0]);
  stream->putPoint(m_points[1]);
  // A failing leader block ends the write at once.
  ERRRET2(CKyBaseLeader::onWrite(stream));
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT KyShelfNote::onRead(IKyrStream* stream) {
  if (const HRESULT opened = kyrOpenReadBlock(stream, className(), kMajor); opened != S_OK) return opened;
  KyNoteFields fields;
  double height = 0.0;
  int32_t placement = -1;
  KyGePoint3d points[2];
  std::vector<KyTBLSegment> segments;
  fields.read(stream);
  stream->getDouble(height);
  stream->getDword(placement);
  stream->getPoint(points[0]);
  HRESULT hr = stream->getPoint(points[1]);
  if (SUCCEEDED(hr)) hr = readLeaderBlock(stream, segments);
  stream->readVersionBlockEnd();
  if (SUCCEEDED(hr)) hr = stream->getError();
  ERRRET2(hr);
  RETERRIF(!(height > 0.0) || !std::isfinite(height) || !validPlacement(placement), E_FAIL);
  RETERRIF(!kyrFinite(points[0]) || !kyrFinite(points[1]), E_FAIL);
  m_fields = fields;
  m_points[0] = points[0];
  m_points[1] = points[1];
  m_height = height;
  m_placement = placement;
  m_segments = std::move(segments);
  return S_OK;
}
