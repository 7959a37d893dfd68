// The play-from menus, the various plays, the page play, the capture mode and the volume steps.
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "MainWindowFixture.h"
#include "foundation/data/Consts.h"
#include "mainwindow/playfrom/VideoLayout.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "titledata/media/Mixer.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace playfrom_test {

// Builds play-from menus over list rows, clicks their entries and checks what the main window and
// the fake monitor were told. MakeTitle keeps the package's cards and the rows of lvPhrases equal
// in number, BuildPlayFromMenu turns rows into entries, and an entry's Tag carries its zero-based
// row back to the click handler. The various plays need the cards and the data state set before
// FillVariousPlays. Other tests cover volume, capture, edit mode and the video page, and
// SecondPlays opens a demo title with its media to check the exact start and end positions played.
class PlayFrom : public WithMainWindow {
protected:
  // A title of Count items whose main texts are "Phrase n", shown in lvPhrases.
  void MakeTitle(int Count, const AnsiString& Main = "", const AnsiString& Sub = "")
  {
    // Clearing first lets a test call this repeatedly on the same window; MakeTitle(0) leaves
    // neither cards nor rows.
    TPlayPackage& p = *F().Package;
    p.Cards.Clear();
    for (int i = 0; i < Count; ++i)
      p.Cards.Add(Main.empty() ? AnsiString("Phrase " + std::to_string(i + 1)) : Main, Sub, "", "",
                  0, 1000, 0, 0, "", 0);
    F().lvPhrases->Items()->SetCount(Count);
  }
  // Builds a pop-up play-from menu over lvPhrases; each chosen entry notes its tag.
  void Build(bool TrackStyle, TListView* RowView = nullptr)
  {
    // Only the view that supplies the rows can be changed; the other view passed on stays
    // lvPhrases.
    TListView* rows = RowView ? RowView : F().lvPhrases;
    F().BuildPlayFromMenu(
        &menu_, nullptr, rows, F().lvPhrases, TrackStyle,
        [this](TObject* s) { chosen_.push_back(static_cast<TMenuItem*>(s)->Tag()); },
        &F().Package->Cards);
  }
  TMenuItem* Top() { return menu_.Items(); }
  std::vector<std::string> Captions(TMenuItem* parent)
  {
    std::vector<std::string> out;
    for (int i = 0; i < parent->Count(); ++i)
      out.push_back(parent->Items(i)->Caption());
    return out;
  }

  // Reused by each Build of a test, so the builder has to replace the earlier entries and not add
  // to them.
  TPopupMenu menu_{nullptr};
  TMenuItem parent_{nullptr};
  // Zero-based rows in the order of the clicks, gathered over all the builds of a test.
  std::vector<int> chosen_;
};

TEST_F(PlayFrom, ThirtyTwoRowsAreDirectEntriesAfterTheTopEntry)
{
  MakeTitle(32);
  Build(false);
  TMenuItem* top = Top();
  // The top entry, a line, 32 rows, a line and the cancel entry.
  ASSERT_EQ(36, top->Count());
  EXPECT_EQ("先頭から再生する", top->Items(0)->Caption());
  EXPECT_TRUE(top->Items(0)->Default());
  EXPECT_TRUE(top->Items(1)->IsLine());
  EXPECT_EQ("  1  Phrase 1", top->Items(2)->Caption());
  EXPECT_EQ(" 32  Phrase 32", top->Items(33)->Caption());
  EXPECT_TRUE(top->Items(34)->IsLine());
  EXPECT_EQ("キャンセル", top->Items(35)->Caption());
  EXPECT_FALSE(top->Items(35)->OnClick);
  // With no row selected the first one became the selected one, and its entry is marked.
  EXPECT_EQ(0, F().lvPhrases->ItemIndex());
  EXPECT_TRUE(top->Items(2)->Checked());
  EXPECT_TRUE(top->Items(2)->Default());
  EXPECT_FALSE(top->Items(3)->Checked());
  EXPECT_EQ(10, top->Items(2)->ImageIndex());
  // Two entries, the top one and the line, stand before the rows, so entry 20 is row 18. The top
  // entry carries tag 0.
  top->Items(20)->Click();
  top->Items(0)->Click();
  EXPECT_EQ((std::vector<int>{18, 0}), chosen_);
}

