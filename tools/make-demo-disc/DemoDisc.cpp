/*
 * Makes small demonstration discs under a program folder: spoken or toned media, title packages,
 * pictures, and the description and contents files a launcher reads. Fixed tables hold the
 * phrases, a plan gathers what one disc consists of, and a maker turns that plan into files,
 * titles first because the later files need their lengths and usable exercises. The public
 * functions pick a plan, run the maker and turn exceptions or failures into false with a reason.
 * The video title is added afterwards to a sample disc that must already exist.
 */
#include "DemoDisc.h"

#include "AviWriter.h"
#include "DemoPictures.h"
#include "DemoVoice.h"
#include "foundation/data/Compress.h"
#include "platform/classes/StringList.h"
#include "foundation/data/DataFile.h"
#include "foundation/text/Strings.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/media/WaveFile.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

const char* const DemoDiscCode = "GSAMPLE-250401100000";
const char* const DemoDiscFolder = "OrvaSample";
const char* const DemoDiscName = "オルバ・サンプル英会話";
const char* const DemoShopDiscCode = "GSHOPDEMO-250401100000";
const char* const DemoShopDiscFolder = "OrvaShopDemo";
const char* const DemoShopDiscName = "オルバ・店頭デモ";
const char* const DemoRackFolder = "英語ラック";
const char* const DemoRackDiscCodes[2] = {"GRACKONE-250401100000", "GRACKTWO-250401100000"};

