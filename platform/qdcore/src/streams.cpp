// Stream forms of lines, line arrays, hatch records and vector lists.
#include <cmath>

#include "ArcMath.h"
#include "StreamValues.h"
#include "kytyp/IKyrStream.h"
#include "qdcore/QDHatchParams.h"
#include "qdcore/QDStreams.h"
#include "kyrcore/kyrtrace.h"

namespace {

using qd::getFinite;
using qd::putFPoint;

// The fewest bytes an item of each kind takes (tag and payload), to bound counts read.
constexpr int64_t kDoubleItem = 9;
constexpr int64_t kDwordItem = 5;
constexpr int64_t kLineBytes = 5 * kDoubleItem + kDwordItem;
constexpr int64_t kVectorBytes = kDwordItem + 8 * kDoubleItem;

// Whether count items of the given size can still follow in the stream.
bool fits(IKyrStream* s, int64_t count, int64_t itemBytes) { return count >= 0 && count <= (s->size() - s->tell()) / itemBytes; }

}  // namespace

long MLine::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  putFPoint(s, start);
  putFPoint(s, end);
  s->putDouble(bulge);
  s->putDword(flags);
  return s->getError();
}

long MLine::read(IKyrStream* s) {
  RETERRIF(!s, E_POINTER);
  MLine l;
  DWORD f = 0;
  HRESULT hr = qd::getFPoint(s, l.start);
  if (SUCCEEDED(hr)) hr = qd::getFPoint(s, l.end);
  if (SUCCEEDED(hr)) hr = getFinite(s, l.bulge);
  if (SUCCEEDED(hr)) hr = s->getDword(f);
  ERRRET2(hr);
  l.flags = f;
  *this = l;
  return S_OK;
}

long MLineArray::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putDword(DWORD(GetSize()));
  for (const MLine& l : *this) l.write(s);
  return s->getError();
}

long MLineArray::read(IKyrStream* s) {
  HRESULT hr = kyrOpenReadBlock(s, L"MLineArray", 1);
  if (FAILED(hr)) return hr;
  DWORD count = 0;
  ERRRET2(s->getDword(count));
  RETERRIF(!fits(s, count, kLineBytes), E_FAIL);
  MLineArray lines;
  lines.SetSize(count);
  for (MLine& l : lines) ERRRET2(l.read(s));
  Copy(lines);
  return S_OK;
}

long QD_HatchParams::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putDword(DWORD(kind));
  s->putString(pattern);
  s->putDword(color);
  s->putDword(DWORD(lineWeight));
  s->putDword(background);
  s->putDouble(angle);
  s->putDouble(scale);
  s->putDouble(scale2);
  s->putByte(flag1);
  s->putByte(flag2);
  putFPoint(s, origin);
  s->writeVersionBlockEnd();
  return s->getError();
}

long QD_HatchParams::read(IKyrStream* s) {
  HRESULT hr = kyrOpenReadBlock(s, L"QD_HatchParams", 1);
  if (FAILED(hr)) return hr;
  QD_HatchParams h;
  DWORD k = 0, c = 0, w = 0, b = 0;
  if (SUCCEEDED(hr)) hr = s->getDword(k);
  if (SUCCEEDED(hr)) hr = s->getString(h.pattern);
  if (SUCCEEDED(hr)) hr = s->getDword(c);
  if (SUCCEEDED(hr)) hr = s->getDword(w);
  if (SUCCEEDED(hr)) hr = s->getDword(b);
  if (SUCCEEDED(hr)) hr = getFinite(s, h.angle);
  if (SUCCEEDED(hr)) hr = getFinite(s, h.scale);
  if (SUCCEEDED(hr)) hr = getFinite(s, h.scale2);
  if (SUCCEEDED(hr)) hr = s->getByte(h.flag1);
  if (SUCCEEDED(hr)) hr = s->getByte(h.flag2);
  if (SUCCEEDED(hr)) hr = qd::getFPoint(s, h.origin);
  if (SUCCEEDED(hr)) hr = s->readVersionBlockEnd();
  ERRRET2(hr);
  h.kind = int32_t(k), h.color = c, h.lineWeight = int32_t(w), h.background = b;
  *this = h;
  return S_OK;
}

bool QD_HatchParams::operator==(const QD_HatchParams& o) const {
  return kind == o.kind && pattern == o.pattern && color == o.color && lineWeight == o.lineWeight && background == o.background &&
         angle == o.angle && scale == o.scale && scale2 == o.scale2 && flag1 == o.flag1 && flag2 == o.flag2 && origin == o.origin;
}

long QDWriteVectors(IKyrStream* s, IVectorStorage* vectors) {
  RETERRIF(!s || !vectors, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putDword(DWORD(vectors->count()));
  for (int i = 0; i < vectors->count(); ++i) {
    const CVector* v = vectors->getAt(i);
    const MLine& l = v->GetLine();
    const bool circle = v->GetKind() == CVector::kCircle;
    s->putDword(v->GetState());
    putFPoint(s, l.start);
    putFPoint(s, l.end);
    putFPoint(s, circle ? v->GetCenter() : l.center());
    s->putDouble(circle ? 0.0 : l.bulge);
    s->putDouble(circle ? v->GetRadius() : l.radius());
  }
  return s->getError();
}

long QDReadVectors(IKyrStream* s, IVectorStorage* vectors) {
  RETERRIF(!vectors, E_POINTER);
  HRESULT hr = kyrOpenReadBlock(s, L"CVector", 1);
  if (FAILED(hr)) return hr;
  DWORD count = 0;
  ERRRET2(s->getDword(count));
  RETERRIF(!fits(s, count, kVectorBytes), E_FAIL);
  std::vector<CVector*> read;
  for (DWORD i = 0; i < count && SUCCEEDED(hr); ++i) {
    DWORD state = 0;
    FPoint a, b, c;
    double bulge = 0.0, radius = 0.0;
    hr = s->getDword(state);
    if (SUCCEEDED(hr)) hr = qd::getFPoint(s, a);
    if (SUCCEEDED(hr)) hr = qd::getFPoint(s, b);
    if (SUCCEEDED(hr)) hr = qd::getFPoint(s, c);
    if (SUCCEEDED(hr)) hr = getFinite(s, bulge);
    if (SUCCEEDED(hr)) hr = getFinite(s, radius);
    if (FAILED(hr)) break;
    // A circle is kept as its rightmost point twice with the centre and radius.
    CVector* v = a.isEqual(b) && radius > 0.0 ? CreateCircleVector(c, radius) : CreateVector(MLine(a, b, bulge));
    v->SetState(state);
    read.push_back(v);
  }
  if (SUCCEEDED(hr))
    for (CVector* v : read) vectors->add(v);
  for (CVector* v : read) v->Release();
  ERRRET2(hr);
  return S_OK;
}
