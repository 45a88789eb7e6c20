// The "VeskStyle" block: one layout per major version, the current writer 3.0.
#include "marks/VeskStyleBlock.h"

#include "kytyp/IKyContext.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"

namespace {
constexpr BYTE kEmptyText = 0x01;
constexpr BYTE kNoHeight = 0x02;
constexpr BYTE kNoStyle = 0x04;

void applyStyle(IKyEntityParams* params, int32_t id, const KyrStringW& style, bool reset) {
  if (!params) return;
  if (reset || style.IsEmpty())
    params->Reset(id);
  else
    params->SetString(id, style.c_str());
}

void applyHeight(IKyEntityParams* params, int32_t id, double height, bool reset) {
  if (!params) return;
  if (reset || height == 0.0)
    params->Reset(id);
  else
    params->SetReal(id, height);
}
}  // namespace

HRESULT VeskWriteStyleBlock(IKyrStream* stream, const KyrStringW& text) {
  RETERRIF(!stream, E_INVALIDARG);
  stream->putVersion(3, 0, 0);
  const BYTE flags = BYTE(kNoHeight | kNoStyle | (text.IsEmpty() ? kEmptyText : 0));
  stream->putByte(flags);
  if (!text.IsEmpty()) stream->putString(text);
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT VeskReadStyleBlock(IKyrStream* stream, KyrStringW& text, IKyEntityParams* params, const VeskStyleParams& ids,
                           WORD& major) {
  RETERRIF(!stream, E_INVALIDARG);
  WORD minor = 0, revision = 0;
  ERRRET2(stream->getVersion(major, &minor, &revision));
  if (major >= 4) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"VeskStyle", (DWORD(major) << 16) | minor);
    return KYR_E_NEWER_VERSION;
  }
  text.Empty();
  if (major == 3 || major == 2) {
    BYTE flags = 0;
    ERRRET2(stream->getByte(flags));
    if (!(flags & kEmptyText)) {
      ERRRET2(stream->getString(text));
    }
    if (major == 3) {
      KYR_ASSERT(flags & kNoStyle);
      KYR_ASSERT(flags & kNoHeight);
    } else {
      KyrStringW style;
      if (!(flags & kNoStyle)) {
        ERRRET2(stream->getString(style));
      }
      applyStyle(params, ids.styleId, style, (flags & kNoStyle) != 0);
      double height = 0.0;
      if (!(flags & kNoHeight)) {
        ERRRET2(stream->getDouble(height));
      }
      applyHeight(params, ids.heightId, height, (flags & kNoHeight) != 0);
    }
  } else if (major == 1) {
    ERRRET2(stream->getString(text));
    KyrStringW style;
    ERRRET2(stream->getString(style));
    applyStyle(params, ids.styleId, style, false);
    if (minor == 0 && revision < 2) {
      double dropped = 0.0;
      ERRRET2(stream->getDouble(dropped));
    }
    double height = 0.0;
    ERRRET2(stream->getDouble(height));
    applyHeight(params, ids.heightId, height, false);
  } else {
    return E_FAIL;
  }
  return stream->readVersionBlockEnd();
}