namespace {

// The margin must stay below the lead, or the first phrase would start before 0, and below half
// the gap, or neighbouring spans would overlap. Here the first span starts at 350 and 400 ms stay
// free between two spans.
const int kLeadMs = 500;
const int kGapMs = 700;
const int kMarginMs = 150;

// Picture and Role are tested by their first character, so an absent one must be "" and not null.
struct TPhrase {
  const char* English;
  const char* Japanese;
  const char* Picture;  // file name in the title folder's "pic", or ""
  const char* Role;     // the part the phrase plays in a best-choice question, or ""
};

// Decides what MakeTitle does with the runs: a plain title ignores them, shared pages join the
// texts of each run, and virtual tracks turn each run into a question with its own span.
enum TTitleKind { tkPlain, tkSharedPages, tkVirtualTracks };

struct TTitle {
  const char* FileName;  // of the title, and of its media with ".wav"
  const char* Name;
  TTitleKind Kind;
  std::vector<TPhrase> Phrases;
  // Runs of phrases (first, count): pages that share one text, or the spans of virtual tracks.
  std::vector<std::pair<int, int>> Runs;
};

// The texts of one virtual track; the phrases themselves stay in the title's list.
struct TQuestion {
  const char* Name;
  const char* Subject;
  const char* Explanation;
};

const char* const kInstruction = "最も適切な応答を選びなさい";

// The launcher's exercise columns 1 and 2 (its usage-mode entries 2 and 3 below). A row offers
// an exercise only where its title holds something to ask.
const TUsingMode kExerciseColumns[] = {umDictation, umSaiteki};

// Picked by the number of the run, so a title of virtual tracks must not have more runs than there
// are entries here.
const std::vector<TQuestion> kQuestions = {
    {"Question 1", "時刻", "時刻をたずねられています。"},
    {"Question 2", "住まい", "住んでいる所をたずねられています。"},
};

const std::vector<TTitle>& Titles()
{
  // Built on the first call and kept until the program ends. Plans hold a pointer to this list, so
  // it must not become a local copy.
  static const std::vector<TTitle> titles = {
      {"01greetings",
       "あいさつ (Greetings)",
       tkPlain,
       {{"Good morning.", "おはようございます。", "morning.jpg", ""},
        {"How are you?", "お元気ですか？", "", ""},
        {"I'm fine, thank you. And you?", "元気です、ありがとう。あなたは？", "", ""},
        {"Nice to meet you.", "はじめまして。", "", ""},
        {"See you tomorrow.", "また明日。", "morning.jpg", ""}},
       {}},
      {"02station",
       "駅で (At the station)",
       tkSharedPages,
       {{"Excuse me. Where is the station?", "すみません。駅はどこですか？", "station.jpg", ""},
        {"Go straight and turn left at the bank.",
         "まっすぐ行って、銀行のところで左に曲がってください。", "", ""},
        {"Thank you very much.", "どうもありがとうございます。", "", ""},
        {"Which train goes to Kyoto?", "京都へ行くのはどの電車ですか？", "station.jpg", ""},
        {"Take the train on platform three.", "３番線の電車に乗ってください。", "", ""}},
       {{0, 3}, {3, 2}}},
      {"03questions",
       "質問と答え (Questions)",
       tkVirtualTracks,
       {{"What time is it now?", "今何時ですか？", "clock.jpg", "Q"},
        {"It's half past seven.", "７時半です。", "clock.jpg", "A"},
        {"It's a nice day.", "いい天気ですね。", "", "S"},
        {"Where do you live?", "どこに住んでいますか？", "", "Q"},
        {"I like tennis.", "テニスが好きです。", "", "S"},
        {"I live in Osaka.", "大阪に住んでいます。", "", "A"}},
       {{0, 3}, {3, 3}}},
      // One word a phrase, each with a picture of its own: cards for the card games, karuta
      // and the crossword, whose words must be plain letters of at most seven.
      {"04words",
       "ことば (Words)",
       tkPlain,
       {{"sun", "太陽", "sun.jpg", ""},
        {"moon", "月", "moon.jpg", ""},
        {"star", "星", "star.jpg", ""},
        {"tree", "木", "tree.jpg", ""},
        {"fish", "魚", "fish.jpg", ""},
        {"apple", "りんご", "apple.jpg", ""},
        {"house", "家", "house.jpg", ""},
        {"boat", "船", "boat.jpg", ""}},
       {}},
  };
  return titles;
}

// A shop's second disc: two short titles of numbers, a close code for its launcher's store
// demonstration, and the media of its second title moved out of the disc's folder.
const std::vector<TTitle>& ShopTitles()
{
  // The last title is the one whose media is moved away, both here and in DemoShopMovedMedia, so a
  // title added at the end would take over that part.
  static const std::vector<TTitle> titles = {
      {"01numbers",
       "数 (Numbers)",
       tkPlain,
       {{"One.", "いち。", "", ""}, {"Two.", "に。", "", ""}, {"Three.", "さん。", "", ""}},
       {}},
      {"02days",
       "曜日 (Days)",
       tkPlain,
       {{"Monday.", "月曜日。", "", ""}, {"Friday.", "金曜日。", "", ""}},
       {}},
  };
  return titles;
}

// The two small discs of a rack: a title each, in tones.
const std::vector<TTitle>& RackTitles(int Disc)
{
  static const std::vector<TTitle> one = {
      {"01colours", "色の名前 (Colour words)", tkPlain, {{"Red.", "赤。", "", ""}, {"Blue.", "青。", "", ""}}, {}}};
  static const std::vector<TTitle> two = {
      {"01animals", "動物 (Animals)", tkPlain, {{"A cat.", "ねこ。", "", ""}, {"A dog.", "いぬ。", "", ""}}, {}}};
  // Any number other than 0 gives the second disc's list.
  return Disc == 0 ? one : two;
}

struct TPicture {
  const char* Name;
  TDemoPicture Kind;
};

// The names must match those in the phrases: only these files are written, so a phrase naming
// another picture would point at nothing made here.
const TPicture kPictures[] = {
    {"morning.jpg", dpMorning}, {"station.jpg", dpStation}, {"clock.jpg", dpClock},
    {"sun.jpg", dpSun},         {"moon.jpg", dpMoon},       {"star.jpg", dpStar},
    {"tree.jpg", dpTree},       {"fish.jpg", dpFish},       {"apple.jpg", dpApple},
    {"house.jpg", dpHouse},     {"boat.jpg", dpBoat}};

// With the backslash in place, paths are joined by plain addition, and the length of the result is
// what StripBase cuts off a stored path.
AnsiString Base(const AnsiString& programFolder)
{
  return IncludeTrailingBackslash(programFolder);
}

AnsiString TitleFolder(const AnsiString& programFolder)
{
  return DiscTitlesFolder(Base(programFolder), DemoDiscCode);
}

// What a disc is made of: its code, folder and name, its titles, and its launcher's settings.
struct TDiscPlan {
  // The plan owns none of these texts: copying it copies the pointers, so the strings and the
  // title list must live as long as any maker that uses them.
  const char* Code;
  const char* Folder;
  const char* Name;
  const std::vector<TTitle>* Titles;
  const char* ContentsTitle;
  bool Pictures;                          // the pictures of the titles' phrases are written
  // Written as they stand, between the captions and the title sections, so each key must follow
  // the section line it belongs to.
  std::vector<const char*> MoreContents;  // lines after the launcher's own
  std::vector<std::pair<const char*, const char*>> Files;  // more files of the disc: name, text
};

TDiscPlan SampleDisc()
{
  return {DemoDiscCode, DemoDiscFolder, DemoDiscName, &Titles(), "Orva Sample English", true, {}, {}};
}

TDiscPlan ShopDisc()
{
  // Two guidebooks, which the launcher offers as a choice, and the poster board's button.
  return {DemoShopDiscCode,
          DemoShopDiscFolder,
          DemoShopDiscName,
          &ShopTitles(),
          "Orva Shop Demo",
          false,
          {"[system]", "poster=yes", "[guide]", "1=Numbers,guide1.html", "2=Days,guide2.html", "[demo]",
           "pass=2580"},
          {{"guide1.html", "<html><body><h1>Numbers</h1><p>One, two, three.</p></body></html>\n"},
           {"guide2.html", "<html><body><h1>Days</h1><p>Monday, Friday.</p></body></html>\n"}}};
}

// The fixed time of every file of the disc.
int DiscFileDate()
{
  // A constant and not the clock, so a disc made again gets the same file times.
  return DateTimeToFileDate(EncodeDateTime(2025, 4, 1, 10, 0, 0, 0));
}

// Makes one disc from one plan. The titles leave behind what the later steps read: the list of
// written files and, per title, which exercises can be offered. A failure stops the work at once
// and leaves the files written so far in place.
class TMaker {
public:
  TMaker(const AnsiString& programFolder, bool tones, const TDiscPlan& plan)
    : plan_(plan),
      base_(Base(programFolder)),
      discDir_(base_ + "vcd\\" + plan.Folder + "\\"),
      titleDir_(DiscTitlesFolder(base_, plan.Code)),
      voice_(tones)
  {}

