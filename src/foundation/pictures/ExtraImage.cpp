/*
 * Flattens a loaded or assigned picture into a 24-bit source bitmap and shows the part chosen by
 * zoom and centre in an inner image control. Draw is the centre of it: it calls Render, which
 * copies that part into the view bitmap and records the source and display rectangles, then lays
 * highlights and strokes over the result. The coordinate conversions rest on those two rectangles,
 * so they follow the last Render. Mouse events of the inner image add to a stroke, shift the
 * centre or open the menu. Two flags shared by all panels drop nested drawing and nested mouse
 * moves.
 */
#include "foundation/pictures/ExtraImage.h"

#include "foundation/pictures/ExtraBoard.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

const char* const SliderTypeNames[8] = {"お任せ",
                                        "気まま",
                                        "差し込む",
                                        "抜き取る",
                                        "扇を開くように開帳",
                                        "扇を閉じるように閉帳",
                                        "隅に縮まる",
                                        "隅から広がる"};
const char* const SliderDirNames[6] = {"お任せ", "気まま", "左", "上", "右", "下"};
const char* const SliderCornerNames[4] = {"左上", "右上", "右下", "左下"};
const char* const SliderTempoNames[5] = {"ふつう", "ゆっくり", "もっとゆっくり", "はやい",
                                         "もっとはやい"};

int SliderFrames(TSliderTempo tempo)
{
  // More frames make a slower turn. The clamp keeps a value outside the enumeration within the
  // table: 7 gives 10 frames, -1 gives 30.
  static const int frames[5] = {30, 60, 120, 20, 10};
  return frames[std::clamp(static_cast<int>(tempo), 0, 4)];
}

namespace {
// Drawing and the mouse-move handling are each guarded for the whole module: a call that comes
// while one runs (a redraw from inside a paint, a move during a redraw) does nothing.
bool drawingNow = false;
bool movingNow = false;

// Cuts toward zero. Callers that want rounding add 0.5 first, which rounds to the nearest only for
// values that are not negative: 2.6 becomes 3.1 and then 3.
int Trunc(double v)
{
  return static_cast<int>(v);
}
}  // namespace

void TExImage::MouseMove(TShiftState shift, int x, int y)
{
  // Runs before the inherited handling and apart from OnMouseMove, which the panel takes for
  // itself in its constructor.
  if (DoMouseMove)
    DoMouseMove(this, shift, x, y);
  TImage::MouseMove(shift, x, y);
}

TExtraImage::TExtraImage(TComponent* AOwner)
  : TCustomPanel(AOwner), picture_(std::make_unique<TPicture>())
{
  SetBevelOuter(bvNone);
  SetBevelInner(bvNone);
  workBmp_.SetPixelFormat(pf24bit);
  workBmp_.SetSize(600, 600);
  image_ = new TExImage(this);
  image_->SetParent(this);
  image_->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ImageMouseDown(s, b, sh, x, y);
  };
  image_->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    ImageMouseMove(s, sh, x, y);
  };
  image_->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ImageMouseUp(s, b, sh, x, y);
  };
  menu_ = new TPopupMenu(this);
  // The menu is built anew each time it opens, so its enabled and checked items match the lists
  // and the stick at that moment.
  menu_->OnPopup = [this](TObject*) { BuildPopupMenu(menu_); };
}

// Defined here because the header only declares TPicture, and unique_ptr needs the complete type
// to delete it.
TExtraImage::~TExtraImage() = default;

// Paints the graphic over the panel colour, which therefore shows through transparent parts. A
// null graphic gives a bitmap of no size, which Draw treats as no picture. Strokes and rectangles
// are not touched; a caller that wants them gone clears them itself.
void TExtraImage::RebuildSource(const TGraphic* graphic)
{
  sourceBmp_.SetPixelFormat(pf24bit);
  sourceBmp_.SetSize(graphic ? graphic->Width() : 0, graphic ? graphic->Height() : 0);
  TCanvas* c = sourceBmp_.Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(TRect(0, 0, sourceBmp_.Width(), sourceBmp_.Height()));
  if (graphic && !graphic->Empty())
    c->Draw(0, 0, graphic);
  zoom_ = 1;
  // A centre with x of 0 means not chosen yet; Render replaces it with the middle of the picture.
  center_ = TPoint();
}

