/*
 * Looks up the process's real user in the account database and converts the login name to code
 * page 932.
 */
#include "platform/sys/UserName.h"

#include "platform/text/Cp932.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

bool GetUserName(AnsiString& name)
{
  name.clear();
  std::vector<char> buf(4096);
  passwd pw{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result || !result->pw_name || !*result->pw_name)
    return false;
  const std::string utf8 = result->pw_name;
  name = FromUtf8(utf8);
  // Converting back exposes characters that were replaced by "?".
  if (name.empty() || ToUtf8(name) != utf8) {
    name.clear();
    return false;
  }
  return true;
}
