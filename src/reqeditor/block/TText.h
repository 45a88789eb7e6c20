// The technical-requirements block of a drawing sheet: the whole rich text of the block, its links to
// specification positions and views, and the columns of the sheet format the text is laid into.
#pragma once

#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePoint3d.h"
#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/kyrBoundBlock.h"

class CReqedit;
class IKyFormat;
class IKyGeometryBuilder;

inline constexpr IID IID_IKyTText = KYR_GUID("00000001-0013-AAAA-AAAA-050B00000000");
// Asked on the object part, answers the implementation itself (for the module's own use).
inline constexpr IID CLSID_CKyTText = KYR_GUID("00000101-0013-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKySheetFormat = KYR_GUID("F000001C-0004-AAAA-AAAA-050B00000000");

enum TTKind : int32_t { TT = 0, TD = 1, TTNew = 2, TDNew = 3 };
enum TTPlacement : int32_t { Auto = 0, Rectangle = 1, Corner = 2, Ask = 3, Explicit = 4 };

struct TTRegion {
  KyGePoint3d leftTop, rightBottom;
  int32_t anchor = 2;  // 0 hangs from the top edge, 2 stands on the bottom edge
  bool operator==(const TTRegion& o) const {
    return leftTop == o.leftTop && rightBottom == o.rightBottom && anchor == o.anchor;
  }
};

struct TTLink {
  kyrWorkID id;
  KyrStringW text;
  bool operator==(const TTLink& o) const { return id.GetGUID() == o.id.GetGUID() && text == o.text; }
};
using TTLinkArray = KyrArray<TTLink, const TTLink&>;
using TTRegionArray = KyrArray<TTRegion, const TTRegion&>;

// The block's parameters in its own parameter set.
enum TTParam : int32_t {
  TTP_TextHeight = 7109,
  TTP_ShowZone = 7110,
  TTP_TextOblique = 7114,
  TTP_TextColor = 7116,
  TTP_LineSpacing = 7117,
  TTP_TextStyle = 7118,
  TTP_HeaderStyle = 7119,
  TTP_HeaderOblique = 7120,
  TTP_HeaderHeight = 7121,
  TTP_HeaderColor = 7122,
  TTP_HeaderAlign = 7123,
  TTP_ResetHeight = 6056,
};

// The newer-version caption of the block (string 32844) and of the parameters block (32845).
inline constexpr wchar_t kTTCaptionConditions[] = L"Technical conditions";
inline constexpr wchar_t kTTCaptionParameters[] = L"Technical parameters";

class IKyTText : public virtual IKyEntity {
 public:
  virtual int32_t GetKind() = 0;
  virtual void SetKind(int32_t kind) = 0;
  virtual const KyrStringW& GetText() = 0;
  virtual int32_t GetLinks(TTLinkArray& links) = 0;
  virtual int32_t RefreshLinks() = 0;
  virtual void SetText(const wchar_t* text, int32_t relayout) = 0;
  virtual int32_t SetTextWithLinks(const wchar_t* text, const TTLinkArray& links) = 0;
  virtual void SetFormatLink(const kyrWorkID& id) = 0;
  virtual kyrWorkID GetFormatLink() = 0;
  virtual double GetTextHeight() = 0;
  virtual void SetTextHeight(double height) = 0;
  virtual int32_t GetTextOblique() = 0;
  virtual void SetTextOblique(int32_t degrees) = 0;
  virtual int32_t GetOption() = 0;
  virtual void SetOption(int32_t option) = 0;
  virtual int32_t GetPlacement() = 0;
  virtual void SetPlacement(int32_t placement) = 0;
  virtual int32_t AddRegion(const KyGePoint3d& leftTop, const KyGePoint3d& rightBottom, int32_t topAnchor,
                            int32_t last) = 0;
  virtual void ClearRegions() = 0;
  virtual int32_t GetRegion(int32_t index, KyGePoint3d& leftTop, KyGePoint3d& rightBottom) = 0;
  virtual int32_t GetRegionCount() = 0;
  virtual KyrStringW GetFragment(int32_t index) = 0;
  virtual int32_t GetFragmentCount() = 0;
  virtual HRESULT Update() = 0;
  virtual int32_t GetSheetArea(int32_t index, KyGePoint3d& leftTop, KyGePoint3d& rightBottom) = 0;
  virtual HRESULT Place(int32_t mode) = 0;
  virtual HRESULT PlaceInteractive(int32_t placement) = 0;
  virtual HRESULT ShowObject(const kyrWorkID& id) = 0;
  virtual HRESULT ShowSpecificationItem(int32_t linkNumber) = 0;
};

class CKyTText : public IKyTText {
 public:
  static constexpr WORD kMajor = 1, kMinor = 5;

  CKyTText();
  ~CKyTText() override;
  CKyTText(const CKyTText&) = delete;
  CKyTText& operator=(const CKyTText&) = delete;

  // ---- object and entity ----
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyTText; }
  const IID& getDbInterfaceId() override { return IID_IKyDbEntity; }
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT getPlacementMatrix(KyGeMatrix3d& matrix) override {
    matrix = m_matrix;
    return S_OK;
  }
  HRESULT getMatrix(KyGeMatrix3d& matrix) { return getPlacementMatrix(matrix); }
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  // A change of the linked sheet format (code 1) lays the text out again when the frame moved.
  HRESULT onFormatChanged(IKyFormat* format, int32_t code);

  // ---- IKyTText ----
  int32_t GetKind() override { return m_kind; }
  void SetKind(int32_t kind) override;
  const KyrStringW& GetText() override { return m_text; }
  int32_t GetLinks(TTLinkArray& links) override;
  int32_t RefreshLinks() override;
  void SetText(const wchar_t* text, int32_t relayout) override;
  int32_t SetTextWithLinks(const wchar_t* text, const TTLinkArray& links) override;
  void SetFormatLink(const kyrWorkID& id) override;
  kyrWorkID GetFormatLink() override { return m_formatLink; }
  double GetTextHeight() override;
  void SetTextHeight(double height) override;
  int32_t GetTextOblique() override;
  void SetTextOblique(int32_t degrees) override;
  int32_t GetOption() override { return m_option; }
  void SetOption(int32_t option) override;
  int32_t GetPlacement() override { return m_placement; }
  void SetPlacement(int32_t placement) override;
  int32_t AddRegion(const KyGePoint3d& leftTop, const KyGePoint3d& rightBottom, int32_t topAnchor,
                    int32_t last) override;
  void ClearRegions() override;
  int32_t GetRegion(int32_t index, KyGePoint3d& leftTop, KyGePoint3d& rightBottom) override;
  int32_t GetRegionCount() override { return int32_t(m_regions.GetSize()); }
  KyrStringW GetFragment(int32_t index) override;
  int32_t GetFragmentCount() override { return int32_t(m_fragments.GetSize()); }
  HRESULT Update() override;
  int32_t GetSheetArea(int32_t index, KyGePoint3d& leftTop, KyGePoint3d& rightBottom) override;
  HRESULT Place(int32_t mode) override;
  HRESULT PlaceInteractive(int32_t placement) override;
  HRESULT ShowObject(const kyrWorkID& id) override;
  HRESULT ShowSpecificationItem(int32_t linkNumber) override;

  // ---- the block's own ----
  const KyrStringW& GetTextBuffer() { return m_text; }
  KyrStringW GetTextStyle();
  void SetTextStyle(const wchar_t* name);
  int32_t GetTextColor();
  void SetTextColor(int32_t color);
  void ResetFragments();

  // ---- layout ----
  // Lays the text not yet placed into column n; 1 when text remains for later columns. The last
  // column takes all the rest unmeasured.
  int32_t FlowIntoRegion(int32_t n, int32_t last, CReqedit* editor = nullptr);
  // The height a rich text takes at the width; 0 without a builder to measure with.
  double MeasureText(const wchar_t* text, double width, bool header, IKyGeometryBuilder* builder = nullptr);
  void ApplyTextStyle(IKyGeometryBuilder* builder, bool header);
  double GetEntityScale();
  void SetEntityScale(double scale);
  // The linked sheet format (counted), or null.
  IKyFormat* OpenFormat();

  // Stored and derived members, open to the layout, placement and editor entries of the module.
  KyrStringW m_text;
  TTLinkArray m_links;
  int32_t m_kind = TT;
  int32_t m_placement = Auto;
  double m_oldTextHeight = 0.0;
  int32_t m_reserved1 = 0, m_reserved2 = 0;
  double m_reserved3 = 0.0, m_reserved4 = 0.0;
  int32_t m_oldOblique = -1;
  int32_t m_option = 1;
  TTRegionArray m_regions;
  KyrArray<KyrStringW, const KyrStringW&> m_fragments;
  double m_headerGap = 0.0;
  int32_t m_headerIndex = -1;
  int32_t m_hasHeader = 0;
  int32_t m_dirty = 0;
  int32_t m_holdGeometry = 0;
  KyGeMatrix3d m_matrix;
  kyrWorkID m_formatLink;
  _kyrBoundBlock m_formatBounds;

 private:
  HRESULT readBody(IKyrStream* s, WORD minor);
};

// The sheet format of an id among the format manager's formats (not counted), or null.
IKyFormat* FindSheetFormat(const kyrWorkID& id);
// Where free space begins at the bottom of the area: the lowest bottom edge of the objects standing
// in it (other than ignore), or the top's Y when none does.
double CalcBottomFreeSpace(const KyGePoint3d& leftTop, const KyGePoint3d& rightBottom, const kyrWorkID& ignore);

// Blocks hear of changes of their sheet format; other dependents go on to whoever listened before.
void ListenToFormatChanges();
void StopListeningToFormatChanges();

// Registers "TText" with the object manager under IID_IKyTText.
HRESULT RegisterTTextClass();
void UnregisterTTextClass();
// The caption of a block kind: "Technical conditions" for requirements, "Technical parameters" else.
const wchar_t* TTextCaption(int32_t kind);
