// The screen's cursor table, and what fields ask of the input method.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Ime.h"
#include "platform/ui/StdCtrls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CursorsAndIme : public ::testing::Test {
protected:
  void SetUp() override
  {
    form.reset(NewForm<TForm>(nullptr));
    ClearImeRequests();
  }
  void TearDown() override
  {
    for (int i = 11; i <= 18; ++i)
      Screen->SetCursors(i, nullptr);
  }
  TOwnedPtr<TForm> form;
};

TEST_F(CursorsAndIme, ControlsShowTheScreensCursors)
{
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetCursor(crHandPoint);
  EXPECT_EQ(panel->Widget()->cursor().shape(), Qt::PointingHandCursor);

  // A number without an entry shows the arrow until the program puts a cursor there.
  panel->SetCursor(12);
  EXPECT_EQ(panel->Widget()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(Screen->Cursors(12), Screen->Cursors(crDefault));
  TBitmap pen;
  pen.SetSize(32, 32);
  pen.Canvas()->FillRect(TRect(0, 0, 32, 32));
  HCURSOR h = CreateCursorFromBitmap(&pen, 3, 30);
  Screen->SetCursors(12, h);
  EXPECT_EQ(Screen->Cursors(12), h);
  EXPECT_EQ(panel->Widget()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(panel->Widget()->cursor().hotSpot(), QPoint(3, 30));

  Screen->SetCursors(12, CreateStandardCursor(crCross));
  EXPECT_EQ(panel->Widget()->cursor().shape(), Qt::CrossCursor);
  auto* other = new TPanel(form.get());
  other->SetParent(panel);
  other->SetCursor(12);
  EXPECT_EQ(other->Widget()->cursor().shape(), Qt::CrossCursor);
  Screen->SetCursors(12, nullptr);
  EXPECT_EQ(panel->Widget()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(other->Widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CursorsAndIme, ModesBecomeHintsAndRequestsAreRecorded)
{
  auto* ed = new TEdit(form.get());
  ed->SetName("edWord");
  ed->SetParent(form.get());
  ed->SetImeMode(imClose);
  EXPECT_TRUE(ed->Widget()->inputMethodHints() & Qt::ImhLatinOnly);
  ed->SetImeMode(imDisable);
  EXPECT_FALSE(ed->Widget()->testAttribute(Qt::WA_InputMethodEnabled));
  ed->SetImeMode(imHira);
  EXPECT_TRUE(ed->Widget()->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_FALSE(ed->Widget()->inputMethodHints() & Qt::ImhLatinOnly);
  // Setting a mode asks nothing of a field that has no focus; entering it does.
  EXPECT_TRUE(ImeRequests().empty());
  EXPECT_EQ(LastImeRequest(ed), imDontCare);
  ed->SetFocus();
  ed->SetFocus();
  ASSERT_EQ(ImeRequests().size(), 1u);
  EXPECT_EQ(ImeRequests()[0].FieldName, "edWord");
  EXPECT_EQ(LastImeRequest(ed), imHira);

  auto* mm = new TMemo(form.get());
  mm->SetName("mmNote");
  mm->SetParent(form.get());
  mm->SetImeMode(imOpen);
  mm->SetFocus();
  RequestImeMode(mm, imClose);  // the program's own request
  EXPECT_EQ(LastImeRequest(mm), imClose);
  EXPECT_EQ(LastImeRequest(ed), imHira);
  ASSERT_EQ(ImeRequests().size(), 3u);
  EXPECT_EQ(ImeRequests()[1].Mode, imOpen);
  // A field that goes keeps its name in the record.
  ed->Free();
  EXPECT_EQ(ImeRequests()[0].Field, nullptr);
  EXPECT_EQ(ImeRequests()[0].FieldName, "edWord");

  // A combo box's edit takes the hint, also when the edit comes later.
  auto* cb = new TComboBox(form.get());
  cb->SetParent(form.get());
  cb->SetStyle(csDropDownList);
  cb->SetImeMode(imClose);
  cb->SetStyle(csDropDown);
  auto* combo = static_cast<QComboBox*>(cb->Widget());
  ASSERT_NE(combo->lineEdit(), nullptr);
  EXPECT_TRUE(combo->lineEdit()->inputMethodHints() & Qt::ImhLatinOnly);
}

}  // namespace
