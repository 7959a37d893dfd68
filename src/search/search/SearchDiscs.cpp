// TFrmSearch: the discs the window can reach, the media their data files name, and the marks of
// the hits when the open disc changes.
#include "search/search/PSearchU.h"

#include "foundation/data/DataFile.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/media/MediaPlayer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFMedia.h"

#include <exception>

namespace {

// The identity of the audio CD in a drive, through a CD-audio player of its own; '' when the
// drive holds none or does not answer.
AnsiString AudioCDIdentity(char drive)
{
  // A local player keeps this probe apart from SearchPlayer, which may hold another medium.
  TMediaPlayer player;
  AnsiString identity;
  try {
    player.SetDeviceType(dtCDAudio);
    player.SetFileName(AnsiString(1, drive) + ":");
    player.SetShareable(false);
    player.SetNotify(false);
    player.Open();
    player.SetTimeFormat(tfTMSF);
    if (!GetCDMediaId(player, identity))
      identity.clear();
    // A failing Close also ends in the handler below and drops the identity just read.
    player.Close();
  } catch (const std::exception&) {
    identity.clear();
  }
  return identity;
}

}  // namespace

// Looks at the subfolders of Folder, not at Folder itself. A subfolder with a vcd.ini is taken as
// a disc and not searched deeper, even when its code is empty; one without it is searched in turn.
void TFrmSearch::CollectVirtualDiscs(const AnsiString& Folder, int Kind)
{
  for (const TSearchRec& e : WalkEntries(Folder, "*.*", faDirectory)) {
    // The attribute passed to the walk adds folders to the plain files rather than selecting them,
    // so files are skipped here.
    if (!(e.Attr & faDirectory))
      continue;
    const AnsiString sub = IncludeTrailingBackslash(Folder) + e.Name;
    const AnsiString ini = sub + "\\vcd.ini";
    if (FileExists(ini)) {
      const TDataFile file(ini);
      const AnsiString code = file.ReadString("system", "code", "");
      if (!code.empty()) {
        // Both lists grow together: a code and its data file share one index, which DiscKindOf
        // relies on. The disc kind travels as the object of the file entry.
        AvailableDiscCodes->Add(code);
        AvailableDiscFiles->AddObject(ini, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Kind)));
      }
    } else {
      CollectVirtualDiscs(sub, Kind);
    }
  }
}

void TFrmSearch::CollectAvailableDiscs()
{
  // Emptied before any return, so without a current drive or a readable disc no old entries stay
  // behind.
  AvailableDiscCodes->Clear();
  AvailableDiscFiles->Clear();
  const char drive = MainWindow->CurrentDriveLetter();
  if (drive == 0)
    return;
  const AnsiString root = AnsiString(1, drive) + ":\\";
  const int type = GetDriveType(root);
  if (type == DRIVE_REMOVABLE || type == DRIVE_FIXED) {
    const AnsiString vcd = ExcludeTrailingBackslash(MainWindow->VirtualCDPath("", drive));
    // The virtual CD folder counts only if it lies on the current drive: for drive 'd', a path
    // starting with "D" passes and one starting with "C" does not.
    if (!vcd.empty() && UpperCase(vcd.substr(0, 1)) == UpperCase(AnsiString(1, drive)) &&
        DirectoryExists(vcd))
      CollectVirtualDiscs(vcd, 3);
  } else if (type == DRIVE_CDROM) {
    AnsiString label;
    if (!GetCDVolumeLabel(root, label))
      return;
    if (label == "Audio CD" || label == "AUDIOCDEX") {
      const AnsiString identity = AudioCDIdentity(drive);
      if (!identity.empty()) {
        AvailableDiscCodes->Add(identity);
        // An audio CD has no data file, so its entry is the bare drive, such as "E:", with kind 1.
        AvailableDiscFiles->AddObject(AnsiString(1, drive) + ":",
                                      reinterpret_cast<TObject*>(static_cast<std::intptr_t>(1)));
      }
    } else if (SameText(label, "Quodisc")) {
      CollectVirtualDiscs(root, 2);
    }
  }
}

// Gives 1 for an audio CD, 2 for a disc found on a CD-ROM, 3 for one in the virtual CD folder, and
// 0 for a code that cannot be reached. DataFile may be null; for an unknown code it is emptied.
int TFrmSearch::DiscKindOf(const AnsiString& Code, AnsiString* DataFile) const
{
  const int i = AvailableDiscCodes->IndexOf(Code);
  if (i < 0 || i >= AvailableDiscFiles->Count()) {
    if (DataFile)
      DataFile->clear();
    return 0;
  }
  if (DataFile)
    *DataFile = (*AvailableDiscFiles)[i];
  return static_cast<int>(reinterpret_cast<std::intptr_t>(AvailableDiscFiles->Objects(i)));
}

