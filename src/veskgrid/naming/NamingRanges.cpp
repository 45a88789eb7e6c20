// Digit, letter and empty naming ranges.
#include "naming/NamingRanges.h"

#include "naming/NamingSettings.h"
#include "kyrcore/kyrtrace.h"

const wchar_t kBuiltInAxisLetters[] =
    L"\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0418\u041A\u041B\u041C\u041D\u041F\u0420\u0421\u0422\u0423\u0424"
    L"\u0428\u042D\u042E\u042F";

namespace {
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The head and the run of a name: the run is the trailing part the predicate accepts.
template <class Pred>
size_t runStart(const std::wstring& name, Pred inRun) {
  size_t i = name.size();
  while (i > 0 && inRun(name[i - 1])) --i;
  return i;
}
}  // namespace

// ---- digits ----

DigitNamingRange::DigitNamingRange() { loadFromSettings(); }

void DigitNamingRange::loadFromSettings() {
  m_firstName.clear();
  [&] {
    IXMLDOMElementPtr pSettings = naming_settings::settings();
    RETERRIF3VOID(!pSettings, E_FAIL);
    IXMLDOMNodePtr pDefaultDigit;
    naming_settings::selectNode(pSettings, L"ConstructionAxes/DefaultDigit", pDefaultDigit);
    LOGWARNIF(!pDefaultDigit, KYR_NO_CODE);
    if (pDefaultDigit) naming_settings::nodeText(pDefaultDigit, m_firstName);
  }();
  const bool msDefaultDigitIsEmpty = m_firstName.empty();
  if (msDefaultDigitIsEmpty) KYR_TRACE_W(KYR_NO_CODE, L"LOGWARNIF vovor, expr:msDefaultDigit.IsEmpty() ");
  if (msDefaultDigitIsEmpty) m_firstName = L"1";
}

bool DigitNamingRange::contains(const KyrStringW& name) {
  return !name.IsEmpty() && isDigit(name.c_str()[name.GetLength() - 1]);
}

bool DigitNamingRange::isValid(const KyrStringW& name) {
  for (const wchar_t* p = name.c_str(); *p; ++p)
    if (!isDigit(*p)) return false;
  return true;
}

void DigitNamingRange::stepRun(std::wstring& run, bool backward) {
  if (run.empty()) return;
  size_t i = run.size();
  bool carry = true;
  while (carry && i > 0) {
    wchar_t& c = run[--i];
    if (!backward) {
      carry = c == L'9';
      c = carry ? L'0' : wchar_t(c + 1);
    } else {
      carry = c == L'0';
      c = carry ? L'9' : wchar_t(c - 1);
    }
  }
  if (!backward) {
    if (carry) run.insert(run.begin(), L'1');
    return;
  }
  const size_t zeros = run.find_first_not_of(L'0');
  run.erase(0, zeros == std::wstring::npos ? run.size() : zeros);
}

void DigitNamingRange::step(KyrStringW& name, bool backward) {
  std::wstring s = name.str();
  const size_t at = runStart(s, isDigit);
  std::wstring run = s.substr(at);
  stepRun(run, backward);
  name = KyrStringW(s.substr(0, at) + run);
}

// ---- letters ----

LetterNamingRange::LetterNamingRange(const KyrStringW& rangeId) {
  if (FAILED(loadFromSettings(rangeId.str()))) loadBuiltInLetters();
}

HRESULT LetterNamingRange::loadFromSettings(const std::wstring& rangeId) {
  IXMLDOMElementPtr pSettings = naming_settings::settings();
  RETERRIF(!pSettings, E_FAIL);
  std::wstring msLetters, msDefaultLetter;
  // A failing query ends the reading; what was read before it stays.
  [&] {
    IXMLDOMNodePtr pLettersNode;
    const HRESULT found = rangeId.empty()
                              ? naming_settings::selectNode(pSettings, L"ConstructionAxes/LetterRanges/LetterRange[@id=../default]",
                                                            pLettersNode)
                              : naming_settings::selectLetterRange(pSettings, rangeId, pLettersNode);
    if (FAILED(found)) return;
    if (!pLettersNode) {
      KYR_TRACE_W(KYR_NO_CODE, L"Fallback to loading letter settings from ConstructionAxes/AllowedLetters");
      if (FAILED(naming_settings::selectNode(pSettings, L"ConstructionAxes/AllowedLetters", pLettersNode))) return;
      IXMLDOMNodePtr pDefaultLetter;
      if (FAILED(naming_settings::selectNode(pSettings, L"ConstructionAxes/DefaultLetter", pDefaultLetter))) return;
      LOGWARNIF(!pDefaultLetter, KYR_NO_CODE);
      if (pDefaultLetter) {
        if (FAILED(naming_settings::nodeText(pDefaultLetter, msDefaultLetter))) return;
        if (msDefaultLetter.empty()) KYR_TRACE_W(KYR_NO_CODE, L"LOGWARNIF vovor, expr:msDefaultLetter.IsEmpty() ");
      }
    }
    if (!pLettersNode) {
      KYR_TRACE_E(E_FAIL, L"RETERRIF vovor, expr: !pLettersNode ");
      msLetters.clear();
      return;
    }
    if (FAILED(naming_settings::nodeText(pLettersNode, msLetters))) return;
    if (FAILED(naming_settings::attribute(pLettersNode, L"loc", m_loc))) return;
  }();
  RETWARNIF(msLetters.empty(), E_FAIL);
  m_letters = msLetters;
  m_firstName = msDefaultLetter.empty() ? std::wstring(1, msLetters[0]) : msDefaultLetter;
  return S_OK;
}

void LetterNamingRange::loadBuiltInLetters() {
  KYR_TRACE_W(KYR_NO_CODE, L"Falling back to loading default russian letters");
  m_letters = kBuiltInAxisLetters;
  m_firstName = L"\u0410";
}

bool LetterNamingRange::contains(const KyrStringW& name) {
  return !name.IsEmpty() && isLetter(name.c_str()[name.GetLength() - 1]);
}

bool LetterNamingRange::isValid(const KyrStringW& name) {
  if (!contains(name)) return false;
  const std::wstring s = name.str();
  return s.find_first_not_of(s.back()) == std::wstring::npos;
}

void LetterNamingRange::step(KyrStringW& name, bool backward) {
  std::wstring s = name.str();
  const wchar_t last = s.empty() ? 0 : s.back();
  const size_t at = runStart(s, [last](wchar_t c) { return c == last; });
  std::wstring run = s.substr(at);
  const int n = int(m_letters.size());
  const size_t found = run.empty() ? std::wstring::npos : m_letters.find(run[0]);
  const bool bFound = found != std::wstring::npos;
  KYR_ASSERT(bFound);
  int k = bFound ? int(found) : -1;
  if (!backward) {
    if (++k == n) {
      k = 0;
      run.push_back(m_letters[0]);
    }
  } else if (--k < 0) {
    k = n - 1;
    if (!run.empty()) run.erase(0, 1);
  }
  if (!run.empty()) {
    const wchar_t first = run[0];
    for (wchar_t& c : run)
      if (c == first) c = m_letters[size_t(k)];
  }
  name = KyrStringW(s.substr(0, at) + run);
}
