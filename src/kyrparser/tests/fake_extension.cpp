// A module of made-up extension functions for the tests of the extension call: one that keeps the
// contract and three that break it (a raised count, a replaced array, an exception).
#include <stdexcept>

#include "kyrparser/IParser.h"

extern "C" __attribute__((visibility("default"))) int32_t ext_add(int32_t* count, NamedParserVal** args, kyrWorkID*, void*) {
  // a + b into the first argument; the result is the count seen.
  if (*count >= 2) (*args)[0].m_Val.m_Num = (*args)[0].m_Val.m_Num + (*args)[1].m_Val.m_Num;
  (*args)[*count > 1 ? 1 : 0].m_Val.m_Num += 100;  // the literal's entry changes too, but is not written back
  return *count;
}

extern "C" __attribute__((visibility("default"))) int32_t ext_first_only(int32_t* count, NamedParserVal** args, kyrWorkID*, void*) {
  for (int32_t i = 0; i < *count; ++i) (*args)[i].m_Val.m_Num = 7;
  *count = 1;
  return 2;
}

extern "C" __attribute__((visibility("default"))) int32_t ext_raise_count(int32_t* count, NamedParserVal** args, kyrWorkID*, void*) {
  (*args)[0].m_Val.m_Num = 11;
  *count = 1000;
  return 3;
}

static NamedParserVal g_foreign[4];

extern "C" __attribute__((visibility("default"))) int32_t ext_swap_array(int32_t* count, NamedParserVal** args, kyrWorkID*, void*) {
  g_foreign[0].m_Val.SetNumber(666);
  g_foreign[0].m_Name = L"hijacked";
  (*args)[0].m_Val.m_Num = 12;
  *args = g_foreign;
  (void)count;
  return 4;
}

extern "C" __attribute__((visibility("default"))) int32_t ext_throw(int32_t*, NamedParserVal** args, kyrWorkID*, void*) {
  (*args)[0].m_Val.m_Num = 13;
  throw std::runtime_error("extension failed");
}
