// The play-bar pages (karuta reading, voice training) and the selection-play page with its voice
// panel, on the virtual clock with the simulated media engine and the fakes of the other windows.
#include "dialogue/dlgMask.h"
#include "foundation/system/DataPath.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Clock.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/Application.h"
#include "platform/text/DateTime.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/WavePanel.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

class PlayBarPage : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  TPlayPackage package;

  void SetUp() override
  {
    EnsureUiApplication();
    AnsiString appData;
    ASSERT_TRUE(GetSpecialFolderPath(nullptr, CSIDL_APPDATA, appData));
    std::filesystem::create_directories(HostPath(appData));
    // Five phrases: the second has a picture, all have a text.
    for (int i = 0; i < 5; ++i)
      package.Cards.Add("phrase " + std::to_string(i + 1), "訳", "",
                        i == 1 ? AnsiString("pic.jpg") : AnsiString(), MakePos(0, i * 1000),
                        MakePos(0, i * 1000 + 900), mtfTrackMilliseconds, mtQuodisc, "", 0);
    main.Package = &package;
    main.PhraseRows = 5;
    main.PhraseRow = 0;
    main.TimeFormat = mtfTrackMilliseconds;
  }
  std::unique_ptr<TfrmDiaologue> Make()
  {
    return std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
  }
  static TfrmDiaologue& Of(FormDriver& f) { return dynamic_cast<TfrmDiaologue&>(f.Form()); }
  int CallCount(const std::string& name) const
  {
    return static_cast<int>(std::count(main.Calls.begin(), main.Calls.end(), name));
  }
};

TEST_F(PlayBarPage, VoiceTrainingCountsAllUntilTheFirstStepAndStopsAtTheLastPhrase)
{
  auto d = Make();
  d->SetDialogueKind(dkVoiceTraining);
  EXPECT_EQ("のこり 5 / 5", d->lbKaruta->Caption());
  char next = '+';
  d->FormKeyPress(nullptr, next);
  EXPECT_EQ("2 / 5", d->lbKaruta->Caption());
  EXPECT_EQ(1, CallCount("PlayCurrent"));
  EXPECT_EQ(MakePos(0, 1000), d->SelStart);
  EXPECT_EQ(MakePos(0, 1900), d->SelEnd);
  EXPECT_EQ("phrase 2\r\n\r\n訳", d->mmText->Text());

  // On the last phrase "+" neither moves nor plays; "-" steps back and plays.
  main.PhraseRow = 4;
  char n = 'n';
  d->FormKeyPress(nullptr, n);
  EXPECT_EQ(4, main.PhraseRow);
  EXPECT_EQ(1, CallCount("PlayCurrent"));
  char back = '-';
  d->FormKeyPress(nullptr, back);
  EXPECT_EQ("4 / 5", d->lbKaruta->Caption());
  EXPECT_EQ(2, CallCount("PlayCurrent"));
}

// The phrase, the blank line and its translation show whole in the text box, a phrase of two
// lines too: no line is cut at the box's foot.
TEST_F(PlayBarPage, VoiceTrainingShowsThePhraseAndItsTranslationWhole)
{
  auto d = Make();
  d->SetDialogueKind(dkVoiceTraining);
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    TfrmDiaologue& w = Of(f);
    auto* box = qobject_cast<QTextEdit*>(w.mmText->Widget());
    if (!box) {
      ADD_FAILURE() << "the text box is no text edit";
      return mrCancel;
    }
    for (const char* text : {"phrase 2\r\n\r\n訳", "Excuse me,\r\nwhere is the station?\r\n\r\n駅はどこですか"}) {
      w.mmText->SetText(text);
      QApplication::processEvents();
      EXPECT_LE(box->document()->size().height(), box->viewport()->height()) << text;
    }
    return mrCancel;
  });
  d->ShowModal();
}

