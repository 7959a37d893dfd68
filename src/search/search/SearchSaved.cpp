// TFrmSearch: the last result kept in "PlayFind.qvs" and the window's conditions, options, word
// history and placement kept in "Play.ini", both in the data folder.
#include "search/search/PSearchU.h"

#include "foundation/data/Compress.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "seams/IMainWindow.h"
#include "seams/IWindows.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/SearchedCards.h"

#include <algorithm>

namespace {

const char* const kWindowSection = "検索窓";
const char* const kWordSection = "検索語";
const char* const kStatsSection = "字時検索";
// The position in this table is also the index in PhraseStats, so ReadSettings and WriteSettings
// both rely on the order: "PSPhrSecFrom" stands third and belongs to PhraseStats[2]. Moving a key
// here attaches a stored number to another value.
const char* const kStatsKeys[12] = {"PSPhrWordsFrom",  "PSPhrWordsTo",  "PSPhrSecFrom",
                                    "PSPhrSecTo",      "PSPhrWPSFrom",  "PSPhrWPSTo",
                                    "PSPhrLetterFrom", "PSPhrLetterTo", "PSPhrCPSFrom",
                                    "PSPhrCPSTo",      "PSPhrCPWFrom",  "PSPhrCPWTo"};
constexpr int kMinWidth = 726;
constexpr int kMinHeight = 300;
constexpr int kDesignedWidth = 955;
// The hits the result list shows at the window's first size, however small the screen: half of an
// 800 x 600 screen would leave it two.
constexpr int kListRows = 8;
constexpr int kListRowHeight = 20;  // a row with its 16-pixel image

// Tells a hit's image from the images of the nodes above it. The Data of a node with one of these
// five images is taken as a hit number, so a new kind of hit image must be added here as well as
// in IsHitNode.
bool IsHitImage(int image)
{
  return image == sniAwayNow || image == sniPlayable || image == sniAway ||
         image == sniUnplayable || image == sniVideo;
}

// Accepts unsigned digits alone, so an empty line, a sign or a letter returns false and makes the
// whole saved tree invalid.
bool ParseLevel(const AnsiString& text, int& level)
{
  const AnsiString t = Trim(text);
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion below can't
  // overflow.
  if (t.empty() || t.size() > 9)
    return false;
  for (char c : t)
    if (c < '0' || c > '9')
      return false;
  level = StrToIntDef(t, -1);
  return level >= 0;
}

}  // namespace

// The fallback text "A" is no number, so a missing key and an unreadable value both end in
// Default. Default is clamped too. Callers must keep Upper at or above Lower, because Upper is
// applied last and wins.
int TFrmSearch::ReadBoundedInt(TCustomIniFile& Ini, const AnsiString& Section,
                               const AnsiString& Key, int Default, int Lower, int Upper)
{
  const int v = StrToIntDef(Ini.ReadString(Section, Key, "A"), Default);
  return std::min(std::max(v, Lower), Upper);
}

AnsiString TFrmSearch::SavedResultFileName() const { return DataDir() + "PlayFind.qvs"; }

// ---- the last result

