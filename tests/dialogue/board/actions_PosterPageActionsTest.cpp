// The poster board's tool actions as the page runs them: the concentration lay-out on cards dealt
// to the page, turning the target by an answer, the scale menu, the pen menus, converting pen
// writing, removing media and links, and the help buttons.
#include "dialogue/board/PosterActions.h"
#include "dialogue/dlgMask.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/fs/FilePaths.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Random.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The fixture builds a dialogue form set to the poster kind, over a test root, a virtual clock and
// fake main and monitor windows. The form receives pointers to main and monitor, so d is declared
// last: members are destroyed in reverse order, and the form goes before the fakes it points to.
class ActionsOnBoard : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TfrmDiaologue> d;

  void SetUp() override
  {
    EnsureUiApplication();
    // A fixed seed makes what is drawn from this generator repeat from run to run.
    SetRandSeed(3);
    d.reset(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetDialogueKind(dkPoster);
    // Choosing the kind may already have built the sheets, so the page is set up by hand only when
    // they are still null.
    if (!d->PosterSheets)
      d->SetUpPosterPage();
    // The size is fixed because card lay-out depends on the room; the concentration test asserts
    // at least 700 pixels of poster width.
    d->SetBounds(0, 0, 1280, 1000);
  }

  // Asks the form each time instead of keeping a pointer, so the result follows the page that is
  // current at the call.
  TInOutImages* Layer() { return d->CurrentImages(); }

  // A picture on the poster, made the target, with the picture file it came from.
  TSoundRotateImage* ActionsTarget(const AnsiString& SourceFile = AnsiString())
  {
    TBitmap b;
    b.SetSize(60, 40);
    b.Canvas()->Brush()->SetColor(clBlue);
    b.Canvas()->FillRect(TRect(0, 0, 60, 40));
    // AddImageFromBitmap gives back an index, which Item turns into the entry; the entry holds the
    // place, and its Image is what the tool actions work on.
    TInOutImage* item = Layer()->Item(Layer()->AddImageFromBitmap(&b));
    item->SetPlace(0);
    // This is just a path on the picture. No file is written for it here, so a test that needs a
    // sidecar beside it must write that itself.
    item->Image->SourceFile = SourceFile;
    Layer()->SetTarget(item->Image);
    return item->Image;
  }

  // fmCreate makes a file but not its folder, so the folder comes first. The unique_ptr closes the
  // stream on return, so the code under test finds a finished file.
  static void ActionsWriteFile(const AnsiString& File, const std::string& Bytes)
  {
    ForceDirectories(ExtractFileDir(File));
    std::unique_ptr<TFileStream> f(new TFileStream(File, fmCreate));
    f->WriteBuffer(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
  }
};

// The message boxes' texts among the forms the responder saw.
std::vector<AnsiString> ActionsTexts(const ModalResponder& R)
{
  // Forms without a message text leave empty entries. With those dropped, at(0) and back() speak
  // of message boxes even when file dialogs came in between.
  std::vector<AnsiString> out;
  for (const AnsiString& m : R.Messages())
    if (!m.empty())
      out.push_back(m);
  return out;
}

TEST_F(ActionsOnBoard, PictureConcentrationOnFivePlusTwoCardsAndTheCopiesRemovedAgain)
{
  TPoster* poster = d->CurrentPoster();
  ASSERT_GE(poster->ClientWidth(), 700);
  std::vector<TPosterCard*> cards;
  for (int k = 0; k < 7; ++k) {
    TPosterCard* c = poster->AddCard();
    c->Word = "card" + std::to_string(k);
    cards.push_back(c);
  }
  poster->Arrange();
  // Each pass sends the last card on the poster to the tray, so the count falls until five are
  // left. Had Arrange kept fewer than five, the loop would do nothing and the next assertion would
  // stop the test.
  while (poster->InCardCount() > 5)
    poster->InCards.back()->SetReserved(true);
  ASSERT_EQ(poster->OutCardCount(), 2);
  // The enabled states are not polled; they are refreshed here so that the assertion sees the
  // dealt cards.
  d->UpdatePosterActions();
  ASSERT_TRUE(d->acCardGuessPP->Enabled());

  d->acCardGuessPP->Execute();
  // The five cards on the poster each gain a copy, 5 x 2 = 10, while the two in the tray are
  // neither copied nor moved.
  EXPECT_EQ(poster->InCardCount(), 10);
  EXPECT_EQ(poster->OutCardCount(), 2);
  // Either back is accepted, but the ten cards must share the one the first card got, or the backs
  // would tell cards apart.
  const std::uint8_t kind = poster->InCards.front()->BackLetters;
  EXPECT_TRUE(kind == 1 || kind == 2);
  for (TPosterCard* c : poster->InCards) {
    EXPECT_EQ(c->State, 0);
    EXPECT_EQ(c->FaceKind, 1);
    EXPECT_EQ(c->BackLetters, kind);
  }
  for (TPosterCard* c : poster->OutCards)
    EXPECT_EQ(c->BackLetters, 0);

  // Taking the copies off brings 10 back to 5; with the two tray cards that makes the original 7.
  d->acCardCopyOff->Execute();
  EXPECT_EQ(poster->InCardCount(), 5);
  EXPECT_EQ(poster->CardCount(), 7);
}

TEST_F(ActionsOnBoard, TurningAsksTheAngleAndOnlyANumberOtherThanZeroTurns)
{
  TSoundRotateImage* image = ActionsTarget();
  // The rows run in order on one picture, so the angle carries over: 0 + 345 = 345, then "abc" and
  // "0" leave it alone, then 345 + 30 = 375. The sum is kept as it is and not wrapped to 15.
  struct Case {
    const char* typed;
    int angle;
  } cases[] = {{"345", 345}, {"abc", 345}, {"0", 345}, {"30", 375}};
  for (const Case& c : cases) {
    ModalResponder r;
    // The answer is typed and OK clicked as a user would do it; the click ends the dialog, so the
    // handler returns mrNone instead of a result of its own.
    r.Expect("TMessageDlgComboBoxEd", [&](FormDriver& f) {
      f.SetText("ComboBox", c.typed);
      f.Click("btOK");
      return mrNone;
    });
    d->acInOutImageRT->Execute();
    EXPECT_EQ(r.Messages().at(0), "回転角度の設定 右に何度？");
    EXPECT_EQ(image->Angle, c.angle) << c.typed;
  }
  // Without a target nothing is asked.
  Layer()->SetTarget(nullptr);
  ModalResponder none;
  d->acInOutImageRT->Execute();
}

TEST_F(ActionsOnBoard, TheScaleMenusSixtySixOnOneHundredFiftyGivesNinetyNine)
{
  TSoundRotateImage* image = ActionsTarget();
  // Starting from 150 shows that the menu's percentage applies to the present scale: 150 x 66 /
  // 100 = 99. Were it absolute, the result would be 66.
  image->SetTransform(150, 150, 0, 0, 0, 0, 0, false);
  ModalResponder r;
  std::vector<AnsiString> captions;
  // The handler stands in for the user: it notes the captions while the menu exists, and the item
  // it returns is the one that gets chosen.
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    for (int i = 0; i < menu.Items()->Count(); ++i)
      captions.push_back(menu.Items()->Items(i)->Caption());
    return menu.Items()->Find("66%");
  });
  // The menu opens from the pointer moving over the button and not from a click, so the test calls
  // the mouse-move handler directly.
  d->tbImageBigger->OnMouseMove(d->tbImageBigger, TShiftState(), 3, 3);
  EXPECT_EQ(image->ScaleX, 99);
  EXPECT_EQ(image->ScaleY, 99);
  EXPECT_EQ(captions, (std::vector<AnsiString>{"300%", "200%", "150%", "80%", "66%", "50%", "30%",
                                                "-", "キャンセル"}));
}

