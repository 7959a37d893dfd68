// Saving a poster page as a page file with its preview, and opening page files from the page
// browser into the board: pen writing kept as pictures in the file and set aside afterwards, the
// save folder kept, several page files opened into one page, and the question before a page with
// content is replaced or a new page is taken.
#include "dialogue/board/PosterPageFiles.h"
#include "dialogue/board/dlgPosterOpeImage.h"
#include "dialogue/dlgMask.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "titledata/program/PlayFFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollBox.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

class PageFileActions : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TfrmDiaologue> d;
  AnsiString pages;

  void SetUp() override
  {
    EnsureUiApplication();
    clock.SetNow(EncodeDate(2009, 10, 10) + EncodeTime(22, 44, 38, 0));
    d.reset(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetBounds(0, 0, 1024, 768);
    d->SetDialogueKind(dkPoster);
    if (!d->PosterSheets)
      d->SetUpPosterPage();
    d->ActivatePosterPage();
    FitPens();
    pages = PosterPageFolder();
  }
  TInOutImages& L() { return *d->CurrentImages(); }
  void FitPens()
  {
    L().BasePen->FitBitmapToSize();
    L().TopPen->FitBitmapToSize();
  }
  // A picture of w x h on the poster at (cx, cy).
  TSoundRotateImage* AddPicture(int w, int h, int cx, int cy, TColor colour = clRed)
  {
    TBitmap b;
    b.SetSize(w, h);
    b.Canvas()->Brush()->SetColor(colour);
    b.Canvas()->FillRect(TRect(0, 0, w, h));
    const int k = L().AddImageFromBitmap(&b);
    TInOutImage* item = L().Item(k);
    item->SetPlace(0);
    item->Image->SetCenterX(cx);
    item->Image->SetCenterY(cy);
    return item->Image;
  }
  static void Stroke(TWritingImage* pen, int x, int y, int dx = 40, int dy = 30)
  {
    pen->PenDown(x, y);
    pen->PenMove(x + dx, y + dy);
    pen->PenUp(x + dx, y + dy);
  }
  int PlacedOn(int place) { return Count([place](TInOutImage* i) { return i->Place == place; }); }
  template <class F>
  int Count(F f)
  {
    int n = 0;
    for (TInOutImage* i : L().Items)
      n += f(i) ? 1 : 0;
    return n;
  }
  static std::string Bytes(const AnsiString& path)
  {
    std::string b;
    ReadFileBytes(path, b);
    return b;
  }
  // The poster file's sheet count and the first sheet's image count.
  static void FileCounts(const std::string& b, int& sheets, int& images)
  {
    ASSERT_GE(b.size(), 72u);
    ASSERT_EQ(b.substr(4, 6), "orvaPS");
    std::memcpy(&sheets, b.data() + 29, 4);
    ASSERT_EQ(b.substr(45, 6), "orvaRI");
    std::memcpy(&images, b.data() + 68, 4);
  }
  // The save dialog: the name typed, then OK.
  static ModalResponder::Handler SaveAs(const AnsiString& name)
  {
    return [name](FormDriver& f) {
      f.SetText("FileName", name);
      f.Click("OK");
      return mrNone;
    };
  }
  // A page file of n pictures, width w, w + 1, ..., written by a page set of its own.
  static void MakePageFile(const AnsiString& file, int n, int w, int cards = 0)
  {
    TOwnedPtr<TForm> host(NewForm<TForm>(nullptr));
    host->SetBounds(0, 0, 600, 520);
    auto* poster = new TPoster(host.get());
    poster->SetParent(host.get());
    poster->SetBounds(0, 0, 600, 400);
    auto* box = new TScrollBox(host.get());
    box->SetParent(host.get());
    box->SetBounds(0, 400, 600, 120);
    TPosterSheets sheets;
    auto layer = std::make_unique<TInOutImages>();
    layer->SetPoster(poster);
    layer->SetMaterialBox(box);
    sheets.AddSheet(poster, layer.get());
    for (int i = 0; i < n; ++i) {
      TBitmap b;
      b.SetSize(w + i, 10);
      b.Canvas()->Brush()->SetColor(clBlue);
      b.Canvas()->FillRect(TRect(0, 0, w + i, 10));
      layer->Item(layer->AddImageFromBitmap(&b))->SetPlace(0);
    }
    for (int i = 0; i < cards; ++i) {
      TPosterCard* c = poster->AddCard();
      c->SetReserved(true);
      c->SetReserved(false);
    }
    const std::vector<int> one{0};
    ASSERT_TRUE(sheets.SaveToFile(file, &one));
  }
  // The browser answered: the named page files of its first listing selected, then "ポスター開く".
  static ModalResponder::Handler OpenInBrowser(std::vector<AnsiString> names)
  {
    return [names](FormDriver& f) {
      auto& list = f.Get<TListView>("lvPosterOpeImage");
      for (int i = 0; i < list.Items()->Count(); ++i)
        for (const AnsiString& n : names)
          if (list.Items()->Item(i)->Caption() == n)
            list.Items()->Item(i)->SetSelected(true);
      f.Click("tbPosterOpeImgOpen");
      return mrNone;
    };
  }
};

