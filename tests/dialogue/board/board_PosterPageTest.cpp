// The poster board page: its set-up, the page set's tabs, the action list and the tool bars.
#include "dialogue/dlgMask.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/ToolBar.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ModalHook.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include "platform/sys/Application.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

// The fixture shows a full-screen poster board and offers the steps the tests are built from:
// dealing cards, adding pictures, drawing, changing pages, pointing. Its members are public
// because the case tables hold lambdas that take a BoardPage. The form d is declared last, so it
// is destroyed before the fakes it points to.
class BoardPage : public ::testing::Test {
public:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TfrmDiaologue> d;

  void SetUp() override
  {
    EnsureUiApplication();
    // SetUp can run again inside a test to get a fresh board. The new form is built first, and
    // reset then deletes the old one.
    d.reset(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetFullScreen(true);
    d->SetDialogueKind(dkPoster);
  }
  void TearDown() override
  {
    // A board that was shown is hidden before it is destroyed. The checks make a second call, or
    // one without a form, do nothing.
    if (d && d->Visible())
      d->Hide();
  }
  // Shown as the user sees it, first activation included.
  void ShowBoard()
  {
    d->Show();
    // The activation handler is called directly, so the tests do not depend on the window system
    // delivering it.
    d->FormActivate(nullptr);
  }
  // Cards on the page's poster: On of them on the poster, Off in the tray.
  void DealCards(int On, int Off)
  {
    TPoster* poster = d->CurrentPoster();
    for (int i = 0; i < On + Off; ++i) {
      // Each card goes to the tray first and the first On are then fetched back, so the outcome
      // does not depend on where AddCard puts a card. DealCards(1, 2) leaves card 0 on the poster
      // and 1 and 2 in the tray.
      TPosterCard* c = poster->AddCard();
      c->SetReserved(true);
      if (i < On)
        c->SetReserved(false);
    }
  }
  // A picture in the layer, on the poster (Place 0) or in the material list (1).
  void AddPicture(int Place)
  {
    TBitmap b;
    b.SetSize(40, 30);
    TInOutImages* layer = d->CurrentImages();
    layer->Item(layer->AddImageFromBitmap(&b))->SetPlace(static_cast<std::uint8_t>(Place));
  }
  // One press, move and release make a single stroke, which one Undo takes back entirely.
  static void Stroke(TWritingImage* Pen)
  {
    Pen->PenDown(10, 10);
    Pen->PenMove(40, 40);
    Pen->PenUp(40, 40);
  }
  int VisibleTabs() const
  {
    // A deleted page keeps its place in the page control and merely loses its tab, so PageCount
    // would still include it. The add tab is counted here too: one page left gives 2.
    int n = 0;
    for (int i = 0; i < d->pcPoster->PageCount(); ++i)
      n += d->pcPoster->Pages(i)->TabVisible() ? 1 : 0;
    return n;
  }
  // Page counts hidden pages as well, while a tab index counts the tabs on view, hence the
  // conversion. The change goes the way of a user's pick, so the page-switching code runs.
  void PickTab(int Page) { d->pcPoster->SelectTabByUser(d->pcPoster->Pages(Page)->TabIndex()); }
  // The pointer rests on the middle of the control.
  static void PointAt(TControl* Control)
  {
    // The cursor is really moved, because the delayed bars look at where the pointer is when their
    // time is up.
    Mouse->SetCursorPos(Control->ClientToScreen(TPoint(Control->Width() / 2, Control->Height() / 2)));
  }
};

AnsiString BoardButtonNames(TToolBar* bar)
{
  AnsiString names;
  // The comma goes before each name but the first, so the list has none at the end.
  for (int i = 0; i < bar->ButtonCount(); ++i)
    names += (i ? "," : "") + bar->Buttons(i)->Name();
  return names;
}

TEST_F(BoardPage, SetUpMakesTheFirstPageOutOfTheAddTabAndAppendsANewAddTab)
{
  ASSERT_EQ(d->pcPoster->PageCount(), 2);
  EXPECT_EQ(d->pcPoster->Pages(0)->Caption(), "1");
  // The tag holds the index of the page's sheet, so page "1" has 0; the add tab has no sheet and
  // carries -1.
  EXPECT_EQ(d->pcPoster->Pages(0)->Tag(), 0);
  EXPECT_EQ(d->pcPoster->Pages(1)->Caption(), "追加");
  EXPECT_EQ(d->pcPoster->Pages(1)->Tag(), -1);
  EXPECT_EQ(d->pcPoster->ActivePageIndex(), 0);
  ASSERT_EQ(d->PosterSheets->SheetCount(), 1);
  EXPECT_EQ(d->CurrentPoster()->Name(), "PosterSheets1");
  EXPECT_EQ(d->CurrentImages()->Name, "InOutImages1");
  // The cast gives both sides the same pointer type for the comparison.
  EXPECT_EQ(d->CurrentPoster()->Tray, static_cast<TWinControl*>(d->sbPoster));
  // The volume bar is moved into the page tool bar during set-up.
  EXPECT_EQ(d->tbVolume->Parent(), static_cast<TWinControl*>(d->tbPostPage));
  EXPECT_EQ(d->tbVolume->Width(), 200);
}

TEST_F(BoardPage, EveryActionComesFromTheTableWithItsCaptionAndHint)
{
  struct Row {
    TAction* action;
    const char* caption;
    const char* hint;
  } rows[] = {
      {d->acCardGuessPP, "神経衰弱（絵）", "絵の神経衰弱用に配置する"},
      // Without the stray half-width voiced mark the page's menu showed before its caption.
      {d->acPageDel, "削除", "表示中のページを削除"},
      {d->acImageSave, "保存する", "イメージをファイルに保存する"},
      {d->acInOutImageOpenLinkAppliOff, "関連ファイルを取り消す", ""},
      {d->acStorageCreate, "作成(&C)", "フォルダの作成"},
  };
  for (const Row& r : rows) {
    // A missing action stops the test here, before the pointer is used.
    ASSERT_NE(r.action, nullptr);
    EXPECT_EQ(r.action->Caption(), r.caption);
    EXPECT_EQ(r.action->Hint(), r.hint);
  }
  // The actions are spread over two lists: those for folders in alChara, those for the board in
  // alPoster.
  EXPECT_EQ(d->acStorageCreate->ActionList(), d->alChara);
  EXPECT_EQ(d->acCardGuessPP->ActionList(), d->alPoster);
}

TEST_F(BoardPage, TheToolBarsHoldTheirButtonsInOrder)
{
  EXPECT_EQ(BoardButtonNames(d->tbPostPage),
            "tbImageSave,tbImageOpen,tbPageDel,ToolButton80,tbPostPageSeparator");
  EXPECT_EQ(BoardButtonNames(d->tbPostPen),
            "tbDrawErase,tbDrawUndo,tbDrawRedo,tbDrawToImage,tbDrawColor,tbDrawPenSize,"
            "ToolButton83");
  EXPECT_EQ(d->tbDrawColor->Action(), d->acDrawColor);
  EXPECT_EQ(d->miFreeze->Action(), d->acFreeze);
  EXPECT_EQ(d->ToolButton86->Action(), d->acImageToFile);
  // The hint line names the button under the pointer: its own hint where it has one, also after
  // its action changed state.
  TToolButton* bigger = dynamic_cast<TToolButton*>(d->FindComponent("tbCardBigger"));
  // The button is looked up by name, and the cast gives null if it is missing or of another class.
  ASSERT_NE(bigger, nullptr);
  d->UpdatePosterActions();
  d->PosterOpeBarMouseMove(bigger, TShiftState(), 2, 2);
  EXPECT_EQ(d->pnPosterOpeHint->Caption(), "カードを大きくする");
  d->PosterOpeBarMouseMove(d->tbDrawColor, TShiftState(), 2, 2);
  EXPECT_EQ(d->pnPosterOpeHint->Caption(), "ペンの色を変える");
  // Over the bar itself there is no button to name, so the last hint has to be cleared and not
  // left standing.
  d->PosterOpeBarMouseMove(d->tbPostPen, TShiftState(), 2, 2);
  EXPECT_EQ(d->pnPosterOpeHint->Caption(), "");
}

// What UpdatePosterActions enables for a page, as the names of the enabled actions among those
// it governs.
std::set<std::string> BoardEnabled(TfrmDiaologue& d)
{
  // A set makes the comparison independent of order. An action missing from the list below goes
  // unnoticed even if it is enabled.
  std::set<std::string> names;
  for (TAction* a :
       {d.acCardShowPic, d.acCardShowText, d.acCardChange, d.acCardBigger, d.acSmaller,
        d.acAllCardsToImage, d.acCardTurnBack, d.acCardRealign, d.acCardAllOut, d.acCardGuessPP,
        d.acCardGuessPT, d.acCardCopyOff, d.acCardAllIn, d.acImageAllIn, d.acImageAllOut,
        d.acImageAlign, d.acImageFieldClear, d.acImageCopyOff, d.acImageBigger, d.acImageSmaller,
        d.acImageSave, d.acImageOpen, d.acDrawColor, d.acDrawPenSize, d.acDrawErase, d.acDrawUndo,
        d.acDrawToImage, d.acDrawRedo, d.acPageDel})
    if (a->Enabled())
      names.insert(a->Name());
  return names;
}

TEST_F(BoardPage, UpdatePosterActionsEnablesByWhatThePageHolds)
{
  const std::set<std::string> always = {"acImageOpen", "acDrawColor", "acDrawPenSize"};
  // Cards in the tray are enough for these actions; those in cardsOn need at least one card on the
  // poster.
  const std::set<std::string> anyCards = {"acCardShowPic", "acCardShowText", "acCardChange",
                                          "acCardBigger", "acSmaller", "acAllCardsToImage"};
  const std::set<std::string> cardsOn = {"acCardTurnBack", "acCardRealign", "acCardAllOut",
                                         "acCardGuessPP", "acCardGuessPT", "acCardCopyOff"};
  const std::set<std::string> imagesOn = {"acImageAllOut", "acImageAlign", "acImageFieldClear",
                                          "acImageCopyOff", "acImageBigger", "acImageSmaller"};
  // Joins the groups into one set; a name that occurs in several of them counts once.
  auto join = [](std::initializer_list<std::set<std::string>> sets) {
    std::set<std::string> all;
    for (const auto& one : sets)
      all.insert(one.begin(), one.end());
    return all;
  };
  // Each row fills a fresh page in its own way and names the full set expected, so an action
  // enabled by mistake fails the row as surely as a missing one.
  struct Case {
    const char* what;
    std::function<void(BoardPage&)> make;
    std::set<std::string> enabled;
  };
  const Case cases[] = {
      {"an empty page", [](BoardPage&) {}, always},
      {"cards on the poster", [](BoardPage& t) { t.DealCards(2, 0); },
       join({always, anyCards, cardsOn, {"acImageSave"}})},
      {"cards in the tray only", [](BoardPage& t) { t.DealCards(0, 2); },
       join({always, anyCards, {"acCardAllIn"}})},
      {"a picture on the poster", [](BoardPage& t) { t.AddPicture(0); },
       join({always, imagesOn, {"acImageSave"}})},
      {"a picture in the material list", [](BoardPage& t) { t.AddPicture(1); },
       join({always, {"acImageAllIn"}})},
      {"a stroke of the pen", [](BoardPage& t) { Stroke(t.d->CurrentImages()->BasePen); },
       join({always, {"acImageSave", "acDrawErase", "acDrawUndo", "acDrawToImage"}})},
      {"a stroke taken back",
       [](BoardPage& t) {
         // With its one stroke taken back the page has nothing to undo, save or convert, so redo
         // takes the place of those three, while erase stays enabled.
         Stroke(t.d->CurrentImages()->BasePen);
         t.d->CurrentImages()->BasePen->Undo();
       },
       join({always, {"acDrawErase", "acDrawRedo"}})},
      // The top layer's stroke is not the base pen's.
      {"a stroke on the other layer", [](BoardPage& t) { Stroke(t.d->CurrentImages()->TopPen); },
       always},
      {"a second page", [](BoardPage& t) { t.PickTab(1); }, join({always, {"acPageDel"}})},
  };
  for (const Case& c : cases) {
    // Each row needs an empty page, so the board is built anew; otherwise the cards and pictures
    // of earlier rows would add to the result.
    SetUp();
    c.make(*this);
    d->UpdatePosterActions();
    EXPECT_EQ(BoardEnabled(*d), c.enabled) << c.what;
  }
}

TEST_F(BoardPage, PickingTheAddTabMakesTheNextPageAndKeepsTheAddTabLast)
{
  ShowBoard();
  // Index 1 is the add tab. Picking it turns that same tab into page 2 and puts a new add tab
  // behind it, so the count goes from 2 to 3.
  PickTab(1);
  ASSERT_EQ(d->pcPoster->PageCount(), 3);
  EXPECT_EQ(d->pcPoster->Pages(1)->Caption(), "2");
  EXPECT_EQ(d->pcPoster->Pages(1)->Tag(), 1);
  EXPECT_EQ(d->pcPoster->Pages(2)->Caption(), "追加");
  EXPECT_EQ(d->pcPoster->Pages(2)->Name(), "tsAddPosterSheet2");
  EXPECT_EQ(d->pcPoster->ActivePage(), d->pcPoster->Pages(1));
  // The active sheet must move along with the tab, since CurrentPoster and CurrentImages are read
  // for the new page next.
  EXPECT_EQ(d->PosterSheets->ActiveIndex, 1);
  EXPECT_EQ(d->CurrentPoster()->Name(), "PosterSheets2");
  EXPECT_EQ(d->CurrentImages()->Name, "InOutImages2");
  EXPECT_EQ(d->CurrentPoster()->Parent(), static_cast<TWinControl*>(d->pcPoster->Pages(1)));
  PickTab(2);
  EXPECT_EQ(d->pcPoster->Pages(2)->Caption(), "3");
  EXPECT_EQ(d->pcPoster->Pages(3)->Caption(), "追加");
}

TEST_F(BoardPage, TheLastPageIsNeverDeletedAndAnEmptyPageGoesWithoutAQuestion)
{
  ModalResponder r;  // no modal window may come
  ShowBoard();
  d->UpdatePosterActions();
  EXPECT_FALSE(d->acPageDel->Enabled());
  // The handler is called directly because the action is disabled: the last page must be protected
  // by the handler itself and not just by the grey button.
  d->acPageDelExecute(nullptr);
  EXPECT_EQ(VisibleTabs(), 2);

  PickTab(1);  // page 2
  PickTab(2);  // page 3, shown
  d->UpdatePosterActions();
  ASSERT_TRUE(d->acPageDel->Enabled());
  // The last page on the right goes; its neighbour on the left shows.
  d->acPageDel->Execute();
  // The tab is hidden and the page stays in the control, so the indexes of the other pages do not
  // shift.
  EXPECT_FALSE(d->pcPoster->Pages(2)->TabVisible());
  EXPECT_EQ(d->pcPoster->ActivePage(), d->pcPoster->Pages(1));
  EXPECT_EQ(d->PosterSheets->ActiveIndex, 1);
  // Two pages are left, so deletion is still allowed; the deletion refreshed this state itself.
  EXPECT_TRUE(d->acPageDel->Enabled());
  // Page 2 has no visible page on its right now (page 3 is gone, the add tab does not count):
  // the nearest on its left shows.
  d->acPageDel->Execute();
  EXPECT_EQ(d->pcPoster->ActivePage(), d->pcPoster->Pages(0));
  EXPECT_EQ(d->PosterSheets->ActiveIndex, 0);
  // Three pages and the add tab were made and two pages were hidden: 4 - 2 = 2.
  EXPECT_EQ(VisibleTabs(), 2);
  EXPECT_FALSE(d->acPageDel->Enabled());
  // Neither deletion opened a window, as the pages were empty.
  EXPECT_EQ(r.Pending(), 0);
  EXPECT_TRUE(r.Seen().empty());
}

TEST_F(BoardPage, APageWithContentIsDeletedOnlyOnYesAndTheNextPageOnTheRightShows)
{
  ShowBoard();
  PickTab(1);
  PickTab(2);  // pages 1, 2, 3
  PickTab(0);
  DealCards(1, 0);
  ModalResponder r;
  // The first answer is Cancel, which must leave both the tab and the card on it.
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_EQ("このページを削除します。 よろしいか？\r\n\r\n", f.Text("Message"));
    return mrCancel;
  });
  d->acPageDel->Execute();
  EXPECT_TRUE(d->pcPoster->Pages(0)->TabVisible());
  EXPECT_EQ(d->CurrentPoster()->CardCount(), 1);

  r.ExpectResult("TMyMessageForm", mrYes);
  d->acPageDel->Execute();
  EXPECT_EQ(r.Pending(), 0);
  EXPECT_FALSE(d->pcPoster->Pages(0)->TabVisible());
  // The deleted page's poster still exists under its index, but emptied. Page 2 therefore keeps
  // index 1 when it becomes the active one.
  EXPECT_EQ(d->PosterSheets->Posters[0]->CardCount(), 0);
  EXPECT_EQ(d->pcPoster->ActivePage(), d->pcPoster->Pages(1));
  EXPECT_EQ(d->PosterSheets->ActiveIndex, 1);
}

