// TForm1: the item editor's driver: fills the editor from the selected item and writes the result
// back into the list in use, spreading lines over the following items.
#include "mainwindow/PlayU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "mainwindow/itemeditor/dgMemoU.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFText.h"

#include <functional>

namespace {

// A page-composed item: it has a practice range and shares its main text with a neighbour.
bool IsPageComposed(TPlayCards* list, int a)
{
  // The range values are not used here; only whether the item has a range matters. With a range,
  // item 4 counts as page-composed when item 3 or item 5 has exactly the same main text.
  int start, length;
  const TPlayCardItem item = list->Item(a);
  if (!GetPracticeRange(item.DataText, start, length))
    return false;
  // The index tests come before each neighbour is read, so the first item is compared only with
  // the one after it and the last only with the one before it.
  if (a > 0 && list->Item(a - 1).MainText == item.MainText)
    return true;
  return a + 1 < list->Count() && list->Item(a + 1).MainText == item.MainText;
}

}  // namespace

// Line i of a non-empty text goes to item a + i while that is a row of lvPhrases; an empty text
// has Empty act on item a. Write returns true when it changed the item.
static bool WriteLines(TForm1& f, const AnsiString& Text,
                       const std::function<bool(int Index, const AnsiString& Line)>& Write,
                       const std::function<bool(int Index)>& Empty)
{
  // The target rows start at the list view's current item, so the selection must not move between
  // the calls of one editing pass.
  const int a = f.lvPhrases->ItemIndex();
  TPlayCards* list = f.ActiveList;
  if (a < 0 || !list || a >= list->Count())
    return false;
  // An empty text has no lines and would never reach the loop, so clearing an item needs its own
  // path. Writers for which an empty text means "nothing to do" pass no Empty.
  if (Text.empty())
    return Empty ? Empty(a) : false;
  TStringList lines;
  lines.SetText(Text);
  // Both the view and the list bound the loop, as their counts may differ. With 5 rows and item 3
  // selected, a text of four lines fills items 3 and 4 and its last two lines are dropped.
  const int rows = std::min(f.lvPhrases->Items()->Count(), list->Count());
  bool changed = false;
  // Write stands in a bitwise OR so that it runs for each line; a short-circuiting test on changed
  // would stop writing after the first changed item.
  for (int i = 0; i < lines.Count() && a + i < rows; ++i)
    changed = Write(a + i, lines[i]) | changed;
  return changed;
}

bool TForm1::WriteItemMainTexts(const AnsiString& Text)
{
  TPlayCards* list = ActiveList;
  return WriteLines(
      *this, Text,
      [list](int i, const AnsiString& line) {
        // An equal text is left alone and reported as no change. A blank line inside a longer text
        // is written like the others and empties the main text of its item.
        if (list->Item(i).MainText == line)
          return false;
        list->SetMainText(i, line);
        return true;
      },
      [list](int a) {
        if (list->Item(a).MainText.empty())
          return false;
        list->SetMainText(a, "");
        return true;
      });
}

bool TForm1::WriteItemSubTexts(const AnsiString& Text)
{
  TPlayCards* list = ActiveList;
  auto write = [list](int i, const AnsiString& line) {
    if (list->Item(i).SubText == line)
      return false;
    list->SetSubText(i, line);
    return true;
  };
  // An empty text is written as one empty line, so it clears the sub text of the selected item
  // only and leaves the items after it as they are.
  return WriteLines(*this, Text, write, [write](int a) { return write(a, ""); });
}

// The value of a tag, set in each item a line reaches; an empty line removes it.
static bool WriteTagLines(TForm1& f, const AnsiString& Text, const AnsiString& TagName,
                          const std::function<AnsiString(const AnsiString&)>& Value)
{
  TPlayCards* list = f.ActiveList;
  // TagName and Value are captured by reference, which holds because WriteLines uses the closure
  // only before this function returns.
  auto write = [list, &TagName, &Value](int i, const AnsiString& line) {
    const AnsiString tags = list->Item(i).DataText;
    const AnsiString value = Value(line);
    // The comparison uses the converted value, not the raw line, so a line that differs only in
    // what Value drops changes nothing.
    if (GetCommaTextValue(tags, TagName) == value)
      return false;
    list->SetDataText(i, SetCommaTextValue(tags, TagName, value));
    return true;
  };
  return WriteLines(f, Text, write, [write](int a) { return write(a, ""); });
}

