// TdgMemo: the phrase page (modes 0 and 8): texts, tags, practice range, blanks, pauses, cast and
// tags.
#include "mainwindow/itemeditor/dgMemoU.h"

#include "foundation/pictures/ImageField.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "platform/classes/StringList.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Ime.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFCloze.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <cstdint>

namespace {

// The items of a comma text joined with ",".
AnsiString JoinCommaItems(const AnsiString& Text)
{
  // Parsing as comma text takes the quotes off, so "Mary Ann",Bob with a quoted first item becomes
  // Mary Ann,Bob, the plain form SplitNames reads.
  TStringList items;
  items.SetCommaText(Text);
  AnsiString joined;
  for (int i = 0; i < items.Count(); ++i)
    joined += (i ? "," : "") + items[i];
  return joined;
}

// Gives the tag lines as one comma text, the form the tag functions take. It reads what the memo
// holds now, which need not equal DataText until SetDataText has run.
AnsiString MemoCommaText(TMemo* Memo)
{
  return Memo->Lines()->CommaText();
}

}  // namespace

void TdgMemo::FormCreate(TObject*)
{
  edMain->SetImeMode(imClose);
  for (TEdit* e : {edTag, edTack, edImageFileName, edHojuwText, edHojuw, edPhrase, edSubComment})
    e->SetText("");
  pcMemoPicture->SetActivePage(tsImage);
  edHojuw->SetVisible(false);
  tsHojuwEx->SetTabVisible(false);
  cbTopPause->SetEnabled(false);
  cbBottomPause->SetEnabled(false);
}

void TdgMemo::FormShow(TObject*)
{
  // What needs the title's disc is enabled only once the main window has marked it as read.
  const bool discRead = Form1 && (Form1->DataState & dstDiscRead);
  acPasteLines->SetEnabled(discRead);
  acPasteDouble->SetEnabled(discRead);
  for (TControl* c : std::initializer_list<TControl*>{btPasteLines, btPasteDouble, edExamples,
                                                      lbExamples, edHojuwText, lbHojuwText,
                                                      cbTopPause, cbBottomPause, mmData})
    c->SetEnabled(discRead);
  // With the disc read, the picture pages start 4 pixels below the blanks text; otherwise they
  // move up to that field's own top edge.
  pcMemoPicture->SetTop(discRead ? edHojuwText->Top() + edHojuwText->Height() + 4
                                 : edHojuwText->Top());
  acSetMaster->SetEnabled(true);
  acCopyExample->SetEnabled(true);
  acExamplesLines->SetEnabled(true);
  if (cbAutoPlay->Checked() && Form1 && Form1->lvPhrases->Selected())
    Form1->PlayItemFromList(Form1->lvPhrases->Selected());
}

// Fits captions, buttons and focus to the mode, so SetEditMode has to come before the dialog is
// shown. Mode 7 needs nothing from here.
void TdgMemo::FormActivate(TObject*)
{
  if (Mode == 9) {
    SetCaption("画像をトリミング");
    for (TToolButton* b : {tbImageCloseUpUse, tbImageCloseUpSave}) {
      b->SetVisible(false);
      b->SetEnabled(false);
    }
    // Nothing has been cut yet; tbImageCloseUpClick enables both.
    tbImageCloseUpUndo->SetEnabled(false);
    tbImageCloseUpOK->SetEnabled(false);
    SetWindowState(wsMaximized);
    return;
  }
  if (Mode != 0 && Mode != 8)
    return;
  SetCaption("フレーズ項目の編集");
  // The sub text gets the focus only when the main text is filled and the sub text is still empty;
  // in the other cases the main text does.
  if (edMain->Text().empty() || !edSubMemo->Text().empty())
    edMain->SetFocus();
  else
    edSubMemo->SetFocus();
  edExamples->SetText("");
  if (Mode == 8) {
    acPasteDouble->SetEnabled(false);
    acClearPhrase->SetEnabled(false);
    lbPhrase->SetCaption("ページ");
  }
}

