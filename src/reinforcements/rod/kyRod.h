// The drawing entity of one reinforcement bar over its rod model, its clamp and frame variants, and
// the bar used as a distribution path.
#pragma once

#include "IVeskRod.h"
#include "kyRodModel.h"

class VeskRod;

// Radii and overhangs as the user reads and types them: millimetres, or "d" diameters.
KyrStringW FormatRodLengthText(double value, double bendFactor);
// Leaves value unchanged on failure.
HRESULT ParseRodLengthText(const KyrStringW& text, double& value);
// An offset typed as a length ("15") or in diameters ("1.5d", "d", "-d"); zero is never relative.
// DISP_E_TYPEMISMATCH for any other text.
HRESULT ParseOffsetText(const KyrStringW& text, double& value, bool& relative);
// Another entity's outline as one polyline: its own polyline, or its outline or geometry entry.
HRESULT GetEntityPolyline(kyrPline3d& pline, IKyEntity* entity);

// The fixed property names the bar placement commands show on their panel.
const KyrStringArray& RodPanelProperties();

class VeskRod : public virtual IVeskRod, public VeskBaseRod, public IKyPolyline {
 public:
  VeskRod();
  VeskRod(const VeskRod&) = delete;
  VeskRod& operator=(const VeskRod&) = delete;
  ~VeskRod() override;

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IVeskRod; }
  // The bar behind any of its faces; null for another object.
  static VeskRod* FromObject(IKyObject* object);

  // ---- base rod overridables ----
  bool IsStraightBar() override;
  KyCommonRod& GetCommonRod() override { return m_rod; }
  const KyCommonRod& GetCommonRodConst() override { return m_rod; }
  virtual MObjPtr<IKyObject> GetRodTable();
  HRESULT GetBestPoint(KyGeometryParam& param) override;
  // The base rod's values and then the bar's geometric defaults, in one profile section.
  HRESULT SaveSettings(const wchar_t* section) override;
  HRESULT LoadSettings(const wchar_t* section) override;
  // The bar's and the clamp's property source; names it does not know go to the base rod.
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  KyrStringW GetOffsetText();

  // ---- IVeskRod ----
  int32_t GetView() override { return m_view; }
  HRESULT SetView(int32_t view) override;
  bool GetOutlineOption() override { return m_bOutlineOption; }
  HRESULT SetOutlineOption(bool fill) override;
  double getOffset() override { return m_rod.getOffset(); }
  HRESULT setOffset(double offset) override;
  bool isOffsetRelative() override { return m_rod.isOffsetRelative(); }
  HRESULT setOffsetIsRelative(bool relative) override { return m_rod.setOffsetIsRelative(relative); }
  double getExtension(int end) override { return m_rod.getExtension(end); }
  HRESULT setExtension(int end, double length) override;
  HRESULT SetBendFactor(double factor) override;
  double GetBendFactor() override { return m_rod.GetBendFactor(); }
  int32_t getAnker(int end) override { return m_rod.getAnker(end); }
  HRESULT setAnker(int end, int32_t kind) override;
  HRESULT setAnkerLength(int end, double length) override;
  double getAnkerLength(int end) override { return m_rod.getAnkerLength(end); }
  double getAnkerLengthRaw(int end) override { return m_rod.getAnkerLengthRaw(end); }
  HRESULT setAnkerRadius(int end, double radius) override;
  double getAnkerRadius(int end) override { return m_rod.getAnkerRadius(end); }
  double getAnkerRadiusRaw(int end) override { return m_rod.getAnkerRadiusRaw(end); }
  double getAnkerAllowance(int end) override { return m_rod.GetAnkerOffset(end); }
  int getKnotsCount() override { return m_rod.getKnotsCount(); }
  KyGePoint3d getKnot(int knot) override { return m_rod.getKnot(knot); }
  HRESULT setKnot(int knot, const KyGePoint3d& point) override;
  HRESULT addKnot(const KyGePoint3d& point, int index = -1) override;
  HRESULT delKnot(int knot) override;
  double getKnotRadius(int knot) override { return m_rod.getKnotRadius(knot); }
  HRESULT setKnotRadius(int knot, double radius) override;
  bool getBendSide(int knot) override { return m_rod.isKnotInverted(knot); }
  HRESULT setBendSide(int knot, bool inverted) override;
  double GetKnotFillet(int knot) override { return m_rod.GetKnotFillet(knot); }
  HRESULT setBend(int knot, double bend) override { return m_rod.setBend(knot, bend); }
  HRESULT Clear() override;
  int getSegmentsCount() override { return m_rod.getSegmentsCount(); }
  double GetFilletSize(int knot) override { return m_rod.GetFilletSize(knot); }
  HRESULT SetAxisSource(const kyrWorkID& id) override;
  kyrWorkID GetAxisSource() override { return m_idAxisSource; }
  kyrPline3d getBasePolyline() override { return m_rod.getBase(); }
  HRESULT SetAxisPolyline(const kyrPline3d& pline) override;
  HRESULT GetAxis(kyrPline3d& axis, int32_t parts) override { return m_rod.GetAxis(axis, parts); }
  int getSegmentByParam(const KyGeometryParam& position) override;
  int getKnotOfAxisVertex(int axisSegment) override { return m_rod.getBaseSegment(axisSegment); }
  int getAxisSegment(int baseSegment) override { return m_rod.getAxisSegment(baseSegment); }
  HRESULT getNormalPointAtParam(KyGePoint3d& point, const KyGeometryParam& position, double offset) override;
  HRESULT getParamAtPoint(KyGeometryParam& position, const KyGePoint3d& point, int32_t flags) override;
  MObjPtr<IVeskRodTrajectory> CreateSegmentTrajectory(int baseSegment, bool plusSide) override;
  MObjPtr<IVeskRodTrajectory> CreateTrajectory(const KyGeometryParam& position) override;
  HRESULT DrawSketch(RodGeometryArray& geometry, double sizeValue, double scale) override;
  RodGeometryArray GetSketchGeometry() override { return m_sketchGeometry; }
  HRESULT SetSketchGeometry(const RodGeometryArray& geometry) override;

  // ---- further entity-level operations ----
  bool isMirrored() { return m_rod.isMirrored(); }
  int32_t getAxisMethod() { return m_rod.getAxisMethod(); }
  HRESULT Reverse() { return m_rod.Reverse(); }
  HRESULT CopyRodProperties(IKyObject* source, DWORD flags);
  KyrStringW FormatLengthText(double value) { return FormatRodLengthText(value, m_rod.GetBendFactor()); }
  // The geometry faces (a face object that holds the bar).
  KyrEntityGeometry GetAxisGeometry();
  HRESULT SetGeometry(const KyrEntityGeometry& geometry);
  kyrPline3d GetPolyline();
  HRESULT SetPolyline(const kyrPline3d& pline);
  // ---- IKyPolyline: the bar's knots as a polyline ----
  HRESULT set(const kyrPline3d& pline) override { return SetPolyline(pline); }
  HRESULT get(kyrPline3d& pline) override {
    pline = GetPolyline();
    return S_OK;
  }
  HRESULT addVertex(const KyGePoint3d& pt, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0,
                    const KyGeVector3d& normal = KyGeVector3d::kZAxis, const KyGeTol& tol = KyGeContext::gTol) override;
  HRESULT getDistAtPoint(const KyGePoint3d& p, double& dist) override;
  HRESULT setClosed(bool closed) override;
  // The entity's host object under {00000003-0001-AAAA-AAAA-050B00000000}; null without one.
  MObjPtr<IKyObject> GetHostObject();
  HRESULT MoveStretchPoints(const kyrIntArray& indices, const KyGeVector3d& offset, bool all);
  HRESULT GetKnotPoints(KyrArray<KyGePoint3d>& points);
  HRESULT GetOutlineGeometry(KyrEntityGeometry& geometry, kyrWorkIDArray* ids);
  // Opens the value dialog; S_OK with the typed text, S_FALSE when it was not confirmed.
  HRESULT RunValueDialog(const KyrStringW& label, KyrStringW& value);
  HRESULT AppendRodMenuItems(KyContextMenuItemArray& items);
  KyGeometryParam& GetKnotSnap(int knot);
  HRESULT upgradeParam(KyGeometryParam& param);
  HRESULT getAxesIntersection(KyGePoint3d& point, int segFor, int segWith) {
    return m_rod.getAxesIntersection(point, segFor, segWith);
  }
  int getEndPartSegment(int part, bool atStart) { return m_rod.getEndPartSegment(part, atStart); }
  Rod& model() { return m_rod; }

  // ---- segment objects of the sketch view ----
  void PrepareSegmentDimension(MObjPtr<IKyObject>& holder, int segmentKind);
  void FitSegmentDimension(IKyObject* dimension, int axisSegment);
  HRESULT SetSegmentObject(int axisSegment, IKyObject* object);
  MObjPtr<IKyObject> GetSegmentObject(int axisSegment);
  void SyncSegmentObjects();
  void CreateSegmentObjects();
  void UpdateSegmentObjects();
  void EraseSegmentObjects();
  const kyrWorkIDArray& SegmentObjectIds() const { return m_idsSegmentObjects; }
  bool IsSketchChanged() const { return m_bSketchChanged; }
  bool AreSegmentsOutdated() const { return m_bSegmentsOutdated; }
  bool GetShowBlanket() const { return m_bShowBlanket; }
  HRESULT SetShowBlanket(bool show);

  // ---- entity callbacks ----
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onRead1(IKyrStream* stream, WORD minor, WORD revision);
  HRESULT onRead2(IKyrStream* stream, WORD minor, WORD revision);
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD mask) override;
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT onErase(bool erasing) override;
  HRESULT onUpdate() override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override { return GetKnotPoints(points); }
  HRESULT getGrips(KyGripDataArray& grips, double viewFactor, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override {
    return MoveStretchPoints(indices, offset, true);
  }
  HRESULT getContextMenu(KyContextMenuItemArray& items) override { return AppendRodMenuItems(items); }
  HRESULT getParameterIds(kyrIntArray& ids) override;
  HRESULT _slot33() override { return 1; }
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override { return GetOutlineGeometry(geometry, nullptr); }
  HRESULT setCurveGeometry(const KyrEntityGeometry& geometry) override { return SetOutlineGeometry(geometry, nullptr); }
  // An outline handed over with the ids that came with it (laid out as GetOutlineGeometry lists them).
  HRESULT SetOutlineGeometry(const KyrEntityGeometry& geometry, const kyrWorkIDArray* ids);
  // The followed object, a segment object or the object of a snapped knot changed (1) or went (2).
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) override;
  HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) override;

 protected:
  // Reads a flat record of major 2 from the position after its header, for the bar's own values.
  struct FlatRecord;
  HRESULT readFlat2(IKyrStream* stream, WORD minor, WORD revision, FlatRecord& record);
  void keepFlatValues(const FlatRecord& record);
  bool inDocument();

  RodGeometryArray m_sketchGeometry;
  bool m_bSegmentsOutdated = false;
  bool m_bSketchChanged = false;
  kyrWorkIDArray m_idsSegmentObjects;
  kyrWorkID m_idAxisSource;
  int32_t m_view = kRodViewOutline;
  bool m_bOutlineOption = false;
  bool m_bShowBlanket = false;
  Rod m_rod;

 private:
  friend class VeskReFrame;
};