TEST_F(PlayFrom, ThirtyThreeRowsMakeTwoGroupsTheSecondOfOneRow)
{
  MakeTitle(33);
  // The last row is selected, so the mark has to land in the second group, which holds that row
  // alone.
  F().lvPhrases->SetItemIndex(32);
  Build(false);
  TMenuItem* top = Top();
  // The top entry, the current entry, a line, two groups, a line and the cancel entry.
  ASSERT_EQ(7, top->Count());
  EXPECT_EQ("現在位置( 33 )から再生する", top->Items(1)->Caption());
  // Captions count from 1 and tags from 0, so row 33 of the caption is tag 32.
  EXPECT_EQ(32, top->Items(1)->Tag());
  EXPECT_EQ("  1 ～  32", top->Items(3)->Caption());
  EXPECT_EQ(32, top->Items(3)->Count());
  EXPECT_FALSE(top->Items(3)->Checked());
  EXPECT_EQ(" 33 ～  33", top->Items(4)->Caption());
  ASSERT_EQ(1, top->Items(4)->Count());
  EXPECT_TRUE(top->Items(4)->Checked());
  EXPECT_EQ(" 33  Phrase 33", top->Items(4)->Items(0)->Caption());
  top->Items(4)->Items(0)->Click();
  EXPECT_EQ(std::vector<int>{32}, chosen_);
}

TEST_F(PlayFrom, FiveThousandRowsStopAtRow4096InFourColumns)
{
  MakeTitle(5000);
  F().lvPhrases->SetItemIndex(1500);
  F().BuildPlayFromMenu(nullptr, &parent_, F().lvPhrases, F().lvPhrases, true, nullptr,
                        &F().Package->Cards);
  // A parent item gets no cancel entry: the top entry, the current one, a line, 128 groups.
  ASSERT_EQ(3 + 128, parent_.Count());
  EXPECT_EQ("現在位置( 1501 )から再生する", parent_.Items(1)->Caption());
  std::vector<int> breaks;
  int entries = 0;
  for (int g = 0; g < 128; ++g) {
    TMenuItem* group = parent_.Items(3 + g);
    entries += group->Count();
    // A bar break starts a new column. The group's caption begins with its first row number,
    // padded to four characters, which is what gets parsed here. A column holds 32 groups of 32
    // rows, 1024 in all, so breaks come at 1025, 2049 and 3073, and three breaks make four
    // columns.
    if (group->Break() == mbBarBreak)
      breaks.push_back(std::stoi(std::string(group->Caption()).substr(0, 4)));
    // Row 1500 falls in group 46, which covers the zero-based rows 1472 to 1503; no other group
    // may be marked.
    EXPECT_EQ(g == 1500 / 32, group->Checked()) << g;
  }
  EXPECT_EQ(4096, entries);
  EXPECT_EQ((std::vector<int>{1025, 2049, 3073}), breaks);
  EXPECT_EQ("4065 ～ 4096", parent_.Items(130)->Caption());
  // Track style puts the main text in brackets and the sub text after it. The sub text is empty
  // here, which leaves the two trailing spaces.
  EXPECT_EQ("4096 [Phrase 4096]  ", parent_.Items(130)->Items(31)->Caption());
}

TEST_F(PlayFrom, LongTextsAreCutAtFiftyBytesWithoutSplittingACharacter)
{
  const AnsiString sixty(60, 'a');
  MakeTitle(2, sixty);
  Build(false);
  // The fifty bytes count the text alone, without the number and spaces in front or the mark that
  // shows the cut.
  EXPECT_EQ("  1  " + sixty.substr(0, 50) + "･･", Top()->Items(2)->Caption());
  // A double-byte character across the 50th byte goes whole to the cut.
  const AnsiString wide = AnsiString(49, 'b') + "あいうえお";
  // The first wide character starts at byte 50 and runs past it, so only the 49 letters before it
  // remain.
  MakeTitle(2, wide);
  Build(false);
  EXPECT_EQ("  1  " + AnsiString(49, 'b') + "･･", Top()->Items(2)->Caption());
  // Exactly 50 bytes stay whole.
  MakeTitle(2, AnsiString(50, 'c'));
  Build(false);
  EXPECT_EQ("  1  " + AnsiString(50, 'c'), Top()->Items(2)->Caption());
}

