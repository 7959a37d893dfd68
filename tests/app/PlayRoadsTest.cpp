// Whatever road starts a title playing, the monitor shows that title's own phrase, picture and
// count: the real main window and monitor on the demo disc with its video title, each road taken
// after another title has played, so that nothing left over can pass for the right phrase.
#include "DemoTitlesApp.h"
#include "DemoDisc.h"
#include "RealWindows.h"
#include "dialogue/dlgMask.h"
#include "foundation/pictures/ImageField.h"
#include "launcher/ContentBar.h"
#include "launcher/ContentsTable.h"
#include "launcher/DicUser.h"
#include "launcher/Launcher.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "support/FakeSeams.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// The launcher, the dialogue window and the learning history real, the other windows the main
// window asks for as fakes (the exercise settings confirm).
class TPlayRoadsFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<ILauncher> NewLauncher(TComponent* Owner) override
  {
    return ::NewLauncher(Owner, Form1);
  }
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
  std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent* Owner) override
  {
    return ::NewLearningHistory(Owner, Form1);
  }
};

class PlayRoads : public ShownDemoTitlesApp {
public:
  TPlayRoadsFactory windows;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(ShownDemoTitlesApp::SetUp());
    AnsiString error;
    ASSERT_TRUE(MakeDemoVideoTitle(ExeDir(), &error)) << error;
    // The simulated engine plays the title's film as the film it is: four seconds at ten frames.
    TSimMediaEngine::TSimMedia film;
    film.LengthMs = 4000;
    film.FramesPerSecond = 10;
    film.Width = 160;
    film.Height = 120;
    sim.Engine().SetMedia(HostPath(IncludeTrailingBackslash(ExeDir()) + "vcd\\" + DemoDiscFolder +
                                   "\\05colours.avi"),
                          film);
    ModalResponder r;
    F().GetVirtualCDDataExecute(DemoDiscFolder, false);
    titles.push_back(DemoVideoTitleFile(ExeDir()));
  }
  // The demo title whose name holds Part.
  AnsiString TitleNamed(const char* Part)
  {
    for (const AnsiString& t : titles) {
      TPlayPackage p;
      if (p.LoadFromFile(t, false, 3) && p.GetHeaderValue("VolFileTitle").find(Part) != AnsiString::npos)
        return t;
    }
    ADD_FAILURE() << "no title " << Part;
    return AnsiString();
  }
  int TitleRow(const AnsiString& file)
  {
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
      if (SameFileName(F().TitleListFolder + F().lvTitles->Items()->Item(i)->SubItems()->Strings(3),
                       file))
        return i;
    return -1;
  }
  void SelectTitle(const AnsiString& file)
  {
    F().acOpenMokuji->Execute();
    const int row = TitleRow(file);
    ASSERT_GE(row, 0);
    F().lvTitles->ClearSelection();
    F().lvTitles->Items()->Item(row)->SetSelected(true);
    F().lvTitles->SetItemIndex(row);
  }
  // The title list's double click.
  void DoubleClick(const AnsiString& file)
  {
    ASSERT_NO_FATAL_FAILURE(SelectTitle(file));
    ModalResponder r;
    F().PlaySelectedTitle();
  }
  // The title list's "ひらく", then the first entry of a play-from menu of the menu it opens.
  void FromTheMenu(const AnsiString& file, TMenuItem* TForm1::*menu)
  {
    ASSERT_NO_FATAL_FAILURE(SelectTitle(file));
    ModalResponder r;
    r.ExpectPopup([this, menu](TPopupMenu&) -> TMenuItem* {
      TMenuItem* m = F().*menu;
      return m->Enabled() && m->Count() > 0 ? m->Items(0) : nullptr;
    });
    F().tbOpenSeleTitles->Click();
    EXPECT_EQ(r.Pending(), 0);
  }
  // "ひらく" → "順に再生" → "先頭から再生する".
  void FromTheTop(const AnsiString& file) { FromTheMenu(file, &TForm1::miAuto); }
  // The launcher's view button of the title, chosen for the learner the launcher knows.
  void FromTheLauncher(const AnsiString& file)
  {
    // The launcher's window is made by the main window's factory, with the learner it finds.
    ForceDirectories(DataDir() + "dic\\Taro");
    F().Windows = &windows;
    ModalResponder r;
    r.Expect("TfrmContentsTable", [file](FormDriver& d) {
      auto& t = static_cast<TfrmContentsTable&>(d.Form());
      for (int i = 0; i < t.Bars->RowCount(); ++i)
        for (TMySpeedButton* b : t.Bars->Rows(i)->Buttons)
          if (SameText(ExtractFileName(b->FileName), ExtractFileName(file)) && b->UsingMode == umListen) {
            t.ChooseButton(b);
            return mrNone;
          }
      ADD_FAILURE() << "no view button of " << file;
      return mrCancel;
    });
    PostMessage(Form1, Form1->ShowContentsTableMsg, 0, 0);
    Application->ProcessMessages();
    EXPECT_EQ(r.Pending(), 0);
    F().Windows = nullptr;
  }
  // 学習履歴: the learner Taro on the learner page, then the title's dictation record in the
  // history list, continued with its OK button.
  void FromTheLearningHistory(const AnsiString& file)
  {
    // The record as a dictation begun on the title earlier leaves it.
    ASSERT_TRUE(CreateLearnerFolder("Taro"));
    const AnsiString record =
        LearnerDiscFolder("Taro", F().DiscSerial) + ChangeFileExt(ExtractFileName(file), ".qvd");
    if (!FileExists(record)) {
      ASSERT_TRUE(F().CreateLearningHistoryFile(file, record));
    }
    TPlayPackage title;
    ASSERT_TRUE(title.LoadFromFile(file, false, 3));
    const AnsiString name = title.GetHeaderValue("VolFileTitle");
    F().Windows = &windows;
    ModalResponder r;
    r.Expect("TfrmDiaologue", [](FormDriver& d) {
      d.Click("btSelDicUser");
      return mrNone;
    });
    r.Expect("TfrmDicUser", [name](FormDriver& d) {
      auto& list = d.Get<TListView>("lvDicFiles");
      list.ClearSelection();
      for (int i = 0; i < list.Items()->Count(); ++i)
        if (list.Items()->Item(i)->Caption() == name)
          list.SetSelected(list.Items()->Item(i));
      EXPECT_TRUE(list.Selected()) << "no record of " << name;
      d.Click("btOK");
      return mrNone;
    });
    F().KeyLaunchMode(umGakushuRireki, 0);
    EXPECT_EQ(r.Pending(), 0);
    F().Windows = nullptr;
  }
  // The monitor's title menu, stopped first (the menu is not offered while a title plays), and
  // the title's lettered entry in it.
  void FromTheMonitorsTitleMenu(const AnsiString& file)
  {
    ASSERT_TRUE(M().Visible());
    M().acStop->Execute();
    ModalResponder r;
    r.ExpectPopup([file](TPopupMenu& menu) -> TMenuItem* {
      for (int i = 0; i < menu.Items()->Count(); ++i)
        if (SameFileName(menu.Items()->Items(i)->Hint(), file) && menu.Items()->Items(i)->OnClick)
          return menu.Items()->Items(i);
      return nullptr;
    });
    M().sbTitlePlay->Click();
    EXPECT_EQ(r.Pending(), 0);
  }
  // The track list "CD", then "一覧" and the title's track in the menu it opens.
  void TrackFromTheList(const AnsiString& file)
  {
    TPlayPackage p;
    ASSERT_TRUE(p.LoadFromFile(file, false, 3));
    const int track = p.Cards.Item(0).StartPos & 0xFF;
    F().acCDTrackBtn->Execute();
    ASSERT_EQ(F().PlaySource, 1);
    ModalResponder r;
    r.ExpectPopup([track](TPopupMenu& menu) -> TMenuItem* {
      const AnsiString number = Format("%3D", {track});
      for (int i = 0; i < menu.Items()->Count(); ++i)
        if (menu.Items()->Items(i)->Caption().compare(0, number.size(), number) == 0)
          return menu.Items()->Items(i);
      return nullptr;
    });
    F().sbPlayList->Click();
    EXPECT_EQ(r.Pending(), 0);
  }
  // What the picture pane paints: the picture field holds the phrase's picture file, its inner
  // picture is shown, and the middle of what it draws is the middle of that picture (the name
  // the monitor remembers says nothing of a picture left undrawn).
  void ExpectPictureShown(const AnsiString& picture)
  {
    TImageFieldEditable* field = M().PictureField;
    EXPECT_TRUE(SameFileName(field->ImageFile(), F().ExpandPicturePath(picture))) << field->ImageFile();
    EXPECT_TRUE(field->Showing());
    EXPECT_TRUE(field->Image()->Visible()) << "the picture pane is blank";
    const TRect shown = field->GetDisplayRect();
    ASSERT_GT(shown.Width(), 0);
    ASSERT_GT(shown.Height(), 0);
    TBitmap* view = field->Image()->Picture()->Bitmap();
    const TColor painted =
        view->Canvas()->Pixels((shown.Left + shown.Right) / 2, (shown.Top + shown.Bottom) / 2);
    TBitmap* source = field->SourceBitmap();
    const TColor loaded = source->Canvas()->Pixels(source->Width() / 2, source->Height() / 2);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 48; };
    EXPECT_TRUE(near(GetRValue(painted), GetRValue(loaded)) && near(GetGValue(painted), GetGValue(loaded)) &&
                near(GetBValue(painted), GetBValue(loaded)))
        << std::hex << "painted " << painted << ", the picture's middle " << loaded;
  }
  // The monitor closed with its own close button.
  void CloseTheMonitor()
  {
    if (M().Visible())
      M().acClose->Execute();
  }
};

