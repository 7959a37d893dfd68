// TdgItemFilter: the CD viewer's tracks (mode 6): the track list of the selected disc as its
// description and its PlayCDs.ini give it, sorting, reordering, copying tracks onto another disc,
// renaming a track, removing track registrations, and the small player bar.
#include "search/itemfilter/dgItemFilterU.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TextCompare.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "search/itemfilter/VcdFolders.h"
#include "seams/IMainWindow.h"
#include "titledata/media/Mixer.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace {

// Sub-items of a track: running number, title, time, file name, folder.
enum { siTrack = 0, siTitle = 1, siTime = 2, siFile = 3, siFolder = 4 };

// The list items carry plain integers in their pointer-sized slots. IntOf and ItemOf convert
// between the two by way of intptr_t, so the cast fits where a pointer is wider than an int. These
// values are numbers, not objects: nothing may dereference or free them.
int IntOf(void* p)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(p));
}

void* ItemOf(int v)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(v));
}

// Gives the position of the track's file in the description's "files" section, from 1. Several
// tracks may name the same file, so this number does not identify a row.
int FileNumberOf(TListItem* Item)
{
  return IntOf(Item->Data());
}

// Unlike TrackLineOf, this counts only the lines of the tracks section that name a registered
// file. It is the number the PlayCDs.ini keys use, and sorting does not change it.
int RunningNumberOf(TListItem* Item)
{
  return IntOf(Item->SubItems()->Objects(siTrack));
}

// The line of the tracks section that made the item (from 1).
int TrackLineOf(TListItem* Item)
{
  return IntOf(Item->SubItems()->Objects(siTitle));
}

// Joins the two sub-items that LoadTracks cut from one path, so both must be filled before this is
// called.
AnsiString MediaPathOf(TListItem* Item)
{
  return Item->SubItems()->Strings(siFolder) + "\\" + Item->SubItems()->Strings(siFile);
}

// Pads the number to at least two digits: 5 gives "Track05", 12 gives "Track12" and 123 gives
// "Track123". Reading, renaming and renumbering all build their keys here, so they must keep
// agreeing on this form.
AnsiString TrackKey(int Number)
{
  return Format("%S%.2d", {AnsiString("Track"), Number});
}

// An empty result means that the code leads to no folder. Callers test for that and for the file's
// existence before they open it.
AnsiString PlayCDsIni(const AnsiString& Code)
{
  const AnsiString folder = DiscTitlesFolder(ExeDir(), Code);
  return folder.empty() ? AnsiString() : folder + "PlayCDs.ini";
}

// The values of a list of "name=value" lines by name, as Values finds them (names without regard
// to case, the first line of a name counts), read in one pass: a disc of thousands of tracks looks
// each one up at once instead of scanning the list for it.
class TValuesByName {
public:
  explicit TValuesByName(const TStringList& Lines)
  {
    for (int i = 0; i < Lines.Count(); ++i) {
      const AnsiString& line = Lines[i];
      const std::size_t eq = line.find('=');  // "=" is no trail byte: a character of its own
      // emplace leaves an existing entry alone, which is what makes the first line of a name
      // count. Lines without "=" are left out altogether, and only the first "=" splits, so a
      // title may contain one itself.
      if (eq != AnsiString::npos)
        values_.emplace(FoldedText(line.substr(0, eq)), line.substr(eq + 1));
    }
  }
  bool Has(const AnsiString& Name) const { return values_.count(FoldedText(Name)) != 0; }
  // Returns an empty string both for a missing name and for a name with an empty value. Where the
  // difference matters, ask Has first, as LoadTracks does.
  AnsiString Value(const AnsiString& Name) const
  {
    const auto it = values_.find(FoldedText(Name));
    return it == values_.end() ? AnsiString() : it->second;
  }

private:
  std::unordered_map<AnsiString, AnsiString> values_;
};

// Sub-items are appended, so the target must be a fresh item without any. The objects travel with
// the strings, which keeps the running number, the tracks line and the length on the copy.
// Selection and focus are not carried over.
void CopyItem(TListItem* From, TListItem* To)
{
  To->SetCaption(From->Caption());
  To->SetData(From->Data());
  To->SetImageIndex(From->ImageIndex());
  TStrings* from = From->SubItems();
  for (int i = 0; i < from->Count(); ++i)
    To->SubItems()->AddObject(from->Strings(i), from->Objects(i));
}

}  // namespace

