// The rod distribution entity: copies of its sources laid along a path, in ranges.
#pragma once

#include "IVeskRod.h"
#include "kyDistributionCompanions.h"
#include "kyRangeEditing.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/KyrTiny.h"

typedef KyrArray<MObjPtr<IKyObject>> kyEntityArray;
typedef KyrArray<kyEntityArray, const kyEntityArray&> kyEntityArrays;

enum KyDistribMarkType : int32_t { kDistribMarkNone = 0, kDistribMarkLast = 10 };

class IVeskDistribution : public virtual IKyCdEntity {
 public:
  IVeskDistribution() { RegisterInterface(IID_IVeskDistribution, static_cast<IKyObject*>(this)); }
  ~IVeskDistribution() override { RemoveIID(IID_IVeskDistribution); }

  virtual HRESULT getItemPos(KyGePoint3d& pnt, int iRange, int iItem) = 0;
  virtual HRESULT getItemDirection(KyGeVector3d& dir, int iRange, int iItem) = 0;
  virtual HRESULT getItemTransformation(KyGeMatrix3d& m, int iRange, int iItem) = 0;
  virtual HRESULT getDistanceTransformation(KyGeMatrix3d& m, double rDistance) = 0;
  virtual HRESULT getItemDistance(double& rDistance, int iRange, int iItem) = 0;
  virtual double getLeftIndent() = 0;
  virtual HRESULT setLeftIndent(double v) = 0;
  virtual double getRightIndent() = 0;
  virtual HRESULT setRightIndent(double v) = 0;
  virtual HRESULT setTrajectory(IKyTrajectory* trajectory) = 0;
  virtual MObjPtr<IKyTrajectory> getTrajectory() = 0;
  virtual HRESULT updateTrajectory() = 0;
  virtual HRESULT setTrajectorySide(bool side) = 0;
  virtual bool getTrajectorySide() = 0;
  virtual HRESULT setTrajectoryDirection(bool forward) = 0;
  virtual bool getTrajectoryDirection() = 0;
  virtual int getRangeCount() = 0;
  virtual HRESULT setRangeCount(int n) = 0;
  virtual double getInterval(int iRange) = 0;
  virtual HRESULT setInterval(int iRange, double step) = 0;
  virtual int getCount(int iRange) = 0;
  virtual HRESULT setCount(int iRange, int count) = 0;
  virtual int getTotalCount() = 0;
  virtual HRESULT setMaximumCount(int iRange) = 0;
  virtual double getIndent(int iRange) = 0;
  virtual HRESULT setIndent(int iRange, double v) = 0;
  virtual double getTotalLength() = 0;
  virtual double getRangesLength() = 0;
  virtual double getReducedInterval() = 0;
  virtual HRESULT setReducedInterval(double v) = 0;
  virtual HRESULT getSources(KyrArray<MObjPtr<IKyObject>>& sources) = 0;
  virtual HRESULT setSources(const KyrArray<MObjPtr<IKyObject>>& sources) = 0;
  virtual const KyGeometryParam& getSourceParam() = 0;
  virtual HRESULT setSourceParam(const KyGeometryParam& param) = 0;
  virtual void invalidateDrawCache() = 0;
  virtual int32_t getViewMode() = 0;
  virtual HRESULT setViewMode(int32_t mode) = 0;
  virtual bool getDrawSketchBorders() = 0;
  virtual HRESULT setDrawSketchBorders(bool draw) = 0;
  virtual bool isDimsEnabled() = 0;
  virtual HRESULT enableDims(bool enable) = 0;
  virtual HRESULT saveSettings(const wchar_t* section) = 0;
  virtual HRESULT loadSettings(const wchar_t* section) = 0;
  virtual bool getObjectsTurnedPerpToTraj() = 0;
  virtual HRESULT setObjectsTurnedPerpToTraj(bool turned) = 0;
  virtual HRESULT setSketchRodDistance(double rDistance, int iRange) = 0;
  virtual double getSketchRodDistance(int iRange) = 0;
  virtual HRESULT setMarkType(int32_t type) = 0;
  virtual int32_t getMarkType() = 0;
  virtual HRESULT setNoteType(int32_t type) = 0;
  virtual int32_t getNoteType() = 0;
  // Appends one array of copies of the sources per item.
  virtual HRESULT GetItems(kyEntityArrays& items) = 0;
  virtual HRESULT getSourceProjection(KyGeLineSeg3d& ls, bool bAlongTrajectory, int side) = 0;
  virtual void getSatelliteIDs(kyrWorkIDArray& ids) = 0;
};

