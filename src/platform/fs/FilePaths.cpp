/*
 * Takes Windows paths apart, completes them, compares them and matches them against masks. Strings
 * are stepped by whole characters through ForEachChar or CharLengthAt, because the second byte of
 * a double-byte character can have the value of a backslash or a letter. LastDelimiter underlies
 * the functions that cut off a folder, a name or an extension; SplitPathNames underlies
 * ExpandFileName, IsPathInFolder and ContainedEntryPath. LastDelimiter and IsPathDelimiter count
 * positions from 1, so the byte itself is at the position minus one.
 */
#include "platform/fs/FilePaths.h"

#include "platform/fs/HostPath.h"

#include <cstring>

namespace {

bool IsDelimiterChar(char c, const AnsiString& delims)
{
  return c != '\0' && delims.find(c) != AnsiString::npos;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Characters of s as (offset, length) pairs, stepped whole.
template <typename F>
void ForEachChar(const AnsiString& s, F f)
{
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = CharLengthAt(s, i);
    f(i, n);
    i += n;
  }
}

// Resolves the names of a path below a root: "." dropped, ".." climbs but never above the root,
// trailing dots and blanks dropped, names that are empty afterwards dropped.
void AppendNames(std::vector<AnsiString>& out, const AnsiString& rest)
{
  for (const AnsiString& raw : SplitPathNames(rest)) {
    if (raw == ".")
      continue;
    if (raw == "..") {
      // The list may already hold the names of the current directory, so ".." climbs out of those
      // as well; at the root it does nothing.
      if (!out.empty())
        out.pop_back();
      continue;
    }
    // Trimming has to follow the tests for "." and "..": it would cut ".." down to nothing, and
    // the name would be dropped instead of climbing.
    AnsiString name = TrimNameEnd(raw);
    if (!name.empty())
      out.push_back(name);
  }
}

AnsiString JoinNames(const AnsiString& root, const std::vector<AnsiString>& names)
{
  AnsiString out = root;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i)
      out += '\\';
    out += names[i];
  }
  return out;
}

} // namespace

// Gives the position of the last delimiter counted from 1, or 0 if there is none. The search runs
// from the start, since a byte met from the end could be the second half of a character.
int LastDelimiter(const AnsiString& delims, const AnsiString& s)
{
  int found = 0;
  ForEachChar(s, [&](std::size_t i, std::size_t n) {
    if (n == 1 && IsDelimiterChar(s[i], delims))
      found = static_cast<int>(i) + 1;
  });
  return found;
}

bool IsPathDelimiter(const AnsiString& s, int index)
{
  const bool single = index >= 1 && static_cast<std::size_t>(index) <= s.size() &&
                      ByteType(s, index) == mbSingleByte;
  return single && s[index - 1] == '\\';  // char start: ByteType found a character there
}

AnsiString ExtractFilePath(const AnsiString& fileName)
{
  return fileName.substr(0, static_cast<std::size_t>(LastDelimiter("\\:", fileName)));
}

AnsiString ExtractFileDir(const AnsiString& fileName)
{
  int i = LastDelimiter("\\:", fileName);
  if (i > 1 && fileName[i - 1] == '\\') {  // char start: LastDelimiter's position
    // The byte before may be the second half of a character and only look like a backslash; then
    // it is no delimiter, and the closing backslash still goes.
    bool prevIsDelimiter = (fileName[i - 2] == '\\' || fileName[i - 2] == ':') &&
                           ByteType(fileName, i - 1) == mbSingleByte;
    if (!prevIsDelimiter)
      --i;
  }
  return fileName.substr(0, static_cast<std::size_t>(i));
}

AnsiString ExtractFileName(const AnsiString& fileName)
{
  return fileName.substr(static_cast<std::size_t>(LastDelimiter("\\:", fileName)));
}

AnsiString ExtractFileExt(const AnsiString& fileName)
{
  // Backslash and colon are searched for as well, so that the dot in a.b\c, which belongs to the
  // folder, is not taken for the start of an extension.
  int i = LastDelimiter(".\\:", fileName);
  if (i > 0 && fileName[i - 1] == '.')
    return fileName.substr(static_cast<std::size_t>(i - 1));
  return {};
}

