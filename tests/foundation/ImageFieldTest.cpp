/*
 * Drives the picture-field control on a real form, with a two-coloured picture and a field file
 * written afresh for each test. Mouse handlers, toolbar actions and menus are called directly, and
 * the outcome is read from the selection, the field list and the pixels of the displayed bitmap.
 * Modal dialogs are answered by handlers that have to be queued before the call that opens them.
 * Many expected values rest on the view's scale: the 400 by 200 picture appears at half size from
 * x = 50, so source (x, y) is shown at (50 + x / 2, y / 2).
 */
#include "foundation/pictures/ImageField.h"
#include "PictureTestKit.h"
#include "foundation/messages/PlainMessage.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/StdCtrls.h"
#include "platform/classes/StringList.h"
#include "platform/fs/HostPath.h"
#include "platform/ui/FileCtrl.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Corners in the order left top, right top, right bottom, left bottom. Shapes added to it either
// follow that direction or reverse it, which matters for holes.
TPolyPointList Box(int l, int t, int r, int b)
{
  TPolyPointList p;
  p.NewStroke(TPoint(l, t));
  p.Add(r, t);
  p.Add(r, b);
  p.Add(l, b);
  return p;
}

// An outer box and a hole drawn the other way round.
TPolyPointList Ring()
{
  TPolyPointList ring = Box(250, 50, 350, 150);
  ring.NewStroke(TPoint(280, 80));
  ring.Add(280, 120);
  ring.Add(320, 120);
  ring.Add(320, 80);
  return ring;
}

// The picture is kLeft up to x = 200 and kRight beyond, so the colour of a pixel also tells which
// half it came from.
const TColor kLeft = RGB(200, 100, 50);
const TColor kRight = RGB(40, 160, 220);

// Fields 0 and 1 overlap between x = 100 and 150, and field 2 is a ring with a hole. The control
// is owned by the form, so freeing the form in TearDown frees it as well.
class ImageFieldTest : public ::testing::Test {
protected:
  TestRoot root;
  TForm* form = nullptr;
  TImageFieldEditable* field = nullptr;
  const AnsiString picture = "C:\\pics\\poster.bmp";
  void SetUp() override
  {
    form = NewForm<TForm>(nullptr);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    field = new TImageFieldEditable(form);
    field->SetParent(form);
    field->SetBounds(0, 0, 300, 100);
    ForceDirectories("C:\\pics");
    SavePicture(picture, 400, 200, kLeft, kRight);
    TFieldList list;
    list.Add(Box(50, 50, 150, 150));
    list.Add(Box(100, 50, 200, 150));
    list.Add(Ring());
    list.Items(1)->PropertyText = "Name=cup\r\nNote=x\r\n";
    ASSERT_TRUE(list.SaveToFile("C:\\pics\\poster.ifp", picture));
  }
  void TearDown() override { form->Free(); }
  // Reads the bitmap the control has drawn, in view coordinates and not those of the picture.
  TColor ViewPixel(int x, int y) { return field->Image()->Picture()->Bitmap()->Canvas()->Pixels(x, y); }
  // The expected dimmed colour, in whole numbers as for DimBitmap: kLeft gives (60 + 60 + 5) >> 1
  // = 62 and kRight (12 + 96 + 22) >> 1 = 65.
  TColor Dim(TColor c)
  {
    const int g = (GetRValue(c) * 3 / 10 + GetGValue(c) * 6 / 10 + GetBValue(c) / 10) >> 1;
    return RGB(g, g, g);
  }
};

