// The video panel as a window: its place in the parent, the player's picture rectangle inside it,
// and the picture it paints, cropped margins outside.
#include "platform/media/MpvEngine.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Forms.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

bool IsWhite(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }
bool IsBlack(QRgb p) { return qRed(p) < 20 && qGreen(p) < 20 && qBlue(p) < 20; }

// Pixels of a part of an image that pass a test.
template <class Pred>
int CountPixels(const QImage& img, const QRect& part, Pred pred)
{
  const QRect r = part.intersected(img.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (pred(img.pixel(x, y)))
        ++n;
  return n;
}

QImage Grab(TControl& c) { return c.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

class VideoPanel : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    form = NewForm<TForm>(nullptr);
    form->SetClientWidth(640);
    form->SetClientHeight(480);
    panel = new TOrvaVideoPlayer(form);
    panel->SetParent(form);
  }
  void TearDown() override { form->Free(); }

  // A 320 x 240 film of ten seconds at 25 frames a second, opened as the first entry of a
  // virtual CD.
  void OpenFilm()
  {
    WriteHostBytes(root.DriveC() + "/film.mpg", "v");
    sim.Engine().SetMedia(root.DriveC() + "/film.mpg", TSimMediaEngine::TSimMedia{10000, 25, 320, 240});
    mp.SetMediaType(mtVirtualCD);
    mp.AddMedia("C:\\film.mpg", 250, 4000, mtfFrames);
    mp.SetMStartPos(MakePos(1, 0));
    ASSERT_TRUE(mp.IsVideo());
  }

  TestRoot root;
  SimMediaScope sim;
  TOrvaMediaPlayer mp;
  TForm* form = nullptr;
  TOrvaVideoPlayer* panel = nullptr;
};

TEST_F(VideoPanel, IsABlackPanelOfItsParentThatBecomesThePlayersDisplay)
{
  EXPECT_EQ(panel->Color(), clBlack);
  EXPECT_EQ(panel->Owner(), form);
  EXPECT_EQ(panel->Parent(), form);
  EXPECT_EQ(panel->CropRect(), TRect(0, 0, 0, 0));
  EXPECT_EQ(panel->CropSides(), 0);
  panel->SetBounds(10, 10, 100, 80);
  const QImage shot = Grab(*panel);
  EXPECT_TRUE(IsBlack(shot.pixel(50, 40)));

  panel->SetPlayer(&mp);
  EXPECT_EQ(mp.Display(), panel);
  EXPECT_EQ(mp.VideoPlayer(), panel);
  panel->SetPlayer(nullptr);
  EXPECT_EQ(mp.Display(), nullptr);
  EXPECT_EQ(mp.VideoPlayer(), nullptr);
  EXPECT_EQ(panel->Player(), nullptr);
}

TEST_F(VideoPanel, OpeningAVideoFitsThePanelIntoItsParent)
{
  panel->SetPlayer(&mp);
  OpenFilm();
  EXPECT_EQ(mp.VideoWidth(), 320);
  EXPECT_EQ(mp.VideoHeight(), 240);
  // No margins: the panel has the video's aspect ratio and fills the parent.
  EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 640, 480));
  EXPECT_EQ(mp.DisplayRect(), TRect(0, 0, 640, 480));

  // A wider parent: full height, centred across.
  form->SetClientWidth(800);
  panel->FitToParent();
  EXPECT_EQ(panel->BoundsRect(), Bounds(80, 0, 640, 480));
  EXPECT_EQ(mp.DisplayRect(), TRect(0, 0, 640, 480));
  // A taller one: full width, centred down.
  form->SetClientWidth(320);
  panel->FitToParent();
  EXPECT_EQ(panel->BoundsRect(), Bounds(0, 120, 320, 240));
  EXPECT_EQ(mp.DisplayRect(), TRect(0, 0, 320, 240));
}

