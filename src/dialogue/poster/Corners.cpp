/*
 * Surrounds an image on the poster with handles and turns mouse drags on them into new transforms
 * for that image. ShowFor links the image, lays the handles out around it, then draws the outline
 * and shows them; the outline takes its points from the handles, so layout has to come first. A
 * press stores the image's transform in the shared drag state, each move computes a new transform
 * from it and applies it to the image, and the release hides everything. A timer also hides the
 * handles when no drag begins.
 */
#include "dialogue/poster/Corners.h"

#include "dialogue/poster/PosterWatch.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Forms.h"
#include "titledata/media/myMMSystem.h"

#include <cmath>

namespace {

// One step of red away from clWhite, so the shapes DrawGlyph fills with it stay distinct from the
// white backdrop that is to be see-through.
constexpr TColor kNearWhite = 0xFFFFFE;

// One drag at a time in the whole program: the press point within the handle and the image's
// transform at the press.
struct TDragStartState {
  // Set by a left press on a handle while an image is linked, and cleared by the left release.
  bool Active = false;
  // Counted from the pressed handle's own top-left corner, like the X and Y of the later moves.
  TPoint Press;
  TImageTransform Start;
} dragStart;

// Copies the same eight values that Apply passes to SetTransform. A value left out here would fall
// back to its default as soon as a drag starts.
TImageTransform TransformOf(const TRotateImage& i)
{
  TImageTransform t;
  t.ScaleX = i.ScaleX;
  t.ScaleY = i.ScaleY;
  t.Angle = i.Angle;
  t.SkewX = i.SkewX;
  t.SkewY = i.SkewY;
  t.TaperX = i.TaperX;
  t.TaperY = i.TaperY;
  t.Transposed = i.Transposed;
  return t;
}

// Tests for an exact match, so holding Shift, Ctrl or a second button makes the drag pause.
bool LeftOnly(TShiftState s)
{
  return s == (TShiftState() << ssLeft);
}

// Halves are whole numbers: a 17-pixel handle centred on x = 100 starts at 92 and has 8 pixels on
// either side.
void CentreOn(TControl* c, int x, int y)
{
  c->SetBounds(x - c->Width() / 2, y - c->Height() / 2, c->Width(), c->Height());
}

void MoveBy(TControl* c, int dx, int dy)
{
  c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
}

}  // namespace

// ---- TCornersPanel ----

TCornersPanel::TCornersPanel(TCorners* ACorners, TWinControl* AOwner)
  : TSpeedButton(AOwner), Corners(ACorners)
{
  SetParent(AOwner);
  // The default size. Kinds that want 21 pixels set it before calling DrawGlyph, which sizes the
  // glyph from the current width.
  SetBounds(0, 0, 17, 17);
  SetTransparent(true);
  SetFlat(true);
  // Press and release are handled alike for all kinds; the derived constructors add only their own
  // move or click handlers.
  OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    HandleMouseDown(s, b, sh, x, y);
  };
  OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    HandleMouseUp(s, b, sh, x, y);
  };
}