TEST_F(PlayFrom, TheCurrentEntryNeedsASelectedRowAboveTheFirstAndAPlayingMode)
{
  MakeTitle(5);
  const struct {
    int row, mode;
    bool offered;
  } cases[] = {{0, 1, false}, {3, 1, true}, {3, 3, false}, {3, 5, false}};
  for (const auto& c : cases) {
    // A failure prints row and mode as one number: 31 is row 3 in mode 1.
    SCOPED_TRACE(c.row * 10 + c.mode);
    F().lvPhrases->SetItemIndex(c.row);
    F().UsingMode = c.mode;
    Build(false);
    // The comparison works both ways: where the current entry is not offered, another entry stands
    // second and its caption must differ.
    EXPECT_EQ(c.offered, Top()->Items(1)->Caption() == "現在位置( 4 )から再生する");
  }
}

TEST_F(PlayFrom, TextStyleFallsBackToSubTextThenCommentAndNumbersByItem)
{
  F().SetDataState(dstDiscRead | dstTitleOpen);
  TPlayPackage& p = *F().Package;
  // Three items, each with a different text filled: the sub text is shown between slashes, the EES
  // value of the data text in brackets, and the main text plain.
  p.Cards.Add("", "sub", "", "", 0, 1000, 0, 0, "", 0);
  p.Cards.Add("", "", "EES=note", "", 0, 1000, 0, 0, "", 0);
  p.Cards.Add("Main", "", "", "", 0, 1000, 0, 0, "", 0);
  F().lvPhrases->Items()->SetCount(3);
  // The rows of the play order refer to the items through it.
  F().PlayOrder = {2, 0, 1};
  F().lvForPlay->Items()->SetCount(3);
  // View row 1 is item 0 through the play order, so the mark belongs on the entry numbered 1,
  // which is entry 3 of the menu.
  F().lvForPlay->SetItemIndex(1);
  Build(false, F().lvForPlay);
  const std::vector<std::string> all = Captions(Top());
  // The current entry needs a selection above the first row in the marking view as well.
  ASSERT_EQ(7u, all.size());
  // Leaves out the top entry and line in front and the line and cancel entry behind. The numbers
  // are item index plus one, so the order 2, 0, 1 reads 3, 1, 2.
  EXPECT_EQ((std::vector<std::string>{"  3  Main", "  1  /sub/", "  2  [note]"}),
            std::vector<std::string>(all.begin() + 2, all.end() - 2));
  // The row selected in the rows' view is the one marked.
  EXPECT_TRUE(Top()->Items(3)->Checked());
  EXPECT_FALSE(Top()->Items(2)->Checked());
}

TEST_F(PlayFrom, TrackStyleShowsMainTextsOnlyWhenTheListHasThem)
{
  TPlayPackage& p = *F().Package;
  p.Cards.Add("", "one", "", "", 0, 1000, 0, 0, "", 0);
  p.Cards.Add("", "two", "", "", 0, 1000, 0, 0, "", 0);
  F().lvPhrases->Items()->SetCount(2);
  Build(true);
  EXPECT_EQ("  1  one", Top()->Items(2)->Caption());
  // Without a media file the entry shows the sound picture; an audio CD the CD picture.
  EXPECT_EQ(12, Top()->Items(2)->ImageIndex());
  // One main text is enough to change the whole list: the first item now shows empty brackets
  // although its own main text is still empty.
  p.Cards.SetMainText(1, "Two");
  F().CurrentDriveState = dsAudioCD;
  Build(true);
  EXPECT_EQ("  1 []  one", Top()->Items(2)->Caption());
  EXPECT_EQ("  2 [Two]  two", Top()->Items(3)->Caption());
  EXPECT_EQ(10, Top()->Items(2)->ImageIndex());
}

TEST_F(PlayFrom, AnEmptyViewLeavesTheMenuEmptyAndOneItemHasNoTopEntry)
{
  MakeTitle(3);
  Build(false);
  ASSERT_GT(Top()->Count(), 0);
  // The menu was filled just before, so a count of zero proves that building over an empty view
  // also removes the old entries.
  MakeTitle(0);
  Build(false);
  EXPECT_EQ(0, Top()->Count());
  MakeTitle(1);
  Build(false);
  // With a single row, playing from the top would be the same as that row's own entry, so the top
  // entry and its line are left out.
  EXPECT_EQ((std::vector<std::string>{"  1  Phrase 1", "-", "キャンセル"}), Captions(Top()));
}

