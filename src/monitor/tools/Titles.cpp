// TdlgMonitor: switching to another title, the title menu, link page, title play, memo and help
// buttons.
#include "monitor/dlgMonitorU.h"

#include "foundation/data/Compress.h"
#include "foundation/messages/myMessages.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ControlImage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Grids.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

const char* const kCRLF = "\r\n";

// The monitor muted for one play (unless told otherwise), and sounding again afterwards
// whatever happens.
class TMutedRun {
public:
  // With `on` false the guard does nothing at either end, so a caller can declare it
  // unconditionally and let a flag decide. The destructor sets mute off and does not restore an
  // earlier state, so guards of this kind must not be nested: the inner one would bring the sound
  // back while the outer one still runs.
  explicit TMutedRun(TdlgMonitor& m, bool on = true) : m_(m), on_(on)
  {
    if (on_)
      m_.SetMute(true);
  }
  ~TMutedRun()
  {
    if (on_)
      m_.SetMute(false);
  }
  // A copy would unmute when it dies, while the original still counts on silence.
  TMutedRun(const TMutedRun&) = delete;
  TMutedRun& operator=(const TMutedRun&) = delete;

private:
  TdlgMonitor& m_;
  bool on_;
};

// The still picture goes away on every way out of a switch.
class TStillCover {
public:
  // The callback runs inside a destructor, so it must not throw: an exception leaving it would end
  // the program.
  explicit TStillCover(std::function<void()> remove) : remove_(std::move(remove)) {}
  ~TStillCover() { remove_(); }
  TStillCover(const TStillCover&) = delete;
  TStillCover& operator=(const TStillCover&) = delete;

private:
  std::function<void()> remove_;
};

// A title on a disc that cannot be written: every file of a CD-ROM drive.
bool TitleOnReadOnlyDisc(const AnsiString& FileName)
{
  // A name without a drive part gives an empty string and counts as writable. The trailing
  // backslash is added because GetDriveType expects a root such as "D:\".
  const AnsiString drive = ExtractFileDrive(FileName);
  return !drive.empty() && GetDriveType(IncludeTrailingBackslash(drive)) == DRIVE_CDROM;
}

// The last folder of a disc path, one trailing "\" left out.
AnsiString DiscPart(AnsiString Name)
{
  // IsPathDelimiter counts characters from 1, so the size itself is the index of the last one.
  // "D:\Disc\" loses its final backslash and gives "Disc"; without this step the part after the
  // last delimiter would be empty.
  if (!Name.empty() && IsPathDelimiter(Name, static_cast<int>(Name.size())))
    Name.pop_back();
  return ExtractFileName(Name);
}

// Items are made without a component name, so the same kind of entry can be added any number of
// times under one owner. An Image of -1 means no picture, and a Caption of "-" makes a separator
// line.
TMenuItem* AddMenuItem(TComponent* Owner, TMenuItem* Parent, const AnsiString& Caption, int Image,
                       TNotifyEvent OnClick = nullptr)
{
  TMenuItem* item = NewMenuItem(Owner, "", Caption, std::move(OnClick));
  item->SetImageIndex(Image);
  Parent->Add(item);
  return item;
}

}  // namespace

