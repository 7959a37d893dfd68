/*
 * Keeps a poster page's images, moves them between the poster and the material list, and turns
 * mouse events into picks, drags and pen strokes. SetPoster must come first, because it makes the
 * handles and pens that the mouse code uses; it and SetMaterialBox send both containers' events to
 * the same three handlers. MouseDown picks Target by HitTest, MouseMove drags it and switches its
 * Place when it crosses into the other container, and MouseUp shows the handles or lays the list
 * out. An image's Tag is its index in Items, so removing items calls for renumbering.
 */
#include "dialogue/poster/InOutImages.h"

#include "dialogue/poster/BitmapRoutines.h"
#include "dialogue/poster/Corners.h"
#include "dialogue/poster/PosterWatch.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/messages/myMessages.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/media/MediaPlayer.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Exceptions.h"
#include "platform/text/ReadLimits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The tick of the last left press on an image, in any layer: two within 300 ms are a double press.
std::uint32_t lastImagePress = 0;
// Without this flag, a first press at a tick count under 300 would pass as a double press against
// the initial 0.
bool pressedBefore = false;

bool IsPosterImage(TControl* c)
{
  return dynamic_cast<TSoundRotateImage*>(c) != nullptr;
}
bool IsBackgroundImage(TControl* c)
{
  auto* i = dynamic_cast<TSoundRotateImage*>(c);
  return i && i->IsBackground();
}

// Whether the displayed picture is opaque at the control point (x, y).
bool OpaqueAt(TSoundRotateImage* i, int x, int y)
{
  TBitmap* b = i->Picture()->Bitmap();
  if (!b->Transparent())
    return true;
  if (b->Width() == 0 || b->Height() == 0)
    return false;
  // Scales the offset inside the control to a bitmap pixel: 30 pixels into a control 100 wide that
  // shows a bitmap 200 wide gives pixel 60. The control's size is the divisor, so it must not be
  // 0; ImageAt skips such images before it calls.
  const int px =
      static_cast<int>(static_cast<std::int64_t>(b->Width()) * (x - i->Left()) / i->Width());
  const int py =
      static_cast<int>(static_cast<std::int64_t>(b->Height()) * (y - i->Top()) / i->Height());
  if (px < 0 || py < 0 || px >= b->Width() || py >= b->Height())
    return false;
  // Only the low 24 bits are compared, so a difference in the high byte does not matter; a
  // CLR_INVALID answer counts as transparent.
  const TColor c = b->Canvas()->Pixels(px, py);
  return c != CLR_INVALID &&
         (static_cast<std::uint32_t>(c) & 0xFFFFFF) !=
             (static_cast<std::uint32_t>(ColorToRGB(b->TransparentColor())) & 0xFFFFFF);
}

TPoint ScreenOf(TObject* sender, int x, int y)
{
  auto* c = dynamic_cast<TControl*>(sender);
  return c ? c->ClientToScreen(TPoint(x, y)) : TPoint(x, y);
}

}  // namespace

// ---- TInOutImage ----

TInOutImage::TInOutImage(TInOutImages* AOwner, TSoundRotateImage* AImage)
  : Image(AImage), owner_(AOwner)
{}

// The image is freed only while the poster lives; once the poster has gone, the pointer is not
// touched.
TInOutImage::~TInOutImage()
{
  if (owner_->PosterAlive() && Image)
    Image->Free();
}

