// Closing a window that holds unsaved work, by each of its roads and with each answer to its
// question, with real input under a window manager: afterwards a window of the program is shown and
// has the keyboard, and the work is saved, or still there and still marked unsaved.
#include "PlayerProcess.h"
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "dialogue/poster/PosterCards.h"
#include "foundation/controls/NewEdit.h"
#include "launcher/ContentsTable.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/itemeditor/dgMemoU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "search/search/PSearchU.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardItem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/title/SearchedCards.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

class ClosePaths : public ProgramOnDesktop {};

namespace {

std::string FileBytes(const AnsiString& file)
{
  std::ifstream in(HostPath(file), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const AnsiString& file, const std::string& bytes)
{
  std::ofstream out(HostPath(file), std::ios::binary | std::ios::trunc);
  out << bytes;
}

struct Road {
  const char* name;
  std::function<void(XUser&)> close;
};

enum TAnswer { anCancel, anSave, anDiscard };
const char* NameOf(TAnswer a) { return a == anCancel ? "Cancel" : a == anSave ? "save" : "don't save"; }

// The first phrase of the main window's list deleted as a user deletes it, its question answered
// yes; false when the question never took the keyboard.
bool DeleteFirstPhrase(XUser& user)
{
  LaterOnProgram([] {
    Form1->pcPlayerList->SetActivePage(Form1->tsPhrSheet);
    Form1->SetActiveControl(Form1->lvPhrases);
    Form1->lvPhrases->ClearSelection();
    Form1->lvPhrases->Items()->Item(0)->SetSelected(true);
    Form1->acDelList->Execute();
  });
  if (!WaitActive(user, "TMyMessageForm").form)
    return false;
  user.Key("Return");
  return true;
}

// The title as it came (its bytes written back), opened afresh, and its first phrase deleted as the
// user deletes it: the number of phrases it came with, 0 when that failed.
int OpenAfreshWithAPhraseDeleted(XUser& user, const AnsiString& title, const std::string& original)
{
  int phrases = 0;
  OnProgram([&] {
    Form1->SetModified(false);
    Form1->Package->ClearUndo();
    WriteFileBytes(title, original);
    Form1->OpenTitleFile(title);
    Form1->SetCurrentTitle(title);
    phrases = Form1->Package->Cards.Count();
  });
  if (phrases < 2 || !DeleteFirstPhrase(user))
    return 0;
  const bool deleted = XUser::WaitFor([&] {
    bool done = false;
    OnProgram([&] { done = Form1->Package->Cards.Count() == phrases - 1 && Form1->IsTitleModified(); });
    return done;
  });
  return deleted ? phrases : 0;
}

// Whether the monitor plays its title now.
bool MonitorPlays()
{
  bool p = false;
  OnProgram([&] { p = dlgMonitor->PlayState & 4; });
  return p;
}

// Escape pressed, up to three times, until the monitor's play stops, each waited for up to ms (once
// stopped, Escape would close the monitor); whether it stopped.
bool StopWithEscape(XUser& user, int ms)
{
  for (int i = 0; i < 3 && MonitorPlays(); ++i) {
    user.Key("Escape");
    XUser::WaitFor([] { return !MonitorPlays(); }, ms);
  }
  return !MonitorPlays();
}

// A kept edit let go without a word, and the monitor closed, for what the test does next.
void LetTheEditGoAndCloseTheMonitor(XUser& user)
{
  OnProgram([] {
    Form1->SetModified(false);
    Form1->Package->ClearUndo();
  });
  LaterOnProgram([] { dlgMonitor->acClose->Execute(); });
  EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TdlgMonitor").form; })) << Desk(user);
}

// The first title of the demo disc that deals picture cards, with more than four phrases ("" when
// there is none).
// A close turned down by Cancel: the program goes on, with the title one phrase short and marked.
void ExpectTheEditKeptAndTheProgramRunning(int phrases)
{
  int left = -1;
  bool modified = false, ended = true;
  OnProgram([&] {
    left = Form1->Package->Cards.Count();
    modified = Form1->IsTitleModified();
    ended = Application->Terminated();
  });
  EXPECT_FALSE(ended);
  EXPECT_EQ(phrases - 1, left);
  EXPECT_TRUE(modified);
}

AnsiString TitleOfPictures()
{
  for (const AnsiString& t : DemoDiscTitleFiles(ExeDir())) {
    TPlayPackage p;
    if (p.LoadFromFile(t, false, 3) && p.HasPictureTextCards() && p.Cards.Count() > 4)
      return t;
  }
  return AnsiString();
}

}  // namespace

// The monitor playing a title whose phrase was deleted: its close asks the save question first.
// Cancel keeps the edit and the monitor, active; 上書きする writes it and brings the main window
// back.
TEST_F(ClosePaths, TheMonitorOverAnEditedTitleStaysWithTheEditOnCancelOrSavesItAndGivesTheMainWindowBack)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  const std::string original = FileBytes(title);
  ASSERT_FALSE(original.empty());
  // The monitor's close roads, each pressed until the save question comes.
  const auto pressUntilAsked = [](const char* key) {
    return [key](XUser& user) {
      for (int i = 0; i < 3; ++i) {
        user.Key(key);
        if (XUser::WaitFor([] { return Look("TMessageDlgRadioButtons").form != nullptr; }, 1500))
          return;
      }
    };
  };
  const Road roads[] = {
      {"とじる", [](XUser& user) { ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbClose); }); }},
      {"Escape", pressUntilAsked("Escape")},
      {"=", pressUntilAsked("equal")},
      {"close box", [](XUser& user) { user.Key("F4", {"Alt_L"}); }},
      {"もくじ of the title menu",
       [](XUser& user) {
         // The menu is not offered while the title plays: Escape stops it first.
         bool playing = false;
         OnProgram([&] { playing = dlgMonitor->PlayState & 4; });
         if (playing) {
           user.Key("Escape");
           XUser::WaitFor([&] {
             OnProgram([&] { playing = dlgMonitor->PlayState & 4; });
             return !playing;
           });
         }
         ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbTitlePlay); });
         std::this_thread::sleep_for(std::chrono::milliseconds(500));
         user.Key("Down");
         user.Key("Return");
       }},
  };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    for (const Road& road : roads) {
      for (const TAnswer answer : {anCancel, anSave}) {
        SCOPED_TRACE(std::string(road.name) + ", " + NameOf(answer));
        // The title as it came, a phrase deleted from the main window's list.
        const int phrases = OpenAfreshWithAPhraseDeleted(user, title, original);
        ASSERT_GT(phrases, 1) << "the phrase was not deleted; " << Desk(user);
        // Played from the title page: the monitor comes.
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, nullptr, TitleRead::AsOpen));

        road.close(user);
        Seen question = WaitActive(user, "TMessageDlgRadioButtons");
        ASSERT_TRUE(question.form) << "the save question is not the active window; " << Desk(user);
        user.Key(answer == anCancel ? "Escape" : "Return");
        EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMessageDlgRadioButtons").form; }, 3000))
            << "the question stays or was asked again; " << Desk(user);
        if (answer == anCancel) {
          EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TdlgMonitor"; }))
              << "Cancel did not keep the monitor shown and active; " << Desk(user);
          int left = -1;
          bool modified = false;
          OnProgram([&] {
            left = Form1->Package->Cards.Count();
            modified = Form1->IsTitleModified();
          });
          EXPECT_EQ(phrases - 1, left);
          EXPECT_TRUE(modified) << "the kept edit is no longer marked unsaved";
          TPlayPackage saved;
          ASSERT_TRUE(saved.LoadFromFile(title, false, 3));
          EXPECT_EQ(phrases, saved.Cards.Count()) << "Cancel wrote the title";
          // The edit let go, and the monitor closed for the next road.
          LetTheEditGoAndCloseTheMonitor(user);
          continue;
        }
        EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; }))
            << "the main window is not shown and active; " << Desk(user);
        // The closed monitor does not come back and take the main window away.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        EXPECT_EQ("TForm1", ActiveOfOurs(user)) << Desk(user);
        EXPECT_FALSE(Look("TdlgMonitor").form);

        int left = -1;
        bool modified = false;
        AnsiString open;
        OnProgram([&] {
          left = Form1->Package->Cards.Count();
          modified = Form1->IsTitleModified();
          open = Form1->TitleFileName;
        });
        TPlayPackage saved;
        ASSERT_TRUE(saved.LoadFromFile(title, false, 3));
        if (answer == anCancel) {
          EXPECT_TRUE(SameFileName(title, open)) << open;
          EXPECT_EQ(phrases - 1, left);
          EXPECT_TRUE(modified) << "the kept edit is no longer marked unsaved";
          EXPECT_EQ(phrases, saved.Cards.Count()) << "Cancel wrote the title";
        } else {
          // Written, and the contents page the monitor's close goes to has closed it.
          EXPECT_FALSE(modified);
          EXPECT_EQ(phrases - 1, saved.Cards.Count()) << "the edit was not written";
        }
      }
    }
  });
}