bool TForm1::WriteItemComments(const AnsiString& Text)
{
  return WriteTagLines(*this, Text, "EES", [](const AnsiString& line) { return line; });
}

bool TForm1::WriteItemTags(const AnsiString& Text, const AnsiString& TagName)
{
  // Rebuilds the names without surrounding blanks and empty entries: " A, ,B" is cut into "A", ""
  // and "B" and stored as "A,B". A line with no names gives an empty value, which removes the tag.
  return WriteTagLines(*this, Text, TagName, [](const AnsiString& line) {
    TStringList names;
    AnsiString rest = line;
    while (true) {
      const std::size_t comma = rest.find(',');
      // Without a further comma the count is npos, so substr takes all that is left as the last
      // name.
      const AnsiString name = Trim(rest.substr(0, comma));
      if (!name.empty())
        names.Add(name);
      if (comma == AnsiString::npos)
        break;
      rest = rest.substr(comma + 1);
    }
    return names.CommaText();
  });
}

// Appends to the sub text instead of replacing it, so each call adds the suffix again. Lines
// without a suffix leave their item alone but still use up its row.
bool TForm1::WriteItemExamples(const AnsiString& Text)
{
  TPlayCards* list = ActiveList;
  return WriteLines(
      *this, Text,
      [list](int i, const AnsiString& line) {
        const AnsiString suffix = TdgMemo::SplitExample(line);
        if (suffix.empty())
          return false;
        list->SetSubText(i, list->Item(i).SubText + suffix);
        return true;
      },
      nullptr);
}

bool TForm1::WriteItemPictures(const AnsiString& Text)
{
  TStringList lines;
  lines.SetText(Text);
  // One line is the picture already written by the editor.
  if (lines.Count() <= 1)
    return false;
  TPlayCards* list = ActiveList;
  return WriteLines(
      *this, Text,
      [this, list](int i, const AnsiString& line) {
        // A line whose picture file cannot be found is skipped without shifting the others: the
        // next line still belongs to the next item. Only the file name is stored, not the folder.
        const AnsiString file = ExpandPicturePath(line);
        if (file.empty() || !FileExists(file))
          return false;
        const AnsiString name = ExtractFileName(file);
        if (list->Item(i).Picture == name)
          return false;
        list->SetPicture(i, name);
        return true;
      },
      nullptr);
}