void TInOutImage::SetPlace(std::uint8_t P)
{
  if (P == Place)
    return;
  Place = P;
  TSoundRotateImage* i = Image;
  if (P == 0) {
    // Taken before the parent changes, so the image appears on the poster at the horizontal centre
    // it had in the list.
    const int x = i->Left() + i->Width() / 2;
    i->SetParent(owner_->Poster);
    if (i->IsBackground()) {
      // In this order the base pen ends up below the background image, since the last one sent
      // back lies lowest.
      i->SendToBack();
      if (owner_->BasePen)
        owner_->BasePen->SendToBack();
      if (owner_->TopPen)
        owner_->TopPen->BringToFront();
    }
    i->SetAutoSize(false);
    i->SetStretch(false);
    i->SetCenterX(x);
    // Rests the image's lower edge on the poster's: a client height of 600 and an image height of
    // 40 give 580. When a drag brought the image here, MouseMove then centres it on the pointer.
    i->SetCenterY(owner_->Poster->ClientHeight() - i->Height() / 2);
    // An image coming onto the poster starts at full size; a turn, shear or taper it had earlier
    // is dropped.
    i->SetTransform(100, 100, 0, 0, 0, 0, 0, false);
    i->SetShowHint(false);
    if (owner_->TopPen)
      owner_->TopPen->BringToFront();
  } else if (P == 1) {
    i->SetAutoSize(false);
    i->SetStretch(false);
    // The percentage s brings the longer side to about 36 pixels: 1200 by 900 gives min(3, 4) = 3,
    // so 36 by 27. An empty picture is left out because its sides are the divisors.
    const int w = i->SourceWidth(), h = i->SourceHeight();
    if (w > 0 && h > 0) {
      // A picture wider or taller than 3,600 pixels still gets a thumbnail of 1 %, not none.
      const int s = std::max(1, std::min(3600 / w, 3600 / h));
      i->PlaceThumbnail(s);
    }
    i->SetParent(owner_->MaterialBox);
    i->SetShowHint(true);
    i->Show();
  } else {
    // A place other than 0 or 1 sets the image aside: hidden, but still held by its item.
    i->Hide();
    i->SetParent(owner_->MaterialBox);
  }
  i->SetFreeze(false);
}

// ---- TInOutImages ----

TInOutImages::TInOutImages() = default;

TInOutImages::~TInOutImages()
{
  // Set directly instead of through SetTarget, so OnTargetChanged is not called during
  // destruction.
  Target = nullptr;
  for (TInOutImage* it : Items)
    delete it;
  Items.clear();
  delete Corners;
  delete Recorder;
  if (PosterAlive()) {
    BasePen->Free();
    TopPen->Free();
    static_cast<TPosterWatch*>(watch_)->Release();
    watch_->Free();
  }
}

void TInOutImages::SetPoster(TWinControl* APoster)
{
  Poster = APoster;
  watch_ = new TPosterWatch(APoster, &posterGone_);
  APoster->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    MouseDown(s, b, sh, x, y);
  };
  APoster->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    MouseUp(s, b, sh, x, y);
  };
  APoster->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    MouseMove(s, sh, x, y);
  };
  Corners = new TCorners(APoster);
  BasePen = new TWritingImage(APoster);
  BasePen->SetName("WritingImageBase1");
  // The base pen goes to the back and the transparent top pen to the front, which keeps the images
  // between the two writing layers. The methods that reorder images have to restore this.
  BasePen->SendToBack();
  TopPen = new TWritingImage(APoster);
  TopPen->SetName("WritingImageTop1");
  TopPen->SetTransparent(true);
  TopPen->BringToFront();
  PenMode = 0;
  Corners->SetAssistPicture(BasePen);
  Recorder = new TMediaPlayer;
}

void TInOutImages::SetMaterialBox(TWinControl* Box)
{
  MaterialBox = Box;
  Box->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    MouseDown(s, b, sh, x, y);
  };
  Box->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    MouseUp(s, b, sh, x, y);
  };
  Box->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { MouseMove(s, sh, x, y); };
  // Thumbnails still to draw are drawn as they come into view.
  if (auto* box = dynamic_cast<TScrollBox*>(Box))
    box->OnScroll = [this](TObject*) { MakeShownThumbnails(); };
  Box->OnResize = [this](TObject*) { MakeShownThumbnails(); };
  // The box may still hold images of another layer; ItemOf tells them from this layer's own, and
  // they are hidden.
  for (int k = 0; k < Box->ControlCount(); ++k) {
    auto* i = dynamic_cast<TSoundRotateImage*>(Box->Controls(k));
    if (i && !ItemOf(i))
      i->Hide();
  }
  // Items listed before this box was set have to be brought into it; those set aside stay hidden.
  for (TInOutImage* it : Items)
    if (it->Place == 1) {
      it->Image->SetParent(Box);
      it->Image->Show();
    }
  LayoutMaterial();
}