  bool Make(AnsiString& error)
  {
    // The title folder needs no call of its own, as it is made on the way to its "pic" folder.
    if (!ForceDirectories(discDir_) || !ForceDirectories(titleDir_ + "pic"))
      return Fail(error, "cannot make the folders of " + discDir_ + " and " + titleDir_);
    std::vector<int> lengths;
    // Counts from 1, as the tracks in vcd.ini do; the positions inside the packages carry this
    // number, so both must follow the order of the titles.
    int track = 0;
    for (const TTitle& title : *plan_.Titles) {
      int length = 0;
      if (!MakeTitle(title, ++track, length, error))
        return false;
      lengths.push_back(length);
    }
    for (const TPicture& p : kPictures) {
      // The plan's flag is the same for every picture, so without it the loop ends in its first
      // round.
      if (!plan_.Pictures)
        break;
      const AnsiString file = titleDir_ + "pic\\" + p.Name;
      if (!WriteDemoPicture(p.Kind, file))
        return Fail(error, "cannot write " + file);
      written_.push_back(file);
    }
    // WriteContents needs the results MakeTitle left in offered_, and WriteDescription needs one
    // length per title, so neither can move above the title loop.
    if (!WriteDescription(lengths, error) || !WriteDiscName(error) || !WriteContents(error))
      return false;
    for (const auto& [name, text] : plan_.Files) {
      const AnsiString file = discDir_ + name;
      std::ofstream out(HostPath(file), std::ios::binary | std::ios::trunc);
      out << text;
      // A stream that could not be opened has failed as well, so this test also catches a missing
      // or locked file.
      if (!out)
        return Fail(error, "cannot write " + file);
      written_.push_back(file);
    }
    // Done last, since writing to a file after this would give it the current time again.
    for (const AnsiString& file : written_)
      FileSetDate(file, DiscFileDate());
    return true;
  }

private:
  // Its result is always false, so a caller can set the reason and leave in one statement.
  static bool Fail(AnsiString& error, const AnsiString& why)
  {
    error = why;
    return false;
  }

