// TdgItemFilter: the search-condition page (mode 0): two words with their conditions, the fields
// to look in, the direction, and the results the main window's item filter reads.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardQueries.h"

namespace {

// The combo box's exact-string search of its list, which ignores case.
bool ListHolds(TComboBox* box, const AnsiString& text)
{
  // With "apple" in the list, "Apple" counts as held, so btItemFilterOKClick adds no second entry
  // that differs only in case.
  for (int i = 0; i < box->Items()->Count(); ++i)
    if (SameText(box->Items()->Strings(i), text))
      return true;
  return false;
}

}  // namespace

// Creates the controls and then attaches the handlers, so values given during the building do not
// set them off. SetRecentWords and SetFilterChoice fill the page afterwards.
void TdgItemFilter::BuildFilterPage()
{
  tsFilter = NewPage("tsFilter");
  gbItemFilter = NewControl<TGroupBox>(this, tsFilter, "gbItemFilter", 8, 6, 470, 200);
  gbItemFilter->SetCaption("条件");
  cbIFWord1 = NewControl<TComboBox>(this, gbItemFilter, "cbIFWord1", 12, 22, 300, 21);
  cbIFCond1 = NewControl<TComboBox>(this, gbItemFilter, "cbIFCond1", 320, 22, 136, 21);
  rbIFAnd = NewControl<TRadioButton>(this, gbItemFilter, "rbIFAnd", 14, 52, 60, 17);
  rbIFAnd->SetCaption("AND");
  rbIFAnd->SetChecked(true);
  rbIFOr = NewControl<TRadioButton>(this, gbItemFilter, "rbIFOr", 80, 52, 60, 17);
  rbIFOr->SetCaption("OR");
  cbIFWord2 = NewControl<TComboBox>(this, gbItemFilter, "cbIFWord2", 12, 74, 300, 21);
  cbIFCond2 = NewControl<TComboBox>(this, gbItemFilter, "cbIFCond2", 320, 74, 136, 21);
  cbIsWord = NewControl<TCheckBox>(this, gbItemFilter, "cbIsWord", 12, 104, 134, 17);
  cbIsWord->SetCaption("単語で検索(W)");
  cbIsUpper = NewControl<TCheckBox>(this, gbItemFilter, "cbIsUpper", 150, 104, 166, 17);
  cbIsUpper->SetCaption("大文字/小文字を区別(C)");
  GroupBox1 = NewControl<TGroupBox>(this, gbItemFilter, "GroupBox1", 12, 126, 300, 66);
  GroupBox1->SetCaption("検索対象");
  // The table holds the address of each member pointer, not the pointer itself, because the loop
  // has yet to create the box and store it in the member.
  struct Field {
    TCheckBox** box;
    const char* name;
    const char* caption;
    const char* hint;
    int left, top;
  };
  // The loop caps the width at 96 or at what is left of the group. With a client width of 300, the
  // box at 10 gets 96 and the one at 210 gets 300 - 210 - 4 = 86.
  const Field fields[] = {
      {&cbSearchInMainText, "cbSearchInMainText", "メインテキスト", "音声の文字表現（英語）", 10, 18},
      {&cbSearchInSubText, "cbSearchInSubText", "サブテキスト", "音声の意味表現（日本語）", 110, 18},
      {&cbSearchInComment, "cbSearchInComment", "コメント", "音声や画像の説明など", 210, 18},
      {&cbSearchInTag, "cbSearchInTag", "キャスト", "話者", 10, 42},
      {&cbSearchInTack, "cbSearchInTack", "タグ", "項目につけたメモ書き", 130, 42},
  };
  for (const Field& f : fields) {
    // Each box within the group, the last of a row up to its edge.
    *f.box = NewControl<TCheckBox>(this, GroupBox1, f.name, f.left, f.top,
                                   std::min(96, GroupBox1->ClientWidth() - f.left - 4), 17);
    (*f.box)->SetCaption(f.caption);
    (*f.box)->SetHint(f.hint);
    (*f.box)->SetShowHint(true);
    (*f.box)->SetChecked(true);
  }
  sbTag = NewControl<TSpeedButton>(this, GroupBox1, "sbTag", 100, 40, 20, 20);
  sbTag->SetCaption("▼");
  // Starts hidden; cbSearchInTagClick shows it while cbSearchInTag is checked.
  sbTag->SetVisible(false);
  rgSearchDirection = NewControl<TRadioGroup>(this, gbItemFilter, "rgSearchDirection", 320, 104,
                                              136, 88);
  rgSearchDirection->SetCaption("検索方向");
  // The order of these items is the value of Direction in TItemFilterChoice: 0 forward, 1 back, 2
  // filter.
  rgSearchDirection->Items()->Add("すすむ");
  rgSearchDirection->Items()->Add("もどる");
  rgSearchDirection->Items()->Add("フィルター");
  rgSearchDirection->SetItemIndex(0);
  btItemFilterOK = NewControl<TButton>(this, tsFilter, "btItemFilterOK", 300, 214, 85, 25);
  btItemFilterOK->SetCaption("検索");
  btItemFilterOK->SetDefault(true);
  btItemFilterOK->SetModalResult(mrOk);
  btItemFilterCansel = NewControl<TButton>(this, tsFilter, "btItemFilterCansel", 392, 214, 85, 25);
  btItemFilterCansel->SetCaption("キャンセル");
  btItemFilterCansel->SetCancel(true);
  btItemFilterCansel->SetModalResult(mrCancel);
  lbTracks = NewControl<TListBox>(this, tsFilter, "lbTracks", 0, 0, 10, 10);
  lbTracks->SetVisible(false);
  pmTracks = new TPopupMenu(this);
  pmTracks->SetName("pmTracks");
  pmTracks->Items()->Add(NewMenuItem(this, "miAllSelect", acAllSelect));
  pmTracks->Items()->Add(NewMenuItem(this, "miAllClear", acAllClear));
  pmTracks->Items()->Add(NewMenuItem(this, "miTracksCancel", "キャンセル"));
  lbTracks->SetPopupMenu(pmTracks);

  cbIFWord1->OnChange = [this](TObject* s) { cbIFWord1Change(s); };
  cbIFWord2->OnChange = [this](TObject* s) { cbIFWord2Change(s); };
  cbSearchInTag->OnClick = [this](TObject* s) { cbSearchInTagClick(s); };
  // Both boxes share one handler, but it looks at cbSearchInTag alone, so a click on
  // cbSearchInTack leaves sbTag as it was.
  cbSearchInTack->OnClick = [this](TObject* s) { cbSearchInTagClick(s); };
  sbTag->OnClick = [this](TObject* s) { sbTagClick(s); };
  btItemFilterOK->OnClick = [this](TObject* s) { btItemFilterOKClick(s); };
}

