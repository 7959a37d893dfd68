// The same player over libmpv, with the null audio output so that it runs on machines without
// sound. Ranges are short to keep the tests quick; the positions run on the real clock, so the
// bounds leave room for a busy machine (the accuracy itself is measured by bench/MediaAccuracy).
#include "AviWriter.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MpvEngine.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/TestBytes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// How long real time may pass before a range's end counts as never coming: a hang bound, many
// times the second a healthy range of this test takes to play on a busy machine.
constexpr std::int64_t kEndHangMs = 30000;

class MediaPlayerMpv : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (!TMpvEngine::Available())
      GTEST_SKIP() << "libmpv does not start here";
    SetMediaEngine(&engine);
    mp.OnNotify = [this](TObject*) { notes.push_back(mp.NotifyValue()); };
  }
  void TearDown() override { SetMediaEngine(nullptr); }

  // Runs the message loop until a notification arrives or the time is up.
  bool WaitForNote(std::size_t count, int limitMs)
  {
    const std::int64_t until = Clock().Milliseconds() + limitMs;
    while (notes.size() < count && Clock().Milliseconds() < until) {
      Application->ProcessMessages();
      Sleep(1);
    }
    return notes.size() >= count;
  }

  TestRoot root;
  TMpvEngine engine{"null"};
  TMediaPlayer mp;
  std::vector<TMPNotifyValues> notes;
};

TEST_F(MediaPlayerMpv, PlaysARangeOfAFileAndStopsAtItsEnd)
{
  MakeToneWave(root.DriveC() + "/a.wav", 3000, 44100);
  mp.SetFileName("C:\\a.wav");
  mp.Open();
  EXPECT_EQ(mp.Length(), 3000);
  mp.SetStartPos(1000);
  mp.SetEndPos(1300);
  mp.SetNotify(true);
  const std::int64_t t0 = Clock().Milliseconds();
  mp.Play();
  EXPECT_EQ(mp.Mode(), mpPlaying);
  ASSERT_TRUE(WaitForNote(1, 3000));
  const std::int64_t took = Clock().Milliseconds() - t0;
  EXPECT_EQ(notes[0], nvSuccessful);
  EXPECT_NEAR(mp.Position(), 1300, 100);
  EXPECT_GE(took, 250);
  EXPECT_LT(took, 2500);
  EXPECT_EQ(mp.Mode(), mpStopped);

  // A stop in the middle aborts the notification and holds the position.
  mp.SetStartPos(200);
  mp.SetEndPos(2000);
  mp.SetNotify(true);
  mp.Play();
  // The play has moved on before the stop: under a loaded machine mpv may take its time to start,
  // and a fixed sleep would stop it still at its start.
  const std::int64_t started = Clock().Milliseconds();
  while (mp.Position() <= 300 && Clock().Milliseconds() < started + 3000) {
    Application->ProcessMessages();
    Sleep(1);
  }
  mp.Stop();
  ASSERT_TRUE(WaitForNote(2, 1000));
  EXPECT_EQ(notes[1], nvAborted);
  const int held = mp.Position();
  EXPECT_GT(held, 200);
  EXPECT_LT(held, 1000);
  Sleep(100);
  EXPECT_NEAR(mp.Position(), held, 30) << "stopped means the position holds";
}

// mpv itself stops on the sample of a range's end, whenever its position readings come; a seek
// afterwards, past that end, still lands; and a new source is not cut short by the last play's end.
TEST_F(MediaPlayerMpv, TheChannelStopsOnTheSampleOfARangesEnd)
{
  const std::string wave = MakeToneWave(root.DriveC() + "/ends.wav", 4000, 44100);
  auto channel = engine.NewChannel();
  std::string error;
  ASSERT_TRUE(channel->Load(wave, error)) << error;
  bool ended = false;
  channel->OnEnd = [&] { ended = true; };
  const double ranges[][2] = {{300, 517}, {1210, 1633}, {2001, 2250}, {2900, 3071}};
  for (const auto& r : ranges) {
    ended = false;
    ASSERT_TRUE(channel->Play(r[0], r[1]));
    const std::int64_t until = Clock().Milliseconds() + kEndHangMs;
    while (!ended && Clock().Milliseconds() < until) {
      Application->ProcessMessages();
      Sleep(1);
    }
    ASSERT_TRUE(ended) << r[0];
    EXPECT_NEAR(channel->LastStopMs(), r[1], 2) << r[0];
    EXPECT_DOUBLE_EQ(channel->PositionMs(), r[1]);
  }
  channel->Seek(3500);
  EXPECT_NEAR(channel->PositionMs(), 3500, 2);
  ASSERT_TRUE(channel->Load(MakeToneWave(root.DriveC() + "/short.wav", 1000, 44100), error));
  EXPECT_NEAR(channel->LengthMs(), 1000, 5);
  ended = false;
  ASSERT_TRUE(channel->Play(100, -1));
  const std::int64_t until = Clock().Milliseconds() + kEndHangMs;
  while (!ended && Clock().Milliseconds() < until) {
    Application->ProcessMessages();
    Sleep(1);
  }
  ASSERT_TRUE(ended);
  EXPECT_NEAR(channel->LastStopMs(), 1000, 30);
}

