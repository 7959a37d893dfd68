// The item editor: its phrase page on its own, the driver that fills it from the selected item and
// writes the result back over the following items, the picture-field page and the trimming page.
#include "mainwindow/PlayU.h"

#include "foundation/pictures/ImageField.h"
#include "foundation/text/Strings.h"
#include "mainwindow/itemeditor/dgMemoU.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Tests the item editor in two ways: as a free-standing form made by Editor, and through the main
// window, which fills it from the selected row and writes the result back. Items builds the list
// for the second way. The modal editor runs inside EditItem, so a callback given to the
// ModalResponder beforehand types, clicks and checks while it is open. The selection, the card
// list and the memory of the last page are shared state, so SetUp resets them. The square pictures
// serve as item, master and field images.
void Square(TBitmap& b, int w, int h, TColor c)
{
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(c);
  b.Canvas()->FillRect(TRect(0, 0, w, h));
}

// The target folder has to exist already; SetUp makes it by writing a file into it.
void SaveSquare(const AnsiString& file, TColor c)
{
  TBitmap b;
  Square(b, 40, 30, c);
  b.SaveToFile(file);
}

// The main window borrows the monitor and the window factory from this fixture, so TearDown frees
// it while they still live. A free-standing editor in memo_ is destroyed after that, but before
// the fakes, the clock and the root.
class ItemEditor : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The ticker is class-wide state that outlives a window, so it is reset before a new one is
    // made.
    TForm1::ResetGuidanceTicker();
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->Windows = &windows_;
    Form1->AfterConstruction();
    // The title's name decides where pictures are looked up: for C:\t\a.qvc that is C:\t\pic,
    // where the three squares go.
    Form1->TitleFileName = "C:\\t\\a.qvc";
    WriteHostBytes(root_.DriveC() + "/t/pic/.keep", "");
    SaveSquare("C:\\t\\pic\\m.bmp", clRed);
    SaveSquare("C:\\t\\pic\\p.bmp", clBlue);
    SaveSquare("C:\\t\\pic\\q.bmp", clLime);
    // The memory of the last editor page outlives the form, so without this a test could open on
    // the page an earlier one left.
    dgMemoMemory() = TdgMemoMemory();
  }
  void TearDown() override
  {
    Form1->Free();
    Form1 = nullptr;
  }

  // A title of n items "main i", "sub i", selected row r.
  TUndoPlayCardList& Items(int n, int r)
  {
    TUndoPlayCardList& cards = Form1->Package->Cards;
    cards.Clear();
    // Item i gets the numbers i*1000 and i*1000+900, for example 2000 and 2900 for item 2, so
    // neighbouring items do not overlap.
    for (int i = 0; i < n; ++i)
      cards.Add("main " + std::to_string(i), "sub " + std::to_string(i), "", "", i * 1000,
                i * 1000 + 900, 0, 0, "", 0);
    Form1->ActiveList = &cards;
    // Count first, then selection: a row can be selected once the list has it. The old selection
    // is cleared so that exactly row r is left, or no row when r is negative.
    Form1->lvPhrases->Items()->SetCount(n);
    Form1->lvPhrases->ClearSelection();
    if (r >= 0)
      Form1->lvPhrases->SetItemIndex(r);
    return cards;
  }

  // A free-standing editor in a mode.
  TdgMemo* Editor(unsigned char mode)
  {
    // A second call frees the editor made before, so pointers from an earlier call must not be
    // used any more.
    memo_.reset(NewForm<TdgMemo>(nullptr));
    memo_->SetEditMode(mode);
    return memo_.get();
  }

  // Forms are released through Free, so the smart pointer needs its own deleter.
  struct Freer {
    void operator()(TdgMemo* m) const { m->Free(); }
  };
  TestRoot root_;
  TVirtualClock clock_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
  std::unique_ptr<TdgMemo, Freer> memo_;
};

// ---- the phrase page --------------------------------------------------------------------------

