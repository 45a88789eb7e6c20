// The headless notificator: lines print with their kind and go to the journal; reactors and windows
// are held until the line ends.
#include <map>
#include <string>

#include "kytyp/IKyContext.h"
#include "kytyp/IKyNotificator.h"
#include "KyContextImpl.h"
#include "kytyp/KyJournal.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrText.h"

namespace {
constexpr wchar_t kService[] = L"notificator";

const wchar_t* kindLabel(int kind) {
  switch (kind) {
    case kyNotifyInformation: return L"Information: ";
    case kyNotifyWarning: return L"Warning: ";
    case kyNotifyError: return L"Error: ";
    case kyNotifyNewerItem: return L"Newer version: ";
    default: return L"";
  }
}

// The text between <A> and </A> (any case) stands for the link; the markup goes.
std::wstring stripLinkMarkup(const std::wstring& markup) {
  std::wstring out;
  for (size_t i = 0; i < markup.size();) {
    if (markup[i] == L'<') {
      const size_t close = markup.find(L'>', i);
      if (close != std::wstring::npos) {
        const std::wstring tag = kyrFoldCase(markup.substr(i + 1, close - i - 1));
        if (tag == L"a" || tag == L"/a" || tag.rfind(L"a ", 0) == 0) {
          i = close + 1;
          continue;
        }
      }
    }
    out += markup[i++];
  }
  return out;
}

class KyNotifyWindow : public IKyWindow {
 public:
  KyNotifyWindow(std::wstring text, const kyrWorkID& id) : m_text(std::move(text)), m_id(id) {}
  KyUiWindow* GetWindowHandle() override { return nullptr; }
  HRESULT onNotice(int, INT_PTR, INT_PTR) override { return S_OK; }
  KyrStringW getText() override { return KyrStringW(m_text); }
  kyrWorkID getObjectId() override { return m_id; }

 private:
  std::wstring m_text;
  kyrWorkID m_id;
};

class KyNotificatorImpl : public IKyNotificator {
 public:
  KyNotificationHandle Notify(const wchar_t* text, int kind, int flags, IKyNotifyReactor* reactor,
                              IKyWindow* window) override {
    if (!text) {
      KyJournal::instance().record(kService, L"batch");
      return 0;
    }
    const KyNotificationHandle handle = ++m_last;
    Line line{MObjPtr<IKyNotifyReactor>(reactor), MObjPtr<IKyWindow>(window)};
    m_open.emplace(handle, line);
    std::wstring shown = std::wstring(kindLabel(kind)) + text;
    if (window) shown += L" [" + std::wstring(window->getText().c_str()) + L"]";
    KyJournal::instance().record(kService, L"Notify(" + std::to_wstring(kind) + L"," + std::to_wstring(flags) +
                                               L") " + shown);
    KyContextImpl::print(shown.c_str(), kind == kyNotifyError ? kyMsgError : kyMsgPlain);
    return handle;
  }

  HRESULT EndNotification(KyNotificationHandle handle) override {
    auto it = m_open.find(handle);
    if (it == m_open.end()) return S_FALSE;
    const Line line = it->second;
    m_open.erase(it);
    KyJournal::instance().record(kService, L"EndNotification " + std::to_wstring(handle));
    if (line.reactor) {
      bool handled = false;
      line.reactor->OnClosed(handle, handled);
    }
    return S_OK;
  }

  int getOpenCount() override { return int(m_open.size()); }

  bool click(KyNotificationHandle handle, int link) {
    auto it = m_open.find(handle);
    if (it == m_open.end() || !it->second.reactor) return false;
    const MObjPtr<IKyNotifyReactor> reactor = it->second.reactor;  // the reactor may end its own line
    KyJournal::instance().record(kService, L"link clicked " + std::to_wstring(handle));
    return reactor->OnLinkClicked(handle, link);
  }
  bool hover(KyNotificationHandle handle, bool entered) {
    auto it = m_open.find(handle);
    if (it == m_open.end() || !it->second.reactor) return false;
    const MObjPtr<IKyNotifyReactor> reactor = it->second.reactor;
    return reactor->OnHover(handle, entered);
  }
  KyNotificationHandle last() const { return m_open.empty() ? 0 : m_open.rbegin()->first; }

 private:
  struct Line {
    MObjPtr<IKyNotifyReactor> reactor;
    MObjPtr<IKyWindow> window;
  };
  KyNotificationHandle m_last = 0;
  std::map<KyNotificationHandle, Line> m_open;
};

KyNotificatorImpl* impl() { return static_cast<KyNotificatorImpl*>(kyrDefaultNotificator()); }
}  // namespace

IKyNotificator* kyrDefaultNotificator() {
  static KyNotificatorImpl notificator;
  return &notificator;
}

IKyNotificator* gpKyNotificator = kyrDefaultNotificator();

bool kyrNotificatorClickLink(KyNotificationHandle handle, int link) { return impl()->click(handle, link); }
bool kyrNotificatorHover(KyNotificationHandle handle, bool entered) { return impl()->hover(handle, entered); }
KyNotificationHandle kyrNotificatorLastHandle() { return impl()->last(); }

IKyWindow* kyrCreateLinkWindow(const wchar_t* markup) {
  return new KyNotifyWindow(stripLinkMarkup(markup ? markup : L""), kyrWorkID());
}

IKyWindow* kyrCreateObjectButton(const kyrWorkID& id) { return new KyNotifyWindow(L"Edit object", id); }