void TFrmSearch::SaveResultLines(TStringList& Lines)
{
  Lines.Clear();
  TStringList words;
  // The first line holds SearchWord1 followed by the highlighted words. CommaText quotes where
  // needed, so they come apart again in the same order.
  words.Add(SearchWord1);
  for (int i = 0; i < HighlightWords->Count(); ++i)
    words.Add(HighlightWords->Strings(i));
  Lines.Add(words.CommaText());
  // These lines are optional, and the loader tells them by where "---List---" falls: index 1 means
  // no second word, 2 means a second word, 3 means a second word joined by "or".
  if (!SearchWord2.empty()) {
    Lines.Add(SearchWord2);
    if (rbIFOr->Checked())
      Lines.Add("or");
  }
  Lines.Add("---List---");
  const AnsiString program = MainWindow->GetPlayerPath();
  for (int i = 0; i < HitPhrases->Count(); ++i) {
    const TPlayCardItem hit = HitPhrases->Item(i);
    const int code = hit.Object;
    // Every hit must give exactly four lines. A disc code number outside the list therefore writes
    // an empty line instead of none, which would shift the records after it.
    Lines.Add(code >= 0 && code < HitDiscCodes->Count() ? HitDiscCodes->Strings(code) : AnsiString());
    Lines.Add(CardToLine(hit));
    Lines.Add(IntToStr(hit.MediaType));
    // The path is stored relative to the player path, and LoadResultLines resolves it against the
    // player path of that moment.
    Lines.Add(hit.MediaFile.empty() ? AnsiString() : RelativePathTo(hit.MediaFile, program));
  }
  Lines.Add("---Tree---");
  // GetNext visits a parent before its children, so the level of each node is enough to rebuild
  // the tree without storing links.
  for (TTreeNode* n = tvSearch->Items()->GetFirstNode(); n; n = n->GetNext()) {
    Lines.Add(IntToStr(n->Level()));
    Lines.Add(n->Text());
    Lines.Add(IntToStr(n->ImageIndex()));
    // Only a childless node with a hit image has a hit number in Data. For other nodes 0 is
    // written, so their Data never reaches the file.
    Lines.Add(IntToStr(IsHitImage(n->ImageIndex()) && !n->HasChildren()
                           ? static_cast<int>(reinterpret_cast<std::intptr_t>(n->Data()))
                           : 0));
  }
  Lines.Add("---Items---");
  // The text of SearchHits has no fixed length and comes last, so it can run to the end of the
  // file.
  const AnsiString items = SearchHits->GetText();
  TStringList hitLines;
  hitLines.SetText(items);
  for (int i = 0; i < hitLines.Count(); ++i)
    Lines.Add(hitLines.Strings(i));
}

void TFrmSearch::WriteSavedResult()
{
  // With no hits nothing is written, and a result file saved earlier stays as it is.
  if (HitPhrases->Count() == 0)
    return;
  TCompressStringList lines;
  SaveResultLines(lines);
  lines.SaveToFile(SavedResultFileName());
}

bool TFrmSearch::ReadSavedResult()
{
  const AnsiString file = SavedResultFileName();
  if (!FileExists(file))
    return false;
  TCompressStringList lines;
  lines.LoadFromFile(file);
  return LoadResultLines(lines);
}

