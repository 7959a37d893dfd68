/*
 * Shuffles lists in place, singly or in blocks that stay together, and builds lists of consecutive
 * integers; all shuffling goes through ShuffleBlocks.
 */
#include "foundation/system/MySysUtilsLists.h"

#include "platform/classes/Lists.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Random.h"

namespace {

template <class L>
void ShuffleBlocks(L* list, int n)
{
  if (!list || n <= 0)
    return;
  // Leftover items stay at the end: 7 items in blocks of 3 make 2 blocks, and item 6 never moves.
  const int blocks = list->Count() / n;
  for (int i = blocks - 1; i >= 1; --i) {
    // Drawing from 0 to i, itself included, keeps every order equally likely.
    const int j = Random(i + 1);
    if (j != i)
      for (int k = 0; k < n; ++k)
        list->Exchange(i * n + k, j * n + k);
  }
}

}  // namespace

void ShuffleList(TList* List)
{
  ShuffleBlocks(List, 1);
}
void ShuffleList(TStringList* List)
{
  ShuffleBlocks(List, 1);
}
void ShuffleListBlocks(TList* List, int BlockSize)
{
  ShuffleBlocks(List, BlockSize);
}
void ShuffleListBlocks(TStringList* List, int BlockSize)
{
  ShuffleBlocks(List, BlockSize);
}

// The caller owns the new list; it is empty when Low exceeds High.
TList* MakeRange(int Low, int High, bool Shuffle)
{
  auto* list = new TList;
  for (int i = Low; i <= High; ++i)
    list->Add(IntItem(i));
  if (Shuffle)
    ShuffleListBlocks(list, 1);
  return list;
}

TList* MakeShuffledRange(int Low, int High)
{
  return MakeRange(Low, High, true);
}
