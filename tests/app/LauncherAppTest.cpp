// The launcher with the real main window and monitor on the demo disc: a learner typed in, a view
// button that plays its title, the table back afterwards, "Player" that leaves the user in the
// main window, another work with one disc, Close that ends the program, and a learner renamed on
// the learner page meanwhile.
#include "RealWindowsApp.h"

#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/data/Compress.h"
#include "launcher/ContentsTable.h"
#include "launcher/Launcher.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/hook/HookState.h"
#include "mainwindow/modes/ModeState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/IniFiles.h"
#include "platform/sys/Application.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The fakes of the windows not under test, the real launcher and dialogue window.
class TLauncherFactory : public TRealDialogueFactory {
public:
  std::unique_ptr<ILauncher> NewLauncher(TComponent* Owner) override
  {
    ++LaunchersMade;
    return ::NewLauncher(Owner, Form1);
  }
};

class LauncherApp : public RealWindowsApp<TLauncherFactory> {
protected:
  ModalResponder responder;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(RealWindowsApp::SetUp());
    Form1->Show();
    ASSERT_TRUE(Form1->DiscHasContentsTable);
  }
  void Post()
  {
    PostMessage(Form1, Form1->ShowContentsTableMsg, 0, 0);
    Application->ProcessMessages();
  }

  // The next showing of the launcher is answered by the handler on the window itself.
  void Expect(std::function<void(TfrmContentsTable&)> act)
  {
    responder.Expect("TfrmContentsTable", [act](FormDriver& d) {
      act(static_cast<TfrmContentsTable&>(d.Form()));
      return mrNone;
    });
  }

  // The launcher of the program's start, shown: a new learner's name typed in, then the view of
  // the row's first button chosen.
  void ViewAsNewLearner(int row)
  {
    responder.Expect("TInputQueryForm", [](FormDriver& d) {
      d.SetText("Edit", "taro");
      return mrOk;
    });
    Expect([row](TfrmContentsTable& t) { t.ChooseButton(t.Bars->Rows(row)->Buttons[0]); });
    Post();
  }
};

TEST_F(LauncherApp, AViewButtonPlaysItsTitleAndPlayerLeavesTheUserInTheMainWindow)
{
  ViewAsNewLearner(0);
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ("taro", Form1->LearnerName);
  EXPECT_TRUE(Form1->FromContentsTable);
  EXPECT_FALSE(Form1->tmCDIsThere->Enabled());
  EXPECT_TRUE(SameFileName(DemoDiscTitleFiles(ExeDir())[0], Form1->TitleFileName));
  EXPECT_EQ(mpPlaying, Form1->MainPlayer->Mode());

  // Shown again: the view is remembered; Player returns 3 with drive polling on.
  Expect([](TfrmContentsTable& t) {
    EXPECT_TRUE(t.Bars->Rows(0)->IsViewed());
    t.tbPlayer->Click();
  });
  Post();
  EXPECT_FALSE(Form1->FromContentsTable);
  EXPECT_TRUE(Form1->tmCDIsThere->Enabled());
  EXPECT_EQ(1, windows.LaunchersMade);
}

// The table comes back when the monitor of a view chosen in it closes; "Player" then leaves it
// closed at the first click: the main window it re-activates on closing does not ask for it again.
TEST_F(LauncherApp, PlayerAfterAViewClosesTheTableForGood)
{
  ViewAsNewLearner(1);
  ASSERT_EQ(0, responder.Pending());
  ASSERT_TRUE(dlgMonitor->Visible());
  Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
  dlgMonitor->acClose->Execute();
  for (int i = 0; i < 5; ++i)
    Application->ProcessMessages();
  EXPECT_EQ(0, responder.Pending()) << "the table did not come back after the view";
  EXPECT_FALSE(Form1->FromContentsTable);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Form1, Screen->ActiveForm());
  int shown = 0;
  for (const auto& f : responder.Seen())
    shown += f.className == "TfrmContentsTable";
  EXPECT_EQ(2, shown) << "the table came back after Player";
}

