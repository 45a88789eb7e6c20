// What the interpreter asks of the platform: command-line output, application parameters, message
// boxes and the report of value type errors. The platform context wires its own host in.
#pragma once

#include "kyrrt/KyrStringW.h"

// Stand-in for the platform variant that the parameter lookup answers with (a number or a text);
// to be replaced by KYRVariant once the platform types library offers it.
struct KyrParamValue {
  enum Kind { kEmpty, kNumber, kText };
  Kind kind = kEmpty;
  double number = 0;
  KyrStringW text;
};

class IKyrParserHost {
 public:
  virtual ~IKyrParserHost() = default;
  // A line for the command line.
  virtual void print(const wchar_t* text);
  // Parameter lookup with the standard selector 0x8000; a negative result means "not found".
  virtual int getParam(int number, KyrParamValue& out);
  // The framework's message box; the number of the button pressed (IDYES = 6 ...).
  virtual int messageBox(const wchar_t* text, unsigned style);
  // A type error of a value operator (operation code, kind code).
  virtual void valueError(int op, int kind);
  // The decimal separator of the system's default locale (at most 4 characters).
  virtual KyrStringW decimalSeparator();
};

// The host in use; never null (the default prints to standard output and finds no parameter).
IKyrParserHost& kyrParserHost();
// Installs a host (null restores the default); the caller keeps ownership.
void kyrParserSetHost(IKyrParserHost* host);

void kyrParserPrint(const wchar_t* text);
int kyrParserMessageBox(const wchar_t* text, unsigned style);