TEST_F(BoardPage, SwitchingPagesEmptiesTheMaterialListAndShowsTheTrayOfAPageWithCards)
{
  ShowBoard();
  DealCards(1, 2);
  AddPicture(1);
  // Index 0 is the picture added just above to the material list; the one for the poster follows
  // it.
  d->CurrentImages()->Item(0)->FromStore = true;  // a picture the store loaded
  AddPicture(0);
  d->MaterialSource = "C:\\Orva\\voradezidid\\pic";
  PickTab(1);
  // Leaving the page forgets where the material list came from along with the list itself.
  EXPECT_EQ(d->MaterialSource, "");
  // The first page keeps the picture on its poster; its material is gone.
  EXPECT_EQ(d->PosterSheets->ImagesAt(0)->Count(), 1);
  EXPECT_EQ(d->PosterSheets->ImagesAt(0)->PosterCount(), 1);
  // The new page has no cards, so its tray is put away; returning to page 1, which has some,
  // brings it back.
  EXPECT_FALSE(d->sbPoster->Visible());
  // The first page's tray cards are not shown over the second page.
  for (TPosterCard* c : d->PosterSheets->Posters[0]->OutCards)
    EXPECT_FALSE(c->Visible());
  PickTab(0);
  EXPECT_TRUE(d->sbPoster->Visible());
  for (TPosterCard* c : d->CurrentPoster()->OutCards)
    EXPECT_TRUE(c->Visible());
}