// Paints the face chosen by Kind on a white backdrop the size of the panel. A Kind without a case
// yields just the backdrop.
void TCornersPanel::DrawGlyph(int Kind)
{
  const int w = Width();
  // Offsets that centre the 16-pixel outer shape (c) and the 10-pixel inner one (g), with m as the
  // middle. A width of 21 gives 2, 5 and 10; a width of 17 gives 0, 3 and 8.
  const int c = (w - 16) / 2, g = (w - 10) / 2, m = w / 2;
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.SetSize(w, Height());
  TCanvas* cv = b.Canvas();
  cv->Brush()->SetColor(clWhite);
  cv->FillRect(TRect(0, 0, w, Height()));
  auto square = [&] {
    cv->Brush()->SetColor(kNearWhite);
    cv->Rectangle(c, c, c + 16, c + 16);
  };
  // The inner disc is painted over the outer one, leaving a rim 3 pixels wide.
  auto rings = [&](TColor outer, TColor inner) {
    cv->Brush()->SetColor(outer);
    cv->Ellipse(c, c, c + 16, c + 16);
    cv->Brush()->SetColor(inner);
    cv->Ellipse(g, g, g + 10, g + 10);
  };
  auto quad = [&](TColor colour, std::vector<TPoint> points) {
    square();
    cv->Brush()->SetColor(colour);
    cv->Polygon(points);
  };
  switch (Kind) {
  case 0:
    square();
    cv->Brush()->SetColor(clBlack);
    cv->Rectangle(g, g, g + 10, g + 10);
    break;
  case 1:
    rings(kNearWhite, clYellow);
    break;
  case 2:
    rings(kNearWhite, clRed);
    break;
  case 4:
    rings(kNearWhite, clLime);
    break;
  case 3:
  case 5: {
    SetCursor(crHandPoint);
    TBitmap resource;
    // The picture from the resources is used as the glyph when it loads; otherwise coloured rings
    // take its place.
    if (LoadBitmapResource(0, Kind == 3 ? "SPEAKER1" : "VIDEO1", &resource, false, "BMP")) {
      SetGlyph(&resource);
      return;
    }
    rings(0x22FFFF, 0x22AAAA);
    break;
  }
  case 6:
    // Leaves the present glyph alone and sets only the cursor; DrawFileIconGlyph supplies the
    // picture for this kind.
    SetCursor(crHandPoint);
    return;
  case 8:
    quad(clBlue, {TPoint(g, g), TPoint(g, g + 9), TPoint(g + 9, m), TPoint(g + 9, g)});
    break;
  case 9:
    quad(clBlack, {TPoint(g, g), TPoint(m, g + 9), TPoint(g + 9, g + 9), TPoint(m, g)});
    break;
  case 10:
    quad(clBlack, {TPoint(g, g), TPoint(g, m), TPoint(g + 9, g + 9), TPoint(g + 9, m)});
    break;
  default:
    break;
  }
  b.SetTransparent(true);
  SetGlyph(&b);
}

// Shows the icon of an existing file, and falls back to DrawGlyph(Kind) when the file is not
// there.
void TCornersPanel::DrawFileIconGlyph(int Kind, const AnsiString& FileName)
{
  if (!FileExists(FileName)) {
    DrawGlyph(Kind);
    return;
  }
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.SetSize(Width(), Height());
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect(TRect(0, 0, Width(), Height()));
  b.Canvas()->Brush()->SetColor(kNearWhite);
  b.Canvas()->Rectangle(0, 0, Width(), Height());
  TBitmap icon;
  GetFileIconBitmap(Parent(), FileName, &icon, 16, 16, true);
  // The 16-pixel icon starts at 2, which is where DrawGlyph puts its outer shape on a 21-pixel
  // panel.
  b.Canvas()->CopyRect(TRect(2, 2, 18, 18), icon.Canvas(), TRect(0, 0, 16, 16));
  b.SetTransparent(true);
  SetGlyph(&b);
  SetCursor(crHandPoint);
}

void TCornersPanel::HandleMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  // Without a linked image there is no transform to store, so the press starts nothing.
  if (Button != mbLeft || !Corners->LinkImage())
    return;
  dragStart.Active = true;
  dragStart.Press = TPoint(X, Y);
  dragStart.Start = TransformOf(*Corners->LinkImage());
  // This also stops the hide timer, which could otherwise hide the held handle in the middle of a
  // drag. The centre handle is hidden here too, so kinds that show the pivot bring it back
  // afterwards.
  Corners->HideHandlesBut(this);
  if (ShowsPivot())
    Corners->CornerCenter->Show();
}

// Ends the drag and clears the outline before the handles go. Nothing here lays the handles out
// again; the next ShowFor does that.
void TCornersPanel::HandleMouseUp(TObject*, TMouseButton Button, TShiftState, int, int)
{
  if (Button != mbLeft)
    return;
  dragStart.Active = false;
  Corners->ShowOutline(false);
  Corners->HideHandles();
}

