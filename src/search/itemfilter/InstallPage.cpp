// TdgItemFilter: the install page (mode 9): a data disc's transfer files installed at the user's
// "はい", with a small animation and a ticker while the main window works.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"

#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Animate.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"

void TdgItemFilter::BuildInstallPage()
{
  tsInstallTitle = NewPage("tsInstallTitle");
  lbInstallTitle = NewControl<TLabel>(this, tsInstallTitle, "lbInstallTitle", 20, 80, 280, 13);
  lbInstallTitle->SetAutoSize(true);
  lbInstallTitle->SetVisible(false);
  btInstallTitle = NewControl<TButton>(this, tsInstallTitle, "btInstallTitle", 120, 110, 97, 25);
  btInstallTitle->SetVisible(false);
  aniOrvaCD = NewControl<TAnimate>(this, tsInstallTitle, "aniOrvaCD", 130, 20, 80, 40);
}

// The animation and the timer are started before the install call and stopped once it has
// returned. The button is hidden meanwhile, so it cannot be pressed again.
void TdgItemFilter::btInstallTitleClick(TObject*)
{
  aniOrvaCD->Play();
  tmInstallTitle->SetInterval(300);
  tmInstallTitle->SetEnabled(true);
  btInstallTitle->Hide();
  const bool installed = main_ && main_->InstallTitlesFromDrive();
  lbInstallTitle->Hide();
  tmInstallTitle->SetEnabled(false);
  aniOrvaCD->Stop();
  btInstallTitle->OnClick = nullptr;
  btInstallTitle->SetCaption("終了しました");
  // From here on the button only closes the page, and its result tells the caller how the install
  // went: mrCancel for a failure or a missing main window.
  btInstallTitle->SetModalResult(installed ? mrOk : mrCancel);
  btInstallTitle->Show();
}

void TdgItemFilter::tmInstallTitleTimer(TObject*)
{
  AnsiString text = "now loading ";
  // About one tick in seven draws the wider form, which makes the figure seem to move.
  text += Random(7) == 0 ? "__" : "_";
  text += Random(7) == 0 ? "＠ノ" : "@ﾉ";
  text += "\"";
  lbInstallTitle->SetCaption(text);
  // Each tick moves the text 1 to 3 pixels to the right. Past the edge it starts again just out of
  // sight on the left, at -120 for a label 120 wide.
  lbInstallTitle->SetLeft(lbInstallTitle->Left() + 1 + Random(3));
  if (lbInstallTitle->Left() > tsInstallTitle->ClientWidth())
    lbInstallTitle->SetLeft(-lbInstallTitle->Width());
}
