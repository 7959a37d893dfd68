// TForm1: the title list's menu handlers: memo pages, clipboard copies, small commands.
#include "mainwindow/PlayU.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Ime.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/media/Mixer.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

namespace {

// The mixer's line of the CD's audio.
constexpr int kCDAudioLine = 4101;

}  // namespace

// Finds the folder by media type and leaves the checks on the file and the anchor to
// OpenDocumentAt. Without a player, or with a medium that is neither mtQuodisc nor mtVirtualCD, it
// returns without a message.
void TForm1::OpenTitleMemo(const AnsiString& Anchor)
{
  if (!MainPlayer)
    return;
  AnsiString folder;
  if (MainPlayer->MediaType() == mtQuodisc)
    folder = DataDiscVirtualCDDir(DiscFolder);
  else if (MainPlayer->MediaType() == mtVirtualCD)
    folder = GetVirtualCDDir(DiscFolder, CurrentDrive);
  else
    return;
  OpenDocumentAt(IncludeTrailingBackslash(folder) + "titlememo.html", Anchor);
}

// The item's tag is an index into TitleMemoLines, and the string there is the anchor; a tag
// outside the list does nothing.
void TForm1::OpenTitleMemoItem(TMenuItem* Item)
{
  if (Item && TitleMemoLines && Item->Tag() >= 0 && Item->Tag() < TitleMemoLines->Count())
    OpenTitleMemo(TitleMemoLines->Strings(Item->Tag()));
}

void TForm1::miCopyFileNameClick(TObject*)
{
  // Must run before the loop, which reads SelectedTitles.
  CollectSelectedTitles();
  AnsiString text;
  // Each name gets its own line end, the last one too: two files give "a\r\nb\r\n". No selection
  // sets an empty text.
  for (int i = 0; i < SelectedTitles->Count(); ++i)
    text += SelectedTitles->Strings(i) + "\r\n";
  Clipboard()->SetAsText(text);
}

// Copies the folder of the first selected title; with no selection the clipboard keeps what it
// held.
void TForm1::N59Click(TObject*)
{
  CollectSelectedTitles();
  if (SelectedTitles->Count() > 0)
    Clipboard()->SetAsText(ExtractFileDir(SelectedTitles->Strings(0)));
}

namespace {

// The hourglass while a copy of several titles runs, the previous cursor afterwards.
struct HourGlass {
  // The initializer runs before the constructor's body, so the old cursor is read before the
  // hourglass replaces it.
  TCursor saved = Screen->Cursor();
  HourGlass() { Screen->SetCursor(crHourGlass); }
  ~HourGlass() { Screen->SetCursor(saved); }
};

// The titles selected in the title list, taken to be opened one by one: false when none is
// selected or the open title stays open (its save question was cancelled).
bool TakeSelectedTitles(TForm1& f, TStringList& files)
{
  f.CollectSelectedTitles();
  if (f.SelectedTitles->Count() == 0)
    return false;
  f.SetCurrentTitleFile("");
  if (!f.TitleFileName.empty())
    return false;
  // The caller gets its own list, so its loop does not depend on SelectedTitles while titles are
  // opened and closed.
  files.Assign(*f.SelectedTitles);
  return true;
}

}  // namespace

void TForm1::miSkimCopyClick(TObject* Sender)
{
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  // The tag is the number of lines wanted from each title; a sender that is no menu item counts as
  // 1.
  const int lines = item ? item->Tag() : 1;
  // Declared before the first return, so the cursor comes back on every way out, exceptions
  // included.
  HourGlass busy;
  TStringList files;
  if (!TakeSelectedTitles(*this, files))
    return;
  AnsiString text;
  for (int i = 0; i < files.Count(); ++i) {
    // A title that does not open is passed over and leaves nothing in the text, not even its name.
    if (!OpenTitle(files[i], true))
      continue;
    text += files[i] + "\r\n" + TitleName + "\r\n";
    // A title with 3 cards gives 3 lines when 7 are asked for.
    const int n = std::min(lines, Package->Cards.Count());
    for (int j = 0; j < n; ++j)
      text += Package->Cards.Item(j).MainText + "\r\n";
  }
  SetCurrentTitleFile("");
  Clipboard()->SetAsText(text);
  MessageBeep();
}

