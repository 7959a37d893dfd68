/*
 * Keeps a registry of typed values in one text file and offers it through TRegistry. An open key
 * is only a root, a path and a read-only flag; each operation loads its own copy of the store,
 * walks the path again and, after a change, writes the whole file back. Value operations therefore
 * need a key opened first, and find nothing if that key has since gone. Parsed content is shared
 * through one mutex-guarded cache, from which Load hands out copies, so an edit shows elsewhere
 * only once it is saved. Failures come back as false or as ERegistryException, depending on the
 * method.
 */
#include "platform/classes/Registry.h"
#include "platform/text/Numbers.h"

#include "platform/classes/StringList.h"
#include "platform/fs/HostIo.h"
#include "platform/fs/HostPath.h"
#include "platform/text/StrFuncs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <vector>

// The store file, one key a section, every value typed:
//
//   Orva registry 1
//   [HKEY_CURRENT_USER\SoftWare\Maker\Player]
//   "Version"="1.00"
//   "Count"=dword:0000000a
//   "Rate"=hex:00,00,00,00,00,00,f0,3f
//   "Path"=expand:"%TEMP%\\x"
//   @="default value"
//
// Names and texts are code page 932 bytes; inside quotes a backslash, a quote and control bytes
// are escaped (\\, \", \r, \n, \t, \xHH). Keys are written in full, parents before children.

namespace {

// In the order of the HKEY values from HKEY_CLASSES_ROOT up, because RootIndex gets the index by
// subtraction.
const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
constexpr int kRootCount = 4;
// Written as the first line by Save. Parse does not test for it: the line starts with neither a
// bracket, a quote nor "@", so it is passed over.
const char kHeader[] = "Orva registry 1";

struct Value {
  AnsiString name;
  TRegDataType type = rdUnknown;
  std::string data;  // strings without their terminating zero; integers 4 bytes little-endian
};

// A node owns its subkeys on the heap, so a Node pointer stays good while siblings are added.
// Values lie directly in their vector, so a Value pointer does not survive an insertion or removal
// there.
struct Node {
  AnsiString name;
  std::vector<std::unique_ptr<Node>> keys;  // kept in key order (ASCII case folded)
  std::vector<Value> values;                // in the order first written