  // Used both to write the media and to name it in vcd.ini, which keeps the two paths the same.
  AnsiString MediaPath(const TTitle& title) const { return discDir_ + title.FileName + ".wav"; }

  // The title's media: its phrases spoken one after another with pauses between them; the span
  // of each phrase keeps a short margin of the pause on either side.
  bool MakeTitle(const TTitle& title, int track, int& lengthMs, AnsiString& error)
  {
    // The cards are added first, because the runs refer to them by number, and the check for
    // exercises comes last, because it looks at the finished package.
    TPlayPackage package;
    package.TimeFormat = mtfTrackMilliseconds;
    package.SetHeaderValue("VolFileTitle", title.Name);
    package.SetHeaderValue("VolSerialNum", plan_.Code);
    // A title with pictures shows them beside its texts when it is played.
    for (const TPhrase& p : title.Phrases)
      if (*p.Picture) {
        package.SetHeaderValue("ImgShw", "On");
        break;
      }

    // The sound gathered so far is also the clock: each position is measured from its length, so
    // phrases may be of any duration.
    std::string samples = TDemoVoice::Silence(kLeadMs);
    for (std::size_t i = 0; i < title.Phrases.size(); ++i) {
      const TPhrase& p = title.Phrases[i];
      // A first phrase of one second runs from 500 to 1500 and its card from 350 to 1650. The
      // pause then brings the sound to 2200, so the next card starts at 2050.
      const int start = TDemoVoice::Milliseconds(samples);
      samples += voice_.Say(p.English, static_cast<int>(i));
      const int end = TDemoVoice::Milliseconds(samples);
      samples += TDemoVoice::Silence(kGapMs);
      AnsiString tags;
      if (*p.Role)
        tags = SetCommaTextValue(tags, "STP", p.Role);
      package.Cards.Add(p.English, p.Japanese, tags, p.Picture, MakePos(track, start - kMarginMs),
                        MakePos(track, end + kMarginMs), mtfTrackMilliseconds, mtVirtualCD, "", 0);
    }
    // Includes the pause after the last phrase, so the end margin of the last card still lies
    // inside the media.
    lengthMs = TDemoVoice::Milliseconds(samples);

    for (std::size_t r = 0; r < title.Runs.size(); ++r) {
      const int first = title.Runs[r].first;
      // The last phrase is included: the run {3, 2} covers phrases 3 and 4.
      const int last = first + title.Runs[r].second - 1;
      if (title.Kind == tkSharedPages) {
        // One card was added per phrase in the same order, so phrase numbers serve as card
        // numbers.
        std::vector<int> page;
        for (int i = first; i <= last; ++i)
          page.push_back(i);
        package.JoinMainTexts(page);
      } else if (title.Kind == tkVirtualTracks) {
        // The track reaches from the start of the run's first card to the end of its last: {3, 3}
        // spans cards 3 to 5, with the pauses between them.
        const TQuestion& q = kQuestions[r];
        // Starts from an empty text, and each further call takes the tags so far and returns them
        // with one more.
        AnsiString tags = SetCommaTextValue("", "SDR", kInstruction);
        tags = SetCommaTextValue(tags, "SCO", q.Explanation);
        tags = SetCommaTextValue(tags, "SSY", "1");
        package.VirtualTracks.Add(q.Name, q.Subject, tags, "", package.Cards.Item(first).StartPos,
                                  package.Cards.Item(last).EndPos, mtfTrackMilliseconds,
                                  mtVirtualCD, "", 0);
      }
    }

    const AnsiString media = MediaPath(title);
    if (!WriteWaveFile(HostPath(media), TDemoVoice::Format(), samples))
      return Fail(error, "cannot write " + media);
    written_.push_back(media);
    const AnsiString file = titleDir_ + title.FileName + ".qvc";
    if (!package.SaveToFile(file, "Orva", "Orva", ""))
      return Fail(error, "cannot write " + file);
    written_.push_back(file);
    // Kept in the order of kExerciseColumns, as WriteContents turns the place in this list into
    // the column's number.
    std::vector<bool> offered;
    for (TUsingMode mode : kExerciseColumns)
      offered.push_back(IsPackageUsableFor(mode, package));
    offered_.push_back(offered);
    return true;
  }