AnsiString ExtractFileDrive(const AnsiString& fileName)
{
  if (fileName.size() >= 2 && fileName[1] == ':' && IsLetter(fileName[0]))
    return fileName.substr(0, 2);
  if (fileName.size() >= 2 && fileName[0] == '\\' && fileName[1] == '\\') {
    // "\\server\share": up to the second delimiter after the leading pair.
    int seen = 0;
    std::size_t end = fileName.size();
    for (std::size_t i = 2; i < fileName.size();) {
      std::size_t n = CharLengthAt(fileName, i);
      if (n == 1 && fileName[i] == '\\' && ++seen == 2) {
        end = i;
        break;
      }
      i += n;
    }
    // \\srv\share\x gives \\srv\share, while \\srv alone, without a share, gives an empty string.
    return seen >= 1 ? fileName.substr(0, end) : AnsiString();
  }
  return {};
}

AnsiString ChangeFileExt(const AnsiString& fileName, const AnsiString& extension)
{
  int i = LastDelimiter(".\\:", fileName);
  // Without an extension the position is set one past the end, so that the cut below keeps the
  // whole name. The new extension is appended as given and has to bring its own dot.
  if (i == 0 || fileName[i - 1] != '.')
    i = static_cast<int>(fileName.size()) + 1;
  return fileName.substr(0, static_cast<std::size_t>(i - 1)) + extension;
}

AnsiString IncludeTrailingBackslash(const AnsiString& s)
{
  if (IsPathDelimiter(s, static_cast<int>(s.size())))
    return s;
  return s + '\\';
}

AnsiString ExcludeTrailingBackslash(const AnsiString& s)
{
  if (IsPathDelimiter(s, static_cast<int>(s.size())))
    return s.substr(0, s.size() - 1);
  return s;
}

std::vector<AnsiString> SplitPathNames(const AnsiString& path)
{
  std::vector<AnsiString> out;
  AnsiString cur;
  ForEachChar(path, [&](std::size_t i, std::size_t n) {
    if (n == 1 && (path[i] == '\\' || path[i] == '/')) {
      if (!cur.empty())
        out.push_back(cur);
      cur.clear();
    } else {
      cur.append(path, i, n);
    }
  });
  if (!cur.empty())
    out.push_back(cur);
  return out;
}

bool IsPathInFolder(const AnsiString& folder, const AnsiString& path)
{
  if (folder.empty() || path.empty())
    return false;
  const AnsiString a = ExpandFileName(folder), b = ExpandFileName(path);
  // A network name never lies in a drive folder, nor a drive path in a share.
  auto network = [](const AnsiString& p) { return p.size() >= 2 && p[0] == '\\' && p[1] == '\\'; };
  if (network(a) != network(b))
    return false;
  // Whole names are compared, so C:\ab does not lie in C:\a although the text begins alike. Equal
  // paths give true: a folder counts as lying in itself.
  const std::vector<AnsiString> outer = SplitPathNames(a), inner = SplitPathNames(b);
  if (outer.empty() || inner.size() < outer.size())
    return false;
  for (std::size_t i = 0; i < outer.size(); ++i)
    if (!SameFileName(outer[i], inner[i]))
      return false;
  return true;
}

