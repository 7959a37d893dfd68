// TForm1: the word book: the open title's texts go to the word picker, the words it hands back
// are gathered from a sound dictionary into a title saved beside the disc's titles.
#include "mainwindow/PlayU.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "mainwindow/discmenu/DiscMenu.h"
#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "mainwindow/wordtools/WordToolsState.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/Application.h"
#include "platform/sys/SiblingPrograms.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IWindows.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"

namespace {

// Joins the parts of a path with one "\" between them, whatever the parts begin or end with.
AnsiString JoinPath(std::initializer_list<AnsiString> Parts)
{
  AnsiString path;
  for (AnsiString part : Parts) {
    // Leading backslashes are removed only after something has been joined, so a first part that
    // starts with them, such as a network path, keeps them.
    while (!part.empty() && part.front() == '\\' && !path.empty())
      part.erase(0, 1);
    part = ExcludeTrailingBackslash(part);
    // Empty parts vanish without leaving a doubled separator: "C:\t\", "", "\a" and "b" give
    // "C:\t\a\b".
    if (part.empty())
      continue;
    path += path.empty() ? part : "\\" + part;
  }
  return path;
}

// The titles of a dictionary folder: its "$dic" sub-folder when there is one.
AnsiString DictionaryTitleFolder(const AnsiString& Folder)
{
  // Both results end with a backslash, which lets callers append a file name directly.
  const AnsiString f = IncludeTrailingBackslash(Folder);
  return DirectoryExists(f + "$dic") ? f + "$dic\\" : f;
}

// The main window stays hidden while the word picker runs, and shows again however it ends.
class THiddenWhile {
public:
  explicit THiddenWhile(TForm1& Form) : form_(Form)
  {
    // Pending messages are handled right after hiding, so the window is really gone from the
    // screen before the wait for the other program begins.
    form_.Hide();
    Application->ProcessMessages();
  }
  // Being a destructor, this also runs when an exception leaves the scope.
  ~THiddenWhile()
  {
    form_.Show();
    Application->ProcessMessages();
  }

private:
  // Held by reference, so the form must outlive this object.
  TForm1& form_;
};

}  // namespace

AnsiString SoundDictionaryFolder(const AnsiString& Code)
{
  // The code becomes a folder name, so it has to be a valid Windows name with nothing for
  // TrimNameEnd to remove. An empty result means refusal, and callers must test for it before
  // listing the folder.
  if (!IsValidWinName(Code) || TrimNameEnd(Code) != Code)
    return AnsiString();
  return DictionaryTitleFolder(DiscTitlesFolder(ExeDir(), Code));
}

// Builds the book's path from the title, disc and folder selected at the moment of the call. A
// title "lesson1.qvc" gives "lesson1-wfp.qvc"; with no tree node selected, that folder level is
// left out.
AnsiString TForm1::WordBookFile()
{
  TTreeNode* node = tvTitles ? tvTitles->Selected() : nullptr;
  const AnsiString name = ChangeFileExt(ExtractFileName(TitleFileName), "") + "-wfp" + ".qvc";
  return JoinPath({DiscTitleDir, "単語帳", DiscFolder, node ? GetFolderNodePath(node) : "", name});
}