bool TExtraImage::LoadFromFile(const AnsiString& FileName)
{
  if (FileName.empty()) {
    workBmp_.SetSize(std::max(ClientWidth(), 1), std::max(ClientHeight(), 1));
    workBmp_.Canvas()->Brush()->SetColor(Color());
    workBmp_.Canvas()->FillRect(TRect(0, 0, workBmp_.Width(), workBmp_.Height()));
    picture_->Assign(workBmp_);
    RebuildSource(&workBmp_);
    lines_.Clear();
    drawing_ = false;
    fileName_.clear();
    Draw();
    return true;
  }
  if (!FileExists(FileName))
    return false;
  // Loaded into a separate object, so a failure at any step up to the move leaves the current
  // picture, strokes and file name as they were.
  auto loaded = std::make_unique<TPicture>();
  try {
    loaded->LoadFromFile(FileName);
  } catch (const std::exception&) {
    return false;
  }
  if (!loaded->Graphic() || loaded->Graphic()->Empty())
    return false;
  picture_ = std::move(loaded);
  RebuildSource(picture_->Graphic());
  // Strokes are in the old picture's coordinates and would land on unrelated places in the new
  // one.
  lines_.Clear();
  drawing_ = false;
  Draw();
  fileName_ = FileName;
  return true;
}

// Null is ignored. Unlike LoadFromFile, this keeps the strokes and the file name.
void TExtraImage::AssignPicture(const TPicture* picture)
{
  if (!picture)
    return;
  picture_->Assign(*picture);
  RebuildSource(picture_->Graphic());
  Draw();
}

void TExtraImage::AssignBitmap(const TBitmap* bitmap)
{
  if (!bitmap)
    return;
  picture_->Assign(*bitmap);
  RebuildSource(bitmap);
  Draw();
}

void TExtraImage::ClearPicture()
{
  // Otherwise the next SetParent would draw the panel again and bring the inner image back.
  drawMissed_ = false;
  image_->Hide();
  TCanvas* c = sourceBmp_.Canvas();
  c->Brush()->SetColor(Color());
  // The source keeps its size and is only painted over, so a later Draw shows a blank picture
  // rather than returning early.
  c->FillRect(TRect(0, 0, sourceBmp_.Width(), sourceBmp_.Height()));
  fileName_.clear();
}

// The view has one bitmap pixel for each pixel of the inner image. It is resized only when the
// sizes differ, because Draw reads the old view for a page turn and DrawLines adds to what is
// already there.
TBitmap* TExtraImage::ViewBitmap()
{
  TBitmap* view = image_->Picture()->Bitmap();
  if (view->Width() != image_->Width() || view->Height() != image_->Height()) {
    view->SetPixelFormat(pf24bit);
    view->SetSize(image_->Width(), image_->Height());
  }
  return view;
}

TRect TExtraImage::GetImageBounds() const
{
  return image_->BoundsRect();
}

void TExtraImage::PlaceImage()
{
  // Each bevel in use takes its width on every side: two bevels of width 2 leave 292 of a client
  // width of 300.
  int border = 0;
  if (BevelOuter() != bvNone)
    border += BevelWidth();
  if (BevelInner() != bvNone)
    border += BevelWidth();
  image_->SetBounds(border, border, std::max(ClientWidth() - 2 * border, 0),
                    std::max(ClientHeight() - 2 * border, 0));
}

