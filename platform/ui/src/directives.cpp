// The table of "@" script lines and the help printed from it.
#include "kyui/kyui_directives.h"

#include <algorithm>

#include "kyrrt/KyrText.h"
#include "kyui_linetext.h"

namespace {
// The help is laid out for a terminal of this many columns.
constexpr size_t kHelpWidth = 80;

// Appends text wrapped at kHelpWidth; column is where lines after the first start, and where the first
// starts when the output is already there.
void wrap(std::string& out, const std::string& text, size_t column) {
  const size_t lineStart = out.rfind('\n');
  size_t at = lineStart == std::string::npos ? out.size() : out.size() - lineStart - 1;
  bool first = true;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!first && at + 1 + word.size() > kHelpWidth) {
      out += '\n' + std::string(column, ' ');
      at = column;
    } else if (!first) {
      out += ' ';
      ++at;
    }
    out += word;
    at += word.size();
    first = false;
  }
  out += '\n';
}

// Each paragraph of text wrapped, starting at the indent.
void paragraphs(std::string& out, const std::string& text, size_t indent) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out += std::string(indent, ' ');
    wrap(out, text.substr(start, end - start), indent);
    start = end + 1;
  }
}

void listLine(std::string& out, const KyUiLineHelp& form, size_t column) {
  std::string head = "  " + form.usage;
  head += head.size() + 2 <= column ? std::string(column - head.size(), ' ') : std::string(2, ' ');
  out += head;
  wrap(out, form.text, column);
}
}  // namespace

bool KyUiDirectives::add(KyUiDirective entry) {
  entry.name = kyrAsciiLower(entry.name);
  // A line nobody can look up in the help is refused.
  if (entry.name.empty() || !entry.parse || entry.help.empty()) return false;
  const bool takenByWindow = entry.kind == KyUiLineKind::MessageBox || entry.kind == KyUiLineKind::Menu ||
                             entry.kind == KyUiLineKind::File;
  if (!entry.run && !takenByWindow) return false;
  m_entries.push_back(std::make_shared<const KyUiDirective>(std::move(entry)));
  return true;
}

void KyUiDirectives::remove(const void* owner) {
  std::erase_if(m_entries, [owner](const auto& entry) { return entry->owner == owner; });
  std::erase_if(m_sections, [owner](const KyUiLineSection& section) { return section.owner == owner; });
}

std::shared_ptr<const KyUiDirective> KyUiDirectives::find(const std::string& name) const {
  const std::string key = kyrAsciiLower(name);
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    if ((*it)->name == key) return *it;
  return nullptr;
}

std::vector<std::shared_ptr<const KyUiDirective>> KyUiDirectives::entries() const {
  std::vector<std::shared_ptr<const KyUiDirective>> live;
  for (const auto& entry : m_entries)
    if (find(entry->name) == entry) live.push_back(entry);
  return live;
}

void KyUiDirectives::addSection(KyUiLineSection section) { m_sections.push_back(std::move(section)); }

std::string KyUiDirectives::help(const std::vector<std::string>& first) const {
  // Each key once, described as the section added last with it says.
  std::vector<KyUiLineSection> order;
  auto take = [&](const std::string& key) {
    if (std::any_of(order.begin(), order.end(), [&](const KyUiLineSection& o) { return o.key == key; })) return;
    auto it = std::find_if(m_sections.rbegin(), m_sections.rend(), [&](const KyUiLineSection& s) { return s.key == key; });
    order.push_back(it != m_sections.rend() ? *it : KyUiLineSection{key, key + ":", {}, 20, nullptr});
  };
  for (const std::string& key : first) take(key);
  for (const KyUiLineSection& s : m_sections) take(s.key);
  const std::vector<std::shared_ptr<const KyUiDirective>> live = entries();
  for (const auto& entry : live) take(entry->section);

  std::string out;
  for (const KyUiLineSection& s : order) {
    std::string body;
    for (const auto& entry : live)
      if (entry->section == s.key)
        for (const KyUiLineHelp& form : entry->help) listLine(body, form, s.column);
    if (body.empty()) continue;
    if (!s.heading.empty()) {
      if (!out.empty()) out += '\n';
      paragraphs(out, s.heading, 0);
    }
    out += body;
    if (!s.notes.empty()) paragraphs(out, s.notes, 2);
  }
  return out;
}
