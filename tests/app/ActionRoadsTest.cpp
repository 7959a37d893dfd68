// Every action of every window has a road a user can take: a menu item of one of the windows'
// menus, a control on a form, a shortcut its form hears, or a caller that runs it by name. The
// few left without one are listed with the reason their window gives for it.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "dialogue/dlgMask.h"
#include "launcher/ContentsTable.h"
#include "launcher/DicUser.h"
#include "launcher/Launcher.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Actions that stay without a road, each with the words of its window's description that leave
// it so: what the description says of the action names no menu, button or key for it.
const std::map<std::string, std::string> kWithoutRoad = {
    // The main window.
    {"acLVPhraseStyle", "the page-editing tools ... and the actions acUnitePhrasesA, acDelPause, "
                        "acLVPhraseStyle are enabled only ..."},
    {"acSelTitleRepeat", "acSelTitleRepeat is hidden"},
    {"acDelInstalledQVZ", "acDelInstalledQVZ hidden and disabled"},
    {"acTextStyle", "(named by no Part)"},
    {"acShowChange", "acShowChange: when a top-level window captioned \"Demonstration of How to "
                     "Use Orva\" exists, bring it to the foreground; else acHowDemoOpen"},
    {"acItemTop", "the list-font and item-move actions acListFontBig, acListFontSmall, acItemTop, "
                  "acItemBottom are disabled"},
    {"acItemBottom", "the list-font and item-move actions acListFontBig, acListFontSmall, "
                     "acItemTop, acItemBottom are disabled"},
    {"acSelBackup", "TForm1.acSelBackupExecute: handler of acSelBackup; no effect"},
    // The monitor.
    {"acEidt", "acEditToSave (更新) and acEidt (編集) have no effect of their own"},
    {"acBoardZoomUp", "acBoardZoomUp, acBoardZoomDown (disabled and invisible in the form)"},
    {"acBoardZoomDown", "acBoardZoomUp, acBoardZoomDown (disabled and invisible in the form)"},
};

// The monitor's function-key bar: "the speed button "sbFunc" + i ... gets the action whose
// shortcut text is prefix + i, or, when none, loses its action, click handler, caption, glyph and
// hint". Such a blank key shows no caption and offers nothing to press.
bool IsBlankFunctionKey(const TControl* c)
{
  const auto* client = dynamic_cast<const TActionClient*>(c);
  return c->Name().rfind("sbFunc", 0) == 0 && c->Caption().empty() && !(client && client->Action());
}

// Buttons and menu entries a user sees and may press that carry neither a handler nor an action,
// each with the words of its window's description that leave it so.
const std::map<std::string, std::string> kWithoutEffect = {
    // The item filter: pages of no mode, never shown.
    {"btNetLoadConnect", "The page of mode 1 (tsNetLoad, caption \"タイトルをネットからインストール\", "
                         "with the buttons \"接続\" and \"閉じる\") is never requested."},
    {"SpeedButton2", "The pages tsKarutatori, tsChangeTrackNum and tsVideoHide belong to no mode."},
    // The trapping page: a swatch that shows the colour new blanks take.
    {"sbTrappingColor", "The current colour: the font colour of the swatch button "
                        "sbTrappingColor."},
};

// The program's sources, read once, with the lines on which each name stands.
struct Sources {
  std::vector<std::string> lines;
  std::map<std::string, std::vector<std::size_t>> at;
};

bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

const Sources& ProgramSources()
{
  static const Sources sources = [] {
    Sources out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ORVA_SOURCE_DIR)) {
      if (e.path().extension() != ".cpp")
        continue;
      std::ifstream in(e.path());
      for (std::string line; std::getline(in, line);) {
        for (std::size_t i = 0; i < line.size();) {
          if (!IdentChar(line[i])) {
            ++i;
            continue;
          }
          std::size_t j = i;
          while (j < line.size() && IdentChar(line[j]))
            ++j;
          auto& lines = out.at[line.substr(i, j - i)];
          if (lines.empty() || lines.back() != out.lines.size())
            lines.push_back(out.lines.size());
          i = j;
        }
        out.lines.push_back(line);
      }
    }
    return out;
  }();
  return sources;
}

