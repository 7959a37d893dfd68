/*
 * Shows a picture dimmed and paints the chosen field back in colour. SetImageFile loads the
 * picture and keeps a colour copy; SetDataFile then reads the fields and dims the displayed
 * bitmap, so the picture has to be set first. Pointer moves go through FieldAt to SetSelected, and
 * highlights end in HighlightPolygons, which copies the field's region from the colour copy into
 * the view bitmap. A highlight lives only in that view, so a redraw removes it and ShowSelected
 * puts it back.
 */
#include "foundation/pictures/ImageField.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Region.h"
#include "platform/sys/Application.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
// Shared by all controls of this class, so work running in one also holds back the same work in
// another.
bool highlightingNow = false;
bool fieldMoveNow = false;
}  // namespace

AnsiString FieldFileFilter()
{
  // The second placeholder names argument 0 again, so one extension fills both places.
  return Format("data files (*.%S)|*.%0:S", {"ifp"});
}

AnsiString PictureFileFilter()
{
  return "JPEG / Bitmap (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp";
}

TImageField::TImageField(TComponent* AOwner) : TExtraImage(AOwner)
{}
TImageField::~TImageField() = default;

// An empty name clears picture and fields; a missing file leaves everything as it was. The file
// already shown is loaded again only while the slider is armed.
void TImageField::SetImageFile(const AnsiString& file)
{
  if (file.empty()) {
    imageFile_.clear();
    dimmedFor_.clear();
    ClearFields();
    ClearPicture();
    fields_.SetModified(false);
    return;
  }
  if (!FileExists(file))
    return;
  if (file != imageFile_ || Slider()) {
    // A freshly loaded picture is in colour, so the marker goes and the next SetDataFile dims it.
    dimmedFor_.clear();
    if (LoadFromFile(file)) {
      colorPicture_.Assign(*SourceBitmap());
      imageFile_ = file;
    } else {
      imageFile_.clear();
    }
    ClearFields();
  }
}

// Since a missing file leaves the earlier picture in place, true does not prove that this file was
// opened.
bool TImageField::OpenImage(const AnsiString& file)
{
  SetImageFile(file);
  fields_.SetModified(false);
  return !imageFile_.empty();
}

// The name is stored before reading and stays set when the file is refused. The message depends on
// the reason text, not on the result.
bool TImageField::LoadDataFile(const AnsiString& file)
{
  dataFile_ = file;
  fields_.Clear();
  AnsiString reason;
  const bool ok = fields_.LoadFromFile(file, imageFile_, reason);
  if (!reason.empty())
    ShowPlainMessage(Format("読み込みに失敗しました%S%S", {"\r", reason}));
  return ok;
}

void TImageField::SetDataFile(const AnsiString& file)
{
  if (file != dataFile_) {
    LoadDataFile(file);
    selected_ = -1;
    // Dims once per loaded picture; another data file for the same picture finds it grey already.
    if (dimmedFor_ != imageFile_) {
      DimPicture();
      dimmedFor_ = imageFile_;
    }
  } else if (selected_ < 0) {
    dataFile_.clear();
    LoadDataFile(file);
    Redraw();
  }
}

void TImageField::ClearFields()
{
  dataFile_.clear();
  selected_ = -1;
  fields_.Clear();
}

void TImageField::ClearAll()
{
  ClearFields();
  imageFile_.clear();
  ClearPicture();
}

// Starts from the colour copy each time, so repeated calls do not dim twice.
void TImageField::DimPicture()
{
  if (colorPicture_.Empty())
    return;
  TBitmap grey;
  grey.Assign(colorPicture_);
  DimBitmap(&grey);
  SourceBitmap()->Assign(grey);
  Redraw();
}

void TImageField::Redraw()
{
  const bool armed = Slider();
  SetSlider(false);
  Draw();
  SetSlider(armed);
}

TPolyPointList TImageField::ShownStrokes()
{
  TPolyPointList shown;
  const TPolyPointListEx* lines = Lines();
  // Points of all strokes lie in one array, and start is where the current stroke begins: with
  // counts 3 and 2, the second stroke starts at Points[3].
  std::size_t start = 0;
  for (int i = 0; i <= lines->CurrentStroke && i < lines->Count(); ++i) {
    const int n = lines->StrokeCounts[static_cast<std::size_t>(i)];
    if (n <= 0)
      continue;
    shown.NewStroke(lines->Points[start]);
    for (int k = 1; k < n; ++k)
      shown.Add(lines->Points[start + static_cast<std::size_t>(k)]);
    start += static_cast<std::size_t>(n);
  }
  return shown;
}

TPolyPointList* TImageField::GetFieldStrokes(int index) const
{
  TFieldCard* card = fields_.Items(index);
  return card ? card->Strokes() : nullptr;
}

// The name has no member of its own: it is read out of the card's property text, and SetFieldName
// writes it back there.
AnsiString TImageField::GetFieldName(int index) const
{
  TFieldCard* card = fields_.Items(index);
  return card ? FieldNameOf(card->PropertyText) : AnsiString();
}

