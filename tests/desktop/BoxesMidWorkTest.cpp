// Boxes shown in the middle of long work, answered with real input, so that the window manager's
// re-activation of the window behind the box arrives as it does for a user; and the window states
// the window manager sets (minimised by the program, restored by a task bar), as the program sees
// them afterwards.
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "foundation/controls/Floater.h"
#include "launcher/DicUser.h"
#include "dialogue/dlgMask.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "monitor/games/TextCardGame.h"
#include "titledata/learners/LearnerStore.h"
#include "platform/ui/Forms.h"
#include "platform/fs/FilePaths.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "titledata/program/PlayFFolders.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "search/search/PSearchU.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/SearchedCards.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class BoxesMidWork : public ProgramOnDesktop {};

// Every work of the rack searched for a word found in every phrase, started as a user starts it (the
// word typed, 検索 clicked): past 100 hits the search asks whether to go on; はい, clicked, lets it
// read the titles that are left, to the last one, though the desktop gives the search window its
// activation back while the search goes on. The first title read holds more than 100 phrases, so
// that the question comes with nearly every title still to read.
TEST_F(BoxesMidWork, ASearchAnsweredToGoOnPastAHundredHitsReadsEveryTitle)
{
  Start(false);
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  const AnsiString folder = ExtractFilePath(titles[0]);
  // Every phrase of these titles holds the searched word, in its own text.
  {
    TPlayPackage many;
    ASSERT_TRUE(many.LoadFromFile(titles[0], true, 0));
    const int n = many.Cards.Count();
    ASSERT_GT(n, 0);
    std::vector<TPlayCardItem> items;
    for (int i = 0; i < n; ++i) {
      items.push_back(many.Cards.Item(i));
      items.back().MainText += " zq";
    }
    many.Cards.Clear();
    for (const TPlayCardItem& item : items)
      many.Cards.AddRec(item);
    // Copies of the disc's first title after its own titles, the last read last.
    for (int i = 1; i <= 40; ++i)
      ASSERT_TRUE(many.SaveToFile(folder + "zz" + (i < 10 ? "0" : "") + IntToStr(i) + ".qvc", "Orva", "Orva", ""));
    for (int k = 0; many.Cards.Count() < 150; ++k)
      many.Cards.AddRec(items[k % n]);
    ASSERT_TRUE(many.SaveToFile(folder + "00many.qvc", "Orva", "Orva", ""));
  }
  const AnsiString last = folder + "zz40.qvc";
  const auto frmSearch = [] { return static_cast<TFrmSearch*>(ShownForm("TFrmSearch")); };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    // All works; the user types the word and clicks 検索.
    LaterOnProgram([] { Form1->ShowSearchWindow("", "", 3); });
    ASSERT_TRUE(WaitActive(user, "TFrmSearch").form) << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(frmSearch()->cbIFWord1); });
    user.Key("z");
    user.Key("q");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ClickOn(user, [&] { return static_cast<TControl*>(frmSearch()->btStart); });
    Seen box = WaitActive(user, "TMyMessageForm", 20000);
    ASSERT_TRUE(box.form) << "the search did not ask at 100 hits; " << Desk(user);
    ClickOn(user, [] { return ButtonOf(ShownForm("TMyMessageForm"), mrYes); });
    bool done = false;
    const bool ended = XUser::WaitFor(
        [&] {
          OnProgram([&] { done = frmSearch() && !frmSearch()->Searching && !ShownForm("TMyMessageForm"); });
          return done;
        },
        60000);
    ASSERT_TRUE(ended) << "the search did not end; " << Desk(user);
    int hits = 0;
    bool lastRead = false;
    OnProgram([&] {
      TFrmSearch* f = frmSearch();
      hits = f->SearchHits->Count();
      for (int i = 0; i < hits; ++i)
        lastRead = lastRead || SameFileName(f->SearchHits->GetTitleFile(i), last) ||
                   SameFileName(ExtractFileName(f->SearchHits->GetTitleFile(i)), "zz40.qvc");
    });
    EXPECT_TRUE(lastRead) << "the search stopped after the box, at " << hits << " hits";
  });
}

