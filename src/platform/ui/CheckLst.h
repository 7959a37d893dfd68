#pragma once
// A list box whose rows carry check boxes.
#include "platform/ui/StdCtrls.h"

class TCheckListBox : public TListBox {
public:
  explicit TCheckListBox(TComponent* AOwner);

  // Setting a check by program runs no event.
  bool Checked(int index) const { return State(index) == cbChecked; }
  void SetChecked(int index, bool v) { SetState(index, v ? cbChecked : cbUnchecked); }
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState s);
  bool ItemEnabled(int index) const;
  void SetItemEnabled(int index, bool v);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v) { allowGrayed_ = v; }

  // The user clicked a row's check box (by mouse, space bar, or ToggleByUser).
  TNotifyEvent OnClickCheck;
  void ToggleByUser(int index);

protected:
  void RowCreated(QListWidgetItem* item) override;

private:
  bool allowGrayed_ = false;
};
