// The sound writer: typing into an item while it repeats, stepping with Enter, splitting at the
// player's position, the two Ctrl keys, the rewind slider, the key help and the shortcut list.
#include "mainwindow/recorder/RecorderFixture.h"

#include "foundation/controls/PlayU2.h"
#include "mainwindow/recorder/PhrasingBar.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "support/ModalResponder.h"
#include "titledata/media/myMMSystem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <string>
#include <vector>

namespace {

class SoundWriter : public RecorderFixture {
protected:
  // A Ctrl press as the window system delivers it to the field: left or right by its codes.
  void Ctrl(bool right)
  {
    QWidget* w = f_->edPhraseText->Widget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, right ? 105 : 37,
                    right ? 0xFFE4 : 0xFFE3, 0);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, right ? 105 : 37,
                      right ? 0xFFE4 : 0xFFE3, 0);
    QApplication::sendEvent(w, &release);
  }
  void Key(WORD key, TShiftState shift = TShiftState())
  {
    SendKeyDown(f_->edPhraseText, key, shift);
  }

  std::vector<std::string> Items()
  {
    std::vector<std::string> out;
    const TPlayCardList& cards = f_->Package->Cards;
    for (int i = 0; i < cards.Count(); ++i) {
      const TPlayCardItem it = cards.Item(i);
      out.push_back(std::to_string(PosMilliseconds(it.StartPos)) + "-" +
                    std::to_string(PosMilliseconds(it.EndPos)) + " " + it.MainText);
    }
    return out;
  }
};

using Strings = std::vector<std::string>;

TEST_F(SoundWriter, EnteringTheFieldRepeatsTheItemAndShowsTheKeyHelp)
{
  Open({{1000, 3000, "one"}, {3000, 5000, "two"}}, 1);
  EnterWriter();
  EXPECT_EQ(10, f_->RepeatCount);
  EXPECT_EQ(9, f_->cbContCnt->ItemIndex());
  EXPECT_EQ(1, f_->lvPhrases->ItemIndex());
  EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());
  EXPECT_EQ("次へ[Enter]　　もどる[Shift+Enter]　　ポーズ[Ctrl左]　　先頭へ[Ctrl２度押し]　　延長["
            "Ctrl右]\r\n\r\n"
            "分割[Alt+Enter]　　やり直し[Alt+Z]　　メモ[Alt+M]　　話者[Alt+W]　　音量[F6/F7]",
            f_->lbSWMessage->Caption());
  EXPECT_TRUE(f_->sbSW_KeyHelp->Visible());
  EXPECT_EQ(f_->edPhraseText->Top() - 4, f_->lbSWMessage->Top() + f_->lbSWMessage->Height());

  // The item repeats without end.
  clock_->Advance(20000);
  EXPECT_EQ(1, f_->lvPhrases->ItemIndex());

  f_->edPhraseText->SetText("typed");
  ModalResponder r;
  r.ExpectResult("", mrYes);  // "編集中です。書き換えた内容を適用しますか？"
  f_->edPhraseTextExit(f_->edPhraseText);
  EXPECT_EQ("typed", f_->Package->Cards.Item(1).MainText);
  EXPECT_EQ(1, f_->RepeatCount);
  EXPECT_EQ(" ↓ ここに入力をはじめると自動的に再生を繰り返す", f_->lbSWMessage->Caption());
  EXPECT_FALSE(f_->sbSW_KeyHelp->Visible());
}

TEST_F(SoundWriter, EnterStoresTheTextAndMovesOnShiftEnterBack)
{
  Open({{1000, 3000, "one"}, {3000, 5000, "two"}, {5000, 7000, "three"}});
  EnterWriter();
  f_->edPhraseText->SetText("  first line  ");
  Key(VK_RETURN);
  EXPECT_EQ("first line", f_->Package->Cards.Item(0).MainText);
  EXPECT_EQ(1, f_->lvPhrases->ItemIndex());
  EXPECT_EQ("two", f_->edPhraseText->Text());
  Key(VK_RETURN, TShiftState() << ssShift);
  EXPECT_EQ(0, f_->lvPhrases->ItemIndex());
  Key(VK_RETURN, TShiftState() << ssCtrl);  // no other combination moves
  EXPECT_EQ(0, f_->lvPhrases->ItemIndex());
}

