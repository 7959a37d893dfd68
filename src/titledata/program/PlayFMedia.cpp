/*
 * Tests, measures and copies media files, identifies audio CDs and plays short built-in sounds.
 * The functions share no state: a media player is opened for one measurement or one disc and
 * closed again. Standard exceptions from a player or file stream are caught here and turned into
 * 0, false or an empty identity, so callers test the result. IsAudioCDDrive opens and prepares the
 * player, and GetCDMediaId reads the identity from it.
 */
#include "titledata/program/PlayFMedia.h"

#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/Streams.h"
#include "platform/fs/Drives.h"
#include "platform/fs/DrivesCd.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/SoundPlay.h"
#include "platform/sys/Clock.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscs.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

const int kMaxMediaMs = 14400000;  // four hours: the most a packed position holds
const char* const CRLF2 = "\r\n\r\n";

// Whether two files hold the same bytes (false when either cannot be read).
bool SameFileBytes(const AnsiString& A, const AnsiString& B)
{
  // Comparing sizes first spares reading two large files that cannot match.
  if (GetFileSize(A) != GetFileSize(B))
    return false;
  try {
    TFileStream a(A, fmOpenRead);
    TFileStream b(B, fmOpenRead);
    std::vector<char> x(65536), y(65536);
    for (;;) {
      const int n = a.Read(x.data(), static_cast<int>(x.size()));
      // Both streams must deliver the same count per round; otherwise the comparison below would
      // run over stale bytes of one buffer.
      if (n != b.Read(y.data(), static_cast<int>(y.size())))
        return false;
      // Both files ended together with no difference found; two empty files also count as equal.
      if (n <= 0)
        return true;
      if (!std::equal(x.begin(), x.begin() + n, y.begin()))
        return false;
    }
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool IsPlayableMediaFile(const AnsiString& FileName, bool Report)
{
  // The kind comes from MediaKindOfFile alone; the file is not opened in a player here, so a true
  // result does not promise that its length can be read.
  const AnsiString kind = MediaKindOfFile(FileName);
  if (kind == "audio" || kind == "video")
    return true;
  if (Report)
    MessageDlg(AnsiString(CRLF2) + FileName + CRLF2 + "Content Type =  " + kind + CRLF2 +
                   "このタイプのファイルには対応していません",
               mtError, mbOKOnly(), 0);
  return false;
}

int GetMediaFileLength(const AnsiString& FileName, bool Report, TCustomForm* /*Owner*/)
{
  int length = 0;
  try {
    TMediaPlayer player;
    player.SetDeviceType(dtAutoSelect);
    player.SetFileName(FileName);
    player.Open();
    player.SetTimeFormat(tfMilliseconds);
    length = player.Length();
    player.Close();
  } catch (const std::exception&) {
    // A file the player cannot open ends up as length 0 and so gets the same message as an empty
    // one.
    length = 0;
  }
  AnsiString text;
  if (length < 1) {
    length = 0;
    text = FileName + " のファイル長さが０です" + CRLF2 +
           "ファイルが壊れているか、環境に問題があります" + CRLF2 + "以下の対処をお試しください" +
           CRLF2 + "A) このファイルを利用しているソフトがあれば閉じる" + "\r\n" +
           "B) ファイルが壊れていないか、他のプレーヤで再生してみる" + "\r\n" +
           "C) プレーヤーオルバを再起動してもう一度作業してみる";
  } else if (length > kMaxMediaMs) {
    length = 0;
    text = Format("このメディアは収録時間限度 %D 時間を越えています", {4}) + CRLF2 +
           "このままでは取り込めません" + CRLF2 + "短く分割してください";
  }
  if (length == 0 && Report)
    ShowMessage(text);
  return length;
}

int InstallMediaFile(const AnsiString& Drive, AnsiString& FilePath, bool AskToContinue)
{
  const AnsiString fileDrive = ExtractFileDrive(FilePath);
  // A path without a drive part is left alone and counts as already in place, as does one on the
  // same drive in either letter case.
  if (fileDrive.empty() || SameText(fileDrive, Drive))
    return 1;
  const AnsiString name = ExtractFileName(FilePath);
  if (MessageDlg(
          Format("ドライブが違うのでメディアファイル < %S > をインストールできません", {name}) +
              CRLF2 + Format("今開いているドライブ ＜ %S ＞ にコピーします", {Drive}),
          mtCustom, mbYesNo(), 0) != mrYes)
    return 5;
  // The folder changes with the month, so a file dropped again in a later month is not matched
  // with its earlier copy.
  const AnsiString folder = Drive + "\\my media\\n" + FormatDateTime("yyyymm", Now());
  AnsiString target = folder + "\\" + name;
  // The same file dropped again is the copy made before; another file of that name is copied
  // only as the user says in the conflict box, and bound to wherever it was written.
  if (FileExists(target) && SameFileBytes(FilePath, target)) {
    FilePath = target;
    return 1;
  }
  // FilePath is changed only after the copy succeeded; on failure or refusal the caller still
  // holds the source path.
  if (ForceDirectories(folder) && ShellCopyFileTo(nullptr, FilePath, target)) {
    FilePath = target;
    return 1;
  }
  AnsiString text = Format("ファイル < %S > のコピーに失敗しました", {name});
  if (AskToContinue) {
    text += AnsiString(CRLF2) + "インストールを続けますか？";
    // Yes gives 5, so the caller drops this file and goes on; No gives 2 and ends the whole
    // installation. Without AskToContinue a failure is always 2.
    return MessageDlg(text, mtCustom, mbYesNo(), 0) == mrYes ? 5 : 2;
  }
  ShowMessage(text);
  return 2;
}

bool GetCDMediaId(TMediaPlayer& Player, AnsiString& Identity)
{
  Identity.clear();
  try {
    const int tracks = Player.Tracks();
    if (tracks < 1)
      return false;
    // The disc's key, the same one its drive gives as the volume's serial number.
    std::vector<std::uint32_t> lengths;
    // CD tracks are numbered from 1, and the key depends on their order.
    for (int t = 1; t <= tracks; ++t)
      lengths.push_back(static_cast<std::uint32_t>(Player.TrackLength(t)));
    const std::uint32_t key = CdTableKey(lengths);
    // The key is padded to eight digits while the two lengths are not: key 1A2B, lengths 3C and F
    // give "E00001A2B-3C-F". The lengths are the player's raw values, so another time format would
    // give the same disc another identity.
    Identity = Format("%S%S-%X-%X", {"E", Format("%.8X", {static_cast<long long>(key)}),
                                     Player.Length(), Player.TrackLength(tracks)});
    return true;
  } catch (const std::exception&) {
    Identity.clear();
    return false;
  }
}

bool IsAudioCDDrive(TCustomForm* /*Owner*/, const AnsiString& RootPath, AnsiString& Identity)
{
  Identity.clear();
  AnsiString label;
  // The drive type and label are tested before a player is opened, so other drives are turned away
  // without a message.
  if (GetDriveType(RootPath) != DRIVE_CDROM || !GetCDVolumeLabel(RootPath, label) ||
      (label != "Audio CD" && label != "AUDIOCDEX"))
    return false;
  // Declared outside the try block so that the handler can still ask it for the error code.
  TMediaPlayer player;
  bool ok = false;
  int error = 0;
  try {
    player.SetDeviceType(dtCDAudio);
    // The CD device is named by drive letter and colon only: "D:\" becomes "D:".
    player.SetFileName(RootPath.substr(0, 2));
    player.SetShareable(false);
    player.SetNotify(false);
    player.Open();
    // Must come before GetCDMediaId, whose identity contains lengths in this format.
    player.SetTimeFormat(tfTMSF);
    ok = GetCDMediaId(player, Identity);
    error = player.Error();  // before closing, which clears it
    player.Close();
  } catch (const std::exception&) {
    ok = false;
    error = player.Error();
  }
  if (!ok) {
    AnsiString text = Format("エラー: %D%S%S", {error, CRLF2, "プレーヤーが働けない状態です"});
    // MCI gives this code when the device is already open elsewhere and this exclusive open is
    // refused, hence the extra hint.
    if (error == MCIERR_MUST_USE_SHAREABLE)
      text += AnsiString(CRLF2) + "他のアプリケーションでＣＤが使われています";
    MessageDlg(text, mtError, mbOKOnly(), 0);
    Identity.clear();
  }
  return ok;
}

void PlayResourceSound(int Index)
{
  static const char* const names[] = {"uto_wav",  "ding_wav",  "pubo_wav",
                                      "tick_wav", "chime_wav", "camera_wav"};
  // Clears only the bit of value 128: 130 becomes 2 and plays "pubo_wav". A negative index stays
  // negative and is rejected below.
  Index &= ~128;
  if (Index < 0 || Index > 5)
    return;
  std::string bytes;
  // A sound that cannot be loaded is passed over silently.
  if (LoadSoundResource(names[Index], bytes))
    PlayWaveSound(bytes, true);
}
