// The slot machine: which phrases its reels stop on, its one stop report, its frame and its cells,
// on an offscreen page and the virtual clock.
#include "monitor/games/SlotMachine.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Random.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Spins a three-reel machine on a 600 by 300 panel and checks what it stops on, what it paints and
// what it reports. Phrases go into three parallel lists of words, meanings and pictures; SetupSpin
// fills Cells from them and starts the reels, and advancing the virtual clock brings them to rest.
// Cells holds phrase numbers, three per reel from top to bottom, with -1 for an empty cell.
// Results are read from Cells, from pixels of the machine's bitmap and from its two events.
class Slots : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  TOwnedPtr<TForm> form;
  TPanel* sheet = nullptr;
  // Declared after the form, so the machine is destroyed before the form that owns its panel.
  std::unique_ptr<TSlotMachine> machine;
  TStringList words, meanings, pictures;
  int stops = 0;

  void SetUp() override
  {
    SetRandSeed(99);
    form.reset(NewForm<TForm>(nullptr));
    form->SetClientWidth(600);
    form->SetClientHeight(300);
    sheet = new TPanel(form.get());
    sheet->SetParent(form.get());
    sheet->SetBounds(0, 0, 600, 300);
    machine = std::make_unique<TSlotMachine>(sheet);
    machine->OnStopped = [this](TObject*) { ++stops; };
    // The folder must exist before the bitmap is saved into it at the end of the setup.
    ForceDirectories("C:\\pic\\");
    TBitmap bmp;
    bmp.SetSize(40, 30);
    bmp.Canvas()->Brush()->SetColor(clRed);
    bmp.Canvas()->FillRect(TRect(0, 0, 40, 30));
    bmp.SaveToFile("C:\\pic\\p.bmp");
  }

  void Add(const char* word, const char* meaning, const char* picture)
  {
    // Taken before the lists grow, so it is the new phrase's index. The same number goes into all
    // three lists and ties the entries together; it is a number stored in a pointer, not an
    // address.
    void* object = reinterpret_cast<void*>(static_cast<std::intptr_t>(words.Count()));
    words.AddObject(word, object);
    meanings.AddObject(meaning, object);
    pictures.AddObject(picture, object);
  }

  void AddFive()
  {
    Add("apple", "りんご", "C:\\pic\\p.bmp");
    Add("bread", "パン", "C:\\pic\\p.bmp");
    Add("cheese", "チーズ", "C:\\pic\\p.bmp");
    Add("dog", "犬", "C:\\pic\\p.bmp");
    Add("egg", "卵", "C:\\pic\\p.bmp");
  }

  TColor Pixel(int x, int y)
  {
    return machine->Image()->Picture()->Bitmap()->Canvas()->Pixels(x, y);
  }
};

TEST_F(Slots, SpinStopsOnceWithTheFrameTurningYellow)
{
  AddFive();
  machine->SetupSpin(&words, &meanings, 2, 0, &pictures);
  EXPECT_TRUE(machine->IsSpinning());
  // 100 - 25 = 75, a row on the upper edge of the win frame, which is red while the reels turn and
  // yellow once they stand.
  const int y1 = 300 / 3 - 300 / 12;
  clock.Advance(100);
  EXPECT_EQ(clRed, Pixel(300, y1));
  int firstSettled = -1;
  // At most 100 steps of 100 ms, so a machine that never stops fails the check below instead of
  // hanging the test.
  for (int t = 0; t < 100 && machine->IsSpinning(); ++t) {
    clock.Advance(100);
    if (firstSettled < 0)
      for (int k = 0; k < 3; ++k)
        if (machine->ReelOffsets[k] == 0)
          firstSettled = k;
  }
  EXPECT_FALSE(machine->IsSpinning());
  EXPECT_EQ(1, stops);
  // A further second at rest shows that the stop is not reported again.
  clock.Advance(1000);
  EXPECT_EQ(1, stops);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(0, machine->ReelOffsets[k]);
  // The reel with the smallest divisor settles first.
  int smallest = 0;
  for (int k = 1; k < 3; ++k)
    if (machine->Damping[k] < machine->Damping[smallest])
      smallest = k;
  EXPECT_EQ(smallest, firstSettled);
  EXPECT_EQ(clYellow, Pixel(300, y1));
  EXPECT_EQ(y1 - 3, machine->WinLineTop);
}

