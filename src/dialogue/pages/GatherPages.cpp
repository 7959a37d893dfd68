// TfrmDiaologue: word-card gathering (kinds 9 and 13) and word look-up (kind 14): the phrases of
// the selected titles that hold the words of a list, gathered into cards the main window plays
// as a new title.
#include "dialogue/dlgMask.h"

#include "dialogue/words/WordGathering.h"
#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

namespace {

// Searches the selected titles for words, either a whole list typed into MessageMemo or a single
// word from the look-up page's combo box. The build method lays out the controls, the set-up
// method fits shared ones such as mmText and cbWords to the current kind, and activation lists the
// titles. A search turns the text into search words, passes the cards of each fitting title to one
// TWordGatherer, leaves the result in GatheredCardList and reports in mmText. The confirm action
// is enabled after a search only if cards were found. Looked-up words are kept in Play.ini.
const char* const kHistorySection = "ConsultWords";
// One entry per letter: StoreConsultHistory names the keys 'A' + index, so 26 entries run from A
// to Z and a larger limit would run past the letters.
constexpr int kHistoryMax = 26;

AnsiString PlayIniFile()
{
  // The name is appended directly, so DataDir() has to bring its own trailing separator.
  return DataDir() + "Play.ini";
}

}  // namespace

// Creates the actions before the buttons that use them. acGatherCard is used here but not created,
// so it has to exist before this runs, as do ActionList1 and the two tab sheets.
void TfrmDiaologue::BuildGatherPages()
{
  acGatherCardOK = NewAction(ActionList1, "acGatherCardOK", "確定する", 0, -1,
                             [this](TObject*) { SetModalResult(mrOk); });
  acGatherCardOK->SetHint("収集した単語を再生します");
  // GatherWords turns this on once a search has found cards, so an empty result cannot be
  // confirmed.
  acGatherCardOK->SetEnabled(false);
  acGatherCard->SetHint("「言葉リスト」にある単語を、タイトルの中から探し出します");
  acOpenWords = NewAction(ActionList1, "acOpenWords", "単語帳", 0, -1,
                          [this](TObject* s) { acOpenWordsExecute(s); });
  acOpenWords->SetHint("単語帳を開く");
  // Decided when the page is built: a WordsDic.dat that appears in the title folder later does not
  // change the state here. Without a main window the action is off.
  acOpenWords->SetEnabled(Main && FileExists(IncludeTrailingBackslash(Main->DiscTitleFolder()) +
                                             "WordsDic.dat"));
  acWordsClipPaste = NewAction(ActionList1, "acWordsClipPaste", "貼付け", 0, -1, [this](TObject*) {
    if (!Clipboard()->HasText()) {
      MyMessageDlg("クリップボードに、テキストデータがありません", mtInformation,
                   TMsgDlgButtons() << mbOK);
      return;
    }
    MessageMemo->SetText(Clipboard()->AsText());
  });

  // The word list on the left, beside a splitter that keeps it wider than 150 pixels.
  pnGatherCardWords = NewControl<TPanel>(this, tsGatherCard, "pnGatherCardWords", 0, 0, 200, 400);
  pnGatherCardWords->SetAlign(alLeft);
  pnGatherCardWords->SetCaption("");
  TLabel* title = NewControl<TLabel>(this, pnGatherCardWords, "lbGatherCardWords", 0, 0, 200, 18);
  title->SetAlign(alTop);
  title->SetCaption("言葉リスト");
  Splitter1 = NewControl<TSplitter>(this, tsGatherCard, "Splitter1", 200, 0, 4, 400);
  Splitter1->SetAlign(alLeft);
  Splitter1->SetMinSize(150);
  Splitter1->OnMoved = [this](TObject*) {
    // A drag that still ends at 150 or less is put back to 151.
    if (pnGatherCardWords->Width() <= 150)
      pnGatherCardWords->SetWidth(151);
  };
  pnGatherCardRight = NewControl<TPanel>(this, tsGatherCard, "pnGatherCardRight", 204, 0, 480, 400);
  pnGatherCardRight->SetAlign(alClient);
  pnGatherCardRight->SetCaption("");

  tbGatherCardMsg = NewControl<TToolBar>(this, pnGatherCardRight, "tbGatherCardMsg", 0, 0, 480, 26);
  tbGatherCardMsg->SetAlign(alTop);
  tbGatherCardMsg->SetShowCaptions(true);
  // The button takes the action's caption and hint at this moment, so both have to be set on the
  // action before its button is made.
  auto actionButton = [this](TToolButton*& field, const char* name, TAction* a) {
    field = NewToolButton(this, tbGatherCardMsg, name, a->Caption(), a->Hint());
    field->SetAction(a);
  };
  actionButton(ToolButton7, "ToolButton7", acGatherCard);
  actionButton(ToolButton8, "ToolButton8", acGatherCardOK);
  ToolButton9 = NewToolButton(this, tbGatherCardMsg, "ToolButton9", "中止", "",
                              [this](TObject*) { SetModalResult(mrCancel); });
  tbGatherCardAuto = NewToolButton(this, tbGatherCardMsg, "tbGatherCardAuto", "一括単語", "");
  tbGatherCardAuto->SetVisible(false);
  tbGatherCardAuto->SetEnabled(false);
  actionButton(ToolButton3, "ToolButton3", acOpenWords);
  actionButton(ToolButton5, "ToolButton5", acWordsClipPaste);
  ToolButton4 = NewToolButton(this, tbGatherCardMsg, "ToolButton4", "大きく", "",
                              [this](TObject*) { GatherFontStep(1); });
  ToolButton6 = NewToolButton(this, tbGatherCardMsg, "ToolButton6", "小さく", "",
                              [this](TObject*) { GatherFontStep(-1); });
  ToolButton13 = NewToolButton(this, tbGatherCardMsg, "ToolButton13", "ヘルプ", "", [this](TObject*) {
    if (Main)
      Main->ShowHelpPage("operate.html", "_gatherwordsope");
  });
  // The fields, the condition and the order above the message pane, which takes the rest.
  TPanel* options = NewControl<TPanel>(this, pnGatherCardRight, "pnGatherCardOptions", 0, 26, 480, 124);
  options->SetAlign(alTop);
  options->SetCaption("");
  options->SetBevelOuter(bvNone);
  SpeedButton4 = NewControl<TSpeedButton>(this, options, "SpeedButton4", 450, 2, 24, 22);
  SpeedButton4->SetCaption("×");
  SpeedButton4->SetHint("とじる");
  SpeedButton4->SetShowHint(true);
  SpeedButton4->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

  // The fields searched; the look-up page borrows this bar.
  cbWords = NewControl<TPanel>(this, options, "cbWords", 0, 0, 440, 26);
  cbWords->SetCaption("");
  cbWords->SetBevelOuter(bvNone);
  ToolBar11 = NewControl<TToolBar>(this, cbWords, "ToolBar11", 0, 0, 440, 26);
  ToolBar11->SetAlign(alClient);
  ToolBar11->SetShowCaptions(true);
  // The click handler outlives this call, so it captures the bit by value and gets its button back
  // as the sender instead of holding the reference parameter.
  auto field = [this](TToolButton*& button, const char* name, const char* caption, int bit) {
    button = NewToolButton(this, ToolBar11, name, caption, "");
    button->SetStyle(tbsCheck);
    button->OnClick = [this, bit](TObject* s) { SetSearchField(static_cast<TToolButton*>(s), bit); };
  };
  field(tbSTMain, "tbSTMain", "メインテキスト", 1);
  field(tbSTSub, "tbSTSub", "サブテキスト", 2);
  field(tbSTCom, "tbSTCom", "コメント", 4);
  field(tbSTTag, "tbSTTag", "タグ", 8);

  rgSearchCond = NewControl<TRadioGroup>(this, options, "rgSearchCond", 4, 28, 230, 90);
  rgSearchCond->SetCaption("検索条件");
  // The order counts: GatherWords uses the item index itself as the search condition, for
  // MakeSearchWords, for TWordGatherer and in the comparison with scFormsIn.
  for (const char* c : {"～の活用形を含む", "～の活用形と一致する", "～と一致する", "～を含む"})
    rgSearchCond->Items()->Add(c);
  rgSearchCond->SetItemIndex(3);
  rgGatherCardSort = NewControl<TRadioGroup>(this, options, "rgGatherCardSort", 240, 28, 200, 90);
  rgGatherCardSort->SetCaption("検索結果の並び替え");
  rgGatherCardSort->Items()->Add("ABC 順に並び替える");
  rgGatherCardSort->Items()->Add("並び替えない");
  // GatherWords asks for sorted search words when the index is 0, so the alphabetical item has to
  // stay first.
  rgGatherCardSort->SetItemIndex(0);

  pnGatherCardMsg = NewControl<TPanel>(this, pnGatherCardRight, "pnGatherCardMsg", 0, 150, 480, 250);
  pnGatherCardMsg->SetCaption("");
  pnGatherCardMsg->SetAlign(alClient);
  // The look-up page: the word, its history, play, paste, the word book and close.
  cbarConsultWords = NewControl<TPanel>(this, tsConsultWords, "cbarConsultWords", 0, 0, 486, 30);
  cbarConsultWords->SetCaption("");
  cboxConsultWords = NewControl<TComboBox>(this, cbarConsultWords, "cboxConsultWords", 4, 4, 200, 22);
  tbConsultBar = NewControl<TToolBar>(this, cbarConsultWords, "tbConsultBar", 210, 2, 272, 26);
  tbConsultBar->SetShowCaptions(true);
  tbConsultWords = NewToolButton(this, tbConsultBar, "tbConsultWords", "再生", "単語を検索して再生する",
                                 [this](TObject*) { ConsultWord(); });
  ToolButton15 = NewToolButton(this, tbConsultBar, "ToolButton15", "貼付け",
                               "クリップボードにある文字列を検索窓に貼り付ける", [this](TObject*) {
                                 if (!Clipboard()->HasText()) {
                                   MyMessageDlg("クリップボードに、テキストデータがありません",
                                                mtInformation, TMsgDlgButtons() << mbOK);
                                   return;
                                 }
                                 // Changes only the text in the box; the search waits for the play
                                 // button.
                                 cboxConsultWords->SetText(Trim(Clipboard()->AsText()));
                               });
  ToolButton14 = NewToolButton(this, tbConsultBar, "ToolButton14", "単語帳", "");
  ToolButton14->SetAction(acOpenWords);
  ToolButton19 = NewToolButton(this, tbConsultBar, "ToolButton19", "とじる", "",
                               [this](TObject*) { SetModalResult(mrCancel); });
}