TEST_F(VideoPanel, CroppedMarginsFallOutsideThePanel)
{
  panel->SetPlayer(&mp);
  OpenFilm();
  struct Case {
    TRect crop;
    std::uint8_t sides;
    TRect bounds;  // left, top, width, height of the panel in its parent
    TRect picture; // the player's DisplayRect: left, top, width, height
  } cases[] = {
    // Bottom 20 %: 320 x 192 visible, the picture's lowest 96 pixels below the panel.
    {TRect(0, 0, 0, 20), cropBottom, Bounds(0, 48, 640, 384), TRect(0, 0, 640, 480)},
    // The margins are kept but switched off: the whole picture again.
    {TRect(0, 0, 0, 20), 0, Bounds(0, 0, 640, 480), TRect(0, 0, 640, 480)},
    // Left and right 10 %: 256 x 240 visible; the picture starts 64 pixels left of the panel.
    {TRect(10, 0, 10, 0), cropLeft | cropRight, Bounds(64, 0, 512, 480), TRect(-64, 0, 640, 480)},
    // Top 25 % only (the bottom margin is not switched on).
    {TRect(0, 25, 0, 10), cropTop, Bounds(0, 60, 640, 360), TRect(0, -120, 640, 480)},
  };
  for (const Case& c : cases) {
    panel->SetCropRect(c.crop);
    panel->SetCropSides(c.sides);
    panel->FitToParent();
    EXPECT_EQ(panel->BoundsRect(), c.bounds) << "sides " << int(c.sides);
    EXPECT_EQ(mp.DisplayRect(), c.picture) << "sides " << int(c.sides);
  }

  // Opposite margins of 50 % each keep one percent of the picture instead of dividing by zero.
  panel->SetCropRect(TRect(50, 50, 50, 50));
  panel->SetCropSides(cropLeft | cropTop | cropRight | cropBottom);
  EXPECT_GT(panel->Width(), 0);
  EXPECT_GT(mp.DisplayRect().Right, panel->Width());
}

TEST_F(VideoPanel, CropSettingsAreClampedAndFixedSidesStayOn)
{
  panel->SetCropRect(TRect(-5, 60, 10, 20));
  EXPECT_EQ(panel->CropRect(), TRect(0, 50, 10, 20));
  EXPECT_EQ(panel->NonZeroCropSides(), cropTop | cropRight | cropBottom);
  panel->SetCropRect(TRect(0, 0, 0, 0));
  EXPECT_EQ(panel->NonZeroCropSides(), 0);

  panel->SetCropSides(cropBottom);
  panel->SetFixedCropSides(cropTop);
  panel->SetCropSides(cropBottom);  // the same bits: nothing, though the fixed sides changed
  EXPECT_EQ(panel->CropSides(), cropBottom);
  panel->SetCropSides(cropLeft);
  EXPECT_EQ(panel->CropSides(), cropLeft | cropTop);
  panel->SetFixedCropSides(cropBottom);
  panel->SetCropSides(0);
  EXPECT_EQ(panel->CropSides(), cropBottom);

  panel->SetHideInFlag(1);
  EXPECT_EQ(panel->HideInFlag(), 1);
}

TEST_F(VideoPanel, AttachingTheSamePlayerAgainChangesNothing)
{
  panel->SetPlayer(&mp);
  OpenFilm();
  panel->SetCropRect(TRect(0, 0, 0, 20));
  panel->SetCropSides(cropBottom);
  QImage frame(640, 480, QImage::Format_RGB32);
  frame.fill(Qt::green);
  panel->PresentVideoFrame(&frame, 0, 0);

  panel->SetPlayer(&mp);
  EXPECT_EQ(mp.Display(), panel);
  EXPECT_EQ(panel->BoundsRect(), Bounds(0, 48, 640, 384));
  EXPECT_EQ(mp.DisplayRect(), TRect(0, 0, 640, 480));
  ASSERT_NE(panel->Frame(), nullptr);  // the picture shown stays
}

TEST_F(VideoPanel, NothingIsLaidOutWithoutAnOpenVideoOrAParent)
{
  panel->SetBounds(5, 6, 70, 80);
  panel->FitToParent();  // no player
  panel->SetPlayer(&mp);
  panel->FitToParent();  // no device open
  EXPECT_EQ(panel->BoundsRect(), Bounds(5, 6, 70, 80));

  panel->SetParent(nullptr);
  OpenFilm();
  EXPECT_EQ(panel->BoundsRect(), Bounds(5, 6, 70, 80));
  EXPECT_EQ(mp.VideoWidth(), 320);  // the size is known all the same
}

TEST_F(VideoPanel, ThePlayerAndThePanelForgetEachOtherWhenEitherGoes)
{
  {
    TOrvaMediaPlayer other;
    panel->SetPlayer(&other);
  }
  EXPECT_EQ(panel->Player(), nullptr);

  panel->SetPlayer(&mp);
  panel->Free();  // the owner's window closing does the same
  panel = nullptr;
  EXPECT_EQ(mp.Display(), nullptr);
  EXPECT_EQ(mp.VideoPlayer(), nullptr);
}