// A chapter viewed from the table plays at the tempo its monitor shows, ふつう, as long as the
// learner leaves the tempo alone: the first view and the view after the table came back.
TEST_F(LauncherApp, AViewedChapterPlaysAtTheTempoItsMonitorShows)
{
  ViewAsNewLearner(3);
  for (int view = 0; view < 2; ++view) {
    SCOPED_TRACE(view == 0 ? "first view" : "second view");
    ASSERT_EQ(0, responder.Pending());
    ASSERT_TRUE(dlgMonitor->Visible());
    EXPECT_EQ(1, Form1->Tempo);
    EXPECT_EQ("テンポ／ふつう", dlgMonitor->lbTempo->Caption());
    EXPECT_TRUE(dlgMonitor->sbPINormal->Down());
    EXPECT_FALSE(dlgMonitor->sbPISlow->Down());
    Form1->acStop->Execute();
    // A view's play button takes no second click within a second.
    clock.Advance(1500);
    if (view == 0)
      Expect([](TfrmContentsTable& t) { t.ChooseButton(t.Bars->Rows(3)->Buttons[0]); });
    else
      Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
    dlgMonitor->acClose->Execute();
    for (int i = 0; i < 5; ++i)
      Application->ProcessMessages();
  }
  EXPECT_EQ(0, responder.Pending());
}

TEST_F(LauncherApp, AnotherWorkWithOneDiscReopensTheTableAndCloseEndsTheProgram)
{
  ForceDirectories(DataDir() + "dic\\hana");
  Expect([](TfrmContentsTable& t) { t.tbDisk->Click(); });
  // The table is asked for again, for the same learner.
  Expect([](TfrmContentsTable& t) {
    EXPECT_EQ("hana", t.Learner);
    t.tbClose->Click();
  });
  Post();
  Application->ProcessMessages();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_FALSE(Form1->Visible());
}

// The learner page renames the launcher's learner while the user is in the main window: back in
// the launcher the new name shows with its progress, and a choice goes on for it, never for an
// empty learner of the old name.
TEST_F(LauncherApp, TheLauncherFollowsItsLearnerRenamedOnTheLearnerPage)
{
  ForceDirectories(DataDir() + "dic\\Taro");
  Expect([](TfrmContentsTable& t) {
    EXPECT_EQ("Taro", t.Learner);
    t.ChooseButton(t.Bars->Rows(0)->Buttons[0]);
  });
  Post();
  Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
  Post();
  ASSERT_EQ(0, responder.Pending());
  ASSERT_FALSE(Form1->FromContentsTable);

  // A recorded exercise from the main window asks for the learner: Taro becomes Hanako there,
  // and the page is left without a choice.
  responder.Expect("TfrmDiaologue", [](FormDriver& d) {
    d.Click("sbSelDicUserRename");
    EXPECT_EQ("Hanako", d.Get<TListView>("lvSelDicUser").Items()->Item(0)->Caption());
    return mrCancel;
  });
  responder.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "Hanako");
    return mrOk;
  });
  Form1->KeyLaunchMode(umDictation, 0);
  ASSERT_EQ(0, responder.Pending());
  ASSERT_FALSE(DirectoryExists(DataDir() + "dic\\Taro"));

  Expect([](TfrmContentsTable& t) {
    EXPECT_EQ("Hanako", t.Learner);
    EXPECT_EQ("> Hanako", t.pnUser->Caption());
    EXPECT_TRUE(t.Bars->Rows(0)->IsViewed());
    t.ChooseButton(t.Bars->Rows(0)->Buttons[0]);
  });
  Post();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ("Hanako", Form1->LearnerName);
  EXPECT_FALSE(DirectoryExists(DataDir() + "dic\\Taro"));
}

