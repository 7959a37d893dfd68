/*
 * Decides at start-up whether this process may go on, through a chain of checks that stops at the
 * first refusal. StartupGuard clears the application title, then looks for a running instance,
 * tests the program's place and its write access, and asks about another user's session, before
 * checking system resources and the version. The version check comes last, so a start refused
 * earlier leaves the recorded version alone. CompareVersions and MainVersion both rest on
 * VersionParts, which splits a version at its dots.
 */
#include "titledata/program/PlayFGuard.h"

#include "foundation/messages/myMessages.h"
#include "foundation/system/LinkBox.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/myRegistry.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/classes/Streams.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/Application.h"
#include "platform/sys/CommandLine.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

#include <algorithm>
#include <exception>
#include <vector>

const char* const PlayerRegistryKey = "SoftWare\\ﾃﾞｭｶﾛ\\Player";
const char* const WriteTestFileName = "~wrtest.tmp";

namespace {

const char* const CRLF2 = "\r\n\r\n";

// The guard speaks before any window exists: plain boxes, one question and self-closing notes.
void GuardMessage(const AnsiString& text)
{
  ShowMessage(text);
}

bool GuardQuestion(const AnsiString& text)
{
  return MessageDlg(text, mtCustom, mbYesNo(), 0) == mrYes;
}

void GuardNote(const AnsiString& text)
{
  MyTimerMessageDlg(text, mtInformation, mbOKOnly(), 3000);
}

// Gives at least one part, which MainVersion relies on when it takes the front: "2.10" gives "2"
// and "10", and an empty version gives one empty part.
std::vector<AnsiString> VersionParts(const AnsiString& v)
{
  std::vector<AnsiString> parts;
  size_t start = 0;
  for (;;) {
    const size_t dot = v.find('.', start);
    parts.push_back(v.substr(start, dot == AnsiString::npos ? AnsiString::npos : dot - start));
    if (dot == AnsiString::npos)
      return parts;
    start = dot + 1;
  }
}

bool AllDigits(const AnsiString& s)
{
  if (s.empty())
    return false;
  for (char c : s)
    if (c < '0' || c > '9')
      return false;
  return true;
}

int ComparePart(AnsiString a, AnsiString b)
{
  // A missing or empty part counts as zero, so "1" equals "1.0".
  if (a.empty())
    a = "0";
  if (b.empty())
    b = "0";
  if (AllDigits(a) && AllDigits(b)) {
    // As numbers of any length: without leading zeros the longer one is the larger.
    a.erase(0, std::min(a.find_first_not_of('0'), a.size() - 1));
    // The limit of size() - 1 keeps one digit when all are zeros: "000" finds no other digit and
    // loses two characters, leaving "0". "010" becomes "10", which is longer than "9" and so
    // larger.
    b.erase(0, std::min(b.find_first_not_of('0'), b.size() - 1));
    if (a.size() != b.size())
      return a.size() < b.size() ? -1 : 1;
  }
  // Numbers of equal length come here too, since their text order is their number order. A part
  // with a non-digit compares as text, so "5a" is above "10".
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool GuardRunningInstance()
{
  const TInstanceSearch found = FindInstanceWindow("", "Orva", true);
  // The only way to go on. Every path below returns false, even when the argument was handed over
  // successfully, because the running player then does the work.
  if (found == isNotFound)
    return true;
  if (found == isNoAnswer) {
    GuardMessage(AnsiString("起動しているOrvaが応答しません") + CRLF2 +
                 "しばらく待ってから、もう一度、起動してください");
    return false;
  }
  if (ParamOutsideDrives(1)) {
    // The running player could not reach it either: the user hears why here.
    GuardMessage(UnopenedParamText(1));
    return false;
  }
  // "fromstarter" counts as no argument: it is not sent on, and the user gets the message that the
  // player is already running.
  if (ParamCount() >= 1 && ParamStr(1) != "fromstarter") {
    // The argument goes to the running player silently; a player that cannot take it is not
    // left to swallow it unnoticed.
    const int sent = SendToLinkBox("TForm1", "Orva", ParamStr(1), true);
    if (sent == lbBusy)
      GuardMessage(AnsiString("Orvaは起動の途中です") + CRLF2 +
                   "起動が終わってから、もう一度、開いてください" + CRLF2 + ParamStr(1));
    else if (sent != lbSent)
      GuardMessage(AnsiString("起動しているOrvaに渡せませんでした") + CRLF2 + ParamStr(1));
    return false;
  }
  GuardMessage(AnsiString("Orvaはすでに起動しています") + CRLF2 + CRLF2 +
               "-----------------------------------" + CRLF2 + "Orva" +
               "が起動していないのに このメッセージが出る時は" + CRLF2 +
               "このメッセージを閉じた後に もう一度、起動してください" + CRLF2 +
               "それでもこのメッセージが出る時は" + CRLF2 +
               "コンピュータをいったん終了させて、再起動してください");
  return false;
}

AnsiString NotHereText(const AnsiString& place)
{
  return Format("このソフトは、%S 上では動作しません", {place});
}

bool GuardPlace()
{
  AnsiString desktop;
  // Only the desktop folder itself is refused; a program in a folder below it passes. Both paths
  // come without a trailing "\", as the comparison needs, and case is ignored.
  if (SpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY, desktop) &&
      SameText(desktop, ExeFolder())) {
    GuardMessage(NotHereText("デスクトップ") + CRLF2 + "インストールフォルダを変更してください");
    return false;
  }
  const AnsiString drive = ExtractFileDrive(Application->ExeName());
  const char* place = nullptr;
  switch (GetDriveType(drive + "\\")) {
  case DRIVE_REMOVABLE:
    place = "リムーバブルディスク";
    break;
  case DRIVE_REMOTE:
    place = "ネットワークドライブ";
    break;
  case DRIVE_CDROM:
    place = "コンパクトディスク";
    break;
  // Other types, such as a fixed disk, leave place null and pass.
  default:
    break;
  }
  if (place) {
    GuardMessage(NotHereText(place));
    return false;
  }
  return true;
}

bool DataFolderWritable()
{
  const AnsiString folder = DataDir() + "titles";
  const AnsiString file = folder + "\\" + WriteTestFileName;
  try {
    // A test file already present is only opened, and it stays; one made below is deleted again.
    if (FileExists(file)) {
      // A read-only file cannot be opened for writing, whoever runs the program.
      const int attr = FileGetAttr(file);
      if (attr < 0 || (attr & faReadOnly))
        return false;
      // A failed open throws, and the handler below turns that into false.
      TFileStream stream(file, fmOpenReadWrite);
      return true;
    }
    // Creates "titles" when it is missing, and the folder stays after the test.
    if (!ForceDirectories(folder))
      return false;
    {
      // The inner block closes the stream before the file is deleted; Windows would normally
      // refuse to delete it while this handle is open.
      TFileStream stream(file, fmCreate);
    }
    DeleteFileForce(file);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool GuardWriteTest()
{
  if (DataFolderWritable())
    return true;
  // This system is of the NT family: the lines about user rights belong to the text.
  GuardMessage(AnsiString("\r\n") + "権限のないユーザーがアクセスしているか" + CRLF2 +
               "ファイルへの書き込みが禁止されていて" + CRLF2 + "ご利用になれません" + CRLF2 +
               "コンピュータの管理者に問い合わせてください" + CRLF2 +
               "インストールフォルダの「ネットワーク上での共有」プロパティを「共有/"
               "ファイルの変更を許可する」にすることで、"
               "権限のないユーザーでも使えるようになります" +
               CRLF2 + "フォルダのファイルに書き込み禁止が設定されている場合には解除してください" +
               CRLF2 + "インストールフォルダは " + ExeDir() + " です" + CRLF2);
  return false;
}

bool GuardOtherUser()
{
  const AnsiString ini = DataDir() + "Play.ini";
  if (!FileExists(ini))
    return true;
  TIniFile settings(ini);
  const AnsiString user = settings.ReadString("Orva", "LogOnUser", "");
  if (user.empty() || user == WindowsUserName())
    return true;
  // Without a readable start there is nothing to say; a start without a readable close is a run
  // that never closed in order.
  TDateTime started = 0, ended = 0;
  if (!TryStrToDateTime(settings.ReadString("Orva", "起動時間", ""), started))
    return true;
  const bool closed = TryStrToDateTime(settings.ReadString("Orva", "終了時間", ""), ended);
  // A close at or after the start means an orderly end. Start 9:00 and close 9:30 pass; start
  // 10:00 with a close of 9:30 leads to the question, as does a missing close.
  if (closed && !(started > ended))
    return true;
  const AnsiString line = "------------------------------------------";
  const AnsiString text =
      AnsiString(CRLF2) + "別のユーザー ［ " + user +
      " ］ が、ログオンして、プレーヤー・オルバを開いているか" + CRLF2 +
      "システムファイルが異常です" + CRLF2 + line + CRLF2 +
      "お使いのパソコンが、複数のユーザーで同時にログオンできる機能を持っているときには" + CRLF2 +
      "現在ログオンしている他のユーザーのプレーヤー・オルバを閉じてください" + CRLF2 +
      "他のユーザーがログオンして、プレーヤー・オルバを開いた状態のときに" + CRLF2 +
      "プレーヤー・オルバを起動して動作させた場合" + CRLF2 +
      "異常動作の原因になる可能性があります" + CRLF2 +
      "詳しくは、パソコンの管理者にご相談ください" + CRLF2 + line + CRLF2 +
      "前回、プレーヤー・オルバが異常終了した場合や強制終了させた場合にはかまわずに続けてください" +
      CRLF2 + line + CRLF2 + CRLF2 + CRLF2 + "かまわず、プレーヤー・オルバを開きますか？" + CRLF2;
  return GuardQuestion(text);
}

bool GuardResources()
{
  if (!SystemResourcesLow(20))
    return true;
  GuardMessage(AnsiString("システムリソースが不足して、システムが不安定になる危険があります") +
               CRLF2 + "利用中の他のアプリケーションを閉じてからにしてください");
  return false;
}

bool GuardVersion()
{
  const AnsiString program = ProgramFileVersion();
  // Starting from the program's own version makes an unreadable registry compare as equal, so the
  // start goes on without a note.
  AnsiString stored = program;
  TRegistry reg;
  bool open = false;
  try {
    reg.SetRootKey(HKEY_CURRENT_USER);
    open = reg.OpenKey(PlayerRegistryKey, true);
    if (open)
      stored = RegReadStringDef(reg, "Version", program);
  } catch (const std::exception&) {
    stored = program;
  }
  const int order = CompareVersions(program, stored);
  if (order > 0) {
    GuardNote(Format("%S から %S にバージョンアップされました", {stored, program}));
    // A failed write does not stop the start; the old version stays recorded, so the note appears
    // again next time.
    try {
      if (open)
        reg.WriteString("Version", program);
    } catch (const std::exception&) {}
  } else if (order < 0) {
    // Only a lower main version is refused. For program "1.0.0", a stored "1.2.0" brings a note
    // and a stored "2.0.0" ends the start. Neither case rewrites the record.
    if (CompareVersions(MainVersion(program), MainVersion(stored)) < 0) {
      GuardMessage(
          Format("%S から %S にバージョンダウンされました．起動できません", {stored, program}));
      return false;
    }
    GuardNote(Format("%S から %S にバージョンダウンされました", {stored, program}));
  }
  return true;
}

}  // namespace

AnsiString ProgramFileVersion()
{
  return "1.0.0";
}

int CompareVersions(const AnsiString& A, const AnsiString& B)
{
  const std::vector<AnsiString> a = VersionParts(A), b = VersionParts(B);
  // Runs to the longer version, with missing parts passed as empty: "2.5" against "2.5.1" compares
  // 0 with 1 in the third place and gives -1.
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int c =
        ComparePart(i < a.size() ? a[i] : AnsiString(), i < b.size() ? b[i] : AnsiString());
    if (c != 0)
      return c;
  }
  return 0;
}

AnsiString MainVersion(const AnsiString& Version)
{
  return VersionParts(Version).front();
}

AnsiString OutsideDrivesText(const AnsiString& HostFile)
{
  return AnsiString("このファイルは、Orvaから開けない場所にあります") + CRLF2 + HostFile + CRLF2 +
         "デスクトップか ドキュメントのフォルダに移してから、もう一度、開いてください";
}

AnsiString UnopenedParamText(int Index)
{
  // An empty refused name means the name is not the obstacle, so the text about the file's place
  // is used.
  const AnsiString name = ParamRefusedName(Index);
  if (name.empty())
    return OutsideDrivesText(ParamStr(Index));
  return AnsiString("この名前は、Orvaでは使えません") + CRLF2 + name + CRLF2 + ParamStr(Index) +
         CRLF2 + "\\ / : * ? \" < > | を含まず、点や空白で終わらない名前に変えてから、" +
         "もう一度、開いてください";
}

bool StartupGuard()
{
  // So that the search for a running player cannot find this process's own application.
  Application->SetTitle("");
  // The order matters: a second start hands its file to the running player before the place is
  // judged or a test file is written.
  if (!GuardRunningInstance() || !GuardPlace() || !GuardWriteTest() || !GuardOtherUser() ||
      !GuardResources() || !GuardVersion())
    return false;
  Application->ProcessMessages();
  return true;
}