// Text typed with real keys into the monitor's main text, opened for editing: とじる brings the
// question whether to apply it, over the monitor; Escape keeps the monitor active with the text;
// Yes applies it and the title's save question follows, whose 上書きする writes it.
TEST_F(ClosePaths, TextTypedIntoTheMonitorIsAskedAboutOverItAndKeptOrWritten)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  const std::string original = FileBytes(title);
  ASSERT_FALSE(original.empty());
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    Seen monitor;
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, &monitor, TitleRead::AsOpen));
    // Stopped, a phrase on show, and its text opened for editing from the main text's menu.
    ASSERT_TRUE(StopWithEscape(user, 3000)) << Desk(user);
    OnProgram([] {
      if (dlgMonitor->MainEdit->ReadOnly())
        dlgMonitor->acCanEdit->Execute();
    });
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->MainEdit); });
    user.Key("End", {"Control_L"});
    user.Type("typed");
    const auto editorHolds = [] {
      bool holds = false;
      OnProgram([&] { holds = dlgMonitor->MainEdit->Text().find("typed") != AnsiString::npos; });
      return holds;
    };
    AnsiString shown;
    const bool arrived = XUser::WaitFor(editorHolds);
    OnProgram([&] { shown = dlgMonitor->MainEdit->Text(); });
    ASSERT_TRUE(arrived) << "the typing did not arrive: \"" << shown.c_str() << "\"; " << Desk(user);

    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbClose); });
    Seen question = WaitActive(user, "TMyMessageForm");
    ASSERT_TRUE(question.form) << "no question over the typed text; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(question.window, monitor.window)) << Desk(user);
    user.Key("Escape");
    EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TdlgMonitor"; }))
        << "Cancel did not keep the monitor shown and active; " << Desk(user);
    EXPECT_TRUE(editorHolds()) << "the typed text went on Cancel";

    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbClose); });
    ASSERT_TRUE(WaitActive(user, "TMyMessageForm").form) << Desk(user);
    ClickOn(user, [] { return ButtonOf(ShownForm("TMyMessageForm"), mrYes); });
    ASSERT_TRUE(WaitActive(user, "TMessageDlgRadioButtons").form) << "no save question; " << Desk(user);
    user.Key("Return");  // 上書きする
    EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TdlgMonitor").form; })) << Desk(user);
    TPlayPackage saved;
    ASSERT_TRUE(saved.LoadFromFile(title, false, 3));
    bool written = false;
    for (int i = 0; i < saved.Cards.Count(); ++i)
      written = written || saved.Cards.Item(i).MainText.find("typed") != AnsiString::npos;
    EXPECT_TRUE(written) << "the typed text is not in the title file";
  });
  WriteFileBytes(title, original);
}