// The monitor's pen widths, a pop-up of entries the program draws itself, shut by Escape as any
// menu is, also while the key bar's sticky Shift or Ctrl is on: the keys of an open menu are the
// menu's, and a sticky modifier merged into them made the menu take Escape for Shift+Escape, which
// it leaves alone.
TEST_F(BoxesMidWork, EscapeShutsThePenWidthsOfTheMonitorsPictureBoard)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
    const auto popupUp = [] {
      bool up = false;
      OnProgram([&] { up = QApplication::activePopupWidget() != nullptr; });
      return up;
    };
    struct Case {
      const char* latch;
      std::function<TControl*()> button;  // the key bar's button that latches it; none for none
      WORD vk;
    };
    const Case cases[] = {
        {"no sticky key", nullptr, 0},
        {"sticky Shift", [] { return static_cast<TControl*>(dlgMonitor->sbKeyShift); }, VK_SHIFT},
        {"sticky Ctrl", [] { return static_cast<TControl*>(dlgMonitor->sbKeyCtrl); }, VK_CONTROL},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.latch);
      if (c.button) {
        OnProgram([] { dlgMonitor->PopUpMouseKeyBar(true); });
        ClickOn(user, c.button);
        ASSERT_TRUE(XUser::WaitFor([&] {
          bool on = false;
          OnProgram([&] { on = ModifierLatched(c.vk); });
          return on;
        }, 20000)) << "the key bar did not latch the key; " << Desk(user);
      }
      OnProgram([] { dlgMonitor->PopUpImageBoardBar(true); });
      ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->tbPenWidth); });
      ASSERT_TRUE(XUser::WaitFor(popupUp, 20000)) << "the pen widths did not open; " << Desk(user);
      user.Key("Escape");
      EXPECT_TRUE(XUser::WaitFor([&] { return !popupUp(); }, 20000)) << "Escape left the pen widths open; " << Desk(user);
      // Whatever happened, the next case starts with no menu and no key latched.
      for (int i = 0; i < 5 && popupUp(); ++i)
        OnProgram([] {
          if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        });
      OnProgram([] {
        dlgMonitor->SetStickyShift(false);
        dlgMonitor->SetStickyCtrl(false);
      });
    }
  });
}

// The monitor minimised by its own ＿ and restored as a task bar restores it, then closed: the next
// title played brings it up restored and active, not minimised with the main window hidden.
TEST_F(BoxesMidWork, TheMonitorRestoredByTheTaskBarComesBackRestoredAtTheNextPlay)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    Seen monitor;
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, &monitor));

    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbMinimize); });
    ASSERT_TRUE(XUser::WaitFor([&] { return user.IsMinimised(monitor.window); })) << "＿ did not minimise; " << Desk(user);
    user.ActivateAsTaskBar(monitor.window);
    ASSERT_TRUE(XUser::WaitFor([&] { return !user.IsMinimised(monitor.window) && user.ActiveWindow() == monitor.window; }))
        << "the task bar did not restore the monitor; " << Desk(user);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbClose); });
    ASSERT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; }))
        << "the main window is not back; " << Desk(user);

    PlayTitle(title);
    monitor = WaitActive(user, "TdlgMonitor");
    ASSERT_TRUE(monitor.form) << "the monitor did not come up active the second time; " << Desk(user);
    EXPECT_FALSE(user.IsMinimised(monitor.window)) << Desk(user);
    TWindowState state = wsMinimized;
    OnProgram([&] { state = dlgMonitor->WindowState(); });
    EXPECT_EQ(wsNormal, state);
  });
}

// The phrase list floated out of the main window into a window of its own: the main window's keys
// work there as in the main window (Ctrl+Del deletes the chosen phrase, asking first).
TEST_F(BoxesMidWork, TheFloatingListTakesTheMainWindowsKeys)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([&] {
      Form1->OpenTitleFile(title);
      Form1->SetCurrentTitle(title);
      Form1->pcPlayerList->SetActivePage(Form1->tsPhrSheet);
    });
    LaterOnProgram([] { Form1->acPlayerListFloater->Execute(); });
    bool floating = false;
    XUser::WaitFor([&] {
      OnProgram([&] { floating = Form1->Floater->FloatingWindow() && Form1->Floater->FloatingWindow()->Visible(); });
      return floating;
    });
    ASSERT_TRUE(floating) << "the list did not float; " << Desk(user);
    // The user clicks the first phrase in the floating window, then presses Ctrl+Del.
    const QRect list = RectOf([] { return static_cast<TControl*>(Form1->lvPhrases); });
    ASSERT_FALSE(list.isEmpty());
    user.Click(list.left() + 40, list.top() + 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bool chosen = false;
    OnProgram([&] { chosen = Form1->lvPhrases->Selected() != nullptr; });
    ASSERT_TRUE(chosen) << "no phrase was chosen by the click";
    user.Key("Delete", {"Control_L"});
    Seen question = WaitActive(user, "TMyMessageForm");
    EXPECT_TRUE(question.form) << "Ctrl+Del did nothing in the floating list; " << Desk(user);
    if (question.form)
      user.Key("Escape");
    OnProgram([] { Form1->Floater->DockBack(); });
  });
}