// A hit of the search window is no road here: the window plays its hits with its own player and
// picture, and the monitor is not shown for them.
TEST_F(PlayRoads, EveryRoadLeavesTheMonitorOnTheTitleThatPlays)
{
  using Road = std::function<void(PlayRoads&, const AnsiString&)>;
  const auto playFrom = [](TMenuItem* TForm1::*menu) {
    return [menu](PlayRoads& t, const AnsiString& f) { t.FromTheMenu(f, menu); };
  };
  const struct {
    const char* name;
    Road road;
    // The road starts in the monitor still showing the other title.
    bool inTheMonitor;
    // The road offers the disc's film too (the launcher's table lists the disc's first titles).
    bool toTheFilm = true;
    // The road goes on with an exercise: the monitor asks the phrase of the play order's row,
    // shown as the exercise shows it (its sub text and picture by the exercise's own rules).
    bool exercise = false;
  } roads[] = {
      {"title list double click", [](PlayRoads& t, const AnsiString& f) { t.DoubleClick(f); }, false},
      {"順に再生 from the top", [](PlayRoads& t, const AnsiString& f) { t.FromTheTop(f); }, false},
      {"a track from 一覧", [](PlayRoads& t, const AnsiString& f) { t.TrackFromTheList(f); }, false},
      {"一回再生 of the play-from menu", playFrom(&TForm1::miOnce), false},
      {"繰返再生 of the play-from menu", playFrom(&TForm1::miRepeat), false},
      {"ページ再生 of the play-from menu", playFrom(&TForm1::miPlayPage), false},
      {"a title of the monitor's title menu",
       [](PlayRoads& t, const AnsiString& f) { t.FromTheMonitorsTitleMenu(f); }, true},
      {"the launcher's view button", [](PlayRoads& t, const AnsiString& f) { t.FromTheLauncher(f); }, false, false},
      {"学習履歴's continue", [](PlayRoads& t, const AnsiString& f) { t.FromTheLearningHistory(f); }, false, true, true},
  };
  const AnsiString words = TitleNamed("ことば");
  for (const auto& road : roads) {
    for (const char* name : {"あいさつ", "駅で", "色"}) {
      if (!road.toTheFilm && std::string(name) == "色")
        continue;
      SCOPED_TRACE(std::string(road.name) + " to " + name);
      // Another title played first, then stopped, the monitor closed unless the road starts there.
      ASSERT_NO_FATAL_FAILURE(FromTheTop(words));
      clock.Advance(1500);
      ASSERT_NE(M().MainText, "");
      if (!road.inTheMonitor)
        CloseTheMonitor();
      F().acStop->Execute();

      const AnsiString file = TitleNamed(name);
      TPlayPackage wanted;
      ASSERT_TRUE(wanted.LoadFromFile(file, false, 3));
      ASSERT_NO_FATAL_FAILURE(road.road(*this, file));
      // What the user sees once the title plays a moment: its first phrase, or in an exercise
      // the phrase asked first.
      clock.Advance(300);
      if (road.exercise) {
        for (int i = 0; i < 30 && M().MainText.empty(); ++i)
          clock.Advance(100);
        const int row = F().lvForPlay->ItemIndex();
        ASSERT_GE(row, 0);
        ASSERT_LT(row, static_cast<int>(F().PlayOrder.size()));
        const TPlayCardItem asked = wanted.Cards.Item(F().PlayOrder[static_cast<std::size_t>(row)]);
        EXPECT_FALSE(Trim(M().MainText).empty());
        EXPECT_NE(DecodeLineBreaks(asked.MainText).find(Trim(M().MainText)), AnsiString::npos) << M().MainText;
        EXPECT_EQ(M().lbMonitor->Caption(), Format("%D/%D", {row + 1, wanted.Cards.Count()}));
      } else {
        const TPlayCardItem first = wanted.Cards.Item(0);
        for (int i = 0; i < 30 && M().MainText != DecodeLineBreaks(first.MainText); ++i)
          clock.Advance(100);
        EXPECT_EQ(M().MainText, DecodeLineBreaks(first.MainText));
        EXPECT_NE(M().SubText.find(first.SubText), AnsiString::npos) << M().SubText;
        EXPECT_EQ(M().PictureFile.empty(), first.Picture.empty()) << M().PictureFile;
        if (!first.Picture.empty())
          ExpectPictureShown(first.Picture);
        EXPECT_EQ(M().lbMonitor->Caption(), "1/" + std::to_string(wanted.Cards.Count()));
      }
      EXPECT_TRUE(M().Visible());
      // An exercise chosen now is this title's.
      EXPECT_TRUE(SameFileName(F().SelectedTitleFile, file)) << F().SelectedTitleFile;
      F().acStop->Execute();
      CloseTheMonitor();
      // Listening again after an exercise, as the mode menu's 再生 leaves it.
      F().SetUsingMode(umListen);
    }
  }
}