TEST_F(PageFileActions, TheActionsAreWired)
{
  ModalResponder r;
  r.ExpectClick("TMyMessageForm", "Cancel");
  AddPicture(30, 20, 100, 100);
  d->UpdatePosterActions();
  d->acImageSave->Execute();
  r.ExpectResult("TfrmPosterOpeImage", mrCancel);
  d->acImageOpen->Execute();
  EXPECT_EQ(r.Pending(), 0);
  EXPECT_FALSE(FileExists(pages + "\\2009-10-10(土)22-44-38.ptp"));
}

TEST_F(PageFileActions, PenWritingIsSavedAsPicturesAndSetAsideAfterwards)
{
  TSoundRotateImage* picture = AddPicture(60, 40, 200, 150);
  // Strokes that tell their pictures apart: the base one wide, the top ones tall.
  Stroke(L().BasePen, 50, 50, 200, 0);
  Stroke(L().TopPen, 300, 200, 0, 120);
  Stroke(L().TopPen, 310, 200, 0, 100);
  L().SetTarget(picture);
  ModalResponder r;
  r.ExpectClick("TMyMessageForm", "Yes");
  AnsiString proposed;
  r.Expect("TFileDialogForm", [&](FormDriver& f) {
    proposed = f.Text("FileName");
    f.Click("OK");
    return mrNone;
  });
  r.ExpectResult("TMyTimerMessageForm", mrOk);
  d->acImageSave->Execute();
  EXPECT_EQ(r.Pending(), 0);
  EXPECT_EQ(r.Messages()[0],
            "表示されているページを保存します\r\n\r\n\r\n\r\n------注意------------------------------"
            "\r\n\r\nペン書きは イメージに変換して保存します");
  EXPECT_EQ(r.Messages()[2], "保存しました");
  EXPECT_EQ(proposed, "2009-10-10(土)22-44-38");

  const AnsiString file = pages + "\\2009-10-10(土)22-44-38.ptp";
  int sheets = 0, images = 0;
  FileCounts(Bytes(file), sheets, images);
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(images, 3);  // the picture and one picture per pen layer
  const std::string preview = Bytes(PosterPagePreview(file));
  ASSERT_GE(preview.size(), 2u);
  EXPECT_EQ(preview.substr(0, 2), "\xFF\xD8");

  // The page as before: one picture on the poster, the strokes still on their layers, the pen
  // pictures hidden, the target as it was.
  EXPECT_EQ(L().PosterCount(), 1);
  EXPECT_EQ(PlacedOn(2), 2);
  EXPECT_EQ(L().BasePen->Count(), 1);
  EXPECT_EQ(L().TopPen->Count(), 2);
  EXPECT_EQ(L().BasePen->Pos(), 0);
  EXPECT_EQ(L().Target, picture);

  // Read back: the base writing lies behind the picture, the top writing above it.
  TInOutImages& layer = L();
  const int before = layer.Count();
  d->pcPoster->SetActivePage(d->pcPoster->Pages(1));
  d->pcPosterChange(d->pcPoster);
  ASSERT_EQ(d->PosterSheets->ActiveIndex, 1);
  d->PosterSheets->LoadFromFile(file);
  ASSERT_EQ(L().PosterCount(), 3);
  EXPECT_NE(&L(), &layer);
  (void)before;
  EXPECT_GT(L().Item(0)->Image->BmpSrc()->Width(), 200);
  EXPECT_LT(L().Item(0)->Image->BmpSrc()->Height(), 30);
  EXPECT_EQ(L().Item(1)->Image->BmpSrc()->Width(), 60);
  EXPECT_GT(L().Item(2)->Image->BmpSrc()->Height(), 120);
  EXPECT_LT(L().Item(2)->Image->BmpSrc()->Width(), 40);
}