TEST_F(SoundWriter, AltEnterSplitsAtThePlayersPosition)
{
  // 5 s into an 8 s item: a 5 s item and an empty 3 s item after it.
  Open({{1000, 9000, "eight"}, {9000, 12000, "next"}});
  EnterWriter();
  clock_->Advance(5000);
  ASSERT_EQ(6000, PlayerMs());
  Key(VK_RETURN, TShiftState() << ssAlt);
  EXPECT_EQ((Strings{"1000-6000 eight", "6000-9000 ", "9000-12000 next"}), Items());
  EXPECT_EQ(0, f_->lvPhrases->ItemIndex());
  EXPECT_EQ(3, f_->lvPhrases->Items()->Count());
  // One undo takes the whole split back.
  f_->Package->Cards.GroupUndo();
  EXPECT_EQ((Strings{"1000-9000 eight", "9000-12000 next"}), Items());

  // 6 s into it, 2 s left: the next item is stretched back instead.
  Open({{1000, 9000, "eight"}, {9000, 12000, "next"}});
  EnterWriter();
  clock_->Advance(6000);
  Key(VK_RETURN, TShiftState() << ssAlt);
  EXPECT_EQ((Strings{"1000-7000 eight", "7000-12000 next"}), Items());
}

TEST_F(SoundWriter, AltEnterPastFollowingItemsMergesTheirTexts)
{
  // Listened on past two more items: their texts join the current item and they go.
  Open({{1000, 3000, "a"}, {3000, 5000, "b"}, {5000, 7000, "c"}, {7000, 12000, "d"}});
  EnterWriter();
  f_->MainPlayer->SetPosition(8000);
  Key(VK_RETURN, TShiftState() << ssAlt);
  EXPECT_EQ((Strings{"1000-8000 a b c", "8000-12000 d"}), Items());

  // Less than 2 s before the end of the item reached: the item after it starts at the point and
  // takes that item's text.
  Open({{1000, 3000, "a"}, {3000, 5000, "b"}, {5000, 7000, "c"}, {7000, 12000, "d"}});
  EnterWriter();
  f_->MainPlayer->SetPosition(6500);
  Key(VK_RETURN, TShiftState() << ssAlt);
  EXPECT_EQ((Strings{"1000-6500 a b", "6500-12000 c d"}), Items());
}

TEST_F(SoundWriter, AltEnterAtOrBeforeTheItemsStartChangesNothing)
{
  // A rewind can leave the player before the current item: no point there splits it.
  for (int at : {2300, 3000}) {
    SCOPED_TRACE(at);
    Open({{1000, 3000, "a"}, {3000, 5000, "b"}, {5000, 7000, "c"}, {7000, 12000, "d"}});
    f_->lvPhrases->SetItemIndex(1);
    EnterWriter();
    ASSERT_EQ(1, f_->lvPhrases->ItemIndex());
    f_->edPhraseText->SetText("typed");
    f_->MainPlayer->SetPosition(at);
    const int undo = f_->Package->Cards.UndoCount();
    ModalResponder r;
    Key(VK_RETURN, TShiftState() << ssAlt);
    EXPECT_EQ(1, r.Beeps());
    EXPECT_EQ((Strings{"1000-3000 a", "3000-5000 b", "5000-7000 c", "7000-12000 d"}), Items());
    EXPECT_EQ(undo, f_->Package->Cards.UndoCount());
  }
}

TEST_F(SoundWriter, TwoCtrlPressesCloseTogetherRestartTheItem)
{
  Open({{1000, 9000, "eight"}});
  EnterWriter();
  clock_->Advance(3000);
  Ctrl(false);
  EXPECT_TRUE(f_->Paused);
  clock_->Advance(250);
  Ctrl(false);
  EXPECT_FALSE(f_->Paused);
  EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());
  EXPECT_EQ(1000, PlayerMs());

  // 350 ms apart: a pause and a resume where it paused.
  clock_->Advance(3000);
  Ctrl(false);
  EXPECT_TRUE(f_->Paused);
  const int paused = PlayerMs();
  clock_->Advance(350);
  Ctrl(false);
  EXPECT_FALSE(f_->Paused);
  EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());
  EXPECT_EQ(paused, PlayerMs());
}

TEST_F(SoundWriter, RightCtrlPlaysTheItemASecondLonger)
{
  Open({{1000, 4000, "three"}});
  EnterWriter();
  clock_->Advance(1000);
  Ctrl(true);
  clock_->Advance(2500);  // past the item's own end
  EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());
  EXPECT_EQ(4500, PlayerMs());
  EXPECT_EQ(MakePos(1, 5000), f_->MainPlayer->MEndPos());
}

TEST_F(SoundWriter, ResumingRewindsBySliderButNeverFarBeforeTheItem)
{
  Open({{3000, 9000, "item"}});
  EnterWriter();
  f_->tbSWBackSec->SetPosition(3);  // 1.5 s
  clock_->Advance(1000);
  Ctrl(false);
  ASSERT_TRUE(f_->Paused);
  ASSERT_EQ(4000, PlayerMs());
  clock_->Advance(400);
  Ctrl(false);
  EXPECT_EQ(2500, PlayerMs());  // 0.5 s before the item's start: within the 2 s allowed
  EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());

  // 5 s back from 4 s would go 3 s before the item: it resumes without the rewind.
  clock_->Advance(1500);
  Ctrl(false);
  ASSERT_EQ(4000, PlayerMs());
  f_->tbSWBackSec->SetPosition(10);
  clock_->Advance(400);
  Ctrl(false);
  EXPECT_EQ(4000, PlayerMs());
  EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());
}

