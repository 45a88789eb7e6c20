// The dialogs' flat tool bar: takes the place of a placeholder control and shows the buttons of the
// platform's dialog tool bar (resource 2194: "Options", "GOST", "Help"), each sending its command to
// the dialog. Tool tips are asked of the dialog (TTN_NEEDTEXTW with the command as the tool id).
#pragma once

#include <vector>

#include "kyui/kyui.h"

// The flat dialog tool bar resource and its buttons' own commands.
inline constexpr UINT kyDialogToolBar = 2194;
inline constexpr UINT kyToolOptions = 32811;
inline constexpr UINT kyToolGost = 32812;
inline constexpr UINT kyToolHelp = 32813;
// Product flag under which the "GOST" button is not shown.
inline constexpr DWORD kyProductNoGost = 0x4000000;

class CxToolBar : public CWnd {
 public:
  static constexpr int kButtonSize = 23;

  struct Button {
    UINT command = 0;
    UINT picture = 0;  // the button of resource 2194 whose picture it shows (32811 ...), or the caller's
    CButton* window = nullptr;
  };

  CxToolBar() = default;
  ~CxToolBar() override;

  // Stands in the placeholder's rectangle with its id; the placeholder goes. FALSE when the parent has
  // no such control or the bar exists already. setting and flag are kept as given.
  BOOL Create(CWnd* parent, UINT placeholderId, DWORD setting, BOOL flag);
  using CWnd::Create;
  // The buttons of the flat tool bar in its order: Options, GOST and Help, each sending the command
  // given for it (0: no such button); extra, when not 0, is one more button after them. The GOST
  // button is left out under the product flag kyProductNoGost.
  BOOL AddLeftBottomButons(UINT optionsCommand, UINT gostCommand, UINT helpCommand, UINT extra = 0);
  // One button with its picture; text is its caption (null: none).
  BOOL AddButton(UINT command, UINT picture, LPCTSTR text = nullptr, int flags = 0);
  // A gap between buttons: a button of command 0 with no window.
  BOOL AddSeparator();
  // Lays the buttons out from the bar's bottom-left corner, left to right.
  void UpdatePosition(int mode);

  int GetButtonCount() const { return int(m_buttons.size()); }
  const Button* GetButton(int index) const;
  const Button* FindButton(UINT command) const;
  // The text the tool tip of the command shows: what the dialog answers to TTN_NEEDTEXTW.
  CString GetToolTipText(UINT command);
  CToolTipCtrl* GetToolTips() { return &m_tips; }
  DWORD GetSetting() const { return m_setting; }
  BOOL GetFlag() const { return m_flag; }

  // The pictures of the buttons (not owned); the previous list.
  CImageList* SetImageList(CImageList* images);
  CImageList* GetImageList() const { return m_images; }
  // A button shown pressed (checked) or not; false for an unknown command.
  BOOL CheckButton(UINT command, BOOL checked);
  BOOL IsButtonChecked(UINT command) const;
  // The picture a button shows (an index into the image list); false (or 0) for an unknown command.
  BOOL SetButtonImage(UINT command, UINT image);
  UINT GetButtonImage(UINT command) const;
  // The caption of a button; false for an unknown command.
  BOOL SetButtonText(UINT command, LPCTSTR text);
  CString GetButtonText(UINT command) const;
  // Takes a button off the bar (its window goes); false for an unknown command.
  BOOL DeleteButton(UINT command);
  // Takes the separator at index off the bar; false when no separator stands there.
  BOOL DeleteSeparator(int index);

 protected:
  // The buttons' clicks go to the dialog as its own commands.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  std::vector<Button> m_buttons;
  CToolTipCtrl m_tips;
  DWORD m_setting = 0;
  BOOL m_flag = FALSE;
  CImageList* m_images = nullptr;
  std::vector<UINT> m_pressed;  // push buttons keep no check: the bar remembers which show pressed
};