  // vcd.ini: the code, one file and one track per title, the titles and the time units.
  bool WriteDescription(const std::vector<int>& lengths, AnsiString& error)
  {
    const AnsiString name = discDir_ + "vcd.ini";
    TDataFile description(name);
    // Entries of an earlier vcd.ini must not remain, or files and tracks from a previous run would
    // be counted along with the new ones.
    description.Clear();
    const std::vector<TTitle>& titles = *plan_.Titles;
    description.WriteString("system", "code", plan_.Code);
    for (std::size_t i = 0; i < titles.size(); ++i) {
      const AnsiString number = IntToStr(static_cast<int>(i) + 1);
      // In "files" the length is the key and the path the value, while the other sections are
      // keyed by the title's number.
      description.WriteString("files", IntToStr(lengths[i]), StripBase(MediaPath(titles[i])));
      description.WriteString("tracks", number, number);
    }
    for (std::size_t i = 0; i < titles.size(); ++i)
      description.WriteString("titles", IntToStr(static_cast<int>(i) + 1), titles[i].Name);
    // The length of one time unit in milliseconds. These titles count in milliseconds, so it is 1;
    // the video title, which counts frames, stores 100.00.
    for (std::size_t i = 0; i < titles.size(); ++i)
      description.WriteString("millsec", IntToStr(static_cast<int>(i) + 1), "1.00");
    // Here 0 means success, unlike the package's SaveToFile, which returns true.
    if (description.SaveToFile(name) != 0)
      return Fail(error, "cannot write " + name);
    written_.push_back(name);
    return true;
  }

  // contents.dat: the disc opens as the launcher's table, one row per title with a view
  // column and two exercise columns, flash cards in the playing pop-up, a jump to the questions.
  bool WriteContents(AnsiString& error)
  {
    // The file is a list of section lines, each followed by its keys, so the order of the Add
    // calls is the structure of the file.
    const AnsiString name = discDir_ + "contents.dat";
    TCompressStringList contents;
    contents.Add("[main]");
    contents.Add(AnsiString("title=") + plan_.ContentsTitle);
    for (const char* line : {"[usingmode]", "1=.qvc", "2=umDictation", "3=umSaiteki", "[playing]",
                             "1=umFlashCard,1", "[usingcaption]", "1=View a chapter, then do its exercises.",
                             "2=Dictation", "3=Best choice"})
      contents.Add(line);
    for (const char* line : plan_.MoreContents)
      contents.Add(line);
    int n = 0;
    for (const TTitle& title : *plan_.Titles) {
      // Read before n is raised in the next line: the list counts from 0 and the sections from 1,
      // so entry 0 belongs to [title01].
      const std::vector<bool>& offered = offered_[static_cast<std::size_t>(n)];
      contents.Add(Format("[title%.2d]", {++n}));
      contents.Add(AnsiString("srcfile=") + title.FileName + ".qvc");
      contents.Add(AnsiString("chapter=") + title.Name);
      if (title.Kind == tkVirtualTracks)
        contents.Add("jump=Questions");
      // A column is named only when it has nothing to ask: with dictation possible and best choice
      // not, the single line is exefile2=nil.
      for (std::size_t k = 0; k < offered.size(); ++k)
        if (!offered[k])
          contents.Add(Format("exefile%d=nil", {static_cast<int>(k) + 1}));
    }
    if (contents.SaveToFile(name) != 0)
      return Fail(error, "cannot write " + name);
    written_.push_back(name);
    return true;
  }

