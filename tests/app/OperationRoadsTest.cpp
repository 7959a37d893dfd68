// Operations of the main window that the user reaches by its menus, buttons and keys, on the real
// windows joined as the program joins them.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "foundation/controls/PointHelp.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/QtGfx.h"
#include "platform/sys/Application.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/title/PlayPackage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class OperationRoads : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeWindowFactory windows;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false)); }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }

  void OpenTitle(int row)
  {
    F().lvTitles->SetItemIndex(row);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    F().acStop->Execute();
    clock.Advance(200);
  }
  // The open title's first phrase deleted as the user deletes one: the title is unsaved.
  void EditTheTitle()
  {
    F().Show();
    F().pcPlayerList->SetActivePage(F().tsPhrSheet);
    F().SetActiveControl(F().lvPhrases);
    F().lvPhrases->ClearSelection();
    F().lvPhrases->Items()->Item(0)->SetSelected(true);
    ModalResponder r;
    r.ExpectResult("", mrYes);
    F().acDelList->Execute();
    ASSERT_TRUE(F().IsTitleModified());
  }
};

TMenuItem* ItemCaptioned(TMenuItem* items, const AnsiString& caption)
{
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Caption() == caption)
      return items->Items(i);
  return nullptr;
}

// The program ends from its system menu and from the title bar's button, each through the
// window's close: unsaved work is asked about first, and Cancel keeps the program and the edit.
TEST_F(OperationRoads, QuittingAsksAboutUnsavedWorkAndEndsTheProgram)
{
  TMenuItem* quit = ItemCaptioned(F().pmMain->Items(), "終わる(&X)");
  ASSERT_NE(nullptr, quit);
  EXPECT_TRUE(quit->Visible());
  EXPECT_TRUE(quit->Enabled());
  auto* close = dynamic_cast<TSpeedButton*>(F().FindComponent("sbClose"));
  ASSERT_NE(nullptr, close);
  EXPECT_TRUE(close->Visible());
  EXPECT_EQ(F().cbTitle, close->Parent());

  ASSERT_NO_FATAL_FAILURE(OpenTitle(1));
  ASSERT_NO_FATAL_FAILURE(EditTheTitle());
  TApplication app;
  TApplication* saved = Application;
  Application = &app;
  TCustomForm* savedMain = MainForm();
  SetMainForm(Form1);
  struct Restore {
    TApplication* app;
    TCustomForm* main;
    ~Restore()
    {
      Application = app;
      SetMainForm(main);
    }
  } restore{saved, savedMain};

  // From the system menu, as the user opens it from its button.
  {
    ModalResponder r;
    r.ExpectPopupItem(quit->Name());
    r.ExpectResult("", mrCancel);
    F().sbMainMenu->Click();
    ASSERT_EQ(1u, r.Messages().size());
    EXPECT_NE(AnsiString::npos, r.Messages()[0].find("ファイルが編集されています。保存しますか？"));
  }
  EXPECT_FALSE(app.Terminated());
  EXPECT_TRUE(F().IsTitleModified());

  // From the title bar's button: "No" drops the edit and ends the program.
  {
    ModalResponder r;
    r.ExpectResult("", mrNo);
    close->Click();
    EXPECT_EQ(1u, r.Messages().size());
  }
  EXPECT_TRUE(app.Terminated());
}

// Ctrl+V typed into the title list's filter box pastes there; the window's own Ctrl+V (making a
// virtual track of the selected phrases) is not run from the box.
TEST_F(OperationRoads, TheClipboardKeysInTheTitleFilterBoxEditItsText)
{
  ASSERT_NO_FATAL_FAILURE(OpenTitle(1));
  ASSERT_EQ(ShortCut('V', TShiftState() << ssCtrl), F().acMakeVTrack->ShortCut());
  int made = 0;
  F().acMakeVTrack->OnExecute = [&made](TObject*) { ++made; };
  Clipboard()->SetAsText("station");
  F().cbFilter->SetText("");
  // What the box holds when it tells of its change (the filter then takes a choice of its own).
  AnsiString typed;
  F().cbFilter->OnChange = [&typed](TObject*) { typed = Form1->cbFilter->Text(); };
  auto* edit = static_cast<QComboBox*>(F().cbFilter->Widget())->lineEdit();
  ASSERT_NE(nullptr, edit);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
  QCoreApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(edit, &release);
  EXPECT_EQ(0, made);
  EXPECT_EQ("station", typed);

  // The same key in the phrase list still makes the virtual track.
  SendKeyDown(F().lvPhrases, 'V', TShiftState() << ssCtrl);
  EXPECT_EQ(1, made);
}

