// Swaps a manager pointer (gpKyContext, gpKyObjManager ...) for the lifetime of a scope: the previous
// pointer comes back on every way out, exceptions included.
#pragma once

template <class T>
class KyManagerSwap {
 public:
  KyManagerSwap(T*& slot, T* replacement) : m_slot(slot), m_previous(slot) { m_slot = replacement; }
  ~KyManagerSwap() { m_slot = m_previous; }
  KyManagerSwap(const KyManagerSwap&) = delete;
  KyManagerSwap& operator=(const KyManagerSwap&) = delete;

  T* previous() const { return m_previous; }

 private:
  T*& m_slot;
  T* m_previous;
};