bool Has(const std::string& line, const std::string& s) { return line.find(s) != std::string::npos; }

// Where the name stands on the line as a whole word, or npos.
std::size_t WordAt(const std::string& line, const std::string& name)
{
  for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1))
    if ((at == 0 || !IdentChar(line[at - 1])) &&
        (at + name.size() == line.size() || !IdentChar(line[at + name.size()])))
      return at;
  return std::string::npos;
}

// Some code runs the action or links it when it is needed: its Execute, its handler called
// outside the line that wires it (wiring hands the handler over in a lambda or by member
// pointer), a key table's entry, a control or a menu item made for it on the way.
bool RunByName(const std::string& name)
{
  const Sources& src = ProgramSources();
  const std::string handler = name + "Execute";
  if (src.at.count(handler))
    for (std::size_t i : src.at.at(handler)) {
      const std::string& line = src.lines[i];
      const std::size_t at = WordAt(line, handler);
      if (at == std::string::npos || line.compare(at + handler.size(), 1, "(") != 0)
        continue;
      if ((at >= 2 && line.compare(at - 2, 2, "::") == 0) || Has(line, "[this]") ||
          Has(line, "[=") || Has(line, "[&") || Has(line, "OnExecute"))
        continue;
      return true;
    }
  if (src.at.count(name))
    for (std::size_t i : src.at.at(name)) {
      const std::string& line = src.lines[i];
      const std::size_t at = WordAt(line, name);
      if (at == std::string::npos)
        continue;
      // A table that names the action only as text, to be found by that name.
      const std::string quoted = "\"" + name + "\"";
      if (Has(line, quoted) && !Has(line, "NewAction(")) {
        std::size_t words = 0, texts = 0;
        for (std::size_t p = line.find(name); p != std::string::npos; p = line.find(name, p + 1))
          if ((p == 0 || !IdentChar(line[p - 1])) &&
              (p + name.size() == line.size() || !IdentChar(line[p + name.size()])))
            ++words;
        for (std::size_t p = line.find(quoted); p != std::string::npos; p = line.find(quoted, p + 1))
          ++texts;
        if (words == texts)
          return true;
      }
      const std::string after = line.substr(at + name.size());
      const std::string before = line.substr(0, at);
      if (after.rfind("->Execute(", 0) == 0)
        return true;
      if (Has(before, "RunAction<") && after.rfind(">", 0) == 0)
        return true;
      if (after.rfind(")", 0) == 0 &&
          (Has(before, "SetAction(") || Has(before, "NewMenuItem(")))
        return true;
      // Handed by name to a helper that makes its button or menu entry or runs it (a key
      // table, a hover timer), or a row of a table of controls made for their actions; not
      // the line that makes the action, nor one that only sets states.
      // Also the choice of the action a variable then runs ("a = b ? acX : acY", "sel(&acX)").
      const auto ends = [&before](const char* s) {
        const std::size_t n = std::strlen(s);
        return before.size() >= n && before.compare(before.size() - n, n, s) == 0;
      };
      const bool argument = (ends("(") && !ends("if (")) || ends(".") || ends(", ") ||
                            ends("(&") || ends("? ") || ends(": ") || ends("= ");
      // A choice broken over lines ends the line with its chosen action.
      const bool argumentEnds = after.rfind(")", 0) == 0 || after.rfind(",", 0) == 0 ||
                                after.rfind(" :", 0) == 0 || after.rfind(";", 0) == 0 ||
                                (after.empty() && ends("? "));
      if (argument && argumentEnds && !Has(line, "\"" + name + "\"") &&
          !Has(line, "for (TAction") && !Has(line, "Enable") && !Has(line, "SetVisible") &&
          !Has(line, "ShowAction") && !Has(line, "SetChecked"))
        return true;
    }
  return false;
}