TEST_F(ImageFieldTest, ShowFieldDimsThePictureAndColoursTheField)
{
  ASSERT_TRUE(field->ShowField(picture, "poster.ifp", 1));
  // The data file was given as a bare name and is found in the picture's folder.
  EXPECT_EQ("C:\\pics\\poster.ifp", field->DataFile());
  EXPECT_EQ(3, field->Count());
  EXPECT_EQ(1, field->Selected());
  EXPECT_EQ("cup", field->GetFieldName(1));
  // Display (50,0)-(250,100) at half scale: picture (160,100) is display (130,50).
  EXPECT_EQ(kLeft, ViewPixel(130, 50));
  // Display x = 60 is source x = 20, left of field 1, which covers 100 to 200. Display 240 is
  // source 380, right of it.
  EXPECT_EQ(Dim(kLeft), ViewPixel(60, 50));
  EXPECT_EQ(Dim(kRight), ViewPixel(240, 50));
  EXPECT_TRUE(field->ZoomToField());
}

TEST_F(ImageFieldTest, HitTestsTakeTheFrontFieldAndHonourHoles)
{
  ASSERT_TRUE(field->ShowField(picture, "poster.ifp", 0));
  // (120, 60) lies in both overlapping boxes and gives 0, so the lower index is in front. (300,
  // 100) is in the ring's hole and hits nothing.
  const struct {
    TPoint p;
    int field;
  } cases[] = {{{60, 60}, 0}, {{120, 60}, 0}, {{180, 60}, 1}, {{260, 60}, 2}, {{300, 100}, -1}, {{10, 10}, -1}};
  for (const auto& c : cases) EXPECT_EQ(c.field, field->FieldAt(c.p)) << c.p.x << "," << c.p.y;

  // With three fields, index 3 is out of range and the selection stays as it was.
  field->SetSelected(3);
  EXPECT_EQ(0, field->Selected());
  field->SetMouseSense(true);
  field->ImageMouseMove(field, TShiftState(), 50 + 90, 30);  // picture (180, 60)
  EXPECT_EQ(1, field->Selected());
  EXPECT_EQ(crHandPoint, field->Cursor());
  // A move with the button held belongs to drawing or dragging, so it must not change the
  // selection.
  field->ImageMouseMove(field, Keys({ssLeft}), 50 + 60, 30);  // over field 0 with the button held
  EXPECT_EQ(1, field->Selected());
  // Source (300, 100). Over no field the selection is dropped, not kept.
  field->ImageMouseMove(field, TShiftState(), 50 + 150, 50);  // the hole
  EXPECT_EQ(-1, field->Selected());
}

TEST_F(ImageFieldTest, AFieldIsColouredExactlyWhereItIsHit)
{
  TFieldList list;
  list.Add(Ring());
  // Whether the inner box is filled or a hole is not fixed here; the test only demands that
  // colouring and hit testing agree about it.
  TPolyPointList nested = Box(10, 20, 130, 180);  // a box inside a box, both the same way round
  nested.NewStroke(TPoint(40, 60));
  nested.Add(100, 60);
  nested.Add(100, 140);
  nested.Add(40, 140);
  list.Add(nested);
  // The two boxes cross each other, but the three fields stay clear of one another. That matters
  // because FieldAt names only the front field.
  TPolyPointList overlapping = Box(140, 10, 210, 110);
  overlapping.NewStroke(TPoint(175, 60));
  overlapping.Add(240, 60);
  overlapping.Add(240, 190);
  overlapping.Add(175, 190);
  list.Add(overlapping);
  ASSERT_TRUE(list.SaveToFile("C:\\pics\\shapes.ifp", picture));
  ASSERT_TRUE(field->ShowField(picture, "shapes.ifp", 0));
  const TPoint hole(305, 105), band(265, 65);
  EXPECT_EQ(-1, field->FieldAt(hole));
  EXPECT_EQ(0, field->FieldAt(band));
  const TPoint holeOnView = field->SourceToClient(hole), bandOnView = field->SourceToClient(band);
  EXPECT_EQ(Dim(kRight), ViewPixel(holeOnView.x, holeOnView.y));
  EXPECT_EQ(kRight, ViewPixel(bandOnView.x, bandOnView.y));

  // Points away from the edges (which lie on multiples of 10).
  for (int index = 0; index < list.Count(); ++index) {
    SCOPED_TRACE(index);
    field->SetSelected(index);
    ASSERT_EQ(index, field->Selected());
    // Sampling starts at 5 and goes in steps of 10, which keeps each point 5 pixels from the
    // nearest edge and so clear of rounding at half scale.
    for (int y = 5; y < 200; y += 10)
      for (int x = 5; x < 400; x += 10) {
        const TPoint p(x, y), v = field->SourceToClient(p);
        const TColor own = x < 200 ? kLeft : kRight;
        const TColor shown = ViewPixel(v.x, v.y);
        // A blend of the two colours would also fail here, so the check below can compare exactly.
        ASSERT_TRUE(shown == own || shown == Dim(own)) << x << "," << y;
        ASSERT_EQ(shown == own, field->FieldAt(p) == index) << x << "," << y;
      }
  }
}

