// What a random walk's seed adds to its root: each part comes with the seeds it is meant for, and
// each reads as the program reads it; the walk reaches a rack's choice and an empty title's
// commands by real input.
#include "ProgramOnDesktop.h"
#include "RealDesktop.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "walk/Walker.h"
#include "walk/WalkerParts.h"

#include "DemoDisc.h"
#include "dialogue/board/MaterialStore.h"
#include "dialogue/board/PosterPageFiles.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "foundation/data/Consts.h"
#include "foundation/system/DataPath.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "support/TestMedia.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardCloze.h"
#include "titledata/phrases/PlayCardMedia.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// The player's entries of an audio CD in D:, whose positions are in CD frames, as the main window
// holds them once it has read the disc.
struct AudioCdEntries : TPlayCardMedia {
  std::uint8_t MediaTimeFormat(int index) const override
  {
    return index >= 0 && index < 3 ? mtfTMSF : mtfTrackMilliseconds;
  }
  AnsiString MediaFile(int index) const override { return index >= 0 && index < 3 ? "D:" : ""; }
};

TEST(WalkSeededRoot, NeighbouringSeedsBeginInDifferentStates)
{
  const struct {
    unsigned seed;
    bool learner, rack, audioCd, posterAndStore, emptyTitle;
  } cases[] = {
      {0, false, true, false, false, true},  {1, true, false, true, false, true},
      {2, false, false, false, true, false}, {3, true, true, false, false, false},
      {4, false, false, true, false, true},  {5, true, false, false, true, true},
  };
  for (const auto& c : cases) {
    const walk::SeededParts p = walk::PartsOfSeed(c.seed);
    EXPECT_EQ(c.learner, p.learner) << c.seed;
    EXPECT_EQ(c.rack, p.rack) << c.seed;
    EXPECT_EQ(c.audioCd, p.audioCd) << c.seed;
    EXPECT_EQ(c.posterAndStore, p.posterAndStore) << c.seed;
    EXPECT_EQ(c.emptyTitle, p.emptyTitle) << c.seed;
  }
}

// The roads to a seed's own parts weigh more, by a control's name or a pop-up entry's command; the
// rest as before.
TEST(WalkSeededRoot, TheRoadsToTheSeedsOwnPartsWeighMore)
{
  const std::vector<std::string> lines = {
      "TForm1 | click | pnMainCD/cbCDDrives",
      "TfrmContentsTable | click | cbMenu/tbMenu/tbDisk",
      "TForm1 | dbl | pnControl/pcControl/tsTitleList/pnLVTitles/lvTitles | 3",
      "popup | menu | ＣＤビューアー",
      "TForm1 | click | pnMainCD/sbPoster",
      "TdlgMonitor | click | pnBase/sbClose",
      // The board, the user's documents from its store's tree, and a file chosen in the open
      // dialog (every seed).
      u8"popup | menu | マイ ドキュメント",
      "TFileDialogForm | row | FileListBox | 0",
      "TFileDialogForm | row | FileThumbnails | 1",
      // The learner's result files listed in the learning history.
      "TfrmDicUser | row | pcDicUser/tsDicFiles/lvDicFiles | 1",
  };
  const std::vector<std::string> commands = {"", "", "", "miCDViewer acCDViewer", "", "", "",
                                             "", "", ""};
  const auto weights = [&](unsigned seed) {
    return walk::RoadWeights(lines, commands, walk::SeededRoads(walk::PartsOfSeed(seed)));
  };
  EXPECT_EQ((std::vector<double>{1, 4, 4, 4, 4, 1, 4, 4, 4, 1}),
            weights(0));  // a rack, an empty title
  // An audio CD, a learner, an empty title.
  EXPECT_EQ((std::vector<double>{4, 1, 4, 1, 4, 1, 4, 4, 4, 4}), weights(1));
  EXPECT_EQ((std::vector<double>{1, 1, 1, 1, 4, 1, 4, 4, 4, 1}),
            weights(2));  // the poster's pages and store
}

