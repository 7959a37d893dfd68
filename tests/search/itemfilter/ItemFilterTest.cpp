// The item-filter dialog against the fakes of the main window and the monitor: the mode table,
// the search page's results, the exercise pages, the transfer and copy pages, the menu, slide,
// sound-dictionary and picture pages.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Random.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/Menus.h"
#include "foundation/data/Consts.h"
#include "platform/ui/Animate.h"
#include "foundation/pictures/ImagePanel.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "search/itemfilter/VcdFolders.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/transfer/trainer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

// The widgets need the application object before the first dialog is made.
struct FilterUiApp {
  FilterUiApp() { EnsureUiApplication(); }
};

// The texts of the message boxes seen (the dialog itself has none).
std::vector<AnsiString> FilterSaid(const ModalResponder& r)
{
  std::vector<AnsiString> out;
  // Blank messages are dropped, so that an index into the result counts only the boxes that had a
  // text.
  for (const AnsiString& m : r.Messages())
    if (!m.empty())
      out.push_back(m);
  return out;
}

// Gives each test its own folder tree, clock, fakes and dialog. Tests that go through several
// cases usually replace the dialog with dlg.reset between them, while the fakes keep what the
// earlier case left, so a loop has to set again what it depends on.
class ItemFilter : public ::testing::Test {
protected:
  // The order of the members matters: they are built from top to bottom and destroyed in reverse.
  // The application comes before any widget, and the dialog comes last because it is given
  // pointers to main and monitor, so it goes away while they still exist.
  FilterUiApp app;
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TdgItemFilter> dlg{NewForm<TdgItemFilter>(nullptr, &main, &monitor)};

  // Looks the dialog up at each call, so a handler that captures the fixture also reaches the new
  // dialog after a dlg.reset.
  TdgItemFilter& D() { return *dlg; }
  // Shows the dialog; the handler sees it while it is up.
  int Show(ModalResponder& r, std::function<int(FormDriver&)> handler)
  {
    // The handler has to be registered first, since ShowModal does not return until the dialog
    // closes. A handler returns mrNone when its own clicks or keys have already closed the dialog,
    // and another result to have it closed with that one.
    r.Expect("TdgItemFilter", std::move(handler));
    return dlg->ShowModal();
  }
  static void WriteFile(const AnsiString& name, const std::string& bytes)
  {
    // The folder has to exist before the bytes can be written. Names are given in the Windows form
    // and HostPath turns them into a file of the test machine.
    ForceDirectories(ExtractFileDir(name));
    WriteHostBytes(HostPath(name), bytes);
  }
};

// ---- the mode table ------------------------------------------------------------------------

TEST_F(ItemFilter, ModesChooseTheirPageCaptionAndSize)
{
  struct Row {
    int mode;
    const char* page;
    const char* caption;
    int width, height;  // 0: computed, checked elsewhere
  };
  const Row rows[] = {
      {1, "tsNetLoad", "タイトルをネットからインストール", 578, 500},
      {3, "", "検索条件の設定", 649, 237},
      {5, "", "検索条件の設定", 649, 357},
      {8, "tsDictationCompleted", "終了しました", 720, 500},
      {9, "tsInstallTitle", "タイトルを読み込む", 340, 210},
      {11, "", "検索条件の設定", 493, 213},
      {13, "tsAutoMsg", "起動時メッセージ出力の切り替え", 362, 321},
      {14, "tsTrainer", "転送用ファイルの作成", 612, 321},
      {15, "tsSearchWords", "音の辞典を検出", 578, 500},
      {16, "tsShowPicIndex", "画像項目一覧", 493, 213},
      {17, "tsCopyTitle", "タイトルを他のプレーヤーオルバに送る", 0, 0},
      {19, "tsAutoCreateMuteTitleFromText", "無音タイトルの作成", 640, 500},
      {21, "tsDispMainText", "検索条件の設定", 400, 280},
      {23, "tsPopupMenuPanel", "リモコン用メニューのカスタマイズ", 600, 480},
      {24, "tsSlider", "紙芝居風に画像をめくる設定", 600, 480},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    // A fresh dialog for each row, so that no page, caption or size is left over from the mode
    // before.
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    ModalResponder r;
    // Mode 15 shows a message box when it finds no dictionary. Its answer is queued before SetMode
    // and before the dialog's own handler, as answers are used in the order they were queued.
    if (row.mode == 15)
      r.ExpectResult("", mrOk);  // no sound dictionary here
    D().SetMode(row.mode);
    Show(r, [&](FormDriver& f) {
      TTabSheet* page = D().PageControl1->ActivePage();
      // Modes whose row has an empty page name have no active page at all, so the null pointer is
      // turned into an empty name before the comparison.
      EXPECT_EQ(page ? page->Name() : AnsiString(), AnsiString(row.page));
      EXPECT_EQ(f.Caption(), AnsiString(row.caption));
      if (row.width > 0) {
        EXPECT_EQ(D().Width(), row.width);
        EXPECT_EQ(D().Height(), row.height);
      }
      // The dialog is centred for its final size, so this also fails if the position is worked out
      // before the size is changed.
      EXPECT_EQ(D().Left(), (Screen->Width() - D().Width()) / 2);
      EXPECT_EQ(D().Top(), (Screen->Height() - D().Height()) / 2);
      return mrCancel;
    });
  }
  // The search page: its group box plus 120; the copy page: from its controls' edges.
  dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
  {
    ModalResponder r;
    D().SetMode(0);
    Show(r, [&](FormDriver& f) {
      EXPECT_EQ(f.Caption(), AnsiString("検索条件の設定"));
      EXPECT_EQ(D().Width(), 493);
      EXPECT_EQ(D().Height(), D().gbItemFilter->Height() + 120);
      return mrCancel;
    });
  }
  dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
  {
    ModalResponder r;
    D().SetMode(17);
    Show(r, [&](FormDriver&) {
      // The right edge of gbCopySystems plus the left margin of rgCopyTitle: the margin on the
      // left is repeated on the right.
      EXPECT_EQ(D().ClientWidth(), D().gbCopySystems->Left() + D().gbCopySystems->Width() +
                                       D().rgCopyTitle->Left());
      EXPECT_EQ(D().ClientHeight(),
                D().sbCopyTitleHelp->Top() + D().sbCopyTitleHelp->Height() + 64);
      return mrCancel;
    });
  }
}

