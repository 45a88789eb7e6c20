// The listing of registered dialogs (DIALOGS, kyrcad --help dialogs).
#include "DialogList.h"

#include <algorithm>

#include "kyrrt/KyrText.h"
#include "kyui/kyui_resources.h"

namespace {
// The script line that answers a control of the kind; empty where nothing is answered.
std::string answerLine(const std::string& kind, int id) {
  const std::string n = std::to_string(id);
  if (id == IDOK) return "@press OK";
  if (id == IDCANCEL) return "@press Cancel";
  if (kind == "edit") return "@set " + n + " TEXT";
  if (kind == "check box") return "@check " + n + " 0|1";
  if (kind == "radio button" || kind == "button" || kind == "default button") return "@click " + n;
  if (kind == "combo box" || kind == "list box" || kind == "tabs") return "@select " + n + " INDEX|\"text\"";
  if (kind == "list" || kind == "tree") return "@row " + n + " PATH";
  if (kind == "picture" || kind == "icon") return "@clickat " + n + " x,y";
  if (kind == "spin") return "@spin " + n + " DELTA";
  return {};
}

std::string quoted(const KyUiText& text) {
  const std::wstring& t = text.pick(kyUiLanguage());
  return t.empty() ? "" : "\"" + kyrWideToUtf8(t) + "\"";
}

// The nearest label on the control's row to its left: what an edit without a caption asks for.
const KyUiControlDef* labelBeside(const KyUiDialogTemplate& dialog, const KyUiControlDef& control) {
  const KyUiControlDef* best = nullptr;
  for (const KyUiControlDef& l : dialog.controls) {
    const bool sameRow = l.y < control.y + control.cy && control.y < l.y + l.cy;
    if (&l == &control || !sameRow || l.x + l.cx > control.x + 2 || kyUiControlKind(l) != "label" || quoted(l.text).empty()) continue;
    if (!best || l.x > best->x) best = &l;
  }
  return best;
}

std::string captionOf(const KyUiDialogTemplate& dialog, const KyUiControlDef& control, const std::string& kind) {
  if (kind == "picture" || kind == "icon") return control.image ? (kind == "picture" ? "bitmap " : "icon ") + std::to_string(control.image) : "";
  if (const std::string own = quoted(control.text); !own.empty() || kind == "label") return own;
  const KyUiControlDef* label = labelBeside(dialog, control);
  return label ? quoted(label->text) + " (label)" : "";
}

std::string pad(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string dialogText(const KyUiRegisteredDialog& entry) {
  const KyUiDialogTemplate& d = entry.dialog;
  const std::wstring& caption = d.caption.pick(kyUiLanguage());
  std::string text = "Dialog " + std::to_string(d.id) + " of " + entry.module +
                     (caption.empty() ? "" : " \"" + kyrWideToUtf8(caption) + "\"") + ", " + std::to_string(d.cx) +
                     " x " + std::to_string(d.cy) + " dialog units\n";
  // Answerable controls first, in the order the template lists them; labels and frames after.
  std::vector<const KyUiControlDef*> controls;
  for (const KyUiControlDef& c : d.controls) controls.push_back(&c);
  std::stable_sort(controls.begin(), controls.end(), [](const KyUiControlDef* a, const KyUiControlDef* b) {
    return !answerLine(kyUiControlKind(*a), a->id).empty() && answerLine(kyUiControlKind(*b), b->id).empty();
  });
  for (const KyUiControlDef* c : controls) {
    const std::string kind = kyUiControlKind(*c);
    const std::string id = c->id == IDC_STATIC || c->id == 0xFFFF ? "-" : std::to_string(c->id);
    std::string line = "  " + pad(id, 6) + pad(kind, 16) + pad(captionOf(d, *c, kind), 30) + answerLine(kind, c->id);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}
}  // namespace

std::string hostDialogList() {
  const std::vector<KyUiRegisteredDialog> dialogs = kyUiRegisteredDialogs();
  if (dialogs.empty()) return "no dialogs are registered";
  std::string text;
  for (const KyUiRegisteredDialog& d : dialogs) text += (text.empty() ? "" : "\n") + dialogText(d);
  text.pop_back();
  return text;
}