TEST_F(PlayBarPage, KarutaPictureFoldsAndOpensOnlyForAPhraseWithPicture)
{
  auto d = Make();
  d->SetDialogueKind(dkKaruta);
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    TfrmDiaologue& w = Of(f);
    EXPECT_EQ(130, w.Height());
    EXPECT_EQ(520, w.Width());
    // Phrase 1 has no picture: nothing happens while folded.
    main.PhraseRow = 0;
    w.sbShowImageClick(nullptr);
    EXPECT_EQ(130, w.Height());
    // Phrase 2 has one: the window opens under the bar, then folds again.
    main.PhraseRow = 1;
    char pic = '.';
    w.FormKeyPress(nullptr, pic);
    EXPECT_EQ(520 * 2 / 3 + 130, w.Height());
    EXPECT_GT(w.pnDlgImage->Height(), 0);
    // With the area open, a phrase without picture folds it too; Esc folds before it closes.
    main.PhraseRow = 0;
    w.sbShowImageClick(nullptr);
    EXPECT_EQ(130, w.Height());
    EXPECT_EQ(0, w.pnDlgImage->Height());
    main.PhraseRow = 1;
    w.sbShowImageClick(nullptr);
    f.Key(VK_ESCAPE);
    EXPECT_EQ(130, w.Height());
    EXPECT_EQ(mrNone, w.ModalResult());
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  EXPECT_EQ(mrCancel, d->ShowModal());
}

TEST_F(PlayBarPage, KarutaTextCardLeavesTheBarInSight)
{
  // The window maximised puts its bar where the card would go (the screen's corner): the card
  // comes below the bar. A window lower on the screen leaves the card the place it was left at,
  // remembered for the run.
  TRect firstCard;
  for (int windowTop : {0, 400}) {
    auto d = Make();
    d->SetDialogueKind(dkKaruta);
    main.PhraseRow = 0;
    ModalResponder responder;
    TRect bar, card;
    responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
      TfrmDiaologue& w = Of(f);
      w.SetBounds(0, windowTop, windowTop == 0 ? kTestScreenWidth : 520, windowTop == 0 ? kTestScreenHeight : 130);
      bar = TRect(w.Left(), w.Top(), w.Left() + w.Width(), w.sbClose->ClientToScreen(TPoint(0, 0)).y + w.sbClose->Height());
      ModalResponder inner;
      inner.Expect("TfrmCard", [&](FormDriver& c) {
        card = c.Form().BoundsRect();
        // The card was made whole: its volume bar spans the whole volume, its copy button hides.
        TfrmCard& shown = static_cast<TfrmCard&>(c.Form());
        EXPECT_EQ(0xFFFF, shown.tbVolume->Max());
        EXPECT_FALSE(shown.sbCopy->Visible());
        return mrCancel;
      });
      char text = '*';
      w.FormKeyPress(nullptr, text);
      return mrCancel;
    });
    d->ShowModal();
    TRect overlap;
    EXPECT_FALSE(IntersectRect(overlap, bar, card)) << windowTop << ": the card covers the bar";
    EXPECT_EQ(0, card.Left);
    if (windowTop == 0) {
      EXPECT_GE(card.Top, bar.Bottom);
      firstCard = card;
    } else {
      EXPECT_EQ(firstCard, card);
    }
  }
}

TEST_F(PlayBarPage, KarutaStepShowsThePictureAndTextButtonsOfThePhrase)
{
  auto d = Make();
  d->SetDialogueKind(dkKaruta);
  main.PhraseRow = 1;
  char next = 'N';
  d->FormKeyPress(nullptr, next);
  EXPECT_EQ(1, CallCount("Next"));
  EXPECT_TRUE(d->sbShowImage->Visible());
  EXPECT_TRUE(d->sbShowText->Visible());
  EXPECT_TRUE(d->sbCardReNew->Visible());
  main.PhraseRow = 2;
  char back = 'b';
  d->FormKeyPress(nullptr, back);
  EXPECT_EQ(1, CallCount("Prev"));
  EXPECT_FALSE(d->sbShowImage->Visible());
  // The list is the main window's phrase menu.
  char list = '/';
  d->FormKeyPress(nullptr, list);
  EXPECT_EQ(1, CallCount("PopUpPhraseMenu"));
}