// Needs tsCDViewer and tbVolume to exist already: the volume bar is not created here but moved
// onto the new panel. The handlers are bound last for each control, and nothing is loaded yet.
void TdgItemFilter::BuildCDViewerTracks()
{
  pnTimeCounter = NewControl<TPanel>(this, tsCDViewer, "pnTimeCounter", 0, 26, 630, 32);
  pnTimeCounter->SetAlign(alTop);
  pnTimeCounter->SetBevelOuter(bvNone);
  // Each entry names the member that receives the button, so the loop below can create, wire and
  // store all of them alike.
  struct Button {
    TSpeedButton** field;
    const char* name;
    const char* caption;
    const char* hint;
    void (TdgItemFilter::*click)(TObject*);
  };
  const Button buttons[] = {
      {&SpeedButton19, "SpeedButton19", "|<", "前のトラックへ", &TdgItemFilter::SpeedButton19Click},
      {&SpeedButton21, "SpeedButton21", ">|", "次のトラックへ", &TdgItemFilter::SpeedButton21Click},
      {&SpeedButton22, "SpeedButton22", "<<", "早もどし", &TdgItemFilter::SpeedButton22Click},
      {&SpeedButton20, "SpeedButton20", ">>", "早おくり", &TdgItemFilter::SpeedButton20Click},
      {&SpeedButton8, "SpeedButton8", "＞", "再生", &TdgItemFilter::SpeedButton8Click},
      {&SpeedButton9, "SpeedButton9", "||", "ポーズ", &TdgItemFilter::SpeedButton9Click},
      {&SpeedButton11, "SpeedButton11", "■", "とまる", &TdgItemFilter::SpeedButton11Click},
  };
  int left = 4;
  // Buttons are 26 wide and placed every 27 pixels from 4. After the seven of them left is 193, so
  // the volume bar starts at 197, the track label at 305 and the progress bar at 399.
  for (const Button& b : buttons) {
    TSpeedButton* button = NewControl<TSpeedButton>(this, pnTimeCounter, b.name, left, 4, 26, 24);
    button->SetCaption(b.caption);
    button->SetHint(b.hint);
    button->SetShowHint(true);
    button->SetFlat(true);
    // The method pointer is copied out because the handler outlives both b and the local table;
    // capturing b by reference would leave it dangling.
    const auto click = b.click;
    button->OnClick = [this, click](TObject* s) { (this->*click)(s); };
    *b.field = button;
    left += 27;
  }
  tbVolume->SetParent(pnTimeCounter);
  tbVolume->SetBounds(left + 4, 4, 100, 24);
  tbVolume->SetHint("音量の調整");
  tbVolume->SetShowHint(true);
  tbVolume->SetVisible(true);
  tbVolume->OnChange = [this](TObject* s) { tbVolumeChange(s); };
  lbTrack = NewControl<TLabel>(this, pnTimeCounter, "lbTrack", left + 112, 8, 90, 16);
  lbTrack->SetCaption("[0]");
  lbTrack->SetHint("再生中のトラックと時間");
  lbTrack->SetShowHint(true);
  ProgressBar1 = NewControl<TProgressBar>(this, pnTimeCounter, "ProgressBar1", left + 206, 8,
                                          200, 16);

  lvWaveFiles = NewControl<TListView>(this, tsCDViewer, "lvWaveFiles", 296, 58, 330, 360);
  lvWaveFiles->SetViewStyle(vsReport);
  lvWaveFiles->SetMultiSelect(true);
  lvWaveFiles->SetRowSelect(true);
  lvWaveFiles->SetReadOnly(true);
  lvWaveFiles->SetHideSelection(false);
  lvWaveFiles->SetDragMode(dmAutomatic);
  // The first column shows the caption and column n shows sub-item n - 1, so the order here must
  // match the si constants and the cases in lvWaveFilesCompare.
  const struct {
    const char* caption;
    int width;
  } columns[] = {{"♪", 40}, {"ﾄﾗｯｸ", 40}, {"メディアタイトル", 150}, {"時間", 50},
                 {"ﾌｧｲﾙ名", 120}, {"場所", 200}};
  for (const auto& c : columns) {
    TListColumn* column = lvWaveFiles->Columns()->Add();
    column->SetCaption(c.caption);
    column->SetWidth(c.width);
  }
  lvWaveFiles->OnColumnClick = [this](TObject* s, TListColumn* c) { lvWaveFilesColumnClick(s, c); };
  lvWaveFiles->OnStartDrag = [this](TObject* s) { lvWaveFilesStartDrag(s); };
  lvWaveFiles->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st,
                                   bool& a) { lvWaveFilesDragOver(s, src, x, y, st, a); };
  lvWaveFiles->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    lvWaveFilesDragDrop(s, src, x, y);
  };
  lvWaveFiles->OnEndDrag = [this](TObject* s, TObject* t, int x, int y) {
    lvWaveFilesEndDrag(s, t, x, y);
  };
  lvWaveFiles->OnDblClick = [this](TObject* s) { lvWaveFilesDblClick(s); };
}