// Prepares the page for the current Kind. The buttons and SearchFields are set side by side
// because SetSearchField changes the mask only on a click: if they started out different, the
// search would use fields the bar does not show.
void TfrmDiaologue::SetUpGatherPage()
{
  // The window's message pane (the play pages' text pane) serves as the search's report.
  mmText->SetParent(pnGatherCardMsg);
  mmText->SetAlign(alClient);
  mmText->SetReadOnly(true);
  mmText->SetScrollBars(ssVertical);
  mmText->SetVisible(true);
  mmText->Clear();
  if (!GatheredCardList)
    GatheredCardList = new TPlayCardList();
  // The sum is 7: main text, sub text and comment are on, and the tag bit 8 is off, matching the
  // four buttons set below.
  SearchFields = 1 + 2 + 4;
  if (Main && (Kind == dkGatherCard || Kind == dkWordsWords))
    Main->PointHelpAction("operate.html", "#_gatherwords");
  tbSTMain->SetDown(true);
  tbSTSub->SetDown(true);
  tbSTCom->SetDown(true);
  tbSTTag->SetDown(false);
  if (Kind == dkConsultWords) {
    cbWords->SetParent(tsConsultWords);
    // One pixel below the look-up bar: with its top at 0 and a height of 30, the field panel
    // starts at 31.
    cbWords->SetBounds(0, cbarConsultWords->Top() + cbarConsultWords->Height() + 1,
                       cbarConsultWords->Width(), cbWords->Height());
    tbGatherCardMsg->SetVisible(false);
    TStringList history;
    LoadConsultHistory(history);
    cboxConsultWords->Items()->Assign(history);
  }
}

