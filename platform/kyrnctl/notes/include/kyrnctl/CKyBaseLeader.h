// CKyBaseLeader: the leader tree of a leader symbol on the entity base. A symbol derives from it,
// answers the segment -1 (its own point) and writes the leader block with CKyBaseLeader::onWrite
// inside its own version block.
#pragma once

#include <vector>

#include "kytyp/IKyEntity.h"
#include "kyrnctl/IKyNotes.h"

// Grip keys of a leader symbol: the symbol point, the position note's shelf end, the add-leader
// grip, and a segment's start or (for a root of a symbol without a point) end with the segment
// index in the low 16 bits.
enum : INT_PTR {
  kKyLeaderGrip_Symbol = 1,
  kKyLeaderGrip_ShelfEnd = 2,
  kKyLeaderGrip_AddLeader = 7,
  kKyLeaderGrip_Start = INT_PTR(3) << 16,
  kKyLeaderGrip_End = INT_PTR(4) << 16,
};

class CKyBaseLeader : public IKyEntity, public IKyBaseLeader {
 public:
  CKyBaseLeader();

  // ---- IKyEntity ----
  // The leader's own stream block.
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD mask) override;
  HRESULT onErase(bool) override { return S_OK; }
  // What onDraw draws: the leader lines and arrows and the symbol.
  HRESULT onExplode(kyrGeomEntArray& parts) override;
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  // The box of what onDraw draws.
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  // Drag grips of the points, an arrow menu at every free segment, and with a symbol point the
  // symbol's grip and the add-leader grip; then the symbol's own (getGripsBL).
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  // Indices of getGripPoints: 2i the start of segment i, 2i + 1 its end.
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;

  // ---- IKyArrowsExtension ----
  HRESULT GetArrowByPoint(const KyGePoint3d& point, int32_t& arrow, int32_t& segment, double tolerance) override;
  HRESULT GetAllowedArrows(const int32_t*& arrows, int32_t& count) override;
  HRESULT SetArrow(int32_t arrow, int32_t segment) override;

  // ---- IKyBaseLeader ----
  HRESULT getErrorMessage(KyrStringW& text, HRESULT code) override;
  HRESULT highlight(IKyGeometryBuilder* builder, int32_t segment, int32_t parameter) override;
  HRESULT addBaseLeader(IKyBaseLeader* leader, int32_t segment) override;
  HRESULT getBaseLeader(IKyBaseLeader** leader, int32_t segment) override;
  HRESULT update(int32_t segment, bool redraw) override;
  HRESULT getNearestPoint(const KyGePoint3d& point, KyGePoint3d& nearest, int32_t segment) override;
  HRESULT getNearestSegment(const KyGePoint3d& point, int32_t& segment) override;
  HRESULT getSegParamAtPoint(const KyGePoint3d& point, double& param, int32_t segment) override;
  HRESULT getSegPointAtParam(double param, KyGePoint3d& point, int32_t segment) override;
  int32_t getNumSegments() override { return int32_t(m_segments.size()); }
  HRESULT getFreeSegments(kyrIntArray& segments) override;
  HRESULT setArrow(int32_t arrow, double size, double width) override;
  using IKyBaseLeader::setArrow;
  HRESULT getSegmentTree(kyrIntArray& segments, int32_t segment) override;
  HRESULT getSegment(KyTBLSegment& record, int32_t index) override;
  HRESULT setSegment(const KyTBLSegment& record, int32_t index) override;
  HRESULT addSegment(const KyGePoint3d& start, const KyGePoint3d& end, int32_t parent, int32_t arrow, double size, double width,
                     const KyGeometryParam& reference, int32_t* index = nullptr) override;
  HRESULT addSegment(const KyTBLSegment& record, int32_t* index = nullptr) override;
  HRESULT insertSegment(int32_t segment, int32_t arrow, double size, double width, const KyGeometryParam& reference,
                        int32_t* index = nullptr) override;
  HRESULT delSegment(int32_t segment) override;
  HRESULT delSegmentTree(int32_t segment) override;
  HRESULT setSegStart(const KyGePoint3d& point, int32_t segment) override;
  HRESULT setSegEnd(const KyGePoint3d& point, int32_t segment) override;
  HRESULT setSegArrow(int32_t arrow, int32_t segment) override;
  HRESULT setSegArrSize(double size, int32_t segment) override;
  HRESULT setSegArrWidth(double width, int32_t segment) override;
  HRESULT setSegParent(int32_t parent, int32_t segment) override;
  HRESULT setSegParam(const KyGeometryParam& param, int32_t segment) override;
  HRESULT setSegCompanion(const KyGeometryParam& companion, int32_t segment) override;
  HRESULT delSegCompanion(int32_t segment) override;
  HRESULT setSegChilds(const kyrIntArray& children, int32_t segment) override;
  HRESULT addSegChild(int32_t child, int32_t segment) override;
  HRESULT delSegChild(int32_t child, int32_t segment) override;
  KyGePoint3d getSegStart(int32_t segment) override;
  KyGePoint3d getSegEnd(int32_t segment) override;
  int32_t getSegArrow(int32_t segment) override;
  double getSegArrSize(int32_t segment) override;
  double getSegArrWidth(int32_t segment) override;
  int32_t getSegParent(int32_t segment) override;
  KyGeometryParam getSegParam(int32_t segment) override;
  KyGeometryParam getSegCompanion(int32_t segment) override;
  HRESULT getSegChilds(kyrIntArray& children, int32_t segment) override;

 protected:
  // The symbol's own drawing (segment -1); the leader lines are drawn by the base.
  virtual HRESULT onDrawBL(IKyGeometryBuilder* /*builder*/, int32_t /*segment*/, const KyGeMatrix3d& /*matrix*/) { return S_OK; }
  // The symbol's point that the root segments end at; the base has none.
  virtual bool symbolPoint(KyGePoint3d& /*point*/) { return false; }
  // The symbol's points moved with the leader by a transform.
  virtual HRESULT transformSymbol(const KyGeMatrix3d& /*matrix*/) { return S_OK; }
  // The symbol's own grips (gripUnit: one grip size in drawing units) and their moves; S_FALSE
  // from moveGripBL leaves the grip to the leader.
  virtual HRESULT getGripsBL(KyGripDataArray& /*grips*/, double /*gripUnit*/) { return S_OK; }
  virtual HRESULT moveGripBL(KyGripData* /*grip*/, const KyGeVector3d& /*offset*/) { return S_FALSE; }
  // Moves the symbol point and the root ends that meet it.
  HRESULT moveSymbol(const KyGeVector3d& offset);
  // Reads a leader block without changing the leader.
  HRESULT readLeaderBlock(IKyrStream* stream, std::vector<KyTBLSegment>& segments);
  // Moves the ends of segment (-1: all) to where their references resolve now; source limits it
  // to the references on that object. S_OK when something moved.
  HRESULT follow(int32_t segment, const kyrWorkID* source);
  // Tells every referenced object that this leader depends on it.
  void registerDependencies();
  void drawSegments(IKyGeometryBuilder* builder);
  bool valid(int32_t index) const { return index >= 0 && index < int32_t(m_segments.size()); }

  std::vector<KyTBLSegment> m_segments;

 private:
  // Whether making parent the parent of segment would close a loop.
  bool wouldLoop(int32_t parent, int32_t segment) const;
  void link(int32_t child, int32_t parent);
  // Moves the start of segment and the ends of its children, which meet it.
  void moveJoint(int32_t segment, const KyGeVector3d& offset);
  HRESULT moveLeaderGrip(KyGripData* grip, const KyGeVector3d& offset);
  void unlink(int32_t child);
  // Removes the listed segments and renumbers the rest.
  void removeSegments(std::vector<bool> gone);
};

// A leader symbol standing at one point, m_position, where the roots of its leaders end.
class CKyPointLeader : public CKyBaseLeader {
 protected:
  bool symbolPoint(KyGePoint3d& point) override {
    point = m_position;
    return true;
  }
  // Refuses a matrix that takes the point out of range.
  HRESULT transformSymbol(const KyGeMatrix3d& matrix) override;

  KyGePoint3d m_position;
};