// Trapping chosen from the title list's pop-up opens the one selected title first and sets up
// that title's traps, whatever title was open before.
TEST_F(OperationRoads, TrappingFromTheTitleListWorksOnTheSelectedTitle)
{
  ASSERT_NO_FATAL_FAILURE(OpenTitle(1));
  const AnsiString open = F().TitleFileName;
  F().lvTitles->ClearSelection();
  TListItem* row = F().lvTitles->Items()->Item(2);
  row->SetSelected(true);
  const AnsiString chosen = F().TitleListFolder + row->SubItems()->Strings(3);
  ASSERT_FALSE(SameFileName(open, chosen));
  windows.Calls.clear();
  // The learner leaves the trapping window without a change.
  windows.ModalResult = mrCancel;
  {
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
      for (int i = 0; i < menu.Items()->Count(); ++i) {
        TMenuItem* item = menu.Items()->Items(i);
        if (item->Caption() == "トラップの設定(&T)") {
          EXPECT_TRUE(item->Visible() && item->Enabled());
          return item;
        }
      }
      ADD_FAILURE() << "no trapping entry";
      return nullptr;
    });
    F().tbMenu->Click();
  }
  EXPECT_TRUE(SameFileName(F().TitleFileName, chosen)) << F().TitleFileName.c_str();
  EXPECT_NE(windows.Calls.end(),
            std::find(windows.Calls.begin(), windows.Calls.end(), "Dialogue.ShowModal"));

  // With two titles selected it is not offered.
  F().lvTitles->ClearSelection();
  F().lvTitles->Items()->Item(1)->SetSelected(true);
  F().lvTitles->Items()->Item(2)->SetSelected(true);
  ASSERT_EQ(2, F().lvTitles->SelCount());
  ModalResponder r;
  r.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
    for (int i = 0; i < menu.Items()->Count(); ++i) {
      if (menu.Items()->Items(i)->Caption() == "トラップの設定(&T)") {
        EXPECT_FALSE(menu.Items()->Items(i)->Visible());
      }
    }
    return nullptr;
  });
  F().tbMenu->Click();
}

// Point help is switched on from the caption line and from the title list's bar.
TEST_F(OperationRoads, PointHelpStartsFromItsButtons)
{
  for (const char* name : {"sbPoinHelp", "sbPoinHelp2"}) {
    auto* button = dynamic_cast<TSpeedButton*>(F().FindComponent(name));
    ASSERT_NE(nullptr, button) << name;
    EXPECT_TRUE(button->Visible()) << name;
    EXPECT_EQ("ポイントヘルプ（ポイントしたボタンの解説をひらく）", button->Hint());
    ASSERT_FALSE(F().PointHelp->Active());
    button->Click();
    EXPECT_TRUE(F().PointHelp->Active()) << name;
    F().PointHelp->SetActive(false);
  }
}

// The main text's face and style come from the font list; its size stays.
TEST_F(OperationRoads, TheMainTextFontIsChosenFromTheFontList)
{
  TFont before;
  dlgMonitor->GetBoxFont("MainEdit", before);
  ASSERT_FALSE(before.Style().Contains(fsBold));
  ModalResponder r;
  r.ExpectPopupItem("miFont");
  r.Expect("TFontDialogForm", [](FormDriver& f) {
    f.SetChecked("Bold", true);
    f.Click("OK");
    return mrNone;
  });
  F().tbTool->Click();
  for (const char* box : {"MainEdit", "AnswerEdit"}) {
    TFont after;
    dlgMonitor->GetBoxFont(box, after);
    EXPECT_TRUE(after.Style().Contains(fsBold)) << box;
  }
  TFont main;
  dlgMonitor->GetBoxFont("MainEdit", main);
  EXPECT_EQ(before.Size(), main.Size());
}

