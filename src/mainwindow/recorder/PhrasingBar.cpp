// TPhrasingBar: the phrase bar of the sound writer.
#include "mainwindow/recorder/PhrasingBar.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/PenBrush.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"

#include <algorithm>

namespace {

// Marks on a strip where an item starts and ends inside its media, with two blue squares that are
// siblings of the strip's image. ShowItem stores the index and calls Redraw, which scales the
// item's start and end to the strip's width. Without a list, a player, a valid index or a positive
// media length, nothing is drawn or moved.
TImage* MakeMarker(TImage* bar)
{
  auto* marker = new TImage(bar->Owner());
  marker->SetParent(bar->Parent());
  marker->SetBounds(0, 0, 12, 12);
  TCanvas* c = marker->Canvas();
  c->Brush()->SetColor(clBlue);
  c->FillRect(TRect(0, 0, 12, 12));
  marker->SetVisible(false);
  return marker;
}

}  // namespace

TPhrasingBar::TPhrasingBar(TImage* Image) : PhrImage(Image)
{
  // Without an image or its parent no marks are made and their pointers stay null.
  if (!Image || !Image->Parent())
    return;
  startMarker_ = MakeMarker(Image);
  endMarker_ = MakeMarker(Image);
  positionMark_ = new TShape(Image->Owner());
  positionMark_->SetParent(Image->Parent());
  positionMark_->SetBounds(0, 0, 3, 20);
  positionMark_->Brush()->SetColor(clRed);
  positionMark_->Pen()->SetColor(clRed);
  positionMark_->SetVisible(false);
}

TPhrasingBar::~TPhrasingBar() = default;

void TPhrasingBar::ShowItem(int Index)
{
  shownItem_ = Index;
  Redraw();
}

bool TPhrasingBar::Redraw()
{
  if (!PhrCards || !PhrImage || !PhrPlayer || shownItem_ < 0 || shownItem_ >= PhrCards->Count())
    return false;
  // Track numbers start at 1, media entries at 0.
  const int length = PhrPlayer->MediaLength(PhrCards->GetStartTrack(shownItem_) - 1);
  if (length <= 0)
    return false;
  const int width = std::max(1, PhrImage->Width() - 2 * Margin);
  // A strip 210 wide with margin 4 leaves 202 pixels, so value 500 of length 1000 lands 4 + 101
  // pixels from the image's left edge. The product is taken in long long because a long medium
  // would overflow an int.
  auto x = [&](int value) {
    return PhrImage->Left() + Margin +
           static_cast<int>(static_cast<long long>(value) * width / length);
  };
  TCanvas* c = PhrImage->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, PhrImage->Width(), PhrImage->Height()));
  // Minus half of the marker's 12 pixels, so its centre stands on the position.
  startMarker_->SetLeft(x(PhrCards->GetStartValue(shownItem_)) - 6);
  endMarker_->SetLeft(x(PhrCards->GetEndValue(shownItem_)) - 6);
  startMarker_->SetVisible(true);
  endMarker_->SetVisible(true);
  return true;
}
