// Script lines that reach into objects as a user does with the mouse: the pick-first selection,
// grips and grip menus, context menus, double-click editing, the property panel, and new objects
// made by class.
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "cli/Host.h"
#include "cli/HostText.h"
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
bool targetObject(Host& host, const KyUiLine& line, kyrWorkID& id) {
  const kyrWorkIDArray selected = hostPickFirst();
  if (selected.GetSize() != 1)
    return failWith(host, "@" + line.name + ": select one object first (@sel); " + std::to_string(selected.GetSize()) +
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

// What "@sel" adds, resolved from its words.
struct SelArgs {
  enum class What { None, Box, Last, All, At } what = What::None;
  bool inside = false;  // a window, not a crossing
  KyGePoint3d p1, p2;
  bool byClass = false;
  IID cls{};
  std::string at;  // the point as written
};

bool parseSel(const KyUiLine& line, SelArgs& a, std::string& why) {
  using W = SelArgs::What;
  std::vector<std::string> w;
  const std::string usage =
      "@sel takes x,y | window P1 P2 | crossing P1 P2 | last | all [CLASS] | none: \"" + line.raw + "\"";
  if (!splitWords(line.argument, w) || w.empty()) return why = usage, false;
  const std::string what = w[0];
  if (what == "none" && w.size() == 1) {
    a.what = W::None;
  } else if ((what == "window" || what == "crossing") && w.size() == 3 && pointOf(w[1], a.p1) && pointOf(w[2], a.p2)) {
    a.what = W::Box;
    a.inside = what == "window";
  } else if (what == "last" && w.size() == 1) {
    a.what = W::Last;
  } else if (what == "all" && w.size() <= 2) {
    a.what = W::All;
    a.byClass = w.size() == 2;
    if (a.byClass && !hostClassId(w[1], a.cls)) return why = "@sel all: no class \"" + w[1] + "\"", false;
  } else if (w.size() == 1 && pointOf(what, a.p1)) {
    a.what = W::At;
    a.at = what;
  } else {
    return why = usage, false;
  }
  return true;
}

bool selDirective(Host& host, const KyUiLine&, const SelArgs& a) {
  using W = SelArgs::What;
  kyrWorkIDArray chosen = hostPickFirst();
  auto add = [&chosen](const kyrWorkID& id) {
    for (const kyrWorkID& have : chosen)
      if (have == id) return;
    chosen.Add(id);
  };
  if (a.what == W::None) {
    chosen.RemoveAll();
  } else if (a.what == W::Box) {
    for (const kyrWorkID& id : hostObjectsInBox(a.p1, a.p2, a.inside)) add(id);
  } else if (a.what == W::Last) {
    const kyrWorkIDArray all = hostAllObjects();
    if (all.GetSize() == 0) return failWith(host, "@sel last: the drawing has no object");
    add(all[all.GetSize() - 1]);
  } else if (a.what == W::All) {
    for (const kyrWorkID& id : a.byClass ? hostObjectsOfClass(a.cls) : hostAllObjects()) add(id);
  } else {
    const kyrWorkID id = hostObjectAt(a.p1);
    if (id.IsNull()) return failWith(host, "@sel: nothing at " + a.at);
    add(id);
  }
  hostSetPickFirst(chosen);
  host.print(hostCount(chosen.GetSize(), "object") + " selected");
  return true;
}

bool selectedDirective(Host& host, const KyUiLine&, const std::monostate&) {
  const kyrWorkIDArray selected = hostPickFirst();
  host.print(hostCount(selected.GetSize(), "object") + " selected");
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
bool withGrip(Host& host, const KyUiLine& line, const std::string& number, Then then) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  Grips grips(id);
  int64_t index = 0;
  if (!gripIndex(host, number, grips, index)) return false;
  return then(id, grips, index);
}

bool gripsDirective(Host& host, const KyUiLine& line, const std::monostate&) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  Grips grips(id);
  host.print(hostCount(grips.count(), "grip") + " of " + hostClassName(id));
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

// "@grip N x,y" drags to a point, "@grip N @dx,dy" by an offset.
struct GripArgs {
  std::string number;
  KyGePoint3d target;
  bool relative = false;
};

bool parseGrip(const KyUiLine& line, GripArgs& a, std::string& why) {
  std::vector<std::string> w;
  if (!splitWords(line.argument, w) || w.size() != 2 || !pointOf(w[1], a.target, &a.relative))
    return why = "@grip takes a grip number and x,y (to) or @dx,dy (by): \"" + line.raw + "\"", false;
  a.number = w[0];
  return true;
}

bool gripDirective(Host& host, const KyUiLine& line, const GripArgs& a) {
  return withGrip(host, line, a.number, [&](const kyrWorkID& id, Grips& grips, int64_t index) {
    const KyGePoint3d from = grips.at(index);
    const KyGePoint3d to = a.relative ? from + (a.target - KyGePoint3d::kOrigin) : a.target;
    const KyGeVector3d offset = to - from;
    const HRESULT hr = asStep(L"GRIP", id, kKyCmdMode_Transform, [&] {
      if (grips.objects.GetSize()) {
        KyGripData* grip = grips.objects[index];
        KyPickResult drag;
        drag.m_point = to;
        drag.m_cursor = to;
        // The object the dragged point rests on (not the one dragged), as the cursor's snap names it.
        drag.m_id = hostObjectAt(to);
        if (drag.m_id == id) drag.m_id = kyrWorkID();
        grip->OnPick(drag);
        KyGripDataArray moved;
        moved.Add(grip);
        return grips.entity->moveGrips(moved, offset, 0);
      }
      kyrIntArray indices;
      indices.Add(int32_t(index));
      return grips.entity->moveGripPointsAt(indices, offset);
    });
    if (FAILED(hr)) return failWith(host, hostClassName(id) + " refused the move of grip " + a.number + "; left as it was");
    host.print("Grip " + a.number + " moved to " + pointText(to) + ".");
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

// The item as written: the whole argument.
bool parseItem(const KyUiLine& line, std::string& item, std::string&) {
  item = line.argument;
  return true;
}

bool ctxmenuDirective(Host& host, const KyUiLine& line, const std::string& item) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  MObjPtr<IKyEntity> entity = hostEntity(id);
  KyContextMenuItemArray items;
  if (entity) entity->getContextMenu(items);
  if (item.empty()) {
    host.print(hostCount(items.GetSize(), "menu item") + " of " + hostClassName(id));
    printMenu(host, items, "");
    return true;
  }
  return runMenuItem(host, items, item, id, nullptr);
}

// A grip number and, to run it, an item of its menu.
bool parseGripMenu(const KyUiLine& line, std::vector<std::string>& w, std::string& why) {
  if (!splitWords(line.argument, w) || w.empty() || w.size() > 2)
    return why = "@gripmenu takes a grip number and an item: \"" + line.raw + "\"", false;
  return true;
}

bool gripmenuDirective(Host& host, const KyUiLine& line, const std::vector<std::string>& w) {
  return withGrip(host, line, w[0], [&](const kyrWorkID& id, Grips& grips, int64_t index) {
    KyGripData* grip = grips.objects.GetSize() ? grips.objects[index] : nullptr;
    KyContextMenuItemArray items;
    if (grip) grip->GetMenu(items);
    if (w.size() == 1) {
      host.print(hostCount(items.GetSize(), "menu item") + " of grip " + w[0]);
      printMenu(host, items, "");
      return true;
    }
    return runMenuItem(host, items, w[1], id, grip);
  });
}

// "@gripclick N": a click on a grip that acts on a click (no drag, no menu).
bool parseGripClick(const KyUiLine& line, std::string& number, std::string& why) {
  std::vector<std::string> w;
  if (!splitWords(line.argument, w) || w.size() != 1)
    return why = "@gripclick takes a grip number: \"" + line.raw + "\"", false;
  number = w[0];
  return true;
}

bool gripclickDirective(Host& host, const KyUiLine& line, const std::string& number) {
  return withGrip(host, line, number, [&](const kyrWorkID& id, Grips& grips, int64_t index) {
    KyGripData* grip = grips.objects.GetSize() ? grips.objects[index] : nullptr;
    if (!grip) return failWith(host, "grip " + number + " of " + hostClassName(id) + " takes no click");
    // As on screen, the click ends the selection that showed the grips before its command starts.
    hostSetPickFirst(kyrWorkIDArray());
    return host.runAnswered("GRIPCLICK", [&] { return grip->OnCommand(0); });
  });
}

// ---- double-click ----

// Where the double-click is, when given.
struct EditArgs {
  bool given = false;
  KyGePoint3d at = KyGePoint3d::kOrigin;
};

bool parseEdit(const KyUiLine& line, EditArgs& a, std::string& why) {
  a.given = !line.argument.empty();
  if (a.given && !pointOf(line.argument, a.at)) return why = "@edit takes an optional x,y: \"" + line.raw + "\"", false;
  return true;
}

bool editDirective(Host& host, const KyUiLine& line, const EditArgs& a) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  MObjPtr<IKyEntity> entity = hostEntity(id);
  if (!entity) return failWith(host, "@edit: the object is no entity");
  KyGePoint3d at = a.at;
  if (!a.given) {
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

bool propsDirective(Host& host, const KyUiLine& line, const std::monostate&) {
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

bool parsePropertyName(const KyUiLine& line, std::string& name, std::string& why) {
  if (line.argument.empty()) return why = "@getprop takes a property name", false;
  name = line.argument;
  return true;
}

bool getpropDirective(Host& host, const KyUiLine& line, const std::string& name) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  std::string value, error;
  if (!hostGetProperty(id, name, value, error)) return failWith(host, "@getprop: " + error);
  host.print(name + " = " + value);
  return true;
}

// A name and one value, quoted when it has blanks.
struct SetpropArgs {
  std::string name, value;
};

bool parseSetprop(const KyUiLine& line, SetpropArgs& a, std::string& why) {
  std::vector<std::string> w;
  // A quoted name may hold blanks: "@setprop "Marker position" Start".
  if (!line.argument.empty() && line.argument[0] == '"') {
    if (!splitWords(line.argument, w) || w.size() != 2)
      return why = "@setprop takes a name and one value (quoted when it has blanks): \"" + line.raw + "\"", false;
    a.name = w[0];
    a.value = w[1];
    return true;
  }
  const size_t blank = line.argument.find_first_of(" \t");
  if (blank == std::string::npos || !splitWords(line.argument.substr(blank), w) || w.size() != 1)
    return why = "@setprop takes a name and one value (quoted when it has blanks): \"" + line.raw + "\"", false;
  a.name = line.argument.substr(0, blank);
  a.value = w[0];
  return true;
}

bool setpropDirective(Host& host, const KyUiLine& line, const SetpropArgs& a) {
  kyrWorkID id;
  if (!targetObject(host, line, id)) return false;
  std::string error;
  const bool ok = asStep(L"PROPERTIES", id, 0, [&] { return hostSetProperty(id, a.name, a.value, error); });
  if (!ok) return failWith(host, "@setprop: " + error);
  std::string value;
  if (hostGetProperty(id, a.name, value, error)) host.print(a.name + " = " + value);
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

// A class and the properties its new object gets.
struct CreateArgs {
  std::string className;
  IID cls{};
  std::vector<std::pair<std::string, std::string>> pairs;
};

bool parseCreate(const KyUiLine& line, CreateArgs& a, std::string& why) {
  std::vector<std::string> w;
  if (!splitWords(line.argument, w) || w.empty())
    return why = "@create takes a class and NAME=VALUE pairs: \"" + line.raw + "\"", false;
  a.className = w[0];
  if (!hostClassId(w[0], a.cls)) return why = "@create: no class \"" + w[0] + "\"", false;
  for (size_t i = 1; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    if (eq == std::string::npos || eq == 0) return why = "@create: NAME=VALUE expected: \"" + w[i] + "\"", false;
    a.pairs.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
  }
  return true;
}

bool createDirective(Host& host, const KyUiLine&, const CreateArgs& a) {
  std::string error;
  kyrWorkID made;
  {
    KyrUndoStepScope step(L"CREATE");
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(a.cls, 0) : nullptr, false);
    if (!object || FAILED(gpKyObjManager->addToDocument(object, nullptr))) {
      error = "@create: the " + a.className + " cannot be made";
    } else {
      made = object->ID();
      if (!setAll(made, a.pairs, error)) {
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

bool contextDirective(Host& host, const KyUiLine&, const std::monostate&) {
  if (!gpKyContext) return failWith(host, "@context: no platform context");
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%08X", unsigned(gpKyContext->getProductFlags()));
  const int language = gpKyContext->getLanguage();
  const char* code = language == kyLanguageRussian ? "ru" : language == kyLanguageSpanish ? "es" : "en";
  host.print("product kind " + std::to_string(gpKyContext->getProductKind()) + ", flags " + flags + ", language " + code);
  return true;
}

bool anyArgument(const KyUiLine&, std::monostate&, std::string&) { return true; }
}  // namespace

void registerDoubleClickLine(Host& host, const void* owner);

void registerObjectDirectives(Host& host, const void* owner) {
  using K = KyUiLineKind;
  Host::lines().addSection(KyUiLineSection{
      kHostObjectLines, "Objects (as with the mouse; a line that fails names the reason):",
      "A command that takes objects (MOVE, COPY, ERASE...) takes the selection instead of asking, and empties it. "
      "The lines on \"the object\" act on the one object selected. Grip drags, menu items, edits, property sets "
      "and creations are each one undo step.",
      20, owner});
  host.addLine<SelArgs>(owner, "sel", K::Now, kHostObjectLines,
                        {{"@sel x,y", "adds the object nearest to x,y to the pick-first selection"},
                         {"@sel window P1 P2", "adds the objects lying inside the box of corners P1, P2"},
                         {"@sel crossing P1 P2", "adds the objects meeting the box"},
                         {"@sel last", "adds the object added last"},
                         {"@sel all [CLASS]", "adds every object (of the class: class name, display name such as "
                                              "Line, or {class id})"},
                         {"@sel none", "empties the selection"}},
                        parseSel, selDirective);
  host.addLine<std::monostate>(owner, "selected", K::Now, kHostObjectLines,
                               {{"@selected", "lists the selected objects"}}, anyArgument, selectedDirective);
  host.addLine<std::monostate>(owner, "grips", K::Now, kHostObjectLines,
                               {{"@grips", "lists the object's grips: number, point, \"menu\" if any"}},
                               anyArgument, gripsDirective);
  host.addLine<GripArgs>(owner, "grip", K::Now, kHostObjectLines,
                         {{"@grip N x,y", "drags the object's grip N to x,y"}, {"@grip N @dx,dy", "drags it by dx,dy"}},
                         parseGrip, gripDirective);
  host.addLine<std::vector<std::string>>(owner, "gripmenu", K::Now, kHostObjectLines,
                                         {{"@gripmenu N [ITEM]", "lists the menu of grip N, or runs its ITEM"}},
                                         parseGripMenu, gripmenuDirective);
  host.addLine<std::string>(owner, "gripclick", K::Now, kHostObjectLines,
                            {{"@gripclick N", "clicks grip N of the object (a grip that starts a command runs it, "
                                              "answered by the next lines)"}},
                            parseGripClick, gripclickDirective);
  host.addLine<std::string>(owner, "ctxmenu", K::Now, kHostObjectLines,
                            {{"@ctxmenu [ITEM]", "lists the object's context menu, or runs its ITEM; ITEM is a path "
                                                 "of positions (\"1/0\") or captions (\"Edit/Flip\"); an item's "
                                                 "command runs as a command line, answered by the next lines"}},
                            parseItem, ctxmenuDirective);
  host.addLine<EditArgs>(owner, "edit", K::Now, kHostObjectLines,
                         {{"@edit [x,y]", "double-clicks the object: its own editor, whose dialogs take the dialog "
                                          "answers queued before (below)"}},
                         parseEdit, editDirective);
  host.addLine<std::monostate>(owner, "props", K::Now, kHostObjectLines,
                               {{"@props", "lists the object's properties: name (kind) = value"}}, anyArgument,
                               propsDirective);
  host.addLine<std::string>(owner, "getprop", K::Now, kHostObjectLines, {{"@getprop NAME", "prints one property"}},
                            parsePropertyName, getpropDirective);
  host.addLine<SetpropArgs>(owner, "setprop", K::Now, kHostObjectLines,
                            {{"@setprop NAME VALUE", "sets one property (quote a name or value with blanks); a name it lacks, "
                                                     "a read-only property or a value of the wrong kind fails and "
                                                     "changes nothing. Angles are in degrees, yes/no as Yes/No, "
                                                     "colours as numbers (0xFE000000 by layer)."}},
                            parseSetprop, setpropDirective);
  host.addLine<CreateArgs>(owner, "create", K::Now, kHostObjectLines,
                           {{"@create CLASS [NAME=VALUE...]", "makes an object of the class with those properties, "
                                                              "adds it to the drawing and selects it"}},
                           parseCreate, createDirective);
  host.addLine<std::monostate>(owner, "context", K::Now, kHostScriptLines,
                               {{"@context", "prints the product kind, flags and language the platform reports"}},
                               anyArgument, contextDirective);
  registerPlanDirectives(host, owner);
  registerDoubleClickLine(host, owner);
}
