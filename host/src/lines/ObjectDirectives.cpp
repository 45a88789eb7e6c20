// Script lines that reach into objects as a user does with the mouse: the pick-first selection,
// grips and grip menus, context menus, double-click editing, the property panel, and new objects
// made by class.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Host.h"
#include "cli/ScriptReader.h"
#include "drawing/HostDrawing.h"
#include "editing/HostObjects.h"
#include "HostProperties.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/KyGeometryParam.h"

namespace {
// Words of a directive's argument; quotes keep blanks (and may stand inside a word, as in
// Text="two words"), \" is a quote.
bool splitWords(const std::string& text, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool quoted = false, inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted && c == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
      word += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return false;
  if (inWord) words.push_back(word);
  return true;
}

bool pointOf(const std::string& text, KyGePoint3d& p, bool* relative = nullptr) {
  ScriptLine line;
  std::string error;
  if (!parseScriptLine(text, 0, &line, &error)) return false;
  const bool isRelative = line.kind == ScriptLineKind::RelativePoint;
  if (line.kind != ScriptLineKind::Point && !(relative && isRelative)) return false;
  if (relative) *relative = isRelative;
  p = KyGePoint3d(line.x, line.y, line.z);
  return true;
}

std::string pointText(const KyGePoint3d& p) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.12g,%.12g", p.x == 0.0 ? 0.0 : p.x, p.y == 0.0 ? 0.0 : p.y);
  std::string text = buffer;
  if (p.z != 0.0) {
    std::snprintf(buffer, sizeof buffer, ",%.12g", p.z);
    text += buffer;
  }
  return text;
}

bool failWith(Host& host, const std::string& message) {
  host.directiveError(message);
  return false;
}

// The one object the pick-first selection holds.
bool targetObject(Host& host, const ScriptLine& line, kyrWorkID& id) {
  const kyrWorkIDArray selected = hostPickFirst();
  if (selected.GetSize() != 1)
    return failWith(host, "@" + line.text + ": select one object first (@sel); " + std::to_string(selected.GetSize()) +
                              " selected");
  id = selected[0];
  return true;
}

// A change made from a script line: one undo step whose operation is the object (bits: what the
// operation is), the dependents updated inside it.
template <class F>
auto asStep(const wchar_t* name, const kyrWorkID& id, DWORD bits, F change) {
  KyrUndoStepScope step(name);
  kyrWorkIDArray ids;
  ids.Add(id);
  HostOperationScope operation(bits, ids);
  auto result = change();
  if (gpKyObjManager) gpKyObjManager->updateAll();
  return result;
}

// ---- selection ----

bool selDirective(Host& host, const ScriptLine& line) {
  std::vector<std::string> w;
  if (!splitWords(line.argument, w) || w.empty())
    return failWith(host, "@sel takes x,y | window P1 P2 | crossing P1 P2 | last | all [CLASS] | none: \"" + line.raw + "\"");
  kyrWorkIDArray chosen = hostPickFirst();
  auto add = [&chosen](const kyrWorkID& id) {
    for (const kyrWorkID& have : chosen)
      if (have == id) return;
    chosen.Add(id);
  };
  const std::string what = w[0];
  KyGePoint3d p1, p2;
  if (what == "none" && w.size() == 1) {
    chosen.RemoveAll();
  } else if ((what == "window" || what == "crossing") && w.size() == 3 && pointOf(w[1], p1) && pointOf(w[2], p2)) {
    for (const kyrWorkID& id : hostObjectsInBox(p1, p2, what == "window")) add(id);
  } else if (what == "last" && w.size() == 1) {
    const kyrWorkIDArray all = hostAllObjects();
    if (all.GetSize() == 0) return failWith(host, "@sel last: the drawing has no object");
    add(all[all.GetSize() - 1]);
  } else if (what == "all" && w.size() <= 2) {
    IID cls;
    if (w.size() == 2 && !hostClassId(w[1], cls)) return failWith(host, "@sel all: no class \"" + w[1] + "\"");
    for (const kyrWorkID& id : w.size() == 2 ? hostObjectsOfClass(cls) : hostAllObjects()) add(id);
  } else if (w.size() == 1 && pointOf(what, p1)) {
    const kyrWorkID id = hostObjectAt(p1);
    if (id.IsNull()) return failWith(host, "@sel: nothing at " + what);
    add(id);
  } else {
    return failWith(host, "@sel takes x,y | window P1 P2 | crossing P1 P2 | last | all [CLASS] | none: \"" + line.raw + "\"");
  }
  hostSetPickFirst(chosen);
  host.print(std::to_string(chosen.GetSize()) + " object(s) selected");
  return true;
}

