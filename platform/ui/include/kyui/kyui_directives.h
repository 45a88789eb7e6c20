// The table of script lines that begin with "@": each line's name, argument parser, handler and help text.
// The automation driver owns one table; it adds the lines that answer dialogs, and the program that reads
// the script adds its own. A line is looked up once, its argument parsed once by its entry's parser, and
// the handler gets what the parser made.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wincompat/wincompat.h"

class CWnd;

// When a line acts, and on what.
enum class KyUiLineKind {
  Action,      // queued; done on the dialog that is open when it reaches the front of the queue
  Dialog,      // queued; checked against the next dialog that opens
  MessageBox,  // queued; the answer of the next message box, parsed into an int (IDYES ...)
  Menu,        // queued; the answer of the next popup menu, parsed into a UINT command
  File,        // queued; the answer of the next open or save dialog, parsed into a std::vector<std::wstring>
  Now,         // done as soon as it is read
  Prompt,      // answers the prompt of a running command; meaningless anywhere else
};
inline bool kyUiLineQueued(KyUiLineKind kind) { return kind != KyUiLineKind::Now && kind != KyUiLineKind::Prompt; }

// One line as read.
struct KyUiLine {
  int lineNumber = 0;
  std::string name;      // without "@", as written
  std::string argument;  // the rest of the line, trimmed
  std::string raw;       // the whole line as read, for messages
  std::any args;         // what the entry's parser made of the argument
};

// One form of a line in the help: "@grip N x,y" and what it does.
struct KyUiLineHelp {
  std::string usage;
  std::string text;
};

struct KyUiDirective {
  // False with *why for a malformed argument; else args holds the parsed argument.
  using Parser = std::function<bool(const KyUiLine& line, std::any* args, std::string* why)>;
  // window: the dialog the line acts on (Action, Dialog), else null. A failure is reported by the handler.
  using Handler = std::function<HRESULT(CWnd* window, const KyUiLine& line)>;

  std::string name;  // lower case, without "@"
  KyUiLineKind kind = KyUiLineKind::Now;
  std::string section;  // the help section it is listed in
  std::vector<KyUiLineHelp> help;
  Parser parse;
  // Null for answers that their window reads itself (message boxes, menus, file dialogs).
  Handler run;
  const void* owner = nullptr;  // who added it; remove(owner) takes it away again
};

// A section of the help: a heading, the lines listed in it, then notes.
struct KyUiLineSection {
  std::string key;
  std::string heading;  // empty: the lines continue whatever was printed before
  std::string notes;    // "\n" starts a paragraph
  size_t column = 20;   // where the help text of a line starts
  const void* owner = nullptr;
};

class KyUiDirectives {
 public:
  // A line of the same name added before is hidden until this one is removed. False for an empty name, no
  // help, a missing parser or a missing handler where the kind needs one.
  bool add(KyUiDirective entry);
  // Takes away the lines and sections added with this owner.
  void remove(const void* owner);
  // The line in effect for a name in any letter case; null when none.
  std::shared_ptr<const KyUiDirective> find(const std::string& name) const;
  // The lines in effect, in the order they were added.
  std::vector<std::shared_ptr<const KyUiDirective>> entries() const;

  // A section of the same key added before is hidden until this one is removed.
  void addSection(KyUiLineSection section);
  // The help of every line, section by section: the sections named in first come first, the others follow
  // in the order they were added; lines of a section nobody added come last, under their key.
  std::string help(const std::vector<std::string>& first = {}) const;

 private:
  std::vector<std::shared_ptr<const KyUiDirective>> m_entries;
  std::vector<KyUiLineSection> m_sections;
};

// An entry whose parser fills Args and whose handler reads them.
template <class Args>
KyUiDirective kyUiDirective(std::string name, KyUiLineKind kind, std::string section, std::vector<KyUiLineHelp> help,
                            std::function<bool(const KyUiLine&, Args&, std::string&)> parse,
                            std::function<HRESULT(CWnd*, const KyUiLine&, const Args&)> run) {
  KyUiDirective entry;
  entry.name = std::move(name);
  entry.kind = kind;
  entry.section = std::move(section);
  entry.help = std::move(help);
  entry.parse = [parse = std::move(parse)](const KyUiLine& line, std::any* args, std::string* why) {
    Args parsed{};
    if (!parse(line, parsed, *why)) return false;
    *args = std::move(parsed);
    return true;
  };
  if (run)
    entry.run = [run = std::move(run)](CWnd* window, const KyUiLine& line) {
      return run(window, line, std::any_cast<const Args&>(line.args));
    };
  return entry;
}