TEST_F(PageFileActions, ThePenPicturesSetAsideStayOutOfAllOutAndAllIn)
{
  AddPicture(60, 40, 200, 150);
  Stroke(L().BasePen, 50, 50, 200, 0);
  auto save = [&](const AnsiString& name) {
    ModalResponder r;
    r.ExpectClick("TMyMessageForm", "Yes");
    r.Expect("TFileDialogForm", SaveAs(name));
    r.ExpectResult("TMyTimerMessageForm", mrOk);
    d->acImageSave->Execute();
    EXPECT_EQ(r.Pending(), 0);
    int sheets = 0, images = 0;
    FileCounts(Bytes(pages + "\\" + name + ".ptp"), sheets, images);
    return images;
  };
  EXPECT_EQ(save("first"), 2);
  // Nothing waits in the material list: "全部出す" has nothing to bring.
  d->UpdatePosterActions();
  EXPECT_FALSE(d->acImageAllIn->Enabled());
  d->acImageAllOut->Execute();
  EXPECT_EQ(L().MaterialCount(), 1);
  d->UpdatePosterActions();
  ASSERT_TRUE(d->acImageAllIn->Enabled());
  d->acImageAllIn->Execute();
  EXPECT_EQ(L().PosterCount(), 1);
  EXPECT_EQ(PlacedOn(2), 1);
  // The writing goes into the next file once.
  EXPECT_EQ(save("second"), 2);
}

TEST_F(PageFileActions, AnAnswerOtherThanYesSavesNothingAndMakesNoPictures)
{
  AddPicture(60, 40, 200, 150);
  Stroke(L().BasePen, 50, 50);
  ModalResponder r;
  r.ExpectClick("TMyMessageForm", "Cancel");
  d->acImageSave->Execute();
  EXPECT_EQ(L().Count(), 1);
  // Cancelled in the save dialog: the pen pictures are set aside all the same.
  r.ExpectClick("TMyMessageForm", "Yes");
  r.ExpectClick("TFileDialogForm", "Cancel");
  d->acImageSave->Execute();
  EXPECT_EQ(L().PosterCount(), 1);
  EXPECT_EQ(PlacedOn(2), 1);
  EXPECT_FALSE(DirectoryExists(pages) && FileExists(pages + "\\2009-10-10(土)22-44-38.ptp"));
  EXPECT_EQ(r.Messages()[0], "表示されているページを保存します\r\n\r\n\r\n\r\n------注意------------------------------"
                             "\r\n\r\nペン書きは イメージに変換して保存します");
}

TEST_F(PageFileActions, AFailedSaveSaysSoAndSetsThePenPicturesAsideToo)
{
  AddPicture(60, 40, 200, 150);
  Stroke(L().TopPen, 50, 50);
  d->PosterSheets->FreeSpace = [](const AnsiString&, double& free) {
    free = 10;
    return true;
  };
  ModalResponder r;
  r.ExpectClick("TMyMessageForm", "Yes");
  r.Expect("TFileDialogForm", SaveAs("full"));
  r.ExpectResult("TMyMessageForm", mrOk);  // the drive's free space
  r.ExpectResult("TMyMessageForm", mrOk);
  d->acImageSave->Execute();
  EXPECT_EQ(r.Messages().back(), "保存できませんでした");
  EXPECT_FALSE(FileExists(pages + "\\full.ptp"));
  EXPECT_FALSE(FileExists(pages + "\\full.jpg"));
  EXPECT_EQ(L().PosterCount(), 1);
  EXPECT_EQ(PlacedOn(2), 1);
}