TEST_F(PlayBarPage, VoiceTrainingListTurnsRandomPlayOffWithoutAChoice)
{
  auto d = Make();
  d->SetDialogueKind(dkVoiceTraining);
  main.RandomPlay = true;
  const TPopupMenuHook previous = SetPopupMenuHook([](TPopupMenu&, int, int) -> TMenuItem* {
    return nullptr;
  });
  char list = 'L';
  d->FormKeyPress(nullptr, list);
  SetPopupMenuHook(previous);
  EXPECT_NE(main.Calls.end(), std::find(main.Calls.begin(), main.Calls.end(), "SetRandomPlay(0)"));
  EXPECT_EQ(0, CallCount("Play"));
}

TEST_F(PlayBarPage, ReshuffleAnsweredWithShiftGivesListOrder)
{
  for (bool shift : {true, false}) {
    SCOPED_TRACE(shift);
    main.Calls.clear();
    auto d = Make();
    d->SetDialogueKind(dkKaruta);
    const TKeyStateSource previous =
        SetKeyStateSource([shift](WORD vk) { return shift && vk == VK_SHIFT; });
    ModalResponder responder;
    responder.Expect("TMyMessageForm", [](FormDriver& f) {
      EXPECT_NE(std::string::npos, std::string(f.Text("Message")).find("並び替えます。よろしいか？"));
      return mrYes;
    });
    responder.Expect("TMessageForm", [](FormDriver& f) {
      EXPECT_EQ("並び替えました", f.Text("Message"));
      return mrOk;
    });
    d->sbCardReNewClick(nullptr);
    SetKeyStateSource(previous);
    const std::vector<std::string> expected = {
        shift ? "SetRandomPlay(0)" : "SetRandomPlay(1)", "RebuildPlayOrder", "SelectPlayOrderRow(0)"};
    std::vector<std::string> seen;
    for (const std::string& c : main.Calls)
      if (c.rfind("SetRandomPlay", 0) == 0 || c == "RebuildPlayOrder" ||
          c.rfind("SelectPlayOrderRow", 0) == 0)
        seen.push_back(c);
    EXPECT_EQ(expected, seen);
  }
}

TEST_F(PlayBarPage, KarutaAsksBeforeClosingOnlyWhileRandomAndUntilToldNotTo)
{
  struct Step {
    bool random;
    int answer;      // mrNone: no question expected
    bool tick;
    bool closes;
  } steps[] = {
      {false, mrNone, false, true},   // list order: nothing to lose
      {true, mrCancel, false, false}, // asked; Cancel keeps the window
      {true, mrOk, true, true},       // asked; OK with the box ticked closes
      {true, mrNone, false, true},    // never asked again
  };
  // The settings file is there, as it is in a set-up player.
  ASSERT_TRUE(ForceDirectories(DataDir()));
  TStringList ini;
  ini.Add("[Orva]");
  ini.SaveToFile(DataDir() + "Play.ini");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.random ? (s.answer == mrNone ? "random, told" : "random") : "in order");
    main.RandomPlay = s.random;
    auto d = Make();
    d->SetDialogueKind(dkKaruta);
    ModalResponder r;
    if (s.answer != mrNone)
      r.Expect("TMessageDlgCheckBoxes", [&](FormDriver& f) {
        EXPECT_EQ("次からこの通知窓を表示しない", f.Get<TCheckBox>("CheckBox1").Caption());
        if (s.tick)
          f.SetChecked("CheckBox1", true);
        f.Click(s.answer == mrOk ? "btOK" : "btCancel");
        return mrNone;
      });
    bool canClose = false;
    d->FormCloseQuery(nullptr, canClose);
    EXPECT_EQ(s.closes, canClose);
  }
  EXPECT_EQ("No", ReadPlayIni("Orva", "ShowKarutayomiMsg", ""));
}