// The parts of seeds 1, 2 and 3 made in one root beside the discs every walk has, each read back
// with the program's own readers.
TEST(WalkSeededRoot, EachPartReadsAsTheProgramReadsIt)
{
  EnsureUiApplication();
  TestRoot root;
  SimMediaScope sim;
  AnsiString error;
  const AnsiString program = ExeDir();
  ASSERT_TRUE(MakeDemoDisc(program, true, &error)) << error;
  ASSERT_TRUE(MakeDemoShopDisc(program, &error)) << error;
  for (const unsigned seed : {1u, 2u, 3u})
    ASSERT_TRUE(walk::MakeSeededFiles(seed, program, &error)) << seed << ": " << error;

  // Two discs in one rack, beside the loose ones, each with its title.
  TStringList discs;
  ListVirtualCDFolders(&discs);
  std::vector<std::string> racked;
  for (int i = 0; i < discs.Count(); ++i)
    if (discs[i].rfind(std::string("\\") + DemoRackFolder + "\\", 0) == 0)
      racked.push_back(discs[i]);
  EXPECT_EQ(2u, racked.size()) << discs.Text();
  for (const char* code : DemoRackDiscCodes) {
    TStringList titles;
    TPlayPackage p;
    EXPECT_TRUE(p.LoadFromFile(DiscTitlesFolder(program, code) + "01colours.qvc", false, 3) ||
                p.LoadFromFile(DiscTitlesFolder(program, code) + "01animals.qvc", false, 3))
        << code;
    EXPECT_EQ(2, p.Cards.Count()) << code;
  }

  // The audio CD in D:, and its title timed in CD frames: each phrase within its track.
  AnsiString code;
  ASSERT_TRUE(IsAudioCDDrive(nullptr, "D:\\", code));
  TPlayPackage cd;
  AudioCdEntries entries;
  cd.Player = &entries;
  ASSERT_TRUE(cd.LoadFromFile(DiscTitlesFolder(program, code) + "01threetracks.qvc", false, 1));
  EXPECT_EQ(mtfTMSF, cd.TimeFormat);
  ASSERT_EQ(6, cd.Cards.Count());
  const int trackFrames[3] = {6 * 75, 5 * 75, 4 * 75};
  for (int i = 0; i < 6; ++i) {
    const TPlayCardItem item = cd.Cards.Item(i);
    const int track = TrackOfPos(item.StartPos);
    ASSERT_TRUE(track >= 1 && track <= 3) << i;
    EXPECT_EQ(track, TrackOfPos(item.EndPos)) << i;
    EXPECT_LT(TmsfToFrames(item.StartPos), TmsfToFrames(item.EndPos)) << i;
    EXPECT_LT(TmsfToFrames(item.EndPos), trackFrames[track - 1]) << i;
  }

  // The title with no phrases.
  TPlayPackage empty;
  ASSERT_TRUE(empty.LoadFromFile(walk::EmptyTitleFile(program), false, 3));
  EXPECT_EQ(0, empty.Cards.Count());

  // The material store's word lists, a blank line passed over.
  TStringList words;
  ASSERT_TRUE(ReadMaterialLines(program + "voradezidid\\text\\単語.txt", words));
  EXPECT_EQ("cat\r\ndog\r\nbird\r\n", words.Text());
  EXPECT_TRUE(FileExists(program + "voradezidid\\pic\\動物\\ねこ.bmp"));
  EXPECT_TRUE(FileExists(program + "voradezidid\\background\\sora.bmp"));
  // The user's documents and pictures hold pictures named as the store's, each of its own.
  for (const int csidl : {CSIDL_PERSONAL, CSIDL_MYPICTURES})
    for (const char* name : walk::SeededDocumentsPictures()) {
      AnsiString documents;
      ASSERT_TRUE(GetSpecialFolderPath(nullptr, csidl, documents));
      TPicture picture;
      picture.LoadFromFile(documents + name);
      ASSERT_TRUE(picture.Graphic()) << name;
      EXPECT_EQ(96, picture.Graphic()->Width()) << name;
    }

  // The demo disc's titles of sentences hold word-group order cards, each a phrase of the title
  // again in blocks of words that put together give the phrase's words: the word-group question
  // is offered on them.
  int grouped = 0;
  for (const AnsiString& title : DemoDiscTitleFiles(program)) {
    TPlayPackage p;
    ASSERT_TRUE(p.LoadFromFile(title, false, 3)) << title;
    if (p.KHGCards.Count() == 0)
      continue;
    ++grouped;
    EXPECT_TRUE(IsPackageUsableFor(umGojunBlock, p)) << title;
    for (int i = 0; i < p.KHGCards.Count(); ++i) {
      int phrase = 0;
      while (phrase < p.Cards.Count() &&
             p.Cards.Item(phrase).MainText != p.KHGCards.Item(i).MainText)
        ++phrase;
      ASSERT_LT(phrase, p.Cards.Count()) << title << " " << i;
      TStringList blocks;
      ListCodedBlocks(p.KHGCards.Item(i).MainText,
                      GetCommaTextValue(p.KHGCards.Item(i).DataText, "KUT"), &blocks);
      const auto letters = [](const AnsiString& text) {
        AnsiString kept;
        for (const char c : text)
          if (std::isalnum(static_cast<unsigned char>(c)))
            kept += c;
        return kept;
      };
      AnsiString joined;
      for (int b = 0; b < blocks.Count(); ++b)
        joined += blocks[b];
      EXPECT_GT(blocks.Count(), 1) << title << " " << i;
      EXPECT_EQ(letters(p.Cards.Item(phrase).MainText), letters(joined)) << title << " " << i;
    }
  }
  EXPECT_GT(grouped, 0);

  // The learner's result files of two demo titles, each of several exercises side by side in the
  // disc's folder, each read as the learning history reads it.
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(program);
  for (const AnsiString& learner : walk::SeededLearners())
    for (size_t i = 0; i < 2; ++i)
      for (const TUsingMode mode : walk::SeededExercises()) {
        const AnsiString result =
            LearnerDiscFolder(learner, DemoDiscCode) +
            ExtractFileName(ChangeFileExt(titles[i], ResultExtensionOfMode(mode)));
        TPlayPackage p;
        EXPECT_TRUE(p.LoadFromFile(result, false, 0)) << result;
        EXPECT_EQ(DemoDiscCode, p.GetHeaderValue("VolSerialNum")) << result;
      }

  // The poster page set: two pages with their previews, each read back as a picture and a card.
  const AnsiString set = PosterPageFolder() + "\\授業";
  TStringList pages;
  ListPosterPageNames(set, &pages);
  EXPECT_EQ("page1\r\npage2\r\n", pages.Text());
  for (int i = 0; i < pages.Count(); ++i) {
    const AnsiString file = set + "\\" + pages[i] + ".ptp";
    EXPECT_TRUE(FileExists(PosterPagePreview(file))) << file;
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* board = new TPanel(form.get());
    board->SetParent(form.get());
    board->SetBounds(0, 0, 640, 400);
    auto* box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(0, 400, 640, 120);
    auto layer = std::make_unique<TInOutImages>();
    layer->SetPoster(board);
    layer->SetMaterialBox(box);
    auto* poster = new TPoster(form.get());
    poster->SetParent(form.get());
    poster->SetBounds(0, 0, 640, 400);
    TPosterSheets sheets;
    sheets.AddSheet(poster, layer.get());
    sheets.LoadFromFile(file);
    EXPECT_EQ(1, layer->PosterCount()) << file;
    EXPECT_EQ(1, poster->CardCount()) << file;
    layer.reset();
  }
}

}  // namespace