// The gate that the dragging handles pass on each move. The image is checked again because
// Geometry and Apply use it without a test, and it may have been unlinked since the press.
bool TCornersPanel::DragStep(TShiftState Shift, bool defaultCursor)
{
  // Done even when no drag is running, so that plain hovering shows the handle's own cursor.
  if (defaultCursor)
    Screen->SetCursor(crDefault);
  return dragStart.Active && LeftOnly(Shift) && Corners->LinkImage();
}

// Describes the image as it is at this move, including what earlier moves applied, while
// dragStart.Start stays as it was at the press. Needs a linked image.
TDragGeometry TCornersPanel::Geometry() const
{
  TSoundRotateImage* i = Corners->LinkImage();
  TDragGeometry g;
  g.Now = TransformOf(*i);
  g.Center = TPoint(i->CenterX, i->CenterY);
  g.BottomMid = TPoint(i->BottomMidX(), i->BottomMidY());
  g.RightMid = TPoint(i->RightMidX(), i->RightMidY());
  return g;
}

// An empty value means this step produced no new transform, and the image keeps its present one.
void TCornersPanel::Apply(const std::optional<TImageTransform>& t)
{
  if (t)
    Corners->LinkImage()->SetTransform(t->ScaleX, t->ScaleY, t->Angle, t->SkewX, t->SkewY,
                                       t->TaperX, t->TaperY, t->Transposed);
}

// ---- the handle kinds ----

TCenterPanel::TCenterPanel(TCorners* ACorners, TWinControl* AOwner)
  : TCornersPanel(ACorners, AOwner)
{
  SetBounds(0, 0, 21, 21);
  SetColor(clGray);
  SetCursor(crHandPoint);
  SetShowHint(true);
  DrawGlyph(1);
  // Moving over the centre changes no transform, even while it is held. Its action is the click
  // handler that Layout takes from the image's OnSound.
  OnMouseMove = [](TObject*, TShiftState, int, int) { Screen->SetCursor(crDefault); };
}

TMenuPanel::TMenuPanel(TCorners* ACorners, TWinControl* AOwner) : TCornersPanel(ACorners, AOwner)
{
  SetBounds(0, 0, 21, 21);
  SetColor(clGray);
  SetCursor(crHandPoint);
  DrawGlyph(4);
  // Shared by move and click, so merely passing the pointer over the handle asks for the menu. The
  // panel passes itself as the sender.
  auto menu = [this](TObject*) {
    TSoundRotateImage* i = Corners->LinkImage();
    if (i && i->OnMenu)
      i->OnMenu(this);
  };
  OnMouseMove = [menu](TObject* s, TShiftState, int, int) { menu(s); };
  OnClick = menu;
}

TRotatePanel::TRotatePanel(TCorners* ACorners, TWinControl* AOwner)
  : TCornersPanel(ACorners, AOwner)
{
  SetCursor(crHandPoint);
  DrawGlyph(2);
  OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
    if (DragStep(Shift, false))
      Apply(RotateDrag(dragStart.Start, Geometry(),
                       PosterPoint(dragStart.Press.x, dragStart.Press.y), PosterPoint(X, Y)));
  };
}

TLinkAppliPanel::TLinkAppliPanel(TCorners* ACorners, TWinControl* AOwner)
  : TCornersPanel(ACorners, AOwner)
{
  SetBounds(0, 0, 21, 21);
  SetCursor(crHandPoint);
  SetTransparent(false);
  SetShowHint(true);
  DrawGlyph(6);
  OnClick = [this](TObject*) {
    TSoundRotateImage* i = Corners->LinkImage();
    if (i && i->OnLinkAppli)
      i->OnLinkAppli(this);
  };
}

TCornerPanel::TCornerPanel(TCorners* ACorners, TWinControl* AOwner)
  : TCornersPanel(ACorners, AOwner)
{
  SetColor(clGray);
  DrawGlyph(0);
  // Both points count from the handle's corner, so their difference is the distance dragged while
  // the handle stays in place.
  OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
    if (DragStep(Shift, true))
      Apply(CornerDrag(dragStart.Start, Geometry(),
                       PosterPoint(dragStart.Press.x, dragStart.Press.y), PosterPoint(X, Y)));
  };
}

