// The current surface-roughness sign "Roughness": a check mark with its parameter texts, standing
// either on an object (turned along it) or on the rack of its leaders.
#pragma once

#include "kyrnctl/CKyBaseLeader.h"
#include "kyrnctl/IKyWizSymbol.h"
#include "kytyp/KyGeometryParam.h"

// The interface, and the class id of "Roughness".
inline constexpr IID IID_IKyEntityRoughness = KYR_GUID("0000001A-0004-AAAA-AAAA-050B00000000");
// The older sign's class, which the ESKD leader rule lets pass with longer leaders.
inline constexpr IID IID_IKyEntitySurf = KYR_GUID("00000018-0004-AAAA-AAAA-050B00000000");
// The runtime registration the symbols of the module share.
inline constexpr IID IID_KyRoughnessRuntime = KYR_GUID("C628FA55-4679-4E5D-A6C5-DEEFD66D400F");

// Flag bits of the sign.
enum : int32_t {
  kSurfRemove = 1,      // material removed: the triangle is closed
  kSurfNoRemove = 2,    // material not removed: a circle in the triangle
  kSurfContour = 4,     // "by contour": a circle at the top of the long leg
  kSurfCommon = 8,      // the common sign of the surfaces not marked
  kSurfBrackets = 16,   // the common sign followed by a small sign in brackets
};

// Parameters of the roughness family.
enum : int32_t {
  kRpLayer = 6059, kRpTextColour = 6060, kRpTextSize = 6061, kRpTextOffset = 6062, kRpSignHeight = 6063,
  kRpParamSpace = 6064, kRpArrowSize = 6065, kRpContourSize = 6066, kRpDotSize = 6204, kRpBlankArrowSize = 6205,
  kRpRightAngleSize = 6206, kRpDefaultArrow = 6207, kRpSubstFile = 6238, kRpTextStyle = 6251,
  kRpShelfMode = 6305, kRpLinkToObject = 1049, kRpLaySpace = 2009,
};

// Every value of a sign but its format link, text style and leaders.
struct RoughnessData {
  KyGePoint3d origin;
  double angle = 0.0;
  double rackLength = 0.0;
  double surfPos = 0.5;
  KyrStringW surfMethod, surfAllowance, surfPar2, surfPar1, surfPar3;
  int32_t flags = 0;
  int32_t arrowKind = 1;
  kyrWorkID objectId;
  KyGeometryParam snap;
  bool reversed = true;
  int32_t surfDir = 0;
};

struct IKyEntityRoughness : virtual IKyObject {
  virtual HRESULT getData(RoughnessData& data) = 0;
  virtual KyGePoint3d getOrigin() = 0;
  virtual double getAngle() = 0;
  virtual double getRackLength() = 0;
  virtual double getSurfPos() = 0;
  virtual const wchar_t* getSurfAllowance() = 0;
  virtual const wchar_t* getSurfPar2() = 0;
  virtual const wchar_t* getSurfPar1() = 0;
  virtual const wchar_t* getSurfPar3() = 0;
  virtual const wchar_t* getSurfMethod() = 0;
  virtual int32_t getFlags() = 0;
  virtual int32_t getArrowKind() = 0;
  virtual kyrWorkID getFormatId() = 0;
  virtual HRESULT getSnap(KyGeometryParam& snap) = 0;
  virtual bool getReversed() = 0;
  virtual int32_t getSurfDir() = 0;
  virtual HRESULT setData(const RoughnessData& data) = 0;
  virtual void setOrigin(const KyGePoint3d& origin) = 0;
  virtual void setAngle(double angle) = 0;
  virtual void setRackLength(double length) = 0;
  virtual void setSurfPos(double pos) = 0;
  virtual void setSurfAllowance(const wchar_t* text) = 0;
  virtual void setSurfPar2(const wchar_t* text) = 0;
  virtual void setSurfPar1(const wchar_t* text) = 0;
  virtual void setSurfPar3(const wchar_t* text) = 0;
  virtual void setSurfMethod(const wchar_t* text) = 0;
  virtual int32_t setFlags(int32_t flags) = 0;
  virtual void setArrowKind(int32_t kind) = 0;
  virtual void linkFormat(const kyrWorkID& id) = 0;
  virtual void setSnap(const KyGeometryParam& snap) = 0;
  virtual bool setReversed(bool reversed) = 0;
  virtual int32_t setSurfDir(int32_t dir) = 0;
  virtual void fitToCorner(const KyGePoint3d& corner) = 0;
  virtual void setTextStyle(const wchar_t* style) = 0;
};

