/*
 * Exercises a list of integer pairs that behaves like a string list: inserting at Count appends, a
 * bad index throws EListError, and each insertion raises one OnChanging and one OnChange. Assign
 * replaces the content under a single change event.
 */
#include "foundation/data/D2IntegerList.h"
#include "platform/text/Exceptions.h"

#include <gtest/gtest.h>

TEST(D2IntegerList, LikeAStringListOfPairs)
{
  TD2IntegerList l;
  int changing = 0, changed = 0;
  l.OnChanging = [&](TObject*) { ++changing; };
  l.OnChange = [&](TObject*) { ++changed; };
  EXPECT_EQ(l.Add(1, 2), 0);
  EXPECT_EQ(l.Add(3, 4), 1);
  l.Insert(2, 5, 6);  // at Count: appends
  l.Insert(0, 7, 8);
  EXPECT_EQ(l.Count(), 4);
  EXPECT_EQ(l.Get(0), (TD2Integer{7, 8}));
  EXPECT_EQ(l.Get(3), (TD2Integer{5, 6}));
  EXPECT_EQ(l.IndexOfPair(3, 4), 2);
  EXPECT_EQ(l.IndexOfPair(4, 3), -1);
  EXPECT_EQ(changing, 4);
  EXPECT_EQ(changed, 4);
  try {
    l.Insert(5, 0, 0);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "リストのインデックスが範囲を超えています (5)");
  }
  EXPECT_THROW(l.Get(-1), EListError);
  EXPECT_THROW(l.Delete(4), EListError);
  l.Put(1, {9, 9});
  l.Delete(0);
  EXPECT_EQ(l.Get(0), (TD2Integer{9, 9}));

  TD2IntegerList copy;
  copy.Add(0, 0);
  copy.OnChange = [&](TObject*) { ++changed; };
  // Put and Delete on l have raised the shared counter too, so it is reset before Assign is
  // measured.
  changed = 0;
  copy.Assign(l);  // one update: one change event
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Get(2), (TD2Integer{5, 6}));
}

TEST(D2IntegerList, GrowthRule)
{
  TD2IntegerList l;
  std::vector<int> caps;
  for (int i = 0; i < 96; ++i) {
    l.Add(i, i);
    if (caps.empty() || caps.back() != l.GetCapacity()) caps.push_back(l.GetCapacity());
  }
  // Capacity grows by 4 up to 12, then by 16 up to 76, then by a quarter rounded down: 76 + 19 =
  // 95 and 95 + 23 = 118. The 96th item forces the last step.
  EXPECT_EQ(caps, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
}
