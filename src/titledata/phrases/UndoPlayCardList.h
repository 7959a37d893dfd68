#pragma once
// A phrase list that records every change as an undo step, undoes and redoes single steps, and
// groups consecutive steps under one caption so that an editing command is undone as a whole.
#include "platform/classes/StringList.h"
#include "titledata/phrases/PlayCardList.h"

#include <functional>
#include <memory>
#include <vector>

// The operation of a step; its name is the step's caption or starts it.
enum TUndoOperation : std::uint8_t {
  uoSortStartPos = 0,
  uoExchangeItems,
  uoInsertItem,
  uoPicture,
  uoMainText,
  uoSubText,
  uoDataText,
  uoStartPos,
  uoEndPos,
  uoObject,
  uoTimeFormat,
  uoAdd,
  uoAddRec,
  uoClear,
  uoDelete,
  uoExchange,
  uoInsert,
  uoInsertRec,
  uoSort,
  uoAssign,
};

extern const char* const UndoOperationNames[20];

class TUndoPlayCard : public TPersistent {
public:
  std::uint8_t Operation = 0;
  std::unique_ptr<TPlayCardList> OldList;  // snapshots of the whole list before and after
  std::unique_ptr<TPlayCardList> NewList;
  TPlayCardItem Item;
  int Index = 0;
  int Index2 = 0;
  AnsiString OldText;
  AnsiString NewText;
  int OldValue = 0;
  int NewValue = 0;
};

class TUndoPlayCardList : public TPlayCardList {
public:
  TUndoPlayCardList();
  ~TUndoPlayCardList() override;

  TStringList UndoCaptions;  // one caption per step
  std::vector<std::unique_ptr<TUndoPlayCard>> UndoSteps;
  int UndoLock = 1;         // recording is on while 0 or below
  int UndoIndex = -1;       // the last applied step
  bool UndoActive = false;  // whether recording is on after the next ClearUndo
  int GroupUndoIndex = -1;  // the current group line
  int GroupStart = 0;
  int GroupLevel = 1;
  AnsiString GroupCaption;
  // One line per group: its caption; its object the first step × 65536 + the last step.
  TStringList FGroupUdoDataList;
  std::function<void(std::uint8_t operation)> OnUndoAdded;

  void ClearUndo();
  void SetUndoActive(bool active) { UndoActive = active; }  // takes effect at the next ClearUndo
  void DisableUndo() { ++UndoLock; }
  void EnableUndo() { --UndoLock; }
  void SetUndoIndex(int index);

  void SetPicture(int index, const AnsiString& value) override;
  void SetSubText(int index, const AnsiString& value) override;
  void SetMainText(int index, const AnsiString& value) override;
  void SetDataText(int index, const AnsiString& value) override;
  void SetTimeFormat(int index, std::uint8_t value) override;
  void SetObject(int index, int value) override;
  void SetStartPos(int index, int value) override;
  void SetEndPos(int index, int value) override;
  void InsertItem(int index, const AnsiString& mainText, const AnsiString& subText,
                  const AnsiString& dataText, const AnsiString& picture, int startPos, int endPos,
                  std::uint8_t timeFormat, std::uint8_t mediaType, const AnsiString& mediaFile,
                  int object) override;
  void Delete(int index) override;
  void Exchange(int index1, int index2) override;
  void ExchangeItems(int index1, int index2) override;
  void Clear() override;
  void Sort() override;
  void Assign(const TPersistent& source) override;
  int AddRec(const TPlayCardItem& item) override;
  // Each changed field is one step; MediaType and MediaFile are not touched.
  void Put(int index, const TPlayCardItem& item) override;

  void Undo();
  void Redo();
  int UndoCount() const { return static_cast<int>(UndoSteps.size()); }
  int NextRedoIndex() const;

  void BeginGroupUndo(const AnsiString& caption);
  void EndGroupUndo();
  void GroupUndo();
  void GroupRedo();
  void SyncGroupUndo();
  int GroupUndoCount() const { return FGroupUdoDataList.Count(); }
  AnsiString GetGroupUndoCaption(int index) const;

  void AssignWithoutUndo(const TPlayCards& source);
  // Replaces the phrase's part of its main text and keeps the ranges of every phrase that shares
  // the text consistent. False when nothing changed.
  bool ReplaceRangeText(int index, const AnsiString& newText);

private:
  bool Recording() const { return UndoLock <= 0; }
  void AddStep(std::unique_ptr<TUndoPlayCard> step, const AnsiString& caption);
  std::unique_ptr<TUndoPlayCard> NewStep(std::uint8_t op, int index);
  std::unique_ptr<TPlayCardList> Snapshot() const;
  void SetText(std::uint8_t op, int index, const AnsiString& value);
  void SetValue(std::uint8_t op, int index, int value);
  void ApplyText(std::uint8_t op, int index, const AnsiString& value);
  void ApplyValue(std::uint8_t op, int index, int value);
  bool ApplyFieldStep(const TUndoPlayCard& s, bool before);
  AnsiString TextCaption(std::uint8_t op, int index, const AnsiString& oldText,
                         const AnsiString& newText) const;
  static int GroupFirst(int value) { return (value >> 16) & 0xFFFF; }
  static int GroupLast(int value) { return value & 0xFFFF; }
  int LineValue(int line) const;
  void DropDiscardedGroupLines();
};
