#pragma once
// Numbers to text and back, as the class library does them with the fixed locale of the system:
// "." is the decimal point, "," the thousands separator.
#include "platform/text/AnsiString.h"

#include <cstdint>

AnsiString IntToStr(int value);
AnsiString IntToStr(unsigned value);
AnsiString IntToStr(long value);
AnsiString IntToStr(unsigned long value);
AnsiString IntToStr(long long value);
AnsiString IntToStr(unsigned long long value);

// Upper-case hexadecimal, zero-padded to at least `digits`; negative 32-bit values give their
// 32-bit two's complement, negative 64-bit values their 64-bit one.
AnsiString IntToHex(int value, int digits);
AnsiString IntToHex(unsigned value, int digits);
AnsiString IntToHex(long value, int digits);
AnsiString IntToHex(unsigned long value, int digits);
AnsiString IntToHex(long long value, int digits);
AnsiString IntToHex(unsigned long long value, int digits);

// Integer text: leading blanks, a sign, decimal digits or "$"/"0x" and hexadecimal digits (which
// may use the full unsigned range and wrap); nothing may follow. StrToInt raises EConvertError
// "'<text>' is not a valid integer value"; the Def forms give the default instead.
int StrToInt(const AnsiString& s);
// The value of one hexadecimal digit, -1 for any other character.
int HexDigitValue(char c);
int StrToIntDef(const AnsiString& s, int def);
bool TryStrToInt(const AnsiString& s, int& value);
std::int64_t StrToInt64(const AnsiString& s);
std::int64_t StrToInt64Def(const AnsiString& s, std::int64_t def);
bool TryStrToInt64(const AnsiString& s, std::int64_t& value);

// Float text: blanks around, sign, digits with one ".", optional exponent "E[+-]n". StrToFloat
// raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const AnsiString& s);
double StrToFloatDef(const AnsiString& s, double def);
bool TryStrToFloat(const AnsiString& s, double& value);

// The shortest text of 15 significant digits: fixed below 10^15 and from 0.00001 up, otherwise
// scientific ("1E20", "1.5E-7").
AnsiString FloatToStr(double value);
// General format with the given number of significant digits (FloatToStr uses 15).
AnsiString FloatToStrGeneral(double value, int precision);

// Round halves to even (Round(2.5) = 2, Round(3.5) = 4, Round(-2.5) = -2); Trunc towards zero;
// Floor and Ceil towards minus and plus infinity.
std::int64_t Round(double value);
std::int64_t Trunc(double value);
std::int64_t Floor(double value);
std::int64_t Ceil(double value);
double Frac(double value);
double Power(double base, double exponent);
double Log10(double value);
