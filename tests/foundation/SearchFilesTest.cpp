// The missing-media search window: which files match, the search of the documents folder and the
// fixed drives (skipping the documents folder the second time), stopping, searching again, a
// chosen folder, and files dropped on the window.
#include "foundation/system/FrmSearchFile.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Animate.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the media search window against WAV files made on test drives and checks which of them it
// takes for the wanted names. Show fills the shared list with names and expected play times, hands
// it to the window, and lets a handler act as the user while ShowModal runs. The window edits that
// same list: a found entry becomes the full path and a missing one keeps its bare name, so Texts
// and the saved check marks tell the outcome after the window is gone. Questions put by the window
// need an answer queued in the responder before the step that raises them.
class SearchFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    // The same folder is held in two forms: the path the window reports, and the host path where
    // tests put files. A fatal failure here keeps the test body from running with either one
    // empty.
    ASSERT_TRUE(SpecialFolderPath(CSIDL_PERSONAL, documents));
    documentsHost = SpecialFolderHost(CSIDL_PERSONAL);
    ASSERT_FALSE(documentsHost.empty());
  }

  // A WAV file of ms milliseconds at a host path.
  void Wave(const std::string& host, int ms = 1000) { MakeToneWave(host, ms); }

  // Shows the window for the wanted entries (name, expected play time) and lets the handler act
  // as the user; returns the window's result.
  int Show(const std::vector<std::pair<AnsiString, int>>& wanted,
           const std::function<int(FormDriver&, TFrmSearchFiles&)>& handler)
  {
    // The play time travels as the entry's object, so name and time stay together. A time of 0
    // means that the length is not compared.
    list.Clear();
    for (const auto& w : wanted)
      list.AddObject(w.first, IntToObj(w.second));
    // The form is freed when Show returns, while the list is a fixture member and outlives it. A
    // handler's reference to the form is good only until then.
    TOwnedPtr<TFrmSearchFiles> form(NewForm<TFrmSearchFiles>(nullptr));
    form->SetFileList(&list);
    responder.Expect("TFrmSearchFiles", [&](FormDriver& d) { return handler(d, *form); });
    const int result = form->ShowModal();
    // The check marks live in the form, so they are copied before it is freed. They are appended,
    // so a second Show in one test would add to the marks of the first.
    for (int i = 0; i < list.Count(); ++i)
      checked.push_back(form->clFiles->Checked(i));
    return result;
  }

  std::vector<AnsiString> Texts() const
  {
    std::vector<AnsiString> t;
    for (int i = 0; i < list.Count(); ++i)
      t.push_back(list[i]);
    return t;
  }

  TestRoot root;
  // Built from root, so root has to be declared above it.
  TestDrives drives{root};
  TVirtualClock clock{0};
  SimMediaScope sim;
  ModalResponder responder;
  AnsiString documents;
  std::string documentsHost;
  TStringList list;
  std::vector<bool> checked;
};