AnsiString ExpandFileName(const AnsiString& fileName)
{
  if (fileName.empty())
    return {};
  const bool trailing = [&] {
    char last = fileName.back();
    return (last == '\\' || last == '/') &&
           ByteType(fileName, static_cast<int>(fileName.size())) == mbSingleByte;
  }();
  auto finish = [&](const AnsiString& root, const std::vector<AnsiString>& names) {
    AnsiString out = JoinNames(root, names);
    if (trailing && !names.empty())
      out += '\\';
    return out;
  };

  // Network names keep their server and share; ".." stops at the share.
  if (fileName.size() >= 2 && (fileName[0] == '\\' || fileName[0] == '/') &&
      (fileName[1] == '\\' || fileName[1] == '/')) {
    std::vector<AnsiString> parts = SplitPathNames(fileName);
    if (parts.size() < 2)
      return "\\\\" + (parts.empty() ? AnsiString() : parts[0]);
    AnsiString root = "\\\\" + parts[0] + "\\" + parts[1];
    std::vector<AnsiString> names;
    AnsiString rest;
    for (std::size_t i = 2; i < parts.size(); ++i)
      rest += parts[i] + "\\";
    AppendNames(names, rest);
    return finish(names.empty() ? root : root + "\\", names);
  }

  AnsiString cur = GetCurrentDir();
  char curDrive = cur.size() >= 2 && cur[1] == ':' ? FoldAscii(cur[0]) : 'C';
  char drive;
  AnsiString base;   // names below the drive root to start from
  AnsiString rest;
  if (fileName.size() >= 2 && fileName[1] == ':' && IsLetter(fileName[0])) {
    drive = FoldAscii(fileName[0]);
    rest = fileName.substr(2);
    bool rooted = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    // A name such as D:x starts from the current directory only if that is on D:. With C:\a
    // current, D:x becomes D:\x and C:x becomes C:\a\x.
    if (!rooted && drive == curDrive)
      base = cur.substr(2);
  } else {
    drive = curDrive;
    rest = fileName;
    bool rooted = rest[0] == '\\' || rest[0] == '/';
    if (!rooted)
      base = cur.substr(2);
  }
  std::vector<AnsiString> names;
  AppendNames(names, base);
  AppendNames(names, rest);
  return finish(AnsiString(1, drive) + ":\\", names);
}

// Orders names with ASCII letters raised to upper case and returns -1, 0 or 1. The choice of upper
// case shows in the order: an underscore (0x5F) sorts after Z (0x5A). A name that is the beginning
// of another comes first.
int CompareFileNames(const AnsiString& a, const AnsiString& b)
{
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    std::size_t na = CharLengthAt(a, i), nb = CharLengthAt(b, j);
    // Compared as unsigned: where char is signed, bytes from 0x80 on would otherwise sort before
    // the ASCII characters.
    unsigned char ca = static_cast<unsigned char>(na == 1 ? FoldAscii(a[i]) : a[i]);
    unsigned char cb = static_cast<unsigned char>(nb == 1 ? FoldAscii(b[j]) : b[j]);
    if (ca != cb)
      return ca < cb ? -1 : 1;
    if (na == 2 && nb == 2) {
      unsigned char ta = static_cast<unsigned char>(a[i + 1]), tb = static_cast<unsigned char>(b[j + 1]);
      if (ta != tb)
        return ta < tb ? -1 : 1;
    } else if (na != nb) {
      return na < nb ? -1 : 1;
    }
    i += na;
    j += nb;
  }
  if (i < a.size())
    return 1;
  if (j < b.size())
    return -1;
  return 0;
}

AnsiString UpperFileName(const AnsiString& s)
{
  AnsiString out = s;
  // Only single-byte characters are raised. A second byte with a value from a to z is half of
  // another character, which folding would change into a different one.
  ForEachChar(out, [&](std::size_t i, std::size_t n) {
    if (n == 1)
      out[i] = FoldAscii(out[i]);
  });
  return out;
}

bool HasForbiddenNameChar(const AnsiString& name)
{
  bool bad = false;
  ForEachChar(name, [&](std::size_t i, std::size_t n) {
    if (n != 1)
      return;
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || std::strchr("\\/:*?\"<>|", c))  // ascii: c is a character of its own
      bad = true;
    // A lead byte without its trail byte ends the name inside a character: joined to a path, it
    // would take the separator after it as its trail byte.
    if (IsLeadByte(c))
      bad = true;
  });
  return bad;
}

AnsiString TrimNameEnd(const AnsiString& name)
{
  // Only single-byte dots and blanks go. A dot or blank may still be the trail byte of a lead byte
  // before it, so the characters are stepped once from the start: the name ends after its last
  // character that is not a single-byte dot or blank (one pass, whatever the name's length).
  std::size_t end = 0;
  ForEachChar(name, [&](std::size_t i, std::size_t n) {
    if (n != 1 || (name[i] != '.' && name[i] != ' '))
      end = i + n;
  });
  return name.substr(0, end);
}