int TInOutImages::AddImage(TSoundRotateImage* Image)
{
  auto* item = new TInOutImage(this, Image);
  item->SetPlace(1);
  // The container's handlers find the image by HitTest, so the image itself takes no mouse input.
  Image->SetEnabled(false);
  Image->SetHint(ChangeFileExt(ExtractFileName(Image->SourceFile), ""));
  // The handlers are handed over at this moment, so the layer's own must be set before images are
  // added.
  Image->OnSound = OnImageSound;
  Image->OnMenu = OnImageMenu;
  Image->OnLinkAppli = OnImageLinkAppli;
  Items.push_back(item);
  // After push_back, Count() - 1 is the new item's index, which ItemOf relies on.
  Image->SetTag(Count() - 1);
  return Count() - 1;
}

int TInOutImages::AddImageFromFile(const AnsiString& FileName, bool AsThumbnail)
{
  if (!FileExists(FileName))
    return -1;
  // Declared outside the try so that a failed load can still free the image; the caller only gets
  // -1.
  TSoundRotateImage* image = nullptr;
  try {
    image = new TSoundRotateImage(Poster);
    if (AsThumbnail)
      image->LoadThumbnail(FileName);
    else
      image->LoadPicture(FileName);
    return AddImage(image);
  } catch (const std::exception&) {
    if (image)
      image->Free();
    return -1;
  }
}

int TInOutImages::AddImageFromBitmap(TBitmap* Bitmap)
{
  if (!Bitmap)
    return -1;
  TSoundRotateImage* image = nullptr;
  try {
    image = new TSoundRotateImage(Poster);
    image->BmpSrc()->Assign(*Bitmap);
    image->SetTransparent(Bitmap->Transparent());
    TBitmap* shown = image->Picture()->Bitmap();
    shown->SetTransparent(Bitmap->Transparent());
    if (Bitmap->Transparent())
      shown->SetTransparentColor(Bitmap->TransparentColor());
    // A refused transform is thrown so that it ends like any other failure here: the image is
    // freed and the answer is -1.
    if (!image->SetTransform(100, 100, 0, 0, 0, 0, 0, false))
      throw Exception(kPictureTooLargeMessage);
    return AddImage(image);
  } catch (const std::exception&) {
    if (image)
      image->Free();
    return -1;
  }
}

TInOutImage* TInOutImages::Item(int I) const
{
  // An index out of range gives null. ItemOf depends on this, because a tag may come from another
  // layer that holds more images.
  return I >= 0 && I < Count() ? Items[static_cast<std::size_t>(I)] : nullptr;
}

int TInOutImages::PosterCount() const
{
  return static_cast<int>(
      std::count_if(Items.begin(), Items.end(), [](TInOutImage* i) { return i->Place == 0; }));
}

int TInOutImages::MaterialCount() const
{
  return static_cast<int>(
      std::count_if(Items.begin(), Items.end(), [](TInOutImage* i) { return i->Place == 1; }));
}

void TInOutImages::Renumber()
{
  for (int k = 0; k < Count(); ++k)
    Items[static_cast<std::size_t>(k)]->Image->SetTag(k);
}

// Deletes the items that match and keeps the rest in their order. The handles are unlinked first,
// or they would go on pointing to a deleted image. Target is not touched here, so a caller has to
// clear it.
void TInOutImages::FreeWhere(bool (*doomed)(const TInOutImage&))
{
  std::vector<TInOutImage*> kept;
  for (TInOutImage* it : Items) {
    if (doomed(*it)) {
      if (Corners && Corners->LinkImage() == it->Image)
        Corners->SetLinkImage(nullptr);
      delete it;
    } else {
      kept.push_back(it);
    }
  }
  Items = kept;
  Renumber();
}

void TInOutImages::Clear()
{
  FreeWhere([](const TInOutImage&) { return true; });
  SetTarget(nullptr);
}

