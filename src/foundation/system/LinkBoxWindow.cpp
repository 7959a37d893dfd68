#include "foundation/system/LinkBoxWindow.h"

#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Forms.h"

namespace {

void FindLastBox(TWinControl* parent, TLinkBox*& last)
{
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (c->ClassName() == "TLinkBox")
      if (auto* box = dynamic_cast<TLinkBox*>(c))
        last = box;
    if (auto* win = dynamic_cast<TWinControl*>(c))
      FindLastBox(win, last);
  }
}

void Raise(TCustomForm* form)
{
  if (form->WindowState() == wsMinimized)
    form->SetWindowState(wsNormal);
  form->BringToFront();
}

// The forms of this process as top-level windows; the application's own window carries the
// application title.
class TFormsReceiver : public TLinkBoxReceiver {
public:
  bool FindWindow(const AnsiString& ClassName, const AnsiString& Caption,
                  bool BringToFront) override
  {
    if (TCustomForm* form = FindForm(ClassName, Caption)) {
      if (BringToFront)
        Raise(form);
      return true;
    }
    if ((ClassName.empty() || ClassName == "TApplication") && !Caption.empty() &&
        Application->Title() == Caption) {
      if (BringToFront)
        if (TCustomForm* main = MainForm())
          Raise(main);
      return true;
    }
    return false;
  }

  int WriteLinkBox(const AnsiString& ClassName, const AnsiString& Caption, const AnsiString& Text,
                   bool BringToFront) override
  {
    TCustomForm* form = FindForm(ClassName, Caption);
    if (!form)
      return lbNoWindow;
    TLinkBox* box = FindLinkBox(form);
    if (!box)
      return lbNoLinkBox;
    if (BringToFront)
      Raise(form);
    if (box->Text().substr(0, 255) == "busy" || handOverQueued_)
      return lbBusy;
    // The sender is answered now and the text is written after, from the program's own queue:
    // what it starts (an install, with its questions) takes as long as the user takes, and the
    // sender must not give up on an instance that is acting on its request.
    handOverQueued_ = true;
    Clock().Schedule(0, [this, ClassName, Caption, Text] {
      handOverQueued_ = false;
      if (TCustomForm* form = FindForm(ClassName, Caption))
        if (TLinkBox* box = FindLinkBox(form))
          box->SetText(Text);
    });
    return lbSent;
  }

private:
  bool handOverQueued_ = false;

  static TCustomForm* FindForm(const AnsiString& ClassName, const AnsiString& Caption)
  {
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
      TCustomForm* form = Screen->Forms(i);
      if ((ClassName.empty() || form->ClassName() == ClassName) && form->Caption() == Caption)
        return form;
    }
    return nullptr;
  }
};

TFormsReceiver g_receiver;
int g_boxes = 0;

}  // namespace

TLinkBox::TLinkBox(TComponent* AOwner) : TEdit(AOwner)
{
  if (g_boxes++ == 0)
    SetLinkBoxReceiver(&g_receiver);
}

TLinkBox::~TLinkBox()
{
  if (--g_boxes == 0 && LinkBoxReceiver() == &g_receiver)
    SetLinkBoxReceiver(nullptr);
}

void TLinkBox::SetText(const AnsiString& s)
{
  if (s == Text())
    TextChanged();
  else
    TEdit::SetText(s);
}

TLinkBox* FindLinkBox(TWinControl* Window)
{
  TLinkBox* last = nullptr;
  if (Window)
    FindLastBox(Window, last);
  return last;
}