TEST_F(BoardPage, ThePenButtonsChooseTheLayerAndShowItsColour)
{
  ShowBoard();
  TInOutImages* layer = d->CurrentImages();
  // A TColor has red in its low byte, so 255 is red, and 16711680, hex FF0000, is blue.
  EXPECT_EQ(layer->BasePen->PenColor, static_cast<TColor>(255));
  EXPECT_EQ(layer->TopPen->PenColor, static_cast<TColor>(16711680));
  d->sbPenTop->Click();
  EXPECT_TRUE(d->TopPenActive);
  // PenMode 1 stands for the top layer and 0 for the base layer, in step with TopPenActive.
  EXPECT_EQ(layer->PenMode, 1);
  EXPECT_EQ(layer->ActivePen(), layer->TopPen);
  // The square marks the pressed button, so exactly one of the two captions is filled.
  EXPECT_EQ(d->sbPenTop->Caption(), "■");
  EXPECT_EQ(d->sbPenBase->Caption(), "");
  // The colour goes to the active pen alone: the top pen and its button turn green while the base
  // pen and its button stay red.
  d->SetPenColor(static_cast<TColor>(32768));
  EXPECT_EQ(layer->TopPen->PenColor, static_cast<TColor>(32768));
  EXPECT_EQ(layer->BasePen->PenColor, static_cast<TColor>(255));
  EXPECT_EQ(d->sbPenTop->Font()->Color(), static_cast<TColor>(32768));
  EXPECT_EQ(d->sbPenBase->Font()->Color(), static_cast<TColor>(255));
  // A new page writes on the layer the pressed button names, in its own colours.
  PickTab(1);
  // The choice of layer belongs to the board and carries over to the new page, but the colours
  // belong to each page's pens: page 2 starts with blue while page 1 keeps its green.
  EXPECT_EQ(d->CurrentImages()->PenMode, 1);
  EXPECT_EQ(d->CurrentImages()->TopPen->PenColor, static_cast<TColor>(16711680));
  EXPECT_EQ(layer->TopPen->PenColor, static_cast<TColor>(32768));
  d->sbPenBase->Click();
  EXPECT_FALSE(d->TopPenActive);
  EXPECT_EQ(d->CurrentImages()->PenMode, 0);
}

