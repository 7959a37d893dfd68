#pragma once
// The typing control of the light dictation and light translation exercises: it holds a target
// text, the learner types only the accepted characters, everything else is filled in; each
// character is tested at once, a wrong one is selected, marked and counted.
#include "foundation/text/CharSet.h"
#include "platform/ui/RichEdit.h"

class TLightDictate : public TRichEdit {
public:
  explicit TLightDictate(TComponent* AOwner);

  const AnsiString& TargetText() const { return target_; }
  // Starts the exercise anew with this target.
  void SetTargetText(const AnsiString& text);
  bool CaseCheck() const { return caseCheck_; }
  void SetCaseCheck(bool v) { caseCheck_ = v; }
  TAlignment TextAlign() const { return textAlign_; }
  void SetTextAlign(TAlignment a);

  // Accepted key presses since the target was set.
  int KeyCount() const { return keyCount_; }
  int ErrorCount() const { return errorCount_; }
  // A question that runs out of time sets the count just short of the end.
  void SetErrorCount(int count) { errorCount_ = count; }

  TNotifyEvent OnComplete;
  TNotifyEvent OnError;
  TNotifyEvent OnSuccess;

  // Counts one error and reports it.
  virtual void DoError();
  virtual void CheckInput();
  virtual void DoComplete();
  virtual void DoSuccess();

  // Set before the target text.
  TCharSet AcceptedChars;  // the characters the learner types
  int HeadLength = 0;      // above 0: after this many typed characters the rest of a word is given
  int HintLength = 0;      // leading letters and digits given at each word start
  bool ShowUnderBars = false;
  bool WormEaten = false;
  // The same settings by the names the monitor uses.
  TCharSet& TypedChars = AcceptedChars;
  int& HeadLetters = HeadLength;
  int& HintLetters = HintLength;
  bool& ShowUnderbars = ShowUnderBars;

  bool Completed = false;

  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
  void AdvanceInput();
  // The control's text up to its first "_".
  AnsiString TypedPart() const;
  void ShowText(const AnsiString& text);

  AnsiString target_;
  bool caseCheck_ = false;
  TAlignment textAlign_ = taLeftJustify;
  int errorCount_ = 0;
  int keyCount_ = 0;
  int expectedFirst_ = -1;  // the first character to type, forgiven its case; -1 when none
  bool trailByteNext_ = false;  // a double-byte character's lead byte came: its trail is next
};
