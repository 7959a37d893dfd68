#pragma once
// Spin edits: an edit for a whole number with up and down buttons at its right end.
#include "platform/ui/StdCtrls.h"

class TSpinEdit : public TEdit {
public:
  explicit TSpinEdit(TComponent* AOwner);

  // Equal limits (the default 0 and 0) mean no limits.
  int MinValue() const { return minValue_; }
  void SetMinValue(int v) { minValue_ = v; }
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int v) { maxValue_ = v; }
  // The number in the text (MinValue when the text is none). Setting it keeps it within the
  // limits and changes the text, which runs OnChange.
  int Value() const;
  void SetValue(int v);
  int Increment() const { return increment_; }
  void SetIncrement(int v) { increment_ = v; }
  // Whether the user may type into the edit (the buttons work either way).
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool v);

  // The buttons (or the up and down keys): Value steps by Increment unless the edit is read-only.
  void UpClick();
  void DownClick();

  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void DoExit() override;

protected:
  void Resized() override;

private:
  int CheckValue(int v) const;
  int minValue_ = 0;
  int maxValue_ = 0;
  int increment_ = 1;
  bool editorEnabled_ = true;
  class QWidget* buttons_ = nullptr;
};
