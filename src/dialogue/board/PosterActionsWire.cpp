// TfrmDiaologue: the poster board's tool actions: the card, image, pen and page bars, the image
// tool bar, their menus and the help buttons.
#include "dialogue/dlgMask.h"

#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/messages/myMessages.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/transfer/trainerCursor.h"

#include <cstdint>

namespace {

// The board's page of the help folder, and where each help button opens it.
const char* const kPosterHelpPage = "poster.html";
// Anchors within the one help page. The first five are paired with their buttons in the table at
// the end of WirePosterActions; kCardMenuHelp is used by CardHelpClick instead.
const char* const kCardBarHelp = "n20091010224438";
const char* const kImageBarHelp = "n20091010224302";
const char* const kPenBarHelp = "n20091010224124";
const char* const kPageBarHelp = "n20091010223947";
const char* const kImageToolBarHelp = "n20091009234941";
const char* const kCardMenuHelp = "n20091010225455";

}  // namespace

// Hooks the handlers once for the whole form. They look up the current poster or image layer when
// they fire, not here, so the wiring holds whichever page is active, and a handler that finds no
// page skips its work.
void TfrmDiaologue::WirePosterActions()
{
  ColorDialog1 = new TColorDialog(this);
  ColorDialog1->SetName("ColorDialog1");

  // Each action runs its part of the page's current layers; with no page there is nothing to do.
  auto onPoster = [this](TAction* a, void (TPoster::*op)(), bool update) {
    // op and update are captured by value, since the wiring call has long returned when the action
    // fires. Capturing them by reference would leave the handler with dead locals.
    a->OnExecute = [this, op, update](TObject*) {
      if (TPoster* p = CurrentPoster()) {
        (p->*op)();
        // Asked for by the operations after which the enabling has to be worked out again from the
        // card counts; scattering and resizing pass false.
        if (update)
          UpdatePosterActions();
      }
    };
  };
  auto onLayer = [this](TAction* a, void (TInOutImages::*op)(), bool busy) {
    a->OnExecute = [this, op, busy](TObject*) {
      if (TInOutImages* layer = CurrentImages()) {
        // The cursor object sits in a block of its own, so it lives exactly as long as the one
        // call to op.
        if (busy) {
          TBusyCursor hourglass;
          (layer->*op)();
        } else {
          (layer->*op)();
        }
      }
    };
  };
  // The image tool bar's edits of the target; the bar goes away after them.
  auto onTarget = [this](TAction* a, void (TInOutImages::*op)()) {
    a->OnExecute = [this, op](TObject*) {
      if (TInOutImages* layer = CurrentImages())
        (layer->*op)();
      // Runs even when there is no layer. While the layer is recording, PosterImageOperation
      // refuses to hide, so the bar can outlast an edit.
      PosterImageOperation(false);
    };
  };
  auto onPen = [this](TAction* a, void (TWritingImage::*op)()) {
    a->OnExecute = [this, op](TObject*) {
      TInOutImages* layer = CurrentImages();
      // A layer may have no active pen, and then the action does nothing at all.
      if (TWritingImage* pen = layer ? layer->ActivePen() : nullptr) {
        (pen->*op)();
        // Erase, undo and redo are enabled from the pen's Pos and Count, which these operations
        // change.
        UpdatePosterActions();
      }
    };
  };

  // ---- the cards
  acCardShowPic->OnExecute = [this](TObject*) {
    // Goes through Cards, while acCardTurnBack below goes through InCards only. Each card ends in
    // state 1 whatever it was before, so a second run gives the same result.
    if (TPoster* p = CurrentPoster())
      for (TCustomSheetCard* c : p->Cards) {
        c->FaceKind = 1;
        c->SetState(1);
      }
  };
  acCardShowText->OnExecute = [this](TObject*) {
    if (TPoster* p = CurrentPoster())
      for (TCustomSheetCard* c : p->Cards) {
        c->FaceKind = 0;
        c->SetState(1);
      }
  };
  // Each card flips by itself: a page with states 0, 1, 0 becomes 1, 0, 1, not one common side. A
  // state other than 0 goes to 0.
  acCardTurnBack->OnExecute = [this](TObject*) {
    if (TPoster* p = CurrentPoster())
      for (TPosterCard* c : p->InCards)
        c->SetState(c->State == 0 ? 1 : 0);
  };
  onPoster(acCardRealign, &TPoster::Scatter, false);
  onPoster(acCardChange, &TPoster::SwapWithTray, true);
  onPoster(acCardAllIn, &TPoster::AllFromTray, true);
  onPoster(acCardAllOut, &TPoster::AllToTray, true);
  acCardGuessPP->OnExecute = [this](TObject* s) { acCardGuessPPExecute(s); };
  acCardGuessPT->OnExecute = [this](TObject* s) { acCardGuessPTExecute(s); };
  onPoster(acCardCopyOff, &TPoster::DeleteCopies, true);
  onPoster(acCardBigger, &TPoster::SizeUpAll, false);
  onPoster(acSmaller, &TPoster::SizeDownAll, false);
  acAllCardsToImage->OnExecute = [this](TObject* s) { acAllCardsToImageExecute(s); };

  // ---- the images
  acImageAllIn->OnExecute = [this](TObject*) {
    if (TInOutImages* layer = CurrentImages()) {
      layer->PlaceAllOnPoster();
      UpdatePosterActions();
    }
  };
  acImageAllOut->OnExecute = [this](TObject*) {
    if (TInOutImages* layer = CurrentImages())
      layer->ReturnAllToMaterial();
    // The enabling is not worked out here: ShowPosterBar(true) does that before the bar is seen
    // again.
    ShowPosterBar(false);
  };
  onLayer(acImageAlign, &TInOutImages::ArrangeGrid, false);
  onLayer(acImageBigger, &TInOutImages::ZoomAllIn, true);
  onLayer(acImageSmaller, &TInOutImages::ZoomAllOut, true);
  onLayer(acImageCopyOff, &TInOutImages::DeleteCopies, true);
  acImageFieldClear->OnExecute = [this](TObject*) {
    if (TInOutImages* layer = CurrentImages())
      layer->DeletePosterImages();
    ShowPosterBar(false);
  };

  // ---- the pen
  onPen(acDrawErase, &TWritingImage::Clear);
  onPen(acDrawUndo, &TWritingImage::Undo);
  onPen(acDrawRedo, &TWritingImage::Redo);
  acDrawToImage->OnExecute = [this](TObject* s) { acDrawToImageExecute(s); };
  acDrawColor->OnExecute = [this](TObject* s) { acDrawColorExecute(s); };
  acDrawPenSize->OnExecute = [this](TObject* s) { acDrawPenSizeExecute(s); };
  acDrawColorDialog->OnExecute = [this](TObject* s) { acDrawColorDialogExecute(s); };
  // Moves arrive in a stream while the pointer is over the button. StartHoverTimer ignores the
  // repeats, so the action runs once the pointer has rested there for 700 ms.
  tbDrawColor->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    StartHoverTimer(tbDrawColor, 700, acDrawColor);
  };
  tbDrawPenSize->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    StartHoverTimer(tbDrawPenSize, 700, acDrawPenSize);
  };

  // ---- the image tool bar
  onTarget(acInOutImageCopy, &TInOutImages::DoTargetCopy);
  // Written out instead of using onTarget because the corners must be hidden as a last step, after
  // the bar is put away. The layer is looked up once, so both calls reach the same one.
  acInOutImageInitial->OnExecute = [this](TObject*) {
    TInOutImages* layer = CurrentImages();
    if (layer)
      layer->DoTargetInitialize();
    PosterImageOperation(false);
    if (layer)
      layer->TargetCornersHide();
  };
  tbImageRotate->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    tbImageRotateMouseMove(s, sh, x, y);
  };
  tbImageBigger->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    tbImageBiggerMouseMove(s, sh, x, y);
  };
  onTarget(acInOutImageRL, &TInOutImages::DoTargetRightLeft);
  onTarget(acInOutImageUD, &TInOutImages::DoTargetUpDown);
  onTarget(acInOutImageRT180, &TInOutImages::DoTargetRotate180);
  onTarget(acInOutImageRT90, &TInOutImages::DoTargetRotate90);
  onTarget(acInOutImageRT270, &TInOutImages::DoTargetRotate270);
  acInOutImageRT->OnExecute = [this](TObject* s) { acInOutImageRTExecute(s); };
  acFreeze->OnExecute = [this](TObject* s) { acFreezeExecute(s); };
  acThaw->OnExecute = [this](TObject* s) { acThawExecute(s); };
  onTarget(acInOutImageBringToFront, &TInOutImages::DoTargetBringToFront);
  onTarget(acInOutImageSendToBack, &TInOutImages::DoTargetSendToBack);
  onTarget(acInOutImageOut, &TInOutImages::DoTargetOut);
  // Unlike its neighbours this acts on the whole layer, not on the target alone; it goes through
  // onTarget so that the bar is put away afterwards.
  onTarget(acInOutImageAllOut, &TInOutImages::ReturnAllToMaterial);
  acImageCloseUp->OnExecute = [this](TObject* s) { acImageCloseUpExecute(s); };
  onTarget(acInOutMakeImageFromCaption, &TInOutImages::DoTargetMakeImageFromCaption);
  acImageToFile->OnExecute = [this](TObject* s) { acImageToFileExecute(s); };
  // Not wired through onTarget: the image tool bar stays up while the media plays. The target is
  // tested again because the enabling dates from the moment the bar opened.
  acInOutImageSound->OnExecute = [this](TObject*) {
    TInOutImages* layer = CurrentImages();
    if (layer && layer->Target)
      PlayPosterMedia(layer->Target);
  };
  acInOutImageDelRec->OnExecute = [this](TObject* s) { acInOutImageDelRecExecute(s); };
  acInOutImageOpenLinkAppli->OnExecute = [this](TObject* s) { OpenLinkedFile(s); };
  acInOutImageOpenLinkAppliOff->OnExecute = [this](TObject* s) {
    acInOutImageOpenLinkAppliOffExecute(s);
  };

  // ---- help
  const struct {
    TToolButton* Button;
    const char* Anchor;
  } helps[] = {{ToolButton85, kCardBarHelp},
               {ToolButton84, kImageBarHelp},
               {ToolButton83, kPenBarHelp},
               {ToolButton80, kPageBarHelp},
               {ToolButton78, kImageToolBarHelp}};
  for (const auto& h : helps) {
    // The handler keeps its own copy of the anchor, since the table and h are gone by the time the
    // button is clicked.
    const AnsiString anchor = h.Anchor;
    h.Button->OnClick = [this, anchor](TObject*) { ShowPosterHelp(anchor); };
  }
  SpeedButton11->OnClick = [this](TObject*) { ShowPosterHelp(""); };
}

