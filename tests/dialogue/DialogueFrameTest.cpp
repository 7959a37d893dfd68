// The dialogue window's frame and kind table: where each kind stands, the message and input
// pages, the loans from the monitor and the message hook, and Esc while the main player plays.
#include "dialogue/dlgMask.h"
#include "foundation/messages/myMessages.h"
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/media/myMMSystem.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The window gets plain pointers to main and monitor, so both have to outlive it. They are fixture
// members while each window is a local of the test body, which means the window is freed first.
class DialogueFrame : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;

  // Qt allows no widget before the application object exists, so this has to run before the first
  // Make().
  void SetUp() override { EnsureUiApplication(); }
  // The caller owns the window, and its end is part of what some tests check: leaving the scope
  // frees it and sends the loans back. The table tests make a new one per case, so that caption,
  // page and size cannot carry over from the row before.
  std::unique_ptr<TfrmDiaologue> Make()
  {
    return std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
  }
};

// What a shown window looked like.
struct Shown {
  AnsiString caption;
  AnsiString page;
  int left = 0, top = 0, width = 0, height = 0, minWidth = 0, minHeight = 0;
};

// Copies plain values out of the window while it is on screen, so that they can be compared after
// ShowModal has returned. The cast to a reference throws if the responder hands over some other
// form.
Shown Look(FormDriver& f)
{
  auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
  Shown s;
  s.caption = d.Caption();
  // A window with no active page gives an empty name here instead of a null access; the rows for
  // kinds 30 and 7 expect just that.
  s.page = d.PageControl1->ActivePage() ? d.PageControl1->ActivePage()->Name() : AnsiString();
  s.left = d.Left();
  s.top = d.Top();
  s.width = d.Width();
  s.height = d.Height();
  s.minWidth = d.MinWidth();
  s.minHeight = d.MinHeight();
  return s;
}

TEST_F(DialogueFrame, EachShownKindHasItsCaptionPageSizeAndPlace)
{
  // The expected size is the client area plus the frame: a border on both sides, and for the
  // height the caption bar as well. Taking the metrics from FrameMetricsOf keeps the numbers right
  // if the frame gets thicker.
  const int designedWidth = 885 + 2 * FrameMetricsOf(bsDialog).border;
  const int designedHeight =
      719 + 2 * FrameMetricsOf(bsDialog).border + FrameMetricsOf(bsDialog).caption;
  // A learner exists so that the learner page does not ask for one.
  ASSERT_TRUE(ForceDirectories(DataDir() + "dic\\Hanako"));
  main.LearnerValue = "Hanako";
  struct Case {
    int kind;
    AnsiString caption, page;
    int width, height;
  } cases[] = {
      {3, "お知らせ", "tsMessageDlg", designedWidth, designedHeight},
      {4, "ユーザーの選択 【ディクテーション】", "tsSelDicUser", designedWidth, designedHeight},
      {11, "新しい名前を入力します", "tsTitleMemoEdit", 349, 200},
      {12, "新しい名前を入力します", "tsTitleMemoEdit", 349, 200},
      // Kinds without a row: an empty page, an empty caption, the designed size.
      {30, "", "", designedWidth, designedHeight},
      {7, "", "", designedWidth, designedHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto d = Make();
    d->SetUsingMode(6);
    d->SetDialogueKind(c.kind);
    // Kind 3 shows the caption its caller sets. The other rows set none, so what they expect has
    // to come from the window itself.
    if (c.kind == 3)
      d->SetCaption("お知らせ");
    Shown seen;
    ModalResponder responder;
    // The handler runs inside ShowModal. Returning mrNone leaves the result to the window, so the
    // mrCancel expected below comes from the Esc key and not from the responder.
    responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
      seen = Look(f);
      f.Key(VK_ESCAPE);
      return mrNone;
    });
    EXPECT_EQ(mrCancel, d->ShowModal());
    EXPECT_EQ(c.caption, seen.caption);
    EXPECT_EQ(c.page, seen.page);
    EXPECT_EQ(c.width, seen.width);
    EXPECT_EQ(c.height, seen.height);
    // These kinds ask for no minimum size, unlike kind 1, whose table row carries 520 by 130.
    EXPECT_EQ(0, seen.minWidth);
    EXPECT_EQ(0, seen.minHeight);
    // The window stands in the middle of the test screen. The division is on whole numbers, so an
    // odd remainder loses its half pixel: a width of 349 on an even screen width sits half a pixel
    // left of the true centre.
    EXPECT_EQ((kTestScreenWidth - c.width) / 2, seen.left);
    EXPECT_EQ((kTestScreenHeight - c.height) / 2, seen.top);
  }
}

