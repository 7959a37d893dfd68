// The launcher on contents.dat files written here: the rows and columns it builds, the captions
// and categories, the learner's choices and system.dat, the demonstration, the navigation and the
// guidebooks.
#include "launcher/ContentsTable.h"
#include "launcher/Launcher.h"
#include "launcher/ContentBar.h"

#include "DemoDisc.h"
#include "LauncherPictures.h"
#include "titledata/program/PlayFDiscs.h"
#include "foundation/data/Compress.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/Scaling.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFModes.h"
#include "platform/classes/Streams.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "titledata/title/PlayPackage.h"

#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace {

const char* const kContents = "C:\\Orva\\vcd\\disc";
const char* const kTitles = "C:\\Orva\\titles\\D\\DISC1\\";
const char* const kRoot = "C:\\Orva\\data\\dic";

void WriteLines(const AnsiString& file, const std::vector<AnsiString>& lines)
{
  TCompressStringList list;
  for (const AnsiString& l : lines)
    list.Add(l);
  ForceDirectories(ExtractFileDir(file));
  ASSERT_EQ(0, list.SaveToFile(file));
}

void WriteTitle(const AnsiString& name, const AnsiString& volTitle,
                const std::vector<AnsiString>& mains = {"one", "two"})
{
  TPlayPackage package;
  package.SetHeaderValue("VolFileTitle", volTitle);
  package.SetHeaderValue("VolSerialNum", "DISC1");
  for (const AnsiString& m : mains)
    package.Cards.Add(m, "", "", "", 0, 1000, 2, 3, "", 0);
  const AnsiString file = AnsiString(kTitles) + name;
  ForceDirectories(ExtractFileDir(file));
  ASSERT_TRUE(package.SaveToFile(file, "Orva", "Orva", ""));
}

bool Lime(QRgb p)
{
  return (qRed(p) == 0 || qRed(p) == 255) && qGreen(p) == 255 && qBlue(p) == 0;
}