// Modes 4 and 22 share one page and differ in their captions, so the page name alone does not tell
// them apart.
TEST_F(ItemFilter, VirtualCDModesShowTheirPages)
{
  const struct {
    int mode;
    const char* page;
    const char* caption;
    int width;
  } rows[] = {{4, "tsVCD", "メディアファイルを仮想ＣＤに組み込む", 400},
              {6, "tsCDViewer", "ＣＤビューアー", 640},
              {22, "tsVCD", "無音の仮想ディスクを作成", 400}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    ModalResponder r;
    D().SetMode(row.mode);
    Show(r, [&](FormDriver& f) {
      EXPECT_EQ(D().PageControl1->ActivePage()->Name(), AnsiString(row.page));
      EXPECT_EQ(f.Caption(), AnsiString(row.caption));
      EXPECT_EQ(D().Width(), row.width);
      EXPECT_EQ(D().Height(), 500);
      return mrCancel;
    });
  }
  // The dialog of the last row is still alive after the loop, so this label is the one that mode
  // 22 gives the shared page.
  EXPECT_EQ(AnsiString("新しい名前を入力します"), D().lbTsVCD->Caption());
}

TEST_F(ItemFilter, ClosingPutsTheCurrentFolderBackToTheProgramFolder)
{
  // Both folders are made first, because a current folder can be set only if it exists.
  ForceDirectories(ExeDir());
  ForceDirectories("C:\\elsewhere");
  SetCurrentDir("C:\\elsewhere");
  ModalResponder r;
  D().SetMode(0);
  Show(r, [](FormDriver&) { return mrCancel; });
  // ExeDir ends with a backslash and the current folder is reported without one, so it is cut off
  // before comparing.
  EXPECT_EQ(GetCurrentDir(), ExcludeTrailingBackslash(ExeDir()));
}

// ---- mode 0 ---------------------------------------------------------------------------------

TEST_F(ItemFilter, SearchPageReturnsWordsAndBoxesOnOkAndCancel)
{
  // Both answers go through the same steps, because the words and boxes are handed back on cancel
  // too. The two rounds differ just in the result and in what happens to the drop-down list.
  for (int answer : {mrOk, mrCancel}) {
    SCOPED_TRACE(answer);
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    TStringList words;
    words.Add("train");
    words.Add("Kyoto");
    TItemFilterChoice given;
    // Three fields differ from the defaults. The others are left alone so that the checks after
    // closing also cover the defaults, such as Cond1 0 and a ticked main text.
    given.Word1 = "train";
    given.InComment = false;
    given.Direction = 2;
    D().SetMode(0);
    D().SetRecentWords(words);
    D().SetFilterChoice(given);
    ModalResponder r;
    const int result = Show(r, [&](FormDriver& f) {
      EXPECT_EQ(f.Text("cbIFWord1"), AnsiString("train"));
      EXPECT_TRUE(f.Control("cbIFWord2").Enabled());
      // The and/or choice needs two words, so it stays disabled until the second box has a text.
      EXPECT_FALSE(f.Control("rbIFOr").Enabled());
      // The blanks are deliberate: FilterChoice returns the word trimmed as "station", while the
      // drop-down list keeps it as typed, "  station ".
      f.SetText("cbIFWord2", "  station ");
      EXPECT_TRUE(f.Control("rbIFOr").Enabled());
      f.Click("rbIFOr");
      f.Select("cbIFCond2", 1);
      f.SetChecked("cbSearchInTack", false);
      // The whole-word option starts unticked here, so one Alt+W leaves it ticked in the choice
      // read below.
      f.Key('W', TShiftState() << ssAlt);
      f.Click(answer == mrOk ? "btItemFilterOK" : "btItemFilterCansel");
      return mrNone;
    });
    EXPECT_EQ(result, answer);
    const TItemFilterChoice c = D().FilterChoice();
    EXPECT_EQ(c.Word1, AnsiString("train"));
    EXPECT_EQ(c.Word2, AnsiString("station"));
    EXPECT_EQ(c.Cond1, 0);
    EXPECT_EQ(c.Cond2, 1);
    EXPECT_FALSE(c.AndMode);
    EXPECT_TRUE(c.WholeWord);
    EXPECT_FALSE(c.MatchCase);
    EXPECT_TRUE(c.InMainText);
    EXPECT_FALSE(c.InComment);
    EXPECT_FALSE(c.InTack);
    EXPECT_EQ(c.Direction, 2);
    // Only the search button puts a new word on top of the drop-down list.
    EXPECT_EQ(D().cbIFWord2->Items()->Strings(0),
              AnsiString(answer == mrOk ? "  station " : "train"));
    // The first word is already in the list, so it stays at two entries even after the search
    // button.
    EXPECT_EQ(D().cbIFWord1->Items()->Count(), 2);
  }
}

TEST_F(ItemFilter, SearchPageEnablesTheSecondWordOnlyAfterAFirst)
{
  D().SetMode(0);
  // An empty list of recent words leaves the first box blank, which is the starting point for the
  // disabled controls below.
  D().SetRecentWords(TStringList());
  ModalResponder r;
  Show(r, [&](FormDriver& f) {
    EXPECT_EQ(f.Text("cbIFWord1"), AnsiString());
    for (const char* name : {"cbIFWord2", "cbIFCond1", "cbIFCond2", "rbIFAnd", "rbIFOr"})
      EXPECT_FALSE(f.Control(name).Enabled()) << name;
    f.SetText("cbIFWord1", "a");
    EXPECT_TRUE(f.Control("cbIFWord2").Enabled());
    f.SetText("cbIFWord2", "left");
    // Emptying the first word disables the second box but does not erase it: "left" is still in
    // FilterWord2 after the dialog has closed.
    f.SetText("cbIFWord1", "");
    EXPECT_FALSE(f.Control("cbIFWord2").Enabled());
    EXPECT_FALSE(f.Control("cbIFCond1").Enabled());
    // A word already in the list in another case is not added again.
    D().cbIFWord1->Items()->Add("Kyoto");
    f.SetText("cbIFWord1", "KYOTO");
    f.SetChecked("cbSearchInTag", false);
    // The button that offers the speakers is shown only while the speakers' box is ticked.
    EXPECT_FALSE(f.Control("sbTag").Visible());
    f.SetChecked("cbSearchInTag", true);
    EXPECT_TRUE(f.Control("sbTag").Visible());
    f.Click("btItemFilterOK");
    return mrNone;
  });
  EXPECT_EQ(D().FilterWord2, AnsiString("left"));
  EXPECT_EQ(D().cbIFWord1->Items()->Count(), 1);
}