// Does its work on the first call only, so a later activation does not wipe the word list or the
// report.
void TfrmDiaologue::ActivateGatherPage()
{
  if (GatherPageReady)
    return;
  GatherPageReady = true;
  if (Kind == dkConsultWords) {
    cboxConsultWords->SetText("");
    if (cboxConsultWords->CanFocus())
      cboxConsultWords->SetFocus();
    return;
  }
  // MessageMemo becomes the word list editor. With word wrap off, each row on screen is one line
  // of the text that GatherWords takes apart.
  MessageMemo->SetParent(pnGatherCardWords);
  MessageMemo->SetAlign(alClient);
  MessageMemo->SetColor(clWindow);
  MessageMemo->SetScrollBars(ssVertical);
  MessageMemo->SetWordWrap(false);
  MessageMemo->Clear();
  if (MessageMemo->CanFocus())
    MessageMemo->SetFocus();
  acGatherCardOK->SetEnabled(false);
  const int count = SelectedTitleList ? SelectedTitleList->Count() : 0;
  mmText->Clear();
  mmText->Lines()->Add(
      Format("「収集開始」ボタンを押すと、以下の %D 個のタイトルの中から、「言葉リスト」にある単語を検索します",
             {count}));
  mmText->Lines()->Add("");
  for (int i = 0; i < count; ++i) {
    TPlayPackage title;
    // The file name stands in when the title does not load or has no VolFileTitle, so each
    // selected title still gets its line.
    AnsiString caption = ExtractFileName(SelectedTitleList->Strings(i));
    if (title.LoadFromFile(SelectedTitleList->Strings(i), true, 0) &&
        !title.GetHeaderValue("VolFileTitle").empty())
      caption = title.GetHeaderValue("VolFileTitle");
    mmText->Lines()->Add(caption);
  }
  mmText->SetSelStart(0);
  if (Kind == dkWordsWords)
    acOpenWords->Execute();
}

