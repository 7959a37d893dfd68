#pragma once
// TRegistry: the class library's registry object over the program's registry store, a text file in
// the Orva root. Key names are Shift-JIS and compared without regard to ASCII case; values are
// typed (string, expandable string, integer, binary). The classes root starts out with the
// content types of the common media and document extensions.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"
#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"

#include <cstdint>
#include <string>

class TStringList;

using HKEY = std::uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  int DataSize = 0;  // bytes; a string counts its terminating zero
};

class ERegistryException : public Exception {
public:
  using Exception::Exception;
};

class TRegistry : public TObject {
public:
  TRegistry() = default;
  ~TRegistry() override = default;

  // Changing the root closes the open key.
  HKEY RootKey() const { return rootKey_; }
  void SetRootKey(HKEY root);
  // Non-zero while a key is open.
  HKEY CurrentKey() const { return open_ ? rootKey_ : 0; }
  // The open key's path below the root, without a leading "\".
  const AnsiString& CurrentPath() const { return currentPath_; }

  // A key beginning with "\" is taken from the root, any other from the open key (or the root when
  // none is open). OpenKey with an empty name opens that base key itself.
  bool OpenKey(const AnsiString& Key, bool CanCreate);
  bool OpenKeyReadOnly(const AnsiString& Key);
  void CloseKey();
  bool CreateKey(const AnsiString& Key);  // raises ERegistryException when it cannot
  bool DeleteKey(const AnsiString& Key);  // with all its sub-keys
  bool KeyExists(const AnsiString& Key);
  bool HasSubKeys();
  void GetKeyNames(TStringList* Strings);    // the open key's sub-keys, in the store's order
  void GetValueNames(TStringList* Strings);  // in the order they were first written

  // Values of the open key; the empty name is the key's default value.
  bool ValueExists(const AnsiString& Name);
  bool DeleteValue(const AnsiString& Name);
  bool GetDataInfo(const AnsiString& ValueName, TRegDataInfo& Value);
  TRegDataType GetDataType(const AnsiString& ValueName);
  int GetDataSize(const AnsiString& ValueName);  // -1 when the value is missing

  // Reading: a missing string gives ""; every other missing value raises ERegistryException, and
  // so does a value of another type. Writing raises ERegistryException when no writable key is
  // open or the store cannot be saved.
  AnsiString ReadString(const AnsiString& Name);
  void WriteString(const AnsiString& Name, const AnsiString& Value);
  void WriteExpandString(const AnsiString& Name, const AnsiString& Value);
  int ReadInteger(const AnsiString& Name);
  void WriteInteger(const AnsiString& Name, int Value);
  bool ReadBool(const AnsiString& Name);  // an integer, non-zero = true
  void WriteBool(const AnsiString& Name, bool Value);
  // Floating-point, currency and date-time values are 8-byte binary values.
  double ReadFloat(const AnsiString& Name);
  void WriteFloat(const AnsiString& Name, double Value);
  double ReadCurrency(const AnsiString& Name);  // four decimals
  void WriteCurrency(const AnsiString& Name, double Value);
  TDateTime ReadDateTime(const AnsiString& Name);
  void WriteDateTime(const AnsiString& Name, TDateTime Value);
  int ReadBinaryData(const AnsiString& Name, void* Buffer, int BufSize);  // bytes read
  void WriteBinaryData(const AnsiString& Name, const void* Buffer, int BufSize);

private:
  bool Open(const AnsiString& key, bool canCreate, bool readOnly);
  AnsiString Resolve(const AnsiString& key, bool& ok) const;
  std::string GetRaw(const AnsiString& name, TRegDataType& type);  // raises when missing
  void PutRaw(const AnsiString& name, TRegDataType type, const std::string& data);

  HKEY rootKey_ = HKEY_CURRENT_USER;
  bool open_ = false;
  bool readOnly_ = false;
  AnsiString currentPath_;
};

// The host path of the registry store (in the Orva root).
std::string RegistryStoreHostPath();
