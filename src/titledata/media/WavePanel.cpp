/*
 * Lays out a waveform and an optional spectrum on a panel and turns marker drags into a selection
 * in milliseconds. Almost everything passes through SetSelection: it sizes and whitens the two
 * pictures, lets the TDispWave work on them, then places the markers. ColumnOf maps a time to a
 * pixel column and MarkerMouseUp does the reverse, both relative to the current view and to the
 * wave picture's left edge. The TDispWave holds the file, the view and the selection; the panel
 * itself keeps just the drag state and the controls.
 */
#include "titledata/media/WavePanel.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PenBrush.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Factory.h"
#include "titledata/media/Waves.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kMinWidth = 30;
constexpr int kMinHeight = 20;
constexpr int kMarkerSize = 15;
constexpr int kSpectrumWaveHeight = 60;

void FillWhite(TWaveImage* picture)
{
  if (picture->Width() <= 0 || picture->Height() <= 0)
    return;
  TCanvas* c = picture->Bitmap()->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, picture->Width(), picture->Height()));
}

// The pixel column of a time on a picture of that width and left edge, for the current view.
int ColumnOf(const TDispWave& wave, const TWaveImage& picture, int ms)
{
  // The view must not be empty, or this divides by zero; callers test ViewStart against ViewEnd
  // first. For a picture 400 wide with left edge 2 and a view from 1000 to 3000 ms, 1500 ms gives
  // 400 * 500 / 2000 + 2 = 102.
  const long long viewLen = wave.ViewEnd() - wave.ViewStart();
  return static_cast<int>(static_cast<long long>(picture.Width()) * (ms - wave.ViewStart()) /
                          viewLen) +
         picture.Left();
}

}  // namespace

int FittingCaptionSize(const TFont& Font, const AnsiString& Caption, int Room, int Largest)
{
  TCanvas canvas;
  canvas.Font()->Assign(Font);
  int size = Largest;
  // Sizes are tried downwards and the first that fits wins. Size 6 is accepted without being
  // measured, so a very long caption may still exceed Room.
  for (; size > 6; --size) {
    canvas.Font()->SetSize(size);
    if (canvas.TextWidth(Caption) <= Room)
      break;
  }
  return size;
}

TWavePanel::TWavePanel(TComponent* AOwner)
  : TPanel(AOwner),
    dispWave_(std::make_unique<TDispWave>()),
    wavePicture_(std::make_unique<TWaveImage>()),
    freqPicture_(std::make_unique<TWaveImage>())
{
  const int half = Height() / 2;
  waveImage_ = new TImage(this);
  waveImage_->SetParent(this);
  freqImage_ = new TImage(this);
  freqImage_->SetParent(this);
  wavePicture_->SetBounds(0, 0, Width(), half);
  freqPicture_->SetBounds(0, half, Width(), half);
  // The handlers are set after the first SetBounds calls, and the two direct calls below give the
  // controls their first pictures.
  wavePicture_->OnChange = [this](TObject*) { ShowPicture(waveImage_, wavePicture_.get()); };
  freqPicture_->OnChange = [this](TObject*) { ShowPicture(freqImage_, freqPicture_.get()); };
  ShowPicture(waveImage_, wavePicture_.get());
  ShowPicture(freqImage_, freqPicture_.get());
  freqImage_->SetVisible(false);

  bar_ = new TShape(this);
  bar_->SetParent(this);
  bar_->SetBounds(0, 0, 2, half);
  bar_->Brush()->SetColor(clLime);
  bar_->Pen()->SetColor(clLime);
  bar_->Pen()->SetWidth(2);
  bar_->SetVisible(false);
  // Disabled, so that the bar does not take mouse clicks meant for what lies under it.
  bar_->SetEnabled(false);

  dispWave_->SetImages(wavePicture_.get(), freqPicture_.get());

  auto makeMarker = [this](const char* name, const AnsiString& hint) {
    auto* m = NewControl<TPanel>(this, this, name, 0, 0, kMarkerSize, kMarkerSize);
    m->SetColor(clWhite);
    m->SetCaption("▼");
    m->Font()->SetColor(clRed);
    m->SetAlignment(taCenter);
    // The mark within the marker's frame, whatever size the face draws it at.
    m->Font()->SetSize(FittingCaptionSize(*m->Font(), m->Caption(), kMarkerSize - 4,
                                          m->Font()->Size()));
    m->SetCursor(crHandPoint);
    m->SetHint(hint);
    m->SetShowHint(true);
    m->SetVisible(false);
    m->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      MarkerMouseDown(s, b, sh, x, y);
    };
    m->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
      MarkerMouseMove(s, sh, x, y);
    };
    m->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      MarkerMouseUp(s, b, sh, x, y);
    };
    return m;
  };
  startMarker_ = makeMarker("SelStartMarker", "選択範囲の開始位置を移動／マウス左のダブルクリック");
  endMarker_ = makeMarker("SelEndMarker", "選択範囲の終了位置を移動／マウス右のダブルクリック");

  SetIndent(100);
  OnResize = [this](TObject*) { ReDraw(); };
}

