// CxMaskedEdit: an edit that holds a whole number shown with a fixed count of digits (leading zeros),
// as the stationing fields show picket and kilometre numbers.
#pragma once

#include "kyui/kyui.h"

class CxMaskedEdit : public CEdit {
 public:
  // sign: -1 no sign; digits: the count shown (at least one).
  CxMaskedEdit(int sign = -1, int digits = 2) { SetFormat(sign, digits); }
  // Keeps the value and shows it again in the new format.
  void SetFormat(int sign, int digits);
  int GetDigits() const { return m_digits; }
  int GetSign() const { return m_sign; }
  // Shows the value with the leading zeros of the format; a negative value shows as 0 without a sign.
  void SetValue(int value);
  // The number the text begins with; 0 when it begins with none.
  int GetValue() const;

 private:
  int m_sign = -1;
  int m_digits = 2;
};
