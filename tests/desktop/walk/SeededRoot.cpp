// What a random walk's seed adds to its root beside the discs every walk has, so that different
// seeds begin in different states and walk into what those states offer.
#include "WalkerParts.h"

#include "DemoDisc.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/data/Consts.h"
#include "foundation/system/DataPath.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "support/TestCdImage.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace walk {

SeededParts PartsOfSeed(unsigned seed)
{
  SeededParts parts;
  parts.learner = seed % 2 == 1;
  parts.rack = seed % 3 == 0;
  parts.audioCd = seed % 3 == 1;
  parts.posterAndStore = seed % 3 == 2;
  parts.emptyTitle = seed % 4 < 2;
  return parts;
}

namespace {

bool Fail(AnsiString* error, const AnsiString& why)
{
  *error = why;
  return false;
}

// A learner's result file of a title, as starting an exercise on it makes one: the title's
// phrases under the result kind's file type, its parent title named first.
bool MakeResultFile(const AnsiString& title, const AnsiString& result, AnsiString* error)
{
  TPlayPackage p;
  p.TimeFormat = 3;
  if (!p.LoadFromFile(title, false, 3))
    return Fail(error, "the title " + title + " could not be read");
  p.SetHeaderValueFirst("Parent", ExtractPlayerRelativePath(title));
  p.DeleteHeaderValue("FileType");
  p.SetHeaderValueFirst("FileType", "AudioCDDictate");
  if (!ForceDirectories(ExtractFilePath(result)) || !p.SaveToFile(result, "Taro", "Taro", "Taro"))
    return Fail(error, "the result file " + result + " could not be written");
  return true;
}

}  // namespace

const std::vector<TUsingMode>& SeededExercises()
{
  static const std::vector<TUsingMode> modes = {umDictation, umTranslate, umGojun, umGojunBlock};
  return modes;
}

