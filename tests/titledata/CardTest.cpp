// The pop-up card: its layout around the phrase's texts and picture, its place on the screen, its
// keys, and what it asks of the main window and of the player.
#include "titledata/title/frmCardU.h"

#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace card_test {

// Records the three volume requests in the order they arrive, so one comparison checks both what
// the card asked for and when. GetVolume and ExpandPicturePath leave no entry.
class TFakeCardHost : public ICardHost {
public:
  std::vector<std::string> Calls;
  int Volume = 30000;
  int GetVolume() override { return Volume; }
  void SetVolume(int v) override
  {
    Volume = v;
    Calls.push_back("SetVolume(" + std::to_string(v) + ")");
  }
  void VolumeDown() override { Calls.push_back("VolumeDown"); }
  void VolumeUp() override { Calls.push_back("VolumeUp"); }
  // Adds no separator of its own, so Pictures has to end in a backslash; while it is empty the
  // name comes back unchanged.
  AnsiString ExpandPicturePath(const AnsiString& r) override { return Pictures + r; }
  AnsiString Pictures;
};

class Card : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    // The global points into the fixture, so TearDown clears it before host is destroyed.
    CardHost = &host;
  }
  void TearDown() override { CardHost = nullptr; }

  // Shows a card of the phrase as a caller does; Look sees it while it is shown.
  int Show(const TPlayCardItem& item, int left, int top, std::function<int(FormDriver&)> look)
  {
    ModalResponder r;
    // The answer has to be arranged before ShowModal, which returns only once the card is closed;
    // look therefore does its checks from inside that call.
    r.Expect("TfrmCard", [&](FormDriver& d) { return look(d); });
    frmCard = NewForm<TfrmCard>(nullptr);
    frmCard->Card = item;
    frmCard->WantedLeft = left;
    frmCard->WantedTop = top;
    frmCard->Player = player;
    // Without a handler, Return starts the player itself, which the closing test relies on. With
    // one, the handler is called instead.
    if (handler)
      frmCard->SetPlayHandler(handler);
    const int result = frmCard->ShowModal();
    frmCard->Free();
    frmCard = nullptr;
    return result;
  }
  static TPlayCardItem Item(const char* main, const char* sub, const char* tags = "")
  {
    TPlayCardItem i;
    i.MainText = main;
    i.SubText = sub;
    i.DataText = tags;
    return i;
  }

  TestRoot root;
  TVirtualClock clock;
  TFakeCardHost host;
  // Not owned: the closing test points it at a local player that outlives Show.
  TOrvaMediaPlayer* player = nullptr;
  TNotifyEvent handler;
};

TEST_F(Card, LettersTakeTheLatinFaceAndTheExplanationFollowsTheSubText)
{
  // The tag's value is expected trimmed and set off by an empty line: "EES= a greeting " ends as
  // "a greeting".
  Show(Item("Good morning.", "おはよう", "\"EES= a greeting \""), 100, 100, [](FormDriver& d) {
    auto& card = static_cast<TfrmCard&>(d.Form());
    EXPECT_EQ("Comic Sans MS", card.lbMain->Font()->Name());
    EXPECT_EQ("Good morning.", card.lbMain->Caption());
    EXPECT_EQ("おはよう\r\n\r\na greeting", card.lbSub->Caption());
    EXPECT_EQ(card.lbMain->Top() + card.lbMain->Height() + 12, card.lbSub->Top());
    // No picture: 30 pixels below the sub text.
    EXPECT_FALSE(card.imPicture->Visible());
    EXPECT_EQ(card.lbSub->Top() + card.lbSub->Height() + 30, card.ClientHeight());
    // Narrow texts: the buttons decide the width.
    EXPECT_EQ(card.sbCopy->Left() + card.sbCopy->Width() + 16, card.ClientWidth());
    // Hidden, yet its right edge plus 16 still sets the width checked above.
    EXPECT_FALSE(card.sbCopy->Visible());
    EXPECT_EQ(100, card.Left());
    EXPECT_EQ(100, card.Top());
    return mrOk;
  });
  Show(Item("おはようございます", ""), 0, 0, [](FormDriver& d) {
    auto& card = static_cast<TfrmCard&>(d.Form());
    EXPECT_EQ("ＭＳ Ｐゴシック", card.lbMain->Font()->Name());
    return mrOk;
  });
}

