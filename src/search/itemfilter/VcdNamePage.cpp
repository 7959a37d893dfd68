// TdgItemFilter: the page that asks which virtual CD media files go into (mode 4): the tree of
// racks and discs, the name typed as rack names and the disc name joined by "/", and the check
// of the apply button; the help buttons of this page and of the CD viewer.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "search/itemfilter/VcdFolders.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFFolders.h"

#include <vector>

namespace {

// The names of a "/" path; empty names stay, so that "/x" and "a//b" can be refused.
std::vector<AnsiString> SlashNames(const AnsiString& Text)
{
  std::vector<AnsiString> names(1);
  for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i)) {
    if (Text[i] == '/')
      names.emplace_back();
    else
      names.back() += Text.substr(i, CharLengthAt(Text, i));
  }
  return names;
}

bool HasBackslashChar(const AnsiString& Text)
{
  for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i))
    if (Text[i] == '\\')
      return true;
  return false;
}

AnsiString JoinNames(const std::vector<AnsiString>& Names, std::size_t Count)
{
  AnsiString out;
  for (std::size_t i = 0; i < Count; ++i)
    out += (i ? "\\" : "") + Names[i];
  return out;
}

// The sub-folders the trees show: every folder but the ones holding a disc's linked pages.
bool IsShownFolder(const TSearchRec& Entry)
{
  return (Entry.Attr & faDirectory) && LowerCase(Entry.Name).compare(0, 5, "links") != 0;
}

void AddVcdFolders(TTreeView* Tree, TTreeNode* Parent, const AnsiString& Folder)
{
  for (const TSearchRec& e : WalkEntries(IncludeTrailingBackslash(Folder), "*.*", faDirectory)) {
    if (!IsShownFolder(e))
      continue;
    TTreeNode* node = Tree->Items()->AddChild(Parent, e.Name);
    AddVcdFolders(Tree, node, IncludeTrailingBackslash(Folder) + e.Name);
    const int image = node->HasChildren() ? 14 : 28;
    node->SetImageIndex(image);
    node->SetSelectedIndex(image);
  }
}

}  // namespace

void TdgItemFilter::BuildVCDPage()
{
  tsVCD = NewPage("tsVCD");
  tsVCD->OnShow = [this](TObject* s) { tsVCDShow(s); };
  lbTsVCD = NewControl<TLabel>(this, tsVCD, "lbTsVCD", 8, 8, 368, 13);
  Label7 = NewControl<TLabel>(this, tsVCD, "Label7", 8, 28, 380, 13);
  Label7->SetCaption(
      "仮想ＣＤの名前：  (ラック名とCD名は「/」で区切ります. 例：音楽/ジャズ）");
  edVCD = NewControl<TEdit>(this, tsVCD, "edVCD", 8, 46, 370, 21);
  tvVCD = NewControl<TTreeView>(this, tsVCD, "tvVCD", 8, 74, 370, 320);
  tvVCD->SetReadOnly(true);
  tvVCD->OnClick = [this](TObject* s) { tvVCDClick(s); };
  btVcdApply = NewControl<TButton>(this, tsVCD, "btVcdApply", 8, 400, 80, 25);
  btVcdApply->SetCaption("適用");
  btVcdApply->SetDefault(true);
  btVcdApply->OnClick = [this](TObject* s) { btVcdApplyClick(s); };
  btVCDCancel = NewControl<TButton>(this, tsVCD, "btVCDCancel", 96, 400, 80, 25);
  btVCDCancel->SetCaption("中止");
  btVCDCancel->SetModalResult(mrCancel);
  Button21 = NewControl<TButton>(this, tsVCD, "Button21", 184, 400, 80, 25);
  Button21->SetCaption("ヘルプ");
  Button21->OnClick = [this](TObject* s) { Button21Click(s); };
}

AnsiString TdgItemFilter::VcdFolder()
{
  const char drive = main_ ? main_->CurrentDriveLetter() : 0;
  const AnsiString path = main_ ? main_->VirtualCDPath("", drive) : ExeDir() + "vcd\\";
  return ExcludeTrailingBackslash(ExpandFileName(path.empty() ? ExeDir() + "vcd\\" : path));
}

void TdgItemFilter::BuildVcdTree()
{
  tvVCD->Items()->BeginUpdate();
  tvVCD->Items()->Clear();
  AddVcdFolders(tvVCD, nullptr, VcdFolder());
  tvVCD->Items()->EndUpdate();
}

AnsiString TdgItemFilter::VcdNodePath(TTreeNode* Node)
{
  AnsiString path;
  for (TTreeNode* n = Node; n; n = n->Parent())
    path = n->Text() + (path.empty() ? AnsiString() : "/" + path);
  return path;
}

TTreeNode* TdgItemFilter::FindVcdNode(const AnsiString& Text)
{
  for (int i = 0; i < tvVCD->Items()->Count(); ++i) {
    TTreeNode* node = tvVCD->Items()->Item(i);
    if (AnsiSameText(VcdNodePath(node), Text))
      return node;
  }
  return nullptr;
}

void TdgItemFilter::tsVCDShow(TObject*)
{
  SetBorderStyle(bsSizeable);
  BuildVcdTree();
  TTreeNode* node = tvVCD->Items()->Count() > 0 ? FindVcdNode(edVCD->Text()) : nullptr;
  if (node) {
    tvVCD->SetSelected(node);
    edVCD->SetText(VcdNodePath(node));
  } else {
    edVCD->SetText("新しい仮想ディスク");
  }
  edVCD->SelectAll();
  SetActiveControl(edVCD);
}

void TdgItemFilter::tvVCDClick(TObject*)
{
  TTreeNode* node = tvVCD->Selected();
  edVCD->SetText(node ? VcdNodePath(node) : AnsiString());
}

bool TdgItemFilter::CheckVirtualCDName(const AnsiString& Name)
{
  if (HasBackslashChar(Name)) {
    ShowMessage("記号 < \\ > は使えません");
    return false;
  }
  // Every name from the last up to the first must be one valid folder name; an empty one (a
  // leading "/" or two in a row) would put the disc somewhere else than the name says.
  const std::vector<AnsiString> names = SlashNames(Name);
  for (std::size_t i = names.size(); i-- > 0;)
    if (!CheckVcdName(names[i]))
      return false;
  const AnsiString root = VcdFolder();
  const AnsiString folder = root + "\\" + JoinNames(names, names.size());
  if (DirectoryExists(folder) && !FileExists(folder + "\\vcd.ini")) {
    ShowMessage(Format("選択したフォルダ < %S > はＣＤラックなので組み込めません", {Name}));
    return false;
  }
  for (std::size_t count = names.size() - 1; count > 0; --count) {
    const AnsiString enclosing = JoinNames(names, count);
    if (FileExists(root + "\\" + enclosing + "\\vcd.ini")) {
      ShowMessage(Format("仮想ＣＤ < %S > はすでに存在するので < %S > には組み込めません",
                         {enclosing, Name}));
      return false;
    }
  }
  return true;
}

void TdgItemFilter::btVcdApplyClick(TObject*)
{
  if (CheckVirtualCDName(edVCD->Text()))
    SetModalResult(mrOk);
}

void TdgItemFilter::Button21Click(TObject*)
{
  if (main_)
    main_->ShowHelpPage("professional.html", Mode == fmSilentVCD ? "umfVCDmute" : "umfVCD");
}

void TdgItemFilter::tbViewerHelpClick(TObject*)
{
  if (main_)
    main_->ShowHelpPage("operate.html", "tsCDViewer");
}
