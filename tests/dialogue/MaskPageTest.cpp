// The mask page: rows added, replaced, edited and deleted; the page read from and written into the
// open title's header and the main window's masks; what OK asks and tells the monitor.
#include "dialogue/dlgMask.h"
#include "foundation/text/MaskStringList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "platform/gfx/Font.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The page reaches the title and the masks through the main window's pointers, so the tests read
// package and masks directly. Make does not load the title's masks; that happens in FormShow,
// which ShowModal brings about or a test calls itself.
class MaskPage : public ::testing::Test {
protected:
  TestRoot root;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  TPlayPackage package;
  TMaskStringList masks;

  void SetUp() override
  {
    EnsureUiApplication();
    main.Package = &package;
    main.MaskList = &masks;
  }
  std::unique_ptr<TfrmDiaologue> Make()
  {
    auto d = std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetDialogueKind(dkMask);
    return d;
  }
  static void Add(TfrmDiaologue& d, const AnsiString& source, const AnsiString& dest,
                  bool matchCase, bool wholeWord)
  {
    d.meMaskSource->SetText(source);
    d.meMaskDest->SetText(dest);
    d.cbMaskCase->SetChecked(matchCase);
    d.cbMaskWord->SetChecked(wholeWord);
    d.acAddMask->Execute();
  }
  // A row becomes its caption, its sub items and its options, joined by "|". The item's data
  // pointer is used as a number, not an address: 1 for whole word, 2 for match case, so 3 means
  // both.
  static std::vector<std::string> Rows(const TfrmDiaologue& d)
  {
    std::vector<std::string> rows;
    for (int i = 0; i < d.lvMasking->Items()->Count(); ++i) {
      const TListItem* r = d.lvMasking->Items()->Item(i);
      std::string row = std::string(r->Caption());
      for (int k = 0; k < r->SubItems()->Count(); ++k)
        row += "|" + std::string(r->SubItems()->Strings(k));
      row += "|" + std::to_string(reinterpret_cast<std::intptr_t>(r->Data()));
      rows.push_back(row);
    }
    return rows;
  }
  bool MonitorCalled(const std::string& call) const
  {
    return std::find(monitor.Calls.begin(), monitor.Calls.end(), call) != monitor.Calls.end();
  }
};

TEST_F(MaskPage, SameLettersReplaceTheirRowAnotherCaseGetsItsOwnAndRowsStaySorted)
{
  auto d = Make();
  Add(*d, "station", "xxx", false, true);
  Add(*d, "apple", "***", true, false);
  // The second station replaces the first row, so its options go from 1 to 3, while Station gets a
  // row of its own. Four adds leave three rows, and of two spellings the capital comes first.
  Add(*d, "station", "___", true, true);
  Add(*d, "Station", "S", false, false);
  EXPECT_EQ((std::vector<std::string>{"apple|***|する|しない|2", "Station|S|しない|しない|0",
                                      "station|___|する|する|3"}),
            Rows(*d));
}

TEST_F(MaskPage, RowsSortAlphabeticallyWithJapaneseCharactersWhole)
{
  // ア is 83 41 and ヂ 83 61: folding their trail bytes would make them one letter.
  auto d = Make();
  for (const char* text : {"ヂa", "Beta", "アz", "alpha", "ソ", "ALPHA", "表", "beta"})
    Add(*d, text, "x", false, false);
  std::vector<std::string> captions;
  // The caption ends at the first "|". Byte 7C can also be the second byte of a Shift_JIS
  // character, so a text added to this test must not contain a character that ends in it.
  for (const std::string& row : Rows(*d))
    captions.push_back(row.substr(0, row.find('|')));
  // ソ (83 5C) and 表 (95 5C) share their trail byte, which is also the backslash; their lead bytes
  // keep them apart, with ヂ (83 61) between them.
  EXPECT_EQ((std::vector<std::string>{"ALPHA", "alpha", "Beta", "beta", "アz", "ソ", "ヂa", "表"}),
            captions);
}