TEST_F(BoardPage, ThePosterBarShowsAfter700MsOnMenuOnlyWhileThePointerStays)
{
  ShowBoard();
  // Resting, with further moves over the button, shows it at 700 ms and not before.
  PointAt(d->sbPosterOpe);
  d->sbPosterOpeMouseMove(d->sbPosterOpe, TShiftState(), 5, 5);
  // 400 + 299 = 699 ms since the first move, and one more makes 700. The second move at 400 must
  // not start the wait again, or the bar would be due at 1100.
  clock.Advance(400);
  d->sbPosterOpeMouseMove(d->sbPosterOpe, TShiftState(), 6, 6);
  clock.Advance(299);
  EXPECT_FALSE(d->PosterBarShown);
  EXPECT_FALSE(d->cbPosterOpe->Visible());
  clock.Advance(1);
  EXPECT_TRUE(d->PosterBarShown);
  EXPECT_TRUE(d->cbPosterOpe->Visible());
  // The pointer more than 20 pixels away puts it away.
  const TRect bar = d->cbPosterOpe->BoundsRect();
  // 15 pixels beyond the corner is within the 20 allowed, so the bar stays; 25 to the left is
  // beyond them. The handler takes screen coordinates, hence the conversion.
  d->PosterMouseAway(d->tsPoster->ClientToScreen(TPoint(bar.Left - 15, bar.Top - 15)));
  EXPECT_TRUE(d->PosterBarShown);
  d->PosterMouseAway(d->tsPoster->ClientToScreen(TPoint(bar.Left - 25, bar.Top)));
  EXPECT_FALSE(d->PosterBarShown);
  EXPECT_FALSE(d->cbPosterOpe->Visible());

  // Leaving before 700 ms shows nothing.
  PointAt(d->sbPosterOpe);
  d->sbPosterOpeMouseMove(d->sbPosterOpe, TShiftState(), 5, 5);
  // The 1000 ms in all run past the 700, but by then the pointer is over another button, so the
  // bar must not open.
  clock.Advance(500);
  PointAt(d->sbClosePoster);
  clock.Advance(500);
  EXPECT_FALSE(d->PosterBarShown);
}