  Node() = default;
  // Copies the whole subtree. Load relies on this: a caller may edit the store it received without
  // touching the cached one.
  Node(const Node& o) : name(o.name), values(o.values)
  {
    keys.reserve(o.keys.size());
    for (const auto& k : o.keys)
      keys.push_back(std::make_unique<Node>(*k));
  }
  Node& operator=(const Node& o)
  {
    if (this != &o) {
      // The copy is complete before anything here is replaced, so an exception while copying
      // leaves this node as it was.
      Node copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  Node(Node&&) = default;
  Node& operator=(Node&&) = default;

  // The first key not ordered before n: keys are kept in order, so a look-up halves its way down
  // and a store with many keys side by side loads in time near its size.
  std::vector<std::unique_ptr<Node>>::const_iterator Place(const AnsiString& n) const
  {
    return std::lower_bound(keys.begin(), keys.end(), n, [](const std::unique_ptr<Node>& k, const AnsiString& name) {
      return CompareText(k->name, name) < 0;
    });
  }
  Node* Child(const AnsiString& n) const
  {
    // Place finds the first key that CompareText ranks equal; SameText then decides the match, so
    // the whole run of equal keys is tried.
    for (auto it = Place(n); it != keys.end() && CompareText((*it)->name, n) == 0; ++it)
      if (SameText((*it)->name, n))
        return it->get();
    return nullptr;
  }
  Node* AddChild(const AnsiString& n)
  {
    // Inserting at Place keeps the order that look-ups depend on. The caller must know that the
    // name is not there yet, as Create does by asking Child first.
    const auto it = keys.begin() + (Place(n) - keys.cbegin());
    auto node = std::make_unique<Node>();
    node->name = n;
    // Taken before the move, which empties node. The insertion shifts only the owning pointers, so
    // this address remains right.
    Node* raw = node.get();
    keys.insert(it, std::move(node));
    return raw;
  }
  bool RemoveChild(const AnsiString& n)
  {
    for (auto it = keys.begin(); it != keys.end(); ++it)
      if (SameText((*it)->name, n)) {
        keys.erase(it);
        return true;
      }
    return false;
  }
  Value* FindValue(const AnsiString& n)
  {
    for (auto& v : values)
      if (SameText(v.name, n))
        return &v;
    return nullptr;
  }
};

int RootIndex(HKEY root)
{
  return root >= HKEY_CLASSES_ROOT && root < HKEY_CLASSES_ROOT + kRootCount ? static_cast<int>(root - HKEY_CLASSES_ROOT) : -1;
}

// Keys nest at most this deep below their root, as in the registry the program was made for. The
// tree is built, written and freed by recursion, so a deeper path (from a damaged or hostile
// store) is refused rather than taken.
constexpr std::size_t kMaxKeyDepth = 512;

// Splits a key path at backslashes outside double-byte characters; false for an empty or invalid
// part (control characters cannot be stored in a key name) and for more than maxParts parts.
bool SplitPath(const AnsiString& path, std::vector<AnsiString>& parts, std::size_t maxParts = kMaxKeyDepth)
{
  parts.clear();
  // An empty path is valid and has no parts: it means the root itself.
  if (path.empty())
    return true;
  AnsiString part;
  for (std::size_t i = 0; i < path.size();) {
    // Whole characters are stepped over because a code page 932 trail byte can equal a backslash:
    // 表 is 95 5C, and cutting there would split the character.
    const std::size_t len = CharLengthAt(path, i);
    if (len == 1 && path[i] == '\\') {
      // A leading or doubled backslash leaves an empty part and is refused. The count is tested
      // before each push, so exactly maxParts parts still pass.
      if (part.empty() || parts.size() >= maxParts)
        return false;
      parts.push_back(part);
      part.clear();
    } else {
      if (len == 1 && static_cast<unsigned char>(path[i]) < 0x20)
        return false;
      part.append(path, i, len);
    }
    i += len;
  }
  // The last part has no backslash after it and is added here; a path ending in a separator fails
  // at this point, which is why Resolve strips one beforehand.
  if (part.empty() || parts.size() >= maxParts)
    return false;
  parts.push_back(part);
  return true;
}

// Whether the path ends in a backslash that is not the trail byte of a double-byte character.
bool EndsWithSeparator(const AnsiString& s)
{
  // Walks from the front, since the last byte alone does not tell whether it is a character or the
  // second half of one.
  std::size_t i = 0, last = AnsiString::npos;
  while (i < s.size()) {
    last = i;
    i += CharLengthAt(s, i);
  }
  return last != AnsiString::npos && s[last] == '\\' && CharLengthAt(s, last) == 1;
}

// One tree per root. Find and Create take the parts below the root, and with no parts both give
// the root node.
struct Store {
  Node roots[kRootCount];

  Node* Find(int root, const std::vector<AnsiString>& parts)
  {
    Node* n = &roots[root];
    for (const auto& p : parts) {
      n = n->Child(p);
      if (!n)
        return nullptr;
    }
    return n;
  }
  Node* Create(int root, const std::vector<AnsiString>& parts)
  {
    Node* n = &roots[root];
    for (const auto& p : parts) {
      Node* c = n->Child(p);
      // An existing key is reused with the spelling it has, so creating "software" beside a stored
      // "SoftWare" adds nothing.
      n = c ? c : n->AddChild(p);
    }
    return n;
  }
};

void Seed(Store& s)
{
  // Content types of the extensions the media code asks about, as a Windows machine has them.
  static const char* const kTypes[][2] = {
      {".aac", "audio/aac"},        {".aif", "audio/aiff"},       {".aifc", "audio/aiff"},
      {".aiff", "audio/aiff"},      {".au", "audio/basic"},       {".flac", "audio/flac"},
      {".m3u", "audio/x-mpegurl"},  {".m4a", "audio/mp4"},        {".mid", "audio/mid"},
      {".midi", "audio/mid"},       {".mp3", "audio/mpeg"},       {".oga", "audio/ogg"},
      {".ogg", "audio/ogg"},        {".rmi", "audio/mid"},        {".snd", "audio/basic"},
      {".wav", "audio/wav"},        {".wax", "audio/x-ms-wax"},   {".wma", "audio/x-ms-wma"},
      {".asf", "video/x-ms-asf"},   {".asx", "video/x-ms-asf"},   {".avi", "video/avi"},
      {".m1v", "video/mpeg"},       {".m2v", "video/mpeg"},       {".m4v", "video/mp4"},
      {".mkv", "video/x-matroska"}, {".mov", "video/quicktime"},  {".mp2", "video/mpeg"},
      {".mp4", "video/mp4"},        {".mpa", "video/mpeg"},       {".mpe", "video/mpeg"},
      {".mpeg", "video/mpeg"},      {".mpg", "video/mpeg"},       {".mpv2", "video/mpeg"},
      {".ogv", "video/ogg"},        {".qt", "video/quicktime"},   {".webm", "video/webm"},
      {".wm", "video/x-ms-wm"},     {".wmv", "video/x-ms-wmv"},   {".wvx", "video/x-ms-wvx"},
      {".bmp", "image/bmp"},        {".gif", "image/gif"},        {".jpeg", "image/jpeg"},
      {".jpg", "image/jpeg"},       {".png", "image/png"},        {".css", "text/css"},
      {".htm", "text/html"},        {".html", "text/html"},       {".txt", "text/plain"},
      {".pdf", "application/pdf"},  {".exe", "application/x-msdownload"},
  };
  Node& root = s.roots[RootIndex(HKEY_CLASSES_ROOT)];
  for (const auto& t : kTypes) {
    Node* key = root.AddChild(t[0]);
    key->values.push_back({"Content Type", rdString, t[1]});
  }
}

// ---- text form ----

void AppendQuoted(std::string& out, const std::string& s)
{
  static const char hex[] = "0123456789abcdef";
  out += '"';
  // Unsigned, so that bytes from 0x80 up do not count as control bytes. The work is done byte by
  // byte: a trail byte 5C is doubled as well, and ParseQuoted undoes it the same way. Line breaks
  // must be escaped because Parse cuts the text at line feeds before it looks at quotes.
  for (unsigned char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\x";
          // High digit first: byte 0x1B is written as \x1b.
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Reads a quoted text at line[pos] (the opening quote); pos ends after the closing quote.
bool ParseQuoted(const std::string& line, std::size_t& pos, std::string& out)
{
  out.clear();
  if (pos >= line.size() || line[pos] != '"')
    return false;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++pos >= line.size())
      return false;
    switch (line[pos]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'x': {
        if (pos + 2 >= line.size())
          return false;
        int hi = HexDigitValue(line[pos + 1]), lo = HexDigitValue(line[pos + 2]);
        if (hi < 0 || lo < 0)
          return false;
        out += static_cast<char>(hi * 16 + lo);
        // Stops on the second digit; the loop's own step then moves past it.
        pos += 2;
        break;
      }
      // Gives back an escaped backslash or quote, and takes any other escaped character as itself.
      default: out += line[pos];
    }
  }
  // The line ended before a closing quote, so the text is refused even though out already holds
  // part of it.
  return false;
}

void WriteValue(std::string& out, const Value& v)
{
  if (v.name.empty())
    out += '@';
  else
    AppendQuoted(out, v.name);
  out += '=';
  // The longest form, "dword:" with eight digits and the terminating zero, takes 15 bytes.
  char buf[16];
  switch (v.type) {
    case rdString: AppendQuoted(out, v.data); break;
    case rdExpandString:
      out += "expand:";
      AppendQuoted(out, v.data);
      break;
    case rdInteger: {
      std::uint32_t n = 0;
      // Shorter data leaves the remaining bytes of n zero. On a little-endian host the bytes 0a 00
      // 00 00 give 10, written as dword:0000000a.
      std::memcpy(&n, v.data.data(), std::min<std::size_t>(4, v.data.size()));
      std::snprintf(buf, sizeof buf, "dword:%08x", n);
      out += buf;
      break;
    }
    // Takes every type that is neither a string nor an integer, rdUnknown included; ParseValue
    // reads all of them back as rdBinary.
    default:
      out += "hex:";
      for (std::size_t i = 0; i < v.data.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", static_cast<unsigned char>(v.data[i]));
        out += buf;
      }
  }
  out += '\n';
}

void WriteNode(std::string& out, const AnsiString& path, const Node& n, bool isRoot)
{
  // A key below the root gets its header even without values, or an empty key would be lost on the
  // next load. A root is always there, so it is written only when it holds values itself.
  if (!isRoot || !n.values.empty()) {
    out += '[' + path + "]\n";
    for (const auto& v : n.values)
      WriteValue(out, v);
  }
  for (const auto& k : n.keys)
    WriteNode(out, path + '\\' + k->name, *k, false);
}

bool ParseValue(const std::string& line, Value& v)
{
  std::size_t pos = 0;
  if (line.compare(0, 2, "@=") == 0) {
    v.name.clear();
    // Both forms of the name leave pos where the "=" is expected: just after the "@", or just
    // after the closing quote.
    pos = 1;
  } else if (!ParseQuoted(line, pos, v.name)) {
    return false;
  }
  if (pos >= line.size() || line[pos] != '=')
    return false;
  ++pos;
  if (line.compare(pos, 6, "dword:") == 0) {
    std::string digits = line.substr(pos + 6);
    // Eight digits are the most that fit 32 bits; fewer are accepted.
    if (digits.empty() || digits.size() > 8)
      return false;
    std::uint32_t n = 0;
    for (char c : digits) {
      int d = HexDigitValue(c);
      if (d < 0)
        return false;
      // For "1f" n goes from 0 to 1 and then to 1 * 16 + 15 = 31.
      n = n * 16 + static_cast<std::uint32_t>(d);
    }
    v.type = rdInteger;
    v.data.assign(reinterpret_cast<const char*>(&n), 4);
    return true;
  }
  if (line.compare(pos, 4, "hex:") == 0) {
    v.type = rdBinary;
    v.data.clear();
    // Each step covers two digits and the separator: in "00,f0" the bytes start at offsets 0 and
    // 3. Nothing after "hex:" is a valid empty value, while a single digit at the end is refused.
    for (pos += 4; pos < line.size(); pos += 3) {
      if (pos + 1 >= line.size())
        return false;
      int hi = HexDigitValue(line[pos]), lo = HexDigitValue(line[pos + 1]);
      if (hi < 0 || lo < 0)
        return false;
      v.data += static_cast<char>(hi * 16 + lo);
    }
    return true;
  }
  v.type = rdString;
  if (line.compare(pos, 7, "expand:") == 0) {
    v.type = rdExpandString;
    pos += 7;
  }
  // The closing quote must end the line; trailing text makes the value invalid.
  return ParseQuoted(line, pos, v.data) && pos == line.size();
}

// Reads line by line, with current as the key that value lines go to. A line that cannot be
// understood is skipped and the rest is still read.
void Parse(const std::string& text, Store& s)
{
  Node* current = nullptr;
  std::size_t start = 0;
  std::vector<AnsiString> parts;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Lines ending in CR LF are accepted too.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && AnsiEndsStr("]", line)) {
      // Cleared before the header is checked, so the values below a refused header are dropped and
      // do not land in the key before it.
      current = nullptr;
      // The root's name and the keys below it.
      if (!SplitPath(line.substr(1, line.size() - 2), parts, kMaxKeyDepth + 1) || parts.empty())
        continue;
      int root = -1;
      for (int i = 0; i < kRootCount; ++i)
        if (SameText(parts[0], kRootNames[i]))
          root = i;
      if (root < 0)
        continue;
      // What is left is the path below the root; when nothing is left, Create returns the root
      // node.
      parts.erase(parts.begin());
      current = s.Create(root, parts);
    } else if (current && !line.empty() && (line[0] == '"' || line[0] == '@')) {
      Value v;
      if (!ParseValue(line, v))
        continue;
      // When a name is repeated in one key, the last line wins but keeps the place of the first.
      if (Value* old = current->FindValue(v.name))
        *old = std::move(v);
      else
        current->values.push_back(std::move(v));
    }
  }
}

void ReadStore(const std::string& path, Store& s)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // The seeded types exist only in memory until some change saves the store. A file that opens
    // but is empty is not seeded and gives an empty store.
    Seed(s);
    return;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Parse(text, s);
}