TEST_F(MaskPage, AnEmptyReplacementAnsweredYesIsTheTextItselfCancelAddsNothing)
{
  auto d = Make();
  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "Cancel");
  Add(*d, "  pen ", "", false, true);
  EXPECT_TRUE(Rows(*d).empty());
  responder.ExpectClick("TMessageForm", "Yes");
  Add(*d, "  pen ", "", false, true);
  EXPECT_EQ((std::vector<std::string>{"pen|pen|しない|する|1"}), Rows(*d));
  EXPECT_EQ(AnsiString("置き換え文字の設定がありません\r\n\r\nマスクする文字 < pen > と同じにしますか？"
                       "\r\n\r\n"),
            responder.Messages().at(1));
  // Nothing to mask is refused before any question.
  responder.ExpectResult("TMyMessageForm", mrOk);
  Add(*d, "   ", "x", false, true);
  EXPECT_EQ(1u, Rows(*d).size());
  EXPECT_EQ(AnsiString("マスクする文字の設定がありません"), responder.Messages().back());
}

TEST_F(MaskPage, LoadsTheTitlesMasksWithTheirOwnOptions)
{
  package.Header.Add("Title=x");
  package.Header.Add("MaskColor=255");
  package.Header.Add("MaskReverse=1");
  package.Header.Add("MaskUnderBar=0");
  package.Header.Add("Mask=station,eki,3");
  package.Header.Add("Mask=train,densha,0");
  auto d = Make();
  // The window is not shown in this test, so its show handler is called by hand to load the
  // header. MaskUnderBar=0 selects item 1 of the radio group, and the number after each mask sets
  // that row's options.
  d->FormShow(d.get());
  EXPECT_EQ((std::vector<std::string>{"station|eki|する|する|3", "train|densha|しない|しない|0"}),
            Rows(*d));
  EXPECT_EQ(1, d->rgMaskCaseBackColor->ItemIndex());
  EXPECT_TRUE(d->cbMaskReverse->Checked());
  EXPECT_EQ(static_cast<TColor>(255), d->MaskColor);
  d->lvMasking->SetItemIndex(1);
  d->acMaskEdit->Execute();
  EXPECT_EQ(AnsiString("train"), d->meMaskSource->Text());
  EXPECT_EQ(AnsiString("densha"), d->meMaskDest->Text());
  EXPECT_FALSE(d->cbMaskCase->Checked());
  EXPECT_FALSE(d->cbMaskWord->Checked());
}

TEST_F(MaskPage, DeletingTheLastRowSelectsTheNewLastAndTheOnlyRowDisablesDeleteAndEdit)
{
  auto d = Make();
  Add(*d, "a", "a", false, true);
  Add(*d, "b", "b", false, true);
  d->lvMasking->SetItemIndex(1);
  EXPECT_TRUE(d->acMaskDel->Enabled());
  // b was the last row, so row 0 is selected after it and the second delete needs no new
  // selection. With no row left, both actions go off.
  d->acMaskDel->Execute();
  EXPECT_EQ(0, d->lvMasking->ItemIndex());
  d->acMaskDel->Execute();
  EXPECT_EQ(0, d->lvMasking->Items()->Count());
  EXPECT_FALSE(d->acMaskDel->Enabled());
  EXPECT_FALSE(d->acMaskEdit->Enabled());
}

TEST_F(MaskPage, RecordingWritesTheSettingsAtTheTopAndAnEmptyListRemovesAllFourKeys)
{
  package.Header.Add("Title=x");
  package.Header.Add("MaskColor=255");
  package.Header.Add("Mask=old,o,0");
  package.Header.Add("Other=1");
  package.Header.Add("MaskReverse=0");
  package.Header.Add("MaskUnderBar=1");
  package.Header.Add("Mask=old2,o,0");
  auto d = Make();
  // An empty list takes out the colour, the two settings and both Mask lines; the other lines keep
  // their order. The title counts as modified all the same.
  d->acMaskSave->Execute();
  EXPECT_EQ(AnsiString("Title=x\r\nOther=1\r\n"), package.Header.Text());
  EXPECT_NE(main.Calls.end(), std::find(main.Calls.begin(), main.Calls.end(), "SetModified(1)"));

  Add(*d, "station", "eki", false, true);
  d->rgMaskCaseBackColor->SetItemIndex(1);
  d->acMaskSave->Execute();
  // The settings go in above the title's own lines. 255 is clRed, the colour the page starts with;
  // item 1 of the group gives MaskUnderBar=0, and whole word alone gives the option 1.
  EXPECT_EQ(AnsiString("MaskColor=255\r\nMaskReverse=0\r\nMaskUnderBar=0\r\nMask=station,eki,1\r\n"
                       "Title=x\r\nOther=1\r\n"),
            package.Header.Text());
}