// Creates the controls once, mostly hidden. The parents pnPlayButtons and pnTelop and the list
// ActionList1 must exist before this runs, and it must run before ShowTitleButtons and the Show...
// setters, which use the fields without a null check.
void TdlgMonitor::BuildTitles()
{
  // The still picture lies on the form behind everything until a switch puts it in front.
  pnLoadRefile = NewControl<TPanel>(this, this, "pnLoadRefile", 0, 0, 16, 16);
  pnLoadRefile->SetCaption("");
  pnLoadRefile->SetBevelOuter(bvNone);
  pnLoadRefile->SendToBack();
  imLoadRefile = NewControl<TImage>(this, pnLoadRefile, "imLoadRefile", 0, 0, 16, 16);
  imLoadRefile->SetAlign(alClient);
  imLoadRefile->SetStretch(true);

  acLoadRefile = NewAction(ActionList1, "acLoadRefile", "タイトルの切替",
                           ShortCut(VK_F1, TShiftState() << ssCtrl), -1,
                           [this](TObject* s) { acLoadRefileExecute(s); });

  // The title buttons keep to the right end of the transport's row.
  const int rowWidth = pnPlayButtons->Width();
  // `right` is the distance from the row's right end to the button's left edge, so a button covers
  // rowWidth - right to rowWidth - right + width. In a row 600 wide the link button takes 350 to
  // 398, the memo button 400 to 444, the contents button 446 to 502 and the list button 504 to
  // 524; the repeat bar follows at 526. A changed width has to fit these gaps of two pixels.
  auto button = [this, rowWidth](TSpeedButton*& field, const char* name, const char* caption,
                                 const char* hint, int right, int width) {
    field = NewControl<TSpeedButton>(this, pnPlayButtons, name, rowWidth - right, 2, width, 24);
    field->SetCaption(caption);
    field->SetHint(hint);
    field->SetAnchors(TAnchors() << akTop << akRight);
  };
  button(sbJumpToLinkPage, "sbJumpToLinkPage", "リンク", "", 250, 48);
  sbJumpToLinkPage->SetVisible(false);
  sbJumpToLinkPage->OnClick = [this](TObject* s) { sbJumpToLinkPageClick(s); };
  button(sbTitleMemoOpen, "sbTitleMemoOpen", "メモ", "このタイトルの解説をひらく", 200, 44);
  sbTitleMemoOpen->SetVisible(false);
  sbTitleMemoOpen->OnClick = [this](TObject* s) { sbTitleMemoOpenClick(s); };
  button(sbTitlePlay, "sbTitlePlay", "もくじ", "タイトルを開き直す", 154, 56);
  sbTitlePlay->SetVisible(false);
  sbTitlePlay->OnClick = [this](TObject* s) { sbTitlePlayClick(s); };
  button(sbAutoPlayTitle, "sbAutoPlayTitle", "▼", "タイトル一覧", 96, 20);
  sbAutoPlayTitle->SetVisible(false);
  sbAutoPlayTitle->OnClick = [this](TObject* s) { sbAutoPlayTitleClick(s); };
  tbTitleRepeat =
      NewControl<TToolBar>(this, pnPlayButtons, "tbTitleRepeat", rowWidth - 74, 2, 70, 24);
  tbTitleRepeat->SetAnchors(TAnchors() << akTop << akRight);
  tbTitleRepeat->SetShowCaptions(true);
  tbTitleRepeat->SetFlat(true);
  tbRepeatThisTitle =
      NewToolButton(this, tbTitleRepeat, "tbRepeatThisTitle", "繰返", "タイトルの再生を繰り返す",
                    [this](TObject* s) { tbRepeatThisTitleClick(s); });
  tbRepeatThisTitle->SetStyle(tbsCheck);
  tbRepeatThisTitle->SetAllowAllUp(true);
  // Its place is the related page's as well; the disc's own kinds hide it.
  button(sbShowChange, "sbShowChange", "リンク", "使い方のデモンストレーションに切り替える", 250,
         48);
  sbShowChange->SetVisible(false);
  sbShowChange->OnClick = [this](TObject* s) { sbJumpToLinkPageClick(s); };

  // This menu belongs to the form and is kept between uses, unlike the title menus, which are
  // built for each click. Its entries are made in pmMemoPopup, just before it opens.
  pmMemo = new TPopupMenu(this);
  pmMemo->SetName("pmMemo");
  pmMemo->OnPopup = [this](TObject* s) { pmMemoPopup(s); };

  // The help buttons at the right end of the guidance line.
  auto telopButton = [this](TSpeedButton*& field, const char* name, const char* caption,
                            const char* hint, int right, int width) {
    field = NewControl<TSpeedButton>(this, pnTelop, name, pnTelop->Width() - right, 1, width, 18);
    field->SetCaption(caption);
    field->SetHint(hint);
    field->SetAnchors(TAnchors() << akTop << akRight);
    field->BringToFront();
  };
  telopButton(sbHowToUse, "sbHowToUse", "案内", "このＣＤについての利用案内", 100, 44);
  sbHowToUse->OnClick = [this](TObject* s) { sbHowToUseClick(s); };
  telopButton(sbHelp, "sbHelp", "ヘルプ", "電子マニュアルを開く", 54, 52);
  sbHelp->OnClick = [this](TObject* s) { sbHelpClick(s); };
  telopButton(sbPointHelp, "sbPointHelp", "？",
              "ポイントヘルプ（ポイントしたボタンの解説をひらく）", 122, 20);
  sbPointHelp->SetVisible(false);
  sbPointHelp->SetEnabled(false);
  sbPointHelp->OnClick = [this](TObject* s) { sbPointHelpClick(s); };

  // The tools menu is optional; without it the manual has no menu entry, and miManual is not set
  // here.
  if (pmTools) {
    miManual = NewMenuItem(this, "miManual", "電子マニュアル(&D)",
                           [this](TObject* s) { miManualClick(s); });
    pmTools->Items()->Add(miManual);
  }
}

