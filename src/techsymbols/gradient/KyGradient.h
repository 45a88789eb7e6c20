// The slope and taper sign "GradientMarker": a value (ratio, decimal, percent, per mille or degrees)
// after a slope or taper glyph, bound to the line it states the slope of.
#pragma once

#include "kyrcore/KyGripData.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/KYRGeometry.h"

inline constexpr IID IID_IKyGradient = KYR_GUID("00000013-0004-AAAA-AAAA-050B00000000");

// Flag word of the sign.
enum : uint32_t {
  kGrRightToLeft = 0x1,
  kGrTaper = 0x2,
  kGrRepresentation = 0xF0,
  kGrNoGlyph = 0x100000,
  kGrNoLeader = 0x8000000,
  kGrAssociative = 0x10000000,
  kGrConeAxis = 0x20000000,
  kGrDirectionKnown = 0x40000000,
  kGrOnPlan = 0x80000000,
};
// Representation codes.
enum : int32_t { kGrAsIs = 0x00, kGrRatio = 0x10, kGrDecimal = 0x20, kGrPercent = 0x30, kGrPermille = 0x40, kGrDegree = 0x50 };
// Parameters of the group "12024".
enum : int32_t {
  kGpColour = 12267, kGpLayer = 12268, kGpWeight = 12269, kGpTextHeight = 12270, kGpVerticalIndent = 12271,
  kGpShelfIndent = 12272, kGpArrowSize = 12273, kGpPrecision = 12274, kGpTextStyle = 12275, kGpTextColour = 12277,
};
// Glyphs of the symbol font.
inline constexpr wchar_t kGrUnbounded = L'\xE713';
inline constexpr wchar_t kGrGlyphs[4] = {L'\xE714', L'\xE715', L'\xE716', L'\xE717'};
inline constexpr wchar_t kGrPermilleSign = L'\x2030';

class IKyGradient : public IKyEntity {
 public:
  IKyGradient() { RegisterInterface(IID_IKyGradient, this); }
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyGradient)) {
      *ppv = static_cast<IKyGradient*>(this);
      AddRef();
      return S_OK;
    }
    return IKyEntity::QueryInterface(iid, ppv);
  }
  const IID& getClassID() override { return IID_IKyGradient; }

  virtual int32_t GetSignKind() = 0;
  virtual HRESULT SetSignKind(int32_t kind) = 0;
  virtual bool IsGlyphShown() = 0;
  virtual HRESULT SetGlyphShown(bool shown) = 0;
  virtual int32_t GetRepresentation() = 0;
  virtual HRESULT SetRepresentation(int32_t code) = 0;
  virtual bool IsRightToLeft() = 0;
  virtual HRESULT SetRightToLeft(bool on) = 0;
  virtual bool IsAssociative() = 0;
  virtual HRESULT SetAssociative(bool on) = 0;
  virtual bool IsOnPlan() = 0;
  virtual HRESULT SetOnPlan(bool on) = 0;
  virtual KyrStringW GetText() = 0;
  virtual KyrStringW GetValue() = 0;
  virtual HRESULT SetValue(const wchar_t* value) = 0;
  virtual KyGePoint3d GetPoint() = 0;
  virtual HRESULT SetPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d GetTextPoint() = 0;
  virtual HRESULT SetTextPoint(const KyGePoint3d& point) = 0;
  virtual bool IsTextLeader() = 0;
  virtual HRESULT SetTextLeader(bool on) = 0;
  virtual KyGeVector3d GetBaseDirection() = 0;
  virtual HRESULT SetBaseDirection(const KyGeVector3d& dir) = 0;
  virtual KyGeVector3d GetLineDirection() = 0;
  virtual HRESULT SetLineDirection(const KyGeVector3d& dir) = 0;
  virtual kyrWorkID GetBoundObjectId() = 0;
  virtual HRESULT SetBoundObjectId(const kyrWorkID& id) = 0;
  virtual double GetTextHeight() = 0;
  virtual HRESULT SetTextHeight(double height) = 0;
  virtual KyrStringW GetTextStyle() = 0;
  virtual HRESULT SetTextStyle(const wchar_t* style) = 0;
  virtual HRESULT GetFlags(uint32_t* flags) = 0;
  virtual HRESULT SetFlags(const uint32_t* flags) = 0;
};

class CKyGradient : public IKyGradient, public IUniEntMonitorSink {
 public:
  static constexpr WORD kMajor = 3, kMinor = 0, kRevision = 2;

  CKyGradient();