void TdgMemo::FormClose(TObject*, TCloseAction& Action)
{
  if (Mode == 7 && Field && Field->IsModified()) {
    const int answer = AskSaveFields();
    if (answer == 2)
      ShowMessage("保存に失敗しました");
    // A cancel (1) and a save that was not done (2) both keep the dialog open, so the edited
    // fields are not lost.
    if (answer != 0) {
      Action = caNone;
      return;
    }
    // The picture field is only lent, so it is left without these fields and without the modified
    // flag.
    Field->ClearFields();
    Field->SetModified(false);
  }
  if (Form1 && (Form1->PlayControlState & pcsPlaying) && Form1->acStop)
    Form1->acStop->Execute();
  RequestImeMode(this, imClose);
}

// ---- values -----------------------------------------------------------------------------------

void TdgMemo::SetEditMode(unsigned char Value)
{
  Mode = Value;
  if (Mode == 0 || Mode == 8)
    pcMemo->SetActivePage(tsEditPhrase);
  else if (Mode == 9)
    pcMemo->SetActivePage(tsImageCloseUp);
  else if (Mode == 7)
    pcMemo->SetActivePage(tsImageField);
  // The range action depends on the mode as well as on the selection, so it is updated here too.
  UpdateMakePhrase();
}

void TdgMemo::SetMainText(const AnsiString& Value)
{
  MainText = Value;
  // Writing only a differing text spares the edit a needless change when acApllyExecute hands back
  // the edit's own text.
  if (edMain->Text() != Value)
    edMain->SetText(Value);
}

void TdgMemo::SetSubText(const AnsiString& Value)
{
  SubText = Value;
  if (edSubMemo->Text() != Value)
    edSubMemo->SetText(Value);
}

void TdgMemo::SetDataText(const AnsiString& Value)
{
  // This also ends the mutual calls with SetBlankCodes, which writes the KUT tag through this
  // method.
  if (Value == DataText)
    return;
  DataText = Value;
  TStringList lines;
  lines.SetCommaText(Value);
  // The memo shows one tag per line; MemoCommaText turns the lines back into a comma text.
  mmData->SetText(lines.Text());
  // The codes come back from the tags below: a new range must not write them off first.
  const AnsiString phrase = edPhrase->Text();
  // While this is set, RebuildWordList only clears BlankCodes. Otherwise it would call
  // SetBlankCodes("") and empty the KUT tag that is read further down.
  settingCodes_ = true;
  if (Mode != 8)
    RecomputePhrase();
  // From here the flag has a second meaning: the range text changed, so SetBlankCodes must run
  // through even if the codes are the same, because the word rows and the blanks text are new.
  settingCodes_ = edPhrase->Text() != phrase;
  edSubComment->SetText(GetCommaTextValue(Value, "EES"));
  Comment = edSubComment->Text();
  // The TAG value holds the cast and goes to edTag; the tags proper are in TACK and go to edTack.
  edTag->SetText(JoinCommaItems(GetCommaTextValue(Value, "TAG")));
  edTack->SetText(JoinCommaItems(GetCommaTextValue(Value, "TACK")));
  SetBlankCodes(GetCommaTextValue(Value, "KUT"));
  settingCodes_ = false;
}

void TdgMemo::SetTopPause(int Milliseconds)
{
  TopPause = Milliseconds;
  SetPause(cbTopPause, Milliseconds);
}

void TdgMemo::SetBottomPause(int Milliseconds)
{
  BottomPause = Milliseconds;
  SetPause(cbBottomPause, Milliseconds);
}

void TdgMemo::SetPause(TComboBox* Combo, int Milliseconds)
{
  // With no entry chosen the number stands as plain text, and PauseChange, which goes by
  // ItemIndex, takes nothing from it.
  Combo->SetItemIndex(-1);
  Combo->SetText(IntToStr(Milliseconds));
}

