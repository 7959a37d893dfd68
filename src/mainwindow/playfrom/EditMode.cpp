// TForm1: the item-editing mode and the timing capture.
#include "mainwindow/PlayU.h"

#include "foundation/controls/Floater.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/gfx/Colors.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/title/PlayPackage.h"

namespace {

// The default column widths are given once a run; later switches keep what the user set.
bool FirstEditSwitch = true;

void SetColumnWidth(TListView* View, int Index, int Width)
{
  if (View && Index < View->Columns()->Count())
    View->Column(Index)->SetWidth(Width);
}

}  // namespace

void TForm1::SetButtonDown(const char* Name, bool Down)
{
  TComponent* c = FindComponent(Name);
  if (auto* tool = dynamic_cast<TToolButton*>(c))
    tool->SetDown(Down);
  else if (auto* speed = dynamic_cast<TSpeedButton*>(c))
    speed->SetDown(Down);
}

void TForm1::SetEditMode(bool On)
{
  EditMode = On;
  if (On) {
    PlayOrderView = nullptr;
    SetDataState(DataState & ~dstPlayOrderFilled);
    pnMainCD->SetHeight(82);
    pcControl->SetActivePage(tsFrame);
    SetColumnWidth(lvPhrases, 1, 0);
    SetColumnWidth(lvPhrases, 2, 0);
    // The start and end columns of the virtual tracks stay collapsed.
    for (int i : {1, 2})
      if (i < lvVCDTrack->Columns()->Count() && lvVCDTrack->Column(i)->Width() > 1)
        lvVCDTrack->Column(i)->SetWidth(1);
    if (FirstEditSwitch) {
      FirstEditSwitch = false;
      const bool karuta = Package && Package->HasKarutatoriCards();
      SetColumnWidth(lvPhrases, 3, karuta ? 210 : 260);
      SetColumnWidth(lvPhrases, 4, karuta ? 210 : 260);
      SetColumnWidth(lvPhrases, 5, karuta ? 80 : 0);
      SetColumnWidth(lvPhrases, 6, 120);
    }
    SetPanelLayout(PanelLayout | 2);
    SetButtonDown("tbStart", true);
    if (lvPhrases->Items()->Count() > 0 && lvPhrases->CanFocus())
      lvPhrases->SetFocus();
    return;
  }
  acEditCancel->Execute();
  SetPanelLayout(0);
  if (FirstEditSwitch) {
    for (TListView* v : {lvVCDTrack, lvPhrases}) {
      SetColumnWidth(v, 1, 0);
      SetColumnWidth(v, 2, 0);
    }
    SetColumnWidth(lvPhrases, 3, 300);
    SetColumnWidth(lvPhrases, 4, 300);
    SetColumnWidth(lvPhrases, 5, 0);
    SetColumnWidth(lvPhrases, 6, 0);
  }
  pnMainCD->SetHeight(82);
  SetCaptureMode(false);
  sbGetRange->SetDown(false);
  pcControl->SetActivePage(tsTitleList);
  if (Floater)
    Floater->DockBack();
}

void TForm1::SetCaptureMode(bool Value)
{
  const bool was = CaptureMode;
  // The CD tracks' play source ends any capture: the flag is stored after it.
  if (Value) {
    SetPlaySource(1);
    SetAutoPause(true);
  }
  CaptureMode = Value;
  // Auto-pause is the capture's own while it runs, and needs the disc's data; otherwise the play
  // source's rule for it stands.
  if (CaptureMode || !(DataState & dstDiscRead))
    acAutoPause->SetEnabled(false);
  else if (was)
    acAutoPause->SetEnabled(true);
}

void TForm1::sbGetRangeClick(TObject*)
{
  SetCaptureMode(sbGetRange->Down());
}

bool TForm1::StartCapture()
{
  // The button as the user sees it: a play chosen from the track list after it was pressed
  // switches the flag off with its play source, and the button stays down.
  if (!sbGetRange || !sbGetRange->Down() || !Package || !MainPlayer)
    return false;
  // A held key repeats: the capture under way goes on.
  if (tmGetNowPos->Enabled())
    return true;
  if (MainPlayer->DeviceID() == 0 || MainPlayer->Mode() != mpPlaying)
    return false;
  // The position with its track or media entry, as the items hold theirs.
  CapturePosition = static_cast<unsigned>(MainPlayer->MPosition());
  const int entry = static_cast<int>(CapturePosition & 0xFF) - 1;
  std::uint8_t format = entry >= 0 ? MainPlayer->MediaTimeFormat(entry) : std::uint8_t(mtfNone);
  if (format == mtfNone)
    format = MainPlayer->MTimeFormat();
  TPlayCardItem item;
  item.TimeFormat = format;
  item.StartPos = static_cast<int>(CapturePosition);
  item.EndPos = item.StartPos;
  // A title begun by capturing belongs to the disc it was heard from.
  if (Package->Cards.Count() == 0 && Package->GetHeaderValue("VolSerialNum").empty() &&
      !DiscSerial.empty())
    Package->SetHeaderValue("VolSerialNum", DiscSerial);
  Package->Cards.AddRec(item);
  tmGetNowPos->SetEnabled(true);
  return true;
}

void TForm1::tmGetNowPosTimer(TObject*)
{
  // The label and the button blink while the capture runs; the position heard is noted, so that
  // a play that ends before Ctrl is let go still ends the item where it stopped sounding.
  for (TFont* font : {lbPro->Font(), sbGetRange->Font()})
    font->SetColor(font->Color() == clRed ? clWindowText : clRed);
  if (MainPlayer->DeviceID() != 0 && MainPlayer->Mode() == mpPlaying)
    CapturePosition = static_cast<unsigned>(MainPlayer->MPosition());
}