// The visibility depends on the mode alone and is set before the main window is asked for. The
// pictures come from the main window, so without one the buttons keep their captions only.
void TdlgMonitor::ShowTitleButtons()
{
  sbTitlePlay->SetVisible(MonitorMode == moMonitor);
  if (!MainWindow)
    return;
  TImageList* images = MainWindow->TitleImages();
  if (images) {
    pmMemo->SetImages(images);
    TBitmap glyph;
    if (images->GetBitmap(102, &glyph))
      sbTitlePlay->SetGlyph(&glyph);
  }
  if (const TBitmap* help = MainWindow->ButtonGlyph("sbHelp"))
    sbHelp->SetGlyph(help);
}

// Loads the whole file to read one value, and does so for each entry of a menu, so the time to
// open a menu grows with the number of titles. A file that does not exist gives an empty name.
AnsiString TdlgMonitor::TitleNameOfFile(const AnsiString& FileName)
{
  if (!FileExists(FileName))
    return AnsiString();
  TCompressStringList lines;
  lines.LoadFromFile(FileName);
  return lines.Values("VolFileTitle");
}

// ---- the still picture ---------------------------------------------------------------------

void TdlgMonitor::CoverWithStill()
{
  // A hidden monitor has nothing to cover. RemoveStill runs later all the same and merely puts the
  // panel back where it already lies.
  if (!Visible())
    return;
  TBitmap still;
  // When the grab fails, the image keeps whatever picture it held before.
  if (GrabControlImage(pnMonitor, still))
    imLoadRefile->Picture()->Assign(still);
  // The panel's origin goes through screen coordinates because pnMonitor need not be a direct
  // child of the form. With the panel at screen (300, 200) and the form's client area starting at
  // (250, 150), the still is placed at (50, 50).
  const TPoint at = ScreenToClient(pnMonitor->ClientToScreen(TPoint(0, 0)));
  pnLoadRefile->SetBounds(at.x, at.y, pnMonitor->Width(), pnMonitor->Height());
  pnLoadRefile->SetVisible(true);
  pnLoadRefile->BringToFront();
  // Repaint draws at once. The switch that follows keeps the thread busy, so a paint left waiting
  // in the message queue would come too late to hide the change.
  pnLoadRefile->Repaint();
}

// The panel is not hidden, only shrunk to its first size and put behind the other controls, the
// state BuildTitles left it in.
void TdlgMonitor::RemoveStill()
{
  pnLoadRefile->SendToBack();
  pnLoadRefile->SetBounds(0, 0, 16, 16);
}

// ---- switching the title -------------------------------------------------------------------