TEST_F(ItemFilter, AltCAndAltWToggleTheOptionsInEveryMode)
{
  // The slide page is used here to show that the two shortcuts do not depend on the search page
  // being open.
  D().SetMode(24);
  ModalResponder r;
  Show(r, [&](FormDriver& f) {
    f.Key('C', TShiftState() << ssAlt);
    EXPECT_TRUE(D().cbIsUpper->Checked());
    // Pressed twice, so the option is back to unticked, whereas the single Alt+C before it leaves
    // its option ticked.
    f.Key('W', TShiftState() << ssAlt);
    f.Key('W', TShiftState() << ssAlt);
    EXPECT_FALSE(D().cbIsWord->Checked());
    // Escape closes the dialog with mrCancel by itself, hence the mrNone from the handler.
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  EXPECT_EQ(D().ModalResult(), mrCancel);
}

TEST_F(ItemFilter, CastButtonOffersTheTitlesSpeakers)
{
  TPlayCardList cards;
  TPlayCardItem a, b;
  // One card has its tag line in quotes and the other does not; both forms have to be read. Tom
  // stands in both cards but is offered once, in the order of first appearance.
  a.DataText = "\"TAG=Tom,Ann\"";
  b.DataText = "TAG=Tom";
  cards.AddRec(a);
  cards.AddRec(b);
  main.Phrases = &cards;
  D().SetMode(0);
  D().SetFilterChoice(TItemFilterChoice());
  ModalResponder r;
  std::vector<AnsiString> offered;
  // Plays the user's part in the popup menu: it notes the captions and returns the second item,
  // Ann, which then becomes the first search word.
  r.ExpectPopup([&](TPopupMenu& menu) {
    for (int i = 0; i < menu.Items()->Count(); ++i)
      offered.push_back(menu.Items()->Items(i)->Caption());
    return menu.Items()->Items(1);
  });
  Show(r, [&](FormDriver& f) {
    f.Click("sbTag");
    return mrCancel;
  });
  EXPECT_EQ(offered, (std::vector<AnsiString>{"Tom", "Ann"}));
  EXPECT_EQ(D().FilterWord1, AnsiString("Ann"));
}

// ---- mode 9 ---------------------------------------------------------------------------------

TEST_F(ItemFilter, InstallPageRunsTheMainWindowsInstallAndTicks)
{
  // The label moves by a random step, so a fixed seed makes the run repeatable.
  SetRandSeed(7);
  for (bool installed : {true, false}) {
    SCOPED_TRACE(installed);
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    main.InstallAnswer = installed;
    std::vector<AnsiString> ticker;
    int lastLeft = 0;
    // Runs inside the main window's install call, while the click on the button is still being
    // handled. The moving animation, the hidden button and the ticker can be seen at no other time
    // in this test.
    main.OnInstall = [&] {
      EXPECT_TRUE(D().aniOrvaCD->Active());
      EXPECT_FALSE(D().btInstallTitle->Visible());
      for (int i = 0; i < 4; ++i) {
        lastLeft = D().lbInstallTitle->Left();
        // Moves the virtual clock far enough for the ticker to run, without real waiting. Each
        // advance must shift the label by 1 to 3 pixels.
        clock.Advance(300);
        ticker.push_back(D().lbInstallTitle->Caption());
        const int step = D().lbInstallTitle->Left() - lastLeft;
        EXPECT_TRUE(step >= 1 && step <= 3) << step;
      }
    };
    D().SetMode(9);
    ModalResponder r;
    const int result = Show(r, [&](FormDriver& f) {
      EXPECT_EQ(f.Text("lbInstallTitle"),
                AnsiString("これから、この Quodisc のタイトルを読み込みます"));
      EXPECT_EQ(f.Text("btInstallTitle"), AnsiString("はい"));
      EXPECT_FALSE(D().StatusBar1->Visible());
      // The same button is used twice. The first click runs the install and comes back with a new
      // caption and the animation stopped; the second one closes the dialog.
      f.Click("btInstallTitle");
      EXPECT_EQ(f.Text("btInstallTitle"), AnsiString("終了しました"));
      EXPECT_FALSE(D().lbInstallTitle->Visible());
      EXPECT_FALSE(D().aniOrvaCD->Active());
      f.Click("btInstallTitle");
      return mrNone;
    });
    // The answer of the install decides the result, even though the button reads the same after a
    // failure.
    EXPECT_EQ(result, installed ? mrOk : mrCancel);
    ASSERT_EQ(ticker.size(), 4u);
    for (const AnsiString& t : ticker) {
      // The fixed beginning is 13 characters long; what follows it changes from tick to tick, and
      // the last character is a double quote.
      EXPECT_EQ(t.substr(0, 13), AnsiString("now loading _"));
      EXPECT_EQ(t.back(), '"');
      EXPECT_TRUE(t.find("@ﾉ") != AnsiString::npos || t.find("＠ノ") != AnsiString::npos) << t;
    }
  }
}

// ---- modes 2, 20 and 8 ---------------------------------------------------------------------

TEST_F(ItemFilter, ChartKeepsSlicesWithMarksAndNeverANegativeShare)
{
  D().SetMode(2);
  D().AddChartSlice("残り", 0.4, 255);
  // A negative share is raised to zero and the slice is kept rather than dropped, so the slices
  // after it keep their places and its mark reads 0 %.
  D().AddChartSlice("不正解", -0.1, 0xFFFF);
  D().AddChartSlice("正解", 0.6, 0x8000);
  const std::vector<TPieSlice>& s = D().Chart1->Slices();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].Color, 255);
  EXPECT_DOUBLE_EQ(s[1].Share, 0.0);
  EXPECT_EQ(s[2].Label, AnsiString("正解"));
  EXPECT_EQ(D().Chart1->MarkText(0), AnsiString("残り 40 %"));
  EXPECT_EQ(D().Chart1->MarkText(1), AnsiString("不正解 0 %"));
  D().ClearChart();
  EXPECT_TRUE(D().Chart1->Slices().empty());
}

TEST_F(ItemFilter, KarutaSettingsApplyAndSaveAsDefaults)
{
  // The saved defaults of the monitor and the running values of the main window start out equal, 6
  // cards and alignment 0. That is why both buttons are disabled when the page opens.
  monitor.KarutaCountValue = 6;
  monitor.KarutaLimitValue = 9;
  monitor.KarutaAlignState = 0;
  main.KarutaCards = 6;
  main.KarutaAlign = 0;
  main.LaunchedMode = umKarutatori;
  // Saving as defaults also writes the values into the header of the open title, so the test needs
  // a package to look into.
  TPlayPackage open;
  main.Package = &open;
  D().SetMode(2);
  ModalResponder r;
  Show(r, [&](FormDriver& f) {
    // The upper bound is the monitor's limit, 9 here; the lower bound is 2.
    EXPECT_EQ(D().udCards->Max(), 9);
    EXPECT_EQ(D().udCards->Min(), 2);
    EXPECT_FALSE(D().sbApply->Enabled());
    EXPECT_FALSE(D().sbSaveAsInitial->Enabled());
    EXPECT_FALSE(D().rgVKeyCase->Visible());
    f.Select("rgKarutatokiAlignStyle", 1);
    EXPECT_TRUE(D().sbApply->Enabled());
    EXPECT_TRUE(D().sbSaveAsInitial->Enabled());
    // Applying brings the main window up to date but not the saved defaults, so the second button
    // stays enabled until it is clicked as well.
    f.Click("sbApply");
    EXPECT_FALSE(D().sbApply->Enabled());
    EXPECT_TRUE(D().sbSaveAsInitial->Enabled());
    // The key handler swallows a character by setting it to zero: 'x' becomes 0, while the digit
    // '7' passes unchanged.
    char key = 'x';
    D().edCradsKeyPress(D().edCrads, key);
    EXPECT_EQ(key, 0);
    key = '7';
    D().edCradsKeyPress(D().edCrads, key);
    EXPECT_EQ(key, '7');
    f.Click("sbSaveAsInitial");
    EXPECT_FALSE(D().sbSaveAsInitial->Enabled());
    // Index 0 stands for the random order. Nothing is clicked to apply it; the main window
    // receives it as the dialog closes, here with mrCancel.
    f.Select("rgDicOrder2", 0);
    return mrCancel;
  });
  EXPECT_EQ(monitor.KarutaAlignState, 1);
  EXPECT_EQ(main.KarutaAlign, 1);
  EXPECT_EQ(open.GetHeaderValue("KarutatoriAlign"), AnsiString("1"));
  EXPECT_EQ(open.GetHeaderValue("KarutatoriNum"), AnsiString("6"));
  // Closing mode 2 hands the order choice to the main window, whatever the answer.
  EXPECT_TRUE(main.RandomOrder);
}