// The monitor's panel and the player list's video page can hold the main player at once.
TEST_F(VideoPanel, TwoPanelsHoldingOnePlayerHandThePictureBackAndBothForgetAPlayerThatGoes)
{
  auto* second = new TOrvaVideoPlayer(form);
  second->SetParent(form);
  panel->SetPlayer(&mp);
  second->SetPlayer(&mp);
  EXPECT_EQ(mp.Display(), second);
  EXPECT_EQ(mp.VideoPlayer(), second);

  // The panel that does not show the picture lets go: the other keeps it.
  panel->SetPlayer(nullptr);
  EXPECT_EQ(mp.Display(), second);
  EXPECT_EQ(mp.VideoPlayer(), second);
  // Taken again, then the one showing lets go: the picture goes back to the other.
  panel->SetPlayer(&mp);
  EXPECT_EQ(mp.Display(), panel);
  panel->SetPlayer(nullptr);
  EXPECT_EQ(mp.Display(), second);
  EXPECT_EQ(mp.VideoPlayer(), second);
  // Asked for the player it holds already, a panel takes the picture back.
  panel->SetPlayer(&mp);
  second->SetPlayer(&mp);
  EXPECT_EQ(mp.Display(), second);

  // A player that goes leaves no panel pointing at it, nor does a panel that goes.
  {
    TOrvaMediaPlayer other;
    panel->SetPlayer(&other);
    second->SetPlayer(&other);
    second->Free();
    EXPECT_EQ(other.VideoPlayer(), panel);
    EXPECT_EQ(other.Display(), panel);
    second = new TOrvaVideoPlayer(form);
    second->SetPlayer(&other);
  }
  EXPECT_EQ(panel->Player(), nullptr);
  EXPECT_EQ(second->Player(), nullptr);
  EXPECT_EQ(mp.VideoPlayer(), nullptr);
}

TEST_F(VideoPanel, PaintsThePictureAtItsRectangleAndClipsTheMargins)
{
  panel->SetPlayer(&mp);
  OpenFilm();
  panel->SetCropRect(TRect(10, 0, 10, 20));
  panel->SetCropSides(cropLeft | cropRight | cropBottom);
  // 256 x 192 visible, scaled to fill the parent; the whole picture is 800 x 600, 80 pixels of
  // it left of the panel and 120 below.
  EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 640, 480));
  const TRect r = mp.DisplayRect();
  ASSERT_EQ(r, TRect(-80, 0, 800, 600));
  // The picture as the engine hands it over: the cropped margins red, the rest green.
  QImage frame(r.Right, r.Bottom, QImage::Format_RGBX8888);
  frame.fill(Qt::red);
  for (int y = 0; y < 480; ++y)
    for (int x = 80; x < 720; ++x)
      frame.setPixel(x, y, qRgb(0, 200, 0));
  panel->PresentVideoFrame(&frame, r.Left, r.Top);

  const QImage shot = Grab(*panel);
  ASSERT_EQ(shot.size(), QSize(640, 480));
  const QRect all(0, 0, 640, 480);
  EXPECT_EQ(CountPixels(shot, all, [](QRgb p) { return qRed(p) > 200; }), 0);
  EXPECT_EQ(CountPixels(shot, all, [](QRgb p) { return qGreen(p) == 200 && qRed(p) == 0; }), 640 * 480);

  // No picture any more: black again inside the panel's edge.
  panel->PresentVideoFrame(nullptr, 0, 0);
  EXPECT_EQ(panel->Frame(), nullptr);
  const QImage empty = Grab(*panel);
  EXPECT_EQ(CountPixels(empty, all.adjusted(2, 2, -2, -2), [](QRgb p) { return !IsBlack(p); }), 0);
}

