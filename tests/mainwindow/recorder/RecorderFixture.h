#pragma once
// A main window over a media file of its own on the test clock with the simulated engine: a title
// whose items the test lays out, played by the main player, with the recorder and the sound
// writer's field at hand.
#include "mainwindow/PlayU.h"

#include "platform/fs/HostPath.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

struct TWriterItem {
  int StartMs, EndMs;
  const char* Main;
};

class RecorderFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    clock_ = std::make_unique<TVirtualClock>();
    f_ = new TForm1(nullptr);
    Form1 = f_;
    f_->Monitor = &monitor_;
    f_->AfterConstruction();
    monitor_.Active = true;
    monitor_.Visible = true;
    const AnsiString media = ExeDir() + "voice.wav";
    MakeToneWave(HostPath(media), 40000, 8000, 8);
    TOrvaMediaPlayer* mp = f_->MainPlayer;
    mp->SetMediaType(mtVirtualCD);
    mp->AddMedia(media, 40000, 0, mtfTrackMilliseconds);
    f_->CurrentDriveState = dsVirtualCD;
  }

  void TearDown() override
  {
    f_->Free();
    Form1 = nullptr;
  }

  TPlayPackage& Open(std::initializer_list<TWriterItem> items, int selected = 0)
  {
    TPlayPackage& p = *f_->Package;
    p.Cards.Clear();
    for (const TWriterItem& i : items)
      p.Cards.Add(i.Main, "", "", "", MakePos(1, i.StartMs), MakePos(1, i.EndMs),
                  mtfTrackMilliseconds, 0, "", 0);
    p.ClearUndo();
    f_->SetDataState(dstDiscRead | dstTitleOpen);
    f_->lvPhrases->Items()->SetCount(p.Cards.Count());
    f_->SetPlaySource(2);
    f_->lvPhrases->SetItemIndex(selected);
    return p;
  }

  // The sound writer shown (the window starts with it hidden and disabled).
  void ShowWriter()
  {
    for (TControl* c :
         std::initializer_list<TControl*>{f_->pnPhraseText, f_->lbSWMessage, f_->pnSWSleep,
                                          f_->pnSWBackSec, f_->pnPhrasingBar}) {
      c->SetVisible(true);
      c->SetEnabled(true);
    }
  }
  // The field in use, as when the user clicks into it.
  void EnterWriter()
  {
    ShowWriter();
    f_->SetActiveControl(f_->edPhraseText);
    f_->edPhraseTextEnter(f_->edPhraseText);
  }

  int PlayerMs() { return f_->MainPlayer->Position(); }

  TestRoot root_;
  std::unique_ptr<TVirtualClock> clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TForm1* f_ = nullptr;
};