TEST_F(PlayFrom, VolumeStepsStopAtZeroAndAtTheMaximum)
{
  TForm1& f = F();
  // Half of 5000 gives a step of 2500. From 1000 a step down would pass zero and from 64000 a step
  // up would reach 66500, so both are held at the ends.
  f.tbVolume->SetLineSize(5000);
  f.SetVolume(1000);
  EXPECT_TRUE(f.acVolDown->Enabled());
  f.acVolDown->Execute();
  EXPECT_EQ(0, f.GetVolume());
  EXPECT_EQ(0, f.tbVolume->Position());
  EXPECT_FALSE(f.acVolDown->Enabled());
  EXPECT_TRUE(f.acVolUp->Enabled());
  // Executing again at the end must not carry the value below zero or wrap it round.
  f.acVolDown->Execute();
  EXPECT_EQ(0, f.GetVolume());
  f.SetVolume(64000);
  f.acVolUp->Execute();
  EXPECT_EQ(65535, f.GetVolume());
  EXPECT_FALSE(f.acVolUp->Enabled());
  f.acVolUp->Execute();
  EXPECT_EQ(65535, f.GetVolume());
  // The monitor's bar is given the limited volume, not the sum before limiting.
  EXPECT_EQ("SetVolumeBar(65535,1,0)", monitor_.CallsOf("SetVolumeBar").back());
  // A step is half the bar's line size.
  f.SetVolume(30000);
  f.acVolUp->Execute();
  EXPECT_EQ(32500, f.GetVolume());
}

TEST_F(PlayFrom, TheVolumeKeysMoveTheBarOfAnOpenCard)
{
  TForm1& f = F();
  f.tbVolume->SetLineSize(5000);
  f.SetVolume(30000);
  {
    // Whoever opens a card, it is the card the volume keys reach while it exists.
    std::unique_ptr<TfrmCard> card(new TfrmCard(nullptr));
    // The global already points at the new card once the constructor has run, before FormCreate is
    // called.
    ASSERT_EQ(card.get(), frmCard);
    card->FormCreate(card.get());
    f.acVolUp->Execute();
    EXPECT_EQ(32500, card->tbVolume->Position());
    f.acVolDown->Execute();
    EXPECT_EQ(30000, card->tbVolume->Position());
  }
  // Destroying the card has to clear the global, or the next volume step would reach for a card
  // that no longer exists.
  EXPECT_EQ(nullptr, frmCard);
  // The step up and the step down cancelled each other, so this one starts from 30000 and now
  // moves the main window's volume.
  f.acVolUp->Execute();
  EXPECT_EQ(32500, f.GetVolume());
}

TEST_F(PlayFrom, VolumeGoesToTheWaveLineForMediaDiscsAndTheCDLineOtherwise)
{
  TForm1& f = F();
  f.MainPlayer->SetMediaType(mtVirtualCD);
  f.SetVolume(1234);
  EXPECT_EQ(1234, GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT));
  EXPECT_EQ("SetWaveVolumeBar(1234)", monitor_.CallsOf("SetWaveVolumeBar").back());
  f.MainPlayer->SetMediaType(mtAudioCD);
  f.SetVolume(4321);
  EXPECT_EQ(4321, f.GetCDMixerVolume());
  // The wave line keeps its earlier 1234, which shows that the CD volume went to its own line
  // only.
  EXPECT_EQ(1234, GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT));
  // The bar moved by the user sets the volume.
  f.tbVolume->SetPosition(777);
  EXPECT_EQ(777, f.GetVolume());
}

TEST_F(PlayFrom, CaptureTakesCDTracksWithAutoPauseAndDisablesIt)
{
  TForm1& f = F();
  f.SetDataState(dstDiscRead);
  f.sbGetRange->SetDown(true);
  // The handler is called directly, with the button already down.
  f.sbGetRange->OnClick(f.sbGetRange);
  EXPECT_TRUE(f.CaptureMode);
  EXPECT_EQ(1, f.PlaySource);
  EXPECT_TRUE(f.AutoPause);
  EXPECT_FALSE(f.acAutoPause->Enabled());
  // Auto pause is locked only while capture lasts; leaving capture gives the action back.
  f.SetCaptureMode(false);
  EXPECT_TRUE(f.acAutoPause->Enabled());
}

