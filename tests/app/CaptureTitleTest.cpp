// A teacher's own sound file made into a title through the real windows and the simulated media
// device: dropped on the main window and named as a virtual CD, its track played with 取り込み
// down while Ctrl is held over each phrase, and the title saved. The saved title holds a phrase
// for each hold, from where Ctrl went down to where it was let go.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class RealFilterWindows : public TFakeWindowFactory {
public:
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent* Owner) override
  {
    return std::unique_ptr<IItemFilter>(NewForm<TdgItemFilter>(Owner, Form1, dlgMonitor));
  }
};

class CaptureTitle : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  RealFilterWindows windows;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, true));
    F().Show();
    Application->ProcessMessages();
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }

  // The files dropped on the main window as the file manager drops them.
  void Drop(const AnsiString& file)
  {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(HostPath(file)))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(F().Widget(), &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(F().Widget(), &dropped);
    Application->ProcessMessages();
  }
  // The left Ctrl key pressed or let go, as X11 delivers it to the widget with the keyboard.
  void Ctrl(bool down)
  {
    QWidget* w = QApplication::focusWidget();
    if (!w)
      w = Screen->ActiveForm() ? Screen->ActiveForm()->Widget() : F().Widget();
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                down ? Qt::ControlModifier : Qt::NoModifier, 37, 0xffe3, 0);
    QApplication::sendEvent(w, &e);
  }
  bool Playing()
  {
    return F().MainPlayer->DeviceID() != 0 && F().MainPlayer->Mode() == mpPlaying;
  }
};

TEST_F(CaptureTitle, PhrasesHeldWithCtrlWhilePlayingBecomeTheSavedTitle)
{
  const AnsiString sound = ExeDir() + "media\\talk.wav";
  MakeToneWave(HostPath(sound), 6000);
  {
    ModalResponder r;
    r.Expect("TdgItemFilter", [](FormDriver& f) {
      EXPECT_EQ(AnsiString("メディアファイルを仮想ＣＤに組み込む"), f.Caption());
      f.SetText("edVCD", "mine/talk");
      f.Click("btVcdApply");
      return mrNone;
    });
    r.Expect("TdgItemFilter", [](FormDriver& f) {
      EXPECT_EQ(AnsiString("ＣＤビューアー"), f.Caption());
      f.Click("ToolButton2");
      return mrNone;
    });
    Drop(sound);
    EXPECT_EQ(0, r.Pending());
  }
  ASSERT_TRUE(F().DataState & dstDiscRead);
  ASSERT_EQ(AnsiString("mine\\talk"), F().DiscFolder);
  ASSERT_EQ(1, F().CDTracks->Count());

  // 取り込み down, then the track chosen under 選曲.
  ASSERT_TRUE(F().sbGetRange->Enabled());
  ASSERT_TRUE(F().sbGetRange->Widget()->isVisible());
  F().sbGetRange->UserClick();
  ASSERT_TRUE(F().sbGetRange->Down());
  {
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu& m) -> TMenuItem* { return m.Items()->Items(0); });
    F().sbPopupTrack->Click();
  }
  ASSERT_TRUE(Playing());
  const std::vector<std::pair<int, int>> holds = {{1000, 2000}, {2500, 3800}};
  int at = 0;
  for (const auto& [from, to] : holds) {
    clock.Advance(from - at);
    Ctrl(true);
    clock.Advance(to - from);
    Ctrl(false);
    at = to;
  }
  ASSERT_EQ(2, F().Package->Cards.Count());
  for (int i = 0; i < 2; ++i) {
    const TPlayCardItem item = F().Package->Cards.Item(i);
    EXPECT_EQ(MakePos(1, holds[static_cast<std::size_t>(i)].first), item.StartPos) << i;
    EXPECT_EQ(MakePos(1, holds[static_cast<std::size_t>(i)].second), item.EndPos) << i;
  }
  clock.Advance(3000);

  // 保存: the title goes into the disc's titles under the name given.
  {
    ModalResponder r;
    r.Expect("TFileDialogForm", [](FormDriver& d) {
      d.SetText("FileName", "talk.qvc");
      d.Click("OK");
      return mrNone;
    });
    r.Expect("TInputQueryForm", [](FormDriver& d) {
      d.SetText("Edit", "Talk");
      return int(mrOk);
    });
    F().sbFileSave->Click();
    EXPECT_EQ(0, r.Pending());
  }
  ASSERT_FALSE(F().TitleFileName.empty());
  EXPECT_TRUE(SameText(ExtractFileName(F().TitleFileName), "talk.qvc")) << F().TitleFileName;
  TPlayPackage saved;
  ASSERT_TRUE(saved.LoadFromFile(F().TitleFileName, false, 3));
  EXPECT_EQ(F().DiscSerial, saved.GetHeaderValue("VolSerialNum"));
  ASSERT_EQ(2, saved.Cards.Count());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(MakePos(1, holds[static_cast<std::size_t>(i)].first), saved.Cards.Item(i).StartPos);
    EXPECT_EQ(MakePos(1, holds[static_cast<std::size_t>(i)].second), saved.Cards.Item(i).EndPos);
  }
}

}  // namespace