bool IsValidWinName(const AnsiString& name)
{
  AnsiString n = TrimNameEnd(name);
  if (n.empty() || n == "." || n == ".." || HasForbiddenNameChar(n))
    return false;
  // Device names are reserved with an extension too, so only the part before the first dot is
  // tested: con.txt is refused, while COM0 and COM10 pass.
  AnsiString stem = UpperFileName(n.substr(0, n.find('.')));
  static const char* const reserved[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* r : reserved)
    if (stem == r)
      return false;
  if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
      stem[3] >= '1' && stem[3] <= '9')
    return false;
  return true;
}

namespace {

bool MatchFrom(const AnsiString& name, std::size_t ni, const AnsiString& mask, std::size_t mi)
{
  while (mi < mask.size()) {
    std::size_t mn = CharLengthAt(mask, mi);
    if (mn == 1 && mask[mi] == '*') {
      while (mi < mask.size() && mask[mi] == '*')
        ++mi;
      if (mi == mask.size())
        return true;
      // The star is tried at each length, from nothing to the whole rest of the name. For *.txt
      // against ab.txt the tries at a and b fail and the one at the dot succeeds. The end of the
      // name is tried as well, and the step of 1 from there ends the loop.
      for (std::size_t k = ni; k <= name.size(); k += (k < name.size() ? CharLengthAt(name, k) : 1))
        if (MatchFrom(name, k, mask, mi))
          return true;
      return false;
    }
    if (ni >= name.size())
      return false;
    std::size_t nn = CharLengthAt(name, ni);
    // A question mark takes exactly one character, be it one byte or two; at the end of the name
    // it has already failed above.
    if (mn == 1 && mask[mi] == '?') {
      ni += nn;
      mi += 1;
      continue;
    }
    if (mn != nn)
      return false;
    if (mn == 1) {
      if (FoldAscii(mask[mi]) != FoldAscii(name[ni]))
        return false;
    } else if (mask.compare(mi, 2, name, ni, 2) != 0) {
      return false;
    }
    ni += nn;
    mi += mn;
  }
  return ni == name.size();
}

} // namespace

bool MatchesMask(const AnsiString& name, const AnsiString& mask)
{
  // *.* also has to find names without a dot, which MatchFrom would refuse for lack of one.
  if (mask == "*.*" || mask == "*")
    return true;
  if (MatchFrom(name, 0, mask, 0))
    return true;
  // "name.*" also finds "name", and "*." finds names without an extension, as Windows does.
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 && name.find('.') == AnsiString::npos)
    return MatchFrom(name, 0, mask.substr(0, mask.size() - 2), 0);
  if (mask.size() >= 2 && mask.back() == '.' && name.find('.') == AnsiString::npos)
    return MatchFrom(name, 0, mask.substr(0, mask.size() - 1), 0);
  return false;
}

// Joins a relative entry name to a folder: a/b.txt under C:\out gives C:\out\a\b.txt. One name
// that fails the tests refuses the whole entry, and path is emptied first, so that it stays empty
// whenever the result is false.
bool ContainedEntryPath(const AnsiString& folder, const AnsiString& entryName, AnsiString& path)
{
  path.clear();
  if (entryName.empty() || entryName[0] == '\\' || entryName[0] == '/' || !ExtractFileDrive(entryName).empty())
    return false;
  std::vector<AnsiString> names = SplitPathNames(entryName);
  if (names.empty())
    return false;
  AnsiString rest;
  for (const AnsiString& n : names) {
    // Windows would drop trailing dots and blanks, so ". ." and "..." climb as ".." does.
    if (n == "." || TrimNameEnd(n).empty() || TrimNameEnd(n) == ".." || HasForbiddenNameChar(n))
      return false;
    rest += (rest.empty() ? "" : "\\") + n;
  }
  path = IncludeTrailingBackslash(folder) + rest;
  return true;
}