// ---- the list ------------------------------------------------------------------------------

void TdgItemFilter::LoadTracks(int FileNumber, bool Reload)
{
  // With Reload the list is rebuilt from the description on disk; without it only the selection is
  // moved. In either case a row ends up selected and scrolled into view if there is any row at
  // all.
  TListItems* items = lvWaveFiles->Items();
  if (Reload) {
    // Clear destroys the items, so the pointer to the playing one has to go first.
    PlayingItem = nullptr;
    items->BeginUpdate();
    items->Clear();
    TStringList files, tracks, titles;
    // This text stays as the code when there is no description to read, and the lookup of
    // PlayCDs.ini then runs with it.
    AnsiString code = "code error";
    if (!CurrentVcdIni.empty() && FileExists(CurrentVcdIni)) {
      const std::unique_ptr<TDataFile> data(new TDataFile(CurrentVcdIni));
      data->ReadSection("files", files);
      data->ReadSection("tracks", tracks);
      data->ReadSection("titles", titles);
      code = data->ReadString("system", "code", "code error");
    }
    TStringList names;
    const AnsiString playCds = PlayCDsIni(code);
    if (!playCds.empty() && FileExists(playCds)) {
      TIniFile ini(playCds);
      ini.ReadSectionValues(code, &names);
    }
    const TValuesByName trackNames(names), fileTitles(titles);
    int running = 0;
    for (int t = 1; t <= tracks.Count(); ++t) {
      const int f = StrToIntDef(tracks.ValueFromIndex(t - 1), 0);
      if (f < 1 || f > files.Count())
        continue;
      ++running;
      const AnsiString line = files[f - 1];
      const std::size_t eq = line.find('=');
      // A files line reads "length=path", with the length in milliseconds. A line without "=" is
      // taken whole as the length and leaves the path empty.
      const int length = StrToIntDef(line.substr(0, eq), 0);
      AnsiString path = eq == AnsiString::npos ? AnsiString() : line.substr(eq + 1, 256);
      int image = 64;
      AnsiString found;
      // When the main window cannot locate the file, or there is no main window, the registered
      // path and image 64 remain, so the track is still listed.
      if (main_ && main_->LocateMediaFile(path, found)) {
        path = found;
        image = MediaKindOfFile(found) == "video" ? 27 : 12;
      }
      AnsiString title;
      const AnsiString key = TrackKey(running);
      // A title under the running number in PlayCDs.ini wins over the file's title in the
      // description. A key that is present but empty also wins, and then the file name without its
      // extension is shown, not the description's title.
      if (trackNames.Has(key))
        title = trackNames.Value(key);
      else
        title = fileTitles.Value(IntToStr(f));
      if (title.empty())
        title = ChangeFileExt(ExtractFileName(path), "");
      TListItem* item = items->Add();
      item->SetCaption(IntToStr(f));
      item->SetData(ItemOf(f));
      item->SetImageIndex(image);
      // The objects beside the texts hold the running number, the tracks line and the length.
      // Sorting, renaming, removing and copying read them from there, not from the displayed text.
      item->SubItems()->AddObject(IntToStr(running), reinterpret_cast<TObject*>(ItemOf(running)));
      item->SubItems()->AddObject(title, reinterpret_cast<TObject*>(ItemOf(t)));
      // 185000 milliseconds are shown as 3:05: 185000 / 60000 is 3, and 185 % 60 is 5.
      item->SubItems()->AddObject(
          Format("%D:%.2D", {length / 60000, (length / 1000) % 60}),
          reinterpret_cast<TObject*>(ItemOf(length)));
      item->SubItems()->Add(ExtractFileName(path));
      item->SubItems()->Add(ExtractFileDir(path));
    }
    items->EndUpdate();
  }
  // A negative number keeps the present selection. Otherwise the first row with that file number
  // is selected; a number that no row has, such as 0, clears the selection and lets the first row
  // be taken below.
  if (FileNumber >= 0) {
    lvWaveFiles->ClearSelection();
    for (int i = 0; i < items->Count(); ++i)
      if (FileNumberOf(items->Item(i)) == FileNumber) {
        items->Item(i)->SetSelected(true);
        lvWaveFiles->SetItemFocused(items->Item(i));
        break;
      }
  }
  if (!lvWaveFiles->Selected() && items->Count() > 0)
    items->Item(0)->SetSelected(true);
  if (TListItem* selected = lvWaveFiles->Selected())
    selected->MakeVisible(false);
}

