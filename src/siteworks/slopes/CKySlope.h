// The embankment and cut symbol: an edge, a foot, the sectors between them and their strokes.
#pragma once

#include "kytyp/KyEntityParams.h"
#include "kytyp/kyrBoundBlock.h"
#include "module/SiteSlope.h"

class IKyGeometryBuilder;

class CKySlope : public IKyPPRSlope {
 public:
  CKySlope();
  ~CKySlope() override;

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyPPRSlope; }

  // IKyPPRSlope
  HRESULT SetEdge(const kyrPline3d& edge) override;
  HRESULT GetEdge(kyrPline3d& edge) override;
  HRESULT SetFoot(const kyrPline3d& foot) override;
  HRESULT GetFoot(kyrPline3d& foot) override;
  HRESULT SetSectors(const SlopeSectorArray& sectors) override;
  HRESULT GetSectors(SlopeSectorArray& sectors) override;
  HRESULT SetStrokeStep(double v) override { return setReal(18114, v); }
  double GetStrokeStep() override { return real(18114); }
  HRESULT SetShortStrokeHeight(double v) override { return setReal(18115, v); }
  double GetShortStrokeHeight() override { return real(18115); }
  HRESULT SetLongStrokeHeight(double v) override;
  double GetLongStrokeHeight() override { return real(18116); }
  HRESULT SetEdgeLineweight(int32_t v) override { return setInt(18111, v); }
  int32_t GetEdgeLineweight() override { return integer(18111); }
  HRESULT SetBoundsLineweight(int32_t v) override { return setInt(18112, v); }
  int32_t GetBoundsLineweight() override { return integer(18112); }
  HRESULT SetLongStrokesLineweight(int32_t v) override { return setInt(18113, v); }
  int32_t GetLongStrokesLineweight() override { return integer(18113); }
  HRESULT SetShortStrokesLineweight(int32_t v) override { return setInt(18122, v); }
  int32_t GetShortStrokesLineweight() override { return integer(18122); }
  HRESULT SetHatchPercent(int32_t p) override;
  int32_t GetHatchPercent() override { return int32_t(m_flags & kSlopePercentMask); }
  HRESULT SetShowEdge(bool on) override;
  bool GetShowEdge() override { return bit(kSlopeShowEdge); }
  HRESULT SetShowFoot(bool on) override;
  bool GetShowFoot() override { return bit(kSlopeShowFoot); }
  HRESULT SetShowBounds(bool on) override { return switchBit(kSlopeShowBounds, on, S_FALSE); }
  bool GetShowBounds() override { return bit(kSlopeShowBounds); }
  HRESULT SetShowHorizontals(bool on) override { return switchBit(kSlopeShowHorizontals, on, S_FALSE); }
  bool GetShowHorizontals() override { return bit(kSlopeShowHorizontals); }
  HRESULT SetPlaced(bool on) override { return switchBit(kSlopePlaced, on, S_FALSE); }
  bool GetPlaced() override { return bit(kSlopePlaced); }
  HRESULT SetInclineReversed(bool on) override;
  bool GetInclineReversed() override { return bit(kSlopeInclineReversed); }
  HRESULT SetPitching(bool on) override { return switchBit(kSlopePitching, on, S_OK); }
  bool GetPitching() override { return bit(kSlopePitching); }
  HRESULT SetSingleLine(bool on) override { return switchBit(kSlopeSingleLine, on, S_OK); }
  bool GetSingleLine() override { return bit(kSlopeSingleLine); }
  HRESULT SetPitchingNoteId(const kyrWorkID& id) override {
    m_pitchingSignId = id;
    return S_OK;
  }
  HRESULT GetPitchingNoteId(kyrWorkID& id) override {
    id = m_pitchingSignId;
    return S_OK;
  }
  HRESULT SetSignType(int32_t v) override { return setInt(18118, v); }
  int32_t GetSignType() override { return integer(18118); }
  HRESULT SetSignPointSize(double v) override { return setReal(18119, v); }
  double GetSignPointSize() override { return real(18119); }
  HRESULT SetSignStrokeSize(double v) override { return setReal(18120, v); }
  double GetSignStrokeSize() override { return real(18120); }
  HRESULT SetSignDistance(double v) override { return setReal(18121, v); }
  double GetSignDistance() override { return real(18121); }
  HRESULT SetInclineDirection(const KyGeVector3d& v) override;
  HRESULT GetInclineDirection(KyGeVector3d& v) override {
    v = m_direction;
    return S_OK;
  }
  bool EnsureInclineDirection() override;
  bool AimInclineAtFoot(KyGeVector3d& out) override;
  HRESULT BuildEdgeFromFoot() override { return buildOther(false); }
  HRESULT BuildFootFromEdge() override { return buildOther(true); }
  HRESULT RebuildSectors() override;
  HRESULT SwapEdgeAndFoot() override;
  HRESULT SetHorizontalType(int32_t sector, int32_t type) override;
  HRESULT GetHorizontalType(int32_t sector, int32_t& type) override;
  HRESULT SetHorizontalEdited(int32_t sector, bool on) override;
  bool IsHorizontalEdited(int32_t sector) override;

  // IKyEntity
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD mask) override;
  // Draws the slope anew under an undo record; a cancelled placement puts it back. 1 on a locked layer.
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT place(int flags) { return placeObject(DWORD(flags), nullptr); }
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  // Grip identifiers: the kind in the upper bits, an index in the lower 24.
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  // The indices count as getGripPoints lists the points; with horizontals shown only the first counts.
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  // Carries a sector's horizontal through the middle of its nearer bound.
  bool centreHorizontal(SlopeSector& sector) const;
  // Moves point 0 (start), 1 (end) or 2 (middle of an arc) of a sector's horizontal; the sector's
  // fall turns with it and the horizontal counts as placed by the user.
  bool moveHorizontalGrip(int32_t sector, int32_t point, const KyGeVector3d& offset);
  // Moves the junction at the start of sector k along the foot, the bound turning about the
  // sector's edge start; false only for a k outside the sectors.
  bool moveFootJunction(int32_t k, const KyGeVector3d& offset);
  // Keeps the sector points on the lines after the vertices at the old positions moved by v, and
  // re-lays the horizontals that the user did not place.
  // Cuts sector n in two at base + shift on its horizontal and puts the cut into both lines.
  bool splitSector(int32_t n, const KyGePoint3d& base, const KyGeVector3d& shift);
  bool adjustSectorsAfterMove(const kyrPoint3dArray& edgeOld, const kyrPoint3dArray& footOld, const KyGeVector3d& v);
  HRESULT getContextMenu(KyContextMenuItemArray& items) override;
  // The keys "SlopeStrokeStep" ... "SlopeShowBounds", and the four lineweight keys.
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override;

  // One oriented block per sector around its edge and foot points.
  HRESULT getSectorExtents(KyrArray<_kyrBoundBlock, const _kyrBoundBlock&>& blocks);
  // The sector pieces and the stroke layout of one drawing, exposed for checking.
  void layOutSectors(KyrArray<SlopeSectorLayout, const SlopeSectorLayout&>& layouts);
  // The steps of the slope kept as the module's helpers name them.
  bool SwapSectorSides();
  HRESULT TransformSlope(const KyGeMatrix3d& m) { return onTransform(m); }
  HRESULT MatchSlopeProperties(IKyEntity* other) { return copyFrom(other, 0); }
  HRESULT onDrawSlope(IKyGeometryBuilder* builder) { return onDraw(builder); }
  bool exchangeEdgeAndFoot() { return SwapSectorSides(); }
  HRESULT DrawSlope(IKyGeometryBuilder* builder) { return onDraw(builder); }
  HRESULT onTransformSlope(const KyGeMatrix3d& m) { return onTransform(m); }
  HRESULT copyPropertiesFrom(IKyEntity* other) { return copyFrom(other, 0); }
  // The slope turned into a preview sample.
  void setPreview(bool on) { m_bPreview = on; }
  KyrEntityGeometryArray& outlines() { return m_extraGeometry; }
  double drawingScale();

  kyrPline3d m_edge;
  kyrPline3d m_foot;
  SlopeSectorArray m_sectors;
  uint32_t m_flags = kSlopeNewFlags;
  kyrWorkID m_pitchingSignId;
  KyGeVector3d m_direction;
  KyGeTol m_tol{1e-4, 1e-4};
  bool m_bPreview = false;

 private:
  bool bit(uint32_t mask) const { return (m_flags & mask) != 0; }
  HRESULT switchBit(uint32_t mask, bool on, HRESULT unchanged);
  IKyEntityParams* params();
  double real(int32_t id);
  int32_t integer(int32_t id);
  HRESULT setReal(int32_t id, double v);
  HRESULT setInt(int32_t id, int32_t v);
  HRESULT buildOther(bool footFromEdge);
  double inclineAngle(const kyrPline3d& line) const;
  // Moves vertices of the shown lines by grip index; a hidden line follows the shown one.
  void moveLineVertices(const kyrIntArray& edgeIdx, const kyrIntArray& footIdx, const KyGeVector3d& offset,
                        const kyrPoint3dArray* insertedFoot = nullptr, const kyrPoint3dArray* insertedEdge = nullptr,
                        const KyGeVector3d* sectorMove = nullptr);

  KyEntityParams m_localParams;  // used while the slope belongs to no document
};
