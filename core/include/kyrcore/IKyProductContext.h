// The product part of the platform context: what the loader asks before anything else is up. The
// loader reaches the context only by name, so the context derives from this as its first base.
#pragma once

#include "wincompat/wincompat.h"

struct IKyProductContext {
  virtual DWORD getProductKind() = 0;
  virtual DWORD getProductFlags() = 0;
  // which 0: the caption; the text lives as long as the context.
  virtual const wchar_t* getProductTitle(int which) = 0;

 protected:
  ~IKyProductContext() = default;
};