void Walk(TComponent* c, std::vector<TActionList*>& lists, std::set<const TMenuItem*>& roots)
{
  if (auto* list = dynamic_cast<TActionList*>(c))
    lists.push_back(list);
  if (auto* menu = dynamic_cast<TMenu*>(c))
    roots.insert(menu->Items());
  for (int i = 0; i < c->ComponentCount(); ++i)
    Walk(c->Components(i), lists, roots);
}

bool InMenu(const TMenuItem* item, const std::set<const TMenuItem*>& roots)
{
  while (item->Parent())
    item = item->Parent();
  return roots.count(item) > 0;
}

bool OnForm(const TControl* c)
{
  for (; c; c = c->Parent())
    if (dynamic_cast<const TCustomForm*>(c))
      return true;
  return false;
}

// The road of an action, or "" when it has none.
std::string RoadOf(TAction* a, const std::set<const TMenuItem*>& roots)
{
  for (TActionClient* client : a->Clients()) {
    if (auto* item = dynamic_cast<TMenuItem*>(client)) {
      if (InMenu(item, roots))
        return "menu";
    } else if (auto* control = dynamic_cast<TControl*>(client)) {
      if (OnForm(control))
        return "control";
    }
  }
  if (a->ShortCut() != 0 && a->ActionList() &&
      dynamic_cast<TCustomForm*>(a->ActionList()->Owner()))
    return "shortcut";
  if (RunByName(a->Name()))
    return "code";
  return "";
}

class WindowFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
};

class ActionRoads : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  WindowFactory windows;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, true)); }
  void TearDown() override { CloseRealWindows(); }
};

TEST_F(ActionRoads, EveryActionOfEveryWindowHasARoad)
{
  std::unique_ptr<TfrmDiaologue> dialogue(NewForm<TfrmDiaologue>(nullptr, Form1, dlgMonitor));
  std::unique_ptr<TdgItemFilter> filter(NewForm<TdgItemFilter>(nullptr, Form1, dlgMonitor));
  std::unique_ptr<ISearchWindow> search = NewSearchWindow(nullptr, Form1, dlgMonitor);
  std::unique_ptr<ILauncher> launcher = NewLauncher(nullptr, Form1);
  std::unique_ptr<TfrmDicUser> users(NewForm<TfrmDicUser>(nullptr, Form1));
  const std::vector<std::pair<const char*, TComponent*>> windows = {
      {"main window", Form1},
      {"monitor", dlgMonitor},
      {"dialogue window", dialogue.get()},
      {"item filter", filter.get()},
      {"search window", SearchFormOf(search.get())},
      {"launcher", LauncherFormOf(launcher.get())},
      {"launcher's user list", users.get()},
  };
  // A window's menus may hold another window's actions: every menu counts for every action.
  std::vector<std::vector<TActionList*>> lists(windows.size());
  std::set<const TMenuItem*> roots;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    ASSERT_NE(nullptr, windows[i].second) << windows[i].first;
    Walk(windows[i].second, lists[i], roots);
  }
  int seen = 0;
  std::set<std::string> withoutRoad;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    for (TActionList* list : lists[i]) {
      for (int k = 0; k < list->ActionCount(); ++k) {
        TAction* a = list->Actions(k);
        ++seen;
        if (!RoadOf(a, roots).empty())
          continue;
        withoutRoad.insert(a->Name());
        EXPECT_TRUE(kWithoutRoad.count(a->Name()))
            << windows[i].first << ": " << a->Name() << " " << a->Caption() << " has no road";
      }
    }
  }
  EXPECT_GT(seen, 0);
  // An action given a road leaves the table.
  for (const auto& entry : kWithoutRoad)
    EXPECT_TRUE(withoutRoad.count(entry.first))
        << entry.first << " has a road (or is no action of any window) yet stands in the table";
}