TEST_F(ActionsOnBoard, TheRotateMenuOffersTheToolBarsTurnsAndRunsThem)
{
  TSoundRotateImage* image = ActionsTarget();
  ModalResponder r;
  std::vector<AnsiString> captions;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    for (int i = 0; i < menu.Items()->Count(); ++i)
      captions.push_back(menu.Items()->Items(i)->Caption());
    // The digits in this caption are full-width, unlike those of "180度回転" in the same menu, so a
    // search with ordinary digits would not match it.
    return menu.Items()->Find("右に９０°回転");
  });
  d->tbImageRotate->OnMouseMove(d->tbImageRotate, TShiftState(), 3, 3);
  EXPECT_EQ(image->Angle, 90);
  EXPECT_EQ(captions, (std::vector<AnsiString>{"左右反転", "上下反転", "-", "180度回転",
                                                "右に９０°回転", "左に９０°回転", "-",
                                                "任意角回転", "-", "キャンセル"}));
}

TEST_F(ActionsOnBoard, ThePenMenusSetTheActivePensColourAndWidth)
{
  // The top layer is chosen first, so the two menus below must act on TopPen and leave BasePen as
  // it was.
  d->SelectPenLayer(true);
  TWritingImage* pen = Layer()->ActivePen();
  ASSERT_EQ(pen, Layer()->TopPen);
  ModalResponder r;
  int entries = 0;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    entries = menu.Items()->Count();
    // A handler on the first entry means the colour entries are custom drawn instead of shown as
    // plain text.
    EXPECT_TRUE(static_cast<bool>(menu.Items()->Items(0)->OnAdvancedDrawItem));
    EXPECT_EQ(menu.Items()->Items(17)->Caption(), "任意の色から選ぶ");
    return menu.Items()->Items(2);  // green
  });
  d->acDrawColor->Execute();
  EXPECT_EQ(entries, 20);
  // 32768 is hex 008000. A TColor keeps red in the low byte, then green, then blue, so this is
  // green at half strength.
  EXPECT_EQ(pen->PenColor, 32768);
  EXPECT_EQ(d->sbPenTop->Font()->Color(), 32768);

  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    entries = menu.Items()->Count();
    // Positions count from 0 and the widths start at 1, so entry 11 stands for width 12.
    return menu.Items()->Items(11);  // width 12
  });
  d->acDrawPenSize->Execute();
  EXPECT_EQ(entries, 26);
  EXPECT_EQ(pen->PenWidth, 12);
  // The base layer kept its own.
  EXPECT_EQ(Layer()->BasePen->PenColor, 255);
}

