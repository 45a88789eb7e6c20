// The platform's text object: composes texts with indices and stacked parts, evaluates their
// fields, turns rich text into plain text, formats numbers, lays texts out as geometry and edits the
// text of a bound edit control. Also known as the formatted-text object, the text-field evaluator,
// the two-level text composer, the name formatter, the number formatter and the text builder.
//
// Rich form. The composed text marks its parts like this:
//   "^{x}"   x as a superscript (upper index)
//   "_{x}"   x as a subscript (lower index)
//   "{a/b}"  a stacked over b with a bar between them (fractions, two-level texts)
//   "{a#b}"  a stacked over b without a bar
//   "\c"     the character c itself, for c one of \ { } ^ _ / #; any other backslash is itself
// A line break ("\n" or "\r\n") starts a new line. A brace that opens no well-formed part, such
// as the "{{" of a field, is an ordinary character. The Add operations escape what they are given,
// so any text added comes back unchanged in the plain form.
// Plain form (GetText): indices become their text, written with the Unicode superscript or
// subscript characters when every character has one ("m^{3}" gives "m³"); stacked parts become
// "a/b"; escapes become their character.
//
// Fields "{{Name}}" and "{{round(...)}}" (kyrTextFields.h) are evaluated over the property source
// when one is set; without a source they stay as written.
//
// Slots (0-based): 0 SetText  1 GetText  2 GetComposedText  3 AddText  4 AddSubscript
//   5 AddSuperscript  6 AddFraction  7 AddTwoLevel  8 Insert  9 FormatNumber  10 ToGeometry
//   11 BeginUpdate  12 EndUpdate  13 InsertObjectLink  14 Attach  15 Detach  16 SetPropertySource
#pragma once

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"
#include "kytyp/kyrBoundBlock.h"

inline constexpr IID IID_IKyTextConverter = KYR_GUID("00000001-0007-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyTextConverter = IID_IKyTextConverter;
// The same object under the names of the formatted-text control and of the number formatter.
inline constexpr CLSID CLSID_KyFormattedTextControl = KYR_GUID("7E6DFDF5-CDD0-43B4-AF6B-4A6CBE00E61B");
inline constexpr CLSID CLSID_KyNumberFormatter = KYR_GUID("000506E0-0706-0005-505E-7B0010070500");

// Insert and InsertObjectLink of a converter that no edit control is attached to.
#define KYR_E_TEXT_NOT_ATTACHED MAKE_HRESULT_CODE(0x8004BA30u)

// The edit control a converter works on; the control implements it and attaches itself. The text
// it gives and takes is in the rich form.
struct IKyTextEdit {
  virtual KyrStringW getEditText() = 0;
  // Replaces the selection (at an empty selection: inserts at the caret) and puts the caret after.
  virtual HRESULT replaceSelection(const wchar_t* text) = 0;
  // false: stop drawing and change notifications; true: draw again.
  virtual void setRedraw(bool on) = 0;
  // The content changed while redraw was off.
  virtual void notifyChanged() = 0;

 protected:
  ~IKyTextEdit() = default;
};

struct IKyTextConverter {
  // Starts the text anew. A text beginning with "{\rtf" is read as rich text format (indices kept
  // in the rich form); any other text is taken as rich form.
  virtual HRESULT SetText(const wchar_t* text) = 0;
  // The plain form, fields evaluated.
  virtual KyrStringW GetText() = 0;
  // The rich form as composed.
  virtual KyrStringW GetComposedText() = 0;
  virtual HRESULT AddText(const wchar_t* text) = 0;
  virtual HRESULT AddSubscript(const wchar_t* text) = 0;
  virtual HRESULT AddSuperscript(const wchar_t* text) = 0;
  // With the flag the fraction has its bar.
  virtual HRESULT AddFraction(const wchar_t* numerator, const wchar_t* denominator, bool flag) = 0;
  // flag 1: upper over lower with a bar; 0: without.
  virtual HRESULT AddTwoLevel(const wchar_t* upper, const wchar_t* lower, int32_t flag) = 0;
  // Puts the text (rich form) at the attached edit's selection; KYR_E_TEXT_NOT_ATTACHED without one.
  virtual HRESULT Insert(const wchar_t* text) = 0;
  // Sets the text to kyrFormatNumber(value, accuracy) and answers it.
  virtual KyrStringW FormatNumber(double value, double accuracy) = 0;
  // Lays text out (its text in the rich form or rich text format, fields evaluated): one text entry
  // per run, lines for the bars. block spans the layout along the text: its first edge is the
  // width, its second the height. S_FALSE (no entries, empty block) for an empty text, E_INVALIDARG
  // for a position, direction or height that is not finite or a height not above zero.
  virtual HRESULT ToGeometry(const kyrText& text, KyrGeomEntArray& entries, _kyrBoundBlock& block) = 0;
  // Calls nest; the outermost pair turns the attached edit's redraw off and on again, and with
  // notify true tells it that its content changed. S_FALSE for an EndUpdate without BeginUpdate.
  virtual HRESULT BeginUpdate() = 0;
  virtual HRESULT EndUpdate(bool notify) = 0;
  // Inserts at the attached edit's selection a field that shows the property of a drawing object
  // ("{{property@object guid}}", evaluated by GetText). The option and the info text change
  // nothing here. E_POINTER for no object, E_INVALIDARG for an object outside the drawings or no property.
  virtual HRESULT InsertObjectLink(DWORD option, IKyObject* object, const wchar_t* info, const wchar_t* property) = 0;
  // The edit is not counted: it detaches itself before it goes.
  virtual HRESULT Attach(IKyTextEdit* edit) = 0;
  virtual void Detach() = 0;
  // The object whose properties fill the fields (null: none). Held weakly.
  virtual HRESULT SetPropertySource(IKyObject* source) = 0;

  // Names other parts of the system use.
  KyrStringW toPlain(const wchar_t* text) {
    SetText(text);
    return GetText();
  }
  HRESULT InsertText(const wchar_t* text) { return Insert(text); }

 protected:
  ~IKyTextConverter() = default;
};

HRESULT kyrCreateTextConverter(IKyObject** object);

struct IKyObjectsManager;
// Registers the text object under its three class ids (the platform does this at start).
void kyrRegisterTextConverter(IKyObjectsManager* manager);

// The rich form and RTF, for edits that keep rich text: indices become raised and lowered runs,
// stacked parts an upper index over a lower one, line breaks paragraphs. The RTF names no font,
// size or colour, so text put into an edit takes the format at its caret.
KyrStringW kyrRichFormToRtf(const wchar_t* rich);
KyrStringW kyrRtfToRichForm(const wchar_t* rtf);