// What pressing the control or choosing the entry runs: its handler, or an action with one.
bool ActsWhenPressed(TControl* c)
{
  if (c->OnClick || c->OnMouseDown || c->OnMouseUp || c->OnDblClick)
    return true;
  // An action has its own road test; some get their handler when their page first shows.
  if (auto* client = dynamic_cast<TActionClient*>(c))
    if (client->Action())
      return true;
  if (auto* b = dynamic_cast<TButton*>(c))
    return b->ModalResult() != mrNone;
  if (auto* t = dynamic_cast<TToolButton*>(c))
    return t->DropdownMenu() != nullptr;
  return false;
}

bool IsPressable(TComponent* c)
{
  if (auto* t = dynamic_cast<TToolButton*>(c))
    return t->Style() != tbsSeparator && t->Style() != tbsDivider && t->Visible() && t->Enabled();
  if (dynamic_cast<TSpeedButton*>(c) || dynamic_cast<TButton*>(c)) {
    auto* control = static_cast<TControl*>(dynamic_cast<TControl*>(c));
    return control->Visible() && control->Enabled() && OnForm(control) &&
           !IsBlankFunctionKey(control);
  }
  return false;
}

void CollectPressable(TComponent* c, std::vector<TControl*>& controls, std::vector<TMenu*>& menus)
{
  if (IsPressable(c))
    controls.push_back(dynamic_cast<TControl*>(c));
  // The mode tree's source is a menu never shown: its entries become the nodes of a tree. A
  // main menu shows no bar of its own here, but its entries are reached by their shortcuts and
  // copied into the windows' pop-up menus: each must act as well.
  if (auto* menu = dynamic_cast<TMenu*>(c); menu && menu->Name() != "pmVondelerMode")
    menus.push_back(menu);
  for (int i = 0; i < c->ComponentCount(); ++i)
    CollectPressable(c->Components(i), controls, menus);
}

void CollectEntries(const TMenuItem* item, std::vector<const TMenuItem*>& out)
{
  for (int i = 0; i < item->Count(); ++i) {
    const TMenuItem* sub = item->Items(i);
    if (!sub->Visible() || !sub->Enabled() || sub->Caption() == "-")
      continue;
    if (sub->Count() > 0)
      CollectEntries(sub, out);
    else
      out.push_back(sub);
  }
}

// A control of a dialogue window that its kind shows: on no page, or on the page its page
// control shows.
bool OnShownPages(const TControl* c)
{
  for (; c; c = c->Parent())
    if (auto* sheet = dynamic_cast<const TTabSheet*>(c))
      if (sheet->PageControl() && sheet->PageControl()->ActivePage() != sheet)
        return false;
  return true;
}