TEST_F(ActionsOnBoard, PenWritingBecomesAPictureAndThePenLayerIsEmptied)
{
  TWritingImage* pen = Layer()->ActivePen();
  // The pen gets its size, and a bitmap to match, before the stroke, and the points from (50, 60)
  // to (150, 100) lie well inside 600 x 400.
  pen->SetBounds(0, 0, 600, 400);
  pen->FitBitmapToSize();
  pen->PenDown(50, 60);
  pen->PenMove(150, 100);
  pen->PenUp(150, 100);
  d->UpdatePosterActions();
  ASSERT_TRUE(d->acDrawToImage->Enabled());
  ModalResponder r;
  r.ExpectResult("TMyTimerMessageForm", mrOk);
  d->acDrawToImage->Execute();
  EXPECT_EQ(r.Messages().at(0), "変換しました");
  EXPECT_EQ(Layer()->PosterCount(), 1);
  // The writing moves into the picture and does not stay behind as a second copy on the pen layer.
  EXPECT_EQ(pen->Count(), 0);
  // UpdatePosterActions is not called after the conversion, so the action itself has to refresh
  // these states: nothing left to undo, and a picture that can be put away.
  EXPECT_FALSE(d->acDrawUndo->Enabled());
  EXPECT_TRUE(d->acImageAllOut->Enabled());
}