// The box of the pixels a test picks out of an image, inside a part of it (empty when none).
QRect BoxOf(const QImage& image, const QRect& part, const std::function<bool(QRgb)>& picked)
{
  QRect box;
  for (int y = std::max(0, part.top()); y <= std::min(image.height() - 1, part.bottom()); ++y)
    for (int x = std::max(0, part.left()); x <= std::min(image.width() - 1, part.right()); ++x)
      if (picked(image.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
  return box;
}

// How much of a picture resource shows unchanged where it stands best in the image: the share of
// its drawn pixels (its transparent colour left out) that the image holds at the best offset.
double BestShowing(const QImage& image, const AnsiString& name)
{
  const TBitmap* resource = PictureResource(name);
  if (!resource)
    return 0;
  TBitmap picture;
  picture.Assign(*resource);
  const TColor key = picture.TransparentColor();
  std::vector<std::pair<QPoint, QRgb>> drawn;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.Canvas()->Pixels(x, y);
      if (c != key)
        drawn.push_back({QPoint(x, y), qRgb(GetRValue(c), GetGValue(c), GetBValue(c))});
    }
  // A cell's picture stands near the row's top, a few pixels up or down.
  std::size_t best = 0;
  for (int oy = -8; oy <= image.height() - picture.Height() + 8; ++oy)
    for (int ox = -picture.Width(); ox < image.width(); ++ox) {
      std::size_t same = 0;
      for (const auto& [at, colour] : drawn) {
        const int x = ox + at.x(), y = oy + at.y();
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
            (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
          ++same;
      }
      best = std::max(best, same);
    }
  return drawn.empty() ? 0 : double(best) / double(drawn.size());
}

class Launcher : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  ModalResponder responder;
  std::unique_ptr<ILauncher> handle;
  TfrmContentsTable* f = nullptr;

  void SetUp() override
  {
    AnsiString error;
    ASSERT_TRUE(MakeLauncherPictures(ExeDir(), &error)) << error;
    StoreDemoOn = false;
    StoreDemoPass.clear();
  }
  void TearDown() override
  {
    handle.reset();
    StoreDemoOn = false;
    StoreDemoPass.clear();
  }

  // The launcher made as the main window makes it, without a learner root yet.
  void Open(const std::vector<AnsiString>& contents)
  {
    WriteLines(AnsiString(kContents) + "\\contents.dat", contents);
    handle = NewLauncher(nullptr, &main);
    f = LauncherFormOf(handle.get());
    ASSERT_NE(nullptr, f);
    f->SelectRow(-1);
    f->SetDiscCode("DISC1");
    f->SetTitlesFolder(kTitles);
    f->LoadContents(kContents);
  }
  // A learner folder made beforehand, then the root handed over (one learner: selected).
  void WithLearner(const AnsiString& name)
  {
    ForceDirectories(AnsiString(kRoot) + "\\" + name);
    f->SetLearnerRoot(kRoot);
    ASSERT_EQ(name, f->Learner);
  }
  std::vector<AnsiString> ToolCaptions() const
  {
    std::vector<AnsiString> captions;
    for (int i = 0; i < f->tbWindow->ButtonCount(); ++i) {
      TToolButton* b = f->tbWindow->Buttons(i);
      captions.push_back(b->Style() == tbsSeparator ? AnsiString("|") : b->Caption());
    }
    return captions;
  }
};

std::vector<AnsiString> FourRowsOfSix()
{
  std::vector<AnsiString> lines = {"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]",
                                   "1=.qvc", "2=umDictation"};
  for (int n : {1, 2, 3, 4, 6}) {
    lines.push_back(AnsiString("[") + TitleSectionName(n) + "]");
    lines.push_back("srcfile=t" + IntToStr(n) + ".qvc");
    lines.push_back("chapter=Chapter " + IntToStr(n));
  }
  return lines;
}

TEST(ContentsNames, TitleSectionsRunFromTwoDigitsThroughLettersToTheBracket)
{
  const std::pair<int, const char*> cases[] = {{1, "title01"},  {99, "title99"},
                                               {100, "titleA0"}, {359, "titleZ9"},
                                               {360, "title[0"}, {215, "titleL5"}};
  for (const auto& [n, name] : cases)
    EXPECT_EQ(AnsiString(name), TitleSectionName(n)) << n;
}

TEST(ContentsNames, ATitleTextGivesCodeCategoriesAndCaption)
{
  AnsiString caption, code;
  TStringList categories;
  SplitTitleText("L01｜初級｜会話｜At the airport", "", true, true, caption, code, categories);
  EXPECT_EQ("L01", code);
  EXPECT_EQ("初級,会話", categories.CommaText());
  EXPECT_EQ("At the airport", caption);
  SplitTitleText("L01｜初級｜会話｜At the airport", "第一課", true, true, caption, code, categories);
  EXPECT_EQ("第一課", caption);
  // Without the bar: no code, no category, the chapter.
  SplitTitleText("At the airport", "第一課", true, true, caption, code, categories);
  EXPECT_EQ("", code);
  EXPECT_EQ(0, categories.Count());
  EXPECT_EQ("第一課", caption);
  // Codes and categories each only when asked for.
  SplitTitleText("L01｜初級｜At the airport", "", false, true, caption, code, categories);
  EXPECT_EQ("", code);
  EXPECT_EQ("初級", categories.CommaText());
}

TEST(ContentsCells, FiguresPercentAndSizeOfACell)
{
  TDictationSummary stats;
  stats.QuestionCount = 20;
  stats.AnsweredCount = 10;
  stats.ScoreSum = 800;
  const TCellFigures f = CellFiguresOf(stats);
  EXPECT_EQ(40, f.Score);
  EXPECT_EQ(10, f.Missed);
  EXPECT_EQ(80, ShownPercent(f));
  EXPECT_EQ(18, PercentFontSize(ContentLayout(0).PercentSize, f.Score + f.Missed));
  EXPECT_EQ(10, PercentFontSize(36, 5));
  EXPECT_EQ(0, ShownPercent(CellFiguresOf(TDictationSummary())));
  EXPECT_EQ(168, ContentLayout(0).ColumnSpacing);
  EXPECT_EQ(120, ContentLayout(1).ColumnSpacing);
}

TEST(ContentsCells, ModeEntriesOfColumnsAndPlayingEntries)
{
  AnsiString ident;
  int param = 0;
  ParseModeEntry(".qvc", true, ident, param);
  EXPECT_EQ("umListen", ident);
  EXPECT_EQ(-1, param);
  ParseModeEntry("umFlashCard, 2", true, ident, param);
  EXPECT_EQ("umFlashCard", ident);
  EXPECT_EQ(2, param);
  ParseModeEntry("umFlashCard,x", false, ident, param);
  EXPECT_EQ(-1, param);
  ParseModeEntry("umDictation", false, ident, param);
  EXPECT_EQ("umDictation", ident);
  EXPECT_EQ(-1, param);
}

TEST(ContentsCells, ACaptionBreaksOnlyAtADoubleBarOfItsOwn)
{
  // ポ ends in 0x7C: the bar after it starts no line break, and a line never ends inside ポ.
  struct Row {
    const char* text;
    const char* first;
    const char* second;  // nullptr: one line
  } rows[] = {
      {"ポ||x", "ポ", "x"},
      {"ポ|ソ", "ポ|ソ", nullptr},
      {"ソ表||能ア", "ソ表", "能ア"},
  };
  TBitmap b;
  b.SetSize(400, 200);
  TCanvas* c = b.Canvas();
  for (const Row& r : rows) {
    const TRect box = DrawTextInBox(c, 0, 0, 0, 0, "ＭＳ Ｐゴシック", SHIFTJIS_CHARSET, 12, clBlack,
                                    0, 0, r.text);
    const TSize first = c->TextExtent(r.first);
    const TSize second = r.second ? c->TextExtent(r.second) : TSize{0, 0};
    EXPECT_EQ(std::max(first.cx, second.cx), box.Right - box.Left) << r.text;
    EXPECT_EQ(first.cy + second.cy, box.Bottom - box.Top) << r.text;
  }
}

TEST_F(Launcher, AGapInTheTitleSectionsEndsTheRows)
{
  ASSERT_NO_FATAL_FAILURE(Open(FourRowsOfSix()));
  ASSERT_EQ(4, f->Bars->RowCount());
  EXPECT_EQ("Chapter 4", f->Bars->Rows(3)->RowCaption);
  // Rows fill the 980-pixel list but for the scroll bar's room, 8 apart.
  EXPECT_EQ(980, f->sbWindow->Width());
  EXPECT_EQ(980 - 36, f->Bars->Rows(0)->Width());
  EXPECT_EQ(8 + 86 + 8, f->Bars->Rows(1)->Top());
  EXPECT_EQ("  1", f->Bars->Rows(0)->Number);
  EXPECT_EQ(2, f->Bars->ColumnCount());
  EXPECT_EQ(0, f->Bars->LayoutSize);
  EXPECT_THROW(f->Bars->Rows(4), EListError);
}

TEST_F(Launcher, SizesOutsideTheirRangeReadAsTheirDefaults)
{
  const struct {
    const char* caption;   // main titlecaptionsize
    const char* width;     // main imagewidth0
    const char* rowWidth;  // the row's imagewidth0
    int captionSize, imageWidth, pictureWidth;
  } cases[] = {{"0x7fffffff", "0x7fffffff", "", 24, 0, 0},
               {"2147483647", "40", "-2147483648", 24, 40, 40},
               {"1639", "16777217", "16777216", 24, 16777216, 16777216},
               {"-3", "-1", "60", 24, 60, 60},
               {"1638", "0", "30", 1638, 30, 30},
               {"12", "20", "x", 12, 20, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    ASSERT_NO_FATAL_FAILURE(Open({"[main]", AnsiString("titlecaptionsize=") + c.caption,
                                 AnsiString("imagewidth0=") + c.width, "[usingmode]", "1=.qvc",
                                 "[title01]", "srcfile=a.qvc", "chapter=A",
                                 AnsiString("imagewidth0=") + c.rowWidth}));
    EXPECT_EQ(c.captionSize, f->Bars->CaptionSize);
    EXPECT_EQ(c.imageWidth, f->Bars->ImageWidth);
    EXPECT_EQ(c.pictureWidth, f->Bars->Rows(0)->PictureWidth);
    // The row's first button lies right of its picture, not wrapped round to the far left.
    f->Bars->Rows(0)->LayoutButtons();
    EXPECT_EQ(f->Bars->Rows(0)->Left() + c.imageWidth + 80, f->Bars->Rows(0)->Buttons[0]->Left());
    handle.reset();
  }
}

TEST_F(Launcher, NumbersPadToThreeAndColumnsSkipEmptyEntries)
{
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]",
                                "1=.qvc", "2=umDictation", "3=", "4=umTranslate", "5=umGojun",
                                "[title01]", "srcfile=a.qvc", "chapter=A", "number=7",
                                "[title02]", "srcfile=a.qvc", "chapter=B", "number=1234"}));
  EXPECT_EQ("  7", f->Bars->Rows(0)->Number);
  EXPECT_EQ("1234", f->Bars->Rows(1)->Number);
  ASSERT_EQ(4, f->Bars->ColumnCount());
  EXPECT_EQ("umTranslate", f->Bars->ColumnMode(2));
  EXPECT_EQ(umTranslate, f->Bars->Rows(0)->Buttons[2]->UsingMode);
}

TEST_F(Launcher, CategoriesJumpsAndTheSystemButtonsOnTheToolBar)
{
  WriteTitle("a.qvc", "L01｜a｜b｜First");
  WriteTitle("b.qvc", "L02｜b｜c｜Second");
  ASSERT_NO_FATAL_FAILURE(Open({"[usingmode]", "1=.qvc", "[title01]", "srcfile=a.qvc", "jump=J1",
                                "[title02]", "srcfile=b.qvc", "[system]", "poster=yes",
                                "[guide]", "Book, guide.pdf"}));
  EXPECT_EQ((std::vector<AnsiString>{"ユーザーズガイド", "|", "Poster Field", "|",
                                     "Database Search", "|", "Player", "|", "すべて", "a", "b",
                                     "c", "|", "J1"}),
            ToolCaptions());
  EXPECT_EQ("First", f->Bars->Rows(0)->RowCaption);
  EXPECT_EQ("L02", f->Bars->Rows(1)->TitleCode);
  EXPECT_TRUE(f->cbWindow->Visible());
  // b shows both rows, laid from 16 with gaps of 16; a only the first.
  f->SetFilter("b");
  EXPECT_FALSE(f->Bars->Rows(0)->FilteredOut);
  EXPECT_FALSE(f->Bars->Rows(1)->FilteredOut);
  EXPECT_EQ(16, f->Bars->Rows(0)->Top());
  EXPECT_EQ(16 + 86 + 16, f->Bars->Rows(1)->Top());
  f->SetFilter("A");
  EXPECT_FALSE(f->Bars->Rows(0)->FilteredOut);
  EXPECT_TRUE(f->Bars->Rows(1)->FilteredOut);
  f->SetFilter("すべて");
  EXPECT_FALSE(f->Bars->Rows(1)->FilteredOut);
}