TEST_F(ItemEditor, OnlyAPartOfTheMainTextBecomesThePracticeRange)
{
  TdgMemo* m = Editor(0);
  m->SetMainText("Hello big world");
  m->edMain->SelectAll();
  m->UpdateMakePhrase();  // as the mouse or a key is let go
  EXPECT_TRUE(m->acMakePhrase->Enabled());
  m->acMakePhrase->Execute();
  // Selecting the whole text is the same as having no range, so no SST is stored and the phrase
  // shows the full text.
  EXPECT_EQ("", GetCommaTextValue(m->DataText, "SST"));
  EXPECT_EQ("Hello big world", m->edPhrase->Text());

  // "Hello " takes positions 0 to 5, so "big" starts at 6 with length 3; these become SST and SLG.
  m->edMain->SetSelStart(6);
  m->edMain->SetSelLength(3);
  m->UpdateMakePhrase();
  m->acMakePhrase->Execute();
  EXPECT_EQ("6", GetCommaTextValue(m->DataText, "SST"));
  EXPECT_EQ("3", GetCommaTextValue(m->DataText, "SLG"));
  EXPECT_EQ("   big", m->edPhrase->Text());
  // Clearing removes the stored range and brings the full text back into the phrase box.
  m->acClearPhrase->Execute();
  EXPECT_EQ("", GetCommaTextValue(m->DataText, "SST"));
  EXPECT_EQ("Hello big world", m->edPhrase->Text());
  // In a page-composed item the range is not made here.
  TdgMemo* page = Editor(8);
  page->SetMainText("Hello big world");
  page->edMain->SetSelStart(6);
  page->edMain->SetSelLength(3);
  page->UpdateMakePhrase();
  EXPECT_FALSE(page->acMakePhrase->Enabled());
}

TEST_F(ItemEditor, TickedWordsBecomeBlankCodesAndEditingTheMainTextClearsThem)
{
  TdgMemo* m = Editor(0);
  m->SetMainText("I like green tea");
  // Each letter stands for a word by its position: B is the second word, "like", and D the fourth,
  // "tea". These are rows 1 and 3 of the check list.
  m->SetDataText("EES=note,KUT=BD");
  ASSERT_EQ(4, m->CheckListBox1->Count());
  EXPECT_TRUE(m->CheckListBox1->Checked(1));
  EXPECT_TRUE(m->CheckListBox1->Checked(3));
  EXPECT_EQ("BD", m->BlankCodes);
  EXPECT_EQ("EES=note,KUT=BD", m->DataText) << "tags set again keep their order";
  EXPECT_EQ("note", m->edSubComment->Text());
  EXPECT_NE(AnsiString::npos, m->edHojuwText->Text().find("_____"));

  // Ticking the first word puts A in front: the codes follow the word order, not the order of
  // ticking.
  m->CheckListBox1->ToggleByUser(0);
  EXPECT_EQ("ABD", m->BlankCodes);
  EXPECT_EQ("ABD", GetCommaTextValue(m->DataText, "KUT"));

  // The letters count words of the old text, so they would point at the wrong words after an edit.
  // The KUT tag goes completely and the comment beside it stays.
  m->edMain->SetText("I like black tea");
  EXPECT_EQ("", m->BlankCodes);
  EXPECT_EQ("", GetCommaTextValue(m->DataText, "KUT"));
  EXPECT_EQ("EES=note", m->DataText);
}

TEST_F(ItemEditor, PastingAPairSplitsAtTheLineOfTwoExclamationMarks)
{
  TdgMemo* m = Editor(0);
  // The dividing line is recognised with blanks around the two marks. It goes into neither text,
  // and the line breaks inside both halves are kept.
  Clipboard()->SetAsText("one\r\ntwo\r\n !! \r\nichi\r\nni");
  m->acPasteDouble->Execute();
  EXPECT_EQ("one\r\ntwo", m->edMain->Text());
  EXPECT_EQ("ichi\r\nni", m->edSubMemo->Text());

  Clipboard()->SetAsText("head\r\nichi\r\nni");
  m->acPasteDouble->Execute();
  EXPECT_EQ("", m->edMain->Text());
  EXPECT_EQ("ichi\r\nni", m->edSubMemo->Text());
}

TEST_F(ItemEditor, AnExampleIsSplitAtItsFirstJapaneseCharacter)
{
  // The result starts with "||" so that it can be appended to a sub text. With nothing before the
  // Japanese part a single mark is enough, and text without Japanese gives an empty result.
  EXPECT_EQ("||Good morning. ||おはよう。", TdgMemo::SplitExample("Good morning. おはよう。"));
  EXPECT_EQ("||おはよう。", TdgMemo::SplitExample("おはよう。"));
  EXPECT_EQ("", TdgMemo::SplitExample("Good morning."));
  TdgMemo* m = Editor(0);
  m->SetSubText("sub");
  Clipboard()->SetAsText("Hi. やあ");
  m->acCopyExample->Execute();
  // The existing sub text is kept and the split example follows it.
  EXPECT_EQ("sub||Hi. ||やあ", m->edSubMemo->Text());
}

