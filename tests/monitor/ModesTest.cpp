// The monitor's views by mode, F12, the guidance line and its timer, hover notices, closing, the
// title bar and the function-key bar, with a fake main window.
#include "monitor/dlgMonitorU.h"
#include "support/TestBytes.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/Screenshots.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// A set of modes written as the tables write it: "4-14, 16-23, 27".
std::set<int> Modes(const std::string& text)
{
  std::set<int> out;
  std::stringstream ss(text);
  std::string part;
  while (std::getline(ss, part, ',')) {
    const std::size_t dash = part.find('-');
    const int lo = std::stoi(part.substr(0, dash));
    const int hi = dash == std::string::npos ? lo : std::stoi(part.substr(dash + 1));
    for (int m = lo; m <= hi; ++m)
      out.insert(m);
  }
  return out;
}

// True when the text holds no double-byte character cut in two at its end.
bool WholeCharacters(const AnsiString& text)
{
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsLeadByte(text[i])) {
      if (i + 1 >= text.size())
        return false;
      ++i;
    }
  return true;
}

const AnsiString B = "  ◆ ";
const AnsiString E = ".     ";
const AnsiString Enter = "エンター [ Enter ] キー（リターンキー）";
const AnsiString CloseEsc = "この再生窓を閉じるには、エスケープ [ Esc ] キー";

class Modes_ : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  TFakeMainWindow main;
  TdlgMonitor* mon = nullptr;

  void SetUp() override
  {
    main.UsingModeValue = 1;
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    StandIns();
  }
  void TearDown() override { delete mon; }

  // The pieces other parts of the monitor make, where they are not made yet.
  void StandIns()
  {
    auto make = [this](auto*& field, TWinControl* parent, const char* name) {
      using T = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
      if (!field)
        field = NewControl<T>(mon, parent, name, 0, 0, 60, 20);
    };
    if (!mon->tsKarutatori)
      mon->tsKarutatori = NewTabSheet(mon, mon->pcTopMonitor, "tsKarutatori", "");
    if (!mon->tsGlidLists)
      mon->tsGlidLists = NewTabSheet(mon, mon->pcTopMonitor, "tsGlidLists", "");
    make(mon->gbLightDictation, mon->pnDictate, "gbLightDictation");
    make(mon->cbLightDicAutoNext, mon->gbLightDictation, "cbLightDicAutoNext");
    make(mon->cbLightDicUnderBar, mon->gbLightDictation, "cbLightDicUnderBar");
    make(mon->cbLightDicAutoRepeat, mon->gbLightDictation, "cbLightDicAutoRepeat");
    make(mon->cbLightDicCase, mon->gbLightDictation, "cbLightDicCase");
    make(mon->mmMessage, mon->pnDictate, "mmMessage");
    make(mon->sboxKarutatori, mon->tsKarutatori, "sboxKarutatori");
    make(mon->lbPerfect, mon->pnDictate, "lbPerfect");
    make(mon->lbPerfect2, mon->pnDictate, "lbPerfect2");
    make(mon->pnBtnDictate, mon->pnBase, "pnBtnDictate");
    make(mon->sbReplay, mon->pnBtnMonitor, "sbReplay");
    make(mon->sbPlayGoToTop, mon->pnBtnMonitor, "sbPlayGoToTop");
    make(mon->sbGothic, mon->pnBtnMonitor, "sbGothic");
    make(mon->sbMenu, mon->pnBtnMonitor, "sbMenu");
    make(mon->sbTitlePlay, mon->pnBtnMonitor, "sbTitlePlay");
    auto action = [this](TAction*& field, const char* name) {
      if (!field)
        field = NewAction(mon->ActionList1, name, name);
    };
    action(mon->acChangeSheet, "acChangeSheet");
    action(mon->acAutoPause, "acAutoPause");
    action(mon->acPlayBackward, "acPlayBackward");
    action(mon->acLoadRefile, "acLoadRefile");
  }
};

using MonitorViews = Modes_;

