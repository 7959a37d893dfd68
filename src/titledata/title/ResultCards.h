#pragma once
// Learning-result files: a learner's copy of a title for one usage mode, whose phrases carry the
// scores of the learner's tries. TResultCardItem reads one such file as (score, count) pairs, one
// per phrase of the list the mode works on; TResultCards holds the result files of a learner.
#include "foundation/data/Consts.h"
#include "foundation/data/D2IntegerList.h"
#include "platform/text/AnsiString.h"

#include <memory>
#include <vector>

// A stored Parent value as a full path: a path with a drive or a network name stays as it is, any
// other is taken relative to the base folder.
AnsiString ResultParentPath(const AnsiString& parent, const AnsiString& baseFolder);

class TResultCardItem : public TD2IntegerList {
public:
  // False, with the item unchanged, when the file cannot be read as a title file.
  bool LoadFromFile(const AnsiString& fileName);
  // The parent title as a full path. Copies store it relative to the player's base folder, older
  // ones as a full path; both are taken.
  AnsiString ParentPath(const AnsiString& baseFolder) const
  {
    return ResultParentPath(ParentFile, baseFolder);
  }

  AnsiString UserName;  // the learner: the folder above the one that holds the file
  TUsingMode UsingMode = umNone;
  AnsiString ParentFile;  // the title the copy was made from, as stored
  AnsiString SorceFile;   // the result file itself
  AnsiString VolFileTitle;
};

class TResultCards : public TPersistent {
public:
  ~TResultCards() override;
  // The item read from the file, or none (and nothing kept) when it cannot be read.
  TResultCardItem* Add(const AnsiString& fileName);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  TResultCardItem* Items(int index) const { return items_[static_cast<std::size_t>(index)].get(); }

private:
  std::vector<std::unique_ptr<TResultCardItem>> items_;
};