// A learner's name holding a bracket is refused where names are made, the launcher's name entry
// and the learner page, with a message that names the brackets; no folder is made for it.
TEST_F(LauncherApp, NamesWithBracketsAreRefusedWhereLearnersAreNamed)
{
  const auto type = [this](const char* name) {
    responder.Expect("TInputQueryForm", [name](FormDriver& d) {
      d.SetText("Edit", name);
      return mrOk;
    });
  };
  const auto refused = [this] {
    responder.Expect("", [](FormDriver& d) {
      EXPECT_NE(AnsiString::npos, d.Text("Message").find("< [ ] > は使えません"));
      return mrOk;
    });
  };
  type("Class]A");
  refused();
  type("Hana");
  Expect([](TfrmContentsTable& t) {
    EXPECT_EQ("Hana", t.Learner);
    t.tbPlayer->Click();
  });
  Post();
  ASSERT_EQ(0, responder.Pending());

  responder.Expect("TfrmDiaologue", [](FormDriver& d) {
    d.Click("sbSelDicUserAdd");
    auto& list = d.Get<TListView>("lvSelDicUser");
    EXPECT_EQ(1, list.Items()->Count());
    return mrCancel;
  });
  type("Kid[1]");
  refused();
  Form1->KeyLaunchMode(umDictation, 0);
  ASSERT_EQ(0, responder.Pending());
  EXPECT_TRUE(DirectoryExists(DataDir() + "dic\\Hana"));
  EXPECT_FALSE(DirectoryExists(DataDir() + "dic\\Class]A"));
  EXPECT_FALSE(DirectoryExists(DataDir() + "dic\\Kid[1]"));
}

// A shop's demonstration (a close code and a quiet time of 8 seconds in the disc's contents): the
// launcher waits on the program's own timers; a click after the quiet time does what it was aimed
// at (on empty space: nothing) and counts as the user's; left alone, the launcher starts a title
// by itself, and the monitor it opened goes again after the same quiet time.
TEST_F(LauncherApp, AShopDemonstrationLeftAloneStartsATitleButNeverTakesAClick)
{
  {
    const AnsiString contents = ExeDir() + "vcd\\" + DemoDiscFolder + "\\contents.dat";
    ASSERT_TRUE(FileExists(contents));
    TCompressStringList lines;
    lines.LoadFromFile(contents);
    for (const char* line : {"[demo]", "pass=1234", "cancelinterval=8"})
      lines.Add(line);
    ASSERT_EQ(0, lines.SaveToFile(contents));
  }
  Expect([this](TfrmContentsTable& t) {
    ASSERT_EQ(&t, Screen->ActiveForm());
    clock.Advance(8000);
    EXPECT_EQ(mrNone, t.ModalResult()) << "exactly the quiet time is not past it";
    // Half a second later, before any timer ticks again (the program is busy meanwhile), the user
    // clicks the table's empty space.
    Sleep(500);
    QWidget* form = t.Widget();
    const QPoint empty(form->width() - 3, form->height() - 3);
    QWidget* under = form->childAt(empty) ? form->childAt(empty) : form;
    const QPoint at = under->mapFrom(form, empty);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      QMouseEvent e(type, QPointF(at), under->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                    Qt::NoModifier);
      QApplication::sendEvent(under, &e);
    }
    EXPECT_EQ(mrNone, t.ModalResult()) << "the click was taken for the demonstration";
    clock.Advance(7900);
    EXPECT_EQ(mrNone, t.ModalResult()) << "the quiet time counts from the click";
    clock.Advance(1000);
    EXPECT_EQ(1, t.ModalResult()) << "nothing chosen by itself after the quiet time";
  });
  Post();
  ASSERT_EQ(0, responder.Pending());
  EXPECT_TRUE(Form1->FromContentsTable);
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  EXPECT_NE(titles.end(), std::find_if(titles.begin(), titles.end(), [](const AnsiString& f) {
              return SameFileName(f, Form1->TitleFileName);
            })) << Form1->TitleFileName;
  ASSERT_TRUE(dlgMonitor->Visible()) << "the demonstration's choice opened no monitor";
  ASSERT_EQ(dlgMonitor, Screen->ActiveForm());
  // Closed, the monitor gives the table back; "Player" leaves it for the main window.
  Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
  // The quiet time counts again from the choice (the playing in the monitor moves no mouse).
  const std::uint32_t chosen = DemoLastActivityTick;
  for (int i = 0; i < 200 && dlgMonitor->Visible(); ++i)
    clock.Advance(100);
  ASSERT_FALSE(dlgMonitor->Visible()) << "the monitor the demonstration opened stays";
  const std::uint32_t closed = DemoLastActivityTick - chosen;
  EXPECT_GT(closed, 8000u) << "the monitor went before the quiet time was past";
  EXPECT_LT(closed, 11000u) << "the monitor stayed long after the quiet time";
  for (int i = 0; i < 5; ++i)
    Application->ProcessMessages();
  EXPECT_EQ(0, responder.Pending()) << "the table did not come back after the monitor";
}