TEST_F(ActionsOnBoard, DeletingMediaDetachesALearnersFileWithoutDeletingIt)
{
  const AnsiString picture = ExeDir() + "voradezidid\\pic\\dog.bmp";
  const AnsiString learnerMedia = "C:\\learner\\songs\\dog.wav";
  ActionsWriteFile(learnerMedia, "RIFF");
  // The sidecar ties the picture to its media: a small file found from the picture's path, whose
  // line is the path of the media.
  ActionsWriteFile(MediaSidecarOf(picture), learnerMedia + "\r\n");
  TSoundRotateImage* image = ActionsTarget(picture);
  image->SoundFile = learnerMedia;

  ModalResponder r;
  // Cancel comes first, to show that neither the picture's field nor the sidecar is touched before
  // the user agrees.
  r.ExpectResult("TMyMessageForm", mrCancel);
  d->acInOutImageDelRec->Execute();
  EXPECT_EQ(image->SoundFile, learnerMedia);
  EXPECT_TRUE(FileExists(MediaSidecarOf(picture)));

  r.ExpectResult("TMyMessageForm", mrYes);
  d->acInOutImageDelRec->Execute();
  // After Yes the tie is undone on both sides, in the picture and on disc, while the media file
  // stays because it lies in the learner's own folder.
  EXPECT_TRUE(image->SoundFile.empty());
  EXPECT_TRUE(FileExists(learnerMedia));
  EXPECT_FALSE(FileExists(MediaSidecarOf(picture)));
  EXPECT_NE(std::find(main.Calls.begin(), main.Calls.end(), "CloseMainPlayer"), main.Calls.end());
  EXPECT_EQ(r.Messages().back(), "メディアを削除しますか？");
}

TEST_F(ActionsOnBoard, DeletingMediaDeletesTheBoardsOwnCopyAndSparesMaterialDiscPictures)
{
  const AnsiString picture = ExeDir() + "voradezidid\\pic\\cat.bmp";
  // The trailing backslash goes first so that ExtractFilePath drops the program folder itself:
  // "C:\app\" becomes "C:\app" and then "C:\", which puts "my media" beside the program folder.
  const AnsiString copy =
      ExtractFilePath(ExcludeTrailingBackslash(ExeDir())) + "my media\\n202504\\cat.wav";
  ActionsWriteFile(copy, "RIFF");
  TSoundRotateImage* image = ActionsTarget(picture);
  image->SoundFile = copy;
  image->SoundStart = 100;
  {
    // The block ends this responder before the next one is made, so the two do not overlap.
    ModalResponder r;
    r.ExpectResult("TMyMessageForm", mrYes);
    d->acInOutImageDelRec->Execute();
  }
  EXPECT_FALSE(FileExists(copy));
  EXPECT_TRUE(image->SoundFile.empty());
  EXPECT_EQ(image->SoundStart, 0);

  // A material disc's picture plays a range of the disc: nothing is asked, nothing goes.
  image->SoundFile = "D:\\disc\\track.mp3";
  // Here a range end is set as well as a start. The copy above had just a start, and its deletion
  // was still put to the user.
  image->SoundStart = 1000;
  image->SoundEnd = 5000;
  ModalResponder none;
  d->acInOutImageDelRec->Execute();
  EXPECT_EQ(image->SoundFile, "D:\\disc\\track.mp3");
}

TEST_F(ActionsOnBoard, RemovingTheLinkAsksByNameAndDeletesItsSidecar)
{
  const AnsiString picture = ExeDir() + "voradezidid\\pic\\map.bmp";
  const AnsiString linked = "C:\\learner\\docs\\map notes.pdf";
  ActionsWriteFile(linked, "%PDF");
  ActionsWriteFile(LinkSidecarOf(picture), linked + "\r\n");
  TSoundRotateImage* image = ActionsTarget(picture);
  image->LinkAppliFile = linked;
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrYes);
  d->acInOutImageOpenLinkAppliOff->Execute();
  // The question shows the file name without its folder, and the linked document outlives the
  // link.
  EXPECT_EQ(r.Messages().back(), "map notes.pdf へのリンクを取り消します\r\n\r\nいいですか？");
  EXPECT_TRUE(image->LinkAppliFile.empty());
  EXPECT_FALSE(FileExists(LinkSidecarOf(picture)));
  EXPECT_TRUE(FileExists(linked));
}