// A space typed into the texts opened for editing in the monitor is text, in the main text and in the
// sub-text alike: it goes into the editor and leaves the playback as it was. Space reaches the
// transport only while no editor has the keyboard.
TEST_F(ClosePaths, SpaceTypedIntoTheMonitorsEditorsIsTextNotAPause)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  const std::string original = FileBytes(title);
  ASSERT_FALSE(original.empty());
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, nullptr, TitleRead::AsOpen));
    const auto paused = [] {
      bool p = false;
      OnProgram([&] { p = Form1->Paused; });
      return p;
    };
    ASSERT_FALSE(paused());
    ASSERT_TRUE(StopWithEscape(user, 3000)) << Desk(user);
    unsigned short playState = 0;
    OnProgram([&] { playState = dlgMonitor->PlayState; });
    OnProgram([] {
      if (dlgMonitor->MainEdit->ReadOnly())
        dlgMonitor->acCanEdit->Execute();
    });
    const struct {
      const char* name;
      TCustomEdit* (*editor)();
    } editors[] = {
        {"MainEdit", [] { return static_cast<TCustomEdit*>(dlgMonitor->MainEdit); }},
        {"SubEdit", [] { return static_cast<TCustomEdit*>(dlgMonitor->SubEdit); }},
    };
    for (const auto& e : editors) {
      SCOPED_TRACE(e.name);
      bool shown = false;
      OnProgram([&] { shown = e.editor()->Visible() && e.editor()->Widget()->isVisible(); });
      ASSERT_TRUE(shown) << Desk(user);
      ClickOn(user, [&] { return static_cast<TControl*>(e.editor()); });
      user.Key("End", {"Control_L"});
      AnsiString text;
      OnProgram([&] { text = e.editor()->Text(); });
      const std::size_t before = text.size();
      user.Type("a b.");
      const bool arrived = XUser::WaitFor([&] {
        OnProgram([&] { text = e.editor()->Text(); });
        return text.size() >= before + 4;
      });
      ASSERT_TRUE(arrived) << "the typing did not arrive: \"" << text.c_str() << "\"; " << Desk(user);
      EXPECT_NE(text.find("a b."), AnsiString::npos) << "the space did not go into the text: \"" << text.c_str() << "\"";
      EXPECT_FALSE(paused()) << "the space paused the playback";
      unsigned short now = 0;
      OnProgram([&] { now = dlgMonitor->PlayState; });
      EXPECT_EQ(now, playState) << "the typing changed the playback";
    }
    // With the texts read-only again and the keyboard on the window, Space pauses what plays.
    OnProgram([] {
      dlgMonitor->acCanEdit->Execute();
      dlgMonitor->SetEditModified(false);
    });
    const auto playing = [] {
      bool p = false;
      OnProgram([&] { p = Form1->MainPlayer->DeviceID() != 0 && Form1->MainPlayer->Mode() == mpPlaying; });
      return p;
    };
    // A phrase may end before the key arrives on a busy machine: then it is played again.
    bool pausedBySpace = false;
    for (int attempt = 0; attempt < 5 && !pausedBySpace; ++attempt) {
      user.Key("Return");
      if (!XUser::WaitFor(playing))
        continue;
      user.Key("space");
      pausedBySpace = XUser::WaitFor([&] { return paused() || !playing(); }) && paused();
    }
    EXPECT_TRUE(pausedBySpace) << "Space did not pause with no editor on the keyboard; " << Desk(user);
  });
  WriteFileBytes(title, original);
}

// Typing into the main text opened for editing while its phrase plays with the moving caret on:
// each key lands after the one before, wherever the spoken words have got to; and when playback
// moves on to the next phrase, the edited text stays on show instead of being replaced by it.
TEST_F(ClosePaths, TypingWhileAPhrasePlaysStaysWholeAndOutlivesThePhrase)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  const std::string original = FileBytes(title);
  ASSERT_FALSE(original.empty());
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    // Each phrase is played many times over, so that one phrase keeps playing while the keys come.
    OnProgram([] {
      Form1->SetRepeatCount(20);
      Form1->SetCaret(true);
    });
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, nullptr, TitleRead::AsOpen));
    const auto playing = [] {
      bool p = false;
      OnProgram([&] { p = Form1->MainPlayer->DeviceID() != 0 && Form1->MainPlayer->Mode() == mpPlaying; });
      return p;
    };
    ASSERT_TRUE(XUser::WaitFor(playing)) << "nothing plays; " << Desk(user);
    OnProgram([] {
      if (dlgMonitor->MainEdit->ReadOnly())
        dlgMonitor->acCanEdit->Execute();
    });
    const auto mainText = [] {
      AnsiString t;
      OnProgram([&] { t = dlgMonitor->MainEdit->Text(); });
      return t;
    };
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->MainEdit); });
    user.Key("End", {"Control_L"});
    const std::string typed = "ab cd ef gh.";
    AnsiString text = mainText();
    const std::size_t before = text.size();
    for (std::size_t i = 0; i < typed.size(); ++i) {
      // Each key comes while the phrase sounds, with time for the play to move on between keys.
      ASSERT_TRUE(XUser::WaitFor(playing)) << "the phrase stopped playing; " << Desk(user);
      user.Type(typed.substr(i, 1));
      ASSERT_TRUE(XUser::WaitFor([&] {
        text = mainText();
        return text.size() >= before + i + 1;
      })) << "the typing did not arrive: \"" << text.c_str() << "\"; " << Desk(user);
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    text = mainText();
    EXPECT_NE(text.find(typed), AnsiString::npos) << "the keys did not land one after another: \"" << text.c_str() << "\"";
    // The next phrase comes while the edited text is on show: the text the user typed stays.
    int row = -1;
    OnProgram([&] {
      row = Form1->SelectedPhraseRow();
      Form1->SetRepeatCount(1);
    });
    const bool moved = XUser::WaitFor([&] {
      int now = row;
      OnProgram([&] { now = Form1->SelectedPhraseRow(); });
      return now != row;
    });
    ASSERT_TRUE(moved) << "playback did not move on to the next phrase; " << Desk(user);
    // The new phrase is handed over with its row or just after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    text = mainText();
    EXPECT_NE(text.find(typed), AnsiString::npos) << "the edited text was replaced: \"" << text.c_str() << "\"";
    bool modified = false;
    OnProgram([&] { modified = dlgMonitor->EditModified; });
    EXPECT_TRUE(modified) << "the edit is no longer marked for applying";
    OnProgram([] {
      dlgMonitor->acStop->Execute();
      dlgMonitor->acCanEdit->Execute();
      dlgMonitor->SetEditModified(false);
    });
  });
  WriteFileBytes(title, original);
}

