#pragma once
// The class library's quicksort, which the lists sort with: the middle item is the pivot, followed
// through exchanges, and items that compare equal end where this partition leaves them. Orders
// that users see and files keep depend on that, so it is not replaced by a library sort.
//
// Compare(i, p) is below, at or above zero as item i sorts before, with or after the pivot item
// p; Exchange(i, j) swaps two different items.
template <class Compare, class Exchange>
void ListQuickSort(int l, int r, const Compare& compare, const Exchange& exchange)
{
  int i;
  do {
    i = l;
    int j = r;
    int p = (l + r) / 2;
    do {
      while (compare(i, p) < 0)
        ++i;
      while (compare(j, p) > 0)
        --j;
      if (i <= j) {
        if (i != j)
          exchange(i, j);
        if (p == i)
          p = j;
        else if (p == j)
          p = i;
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j)
      ListQuickSort(l, j, compare, exchange);
    l = i;
  } while (i < r);
}