// Every operation works on the store as the file holds it now. Reading and parsing the file for
// each of them made a look-up per phrase (the media kind of a file's extension) cost more than
// reading the phrase; the parsed store is kept while the file is the same one, unchanged.
struct TStoreCache {
  // Held by Load for the whole comparison, reading and copying, so one thread never copies a store
  // that another is replacing.
  std::mutex mutex;
  bool valid = false;
  std::string path;
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
  Store store;
};

TStoreCache& StoreCache()
{
  // Built on the first call, which the language makes safe between threads.
  static TStoreCache cache;
  return cache;
}

void Load(Store& s)
{
  const std::string path = RegistryStoreHostPath();
  struct stat st{};
  // Taken before the file is read. If the file is replaced in between, the cache holds the older
  // stamp and the next Load sees a difference and reads again; the other order could keep old
  // content under a new stamp.
  const bool exists = ::stat(path.c_str(), &st) == 0;
  TStoreCache& c = StoreCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto same = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  // Size and modification time can survive a change, so the inode and the status change time are
  // compared as well. A file that is still missing also counts as unchanged, and the cached store
  // is used again.
  if (c.valid && c.path == path && c.exists == exists &&
      (!exists || (c.dev == st.st_dev && c.ino == st.st_ino && c.size == st.st_size &&
                   same(c.mtime, st.st_mtim) && same(c.ctime, st.st_ctim)))) {
    s = c.store;
    return;
  }
  // Parse adds to the store it is given, so a reload has to start from an empty one and not from
  // the cached content.
  Store fresh;
  ReadStore(path, fresh);
  c.valid = true;
  c.path = path;
  c.exists = exists;
  c.dev = exists ? st.st_dev : 0;
  c.ino = exists ? st.st_ino : 0;
  c.size = exists ? st.st_size : 0;
  c.mtime = exists ? st.st_mtim : timespec{};
  c.ctime = exists ? st.st_ctim : timespec{};
  c.store = fresh;
  s = std::move(fresh);
}