class VeskClamp : public VeskRod, public virtual IVeskClamp {
 public:
  VeskClamp();
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IVeskClamp; }
  int32_t getClosure() override { return m_rod.getClosure(); }
  HRESULT setClosure(int32_t closure) override { return m_rod.setClosure(closure); }
};

class VeskReFrame : public VeskRod, public virtual IVeskReFrame {
 public:
  VeskReFrame() = default;
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  // A frame has no class of its own: it is stored, copied and read under the bar's class, whose
  // reader hands the bar's place to a frame again.
  const IID& getClassID() override { return IID_IVeskRod; }

  MObjPtr<IKyObject> GetKnotDistribution(int knot) override;
  HRESULT SetKnotDistribution(int knot, IKyObject* distribution) override;
  int32_t GetHorizontalCount() override { return m_iHorizontalCount; }
  HRESULT SetHorizontalCount(int32_t count) override;

  kyrWorkID GetKnotDistributionId(int knot) const;
  void SetKnotDistributionId(int knot, const kyrWorkID& id);
  // The dot laid at the knot; null when there is none.
  MObjPtr<IKyObject> GetKnotSource(int knot);
  void EraseKnotDistributions();
  double GetMass() override;
  HRESULT Clear() override;
  HRESULT delKnot(int knot) override;
  HRESULT onErase(bool erasing) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;

