// The title list's menu as the user opens it on the desktop: the word-order group shows its
// games, but not the watching variant of the dictation one, which the player keeps hidden. The
// title page's letter keys typed ahead while a title opens, and the window's keys typed into its
// fields.
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"

#include "mainwindow/PlayU.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class TitleMenuOnDesktop : public ProgramOnDesktop {};

namespace {

const char* const kWatchingDictation = "鑑賞しながら 対戦型：語順整序（ディクテーション）";
const char* const kDictation = "対戦型：語順整序（ディクテーション）";

// The texts of the entries of the pop-up menu shown now, the innermost one when sub-menus are open.
std::vector<std::string> ShownEntries()
{
  std::vector<std::string> texts;
  OnProgram([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
      return;
    for (QAction* a : menu->actions())
      if (a->isVisible())
        texts.push_back(FromQString(a->text()));
  });
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const char* text)
{
  for (const std::string& t : texts)
    if (t == text)
      return true;
  return false;
}

}  // namespace

TEST_F(TitleMenuOnDesktop, TheWordOrderGroupShowsNoWatchingDictation)
{
  Start(false);
  // The title list's page, with a title selected whose word-order games are offered; the menu
  // items from the title menu down to the hidden one.
  Form1->acOpenMokuji->Execute();
  TMenuItem* hidden = Form1->FindModeMenuItem("miGojunSeeDic");
  ASSERT_NE(nullptr, hidden);
  std::vector<std::string> path;
  for (TMenuItem* m = hidden->Parent(); m && m != Form1->pmTitles->Items(); m = m->Parent())
    path.insert(path.begin(), m->Name());
  bool offered = false;
  for (int i = 0; i < Form1->lvTitles->Items()->Count() && !offered; ++i) {
    Form1->lvTitles->ClearSelection();
    Form1->lvTitles->SetItemIndex(i);
    offered = hidden->Parent()->Enabled() && Form1->FindModeMenuItem("miGojunDictate")->Enabled();
  }
  ASSERT_FALSE(path.empty()) << "the hidden item is in no group of the title menu";
  ASSERT_TRUE(offered) << "no demo title offers the word-order dictation game";
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ClickOn(user, [] { return static_cast<TControl*>(Form1->tbMenu); });
    for (const std::string& name : path)
      ASSERT_TRUE(ChooseMenuEntry(user, [name]() { return Form1->FindModeMenuItem(name.c_str()); }))
          << name << " did not show; " << Desk(user);
    std::vector<std::string> shown;
    XUser::WaitFor([&] {
      shown = ShownEntries();
      return Holds(shown, kDictation);
    });
    EXPECT_TRUE(Holds(shown, kDictation)) << "the word-order group did not open";
    EXPECT_FALSE(Holds(shown, kWatchingDictation)) << "the watching dictation game is offered";
    for (size_t i = 0; i <= path.size(); ++i)
      user.Key("Escape");
  });
}

// The title page's keys typed ahead while the program is busy: "o" opens the selected title of
// the demo disc, "r" drops the title history down and "0" chooses its first entry, a title of the
// shop's disc. Whatever of that is done, the window's phrases are those of the file it names, and
// of its disc: a save can never write one title's phrases into another title's file.
TEST_F(TitleMenuOnDesktop, KeysTypedAheadWhileATitleOpensLeaveNoTitleUnderAnotherName)
{
  // The shop's disc comes after the start, which would otherwise ask which disc to open; its
  // media are put back, so that its reading does not look for them here.
  Start(false);
  AnsiString error;
  ASSERT_TRUE(MakeDemoShopDisc(ExeDir(), &error)) << error;
  ASSERT_TRUE(RenameFile(DemoShopMovedMedia(ExeDir()),
                         ExeDir() + "vcd\\" + DemoShopDiscFolder + "\\02days.wav"));
  const AnsiString numbers = DiscTitlesFolder(ExeDir(), DemoShopDiscCode) + "01numbers.qvc";
  ASSERT_TRUE(FileExists(numbers)) << numbers;
  bool ready = false;
  {
    // An earlier visit to the shop's disc left its title in the history.
    Form1->TitleHistory->MoveToTop({"--Virtual CD--", DemoShopDiscCode,
                                    AnsiString("\\") + DemoShopDiscFolder,
                                    ExtractPlayerRelativePath(numbers)});
    Form1->acOpenMokuji->Execute();
    TListView* list = Form1->lvTitles;
    for (int i = 0; i < list->Items()->Count(); ++i)
      if (list->Items()->Item(i)->Caption().find("駅で") != AnsiString::npos)
        list->SetItemIndex(i);
    list->SetFocus();
    ready = Form1->IsTitleListShown() && Form1->TitleFileName.empty() &&
            Form1->HistoryTitleFile.find("02station") != AnsiString::npos;
  }
  ASSERT_TRUE(ready) << "the title page with the station title selected and none open";
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    // The program is busy a moment: the keys wait for it, as they do on a loaded machine.
    LaterOnProgram([] { std::this_thread::sleep_for(std::chrono::milliseconds(500)); });
    user.Type("or0");
    // The opened title offers its usage modes at the end.
    XUser::WaitFor([] {
      bool shown = false;
      OnProgram([&] { shown = QApplication::activePopupWidget() && !Form1->TitleFileName.empty(); });
      return shown;
    });
    std::string file, serial, fileSerial;
    std::vector<std::string> shown, held;
    OnProgram([&] {
      file = ToUtf8(Form1->TitleFileName);
      serial = ToUtf8(Form1->DiscSerial);
      for (int i = 0; i < Form1->Package->Cards.Count(); ++i)
        shown.push_back(ToUtf8(Form1->Package->Cards.Item(i).MainText));
      TPlayPackage read;
      if (read.LoadFromFile(Form1->TitleFileName, true, 0)) {
        fileSerial = ToUtf8(read.GetHeaderValue("VolSerialNum"));
        for (int i = 0; i < read.Cards.Count(); ++i)
          held.push_back(ToUtf8(read.Cards.Item(i).MainText));
      }
    });
    user.Key("Escape");
    ASSERT_FALSE(file.empty()) << "no title open";
    EXPECT_FALSE(held.empty()) << file << " cannot be read";
    EXPECT_EQ(held, shown) << "the window names " << file << " but holds other phrases";
    EXPECT_EQ(fileSerial, serial) << file << " is open with another disc";
  });
}

