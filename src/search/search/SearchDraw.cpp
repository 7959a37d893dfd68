// TFrmSearch: drawing the hit trees, the searched words highlighted in each hit's caption.
#include "search/search/PSearchU.h"

#include "platform/classes/StringList.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/ComCtrls.h"
#include "titledata/title/SearchedCards.h"

// Draws the segments side by side, each starting where the measured width of the last one ends.
// The widths come from the canvas font, so the caller must set its style beforehand. With widths
// 30 and 20 from X = 100, the pieces start at 100 and 130.
void PaintHighlightSegments(TCanvas* Canvas, int X, int Y, TColor TextColor,
                            const std::vector<THighlightSegment>& Segments, TColor Highlight)
{
  Canvas->Font()->SetColor(TextColor);
  Canvas->SetPenPos(Point(X, Y));
  int x = X;
  for (const THighlightSegment& s : Segments) {
    const TSize size = Canvas->TextExtent(s.Text);
    if (s.Highlighted) {
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(Highlight);
      Canvas->FillRect(Rect(x, Y, x + size.cx, Y + size.cy));
    }
    // Text drawn with a solid brush would paint its own ground over the colour just filled in.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(x, Y, s.Text);
    x += size.cx;
  }
}

void DrawHighlightedText(TCanvas* Canvas, const TPoint& At, TColor TextColor, unsigned Flags,
                         const AnsiString& Words, const AnsiString& Caption, TColor Highlight)
{
  TStringList list;
  // Words is comma text, so an entry holding a comma or a blank has to be quoted to stay one word.
  list.SetCommaText(Words);
  std::vector<AnsiString> words;
  for (int i = 0; i < list.Count(); ++i)
    words.push_back(list[i]);
  PaintHighlightSegments(Canvas, At.x, At.y, TextColor, HighlightSegments(Caption, words, Flags),
                         Highlight);
}

void TFrmSearch::tvSearchCustomDrawItem(TTreeView* Sender, TTreeNode* Node, TCustomDrawState State,
                                        bool& DefaultDraw)
{
  // Nothing is left to the control, so the icons at the end must be drawn here as well.
  DefaultDraw = false;
  TCanvas* canvas = Sender->Canvas();
  // The rectangle covers the text only; the icons are placed to the left of it.
  const TRect r = Node->DisplayRect(true);
  const TColor color = Sender->Font()->Color();
  canvas->Brush()->SetStyle(bsClear);
  if (Node->HasChildren()) {
    canvas->Font()->SetStyle(TFontStyles() << fsBold);
    canvas->Font()->SetColor(color);
    canvas->TextOut(r.Left, r.Top, Node->Text());
  } else {
    canvas->Font()->SetStyle(TFontStyles());
    const TColor text = State.Contains(cdsSelected) ? clRed : color;
    // The chosen hit (the one playing) is told by its red text, which the selection's dark ground
    // would swallow: its text stands on the tree's own ground, the row selected around it.
    if (State.Contains(cdsSelected)) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(Sender->Color());
      canvas->FillRect(r);
      canvas->Brush()->SetStyle(bsClear);
    }
    if (Sender == tvSearch) {
      std::vector<AnsiString> words;
      for (int i = 0; i < HighlightWords->Count(); ++i)
        words.push_back((*HighlightWords)[i]);
      // The bits are those HighlightSegments reads: 1 for whole words, 2 for matching case, so
      // both together give 3.
      const unsigned flags = (WholeWordHighlight ? 1u : 0u) | (MatchCase ? 2u : 0u);
      PaintHighlightSegments(canvas, r.Left, r.Top, text,
                             HighlightSegments(Node->Text(), words, flags), TColor(0x00FFFF));
    } else {
      // A saved hit list's own words and flags.
      const int index = static_cast<int>(reinterpret_cast<std::intptr_t>(Node->Data()));
      // Without a hit the word list is empty, and the caption is drawn plain instead of being left
      // out.
      const TSearchedCardItem* hit = MyDbHits ? MyDbHits->Items(index) : nullptr;
      DrawHighlightedText(canvas, Point(r.Left, r.Top), text, hit ? hit->SearchFlags : 0,
                          hit ? hit->SearchWords : AnsiString(), Node->Text(), TColor(0x00FFFF));
    }
  }
  if (TImageList* images = Sender->Images()) {
    // The image's width sets both places: with a width of 16 and text at 60, the image stands at
    // 39 and the state mark at 23. A tree without images gets no state marks either.
    const int w = images->Width();
    if (Node->ImageIndex() >= 0)
      images->Draw(canvas, r.Left - w - 5, r.Top, Node->ImageIndex());
    if (Node->StateIndex() >= 0 && Sender->StateImages())
      Sender->StateImages()->Draw(canvas, r.Left - 2 * w - 5, r.Top, Node->StateIndex());
  }
}