TEST_F(PlayFrom, TheVariousPlaysAreFilledWithTheItemsAndSetTheirManner)
{
  TForm1& f = F();
  MakeTitle(3);
  f.SetDataState(dstDiscRead | dstTitleOpen);
  f.FillVariousPlays();
  EXPECT_TRUE(f.miVariousPlays->Enabled());
  // Text style: the title's items with the top entry.
  ASSERT_EQ(5, f.mi3StepSpeaking->Count());
  EXPECT_EQ("  2  Phrase 2", f.mi3StepSpeaking->Items(3)->Caption());
  EXPECT_EQ(5, f.miPlayPage->Count());
  ModalResponder r;
  f.mi3StepSpeaking->Items(3)->Click();
  EXPECT_EQ(2, f.PlaySource);
  EXPECT_EQ(1, f.lvPhrases->ItemIndex());
  EXPECT_EQ(5, f.Tempo);
  EXPECT_EQ(-1, f.PlayInterval);
  EXPECT_TRUE(f.PullUpOn);
  EXPECT_FALSE(f.CoverUpOn);
  EXPECT_EQ("SetPlayMode(1)", monitor_.CallsOf("SetPlayMode").back());
  // Looks through all the calls, since the place of this one among the others is not fixed by the
  // test.
  EXPECT_NE(monitor_.Calls.end(),
            std::find(monitor_.Calls.begin(), monitor_.Calls.end(), "SaveViewState"));
  // Entry 2 is the first row. The interval changes from the -1 of the play before to 0, so a
  // leftover value would show.
  f.miRepeatAfter->Items(2)->Click();
  EXPECT_EQ(0, f.PlayInterval);
  f.miShadowingLight->Items(4)->Click();
  EXPECT_EQ("SetPlayMode(8)", monitor_.CallsOf("SetPlayMode").back());
  EXPECT_EQ(2, f.lvPhrases->ItemIndex());
  f.miShadowSpeaking->Items(2)->Click();
  EXPECT_TRUE(f.ShadowText);
  f.miMuteOpen->Items(2)->Click();
  EXPECT_EQ("SetPlayMode(0)", monitor_.CallsOf("SetPlayMode").back());
  EXPECT_FALSE(f.Muted);
}

TEST_F(PlayFrom, PagePlayHasTheMonitorPlayThePageHalfASecondLater)
{
  TForm1& f = F();
  MakeTitle(3);
  f.SetDataState(dstDiscRead | dstTitleOpen);
  f.FillVariousPlays();
  // Entry 4 is row 2. The selection and the play source change at once; only the monitor's play
  // waits for the timer.
  f.miPlayPage->Items(4)->Click();
  EXPECT_EQ(2, f.lvPhrases->ItemIndex());
  EXPECT_EQ(2, f.PlaySource);
  EXPECT_TRUE(monitor_.CallsOf("PlayThisPage").empty());
  clock_.Advance(499);
  // One millisecond short of the half second, still nothing. The next millisecond brings the call,
  // and a further second brings no second one, so the timer fires once for each click.
  EXPECT_EQ(0, std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "PlayThisPage"));
  clock_.Advance(1);
  EXPECT_EQ(1, std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "PlayThisPage"));
  clock_.Advance(1000);
  EXPECT_EQ(1, std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "PlayThisPage"));
}

TEST_F(PlayFrom, WithoutItemsTheVariousPlaysAreDisabledAndEmpty)
{
  TForm1& f = F();
  // No title was made, so there are no items to fill the menus with.
  f.FillVariousPlays();
  EXPECT_FALSE(f.miVariousPlays->Enabled());
  EXPECT_FALSE(f.miPlayPage->Enabled());
  EXPECT_EQ(0, f.mi3BeatsPlay->Count());
}