void TForm1::N151Click(TObject*)
{
  HourGlass busy;
  TStringList files;
  if (!TakeSelectedTitles(*this, files))
    return;
  // The copy tool's settings: main texts of every item, under the title's name, line by line.
  rgCopyMemo->SetItemIndex(0);
  cbCopyWithTitle->SetChecked(true);
  rgCopyMemoRange->SetItemIndex(0);
  cbJointWithSlash->SetChecked(false);
  AnsiString text;
  for (int i = 0; i < files.Count(); ++i) {
    if (!OpenTitle(files[i], true))
      continue;
    // The copy tool puts its result on the clipboard, so the text is read back right after the
    // click, before the next title replaces it.
    sbCopyText->Click();
    text += Clipboard()->AsText() + "\r\n\r\n";
  }
  SetCurrentTitleFile("");
  // Replaces the last title's own copy, left there by the loop, with the joined text of them all.
  Clipboard()->SetAsText(text);
}

bool TForm1::InputFileTitle(AnsiString& Title, const AnsiString& FileName)
{
  RequestImeMode(this, imOpen);
  // The dialog edits a copy, so Title keeps its old value when the user cancels and the result is
  // false.
  AnsiString value = Title;
  const bool ok = InputQuery("タイトル/" + ExtractFileName(FileName),
                             "このファイルに固有のタイトルをつけます", value);
  RequestImeMode(this, imClose);
  if (ok)
    Title = value;
  return ok;
}

void TForm1::PlayTitleOnceMuted()
{
  SetMute(true);
  try {
    acOpnTitleOnce->Execute();
  } catch (...) {
    // A failing start must not leave the sound off: the mute is lifted before the exception goes
    // on.
    SetMute(false);
    throw;
  }
  SetMute(false);
  if (Monitor)
    Monitor->SetMainTextCaret(0);
}

void TForm1::acLVPhraseStyleExecute(TObject*)
{
  if (lvPhrases->Columns()->Count() < 4)
    return;
  TListColumn* c1 = lvPhrases->Column(1);
  TListColumn* c2 = lvPhrases->Column(2);
  TListColumn* c3 = lvPhrases->Column(3);
  // The widths themselves are the state. Column 3 takes up or gives back the 180 of the other two,
  // so the total holds: 90, 90, 200 becomes 0, 0, 380 and then 90, 90, 200 again.
  if (c1->Width() == 90 && c2->Width() == 90) {
    c1->SetWidth(0);
    c2->SetWidth(0);
    c3->SetWidth(c3->Width() + 180);
  } else {
    c1->SetWidth(90);
    c2->SetWidth(90);
    c3->SetWidth(c3->Width() - 180);
  }
}

void TForm1::S3Click(TObject*)
{
  // The path is appended without a separator, so SiteUrl has to end with a slash.
  if (!SiteUrl.empty())
    ShellOpenUrl(SiteUrl + "nembra/");
}

void TForm1::ON1Click(TObject*)
{
  if (MainPlayer)
    MainPlayer->Close();
  // Goes through the components of each open form and switches its timers on, whatever their state
  // was.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    for (int j = 0; j < form->ComponentCount(); ++j)
      if (auto* timer = dynamic_cast<TTimer*>(form->Components(j)))
        timer->SetEnabled(true);
  }
}

int TForm1::GetCDMixerVolume()
{
  return GetMixerVolume(kCDAudioLine);
}

void TForm1::SetCDMixerVolume(int Value)
{
  // The value comes first here and the line second.
  SetMixerVolume(Value, kCDAudioLine);
}
