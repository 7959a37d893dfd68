// The choice card on its own, the question builders of the monitor and its shooting questions,
// with a fake main window and the virtual clock.
#include "monitor/dlgMonitorU.h"
#include "monitor/games/AnimeImage.h"
#include "monitor/games/Shooting.h"
#include "monitor/games/TextCardGame.h"

#include "foundation/data/DataFile.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageFieldList.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "foundation/text/Strings.h"
#include "platform/classes/Lists.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

// Carries a plain number in the object slot of a string-list entry. The pointer is never followed
// here: the tests read the number back from ChoiceObjects, where Obj(100) shows up as 100.
void* Obj(int i)
{
  return reinterpret_cast<void*>(static_cast<intptr_t>(i));
}

// ---- the card alone ----

class Card : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  // Owner of the host and the three pictures, which the fixture keeps only as raw pointers. The
  // card is declared after the form, so it is destroyed first, while the form it was built with
  // still exists.
  TOwnedPtr<TForm> form;
  TScrollBox* host = nullptr;
  std::unique_ptr<TTextCardGame> card;
  TImage *touch = nullptr, *maru = nullptr, *cross = nullptr;
  int answers = 0;
  TObject* answeredWith = nullptr;

  void SetUp() override
  {
    // A fixed seed makes each shuffle repeatable, so a failing run can be repeated exactly.
    SetRandSeed(7);
    form.reset(NewForm<TForm>(nullptr));
    form->SetClientWidth(800);
    form->SetClientHeight(600);
    host = new TScrollBox(form.get());
    host->SetParent(form.get());
    host->SetBounds(0, 0, 800, 600);
    card = std::make_unique<TTextCardGame>(form.get());
    card->SetHost(host);
    // Each picture starts hidden, so a later Visible() of true can only come from the card having
    // shown it.
    auto picture = [this](int w, int h) {
      auto* im = new TImage(form.get());
      im->SetBounds(0, 0, w, h);
      im->SetVisible(false);
      return im;
    };
    touch = picture(30, 20);
    maru = picture(40, 40);
    cross = picture(40, 40);
    card->ImgTouch = touch;
    card->ImgMaru = maru;
    card->ImgBatsu = cross;
    // Counts the answer events and keeps the last sender. The count is not reset between
    // questions, so a test that loads two questions sees the sum.
    card->SetOnAnswer([this](TObject* s) {
      ++answers;
      answeredWith = s;
    });
  }

  // Loads a question whose choice i is called "choice" plus i and carries the object 100 + i, so
  // the origin of a choice can still be told after a shuffle. The set holds the positions of the
  // correct choices before any shuffling. State 1, waiting for an answer, is set first because an
  // earlier question may have left the card in a judged state.
  void Load(int count, const std::set<int>& correct, char firstKey = '1',
            const AnsiString& question = "q")
  {
    TStringList choices;
    for (int i = 0; i < count; ++i)
      choices.AddObject("choice" + std::to_string(i), Obj(100 + i));
    card->SetState(1);
    card->SetQuestion(question, "sub", 29, firstKey, nullptr, choices, correct, -1, "", "");
  }
};

// Pins both directions of the key scheme: which character a label shows, and which choice a
// pressed key selects. The two do not mirror each other exactly, because a card without prefixes
// still takes keys.
TEST_F(Card, LabelsAndKeysFollowTheFirstKey)
{
  // Ten choices from '1' end in '0', but an eleventh makes the tenth and eleventh continue as A
  // and B. Four choices from 'z' would run past the alphabet, so the labels get no prefix at all.
  struct Case {
    int count;
    char firstKey;
    const char* prefixes;  // one character each, '.' for none
  } cases[] = {{10, '1', "1234567890"},
               {11, '1', "123456789AB"},
               {4, 'z', "...."},
               {3, 'a', "abc"},
               {4, '0', "0123"}};
  for (const Case& c : cases) {
    Load(c.count, {0}, c.firstKey);
    for (int i = 0; i < c.count; ++i) {
      const char want = c.prefixes[i];
      EXPECT_EQ(card->ChoicePrefix(i), want == '.' ? AnsiString() : AnsiString(1, want))
          << c.count << " " << c.firstKey << " " << i;
    }
  }
  // Letters can stand in for digits: j acts as 1 and m as 0. So m is the tenth choice when
  // counting from '1', the first when counting from '0', and j selects nothing when counting from
  // '3'. With eleven choices, letters continue the digits instead, and a gives index 9. The
  // unprefixed 'z' card counts its keys from a, so c is index 2 and e lies beyond its four
  // choices. Upper and lower case are alike.
  const struct {
    int count;
    char firstKey;
    char key;
    int index;
  } keys[] = {{10, '1', 'j', 0}, {10, '1', 'm', 9},  {10, '1', '0', 9},  {10, '1', '1', 0},
              {11, '1', 'a', 9}, {11, '1', 'B', 10}, {10, '1', '!', -1}, {4, 'z', 'c', 2},
              {4, 'z', 'e', -1}, {3, 'a', 'B', 1},   {4, '0', 'm', 0},   {4, '0', '3', 3},
              {6, '3', '3', 0},  {6, '3', 'j', -1}};
  for (const auto& k : keys) {
    Load(k.count, {0}, k.firstKey);
    EXPECT_EQ(card->ChoiceIndexOfKey(k.key), k.index)
        << k.count << " " << k.firstKey << " " << k.key;
  }
}

