// Template elements, template libraries and the contour searcher that makes new elements.
#pragma once

#include <cstdint>

#include "kyrrt/KyrStringW.h"
#include "qdcore/QDStorages.h"

inline constexpr IID IID_ITemplate = KYR_GUID("00000005-0040-AAAA-AAAA-050B00000000");
inline constexpr IID IID_ITemplatesLibrary = KYR_GUID("00000006-0040-AAAA-AAAA-050B00000000");
inline constexpr IID IID_ISearcher = KYR_GUID("00000007-0040-AAAA-AAAA-050B00000000");

// A template element: a plan-object type, a name, an identifier (text and numeric key), the vector
// storage of its symbol, its outline, and named binary parameters. Texts kept as parameters are
// ANSI with a terminating zero.
struct ITemplate : public IUnknown {
  virtual int32_t getType() const = 0;
  virtual void setType(int32_t type) = 0;
  virtual KyrStringW getName() const = 0;
  virtual void setName(const wchar_t* name) = 0;
  virtual KyrStringW getIdText() const = 0;
  virtual void setIdText(const wchar_t* id) = 0;
  virtual int32_t getKey() const = 0;
  virtual void setKey(int32_t key) = 0;
  // The symbol's storage, with a reference for the caller.
  virtual IVectorStorage* getVectorStorage() = 0;
  // The closed outline of the symbol (clockwise).
  virtual void getContour(MLineArray& out) const = 0;
  virtual void setContour(const MLineArray& contour) = 0;
  // Reads the parameter `name`: 0 when found. With no buffer *size receives the byte count; with a
  // buffer of *size bytes it receives the bytes (E_INVALIDARG and the needed size in *size when the
  // buffer is too small). E_FAIL when absent, E_POINTER without size.
  virtual long getParameter(const wchar_t* name, void* buffer, uint32_t* size) const = 0;
  // Writes (replaces) the parameter; a null name fails, count 0 stores an empty value.
  virtual long setParameter(const wchar_t* name, const void* data, uint32_t count) = 0;
  virtual bool removeParameter(const wchar_t* name) = 0;
  virtual int getParameterCount() const = 0;
};

// A plain in-memory template with one reference for the caller.
ITemplate* CreateTemplate();

// Template libraries come from the outside library module; only the interface lives here.
struct ITemplatesLibrary : public IUnknown {
  virtual int getTemplateCount() = 0;
  // The template at index with a reference for the caller; null outside.
  virtual ITemplate* getTemplate(int index) = 0;
  virtual ITemplate* findTemplate(const wchar_t* name) = 0;
  // The differences between two templates as a mask of the library's bits; 0 when alike.
  virtual uint32_t compare(ITemplate* a, ITemplate* b) = 0;
  // Registers a new template in the library; 0 on success.
  virtual long registerTemplate(ITemplate* element) = 0;
  // Told that the user switched to another profile; what follows is the library's.
  virtual void profileChanged() {}
};

// Search flags of ISearcher::createTemplate: keep the storage's vectors as the symbol.
enum : int { kQDSearcherKeepSymbol = 1 };

// Turns the contents of a vector storage into a template element.
struct ISearcher : public IUnknown {
  // 0 and a new element (one reference for the caller) whose outline is the outer outline of the
  // closed regions the storage's vectors form; when they close none, the bounding outline of the
  // vectors. Non-zero (and null) for a null or empty storage.
  virtual long createTemplate(IVectorStorage* storage, ITemplate** element, int flags) = 0;
};

ISearcher* CreateSearcher();
