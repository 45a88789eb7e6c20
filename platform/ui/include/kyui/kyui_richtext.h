// The document of the rich-edit control: characters with a character format each, paragraphs
// ending in a paragraph mark (character 13) that carries the paragraph's format, and the rich text
// format (RTF) streams in and out of it. Positions are character indexes; a range [start, end)
// with end -1 reaching the end of the text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kyui/kyui_richformat.h"
#include "wincompat/kyrcodepage.h"

inline constexpr wchar_t kKyRichParagraphMark = L'\r';
inline constexpr wchar_t kKyRichLineBreak = 0x0B;  // a line break inside a paragraph

struct KyRichCharFormat {
  DWORD effects = CFE_AUTOCOLOR;  // kKyRichEffects only
  LONG height = 200;              // twips
  LONG offset = 0;                // twips, positive raises
  COLORREF color = 0;             // used without CFE_AUTOCOLOR
  BYTE charset = 1;
  std::wstring face = L"Arial";   // at most 31 characters

  auto operator<=>(const KyRichCharFormat&) const = default;
  // Takes the parts cf's mask selects.
  void apply(const CHARFORMATW& cf);
  // Every part, with mask CFM_ALL2.
  void get(CHARFORMATW& cf) const;
  bool raised() const { return (effects & CFE_SUPERSCRIPT) || offset > 0; }
  bool lowered() const { return (effects & CFE_SUBSCRIPT) || offset < 0; }
};

struct KyRichParaFormat {
  LONG startIndent = 0;  // twips, first line
  LONG rightIndent = 0;
  LONG offset = 0;       // lines after the first, relative to the first line
  WORD alignment = PFA_LEFT;
  std::vector<LONG> tabs;  // twips, at most 32
  BYTE lineRule = 0;
  LONG lineSpacing = 0;
  LONG spaceBefore = 0, spaceAfter = 0;

  auto operator<=>(const KyRichParaFormat&) const = default;
  // PARAFORMAT2 parts are read when cbSize says the record is one.
  void apply(const PARAFORMAT& pf);
  void get(PARAFORMAT2& pf) const;
  // Line spacing in twentieths of a line: 20, 30, 40 for the three standard rules, the value of
  // the multiple rule, 0 for the exact rules.
  LONG lineTwentieths() const;
};

// Equal formats share one index, so a character costs two indexes however rich the text.
template <class F>
class KyRichFormatPool {
 public:
  uint32_t intern(const F& f) {
    auto it = m_index.find(f);
    if (it != m_index.end()) return it->second;
    const uint32_t i = uint32_t(m_formats.size());
    m_formats.push_back(f);
    m_index.emplace(f, i);
    return i;
  }
  const F& operator[](uint32_t i) const { return m_formats[i]; }
  size_t size() const { return m_formats.size(); }

 private:
  std::vector<F> m_formats;
  std::map<F, uint32_t> m_index;
};

class KyRichText {
 public:
  KyRichText();

  int length() const { return int(m_text.size()); }
  const std::wstring& text() const { return m_text; }
  std::wstring text(int start, int end) const;
  wchar_t at(int pos) const { return pos >= 0 && pos < length() ? m_text[size_t(pos)] : L'\0'; }
  // Clamps a range to the text; end -1 is the end; start after end are swapped.
  void clampRange(int& start, int& end) const;

  const KyRichCharFormat& charFormat(int pos) const;
  const KyRichParaFormat& paraFormat(int pos) const;
  uint32_t charFormatIndex(int pos) const { return m_cf[size_t(pos)]; }
  const KyRichCharFormat& charFormatAt(uint32_t index) const { return m_cfPool[index]; }
  // The paragraph holding pos: its first character, and the index after its mark (or the end).
  int paragraphStart(int pos) const;
  int paragraphEnd(int pos) const;

  // Calls fn(start, end, format) for each maximal run of one character format in [start, end).
  template <class Fn>
  void forEachRun(int start, int end, Fn&& fn) const {
    clampRange(start, end);
    for (int i = start; i < end;) {
      int j = i + 1;
      while (j < end && m_cf[size_t(j)] == m_cf[size_t(i)]) ++j;
      fn(i, j, m_cfPool[m_cf[size_t(i)]]);
      i = j;
    }
  }

  // Replaces [start, end) by text in one format. "\r\n" and "\n" become paragraph marks; the new
  // marks take the paragraph format of the paragraph they split.
  void replace(int start, int end, std::wstring_view text, const KyRichCharFormat& format);
  // Replaces [start, end) by another document, its formats and its paragraph marks' formats kept.
  // Replacing the whole text also takes the piece's last paragraph format.
  void replace(int start, int end, const KyRichText& piece);
  KyRichText slice(int start, int end) const;
  void clear();

  // Reader and builder side: adds characters at the end.
  void append(std::wstring_view text, const KyRichCharFormat& format, const KyRichParaFormat& para);

  void setCharFormat(int start, int end, const CHARFORMATW& cf);
  void setCharFormat(int start, int end, const KyRichCharFormat& format);
  // The format of the first character and the mask of the parts every character in [start, end)
  // shares (CFM_ALL2 for an empty range).
  DWORD commonCharFormat(int start, int end, KyRichCharFormat* format) const;
  // Every paragraph that [start, end] touches.
  void setParaFormat(int start, int end, const PARAFORMAT& pf);
  void setParaFormat(int start, int end, const KyRichParaFormat& format);
  const KyRichParaFormat& lastParaFormat() const { return m_pfPool[m_endPf]; }
  void setLastParaFormat(const KyRichParaFormat& format) { m_endPf = m_pfPool.intern(format); }
  bool operator==(const KyRichText& other) const;

 private:
  uint32_t markIndex(int pos) const;  // the paragraph format index of the paragraph holding pos
  std::wstring m_text;
  std::vector<uint32_t> m_cf;  // per character
  std::vector<uint32_t> m_pf;  // per character; only the paragraph marks' entries count
  uint32_t m_endPf = 0;        // the last paragraph, which has no mark
  KyRichFormatPool<KyRichCharFormat> m_cfPool;
  KyRichFormatPool<KyRichParaFormat> m_pfPool;
};

// ---- RTF ----
// Limits of the reader: deeper groups are read with their parent's state; longer control words
// and numbers are cut; the tables keep at most this many entries.
inline constexpr int kKyRtfMaxDepth = 200;
inline constexpr int kKyRtfMaxWord = 32;
inline constexpr int kKyRtfMaxTableEntries = 4096;

// True when the text starts with "{\rtf".
bool kyRtfIs(std::string_view bytes);
bool kyRtfIs(std::wstring_view text);
// Reads RTF bytes (characters outside \'xx and \uN in codePage, or the \ansicpg the text names)
// into doc, which is replaced. Unknown control words and groups are skipped; false, with doc left
// alone, only when the input is not RTF. base is the format characters start from.
bool kyRtfRead(std::string_view bytes, KyRichText& doc, const KyRichCharFormat& base = {}, UINT codePage = kyrAnsiCodePage());
// The same over wide text whose characters stand for themselves.
bool kyRtfReadWide(std::wstring_view text, KyRichText& doc, const KyRichCharFormat& base = {});
// The RTF of [start, end) of doc in codePage: characters of the page as themselves or \'xx, others as
// \uN with "?" for readers that lack it.
std::string kyRtfWrite(const KyRichText& doc, int start = 0, int end = -1, UINT codePage = kyrAnsiCodePage());
