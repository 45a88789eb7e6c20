// The plan model base: reference counting, line checks, extents and its stream block.
#include "qdcore/QDContours.h"
#include "qdcore/QDModels.h"
#include "../StreamValues.h"
#include "kyrcore/kyrtrace.h"

namespace {

int insideOrAlong(const MLineArray& outline, const MLine& line) {
  if (outline.GetSize() == 0) return 0;
  return MCheckLineInContour(outline, line) >= 0 ? 1 : 0;
}

}  // namespace

CMObject::CMObject(int32_t kind, int32_t type) : m_kind(kind), m_type(type) {}

CMObject::~CMObject() = default;

int CMObject::checkLine(const MLine& line) const { return insideOrAlong(lines, line); }
int CMObject::checkContourLine(const MLine& line) const { return insideOrAlong(contour, line); }
int CMObject::checkCutContourLine(const MLine& line) const { return insideOrAlong(cutContour, line); }

void CMObject::updateExtents() {
  FRect r;
  r.add(lines.extents());
  r.add(contour.extents());
  r.add(cutContour.extents());
  m_extents = r;
}

void CMObject::update() { updateExtents(); }

void CMObject::clear() {
  lines.RemoveAll();
  contour.RemoveAll();
  cutContour.RemoveAll();
  m_extents = FRect();
}

void CMObject::setObject(const CMObject& o) {
  m_kind = o.m_kind;
  m_type = o.m_type;
  m_id = o.m_id;
  m_entity = o.m_entity;
  m_ownerId = o.m_ownerId;
  m_ownerType = o.m_ownerType;
  m_flags = o.m_flags;
  lines = o.lines;
  contour = o.contour;
  cutContour = o.cutContour;
  m_extents = o.m_extents;
}

long CMObject::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putDword(DWORD(m_kind));
  s->putDword(DWORD(m_type));
  s->putDword(m_flags);
  s->putWorkID(m_id);
  s->putWorkID(m_ownerId);
  s->putDword(DWORD(m_ownerType));
  lines.write(s);
  contour.write(s);
  cutContour.write(s);
  s->writeVersionBlockEnd();
  return s->getError();
}

long CMObject::readBase(IKyrStream* s, CMObject& into) const {
  HRESULT hr = kyrOpenReadBlock(s, L"CMObject", 1);
  if (FAILED(hr)) return hr;
  DWORD flags = 0;
  if (SUCCEEDED(hr)) hr = s->getDword(into.m_kind);
  if (SUCCEEDED(hr)) hr = s->getDword(into.m_type);
  if (SUCCEEDED(hr)) hr = s->getDword(flags);
  if (SUCCEEDED(hr)) hr = s->getWorkID(into.m_id);
  if (SUCCEEDED(hr)) hr = s->getWorkID(into.m_ownerId);
  if (SUCCEEDED(hr)) hr = s->getDword(into.m_ownerType);
  if (SUCCEEDED(hr)) hr = into.lines.read(s);
  if (SUCCEEDED(hr)) hr = into.contour.read(s);
  if (SUCCEEDED(hr)) hr = into.cutContour.read(s);
  if (SUCCEEDED(hr)) hr = s->readVersionBlockEnd();
  ERRRET2(hr);
  into.m_flags = flags;
  into.updateExtents();
  return S_OK;
}

long CMObject::read(IKyrStream* s) {
  CMObject staged;
  const long hr = readBase(s, staged);
  if (FAILED(hr)) return hr;
  // The entity is the run-time owner, not part of the stored model.
  IKyEntity* entity = m_entity;
  setObject(staged);
  m_entity = entity;
  return S_OK;
}