TEST_F(BoardPage, TheTreeButtonEnlargesTheTreeOverThePageAndAwayPutsItBack)
{
  ShowBoard();
  // The bounds are kept from before the enlarging, to compare with once the tree is put back.
  const TRect normal = d->tvCharactors->BoundsRect();
  PointAt(d->pnImageTreeViewBtn);
  d->pnImageTreeViewBtn->OnMouseMove(d->pnImageTreeViewBtn, TShiftState(), 3, 3);
  clock.Advance(699);
  EXPECT_FALSE(d->MaterialTreeExpanded);
  clock.Advance(1);
  ASSERT_TRUE(d->MaterialTreeExpanded);
  // The tree reaches 512 pixels past its panel, over the page, yet must not run below the page's
  // bottom edge.
  EXPECT_EQ(d->tvCharactors->Width(), d->pnImageTreeView->Width() + 512);
  EXPECT_LE(d->tvCharactors->Top() + d->tvCharactors->Height(), d->tsPoster->ClientHeight());
  d->PosterMouseAway(d->tvCharactors->ClientToScreen(TPoint(-30, -30)));
  EXPECT_FALSE(d->MaterialTreeExpanded);
  EXPECT_EQ(d->tvCharactors->BoundsRect().Left, normal.Left);
  EXPECT_EQ(d->tvCharactors->Width(), normal.Width());
}