// Each view of the 53 shows the controls its sets give it, and only those.
TEST_F(MonitorViews, EveryModeShowsWhatItsSetsGive)
{
  const std::set<int> dictation = Modes("4-14, 16-23, 27, 38-40, 43-46, 50, 51");
  const std::set<int> karuta = Modes("15, 24-26, 28-37, 41, 42, 47-49, 52");
  const std::set<int> noMenu = Modes("4-7, 16-23, 27, 38-40, 50, 51");
  const std::set<int> high = Modes("4, 5, 8-14, 43-46");
  const std::set<int> full = Modes("6, 15, 23-26, 28-42, 47-49, 51, 52");
  const std::set<int> typing = Modes("8-14, 43-46");
  const std::set<int> options = Modes("4, 8-15, 24-26, 38, 39, 43-47, 51, 52");
  const std::set<int> autoNext = Modes("8-15, 24-26, 38, 39, 43-47, 51, 52");
  const std::set<int> noUnderBar = Modes("4, 15, 24-26, 38, 39, 47, 51, 52");
  const std::set<int> autoRepeat = Modes("4, 8-10, 14, 43, 44");
  const std::set<int> keyMemo = Modes("24-26, 28-31, 37, 41, 47, 52");
  const std::set<int> cardBox = Modes("24-26, 28-31, 37, 41, 47, 48, 52");
  const std::set<int> fonts = Modes("6, 7, 15-42, 48-52");
  const std::set<int> subFont = Modes("1, 4-14, 16-21, 23, 38-40, 43-46, 50, 51");
  const std::set<int> ctrlA = Modes("4-10, 14, 16-23, 27, 38-40, 43, 44, 50, 51");
  const std::set<int> buntou = Modes("4, 5, 7, 16-22, 27, 50");
  const std::set<int> wordBack = Modes("6, 23, 38-40, 51");
  // The karuta page deals its cards when it shows (tested with the game); here only the sets count.
  mon->tsKarutatori->OnShow = nullptr;
  mon->ShowForm();
  for (int m = 1; m <= 52; ++m) {
    main.Calls.clear();
    mon->SetBounds(10, 10, 700, 500);
    mon->SetMonitorMode(m);
    const bool exercise = m >= 4;
    SCOPED_TRACE("mode " + std::to_string(m));
    TTabSheet* page = dictation.count(m) ? mon->tsDictate
                      : karuta.count(m)  ? mon->tsKarutatori
                      : m == moGridLists ? mon->tsGlidLists
                                         : mon->tsMonitor;
    EXPECT_EQ(mon->pcTopMonitor->ActivePage(), page);
    EXPECT_EQ(mon->MainEdit->PopupMenu() == nullptr, noMenu.count(m) > 0);
    // The margins come back when the window hides.
    if (noMenu.count(m)) {
      EXPECT_FALSE(mon->pnMainLeft->Visible());
    }
    // The big score takes the view's row; the small one stays inside its one-button bar.
    EXPECT_EQ(mon->lbPerfect2->Top(), high.count(m) ? 62 : 32);
    EXPECT_LE(mon->lbPerfect->Top() + mon->lbPerfect->Height(), mon->lbPerfect->Parent()->Height());
    EXPECT_EQ(mon->Width() == Screen->Width() && mon->Left() == 0, full.count(m) > 0);
    EXPECT_EQ(mon->LightDictate->Visible(), typing.count(m) > 0);
    EXPECT_EQ(mon->VirtualKeyBoard->Visible(), typing.count(m) > 0);
    EXPECT_EQ(mon->AnswerEdit->Visible(), !typing.count(m));
    EXPECT_EQ(mon->gbLightDictation->Visible(), options.count(m) > 0);
    EXPECT_EQ(mon->cbLightDicAutoNext->Checked(), autoNext.count(m) > 0);
    EXPECT_EQ(mon->cbLightDicUnderBar->Enabled(), !noUnderBar.count(m));
    EXPECT_EQ(mon->cbLightDicAutoRepeat->Enabled(), autoRepeat.count(m) > 0);
    EXPECT_EQ(mon->cbLightDicCase->Enabled(), !options.count(m));
    EXPECT_EQ(mon->mmMessage->Visible(), keyMemo.count(m) > 0);
    EXPECT_EQ(mon->sboxKarutatori->Visible(), cardBox.count(m) > 0);
    EXPECT_EQ(Has(main.Calls, "SelectFontSizes(24,20)"), fonts.count(m) > 0);
    EXPECT_EQ(Has(main.Calls, "SetPlayInterval(0)"), m != moMonitor);
    EXPECT_EQ(mon->acSubFontSmall->Enabled(), subFont.count(m) > 0);
    EXPECT_EQ(mon->acSubFontBig->Enabled(), subFont.count(m) > 0);
    EXPECT_EQ(mon->acChangeSheet->Enabled(), ctrlA.count(m) > 0);
    EXPECT_EQ(mon->lbBuntou->Visible(), buntou.count(m) > 0);
    EXPECT_EQ(mon->lbBunmatu->Visible(), m == 4 || m == 5);
    EXPECT_EQ(mon->sbWordInputBack->Visible(), wordBack.count(m) > 0);
    EXPECT_FALSE(mon->sbWordInputBack->Enabled());
    EXPECT_EQ(mon->pnBtnMonitor->Visible(), !exercise);
    EXPECT_EQ(mon->pnFunctionKey->Visible(), !exercise);
    EXPECT_EQ(mon->pnBtnDictate->Visible(), exercise);
    EXPECT_EQ(mon->pnDictate->Visible(), exercise);
    EXPECT_TRUE(mon->pnTelop->Visible());
    EXPECT_EQ(mon->pnContCnt->Enabled(), m == moMonitor);
    EXPECT_EQ(mon->pnTimeDoc->Visible(), m <= 2);
    EXPECT_EQ(mon->acReplay->Visible(), m <= 3);
    EXPECT_EQ(mon->sbReplay->Visible(), m <= 3);
    EXPECT_EQ(mon->acShowChange->Enabled(), m <= 2);
    EXPECT_EQ(mon->acLoadRefile->Enabled(), m <= 2);
    EXPECT_EQ(mon->acShowMain->Enabled(), m <= 2);
    EXPECT_EQ(mon->acBold->Visible(), m == moMonitor);
    EXPECT_EQ(mon->sbGothic->Visible(), m == moGridLists);
  }
}