void TInOutImages::DeletePosterImages()
{
  SetTarget(nullptr);
  FreeWhere([](const TInOutImage& i) { return i.Place == 0; });
}

void TInOutImages::DeleteMaterialImages()
{
  // Only items marked FromStore go; other pictures in the list stay.
  FreeWhere([](const TInOutImage& i) { return i.Place == 1 && i.FromStore; });
  SetTarget(nullptr);
}

void TInOutImages::DeleteCopies()
{
  SetTarget(nullptr);
  FreeWhere([](const TInOutImage& i) { return i.IsCopy; });
}

void TInOutImages::ReturnAllToMaterial()
{
  // The pictures of a saved page's pen writing stay set aside: in the material list they would
  // go back onto the poster beside the strokes they were made from.
  for (TInOutImage* it : Items)
    if (it->Place == 0)
      it->SetPlace(1);
  SetTarget(nullptr);
  LayoutMaterial();
}

void TInOutImages::LayoutMaterial()
{
  if (Updating || !MaterialBox)
    return;
  {
    // Nothing is drawn for the places the thumbnails leave.
    TReentryGuard laying(layingOut_);
    LayOutMaterialPlaces();
  }
  // Called after the guard's scope has closed, because it returns at once while layingOut_ is set.
  MakeShownThumbnails();
}

void TInOutImages::MakeShownThumbnails()
{
  if (Updating || layingOut_ || !MaterialBox)
    return;
  // The part of the list in view: the scrolled offset and the box's size (the view within its
  // border is a little smaller).
  TPoint from(0, 0);
  if (auto* box = dynamic_cast<TScrollBox*>(MaterialBox))
    from = TPoint(box->HorzScrollBar()->Position(), box->VertScrollBar()->Position());
  const TRect view(from.x, from.y, from.x + MaterialBox->Width(), from.y + MaterialBox->Height());
  for (TInOutImage* it : Items) {
    TSoundRotateImage* i = it->Image;
    if (it->Place != 1 || !i->ThumbnailPending() || i->Parent() != MaterialBox)
      continue;
    // A thumbnail only partly in view counts too: with a view from 0 to 300, one 36 wide at 290 is
    // drawn, while one at 300 has to wait.
    if (i->Left() < view.Right && i->Left() + i->Width() > view.Left && i->Top() < view.Bottom &&
        i->Top() + i->Height() > view.Top)
      i->MakeThumbnail();
  }
}

void TInOutImages::LayOutMaterialPlaces()
{
  if (auto* box = dynamic_cast<TScrollBox*>(MaterialBox))
    box->VertScrollBar()->SetPosition(0);
  // Centres stand 38 pixels apart, starting at 20. With a client width of 200 the test lets x run
  // through 20, 58, 96 and 134, then 134 + 74 = 208 is too wide and a new row begins. The order is
  // that of the box's controls, not of Items.
  int x = 20, y = 20;
  for (int k = 0; k < MaterialBox->ControlCount(); ++k) {
    auto* i = dynamic_cast<TSoundRotateImage*>(MaterialBox->Controls(k));
    if (!i || !i->Visible() || !ItemOf(i))
      continue;
    i->SetCenterX(x);
    i->SetCenterY(y);
    if (MaterialBox->ClientWidth() < x + 74) {
      x = 20;
      y += 38;
    } else {
      x += 38;
    }
  }
}

void TInOutImages::EndUpdate()
{
  // Cleared first, because LayoutMaterial does nothing while Updating is set.
  Updating = false;
  LayoutMaterial();
}

// The listener is told on every call, even when the target stays the same.
void TInOutImages::SetTarget(TSoundRotateImage* Image)
{
  Target = Image;
  if (OnTargetChanged)
    OnTargetChanged(Image);
}

void TInOutImages::SelectNext()
{
  // Goes once round the list and ends on the starting item: with five items and a target at 3 it
  // tries 4, 0, 1, 2, 3. Without a target it starts at 0. If no item is a plain image on the
  // poster, Target stays as it was.
  const int n = Count();
  const int from = Target ? Target->Tag() : -1;
  for (int k = 1; k <= n; ++k) {
    const int at = ((from + k) % n + n) % n;
    TInOutImage* it = Items[static_cast<std::size_t>(at)];
    if (it->Place == 0 && !it->Image->IsBackground()) {
      SetTarget(it->Image);
      return;
    }
  }
}

