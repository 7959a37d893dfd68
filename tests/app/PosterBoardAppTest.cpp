// The poster board with the real main window and dialogue window on the demo disc's word title:
// "ポスター(&P)" opens it full screen over the title's picture cards with the main window hidden,
// "もどる" asks about the unsaved board and brings the main window back; the strip's button opens
// it empty after closing the title, and the launcher comes to the front afterwards; a balloon
// written anew, saved as a page and opened on the next showing stands where it was saved.
#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "dialogue/poster/PosterCards.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/classes/FileText.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Jpeg.h"
#include "platform/text/Cp932.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ScrollBox.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "WordTitleApp.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class PosterBoardApp : public WordTitleApp {
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(WordTitleApp::SetUp());
    Form1->Show();
  }
};

TEST_F(PosterBoardApp, TheMenuShowsTheTitlesCardsAndBackReturnsToTheMainWindow)
{
  ModalResponder r;
  int cards = 0, usingMode = -1;
  bool mainShown = true, trayShown = false;
  AnsiString caption, page;
  int width = 0, height = 0;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    usingMode = Form1->CurrentUsingMode();
    mainShown = Form1->Visible();
    d.FormActivate(nullptr);
    caption = d.Caption();
    page = d.PageControl1->ActivePage()->Name();
    width = d.Width();
    height = d.Height();
    cards = d.CurrentPoster()->CardCount();
    trayShown = d.sbPoster->Visible();
    f.Click("sbClosePoster");
    return mrNone;
  });
  // Cards lie on the board: closing asks first.
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_EQ("保存していない内容は消されます。とじますか？", f.Text("Message"));
    return mrYes;
  });
  ASSERT_TRUE(Form1->acPoster->Enabled());
  Form1->acPoster->Execute();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(umPoster, usingMode);
  EXPECT_FALSE(mainShown);
  EXPECT_EQ("ポスター", caption);
  EXPECT_EQ("tsPoster", page);
  EXPECT_EQ(Screen->Width(), width);
  EXPECT_EQ(Screen->Height(), height);
  EXPECT_EQ(8, cards);
  EXPECT_TRUE(trayShown);
  // The main window is back, listening, with its title.
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(umListen, Form1->CurrentUsingMode());
  EXPECT_TRUE(SameFileName(Form1->CurrentTitleFile(), title));
  EXPECT_EQ(0, windows.LauncherRaised);
}

TEST_F(PosterBoardApp, TheStripsButtonClosesTheTitleFirstAndTheLauncherComesToTheFront)
{
  windows.LauncherAround = true;
  ModalResponder r;
  int cards = -1;
  bool trayShown = true;
  AnsiString titleMeanwhile = "unset";
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    titleMeanwhile = Form1->CurrentTitleFile();
    d.FormActivate(nullptr);
    cards = d.CurrentPoster()->CardCount();
    trayShown = d.sbPoster->Visible();
    // An empty board closes without a question.
    f.Click("sbClosePoster");
    return mrNone;
  });
  Form1->sbPoster->Click();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ("", titleMeanwhile);
  EXPECT_EQ(0, cards);
  EXPECT_FALSE(trayShown);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(1, windows.LauncherRaised);
}

// The picture import of the material tree's pop-up opens on the program drive's root with its
// pictures shown as thumbnails.
TEST_F(PosterBoardApp, ThePictureImportShowsTheFolderAsThumbnails)
{
  TBitmap sky;
  sky.SetSize(120, 60);
  sky.Canvas()->Brush()->SetColor(clBlue);
  sky.Canvas()->FillRect(TRect(0, 0, 120, 60));
  sky.SaveToFile(ExtractFileDrive(ExeDir()) + "\\sky.bmp");
  ModalResponder r;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.FormActivate(nullptr);
    TTreeNode* pic = d.tvCharactors->Items()->GetFirstNode();
    while (pic && pic->Text() != "pic")
      pic = pic->getNextSibling();
    if (!pic) {
      ADD_FAILURE() << "no picture folder in the material tree";
      return mrCancel;
    }
    d.tvCharactors->SetSelected(pic);
    EXPECT_TRUE(d.acDropMedia->Enabled());
    d.acDropMedia->Execute();
    return mrCancel;
  });
  int row = -1;
  QImage thumbnail;
  r.Expect("TFileDialogForm", [&](FormDriver& f) {
    auto& list = f.Get<TListBox>("FileListBox");
    row = list.Items()->IndexOf("sky.bmp");
    if (!f.Has("FileThumbnails"))
      return mrCancel;
    auto& view = f.Get<TListView>("FileThumbnails");
    EXPECT_TRUE(view.Visible());
    EXPECT_FALSE(list.Visible());
    if (row < 0 || row >= view.Items()->Count())
      return mrCancel;
    EXPECT_EQ(view.Items()->Item(row)->Caption(), "sky.bmp");
    view.Widget()->grab();
    const int index = view.Items()->Item(row)->ImageIndex();
    if (index >= 0)
      thumbnail = view.LargeImages()->DrawnImage(index);
    return mrCancel;
  });
  r.ExpectResult("TMyMessageForm", mrYes);
  Form1->acPoster->Execute();
  EXPECT_EQ(0, r.Pending());
  ASSERT_GE(row, 0) << "the dialog did not list the drive's picture";
  ASSERT_FALSE(thumbnail.isNull()) << "the picture shows no thumbnail";
  // 120 x 60 shrunk into the square: blue across its middle, clear above.
  EXPECT_EQ(qRgb(0, 0, 255), thumbnail.pixel(2, thumbnail.height() / 2));
  EXPECT_EQ(0, qAlpha(thumbnail.pixel(thumbnail.width() / 2, 4)));
}