TEST_F(MonitorViews, TheCaseOptionStaysTickedOnceTickedAndOthersFollowTheirContext)
{
  mon->ShowForm();
  mon->cbLightDicCase->SetChecked(true);
  mon->SetMonitorMode(4);
  EXPECT_TRUE(mon->cbLightDicCase->Checked());
  mon->cbLightDicCase->SetChecked(false);
  mon->SetMonitorMode(8);
  EXPECT_TRUE(mon->cbLightDicCase->Checked());
  mon->cbLightDicCase->SetChecked(false);
  mon->SetMonitorMode(5);
  EXPECT_FALSE(mon->cbLightDicCase->Checked());

  // Auto-pause is offered in listening without the grid; the page plays unless the launcher
  // last ran the reading mode.
  main.UsingModeValue = 2;
  main.LaunchedMode = 2;
  mon->SetMonitorMode(1);
  EXPECT_FALSE(mon->acAutoPause->Visible());
  EXPECT_FALSE(mon->acPlayThisPage ? mon->acPlayThisPage->Visible() : false);
  main.UsingModeValue = 1;
  main.LaunchedMode = 1;
  mon->SetMonitorMode(1);
  EXPECT_TRUE(mon->acAutoPause->Visible());
  main.GridMode = true;
  mon->SetMonitorMode(1);
  EXPECT_FALSE(mon->acAutoPause->Visible());
}

TEST_F(MonitorViews, TheOperationBarSettingHidesBarsAndTheTelopOnlyOfTheNormalMonitor)
{
  mon->ShowForm();
  const struct {
    int setting, mode;
    bool buttons, telop;
  } cases[] = {{0, 1, true, true},  {1, 1, false, true}, {2, 1, false, false},
               {2, 2, false, true}, {2, 4, false, true}, {0, 4, false, true}};
  for (const auto& c : cases) {
    main.OperationBar = c.setting;
    mon->SetMonitorMode(c.mode);
    EXPECT_EQ(mon->pnBtnMonitor->Visible(), c.buttons) << c.setting << "/" << c.mode;
    EXPECT_EQ(mon->pnFunctionKey->Visible(), c.buttons) << c.setting << "/" << c.mode;
    EXPECT_EQ(mon->pnTelop->Visible(), c.telop) << c.setting << "/" << c.mode;
  }
}

TEST_F(MonitorViews, F12SwitchesBetweenTheMonitorAndTheGridAndBackFromAnyView)
{
  mon->ShowForm();
  EXPECT_EQ(mon->MonitorMode, moMonitor);
  EXPECT_EQ(mon->acShowChange->ShortCut(), ShortCut(VK_F12, TShiftState()));
  mon->acShowChange->Execute();
  EXPECT_EQ(mon->MonitorMode, moGridLists);
  EXPECT_EQ(mon->pcTopMonitor->ActivePage(), mon->tsGlidLists);
  EXPECT_TRUE(mon->acReplay->Visible());
  mon->acShowChange->Execute();
  EXPECT_EQ(mon->MonitorMode, moMonitor);
  mon->SetMonitorMode(moSearchList);
  mon->acShowChangeExecute(nullptr);
  EXPECT_EQ(mon->MonitorMode, moMonitor);
}

TEST_F(MonitorViews, AnExerciseShowingProgressAtOnceTakesTheSelectedPhrasesTags)
{
  TPlayPackage package;
  package.Cards.Add("One.", "一", "SST=0,SLG=3", "nil", 0, 100, 0, 0, "", 0);
  package.Cards.Add("Two.", "二", "SST=1,SLG=2", "nil", 100, 200, 0, 0, "", 0);
  main.Package = &package;
  main.PlayOrderItem = 1;
  main.UsingModeValue = 7;
  mon->ShowForm();
  mon->SetMonitorMode(5);
  EXPECT_EQ(mon->ItemTags, "SST=1,SLG=2");
  // Dictation (usage mode 6) is not among them.
  main.UsingModeValue = 6;
  main.PlayOrderItem = 0;
  mon->SetMonitorMode(4);
  EXPECT_EQ(mon->ItemTags, "SST=1,SLG=2");
}

