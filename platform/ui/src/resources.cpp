// Registered dialog templates, string tables, bitmaps and icons, and the language they are read in.
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "kyui/kyui_resources.h"
#include "kyrrt/KyrText.h"

namespace {
struct Module {
  std::string name;
  std::map<UINT, KyUiDialogTemplate> dialogs;
  std::map<UINT, KyUiText> strings;
  std::map<UINT, SIZE> bitmaps;
  std::map<UINT, int> icons;
};
struct Registry {
  std::mutex mutex;
  std::vector<Module> modules;  // registration order
  Module& module(const char* name) {
    const std::string n = name ? name : "";
    for (Module& m : modules)
      if (m.name == n) return m;
    modules.push_back(Module{n, {}, {}, {}, {}});
    return modules.back();
  }
};
Registry& registry() {
  static Registry r;
  return r;
}
std::atomic<int> gLanguage{kyUiEnglish};
thread_local std::string tCurrentModule;

// Current module first, then the others in registration order.
template <class Fn>
bool search(Fn&& fn) {
  Registry& r = registry();
  for (const Module& m : r.modules)
    if (m.name == tCurrentModule && fn(m)) return true;
  for (const Module& m : r.modules)
    if (m.name != tCurrentModule && fn(m)) return true;
  return false;
}
}  // namespace

void kyUiSetLanguage(int language) {
  gLanguage = (language == kyUiRussian || language == kyUiSpanish) ? language : kyUiEnglish;
}
int kyUiLanguage() { return gLanguage; }

const std::wstring& KyUiText::pick(int language) const {
  if (language == kyUiRussian && !ru.empty()) return ru;
  if (language == kyUiSpanish && !es.empty()) return es;
  return en;
}

int kyUiDluToPixelsX(int x) { return int(std::lround(double(x) * kyUiBaseUnitX / 4.0)); }
int kyUiDluToPixelsY(int y) { return int(std::lround(double(y) * kyUiBaseUnitY / 8.0)); }

void kyUiRegisterDialog(const char* module, KyUiDialogTemplate tmpl) {
  std::lock_guard lock(registry().mutex);
  const UINT id = tmpl.id;
  registry().module(module).dialogs[id] = std::move(tmpl);
}
void kyUiRegisterStrings(const char* module, std::initializer_list<KyUiStringDef> strings) {
  std::lock_guard lock(registry().mutex);
  Module& m = registry().module(module);
  for (const KyUiStringDef& s : strings) m.strings[s.id] = s.text;
}
void kyUiRegisterBitmap(const char* module, UINT id, int width, int height) {
  std::lock_guard lock(registry().mutex);
  registry().module(module).bitmaps[id] = SIZE{width < 0 ? 0 : width, height < 0 ? 0 : height};
}
void kyUiRegisterIcon(const char* module, UINT id, int size) {
  std::lock_guard lock(registry().mutex);
  registry().module(module).icons[id] = size;
}
void kyUiUnregisterModule(const char* module) {
  std::lock_guard lock(registry().mutex);
  auto& ms = registry().modules;
  const std::string n = module ? module : "";
  std::erase_if(ms, [&](const Module& m) { return m.name == n; });
}

std::vector<KyUiRegisteredDialog> kyUiRegisteredDialogs() {
  std::lock_guard lock(registry().mutex);
  std::vector<KyUiRegisteredDialog> all;
  for (const Module& m : registry().modules)
    for (const auto& [id, dialog] : m.dialogs) all.push_back({m.name, dialog});
  return all;
}

std::string kyUiControlKind(const KyUiControlDef& control) {
  const std::wstring& cls = control.cls;
  auto is = [&cls](const wchar_t* name) { return kyrFoldCase(cls) == kyrFoldCase(name); };
  if (is(KYUI_BUTTON)) {
    switch (control.style & BS_TYPEMASK) {
      case BS_DEFPUSHBUTTON: return "default button";
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: return "check box";
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return "radio button";
      case BS_GROUPBOX: return "group box";
      default: return "button";
    }
  }
  if (is(KYUI_STATIC)) {
    switch (control.style & SS_TYPEMASK) {
      case SS_BITMAP: return "picture";
      case SS_ICON: return "icon";
      case SS_BLACKRECT:
      case SS_GRAYRECT:
      case SS_WHITERECT:
      case SS_BLACKFRAME:
      case SS_GRAYFRAME:
      case SS_ETCHEDFRAME: return "frame";
      default: return "label";
    }
  }
  const struct {
    const wchar_t* cls;
    const char* kind;
  } kinds[] = {{KYUI_EDIT, "edit"},         {KYUI_COMBOBOX, "combo box"}, {KYUI_LISTBOX, "list box"},
               {KYUI_LISTVIEW, "list"},     {KYUI_TREEVIEW, "tree"},      {KYUI_TABCONTROL, "tabs"},
               {KYUI_UPDOWN, "spin"},       {KYUI_PROGRESS, "progress bar"}};
  for (const auto& k : kinds)
    if (is(k.cls)) return k.kind;
  return kyrWideToUtf8(cls);
}

const KyUiDialogTemplate* kyUiFindDialog(UINT id) {
  std::lock_guard lock(registry().mutex);
  const KyUiDialogTemplate* found = nullptr;
  search([&](const Module& m) {
    auto it = m.dialogs.find(id);
    if (it == m.dialogs.end()) return false;
    found = &it->second;
    return true;
  });
  return found;
}
bool kyUiLoadString(UINT id, std::wstring* text) {
  std::lock_guard lock(registry().mutex);
  return search([&](const Module& m) {
    auto it = m.strings.find(id);
    if (it == m.strings.end()) return false;
    if (text) *text = it->second.pick(gLanguage);
    return true;
  });
}
bool kyUiFindBitmap(UINT id, SIZE* size) {
  std::lock_guard lock(registry().mutex);
  return search([&](const Module& m) {
    auto it = m.bitmaps.find(id);
    if (it == m.bitmaps.end()) return false;
    if (size) *size = it->second;
    return true;
  });
}
bool kyUiFindIcon(UINT id, int* size) {
  std::lock_guard lock(registry().mutex);
  return search([&](const Module& m) {
    auto it = m.icons.find(id);
    if (it == m.icons.end()) return false;
    if (size) *size = it->second;
    return true;
  });
}

void kyUiSetResourceModule(const char* module) { tCurrentModule = module ? module : ""; }
const char* kyUiResourceModule() { return tCurrentModule.c_str(); }
KyUiResourceScope::KyUiResourceScope(const char* module) : m_previous(tCurrentModule) { kyUiSetResourceModule(module); }
KyUiResourceScope::~KyUiResourceScope() { tCurrentModule = m_previous; }