TEST_F(ImageFieldTest, FieldPicturesLeaveTheHoleOfARingOut)
{
  TFieldList list;
  list.Add(Ring());
  ASSERT_TRUE(list.SaveToFile("C:\\pics\\ring.ifp", picture));
  TBitmap dimmed;
  LoadFieldPictureDimmed(&dimmed, picture, "C:\\pics\\ring.ifp", 0);
  ASSERT_EQ(400, dimmed.Width());
  EXPECT_EQ(Dim(kRight), dimmed.Canvas()->Pixels(300, 100));
  // Source (260, 60) lies in the band between the outer box and the hole.
  EXPECT_EQ(kRight, dimmed.Canvas()->Pixels(260, 60));
  EXPECT_EQ(Dim(kLeft), dimmed.Canvas()->Pixels(10, 10));

  TBitmap cut;
  LoadFieldPicture(&cut, picture, "C:\\pics\\ring.ifp", -2, 0);
  ASSERT_EQ(100, cut.Width());
  // The cut starts at source (250, 50), so this is source (300, 100).
  EXPECT_EQ(RGB(253, 253, 253), cut.Canvas()->Pixels(50, 50));  // the hole
  EXPECT_EQ(kRight, cut.Canvas()->Pixels(10, 10));
}

TEST_F(ImageFieldTest, ClickOnSelectedFieldFiresUnderSixPixels)
{
  ASSERT_TRUE(field->ShowField(picture, "poster.ifp", 0));
  int clicks = 0;
  field->OnFieldClick = [&](TObject*) { ++clicks; };
  // View (80, 40) is source (60, 80), inside the selected field 0.
  field->ImageMouseDown(field, mbLeft, Keys({ssLeft}), 80, 40);
  // Moved by 3 + 2 = 5 pixels, which is still a click. The second try moves by 4 + 2 = 6 and is
  // not.
  field->ImageMouseUp(field, mbLeft, TShiftState(), 83, 42);
  EXPECT_EQ(1, clicks);
  field->ImageMouseDown(field, mbLeft, Keys({ssLeft}), 80, 40);
  field->ImageMouseUp(field, mbLeft, TShiftState(), 84, 42);
  EXPECT_EQ(1, clicks);
}

TEST_F(ImageFieldTest, KeepZoomHoldsForOneShowFieldAndHighlightFitsSmallFields)
{
  ASSERT_TRUE(field->ShowField(picture, "poster.ifp", 0));
  field->SetKeepZoom(true);
  EXPECT_FALSE(field->ZoomToField());
  field->ShowField(picture, "poster.ifp", 1);
  // The first ShowField after SetKeepZoom still runs with the zoom kept and uses the setting up;
  // the one after it zooms to its field again.
  EXPECT_FALSE(field->ZoomToField());
  field->ShowField(picture, "poster.ifp", 0);
  EXPECT_TRUE(field->ZoomToField());

  field->SetZoom(3);
  field->ZoomUp();
  ASSERT_EQ(4, field->Zoom());
  const int widthAtFour = field->GetSourceRect().Width();
  field->ShowSelected();
  EXPECT_EQ(4, field->Zoom());
  // 300 source pixels across a view 300 wide means one to one. The control's own zoom setting
  // stays at 4 meanwhile.
  EXPECT_EQ(300, field->GetSourceRect().Width());  // drawn at zoom 2, where the field fits
  EXPECT_LT(widthAtFour, 300);
}