int TdgItemFilter::lvWaveFilesCompare(TListItem* Item1, TListItem* Item2)
{
  int result = 0;
  // File number, running number and length are compared as numbers, since as text "10" would come
  // before "9". The other columns compare their text without regard to case: column 2 reads
  // sub-item 1, the title.
  switch (TrackSortColumn) {
  case 0:
    result = FileNumberOf(Item1) - FileNumberOf(Item2);
    break;
  case 1:
    result = RunningNumberOf(Item1) - RunningNumberOf(Item2);
    break;
  case 3: {
    const int a = IntOf(Item1->SubItems()->Objects(siTime));
    const int b = IntOf(Item2->SubItems()->Objects(siTime));
    result = a < b ? -1 : (a > b ? 1 : 0);
    break;
  }
  default: {
    const int sub = TrackSortColumn - 1;
    const AnsiString a = sub < Item1->SubItems()->Count() ? Item1->SubItems()->Strings(sub) : "";
    const AnsiString b = sub < Item2->SubItems()->Count() ? Item2->SubItems()->Strings(sub) : "";
    result = AnsiCompareText(a, b);
    break;
  }
  }
  return TrackSortDescending ? -result : result;
}

void TdgItemFilter::lvWaveFilesColumnClick(TObject*, TListColumn* Column)
{
  if (!Column)
    return;
  TrackSortColumn = Column->Index();
  // The direction flips with each click, whichever column is clicked. Both members must be set
  // before CustomSort, because the comparison reads them.
  TrackSortDescending = !TrackSortDescending;
  lvWaveFiles->CustomSort(
      [this](TListItem* a, TListItem* b, LPARAM) { return lvWaveFilesCompare(a, b); }, 0);
}

// ---- reordering and copying onto another disc ------------------------------------------------

void TdgItemFilter::lvWaveFilesStartDrag(TObject*)
{
  // The selected rows are kept in the order shown, as pointers to the items themselves. They are
  // valid only as long as those items stay in the list.
  DraggedTracks.clear();
  for (int i = 0; i < lvWaveFiles->Items()->Count(); ++i)
    if (lvWaveFiles->Items()->Item(i)->Selected())
      DraggedTracks.push_back(lvWaveFiles->Items()->Item(i));
  // The starting place is remembered because the rack or disc may change during the drag. The drop
  // on a disc compares against it, and lvWaveFilesEndDrag returns to it.
  DragStartRack = CurrentRack;
  DragStartVcdIni = CurrentVcdIni;
  tracksDragging_ = true;
}

void TdgItemFilter::lvWaveFilesDragOver(TObject*, TObject* Source, int, int Y, TDragState,
                                        bool& Accept)
{
  Accept = Source == lvWaveFiles;
  // Holding the drag within 30 pixels of the top or 20 of the bottom scrolls the list by 10, so
  // that rows out of sight can be reached.
  if (Y < 30)
    lvWaveFiles->Scroll(0, -10);
  else if (Y > lvWaveFiles->ClientHeight() - 20)
    lvWaveFiles->Scroll(0, 10);
}

void TdgItemFilter::lvWaveFilesDragDrop(TObject*, TObject* Source, int X, int Y)
{
  TListItem* target = lvWaveFiles->GetItemAt(X, Y);
  if (Source != lvWaveFiles || !target)
    return;
  // The target is the anchor for every insertion. If it were one of the dragged rows, it would be
  // deleted halfway through the move.
  for (TListItem* dragged : DraggedTracks)
    if (dragged == target)
      return;
  // Only the list changes: the order shown is not written anywhere.
  for (TListItem* dragged : DraggedTracks) {
    // The target's index is asked anew for each row, since every insertion and deletion can shift
    // it. The rows therefore land just above the target in their old order: dragging A and B onto
    // D in A B C D gives C A B D.
    TListItem* copy = lvWaveFiles->Items()->Insert(target->Index());
    CopyItem(dragged, copy);
    if (PlayingItem == dragged)
      PlayingItem = copy;
    // The original goes only after its contents and the playing mark have passed to the copy.
    dragged->Delete();
  }
  DraggedTracks.clear();
}