// Without a main window there is nobody to show the page, and the click has no effect.
void TfrmDiaologue::ShowPosterHelp(const AnsiString& Anchor)
{
  if (Main)
    Main->ShowHelpPage(kPosterHelpPage, Anchor);
}

void TfrmDiaologue::PosterCardToImage(TObject* Sender)
{
  // The card menu's item names its card by its tag; the card is looked up among the poster's
  // own cards, never taken from the tag itself.
  auto* item = dynamic_cast<TComponent*>(Sender);
  TPoster* poster = CurrentPoster();
  if (!item || !poster)
    return;
  // The tag holds a card's address narrowed to int, so the same narrowing is applied to each card
  // before comparing. A card removed from the poster since the menu was built matches nothing, and
  // the click is ignored.
  for (TCustomSheetCard* c : poster->Cards)
    if (static_cast<int>(reinterpret_cast<std::intptr_t>(c)) == item->Tag()) {
      if (auto* card = dynamic_cast<TPosterCard*>(c))
        CardToImage(card);
      // The search ends at the first match, even when that card is not a TPosterCard and so was
      // not turned into an image.
      return;
    }
}

void TfrmDiaologue::CardHelpClick(TObject*)
{
  ShowPosterHelp(kCardMenuHelp);
}

// Serves both the tool bar's action and the OnLinkAppli event of captured images, so it relies on
// the layer's Target and not on the sender.
void TfrmDiaologue::OpenLinkedFile(TObject*)
{
  TInOutImages* layer = CurrentImages();
  TSoundRotateImage* target = layer ? layer->Target : nullptr;
  // The file is looked for again here, because it may have gone since the tool bar enabled the
  // action. No target, no link or no file ends quietly; the message below is only for a file that
  // exists but does not open.
  if (!target || target->LinkAppliFile.empty() || !FileExists(target->LinkAppliFile))
    return;
  // A page file or a sidecar may name anything: the shell only opens documents, never a program
  // or a script, whatever the link says.
  if (!ShellOpenDocument(target->LinkAppliFile))
    MyMessageDlg("このファイルが開けません" + AnsiString("\r\n\r\n") + target->LinkAppliFile,
                 mtWarning, mbOKOnly());
}
