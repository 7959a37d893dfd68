// The pictures in the real windows on the demo disc: no tool or speed button is left without a
// picture and without a caption, the folder tree and the disc menu show their pictures, the
// record button has two pictures to blink between, and a dictation answered in the monitor shows
// its grade picture.
#include "DemoDisc.h"
#include "RealWindowsApp.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/TitlePictures.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/title/DictationRecord.h"
#include "titledata/title/PlayPackage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Pictures : public RealWindowsApp<TFakeWindowFactory> {};

void Walk(TComponent* owner, const std::function<void(TComponent*)>& visit)
{
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    visit(owner->Components(i));
    Walk(owner->Components(i), visit);
  }
}

// The buttons that show neither a caption nor a picture, by name (or their hint).
std::vector<std::string> BlankButtons(TComponent* form)
{
  std::vector<std::string> blank;
  Walk(form, [&](TComponent* c) {
    const auto name = [](TControl* b) {
      return std::string(b->Name().empty() ? "(" + b->Hint() + ")" : b->Name());
    };
    if (auto* b = dynamic_cast<TToolButton*>(c)) {
      if (b->Style() == tbsSeparator || b->Style() == tbsDivider)
        return;
      TImageList* images = b->ToolBar() ? b->ToolBar()->Images() : nullptr;
      if (b->Caption().empty() && !HasListPicture(images, b->ImageIndex()))
        blank.push_back(name(b));
    } else if (auto* s = dynamic_cast<TSpeedButton*>(c)) {
      // A button that does nothing is an empty slot (a function key without a command).
      if (!s->Action() && !s->OnClick)
        return;
      if (s->Caption().empty() && s->Glyph()->Empty())
        blank.push_back(name(s));
    }
  });
  return blank;
}

bool SamePicture(TImageList* list, int index, TPicture* shown)
{
  TBitmap expected;
  if (!list->GetBitmap(index, &expected) || !shown->Graphic())
    return false;
  TBitmap* got = shown->Bitmap();
  if (got->Width() != expected.Width() || got->Height() != expected.Height())
    return false;
  for (int y = 0; y < got->Height(); ++y)
    for (int x = 0; x < got->Width(); ++x)
      if (got->Canvas()->Pixels(x, y) != expected.Canvas()->Pixels(x, y))
        return false;
  return true;
}

TEST_F(Pictures, NoToolOrSpeedButtonIsBlank)
{
  // The monitor takes the main window's looks when it is first shown.
  M().ShowMonitor();
  std::vector<std::string> blank = BlankButtons(&F());
  for (const std::string& b : BlankButtons(&M()))
    blank.push_back("monitor " + b);
  EXPECT_TRUE(blank.empty()) << [&] {
    std::string all;
    for (const std::string& b : blank)
      all += b + " ";
    return all;
  }();
  // The page-edit bar's buttons are pictures alone, each a different one.
  std::vector<int> seen;
  for (TToolButton* b : {F().tbEditPagesEditMemo, F().tbEditPagesClear, F().tbEditPagesJoint,
                         F().tbEditPagesUnite, F().tbEditPagesReline, F().tbEditPagesCrlf,
                         F().tbEditPagesCrlfOff, F().tbEditPagesScroll, F().tbEditPagesPlay,
                         F().tbEditPagesDel}) {
    EXPECT_TRUE(HasListPicture(F().tbEditPages->Images(), b->ImageIndex())) << b->Hint();
    for (int other : seen)
      EXPECT_NE(other, b->ImageIndex()) << b->Hint();
    seen.push_back(b->ImageIndex());
  }
}

TEST_F(Pictures, FolderTreeDiscMenuAndRecordButtonShowTheirPictures)
{
  TImageList* images = F().ilTitles;
  ASSERT_EQ(F().tvTitles->Images(), images);
  TTreeNodes* nodes = F().tvTitles->Items();
  ASSERT_GT(nodes->Count(), 0);
  for (int i = 0; i < nodes->Count(); ++i) {
    EXPECT_TRUE(HasListPicture(images, nodes->Item(i)->ImageIndex())) << i;
    EXPECT_TRUE(HasListPicture(images, nodes->Item(i)->SelectedIndex())) << i;
  }

  F().pmVCDs->OnPopup(F().pmVCDs);
  TMenuItem* items = F().pmVCDs->Items();
  int withPictures = 0;
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    if (item->Caption() == "-")
      continue;
    EXPECT_TRUE(HasListPicture(F().pmVCDs->Images(), item->ImageIndex())) << item->Caption();
    ++withPictures;
  }
  EXPECT_GE(withPictures, 2);   // the CD rack and the demo disc

  // The record button blinks between its picture and its tag's.
  TToolButton* record = nullptr;
  for (int i = 0; i < F().tbWave->ButtonCount(); ++i)
    if (F().tbWave->Buttons(i)->Action() == F().acRecord)
      record = F().tbWave->Buttons(i);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(HasListPicture(F().tbWave->Images(), record->ImageIndex()));
  EXPECT_TRUE(HasListPicture(F().tbWave->Images(), F().acRecord->Tag()));
  EXPECT_NE(images->DrawnImage(record->ImageIndex()), images->DrawnImage(F().acRecord->Tag()));
}

TEST_F(Pictures, ADictationAnsweredShowsItsGrade)
{
  ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(0, umDictation));
  const AnsiString record = taroRecord;
  // The learning-history window's figures are those of the result file as it is on disk.
  windows.OnHistoryStats = [](const AnsiString& file) {
    TDictationSummary s;
    TPlayPackage saved;
    if (saved.LoadFromFile(file, false, 3))
      SumDictationRecords(saved.Cards, umDictation, s);
    return s;
  };
  windows.Learner = "Taro";
  F().StartUsingMode(umDictation);
  ASSERT_EQ(umDictation, F().UsingMode);
  ASSERT_TRUE(FileExists(record));
  // The first phrase is asked once it has played.
  for (int t = 0; t < 5000 && M().ShownMainText().empty(); t += 10)
    clock.Advance(10);
  ASSERT_EQ(4, M().MonitorMode);
  ASSERT_FALSE(M().ShownMainText().empty());
  // Nothing answered yet: no grade.
  M().ShowExerciseProgress();
  EXPECT_FALSE(M().GradeImage->Picture()->Graphic() &&
               !M().GradeImage->Picture()->Graphic()->Empty());

  // The phrase asked, answered right.
  M().AnswerEdit->SetText(M().ShownMainText());
  ASSERT_TRUE(M().acMsgDictate->Visible());
  M().acMsgDictate->Execute();
  ASSERT_EQ(100, M().LastScore);
  int grade = -1;
  for (int index = 76; index <= 80; ++index)
    if (SamePicture(F().ilTitles, index, M().GradeImage->Picture()))
      grade = index;
  ASSERT_NE(grade, -1) << "the monitor shows no grade picture";
  EXPECT_TRUE(HasListPicture(F().ilTitles, grade));
}

}  // namespace