// My Database, opened from the main window, holding lists put together and not saved: its question
// on closing stands over it; Yes gives the save box over the window it saves for; afterwards the
// main window is back as it was left and active, or, after Cancel, My Database with its list.
TEST_F(ClosePaths, MyDatabaseWithAChangedListClosesBackToTheMainWindowAsItWas)
{
  Start(false);
  const AnsiString finds = Form1->GetPlayerPath() + "finds\\";
  ForceDirectories(ExcludeTrailingBackslash(finds));
  for (int n : {1, 2}) {
    TSearchedCards hits;
    for (int i = 0; i < n; ++i) {
      TPlayCardItem p;
      p.MainText = "hit " + IntToStr(i);
      p.StartPos = MakePos(1, 0);
      p.EndPos = MakePos(1, 500);
      p.TimeFormat = mtfTrackMilliseconds;
      hits.Add(CardToLine(p), "hit", "(1) hit", "DISC-1", "vcd\\d\\vcd.ini", "media\\m.mp3",
               "titles\\t.qvc", 0, 3, 0, 1000);
    }
    hits.SaveToFile(finds + (n == 1 ? "one.qvf" : "two.qvf"));
  }
  const auto frmSearch = [] { return static_cast<TFrmSearch*>(ShownForm("TFrmSearch")); };
  const Road roads[] = {
      {"とじる", [&](XUser& user) { ClickOn(user, [&] { return static_cast<TControl*>(frmSearch()->ToolButton17); }); }},
      {"Escape", [](XUser& user) { user.Key("Escape"); }},
      {"close box", [](XUser& user) { user.Key("F4", {"Alt_L"}); }},
  };
  RunWithUser([&](XUser& user) {
    Seen main = WaitActive(user, "TForm1");
    ASSERT_TRUE(main.form) << Desk(user);
    // The user works with the item list open.
    OnProgram([] { Form1->SetPanelLayout(2); });
    int saves = 0;
    for (const Road& road : roads) {
      for (const TAnswer answer : {anCancel, anSave, anDiscard}) {
        SCOPED_TRACE(std::string(road.name) + ", " + NameOf(answer));
        LaterOnProgram([] { Form1->miMyDatabaseClick(nullptr); });
        Seen search = WaitActive(user, "TFrmSearch");
        ASSERT_TRUE(search.form) << "My Database did not come; " << Desk(user);
        // Both lists put together: a working list of three hits, not saved.
        OnProgram([&] {
          TFrmSearch* f = frmSearch();
          f->lvMyFinds->ClearSelection();
          for (int i = 0; i < f->lvMyFinds->Items()->Count(); ++i) {
            TListItem* row = f->lvMyFinds->Items()->Item(i);
            row->SetSelected(row->Caption() == "one" || row->Caption() == "two");
          }
          f->acSearchEditLoadExecute(nullptr);
        });
        bool changed = false;
        OnProgram([&] { changed = frmSearch()->MyDbModified && frmSearch()->MyDbHits->Count() == 3; });
        ASSERT_TRUE(changed) << "the lists were not put together";

        road.close(user);
        Seen question = WaitActive(user, "TMyMessageForm");
        ASSERT_TRUE(question.form) << "the question is not the active window; " << Desk(user);
        EXPECT_TRUE(user.IsAbove(question.window, search.window)) << Desk(user);
        if (answer == anCancel) {
          user.Key("Escape");
          EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TFrmSearch"; }))
              << "My Database is not active again; " << Desk(user);
          OnProgram([&] { changed = frmSearch() && frmSearch()->MyDbModified && frmSearch()->MyDbHits->Count() == 3; });
          EXPECT_TRUE(changed) << "the list is gone or no longer marked unsaved";
          // Then it is left without saving.
          ClickOn(user, [&] { return static_cast<TControl*>(frmSearch()->ToolButton17); });
          question = WaitActive(user, "TMyMessageForm");
          ASSERT_TRUE(question.form) << Desk(user);
        }
        if (answer == anSave) {
          user.Key("Return");
          Seen box = WaitActive(user, "TSearchSaveDlg");
          ASSERT_TRUE(box.form) << "the save box is not the active window; " << Desk(user);
          EXPECT_TRUE(Look("TFrmSearch").form) << "My Database left the screen behind its save box; " << Desk(user);
          EXPECT_TRUE(user.IsAbove(box.window, search.window)) << Desk(user);
          const std::string name = "kept" + std::to_string(++saves);
          user.Key("a", {"Control_L"});
          user.Type(name);
          user.Key("Return");
          EXPECT_TRUE(XUser::WaitFor([&] { return FileExists(finds + name.c_str() + ".qvf"); }))
              << "the list was not saved";
          TSearchedCards kept;
          kept.LoadFromFile(finds + name.c_str() + ".qvf");
          EXPECT_EQ(3, kept.Count());
        } else {
          ClickOn(user, [] { return ButtonOf(ShownForm("TMyMessageForm"), mrNo); });
        }
        EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TFrmSearch").form; })) << "My Database did not close";
        EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; }))
            << "the main window is not shown and active; " << Desk(user);
        unsigned char layout = 0;
        OnProgram([&] { layout = Form1->PanelLayout; });
        EXPECT_EQ(2, layout) << "the main window came back in another layout";
      }
    }
  });
}

