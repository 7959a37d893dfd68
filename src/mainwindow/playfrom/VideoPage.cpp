// TForm1: the video page of the item list and the small handlers of the item lists.
#include "mainwindow/PlayU.h"

#include "mainwindow/playfrom/VideoLayout.h"

#include "platform/classes/StringList.h"
#include "platform/sys/Application.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"

namespace {

// Fits the player's picture into the video page and ties the page's panel to the player for as
// long as the page shows. tsVideoShow turns off the list actions, binds the player and lays the
// page out through tsVideoResize, which gets the panel's place from VideoPageBounds; tsVideoHide
// turns the actions on again and unbinds the player. The short handlers at the end serve the title
// caption, the track popup, play and stop.
void EnableNamedAction(TForm1* Form, const char* Name, bool Value)
{
  if (auto* action = dynamic_cast<TAction*>(Form->FindComponent(Name)))
    action->SetEnabled(Value);
}

}  // namespace

// Leaves Bounds untouched when it returns false. The sizes are long long so that their products do
// not overflow an int.
bool VideoPageBounds(long long W, long long H, long long w, long long h, TRect& Bounds)
{
  if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
    return false;
  long long width, height;
  // Compares the two shapes without dividing. A page of 800 x 400 with a picture of 400 x 300
  // gives 240000 - 160000 > 0, so the page is the wider one: height 400, width 400 * 400 / 300 =
  // 533, left 133, top 0.
  if (W * h - w * H > 0) {
    width = w * H / h;
    height = H;
  } else {
    width = W;
    height = h * W / w;
  }
  Bounds = TRect(static_cast<int>((W - width) / 2), static_cast<int>((H - height) / 2),
                 static_cast<int>(width), static_cast<int>(height));
  return true;
}

void TForm1::tsVideoResize(TObject*)
{
  if (!MainPlayer || MainPlayer->DeviceID() == 0 || !MainPlayer->Display())
    return;
  const TRect shown = MainPlayer->DisplayRect();
  TRect b;
  // Without a picture there is no shape to keep: the panel stays as it was laid out last.
  if (!VideoPageBounds(tsVideo->ClientWidth(), tsVideo->ClientHeight(), shown.Right, shown.Bottom,
                       b))
    return;
  // Right and Bottom hold width and height here, which is what SetBounds takes.
  pnFloatingVideo->SetBounds(b.Left, b.Top, b.Right, b.Bottom);
  // Comes after SetBounds, since it reads the panel's new client size; the rectangle is relative
  // to the panel, hence 0, 0.
  MainPlayer->SetDisplayRect(
      TRect(0, 0, pnFloatingVideo->ClientWidth(), pnFloatingVideo->ClientHeight()));
  pnFloatingVideo->Invalidate();
}

void TForm1::tsVideoShow(TObject*)
{
  for (const char* name : {"acListFontBig", "acListFontSmall"})
    EnableNamedAction(this, name, false);
  for (TAction* a : {acItemTop, acItemBottom})
    if (a)
      a->SetEnabled(false);
  pnFloatingVideo->SetVisible(true);
  VideoPagePanel->SetPlayer(MainPlayer);
  // Last, because the layout gives up when the player has no display, and so needs the player
  // bound first.
  tsVideoResize(tsVideo);
}

void TForm1::tsVideoHide(TObject*)
{
  for (const char* name : {"acListFontBig", "acListFontSmall"})
    EnableNamedAction(this, name, true);
  for (TAction* a : {acItemTop, acItemBottom})
    if (a)
      a->SetEnabled(true);
  // The monitor binds its own video panel again when it shows.
  VideoPagePanel->SetPlayer(nullptr);
}

void TForm1::acCloseVideoExecute(TObject*)
{
  acStop->Execute();
  // Clears the bit of value 2 and keeps the others: a layout of 3 becomes 1.
  SetPanelLayout(PanelLayout & ~2);
}

void TForm1::lvCDTrackSelectItem(TObject*, TListItem* Item, bool)
{
  if (Application->Terminated() || !Item)
    return;
  // The caption is the second sub-item, so a row with fewer than two leaves the title as it is.
  if (Item->SubItems()->Count() >= 2)
    SetTitleCaption(Item->SubItems()->Strings(1));
}

void TForm1::pmCDTrackPopup(TObject*)
{
  if (!acEditTitle)
    return;
  // The active view may be no list view; the cast then gives null and title editing is disabled.
  auto* view = dynamic_cast<TListView*>(ActiveItemView());
  acEditTitle->SetEnabled(view && view->SelCount() > 0);
}

void TForm1::T2Click(TObject*)
{
  acPlay->Execute();
}

void TForm1::SpeedButton2Click(TObject*)
{
  StopPlay();
}