// A picture chosen in the import dialog while the pointer rests over the poster goes onto the
// poster there, and the material list of the folder it was stored in shows it at once.
TEST_F(PosterBoardApp, AnImportedPictureShowsInTheFolderListAlsoWhenItGoesOntoThePoster)
{
  TJPEGImage sun;
  {
    TBitmap b;
    b.SetSize(40, 30);
    b.Canvas()->Brush()->SetColor(clYellow);
    b.Canvas()->FillRect(TRect(0, 0, 40, 30));
    sun.Assign(b);
  }
  sun.SaveToFile(ExtractFileDrive(ExeDir()) + "\\sun.jpg");
  ModalResponder r;
  int onPoster = 0, inList = 0;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.FormActivate(nullptr);
    TTreeNode* pic = d.tvCharactors->Items()->GetFirstNode();
    while (pic && pic->Text() != "pic")
      pic = pic->getNextSibling();
    if (!pic) {
      ADD_FAILURE() << "no picture folder in the material tree";
      return mrCancel;
    }
    d.tvCharactors->SetSelected(pic);
    r.Expect("TFileDialogForm", [](FormDriver& dialog) {
      dialog.SetText("FileName", "sun.jpg");
      dialog.Click("OK");
      return mrNone;
    });
    Mouse->SetCursorPos(d.CurrentPoster()->ClientToScreen(TPoint(300, 200)));
    d.acDropMedia->Execute();
    EXPECT_EQ(0, r.Pending());
    TInOutImages* images = d.CurrentImages();
    for (int k = 0; k < images->Count(); ++k) {
      TInOutImage* item = images->Item(k);
      if (item->Image->Caption() != "sun")
        continue;
      if (item->Place == 0)
        ++onPoster;
      else if (item->Place == 1 && item->Image->Parent() == d.sbCharactors && item->Image->Visible())
        ++inList;
    }
    r.ExpectResult("TMyMessageForm", mrYes);
    return mrCancel;
  });
  Form1->acPoster->Execute();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(1, onPoster);
  EXPECT_EQ(1, inList);
}

