// Rich text in and out of the requirements editor, its files, and the markup operations over it:
// position links, their refresh and removal, and the marked runs they are made of.
#include <unistd.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include "bindings/OutsideModules.h"
#include "bindings/PositionIds.h"
#include "editor/CReqedit.h"
#include "editor/ReqFiles.h"
#include "editor/ReqStrings.h"
#include "kyrrt/KyrFiles.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyObjectsManager.h"
#include "wincompat/kyrcodepage.h"

namespace {
constexpr wchar_t kSpcrefPrefix[] = L"<spcref id=\"";

DWORD appendOut(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size_t(count));
  *done = count;
  return 0;
}

struct InSource {
  const std::string* bytes;
  size_t at = 0;
};
DWORD readIn(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  auto* in = reinterpret_cast<InSource*>(cookie);
  const size_t n = std::min(size_t(count), in->bytes->size() - in->at);
  std::memcpy(buffer, in->bytes->data() + in->at, n);
  in->at += n;
  *done = LONG(n);
  return 0;
}

HRESULT defaultWriter(const std::string& path, const std::string& bytes) {
  kyr::AtomicFile file;
  if (FAILED(file.begin(path))) return E_ACCESSDENIED;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.descriptor(), bytes.data() + done, bytes.size() - done);
    if (n <= 0) return E_FAIL;
    done += size_t(n);
  }
  return file.commit();
}
ReqFileWriter g_writer = defaultWriter;
}  // namespace

ReqFileWriter ReqSetFileWriter(ReqFileWriter writer) {
  const ReqFileWriter old = g_writer;
  g_writer = writer ? writer : defaultWriter;
  return old;
}

void CReqedit::GetRtf(KyrStringW& rtf, bool selectionOnly) {
  std::string bytes;
  EDITSTREAM es;
  es.dwCookie = DWORD_PTR(&bytes);
  es.pfnCallback = appendOut;
  StreamOut(int(SF_RTF | (selectionOnly ? SFF_SELECTION : 0)), es);
  rtf = KyrStringW(AnsiToWide(bytes));
}

void CReqedit::SetRtf(const KyrStringW& rtf, bool selectionOnly) {
  const std::string bytes = WideToAnsi(rtf.str());
  long s = 0, e = 0;
  GetSel(s, e);
  InSource in{&bytes};
  EDITSTREAM es;
  es.dwCookie = DWORD_PTR(&in);
  es.pfnCallback = readIn;
  StreamIn(int(SF_RTF | (selectionOnly ? SFF_SELECTION : 0)), es);
  if (!selectionOnly) s = 0;
  (void)e;
  MarkLinks(selectionOnly);
}

void CReqedit::MarkLinks(bool fromSelection) {
  const DWORD mask = DWORD(GetEventMask());
  SetEventMask(mask & ~(ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED));
  long s = 0, e = 0;
  GetSel(s, e);
  const long start = fromSelection ? s : 0;
  const long len = GetTextLength();
  bool moved = false;
  for (long p = start; p < len; ++p) {
    if (!(EffectsAt(p) & CFE_IMPRINT)) continue;
    long q = p;
    while (q < len && (EffectsAt(q) & CFE_IMPRINT)) ++q;
    const long ls = std::max(p - 1, 0L), le = std::min(q + 1, len);
    SetSel(ls, le);
    moved = true;
    CHARFORMAT2W cf;
    cf.dwMask = CFM_LINK;
    cf.dwEffects = CFE_LINK;
    SetSelectionCharFormat(cf);
    p = le - 1;
  }
  if (moved) SetSel(s, e);
  SetEventMask(mask);
}