// After a written exercise the normal monitor's main text has its menu again.
TEST_F(MonitorViews, TheMainTextMenuComesBackAfterAWrittenExercise)
{
  mon->ShowForm();
  TPopupMenu* menu = mon->MainEdit->PopupMenu();
  ASSERT_NE(menu, nullptr);
  mon->SetMonitorMode(4);
  EXPECT_EQ(mon->MainEdit->PopupMenu(), nullptr);
  mon->SetMonitorMode(1);
  EXPECT_EQ(mon->MainEdit->PopupMenu(), menu);
}

// Closing while the search window is open skips the end of hiding; the next showing must not
// stay blank.
TEST_F(MonitorViews, ShownAgainAfterAClosingWithTheSearchWindowOpenTheWindowIsNotBlank)
{
  main.SearchExists = true;
  mon->ShowForm();
  mon->Close();
  EXPECT_FALSE(mon->Visible());
  EXPECT_FALSE(mon->pnBase->Visible());
  mon->ShowForm();
  EXPECT_TRUE(mon->pnBase->Visible());
}

TEST_F(MonitorViews, ClosingStopsClearsTheCounterAndInTheWritingModeFreesTheBars)
{
  main.UsingModeValue = 74;
  mon->ShowForm();
  mon->pnTelop->SetEnabled(false);
  mon->pnBtnMonitor->SetEnabled(false);
  main.Calls.clear();
  mon->FormClose(mon);
  EXPECT_TRUE(Has(main.Calls, "Stop"));
  EXPECT_TRUE(Has(main.Calls, "SetRepeatCounter(0)"));
  EXPECT_TRUE(mon->pnTelop->Enabled());
  EXPECT_TRUE(mon->pnBtnMonitor->Enabled());
  EXPECT_FALSE(mon->Closing);
  EXPECT_FALSE(mon->pnBase->Visible());
}

TEST_F(MonitorViews, TheTitleBarNamesTheTitleAndTheExercise)
{
  main.FormTitle = "駅で";
  main.UsingModeValue = 6;
  mon->SetTitleBarCaption();
  EXPECT_EQ(mon->lbTitleBar->Caption(), "駅で / ディクテーション");
  main.UsingModeValue = 1;
  mon->SetTitleBarCaption();
  EXPECT_EQ(mon->lbTitleBar->Caption(), "駅で / ");
}

TEST_F(MonitorViews, TheFunctionKeysSpreadInThreeGroupsOfFour)
{
  mon->pnFunctionKey->SetAlign(alNone);
  mon->pnFunctionKey->SetWidth(1000);
  mon->pnFunctionKeyResize(nullptr);
  const int w = (mon->pnFunctionKey->ClientWidth() - 16) / 12;
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(mon->sbFunc[k]->Width(), w) << k;
    EXPECT_EQ(mon->sbFunc[k]->Left(), w * k + (k / 4) * 8 + 2) << k;
  }
}

// A key whose command's name the smallest face does not fit on one line shows it whole on two,
// each line within the key, as the key draws it.
TEST_F(MonitorViews, AFunctionKeyShowsItsWholeNameWithinTheKey)
{
  mon->pnFunctionKey->SetAlign(alNone);
  for (const int width : {880, 803, 700}) {
    SCOPED_TRACE("bar width " + std::to_string(width));
    mon->pnFunctionKey->SetWidth(width);
    mon->UpdateFunctionKeys(TShiftState());
    mon->UpdateFunctionKeys(TShiftState() << ssCtrl);
    mon->pnFunctionKeyResize(nullptr);
    TSpeedButton* key = mon->sbFunc[2];
    ASSERT_EQ(key->Action(), mon->acMonitorDispType);
    AnsiString shown = key->Caption();
    TBitmap measure;
    measure.SetSize(1, 1);
    measure.Canvas()->SetFont(key->Font());
    for (std::size_t start = 0; start <= shown.size();) {
      const std::size_t end = std::min(shown.find('\n', start), shown.size());  // ascii: the break is a line feed
      EXPECT_LE(measure.Canvas()->TextWidth(shown.substr(start, end - start)) + 4, key->Width())
          << "\"" << shown.substr(start, end - start) << "\" in " << key->Width() << " px";
      start = end + 1;
    }
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());  // ascii: the line feed
    EXPECT_EQ("画面の表示タイプ切り替え", shown);
  }
}

// ---- the guidance

class MonitorGuide : public Modes_ {
protected:
  void SetUp() override
  {
    Modes_::SetUp();
    // A line narrower than the least pad: the pad stays at its 50 blanks and every step shows.
    mon->lbMonitorTelop->SetAlign(alNone);
    mon->lbMonitorTelop->SetAnchors(TAnchors() << akLeft << akTop);
    mon->lbMonitorTelop->SetWidth(10);
  }
  AnsiString Guide()
  {
    AnsiString text;
    EXPECT_TRUE(mon->ComposeGuide(text));
    return text;
  }
  // Counts the guidance timer's ticks into `ticks` from now on.
  void CountTelopTicks(int& ticks)
  {
    const TNotifyEvent tick = mon->tmTelop->OnTimer;
    mon->tmTelop->OnTimer = [&ticks, tick](TObject* s) {
      ++ticks;
      tick(s);
    };
  }
};