bool selectedDirective(Host& host, const ScriptLine&) {
  const kyrWorkIDArray selected = hostPickFirst();
  host.print(std::to_string(selected.GetSize()) + " object(s) selected");
  for (const kyrWorkID& id : selected) host.print("  " + hostClassName(id) + " " + kyrWideToUtf8(GuidToString(id.m_guid)));
  return true;
}

// ---- grips ----

// The object's grips: its grip objects when it has them, else its grip points.
struct Grips {
  MObjPtr<IKyEntity> entity;
  KyGripDataArray objects;
  KyrArray<KyGePoint3d> points;
  explicit Grips(const kyrWorkID& id) : entity(hostEntity(id)) {
    if (!entity) return;
    if (SUCCEEDED(entity->getGrips(objects, 1.0, 5, KyGeVector3d::kZAxis, 0)) && objects.GetSize()) return;
    kyrDeleteGrips(objects);
    entity->getGripPoints(points);
  }
  ~Grips() { kyrDeleteGrips(objects); }
  Grips(const Grips&) = delete;
  Grips& operator=(const Grips&) = delete;
  int64_t count() const { return objects.GetSize() ? objects.GetSize() : points.GetSize(); }
  KyGePoint3d at(int64_t i) const { return objects.GetSize() ? objects[i]->m_pnt : points[i]; }
};

bool gripIndex(Host& host, const std::string& text, const Grips& grips, int64_t& index) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || n < 0 || n >= grips.count())
    return failWith(host, "no grip \"" + text + "\" (the object has " + std::to_string(grips.count()) + ")");
  index = n;
  return true;
}

// The target object's grip numbered by the word, for then(id, grips, index).
template <class Then>
bool withGrip(Host& host, const ScriptLine& line, const std::string& number, Then then) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  Grips grips(id);
  int64_t index = 0;
  if (!gripIndex(host, number, grips, index)) return false;
  return then(id, grips, index);
}

bool gripsDirective(Host& host, const ScriptLine& line) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  Grips grips(id);
  host.print(std::to_string(grips.count()) + " grip(s) of " + hostClassName(id));
  for (int64_t i = 0; i < grips.count(); ++i) {
    std::string text = "  " + std::to_string(i) + ": " + pointText(grips.at(i));
    if (grips.objects.GetSize()) {
      KyGripData* g = grips.objects[i];
      KyContextMenuItemArray items;
      if (SUCCEEDED(g->GetMenu(items)) && items.GetSize()) text += " menu";
      if (!g->m_sTooltip.IsEmpty()) text += " \"" + kyrWideToUtf8(g->m_sTooltip.c_str()) + "\"";
    }
    host.print(text);
  }
  return true;
}

bool gripDirective(Host& host, const ScriptLine& line) {
  std::vector<std::string> w;
  KyGePoint3d target;
  bool relative = false;
  if (!splitWords(line.argument, w) || w.size() != 2 || !pointOf(w[1], target, &relative))
    return failWith(host, "@grip takes a grip number and x,y (to) or @dx,dy (by): \"" + line.raw + "\"");
  return withGrip(host, line, w[0], [&](const kyrWorkID& id, Grips& grips, int64_t index) {
    const KyGePoint3d from = grips.at(index);
    const KyGePoint3d to = relative ? from + (target - KyGePoint3d::kOrigin) : target;
    const KyGeVector3d offset = to - from;
    const HRESULT hr = asStep(L"GRIP", id, kKyCmdMode_Transform, [&] {
      if (grips.objects.GetSize()) {
        KyGripData* grip = grips.objects[index];
        KyPickResult drag;
        drag.m_point = to;
        grip->OnPick(drag);
        KyGripDataArray moved;
        moved.Add(grip);
        return grips.entity->moveGrips(moved, offset, 0);
      }
      kyrIntArray indices;
      indices.Add(int32_t(index));
      return grips.entity->moveGripPointsAt(indices, offset);
    });
    if (FAILED(hr)) return failWith(host, hostClassName(id) + " refused the move of grip " + w[0] + "; left as it was");
    host.print("Grip " + w[0] + " moved to " + pointText(to) + ".");
    return true;
  });
}

// ---- menus ----

void printMenu(Host& host, const KyContextMenuItemArray& items, const std::string& prefix) {
  for (int64_t i = 0; i < items.GetSize(); ++i) {
    const KyContextMenuItem& item = items[i];
    const std::string path = prefix + std::to_string(i);
    std::string text = "  " + path + ": " + kyrWideToUtf8(item.m_sCaption.c_str());
    if (!item.m_sCommand.IsEmpty()) text += "  [" + kyrWideToUtf8(item.m_sCommand.c_str()) + "]";
    if (item.m_bChecked) text += "  (checked)";
    if (!item.m_bEnabled) text += "  (disabled)";
    host.print(text);
    printMenu(host, item.m_subItems, path + "/");
  }
}

