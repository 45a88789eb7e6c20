// Saved state that can be put back: what a distribution's satellites keep across a rebuild so that
// texts and lines the user moved stay where they were.
#pragma once

#include <unordered_set>
#include <vector>

#include "kyrcore/KYRTypes.h"
#include "kyrcore/sharedptr.h"

namespace KyrTiny {
struct IRestoreable {
  virtual HRESULT Restore() = 0;
  virtual ~IRestoreable() = default;
};
}  // namespace KyrTiny

typedef SharedPtr<KyrTiny::IRestoreable> RestoreablePtr;

// Keeps nothing.
class NullRestoreable : public KyrTiny::IRestoreable {
 public:
  HRESULT Restore() override { return S_FALSE; }
  // The one point every satellite without positions answers with.
  static RestoreablePtr Shared();
};

// Restores its parts in the order they were added, each part once, whatever each answers.
class CompoundRestoreable : public KyrTiny::IRestoreable {
 public:
  HRESULT Restore() override;
  void Add(RestoreablePtr point);
  void Remove(RestoreablePtr point);
  size_t GetCount() const { return m_parts.size(); }

 private:
  std::vector<RestoreablePtr> m_parts;
  std::unordered_set<const KyrTiny::IRestoreable*> m_held;
};
