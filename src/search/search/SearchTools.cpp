// TFrmSearch: the small tools around the result tree: check marks, the hits copied as a table, the
// cast names of the open disc for the word boxes, text dropped from other programs, and the
// numbered list of My Database entries against the Brevin phrase list.
#include "search/search/PSearchU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/ImageList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DropTarget.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/SearchedCards.h"

#include <cmath>

namespace {

// A hit is a leaf with one of the five hit images. The check for children keeps a node that has
// something below it from being checked or copied as a hit.
bool IsHitNode(const TTreeNode* n)
{
  const int i = n->ImageIndex();
  return !n->HasChildren() && (i == sniAwayNow || i == sniPlayable || i == sniAway ||
                               i == sniUnplayable || i == sniVideo);
}

}  // namespace

// ---- pure steps

AnsiString HitFieldText(const AnsiString& CardLine)
{
  TPlayCardItem p;
  LineToCard(CardLine, mtfTrackMilliseconds, p);
  // The names follow the columns, not the keys: the cast column is read from "TAG" and the tag
  // column from "TACK".
  const AnsiString main = Trim(PracticeRangeText(p.MainText, p.DataText));
  const AnsiString sub = Trim(p.SubText);
  const AnsiString comment = Trim(GetCommaTextValue(p.DataText, "EES"));
  const AnsiString cast = Trim(GetCommaTextValue(p.DataText, "TAG"));
  const AnsiString tag = Trim(GetCommaTextValue(p.DataText, "TACK"));
  // A card with main text gives five columns. Without it there are four, and the comment moves
  // into the place of the main text.
  if (!main.empty())
    return cast + "\t" + main + "\t" + sub + "\t" + comment + "\t" + tag;
  return cast + "\t" + comment + "\t" + sub + "\t" + tag;
}

// Labels the submenus of a long cast list with 1-based ranges of 33. A count of 70 gives "1 - 33",
// "34 - 66" and "67 - 70". Up to 33 names the result is empty, which FillCastMenu takes as the
// sign for a flat menu. The step must match the 33 used there.
std::vector<AnsiString> CastMenuGroups(int Count)
{
  std::vector<AnsiString> groups;
  if (Count < 34)
    return groups;
  for (int first = 1; first <= Count; first += 33)
    groups.push_back(Format("%D - %D", {first, std::min(first + 32, Count)}));
  return groups;
}

// Returns the number of the word box, 1 or 2. The second box is filled only after the first, so
// text dropped on it while the first is empty goes to the first.
int DropTextTarget(bool OnWord2, bool Word1HasText) { return OnWord2 && Word1HasText ? 2 : 1; }

// Looks for the phrase lines that contain Main and returns their 1-based numbers, one to a line. A
// line that also contains both Start and End settles the matter alone. Otherwise all lines with
// the text are listed as candidates, and no match gives an empty string.
AnsiString BrevinEntryNumbers(const AnsiString& Main, int Start, int End,
                              const TStringList& PhraseLines)
{
  const AnsiString s = IntToStr(Start), e = IntToStr(End);
  AnsiString result;
  int textOnly = 0;
  for (int i = 0; i < PhraseLines.Count(); ++i) {
    const AnsiString& line = PhraseLines.Strings(i);
    if (line.find(Main) == AnsiString::npos)
      continue;
    // A line with text and both numbers replaces the candidates gathered so far. Resetting
    // textOnly also keeps the heading below from being added.
    if (line.find(s) != AnsiString::npos && line.find(e) != AnsiString::npos) {
      result = IntToStr(i + 1) + "\r\n";
      textOnly = 0;
      break;
    }
    // The first candidate stands plain and later ones get a mark. Matches at indexes 4 and 8 give
    // "5" and "▲9".
    result += (textOnly == 0 ? AnsiString() : AnsiString("▲")) + IntToStr(i + 1) + "\r\n";
    ++textOnly;
  }
  // Several candidates need a choice by the user, so the range and the text are put above them.
  if (textOnly > 1)
    result = Format("%S-%S %S", {s, e, Main}) + "\r\n" + result;
  return result;
}

// ---- check marks

void TFrmSearch::CheckAllHits(int How)
{
  // How 0 checks every hit, 1 unchecks them and any other value inverts them. A node without a
  // parent is left out even if it looks like a hit.
  for (TTreeNode* n = tvSearch->Items()->GetFirstNode(); n; n = n->GetNext()) {
    if (!n->Parent() || !IsHitNode(n))
      continue;
    if (How == 0)
      n->SetStateIndex(sniChecked);
    else if (How == 1)
      n->SetStateIndex(sniUnchecked);
    else
      n->SetStateIndex(n->StateIndex() == sniChecked ? sniUnchecked : sniChecked);
  }
  tvSearch->Invalidate();
  UpdateCheckCounter();
}