// The main window with an edited title, closed by its close box: its question stands over it, and
// Cancel leaves it shown and active with the edit, still marked unsaved. (Its other answers end
// the program, which the test's windows outlive.)
TEST_F(ClosePaths, TheMainWindowsCloseCancelledKeepsItWithTheEdit)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    Seen main = WaitActive(user, "TForm1");
    ASSERT_TRUE(main.form) << Desk(user);
    int phrases = 0;
    OnProgram([&] {
      Form1->OpenTitleFile(title);
      Form1->SetCurrentTitle(title);
      phrases = Form1->Package->Cards.Count();
    });
    ASSERT_TRUE(DeleteFirstPhrase(user)) << Desk(user);
    ASSERT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; })) << Desk(user);

    user.Key("F4", {"Alt_L"});
    Seen question = WaitActive(user, "TMyMessageForm");
    ASSERT_TRUE(question.form) << "the save question is not the active window; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(question.window, main.window)) << Desk(user);
    user.Key("Escape");
    EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMyMessageForm").form && ActiveOfOurs(user) == "TForm1"; }))
        << "the main window is not shown and active; " << Desk(user);
    ExpectTheEditKeptAndTheProgramRunning(phrases);
  });
}

// The launcher's Close over a title with an unsaved edit: the save question comes in front, and
// Cancel brings the user back to the launcher, in front and active, with the edit kept.
TEST_F(ClosePaths, TheLaunchersCloseCancelledGivesTheLauncherBackWithTheEdit)
{
  Start(true);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << "the learner's name was not asked; " << Desk(user);
    user.Type("taro");
    user.Key("Return");
    Seen launcher = WaitActive(user, "TfrmContentsTable");
    ASSERT_TRUE(launcher.form) << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(static_cast<TfrmContentsTable*>(launcher.form)->tbPlayer); });
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << "Player did not leave the launcher; " << Desk(user);
    int phrases = 0;
    OnProgram([&] {
      Form1->OpenTitleFile(title);
      Form1->SetCurrentTitle(title);
      phrases = Form1->Package->Cards.Count();
    });
    ASSERT_TRUE(DeleteFirstPhrase(user)) << Desk(user);
    ASSERT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; })) << Desk(user);

    ClickOn(user, [] { return static_cast<TControl*>(Form1->sbShowContentsTable); });
    launcher = WaitActive(user, "TfrmContentsTable");
    ASSERT_TRUE(launcher.form) << "もくじ did not bring the launcher; " << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(static_cast<TfrmContentsTable*>(launcher.form)->tbClose); });
    Seen question = WaitActive(user, "TMyMessageForm");
    ASSERT_TRUE(question.form) << "the save question is not the active window; " << Desk(user);
    user.Key("Escape");
    launcher = WaitActive(user, "TfrmContentsTable");
    ASSERT_TRUE(launcher.form) << "Cancel did not bring the launcher back; " << Desk(user);
    EXPECT_EQ("TfrmContentsTable", TopOfOurs(user)) << Desk(user);
    EXPECT_FALSE(Look("TMyMessageForm").form) << Desk(user);
    ExpectTheEditKeptAndTheProgramRunning(phrases);
    // Left through "Player", the edit stays with the main window.
    OnProgram([] { static_cast<TfrmContentsTable*>(ShownForm("TfrmContentsTable"))->SetModalResult(3); });
    EXPECT_TRUE(XUser::WaitFor([] { return !Look("TfrmContentsTable").form; })) << Desk(user);
  });
}

// Another title file given to a second start of the program while a title with an unsaved edit is
// open: the running program asks the save question before the file it was handed replaces the
// title. Cancel keeps the title with its edit and leaves the handed file unopened, and answers
// that hand-over only: the same file handed again asks again. 上書きする writes the edit, and the
// handed file opens.
TEST_F(ClosePaths, ATitleHandedOverByASecondStartAsksAboutTheEditFirst)
{
  Start(false);
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_GE(titles.size(), 3u);
  const AnsiString title = titles[1], handed = titles[2];
  const std::string original = FileBytes(title);
  ASSERT_FALSE(original.empty());
  const std::string log = root->Host() + "/second.log";
  // Each row's answers go to hand-overs of the same file, one after the other, over one edit.
  struct Row {
    bool inMonitor;
    std::vector<TAnswer> answers;
  };
  const Row rows[] = {
      {false, {anCancel}}, {false, {anSave}},           {true, {anCancel}},
      {true, {anSave}},    {false, {anCancel, anSave}}, {true, {anCancel, anSave}},
  };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    for (const Row& row : rows) {
      std::string name = row.inMonitor ? "played in the monitor:" : "in the main window:";
      for (const TAnswer answer : row.answers)
        name += std::string(" ") + NameOf(answer);
      SCOPED_TRACE(name);
      const int phrases = OpenAfreshWithAPhraseDeleted(user, title, original);
      ASSERT_GT(phrases, 1) << "the phrase was not deleted; " << Desk(user);
      ASSERT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; })) << Desk(user);
      if (row.inMonitor) {
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, nullptr, TitleRead::AsOpen));
      }

      for (std::size_t round = 0; round < row.answers.size(); ++round) {
        const TAnswer answer = row.answers[round];
        SCOPED_TRACE("hand-over " + std::to_string(round + 1));
        PlayerProcess second({ORVA_PROGRAM, HostPath(handed)}, log);
        ASSERT_TRUE(second.Started());
        int status = -1;
        EXPECT_TRUE(second.Ended(60000, status)) << "the second start did not end; " << Desk(user);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ReadHostBytes(log);
        Seen question = WaitActive(user, "TMessageDlgRadioButtons", 30000);
        if (!question.form) {
          AnsiString open;
          bool modified = false;
          OnProgram([&] {
            open = Form1->TitleFileName;
            modified = Form1->IsTitleModified();
          });
          FAIL() << "no save question; open now: " << open << (modified ? " (modified)" : "")
                 << "; " << Desk(user);
        }
        user.Key(answer == anCancel ? "Escape" : "Return");
        EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMessageDlgRadioButtons").form; }))
            << "the question stays or was asked again; " << Desk(user);
        TPlayPackage saved;
        if (answer == anCancel) {
          // Nothing opens behind the answer, and the question does not come back: the title
          // stays as it was left.
          std::this_thread::sleep_for(std::chrono::seconds(2));
          EXPECT_FALSE(Look("TMessageDlgRadioButtons").form) << "asked again; " << Desk(user);
          if (row.inMonitor) {
            EXPECT_EQ("TdlgMonitor", ActiveOfOurs(user))
                << "the monitor was not kept; " << Desk(user);
          }
          int left = -1;
          bool modified = false;
          AnsiString open;
          OnProgram([&] {
            left = Form1->Package->Cards.Count();
            modified = Form1->IsTitleModified();
            open = Form1->TitleFileName;
          });
          EXPECT_TRUE(SameFileName(title, open)) << open;
          EXPECT_EQ(phrases - 1, left);
          EXPECT_TRUE(modified) << "the kept edit is no longer marked unsaved";
          ASSERT_TRUE(saved.LoadFromFile(title, false, 3));
          EXPECT_EQ(phrases, saved.Cards.Count()) << "Cancel wrote the title";
          if (row.inMonitor && round + 1 == row.answers.size()) {
            // The edit let go, and the monitor closed for the next row.
            LetTheEditGoAndCloseTheMonitor(user);
          }
          continue;
        }
        EXPECT_TRUE(XUser::WaitFor(
            [&] {
              AnsiString open;
              OnProgram([&] { open = Form1->TitleFileName; });
              return SameFileName(handed, open);
            },
            30000))
            << "the handed title did not open; " << Desk(user);
        ASSERT_TRUE(saved.LoadFromFile(title, false, 3));
        EXPECT_EQ(phrases - 1, saved.Cards.Count()) << "the edit was not written";
      }
    }
  });
}