bool TdlgMonitor::SwitchTitle(const AnsiString& FileName)
{
  // Playing stops before any check, so it stays stopped even when the switch is then refused.
  if (acStop)
    acStop->Execute();
  if (!MainWindow)
    return false;
  // Unsaved edits refuse the switch here, before anything is written or closed.
  if (MainWindow->IsTitleEdited()) {
    MyMessageDlg(AnsiString("現在利用中のタイトルは編集されています") + kCRLF + kCRLF +
                     "他のタイトルへの切り替えはできません" + kCRLF + kCRLF +
                     "いったん保存するか、編集をキャンセルしてからにしましょう",
                 mtWarning, mbOKOnly());
    return false;
  }
  // Checked while the old title is still open, so a missing file costs the user nothing but the
  // message.
  if (FileName.empty() || !FileExists(FileName)) {
    ShowMessage(Format(
        "ファイルがありません%S>%S",
        {AnsiString(kCRLF) + kCRLF, RelativePathTo(FileName, MainWindow->DiscTitleFolder())}));
    return false;
  }
  CoverWithStill();
  // Declared right after the cover goes up, so each return below, and an exception too, takes the
  // still away again.
  TStillCover cover([this] { RemoveStill(); });
  // Choosing the title already open counts as success: nothing is written, closed or read again.
  const AnsiString current = MainWindow->CurrentTitleFile();
  if (SameFileName(FileName, current))
    return true;

  if (!current.empty()) {
    // On a disc that cannot be written the display state and the title stay as they were: the
    // write would fail there every time and no switch could ever close the title.
    // Only a package that holds the current title is written back into it: one a failed reading
    // emptied, or one read for another title, would wipe the file (an exercise's result file
    // would lose the learner's tries).
    bool written = true;
    // `written` stays true when the write is skipped, so a title on a read-only disc, or one whose
    // package does not match, is closed without being saved. Only a write that was tried and
    // failed keeps the title open.
    TPlayPackage* p = MainWindow->OpenPackage();
    if (!TitleOnReadOnlyDisc(current) && p && SameFileName(p->FileName, current)) {
      MainWindow->StoreDisplayStateQuietly();
      written = MainWindow->WriteTitleFile(current, &p->Header, &p->KHGCards, &p->KHSCards,
                                           &p->VirtualTracks, &p->Cards);
    }
    if (written)
      MainWindow->CloseCurrentTitle();
    // Success is judged by the outcome: a closed title leaves CurrentTitleFile empty. A failed
    // write, which skips the close, and a close that did not take effect both end here.
    if (!MainWindow->CurrentTitleFile().empty()) {
      ShowMessage("タイトルの変更に失敗しました");
      if (Visible())
        CloseMonitor();
      return false;
    }
  }

  // The caption is set twice: now, when no title is current, and again once SetCurrentTitle has
  // named the new one.
  SetTitleBarCaption();
  try {
    // By now the old title is closed, so a failure leaves no title to go back to. A reading that
    // answers false also closes a visible monitor; one that throws just ends the switch.
    if (!MainWindow->OpenTitleFile(FileName)) {
      if (Visible())
        CloseMonitor();
      return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  MainWindow->SetCurrentTitle(FileName);
  SetTitleBarCaption();
  // With the monitor hidden, the title is open and current and the work is done; the view and the
  // opening play below are for a shown monitor.
  if (!Visible())
    return true;

  // Making the title current ends an exercise still on. The monitor, shown on, takes the view of
  // the mode now in use: the exercise's page would stay up with buttons that set the plain player
  // up for its questions (the dictation page's step makes it repeat without end).
  int mode = MonitorMode;
  // Modes outside 4 to 52 are kept as they are: 3 and 53 stay, while 4 or 52 is replaced by the
  // view that fits the using mode.
  if (mode >= 4 && mode <= 52)
    mode = MonitorModeOfUsingMode(MainWindow->CurrentUsingMode(), MainWindow->IsMonitorGridMode(),
                                  MainWindow->IsSearchHitListActive());
  // The mode, the panes and the grid's rows are set up before a row is chosen, because the
  // selection below checks the row against the grid's RowCount.
  SetMonitorMode(mode);
  SetTextPanes(MainWindow->CurrentTextPanes());
  FillGridList();

  // The package is asked for again after the reading, since the earlier pointer belonged to the
  // title just closed.
  TPlayPackage* p = MainWindow->OpenPackage();
  int b = 0;
  // The start row comes from the title's header. A blank or unreadable value gives 0, and while
  // titles are played one after another the header is ignored and each starts at row 0.
  if (!MainWindow->AutoPlayTitlesOn() && p)
    b = StrToIntDef(Trim(p->GetHeaderValue("SelIndex")), 0);
  // A stored row may no longer fit: "12" in a title with 10 rows falls back to 0.
  if (b < 0 || b >= MainWindow->PhraseRowCount())
    b = 0;
  // The row was checked against the phrase list; the cards are counted separately, so they get
  // their own check. A title without cards shows no text here but still goes on to the opening
  // play.
  if (p && p->Cards.Count() > 0 && b < p->Cards.Count()) {
    MainWindow->SelectPhraseRow(b, true);
    const TPlayCardItem item = p->Cards.Item(b);
    SetItemData(item.DataText);
    // A text that cannot equal any phrase's: what is shown next counts as new.
    MainText = DateTimeToStr(Now());
    ShowMainText(item.MainText);
    ShowSubText(MainWindow->ComposeSubText(item, MainWindow->CurrentEESOrder()));
    ShowPicture(item.Picture);
    if (StringGrid1 && b < StringGrid1->RowCount()) {
      try {
        // Marks columns 1 to 2 of the row. The mark is only for show, so a grid that rejects it
        // does not stop the switch.
        StringGrid1->SetSelection({1, b, 2, b});
      } catch (const std::exception&) {}
    }
  }

  const bool virtualTracks = (MainWindow->CurrentDataState() & 16) != 0;
  // A failed start matters only when it left no media open.
  const auto failedWithoutMedia = [this] {
    // A nonzero device number means the media is open. The answer is then false, and the caller
    // carries on despite the exception; otherwise the message is shown here and the caller gives
    // up.
    TOrvaMediaPlayer* player = MainWindow->Player();
    if (player && player->DeviceID() != 0)
      return false;
    ShowMessage("メディアファイルの読み込みに失敗しました");
    return true;
  };
  if (!virtualTracks)
    SetTempoButton(1);
  try {
    // The guard lives inside the try block, so its destructor has unmuted the monitor before the
    // catch part runs and before the next guard is made.
    TMutedRun muted(*this);
    MainWindow->ExecuteOpeningPlay(virtualTracks);
  } catch (const std::exception&) {
    if (failedWithoutMedia())
      return false;
  }
  // A muted replay only positions and shows. Plain titles already play from the tempo button;
  // with virtual tracks nothing plays yet, so this replay starts the play from the start row to
  // the end of its track, with sound.
  try {
    TMutedRun muted(*this, !virtualTracks);
    if (acReplay)
      acReplay->Execute();
  } catch (const std::exception&) {
    if (failedWithoutMedia())
      return false;
  }

  // Rows count from 0 and people from 1: row 0 of 12 is shown as "1/12".
  if (lbMonitor)
    lbMonitor->SetCaption(
        Format("%D/%D", {MainWindow->SelectedPlayOrderRow() + 1, MainWindow->PlayOrderRowCount()}));
  if (WaveStrip)
    WaveStrip->SetVisible(false);
  if (WaveSplitter)
    WaveSplitter->SetVisible(false);
  return true;
}

// Takes a place in the title play list, from 0. A place outside the list answers false without a
// message and before playing is stopped, since the stop is in the overload that takes a file name.
bool TdlgMonitor::SwitchTitle(int Index)
{
  if (!MainWindow)
    return false;
  const std::vector<AnsiString> files = MainWindow->TitlePlayListFiles();
  if (Index < 0 || Index >= static_cast<int>(files.size()))
    return false;
  return SwitchTitle(files[static_cast<std::size_t>(Index)]);
}

void TdlgMonitor::acLoadRefileExecute(TObject*)
{
  // The shortcut works in using mode 1 only; in the others the key does nothing.
  if (!MainWindow || MainWindow->CurrentUsingMode() != 1)
    return;
  const std::vector<AnsiString> recent = MainWindow->RecentTitleEntries();
  // Entry 0 stands for the open title, as in FillTitleMenu, so the title to go back to is entry 1
  // and at least two entries are needed.
  if (recent.size() <= 1)
    return;
  // Switched off first, because SwitchTitle can show message boxes, and a box's message loop would
  // let timer ticks through in the middle of the switch.
  tmMonitor->SetEnabled(false);
  SwitchTitle(MainWindow->ExpandPlayerPath(recent[1]));
}

// Serves both sbJumpToLinkPage and sbShowChange, which share one place in the row.
void TdlgMonitor::sbJumpToLinkPageClick(TObject*)
{
  if (!MainWindow)
    return;
  const AnsiString file = MainWindow->LinkPageFile();
  // A related page that names no place the player can reach is not looked for anywhere else.
  if (file.empty()) {
    ShowMessage("関連ファイルが見つかりません");
    return;
  }
  SwitchTitle(file);
}

// Inside this method the parameter hides the form's own Visible(), so the name means the button's
// state here.
void TdlgMonitor::ShowJumpToLinkPage(bool Visible, const AnsiString& Hint)
{
  sbJumpToLinkPage->SetVisible(Visible);
  sbJumpToLinkPage->SetHint(Hint);
}

void TdlgMonitor::ShowTitleMemoOpen(bool Visible)
{
  sbTitleMemoOpen->SetVisible(Visible);
}

void TdlgMonitor::ShowAutoPlayTitleButton(bool Visible)
{
  sbAutoPlayTitle->SetVisible(Visible);
}

void TdlgMonitor::CollectState(TStringList& Keys)
{
  if (MainWindow)
    MainWindow->CollectDisplayState(Keys);
}

// Sets only the look of the button. The setting itself is held by the main window and changed in
// tbRepeatThisTitleClick.
void TdlgMonitor::SetRepeatTitleButton(bool Down)
{
  tbRepeatThisTitle->SetDown(Down);
}

// ---- the title menu ------------------------------------------------------------------------

void TdlgMonitor::TitleMenuItemClick(TObject* Sender)
{
  // The entry's hint carries its file, as a full path or in the shorter form of the recent list;
  // ExpandPlayerPath is applied to both. A new kind of entry using this handler must fill in the
  // hint.
  const auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (item && MainWindow)
    SwitchTitle(MainWindow->ExpandPlayerPath(item->Hint()));
}

void TdlgMonitor::HistoryItemClick(TObject* Sender)
{
  // The tag is the place in the history list, not the digit shown in the caption, which is one
  // lower.
  const auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (item && MainWindow)
    MainWindow->OpenHistoryEntry(item->Tag());
}

void TdlgMonitor::FillTitleMenu(TPopupMenu* Menu)
{
  // The caller must have checked MainWindow and must pass an empty menu, because entries are only
  // added. The order of the sections matters: the recent titles are compared with what already
  // stands at the top level.
  TMenuItem* top = Menu->Items();
  const auto onTitle = [this](TObject* s) { TitleMenuItemClick(s); };
  AddMenuItem(Menu, top, "もくじ", -1, [this](TObject* s) { ContentsItemClick(s); });
  AddMenuItem(Menu, top, "-", -1);

  // The disc's title folders, each with its sub-folders first and then its titles.
  const std::vector<IMainWindow::TTitleFolderNode> tree = MainWindow->TitleFolderTree();
  // The tree comes as a flat list in which a folder is followed by its sub-folders, one level
  // deeper. `i` is shared by all the calls, and each call uses up its own node and everything
  // below it. With levels 0, 1, 1, 0 the first call takes nodes 0 to 2 and stops at node 3, whose
  // level is not greater than 0; the outer loop starts again there.
  std::function<void(TMenuItem*, std::size_t&)> addFolder = [&](TMenuItem* parent, std::size_t& i) {
    const IMainWindow::TTitleFolderNode& node = tree[i++];
    TMenuItem* folder = AddMenuItem(Menu, parent, node.Text, 154);
    while (i < tree.size() && tree[i].Level > node.Level)
      addFolder(folder, i);
    const AnsiString path = IncludeTrailingBackslash(node.Folder);
    for (const AnsiString& name : ListFolder(path, "*.qvc", faReadOnly | faHidden | faArchive)) {
      const AnsiString file = path + name;
      if (!FileExists(file))
        continue;
      TMenuItem* entry = AddMenuItem(Menu, folder, TitleNameOfFile(file), 31, onTitle);
      entry->SetHint(file);
    }
  };
  for (std::size_t i = 0; i < tree.size();)
    addFolder(top, i);

  // Titles opened before on other discs.
  AddMenuItem(Menu, top, "-", -1);
  const std::vector<IMainWindow::TTitleHistoryEntry> history = MainWindow->TitleHistoryEntries();
  const AnsiString disc = MainWindow->CurrentDiscCode();
  // Entry 0 is left out and at most entries 1 to 10 are looked at. The size is made an int before
  // 1 is taken off, so an empty history gives -1 and no pass instead of a huge unsigned number.
  const int lastHistory = std::min<int>(10, static_cast<int>(history.size()) - 1);
  for (int i = 1; i <= lastHistory; ++i) {
    const IMainWindow::TTitleHistoryEntry& entry = history[static_cast<std::size_t>(i)];
    // Titles of the disc in use and files out of reach are left out. The number follows the place
    // in the history, so skipped entries leave gaps; places 1 to 10 become the keys 0 to 9, one
    // digit each.
    if (entry.DiscCode == disc || !FileExists(entry.TitleFile))
      continue;
    TMenuItem* item = AddMenuItem(Menu, top,
                                  Format("&%D [ %S ]  %S", {i - 1, DiscPart(entry.DiscName),
                                                            TitleNameOfFile(entry.TitleFile)}),
                                  28, [this](TObject* s) { HistoryItemClick(s); });
    item->SetTag(i);
    item->SetEnabled(entry.CanOpen);
  }

  // The titles of the list, then the recent ones not listed yet, lettered on from A.
  AddMenuItem(Menu, top, "-", -1);
  const AnsiString current = MainWindow->CurrentTitleFile();
  char letter = 'A';
  int focused = -1;
  const std::vector<AnsiString> rows = MainWindow->TitleListFiles(focused);
  int listed = 0;
  // Twenty entries use the letters A to T at most, so at least U to Z remain for the recent titles
  // below.
  for (std::size_t r = 0; r < rows.size() && listed < 20; ++r) {
    const AnsiString& file = rows[r];
    if (file.empty() || !FileExists(file) || SameFileName(file, current))
      continue;
    TMenuItem* item =
        AddMenuItem(Menu, top, Format("&%S %S", {AnsiString(1, letter), TitleNameOfFile(file)}),
                    static_cast<int>(r) == focused ? 92 : 33, onTitle);
    item->SetHint(file);
    ++letter;
    ++listed;
  }
  if (listed > 0)
    AddMenuItem(Menu, top, "-", -1);

  const std::vector<AnsiString> recent = MainWindow->RecentTitleEntries();
  // Looks only at entries directly in the menu, so a title inside a disc folder's sub-menu does
  // not count as listed. History entries have no hint and do not count either. Hints are expanded
  // first because recent entries keep the unexpanded form.
  const auto inTopLevel = [&](const AnsiString& file) {
    for (int k = 0; k < top->Count(); ++k) {
      const AnsiString& hint = top->Items(k)->Hint();
      if (!hint.empty() && SameFileName(MainWindow->ExpandPlayerPath(hint), file))
        return true;
    }
    return false;
  };
  int shown = 0;
  // Entry 0 is skipped while a title is open. The section ends after ten entries or when the
  // letters run out: after twenty listed titles, six recent ones still fit.
  for (std::size_t i = current.empty() ? 0 : 1; i < recent.size() && letter <= 'Z'; ++i) {
    const AnsiString file = MainWindow->ExpandPlayerPath(recent[i]);
    if (file.empty() || !FileExists(file) || inTopLevel(file))
      continue;
    TMenuItem* item =
        AddMenuItem(Menu, top, Format("&%S %S", {AnsiString(1, letter), TitleNameOfFile(file)}),
                    i == 1 ? 156 : 34, onTitle);
    // Kept as the list gave it; TitleMenuItemClick expands it when the entry is chosen.
    item->SetHint(recent[i]);
    item->SetTag(static_cast<int>(i));
    ++letter;
    if (++shown == 10)
      break;
  }
}

void TdlgMonitor::sbTitlePlayClick(TObject*)
{
  // Bit 4 of PlayState marks playing; the menu is refused then, before any title file is read for
  // it.
  if (PlayState & 4) {
    ShowMessage("再生中は使えません");
    return;
  }
  if (!MainWindow)
    return;
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(nullptr));
  menu->SetImages(MainWindow->TitleImages());
  FillTitleMenu(menu.get());
  PopupMenuUnder(menu.get(), sbTitlePlay);
  // The click of a chosen entry can arrive as a message after the popup call has returned. It has
  // to be handled here, before the menu and its entries are destroyed at the end of the method.
  Application->ProcessMessages();
}

// ---- the title play list -------------------------------------------------------------------

void TdlgMonitor::FillTitlePlayMenu(TPopupMenu* Menu)
{
  // MainWindow is used unchecked here, so the caller tests it first.
  const std::vector<AnsiString> files = MainWindow->TitlePlayListFiles();
  const int shown = MainWindow->TitlePlayListIndex();
  for (std::size_t i = 0; i < files.size(); ++i) {
    TMenuItem* item =
        AddMenuItem(Menu, Menu->Items(), TitleNameOfFile(files[i]), -1, [this](TObject* s) {
          const auto* chosen = dynamic_cast<TMenuItem*>(s);
          if (chosen && MainWindow)
            MainWindow->GoToTitlePlayEntry(chosen->Tag());
        });
    // The handler is the same for each entry; the tag tells it which place in the play list was
    // chosen.
    item->SetTag(static_cast<int>(i));
    item->SetChecked(static_cast<int>(i) == shown);
  }
}

void TdlgMonitor::sbAutoPlayTitleClick(TObject*)
{
  // The list makes sense only while titles are played one after another, so the click does nothing
  // otherwise.
  if (!MainWindow || !MainWindow->AutoPlayTitlesOn())
    return;
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(nullptr));
  FillTitlePlayMenu(menu.get());
  // The point at the button's lower left corner, in screen coordinates as Popup needs them.
  const TPoint at = sbAutoPlayTitle->ClientToScreen(TPoint(0, sbAutoPlayTitle->Height()));
  menu->Popup(at.x, at.y);
  Application->ProcessMessages();
}