TEST_F(ActionsOnBoard, TheHelpButtonsOpenThePosterPageAtTheirAnchors)
{
  d->ToolButton85->Click();
  d->ToolButton78->Click();
  d->SpeedButton11->Click();
  // Called with no sender, so the handler must find its anchor without one.
  d->CardHelpClick(nullptr);
  std::vector<std::string> helps;
  // rfind with position 0 matches only at the start of the text. Other calls that the fake main
  // window recorded are passed over and cannot upset the comparison.
  for (const std::string& c : main.Calls)
    if (c.rfind("ShowHelpPage", 0) == 0)
      helps.push_back(c);
  EXPECT_EQ(helps, (std::vector<std::string>{"ShowHelpPage(poster.html,n20091010224438)",
                                             "ShowHelpPage(poster.html,n20091009234941)",
                                             "ShowHelpPage(poster.html,)",
                                             "ShowHelpPage(poster.html,n20091010225455)"}));
}

TEST_F(ActionsOnBoard, TrimmingWithoutSavingPutsATrimmedCopyWhereThePictureStood)
{
  TSoundRotateImage* image = ActionsTarget(ExeDir() + "voradezidid\\pic\\dog.bmp");
  image->SetCenterX(300);
  image->SetCenterY(200);
  // The fake main window's answer for the trimming is prepared before the action runs, so no real
  // window is needed.
  main.TrimAnswer = true;
  main.TrimSavedFile = "";
  d->acImageCloseUp->Execute();
  // The original stays and the copy is added, hence two entries. The assertion guards the reading
  // of Item(1) below.
  ASSERT_EQ(Layer()->Count(), 2);
  // The untrimmed picture waits in the material list; the copy is the target, on the poster.
  EXPECT_EQ(Layer()->Item(0)->Place, 1);
  TSoundRotateImage* copy = Layer()->Item(1)->Image;
  EXPECT_EQ(Layer()->Target, copy);
  EXPECT_EQ(Layer()->Item(1)->Place, 0);
  EXPECT_EQ(copy->CenterX, 300);
  EXPECT_EQ(copy->CenterY, 200);
  EXPECT_EQ(copy->ScaleX, 100);
  EXPECT_TRUE(copy->Transparent());
}

TEST_F(ActionsOnBoard, TrimmingSavedOverItsOwnFileChangesThePictureInPlace)
{
  TSoundRotateImage* image = ActionsTarget(ExeDir() + "voradezidid\\pic\\dog.bmp");
  // The scale and angle start away from 100 and 0, so that their return to those values is visible
  // below.
  image->SetTransform(150, 150, 30, 0, 0, 0, 0, false);
  ASSERT_FALSE(image->Transparent());
  main.TrimAnswer = true;
  // The path differs from the picture's own only in the case of its letters. Windows file names
  // ignore case, so it must count as the same file and take the in-place branch.
  main.TrimSavedFile = ExeDir() + "VORADEZIDID\\pic\\DOG.bmp";
  d->acImageCloseUp->Execute();
  EXPECT_EQ(Layer()->Count(), 1);
  EXPECT_EQ(Layer()->Target, image);
  EXPECT_EQ(image->ScaleX, 100);
  EXPECT_EQ(image->Angle, 0);
  // Made transparent from its own pixels.
  EXPECT_TRUE(image->Transparent());
  EXPECT_EQ(image->BmpSrc()->TransparentMode(), tmAuto);

  // A material disc's picture is not trimmed at all.
  image->SoundEnd = 4000;
  // The first trimming left calls in the list; clearing it means that any entry found afterwards
  // comes from the second Execute.
  main.Calls.clear();
  d->acImageCloseUp->Execute();
  EXPECT_TRUE(main.Calls.empty());
}

