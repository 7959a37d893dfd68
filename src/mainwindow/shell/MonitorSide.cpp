// TForm1: what the monitor asks of the main window when it takes the screen and gives it back,
// and the title page's way into playing with the monitor in front.
#include "mainwindow/PlayU.h"
#include "foundation/data/Consts.h"

#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/controls/PlayU2.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <vector>

void TForm1::HideMainWindow()
{
  SetVisible(false);
}

void TForm1::ShowMainWindow()
{
  SetVisible(true);
}

// The mode is set before the window shows, as in ReturnFromMonitor, so a hidden window comes up
// already in its listening mode.
void TForm1::ReturnToListening()
{
  SetUsingMode(umListen);
  SetVisible(true);
}

// 0 stands for the first choice and also for no answer: a missing group, or one with nothing
// selected (item index -1), counts as the first item. TrainingOrderOfPlayer follows the same rule
// for its own group.
int TForm1::TrainingOrderOfDisc() const
{
  return rgVCDTrainingOrder ? std::max(0, rgVCDTrainingOrder->ItemIndex()) : 0;
}

int TForm1::TrainingOrderOfPlayer() const
{
  return rgTrainingOrder ? std::max(0, rgTrainingOrder->ItemIndex()) : 0;
}

void TForm1::ReturnFromMonitor()
{
  SetUsingMode(0);
  // Showing the window hides both its panels; the contents page is what it comes back to.
  SetVisible(true);
  BringToFront();
  if (acOpenMokuji)
    acOpenMokuji->Execute();
}

void TForm1::LendControls(TWinControl* TimeDoc, TWinControl* ContCnt, TWinControl* PlayInterval)
{
  // A second loan before TakeBackControls would record the monitor's hosts as the controls' homes,
  // and the way back to the main window would be lost.
  if (!LentControls.empty())
    return;
  const std::pair<TControl*, TWinControl*> lent[] = {
      {pnTimeDoc, TimeDoc}, {cbContCnt, ContCnt}, {cbPlayInterval, PlayInterval}};
  for (const auto& [control, host] : lent) {
    if (!control || !host)
      continue;
    // Parent and bounds are noted before the move, because SetParent and SetBounds overwrite both.
    // A control or host that is null is skipped and leaves no entry.
    LentControls.push_back({control, control->Parent(), control->Left(), control->Top(),
                            control->Width(), control->Height()});
    control->SetParent(host);
    control->SetBounds(1, 1, control->Width(), control->Height());
  }
}

void TForm1::TakeBackControls()
{
  for (const TLentControl& c : LentControls) {
    c.Control->SetParent(c.Home);
    c.Control->SetBounds(c.Left, c.Top, c.Width, c.Height);
  }
  // The emptied list is what lets LendControls work again; with nothing lent, the whole method
  // does nothing.
  LentControls.clear();
}

const TBitmap* TForm1::ButtonGlyph(const AnsiString& Name)
{
  // The cast gives null both for a name that is not found and for a component of another kind, so
  // one test covers the two.
  const auto* button = dynamic_cast<TSpeedButton*>(FindComponent(Name));
  return button ? button->Glyph() : nullptr;
}

bool TForm1::TitleHasMainText()
{
  for (int i = 0; i < Package->Cards.Count(); ++i)
    if (!Trim(Package->Cards.Item(i).MainText).empty())
      return true;
  return false;
}

bool TForm1::TitleHasSubText()
{
  for (int i = 0; i < Package->Cards.Count(); ++i)
    if (!Trim(Package->Cards.Item(i).SubText).empty())
      return true;
  return false;
}

void TForm1::ChoosePanesForTitle()
{
  // Random and loop play are switched off for each title, even when the panes are then left as
  // they are. Panes are chosen only while none is showing and empty items are not admitted. A
  // title with both kinds of text gets 2 | 4 = 6.
  SetRandomPlay(false);
  SetLoopPlay(false);
  if (cbAdmitNoDisp->Checked() || ShowTexts != 0 || ImageShow)
    return;
  unsigned char panes = 0;
  if (TitleHasMainText())
    panes |= 2;
  if (TitleHasSubText())
    panes |= 4;
  SetTextPanes(panes);
  SetImageShow(Package->HasPictures());
}

void TForm1::SetImageShow(bool Value)
{
  // The choice is kept even without a monitor; only the forwarding needs one.
  ImageShow = Value;
  if (Monitor)
    Monitor->SetImagePane(Value);
}

void TForm1::acImageShowExecute(TObject*)
{
  SetImageShow(!ImageShow);
}

AnsiString TForm1::ExpandPicturePath(const AnsiString& Reference)
{
  return FindPictureFile(Reference, ExtractFilePath(TitleFileName));
}

AnsiString TForm1::FindPictureFile(const AnsiString& Picture, const AnsiString& Folder)
{
  if (Picture.empty())
    return AnsiString();
  const AnsiString name = ExtractFileName(Picture);
  const AnsiString disc = DiscTitleDir;
  // A reference that carries its own path is taken as it stands if the file exists and its drive,
  // where it names one, is ready. It leaves the remembered folder alone.
  if (!ExtractFilePath(Picture).empty() && FileExists(Picture) &&
      (ExtractFileDrive(Picture).empty() || IsDriveReady(ExtractFileDrive(Picture) + "\\", true)))
    return Picture;
  AnsiString found;
  // The remembered folder counts only for the disc it was found on.
  if (PictureCacheDisc != disc)
    PictureCacheFolder.clear();
  if (!PictureCacheFolder.empty() && FileExists(PictureCacheFolder + name)) {
    found = PictureCacheFolder + name;
  } else {
    AnsiString f = Folder;
    // The title's folder comes first, then the disc's. With Picture "a.bmp", Folder "D:\disc\t\"
    // and disc "D:\disc", the order is D:\disc\t\a.bmp, D:\disc\t\pic\a.bmp, D:\disc\pic\a.bmp,
    // D:\disc\a.bmp.
    std::vector<AnsiString> tries = {f + Picture, f + "pic\\" + Picture};
    if (!SameText(ExcludeTrailingBackslash(f), disc))
      f = disc + "\\";
    for (const AnsiString& t : {f + "pic\\" + Picture, f + "pic\\" + name, f + Picture, f + name})
      tries.push_back(t);
    for (const AnsiString& t : tries)
      if (FileExists(t)) {
        found = t;
        break;
      }
  }
  // A miss clears the folder, so the next search goes through the full list again.
  PictureCacheFolder = found.empty() ? AnsiString() : ExtractFilePath(found);
  PictureCacheDisc = disc;
  return found;
}