// A disc of sound titles and a film: a title written back keeps the time format of its own
// medium, whatever the player holds then. The film opened from the list leaves the player on no
// medium, whose time format is that of the sound files; the monitor's switch to another title
// then writes the film's title without asking.
TEST_F(PlayRoads, ATitleWrittenBackKeepsTheTimeFormatOfItsOwnMedium)
{
  const AnsiString film = TitleNamed("色");
  const auto at = std::find_if(titles.begin(), titles.end(),
                               [&](const AnsiString& t) { return SameFileName(t, film); });
  ASSERT_NE(at, titles.end());
  ASSERT_NO_FATAL_FAILURE(Open(static_cast<std::size_t>(at - titles.begin())));
  ASSERT_EQ(F().Package->TimeFormat, mtfFrames);
  ASSERT_NE(F().MainPlayer->MTimeFormat(), mtfFrames);
  {
    ModalResponder r;
    ASSERT_TRUE(M().SwitchTitle(TitleNamed("あいさつ")));
  }
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(film, false, 3));
  ASSERT_FALSE(written.GetHeaderValue("iAttribute").empty()) << "the film's title was not written";
  EXPECT_EQ(written.GetHeaderValue("TimeFormat"), "TFrame");
  EXPECT_EQ(written.TimeFormat, mtfFrames);
  EXPECT_EQ(written.Cards.Count(), 4);
}