TCornerRightBottomPanel::TCornerRightBottomPanel(TCorners* ACorners, TWinControl* AOwner)
  : TCornersPanel(ACorners, AOwner)
{
  SetColor(clGray);
  DrawGlyph(8);
  OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
    if (DragStep(Shift, true))
      Apply(TaperDrag(dragStart.Start, Geometry(),
                      PosterPoint(dragStart.Press.x, dragStart.Press.y), PosterPoint(X, Y)));
  };
}

TSidePanel::TSidePanel(TCorners* ACorners, TWinControl* AOwner) : TCornersPanel(ACorners, AOwner)
{
  SetColor(clSilver);
  DrawGlyph(0);
}

TSideTatePanel::TSideTatePanel(TCorners* ACorners, TWinControl* AOwner)
  : TSidePanel(ACorners, AOwner)
{
  // Replaces the square glyph drawn by the TSidePanel constructor.
  DrawGlyph(9);
  // One class serves both the top and the bottom handle. Tag tells them apart: Layout sets it to
  // the side's sign, and it is read afresh at each move.
  OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
    if (DragStep(Shift, true))
      Apply(TopBottomDrag(dragStart.Start, Geometry(),
                          PosterPoint(dragStart.Press.x, dragStart.Press.y), PosterPoint(X, Y),
                          Tag()));
  };
}

TSideYokoPanel::TSideYokoPanel(TCorners* ACorners, TWinControl* AOwner)
  : TSidePanel(ACorners, AOwner)
{
  DrawGlyph(10);
  OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
    if (DragStep(Shift, true))
      Apply(LeftRightDrag(dragStart.Start, Geometry(),
                          PosterPoint(dragStart.Press.x, dragStart.Press.y), PosterPoint(X, Y),
                          Tag()));
  };
}

// ---- TCorners ----

TCorners::TCorners(TWinControl* APoster) : poster_(APoster)
{
  // The watch is given the address of posterGone_, the flag the destructor reads to decide whether
  // the controls are still there to be freed.
  watch_ = new TPosterWatch(APoster, &posterGone_);
  HideTimer = new TTimer;
  HideTimer->SetEnabled(false);
  // Seven seconds, counted anew each time ShowHandles runs.
  HideTimer->SetInterval(7000);
  HideTimer->OnTimer = [this](TObject*) {
    ShowOutline(false);
    HideHandles();
  };
  AssistImage = new TImage(APoster);
  AssistImage->SetName("AssistImage1");
  AssistImage->SetParent(APoster);
  AssistImage->SetAlign(alClient);
  // The image covers the whole poster and is raised above the other controls, so it is disabled to
  // let the mouse reach what lies beneath.
  AssistImage->SetEnabled(false);
  AssistImage->SetTransparent(true);
  // A picture of the poster's size whose backdrop stays see-through even where the outline
  // crosses its bottom-left pixel.
  AssistImage->Canvas();
  TBitmap* assist = AssistImage->Picture()->Bitmap();
  if (!assist->Empty())
    assist->SetTransparentColor(assist->Canvas()->Pixels(0, assist->Height() - 1));
  AssistImage->BringToFront();
  // Names the panel, hides it until ShowHandles, and returns the same pointer, which makes the
  // casts back to the exact type below valid.
  auto named = [](TCornersPanel* p, const char* name) {
    p->SetName(name);
    p->Hide();
    return p;
  };
  CornerCenter =
      static_cast<TCenterPanel*>(named(new TCenterPanel(this, APoster), "CornerCenter1"));
  CornerMenu = static_cast<TMenuPanel*>(named(new TMenuPanel(this, APoster), "CornerMenu1"));
  CornerRotate =
      static_cast<TRotatePanel*>(named(new TRotatePanel(this, APoster), "CornerRotate1"));
  CornerLinkAppli =
      static_cast<TLinkAppliPanel*>(named(new TLinkAppliPanel(this, APoster), "CornerLinkAppli1"));
  CornerTop = static_cast<TSideTatePanel*>(named(new TSideTatePanel(this, APoster), "CornerTop1"));
  CornerBottom =
      static_cast<TSideTatePanel*>(named(new TSideTatePanel(this, APoster), "CornerBottom1"));
  CornerLeft =
      static_cast<TSideYokoPanel*>(named(new TSideYokoPanel(this, APoster), "CornerLeft1"));
  CornerRight =
      static_cast<TSideYokoPanel*>(named(new TSideYokoPanel(this, APoster), "CornerRight1"));
  CornerBottomLeft =
      static_cast<TCornerPanel*>(named(new TCornerPanel(this, APoster), "CornerBottomLeft1"));
  CornerTopLeft =
      static_cast<TCornerPanel*>(named(new TCornerPanel(this, APoster), "CornerTopLeft1"));
  CornerTopRight =
      static_cast<TCornerPanel*>(named(new TCornerPanel(this, APoster), "CornerTopRight1"));
  CornerBottomRight = static_cast<TCornerRightBottomPanel*>(
      named(new TCornerRightBottomPanel(this, APoster), "CornerBottomRight1"));
  // Runs counter-clockwise from the top. Layout passes the index to EdgeCursor, so a changed order
  // would give handles the wrong cursors.
  EdgeHandles = {CornerTop,    CornerTopLeft,     CornerLeft,  CornerBottomLeft,
                 CornerBottom, CornerBottomRight, CornerRight, CornerTopRight};
}

