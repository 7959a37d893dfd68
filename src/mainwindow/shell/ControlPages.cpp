// The control panel sized to its page: pages that set a height of their own keep it when it is
// enough, and grow when their controls need more.
#include "mainwindow/shell/ControlPages.h"

#include "mainwindow/PlayU.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"

#include <algorithm>

namespace {

constexpr int kPageMargin = 6;

}  // namespace

int ControlsHeight(TWinControl* Page)
{
  int bottom = 0;
  for (int i = 0; i < Page->ControlCount(); ++i) {
    TControl* c = Page->Controls(i);
    if (!c->Visible())
      continue;
    int height = c->Height();
    if (auto* pages = dynamic_cast<TPageControl*>(c)) {
      // An inner page control needs its tabs and its shown page.
      if (TTabSheet* shown = pages->ActivePage()) {
        const TRect display = pages->DisplayRect();
        height = display.Top + ControlsHeight(shown) + (pages->Height() - display.Bottom);
      }
    } else if (auto* win = dynamic_cast<TWinControl*>(c);
               win && (c->Align() == alClient || c->Align() == alTop || c->Align() == alBottom) &&
               dynamic_cast<TPanel*>(c)) {
      // An aligned panel is as tall as its parent makes it; what counts is what it holds.
      height = std::min(height, std::max(ControlsHeight(win), 1));
    }
    bottom = std::max(bottom, c->Top() + height);
  }
  return bottom;
}

void FitControlPanelToPage(TForm1& Form)
{
  TPageControl* control = Form.pcControl;
  TTabSheet* page = control->ActivePage();
  if (!page)
    return;
  const TRect display = control->DisplayRect();
  const int frame = Form.pnControl->Height() - control->Height();
  const int need = frame + display.Top + ControlsHeight(page) + kPageMargin +
                   (control->Height() - display.Bottom);
  const int old = Form.pnControl->Height();
  if (old >= need)
    return;
  Form.pnControl->SetHeight(need);
  Form.ArrangePanels();
}

void KeepLeastSize(TForm1& Form, int RowsHeight)
{
  const int width = Form.Width() - Form.ClientWidth() + kRowsWidth;
  const int height = Form.Height() - Form.ClientHeight() + RowsHeight;
  if (Form.MinWidth() != width || Form.MinHeight() != height)
    Form.SetMinSize(width, height);
}

void FitControlPanelToPages(TForm1& Form)
{
  TPageControl* pages = Form.pcControl;
  for (int i = 0; i < pages->PageCount(); ++i) {
    TTabSheet* page = pages->Pages(i);
    // The title page keeps the height the user gave it: its list and tree fill what there is
    // and scroll.
    if (page == Form.tsTitleList)
      continue;
    const TNotifyEvent own = page->OnShow;
    page->OnShow = [&Form, page, own](TObject* Sender) {
      if (own)
        own(Sender);
      if (Form.pcControl->ActivePage() == page)
        FitControlPanelToPage(Form);
    };
  }
}