const TFrmSearch::TDataFileMedia& TFrmSearch::DataFileMedia(const AnsiString& DataFile)
{
  auto found = mediaCache_.find(DataFile);
  if (found != mediaCache_.end())
    return found->second;
  // A missing file is stored as an empty entry too, so the disk is not asked again for it while
  // that entry stays.
  TDataFileMedia media;
  if (FileExists(DataFile)) {
    const TDataFile ini(DataFile);
    // Whole lines, so that an entry with an empty value keeps its place.
    auto values = [&ini](const char* section, std::vector<AnsiString>& out) {
      TStringList lines;
      ini.ReadSection(section, lines);
      for (int i = 0; i < lines.Count(); ++i) {
        const std::size_t eq = lines[i].find('=');
        // "2=" and a line without '=' both give an empty string. Dropping them would shift later
        // entries, and Files and MillSec are matched by position.
        out.push_back(eq == AnsiString::npos ? AnsiString() : lines[i].substr(eq + 1));
      }
    };
    values("files", media.Files);
    values("millsec", media.MillSec);
  }
  return mediaCache_.emplace(DataFile, std::move(media)).first->second;
}

void TFrmSearch::HitMediaOf(int HitIndex, int DiscKind, AnsiString& MediaFile,
                            double& MillPerFrame)
{
  // The defaults are set first: every early return below leaves 1000 and an empty file name,
  // except for kind 1, which gives 75.
  MillPerFrame = 1000;
  MediaFile.clear();
  if (HitIndex < 0 || HitIndex >= HitPhrases->Count())
    return;
  TPlayCardItem phrase;
  HitPhrases->Get(HitIndex, phrase);
  const TPlayCardItem* hit = &phrase;
  if (DiscKind == 1) {
    MillPerFrame = 75;
    return;
  }
  if (DiscKind != 2 && DiscKind != 3)
    return;
  // For these kinds the hit's MediaFile names the data file, not the medium itself; the medium is
  // looked up in it.
  const TDataFileMedia& media = DataFileMedia(hit->MediaFile);
  // The low byte of StartPos is the entry number counted from 1: 0x0203 gives 3, which reads
  // Files[2]. 0 or a number past the list means no medium.
  const int n = hit->StartPos & 0xFF;
  if (n <= 0 || n > static_cast<int>(media.Files.size()))
    return;
  const AnsiString value = media.Files[static_cast<std::size_t>(n - 1)];
  if (value.empty())
    return;
  // Only the file name of the value is kept: with a data file on E: and the value "D:\snd\a.mp3",
  // the result is "E:\VirtualCD\a.mp3".
  if (DiscKind == 2)
    MediaFile = ExtractFileDrive(hit->MediaFile) + "\\VirtualCD\\" + ExtractFileName(value);
  else if (ExtractFileDrive(value).empty() && !value.empty() && value[0] != '\\')
    MediaFile = IncludeTrailingBackslash(MainWindow->GetPlayerPath()) + value;  // below the program folder
  else
    MediaFile = value;
  // The list may be shorter than Files, and a value that is unreadable or not above 0 keeps the
  // default of 1000.
  if (n <= static_cast<int>(media.MillSec.size())) {
    const double v = StrToFloatDef(media.MillSec[static_cast<std::size_t>(n - 1)], 0);
    if (v > 0)
      MillPerFrame = v;
  }
}

void TFrmSearch::RemarkHits()
{
  for (TTreeNode* node = tvSearch->Items()->GetFirstNode(); node; node = node->GetNext()) {
    // Parents carry no hit, and leaves with an image below sniAwayNow keep their marks.
    if (node->HasChildren() || node->ImageIndex() < sniAwayNow)
      continue;
    const int hit = static_cast<int>(reinterpret_cast<std::intptr_t>(node->Data()));
    // The node's data is an index into HitPhrases, whose Object is in turn an index into
    // HitDiscCodes. A break in this chain gives an empty code, which counts as not reachable.
    const int codeIndex = hit >= 0 && hit < HitPhrases->Count() ? HitPhrases->Item(hit).Object : -1;
    const AnsiString code = codeIndex >= 0 && codeIndex < HitDiscCodes->Count()
                                ? (*HitDiscCodes)[codeIndex]
                                : AnsiString();
    const bool reachable =
        !code.empty() && (code == CurrentDiscCode || AvailableDiscCodes->IndexOf(code) >= 0);
    // A re-marked hit also loses its check mark, whether or not its reachability changed.
    node->SetStateIndex(sniUnchecked);
    node->SetImageIndex(reachable ? sniPlayable : sniAwayNow);
    // The same image for both states, so selecting a hit does not change its icon.
    node->SetSelectedIndex(node->ImageIndex());
  }
  tvSearch->Invalidate();
}