// Showing the virtual-track page selects its first track and offers the time edit.
TEST_F(OperationRoads, TheVirtualTrackPageShowsWithItsFirstTrackSelected)
{
  bool found = false;
  for (int row = 0; row < F().lvTitles->Items()->Count() && !found; ++row) {
    F().pcPlayerList->SetActivePage(F().tsPhrSheet);
    ASSERT_NO_FATAL_FAILURE(OpenTitle(row));
    found = F().lvVCDTrack->Items()->Count() > 0;
  }
  ASSERT_TRUE(found) << "a demo title with virtual tracks";
  F().lvVCDTrack->SetItemIndex(-1);
  F().acEditPlayTime->SetEnabled(false);
  F().pcPlayerList->SetActivePage(F().tsVCDTrack);
  EXPECT_EQ(0, F().lvVCDTrack->ItemIndex());
  EXPECT_TRUE(F().acEditPlayTime->Enabled());
  EXPECT_FALSE(F().acEditCancel->Enabled());
}

// The item lists show their columns with their captions and their rows' marks; the virtual
// tracks keep their texts readable through the edit mode's switches.
TEST_F(OperationRoads, TheItemListsShowTheirColumnsAndMarks)
{
  const std::vector<AnsiString> tracks = {"ﾄﾗｯｸ", "時間", "タイトル", "ﾘｱﾙﾄﾗｯｸ"};
  ASSERT_EQ(static_cast<int>(tracks.size()), F().lvCDTrack->Columns()->Count());
  for (int i = 0; i < F().lvCDTrack->Columns()->Count(); ++i)
    EXPECT_EQ(tracks[static_cast<std::size_t>(i)], F().lvCDTrack->Column(i)->Caption());
  for (TListView* lv : {F().lvPhrases, F().lvVCDTrack, F().lvCDTrack, F().lvForPlay})
    EXPECT_EQ(F().ilTitles, lv->SmallImages()) << lv->Name().c_str();
  // Number, start, end and two texts: the texts are what a row shows of its track.
  ASSERT_EQ(5, F().lvVCDTrack->Columns()->Count());
  for (bool edit : {true, false}) {
    F().SetEditMode(edit);
    EXPECT_GT(F().lvVCDTrack->Column(3)->Width(), 1) << edit;
    EXPECT_GT(F().lvVCDTrack->Column(4)->Width(), 1) << edit;
  }
}

// The tools menu does not offer the data disc's installation, which is offered nowhere.
TEST_F(OperationRoads, TheToolsMenuOffersNoDataDiscInstallation)
{
  ModalResponder r;
  r.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
    for (int i = 0; i < menu.Items()->Count(); ++i) {
      const TMenuItem* item = menu.Items()->Items(i);
      if (item->Caption() == "Quodiscをハードディスクにインストールする(&I)") {
        EXPECT_FALSE(item->Visible());
        EXPECT_FALSE(item->Enabled());
      }
    }
    return nullptr;
  });
  F().tbTool->Click();
}


