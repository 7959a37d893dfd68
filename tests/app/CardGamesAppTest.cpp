// The card games on the demo disc's word title with the real main window and dialogue window:
// the game menu's action deals the title's pictures, words and voices, a found pair scores, and
// afterwards listening returns and the title plays its own media again.
#include "DemoDisc.h"
#include "dialogue/cards/CrossWords.h"
#include "dialogue/cards/Nervous.h"
#include "dialogue/dlgMask.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Exceptions.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/StdCtrls.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ExtCtrls.h"
#include "support/FakeSeams.h"
#include "support/LayoutWalk.h"
#include "support/ModalResponder.h"
#include "WordTitleApp.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class CardGamesApp : public WordTitleApp {};

TEST_F(CardGamesApp, TheClassicGameDealsTheWordTitleAndListeningReturns)
{
  ModalResponder r;
  int usingMode = -1;
  AnsiString sound;
  int score = 0;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    usingMode = Form1->CurrentUsingMode();
    d.FormActivate(nullptr);
    TNervous* sheet = d.NervousSheet;
    EXPECT_EQ(10, sheet->CardCount());
    for (int i = 0; i < sheet->CardCount(); ++i) {
      TNervousCard* c = sheet->CardAt(i);
      if (c->GameFace == 1)
        EXPECT_TRUE(FileExists(c->PictureFile)) << c->PictureFile;
      else
        EXPECT_EQ(Form1->Package->Cards.Item(c->PairId).MainText, c->Word);
      sound = c->SoundFile;
    }
    // A pair found.
    TNervousCard* a = sheet->CardAt(0);
    for (int j = 1; j < sheet->CardCount(); ++j)
      if (sheet->CardAt(j)->PairId == a->PairId) {
        a->MouseUp(mbLeft, TShiftState(), 5, 5);
        sheet->CardAt(j)->MouseUp(mbLeft, TShiftState(), 5, 5);
        break;
      }
    clock.Advance(2100);
    score = d.GameScore;
    return mrCancel;
  });
  // A game is running: closing asks first.
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_EQ("ゲームの途中ですが、とじますか？", f.Text("Message"));
    return mrYes;
  });
  Form1->acPlayNervous->Execute();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(umNervousClassic, usingMode);
  EXPECT_EQ(110, score);
  EXPECT_TRUE(SameFileName(ExtractFileName(sound), "04words.wav")) << sound;
  EXPECT_EQ(umListen, Form1->CurrentUsingMode());

  // The title plays its own media again.
  Form1->acPlay->Execute();
  clock.Advance(100);
  TOrvaMediaPlayer* player = Form1->Player();
  EXPECT_TRUE(SameFileName(ExtractFileName(player->FileName()), "04words.wav"))
      << player->FileName();
  EXPECT_NE(0u, player->DeviceID());
  EXPECT_EQ(mpPlaying, player->Mode());
}

TEST_F(CardGamesApp, AWindowThatFailsStillLeavesListening)
{
  ModalResponder r;
  r.Expect("TfrmDiaologue", [&](FormDriver&) -> int {
    EXPECT_EQ(umCrossWordToPic, Form1->CurrentUsingMode());
    throw Exception("the window failed");
  });
  EXPECT_ANY_THROW(Form1->acPlayGameExecute(Form1->acPlayCrossToPic));
  EXPECT_EQ(umListen, Form1->CurrentUsingMode());
}

TEST_F(CardGamesApp, TheCrosswordPlacesTheWordTitlesWords)
{
  ModalResponder r;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.FormActivate(nullptr);
    TCrossToPic* plate = d.CrossSheet;
    EXPECT_EQ(8, plate->Words.Count());
    EXPECT_GE(plate->PicCount(), 4);
    for (TExtraImageCrossGame* p : plate->Pictures) {
      TData* w = plate->Words.Items(p->Tag());
      EXPECT_TRUE(FileExists(w->PictureFile)) << w->Word;
      EXPECT_EQ(w->Word, plate->WordAt(w->StartCell->CellIndex, false));
    }
    return mrCancel;
  });
  Form1->acPlayCrossToPic->Execute();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(umListen, Form1->CurrentUsingMode());
}

// On a window of 800 x 600 the hint above the plate stands clear of the pictures stacked up the
// right edge and of the cells, whatever the deal, still reading whole.
TEST_F(CardGamesApp, TheCrosswordsHintCoversNoPictureAt800x600)
{
  ModalResponder r;
  int checked = 0;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.SetBounds(0, 0, 800, 600);
    d.FormActivate(nullptr);
    TCrossToPic* plate = d.CrossSheet;
    auto meet = [](const TRect& a, const TRect& b) {
      return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    for (int deal = 0; deal < 10; ++deal) {
      if (deal > 0)
        d.btNervousStart->Click();
      EXPECT_GE(plate->PicCount(), 4);
      const TRect hint = plate->HintLabel->BoundsRect();
      EXPECT_TRUE(plate->HintLabel->Visible());
      EXPECT_LE(hint.Right, plate->ClientWidth());
      EXPECT_GE(plate->HintLabel->Font()->Size(), 12);
      for (TExtraImageCrossGame* p : plate->Pictures) {
        ++checked;
        EXPECT_FALSE(meet(hint, p->BoundsRect()))
            << "deal " << deal << " picture " << p->Tag() << " at (" << p->Left() << ","
            << p->Top() << ") hint to (" << hint.Right << "," << hint.Bottom << ")";
      }
      for (TCrossCard* c : plate->Cells)
        EXPECT_FALSE(c->Visible() && meet(hint, c->BoundsRect()))
            << "deal " << deal << " cell " << c->CellIndex;
    }
    return mrCancel;
  });
  Form1->acPlayCrossToPic->Execute();
  EXPECT_EQ(0, r.Pending());
  EXPECT_GT(checked, 40);
}

// On a window of 800 x 600 each card game's choice groups give every button a row a little higher
// than a line of its text: lower rows press the round buttons into each other.
TEST_F(CardGamesApp, TheCardGamesChoicesKeepTheirRowsApartAt800x600)
{
  for (int kind : {dkNervous, dkNervousMatching}) {
    ModalResponder r;
    int buttons = 0;
    r.Expect("TfrmDiaologue", [&](FormDriver& f) {
      auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
      for (TRadioGroup* group : {d.rgNervousGameType, d.rgBackNumber, d.rgCharCase, d.rgNervous}) {
        if (!group->Visible())
          continue;
        for (int i = 0; i < group->ControlCount(); ++i) {
          TControl* b = group->Controls(i);
          ++buttons;
          EXPECT_GE(b->Height(), LayoutLineHeight(b) + 2) << kind << " " << ToUtf8(group->Name())
                                                      << " " << ToUtf8(b->Caption());
        }
      }
      return mrCancel;
    });
    std::unique_ptr<IDialogueWindow> d = windows.NewDialogue(Form1);
    d->SetUsingMode(umListen);
    d->SetCards(&Form1->Package->Cards);
    d->SetPackage(Form1->Package);
    d->SetFullScreen(true);
    d->SetDialogueKind(kind);
    dynamic_cast<TfrmDiaologue*>(d.get())->SetBounds(0, 0, 800, 600);
    d->ShowModal();
    EXPECT_GT(buttons, 8) << kind;
  }
}

}  // namespace