// A YUV4MPEG2 film of 320 x 240 at 25 frames a second: a blue chequered picture with a white band
// over its lowest fifth holding a dark line, as a film's burnt-in subtitles would.
std::string SubtitledFilm(int frames)
{
  const int w = 320, h = 240, band = h * 80 / 100;
  std::string y(w * h, char(0)), u(w * h / 4, char(200)), v(w * h / 4, char(110));
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      char luma = (row / 40 + col / 40) % 2 ? char(110) : char(60);
      if (row >= band)
        luma = row >= 204 && row < 220 && col >= 90 && col < 230 ? char(16) : char(235);
      y[row * w + col] = luma;
    }
  for (int row = band / 2; row < h / 2; ++row) {
    std::fill_n(u.begin() + row * (w / 2), w / 2, char(128));
    std::fill_n(v.begin() + row * (w / 2), w / 2, char(128));
  }
  std::string film = "YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg\n";
  for (int i = 0; i < frames; ++i)
    film += "FRAME\n" + y + u + v;
  return film;
}

class VideoPanelMpv : public VideoPanel {
protected:
  void SetUp() override
  {
    if (!TMpvEngine::Available())
      GTEST_SKIP() << "libmpv does not start here";
    VideoPanel::SetUp();
    SetMediaEngine(&engine);
    mp.OnNotify = [this](TObject*) { ++notes; };
  }
  void TearDown() override
  {
    if (!form)
      return;
    panel->SetPlayer(nullptr);
    mp.Close();
    SetMediaEngine(nullptr);
    VideoPanel::TearDown();
  }
  // Runs the message loop until the condition holds or the time is up.
  template <class Cond>
  bool WaitFor(Cond cond, int limitMs)
  {
    const std::int64_t until = Clock().Milliseconds() + limitMs;
    while (!cond() && Clock().Milliseconds() < until) {
      Application->ProcessMessages();
      Sleep(1);
    }
    return cond();
  }
  // Where the panel's shot is kept for a look at it.
  static std::string ShotFile(const char* name)
  {
    return QDir::temp().filePath(QString::fromLatin1(name)).toStdString();
  }

  TMpvEngine engine{"null"};
  int notes = 0;
};

TEST_F(VideoPanelMpv, APlayingFilmIsPaintedWithItsSubtitlesCropped)
{
  WriteHostBytes(root.DriveC() + "/film.avi", SubtitledFilm(20));
  mp.SetMediaType(mtVirtualCD);
  mp.AddMedia("C:\\film.avi", 20, 4000, mtfFrames);
  panel->SetPlayer(&mp);
  panel->SetCropRect(TRect(0, 0, 0, 20));
  panel->SetCropSides(cropBottom);
  mp.SetMStartPos(MakePos(1, 0));
  ASSERT_TRUE(mp.IsVideo());
  ASSERT_EQ(mp.VideoWidth(), 320);
  EXPECT_EQ(panel->BoundsRect(), Bounds(0, 48, 640, 384));
  EXPECT_EQ(mp.DisplayRect(), TRect(0, 0, 640, 480));
  mp.SetMEndPos(MakePos(1, 10));
  mp.SetNotify(true);
  mp.PlayRetry();
  ASSERT_TRUE(WaitFor([&] { return notes > 0; }, 5000)) << "the play did not end";
  // The picture comes at the size of the player's rectangle, larger than the panel.
  ASSERT_TRUE(WaitFor([&] { return panel->Frame() && panel->Frame()->width() == 640; }, 3000));
  EXPECT_EQ(panel->Frame()->height(), 480);

  const QImage shot = Grab(*panel);
  const std::string file = ShotFile("orva-video-cropped.png");
  shot.save(QString::fromStdString(file));
  Grab(*form).save(QString::fromStdString(ShotFile("orva-video-cropped-window.png")));
  ASSERT_EQ(shot.size(), QSize(640, 384));
  const QRect all(0, 0, 640, 384);
  // The blue picture fills the panel; the white band lies below it. The lowest rows may take
  // a shade of the band from the scaler.
  EXPECT_GT(CountPixels(shot, all, [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 120; }), 640 * 370)
    << "see " << file;
  EXPECT_EQ(CountPixels(shot, QRect(0, 0, 640, 380), IsWhite), 0) << "see " << file;

  // The bottom margin off: the whole picture, band and all, and rendered anew while paused.
  panel->SetCropSides(0);
  EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 640, 480));
  ASSERT_TRUE(WaitFor([&] { return panel->Frame() && panel->Frame()->height() == 480 &&
                                   IsWhite(panel->Frame()->pixel(320, 470)); }, 3000));
  const QImage whole = Grab(*panel);
  whole.save(QString::fromStdString(ShotFile("orva-video-whole.png")));
  EXPECT_GT(CountPixels(whole, QRect(0, 390, 640, 90), IsWhite), 640 * 60);
}

}  // namespace