// Only the rows in view and a view's height around them have button windows; the others get
// theirs as they are scrolled to or filtered into view, with the hints and cursors set before.
TEST_F(Launcher, RowButtonsGetTheirWindowsAsTheRowsComeIntoView)
{
  WriteTitle("a.qvc", "L01｜odd｜First");
  WriteTitle("b.qvc", "L02｜even｜Second");
  std::vector<AnsiString> contents = {"[usingmode]", "1=.qvc", "2=umDictation", "[playing]",
                                      "1=umListen"};
  const int rows = 60;
  for (int n = 1; n <= rows; ++n) {
    contents.push_back("[" + TitleSectionName(n) + "]");
    contents.push_back(n % 2 ? "srcfile=a.qvc" : "srcfile=b.qvc");
    if (n == 2)
      contents.push_back("chapter=" + AnsiString(60, 'W'));  // wider than its place: a hint
  }
  ASSERT_NO_FATAL_FAILURE(Open(contents));
  ASSERT_EQ(rows, f->Bars->RowCount());
  for (int i = 0; i < rows; ++i)
    ASSERT_FALSE(f->Bars->Rows(i)->ButtonsRealized()) << i;
  f->ShowForm();
  TContentBar* first = f->Bars->Rows(0);
  TContentBar* last = f->Bars->Rows(rows - 1);
  ASSERT_TRUE(first->ButtonsRealized());
  EXPECT_FALSE(last->ButtonsRealized());
  for (TMySpeedButton* b : last->Buttons)
    EXPECT_EQ(nullptr, b->Widget());
  EXPECT_EQ(nullptr, last->AdvancedButton->Widget());
  for (TMySpeedButton* b : first->Buttons) {
    ASSERT_NE(nullptr, b->Widget());
    EXPECT_EQ(Qt::PointingHandCursor, b->Widget()->cursor().shape());
    EXPECT_EQ(QRect(b->Left(), b->Top(), b->Width(), b->Height()), b->Widget()->geometry());
  }
  EXPECT_EQ(AnsiString(60, 'W'),
            FromQString(f->Bars->Rows(1)->Buttons[0]->Widget()->toolTip()));
  EXPECT_EQ("一歩すすんだ再生", FromQString(first->AdvancedButton->Widget()->toolTip()));
  EXPECT_FALSE(first->AdvancedButton->Widget()->isHidden());
  // Scrolled to the end, by the program as by the user.
  f->sbWindow->VertScrollBar()->SetPosition(last->Top());
  EXPECT_TRUE(last->ButtonsRealized());
  EXPECT_FALSE(f->Bars->Rows(rows / 2)->ButtonsRealized());
  // Half the rows filtered out: the others move up into view and get their windows.
  f->SetFilter("even");
  for (int i = 1; i < 8; i += 2)
    EXPECT_TRUE(f->Bars->Rows(i)->ButtonsRealized()) << i;
  f->Hide();
}

// The cells' figures come from the learner's result files found without regard to letter case
// and in Japanese names, from the title when the learner has none, and as nothing from a file
// that does not decode; a row whose title is missing shows none.
TEST_F(Launcher, CellsReadTheLearnersFilesWhateverTheirSpelling)
{
  auto title = [](const AnsiString& folderFile, int phrases, const AnsiString& record) {
    TPlayPackage package;
    package.SetHeaderValue("VolFileTitle", "L｜x｜" + folderFile);
    package.SetHeaderValue("VolSerialNum", "DISC1");
    for (int i = 0; i < phrases; ++i)
      package.Cards.Add("phrase " + IntToStr(i), "", record, "", i * 1000, i * 1000 + 900, 2, 3, "", 0);
    ForceDirectories(ExtractFileDir(folderFile));
    ASSERT_TRUE(package.SaveToFile(folderFile, "Orva", "Orva", ""));
  };
  const AnsiString disc = AnsiString(kRoot) + "\\taro\\DISC1\\";
  const AnsiString ext = UpperCase(ExtOfUsingMode(umDictation));
  ASSERT_NO_FATAL_FAILURE(title(AnsiString(kTitles) + "a.qvc", 2, ""));
  ASSERT_NO_FATAL_FAILURE(title(disc + "A" + ext, 2, "DCT=1,DRS=80"));
  ASSERT_NO_FATAL_FAILURE(title(AnsiString(kTitles) + "表ソ.qvc", 3, ""));
  ASSERT_NO_FATAL_FAILURE(title(disc + "表ソ" + ext, 3, "DCT=2,DRS=50"));
  ASSERT_NO_FATAL_FAILURE(title(AnsiString(kTitles) + "Mixed.qvc", 1, ""));
  ASSERT_NO_FATAL_FAILURE(title(disc + "MIXED" + ext, 1, "DCT=1,DRS=100"));
  ASSERT_NO_FATAL_FAILURE(title(AnsiString(kTitles) + "nores.qvc", 4, "DCT=1,DRS=40"));
  ASSERT_NO_FATAL_FAILURE(title(AnsiString(kTitles) + "bad.qvc", 2, "DCT=1,DRS=90"));
  ASSERT_TRUE(WriteFileAtomic(disc + "bad" + ext, "no title at all"));
  ASSERT_NO_FATAL_FAILURE(title(disc + "gone" + ext, 2, "DCT=1,DRS=70"));
  std::vector<AnsiString> contents = {"[main]", "usetitlecode=no", "usetitlefilter=no",
                                      "[usingmode]", "1=.qvc", "2=umDictation"};
  const char* const sources[] = {"a.qvc", "表ソ.qvc", "mixed.qvc", "nores.qvc", "bad.qvc", "gone.qvc"};
  for (int n = 1; n <= 6; ++n) {
    contents.push_back("[" + TitleSectionName(n) + "]");
    contents.push_back(AnsiString("srcfile=") + sources[n - 1]);
    contents.push_back("chapter=Chapter " + IntToStr(n));
  }
  ASSERT_NO_FATAL_FAILURE(Open(contents));
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));
  ASSERT_EQ(6, f->Bars->RowCount());
  // Score sum, answered, questions of the dictation cell of each row.
  const int expected[6][3] = {{160, 2, 2}, {150, 3, 3}, {100, 1, 1}, {160, 4, 4}, {0, 0, 0}, {0, 0, 0}};
  for (int i = 0; i < 6; ++i) {
    const TDictationSummary& s = f->Bars->Rows(i)->CellStats[0];
    EXPECT_EQ(expected[i][0], s.ScoreSum) << sources[i];
    EXPECT_EQ(expected[i][1], s.AnsweredCount) << sources[i];
    EXPECT_EQ(expected[i][2], s.QuestionCount) << sources[i];
  }
  EXPECT_TRUE(f->Bars->Rows(2)->TitleExists);
  EXPECT_FALSE(f->Bars->Rows(5)->TitleExists);
  EXPECT_EQ(fsExists, f->Bars->Rows(1)->Buttons[0]->FileState);
  EXPECT_EQ(fsMissing, f->Bars->Rows(5)->Buttons[0]->FileState);
  // The same figures when one row reads its files again on its own.
  f->Bars->Rows(2)->LoadRowState(disc);
  EXPECT_EQ(100, f->Bars->Rows(2)->CellStats[0].ScoreSum);
}