TWavePanel::~TWavePanel()
{
  // The handlers capture this panel and would reach members already destroyed if they ran during
  // the rest of the destruction.
  OnResize = nullptr;
  wavePicture_->OnChange = nullptr;
  freqPicture_->OnChange = nullptr;
  // The pictures are declared after dispWave_ and so are destroyed before it; it must drop its
  // pointers to them here.
  dispWave_->SetImages(nullptr, nullptr);
}

void TWavePanel::SetBounds(int left, int top, int width, int height)
{
  TPanel::SetBounds(left, top, std::max(kMinWidth, width), std::max(kMinHeight, height));
}

void TWavePanel::ShowPicture(TImage* control, TWaveImage* picture)
{
  control->SetBounds(picture->Left(), picture->Top(), picture->Width(), picture->Height());
  control->Picture()->SetGraphic(picture->Bitmap());
  ShowPictures();
}

void TWavePanel::ShowPictures()
{
  // Without a wave the panel shows its guide caption on its own ground: an empty picture would
  // stand over it, in a corner until the panel is first laid out with a wave.
  const bool wave = !dispWave_->FileName().empty();
  waveImage_->SetVisible(wave);
  // The spectrum control stays out of the way while no spectrum is drawn on it.
  freqImage_->SetVisible(wave && dispWave_->ShowFreqImage());
}

int TWavePanel::BevelSpace() const
{
  return BevelOuter() == bvNone && BevelInner() == bvNone ? 0 : BevelWidth();
}

AnsiString TWavePanel::TargetFile() const
{
  return dispWave_->FileName();
}
void TWavePanel::SetTargetFile(const AnsiString& fileName)
{
  dispWave_->LoadFromFile(fileName);
  // Whether a file name is present decides if the pictures are visible, so this has to follow the
  // load.
  ShowPictures();
}
int TWavePanel::Indent() const
{
  return dispWave_->Margin();
}
void TWavePanel::SetIndent(int ms)
{
  dispWave_->SetMargin(ms);
}
bool TWavePanel::ShowCenterLine() const
{
  return dispWave_->ShowCenterLine();
}
void TWavePanel::SetShowCenterLine(bool v)
{
  dispWave_->SetShowCenterLine(v);
}
bool TWavePanel::ShowFreqImage() const
{
  return dispWave_->ShowFreqImage();
}

void TWavePanel::SetShowFreqImage(bool v)
{
  dispWave_->SetShowFreqImage(v);
  ShowPictures();
}

void TWavePanel::SetShowBar(bool v)
{
  // showBar_ records the request made here; SetBarPosition and ReDraw show or hide the bar without
  // changing it.
  showBar_ = v;
  bar_->SetVisible(v);
}

TPoint TWavePanel::GetSelection() const
{
  return TPoint(dispWave_->SelStart(), dispWave_->SelEnd());
}

void TWavePanel::SetSelection(int start, int end)
{
  // An unchanged selection costs no layout or drawing. ReDraw has to get past this test when only
  // the panel's size has changed.
  if (start == dispWave_->SelStart() && end == dispWave_->SelEnd())
    return;
  const int bevel = BevelSpace();
  const int w = ClientWidth() - 2 * bevel;
  const int h0 = ClientHeight() - 2 * bevel;
  const bool spectrum = dispWave_->ShowFreqImage();
  // With a spectrum the waveform gets 60 pixels or half the room, whichever is less. Without a
  // bevel, a height of 200 is split into 60 and 140, a height of 80 into 40 and 40.
  const int waveHeight = spectrum ? std::min(kSpectrumWaveHeight, h0 / 2) : h0;
  const int left = (ClientWidth() - w) / 2;
  wavePicture_->SetBounds(left, bevel, w, waveHeight);
  FillWhite(wavePicture_.get());
  wavePicture_->Changed();
  if (spectrum) {
    freqPicture_->SetBounds(left, waveHeight + bevel, w, ClientHeight() - 2 * bevel - waveHeight);
    FillWhite(freqPicture_.get());
    freqPicture_->Changed();
  }
  // Comes after the layout, so that the new selection meets pictures that already have their final
  // size and a white ground.
  dispWave_->SetSelection(start, end);
  ShowPictures();
  // An empty view has no columns to place markers on; they stay as they were.
  if (dispWave_->ViewStart() < dispWave_->ViewEnd())
    PlaceMarkers();
}

