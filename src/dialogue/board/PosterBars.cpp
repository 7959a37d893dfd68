// TfrmDiaologue: the poster board's two hover tool bars, the hover timer, the material tree's two
// sizes and the enabling of the page's actions.
#include "dialogue/dlgMask.h"

#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FileIcons.h"
#include "platform/ui/MouseMove.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/media/myMMSystem.h"

#include <algorithm>

// ---- the poster tool bar

void TfrmDiaologue::ShowPosterBar(bool Show)
{
  // Asking for the state the bar already has costs nothing, so callers need not test first. During
  // destruction the controls must not be touched any more.
  if (Destroying() || Show == PosterBarShown)
    return;
  // Set before ProcessMessages below: a handler run from there that asks to hide the bar again
  // finds the work done and returns.
  PosterBarShown = Show;
  if (!Show) {
    cbPosterOpe->SendToBack();
    cbPosterOpe->SetVisible(false);
    // Lets the page repaint without the bar before the caller goes on, as acImageSaveExecute does
    // with its question. Other handlers can run inside this call, so callers should look up the
    // page and layer after it.
    Application->ProcessMessages();
    return;
  }
  // The bar, its four tool bars and their buttons show the hint of the button under the pointer.
  auto hint = [this](TObject* s, TShiftState sh, int x, int y) { PosterOpeBarMouseMove(s, sh, x, y); };
  cbPosterOpe->OnMouseMove = hint;
  for (TToolBar* bar : {tbPostCard, tbPostImage, tbPostPen, tbPostPage}) {
    bar->OnMouseMove = hint;
    // A button that already has a move handler keeps it. On later openings this test also finds
    // the hint handlers set the first time and leaves them alone.
    for (int i = 0; i < bar->ButtonCount(); ++i)
      if (!bar->Buttons(i)->OnMouseMove)
        bar->Buttons(i)->OnMouseMove = hint;
  }
  // Brings the buttons up to date with whatever changed while the bar was hidden.
  UpdatePosterActions();
  const TPoint at = tsPoster->ScreenToClient(Mouse->CursorPos());
  // Starts one button width left of the pointer, but moves further left when the bar would pass
  // the page's right edge. With the pointer at 600, a button 30 wide, a page 800 wide and a bar
  // 300 wide, that is min(570, 500) = 500.
  const int left =
      std::min(at.x - sbPosterOpe->Width(), tsPoster->ClientWidth() - cbPosterOpe->Width());
  // The bar's bottom lies one button height below the pointer. For a button 30 high and a bar 200
  // high, a pointer at y 700 gives a top of 530, while y 100 gives -70, which becomes 0.
  const int top = std::max(0, at.y + sbPosterOpe->Height() - cbPosterOpe->Height());
  cbPosterOpe->SetBounds(left, top, cbPosterOpe->Width(), cbPosterOpe->Height());
  // Shown only after it has been placed, so it does not appear first at its previous position.
  cbPosterOpe->SetVisible(true);
  cbPosterOpe->BringToFront();
}

void TfrmDiaologue::sbPosterOpeClick(TObject*)
{
  ShowPosterBar(true);
}

void TfrmDiaologue::sbPosterOpeMouseMove(TObject*, TShiftState, int, int)
{
  StartHoverTimer(sbPosterOpe, 700, acPosterOpeMouseMove);
}

void TfrmDiaologue::PosterOpeBarMouseMove(TObject* Sender, TShiftState, int, int)
{
  auto* button = dynamic_cast<TToolButton*>(Sender);
  // Over a bar itself, with no button under the pointer, the caption is cleared. An entry in
  // PosterButtonHints takes precedence over the button's own hint.
  AnsiString hint = button ? button->Hint() : AnsiString();
  for (const auto& own : PosterButtonHints)
    if (own.first == button)
      hint = own.second;
  pnPosterOpeHint->SetCaption(hint);
}

void TfrmDiaologue::cbPosterOpeMouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
  if (Button == mbLeft)
    MoveControlByMouse(cbPosterOpe);
}

// ---- the image tool bar

