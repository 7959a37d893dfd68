// The real search window opened by the real main window and monitor, as the program joins them:
// the main window's search command, a search over the demo disc, a hit played with its picture,
// Escape back out; the monitor's look-up handing its word over.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"
#include "foundation/pictures/ExtraImage.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/SearchedCards.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Real search windows, the other windows as fakes.
class TSearchFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<ISearchWindow> NewSearch(TComponent* Owner) override
  {
    return NewSearchWindow(Owner, Form1, dlgMonitor);
  }
};

class SearchFromTheWindows : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TSearchFactory windows;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false));
  }
  void TearDown() override { CloseRealWindows(); }
};

TTreeNode* NodeNamed(TTreeView* tree, const AnsiString& part)
{
  for (TTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext())
    if (!n->HasChildren() && n->Text().find(part) != AnsiString::npos)
      return n;
  return nullptr;
}

TEST_F(SearchFromTheWindows, TheMainWindowsSearchFindsAndPlaysAHitWithItsPicture)
{
  Form1->SetVisible(true);
  ModalResponder responder;
  responder.Expect("TFrmSearch", [&](FormDriver& d) {
    auto& f = static_cast<TFrmSearch&>(d.Form());
    EXPECT_EQ(AnsiString("Orva Search"), f.Caption());
    d.SetText("cbIFWord1", "you");
    d.Click("btStart");
    // Hits of the three titles below the disc.
    TTreeNode* disc = f.tvSearch->Items()->GetFirstNode();
    EXPECT_NE(nullptr, disc);
    if (!disc)
      return mrCancel;
    EXPECT_EQ(3, disc->Count());
    TTreeNode* see = NodeNamed(f.tvSearch, "See you tomorrow.");
    EXPECT_NE(nullptr, see);
    if (!see)
      return mrCancel;
    EXPECT_EQ(sniPlayable, see->ImageIndex());
    f.tvSearch->SetSelected(see);
    f.tvSearchDblClick(f.tvSearch);
    EXPECT_EQ(mpPlaying, f.SearchPlayer->Mode());
    EXPECT_TRUE(f.PictureView->Visible());
    EXPECT_EQ(f.tsVideo, f.pcSearch->ActivePage());
    EXPECT_NE(AnsiString::npos, f.PictureView->FileName().find("morning.jpg"));
    // Escape stops, then goes back to the list, then closes.
    WORD key = VK_ESCAPE;
    f.FormKeyDown(&f, key, TShiftState());
    EXPECT_NE(mpPlaying, f.SearchPlayer->Mode());
    EXPECT_EQ(f.tsVideo, f.pcSearch->ActivePage());
    key = VK_ESCAPE;
    f.FormKeyDown(&f, key, TShiftState());
    EXPECT_EQ(f.tsSearch, f.pcSearch->ActivePage());
    key = VK_ESCAPE;
    f.FormKeyDown(&f, key, TShiftState());
    return f.ModalResult();
  });
  Form1->acGrepSearchB->Execute();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ(nullptr, Form1->OpenSearchWindow);
  EXPECT_TRUE(Form1->Visible());
}

// The frame's top line of a group as drawn: the first row in its upper half drawn across most of
// its width; -1 when none is.
int FrameTopLine(const QImage& shot)
{
  const QRgb ground = shot.pixel(shot.width() - 1, 0);
  for (int y = 1; y < shot.height() / 2; ++y) {
    int drawn = 0;
    for (int x = 0; x < shot.width(); ++x)
      drawn += shot.pixel(x, y) != ground;
    if (drawn * 10 >= shot.width() * 6)
      return y;
  }
  return -1;
}

// Each group of the search window (the words and their conditions, the range, the conditions,
// the fields) keeps its controls below its caption line: the frame's top line shows whole above
// them.
TEST_F(SearchFromTheWindows, EachGroupKeepsItsControlsBelowItsCaptionLine)
{
  Form1->SetVisible(true);
  ModalResponder responder;
  int looked = 0;
  responder.Expect("TFrmSearch", [&](FormDriver& d) {
    auto& f = static_cast<TFrmSearch&>(d.Form());
    for (TWinControl* group : std::initializer_list<TWinControl*>{f.gbItemFilter, f.rgSearchMode,
                                                                  f.rgSearchCond, f.GroupBox1}) {
      ++looked;
      const std::string name = group->Name();
      const int line = FrameTopLine(group->Widget()->grab().toImage());
      EXPECT_GT(line, 0) << name << ": the frame's top line is hidden";
      for (int i = 0; i < group->ControlCount(); ++i) {
        const TControl* c = group->Controls(i);
        if (c->Visible()) {
          EXPECT_GT(c->Top(), line) << name << " " << c->Name();
        }
      }
    }
    return mrCancel;
  });
  Form1->acGrepSearchB->Execute();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ(4, looked);
}