bool TForm1::EditItem(int Page)
{
  if (lvPhrases->SelCount() != 1) {
    MyMessageDlg("項目を１つだけ選択してください", mtInformation, TMsgDlgButtons() << mbOK);
    return false;
  }
  // The bounds are checked against the list as well as the view, since every later step reads or
  // writes list item a.
  const int a = lvPhrases->ItemIndex();
  TPlayCards* list = ActiveList;
  if (!list || a < 0 || a >= list->Count())
    return false;
  TdgMemoMemory& memory = dgMemoMemory();
  TdgMemo* memo = NewForm<TdgMemo>(this);
  dgMemo = memo;
  bool changed = false;
  // Runs on each return below, cancelling included, so the auto-play choice is remembered even
  // when the edit is dropped. The box must be read before the dialog is freed.
  struct Finish {
    TForm1* f;
    TdgMemo* memo;
    ~Finish()
    {
      f->lvPhrases->SetCheckboxes(false);
      f->lvPhrases->Invalidate();
      dgMemoMemory().AutoPlay = memo->cbAutoPlay->Checked();
      memo->Free();
    }
  } finish{this, memo};

  // A copy taken before editing. The comparisons after the dialog read the list again, since
  // earlier steps may have changed the item by then.
  const TPlayCardItem item = list->Item(a);
  const unsigned char mode = IsPageComposed(list, a) ? 8 : 0;
  memo->SetEditMode(mode);
  auto* cards = dynamic_cast<TPlayCardList*>(list);
  // In mode 8 the main memo holds the text of the whole range, while the phrase field shows the
  // part that belongs to this item.
  if (mode == 8) {
    memo->SetMainText(Trim(cards ? cards->GetRangeText(a) : item.MainText));
    memo->edPhrase->SetText(item.MainText);
  } else {
    memo->SetMainText(item.MainText);
  }
  memo->SetSubText(item.SubText);
  memo->CastList->Clear();
  memo->TagList->Clear();
  if (cards) {
    CollectTagValues(*cards, memo->CastList, "TAG");
    CollectTagValues(*cards, memo->TagList, "TACK");
  }
  memo->SetDataText(item.DataText);
  memo->SetPicture(item.Picture);
  memo->StartPos = item.StartPos;
  memo->EndPos = item.EndPos;
  memo->SetTopPause(StrToIntDef(GetCommaTextValue(item.DataText, "PTP"), 0));
  memo->SetBottomPause(StrToIntDef(GetCommaTextValue(item.DataText, "PBT"), 0));
  memo->cbAutoPlay->SetChecked(memory.AutoPlay);
  if (memory.PicturePage == "tsHojuwEx" || Page == 1)
    memo->pcMemoPicture->SetActivePage(memo->tsHojuwEx);

  if (memo->ShowModal() != mrOk)
    return false;

  memory.PicturePage = memo->pcMemoPicture->ActivePage()->Name();
  // The picture: the master picture is stored as no value, no picture in a title with a master
  // picture as "nil".
  const AnsiString master = MasterImage();
  // With a master picture, choosing that picture stores "" and choosing none stores "nil". An
  // unchanged picture keeps its stored spelling, and another one goes through ExtractPicturePath.
  AnsiString p = memo->PictureFile;
  if (!p.empty()) {
    if (!master.empty() && (SameText(p, master) || SameText(p, ExpandPicturePath(master))))
      p.clear();
    else if (!SameText(p, ExpandPicturePath(item.Picture)))
      p = ExtractPicturePath(p);
    else
      p = item.Picture;
  } else if (!master.empty()) {
    p = "nil";
  }
  if (list->Item(a).Picture != p) {
    list->SetPicture(a, p);
    changed = true;
  }

  // The memo holds a whole range here, so it goes back through ReplaceRangeText;
  // WriteItemMainTexts would spread its lines over the following items.
  if (mode == 8) {
    auto* undo = dynamic_cast<TUndoPlayCardList*>(list);
    if (undo)
      changed = undo->ReplaceRangeText(a, memo->MainText) | changed;
  } else {
    changed = WriteItemMainTexts(memo->MainText) | changed;
    // The complete tag text goes in before the single tags are written below; the other way round,
    // it would overwrite what they had set.
    if (list->Item(a).DataText != memo->DataText) {
      list->SetDataText(a, memo->DataText);
      changed = true;
    }
  }
  // The writer stands left of a bitwise OR so that it runs even when something has already
  // changed. The examples come after the sub texts because they are appended to them.
  changed = WriteItemSubTexts(memo->SubText) | changed;
  changed = WriteItemComments(memo->Comment) | changed;
  changed = WriteItemExamples(memo->ExamplesText) | changed;
  changed = WriteItemTags(memo->CastText, "TAG") | changed;
  changed = WriteItemTags(memo->TagText, "TACK") | changed;
  changed = WriteItemPictures(memo->edImageFileName->Text()) | changed;
  return changed;
}

void TForm1::tbPlay2Click(TObject*)
{
  if (TListItem* row = lvPhrases->Selected())
    PlayItemFromList(row);
}

void TForm1::tbPlay3Click(TObject*)
{
  // Steps back first, so that the play below starts from the newly selected row.
  if (tbEditPagesBack)
    tbEditPagesBack->Click();
  tbPlay2Click(tbPlay2);
}
