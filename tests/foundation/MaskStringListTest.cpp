#include "foundation/text/MaskStringList.h"

#include <gtest/gtest.h>

TEST(MaskStringList, SavedTextLoadsBack)
{
  TMaskStringList m;
  EXPECT_EQ(m.SaveToText(), "");  // no masks: not even the settings
  EXPECT_TRUE(m.MaskUnderBar);
  m.MaskColor = 255;
  m.MaskReverse = true;
  m.MaskUnderBar = false;
  EXPECT_EQ(m.AddMask("big dog", "犬", 3), 0);
  EXPECT_EQ(m.AddMask("cat", "", 129), 1);  // an empty replacement
  m.AddMask("", "", 0);
  EXPECT_EQ(m.GetFindText(1), "cat");
  AnsiString text = m.SaveToText();
  EXPECT_EQ(text,
            "MaskColor=255\r\nMaskReverse=1\r\nMaskUnderBar=0\r\n"
            "Mask=\"big dog\",犬,3\r\nMask=cat,,1\r\nMask=,,0\r\n");

  TStringList header;
  header.SetText("Title=x\r\n" + text + "Other=1\r\nMask=late,x,1\r\n");
  TMaskStringList back;
  back.LoadFromList(&header);
  ASSERT_EQ(back.Count(), 3);  // the line after the interruption is not a mask
  EXPECT_EQ(back.MaskColor, 255);
  EXPECT_TRUE(back.MaskReverse);
  EXPECT_FALSE(back.MaskUnderBar);
  EXPECT_EQ(back.GetFindText(0), "big dog");
  EXPECT_EQ(back.GetReplaceText(0), "犬");
  EXPECT_EQ(back.GetSearchOptions(0), 3);
  EXPECT_EQ(back.GetFindText(1), "cat");
  EXPECT_EQ(back.GetReplaceText(1), "");
  EXPECT_EQ(back.GetSearchOptions(1), 1);
  EXPECT_EQ(back.SaveToText(), text);
}

TEST(MaskStringList, IncompleteLines)
{
  TStringList header;
  header.SetText("mask=solo\r\nMask=a,b,x,extra\r\n");
  TMaskStringList m;
  m.LoadFromList(&header);
  EXPECT_FALSE(m.MaskUnderBar);  // missing settings read as 0
  ASSERT_EQ(m.Count(), 0);        // the first mask line must begin with "Mask=" exactly

  header.SetText("Mask=solo\r\nMask=a,b,x,extra\r\n");
  m.LoadFromList(&header);
  ASSERT_EQ(m.Count(), 2);
  EXPECT_EQ(m.GetFindText(0), "");  // a single item is no pair
  EXPECT_EQ(m.GetReplaceText(0), "");
  EXPECT_EQ(m.GetSearchOptions(0), 0);
  EXPECT_EQ(m.Strings(1), "a,b");
  EXPECT_EQ(m.GetSearchOptions(1), 0);
  EXPECT_EQ(m.GetFindText(2), "");
  EXPECT_EQ(m.GetSearchOptions(-1), 0);
}
