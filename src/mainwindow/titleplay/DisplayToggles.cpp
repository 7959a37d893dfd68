// TForm1: how a title is shown rather than played: the pane choices of a title selected in the
// title list, the details bar, the title thumbnails, the item lists' font, the wheel over the
// title page, media added to a virtual CD, documents and the small handlers of the title page.
#include "mainwindow/PlayU.h"

#include "foundation/data/DataFile.h"

#include "foundation/controls/Floater.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <memory>

// ---- the pane choices --------------------------------------------------------------------------

namespace {

// These two values are image indexes: the pane setters below swap an action's picture between
// them, so on and off show in the picture and the action's checked state is not touched.
const int kPaneOn = 61;
const int kPaneOff = 60;

}  // namespace

// The flag and the action's picture change together here; writing DispMainText directly would
// leave the old picture showing. The setter does not look at DispMainTextEnabled, so a caller must
// itself avoid turning on a pane the title has nothing for.
void TForm1::SetDispMainText(bool Value)
{
  DispMainText = Value;
  acDispMainText->SetImageIndex(Value ? kPaneOn : kPaneOff);
}

void TForm1::SetDispSubText(bool Value)
{
  DispSubText = Value;
  acDispSubText->SetImageIndex(Value ? kPaneOn : kPaneOff);
}

void TForm1::SetDispSubCom(bool Value)
{
  DispSubCom = Value;
  acDispSubCom->SetImageIndex(Value ? kPaneOn : kPaneOff);
}

void TForm1::SetDispPicture(bool Value)
{
  DispPicture = Value;
  acDispPicture->SetImageIndex(Value ? kPaneOn : kPaneOff);
}

// Being available is kept apart from being shown: disabling leaves DispMainText and its picture as
// they were, which is why FillPaneChoices sets both.
void TForm1::EnableDispMainText(bool Value)
{
  DispMainTextEnabled = Value;
  acDispMainText->SetEnabled(Value);
}

void TForm1::EnableDispSubText(bool Value)
{
  DispSubTextEnabled = Value;
  acDispSubText->SetEnabled(Value);
}

void TForm1::EnableDispSubCom(bool Value)
{
  DispSubComEnabled = Value;
  acDispSubCom->SetEnabled(Value);
}

void TForm1::EnableDispPicture(bool Value)
{
  DispPictureEnabled = Value;
  acDispPicture->SetEnabled(Value);
}

void TForm1::SetDispMainTextCaption(const AnsiString& Value)
{
  DispMainTextCaption = Value;
  acDispMainText->SetCaption(Value);
}

void TForm1::SetDispSubTextCaption(const AnsiString& Value)
{
  DispSubTextCaption = Value;
  acDispSubText->SetCaption(Value);
}

void TForm1::SetDispSubComCaption(const AnsiString& Value)
{
  DispSubComCaption = Value;
  acDispSubCom->SetCaption(Value);
  // The comment pane's caption also stands on this button, which may be absent.
  if (tbDispSubComment)
    tbDispSubComment->SetCaption(Value);
}

void TForm1::SetDispPictureCaption(const AnsiString& Value)
{
  DispPictureCaption = Value;
  acDispPicture->SetCaption(Value);
}

