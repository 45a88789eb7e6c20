// The contour searcher: a new template element from the outline of a vector storage.
#include "ComObject.h"
#include "qdcore/QDContours.h"
#include "qdcore/QDTemplates.h"
#include "kyrcore/kyrtrace.h"

namespace {

// The clockwise rectangle round the vectors; a flat box gives its diagonal there and back.
MLineArray boundingOutline(const FRect& r) {
  MLineArray out;
  const FPoint lb(r.left, r.bottom), lt(r.left, r.top), rt(r.right, r.top), rb(r.right, r.bottom);
  if (r.right - r.left <= kQDEqualPoint || r.top - r.bottom <= kQDEqualPoint) {
    out.Add(MLine(lb, rt));
    out.Add(MLine(rt, lb));
    return out;
  }
  out.Add(MLine(lb, lt));
  out.Add(MLine(lt, rt));
  out.Add(MLine(rt, rb));
  out.Add(MLine(rb, lb));
  return out;
}

class Searcher : public qd::ComObject<ISearcher, IID_ISearcher> {
public:
  long createTemplate(IVectorStorage* storage, ITemplate** element, int flags) override {
    RETERRIF(!element, E_POINTER);
    *element = nullptr;
    RETERRIF(!storage, E_INVALIDARG);
    if (storage->count() == 0) return E_FAIL;

    MLineArray outline;
    INodeStorage* nodes = CreateNodeStorage(0);
    const long built = nodes->build(storage, kQDEqualPoint);
    const bool closed = built == 0 && MGetOutline(outline, nodes);
    nodes->Release();
    if (!closed) outline = boundingOutline(storage->extents());
    if (!MIsContourCW(outline)) MReverseContour(outline);

    ITemplate* t = CreateTemplate();
    t->setContour(outline);
    if (flags & kQDSearcherKeepSymbol) {
      IVectorStorage* symbol = t->getVectorStorage();
      for (int i = 0; i < storage->count(); ++i) {
        const CVector* v = storage->getAt(i);
        CVector* copy = v->GetKind() == CVector::kCircle ? CreateCircleVector(v->GetCenter(), v->GetRadius()) : CreateVector(v->GetLine());
        copy->SetState(v->GetState());
        copy->SetTag(v->GetTag());
        symbol->add(copy);
        copy->Release();
      }
      symbol->Release();
    }
    *element = t;
    return S_OK;
  }
};

}  // namespace

ISearcher* CreateSearcher() { return new Searcher(); }