// Replaces the store file at once: a crash never leaves half a registry.
bool Save(const Store& s)
{
  std::string text = std::string(kHeader) + "\n";
  for (int i = 0; i < kRootCount; ++i)
    WriteNode(text, kRootNames[i], s.roots[i], true);

  const std::string path = RegistryStoreHostPath();
  std::error_code ec;
  // An error here is not reported on its own; the result is that of the write below. The cache is
  // not touched either: the next Load notices the changed file by its stamp.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return hostio::WriteAtomic(path, text) == 0;
}

AnsiString Quote(const AnsiString& name)
{
  return "'" + name + "'";
}

[[noreturn]] void GetDataFailed(const AnsiString& name)
{
  throw ERegistryException(Quote(name) + " のデータ取得に失敗しました");
}

[[noreturn]] void InvalidType(const AnsiString& name)
{
  throw ERegistryException(Quote(name) + " のデータ型が無効です");
}

[[noreturn]] void SetDataFailed(const AnsiString& name)
{
  throw ERegistryException(Quote(name) + " のデータ設定に失敗しました");
}

}  // namespace

std::string RegistryStoreHostPath()
{
  return OrvaRoot() + "/registry.txt";
}

void TRegistry::SetRootKey(HKEY root)
{
  if (root == rootKey_)
    return;
  // The open path counts from the old root and would mean another key under the new one. Setting
  // the same root again keeps the key open.
  CloseKey();
  rootKey_ = root;
}

