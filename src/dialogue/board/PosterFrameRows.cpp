// TfrmDiaologue: what the window's frame does for the poster board: Enter and the digit keys on
// the selected card or the target image, the wheel over the material panes and the tray, the
// tool bars put away when the pointer leaves them, and files dropped from the shell.
#include "dialogue/dlgMask.h"

#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/controls/BlinkControl.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Messages.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <vector>

namespace {

// The digit keys' actions, by what they act on.
enum TPosterKeyAct {
  // The meaning depends on what is selected: pkTurn changes a card's state but turns an image
  // upside down, and pkFace switches a card's face but mirrors an image. pkNone marks a key that
  // is not in the table.
  pkNone, pkCopy, pkPrevious, pkNext, pkDown, pkLeft, pkRight, pkUp, pkBlink, pkTurn, pkFace,
  pkBigger, pkSmaller, pkReset, pkTurnRight, pkTurnLeft
};

struct TPosterKeyRow {
  WORD Key;
  TPosterKeyAct Act;
};

// The main row's digits and the number pad's act alike.
const TPosterKeyRow kPosterKeys[] = {
    {'0', pkCopy},          {VK_NUMPAD0, pkCopy},      {'1', pkPrevious},
    {VK_NUMPAD1, pkPrevious}, {'2', pkDown},           {VK_NUMPAD2, pkDown},
    {'3', pkNext},          {VK_NUMPAD3, pkNext},      {'4', pkLeft},
    {VK_NUMPAD4, pkLeft},   {'5', pkBlink},            {VK_NUMPAD5, pkBlink},
    {'6', pkRight},         {VK_NUMPAD6, pkRight},     {'7', pkTurn},
    {VK_NUMPAD7, pkTurn},   {'8', pkUp},               {VK_NUMPAD8, pkUp},
    {'9', pkFace},          {VK_NUMPAD9, pkFace},      {VK_ADD, pkBigger},
    {VK_OEM_PLUS, pkBigger}, {VK_SUBTRACT, pkSmaller}, {VK_OEM_MINUS, pkSmaller},
    {VK_DECIMAL, pkReset},  {VK_OEM_PERIOD, pkReset},  {VK_MULTIPLY, pkTurnRight},
    {VK_DIVIDE, pkTurnLeft}, {VK_OEM_2, pkTurnLeft},
};

// When the last blink of the board ran (ms of the clock); a second key within 500 ms stacks the
// object instead of blinking it again.
std::uint32_t posterLastBlink = 0;
// Tells "no blink yet" apart from a blink at tick 0, since 0 is a valid clock value.
bool posterBlinked = false;

// Decides for cards and images alike whether the key blinks the object or restacks it, and records
// the blink when it says yes.
bool PosterBlinkDue()
{
  const std::uint32_t now = GetTickCount();
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x50 is 336 ms. A
  // refusal leaves the stored time alone, so after a blink at 0 and a key at 400, a key at 600
  // blinks again.
  if (posterBlinked && now - posterLastBlink <= 499)
    return false;
  posterBlinked = true;
  posterLastBlink = now;
  return true;
}

// The tree's top row one row further down (or up) among the rows shown.
void ScrollTreeRow(TTreeView* Tree, bool Down)
{
  // Collects the rows that can be reached by scrolling, in display order. A node counts only if
  // all its ancestors are expanded; one collapsed ancestor at any level hides it.
  std::vector<TTreeNode*> rows;
  for (TTreeNode* n = Tree->Items()->GetFirstNode(); n; n = n->GetNext()) {
    bool shown = true;
    for (TTreeNode* p = n->Parent(); p && shown; p = p->Parent())
      shown = p->Expanded();
    if (shown)
      rows.push_back(n);
  }
  const auto at = std::find(rows.begin(), rows.end(), Tree->TopItem());
  if (at == rows.end())
    return;
  // One step up from index 0 gives -1, and one step down from the last row gives the row count;
  // both fall outside the list and leave the tree as it is.
  const auto index = static_cast<int>(at - rows.begin()) + (Down ? 1 : -1);
  if (index >= 0 && index < static_cast<int>(rows.size()))
    Tree->SetTopItem(rows[static_cast<std::size_t>(index)]);
}

// Screen is the point in screen coordinates here and hides the global of the same name. The right
// and bottom edges do not belong to the control, and a missing or hidden control contains no
// point.
bool PointIn(TControl* Control, const TPoint& Screen)
{
  if (!Control || !Control->Visible())
    return false;
  const TPoint p = Control->ScreenToClient(Screen);
  return p.x >= 0 && p.y >= 0 && p.x < Control->Width() && p.y < Control->Height();
}

}  // namespace

