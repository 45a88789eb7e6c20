// The platform context's services: messages, settings sections, known paths, help, the progress
// meter, the palette and colour table, and the hooks the host sets.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "kytyp/IKyrStream.h"
#include "KyContextImpl.h"
#include "kytyp/KyJournal.h"
#include "kyrrt/KyrProfile.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/kyrStandardsDatabase.h"
#include "kyrcore/kyrtrace.h"

KyDocumentProbe g_kyDocumentProbe = nullptr;
KyOutputHook g_kyOutputHook = nullptr;
KyEntityMonitorFactory g_kyMonitorFactory = nullptr;

namespace {
constexpr wchar_t kService[] = L"context";
constexpr size_t kMaxFolderChars = 520;

// Streams report newer versions through the context; the previous reporter (which keeps the last
// report) still hears of each.
kyrNewerVersionReporter g_previousReporter = nullptr;
void reportThroughContext(const wchar_t* className, DWORD version) {
  if (gpKyContext) gpKyContext->ReportNewerVersion(className, version);
  if (g_previousReporter) g_previousReporter(className, version);
}
[[maybe_unused]] const bool g_reporterInstalled = [] {
  g_previousReporter = kyrSetNewerVersionReporter(&reportThroughContext);
  return true;
}();

// The table of known paths, data/settings/paths.ini, read again when the data folder changes.
struct PathTable {
  std::string file;
  KyrProfile profile;
};
const KyrProfile& pathTable() {
  static PathTable table;
  const std::string file = kyr::dataFolder() + "/settings/paths.ini";
  if (table.file != file) {
    table.file = file;
    table.profile = KyrProfile(file);
    if (table.profile.load() != S_OK) KYR_TRACE_E(E_FAIL, L"the table of known paths cannot be read");
  }
  return table.profile;
}

// A value of the table: relative, no "..", "~/" for the user's settings folder.
std::string resolveTableValue(const std::wstring& value) {
  if (value.empty()) return {};
  std::string relative = kyrWideToUtf8(value);
  std::string base = kyr::dataFolder();
  if (relative.rfind("~/", 0) == 0) {
    base = kyr::settingsFolder();
    relative = relative.substr(2);
  }
  if (relative.empty() || relative[0] == '/' || relative.find('\\') != std::string::npos) return {};
  size_t start = 0;
  while (start <= relative.size()) {
    const size_t end = std::min(relative.find('/', start), relative.size());
    if (relative.compare(start, end - start, "..") == 0) return {};
    start = end + 1;
  }
  if (relative == ".") return base;
  // "./" answers the folder with its separator, for callers that append names to it.
  if (relative == "./") return base + "/";
  return base + "/" + relative;
}

// Section "Seed": the folders of a path that start as copies of the shipped data. When the path is asked
// and such a folder is missing there, the data folder's one is copied in (never over what the user has).
void seedFolders(int id, const std::string& path) {
  const std::wstring list = pathTable().getString(L"Seed", std::to_wstring(id));
  if (list.empty()) return;
  const std::string data = kyr::dataFolder();
  size_t start = 0;
  const std::string names = kyrWideToUtf8(list);
  while (start <= names.size()) {
    const size_t end = std::min(names.find(',', start), names.size());
    const std::string name = names.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) continue;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::path(path) / name;
    const std::filesystem::path source = std::filesystem::path(data) / name;
    if (std::filesystem::exists(target, ec) || !std::filesystem::is_directory(source, ec)) continue;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::copy(source, target, std::filesystem::copy_options::recursive, ec);
    if (ec) KYR_TRACE_W(E_FAIL, (L"the shipped folder " + kyrUtf8ToWide(name) + L" cannot be copied").c_str());
  }
}
}  // namespace

KyContextImpl::KyContextImpl() : m_title(L"Kyr Construction") {}

KyContextImpl::~KyContextImpl() {
  if (m_listeningToStandards) kyrRemoveStandardsDatabaseListener(m_standardsCookie);
}

