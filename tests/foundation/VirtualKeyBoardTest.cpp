// The on-screen keyboard: its rows, sizes, the case key, the case switch and the key event.
#include "foundation/controls/VirtualKeyBoard.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

namespace {

class VirtualKeyBoardTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    form = NewForm<TForm>(nullptr);
    kb = new TVirtualKeyBoard(form);
    kb->SetParent(form);
  }
  void TearDown() override { form->Free(); }

  TSpeedButton* Key(const AnsiString& caption)
  {
    for (TSpeedButton* b : kb->Keys())
      if (b->Caption() == caption)
        return b;
    return nullptr;
  }

  TForm* form = nullptr;
  TVirtualKeyBoard* kb = nullptr;
};

TEST_F(VirtualKeyBoardTest, RowsAsListed)
{
  kb->BuildKeys();
  kb->BuildKeys();  // built anew, not twice
  // The rows "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM" and the case key.
  EXPECT_EQ(kb->Keys().size(), 27u);
  EXPECT_EQ(kb->Width(), 425);
  EXPECT_EQ(kb->Height(), 140);
  struct Place {
    const char* key;
    int left, top;
  };
  const Place without[] = {{"Q", 15, 15}, {"W", 56, 15}, {"P", 384, 15}, {"A", 25, 55},
                           {"L", 353, 55}, {"Z", 35, 95}, {"M", 281, 95}, {"#", 445, 95}};
  for (const Place& p : without) {
    TSpeedButton* b = Key(p.key);
    ASSERT_NE(b, nullptr) << p.key;
    EXPECT_EQ(b->Left(), p.left) << p.key;
    EXPECT_EQ(b->Top(), p.top) << p.key;
    EXPECT_EQ(b->Width(), 31);
    EXPECT_EQ(b->Height(), 30);
  }
  EXPECT_EQ(Key("#")->Hint(), "大文字小文字切り替え");
  EXPECT_EQ(Key("Q")->Hint(), "");
  EXPECT_EQ(Key("Q")->Font()->Size(), 20);
  EXPECT_EQ(Key("Q")->Font()->Name(), "Comic Sans MS");
  EXPECT_TRUE(Key("Q")->Font()->Style().Contains(fsBold));

  kb->WithDigits = true;
  kb->BuildKeys();
  // Plus the digit row "1234567890-".
  EXPECT_EQ(kb->Keys().size(), 38u);
  EXPECT_EQ(kb->Width(), 466);
  EXPECT_EQ(kb->Height(), 180);
  const Place with[] = {{"1", 15, 15}, {"-", 425, 15}, {"Q", 25, 55}, {"A", 35, 95}, {"Z", 45, 135}, {"#", 455, 135}};
  for (const Place& p : with) {
    TSpeedButton* b = Key(p.key);
    ASSERT_NE(b, nullptr) << p.key;
    EXPECT_EQ(b->Left(), p.left) << p.key;
    EXPECT_EQ(b->Top(), p.top) << p.key;
  }
}

// Given less than its own width (under a narrow answer on a small screen), the keyboard lays its
// keys out again narrower: every row of letters and digits stays inside it, in its order.
TEST_F(VirtualKeyBoardTest, ANarrowKeyboardKeepsEveryRowInside)
{
  kb->WithDigits = true;
  kb->BuildKeys();
  kb->SetWidth(446);
  for (TSpeedButton* b : kb->Keys()) {
    if (b->Caption() == "#")
      continue;
    EXPECT_LE(b->Left() + b->Width(), kb->ClientWidth()) << b->Caption();
  }
  EXPECT_LT(Key("Q")->Width(), 31);
  EXPECT_LT(Key("1")->Left() + Key("1")->Width(), Key("2")->Left());
  // Its own width again: the keys as designed.
  kb->SetWidth(466);
  EXPECT_EQ(31, Key("Q")->Width());
  EXPECT_EQ(425, Key("-")->Left());
}

TEST_F(VirtualKeyBoardTest, LowerCaseAndChildFont)
{
  kb->BuildKeys();
  kb->SetLowerCase(true);
  EXPECT_TRUE(kb->LowerCase);
  EXPECT_EQ(Key("Q"), nullptr);
  TSpeedButton* q = Key("q");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Font()->Size(), 18);
  EXPECT_EQ(q->Font()->Name(), "Arial");
  EXPECT_EQ(q->Layout(), blGlyphBottom);
  EXPECT_EQ(q->Margin(), 0);
  EXPECT_NE(Key("#"), nullptr);
  kb->ChildFont = true;
  kb->SetLowerCase(false);
  EXPECT_EQ(q->Caption(), "Q");
  EXPECT_EQ(q->Font()->Size(), 20);
  EXPECT_EQ(q->Font()->Name(), "Comic Sans MS");
  EXPECT_EQ(q->Layout(), blGlyphLeft);
  EXPECT_EQ(q->Margin(), -1);
}

TEST_F(VirtualKeyBoardTest, AClickReportsTheButton)
{
  kb->BuildKeys();
  TSpeedButton* k = Key("K");
  k->Click();  // no handler: nothing
  TObject* got = nullptr;
  kb->SetOnKey([&](TObject* sender) { got = sender; });
  k->Click();
  EXPECT_EQ(got, k);
}

}  // namespace
