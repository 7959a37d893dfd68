// The reference shown under the learner's answer after a word-order check keeps the underline of
// the played words under its text: the editor is laid out anew in the answer panel after the
// underline was drawn, and the line must go with it, not strike through the text.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "support/DemoTitleMonitor.h"
#include "titledata/program/PlayFText.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(ReferenceUnderline, TheReferenceAfterAWordOrderCheckIsUnderlinedNotStruckThrough)
{
  DemoTitleMonitor d;
  ASSERT_TRUE(d.Open());
  // 語順整序(フレーズ和文英訳) on the station title's two-sentence phrase.
  d.main.UsingModeValue = 42;
  d.mon->ShowForm();
  TdlgMonitor& m = *d.mon;
  const TPlayCardItem phrase = d.package.Cards.Item(3);
  const AnsiString text = DecodeLineBreaks(phrase.MainText);
  ASSERT_NE(text.find("Take the train on platform three."), AnsiString::npos);
  m.ShowMainText(phrase.MainText);
  // The words played are underlined as the phrase plays.
  m.MainEdit->SetUnderLineStart(0);
  m.MainEdit->SetUnderLineLength(static_cast<int>(text.size()));
  m.MainEdit->SetShowUnderLine(true);
  // A wrong order: the reference comes under the answer.
  m.LastScore = 50;
  m.acChangeSheet->Execute();
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  TNewULEdit* e = m.MainEdit;
  ASSERT_TRUE(e->Visible());
  ASSERT_GT(e->LineCount(), 1);
  const int first = e->Top() + e->PosFromChar(0).y;
  const int second = e->Top() + e->PosFromChar(e->LineIndex(1)).y;
  const std::vector<TUnderLine*> lines = e->UnderLines();
  ASSERT_FALSE(lines.empty());
  // The first line's underline lies in the last quarter of its line, under the letters.
  const TUnderLine* top = lines.front();
  for (const TUnderLine* u : lines)
    if (u->Top() < top->Top())
      top = u;
  EXPECT_GE(top->Top(), first + (second - first) * 3 / 4) << first << " " << second;
  EXPECT_LE(top->Top(), second) << first << " " << second;
}