void TdlgMonitor::tbRepeatThisTitleClick(TObject*)
{
  // Reverses the main window's setting and does not read the button, so the setting decides even
  // if the button's look has fallen out of step.
  if (MainWindow)
    MainWindow->SetRepeatTitleSwitch(!MainWindow->RepeatTitleOn());
}

// ---- memo and help -------------------------------------------------------------------------

void TdlgMonitor::sbTitleMemoOpenClick(TObject*)
{
  if (!MainWindow)
    return;
  // One anchor opens the memo directly, several open a menu to choose from, and none does nothing.
  const std::size_t anchors = MainWindow->TitleMemoAnchors().size();
  if (anchors == 1)
    MainWindow->OpenTitleMemoAt(0);
  else if (anchors > 1)
    PopupMenuUnder(pmMemo, sbTitleMemoOpen);
}

void TdlgMonitor::pmMemoPopup(TObject*)
{
  if (!MainWindow)
    return;
  const std::vector<AnsiString> anchors = MainWindow->TitleMemoAnchors();
  // With one anchor or none there is nothing to choose, and the old entries stay untouched.
  if (anchors.size() <= 1)
    return;
  // The menu lives on between uses, so the entries of the last popup go first; otherwise they
  // would pile up and show another title's anchors.
  pmMemo->Items()->Clear();
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    // Underscores become spaces in the caption only: "Part_1" reads "Part 1". The memo is opened
    // by the place in the tag, so the changed text is never used to find the anchor.
    TMenuItem* item =
        AddMenuItem(pmMemo, pmMemo->Items(), StringReplace(anchors[i], "_", " ", rfReplaceAll), -1,
                    [this](TObject* s) {
                      const auto* chosen = dynamic_cast<TMenuItem*>(s);
                      if (chosen && MainWindow)
                        MainWindow->OpenTitleMemoAt(chosen->Tag());
                    });
    item->SetTag(static_cast<int>(i));
  }
}

void TdlgMonitor::sbHelpClick(TObject*)
{
  // The mode is asked for at the moment of the click, so one button gives the help that fits
  // whatever is in use.
  if (MainWindow)
    MainWindow->ShowUsingModeHelp(MainWindow->CurrentUsingMode());
}

void TdlgMonitor::sbHelpDicClick(TObject*)
{
  if (MainWindow)
    MainWindow->OpenHelpPage("meritindex.html");
}

void TdlgMonitor::miManualClick(TObject*)
{
  if (MainWindow)
    MainWindow->OpenHelpPage("operateindex.html");
}

void TdlgMonitor::sbPointHelpClick(TObject*)
{
  if (MainWindow)
    MainWindow->StartPointHelp();
}

void TdlgMonitor::sbHowToUseClick(TObject*)
{
  if (MainWindow)
    MainWindow->ShowDiscGuide();
}