// A title opened from the title list asks first whether to write in its missing name; that box
// closing re-activates the main window, which asks for the launcher again, and the launcher comes
// up while the title is being made current. The title chosen there is then the one open, under its
// own name: its phrases never stand under the other title's file, where a save would put them.
TEST_F(LauncherApp, AChoiceMadeWhileATitleOpensKeepsItsOwnName)
{
  ForceDirectories(DataDir() + "dic\\Taro");
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_EQ(4u, titles.size());
  TPlayPackage fourth;
  ASSERT_TRUE(fourth.LoadFromFile(titles[3], false, 3));
  {
    TCompressStringList lines;
    lines.LoadFromFile(titles[3]);
    const int at = lines.IndexOfName("VolFileTitle");
    ASSERT_GE(at, 0);
    lines.Delete(at);
    ASSERT_EQ(0, lines.SaveToFile(titles[3]));
  }
  // The launcher of the program's start: a view of the first title, whose monitor is closed
  // again ("Player" in the launcher coming back); the main window is left on its contents page as
  // after a choice in the launcher, which it asks for again when it is activated.
  AnsiString chosen;
  Expect([&chosen](TfrmContentsTable& t) {
    chosen = t.Bars->Rows(0)->Buttons[0]->FileName;
    t.ChooseButton(t.Bars->Rows(0)->Buttons[0]);
  });
  Post();
  ASSERT_EQ(0, responder.Pending());
  ASSERT_TRUE(Form1->FromContentsTable);
  ASSERT_TRUE(SameText(ExtractFileName(chosen), ExtractFileName(Form1->TitleFileName)));
  Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
  dlgMonitor->acClose->Execute();
  for (int i = 0; i < 5; ++i)
    Application->ProcessMessages();
  ASSERT_EQ(0, responder.Pending());
  Form1->SetFromContentsTable(true);
  Form1->acFileClose->Execute();
  ASSERT_TRUE(Form1->TitleFileName.empty());

  // The fourth title opened from the list: its name is not written in, and the launcher that
  // comes up then opens the first title.
  TListView& list = *Form1->lvTitles;
  int row = -1;
  for (int i = 0; i < list.Items()->Count(); ++i)
    if (list.Items()->Item(i)->SubItems()->Count() > 3 &&
        SameText(list.Items()->Item(i)->SubItems()->Strings(3), ExtractFileName(titles[3])))
      row = i;
  ASSERT_GE(row, 0);
  list.SetItemIndex(row);
  ASSERT_TRUE(SameFileName(titles[3], Form1->HistoryTitleFile)) << Form1->HistoryTitleFile;
  responder.ExpectResult("TMyMessageForm", mrNo);
  Expect([](TfrmContentsTable& t) { t.ChooseButton(t.Bars->Rows(0)->Buttons[0]); });
  // The title menu that an opening from the list shows is not what this is about.
  DismissPopupsNamed menu("pmMenus");
  Form1->tbOpenSeleTitlesClick(nullptr);
  for (int i = 0; i < 5; ++i)
    Application->ProcessMessages();
  ASSERT_EQ(0, responder.Pending());
  ASSERT_TRUE(Form1->DataState & dstTitleOpen);
  ASSERT_FALSE(Form1->IsTitleModified());
  EXPECT_TRUE(SameText(ExtractFileName(chosen), ExtractFileName(Form1->TitleFileName)))
      << Form1->TitleFileName;
  TPlayPackage file;
  ASSERT_TRUE(file.LoadFromFile(Form1->TitleFileName, false, 3));
  const TPlayPackage& shown = *Form1->Package;
  ASSERT_EQ(file.Cards.Count(), shown.Cards.Count()) << Form1->TitleFileName;
  for (int i = 0; i < file.Cards.Count(); ++i)
    EXPECT_EQ(file.Cards.Item(i).MainText, shown.Cards.Item(i).MainText) << "phrase " << i;
  // The fourth title's file keeps its own phrases.
  TPlayPackage after;
  ASSERT_TRUE(after.LoadFromFile(titles[3], false, 3));
  ASSERT_EQ(fourth.Cards.Count(), after.Cards.Count());
  for (int i = 0; i < fourth.Cards.Count(); ++i)
    EXPECT_EQ(fourth.Cards.Item(i).MainText, after.Cards.Item(i).MainText) << "phrase " << i;
}