void TdgMemo::PauseChange(TObject* Sender)
{
  auto* combo = static_cast<TComboBox*>(Sender);
  const int i = combo->ItemIndex();
  // Text typed without choosing an entry sets nothing.
  if (i < 0)
    return;
  // Each entry carries its pause as a count of half seconds in its object pointer: 3 gives 1500
  // ms. Zero or less means no pause, written as an empty tag value and 0 ms.
  const int n = static_cast<int>(reinterpret_cast<std::intptr_t>(combo->Items()->Objects(i)));
  const AnsiString tag = combo == cbTopPause ? "PTP" : "PBT";
  AnsiString tags = MemoCommaText(mmData);
  int ms = 0;
  if (n <= 0) {
    if (i != 0)
      combo->SetItemIndex(0);
    tags = SetCommaTextValue(tags, tag, "");
  } else {
    ms = n * 500;
    tags = SetCommaTextInt(tags, tag, ms);
  }
  (combo == cbTopPause ? TopPause : BottomPause) = ms;
  // The pause member is set before this call, and the new tag reaches the memo and DataText here.
  SetDataText(tags);
}

// ---- practice range and blanks ------------------------------------------------------------------

void TdgMemo::UpdateMakePhrase()
{
  acMakePhrase->SetEnabled(Mode == 0 && edMain->SelLength() > 0);
}

void TdgMemo::acMakePhraseExecute(TObject*)
{
  const int start = edMain->SelStart(), length = edMain->SelLength();
  // A selection of the whole text is no range.
  if (length <= 0 || length >= static_cast<int>(edMain->Text().size()))
    return;
  // A selection of 5 characters from position 6 is written as SST=6 and SLG=5. Both tags are
  // changed before SetDataText, so no half-changed range is ever applied.
  AnsiString tags = SetCommaTextInt(MemoCommaText(mmData), "SST", start);
  tags = SetCommaTextInt(tags, "SLG", length);
  SetDataText(tags);
  // SetDataText returns early when the tags are unchanged; this call still brings the range text
  // in line then. If it already matches, nothing happens.
  RecomputePhrase();
}

void TdgMemo::acClearPhraseExecute(TObject*)
{
  // Start and length are one setting and go together.
  AnsiString tags = DeleteCommaTextValue(MemoCommaText(mmData), "SST");
  tags = DeleteCommaTextValue(tags, "SLG");
  SetDataText(tags);
  RecomputePhrase();
}

// Outside mode 8 a change of the main text drops the word blanks, even one beyond the practice
// range, because RebuildWordList runs in either case. A main text put in after SetDataText
// therefore costs the item its blanks when this handler runs.
void TdgMemo::edMainChange(TObject*)
{
  UpdateMakePhrase();
  if (Mode == 8)
    return;
  RecomputePhrase();
  RebuildWordList();
}

void TdgMemo::RecomputePhrase()
{
  const AnsiString phrase = PracticeRangeText(edMain->Text(), DataText);
  // An unchanged range text leaves the words and blanks alone, so tag changes that do not touch
  // the range keep them.
  if (phrase == edPhrase->Text())
    return;
  edPhrase->SetText(phrase);
  // The caret goes to the start so that a long phrase shows its beginning.
  edPhrase->SetSelStart(0);
  RebuildWordList();
}

void TdgMemo::RebuildWordList()
{
  TStringList words;
  SplitWords(&words, PracticeRangeText(edMain->Text(), DataText));
  CheckListBox1->Items()->Clear();
  for (int i = 0; i < words.Count(); ++i)
    CheckListBox1->Items()->Add(words[i]);
  // SetDataText is at work and will set the codes from the tags itself, so DataText must not be
  // touched here.
  if (settingCodes_) {
    BlankCodes.clear();
    return;
  }
  // The codes stand for word positions and would point at other words in the new list, so they are
  // dropped, from the KUT tag as well.
  SetBlankCodes("");
}

void TdgMemo::CheckListBox1ClickCheck(TObject*)
{
  // Each checked row adds one code character, in row order, so the word's position is all that is
  // stored.
  AnsiString codes;
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    if (CheckListBox1->Checked(i))
      codes += IndexToCodeChar(i);
  SetBlankCodes(codes);
}

