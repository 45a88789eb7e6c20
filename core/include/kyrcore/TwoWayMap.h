// A one-to-one relation between two kinds of values, looked up from either side.
#pragma once

#include "kyrcore/KyrMapHeader.h"
#include "kyrrt/kyrdebug.h"

// Invariant: b = m_map1[a] exactly when a = m_map2[b]. Lookups that find nothing answer the
// default values the owner gave.
template <class A, class B>
class TwoWayMap {
 public:
  TwoWayMap(const A* defaultFirst, const B* defaultSecond) : m_map1(10), m_map2(10), m_pDefFirst(defaultFirst), m_pDefSecond(defaultSecond) {}

  bool Add(const A& a, const B& b) {
    if (m_map1.Exist(a) || m_map2.Exist(b)) return false;
    m_map1[a] = b;
    m_map2[b] = a;
    return true;
  }
  bool Remove(const A& a) {
    const B* partner = m_map1.PLookup(a);
    if (!partner) return false;
    const B b = *partner;
    kyrCheck(m_map2.Exist(b), "TwoWayMap", 117, "(m_map2.Exist(arg))");
    m_map1.RemoveKey(a);
    m_map2.RemoveKey(b);
    return true;
  }
  bool RemoveAll() {
    m_map1.RemoveAll();
    m_map2.RemoveAll();
    return true;
  }
  bool ExistFirst(const A& a) const { return m_map1.Exist(a); }
  bool ExistSecond(const B& b) const { return m_map2.Exist(b); }
  const B* GetSecond(const A& a) const {
    const B* b = m_map1.PLookup(a);
    return b ? b : m_pDefSecond;
  }
  const A* GetFirst(const B& b) const {
    const A* a = m_map2.PLookup(b);
    return a ? a : m_pDefFirst;
  }
  int32_t GetCount() const { return m_map1.GetCount(); }

 protected:
  KyrMap<A, const A&, B, const B&> m_map1;
  KyrMap<B, const B&, A, const A&> m_map2;
  const A* m_pDefFirst;
  const B* m_pDefSecond;
};