int TWavePanel::MarkersLeftmost() const
{
  return wavePicture_->Left();
}

void TWavePanel::PlaceMarkers()
{
  // A selection at the view's edge, or one narrower than a marker, would put a marker half off
  // the wave, over the play button or over the other marker: it stands beside them instead, the
  // selection itself unchanged.
  const int w = startMarker_->Width();
  const int lowest = MarkersLeftmost();
  const int highest = std::max(lowest, wavePicture_->Left() + wavePicture_->Width() - w);
  int start = ColumnOf(*dispWave_, *wavePicture_, dispWave_->SelStart()) - w / 2;
  int end = ColumnOf(*dispWave_, *wavePicture_, dispWave_->SelEnd()) - w / 2;
  // The start marker leaves room for the end marker, which is then pushed right of it. With
  // markers 15 wide on a picture 200 wide at left 0, columns 100 and 104 give 93 and 97 at first;
  // the end marker then moves to 93 + 15 = 108.
  start = std::max(lowest, std::min(start, highest - w));
  end = std::min(highest, std::max(end, start + w));
  for (auto [marker, left] : {std::pair{startMarker_, start}, std::pair{endMarker_, end}}) {
    marker->SetBounds(left, wavePicture_->Top(), marker->Width(), marker->Height());
    marker->SetVisible(true);
    marker->BringToFront();
  }
}

void TWavePanel::ReDraw()
{
  if (!CanFocus())
    return;
  const TPoint selection = GetSelection();
  // Zeroing the stored selection makes the one saved above differ from it, unless that is zero
  // too, so that SetSelection does the full layout again.
  dispWave_->StoreSelection(0, 0);
  SetSelection(selection.x, selection.y);
  bar_->SetHeight(ClientHeight());
  bar_->SetVisible(false);
}

void TWavePanel::SetBarPosition(int ms)
{
  if (dispWave_->ViewStart() >= dispWave_->ViewEnd())
    return;
  const int x = ColumnOf(*dispWave_, *wavePicture_, ms);
  // A time that falls on the left edge column leaves the bar where it is, and hidden if it was
  // hidden.
  if (x == wavePicture_->Left())
    return;
  bar_->SetLeft(x);
  bar_->BringToFront();
  bar_->SetVisible(true);
}

void TWavePanel::MarkerMouseDown(TObject* sender, TMouseButton, TShiftState, int x, int)
{
  pressX_ = x;
  pressLeft_ = static_cast<TPanel*>(sender)->Left();
  dragging_ = true;
}

void TWavePanel::MarkerMouseMove(TObject* sender, TShiftState, int x, int)
{
  if (!dragging_)
    return;
  auto* marker = static_cast<TPanel*>(sender);
  // x is measured within the marker, which itself moves. Pressed at 5 with Left at 100, a move to
  // 9 gives 104, which puts the grabbed point back under the pointer.
  int left = marker->Left() + x - pressX_;
  // Each marker stops at the other one's edge and at its own end of the waveform, so a drag cannot
  // swap start and end.
  if (marker == startMarker_)
    left = std::max(MarkersLeftmost(), std::min(left, endMarker_->Left() - marker->Width()));
  else
    left = std::min(wavePicture_->Left() + wavePicture_->Width() - marker->Width(),
                    std::max(left, startMarker_->Left() + marker->Width()));
  marker->SetLeft(left);
}

void TWavePanel::MarkerMouseUp(TObject* sender, TMouseButton, TShiftState, int, int)
{
  if (!dragging_)
    return;
  dragging_ = false;
  auto* marker = static_cast<TPanel*>(sender);
  const int waveWidth = wavePicture_->Width();
  // A click that did not move the marker leaves the selection: a marker kept beside its time
  // would move it.
  if (waveWidth <= 0 || marker->Left() == pressLeft_)
    return;
  const long long viewLen = dispWave_->ViewEnd() - dispWave_->ViewStart();
  // The marker's centre stands for its time, undoing the half width taken off in PlaceMarkers.
  // With Left 93, width 15, a 400-pixel picture at 0 and a view from 1000 to 3000 ms, the centre
  // is 100 and the time 100 * 2000 / 400 + 1000 = 1500.
  const int ms = static_cast<int>(static_cast<long long>(marker->Left() + marker->Width() / 2 -
                                                         wavePicture_->Left()) *
                                  viewLen / waveWidth) +
                 dispWave_->ViewStart();
  const TPoint sel = GetSelection();
  // The other end is passed on from the stored selection rather than read from its marker, which
  // may stand beside its true time.
  if (marker == startMarker_)
    SetSelection(ms, sel.y);
  else
    SetSelection(sel.x, ms);
}
