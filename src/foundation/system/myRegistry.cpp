/*
 * Reads registry values with a fallback and writes variant values, catching std::exception so that
 * failures become a default or false. Three readers use a key the caller has opened and store the
 * default whenever the read gives nothing usable. RegKeyReadFloatDef opens its own key and stores
 * the default only when the value is absent.
 */
#include "foundation/system/myRegistry.h"

#include "platform/classes/Registry.h"

#include <exception>

namespace {

// The default goes in when the value cannot be read; a failing write is no error either.
template <typename Write>
void WriteQuietly(Write write)
{
  try {
    write();
  } catch (const std::exception&) {}
}

}  // namespace

AnsiString RegReadStringDef(TRegistry& reg, const AnsiString& name, const AnsiString& def)
{
  AnsiString s;
  try {
    s = reg.ReadString(name);
  } catch (const std::exception&) {
    s.clear();
  }
  // A stored empty string counts as missing, so it is overwritten with the default.
  if (!s.empty())
    return s;
  WriteQuietly([&] { reg.WriteString(name, def); });
  return def;
}

TDateTime RegReadDateTimeDef(TRegistry& reg, const AnsiString& name, TDateTime def)
{
  try {
    TDateTime value;
    // Text that does not parse and a read that throws both fall through to the write below.
    if (TryStrToDateTime(reg.ReadString(name), value))
      return value;
  } catch (const std::exception&) {}
  WriteQuietly([&] { reg.WriteString(name, FormatDateTime("yyyy/mm/dd hh:mm:ss", def)); });
  return def;
}

double RegReadFloatDef(TRegistry& reg, const AnsiString& name, double def)
{
  try {
    return reg.ReadFloat(name);
  } catch (const std::exception&) {}
  WriteQuietly([&] { reg.WriteFloat(name, def); });
  return def;
}

double RegKeyReadFloatDef(const AnsiString& key, const AnsiString& name, double def)
{
  try {
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(key, true))
      return def;
    if (reg.ValueExists(name)) {
      // The inner try keeps an existing value that does not read as a float: the default is
      // returned but not written over it.
      try {
        return reg.ReadFloat(name);
      } catch (const std::exception&) {
        return def;
      }
    }
    WriteQuietly([&] { reg.WriteFloat(name, def); });
  } catch (const std::exception&) {}
  return def;
}

bool RegKeyWriteValue(const AnsiString& key, const AnsiString& name, const TVariantValue& value)
{
  try {
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(key, true))
      return false;
    // The key is already open, and created if it was missing, before the kind is checked, so an
    // unsupported kind returns false but can leave a new empty key.
    switch (value.VType) {
    case TVariantValue::varInteger:
      reg.WriteInteger(name, static_cast<int>(value.Int));
      return true;
    case TVariantValue::varDouble:
      reg.WriteFloat(name, value.Float);
      return true;
    case TVariantValue::varCurrency:
      reg.WriteCurrency(name, value.Float);
      return true;
    case TVariantValue::varDate:
      reg.WriteDateTime(name, value.Float);
      return true;
    case TVariantValue::varBoolean:
      reg.WriteBool(name, value.Int != 0);
      return true;
    case TVariantValue::varString:
    case TVariantValue::varOleStr:
      reg.WriteString(name, value.Str);
      return true;
    default:
      return false;
    }
  } catch (const std::exception&) {
    return false;
  }
}
