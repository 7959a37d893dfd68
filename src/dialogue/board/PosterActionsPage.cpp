// TfrmDiaologue: the poster board's tool actions with logic of their own: the concentration
// lay-outs, cards and pen writing made into pictures, the pen menus, the rotate and scale menus,
// freezing, trimming, saving the target picture, and removing its media and its link.
#include "dialogue/dlgMask.h"

#include "dialogue/board/PosterActions.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Application.h"
#include "platform/sys/Random.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"

#include <memory>
#include <vector>

namespace {

// A pop-up menu of the page, freed once it has closed.
std::unique_ptr<TPopupMenu> NewPageMenu(const AnsiString& Name, TImageList* Images)
{
  // Created without an owner, so the unique_ptr alone frees the menu.
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(nullptr));
  menu->SetName(Name);
  menu->SetImages(Images);
  return menu;
}

// Where the image tool bar's menus open: the button's top right corner less 8 pixels.
TPoint MenuPointOf(TControl* Button)
{
  // A button 32 wide whose top left is at 500, 100 on the screen gives 532, 100 here, and the menu
  // opens at 524, 92.
  const TPoint p = Button->ClientToScreen(TPoint(Button->Width(), 0));
  return TPoint(p.x - 8, p.y - 8);
}

// Stands in for text in the colour and size entries: the spaces give an entry its width, and the
// draw handlers paint what is seen.
const AnsiString kBlankCaption(24, ' ');

}  // namespace

// ---- the cards

void TfrmDiaologue::acCardGuessPPExecute(TObject*)
{
  TPoster* poster = CurrentPoster();
  if (!poster)
    return;
  // Letters or a number on the backs, with equal odds.
  LayOutPictureConcentration(poster, static_cast<std::uint8_t>(Random(2) + 1));
  UpdatePosterActions();
}

void TfrmDiaologue::acCardGuessPTExecute(TObject*)
{
  TPoster* poster = CurrentPoster();
  if (!poster)
    return;
  LayOutPictureWordConcentration(poster);
  UpdatePosterActions();
}

void TfrmDiaologue::acAllCardsToImageExecute(TObject*)
{
  TPoster* poster = CurrentPoster();
  if (!poster)
    return;
  // The cards are gathered before any picture is made, so the second loop does not depend on
  // poster->Cards staying unchanged. Reserved cards are passed over, as in the concentration
  // lay-outs.
  std::vector<TPosterCard*> cards;
  for (TCustomSheetCard* c : poster->Cards)
    if (auto* card = dynamic_cast<TPosterCard*>(c); card && !card->Reserved)
      cards.push_back(card);
  for (TPosterCard* card : cards)
    CardToImage(card);
  UpdatePosterActions();
}

int TfrmDiaologue::CardToImage(TPosterCard* Card)
{
  TInOutImages* layer = CurrentImages();
  // Called without checking the layer or the card, since MakeCardImage answers -1 when either is
  // missing. That -1 then goes to Item below, which is counted on to give null for it.
  const int k = MakeCardImage(layer, Card);
  if (TInOutImage* item = layer ? layer->Item(k) : nullptr) {
    // Replaces the handlers taken over from the layer, so that the menu and the link lead to this
    // page. The lambdas hold the page by plain pointer, so the image must not call them once the
    // page is gone.
    item->Image->OnMenu = [this](TObject* s) { ShowImageBar(s); };
    item->Image->OnLinkAppli = [this](TObject* s) { OpenLinkedFile(s); };
  }
  return k;
}

// ---- the pen

int TfrmDiaologue::WritingToImage(TWritingImage* Pen)
{
  TInOutImages* layer = CurrentImages();
  const int k = MakeWritingImage(layer, Pen);
  TInOutImage* item = layer ? layer->Item(k) : nullptr;
  // Leaves before the tool state is refreshed, because without a new image nothing on the poster
  // has changed.
  if (!item)
    return -1;
  item->Image->OnMenu = [this](TObject* s) { ShowImageBar(s); };
  item->Image->OnLinkAppli = [this](TObject* s) { OpenLinkedFile(s); };
  UpdatePosterActions();
  return k;
}

void TfrmDiaologue::acDrawToImageExecute(TObject*)
{
  TInOutImages* layer = CurrentImages();
  TWritingImage* pen = layer ? layer->ActivePen() : nullptr;
  if (!pen)
    return;
  WritingToImage(pen);
  // MakeWritingImage leaves the strokes on the layer, so without this the writing would show
  // twice, as strokes and as a picture. It has to come after the conversion, which reads those
  // strokes.
  pen->Clear();
  MyTimerMessageDlg("変換しました", mtInformation, mbOKOnly(), 999);
  UpdatePosterActions();
}