// After an exercise the dictation column's summary chart stands where its header picture is: the
// picture does not show through the chart (a bud over a button, a bar on its edge), while a
// column without answers keeps its header picture whole.
TEST_F(Launcher, AColumnsSummaryChartTakesThePlaceOfItsHeaderPicture)
{
  TPlayPackage package;
  package.SetHeaderValue("VolSerialNum", "DISC1");
  for (int i = 0; i < 4; ++i)
    package.Cards.Add("phrase " + IntToStr(i), "", i < 2 ? "DCT=1,DRS=60" : "", "", i * 1000,
                      i * 1000 + 900, 2, 3, "", 0);
  const AnsiString result =
      AnsiString(kRoot) + "\\taro\\DISC1\\a" + UpperCase(ExtOfUsingMode(umDictation));
  ForceDirectories(ExtractFileDir(result));
  ASSERT_TRUE(package.SaveToFile(result, "Orva", "Orva", ""));
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]",
                                "1=.qvc", "2=umDictation", "3=umSaiteki", "[title01]",
                                "srcfile=a.qvc", "chapter=A"}));
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));
  ASSERT_GT(f->Bars->ColumnTotals[0].AnsweredCount, 0);
  ASSERT_EQ(0, f->Bars->ColumnTotals[1].AnsweredCount);
  const TContentLayout& layout = f->Bars->Layout();
  // In each column's header box: the pixels of the header picture, and those of them the
  // history layer leaves showing.
  auto header = [&](int column, int& drawn, int& through) {
    drawn = through = 0;
    const int x0 = f->pnWindow->Left() + 464 + column * layout.ColumnSpacing;
    for (int y = 276 - layout.HeaderHeight; y < 276; ++y)
      for (int x = x0; x < x0 + layout.ColumnSpacing - 24; ++x)
        if (f->imForm->Canvas()->Pixels(x, y) != clFuchsia) {
          ++drawn;
          if (f->imRireki->Canvas()->Pixels(x, y) == clFuchsia)
            ++through;
        }
  };
  int drawn = 0, through = 0;
  header(0, drawn, through);
  EXPECT_GT(drawn, 500) << "no header picture in the dictation column";
  EXPECT_EQ(0, through) << "of " << drawn << " pixels of the dictation header under its chart";
  header(1, drawn, through);
  EXPECT_GT(drawn, 500) << "no header picture in the second column";
  EXPECT_EQ(drawn, through) << "the second column has no chart to cover its header";
}

// A learner who answered some of a title's dictation: in the title's row and in the column's
// chart above the rows, the bud stands whole, its percentage and its bar beside it, never over it;
// the row's stay left of the next column's button.
TEST_F(Launcher, ABudStandsWholeBesideItsPercentageAndBar)
{
  TPlayPackage package;
  package.SetHeaderValue("VolSerialNum", "DISC1");
  const char* const records[4] = {"DCT=1,DRS=80", "DCT=1,DRS=80", "DCT=1,DRS=40", ""};
  for (int i = 0; i < 4; ++i)
    package.Cards.Add("phrase " + IntToStr(i), "", records[i], "", i * 1000, i * 1000 + 900, 2, 3,
                      "", 0);
  const AnsiString result =
      AnsiString(kRoot) + "\\taro\\DISC1\\a" + UpperCase(ExtOfUsingMode(umDictation));
  ForceDirectories(ExtractFileDir(result));
  ASSERT_TRUE(package.SaveToFile(result, "Orva", "Orva", ""));
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(
      Open({"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]", "1=.qvc",
            "2=umDictation", "3=umSaiteki", "[title01]", "srcfile=a.qvc", "chapter=A"}));
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));

  TContentBar* row = f->Bars->Rows(0);
  ASSERT_EQ(3u, row->Buttons.size());
  // As the showing of the window lays them out.
  row->LayoutButtons();
  const QImage shot = row->Widget()->grab().toImage();
  const int cellLeft = row->Buttons[1]->Left() - row->Left() + row->Buttons[1]->Width();
  const int cellRight = row->Buttons[2]->Left() - row->Left();
  const QImage cell = shot.copy(cellLeft, 0, cellRight - cellLeft, shot.height());
  EXPECT_GT(BestShowing(cell, OpenPictureOf(0)), 0.98) << "the row's bud is covered";
  EXPECT_FALSE(BoxOf(cell, cell.rect(), Lime).isEmpty()) << "no bar beside the row's bud";

  // The chart over the column: the bud's own colours (green stem, leaves and petals) apart from
  // the bar and from the navy percentage.
  const TContentLayout& layout = f->Bars->Layout();
  const int x = f->pnWindow->Left() + 464;
  const QRect header(x - 8, 276 - layout.HeaderHeight - 8, layout.ColumnSpacing,
                     layout.HeaderHeight + 8);
  QImage chart(f->imRireki->Width(), f->imRireki->Height(), QImage::Format_RGB32);
  for (int py = header.top(); py <= header.bottom(); ++py)
    for (int px = header.left(); px <= header.right(); ++px) {
      const TColor c = f->imRireki->Canvas()->Pixels(px, py);
      chart.setPixel(px, py, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
  const QRect bar = BoxOf(chart, header, [](QRgb p) {
    return Lime(p) || (qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 0);
  });
  const QRect percent = BoxOf(chart, header, [](QRgb p) {
    return qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 60 && qRed(p) < 100;
  });
  const QRect bud = BoxOf(chart, header, [](QRgb p) {
    return !Lime(p) && qGreen(p) > qRed(p) + 20 && qGreen(p) > qBlue(p) + 20;
  });
  ASSERT_FALSE(bar.isEmpty()) << "no chart over the dictation column";
  ASSERT_FALSE(percent.isEmpty()) << "no percentage in the chart";
  ASSERT_FALSE(bud.isEmpty()) << "no bud in the chart";
  EXPECT_FALSE(bud.intersects(bar.adjusted(-1, -1, 1, 1))) << "the chart's bar is over its bud";
  EXPECT_FALSE(bud.intersects(percent)) << "the chart's percentage is over its bud";
  EXPECT_FALSE(bar.intersects(percent)) << "the chart's percentage is over its bar";
  EXPECT_LT(bar.right(), x + layout.ColumnSpacing - 24) << "the chart reaches the next column";
}

TEST_F(Launcher, NoRowsAndNoButtonsHideTheToolBar)
{
  ASSERT_NO_FATAL_FAILURE(Open({"[system]", "useplayer=no", "database=no", "[title01]",
                                "chapter=nothing"}));
  EXPECT_EQ(0, f->Bars->RowCount());
  EXPECT_FALSE(f->cbWindow->Visible());
}

TEST_F(Launcher, AViewingChoiceIsRememberedAndOpensTheExerciseButton)
{
  for (const char* n : {"a.qvc", "b.qvc", "c.qvc", "Lesson01.qvc"})
    WriteTitle(n, "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]",
                                "1=.qvc", "2=umDictation", "[title01]", "srcfile=a.qvc",
                                "chapter=A", "[title02]", "srcfile=b.qvc", "chapter=B",
                                "[title03]", "srcfile=c.qvc", "chapter=C", "[title04]",
                                "srcfile=Lesson01.qvc", "chapter=D"}));
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));
  TContentBar* row = f->Bars->Rows(3);
  // The dictation before the row was viewed: refused with the row's number and caption.
  responder.Expect("TMyMessageForm", [](FormDriver& d) {
    EXPECT_EQ(AnsiString("ここのタイトルを鑑賞してからにしましょう\r\n\r\n> (  4) D"),
              d.Text("Message"));
    return mrOk;
  });
  f->ChooseButton(row->Buttons[1]);
  EXPECT_EQ(mrNone, f->ModalResult());
  row->DrawCell(0, 0, 0, 200, 0);
  EXPECT_EQ("BTNGRY", row->Buttons[1]->GlyphName);

  f->ChooseButton(row->Buttons[0]);
  EXPECT_EQ(1, f->ModalResult());
  EXPECT_EQ("Lesson01.qvc", handle->ChosenFile());
  EXPECT_EQ(".qvc", handle->ChosenExt());
  EXPECT_EQ(umListen, handle->ChosenMode());
  EXPECT_EQ("taro", handle->ChosenLearner());
  TIniFile ini(AnsiString(kRoot) + "\\taro\\DISC1\\system.dat");
  EXPECT_EQ("3", ini.ReadString("system", "lastitem", ""));
  EXPECT_NE("", ini.ReadString("umListen", "lesson01.qvc[umListen]", ""));

  // Viewed: the first exercise button turns yellow, the choice goes through.
  f->SetModalResult(mrNone);
  f->RefreshHistory(AnsiString(kRoot) + "\\taro\\DISC1");
  EXPECT_TRUE(row->IsViewed());
  row->DrawCell(0, 0, 0, 200, 0);
  EXPECT_EQ("BTNYEL", row->Buttons[1]->GlyphName);
  f->ChooseButton(row->Buttons[1]);
  EXPECT_EQ(1, f->ModalResult());
  EXPECT_EQ(umDictation, handle->ChosenMode());
  EXPECT_EQ(ExtOfUsingMode(umDictation), handle->ChosenExt());

  // The next selection of that learner highlights row 3.
  handle.reset();
  ASSERT_NO_FATAL_FAILURE(Open({"[usingmode]", "1=.qvc", "[title01]", "srcfile=a.qvc",
                                "chapter=A", "[title02]", "srcfile=b.qvc", "chapter=B",
                                "[title03]", "srcfile=c.qvc", "chapter=C", "[title04]",
                                "srcfile=Lesson01.qvc", "chapter=D"}));
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));
  EXPECT_EQ(3, f->SelectedRow);
  EXPECT_EQ(3, f->Bars->ItemIndex);
}

