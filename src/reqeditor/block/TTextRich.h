// A hidden rich-edit control the block lays its text out with: append, cut into paragraphs, read the
// spacing of the last paragraph. Measuring and drawing both go through the platform's rich-text
// layout, so a piece cut here is drawn exactly as high as it was measured.
#pragma once

#include <memory>

#include "editor/CReqedit.h"

using TTPieceArray = KyrArray<KyrStringW, const KyrStringW&>;

// The scratch control: a child of the main window, or of a hidden window of its own without one.
class TTScratchEditor {
 public:
  TTScratchEditor();
  ~TTScratchEditor();
  TTScratchEditor(const TTScratchEditor&) = delete;
  TTScratchEditor& operator=(const TTScratchEditor&) = delete;
  CReqedit& edit() { return m_edit; }

 private:
  std::unique_ptr<CWnd> m_owner;
  CReqedit m_edit;
};

// Rich text goes in as such at the end, other text as it stands; answers 1.
int AppendEditorText(CReqedit& edit, const wchar_t* text);
// The RTF of [s, e) (e -1: to the end), carrying the line break that ends it.
KyrStringW GetRangeRtf(CReqedit& edit, long s, long e);
// The content cut into paragraphs; the number of header paragraphs (0 or 1): the first paragraph is
// one when it is empty or begins with a letter. With headerRequired and no header, the list stays
// empty. A list given with one RTF text in it is cut by its paragraph codes instead (answer 0).
int SplitParagraphs(CReqedit& edit, TTPieceArray& pieces, bool headerRequired);
// Braces drawn in red mark structures in the editor and never reach the drawing.
void RemoveRedBraces(CReqedit& edit);
// 0.5 single, 1.25 one and a half, 2.0 double spacing of the last paragraph.
double GetEndSpacingFactor(CReqedit& edit);
void ClearEditor(CReqedit& edit);
// The whole content as RTF.
KyrStringW EditorRtf(CReqedit& edit);
