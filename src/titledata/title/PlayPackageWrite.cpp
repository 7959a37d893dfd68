// Writing the package as a title file.
#include "titledata/title/PlayPackage.h"

#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "platform/text/SysUtils.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/program/PlayFModes.h"

#include <unordered_map>

namespace {

// A table of texts written as KEY=text lines; a text enters once, at its first use, and is
// found again exactly (letter case counts).
class TTextTable {
public:
  int IndexOf(const AnsiString& text)
  {
    auto [it, added] = index_.emplace(text, static_cast<int>(texts_.size()));
    if (added)
      texts_.push_back(text);
    return it->second;
  }
  void AddLines(TStringList& lines, const char* key) const
  {
    for (const AnsiString& t : texts_)
      lines.Add(AnsiString(key) + "=" + t);
  }

private:
  std::unordered_map<AnsiString, int> index_;
  std::vector<AnsiString> texts_;
};

// A main text replaced by its table index; an empty or blank text is kept as it is.
void IndexMainText(TPlayCardItem& c, TTextTable& texts)
{
  AnsiString m = TrimRight(c.MainText);
  if (!m.empty())
    c.MainText = IntToStr(texts.IndexOf(m));
}

}  // namespace

bool TPlayPackage::SaveToFile(const AnsiString& fileName, const AnsiString& userName,
                              const AnsiString& volUser, const AnsiString& volMakers)
{
  const AnsiString fileType = FileTypeOfExt(fileName);
  if (fileType == "UnknownFileType")
    return false;
  bool ok = false;
  TCompressStringList lines;
  if (SaveToStrings(lines, userName, fileType, volMakers, volUser))
    ok = lines.SaveToFile(fileName) == 0;
  // The edits stay the title's unsaved work until they are on the disk.
  if (ok)
    ClearUndo();
  return ok;
}

bool TPlayPackage::SaveToStrings(TStringList& lines, const AnsiString& userName,
                                 const AnsiString& fileType, const AnsiString& volMakers,
                                 const AnsiString& volUser) const
{
  const int volLine = Header.IndexOfName("VolSerialNum");
  const AnsiString serial = GetHeaderValue("VolSerialNum");
  if (volLine < 0 || serial.empty())
    return false;

  lines.Clear();
  for (int i = 0; i < Header.Count(); ++i)
    if (i != volLine)
      lines.Add(Header[i]);

  SetListValue(&lines, "FileType", fileType);
  SetListValue(&lines, "TimeFormat",
               TimeFormat < TimeFormatNames.size() ? TimeFormatNames[TimeFormat] : "TMSF");
  SetListValue(&lines, "VolUser", volUser.empty() ? userName : volUser);

  // Each user who saves the title is added once in a row; a full list is moved to the first free
  // numbered key and starts again.
  TStringList makers;
  makers.SetCommaText(volMakers);
  if (makers.Count() == 0) {
    makers.Add(userName);
  } else if (makers[makers.Count() - 1] != userName) {
    if (makers.Count() > 20) {
      for (int n = 1; n <= 99; ++n) {
        AnsiString key = Format("%S%.2D", {AnsiString("VolMaker"), n});
        if (lines.IndexOfName(key) < 0) {
          SetListValue(&lines, key, makers.CommaText());
          break;
        }
      }
      makers.Clear();
    }
    makers.Add(userName);
  }
  SetListValue(&lines, "VolMaker", makers.CommaText());

  TTextTable questions;
  for (int i = 0; i < VirtualTracks.Count(); ++i) {
    TPlayCardItem c = VirtualTracks.Item(i);
    AnsiString sdr = GetCommaTextValue(c.DataText, "SDR");
    if (!sdr.empty())
      c.DataText = SetCommaTextInt(c.DataText, "SDR", questions.IndexOf(sdr));
    lines.Add("VCD=" + CardToLine(c));
  }
  questions.AddLines(lines, "STKD");

  TTextTable texts;
  for (int i = 0; i < KHGCards.Count(); ++i) {
    TPlayCardItem c = KHGCards.Item(i);
    IndexMainText(c, texts);
    lines.Add("KHG=" + CardToLine(c));
  }
  TTextTable directions;
  for (int i = 0; i < KHSCards.Count(); ++i) {
    TPlayCardItem c = KHSCards.Item(i);
    c.DataText = SetCommaTextInt(c.DataText, "KSD",
                                 directions.IndexOf(GetCommaTextValue(c.DataText, "KSD")));
    IndexMainText(c, texts);
    lines.Add("KHS=" + CardToLine(c));
  }
  directions.AddLines(lines, "KHSDirections");

  std::vector<AnsiString> phraseLines;
  phraseLines.reserve(static_cast<std::size_t>(Cards.Count()));
  TPlayCardItem c;
  for (int i = 0; i < Cards.Count(); ++i) {
    Cards.Get(i, c);
    IndexMainText(c, texts);
    phraseLines.push_back(CardToLine(c));
  }
  texts.AddLines(lines, "MTX");
  lines.Add("VolSerialNum=" + serial);
  for (const AnsiString& line : phraseLines)
    lines.Add(line);
  return true;
}