  // The name is stored in the title folder under the disc's code. The ini class reports trouble by
  // an exception, which is turned into the same false and reason as in the other steps.
  bool WriteDiscName(AnsiString& error)
  {
    const AnsiString name = titleDir_ + "PlayCDs.ini";
    try {
      TIniFile ini(name);
      ini.WriteString(plan_.Code, "Title", plan_.Name);
    } catch (const std::exception&) {
      return Fail(error, "cannot write " + name);
    }
    written_.push_back(name);
    return true;
  }

  // Media paths are stored relative to the program folder, as the player stores them.
  AnsiString StripBase(const AnsiString& path) const { return path.substr(base_.size()); }

  const TDiscPlan plan_;
  // Members are set up in the order they are declared, and the two folders are built from base_,
  // so base_ must stay in front of them.
  AnsiString base_, discDir_, titleDir_;
  TDemoVoice voice_;
  // Each step adds a file only after writing it, so Make sets the time of files that exist.
  std::vector<AnsiString> written_;
  // Per title, in order: whether each exercise column has something to ask in it.
  std::vector<std::vector<bool>> offered_;
};

// Searches a folder and those below it, depth first, and stops at the first vcd.ini. The folder
// must end in a backslash. One that is absent or empty gives false.
bool FindDescription(const AnsiString& folder)
{
  TSearchRec f;
  bool found = false;
  if (FindFirst(folder + "*.*", faAnyFile, f) == 0) {
    do {
      if (f.Attr & faDirectory)
        found = f.Name != "." && f.Name != ".." && !(f.Attr & faSymLink) &&
                FindDescription(folder + f.Name + "\\");
      else
        found = SameFileName(f.Name, "vcd.ini");
    } while (!found && FindNext(f) == 0);
  }
  FindClose(f);
  return found;
}

}  // namespace