// Works in three steps: captions from the title's header with a default for each, then a scan of
// the cards for what the title contains, then the shown state. A pane is turned on only if the
// title has content for it, whatever the header asks.
void TForm1::FillPaneChoices(const TPlayPackage& Title)
{
  SetDispMainTextCaption(Title.HeaderValueDef("DsMain", "英文"));
  SetDispSubTextCaption(Title.HeaderValueDef("DsSub", "和文"));
  SetDispSubComCaption(Title.HeaderValueDef("DsCom", "メモ"));
  SetDispPictureCaption(Title.HeaderValueDef("DsPic", "画像"));
  // A title without cards leaves these three false, so its text panes end up both disabled and
  // off.
  bool main = false, sub = false, comment = false;
  for (int i = 0; i < Title.Cards.Count(); ++i) {
    const TPlayCardItem item = Title.Cards.Item(i);
    // Trim keeps a text of nothing but blanks from counting as content.
    main = main || !Trim(item.MainText).empty();
    sub = sub || !Trim(item.SubText).empty();
    comment = comment || CardHasEES(item);
  }
  // The picture place shows a video too: a title whose phrases play from a video has it.
  const bool picture = Title.HasPictures() || HasVideo(Title.Cards, MainPlayer);
  EnableDispMainText(main);
  EnableDispSubText(sub);
  EnableDispSubCom(comment);
  EnableDispPicture(picture);
  // STxShw governs the sub text and the comment together: Off hides both, whatever ComShw holds.
  const bool subShown = !SameText(Title.GetHeaderValue("STxShw"), "Off");
  // An empty ComShw allows both panes; otherwise J allows the sub text and E the comment. For
  // example "j" becomes "J" and shows the sub text alone, "EJ" shows both, and a value with
  // neither letter shows neither.
  const AnsiString order = UpperCase(Title.GetHeaderValue("ComShw"));
  SetDispMainText(main && !SameText(Title.GetHeaderValue("MTxShw"), "Off"));
  SetDispSubText(sub && subShown && (order.empty() || AnsiPos("J", order) > 0));
  SetDispSubCom(comment && subShown && (order.empty() || AnsiPos("E", order) > 0));
  // The default is the reverse of the text panes: an empty ImgShw leaves the picture off, though
  // its action stays enabled when there is a picture or video.
  SetDispPicture(picture && SameText(Title.GetHeaderValue("ImgShw"), "On"));
}

// ---- the details bar ---------------------------------------------------------------------------

void TForm1::tbShowDetailsBarClick(TObject* Sender)
{
  // A Sender that is null or not a control falls back to the bar's usual button, so the placing
  // below has something to measure from.
  auto* button = dynamic_cast<TControl*>(Sender);
  if (!button)
    button = tbShowDetailsBar;
  // Goes through screen coordinates because the button may sit inside nested parents; the result
  // is its left edge in the form's client area.
  const int x = ScreenToClient(button->ClientToScreen(TPoint(0, 0))).x;
  const int parentWidth = cbDetailsBar->Parent() ? cbDetailsBar->Parent()->ClientWidth() : 0;
  const int width = cbDetailsBar->Width();
  // Centres the bar on the button's left edge, kept 8 pixels inside both sides. With a bar of 300
  // in a parent of 1000, x = 100 gives -50, raised to 8, and x = 950 gives 800, cut to 692. The
  // right limit is applied last, so it wins when the parent is too narrow for both.
  cbDetailsBar->SetLeft(std::min(parentWidth - width - 8, std::max(8, x - width / 2)));
  cbDetailsBar->SetTop(pnControl->Top());
  cbDetailsBar->Show();
  cbDetailsBar->SetFloating(true);
  const bool tree = tvTitles->Focused();
  TTreeNode* node = tvTitles->Selected();
  // True only for a node below the top level while the tree has the focus; top-level nodes can be
  // neither renamed nor deleted from the bar.
  const bool inner = tree && node && node->Parent();
  if (acStorageChangeName)
    acStorageChangeName->SetEnabled(inner);
  if (acStorageDelete)
    acStorageDelete->SetEnabled(inner);
  if (tbStorageCreate)
    tbStorageCreate->SetEnabled(tree);
  if (tbChangeArchive)
    tbChangeArchive->SetEnabled(tree);
  if (tbTitleFolderRev)
    tbTitleFolderRev->SetEnabled(true);
  // Deleting a title follows the focus of the title list, whereas the storage buttons above follow
  // that of the tree.
  if (tbDeleteTitle)
    tbDeleteTitle->SetEnabled(lvTitles->Focused());
}

void TForm1::cbDetailsBarMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button == mbLeft)
    cbDetailsBar->StartMoveDrag(X, Y);
}

void TForm1::ToolButton25Click(TObject*)
{
  cbDetailsBar->Hide();
}

void TForm1::pmPlayPopup(TObject*)
{
  miPlay->SetEnabled(lvTitles->SelCount() == 1);
}