TEST_F(MonitorGuide, TheNormalMonitorTellsTheKeysWhileStopped)
{
  mon->ShowForm();
  mon->SetTextPanes(6);
  const AnsiString keys = B +
                          "次を再生：[＋]キー、   ここを再生：[Enter]キー、 前を再生：[－]キー、 "
                          "一時停止：[スペース]キー" +
                          E;
  const AnsiString top =
      B + "もう一度はじめから現在のタイトルを再生するには「とぶ」ボタンをクリックします" + E;
  const AnsiString click = B + "文字列をダブルクリックすると、そこの部分から再生します" + E + B +
                           "文字列を反転選択すると、選択部分の再生などのメニューがでます" + E;
  EXPECT_EQ(Guide(), keys + top + click + B + CloseEsc);

  // Play once double-clicks play the part itself; a hidden sub text with a text says its key.
  mon->SetPlayMode(0);
  mon->SubText = "訳";
  mon->SetTextPanes(2);
  EXPECT_EQ(Guide(), keys + top + B + "サブテキストを表示するには [ F10 ] キー" + E + B +
                         "文字列をダブルクリックすると、そこの部分を再生します" + E + B +
                         "文字列を反転選択すると、選択部分の再生などのメニューがでます" + E + B +
                         CloseEsc);
}

TEST_F(MonitorGuide, AtTheEndOfTheListAndForBackgroundMusicItOffersTheMenus)
{
  mon->ShowForm();
  mon->SetTextPanes(4);
  mon->sbMenu->SetVisible(true);
  mon->sbTitlePlay->SetVisible(false);
  main.ListEnded = true;
  main.RecRead = true;
  const AnsiString menus = B + "トレーニングは「メニュー」ボタンをクリックします" + E;
  EXPECT_EQ(Guide(), B + "「メニュー」ボタンから「リーディング」の利用を推奨します" + E + B +
                         "現在のタイトルの演奏はすべて終わりました" + E + B +
                         "もう一度はじめから現在のタイトルを再生するには「とぶ」ボタンをクリックし"
                         "ます" +
                         E + menus + B + CloseEsc);
  main.RecRead = false;
  main.ListEnded = false;
  main.BackMusic = true;
  mon->sbTitlePlay->SetVisible(true);
  EXPECT_EQ(Guide(), B + "このタイトルのテキストには、音声が対応していません" + E + menus + B +
                         "新しいタイトルを開くには「もくじ」ボタンをクリックします" + E + B +
                         CloseEsc);
}

TEST_F(MonitorGuide, ExercisesSayWhatToDoBeforeAnAnswer)
{
  mon->ShowForm();
  const AnsiString close = E + B + CloseEsc + E;
  const struct {
    int usingMode, mode;
    AnsiString text;
  } cases[] = {
      {6, 4,
       B + "流れる音声をよく聞き取って、書き取りましょう" + E + B +
           "文字は、上の窓にキーボードから入力します" + E + B + "音声を聞くには、" + Enter + close},
      {49, 22,
       B + "空所にもっとも適切な文字を入力しましょう" + E + B +
           "文字は、上の窓にキーボードから入力します" + close},
      {8, 6,
       B + "下の文に合うように、英語を並び替えましょう" + E + B +
           "下にある語彙をマウスで左クリックした順に単語が空所に入力されます" + close},
      {58, 49,
       B +
           "中央で横に並んだカードが音声と一致しているときは「true」ボタンを、そうでないときは「"
           "false」ボタンをクリックしましょう" +
           close},
      {7, 5,
       B + "下の文を読んで英語に直しましょう" + E + B + "文字は、上の窓にキーボードから入力します" +
           E + B + "音声を聞くには、" + Enter + close},
      {36, 33, B + "最適と思う的をマウスでクリックしましょう" + close},
      {38, 35, B + "最適な順番でアルファベットをクリックしましょう" + close},
      // The other groups.
      {33, 24, B + "最適と思う記号を選択しましょう" + E + B},
      {14, 11, B + "下の文を読んで英語に直しましょう"},
      {11, 8, B + "流れる音声をよく聞き取って、書き取りましょう"},
  };
  for (const auto& c : cases) {
    main.UsingModeValue = c.usingMode;
    mon->SetMonitorMode(c.mode);
    EXPECT_EQ(Guide(), c.text) << c.usingMode;
  }
  // Back on the monitor sheet after Ctrl+A the way back is told first.
  main.UsingModeValue = 6;
  mon->SetMonitorMode(4);
  mon->pcTopMonitor->SetActivePage(mon->tsMonitor);
  EXPECT_EQ(Guide(),
            B +
                "もとの入力画面にもどるには、コントロール [ Ctrl ] キーを押しながら、[ A ] "
                "キーを押します" +
                E + B + close);
}

