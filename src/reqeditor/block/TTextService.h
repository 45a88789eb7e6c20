// The text services other modules bind by name: a host text turned into the editor's rich text, and
// one item deleted from a requirements text. Both run the editor hidden, so they do exactly what
// the editor does.
#pragma once

#include "block/TText.h"
#include "kyui/kyui_string.h"

// The RTF of a text in host multiline-text codes; the links table, when given, is kept.
KyrStringW ConvertHostTextToRtf(const wchar_t* text, TTLinkArray* links);
// Deletes item `item` of the text (in the editor mode given) and renumbers the rest, with the item
// numbers the drawing's objects refer to. 1 when an item was deleted. A number below 1 names no
// item: refused, nothing is written back.
int DeleteRequirementItem(int item, CString& text, int mode, TTLinkArray* links);