void TInOutImages::SelectPrevious()
{
  const int n = Count();
  // With no target, counting back from 0 makes the last item the first one tried.
  const int from = Target ? Target->Tag() : 0;
  for (int k = 1; k <= n; ++k) {
    const int at = ((from - k) % n + n) % n;
    TInOutImage* it = Items[static_cast<std::size_t>(at)];
    if (it->Place == 0 && !it->Image->IsBackground()) {
      SetTarget(it->Image);
      return;
    }
  }
}

// Only answers the last item's image, whatever its place; Target does not change.
TSoundRotateImage* TInOutImages::SelectLast() const
{
  return Items.empty() ? nullptr : Items.back()->Image;
}

TWritingImage* TInOutImages::ActivePen() const
{
  return PenMode == 1 && TopPen ? TopPen : BasePen;
}

void TInOutImages::TargetCornersShow()
{
  Corners->ShowFor(Target);
}

void TInOutImages::TargetCornersHide()
{
  Corners->ShowOutline(false);
  Corners->HideHandles();
}

bool TInOutImages::IsRecording() const
{
  return Recorder && Recorder->Mode() == mpRecording;
}

void TInOutImages::DoTargetSendToBack()
{
  if (!Target || Target->Parent() != Poster)
    return;
  Target->SendToBack();
  if (!Target->IsBackground()) {
    int i = -1;
    for (int k = 0; k < Poster->ControlCount(); ++k)
      if (IsBackgroundImage(Poster->Controls(k)))
        i = k;
    // The target now lies below the backgrounds, so they are sent under it again. Each pass sends
    // back the one at position i, and the next moves up into its position: from the bottom,
    // Target, B1, B2 becomes B2, Target, B1 and then B1, B2, Target, with the backgrounds' order
    // kept.
    for (int n = 0; n < i; ++n)
      if (IsBackgroundImage(Poster->Controls(i)))
        Poster->Controls(i)->SendToBack();
  }
  BasePen->SendToBack();
  TopPen->BringToFront();
}

void TInOutImages::DoTargetBringToFront()
{
  if (!Target || Target->Parent() != Poster)
    return;
  Target->BringToFront();
  if (Target->IsBackground()) {
    auto plain = [](TControl* c) { return IsPosterImage(c) && !IsBackgroundImage(c); };
    int i = -1;
    for (int k = 0; k < Poster->ControlCount() && i < 0; ++k)
      if (plain(Poster->Controls(k)))
        i = k;
    // Lifts the plain images back above a background target. Taking the one at i lets the next
    // fall into i: P1, P2, Target becomes P2, Target, P1 and then Target, P1, P2. The last pass
    // finds Target at i and leaves it.
    if (i >= 0)
      for (int n = Poster->ControlCount() - 1 - i; n >= 0; --n)
        if (plain(Poster->Controls(i)))
          Poster->Controls(i)->BringToFront();
  }
  // The target has just moved past one of the pens, so both go back to their ends.
  BasePen->SendToBack();
  TopPen->BringToFront();
}

void TInOutImages::DoTargetFrontOrBack()
{
  if (!Target || Target->Parent() != Poster)
    return;
  TControl* top = nullptr;
  for (int k = 0; k < Poster->ControlCount(); ++k) {
    TControl* c = Poster->Controls(k);
    // A background is compared only with other backgrounds, so the highest of them counts as being
    // in front even with plain images above it.
    if (Target->IsBackground() ? IsBackgroundImage(c) : IsPosterImage(c))
      top = c;
  }
  if (top == Target)
    DoTargetSendToBack();
  else
    DoTargetBringToFront();
}

