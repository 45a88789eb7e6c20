#include "kyRestoreable.h"

#include <algorithm>

RestoreablePtr NullRestoreable::Shared() {
  static const RestoreablePtr shared(new NullRestoreable());
  return shared;
}

HRESULT CompoundRestoreable::Restore() {
  for (const RestoreablePtr& part : m_parts) {
    if (part.get()) part->Restore();
  }
  return S_OK;
}

void CompoundRestoreable::Add(RestoreablePtr point) {
  if (!m_held.insert(point.get()).second) return;
  m_parts.push_back(point);
}

void CompoundRestoreable::Remove(RestoreablePtr point) {
  if (m_held.erase(point.get()) == 0) return;
  m_parts.erase(std::find_if(m_parts.begin(), m_parts.end(),
                             [&](const RestoreablePtr& part) { return part.get() == point.get(); }));
}