TEST_F(MonitorGuide, KarutaTheSearchListAndAPlayingPlayerComposeNothing)
{
  SimMediaScope sim;
  mon->ShowForm();
  AnsiString text;
  for (int m : {0, 3, 15}) {
    mon->MonitorMode = m;
    EXPECT_FALSE(mon->ComposeGuide(text)) << m;
  }
  MakeToneWave(root.DriveC() + "/tone.wav", 5000);
  TOrvaMediaPlayer mp;
  mp.SetMediaType(mtVirtualCD);
  mp.AddMedia("C:\\tone.wav", 5000, 0, mtfTrackMilliseconds);
  mp.SetMStartPos(MakePos(1, 0));
  mp.SetMEndPos(MakePos(1, 5000));
  mp.PlayRetry();
  main.MainPlayer = &mp;
  mon->MonitorMode = moMonitor;
  EXPECT_FALSE(mon->ComposeGuide(text));
  mp.Pause();
  EXPECT_FALSE(mon->ComposeGuide(text));
  mp.Stop();
  EXPECT_TRUE(mon->ComposeGuide(text));
}

TEST_F(MonitorGuide, TheGuidanceWaitsForTheDelay)
{
  main.GuideDelay = 3000;
  mon->ShowForm();
  mon->ShowGuide(2999);
  EXPECT_EQ(mon->TelopShown, "");
  mon->ShowGuide(3000);
  EXPECT_NE(mon->TelopShown, "");
  mon->ShowGuide(0);
  EXPECT_EQ(mon->TelopShown, "");
  EXPECT_EQ(mon->GuideElapsed, 0u);
  main.GuideDelay = -1;
  mon->ShowGuide(1);
  EXPECT_NE(mon->TelopShown, "");
  mon->ShowGuide(0);
  mon->ShowGuide(0x80000000u);
  EXPECT_EQ(mon->TelopShown, "");
}

// The telop steps by whole characters and shows at most 200 bytes; after the text and one pad
// it starts again.
TEST_F(MonitorGuide, TheTelopScrollsWholeCharactersAndStartsAgain)
{
  mon->ShowForm();
  const AnsiString text = "ａいうえおかきくけこ mixed テキスト";  // 21 characters
  const AnsiString pad(50, ' ');
  mon->ScrollTelop(text);
  EXPECT_EQ(mon->tmTelop->Interval(), 400u);
  const AnsiString first = mon->lbMonitorTelop->Caption();
  EXPECT_EQ(first, pad + text + pad);
  for (int step = 1; step <= 71; ++step) {
    mon->ScrollTelop(text);
    const AnsiString shown = mon->lbMonitorTelop->Caption();
    EXPECT_TRUE(WholeCharacters(shown)) << step;
    EXPECT_EQ(shown == first, step == 71) << step;
    if (step == 50) {
      EXPECT_EQ(shown.substr(0, 4), "ａい");
    }
    if (step == 51) {
      EXPECT_EQ(shown.substr(0, 4), "いう");
    }
  }
  // A long text is cut at 200 bytes, never inside a character.
  AnsiString long_;
  for (int i = 0; i < 80; ++i)
    long_ += "あ";
  mon->ScrollTelop("x" + long_);
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), pad + "x" + long_.substr(0, 148));
  mon->ScrollTelop("x" + long_);
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), AnsiString(49, ' ') + "x" + long_.substr(0, 150));
  mon->ScrollTelop("x" + long_);
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), AnsiString(48, ' ') + "x" + long_.substr(0, 150));
}

// A label wider than fifty blanks gets the fewest blanks that fill it, as counting them one by one
// finds.
TEST_F(MonitorGuide, TheTelopPadFillsAWideLabel)
{
  mon->ShowForm();
  mon->lbMonitorTelop->SetAlign(alNone);
  TCanvas* canvas = mon->Canvas();
  mon->lbMonitorTelop->SetWidth(canvas->TextWidth(AnsiString(150, ' ')) - 1);
  const int width = mon->lbMonitorTelop->Width();
  ASSERT_GT(width, canvas->TextWidth(AnsiString(50, ' ')));
  int expected = 50;
  while (canvas->TextWidth(AnsiString(static_cast<std::size_t>(expected), ' ')) < width)
    ++expected;
  ASSERT_LT(expected + 4, 200) << "the caption shows 200 bytes";
  mon->ScrollTelop("text");
  EXPECT_EQ(mon->lbMonitorTelop->Caption().substr(0, static_cast<std::size_t>(expected) + 4),
            AnsiString(static_cast<std::size_t>(expected), ' ') + "text");
}