void TRegistry::CloseKey()
{
  open_ = false;
  readOnly_ = false;
  currentPath_.clear();
}

// Turns a key argument into a path below the root without outer separators. With Software\Maker
// open, "Player\" gives Software\Maker\Player, "\Player" gives Player, and an empty key gives the
// open key itself. ok is false for an unknown root or a path that SplitPath refuses.
AnsiString TRegistry::Resolve(const AnsiString& key, bool& ok) const
{
  AnsiString s = key;
  const bool relative = s.empty() || s[0] != '\\';
  if (!relative)
    s.erase(0, 1);
  // Removes a single separator; after a second one SplitPath finds an empty last part and refuses
  // the path.
  if (EndsWithSeparator(s))
    s.pop_back();
  if (relative && open_ && !currentPath_.empty())
    s = s.empty() ? currentPath_ : currentPath_ + '\\' + s;
  std::vector<AnsiString> parts;
  ok = RootIndex(rootKey_) >= 0 && SplitPath(s, parts);
  return s;
}

bool TRegistry::Open(const AnsiString& key, bool canCreate, bool readOnly)
{
  bool ok;
  const AnsiString path = Resolve(key, ok);
  if (!ok)
    return false;
  std::vector<AnsiString> parts;
  SplitPath(path, parts);
  Store s;
  Load(s);
  const int root = RootIndex(rootKey_);
  // The store is saved only when the key had to be created; opening an existing key writes
  // nothing.
  if (!s.Find(root, parts)) {
    if (!canCreate)
      return false;
    s.Create(root, parts);
    if (!Save(s))
      return false;
  }
  // Reached only on success, so after a failed call the key opened before stays open with its old
  // read-only state.
  open_ = true;
  readOnly_ = readOnly;
  currentPath_ = path;
  return true;
}