  // ---- IKyEntity ----
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  // The gradient dialog on the sign; S_OK whatever it answers. The flags it leaves are remembered for
  // the next signs Grad places.
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  // Flag 1 places from the values alone ("pntOrigin"); else the three steps, taken back by the undo
  // record when one fails (answer 1); flag 2 leaves out the dialog at the end.
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;

  // ---- IKyGradient ----
  int32_t GetSignKind() override { return int32_t(m_flags & 3u); }
  HRESULT SetSignKind(int32_t kind) override;
  bool IsGlyphShown() override { return (m_flags & kGrNoGlyph) == 0; }
  HRESULT SetGlyphShown(bool shown) override { return setBit(kGrNoGlyph, !shown); }
  int32_t GetRepresentation() override { return int32_t(m_flags & kGrRepresentation); }
  HRESULT SetRepresentation(int32_t code) override;
  bool IsRightToLeft() override { return (m_flags & kGrRightToLeft) != 0; }
  HRESULT SetRightToLeft(bool on) override { return setBit(kGrRightToLeft, on); }
  bool IsAssociative() override { return (m_flags & kGrAssociative) != 0; }
  HRESULT SetAssociative(bool on) override { return setBit(kGrAssociative, on); }
  bool IsOnPlan() override { return (m_flags & kGrOnPlan) != 0; }
  HRESULT SetOnPlan(bool on) override { return setBit(kGrOnPlan, on); }
  KyrStringW GetText() override { return m_text; }
  KyrStringW GetValue() override { return m_value; }
  HRESULT SetValue(const wchar_t* value) override;
  KyGePoint3d GetPoint() override { return m_point; }
  HRESULT SetPoint(const KyGePoint3d& point) override;
  KyGePoint3d GetTextPoint() override { return m_textPoint; }
  HRESULT SetTextPoint(const KyGePoint3d& point) override;
  bool IsTextLeader() override;
  HRESULT SetTextLeader(bool on) override;
  KyGeVector3d GetBaseDirection() override { return m_baseDir; }
  HRESULT SetBaseDirection(const KyGeVector3d& dir) override;
  KyGeVector3d GetLineDirection() override { return m_lineDir; }
  HRESULT SetLineDirection(const KyGeVector3d& dir) override;
  kyrWorkID GetBoundObjectId() override { return m_geomParam.m_id; }
  HRESULT SetBoundObjectId(const kyrWorkID& id) override;
  double GetTextHeight() override { return real(kGpTextHeight); }
  HRESULT SetTextHeight(double height) override;
  KyrStringW GetTextStyle() override;
  HRESULT SetTextStyle(const wchar_t* style) override;
  HRESULT GetFlags(uint32_t* flags) override {
    if (flags) *flags = m_flags;
    return S_OK;
  }
  HRESULT SetFlags(const uint32_t* flags) override {
    if (flags) m_flags = *flags;
    return S_OK;
  }

  // ---- placement (the sign is its own monitor sink) ----
  // Step 0 the line, 1 the direction, 2 the text location.
  HRESULT PlaceStep(int32_t step);
  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  // Takes the direction of the picked object's curve at the sign point; false when it has none.
  bool SnapToCurve(const KyrEntityGeometry& entry);

  void UpdateText();
  double real(int32_t id);
  int32_t integer(int32_t id);
  double scale();
  uint32_t standard();

 private:
  HRESULT setBit(uint32_t bit, bool on);
  // Re-evaluates the bound object: its curve's direction at the sign point.
  HRESULT followBound();

  KyGeometryParam m_geomParam;
  KyrStringW m_value;
  KyGeVector3d m_baseDir{1, 0, 0};
  KyGeVector3d m_lineDir{1, 0, 0};
  KyGePoint3d m_point;
  KyGePoint3d m_textPoint;
  int32_t m_step = 0;
  uint32_t m_flags = 0x10000010u;
  KyrStringW m_text;
};

// The grip in the middle of the sign's text: its menu switches the representation.
class KyGripGradientUnits : public KyGripData {
 public:
  KyGripGradientUnits(const KyGePoint3d& point, IKyGradient* gradient);
  HRESULT GetMenu(KyContextMenuItemArray& items) override;
  HRESULT OnCommand(UINT command) override;

 private:
  IKyGradient* m_gradient;
};

// Value text of a sign (what UpdateText appends after the glyph); exposed for the tests.
KyrStringW GradientValueText(const KyGeVector3d& lineDir, const KyGeVector3d& baseDir, uint32_t flags, int32_t precision,
                             KyrStringW& value);

extern uint32_t g_gradientLastFlags;
extern bool g_gradientUseLastFlags;

HRESULT CreateGradient(IKyObject** object);
void RegisterGradient();
void UnregisterGradient();
void OnGradCommand(void* argument);
void OnPrmShowCommand(void* argument);