// The table coming back while an exercise is being set up (its mode set, the messages handled
// before the monitor is prepared): a view chosen there plays its title, and the exercise behind it
// is over, not set up afterwards over the chosen title.
TEST_F(LauncherApp, AViewChosenWhileAnExerciseIsSetUpEndsTheExercise)
{
  ViewAsNewLearner(1);
  ASSERT_EQ(0, responder.Pending());
  ASSERT_TRUE(dlgMonitor->Visible());
  // The monitor of the view closing asks for the table again; the exercise starts before that.
  Expect([](TfrmContentsTable& t) { t.ChooseButton(t.Bars->Rows(0)->Buttons[0]); });
  dlgMonitor->acClose->Execute();
  Form1->SetUsingMode(umLightDictate);
  for (int i = 0; i < 5; ++i)
    Application->ProcessMessages();
  EXPECT_EQ(0, responder.Pending()) << "the table did not come while the exercise was set up";
  EXPECT_EQ(umListen, Form1->UsingMode);
  EXPECT_EQ(0, ModeState.SavedUsingMode) << "the exercise was set up after the view was chosen";
  EXPECT_TRUE(SameFileName(DemoDiscTitleFiles(ExeDir())[0], Form1->TitleFileName));
}

// A reading started in the main window over a title chosen in the launcher: the learner box's
// closing activates the main window, which asks for the launcher, though the user did not come
// back to it. The reading page comes next, not the launcher: a choice made there ran with the
// reading half begun, and the page then joined the title's phrases in plain listening, the title
// no longer matching its file while nothing marked it edited.
TEST_F(LauncherApp, AReadingStartedOverAChosenTitleShowsItsPageBeforeTheLauncher)
{
  // A view chosen, its monitor closed, and the table coming back; the next title chosen there
  // within a second of the first is made current without its monitor (the second play is not
  // started), and the user goes on in the main window.
  ViewAsNewLearner(0);
  ASSERT_EQ(0, responder.Pending());
  Expect([](TfrmContentsTable& t) { t.ChooseButton(t.Bars->Rows(1)->Buttons[0]); });
  dlgMonitor->acClose->Execute();
  for (int i = 0; i < 5; ++i)
    Application->ProcessMessages();
  ASSERT_EQ(0, responder.Pending());
  ASSERT_TRUE(Form1->FromContentsTable);
  ASSERT_FALSE(dlgMonitor->Visible());
  const AnsiString title = Form1->TitleFileName;
  ASSERT_TRUE(SameFileName(DemoDiscTitleFiles(ExeDir())[1], title)) << title;
  responder.Expect("TfrmDiaologue", [](FormDriver& d) {
    dynamic_cast<TfrmDiaologue&>(d.Form()).SelectLearnerRow("taro");
    return mrOk;
  });
  responder.ExpectResult("TMessageHttpForm", mrOk);  // how the page is used
  bool page = false;
  responder.Expect("TfrmDiaologue", [&page](FormDriver&) {
    page = true;
    EXPECT_EQ(umPhrasedReading, Form1->UsingMode);
    return mrOk;
  });
  // The main window activated by the page's closing asks for the table, as after a view.
  Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
  Form1->acPhrasedReading->Execute();
  for (int i = 0; i < 5; ++i)
    Application->ProcessMessages();
  EXPECT_TRUE(page) << "the reading page did not come";
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ(umListen, Form1->UsingMode);
  ASSERT_TRUE(SameFileName(title, Form1->TitleFileName)) << Form1->TitleFileName;
  EXPECT_FALSE(Form1->IsTitleModified());
  TPlayPackage file;
  ASSERT_TRUE(file.LoadFromFile(title, false, 3));
  ASSERT_EQ(file.Cards.Count(), Form1->Package->Cards.Count());
  for (int i = 0; i < file.Cards.Count(); ++i)
    EXPECT_EQ(file.Cards.Item(i).MainText, Form1->Package->Cards.Item(i).MainText) << "phrase " << i;
}