// Every button and menu entry that shows and can be pressed does something: it has a handler,
// or an action that has one. The dialogue window is walked in each of its kinds as it shows,
// on the word title as its callers give it.
TEST_F(ActionRoads, EveryShownButtonAndMenuEntryOfEveryWindowActs)
{
  std::unique_ptr<TdgItemFilter> filter(NewForm<TdgItemFilter>(nullptr, Form1, dlgMonitor));
  std::unique_ptr<ISearchWindow> search = NewSearchWindow(nullptr, Form1, dlgMonitor);
  std::unique_ptr<ILauncher> launcher = NewLauncher(nullptr, Form1);
  std::unique_ptr<TfrmDicUser> users(NewForm<TfrmDicUser>(nullptr, Form1));
  const std::vector<std::pair<const char*, TComponent*>> windows = {
      {"main window", Form1},
      {"monitor", dlgMonitor},
      {"item filter", filter.get()},
      {"search window", SearchFormOf(search.get())},
      {"launcher", LauncherFormOf(launcher.get())},
      {"launcher's user list", users.get()},
  };
  int seen = 0;
  std::set<std::string> withoutEffect;
  const auto walkWindow = [&](const std::string& where, TComponent* window, bool shownOnly) {
    std::vector<TControl*> controls;
    std::vector<TMenu*> menus;
    CollectPressable(window, controls, menus);
    std::vector<const TMenuItem*> entries;
    for (TMenu* menu : menus) {
      // A pop-up menu is seen as it opens: its handler fills and sets its entries first.
      if (auto* popup = dynamic_cast<TPopupMenu*>(menu); popup && popup->OnPopup) {
        ModalResponder quiet;
        popup->OnPopup(popup);
      }
      CollectEntries(menu->Items(), entries);
    }
    const auto check = [&](const std::string& name, const AnsiString& caption, bool acts) {
      ++seen;
      if (acts)
        return;
      withoutEffect.insert(name);
      EXPECT_TRUE(kWithoutEffect.count(name))
          << where << ": " << name << " \"" << caption.c_str() << "\" does nothing";
    };
    for (TControl* c : controls) {
      if (shownOnly && !(c->Showing() && OnShownPages(c)))
        continue;
      check(c->Name(), c->Caption(), ActsWhenPressed(c));
    }
    for (const TMenuItem* item : entries)
      check(item->Name(), item->Caption(),
            item->OnClick || item->Action() ||
                item->Caption() == "キャンセル");  // closing the menu is all it does
  };
  // Walked with the disc read, and again with a title open and its phrases in hand (the
  // page-editing tools are offered then).
  const auto walk = [&](const char* state) {
    for (const auto& window : windows) {
      ASSERT_NE(nullptr, window.second) << window.first;
      walkWindow(std::string(state) + ", " + window.first, window.second, false);
    }
  };
  walk("disc read");
  Form1->lvTitles->SetItemIndex(1);
  Form1->PlaySelectedTitle();
  ASSERT_TRUE(Form1->DataState & dstTitleOpen);
  Form1->acStop->Execute();
  clock.Advance(200);
  Form1->SetPlaySource(2);
  walk("title open");

  // The dialogue window in each kind, walked while it shows; any box it opens meanwhile is
  // closed.
  const int kinds[] = {dkMask,          dkKaruta,         dkSelPlay,      dkMessageDlg,
                       dkSelDicUser,    dkVoiceTraining,  dkGatherCard,   dkRenameInput,
                       dkNewFolderInput, dkWordsWords,    dkConsultWords, dkTrapping,
                       dkReading,       dkReadList,       dkNervous,      dkNervousMatching,
                       dkNervousUncalled, dkCrossToPic,   dkPoster,       dkSpeed,
                       dkHojuwWrite};
  std::set<int> walked;
  const TModalHook previous = SetModalHook([&](TCustomForm& f) {
    auto* d = dynamic_cast<TfrmDiaologue*>(&f);
    if (d && !walked.count(d->Kind)) {
      walked.insert(d->Kind);
      walkWindow("dialogue window of kind " + std::to_string(d->Kind), d, true);
    }
    return int(mrCancel);
  });
  const TPopupMenuHook previousPopup = SetPopupMenuHook(
      [](TPopupMenu&, int, int) -> TMenuItem* { return nullptr; });
  for (int kind : kinds) {
    std::unique_ptr<IDialogueWindow> d = this->windows.NewDialogue(Form1);
    d->SetUsingMode(umListen);
    d->SetCards(&Form1->Package->Cards);
    d->SetPackage(Form1->Package);
    if (kind == dkMessageDlg) {
      d->SetCaption("確認");
      d->SetMessageText("この作品を閉じます。よろしいですか？");
      d->SetButtons(3);
    }
    d->SetDialogueKind(kind);
    d->ShowModal();
    EXPECT_TRUE(walked.count(kind)) << "the dialogue window of kind " << kind << " did not show";
  }
  SetPopupMenuHook(previousPopup);
  SetModalHook(previous);

  EXPECT_GT(seen, 0);
  for (const auto& entry : kWithoutEffect)
    EXPECT_TRUE(withoutEffect.count(entry.first))
        << entry.first << " acts (or is no button or entry shown) yet stands in the table";
}

}  // namespace