// Rebuilds the window's state from the lines of SaveResultLines. The words go in before the
// structure is checked, so a false return may leave new words in the boxes. A wrong structure
// leaves the present hits and tree alone, while a bad level found later empties them.
bool TFrmSearch::LoadResultLines(const TStringList& Lines)
{
  const int list = Lines.IndexOf("---List---");
  if (list < 0)
    return false;
  // The words.
  TStringList words;
  words.SetCommaText(Lines.Count() > 0 ? Lines.Strings(0) : AnsiString());
  SearchWord1 = words.Count() > 0 ? words.Strings(0) : AnsiString();
  cbIFWord1->SetText(SearchWord1);
  HighlightWords->Clear();
  for (int i = 1; i < words.Count(); ++i)
    HighlightWords->Add(words.Strings(i));
  SearchWord2.clear();
  if (list > 1) {
    SearchWord2 = Lines.Strings(1);
    if (list > 2)
      (Lines.Strings(2) == "or" ? rbIFOr : rbIFAnd)->SetChecked(true);
  }
  cbIFWord2->SetText(SearchWord2);
  cbIFWord1Change(cbIFWord1);
  cbIFWord2Change(cbIFWord2);

  // The structure.
  const int tree = Lines.IndexOf("---Tree---");
  // Covers a missing tree marker (-1) as well as one that stands before the list.
  if (tree < list)
    return false;
  // The item section is optional. A marker found before the tree can't start it, so it counts as
  // absent and the tree then runs to the last line.
  int items = Lines.IndexOf("---Items---");
  if (items >= 0 && items < tree)
    items = -1;
  const int treeEnd = items < 0 ? Lines.Count() : items;
  // The tree must be whole fours, but the list need only be even. Six list lines pass, for
  // example: they make one hit and the last two are left over.
  if ((tree - list - 1) % 2 != 0 || (treeEnd - tree - 1) % 4 != 0)
    return false;

  HitPhrases->Clear();
  HitDiscCodes->Clear();
  // Every return from here on must reach EndUpdate, or the tree stays locked against repainting.
  tvSearch->Items()->BeginUpdate();
  tvSearch->Items()->Clear();
  const AnsiString program = MainWindow->GetPlayerPath();
  // A list whose count is not whole fours keeps the hits it can make.
  for (int i = list + 1; i + 3 < tree; i += 4) {
    TPlayCardItem hit;
    // The clamp keeps the kind within 0 to 3. Kind 1 has its positions read as mtfTMSF, the other
    // three as mtfTrackMilliseconds.
    const int kind = std::max(0, std::min(3, StrToIntDef(Lines.Strings(i + 2), 0)));
    LineToCard(Lines.Strings(i + 1), kind == 1 ? mtfTMSF : mtfTrackMilliseconds, hit);
    // The number of the disc code isn't in the file. It is given anew from the place where Add
    // puts the code.
    hit.Object = HitDiscCodes->Add(Lines.Strings(i));
    hit.MediaType = static_cast<std::uint8_t>(kind);
    const AnsiString media = Lines.Strings(i + 3);
    hit.MediaFile = media.empty() ? AnsiString() : AbsolutePathFrom(media, program);
    HitPhrases->AddRec(hit);
  }

  // The tree, from the levels: a deeper level opens under the node added last, a shallower one
  // closes depths until it fits.
  bool valid = true;
  // The two vectors grow and shrink together, and their first entry is never removed, so back() is
  // valid throughout the loop.
  std::vector<TTreeNode*> parents;  // the parent of each open depth (nullptr: top level)
  std::vector<int> depths;          // the level of each open depth
  parents.push_back(nullptr);
  depths.push_back(0);
  TTreeNode* last = nullptr;
  for (int i = tree + 1; i + 3 < treeEnd; i += 4) {
    int level;
    if (!ParseLevel(Lines.Strings(i), level)) {
      valid = false;
      break;
    }
    // Take levels 0, 1, 2, 1 for nodes A, B, C, D. B opens depth 1 under A and C opens depth 2
    // under B. D then closes depth 2 and lands under A beside B. A jump from 0 to 2 opens just one
    // depth, under the node added last.
    while (level < depths.back() && depths.size() > 1) {
      depths.pop_back();
      parents.pop_back();
    }
    if (level > depths.back()) {
      depths.push_back(level);
      parents.push_back(last);
    }
    const int image = StrToIntDef(Lines.Strings(i + 2), 0);
    int data = StrToIntDef(Lines.Strings(i + 3), 0);
    const bool hit = IsHitImage(image);
    // The hits were built first so that this bound is known. A number outside them becomes -1, and
    // the node stays in the tree with the unplayable image.
    if (hit && (data < 0 || data >= HitPhrases->Count()))
      data = -1;  // no hit
    TTreeNode* parent = parents.back();
    TTreeNode* node = parent ? tvSearch->Items()->AddChildObject(
                                   parent, Lines.Strings(i + 1),
                                   reinterpret_cast<void*>(static_cast<std::intptr_t>(data)))
                             : tvSearch->Items()->AddObject(
                                   nullptr, Lines.Strings(i + 1),
                                   reinterpret_cast<void*>(static_cast<std::intptr_t>(data)));
    // An image number outside 0 to sniVideo falls back to the title image.
    const int shown = image >= 0 && image <= sniVideo ? image : sniTitle;
    node->SetImageIndex(hit && data < 0 ? sniUnplayable : shown);
    node->SetSelectedIndex(node->ImageIndex());
    // Check marks aren't saved, so each restored hit starts unchecked. Nodes that are no hits get
    // no state image.
    if (hit)
      node->SetStateIndex(sniUnchecked);
    last = node;
  }
  // One bad level drops all nodes and hits built so far, so no half tree is left pointing at hits.
  if (!valid) {
    tvSearch->Items()->Clear();
    tvSearch->Items()->EndUpdate();
    HitPhrases->Clear();
    HitDiscCodes->Clear();
    return false;
  }
  TStringList hitLines;
  // Without an item section the start equals the line count, the loop does nothing and SearchHits
  // is set from empty text.
  for (int i = items < 0 ? Lines.Count() : items + 1; i < Lines.Count(); ++i)
    hitLines.Add(Lines.Strings(i));
  SearchHits->SetText(hitLines.Text());
  // Expanding comes before EndUpdate so that the tree is repainted once, in its final shape.
  tvSearch->FullExpand();
  tvSearch->Items()->EndUpdate();
  if (TTreeNode* first = tvSearch->Items()->GetFirstNode())
    tvSearch->SetSelected(first);
  SetStatusText();
  return true;
}

