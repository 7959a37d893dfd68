#pragma once
// The class library's exceptions. They sit in the lowest layer because conversions raise them.
// Message() is Shift-JIS text; what() gives the same bytes.
#include "platform/text/AnsiString.h"

#include <exception>

class Exception : public std::exception {
public:
  explicit Exception(AnsiString message) : message_(std::move(message)) {}
  const AnsiString& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
private:
  AnsiString message_;
};

#define ORVA_EXCEPTION(Name, Base) \
  class Name : public Base { public: using Base::Base; };

ORVA_EXCEPTION(EListError, Exception)
ORVA_EXCEPTION(EStringListError, Exception)
ORVA_EXCEPTION(EConvertError, Exception)
ORVA_EXCEPTION(EStreamError, Exception)
ORVA_EXCEPTION(EReadError, EStreamError)
ORVA_EXCEPTION(EWriteError, EStreamError)
ORVA_EXCEPTION(EFOpenError, EStreamError)
ORVA_EXCEPTION(EFCreateError, EStreamError)
ORVA_EXCEPTION(EInOutError, Exception)
ORVA_EXCEPTION(EOSError, Exception)
ORVA_EXCEPTION(EMCIDeviceError, Exception)

#undef ORVA_EXCEPTION