TEST_F(SoundWriter, SlidersNameTheirTimeInHalfSeconds)
{
  const struct {
    TTrackBar* bar;
    TLabel* label;
    TPanel* panel;
    int n;
    const char* caption;
    const char* hint;
  } cases[] = {
      {f_->tbSWBackSec, f_->lbSWBackSec, f_->pnSWBackSec, 3, "もどし 1.5 秒",
       "一時停止後に再開するときの巻きもどし 1.5 秒"},
      {f_->tbSWBackSec, f_->lbSWBackSec, f_->pnSWBackSec, 4, "もどし 2 秒",
       "一時停止後に再開するときの巻きもどし 2 秒"},
      {f_->tbSWSleep, f_->lbSWSleep, f_->pnSWSleep, 1, "間合い 0.5 秒",
       "音声の繰り返し間合い 0.5 秒"},
      {f_->tbSWSleep, f_->lbSWSleep, f_->pnSWSleep, 10, "間合い 5 秒", "音声の繰り返し間合い 5 秒"},
  };
  for (const auto& c : cases) {
    c.bar->SetPosition(c.n);
    EXPECT_EQ(c.caption, c.label->Caption());
    EXPECT_EQ(c.hint, c.bar->Hint());
    EXPECT_EQ(c.hint, c.panel->Hint());
  }
}

TEST_F(SoundWriter, TheShortcutListHasAltMButNoCtrlShortcut)
{
  TStringList lines;
  f_->ListShortCuts(&lines);
  EXPECT_GE(lines.IndexOf("Alt+M　　メモ編集(&M)"), 0);
  EXPECT_GE(lines.IndexOf("Alt+W　　話者編集(&W)"), 0);
  EXPECT_GE(lines.IndexOf("ESC　　再生停止"), 0);
  for (int i = 0; i < lines.Count(); ++i)
    EXPECT_NE(0u, lines[i].rfind("Ctrl", 0)) << lines[i];
  for (int i = 1; i < lines.Count(); ++i)
    EXPECT_LT(lines[i - 1], lines[i]);

  ModalResponder r;
  AnsiString shown;
  r.Expect("", [&](FormDriver& d) {
    shown = d.Text("Message");
    return static_cast<int>(mrOk);
  });
  f_->acListUpShortCut->Execute();
  EXPECT_EQ(0u, shown.find("ショートカット キー 一覧\r\n\r\n"));
}

TEST_F(SoundWriter, SpeakerAndMemoGoIntoTheItem)
{
  TPlayPackage& p = Open({{1000, 3000, "one"}, {3000, 5000, "two"}});
  p.Cards.SetDataText(1, "TAG=Ann");
  p.ClearUndo();
  f_->lvPhrases->SetItemIndex(0);
  ModalResponder r;
  r.Expect("", [](FormDriver& d) {
    d.SetText("ComboBox", "Bob");
    return static_cast<int>(mrOk);
  });
  f_->acSWInputCast->Execute();
  EXPECT_EQ("TAG=Bob", p.Cards.Item(0).DataText);
  r.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "a memo");
    return static_cast<int>(mrOk);
  });
  f_->acSWInputMemo->Execute();
  EXPECT_EQ("a memo", p.Cards.Item(0).SubText);
}

TEST_F(SoundWriter, ThePhrasingBarIsMadeButGetsNothingToDraw)
{
  ASSERT_NE(nullptr, f_->PhrasingBar);
  EXPECT_EQ(f_->imPhrasingBar, f_->PhrasingBar->PhrImage);
  EXPECT_EQ(nullptr, f_->PhrasingBar->PhrCards);
  EXPECT_EQ(nullptr, f_->PhrasingBar->PhrPlayer);
  EXPECT_EQ(4, f_->PhrasingBar->Margin);
  EXPECT_FALSE(f_->PhrasingBar->Redraw());
}

TEST_F(SoundWriter, ThePlayHelpLooksOnlyInTheProgramFolder)
{
  ModalResponder r;
  r.ExpectResult("", mrOk);
  f_->miPlayHelpClick(nullptr);
  EXPECT_EQ("ファイル <SndWrtView.qvw> が見つかりません", r.Messages().back());
  // The link file in a sub-folder of the program folder is found; the network player is another
  // system's program and never started.
  ASSERT_TRUE(ForceDirectories(ExeDir() + "help\\views"));
  ASSERT_TRUE(WriteFileAtomic(ExeDir() + "help\\views\\SndWrtView.qvw", "link"));
  ASSERT_TRUE(WriteFileAtomic(ExeDir() + "..\\Sarvik.exe", "MZ"));
  r.ExpectResult("", mrOk);
  f_->miPlayHelpClick(nullptr);
  EXPECT_EQ("ファイル <Sarvik.exe> が見つかりません", r.Messages().back());
}

}  // namespace