// A sound title played together with the film's title takes the film's time format over with its
// phrases; written back over its file, it says the time format of its own medium, which its phrase
// lines are in. The open title then holds what its file holds: the time format written, so that a
// virtual track made afterwards is not marked in the frames of a medium it does not play from.
TEST_F(PlayRoads, ATitleWrittenBackHoldsTheTimeFormatItsFileSays)
{
  const AnsiString sound = TitleNamed("あいさつ");
  const AnsiString film = TitleNamed("色");
  F().acOpenMokuji->Execute();
  const int first = TitleRow(sound), second = TitleRow(film);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_LT(first, second) << "the sound title is to be read first";
  F().lvTitles->ClearSelection();
  F().lvTitles->SetItemIndex(first);
  F().lvTitles->Items()->Item(first)->SetSelected(true);
  F().lvTitles->Items()->Item(second)->SetSelected(true);
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrOk);
    F().PlaySelectedTitle();
  }
  ASSERT_TRUE(SameFileName(F().TitleFileName, sound));
  TPlayPackage alone;
  ASSERT_TRUE(alone.LoadFromFile(film, false, 3));
  ASSERT_GT(F().Package->Cards.Count(), alone.Cards.Count()) << "the film's phrases join the sound title's";
  {
    // 上書き保存.
    ModalResponder r;
    F().acFileOverWrite->Execute();
  }
  EXPECT_FALSE(F().IsTitleModified());
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(sound, false, 3));
  EXPECT_EQ(written.GetHeaderValue("TimeFormat"), "TMilliseconds");
  EXPECT_EQ(F().Package->TimeFormat, written.TimeFormat);
}