TEST_F(PlayFrom, TheModeMenuOpensWithTheVariousPlaysFilled)
{
  TForm1& f = F();
  MakeTitle(2);
  f.SetDataState(dstDiscRead | dstTitleOpen);
  // The hook stands in for showing the menu and returns no chosen item, so the test does not wait
  // for a user. The earlier hook goes back right after the pop-up.
  const TPopupMenuHook previous = SetPopupMenuHook([](TPopupMenu&, int, int) { return nullptr; });
  f.pmMenus->Popup(0, 0);
  SetPopupMenuHook(previous);
  // The plain plays head the menu, over the page play and the various plays.
  TMenuItem* top = f.pmMenus->Items();
  // Compared as pointers, so the places are checked whatever the captions say.
  const TMenuItem* order[] = {f.miVTAuto, f.miVTOnce, f.miBarVTOnce,    f.miOnce,      f.miAuto,
                              f.miRepeat, f.miPlayPage, f.miVariousPlays, f.miBarPlayPage};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(order[i], top->Items(i)) << i;
  // The test never calls FillVariousPlays itself, so the top entry, the line and the two rows come
  // from opening the menu.
  EXPECT_EQ(4, f.miShadowSpeaking->Count());
}

TEST_F(PlayFrom, ThePlainPlaysPlayFromTheirEntryInTheirManner)
{
  TForm1& f = F();
  MakeTitle(3);
  TPlayCards& tracks = f.Package->VirtualTracks;
  tracks.Clear();
  tracks.Add(" 0:00", "", "", "", 0, 1000, 0, 0, "", 0);
  tracks.Add(" 0:01", "", "", "", 1000, 2000, 0, 0, "", 0);
  // The view's row count has to match the two tracks added above.
  f.lvVCDTrack->Items()->SetCount(2);
  f.SetDataState(dstDiscRead | dstTitleOpen | dstVirtualTracks);
  f.FillVariousPlays();
  // Each phrase play from its own entry, in its own play mode, from the phrase list.
  const struct {
    TMenuItem* Item;
    int Mode;
  } phrases[] = {{f.miOnce, 0}, {f.miAuto, 1}, {f.miRepeat, 2}};
  for (const auto& p : phrases) {
    ASSERT_TRUE(p.Item->Enabled());
    ASSERT_EQ(5, p.Item->Count());
    // Moves to another source before each click, so the 2 checked below comes from the click and
    // not from the round before.
    f.SetPlaySource(4);
    p.Item->Items(3)->Click();
    EXPECT_EQ(2, f.PlaySource);
    EXPECT_EQ(1, f.lvPhrases->ItemIndex());
    EXPECT_EQ("SetPlayMode(" + std::to_string(p.Mode) + ")", monitor_.CallsOf("SetPlayMode").back());
  }
  // The virtual tracks: pausing after each, or straight through.
  ASSERT_TRUE(f.miVTOnce->Enabled());
  ASSERT_TRUE(f.miVTAuto->Enabled());
  f.miVTOnce->Items(3)->Click();
  EXPECT_EQ(4, f.PlaySource);
  EXPECT_EQ(1, f.lvVCDTrack->ItemIndex());
  EXPECT_EQ("SetPlayMode(4)", monitor_.CallsOf("SetPlayMode").back());
  // Entry 2 is the first track, so the selection has to move back from row 1 to row 0.
  f.miVTAuto->Items(2)->Click();
  EXPECT_EQ(0, f.lvVCDTrack->ItemIndex());
  EXPECT_EQ("SetPlayMode(3)", monitor_.CallsOf("SetPlayMode").back());

  // One track is the whole title: nothing to play from. Background music takes them all away.
  tracks.Delete(1);
  f.lvVCDTrack->Items()->SetCount(1);
  // The menus do not follow the list by themselves; they are filled again after each change so
  // that the new state shows.
  f.FillVariousPlays();
  EXPECT_FALSE(f.miVTOnce->Enabled());
  EXPECT_TRUE(f.miVTAuto->Enabled());
  f.BackMusicOn = true;
  f.FillVariousPlays();
  for (TMenuItem* item : {f.miVTOnce, f.miVTAuto, f.miOnce, f.miAuto, f.miRepeat})
    EXPECT_FALSE(item->Enabled()) << item->Name();
  f.BackMusicOn = false;
}