int CReqedit::LoadRtfFile(const wchar_t* path) {
  std::ifstream file(kyrWideToUtf8(path ? path : L""), std::ios::binary);
  if (!file) {
    AfxMessageBox(ReqString(32859).c_str(), MB_OK);
    return 0;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const KyrStringW rtf(AnsiToWide(bytes));
  LockRedraw();
  {
    ReqInternal in(*this);
    ClearText(true);
    SetRtf(rtf);
    ResetTextFormatting();
    ConvertBracketFractions();
    NormalizeItemNumbers();
    for (long p = 0; p < GetTextLength();) {
      const wchar_t c = TextRange(p, p + 1)[0];
      if ((c == L'{' || c == L'}') && ColorAt(p) == kReqRed) {
        SetSel(p, p + 1);
        ReplaceSel(L"");
      } else {
        ++p;
      }
    }
    m_newUndoStep = 1;
    SetSel(GetTextLength(), GetTextLength());
  }
  UnlockRedraw();
  return 1;
}

int CReqedit::SaveRtfFile(const wchar_t* path) {
  std::string plain;
  {
    ReqInternal in(*this);
    LockRedraw();
    CHARRANGE keep;
    GetSel(keep);
    KyrStringW full;
    GetRtf(full);
    RemoveLinks(L"ref");
    RemoveLinks(L"spcref");
    KyrStringW stripped;
    GetRtf(stripped);
    SetRtf(full);
    SetSel(keep);
    UnlockRedraw();
    plain = WideToAnsi(stripped.str());
  }
  plain.push_back('\0');
  // The file is written beside its target and replaces it only when complete: a failed save
  // leaves the previous file whole.
  const HRESULT hr = g_writer(kyrWideToUtf8(path ? path : L""), plain);
  if (hr == E_ACCESSDENIED) {
    AfxMessageBox(ReqString(32859).c_str(), MB_OK);
    return 0;
  }
  if (FAILED(hr)) {
    AfxMessageBox(ReqString(32860).c_str(), MB_OK | MB_ICONERROR);
    return 0;
  }
  return 1;
}

int CReqedit::FindMarked(long& s, long& e, const wchar_t* text, DWORD markers) const {
  const std::wstring t = Text();
  const std::wstring what = text ? text : L"";
  if (what.empty()) return 1;
  size_t from = size_t(std::max(s, 0L));
  const DWORD required = markers & (CFE_HIDDEN | CFE_EMBOSS | CFE_IMPRINT | CFE_PROTECTED);
  for (;;) {
    const size_t at = t.find(what, from);
    if (at == std::wstring::npos) return 1;
    bool all = true;
    for (size_t p = at; p < at + what.size() && all; ++p)
      if ((EffectsAt(long(p)) & required) != required) all = false;
    if (all) {
      s = long(at);
      e = long(at + what.size());
      return 0;
    }
    from = at + 1;
  }
}

int CReqedit::InsertMarkedRuns(long& s, long& e, const wchar_t* first, const wchar_t* middle, const wchar_t* last,
                               DWORD outer, DWORD inner) {
  ReqInternal in(*this);
  const long start = s;
  long at = s;
  SetSel(s, e);
  auto run = [&](const wchar_t* text, DWORD markers) {
    const std::wstring t = text ? text : L"";
    SetSel(at, at);
    ReplaceSel(t.c_str());
    const DWORD mask = CFM_EMBOSS | CFM_IMPRINT | CFM_HIDDEN | CFM_PROTECTED | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    SetEffects(at, at + long(t.size()), mask, markers & mask);
    at += long(t.size());
  };
  run(first, outer);
  run(middle, inner);
  run(last, outer);
  s = start;
  e = at;
  return 0;
}

KyrStringW CReqedit::PositionLinkText(int number) { return PositionText(number); }

void CReqedit::InsertPositionLink(int number, const wchar_t* text) {
  TakeSnapshot();
  ReqInternal in(*this);
  long s = 0, e = 0;
  GetSel(s, e);
  SetSel(s, e);
  ReplaceSel(L"  ");
  SetEffects(s, s + 2, CFM_LINK | CFM_HIDDEN | CFM_EMBOSS | CFM_IMPRINT, CFE_LINK);
  long rs = s + 1, re = s + 1;
  const std::wstring open = kSpcrefPrefix + std::to_wstring(number) + L"\">";
  InsertMarkedRuns(rs, re, open.c_str(), text, L"</spcref>", kReqTagMarkers, kReqLinkTextMarkers);
  SetEffects(rs - 1, re + 1, CFM_LINK, CFE_LINK);
  SetSel(re + 1, re + 1);
}

bool CReqedit::HasLinks(const wchar_t* tag) const {
  long s = 0, e = 0;
  return FindMarked(s, e, (L"<" + std::wstring(tag)).c_str(), CFE_HIDDEN) == 0;
}

void CReqedit::RemoveLinks(const wchar_t* tag) {
  ReqInternal in(*this);
  const std::wstring open = L"<" + std::wstring(tag), close = L"</" + std::wstring(tag) + L">";
  long from = 0;
  for (;;) {
    long s = from, e = 0;
    if (FindMarked(s, e, open.c_str(), CFE_HIDDEN) != 0) break;
    long gs = e, ge = 0;
    if (FindMarked(gs, ge, L">", CFE_HIDDEN) != 0) {
      // An opening tag that never closes: only the tag and its framing space go.
      SetSel(std::max(s - 1, 0L), e);
      ReplaceSel(L"");
      from = std::max(s - 1, 0L);
      continue;
    }
    const long cut = std::max(s - 1, 0L);
    SetSel(cut, ge);
    ReplaceSel(L"");
    long cs = cut, ce = 0;
    if (FindMarked(cs, ce, close.c_str(), CFE_HIDDEN) == 0) {
      SetSel(cs, std::min(ce + 1, long(GetTextLength())));
      ReplaceSel(L"");
      SetEffects(cut, cs, CFM_EMBOSS | CFM_IMPRINT, 0);
      from = cs;
    } else {
      from = cut;
    }
  }
}

void CReqedit::RefreshPositionLinks() {
  ReqInternal in(*this);
  bool lost = false, changed = false;
  if (m_oldLinks.GetSize() > 0) {
    long s = 0, e = 0;
    int64_t i = 0;
    while (i < m_oldLinks.GetSize()) {
      if (!FindBracketStructure(s, e, nullptr)) break;
      const long begin = s;
      const COLORREF black = 0;
      SetEffects(s, e, 0, 0, &black);
      SetSel(s, e);
      ReplaceSelection(L"");
      const TTLink link = m_oldLinks[i];
      if (link.id.IsNull()) {
        m_oldLinks.RemoveAt(i);
        lost = true;
      } else {
        changed = true;
        const int32_t n = IntFromId(link.id);
        if (n != -1) InsertPositionLink(n, link.text);
        else InsertObjectLink(link, L"TT info");
        ++i;
      }
      e = begin + 1;
    }
    m_oldLinks.RemoveAll();
  } else {
    const std::wstring prefix = kSpcrefPrefix;
    size_t from = 0;
    for (;;) {
      std::wstring t = Text();
      const size_t p = t.find(prefix, from);
      if (p == std::wstring::npos) break;
      const int number = int(std::wcstol(t.substr(p + prefix.size(), 10).c_str(), nullptr, 10));
      const size_t gt = t.find(L'>', p);
      const size_t close = t.find(L"</spcref>", p);
      if (gt == std::wstring::npos || close == std::wstring::npos || close < gt) {
        from = p + 1;
        continue;
      }
      bool isLost = number < 1;
      std::wstring visible = t.substr(gt + 1, close - gt - 1);
      if (!isLost) {
        const KyrStringW text = PositionLinkText(number);
        if (text.IsEmpty()) {
          isLost = true;
        } else {
          SetSel(long(gt + 1), long(close));
          ReplaceSel(text);
          SetEffects(long(gt + 1), long(gt + 1 + size_t(text.GetLength())), CFM_LINK | CFM_IMPRINT,
                     CFE_LINK | CFE_IMPRINT);
          changed = changed || text.str() != visible;
        }
      }
      if (isLost) {
        lost = true;
        const long a = std::max(long(p) - 1, 0L);
        const long b = std::min(long(close + 9 + 1), long(t.size()));
        SetSel(a, b);
        const std::wstring replacement = number < 1 ? std::wstring() : visible;
        ReplaceSel(replacement.c_str());
        const COLORREF red = kReqRed;
        SetEffects(a, a + long(replacement.size()),
                   CFM_LINK | CFM_HIDDEN | CFM_EMBOSS | CFM_IMPRINT | CFM_PROTECTED, 0, &red);
        from = size_t(a + long(replacement.size()));
      } else {
        from = p + 1;
      }
    }
  }
  if (lost && gpKyNotificator) gpKyNotificator->Notify(ReqString(3).c_str(), 1, 0, nullptr, nullptr);
  if (changed) SetModify(TRUE);
}

HRESULT CReqedit::InsertObjectLink(const TTLink& link, const wchar_t* text) {
  IKyTextConverter* converter = GetTextConverter();
  if (!converter) {
    kyrDebugReportA("RETERRIF vovor, expr: !pTC ", kyrFlagsReport, kyrColourPlain, __FILE__, __LINE__, kyrFamilyText);
    return E_FAIL;
  }
  // The link fields belong to the object the field is bound to.
  if (!GetObject()) {
    kyrDebugReportA("RETERRIF vovor, expr: !pLink ", kyrFlagsReport, kyrColourPlain, __FILE__, __LINE__, kyrFamilyText);
    return E_FAIL;
  }
  MObjPtr<IKyObject> target(gpKyObjManager ? gpKyObjManager->getObject(link.id) : nullptr, false);
  return converter->InsertObjectLink(0x2000, target, text, L"Text");
}
