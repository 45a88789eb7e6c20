// Vector paths and the store that keeps them in the order they were added.
#include <cmath>
#include <vector>

#include "ArcMath.h"
#include "ComObject.h"
#include "kytyp/KYRGeometry.h"
#include "qdcore/QDPlane.h"
#include "qdcore/QDStorages.h"

unsigned long CVector::Release() {
  const unsigned long left = --m_refs;
  if (left == 0) delete this;
  return left;
}

void CVector::SetCircle(const FPoint& center, double radius) {
  m_kind = kCircle;
  m_center = center;
  m_radius = radius;
  m_line = MLine(FPoint(center.x + radius, center.y), FPoint(center.x + radius, center.y));
}

bool CVector::isValid() const {
  if (m_kind == kCircle) return qd::finite(m_center) && std::isfinite(m_radius) && m_radius > kQDEqualPoint;
  return m_line.isValid();
}

FRect CVector::extents() const {
  if (m_kind != kCircle) return m_line.extents();
  FRect r;
  r.add(FPoint(m_center.x - m_radius, m_center.y - m_radius));
  r.add(FPoint(m_center.x + m_radius, m_center.y + m_radius));
  return r;
}

CVector* CreateVector() { return new CVector(); }

CVector* CreateVector(const MLine& line, CMObject* owner) {
  CVector* v = new CVector();
  v->SetLine(line);
  v->SetOwner(owner);
  return v;
}

CVector* CreateCircleVector(const FPoint& center, double radius, CMObject* owner) {
  CVector* v = new CVector();
  v->SetCircle(center, radius);
  v->SetOwner(owner);
  return v;
}

namespace {

class VectorStorage : public qd::ComObject<IVectorStorage, IID_IVectorStorage> {
public:
  ~VectorStorage() override { clear(); }

  void clear() override {
    for (CVector* v : m_items) v->Release();
    m_items.clear();
    m_walk = 0;
  }
  int count() const override { return int(m_items.size()); }

  bool add(CVector* vector) override {
    if (!vector || !vector->isValid()) return false;
    vector->AddRef();
    m_items.push_back(vector);
    return true;
  }

  bool add(const KyrEntityGeometry& entry, int32_t tag) override {
    const int type = entry.geometryType();
    if (type == kKyrPolyline && entry.pline()) {
      const int before = count();
      add(*entry.pline(), nullptr);
      for (int i = before; i < count(); ++i) m_items[size_t(i)]->SetTag(tag);
      return count() > before;
    }
    if (type == kKyrCircArc && entry.circArc() && entry.circArc()->sweep() >= qd::kTwoPi - 1e-9) {
      const KyGeCircArc3d& c = *entry.circArc();
      return addOwned(CreateCircleVector({c.center().x, c.center().y}, c.radius()), tag);
    }
    if (type != kKyrLine && type != kKyrCircArc) return false;
    return addOwned(CreateVector(MLine(entry)), tag);
  }

  int add(const MLineArray& lines, CMObject* owner) override {
    int added = 0;
    for (const MLine& l : lines) added += addOwned(CreateVector(l, owner), 0) ? 1 : 0;
    return added;
  }

  int add(const kyrPline3d& polyline, CMObject* owner) override {
    MLineArray lines;
    MPoly2MLines(polyline, lines);
    return add(lines, owner);
  }

  CVector* getAt(int index) const override { return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr; }
  void first() override { m_walk = 0; }
  bool isEnd() const override { return m_walk >= m_items.size(); }
  CVector* current() const override { return isEnd() ? nullptr : m_items[m_walk]; }
  void next() override {
    if (!isEnd()) ++m_walk;
  }
  FRect extents() const override {
    FRect r;
    for (const CVector* v : m_items) r.add(v->extents());
    return r;
  }

private:
  bool addOwned(CVector* v, int32_t tag) {
    v->SetTag(tag);
    const bool ok = add(v);
    v->Release();
    return ok;
  }

  std::vector<CVector*> m_items;
  size_t m_walk = 0;
};

}  // namespace

IVectorStorage* CreateVectorStorage() { return new VectorStorage(); }

void VectorStorage_addUnitCross(IVectorStorage* storage) {
  if (!storage) return;
  for (const MLine& l : {MLine({-1, 0}, {1, 0}), MLine({0, -1}, {0, 1})}) {
    CVector* v = CreateVector(l);
    storage->add(v);
    v->Release();
  }
}
