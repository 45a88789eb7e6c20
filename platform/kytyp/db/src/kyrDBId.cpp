// Text form of standards database element ids.
#include "kytyp/kyrDBId.h"

KyrStringW kyrDbIdToText(double id) {
  KyrStringW text;
  text.Format(L"%I64X", static_cast<unsigned long long>(kyrDbIdFromDouble(id)));
  return text;
}

bool kyrDbIdFromText(const wchar_t* text, double* id) {
  if (!text || !id || !*text) return false;
  uint64_t key = 0;
  int digits = 0;
  for (const wchar_t* p = text; *p; ++p, ++digits) {
    unsigned v;
    if (*p >= L'0' && *p <= L'9') v = unsigned(*p - L'0');
    else if (*p >= L'A' && *p <= L'F') v = unsigned(*p - L'A' + 10);
    else if (*p >= L'a' && *p <= L'f') v = unsigned(*p - L'a' + 10);
    else return false;
    if (digits == 16) return false;
    key = (key << 4) | v;
  }
  *id = kyrDbIdToDouble(key);
  return true;
}