// On the virtual clock: the guidance comes after the delay and moves two places a tick; a notice
// shows at once; the guidance option off and views without guidance leave the timer resting.
TEST_F(MonitorGuide, TheTimerScrollsAfterTheDelayAndRestsWhenThereIsNothingToDo)
{
  main.GuideDelay = 1000;
  mon->ShowForm();
  EXPECT_TRUE(mon->tmTelop->Enabled());
  clock.Advance(900);
  EXPECT_EQ(mon->TelopShown, "");
  clock.Advance(600);
  ASSERT_NE(mon->TelopShown, "");
  const AnsiString before = mon->lbMonitorTelop->Caption();
  clock.Advance(mon->tmTelop->Interval());
  EXPECT_NE(mon->lbMonitorTelop->Caption(), before);
  EXPECT_TRUE(mon->tmTelop->Enabled());

  mon->SetTelopText("つぎはありません");
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), "つぎはありません");
  EXPECT_EQ(main.MainTelop, "つぎはありません");

  // Karuta composes nothing: once past the delay the timer stops until the guidance is reset.
  main.UsingModeValue = 20;
  mon->tsKarutatori->OnShow = nullptr;
  mon->SetMonitorMode(15);
  mon->ShowGuide(0);
  clock.Advance(3000);
  EXPECT_FALSE(mon->tmTelop->Enabled());
  EXPECT_EQ(mon->TelopShown, "");
  mon->ShowGuide(0);
  EXPECT_TRUE(mon->tmTelop->Enabled());

  // The guidance switched off: nothing scrolls and the timer rests; notices still show.
  main.Guidance = false;
  main.UsingModeValue = 1;
  mon->SetMonitorMode(1);
  clock.Advance(3000);
  EXPECT_FALSE(mon->tmTelop->Enabled());
  EXPECT_EQ(mon->TelopShown, "");
  mon->SetTelopText("演奏はここまでです");
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), "演奏はここまでです");
}

// A shown monitor waiting for its guidance does not wake once a step: the delay is waited out
// in a tick or two, and the guidance comes at the same moment, also after a reset meanwhile.
TEST_F(MonitorGuide, TheDelayIsWaitedOutWithoutATickEachStep)
{
  main.GuideDelay = 3000;
  mon->ShowForm();
  int ticks = 0;
  CountTelopTicks(ticks);
  ASSERT_TRUE(mon->tmTelop->Enabled());
  clock.Advance(2999);
  EXPECT_EQ(mon->TelopShown, "");
  EXPECT_LE(ticks, 2);
  clock.Advance(1);
  EXPECT_NE(mon->TelopShown, "");
  // Scrolling, it ticks each step again.
  ticks = 0;
  clock.Advance(10 * mon->tmTelop->Interval());
  EXPECT_EQ(ticks, 10);

  // Reset halfway through a wait: the delay counts from the reset, to within a step as before.
  mon->ShowGuide(0);
  clock.Advance(1500);
  mon->ShowGuide(0);
  ticks = 0;
  int waited = 0;
  while (mon->TelopShown.empty() && waited < 5000) {
    clock.Advance(10);
    waited += 10;
  }
  EXPECT_GE(waited, 3000 - static_cast<int>(mon->tmTelop->Interval()));
  EXPECT_LE(waited, 3000 + static_cast<int>(mon->tmTelop->Interval()));
  EXPECT_LE(ticks, 3);
}

// A wide label shows only blanks before the guidance scrolls into it and after it has left:
// the timer sleeps through those steps, and the line comes back at the step and the place
// stepping would have brought it to.
TEST_F(MonitorGuide, TheBlanksOfAWideLabelAreSleptThrough)
{
  main.GuideDelay = 0;
  TCanvas* canvas = mon->Canvas();
  mon->lbMonitorTelop->SetWidth(canvas->TextWidth(AnsiString(400, ' ')));
  int pad = 50;
  while (canvas->TextWidth(AnsiString(static_cast<std::size_t>(pad), ' ')) <
         mon->lbMonitorTelop->Width())
    ++pad;
  mon->ShowForm();
  int ticks = 0;
  CountTelopTicks(ticks);
  while (mon->TelopShown.empty() && clock.Milliseconds() < 1000)
    clock.Advance(10);
  ASSERT_NE(mon->TelopShown, "");
  const unsigned step = mon->tmTelop->Interval();
  // The first tick put the line at its first place and moved it to its second; each tick moves
  // it two places on. The label shows 200 bytes of blanks, the text and blanks, from the
  // line's place; after the text's last character the line starts again.
  const AnsiString line = AnsiString(static_cast<std::size_t>(pad), ' ') + mon->TelopShown +
                          AnsiString(static_cast<std::size_t>(pad), ' ');
  std::vector<std::size_t> starts;  // the byte offset of each character, and the end
  for (std::size_t i = 0; i < line.size(); i += IsLeadByte(line[i]) ? 2 : 1)
    starts.push_back(i);
  starts.push_back(line.size());
  const int places = static_cast<int>(starts.size()) - 1 - pad;
  const auto shown = [&](int position) {
    const std::size_t first = static_cast<std::size_t>(position - 1);
    std::size_t last = first;
    while (last + 1 < starts.size() && starts[last + 1] - starts[first] <= 200)
      ++last;
    return line.substr(starts[first], starts[last] - starts[first]);
  };
  const auto blank = [](const AnsiString& t) {
    return t.find_first_not_of(' ') == AnsiString::npos;  // ascii: blanks only
  };
  int position = 2;
  int blankSteps = 0;
  ticks = 0;
  for (int k = 1; k <= places; ++k) {
    clock.Advance(step);
    position = position % places + 1;
    position = position % places + 1;
    const AnsiString expected = shown(position);
    if (blank(expected)) {
      ++blankSteps;
      EXPECT_TRUE(blank(mon->lbMonitorTelop->Caption())) << k;
    } else {
      ASSERT_EQ(mon->lbMonitorTelop->Caption(), expected) << k;
    }
  }
  // Besides the steps that show something, a tick or two for each run of blanks.
  ASSERT_GT(blankSteps, 100);
  EXPECT_LE(ticks, places - blankSteps + 6);
}