TSoundRotateImage* TInOutImages::ImageAt(TWinControl* Container, TPoint P) const
{
  // The last control lies on top, so the search runs backwards. A transparent spot does not end
  // it, and the image below can still be picked.
  for (int k = Container->ControlCount() - 1; k >= 0; --k) {
    auto* i = dynamic_cast<TSoundRotateImage*>(Container->Controls(k));
    if (!i || !i->Visible() || i->Width() <= 0 || i->Height() <= 0)
      continue;
    if (P.x < i->Left() || P.y < i->Top() || P.x >= i->Left() + i->Width() ||
        P.y >= i->Top() + i->Height())
      continue;
    if (OpaqueAt(i, P.x, P.y))
      return i;
  }
  return nullptr;
}

TSoundRotateImage* TInOutImages::HitTest(TWinControl* Container, TPoint P) const
{
  if (!Container)
    return nullptr;
  if (TSoundRotateImage* i = ImageAt(Container, P))
    return i;
  // Widens the search in square rings up to 3 pixels out, so a press just beside a thin or partly
  // transparent picture still finds it. The nearer ring wins, and within a ring the four diagonal
  // corners are tried last.
  for (int r = 1; r <= 3; ++r) {
    for (int j = -r; j <= r; ++j)
      for (int k = -r; k <= r; ++k)
        if (std::abs(j) != std::abs(k) && (std::abs(j) == r || std::abs(k) == r))
          if (TSoundRotateImage* i = ImageAt(Container, TPoint(P.x + j, P.y + k)))
            return i;
    for (const TPoint d : {TPoint(r, r), TPoint(r, -r), TPoint(-r, r), TPoint(-r, -r)})
      if (TSoundRotateImage* i = ImageAt(Container, TPoint(P.x + d.x, P.y + d.y)))
        return i;
  }
  return nullptr;
}

TInOutImage* TInOutImages::ItemOf(TSoundRotateImage* Image) const
{
  // The tag is an index into the layer that made the image: another page's image may carry the
  // same number.
  TInOutImage* it = Image ? Item(Image->Tag()) : nullptr;
  return it && it->Image == Image ? it : nullptr;
}

void TInOutImages::UpdateCursors()
{
  UpdateCursorsAt(Mouse->CursorPos());
}

void TInOutImages::UpdateCursorsAt(TPoint Screen)
{
  // In pen mode 1 the cursors are left as they are.
  if (PenMode == 1 || !Poster)
    return;
  const TPoint p = Poster->ScreenToClient(Screen);
  if (p.x >= 0 && p.y >= 0 && p.x < Poster->ClientWidth() && p.y < Poster->ClientHeight()) {
    TSoundRotateImage* i = HitTest(Poster, p);
    Poster->SetCursor(!i ? BasePenCursor : i->Freeze() ? crNo : crHandPoint);
    if (MaterialBox)
      MaterialBox->SetCursor(crDefault);
  } else if (MaterialBox) {
    // Outside the poster, the pointer is tested against the material box, and the poster's cursor
    // is reset.
    MaterialBox->SetCursor(HitTest(MaterialBox, MaterialBox->ScreenToClient(Screen)) ? crHandPoint
                                                                                     : crDefault);
    Poster->SetCursor(crDefault);
  }
}

void TInOutImages::MouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
  auto* container = dynamic_cast<TWinControl*>(Sender);
  SetTarget(nullptr);
  if (Button == mbLeft) {
    Corners->ShowOutline(false);
    // In pen mode 1 a press on the poster picks no image, so Target stays null and the press
    // starts a stroke, even over a picture.
    if (!(Sender == Poster && PenMode == 1))
      SetTarget(HitTest(container, TPoint(X, Y)));
    if (Target) {
      Dragging = true;
      last_ = TPoint(X, Y);
      pressScreen_ = ScreenOf(Sender, X, Y);
      const std::uint32_t now = GetTickCount();
      TInOutImage* item = ItemOf(Target);
      // The unsigned difference stays right when the tick count wraps: 100 after 4294967200 gives
      // 196. The two presses need not hit the same image, only the second one's item is looked at.
      if (pressedBefore && now - lastImagePress < 300 && item && item->Place == 0)
        DoTargetBringToFront();
      pressedBefore = true;
      lastImagePress = now;
    } else if (Sender == Poster) {
      ActivePen()->PenDown(X, Y);
      Corners->ShowOutline(false);
    }
    Corners->HideHandles();
  } else if (Button == mbRight) {
    SetTarget(HitTest(container, TPoint(X, Y)));
    TInOutImage* item = ItemOf(Target);
    // A right press on a thumbnail in the list makes it the target but opens neither handles nor
    // menu.
    if (Target && item && item->Place == 0) {
      Corners->ShowFor(Target);
      if (Target->OnMenu)
        Target->OnMenu(Target);
    }
  }
}

