/*
 * Escapes text byte by byte for desktop entry files and asks the kernel for the running program's
 * path; the functions share no state.
 */
#include "platform/sys/DesktopEntry.h"

#include <unistd.h>

#include <vector>

std::string DesktopEntryValue(const std::string& utf8)
{
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    switch (c) {
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case ' ':
      // Only a blank at index 0 is escaped, so " a b" becomes "\sa b".
      out += i == 0 ? "\\s" : " ";
      break;
    default:
      out += c;
    }
  }
  return out;
}

std::string DesktopExecArgument(const std::string& arg)
{
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\')
      out += '\\';
    // A lone percent sign would start a field code.
    if (c == '%')
      out += '%';
    out += c;
  }
  return out + "\"";
}

std::string RunningProgramPath()
{
  std::vector<char> buf(4096);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  // readlink adds no terminator, so its returned length bounds the string.
  return n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
}