bool TRegistry::OpenKey(const AnsiString& Key, bool CanCreate)
{
  return Open(Key, CanCreate, false);
}

bool TRegistry::OpenKeyReadOnly(const AnsiString& Key)
{
  return Open(Key, false, true);
}

bool TRegistry::CreateKey(const AnsiString& Key)
{
  bool ok;
  const AnsiString path = Resolve(Key, ok);
  std::vector<AnsiString> parts;
  // Returns true or raises, never false. An existing key is a success without a write, while a
  // path that resolves to the root itself raises.
  if (ok && SplitPath(path, parts) && !parts.empty()) {
    Store s;
    Load(s);
    const int root = RootIndex(rootKey_);
    if (s.Find(root, parts))
      return true;
    s.Create(root, parts);
    if (Save(s))
      return true;
  }
  throw ERegistryException("キー " + Key + " の作成に失敗しました");
}

bool TRegistry::DeleteKey(const AnsiString& Key)
{
  bool ok;
  const AnsiString path = Resolve(Key, ok);
  std::vector<AnsiString> parts;
  // The root has no parent to be removed from, so it cannot be deleted.
  if (!ok || !SplitPath(path, parts) || parts.empty())
    return false;
  Store s;
  Load(s);
  const AnsiString last = parts.back();
  parts.pop_back();
  Node* parent = s.Find(RootIndex(rootKey_), parts);
  // Removes the key with everything below it. If the open key was among that, this object keeps
  // its path, and later operations find no node there.
  if (!parent || !parent->RemoveChild(last))
    return false;
  return Save(s);
}

bool TRegistry::KeyExists(const AnsiString& Key)
{
  bool ok;
  const AnsiString path = Resolve(Key, ok);
  std::vector<AnsiString> parts;
  if (!ok || !SplitPath(path, parts))
    return false;
  Store s;
  Load(s);
  // An empty Key asks about the open key, or about the root when none is open.
  return s.Find(RootIndex(rootKey_), parts) != nullptr;
}

namespace {

// The node of the open key in a freshly loaded store, or nullptr when no key is open or the key
// has gone since it was opened.
Node* OpenNode(Store& s, bool open, HKEY root, const AnsiString& path)
{
  if (!open || RootIndex(root) < 0)
    return nullptr;
  std::vector<AnsiString> parts;
  if (!SplitPath(path, parts))
    return nullptr;
  // The result points into s, so the caller must keep s alive while using it and pass that same s
  // to Save for a change to be written.
  Load(s);
  return s.Find(RootIndex(root), parts);
}

}  // namespace

bool TRegistry::HasSubKeys()
{
  Store s;
  Node* n = OpenNode(s, open_, rootKey_, currentPath_);
  return n && !n->keys.empty();
}