TEST_F(ItemFilter, ATypedCardCountIsHeldToTheUpDownsRange)
{
  monitor.KarutaLimitValue = 20;
  main.LaunchedMode = umKarutatori;
  TPlayPackage open;
  main.Package = &open;
  // The mode is set once and the same dialog is then shown for each row, unlike in the tests that
  // make a new one each time.
  D().SetMode(2);
  const struct {
    const char* typed;
    // Below the range gives the lowest count and above it the limit: "0" and "1" become 2, and
    // "50" becomes 20. "00012" is within the range and is taken as 12.
    int taken;
  } rows[] = {{"0", 2}, {"1", 2}, {"50", 20}, {"00012", 12}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    // Both counts are put back before each row. Otherwise the row "1" could pass with the 2 left
    // behind by the row "0", without anything having been written.
    monitor.KarutaCountValue = 6;
    main.KarutaCards = 6;
    ModalResponder r;
    Show(r, [&](FormDriver& f) {
      f.SetText("edCrads", row.typed);
      f.Click("sbApply");
      f.Click("sbSaveAsInitial");
      // The box itself is rewritten with the value taken, so leading zeros and counts out of range
      // do not stay visible.
      EXPECT_EQ(AnsiString(std::to_string(row.taken)), f.Text("edCrads"));
      return mrCancel;
    });
    EXPECT_EQ(row.taken, monitor.KarutaCountValue);
    EXPECT_EQ(row.taken, main.KarutaCards);
    EXPECT_EQ(AnsiString(std::to_string(row.taken)), open.GetHeaderValue("KarutatoriNum"));
  }
}

TEST_F(ItemFilter, LaunchSettingsShowTheKeyboardGroupsForTypingModes)
{
  struct Row {
    int launched;
    bool keyboard, time, order;
  };
  // Launched mode 12 shows all three groups, mode 5 just the order, and umHojuwWrite none of them.
  const Row rows[] = {{umHojuwWrite, false, false, false}, {12, true, true, true},
                      {5, false, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.launched);
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    // The launched mode has to be in place before SetMode, which lays out the page by it.
    main.LaunchedMode = row.launched;
    D().SetMode(20);
    ModalResponder r;
    int plainHeight = 0;
    Show(r, [&](FormDriver&) {
      EXPECT_EQ(D().rgVKeyCase->Visible(), row.keyboard);
      EXPECT_EQ(D().rgDicTime->Visible(), row.time);
      EXPECT_EQ(D().rgDicOrder2->Visible(), row.order);
      EXPECT_FALSE(D().pnSaveAsInitial->Visible());
      // The height the dialog would need without the keyboard group: the frame around the page,
      // which is the whole height less the page's client height, plus the place where the hidden
      // save panel begins.
      plainHeight = D().Height() - D().tsDicProperties->ClientHeight() +
                    D().pnSaveAsInitial->Top();
      return mrCancel;
    });
    // With the keyboard group shown, the dialog is taller by that group's height and a gap of 8.
    EXPECT_EQ(D().Height(), row.keyboard ? plainHeight + D().rgVKeyCase->Height() + 8
                                         : plainHeight);
  }
}

TEST_F(ItemFilter, FillInExerciseAllRightAsksForAClearFirst)
{
  main.LaunchedMode = umHojuwWrite;
  D().SetMode(20);
  // A match of 100 stands for an exercise with every answer right, which is what makes the start
  // button refuse.
  D().SetChosenMatch(100);
  ModalResponder r;
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    // The message box opens inside this click and takes the next queued answer. Only then does the
    // handler go on and return the result that the click left, so the dialog ends with mrCancel
    // instead of starting.
    f.Click("btDicStart");
    return D().ModalResult();
  });
  r.ExpectResult("", mrOk);
  EXPECT_EQ(D().ShowModal(), mrCancel);
  ASSERT_EQ(FilterSaid(r).size(), 1u);
  EXPECT_EQ(FilterSaid(r)[0], AnsiString("演習は すべて正解しています\r\n\r\n"
                                        "履歴をクリアしてから 始めてください\r\n\r\n"));
}

// Builds the finished-exercise page anew for each summary and returns its memo. The dialog is
// never shown, since the texts are ready as soon as mode 8 is set.
class SummaryPage : public ItemFilter {
protected:
  AnsiString Memo(bool nothingLeft, const TDictationSummary& s)
  {
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    // This interval appears in the note at the end of the memo, whereas the 30 passed in the next
    // line is the waiting time in the other texts.
    monitor.UpdateIntervalValue = 20;
    // Has to come before SetMode(8), after which the memo is read.
    D().SetExerciseFinished(30, "Taro", "ディクテーション", s, nothingLeft);
    D().SetMode(8);
    return D().Memo1->Text();
  }
};