// Importing a camera picture or a word list whose name the store holds already asks first: No
// keeps the store's file and its sound; Yes replaces the picture, and the old picture's sound and
// link go with it instead of sticking to the new one.
TEST_F(PosterBoardApp, AnImportOfAStoredNameAsksAndTheReplacedPictureTakesItsSideFiles)
{
  const AnsiString drive = ExtractFileDrive(ExeDir()) + "\\";
  const AnsiString store = ExeDir() + "voradezidid\\";
  auto paint = [](TGraphic& into, TColor colour) {
    TBitmap b;
    b.SetSize(40, 30);
    b.Canvas()->Brush()->SetColor(colour);
    b.Canvas()->FillRect(TRect(0, 0, 40, 30));
    into.Assign(b);
  };
  TBitmap old;
  paint(old, clBlue);
  ASSERT_TRUE(ForceDirectories(store + "pic"));
  old.SaveToFile(store + "pic\\IMG_0001.bmp");
  WriteFileText(store + "pic\\IMG_0001.ptm", "C:\\my media\\hello.wav\r\n", true);
  WriteFileText(store + "pic\\IMG_0001.ptl", "C:\\my media\\hello.pdf\r\n", true);
  TJPEGImage camera;
  paint(camera, clRed);
  camera.SaveToFile(drive + "IMG_0001.JPG");
  WriteFileText(store + "text\\words.txt", "apple\r\n", true);
  WriteFileText(drive + "words.txt", "orange\r\n", true);
  std::string oldBytes, oldWords;
  ASSERT_TRUE(ReadFileBytes(store + "pic\\IMG_0001.bmp", oldBytes));
  ASSERT_TRUE(ReadFileBytes(store + "text\\words.txt", oldWords));

  auto node = [](TfrmDiaologue& d, const AnsiString& text) -> TTreeNode* {
    for (TTreeNode* n = d.tvCharactors->Items()->GetFirstNode(); n; n = n->getNextSibling())
      if (n->Text() == text)
        return n;
    return nullptr;
  };
  // One import through the pop-up's "参照": the file chosen in the dialog, the question answered.
  auto import = [&](ModalResponder& r, TfrmDiaologue& d, const char* folder, const char* file,
                    int answer) {
    TTreeNode* at = node(d, folder);
    ASSERT_NE(nullptr, at) << folder;
    d.tvCharactors->SetSelected(at);
    r.Expect("TFileDialogForm", [file](FormDriver& f) {
      f.SetText("FileName", file);
      f.Click("OK");
      return mrNone;
    });
    r.Expect("", [answer](FormDriver& f) {
      EXPECT_NE(AnsiString::npos, f.Text("Message").find("上書きしますか？"))
          << ToUtf8(f.Text("Message"));
      return answer;
    });
    // A kept file is a file not imported, and the report says so.
    if (answer == mrNo)
      r.ExpectResult("", mrOk);
    d.acDropMedia->Execute();
    EXPECT_EQ(0, r.Pending());
  };
  ModalResponder r;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.FormActivate(nullptr);
    import(r, d, "pic", "IMG_0001.JPG", mrNo);
    std::string now;
    EXPECT_TRUE(ReadFileBytes(store + "pic\\IMG_0001.bmp", now) && now == oldBytes);
    EXPECT_TRUE(FileExists(store + "pic\\IMG_0001.ptm"));
    import(r, d, "text", "words.txt", mrNo);
    EXPECT_TRUE(ReadFileBytes(store + "text\\words.txt", now) && now == oldWords);
    import(r, d, "pic", "IMG_0001.JPG", mrYes);
    EXPECT_TRUE(ReadFileBytes(store + "pic\\IMG_0001.bmp", now) && now != oldBytes);
    EXPECT_FALSE(FileExists(store + "pic\\IMG_0001.ptm"));
    EXPECT_FALSE(FileExists(store + "pic\\IMG_0001.ptl"));
    // The board's own close asks about what lies on it.
    r.ExpectResult("TMyMessageForm", mrYes);
    return mrCancel;
  });
  Form1->acPoster->Execute();
  EXPECT_EQ(0, r.Pending());
}

// A balloon made from a text, written anew and bold in the caption dialog, saved as a page and
// opened again on the next showing of the board, stands where it stood when it was saved.
TEST_F(PosterBoardApp, AnEditedBalloonOpensWhereItWasSaved)
{
  windows.LauncherAround = true;
  WriteFileText(ExeDir() + "voradezidid\\text\\hukidasi1.txt", "hukidasi Hello class\r\n", true);
  ModalResponder r;
  TRect saved, opened;
  AnsiString savedCaption;
  auto textNode = [](TfrmDiaologue& d) -> TTreeNode* {
    for (TTreeNode* n = d.tvCharactors->Items()->GetFirstNode(); n; n = n->GetNext())
      if (n->Text() == "hukidasi1" && n->Parent() && n->Parent()->Text() == "text")
        return n;
    return nullptr;
  };
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.FormActivate(nullptr);
    TTreeNode* node = textNode(d);
    if (!node) {
      ADD_FAILURE() << "no text node in the material tree";
      return mrCancel;
    }
    // The text node dragged onto the board.
    d.tvCharactors->SetSelected(node);
    d.tvCharactorsChange(d.tvCharactors, node);
    d.PosterDragDrop(d.CurrentPoster(), d.tvCharactors, 500, 300);
    TInOutImages* images = d.CurrentImages();
    if (images->PosterCount() != 1) {
      ADD_FAILURE() << "the text is not on the board";
      return mrCancel;
    }
    // Its pop-up's text picture, made under the pointer.
    images->SetTarget(images->Item(0)->Image);
    Mouse->SetCursorPos(d.CurrentPoster()->ClientToScreen(TPoint(700, 500)));
    d.UpdatePosterActions();
    EXPECT_TRUE(d.acInOutMakeImageFromCaption->Enabled());
    d.acInOutMakeImageFromCaption->Execute();
    if (images->Count() != 2) {
      ADD_FAILURE() << "no balloon was made";
      return mrCancel;
    }
    TSoundRotateImage* balloon = images->Item(1)->Image;
    savedCaption = balloon->Caption();
    saved = balloon->BoundsRect();
    d.acImageSave->Execute();
    f.Click("sbClosePoster");
    return mrNone;
  });
  r.Expect("TMyFontDialog", [](FormDriver& f) {
    f.SetText("mmText", "Hello class");
    f.Select("lbStyle", 2);  // bold
    f.Click("Button1");
    return mrNone;
  });
  r.ExpectClick("TMyMessageForm", "Yes");
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    f.SetText("FileName", "page24b");
    f.Click("OK");
    return mrNone;
  });
  r.ExpectResult("TMyTimerMessageForm", mrOk);
  Form1->sbPoster->Click();
  ASSERT_EQ(0, r.Pending());
  ASSERT_EQ("Hello class", savedCaption);

  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.FormActivate(nullptr);
    d.acImageOpen->Execute();
    TInOutImages* images = d.CurrentImages();
    for (int k = 0; k < images->Count(); ++k)
      if (images->Item(k)->Place == 0 && images->Item(k)->Image->Caption() == "Hello class")
        opened = images->Item(k)->Image->BoundsRect();
    f.Click("sbClosePoster");
    return mrNone;
  });
  r.Expect("TfrmPosterOpeImage", [](FormDriver& f) {
    auto& list = f.Get<TListView>("lvPosterOpeImage");
    for (int i = 0; i < list.Items()->Count(); ++i)
      if (list.Items()->Item(i)->Caption() == "page24b")
        list.Items()->Item(i)->SetSelected(true);
    f.Click("tbPosterOpeImgOpen");
    return mrNone;
  });
  Form1->sbPoster->Click();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(saved, opened);
  EXPECT_GT(opened.Width(), 0);
}