namespace {

// The folder of the disc the main window has open, once it holds the text looked for (within a
// generous bound); what it holds then.
std::string OpenDiscOnce(const std::string& part)
{
  std::string folder;
  XUser::WaitFor(
      [&] {
        walk::Ask([&] { folder = Form1 ? std::string(Form1->DiscFolder) : std::string(); });
        return folder.find(part) != std::string::npos;
      },
      20000);
  return folder;
}

// A seed with a rack: the start's choice of discs shows the rack's two discs under its name, and
// the one the user picks there is opened.
TEST(WalkSeededRoot, TheRacksTwoDiscsAreOfferedAndOneOfThemOpens)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  ASSERT_TRUE(walk::PartsOfSeed(3).rack);
  walk::Options options;
  options.seed = 3;
  options.seededRoot = true;
  // The rack (the first row) opened, its second disc chosen, then a step on a control that is not
  // there, before which the open disc is read.
  options.replay = {
      "TMessageDlgTreeNodes | row | TreeView1 | 0", "TMessageDlgTreeNodes | row | TreeView1 | 2",
      "TMessageDlgTreeNodes | click | btOK", "TMessageDlgTreeNodes | click | nothing"};
  std::vector<std::string> offered;
  std::string opened;
  options.log = [&](const std::string& note) {
    if (note.rfind("2: ", 0) == 0)
      XUser::WaitFor(
          [&] {
            offered = walk::ChoicesInFront();
            return !offered.empty() && offered.front().rfind("TMessageDlgTreeNodes | ", 0) == 0;
          },
          20000);
    if (note.rfind("4: ", 0) == 0)
      opened = OpenDiscOnce("RackTwo");
  };
  const walk::Result result = walk::Walk(options);
  std::string rows;
  for (const std::string& line : offered)
    if (line.rfind("TMessageDlgTreeNodes | row | TreeView1 | ", 0) == 0)
      rows += line.substr(line.rfind(' ') + 1) + " ";
  // The rack with its two discs, and the loose ones' group.
  EXPECT_EQ("0 1 2 3 ", rows);
  EXPECT_NE(std::string::npos, opened.find(std::string(DemoRackFolder) + "\\RackTwo")) << opened;
  EXPECT_TRUE(result.broken.empty())
      << result.broken.front().promise << ": " << result.broken.front().what;
}