TEST_F(SummaryPage, MemoTextsByteForByte)
{
  TDictationSummary s;
  // The average match is taken over the answered questions, 170 / 2 = 85 %, but the tries over all
  // questions, 5 / 4 = 1.25.
  s.ScoreSum = 170;
  s.AnsweredCount = 2;
  s.QuestionCount = 4;
  s.TrySum = 5;
  // The head and the tail are the same in both memos. With something left to practise, a block
  // that repeats the 85 % and the 30 minutes stands between them.
  const AnsiString tail =
      "         (( 注意 ))\r\n\r\n 更新間合い時間 20 分以内の結果は記録されません\r\n\r\n"
      "\r\n\r\nこのタイトルでもう一度はじめから ディクテーション をするには\r\n\r\n"
      "[ メインパネル/メニュー/ディクテーション/Taro ]\r\n\r\n"
      "を開いて、このタイトルの学習結果を削除するか\r\n\r\n"
      "現在のユーザー名 [ Taro ] 以外を登録して使いましょう\r\n\r\n";
  const AnsiString head = "このタイトルでの ディクテーション は一通り終了しました\r\n\r\n"
                          "--- 現在までの成績 ---  平均一致度 85 %\r\n\r\n";
  EXPECT_EQ(Memo(true, s), head + tail);
  // With nothing left to repeat the page tells the user how long to wait, using the 30 from
  // SetExerciseFinished.
  EXPECT_TRUE(D().lbMsgInterval->Visible());
  EXPECT_EQ(D().lbMsgInterval->Caption(),
            AnsiString("続けるには\r\nあと 30 分ほど\r\nお待ちください"));
  EXPECT_EQ(Memo(false, s), head +
                                "一致度が 85 % 以下で\r\n\r\n"
                                "再生間合いが 30 分以下のものを続けて練習することはできます\r\n\r\n"
                                "つづけますか？\r\n\r\n\r\n\r\n\r\n" +
                                tail);
  EXPECT_FALSE(D().lbRepeatSoon->Visible());
  EXPECT_EQ(D().lbDicPerfect->Caption(), AnsiString("85 %"));
  // One score with its shadow, not the score twice.
  EXPECT_EQ(D().lbDicPerfect2->Left(), D().lbDicPerfect->Left() - 2);
  EXPECT_EQ(D().lbDicPerfect2->Top(), D().lbDicPerfect->Top() - 2);
  EXPECT_EQ(D().lbRepeat->Caption(), AnsiString("1.25 回"));
  EXPECT_EQ(D().Caption(), AnsiString("終了しました"));
}

TEST_F(SummaryPage, NoQuestionsGiveZeroes)
{
  // With no answers and no questions both averages would divide by zero; the page has to show
  // plain zeroes instead.
  Memo(false, TDictationSummary());
  EXPECT_EQ(D().lbDicPerfect->Caption(), AnsiString("0 %"));
  EXPECT_EQ(D().lbRepeat->Caption(), AnsiString("0.00 回"));
}

// Puts a learning record on disk and points the main window at it, so that the clear button of the
// summary page has a real file to remove.
class HistoryClear : public ItemFilter {
protected:
  const AnsiString record = "C:\\Orva\\dic\\Taro\\a.qvd";
  void SetUp() override
  {
    WriteFile(record, "old");
    main.RecordFile = record;
    main.TitleFile = "C:\\Orva\\a.qvc";
  }
  // The dialog first, then the boxes its clear button shows, answered in order.
  int ClickClear(ModalResponder& r, std::initializer_list<int> answers)
  {
    D().SetMode(8);
    r.Expect("TdgItemFilter", [&](FormDriver& f) {
      f.Click("btDictationForceContinue");
      // If the click has closed the dialog, mrNone leaves its result alone. If it is still open,
      // mrCancel closes it, so a caller that gets mrCancel knows that nothing was cleared.
      return D().ModalResult() == mrNone ? mrCancel : mrNone;
    });
    for (int a : answers)
      r.ExpectResult("", a);
    return dlg->ShowModal();
  }
};

TEST_F(HistoryClear, DeletesOrKeepsANumberedCopyAndClosesWithAbort)
{
  // The main window's choice decides what becomes of the old record: 0 deletes it, 1 keeps it
  // under the name a[1].qvd. In both cases the original name is free afterwards.
  for (int choice : {0, 1}) {
    SCOPED_TRACE(choice);
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    // The first round has removed the record, so the second one needs it again.
    WriteFile(record, "old");
    main.HistoryClearChoiceValue = choice;
    // Emptied so that the last call checked below cannot be one left from the round before.
    main.Calls.clear();
    ModalResponder r;
    EXPECT_EQ(ClickClear(r, {mrYes}), mrAbort);
    EXPECT_FALSE(FileExists(record));
    EXPECT_EQ(FileExists("C:\\Orva\\dic\\Taro\\a[1].qvd"), choice == 1);
    EXPECT_TRUE(D().HistoryCleared());
    // After the old record is gone a new history is asked for, with the title first and the
    // record's path second, and nothing is called on the main window after that.
    EXPECT_EQ(main.Calls.back(), "CreateLearningHistoryFile(C:\\Orva\\a.qvc," + record + ")");
    // The page is brought up to date too: one slice for what remains and no record file named.
    ASSERT_EQ(D().Chart1->Slices().size(), 1u);
    EXPECT_EQ(D().Chart1->Slices()[0].Label, AnsiString("残り"));
    EXPECT_EQ(D().lbDicFile->Caption(), AnsiString("なし"));
  }
}

TEST_F(HistoryClear, NoLeavesEverythingAndAFailureSaysWhy)
{
  {
    ModalResponder r;
    // No leaves the dialog open, so mrCancel comes from ClickClear and not from the button.
    EXPECT_EQ(ClickClear(r, {mrNo}), mrCancel);
    EXPECT_TRUE(FileExists(record));
  }
  // A folder that refuses changes keeps the file. (The super-user is refused nothing, so that
  // half needs an ordinary user.)
  if (geteuid() == 0)
    GTEST_SKIP() << "a folder's permissions do not bind the super-user";
  const std::string folder = HostPath("C:\\Orva\\dic\\Taro");
  // Deleting a file needs write permission on its folder, not on the file, so taking it from the
  // folder is enough to make the deletion fail.
  chmod(folder.c_str(), 0555);
  {
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    ModalResponder r;
    // Two boxes this time: Yes to the question, then OK to the message about the failure. The
    // dialog stays open after it.
    EXPECT_EQ(ClickClear(r, {mrYes, mrOk}), mrCancel);
    ASSERT_EQ(FilterSaid(r).size(), 2u);
    EXPECT_EQ(FilterSaid(r)[1],
              record + "\r\n\r\nを削除できませんでした\r\n\r\n"
                       "他のプロセスがこのファイルを利用していたり、ファイルの属性が削除禁止に"
                       "なっていませんか？");
    EXPECT_FALSE(D().HistoryCleared());
  }
  // Gives the folder its write permission back, so that it can be changed and removed again.
  chmod(folder.c_str(), 0755);
  EXPECT_TRUE(FileExists(record));
}

// ---- mode 24 --------------------------------------------------------------------------------