TEST_F(Launcher, ChoicesNeedALearnerAndAnExistingTitle)
{
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]",
                                "1=.qvc", "[title01]", "srcfile=a.qvc", "chapter=A",
                                "[title02]", "srcfile=..\\..\\a.qvc", "chapter=B"}));
  responder.Expect("TMyMessageForm", [](FormDriver& d) {
    EXPECT_EQ("ユーザー名を登録してください Select User", d.Text("Message"));
    return mrOk;
  });
  f->ChooseButton(f->Bars->Rows(0)->Buttons[0]);
  ASSERT_NO_FATAL_FAILURE(WithLearner("hana"));
  // A title path that leaves the title folder is no title of the disc.
  EXPECT_EQ(fsMissing, f->Bars->Rows(1)->Buttons[0]->FileState);
  responder.Expect("TMyMessageForm", [](FormDriver& d) {
    EXPECT_EQ("<..\\..\\a.qvc> タイトルファイルが見つかりません", d.Text("Message"));
    return mrOk;
  });
  f->ChooseButton(f->Bars->Rows(1)->Buttons[0]);
  EXPECT_EQ(mrNone, f->ModalResult());
  EXPECT_EQ(0, responder.Pending());
}

TEST_F(Launcher, ABoxWithAVeryLongTitleNameTakesTimeInStepWithItAndShowsAScreenfulCut)
{
  // Names of 8 and 128 KB without a blank, both more than a screenful: the box breaks them between
  // characters, each line once.
  AnsiString shorter, longer;
  while (shorter.size() < 8192)
    shorter += "ソフト表示name";
  for (int i = 0; i < kScalingStep; ++i)
    longer += shorter;
  ASSERT_NO_FATAL_FAILURE(Open({"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]",
                                "1=.qvc", "[title01]", "srcfile=" + shorter, "chapter=A",
                                "[title02]", "srcfile=" + longer, "chapter=B"}));
  ASSERT_NO_FATAL_FAILURE(WithLearner("hana"));
  auto click = [this](int row, const AnsiString& name) {
    return [this, row, name] {
      responder.Expect("TMyMessageForm", [&name](FormDriver& d) {
        const AnsiString message = "<" + name + "> タイトルファイルが見つかりません";
        EXPECT_EQ(message, d.Text("Message"));
        // Far more than the screen holds: the lines that fit, the last ending in "…".
        const TControl& label = d.Control("Message");
        const auto* shown = qobject_cast<const QLabel*>(label.Widget());
        EXPECT_TRUE(shown);
        if (!shown)
          return mrOk;
        const QStringList lines = shown->text().split(QLatin1Char('\n'));
        const QFontMetrics fm(shown->font());
        EXPECT_LE(lines.size() * fm.lineSpacing(), label.Height() + fm.lineSpacing());
        EXPECT_TRUE(shown->text().endsWith(QChar(0x2026)));
        for (const QString& line : lines)
          EXPECT_LE(fm.horizontalAdvance(line), label.Width());
        EXPECT_EQ(0u, message.find(FromQString(lines.join(QString()).chopped(1))));
        EXPECT_LE(d.Form().Top() + d.Form().Height(), Screen->Height());
        return mrOk;
      });
      f->ChooseButton(f->Bars->Rows(row)->Buttons[0]);
      EXPECT_EQ(0, responder.Pending());
    };
  };
  const TScalingRuns runs = FastestRuns(click(0, shorter), click(1, longer), 3);
  EXPECT_LT(runs.Ratio(), kLinearRatioLimit) << runs.Small << " s, " << runs.Large << " s";
}

