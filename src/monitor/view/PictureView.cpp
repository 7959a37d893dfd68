// TdlgMonitor: the phrase's picture beside the texts, the picture pane and the split between
// texts and picture.
#include "monitor/dlgMonitorU.h"

#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/text/Strings.h"
#include "platform/gfx/Colors.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Splitter.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"

// Loads the picture a phrase refers to, lays out the picture pane against the texts, and hands pen
// settings to the picture field and the writing board. A reference is resolved to a path and then
// shown, with the field's caption telling how far it got. ImageAlign and TextImageRatio hold the
// layout: SetImageAlign and SetTextImageRatio turn them into pixels, and a drag of the splitter
// writes the ratio back. The colour menu items and the colour dialog all end in SetPenColor.
void TdlgMonitor::ShowPicture(const AnsiString& Reference)
{
  // An empty reference is the title's master picture; "nil" is no picture at all.
  AnsiString r = Reference;
  if (r.empty() && MainWindow)
    r = MainWindow->MasterImage();
  const bool none = r.empty() || r == "nil";
  AnsiString fieldFile;
  int fieldIndex = -1;
  if (!none) {
    // Both come from the tags of the last SetItemData call; a missing or unreadable index becomes
    // -1.
    fieldFile = GetCommaTextValue(ItemTags, "IFF");
    fieldIndex = StrToIntDef(GetCommaTextValue(ItemTags, "IFI"), -1);
  } else {
    // Done before the check below, so the field is emptied even when that check returns early.
    PictureField->Reset();
  }
  // With the board on, the same picture stays untouched and the board stays on; with it off, the
  // same reference is loaded again.
  if (r == PictureFile && PictureBoardOn)
    return;
  PictureFile = r;
  if (none) {
    PictureField->Reset();
    PictureField->SetCaption("");
    return;
  }
  const AnsiString path = MainWindow ? MainWindow->ExpandPicturePath(r) : AnsiString();
  // Set ahead of the path check, so that an empty path leaves this message standing.
  PictureField->SetCaption("画像ファイルが見つかりません");
  if (path.empty())
    return;
  PictureField->SetCaption("読み込み中");
  if (PictureField->ShowField(path, fieldFile, fieldIndex)) {
    PictureField->SetCaption("");
    const int zoom = MainWindow ? MainWindow->CurrentImageZoom() : 1;
    if (zoom > 1)
      PictureField->SetZoom(zoom);
  } else {
    PictureField->Reset();
    PictureField->SetCaption("画像ファイルが読めません");
  }
  PictureBoardOn = false;
}

void TdlgMonitor::SetImagePane(bool Value)
{
  sbShowImage->SetDown(Value);
  pnImage->SetVisible(Value);
  // The splitter needs a neighbour on both sides, so it shows only with texts and picture
  // together.
  spImage->SetVisible(pnText1->Visible() && Value);
  if (spImage->Visible())
    SetImageAlign(ImageAlign);
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  // No player counts as no video here.
  ShowImageBoardLabel(Value && !(player && player->IsVideo()) &&
                      (MonitorMode == moMonitor || MonitorMode == moSearchList));
}

void TdlgMonitor::SetImageAlign(int Align)
{
  switch (Align) {
  case 1:
    pnImage->SetAlign(alTop);
    spImage->SetAlign(alTop);
    // Among controls with the same alignment the position decides the order: one past the pane's
    // height puts the splitter on the text side. For the bottom and right, 0 does the same.
    spImage->SetTop(pnImage->Height() + 1);
    break;
  case 2:
    pnImage->SetAlign(alBottom);
    spImage->SetAlign(alBottom);
    spImage->SetTop(0);
    break;
  case 3:
    pnImage->SetAlign(alLeft);
    spImage->SetAlign(alLeft);
    spImage->SetLeft(pnImage->Width() + 1);
    break;
  case 4:
    pnImage->SetAlign(alRight);
    spImage->SetAlign(alRight);
    spImage->SetLeft(0);
    break;
  case 5:
    pnImage->SetAlign(alClient);
    // Filling the page is not remembered: ImageAlign keeps the last side, which SetImagePane
    // applies again when the splitter shows.
    return;
  default:
    return;
  }
  ImageAlign = Align;
  SetTextImageRatio(TextImageRatio);
}