TEST_F(PageFileActions, ASaveOutsideThePageFolderIsRefusedAndAskedAgain)
{
  AddPicture(60, 40, 200, 150);
  ForceDirectories(pages + "2");
  ModalResponder r;
  r.ExpectClick("TMyMessageForm", "Yes");
  r.Expect("TFileDialogForm", SaveAs(pages + "2\\x"));
  r.ExpectResult("TMyMessageForm", mrOk);
  r.Expect("TFileDialogForm", SaveAs("inside"));
  r.ExpectResult("TMyTimerMessageForm", mrOk);
  d->acImageSave->Execute();
  EXPECT_EQ(r.Messages()[2], "保存先は < " + pages + " > か、そのサブフォルダに限ります\r\n\r\n" +
                                 pages + "2");
  EXPECT_FALSE(FileExists(pages + "2\\x.ptp"));
  int sheets = 0, images = 0;
  FileCounts(Bytes(pages + "\\inside.ptp"), sheets, images);
  EXPECT_EQ(images, 1);
}

// A page saved closes without the unsaved-content question until something on it changes; each
// change below asks again.
TEST_F(PageFileActions, ASavedPageClosesWithoutAskingUntilItChanges)
{
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"a picture moved",
       [this] { L().Item(0)->Image->SetCenterX(L().Item(0)->Image->CenterX + 5); }},
      {"a picture turned",
       [this] {
         L().SetTarget(L().Item(0)->Image);
         d->UpdatePosterActions();
         d->acInOutImageRT90->Execute();
       }},
      {"a picture added", [this] { AddPicture(10, 10, 50, 50); }},
      {"a stroke written", [this] { Stroke(L().TopPen, 10, 10); }},
      {"a stroke undone", [this] { L().BasePen->Undo(); }},
      {"a card moved",
       [this] {
         TCustomSheetCard* card = d->CurrentPoster()->Cards.front();
         card->SetLeft(card->Left() + 7);
       }},
      {"a card put in the tray",
       [this] { d->CurrentPoster()->InCards.front()->SetReserved(true); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AddPicture(60, 40, 200, 150);
    Stroke(L().BasePen, 50, 50);
    TPosterCard* card = d->CurrentPoster()->AddCard();
    card->SetReserved(true);
    card->SetReserved(false);
    ModalResponder r;
    r.ExpectClick("TMyMessageForm", "Yes");
    r.Expect("TFileDialogForm", SaveAs("saved" + IntToStr(++n)));
    r.ExpectResult("TMyTimerMessageForm", mrOk);
    d->acImageSave->Execute();
    ASSERT_EQ(r.Pending(), 0);
    const std::size_t seen = r.Seen().size();
    EXPECT_TRUE(d->CloseQuestionOfKind());
    EXPECT_EQ(r.Seen().size(), seen);
    c.change();
    r.ExpectResult("TMyMessageForm", mrCancel);
    EXPECT_FALSE(d->CloseQuestionOfKind());
    EXPECT_EQ(r.Messages().back(), "保存していない内容は消されます。とじますか？");
  }
}

