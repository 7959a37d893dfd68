#include "platform/fs/HostPath.h"

#include "platform/text/Cp932.h"

#include <cstdlib>

std::string OrvaRoot()
{
  if (const char* r = std::getenv("ORVA_ROOT"); r && *r)
    return r;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return std::string(x) + "/orva";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "/tmp") + "/.local/share/orva";
}

std::string HostPath(const AnsiString& path)
{
  // First cut: drive C: only, components taken as they are.
  if (path.size() < 2 || path[1] != ':')
    return {};
  if (path[0] != 'C' && path[0] != 'c')
    return {};
  std::string out = OrvaRoot() + "/drive_c";
  AnsiString rest = path.substr(2);
  AnsiString comp;
  auto flush = [&] {
    if (!comp.empty())
      out += "/" + ToUtf8(comp);
    comp.clear();
  };
  for (std::size_t i = 0; i < rest.size();) {
    std::size_t n = CharLengthAt(rest, i);
    if (n == 1 && rest[i] == '\\')
      flush();
    else
      comp.append(rest, i, n);
    i += n;
  }
  flush();
  return out;
}
