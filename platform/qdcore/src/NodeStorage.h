// The node storage's implementation, shared with the contour functions (not installed).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Buckets.h"
#include "CellGrid.h"
#include "ComObject.h"
#include "qdcore/QDStorages.h"

namespace qd {

class NodeStorage;

class Link final : public ILink {
public:
  Link() = default;
  Link(Link&&) = default;  // moved while the storage fills; never copied (the vectors are counted)
  Link& operator=(Link&&) = default;

  // Links live and die with their storage's build; counting is the storage's.
  HRESULT QueryInterface(REFIID id, void** out) override;
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  FPoint getStart() const override { return line.start; }
  FPoint getEnd() const override { return line.end; }
  double getBulge() const override { return line.bulge; }
  MLine asMLine() const override { return line; }
  uint32_t getState() const override { return state; }
  void setState(uint32_t s) override { state = s; }
  int getStartNode() const override { return node[0]; }
  int getEndNode() const override { return node[1]; }
  CVector* getPrimaryVector() const override { return first; }
  int getVectorCount() const override { return first ? 1 + int(more.size()) : 0; }
  CVector* getVector(int i) const override {
    if (i == 0) return first;
    return i > 0 && i < getVectorCount() ? more[size_t(i - 1)] : nullptr;
  }
  void use(int kind, int value) override {
    if (kind != 0) return;
    state = value ? (state | kUsed) : (state & ~uint32_t(kUsed));
  }

  // Adds a reference to a vector not held yet.
  void addVector(CVector* v);
  void releaseVectors();

  MLine line;  // from node[0] to node[1]
  int node[2] = {-1, -1};
  uint32_t state = 0;
  // Counted references: the vector that laid this piece, then the others over the same ground.
  // Nearly every link has one, which needs no block of its own.
  CVector* first = nullptr;
  std::vector<CVector*> more;
};

// A directed use of a link (a half-edge): 2 * link + 0 runs start->end, 2 * link + 1 end->start.
// A face of a trace runs over count half-edges of its FaceSet from halfEdges[first].
struct Face {
  int first = 0;
  int count = 0;
  double area = 0.0;  // signed: positive counter-clockwise (a bounded region)
};
// The faces of one trace and, face after face, their half-edges.
struct FaceSet {
  std::vector<int> halfEdges;
  std::vector<Face> faces;
  std::span<const int> of(const Face& f) const { return {halfEdges.data() + f.first, size_t(f.count)}; }
};

// Which links take part in a face trace: those whose state has none of the excluded bits.
struct LinkFilter {
  uint32_t excluded = ILink::kHidden;
  bool accepts(const Link& l) const { return (l.state & excluded) == 0; }
};

class NodeStorage final : public ComObject<INodeStorage, IID_INodeStorage> {
public:
  explicit NodeStorage(int capacity) : m_capacity(capacity) {}
  ~NodeStorage() override { clear(); }

  long build(const NodeStorageParams& params) override;
  long build(IVectorStorage* source, double tolerance) override;
  void clear() override;
  int getCapacity() const override { return m_capacity; }
  double getTolerance() const override { return m_tol; }

  int getNodeCount() const override { return int(m_nodes.size()); }
  bool getNode(int index, FPoint& point) const override;
  int getNodeLinkCount(int node) const override;
  int getNodeLink(int node, int k) const override;

  int getLinkCount() const override { return int(m_links.size()); }
  ILink* getLink(int index) const override;
  int getNextLink(int from) const override;

  int searchLinks(const FRect& rect, KyrArray<int>& out) const override;
  int searchNodes(const FRect& rect, int* buffer, int size) const override;
  bool getExtents(FRect& rect) const override;

  // The faces of the links the filter accepts, after dangling links and bridges are set aside.
  FaceSet traceFaces(const LinkFilter& filter) const;
  MLine halfEdgeLine(int he) const {
    MLine l = m_links[size_t(he / 2)].line;
    if (he % 2) l.reverse();
    return l;
  }
  const Link& link(int i) const { return m_links[size_t(i)]; }
  Link& link(int i) { return m_links[size_t(i)]; }
  // The half-edges leaving a node, counter-clockwise.
  std::span<const int> nodeOut(int node) const {
    return {m_out.data() + m_outStart[size_t(node)], m_out.data() + m_outStart[size_t(node) + 1]};
  }

private:
  // One straight or arc piece of a source vector (a circle gives two halves).
  struct Item {
    MLine line;
    CVector* vector;
  };
  // What the items' pairs tell: the points where each item is cut besides its ends, and for
  // each item end (2 * item, 2 * item + 1) an end of an earlier item at exactly that point (-1).
  struct Contacts {
    Buckets<FPoint> splits;
    std::vector<int> sameEnd;
  };
  Contacts findContacts(const std::vector<Item>& items) const;
  // What making the links leaves for ordering them round their nodes, per half-edge: the node
  // it leaves and the angle it leaves in.
  struct HalfEdges {
    std::vector<int> from;
    std::vector<double> angle;
  };
  long addPieces(const std::vector<Item>& items, const Contacts& contacts, HalfEdges& halfEdges);
  void sortNodeLinks(const HalfEdges& halfEdges);
  // The grid of the rectangle search, made when first searched: many builds are never searched.
  const CellGrid& linkGrid() const;

  int m_capacity;
  double m_tol = kQDEqualPoint;
  std::vector<FPoint> m_nodes;
  std::vector<int> m_outStart;  // per node and one more: where its half-edges start in m_out
  std::vector<int> m_out;
  std::vector<Link> m_links;
  FRect m_extents;               // of the links
  mutable bool m_gridMade = false;
  mutable CellGrid m_grid;
};

}  // namespace qd