void TRegistry::GetKeyNames(TStringList* Strings)
{
  // Emptied first, so a missing or closed key yields an empty list and not the old names.
  Strings->Clear();
  Store s;
  if (Node* n = OpenNode(s, open_, rootKey_, currentPath_))
    for (const auto& k : n->keys)
      Strings->Add(k->name);
}

void TRegistry::GetValueNames(TStringList* Strings)
{
  Strings->Clear();
  Store s;
  if (Node* n = OpenNode(s, open_, rootKey_, currentPath_))
    for (const auto& v : n->values)
      Strings->Add(v.name);
}

bool TRegistry::ValueExists(const AnsiString& Name)
{
  Store s;
  Node* n = OpenNode(s, open_, rootKey_, currentPath_);
  return n && n->FindValue(Name);
}

bool TRegistry::DeleteValue(const AnsiString& Name)
{
  if (readOnly_)
    return false;
  Store s;
  Node* n = OpenNode(s, open_, rootKey_, currentPath_);
  if (!n)
    return false;
  for (auto it = n->values.begin(); it != n->values.end(); ++it)
    if (SameText(it->name, Name)) {
      n->values.erase(it);
      // The erase has made the iterator invalid, so the loop must be left here.
      return Save(s);
    }
  return false;
}

bool TRegistry::GetDataInfo(const AnsiString& ValueName, TRegDataInfo& Value)
{
  Value = TRegDataInfo();
  Store s;
  Node* n = OpenNode(s, open_, rootKey_, currentPath_);
  ::Value* v = n ? n->FindValue(ValueName) : nullptr;
  if (!v)
    return false;
  Value.RegData = v->type;
  // The size of a text counts the terminating zero that is not kept in data: "1.00" reports 5.
  Value.DataSize = static_cast<int>(v->data.size()) + (v->type == rdString || v->type == rdExpandString ? 1 : 0);
  return true;
}

TRegDataType TRegistry::GetDataType(const AnsiString& ValueName)
{
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.RegData : rdUnknown;
}