void TfrmDiaologue::acDrawColorExecute(TObject*)
{
  TImageList* images = Main ? Main->TitleImages() : nullptr;
  std::unique_ptr<TPopupMenu> menu = NewPageMenu("pmPenColor", images);
  // Without owner drawing OnAdvancedDrawItem would not be called, and the entries would show only
  // their blank captions.
  menu->SetOwnerDraw(true);
  TMenuItem* root = menu->Items();
  for (int k = 0; k < kPenMenuColorCount; ++k) {
    TMenuItem* item = NewMenuItem(menu.get(), "miPenColor" + IntToStr(k + 1), kBlankCaption,
                                  [this](TObject* s) { PenColorClick(s); });
    // The tag carries the colour itself, not the index. PenColorClick and PenColorDrawItem read it
    // back from there, so neither needs the table or the entry's position.
    item->SetTag(kPenMenuColors[k]);
    item->OnAdvancedDrawItem = [this](TObject* s, TCanvas* c, const TRect& r, bool sel) {
      PenColorDrawItem(s, c, r, sel);
    };
    root->Add(item);
  }
  // Runs an action instead of a click handler, and has neither a colour tag nor a draw handler:
  // acDrawColorDialogExecute asks for the colour.
  root->Add(NewMenuItem(menu.get(), "miPenColorDialog", acDrawColorDialog));
  root->Add(NewMenuItem(menu.get(), "miPenColorLine", "-"));
  root->Add(NewMenuItem(menu.get(), "miPenColorCancel", "キャンセル"));
  const TPoint at = Mouse->CursorPos();
  menu->Popup(at.x, at.y);
  // Popup returns once the menu has closed, but the chosen entry's click is still waiting as a
  // posted message. It has to be handled here, while the menu and its entries exist, because both
  // are freed when this function ends. The other menus of this page need the same step.
  Application->ProcessMessages();
}

void TfrmDiaologue::acDrawPenSizeExecute(TObject*)
{
  std::unique_ptr<TPopupMenu> menu = NewPageMenu("pmPenSize", nullptr);
  menu->SetOwnerDraw(true);
  TMenuItem* root = menu->Items();
  for (int width = 1; width <= kPenMenuMaxWidth; ++width) {
    TMenuItem* item = NewMenuItem(menu.get(), "miPenSize" + IntToStr(width), kBlankCaption,
                                  [this](TObject* s) { PenSizeClick(s); });
    // The width is the tag, 1 to 24, and serves both as the thickness drawn and as the value
    // PenSizeClick sets.
    item->SetTag(width);
    item->OnAdvancedDrawItem = [this](TObject* s, TCanvas* c, const TRect& r, bool sel) {
      PenSizeDrawItem(s, c, r, sel);
    };
    root->Add(item);
  }
  root->Add(NewMenuItem(menu.get(), "miPenSizeLine", "-"));
  root->Add(NewMenuItem(menu.get(), "miPenSizeCancel", "キャンセル"));
  const TPoint at = Mouse->CursorPos();
  menu->Popup(at.x, at.y);
  Application->ProcessMessages();
}

void TfrmDiaologue::acDrawColorDialogExecute(TObject*)
{
  TInOutImages* layer = CurrentImages();
  TWritingImage* pen = layer ? layer->ActivePen() : nullptr;
  if (!pen)
    return;
  // The dialog opens on the pen's present colour, and cancelling it leaves the pen as it was.
  ColorDialog1->SetColor(pen->PenColor);
  if (ColorDialog1->Execute())
    SetPenColor(ColorDialog1->Color());
}

void TfrmDiaologue::PenColorClick(TObject* Sender)
{
  // The cast goes to TComponent because only the tag is needed; any other sender is ignored.
  if (auto* item = dynamic_cast<TComponent*>(Sender))
    SetPenColor(static_cast<TColor>(item->Tag()));
}

void TfrmDiaologue::PenSizeClick(TObject* Sender)
{
  // The pen is looked up at the time of the click, not when the menu was built, so the width goes
  // to the pen active now. Without one the click does nothing.
  TInOutImages* layer = CurrentImages();
  TWritingImage* pen = layer ? layer->ActivePen() : nullptr;
  if (auto* item = dynamic_cast<TComponent*>(Sender); item && pen)
    pen->PenWidth = item->Tag();
}

void TfrmDiaologue::PenColorDrawItem(TObject* Sender, TCanvas* Canvas, const TRect& Rect,
                                     bool Selected)
{
  TInOutImages* layer = CurrentImages();
  TWritingImage* pen = layer ? layer->ActivePen() : nullptr;
  auto* item = dynamic_cast<TComponent*>(Sender);
  if (!pen || !item)
    return;
  // The entry's own colour comes from the tag and the rest from the active pen. With a pen of
  // colour 255 and width 4, the entry tagged 255 gets the rising stroke and the others fall, all 4
  // wide.
  DrawPenColorEntry(Canvas, Rect, Selected, static_cast<TColor>(item->Tag()), pen->PenColor,
                    pen->PenWidth);
}

void TfrmDiaologue::PenSizeDrawItem(TObject* Sender, TCanvas* Canvas, const TRect& Rect,
                                    bool Selected)
{
  TInOutImages* layer = CurrentImages();
  TWritingImage* pen = layer ? layer->ActivePen() : nullptr;
  auto* item = dynamic_cast<TComponent*>(Sender);
  if (!pen || !item)
    return;
  // Here the tag is the width and the colour comes from the pen, the reverse of PenColorDrawItem.
  // With a pen 5 wide, the entry tagged 5 is the one marked as the pen's own.
  DrawPenSizeEntry(Canvas, Rect, Selected, item->Tag(), pen->PenColor, pen->PenWidth);
}