void TdgMemo::SetBlankCodes(const AnsiString& Value)
{
  // Equal codes need no work unless SetDataText has asked for a full pass because the range text
  // changed.
  if (Value == BlankCodes && !settingCodes_)
    return;
  // Lowered before the SetDataText call below, which raises and settles the flag for itself.
  settingCodes_ = false;
  BlankCodes = Value;
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    CheckListBox1->SetChecked(i, false);
  for (char c : Value) {
    const int row = CodeCharToIndex(c);
    // A code without a matching row, as when the text has become shorter, checks nothing but stays
    // in BlankCodes.
    if (row >= 0 && row < CheckListBox1->Count())
      CheckListBox1->SetChecked(row, true);
  }
  // The tag is written only if it differs. BlankCodes is already set, so the SetBlankCodes call
  // made from inside SetDataText returns at its first comparison.
  if (GetCommaTextValue(DataText, "KUT") != Value)
    SetDataText(SetCommaTextValue(DataText, "KUT", Value));
  AnsiString codes;
  // Without codes the whole phrase is shown; otherwise the coded words are replaced by "_____".
  edHojuwText->SetText(
      Value.empty() ? edPhrase->Text()
                    : MakeWordBlanks(edPhrase->Text(), "_____", "KUT=" + Value, true, codes));
  edHojuwText->SetSelStart(0);
}

// ---- comment, cast and tags ----------------------------------------------------------------------

void TdgMemo::edSubCommentChange(TObject*)
{
  Comment = edSubComment->Text();
}

void TdgMemo::SplitNames(const AnsiString& Text, TStringList* Names)
{
  Names->Clear();
  // dupIgnore works only on a sorted list, so both settings come before the first Add. "Bob,
  // Ann,,Bob" gives Ann and Bob.
  Names->SetSorted(true);
  Names->SetDuplicates(dupIgnore);
  AnsiString flat = Text;
  // Line breaks count as separators too. A CR LF pair leaves an empty piece between two commas,
  // which is dropped below.
  for (char& c : flat)
    if (c == '\r' || c == '\n')
      c = ',';
  std::size_t from = 0;
  // The comparison includes the end of the text so that the piece after the last comma is handled;
  // from then becomes size + 1 and the loop ends.
  while (from <= flat.size()) {
    std::size_t comma = flat.find(',', from);
    if (comma == AnsiString::npos)
      comma = flat.size();
    const AnsiString name = Trim(flat.substr(from, comma - from));
    if (!name.empty())
      Names->Add(name);
    from = comma + 1;
  }
}

void TdgMemo::ShowTagList(unsigned char Kind, TCustomEdit* Field)
{
  TagKind = Kind;
  tagField_ = Field;
  tsTag->SetCaption(Kind == 1 ? "話者" : "タグ");
  pcMemoPicture->SetActivePage(tsTag);
  TStringList* list = Kind == 1 ? CastList : TagList;
  // While showingNames_ is held, TagFieldChange does not start marking again from within this
  // update.
  TReentryGuard guard(showingNames_);
  cbTag->Items()->Assign(*list);
  MarkNames(Field);
}

void TdgMemo::MarkNames(TCustomEdit* Field)
{
  TStringList names;
  SplitNames(Field->Text(), &names);
  for (int i = 0; i < cbTag->Count(); ++i)
    cbTag->SetChecked(i, false);
  // A name the list lacks gets a row of its own, in cbTag only and not in CastList or TagList, so
  // RebuildTagField does not lose it.
  for (int i = 0; i < names.Count(); ++i) {
    int row = cbTag->Items()->IndexOf(names[i]);
    if (row < 0)
      row = cbTag->Items()->Add(names[i]);
    cbTag->SetChecked(row, true);
  }
}

void TdgMemo::EnterTagField(TObject* Sender)
{
  ShowTagList(Sender == edTag ? 1 : 2, static_cast<TCustomEdit*>(Sender));
}

void TdgMemo::TagFieldChange(TObject* Sender)
{
  // The values for the caller are taken before the check below, so they also follow texts written
  // by RebuildTagField.
  if (Sender == edTag)
    CastText = edTag->Text();
  else
    TagText = edTack->Text();
  // The marks belong to the field whose list is shown; a change in the other field must not alter
  // them.
  if (showingNames_ || tagField_ != Sender)
    return;
  TReentryGuard guard(showingNames_);
  MarkNames(static_cast<TCustomEdit*>(Sender));
}