TEST_F(ItemFilter, SlideKeysCycleTheGroupsWithAndWithoutNextTime)
{
  // The two rounds stand for the two callers. The main window hands over its current values and
  // gets the next-time group; for the monitor that group is left out, so the groups are cycled
  // without it.
  for (bool monitorCaller : {false, true}) {
    SCOPED_TRACE(monitorCaller);
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    D().SetMode(24);
    if (monitorCaller)
      D().HideSliderNextTime();
    else
      D().SetSliderChoice(2, 5, 0);
    ModalResponder r;
    const int result = Show(r, [&](FormDriver& f) {
      // The focus is on a single radio button and not on its group, so the buttons of each group
      // are compared with the active control. The result is empty if none of them has the focus.
      auto groupOf = [&]() -> AnsiString {
        for (TRadioGroup* g : {D().rgSliderType, D().reSliderDir, D().rgSliderTempo,
                               D().rgSliderSetting})
          for (int i = 0; i < g->ButtonCount(); ++i)
            if (D().ActiveControl() == g->Buttons(i))
              return g->Name();
        return AnsiString();
      };
      EXPECT_EQ(D().rgSliderType->Items()->Count(), 8);
      EXPECT_EQ(D().reSliderDir->Items()->Strings(5), AnsiString("下"));
      EXPECT_EQ(D().rgSliderTempo->Items()->Strings(2), AnsiString("もっとゆっくり"));
      EXPECT_EQ(groupOf(), AnsiString("rgSliderType"));
      EXPECT_FALSE(D().rgSliderSetting->Enabled());
      // 2 and 8 on the number pad move down and up within a group, 6 and 4 move to the next and
      // the previous group.
      f.Key(VK_NUMPAD2);
      EXPECT_EQ(D().rgSliderType->ItemIndex(), 3);
      // The next-time choice makes sense only when something differs from the values handed over.
      // Type 3 against the given 2 enables it, but never for the monitor.
      EXPECT_EQ(D().rgSliderSetting->Enabled(), !monitorCaller);
      f.Key(VK_NUMPAD6);
      EXPECT_EQ(groupOf(), AnsiString("reSliderDir"));
      f.Key(VK_NUMPAD8);
      // One step up from index 5, the entry for down, gives 4.
      EXPECT_EQ(D().reSliderDir->ItemIndex(), 4);
      f.Key(VK_NUMPAD6);
      f.Key(VK_NUMPAD6);
      // Two steps on from the direction pass the tempo. They reach the next-time group where it is
      // offered, and otherwise wrap round to the type.
      EXPECT_EQ(groupOf(), AnsiString(monitorCaller ? "rgSliderType" : "rgSliderSetting"));
      f.Key(VK_NUMPAD4);
      // One step back gives the tempo in both rounds: from the next-time group it is the
      // neighbour, and from the type it is reached by wrapping round.
      EXPECT_EQ(groupOf(), AnsiString(monitorCaller ? "rgSliderTempo" : "rgSliderTempo"));
      if (!monitorCaller) {
        // Chosen on purpose, to show that going back to type 2 and direction 5 not only disables
        // the group but also resets it to 0.
        D().rgSliderSetting->SetItemIndex(1);
        // Back to the values of the main window: the next-time choice goes off again.
        f.Select("rgSliderType", 2);
        f.Select("reSliderDir", 5);
        EXPECT_FALSE(D().rgSliderSetting->Enabled());
        EXPECT_EQ(D().rgSliderSetting->ItemIndex(), 0);
        // Return accepts the dialog, while the decimal key of the number pad, used in the other
        // round, cancels it.
        f.Key(VK_RETURN);
      } else {
        f.Key(VK_DECIMAL);
      }
      return mrNone;
    });
    EXPECT_EQ(result, monitorCaller ? mrCancel : mrOk);
  }
}

// ---- mode 23 --------------------------------------------------------------------------------

TEST_F(ItemFilter, MenuRowsMoveAndTheAvailableListSortsOnceARowComesBack)
{
  D().SetMode(23);
  // Deliberately out of order, so that the test can tell the caller's order from a sorted one.
  for (const char* c : {"Zeta", "alpha", "Beta"})
    D().AddOffered(c, 0, 32);
  D().AddChosen("Moon", 7, 31);
  D().AddChosen("Sun", 8, 31);
  auto captions = [](TListView* v) {
    std::vector<AnsiString> out;
    for (int i = 0; i < v->Items()->Count(); ++i)
      out.push_back(v->Items()->Item(i)->Caption());
    return out;
  };
  ModalResponder r;
  Show(r, [&](FormDriver& f) {
    EXPECT_EQ(captions(D().lvPopupMenuSrc), (std::vector<AnsiString>{"Zeta", "alpha", "Beta"}));
    // Row 0 is taken twice: once Zeta has left, alpha is the first row. Each row goes to the end
    // of the chosen list.
    D().lvPopupMenuSrc->SetItemIndex(0);
    f.Click("Button22");
    D().lvPopupMenuSrc->SetItemIndex(0);
    f.Click("Button22");
    EXPECT_EQ(captions(D().lvPopupMenuDst),
              (std::vector<AnsiString>{"Moon", "Sun", "Zeta", "alpha"}));
    // Still the caller's order: nothing has been put back yet.
    EXPECT_EQ(captions(D().lvPopupMenuSrc), (std::vector<AnsiString>{"Beta"}));
    D().lvPopupMenuDst->SetItemIndex(3);
    f.Click("Button24");
    // The selection moves up together with its row, which is why repeated clicks carry the same
    // row further: alpha goes 3, 2, 1, 0, and the fourth click finds it at the top already and
    // changes nothing.
    EXPECT_EQ(D().lvPopupMenuDst->ItemIndex(), 2);
    f.Click("Button24");
    f.Click("Button24");
    f.Click("Button24");
    EXPECT_EQ(captions(D().lvPopupMenuDst),
              (std::vector<AnsiString>{"alpha", "Moon", "Sun", "Zeta"}));
    // Zeta is the last row, so Button25 leaves it there, and Button23 then sends that same row
    // back to the available list.
    D().lvPopupMenuDst->SetItemIndex(3);
    f.Click("Button25");
    f.Click("Button23");
    EXPECT_EQ(captions(D().lvPopupMenuSrc), (std::vector<AnsiString>{"Beta", "Zeta"}));
    f.Click("Button28");
    EXPECT_TRUE(captions(D().lvPopupMenuDst).empty());
    // The order goes by character code, so the capitals come before the small letters and alpha
    // stands last.
    EXPECT_EQ(captions(D().lvPopupMenuSrc),
              (std::vector<AnsiString>{"Beta", "Moon", "Sun", "Zeta", "alpha"}));
    D().lvPopupMenuSrc->SetItemIndex(1);
    f.Click("Button22");
    return mrNone;
  });
  ASSERT_EQ(D().ChosenCount(), 1);
  EXPECT_EQ(D().ChosenCaption(0), AnsiString("Moon"));
  // Moon has been sent back and chosen again, and still carries the number it was added with.
  EXPECT_EQ(D().ChosenData(0), 7);
}

