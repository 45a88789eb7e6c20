// Character and paragraph formats of the rich-edit control as the system API gives them: effect and
// mask bits, CHARFORMAT2W, PARAFORMAT2, character ranges.
#pragma once

#include "wincompat/wincompat.h"

// Character effects (dwEffects) and the mask bits that select them (dwMask).
inline constexpr DWORD CFE_BOLD = 0x0001, CFE_ITALIC = 0x0002, CFE_UNDERLINE = 0x0004, CFE_STRIKEOUT = 0x0008,
                       CFE_PROTECTED = 0x0010, CFE_LINK = 0x0020, CFE_HIDDEN = 0x0100, CFE_EMBOSS = 0x0800,
                       CFE_IMPRINT = 0x1000, CFE_SUBSCRIPT = 0x00010000, CFE_SUPERSCRIPT = 0x00020000,
                       CFE_AUTOBACKCOLOR = 0x04000000, CFE_AUTOCOLOR = 0x40000000;
// The engrave effect under its other name.
inline constexpr DWORD CFE_ENGRAVE = CFE_IMPRINT;
inline constexpr DWORD CFM_BOLD = 0x0001, CFM_ITALIC = 0x0002, CFM_UNDERLINE = 0x0004, CFM_STRIKEOUT = 0x0008,
                       CFM_PROTECTED = 0x0010, CFM_LINK = 0x0020, CFM_HIDDEN = 0x0100, CFM_EMBOSS = 0x0800,
                       CFM_IMPRINT = 0x1000, CFM_SUBSCRIPT = CFE_SUBSCRIPT | CFE_SUPERSCRIPT,
                       CFM_SUPERSCRIPT = CFM_SUBSCRIPT, CFM_BACKCOLOR = 0x04000000, CFM_CHARSET = 0x08000000,
                       CFM_OFFSET = 0x10000000, CFM_FACE = 0x20000000, CFM_COLOR = 0x40000000,
                       CFM_SIZE = 0x80000000u;
// The effects this control keeps; other effect bits are accepted and dropped.
inline constexpr DWORD kKyRichEffects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED | CFE_LINK |
                                        CFE_HIDDEN | CFE_EMBOSS | CFE_IMPRINT | CFE_SUBSCRIPT | CFE_SUPERSCRIPT |
                                        CFE_AUTOCOLOR;
inline constexpr DWORD CFM_ALL2 = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK |
                                  CFM_HIDDEN | CFM_EMBOSS | CFM_IMPRINT | CFM_SUBSCRIPT | CFM_OFFSET | CFM_FACE |
                                  CFM_COLOR | CFM_SIZE | CFM_CHARSET;

// EM_SETCHARFORMAT / EM_GETCHARFORMAT targets.
inline constexpr WPARAM SCF_DEFAULT = 0x0000, SCF_SELECTION = 0x0001, SCF_WORD = 0x0002, SCF_ALL = 0x0004;

inline constexpr int LF_FACESIZE = 32;

struct CHARFORMATW {
  UINT cbSize = sizeof(CHARFORMATW);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;   // twips
  LONG yOffset = 0;   // twips, positive raises
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  WCHAR szFaceName[LF_FACESIZE] = {};
};
struct CHARFORMAT2W : CHARFORMATW {
  CHARFORMAT2W() { cbSize = sizeof(CHARFORMAT2W); }
  WORD wWeight = 0;
  short sSpacing = 0;
  COLORREF crBackColor = 0;
  DWORD lcid = 0;
  DWORD dwReserved = 0;
  short sStyle = 0;
  WORD wKerning = 0;
  BYTE bUnderlineType = 0;
  BYTE bAnimation = 0;
  BYTE bRevAuthor = 0;
  BYTE bReserved1 = 0;
};
typedef CHARFORMATW CHARFORMAT;
typedef CHARFORMAT2W CHARFORMAT2;

// Paragraph format mask bits and values.
inline constexpr DWORD PFM_STARTINDENT = 0x0001, PFM_RIGHTINDENT = 0x0002, PFM_OFFSET = 0x0004, PFM_ALIGNMENT = 0x0008,
                       PFM_TABSTOPS = 0x0010, PFM_NUMBERING = 0x0020, PFM_SPACEBEFORE = 0x0040,
                       PFM_SPACEAFTER = 0x0080, PFM_LINESPACING = 0x0100, PFM_OFFSETINDENT = 0x80000000u;
inline constexpr WORD PFA_LEFT = 1, PFA_RIGHT = 2, PFA_CENTER = 3, PFA_JUSTIFY = 4;
inline constexpr int MAX_TAB_STOPS = 32;

struct PARAFORMAT {
  UINT cbSize = sizeof(PARAFORMAT);
  DWORD dwMask = 0;
  WORD wNumbering = 0;
  WORD wEffects = 0;
  LONG dxStartIndent = 0;  // twips; with PFM_OFFSETINDENT, added to the current indent
  LONG dxRightIndent = 0;
  LONG dxOffset = 0;       // lines after the first, relative to the first line
  WORD wAlignment = PFA_LEFT;
  short cTabCount = 0;
  LONG rgxTabs[MAX_TAB_STOPS] = {};
};
struct PARAFORMAT2 : PARAFORMAT {
  PARAFORMAT2() { cbSize = sizeof(PARAFORMAT2); }
  LONG dySpaceBefore = 0;
  LONG dySpaceAfter = 0;
  LONG dyLineSpacing = 0;  // rule 5: twentieths of a line (20 single, 30 one and a half, 40 double)
  short sStyle = 0;
  BYTE bLineSpacingRule = 0;  // 0 single, 1 one and a half, 2 double, 3 at least, 4 exactly, 5 multiple
  BYTE bOutlineLevel = 0;
  WORD wShadingWeight = 0;
  WORD wShadingStyle = 0;
  WORD wNumberingStart = 0;
  WORD wNumberingStyle = 0;
  WORD wNumberingTab = 0;
  WORD wBorderSpace = 0;
  WORD wBorderWidth = 0;
  WORD wBorders = 0;
};

struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};