void TExtraImage::Render()
{
  const int w = sourceBmp_.Width(), h = sourceBmp_.Height();
  PlaceImage();
  // A panel with no inside has nothing to scale to; the rectangles of the last Render stay.
  const int cw = image_->Width(), ch = image_->Height();
  if (cw <= 0 || ch <= 0)
    return;
  if (center_.x == 0)
    center_ = TPoint(w / 2, h / 2);

  TRect src(0, 0, w, h);
  if (zoom_ > 1) {
    // The zoom divides both sides, and the part then grows to the panel's shape so that less of
    // the panel stays empty. An 800 by 600 picture at zoom 2 in a 400 by 400 panel starts at 400
    // by 300 and becomes 400 by 400. The products are taken in long long so that large sizes do
    // not overflow.
    int vw = w / zoom_, vh = h / zoom_;
    if (vw < 1)
      vw = 1;
    if (vh < 1)
      vh = 1;
    // Widen the shown part to the panel's shape, as far as the picture goes.
    if (static_cast<long long>(ch) * vw < static_cast<long long>(cw) * vh)
      vw = std::min(w, static_cast<int>(static_cast<long long>(cw) * vh / ch));
    else
      vh = std::min(h, static_cast<int>(static_cast<long long>(ch) * vw / cw));
    // Keeps the part inside the picture. With 400 of 800 columns shown, a centre x of 100 would
    // put the left edge at -100; it becomes 0, and the centre is written back as 200. Panning and
    // zooming then go on from the place really shown.
    int left = std::clamp(center_.x - vw / 2, 0, w - vw);
    int top = std::clamp(center_.y - vh / 2, 0, h - vh);
    src = TRect(left, top, left + vw, top + vh);
    center_ = TPoint(left + vw / 2, top + vh / 2);
  }
  // Takes the smaller of the two scales, so the whole part fits and is centred. At zoom 1, 800 by
  // 600 in a 400 by 400 panel gives scale 0.5 and the display rectangle (0, 50, 400, 350).
  double scale = static_cast<double>(cw) / src.Width();
  if (src.Height() * scale > ch)
    scale = static_cast<double>(ch) / src.Height();
  const int dw = Trunc(src.Width() * scale), dh = Trunc(src.Height() * scale);
  const TRect display((cw - dw) / 2, (ch - dh) / 2, (cw - dw) / 2 + dw, (ch - dh) / 2 + dh);

  TBitmap* view = ViewBitmap();
  TCanvas* c = view->Canvas();
  c->Brush()->SetColor(image_->Color());
  c->FillRect(TRect(0, 0, cw, ch));
  c->CopyRect(display, sourceBmp_.Canvas(), src);
  sourceRect_ = src;
  displayRect_ = display;
}

void TExtraImage::Draw()
{
  // Without a parent the picture is remembered as not drawn, and SetParent makes up for it. With
  // no picture there is nothing to remember.
  if (!Parent() || sourceBmp_.Empty()) {
    drawMissed_ = !sourceBmp_.Empty();
    return;
  }
  TReentryGuard guard(drawingNow);
  if (!guard)
    return;
  drawMissed_ = false;
  try {
    // The turn needs a panel that is showing; otherwise the picture changes at once and the turn
    // stays armed.
    const bool turn = slider_ && Showing();
    TBitmap oldView;
    // The old view must be copied before Render overwrites it.
    if (turn)
      oldView.Assign(*ViewBitmap());
    Render();
    if (turn) {
      oldBmp_.Assign(oldView);
      TBitmap newView;
      newView.Assign(*ViewBitmap());
      RunPageTurn(oldBmp_, newView);
      // The view has to end as the complete new picture, whatever the turn drew last.
      ViewBitmap()->Canvas()->Draw(0, 0, &newView);
    }
    // A turn runs once and has to be armed again for the next picture.
    slider_ = slider_ && !turn;
    image_->Show();
  } catch (const std::exception&) {}
  // Rectangles come first so that the strokes lie on top. Both are drawn even when rendering
  // threw.
  DrawRectangles();
  DrawLines();
  image_->Invalidate();
}

void TExtraImage::DrawLines()
{
  if (sourceBmp_.Empty() || lines_.CurrentStroke < 0)
    return;
  // Works on a copy, since the conversion replaces the points and lines_ must stay in picture
  // coordinates. It draws over the present view without clearing it, so a stroke taken back
  // disappears only with a full Draw.
  TPolyPointListEx shown;
  shown.AssignEx(lines_);
  SourceToClientPoints(shown.Points);
  shown.Draw(ViewBitmap()->Canvas());
  image_->Invalidate();
}

void TExtraImage::DrawRectangles()
{
  if (sourceBmp_.Empty() || rects_.CurrentStroke < 0)
    return;
  rects_.Draw(sourceBmp_.Canvas(), ViewBitmap()->Canvas());
  image_->Invalidate();
}

void TExtraImage::SetZoom(int zoom)
{
  zoom_ = std::max(zoom, 1);
}
void TExtraImage::ZoomUp()
{
  // There is no upper limit here; Render keeps the shown part at least one pixel wide and high.
  ++zoom_;
  Draw();
}
void TExtraImage::ZoomDown()
{
  zoom_ = std::max(zoom_ - 1, 1);
  Draw();
}
void TExtraImage::ZoomReset()
{
  zoom_ = 1;
  Draw();
}

void TExtraImage::EraseLine()
{
  lines_.Clear();
  drawing_ = false;
  Draw();
}

void TExtraImage::EraseRectangle()
{
  rects_.Clear();
  Draw();
}

