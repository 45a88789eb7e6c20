// "DrawRod" of part scripts: a temporary bar built from the script's knots and radii draws itself
// into the calling standard part in place of the part's drawing.
#include <cmath>

#include "kyRod.h"
#include "kyrcore/KyrExport.h"
#include "kyrparser/KyStdPart.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfModuleEntry.h"

namespace {
constexpr int32_t kDrawn = 1;
constexpr int32_t kRefused = 2;

bool isPlace(const ParserVal& v) { return v.m_ValType == KYRPNT || v.m_ValType == KYRVEC; }
KyGePoint3d placeOf(const ParserVal& v) {
  return v.m_ValType == KYRPNT ? v.m_Pnt : KyGePoint3d(v.m_Vec.x, v.m_Vec.y, v.m_Vec.z);
}

// Every pair is a point or vector and then a number; checked before the caller is touched, so a
// refused call leaves the part's drawing as it was.
bool acceptedPairs(const NamedParserVal* values, int32_t count) {
  for (int32_t i = 0; i < count; i += 2) {
    if (!KYR_ASSERT(isPlace(values[i].m_Val))) return false;
    if (!KYR_ASSERT(values[i + 1].m_Val.m_ValType == KYRNUM)) return false;
  }
  return true;
}

// The bar of the pairs, outside any document; null when the manager cannot make one.
MObjPtr<IKyObject> barOf(const NamedParserVal* values, int32_t count, VeskRod*& rod) {
  rod = nullptr;
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_ReinforcementBar, 0), false);
  rod = VeskRod::FromObject(made);
  if (!KYR_ASSERT(rod != nullptr)) return MObjPtr<IKyObject>();
  for (int32_t i = 0; i < count; i += 2) {
    // A refused knot or radius does not stop the drawing: the accepted knots are drawn.
    HRESULT hr = rod->addKnot(placeOf(values[i].m_Val), -1);
    KYR_ASSERT(SUCCEEDED(hr));
    hr = rod->setKnotRadius(i / 2, std::fabs(values[i + 1].m_Val.m_Num));
    KYR_ASSERT(SUCCEEDED(hr));
  }
  return made;
}
}  // namespace

KYR_EXPORT int32_t plgin_rod(int32_t* pCount, NamedParserVal** ppValues, kyrWorkID* pCaller, void* /*reserved*/) {
  if (!pCount || !pCaller || !gpKyObjManager) return kRefused;
  const int32_t count = *pCount;
  if (!KYR_ASSERT(!(count & 1)) || count < 0) return kRefused;
  const NamedParserVal* values = count ? (ppValues ? *ppValues : nullptr) : nullptr;
  if (count && !values) return kRefused;

  MObjPtr<IKyObject> caller(gpKyObjManager->getObject(*pCaller), false);
  IKyStdPart* part = nullptr;
  if (caller) caller->QueryInterface(IID_IKyStdPart, reinterpret_cast<void**>(&part));
  MObjPtr<IKyStdPart> partRef(part, false);
  if (!KYR_ASSERT(part != nullptr)) return kRefused;
  if (!acceptedPairs(values, count)) return kRefused;

  VeskRod* rod = nullptr;
  MObjPtr<IKyObject> bar;
  MObjPtr<IKyGeometryBuilder> builder;
  if (count) {
    bar = barOf(values, count, rod);
    if (!rod) return kRefused;
    builder.Attach(kyrCreateGeometryBuilder());
    if (!KYR_ASSERT(builder.p != nullptr)) return kRefused;
  }

  part->writeEnabled();
  part->geometry().RemoveAll();
  part->cachedGeometry().RemoveAll();
  part->extraGeometry().RemoveAll();
  if (!count) return kDrawn;

  // Not in a document and without a work id, the bar draws its axis with the bends of its knots.
  kyrGeomEntArray drawn;
  builder->setGeometry(&drawn);
  KYR_ASSERT(SUCCEEDED(rod->onDraw(builder)));
  builder->setGeometry(nullptr);
  part->geometry() = drawn;
  part->cachedGeometry() = rod->cachedGeometry();
  part->extraGeometry() = rod->extraGeometry();
  return kDrawn;
}
