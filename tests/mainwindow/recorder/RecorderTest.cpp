// Recording the learner's voice while an item plays, playing it back with its position shown at
// the quality's scale, saving it as a WAV file, and the close query that never loses it.
#include "mainwindow/recorder/RecorderFixture.h"
#include "support/TestBytes.h"
#include "support/TestWorld.h"

#include "foundation/controls/PlayU2.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/WaveFile.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "support/ModalResponder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadHost(const AnsiString& path)
{
  std::ifstream in(HostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Recorder : public RecorderFixture {
protected:
  // Records for ms while the first item plays, then stops the recorder as the user does.
  void RecordFor(int quality, int ms)
  {
    Open({{1000, 9000, "one"}});
    f_->rgWavQuality->SetItemIndex(quality);
    f_->acRecord->Execute();
    ASSERT_EQ(mpRecording, f_->MediaPlayer2->Mode());
    clock_->Advance(ms);
    f_->StopPlay();
    f_->acWStop->Execute();
    clock_->Advance(10);
  }

  // Answers the save dialog with a file name, or cancels it when the name is empty.
  void ExpectSaveDialog(ModalResponder& r, const AnsiString& file)
  {
    r.Expect("TFileDialogForm", [file](FormDriver& d) {
      if (file.empty())
        return static_cast<int>(mrCancel);
      d.SetText("FileName", file);
      d.Click("OK");
      return static_cast<int>(mrNone);
    });
  }
};

TEST_F(Recorder, NoRecordingStartsWhileTheItemPlays)
{
  Open({{1000, 9000, "one"}});
  f_->ExecutePlay();
  clock_->Advance(500);
  ASSERT_EQ(mpPlaying, f_->MainPlayer->Mode());
  f_->acRecord->Execute();
  EXPECT_EQ(0u, f_->MediaPlayer2->DeviceID());
  EXPECT_FALSE(f_->WaveModified);

  f_->StopPlay();
  f_->acRecord->Execute();
  EXPECT_EQ(mpRecording, f_->MediaPlayer2->Mode());
  // The item sounds while the voice is recorded.
  EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());
}

// Every quality: the file's format, the length recorded, the display at the quality's scale (the
// bars count eight times the recorder's units for CD stereo, the seconds divide it out again), and
// a recording that holds sound is unsaved until it is saved.
TEST_F(Recorder, EachQualityRecordsItsFormatAndShowsItsScale)
{
  const struct {
    int quality;
    std::uint32_t rate;
    std::uint16_t channels, bits;
    int scale;
  } cases[] = {{0, 44100, 2, 16, 8}, {1, 44100, 1, 8, 4}, {2, 22050, 1, 8, 2}, {3, 11025, 1, 8, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quality);
    RecordFor(c.quality, 2000);
    EXPECT_EQ(c.scale, f_->WaveScale);
    EXPECT_EQ(2000, f_->MediaPlayer2->Length());
    EXPECT_TRUE(f_->WaveModified);
    EXPECT_TRUE(f_->acSave->Visible());

    // Played back with the recorder's own button: at 1.2 s the bars stand at scale x 1200.
    f_->MediaPlayer2Click(nullptr);
    clock_->Advance(1200);
    EXPECT_EQ(1200, f_->MediaPlayer2->Position());
    EXPECT_EQ(c.scale * 1200, f_->WaveTrackBar->Position());
    EXPECT_EQ(c.scale * 1200, f_->pbWave->Position());
    EXPECT_EQ("1.20", f_->stWavePos->Caption());
    EXPECT_TRUE(f_->pnWaveBar->Visible());
    clock_->Advance(1000);  // played to its end
    EXPECT_FALSE(f_->waveTimer->Enabled());

    const AnsiString file = ExeDir() + "voice" + std::to_string(c.quality) + ".wav";
    ModalResponder r;
    ExpectSaveDialog(r, file);
    EXPECT_TRUE(f_->SaveRecording());
    EXPECT_FALSE(f_->WaveModified);
    EXPECT_FALSE(f_->acSave->Visible());
    const std::string bytes = ReadHost(file);
    const std::uint16_t align = static_cast<std::uint16_t>(c.channels * c.bits / 8);
    const std::uint32_t size = 2 * c.rate * align;
    const std::string header = "RIFF" + Le32(36 + size) + "WAVEfmt " + Le32(16) + Le16(1) +
                               Le16(c.channels) + Le32(c.rate) + Le32(c.rate * align) +
                               Le16(align) + Le16(c.bits) + "data" + Le32(size);
    ASSERT_EQ(44 + size, bytes.size());
    EXPECT_EQ(header, bytes.substr(0, 44));
  }
}

TEST_F(Recorder, ARecordingWithoutSoundIsNothingToSave)
{
  RecordFor(2, 0);
  EXPECT_EQ(0, f_->MediaPlayer2->Length());
  EXPECT_FALSE(f_->WaveModified);
}

TEST_F(Recorder, ClosingAfterARecordingAsksAndACancelledSaveKeepsItUnsaved)
{
  RecordFor(0, 1500);
  ASSERT_FALSE(f_->IsTitleModified());
  ModalResponder r;
  r.ExpectResult("", mrYes);  // "ファイルが編集されています。保存しますか？"
  ExpectSaveDialog(r, "");    // the save dialog, cancelled
  bool canClose = true;
  f_->FormCloseQuery(f_, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_TRUE(f_->WaveModified);
  EXPECT_EQ(0, r.Pending());

  // Asked again, saved this time: the window may close.
  r.ExpectResult("", mrYes);
  ExpectSaveDialog(r, ExeDir() + "kept.wav");
  canClose = false;
  f_->FormCloseQuery(f_, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_FALSE(f_->WaveModified);
  EXPECT_TRUE(FileExists(ExeDir() + "kept.wav"));
}

// A recording saved under the name of an earlier one asks first; いいえ keeps the earlier file and
// this recording unsaved.
TEST_F(Recorder, ASaveOverAnEarlierRecordingAsksFirst)
{
  const AnsiString file = ExeDir() + "monday.wav";
  WriteHostBytes(HostPath(file), "monday's voice");
  RecordFor(2, 1000);
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    ModalResponder r;
    r.Expect("TFileDialogForm", [file, replace](FormDriver& d) {
      d.SetText("FileName", file);
      d.Click("OK");
      if (!replace)
        d.Click("Cancel");
      return static_cast<int>(mrNone);
    });
    r.ExpectClick("TMessageForm", replace ? "Yes" : "No");
    EXPECT_EQ(replace, f_->SaveRecording());
    EXPECT_EQ(0, r.Pending());
    EXPECT_EQ(!replace, f_->WaveModified);
    const std::string bytes = ReadHost(file);
    EXPECT_EQ(replace, bytes.rfind("RIFF", 0) == 0) << bytes.substr(0, 16);
  }
  // The title's own save keeps its own question.
  EXPECT_FALSE(f_->SaveDialog1->Options().Contains(ofOverwritePrompt));
}

TEST_F(Recorder, AStillRunningRecordingCountsAsUnsavedAndASaveThatFailsKeepsIt)
{
  Open({{1000, 9000, "one"}});
  f_->acRecord->Execute();
  clock_->Advance(700);
  ASSERT_EQ(mpRecording, f_->MediaPlayer2->Mode());
  EXPECT_TRUE(f_->WaveModified);
  ModalResponder r;
  ExpectSaveDialog(r, ExeDir() + "no such folder\\voice.wav");
  r.ExpectResult("", mrOk);  // the device's error
  EXPECT_FALSE(f_->SaveRecording());
  EXPECT_TRUE(f_->WaveModified);
}

TEST_F(Recorder, StopAndEscEndARecordingWhoseIconBlinksMeanwhile)
{
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "stop");
    Open({{1000, 9000, "one"}});
    f_->acRecord->Execute();
    ASSERT_EQ(mpRecording, f_->MediaPlayer2->Mode());
    const int first = std::min(f_->acRecord->ImageIndex(), f_->acRecord->Tag());
    const int second = std::max(f_->acRecord->ImageIndex(), f_->acRecord->Tag());
    ASSERT_NE(first, second);
    std::vector<int> shown;
    for (int tick = 0; tick < 4; ++tick) {
      clock_->Advance(100);
      shown.push_back(f_->acRecord->ImageIndex());
    }
    for (std::size_t i = 1; i < shown.size(); ++i)
      EXPECT_NE(shown[i - 1], shown[i]);
    if (esc) {
      char key = 27;
      f_->FormKeyPress(f_, key);
    } else {
      f_->StopPlay();
    }
    clock_->Advance(10);
    EXPECT_NE(mpRecording, f_->MediaPlayer2->Mode());
    EXPECT_EQ(first, f_->acRecord->ImageIndex());
    EXPECT_EQ(second, f_->acRecord->Tag());
    EXPECT_TRUE(f_->WaveModified);
    // A second stop, with nothing recording, leaves the recording alone.
    const int length = f_->MediaPlayer2->Length();
    f_->StopPlay();
    EXPECT_EQ(length, f_->MediaPlayer2->Length());
  }
}

