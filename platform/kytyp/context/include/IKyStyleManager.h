// The style manager: drawing scales, layers, text and dimension styles, line type and hatch names,
// the plain-text form of formatted text, settings words, and the platform's settings document.
//
// Layers, styles and dimension styles belong to the manager: the pointers it hands out stay valid
// as long as it lives, and nobody releases them.
#pragma once

#include <string>
#include <vector>

#include "KyrStringW.h"
#include "wincompat.h"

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

// A dimension style.
inline constexpr IID IID_IKyDimStyle = KYR_GUID("5376E492-CA0F-45C8-8493-D1E6DB76EACE");
struct IKyDimStyle {
  virtual const wchar_t* getName() = 0;
  // Digits after the decimal separator.
  virtual int32_t getLinearPrecision() = 0;
  virtual int32_t getAngularPrecision() = 0;
  // Sizes, before the drawing scale: 0 text height, 1 arrow size, 2 extension-line offset,
  // 3 extension beyond the dimension line, 4 text gap.
  virtual double getSizeValue(int32_t which) = 0;
  // Arrow kind of a side (0 first, 1 second).
  virtual int32_t getArrowValue(int32_t side) = 0;
  virtual bool hasExtensionLine(int32_t side) = 0;
  // The length with the style's precision and the decimal separator.
  virtual KyrStringW FormatLength(double value) = 0;
  // Yes/no style data: 0 text above the line, 1 text aligned with the line, 2 trailing zeros kept.
  virtual bool getStyleFlag(int32_t which) = 0;

 protected:
  ~IKyDimStyle() = default;
};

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