TPoint TExtraImage::SourceToClient(const TPoint& p) const
{
  // Before the first Render, or while the inner image is hidden, there is no mapping and the point
  // comes back unchanged.
  if (sourceRect_.Width() <= 0 || !image_->Visible())
    return p;
  // One scale serves both axes because Render keeps the proportions. With an 800 by 600 picture
  // shown in (0, 50, 400, 350) the scale is 0.5, and picture point (200, 100) maps to (100, 100).
  const double scale = static_cast<double>(displayRect_.Width()) / sourceRect_.Width();
  return TPoint(displayRect_.Left + Trunc((p.x - sourceRect_.Left) * scale + 0.5),
                displayRect_.Top + Trunc((p.y - sourceRect_.Top) * scale + 0.5));
}

TPoint TExtraImage::ClientToSource(const TPoint& p) const
{
  // The display width is tested as well, because here the scale is a divisor.
  if (sourceRect_.Width() <= 0 || displayRect_.Width() <= 0 || !image_->Visible())
    return p;
  const double scale = static_cast<double>(displayRect_.Width()) / sourceRect_.Width();
  return TPoint(sourceRect_.Left + Trunc((p.x - displayRect_.Left) / scale + 0.5),
                sourceRect_.Top + Trunc((p.y - displayRect_.Top) / scale + 0.5));
}

void TExtraImage::SourceToClientPoints(TAryPoint& points) const
{
  for (TPoint& p : points)
    p = SourceToClient(p);
}

bool TExtraImage::ScreenToSource(TPoint& p) const
{
  if (!Parent())
    return false;
  // BoundsRect is in the parent's coordinates, so the point is brought there before the two are
  // compared.
  const TPoint local = Parent()->ScreenToClient(p);
  const TRect bounds = BoundsRect();
  if (!PtInRect(bounds, local) || Width() <= 0 || Height() <= 0)
    return false;
  p = TPoint(sourceRect_.Left + (local.x - bounds.Left) * sourceRect_.Width() / Width(),
             sourceRect_.Top + (local.y - bounds.Top) * sourceRect_.Height() / Height());
  return true;
}

void TExtraImage::SetStick(TControl* stick)
{
  // The panel keeps only the pointer. A new stick starts at size 2, which also shows it.
  stick_ = stick;
  if (stick_)
    SetStickSize(2);
}

void TExtraImage::SetMarker(TControl* marker)
{
  marker_ = marker;
  if (!marker_)
    return;
  marker_->Hide();
  // A disabled marker does not handle the mouse itself although it follows the pointer.
  marker_->SetEnabled(false);
  if (auto* img = dynamic_cast<TImage*>(marker_))
    img->SetStretch(true);
  marker_->BringToFront();
}

void TExtraImage::SetStickSize(int size)
{
  // The size is kept even without a stick. Size 0 also stops MouseEnter from showing the stick and
  // ImageMouseMove from moving it.
  stickSize_ = std::clamp(size, 0, 3);
  if (!stick_)
    return;
  if (stickSize_ == 0) {
    stick_->Hide();
    return;
  }
  if (auto* img = dynamic_cast<TImage*>(stick_))
    if (TPicture* p = img->Picture(); p && p->Width() > 0)
      stick_->SetBounds(stick_->Left(), stick_->Top(), p->Width(), p->Height());
  stick_->Show();
}

void TExtraImage::MoveStickTo(TControl* control, int x, int y)
{
  if (!control || !control->Parent())
    return;
  // Goes through screen coordinates because the control may have a parent other than this panel.
  // Its top left corner lands on the point.
  const TPoint screen = image_->ClientToScreen(TPoint(x, y));
  const TPoint at = control->Parent()->ScreenToClient(screen);
  control->SetBounds(at.x, at.y, control->Width(), control->Height());
}

void TExtraImage::MouseEnter()
{
  if (stick_ && stickSize_ > 0)
    stick_->Show();
}

void TExtraImage::MouseLeave()
{
  if (stick_)
    stick_->Hide();
}

void TExtraImage::SetImageEnabled(bool v)
{
  image_->SetEnabled(v);
}
void TExtraImage::SetImageTransparent(bool v)
{
  image_->SetTransparent(v);
}