TEST_F(ImageFieldTest, RefusedDataFileShowsWhyAndLeavesNoFields)
{
  std::vector<AnsiString> messages;
  TPlainMessageHook old = SetPlainMessageHook([&](const AnsiString& t) { messages.push_back(t); });
  SavePicture("C:\\pics\\other.bmp", 40, 20, kLeft, kRight);
  field->OpenImage("C:\\pics\\other.bmp");
  field->SetDataFile("C:\\pics\\poster.ifp");
  // The hook refers to a local vector, so it is taken out before the assertions, which may leave
  // the test early.
  SetPlainMessageHook(old);
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ("読み込みに失敗しました\rイメージファイルの名前が一致しません\r\nData=poster.bmp\r\nImage=other.bmp", messages[0]);
  // The refused data file leaves no fields behind, but the picture stays open.
  EXPECT_EQ(0, field->Count());
  EXPECT_EQ("C:\\pics\\other.bmp", field->ImageFile());
}

TEST_F(ImageFieldTest, ToolBarActionsSelectOrderAndRename)
{
  // Creates the actions used below, so it comes before the first access to them.
  field->SetupToolBar(form);
  ASSERT_TRUE(field->ShowField(picture, "poster.ifp", 0));
  field->SetSelected(-1);
  field->acSelectBack->Execute();
  // Stepping back from no selection lands on the last field. Stepping on from the last one stays
  // there and does not wrap round.
  EXPECT_EQ(2, field->Selected());
  field->acSelectNext->Execute();
  EXPECT_EQ(2, field->Selected());
  EXPECT_EQ("すすむ (3 / 3)", field->acSelectNext->Hint());
  // The last field has nothing below it to change places with. Saving is off because selecting is
  // no change.
  EXPECT_FALSE(field->acBringDown->Enabled());
  EXPECT_TRUE(field->acBringUp->Enabled());
  EXPECT_FALSE(field->acDoDataFileSave->Enabled());

  field->SetSelected(1);
  EXPECT_EQ("cup", field->NameEdit()->Text());
  EXPECT_EQ("2", field->NumberPanel()->Caption());
  // Giving a field the name it already has must not mark the list as modified.
  field->RenameSelected("cup");
  EXPECT_FALSE(field->IsModified());
  field->RenameSelected("  mug ");
  EXPECT_TRUE(field->IsModified());
  EXPECT_EQ("mug", field->GetFieldName(1));
  // The name is trimmed, and the other property lines are kept.
  EXPECT_EQ("Name=mug\r\nNote=x\r\n", field->GetField(1)->PropertyText);
  EXPECT_TRUE(field->acDoDataFileSave->Enabled());

  field->acBringToTop->Execute();
  // The selection follows the field to its new index.
  EXPECT_EQ(0, field->Selected());
  EXPECT_EQ("mug", field->GetFieldName(0));

  // Re-registering keeps the index and the name.
  field->SetSelected(1);
  const AnsiString name = field->GetFieldName(1);
  field->Lines()->NewStrokeEx(TPoint(10, 10), 255, 8);
  field->Lines()->Add(30, 10);
  field->Lines()->Add(30, 30);
  // The strokes were put straight into Lines(), so the actions' enabled state is brought up to
  // date by hand.
  field->UpdateActions();
  ASSERT_TRUE(field->acDoChangeCard->Enabled());
  field->acDoChangeCard->Execute();
  EXPECT_EQ(1, field->Selected());
  EXPECT_EQ(name, field->GetFieldName(1));
  EXPECT_EQ((TAryPoint{TPoint(10, 10), TPoint(30, 10), TPoint(30, 30)}), field->GetFieldStrokes(1)->Points);
  // The drawn strokes have moved into the field, and the drawing is emptied so that they cannot be
  // registered twice.
  EXPECT_EQ(0, field->Lines()->Count());

  field->acDoDeleteCard->Execute();
  EXPECT_EQ(2, field->Count());
  // Deleting index 1 of three selects the field that moves into its place. Deleting the last of
  // two has no such successor, so the selection drops to 0.
  EXPECT_EQ(1, field->Selected());
  field->acDoDeleteCard->Execute();
  EXPECT_EQ(0, field->Selected());
}