// Ratio is the texts' share in percent, and values outside 1 to 99 become 70. With 70 and a page
// 500 high, a pane at the top gets 30 * 500 / 100 = 150.
void TdlgMonitor::SetTextImageRatio(int Ratio)
{
  if (Ratio < 1 || Ratio > 99)
    Ratio = 70;
  TextImageRatio = Ratio;
  if (ImageAlign == 1 || ImageAlign == 2)
    pnImage->SetHeight((100 - Ratio) * tsMonitor->ClientHeight() / 100);
  else
    pnImage->SetWidth((100 - Ratio) * tsMonitor->ClientWidth() / 100);
}

void TdlgMonitor::ApplyRatios()
{
  // The panes hold pixels, so the stored percentages must be applied again for a page of another
  // size.
  SetTextImageRatio(TextImageRatio);
  SetMainSubRatio(MainSubRatio);
}

void TdlgMonitor::acShowImageExecute(TObject*)
{
  // With the board on, the first press only ends the drawing.
  if (PictureBoardOn) {
    PictureBoardOn = false;
    return;
  }
  if (!MainWindow)
    return;
  MainWindow->SetImageShow(!MainWindow->IsImageShowOn());
  // The check mark is read back from the main window, so it shows the state that really holds
  // there.
  acShowImage->SetChecked(MainWindow->IsImageShowOn());
}

void TdlgMonitor::acImageTopExecute(TObject*)
{
  SetImageAlign(1);
}

void TdlgMonitor::acImageBottomExecute(TObject*)
{
  SetImageAlign(2);
}

void TdlgMonitor::acImageLeftExecute(TObject*)
{
  SetImageAlign(3);
}

void TdlgMonitor::acImageRightExecute(TObject*)
{
  SetImageAlign(4);
}

// The reverse of SetTextImageRatio: a pane 150 high in a parent of 500 gives 100 - 30 = 70.
// Whole-number division makes 151 give 70 too. A parent without size leaves the ratio alone, which
// also avoids dividing by zero.
void TdlgMonitor::spImageMoved(TObject*)
{
  TWinControl* parent = pnImage->Parent();
  if (!parent)
    return;
  if (ImageAlign == 1 || ImageAlign == 2) {
    if (parent->ClientHeight() > 0)
      TextImageRatio = 100 - pnImage->Height() * 100 / parent->ClientHeight();
  } else if (parent->ClientWidth() > 0) {
    TextImageRatio = 100 - pnImage->Width() * 100 / parent->ClientWidth();
  }
}

void TdlgMonitor::SetPenColor(TColor Color)
{
  // The keys are read at the moment of the call, and Shift wins when Ctrl is down as well. Within
  // each case ColorTarget sends the colour to the board's rectangles instead of the pen.
  if (KeyIsDown(VK_SHIFT)) {
    if (ColorTarget)
      WritingBoard->SetRectColorS(Color);
    else
      SetShiftPenColor(Color);
  } else if (KeyIsDown(VK_CONTROL)) {
    if (ColorTarget)
      WritingBoard->SetRectColorC(Color);
    else
      SetCtrlPenColor(Color);
  } else if (ColorTarget) {
    WritingBoard->SetRectColor(Color);
    ShowMarkerColorMark(Color);
  } else {
    // The plain pen colour is shared, so the field, the writing board and the mark change
    // together.
    PenColor = Color;
    PictureField->SetPenColor(Color);
    WritingBoard->SetPenColor(Color);
    ShowPenColorMark(Color);
  }
}

void TdlgMonitor::SetPenWidth(int Width)
{
  PenWidth = Width;
  PictureField->SetPenWidth(Width);
  WritingBoard->SetPenWidth(Width);
}

void TdlgMonitor::N300Click(TObject*)
{
  SetPenColor(clRed);
}

void TdlgMonitor::N31Click(TObject*)
{
  SetPenColor(clGreen);
}

void TdlgMonitor::N42Click(TObject*)
{
  SetPenColor(clAqua);
}

void TdlgMonitor::N43Click(TObject*)
{
  SetPenColor(clBlack);
}

void TdlgMonitor::N44Click(TObject*)
{
  SetPenColor(clBlue);
}

void TdlgMonitor::N45Click(TObject*)
{
  SetPenColor(clYellow);
}

void TdlgMonitor::N46Click(TObject*)
{
  SetPenColor(clWhite);
}

void TdlgMonitor::N47Click(TObject*)
{
  SetPenColor(clGray);
}

void TdlgMonitor::N48Click(TObject*)
{
  SetPenColor(clPurple);
}

void TdlgMonitor::acImageColorExecute(TObject*)
{
  // The dialog opens on the field's present colour; cancelling it changes nothing.
  ColorDialog1->SetColor(PictureField->PenColor());
  if (ColorDialog1->Execute())
    SetPenColor(ColorDialog1->Color());
}
