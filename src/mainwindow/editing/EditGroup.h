#pragma once
// One named undo group around an editing command on a list: opened on the list when it records
// undo steps, and closed again, with the view brought in line with the list, however the command
// ends.
#include "mainwindow/PlayU.h"
#include "titledata/phrases/UndoPlayCardList.h"

class TEditGroup {
public:
  TEditGroup(TForm1& Form, TListView* View, TPlayCards* List, const AnsiString& Caption)
    : form_(Form), view_(View), undo_(dynamic_cast<TUndoPlayCardList*>(List))
  {
    if (undo_)
      undo_->BeginGroupUndo(Caption);
  }
  ~TEditGroup()
  {
    if (undo_)
      undo_->EndGroupUndo();
    form_.FinishListChange(view_);
    form_.IsTitleModified();
  }
  TEditGroup(const TEditGroup&) = delete;
  TEditGroup& operator=(const TEditGroup&) = delete;

private:
  TForm1& form_;
  TListView* view_;
  TUndoPlayCardList* undo_;
};
