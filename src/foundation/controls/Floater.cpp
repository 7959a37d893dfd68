/*
 * Moves the pages between their home panel and a tool window made anew for each float. SetFloating
 * handles both directions, and closing that window docks the pages through the same call.
 * FloatRect carries the window's top and the pages' height from one float to the next.
 */
#include "foundation/controls/Floater.h"

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

TFloater::~TFloater()
{
  if (host_)
    host_->Free();
}

void TFloater::SetFloating(bool Value)
{
  if (Value == Floating || !Pages || !HomePanel)
    return;
  if (Value) {
    Floating = true;
    HomePanel->SetDockSite(false);
    if (FloatRect.Bottom == 0) {
      const TPoint topLeft =
          Pages->Parent() ? Pages->Parent()->ClientToScreen(TPoint(Pages->Left(), Pages->Top()))
                          : TPoint(Pages->Left(), Pages->Top());
      FloatRect =
          TRect(topLeft.x, topLeft.y, topLeft.x + Pages->Width(), topLeft.y + Pages->Height());
    }
    // The floating host: a tool window in which the pages fill the client area.
    host_ = NewForm<TForm>(nullptr);
    host_->SetName("FloatingPages");
    host_->SetBorderStyle(bsSizeToolWin);
    if (LeastWidth > 0 || LeastHeight > 0)
      host_->SetMinSize(LeastWidth + host_->Width() - host_->ClientWidth(),
                        LeastHeight + host_->Height() - host_->ClientHeight());
    host_->SetBounds(FloatRect.Left, FloatRect.Top, FloatRect.Width(), FloatRect.Height());
    host_->SetClientHeight(FloatRect.Height());
    Pages->SetParent(host_);
    Pages->SetAlign(alClient);
    host_->SetCaption(Caption);
    host_->OnClose = [this](TObject*, TCloseAction& action) {
      action = caHide;
      DockBack();
    };
    // FloatWidth and the centring replace the width and left edge just taken from FloatRect; its
    // top and height stay in force.
    host_->SetWidth(FloatWidth);
    host_->SetLeft((Screen->Width() - host_->Width()) / 2);
    host_->Show();
    return;
  }
  Floating = false;
  if (host_)
    FloatRect = TRect(host_->Left(), host_->Top(), host_->Left() + Pages->Width(),
                      host_->Top() + Pages->Height());
  HomePanel->SetDockSite(true);
  if (host_) {
    Pages->SetParent(HomePanel);
    Pages->Show();
  }
  HomePanel->SetDockSite(false);
  Pages->SetAlign(alClient);
  if (host_) {
    // Docking may run inside this window's own OnClose, so host_ is cleared first and Release puts
    // off the freeing until the handler has returned.
    TForm* old = host_;
    host_ = nullptr;
    old->Hide();
    old->Release();
  }
}