TEST_F(Launcher, LearnerNamesTheFileSystemRefusesAreNotMade)
{
  ASSERT_NO_FATAL_FAILURE(Open({"[title01]", "chapter=A"}));
  const AnsiString fifteen = "あいうえおかきくけこさしすせそ";
  std::vector<AnsiString> messages;
  auto refuse = [&](const AnsiString& name) {
    responder.Expect("TInputQueryForm", [name](FormDriver& d) {
      d.SetText("Edit", name);
      return mrOk;
    });
    responder.Expect("TMyMessageForm", [&messages](FormDriver& d) {
      messages.push_back(d.Text("Message"));
      return mrOk;
    });
  };
  refuse("a/b");
  refuse("a\\b");
  refuse(fifteen + "た");
  responder.Expect("TInputQueryForm", [&](FormDriver& d) {
    d.SetText("Edit", fifteen);
    return mrOk;
  });
  f->SetLearnerRoot(kRoot);
  ASSERT_EQ(3u, messages.size());
  EXPECT_EQ(AnsiString(" < a/b > の登録に失敗しました\r\n\r\n名前には <\\/;,.*?\"<>|> などの記号は使えません"),
            messages[0]);
  EXPECT_EQ(AnsiString(" < a\\b > の登録に失敗しました\r\n\r\n名前に 記号 <\\> は使えません"),
            messages[1]);
  EXPECT_NE(AnsiString::npos, messages[2].find("名前は 半角で 30 字、全角で 15 字以内です"));
  EXPECT_FALSE(DirectoryExists(AnsiString(kRoot) + "\\a"));
  EXPECT_EQ(fifteen, f->Learner);
  EXPECT_EQ("> " + fifteen, f->pnUser->Caption());
}

TEST_F(Launcher, JapaneseLearnerNamesWithABackslashTrailByteAreMade)
{
  // ソ, 表 and 能 end in 0x5C: only a backslash of its own is refused.
  ASSERT_NO_FATAL_FAILURE(Open({"[title01]", "chapter=A"}));
  responder.ExpectResult("TInputQueryForm", mrCancel);
  f->SetLearnerRoot(kRoot);
  for (const char* name : {"ソノダ", "表子", "能ア"}) {
    responder.Expect("TInputQueryForm", [name](FormDriver& d) {
      d.SetText("Edit", name);
      return mrOk;
    });
    f->AddLearner();
    EXPECT_EQ(AnsiString(name), f->Learner);
    EXPECT_TRUE(DirectoryExists(AnsiString(kRoot) + "\\" + name)) << name;
  }
  std::vector<AnsiString> messages;
  responder.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "ソ\\ア");
    return mrOk;
  });
  responder.Expect("TMyMessageForm", [&messages](FormDriver& d) {
    messages.push_back(d.Text("Message"));
    return mrOk;
  });
  responder.ExpectResult("TInputQueryForm", mrCancel);
  f->AddLearner();
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ(AnsiString(" < ソ\\ア > の登録に失敗しました\r\n\r\n名前に 記号 <\\> は使えません"),
            messages[0]);
  EXPECT_EQ(0, responder.Pending());
}

TEST_F(Launcher, CancellingTheFirstNameLeavesNoLearner)
{
  ASSERT_NO_FATAL_FAILURE(Open({"[title01]", "chapter=A"}));
  responder.ExpectResult("TInputQueryForm", mrCancel);
  f->SetLearnerRoot(kRoot);
  EXPECT_EQ("", f->Learner);
  EXPECT_EQ("Input New Comer's Name >>", f->pnUser->Caption());
}

TEST_F(Launcher, APresetLearnerAmongSeveralIsTakenWithoutAsking)
{
  ASSERT_NO_FATAL_FAILURE(Open({"[title01]", "chapter=A"}));
  ForceDirectories(AnsiString(kRoot) + "\\hana");
  ForceDirectories(AnsiString(kRoot) + "\\taro");
  f->SetPresetLearner("taro");
  f->SetLearnerRoot(kRoot);
  EXPECT_EQ("taro", f->Learner);
  EXPECT_EQ(0, responder.Pending());
}

// Every path below the host's drive C, relative to it.
std::set<std::string> DriveCPaths(const TestRoot& Root)
{
  namespace fs = std::filesystem;
  std::set<std::string> paths;
  for (auto it = fs::recursive_directory_iterator(Root.DriveC());
       it != fs::recursive_directory_iterator(); ++it)
    paths.insert(it->path().lexically_relative(Root.DriveC()).string());
  return paths;
}

TEST_F(Launcher, NamesFromDiscsAndFoldersNeverLeadOutOfTheLearnersFolder)
{
  WriteTitle("a.qvc", "x");
  ForceDirectories(AnsiString(kRoot) + "\\hana");
  ForceDirectories("C:\\Orva\\data\\other");
  const std::vector<AnsiString> rows = {"[usingmode]", "1=.qvc", "[title01]", "srcfile=a.qvc",
                                        "chapter=A"};
  auto with = [&rows](std::vector<AnsiString> lines) {
    lines.insert(lines.end(), rows.begin(), rows.end());
    return lines;
  };
  struct Case {
    const char* name;
    std::vector<AnsiString> contents;
    std::function<void()> start;      // hands the learner root over, as the main window does
    AnsiString learner;               // the learner chosen afterwards
    std::set<std::string> made;       // the only new paths below drive C
  };
  const std::string dic = "Orva/data/dic/";
  const std::string orva = ToUtf8("オルバ");
  const Case cases[] = {
      // The same name handed over by the main window during a demonstration.
      {"preset",
       with({}),
       [&] {
         StoreDemoOn = true;
         f->SetPresetLearner("..\\..\\escape");
         f->SetLearnerRoot(kRoot);
       },
       "",
       {}},
      // A disc code that climbs out: the learner is chosen, no history is kept.
      {"disc code",
       with({}),
       [&] {
         f->SetDiscCode("..\\..\\..\\evil");
         f->SetLearnerRoot(kRoot);
       },
       "hana",
       {}},
      // A learner folder that Windows reads as ".." is no learner: the name is asked for.
      {"dot folder",
       with({}),
       [&] {
         const AnsiString other = "C:\\Orva\\data\\other";
         std::filesystem::create_directory(HostPath(other) + "/.. ");
         responder.ExpectResult("TInputQueryForm", mrCancel);
         f->SetLearnerRoot(other);
         std::filesystem::remove(HostPath(other) + "/.. ");
       },
       "",
       {}},
      // The history of a folder outside the root, handed over from outside: read, never written.
      {"history folder",
       with({}),
       [&] {
         f->SetLearnerRoot(kRoot);
         f->RefreshHistory(AnsiString(kRoot) + "\\hana\\..\\..\\evil");
       },
       "hana",
       {dic + "hana/DISC1"}},
      // A shop demonstration whose demo learner climbs out: the usual demo learner stands in.
      {"demoname",
       with({"[demo]", "pass=4711", "demoname=..\\..\\escape"}),
       [&] {
         StoreDemoOn = handle->StoreDemoMode();
         handle->PrepareStoreDemo();
         f->SetLearnerRoot(kRoot);
       },
       "オルバ",
       {dic + orva, dic + orva + "/DISC1", dic + orva + "/DISC1/system.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreDemoOn = false;
    ASSERT_NO_FATAL_FAILURE(Open(c.contents));
    const std::set<std::string> before = DriveCPaths(root);
    c.start();
    EXPECT_EQ(c.learner, f->Learner);
    if (!f->Learner.empty())
      f->ChooseButton(f->Bars->Rows(0)->Buttons[0]);
    std::set<std::string> made;
    for (const std::string& p : DriveCPaths(root))
      if (!before.count(p))
        made.insert(p);
    EXPECT_EQ(c.made, made);
    EXPECT_EQ(0, responder.Pending());
    handle.reset();
  }
}

TEST_F(Launcher, DeletingALearnerMovesItIntoTheBinUnderItsTime)
{
  ASSERT_NO_FATAL_FAILURE(Open({"[title01]", "chapter=A"}));
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));
  clock.SetNow(TVirtualClock::EncodeDateTime(2024, 5, 13, 14, 5, 9));
  responder.Expect("TMyMessageForm", [](FormDriver& d) {
    EXPECT_EQ(AnsiString("< taro > の登録を削除しますか？\r\n注意： この作品以外の学習履歴も削除されます"),
              d.Text("Message"));
    return mrYes;
  });
  std::vector<AnsiString> items;
  responder.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    for (int i = 0; i < menu.Items()->Count(); ++i)
      items.push_back(menu.Items()->Items(i)->Caption());
    return nullptr;
  });
  f->DeleteLearner();
  EXPECT_TRUE(DirectoryExists("C:\\Orva\\data\\dicdel\\taro20240513140509"));
  EXPECT_FALSE(DirectoryExists(AnsiString(kRoot) + "\\taro"));
  EXPECT_EQ("", f->Learner);
  EXPECT_EQ((std::vector<AnsiString>{"新規登録 New Comer", "-", "キャンセル Cancel"}), items);
}