std::string plainCaption(const KyrStringW& caption) {
  std::string text;
  for (char c : kyrWideToUtf8(caption.c_str()))
    if (c != '&') text += c;
  return text;
}

// An item by "1/0" (positions) or "File/Open" (captions, any letter case, without '&').
const KyContextMenuItem* menuItem(const KyContextMenuItemArray& items, const std::string& path) {
  const KyContextMenuItemArray* level = &items;
  const KyContextMenuItem* item = nullptr;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    item = nullptr;
    char* end = nullptr;
    const long n = std::strtol(part.c_str(), &end, 10);
    if (!part.empty() && !*end) {
      if (n >= 0 && n < level->GetSize()) item = &(*level)[n];
    } else {
      for (const KyContextMenuItem& candidate : *level)
        if (lstrcmpiW(kyrUtf8ToWide(plainCaption(candidate.m_sCaption)).c_str(), kyrUtf8ToWide(part).c_str()) == 0) {
          item = &candidate;
          break;
        }
    }
    if (!item || slash == std::string::npos) return item;
    level = &item->m_subItems;
    start = slash + 1;
  }
}

// Runs an item: its command by name when it has one, else onCommand (grip menus only).
bool runMenuItem(Host& host, const KyContextMenuItemArray& items, const std::string& path, const kyrWorkID& id,
                 KyGripData* grip) {
  const KyContextMenuItem* item = menuItem(items, path);
  if (!item) return failWith(host, "the menu has no item \"" + path + "\"");
  if (!item->m_bEnabled) return failWith(host, "the menu item \"" + path + "\" is disabled");
  if (item->m_subItems.GetSize()) return failWith(host, "the menu item \"" + path + "\" opens a sub-menu");
  if (!item->m_sCommand.IsEmpty()) {
    // The command acts on the object, as it does after a right click.
    kyrWorkIDArray ids;
    ids.Add(id);
    hostSetPickFirst(ids);
    return host.runCommandText(kyrWideToUtf8(item->m_sCommand.c_str()));
  }
  if (!grip) return failWith(host, "the menu item \"" + path + "\" has no command");
  const HRESULT hr = asStep(L"GRIPMENU", id, 0, [&] { return grip->OnCommand(item->m_nCmdId); });
  if (FAILED(hr)) return failWith(host, "the menu item \"" + path + "\" failed");
  return true;
}

bool ctxmenuDirective(Host& host, const ScriptLine& line) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  MObjPtr<IKyEntity> entity = hostEntity(id);
  KyContextMenuItemArray items;
  if (entity) entity->getContextMenu(items);
  if (line.argument.empty()) {
    host.print(std::to_string(items.GetSize()) + " menu item(s) of " + hostClassName(id));
    printMenu(host, items, "");
    return true;
  }
  return runMenuItem(host, items, line.argument, id, nullptr);
}

bool gripmenuDirective(Host& host, const ScriptLine& line) {
  std::vector<std::string> w;
  if (!splitWords(line.argument, w) || w.empty() || w.size() > 2)
    return failWith(host, "@gripmenu takes a grip number and an item: \"" + line.raw + "\"");
  return withGrip(host, line, w[0], [&](const kyrWorkID& id, Grips& grips, int64_t index) {
    KyGripData* grip = grips.objects.GetSize() ? grips.objects[index] : nullptr;
    KyContextMenuItemArray items;
    if (grip) grip->GetMenu(items);
    if (w.size() == 1) {
      host.print(std::to_string(items.GetSize()) + " menu item(s) of grip " + w[0]);
      printMenu(host, items, "");
      return true;
    }
    return runMenuItem(host, items, w[1], id, grip);
  });
}

// ---- double-click ----

bool editDirective(Host& host, const ScriptLine& line) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  MObjPtr<IKyEntity> entity = hostEntity(id);
  if (!entity) return failWith(host, "@edit: the object is no entity");
  KyGePoint3d at = KyGePoint3d::kOrigin;
  if (!line.argument.empty() && !pointOf(line.argument, at)) return failWith(host, "@edit takes an optional x,y: \"" + line.raw + "\"");
  if (line.argument.empty()) {
    Grips grips(id);
    if (grips.count()) at = grips.at(0);
  }
  if (gpKyContext) gpKyContext->fireEditRequest(entity);
  const HRESULT hr = asStep(L"EDIT", id, 0, [&] { return entity->onEdit(at, 0); });
  if (FAILED(hr)) return failWith(host, "editing the " + hostClassName(id) + " failed");
  host.print(hr == S_OK ? "Edited." : "Edit cancelled.");
  return true;
}

// ---- properties ----