void TdgItemFilter::tsFilterShow(TObject*)
{
  SetBorderStyle(bsDialog);
  SetCaption("検索条件の設定");
  SetActiveControl(cbIFWord1);
}

void TdgItemFilter::cbIFWord1Change(TObject*)
{
  // The second word depends on the first: without a first word its box is disabled, though any
  // text in it stays. AND, OR and the second condition are left to cbIFWord2Change.
  const bool any = !cbIFWord1->Text().empty();
  cbIFWord2->SetEnabled(any);
  cbIFCond1->SetEnabled(any);
}

void TdgItemFilter::cbIFWord2Change(TObject*)
{
  // AND and OR join two words, so they mean nothing until there is a second one.
  const bool any = !cbIFWord2->Text().empty();
  rbIFAnd->SetEnabled(any);
  rbIFOr->SetEnabled(any);
  cbIFCond2->SetEnabled(any);
}

void TdgItemFilter::cbSearchInTagClick(TObject*)
{
  sbTag->SetVisible(cbSearchInTag->Checked());
}

// Offers the "TAG" values of the active phrase list in a menu under the button and puts the chosen
// one into a word box. The values are collected at each click, so the menu follows the list that
// is active at that moment.
void TdgItemFilter::sbTagClick(TObject*)
{
  TStringList names;
  // The cast gives null for a missing list or one of another type; names then stays empty and so
  // does the menu.
  if (main_)
    if (const auto* list = dynamic_cast<const TPlayCardList*>(main_->ActivePhraseList()))
      CollectTagValues(*list, &names, "TAG");
  // The last menu is freed only at the next click, not straight after Popup, so its items still
  // exist when a choice is handled. Deleting a null pointer does nothing.
  delete pmTagNames_;
  pmTagNames_ = new TPopupMenu(this);
  for (int i = 0; i < names.Count(); ++i) {
    // The handler captures its own copy of the name, because it may run when the local list is
    // gone.
    const AnsiString name = names[i];
    pmTagNames_->Items()->Add(NewMenuItem(this, "", name, [this, name](TObject*) {
      // The name goes to the second box only if the first has text and is not focused. With "dog"
      // in the first box and the focus in the second, the second gets it; with the first box
      // empty, the first gets it wherever the focus is. If the first has the focus, its text is
      // replaced.
      TComboBox* box = !cbIFWord1->Text().empty() && !cbIFWord1->Focused() ? cbIFWord2 : cbIFWord1;
      box->SetText(name);
      // The change handlers are called by hand, so that the dependent controls are enabled even if
      // SetText raises no change event.
      if (box == cbIFWord1)
        cbIFWord1Change(box);
      else
        cbIFWord2Change(box);
    }));
  }
  // The menu opens just below the button and half its width to the left. As built that is (100 -
  // 10, 40 + 20) = (90, 60) in the group, and Popup needs it in screen coordinates.
  const TPoint at = sbTag->Parent()->ClientToScreen(
      TPoint(sbTag->Left() - sbTag->Width() / 2, sbTag->Top() + sbTag->Height()));
  pmTagNames_->Popup(at.x, at.y);
}