void TImageField::SetFieldName(int index, const AnsiString& name)
{
  if (TFieldCard* card = fields_.Items(index))
    card->PropertyText = WithFieldName(card->PropertyText, name);
}

// Takes picture coordinates, so pointer positions go through ClientToSource first.
int TImageField::FieldAt(const TPoint& p) const
{
  // The same region as the highlight, so that a field answers exactly where it is shown.
  for (int i = 0; i < fields_.Count(); ++i) {
    const TPolyPointList* strokes = fields_.Items(i)->Strokes();
    // Only the point's neighbourhood is made of each region.
    const TRect around(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
    if (PolygonsRegion(strokes->Points, strokes->StrokeCounts, 0, 0, &around).Contains(p.x, p.y))
      return i;
  }
  return -1;
}

void TImageField::SetSelected(int value)
{
  if (value < -1)
    value = -1;
  // An unchanged value returns early, which spares a redraw on each pointer move within one field.
  if (value == selected_ || value >= Count())
    return;
  // The old highlight is painted into the view, so the picture is drawn afresh before the new one
  // goes on.
  if (selected_ >= 0)
    Redraw();
  selected_ = value;
  if (selected_ >= 0)
    HighlightField(GetFieldStrokes(selected_), false);
  SetCursor(mouseSense_ && selected_ >= 0 ? crHandPoint : crDefault);
  Image()->SetCursor(Cursor());
}

bool TImageField::ShowField(const AnsiString& picture, const AnsiString& dataFile, int index)
{
  if (!dataFile.empty() && Slider()) {
    // The slider is off while the picture opens and on again before Draw, so the page turns
    // straight to the finished field picture.
    SetSlider(false);
    OpenImage(picture);
    SetSlider(true);
    TBitmap field;
    LoadFieldPictureDimmed(&field, picture, ExtractFilePath(picture) + dataFile, index);
    if (!field.Empty())
      SourceBitmap()->Assign(field);
    Draw();
  } else if (!dataFile.empty()) {
    OpenImage(picture);
    SetDataFile(ExtractFilePath(picture) + dataFile);
    SetSelected(index);
  } else if (selected_ < 0) {
    ClearFields();
    OpenImage(picture);
  } else {
    OpenImage(picture);
    // Without a data file, the whole picture is brought back in colour.
    HighlightAll();
    selected_ = -1;
  }
  // A request to keep the zoom serves one call and is then used up.
  if (keepZoom_)
    keepZoom_ = false;
  else
    zoomToField_ = true;
  return !imageFile_.empty();
}

void TImageField::SetKeepZoom(bool flag)
{
  keepZoom_ = flag;
  if (flag)
    zoomToField_ = false;
}

void TImageField::HighlightField(const TPolyPointList* strokes, bool zoomToField)
{
  const bool saved = zoomToField_;
  zoomToField_ = zoomToField;
  HighlightStrokes(strokes);
  zoomToField_ = saved;
}

void TImageField::HighlightStrokes(const TPolyPointList* strokes)
{
  if (strokes && Parent())
    HighlightPolygons(strokes->Points, strokes->StrokeCounts);
}

void TImageField::HighlightPolygon(const TAryPoint& points)
{
  HighlightPolygons(points, TAryInteger{static_cast<int>(points.size())});
}

void TImageField::HighlightAll()
{
  const int w = colorPicture_.Width(), h = colorPicture_.Height();
  HighlightPolygon(TAryPoint{TPoint(0, 0), TPoint(w, 0), TPoint(w, h), TPoint(0, h)});
}

void TImageField::ShowSelected()
{
  if (selected_ >= 0 && selected_ < Count())
    HighlightStrokes(GetFieldStrokes(selected_));
}

// Points are in picture coordinates, and counts gives the length of each polygon. The zoom may
// first be lowered to fit the field; then the points are mapped to the panel and the region is
// filled from the colour copy.
void TImageField::HighlightPolygons(const TAryPoint& points, const TAryInteger& counts)
{
  if (points.size() < 2 || !Parent() || ClientWidth() <= 0 || ClientHeight() <= 0 ||
      colorPicture_.Empty())
    return;
  // The drawing below may lead back here through ShowSelected; such a nested call returns at once.
  TReentryGuard guard(highlightingNow);
  if (!guard)
    return;
  auto scaleNow = [this] {
    const TRect s = GetSourceRect(), d = GetDisplayRect();
    if (s.Width() <= 0 || s.Height() <= 0)
      return 0.0;
    return std::min(static_cast<double>(d.Width()) / s.Width(),
                    static_cast<double>(d.Height()) / s.Height());
  };
  double s = scaleNow();
  const int zoom = Zoom();
  if (zoom > 1 && zoomToField_) {
    const TRect box = PointsBounds(points);
    const TRect bounds = GetImageBounds();
    const double cw = bounds.Width(), ch = bounds.Height();
    const double t = std::min(cw / colorPicture_.Width(), ch / colorPicture_.Height());
    const double bw = std::max(box.Width(), 1), bh = std::max(box.Height(), 1);
    // The zoom is only ever lowered. With an 800x600 panel and a 1600x1200 picture, t is 0.5; a
    // 400x200 field allows 4 across and 6 down, so zoom 8 drops to 4, while zoom 3 stays.
    const int fit =
        std::clamp(std::min(static_cast<int>(cw / bw / t), static_cast<int>(ch / bh / t)), 1, zoom);
    if (fit != zoom) {
      SetZoom(fit);
      Render();
      s = scaleNow();
    }
    if (s > 0) {
      const TPoint c = Center();
      const TRect d = GetDisplayRect();
      // The part of the picture in view: 800 display pixels at scale 2 reach 200 picture pixels
      // either side of the centre. The centre moves only if the field sticks out of it.
      const TRect shown(
          c.x - static_cast<int>(d.Width() / 2 / s), c.y - static_cast<int>(d.Height() / 2 / s),
          c.x + static_cast<int>(d.Width() / 2 / s), c.y + static_cast<int>(d.Height() / 2 / s));
      if (box.Left < shown.Left || box.Top < shown.Top || box.Right > shown.Right ||
          box.Bottom > shown.Bottom)
        SetCenter(TPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2));
    }
    Redraw();
    // The lower zoom serves this one drawing. The scale is read again for the mapping below.
    SetZoom(zoom);
    s = scaleNow();
  }
  const TRect src = GetSourceRect(), d = GetDisplayRect();
  TAryPoint mapped(points);
  for (TPoint& p : mapped)
    p = TPoint(static_cast<int>((p.x - src.Left) * s + 0.5) + d.Left,
               static_cast<int>((p.y - src.Top) * s + 0.5) + d.Top);
  const TRegion region = PolygonsRegion(mapped, counts, 0, 0, &d);
  TCanvas* c = ViewBitmap()->Canvas();
  c->SetClipRegion(&region);
  c->CopyRect(d, colorPicture_.Canvas(), src);
  // The clip must go before DrawLines, or the pen strokes would be cut to the field. They are
  // drawn again because the copy covers them.
  c->SetClipRegion(nullptr);
  DrawLines();
  Image()->Invalidate();
}