// The demo disc's media in the main player and its first title open as the play source.
class SecondPlays : public ::testing::Test {
protected:
  void SetUp() override
  {
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
    f_ = new TForm1(nullptr);
    // The global is set before AfterConstruction, in case code run from there reaches the window
    // through it.
    Form1 = f_;
    f_->Monitor = &monitor_;
    f_->AfterConstruction();
    TOrvaMediaPlayer* mp = f_->MainPlayer;
    TStringList media;
    ListDataFileMedia(ExeDir() + "vcd\\" + DemoDiscFolder + "\\vcd.ini", &media);
    mp->SetMediaType(mtVirtualCD);
    for (int i = 0; i < media.Count(); ++i) {
      // The paths listed from the ini file are relative to the program folder.
      const AnsiString file = ExeDir() + media[i];
      mp->AddMedia(file, GetMediaFileLength(file, false, nullptr), 0, mtfTrackMilliseconds);
    }
    f_->CurrentDriveState = dsVirtualCD;
    ASSERT_TRUE(f_->Package->LoadFromFile(DemoDiscTitleFiles(ExeDir()).at(0), false, 3));
    f_->SetDataState(dstDiscRead | dstTitleOpen);
    // The view does not take its rows from the loaded package, so the count is set by hand;
    // without it the tests could select no item.
    f_->lvPhrases->Items()->SetCount(f_->Package->Cards.Count());
    f_->SetPlaySource(2);
  }
  void TearDown() override
  {
    f_->Free();
    Form1 = nullptr;
  }

  TestRoot root_;
  TVirtualClock clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TForm1* f_ = nullptr;
};

TEST_F(SecondPlays, TheFirstAndTheLastSecondOfTheSelectedItem)
{
  f_->lvPhrases->SetItemIndex(1);
  const TPlayCardItem item = f_->Package->Cards.Item(1);
  // The item must last longer than a second; otherwise the one-second ranges below would run past
  // its other end.
  ASSERT_GT(PosMilliseconds(item.EndPos) - PosMilliseconds(item.StartPos), 1000);
  f_->acSecPlayTop->Execute();
  EXPECT_EQ(item.StartPos, f_->MainPlayer->MStartPos());
  // A position holds a track and a time within it, so the second is added to the milliseconds and
  // the track is put back. An item starting at 500 ms would end its first second at 1500 ms of the
  // same track.
  EXPECT_EQ(MakePos(TrackOfPos(item.StartPos), PosMilliseconds(item.StartPos) + 1000),
            f_->MainPlayer->MEndPos());
  EXPECT_EQ(102u, f_->PlayControlState);
  EXPECT_TRUE(f_->Timer1->Enabled());
  // Two seconds let the one-second play run out before the last second is asked for.
  clock_.Advance(2000);
  f_->acSecPlayTail->Execute();
  EXPECT_EQ(MakePos(TrackOfPos(item.EndPos), PosMilliseconds(item.EndPos) - 1000),
            f_->MainPlayer->MStartPos());
  EXPECT_EQ(item.EndPos, f_->MainPlayer->MEndPos());
  // Nothing is selected in another play source's list: nothing plays.
  f_->SetPlaySource(5);
  // Kept to compare with: a start position that has not moved shows that the action began no new
  // play.
  const int start = f_->MainPlayer->MStartPos();
  f_->acSecPlayTop->Execute();
  EXPECT_EQ(start, f_->MainPlayer->MStartPos());
}

TEST_F(PlayFrom, TheVideoPageKeepsItsLayoutWithoutAPictureAndLocksTheItemMoves)
{
  TForm1& f = F();
  f.pnFloatingVideo->SetBounds(10, 20, 300, 200);
  // The page's handlers are called directly, so the page need not be brought to the front.
  f.tsVideo->OnShow(f.tsVideo);
  EXPECT_TRUE(f.pnFloatingVideo->Visible());
  EXPECT_EQ(f.MainPlayer, f.VideoPagePanel->Player());
  for (TAction* a : {f.acItemTop, f.acItemBottom})
    if (a) {
      EXPECT_FALSE(a->Enabled());
    }
  // No video open: nothing to take the shape from.
  f.tsVideo->OnResize(f.tsVideo);
  EXPECT_EQ(10, f.pnFloatingVideo->Left());
  EXPECT_EQ(20, f.pnFloatingVideo->Top());
  EXPECT_EQ(300, f.pnFloatingVideo->Width());
  EXPECT_EQ(200, f.pnFloatingVideo->Height());
  f.tsVideo->OnHide(f.tsVideo);
  // Hiding the page takes the player away from the panel again, undoing what showing it did.
  EXPECT_EQ(nullptr, f.VideoPagePanel->Player());
  for (TAction* a : {f.acItemTop, f.acItemBottom})
    if (a) {
      EXPECT_TRUE(a->Enabled());
    }
}

