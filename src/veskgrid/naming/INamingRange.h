// A naming range: one ordered family of axis names (digits, the letters of an alphabet, or none).
#pragma once

#include "kyrrt/KyrStringW.h"

struct INamingRange {
  virtual KyrStringW firstName() = 0;
  // The name is not empty and its last character belongs to the range.
  virtual bool contains(const KyrStringW& name) = 0;
  // Steps the trailing run of the range's characters to the next (or previous) name.
  virtual void step(KyrStringW& name, bool backward) = 0;
  // The whole name is a name of the range.
  virtual bool isValid(const KyrStringW& name) = 0;
  virtual KyrStringW getLoc() = 0;
  virtual ~INamingRange() = default;
};