TEST_F(Card, AChoiceIsBoldOnlyWhileTheMouseIsOnIt)
{
  form->ShowForm();
  Load(3, {0});
  // Sends the move straight to the control's widget instead of moving a real pointer, so the test
  // does not depend on where the cursor happens to be. The point (3, 3) is in the widget's own
  // coordinates and is mapped to the screen for the global position.
  auto moveOver = [](TControl* c) {
    QWidget* w = c->Widget();
    const QPointF local(3, 3), global = w->mapToGlobal(local);
    QMouseEvent move(QEvent::MouseMove, local, global, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  };
  // Draws the labels as one character each, so a single comparison shows both that the right label
  // is bold and that the one left behind is no longer bold.
  auto bold = [this] {
    std::string b;
    for (TLabel* l : card->ChoiceLabels)
      b += l->Font()->Style().Contains(fsBold) ? 'B' : '.';
    return b;
  };
  moveOver(card->ChoiceLabels[1]);
  EXPECT_EQ(bold(), ".B.");
  moveOver(card->ChoiceLabels[2]);
  EXPECT_EQ(bold(), "..B");
  // Off the labels onto the paper behind them.
  moveOver(card->Background);
  EXPECT_EQ(bold(), "...");
}

TEST_F(Card, TwoCorrectChoicesAreJudgedOnceTwoBoxesAreChecked)
{
  // Without shuffling, label i is choice i, so the clicks below can name the correct ones, 1 and
  // 3, directly.
  card->Shuffle = false;
  // The %S in the question is replaced by the number of correct choices, here two.
  Load(4, {1, 3}, '1', "Choose %S answers");
  EXPECT_EQ(card->QuestionText, "Choose 2 answers");
  // One of two correct choices is only marked with the touch picture. The card stays in state 1
  // and reports nothing until as many choices are picked as there are correct ones.
  card->ChoiceClick(card->ChoiceLabels[1]);
  EXPECT_EQ(card->State, 1);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(touch->Visible());
  card->ChoiceClick(card->ChoiceLabels[3]);
  EXPECT_EQ(card->State, 2);
  EXPECT_EQ(answers, 1);
  // The event passes the label of choice 1, although the click that completed the answer was on
  // choice 3.
  EXPECT_EQ(answeredWith, card->ChoiceLabels[1]);
  EXPECT_TRUE(maru->Visible());
  EXPECT_FALSE(cross->Visible());
  EXPECT_EQ(card->ChoiceLabels[3]->Font()->Color(), clRed);
  // Once answered, more clicks change nothing.
  card->ChoiceClick(card->ChoiceLabels[0]);
  EXPECT_EQ(answers, 1);

  // A wrong first pick is not judged at once either. Only the second pick fills the count of two,
  // and then the one wrong choice makes the whole answer wrong: state 4 and the cross.
  Load(4, {1, 3});
  card->ChoiceClick(card->ChoiceLabels[0]);
  card->ChoiceClick(card->ChoiceLabels[1]);
  EXPECT_EQ(card->State, 4);
  EXPECT_EQ(answers, 2);
  EXPECT_TRUE(cross->Visible());
  // A reused label starts the new question in the window-text colour.
  Load(4, {0});
  EXPECT_EQ(card->ChoiceLabels[1]->Font()->Color(), clWindowText);
}

TEST_F(Card, TimeOutShowsTheAnswersWithoutMarkOrAnswerEvent)
{
  card->Shuffle = false;
  card->ShowExplanation = true;
  Load(3, {2});
  // State 3 is the time-out. It is set directly here, so no choice has been picked when the card
  // reveals its answer.
  card->SetState(3);
  EXPECT_EQ(card->ChoiceLabels[2]->Font()->Color(), clRed);
  EXPECT_EQ(card->ChoiceLabels[0]->Font()->Color(), clWindowText);
  EXPECT_FALSE(maru->Visible());
  EXPECT_FALSE(cross->Visible());
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(card->SubLabel->Visible());
  EXPECT_TRUE(card->ExplanationLabel->Visible());
  // Choosing after the time-out judges nothing.
  card->SelectChoice(2);
  EXPECT_EQ(card->State, 3);
}

TEST_F(Card, ShuffledChoicesKeepTheirObjectsAndTheCorrectOne)
{
  card->Shuffle = true;
  Load(6, {0});
  ASSERT_EQ(card->ChoiceObjects.size(), 6u);
  ASSERT_EQ(card->CorrectSet.size(), 1u);
  // After the shuffle the correct set holds the new position, not the loaded 0. If "choice0" lands
  // at position 4, the set is {4}, FirstCorrect is 4, and ChoiceObjects[4] is still 100.
  const int right = *card->CorrectSet.begin();
  EXPECT_EQ(card->FirstCorrect, right);
  EXPECT_EQ(card->Choices->Strings(right), "choice0");
  EXPECT_EQ(card->ChoiceObjects[static_cast<std::size_t>(right)], 100);
  // Six different objects show that the shuffle only reorders: a choice that was lost or doubled
  // would leave fewer than six in the set.
  std::set<int> objects(card->ChoiceObjects.begin(), card->ChoiceObjects.end());
  EXPECT_EQ(objects.size(), 6u);
}

TEST_F(Card, BlankIsFilledWithTheRightChoice)
{
  card->Shuffle = false;
  // The run of underscores in the sub text is replaced by the correct choice, "is", so the card
  // shows the completed sentence.
  card->FillBlank = true;
  card->ShowSubText = true;
  TStringList choices;
  choices.AddObject("is", Obj(1));
  choices.AddObject("are", Obj(0));
  card->SetState(1);
  card->SetQuestion("q", "This _____ a pen.", 41, '1', nullptr, choices, {0}, -1, "", "");
  EXPECT_EQ(card->SubLabel->Caption(), "This is a pen.");
  // Without a host nothing is loaded.
  TTextCardGame loose(form.get());
  loose.SetQuestion("q", "s", 41, '1', nullptr, choices, {0}, -1, "", "");
  EXPECT_EQ(loose.Choices->Count(), 0);
}

TEST_F(Card, MainFontStepsDownUntilTheCardFitsOrReachesTheThirdEntry)
{
  // Stands in for the font size list of the main window. The index starts at the top entry, 8, and
  // each FontSmaller call moves it down by one.
  const std::vector<int> sizes = {12, 14, 16, 20, 24, 28, 36, 48, 72};
  int index = 8;
  int shrinks = 0;
  card->FontSizeIndex = [&] { return index; };
  card->FontSizeAt = [&](int i) {
    // The index is clamped to 0..8, so a request just outside the table gives the nearest size
    // instead of reading past the vector.
    return sizes[static_cast<std::size_t>(std::max(0, std::min(i, 8)))];
  };
  card->FontSmaller = [&] {
    ++shrinks;
    index = std::max(0, index - 1);
  };
  // Eight choices do not fit into a height of 120, so the limit ends the stepping, not the fit:
  // from index 8 six steps lead to index 2, the third entry, and the two smaller sizes are left
  // unused.
  host->SetBounds(0, 0, 800, 120);
  Load(8, {0});
  EXPECT_EQ(index, 2);
  EXPECT_EQ(shrinks, 6);
  // A card that fits keeps its size.
  host->SetBounds(0, 0, 800, 4000);
  index = 5;
  shrinks = 0;
  Load(2, {0});
  EXPECT_EQ(shrinks, 0);
  EXPECT_EQ(index, 5);
}

// ---- the monitor's builders ----

class Questions : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope media;
  // The monitor gets only a pointer to this fake, and the fake a pointer to the phrase list. A
  // test sets up the phrases, the play order and the answers of the main window here before it
  // calls a builder.
  TFakeMainWindow main;
  TPlayCardList list;
  TdlgMonitor* mon = nullptr;

  void SetUp() override
  {
    SetRandSeed(11);
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    main.Phrases = &list;
  }
  // Deletes the monitor before the fixture's members go, so the fake main window it points to is
  // still there during its destruction. If a derived SetUp skipped the test early, the pointer is
  // still null and the delete does nothing.
  void TearDown() override { delete mon; }

  // Adds a phrase with only text, meaning and tags. Picture, media and positions stay empty or
  // zero; tests that need them call the list directly.
  void Add(const AnsiString& main_, const AnsiString& sub, const AnsiString& tags = "")
  {
    list.Add(main_, sub, tags, "", 0, 0, 0, 0, "", 0);
  }
};