TEST_F(DialogueFrame, KindTableRowsKeepTheirSizes)
{
  // Caption and PageName are compared as C strings; EXPECT_EQ on two char pointers would compare
  // addresses instead of text.
  EXPECT_STREQ("カルタゲーム", DialogueKindRow(1).Caption);
  EXPECT_EQ(520, DialogueKindRow(1).MinWidth);
  EXPECT_EQ(130, DialogueKindRow(1).MinHeight);
  EXPECT_EQ(600, DialogueKindRow(8).Height);
  EXPECT_STREQ("tsKaruta", DialogueKindRow(8).PageName);
  EXPECT_EQ(214, DialogueKindRow(13).MinHeight);
  EXPECT_EQ(-1, DialogueKindRow(22).Height);
  // A kind without a page still yields a row, with a null PageName but a Caption that is an empty
  // string. Code that reads the row has to test PageName before using it as text.
  EXPECT_EQ(nullptr, DialogueKindRow(30).PageName);
  EXPECT_STREQ("", DialogueKindRow(30).Caption);
}

TEST_F(DialogueFrame, MessagePageShowsTheButtonsOfItsFlags)
{
  struct Case {
    // The flags are bits that add up: 1 shows Yes, 2 shows No and 1024 shows Help. The last row,
    // 1027 = 1024 + 2 + 1, therefore shows all three.
    unsigned flags;
    bool yes, no, help;
    const char* press;  // nullptr: Esc
    int result;
  } cases[] = {
      {0, false, false, false, nullptr, mrCancel},
      {1, true, false, false, "btMessageDlgYes", mrYes},
      {2, false, true, false, "btMessageDlgNo", mrNo},
      {1024, false, false, true, nullptr, mrCancel},
      {1027, true, true, true, "btMessageDlgNo", mrNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // The fake main window is shared by all rows of the table; without clearing, front() below
    // could be a call left by an earlier row.
    main.Calls.clear();
    auto d = Make();
    d->SetDialogueKind(3);
    d->SetCaption("題");
    d->SetMessageText("本文");
    d->SetButtons(c.flags);
    d->SetHelp("operate.html", "#_titleinstall");
    d->SetCheck(c.flags ? "今後、この窓を開かない" : "", false);
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
      EXPECT_EQ(c.yes, f.Control("btMessageDlgYes").Visible());
      EXPECT_EQ(c.no, f.Control("btMessageDlgNo").Visible());
      EXPECT_EQ(c.help, f.Control("btMessageDlgHelp").Visible());
      EXPECT_EQ(c.flags != 0, f.Control("cbMessageDlg1").Visible());
      EXPECT_EQ("本文", f.Text("MessageMemo"));
      if (c.help) {
        // Help opens the page and leaves the message open.
        f.Click("btMessageDlgHelp");
        EXPECT_EQ(mrNone, f.Form().ModalResult());
      }
      // The box is ticked only in the rows that show it. CheckState is read after the window has
      // closed, so the tick has to survive the closing, also by Esc as in the row with 1024.
      if (c.flags)
        f.SetChecked("cbMessageDlg1", true);
      if (c.press)
        f.Click(c.press);
      else
        f.Key(VK_ESCAPE);
      return mrNone;
    });
    EXPECT_EQ(c.result, d->ShowModal());
    EXPECT_EQ(c.flags != 0, d->CheckState());
    if (c.help) {
      ASSERT_FALSE(main.Calls.empty());
      EXPECT_EQ("ShowHelpPage(operate.html,#_titleinstall)", main.Calls.front());
    }
  }
}

TEST_F(DialogueFrame, InputPageRefusesPicAndLinksPrefixes)
{
  struct Case {
    // The samples pin down how the name is compared. " Pictures" is refused although it starts
    // with a space and a capital, \"links2\" although more follows the prefix, while \"my pic\"
    // passes because pic does not stand at its front.
    AnsiString typed;
    bool accepted;
  } cases[] = {{" Pictures", false}, {"LINKS", false}, {"links2", false},
               {"my pic", true},     {"Unit 1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto d = Make();
    d->SetDialogueKind(12);
    d->SetMessageText("フォルダ [ A ] の中に新しい倉庫を作ります");
    d->SetInput("新しい名前");
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
      EXPECT_EQ("新しい名前", f.Text("edInput"));
      f.SetText("edInput", c.typed);
      f.Click("Button3");
      // A refused name brings the message box during the click on Button3 and leaves the input
      // window open with no result. Button5 then closes it, which gives the mrCancel expected
      // below.
      if (!c.accepted) {
        EXPECT_EQ(mrNone, f.Form().ModalResult());
        f.Click("Button5");
      }
      return mrNone;
    });
    // The answer for the box is queued behind the one for the window, since the box opens while
    // the window's handler is still running.
    if (!c.accepted)
      responder.Expect("TMyMessageForm", [](FormDriver& f) {
        EXPECT_EQ("先頭に以下の文字列を含むフォルダは利用できません\r\n\r\npic, links",
                  f.Text("Message"));
        return mrOk;
      });
    const int result = d->ShowModal();
    EXPECT_EQ(c.accepted ? mrOk : mrCancel, result);
    if (c.accepted) {
      EXPECT_EQ(Trim(c.typed), d->Input());
    }
  }
}