void TdgItemFilter::btItemFilterOKClick(TObject*)
{
  // An empty word has no place in the lists of earlier words.
  for (TComboBox* box : {cbIFWord1, cbIFWord2}) {
    const AnsiString text = box->Text();
    // A new word goes to the front of its own box's list, so the latest comes first. One that is
    // already there keeps its place.
    if (!text.empty() && !ListHolds(box, text))
      box->Items()->Insert(0, text);
  }
}

// Gives both boxes the same list and puts its first entry into the first box. An empty list leaves
// the text as it was.
void TdgItemFilter::SetRecentWords(const TStringList& Words)
{
  cbIFWord1->Items()->Assign(Words);
  cbIFWord2->Items()->Assign(Words);
  if (Words.Count() > 0) {
    cbIFWord1->SetText(Words[0]);
    cbIFWord1Change(cbIFWord1);
  }
}

// An empty word in Choice does not clear its box, so a word put there by SetRecentWords stays.
// Called after it, a first word in Choice replaces the recent one.
void TdgItemFilter::SetFilterChoice(const TItemFilterChoice& Choice)
{
  if (!Choice.Word1.empty()) {
    cbIFWord1->SetText(Choice.Word1);
    cbIFWord1Change(cbIFWord1);
  }
  if (!Choice.Word2.empty()) {
    cbIFWord2->SetText(Choice.Word2);
    cbIFWord2Change(cbIFWord2);
  }
  cbIFCond1->SetItemIndex(Choice.Cond1);
  cbIFCond2->SetItemIndex(Choice.Cond2);
  (Choice.AndMode ? rbIFAnd : rbIFOr)->SetChecked(true);
  cbIsWord->SetChecked(Choice.WholeWord);
  cbIsUpper->SetChecked(Choice.MatchCase);
  cbSearchInMainText->SetChecked(Choice.InMainText);
  cbSearchInSubText->SetChecked(Choice.InSubText);
  cbSearchInComment->SetChecked(Choice.InComment);
  cbSearchInTag->SetChecked(Choice.InTag);
  cbSearchInTack->SetChecked(Choice.InTack);
  // Called by hand, so that sbTag matches cbSearchInTag even if setting the box raised no click.
  cbSearchInTagClick(cbSearchInTag);
  rgSearchDirection->SetItemIndex(Choice.Direction);
}

// Draws on two sources: words, conditions and word options come from the Filter fields, while the
// places to look in and the direction are read from the controls as they stand. The fields must
// therefore be filled before this is called.
TItemFilterChoice TdgItemFilter::FilterChoice() const
{
  TItemFilterChoice c;
  c.Word1 = FilterWord1;
  c.Word2 = FilterWord2;
  c.Cond1 = FilterCond1;
  c.Cond2 = FilterCond2;
  c.AndMode = FilterAnd;
  c.WholeWord = FilterWholeWord;
  c.MatchCase = FilterMatchCase;
  c.InMainText = cbSearchInMainText->Checked();
  c.InSubText = cbSearchInSubText->Checked();
  c.InComment = cbSearchInComment->Checked();
  c.InTag = cbSearchInTag->Checked();
  c.InTack = cbSearchInTack->Checked();
  // Lets the reader tell a box that is unticked from one that was not on offer.
  c.TagBoxesShown = cbSearchInTag->Visible() && cbSearchInTack->Visible();
  c.Direction = rgSearchDirection->ItemIndex();
  return c;
}
