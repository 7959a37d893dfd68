/*
 * Keeps an ordered vector of strings, each with an object pointer beside it, and builds lookup,
 * sorting and the text, comma-text and stream forms on it. Edits are bracketed by Changing and
 * Changed, which fire the events while updateCount_ is zero, so BeginUpdate and EndUpdate turn a
 * batch into one pair. While sorted_ is set, AddObject asks Find for the position, and SetStrings,
 * InsertObject and Move refuse to run. Find and Sort share CompareStrings, so the order and the
 * search have to agree on it. Loading goes through SetText, saving through Text.
 */
#include "platform/classes/StringList.h"

#include <algorithm>
#include <functional>

#include "platform/classes/FileText.h"
#include "platform/classes/QuickSort.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TextCompare.h"
#include "platform/text/Exceptions.h"

#include <string>
#include <utility>

namespace {

const char* const kSortedListError = "Operation not allowed on sorted list";
const char* const kDuplicateError = "String list does not allow duplicates";

// The parameter is unsigned on purpose: where char is signed, a byte from 0x80 up would be
// negative and pass as a control character.
bool IsBlankOrControl(unsigned char c) { return c <= ' '; }

// One comma-text item as written: quoted when it holds a blank or control character, a double
// quote or a comma; double-byte characters are stepped over whole, so a trail byte is never
// taken for one of those.
AnsiString CommaItem(const AnsiString& s)
{
  bool quote = false;
  for (std::size_t i = 0; i < s.size() && !quote;) {
    std::size_t n = CharLengthAt(s, i);
    if (n == 1) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      quote = IsBlankOrControl(c) || c == '"' || c == ',';
    }
    i += n;
  }
  if (!quote)
    return s;
  AnsiString out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = CharLengthAt(s, i);
    // A double quote inside the item is doubled, so a"b is written as "a""b" and reads back as one
    // item.
    if (n == 1 && s[i] == '"')
      out += '"';
    out.append(s, i, n);
    i += n;
  }
  out += '"';
  return out;
}

}  // namespace

TStringList::TStringList() = default;

// The copy starts outside any update and with default event handlers, since updateCount_, OnChange
// and OnChanging are not taken over.
TStringList::TStringList(const TStringList& other)
  : TPersistent(), items_(other.items_), sorted_(other.sorted_),
    caseSensitive_(other.caseSensitive_), duplicates_(other.duplicates_)
{
}

// Takes over the lines together with the sorting settings but keeps this list's own handlers and
// update depth. Assign differs: it adds the lines one by one under the settings this list already
// has.
TStringList& TStringList::operator=(const TStringList& other)
{
  if (this != &other) {
    Changing();
    items_ = other.items_;
    sorted_ = other.sorted_;
    caseSensitive_ = other.caseSensitive_;
    duplicates_ = other.duplicates_;
    Changed();
  }
  return *this;
}

TStringList::~TStringList() = default;

// Throws in all cases, so callers go on to index items_ right after the call without a return of
// their own.
void TStringList::Error(int index) const
{
  throw EStringListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
}

const AnsiString& TStringList::Strings(int index) const
{
  if (index < 0 || index >= Count())
    Error(index);
  return items_[index].str;
}

void TStringList::SetStrings(int index, const AnsiString& s)
{
  if (sorted_)
    throw EStringListError(kSortedListError);
  if (index < 0 || index >= Count())
    Error(index);
  Changing();
  items_[index].str = s;
  Changed();
}

void* TStringList::Objects(int index) const
{
  if (index < 0 || index >= Count())
    Error(index);
  return items_[index].obj;
}

void TStringList::SetObjects(int index, void* obj)
{
  if (index < 0 || index >= Count())
    Error(index);
  Changing();
  items_[index].obj = obj;
  Changed();
}

int TStringList::Add(const AnsiString& s)
{
  return AddObject(s, nullptr);
}

int TStringList::AddObject(const AnsiString& s, void* obj)
{
  // Count() is the append position of an unsorted list. On a sorted one Find overwrites it with
  // the place where the line sorts, also when it finds no equal line.
  int index = Count();
  if (sorted_ && Find(s, index)) {
    switch (duplicates_) {
      // The list stays as it is: the caller gets the index of the line already there, and obj is
      // dropped.
      case dupIgnore: return index;
      case dupError: throw EStringListError(kDuplicateError);
      // Here Find has reported the first of the equal lines, so the new one goes in front of them.
      case dupAccept: break;
    }
  }
  InsertItem(index, s, obj);
  return index;
}

