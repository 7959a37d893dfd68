// TForm1: the disc's name and track names in PlayCDs.ini, the hidden track tools, the disc's web
// page, shortcuts to the player and the paths of pictures stored in items.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/Shortcuts.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

namespace {

// Keeps the titles of a disc and its tracks in an ini file under the disc's title folder, in a
// section named by DiscSerial. LoadDiscNames reads it, making up and storing a title when none is
// there. The button handlers fill an edit box from the clipboard, turn its lines into the same ini
// layout and save it. The rest opens the disc's web page, makes shortcuts and shortens picture
// paths.
const char* const kCRLF = "\r\n";

}  // namespace

AnsiString TForm1::DiscNamesFile()
{
  return DiscTitlesFolder(ExeDir(), DiscSerial) + "PlayCDs.ini";
}

void TForm1::LoadDiscNames()
{
  if (DiscSerial.empty())
    return;
  const AnsiString file = DiscNamesFile();
  // When the player runs from a CD, no folder is created and nothing is written, so a missing
  // title stays empty there.
  const bool onCD = ExeOnCDROM();
  try {
    if (!onCD)
      ForceDirectories(ExtractFileDir(file));
    TIniFile ini(file);
    AnsiString title = ini.ReadString(DiscSerial, "Title", "");
    if (!onCD && title.empty()) {
      const int kind = MainPlayer ? MainPlayer->MediaType() : 0;
      if (CurrentDriveState == dsAudioCD || (kind != mtQuodisc && kind != mtVirtualCD))
        title = "無題";
      else {
        // A folder "\Music\Jazz\" becomes the title "Music/Jazz"; a bare "\" ends up empty and is
        // not stored.
        title = StringReplace(DiscFolder, "\\", "/", rfReplaceAll);
        while (!title.empty() && title.front() == '/')
          title.erase(0, 1);
        while (!title.empty() && title.back() == '/')
          title.pop_back();
      }
      if (!title.empty())
        ini.WriteString(DiscSerial, "Title", title);
    }
    SetDiscCaption(title);
    // Stops at the shorter of the two lists. Row 0 reads key Track01, the numbering that
    // Button4Click writes.
    for (int i = 0; i < lvCDTrack->Items()->Count() && i < CDTracks->Count(); ++i) {
      const AnsiString name =
          ini.ReadString(DiscSerial, Format("%S%.2D", {AnsiString("Track"), i + 1}), "");
      if (!name.empty())
        CDTracks->SetSubText(i, name);
    }
  } catch (...) {
    // The names are a convenience: a file that cannot be read leaves them out.
  }
}

void TForm1::Button7Click(TObject*)
{
  mmEditTrackTitles->SetText(Clipboard()->AsText());
}

void TForm1::Button4Click(TObject*)
{
  TStrings* lines = mmEditTrackTitles->Lines();
  for (int i = 0; i < lines->Count(); ++i)
    lines->SetStrings(i, Format("%S%.2D=%S", {AnsiString("Track"), i + 1, lines->Strings(i)}));
  // The heading goes in after the numbering, so it does not shift it; the section line is inserted
  // last and ends up on top. A first line "Intro" becomes Track01=Intro, below the section and
  // Title lines.
  lines->Insert(0, Format("%S=%S", {AnsiString("Title"), DiscCaption}));
  lines->Insert(0, Format("[%S]", {DiscSerial}));
}

void TForm1::Button3Click(TObject*)
{
  const AnsiString file = DiscNamesFile();
  if (FileExists(file) &&
      MyMessageDlg(file + kCRLF + kCRLF + "同じファイルが存在します．" + kCRLF + kCRLF +
                       "古いファイルは消去されます." + kCRLF + kCRLF + "よろしいか？",
                   mtConfirmation, mbYesNo()) != mrYes)
    return;
  ForceDirectories(ExtractFileDir(file));
  TStringList text;
  text.Assign(*mmEditTrackTitles->Lines());
  bool written = true;
  try {
    text.SaveToFile(file);
  } catch (...) {
    // A failed save is reported in the closing message instead of leaving the handler as an
    // exception.
    written = false;
  }
  MyMessageDlg(written && FileExists(file) ? "タイトルファイルが作成されました"
                                           : "タイトルファイルの作成に失敗しました",
               mtInformation, mbOKOnly());
}

void TForm1::acLoadTitleFromNetExecute(TObject*)
{
  if (DiscSerial.empty()) {
    MyMessageDlg("ディスクを選択してください", mtInformation, mbOKOnly());
    return;
  }
  const AnsiString ask =
      Format("現在開いているディスク < %S > の専用サイトのページを開きます。", {DiscCaption}) +
      kCRLF + kCRLF + kCRLF + "注意)) 専用ページが設置されていない場合もあります。" + kCRLF +
      kCRLF +
      "詳細は、犬の顔のシステムメニューにある＜サポートにメールを発信する＞でお尋ねください。";
  if (MyMessageDlg(ask, mtCustom, mbYesNo()) != mrYes)
    return;
  ShellOpenUrl(DiscPageAddress());
}

AnsiString TForm1::DiscPageAddress()
{
  AnsiString base = SiteUrl;
  if (!base.empty() && base.back() != '/')
    base += '/';
  // Serial "AB12" gives the site address followed by "ab12/hp/"; the whole address is lower-cased,
  // not just the serial.
  return LowerCase(base + AnsiString(PercentEncode(DiscSerial)) + "/hp") + "/";
}

void TForm1::acMakeShortCutExecute(TObject*)
{
  const AnsiString name = "プレーヤー・オルバ";
  const AnsiString program = ExeDir() + ExtractFileName(ParamStr(0));
  CreateShortcut(program, CSIDL_DESKTOPDIRECTORY, name, name);
  CreateShortcut(program, CSIDL_STARTMENU, name, name);
  CreateShortcutInSubFolder(program, name, CSIDL_PROGRAMS, name, name);
  const AnsiString help = HelpDir() + "index.html";
  if (FileExists(help))
    CreateShortcutInSubFolder(help, name, CSIDL_PROGRAMS, "プレーヤー・オルバの利用案内",
                              "プレーヤー・オルバの利用案内");
}

AnsiString TForm1::ExtractPicturePath(const AnsiString& Path)
{
  const AnsiString titleFolder = ExtractFilePath(TitleFileName);
  const AnsiString starts[] = {DiscTitleDir + "\\" + "pic\\", titleFolder + "pic\\", titleFolder,
                               ExeDir()};
  for (const AnsiString& start : starts)
    if (!start.empty() && start != "pic\\" &&
        LowerCase(Path).compare(0, start.size(), LowerCase(start)) == 0)
      return Path.substr(start.size());
  // No match leaves the path unchanged. The comparison ignores case, but a shortened path keeps
  // its own.
  return Path;
}