// ---- title thumbnails --------------------------------------------------------------------------

void TForm1::FillPictureImageList(TImageList* Images, TStringList* Files, int Height, int Width)
{
  // Old images go first, so a null Files or a size that is not positive leaves the list empty.
  Images->Clear();
  if (Width > 0 && Height > 0) {
    // The list's size must equal that of the bitmaps added below, so it is set before the first
    // one.
    Images->SetWidth(Width);
    Images->SetHeight(Height);
  }
  for (int i = 0; Files && i < Files->Count(); ++i) {
    if (Width <= 0 || Height <= 0)
      continue;
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(TRect(0, 0, Width, Height));
    TPicture picture;
    // Stays false for a missing file, a failed load or a picture without size; the cell then goes
    // in as drawn so far, without a mask.
    bool drawn = false;
    if (FileExists(Files->Strings(i))) {
      try {
        picture.LoadFromFile(Files->Strings(i));
        const int pw = picture.Width(), ph = picture.Height();
        // Besides skipping empty pictures, this guards the divisions by pw and ph.
        if (pw > 0 && ph > 0) {
          int w = Width, h = Height;
          // Compares the proportions by cross-multiplying, in long long so large pictures do not
          // overflow. In a 120 by 90 cell, a 100 by 200 picture gives 9000 < 24000, so the height
          // is filled and w = 100 * 90 / 200 = 45. A 400 by 100 picture takes the other branch:
          // full width and h = 30. The max keeps a very thin picture at least one pixel wide or
          // high.
          if (static_cast<long long>(pw) * Height < static_cast<long long>(ph) * Width)
            w = std::max(1, static_cast<int>(static_cast<long long>(pw) * Height / ph));
          else
            h = std::max(1, static_cast<int>(static_cast<long long>(ph) * Width / pw));
          // The rest of the cell is split evenly: w = 45 in a width of 120 gives left = 37, and
          // the black ground shows on both sides.
          const int left = (Width - w) / 2, top = (Height - h) / 2;
          canvas->StretchDraw(TRect(left, top, left + w, top + h), picture.Graphic());
          // A white frame one pixel round the picture.
          canvas->Brush()->SetStyle(bsClear);
          canvas->Pen()->SetColor(clWhite);
          // The clear brush keeps the rectangle from painting over the picture. Where the picture
          // fills the cell's width or height, the frame's edges on those sides fall outside the
          // bitmap.
          canvas->Rectangle(left - 1, top - 1, left + w + 1, top + h + 1);
          drawn = true;
        }
      } catch (const Exception&) {}
    }
    // A picture that is missing or unreadable still takes its place, so image i is file i's.
    if (drawn)
      Images->AddMasked(&bitmap, clWhite);
    else
      Images->Add(&bitmap, nullptr);
  }
}

// ---- the item lists' font ----------------------------------------------------------------------

void TForm1::SetListFontSize(int Size)
{
  // A list that does not exist is passed over; the others share one size.
  for (TListView* view : {lvPhrases, lvCDTrack, lvForPlay, lvVCDTrack})
    if (view)
      view->Font()->SetSize(Size);
}

void TForm1::acListFontBigExecute(TObject*)
{
  // While the monitor's main text has the focus the command enlarges that text, and the lists keep
  // their size.
  if (Monitor && Monitor->MainEditFocused()) {
    Monitor->MainFontBigger();
    return;
  }
  // The phrase list's size is the base for all four lists, so lists that differed become equal. At
  // 32 the command changes nothing more.
  SetListFontSize(std::min(32, lvPhrases->Font()->Size() + 1));
}

void TForm1::acListFontSmallExecute(TObject*)
{
  if (Monitor && Monitor->MainEditFocused()) {
    Monitor->MainFontSmaller();
    return;
  }
  // The same base as for enlarging, with 4 as the smallest size.
  SetListFontSize(std::max(4, lvPhrases->Font()->Size() - 1));
}

// ---- the wheel over the title page -------------------------------------------------------------

