// The monitor's copies, example search, pop-up menus, picture and writing boards, markers, colour
// marks, zoom and the floating bars, with a fake main window.
#include "monitor/dlgMonitorU.h"
#include "support/TestBytes.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/data/Compress.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/text/MaskStringList.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Writes a word form dictionary of two headwords in the compressed form that the lookup reads. The
// lookup tests depend on went leading back to go and saw to see, so changing an entry here changes
// the clipboard texts they expect.
void WriteWordForms(const AnsiString& file)
{
  TCompressStringList l;
  l.Add("go\tes,2went,ne,ing");
  l.Add("see\ts,2aw,n");
  l.SaveToFile(file);
}

// Fixture with a monitor dialog wired to fakes. The dialog only holds pointers to the fakes, which
// live as plain members, so it has to be deleted before they go out of scope. TearDown sees to
// that, because members are destroyed only after it has run.
class Board : public ::testing::Test {
protected:
  // Declared first, so it is built before the other members and destroyed after them.
  TestRoot root;
  TVirtualClock clock{0};
  TFakeMainWindow main;
  TFakeWindowFactory windows;
  TPlayPackage package;
  TLexivo forms;
  // Owned by the fixture: created in SetUp and deleted in TearDown.
  TdlgMonitor* mon = nullptr;

  // The fake main window is filled before the dialog gets it. The dialog's constructor runs
  // without a main window, since the pointer is assigned only afterwards.
  void SetUp() override
  {
    main.Package = &package;
    main.UsingModeValue = 1;
    main.Factory = &windows;
    main.WordForms = &forms;
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
  }
  void TearDown() override
  {
    // The key source outlives a single test. The zoom test ends with one that reports Ctrl as
    // held, and another of its sources refers to a local variable, so neither may stay installed.
    SetKeyStateSource(nullptr);
    delete mon;
  }
  // Sets the text first and the selection second, because the positions refer to the new text.
  // Start counts from zero.
  void Select(TNewEdit* edit, const AnsiString& text, int start, int length)
  {
    edit->SetText(text);
    edit->SetSelStart(start);
    edit->SetSelLength(length);
  }
};

TEST_F(Board, CopiesTakeTheSelectionOfEachText)
{
  // "Hello " takes positions 0 to 5, so start 6 and length 4 select "wide".
  Select(mon->MainEdit, "Hello wide world", 6, 4);
  mon->miCopyMain->Click();
  EXPECT_EQ(Clipboard()->AsText(), "wide");
  // Positions count two for each Japanese character: the five kana before the selection take 10,
  // and the two selected characters take 4.
  Select(mon->SubEdit, "こんにちは世界", 10, 4);
  mon->miCopySub->Click();
  EXPECT_EQ(Clipboard()->AsText(), "世界");
  // The colour bar's copy button copies the main text's selection.
  mon->tbTextColorCopy->Click();
  // The clipboard held the Japanese word just before, so finding "wide" shows that the button made
  // a fresh copy and that the main text kept its selection.
  EXPECT_EQ(Clipboard()->AsText(), "wide");
}

TEST_F(Board, BaseFormsComeFromTheDictionaryInTheProgramFolder)
{
  WriteWordForms(ExeDir() + "Lexivo.dat");
  // "They " is 5 long and "went and saw" is 12, so the selection covers three whole words without
  // the trailing "it.".
  Select(mon->MainEdit, "They went and saw it.", 5, 12);
  mon->miCopyMainWord->Click();
  // The test never loads the dictionary itself, so the name shows that the click found and opened
  // it.
  EXPECT_EQ(forms.DicFileName(), ExeDir() + "Lexivo.dat");
  // "and" has no entry in the dictionary and passes through unchanged, while the words around it
  // are replaced by their base forms.
  EXPECT_EQ(Clipboard()->AsText(), "go and see");
  // Nothing selected: an empty text.
  Select(mon->MainEdit, "They went.", 0, 0);
  mon->tbCopyMainWord->Click();
  // The copy overwrites the clipboard even when nothing is selected; otherwise "go and see" would
  // still be there.
  EXPECT_EQ(Clipboard()->AsText(), "");
}