TEST_F(ActionsOnBoard, SavingAPictureStaysInThePictureFolderAndAsksBeforeReplacing)
{
  const AnsiString folder = ExeDir() + "voradezidid\\pic";
  ForceDirectories(folder + "\\animals");
  // The sibling folder exists, so the refusal below comes from where it lies and not from a
  // missing folder.
  ForceDirectories(ExeDir() + "voradezidid\\pic2");
  TSoundRotateImage* image = ActionsTarget();
  // Picture and bitmap both start transparent, so the loss of transparency after the JPEG save
  // shows up as a change.
  image->SetTransparent(true);
  image->Picture()->Bitmap()->SetTransparent(true);
  image->SetTransform(100, 100, 0, 0, 0, 0, 0, false);
  ModalResponder r;
  AnsiString proposed;
  int filterIndex = 0;
  // Queues one answer to the file dialog. It reads the proposals before overwriting them. The
  // handler runs after choose has returned, so file and filter are captured by value. Filters
  // count from 1 and the combo box from 0, hence the + 1 and - 1.
  auto choose = [&](const AnsiString& file, int filter) {
    r.Expect("TFileDialogForm", [&, file, filter](FormDriver& f) {
      proposed = f.Text("FileName");
      filterIndex = f.Get<TComboBox>("FilterComboBox").ItemIndex() + 1;
      f.SetText("FileName", file);
      f.Select("FilterComboBox", filter - 1);
      f.Click("OK");
      return mrNone;
    });
  };
  // A sibling whose name only begins with "pic" is outside: told, and asked again.
  choose(ExeDir() + "voradezidid\\pic2\\lion.bmp", 2);
  // The answers are used up in the order queued: the dialog with the outside path, the refusal's
  // OK, then the dialog again with a path inside.
  r.ExpectResult("TMyMessageForm", mrOk);
  choose(folder + "\\animals\\lion.bmp", 2);
  d->acImageToFile->Execute();
  // Each dialog overwrites proposed, so this is what the second one offered: a name made from the
  // virtual clock, with hyphens because Windows names cannot hold colons.
  EXPECT_EQ(proposed, "2025-04-01(火)10-00-00");
  EXPECT_EQ(filterIndex, 2);
  EXPECT_EQ(ActionsTexts(r).at(0), "保存先は < " + folder + " > か、そのサブフォルダに限ります\r\n\r\n" +
                                    ExeDir() + "voradezidid\\pic2");
  const AnsiString saved = folder + "\\animals\\lion.bmp";
  EXPECT_TRUE(FileExists(saved));
  EXPECT_EQ(image->SourceFile, saved);
  EXPECT_FALSE(FileExists(ExeDir() + "voradezidid\\pic2\\lion.bmp"));

  // JPEG chosen for a name that exists as a JPEG: asked; No brings the dialog back.
  choose(folder + "\\animals\\lion", 1);
  // The name was typed without an extension and filter 1 supplies ".jpg". No message box is
  // queued, as lion.bmp beside it is a different name.
  d->acImageToFile->Execute();
  const AnsiString jpeg = folder + "\\animals\\lion.jpg";
  ASSERT_TRUE(FileExists(jpeg));
  EXPECT_EQ(image->SourceFile, jpeg);
  // A JPEG has no transparency: the picture loaded from it is opaque.
  EXPECT_FALSE(image->Transparent());
  choose(folder + "\\animals\\lion", 1);
  // No leads back to the file dialog, so a third answer is needed, and cancelling there ends the
  // action.
  r.ExpectResult("TMyMessageForm", mrNo);
  r.ExpectResult("TFileDialogForm", mrCancel);
  d->acImageToFile->Execute();
  EXPECT_EQ(ActionsTexts(r).back(), "同じ名前のファイルがあります\r\n\r\n< " + jpeg +
                                     " > に上書きしますか？\r\n\r\n");
}