void TfrmDiaologue::PosterImageOperation(bool Show)
{
  // A bar that is already up is neither moved nor refreshed; its buttons describe the target it
  // was opened for.
  if (Show == ImageBarShown)
    return;
  TInOutImages* layer = CurrentImages();
  // A recording in progress keeps the bar that stops it.
  if (!Show && layer && layer->IsRecording())
    return;
  // Changed only after the recording test, so a refused hide leaves the flag true and a later
  // PosterMouseAway can try again.
  ImageBarShown = Show;
  if (!Show) {
    cbPosterImageOpe->SendToBack();
    cbPosterImageOpe->SetVisible(false);
    return;
  }
  TSoundRotateImage* target = layer ? layer->Target : nullptr;
  const bool hasMedia = target && !target->SoundFile.empty();
  // Material-disc pictures play a range of the disc's own media: theirs is not the learner's.
  const bool discPicture = target && target->SoundEnd > 0;
  acInOutImageSound->SetEnabled(hasMedia);
  // Without media the button is disabled and keeps its last icon.
  if (hasMedia)
    acInOutImageSound->SetImageIndex(MediaKindOfFile(target->SoundFile) == "video" ? 27 : 8);
  // A sound file with SoundEnd 0 can be both played and deleted. With SoundEnd 500 the same
  // picture can be played, but deleting the sound and the close-up are off.
  acInOutImageDelRec->SetEnabled(hasMedia && !discPicture);
  acImageCloseUp->SetEnabled(target && !discPicture);
  // One menu item serves both directions: it takes the thaw action for a frozen target and the
  // freeze action otherwise, also when there is no target.
  miFreeze->SetAction(target && target->Freeze() ? acThaw : acFreeze);
  tbLinkAppli->SetEnabled(target && !target->SourceFile.empty() && !discPicture);
  const bool linked = target && !target->LinkAppliFile.empty() &&
                      FileExists(target->LinkAppliFile);
  // Image 179 is a slot shared by all links: the line below overwrites it with the current file's
  // icon, so it shows whichever link was displayed last.
  acInOutImageOpenLinkAppli->SetImageIndex(179);
  if (linked && Main)
    ReplaceImageWithFileIcon(Main->TitleImages(), 179, target->LinkAppliFile);  // the link's icon
  acInOutImageOpenLinkAppli->SetEnabled(linked);
  acInOutImageOpenLinkAppliOff->SetEnabled(linked);

  TWinControl* parent = cbPosterImageOpe->Parent();
  const TPoint at = parent->ScreenToClient(Mouse->CursorPos());
  // The bar opens 20 pixels up and left of the pointer, so the pointer starts inside it and does
  // not at once count as having left.
  const int left = std::min(at.x - 20, parent->ClientWidth() - cbPosterImageOpe->Width());
  // The limit at the bottom is applied last. With a parent 600 high and a bar 100 high, a pointer
  // at y 590 gives 570, which is cut to 500; a pointer at y 10 gives 0.
  const int top = std::min(parent->ClientHeight() - cbPosterImageOpe->Height(),
                           std::max(0, at.y - 20));
  cbPosterImageOpe->SetBounds(left, top, cbPosterImageOpe->Width(), cbPosterImageOpe->Height());
  cbPosterImageOpe->SetVisible(true);
  cbPosterImageOpe->BringToFront();
}

void TfrmDiaologue::ShowImageBar(TObject*)
{
  PosterImageOperation(true);
}

void TfrmDiaologue::cbPosterImageOpeMouseDown(TObject*, TMouseButton Button, TShiftState, int,
                                              int)
{
  if (Button == mbLeft)
    MoveControlByMouse(cbPosterImageOpe);
}

// ---- the material tree's two sizes

void TfrmDiaologue::pnImageTreeViewResize(TObject*)
{
  // The normal size: over its panel, down to the top of "▲".
  const TPoint origin =
      tsPoster->ScreenToClient(pnImageTreeView->ClientToScreen(TPoint(0, 0)));
  // The bounds are in the page's coordinates, which is why the panel's corner is converted by way
  // of the screen. The tree lies over the panel and has to be laid out again whenever the panel
  // changes size.
  tvCharactors->SetBounds(origin.x, origin.y, pnImageTreeView->ClientWidth(),
                          pnImageTreeViewBtn->Top());
  // The new height may have left the selected row outside the view.
  if (TTreeNode* node = tvCharactors->Selected())
    node->MakeVisible();
  tvCharactors->BringToFront();
}

void TfrmDiaologue::pnImageTreeViewBtnClick(TObject*)
{
  ExpandMaterialTree(true);
}

void TfrmDiaologue::ExpandMaterialTree(bool Expand)
{
  if (Expand == MaterialTreeExpanded)
    return;
  MaterialTreeExpanded = Expand;
  if (!Expand) {
    pnImageTreeViewResize(pnImageTreeView);
    return;
  }
  // Kept behind the other controls while it is measured and resized in two steps; it comes to the
  // front at the end.
  tvCharactors->SendToBack();
  const TPoint panel =
      tsPoster->ScreenToClient(pnImageTreeView->ClientToScreen(TPoint(0, 0)));
  // The tree first gets the full page height, because only rows that fit inside it can be found by
  // the probing below.
  const int height = tsPoster->ClientHeight();
  // Widens the tree by 512 to the left. With the panel at x 900, 200 wide, and spCharactors 4
  // wide, the tree runs from 392 to 1104, so its right edge moves by just those 4 pixels.
  tvCharactors->SetBounds(panel.x + spCharactors->Width() - 512, 4,
                          pnImageTreeView->Width() + 512, height);
  // As tall as its rows need, ending at the bottom of the page.
  int y = height;
  bool found = false;
  // Probes upwards from the bottom in steps of 4 along the middle of the tree; the first hit is
  // the lowest visible row.
  for (; y > 184; y -= 4)
    if (tvCharactors->GetNodeAt(tvCharactors->Width() / 2, y)) {
      found = true;
      break;
    }
  // No row below 184, or a page no higher than that: the steps may have overshot to 181, say, so y
  // is brought back to 184. An empty tree thus still gets some height.
  if (!found)
    y = std::max(y, 184);
  // On a page 600 high with the lowest row found at y 300, the height is 308 and the top 292,
  // which ends at 600. With rows down to 596, the limits give a height of 598 and a top of 2,
  // ending at 600 too.
  const int treeHeight = std::min(height - 2, y + 8);
  tvCharactors->SetBounds(tvCharactors->Left(), std::max(2, height - y - 8), tvCharactors->Width(),
                          treeHeight);
  tvCharactors->BringToFront();
}