// Walks through the ways the search by hand can end. Three of them fail and must leave no trace,
// so that the next click asks the same question again; the last one succeeds.
TEST_F(Board, AMissingDictionaryIsLookedForByHand)
{
  // An ini file with the section but no LexivoDic key, so a read returns its default until a
  // dictionary is accepted.
  WriteHostBytes(HostPath(DataDir() + "Play.ini"), "[Orva]\r\n");
  CreateDir("C:\\dic");
  WriteWordForms("C:\\dic\\LEXIVO.DAT");
  // An existing file with the wrong name, for the case where the choice is refused although the
  // file is there.
  WriteHostBytes(HostPath("C:\\dic\\words.dat"), "x");
  Select(mon->MainEdit, "went", 0, 4);
  // A marker text: if it is still there after a click, the failed lookup did not touch the
  // clipboard.
  Clipboard()->SetAsText("before");
  const AnsiString ask = "単語活用辞典が見つかりません、手動で検索しますか？";
  // Builds the answer for the file dialog. The file name is captured by value because the answer
  // runs later, when the dialog opens, after this call has returned.
  auto choose = [](const AnsiString& file) {
    return [file](FormDriver& f) {
      // The dialog must open with the dictionary's own name already proposed.
      EXPECT_EQ(f.Text("FileName"), "Lexivo.dat");
      f.SetText("FileName", file);
      f.Click("OK");
      return mrNone;
    };
  };
  // A null choice stands for declining the question, and then no message is expected either. The
  // wrong file is reported by its bare name, the absent one by its full path.
  struct Case {
    const char* chosen;  // nullptr: "No" to the question
    const char* message;
  } cases[] = {
      {nullptr, nullptr},
      {"C:\\dic\\words.dat", "words.dat は単語活用辞典ではありません"},
      {"C:\\dic\\none\\Lexivo.dat",
       "C:\\dic\\none\\Lexivo.dat は見つかりませんでした、ネットなどから入手してください"}};
  for (const Case& c : cases) {
    // A new responder in each round, so expected answers and seen dialogs do not carry over to the
    // next case.
    ModalResponder r;
    if (!c.chosen) {
      r.ExpectResult("TMyMessageForm", mrNo);
    } else {
      // The dialogs are queued in the order they come: the question, the file dialog, then the
      // message that refuses the choice.
      r.ExpectResult("TMyMessageForm", mrYes);
      r.Expect("TFileDialogForm", choose(c.chosen));
      r.ExpectClick("TMessageForm", "OK");
    }
    mon->miCopyMainWord->Click();
    EXPECT_EQ(r.Seen()[0].message, ask);
    if (c.message) {
      EXPECT_EQ(r.Messages().back(), c.message);
    }
    // No dictionary name is set after a failure. If one stayed, the next round would not begin
    // with the question.
    EXPECT_EQ(forms.DicFileName(), "") << (c.chosen ? c.chosen : "no");
    EXPECT_EQ(Clipboard()->AsText(), "before");
    // The default comes back, so a refused path was not written to the ini file.
    EXPECT_EQ(ReadPlayIni("Orva", "LexivoDic", "unset"), "unset");
  }
  // A name that differs only in case is the dictionary: stored and used.
  ModalResponder r;
  // Only two dialogs are queued here, since an accepted dictionary brings no closing message.
  r.ExpectResult("TMyMessageForm", mrYes);
  r.Expect("TFileDialogForm", choose("C:\\dic\\LEXIVO.DAT"));
  mon->miCopyMainWord->Click();
  EXPECT_EQ(ReadPlayIni("Orva", "LexivoDic", ""), "C:\\dic\\LEXIVO.DAT");
  // The lookup path now comes from the stored setting, so the question is not needed for later
  // lookups.
  EXPECT_EQ(TdlgMonitor::WordFormDictionaryPath(), "C:\\dic\\LEXIVO.DAT");
  EXPECT_EQ(Clipboard()->AsText(), "go");
}

