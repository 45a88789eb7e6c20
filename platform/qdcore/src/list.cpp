// The plain pointer list of the core.
#include <algorithm>
#include <vector>

#include "ComObject.h"
#include "qdcore/QDStorages.h"

namespace {

class MList : public qd::ComObject<IMList, IID_IMList> {
public:
  int count() const override { return int(m_items.size()); }
  void* getAt(int index) const override { return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr; }
  int add(void* item) override {
    m_items.push_back(item);
    return count() - 1;
  }
  bool insertAt(int index, void* item) override {
    if (index < 0 || index > count()) return false;
    m_items.insert(m_items.begin() + index, item);
    return true;
  }
  bool removeAt(int index) override {
    if (index < 0 || index >= count()) return false;
    m_items.erase(m_items.begin() + index);
    return true;
  }
  int find(const void* item) const override {
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
  }
  void clear() override { m_items.clear(); }

private:
  std::vector<void*> m_items;
};

}  // namespace

IMList* CreateList() { return new MList(); }
