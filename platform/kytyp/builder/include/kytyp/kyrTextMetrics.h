// The one text measure of the platform: the builder, text records, rich text and the picture all
// measure with it, so that what is measured is what is drawn.
//
// Every character advances kyrText::kAdvance times the height times the width factor; narrow
// punctuation and thin letters advance half of that. A line is one height tall.
#pragma once

// The advance of one character.
double kyrCharAdvance(wchar_t c, double height, double widthFactor);
// The width of a run of characters (stops at a line break or the end); null is empty.
double kyrTextWidth(const wchar_t* text, double height, double widthFactor, int length = -1);