TEST_F(ItemEditor, TypedCastNamesAreTickedOnceEach)
{
  TdgMemo* m = Editor(0);
  // C is known but not typed, so the list ends with three names of which two are ticked.
  m->CastList->Add("C");
  m->EnterTagField(m->edTag);
  EXPECT_EQ(m->tsTag, m->pcMemoPicture->ActivePage());
  EXPECT_EQ("話者", m->tsTag->Caption());
  // Blanks around the names are trimmed and the second A is taken as the first one, so one A row
  // appears.
  m->edTag->SetText(" A, B ,A");
  ASSERT_EQ(3, m->cbTag->Count());
  int ticked = 0;
  for (int i = 0; i < m->cbTag->Count(); ++i)
    ticked += m->cbTag->Checked(i);
  EXPECT_EQ(2, ticked);
  EXPECT_TRUE(m->cbTag->Checked(m->cbTag->Items()->IndexOf("A")));
  EXPECT_TRUE(m->cbTag->Checked(m->cbTag->Items()->IndexOf("B")));
  // Unticking rebuilds the field from the ticked names in list order.
  m->cbTag->ToggleByUser(m->cbTag->Items()->IndexOf("A"));
  EXPECT_EQ("B", m->edTag->Text());
  EXPECT_EQ("B", m->CastText);
}

TEST_F(ItemEditor, ThePauseCombosSetHalfSecondStepsAndIgnoreTypedText)
{
  TdgMemo* m = Editor(0);
  m->SetDataText("EES=x");
  // 700 is not a multiple of 500, so no row matches: the index is -1 and the box shows the number
  // itself.
  m->SetTopPause(700);
  EXPECT_EQ("700", m->cbTopPause->Text());
  EXPECT_EQ(-1, m->cbTopPause->ItemIndex());
  // The row times 500 gives the milliseconds: row 3 is 1500 and row 10 is 5000. Row 0 removes the
  // tag instead of storing a zero.
  m->cbTopPause->SelectByUser(3);
  EXPECT_EQ("1500", GetCommaTextValue(m->DataText, "PTP"));
  EXPECT_EQ(1500, m->TopPause);
  m->cbBottomPause->SelectByUser(10);
  EXPECT_EQ("5000", GetCommaTextValue(m->DataText, "PBT"));
  m->cbTopPause->SelectByUser(0);
  EXPECT_EQ("", GetCommaTextValue(m->DataText, "PTP"));
  const AnsiString before = m->DataText;
  // Typing does not change the stored tags; just a choice from the list does.
  m->cbBottomPause->TypeByUser("1.2秒");
  EXPECT_EQ(before, m->DataText);
}

TEST_F(ItemEditor, APastedPictureIsSavedAsJpegOrBitmapButNeverAsQvj)
{
  TdgMemo* m = Editor(0);
  Square(m->Picture, 20, 10, clYellow);
  // The refusal comes before anything is written: there is no file, and PictureFile stays empty.
  EXPECT_FALSE(m->SavePictureAs("C:\\t\\pic\\cut.qvj"));
  EXPECT_FALSE(HostFileExists(root_.DriveC() + "/t/pic/cut.qvj"));
  EXPECT_EQ("", m->PictureFile);

  // A name without extension gets .jpg, and the completed name is what the editor keeps and shows.
  ASSERT_TRUE(m->SavePictureAs("C:\\t\\pic\\cut"));
  const std::string jpeg = ReadHostBytes(root_.DriveC() + "/t/pic/cut.jpg");
  ASSERT_GE(jpeg.size(), 2u);
  // FF D8 are the first bytes of a JPEG file, as "BM" are of a bitmap, so the content is checked
  // and not just the name.
  EXPECT_EQ("\xFF\xD8", jpeg.substr(0, 2));
  EXPECT_EQ("C:\\t\\pic\\cut.jpg", m->PictureFile);
  EXPECT_EQ("C:\\t\\pic\\cut.jpg", m->edImageFileName->Text());

  // The extension is matched without regard to case, while the file keeps the spelling that was
  // typed.
  ASSERT_TRUE(m->SavePictureAs("C:\\t\\pic\\cut.BMP"));
  EXPECT_EQ("BM", ReadHostBytes(root_.DriveC() + "/t/pic/cut.BMP").substr(0, 2));
}