void TdgItemFilter::lvWaveFilesEndDrag(TObject*, TObject* Target, int, int)
{
  // This runs for a successful drop as well as an abandoned one, so the drag state is cleared
  // before the target is looked at.
  tracksDragging_ = false;
  DraggedTracks.clear();
  if (Target)
    return;
  // Dropped nowhere: back to the rack and disc the drag started from.
  bool known = false;
  // Only the pointer is compared, without looking into the node, because the rack may have been
  // removed from the tree since the drag began.
  for (int i = 0; i < tvCDRack->Items()->Count() && !known; ++i)
    known = tvCDRack->Items()->Item(i) == DragStartRack;
  if (!known || !DragStartRack)
    return;
  {
    // The disc the drag started from is listed below, not the rack's first.
    TReentryGuard placing(placingRacks_);
    tvCDRack->SetSelected(DragStartRack);
  }
  CurrentRack = DragStartRack;
  CurrentVcdIni.clear();
  // The disc is found by its folder name: for a description in "disc01\vcd.ini" the directory is
  // taken first and then its last part, "disc01".
  ListDiscs(ExtractFileName(ExtractFileDir(DragStartVcdIni)), 0);
}

void TdgItemFilter::lvVCDsDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept)
{
  Accept = Source == lvWaveFiles;
}