class SelPlayPage : public PlayBarPage {};

TEST_F(SelPlayPage, StartAdjustmentPastTheEndSnapsBackAndTheLabelGivesLengthAndSpeed)
{
  main.WaveData = false;
  auto d = Make();
  d->SetSelStart(MakePos(0, 1000));
  d->SetSelEnd(MakePos(0, 2500));
  d->SetTexts("one two three four five six", "");
  d->SetDialogueKind(dkSelPlay);
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    TfrmDiaologue& w = Of(f);
    EXPECT_TRUE(w.tbSelStart->Visible());
    // 40 steps of 10 ms: 1400 .. 2500 ms.
    w.tbSelStart->SetPosition(40);
    EXPECT_EQ(40, w.SelStartAdjust);
    EXPECT_EQ("1 sec  327 w/m", w.lbPlayTime->Caption());
    // The end moved back to 1500 ms; a start of 1500 ms or later is refused.
    w.tbSelEnd->SetPosition(-100);
    EXPECT_EQ(-100, w.SelEndAdjust);
    w.tbSelStart->SetPosition(100);
    EXPECT_EQ(40, w.SelStartAdjust);
    EXPECT_EQ(40, w.tbSelStart->Position());
    EXPECT_EQ(40, static_cast<std::int16_t>(w.udSelStart->Position()));
    EXPECT_EQ("0 sec  3600 w/m", w.lbPlayTime->Caption());
    // The up-down tries its value the same way.
    w.udSelStart->ClickByUser(btPrev);
    EXPECT_EQ(39, w.SelStartAdjust);
    EXPECT_EQ(39, w.tbSelStart->Position());
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  d->ShowModal();
}

TEST_F(SelPlayPage, WithWaveDataTheAdjustmentsStayHidden)
{
  main.WaveData = true;
  auto d = Make();
  d->SetDialogueKind(dkSelPlay);
  EXPECT_FALSE(d->tbSelStart->Visible());
  EXPECT_FALSE(d->udSelEnd->Visible());
  EXPECT_EQ(700, d->Height());
}

TEST_F(SelPlayPage, HistoryMenuListsTheSelectionsWithSeparatorsAndACheckMark)
{
  MakeToneWave(root.DriveC() + "/tone.wav", 3000);
  auto d = Make();
  d->SetDialogueKind(dkSelPlay);
  d->SelWavePlayer->SetTargetFile("C:\\tone.wav");
  d->SelWavePlayer->SetSelection(100, 900);
  d->SelWavePlayer->SetSelection(1000, 1500);
  const int count = d->SelWavePlayer->SelectionHistoryCount();
  ASSERT_GE(count, 2);
  const TPoint current = d->SelWavePlayer->GetSelection();
  std::vector<std::string> captions;
  std::vector<bool> checks;
  TMenuItem* chosen = nullptr;
  const TPopupMenuHook previous = SetPopupMenuHook([&](TPopupMenu& m, int, int) -> TMenuItem* {
    for (int i = 0; i < m.Items()->Count(); ++i) {
      captions.push_back(m.Items()->Items(i)->Caption());
      checks.push_back(m.Items()->Items(i)->Checked());
    }
    chosen = m.Items()->Items(m.Items()->Count() - 3);  // the last selection
    return chosen;
  });
  d->tbSelPlayUndoClick(nullptr);
  SetPopupMenuHook(previous);
  ASSERT_EQ(static_cast<std::size_t>(count + 3), captions.size());
  for (int i = 0; i < count; ++i) {
    const TPoint sel = d->SelWavePlayer->GetHistorySelection(i);
    const std::size_t at = i == 0 ? 0 : static_cast<std::size_t>(i + 1);
    EXPECT_EQ(std::to_string(i + 1) + " / " + std::to_string(sel.x) + "-" + std::to_string(sel.y) +
                  " (" + std::to_string(sel.y - sel.x) + ")",
              captions[at]);
    EXPECT_EQ(sel.x == current.x && sel.y == current.y, checks[at]);
  }
  EXPECT_EQ("-", captions[1]);
  EXPECT_EQ("-", captions[captions.size() - 2]);
  EXPECT_EQ("キャンセル", captions.back());
  EXPECT_EQ(d->SelWavePlayer->GetHistorySelection(count - 1), d->SelWavePlayer->GetSelection());
}