TEST_F(ImageFieldTest, SaveAsWritesThroughTheSaveDialogAndClearsModified)
{
  ASSERT_TRUE(field->ShowField(picture, "poster.ifp", 0));
  field->Lines()->NewStrokeEx(TPoint(5, 5), 255, 8);
  field->Lines()->Add(9, 5);
  field->Lines()->Add(9, 9);
  field->AddStrokesAsField();
  EXPECT_EQ("Name=レイヤー 4\r\n", field->GetField(3)->PropertyText);
  ModalResponder r;
  r.ExpectClick("TFileDialogForm", "Cancel");
  EXPECT_FALSE(field->SaveDataFileAs());
  // Cancelling saves nothing, so the changes must still count as unsaved.
  EXPECT_TRUE(field->IsModified());
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    EXPECT_EQ("名前を付けて保存", f.Caption());
    EXPECT_EQ("data files (*.ifp)", f.Get<TComboBox>("FilterComboBox").Items()->Strings(0));
    EXPECT_EQ("poster.ifp", f.Text("FileName"));
    EXPECT_EQ("C:\\pics", f.Get<TDirectoryListBox>("DirectoryListBox").Directory());
    f.SetText("FileName", "saved");  // the default extension is added
    f.Click("OK");
    return mrNone;
  });
  EXPECT_TRUE(field->SaveDataFileAs());
  EXPECT_FALSE(field->IsModified());
  TFieldList read;
  AnsiString reason;
  ASSERT_TRUE(read.LoadFromFile("C:\\pics\\saved.ifp", picture, reason));
  EXPECT_EQ(4, read.Count());

  // The same name again asks first; No keeps the file and the dialog, which is then cancelled.
  field->ClearFields();
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    f.SetText("FileName", "saved");
    f.Click("OK");
    // Clicking OK opens the overwrite question, answered by the handler queued next. After its No
    // the file dialog is still open, and mrCancel closes it.
    return mrCancel;
  });
  r.Expect("", [](FormDriver& f) {
    EXPECT_NE(AnsiString::npos, f.Text("Message").find("上書きしますか"));
    return mrNo;
  });
  EXPECT_FALSE(field->SaveDataFileAs());
  TFieldList kept;
  ASSERT_TRUE(kept.LoadFromFile("C:\\pics\\saved.ifp", picture, reason));
  // The list in memory was cleared before the attempt, so four fields here prove that the file was
  // not written over.
  EXPECT_EQ(4, kept.Count());

  // Without a data file the picture's name without extension is proposed.
  field->ClearFields();
  ASSERT_EQ("", field->DataFile());
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    EXPECT_EQ("poster", f.Text("FileName"));
    EXPECT_EQ("C:\\pics", f.Get<TDirectoryListBox>("DirectoryListBox").Directory());
    return mrCancel;
  });
  EXPECT_FALSE(field->SaveDataFileAs());
}