// Calls the matching rule directly, with no window shown. The name part ignores case and allows a
// number in brackets before the extension: voice[3].wav passes for voice.wav, while empty or
// unclosed brackets do not.
TEST_F(SearchFiles, AFileMatchesByNameWithABracketedNumberAndByItsPlayTime)
{
  Wave(root.DriveC() + "/x/voice.wav", 2500);
  TOwnedPtr<TFrmSearchFiles> form(NewForm<TFrmSearchFiles>(nullptr));
  struct Case {
    const char* candidate;
    bool match;
  } cases[] = {
      {"C:\\x\\Voice.WAV", true},    {"C:\\x\\voice[3].wav", true}, {"C:\\x\\voice2.wav", false},
      {"C:\\x\\voice[].wav", false}, {"C:\\x\\voice.mp3", false},   {"C:\\x\\myvoice.wav", false},
      {"C:\\x\\voice[3", false},     {"C:\\x\\voice", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.match, form->MatchesWantedFile("voice.wav", c.candidate, 0)) << c.candidate;
  EXPECT_EQ(0, sim.Engine().Loads()) << "no media is opened without an expected play time";

  // With a play time: the same length matches at once; another one is asked about.
  EXPECT_TRUE(form->MatchesWantedFile("Voice.wav", "C:\\x\\voice.wav", 2500));
  // Lengths a millisecond apart differ by rounding only: the same file, nothing asked.
  EXPECT_TRUE(form->MatchesWantedFile("Voice.wav", "C:\\x\\voice.wav", 2499));
  EXPECT_TRUE(form->MatchesWantedFile("Voice.wav", "C:\\x\\voice.wav", 2501));
  EXPECT_TRUE(responder.Seen().empty());
  // The answers are used up in order by two calls with the same arguments. 2400 against the real
  // 2500 asks each time, and the answer alone turns the result from false to true.
  responder.ExpectClick("TMessageForm", "No").ExpectClick("TMessageForm", "Yes");
  EXPECT_FALSE(form->MatchesWantedFile("Voice.wav", "C:\\x\\voice.wav", 2400));
  EXPECT_TRUE(form->MatchesWantedFile("Voice.wav", "C:\\x\\voice.wav", 2400));
  ASSERT_EQ(2u, responder.Seen().size());
  // The whole text is compared, line breaks included. The wanted name was passed as "Voice.wav"
  // but is expected in lower case here.
  EXPECT_EQ("検索中のファイル： voice.wav\r\n\r\n"
            "同じ名前のファイルが見つかりましたが、再生時間が異なります\r\n\r\n"
            "　検索中のファイルの再生時間： 2400\r\n\r\n"
            "見つかったファイルの再生時間： 2500\r\n\r\n"
            "C:\\x\\voice.wav\r\n\r\n"
            "このファイルにしますか？\r\n\r\n",
            responder.Seen()[0].message);
  // A file that cannot be opened has the play time 0.
  responder.ExpectClick("TMessageForm", "No");
  // The name matches although no such file exists, so the comparison is 2400 against 0 and the
  // question is put.
  EXPECT_FALSE(form->MatchesWantedFile("voice.wav", "C:\\x\\none\\voice.wav", 2400));
  EXPECT_NE(AnsiString::npos, responder.Seen()[2].message.find("再生時間： 0\r\n"));
}

// One file lies in the documents folder and one on D:, so both stages of the search must run to
// find the two. B[2].wav fits b.wav by the bracket rule and by its 1500 ms.
TEST_F(SearchFiles, SearchingEverywhereFindsFilesInDocumentsAndOnFixedDrives)
{
  const std::string d = drives.AddFixed('D');
  drives.AddCdrom('Q', "DISC", 7);
  Wave(documentsHost + "/music/a.wav");
  Wave(d + "/deep/er/B[2].wav", 1500);
  bool animated = false;
  const int result = Show({{"a.wav", 0}, {"b.wav", 1500}}, [&](FormDriver& f,
                                                               TFrmSearchFiles& form) {
    // Queued before the click, so that it runs while the search is still at work. Run after the
    // search had ended, it would find the animation stopped and leave the flag false.
    Clock().Schedule(0, [&] { animated = form.anPlaying->Active() && form.anPlaying->Visible(); });
    f.Click("btSearch");
    EXPECT_FALSE(form.anPlaying->Active());
    EXPECT_FALSE(form.anPlaying->Visible());
    EXPECT_EQ("見つかりました", f.Text("pnSearchingFolder"));
    EXPECT_EQ(2, form.FoundCount);
    return mrNone;
  });
  // The handler presses no closing button and returns mrNone, so the 1 comes from the window
  // closing itself once nothing is missing.
  EXPECT_EQ(1, result);
  EXPECT_TRUE(animated);
  // The reported path keeps the spelling on disk, B[2].wav, and not that of the wanted entry.
  EXPECT_EQ((std::vector<AnsiString>{documents + "\\music\\a.wav", "D:\\deep\\er\\B[2].wav"}),
            Texts());
  EXPECT_EQ((std::vector<bool>{true, true}), checked);
}

TEST_F(SearchFiles, TheDriveWalkSkipsTheDocumentsFolder)
{
  ASSERT_EQ("C:\\", documents.substr(0, 3));
  Wave(documentsHost + "/voice.wav", 1000);
  // The one candidate has another play time: it is asked about once, in the documents folder,
  // and not again when the walk of C:\ comes to that folder.
  const int result = Show({{"voice.wav", 2000}}, [&](FormDriver& f, TFrmSearchFiles& form) {
    // A single answer is queued, for the single question expected. A second visit to the folder
    // would put the question again and raise the count checked below.
    responder.ExpectClick("TMessageForm", "No");
    f.Click("btSearch");
    EXPECT_EQ(documents + "\\", form.SkipFolder);
    EXPECT_EQ("見つかりませんでした", f.Text("pnSearchingFolder"));
    EXPECT_FALSE(f.Control("btOK").Visible());
    EXPECT_TRUE(f.Control("btCancel").Visible());
    EXPECT_TRUE(f.Control("btSearch").Visible());
    EXPECT_FALSE(f.Control("btStoSearch").Visible());
    f.Click("btCancel");
    return mrNone;
  });
  EXPECT_EQ(2, result);
  // Entry 0 is the search window itself, so two entries mean exactly one question.
  ASSERT_EQ(2u, responder.Seen().size());
  EXPECT_EQ("TMessageForm", responder.Seen()[1].className);
  // A refused candidate leaves the entry as it was, without a path.
  EXPECT_EQ((std::vector<AnsiString>{"voice.wav"}), Texts());
}

// Each of the three files plays a part: a.wav is found before the stop, b.wav is what the stop
// leaves unfound, and c.wav is found by the second search in its own folder.
TEST_F(SearchFiles, AStoppedSearchKeepsWhatItFoundAndASecondSearchGoesOn)
{
  Wave(documentsHost + "/a.wav");
  Wave(root.DriveC() + "/later/b.wav");
  Wave(root.DriveC() + "/chosen/c.wav");
  const int result =
      Show({{"a.wav", 0}, {"b.wav", 0}, {"c.wav", 0}}, [&](FormDriver& f, TFrmSearchFiles& form) {
        // The user presses stop once the walk has reached the drives.
        std::function<void()> watch = [&] {
          // The caption names the folder being searched. Until it shows the root of C: the check
          // queues itself again, and after pressing stop it does not. It refers to itself by
          // reference, so watch must stay in scope for the whole search.
          if (form.pnSearchingFolder->Caption() == "C:\\")
            f.Click("btStoSearch");
          else
            Clock().Schedule(0, watch);
        };
        Clock().Schedule(0, watch);
        f.Click("btSearch");
        EXPECT_EQ("一部見つかりました", f.Text("pnSearchingFolder"));
        EXPECT_TRUE(f.Control("btOK").Visible());
        EXPECT_EQ(1, form.FoundCount);
        EXPECT_TRUE(form.clFiles->Checked(0));

        // Again, in a chosen folder: the entries still missing are looked for.
        f.Select("rgSearchFiles", 1);
        EXPECT_EQ(form.tsSearchFilesDir, form.pcFrmSearchFiles->ActivePage());
        form.dlbSearchFiles->SetDirectory("C:\\chosen");
        f.Click("btSearch");
        // The count goes on from the first search: a.wav from before and c.wav now make 2.
        EXPECT_EQ(2, form.FoundCount);
        // After a search the window goes back to its first choice and page, so another search in a
        // chosen folder needs the choice made again.
        EXPECT_EQ(0, form.rgSearchFiles->ItemIndex());
        EXPECT_EQ(form.tsSearchFiles, form.pcFrmSearchFiles->ActivePage());
        // With b.wav still missing the window stays open, so OK is pressed to accept the partial
        // result.
        f.Click("btOK");
        return mrNone;
      });
  EXPECT_EQ(1, result);
  EXPECT_EQ((std::vector<AnsiString>{documents + "\\a.wav", "b.wav", "C:\\chosen\\c.wav"}),
            Texts());
  EXPECT_EQ((std::vector<bool>{true, false, true}), checked);
}

// Following the loop link would lead through top\loop\loop and so on without end.
TEST_F(SearchFiles, TheWalkFollowsNoLinkedFolder)
{
  Wave(root.DriveC() + "/top/real/a.wav");
  // A link that leads back up the tree, and one that comes before the real folder.
  std::filesystem::create_directory_symlink(root.DriveC() + "/top", root.DriveC() + "/top/loop");
  // In name order aaa precedes real, so a walk that followed links would report C:\top\aaa\a.wav.
  // The path checked at the end tells the two apart.
  std::filesystem::create_directory_symlink(root.DriveC() + "/top/real",
                                            root.DriveC() + "/top/aaa");
  const int result = Show({{"a.wav", 0}}, [&](FormDriver& f, TFrmSearchFiles& form) {
    f.Select("rgSearchFiles", 1);
    form.dlbSearchFiles->SetDirectory("C:\\top");
    f.Click("btSearch");
    return mrNone;
  });
  EXPECT_EQ(1, result);
  EXPECT_EQ((std::vector<AnsiString>{"C:\\top\\real\\a.wav"}), Texts());
}

TEST_F(SearchFiles, TheCrawlerWalksOnceASecondWhileTheWindowIsThere)
{
  Show({{"a.wav", 0}}, [&](FormDriver& f, TFrmSearchFiles& form) {
    EXPECT_EQ("._@ﾉ'", f.Text("lbCrawler"));
    for (int second = 0; second < 5; ++second) {
      // Read afresh each second because the step is not fixed: 2 to 4 pixels are accepted.
      const int left = form.lbCrawler->Left();
      clock.Advance(1000);
      EXPECT_GE(form.lbCrawler->Left(), left + 2);
      EXPECT_LE(form.lbCrawler->Left(), left + 4);
    }
    // Past the window's edge it comes back beside the cancel button.
    form.lbCrawler->SetLeft(form.ClientWidth());
    clock.Advance(1000);
    // It has to land left of the button and less than 40 pixels away from it.
    EXPECT_LT(form.lbCrawler->Left(), form.btCancel->Left());
    EXPECT_GT(form.lbCrawler->Left(), form.btCancel->Left() - 40);
    return mrCancel;
  });
  clock.Advance(5000);  // the window is gone, and so is its timer
}

// With an empty list the search button brings up a message, and the window then closes with 1, the
// same result as when everything was found.
TEST_F(SearchFiles, NothingToSearchForIsSaid)
{
  const int result = Show({}, [&](FormDriver& f, TFrmSearchFiles&) {
    responder.ExpectClick("TMessageForm", "OK");
    f.Click("btSearch");
    return mrNone;
  });
  EXPECT_EQ(1, result);
  EXPECT_EQ("検索するファイルが指定されていません", responder.Seen()[1].message);
}

TEST_F(SearchFiles, ADriveThatIsNotReadyIsSaidAndNotShown)
{
  drives.AddRemovable('E', "STICK", 5, false);
  Show({{"a.wav", 0}}, [&](FormDriver& f, TFrmSearchFiles& form) {
    f.Select("rgSearchFiles", 1);
    auto& combo = f.Get<TDriveComboBox>("DriveComboBox1");
    // Stays -1 if the box has no entry for the drive. The entries begin with a lower-case letter
    // and colon.
    int e = -1;
    for (int i = 0; i < combo.Items()->Count(); ++i)
      if ((*combo.Items())[i].substr(0, 2) == "e:")
        e = i;
    // The ASSERT macros return without a value, so they cannot be used in a handler that returns
    // int.
    EXPECT_GE(e, 0);
    responder.ExpectClick("TMessageForm", "OK");
    f.Select("DriveComboBox1", e);
    // Both the folder list and the drive box must be back on C: after the refusal, or they would
    // disagree about the drive.
    EXPECT_EQ('C', form.dlbSearchFiles->Drive());
    EXPECT_EQ('C', combo.Drive());
    return mrCancel;
  });
  ASSERT_EQ(2u, responder.Seen().size());
  EXPECT_EQ("E: ドライブの準備ができていません", responder.Seen()[1].message);
}

// Files dropped from the file manager onto the window.
void Drop(TFrmSearchFiles& form, const std::vector<std::string>& hostFiles)
{
  // The events keep a pointer to this object, so it has to outlive both of them.
  QMimeData mime;
  QList<QUrl> urls;
  for (const std::string& h : hostFiles)
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(h)));
  mime.setUrls(urls);
  QWidget* w = form.Widget();
  // Qt passes a drop on to the widget that accepted the drag before it, so the enter event has to
  // be sent first.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &dropped);
}

