// The elevation mark's record: the "VeskStyle" block, then the level block (current 3.1), and the
// readers of the older layouts (majors 1 and 2 with their variants, 3.0).
#include <cmath>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "level/VeskLevel.h"

namespace {
// Presence bits of the stored flag word.
constexpr DWORD kNoZero = 0x1000000;
constexpr DWORD kNoComment = 0x80000000u;
constexpr DWORD kNoBase = 0x20000000;
constexpr DWORD kNoAnchor = 0x10000000;
constexpr DWORD kNoNumber = 0x8000000;
constexpr DWORD kDefaultD = 0x4000000;
constexpr DWORD kDefaultU = 0x2000000;
constexpr DWORD kNoCommentHeight = 0x40000000;
constexpr DWORD kHasBound = 0x400000;
constexpr DWORD kNoMeasureScale = 0x800000;
constexpr DWORD kFlagsKept = 0xBFFFFF;

const VeskStyleParams kLevelStyle{kLvTextStyle, kLvTextHeight};
}  // namespace

HRESULT VeskLevel::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_INVALIDARG);
  ERRRET2(VeskWriteStyleBlock(stream, m_text));
  DWORD word = DWORD(m_flags) | kNoCommentHeight;
  if (m_comment.IsEmpty()) word |= kNoComment;
  if (m_baseLevel.IsNull()) word |= kNoBase;
  if (m_anchorId.IsNull()) word |= kNoAnchor;
  if (m_number == 0.0) word |= kNoNumber;
  if (m_direction == KyGeVector3d::kXAxis) word |= kDefaultD;
  if (m_up == KyGeVector3d::kYAxis) word |= kDefaultU;
  if (!m_bound.isNull() && !m_bound.targetId().IsNull()) word |= kHasBound;
  stream->putVersion(3, 1, 0);
  stream->putDword(word);
  stream->putPoint(m_position);
  stream->putPoint(m_leader);
  stream->putPoint(m_shelfEnd);
  if (!(word & kNoZero)) stream->putPoint(m_zero);
  if (!(word & kDefaultD)) stream->putVector(m_direction);
  if (!(word & kDefaultU)) stream->putVector(m_up);
  if (!(word & kNoComment)) stream->putString(m_comment);
  if (!(word & kNoBase)) stream->putWorkID(m_baseLevel);
  if (!(word & kNoAnchor)) stream->putWorkID(m_anchorId);
  if (!(word & kNoNumber)) stream->putDouble(m_number);
  if (word & kHasBound) m_bound.write(stream);
  stream->writeVersionBlockEnd();
  return stream->getError();
}

// An old numeric text in the class's default delimiter and precision.
void VeskLevel::reformatOldText() {
  const KyrStringW d = KyGetStringParam(kLvDelimiter, KYR_STANDARD(2));
  const wchar_t c = d.IsEmpty() ? L'.' : d.c_str()[0];
  std::wstring copy = m_text.c_str();
  for (wchar_t& ch : copy)
    if (ch == c) ch = L'.';
  if (!isRealNumber(copy.c_str(), c)) return;
  const double x = toReal(copy.c_str(), c);
  const int32_t p = KyGetIntParam(kLvPrecision, KYR_STANDARD(2));
  m_text = formatNumber(x, p, c, showPlus() && std::abs(x) > std::pow(10.0, -p));
}