namespace {

// Takes a screen point. The right and bottom edges are outside: a control 100 wide at 50 covers x
// from 50 to 149. A null or hidden control contains no point.
bool ContainsScreenPoint(const TControl* control, const TPoint& at)
{
  if (!control || !control->Showing())
    return false;
  const TPoint origin = control->ClientToScreen(TPoint(0, 0));
  return at.x >= origin.x && at.y >= origin.y && at.x < origin.x + control->Width() &&
         at.y < origin.y + control->Height();
}

// Gives the row drawn just below the node: its first child if it is expanded, otherwise the next
// sibling of the node or of its nearest ancestor that has one. Null means the last row.
TTreeNode* NextShownNode(TTreeNode* node)
{
  if (node->HasChildren() && node->Expanded())
    return node->getFirstChild();
  for (TTreeNode* n = node; n; n = n->Parent())
    if (TTreeNode* next = n->getNextSibling())
      return next;
  return nullptr;
}

// The reverse step: the previous sibling's last visible descendant, or the parent when there is no
// previous sibling. Null means the first row.
TTreeNode* PreviousShownNode(TTreeNode* node)
{
  TTreeNode* prev = node->getPrevSibling();
  if (!prev)
    return node->Parent();
  while (prev->HasChildren() && prev->Expanded())
    prev = prev->GetLastChild();
  return prev;
}

}  // namespace

// Scrolls whatever list lies under the pointer, with no regard to the focus. True means the wheel
// was used up, and that holds over the tree even when it cannot scroll further, so the event does
// not go on to something else.
bool TForm1::ScrollTitlePageByWheel(bool Down, const TPoint& MousePos)
{
  if (!pnControl->Visible() || pcControl->ActivePage() != tsTitleList)
    return false;
  if (ContainsScreenPoint(lvTitles, MousePos)) {
    lvTitles->Scroll(0, Down ? 20 : -20);
    return true;
  }
  if (ContainsScreenPoint(tvTitles, MousePos)) {
    if (TTreeNode* top = tvTitles->TopItem()) {
      TTreeNode* next = Down ? NextShownNode(top) : PreviousShownNode(top);
      if (next)
        tvTitles->SetTopItem(next);
    }
    return true;
  }
  return false;
}

void TForm1::FormMouseWheelDown(TObject*, TShiftState, const TPoint& MousePos, bool& Handled)
{
  // Handled is only ever set to true here; outside the two lists it keeps the value it came with.
  if (ScrollTitlePageByWheel(true, MousePos))
    Handled = true;
}

void TForm1::FormMouseWheelUp(TObject*, TShiftState, const TPoint& MousePos, bool& Handled)
{
  if (ScrollTitlePageByWheel(false, MousePos))
    Handled = true;
}

// ---- helpers other commands call ---------------------------------------------------------------

char TForm1::FindDriveOfTitleDisc()
{
  return ' ';
}

void TForm1::OpenDocument(const AnsiString& FileName, const AnsiString& Anchor, bool KeepOpen)
{
  // Another program's window is never closed from here: the page opens again in the browser,
  // which shows it in the window it chooses.
  (void)KeepOpen;
  OpenDocumentAt(FileName, Anchor);
}

