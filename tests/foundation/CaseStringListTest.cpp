/*
 * Checks a string list that tells "apple" from "APPLE", both unsorted and sorted. Once SetSorted
 * has ordered the lines, Find and IndexOf must compare them just as the ordering did, or lines
 * that are present go unfound.
 */
#include "foundation/text/CaseStringList.h"

#include <gtest/gtest.h>

TEST(CaseStringListTest, UnsortedLookupRespectsCase)
{
  TCaseStringList list;
  list.Add("Apple");
  list.Add("apple");
  EXPECT_EQ(list.IndexOf("apple"), 1);
  EXPECT_EQ(list.IndexOf("APPLE"), -1);
  TStringList plain;
  plain.Add("Apple");
  plain.Add("apple");
  EXPECT_EQ(plain.IndexOf("apple"), 0);
}

TEST(CaseStringListTest, SortedFindReportsTheFirstOfEqualLinesWhenDuplicatesAreAccepted)
{
  TCaseStringList list;
  list.SetDuplicates(dupAccept);
  for (const char* s : {"b", "a", "b", "b", "c", "B"})
    list.Add(s);
  list.SetSorted(true);
  int index = -1;
  ASSERT_TRUE(list.Find("b", index));
  EXPECT_EQ(list[index], "b");
  EXPECT_TRUE(index == 0 || list[index - 1] != "b");
  EXPECT_EQ(list.IndexOf("b"), index);
  // A failed search still sets index, to the place where the line would go: "bb" belongs after the
  // last "b", which is where "c" stands.
  EXPECT_FALSE(list.Find("bb", index));
  EXPECT_EQ(index, list.IndexOf("c"));
  EXPECT_EQ(list.IndexOf("C"), -1);
}

TEST(CaseStringListTest, SortedListKeepsTheOrderItsSearchUses)
{
  // Sorted without regard to case "B" would stand after "a", where a case-sensitive search
  // would never look for it.
  TCaseStringList list;
  for (const char* s : {"a", "B", "c", "A"})
    list.Add(s);
  list.SetSorted(true);
  for (const char* s : {"a", "B", "c", "A"}) {
    ASSERT_GE(list.IndexOf(s), 0) << s;
    EXPECT_EQ(list[list.IndexOf(s)], s);
  }
  list.Add("b");
  EXPECT_EQ(list[list.IndexOf("b")], "b");
  EXPECT_EQ(list.IndexOf("C"), -1);
}
