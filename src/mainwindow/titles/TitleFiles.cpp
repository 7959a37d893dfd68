// Title-file helpers of the main window: identity lines and attribute letters.
#include "mainwindow/titles/TitleFiles.h"

#include "foundation/data/Compress.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "titledata/title/PlayPackage.h"

bool ReadTitleFileIdentity(const AnsiString& FileName, AnsiString& VolSerialNum,
                           AnsiString& VolFileTitle)
{
  VolSerialNum.clear();
  VolFileTitle.clear();
  if (!FileExists(FileName))
    return false;
  TCompressStringList lines;
  lines.LoadFromFile(FileName);
  const auto valueOf = [&](const char* name) {
    const int i = lines.IndexOfName(name);
    if (i < 0)
      return AnsiString();
    const AnsiString line = lines.Strings(i);
    return line.substr(line.find('=') + 1, 256);
  };
  VolSerialNum = valueOf("VolSerialNum");
  VolFileTitle = valueOf("VolFileTitle");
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
