#pragma once
// Shuffled lists and ranges for the games and exercises, drawn with the class library's random
// generator (which is not re-seeded here).
class TList;
class TStringList;

void ShuffleList(TList* List);
void ShuffleList(TStringList* List);
// Shuffles whole blocks of BlockSize consecutive items; the items after the last whole block stay.
void ShuffleListBlocks(TList* List, int BlockSize);
void ShuffleListBlocks(TStringList* List, int BlockSize);
// A new list of the integers Low .. High (empty when High < Low), shuffled when asked; the caller
// frees it.
TList* MakeRange(int Low, int High, bool Shuffle);
TList* MakeShuffledRange(int Low, int High);

// The integer an item of such a list holds.
inline int ListInt(void* item)
{
  return static_cast<int>(reinterpret_cast<long>(item));
}
inline void* IntItem(int value)
{
  return reinterpret_cast<void*>(static_cast<long>(value));
}
