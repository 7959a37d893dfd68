/*
 * Gives each row of a list widget a check box with three states and maps the toolkit's states to
 * and from TCheckBoxState. The toolkit's itemChanged signal is passed on as OnClickCheck, so the
 * setters here block the widget's signals, while ToggleByUser sets the state silently and then
 * runs the event itself.
 */
#include "platform/ui/CheckLst.h"

#include <QListWidget>

TCheckListBox::TCheckListBox(TComponent* AOwner) : TListBox(AOwner)
{
  auto* w = static_cast<QListWidget*>(Widget());
  QObject::connect(w, &QListWidget::itemChanged, w, [this](QListWidgetItem*) {
    if (OnClickCheck)
      OnClickCheck(this);
  });
}

void TCheckListBox::RowCreated(QListWidgetItem* item)
{
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
}

TCheckBoxState TCheckListBox::State(int index) const
{
  QListWidgetItem* item = static_cast<QListWidget*>(Widget())->item(index);
  if (!item)
    return cbUnchecked;
  switch (item->checkState()) {
  case Qt::Checked: return cbChecked;
  case Qt::PartiallyChecked: return cbGrayed;
  default: return cbUnchecked;
  }
}

void TCheckListBox::SetState(int index, TCheckBoxState s)
{
  auto* w = static_cast<QListWidget*>(Widget());
  QListWidgetItem* item = w->item(index);
  if (!item)
    return;
  // Without the block, setCheckState would emit itemChanged and a change made by program would run
  // OnClickCheck.
  QSignalBlocker block(w);
  item->setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool TCheckListBox::ItemEnabled(int index) const
{
  QListWidgetItem* item = static_cast<QListWidget*>(Widget())->item(index);
  return item && (item->flags() & Qt::ItemIsEnabled);
}

void TCheckListBox::SetItemEnabled(int index, bool v)
{
  auto* w = static_cast<QListWidget*>(Widget());
  QListWidgetItem* item = w->item(index);
  if (!item)
    return;
  // A change of flags emits itemChanged too and would pass for a click.
  QSignalBlocker block(w);
  item->setFlags(v ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
}

void TCheckListBox::ToggleByUser(int index)
{
  if (index < 0 || index >= Count() || !ItemEnabled(index))
    return;
  // With allowGrayed_ the cycle is unchecked, checked, grayed, unchecked; without it a row that is
  // already grayed still goes to unchecked.
  TCheckBoxState next = State(index) == cbUnchecked ? cbChecked
                        : State(index) == cbChecked && allowGrayed_ ? cbGrayed
                                                                    : cbUnchecked;
  SetState(index, next);
  if (OnClickCheck)
    OnClickCheck(this);
}
