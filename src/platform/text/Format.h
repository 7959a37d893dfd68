#pragma once
// The class library's Format: "%[index:][-][width][.precision]type" over a list of arguments,
// written Format("%S=%D", {name, 5}). Types, in either case: s (text or character), d and u
// (integers), x (upper-case hexadecimal), f (fixed, 2 decimals by default), n (fixed with ","
// between thousands), e (scientific), g (general), p (pointer), and %% for "%".
// - "%0:S" takes argument 0 and continues after it; "*" reads a width or precision argument.
// - Width pads with blanks on the left ("%20S") or on the right ("%-20S"), counted in bytes.
// - Precision: minimum digits for d, u and x ("%.2D" = "05"); decimals for f and n; significant
//   digits for e and g (15 by default); the most bytes shown for s (never half a character).
// - An argument of the wrong kind (a string for %d, a float for %x) or a missing one raises
//   EConvertError with the class library's texts. Integers are accepted where a float is asked.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <initializer_list>

class TVarRec {
public:
  enum TKind { vtInteger, vtInt64, vtExtended, vtString, vtChar, vtPointer };

  TVarRec(int v) : kind_(vtInteger), int_(v) {}
  TVarRec(unsigned v) : kind_(vtInt64), int_(v) {}
  TVarRec(long v) : kind_(vtInt64), int_(v) {}
  TVarRec(unsigned long v) : kind_(vtInt64), int_(static_cast<std::int64_t>(v)) {}
  TVarRec(long long v) : kind_(vtInt64), int_(v) {}
  TVarRec(unsigned long long v) : kind_(vtInt64), int_(static_cast<std::int64_t>(v)) {}
  TVarRec(double v) : kind_(vtExtended), float_(v) {}
  TVarRec(long double v) : kind_(vtExtended), float_(static_cast<double>(v)) {}
  TVarRec(char c) : kind_(vtChar), str_(1, c) {}
  TVarRec(const char* s) : kind_(vtString), str_(s ? s : "") {}
  TVarRec(const AnsiString& s) : kind_(vtString), str_(s) {}
  TVarRec(const void* p) : kind_(vtPointer), ptr_(p) {}

  TKind Kind() const { return kind_; }
  std::int64_t AsInt64() const { return int_; }
  double AsDouble() const { return kind_ == vtExtended ? float_ : static_cast<double>(int_); }
  const AnsiString& AsString() const { return str_; }
  const void* AsPointer() const { return ptr_; }

private:
  TKind kind_;
  std::int64_t int_ = 0;
  double float_ = 0;
  AnsiString str_;
  const void* ptr_ = nullptr;
};

AnsiString Format(const AnsiString& format, std::initializer_list<TVarRec> args);
AnsiString Format(const AnsiString& format, const TVarRec* args, int count);