// Two words count as the same choice when they differ only in case or trailing punctuation.
// Otherwise a card could offer "Apple" and "apple." with only one of them judged correct.
TEST_F(Questions, WordChoiceTakesDistractorsUniqueByKey)
{
  Add("Apple", "りんご");
  Add("apple.", "りんご2");  // the same key as the answer
  Add("pear", "なし");
  Add("Pear!", "なし2");  // the same key as pear
  Add("plum", "すもも");
  Add("fig", "いちじく");
  Add("kiwi", "キウイ");
  Add("lime", "ライム");
  Add("skip", "使えない");
  main.PlayOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  // Refuses one phrase, so the test can see that the builder asks the main window before it takes
  // a phrase as a distractor.
  main.UsableForMode = [](int, const TPlayCardItem& c) { return c.MainText != "skip"; };
  // Six different keys remain after the twins and the refused phrase are left out, so the answer
  // and four of the other five fill the card.
  main.NumOfSelections = 1;  // five choices
  mon->BuildWordChoiceQuestion(0, 33);
  TTextCardGame* card = mon->TextCardGame;
  ASSERT_EQ(card->Choices->Count(), 5);
  std::set<AnsiString> keys;
  for (int i = 0; i < card->Choices->Count(); ++i) {
    AnsiString k = LowerCase(card->Choices->Strings(i));
    // Works out the comparison key again in the test: lower case with the trailing marks cut off,
    // so "Pear!" and "pear" both become "pear" and would shrink the set below five.
    while (!k.empty() && !isalnum(static_cast<unsigned char>(k.back())))
      k.pop_back();
    keys.insert(k);
    EXPECT_NE(card->Choices->Strings(i), "skip");
  }
  EXPECT_EQ(keys.size(), 5u);
  EXPECT_EQ(card->Choices->Strings(card->FirstCorrect), "Apple");
  // The object of a choice leads back to its phrase. The play order is the plain 0, 1, 2 and so
  // on, so the answer's number is 0 both as row and as phrase.
  EXPECT_EQ(card->ChoiceObjects[static_cast<std::size_t>(card->FirstCorrect)], 0);
  EXPECT_EQ(card->SubText, "りんご");
  EXPECT_EQ(card->QuestionText, "次の言葉にもっとも適当な項目の記号をクリックしましょう");

  // Six choices, with every other phrase sharing the answer's key: the answer stands alone.
  list.Clear();
  Add("go", "行く");
  Add("Go!", "行く2");
  Add("GO", "行く3");
  main.PlayOrder = {0, 1, 2};
  main.NumOfSelections = 0;
  // The second phrase is asked this time. The builder has to end with a single choice instead of
  // searching on for distractors that do not exist. Mode 67 also changes the prompt to the one for
  // listening.
  mon->BuildWordChoiceQuestion(1, 67);
  EXPECT_EQ(card->Choices->Count(), 1);
  EXPECT_EQ(card->QuestionText, "流れる音声にもっとも適当な項目の記号をクリックしましょう");
}

TEST_F(Questions, AKeyOfTheCardAnswersItThroughTheMonitor)
{
  for (const char* w : {"station", "ticket", "platform", "train", "exit", "map", "bus"})
    Add(w, "駅");
  main.PlayOrder = {0, 1, 2, 3, 4, 5, 6};
  mon->MonitorMode = 24;
  mon->BuildWordChoiceQuestion(0, 33);
  TTextCardGame* card = mon->TextCardGame;
  card->SetState(1);
  ASSERT_EQ(mon->TextCardState(), 1);
  // The key of a wrong choice: the card judges it as a click would.
  const int wrong = card->FirstCorrect == 0 ? 1 : 0;
  // Tries the printable characters until one selects the wrong choice, so the test does not rely
  // on which first key the builder gave the card. Zero means that none was found.
  char key = 0;
  for (char k = ' '; k < 127 && !key; ++k)
    if (card->ChoiceIndexOfKey(k) == wrong)
      key = k;
  ASSERT_NE(key, 0);
  // The delete character belongs to no choice. It must be refused without changing the card, or
  // the next key would meet a card already judged.
  EXPECT_FALSE(mon->TakeTextCardChoice('\x7f'));
  EXPECT_TRUE(mon->TakeTextCardChoice(key));
  EXPECT_EQ(card->State, 4);
  EXPECT_EQ(mon->TextCardState(), 4);
  // A judged card takes no more keys.
  EXPECT_FALSE(mon->TakeTextCardChoice(key));
}

TEST_F(Questions, WordChoicePictureFieldOfTheAnswer)
{
  // IFI gives the number of the field. When it is missing or not a number the field is -1, while
  // the names of the field file and the picture are still passed on.
  const struct {
    const char* tags;
    int field;
  } cases[] = {{"IFF=a.ifp,IFI=3", 3}, {"IFF=a.ifp", -1}, {"IFF=a.ifp,IFI=x", -1}};
  for (const auto& c : cases) {
    list.Clear();
    list.Add("cat", "ねこ", c.tags, "cat.jpg", 0, 0, 0, 0, "", 0);
    main.PlayOrder = {0};
    mon->BuildWordChoiceQuestion(0, 48);
    EXPECT_EQ(mon->TextCardGame->FieldIndex, c.field) << c.tags;
    EXPECT_EQ(mon->TextCardGame->FieldFile, "a.ifp");
    EXPECT_EQ(mon->TextCardGame->PictureFile, "cat.jpg");
  }
}

// A distractor may repeat neither the answer's word nor its meaning. "hound" falls out by meaning
// and "Dog" by word regardless of case, which leaves only "cat" beside the answer.
TEST_F(Questions, MeaningChoiceSkipsTwinWordsAndTwinMeanings)
{
  Add("dog", "いぬ");
  Add("hound", "いぬ");  // the same meaning
  Add("Dog", "犬");      // the same word
  Add("cat", "ねこ");
  main.PlayOrder = {0, 1, 2, 3};
  mon->BuildMeaningChoiceQuestion(0, 34);
  TTextCardGame* card = mon->TextCardGame;
  ASSERT_EQ(card->Choices->Count(), 2);
  EXPECT_EQ(card->Choices->Strings(card->FirstCorrect), "いぬ");
  EXPECT_EQ(card->SubText, "dog");
  // The two choices may stand in either order, so they are compared as a set.
  std::set<AnsiString> choices{card->Choices->Strings(0), card->Choices->Strings(1)};
  EXPECT_EQ(choices, (std::set<AnsiString>{"いぬ", "ねこ"}));
}