TEST_F(MediaPlayerMpv, PlaysAFolderDiscInTmsf)
{
  TestDrives drives(root);
  const std::string folder = drives.AddCdrom('D', "Audio CD", 0x1234);
  MakeToneWave(folder + "/Track01.wav", 1000, 44100);
  MakeToneWave(folder + "/Track02.wav", 2000, 44100);
  mp.SetDeviceType(dtCDAudio);
  mp.SetFileName("D:");
  mp.Open();
  mp.SetTimeFormat(tfTMSF);
  EXPECT_EQ(mp.Tracks(), 2);
  EXPECT_EQ(mp.TrackLength(2), 0x000200);
  mp.SetStartPos(Tmsf(2, 0, 1, 0));
  mp.SetEndPos(Tmsf(2, 0, 1, 15));
  mp.SetNotify(true);
  mp.Play();
  ASSERT_TRUE(WaitForNote(1, 3000));
  EXPECT_EQ(notes[0], nvSuccessful);
  const int pos = mp.Position();
  EXPECT_EQ(pos & 0xFFFF, Tmsf(2, 0, 1, 0) & 0xFFFF) << std::hex << pos;
  EXPECT_EQ((pos >> 16) & 0xFF, 1);
  EXPECT_NEAR(pos >> 24, 15, 8);
}

struct FrameCatcher : TMediaDisplay {
  int frames = 0;
  int lastWidth = 0;
  QRgb lastCentre = 0;
  int DisplayWidth() const override { return 160; }
  int DisplayHeight() const override { return 120; }
  void PresentVideoFrame(const QImage* frame, int, int) override
  {
    if (frame) {
      ++frames;
      lastWidth = frame->width();
      lastCentre = frame->pixel(frame->width() / 2, frame->height() / 2);
    }
  }
};

TEST_F(MediaPlayerMpv, DrawsAVideoIntoItsDisplay)
{
  // A second of video made by the project's own writer: ten frames, red then blue, with sound.
  std::vector<TAviFrame> frames;
  for (int i = 0; i < 10; ++i)
    frames.push_back(SolidAviFrame(64, 48, i < 5 ? 0xFF0000 : 0x0000FF));
  TAviSound sound;
  sound.SamplesPerSecond = 8000;
  sound.Samples.assign(8000 * 2, '\0');
  WriteHostBytes(root.DriveC() + "/v.avi", UncompressedAviBytes(64, 48, 100, frames, sound));
  FrameCatcher display;
  mp.SetDisplay(&display);
  mp.SetFileName("C:\\v.avi");
  mp.Open();
  ASSERT_TRUE(mp.HasVideo());
  EXPECT_EQ(mp.DisplayRect(), TRect(0, 0, 64, 48));
  EXPECT_EQ(mp.TimeFormat(), tfFrames);
  EXPECT_EQ(mp.Length(), 10);
  mp.SetDisplayRect(TRect(0, 0, 128, 96));
  mp.SetStartPos(1);
  mp.SetEndPos(4);
  mp.SetNotify(true);
  mp.Play();
  ASSERT_TRUE(WaitForNote(1, 3000));
  Application->ProcessMessages();
  EXPECT_GT(display.frames, 0);
  EXPECT_EQ(display.lastWidth, 128);
  // The frames of the range, in their own colour: the rows and the colour order are read right.
  EXPECT_GT(qRed(display.lastCentre), 200) << std::hex << display.lastCentre;
  EXPECT_LT(qBlue(display.lastCentre), 60) << std::hex << display.lastCentre;
  display.frames = 0;
  mp.SetStartPos(6);
  mp.SetEndPos(9);
  mp.SetNotify(true);
  mp.Play();
  ASSERT_TRUE(WaitForNote(2, 3000));
  Application->ProcessMessages();
  EXPECT_GT(display.frames, 0);
  EXPECT_GT(qBlue(display.lastCentre), 200) << std::hex << display.lastCentre;
  EXPECT_LT(qRed(display.lastCentre), 60) << std::hex << display.lastCentre;
}

}  // namespace