TEST_F(Card, APictureAndAClickNearTheScreensEdge)
{
  MakeToneWave(HostPath("C:\\pic\\x.wav"), 10);  // makes the folder
  {
    TBitmap bmp;
    bmp.SetSize(200, 100);
    bmp.SaveToFile("C:\\pic\\p.bmp");
  }
  host.Pictures = "C:\\pic\\";
  TPlayCardItem item = Item("Hello.", "こんにちは");
  item.Picture = "p.bmp";
  // Ten pixels from the corner leaves no room for the card, so it has to move left and up from the
  // wanted place.
  Show(item, Screen->Width() - 10, Screen->Height() - 10, [](FormDriver& d) {
    auto& card = static_cast<TfrmCard&>(d.Form());
    EXPECT_TRUE(card.imPicture->Visible());
    EXPECT_EQ(card.lbSub->Left(), card.imPicture->Left());
    EXPECT_EQ(card.lbSub->Top() + card.lbSub->Height() + 20, card.imPicture->Top());
    // The 200 by 100 bitmap is shown 105 high and keeps its proportions: 200 * 105 / 100 = 210
    // wide.
    EXPECT_EQ(105, card.imPicture->Height());
    EXPECT_EQ(210, card.imPicture->Width());
    // The 20 pixel gap above the picture is not added to the height: 105 + 30 = 135 below the sub
    // text, of which 20 + 105 = 125 are used, leaves 10 below the picture.
    EXPECT_EQ(card.lbSub->Top() + card.lbSub->Height() + 105 + 30, card.ClientHeight());
    // Flush with the right and bottom edges, not beyond them.
    EXPECT_EQ(Screen->Width() - card.Width(), card.Left());
    EXPECT_EQ(Screen->Height() - card.Height(), card.Top());
    return mrOk;
  });
}

TEST_F(Card, KeysGrowTheTextsPlayTheVolumeAndClose)
{
  std::vector<TObject*> plays;
  handler = [&](TObject* s) { plays.push_back(s); };
  Show(Item("Hello.", "こんにちは"), 50, 60, [&](FormDriver& d) {
    auto& card = static_cast<TfrmCard&>(d.Form());
    EXPECT_EQ(30000, card.tbVolume->Position());
    EXPECT_EQ(0xFFFF, card.tbVolume->Max());
    const int size = card.lbMain->Font()->Size();
    const int height = card.ClientHeight();
    for (int i = 0; i < 3; ++i)
      d.Key(VK_F2);
    EXPECT_EQ(size + 3, card.lbMain->Font()->Size());
    EXPECT_EQ(size + 3, card.lbSub->Font()->Size());
    EXPECT_GT(card.ClientHeight(), height);
    // Growing extends the card to the right and down only; its top left corner stays where the
    // caller wanted it.
    EXPECT_EQ(50, card.Left());
    EXPECT_EQ(60, card.Top());
    d.Key(VK_F1);
    EXPECT_EQ(size + 2, card.lbSub->Font()->Size());
    d.Key(VK_F6);
    d.Key(VK_F7);
    card.tbVolume->SetPosition(1000);
    d.Key(VK_RETURN);
    d.Click("sbPlay");
    d.Key(VK_ESCAPE);
    return mrNone;
  });
  // The list starts with VolumeDown, so setting the slider to the host's 30000 on opening must not
  // be sent back as a SetVolume.
  EXPECT_EQ((std::vector<std::string>{"VolumeDown", "VolumeUp", "SetVolume(1000)"}), host.Calls);
  ASSERT_EQ(2u, plays.size());
  // Return calls the handler with no sender, while the click on sbPlay passes an object.
  EXPECT_EQ(nullptr, plays[0]);
  EXPECT_NE(nullptr, plays[1]);
}

TEST_F(Card, ClosingWhileThePhrasePlaysStopsThePlayer)
{
  // Declared before the player, so the simulated media are still there when the player is
  // destroyed.
  SimMediaScope sim;
  // The tone is longer than the phrase's end at 4000, so the phrase cannot run into the end of the
  // file.
  MakeToneWave(HostPath("C:\\m\\tone.wav"), 5000);
  TOrvaMediaPlayer mp;
  mp.SetFileName("C:\\m\\tone.wav");
  mp.Open();
  player = &mp;
  TPlayCardItem item = Item("Hello.", "");
  item.StartPos = 0;
  item.EndPos = 4000;
  Show(item, 0, 0, [&](FormDriver& d) {
    d.Key(VK_RETURN);
    EXPECT_EQ(mpPlaying, mp.Mode());
    d.Key('T');
    return mrNone;
  });
  // Read after Show has returned, when the card is already freed, so the stop must have come from
  // closing it.
  EXPECT_EQ(mpStopped, mp.Mode());
}

}  // namespace card_test