// The same title saved under a new name (名前を変える) becomes that file's title: it holds the
// time format written there, not the film's it took over.
TEST_F(PlayRoads, ATitleSavedUnderANewNameHoldsTheTimeFormatItsFileSays)
{
  const AnsiString sound = TitleNamed("あいさつ");
  const AnsiString film = TitleNamed("色");
  F().acOpenMokuji->Execute();
  const int first = TitleRow(sound), second = TitleRow(film);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_LT(first, second) << "the sound title is to be read first";
  F().lvTitles->ClearSelection();
  F().lvTitles->SetItemIndex(first);
  F().lvTitles->Items()->Item(first)->SetSelected(true);
  F().lvTitles->Items()->Item(second)->SetSelected(true);
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrOk);
    F().PlaySelectedTitle();
  }
  ASSERT_TRUE(SameFileName(F().TitleFileName, sound));
  ASSERT_EQ(F().Package->TimeFormat, mtfFrames) << "the film's time format is taken over";
  {
    ModalResponder r;
    r.Expect("TFileDialogForm", [](FormDriver& f) {
      f.SetText("FileName", "together");
      f.Click("OK");
      return mrNone;
    });
    r.ExpectResult("TInputQueryForm", mrOk);
    F().acFileSave->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  const AnsiString saved = F().TitleFileName;
  ASSERT_FALSE(SameFileName(saved, sound));
  EXPECT_FALSE(F().IsTitleModified());
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(saved, false, 3));
  EXPECT_EQ(written.GetHeaderValue("TimeFormat"), "TMilliseconds");
  EXPECT_EQ(F().Package->TimeFormat, written.TimeFormat);
}

}  // namespace