// Works out by position whether the click fell on the check mark, and returns true only if a mark
// was changed. It serves other trees too; the limit to hits applies to tvSearch alone.
bool TFrmSearch::ToggleCheckAt(TTreeView* Tree, int X, int Y)
{
  TTreeNode* node = Tree->GetNodeAt(X, Y);
  if (!node || !Tree->Images())
    return false;
  const TRect text = node->DisplayRect(true);
  const int w = Tree->Images()->Width();
  // The mark lies one image width left of the node's own image. With text starting at 100 and
  // images 16 wide, X must be from 63 to 79.
  if (X < text.Left - 2 * w - 5 || X > text.Left - w - 5 || Y < text.Top || Y > text.Bottom)
    return false;
  if (Tree == tvSearch && !IsHitNode(node))
    return false;
  node->SetStateIndex(node->StateIndex() == sniChecked ? sniUnchecked : sniChecked);
  Tree->Invalidate();
  UpdateCheckCounter();
  return true;
}

void TFrmSearch::tvSearchMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  // The right button selects a hit and shows its card, and returns in any case so that it never
  // changes a check mark.
  if (Button == mbRight) {
    TTreeNode* node = tvSearch->GetNodeAt(X, Y);
    if (node && IsHitNode(node)) {
      tvSearch->SetSelected(node);
      ShowHitCard(node);
    }
    return;
  }
  ToggleCheckAt(tvSearch, X, Y);
}

// ---- copying hits

AnsiString TFrmSearch::HitsCopyText(int Which)
{
  AnsiString text = Format("----- %S / %S -----", {SearchWord1, SearchWord2});
  // The lambda receives itself as its first argument because a lambda held in auto can't name
  // itself to recurse.
  auto walk = [&](auto& self, TTreeNode* node, const AnsiString& path) -> void {
    if (IsHitNode(node)) {
      const bool checked = node->StateIndex() == sniChecked;
      // Which 0 copies the checked hits, 1 the unchecked ones, and any other value all of them.
      if ((Which == 0 && !checked) || (Which == 1 && checked))
        return;
      // This number is used in SearchHits, while LoadResultLines checks it against HitPhrases, so
      // both lists must keep the same order.
      const int index = static_cast<int>(reinterpret_cast<std::intptr_t>(node->Data()));
      const TSearchedCardItem* hit = SearchHits->Items(index);
      if (!hit)
        return;
      TTreeNode* title = node->Parent();
      TTreeNode* titleParent = title ? title->Parent() : nullptr;
      AnsiString place;
      // The path handed to the title is the path of its parent.
      if (titleParent) {
        // Climbing from the title's parent meets the innermost folder first, so each name is put
        // in front. For A > B > title > hit the place becomes A, tab, B. A title at the top level
        // has an empty place and its row starts with a tab.
        std::vector<AnsiString> parts;
        for (TTreeNode* p = titleParent; p; p = p->Parent())
          parts.insert(parts.begin(), p->Text());
        for (std::size_t i = 0; i < parts.size(); ++i)
          place += (i ? "\t" : "") + parts[i];
      }
      // CardIndex counts from 0 and is shown from 1.
      text += "\r\n" + place + "\t" + (title ? title->Text() : AnsiString()) + "\t" +
              IntToStr(hit->CardIndex + 1) + "\t" + HitFieldText(hit->CardLine);
      return;
    }
    const AnsiString own = path.empty() ? node->Text() : path + "\t" + node->Text();
    for (TTreeNode* c = node->getFirstChild(); c; c = c->getNextSibling())
      self(self, c, own);
  };
  for (TTreeNode* top = tvSearch->Items()->GetFirstNode(); top; top = top->getNextSibling())
    walk(walk, top, AnsiString());
  return text;
}

void TFrmSearch::CopyHits(int Which) { Clipboard()->SetAsText(HitsCopyText(Which)); }

