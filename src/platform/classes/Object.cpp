#include "platform/classes/Object.h"

#include "platform/text/Exceptions.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

// The class name as the class library reports it (our class names are the library's names).
AnsiString ClassNameOf(const std::type_info& type)
{
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  AnsiString result = (status == 0 && name) ? AnsiString(name) : AnsiString(type.name());
  std::free(name);
  return result;
}

}  // namespace

void TPersistent::Assign(const TPersistent& source)
{
  source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& dest) const
{
  throw EConvertError("Cannot assign a " + ClassNameOf(typeid(*this)) + " to a " +
                      ClassNameOf(typeid(dest)));
}
