/*
 * Puts a TFrmSearch behind the ISearchWindow interface, so that callers hold a handle and not the
 * form. Calls go straight through to the form, except for the virtual disc choice, which stays in
 * the handle. The form lives exactly as long as the handle, so a pointer got from SearchFormOf
 * must not be used once the handle is gone.
 */
#include "search/search/SearchWindow.h"

#include "search/search/PSearchU.h"

namespace {

class TSearchWindowHandle : public ISearchWindow {
public:
  TSearchWindowHandle(TComponent* owner, IMainWindow* main, IMonitor* monitor)
      : form(NewForm<TFrmSearch>(owner, main, monitor))
  {}
  ~TSearchWindowHandle() override { form->Free(); }

  void SetOpenMode(int Mode) override { form->SetOpenMode(Mode); }
  void SetCurrentDisc(const AnsiString& Code) override { form->SetCurrentDisc(Code); }
  int ShowModal() override { return form->ShowModal(); }
  void SetSearchWord(const AnsiString& Word) override { form->SetSearchWord(Word); }
  void SetConditions(const TSearchConditions& Conditions) override
  {
    form->SetConditions(Conditions);
  }
  TSearchConditions Conditions() const override { return form->Conditions(); }
  // No search reads the choice of virtual discs; it is kept for the caller as it came.
  void SetPreSearchVCD(const AnsiString& Value) override { preSearchVCD_ = Value; }
  AnsiString PreSearchVCD() const override { return preSearchVCD_; }
  void SetWords(const AnsiString& Word1, const AnsiString& Word2) override
  {
    form->SetWords(Word1, Word2);
  }
  // Being visible is not enough: another form of the program may be in front and hold the focus.
  bool IsActive() const override { return form->Visible() && Screen->ActiveForm() == form; }
  void ClosePhrasingWhenAway(const TPoint&) override { form->SetPhrasingPanel(false); }

  TFrmSearch* form;

private:
  AnsiString preSearchVCD_;
};

}  // namespace

std::unique_ptr<ISearchWindow> NewSearchWindow(TComponent* Owner, IMainWindow* Main,
                                               IMonitor* Monitor)
{
  return std::make_unique<TSearchWindowHandle>(Owner, Main, Monitor);
}

TFrmSearch* SearchFormOf(ISearchWindow* Handle)
{
  // A null handle, or one of another class, ends as nullptr here.
  auto* h = dynamic_cast<TSearchWindowHandle*>(Handle);
  return h ? h->form : nullptr;
}