// A question of the sentence-choice game waits for its answer, its time the level's with the
// phrase's length added, and its clock running. The user opens ウィンドウの状態を保存 from the
// monitor's tools and leaves it by キャンセル, clicked: the monitor, active again behind the box,
// keeps the question's time; the level's time alone would end it before the phrase is heard out.
TEST_F(BoxesMidWork, AQuestionKeepsItsTimeWhenTheMonitorIsActiveAgainAfterABox)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  // Long enough that no busy machine sees the question run out while the box is up.
  const int level = 3600000, phrase = 4000;
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
    OnProgram([] { Form1->acStop->Execute(); });
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbShowOption); });
    ASSERT_TRUE(ChooseMenuEntry(user, "ウィンドウの状態を保存")) << "the tools menu did not offer it; " << Desk(user);
    ASSERT_TRUE(WaitActive(user, "TdlgSaveCtrlState").form) << "the dialog did not come; " << Desk(user);
    // The question waits behind the box, its clock running.
    OnProgram([&] {
      TdlgMonitor& m = *dlgMonitor;
      m.SetBaseTimeLimit(level);
      m.MonitorMode = 41;
      m.TimeLimit = level + phrase;
      m.QuestionStart = GetTickCount();
      m.AnswerState = 1;
      m.tmKarutatori->SetEnabled(true);
    });
    ClickOn(user, [] {
      TCustomForm* d = ShownForm("TdlgSaveCtrlState");
      return d ? static_cast<TControl*>(d->FindComponent("Button2")) : nullptr;
    });
    ASSERT_TRUE(XUser::WaitFor([] { return !Look("TdlgSaveCtrlState").form; })) << "キャンセル left the dialog up";
    ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << "the monitor is not back; " << Desk(user);
    int limit = 0, state = 0;
    OnProgram([&] {
      limit = dlgMonitor->TimeLimit;
      state = dlgMonitor->AnswerState;
      dlgMonitor->tmKarutatori->SetEnabled(false);
      dlgMonitor->AnswerState = 0;
    });
    EXPECT_EQ(level + phrase, limit);
    EXPECT_EQ(1, state) << "the question ended while the box was up";
  });
}

namespace {

// The boxes of the program's kind shown now: their messages, in the order they were made.
std::vector<AnsiString> MessageBoxesShown()
{
  std::vector<AnsiString> shown;
  OnProgram([&] {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      if (f->Visible() && f->ClassName() == "TMessageForm") {
        const auto* text = dynamic_cast<TLabel*>(f->FindComponent("Message"));
        shown.push_back(text ? text->Caption() : AnsiString());
      }
    }
  });
  return shown;
}

}  // namespace

