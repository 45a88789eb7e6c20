// Plain entities an object explodes into: each made by class id and not yet in a document, with
// the drawing properties it takes when it is added (its owner-properties side exists only then).
#pragma once

#include <vector>

#include "kyrcore/KYRTypes.h"
#include "kyrcore/KyrSafePtr.h"
#include "kyrrt/KyrStringW.h"

class IKyDocument;

// Host line-type names of the builder's line-type codes: 1 continuous (marker circles), 4 the
// dash-dot axis line; other codes answer an empty name (by layer).
KyrStringW kyrLineTypeNameOfCode(int32_t code);

struct KyExplodedEntity {
  MObjPtr<IKyObject> object;
  // The common properties, set in any order before the entity is added.
  KyrStringW layer;
  DWORD color = 0xFE000000u;  // by layer
  int32_t lineTypeCode = 0;   // 0: by layer
  double lineTypeScale = 1.0;
  int32_t lineWeight = -1;    // by layer

  void setColor(DWORD c) { color = c; }
  void setLineTypeCode(int32_t code) { lineTypeCode = code; }
  void setLineTypeScale(double s) { lineTypeScale = s; }
  void setLineWeight(int32_t lw) { lineWeight = lw; }
  void setLayer(const wchar_t* name) { layer = name ? name : L""; }

  // The entity's face of the interface id (no new reference: the entry holds the object), or null.
  template <class I>
  I* face(REFIID iid) const {
    void* part = nullptr;
    if (!object || FAILED(object.p->QueryInterface(iid, &part)) || !part) return nullptr;
    _safe_release4ptr(static_cast<I*>(part));
    return static_cast<I*>(part);
  }
};

class KyExplodedEntities {
 public:
  // A new entity of the class appended to the list; null (nothing appended) when the class
  // cannot be made.
  KyExplodedEntity* create(REFIID classId);
  int size() const { return int(m_items.size()); }
  bool empty() const { return m_items.empty(); }
  KyExplodedEntity& operator[](int i) { return m_items[size_t(i)]; }
  const KyExplodedEntity& operator[](int i) const { return m_items[size_t(i)]; }
  void clear() { m_items.clear(); }
  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

  // Adds every entity to the document (null: the working one) and gives it its properties; the ids
  // of the added entities go to ids when given. Stops at the first failure.
  HRESULT addToDocument(IKyDocument* doc = nullptr, kyrWorkIDArray* ids = nullptr);

 private:
  std::vector<KyExplodedEntity> m_items;
};