TEST_F(ActionsOnBoard, ALinkedFileOpensThroughTheShellOpenerWhichRefusesPrograms)
{
  std::vector<std::string> opened;
  // The hook notes the URL and reports success without starting a program.
  const TShellOpenHook previous = SetShellOpenHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const AnsiString document = "C:\\learner\\notes.pdf";
  const AnsiString program = "C:\\learner\\setup.exe";
  ActionsWriteFile(document, "%PDF-1.4\n");
  ActionsWriteFile(program, "MZ");
  TSoundRotateImage* image = ActionsTarget();
  image->LinkAppliFile = document;
  d->acInOutImageOpenLinkAppli->Execute();
  // Asserted, not just expected, because opened[0] is read next.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("notes.pdf"), std::string::npos);

  // The program file exists as well, so it is its kind that gets it refused; the list of opened
  // URLs stays at one.
  image->LinkAppliFile = program;
  {
    ModalResponder r;
    r.ExpectResult("TMyMessageForm", mrOk);
    d->acInOutImageOpenLinkAppli->Execute();
    EXPECT_EQ(r.Messages().at(0), "このファイルが開けません\r\n\r\n" + program);
  }
  EXPECT_EQ(opened.size(), 1u);
  SetShellOpenHook(previous);
}

TEST_F(ActionsOnBoard, TheCardMenusConvertMakesAPictureOfThatCard)
{
  TPoster* poster = d->CurrentPoster();
  TPosterCard* a = poster->AddCard();
  a->Word = "apple";
  TPosterCard* b = poster->AddCard();
  b->Word = "banana";
  poster->Arrange();
  ModalResponder r;
  // The entry is picked by its component name, not by its caption.
  r.ExpectPopupItem("miToImage");
  b->ShowCardMenu();
  ASSERT_EQ(Layer()->PosterCount(), 1);
  TSoundRotateImage* image = Layer()->Item(0)->Image;
  EXPECT_EQ(image->Caption(), "banana");
  // The picture's menu is the image tool bar.
  Layer()->SetTarget(image);
  image->OnMenu(image);
  EXPECT_TRUE(d->ImageBarShown);

  // "絵に変換" of the bar converts every card on the poster, in card order.
  d->acAllCardsToImage->Execute();
  // 1 + 2 = 3: converting leaves the cards in place, so "banana", already turned into a picture
  // from its own menu, is converted a second time.
  ASSERT_EQ(Layer()->PosterCount(), 3);
  EXPECT_EQ(Layer()->Item(1)->Image->Caption(), "apple");
  EXPECT_EQ(Layer()->Item(2)->Image->Caption(), "banana");
}

TEST_F(ActionsOnBoard, TheImageBarShowsALinkedFilesIconAsImage179)
{
  TImageList titles(16, 16);
  TBitmap red;
  red.SetSize(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(TRect(0, 0, 16, 16));
  // 180 equal pictures fill the indexes 0 to 179, so the slot for the file icon exists and one
  // snapshot serves for comparing 178 as well.
  for (int k = 0; k < 180; ++k)
    titles.Add(&red, nullptr);
  main.Images = &titles;
  const QImage before = titles.DrawnImage(179);
  const AnsiString linked = "C:\\learner\\plan.pdf";
  ActionsWriteFile(linked, "%PDF-1.4\n");
  TSoundRotateImage* image = ActionsTarget();
  image->LinkAppliFile = linked;
  d->PosterImageOperation(true);
  EXPECT_TRUE(d->acInOutImageOpenLinkAppli->Enabled());
  EXPECT_EQ(d->acInOutImageOpenLinkAppli->ImageIndex(), 179);
  EXPECT_NE(titles.DrawnImage(179), before);
  EXPECT_EQ(titles.DrawnImage(178), before);
  // titles is local to this test while main lives on in the fixture, so the pointer is taken back
  // before the list is destroyed.
  main.Images = nullptr;
}

}  // namespace