// The timer has no owner and is deleted in either case. The panels and the assist image are owned
// by the poster, so once it is gone they must not be touched again.
TCorners::~TCorners()
{
  delete HideTimer;
  if (posterGone_)
    return;
  for (TCornersPanel* p : All())
    p->Free();
  AssistImage->Free();
  static_cast<TPosterWatch*>(watch_)->Release();
  watch_->Free();
}

// The destructor and HideHandlesBut both work from this list; a handle missing from it would be
// neither freed nor hidden by them.
std::vector<TCornersPanel*> TCorners::All() const
{
  return {CornerCenter,     CornerMenu,    CornerRotate,   CornerLinkAppli,
          CornerTop,        CornerBottom,  CornerLeft,     CornerRight,
          CornerBottomLeft, CornerTopLeft, CornerTopRight, CornerBottomRight};
}

// The centre handle stands for the whole set. While a handle that shows no pivot is being dragged,
// this is therefore false.
bool TCorners::Visible() const
{
  return CornerCenter->Visible();
}

void TCorners::SetLinkImage(TSoundRotateImage* Image)
{
  // Null just unlinks; Layout is skipped because it reads the image without a test.
  linkImage_ = Image;
  if (Image)
    Layout();
}

// Places the handles from the image's current corner and side points, then spreads them if they
// crowd the centre. CenterX and CenterY must be up to date by now.
void TCorners::Layout()
{
  TSoundRotateImage* i = linkImage_;
  CentreOn(CornerCenter, i->CenterX, i->CenterY);
  if (i->OnSound)
    CornerCenter->OnClick = i->OnSound;
  CentreOn(CornerTop, i->TopMidX(), i->TopMidY());
  CentreOn(CornerBottom, i->BottomMidX(), i->BottomMidY());
  CentreOn(CornerLeft, i->LeftMidX(), i->LeftMidY());
  CentreOn(CornerRight, i->RightMidX(), i->RightMidY());
  CentreOn(CornerTopLeft, i->TopLeftX(), i->TopLeftY());
  CentreOn(CornerTopRight, i->TopRightX(), i->TopRightY());
  CentreOn(CornerBottomLeft, i->BottomLeftX(), i->BottomLeftY());
  CentreOn(CornerBottomRight, i->BottomRightX(), i->BottomRightY());
  auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
  // The tags follow mirroring: with a positive ScaleY the top gets -1 and the bottom 1, and with a
  // negative one they swap. A scale of 0 gives 0.
  CornerTop->SetTag(-sign(i->ScaleY));
  CornerBottom->SetTag(sign(i->ScaleY));
  CornerLeft->SetTag(-sign(i->ScaleX));
  CornerRight->SetTag(sign(i->ScaleX));

  // The direction from the image's centre to the top handle picks the sector, so the cursors turn
  // together with the image.
  const double a = std::atan2(CornerTop->Top() - i->CenterY, CornerTop->Left() - i->CenterX);
  const int k = EdgeCursorSector(a);
  for (int n = 0; n < 8; ++n)
    EdgeHandles[static_cast<std::size_t>(n)]->SetCursor(EdgeCursor(k, n));

  // Small images get their handles pushed outwards along the turned axes.
  auto near = [this](TControl* h) {
    const int dx = h->Left() - CornerCenter->Left(), dy = h->Top() - CornerCenter->Top();
    return dx * dx + dy * dy < 289;
  };
  const double c = static_cast<double>(i->CosAngle), s = static_cast<double>(i->SinAngle);
  // The top handle decides for both rows, which move apart by about 17 pixels. With c = 1 and s =
  // 0 the top row moves by (0, -17); with c = 0.866 and s = 0.5 it moves by (8, -14).
  if (near(CornerTop)) {
    const int q = static_cast<int>(std::trunc(c * 17)), p = static_cast<int>(std::trunc(s * 17));
    for (TControl* h : {static_cast<TControl*>(CornerTop), static_cast<TControl*>(CornerTopLeft),
                        static_cast<TControl*>(CornerTopRight)})
      MoveBy(h, p, -q);
    for (TControl* h :
         {static_cast<TControl*>(CornerBottom), static_cast<TControl*>(CornerBottomLeft),
          static_cast<TControl*>(CornerBottomRight)})
      MoveBy(h, -p, q);
  }
  // The same along the other axis. Corner handles belong to both groups, so on a tiny unturned
  // image the top-left one shifts by (-17, -17) in total.
  if (near(CornerLeft)) {
    const int sc = static_cast<int>(std::trunc(c * 17)), r = static_cast<int>(std::trunc(s * 17));
    for (TControl* h : {static_cast<TControl*>(CornerLeft), static_cast<TControl*>(CornerTopLeft),
                        static_cast<TControl*>(CornerBottomLeft)})
      MoveBy(h, -sc, -r);
    for (TControl* h :
         {static_cast<TControl*>(CornerRight), static_cast<TControl*>(CornerBottomRight),
          static_cast<TControl*>(CornerTopRight)})
      MoveBy(h, sc, r);
  }
  auto between = [](TControl* h, TControl* a1, TControl* b1) {
    h->SetBounds((a1->Left() + b1->Left()) / 2, (a1->Top() + b1->Top()) / 2, h->Width(),
                 h->Height());
  };
  // These three come last because they sit halfway between the centre and a side handle, whose
  // position may just have been pushed outwards.
  between(CornerRotate, CornerCenter, CornerRight);
  between(CornerMenu, CornerCenter, CornerLeft);
  between(CornerLinkAppli, CornerCenter, CornerBottom);
}