void TdgItemFilter::lvVCDsDragDrop(TObject*, TObject* Source, int X, int Y)
{
  TListItem* disc = lvVCDs->GetItemAt(X, Y);
  if (Source != lvWaveFiles || !disc || DraggedTracks.empty())
    return;
  const AnsiString target = DiscFolderOf(disc) + "\\vcd.ini";
  // Dropping on the disc the tracks came from does nothing. The comparison uses the disc of the
  // drag's start, as another may be current by now.
  if (SameFileName(target, DragStartVcdIni))
    return;
  const AnsiString first = DraggedTracks.front()->SubItems()->Strings(siTitle);
  const int count = static_cast<int>(DraggedTracks.size());
  const AnsiString what = count == 1 ? Format("「 %S 」 を", {first})
                                     : Format("「 %S 」 はじめ %D 本の曲を", {first, count});
  if (MyMessageDlg(what + "\r\n\r\n" +
                       Format("ここの仮想ディスク [ %S ] に追加します", {disc->Caption()}) +
                       "\r\n\r\n" + "よろしいか？",
                   mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  TStringList entries;
  for (TListItem* track : DraggedTracks) {
    // Each entry is the path and title as comma text, which quotes them where needed, so commas or
    // spaces in a title survive. The length goes along as the entry's object, again a plain
    // number.
    TStringList fields;
    fields.Add(MediaPathOf(track));
    fields.Add(track->SubItems()->Strings(siTitle));
    entries.AddObject(fields.CommaText(),
                      reinterpret_cast<TObject*>(track->SubItems()->Objects(siTime)));
  }
  DraggedTracks.clear();
  // Taken while the item is still at hand; listing the discs again below must not depend on it or
  // on the dragged rows.
  const AnsiString discName = disc->Caption();
  SelectFileIndex =
      RegisterMediaFiles(target, &entries, main_ ? main_->DiscCodePrefix() : AnsiString(),
                         IncludeTrailingBackslash(main_ ? main_->GetPlayerDir() : ExeFolder()));
  // A negative index means nothing is listed again. Otherwise the index, counted from 0, is turned
  // into a number counted from 1: index 0 asks for file 1.
  if (SelectFileIndex >= 0) {
    CurrentVcdIni.clear();
    ListDiscs(discName, SelectFileIndex + 1);
  }
}

// ---- renaming and removing -----------------------------------------------------------------

void TdgItemFilter::RenameTrack(int FileNumber, const AnsiString& Title)
{
  if (CurrentVcdIni.empty() || !FileExists(CurrentVcdIni))
    return;
  // Only the selected row can supply the running number that PlayCDs.ini needs. If it shows
  // another file, the title goes to the description alone and no row is changed.
  TListItem* item = lvWaveFiles->Selected();
  if (item && FileNumberOf(item) != FileNumber)
    item = nullptr;
  const AnsiString code = DescriptionCode(CurrentVcdIni);
  // PlayCDs.ini is keyed by the track's running number, as the list reads it.
  const AnsiString playCds = PlayCDsIni(code);
  if (item && !playCds.empty() && FileExists(playCds)) {
    TIniFile ini(playCds);
    ini.WriteString(code, TrackKey(RunningNumberOf(item)), Title);
  }
  TDataFile* data = new TDataFile(CurrentVcdIni);
  // This title belongs to the file, so other tracks of the same file show it too after a reload,
  // unless PlayCDs.ini has a key of their own for them.
  data->WriteString("titles", IntToStr(FileNumber), Title);
  // The call also frees the object, so data must not be used afterwards.
  data->SaveAndFree();
  if (item)
    item->SubItems()->SetStrings(siTitle, Title);
}

void TdgItemFilter::RemoveTrackRegistrations()
{
  if (lvWaveFiles->SelCount() == 0 || CurrentVcdIni.empty() || !FileExists(CurrentVcdIni))
    return;
  if (MyMessageDlg(AnsiString("登録を取り消しますか？") + "\r\n\r\n\r\n" +
                       "登録を取り消しても、タイトルやウェーブファイルは削除されません",
                   mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  TDataFile* data = new TDataFile(CurrentVcdIni);
  TStringList lines, files;
  data->ReadSection("tracks", lines);
  data->ReadSection("files", files);
  // One flag for each line of the tracks section, including lines that made no row, so that
  // indexes match the lines and not the rows.
  std::vector<bool> dropped(static_cast<std::size_t>(lines.Count()), false);
  // Goes from the last row to the first, so that deleting one does not shift those still to be
  // visited.
  for (int i = lvWaveFiles->Items()->Count() - 1; i >= 0; --i) {
    TListItem* item = lvWaveFiles->Items()->Item(i);
    if (!item->Selected())
      continue;
    const int line = TrackLineOf(item);
    // The section has just been read afresh. A line is dropped only if it still names the file
    // that the row shows; if it has changed in the meantime, it is kept.
    if (line >= 1 && line <= lines.Count() &&
        StrToIntDef(lines.ValueFromIndex(line - 1), 0) == FileNumberOf(item))
      dropped[static_cast<std::size_t>(line - 1)] = true;
    if (PlayingItem == item)
      PlayingItem = nullptr;
    item->Delete();
  }
  TStringList kept;
  // The kept lines are numbered again without gaps: dropping the second of 1=4, 2=7, 3=5 leaves
  // 1=4, 2=5. The files section is untouched, so the file numbers remain valid.
  for (int i = 0; i < lines.Count(); ++i)
    if (!dropped[static_cast<std::size_t>(i)])
      kept.Add(IntToStr(kept.Count() + 1) + "=" + lines.ValueFromIndex(i));
  // Must be read before SaveAndFree, since the title renumbering below still needs the code.
  const AnsiString code = data->ReadString("system", "code", "code error");
  data->EraseSection("tracks");
  data->WriteSection("tracks", kept);
  data->SaveAndFree();
  RenumberTrackTitles(code, lines, dropped, files.Count());
  // The running numbers changed: the list is read again from what was written.
  LoadTracks(-1, true);
}

// Lines are the tracks as they were before the removal, and Dropped must hold one flag for each of
// them. FileCount has to be the same count LoadTracks tests against, or the running numbers
// computed here would differ from those in the list.
void TdgItemFilter::RenumberTrackTitles(const AnsiString& Code, const TStringList& Lines,
                                        const std::vector<bool>& Dropped, int FileCount)
{
  const AnsiString playCds = PlayCDsIni(Code);
  if (playCds.empty() || !FileExists(playCds))
    return;
  // PlayCDs.ini keys a title by the track's running number, which counts only the lines that
  // name a registered file: each kept track takes its title along to its new number.
  std::vector<std::pair<int, int>> moves;  // old running number -> new one (0: dropped)
  int before = 0, after = 0;
  for (int i = 0; i < Lines.Count(); ++i) {
    // With three files, the values 2, 9, 1, 3 and the first line dropped, the moves are 1 to 0, 2
    // to 1 and 3 to 2. The line with 9 never had a running number and gets none here.
    const int f = StrToIntDef(Lines.ValueFromIndex(i), 0);
    if (f < 1 || f > FileCount)
      continue;
    ++before;
    const bool gone = Dropped[static_cast<std::size_t>(i)];
    moves.emplace_back(before, gone ? 0 : ++after);
  }
  TIniFile ini(playCds);
  TStringList names;
  // All titles are read before any key is deleted, so the writes below work from the old state.
  ini.ReadSectionValues(Code, &names);
  const TValuesByName titles(names);
  // Every key whose number changes is deleted before the first title is written. Otherwise a kept
  // track without a title of its own would inherit the one that stood under its new number,
  // instead of falling back to the file's title.
  for (const auto& move : moves)
    if (move.first != move.second)
      ini.DeleteKey(Code, TrackKey(move.first));
  for (const auto& move : moves) {
    const AnsiString key = TrackKey(move.first);
    if (move.second != 0 && move.first != move.second && titles.Has(key))
      ini.WriteString(Code, TrackKey(move.second), titles.Value(key));
  }
}

// ---- the player bar ------------------------------------------------------------------------

void TdgItemFilter::PlayTrack(TListItem* Item)
{
  // PlayNeighbourTrack passes null when there is no further track, which ends here without
  // touching the current playback.
  if (!Item)
    return;
  const AnsiString path = MediaPathOf(Item);
  if (!FileExists(path)) {
    ShowMessage(path + "\r\n\r\n" + "ファイルが見つかりません");
    return;
  }
  Item->SetSelected(true);
  lvWaveFiles->SetItemFocused(Item);
  if (MediaKindOfFile(path) == "video") {
    // A video opens in the desktop's player, as a document; nothing is ever run from a disc.
    ShellOpenDocument(path);
    return;
  }
  try {
    // The player is closed before it gets another file. The progress bar takes its range from the
    // opened length, so positions can be set on it unconverted, and the notification is requested
    // before Play so that ViewerPlayerNotify can go on to the next track.
    ViewerPlayer->Close();
    ViewerPlayer->SetFileName(path);
    ViewerPlayer->Open();
    ProgressBar1->SetMax(ViewerPlayer->Length());
    ProgressBar1->SetPosition(0);
    ViewerPlayer->SetNotify(true);
    ViewerPlayer->Play();
  } catch (...) {
    // The list stays usable whatever the player says.
  }
  // Reached even when the player failed, so the previous and next buttons continue from this row.
  // If nothing is playing, the timer switches itself off at its next tick.
  ShowPlayingCaption(Item->Index());
  Item->MakeVisible(false);
  lvWaveFiles->SetItemFocused(Item);
  PlayingItem = Item;
  tmMediaPlayer->SetEnabled(true);
}

void TdgItemFilter::ShowPlayingCaption(int Index)
{
  // Remembered for ViewerPlayerNotify, which looks for the next track from this index.
  PlayingIndex = Index;
  const AnsiString rack = tvCDRack->Selected() ? tvCDRack->Selected()->Text() : AnsiString();
  const AnsiString disc = lvVCDs->Selected() ? lvVCDs->Selected()->Caption() : AnsiString();
  TListItem* item = Index >= 0 && Index < lvWaveFiles->Items()->Count()
                        ? lvWaveFiles->Items()->Item(Index)
                        : nullptr;
  SetCaption(Format("%S / %s / %s",
                    {rack, disc, item ? item->SubItems()->Strings(siTitle) : AnsiString()}));
}

void TdgItemFilter::PlayNeighbourTrack(int Direction)
{
  TListItems* items = lvWaveFiles->Items();
  // With nothing playing, the start lies just outside the list: stepping forward from -1 gives the
  // first row, stepping back from Count gives the last.
  const int from = PlayingItem ? PlayingItem->Index() : (Direction > 0 ? -1 : items->Count());
  TListItem* next = nullptr;
  // With fewer than two rows selected the step goes through the whole list, and the old selection
  // is cleared so that only the new row is selected. With several selected, only those are visited
  // and the selection stays. Neither way wraps round at the ends.
  if (lvWaveFiles->SelCount() < 2) {
    const int i = from + Direction;
    if (i >= 0 && i < items->Count())
      next = items->Item(i);
    if (next)
      lvWaveFiles->ClearSelection();
  } else {
    for (int i = from + Direction; i >= 0 && i < items->Count() && !next; i += Direction)
      if (items->Item(i)->Selected())
        next = items->Item(i);
  }
  PlayTrack(next);
}

void TdgItemFilter::ViewerPlayerNotify(TObject*)
{
  const TMPModes mode = ViewerPlayer->Mode();
  tmMediaPlayer->SetEnabled(mode == mpPlaying);
  // Rack and disc can be changed only while the player is stopped, because a change would replace
  // the list being played.
  lvVCDs->SetEnabled(mode == mpStopped);
  tvCDRack->SetEnabled(mode == mpStopped);
  if (ViewerPlayer->NotifyValue() != nvSuccessful || lvWaveFiles->SelCount() == 0)
    return;
  TListItems* items = lvWaveFiles->Items();
  int next = -1;
  // Looks for the next selected row after the playing one, then from the top up to and including
  // it. With rows 1 and 4 selected, 4 is followed by 1; a single selected track repeats.
  for (int i = PlayingIndex + 1; i < items->Count() && next < 0; ++i)
    if (items->Item(i)->Selected())
      next = i;
  for (int i = 0; i <= PlayingIndex && i < items->Count() && next < 0; ++i)
    if (items->Item(i)->Selected())
      next = i;
  if (next < 0)
    return;
  // Counted before the two-second wait, so that a change in the number of rows can be noticed
  // after it.
  const int count = items->Count();
  if (main_ && !main_->InterruptibleWait(2000))
    return;
  // The list may have changed, or the viewer closed, while the wait let the learner act.
  if (viewerClosed_ || items->Count() != count || next >= items->Count())
    return;
  PlayTrack(items->Item(next));
}

void TdgItemFilter::lvWaveFilesDblClick(TObject*)
{
  PlayTrack(lvWaveFiles->Selected());
}

void TdgItemFilter::SpeedButton8Click(TObject*)
{
  PlayTrack(lvWaveFiles->Selected());
}

void TdgItemFilter::SpeedButton19Click(TObject*)
{
  PlayNeighbourTrack(-1);
}

void TdgItemFilter::SpeedButton21Click(TObject*)
{
  PlayNeighbourTrack(1);
}

namespace {

bool HasMediaOpen(TOrvaMediaPlayer* Player)
{
  // The file name is tested first, so the mode is not asked for when no file has been set.
  return !Player->FileName().empty() && Player->Mode() != mpNotReady;
}

}  // namespace

void TdgItemFilter::SpeedButton22Click(TObject*)
{
  if (!HasMediaOpen(ViewerPlayer))
    return;
  // The position is read before Stop, as the jump is reckoned from where playback was.
  const int position = ViewerPlayer->Position();
  ViewerPlayer->Stop();
  // Goes back 5000 units, five seconds where positions are milliseconds, but not before the start:
  // 12000 becomes 7000 and 3000 becomes 0.
  ViewerPlayer->SetStartPos(std::max(0, position - 5000));
  ViewerPlayer->SetNotify(true);
  ViewerPlayer->Play();
  tmMediaPlayer->SetEnabled(true);
}

void TdgItemFilter::SpeedButton20Click(TObject*)
{
  if (!HasMediaOpen(ViewerPlayer))
    return;
  const int position = ViewerPlayer->Position();
  ViewerPlayer->Stop();
  // Does not go past the end: with a length of 60000, 58000 becomes 60000.
  ViewerPlayer->SetStartPos(std::min(ViewerPlayer->Length(), position + 5000));
  ViewerPlayer->SetNotify(true);
  ViewerPlayer->Play();
  tmMediaPlayer->SetEnabled(true);
}

void TdgItemFilter::SpeedButton9Click(TObject*)
{
  if (HasMediaOpen(ViewerPlayer))
    ViewerPlayer->Pause();
}

void TdgItemFilter::SpeedButton11Click(TObject*)
{
  if (HasMediaOpen(ViewerPlayer))
    ViewerPlayer->Stop();
}

void TdgItemFilter::tbVolumeChange(TObject*)
{
  // Sets the wave output line of the Windows mixer, so the slider is not limited to this player.
  SetMixerVolume(tbVolume->Position(), MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
}

void TdgItemFilter::tmMediaPlayerTimer(TObject*)
{
  const bool open = HasMediaOpen(ViewerPlayer);
  const TMPModes mode = open ? ViewerPlayer->Mode() : mpNotReady;
  // Done before the early return below, so the tick that finds the player stopped releases the
  // lists and then ends the timer. While it is paused they stay disabled.
  lvVCDs->SetEnabled(!open || mode == mpStopped);
  tvCDRack->SetEnabled(!open || mode == mpStopped);
  if (mode != mpPlaying && mode != mpRecording) {
    tmMediaPlayer->SetEnabled(false);
    return;
  }
  const int position = ViewerPlayer->Position();
  const int track = PlayingItem ? RunningNumberOf(PlayingItem) : 0;
  lbTrack->SetCaption(TrackTimerText(track, position, ViewerPlayer->TimeFormat() == tfFrames));
  ProgressBar1->SetPosition(position);
}

// For milliseconds, track 2 at 185340 gives "[2] 3:5:3"; the parts are not padded. Frames count as
// 14 a second and 840 a minute: position 1000 gives 1 minute, 11 seconds and, from the 6 frames
// left over, 4 tenths.
AnsiString TdgItemFilter::TrackTimerText(int Track, int Position, bool Frames)
{
  int minutes, seconds, tenths;
  if (Frames) {
    minutes = Position / 840;
    seconds = (Position / 14) % 60;
    tenths = (Position % 14) * 10 / 14;
  } else {
    minutes = Position / 60000;
    seconds = (Position / 1000) % 60;
    tenths = (Position % 1000) / 100;
  }
  return Format("[%D] %D:%D:%D", {Track, minutes, seconds, tenths});
}

void TdgItemFilter::CloseCDViewer()
{
  // Set first, so that a ViewerPlayerNotify still in its wait finds the viewer closed and starts
  // no further track.
  viewerClosed_ = true;
  tmMediaPlayer->SetEnabled(false);
  if (ViewerPlayer && HasMediaOpen(ViewerPlayer)) {
    ViewerPlayer->Stop();
    ViewerPlayer->Close();
  }
}