// A learner renamed behind the launcher's back (the learner page renames learners) is followed
// at the next showing: the new name with its marks, and no folder of the old name made again.
// One removed leaves no learner, and the rows show no marks of it.
TEST_F(Launcher, ARenamedOrRemovedLearnerIsFollowed)
{
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]",
                                "1=.qvc", "[title01]", "srcfile=a.qvc", "chapter=A"}));
  const AnsiString dic = GetLearnerPath();
  {
    ForceDirectories(dic + "taro\\DISC1");
    TIniFile ini(dic + "taro\\DISC1\\system.dat");
    ini.WriteString("umListen", "a.qvc[umListen]", "2024/05/13 14:05:09");
  }
  // The learner store's root, as the main window hands it over.
  f->SetLearnerRoot(ExcludeTrailingBackslash(dic));
  ASSERT_EQ("taro", f->Learner);
  TContentBar* row = f->Bars->Rows(0);
  ASSERT_TRUE(row->IsViewed());
  f->SelectRow(0);

  ASSERT_TRUE(RenameLearnerFolder("taro", "hana"));
  handle->RefreshHistory(dic + "taro\\DISC1");
  EXPECT_EQ("hana", handle->Learner());
  EXPECT_EQ("> hana", f->pnUser->Caption());
  EXPECT_TRUE(row->IsViewed());
  f->ChooseButton(row->Buttons[0]);
  EXPECT_EQ(1, f->ModalResult());
  EXPECT_EQ("hana", handle->ChosenLearner());
  EXPECT_FALSE(DirectoryExists(dic + "taro"));
  EXPECT_TRUE(FileExists(dic + "hana\\DISC1\\system.dat"));

  // Removed (as the learner page deletes): no learner, and no marks of it.
  f->SetModalResult(mrNone);
  ASSERT_TRUE(DeleteLearnerFolder("hana"));
  handle->RefreshHistory(dic + "hana\\DISC1");
  EXPECT_EQ("", handle->Learner());
  EXPECT_EQ("Select User Name >>", f->pnUser->Caption());
  EXPECT_FALSE(row->IsViewed());
  EXPECT_FALSE(DirectoryExists(dic + "hana"));
}

// The launcher's own removal: the rows stop showing the removed learner's marks.
TEST_F(Launcher, ARemovedLearnersMarksLeaveTheRows)
{
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[main]", "usetitlecode=no", "usetitlefilter=no", "[usingmode]",
                                "1=.qvc", "[title01]", "srcfile=a.qvc", "chapter=A"}));
  {
    ForceDirectories(AnsiString(kRoot) + "\\taro\\DISC1");
    TIniFile ini(AnsiString(kRoot) + "\\taro\\DISC1\\system.dat");
    ini.WriteString("umListen", "a.qvc[umListen]", "2024/05/13 14:05:09");
  }
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));
  ASSERT_TRUE(f->Bars->Rows(0)->IsViewed());
  f->SelectRow(0);
  responder.ExpectResult("TMyMessageForm", mrYes);
  responder.ExpectPopup(nullptr);
  f->DeleteLearner();
  EXPECT_EQ("", f->Learner);
  EXPECT_FALSE(f->Bars->Rows(0)->IsViewed());
}

TEST_F(Launcher, TheCloseCodeOfADemonstration)
{
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[demo]", "pass=4711", "cancelinterval=30", "[usingmode]",
                                "1=.qvc", "[title01]", "srcfile=a.qvc", "chapter=A"}));
  ASSERT_TRUE(handle->StoreDemoMode());
  EXPECT_EQ(30, DemoIdleSeconds);
  StoreDemoOn = true;
  handle->PrepareStoreDemo();
  EXPECT_FALSE(f->tbUseList->Enabled());
  f->SetLearnerRoot(kRoot);
  EXPECT_EQ("オルバ", f->Learner);
  for (const char* typed : {"1234", "4711"}) {
    responder.Expect("TMessageNumberForm", [typed](FormDriver& d) {
      EXPECT_EQ("4 桁の数字を入力してください", d.Text("Message"));
      for (const char* p = typed; *p; ++p)
        d.Click(AnsiString("SpeedButton") + *p);
      d.Click("btOK");
      return mrNone;
    });
    f->SetModalResult(2);
    bool canClose = true;
    f->FormCloseQuery(f, canClose);
    EXPECT_EQ(AnsiString(typed) == "4711", canClose) << typed;
  }
  // Player is not guarded.
  f->SetModalResult(3);
  bool canClose = true;
  f->FormCloseQuery(f, canClose);
  EXPECT_TRUE(canClose);
  // Every row-button choice of the demo is logged; an idle pick chooses an existing title.
  f->ChooseButton(f->Bars->Rows(0)->Buttons[0]);
  TIniFile ini(AnsiString(kRoot) + "\\オルバ\\DISC1\\system.dat");
  TStringList log;
  ini.ReadSectionValues("demo", log);
  ASSERT_EQ(1, log.Count());
  EXPECT_NE(AnsiString::npos, log[0].find("a.qvc umListen"));
  EXPECT_TRUE(f->PickRandomChoice());
  EXPECT_EQ("a.qvc", handle->ChosenFile());
}

TEST_F(Launcher, TheIdleWatchCountsFromTheLastMovementOfThePointer)
{
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[demo]", "pass=1", "cancelinterval=30", "[usingmode]",
                                "1=.qvc", "[title01]", "srcfile=a.qvc", "chapter=A"}));
  StoreDemoOn = true;
  f->ShowForm();
  // The watch sits in the application's hook, as the main window puts it; the time goes by on the
  // ticks of a timer of the program's, a second apart.
  bool idle = false;
  TMessageHookScope hook([&](TMsg& m, bool&) { idle = DemoIdleWatch(m) || idle; });
  TTimer ticks;
  ticks.OnTimer = [](TObject*) {};
  TMsg move{};
  move.message = WM_MOUSEMOVE;
  move.lParam = 5;
  DemoLastActivityTick = GetTickCount();
  DemoIdleWatch(move);
  clock.Advance(29000);
  move.lParam = 6;  // moved at 29 seconds: the count starts again
  EXPECT_FALSE(DemoIdleWatch(move));
  clock.Advance(29000);
  EXPECT_FALSE(idle);
  DemoIdleWatch(move);  // the same place: no restart
  clock.Advance(1000);
  EXPECT_FALSE(idle) << "exactly the idle time is not yet past it";
  clock.Advance(1000);
  EXPECT_TRUE(idle);
  f->Hide();
}