void TStringList::Insert(int index, const AnsiString& s)
{
  InsertObject(index, s, nullptr);
}

void TStringList::InsertObject(int index, const AnsiString& s, void* obj)
{
  if (sorted_)
    throw EStringListError(kSortedListError);
  // An index equal to Count() is allowed and appends.
  if (index < 0 || index > Count())
    Error(index);
  InsertItem(index, s, obj);
}

// Checks neither the range nor sorted_. Callers settle both first: AddObject by Find, InsertObject
// and Move by their own tests.
void TStringList::InsertItem(int index, const AnsiString& s, void* obj)
{
  Changing();
  items_.insert(items_.begin() + index, Item{s, obj});
  Changed();
}

void TStringList::Delete(int index)
{
  if (index < 0 || index >= Count())
    Error(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear()
{
  // Clearing an empty list raises no change events.
  if (items_.empty())
    return;
  Changing();
  items_.clear();
  Changed();
}

void TStringList::Exchange(int index1, int index2)
{
  if (index1 < 0 || index1 >= Count())
    Error(index1);
  if (index2 < 0 || index2 >= Count())
    Error(index2);
  Changing();
  std::swap(items_[index1], items_[index2]);
  Changed();
}

void TStringList::Move(int curIndex, int newIndex)
{
  if (curIndex == newIndex)
    return;
  if (curIndex < 0 || curIndex >= Count())
    Error(curIndex);
  if (newIndex < 0 || newIndex >= Count())
    Error(newIndex);
  if (sorted_)
    throw EStringListError(kSortedListError);
  // Through the list's own Delete and insertion, so that subclasses see both halves of the move.
  BeginUpdate();
  // A copy is needed because Delete destroys the element. newIndex is the position in the finished
  // list: moving 0 to 2 in a, b, c leaves b, c after the deletion, and inserting at 2 gives b, c,
  // a.
  Item item = items_[curIndex];
  Delete(curIndex);
  InsertItem(newIndex, item.str, item.obj);
  EndUpdate();
}

void TStringList::AddStrings(const TStringList& other)
{
  // Adding a list to itself goes through a copy, because inserting into items_ while the loop
  // below walks it would invalidate the iterators.
  if (&other == this) {
    TStringList copy(other);
    AddStrings(copy);
    return;
  }
  BeginUpdate();
  // AddObject applies this list's own sorting and duplicate rule to each line, so fewer lines may
  // arrive than other holds.
  for (const Item& item : other.items_)
    AddObject(item.str, item.obj);
  EndUpdate();
}

void TStringList::Assign(const TPersistent& source)
{
  // Another TStringList is copied line by line; any other source type is left to the base class.
  if (auto* list = dynamic_cast<const TStringList*>(&source)) {
    Assign(*list);
    return;
  }
  TPersistent::Assign(source);
}

void TStringList::Assign(const TStringList& source)
{
  // Without this test Clear would empty the source before it is read.
  if (&source == this)
    return;
  BeginUpdate();
  Clear();
  AddStrings(source);
  EndUpdate();
}

int TStringList::CompareStrings(const AnsiString& a, const AnsiString& b) const
{
  return caseSensitive_ ? CompareBytes(a, b) : CompareTextFolded(a, b);
}

int TStringList::IndexOf(const AnsiString& s) const
{
  if (sorted_) {
    int index = 0;
    // On a miss Find still sets index, to an insertion point, so its result has to decide between
    // the index and -1.
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(items_[i].str, s) == 0)
      return i;
  return -1;
}

// Lines before lo compare less than s and lines after hi do not, so lo ends as the insertion
// point. With duplicates accepted, looking for b in a, b, b, c hits index 1, goes on left with hi
// = 0, finds a smaller and ends with lo = 1.
bool TStringList::Find(const AnsiString& s, int& index) const
{
  // Halving search; after an equal line it keeps looking to the left when duplicates are
  // accepted, so the first of equal lines is reported.
  bool found = false;
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = CompareStrings(items_[mid].str, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // With hi already at mid - 1, this ends the loop at once and reports mid.
        if (duplicates_ != dupAccept)
          lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

int TStringList::IndexOfObject(const void* obj) const
{
  for (int i = 0; i < Count(); ++i)
    if (items_[i].obj == obj)
      return i;
  return -1;
}

// Scans from the front even when the list is sorted, since whole lines are what is ordered. Lines
// without an equals sign are passed over, and the names follow caseSensitive_ through
// CompareStrings.
int TStringList::IndexOfName(const AnsiString& name) const
{
  for (int i = 0; i < Count(); ++i) {
    const AnsiString& s = items_[i].str;
    std::size_t eq = s.find('=');
    if (eq != AnsiString::npos && CompareStrings(s.substr(0, eq), name) == 0)
      return i;
  }
  return -1;
}

AnsiString TStringList::Names(int index) const
{
  const AnsiString& s = Strings(index);
  std::size_t eq = s.find('=');
  return eq == AnsiString::npos ? AnsiString() : s.substr(0, eq);
}

AnsiString TStringList::Values(const AnsiString& name) const
{
  int i = IndexOfName(name);
  return i < 0 ? AnsiString() : ValueFromIndex(i);
}

// The first equals sign splits the line, so a=b=c has the name a and the value b=c. A line without
// one gives an empty value.
AnsiString TStringList::ValueFromIndex(int index) const
{
  const AnsiString& s = Strings(index);
  std::size_t eq = s.find('=');
  return eq == AnsiString::npos ? AnsiString() : s.substr(eq + 1);
}

// An empty value removes the first line of that name and adds nothing when there is none.
void TStringList::SetValues(const AnsiString& name, const AnsiString& value)
{
  int i = IndexOfName(name);
  if (value.empty()) {
    if (i >= 0)
      Delete(i);
    return;
  }
  AnsiString line = name + "=" + value;
  if (i < 0) {
    Add(line);
  } else if (sorted_) {
    // A sorted list cannot take a line in place: the new line goes where it sorts.
    BeginUpdate();
    Delete(i);
    Add(line);
    EndUpdate();
  } else {
    SetStrings(i, line);
  }
}

AnsiString TStringList::Text() const
{
  AnsiString out;
  // Two more bytes a line for its CR LF, so the result is allocated once.
  std::size_t size = 0;
  for (const Item& item : items_)
    size += item.str.size() + 2;
  out.reserve(size);
  for (const Item& item : items_) {
    out += item.str;
    out += "\r\n";
  }
  return out;
}

void TStringList::SetText(const AnsiString& text)
{
  BeginUpdate();
  Clear();
  // A zero byte ends the text, as it ends a C string.
  std::size_t end = text.find('\0');
  if (end == AnsiString::npos)
    end = text.size();
  std::size_t i = 0;
  while (i < end) {
    std::size_t start = i;
    // Testing single bytes is enough here: Shift-JIS trail bytes start at 0x40 and cannot be CR or
    // LF.
    while (i < end && text[i] != '\r' && text[i] != '\n')
      ++i;
    Add(text.substr(start, i - start));
    // CR and a following LF are taken together as one break. Thus a CR LF CR LF b gives a, an
    // empty line and b, while a break at the very end adds no further line.
    if (i < end && text[i] == '\r')
      ++i;
    if (i < end && text[i] == '\n')
      ++i;
  }
  EndUpdate();
}

AnsiString TStringList::CommaText() const
{
  // A single empty line would otherwise be written as nothing, which reads back as an empty list.
  if (Count() == 1 && items_[0].str.empty())
    return "\"\"";
  AnsiString out;
  for (int i = 0; i < Count(); ++i) {
    if (i > 0)
      out += ',';
    out += CommaItem(items_[i].str);
  }
  return out;
}

void ForEachCommaTextItem(const AnsiString& text,
                          const std::function<bool(const AnsiString&)>& Item)
{
  // A text ends at its first NUL, as the class library's does.
  const std::size_t end = std::min(text.size(), text.find('\0'));
  // A lead byte in the last position counts as one byte, so p cannot step past end.
  auto charLength = [&](std::size_t i) -> std::size_t {
    return i + 1 < end && IsLeadByte(text[i]) ? 2 : 1;
  };
  auto blank = [&](std::size_t i) {
    return i < end && static_cast<unsigned char>(text[i]) <= ' ';
  };
  std::size_t p = 0;
  while (blank(p))
    ++p;
  while (p < end) {
    AnsiString item;
    if (text[p] == '"') {
      // Quoted: up to the closing quote, a doubled quote standing for one. An unclosed quote
      // takes the rest of the text.
      ++p;
      while (p < end) {
        std::size_t n = charLength(p);
        if (n == 1 && text[p] == '"') {
          if (p + 1 < end && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item.append(text, p, n);
        p += n;
      }
    } else {
      // A bare item ends at a blank as well as at a comma, so a b gives two items; a quote inside
      // it is an ordinary character.
      std::size_t start = p;
      while (p < end) {
        std::size_t n = charLength(p);
        if (n == 1 && (static_cast<unsigned char>(text[p]) <= ' ' || text[p] == ','))
          break;
        p += n;
      }
      item = text.substr(start, p - start);
    }
    if (!Item(item))
      return;
    // Blanks and at most one comma form the separator. In a,,b the second comma is met at the top
    // of the loop and yields an empty item between a and b.
    while (blank(p))
      ++p;
    if (p < end && text[p] == ',') {
      ++p;
      while (blank(p))
        ++p;
    }
  }
}

void TStringList::SetCommaText(const AnsiString& value)
{
  BeginUpdate();
  Clear();
  ForEachCommaTextItem(value, [this](const AnsiString& item) {
    Add(item);
    return true;
  });
  EndUpdate();
}

void TStringList::SetSorted(bool v)
{
  if (sorted_ == v)
    return;
  // Sorting has to come before the flag is set, because CustomSort does nothing on a list already
  // marked sorted.
  if (v)
    Sort();
  sorted_ = v;
}

void TStringList::SetCaseSensitive(bool v)
{
  if (caseSensitive_ == v)
    return;
  caseSensitive_ = v;
  if (sorted_) {
    // The order depends on the comparison: sort again under the new one.
    sorted_ = false;
    Sort();
    sorted_ = true;
  }
}

void TStringList::Sort()
{
  CustomSort([](TStringList* list, int i, int j) {
    return list->CompareStrings(list->items_[i].str, list->items_[j].str);
  });
}

// ListQuickSort works on inclusive positions, and compare gets the positions of the moment. A
// callback must therefore read the lines through the list each time, as swaps move them between
// calls.
void TStringList::CustomSort(const TStringListSortCompare& compare)
{
  if (sorted_ || Count() < 2)
    return;
  Changing();
  // Lines take their objects along.
  ListQuickSort(
      0, Count() - 1, [&](int i, int p) { return compare(this, i, p); },
      [&](int i, int j) { std::swap(items_[i], items_[j]); });
  Changed();
}

void TStringList::BeginUpdate()
{
  // Changing has to run before the count rises, since it is silent while the count is above zero;
  // EndUpdate lowers the count before Changed for the same reason.
  if (updateCount_ == 0)
    Changing();
  ++updateCount_;
}

void TStringList::EndUpdate()
{
  // An EndUpdate without its BeginUpdate is ignored, which keeps the count from going negative.
  if (updateCount_ == 0)
    return;
  --updateCount_;
  if (updateCount_ == 0)
    Changed();
}

// Called for each change even during an update, so an override sees them all; the count holds back
// just the event.
void TStringList::Changed()
{
  if (updateCount_ == 0 && OnChange)
    OnChange(this);
}

void TStringList::Changing()
{
  if (updateCount_ == 0 && OnChanging)
    OnChanging(this);
}

void TStringList::LoadFromFile(const AnsiString& fileName)
{
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStringList::SaveToFile(const AnsiString& fileName) const
{
  WriteFileText(fileName, Text(), false);
}

void TStringList::LoadFromStream(TStream& stream)
{
  // Reads from the stream's present position to its end. With nothing left, SetText gets an empty
  // text and the list is cleared.
  std::int64_t size = stream.Size() - stream.Position();
  AnsiString bytes;
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    stream.ReadBuffer(bytes.data(), static_cast<int>(size));
  }
  SetText(bytes);
}

void TStringList::SaveToStream(TStream& stream) const
{
  AnsiString text = Text();
  stream.WriteBuffer(text.data(), static_cast<int>(text.size()));
}