void TForm1::acWordsWordsExecute(TObject*)
{
  if (TitleFileName.empty() || !Windows)
    return;
  if (MyMessageDlg(Format("タイトル < %S > の単語帳を作成します", {TitleCaption}), mtCustom,
                   TMsgDlgButtons() << mbYes << mbCancel) != mrYes)
    return;
  // Path and name are taken now, because the steps below close this title and open another disc,
  // changing the members they are read from.
  const AnsiString book = WordBookFile();
  const AnsiString bookName = TitleName;
  const AnsiString picker = ExeDir() + "LexivoFP.exe";
  if (!FileExists(picker)) {
    ShowMessage(AnsiString("レキシボがありません") + "\r\n" + picker);
    return;
  }

  THourGlass hourglass;
  AnsiString dictionary;
  {
    // The inner scope destroys the selection window before the long work starts; only the chosen
    // dictionary path is kept.
    std::unique_ptr<IItemFilter> choice = Windows->NewItemFilter(this);
    choice->SetMode(15);
    if (choice->ShowModal() != mrOk)
      return;
    dictionary = choice->SelectedDictionary();
  }
  if (dictionary.empty())
    return;
  ShowGuidance(0);
  lbTelop->SetCaption("処理中");

  // The exchange files lie in the user's own application data.
  const AnsiString exchange = AppDataDir() + "ss$$lxfp.txt";
  // The picker is given just the exchange file's name, and its answer is expected under the same
  // name with "1" appended.
  const AnsiString wordList = exchange + "1";
  {
    TStringList lines;
    // One trimmed line per card, in card order. This has to happen before the title is closed
    // further down.
    for (int i = 0; i < Package->Cards.Count(); ++i)
      lines.Add(Trim(Package->Cards.GetRangeText(i)));
    ForceDirectories(ExtractFileDir(exchange));
    lines.SaveToFile(exchange);
  }
  if (!FileExists(exchange)) {
    ShowMessage("テキストの送出に失敗しました");
    return;
  }
  // An old answer must be gone before the picker runs, since the later existence test is what
  // shows that a new list arrived.
  DeleteFileForce(wordList);
  if (FileExists(wordList)) {
    ShowMessage("テキストの送出ができません");
    return;
  }

  acFileCloseExecute(acFileClose);
  // Still modified after closing means the title stayed open with its edits, so the whole
  // operation stops rather than replace it.
  if (IsTitleModified())
    return;

  // The sound dictionary becomes the open disc.
  if (!dictionary.empty() &&
      UpperCase(dictionary.substr(0, 1)) != UpperCase(AnsiString(1, CurrentDrive)) &&
      GetDriveType(dictionary.substr(0, 1) + ":\\") == DRIVE_CDROM) {
    // Reached when the dictionary lies on a CD-ROM drive other than the current one; the disc's
    // own "vcd.ini" supplies the code that names its title folder.
    TDataFile ini(IncludeTrailingBackslash(dictionary) + "vcd.ini");
    const AnsiString code = ini.ReadString("system", "code", "");
    TTitleCardItem entry;
    bool opened = false;
    const AnsiString folder = SoundDictionaryFolder(code);
    if (!folder.empty()) {
      const std::vector<AnsiString> titles = ListFolder(folder, "*.qvc", 0);
      entry.DriveState = "--Quodisc--";
      entry.VolSerialNum = code;
      entry.CDName = dictionary;
      entry.TitleFile =
          titles.empty() ? AnsiString() : ExtractPlayerRelativePath(folder + titles[0]);
      // The tests run in order, so opening is tried only when a title file was found and its
      // history entry is available. A refused code leaves this false as well.
      opened = !titles.empty() && CanOpenHistoryTitle(entry) && OpenHistoryTitle(entry);
    }
    if (!opened) {
      ShowMessage("音の辞典を開けませんでした");
      return;
    }
    if (acOpenMokuji)
      acOpenMokuji->Execute();
  } else {
    // A virtual CD of the program's "vcd" folder, named by its path below it.
    const AnsiString base = ExeDir() + "vcd\\";
    AnsiString relative = IncludeTrailingBackslash(dictionary);
    // The dictionary must lie below the "vcd" folder. The base ends with a backslash, so a
    // neighbour such as "vcd2" does not match, and a ".." step anywhere in the rest is refused;
    // the added leading backslash catches one at the very start.
    const bool inside = SameText(relative.substr(0, base.size()), base) &&
                        AnsiPos("\\..\\", "\\" + relative.substr(base.size())) == 0;
    if (!inside) {
      ShowMessage("音の辞典を開けませんでした");
      return;
    }
    relative = ExcludeTrailingBackslash(relative.substr(base.size()));
    THourGlass opening;
    GetVirtualCDDataExecute(relative, true);
  }

  // Read only now, after the dictionary has been opened, because DiscTitleDir follows the open
  // disc.
  const AnsiString folder = DictionaryTitleFolder(DiscTitleDir);
  SelectedTitles->Clear();
  for (const AnsiString& name : ListFolder(folder, "*.qvc", 0))
    SelectedTitles->Add(folder + name);
  if (SelectedTitles->Count() == 0) {
    ShowMessage("音の辞典が開けませんでした");
    return;
  }

  // Stays true when no book exists yet; an existing one is replaced only if the user answers yes.
  bool create = true;
  if (FileExists(book))
    create =
        MyMessageDlg(AnsiString("目的の単語帳は既に存在します") + "\r\n\r\n" +
                         "新たに作成しますか？" + "\r\n\r\n" + "新たに作成するときは 「はい」を" +
                         "\r\n" + "既存の単語帳をひらくときは 「いいえ」を選択しましょう" + "\r\n",
                     mtCustom, mbYesNo()) == mrYes;
  if (!create) {
    if (OpenTitle(book, true))
      SetCurrentTitleFile(book);
  } else {
    bool ran;
    {
      // The braces bring the main window back before any of the failure messages below appear.
      THiddenWhile hidden(*this);
      // The path is quoted because a user's data folder may contain spaces.
      ran = RunSiblingProgram(picker, "\"" + exchange + "\"");
    }
    if (!ran) {
      ShowMessage("プログラムの起動に失敗しました");
      return;
    }
    if (!FileExists(wordList)) {
      ShowMessage("単語リストの受け取りができませんでした");
      return;
    }
    std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
    TStringList words;
    words.LoadFromFile(wordList);
    // Titles, kind and word list are all set before gathering, which works from them.
    dialogue->SetSelectedTitles(*SelectedTitles);
    dialogue->SetDialogueKind(13);
    dialogue->SetWordList(words);
    dialogue->GatherAndConfirm();
    TitleDate = TitleDateNow();
    // The cards are copied while the dialogue still exists. Without a result, the package's cards
    // are left as they were.
    if (const TPlayCards* cards = dialogue->GatheredCards())
      Package->Cards.AssignWithoutUndo(*cards);
    const char* const header[][2] = {
        {"MTxFSz", "64"}, {"MTxFCl", "clAqua"}, {"STxFSz", "40"},       {"STxFCl", "clNavy"},
        {"MSbRat", "39"}, {"UlnShw", "Off"},    {"MoDisT", "msCinema"}, {"MTxAln", "taCenter"}};
    for (const auto& line : header)
      Package->SetHeaderValueFirst(line[0], line[1]);
    // Runs after the header values are written so that they also reach the display settings in
    // use.
    ApplyDisplaySettings(&Package->Header, AppliedDisplayKeys);
    lvPhrases->Items()->SetCount(Package->Cards.Count());
    SetDataState(DataState | dstTitleOpen);
    SetModified(Package->Cards.Count() > 0);
    // The target name is set and its folder created before the save action runs, so the new title
    // is written to the book's path.
    TitleFileName = book;
    SetTitleName(bookName);
    ForceDirectories(ExtractFileDir(book));
    acFileSave->Execute();
    const AnsiString relative = ExtractPlayerRelativePath(book);
    if (RecentTitles)
      RecentTitles->AddRecent(relative, 0);
    // The history records the book under the disc that is open now, using the path relative to the
    // player.
    if (TitleHistory) {
      TTitleCardItem entry;
      entry.DriveState = "--Virtual CD--";
      entry.VolSerialNum = DiscSerial;
      entry.CDName = DiscFolder;
      entry.TitleFile = relative;
      TitleHistory->MoveToTop(entry);
    }
  }
  SetTempo(1);
  acShowMenuTogle->Execute();
  InterruptibleWait(1000);
}