TColor TExtraImage::CurrentPenColor() const
{
  // The order decides when several keys are held: Shift wins over Ctrl, and Ctrl over Alt.
  if (keys_.Contains(ssShift))
    return PenColorS;
  if (keys_.Contains(ssCtrl))
    return PenColorC;
  if (keys_.Contains(ssAlt))
    return PenColorA;
  return penColor_;
}

TColor TExtraImage::CurrentRectColor() const
{
  if (keys_.Contains(ssShift))
    return RectColorS;
  if (keys_.Contains(ssCtrl))
    return RectColorC;
  if (keys_.Contains(ssAlt))
    return RectColorA;
  return RectColor;
}

void TExtraImage::ImageMouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y)
{
  // A press counts as a click until a move turns it into a drag. drawing_ is left alone, so a
  // polyline begun with Ctrl clicks survives the next press.
  keys_ = Shift;
  pressPoint_ = TPoint(X, Y);
  dragged_ = false;
}

void TExtraImage::ImageMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
  TReentryGuard guard(movingNow);
  if (!guard)
    return;
  keys_ = Shift;
  if (stick_ && stickSize_ > 0)
    MoveStickTo(stick_, X, Y);
  // Both coordinates are -1 while no press is pending, so plain moves only carry the stick.
  if (pressPoint_.x < 0 && pressPoint_.y < 0)
    return;
  // The sum of both distances must pass 3: a move of 2 across and 1 down is still a click, 2 and 2
  // starts a stroke or a pan.
  const int distance = std::abs(X - pressPoint_.x) + std::abs(Y - pressPoint_.y);
  if (Shift.Contains(ssLeft) && canDrawLine_) {
    if (!drawing_ && distance > 3) {
      drawing_ = true;
      dragged_ = true;
      // The stroke begins at the press point, so the movement used up by the threshold is not
      // lost.
      lines_.NewStrokeEx(ClientToSource(pressPoint_), penColor_, penWidth_);
    }
    if (drawing_) {
      dragged_ = true;
      lines_.Add(ClientToSource(TPoint(X, Y)));
      // Adding a segment needs no new rendering, so only the strokes are drawn again.
      DrawLines();
    }
  } else if (Shift.Contains(ssRight) && !Shift.Contains(ssLeft) && canMoveImage_) {
    if (!moving_ && distance > 3) {
      moving_ = true;
      dragged_ = true;
      SetCursor(crSizeAll);
    }
    if (moving_) {
      const int halfW = sourceRect_.Width() / 2, halfH = sourceRect_.Height() / 2;
      // The centre moves against the pointer, so the picture follows it: 10 to the right lowers
      // the centre's x by 10.
      TPoint c(pressPoint_.x + center_.x - X, pressPoint_.y + center_.y - Y);
      // With 400 of 800 columns shown the centre stays within 200 to 600; with all 800 shown both
      // limits are 400 and it cannot move. The max keeps the upper limit from falling below the
      // lower one, which clamp requires.
      c.x = std::clamp(c.x, halfW, std::max(sourceBmp_.Width() - halfW, halfW));
      c.y = std::clamp(c.y, halfH, std::max(sourceBmp_.Height() - halfH, halfH));
      center_ = c;
      Draw();
      // The centre already holds this step, so the next one is measured from here.
      pressPoint_ = TPoint(X, Y);
    }
  }
}

void TExtraImage::ImageMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
  keys_ = Shift;
  // Must be read before the press point is cleared.
  const bool click = !dragged_ && pressPoint_.x >= 0;
  pressPoint_ = TPoint(-1, -1);
  if (moving_) {
    moving_ = false;
    SetCursor(crDefault);
  }
  if (Button == mbLeft && Shift.Contains(ssCtrl) && canDrawLine_) {
    // Ctrl clicks go on with the stroke: successive clicks draw a polyline.
    const TPoint p = ClientToSource(TPoint(X, Y));
    if (drawing_) {
      // A drag has usually added the release point already, and it is not stored twice.
      if (lines_.LastPoint() != p)
        lines_.Add(p);
    } else if (click) {
      lines_.NewStrokeEx(p, penColor_, penWidth_);
      drawing_ = true;
    }
    DrawLines();
  } else if (Button == mbLeft) {
    // A left release without Ctrl ends the stroke, so the next drag starts a new one.
    drawing_ = false;
  }
  // A polyline in progress stays open: the menu may take it back, or the next Ctrl click goes on.
  if (Button == mbRight && click) {
    const TPoint screen = image_->ClientToScreen(TPoint(X, Y));
    ShowPopupAt(screen.x, screen.y);
  }
  dragged_ = false;
}

