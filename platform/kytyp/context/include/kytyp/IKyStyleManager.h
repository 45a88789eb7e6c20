// The style manager: drawing scales, layers, text and dimension styles, line type and hatch names,
// the plain-text form of formatted text, settings words, and the platform's settings document.
//
// Layers, styles and dimension styles belong to the manager: the pointers it hands out stay valid
// as long as it lives, and nobody releases them.
#pragma once

#include <string>
#include <vector>

#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

struct IXMLDOMElement;

// Colour words: a colour index (1 red ... 7 white), or one of the "by" values.
constexpr uint32_t kyColourByLayer = 0xFE000000;
constexpr uint32_t kyColourByLayerAlt = 0xFF000000;
constexpr uint32_t kyColourByBlock = 0xFD000000;
// Line weights in hundredths of a millimetre, or one of the "by" values.
constexpr int32_t kyLineWeightByLayer = -1;
constexpr int32_t kyLineWeightByBlock = -2;
constexpr int32_t kyLineWeightDefault = -3;
constexpr int32_t kyLineWeightDefaultValue = 25;

struct IKyLayer {
  virtual const wchar_t* getName() = 0;
  virtual int32_t getColour() = 0;
  virtual int32_t getLineWeight() = 0;
  virtual bool IsLocked() = 0;
  virtual bool IsOff() = 0;
  virtual bool IsPlottable() = 0;
  // Changes are staged and take effect at Apply.
  virtual HRESULT SetColour(int32_t colour) = 0;
  virtual HRESULT SetLineWeight(int32_t weight) = 0;
  virtual HRESULT SetLocked(bool locked) = 0;
  virtual HRESULT SetOff(bool off) = 0;
  virtual HRESULT SetPlottable(bool plottable) = 0;
  virtual HRESULT Apply() = 0;

 protected:
  ~IKyLayer() = default;
};

struct IKyTextStyle {
  virtual const wchar_t* getName() = 0;
  virtual const wchar_t* getFontName() = 0;
  virtual double getWidthFactor() = 0;
  // 0: the height is given by each text.
  virtual double getHeight() = 0;

 protected:
  ~IKyTextStyle() = default;
};

// The values of a dimension style. Sizes are before the drawing scale.
struct KyDimStyleValues {
  // Digits after the decimal separator (0 ... 8).
  int32_t linearPrecision = 0;
  int32_t angularPrecision = 0;
  // 0 text height, 1 arrow size, 2 extension-line offset from the measured point, 3 extension
  // beyond the dimension line, 4 gap between the line and the text, 5 spacing of dimension rows.
  double sizes[6] = {3.5, 2.5, 0.0, 2.0, 1.0, 10.0};
  // Arrow kind of each side (0 first, 1 second): 0 none, 1 closed arrow, 2 tick, 3 dot, 4 open arrow.
  int32_t arrows[2] = {1, 1};
  bool extensionLines[2] = {true, true};
  // 0 text above the line, 1 text aligned with the line, 2 trailing zeros kept.
  bool flags[3] = {true, true, true};
};
constexpr int32_t kKyDimSizeCount = 6;
constexpr int32_t kKyDimFlagCount = 3;
constexpr int32_t kKyDimMaxPrecision = 8;
enum : int32_t { kKyDimArrowNone = 0, kKyDimArrowClosed = 1, kKyDimArrowTick = 2, kKyDimArrowDot = 3, kKyDimArrowOpen = 4 };

// Told before a dimension style that belongs to an object changes, so that the object can record
// the change (undo, update pass).
struct IKyDimStyleOwner {
  virtual void onDimStyleChanging() = 0;

 protected:
  ~IKyDimStyleOwner() = default;
};

// A dimension style: a named style of the style manager, or the own settings of one dimension.
// The objects are counted platform objects that answer IID_IKyDimStyle; the manager's styles live
// as long as the manager, so callers may use them without a reference of their own.
inline constexpr IID IID_IKyDimStyle = KYR_GUID("5376E492-CA0F-45C8-8493-D1E6DB76EACE");
struct IKyDimStyle {
  virtual const wchar_t* getName() = 0;
  // Digits after the decimal separator.
  virtual int32_t getLinearPrecision() = 0;
  virtual int32_t getAngularPrecision() = 0;
  // KyDimStyleValues::sizes; 0 outside the table.
  virtual double getSizeValue(int32_t which) = 0;
  // Arrow kind of a side (0 first, 1 second); none outside.
  virtual int32_t getArrowValue(int32_t side) = 0;
  virtual bool hasExtensionLine(int32_t side) = 0;
  // The length with the style's precision and the manager's decimal separator; "?" when not finite.
  virtual KyrStringW FormatLength(double value) = 0;
  // KyDimStyleValues::flags; false outside.
  virtual bool getStyleFlag(int32_t which) = 0;