// The search takes the play order with it: a learner who played a title of virtual tracks in the
// order of the play-order monitor comes back to its virtual tracks, at the tempo the learner chose
// and not at the tracks' own smooth one.
TEST_F(SearchFromTheWindows, TheLearnersTempoStaysWhenTheSearchLeavesThePlayOrder)
{
  Form1->SetVisible(true);
  // The demo title of the virtual tracks, played from the title page.
  for (int row = 0; row < Form1->lvTitles->Items()->Count() &&
                    Form1->TitleFileName.find("03questions") == AnsiString::npos;
       ++row) {
    Form1->lvTitles->SetItemIndex(row);
    Form1->PlaySelectedTitle();
  }
  ASSERT_TRUE(Form1->DataState & dstVirtualTracks);
  for (int t = 0; t < 2000 && !dlgMonitor->Visible(); t += 10)
    clock.Advance(10);
  ASSERT_TRUE(dlgMonitor->Visible());
  ASSERT_EQ(4, Form1->PlaySource);
  ASSERT_EQ(3, Form1->Tempo);
  Form1->sbMonitorBtn->Click();
  dlgMonitor->sbPINormal->Click();
  clock.Advance(300);
  ASSERT_EQ(5, Form1->PlaySource);
  ASSERT_EQ(1, Form1->Tempo);

  ModalResponder responder;
  responder.Expect("TFrmSearch", [&](FormDriver& d) {
    d.SetText("cbIFWord1", "you");
    d.Click("btStart");
    EXPECT_NE(nullptr, NodeNamed(static_cast<TFrmSearch&>(d.Form()).tvSearch, "See you tomorrow."));
    d.Click("ToolButton23");
    return int(mrNone);
  });
  Form1->acGrepSearchB->Execute();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ(nullptr, Form1->OpenSearchWindow);
  EXPECT_EQ(4, Form1->PlaySource);
  EXPECT_EQ(1, Form1->Tempo);
  EXPECT_TRUE(dlgMonitor->sbPINormal->Down());
  EXPECT_FALSE(dlgMonitor->sbPIOff->Down());
}

// The word typed is the word searched: a word picked from the box's history and searched, then
// new words typed over it, each searched in turn and left in the box.
TEST_F(SearchFromTheWindows, EachSearchTakesTheWordJustTyped)
{
  Form1->SetVisible(true);
  ModalResponder responder;
  responder.Expect("TFrmSearch", [&](FormDriver& d) {
    auto& f = static_cast<TFrmSearch&>(d.Form());
    auto type = [&](const char* word) {
      f.cbIFWord1->SetFocus();
      f.cbIFWord1->SelectAll();
      for (const char* p = word; *p; ++p)
        PostCharKey(f.cbIFWord1, *p);
      QApplication::processEvents();
      EXPECT_EQ(AnsiString(word), f.cbIFWord1->Text());
    };
    type("station");
    d.Click("btStart");
    f.cbIFWord1->SelectByUser(0);
    d.Click("btStart");
    EXPECT_EQ(AnsiString("station"), f.cbIFWord1->Text());
    type("you");
    d.Click("btStart");
    EXPECT_EQ(AnsiString("you"), f.cbIFWord1->Text());
    EXPECT_EQ(AnsiString("you"), f.SearchWord1);
    EXPECT_NE(nullptr, NodeNamed(f.tvSearch, "See you tomorrow."));
    type("thank");
    d.Click("btStart");
    EXPECT_EQ(AnsiString("thank"), f.cbIFWord1->Text());
    EXPECT_NE(nullptr, NodeNamed(f.tvSearch, "Thank you very much."));
    EXPECT_EQ(nullptr, NodeNamed(f.tvSearch, "See you tomorrow."));
    EXPECT_EQ(AnsiString("thank"), f.cbIFWord1->Items()->Strings(0));
    return mrCancel;
  });
  Form1->acGrepSearchB->Execute();
  EXPECT_EQ(0, responder.Pending());
}

// The look-up plays its hits once each; the learner's repeat count comes back after it.
TEST_F(SearchFromTheWindows, TheMonitorsLookUpHandsItsWordOver)
{
  Form1->SetRepeatCount(6);
  ModalResponder responder;
  responder.Expect("TFrmSearch", [&](FormDriver& d) {
    auto& f = static_cast<TFrmSearch&>(d.Form());
    EXPECT_EQ(AnsiString("tomorrow"), f.cbIFWord1->Text());
    EXPECT_EQ(AnsiString("～を含む"), f.cbIFCond1->Text());
    EXPECT_EQ(2, f.OpenMode);
    // The look-up waits for the user's search.
    EXPECT_EQ(0, f.SearchHits->Count());
    EXPECT_TRUE(f.btStart->Enabled());
    EXPECT_EQ(1, Form1->RepeatCount);
    return mrCancel;
  });
  dlgMonitor->SearchExamples("tomorrow");
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ(6, Form1->RepeatCount);
}

}  // namespace
