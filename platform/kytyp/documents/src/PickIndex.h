// KyPickIndex: the drawn bounds of one document's objects in a box tree, so that a pick measures
// only the objects whose bounds come within its aperture.
//
// A change only marks the object (by its place in the document's list, which only grows while the
// document is open); its bounds are drawn again at the next pick. So a command that changes an
// object many times, or a drawing being opened, costs no drawing until someone picks, and a mark
// set before the change (as writeEnabled sets it) still finds the object as it ended up. Objects
// whose drawn geometry has no bounds of its own (an unbounded curve, a reference to another
// object's geometry, a coordinate that is not finite) are measured at every pick.
#pragma once

#include <cstdint>
#include <vector>

#include "BoxTree.h"
#include "KyDbObject.h"

class KyPickIndex {
 public:
  // The object at this place may draw differently: added, changed, erased or put back.
  void touch(uint32_t order);
  // The objects at the places from first up to end, added together (a drawing opened): they take
  // no room here until the next pick.
  void touchRange(uint32_t first, uint32_t end);
  void clear();
  // The places, in document order, of the objects whose drawn bounds may come within reach of the
  // point in the plane; objects is the document's list.
  void candidates(const std::vector<MObjPtr<KyDbObject>>& objects, double x, double y, double reach,
                  std::vector<uint32_t>& out);

 private:
  struct Slot {
    int32_t leaf = -1;
    bool stale = false;
    bool everywhere = false;
  };
  void refresh(const std::vector<MObjPtr<KyDbObject>>& objects);
  // The range added together, marked place by place.
  void markAdded();
  void place(uint32_t order, KyDbObject* object);

  std::vector<Slot> m_slots;
  std::vector<uint32_t> m_stale;
  // Places added together and not yet marked one by one: from m_addedFrom up to m_addedEnd.
  uint32_t m_addedFrom = 0;
  uint32_t m_addedEnd = 0;
  std::vector<uint32_t> m_everywhere;
  KyBoxTree m_tree;
};
