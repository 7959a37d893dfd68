// TdlgMonitor: the sub text under or above the main text, and the word choices the exercises
// offer beside it.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFText.h"

namespace {

bool IsRecordedMode(int m)
{
  return (m >= 6 && m <= 50) || m == 54 || m == 58 || m == 60 || m == 63 || m == 66 || m == 67 ||
         m == 74;
}

// "a / b / c /": the words, shuffled first when asked.
AnsiString JoinChoices(TStringList& words, bool shuffle)
{
  if (shuffle)
    ShuffleList(&words);
  AnsiString s;
  for (int i = 0; i < words.Count(); ++i)
    s += (i == 0 ? "" : " / ") + words[i];
  if (words.Count() > 0)
    s += " /";
  return s;
}

}  // namespace

void TdlgMonitor::ShowSubText(const AnsiString& Text)
{
  if (MainWindow && MainWindow->PlaysWithTextKept())
    return;
  const AnsiString r = DecodeLineBreaks(Text);
  if (r != SubText) {
    SubEdit->SetText("");
    SubText = r;
    SubEdit->SetText(r);
    SetEditModified(false);
  }
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  if (!IsRecordedMode(usingMode) || !MainTextChanged)
    return;
  PrepareAnswerSubEdit();
}

void TdlgMonitor::PrepareAnswerSubEdit()
{
  const int usingMode = MainWindow->CurrentUsingMode();
  AnswerSubEdit->SetText("");
  AnsiString a = SubText;
  const AnsiString tail = AnsiString("\r\n \r\n") + "¶" + SubText;
  TStringList words;
  switch (usingMode) {
  case 22:
  case 23:
  case 24:
  case 25:
  case 26: {
    static const char* const lists[5] = {
        "at,in,on,from,to,for,of,with,by", "be,am,are,is,was,were,been,being", "a,an,the",
        "I,my,me,mine,myself,we,our,us,ours,ourselves,you,your,yours,yourself,yourselves,he,his,"
        "him,himself,she,her,hers,herself,it,its,itself,they,their,them,theirs,themselves",
        "who,whose,whom,which,what,where,when,why,how"};
    words.SetCommaText(lists[usingMode - 22]);
    a = JoinChoices(words, false) + tail;
    break;
  }
  case 63: {
    // The particle's choices: the JSL item the blank's code addresses.
    TStringList choiceLists;
    choiceLists.SetCommaText(GetCommaTextValue(ItemData, "JSL"));
    const int n = BlankQueue.empty() ? -1 : CodeCharToIndex(BlankQueue[0]);
    if (n >= 0 && n < choiceLists.Count())
      words.SetCommaText(choiceLists[n]);
    a = JoinChoices(words, true) + tail;
    break;
  }
  case 32: {
    int start = 0, length = 0;
    GetPracticeRange(ItemData, start, length);
    TStringList rangeWords;
    SplitWords(&rangeWords, MainText.substr(std::min<std::size_t>(start, MainText.size()), length));
    static const TCharSet keep = TCharSet("'-") + TCharSet::Range('0', '9') +
                                 TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');
    for (char code : GetCommaTextValue(ItemData, "KUT")) {
      const int index = CodeCharToIndex(code);
      if (index >= 0 && index < rangeWords.Count())
        words.Add(TrimToChars(rangeWords[index], keep));
    }
    a = JoinChoices(words, true) + "\r\n ";
    break;
  }
  default:
    break;
  }
  AnswerSubEdit->SetText(TrimBlanks(a));
  lbWordInputBack->SetCaption("");
}

void TdlgMonitor::SetSubTextAlign(int Align)
{
  switch (Align) {
  case 1:
    pnSubText->SetAlign(alTop);
    spSubText->SetAlign(alTop);
    spSubText->SetTop(pnSubText->Height() + 1);
    SubTextAlign = 1;
    break;
  case 2:
    pnSubText->SetAlign(alBottom);
    spSubText->SetAlign(alBottom);
    // Just above the panel, so that it stays between the main text and the sub text.
    spSubText->SetTop(pnSubText->Top() - 1);
    SubTextAlign = 2;
    break;
  case 5:
    pnSubText->SetAlign(alClient);
    break;
  default:
    return;
  }
  SetMainSubRatio(MainSubRatio);
}

void TdlgMonitor::SetMainSubRatio(int Ratio)
{
  if (Ratio < 1 || Ratio > 99)
    Ratio = 70;
  MainSubRatio = Ratio;
  if (pnSubText->Parent())
    pnSubText->SetHeight((100 - Ratio) * pnSubText->Parent()->ClientHeight() / 100);
}
