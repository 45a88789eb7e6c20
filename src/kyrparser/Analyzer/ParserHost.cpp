// The default host: standard output, no application parameters, the headless message box.
#include "ParserHost.h"

#include <cstdio>
#include <locale>

#include "kyrparser/ParserVal.h"
#include "kyrcore/kyrtrace.h"
#include "kyui/kyui_driver.h"

void IKyrParserHost::print(const wchar_t* text) {
  std::fputs(kyrWideToUtf8(text ? text : L"").c_str(), stdout);
  std::fputc('\n', stdout);
}

int IKyrParserHost::getParam(int, KyrParamValue&) { return -1; }

int IKyrParserHost::messageBox(const wchar_t* text, unsigned style) { return AfxMessageBox(text ? text : L"", style); }

void IKyrParserHost::valueError(int op, int kind) {
  KyrStringW text;
  text.Format(L"ParserVal operation %d on kind %d", op, kind);
  KYR_TRACE_W(KYR_NO_CODE, text.c_str());
}

KyrStringW IKyrParserHost::decimalSeparator() {
  try {
    const std::locale system("");
    const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(system).decimal_point();
    return KyrStringW(std::wstring(1, point));
  } catch (const std::exception&) {
    return KyrStringW(L".");  // no usable default locale: the C locale's separator
  }
}

namespace {
IKyrParserHost g_defaultHost;
IKyrParserHost* g_host = &g_defaultHost;
}  // namespace

IKyrParserHost& kyrParserHost() { return *g_host; }
void kyrParserSetHost(IKyrParserHost* host) { g_host = host ? host : &g_defaultHost; }

void kyrParserPrint(const wchar_t* text) { g_host->print(text); }
int kyrParserMessageBox(const wchar_t* text, unsigned style) { return g_host->messageBox(text, style); }

extern "C" void errorInParserVal(int op, int kind) { g_host->valueError(op, kind); }