// ---- turning and scaling the target

void TfrmDiaologue::tbImageRotateMouseMove(TObject*, TShiftState, int, int)
{
  // Opens as soon as the mouse moves over the button, without a click. The menu is built afresh
  // each time, and without a main window it simply has no icons.
  std::unique_ptr<TPopupMenu> menu =
      NewPageMenu("pmImageRotate", Main ? Main->TitleImages() : nullptr);
  TMenuItem* root = menu->Items();
  root->Add(NewMenuItem(menu.get(), "miImageRL", acInOutImageRL));
  root->Add(NewMenuItem(menu.get(), "miImageUD", acInOutImageUD));
  root->Add(NewMenuItem(menu.get(), "miImageRotateLine1", "-"));
  root->Add(NewMenuItem(menu.get(), "miImageRT180", acInOutImageRT180));
  root->Add(NewMenuItem(menu.get(), "miImageRT90", acInOutImageRT90));
  root->Add(NewMenuItem(menu.get(), "miImageRT270", acInOutImageRT270));
  root->Add(NewMenuItem(menu.get(), "miImageRotateLine2", "-"));
  // Leads to the question for a free angle in acInOutImageRTExecute, while the entries above it
  // stand for fixed turns and flips.
  root->Add(NewMenuItem(menu.get(), "miImageRT", acInOutImageRT));
  root->Add(NewMenuItem(menu.get(), "miImageRotateLine3", "-"));
  root->Add(NewMenuItem(menu.get(), "miImageRotateCancel", "キャンセル"));
  const TPoint at = MenuPointOf(tbImageRotate);
  menu->Popup(at.x, at.y);
  Application->ProcessMessages();
}

void TfrmDiaologue::tbImageBiggerMouseMove(TObject*, TShiftState, int, int)
{
  std::unique_ptr<TPopupMenu> menu =
      NewPageMenu("pmImageScale", Main ? Main->TitleImages() : nullptr);
  TMenuItem* root = menu->Items();
  for (int percent : kScaleMenuPercents) {
    // The percentage is used three times: in the name, which keeps the names within the menu
    // distinct, in the caption, and in the tag that ScaleImageClick reads.
    TMenuItem* item = NewMenuItem(menu.get(), "miImageScale" + IntToStr(percent),
                                  IntToStr(percent) + "%", [this](TObject* s) { ScaleImageClick(s); });
    item->SetTag(percent);
    root->Add(item);
  }
  root->Add(NewMenuItem(menu.get(), "miImageScaleLine", "-"));
  root->Add(NewMenuItem(menu.get(), "miImageScaleCancel", "キャンセル"));
  const TPoint at = MenuPointOf(tbImageBigger);
  menu->Popup(at.x, at.y);
  Application->ProcessMessages();
}

void TfrmDiaologue::ScaleImageClick(TObject* Sender)
{
  TInOutImages* layer = CurrentImages();
  auto* item = dynamic_cast<TComponent*>(Sender);
  // The percentage applies to the present scale, not to the original size: choosing 50 twice takes
  // a scale of 100 to 50 and then to 25.
  if (layer && layer->Target && item)
    ScaleImageByPercent(layer->Target, item->Tag());
  // Runs even when there was no target to scale, as in the freeze and thaw actions, whereas
  // acInOutImageRTExecute leaves early.
  PosterImageOperation(false);
}

void TfrmDiaologue::acInOutImageRTExecute(TObject*)
{
  TInOutImages* layer = CurrentImages();
  if (!layer || !layer->Target)
    return;
  // Fixed before the question is asked, so the turn goes to the picture that was the target at
  // that moment.
  TSoundRotateImage* target = layer->Target;
  TStringList choices;
  FillRotateChoices(&choices);
  const int degrees =
      RotateAnswerDegrees(MessageDlgComboBoxEd("回転角度の設定 右に何度？", &choices, -1, "", ""));
  // RotateImageFurther would ignore 0 anyway, but leaving here also skips PosterImageOperation.
  // Any other answer adds to the present angle: 90 on a picture already at 30 makes 120.
  if (degrees == 0)
    return;
  RotateImageFurther(target, degrees);
  PosterImageOperation(false);
}

void TfrmDiaologue::acFreezeExecute(TObject*)
{
  TInOutImages* layer = CurrentImages();
  // Only the flag on the target is set here; acThawExecute below is the exact counterpart and
  // clears it.
  if (layer && layer->Target)
    layer->Target->SetFreeze(true);
  PosterImageOperation(false);
}

void TfrmDiaologue::acThawExecute(TObject*)
{
  TInOutImages* layer = CurrentImages();
  if (layer && layer->Target)
    layer->Target->SetFreeze(false);
  PosterImageOperation(false);
}