// The item editor over the main window, its main text changed: OK writes the change into the title
// (marked unsaved), Escape and the close box leave the item as it was; the main window is active
// after each.
TEST_F(ClosePaths, TheItemEditorClosedEachWayGivesTheMainWindowBackWithItsAnswer)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  struct Way {
    const char* name;
    std::function<void(XUser&)> close;
    bool kept;
  };
  const Way ways[] = {
      {"OK",
       [](XUser& user) {
         ClickOn(user, [] { return static_cast<TControl*>(static_cast<TdgMemo*>(ShownForm("TdgMemo"))->btOK); });
       },
       true},
      {"Escape", [](XUser& user) { user.Key("Escape"); }, false},
      {"close box", [](XUser& user) { user.Key("F4", {"Alt_L"}); }, false},
  };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([&] {
      Form1->OpenTitleFile(title);
      Form1->SetCurrentTitle(title);
      // The item list shown, as the user works in it.
      Form1->SetPanelLayout(2);
    });
    for (const Way& way : ways) {
      SCOPED_TRACE(way.name);
      AnsiString before;
      OnProgram([&] {
        Form1->SetModified(false);
        Form1->Package->ClearUndo();
        before = Form1->Package->Cards.Item(1).MainText;
      });
      LaterOnProgram([] {
        Form1->pcPlayerList->SetActivePage(Form1->tsPhrSheet);
        Form1->lvPhrases->ClearSelection();
        Form1->lvPhrases->SetItemIndex(1);
        Form1->lvPhrases->Items()->Item(1)->SetSelected(true);
        Form1->acEditMemo->Execute();
      });
      Seen editor = WaitActive(user, "TdgMemo");
      ASSERT_TRUE(editor.form) << "the item editor is not the active window; " << Desk(user);
      ClickOn(user, [] { return static_cast<TControl*>(static_cast<TdgMemo*>(ShownForm("TdgMemo"))->edMain); });
      user.Key("End", {"Control_L"});
      user.Type("xyz");
      way.close(user);
      EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TdgMemo").form; })) << "the item editor did not close";
      EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; }))
          << "the main window is not shown and active; " << Desk(user);
      AnsiString after;
      bool modified = false;
      OnProgram([&] {
        after = Form1->Package->Cards.Item(1).MainText;
        modified = Form1->IsTitleModified();
      });
      if (way.kept) {
        EXPECT_EQ(before + "xyz", after);
        EXPECT_TRUE(modified) << "the changed item is not marked unsaved";
      } else {
        EXPECT_EQ(before, after);
      }
    }
  });
}

namespace {

// The demo title shown in the monitor, played from the title page and stopped there, so that the
// monitor's menu is offered; false when the monitor did not come.
bool ShowTitleStopped(XUser& user, const AnsiString& title)
{
  if (!Look("TdlgMonitor").form)
    PlayTitle(title, TitleRead::AsOpen);
  if (!WaitActive(user, "TdlgMonitor").form)
    return false;
  // Escape stops the title first (a second one would close the monitor).
  return StopWithEscape(user, 2000) && Look("TdlgMonitor").form;
}

// The monitor's menu button, then the entries of the mode menu named, each inside the one before.
bool ChooseFromTheMonitorsMenu(XUser& user, const std::vector<const char*>& names)
{
  ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbMenu); });
  for (const char* name : names) {
    const std::string wanted = name;
    if (!ChooseMenuEntry(user, [wanted]() -> TMenuItem* {
          std::vector<TMenuItem*> stack{Form1->pmMenus->Items()};
          while (!stack.empty()) {
            TMenuItem* m = stack.back();
            stack.pop_back();
            if (m->Name() == wanted)
              return m;
            for (int i = 0; i < m->Count(); ++i)
              stack.push_back(m->Items(i));
          }
          return nullptr;
        }))
      return false;
  }
  return true;
}

// Once the windows have settled, the main window or the monitor is shown and active, and stays so.
bool AWindowOfOursStaysActive(XUser& user)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  std::string active;
  if (!XUser::WaitFor([&] {
        active = ActiveOfOurs(user);
        return active == "TForm1" || active == "TdlgMonitor";
      }))
    return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  return ActiveOfOurs(user) == active;
}