// ---- the hover timer

void TfrmDiaologue::StartHoverTimer(TControl* Control, int Ms, TAction* Action)
{
  // Further moves over the same control do not restart the count.
  if (tmMouseMov->Enabled() && HoverControl == Control)
    return;
  // One timer serves all hover buttons, so a move over another control drops the pending action
  // and starts the count for the new one.
  HoverAction = Action;
  HoverControl = Control;
  tmMouseMov->SetEnabled(false);
  tmMouseMov->SetInterval(static_cast<unsigned>(Ms));
  tmMouseMov->OnTimer = [this](TObject* s) { HoverTimer(s); };
  tmMouseMov->SetEnabled(true);
}

void TfrmDiaologue::HoverTimer(TObject*)
{
  // Stopped before the action runs, so one rest gives one execution. It also lets the next move
  // over the same control start a new count.
  tmMouseMov->SetEnabled(false);
  TControl* control = HoverControl;
  if (!control || !control->Parent())
    return;
  // BoundsRect is in the parent's coordinates, so the pointer is converted through the parent, not
  // the control. The action runs only if the pointer is still over the control; one that merely
  // passed across does nothing.
  const TPoint at = control->Parent()->ScreenToClient(Mouse->CursorPos());
  const TRect r = control->BoundsRect();
  if (at.x >= r.Left && at.x < r.Right && at.y >= r.Top && at.y < r.Bottom && HoverAction)
    HoverAction->Execute();
}

// ---- enabling of the actions

void TfrmDiaologue::UpdatePosterActions()
{
  // Safe to call without a page: the missing poster, layer or pen turns its conditions false, and
  // only the rows that do not depend on them can stay enabled.
  TPoster* poster = CurrentPoster();
  TInOutImages* layer = CurrentImages();
  TWritingImage* pen = layer ? layer->ActivePen() : nullptr;
  const bool hasCards = poster && poster->CardCount() > 0;
  const bool cardsOn = poster && poster->InCardCount() > 0;
  const bool cardsOff = poster && poster->OutCardCount() > 0;
  const bool imagesOn = layer && layer->PosterCount() > 0;
  const bool imagesOff = layer && layer->MaterialCount() > 0;
  // Pos is the index of the last stroke shown, below 0 when none is. With Count 3 and Pos 1, undo
  // and redo are both on; at Pos 2 redo is off; at Pos -1 undo is off, but redo and erase stay on.
  const bool stroke = pen && pen->Pos() >= 0;
  // Counts only tabs that can be seen. Deleting a page needs more than two of them, so it is off
  // at exactly two.
  int visibleTabs = 0;
  for (int i = 0; i < pcPoster->PageCount(); ++i)
    if (pcPoster->Pages(i)->TabVisible())
      ++visibleTabs;

  // One row for each condition. An action belongs in a single row: the rows are applied in order,
  // so a second mention would override the first.
  const struct {
    std::initializer_list<TAction*> Actions;
    bool Enabled;
  } rows[] = {
      {{acCardShowPic, acCardShowText, acCardChange, acCardBigger, acSmaller, acAllCardsToImage},
       hasCards},
      {{acCardTurnBack, acCardRealign, acCardAllOut, acCardGuessPP, acCardGuessPT, acCardCopyOff},
       cardsOn},
      {{acCardAllIn}, cardsOff},
      {{acImageAllIn}, imagesOff},
      {{acImageAllOut, acImageAlign, acImageFieldClear, acImageCopyOff, acImageBigger,
        acImageSmaller},
       imagesOn},
      {{acImageSave}, imagesOn || cardsOn || stroke},
      {{acImageOpen, acDrawColor, acDrawPenSize}, true},
      {{acDrawErase}, pen && pen->Count() > 0},
      {{acDrawUndo, acDrawToImage}, stroke},
      {{acDrawRedo}, pen && pen->Pos() < pen->Count() - 1},
      {{acPageDel}, visibleTabs > 2},
  };
  for (const auto& row : rows)
    for (TAction* a : row.Actions)
      a->SetEnabled(row.Enabled);
}