// The title menu offers a title's games only when the selected title has word cards for them,
// hides the watching variant of the dictation word order, and offers nothing with no row selected.
TEST_F(OperationRoads, TheTitleMenuOffersTheModesOfTheSelectedTitle)
{
  auto mi = [this](const char* name) { return F().FindModeMenuItem(name); };
  ASSERT_NE(nullptr, mi("miSpeed"));
  ASSERT_NE(nullptr, mi("miKarutatori"));
  ASSERT_NE(nullptr, mi("miKotoba"));
  EXPECT_EQ(F().pmTitles->Items(), mi("miKotoba")->Parent());
  EXPECT_EQ(mi("miKotoba"), mi("miSpeed")->Parent());
  int withCards = -1;
  int without = -1;
  for (int i = 0; i < F().lvTitles->Items()->Count(); ++i) {
    TPlayPackage pkg;
    pkg.LoadFromFile(F().TitleListFolder + F().lvTitles->Items()->Item(i)->SubItems()->Strings(3),
                     true, 0);
    (pkg.HasKarutatoriCards() ? withCards : without) = i;
  }
  ASSERT_GE(withCards, 0);
  ASSERT_GE(without, 0);
  struct Case {
    int Row;
    bool Games;
  };
  for (const Case& c : {Case{withCards, true}, Case{without, false}, Case{withCards, true}}) {
    F().lvTitles->ClearSelection();
    F().lvTitles->SetItemIndex(c.Row);
    for (const char* n : {"miKarutatori", "miSpeed", "miWordPicEng"})
      EXPECT_EQ(c.Games, mi(n)->Enabled()) << n << " row " << c.Row;
    EXPECT_FALSE(mi("miGojunSeeDic")->Visible());
    EXPECT_FALSE(mi("miGojunSeeDic")->Enabled());
  }
  // The group holding an offered game is offered with it.
  EXPECT_TRUE(mi("miKotoba")->Enabled());
  F().lvTitles->ClearSelection();
  ASSERT_EQ(0, F().lvTitles->SelCount());
  std::vector<AnsiString> offered;
  std::function<void(TMenuItem*)> walk = [&](TMenuItem* parent) {
    for (int i = 0; i < parent->Count(); ++i) {
      TMenuItem* item = parent->Items(i);
      if (TForm1::UsingModeOfName(item->Hint()) > 0 && item->Enabled())
        offered.push_back(item->Name());
      walk(item);
    }
  };
  walk(F().pmTitles->Items());
  EXPECT_TRUE(offered.empty()) << offered.front();
  EXPECT_FALSE(mi("miKotoba")->Enabled());
}

// The sound writer's field shows its prompt above it from the moment it is shown.
TEST_F(OperationRoads, TheSoundWriterShowsItsPromptBeforeTheFieldIsEntered)
{
  OpenTitle(1);
  F().Show();
  F().pcPlayerList->SetActivePage(F().tsPhrSheet);
  auto* writer = dynamic_cast<TMenuItem*>(F().FindComponent("miSoundWriter"));
  ASSERT_NE(nullptr, writer);
  writer->Click();
  ASSERT_TRUE(F().pnPhraseText->Visible());
  EXPECT_EQ(" ↓ ここに入力をはじめると自動的に再生を繰り返す", F().lbSWMessage->Caption());
  EXPECT_FALSE(F().sbSW_KeyHelp->Visible());
}