TfrmDiaologue* ShownDialogue() { return static_cast<TfrmDiaologue*>(ShownForm("TfrmDiaologue")); }

int CardsOnThePoster()
{
  int n = -1;
  OnProgram([&] {
    if (TfrmDiaologue* d = ShownDialogue())
      if (TPoster* p = d->CurrentPoster())
        n = p->InCardCount();
  });
  return n;
}

}  // namespace

// The poster board, opened from the monitor's menu over a title of pictures, with a card copied on
// its page: Escape leaves it as it is; もどる and the close box ask first. Cancel leaves the board
// with the copy, active; Yes closes it, and a window of the program has the keyboard.
TEST_F(ClosePaths, ThePosterBoardAsksBeforeItsCardsGoAndGivesAWindowOfTheProgramBack)
{
  Start(false);
  const AnsiString title = TitleOfPictures();
  ASSERT_FALSE(title.empty());
  const Road roads[] = {
      {"もどる", [](XUser& user) { ClickOn(user, [] { return static_cast<TControl*>(ShownDialogue()->sbClosePoster); }); }},
      {"close box", [](XUser& user) { user.Key("F4", {"Alt_L"}); }},
  };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    for (const Road& road : roads) {
      SCOPED_TRACE(road.name);
      ASSERT_TRUE(ShowTitleStopped(user, title)) << "the monitor did not come; " << Desk(user);
      ASSERT_TRUE(ChooseFromTheMonitorsMenu(user, {"miMenuPoster"})) << "no poster entry; " << Desk(user);
      Seen board = WaitActive(user, "TfrmDiaologue");
      ASSERT_TRUE(board.form) << "the poster board did not come; " << Desk(user);
      ASSERT_TRUE(XUser::WaitFor([] { return CardsOnThePoster() > 0; })) << "no card was dealt";
      const int dealt = CardsOnThePoster();

      // A card clicked without moving offers its menu: a copy of it on the page.
      ClickOn(user, [] {
        TPoster* p = ShownDialogue()->CurrentPoster();
        return static_cast<TControl*>(p && !p->InCards.empty() ? p->InCards.front() : nullptr);
      });
      ASSERT_TRUE(ChooseMenuEntry(user, "複写")) << "the card's menu did not come; " << Desk(user);
      ASSERT_TRUE(XUser::WaitFor([&] { return CardsOnThePoster() == dealt + 1; })) << "the card was not copied";

      // Escape never closes the board.
      user.Key("Escape");
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      EXPECT_FALSE(Look("TMyMessageForm").form) << Desk(user);
      EXPECT_EQ("TfrmDiaologue", ActiveOfOurs(user)) << Desk(user);
      EXPECT_EQ(dealt + 1, CardsOnThePoster());

      for (const TAnswer answer : {anCancel, anSave}) {
        SCOPED_TRACE(answer == anCancel ? "Cancel" : "Yes");
        road.close(user);
        Seen question = WaitActive(user, "TMyMessageForm");
        ASSERT_TRUE(question.form) << "the question is not the active window; " << Desk(user);
        EXPECT_TRUE(user.IsAbove(question.window, board.window)) << Desk(user);
        ClickOn(user, [answer] { return ButtonOf(ShownForm("TMyMessageForm"), answer == anCancel ? mrCancel : mrYes); });
        EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMyMessageForm").form; }, 3000)) << Desk(user);
        if (answer == anCancel) {
          EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TfrmDiaologue"; }))
              << "the board is not active again; " << Desk(user);
          EXPECT_EQ(dealt + 1, CardsOnThePoster()) << "the copied card is gone";
        } else {
          EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TfrmDiaologue").form; })) << "the board did not close";
          EXPECT_TRUE(AWindowOfOursStaysActive(user)) << Desk(user);
        }
      }
      // The monitor closed for the next road.
      LaterOnProgram([] {
        if (dlgMonitor->Visible())
          dlgMonitor->acClose->Execute();
      });
      ASSERT_TRUE(XUser::WaitFor([] { return !Look("TdlgMonitor").form; })) << Desk(user);
    }
  });
}