void TFrmSearch::pmEditPopup(TObject*)
{
  // Counts hits in both states so that each copy command is enabled only when it has something to
  // copy.
  int checked = 0, unchecked = 0;
  for (TTreeNode* n = tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
    if (IsHitNode(n))
      ++(n->StateIndex() == sniChecked ? checked : unchecked);
  miSelectOnly->SetEnabled(checked > 0);
  miUnSelectOnly->SetEnabled(unchecked > 0);
  miAll->SetEnabled(checked + unchecked > 0);
  miSearchEdit->SetVisible(false);
  miSearchEdit->SetEnabled(false);
}

// ---- the cast names

void TFrmSearch::CollectCastNames()
{
  // Names once gathered are reused, which spares reading the disc at every click. If none were
  // found the list is still empty, and the next call searches again.
  if (CastList->Count() > 0)
    return;
  const AnsiString root = MainWindow->GetDiscTitlePath(MainWindow->CurrentDiscCode());
  // An empty or one-character path is no folder to search.
  if (root.size() <= 1)
    return;
  auto walk = [&](auto& self, const AnsiString& folder) -> void {
    TSearchRec f;
    if (FindFirst(folder + "*", faAnyFile, f) != 0)
      return;
    do {
      // Entering these two entries would make the recursion go round without end.
      if (f.Name == "." || f.Name == "..")
        continue;
      const AnsiString path = folder + f.Name;
      if (f.Attr & faDirectory) {
        // The mask is made by plain joining of folder and "*", so each folder handed down must end
        // in a backslash.
        self(self, IncludeTrailingBackslash(path));
      } else if (UpperCase(ExtractFileExt(f.Name)) == ".QVC") {
        TPlayPackage title;
        // A title that can't be loaded is passed over and the search goes on with the next file.
        if (title.LoadFromFile(path, false, MainWindow->SelectedDriveStateValue()))
          CollectTagValues(title.Cards, CastList, "TAG");
      }
    } while (FindNext(f) == 0);
    FindClose(f);
  };
  walk(walk, IncludeTrailingBackslash(root));
}

void TFrmSearch::FillCastMenu(TPopupMenu* Menu, bool FromTag2)
{
  // The chosen item reads this member when it is clicked, so it must be set for each opening of
  // the menu.
  CastMenuFromTag2 = FromTag2;
  // Deleting an item also takes it out of its parent's list, which lowers the count and ends the
  // loop.
  while (Menu->Items()->Count() > 0)
    delete Menu->Items()->Items(Menu->Items()->Count() - 1);
  // Each handler holds its own copy of the name, so it doesn't depend on CastList later. Even from
  // the second button the name goes to the first box while that box is empty.
  auto pick = [this](const AnsiString& name) {
    return [this, name](TObject*) {
      if (CastMenuFromTag2 && !cbIFWord1->Text().empty()) {
        cbIFWord2->SetText(name);
        cbIFWord2Change(cbIFWord2);
      } else {
        cbIFWord1->SetText(name);
        cbIFWord1Change(cbIFWord1);
      }
    };
  };
  const int count = CastList->Count();
  const std::vector<AnsiString> groups = CastMenuGroups(count);
  if (groups.empty()) {
    for (int i = 0; i < count; ++i)
      Menu->Items()->Add(NewMenuItem(this, "", CastList->Strings(i), pick(CastList->Strings(i))));
    return;
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    TMenuItem* sub = NewMenuItem(this, "", groups[g]);
    Menu->Items()->Add(sub);
    // Group g covers indexes g * 33 to g * 33 + 32, cut off at the count. For 70 names the third
    // group runs from 66 to 69, matching its label "67 - 70".
    for (int i = static_cast<int>(g) * 33; i < std::min(count, static_cast<int>(g) * 33 + 33); ++i)
      sub->Add(NewMenuItem(this, "", CastList->Strings(i), pick(CastList->Strings(i))));
  }
}

void TFrmSearch::sbTagClick(TObject* Sender)
{
  Screen->SetCursor(crHourGlass);
  CollectCastNames();
  Screen->SetCursor(crDefault);
  if (CastList->Count() == 0) {
    MyMessageDlg("データはありません", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  FillCastMenu(pmCast, Sender == sbTag2);
  auto* button = static_cast<TControl*>(Sender);
  // The menu takes its horizontal place from sbTag for both buttons, and its height from the
  // button that was clicked.
  const TPoint at = button->Parent()->ClientToScreen(
      Point(sbTag->Left() - sbTag->Width() / 2, button->Top() + button->Height()));
  pmCast->Popup(at.x, at.y);
}

void TFrmSearch::cbSearchInTagClick(TObject*)
{
  sbTag->SetVisible(true);
  sbTag2->SetVisible(!cbIFWord1->Text().empty());
}

// ---- dropped text

class TSearchDropTarget : public IDropTarget {
public:
  explicit TSearchDropTarget(TFrmSearch* form) : form_(form) {}
  int DragEnter(const TDropData& Data, int& Effect) override
  {
    AnsiString text;
    if (!Data.GetText(text)) {
      Effect = deNone;
      return drRefuse;
    }
    Effect = deCopy;
    return drAccept;
  }
  int DragOver(int& Effect) override
  {
    // Text is accepted only while this form is the active one; Drop checks the same again, since
    // the active form may have changed.
    if (Screen->ActiveForm() != form_) {
      Effect = deNone;
      return drRefuse;
    }
    Effect = deCopy;
    return drAccept;
  }
  int DragLeave() override { return drAccept; }
  int Drop(const TDropData& Data, int& Effect) override
  {
    AnsiString text;
    // HandlingDrop turns away a second drop that arrives while DropText is still at work.
    if (form_->HandlingDrop || Screen->ActiveForm() != form_ || !Data.GetText(text)) {
      Effect = deNone;
      return drRefuse;
    }
    form_->HandlingDrop = true;
    const TPoint at = form_->ScreenToClient(Mouse->CursorPos());
    form_->DropText(text, at);
    form_->HandlingDrop = false;
    Effect = deCopy;
    return drAccept;
  }

private:
  // Borrowed, not owned. The form owns this object instead and deletes it in RevokeTextDrop.
  TFrmSearch* form_;
};

bool TFrmSearch::DropText(const AnsiString& Text, const TPoint& ClientPoint)
{
  const AnsiString text = Trim(Text);
  if (text.empty())
    return false;
  // The point is relative to the form but the box may lie inside other controls, so it goes
  // through screen coordinates.
  const TPoint inBox = cbIFWord2->ScreenToClient(ClientToScreen(ClientPoint));
  const bool onWord2 = inBox.x >= 0 && inBox.y >= 0 && inBox.x < cbIFWord2->Width() &&
                       inBox.y < cbIFWord2->Height();
  if (DropTextTarget(onWord2, !cbIFWord1->Text().empty()) == 2) {
    cbIFWord2->SetText(text);
    cbIFWord2Change(cbIFWord2);
  } else {
    cbIFWord1->SetText(text);
    cbIFWord1Change(cbIFWord1);
  }
  BringToFront();
  return true;
}

// Does nothing if a target exists already. The target is kept even when registration throws, so a
// later call won't try again until RevokeTextDrop has cleared it.
void TFrmSearch::RegisterTextDrop()
{
  if (DropTarget)
    return;
  DropTarget = new TSearchDropTarget(this);
  try {
    RegisterDragDrop(this, DropTarget);
  } catch (const std::exception&) {
  }
}

void TFrmSearch::RevokeTextDrop()
{
  if (!DropTarget)
    return;
  // The registration must end before the target is deleted, or a drag could reach a freed object.
  // An exception here doesn't stop the deletion.
  try {
    RevokeDragDrop(this);
  } catch (const std::exception&) {
  }
  delete DropTarget;
  DropTarget = nullptr;
}

// ---- the number list for Brevin

AnsiString TFrmSearch::CheckNumbersText(const TStringList& PhraseLines)
{
  // With no ticked entries the whole of tvMyDataBase is used.
  std::vector<TTreeNode*> used = TickedNodes();
  if (used.empty())
    for (TTreeNode* n = tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
      used.push_back(n);
  TProgressForm* progress = nullptr;
  ShowProgressWindow(progress, "項目を検索中", static_cast<int>(used.size()), false, this);
  AnsiString result;
  try {
    for (TTreeNode* n : used) {
      if (progress)
        StepProgressBar(progress);
      const TSearchedCardItem* hit =
          MyDbHits->Items(static_cast<int>(reinterpret_cast<std::intptr_t>(n->Data())));
      if (!hit)
        continue;
      // A MillPerFrame of 1000 leaves the frame numbers as they are; any other value multiplies
      // them. A start of 300 frames with a value of 2 is looked up as 600.
      const double f = hit->MillPerFrame == 1000 ? 1.0 : hit->MillPerFrame;
      TPlayCardItem p;
      LineToCard(hit->CardLine, mtfTrackMilliseconds, p);
      const int s = static_cast<int>(Round(PosFrames(p.StartPos) * f));
      const int e = static_cast<int>(Round(PosFrames(p.EndPos) * f));
      // A result is either empty or ends with a line break, so the parts can be joined directly.
      result += BrevinEntryNumbers(p.MainText, s, e, PhraseLines);
    }
  } catch (...) {
    // The progress window must close on the failing path too, before the exception goes on to the
    // caller.
    CloseProgressWindow(progress);
    throw;
  }
  CloseProgressWindow(progress);
  return result;
}

void TFrmSearch::acCheckToNumersExecute(TObject*)
{
  // Read below the current folder, which is the program folder while the program runs.
  const AnsiString file = "brevin\\ns_phrase.txt";
  if (!FileExists(file)) {
    MyMessageDlg("ns_phrase.txt がありません", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  TStringList lines;
  lines.LoadFromFile(file);
  const AnsiString text = CheckNumbersText(lines);
  Clipboard()->SetAsText(text);
  MyMessageDlg(text + "コピーしました", mtInformation, TMsgDlgButtons() << mbOK);
}