TEST_F(MonitorGuide, StoppedFromOutsideTheTimerIsNotWokenByTheGuidance)
{
  mon->ShowForm();
  mon->StopTelopTimer();
  mon->ShowGuide(0);
  EXPECT_FALSE(mon->tmTelop->Enabled());
}

TEST_F(MonitorGuide, ANoticeStaysOverItsControlAndGivesWayToHintsElsewhere)
{
  mon->ShowForm();
  TSpeedButton* a = mon->sbMenu;
  TSpeedButton* b = mon->sbTitlePlay;
  b->SetHint("もくじ");
  mon->SetTelopText("つぎはありません");
  mon->HoverNotice(a, TShiftState(), 1, 1);
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), "つぎはありません");
  mon->lbMonitorTelop->SetCaption("");
  mon->HoverNotice(a, TShiftState(), 2, 1);
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), "つぎはありません");
  mon->HoverNotice(b, TShiftState(), 3, 1);
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), "もくじ");
  // The same point again does nothing; hints off leave the line alone.
  mon->lbMonitorTelop->SetCaption("x");
  mon->HoverNotice(b, TShiftState(), 3, 1);
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), "x");
  main.HoverHints = false;
  mon->HoverNotice(b, TShiftState(), 4, 1);
  EXPECT_EQ(mon->lbMonitorTelop->Caption(), "x");
}

TEST_F(MonitorGuide, TheHiddenFunctionKeysFloatOverTheTelopEdge)
{
  mon->ShowForm();
  main.FunctionKeysOff = true;
  mon->pnFunctionKey->SetVisible(false);
  mon->OperationBarTop = false;
  const int h = mon->imTelop->Height();
  mon->imTelopMouseMove(mon->imTelop, TShiftState(), 10, h / 2);
  EXPECT_FALSE(mon->pnFunctionKey->Visible());
  mon->imTelopMouseMove(mon->imTelop, TShiftState(), 10, h - 2);
  EXPECT_TRUE(mon->pnFunctionKey->Visible());
  EXPECT_EQ(mon->pnFunctionKey->Align(), alNone);
  EXPECT_EQ(mon->pnFunctionKey->Top(),
            mon->pnFunctionKey->Parent()->ClientHeight() - mon->pnFunctionKey->Height());
}

}  // namespace

// Pictures of the guidance line scrolling a Japanese text, for looking at by eye (whole
// characters at every step). Runs only when asked for:
//   QT_QPA_PLATFORM=xcb DISPLAY=:62 test_monitor --gtest_also_run_disabled_tests
//     --gtest_filter='*GuidanceLineScrolls*'
// writes guidance-1.png to guidance-3.png into ORVA_SCREENSHOT_DIR (default /tmp).
TEST(MonitorGuideScreenshot, DISABLED_TheGuidanceLineScrolls)
{
  TestRoot root;
  TFakeMainWindow main;
  main.UsingModeValue = 1;
  TdlgMonitor* mon = new TdlgMonitor(nullptr);
  mon->MainWindow = &main;
  mon->ShowForm();
  AnsiString text;
  ASSERT_TRUE(mon->ComposeGuide(text));
  for (int shot = 1; shot <= 3; ++shot) {
    for (int i = 0; i < 150; ++i)
      mon->ScrollTelop(text);
    EXPECT_TRUE(WholeCharacters(mon->lbMonitorTelop->Caption()));
    Pump(200);
    const QPixmap picture = mon->pnTelop->Widget()->grab();
    ASSERT_FALSE(picture.isNull());
    const std::string path = ShotPath(("guidance-" + std::to_string(shot) + ".png").c_str());
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(path.c_str())));
  }
  delete mon;
}