// The reading page, opened from the monitor's menu over a title with a phrase deleted and not
// saved: とじる, Escape and the close box each close it. Going back to listening reads the title
// again, so the save question comes first: Cancel keeps the edit, unsaved; 上書きする writes it.
// Afterwards a window of the program has the keyboard and the monitor has its text editor back.
TEST_F(ClosePaths, TheReadingPageClosedEachWayKeepsTheTitlesEditOrItsSave)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  const std::string original = FileBytes(title);
  ASSERT_FALSE(original.empty());
  const Road roads[] = {
      {"とじる", [](XUser& user) { ClickOn(user, [] { return static_cast<TControl*>(ShownDialogue()->ToolButton47); }); }},
      {"Escape", [](XUser& user) { user.Key("Escape"); }},
      {"close box", [](XUser& user) { user.Key("F4", {"Alt_L"}); }},
  };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    for (const Road& road : roads) {
      for (const TAnswer answer : {anCancel, anSave}) {
        SCOPED_TRACE(std::string(road.name) + ", " + NameOf(answer));
        // The monitor closed, then the title as it came, a phrase deleted.
        LaterOnProgram([] {
          Form1->SetModified(false);
          Form1->Package->ClearUndo();
          if (dlgMonitor->Visible())
            dlgMonitor->acClose->Execute();
        });
        ASSERT_TRUE(XUser::WaitFor([] { return !Look("TdlgMonitor").form; })) << Desk(user);
        const int phrases = OpenAfreshWithAPhraseDeleted(user, title, original);
        ASSERT_GT(phrases, 1) << "the phrase was not deleted; " << Desk(user);
        std::vector<AnsiString> texts;
        OnProgram([&] {
          for (int i = 0; i < Form1->Package->Cards.Count(); ++i)
            texts.push_back(Form1->Package->Cards.Item(i).MainText);
        });

        ASSERT_TRUE(ShowTitleStopped(user, title)) << "the monitor did not come; " << Desk(user);
        ASSERT_TRUE(ChooseFromTheMonitorsMenu(user, {"miMenuReadings", "miMenuReading"}))
            << "no reading entry; " << Desk(user);
        // The learner page first: Taro, chosen with ひらく.
        Seen learner = WaitActive(user, "TfrmDiaologue");
        ASSERT_TRUE(learner.form) << "the learner page did not come; " << Desk(user);
        ClickOn(user, [] { return static_cast<TControl*>(ShownDialogue()->btSelDicUser); });
        ASSERT_TRUE(XUser::WaitFor([] {
          bool reading = false;
          OnProgram([&] { reading = ShownDialogue() && ShownDialogue()->ToolButton47->Visible(); });
          return reading;
        })) << "the reading page did not come; " << Desk(user);
        Seen reading = WaitActive(user, "TfrmDiaologue");
        ASSERT_TRUE(reading.form) << "the reading page is not active; " << Desk(user);

        road.close(user);
        EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TfrmDiaologue").form; }))
            << "the reading page did not close; " << Desk(user);
        Seen question = WaitActive(user, "TMessageDlgRadioButtons");
        ASSERT_TRUE(question.form) << "the save question is not the active window; " << Desk(user);
        user.Key(answer == anCancel ? "Escape" : "Return");
        EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMessageDlgRadioButtons").form; }, 3000))
            << "the question stays or was asked again; " << Desk(user);
        EXPECT_TRUE(AWindowOfOursStaysActive(user)) << Desk(user);

        bool modified = false, editorBack = false;
        std::vector<AnsiString> now;
        OnProgram([&] {
          modified = Form1->IsTitleModified();
          editorBack = dlgMonitor->MainEdit->Parent() == dlgMonitor->pnMainText && dlgMonitor->MainEdit->Enabled();
          for (int i = 0; i < Form1->Package->Cards.Count(); ++i)
            now.push_back(Form1->Package->Cards.Item(i).MainText);
        });
        EXPECT_EQ(texts, now) << "the title's phrases are not those the user left";
        EXPECT_TRUE(editorBack) << "the monitor did not get its text editor back";
        TPlayPackage saved;
        ASSERT_TRUE(saved.LoadFromFile(title, false, 3));
        if (answer == anCancel) {
          EXPECT_TRUE(modified) << "the kept edit is no longer marked unsaved";
          EXPECT_EQ(phrases, saved.Cards.Count()) << "Cancel wrote the title";
        } else {
          EXPECT_FALSE(modified);
          EXPECT_EQ(phrases - 1, saved.Cards.Count()) << "the edit was not written";
        }
      }
    }
  });
  WriteFileBytes(title, original);
}

// The poster board's camera under the window manager: the board, shrunk to its bottom strip,
// stands wholly on the screen, its frame's title bar included, with the strip's もどる and its guide
// in sight; the camera button again brings the whole board back.
TEST_F(ClosePaths, ThePosterCameraStripStandsWholeOnTheScreen)
{
  Start(false);
  const AnsiString title = TitleOfPictures();
  ASSERT_FALSE(title.empty());
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_TRUE(ShowTitleStopped(user, title)) << "the monitor did not come; " << Desk(user);
    ASSERT_TRUE(ChooseFromTheMonitorsMenu(user, {"miMenuPoster"})) << "no poster entry; " << Desk(user);
    Seen board = WaitActive(user, "TfrmDiaologue");
    ASSERT_TRUE(board.form) << "the poster board did not come; " << Desk(user);
    ClickOn(user, [] { return static_cast<TControl*>(ShownDialogue()->sbCamera); });
    bool camera = false;
    ASSERT_TRUE(XUser::WaitFor([&] {
      OnProgram([&] { camera = ShownDialogue() && ShownDialogue()->CameraModeOn; });
      return camera;
    })) << "the camera did not start";
    const std::vector<int> screen = user.ScreenSize();
    std::vector<int> place;
    // The window manager settles the smaller window where the program put it.
    ASSERT_TRUE(XUser::WaitFor([&] {
      place = user.PlaceOf(board.window);
      return place.size() == 4 && place[3] < screen[1] / 2;
    })) << "the board kept its height; " << Desk(user);
    const int title = user.TitleHeightOf(board.window);
    EXPECT_GE(place[1] - title, 0) << "the frame's top is off the screen";
    EXPECT_LE(place[1] + place[3], screen[1]) << "the strip runs below the screen";
    const QRect own(place[0], place[1], place[2], place[3]);
    for (const auto& find : {std::function<TControl*()>([] { return static_cast<TControl*>(ShownDialogue()->sbClosePoster); }),
                             std::function<TControl*()>([] { return static_cast<TControl*>(ShownDialogue()->lbCamera); })}) {
      const QRect r = RectOf(find);
      EXPECT_TRUE(own.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                   << " in " << place[0] << "," << place[1] << " " << place[2] << "x"
                                   << place[3];
    }
    ClickOn(user, [] { return static_cast<TControl*>(ShownDialogue()->sbCamera); });
    EXPECT_TRUE(XUser::WaitFor([&] {
      OnProgram([&] { camera = ShownDialogue() && ShownDialogue()->CameraModeOn; });
      return !camera;
    })) << "the camera did not stop";
    // The board closed: asked first when it holds cards.
    LaterOnProgram([] {
      if (TfrmDiaologue* d = ShownDialogue())
        d->sbClosePoster->Click();
    });
    if (Seen question = WaitActive(user, "TMyMessageForm", 5000); question.form)
      ClickOn(user, [] { return ButtonOf(ShownForm("TMyMessageForm"), mrYes); });
    EXPECT_TRUE(XUser::WaitFor([] { return !Look("TfrmDiaologue").form; })) << Desk(user);
    LaterOnProgram([] {
      if (dlgMonitor->Visible())
        dlgMonitor->acClose->Execute();
    });
    EXPECT_TRUE(XUser::WaitFor([] { return !Look("TdlgMonitor").form; })) << Desk(user);
  });
}
