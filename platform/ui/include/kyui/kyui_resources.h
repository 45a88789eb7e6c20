// Dialog templates, string tables and bitmaps that each module defines in code, and the user-interface language.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "kyui/kyui_messages.h"

// Languages of the resources; the platform context sets the current one.
enum KyUiLanguage : int { kyUiEnglish = 0, kyUiRussian = 1, kyUiSpanish = 2 };
void kyUiSetLanguage(int language);
int kyUiLanguage();

// One text in the three languages; a missing translation falls back to English.
struct KyUiText {
  std::wstring en, ru, es;
  KyUiText() = default;
  KyUiText(const wchar_t* e) : en(e ? e : L"") {}
  KyUiText(std::wstring e, std::wstring r = {}, std::wstring s = {}) : en(std::move(e)), ru(std::move(r)), es(std::move(s)) {}
  const std::wstring& pick(int language) const;
};

// Window classes of template controls, as the Windows templates name them.
#define KYUI_BUTTON L"Button"
#define KYUI_EDIT L"Edit"
#define KYUI_STATIC L"Static"
#define KYUI_COMBOBOX L"ComboBox"
#define KYUI_LISTBOX L"ListBox"
#define KYUI_LISTVIEW L"SysListView32"
#define KYUI_TREEVIEW L"SysTreeView32"
#define KYUI_TABCONTROL L"SysTabControl32"
#define KYUI_UPDOWN L"msctls_updown32"
#define KYUI_PROGRESS L"msctls_progress32"
#define KYUI_TOOLTIPS L"tooltips_class32"
#define KYUI_DIALOG L"#32770"

// A control of a dialog template; position and size in dialog units.
struct KyUiControlDef {
  std::wstring cls;
  int id = IDC_STATIC;
  KyUiText text;
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  UINT image = 0;  // bitmap or icon resource a picture shows (SS_BITMAP, SS_ICON); its size sizes the control
};

struct KyUiDialogTemplate {
  UINT id = 0;
  KyUiText caption;
  int cx = 0, cy = 0;  // dialog units
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  std::wstring font = L"MS Shell Dlg";
  int fontSize = 8;
  std::vector<KyUiControlDef> controls;
};

struct KyUiStringDef {
  UINT id;
  KyUiText text;
};

// Dialog units become pixels with one fixed base unit, whatever the template's font: the 8-point dialog
// font's 6 x 13 average character, so x * 6 / 4 and y * 13 / 8, rounded to the nearest pixel.
inline constexpr int kyUiBaseUnitX = 6, kyUiBaseUnitY = 13;
int kyUiDluToPixelsX(int x);
int kyUiDluToPixelsY(int y);

// Registration per module name (e.g. "VeskUtils"); registering a number again replaces it.
void kyUiRegisterDialog(const char* module, KyUiDialogTemplate tmpl);
void kyUiRegisterStrings(const char* module, std::initializer_list<KyUiStringDef> strings);
void kyUiRegisterBitmap(const char* module, UINT id, int width, int height);
void kyUiRegisterIcon(const char* module, UINT id, int size = 16);
void kyUiUnregisterModule(const char* module);

// Every registered dialog template with its module: the modules in registration order, each one's by number.
struct KyUiRegisteredDialog {
  std::string module;
  KyUiDialogTemplate dialog;
};
std::vector<KyUiRegisteredDialog> kyUiRegisteredDialogs();
// What a template control is to the person who answers it: "edit", "check box", "default button",
// "picture", "label"...; the class name for a class the user interface does not know.
std::string kyUiControlKind(const KyUiControlDef& control);

// Lookups search the current resource module first, then every module in registration order.
const KyUiDialogTemplate* kyUiFindDialog(UINT id);
bool kyUiLoadString(UINT id, std::wstring* text);
bool kyUiFindBitmap(UINT id, SIZE* size);
bool kyUiFindIcon(UINT id, int* size);

// The module whose resources a dialog or a string load means first (as the resource handle does).
void kyUiSetResourceModule(const char* module);
const char* kyUiResourceModule();
class KyUiResourceScope {
 public:
  explicit KyUiResourceScope(const char* module);
  ~KyUiResourceScope();
  KyUiResourceScope(const KyUiResourceScope&) = delete;
  KyUiResourceScope& operator=(const KyUiResourceScope&) = delete;

 private:
  std::string m_previous;
};
// The name the platform's runtime gives the same switch.
using KyrResourceScope = KyUiResourceScope;
