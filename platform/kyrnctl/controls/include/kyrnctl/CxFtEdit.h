// The formatted edit: a rich-edit control ("RichEdit20W") with the platform's text converter
// attached, a value history in the settings, a binding to an object's property, number values and
// its own commands and context menu.
//
// The context menu: on WM_CONTEXTMENU the control makes a popup menu, sends itself message 0xBF1
// with the menu (a derived editor appends its own items there), appends its edit, format and
// symbol commands (40120-40199), tracks the menu and runs the chosen command. The special symbol
// (40159) inserts the symbol last chosen from the list (40160 on), the degree sign at first.
#pragma once

#include <string>
#include <vector>

#include "kyrcore/KyObject.h"
#include "kytyp/IKyTextConverter.h"
#include "kyui/kyui.h"

inline constexpr UINT kyFtContextMenuMsg = 0x0BF1;
// The control's own commands: editing, character and paragraph formats, symbols.
inline constexpr UINT kyFtCmdCopy = 40120, kyFtCmdCut = 40121, kyFtCmdPaste = 40122, kyFtCmdBold = 40123,
                      kyFtCmdItalic = 40124, kyFtCmdUnderline = 40125, kyFtCmdStrikeout = 40126,
                      kyFtCmdSuperscript = 40128, kyFtCmdSubscript = 40129, kyFtCmdBaseline = 40130,
                      kyFtCmdAlignLeft = 40131, kyFtCmdAlignCenter = 40132, kyFtCmdAlignRight = 40133,
                      kyFtCmdAlignJustify = 40134, kyFtCmdUndo = 40139, kyFtCmdDelete = 40140, kyFtCmdSelectAll = 40144,
                      kyFtCmdSpacingSingle = 40145, kyFtCmdSpacingOneHalf = 40146, kyFtCmdSpacingDouble = 40147,
                      kyFtCmdAutoColor = 40157, kyFtCmdSymbol = 40159, kyFtCmdSymbolFirst = 40160,
                      kyFtCmdDefaultFormat = 40169, kyFtCmdClearFormatting = 40199, kyFtCmdLast = 40199;
// The format switches: what a user may type and whether the value is checked as typed.
enum KyFtSwitch : int {
  kyFtAllowDecimal = 0,   // a decimal point or comma
  kyFtAllowExponent = 1,  // "e" and "E"
  kyFtAllowLetters = 2,   // letters (units, names)
  kyFtCheckValue = 3,     // a text that is no number turns red (250, 0, 0)
};
inline constexpr COLORREF kyFtInvalidColor = RGB(250, 0, 0);

class CxFtEdit : public CRichEditCtrl, public IKyTextEdit {
 public:
  CxFtEdit();
  ~CxFtEdit() override;

  // Creates the "RichEdit20W" window; the control is ready as a subclassed one.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  // Rich text format is read as such; any other text is taken as it stands.
  void SetText(const wchar_t* text);
  // The plain text, paragraphs separated by CR LF.
  KyrStringW GetText() const;
  // The number in the text (a point or a comma before the decimals, blanks around ignored);
  // false, value untouched, when the text is no number.
  bool GetValue(double& value) const;
  // precision below 0: as short as the value needs.
  void SetValue(double value, int precision = -1);

  // The value history of the field: kept under section and key of the settings, newest first.
  HRESULT SetHistory(const wchar_t* section, const wchar_t* key, int capacity = 10, int mode = 7);
  HRESULT AddToHistory();
  std::vector<std::wstring> GetHistory() const;

  // Binds the field to a property of an object (request: the object's own property number); the
  // converter's fields and object links read that object. Held weakly: null unbinds.
  HRESULT SetObject(IKyObject* object, int request, int reserved = 0);
  IKyObject* GetObject() const;
  int GetObjectRequest() const { return m_request; }

  // The text object working on this field; owned by the field (not counted for the caller).
  IKyTextConverter* GetTextConverter();
  // The selected text as it stands in the control.
  KyrStringW GetSelText2() const;
  // Puts a symbol (text in the rich form) at the selection.
  HRESULT InsertSymbol(const wchar_t* symbol);

  void SetFormatSwitch(int which, bool on);
  bool GetFormatSwitch(int which) const;

  // Nested: the outermost unlock draws the control again, once.
  void LockRedraw();
  void UnlockRedraw();
  int RedrawLockCount() const { return m_redrawLock; }

  // The symbols the context menu offers, in command order from kyFtCmdSymbolFirst.
  static const std::vector<std::wstring>& Symbols();

  // IKyTextEdit
  KyrStringW getEditText() override;
  HRESULT replaceSelection(const wchar_t* text) override;
  void setRedraw(bool on) override;
  void notifyChanged() override;

 protected:
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnContextMenu(CWnd* wnd, CPoint point);
  void OnFtCommand(UINT id);
  void OnDestroy();

 private:
  void initialise();
  void checkValue();
  void toggleEffect(DWORD effect);
  void paragraph(const PARAFORMAT2& pf);

  MObjPtr<IKyObject> m_converterObject;
  IKyTextConverter* m_converter = nullptr;
  KyWeakPtr<IKyObject> m_object;
  int m_request = 0;
  std::wstring m_historySection, m_historyKey;
  int m_historyCapacity = 10, m_historyMode = 7;
  bool m_switches[4] = {true, true, true, false};
  int m_redrawLock = 0;
  bool m_initialised = false;
  size_t m_lastSymbol = 0;

  DECLARE_MESSAGE_MAP()
};