void TExtraImage::ShowPopupAt(int x, int y)
{
  // A menu set on the drawing board takes the place of the panel's own.
  if (auto* board = dynamic_cast<TExtraBoard*>(Parent()))
    if (board->PopupMenu()) {
      board->PopupMenu()->Popup(x, y);
      return;
    }
  menu_->Popup(x, y);
}

void TExtraImage::BuildPopupMenu(TPopupMenu* menu)
{
  TMenuItem* root = menu->Items();
  root->Clear();
  auto add = [&](TMenuItem* parent, const AnsiString& caption, bool enabled,
                 std::function<void()> act) {
    TMenuItem* item = NewMenuItem(menu, "", caption);
    item->SetEnabled(enabled);
    // Separators, the size heading and the cancel item have no action and get no handler.
    if (act)
      item->OnClick = [act](TObject*) { act(); };
    parent->Add(item);
    return item;
  };
  // The handlers outlive this call. They may keep the reference because list is a member of the
  // panel, not a local.
  auto listItems = [&](TPolyPointList& list, const AnsiString& undo, const AnsiString& redo,
                       const AnsiString& erase, std::function<void()> eraseAll) {
    add(root, undo, list.CurrentStroke >= 0, [this, &list] {
      list.Undo();
      Draw();
    });
    // Redo needs a stroke after the current one: with three strokes and CurrentStroke at 1 it is
    // enabled, at 2 it is not. At -1 there is nothing left to undo.
    add(root, redo, list.CurrentStroke < list.Count() - 1, [this, &list] {
      list.Redo();
      Draw();
    });
    add(root, erase, list.Count() > 0, eraseAll);
  };
  listItems(lines_, "線をひとつもどす(&B)", "線をもどした操作をやり直す(&R)", "線をすべて消す(&X)",
            [this] { EraseLine(); });
  if (rects_.Count() > 0) {
    add(root, "-", true, nullptr);
    listItems(rects_, "四角形をひとつもどす(&B)", "四角形をもどした操作をやり直す(&R)",
              "四角形をすべて消す(&X)", [this] { EraseRectangle(); });
  }
  if (stick_) {
    add(root, "-", true, nullptr);
    TMenuItem* sizes = add(root, "指揮棒の大きさ(&S)", true, nullptr);
    const struct {
      const char* caption;
      int size;
    } entries[] = {{"大(&L)", 3}, {"中(&M)", 2}, {"小(&S)", 1}, {"表示しない(&N)", 0}};
    for (const auto& e : entries) {
      const int size = e.size;
      add(sizes, e.caption, true, [this, size] {
        SetStickSize(size);
      })->SetChecked(size == stickSize_);
    }
  }
  add(root, "-", true, nullptr);
  add(root, "キャンセル", true, nullptr);
}

bool TExtraImage::WheelZoomIn(const TPoint& screenPos)
{
  TPoint p = screenPos;
  if (!ScreenToSource(p))
    return false;
  // The centre may lie near an edge; Render moves it inward when ZoomUp draws.
  center_ = p;
  ZoomUp();
  return true;
}

bool TExtraImage::WheelZoomOut(const TPoint& screenPos, TShiftState shift)
{
  TPoint p = screenPos;
  if (!ScreenToSource(p))
    return false;
  TShiftState ctrlOnly;
  ctrlOnly << ssCtrl;
  // The whole set is compared, so Ctrl together with another key or button only zooms down one
  // step. The centre is not changed here; the point serves only to test that the pointer is over
  // the panel.
  if (shift == ctrlOnly)
    ZoomReset();
  else
    ZoomDown();
  return true;
}

void TExtraImage::SetParent(TWinControl* parent)
{
  // The parent must be in place first, because Draw does nothing without one.
  TCustomPanel::SetParent(parent);
  // Put in at the size it had, the panel gets no resize that would draw the picture it holds.
  if (Parent() && drawMissed_)
    PanelResize();
}

void TExtraImage::Resized()
{
  TCustomPanel::Resized();
  // Without a picture to draw the inner picture still keeps to the panel's inside.
  PlaceImage();
  PanelResize();
}

void TExtraImage::PanelResize()
{
  // A resize redraws without a page turn; the armed turn waits for the next picture.
  const bool armed = slider_;
  // Draw would otherwise run the armed turn and use it up.
  slider_ = false;
  Draw();
  slider_ = armed;
}