// The first drop brings one wanted file and one that fits no entry. The stray is ignored, and the
// window stays open because b.wav is still missing.
TEST_F(SearchFiles, DroppedFilesAreTakenAndTheLastOnesCloseTheWindow)
{
  Wave(root.DriveC() + "/m/a.wav");
  Wave(root.DriveC() + "/m/b[2].wav");
  Wave(root.DriveC() + "/m/other.wav");
  const int result = Show({{"a.wav", 0}, {"b.wav", 0}}, [&](FormDriver& f, TFrmSearchFiles& form) {
    Drop(form, {root.DriveC() + "/m/a.wav", root.DriveC() + "/m/other.wav"});
    EXPECT_EQ("一部見つかりました", f.Text("pnSearchingFolder"));
    EXPECT_EQ(mrNone, form.ModalResult());
    // This completes the list, and the window closes with 1 without a button being pressed.
    Drop(form, {root.DriveC() + "/m/b[2].wav"});
    EXPECT_EQ("見つかりました", f.Text("pnSearchingFolder"));
    return mrNone;
  });
  EXPECT_EQ(1, result);
  EXPECT_EQ((std::vector<AnsiString>{"C:\\m\\a.wav", "C:\\m\\b[2].wav"}), Texts());
  EXPECT_EQ((std::vector<bool>{true, true}), checked);
}

}  // namespace