bool IsEmptyTitle(const AnsiString& file)
{
  return SameFileName(ExtractFileName(file), ExtractFileName(walk::EmptyTitleFile(ExeDir())));
}

// A seed with an empty title: the user opens it from the title page and works on it; the monitor
// offers its playing with no phrase to play, and the walk's steps on it keep every promise.
TEST(WalkSeededRoot, AWalkOpensTheEmptyTitleAndWorksOnIt)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  const unsigned seed = 8;
  ASSERT_TRUE(walk::PartsOfSeed(seed).emptyTitle);
  ASSERT_FALSE(walk::PartsOfSeed(seed).learner || walk::PartsOfSeed(seed).rack ||
               walk::PartsOfSeed(seed).audioCd);
  walk::Options options;
  options.seed = seed;
  options.seededRoot = true;
  const std::string titles =
      "TForm1 | dbl | pnControl/pcControl/tsTitleList/pnLVTitles/lvTitles | ";
  const std::string play = "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/";
  // The player from the launcher, its title page, the empty title's row (its number read once the
  // list is there; opening it plays it in the monitor), the monitor's playing on it, then the main
  // window's keys on it.
  options.replay = {"TMessageDlgTreeNodes | click | btOK",
                    "TInputQueryForm | click | Cancel",
                    "TfrmContentsTable | click | cbWindow/tbWindow/tbPlayer",
                    "TForm1 | key | equal",
                    "TForm1 | key | Home",
                    titles + "0",
                    play + "sbPlay",
                    play + "sbPlayForward",
                    play + "sbPlayGoToTop",
                    play + "sbPlayItemList",
                    "popup | key | Escape",
                    "TForm1 | activate",
                    "TForm1 | key | Control_L+a",
                    "TForm1 | key | Delete"};
  std::string row;
  std::vector<std::string> offered;
  int phrases = -1;
  std::string file;
  options.log = [&](const std::string& note) {
    if (note.rfind("5: ", 0) == 0) {
      XUser::WaitFor(
          [&] {
            walk::Ask([&] {
              for (int i = 0; i < Form1->lvTitles->Items()->Count(); ++i)
                if (IsEmptyTitle(Form1->lvTitles->Items()->Item(i)->SubItems()->Strings(3)))
                  row = std::to_string(i);
            });
            return !row.empty();
          },
          20000);
      options.replay[5] = titles + row;
    }
    if (note.rfind("7: ", 0) == 0) {
      XUser::WaitFor(
          [&] {
            walk::Ask([&] {
              file = Form1->TitleFileName;
              phrases = Form1->Package ? Form1->Package->Cards.Count() : -1;
            });
            return IsEmptyTitle(file);
          },
          20000);
      XUser::WaitFor(
          [&] {
            offered = walk::ChoicesInFront();
            return !offered.empty() && offered.front().rfind("TdlgMonitor | ", 0) == 0;
          },
          20000);
    }
  };
  const walk::Result result = walk::Walk(options);
  EXPECT_NE("", row) << "the empty title is not in the title list";
  EXPECT_TRUE(IsEmptyTitle(file)) << file;
  EXPECT_EQ(0, phrases);
  int commands = 0;
  for (const std::string& line : offered) {
    EXPECT_EQ(std::string::npos, line.find("lvPhrases | "))
        << "a row of the empty title offered: " << line;
    commands += line.rfind(play, 0) == 0;
  }
  std::string all;
  for (const std::string& line : offered)
    all += "  " + line + "\n";
  EXPECT_GT(commands, 0) << "the monitor offers no playing on the empty title:\n" << all;
  EXPECT_TRUE(result.broken.empty())
      << result.broken.front().promise << ": " << result.broken.front().what;
}

}  // namespace
