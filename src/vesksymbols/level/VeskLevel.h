// The elevation mark "LevelMark": an arrow on a base line from the measured point, a leader up to a
// shelf with the level value and a comment; the value typed or computed from a zero point, which
// can follow an origin mark (its base level) through that mark's anchor.
#pragma once

#include "kytyp/IKyObjectsManager.h"
#include "marks/VeskSymbolStyle.h"
#include "vesksymbols/IVeskLevel.h"

class kyrText;

// The reference record a mark hands out for its base level (the platform's reference extension).
#include "kytyp/IKyReference.h"

// Parameter ids of the mark's parameter set.
enum VeskLevelParam : int32_t {
  kLvColour = 12219, kLvLayer = 12220, kLvLineWeight = 12221, kLvTextHeight = 12222, kLvTextIndentV = 12223,
  kLvIndentH = 12224, kLvShelfOverhang = 12225, kLvMinLeader = 12226, kLvArrowSize = 12227, kLvBaseIndent = 12228,
  kLvBaseOverhang = 12229, kLvPrecision = 12230, kLvDelimiter = 12231, kLvArrowWeight = 12232, kLvTextStyle = 12233,
  kLvShowPlus = 12234, kLvCommentHeight = 12276, kLvTextColour = 12321, kLvTextWeight = 12404,
};

// Flag bits of the mark.
enum VeskLevelFlag : int32_t {
  kLvFlipped = 0x01, kLvAssociative = 0x02, kLvNumeric = 0x08, kLvModified = 0x10, kLvReapplyText = 0x20,
  kLvNoPlus = 0x40,
};

class VeskLevel : public VeskSymbolStyle<IVeskLevel, IKyCdEntity, IID_IVeskLevel>, public IKyReferenceExtension {
 public:
  VeskLevel();
  ~VeskLevel() override;

  // ---- IVeskLevel ----
  KyrStringW getValueText() override { return m_valueText; }
  KyrStringW getComment() override { return m_comment; }
  HRESULT setComment(const wchar_t* value) override;
  double getValue() override;
  HRESULT setLevelText(const wchar_t* value) override;
  HRESULT setValue(double value) override;
  bool isAssociative() override { return (m_flags & kLvAssociative) != 0; }
  HRESULT setAssociative(bool on) override;
  double getMeasureScale() override { return getUnitScale(); }
  HRESULT setMeasureScale(double scale) override;
  KyGePoint3d getZeroPoint() override;
  HRESULT setZeroPoint(const KyGePoint3d& point) override;
  KyGePoint3d getPosition() override { return m_position; }
  HRESULT setPosition(const KyGePoint3d& point, const kyrWorkID& object) override;
  KyGeVector3d getDirection() override { return m_direction; }
  HRESULT setDirection(const KyGeVector3d& direction) override;
  KyGePoint3d getLeaderPoint() override { return m_leader; }
  HRESULT setLeaderPoint(const KyGePoint3d& point) override;
  bool isFlipped() override { return (m_flags & kLvFlipped) != 0; }
  HRESULT setFlipped(bool on) override;
  HRESULT getDependents(kyrWorkIDArray& ids) override;
  HRESULT addDependent(const kyrWorkID& id) override;
  HRESULT removeDependent(const kyrWorkID& id) override;
  HRESULT removeAllDependents() override;
  kyrWorkID getBaseLevel() override { return m_baseLevel; }
  HRESULT setBaseLevel(const kyrWorkID& id) override;
  double getTextHeight() override { return paramReal(kLvTextHeight); }
  HRESULT setTextHeight(double height) override { return setParamReal(kLvTextHeight, height); }
  double getCommentHeight() override { return paramReal(kLvCommentHeight); }
  HRESULT setCommentHeight(double height) override { return setParamReal(kLvCommentHeight, height); }
  KyrStringW getTextStyle() override { return paramString(kLvTextStyle); }
  HRESULT setTextStyle(const wchar_t* style) override;
  HRESULT attachAnchor(IVeskAnker* anchor) override;
  HRESULT setText(const wchar_t* value) override;
  KyrStringW getInfo() override;
  IVeskAnker* getAnchor() override;
  HRESULT onBaseErased(IKyObject* object) override;
  KyGeVector3d getUpDirection() override { return m_up; }