void TImageField::PanelResize()
{
  TExtraImage::PanelResize();
  ShowSelected();
}

void TImageField::MouseWheelZoomIn(TObject*, TShiftState, bool& Handled, const TPoint& MousePos)
{
  if (WheelZoomIn(MousePos))
    Handled = true;
  // Switched off so that the highlight does not change the zoom the user has just chosen.
  zoomToField_ = false;
  ShowSelected();
}

void TImageField::MouseWheelZoomOut(TObject*, TShiftState Shift, bool& Handled,
                                    const TPoint& MousePos)
{
  if (WheelZoomOut(MousePos, Shift))
    Handled = true;
  zoomToField_ = false;
  ShowSelected();
}

void TImageField::ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y)
{
  fieldPress_ = TPoint(X, Y);
  TExtraImage::ImageMouseDown(Sender, Button, Shift, X, Y);
}

void TImageField::ImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y)
{
  TReentryGuard guard(fieldMoveNow);
  if (!guard)
    return;
  if (mouseSense_) {
    zoomToField_ = false;
    // With the left button held the selection stays, so a drag does not change it.
    if (!Shift.Contains(ssLeft))
      SetSelected(FieldAt(ClientToSource(TPoint(X, Y))));
  }
  guard.Release();
  TExtraImage::ImageMouseMove(Sender, Shift, X, Y);
}

void TImageField::ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y)
{
  if (Button == mbLeft) {
    // Horizontal and vertical travel are added: 3 and 2 make 5, still a click; 3 and 3 make 6, a
    // drag. The handler must not destroy this control, which is used again below.
    const int moved = std::abs(X - fieldPress_.x) + std::abs(Y - fieldPress_.y);
    if (moved < 6 && selected_ >= 0 && OnFieldClick)
      OnFieldClick(this);
  } else if (TPoint(X, Y) != fieldPress_ && selected_ >= 0 && selected_ < Count()) {
    ShowSelected();
  }
  TExtraImage::ImageMouseUp(Sender, Button, Shift, X, Y);
}

void TImageField::DoLoadData()
{
  TOpenDialog dialog(nullptr);
  dialog.SetFilter(FieldFileFilter());
  dialog.SetDefaultExt("ifp");
  // Proposes the current data file, else the picture's name with the field extension, else
  // nothing.
  const AnsiString proposed = !dataFile_.empty()    ? dataFile_
                              : !imageFile_.empty() ? ChangeFileExt(imageFile_, ".ifp")
                                                    : "";
  dialog.SetFileName(proposed);
  dialog.SetInitialDir(ExtractFilePath(proposed));
  dialog.SetOptions(dialog.Options() << ofNoChangeDir);
  if (!dialog.Execute())
    return;
  fields_.Clear();
  SetDataFile(dialog.FileName());
}

void TImageField::DoLoadImage()
{
  TOpenDialog dialog(nullptr);
  dialog.SetFilter(PictureFileFilter());
  dialog.SetInitialDir(!imageFile_.empty() ? ExtractFilePath(imageFile_)
                                           : ExtractFilePath(Application->ExeName()));
  if (!dialog.Execute())
    return;
  SetImageFile(dialog.FileName());
}