TEST_F(PageFileActions, ThreePageFilesOpenIntoOneEmptyPageWithoutAQuestion)
{
  ForceDirectories(pages);
  MakePageFile(pages + "\\a.ptp", 1, 11);
  MakePageFile(pages + "\\b.ptp", 2, 22);
  MakePageFile(pages + "\\c.ptp", 3, 33);
  MakePageFile(pages + "\\d.ptp", 4, 44);
  ModalResponder r;
  r.Expect("TfrmPosterOpeImage", OpenInBrowser({"a", "b", "c"}));
  d->acImageOpen->Execute();
  EXPECT_EQ(r.Pending(), 0);
  EXPECT_EQ(d->PosterSheets->SheetCount(), 1);
  EXPECT_EQ(L().PosterCount(), 6);
  // The last selected first: the list shows the newest names first, so the oldest opens first.
  EXPECT_EQ(L().Item(0)->Image->BmpSrc()->Width(), 11);
  EXPECT_EQ(L().Item(5)->Image->BmpSrc()->Width(), 35);
  // The browser closed by its open button keeps its place too.
  TIniFile ini(DataDir() + "Play.ini");
  EXPECT_EQ(ini.ReadString("ポスター", "Width", ""), IntToStr(Screen->Width() * 3 / 4));
}

TEST_F(PageFileActions, APageWithContentIsClearedOnYesAndKeptForANewPageOnNo)
{
  ForceDirectories(pages);
  MakePageFile(pages + "\\a.ptp", 2, 11);
  AddPicture(60, 40, 200, 150);
  Stroke(L().BasePen, 50, 50);
  L().BasePen->Undo();  // a stroke stored but not shown still counts
  ModalResponder r;
  r.Expect("TfrmPosterOpeImage", OpenInBrowser({"a"}));
  r.ExpectClick("TMyMessageForm", "No");
  d->acImageOpen->Execute();
  EXPECT_EQ(r.Messages()[1], "現在の画面をクリアして 読み込みますか？");
  ASSERT_EQ(d->PosterSheets->SheetCount(), 2);
  EXPECT_EQ(d->PosterSheets->ActiveIndex, 1);
  EXPECT_EQ(d->pcPoster->ActivePage()->Tag(), 1);
  EXPECT_EQ(d->pcPoster->PageCount(), 3);
  EXPECT_EQ(L().PosterCount(), 2);
  EXPECT_EQ(d->PosterSheets->ImagesAt(0)->PosterCount(), 1);
  EXPECT_EQ(d->PosterSheets->ImagesAt(0)->BasePen->Count(), 1);

  r.Expect("TfrmPosterOpeImage", OpenInBrowser({"a"}));
  r.ExpectClick("TMyMessageForm", "Yes");
  d->acImageOpen->Execute();
  EXPECT_EQ(d->PosterSheets->SheetCount(), 2);
  EXPECT_EQ(L().PosterCount(), 2);
  EXPECT_EQ(L().Count(), 2);

  // Opening with nothing chosen changes nothing.
  r.ExpectResult("TfrmPosterOpeImage", mrOk);
  d->acImageOpen->Execute();
  EXPECT_EQ(L().PosterCount(), 2);
  EXPECT_EQ(r.Pending(), 0);
}

TEST_F(PageFileActions, CardsOpenedOntoAnyPageHaveTheirTrayInSight)
{
  ForceDirectories(pages);
  MakePageFile(pages + "\\cards.ptp", 0, 10, 2);
  ASSERT_FALSE(d->sbPoster->Visible());
  ModalResponder r;
  // Into the first page, which had no cards; then, kept, into a new second page.
  r.Expect("TfrmPosterOpeImage", OpenInBrowser({"cards"}));
  r.Expect("TfrmPosterOpeImage", OpenInBrowser({"cards"}));
  r.ExpectClick("TMyMessageForm", "No");
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    d->acImageOpen->Execute();
    ASSERT_EQ(d->PosterSheets->ActiveIndex, page);
    TPoster* poster = d->CurrentPoster();
    ASSERT_EQ(poster->InCardCount(), 2);
    EXPECT_TRUE(d->sbPoster->Visible());
    TPosterCard* card = poster->InCards.front();
    card->SetReserved(true);
    EXPECT_EQ(card->Parent(), static_cast<TWinControl*>(d->sbPoster));
    EXPECT_TRUE(card->Visible());
    EXPECT_TRUE(d->sbPoster->Visible());
  }
  EXPECT_EQ(r.Pending(), 0);
}

}  // namespace