HRESULT VeskLevel::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_INVALIDARG);
  writeEnabled();
  IKyEntityParams* params = PR();
  WORD styleMajor = 0;
  ERRRET2(VeskReadStyleBlock(stream, m_text, params, kLevelStyle, styleMajor));
  WORD major = 0, minor = 0, revision = 0;
  ERRRET2(stream->getVersion(major, &minor, &revision));
  if (major >= 4) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"VeskLevel", (DWORD(major) << 16) | minor);
    return KYR_E_NEWER_VERSION;
  }
  bool redraw = false;
  if (major == 1) {
    ERRRET2(stream->getPoint(m_leader));
    if (minor == 0 && revision < 2) {
      ERRRET2(stream->getPoint(m_position));
      m_direction = KyGeVector3d::kXAxis;
      KyrStringW dropped;
      ERRRET2(stream->getString(dropped));
      double y = 0.0;
      ERRRET2(stream->getDouble(y));
      m_zero = KyGePoint3d(0, y, 0);
    }
    ERRRET2(stream->getString(m_comment));
    double commentHeight = 0.0;
    ERRRET2(stream->getDouble(commentHeight));
    if (params) commentHeight != 0.0 ? params->SetReal(kLvCommentHeight, commentHeight) : params->Reset(kLvCommentHeight);
    DWORD word = 0;
    ERRRET2(stream->getDword(word));
    m_flags = int32_t(word);
    ERRRET2(stream->getWorkID(m_baseLevel));
    ERRRET2(stream->getWorkID(m_anchorId));
    if (minor == 0 && revision >= 1) {
      ERRRET2(stream->getPoint(m_shelfEnd));
      ERRRET2(stream->getDouble(m_number));
      if (revision >= 2) {
        KyGeMatrix3d m;
        ERRRET2(stream->getMatrix(m));
        KyGeVector3d x, y, z;
        m.getCoordSystem(m_position, x, y, z);
        m_direction = x;
        m_up = y;
        ERRRET2(stream->getPoint(m_zero));
        if (revision == 2) {
          m_leader.transformBy(m);
          m_shelfEnd.transformBy(m);
          redraw = !ID().IsNull();
        }
      }
    }
  } else if (major == 2 || major == 3) {
    DWORD word = 0;
    ERRRET2(stream->getDword(word));
    ERRRET2(stream->getPoint(m_position));
    ERRRET2(stream->getPoint(m_leader));
    ERRRET2(stream->getPoint(m_shelfEnd));
    m_zero = KyGePoint3d::kOrigin;
    if (!(word & kNoZero)) {
      ERRRET2(stream->getPoint(m_zero));
    }
    m_direction = KyGeVector3d::kXAxis;
    if (!(word & kDefaultD)) {
      ERRRET2(stream->getVector(m_direction));
    }
    m_up = KyGeVector3d::kYAxis;
    if (!(word & kDefaultU)) {
      ERRRET2(stream->getVector(m_up));
    }
    m_comment.Empty();
    if (!(word & kNoComment)) {
      ERRRET2(stream->getString(m_comment));
    }
    if (major == 2) {
      if (styleMajor < 3) {
        if (!(word & kNoCommentHeight)) {
          double h = 0.0;
          ERRRET2(stream->getDouble(h));
          if (params) params->SetReal(kLvCommentHeight, h);
        } else if (params) {
          params->Reset(kLvCommentHeight);
        }
      } else {
        KYR_ASSERT(word & kNoCommentHeight);
      }
    }
    m_baseLevel = kyrWorkID();
    if (!(word & kNoBase)) {
      ERRRET2(stream->getWorkID(m_baseLevel));
    }
    m_anchorId = kyrWorkID();
    if (!(word & kNoAnchor)) {
      ERRRET2(stream->getWorkID(m_anchorId));
    }
    m_number = 0.0;
    if (!(word & kNoNumber)) {
      ERRRET2(stream->getDouble(m_number));
    }
    m_flags = int32_t(word & kFlagsKept);
    if (major == 3) {
      m_bound.purge();
      if (word & kHasBound) {
        ERRRET2(m_bound.read(stream));
      }
    } else if (minor != 0 || revision != 0) {
      if (!(word & kNoMeasureScale)) {
        double scale = 1.0;
        ERRRET2(stream->getDouble(scale));
        if (scale > 1e-4 && std::isfinite(scale)) setUnitScale(scale);
      }
      if ((minor != 0 || revision < 3) && params) params->SetInt(kLvShowPlus, (m_flags & kLvNoPlus) ? 0 : 1);
      m_bound.purge();
      if (word & kHasBound) {
        ERRRET2(m_bound.read(stream));
      }
    }
    if (major == 2 && minor == 0) {
      if ((m_flags & kLvNumeric) && !(m_flags & kLvAssociative) && revision < 2) reformatOldText();
      if ((m_flags & kLvAssociative) && revision < 3 && m_number == 0.0) {
        m_number = getValue();
        m_text = formatNumber(m_number, precision(), delimiter(), m_number != 0.0 && showPlus());
        updateValueText();
      }
    }
  } else {
    return E_FAIL;
  }
  if ((m_flags & kLvReapplyText) && !(m_flags & kLvAssociative)) {
    m_flags &= ~kLvReapplyText;
    const KyrStringW text = m_text;
    m_text.Empty();
    setLevelText(text.c_str());
  }
  if ((major < 3 || (major == 3 && minor == 0)) && params) params->SetInt(kLvTextColour, int32_t(0xFC000000u));
  ERRRET2(stream->readVersionBlockEnd());
  if (redraw) {
    m_flags |= kLvModified;
    MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
    if (builder) onDraw(builder);
  }
  if (isAssociative() && m_baseLevel.IsNull() && !m_bound.isNull() && !m_bound.targetId().IsNull()) {
    updateValueText();
    m_text = m_valueText;
    m_flags &= ~kLvAssociative;
  }
  updateValueText();
  return S_OK;
}