namespace {

// A learner with result files of two titles of the demo disc and two of the shop's disc, each of
// several exercises side by side in the disc's folder, so that the learners' pages, their records
// and the watch over their files have something to hold, and the learning history lists rows read
// from disc whichever of those exercises opens it. The learner the shop's launcher works as (its
// demonstration's) holds the same.
bool MakeLearner(const AnsiString& programFolder, AnsiString* error)
{
  std::vector<AnsiString> shop;
  EachFileBelow(
      HostPath(DiscTitlesFolder(IncludeTrailingBackslash(programFolder), DemoShopDiscCode)),
      [&](const std::filesystem::path& f) {
        if (f.extension() == ".qvc")
          shop.push_back(DrivePathOfHost(f.string()));
      });
  std::sort(shop.begin(), shop.end());
  const std::vector<AnsiString> demo = DemoDiscTitleFiles(programFolder);
  for (const AnsiString& learner : SeededLearners()) {
    if (!DirectoryExists(GetLearnerPath(learner)) && !CreateLearnerFolder(learner))
      return Fail(error, "the learner " + learner + " could not be made");
    for (const auto& [titles, code] : {std::make_pair(demo, AnsiString(DemoDiscCode)),
                                       std::make_pair(shop, AnsiString(DemoShopDiscCode))})
      for (size_t i = 0; i < 2 && i < titles.size(); ++i)
        for (const TUsingMode mode : SeededExercises())
          if (!MakeResultFile(
                  titles[i],
                  LearnerDiscFolder(learner, code) +
                      ExtractFileName(ChangeFileExt(titles[i], ResultExtensionOfMode(mode))),
                  error))
            return false;
  }
  return true;
}

// The demo disc's titles with word-group order cards as a teacher adds them: each sentence again,
// its words in blocks of two to be put in order, so that the word-group question's entry is
// offered on them and its timed questions have something to ask.
bool MakeWordGroupCards(const AnsiString& programFolder, AnsiString* error)
{
  for (const AnsiString& title : DemoDiscTitleFiles(programFolder)) {
    TPlayPackage p;
    p.TimeFormat = 3;
    if (!p.LoadFromFile(title, false, 3))
      return Fail(error, "the title " + title + " could not be read");
    if (p.KHGCards.Count() > 0)
      continue;
    for (int i = 0; i < p.Cards.Count(); ++i) {
      TPlayCardItem card = p.Cards.Item(i);
      TStringList split;
      SplitWordsTrim(&split, card.MainText,
                     "!\"'-.0123456789?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
      // A phrase of one or two words (a word list's) makes no question of order.
      const int words = split.Count();
      if (words < 3)
        continue;
      AnsiString blocks;
      for (int w = 0; w < words; w += 2)
        blocks += IndexToCodeChar(w + 1) + std::to_string(std::min(2, words - w));
      card.DataText = SetCommaTextValue(card.DataText, "KUT", blocks);
      p.KHGCards.AddRec(card);
    }
    if (!p.SaveToFile(title, "Orva", "Orva", ""))
      return Fail(error, "the title " + title + " could not be written");
  }
  return true;
}

// An audio CD of three tracks in drive D: (a disc image), and a title of its phrases timed in CD
// frames in the disc's title folder, named by the code the program reads from the disc.
bool MakeAudioCdTitle(const AnsiString& programFolder, AnsiString* error)
{
  const char* root = std::getenv("ORVA_ROOT");
  if (!root)
    return Fail(error, "no Orva root for the audio CD");
  try {
    AddCdImageDrive('D', MakeCdImage(std::string(root) + "/discs", "walk-audio-cd",
                                     {{75 * 6}, {75 * 5}, {75 * 4}}));
  } catch (const std::exception& e) {
    return Fail(error, AnsiString("the audio CD could not be made: ") + e.what());
  }
  AnsiString code;
  if (!IsAudioCDDrive(nullptr, "D:\\", code) || code.empty())
    return Fail(error, "the audio CD in D: could not be read");
  TPlayPackage package;
  package.TimeFormat = mtfTMSF;
  package.SetHeaderValue("VolFileTitle", "ＣＤの三曲 (Three tracks)");
  package.SetHeaderValue("VolSerialNum", code);
  // Two phrases a track, each half of it, with a frame count that is no whole second.
  const int seconds[3] = {6, 5, 4};
  for (int t = 1; t <= 3; ++t) {
    const int half = seconds[t - 1] * 75 / 2 + 7;
    package.Cards.Add("Track " + std::to_string(t) + ", first half.", "前半", "", "",
                      FramesToTmsf(t, 0), FramesToTmsf(t, half), mtfTMSF, mtAudioCD, "D:", 0);
    package.Cards.Add("Track " + std::to_string(t) + ", second half.", "後半", "", "",
                      FramesToTmsf(t, half), FramesToTmsf(t, seconds[t - 1] * 75 - 1), mtfTMSF,
                      mtAudioCD, "D:", 0);
  }
  const AnsiString file =
      DiscTitlesFolder(IncludeTrailingBackslash(programFolder), code) + "01threetracks.qvc";
  if (!ForceDirectories(ExtractFilePath(file)) || !package.SaveToFile(file, "Orva", "Orva", ""))
    return Fail(error, "the title " + file + " could not be written");
  return true;
}

// A picture of a coloured shape on white, size by size.
void PaintShape(TBitmap& b, int w, int h, TColor colour, bool round)
{
  b.SetPixelFormat(pf24bit);
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect(TRect(0, 0, w, h));
  b.Canvas()->Brush()->SetColor(colour);
  b.Canvas()->Pen()->SetColor(clBlack);
  if (round)
    b.Canvas()->Ellipse(4, 4, w - 4, h - 4);
  else
    b.Canvas()->Rectangle(4, 4, w - 4, h - 4);
}

bool WriteText(const AnsiString& file, const std::string& text, AnsiString* error)
{
  if (!ForceDirectories(ExtractFilePath(file)))
    return Fail(error, "the folder of " + file + " could not be made");
  std::ofstream out(HostPath(file), std::ios::binary | std::ios::trunc);
  out << text;
  return out ? true : Fail(error, "the file " + file + " could not be written");
}

// The poster board's material store: a folder of pictures and word lists (one a folder of its
// own), as a teacher fills it.
bool MakeMaterialStore(const AnsiString& programFolder, AnsiString* error)
{
  const AnsiString store = IncludeTrailingBackslash(programFolder) + "voradezidid\\";
  const AnsiString pictures = store + "pic\\動物\\";
  if (!ForceDirectories(pictures))
    return Fail(error, "the folder " + pictures + " could not be made");
  const struct {
    const char* name;
    TColor colour;
    bool round;
  } shapes[] = {
      {"ねこ.bmp", clYellow, true}, {"いぬ.bmp", clMaroon, false}, {"とり.bmp", clAqua, true}};
  for (const auto& s : shapes) {
    TBitmap b;
    PaintShape(b, 80, 64, s.colour, s.round);
    b.SaveToFile(pictures + s.name);
    if (!FileExists(pictures + s.name))
      return Fail(error, "the picture " + pictures + s.name + " could not be made");
  }
  return WriteText(store + "text\\単語.txt", "cat\r\ndog\r\n\r\nbird\r\n", error) &&
         WriteText(store + "text\\英単語\\色.txt", "red\r\nblue\r\nyellow\r\ngreen\r\n", error);
}

// The user's documents and pictures folders hold pictures of their own named as pictures of the
// store are (one in a folder of the seeded store, one at the top of every root's store, one at the
// top of its backgrounds, the store's first folder in its tree), so that a picture brought into
// the store from there meets one of its name.
bool MakeDocumentsPictures(const AnsiString& programFolder, AnsiString* error)
{
  const AnsiString backgrounds = programFolder + "voradezidid\\background\\";
  const AnsiString sky = backgrounds + SeededDocumentsPictures().back();
  if (!FileExists(sky)) {
    TBitmap b;
    PaintShape(b, 200, 120, clSkyBlue, false);
    if (!ForceDirectories(backgrounds))
      return Fail(error, "the folder " + backgrounds + " could not be made");
    b.SaveToFile(sky);
    if (!FileExists(sky))
      return Fail(error, "the picture " + sky + " could not be made");
  }
  for (const int csidl : {CSIDL_PERSONAL, CSIDL_MYPICTURES}) {
    AnsiString folder;
    if (!GetSpecialFolderPath(nullptr, csidl, folder) || !ForceDirectories(folder))
      return Fail(error, "the user's folder of pictures could not be made");
    for (const char* name : SeededDocumentsPictures()) {
      TBitmap b;
      PaintShape(b, 96, 72, clLime, false);
      b.SaveToFile(folder + name);
      if (!FileExists(folder + name))
        return Fail(error, "the picture " + folder + name + " could not be made");
    }
  }
  return true;
}

// A set of two poster pages in a folder of the page folder, each with its preview, written by the
// board's own writer: a picture and a word card on each.
bool MakePosterPages(const AnsiString& programFolder, AnsiString* error)
{
  const AnsiString folder = IncludeTrailingBackslash(programFolder) + "voradezidid\\file\\授業\\";
  if (!ForceDirectories(folder))
    return Fail(error, "the folder " + folder + " could not be made");
  const char* const words[2] = {"cat", "dog"};
  for (int page = 0; page < 2; ++page) {
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 700, 560);
    auto* board = new TPanel(form.get());
    board->SetParent(form.get());
    board->SetBounds(0, 0, 640, 400);
    auto* box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(0, 400, 640, 120);
    auto layer = std::make_unique<TInOutImages>();
    layer->SetPoster(board);
    layer->SetMaterialBox(box);
    layer->Name = "InOutImages1";
    auto* poster = new TPoster(form.get());
    poster->SetParent(form.get());
    poster->SetBounds(0, 0, 640, 400);
    poster->SendToBack();
    TPosterSheets sheets;
    sheets.AddSheet(poster, layer.get());
    TBitmap b;
    PaintShape(b, 120, 90, page == 0 ? clYellow : clMaroon, page == 0);
    TInOutImage* item = layer->Item(layer->AddImageFromBitmap(&b));
    item->SetPlace(0);
    item->Image->SetCenterX(200 + 100 * page);
    item->Image->SetCenterY(180);
    poster->AddCard()->Word = words[page];
    const AnsiString file = folder + "page" + std::to_string(page + 1) + ".ptp";
    const std::vector<int> first{0};
    if (!sheets.SaveToFile(file, &first))
      return Fail(error, "the poster page " + file + " could not be written");
    TBitmap preview;
    PaintShape(preview, 160, 100, page == 0 ? clYellow : clMaroon, page == 0);
    if (!SaveBitmapAsJpeg(&preview, ChangeFileExt(file, ".jpg")))
      return Fail(error, "the preview of " + file + " could not be written");
    layer.reset();
  }
  return true;
}

// A title with no phrases on the demo disc, as a new title saved at once leaves it.
bool MakeEmptyTitle(const AnsiString& programFolder, AnsiString* error)
{
  TPlayPackage package;
  package.TimeFormat = mtfTrackMilliseconds;
  package.SetHeaderValue("VolFileTitle", "空 (Empty)");
  package.SetHeaderValue("VolSerialNum", DemoDiscCode);
  const AnsiString file = EmptyTitleFile(programFolder);
  if (!package.SaveToFile(file, "Orva", "Orva", ""))
    return Fail(error, "the title " + file + " could not be written");
  return true;
}

}  // namespace

std::vector<AnsiString> SeededLearners()
{
  return {"Taro", "オルバ"};
}

std::vector<const char*> SeededDocumentsPictures()
{
  return {"ねこ.bmp", "hukidasi1.bmp", "sora.bmp"};
}

AnsiString EmptyTitleFile(const AnsiString& programFolder)
{
  return DiscTitlesFolder(IncludeTrailingBackslash(programFolder), DemoDiscCode) + "06empty.qvc";
}

bool MakeSeededFiles(unsigned seed, const AnsiString& programFolder, AnsiString* error)
{
  const SeededParts parts = PartsOfSeed(seed);
  return MakeWordGroupCards(programFolder, error) &&
         (!parts.learner || MakeLearner(programFolder, error)) &&
         (!parts.rack || MakeDemoRackDiscs(programFolder, error)) &&
         (!parts.audioCd || MakeAudioCdTitle(programFolder, error)) &&
         (!parts.posterAndStore ||
          (MakeMaterialStore(programFolder, error) && MakePosterPages(programFolder, error))) &&
         (!parts.emptyTitle || MakeEmptyTitle(programFolder, error)) &&
         MakeDocumentsPictures(programFolder, error);
}

}  // namespace walk
