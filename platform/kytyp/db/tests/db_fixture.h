// The sample standards database of the tests, and a holder that releases interface references.
#pragma once

#include <string>
#include <utility>

#include "kytyp/kyrDBBrowser.h"
#include "testsupport/KyTestFiles.h"

namespace dbtest {

// Owns one reference.
template <class T>
class Ref {
 public:
  Ref(T* p = nullptr) : m_p(p) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  Ref& operator=(Ref&& o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }
  ~Ref() {
    if (m_p) m_p->Release();
  }
  T* operator->() const { return m_p; }
  T* get() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p;
};

using kyrtest::makeDatabase;
using kyrtest::scratchFolder;
using kyrtest::shippedSchema;
using kyrtest::writeFile;

// The registry tables and folders of the shipped schema, then a few elements:
//   0x4846EAFE0CFBC009 "Sample" (folder 11) with table 1 "sample" (see kSampleRows);
//   0x7FF8000000000001 "NaN bits" (folder 12), 0xBFBF9A6B50B0F27C "Unknown bits" (folder 12),
//   0x00000000000000AB "Template B" and "Template a" (kind 601, folder 12 and 11),
//   0x0000000000000AAA "Broken" whose table "no_such_table" is missing.
extern const char* const kSampleDatabase;

}  // namespace dbtest
