// TFrmSearch: the search command, the folders it walks and the testing of each phrase.
#include "search/search/PSearchU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/text/Strings.h"
#include "foundation/data/DataFile.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/SearchedCards.h"

#include <exception>

namespace {

// Searches the phrases of the titles and fills the result tree. The search command turns the boxes
// into members and a prepared Pattern, picks the folders and hands them to ScanDisc, which makes a
// top node and lets ScanFolder walk down; TestPhrase adds a node and its records for a match.
// Nodes that end up without hits are removed on the way back. Searching must be true before the
// walk begins, since false is taken as a cancel and sets StopScan, which ends the walk at each
// level.
constexpr int kPhrasesPerMessageCheck = 32;


const char* const kBlankLine = "\r\n\r\n";

// The condition's number sits in the pointer slot of the list entry, so the entries can be
// reordered freely. No choice counts as mcContains.
int ConditionOf(TComboBox* list)
{
  const int i = list->ItemIndex();
  if (i < 0)
    return mcContains;
  return static_cast<int>(reinterpret_cast<std::intptr_t>(list->Items()->Objects(i)));
}

// A word typed into a box goes to the top of its history once.
void RememberWord(TComboBox* box, const AnsiString& word, int at)
{
  // A word already in the list keeps its place. The position is held to the list's length, so
  // place 1 in an empty list becomes 0.
  if (word.empty() || box->Items()->IndexOf(word) >= 0)
    return;
  box->Items()->Insert(std::min(at, box->Items()->Count()), word);
}

// The added backslash lets the folder itself match as well as those below it: "D:\x\My Titles"
// matches, "D:\x\My Titles2" does not.
bool ContainsMyTitles(const AnsiString& folder)
{
  return AnsiPos("\\my titles\\", AnsiLowerCase(IncludeTrailingBackslash(folder))) > 0;
}

// Looks for an archive mark on the folder itself, then on the folders below, and stops at the
// first; marks on files don't count. A negative result from FileGetAttr is ruled out first,
// because its bits could pass the mark test.
bool HasArchiveBelow(const AnsiString& folder)
{
  const int attr = FileGetAttr(folder);
  if (attr >= 0 && (attr & faArchive))
    return true;
  for (const TSearchRec& e : WalkEntries(folder, "*.*", faDirectory))
    if ((e.Attr & faDirectory) && HasArchiveBelow(IncludeTrailingBackslash(folder) + e.Name))
      return true;
  return false;
}

// A disc's code names its title folder only when it is one plain name.
bool IsDiscCodeName(const AnsiString& code)
{
  // The dots are tested separately because they would name the folder itself or its parent.
  return !code.empty() && AnsiPos("\\", code) == 0 && code != "." && code != ".." &&
         IsValidWinName(code);
}

}  // namespace