// ---- the settings

void TFrmSearch::ReadSettings()
{
  // The user drags the window no smaller than its stored size may be: its tool bars (My
  // Database's ends in "編集" and "ヘルプ") stay whole.
  SetMinSize(kMinWidth, kMinHeight);
  // Settings are applied as they are read, so an exception keeps those already set and skips those
  // after it.
  try {
    TIniFile ini(DataDir() + "Play.ini");
    const int screenW = Screen->Width(), screenH = Screen->Height();
    // With nothing stored, 955 * 3 / 4 gives 716, which the lower bound raises to 726. The inner
    // max keeps the upper bound from falling under the lower one on a narrow screen.
    const int width = ReadBoundedInt(ini, kWindowSection, "Width", kDesignedWidth * 3 / 4, kMinWidth,
                                     std::max(kMinWidth, screenW));
    // The first height is half the screen, or what the search page's list needs below its
    // conditions to show its rows, as far as the screen's work area holds it.
    const int listNeeds =
        Height() - tsSearch->Height() + pnSearchTop->Height() + kListRows * kListRowHeight + 4;
    const int firstHeight =
        std::max(screenH / 2, std::min(listNeeds, Screen->WorkAreaRect().Height()));
    const int height = ReadBoundedInt(ini, kWindowSection, "Height", firstHeight, kMinHeight,
                                      std::max(kMinHeight, screenH));
    // Needs the final width for centring. On a screen 1024 wide the left edge stays within 0 to
    // 298, so at least the minimum width fits to its right; a negative stored value becomes 0.
    const int left = ReadBoundedInt(ini, kWindowSection, "Left", (screenW - width) / 2, 0,
                                    std::max(0, screenW - kMinWidth));
    const int top = ReadBoundedInt(ini, kWindowSection, "Top", (screenH - height) / 2, 0,
                                   std::max(0, screenH - kMinHeight));
    // The rectangle is only recorded here; this method doesn't move the window.
    SettingsBounds = Rect(left, top, left + width, top + height);

    TStringList history;
    // Each entry arrives as key=value and only the value is used. One history is stored, and the
    // second box gets a copy of the first one's list.
    ini.ReadSectionValues(kWordSection, history);
    cbIFWord1->Items()->Clear();
    for (int i = 0; i < history.Count(); ++i)
      cbIFWord1->Items()->Add(history.ValueFromIndex(i));
    cbIFWord2->Items()->Assign(*cbIFWord1->Items());

    auto condition = [&](const char* key, TComboBox* list) {
      const int c = ReadBoundedInt(ini, kWindowSection, key, 0, 0, MatchConditionCount - 1);
      SelectConditionNumber(list, c);
    };
    condition("Condition1", cbIFCond1);
    condition("Condition2", cbIFCond2);
    // Options like this one are stored by presence: any text means on, a missing key means off.
    if (!ini.ReadString(kWindowSection, "AndOr", "").empty())
      rbIFOr->SetChecked(true);
    struct {
      const char* key;
      TCheckBox* box;
    } fields[] = {{"Main", cbSearchInMainText}, {"Sub", cbSearchInSubText},
                  {"Com", cbSearchInComment},   {"Tag", cbSearchInTag},
                  {"Tack", cbSearchInTack}};
    // The search fields work the other way round. A key stands for a field switched off, so a new
    // file without keys leaves all five checked.
    for (const auto& f : fields)
      f.box->SetChecked(ini.ReadString(kWindowSection, f.key, "").empty());
    if (!ini.ReadString(kWindowSection, "Range", "").empty()) {
      SearchRange = 1;
      rgSearchMode->SetItemIndex(1);
    }
    if (!ini.ReadString(kWindowSection, "Folder", "").empty())
      cbArchiveAny->SetChecked(true);
    if (!ini.ReadString(kWindowSection, "Case", "").empty()) {
      cbIsUpper->SetChecked(true);
      MatchCase = true;
    }
    if (!ini.ReadString(kWindowSection, "NotOnlyCanPlay", "").empty())
      cbNotOnlyCanPlay->SetChecked(true);
    // A key that is absent keeps the value PhraseStats already has. Stored numbers may go down to
    // -1 and up to the largest 32-bit int.
    for (int i = 0; i < 12; ++i)
      if (ini.ValueExists(kStatsSection, kStatsKeys[i]))
        PhraseStats[i] =
            ReadBoundedInt(ini, kStatsSection, kStatsKeys[i], PhraseStats[i], -1, 2147483647);
  } catch (const std::exception&) {
    // An unreadable file leaves the rest as designed.
  }
}