void TInOutImages::MouseMove(TObject* Sender, TShiftState, int X, int Y)
{
  const TPoint screen = ScreenOf(Sender, X, Y);
  if (!Target) {
    UpdateCursorsAt(screen);
    if (Sender == Poster)
      ActivePen()->PenMove(X, Y);
    return;
  }
  if (!Dragging) {
    UpdateCursorsAt(screen);
    return;
  }
  // A frozen image stays put, but Dragging remains set, so MouseUp can still show its handles.
  if (Target->Freeze())
    return;
  // Moving by the difference from the last point keeps the spot that was grabbed under the
  // pointer.
  Target->SetCenterX(Target->CenterX + X - last_.x);
  Target->SetCenterY(Target->CenterY + Y - last_.y);
  last_ = TPoint(X, Y);
  // The tag is used as an index just below, so one outside Items ends the drag with a message.
  const int id = Target->Tag();
  if (id >= Count() || id < 0) {
    Dragging = false;
    MyMessageDlg(" (id >= Count) or (id < 0)" + Name, mtError, TMsgDlgButtons() << mbOK);
    return;
  }
  TInOutImage* item = Items[static_cast<std::size_t>(id)];
  if (item->Place == 0 && MaterialBox) {
    // Below the poster's bottom edge the image becomes a thumbnail in the list; the way back is
    // open once the pointer is above the box's top edge.
    if (Poster->ScreenToClient(screen).y > Poster->ClientHeight()) {
      item->SetPlace(1);
      const TPoint p = MaterialBox->ScreenToClient(screen);
      // SetPlace has changed the parent and size, so the centre is set again, in the new
      // container's coordinates.
      Target->SetCenterX(p.x);
      Target->SetCenterY(p.y);
    }
  } else if (item->Place == 1) {
    if (MaterialBox->ScreenToClient(screen).y < 0) {
      item->SetPlace(0);
      const TPoint p = Poster->ScreenToClient(screen);
      Target->SetCenterX(p.x);
      Target->SetCenterY(p.y);
    }
  }
}

void TInOutImages::MouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
  if (!Target) {
    if (Sender == Poster && Button == mbLeft)
      ActivePen()->PenUp(X, Y);
    return;
  }
  if (!Dragging)
    return;
  // Releasing any button ends the drag, but only the left one goes on to settle the image.
  Dragging = false;
  if (Button != mbLeft)
    return;
  TInOutImage* item = ItemOf(Target);
  if (!item)
    return;
  if (item->Place == 0) {
    const TPoint screen = ScreenOf(Sender, X, Y);
    // Less than 2 pixels on both axes is a click and shows the handles: from (100, 100), a release
    // at (101, 101) is a click and one at (102, 100) is a drag. Screen coordinates are used
    // because they do not depend on the container. After a drag, the list closes the gap a removed
    // thumbnail may have left.
    if (std::abs(screen.x - pressScreen_.x) >= 2 || std::abs(screen.y - pressScreen_.y) >= 2)
      LayoutMaterial();
    else
      Corners->ShowFor(Target);
    Target->SetCenterX(Target->Left() + Target->Width() / 2);
    Target->SetCenterY(Target->Top() + Target->Height() / 2);
  } else if (item->Place == 1) {
    // Cleared first so that SelectNext starts from index 0 and not from the thumbnail; with no
    // plain image on the poster, Target stays null.
    SetTarget(nullptr);
    SelectNext();
    LayoutMaterial();
  }
}