void TCorners::ShowFor(TSoundRotateImage* Image)
{
  if (!Image)
    return;
  // The centre is derived again from the control's bounds before linking, since Layout reads it:
  // Left 100 and Width 51 give 125.
  Image->SetCenterX(Image->Left() + Image->Width() / 2);
  Image->SetCenterY(Image->Top() + Image->Height() / 2);
  SetLinkImage(Image);
  ShowHandles();
}

void TCorners::ShowHandles()
{
  TSoundRotateImage* i = linkImage_;
  // A sound file counts only if it exists on disk. Any kind other than "video" gets glyph 3; with
  // no file the centre returns to its yellow disc and an empty hint.
  if (i && !i->SoundFile.empty() && FileExists(i->SoundFile)) {
    CornerCenter->DrawGlyph(MediaKindOfFile(i->SoundFile) != "video" ? 3 : 5);
    CornerCenter->SetHint(ExtractFileName(i->SoundFile));
  } else {
    CornerCenter->DrawGlyph(1);
    CornerCenter->SetHint("");
  }
  // The outline comes first because drawing it raises the assist image; the handles are then
  // brought in front of it.
  ShowOutline(true);
  for (TCornersPanel* p :
       {static_cast<TCornersPanel*>(CornerTop), static_cast<TCornersPanel*>(CornerBottom),
        static_cast<TCornersPanel*>(CornerLeft), static_cast<TCornersPanel*>(CornerRight),
        static_cast<TCornersPanel*>(CornerBottomLeft),
        static_cast<TCornersPanel*>(CornerBottomRight), static_cast<TCornersPanel*>(CornerTopLeft),
        static_cast<TCornersPanel*>(CornerTopRight), static_cast<TCornersPanel*>(CornerCenter),
        static_cast<TCornersPanel*>(CornerRotate), static_cast<TCornersPanel*>(CornerMenu)}) {
    p->Show();
    p->BringToFront();
  }
  // This handle is kept out of the list above because it appears only for an image whose linked
  // file exists.
  if (i && !i->LinkAppliFile.empty() && FileExists(i->LinkAppliFile)) {
    CornerLinkAppli->DrawFileIconGlyph(6, i->LinkAppliFile);
    CornerLinkAppli->SetHint(ExtractFileName(i->LinkAppliFile));
    CornerLinkAppli->Show();
    CornerLinkAppli->BringToFront();
  } else {
    CornerLinkAppli->SetHint("");
  }
  // Switching off and on again restarts the full interval, even if the timer was already running.
  HideTimer->SetEnabled(false);
  HideTimer->SetEnabled(true);
}