// Text typed into the sound writer's field, then the title page's とじる: the list hides the field
// and its question comes. Once answered, the main window keeps the keyboard (the monitor, shown by
// the item's play, is not handed it on the way to hide the main window), the title page comes
// back with its とじる, and the field shows the item as it stays: text let go by いいえ is not
// left there as if it were the item's.
TEST_F(OperationRoads, TheSoundWritersQuestionAsTheListClosesKeepsTheMainWindowAndShowsTheItemAsItStays)
{
  OpenTitle(1);
  F().Show();
  F().Activate();
  QApplication::setActiveWindow(F().Widget());
  F().pcPlayerList->SetActivePage(F().tsPhrSheet);
  auto* writer = dynamic_cast<TMenuItem*>(F().FindComponent("miSoundWriter"));
  ASSERT_NE(nullptr, writer);
  writer->Click();
  for (const int answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer == mrYes ? "はい" : "いいえ");
    F().ShowTitleListPage();
    F().SetPanelLayout(3);
    ASSERT_TRUE(F().tbCloseTitleList->Showing());
    F().edPhraseText->SetFocus();
    ASSERT_TRUE(F().edPhraseText->Focused());
    ASSERT_TRUE(dlgMonitor->Visible()) << "the item's play shows the monitor";
    F().acStop->Execute();
    clock.Advance(200);
    const int item = F().WriterItem();
    ASSERT_GE(item, 0);
    const AnsiString had = F().Package->Cards.Item(item).MainText;
    F().edPhraseText->SetText(had + " typed");
    {
      ModalResponder r;
      r.ExpectResult("", answer);  // 編集中です。書き換えた内容を適用しますか？
      F().tbCloseTitleList->Click();
      clock.Advance(200);
      EXPECT_EQ(0, r.Pending());
      ASSERT_EQ(1u, r.Seen().size());
      EXPECT_EQ(AnsiString("編集中です。書き換えた内容を適用しますか？"), r.Seen()[0].message);
    }
    EXPECT_TRUE(F().Visible()) << "the main window went with the question";
    EXPECT_TRUE(F().Active());
    const AnsiString kept = answer == mrYes ? had + " typed" : had;
    EXPECT_EQ(kept, F().Package->Cards.Item(item).MainText);
    EXPECT_EQ(kept, F().edPhraseText->Text()) << "the field shows other than the item";
    F().ShowTitleListPage();
    EXPECT_TRUE(F().tbCloseTitleList->Showing()) << "the title page came back without its とじる";
  }
}

// Turning the control panel's pages puts the floating video away and, on the title page, keeps
// the panel's height as the title page's.
TEST_F(OperationRoads, TurningTheControlPagesHidesTheFloatingVideoAndKeepsTheTitlePageHeight)
{
  F().Show();
  F().ShowTitleListPage();
  ASSERT_TRUE(F().IsTitleListShown());
  F().TitlePageHeight = 0;
  F().pnFloatingVideo->SetVisible(true);
  F().pcControl->SelectTabByUser(F().tsFrame->TabIndex());
  EXPECT_FALSE(F().pnFloatingVideo->Visible());
  EXPECT_EQ(0, F().TitlePageHeight);
  F().pcControl->SelectTabByUser(F().tsTitleList->TabIndex());
  EXPECT_GT(F().pnControl->Height(), 0);
  EXPECT_EQ(F().pnControl->Height(), F().TitlePageHeight);
}

}  // namespace

namespace {

// The edit page's time fields take input only while times are edited: outside, the page shows
// them as taking nothing (grey text), inside, the ones that take input show their own colour.
TEST_F(OperationRoads, TheTimeFieldsLookDisabledWhileTheyTakeNothing)
{
  OpenTitle(1);
  F().Show();
  F().pcControl->SelectTabByUser(F().tsFrame->TabIndex());
  ASSERT_EQ(F().tsFrame, F().pcControl->ActivePage());
  const std::vector<TControl*> fields = {F().cbStartTra, F().cbEndTra,   F().seStartMin,
                                         F().seStartSec, F().seStartFra, F().seEndMin,
                                         F().seEndSec,   F().seEndFra};
  const QColor grey = ToQColor(clGrayText);
  // The colour a field paints its text in, in its present state.
  const auto shown = [](TControl* c) {
    QWidget* w = c->Widget();
    return w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled,
                              QPalette::Text);
  };
  for (bool editing : {false, true, false}) {
    F().SetTimeEditMode(editing);
    int taking = 0;
    for (TControl* c : fields) {
      const bool takes = c->Widget()->isEnabled();
      taking += takes;
      if (!editing) {
        EXPECT_FALSE(takes) << c->Name() << " takes input outside time editing";
      }
      if (takes) {
        EXPECT_EQ(ToQColor(c->Font()->Color()), shown(c)) << c->Name() << " editing " << editing;
      } else {
        EXPECT_EQ(grey, shown(c)) << c->Name() << " takes nothing but looks enabled";
      }
    }
    if (editing) {
      EXPECT_GT(taking, 0) << "no time field takes input while times are edited";
    }
  }
}

}  // namespace