// Returns true when the key has been used up, which includes keys that find nothing to act on. A
// selected card takes precedence over the target image.
bool TfrmDiaologue::PosterKeyDown(WORD Key, TShiftState)
{
  TPoster* poster = CurrentPoster();
  TInOutImages* layer = CurrentImages();
  if (!poster || !layer)
    return false;
  TPosterCard* card = poster->CurrentCard;
  TSoundRotateImage* image = layer->Target;

  // Enter is used up even when there is nothing to play. A selected card without a handler does
  // not pass it on to the image.
  if (Key == VK_RETURN) {
    if (card) {
      if (poster->OnSound)
        poster->OnSound(card);
    } else if (image && image->OnSound) {
      image->OnSound(image);
    }
    return true;
  }

  TPosterKeyAct act = pkNone;
  for (const TPosterKeyRow& row : kPosterKeys)
    if (row.Key == Key)
      act = row.Act;
  if (act == pkNone)
    return false;

  if (card) {
    switch (act) {
    case pkCopy:
      // The copy becomes the selected card, so the next key acts on it and not on the original.
      poster->SelectCard(poster->CopyCard(card));
      break;
    case pkPrevious:
      poster->SelectPrevious();
      break;
    case pkNext:
      poster->SelectNext();
      break;
    case pkDown:
      TPoster::MoveCardAccelerated(card, 0, 10);
      break;
    case pkLeft:
      TPoster::MoveCardAccelerated(card, -10, 0);
      break;
    case pkRight:
      TPoster::MoveCardAccelerated(card, 10, 0);
      break;
    case pkUp:
      TPoster::MoveCardAccelerated(card, 0, -10);
      break;
    case pkBlink:
      // The first press blinks the card. A further one within the time limit changes its place in
      // the stack: the last child control is the topmost, so a card already there goes to the back
      // and any other comes to the front.
      if (PosterBlinkDue())
        BlinkControl(card, 77);
      else if (poster->ControlCount() > 0 && poster->Controls(poster->ControlCount() - 1) == card)
        card->SendToBack();
      else
        card->BringToFront();
      break;
    case pkTurn:
      card->SetState(card->State == 0 ? 1 : 0);
      break;
    case pkFace:
      card->FaceKind = card->FaceKind == 0 ? 1 : 0;
      // Changing the face also brings the card to state 1, so a card in state 0 does not stay
      // there.
      card->SetState(1);
      break;
    case pkBigger:
      card->SizeUp();
      break;
    case pkSmaller:
      card->SizeDown();
      break;
    default:
      // The rest act on images only.
      break;
    }
    // Keys meant for images only, such as reset and the rotations, are used up here too and do not
    // reach the target image.
    return true;
  }

  // Without a selected card: the target image; 1 and 3 step through the cards when the layer
  // holds no images.
  if ((act == pkPrevious || act == pkNext) && layer->Count() == 0) {
    if (act == pkPrevious)
      poster->SelectPrevious();
    else
      poster->SelectNext();
    return true;
  }
  if (act == pkPrevious) {
    layer->SelectPrevious();
    return true;
  }
  if (act == pkNext) {
    layer->SelectNext();
    return true;
  }
  if (act == pkCopy) {
    layer->DoTargetCopy();
    // The target moves to the layer's last image, so repeated presses carry on from there.
    layer->SetTarget(layer->SelectLast());
    return true;
  }
  // Stepping and copying are handled above without testing the image; everything below works on it
  // directly.
  if (!image)
    return true;
  switch (act) {
  case pkDown:
    image->Nudge(0, 10);
    break;
  case pkLeft:
    image->Nudge(-10, 0);
    break;
  case pkRight:
    image->Nudge(10, 0);
    break;
  case pkUp:
    image->Nudge(0, -10);
    break;
  case pkBlink:
    if (PosterBlinkDue())
      BlinkControl(image, 77);
    else
      layer->DoTargetFrontOrBack();
    break;
  case pkTurn:
    layer->DoTargetUpDown();
    break;
  case pkFace:
    layer->DoTargetRightLeft();
    break;
  case pkBigger:
  case pkSmaller: {
    // The steps multiply and do not cancel out: a scale of 100 goes to 110, and one step back
    // gives 99. Reset is the way back to exactly 100.
    const int percent = act == pkBigger ? 110 : 90;
    image->SetTransform(image->ScaleX * percent / 100, image->ScaleY * percent / 100, image->Angle,
                        image->SkewX, image->SkewY, image->TaperX, image->TaperY,
                        image->Transposed);
    break;
  }
  case pkReset: {
    // Restores scale, angle, skew and taper but keeps Transposed as it is.
    image->SetTransform(100, 100, 0, 0, 0, 0, 0, image->Transposed);
    TWinControl* page = image->Parent();
    if (page) {
      // Brings back an image pushed off the page by holding its centre within it: on a page 800
      // wide, a centre at -40 becomes 0 and one at 950 becomes 800.
      image->SetCenterX(std::clamp(image->CenterX, 0, page->ClientWidth()));
      image->SetCenterY(std::clamp(image->CenterY, 0, page->ClientHeight()));
    }
    break;
  }
  // The added 360 keeps the angle within 0 to 359, because % keeps the sign of a negative number:
  // 5 turned left gives -5, then 355, and 355 turned right gives 5.
  case pkTurnRight:
  case pkTurnLeft:
    // The numeric "*" and "/" belong to the camera while it runs.
    if (!CameraModeOn)
      image->SetAngle(((image->Angle + (act == pkTurnRight ? 10 : -10)) % 360 + 360) % 360);
    break;
  default:
    break;
  }
  // Reads the target anew instead of using image, since the operations above go through the layer.
  // The corners are shown again to fit the changed picture.
  if (layer->Target)
    layer->TargetCornersShow();
  return true;
}