// A name typed without its extension is asked about as the JPEG it will be written as.
TEST_F(ItemEditor, SavingAPictureOverAnotherOfThatNameAsksFirst)
{
  TdgMemo* m = Editor(0);
  Square(m->Picture, 20, 10, clYellow);
  WriteHostBytes(root_.DriveC() + "/t/pic/old.jpg", "the teacher's photo");
  // "No" comes first so that the old file is still intact for the "Yes" round.
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    ModalResponder r;
    r.Expect("TFileDialogForm", [](FormDriver& d) {
      d.SetText("FileName", "C:\\t\\pic\\old");
      d.Click("OK");
      // The click has already set the dialog's result, so mrNone here means that the callback adds
      // none of its own.
      return static_cast<int>(mrNone);
    });
    r.ExpectClick("", replace ? "Yes" : "No");
    m->acSave->Execute();
    EXPECT_EQ(0, r.Pending());
    ASSERT_EQ(2u, r.Seen().size());
    // Had the question been about the typed name, "old", no file would have been found and old.jpg
    // would have been overwritten unasked.
    EXPECT_NE(std::string::npos, r.Seen()[1].message.find("C:\\t\\pic\\old.jpg")) << r.Seen()[1].message;
    const std::string bytes = ReadHostBytes(root_.DriveC() + "/t/pic/old.jpg");
    // "th" is the start of the old text, so after "No" the file is untouched; after "Yes" it
    // starts as a JPEG.
    EXPECT_EQ(replace ? std::string("\xFF\xD8") : std::string("th"), bytes.substr(0, 2));
  }
}

// ---- the driver -------------------------------------------------------------------------------

TEST_F(ItemEditor, EditingNeedsExactlyOneSelectedRow)
{
  // No row is selected, so the call must end with the message and without opening an editor.
  Items(3, -1);
  ModalResponder r;
  r.ExpectClick("", "OK");
  EXPECT_FALSE(Form1->EditItem(0));
  ASSERT_EQ(1u, r.Seen().size());
  EXPECT_EQ("項目を１つだけ選択してください", r.Seen()[0].message);
}

