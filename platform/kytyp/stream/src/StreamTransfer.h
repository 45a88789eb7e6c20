// The two directions a record's one transfer function runs in: Writer puts each field to a stream,
// Reader gets each field back. A record is mapped once,
//   template <class Dir, Is<kyrArrow> A> void transfer(Dir& d, A& a) { d(a.m_base, a.m_direction, ...); }
// and the field's C++ type chooses its stream item (int32_t and uint32_t a dword, double a double,
// KyrStringW a string, ...). For the writer the record is const; the reader fills a fresh one.
//
// The reader keeps the first failure and reads nothing after it, so a transfer lists its fields
// in a row and the caller checks once. Built with Values::finite it also refuses doubles, points,
// vectors, matrices and double arrays that are not finite (geometry); with Values::any it takes
// them as stored (variants).
//
// Where the stream form of a record is not its members (kernel curves, polylines), a form struct
// holds the stream fields: Form::of(record) makes it for the writer, form.build(record) checks what
// was read and makes the record for the reader, and form.fields(dir) maps it.
#pragma once

#include <concepts>
#include <cmath>
#include <cstddef>
#include <functional>
#include <type_traits>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"

namespace kyrstream {

// T is R, const or not: the writer sees const records, the reader mutable ones.
template <class T, class R>
concept Is = std::same_as<std::remove_const_t<T>, R>;

typedef KyrArray<int32_t, int32_t> IntArray;
typedef KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> EntryArray;

class Writer {
 public:
  static constexpr bool kReading = false;
  explicit Writer(IKyrStream* s) : m_s(s) {}

  // Writers ignore the results of single puts: the stream keeps the first failure.
  template <class... T>
  void operator()(const T&... fields) {
    (item(fields), ...);
  }

  void item(bool v) { m_s->putBool(v); }
  void item(int32_t v) { m_s->putDword(DWORD(v)); }
  void item(uint32_t v) { m_s->putDword(v); }
  void item(int64_t v) { m_s->putInt64(v); }
  void item(double v) { m_s->putDouble(v); }
  void item(const KyrStringW& v) { m_s->putString(v); }
  // Up to the first zero, as a text handed over by address is.
  void item(const wchar_t* v) { m_s->putString(v); }
  void item(const KyGePoint3d& v) { m_s->putPoint(v); }
  void item(const KyGeVector3d& v) { m_s->putVector(v); }
  void item(const KyGeMatrix3d& v) { m_s->putMatrix(v); }
  void item(const kyrPoint3dArray& v) { m_s->putPointArray(v); }
  void item(const kyrDoubleArray& v) { m_s->putDoubleArr(v); }
  void item(const kyrDwordArray& v) { m_s->putDwordArr(v); }
  void item(const IntArray& v) {
    kyrDwordArray words;
    words.SetSize(v.GetSize(), -1);
    for (int32_t i = 0; i < words.GetSize(); ++i) words[i] = DWORD(v[i]);
    m_s->putDwordArr(words);
  }
  void item(const KyrStringArray& v) { m_s->putStringArr(v); }
  void item(const kyrWorkID& v) { m_s->putWorkID(v); }
  void item(const kyrWorkIDArray& v) { m_s->putWorkIDArr(v); }
  void item(const KyrEntityGeometry& v) { m_s->putGE(v); }
  void item(const EntryArray& v) { m_s->putGEArr(v, false); }
  template <class T, size_t N>
  void item(const T (&v)[N]) {
    for (const T& x : v) item(x);
  }
  // Any other type has no item: a field of it is a mistake.
  template <class T>
  void item(const T&) = delete;

  // A record in its own version block 1.0; the result of ending the block.
  template <class R>
  HRESULT record(const R& r) {
    m_s->putVersion(1, 0, 0);
    transfer(*this, r);
    return m_s->writeVersionBlockEnd();
  }
  // A dword count, then each item through each.
  template <class Array, class F>
  void list(const Array& items, F each) {
    item(uint32_t(items.GetSize()));
    for (const auto& x : items) each(x);
  }
  // A record through its stream form.
  template <class Form, class R>
  void via(const R& r) {
    Form form = Form::of(r);
    form.fields(*this);
  }
  // The record an entry holds, found by get; mapped by its transfer, in a version block when
  // versioned.
  template <class R, bool versioned = false, class Get>
  void held(const KyrEntityGeometry& e, Get get) {
    if constexpr (versioned) record(*get(e));
    else transfer(*this, *get(e));
  }
  // The value of a variant as one item of type T, taken by get.
  template <class T, class Get>
  void value(const KYRVariant& v, Get get) {
    item(std::invoke(get, v));
  }
  // What a reader checks of the values it read; nothing to check in what is written.
  template <class F>
  void check(F) {}
  // A kind the format does not know writes nothing.
  void unknown() {}

 private:
  IKyrStream* m_s;
};

class Reader {
 public:
  enum class Values { finite, any };
  static constexpr bool kReading = true;
  Reader(IKyrStream* s, Values values) : m_s(s), m_finiteOnly(values == Values::finite) {}

