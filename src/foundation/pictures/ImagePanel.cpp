/*
 * Keeps an unscaled 24-bit copy of a picture file and paints a fitted, centred view of it into a
 * child image. LoadFromFile fills source_ and calls Draw; a resize calls Draw again, which scales
 * from source_ and so loses nothing to earlier scaling.
 */
#include "foundation/pictures/ImagePanel.h"

#include "foundation/pictures/ExtraImage.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/ReentryGuard.h"

#include <algorithm>
#include <exception>

namespace {
// One flag for all panels: a Draw entered while another is still running returns without painting.
bool drawingNow = false;
}

TImagePanel::TImagePanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
  SetBevelOuter(bvNone);
  SetBevelInner(bvNone);
  image_ = new TExImage(this);
  image_->SetParent(this);
}

TImagePanel::~TImagePanel() = default;

bool TImagePanel::LoadFromFile(const AnsiString& FileName)
{
  if (!FileExists(FileName))
    return false;
  try {
    TPicture picture;
    picture.LoadFromFile(FileName);
    source_.SetPixelFormat(pf24bit);
    source_.SetSize(picture.Width(), picture.Height());
    source_.Canvas()->Brush()->SetColor(Color());
    // Filled first, so that whatever the graphic leaves unpainted shows the panel's colour.
    source_.Canvas()->FillRect(TRect(0, 0, source_.Width(), source_.Height()));
    if (picture.Graphic())
      source_.Canvas()->Draw(0, 0, picture.Graphic());
  } catch (const std::exception&) {
    // The result tells whether the file exists, not whether it could be read; fileName_ keeps its
    // earlier value.
    return true;
  }
  fileName_ = FileName;
  Draw();
  return true;
}

void TImagePanel::Draw()
{
  if (source_.Empty())
    return;
  TReentryGuard guard(drawingNow);
  if (!guard)
    return;
  const int cw = ClientWidth(), ch = ClientHeight();
  image_->SetBounds(0, 0, cw, ch);
  if (cw > 0 && ch > 0) {
    // The smaller ratio wins: a 400 x 200 source in a 100 x 100 client area gets 0.25 and becomes
    // 100 x 50, with its top at 25.
    const double scale = std::min(static_cast<double>(cw) / source_.Width(),
                                  static_cast<double>(ch) / source_.Height());
    const int dw = static_cast<int>(source_.Width() * scale),
              dh = static_cast<int>(source_.Height() * scale);
    sourceRect_ = TRect(0, 0, source_.Width(), source_.Height());
    displayRect_ = Bounds((cw - dw) / 2, (ch - dh) / 2, dw, dh);
    TBitmap* view = image_->Picture()->Bitmap();
    view->SetPixelFormat(pf24bit);
    view->SetSize(cw, ch);
    view->Canvas()->Brush()->SetColor(image_->Color());
    view->Canvas()->FillRect(TRect(0, 0, cw, ch));
    view->Canvas()->CopyRect(displayRect_, source_.Canvas(), sourceRect_);
    image_->Invalidate();
  }
}

void TImagePanel::Resized()
{
  TCustomPanel::Resized();
  Draw();
}