TEST_F(ItemFilter, MovingARowOntoItselfOrFromNowhereDoesNothing)
{
  D().AddChosen("A", 1, 0);
  D().AddChosen("B", 2, 0);
  D().MovePopupRow(D().lvPopupMenuDst, 1, D().lvPopupMenuDst, 1);
  // Row 5 does not exist in a list of two, so nothing may be moved and nothing added to the other
  // list.
  D().MovePopupRow(D().lvPopupMenuDst, 5, D().lvPopupMenuSrc, 0);
  EXPECT_EQ(D().ChosenCount(), 2);
  EXPECT_EQ(D().lvPopupMenuSrc->Items()->Count(), 0);
  // A target past the end lands on the last place.
  D().MovePopupRow(D().lvPopupMenuDst, 0, D().lvPopupMenuDst, 9);
  EXPECT_EQ(D().ChosenCaption(1), AnsiString("A"));
}

// ---- mode 15 --------------------------------------------------------------------------------

// A disc's description as the program writes it (compressed), with its code made of the prefix;
// the disc's title folder is C:\discs\<prefix>\.
void MakeDisc(TFakeMainWindow& Main, const AnsiString& Folder, const AnsiString& Prefix)
{
  // Registers a disc without media files, reads back the code written for it and tells the fake
  // main window which title folder belongs to that code. The function returns void because the
  // ASSERT inside it can leave only such a function.
  ForceDirectories(Folder);
  TStringList none;
  RegisterMediaFiles(Folder + "\\vcd.ini", &none, Prefix, ExeDir());
  // The code holds more than the prefix, so it has to be read from the file; only its beginning,
  // such as "GW1-", can be foretold.
  const AnsiString code = DescriptionCode(Folder + "\\vcd.ini");
  ASSERT_EQ(0u, code.find("G" + Prefix + "-"));
  Main.DiscTitlePaths[code] = "C:\\discs\\" + Prefix + "\\";
}

TEST_F(ItemFilter, OneSoundDictionaryIsChosenAfterASecond)
{
  MakeDisc(main, ExeDir() + "vcd\\rack\\words", "W1");
  MakeDisc(main, ExeDir() + "vcd\\rack\\plain", "P1");
  // Of the two discs only W1 has this file in its title folder, and that is what makes it a sound
  // dictionary. The list therefore has a single entry.
  WriteFile("C:\\discs\\W1\\WordsDic.dat", "x");
  D().SetMode(15);
  ModalResponder r;
  const int result = Show(r, [&](FormDriver&) {
    EXPECT_EQ(D().lbSearchWords->Items()->Count(), 1);
    // A single dictionary is accepted without a click once 1000 on the clock have passed: at 999
    // the dialog is still open, and one more closes it with mrOk.
    clock.Advance(999);
    EXPECT_EQ(D().ModalResult(), mrNone);
    clock.Advance(1);
    EXPECT_EQ(D().ModalResult(), mrOk);
    return mrNone;
  });
  EXPECT_EQ(result, mrOk);
  // The result is the folder of the disc under the program folder, with a closing backslash, and
  // not the title folder where WordsDic.dat was found.
  EXPECT_EQ(D().SelectedDictionary(), ExeDir() + "vcd\\rack\\words\\");
}

TEST_F(ItemFilter, TwoSoundDictionariesWaitForAChoice)
{
  for (const char* prefix : {"W1", "W2"}) {
    MakeDisc(main, ExeDir() + "vcd\\" + prefix, prefix);
    WriteFile(AnsiString("C:\\discs\\") + prefix + "\\WordsDic.dat", "x");
  }
  D().SetMode(15);
  ModalResponder r;
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    // With two entries the dialog does not choose by itself, even after twice the time that was
    // enough for one.
    clock.Advance(2000);
    EXPECT_EQ(D().ModalResult(), mrNone);
    // Without a selected row the button just shows the message, and the dialog stays open for
    // another try.
    f.Click("Button6");
    EXPECT_EQ(D().ModalResult(), mrNone);
    D().lbSearchWords->SetItemIndex(1);
    f.Click("Button6");
    return mrNone;
  });
  r.ExpectResult("", mrOk);
  EXPECT_EQ(D().ShowModal(), mrOk);
  EXPECT_EQ(FilterSaid(r), std::vector<AnsiString>{"音の辞典をひとつ選びましょう"});
  EXPECT_EQ(D().SelectedDictionary(), ExeDir() + "vcd\\W2\\");
}

// ---- mode 16 --------------------------------------------------------------------------------

TEST_F(ItemFilter, TwelvePicturesShowTheFirstTen)
{
  TPlayPackage pkg;
  // Fourteen cards with two repeats leave twelve different pictures: p0 and p2 to p12. The first
  // ten of them end with p10, the last name asked for.
  for (int i = 0; i < 14; ++i) {
    TPlayCardItem item;
    // The second and the last repeat an earlier one in another case.
    item.Picture = i == 1 ? AnsiString("P0.BMP") : i == 13 ? AnsiString("p5.bmp")
                                                           : "p" + std::to_string(i) + ".bmp";
    pkg.Cards.AddRec(item);
  }
  main.Package = &pkg;
  std::vector<AnsiString> asked;
  // Notes each reference and answers with an empty path, so the test needs no picture files and
  // still gets a panel for each picture.
  main.PicturePath = [&](const AnsiString& ref) {
    asked.push_back(ref);
    return AnsiString();
  };
  D().SetMode(16);
  D().SetSizeableToolWindow();
  ModalResponder r;
  Show(r, [&](FormDriver&) {
    EXPECT_EQ(D().BorderStyle(), bsSizeToolWin);
    return mrCancel;
  });
  ASSERT_EQ(D().PicPanels.size(), 10u);
  EXPECT_EQ(asked.front(), AnsiString("p0.bmp"));
  EXPECT_EQ(asked.back(), AnsiString("p10.bmp"));
  for (std::size_t i = 0; i < D().PicPanels.size(); ++i) {
    // The panels are stacked without gaps, 80 apart, so the tenth begins at 720.
    EXPECT_EQ(D().PicPanels[i]->Top(), static_cast<int>(80 * i));
    EXPECT_EQ(D().PicPanels[i]->Width(), 80);
  }
}

// ---- modes 14 and 17 ------------------------------------------------------------------------

class TransferPage : public ItemFilter {
protected:
  const AnsiString player = "C:\\Orva\\player\\";
  const AnsiString a = "C:\\Orva\\player\\titles\\d1\\a.qvc";
  const AnsiString b = "C:\\Orva\\player\\titles\\d1\\b.qvc";
  const AnsiString pic = "C:\\Orva\\player\\titles\\d1\\p.bmp";
  void SetUp() override
  {
    // The titles and the picture have to exist, as their contents are read into the transfer file.
    WriteFile(a, "title a");
    WriteFile(b, "title b");
    WriteFile(pic, "picture");
    // The entries in the transfer file are named relative to this folder, so a.qvc becomes
    // titles\d1\a.qvc.
    main.PlayerPath = player;
    main.SelectedTitles = {a, b};
    // The first list holds the related files that were found, the second the names of those that
    // were not. Only title a has a picture here.
    main.Related[a] = {{pic}, {}};
    D().SetMode(14);
    // One ticked row for each of the selected titles, in the same order.
    D().AddTrainerTitle("A", true);
    D().AddTrainerTitle("B", true);
    D().UpdateTrainerStatus();
    D().SetTrainerFileName("pack");
  }
  AnsiString Target() const { return ExeDir() + "upload\\pack.qvz"; }
};