TEST_F(Slots, MiddleRowShowsTheCurrentPhraseUnlessFlagged)
{
  AddFive();
  const struct {
    // One bit per reel: 1, 2 and 4 for reels 0, 1 and 2. A clear bit puts the current phrase in
    // the reel's middle cell, a set bit keeps it off that reel altogether. Flags 6 = 2 + 4
    // therefore leaves phrase 3 on reel 0 alone, in cell 1.
    int flags;
    bool forced[3];
  } cases[] = {
      {0, {true, true, true}},
      {1, {false, true, true}},
      {6, {true, false, false}},
      {7, {false, false, false}},
  };
  for (const auto& c : cases) {
    machine->SetupSpin(&words, &meanings, 3, c.flags, &pictures);
    for (int r = 0; r < 3; ++r) {
      if (c.forced[r]) {
        EXPECT_EQ(3, machine->Cells[r * 3 + 1]) << c.flags << " reel " << r;
      } else {
        for (int row = 0; row < 3; ++row)
          EXPECT_NE(3, machine->Cells[r * 3 + row]) << c.flags << " reel " << r;
      }
      // Five phrases fill three rows even with the current one left out, so no cell may be empty.
      for (int row = 0; row < 3; ++row)
        EXPECT_NE(-1, machine->Cells[r * 3 + row]);
    }
    // Gives the reels time to come to rest before the next case sets them up again.
    clock.Advance(5000);
  }
}

TEST_F(Slots, ShortListsLeaveLowerRowsInTheReelColour)
{
  Add("only", "ひとつ", "");
  Add("two", "ふたつ", "");
  machine->SetupSpin(&words, &meanings, 0, 0, &pictures);
  clock.Advance(5000);
  EXPECT_EQ(1, stops);
  // The current phrase 0 takes the middle and the other one the row above; nothing is left for the
  // lowest row.
  EXPECT_EQ(1, machine->Cells[0]);
  EXPECT_EQ(0, machine->Cells[1]);
  EXPECT_EQ(-1, machine->Cells[2]);
  // Pictures are missing: no picture cell holds a phrase.
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(-1, machine->Cells[6 + row]);
  const int w = machine->TextReelWidth();
  // y is 250 + 10 = 260, inside the empty lowest row, which spans 200 to 300.
  EXPECT_EQ(machine->ReelColor, Pixel(20 + w / 2, 300 * 5 / 6 + 10));
  // x = 5 lies in the left margin and w + 30 in the gap between the two text reels, so both show
  // the body.
  EXPECT_EQ(machine->BodyColor, Pixel(5, 20));
  EXPECT_EQ(machine->BodyColor, Pixel(w + 30, 20));
  // Without a middle picture the win line spans the two text reels only.
  const int y1 = 300 / 3 - 300 / 12;
  EXPECT_EQ(clYellow, Pixel(100, y1));
  EXPECT_NE(clYellow, Pixel(600 - 20, y1));
}

TEST_F(Slots, MissingPictureKeepsItsPhrase)
{
  Add("ghost", "幽霊", "C:\\pic\\none.bmp");
  Add("apple", "りんご", "C:\\pic\\p.bmp");
  machine->SetupSpin(&words, &meanings, 0, 0, &pictures);
  // The file of phrase 0 does not exist, yet its path is not empty, so it keeps the middle cell of
  // the picture reel, with phrase 1 above. An empty path, by contrast, leaves the phrase off that
  // reel.
  EXPECT_EQ(1, machine->Cells[6]);
  EXPECT_EQ(0, machine->Cells[7]);
}

TEST_F(Slots, ThemeAndCellClicks)
{
  machine->SetTheme(1);
  EXPECT_EQ(clWhite, machine->BodyColor);
  EXPECT_EQ(clBlack, machine->ReelColor);
  machine->SetTheme(0);
  EXPECT_EQ(clBlack, machine->BodyColor);
  AddFive();
  machine->SetupSpin(&words, &meanings, 1, 0, &pictures);
  clock.Advance(5000);
  // -2 is neither a phrase number nor the -1 of an empty cell, so a handler that was not called
  // shows up.
  int column = 0, row = 0, object = -2;
  machine->OnCellClick = [&](TObject*, TMouseButton, TShiftState, int c, int r, int o) {
    column = c;
    row = r;
    object = o;
  };
  const int w = machine->TextReelWidth();
  // Columns and rows are reported from 1, the object as the phrase number from 0. At y = 150 the
  // click hits the middle row, 100 to 200, where the current phrase 1 stands.
  machine->Image()->MouseUp(mbLeft, TShiftState(), w + 35, 150);
  EXPECT_EQ(2, column);
  EXPECT_EQ(2, row);
  EXPECT_EQ(1, object);
  machine->Image()->MouseUp(mbLeft, TShiftState(), 10, 10);
  EXPECT_EQ(1, column);
  EXPECT_EQ(1, row);
  EXPECT_EQ(machine->Cells[0], object);
  // 299 is the last pixel row of the panel and still counts as row 3.
  machine->Image()->MouseUp(mbLeft, TShiftState(), 2 * w + 60, 299);
  EXPECT_EQ(3, column);
  EXPECT_EQ(3, row);
  machine->SetVisible(false);
  EXPECT_FALSE(machine->Image()->Visible());
}

}  // namespace
