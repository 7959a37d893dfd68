// Pictures of the game controls on a small host window, for looking at by eye. Runs only when
// asked for, with ORVA_SHOT_DIR naming the folder for the PNGs (shooting.png, balloons.png,
// keyboard.png, slots.png):
//   ORVA_SHOT_DIR=/tmp/games QT_QPA_PLATFORM=xcb DISPLAY=:73 test_monitor
//     --gtest_also_run_disabled_tests --gtest_filter='GamesScreenshot*'
#include "monitor/games/AnimeImage.h"
#include "monitor/games/SlotMachine.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Random.h"
#include "platform/ui/Forms.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each test builds its control on the form made in SetUp, moves the virtual clock to the moment
// worth seeing and calls Shoot. Beyond a failed grab or save nothing is checked here; the result
// is judged by eye.
class GamesScreenshot : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  TOwnedPtr<TForm> form;
  std::string dir;

  void SetUp() override
  {
    // Without the folder name the skip leaves SetUp before the form is made. The test body does
    // not run then, so form may stay null.
    const char* d = std::getenv("ORVA_SHOT_DIR");
    if (!d)
      GTEST_SKIP() << "ORVA_SHOT_DIR not set";
    dir = d;
    // A fixed seed makes the random draws repeat from run to run, so that two sets of pictures can
    // be compared.
    SetRandSeed(2024);
    form.reset(NewForm<TForm>(nullptr));
    form->SetClientWidth(640);
    form->SetClientHeight(400);
    form->SetColor(clWhite);
    form->ShowForm();
  }

  void Shoot(const std::string& name)
  {
    // Several passes, since handling one event can post others; a single pass could leave the form
    // half drawn when it is grabbed.
    for (int i = 0; i < 30; ++i)
      QApplication::processEvents();
    const QPixmap shot = form->Widget()->grab();
    // A failed ASSERT leaves only Shoot: the calling test goes on and may still write its later
    // pictures.
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit((dir + "/" + name).c_str())));
  }

  TImage* Paw(TColor colour)
  {
    auto* paw = new TImage(form.get());
    // Hidden, because it only carries the picture that the key game gets through PicLeft or
    // PicRight.
    paw->SetVisible(false);
    TBitmap* bmp = paw->Picture()->Bitmap();
    bmp->SetSize(60, 70);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 60, 70));
    c->Brush()->SetColor(colour);
    c->Pen()->SetColor(colour);
    c->Ellipse(8, 26, 52, 70);
    // Four toes side by side, each 13 wide: x runs 4-17, 17-30, 30-43 and 43-56. The two outer
    // ones sit 10 lower, at y 14-34 instead of 4-24.
    for (int i = 0; i < 4; ++i)
      c->Ellipse(4 + i * 13, 4 + (i == 0 || i == 3 ? 10 : 0), 17 + i * 13,
                 24 + (i == 0 || i == 3 ? 10 : 0));
    return paw;
  }
};

TEST_F(GamesScreenshot, DISABLED_Shooting)
{
  const struct {
    const char* caption;
    TFrameType frame;
    int x, y, tx, ty;
  } targets[] = {{" apple ", ftNone, 40, 350, 100, 60},
                 {" banana ", ftOval, 200, 350, 260, 120},
                 {" cherry ", ftRectangle, 380, 350, 420, 80},
                 {" OK ", ftButtonOval, 520, 350, 540, 200}};
  // One slot for each row of targets: a fifth row needs a larger array, or the loop writes past
  // its end.
  TShootingImage* sprites[4];
  int i = 0;
  for (const auto& t : targets) {
    auto* s = new TShootingImage(form.get());
    s->SetParent(form.get());
    s->SetCanBeFree(false);
    s->SetTextFontSize(24);
    s->SetBackColor(clTeal);
    s->SetFrameType(t.frame);
    if (t.frame == ftButtonOval)
      s->SetBounds(0, 0, 90, 50);
    s->SetCaption(t.caption);
    s->SetTimeLimit(8000);
    s->SetTimeToTop(4000);
    s->ThrowTo(t.x, t.y, t.tx, t.ty);
    sprites[i++] = s;
  }
  // 2700 is short of both the 4000 given to SetTimeToTop and the time limit of 8000, so the
  // targets are caught on their way.
  clock.Advance(2700);
  sprites[1]->SetPointed(true);
  sprites[2]->Clicked({1});
  Shoot("shooting.png");
}