// The first pane found under the pointer takes the wheel. The tree is asked first because, when
// expanded, it lies over other parts of the page.
bool TfrmDiaologue::PosterWheel(bool Down, const TPoint& Screen)
{
  if (PointIn(tvCharactors, Screen)) {
    ScrollTreeRow(tvCharactors, Down);
  } else if (sbCharactors->Visible() && PointIn(sbCharactors, Screen)) {
    TControlScrollBar* bar = sbCharactors->VertScrollBar();
    bar->SetPosition(bar->Position() + (Down ? 8 : -8));
  } else if (PointIn(sbPoster, Screen)) {
    TControlScrollBar* bar = sbPoster->VertScrollBar();
    bar->SetPosition(bar->Position() + (Down ? 8 : -8));
  } else if (lbCharactors->Visible() && PointIn(lbCharactors, Screen)) {
    lbCharactors->SetTopIndex(std::max(0, lbCharactors->TopIndex() + (Down ? 1 : -1)));
  }
  // The wheel is used up even when the pointer is over none of the panes.
  return true;
}

// The three tests are independent, so one move can close several of them. Each passes the flag
// that says whether its control is currently shown or expanded.
void TfrmDiaologue::PosterMouseAway(const TPoint& Screen)
{
  if (IsMouseAwayFromControl(cbPosterImageOpe, Screen, ImageBarShown))
    PosterImageOperation(false);
  if (IsMouseAwayFromControl(cbPosterOpe, Screen, PosterBarShown))
    ShowPosterBar(false);
  if (IsMouseAwayFromControl(tvCharactors, Screen, MaterialTreeExpanded))
    ExpandMaterialTree(false);
}

bool TfrmDiaologue::PosterDroppedFiles(TMsg& Msg)
{
  auto drop = reinterpret_cast<HDROP>(Msg.wParam);
  TStringList files;
  // This index asks for the number of files instead of a name.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFFu);
  for (UINT i = 0; i < count; ++i) {
    AnsiString name;
    DragQueryFile(drop, i, &name, 255);
    files.Add(name);
  }
  // Releases the drop handle once all names are copied, before the import and any message box;
  // drop must not be used after this.
  DragFinish(drop);
  // The picture under the pointer on the page shown takes what can be attached.
  TSoundRotateImage* target = nullptr;
  if (TInOutImages* layer = CurrentImages())
    if (layer->Poster)
      target = layer->HitTest(layer->Poster, layer->Poster->ScreenToClient(Mouse->CursorPos()));
  // Set even when nothing was hit: a drop beside the pictures clears the target, and ImportFiles
  // then gets a null target.
  if (TInOutImages* layer = CurrentImages())
    layer->SetTarget(target);
  AnsiString report;
  ImportFiles(&files, target, report);
  if (!report.empty())
    MyMessageDlg(report, mtInformation, TMsgDlgButtons() << mbOK);
  return true;
}
