// Title-file helpers of the main window: identity lines and attribute letters.
#include "mainwindow/titles/TitleFiles.h"

#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/title/PlayPackage.h"

#include <string>
#include <string_view>

bool ReadTitleFileIdentity(const AnsiString& FileName, AnsiString& VolSerialNum,
                           AnsiString& VolFileTitle)
{
  VolSerialNum.clear();
  VolFileTitle.clear();
  if (!FileExists(FileName))
    return false;
  // The decoded text is searched line by line in place: the header is all that is wanted, and a
  // title of ten thousand items need not become a list for it.
  std::string text;
  LoadCompressedText(FileName, text);
  bool haveSerial = false, haveTitle = false;
  std::size_t at = 0;
  while (at < text.size() && !(haveSerial && haveTitle)) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos)
      end = text.size();
    const std::string_view line(text.data() + at, end - at);
    const auto take = [&](std::string_view name, AnsiString& value, bool& have) {
      if (have || line.size() <= name.size() || line[name.size()] != '=' ||
          !SameText(line.substr(0, name.size()), name))
        return;
      value = AnsiString(line.substr(name.size() + 1, 256));
      have = true;
    };
    take("VolSerialNum", VolSerialNum, haveSerial);
    take("VolFileTitle", VolFileTitle, haveTitle);
    at = end;
    if (at < text.size() && text[at] == '\r')
      ++at;
    if (at < text.size() && text[at] == '\n')
      ++at;
  }
  return true;
}

AnsiString TitleAttributeText(const TPlayPackage& Package)
{
  AnsiString text(9, ' ');
  TStringList tags;
  for (int i = 0; i < Package.Cards.Count(); ++i) {
    const TPlayCardItem item = Package.Cards.Item(i);
    tags.SetCommaText(item.DataText);
    if (tags.IndexOfName("CAN") >= 0)
      text[0] = 'C';
    if (tags.IndexOfName("KRT") >= 0)
      text[1] = 'K';
    if (!Trim(item.MainText).empty())
      text[2] = 'T';
    if (!Trim(item.SubText).empty())
      text[3] = 'S';
    if (tags.IndexOfName("SST") >= 0)
      text[4] = 'P';
    if (!item.Picture.empty())
      text[6] = 'I';
    if (!tags.Values("TAG").empty())
      text[7] = 'G';
    if (!tags.Values("TACK").empty())
      text[8] = 'A';
  }
  if (Package.VirtualTracks.Count() > 0)
    text[5] = 'V';
  return text;
}