TEST_F(Questions, BestChoiceCommentsAndExplanation)
{
  TPlayCardItem item;
  item.MainText = "I have a pen.";
  TStringList wrong;
  // The text after the bar is the comment on that choice. One character after the bar is dropped,
  // so of the two blanks here one remains in " third person".
  wrong.Add("has|  third person");
  wrong.Add("had");
  // The list of wrong choices is itself comma text inside a comma-text value. Building it with
  // SetCommaTextValue takes care of the nested quoting, which would be easy to get wrong by hand.
  item.DataText = SetCommaTextValue(
      SetCommaTextValue(SetCommaTextValue("", "KUT", "B"), "KSW", wrong.CommaText()), "KSD",
      "\"Fill the blank\"");
  mon->BuildBestChoiceQuestion(item);
  TTextCardGame* card = mon->TextCardGame;
  ASSERT_EQ(card->Choices->Count(), 3);
  // The correct choice is cut out of the sentence itself: "have" becomes the blank, and the phrase
  // stores only the wrong choices.
  EXPECT_EQ(card->SubText, "I _____ a pen.");
  EXPECT_EQ(Trim(card->Choices->Strings(card->FirstCorrect)), "have");
  // The correct choice has no explanation without KSC and translation; the blank after "|" goes.
  EXPECT_EQ(card->Comments->Strings(card->FirstCorrect), "");
  for (int i = 0; i < 3; ++i)
    if (card->Choices->Strings(i) == "has") {
      EXPECT_EQ(card->Comments->Strings(i), " third person");
    }
  EXPECT_EQ(card->QuestionText, "Fill the blank");
  EXPECT_TRUE(card->FillBlank);

  item.SubText = " 私はペンを持つ ";
  // With KSC and a meaning present, the comment of the correct choice gets a headed section for
  // each. The blanks around the meaning are trimmed first.
  item.DataText = "KUT=B,KSW=had,KSC=Present";
  mon->BuildBestChoiceQuestion(item);
  EXPECT_EQ(card->Comments->Strings(card->FirstCorrect),
            "解説)\r\nPresent\r\n和訳)\r\n私はペンを持つ\r\n\r\n");
}

TEST_F(Questions, AJapaneseChoiceSplitsOnlyAtABarOfItsOwn)
{
  // ポ ends in 0x7C; the character dropped after the bar may be a double-byte one.
  const struct {
    const char* entry;
    const char* choice;
    const char* comment;
  } cases[] = {
      {"タンポポ", "タンポポ", ""},
      {"ポ|　花の名", "ポ", "花の名"},
      {"表|ア能", "表", "能"},
  };
  // Searching single bytes for a bar would cut the first entry in the middle of a character; it
  // has no bar of its own and must stay whole. In the second a real bar follows such a character,
  // and the full-width space after it goes as one character. In the third a whole ア is dropped,
  // leaving 能.
  for (const auto& c : cases) {
    TPlayCardItem item;
    item.MainText = "I have a pen.";
    TStringList wrong;
    wrong.Add(c.entry);
    item.DataText = SetCommaTextValue(SetCommaTextValue("", "KUT", "B"), "KSW", wrong.CommaText());
    mon->BuildBestChoiceQuestion(item);
    TTextCardGame* card = mon->TextCardGame;
    ASSERT_EQ(card->Choices->Count(), 2) << c.entry;
    // With two choices at positions 0 and 1, the wrong one is simply the other position.
    const int other = 1 - card->FirstCorrect;
    EXPECT_EQ(AnsiString(c.choice), card->Choices->Strings(other)) << c.entry;
    EXPECT_EQ(AnsiString(c.comment), card->Comments->Strings(other)) << c.entry;
  }
}

TEST_F(Questions, ARightClickOnAnAnsweredChoiceShowsThatChoicesPhrase)
{
  TPlayPackage package;
  main.Package = &package;
  main.Phrases = &package.Cards;
  for (const char* w : {"red", "blue", "green", "white"})
    package.Cards.Add(w, AnsiString("色 ") + w, "", "", 0, 0, 0, 0, "", 0);
  main.PlayOrder = {0, 1, 2, 3};
  // The last check expects this value to be set again after the card form closes.
  main.RepeatCount = 3;
  mon->MonitorMode = 24;
  mon->BuildWordChoiceQuestion(2, 33);
  TTextCardGame* card = mon->TextCardGame;
  ASSERT_EQ(card->ChoiceLabels.size(), 4u);
  // Answers modal forms in place of a user and records which ones appeared. An empty record
  // therefore shows that no form was opened.
  ModalResponder r;
  // While the question waits for its answer the right button shows nothing.
  card->ChoiceMouseUp(card->ChoiceLabels[0], mbRight, TShiftState(), 2, 2);
  EXPECT_TRUE(r.Seen().empty());
  card->SetState(4);
  for (std::size_t i = 0; i < 4; ++i) {
    AnsiString shown;
    // The expectation is set up before the click, because the form runs modally inside the mouse
    // call. The handler copies the text out while the form exists and closes it by returning mrOk.
    r.Expect("TfrmCard", [&](FormDriver& d) {
      TfrmCard& form = static_cast<TfrmCard&>(d.Form());
      shown = form.Card.MainText;
      // The card was made whole: its volume bar spans the whole volume, its copy button hides.
      EXPECT_EQ(0xFFFF, form.tbVolume->Max());
      EXPECT_FALSE(form.sbCopy->Visible());
      return mrOk;
    });
    card->ChoiceMouseUp(card->ChoiceLabels[i], mbRight, TShiftState(), 2, 2);
    // The choices are shuffled: each label shows the phrase its own choice came from.
    EXPECT_EQ(shown, Trim(card->Choices->Strings(static_cast<int>(i)))) << i;
  }
  EXPECT_EQ(r.Seen().size(), 4u);
  EXPECT_EQ(main.Calls.back(), "SetRepeatCount(3)");
  // Something that is not one of the card's labels stands for no phrase.
  EXPECT_EQ(mon->ChoiceCardPhrase(card->QuestionLabel), -1);
  EXPECT_EQ(mon->ChoiceCardPhrase(nullptr), -1);
}

TEST_F(Questions, TheStoppedSlotMachineShowsItsAnswerButtonsInSight)
{
  for (const char* w : {"red", "blue", "green", "white"})
    list.Add(w, AnsiString("色 ") + w, "", AnsiString(w) + ".bmp", 0, 0, 0, 0, "", 0);
  main.PlayOrder = {0, 1, 2, 3};
  // The question follows the selected row of the play order, and SlotIndex below confirms that row
  // 1 was taken.
  main.SelectPlayOrderRow(1);
  // The form is shown and the page made active before the question, so the client area measured
  // below is that of a laid-out page.
  mon->ShowForm();
  mon->pcTopMonitor->SetActivePage(mon->tsKarutatori);
  mon->BuildSlotMachineQuestion(list.Item(1));
  ASSERT_EQ(mon->SlotIndex, 1);
  EXPECT_FALSE(mon->sbTrue->Visible());
  // Six seconds of virtual time let the reels run out. Only then may the two answer buttons
  // appear, which were hidden right after the question was built.
  clock.Advance(6000);
  const TRect page = mon->tsKarutatori->ClientRect();
  for (TSpeedButton* b : {mon->sbTrue, mon->sbFalse}) {
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Parent(), mon->tsKarutatori);
    // Being visible is not enough: a button placed outside its parent would be cut off. All four
    // edges are therefore checked against the page.
    EXPECT_GE(b->Left(), 0);
    EXPECT_GE(b->Top(), 0);
    EXPECT_LE(b->Left() + b->Width(), page.Right) << page.Right;
    EXPECT_LE(b->Top() + b->Height(), page.Bottom) << page.Bottom;
  }
}