TEST_F(GamesScreenshot, DISABLED_Balloons)
{
  auto* b = new TAnimeImageBaloon(form.get());
  b->SetParent(form.get());
  b->SetAlign(alClient);
  b->SetTextFontSize(36);
  b->SetComment("指令>> 画像\r\n\r\nに最適な単語のつづり順に風船を割れ");
  b->SetCommentFontSize(20);
  b->SetCommentLeft(10);
  b->SetCommentTop(10);
  b->SetGradType(gtHorisontal);
  b->SetBackColor1(RandomPaleColor());
  b->SetBackColor2(clTeal);
  b->SetTimeLimit(15000);
  b->DecoyCount = 2;
  b->FitBitmap();
  b->SetupBalloons("orange");
  b->Start();
  clock.Advance(6000);
  // The letter goes at 6000 and the picture is taken 500 later, at 6500 of the 15000 allowed.
  b->PopLetter("o");
  clock.Advance(500);
  Shoot("balloons.png");
}

TEST_F(GamesScreenshot, DISABLED_Keyboard)
{
  auto* game = new TAnimeImageKeyGame(form.get());
  game->SetParent(form.get());
  game->SetAlign(alBottom);
  game->SetHeight(250);
  game->SetBackColor1(RandomPaleColor());
  game->SetBackColor2(clSkyBlue);
  game->PicLeft = Paw(clMaroon);
  game->PicRight = Paw(clNavy);
  game->SetTimeLimit(15000);
  game->Show();
  game->FitBitmap();
  game->BuildKeyboard();
  game->ResetHands();
  game->SetWord("cat");
  game->StartRound();
  game->PlayAndPress('c', false);
  clock.Advance(3000);
  // The key is queued 3000 into the round and 600 more pass before the picture, so it shows the
  // game 3600 after the start, well within the limit.
  game->QueueKey('c');
  clock.Advance(600);
  Shoot("keyboard.png");
}

TEST_F(GamesScreenshot, DISABLED_SlotMachine)
{
  ForceDirectories("C:\\pic\\");
  TBitmap bmp;
  bmp.SetSize(60, 45);
  bmp.Canvas()->Brush()->SetColor(clRed);
  bmp.Canvas()->FillRect(TRect(0, 0, 60, 45));
  bmp.Canvas()->Brush()->SetColor(clGreen);
  bmp.Canvas()->Ellipse(10, 5, 50, 40);
  bmp.SaveToFile("C:\\pic\\apple.bmp");
  TStringList words, meanings, pictures;
  // The rows cover the cases of a picture: one that exists, an empty path and a file that is not
  // there. The last row has a long word and a long meaning to try the fit.
  const char* rows[][3] = {{"apple", "りんご（赤くて丸い果物）", "C:\\pic\\apple.bmp"},
                           {"bread", "パン", ""},
                           {"cheese", "チーズ", "C:\\pic\\missing.bmp"},
                           {"dog", "犬", ""},
                           {"encyclopedia", "百科事典、あらゆる分野の知識を集めた本", ""}};
  for (int i = 0; i < 5; ++i) {
    // The row number itself is stored as the pointer, so there is nothing to free. All three lists
    // carry the same number for the same row.
    void* object = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
    words.AddObject(rows[i][0], object);
    meanings.AddObject(rows[i][1], object);
    pictures.AddObject(rows[i][2], object);
  }
  TPanel* sheet = new TPanel(form.get());
  sheet->SetParent(form.get());
  sheet->SetAlign(alClient);
  // Declared after the lists and so destroyed before them; the panel belongs to the form, which
  // outlives both.
  TSlotMachine machine(sheet);
  machine.SetupSpin(&words, &meanings, 0, 0, &pictures);
  clock.Advance(300);
  Shoot("slots-spinning.png");
  clock.Advance(5000);
  Shoot("slots.png");
  machine.SetTheme(1);
  machine.SetupSpin(&words, &meanings, 4, 0, &pictures);
  clock.Advance(5000);
  Shoot("slots-white.png");
}

}  // namespace