TEST_F(BoardPage, ClosingAsksOnlyWhenThereIsSomethingToLoseAndEscNeverCloses)
{
  ShowBoard();
  {
    ModalResponder r;
    // On an empty board the answer is yes at once, without a window.
    EXPECT_TRUE(d->CloseQuestionOfKind());
    EXPECT_TRUE(r.Seen().empty());
  }
  Stroke(d->CurrentImages()->TopPen);
  {
    ModalResponder r;
    r.Expect("TMyMessageForm", [](FormDriver& f) {
      EXPECT_EQ("保存していない内容は消されます。とじますか？", f.Text("Message"));
      return mrCancel;
    });
    // Cancel keeps the board open. Asked again, the same stroke raises the same question, and Yes
    // lets it close.
    EXPECT_FALSE(d->CloseQuestionOfKind());
    r.ExpectResult("TMyMessageForm", mrYes);
    EXPECT_TRUE(d->CloseQuestionOfKind());
  }
  WORD key = VK_ESCAPE;
  // The handler takes the key by reference, so it needs a variable. Escape must leave the modal
  // result unset, or the board would close and the writing be lost.
  d->FormKeyDown(d.get(), key, TShiftState());
  EXPECT_EQ(d->ModalResult(), mrNone);
}

// What lies on a page that is not shown is lost by the close as well: cards, pictures and pen
// writing on page 2 ask while page 1 is shown, and so do page 1's cards while page 2 is.
TEST_F(BoardPage, ClosingAsksForContentOnAPageThatIsNotShown)
{
  struct Case {
    const char* name;
    int filled;  // the page that holds it
    std::function<void(BoardPage&)> fill;
  } cases[] = {
      {"cards on page 2", 1, [](BoardPage& t) { t.DealCards(2, 0); }},
      {"tray cards on page 2", 1, [](BoardPage& t) { t.DealCards(0, 1); }},
      {"cards on page 1", 0, [](BoardPage& t) { t.DealCards(1, 0); }},
      {"a picture on page 2", 1, [](BoardPage& t) { t.AddPicture(0); }},
      {"pen writing on page 2", 1, [](BoardPage& t) { Stroke(t.d->CurrentImages()->BasePen); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a new board and hides it at the end with TearDown; the framework's own
    // TearDown afterwards then finds nothing to hide.
    SetUp();
    ShowBoard();
    PickTab(1);  // page 2 made
    // filled is an index from 0, so 1 - filled is the other of the two pages: content on page 2
    // (1) is checked with page 1 (0) shown, and the reverse.
    PickTab(c.filled);
    c.fill(*this);
    PickTab(1 - c.filled);
    ASSERT_EQ(d->PosterSheets->ActiveIndex, 1 - c.filled);
    ModalResponder r;
    r.Expect("TMyMessageForm", [](FormDriver& f) {
      EXPECT_EQ("保存していない内容は消されます。とじますか？", f.Text("Message"));
      return mrCancel;
    });
    EXPECT_FALSE(d->CloseQuestionOfKind());
    EXPECT_EQ(r.Pending(), 0);
    TearDown();
  }
}

TEST_F(BoardPage, DigitKeysActOnTheSelectedCardElseOnTheTargetImage)
{
  ShowBoard();
  DealCards(3, 0);
  TPoster* poster = d->CurrentPoster();
  // The handler gets the lambda's own copy of the key by reference and sets it to 0 when the key
  // is used up. Returning the copy lets a test see that.
  auto key = [this](WORD k) {
    d->FormKeyDown(d.get(), k, TShiftState());
    return k;
  };
  poster->SelectCard(poster->InCards[0]);
  TPosterCard* card = poster->CurrentCard;
  const int left = card->Left();
  EXPECT_EQ(key('6'), 0);
  EXPECT_EQ(card->Left(), left + 10);
  // The copy becomes the current card, so the key that follows acts on it and not on the card it
  // came from.
  key(VK_NUMPAD0);
  EXPECT_EQ(poster->CardCount(), 4);
  EXPECT_NE(poster->CurrentCard, card);
  key('7');
  EXPECT_EQ(poster->CurrentCard->State, 0);
  // Characters never reach the board's controls.
  char c = '5';
  // The character is set to 0, so controls with the focus get nothing to type.
  d->FormKeyPress(d.get(), c);
  EXPECT_EQ(c, 0);

  // No card selected: the target image turns, scales and resets.
  poster->SelectCard(nullptr);
  // With no card selected, the same keys go to the target picture.
  AddPicture(0);
  TInOutImages* layer = d->CurrentImages();
  layer->SetTarget(layer->Item(0)->Image);
  TSoundRotateImage* image = layer->Target;
  key(VK_MULTIPLY);
  EXPECT_EQ(image->Angle, 10);
  // Two turns back by 10 take the angle from 10 through 0 to 350: the keys keep it within a full
  // circle.
  key(VK_DIVIDE);
  key(VK_DIVIDE);
  EXPECT_EQ(image->Angle, 350);
  key(VK_ADD);
  EXPECT_EQ(image->ScaleX, 110);
  // The decimal key resets scale and angle together.
  key(VK_DECIMAL);
  EXPECT_EQ(image->ScaleX, 100);
  EXPECT_EQ(image->Angle, 0);
  // "0" copies the target, and the copy is the target then.
  key('0');
  ASSERT_EQ(layer->Count(), 2);
  EXPECT_EQ(layer->Target, layer->Item(1)->Image);
  // Without a target there is nothing to copy.
  layer->SetTarget(nullptr);
  // The count stays at 2, which shows that the key does not fall back on some other picture.
  key('0');
  EXPECT_EQ(layer->Count(), 2);
  EXPECT_EQ(layer->Target, nullptr);
  // F6 and F7 still belong to the volume.
  WORD f7 = VK_F7;
  d->FormKeyDown(d.get(), f7, TShiftState());
  EXPECT_EQ(f7, 0);
}

TEST_F(BoardPage, FilesDroppedOnThePosterTargetThePictureUnderThePointer)
{
  ShowBoard();
  AddPicture(0);
  TInOutImages* layer = d->CurrentImages();
  TSoundRotateImage* image = layer->Item(0)->Image;
  // Centred on (200, 150), the 40 x 30 picture covers about 180 to 220 across and 135 to 165 down.
  // The first drop hits its middle; the one at (600, 400) is far outside and clears the target.
  image->SetCenterX(200);
  image->SetCenterY(150);
  layer->SetTarget(nullptr);
  // The dropped file really exists, under the host folder that stands for drive C.
  WriteHostBytes(root.DriveC() + "/a.wav", "x");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(root.DriveC() + "/a.wav"))});
  // Plays one drop and tells whether the poster accepted the drag. The cursor is moved as well as
  // the position being put in the events, so code that reads either finds the same point.
  auto drop = [&](TPoint at) {
    TPoster* poster = d->CurrentPoster();
    Mouse->SetCursorPos(poster->ClientToScreen(at));
    QDragEnterEvent enter(QPoint(at.x, at.y), Qt::CopyAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(poster->Widget(), &enter);
    QDropEvent dropped(QPointF(at.x, at.y), Qt::CopyAction, &mime, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(poster->Widget(), &dropped);
    // Lets queued work finish before the target is checked.
    Application->ProcessMessages();
    return enter.isAccepted();
  };
  // What the import reports about the file is not this test's concern: any report is closed.
  const TModalHook previous = SetModalHook([](TCustomForm&) { return static_cast<int>(mrOk); });
  // Puts the former hook back when the test ends, by whatever way it is left. The reference is
  // sound because previous is declared earlier and so is destroyed later.
  struct Restore {
    const TModalHook& hook;
    ~Restore() { SetModalHook(hook); }
  } restore{previous};
  // The poster takes files; the picture under the drop is the one they attach to.
  EXPECT_TRUE(drop(TPoint(200, 150)));
  EXPECT_EQ(layer->Target, image);
  EXPECT_TRUE(drop(TPoint(600, 400)));
  EXPECT_EQ(layer->Target, nullptr);
}

}  // namespace