void KyContextImpl::print(const wchar_t* text, int kind) {
  if (g_kyOutputHook) {
    g_kyOutputHook(text ? text : L"", kind);
    return;
  }
  std::fputs(kyrWideToUtf8(text ? text : L"").c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

KyOutputHook kyrContextSetOutput(KyOutputHook hook) {
  const KyOutputHook previous = g_kyOutputHook;
  g_kyOutputHook = hook;
  return previous;
}

KyDocumentProbe kyrContextSetDocumentProbe(KyDocumentProbe probe) {
  const KyDocumentProbe previous = g_kyDocumentProbe;
  g_kyDocumentProbe = probe;
  return previous;
}

KyEntityMonitorFactory kyrContextSetEntityMonitorFactory(KyEntityMonitorFactory factory) {
  const KyEntityMonitorFactory previous = g_kyMonitorFactory;
  g_kyMonitorFactory = factory;
  return previous;
}

// ---- messages ----

void KyContextImpl::ShowMessage(const wchar_t* text, int kind) {
  const wchar_t* shown = text ? text : L"";
  KyJournal::instance().record(kService, L"ShowMessage(" + std::to_wstring(kind) + L") " + shown);
  print(shown, kind);
}

int KyContextImpl::MessageBox(const wchar_t* text, UINT style, const wchar_t* caption) {
  const std::wstring shownCaption = caption ? caption : getProductTitle(0);
  const int answer = kyrUiAnswerMessageBox(text ? text : L"", shownCaption, style);
  KyJournal::instance().recordf(kService, L"MessageBox(0x%x) %s -> %d", style, text ? text : L"", answer);
  return answer;
}

void KyContextImpl::ReportNewerVersion(const wchar_t* className, DWORD version) {
  const std::wstring text =
      kyrFormatMessage(L"%s was saved by a newer version (%u.%u) and cannot be read by this one.",
                       className ? className : L"?", unsigned(version >> 16), unsigned(version & 0xFFFF));
  KyJournal::instance().record(kService, L"ReportNewerVersion " + text);
  print(text.c_str(), kyMsgError);
}

// ---- settings and paths ----

IKyrSettingsStore* KyContextImpl::getSettingsSection(const wchar_t* name) {
  RETERRIF3(!name || !*name, E_INVALIDARG, nullptr);
  IKyrSettingsStore* store = kyrGetSettingsStore();
  RETERRIF3(!store, E_OUTOFMEMORY, nullptr);
  if (store->SelectSection(name) != S_OK) {
    store->Release();
    RETERRIF3(true, E_INVALIDARG, nullptr);
  }
  return store;
}

KyrStringW KyContextImpl::getPath(int id) {
  const std::string path = resolveTableValue(pathTable().getString(L"Paths", std::to_wstring(id)));
  if (path.empty()) {
    KYR_TRACE_W(E_INVALIDARG, (L"no known path " + std::to_wstring(id)).c_str());
    return KyrStringW();
  }
  seedFolders(id, path);
  return KyrStringW(kyrUtf8ToWide(path));
}

HRESULT KyContextImpl::getFolder(int kind, wchar_t* buffer, size_t size) {
  RETERRIF(!buffer || size == 0, E_POINTER);
  buffer[0] = 0;
  const std::string path = resolveTableValue(pathTable().getString(L"Folders", std::to_wstring(kind)));
  RETERRIF(path.empty(), E_INVALIDARG);
  const std::wstring wide = kyrUtf8ToWide(path);
  RETERRIF(wide.size() + 1 > std::min(size, kMaxFolderChars), E_OUTOFMEMORY);
  kyrCopyText(buffer, size, wide.c_str());
  return S_OK;
}

// ---- help, input, windows ----

HRESULT KyContextImpl::Help(const wchar_t* topicKey, KyUiWindow* /*window*/) {
  const std::wstring topic = topicKey ? topicKey : L"";
  KyJournal::instance().record(kService, L"Help " + topic);
  print((L"Help: " + topic).c_str(), kyMsgPlain);
  return S_OK;
}

IEntityMonitor* KyContextImpl::CreateEntityMonitor() { return g_kyMonitorFactory ? g_kyMonitorFactory() : nullptr; }

void* KyContextImpl::getService(KyContextService which) {
  if (which < 0 || which >= kyServiceCount) return nullptr;
  return m_services[which];
}

void KyContextImpl::setService(KyContextService which, void* service) {
  if (which >= 0 && which < kyServiceCount) m_services[which] = service;
}

void KyContextImpl::DialogOpened(KyUiWindow* /*dialog*/) {
  ++m_openDialogs;
  KyJournal::instance().record(kService, L"DialogOpened");
}

void KyContextImpl::DialogClosed() {
  if (m_openDialogs > 0) --m_openDialogs;
  KyJournal::instance().record(kService, L"DialogClosed");
}

IDBBrowser* KyContextImpl::getStandardsDatabase() { return kyrGetStandardsDatabase(); }

// ---- progress meter: one terminal line on standard error, quiet when that is no terminal ----

class KyProgressMeterImpl final : public IKyProgressMeter {
 public:
  bool isCancelled() override { return false; }
  HRESULT open(const wchar_t* title) override {
    m_open = true;
    m_text = title ? title : L"";
    m_position = m_low;
    KyJournal::instance().record(kService, L"progress open " + m_text);
    draw();
    return S_OK;
  }
  HRESULT stepIt() override { return setPosition(m_position + 1); }
  HRESULT setPosition(int position) override {
    m_position = std::clamp(position, m_low, m_high);
    draw();
    return S_OK;
  }
  int getPosition() override { return m_position; }
  HRESULT setRange(int low, int high) override {
    RETERRIF(high < low, E_INVALIDARG);
    m_low = low;
    m_high = high;
    m_position = std::clamp(m_position, m_low, m_high);
    return S_OK;
  }
  HRESULT setText(const wchar_t* text) override {
    m_text = text ? text : L"";
    m_open = true;
    draw();
    return S_OK;
  }
  HRESULT close() override {
    if (m_drawn) std::fputs("\r\033[K", stderr);
    m_open = m_drawn = false;
    m_lastPercent = -1;
    KyJournal::instance().record(kService, L"progress close");
    return S_OK;
  }

 private:
  void draw() {
    if (!isatty(STDERR_FILENO)) return;
    const int64_t span = int64_t(m_high) - m_low;
    const int percent = span > 0 ? int((int64_t(m_position) - m_low) * 100 / span) : 0;
    if (percent == m_lastPercent && m_drawn) return;  // one redraw per percent
    m_lastPercent = percent;
    std::fprintf(stderr, "\r\033[K%s %3d%%", kyrWideToUtf8(m_text).c_str(), percent);
    std::fflush(stderr);
    m_drawn = true;
  }

  bool m_open = false;
  bool m_drawn = false;
  int m_low = 0;
  int m_high = 100;
  int m_position = 0;
  int m_lastPercent = -1;
  std::wstring m_text;
};

IKyProgressMeter* KyContextImpl::getProgress() {
  if (!m_progress) m_progress = std::make_unique<KyProgressMeterImpl>();
  return m_progress.get();
}

// ---- palette tabs and colours ----

class KyPaletteHostImpl final : public IKyPaletteHost {
 public:
  HRESULT addTab(KyUiWindow* window, const wchar_t* title, const wchar_t* /*group*/, int /*bitmap*/,
                 COLORREF /*transparent*/) override {
    RETERRIF(!window, E_POINTER);
    m_tabs.push_back(window);
    KyJournal::instance().record(kService, std::wstring(L"palette addTab ") + (title ? title : L""));
    return S_OK;
  }
  HRESULT removeTab(KyUiWindow* window) override {
    auto it = std::find(m_tabs.begin(), m_tabs.end(), window);
    if (it == m_tabs.end()) return S_FALSE;
    m_tabs.erase(it);
    return S_OK;
  }
  int getTabCount() override { return int(m_tabs.size()); }

 private:
  std::vector<KyUiWindow*> m_tabs;
};

class KyColourPaletteImpl final : public IKyColourPalette {
 public:
  // The first indexes of the host's colour table; others are grey.
  COLORREF getColour(int index) override {
    static const COLORREF table[] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(255, 255, 0),
                                     RGB(0, 255, 0),   RGB(0, 255, 255), RGB(0, 0, 255),
                                     RGB(255, 0, 255), RGB(255, 255, 255), RGB(128, 128, 128)};
    if (index >= 0 && index < int(sizeof(table) / sizeof(table[0]))) return table[index];
    return RGB(192, 192, 192);
  }
};

IKyPaletteHost* KyContextImpl::getPaletteHost() {
  if (!m_palette) m_palette = std::make_unique<KyPaletteHostImpl>();
  return m_palette.get();
}

IKyColourPalette* KyContextImpl::getColourPalette() {
  if (!m_colours) m_colours = std::make_unique<KyColourPaletteImpl>();
  return m_colours.get();
}