// Asks for a virtual CD name, enters the files in that disc's vcd.ini, rereads the current disc's
// description and then opens the viewer on the disc that received them. Cancelling the first
// dialog, or confirming an empty name, ends it before anything is registered.
void TForm1::RegisterDroppedMedia(TStringList* Media)
{
  // Static, so the next call offers the name last confirmed; a cancelled dialog leaves it
  // unchanged.
  static AnsiString lastName;
  if (!Windows || !Media || Media->Count() == 0)
    return;
  SetContentsTableDisc("");
  int result = 0;
  {
    std::unique_ptr<IItemFilter> filter = Windows->NewItemFilter(this);
    filter->SetMode(4);
    filter->SetVirtualCDName(lastName);
    filter->SetMediaFiles(*Media);
    if (filter->ShowModal() != mrOk)
      return;
    lastName = filter->VirtualCDName();
  }
  // The name serves as a folder path, so "a/b" becomes "a\b"; lastName keeps the form in which it
  // was entered.
  const AnsiString name = StringReplace(lastName, "/", "\\", rfReplaceAll);
  if (name.empty())
    return;
  {
    SetContentsTableDisc(name);
    const AnsiString folder = GetVirtualCDDir(name, CurrentDrive);
    // The folder has to exist before vcd.ini is written into it.
    if (!DirectoryExists(folder))
      ForceDirectories(folder);
    // A negative result means failure; any other is the index the viewer selects further down.
    result = RegisterMediaFiles(folder + "\\vcd.ini", Media, DiscCodePrefix(), GetPlayerPath());
  }
  if (result < 0) {
    ShowMessage("インストールに失敗しました");
    return;
  }
  const AnsiString ini = GetVirtualCDDir(DiscFolder, CurrentDrive) + "\\vcd.ini";
  if (FileExists(ini)) {
    // The description is a compressed data file, read as such.
    TDataFile* file = new TDataFile(ini);
    // The code is taken before the file object is given up, since SetCurrentDisc needs it
    // afterwards.
    const AnsiString code = file->ReadString("system", "code", "");
    // Must come before SaveAndFree: this file was opened just to be read. The pointer is not to be
    // used after that call.
    file->NoSave = true;
    file->SaveAndFree();
    GetVirtualCDDataExecute(DiscFolder, false);
    SetCurrentDisc(code);
  }
  // The viewer opens on the disc the media went into, with the first added file's track.
  std::unique_ptr<IItemFilter> rack = Windows->NewItemFilter(this);
  rack->SetMode(6);
  rack->SetFolder(name);
  rack->SetSelectFileIndex(result);
  if (rack->ShowModal() == mrOk) {
    // The folder is copied out first because reset destroys the dialog, which is gone before the
    // disc is loaded.
    const AnsiString chosen = rack->Folder();
    rack.reset();
    GetVirtualCDDataExecute(chosen, true);
    return;
  }
  rack.reset();
  // Without a choice in the viewer the current disc is loaded again, so that added tracks appear,
  // but only if a virtual CD is what is open.
  if (CurrentDriveState == dsVirtualCD)
    GetVirtualCDDataExecute(DiscFolder, true);
}

// ---- small handlers ----------------------------------------------------------------------------

void TForm1::lvVCDTrackSelectItem(TObject*, TListItem* Item, bool)
{
  // Ignores changes that come while the form is closing, and selections of several rows or none.
  if (Closing || !Monitor || lvVCDTrack->SelCount() != 1 || !Item)
    return;
  lvVCDTrack->SetItemFocused(Item);
}

void TForm1::miVCDDispWaveClick(TObject* Sender)
{
  if (auto* item = dynamic_cast<TMenuItem*>(Sender))
    item->SetChecked(true);
}

void TForm1::N101Click(TObject*)
{
  // The panel is looked up by name, and the cast gives null if it is not there; the video panel is
  // hidden either way. N102Click does the opposite.
  if (auto* panel = dynamic_cast<TControl*>(FindComponent("pnEditPro")))
    panel->Show();
  pnFloatingVideo->Hide();
}

void TForm1::N102Click(TObject*)
{
  if (auto* panel = dynamic_cast<TControl*>(FindComponent("pnEditPro")))
    panel->Hide();
  pnFloatingVideo->Show();
}

void TForm1::TabSheet7Show(TObject*)
{
  pnControl->SetHeight(230);
}

void TForm1::spTitlesMoved(TObject*)
{
  // Brings the tree back to the splitter's minimum when a move has left it narrower.
  if (tvTitles->Width() < spTitles->MinSize())
    tvTitles->SetWidth(spTitles->MinSize());
}

void TForm1::sbPlayerListFloaterClick(TObject*)
{
  if (Floater)
    Floater->ToggleFloating();
}

void TForm1::miLightDictateClick(TObject*)
{
  StartUsingMode(umLightDictate);
}

void TForm1::acFileRecordExecute(TObject*)
{
  // The title page's history button is where the recent titles drop down.
  tbRirekiOpenClick(tbRirekiOpen);
}