bool propsDirective(Host& host, const ScriptLine& line) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  host.print("Properties of " + hostClassName(id));
  for (const HostProperty& p : hostProperties(id)) {
    std::string value, error;
    if (!hostGetProperty(id, p.name, value, error)) value = "?";
    host.print("  " + p.name + " (" + hostPropertyKindName(p.kind) + (p.readOnly ? ", read-only" : "") + ") = " + value);
  }
  return true;
}

bool getpropDirective(Host& host, const ScriptLine& line) {
  kyrWorkID id;
  if (line.argument.empty()) return failWith(host, "@getprop takes a property name");
  if (!targetObject(host, line, id)) return false;
  std::string value, error;
  if (!hostGetProperty(id, line.argument, value, error)) return failWith(host, "@getprop: " + error);
  host.print(line.argument + " = " + value);
  return true;
}

bool setpropDirective(Host& host, const ScriptLine& line) {
  std::vector<std::string> w;
  const size_t blank = line.argument.find_first_of(" \t");
  if (blank == std::string::npos || !splitWords(line.argument.substr(blank), w) || w.size() != 1)
    return failWith(host, "@setprop takes a name and one value (quoted when it has blanks): \"" + line.raw + "\"");
  const std::string name = line.argument.substr(0, blank);
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  std::string error;
  const bool ok = asStep(L"PROPERTIES", id, 0, [&] { return hostSetProperty(id, name, w[0], error); });
  if (!ok) return failWith(host, "@setprop: " + error);
  std::string value;
  if (hostGetProperty(id, name, value, error)) host.print(name + " = " + value);
  return true;
}

// ---- new objects ----

// Sets NAME=VALUE pairs, retrying the refused ones while others get through: a pair may need the
// one after it first (a line's start cannot be set onto its end).
bool setAll(const kyrWorkID& id, std::vector<std::pair<std::string, std::string>> pairs, std::string& error) {
  while (!pairs.empty()) {
    std::vector<std::pair<std::string, std::string>> left;
    for (const auto& [name, value] : pairs)
      if (!hostSetProperty(id, name, value, error)) left.emplace_back(name, value);
    if (left.size() == pairs.size()) return false;
    pairs.swap(left);
  }
  error.clear();
  return true;
}

bool createDirective(Host& host, const ScriptLine& line) {
  std::vector<std::string> w;
  if (!splitWords(line.argument, w) || w.empty())
    return failWith(host, "@create takes a class and NAME=VALUE pairs: \"" + line.raw + "\"");
  IID cls;
  if (!hostClassId(w[0], cls)) return failWith(host, "@create: no class \"" + w[0] + "\"");
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t i = 1; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    if (eq == std::string::npos || eq == 0) return failWith(host, "@create: NAME=VALUE expected: \"" + w[i] + "\"");
    pairs.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
  }
  std::string error;
  kyrWorkID made;
  {
    KyrUndoStepScope step(L"CREATE");
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(cls, 0) : nullptr, false);
    if (!object || FAILED(gpKyObjManager->addToDocument(object, nullptr))) {
      error = "@create: the " + w[0] + " cannot be made";
    } else {
      made = object->ID();
      if (!setAll(made, pairs, error)) {
        gpKyObjManager->eraseObject(made);
        error = "@create: " + error;
      }
    }
    gpKyObjManager->updateAll();
  }
  if (!error.empty()) return failWith(host, error);
  kyrWorkIDArray ids;
  ids.Add(made);
  hostSetPickFirst(ids);
  host.print("Created " + hostClassName(made) + ".");
  return true;
}

// ---- the platform context ----

bool contextDirective(Host& host, const ScriptLine&) {
  if (!gpKyContext) return failWith(host, "@context: no platform context");
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%08X", unsigned(gpKyContext->getProductFlags()));
  const int language = gpKyContext->getLanguage();
  const char* code = language == kyLanguageRussian ? "ru" : language == kyLanguageSpanish ? "es" : "en";
  host.print("product kind " + std::to_string(gpKyContext->getProductKind()) + ", flags " + flags + ", language " + code);
  return true;
}
}  // namespace

void registerObjectDirectives(Host& host) {
  host.registerDirective("sel", &selDirective);
  host.registerDirective("selected", &selectedDirective);
  host.registerDirective("grips", &gripsDirective);
  host.registerDirective("grip", &gripDirective);
  host.registerDirective("gripmenu", &gripmenuDirective);
  host.registerDirective("ctxmenu", &ctxmenuDirective);
  host.registerDirective("edit", &editDirective);
  host.registerDirective("props", &propsDirective);
  host.registerDirective("getprop", &getpropDirective);
  host.registerDirective("setprop", &setpropDirective);
  host.registerDirective("create", &createDirective);
  host.registerDirective("context", &contextDirective);
}