  HRESULT result() const { return m_hr; }
  bool ok() const { return m_hr == S_OK; }
  void fail() {
    if (m_hr == S_OK) m_hr = E_FAIL;
  }
  void check(HRESULT hr) {
    if (hr != S_OK) fail();
  }
  // A condition on what was read; called only while all went well.
  template <class F>
  void check(F condition) {
    if (ok() && !condition()) fail();
  }
  void unknown() { fail(); }

  template <class... T>
  void operator()(T&... fields) {
    (item(fields), ...);
  }

  void item(bool& v) { get(&IKyrStream::getBool, v); }
  void item(int32_t& v) { get<int32_t>(&IKyrStream::getDword, v); }
  void item(uint32_t& v) { get<DWORD>(&IKyrStream::getDword, v); }
  void item(int64_t& v) { get<int64_t>(&IKyrStream::getInt64, v); }
  void item(double& v) {
    get<double>(&IKyrStream::getDouble, v);
    if (!finite(v)) v = 0.0;
  }
  void item(KyrStringW& v) {
    if (ok()) check(m_s->getString(v));
  }
  void item(KyGePoint3d& v) {
    get(&IKyrStream::getPoint, v);
    if (!finite(v.x) || !finite(v.y) || !finite(v.z)) v = KyGePoint3d();
  }
  void item(KyGeVector3d& v) {
    get(&IKyrStream::getVector, v);
    if (!finite(v.x) || !finite(v.y) || !finite(v.z)) v = KyGeVector3d();
  }
  void item(KyGeMatrix3d& v) {
    get(&IKyrStream::getMatrix, v);
    for (const auto& row : v.entry)
      for (double x : row)
        if (!finite(x)) {
          v = KyGeMatrix3d();
          return;
        }
  }
  void item(kyrPoint3dArray& v) {
    get(&IKyrStream::getPointArray, v);
    for (const KyGePoint3d& p : v)
      if (!finite(p.x) || !finite(p.y) || !finite(p.z)) return;
  }
  void item(kyrDoubleArray& v) {
    get(&IKyrStream::getDoubleArr, v);
    for (double x : v)
      if (!finite(x)) return;
  }
  void item(kyrDwordArray& v) { get(&IKyrStream::getDwordArr, v); }
  void item(IntArray& v) {
    kyrDwordArray words;
    item(words);
    if (!ok()) return;
    v.SetSize(words.GetSize(), -1);
    for (int32_t i = 0; i < words.GetSize(); ++i) v[i] = int32_t(words[i]);
  }
  void item(KyrStringArray& v) { get(&IKyrStream::getStringArr, v); }
  void item(kyrWorkID& v) { get(&IKyrStream::getWorkID, v); }
  void item(kyrWorkIDArray& v) { get(&IKyrStream::getWorkIDArr, v); }
  void item(KyrEntityGeometry& v) {
    if (ok()) check(m_s->getGE(v));
  }
  void item(EntryArray& v) {
    if (ok()) check(m_s->getGEArr(v, nullptr));
  }
  template <class T, size_t N>
  void item(T (&v)[N]) {
    for (T& x : v) item(x);
  }
  template <class T>
  void item(T&) = delete;

  // Opens the record's block (a major other than 1 fails, the block left behind), reads it and
  // leaves the block, skipping fields of a newer minor. Any failure gives E_FAIL.
  template <class R>
  HRESULT record(R& r) {
    const bool open = openBlock();
    transfer(*this, r);
    if (open) check(m_s->readVersionBlockEnd());
    return ok() ? S_OK : E_FAIL;
  }
  // A dword count, then items appended one by one while all goes well: a false count runs into the
  // end of the block, never into memory.
  template <class Array, class F>
  void list(Array& items, F each) {
    uint32_t count = 0;
    item(count);
    for (uint32_t i = 0; ok() && i < count; ++i) {
      typename Array::value_type x;
      each(x);
      if (ok()) items.Add(x);
    }
  }
  template <class Form, class R>
  void via(R& r) {
    Form form{};
    form.fields(*this);
    if (ok() && !form.build(r)) fail();
  }
  // Reads an item of type T and makes the variant hold it.
  template <class T, class Get>
  void value(KYRVariant& v, Get) {
    T x{};
    item(x);
    if (ok()) v = KYRVariant(x);
  }
  // Reads a fresh record of the kind and makes the entry hold it.
  template <class R, bool versioned = false, class Get>
  void held(KyrEntityGeometry& e, Get) {
    R r;
    if constexpr (versioned) record(r);
    else transfer(*this, r);
    if (ok()) e = r;
  }

 private:
  template <class T, class V>
  void get(HRESULT (IKyrStream::*getter)(T&), V& v) {
    if (ok()) check((m_s->*getter)(v));
  }
  bool finite(double x) {
    if (!m_finiteOnly || std::isfinite(x)) return true;
    fail();
    return false;
  }
  bool openBlock() {
    if (!ok()) return false;
    WORD major = 0;
    check(m_s->getVersion(major));
    if (ok() && major != 1) {
      m_s->readVersionBlockEnd();
      fail();
    }
    return ok();
  }

  IKyrStream* m_s;
  bool m_finiteOnly;
  HRESULT m_hr = S_OK;
};

}  // namespace kyrstream