TEST_F(Questions, TrueFalseAndAccentQuestions)
{
  TPlayCardItem item;
  item.MainText = "The sky is green.";
  // TFQ names the correct choice: F makes "False" correct, and T further down makes "True"
  // correct.
  item.DataText = "TFQ=F";
  mon->BuildTrueFalseQuestion(item);
  TTextCardGame* card = mon->TextCardGame;
  ASSERT_EQ(card->Choices->Count(), 2);
  EXPECT_EQ(card->Choices->Strings(card->FirstCorrect), "False");
  EXPECT_EQ(
      card->QuestionText,
      "本文の内容と一致している場合には「True」、一致しない場合には「False」をクリックしなさい");
  item.DataText = "TFQ=T,TFD=1";
  mon->BuildTrueFalseQuestion(item);
  EXPECT_EQ(card->Choices->Strings(card->FirstCorrect), "True");

  // The fake dictionary entry for a word of three syllables with the accent on the second. The
  // syllables become the choices in their spoken order, unshuffled, so FirstCorrect is 1 counted
  // from zero.
  main.DictionaryLines = {"banana", "", "", "", "", "3", "2", "6", "n", "ba/na/na"};
  main.PlayOrderItem = 4;
  item.MainText = "banana";
  item.SubText = "バナナ";
  mon->BuildAccentQuestion(item);
  ASSERT_EQ(card->Choices->Count(), 3);
  EXPECT_EQ(card->FirstCorrect, 1);
  // Only the correct syllable carries the phrase of the play order, 4. The others have -1, because
  // they stand for no phrase.
  EXPECT_EQ(card->ChoiceObjects, (std::vector<int>{-1, 4, -1}));
  EXPECT_EQ(card->SubText, "banana\r\n\r\nバナナ");
  // One syllable: no question.
  main.DictionaryLines = {"cat", "", "", "", "", "1", "1", "3", "n", "cat"};
  item.MainText = "cat";
  mon->BuildAccentQuestion(item);
  EXPECT_EQ(card->Choices->Strings(0), "ba");
}

TEST_F(Questions, CardSwitchesFollowTheMonitorMode)
{
  const struct {
    int mode;
    bool sub, explanation, horizontal;
  } cases[] = {{24, true, false, false}, {26, false, false, false}, {29, false, false, false},
               {31, true, false, true},  {37, true, true, false},   {41, true, true, false},
               {48, true, true, false},  {52, true, true, false},   {47, true, false, false}};
  // The same card is set up for one mode after another, so a switch must also be turned off again:
  // mode 31 sets Horizontal, and mode 37 after it has to clear it.
  for (const auto& c : cases) {
    mon->ConfigureTextCard(c.mode);
    EXPECT_EQ(mon->TextCardGame->ShowSubText, c.sub) << c.mode;
    EXPECT_EQ(mon->TextCardGame->ShowExplanation, c.explanation) << c.mode;
    EXPECT_EQ(mon->TextCardGame->Horizontal, c.horizontal) << c.mode;
    EXPECT_TRUE(mon->TextCardGame->ShowComments);
  }
}

TEST_F(Questions, BalloonQuestionSpellsTheWordInLowerCase)
{
  Add("Cat", "ねこ");
  mon->TimeLimit = 8000;
  mon->StartBalloonQuestion(&list, 0);
  TAnimeImageBaloon* board = mon->BalloonBoard;
  EXPECT_EQ(board->Answer, "cat");
  EXPECT_EQ(board->Comment(), "指令>> 和文に最適な単語のつづり順に風船を割れ\r\n\r\nねこ\r\n\r\n");
  EXPECT_EQ(board->ResultText, "cat\r\n\r\nねこ");
  EXPECT_TRUE(board->IsRunning());
  // Finds a balloon by its letter. Disabled sprites are passed over, and null means that no usable
  // balloon has that letter.
  auto balloon = [&](const char* letter) -> TMovingImage* {
    for (TMovingImage* s : board->Sprites)
      if (s->Caption() == letter && s->Enabled())
        return s;
    return nullptr;
  };
  ASSERT_NE(balloon("c"), nullptr);
  // "c" begins "cat", so the check gives 0 and the game goes on. Adding "t" makes "ct", which no
  // longer begins the word, and the check gives 2.
  mon->BalloonMouseDown(balloon("c"));
  EXPECT_EQ(board->CheckWord(), 0);
  mon->BalloonMouseDown(balloon("t"));
  EXPECT_EQ(board->Typed, "ct");
  EXPECT_EQ(board->CheckWord(), 2);
  mon->StopGames();
  EXPECT_FALSE(board->IsRunning());
  EXPECT_FALSE(board->Visible());
}

