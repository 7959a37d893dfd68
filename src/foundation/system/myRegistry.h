#pragma once
// Registry helpers of the current user's hive: read a value, or write its default when it cannot
// be read. None of them raises.
#include "platform/text/AnsiString.h"
#include "platform/text/DateTime.h"

class TRegistry;

// A value of one of the class library's variant kinds, for RegKeyWriteValue.
struct TVariantValue {
  enum TVarType {
    varEmpty = 0x0000,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varOleStr = 0x0008,
    varBoolean = 0x000B,
    varByte = 0x0011,
    varString = 0x0100,
  };
  TVarType VType = varEmpty;
  long long Int = 0;  // varSmallint, varInteger, varByte; varBoolean as 0/1
  double Float = 0;   // varSingle, varDouble, varCurrency, varDate
  AnsiString Str;     // varString, varOleStr

  static TVariantValue Integer(int v)
  {
    TVariantValue r;
    r.VType = varInteger;
    r.Int = v;
    return r;
  }
  static TVariantValue Smallint(short v)
  {
    TVariantValue r;
    r.VType = varSmallint;
    r.Int = v;
    return r;
  }
  static TVariantValue Double(double v)
  {
    TVariantValue r;
    r.VType = varDouble;
    r.Float = v;
    return r;
  }
  static TVariantValue Single(float v)
  {
    TVariantValue r;
    r.VType = varSingle;
    r.Float = v;
    return r;
  }
  static TVariantValue Currency(double v)
  {
    TVariantValue r;
    r.VType = varCurrency;
    r.Float = v;
    return r;
  }
  static TVariantValue Date(TDateTime v)
  {
    TVariantValue r;
    r.VType = varDate;
    r.Float = v;
    return r;
  }
  static TVariantValue Boolean(bool v)
  {
    TVariantValue r;
    r.VType = varBoolean;
    r.Int = v ? 1 : 0;
    return r;
  }
  static TVariantValue String(const AnsiString& v)
  {
    TVariantValue r;
    r.VType = varString;
    r.Str = v;
    return r;
  }
};

// On an open key. An empty or unreadable string is replaced by the default.
AnsiString RegReadStringDef(TRegistry& reg, const AnsiString& name, const AnsiString& def);
// A stored date and time in the short date and long time format; what does not read as one is
// replaced by the default, written as "yyyy/mm/dd hh:mm:ss".
TDateTime RegReadDateTimeDef(TRegistry& reg, const AnsiString& name, TDateTime def);
double RegReadFloatDef(TRegistry& reg, const AnsiString& name, double def);

// On a key path under the current user, opened and created when missing.
double RegKeyReadFloatDef(const AnsiString& key, const AnsiString& name, double def);
// Writes by the variant's kind: integer, double, currency, date, Boolean or string. False for any
// other kind (single-precision and small integers included) or when the write fails.
bool RegKeyWriteValue(const AnsiString& key, const AnsiString& name, const TVariantValue& value);
