#include "foundation/system/ScreenKeyboard.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/text/Format.h"

void ShowScreenKeyboard(TObject* /*Owner*/)
{
  // Neither keyboard program can run here and no window of one can exist, so the search ends
  // where it ends when the system has none.
  ShowPlainMessage(Format("システムに%Sがありません", {AnsiString("スクリーン キーボード")}));
}