TEST_F(DialogueFrame, TheBoardBarAndHookComeBackWhenFreedUnshown)
{
  int mainHookRan = 0;
  // This hook is set before the window exists, so it stands for the one the window has to put
  // back. The counter shows which of the two is in force.
  TMessageHookScope mainHook([&](TMsg&, bool&) { ++mainHookRan; });
  const UINT gather = RegisterWindowMessage("WordsGatherAndPlay");
  {
    // Creating the window is enough to borrow the board and its bar; ShowModal is never called
    // here. The inner block ends the window's life before the checks on what was given back.
    auto d = Make();
    EXPECT_EQ(d->pnVoiceTraining, monitor.BoardHost);
    EXPECT_EQ(d->pnVoiceTraining1, monitor.BoardSheet);
    EXPECT_EQ(d->tsSelPlay, monitor.BoardBarHost);
    // Only the window's hook runs while it exists; the word book's request is taken there and
    // gathers (here from an empty word list).
    ModalResponder responder;
    responder.ExpectResult("TMyMessageForm", mrOk);
    TMsg msg;
    // RegisterWindowMessage gives the same number for the same name, so this message matches the
    // one the window listens for without a shared constant.
    msg.message = gather;
    EXPECT_TRUE(Application->RunMessageHook(msg));
    EXPECT_EQ(0, mainHookRan);
    EXPECT_EQ((std::vector<AnsiString>{"左の「言葉リスト」に単語を入れましょう"}),
              responder.Messages());
  }
  // The whole list is compared, so a second lending or a second return would fail as well as a
  // missing one.
  EXPECT_EQ((std::vector<std::string>{"LendWritingBoard", "TakeBackWritingBoard"}),
            monitor.Calls);
  EXPECT_EQ(nullptr, monitor.BoardHost);
  TMsg msg;
  msg.message = gather;
  // The same message that the window took a moment ago now reaches the outer hook, exactly once.
  Application->RunMessageHook(msg);
  EXPECT_EQ(1, mainHookRan);
}

TEST_F(DialogueFrame, TheLoansComeBackWhenShowingThrows)
{
  int mainHookRan = 0;
  TMessageHookScope mainHook([&](TMsg&, bool&) { ++mainHookRan; });
  try {
    // The window lives inside the try block, so unwinding frees it before the handler is entered.
    // The checks after the catch then see the state its destructor left behind.
    auto d = Make();
    d->SetDialogueKind(3);
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [](FormDriver&) -> int { throw std::runtime_error("x"); });
    d->ShowModal();
  } catch (const std::exception&) {
  }
  // Only the last call counts here, as showing the window may have made others in between.
  EXPECT_EQ("TakeBackWritingBoard", monitor.Calls.back());
  TMsg msg;
  // The message is left at its defaults, because the counting hook runs for whatever message it is
  // given.
  Application->RunMessageHook(msg);
  EXPECT_EQ(1, mainHookRan);
}

TEST_F(DialogueFrame, CreationCopiesTheTransportHints)
{
  // The hints have to be in place before Make(), as the window takes them over while it is being
  // created.
  main.Hints[taPlay] = "再生する";
  main.Hints[taStop] = "止める";
  auto d = Make();
  EXPECT_EQ("再生する", d->acPlay->Hint());
  EXPECT_EQ("止める", d->acStop->Hint());
  EXPECT_EQ("", d->Caption());
}

// The main window whose stop really stops its player.
class StoppingMain : public TFakeMainWindow {
public:
  // The call is logged and the player is stopped for real. With a log entry alone the mode would
  // stay mpPlaying, and the second Esc would find the player still running.
  void ExecuteStop() override
  {
    Calls.push_back("Stop");
    if (MainPlayer)
      MainPlayer->Stop();
  }
};