void TdgMemo::TagFieldKeyPress(TObject*, char&)
{
  // The key is passed on unchanged; the user is only pointed to the list.
  if (Form1 && Form1->Monitor)
    Form1->Monitor->SetTelopText(
        "下にある一覧から、選ぶ（チェックを入れる）か、新規追加ボタンをクリックする");
}

void TdgMemo::RebuildTagField()
{
  if (!tagField_)
    return;
  AnsiString text;
  // The names come out in the order of the list, not in the order they were typed.
  for (int i = 0; i < cbTag->Count(); ++i)
    if (cbTag->Checked(i))
      text += (text.empty() ? "" : ",") + cbTag->Items()->Strings(i);
  TReentryGuard guard(showingNames_);
  tagField_->SetText(text);
}

void TdgMemo::cbTagClickCheck(TObject*)
{
  RebuildTagField();
}

void TdgMemo::btAddTagClick(TObject*)
{
  const AnsiString name = Trim(InputBox("新規追加", "追加する名前（データ）を入れてください", ""));
  if (name.empty())
    return;
  TStringList* list = TagKind == 1 ? CastList : TagList;
  if (list->IndexOf(name) < 0)
    list->Add(name);
  int row = cbTag->Items()->IndexOf(name);
  if (row < 0) {
    // Reloading drops rows that MarkNames had added and all marks, so the field's names are marked
    // again. The new name's row is looked up afterwards because the rows may have moved.
    cbTag->Items()->Assign(*list);
    if (tagField_) {
      TReentryGuard guard(showingNames_);
      MarkNames(tagField_);
    }
    row = cbTag->Items()->IndexOf(name);
  }
  cbTag->SetChecked(row, true);
  RebuildTagField();
}

void TdgMemo::Button9Click(TObject*)
{
  for (int i = 0; i < cbTag->Count(); ++i)
    cbTag->SetChecked(i, false);
  RebuildTagField();
}

void TdgMemo::Button10Click(TObject*)
{
  if (!Form1)
    return;
  // The destructor restores the cursor on every way out of the function, an exception included.
  struct Hourglass {
    TCursor previous = Screen->Cursor();
    Hourglass() { Screen->SetCursor(crHourGlass); }
    ~Hourglass() { Screen->SetCursor(previous); }
  } hourglass;
  TListView* titles = Form1->lvTitles;
  for (int i = 0; i < titles->Items()->Count(); ++i) {
    TListItem* row = titles->Items()->Item(i);
    // The file name is the fourth sub item (index 3), so shorter rows are passed over. A title
    // that cannot be loaded is skipped as well and the search goes on.
    if (row->SubItems()->Count() < 4)
      continue;
    TPlayPackage package;
    if (!package.LoadFromFile(Form1->TitleListFolder + row->SubItems()->Strings(3), false, 3))
      continue;
    // Both lists are filled whichever is shown, so the other kind profits when its field is
    // entered.
    CollectTagValues(package.Cards, CastList, "TAG");
    CollectTagValues(package.Cards, TagList, "TACK");
  }
  TStringList* list = TagKind == 1 ? CastList : TagList;
  // Only missing names are added, so the rows already there keep their marks.
  for (int i = 0; i < list->Count(); ++i)
    if (cbTag->Items()->IndexOf(list->Strings(i)) < 0)
      cbTag->Items()->Add(list->Strings(i));
}

// ---- applying ----------------------------------------------------------------------------------

void TdgMemo::acApllyExecute(TObject*)
{
  if (Mode == 0 || Mode == 8) {
    SetMainText(edMain->Text());
    SetSubText(edSubMemo->Text());
  }
  // In mode 8 the tag memo is not taken over and DataText stays as it was.
  if (Mode == 0)
    SetDataText(MemoCommaText(mmData));
  SetModalResult(mrOk);
}