namespace KyrTiny {
struct IKyContextAware {
  virtual IKyContext* getContext() = 0;
  virtual HRESULT setContext(IKyContext* context) = 0;

 protected:
  ~IKyContextAware() = default;
};

struct IKyDocumentAware {
  virtual IKyDocument* getDocument() = 0;
  virtual HRESULT setDocument(IKyDocument* document) = 0;

 protected:
  ~IKyDocumentAware() = default;
};
}  // namespace KyrTiny

namespace Distribution {
class VeskDistribution : public virtual IVeskDistribution,
                         public virtual IKyPropertyObservable,
                         public KyrTiny::IKyContextAware,
                         public KyrTiny::IKyDocumentAware,
                         public IVeskDistributionSources,
                         protected KyRangeEditor {
 public:
  VeskDistribution();
  ~VeskDistribution() override;

  // Own operations.
  virtual HRESULT moveSourcesToFirstItem();
  virtual HRESULT transformSources(const KyGeMatrix3d& m, const kyrWorkIDArray& excluded);
  virtual bool isInDatabase();
  virtual bool isStraightSingleSource();
  virtual bool isViewModeAllowed(int32_t mode);
  virtual bool isDrawCacheInvalid() { return m_bDrawCacheInvalid; }
  // The point of the source that the snap parameter names.
  HRESULT getSourceSnapPoint(KyGePoint3d& pnt);

  // IKyObject and IKyEntity.
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IVeskDistribution; }
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& m) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getBoundBlock(_kyrBoundBlock& block) override;
  HRESULT onExplode(kyrGeomEntArray& parts) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT onUpdate() override;
  HRESULT getContextMenu(KyContextMenuItemArray& items) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;

  // IVeskDistribution.
  HRESULT getItemPos(KyGePoint3d& pnt, int iRange, int iItem) override { return KyDistributionLayout::getItemPos(pnt, iRange, iItem); }
  HRESULT getItemDirection(KyGeVector3d& dir, int iRange, int iItem) override {
    return KyDistributionLayout::getItemDirection(dir, iRange, iItem);
  }
  HRESULT getItemTransformation(KyGeMatrix3d& m, int iRange, int iItem) override {
    return KyDistributionLayout::getItemTransformation(m, iRange, iItem);
  }
  HRESULT getDistanceTransformation(KyGeMatrix3d& m, double rDistance) override {
    return KyDistributionLayout::getDistanceTransformation(m, rDistance);
  }
  HRESULT getItemDistance(double& rDistance, int iRange, int iItem) override {
    return KyDistributionLayout::getItemDistance(rDistance, iRange, iItem);
  }
  double getLeftIndent() override { return m_Ranges.GetLeftIndent(); }
  HRESULT setLeftIndent(double v) override { return KyRangeEditor::setLeftIndent(v); }
  double getRightIndent() override { return m_Ranges.GetRightIndent(); }
  HRESULT setRightIndent(double v) override { return KyRangeEditor::setRightIndent(v); }
  HRESULT setTrajectory(IKyTrajectory* trajectory) override;
  MObjPtr<IKyTrajectory> getTrajectory() override { return m_trajectory.Get(); }
  HRESULT updateTrajectory() override;
  HRESULT setTrajectorySide(bool side) override;
  bool getTrajectorySide() override { return m_trajectory.GetSide() != 0; }
  HRESULT setTrajectoryDirection(bool forward) override;
  bool getTrajectoryDirection() override { return m_bTrajectoryForward; }
  int getRangeCount() override { return m_Ranges.GetCount(); }
  HRESULT setRangeCount(int n) override { return KyRangeEditor::setRangeCount(n); }
  double getInterval(int iRange) override;
  HRESULT setInterval(int iRange, double step) override { return KyRangeEditor::setInterval(iRange, step); }
  int getCount(int iRange) override;
  HRESULT setCount(int iRange, int count) override { return KyRangeEditor::setCount(iRange, count); }
  int getTotalCount() override { return m_Ranges.GetItemCount(); }
  HRESULT setMaximumCount(int iRange) override { return KyRangeEditor::setMaximumCount(iRange); }
  double getIndent(int iRange) override;
  HRESULT setIndent(int iRange, double v) override { return KyRangeEditor::setIndent(iRange, v); }
  double getTotalLength() override { return m_Ranges.GetLength(true); }
  double getRangesLength() override { return m_Ranges.GetLength(false); }
  double getReducedInterval() override { return m_Ranges.GetReducedInterval(); }
  HRESULT setReducedInterval(double v) override { return KyRangeEditor::setReducedInterval(v); }
  HRESULT getSources(KyrArray<MObjPtr<IKyObject>>& sources) override;
  HRESULT setSources(const KyrArray<MObjPtr<IKyObject>>& sources) override;
  const KyGeometryParam& getSourceParam() override { return m_prmSource; }
  HRESULT setSourceParam(const KyGeometryParam& param) override;
  void invalidateDrawCache() override;
  int32_t getViewMode() override { return m_ViewMode; }
  HRESULT setViewMode(int32_t mode) override;
  bool getDrawSketchBorders() override { return m_bDrawSketchBorders; }
  HRESULT setDrawSketchBorders(bool draw) override;
  bool isDimsEnabled() override { return m_bDimsEnabled; }
  HRESULT enableDims(bool enable) override;
  HRESULT saveSettings(const wchar_t*) override { return E_NOTIMPL; }
  HRESULT loadSettings(const wchar_t*) override { return E_NOTIMPL; }
  bool getObjectsTurnedPerpToTraj() override { return m_bObjectsTurnedPerpToTraj; }
  HRESULT setObjectsTurnedPerpToTraj(bool turned) override;
  HRESULT setSketchRodDistance(double rDistance, int iRange) override {
    return KyRangeEditor::setSketchRodDistance(rDistance, iRange);
  }
  double getSketchRodDistance(int iRange) override { return m_Ranges.GetSketchRodDistance(iRange); }
  HRESULT setMarkType(int32_t type) override;
  int32_t getMarkType() override { return m_marktype; }
  HRESULT setNoteType(int32_t type) override;
  int32_t getNoteType() override { return m_notetype; }
  HRESULT GetItems(kyEntityArrays& items) override;
  HRESULT getSourceProjection(KyGeLineSeg3d& ls, bool bAlongTrajectory, int side) override {
    return KyDistributionLayout::getSourceProjection(ls, bAlongTrajectory, side);
  }
  void getSatelliteIDs(kyrWorkIDArray& ids) override { ids.RemoveAll(); }

  // IKyPropertyObservable.
  HRESULT addObserver(IKyPropertyObserver* observer) override { return KyRangeEditor::addObserver(observer); }
  HRESULT removeObserver(IKyPropertyObserver* observer) override { return KyRangeEditor::removeObserver(observer); }

  // Context and document.
  KyrTiny::IKyContext* getContext() override { return m_pContext; }
  HRESULT setContext(KyrTiny::IKyContext* context) override {
    m_pContext = context;
    return S_OK;
  }
  KyrTiny::IKyDocument* getDocument() override { return m_pDocumentAdapter; }
  HRESULT setDocument(KyrTiny::IKyDocument*) override { return E_NOTIMPL; }

  KyrTiny::IKyWriteLocker& writeLocker() { return m_locker; }
  // Tells the property observers that a property changed.
  void announce(const wchar_t* name) { notifyPropertyChanged(name); }

 protected:
  void openForWrite() override { writeEnabled(); }
  void reportCountChange(int iRange) override;

 private:
  // S_FALSE when the value is there already; otherwise opened for writing and stored.
  template <class T>
  HRESULT assign(T& member, T value) {
    if (member == value) return S_FALSE;
    writeEnabled();
    member = value;
    return S_OK;
  }

  kyrWorkIDArray m_sources;
  int32_t m_OldViewMode = 0;
  int32_t m_marktype = kDistribMarkNone;
  int32_t m_notetype = 0;
  KyGeometryParam m_prmSource;
  bool m_bDrawSketchBorders = true;
  bool m_bDimsEnabled = true;
  kyrWorkID m_idTrajectoryEditor;
  KyrTiny::IKyContext* m_pContext = nullptr;
  KyEntityWriteLocker m_locker;
  Entity2TinyDocumentAdapter* m_pDocumentAdapter = nullptr;
  bool m_bDrawCacheInvalid = false;
};
}  // namespace Distribution

HRESULT CreateVeskDistribution(IKyObject** object);