// A page saved and not changed since closes without the unsaved-content question; opened from
// its file on the next showing, it closes without asking as well, unless it was turned meanwhile.
TEST_F(PosterBoardApp, TheBoardAsksToCloseOnlyAfterAChangeSinceItWasSavedOrOpened)
{
  windows.LauncherAround = true;
  WriteFileText(ExeDir() + "voradezidid\\text\\note1.txt", "hukidasi Good morning\r\n", true);
  ModalResponder r;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.FormActivate(nullptr);
    TTreeNode* node = nullptr;
    for (TTreeNode* n = d.tvCharactors->Items()->GetFirstNode(); n && !node; n = n->GetNext())
      if (n->Text() == "note1" && n->Parent() && n->Parent()->Text() == "text")
        node = n;
    if (!node) {
      ADD_FAILURE() << "no text node in the material tree";
      return mrCancel;
    }
    d.tvCharactors->SetSelected(node);
    d.tvCharactorsChange(d.tvCharactors, node);
    d.PosterDragDrop(d.CurrentPoster(), d.tvCharactors, 400, 300);
    EXPECT_EQ(1, d.CurrentImages()->PosterCount());
    d.UpdatePosterActions();
    d.acImageSave->Execute();
    f.Click("sbClosePoster");
    return mrNone;
  });
  r.ExpectClick("TMyMessageForm", "Yes");
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    f.SetText("FileName", "saved");
    f.Click("OK");
    return mrNone;
  });
  r.ExpectResult("TMyTimerMessageForm", mrOk);
  Form1->sbPoster->Click();
  ASSERT_EQ(0, r.Pending());

  // The page opened, turned a quarter or left as it is.
  for (bool turn : {true, false}) {
    SCOPED_TRACE(turn ? "turned" : "as opened");
    int angle = 0, turned = 0;
    r.Expect("TfrmDiaologue", [&](FormDriver& f) {
      auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
      d.FormActivate(nullptr);
      d.acImageOpen->Execute();
      TInOutImages* images = d.CurrentImages();
      EXPECT_EQ(1, images->PosterCount());
      if (turn && images->PosterCount() == 1) {
        TSoundRotateImage* picture = images->Item(0)->Image;
        angle = picture->Angle;
        images->SetTarget(picture);
        d.UpdatePosterActions();
        d.acInOutImageRT90->Execute();
        turned = picture->Angle;
      }
      f.Click("sbClosePoster");
      return mrNone;
    });
    r.Expect("TfrmPosterOpeImage", [](FormDriver& f) {
      auto& list = f.Get<TListView>("lvPosterOpeImage");
      for (int i = 0; i < list.Items()->Count(); ++i)
        if (list.Items()->Item(i)->Caption() == "saved")
          list.Items()->Item(i)->SetSelected(true);
      f.Click("tbPosterOpeImgOpen");
      return mrNone;
    });
    if (turn)
      r.Expect("TMyMessageForm", [](FormDriver& m) {
        EXPECT_EQ("保存していない内容は消されます。とじますか？", m.Text("Message"));
        return mrYes;
      });
    Form1->sbPoster->Click();
    EXPECT_EQ(0, r.Pending());
    EXPECT_EQ(turn ? 90 : 0, turned - angle);
  }
}

}  // namespace