  // ---- IKyObject / IKyEntity ----
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  HRESULT writeEnabled() override;
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT onReactor(IKyObject* sender, int32_t reason) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getContextMenu(KyContextMenuItemArray& items) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;
  HRESULT getEditTextProperty(int32_t request, KyrStringW& name, int32_t& flag) override;

  // ---- IKyReferenceExtension ----
  HRESULT getReferences(KyrArray<IKyReference*>& references) override;

  // Moves the points by index (0 P, 1 E, 2 Q); stretch also moves the leader and shelf.
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset, bool stretch);
  // The points list of the grips: P, E and, with the flag, the arrow point Q.
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points, bool withArrow);
  // Detaches the mark from its base level.
  HRESULT detachFromBase() { return setBaseLevel(kyrWorkID()); }
  // Moves the anchor to the shelf end.
  HRESULT moveAnchorToShelf();
  // Drops links that no longer hold (bound point, base level, anchor); state is the object's state
  // word from the objects manager (bit 0x10: nothing is checked).
  HRESULT checkLinks(DWORD state = 0);

  // Leader height in symbol units ("Size") and its setter.
  double getLeaderSize();
  HRESULT setLeaderSize(double size);

  int32_t flags() const { return m_flags; }
  KyGePoint3d shelfEnd() const { return m_shelfEnd; }
  KyGeVector3d upDirection() const { return m_up; }
  const KyGeometryParam& boundPoint() const { return m_bound; }
  kyrWorkID anchorId() const { return m_anchorId; }

  // Number rules (Part of the value): the number test with a separator, the locale-free conversion.
  static bool isRealNumber(const wchar_t* text, wchar_t separator);
  static double toReal(const wchar_t* text, wchar_t delimiter);
  // x formatted with p decimals, '.' replaced by the delimiter; plus when asked (see callers).
  static KyrStringW formatNumber(double x, int32_t precision, wchar_t delimiter, bool plus);

  // The text operations the node and multishape marks use too.
  static void offsetText(kyrText& text, double along, double across);
  static double fitTextWidth(kyrText& text, double width);

 private:
  friend class VeskLevelRecord;

  double paramReal(int32_t id);
  int32_t paramInt(int32_t id);
  bool paramBool(int32_t id);
  KyrStringW paramString(int32_t id);
  HRESULT setParamReal(int32_t id, double value);
  int32_t precision() { return paramInt(kLvPrecision); }
  wchar_t delimiter();
  bool showPlus() { return paramBool(kLvShowPlus); }
  double symbolScale();

  void updateValueText();
  double associativeValue();
  IVeskAnker* ensureAnchor();
  void notifyNotNumber(UINT message, const kyrWorkID& object);
  void unbind();
  KyGePoint3d arrowPoint();
  void takeBaseState(IVeskLevel* base);
  void reformatOldText();

  KyGeVector3d m_up = KyGeVector3d::kYAxis;
  KyGePoint3d m_position;
  KyGePoint3d m_leader;
  KyGeVector3d m_direction = KyGeVector3d::kXAxis;
  KyrStringW m_comment;
  KyrStringW m_valueText;
  int32_t m_flags = kLvAssociative | kLvNumeric;
  kyrWorkID m_baseLevel;
  kyrWorkID m_anchorId;
  KyGePoint3d m_shelfEnd;
  KyGePoint3d m_zero;
  double m_number = 0.0;
  KyGeometryParam m_bound;
};

// The mark with this id as IVeskLevel (one reference for the caller), or null.
MObjPtr<IVeskLevel> VeskLevelOf(const kyrWorkID& id);
// The object with this id under an interface id (one reference), or null.
template <class I>
MObjPtr<I> VeskObjectAs(const kyrWorkID& id, REFIID iid) {
  if (!gpKyObjManager || id.IsNull()) return MObjPtr<I>();
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  if (!object) return MObjPtr<I>();
  I* part = nullptr;
  if (FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&part))) || !part) return MObjPtr<I>();
  return MObjPtr<I>(part, false);
}

// The module's elevation mark registration step and its release.
HRESULT RegisterLevelMark();
HRESULT UnregisterLevelMark();