TEST(SlotFlags, HalfTheSpinsMatchAndTheRestDifferOnOneOrTwoReels)
{
  // The rows sit at the edges of the ranges. With pictures, 2 still gives 1 and 3 gives 2, 17
  // gives 2 and 18 gives 4, and 49 gives 6 while 50 gives 0. The flags are bits: 1, 2 and 4 stand
  // alone, and 3, 5 and 6 combine two. Without pictures the bit 4 does not occur in these rows.
  const struct {
    bool picture;
    int r;
    int flags;
  } cases[] = {{true, 0, 1},   {true, 2, 1},  {true, 3, 2},  {true, 17, 2},  {true, 18, 4},
               {true, 32, 4},  {true, 33, 3}, {true, 35, 5}, {true, 37, 6},  {true, 49, 6},
               {true, 50, 0},  {false, 2, 1}, {false, 3, 2}, {false, 47, 2}, {false, 48, 3},
               {false, 50, 0}, {false, 99, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(TdlgMonitor::SlotFlagsFor(c.picture, c.r), c.flags) << c.picture << " " << c.r;
}

// ---- shooting ----

class Shooting : public Questions {
protected:
  void SetUp() override
  {
    // The base set-up comes first because it creates the monitor whose time limit is set below.
    Questions::SetUp();
    main.DriveState = 3;
    // In drive state 3 the media description is looked for in this folder, which is why each
    // candidate below names vcd.ini there.
    main.VirtualCDFolder = "C:\\disc\\";
    mon->TimeLimit = 10000;
  }
};

TEST_F(Shooting, CandidatesAnswerAndDescription)
{
  for (const char* w : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"})
    Add(w, AnsiString("訳") + w, "EES=note");
  Add("", "空", "EES=note");        // no key
  Add("one!", "同じ", "EES=note");  // the answer's key
  mon->StartShootingQuestion(&list, 0, 32);
  TPlayCards* cards = mon->ShootingCards;
  // The random draw decides how many words fly, so the test checks limits: more than the answer
  // alone, and at most the answer plus eight others.
  ASSERT_GT(cards->Count(), 1);
  // Candidate 0 is never launched: at most eight of the nine other words fly.
  EXPECT_LE(cards->Count(), 9);
  const TPlayCardItem answer = cards->Item(mon->ShootingAnswerIndex);
  EXPECT_EQ(answer.MainText, "one");
  std::set<AnsiString> words;
  for (int i = 0; i < cards->Count(); ++i) {
    const TPlayCardItem c = cards->Item(i);
    EXPECT_EQ(c.MediaFile, "C:\\disc\\vcd.ini");
    EXPECT_EQ(c.MediaType, 3);
    words.insert(c.MainText);
  }
  // As many different words as cards means that no word flies twice.
  EXPECT_EQ(words.size(), static_cast<std::size_t>(cards->Count()));
  EXPECT_EQ(words.count("one!"), 0u);
  EXPECT_EQ(words.count(""), 0u);
  EXPECT_EQ(mon->ShootingTargets->Count(), 1);
  // In mode 32 the clue is the EES note, not the meaning of the phrase.
  EXPECT_EQ(mon->lbKaruta->Caption(), "指令>> 次の文に最適な単語を撃墜せよ\r\n\r\nnote\r\n");
}

TEST_F(Shooting, WithoutAnotherUsablePhraseTheAnswerFliesAlone)
{
  // One other phrase changes nothing: it becomes candidate 0, which is not launched, so the count
  // is 1 in both rounds.
  for (int others : {0, 1}) {
    list.Clear();
    Add("alone", "一人");
    if (others)
      Add("other", "他");
    mon->StartShootingQuestion(&list, 0, 33);
    ASSERT_EQ(mon->ShootingCards->Count(), 1) << others;
    EXPECT_EQ(mon->ShootingAnswerIndex, 0);
    EXPECT_EQ(mon->ShootingCards->Item(0).MainText, "alone");
    ASSERT_EQ(mon->ShootingTargets->Count(), 1);
    // A tag other than zero marks the target of the answer. The click handling tells a hit on the
    // right word from a wrong one by it.
    EXPECT_EQ(static_cast<TShootingImage*>(mon->ShootingTargets->Items(0))->Tag(), 1);
  }
  // Another drive state shows nothing.
  main.DriveState = 0;
  // The target left by the last round is removed first, so the count of zero shows that the new
  // call launched nothing.
  mon->ShootingTargets->Clear();
  mon->StartShootingQuestion(&list, 0, 33);
  EXPECT_EQ(mon->ShootingTargets->Count(), 0);
}

TEST_F(Shooting, TheCluePictureShowsItsPictureField)
{
  // A picture whose left half is one colour and right half another; its one field is the left
  // half.
  const TColor left = RGB(200, 100, 50), right = RGB(40, 160, 220);
  ForceDirectories("C:\\pics");
  {
    TBitmap bmp;
    bmp.SetSize(400, 200);
    bmp.Canvas()->Brush()->SetColor(left);
    bmp.Canvas()->FillRect(TRect(0, 0, 200, 200));
    bmp.Canvas()->Brush()->SetColor(right);
    bmp.Canvas()->FillRect(TRect(200, 0, 400, 200));
    bmp.SaveToFile("C:\\pics\\clue.bmp");
    TPolyPointList box;
    // The field is one closed outline: a first point and three more corners of the square from 0
    // to 199, exactly the left half of the picture.
    box.NewStroke(TPoint(0, 0));
    box.Add(199, 0);
    box.Add(199, 199);
    box.Add(0, 199);
    TFieldList fields;
    fields.Add(box);
    ASSERT_TRUE(fields.SaveToFile("C:\\pics\\clue.ifp", "C:\\pics\\clue.bmp"));
  }
  main.PicturePath = [](const AnsiString& r) { return AnsiString("C:\\pics\\") + r; };
  Add("other", "他");
  mon->ShowForm();
  mon->pcTopMonitor->SetActivePage(mon->tsKarutatori);
  // Counts the picture's two colours in the clue's square under the instruction.
  auto colours = [this, left, right](int& l, int& r) {
    l = r = 0;
    const int top = mon->lbKaruta->Top() + mon->lbKaruta->Height() + 10;
    TCanvas* c = mon->imGame->Canvas();
    for (int y = top; y < top + 300; y += 2)
      for (int x = 10; x < 310; x += 2) {
        const TColor p = c->Pixels(x, y);
        l += p == left;
        r += p == right;
      }
  };
  int l = 0, r = 0;
  // Inserted at 0, so "apple" is the phrase asked, and "other" moves to index 1.
  list.Insert(0, "apple", "りんご", "", "clue.bmp", 0, 0, 0, 0, "", 0);
  mon->StartShootingQuestion(&list, 0, 33);
  colours(l, r);
  EXPECT_GT(l, 100);
  EXPECT_GT(r, 100);
  // With its field the half outside it is dimmed.
  list.SetDataText(0, "IFF=clue.ifp,IFI=0");
  mon->StartShootingQuestion(&list, 0, 33);
  colours(l, r);
  EXPECT_GT(l, 100);
  EXPECT_EQ(r, 0);
}

TEST_F(Shooting, AClickOnAWrongTargetShowsTheAnswerAndThatWord)
{
  Add("apple", "りんご");
  Add("bird", "とり");
  Add("cloud", "くも");
  mon->StartShootingQuestion(&list, 0, 33);
  TPlayCards* cards = mon->ShootingCards;
  ASSERT_EQ(cards->Count(), 2);  // candidate 0 of the two others never flies
  const int wrong = 1 - mon->ShootingAnswerIndex;
  // The launch takes the card at ShootingIndex, so the index has to be set first. Launching by
  // hand avoids waiting for the game to bring up the wrong word.
  mon->ShootingIndex = wrong;
  mon->LaunchShootingTarget();
  TShootingImage* target = nullptr;
  // The target from the start of the question may be the answer's, so the list is searched for one
  // with tag 0.
  for (int i = 0; i < mon->ShootingTargets->Count(); ++i) {
    auto* t = static_cast<TShootingImage*>(mon->ShootingTargets->Items(i));
    if (t->Tag() == 0)
      target = t;
  }
  ASSERT_NE(target, nullptr);
  const TPlayCardItem w = cards->Item(wrong);
  EXPECT_EQ(target->Caption(), " " + w.MainText + " ");
  // Hitting the wrong word shows both phrases with their meanings: the answer after the circle,
  // the word that was hit after the cross.
  mon->ShootingTargetMouseDown(target);
  EXPECT_EQ(mon->lbKaruta->Caption(),
            "● apple\r\n\r\nりんご\r\n\r\n× " + w.MainText + "\r\n\r\n" + w.SubText);
  mon->FreeShootingTargets();
  EXPECT_EQ(mon->ShootingTargets->Count(), 0);
}

TEST_F(Shooting, DataDiscVoicesComeOnlyFromTheDiscsOwnVirtualCDFolder)
{
  // The disc description names its media with folders; only the file names count.
  TStringList lines;
  lines.Add("[files]");
  // The stored path points into another folder, where a file of the same name is really created
  // below. Following the path would therefore succeed, and the player's file name shows which of
  // the two was taken.
  lines.Add("1=..\\..\\elsewhere\\voice.wav");
  ForceDirectories("C:\\disc\\VirtualCD");
  {
    TDataFile* vcd = new TDataFile("C:\\disc\\VirtualCD\\vcd.ini");
    vcd->Assign(lines);
    // This call also deletes the object, so the pointer must not be used afterwards.
    vcd->SaveAndFree();
  }
  MakeToneWave(root.DriveC() + "/VirtualCD/voice.wav", 3000);
  MakeToneWave(root.DriveC() + "/elsewhere/voice.wav", 3000);
  main.DriveState = 2;
  main.DiscFolder = "C:\\disc\\titles";
  EXPECT_EQ(mon->ShootingDescription(2), "C:\\disc\\VirtualCD\\vcd.ini");
  // Start 1000 ms and end 2000 ms of media 1.
  list.Add("voice", "声", "", "", (1000 << 8) | 1, (2000 << 8) | 1, 0, 0, "", 0);
  mon->ShowForm();
  mon->StartShootingQuestion(&list, 0, 32);
  EXPECT_EQ(mon->MePlayer->FileName(), "C:\\VirtualCD\\voice.wav");
  EXPECT_EQ(mon->MePlayer->Mode(), mpPlaying);
  EXPECT_EQ(mon->MePlayer->StartPos(), 1000);
  EXPECT_EQ(mon->MePlayer->EndPos(), 2000);
}

TEST_F(Shooting, EachFinishedVoiceLaunchesTheNextTargetUntilAnswered)
{
  TStringList lines;
  lines.Add("[files]");
  lines.Add("1=voice.wav");
  ForceDirectories("C:\\disc\\VirtualCD");
  TDataFile* vcd = new TDataFile("C:\\disc\\vcd.ini");
  vcd->Assign(lines);
  vcd->SaveAndFree();
  MakeToneWave(root.DriveC() + "/disc/voice.wav", 5000);
  // Answers the search for a medium: it puts the full path into the second argument and returns
  // true for found.
  main.LocateMedia = [](const AnsiString& stored, AnsiString& found) {
    found = "C:\\disc\\" + stored;
    return true;
  };
  for (const char* w : {"red", "blue", "green", "white"})
    list.Add(w, "色", "", "", (1000 << 8) | 1, (1500 << 8) | 1, 0, 0, "", 0);
  // The question of the play list's first row, in the game of words spoken for a picture.
  main.UsingModeValue = umShootingJVE;
  main.PlayOrder = {0, 1, 2, 3};
  main.OrderRow = 0;
  mon->MonitorMode = 33;
  mon->AnswerState = 1;
  // The check of the answer is not looked at here.
  int checks = 0;
  // Replaces the action that runs after an answer with a counter, so the test sees that it was
  // triggered exactly once.
  mon->acDictateCheck->OnExecute = [&](TObject*) { ++checks; };
  mon->ShowForm();
  mon->StartShootingQuestion(&list, 0, 33);
  // Of the three other phrases candidate 0 stays out, which leaves the answer and two more.
  ASSERT_EQ(mon->ShootingCards->Count(), 3);
  EXPECT_EQ(mon->MePlayer->FileName(), "C:\\disc\\voice.wav");
  EXPECT_EQ(mon->ShootingTargets->Count(), 1);
  clock.Advance(400);
  EXPECT_EQ(mon->ShootingTargets->Count(), 1);  // still speaking
  // By now 1600 ms have passed. The voice ended at 500 and the pause of a second at 1500, so the
  // second target has been launched, but not a third.
  clock.Advance(1200);                          // the voice ended and a second passed
  EXPECT_EQ(mon->ShootingIndex, 1);
  EXPECT_EQ(mon->ShootingTargets->Count(), 2);
  // A hit answers the question and ends the chain: the next voice's end launches nothing.
  auto* first = static_cast<TShootingImage*>(mon->ShootingTargets->Items(0));
  // The first target may carry either the answer or another word, so the expected state depends on
  // its tag: 2 for a hit on the answer, 4 for a wrong word.
  const int answer = first->Tag() != 0 ? 2 : 4;
  mon->ShootingTargetMouseDown(first);
  EXPECT_EQ(mon->AnswerState, answer);
  EXPECT_EQ(checks, 1);
  // Three more seconds would be enough for the next voice and its pause. The index stays at 1 and
  // no target is left.
  clock.Advance(3000);
  EXPECT_EQ(mon->ShootingIndex, 1);
  EXPECT_EQ(mon->ShootingTargets->Count(), 0);
}
}  // namespace

namespace {

// ---- typing ----

TEST_F(Questions, TypingWaitsForThePhraseAtMostTenSeconds)
{
  Add("cat", "ねこ");
  const std::string wave = MakeToneWave(root.DriveC() + "/long.wav", 60000);
  (void)wave;
  TOrvaMediaPlayer player;
  main.MainPlayer = &player;
  for (int length : {2000, 60000}) {
    // Plays the file from its start up to the length of this round when the game asks for the
    // phrase. The player is closed first if it is still open from the round before.
    main.OnPlayListWithText = [&] {
      if (player.DeviceID() != 0)
        player.Close();
      player.SetDeviceType(dtAutoSelect);
      player.SetFileName("C:\\long.wav");
      player.Open();
      player.SetStartPos(0);
      player.SetEndPos(length);
      player.Play();
    };
    mon->ShowForm();
    // Measured in virtual time, so the wait can be checked closely without the test really taking
    // seconds.
    const std::uint32_t start = GetTickCount();
    mon->StartTypingQuestion(&list, 0);
    const std::uint32_t spent = GetTickCount() - start;
    // The phrase of 2000 ms is waited for in full, the one of 60000 ms only for 10000. The extra
    // 100 ms leave room for the steps in which the waiting loop looks at the player.
    EXPECT_GE(spent, static_cast<std::uint32_t>(std::min(length, 10000))) << length;
    EXPECT_LE(spent, static_cast<std::uint32_t>(std::min(length, 10000) + 100)) << length;
    EXPECT_EQ(mon->KeyGame->Word, "cat");
    player.Stop();
  }
}

}  // namespace

namespace {

// Pictures of a choice card and the shooting, balloon, typing and slot-machine questions on the
// monitor's game page, for looking at by eye; only with ORVA_SHOT_DIR naming the folder for the
// PNGs:
//   ORVA_SHOT_DIR=/tmp/q QT_QPA_PLATFORM=xcb DISPLAY=:68 test_monitor
//     --gtest_also_run_disabled_tests --gtest_filter='QuestionShots*'
class QuestionShots : public Questions {
protected:
  std::string dir;
  void SetUp() override
  {
    const char* d = std::getenv("ORVA_SHOT_DIR");
    // Skipping returns before the base set-up, so no monitor is created and the test body does not
    // run.
    if (!d)
      GTEST_SKIP() << "ORVA_SHOT_DIR not set";
    dir = d;
    Questions::SetUp();
    for (const char* w : {"station", "ticket", "platform", "train", "exit", "map", "bus"})
      Add(w, AnsiString("駅の言葉 ") + w, "\"EES=a word of the station\"");
    main.PlayOrder = {0, 1, 2, 3, 4, 5, 6};
    mon->ShowForm();
    mon->pcTopMonitor->SetActivePage(mon->tsKarutatori);
  }
  // Saves the whole monitor window under the given name. It returns void because the ASSERT macros
  // leave a function with a plain return.
  void Shoot(const std::string& name)
  {
    // Several rounds of event handling let pending layout and repaint work finish, since handling
    // one event can queue further ones.
    for (int i = 0; i < 30; ++i)
      QApplication::processEvents();
    const QPixmap shot = mon->Widget()->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit((dir + "/" + name).c_str())));
  }
};

TEST_F(QuestionShots, DISABLED_WordChoiceCard)
{
  mon->TextCardGame->SetShowSubText(true);
  mon->TextCardGame->SetShowComments(true);
  mon->TextCardGame->SetShowExplanation(true);
  mon->BuildWordChoiceQuestion(0, 33);
  Shoot("card.png");
  // Picks a wrong choice on purpose, so the picture shows the card after a wrong answer.
  mon->TextCardGame->SelectChoice(mon->TextCardGame->FirstCorrect == 0 ? 1 : 0);
  Shoot("card-answered.png");
}

TEST_F(QuestionShots, DISABLED_BalloonQuestion)
{
  mon->TimeLimit = 15000;
  mon->StartBalloonQuestion(&list, 1);
  // Five of the fifteen seconds pass, so the picture shows the game in full flow and not its first
  // frame.
  clock.Advance(5000);
  Shoot("balloon-question.png");
}

TEST_F(QuestionShots, DISABLED_TypingQuestion)
{
  mon->TimeLimit = 15000;
  mon->StartTypingQuestion(&list, 3);
  clock.Advance(2500);
  // "train" is the word at index 3, so this key is its first letter. The time after it lets the
  // game take the key from its queue before the picture is made.
  mon->KeyGame->QueueKey('t');
  clock.Advance(600);
  Shoot("typing-question.png");
}

TEST_F(QuestionShots, DISABLED_SlotMachineQuestion)
{
  // Picture cards: a coloured shape for each word.
  ForceDirectories("C:\\pics");
  // One colour for each word below, read by position; a word added to the loop needs a colour here
  // as well, or the index runs past the array.
  const TColor colours[] = {clRed, clGreen, clBlue, clTeal, clPurple, clOlive, clMaroon};
  list.Clear();
  int i = 0;
  for (const char* w : {"station", "ticket", "platform", "train", "exit", "map", "bus"}) {
    TBitmap bmp;
    bmp.SetSize(160, 120);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(TRect(0, 0, 160, 120));
    bmp.Canvas()->Brush()->SetColor(colours[i]);
    // The shape follows the old value of i, and the counter then moves on for the next word: 0
    // gives a rectangle, 1 an ellipse. The colour has to be read before this line.
    if (i++ % 2)
      bmp.Canvas()->Ellipse(30, 15, 130, 105);
    else
      bmp.Canvas()->FillRect(TRect(40, 20, 120, 100));
    bmp.SaveToFile(AnsiString("C:\\pics\\") + w + ".bmp");
    list.Add(w, AnsiString("駅の言葉 ") + w, "", AnsiString(w) + ".bmp", 0, 0, 0, 0, "", 0);
  }
  main.PicturePath = [](const AnsiString& r) { return AnsiString("C:\\pics\\") + r; };
  main.SelectPlayOrderRow(2);
  // The item is left empty: the question is taken from the selected row, as the check of SlotIndex
  // shows.
  TPlayCardItem item;
  mon->BuildSlotMachineQuestion(item);
  ASSERT_EQ(mon->SlotIndex, 2);
  // Two moments of one question: the reels at 300 ms, still turning, and the page five seconds
  // later.
  clock.Advance(300);
  Shoot("slot-question-spinning.png");
  clock.Advance(5000);
  Shoot("slot-question.png");
}

TEST_F(QuestionShots, DISABLED_PictureShootingQuestion)
{
  ForceDirectories("C:\\pics");
  TBitmap bmp;
  bmp.SetSize(320, 200);
  bmp.Canvas()->Brush()->SetColor(clSkyBlue);
  bmp.Canvas()->FillRect(TRect(0, 0, 320, 200));
  bmp.Canvas()->Brush()->SetColor(clMaroon);
  bmp.Canvas()->FillRect(TRect(60, 60, 260, 180));
  bmp.SaveToFile("C:\\pics\\ticket.bmp");
  // Goes in at index 1, in front of the plain "ticket", so the phrase asked is the one with the
  // picture.
  list.Insert(1, "ticket", "切符", "", "ticket.bmp", 0, 0, 0, 0, "", 0);
  main.PicturePath = [](const AnsiString& r) { return AnsiString("C:\\pics\\") + r; };
  main.DriveState = 3;
  main.VirtualCDFolder = "C:\\disc\\";
  mon->TimeLimit = 12000;
  mon->StartShootingQuestion(&list, 1, 33);
  clock.Advance(2500);
  Shoot("picture-shooting-question.png");
}

TEST_F(QuestionShots, DISABLED_ShootingQuestion)
{
  main.DriveState = 3;
  main.VirtualCDFolder = "C:\\disc\\";
  mon->TimeLimit = 12000;
  mon->StartShootingQuestion(&list, 1, 32);
  // Launches up to three more targets at 900 ms intervals, so several are in the air at different
  // distances. The phrases have no voice whose end could bring up the next one, so the index is
  // moved by hand, and the loop stops at the last card.
  for (int k = 0; k < 3 && mon->ShootingIndex + 1 < mon->ShootingCards->Count(); ++k) {
    clock.Advance(900);
    mon->ShootingIndex += 1;
    mon->LaunchShootingTarget();
  }
  clock.Advance(2500);
  Shoot("shooting-question.png");
}

}  // namespace