// The shape of one drawing, relative to the sign's vertex.
struct RoughnessLayout {
  KyGeVector3d dir, perp;
  KyrArray<KyGePoint3d> points;
  KyGePoint3d lineAnchor, layAnchor, allowanceAnchor, circleCentre;
  double circleRadius = 0.0;
  KyrArray<KyGePoint3d> brackets;
  double topLength = 0.0;
  double contourSize = 0.0;
  double textOffset = 0.0;
};

class CKyEntityRoughness : public CKyBaseLeader, public IKyEntityRoughness, public IKyWizSymbol {
 public:
  static constexpr WORD kMajor = 1;
  static constexpr WORD kMinor = 4;

  CKyEntityRoughness();

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyEntityRoughness; }

  // ---- IKyEntity ----
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD mask) override;
  // The dialog on the sign: S_OK after OK, S_FALSE after Cancel.
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  // Placed as the command places it, then edited unless flags has 2 or a value was given.
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT onErase(bool erasing) override;
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getOsnapPoints(int32_t mode, const KyGePoint3d& pick, const KyGePoint3d& last,
                         KyrArray<KyGePoint3d>& points) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT getTextProperty(int32_t id, int32_t& out) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;
  // The outline the last drawing kept: the sign a margin wide, and the contour circle.
  HRESULT getHighlightContour(kyrGeomEntArray& contour) override;
  // The key of the property that holds the text of a drawing identifier.
  HRESULT getTextPropertyKey(int32_t id, KyrStringW& key, int32_t& flag);

  // ---- leader rules ----
  HRESULT GetAllowedArrows(const int32_t*& arrows, int32_t& count) override;
  HRESULT SetArrow(int32_t arrow, int32_t segment) override;
  HRESULT getNearestPoint(const KyGePoint3d& point, KyGePoint3d& nearest, int32_t segment) override;
  HRESULT getNearestSegment(const KyGePoint3d& point, int32_t& segment) override;
  HRESULT getSegParamAtPoint(const KyGePoint3d& point, double& param, int32_t segment) override;
  HRESULT getSegPointAtParam(double param, KyGePoint3d& point, int32_t segment) override;
  HRESULT highlight(IKyGeometryBuilder* builder, int32_t segment, int32_t parameter) override;
  HRESULT addBaseLeader(IKyBaseLeader* leader, int32_t segment) override;
  // The roots of the leaders end at the sign's origin.
  HRESULT update(int32_t segment, bool redraw) override;
  HRESULT getErrorMessage(KyrStringW& text, HRESULT code) override;

  // ---- IKyEntityRoughness ----
  HRESULT getData(RoughnessData& data) override;
  KyGePoint3d getOrigin() override { return m_origin; }
  double getAngle() override { return m_angle; }
  double getRackLength() override { return m_rackLength; }
  double getSurfPos() override { return m_surfPos; }
  const wchar_t* getSurfAllowance() override { return m_allowance.c_str(); }
  const wchar_t* getSurfPar2() override { return m_par2.c_str(); }
  const wchar_t* getSurfPar1() override { return m_par1.c_str(); }
  const wchar_t* getSurfPar3() override { return m_par3.c_str(); }
  const wchar_t* getSurfMethod() override { return m_method.c_str(); }
  int32_t getFlags() override { return m_flags; }
  int32_t getArrowKind() override { return m_arrowKind; }
  kyrWorkID getFormatId() override { return m_formatId; }
  HRESULT getSnap(KyGeometryParam& snap) override {
    snap = m_snap;
    return S_OK;
  }
  bool getReversed() override { return m_reversed; }
  int32_t getSurfDir() override { return m_surfDir; }
  HRESULT setData(const RoughnessData& data) override;
  void setOrigin(const KyGePoint3d& origin) override;
  void setAngle(double angle) override;
  void setRackLength(double length) override;
  void setSurfPos(double pos) override;
  void setSurfAllowance(const wchar_t* text) override;
  void setSurfPar2(const wchar_t* text) override;
  void setSurfPar1(const wchar_t* text) override;
  void setSurfPar3(const wchar_t* text) override;
  void setSurfMethod(const wchar_t* text) override;
  int32_t setFlags(int32_t flags) override;
  void setArrowKind(int32_t kind) override;
  void linkFormat(const kyrWorkID& id) override;
  void setSnap(const KyGeometryParam& snap) override;
  bool setReversed(bool reversed) override;
  int32_t setSurfDir(int32_t dir) override;
  void fitToCorner(const KyGePoint3d& corner) override;
  void setTextStyle(const wchar_t* style) override;

  // ---- IKyWizSymbol ----
  HRESULT saveToString(KyrStringW& text) override;
  HRESULT loadFromString(const wchar_t* text) override;
  HRESULT getPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT setPoints(const KyrArray<KyGePoint3d>& points) override;
  HRESULT getTexts(KyrArray<KyrStringW>& texts) override;
  HRESULT setTexts(const KyrArray<KyrStringW>& texts) override;
  int32_t getWizardKind() override { return 1; }
  HRESULT checkWizardMode(DWORD mode) override { return (mode & 0xFFFF) <= 1 ? S_OK : E_FAIL; }

  // ---- layout (also used by the grips and the corner fit) ----
  bool isCommon() const { return (m_flags & kSurfCommon) != 0; }
  bool isEskd() { return getStandard() == 1; }
  bool hasLeaders() const { return !m_segments.empty(); }
  // The three parameter lines from the bottom up, and the number of lines with the lay symbol.
  int32_t TextLines(KyrStringW* l1, KyrStringW* l2, KyrStringW* l3, int32_t* i1, int32_t* i2, int32_t* i3);
  static void IsoSignSizes(double h, double& h1, double& h2, double& lineWidth);
  double ShortLegLength();
  // The long leg from the parameters alone.
  double LongLegLength();
  int32_t LayoutSign(RoughnessLayout& layout, IKyGeometryBuilder* builder, const KyrStringW& lay);
  static KyrStringW LaySymbol(int32_t dir);

  double rememberedShelf() const { return m_shelfLength; }
  bool shelfMemory() const { return m_shelfMemory; }
  int32_t shelfMode() const { return m_shelfMode; }
  void setShelfState(double length, bool memory, int32_t mode) {
    m_shelfLength = length;
    m_shelfMemory = memory;
    m_shelfMode = mode;
  }

 protected:
  bool symbolPoint(KyGePoint3d& point) override {
    point = m_origin;
    return true;
  }

 private:
  void fitRootEnds();
  double textHeight();
  double param(int32_t id);
  void purgeSnap();
  // The sheet format of a common sign, when it has one.
  void fitToFormat();
  static int32_t readShelfMode();

  KyGePoint3d m_origin;
  double m_angle = 0.0;
  double m_rackLength = 0.0;
  double m_surfPos = 0.5;
  KyrStringW m_par2, m_par1, m_par3, m_method, m_allowance;
  int32_t m_flags = 0;
  kyrWorkID m_formatId;
  int32_t m_surfDir = 0;
  bool m_reversed = true;
  KyGeometryParam m_snap;
  int32_t m_arrowKind = 0;
  double m_shelfLength = 0.0;
  bool m_shelfMemory = true;
  int32_t m_shelfMode = 0;
  bool m_pendingFlip = false;
  // What the outline is built from, as the last drawing laid the sign out (no points before it).
  struct Outline {
    KyGePoint3d p[5];
    KyGeVector3d dir, perp;
    double topLength = 0.0, contourSize = 0.0, margin = 0.0;
    bool drawn = false;
  } m_outline;
};

HRESULT CreateEntityRoughness(IKyObject** object);
// The entity part of a sign; the sign holds it.
inline IKyEntity* RoughnessEntityOf(IKyEntityRoughness* sign) {
  MComQIPtr<IKyEntity, &IID_IKyEntity> e(static_cast<IKyObject*>(sign));
  return e.p;
}
void RegisterRoughnessSymbols();
void OnSurfCommand(void* argument);
