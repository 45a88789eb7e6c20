// Values grouped by a small integer key in one flat array (not installed): a counting sort that
// keeps each group in the order its values came, with no block per group.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace qd {

// Group k is values[start[k]] up to values[start[k + 1]].
template <class T>
struct Buckets {
  std::vector<int> start;
  std::vector<T> values;

  std::span<const T> of(size_t k) const { return {values.data() + start[k], values.data() + start[k + 1]}; }
  void clear() {
    start.clear();
    values.clear();
  }
};

// Fills b with `keys` groups. forEach(emit) must call emit(key, value) for every value, the same
// each time: it runs twice, once to count the groups and once to place the values.
template <class T, class ForEach>
void fillBuckets(Buckets<T>& b, size_t keys, ForEach forEach) {
  b.start.assign(keys + 1, 0);
  forEach([&](size_t k, const T&) { ++b.start[k + 1]; });
  for (size_t k = 1; k <= keys; ++k) b.start[k] += b.start[k - 1];
  b.values.resize(size_t(b.start[keys]));
  // Placing moves each group's start to the next one's; one shift back restores them.
  forEach([&](size_t k, const T& v) { b.values[size_t(b.start[k]++)] = v; });
  std::copy_backward(b.start.begin(), b.start.end() - 1, b.start.end());
  b.start[0] = 0;
}

}  // namespace qd
