#pragma once
// The on-screen keyboard under the typing exercise: a panel of letter keys (and optionally digits)
// that reports the clicked key button to its owner, which decides what the key does.
#include "platform/ui/ExtCtrls.h"

class TSpeedButton;

class TVirtualKeyBoard : public TCustomPanel {
public:
  explicit TVirtualKeyBoard(TComponent* AOwner);

  void SetOnKey(TNotifyEvent handler) { OnKey = std::move(handler); }
  // Removes every key button and builds the keys anew, sizing the panel to them.
  void BuildKeys();
  void SetLowerCase(bool flag);
  // Shown again at the bottom of its area, the keyboard is the lowest there, under the bars
  // aligned with it, whatever place it had when it was hidden.
  void SetVisible(bool v) override;

  // The key buttons, in the order they were built.
  std::vector<TSpeedButton*> Keys() const;

  TNotifyEvent OnKey;
  bool LowerCase = false;
  bool ChildFont = false;
  bool WithDigits = false;
  bool Reserved[3] = {false, false, false};

protected:
  // The keys are laid out again at the width the panel is given: narrower keys where it is
  // narrower than the keys at their own size.
  void Resized() override;

private:
  void LayKeys();
};
