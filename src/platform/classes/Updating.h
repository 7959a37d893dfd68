#pragma once
// The base of the lists whose changes can be gathered into one, as the class library's lists
// gather theirs: BeginUpdate and EndUpdate nest, and the list hears only the outermost pair.
#include "platform/classes/Object.h"

class TUpdatingPersistent : public TPersistent {
public:
  int UpdateCount() const { return updateCount_; }
  void BeginUpdate()
  {
    if (updateCount_ == 0)
      SetUpdateState(true);
    ++updateCount_;
  }
  void EndUpdate()
  {
    if (--updateCount_ == 0)
      SetUpdateState(false);
  }
  // Told true before the first change of an update, false after its last.
  virtual void SetUpdateState(bool /*updating*/) {}

protected:
  // Runs Change as one update; the update ends also when Change throws.
  template <class Change>
  void Updating(Change&& change)
  {
    BeginUpdate();
    try {
      change();
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  }

private:
  int updateCount_ = 0;
};
