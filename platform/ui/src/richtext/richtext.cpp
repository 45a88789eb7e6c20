// The rich-edit document: characters with format indexes, paragraph formats on the marks.
#include <algorithm>
#include <cwchar>

#include "kyui/kyui_richtext.h"

namespace {
constexpr size_t kMaxFace = LF_FACESIZE - 1;

std::wstring normalizeBreaks(std::wstring_view in) {
  std::wstring out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'\r' && i + 1 < in.size() && in[i + 1] == L'\n') ++i;
    out += in[i] == L'\n' ? kKyRichParagraphMark : in[i];
  }
  return out;
}
}  // namespace

// ---- formats ----
void KyRichCharFormat::apply(const CHARFORMATW& cf) {
  const DWORD effectMask = cf.dwMask & kKyRichEffects & ~CFE_AUTOCOLOR;
  effects = (effects & ~effectMask) | (cf.dwEffects & effectMask);
  // Super- and subscript exclude each other; the one set last wins.
  if ((cf.dwMask & CFM_SUBSCRIPT) && (cf.dwEffects & CFE_SUPERSCRIPT)) effects &= ~CFE_SUBSCRIPT;
  if (cf.dwMask & CFM_COLOR) {
    // An automatic colour keeps no colour value, so equal-looking formats compare equal.
    if (cf.dwEffects & CFE_AUTOCOLOR) effects |= CFE_AUTOCOLOR, color = 0;
    else effects &= ~CFE_AUTOCOLOR, color = cf.crTextColor & 0xFFFFFF;
  }
  if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) height = std::min<LONG>(cf.yHeight, 32767 * 20);
  if (cf.dwMask & CFM_OFFSET) offset = std::clamp<LONG>(cf.yOffset, -32767 * 20, 32767 * 20);
  if (cf.dwMask & CFM_CHARSET) charset = cf.bCharSet;
  if (cf.dwMask & CFM_FACE) face.assign(cf.szFaceName, wcsnlen(cf.szFaceName, kMaxFace));
}

void KyRichCharFormat::get(CHARFORMATW& cf) const {
  cf.dwMask = CFM_ALL2;
  cf.dwEffects = effects;
  cf.yHeight = height;
  cf.yOffset = offset;
  cf.crTextColor = color;
  cf.bCharSet = charset;
  const size_t n = std::min(face.size(), kMaxFace);
  std::wmemcpy(cf.szFaceName, face.data(), n);
  cf.szFaceName[n] = 0;
}

void KyRichParaFormat::apply(const PARAFORMAT& pf) {
  if (pf.dwMask & PFM_STARTINDENT) startIndent = pf.dxStartIndent;
  if (pf.dwMask & PFM_OFFSETINDENT) startIndent += pf.dxStartIndent;
  if (pf.dwMask & PFM_RIGHTINDENT) rightIndent = pf.dxRightIndent;
  if (pf.dwMask & PFM_OFFSET) offset = pf.dxOffset;
  if ((pf.dwMask & PFM_ALIGNMENT) && pf.wAlignment >= PFA_LEFT && pf.wAlignment <= PFA_JUSTIFY) alignment = pf.wAlignment;
  if (pf.dwMask & PFM_TABSTOPS) {
    const int n = std::clamp<int>(pf.cTabCount, 0, MAX_TAB_STOPS);
    tabs.assign(pf.rgxTabs, pf.rgxTabs + n);
  }
  if (pf.cbSize < sizeof(PARAFORMAT2)) return;
  const auto& p2 = static_cast<const PARAFORMAT2&>(pf);
  if (p2.dwMask & PFM_SPACEBEFORE) spaceBefore = std::max<LONG>(0, p2.dySpaceBefore);
  if (p2.dwMask & PFM_SPACEAFTER) spaceAfter = std::max<LONG>(0, p2.dySpaceAfter);
  if ((p2.dwMask & PFM_LINESPACING) && p2.bLineSpacingRule <= 5) {
    lineRule = p2.bLineSpacingRule;
    lineSpacing = lineRule >= 3 ? std::max<LONG>(0, p2.dyLineSpacing) : 0;
  }
}

void KyRichParaFormat::get(PARAFORMAT2& pf) const {
  pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_SPACEBEFORE |
              PFM_SPACEAFTER | PFM_LINESPACING;
  pf.dxStartIndent = startIndent;
  pf.dxRightIndent = rightIndent;
  pf.dxOffset = offset;
  pf.wAlignment = alignment;
  pf.cTabCount = short(tabs.size());
  std::copy(tabs.begin(), tabs.end(), pf.rgxTabs);
  if (pf.cbSize < sizeof(PARAFORMAT2)) return;
  pf.dySpaceBefore = spaceBefore;
  pf.dySpaceAfter = spaceAfter;
  pf.bLineSpacingRule = lineRule;
  pf.dyLineSpacing = lineSpacing;
}

