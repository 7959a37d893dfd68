/*
 * Builds the monitor form with its caption, client size, font and a hidden track label, then
 * answers calls that toggle that label or ask for the font.
 */
#include "monitor/dlgMonitorU.h"

#include "platform/gfx/Font.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"

TdlgMonitor* dlgMonitor = nullptr;

TdlgMonitor::TdlgMonitor(TComponent* AOwner) : TForm(AOwner)
{
  SetName("dlgMonitor");
  SetCaption("再生画面");
  SetClientWidth(640);
  SetClientHeight(480);
  Font()->SetName("ＭＳ Ｐゴシック");
  // SetTrackLabelVisible uses this pointer directly, so the label is made during construction.
  lbPlayThisTrack = NewControl<TLabel>(this, this, "lbPlayThisTrack", 8, 8, 200, 16);
  lbPlayThisTrack->SetVisible(false);
}

void TdlgMonitor::SetTrackLabelVisible(bool Value)
{
  lbPlayThisTrack->SetVisible(Value);
}

// Answers from the form's own font, not from MainEdit's.
AnsiString TdlgMonitor::MainTextFontName() const
{
  return Font()->Name();
}

int TdlgMonitor::MainTextFontCharset() const
{
  return Font()->Charset();
}