TEST_F(SelPlayPage, ProposedNameCutsAJapaneseFirstLineOnACharacterBoundary)
{
  const TDateTime at = EncodeDateTime(2026, 12, 15, 9, 5, 7, 0);
  struct Case {
    AnsiString line, name;
  } cases[] = {
      // 1 + 2 x 10 bytes: the tenth character would end at byte 21, so it is left out.
      {"aこんにちは、今日はいい天気ですね", "aこんにちは、今日は[20261215090507]"},
      {"  今日は  ", "今日は[20261215090507]"},
      {"Good morning, everyone!", "Good morning, everyo[20261215090507]"},
      {"", "新規録音[20261215090507]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.name, TfrmDiaologue::ProposedRecordName(c.line, at)) << c.line;
}

// Widened and narrowed again, the window stands where it stood, as wide as it was: the play page's
// own width, or the narrower one voice training comes up at.
TEST_F(SelPlayPage, WideningTwiceRestoresTheLeftAndTheWidth)
{
  auto d = Make();
  d->SetDialogueKind(dkSelPlay);
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    TfrmDiaologue& w = Of(f);
    for (const int width : {550, 520, 550}) {
      SCOPED_TRACE(width);
      w.SetBounds(123, w.Top(), width, w.Height());
      for (int round = 0; round < 2; ++round) {
        w.sbSelPlaySizeClick(nullptr);
        EXPECT_EQ(0, w.Left());
        EXPECT_EQ(kTestScreenWidth, w.Width());
        EXPECT_EQ("横幅をもどす", w.sbSelPlaySize->Hint());
        w.sbSelPlaySizeClick(nullptr);
        EXPECT_EQ(123, w.Left());
        EXPECT_EQ(width, w.Width());
        EXPECT_EQ("横幅をひろげる", w.sbSelPlaySize->Hint());
      }
    }
    // As tall as the screen from its top: widened, it keeps its title bar and stays movable.
    w.SetBounds(40, 0, 550, Screen->Height());
    w.sbSelPlaySizeClick(nullptr);
    EXPECT_EQ(kTestScreenWidth, w.Width());
    EXPECT_FALSE(w.FullScreen()) << "the widened window lost its frame";
    EXPECT_GE(w.Height(), Screen->Height() - 1);
    w.sbSelPlaySizeClick(nullptr);
    EXPECT_EQ(40, w.Left());
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  d->ShowModal();
}

TEST_F(SelPlayPage, TimedAndHeldRecordingsBothEnableSaving)
{
  auto d = Make();
  d->SetDialogueKind(dkVoiceTraining);
  // Held with Ctrl+Enter for 1.5 s: recording while held, the button enabled after.
  WORD enter = VK_RETURN;
  d->FormKeyDown(nullptr, enter, TShiftState() << ssCtrl);
  EXPECT_EQ(mpRecording, d->VoiceRecordPlayer->Mode());
  EXPECT_TRUE(d->lbVoiceRecord->Visible());
  clock.Advance(1500);
  enter = VK_RETURN;
  d->FormKeyUp(nullptr, enter, TShiftState());
  EXPECT_NE(mpRecording, d->VoiceRecordPlayer->Mode());
  EXPECT_FALSE(d->lbVoiceRecord->Visible());
  EXPECT_TRUE(d->tbSaveRecord->Enabled());
  EXPECT_TRUE(FileExists(d->VoiceRecordPlayer->RecordingFile()));

  // A timed recording of two seconds from the menu: the clock moves on by itself.
  d->tbSaveRecord->SetEnabled(false);
  const std::uint32_t before = GetTickCount();
  const TPopupMenuHook previous = SetPopupMenuHook([](TPopupMenu& m, int, int) -> TMenuItem* {
    EXPECT_EQ(10, m.Items()->Count());
    EXPECT_EQ("2 秒録音", m.Items()->Items(1)->Caption());
    return m.Items()->Items(1);
  });
  d->sbVoiceRecSelTime->Click();
  SetPopupMenuHook(previous);
  EXPECT_GE(GetTickCount() - before, 2000u);
  EXPECT_TRUE(d->tbSaveRecord->Enabled());
  EXPECT_FALSE(d->lbVoiceRecord->Visible());
}

TEST_F(SelPlayPage, RecordingIsSavedAsAWaveFileUnderItsProposedName)
{
  auto d = Make();
  d->SetTexts("Good morning.", "");
  d->SetDialogueKind(dkSelPlay);
  d->mmText->SetText("Good morning.\r\n\r\nおはよう");
  // Nothing recorded yet: nothing to save, and no dialog.
  d->tbSaveRecordClick(nullptr);
  d->sbVoiceRecordingMouseDown(nullptr, mbLeft, TShiftState(), 0, 0);
  clock.Advance(1200);
  d->sbVoiceRecordingMouseUp(nullptr, mbLeft, TShiftState(), 0, 0);
  ASSERT_TRUE(d->tbSaveRecord->Enabled());
  ASSERT_TRUE(ForceDirectories("C:\\rec"));
  AnsiString proposed;
  ModalResponder r;
  r.Expect("TFileDialogForm", [&](FormDriver& f) {
    proposed = f.Text("FileName");
    f.Get<TDirectoryListBox>("DirectoryListBox").SetDirectory("C:\\rec");
    f.Click("OK");
    return mrNone;
  });
  d->tbSaveRecordClick(nullptr);
  // The name is the first line and the time, with the wave extension kept although the line
  // ends in a full stop.
  ASSERT_EQ(0u, proposed.find("Good morning.["));
  ASSERT_GE(proposed.size(), 4u);
  EXPECT_EQ(".wav", proposed.substr(proposed.size() - 4));
  EXPECT_TRUE(FileExists("C:\\rec\\" + proposed));
  // The next save starts in the folder of the last one.
  r.Expect("TFileDialogForm", [&](FormDriver& f) {
    EXPECT_EQ("C:\\rec", f.Get<TDirectoryListBox>("DirectoryListBox").Directory());
    return mrCancel;
  });
  d->tbSaveRecordClick(nullptr);
}

TEST_F(SelPlayPage, WritingBoardOverThePanelSwitchesTheMonitorsBoardAndBar)
{
  auto d = Make();
  d->SetDialogueKind(dkSelPlay);
  d->acSelPlayWritingBoard->Execute();
  EXPECT_TRUE(monitor.LentBoardOn);
  EXPECT_TRUE(monitor.BoardBarShown);
  EXPECT_EQ(137, monitor.ExtraBoardImage);
  EXPECT_EQ(137, d->acSelPlayWritingBoard->ImageIndex());
  EXPECT_EQ(clYellow, d->pnVoiceTraining->Color());
  d->acSelPlayWritingBoard->Execute();
  EXPECT_FALSE(monitor.LentBoardOn);
  EXPECT_FALSE(monitor.BoardBarShown);
  EXPECT_EQ(113, monitor.ExtraBoardImage);
  EXPECT_EQ(clBtnFace, d->pnVoiceTraining->Color());
  // A window that goes while the board is shown gives it back hidden.
  d->acSelPlayWritingBoard->Execute();
  ASSERT_TRUE(monitor.LentBoardOn);
  d.reset();
  EXPECT_FALSE(monitor.LentBoardOn);
  EXPECT_EQ(113, monitor.ExtraBoardImage);
  EXPECT_EQ("TakeBackWritingBoard", monitor.Calls.back());
}

}  // namespace