TEST_F(ImageFieldTest, LoadDialogsProposeTheFilesAndLeaveTheCurrentFolder)
{
  ForceDirectories("C:\\other");
  SavePicture("C:\\other\\second.bmp", 100, 50, kRight, kRight);
  // Set to a folder that neither dialog shows, so a dialog that changed the current folder would
  // be noticed.
  SetCurrentDir("C:\\");
  ASSERT_TRUE(field->OpenImage(picture));
  ModalResponder r;
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    EXPECT_EQ("ファイルを開く", f.Caption());
    EXPECT_EQ("data files (*.ifp)", f.Get<TComboBox>("FilterComboBox").Items()->Strings(0));
    EXPECT_EQ("poster.ifp", f.Text("FileName"));
    EXPECT_EQ("C:\\pics", f.Get<TDirectoryListBox>("DirectoryListBox").Directory());
    f.Click("OK");
    return mrNone;
  });
  field->DoLoadData();
  EXPECT_EQ("C:\\pics\\poster.ifp", field->DataFile());
  EXPECT_EQ(3, field->Count());
  EXPECT_EQ("C:\\", GetCurrentDir());

  r.Expect("TFileDialogForm", [](FormDriver& f) {
    EXPECT_EQ("JPEG / Bitmap (*.jpg;*.jpeg;*.bmp)", f.Get<TComboBox>("FilterComboBox").Items()->Strings(0));
    EXPECT_EQ("C:\\pics", f.Get<TDirectoryListBox>("DirectoryListBox").Directory());
    // The folder is changed first and the bare name typed after, so the name is taken from the new
    // folder.
    f.Get<TDirectoryListBox>("DirectoryListBox").SetDirectory("C:\\other");
    f.SetText("FileName", "second.bmp");
    f.Click("OK");
    return mrNone;
  });
  field->DoLoadImage();
  EXPECT_EQ("C:\\other\\second.bmp", field->ImageFile());
  // Opening another picture drops the fields that belonged to the former one.
  EXPECT_EQ(0, field->Count());
  EXPECT_EQ("C:\\", GetCurrentDir());

  r.ExpectClick("TFileDialogForm", "Cancel");
  field->DoLoadImage();
  EXPECT_EQ("C:\\other\\second.bmp", field->ImageFile());
}

TEST_F(ImageFieldTest, CutOutAndOriginalBitmap)
{
  ASSERT_TRUE(field->OpenImage(picture));
  field->Lines()->NewStrokeEx(TPoint(10, 10), 255, 8);
  field->Lines()->Add(50, 10);
  field->Lines()->Add(50, 50);
  field->Lines()->Add(10, 50);
  // Cuts to the bounding box of the drawn strokes, 10 to 50, hence the 40 below.
  field->CutOutStrokes(-2);
  EXPECT_EQ(40, field->SourceWidth());
  TBitmap original;
  // The uncut picture is still held after the cut and can be copied out at its full width.
  field->GetOriginalBitmap(&original);
  EXPECT_EQ(400, original.Width());
  field->AssignBitmap(&original);
  EXPECT_EQ(400, field->SourceWidth());
  field->Reset();
  EXPECT_EQ("", field->ImageFile());
  EXPECT_EQ(0, field->Count());
}

TEST_F(ImageFieldTest, PopupMenuOffersLinkedItemsFirst)
{
  ASSERT_TRUE(field->ShowField(picture, "poster.ifp", 0));
  // Owned by the form, as the item is by the menu, so nothing here has to be freed by hand.
  auto* link = new TPopupMenu(form);
  auto* item = new TMenuItem(link);
  item->SetCaption("再生");
  link->Items()->Add(item);
  field->SetLinkPopupMenu(link);
  // Has to exist before the right click, since it records the menu that opens on mouse up.
  MenuRecorder menus;
  field->ImageMouseDown(field, mbRight, Keys({ssRight}), 100, 50);
  field->ImageMouseUp(field, mbRight, TShiftState(), 100, 50);
  ASSERT_EQ(1u, menus.menus.size());
  const std::vector<AnsiString>& m = menus.menus[0];
  ASSERT_GE(m.size(), 4u);
  EXPECT_EQ("再生", m[0]);
  // A separator divides the linked items from the control's own.
  EXPECT_EQ("-", m[1]);
  EXPECT_EQ("マウスでイメージを選択する⇔しない(&F)", m[2]);
  EXPECT_EQ("キャンセル", m.back());
}

}  // namespace