// The reason may be left out by passing null. When it is given, it is set on success too, to an
// empty text, so an old message does not linger.
bool MakeDemoDisc(const AnsiString& programFolder, bool tones, AnsiString* error)
{
  AnsiString why;
  bool made = false;
  try {
    made = TMaker(programFolder, tones, SampleDisc()).Make(why);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (error)
    *error = why;
  return made;
}

bool MakeDemoShopDisc(const AnsiString& programFolder, AnsiString* error)
{
  AnsiString why;
  bool made = false;
  try {
    // This disc is always made with tones in place of speech.
    made = TMaker(programFolder, true, ShopDisc()).Make(why);
    // The second title's media is moved out of the disc, as a user tidying folders might.
    const AnsiString disc = Base(programFolder) + "vcd\\" + DemoShopDiscFolder + "\\";
    const AnsiString name = AnsiString(ShopTitles().back().FileName) + ".wav";
    const AnsiString moved = DemoShopMovedMedia(programFolder);
    // A file left by an earlier run is removed first, so that the rename meets a free name.
    if (made && FileExists(moved))
      DeleteFile(moved);
    // vcd.ini has been written by now and still names the old place, so the disc describes media
    // that is no longer there.
    if (made && (!ForceDirectories(ExtractFilePath(moved)) || !RenameFile(disc + name, moved))) {
      why = "cannot move " + disc + name + " to " + moved;
      made = false;
    }
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (error)
    *error = why;
  return made;
}

bool MakeDemoRackDiscs(const AnsiString& programFolder, AnsiString* error)
{
  static const char* const folders[2] = {"RackOne", "RackTwo"};
  static const char* const names[2] = {"ラックの一枚目", "ラックの二枚目"};
  static const char* const contents[2] = {"Orva Rack One", "Orva Rack Two"};
  AnsiString why;
  // Starts true because the loop runs only while it holds. The second disc is thus skipped when
  // the first fails, and the handler below has to set it to false itself.
  bool made = true;
  try {
    for (int d = 0; d < 2 && made; ++d) {
      // Both discs lie one level deeper than the others, in a shared rack folder. The plan keeps
      // only a pointer into this string, so it must live until Make has returned.
      const AnsiString folder = AnsiString(DemoRackFolder) + "\\" + folders[d];
      const TDiscPlan plan{DemoRackDiscCodes[d], folder.c_str(), names[d], &RackTitles(d), contents[d], false, {}, {}};
      made = TMaker(programFolder, true, plan).Make(why);
    }
  } catch (const std::exception& e) {
    why = e.what();
    made = false;
  }
  if (error)
    *error = why;
  return made;
}

// Gives the path alone, whether or not the file has been moved there; MakeDemoShopDisc takes its
// target from here.
AnsiString DemoShopMovedMedia(const AnsiString& programFolder)
{
  return Base(programFolder) + "moved media\\" + ShopTitles().back().FileName + ".wav";
}

// Lists the titles of the sample disc's table without looking at the disk. The video title is not
// among them; DemoVideoTitleFile gives its path.
std::vector<AnsiString> DemoDiscTitleFiles(const AnsiString& programFolder)
{
  std::vector<AnsiString> files;
  for (const TTitle& t : Titles())
    files.push_back(TitleFolder(programFolder) + t.FileName + ".qvc");
  return files;
}

// Any disc below "vcd" counts, at any depth, whether or not it was made here.
bool HasVirtualCD(const AnsiString& programFolder)
{
  return FindDescription(Base(programFolder) + "vcd\\");
}

namespace {

// The scenes of the video title: ten frames each at ten a second.
struct TScene {
  const char* English;
  const char* Japanese;
  unsigned Rgb;
};
// The order counts twice: it sets the order of the pictures in the video and the spans of the
// cards, so scene 2 is both frames 20 to 29 and the third card.
const TScene kScenes[] = {{"Red.", "赤。", 0xD02020},
                          {"Green.", "緑。", 0x20A040},
                          {"Blue.", "青。", 0x2040D0},
                          {"Yellow.", "黄色。", 0xE0C020}};
// The width must stay a multiple of 4 for the AVI writer, and a scene needs at least two frames,
// because the square's path is divided by one less than their number.
const int kVideoWidth = 160, kVideoHeight = 120, kMsPerFrame = 100, kFramesPerScene = 10;
const int kSoundRate = 8000;
const char* const kVideoName = "色 (Colours)";
const char* const kVideoFile = "05colours";

// Adds one picture and 800 samples of sound per frame. The AVI writer shares the 32000 samples out
// evenly over 40 frames, so each picture gets back the sound made for it.
std::string VideoBytes()
{
  std::vector<TAviFrame> frames;
  TAviSound sound;
  sound.SamplesPerSecond = kSoundRate;
  const int square = 24;
  const int samplesPerFrame = kSoundRate * kMsPerFrame / 1000;
  int n = 0;
  for (const TScene& scene : kScenes) {
    // The tone rises with each scene: 440, 550, 660 and 770.
    const double hertz = 440.0 + 110.0 * n++;
    for (int f = 0; f < kFramesPerScene; ++f) {
      // The square crosses the whole picture in a scene: 0 in the first frame, 60 in the fifth and
      // 136 in the last, where its right edge touches 160.
      const int left = f * (kVideoWidth - square) / (kFramesPerScene - 1);
      frames.push_back(SolidAviFrame(kVideoWidth, kVideoHeight, scene.Rgb, left, square));
      for (int i = 0; i < samplesPerFrame; ++i) {
        // Time runs on through the frames of a scene, so the tone has no break where one frame's
        // sound ends and the next begins.
        const double t = double(f * samplesPerFrame + i) / kSoundRate;
        const auto v = static_cast<std::int16_t>(6000 * std::sin(2 * 3.14159265358979 * hertz * t));
        // The low byte goes first, as the sound track expects.
        sound.Samples.push_back(static_cast<char>(v & 0xFF));
        sound.Samples.push_back(static_cast<char>((v >> 8) & 0xFF));
      }
    }
  }
  return UncompressedAviBytes(kVideoWidth, kVideoHeight, kMsPerFrame, frames, sound);
}

}  // namespace

// Adds a title to the sample disc made by MakeDemoDisc. A repeated call writes the media and the
// title again but leaves the entry in vcd.ini as it is.
bool MakeDemoVideoTitle(const AnsiString& programFolder, AnsiString* error)
{
  // The reason is set only on failure; after a success the caller's text is unchanged.
  auto fail = [error](const AnsiString& why) {
    if (error)
      *error = why;
    return false;
  };
  const AnsiString base = Base(programFolder);
  const AnsiString discDir = base + "vcd\\" + DemoDiscFolder + "\\";
  const AnsiString descriptionFile = discDir + "vcd.ini";
  if (!FileExists(descriptionFile))
    return fail("no demo disc in " + discDir);
  const AnsiString media = discDir + kVideoFile + ".avi";
  {
    // The inner block closes the file before its time is set, since bytes still to be written at
    // closing would change the time again.
    std::ofstream out(HostPath(media), std::ios::binary | std::ios::trunc);
    out << VideoBytes();
    if (!out)
      return fail("cannot write " + media);
  }
  FileSetDate(media, DiscFileDate());

  // One more file and track of the disc, once: its length in frames, its milliseconds a frame.
  const AnsiString stored = media.substr(base.size());
  const int frames = kFramesPerScene * static_cast<int>(std::size(kScenes));
  TDataFile description(descriptionFile);
  TStringList files;
  description.ReadSectionValues("files", files);
  // A path that is not in the list gives -1 and so 0, which means a new entry. A listed one keeps
  // its number: after the sample's four titles the video is 5, on the first call and on later
  // ones.
  int number = files.IndexOf(stored) + 1;
  if (number == 0) {
    number = files.Count() + 1;
    const AnsiString n = IntToStr(number);
    // The length is given in frames, 40 here, and the "millsec" entry below says how long each
    // lasts: 40 times 100 ms is 4 seconds.
    description.WriteString("files", IntToStr(frames), stored);
    description.WriteString("tracks", n, n);
    description.WriteString("titles", n, kVideoName);
    description.WriteString("millsec", n, FormatFloat("0.00", kMsPerFrame));
    if (description.SaveToFile(descriptionFile) != 0)
      return fail("cannot write " + descriptionFile);
    FileSetDate(descriptionFile, DiscFileDate());
  }

  TPlayPackage package;
  package.TimeFormat = mtfFrames;
  package.SetHeaderValue("VolFileTitle", kVideoName);
  package.SetHeaderValue("VolSerialNum", DemoDiscCode);
  // The picture place, where the video shows, is open beside the texts.
  package.SetHeaderValue("ImgShw", "On");
  // Positions count frames and not milliseconds. The cards run 0 to 10, 10 to 20, 20 to 30 and 30
  // to 40, each starting where the one before ends.
  int first = 0;
  for (const TScene& scene : kScenes) {
    package.Cards.Add(scene.English, scene.Japanese, "", "", MakePos(number, first),
                      MakePos(number, first + kFramesPerScene), mtfFrames, mtVirtualCD, "", 0);
    first += kFramesPerScene;
  }
  const AnsiString title = DemoVideoTitleFile(programFolder);
  if (!package.SaveToFile(title, "Orva", "Orva", ""))
    return fail("cannot write " + title);
  FileSetDate(title, DiscFileDate());
  return true;
}

// The same path is used for saving the title and for callers that want to open it.
AnsiString DemoVideoTitleFile(const AnsiString& programFolder)
{
  return TitleFolder(programFolder) + kVideoFile + ".qvc";
}

// One colour per scene in playing order, with red in the highest of the three bytes, just as the
// frames were painted.
std::vector<unsigned> DemoVideoColours()
{
  std::vector<unsigned> colours;
  for (const TScene& scene : kScenes)
    colours.push_back(scene.Rgb);
  return colours;
}
