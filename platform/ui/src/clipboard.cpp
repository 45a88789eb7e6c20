// The in-process clipboard: formats as movable blocks, text in two forms, registered formats and the
// viewer chain.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "kyui/kyui_clipboard.h"
#include "kyui_internal.h"
#include "wincompat/kyrcodepage.h"

namespace {

struct Clipboard {
  std::recursive_mutex mutex;
  std::vector<std::pair<UINT, HGLOBAL>> formats;  // in the order they were set
  HGLOBAL synthesized = nullptr;                   // the text form made for a reader of the other one
  HWND owner = nullptr;
  HWND openBy = nullptr;
  bool open = false;
  bool changed = false;
  DWORD sequence = 0;
  HWND viewer = nullptr;
  std::map<std::wstring, UINT> names;  // lower case
  std::map<UINT, std::wstring> nameOf;
  UINT nextFormat = 0xC200;
};
Clipboard& clip() {
  static Clipboard c;
  return c;
}

HGLOBAL blockOf(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  if (void* p = GlobalLock(h)) {
    if (size) std::memcpy(p, bytes, size);
    GlobalUnlock(h);
  }
  return h;
}

std::vector<BYTE> bytesOf(HGLOBAL h) {
  std::vector<BYTE> out(GlobalSize(h));
  if (const void* p = GlobalLock(h)) {
    if (!out.empty()) std::memcpy(out.data(), p, out.size());
    GlobalUnlock(h);
  }
  return out;
}

HGLOBAL find(Clipboard& c, UINT format) {
  for (auto& [f, h] : c.formats)
    if (f == format) return h;
  return nullptr;
}

void freeAll(Clipboard& c) {
  for (auto& [f, h] : c.formats) GlobalFree(h);
  c.formats.clear();
  GlobalFree(c.synthesized);
  c.synthesized = nullptr;
}

// Tells the first viewer; each passes it on to the one after it.
void tellViewers() {
  HWND viewer = clip().viewer;
  if (IsWindow(viewer)) SendMessage(viewer, WM_DRAWCLIPBOARD, 0, 0);
}

void changed(Clipboard& c) {
  ++c.sequence;
  if (c.open) {
    c.changed = true;
    return;
  }
  tellViewers();
}

std::wstring wideText(const std::vector<BYTE>& bytes) {
  std::wstring text;
  // UTF-16LE units up to the terminating zero.
  unsigned high = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned u = unsigned(bytes[i] | (bytes[i + 1] << 8));
    if (!u) break;
    if (u >= 0xD800 && u <= 0xDBFF) {
      high = u;
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF && high) text += wchar_t(0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
    else text += wchar_t(u);
    high = 0;
  }
  return text;
}

std::vector<BYTE> wideBytes(const std::wstring& text) {
  std::vector<BYTE> out;
  out.reserve(text.size() * 2 + 2);
  auto unit = [&](unsigned u) {
    out.push_back(BYTE(u & 0xFF));
    out.push_back(BYTE(u >> 8));
  };
  for (wchar_t c : text) {
    const unsigned u = unsigned(c);
    if (u > 0xFFFF) {
      unit(0xD800 + ((u - 0x10000) >> 10));
      unit(0xDC00 + ((u - 0x10000) & 0x3FF));
    } else {
      unit(u);
    }
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

void setOne(UINT format, const std::vector<BYTE>& bytes) {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  freeAll(c);
  c.formats.emplace_back(format, blockOf(bytes.data(), bytes.size()));
  changed(c);
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  if (c.open && c.openBy != owner) return FALSE;
  c.open = true;
  c.openBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = clip();
  bool tell = false;
  {
    std::lock_guard lock(c.mutex);
    if (!c.open) return FALSE;
    c.open = false;
    c.openBy = nullptr;
    tell = c.changed;
    c.changed = false;
  }
  if (tell) tellViewers();
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = clip();
  HWND old = nullptr;
  {
    std::lock_guard lock(c.mutex);
    old = c.owner;
    freeAll(c);
    c.owner = c.open ? c.openBy : nullptr;
    changed(c);
  }
  if (old && old != c.owner && IsWindow(old)) SendMessage(old, WM_DESTROYCLIPBOARD, 0, 0);
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  if (!format || !data || !GlobalLock(data)) return nullptr;
  GlobalUnlock(data);
  for (auto it = c.formats.begin(); it != c.formats.end(); ++it)
    if (it->first == format) {
      GlobalFree(it->second);
      c.formats.erase(it);
      break;
    }
  // A text in one form makes any stand-in of the other stale.
  GlobalFree(c.synthesized);
  c.synthesized = nullptr;
  c.formats.emplace_back(format, data);
  changed(c);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  if (HGLOBAL h = find(c, format)) return h;
  const UINT other = format == CF_TEXT ? CF_UNICODETEXT : format == CF_UNICODETEXT ? CF_TEXT : 0;
  HGLOBAL source = other ? find(c, other) : nullptr;
  if (!source) return nullptr;
  GlobalFree(c.synthesized);
  if (format == CF_TEXT) {
    std::string ansi = kyrWideToAnsi(wideText(bytesOf(source)));
    c.synthesized = blockOf(ansi.c_str(), ansi.size() + 1);
  } else {
    const std::vector<BYTE> raw = bytesOf(source);
    const std::string ansi(raw.begin(), std::find(raw.begin(), raw.end(), BYTE(0)));
    const std::vector<BYTE> wide = wideBytes(kyrAnsiToWide(ansi));
    c.synthesized = blockOf(wide.data(), wide.size());
  }
  return c.synthesized;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  if (find(c, format)) return TRUE;
  if (format == CF_TEXT) return find(c, CF_UNICODETEXT) != nullptr;
  if (format == CF_UNICODETEXT) return find(c, CF_TEXT) != nullptr;
  return FALSE;
}

int CountClipboardFormats() {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  const bool text = find(c, CF_TEXT) || find(c, CF_UNICODETEXT);
  return int(c.formats.size()) + (text && !(find(c, CF_TEXT) && find(c, CF_UNICODETEXT)) ? 1 : 0);
}

UINT EnumClipboardFormats(UINT format) {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  std::vector<UINT> all;
  for (auto& [f, h] : c.formats) all.push_back(f);
  if (find(c, CF_UNICODETEXT) && !find(c, CF_TEXT)) all.push_back(CF_TEXT);
  if (find(c, CF_TEXT) && !find(c, CF_UNICODETEXT)) all.push_back(CF_UNICODETEXT);
  if (format == 0) return all.empty() ? 0 : all.front();
  auto it = std::find(all.begin(), all.end(), format);
  return it == all.end() || it + 1 == all.end() ? 0 : *(it + 1);
}

HWND GetClipboardOwner() { return IsWindow(clip().owner) ? clip().owner : nullptr; }
HWND GetOpenClipboardWindow() { return clip().open ? clip().openBy : nullptr; }
DWORD GetClipboardSequenceNumber() { return clip().sequence; }

// The project-node format keeps the number it always had; other names get theirs in order.
UINT RegisterClipboardFormatW(LPCWSTR name) {
  if (!name || !*name) return 0;
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  const std::wstring key = kyUiLower(name);
  auto it = c.names.find(key);
  if (it != c.names.end()) return it->second;
  const UINT number = key.find(L"node") != std::wstring::npos ? kyUiClipboardNodes : c.nextFormat++;
  c.names.emplace(key, number);
  c.nameOf.emplace(number, name);
  return number;
}

int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int max) {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  auto it = c.nameOf.find(format);
  if (it == c.nameOf.end() || !buffer || max < 1) return 0;
  const int n = std::min<int>(int(it->second.size()), max - 1);
  std::wmemcpy(buffer, it->second.data(), size_t(n));
  buffer[n] = 0;
  return n;
}

HWND SetClipboardViewer(HWND viewer) {
  HWND previous = clip().viewer;
  clip().viewer = viewer;
  if (IsWindow(viewer)) SendMessage(viewer, WM_DRAWCLIPBOARD, 0, 0);
  return IsWindow(previous) ? previous : nullptr;
}

BOOL ChangeClipboardChain(HWND remove, HWND next) {
  Clipboard& c = clip();
  if (c.viewer == remove) {
    c.viewer = next;
    return TRUE;
  }
  if (IsWindow(c.viewer)) SendMessage(c.viewer, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(remove), reinterpret_cast<LPARAM>(next));
  return TRUE;
}

// ---- byte forms ----
void kyUiClipboardSet(UINT format, const std::vector<BYTE>& bytes) { setOne(format, bytes); }

bool kyUiClipboardGet(UINT format, std::vector<BYTE>* bytes) {
  Clipboard& c = clip();
  std::lock_guard lock(c.mutex);
  HGLOBAL h = GetClipboardData(format);
  if (!h) return false;
  if (bytes) *bytes = bytesOf(h);
  return true;
}

void kyUiClipboardClear() {
  Clipboard& c = clip();
  {
    std::lock_guard lock(c.mutex);
    if (c.formats.empty()) return;
    freeAll(c);
    changed(c);
  }
}

// Putting one format replaces what the clipboard held, as a new copy does.
void kyUiClipboardSetText(const std::wstring& text) { setOne(CF_UNICODETEXT, wideBytes(text)); }

bool kyUiClipboardGetText(std::wstring* text) {
  std::vector<BYTE> bytes;
  if (!kyUiClipboardGet(CF_UNICODETEXT, &bytes)) return false;
  if (text) *text = wideText(bytes);
  return true;
}

void kyUiClipboardSetNodes(const std::vector<BYTE>& bytes) { setOne(kyUiClipboardNodes, bytes); }

bool kyUiClipboardGetNodes(std::vector<BYTE>* bytes) { return kyUiClipboardGet(kyUiClipboardNodes, bytes); }