  // Setters refuse values outside their tables with E_INVALIDARG and change nothing then.
  virtual HRESULT setLinearPrecision(int32_t digits) = 0;
  virtual HRESULT setAngularPrecision(int32_t digits) = 0;
  virtual HRESULT setSizeValue(int32_t which, double value) = 0;
  virtual HRESULT setArrowValue(int32_t side, int32_t value) = 0;
  virtual HRESULT setExtensionLine(int32_t side, bool on) = 0;
  virtual HRESULT setStyleFlag(int32_t which, bool on) = 0;
  // An angle given in radians, shown in degrees with the angular precision and the degree sign.
  virtual KyrStringW FormatAngle(double radians) = 0;
  virtual void getValues(KyDimStyleValues& values) = 0;
  virtual HRESULT setValues(const KyDimStyleValues& values) = 0;
  // Who is told before a change (not counted; null: nobody).
  virtual void setOwner(IKyDimStyleOwner* owner) = 0;

 protected:
  ~IKyDimStyle() = default;
};

// A new dimension style object outside the manager (one reference for the caller), with the
// values given (the defaults for null).
IKyDimStyle* kyrCreateDimStyle(const wchar_t* name, const KyDimStyleValues* values);
// Releases a style object made by kyrCreateDimStyle (or a reference taken on any style object).
void kyrReleaseDimStyle(IKyDimStyle* style);

struct IKyStyleManager {
  // ---- scales ----
  // symbol true: the symbol (drawing) scale; false: the unit (measurement) scale.
  virtual double getDrawingScale(bool symbol) = 0;
  virtual HRESULT setDrawingScale(bool symbol, double scale) = 0;

  // ---- layers ----
  virtual const wchar_t* getCurrentLayerName() = 0;
  virtual HRESULT setCurrentLayer(const wchar_t* name) = 0;
  // Null when there is no such layer (names compare without regard to case).
  virtual IKyLayer* getLayer(const wchar_t* name) = 0;
  // The existing layer when there is one already.
  virtual IKyLayer* CreateLayer(const wchar_t* name, int32_t colour) = 0;
  virtual std::vector<std::wstring> getLayers() = 0;

  // ---- text ----
  virtual IKyTextStyle* getTextStyle(const wchar_t* name) = 0;
  virtual IKyTextStyle* getCurrentTextStyle(bool forDimensions) = 0;
  virtual const wchar_t* getDefaultTextStyleName() = 0;
  // At most 31 characters.
  virtual const wchar_t* getUiFontName() = 0;
  virtual wchar_t getDecimalSeparator() = 0;
  virtual int32_t getDecimals() = 0;

  // ---- dimension styles ----
  virtual IKyDimStyle* getCurrentDimStyle() = 0;
  virtual IKyDimStyle* getDimStyle(const wchar_t* name) = 0;
  // A new named style with the values given (the defaults for null); the existing one, unchanged,
  // when the name is taken (names compare without regard to case).
  virtual IKyDimStyle* createDimStyle(const wchar_t* name, const KyDimStyleValues* values) = 0;

  // ---- names ----
  // index -1: the current line type; flags are kept for the caller. S_FALSE past the last.
  virtual HRESULT getLineTypeName(KyrStringW& name, int32_t index, int32_t flags) = 0;
  virtual KyrStringW getHatchStyleName(int32_t index, int32_t flags) = 0;

  // ---- formatted text ----
  // The text as shown, without the multiline formatting codes.
  virtual KyrStringW toPlainText(const wchar_t* formatted) = 0;
  virtual bool isRichText(const wchar_t* text) = 0;

  // ---- settings ----
  // first: bit 0x200 pick preview; second: the snap-mode word.
  virtual HRESULT getSettingsWord(int32_t& first, int32_t& second) = 0;
  virtual double getRealSetting(int32_t which) = 0;
  // Bits of the drawing standard (1 GOST).
  virtual DWORD getDrawingStandard() = 0;
  // The "by layer" values of a colour or line weight turned into the layer's (the current layer
  // for a null name); other values pass unchanged.
  virtual int32_t resolveColour(int32_t colour, const wchar_t* layer) = 0;
  virtual int32_t resolveLineWeight(int32_t weight, const wchar_t* layer) = 0;
  // query 1: the root element of the platform's settings document (data/settings/settings.xml),
  // with a new reference for the caller; null when it cannot be read.
  virtual IXMLDOMElement* getSettingsDocument(int32_t query) = 0;

  // Names other parts of the system use.
  double GetDrawingScale(bool symbol) { return getDrawingScale(symbol); }
  KyrStringW GetLineTypeName(int32_t index = -1, int32_t flags = 0) {
    KyrStringW name;
    getLineTypeName(name, index, flags);
    return name;
  }
  HRESULT GetLineTypeName(KyrStringW& name, int32_t index, int32_t flags) { return getLineTypeName(name, index, flags); }
  bool IsLayerLocked(const wchar_t* name) {
    IKyLayer* layer = getLayer(name);
    return layer && layer->IsLocked();
  }

 protected:
  ~IKyStyleManager() = default;
};

extern IKyStyleManager* gpKyStyleManager;
IKyStyleManager* kyrDefaultStyleManager();

// The plain-text conversion on its own (what toPlainText does).
KyrStringW kyrToPlainText(const wchar_t* formatted);
bool kyrIsRichText(const wchar_t* text);