// Everything that can refuse or abandon the search comes before the old results are cleared, so
// those cases leave the last hits in the tree.
void TFrmSearch::acGrepSearchExecute(TObject*)
{
  StopScan = false;
  ConfirmedOver100 = false;
  AnsiString word1 = Trim(cbIFWord1->Text());
  cbIFWord1->SetText(word1);
  SearchWord1 = word1;
  RememberWord(cbIFWord1, word1, 0);
  AnsiString word2 = Trim(cbIFWord2->Text());
  cbIFWord2->SetText(word2);
  SearchWord2 = word2;
  // A second word that is new to its own box is also offered in the first box, at place 1 under
  // the top entry.
  if (!word2.empty() && cbIFWord2->Items()->IndexOf(word2) < 0) {
    cbIFWord2->Items()->Insert(0, word2);
    RememberWord(cbIFWord1, word2, 1);
  }
  if (word1.empty())
    return;

  if (word1.find(' ') != AnsiString::npos || word2.find(' ') != AnsiString::npos) {
    const AnsiString tip = AnsiString("--- 検索のヒント --") + kBlankLine +
                           "stand for ～ のような熟語を検索する時は" + kBlankLine +
                           "stand と for を 別々の欄に書き込みます" + kBlankLine + "-------" +
                           kBlankLine + "このまま検索を続けますか？";
    // Only a clear yes goes on; any other answer drops the search.
    if (MessageHttpDlg(tip, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo << mbHelp,
                       HelpDir() + "op___voicesearch.html", "_voicesearchexamples") != mrYes)
      return;
  }

  MatchCase = cbIsUpper->Checked();
  const int cond1 = ConditionOf(cbIFCond1);
  const int cond2 = ConditionOf(cbIFCond2);
  Pattern = PrepareSearch(word1, cond1, word2, cond2, rbIFAnd->Checked(), MatchCase,
                          MainWindow->WordFormDictionary());
  HighlightWords->Clear();
  for (const AnsiString& w : Pattern.HighlightWords)
    HighlightWords->Add(w);
  WholeWordHighlight = Pattern.WholeWordHighlight;

  // Box and member names are shifted: cbSearchInTag sets SearchInCast, which reads "TAG", while
  // cbSearchInTack sets SearchInTag, which reads "TACK".
  SearchInMain = cbSearchInMainText->Checked();
  SearchInSub = cbSearchInSubText->Checked();
  SearchInComment = cbSearchInComment->Checked();
  SearchInCast = cbSearchInTag->Checked();
  SearchInTag = cbSearchInTack->Checked();
  SearchInPicture = false;
  if (!SearchInMain && !SearchInSub && !SearchInComment && !SearchInCast && !SearchInTag) {
    MyMessageDlg("検索項目を少なくともひとつ選択してください", mtInformation,
                 TMsgDlgButtons() << mbOK);
    return;
  }
  // Range 0 covers the open disc alone, and ScanFolder compares each title's code with
  // CurrentDiscCode, so that code is needed.
  if (CurrentDiscCode.empty() && SearchRange == 0) {
    MyMessageDlg(AnsiString("検索範囲のCDがありません") + kBlankLine +
                     "CDを開いてから検索するか、すべてのCDを検索対象にするかしましょう",
                 mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }

  Screen->SetCursor(crHourGlass);
  SetStatusText(" 検索中");
  tvSearch->Items()->BeginUpdate();
  std::vector<AnsiString> folders;
  // False means that the choice was cancelled or the levels could not be worked out. The Finish
  // guard doesn't exist yet, so tree, cursor and status are put back by hand.
  if (!ChooseSearchFolders(folders)) {
    tvSearch->Items()->EndUpdate();
    Screen->SetCursor(crDefault);
    SetStatusText();
    return;
  }

  // The tree and the hit lists are emptied together, since nodes refer to hits by index.
  tvSearch->Items()->Clear();
  HitPhrases->Clear();
  HitDiscCodes->Clear();
  SearchHits->Clear();
  mediaCache_.clear();
  Searching = true;
  btStart->SetAction(acGrepCancel);
  ShowProgress(progress_, "データベース検索中", 100, true, this);
  // An error half-way leaves the window usable and the tree drawn.
  struct Finish {
    // The destructor also runs when an exception leaves the method. On the normal way done is set
    // after EndUpdate, so the tree's update is not ended twice.
    TFrmSearch* f;
    bool done = false;
    ~Finish()
    {
      if (done)
        return;
      CloseProgress(f->progress_);
      f->Searching = false;
      f->btStart->SetAction(f->acGrepSearch);
      f->tvSearch->Items()->EndUpdate();
      Screen->SetCursor(crDefault);
    }
  } finish{this};

  for (const AnsiString& folder : folders) {
    if (StopScan)
      break;
    // In range 0 the list already holds the folders to scan. In the wider ranges it holds folders
    // with a vcd.ini, whose code leads to the title folder; those without a usable code are passed
    // over.
    if (SearchRange == 0) {
      ScanDisc(folder);
      continue;
    }
    const TDataFile ini(IncludeTrailingBackslash(folder) + "vcd.ini");
    const AnsiString code = ini.ReadString("system", "code", "");
    if (!IsDiscCodeName(code))
      continue;
    const AnsiString titles = MainWindow->GetDiscTitlePath(code);
    if (titles.size() > 1)
      ScanDisc(ExcludeTrailingBackslash(titles));
  }
  CloseProgress(progress_);
  tvSearch->FullExpand();
  if (TTreeNode* first = tvSearch->Items()->GetFirstNode())
    tvSearch->SetTopItem(first);
  tvSearch->Items()->EndUpdate();
  finish.done = true;
  SetStatusText();
  MessageBeep();
  Screen->SetCursor(crDefault);
  Searching = false;
  btStart->SetAction(acGrepSearch);
  // The hint suggests mcContains, so it is shown only when a search under another condition found
  // nothing.
  if (SearchHits->Count() == 0 && cond1 != mcContains) {
    MyMessageDlg(Format("検索文字列があることがわかっている場合には < %S > で検索してみましょう",
                        {MatchConditionText(mcContains)}),
                 mtInformation, TMsgDlgButtons() << mbOK);
  } else {
    cbNotOnlyCanPlayClick(cbNotOnlyCanPlay);
  }
}

// The click arrives while the scan is serving messages, so nothing is torn down here; the scan
// stops when it next finds Searching false.
void TFrmSearch::acGrepCancelExecute(TObject*)
{
  CancelAskedTick = GetTickCount();
  Searching = false;
  btStart->SetAction(acGrepSearch);
}

// Range 0 gives the open disc's folder and, with a usable code, its title folder. Otherwise a
// start level is settled and the folders with a vcd.ini are gathered from there down. False means
// that no search should run.
bool TFrmSearch::ChooseSearchFolders(std::vector<AnsiString>& Folders)
{
  const char drive = MainWindow->CurrentDriveLetter();
  const AnsiString discFolder =
      ExcludeTrailingBackslash(MainWindow->VirtualCDPath(MainWindow->CurrentDiscFolder(), drive));
  if (SearchRange == 0) {
    Folders.push_back(discFolder);
    if (IsDiscCodeName(CurrentDiscCode)) {
      const AnsiString titles = MainWindow->GetDiscTitlePath(CurrentDiscCode);
      if (titles.size() > 1)
        Folders.push_back(ExcludeTrailingBackslash(titles));
    }
    return true;
  }
  // All works: the levels between "vcd" and the open disc, shortest first.
  const AnsiString vcdRoot = IncludeTrailingBackslash(MainWindow->GetPlayerPath()) + "vcd\\";
  std::vector<AnsiString> levels;
  AnsiString path = discFolder;
  int cuts = 0;
  // Cuts one folder off per round and puts the longer path behind the shorter: for the disc "a\b"
  // below the root, the levels are a, then a\b. The count ends the loop if the path never gets
  // short enough.
  while (!path.empty() && IncludeTrailingBackslash(path).size() > vcdRoot.size()) {
    levels.insert(levels.begin(), path);
    path = ExcludeTrailingBackslash(ExtractFilePath(path));
    if (++cuts > 100) {
      MyMessageDlg("APath error: " + discFolder, mtError, TMsgDlgButtons() << mbOK);
      return false;
    }
  }
  levels.insert(levels.begin(), ExcludeTrailingBackslash(vcdRoot));
  if (levels.empty()) {
    MyMessageDlg("vcd システムが異常です", mtError, TMsgDlgButtons() << mbOK);
    return false;
  }
  AnsiString start = levels[0];
  // With two levels or fewer no question is asked and the start stays at the root.
  if (levels.size() > 2) {
    TStringList items;
    items.Add("すべて");
    for (std::size_t k = 1; k < levels.size(); ++k)
      items.Add(Format("%S└ %S", {AnsiString(2 * k, ' '), ExtractFileName(levels[k])}));
    // Entries stand in the order of levels, so the answer serves as the index and entry 0 is the
    // root. The preset is the level above the open disc: for vcd, a and a\b it is 3 - 2 = 1, which
    // is a.
    const int chosen =
        MessageDlgRadioButtons("検索範囲を選ぶ", &items, static_cast<int>(levels.size()) - 2, "",
                               "", "");
    if (chosen < 0 || chosen >= static_cast<int>(levels.size()))
      return false;
    start = levels[static_cast<std::size_t>(chosen)];
  }
  // The start folder and every folder below it holding a vcd.ini, each after its sub-folders;
  // "demo" folders are left out with all they hold.
  auto walk = [&](auto& self, const AnsiString& folder) -> void {
    // A lambda has no name to call itself by, so it gets itself as the argument self.
    for (const TSearchRec& e : WalkEntries(IncludeTrailingBackslash(folder), "*.*", faDirectory)) {
      if (!(e.Attr & faDirectory) || SameText(e.Name, "demo"))
        continue;
      self(self, IncludeTrailingBackslash(folder) + e.Name);
    }
    if (FileExists(IncludeTrailingBackslash(folder) + "vcd.ini"))
      Folders.push_back(folder);
  };
  walk(walk, start);
  return true;
}

// The top node is named by the disc's path below the vcd root if its code is found there,
// otherwise by the name of the parent folder. It goes again when the scan adds no hit.
void TFrmSearch::ScanDisc(const AnsiString& Folder)
{
  if (StopScan)
    return;
  const AnsiString name = ExtractFileName(Folder);
  const AnsiString vcdRoot = IncludeTrailingBackslash(MainWindow->GetPlayerPath()) + "vcd\\";
  const AnsiString ini = FindVirtualCDByCode(name, vcdRoot);
  AnsiString caption;
  if (!ini.empty() && ini.size() > vcdRoot.size()) {
    // One less than the root's length keeps the last backslash: "C:\p\vcd\" has 9 characters, so
    // "C:\p\vcd\a\b" loses 8 and ends up as "/a/b".
    caption = ExcludeTrailingBackslash(ExtractFilePath(ini)).substr(vcdRoot.size() - 1);
    caption = StringReplace(caption, "\\", "/", rfReplaceAll);
  } else {
    caption = ExtractFileName(ExcludeTrailingBackslash(ExtractFilePath(Folder)));
  }
  TTreeNode* node = tvSearch->Items()->AddChild(nullptr, caption);
  node->SetImageIndex(sniDisc);
  node->SetSelectedIndex(sniDisc);
  // Worked out once for the whole disc, since a mark anywhere on it changes how each of its
  // folders is judged.
  const bool marked = HasArchiveBelow(Folder);
  if (!ScanFolder(Folder, node, marked))
    node->Delete();
}

// Reads the folder's own titles first, then its sub-folders by recursion. The result tells whether
// hits were added here or below, and the caller deletes the node if not. Hits found before a stop
// still count, so their nodes stay.
bool TFrmSearch::ScanFolder(const AnsiString& Folder, TTreeNode* Node, bool DiscMarked)
{
  // Folders without titles are walked as well: the windows are served there too, and a cancel
  // (the progress window's or 検索中止) ends the walk before the next folder, not only at the
  // next title.
  Application->ProcessMessagesEvery();
  if (!Searching || (progress_ && progress_->ModalResult() == mrCancel))
    StopScan = true;
  if (StopScan)
    return false;
  const int hitsBefore = SearchHits->Count();
  const AnsiString dir = IncludeTrailingBackslash(Folder);
  try {
    const int attr = FileGetAttr(Folder);
    const bool archived = attr >= 0 && (attr & faArchive);
    // With the box ticked every folder is read. Otherwise a disc with marked folders has only
    // those read, and a disc without marks has all read but the ones in "my titles".
    const bool readTitles = cbArchiveAny->Checked() || (DiscMarked && archived) ||
                            (!DiscMarked && !ContainsMyTitles(Folder));
    if (readTitles) {
      std::vector<TSearchRec> titles =
          WalkEntries(dir, "*.qvc", faReadOnly | faHidden | faArchive | faSysFile);
      for (const TSearchRec& t : titles) {
        if (t.Attr & faDirectory)
          continue;
        const int hits = SearchHits->Count();
        // Tested before each title, so one title can carry the count past a limit. At 101 hits the
        // user is asked; after a yes the search goes on until a test finds more than 1250.
        if (ConfirmedOver100 && hits > 1250) {
          MyMessageDlg(Format("検索結果が %D を越えました", {hits}) + kBlankLine + "検索を中止します",
                       mtInformation, TMsgDlgButtons() << mbOK);
          StopScan = true;
        } else if (!ConfirmedOver100 && hits > 100) {
          if (MyMessageDlg(Format("検索結果が %D を越えました", {hits}) + kBlankLine +
                               "このまま続けますか？",
                           mtCustom, TMsgDlgButtons() << mbYes << mbNo) == mrYes)
            ConfirmedOver100 = true;
          else
            StopScan = true;
        }
        if (StopScan)
          break;
        if (progress_ && StepProgress(progress_, Format(" %D 個ヒット", {SearchHits->Count()}) +
                                                     "\r\n" + t.Name)) {
          StopScan = true;
          break;
        }
        TPlayPackage title;
        const AnsiString file = dir + t.Name;
        if (!title.LoadFromFile(file, true, 0))
          continue;
        const AnsiString code = title.GetHeaderValue("VolSerialNum");
        if (code.empty())
          continue;
        // A title is within reach if it belongs to the open disc or its code is in
        // AvailableDiscCodes. This gives the starting picture for its hits, which TestPhrase may
        // still change.
        const bool reachable = code == CurrentDiscCode || AvailableDiscCodes->IndexOf(code) >= 0;
        int image = sniAway;
        if (reachable)
          image = SameText(title.GetHeaderValue("BacMus"), "On") ? sniUnplayable : sniPlayable;
        // The break gives up the rest of this folder's titles, not just this one; the sub-folders
        // are still walked.
        if (SearchRange == 0 && code != CurrentDiscCode)
          break;
        if (SearchRange == 2 && AvailableDiscCodes->IndexOf(code) < 0)
          break;
        AnsiString titleCaption = title.GetHeaderValue("VolFileTitle");
        if (titleCaption.empty())
          titleCaption = "NoTitle";
        TTreeNode* titleNode = tvSearch->Items()->AddChild(Node, titleCaption);
        titleNode->SetImageIndex(sniTitle);
        titleNode->SetSelectedIndex(sniTitle);
        // The title's node is made before its phrases are tested because hits need a parent. This
        // count shows afterwards whether it may stay.
        const int titleHits = SearchHits->Count();
        bool cancelled = false;
        for (int i = 0; i < title.Cards.Count(); ++i) {
          // The window stays live (Cancel, Escape, painting) without paying the event loop for
          // every phrase: a few dozen phrases take well under a millisecond, and the host's
          // events run only a few dozen times a second.
          if (i % kPhrasesPerMessageCheck == 0)
            Application->ProcessMessagesEvery();
          if (!Searching) {
            // Cancelled: the titles and folders left would add no hits, so none is read.
            cancelled = true;
            StopScan = true;
            break;
          }
          TestPhrase(title, i, code, image, titleNode, file);
        }
        if (SearchHits->Count() == titleHits)
          titleNode->Delete();
        if (cancelled)
          break;
      }
    }
    // Sub-folders are walked even if this folder's titles were not read, since the archive mark is
    // judged folder by folder.
    for (const TSearchRec& e : WalkEntries(dir, "*.*", faDirectory)) {
      if (StopScan)
        break;
      if (!(e.Attr & faDirectory))
        continue;
      TTreeNode* folderNode = tvSearch->Items()->AddChild(Node, e.Name);
      folderNode->SetImageIndex(sniFolder);
      folderNode->SetSelectedIndex(sniFolder);
      if (!ScanFolder(dir + e.Name, folderNode, DiscMarked))
        folderNode->Delete();
    }
    // Sorting comes after the nodes without hits are gone. Each hit node keeps its index in its
    // data, so a new order doesn't break the link to the lists.
    if (Node)
      Node->AlphaSort(false);
  } catch (const std::exception&) {
    // A folder that cannot be read ends its own scan only.
  }
  return SearchHits->Count() > hitsBefore;
}

// Only the ticked fields are joined, so a match can't come from text the user left out.
AnsiString TFrmSearch::SearchedText(const TPlayCardItem& Phrase) const
{
  std::vector<AnsiString> fields;
  if (SearchInMain)
    fields.push_back(PracticeRangeText(Phrase.MainText, Phrase.DataText));
  if (SearchInSub)
    fields.push_back(Trim(Phrase.SubText));
  if (SearchInComment)
    fields.push_back(Trim(GetCommaTextValue(Phrase.DataText, "EES")));
  if (SearchInCast)
    fields.push_back(Trim(GetCommaTextValue(Phrase.DataText, "TAG")));
  if (SearchInTag)
    fields.push_back(Trim(GetCommaTextValue(Phrase.DataText, "TACK")));
  if (SearchInPicture)
    fields.push_back(Trim(Phrase.Picture));
  return JoinSearchFields(fields);
}

// Shows all five texts, whichever were searched, and skips the empty ones. Index 0 with "Hello"
// and "Hi" gives "(1) / Hello/ Hi".
AnsiString TFrmSearch::HitCaption(const TPlayCardItem& Phrase, int Index) const
{
  AnsiString caption = Format("(%D) ", {Index + 1});
  const AnsiString fields[] = {PracticeRangeText(Phrase.MainText, Phrase.DataText),
                               Trim(Phrase.SubText), Trim(GetCommaTextValue(Phrase.DataText, "EES")),
                               Trim(GetCommaTextValue(Phrase.DataText, "TAG")),
                               Trim(GetCommaTextValue(Phrase.DataText, "TACK"))};
  for (const AnsiString& f : fields)
    if (!f.empty())
      caption += "/ " + f;
  return CutCaption(caption, 200);
}

// A match adds one record to HitPhrases, one to SearchHits and one node, so all three agree on the
// index. Adding to only one list would make later nodes point at the wrong hit.
void TFrmSearch::TestPhrase(const TPlayPackage& Title, int Index, const AnsiString& Code,
                            int Image, TTreeNode* TitleNode, const AnsiString& TitleFile)
{
  TPlayCardItem phrase;
  Title.Cards.Get(Index, phrase);
  if (!MatchSearchText(Pattern, SearchedText(phrase)))
    return;
  TPlayCardItem hit = phrase;
  const int codeIndex = HitDiscCodes->Add(Code);
  hit.Object = codeIndex;
  AnsiString dataFile;
  const int kind = DiscKindOf(Code, &dataFile);
  hit.MediaFile = dataFile;
  hit.MediaType = static_cast<std::uint8_t>(kind);
  const AnsiString titleFolder =
      IsDiscCodeName(Code) ? MainWindow->GetDiscTitlePath(Code) : AnsiString();
  // The picture's name is replaced only when a file is found; otherwise it stays as the title
  // gives it.
  if (!hit.Picture.empty() && titleFolder.size() > 1) {
    const AnsiString picture = MainWindow->FindPictureFile(hit.Picture, titleFolder);
    if (!picture.empty())
      hit.Picture = picture;
  }
  // The count before adding is the index the new record gets.
  const int hitIndex = HitPhrases->Count();
  HitPhrases->AddRec(hit);

  const AnsiString caption = HitCaption(phrase, Index);
  int image = Image;
  AnsiString media;
  double millPerFrame = 1000;
  HitMediaOf(hitIndex, kind, media, millPerFrame);
  // Only a hit that looks playable so far is checked again. If the low byte of StartPos is 0 it
  // keeps its picture; otherwise a missing media file makes it sniUnplayable and a video file
  // sniVideo.
  if (image == sniPlayable && (kind == 2 || kind == 3) && FileExists(dataFile)) {
    const int n = phrase.StartPos & 0xFF;
    if (n > 0) {
      if (media.empty() || !FileExists(media))
        image = sniUnplayable;
      else if (MediaKindOfFile(media) == "video")
        image = sniVideo;
    }
  }
  TTreeNode* node = tvSearch->Items()->AddChildObject(
      TitleNode, caption, reinterpret_cast<void*>(static_cast<std::intptr_t>(hitIndex)));
  node->SetImageIndex(image);
  node->SetSelectedIndex(image);
  node->SetStateIndex(sniUnchecked);

  const AnsiString program = MainWindow->GetPlayerPath();
  std::uint8_t flags = 0;
  if (WholeWordHighlight)
    flags |= sfWord;
  if (MatchCase)
    flags |= sfCase;
  // Paths are stored relative to the player's folder, and PlayHit and HitContextText expand them
  // again; an empty one stays empty and means no file. The line is made from phrase, not hit, so
  // it keeps the picture name as the title has it, and PlayHit looks the file up itself.
  SearchHits->Add(CardToLine(phrase), HighlightWords->CommaText(), caption, Code,
                  dataFile.empty() ? AnsiString() : RelativePathTo(dataFile, program),
                  media.empty() ? AnsiString() : RelativePathTo(media, program),
                  RelativePathTo(TitleFile, program), Index, static_cast<std::uint8_t>(kind), flags,
                  static_cast<float>(millPerFrame));
}