// The search window may change the main window's play order, so the monitor saves the lists, panes
// and repeat count before showing it and restores them afterwards, even when the window throws.
TEST_F(Board, TheExampleSearchGivesTheMainWindowItsListsBack)
{
  main.DiscCode = "ABC123";
  main.PlayOrder = {3, 1, 2};
  main.ShowTextsValue = 2;
  main.RepeatCount = 4;
  // Runs while the fake search window is open. It disturbs the play order and writes "shown" into
  // the main window's log, so that the calls before and after the window can be told apart.
  windows.OnSearchShown = [this](TFakeWindowFactory::Search&) {
    main.PlayOrder = {7};
    main.Calls.push_back("shown");
  };
  Select(mon->MainEdit, "a station here", 2, 7);
  mon->miSearchExamples->Click();
  EXPECT_EQ(windows.Calls,
            (std::vector<std::string>{"Search.Disc(ABC123)", "Search.Mode(2)",
                                      "Search.SearchWord(station)", "Search.ShowModal"}));
  const std::vector<std::string> expected = {"KeepActiveLists",   "SetRepeatCount(1)", "shown",
                                             "SetPlayOrderItems(3)", "SetTextPanes(2)",   "SetRepeatCount(4)",
                                             "RestoreActiveLists"};
  // The whole sequence is compared, so order counts: the lists are kept and the repeat count drops
  // to 1 before the window opens, and RestoreActiveLists comes last.
  EXPECT_EQ(main.Calls, expected);
  EXPECT_EQ(main.PlayOrder, (std::vector<int>{3, 1, 2}));

  // A failing search window: everything comes back all the same.
  main.Calls.clear();
  windows.OnSearchShown = [this](TFakeWindowFactory::Search&) {
    main.PlayOrder = {7};
    throw std::runtime_error("search failed");
  };
  // The error still has to reach the caller; the restoring must not swallow it.
  EXPECT_THROW(mon->SearchExamples("train"), std::runtime_error);
  EXPECT_EQ(main.PlayOrder, (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(Has(main.Calls, "SetTextPanes(2)"));
  EXPECT_TRUE(Has(main.Calls, "SetRepeatCount(4)"));
  EXPECT_TRUE(Has(main.Calls, "RestoreActiveLists"));
}

// Four searches leave two entries. "Station" replaces "station" because case is ignored, the
// latest word goes to the top, and the empty word is not kept.
TEST_F(Board, LookedUpWordsCanBeLookedUpAgainOrCopied)
{
  mon->SearchExamples("station");
  mon->SearchExamples("train");
  mon->SearchExamples("Station");
  mon->SearchExamples("");
  // The handler is called directly because the submenus are filled when the menu pops up, not when
  // a word is searched.
  mon->pmSearchWords->OnPopup(mon->pmSearchWords);
  ASSERT_EQ(mon->miSearchWords->Count(), 2);
  EXPECT_EQ(mon->miSearchWords->Items(0)->Caption(), "Station");
  EXPECT_EQ(mon->miSearchWords->Items(1)->Caption(), "train");
  EXPECT_EQ(mon->miCopyWords->Count(), 2);
  // The tool button opens the menu; an entry under the copy copies its word.
  ModalResponder r;
  // The function returns the entry to choose once the menu opens. The menu is checked first, so a
  // different menu would be noticed.
  r.ExpectPopup([this](TPopupMenu& menu) {
    EXPECT_EQ(&menu, mon->pmSearchWords);
    return mon->miCopyWords->Items(1);
  });
  mon->sbSearchClick(mon->sbSearch);
  EXPECT_EQ(Clipboard()->AsText(), "train");
  // Cleared because the earlier search for "train" logged the same line and would satisfy the
  // check below by itself.
  windows.Calls.clear();
  mon->miSearchWords->Items(1)->Click();
  EXPECT_TRUE(Has(windows.Calls, "Search.SearchWord(train)"));
}

TEST_F(Board, TextMenusAreEnabledByTheSelectionAndTheTitle)
{
  // Enabled states are worked out in the popup handler, so each change of selection or title needs
  // another call before it can be checked.
  mon->pmMainText->OnPopup(mon->pmMainText);
  EXPECT_FALSE(mon->miCopyMain->Enabled());
  EXPECT_FALSE(mon->miSearchExamples->Enabled());
  Select(mon->MainEdit, "a word", 2, 4);
  mon->pmMainText->OnPopup(mon->pmMainText);
  EXPECT_TRUE(mon->miCopyMain->Enabled());
  EXPECT_TRUE(mon->miSearchExamples->Enabled());

  mon->pmSubText->OnPopup(mon->pmSubText);
  EXPECT_FALSE(mon->miCopySub->Enabled());
  EXPECT_FALSE(mon->miEngEng->Enabled());
  package.Cards.Add("x", "y", "EES=a comment", "nil", 0, 100, 0, 0, "", 0);
  // The card added above carries the EES tag and the selection matches its second text, so both
  // selection and title have changed before the menu is checked again.
  Select(mon->SubEdit, "y", 0, 1);
  mon->pmSubText->OnPopup(mon->pmSubText);
  EXPECT_TRUE(mon->miCopySub->Enabled());
  EXPECT_TRUE(mon->miEngEng->Enabled());

  // The tools menu: the waveform by the media, the film's captions only for a video.
  TMenuItem* wave = nullptr;
  // The entry is found by its action, so its position in the menu does not matter.
  for (int i = 0; i < mon->pmTools->Items()->Count(); ++i)
    if (mon->pmTools->Items()->Items(i)->Action() == mon->acShowWave)
      wave = mon->pmTools->Items()->Items(i);
  ASSERT_NE(wave, nullptr);
  for (bool data : {false, true}) {
    main.WaveData = data;
    mon->pmTools->OnPopup(mon->pmTools);
    EXPECT_EQ(wave->Enabled(), data);
    // The test gives the monitor no video, so this entry stays disabled whatever the wave data
    // says.
    EXPECT_FALSE(mon->miVideoHideCaption->Enabled());
  }
}

// The board needs the picture visible and puts back the earlier state when it closes. From hidden,
// the calls are SetImageShow(1) and then SetImageShow(0); from shown, opening does not ask for it
// and closing sends SetImageShow(1).
TEST_F(Board, TheWhiteboardShowsAHiddenPictureAndHidesItAgain)
{
  for (bool shown : {false, true}) {
    main.ImageShow = shown;
    main.Calls.clear();
    mon->acShowBoard->Execute();
    EXPECT_TRUE(mon->PictureBoardOn);
    EXPECT_EQ(Has(main.Calls, "SetImageShow(1)"), !shown);
    main.Calls.clear();
    mon->acShowBoard->Execute();
    EXPECT_FALSE(mon->PictureBoardOn);
    // Closing must make exactly this one call. The flag is printed as 0 or 1.
    EXPECT_EQ(main.Calls, std::vector<std::string>{"SetImageShow(" + std::to_string(shown) + ")"});
  }
}

TEST_F(Board, ThePenWidthMenuIsFilledAtItsFirstPopupOnly)
{
  mon->pmPenWidth->OnPopup(mon->pmPenWidth);
  TMenuItem* items = mon->pmPenWidth->Items();
  ASSERT_EQ(items->Count(), 18);
  TMenuItem* first = items->Items(0);
  for (int i = 0; i < 18; ++i) {
    // Tags run from 1 to 18, one more than the entry's index.
    EXPECT_EQ(items->Items(i)->Tag(), i + 1);
    // The caption is nothing but blanks; the drawing handler checked below supplies what the user
    // sees.
    EXPECT_EQ(items->Items(i)->Caption(), AnsiString(24, ' '));
    EXPECT_TRUE(static_cast<bool>(items->Items(i)->OnAdvancedDrawItem));
  }
  mon->pmPenWidth->OnPopup(mon->pmPenWidth);
  ASSERT_EQ(items->Count(), 18);
  // The same pointer shows that the entries were kept. The count alone would also be 18 if the
  // menu had been emptied and filled again.
  EXPECT_EQ(items->Items(0), first);
}

TEST_F(Board, ColourMarksAreDrawnIntoThePenButtons)
{
  mon->ShowPenColorMark(clBlue);
  for (TSpeedButton* b : {mon->sbPenColorPic, mon->sbPenColorText}) {
    TCanvas* c = b->Glyph()->Canvas();
    // Columns 1 and 3 carry the colour and column 4 does not, which pins the mark's right edge.
    EXPECT_EQ(c->Pixels(1, 0), clBlue) << b->Name();
    EXPECT_EQ(c->Pixels(3, 0), clBlue) << b->Name();
    EXPECT_NE(c->Pixels(4, 0), clBlue) << b->Name();
    EXPECT_EQ(b->Font()->Color(), clBlue) << b->Name();
  }
  mon->ShowMarkerColorMark(clGreen);
  TCanvas* c = mon->sbBoardRectColor->Glyph()->Canvas();
  // Samples every second row of one column, so a mark that covers only part of that height fails.
  for (const TPoint& p : {TPoint(1, 1), TPoint(1, 3), TPoint(1, 5), TPoint(1, 7), TPoint(1, 9)})
    EXPECT_EQ(c->Pixels(p.x, p.y), clGreen) << p.x << "," << p.y;
  EXPECT_EQ(mon->sbBoardRectColor->Font()->Color(), clGreen);
}

TEST_F(Board, TheColourMenuColoursTheMarkerOrThePenByTheButtonThatOpenedIt)
{
  // Builds an answer that picks a menu entry by its component name, after checking that the colour
  // menu is the one that opened.
  auto pick = [this](const char* item) {
    return [this, item](TPopupMenu& menu) {
      EXPECT_EQ(&menu, mon->pmPenColor);
      return static_cast<TMenuItem*>(FindChildComponent(mon, item));
    };
  };
  ModalResponder r;
  r.ExpectPopup(pick("N44"));  // blue
  mon->sbBoardRectColor->Click();
  EXPECT_EQ(mon->WritingBoard->RectColor(), clBlue);
  EXPECT_EQ(mon->sbBoardRectColor->Font()->Color(), clBlue);
  // Both buttons open the same menu, so the pen must stay as it was when the marker's button
  // opened it.
  EXPECT_NE(mon->WritingBoard->PenColor(), clBlue);
  r.ExpectPopup(pick("N31"));  // green
  mon->sbPenColorText->Click();
  EXPECT_EQ(mon->WritingBoard->PenColor(), clGreen);
  // A pen colour goes to both boards and to both pen buttons, while the marker colour set before
  // stays blue.
  EXPECT_EQ(mon->PictureField->PenColor(), clGreen);
  EXPECT_EQ(mon->sbPenColorPic->Font()->Color(), clGreen);
  EXPECT_EQ(mon->WritingBoard->RectColor(), clBlue);
  // The Shift and Ctrl pens of both.
  mon->SetShiftPenColor(clAqua);
  mon->SetCtrlPenColor(clPurple);
  EXPECT_EQ(mon->PictureField->PenColorS, clAqua);
  EXPECT_EQ(mon->WritingBoard->PenColorS(), clAqua);
  EXPECT_EQ(mon->PictureField->PenColorC, clPurple);
  EXPECT_EQ(mon->WritingBoard->PenColorC(), clPurple);
}

TEST_F(Board, TheVolumeBarSetsTheMainWindowsVolume)
{
  mon->tbVolume->SetPosition(30000);
  EXPECT_EQ(main.Volume, 30000);
  mon->tbVolume->SetPosition(0);
  EXPECT_TRUE(Has(main.Calls, "SetVolume(0)"));
}

TEST_F(Board, TheVolumeBarFollowsTheMainWindowsVolume)
{
  // The second argument enables the volume down action and the third the volume up action, so at
  // volume 0 only up is left.
  mon->SetVolumeBar(0, false, true);
  EXPECT_EQ(mon->tbVolume->Position(), 0);
  EXPECT_FALSE(mon->acVolDown->Enabled());
  EXPECT_TRUE(mon->acVolUp->Enabled());
  // Moved from outside, the bar's change reaches the main window with the same volume only.
  main.Calls.clear();
  mon->SetVolumeBar(65535, true, false);
  EXPECT_EQ(mon->tbVolume->Position(), 65535);
  EXPECT_TRUE(mon->acVolDown->Enabled());
  EXPECT_FALSE(mon->acVolUp->Enabled());
  EXPECT_EQ(main.Volume, 65535);
  mon->SetWaveVolumeBar(13107);
  EXPECT_EQ(mon->tbWaveVolume->Position(), 13107);
}

// The board carries its stick and marker pictures and the two cursor numbers from the start; the
// stick shows only with the board.
TEST_F(Board, TheWritingBoardHasItsStickMarkerAndCursorsFromTheStart)
{
  ASSERT_NE(nullptr, mon->imStick);
  ASSERT_NE(nullptr, mon->imMarker);
  // The cast brings both pointers to the same type for the comparison.
  EXPECT_EQ(static_cast<TControl*>(mon->imStick), mon->WritingBoard->Stick());
  EXPECT_EQ(static_cast<TControl*>(mon->imMarker), mon->WritingBoard->Marker());
  EXPECT_EQ(16, mon->WritingBoard->MarkerCursor());
  EXPECT_EQ(15, mon->WritingBoard->DefaultCursor());
  // The picture is loaded although the stick is still hidden.
  EXPECT_GT(mon->imStick->Picture()->Width(), 0);
  EXPECT_FALSE(mon->imStick->Visible());
  EXPECT_FALSE(mon->imMarker->Visible());
}

TEST_F(Board, TheWritingBoardTakesTheTextSheetAndItsOwnBar)
{
  mon->ShowForm();
  mon->SetMonitorMode(moMonitor);
  // Shown beforehand, so the check below can tell that opening the writing board leaves the
  // picture's bar alone when no video is playing.
  mon->cbImageBoard->SetVisible(true);
  mon->acExtraBoard->Execute();
  EXPECT_TRUE(mon->WritingBoardShown());
  EXPECT_TRUE(mon->cbTextBoardOn->Visible());
  EXPECT_FALSE(mon->cbTextBoard->Visible());
  EXPECT_FALSE(mon->cbTextColor->Visible());
  EXPECT_TRUE(mon->cbImageBoard->Visible());
  EXPECT_TRUE(mon->TextBoardBarShown);
  EXPECT_EQ(mon->acExtraBoard->ImageIndex(), 137);

  // With a selection in the text, the selection's colour bar should return together with the text
  // board's bar once the board closes.
  Select(mon->MainEdit, "some text", 0, 4);
  mon->tbExtraBoardOff->Click();
  EXPECT_FALSE(mon->WritingBoardShown());
  EXPECT_FALSE(mon->cbTextBoardOn->Visible());
  EXPECT_TRUE(mon->cbTextBoard->Visible());
  EXPECT_TRUE(mon->cbTextColor->Visible());
  EXPECT_FALSE(mon->TextBoardBarShown);
  EXPECT_EQ(mon->acExtraBoard->ImageIndex(), 113);

  // A new text takes the board and its strokes away.
  mon->acExtraBoard->Execute();
  // Adds a stroke so that the count of 0 at the end means the strokes were removed, not that there
  // never were any.
  mon->WritingBoard->Picture()->Lines()->NewStroke(TPoint(1, 1));
  mon->ShowMainText("another text");
  EXPECT_FALSE(mon->WritingBoardShown());
  EXPECT_EQ(mon->WritingBoard->Picture()->Lines()->Count(), 0);
}

TEST_F(Board, AVideoKeepsThePictureBarAwayOnlyWhileTheBoardIsShown)
{
  // Replaces real playback with a simulated engine, which must know the file's properties before
  // the player opens it.
  SimMediaScope sim;
  TSimMediaEngine::TSimMedia video;
  video.LengthMs = 10000;
  video.FramesPerSecond = 15;
  video.Width = 320;
  video.Height = 240;
  // The host path and "C:\\v.avi" below name the same file, once for the simulated engine and once
  // for the player.
  WriteHostBytes(root.DriveC() + "/v.avi", "video");
  sim.Engine().SetMedia(root.DriveC() + "/v.avi", video);
  TOrvaMediaPlayer player;
  player.SetFileName("C:\\v.avi");
  player.Open();
  ASSERT_TRUE(player.IsVideo());
  main.MainPlayer = &player;
  mon->ShowForm();
  mon->SetMonitorMode(moMonitor);
  mon->cbImageBoard->SetVisible(true);
  mon->acExtraBoard->Execute();
  EXPECT_FALSE(mon->cbImageBoard->Visible());
  // Closing the board gives the picture its bar back.
  mon->acExtraBoard->Execute();
  EXPECT_TRUE(mon->cbImageBoard->Visible());
  // A bar that was hidden before stays hidden.
  mon->cbImageBoard->SetVisible(false);
  mon->acExtraBoard->Execute();
  mon->acExtraBoard->Execute();
  EXPECT_FALSE(mon->cbImageBoard->Visible());
  // The player is a local variable and dies when the test ends, before TearDown deletes the
  // monitor. Without this line the main window would still point to it during that deletion.
  main.MainPlayer = nullptr;
}

TEST_F(Board, MarkersGoOnceOrInSequenceAndTheToolTurnsBackToThePen)
{
  TExtraBoard* board = mon->WritingBoard;
  mon->acBoardRectangleSeq->Execute();
  EXPECT_EQ(board->RectangleMode(), 1);
  EXPECT_TRUE(mon->acBoardRectangleSeq->Checked());
  EXPECT_FALSE(mon->acBoardRectangleOnce->Checked());
  // While markers run in sequence, the button's action is swapped for the one that returns to the
  // pen, so the same button both starts and stops the run.
  EXPECT_EQ(mon->RectangleSeqAction, mon->acBoardToPen);
  for (int i = 0; i < 2; ++i) {
    // Draws two separate markers, from (10,10) to (30,20) and from (40,10) to (60,20).
    board->MouseDown(mbLeft, TShiftState(), 10 + i * 30, 10);
    board->MouseUp(mbLeft, TShiftState(), 30 + i * 30, 20);
  }
  EXPECT_EQ(board->RectangleMode(), 1);
  EXPECT_EQ(board->Picture()->Rectangles()->Count(), 2);
  // The marker button while markers go on: back to the pen, not a new run of markers.
  mon->tbBoardRectangleSeq->Click();
  EXPECT_EQ(board->RectangleMode(), 0);
  EXPECT_FALSE(mon->acBoardRectangleSeq->Checked());
  EXPECT_EQ(mon->RectangleSeqAction, mon->acBoardRectangleSeq);

  mon->acBoardRectangleOnce->Execute();
  EXPECT_TRUE(mon->acBoardRectangleOnce->Checked());
  EXPECT_FALSE(mon->acBoardRectangleSeq->Checked());
  board->MouseDown(mbLeft, TShiftState(), 5, 5);
  board->MouseUp(mbLeft, TShiftState(), 15, 15);
  // One finished marker is enough to drop back to the pen here, unlike in the sequence above.
  EXPECT_EQ(board->RectangleMode(), 0);
  EXPECT_FALSE(mon->acBoardRectangleOnce->Checked());

  mon->acBoardUndoRect->Execute();
  // CurrentStroke is an index from zero. Three markers exist by now, so the last is 2; undo steps
  // back to 1 and redo returns to 2.
  EXPECT_EQ(board->Picture()->Rectangles()->CurrentStroke, 1);
  mon->acBoardRedoRect->Execute();
  EXPECT_EQ(board->Picture()->Rectangles()->CurrentStroke, 2);
  mon->acBoardRectClear->Execute();
  EXPECT_EQ(board->Picture()->Rectangles()->Count(), 0);
}

// The mask buttons need masks and a title without trapping. When both are present, trapping wins
// and the buttons are off.
TEST_F(Board, TheTextBoardOffersTrappingOrMasks)
{
  TMaskStringList masks;
  masks.AddMask("station", "", 0);
  struct Case {
    bool trapping;
    bool masks;
    bool maskButtons;
  } cases[] = {{false, false, false}, {false, true, true}, {true, true, false}};
  for (const Case& c : cases) {
    package.Cards.Clear();
    package.Cards.Add("x", "", c.trapping ? "TRD=0,1" : "", "nil", 0, 100, 0, 0, "", 0);
    main.MaskList = c.masks ? &masks : nullptr;
    mon->ShowTextBoardBar(false);
    EXPECT_EQ(mon->acMaskString->Enabled(), c.maskButtons) << c.trapping << c.masks;
    EXPECT_EQ(mon->acMaskNegative->Enabled(), c.maskButtons) << c.trapping << c.masks;
  }
}

TEST_F(Board, ThePictureZoomsInWhileHeldAndBackInOneStepWithCtrl)
{
  TImageFieldEditable* field = mon->PictureField;
  // Held over one wait of a second: one step at the press and one after the wait.
  int held = 2;
  // The left button reads as held for two queries and then as released. The key is compared first,
  // so queries for other keys do not use up the count.
  SetKeyStateSource([&held](WORD vk) { return vk == VK_LBUTTON && held-- > 0; });
  mon->tbImageBoardBigClick(mon->tbImageBoardBig);
  EXPECT_EQ(field->Zoom(), 3);
  EXPECT_EQ(main.ImageZoom, 3);
  // Exactly one wait: the second step follows it, and the button is then found released.
  EXPECT_EQ(std::count(main.Calls.begin(), main.Calls.end(), "InterruptibleWait(1000)"), 1);
  // Let go at once: one step.
  field->SetZoom(1);
  SetKeyStateSource([](WORD) { return false; });
  mon->tbImageBoardBigClick(mon->tbImageBoardBig);
  EXPECT_EQ(field->Zoom(), 2);

  field->SetZoom(5);
  SetKeyStateSource([](WORD) { return false; });
  mon->tbImageBoardSmall->Click();
  EXPECT_EQ(field->Zoom(), 4);
  EXPECT_EQ(main.ImageZoom, 4);
  SetKeyStateSource([](WORD vk) { return vk == VK_CONTROL; });
  mon->tbImageBoardSmall->Click();
  // With Ctrl held, the zoom goes from 4 straight to 1 instead of down to 3.
  EXPECT_EQ(field->Zoom(), 1);
  EXPECT_EQ(main.ImageZoom, 1);
}

TEST_F(Board, FloatingBarsAreDraggedByTheirBody)
{
  mon->ShowForm();
  TCoolBar* bar = mon->cbImageBoard;
  bar->SetVisible(true);
  bar->SetBounds(10, 10, bar->Width(), bar->Height());
  // Only the left button starts a drag.
  mon->cbImageBoardMouseDown(bar, mbRight, TShiftState(), 5, 5);
  EXPECT_FALSE(bar->MoveDragging());
  mon->cbImageBoardMouseDown(bar, mbLeft, TShiftState(), 5, 5);
  // Coordinates are relative to the bar. Moving from (5,5) to (45,25) shifts it by 40 and 20, from
  // (10,10) to (50,30).
  bar->MouseMove(TShiftState(), 45, 25);
  bar->MouseUp(mbLeft, TShiftState(), 45, 25);
  EXPECT_EQ(bar->Left(), 50);
  EXPECT_EQ(bar->Top(), 30);
  // A press on the bar's tool bar drags the bar too; the tool bar hands the moves on.
  TToolBar* tools = mon->tbImage;
  // The handlers are called as the tool bar would call them. The move of 10 and 5 takes the bar
  // from (50,30) to (60,35).
  tools->OnMouseDown(tools, mbLeft, TShiftState(), 3, 3);
  tools->OnMouseMove(tools, TShiftState(), 13, 8);
  tools->OnMouseUp(tools, mbLeft, TShiftState(), 13, 8);
  EXPECT_FALSE(bar->MoveDragging());
  EXPECT_EQ(bar->Left(), 60);
  EXPECT_EQ(bar->Top(), 35);
}

}  // namespace

#include "support/Screenshots.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "DemoDisc.h"
#include "support/DemoTitleMonitor.h"

namespace {

// The writing board over a demo title's text, with a pen stroke and a marker.
TEST(BoardScreenshot, DISABLED_TheWritingBoardOverTheText)
{
  // The DISABLED_ prefix keeps this test out of normal runs; it has to be asked for explicitly and
  // writes its pictures to the screenshot folder.
  DemoTitleMonitor demo;
  ASSERT_TRUE(demo.Open());
  TdlgMonitor* mon = demo.mon;
  demo.main.ImageShow = true;
  mon->ShowForm();
  mon->SetBounds(20, 20, 900, 640);
  const TPlayCardItem c = demo.package.Cards.Item(0);
  // A card without tags gets a short default set, so the item data is never empty here.
  mon->SetItemData(c.DataText.empty() ? AnsiString("SST=0,SLG=8") : c.DataText);
  mon->ShowPicture(c.Picture);
  mon->ShowMainText(c.MainText);
  mon->ShowSubText(c.SubText);
  Pump(300);
  // As the user does: the text board's bar comes up at its label, its board button is pressed.
  mon->PopUpTextBoardBar(true);
  mon->tbExtraBoardOnOff->Click();
  TExtraBoard* board = mon->WritingBoard;
  // A marker over the start of the text and a pen stroke under it.
  mon->acBoardRectangleOnce->Execute();
  board->MouseDown(mbLeft, TShiftState(), 8, 6);
  board->MouseMove(TShiftState(), 150, 40);
  board->MouseUp(mbLeft, TShiftState(), 150, 40);
  TExImage* image = board->Picture()->Image();
  // The stroke is sent to the picture's own mouse handlers, while the marker above went through
  // the board.
  board->Picture()->ImageMouseDown(image, mbLeft, TShiftState(), 20, 60);
  // Draws a zigzag: at x = 20 the quotient is odd and y is 72, at x = 40 it is even and y is 60,
  // and so on up to 220. The shift state carries ssLeft to say that the button is held.
  for (int x = 20; x <= 220; x += 20)
    board->Picture()->ImageMouseMove(image, TShiftState() << ssLeft, x, 60 + (x / 20 % 2) * 12);
  board->Picture()->ImageMouseUp(image, mbLeft, TShiftState(), 220, 60);
  Pump(300);
  ASSERT_TRUE(mon->WritingBoardShown());
  // One entry in each list shows that the marker and the stroke were not mistaken for each other.
  EXPECT_EQ(board->Picture()->Rectangles()->Count(), 1);
  EXPECT_EQ(board->Picture()->Lines()->Count(), 1);
  const QPixmap shot = mon->Widget()->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(ShotPath("board-writing.png"))));

  // The board closed again over a selection: the text board's bar and the selection's bar.
  mon->MainEdit->SetSelStart(0);
  mon->MainEdit->SetSelLength(10);
  mon->tbExtraBoardOff->Click();
  Pump(300);
  ASSERT_FALSE(mon->WritingBoardShown());
  EXPECT_TRUE(mon->cbTextBoard->Visible());
  EXPECT_TRUE(mon->cbTextColor->Visible());
  EXPECT_TRUE(mon->Widget()->grab().save(QString::fromStdString(ShotPath("board-bars.png"))));
  // The picture's bar.
  mon->PopUpTextBoardBar(false);
  mon->cbTextColor->SetVisible(false);
  mon->PopUpImageBoardBar(true);
  Pump(300);
  EXPECT_TRUE(
      mon->Widget()->grab().save(QString::fromStdString(ShotPath("board-picture-bar.png"))));
}

}  // namespace
