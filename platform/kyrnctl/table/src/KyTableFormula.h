// Cell formulas: a small expression language read afresh on every evaluation (formulas are short
// and tables small, so nothing is cached that could go stale).
#pragma once

#include <string>

#include "kytyp/KYRGeometry.h"

struct KyTableValue {
  bool isNumber = false;
  double number = 0.0;
  std::wstring text;
};

// What a formula reads from outside: object properties and object drawings by reference name.
struct IKyTableFormulaSource {
  virtual bool property(const std::wstring& reference, const std::wstring& name, KyTableValue& value) = 0;
  virtual bool picture(const std::wstring& reference, const std::wstring& representation, kyrGeomEntArray& geometry) = 0;

 protected:
  ~IKyTableFormulaSource() = default;
};

struct KyTableFormulaResult {
  bool ok = false;
  std::wstring text;  // "#ERR" when not ok
  bool underline = false;
  bool hasHeight = false;
  double height = 0.0;
  bool hasPicture = false;
  kyrGeomEntArray picture;
  double pictureSize = 0.0;
};

// formula starts with "="; decimals as format property 12.
KyTableFormulaResult kyrEvaluateTableFormula(const std::wstring& formula, IKyTableFormulaSource& source, int32_t decimals);
// A number as a cell shows it: decimals > 0 fixed, else as few as needed (up to 10 significant).
std::wstring kyrFormatTableNumber(double value, int32_t decimals);