TEST(DialogueEsc, EscWhilePlayingOnlyStopsASecondEscCloses)
{
  EnsureUiApplication();
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  MakeToneWave(root.DriveC() + "/vcd/one.wav", 20000);
  TOrvaMediaPlayer mp;
  mp.SetMediaType(mtVirtualCD);
  mp.AddMedia("C:\\vcd\\one.wav", 20000, 0, mtfTrackMilliseconds);
  // Player, main window and monitor are declared ahead of the dialogue window, so they are
  // destroyed after it and its pointers stay valid to the end.
  StoppingMain main;
  main.MainPlayer = &mp;
  TFakeMonitor monitor;
  std::unique_ptr<TfrmDiaologue> d(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
  d->SetDialogueKind(3);
  mp.SetMStartPos(MakePos(1, 0));
  // The range covers the full 20000 of the tone, so the player is still busy when the first Esc
  // arrives.
  mp.SetMEndPos(MakePos(1, 20000));
  mp.PlayRetry();
  // A player that never started would let the first Esc close the window, so the test stops here
  // if playing did not begin.
  ASSERT_EQ(mpPlaying, mp.Mode());
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    // The first Esc goes to the player: it stops, and the window keeps mrNone. The second finds
    // nothing playing and closes the window with mrCancel.
    f.Key(VK_ESCAPE);
    EXPECT_EQ(mrNone, f.Form().ModalResult());
    EXPECT_NE(mpPlaying, mp.Mode());
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  EXPECT_EQ(mrCancel, d->ShowModal());
  // Stopped once; hiding then gives the caret setting back as it was.
  EXPECT_EQ((std::vector<std::string>{"Stop", "SetCaret(0)"}), main.Calls);
}

// Alt pressed and released alone closes the page as Esc does; Alt held for a chord never does
// (Alt+Tab gives the keyboard to another program: the release never comes).
TEST_F(DialogueFrame, AltAloneClosesTheWindowButAnAltChordNever)
{
  struct Stroke {
    QEvent::Type type;
    int key;
  };
  const Stroke altDown{QEvent::KeyPress, Qt::Key_Alt}, altUp{QEvent::KeyRelease, Qt::Key_Alt};
  // A chord spoils only its own press of Alt. In the last row the first Alt goes down, X follows
  // and Alt comes up without closing; the next down and up has no key in between and closes the
  // window.
  struct Case {
    const char* name;
    std::vector<Stroke> strokes;
    bool closes;
  } cases[] = {
      {"Alt alone", {altDown, altUp}, true},
      {"Alt+Tab to another program", {altDown}, false},
      {"Alt+X", {altDown, {QEvent::KeyPress, Qt::Key_X}, {QEvent::KeyRelease, Qt::Key_X}, altUp}, false},
      {"Alt+X, then Alt alone", {altDown, {QEvent::KeyPress, Qt::Key_X}, altUp, altDown, altUp}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Make();
    d->SetDialogueKind(3);
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
      for (const Stroke& s : c.strokes) {
        // Sets the modifiers as a keyboard would report them: Alt is on for its own press and for
        // X, which comes only while Alt is held, and off for the release of Alt.
        const bool alt = s.key == Qt::Key_Alt ? s.type == QEvent::KeyPress : true;
        QKeyEvent e(s.type, s.key, alt ? Qt::AltModifier : Qt::NoModifier);
        // sendEvent delivers at once, so ModalResult can be read right after the last stroke.
        QApplication::sendEvent(f.Form().Widget(), &e);
      }
      EXPECT_EQ(c.closes ? mrCancel : mrNone, f.Form().ModalResult());
      // A window that stayed open has to be ended by the responder. It uses mrOk, which differs
      // from the mrCancel of an Alt press, so the result of ShowModal tells the two apart.
      return c.closes ? mrNone : mrOk;
    });
    EXPECT_EQ(c.closes ? mrCancel : mrOk, d->ShowModal());
  }
}