// What is typed into the title list's filters (the text search, the combo of file-name filters) is
// the field's: its letters are not the title page's keys, which would close the page ("c"), open
// the selected title ("o") and drop the history down ("r"). Both keep them as their text, and the
// file-name filter then lists only the titles holding it.
TEST_F(TitleMenuOnDesktop, LettersTypedIntoTheFilterStayTheFiltersText)
{
  Start(false);
  Form1->acOpenMokuji->Execute();
  ASSERT_TRUE(Form1->IsTitleListShown());
  for (int i = 0; i < Form1->lvTitles->Items()->Count(); ++i)
    if (Form1->lvTitles->Items()->Item(i)->Caption().find("駅で") != AnsiString::npos)
      Form1->lvTitles->SetItemIndex(i);
  ASSERT_TRUE(Form1->TitleFileName.empty());
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    const std::vector<std::pair<const char*, TWinControl*>> fields = {
        {"the text search", Form1->edTextSearch}, {"the file-name filter", Form1->cbFilter}};
    for (const auto& [name, field] : fields) {
      SCOPED_TRACE(name);
      TWinControl* const aim = field;
      ClickOn(user, [aim] { return static_cast<TControl*>(aim); });
      // The keys go where the keyboard is: on a busy machine the click's focus comes later than
      // the pointer, and a letter typed before it is the title page's key.
      user.WaitPointerFree();
      bool focused = false;
      XUser::WaitFor([&] {
        OnProgram([&] {
          QWidget* const focus = QApplication::focusWidget();
          QWidget* const box = aim->Widget();
          focused = focus && box && (focus == box || box->isAncestorOf(focus));
        });
        return focused;
      });
      ASSERT_TRUE(focused) << "the field did not take the keyboard; " << Desk(user);
      if (aim == Form1->cbFilter) {
        // The filter's line shows the filter chosen: the user selects it to type over it.
        user.Key("End");
        user.Key("Home", {"Shift_L"});
      }
      user.Type("cor10");
      if (aim == Form1->edTextSearch) {
        std::string text;
        XUser::WaitFor([&] {
          OnProgram([&] { text = ToUtf8(aim->Text()); });
          return text == "cor10";
        });
        EXPECT_EQ("cor10", text);
      } else {
        // The keys are taken in once the program has had its turns after them.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        OnProgram([] {}, 20000);
        // The letters typed are the filter's text, not the row it showed: the titles are
        // filtered by them.
        std::string text, filter;
        XUser::WaitFor([&] {
          OnProgram([&] {
            text = ToUtf8(Form1->cbFilter->Text());
            filter = ToUtf8(Form1->TitleFilter);
          });
          return text == "cor10" && filter == "cor10";
        });
        EXPECT_EQ("cor10", text);
        EXPECT_EQ("cor10", filter);
      }
      bool popup = true, page = false;
      std::string open;
      OnProgram([&] {
        popup = QApplication::activePopupWidget() != nullptr;
        page = Form1->IsTitleListShown();
        open = ToUtf8(Form1->TitleFileName);
      });
      if (popup)
        user.Key("Escape");
      EXPECT_FALSE(popup) << "a menu dropped down";
      EXPECT_TRUE(page) << "the title page closed";
      EXPECT_EQ("", open) << "a title opened";
      if (!page)
        OnProgram([] { Form1->acOpenMokuji->Execute(); });
    }
  });
}