LONG KyRichParaFormat::lineTwentieths() const {
  switch (lineRule) {
    case 0: return 20;
    case 1: return 30;
    case 2: return 40;
    case 5: return lineSpacing;
    default: return 0;
  }
}

// ---- the document ----
KyRichText::KyRichText() {
  m_cfPool.intern(KyRichCharFormat{});
  m_endPf = m_pfPool.intern(KyRichParaFormat{});
}

void KyRichText::clampRange(int& start, int& end) const {
  const int n = length();
  if (end < 0 || end > n) end = n;
  if (start < 0) start = 0;
  if (start > n) start = n;
  if (start > end) std::swap(start, end);
}

std::wstring KyRichText::text(int start, int end) const {
  clampRange(start, end);
  return m_text.substr(size_t(start), size_t(end - start));
}

const KyRichCharFormat& KyRichText::charFormat(int pos) const {
  if (m_text.empty()) return m_cfPool[0];
  pos = std::clamp(pos, 0, length() - 1);
  return m_cfPool[m_cf[size_t(pos)]];
}

uint32_t KyRichText::markIndex(int pos) const {
  const size_t mark = m_text.find(kKyRichParagraphMark, size_t(std::max(pos, 0)));
  return mark == std::wstring::npos ? m_endPf : m_pf[mark];
}

const KyRichParaFormat& KyRichText::paraFormat(int pos) const { return m_pfPool[markIndex(pos)]; }

int KyRichText::paragraphStart(int pos) const {
  pos = std::clamp(pos, 0, length());
  while (pos > 0 && m_text[size_t(pos - 1)] != kKyRichParagraphMark) --pos;
  return pos;
}

int KyRichText::paragraphEnd(int pos) const {
  const size_t mark = m_text.find(kKyRichParagraphMark, size_t(std::clamp(pos, 0, length())));
  return mark == std::wstring::npos ? length() : int(mark) + 1;
}

void KyRichText::replace(int start, int end, std::wstring_view text, const KyRichCharFormat& format) {
  clampRange(start, end);
  const std::wstring inserted = normalizeBreaks(text);
  // A new mark splits the paragraph it lands in, so both halves keep that paragraph's format.
  const uint32_t para = markIndex(end);
  const uint32_t cf = m_cfPool.intern(format);
  const size_t a = size_t(start), b = size_t(end), n = inserted.size();
  m_text.replace(a, b - a, inserted);
  m_cf.erase(m_cf.begin() + long(a), m_cf.begin() + long(b));
  m_cf.insert(m_cf.begin() + long(a), n, cf);
  m_pf.erase(m_pf.begin() + long(a), m_pf.begin() + long(b));
  m_pf.insert(m_pf.begin() + long(a), n, para);
}

void KyRichText::replace(int start, int end, const KyRichText& piece) {
  clampRange(start, end);
  const bool whole = start == 0 && end == length();
  std::vector<uint32_t> cf(piece.m_cf.size()), pf(piece.m_pf.size());
  // Indexes are interned once per distinct format of the piece, not once per character.
  std::vector<uint32_t> cfMap(piece.m_cfPool.size(), UINT32_MAX), pfMap(piece.m_pfPool.size(), UINT32_MAX);
  for (size_t i = 0; i < cf.size(); ++i) {
    uint32_t& c = cfMap[piece.m_cf[i]];
    if (c == UINT32_MAX) c = m_cfPool.intern(piece.m_cfPool[piece.m_cf[i]]);
    cf[i] = c;
    uint32_t& p = pfMap[piece.m_pf[i]];
    if (p == UINT32_MAX) p = m_pfPool.intern(piece.m_pfPool[piece.m_pf[i]]);
    pf[i] = p;
  }
  const size_t a = size_t(start), b = size_t(end);
  m_text.replace(a, b - a, piece.m_text);
  m_cf.erase(m_cf.begin() + long(a), m_cf.begin() + long(b));
  m_cf.insert(m_cf.begin() + long(a), cf.begin(), cf.end());
  m_pf.erase(m_pf.begin() + long(a), m_pf.begin() + long(b));
  m_pf.insert(m_pf.begin() + long(a), pf.begin(), pf.end());
  if (whole) m_endPf = m_pfPool.intern(piece.lastParaFormat());
}

