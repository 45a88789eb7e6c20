// The node storage's implementation, shared with the contour functions (not installed).
#pragma once

#include <cstdint>
#include <vector>

#include "ComObject.h"
#include "qdcore/QDStorages.h"

namespace qd {

class NodeStorage;

class Link final : public ILink {
public:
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
  CVector* getPrimaryVector() const override { return vectors.empty() ? nullptr : vectors.front(); }
  int getVectorCount() const override { return int(vectors.size()); }
  CVector* getVector(int i) const override { return i >= 0 && i < getVectorCount() ? vectors[size_t(i)] : nullptr; }
  void use(int kind, int value) override {
    if (kind != 0) return;
    state = value ? (state | kUsed) : (state & ~uint32_t(kUsed));
  }

  MLine line;  // from node[0] to node[1]
  int node[2] = {-1, -1};
  uint32_t state = 0;
  std::vector<CVector*> vectors;  // counted references
};

// A directed use of a link: 2 * link + 0 runs start->end, 2 * link + 1 end->start.
struct Face {
  std::vector<int> halfEdges;
  double area = 0.0;  // signed: positive counter-clockwise (a bounded region)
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
  std::vector<Face> traceFaces(const LinkFilter& filter) const;
  MLine halfEdgeLine(int he) const;
  const Link& link(int i) const { return *m_links[size_t(i)]; }
  Link& link(int i) { return *m_links[size_t(i)]; }

private:
  struct Grid;
  int nodeAt(const FPoint& p, std::vector<int>& cellHits);
  void sortNodeLinks();
  void indexLinks();

  int m_capacity;
  double m_tol = kQDEqualPoint;
  std::vector<FPoint> m_nodes;
  std::vector<std::vector<int>> m_nodeOut;  // per node: half-edges leaving it, counter-clockwise
  std::vector<Link*> m_links;
  // Link grid of the rectangle search.
  FRect m_gridBox;
  double m_cell = 1.0;
  int m_nx = 0, m_ny = 0;
  std::vector<std::vector<int>> m_cells;
  std::vector<int> m_bigLinks;
};

}  // namespace qd