  const KyrStringW& GetMark() const { return m_sMark; }
  const KyrStringW& GetDrawingNumber() const { return m_sDrawing; }

  // The frame's own property source: the product, its horizontal rods, one block per knot that
  // carries a distribution ("dCount 2"), view, cover line, mass and offset. Other names fail.
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;

 private:
  kyrWorkIDArray m_idsKnotDistribs;
  KyrStringW m_sMark;
  KyrStringW m_sDrawing;
  double m_rHorizontalIndent = 0.0;
  double m_rHorizontalInterval = 50.0;
  int32_t m_iHorizontalCount = 1;
};

// Reads a frame record that a bar found into a new frame that takes the bar's place in its drawing.
HRESULT ConvertToFrame(IKyEntity* bar, IKyrStream* stream);

class VeskRodTrajectory : public virtual IVeskRodTrajectory {
 public:
  VeskRodTrajectory() = default;
  explicit VeskRodTrajectory(const KyGeometryParam& position) : m_prm(position) {}
  const IID& getClassID() override { return IID_IVeskRodTrajectory; }

  HRESULT getAsPolyline(kyrPline3d& pline, double startDistance, double endDistance) override;
  HRESULT getAsPolyline(kyrPline3d& pline) override;
  HRESULT getPointAtDistance(KyGePoint3d& point, double distance) override;
  HRESULT getDistanceAtPoint(double& distance, const KyGePoint3d& point) override;
  HRESULT getTangentAtDistance(KyGeVector3d& tangent, double distance) override;
  double getLength() override { return m_plTrajectory.length(); }
  bool isInfinite(bool /*atStart*/) override { return false; }
  HRESULT update() override;
  HRESULT getDependencies(kyrWorkIDArray& ids) override;
  HRESULT write(IKyrStream* stream) override;
  HRESULT read(IKyrStream* stream) override;
  HRESULT transformBy(const KyGeMatrix3d& matrix) override;
  HRESULT extend(bool /*atStart*/, double /*length*/) override { return E_ACCESSDENIED; }
  IKyEntity* getSourceEntity() override { return nullptr; }
  HRESULT swapSide() override;
  KyGeometryParam& getParam() override { return m_prm; }

  const kyrPline3d& path() const { return m_plTrajectory; }
  double offset() const { return m_rOffset; }

 private:
  KyGeometryParam m_prm;
  kyrPline3d m_plTrajectory;
  double m_rOffset = 0.0;
};

// Factories of the object manager: the new object's IKyObject face.
HRESULT CreateVeskRod(IKyObject** object);
HRESULT CreateVeskClamp(IKyObject** object);
HRESULT CreateVeskReFrame(IKyObject** object);
HRESULT CreateVeskRodTrajectory(IKyObject** object);
