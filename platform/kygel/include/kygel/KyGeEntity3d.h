// Base of every spatial entity of the kernel: a small handle over its own data.
#pragma once

#include "kygel/KyGeMatrix3d.h"

// What a handle points at. Each entity class keeps its own data behind this base, so that every
// entity is two words (its virtual table and this pointer) and fits in place inside geometry entries.
struct KyGeEntityData {
  virtual ~KyGeEntityData() = default;
  virtual KyGeEntityData* clone() const = 0;
};

// Copies are deep: a copied entity never shares data with its source.
class KyGeEntity3d {
public:
  virtual ~KyGeEntity3d();

  virtual KyGe::EntityId type() const = 0;
  // True for the entity's own type and for every class it derives from.
  virtual bool isKindOf(KyGe::EntityId id) const { return id == KyGe::kEntity3d; }
  // A new entity of the same class; the caller deletes it.
  virtual KyGeEntity3d* copy() const = 0;
  virtual KyGeEntity3d& transformBy(const KyGeMatrix3d& m) = 0;
  // Same type and the same geometry within tol; the base compares types only.
  virtual bool isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol = KyGeContext::gTol) const;

protected:
  explicit KyGeEntity3d(KyGeEntityData* data) : m_pData(data) {}
  KyGeEntity3d(const KyGeEntity3d& other);
  KyGeEntity3d& operator=(const KyGeEntity3d& other);

  template <class T> T& data() { return *static_cast<T*>(m_pData); }
  template <class T> const T& data() const { return *static_cast<const T*>(m_pData); }

  KyGeEntityData* m_pData;
};