// Keeps SearchFields in step with the buttons. Down() is already the new state when this is
// called.
void TfrmDiaologue::SetSearchField(TToolButton* Button, int Bit)
{
  // The last field chosen stays chosen.
  if (!Button->Down() && (SearchFields & ~Bit & 15) == 0) {
    Button->SetDown(true);
    return;
  }
  if (Button->Down())
    SearchFields |= Bit;
  else
    SearchFields &= ~Bit;
}

// Both panes get the size of mmText plus Step, which also evens out a difference between them.
// From 9 a step down gives 8 and is refused, as is 33 from 32; nothing is then changed or stored.
void TfrmDiaologue::GatherFontStep(int Step)
{
  const int size = mmText->Font()->Size() + Step;
  if (size < 9 || size > 32)
    return;
  mmText->Font()->SetSize(size);
  MessageMemo->Font()->SetSize(size);
  WritePlayIni("メモ帳", "FontSize", IntToStr(size));
}

// Loads one title and hands its cards to the gatherer. False means it was skipped: it did not
// load, there is no main window, or its VolSerialNum is not the current disc's code. An exception
// passes to GatherWords, which ends the search there.
bool TfrmDiaologue::SearchTitleForWords(const AnsiString& FileName, TWordGatherer& Gatherer)
{
  TPlayPackage title;
  title.Player = Main ? Main->Player() : nullptr;
  if (!title.LoadFromFile(FileName, true, 0))
    return false;
  if (!Main || title.GetHeaderValue("VolSerialNum") != Main->CurrentDiscCode())
    return false;
  // The screen follows the search a few times a second, with the titles searched since.
  GatherPending.Add(Format("[ %S ] を検索", {title.GetHeaderValue("VolFileTitle")}));
  const unsigned now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: shown at 0xFFFFFFF0 and now
  // at 24 gives 40, enough for a refresh. Titles that come sooner wait in GatherPending.
  if (now - GatherShownTick >= 40) {
    GatherShownTick = now;
    FlushGatherPending();
    // Lets the pane repaint while the loop over the titles is still running.
    Application->ProcessMessages();
  }
  Gatherer.SearchCards(title.Cards);
  return true;
}