TEST_F(ItemEditor, CancelWritesNothingAndOkWithAChangedMainTextReportsAChange)
{
  // The same change is typed twice, first cancelled and then confirmed, so the second editor also
  // proves that the first left "main 1" in place.
  TUndoPlayCardList& cards = Items(3, 1);
  ModalResponder r;
  r.Expect("TdgMemo", [](FormDriver& f) {
    f.SetText("edMain", "changed");
    return mrCancel;
  });
  EXPECT_FALSE(Form1->EditItem(0));
  EXPECT_EQ("main 1", cards.Item(1).MainText);

  r.Expect("TdgMemo", [](FormDriver& f) {
    EXPECT_EQ("main 1", f.Text("edMain"));
    EXPECT_EQ("sub 1", f.Text("edSubMemo"));
    f.SetText("edMain", "changed");
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_TRUE(Form1->EditItem(0));
  EXPECT_EQ("changed", cards.Item(1).MainText);
  EXPECT_EQ("sub 1", cards.Item(1).SubText);
  EXPECT_EQ("main 2", cards.Item(2).MainText);
  // The global pointer is cleared when the editor closes; it is usable inside the callbacks and
  // not after them.
  EXPECT_EQ(nullptr, dgMemo);
}

TEST_F(ItemEditor, LinesSpreadOverTheFollowingItemsAndStopAtTheLastOne)
{
  // Row 4 of six leaves two items, 4 and 5, for three lines. x and y are written, z has no item
  // left, and no item is added for it.
  TUndoPlayCardList& cards = Items(6, 4);
  ModalResponder r;
  r.Expect("TdgMemo", [](FormDriver& f) {
    f.SetText("edSubMemo", "x\r\ny\r\nz");
    f.SetText("edSubComment", "c1");
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_TRUE(Form1->EditItem(0));
  EXPECT_EQ("sub 3", cards.Item(3).SubText);
  EXPECT_EQ("x", cards.Item(4).SubText);
  EXPECT_EQ("y", cards.Item(5).SubText);
  EXPECT_EQ("c1", GetCommaTextValue(cards.Item(4).DataText, "EES"));
}

TEST_F(ItemEditor, TheWriteBackRoutinesAndTheirEmptyTexts)
{
  TUndoPlayCardList& cards = Items(4, 1);
  cards.SetDataText(1, "TAG=Old,EES=note");
  // The first line drops its empty name and becomes "A,B" on item 1; the second is trimmed to "C"
  // on item 2.
  EXPECT_TRUE(Form1->WriteItemTags("A, ,B\r\n C", "TAG"));
  EXPECT_EQ("A,B", GetCommaTextValue(cards.Item(1).DataText, "TAG"));
  EXPECT_EQ("C", GetCommaTextValue(cards.Item(2).DataText, "TAG"));
  EXPECT_FALSE(Form1->WriteItemTags("A,B", "TAG")) << "the same names are no change";
  // An empty text counts as one empty line: it clears the selected item and leaves C on the next
  // one.
  EXPECT_TRUE(Form1->WriteItemTags("", "TAG"));
  EXPECT_EQ("", GetCommaTextValue(cards.Item(1).DataText, "TAG"));
  EXPECT_EQ("C", GetCommaTextValue(cards.Item(2).DataText, "TAG"));
  EXPECT_TRUE(Form1->WriteItemComments(""));
  // With TAG already gone, removing the comment leaves no data text at all.
  EXPECT_EQ("", cards.Item(1).DataText);

  // The line without Japanese changes nothing but still uses up its item, so the third line lands
  // on item 3 and not on item 2.
  EXPECT_TRUE(Form1->WriteItemExamples("Hi. やあ\r\nno japanese\r\nOK. よし"));
  EXPECT_EQ("sub 1||Hi. ||やあ", cards.Item(1).SubText);
  EXPECT_EQ("sub 2", cards.Item(2).SubText);
  EXPECT_EQ("sub 3||OK. ||よし", cards.Item(3).SubText);
  // For examples an empty text means nothing to add, whereas for tags and comments it clears.
  EXPECT_FALSE(Form1->WriteItemExamples(""));

  // Pictures only from two lines on, by name without folder, missing files skipped.
  EXPECT_FALSE(Form1->WriteItemPictures("C:\\t\\pic\\p.bmp"));
  EXPECT_TRUE(Form1->WriteItemPictures("C:\\t\\pic\\p.bmp\r\nC:\\t\\pic\\none.bmp\r\nq.bmp"));
  // The folder is cut off, so the item stores the bare file name. The missing file leaves item 2
  // empty and does not shift q.bmp forward.
  EXPECT_EQ("p.bmp", cards.Item(1).Picture);
  EXPECT_EQ("", cards.Item(2).Picture);
  EXPECT_EQ("q.bmp", cards.Item(3).Picture);

  EXPECT_TRUE(Form1->WriteItemMainTexts(""));
  EXPECT_EQ("", cards.Item(1).MainText);
  // The main text is already empty, so the second call finds no change.
  EXPECT_FALSE(Form1->WriteItemMainTexts(""));
}

// An empty picture value means "use the master picture", so an item that should show none at all
// needs the word "nil".
TEST_F(ItemEditor, TheMasterPictureIsStoredAsNoValueAndNoPictureAsNil)
{
  TUndoPlayCardList& cards = Items(3, 0);
  cards.SetPicture(0, "p.bmp");
  Form1->MasterImageFile = "m.bmp";
  ModalResponder r;
  r.Expect("TdgMemo", [](FormDriver& f) {
    EXPECT_EQ("C:\\t\\pic\\p.bmp", f.Text("edImageFileName"));
    // Choosing the master fills in its full path in the editor, but writing back recognises it and
    // stores the empty value.
    f.Click("btSetMaster");
    EXPECT_EQ("C:\\t\\pic\\m.bmp", f.Text("edImageFileName"));
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_TRUE(Form1->EditItem(0));
  EXPECT_EQ("", cards.Item(0).Picture);

  r.Expect("TdgMemo", [](FormDriver& f) {
    EXPECT_EQ("C:\\t\\pic\\m.bmp", f.Text("edImageFileName")) << "an empty value shows the master";
    f.Click("Button4");
    EXPECT_EQ("", f.Text("edImageFileName"));
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_TRUE(Form1->EditItem(0));
  // Storing an empty value here would bring the master back, as the check at the top of this
  // editor shows.
  EXPECT_EQ("nil", cards.Item(0).Picture);

  // Without a master picture, clearing stores no value; another file is stored relative.
  Form1->MasterImageFile = "";
  r.Expect("TdgMemo", [](FormDriver& f) {
    EXPECT_EQ("", f.Text("edImageFileName"));
    // The path lies in the title's picture folder, so just "q.bmp" is stored.
    dgMemo->SetPicture("C:\\t\\pic\\q.bmp");
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_TRUE(Form1->EditItem(0));
  EXPECT_EQ("q.bmp", cards.Item(0).Picture);
  r.ExpectClick("TdgMemo", "btOK");
  EXPECT_FALSE(Form1->EditItem(0)) << "an unchanged item is no change";
}

// Items of a page share one text, and SST and SLG mark the part that belongs to each. The editor
// shows that part for editing and the whole text beside it, then writes the new whole text to the
// items that share it.
TEST_F(ItemEditor, APageComposedItemEditsItsOwnRangeOfTheSharedText)
{
  TUndoPlayCardList& cards = Items(3, 1);
  const AnsiString text = "Good morning. How are you?";
  cards.SetMainText(0, text);
  cards.SetDataText(0, "SST=0,SLG=13");
  cards.SetMainText(1, text);
  // "Good morning." has 13 characters and a blank follows, so the second part starts at 14. Its 12
  // characters end the text at 26.
  cards.SetDataText(1, "SST=14,SLG=12");
  ModalResponder r;
  r.Expect("TdgMemo", [&text](FormDriver& f) {
    EXPECT_EQ(8, dgMemo->Mode);
    EXPECT_EQ("How are you?", f.Text("edMain"));
    EXPECT_EQ(text, f.Text("edPhrase"));
    EXPECT_EQ("ページ", f.Get<TLabel>("lbPhrase").Caption());
    f.SetText("edMain", "How is it?");
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_TRUE(Form1->EditItem(0));
  // Item 0 was not selected, but it has to get the new text too; otherwise the two would no longer
  // count as one page.
  EXPECT_EQ("Good morning. How is it?", cards.Item(0).MainText);
  EXPECT_EQ("Good morning. How is it?", cards.Item(1).MainText);

  // A range whose neighbours have other texts is a plain item.
  cards.SetMainText(0, "other");
  cards.SetMainText(2, "third");
  r.Expect("TdgMemo", [](FormDriver&) {
    // Item 1 still has its SST and SLG, so it is the differing neighbours that turn mode 8 back
    // into 0.
    EXPECT_EQ(0, dgMemo->Mode);
    return mrCancel;
  });
  EXPECT_FALSE(Form1->EditItem(0));
}

// Argument 1 opens the blank page directly. Confirming stores its name, so the next call with 0
// opens there again; the memory is read by name, not by number.
TEST_F(ItemEditor, PageOneOpensTheBlankPageAndOkRemembersThePage)
{
  Items(2, 0);
  ModalResponder r;
  r.Expect("TdgMemo", [](FormDriver& f) {
    EXPECT_EQ("tsHojuwEx", f.Get<TPageControl>("pcMemoPicture").ActivePage()->Name());
    f.Click("btOK");
    return mrNone;
  });
  Form1->EditItem(1);
  EXPECT_EQ("tsHojuwEx", dgMemoMemory().PicturePage);
  r.Expect("TdgMemo", [](FormDriver& f) {
    EXPECT_EQ("tsHojuwEx", f.Get<TPageControl>("pcMemoPicture").ActivePage()->Name());
    return mrCancel;
  });
  Form1->EditItem(0);
}

// ---- the page-edit tab and the picture index ----------------------------------------------------

TEST_F(ItemEditor, ThePictureIndexOpensTheItemFilterInItsMode16)
{
  // The command needs neither a list nor a selection here; the three recorded calls show mode and
  // border style being set before the window is shown.
  Form1->acShowPicIndex->Execute();
  EXPECT_EQ((std::vector<std::string>{"Filter.Mode(16)", "Filter.SizeableToolWindow",
                                      "Filter.ShowModal"}),
            windows_.Calls);
}

// The page's bar gives the room below it to the phrase list the page works on, as far as the
// page's own buttons leave it; the window keeps its height, and gets it all back afterwards.
TEST_F(ItemEditor, ThePageEditTabGivesTheItemListTheControlPanelsRoom)
{
  EXPECT_EQ("頁編集", Form1->tsEditPages->Caption());
  // Layout 3 shows the phrase list. The heights are noted after ArrangePanels, since they are what
  // the page has to give back later.
  Form1->SetPanelLayout(3);
  Form1->pnControl->SetHeight(450);
  Form1->ArrangePanels();
  Form1->pnDispWave->SetVisible(true);
  const int list = Form1->pnPlayList->Height();
  const int window = Form1->ClientHeight();
  Form1->tsEditPagesShow(nullptr);
  EXPECT_FALSE(Form1->pnDispWave->Visible());
  const int bar = Form1->pnControl->Height();
  // The bar shrinks no further than its toolbar plus 12. What it loses the list gains: a bar of
  // 100, say, would add 350 to the list.
  EXPECT_GE(bar, Form1->tbEditPages->Height() + 12);
  EXPECT_LT(bar, 450);
  EXPECT_EQ(list + 450 - bar, Form1->pnPlayList->Height());
  EXPECT_EQ(window, Form1->ClientHeight());
  // Leaving the page has to restore the 450 exactly, or the panels would drift at each visit.
  Form1->tsEditPagesHide(nullptr);
  EXPECT_EQ(450, Form1->pnControl->Height());
  EXPECT_EQ(list, Form1->pnPlayList->Height());
  EXPECT_EQ(window, Form1->ClientHeight());

  // Without the list there is no one to give the room to: the panel keeps it.
  Form1->SetPanelLayout(1);
  Form1->pnControl->SetHeight(450);
  Form1->ArrangePanels();
  Form1->tsEditPagesShow(nullptr);
  EXPECT_EQ(450, Form1->pnControl->Height());
  Form1->tsEditPagesHide(nullptr);
  EXPECT_EQ(450, Form1->pnControl->Height());
}

// ---- the picture-field page -------------------------------------------------------------------

TEST_F(ItemEditor, ApplyingAFieldWithoutSelectionRecordsIndexMinusOne)
{
  TUndoPlayCardList& cards = Items(3, 1);
  cards.SetPicture(1, "p.bmp");
  cards.SetPicture(2, "q.bmp");
  // Setting the pictures above may leave undo steps behind; clearing them makes the count at the
  // end that of the edit alone.
  cards.ClearUndo();
  // The monitor owns this field and lends it to the editor. It has to come back once, with its
  // click event restored.
  TImageFieldEditable* field = monitor_.EditablePictureField();
  ModalResponder r;
  r.Expect("TdgMemo", [&](FormDriver& f) {
    EXPECT_EQ("イメージフィールドの編集(&F)", f.Caption());
    EXPECT_FALSE(f.Control("tbMemo").Visible());
    EXPECT_EQ(nullptr, field->OnFieldClick) << "the click event is put aside";
    // The field file takes its name from the item's picture with another extension: p.bmp gives
    // p.ifp.
    EXPECT_EQ("p.ifp", f.Get<TStaticText>("stIFfilename").Caption());
    EXPECT_EQ("main 1", f.Text("edImageField"));
    // This applies the field to item 1, then the next button steps on to item 2 and takes the list
    // selection along. Nothing is applied there.
    f.Click("ToolButton22");
    f.Click("ToolButton24");
    EXPECT_EQ("q.ifp", f.Get<TStaticText>("stIFfilename").Caption());
    EXPECT_EQ(2, Form1->lvPhrases->ItemIndex());
    f.Click("ToolButton24");
    EXPECT_EQ(2, dgMemo->ImageFieldItem) << "no step past the last row";
    f.Click("Button11");
    return mrNone;
  });
  Form1->acEditImageFieldExecute(nullptr);
  EXPECT_EQ("p.ifp", GetCommaTextValue(cards.Item(1).DataText, "IFF"));
  // No part of the field was selected when it was applied, so the index is -1; the file name is
  // stored all the same.
  EXPECT_EQ("-1", GetCommaTextValue(cards.Item(1).DataText, "IFI"));
  ASSERT_TRUE(field->OnFieldClick) << "the click event is back";
  // Firing the event shows that the restored handler is the monitor's own, since its call lands
  // last in the record.
  field->OnFieldClick(nullptr);
  EXPECT_EQ(1, std::count(monitor_.Calls.begin(), monitor_.Calls.end(),
                          std::string("ReturnPictureField")));
  EXPECT_EQ("FieldClick", monitor_.Calls.back());
  // The whole edit is one undo group.
  EXPECT_EQ(1, cards.GroupUndoCount());
  EXPECT_EQ(0u, cards.GetGroupUndoCaption(0).find("[イメージフィールド]"));
}

TEST_F(ItemEditor, AnItemWithoutAPictureOpensNoFieldPage)
{
  Items(2, 0);
  Form1->acEditImageFieldExecute(nullptr);
  // The field was never borrowed, so there is nothing to return, and no empty undo group is left
  // behind.
  EXPECT_EQ(0, std::count(monitor_.Calls.begin(), monitor_.Calls.end(),
                          std::string("ReturnPictureField")));
  EXPECT_EQ(0, Form1->Package->Cards.GroupUndoCount());
}

// ---- the trimming page ------------------------------------------------------------------------

TEST_F(ItemEditor, TrimmingCutsOutTheDrawnRegionAndUndoBringsTheWholePictureBack)
{
  TBitmap source;
  Square(source, 200, 100, clBlue);
  TBitmap result;
  ModalResponder r;
  // The callback goes through the whole page in order: a cut with nothing drawn, a cut that is
  // undone, and a cut that is used.
  r.Expect("TdgMemo", [&](FormDriver& f) {
    TImageFieldEditable* field = dgMemo->Field;
    EXPECT_EQ("画像をトリミング", f.Caption());
    EXPECT_FALSE(f.Control("tbImageCloseUpSave").Visible());
    EXPECT_FALSE(f.Control("tbImageCloseUpUse").Visible());
    EXPECT_FALSE(f.Control("tbImageCloseUpOK").Enabled());
    EXPECT_FALSE(f.Control("tbImageCloseUpUndo").Enabled());
    f.Click("tbImageCloseUp");  // no strokes: only the message
    EXPECT_TRUE(f.Control("tbImageCloseUp").Enabled());

    // Four points outline a region from (10,10) to (60,50), 50 by 40, well inside the 200 by 100
    // picture. The last side is not drawn.
    auto draw = [field] {
      field->Lines()->NewStrokeEx(TPoint(10, 10), clRed, 2);
      field->Lines()->Add(TPoint(60, 10));
      field->Lines()->Add(TPoint(60, 50));
      field->Lines()->Add(TPoint(10, 50));
    };
    draw();
    f.Click("tbImageCloseUp");
    // After a cut the picture can be used or undone, but no second cut or line is allowed until
    // the undo.
    EXPECT_LT(field->SourceWidth(), 200);
    EXPECT_TRUE(f.Control("tbImageCloseUpOK").Enabled());
    EXPECT_TRUE(f.Control("tbImageCloseUpUndo").Enabled());
    EXPECT_FALSE(f.Control("tbImageCloseUp").Enabled());
    EXPECT_FALSE(f.Control("tbImageCloseUpEraseLine").Enabled());
    EXPECT_FALSE(field->CanDrawLine());

    f.Click("tbImageCloseUpUndo");
    // Undo brings back the full width of 200 and permits drawing again, so the region is drawn
    // anew for the final cut.
    EXPECT_EQ(200, field->SourceWidth());
    EXPECT_FALSE(f.Control("tbImageCloseUpOK").Enabled());
    EXPECT_TRUE(field->CanDrawLine());

    draw();
    f.Click("tbImageCloseUp");
    f.Click("tbImageCloseUpOK");
    EXPECT_EQ("", dgMemo->CloseUpFile);
    return mrNone;
  });
  r.ExpectClick("", "OK");
  // The message comes while the page is up, so it is answered second.
  AnsiString saved = "unset";
  EXPECT_TRUE(Form1->TrimPicture(source, result, saved));
  // Used without saving: no file is named.
  EXPECT_EQ("", saved);
  // The bounds prove a smaller picture without fixing its exact size, which may include a margin
  // around the lines.
  EXPECT_LT(result.Width(), 200);
  EXPECT_GT(result.Width(), 0);
  EXPECT_EQ(0, r.Pending());
}

}  // namespace
