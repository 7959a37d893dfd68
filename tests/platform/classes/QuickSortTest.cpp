// The lists' one quicksort: items with equal keys end where its partition leaves them, not in
// their first order, and every list (pointers, lines, phrases, result rows) gets that same order.
#include "platform/classes/QuickSort.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Items are written "a2": a letter that names the item and its key digit. Only the digit is
// compared, so the letters show where equal items went.
std::string Sorted(std::vector<std::string> items)
{
  if (items.size() >= 2)
    ListQuickSort(
        0, static_cast<int>(items.size()) - 1,
        [&](int i, int p) {
          return items[static_cast<std::size_t>(i)][1] - items[static_cast<std::size_t>(p)][1];
        },
        [&](int i, int j) {
          EXPECT_NE(i, j);
          std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        });
  std::string out;
  for (const std::string& s : items)
    out += (out.empty() ? "" : " ") + s;
  return out;
}

TEST(ListQuickSort, EqualKeysTakeThePartitionsOrder)
{
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"a1"}, "a1"},
      {{"a2", "b1"}, "b1 a2"},
      // Two equal items change places.
      {{"a1", "b1"}, "b1 a1"},
      {{"a1", "b2", "c3"}, "a1 b2 c3"},
      {{"a3", "b1", "c2"}, "b1 c2 a3"},
      // All equal: the outer items change places, pair by pair.
      {{"a1", "b1", "c1", "d1"}, "c1 d1 a1 b1"},
      {{"a2", "b1", "c2", "d1", "e2", "f1"}, "d1 b1 f1 e2 a2 c2"},
      // The middle item, the pivot, is moved by the first exchange and is still the item the
      // rest are compared with.
      {{"a3", "b1", "c3", "d3"}, "b1 d3 c3 a3"},
      {{"a5", "b0", "c3", "d9", "e3", "f3", "g1"}, "b0 g1 e3 f3 c3 a5 d9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.second, Sorted(c.first));
}

}  // namespace