// Passing null hides every handle.
void TCorners::HideHandlesBut(TCornersPanel* Held)
{
  for (TCornersPanel* p : All())
    if (p != Held)
      p->Hide();
  HideTimer->SetEnabled(false);
}

// The pen inverts pixels, so drawing the same line a second time restores what was there. Draws
// must therefore stay paired, and the guard turns away a nested call that would upset this.
void TCorners::ShowOutline(bool Draw)
{
  TReentryGuard guard(outlining_);
  if (!guard)
    return;
  auto draw = [this] {
    TCanvas* c = AssistImage->Canvas();
    c->Pen()->SetMode(pmNot);
    c->Pen()->SetColor(clGray);
    c->Pen()->SetStyle(psDot);
    c->Polyline(OutlinePoints, 5);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetStyle(psSolid);
    AssistImage->Invalidate();
    AssistImage->BringToFront();
  };
  // Erases the old outline while OutlinePoints still holds the points it was drawn with; they are
  // overwritten only afterwards.
  if (OutlineShown)
    draw();
  if (Draw) {
    // 8 is half of a 17-pixel corner handle, rounded down, so the lines meet at the handles'
    // middle pixels.
    auto centre = [](TControl* h) { return TPoint(h->Left() + 8, h->Top() + 8); };
    OutlinePoints[0] = centre(CornerTopLeft);
    OutlinePoints[1] = centre(CornerBottomLeft);
    OutlinePoints[2] = centre(CornerBottomRight);
    OutlinePoints[3] = centre(CornerTopRight);
    // The fifth point repeats the first to close the frame.
    OutlinePoints[4] = OutlinePoints[0];
    draw();
  }
  OutlineShown = Draw;
}

// Replaces the overlay's pixels with the picture of WritingImage; null leaves the overlay as it
// is.
void TCorners::SetAssistPicture(TWritingImage* WritingImage)
{
  if (!WritingImage)
    return;
  TBitmap* pad = WritingImage->Picture()->Bitmap();
  TBitmap* b = AssistImage->Picture()->Bitmap();
  b->Assign(*pad);
  b->SetPixelFormat(pf32bit);
  b->SetTransparent(true);
  // The bottom-left pixel names the see-through colour, read after the change to 32 bits. An empty
  // bitmap is skipped, as its last row would be -1.
  if (!b->Empty())
    b->SetTransparentColor(b->Canvas()->Pixels(0, b->Height() - 1));
  AssistImage->Invalidate();
  AssistImage->BringToFront();
}