TEST_F(Recorder, StopStepAndBackMoveTheRecorder)
{
  RecordFor(3, 3000);
  f_->MediaPlayer2Click(nullptr);
  clock_->Advance(500);
  f_->acWStop->Execute();
  EXPECT_EQ(mpStopped, f_->MediaPlayer2->Mode());
  EXPECT_EQ(0, f_->WaveTrackBar->Position());
  f_->acWBack->Execute();  // a second back from 0.5 s: the start
  EXPECT_EQ(0, f_->MediaPlayer2->Position());
  f_->acWStep->Execute();
  EXPECT_GE(f_->MediaPlayer2->Position(), 3000);
}

TEST_F(Recorder, PressingTheTrackBarPausesAndReleasingItPlaysOn)
{
  RecordFor(3, 3000);
  f_->MediaPlayer2Click(nullptr);
  clock_->Advance(1000);
  f_->WaveTrackBar->MouseDown(mbLeft, TShiftState() << ssLeft, 5, 5);
  EXPECT_EQ(mpPaused, f_->MediaPlayer2->Mode());
  EXPECT_FALSE(f_->waveTimer->Enabled());
  clock_->Advance(500);
  EXPECT_EQ(1000, f_->MediaPlayer2->Position());
  f_->WaveTrackBar->MouseUp(mbLeft, TShiftState(), 5, 5);
  EXPECT_EQ(mpPlaying, f_->MediaPlayer2->Mode());
  EXPECT_TRUE(f_->waveTimer->Enabled());
}

TEST_F(Recorder, DraggingOverATabBringsItsPageForward)
{
  DismissPopupsNamed disc("pmVCDs");
  f_->Show();
  f_->pcPlayerList->SetActivePage(f_->tsPhrSheet);
  TTabSheet* target = f_->tsVCDTrack;
  const TRect tab = f_->pcPlayerList->TabRect(target->TabIndex());
  bool accept = true;
  f_->pcPlayerListDragOver(f_->pcPlayerList, f_->lvPhrases, (tab.Left + tab.Right) / 2,
                           (tab.Top + tab.Bottom) / 2, dsDragMove, accept);
  EXPECT_EQ(target, f_->pcPlayerList->ActivePage());
}

}  // namespace