TEST_F(PlayFrom, EditModeShowsTheEditPageAndKeepsTheUsersColumnWidths)
{
  TForm1& f = F();
  MakeTitle(3);
  f.SetDataState(dstDiscRead | dstTitleOpen | dstPlayOrderFilled);
  // A play order view and its flag are set up first, so the checks below prove that entering edit
  // mode drops both.
  f.PlayOrderView = f.lvPhrases;
  f.SetEditMode(true);
  EXPECT_TRUE(f.EditMode);
  EXPECT_EQ(nullptr, f.PlayOrderView);
  EXPECT_EQ(0, f.DataState & dstPlayOrderFilled);
  EXPECT_EQ(f.tsFrame, f.pcControl->ActivePage());
  EXPECT_EQ(82, f.pnMainCD->Height());
  EXPECT_TRUE(f.PanelLayout & 2);
  // Width zero hides the column while editing.
  EXPECT_EQ(0, f.lvPhrases->Column(1)->Width());
  // What the user sets stays through later switches.
  f.lvPhrases->Column(3)->SetWidth(123);
  f.sbGetRange->SetDown(true);
  // Capture is switched on while editing, so that leaving edit mode has something to end and a
  // pressed button to lift.
  f.SetCaptureMode(true);
  f.SetEditMode(false);
  EXPECT_FALSE(f.CaptureMode);
  EXPECT_FALSE(f.sbGetRange->Down());
  EXPECT_EQ(0, f.PanelLayout);
  EXPECT_EQ(f.tsTitleList, f.pcControl->ActivePage());
  f.SetEditMode(true);
  // The width set during the first edit survives leaving edit mode and coming back to it.
  EXPECT_EQ(123, f.lvPhrases->Column(3)->Width());
}

TEST(VideoPage, ThePanelTakesThePicturesShapeCentredInThePage)
{
  const struct {
    long long W, H, w, h;
    // The last two numbers are width and height. In the first case the scale is 270 / 240, the
    // width 320 * 270 / 240 = 360 and the left edge (640 - 360) / 2 = 140. In the second the
    // height is 360 * 400 / 640 = 225 and the top (300 - 225) / 2 = 37, rounded down.
    TRect bounds;
  } cases[] = {
      // A page wider than the picture: full height, centred across.
      {640, 270, 320, 240, TRect(140, 0, 360, 270)},
      // A page taller than the picture: full width, centred down.
      {400, 300, 640, 360, TRect(0, 37, 400, 225)},
      // The same shape fills the page.
      {320, 240, 640, 480, TRect(0, 0, 320, 240)},
  };
  for (const auto& c : cases) {
    TRect b;
    ASSERT_TRUE(VideoPageBounds(c.W, c.H, c.w, c.h, b));
    EXPECT_EQ(c.bounds, b);
  }
  TRect untouched(1, 2, 3, 4);
  for (const auto& z :
       {std::vector<long long>{640, 270, 0, 240}, {640, 270, 320, 0}, {0, 270, 320, 240}}) {
    // A zero side in either the picture or the page gives no shape to work with: the answer is
    // false and the rectangle passed in keeps its old values.
    EXPECT_FALSE(VideoPageBounds(z[0], z[1], z[2], z[3], untouched));
    EXPECT_EQ(TRect(1, 2, 3, 4), untouched);
  }
}

TEST_F(SecondPlays, ALinkCommandPlaysTheSelectedItemAlone)
{
  // Nothing selected: nothing plays.
  f_->lvPhrases->ClearSelection();
  // Called without a selection first, so the playing bit must still be clear afterwards.
  f_->PlayCurrentForLink();
  EXPECT_EQ(0u, f_->PlayControlState & pcsPlaying);
  f_->lvPhrases->SetItemIndex(2);
  f_->PlayCurrentForLink();
  const TPlayCardItem item = f_->Package->Cards.Item(2);
  EXPECT_EQ(item.StartPos, f_->MainPlayer->MStartPos());
  // The play ends with the selected item and does not run on into the next one.
  EXPECT_EQ(item.EndPos, f_->MainPlayer->MEndPos());
  EXPECT_FALSE(f_->PlayOrder.empty());
  // Without the main edit panel the monitor does not follow the player.
  EXPECT_EQ("SetSyncTimer(0)", monitor_.CallsOf("SetSyncTimer").back());
}

}  // namespace playfrom_test