// A word game of the demo title, started for a learner as a user starts it, asks its first
// question; then the title's sound can no longer be loaded. A wrong answer, clicked, plays the
// phrase: its load fails and says so in a box. That box answered with the space bar, the game
// steps on to its next question, whose phrase fails to load too and says so in a box. While that
// box waits, the question's clock must not run out and judge it, whose played phrase would put
// up a second box beside the first. The box answered, the game goes on.
TEST_F(BoxesMidWork, AGameWaitsForItsBoxBeforeTheNextQuestion)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
    OnProgram([] { Form1->acStop->Execute(); });
    LaterOnProgram([] { Form1->StartUsingMode(umVoiceEJ); });
    ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "no learner page; " << Desk(user);
    ClickOn(user, [] {
      auto* d = static_cast<TfrmDiaologue*>(ShownForm("TfrmDiaologue"));
      return static_cast<TControl*>(d ? d->btSelDicUser : nullptr);
    });
    ASSERT_TRUE(WaitActive(user, "TdgItemFilter").form) << "no settings window; " << Desk(user);
    int plays = 0;
    OnProgram([&] { plays = sim->Engine().PlayCommands(); });
    user.Key("Return");
    ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << Desk(user);
    const auto state = [] {
      int s = 0;
      OnProgram([&] { s = dlgMonitor->AnswerState; });
      return s;
    };
    // The game marks its question asked before it plays the question's phrase: the title's sound
    // is taken away only once that phrase has started, or the question's own phrase would fail
    // and put up the box, with no answer given.
    ASSERT_TRUE(XUser::WaitFor([&] {
      int played = 0;
      OnProgram([&] { played = sim->Engine().PlayCommands(); });
      return state() == 1 && played > plays;
    })) << "no question was asked";
    int right = -1;
    OnProgram([&] {
      sim->Engine().FailNextStarts(1000);
      right = dlgMonitor->TextCardGame->FirstCorrect;
    });
    ClickOn(user, [right] {
      const auto& boxes = dlgMonitor->TextCardGame->CheckBoxes;
      return static_cast<TControl*>(boxes.at(right == 0 ? 1 : 0));
    });
    Seen box = WaitActive(user, "TMessageForm");
    ASSERT_TRUE(box.form) << "the failed load said nothing; " << Desk(user);
    // The user's space bar on the box answers it: the game steps on to its next question.
    user.Key("space");
    ASSERT_TRUE(XUser::WaitFor([&] { return state() == 1 && MessageBoxesShown().size() == 1; }))
        << "the next question did not come, or said nothing of its failed load; " << Desk(user);
    // Past the question's time and the longest automatic step (three seconds), on a busy machine.
    int limit = 0;
    OnProgram([&] { limit = dlgMonitor->TimeLimit; });
    std::size_t most = 0;
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limit) + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < until) {
      most = std::max(most, MessageBoxesShown().size());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(1u, most) << "a second box came while the first waited; " << Desk(user);
    EXPECT_EQ(1u, MessageBoxesShown().size()) << Desk(user);
    EXPECT_EQ(1, state()) << "the question was judged while its box waited";
    OnProgram([this] { sim->Engine().FailNextStarts(0); });
    // Answered, the box goes and the game asks its next question.
    ClickOn(user, [] { return ButtonOf(ShownForm("TMessageForm"), mrOk); });
    EXPECT_TRUE(XUser::WaitFor([&] { return state() == 1 && MessageBoxesShown().empty(); }))
        << "the game did not go on; " << Desk(user);
    LaterOnProgram([] {
      if (dlgMonitor->Visible())
        dlgMonitor->acClose->Execute();
    });
    XUser::WaitFor([] { return !Look("TdlgMonitor").form; });
  });
}

// 学習履歴 over a learner folder that holds result files it cannot read: the window says how many
// in a box that comes up active above it; OK, clicked, gives the history list back, and the box
// does not come again when the list is activated once more. The files stay on disk.
TEST_F(BoxesMidWork, TheHistoryTellsOnceOfResultFilesItCannotRead)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  AnsiString folder;
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    bool written = false;
    OnProgram([&] {
      folder = LearnerDiscFolder("Taro", Form1->DiscSerial);
      written = ForceDirectories(folder) && WriteFileAtomic(folder + "old1.qvd", "not a history") &&
                WriteFileAtomic(folder + "old2.qvd", "not a history");
    });
    ASSERT_TRUE(written) << folder;
    LaterOnProgram([] { Form1->StartUsingMode(umGakushuRireki); });
    ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "no learner page; " << Desk(user);
    ClickOn(user, [] {
      auto* d = static_cast<TfrmDiaologue*>(ShownForm("TfrmDiaologue"));
      return static_cast<TControl*>(d ? d->btSelDicUser : nullptr);
    });
    Seen box = WaitActive(user, "TMyMessageForm");
    ASSERT_TRUE(box.form) << "no word of the unread files; " << Desk(user);
    AnsiString text;
    OnProgram([&] {
      if (TCustomForm* b = ShownForm("TMyMessageForm"))
        if (auto* message = dynamic_cast<TControl*>(b->FindComponent("Message")))
          text = message->Text();
    });
    EXPECT_NE(AnsiString::npos, text.find("読み込めない学習履歴ファイルが 2 個あります"));
    EXPECT_EQ("", BoxBuried(user));
    ClickOn(user, [] { return ButtonOf(ShownForm("TMyMessageForm"), mrOk); });
    ASSERT_TRUE(WaitActive(user, "TfrmDicUser").form)
        << "the history list is not back; " << Desk(user);
    // Another box of the list (削除 with nothing chosen), answered: the list is activated again
    // after it, and has nothing more to tell. Past the double-click time, as the OK just clicked
    // lay where the next click goes.
    const auto boxText = [] {
      AnsiString text;
      OnProgram([&] {
        if (TCustomForm* b = ShownForm("TMyMessageForm"))
          if (auto* message = dynamic_cast<TControl*>(b->FindComponent("Message")))
            text = message->Text();
      });
      return text;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ClickOn(user, [] {
      auto* h = static_cast<TfrmDicUser*>(ShownForm("TfrmDicUser"));
      return static_cast<TControl*>(h ? h->sbDelete : nullptr);
    });
    ASSERT_TRUE(WaitActive(user, "TMyMessageForm").form) << Desk(user);
    EXPECT_EQ("タイトルを選択しましょう", boxText());
    ClickOn(user, [] { return ButtonOf(ShownForm("TMyMessageForm"), mrOk); });
    ASSERT_TRUE(WaitActive(user, "TfrmDicUser").form) << Desk(user);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const AnsiString again = boxText();
    EXPECT_EQ("", again) << "a box came again; " << Desk(user);
    ClickOn(user, [] {
      auto* h = static_cast<TfrmDicUser*>(ShownForm("TfrmDicUser"));
      return static_cast<TControl*>(h ? h->Button2 : nullptr);
    });
    EXPECT_TRUE(XUser::WaitFor([] { return !Look("TfrmDicUser").form; })) << Desk(user);
  });
  EXPECT_TRUE(FileExists(folder + "old1.qvd"));
  EXPECT_TRUE(FileExists(folder + "old2.qvd"));
}

