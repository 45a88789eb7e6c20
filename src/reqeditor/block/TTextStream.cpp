// The block's stored record, version 1.5; versions 1.0 to 1.4 are read and converted.
#include "bindings/OutsideModules.h"
#include "bindings/PositionIds.h"
#include "block/TText.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyrStream.h"

namespace {
#define TT_READ(expr)                                  \
  do {                                                 \
    const HRESULT hr_ = (expr);                        \
    if (FAILED(hr_)) {                                 \
      KYR_TRACE_E(hr_, L"requirements block: " #expr); \
      return hr_;                                      \
    }                                                  \
  } while (0)

// Counts read from a record size nothing beyond what the stream can still hold.
bool plausibleCount(IKyrStream* s, int32_t n) { return n >= 0 && int64_t(n) <= s->size() - s->tell(); }
}  // namespace

HRESULT CKyTText::onWrite(IKyrStream* s) {
  RETERRIF(!s, E_POINTER);
  s->putVersion(kMajor, kMinor, 0);
  s->putString(m_text);
  s->putDword(DWORD(m_kind));
  s->putDword(DWORD(m_placement));
  s->putDword(DWORD(m_links.GetSize()));
  for (const TTLink& link : m_links) {
    const int32_t packed = IntFromId(link.id);
    if (packed != -1) {
      s->putDword(1);
      s->putDword(DWORD(packed));
    } else {
      s->putDword(0);
      s->putWorkID(link.id, -1);
    }
    s->putString(link.text);
  }
  s->putDword(DWORD(m_regions.GetSize()));
  for (const TTRegion& r : m_regions) {
    s->putPoint(r.leftTop);
    s->putPoint(r.rightBottom);
    s->putDword(DWORD(r.anchor));
  }
  s->putDword(DWORD(m_fragments.GetSize()));
  for (const KyrStringW& piece : m_fragments) s->putString(piece);
  s->putDouble(GetTextHeight());
  s->putDword(DWORD(m_reserved1));
  s->putDword(DWORD(m_reserved2));
  s->putDouble(m_reserved3);
  s->putDouble(m_reserved4);
  s->putDword(DWORD(GetTextOblique()));
  s->putDword(DWORD(m_option));
  s->putMatrix(m_matrix);
  s->putWorkID(m_formatLink, -1);
  s->putBoundBlock(m_formatBounds);
  s->putString(L"");
  s->putDouble(m_headerGap);
  s->putDword(DWORD(m_headerIndex));
  s->putDword(DWORD(m_hasHeader));
  s->writeVersionBlockEnd();
  // The writes above follow the record's order whatever a single put answers; the stream keeps the
  // first failure and it is answered here, so a failed record is never reported written.
  return s->getError();
}

HRESULT CKyTText::onRead(IKyrStream* s) {
  RETERRIF(!s, E_POINTER);
  writeEnabled();
  WORD major = 0, minor = 0, revision = 0;
  TT_READ(s->getVersion(major, &minor, &revision));
  if (major > kMajor) {
    kyrReportNewerVersion(kTTCaptionConditions, (DWORD(major) << 16) | minor);
    return KYR_E_NEWER_VERSION;
  }
  TT_READ(readBody(s, minor));
  return s->readVersionBlockEnd();
}

HRESULT CKyTText::readBody(IKyrStream* s, WORD minor) {
  TT_READ(s->getString(m_text));
  TT_READ(s->getDword(m_kind));
  TT_READ(s->getDword(m_placement));
  int32_t n = 0;
  TT_READ(s->getDword(n));
  if (!plausibleCount(s, n)) return E_FAIL;
  m_links.SetSize(n);
  for (int32_t i = 0; i < n; ++i) {
    TTLink& link = m_links[i];
    int32_t form = 0;
    TT_READ(s->getDword(form));
    if (form == 0) {
      TT_READ(s->getWorkID(link.id));
    } else if (form == 1) {
      int32_t packed = 0;
      TT_READ(s->getDword(packed));
      link.id = MakeIntId(packed);
    } else {
      return KYR_E_NEWER_VERSION;
    }
    TT_READ(s->getString(link.text));
  }
  int32_t m = 0;
  TT_READ(s->getDword(m));
  if (!plausibleCount(s, m)) return E_FAIL;
  m_regions.SetSize(m);
  for (int32_t i = 0; i < m; ++i) {
    TT_READ(s->getPoint(m_regions[i].leftTop));
    TT_READ(s->getPoint(m_regions[i].rightBottom));
    TT_READ(s->getDword(m_regions[i].anchor));
  }
  int32_t k = 0;
  TT_READ(s->getDword(k));
  if (!plausibleCount(s, k)) return E_FAIL;
  m_fragments.SetSize(k);
  for (int32_t i = 0; i < k; ++i) TT_READ(s->getString(m_fragments[i]));
  TT_READ(s->getDouble(m_oldTextHeight));
  TT_READ(s->getDword(m_reserved1));
  TT_READ(s->getDword(m_reserved2));
  TT_READ(s->getDouble(m_reserved3));
  TT_READ(s->getDouble(m_reserved4));
  TT_READ(s->getDword(m_oldOblique));
  TT_READ(s->getDword(m_option));
  TT_READ(s->getMatrix(m_matrix));
  if (minor <= 2) {
    IKyEntityParams* p = PR();
    if (p && m_oldOblique != -1) p->SetInt(TTP_TextOblique, m_oldOblique);
    if (p && m_oldTextHeight != 0.0) p->SetReal(TTP_TextHeight, m_oldTextHeight);
  }
  if (minor == 1) {
    m_dirty = 1;
    // Without the converter the host text stays as it was read rather than being lost.
    const KyrStringW converted = ConvertTextByName(m_text, m_links);
    if (!converted.IsEmpty()) m_text = converted;
  }
  if (minor >= 2) {
    TT_READ(s->getWorkID(m_formatLink));
    TT_READ(s->getBoundBlock(m_formatBounds));
  }
  m_headerIndex = -1;
  m_hasHeader = 0;
  if (minor >= 4) {
    KyrStringW header;
    TT_READ(s->getString(header));
    TT_READ(s->getDouble(m_headerGap));
    if (!header.IsEmpty()) {
      m_fragments.InsertAt(0, header);
      m_headerIndex = 0;
      m_hasHeader = 1;
    }
  }
  if (minor >= 5) {
    TT_READ(s->getDword(m_headerIndex));
    TT_READ(s->getDword(m_hasHeader));
  }
  return S_OK;
}