// The player's keys (Enter and "h" play, "y" plays the last second, a blank or "." pauses, "n",
// "+", ";" step on, "-", "b" step back) are the field's text where the focus is in a field with
// the phrase list shown: none of them steps, plays or is lost. From the phrase list "n" still
// steps on.
TEST_F(TitleMenuOnDesktop, ThePlayersKeysTypedIntoAFieldStayTheFieldsText)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  Form1->OpenTitleFile(title);
  Form1->SetCurrentTitle(title);
  Form1->SetPanelLayout(3);
  ASSERT_GE(Form1->lvPhrases->Items()->Count(), 3) << title;
  struct Field {
    const char* name;
    std::function<TWinControl*()> show;  // shows the field's page; the field
    bool text;                           // whether the field keeps every key as its text
  };
  const std::vector<Field> fields = {
      // The filter's change writes the filter it sets back into its line: only the commands are
      // watched there.
      {"the title list's file-name filter",
       [] {
         Form1->ShowTitleListPage();
         return static_cast<TWinControl*>(Form1->cbFilter);
       },
       false},
      {"the text search",
       [] {
         Form1->ShowTitleListPage();
         return static_cast<TWinControl*>(Form1->edTextSearch);
       },
       true},
      // The times are typed while they are edited (the steps keep still then); a number takes
      // only its digits and signs.
      {"the edit page's start seconds",
       [] {
         Form1->pcControl->SetActivePage(Form1->tsFrame);
         Form1->SetTimeEditMode(true);
         return static_cast<TWinControl*>(Form1->seStartSec);
       },
       false},
      {"the track titles",
       [] {
         Form1->SetTimeEditMode(false);
         Form1->pcControl->SetActivePage(Form1->TabSheet1);
         return static_cast<TWinControl*>(Form1->mmEditTrackTitles);
       },
       true},
  };
  // What each key types.
  const std::vector<std::string> keys = {"h", "y", " ", ".", "n", "+", ";", "-", "b", "\n"};
  const auto row = [] {
    int r = -1;
    OnProgram([&] { r = Form1->lvPhrases->ItemIndex(); });
    return r;
  };
  const auto plays = [this] {
    int n = 0;
    OnProgram([&] { n = sim->Engine().PlayCommands(); });
    return n;
  };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    for (const Field& f : fields) {
      SCOPED_TRACE(f.name);
      TWinControl* field = nullptr;
      OnProgram([&] {
        field = f.show();
        field->SetText("");
        Form1->lvPhrases->ClearSelection();
        Form1->lvPhrases->SetItemIndex(1);
      });
      ASSERT_TRUE(field);
      ClickOn(user, [field] { return static_cast<TControl*>(field); });
      user.WaitPointerFree();
      const int played = plays();
      std::string typed;
      for (const std::string& key : keys) {
        const std::string name = key == "\n" ? "Return" : key;
        if (key == "\n")
          user.Key("Return");
        else
          user.Type(key);
        typed += key;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        OnProgram([] {}, 20000);
        EXPECT_EQ(1, row()) << "\"" << name << "\" moved the phrase list";
        EXPECT_EQ(played, plays()) << "\"" << name << "\" played";
        if (!f.text)
          continue;
        std::string text;
        OnProgram([&] {
          for (char c : ToUtf8(field->Text()))
            if (c != '\r')
              text += c;
        });
        // A line has no place for a line break.
        std::string expected = typed;
        if (!dynamic_cast<TMemo*>(field))
          expected.erase(std::remove(expected.begin(), expected.end(), '\n'), expected.end());
        EXPECT_EQ(expected, text) << "after \"" << name << "\"";
      }
    }
    // The same key from the phrase list steps on.
    OnProgram([] {
      Form1->pcControl->SetActivePage(Form1->tsFrame);
      Form1->lvPhrases->SetFocus();
      Form1->lvPhrases->ClearSelection();
      Form1->lvPhrases->SetItemIndex(1);
    });
    ASSERT_TRUE(XUser::WaitFor([] {
      bool focused = false;
      OnProgram([&] { focused = Form1->ActiveControl() == Form1->lvPhrases; });
      return focused;
    })) << "the phrase list does not take the focus";
    user.Key("n");
    EXPECT_TRUE(XUser::WaitFor([&] { return row() == 2; })) << "\"n\" did not step on";
  });
}