TEST_F(TransferPage, WritesTheTickedTitlesThenTheirFilesAndOffersTheFolder)
{
  std::vector<std::string> opened;
  // The hook notes what would be opened instead of opening it. It refers to a local variable, so
  // it is taken out again before the test ends.
  SetShellOpenHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ModalResponder r;
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    EXPECT_EQ(D().StatusBar1->SimpleText(),
              AnsiString(" 2 個のタイトルを転送用ファイル <pack> にします"));
    EXPECT_EQ(f.Text("edTrainerDir"), ExeDir() + "upload");
    // Brings the picture of title a into the file. The summary then counts two titles and one
    // related file.
    f.SetChecked("cbIncludePic", true);
    f.Click("btTrainer");
    return mrNone;
  });
  // The first Yes answers the summary and starts the writing; the second accepts the offer to open
  // the folder.
  r.ExpectResult("", mrYes);
  r.ExpectResult("", mrYes);
  EXPECT_EQ(D().ShowModal(), mrOk);
  SetShellOpenHook(nullptr);
  EXPECT_EQ(FilterSaid(r)[0], AnsiString("タイトル： 2 本\r\n\r\n画像など関連ファイル： 1 本\r\n\r\n"
                                        "作成ファイル名： pack\r\n\r\n作成先： ") +
                                 ExeDir() + "upload\r\n\r\n"
                                            "---------------------------------\r\n\r\n"
                                            "転送ファイルを作成します\r\n\r\n");
  TTrainFiles entries;
  AnsiString folderName;
  // The file is read back as a transfer file, which checks its format as well as the order: first
  // the titles, then the files that belong to them.
  ASSERT_TRUE(ReadTransferFile(Target(), entries, folderName));
  ASSERT_EQ(entries.Count(), 3);
  EXPECT_EQ(entries.Items(0)->FileName, AnsiString("titles\\d1\\a.qvc"));
  EXPECT_EQ(entries.Items(1)->FileName, AnsiString("titles\\d1\\b.qvc"));
  EXPECT_EQ(entries.Items(2)->FileName, AnsiString("titles\\d1\\p.bmp"));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TransferPage, UntickingEveryRowDisablesTheButton)
{
  ModalResponder r;
  Show(r, [&](FormDriver&) {
    // Both rows start ticked from SetUp, so these two calls leave none chosen.
    D().lbTrainer->ToggleByUser(0);
    D().lbTrainer->ToggleByUser(1);
    EXPECT_FALSE(D().btTrainer->Enabled());
    EXPECT_EQ(D().StatusBar1->SimpleText(), AnsiString("タイトルが選択されていません"));
    return mrCancel;
  });
}

TEST_F(TransferPage, AMissingPictureStopsBeforeTheQuestion)
{
  // Two missing names for title b, to show that they are all listed in one message instead of
  // stopping at the first.
  main.Related[b] = {{}, {"gone1.bmp", "gone2.jpg"}};
  ModalResponder r;
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    f.SetChecked("cbIncludePic", true);
    f.Click("btTrainer");
    return mrCancel;
  });
  // A single answer is queued: the message about the missing files. The summary question that the
  // other tests answer with Yes never comes.
  r.ExpectResult("", mrOk);
  D().ShowModal();
  EXPECT_EQ(FilterSaid(r),
            std::vector<AnsiString>{"以下のファイルが見つかりませんでした、作業を中止します\r\n\r\n"
                                    "gone1.bmp\r\ngone2.jpg\r\n"});
  EXPECT_EQ(r.Beeps(), 1);
  EXPECT_FALSE(FileExists(Target()));
}

TEST_F(TransferPage, AnExistingFileIsKeptUnlessOverwriteIsConfirmed)
{
  WriteFile(Target(), "earlier");
  ModalResponder r;
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    f.Click("btTrainer");
    // After No to overwriting the dialog is still open, so another name can be entered; the
    // handler has to close it itself.
    EXPECT_EQ(D().ModalResult(), mrNone);
    return mrCancel;
  });
  r.ExpectResult("", mrYes);
  r.ExpectResult("", mrNo);
  D().ShowModal();
  EXPECT_EQ(FilterSaid(r)[1], Target() + " と同じ名前のファイルがあります。上書きしますか？");
  EXPECT_EQ(ReadHostBytes(HostPath(Target())), "earlier");
}

TEST_F(TransferPage, AFailedWriteClosesWithCancelAndLeavesNoFile)
{
  // The second title was never written to disk. The failure thus comes after the first title could
  // be read, when the work has already begun.
  main.SelectedTitles = {a, "C:\\Orva\\player\\titles\\d1\\vanished.qvc"};
  ModalResponder r;
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    f.Click("btTrainer");
    return mrNone;
  });
  // Yes to the summary, then OK to the message about the failure.
  r.ExpectResult("", mrYes);
  r.ExpectResult("", mrOk);
  EXPECT_EQ(D().ShowModal(), mrCancel);
  EXPECT_EQ(FilterSaid(r).back(), AnsiString("失敗しました"));
  // A write that breaks off must not leave a partial file under the chosen name.
  EXPECT_FALSE(FileExists(Target()));
}

TEST_F(ItemFilter, CopyPageHandsBackTheTickedRows)
{
  D().SetMode(17);
  D().SetCopyTitleText("2 個");
  // One unticked and one ticked system file, so the result shows that the unticked row is left
  // out.
  D().AddCopySystemFile("orva.exe", false);
  D().AddCopySystemFile("play.dll", true);
  D().AddCopyHelpFile("help\\a.html", true);
  ModalResponder r;
  Show(r, [&](FormDriver& f) {
    EXPECT_EQ(f.Text("lbCopyTitle"), AnsiString("2 個"));
    // The second entry of the group means all titles and not just newer ones, hence OnlyNewer is
    // false below.
    f.Select("rgCopyTitle", 1);
    f.SetChecked("cbCopyBackup", false);
    f.SetChecked("cbCopyHelp", false);
    f.Click("Button12");
    return mrNone;
  });
  const TCopyTitleChoices c = D().CopyTitleChoices();
  EXPECT_FALSE(c.OnlyNewer);
  EXPECT_TRUE(c.Pictures);
  EXPECT_FALSE(c.Backups);
  EXPECT_TRUE(c.TitleFiles);
  EXPECT_EQ(c.SystemFiles, std::vector<AnsiString>{"play.dll"});
  EXPECT_FALSE(c.Help);
  // The help file's own row is still ticked, but with the help box off the list comes back empty.
  EXPECT_TRUE(c.HelpFiles.empty());
}

}  // namespace