int TRegistry::GetDataSize(const AnsiString& ValueName)
{
  TRegDataInfo info;
  // -1 stands for a missing value, since 0 is the size of an empty binary one.
  return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

std::string TRegistry::GetRaw(const AnsiString& name, TRegDataType& type)
{
  Store s;
  Node* n = OpenNode(s, open_, rootKey_, currentPath_);
  Value* v = n ? n->FindValue(name) : nullptr;
  // Also taken when no key is open, so the typed readers built on this raise in that case.
  if (!v)
    GetDataFailed(name);
  type = v->type;
  return v->data;
}

// Every typed writer ends here. A read-only key, a closed or vanished key and a failed save all
// raise the same error.
void TRegistry::PutRaw(const AnsiString& name, TRegDataType type, const std::string& data)
{
  if (readOnly_)
    SetDataFailed(name);
  Store s;
  Node* n = OpenNode(s, open_, rootKey_, currentPath_);
  if (!n)
    SetDataFailed(name);
  // An existing value keeps its place and the spelling of its name; its type may change with the
  // data.
  if (Value* v = n->FindValue(name)) {
    v->type = type;
    v->data = data;
  } else {
    n->values.push_back({name, type, data});
  }
  if (!Save(s))
    SetDataFailed(name);
}

AnsiString TRegistry::ReadString(const AnsiString& Name)
{
  // A missing value reads as an empty string, unlike in the other typed readers, where GetRaw
  // raises.
  if (!ValueExists(Name))
    return AnsiString();
  TRegDataType type;
  std::string data = GetRaw(Name, type);
  if (type != rdString && type != rdExpandString)
    InvalidType(Name);
  // A string ends at its first zero byte, as the stored C string does.
  return data.substr(0, data.find('\0'));
}

void TRegistry::WriteString(const AnsiString& Name, const AnsiString& Value)
{
  // Only the text before the first zero byte is stored; without one, find gives npos and substr
  // takes it all.
  PutRaw(Name, rdString, Value.substr(0, Value.find('\0')));
}

void TRegistry::WriteExpandString(const AnsiString& Name, const AnsiString& Value)
{
  PutRaw(Name, rdExpandString, Value.substr(0, Value.find('\0')));
}

int TRegistry::ReadInteger(const AnsiString& Name)
{
  TRegDataType type;
  std::string data = GetRaw(Name, type);
  // Size is judged before type, which decides the message: a text of five bytes fails as
  // unreadable data, one of four as a wrong type.
  if (data.size() > 4)
    GetDataFailed(Name);  // does not fit the integer
  if (type != rdInteger || data.size() != 4)
    InvalidType(Name);
  std::int32_t v;
  std::memcpy(&v, data.data(), 4);
  return v;
}

void TRegistry::WriteInteger(const AnsiString& Name, int Value)
{
  const std::int32_t v = Value;
  PutRaw(Name, rdInteger, std::string(reinterpret_cast<const char*>(&v), 4));
}

bool TRegistry::ReadBool(const AnsiString& Name)
{
  return ReadInteger(Name) != 0;
}

void TRegistry::WriteBool(const AnsiString& Name, bool Value)
{
  WriteInteger(Name, Value ? 1 : 0);
}

namespace {

// Floating-point values are kept as 8 binary bytes; anything else is refused.
double ReadEight(const AnsiString& name, const std::string& data, TRegDataType type)
{
  // The same order as in ReadInteger: too long is a data error, then a wrong type or a short value
  // is a type error.
  if (data.size() > 8)
    GetDataFailed(name);
  if (type != rdBinary || data.size() != 8)
    InvalidType(name);
  double v;
  std::memcpy(&v, data.data(), 8);
  return v;
}

}  // namespace

double TRegistry::ReadFloat(const AnsiString& Name)
{
  TRegDataType type;
  std::string data = GetRaw(Name, type);
  return ReadEight(Name, data, type);
}

void TRegistry::WriteFloat(const AnsiString& Name, double Value)
{
  // The bytes go in as the host holds them: on a little-endian machine 1.0 is saved as
  // hex:00,00,00,00,00,00,f0,3f.
  PutRaw(Name, rdBinary, std::string(reinterpret_cast<const char*>(&Value), 8));
}

TDateTime TRegistry::ReadDateTime(const AnsiString& Name)
{
  // A date-time is stored exactly as a float, so either reader takes what the other's writer
  // stored.
  return ReadFloat(Name);
}

void TRegistry::WriteDateTime(const AnsiString& Name, TDateTime Value)
{
  WriteFloat(Name, Value);
}

double TRegistry::ReadCurrency(const AnsiString& Name)
{
  TRegDataType type;
  std::string data = GetRaw(Name, type);
  if (data.size() > 8)
    GetDataFailed(Name);
  if (type != rdBinary || data.size() != 8)
    InvalidType(Name);
  std::int64_t v;
  std::memcpy(&v, data.data(), 8);
  // The integer counts ten-thousandths: 123400 reads as 12.34. It has the type and size of a float
  // value, so nothing stored tells the two apart and the reader must match the writer.
  return static_cast<double>(v) / 10000.0;
}

void TRegistry::WriteCurrency(const AnsiString& Name, double Value)
{
  // Rounded, not cut off, because a product such as 12.34 * 10000 may come out just below the
  // whole number.
  const std::int64_t v = std::llround(Value * 10000.0);
  PutRaw(Name, rdBinary, std::string(reinterpret_cast<const char*>(&v), 8));
}

int TRegistry::ReadBinaryData(const AnsiString& Name, void* Buffer, int BufSize)
{
  TRegDataType type;
  std::string data = GetRaw(Name, type);
  // A value larger than the buffer raises before anything is copied; it is never shortened to fit.
  if ((type != rdBinary && type != rdUnknown) || static_cast<int>(data.size()) > BufSize)
    InvalidType(Name);
  if (!data.empty())
    std::memcpy(Buffer, data.data(), data.size());
  return static_cast<int>(data.size());
}

void TRegistry::WriteBinaryData(const AnsiString& Name, const void* Buffer, int BufSize)
{
  // A zero or negative size stores an empty value; converted directly, a negative one would become
  // a huge length.
  PutRaw(Name, rdBinary, std::string(static_cast<const char*>(Buffer), BufSize > 0 ? static_cast<std::size_t>(BufSize) : 0));
}
