// The rich form of the text object written as RTF, and RTF read back into it.
#include <cstdio>

#include "kyrRichText.h"
#include "kyrRtfReader.h"
#include "kytyp/IKyTextConverter.h"

namespace {

void putText(std::wstring& out, const std::wstring& text) {
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'{' || c == L'}') {
      out += L'\\';
      out += c;
    } else if (c == L'\t') {
      out += L"\\tab ";
    } else if (c == L'\n' || c == L'\r') {
      out += L"\\par ";
    } else if (c >= 0x20 && c < 0x80) {
      out += c;
    } else {
      // Every other character as its UTF-16 units, so that the text stays ASCII.
      auto unit = [&](unsigned u) { out += L"\\u" + std::to_wstring(int(int16_t(uint16_t(u)))) + L"?"; };
      const unsigned v = unsigned(c);
      if (v > 0xFFFF) {
        unit(0xD800 + ((v - 0x10000) >> 10));
        unit(0xDC00 + ((v - 0x10000) & 0x3FF));
      } else {
        unit(v);
      }
    }
  }
}

}  // namespace

KyrStringW kyrRichFormToRtf(const wchar_t* rich) {
  std::wstring out = L"{\\rtf1\\ansi\\uc1 ";
  for (const kyrtext::Run& r : kyrtext::parse(rich ? rich : L"")) {
    switch (r.kind) {
      case kyrtext::RunKind::kPlain: putText(out, r.text); break;
      case kyrtext::RunKind::kSuperscript:
        out += L"{\\super ";
        putText(out, r.text);
        out += L"}";
        break;
      case kyrtext::RunKind::kSubscript:
        out += L"{\\sub ";
        putText(out, r.text);
        out += L"}";
        break;
      case kyrtext::RunKind::kStacked:
        out += L"{\\super ";
        putText(out, r.text);
        out += L"}";
        if (r.bar) out += L"/";
        out += L"{\\sub ";
        putText(out, r.lower);
        out += L"}";
        break;
      case kyrtext::RunKind::kLineBreak: out += L"\\par "; break;
    }
  }
  out += L"}";
  return KyrStringW(out.c_str());
}

KyrStringW kyrRtfToRichForm(const wchar_t* rtf) { return KyrStringW(kyrtext::rtfToRich(rtf ? rtf : L"").c_str()); }
