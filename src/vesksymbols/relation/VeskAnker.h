// The anchor "RelationMark": the list of objects that depend on one origin object, forwarding the
// origin's changes to them, drawn as a small anchor symbol with the number of links.
#pragma once

#include <vector>

#include "kygel/KyGeMatrix3d.h"
#include "kyrcore/kyrCmd.h"
#include "vesksymbols/IVeskLevel.h"

enum VeskAnkerFlag : DWORD {
  kAnkLinksShown = 0x01, kAnkLinkChanged = 0x02, kAnkModified = 0x04, kAnkFindOwner = 0x08, kAnkNoGrips = 0x10,
};

class VeskAnker : public IVeskAnker {
 public:
  VeskAnker();
  ~VeskAnker() override;

  // ---- IVeskAnker ----
  KyGePoint3d getPosition() override;
  HRESULT setPosition(const KyGePoint3d& point) override;
  KyGeVector3d getDirection() override;
  HRESULT setDirection(const KyGeVector3d& direction) override;
  kyrWorkID getOwnerId() override { return m_owner; }
  HRESULT setOwner(const kyrWorkID& owner, const KyGeometryParam* bound) override;
  HRESULT getLinks(kyrWorkIDArray& ids) override;
  bool addLink(const kyrWorkID& id) override;
  bool removeLink(const kyrWorkID& id) override;
  HRESULT setGripsEnabled(bool on) override;
  double getScaleFactor() const { return m_placement(2, 2); }
  HRESULT setScaleFactor(double x);
  HRESULT removeAllLinks();
  // The corrector's repair: the links become the owner's dependents without the owner and this
  // anchor, with no write-enable.
  void restoreLinks(const kyrWorkIDArray& dependents, const kyrWorkID& owner);

  // ---- IKyObject / IKyEntity ----
  const IID& getClassID() override { return CLSID_VeskAnker; }
  HRESULT writeEnabled() override;
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT onReactor(IKyObject* sender, int32_t reason) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getPlacementMatrix(KyGeMatrix3d& matrix) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset, bool stretch);
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  // The unlink operation: every link removed.
  HRESULT unlinkAll() { return removeAllLinks(); }

  DWORD flags() const { return m_flags; }
  // The drawing transform: the placement scaled about the position by the entity scale.
  KyGeMatrix3d drawingTransform();

 private:
  void ownerNotice();
  void turnBy(double angle, const KyGePoint3d& centre, const KyGeVector3d& axis);
  void drawSymbol(IKyGeometryBuilder* builder);
  void findOwner();

  kyrWorkID m_owner;
  KyGeMatrix3d m_placement;
  DWORD m_flags = 0;
  KyGeometryParam m_bound;
  kyrWorkIDArray m_links;
};

// The corrector of anchors read from records that stored no links: it repairs them once the
// document they are in has been opened.
class VeskAnkerCorrector : public IKyEventsSink {
 public:
  ~VeskAnkerCorrector() override;
  // 1 when the anchor is queued already (nothing added), else 0.
  int queueAnchor(IVeskAnker* anchor, WORD major, WORD minor, WORD revision);
  HRESULT onDocumentOpened(IKyDocument* doc, bool flag, int value) override;
  int32_t queued() const { return int32_t(m_queue.size()); }
  void clear();

 private:
  struct Record {
    WORD major, minor, revision;
    IVeskAnker* anchor;
  };
  static int rebuildLinks(IVeskAnker* anchor);
  static void checkDirections(IVeskAnker* anchor);
  std::vector<Record> m_queue;
};

VeskAnkerCorrector& TheAnkerCorrector();

HRESULT RegisterAnker();
HRESULT UnregisterAnker();