void TFrmSearch::WriteSettings()
{
  TIniFile ini(DataDir() + "Play.ini");
  // Options are written only when they differ from the state a missing key means. Without erasing
  // the section first, an option once written could never be turned back.
  ini.EraseSection(kWindowSection);
  ini.WriteString(kWindowSection, "Left", IntToStr(Left()));
  ini.WriteString(kWindowSection, "Top", IntToStr(Top()));
  ini.WriteString(kWindowSection, "Width", IntToStr(Width()));
  ini.WriteString(kWindowSection, "Height", IntToStr(Height()));
  ini.WriteString(kWindowSection, "Condition1", IntToStr(Conditions().Cond1));
  ini.WriteString(kWindowSection, "Condition2", IntToStr(Conditions().Cond2));
  if (rbIFOr->Checked())
    ini.WriteString(kWindowSection, "AndOr", "1");
  struct {
    const char* key;
    TCheckBox* box;
  } fields[] = {{"Main", cbSearchInMainText}, {"Sub", cbSearchInSubText},
                {"Com", cbSearchInComment},   {"Tag", cbSearchInTag},
                {"Tack", cbSearchInTack}};
  for (const auto& f : fields)
    if (!f.box->Checked())
      ini.WriteString(kWindowSection, f.key, "1");
  if (SearchRange == 1)
    ini.WriteString(kWindowSection, "Range", "1");
  if (cbArchiveAny->Checked())
    ini.WriteString(kWindowSection, "Folder", "1");
  if (cbIsUpper->Checked())
    ini.WriteString(kWindowSection, "Case", "1");
  if (cbNotOnlyCanPlay->Checked())
    ini.WriteString(kWindowSection, "NotOnlyCanPlay", "1");
  ini.EraseSection(kWordSection);
  // The keys are the letters A to Z, which limits the history to its first 26 words.
  for (int i = 0; i < std::min(26, cbIFWord1->Items()->Count()); ++i)
    ini.WriteString(kWordSection, AnsiString(1, static_cast<char>('A' + i)),
                    cbIFWord1->Items()->Strings(i));
  // All twelve keys are written each time, so this section needs no erasing.
  for (int i = 0; i < 12; ++i)
    ini.WriteString(kStatsSection, kStatsKeys[i], IntToStr(PhraseStats[i]));
}