// The launcher's Close over a title with an unsaved edit ends the program through the main window's
// close: the save question comes first; Cancel keeps the program and the edit and takes the user
// back to the launcher the Close was pressed in, where Close asks again.
TEST_F(LauncherApp, CloseOverAnEditedTitleAsksTheSaveQuestionFirst)
{
  ForceDirectories(DataDir() + "dic\\hana");
  // "Player" first: the user edits a title in the main window, then calls the launcher back.
  Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
  Post();
  ASSERT_EQ(0, responder.Pending());
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  ASSERT_TRUE(Form1->OpenTitleFile(title));
  const int phrases = Form1->Package->Cards.Count();
  ASSERT_GT(phrases, 1);
  Form1->Package->Cards.Delete(0);
  Form1->SetModified(true);
  Expect([](TfrmContentsTable& t) { t.tbClose->Click(); });
  responder.Expect("TMyMessageForm", [](FormDriver&) { return mrCancel; });
  // Back in the launcher after Cancel: the program and the edit are still there.
  bool back = false;
  Expect([&](TfrmContentsTable& t) {
    back = true;
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Form1->IsTitleModified());
    EXPECT_EQ(phrases - 1, Form1->Package->Cards.Count());
    EXPECT_TRUE(SameFileName(title, Form1->TitleFileName)) << Form1->TitleFileName;
    t.tbClose->Click();
  });
  responder.Expect("TMyMessageForm", [](FormDriver&) { return mrNo; });
  Post();
  for (int i = 0; i < 5 && responder.Pending() > 0; ++i)
    Application->ProcessMessages();
  EXPECT_TRUE(back) << "Cancel left the user in the player, not in the launcher";
  EXPECT_EQ(0, responder.Pending()) << "no save question before the program ends";
  EXPECT_FALSE(Form1->Visible());
  TPlayPackage saved;
  ASSERT_TRUE(saved.LoadFromFile(title, false, 3));
  EXPECT_EQ(phrases, saved.Cards.Count()) << "don't save wrote the title";
}

// A learner named while the launcher shows, with a name of the longest length allowed, has the
// whole name in the learner's line, and a short name after it its large letters back.
TEST_F(LauncherApp, TheLearnersLineShowsTheLongestNameWhole)
{
  ForceDirectories(DataDir() + "dic\\Taro");
  // The line's text ends before the box does: its rightmost dark pixel stands clear of the edge.
  auto clearOfTheEdge = [](TPanel* line) {
    const QImage shot = line->Widget()->grab().toImage();
    // The bevel's lines at the edges left out.
    int right = -1;
    for (int x = 2; x < shot.width() - 2; ++x)
      for (int y = 4; y < shot.height() - 4; ++y) {
        const QRgb p = shot.pixel(x, y);
        if (qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90)
          right = std::max(right, x);
      }
    return right >= 0 && right < shot.width() - 5;
  };
  const std::vector<std::string> names = {"Maximiliana Konstantinopoulouu",
                                          "Alexandra Konstantinopoulou"};
  int sizeOfLong = 0;
  Expect([&](TfrmContentsTable& t) {
    for (int i = 0; i < 5; ++i)
      Application->ProcessMessages();
    for (const std::string& name : names) {
      responder.Expect("TInputQueryForm", [name](FormDriver& d) {
        d.SetText("Edit", name.c_str());
        return mrOk;
      });
      t.tbNewComer->Click();
      Application->ProcessMessages();
      EXPECT_EQ(AnsiString(name.c_str()), t.Learner);
      EXPECT_EQ(AnsiString("> ") + name.c_str(), t.pnUser->Caption());
      EXPECT_TRUE(clearOfTheEdge(t.pnUser)) << name << " is cut in the learner's line";
    }
    sizeOfLong = t.pnUser->Font()->Size();
    responder.Expect("TInputQueryForm", [](FormDriver& d) {
      d.SetText("Edit", "Ann");
      return mrOk;
    });
    t.tbNewComer->Click();
    Application->ProcessMessages();
    EXPECT_EQ(22, t.pnUser->Font()->Size()) << "a short name keeps the small letters of a long one";
    EXPECT_TRUE(clearOfTheEdge(t.pnUser));
    t.tbPlayer->Click();
  });
  Post();
  EXPECT_GT(sizeOfLong, 0);
  EXPECT_EQ(0, responder.Pending());
}

}  // namespace
