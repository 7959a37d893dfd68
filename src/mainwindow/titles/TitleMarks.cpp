// TForm1: the title list's drawn parts: each row's feature marks and read states.
#include "mainwindow/PlayU.h"

#include "foundation/pictures/TitlePictures.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"

#include <cstdint>

namespace {

// The colours of the nine marks, one per feature bit.
const TColor kMarkColors[9] = {clRed,  clLime,   clBlue,   clFuchsia, clYellow,
                               clAqua, clPurple, clMaroon, clTeal};

}  // namespace

void TForm1::BuildTitleMarks()
{
  // The marks picture: a 3 by 3 grid of 4 by 4 cells at (2, 2) ... (10, 10) on white.
  imPoints9 = new TImage(this);
  imPoints9->SetName("imPoints9");
  imPoints9->SetVisible(false);
  imPoints9->SetBounds(0, 0, 14, 14);
  TCanvas* c = imPoints9->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 14, 14));
  for (int i = 0; i < 9; ++i) {
    const int x = TitleMarkX(i);
    const int y = TitleMarkY(i);
    c->Brush()->SetColor(kMarkColors[i]);
    c->FillRect(TRect(x, y, x + 4, y + 4));
  }

  // The state pictures 8 to 11: unread here, unread elsewhere, read here, read elsewhere.
  FillTitleStatePictures(ilTitleStates);
}

int TForm1::TitleMarkX(int Bit)
{
  return 2 + 4 * (Bit % 3);
}
int TForm1::TitleMarkY(int Bit)
{
  return 2 + 4 * (Bit / 3);
}

void TForm1::lvTitlesCustomDrawItem(TListView* Sender, TListItem* Item, TCustomDrawState,
                                    bool& DefaultDraw)
{
  DefaultDraw = true;
  TCanvas* canvas = Sender->Canvas();
  canvas->Font()->SetSize(Sender->Font()->Size() - 2);
  if (TitleViewStyle == 2 || Item->SubItems()->Count() < 5)
    return;
  const int marks = static_cast<int>(reinterpret_cast<std::intptr_t>(Item->SubItems()->Objects(4)));
  const TRect bounds = Item->DisplayRect(drBounds);
  for (int i = 0; i < 9; ++i) {
    if (!(marks & (1 << i)))
      continue;
    const TRect cell(TitleMarkX(i), TitleMarkY(i), TitleMarkX(i) + 4, TitleMarkY(i) + 4);
    canvas->CopyRect(TRect(bounds.Left + cell.Left, bounds.Top + cell.Top, bounds.Left + cell.Right,
                           bounds.Top + cell.Bottom),
                     imPoints9->Canvas(), cell);
  }
}