TEST_F(Launcher, ThePlayingPopUpCaptionsAndDigitKeys)
{
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[usingmode]", "1=.qvc", "[playing]", "1=umFlashCard,1",
                                "2=umListen", "3=umFlashCard,9", "[title01]", "srcfile=a.qvc",
                                "chapter=A", "[title02]", "srcfile=a.qvc", "chapter=B"}));
  // Without a learner the pop-up refuses as the row buttons do.
  f->SelectRow(0);
  f->ShowModePopup(true);
  responder.Expect("TMyMessageForm", [](FormDriver& d) {
    EXPECT_EQ("ユーザー名を登録してください Select User", d.Text("Message"));
    return mrOk;
  });
  char first = '1';
  f->FormKeyPress(f, first);
  EXPECT_EQ(mrNone, f->ModalResult());
  EXPECT_FALSE(f->ModePopupShown);
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));
  f->SelectRow(0);
  f->ShowModePopup(true);
  ASSERT_EQ(4, f->tbPlayingMode->ButtonCount());
  EXPECT_EQ("フラッシュカード（ランダム)(1)", f->tbPlayingMode->Buttons(0)->Caption());
  EXPECT_EQ("フラッシュカード(3)", f->tbPlayingMode->Buttons(2)->Caption());
  EXPECT_EQ("キャンセル(4)", f->tbPlayingMode->Buttons(3)->Caption());
  // With the pop-up shown, 2 is its second entry, not the next row.
  char key = '2';
  f->FormKeyPress(f, key);
  EXPECT_EQ(1, f->ModalResult());
  EXPECT_EQ(umListen, handle->ChosenMode());
  EXPECT_EQ(0, f->SelectedRow);
  EXPECT_FALSE(f->ModePopupShown);
  f->SetModalResult(mrNone);
  f->ShowModePopup(true);
  key = '1';
  f->FormKeyPress(f, key);
  EXPECT_EQ(umFlashCard, handle->ChosenMode());
  EXPECT_EQ(1, handle->ChosenParam());
  // Hidden pop-up: 2 selects the next row, 5 does nothing, 8 goes back.
  f->SetModalResult(mrNone);
  key = '2';
  f->FormKeyPress(f, key);
  EXPECT_EQ(1, f->SelectedRow);
  key = '5';
  f->FormKeyPress(f, key);
  EXPECT_EQ(1, f->SelectedRow);
  EXPECT_EQ(mrNone, f->ModalResult());
  key = '8';
  f->FormKeyPress(f, key);
  EXPECT_EQ(0, f->SelectedRow);
}

// Escape first closes the playing pop-up, then the launcher itself, leaving the user in the player
// (the Player button's result; Close would end the program).
TEST_F(Launcher, EscapeClosesThePopUpThenTheWindow)
{
  WriteTitle("a.qvc", "x");
  ASSERT_NO_FATAL_FAILURE(Open({"[usingmode]", "1=.qvc", "[playing]", "1=umListen",
                                "[title01]", "srcfile=a.qvc", "chapter=A"}));
  ASSERT_NO_FATAL_FAILURE(WithLearner("taro"));
  f->SelectRow(0);
  f->ShowModePopup(true);
  ASSERT_TRUE(f->ModePopupShown);
  SendKeyDown(f, VK_ESCAPE);
  EXPECT_FALSE(f->ModePopupShown);
  EXPECT_EQ(mrNone, f->ModalResult());
  SendKeyDown(f, VK_ESCAPE);
  EXPECT_EQ(3, f->ModalResult());
}

TEST_F(Launcher, GuidebooksOpenOnlyDocumentsOfTheDisc)
{
  ASSERT_NO_FATAL_FAILURE(Open({"[guide]", "Book, book.pdf", "Tool, run.sh", "Out, ..\\out.pdf"}));
  WriteLines(AnsiString(kContents) + "\\book.pdf", {"%PDF-1.4"});
  {
    TFileStream s(AnsiString(kContents) + "\\run.sh", fmCreate);
    const std::string script = "#!/bin/sh\necho hi\n";
    s.Write(script.data(), static_cast<int>(script.size()));
  }
  std::vector<std::string> opened;
  const TShellOpenHook previous =
      SetShellOpenHook([&](const std::string& url) { opened.push_back(url); return true; });
  std::vector<AnsiString> messages;
  auto note = [&] {
    responder.Expect("TMyMessageForm", [&messages](FormDriver& d) {
      messages.push_back(d.Text("Message"));
      return mrOk;
    });
  };
  // Each guide chosen through the tree choice the launcher shows.
  auto choose = [&](int line) {
    responder.Expect("TMessageDlgTreeNodes", [line](FormDriver& d) {
      EXPECT_EQ("ひらくガイドブックを選んでください", d.Text("Message"));
      auto& view = d.Get<TTreeView>("TreeView1");
      view.SetSelected(view.Items()->Item(line));
      view.Click();
      d.Click("btOK");
      return mrNone;
    });
  };
  choose(0);
  f->OpenGuide(f);
  ASSERT_EQ(1u, opened.size());
  choose(1);
  note();
  f->OpenGuide(f);
  choose(2);
  note();
  f->OpenGuide(f);
  SetShellOpenHook(previous);
  EXPECT_EQ(1u, opened.size());
  ASSERT_EQ(2u, messages.size());
  EXPECT_NE(AnsiString::npos, messages[0].find("このファイルを開ける アプリケーション がありません"));
  EXPECT_EQ(AnsiString("ファイル ..\\out.pdf がありません"), messages[1]);
}

TEST_F(Launcher, APreviewListsDistinctTextsWithinItsLimits)
{
  std::vector<AnsiString> mains;
  for (int i = 0; i < 30; ++i)
    mains.push_back("line " + IntToStr(i % 25) + "||second");
  WriteTitle("a.qvc", "x", mains);
  const AnsiString text = TfrmContentsTable::PreviewText(AnsiString(kTitles) + "a.qvc");
  TStringList lines;
  lines.SetText(text);
  ASSERT_EQ(41, lines.Count());
  EXPECT_EQ("line 0", lines[0]);
  EXPECT_EQ("second", lines[1]);
  EXPECT_EQ("...", lines[40]);
}

TEST_F(Launcher, TheDemoDiscOpensAsATableOfItsFourTitles)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  handle = NewLauncher(nullptr, &main);
  f = LauncherFormOf(handle.get());
  f->SetDiscCode(DemoDiscCode);
  f->SetTitlesFolder(DiscTitlesFolder(ExeDir(), DemoDiscCode));
  f->LoadContents(ExeDir() + "vcd\\" + DemoDiscFolder);
  ASSERT_EQ(4, f->Bars->RowCount());
  EXPECT_EQ("駅で (At the station)", f->Bars->Rows(1)->RowCaption);
  EXPECT_EQ("ことば (Words)", f->Bars->Rows(3)->RowCaption);
  EXPECT_EQ(3, f->Bars->ColumnCount());
  EXPECT_EQ(1, f->Bars->PlayingCount());
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(fsExists, f->Bars->Rows(i)->Buttons[0]->FileState) << i;
  EXPECT_EQ((std::vector<AnsiString>{"Database Search", "|", "Player", "|", "Questions"}),
            ToolCaptions());
}

}  // namespace