// The sound writer's field emptied and Enter pressed at once while the program turns to opening
// another title (playing from the track list opens the title of the track): setting the title up
// lets the waiting keys in, and the writer stores the empty text over the first phrase of the
// title that came in. That is the user's edit: the title is marked modified and the edit can be
// undone, or closing would drop it without the save question, or a later save would write it
// unasked.
TEST_F(BoxesMidWork, KeysTypedIntoTheWriterWhileATitleOpensAreAnEditOfThatTitle)
{
  Start(false);
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  const AnsiString first = titles[1], next = titles[0];
  TPlayPackage file;
  ASSERT_TRUE(file.LoadFromFile(next, true, 0));
  ASSERT_FALSE(file.Cards.Item(0).MainText.empty());
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    bool shown = false;
    OnProgram([&] {
      Form1->OpenTitleFile(first);
      Form1->SetCurrentTitle(first);
      Form1->pcPlayerList->SetActivePage(Form1->tsPhrSheet);
      if (auto* writer = dynamic_cast<TMenuItem*>(Form1->FindComponent("miSoundWriter")))
        writer->Click();
      shown = Form1->edPhraseText->Visible();
    });
    ASSERT_TRUE(shown) << "the writer's field is not shown";
    // The list in a window of its own, as the user floats it.
    LaterOnProgram([] { Form1->acPlayerListFloater->Execute(); });
    bool floating = false;
    XUser::WaitFor([&] {
      OnProgram([&] {
        floating = Form1->Floater->FloatingWindow() && Form1->Floater->FloatingWindow()->Visible();
      });
      return floating;
    });
    ASSERT_TRUE(floating) << "the list did not float; " << Desk(user);
    // The click into the field takes the first phrase and plays it. The monitor the title brings
    // up may come over the list meanwhile: the list's window is brought back and clicked again.
    OnProgram([] { Form1->lvPhrases->ClearSelection(); });
    bool entered = false;
    for (int attempt = 0; attempt < 3 && !entered; ++attempt) {
      OnProgram([] { Form1->Floater->FloatingWindow()->BringToFront(); });
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ClickOn(user, [] { return static_cast<TControl*>(Form1->edPhraseText); });
      XUser::WaitFor([&] {
        OnProgram([&] { entered = Form1->lvPhrases->ItemIndex() == 0; });
        return entered;
      }, 3000);
    }
    ASSERT_TRUE(entered) << "the field did not take the first phrase; " << Desk(user);
    // The user empties the field and presses Enter while the program turns to opening the next
    // title: the key waits in the program's queue.
    AnsiString open, text;
    bool modified = false;
    int undo = -1;
    OnProgram([&] {
      Form1->acStop->Execute();
      Form1->edPhraseText->SetText("");
      QWidget* field = Form1->edPhraseText->Widget();
      QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return,
                                                       Qt::NoModifier, QStringLiteral("\r")));
      QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return,
                                                       Qt::NoModifier, QStringLiteral("\r")));
      Form1->OpenTitle(next, true);
      open = Form1->Package->FileName;
      text = Form1->Package->Cards.Item(0).MainText;
      modified = Form1->IsTitleModified();
      undo = Form1->Package->Cards.UndoIndex;
    }, 20000);
    ASSERT_TRUE(SameFileName(open, next)) << open;
    ASSERT_TRUE(text.empty()) << "the keys did not reach the title while it was opened";
    EXPECT_TRUE(modified) << "the emptied phrase is not counted as an edit";
    EXPECT_GE(undo, 0) << "the edit cannot be undone";
    OnProgram([] { Form1->Floater->DockBack(); });
  });
}