// A box shown over a page re-activates the window when it closes; the page's set-up for its
// showing must not run again and throw away what the user did meanwhile.
TEST(DialogueActivation, WhatTheUserDidOnAPageOutlivesABox)
{
  EnsureUiApplication();
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  MakeToneWave(root.DriveC() + "/vcd/one.wav", 4000);
  TOrvaMediaPlayer mp;
  mp.SetMediaType(mtVirtualCD);
  mp.AddMedia("C:\\vcd\\one.wav", 4000, 0, mtfTrackMilliseconds);
  mp.SetMStartPos(MakePos(1, 0));
  TPlayPackage package;
  package.Cards.Add("one two", "", "", "", MakePos(1, 500), MakePos(1, 2500), mtfTrackMilliseconds,
                    mtVirtualCD, "", 0);
  TFakeMainWindow main;
  main.MainPlayer = &mp;
  main.WaveData = true;
  main.Package = &package;
  main.PhraseRows = 1;
  main.PhraseRow = 0;
  main.TimeFormat = mtfTrackMilliseconds;
  TFakeMonitor monitor;

  using Step = std::function<void(TfrmDiaologue&)>;
  // The selection 1200 to 1800 lies inside the card's 500 to 2500 and shares neither end with it,
  // so a selection set up again from the card would be noticed.
  auto narrow = [](TfrmDiaologue& d) { d.SelWavePlayer->SetSelection(1200, 1800); };
  auto narrowKept = [](TfrmDiaologue& d) {
    EXPECT_EQ(TPoint(1200, 1800), d.SelWavePlayer->GetSelection());
  };
  auto gathered = [](TfrmDiaologue& d) {
    d.MessageMemo->SetText("pen\r\ngo");
    d.mmText->SetText("--- 検索結果");
    d.acGatherCardOK->SetEnabled(true);
  };
  auto gatheredKept = [](TfrmDiaologue& d) {
    EXPECT_EQ("pen\r\ngo", d.MessageMemo->Text());
    EXPECT_EQ("--- 検索結果", d.mmText->Text());
    EXPECT_TRUE(d.acGatherCardOK->Enabled());
  };
  // Each row pairs what the user does on a page with the check that it is still there after the
  // box has closed.
  struct Case {
    int kind;
    Step change, kept;
  } cases[] = {
      {dkSelPlay, narrow, narrowKept},
      {dkVoiceTraining,
       [&](TfrmDiaologue& d) {
         narrow(d);
         d.tbSaveRecord->SetEnabled(true);
       },
       [&](TfrmDiaologue& d) {
         narrowKept(d);
         EXPECT_TRUE(d.tbSaveRecord->Enabled());
       }},
      {dkGatherCard, gathered, gatheredKept},
      {dkWordsWords, gathered, gatheredKept},
      {dkConsultWords, [](TfrmDiaologue& d) { d.cboxConsultWords->SetText("zzz"); },
       [](TfrmDiaologue& d) { EXPECT_EQ("zzz", d.cboxConsultWords->Text()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<TfrmDiaologue> d(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetDialogueKind(c.kind);
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
      auto& w = dynamic_cast<TfrmDiaologue&>(f.Form());
      c.change(w);
      // The box opens from inside the window's own handler, so it lies over a window that is still
      // shown. The call returns when the second responder entry has answered it, and only then
      // does the check run.
      MyMessageDlg("お知らせ", mtInformation, TMsgDlgButtons() << mbOK);
      c.kept(w);
      return mrCancel;
    });
    responder.ExpectResult("TMyMessageForm", mrOk);
    d->ShowModal();
  }
}

// The sound dictionary opens the word book once when its window is shown; the box that says the
// word book is missing does not bring the next one.
TEST(DialogueActivation, TheSoundDictionaryAsksForTheWordBookOnce)
{
  EnsureUiApplication();
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  main.TitleFolder = ExeDir() + "titles";
  ASSERT_TRUE(ForceDirectories(main.TitleFolder));
  ASSERT_TRUE(WriteFileAtomic(main.TitleFolder + "\\WordsDic.dat", "x"));
  TFakeMonitor monitor;
  std::unique_ptr<TfrmDiaologue> d(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
  d->SetDialogueKind(dkWordsWords);
  // The count below means something only if the word book can be opened at all, so a disabled
  // action ends the test here.
  ASSERT_TRUE(d->acOpenWords->Enabled());
  int boxes = 0;
  // Either window may come second: before the fix a second box came where the window should.
  auto answer = [&](FormDriver& f) {
    // One handler serves both windows and tells them apart by class name, since either may come
    // first. The dialogue window is simply cancelled; only message boxes are counted.
    if (f.ClassName() != "TMyMessageForm")
      return static_cast<int>(mrCancel);
    // Every box brought the next one: the second ends the row, so that the test ends.
    if (++boxes == 2)
      d->acOpenWords->SetEnabled(false);
    // Both returns are cast to int because a lambda without a stated return type needs the same
    // type from each.
    return static_cast<int>(mrOk);
  };
  ModalResponder responder;
  // Queued twice, once for the dialogue window and once for the box.
  responder.Expect("", answer);
  responder.Expect("", answer);
  d->ShowModal();
  EXPECT_EQ(1, boxes);
  // The test puts WordsDic.dat into the title folder but no WordsOv.exe, so the attempt to open
  // the word book ends in this message.
  EXPECT_EQ("ファイルが見つかりません\r\n\r\nWordsOv.exe", responder.Messages().front());
}

}  // namespace