// Moves the waiting lines to the pane in one update, then empties the queue so that no line is
// shown twice.
void TfrmDiaologue::FlushGatherPending()
{
  if (GatherPending.Count() == 0)
    return;
  mmText->Lines()->BeginUpdate();
  mmText->Lines()->AddStrings(GatherPending);
  mmText->Lines()->EndUpdate();
  GatherPending.Clear();
}

void TfrmDiaologue::GatherWords()
{
  if (Trim(MessageMemo->Text()).empty()) {
    MyMessageDlg("左の「言葉リスト」に単語を入れましょう", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  if (!GatheredCardList)
    GatheredCardList = new TPlayCardList();
  // The hourglass while the titles are searched, the cursor as it was afterwards.
  struct TBusy {
    // Initialised before the constructor body runs, so it holds the cursor from before the
    // hourglass. The destructor restores it on each way out, the early return below and an
    // exception included.
    TCursor saved = Screen->Cursor();
    TBusy() { Screen->SetCursor(crHourGlass); }
    ~TBusy() { Screen->SetCursor(saved); }
  } busy;
  const int condition = rgSearchCond->ItemIndex();
  TLexivo* lexivo = Main ? Main->WordFormDictionary() : nullptr;
  // A file name already set is kept; only an unset one falls back to Lexivo.dat in the program's
  // folder.
  if (lexivo && lexivo->DicFileName().empty())
    lexivo->SetDicFileName(ExeDir() + "Lexivo.dat");
  TStringList lines, words;
  lines.SetText(MessageMemo->Text());
  MakeSearchWords(lines, condition, rgGatherCardSort->ItemIndex() == 0, lexivo, words);
  if (words.Count() == 0)
    return;
  GatheredCardList->Clear();
  mmText->Clear();
  mmText->Lines()->Add("--- 検索状況");
  // One gatherer serves all the titles, so its cards and hit counts run across them.
  TWordGatherer gatherer(words, condition, SearchFields);
  GatherPending.Clear();
  GatherShownTick = GetTickCount();
  AnsiString stoppedAt;
  const int titles = SelectedTitleList ? SelectedTitleList->Count() : 0;
  for (int t = 0; t < titles; ++t) {
    const AnsiString file = SelectedTitleList->Strings(t);
    try {
      // The result is not needed: a skipped title just adds nothing.
      SearchTitleForWords(file, gatherer);
    } catch (const std::exception&) {
      // What was found stays; the report says where the search stopped.
      stoppedAt = file;
      break;
    }
  }
  // The last titles may have come within 40 milliseconds of the previous refresh and still be
  // waiting.
  FlushGatherPending();
  GatheredCardList->Assign(gatherer.Gathered());
  const int cards = GatheredCardList->Count();
  // The report goes onto the pane in one piece.
  TStringList report;
  if (cards > 0) {
    report.Add("--- 検索結果一覧");
    for (int i = 0; i < cards; ++i)
      report.Add(Format("%D) %S", {i + 1, GatheredCardText(*GatheredCardList, i)}));
  }
  report.Add("--- 検索詳細");
  for (int w = 0; w < words.Count(); ++w) {
    const AnsiString shown = condition == scFormsIn ? Format("～ %S ～", {words[w]}) : words[w];
    // Hits are asked for by position, so the words must keep the order they had when the gatherer
    // was made from them.
    const int hits = gatherer.Hits(w);
    report.Add(hits == 0 ? Format("× [ %S ] は見つかりませんでした", {shown})
                                   : Format("◎ [ %S ] は %D 個見つかりました", {shown, hits}));
  }
  report.Add("--- 検索結果");
  report.Add(Format("検索数： %D 個", {words.Count()}));
  report.Add(Format("総  数： %D 個", {cards}));
  if (!stoppedAt.empty())
    report.Add(
        Format("--- [ %S ] で検索が止まりました。それより後のタイトルは検索していません",
               {ExtractFileName(stoppedAt)}));
  if (cards > 0)
    report.Add(
        "--- 「確定する」ボタンをクリックすると、ヒットした単語のタイトルが作成されます");
  // One setting of the pane's text, not a line at a time.
  AnsiString shown = mmText->Text();
  // Keeps the first line of the report from running into the last progress line.
  if (!shown.empty() && shown.back() != '\n')
    shown += "\r\n";
  mmText->SetText(shown + report.Text());
  acGatherCardOK->SetEnabled(cards > 0);
}

// Each line of the section has the form A=word, and only the part after the equals sign is wanted.
void TfrmDiaologue::LoadConsultHistory(TStringList& Words)
{
  Words.Clear();
  TIniFile ini(PlayIniFile());
  TStringList lines;
  ini.ReadSectionValues(kHistorySection, lines);
  for (int i = 0; i < lines.Count(); ++i)
    Words.Add(lines.ValueFromIndex(i));
}

void TfrmDiaologue::StoreConsultHistory(const TStringList& Words)
{
  TIniFile ini(PlayIniFile());
  // Without this a shorter list would leave old keys behind: after three words, storing two would
  // keep the old C.
  ini.EraseSection(kHistorySection);
  for (int i = 0; i < Words.Count() && i < kHistoryMax; ++i)
    ini.WriteString(kHistorySection, AnsiString(1, static_cast<char>('A' + i)), Words[i]);
}

// Looks up one word by way of the card search: the word becomes the whole list in MessageMemo, and
// the state of acGatherCardOK afterwards tells whether there is something to play.
void TfrmDiaologue::ConsultWord()
{
  MessageMemo->Clear();
  const AnsiString word = Trim(cboxConsultWords->Text());
  if (word.empty()) {
    MyMessageDlg("単語を入力しましょう", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  TStringList history;
  history.Assign(*cboxConsultWords->Items());
  const int old = history.IndexOf(word);
  // Looking up c in a, b, c gives c, a, b: the old entry goes first, so the word is not listed
  // twice. A new word on a full list makes 27, and the one at the end is dropped.
  if (old >= 0)
    history.Delete(old);
  history.Insert(0, word);
  while (history.Count() > kHistoryMax)
    history.Delete(history.Count() - 1);
  cboxConsultWords->Items()->Assign(history);
  cboxConsultWords->SetText(word);
  StoreConsultHistory(history);
  MessageMemo->SetText(word);
  acGatherCard->Execute();
  // Confirming sets mrOk, so a successful look-up closes the window without another click.
  if (acGatherCardOK->Enabled())
    acGatherCardOK->Execute();
  if (!GatheredCardList || GatheredCardList->Count() == 0)
    MyMessageDlg(Format("<%S> は見つかりませんでした", {word}), mtInformation,
                 TMsgDlgButtons() << mbOK);
}

void TfrmDiaologue::acOpenWordsExecute(TObject*)
{
  // The word book is a program of its own, which is never started from here: an open window of
  // it among the player's own is raised, else the user hears what is missing.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    // The window is recognised by its exact caption, so a change of that text has to be made here
    // too.
    if (form != this && form->Caption() == "Orva / Words") {
      form->Show();
      form->SetWindowState(wsNormal);
      form->BringToFront();
      return;
    }
  }
  const AnsiString dictionary =
      IncludeTrailingBackslash(Main ? Main->DiscTitleFolder() : AnsiString()) + "WordsDic.dat";
  // Names the dictionary's path when that file is absent, and WordsOv.exe when the dictionary is
  // there.
  MyMessageDlg(Format("ファイルが見つかりません%S%S",
                      {AnsiString("\r\n\r\n"), FileExists(dictionary) ? AnsiString("WordsOv.exe")
                                                                        : dictionary}),
               mtWarning, TMsgDlgButtons() << mbOK);
}
