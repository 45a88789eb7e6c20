// The base of the module's text symbols: the symbol text, the four text properties, the builder's
// text traits before drawing, the refresh after the class's defaults changed and the palette
// registration of the text properties. I is the symbol's interface, whose id is its class id.
#pragma once

#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyPropertySource.h"
#include "kytyp/IKyStyleManager.h"
#include "kyrcore/kyrtrace.h"
#include "marks/VeskStyleBlock.h"
#include "module/VeskSymbols.h"

// The entity event by which the platform asks symbols to take up changed class defaults.
inline constexpr int32_t kVeskEventDefaults = 1;

template <class I, class Base, const IID& Iid>
class VeskSymbolStyle : public I {
 public:
  VeskSymbolStyle() { this->RegisterInterface(Iid, static_cast<I*>(this)); }

  // The class's change counter of its defaults (bumped by the class reactor).
  static VeskDefaultsCounter& classDefaults() {
    static VeskDefaultsCounter counter;
    return counter;
  }

  KyrStringW getText() override { return m_text; }
  HRESULT setText(const wchar_t* value) override {
    KYR_ASSERT(value != nullptr);
    this->writeEnabled();
    m_text = value ? value : L"";
    return S_OK;
  }

  const IID& getClassID() override { return Iid; }
  const IID& getDbInterfaceId() override { return IID_IKyDbEntity; }

  // The text traits of the builder before the symbol draws.
  HRESULT onDraw(IKyGeometryBuilder* builder) override {
    RETERRIF(!builder, E_INVALIDARG);
    this->cachedGeometry().RemoveAll();
    const KyrStringW style = this->getTextStyle();
    if (!style.IsEmpty()) builder->setTextStyle(style.c_str());
    double scale = this->getScale();
    if (scale < 1e-5) scale = 1.0;
    builder->setTextHeight(this->getTextHeight() * scale);
    builder->setLineTypeScale(scale);
    if (builder->getTextWidthFactor() == 0.0 && gpKyStyleManager)
      if (IKyTextStyle* textStyle = gpKyStyleManager->getTextStyle(style.c_str()))
        builder->setTextWidthFactor(textStyle->getWidthFactor());
    if (this->getDbObject()) {
      builder->setColor(kKyrColorByBlock);
      builder->setLineWeight(kKyrLineWeightByBlock);
    }
    return S_OK;
  }

  // Code 1: a symbol whose class defaults changed since it last looked is marked for a redraw,
  // once per change, so that later events leave the drawing unmodified.
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* /*values*/) override {
    if (code == kVeskEventDefaults && m_defaultsSeen != classDefaults().defaultsChanged) {
      m_defaultsSeen = classDefaults().defaultsChanged;
      this->writeEnabled();
    }
    return S_OK;
  }

  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD /*kindMask*/) override {
    names.RemoveAll();
    names.Add(KyrStringW(L"Text"));
    names.Add(KyrStringW(L"Text height"));
    names.Add(KyrStringW(L"Text style"));
    return S_OK;
  }
  HRESULT getProperty(const wchar_t* name, DWORD /*kind*/, KYRVariant& value) override {
    const std::wstring n = name ? name : L"";
    if (n == L"Text") return value = KYRVariant(getText()), S_OK;
    if (n == L"Text height") return value = KYRVariant(this->getTextHeight()), S_OK;
    if (n == L"Text style") return value = KYRVariant(this->getTextStyle()), S_OK;
    if (n == L"Info") return value = KYRVariant(this->getInfo()), S_OK;
    value.Clear();
    return E_NOTIMPL;
  }
  HRESULT setProperty(const wchar_t* name, DWORD /*kind*/, const KYRVariant& value) override {
    const std::wstring n = name ? name : L"";
    if (n == L"Text") return setText(value.GetAsString().c_str());
    if (n == L"Text height") return this->setTextHeight(value.GetAsDouble());
    if (n == L"Text style") return this->setTextStyle(value.GetAsString().c_str());
    return E_NOTIMPL;
  }
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD /*kind*/) override {
    const std::wstring n = name ? name : L"";
    UINT caption = 0;
    if (n == L"Text") {
      // The text is editable: the stand-in's flag 1 would make it read-only.
      info.m_nKind = kyPropText;
      caption = 57715;
    } else if (n == L"Text height") {
      info.m_nKind = kyPropTextHeight;
      caption = 32864;
    } else if (n == L"Text style") {
      info.m_nKind = kyPropTextStyle;
      caption = 57672;
    } else {
      return E_NOTIMPL;
    }
    info.m_nIndex = 0;
    info.m_sCaption = LS(caption);
    info.m_sText = info.m_sCaption;
    return S_OK;
  }
  // Request 1 is the symbol text.
  virtual HRESULT getEditTextProperty(int32_t request, KyrStringW& name, int32_t& flag) {
    if (request != 1) return E_INVALIDARG;
    name = L"Text";
    flag = 1;
    return S_OK;
  }

  // The three text properties of the class on the host's property palette.
  static void registerStyleProperties() {
    if (!gpKyNativeGate) return;
    gpKyNativeGate->addClassProperty(Iid, L"Text style", kyPropTextStyle, nullptr, 0, LS(57672).c_str());
    gpKyNativeGate->addClassProperty(Iid, L"Text", kyPropText, nullptr, 0, LS(57715).c_str());
    gpKyNativeGate->addClassProperty(Iid, L"Text height", kyPropReal, nullptr, 0, LS(57674).c_str());
  }

 protected:
  KyrStringW m_text;
  uint32_t m_defaultsSeen = classDefaults().defaultsChanged;
};