KyRichText KyRichText::slice(int start, int end) const {
  clampRange(start, end);
  KyRichText out;
  for (int i = start; i < end;) {
    int j = i + 1;
    while (j < end && m_cf[size_t(j)] == m_cf[size_t(i)] && m_pf[size_t(j)] == m_pf[size_t(i)]) ++j;
    out.append(std::wstring_view(m_text).substr(size_t(i), size_t(j - i)), m_cfPool[m_cf[size_t(i)]], m_pfPool[m_pf[size_t(i)]]);
    i = j;
  }
  out.m_endPf = out.m_pfPool.intern(paraFormat(end));
  return out;
}

void KyRichText::clear() { *this = KyRichText(); }

void KyRichText::append(std::wstring_view text, const KyRichCharFormat& format, const KyRichParaFormat& para) {
  const uint32_t cf = m_cfPool.intern(format), pf = m_pfPool.intern(para);
  m_text.append(text);
  m_cf.insert(m_cf.end(), text.size(), cf);
  m_pf.insert(m_pf.end(), text.size(), pf);
  m_endPf = pf;
}

void KyRichText::setCharFormat(int start, int end, const CHARFORMATW& cf) {
  clampRange(start, end);
  // Each distinct old format maps to one new one.
  std::map<uint32_t, uint32_t> done;
  for (int i = start; i < end; ++i) {
    uint32_t& idx = m_cf[size_t(i)];
    auto it = done.find(idx);
    if (it == done.end()) {
      KyRichCharFormat f = m_cfPool[idx];
      f.apply(cf);
      it = done.emplace(idx, m_cfPool.intern(f)).first;
    }
    idx = it->second;
  }
}

void KyRichText::setCharFormat(int start, int end, const KyRichCharFormat& format) {
  clampRange(start, end);
  std::fill(m_cf.begin() + start, m_cf.begin() + end, m_cfPool.intern(format));
}

DWORD KyRichText::commonCharFormat(int start, int end, KyRichCharFormat* format) const {
  clampRange(start, end);
  const KyRichCharFormat& first = charFormat(start);
  if (format) *format = first;
  DWORD mask = CFM_ALL2;
  uint32_t last = start < end ? m_cf[size_t(start)] : 0;
  for (int i = start + 1; i < end; ++i) {
    if (m_cf[size_t(i)] == last) continue;
    last = m_cf[size_t(i)];
    const KyRichCharFormat& f = m_cfPool[last];
    const DWORD differ = f.effects ^ first.effects;
    mask &= ~(differ & ~CFE_AUTOCOLOR);
    if ((differ & CFE_AUTOCOLOR) || (!(f.effects & CFE_AUTOCOLOR) && f.color != first.color)) mask &= ~CFM_COLOR;
    if (f.height != first.height) mask &= ~CFM_SIZE;
    if (f.offset != first.offset) mask &= ~CFM_OFFSET;
    if (f.face != first.face) mask &= ~CFM_FACE;
    if (f.charset != first.charset) mask &= ~CFM_CHARSET;
  }
  return mask;
}

void KyRichText::setParaFormat(int start, int end, const PARAFORMAT& pf) {
  clampRange(start, end);
  std::map<uint32_t, uint32_t> done;
  auto change = [&](uint32_t& idx) {
    auto it = done.find(idx);
    if (it == done.end()) {
      KyRichParaFormat f = m_pfPool[idx];
      f.apply(pf);
      it = done.emplace(idx, m_pfPool.intern(f)).first;
    }
    idx = it->second;
  };
  for (int p = paragraphStart(start);;) {
    const int e = paragraphEnd(p);
    if (e > p && m_text[size_t(e - 1)] == kKyRichParagraphMark) change(m_pf[size_t(e - 1)]);
    else change(m_endPf);
    if (e >= end || e >= length() || e == p) {
      // The empty paragraph after a final mark is the last paragraph too.
      if (e == length() && e > p && m_text[size_t(e - 1)] == kKyRichParagraphMark && end >= e) change(m_endPf);
      break;
    }
    p = e;
  }
}

void KyRichText::setParaFormat(int start, int end, const KyRichParaFormat& format) {
  PARAFORMAT2 pf;
  format.get(pf);
  setParaFormat(start, end, pf);
}

bool KyRichText::operator==(const KyRichText& other) const {
  if (m_text != other.m_text || lastParaFormat() != other.lastParaFormat()) return false;
  for (size_t i = 0; i < m_text.size(); ++i) {
    if (m_cfPool[m_cf[i]] != other.m_cfPool[other.m_cf[i]]) return false;
    if (m_text[i] == kKyRichParagraphMark && m_pfPool[m_pf[i]] != other.m_pfPool[other.m_pf[i]]) return false;
  }
  return true;
}
