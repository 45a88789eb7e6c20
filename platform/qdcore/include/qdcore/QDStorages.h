// Vector paths, the vector storage, the node storage of links between nodes, and the plain list.
#pragma once

#include <cstdint>

#include "qdcore/QDGeometry.h"
#include "wincompat/wincompat.h"

class kyrPline3d;
class CMObject;  // the plan model that owns a vector (declared with the plan models)

// Interface identifiers of the core: 000000NN-0040-AAAA-AAAA-050B00000000.
inline constexpr IID IID_IVectorStorage = KYR_GUID("00000001-0040-AAAA-AAAA-050B00000000");
inline constexpr IID IID_INodeStorage = KYR_GUID("00000002-0040-AAAA-AAAA-050B00000000");
inline constexpr IID IID_ILink = KYR_GUID("00000003-0040-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IMList = KYR_GUID("00000004-0040-AAAA-AAAA-050B00000000");

// A core vector path: one straight or arc piece (kind 1) or a full circle (kind 2), with the
// model that owns it, a state word that the owner gives it and a free tag. Reference-counted:
// CreateVector hands one reference to the caller; storages and links keep their own.
class CVector {
public:
  enum Kind { kLine = 1, kCircle = 2 };

  CVector() = default;
  CVector(const CVector&) = delete;
  CVector& operator=(const CVector&) = delete;

  unsigned long AddRef() { return ++m_refs; }
  unsigned long Release();

  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  uint32_t GetState() const { return m_state; }
  void SetState(uint32_t state) { m_state = state; }
  CMObject* GetOwner() const { return m_owner; }
  void SetOwner(CMObject* owner) { m_owner = owner; }
  int32_t GetTag() const { return m_tag; }
  void SetTag(int32_t tag) { m_tag = tag; }

  // Kind 1: the segment. Kind 2: the circle as one counter-clockwise loop from its rightmost point.
  const MLine& GetLine() const { return m_line; }
  void SetLine(const MLine& line) { m_line = line, m_kind = kLine; }
  void SetCircle(const FPoint& center, double radius);
  FPoint GetCenter() const { return m_center; }
  double GetRadius() const { return m_radius; }
  bool isValid() const;
  FRect extents() const;

private:
  ~CVector() = default;

  unsigned long m_refs = 1;
  int m_kind = kLine;
  uint32_t m_state = 0;
  CMObject* m_owner = nullptr;
  int32_t m_tag = 0;
  MLine m_line;
  FPoint m_center;
  double m_radius = 0.0;
};

CVector* CreateVector();
CVector* CreateVector(const MLine& line, CMObject* owner = nullptr);
CVector* CreateCircleVector(const FPoint& center, double radius, CMObject* owner = nullptr);

// A store of vector paths, walked in the order they were added.
struct IVectorStorage : public IUnknown {
  virtual void clear() = 0;
  virtual int count() const = 0;
  // Keeps its own reference; false for a null or invalid vector.
  virtual bool add(CVector* vector) = 0;
  // A line (256), arc (512), circle or polyline entry with a tag; false for other kinds.
  virtual bool add(const KyrEntityGeometry& entry, int32_t tag) = 0;
  virtual int add(const MLineArray& lines, CMObject* owner = nullptr) = 0;  // how many were added
  virtual int add(const kyrPline3d& polyline, CMObject* owner = nullptr) = 0;
  virtual CVector* getAt(int index) const = 0;  // no reference added; null outside
  // The walk: first(), then current() and next() until isEnd().
  virtual void first() = 0;
  virtual bool isEnd() const = 0;
  virtual CVector* current() const = 0;
  virtual void next() = 0;
  virtual FRect extents() const = 0;

  // Aliases of the walk as some callers name it.
  void empty() { clear(); }
  bool addVector(CVector* vector) { return add(vector); }
};

IVectorStorage* CreateVectorStorage();
// The two unit segments (-1,0)-(1,0) and (0,-1)-(0,1), the callers' fallback symbol.
void VectorStorage_addUnitCross(IVectorStorage* storage);

// One link of the node storage: a piece of one or more vectors between two nodes. Links belong to
// their storage: the pointers stay valid until the storage is filled again or released, and
// getters add no reference.
struct ILink : public IUnknown {
  enum State : uint32_t { kHidden = 1, kUsed = 2 };

  virtual FPoint getStart() const = 0;
  virtual FPoint getEnd() const = 0;
  virtual double getBulge() const = 0;
  virtual MLine asMLine() const = 0;
  virtual uint32_t getState() const = 0;
  virtual void setState(uint32_t state) = 0;
  virtual int getStartNode() const = 0;
  virtual int getEndNode() const = 0;
  virtual CVector* getPrimaryVector() const = 0;  // the first vector that laid this piece
  virtual int getVectorCount() const = 0;
  virtual CVector* getVector(int index) const = 0;
  // Marks the link used (value non-zero) or not; kind 0 is the only kind and others are ignored.
  virtual void use(int kind, int value) = 0;

  bool isHidden() const { return (getState() & kHidden) != 0; }
};

// The record handed to INodeStorage::build. The two ints and the two 8-byte fields are reserved:
// callers set them as they like and they change nothing.
struct NodeStorageParams {
  IVectorStorage* source = nullptr;
  double tolerance = 0.0;  // 0 takes kQDEqualPoint
  int32_t reserved1 = 0;
  int32_t reserved2 = 1;
  int64_t reserved3 = 0;
  int64_t reserved4 = 0;
};

// A planar net built from vector paths: every vector is split at its crossings with the others;
// the end points, merged within the tolerance, become nodes, the pieces links. Pieces that several
// vectors lay over the same ground become one link that keeps all those vectors.
//
// Capacity (in links) by the size code of CreateNodeStorage: 0 -> 4194304, 1 -> 262144,
// 2 -> 16384, 3 -> 1024, 4 -> 64. A build that would need more links fails with
// E_OUTOFMEMORY and leaves the storage empty.
struct INodeStorage : public IUnknown {
  // 0 on success; E_INVALIDARG without a source, E_OUTOFMEMORY beyond the capacity.
  virtual long build(const NodeStorageParams& params) = 0;
  virtual long build(IVectorStorage* source, double tolerance = kQDEqualPoint) = 0;
  virtual void clear() = 0;
  virtual int getCapacity() const = 0;
  virtual double getTolerance() const = 0;

  virtual int getNodeCount() const = 0;
  virtual bool getNode(int index, FPoint& point) const = 0;
  virtual int getNodeLinkCount(int node) const = 0;
  virtual int getNodeLink(int node, int k) const = 0;  // link index, -1 outside

  virtual int getLinkCount() const = 0;
  virtual ILink* getLink(int index) const = 0;  // null outside
  // The index of the first link after `from` (-1 starts the walk); -1 at the end.
  virtual int getNextLink(int from) const = 0;

  // Links whose geometry touches the rectangle (within the tolerance); the count found.
  virtual int searchLinks(const FRect& rect, KyrArray<int>& out) const = 0;
  // Nodes inside the rectangle into a caller's buffer; the count stored (at most size).
  virtual int searchNodes(const FRect& rect, int* buffer, int size) const = 0;
  virtual bool getExtents(FRect& rect) const = 0;
};

// sizeCode as documented with INodeStorage; null for an unknown code.
INodeStorage* CreateNodeStorage(int sizeCode = 0);

// A plain ordered list of pointers; it owns nothing it holds.
struct IMList : public IUnknown {
  virtual int count() const = 0;
  virtual void* getAt(int index) const = 0;  // null outside
  virtual int add(void* item) = 0;           // the new index
  virtual bool insertAt(int index, void* item) = 0;
  virtual bool removeAt(int index) = 0;
  virtual int find(const void* item) const = 0;  // -1 when absent
  virtual void clear() = 0;
};

IMList* CreateList();