TEST_F(MaskPage, OkAsksToRecordOnlyWhenChangedAndAlwaysTellsTheMonitor)
{
  package.Header.Add("MaskColor=255");
  package.Header.Add("MaskReverse=0");
  package.Header.Add("MaskUnderBar=1");
  package.Header.Add("Mask=station,eki,1");
  // The main window starts with the title's masks, so the first window finds nothing changed. The
  // blocks below build on each other: the mask recorded in the second is the one the third looks
  // for in the header, so they must stay in this order.
  masks.LoadFromList(&package.Header);
  {
    // No change: no question, the masks rewritten and the monitor told.
    auto d = Make();
    ModalResponder responder;
    responder.ExpectClick("TfrmDiaologue", "Button1");
    EXPECT_EQ(mrOk, d->ShowModal());
    EXPECT_EQ(1u, responder.Seen().size());
    EXPECT_EQ(1, masks.Count());
    EXPECT_TRUE(MonitorCalled("SetMaskOn(1)"));
  }
  {
    // A mask added and the question answered Yes: recorded in the title.
    auto d = Make();
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [](FormDriver& f) {
      f.SetText("meMaskSource", "train");
      f.SetText("meMaskDest", "densha");
      f.Click("btAddMask");
      f.Click("Button1");
      return mrNone;
    });
    responder.ExpectClick("TMyMessageForm", "Yes");
    EXPECT_EQ(mrOk, d->ShowModal());
    EXPECT_EQ(AnsiString("マスクの設定をタイトルに記録しますか？"), responder.Messages().back());
    EXPECT_EQ(2, masks.Count());
    EXPECT_NE(std::string::npos, std::string(package.Header.Text()).find("Mask=train,densha,1"));
  }
  {
    // All deleted, not recorded: the main window's masks are empty and the monitor masks nothing.
    auto d = Make();
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [](FormDriver& f) {
      f.Click("btAllMaskDel");
      f.Click("Button1");
      return mrNone;
    });
    // Two questions come: Yes to deleting all, No to recording. The header therefore keeps its
    // masks while the main window's list is emptied.
    responder.ExpectClick("TMyMessageForm", "Yes");
    responder.ExpectClick("TMyMessageForm", "No");
    EXPECT_EQ(mrOk, d->ShowModal());
    EXPECT_EQ(0, masks.Count());
    EXPECT_TRUE(MonitorCalled("SetMaskOn(0)"));
    EXPECT_NE(std::string::npos, std::string(package.Header.Text()).find("Mask=train"));
  }
  {
    // Cancel changes nothing.
    masks.AddMask("x", "y", 0);
    // SetMaskOn(0) is still in the record from the block before and would spoil the last check.
    monitor.Calls.clear();
    auto d = Make();
    ModalResponder responder;
    responder.ExpectClick("TfrmDiaologue", "Button7");
    EXPECT_EQ(mrCancel, d->ShowModal());
    EXPECT_EQ(1, masks.Count());
    EXPECT_FALSE(MonitorCalled("SetMaskOn(0)"));
  }
}

TEST_F(MaskPage, TheWordListAddsEveryNonEmptyLineAsItsOwnReplacement)
{
  auto d = Make();
  d->mmMask->SetText("  go \r\n\r\nwent\r\n");
  // Lines are trimmed, empty ones skipped, and each word replaces itself without the question
  // about a missing replacement. The cleared checkbox applies to both words and gives them the
  // options 0.
  d->cbMaskWord->SetChecked(false);
  d->ToolButton21->Click();
  EXPECT_EQ((std::vector<std::string>{"go|go|しない|しない|0", "went|went|しない|しない|0"}),
            Rows(*d));
}

TEST_F(MaskPage, TheBackgroundColourIsTheMonitorsMainText)
{
  monitor.MainTextColorValue = 0x123456;
  auto d = Make();
  EXPECT_EQ(clRed, d->MaskColor);
  // The entry is looked up by its caption, so its place in the menu is free to change. If it were
  // missing, the colour would stay clRed and the checks below would fail.
  for (int i = 0; i < d->pmMaskColor->Items()->Count(); ++i)
    if (d->pmMaskColor->Items()->Items(i)->Caption() == "背景色")
      d->pmMaskColor->Items()->Items(i)->Click();
  EXPECT_EQ(static_cast<TColor>(0x123456), d->MaskColor);
  EXPECT_EQ(static_cast<TColor>(0x123456), d->MaskEdit1->Font()->Color());
}

}  // namespace
