// The first poster dealt from a demo-disc title: one card a picture, in title order, with the
// phrase's word and its sound from the track list, then arranged on the poster and in the tray.
#include "DemoDisc.h"
#include "dialogue/poster/PosterCards.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Random.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

TEST(PosterFromTitle, TheWordTitleDealsOneCardAPictureWithItsWordAndSound)
{
  EnsureUiApplication();
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  SetRandSeed(48);
  ASSERT_TRUE(MakeDemoDisc("C:\\Orva\\", true));
  const AnsiString title = DemoDiscTitleFiles("C:\\Orva\\").at(3);
  TPlayPackage package;
  ASSERT_TRUE(package.LoadFromFile(title, false, 3));
  TFakeMainWindow main;
  const AnsiString folder = ExtractFilePath(title) + "pic\\";
  main.PicturePath = [folder](const AnsiString& ref) {
    return ref.empty() ? AnsiString() : folder + ref;
  };
  std::vector<int> asked;
  main.MediaFileOfNumber = [&asked](int n) {
    asked.push_back(n);
    return "C:\\Orva\\media" + std::to_string(n) + ".wav";
  };

  TForm form(nullptr);
  form.SetBounds(0, 0, 820, 600);
  auto* poster = new TPoster(&form);
  poster->SetParent(&form);
  poster->SetBounds(0, 0, 820, 480);
  auto* tray = new TScrollBox(&form);
  tray->SetParent(&form);
  tray->SetBounds(0, 480, 820, 100);
  poster->Tray = tray;
  form.Show();

  TPlayCards& phrases = package.Cards;
  FillPosterFromTitle(poster, &phrases, &main);
  // Every phrase of the word title is a picture card of its own word.
  int expected = 0;
  for (int p = 0; p < phrases.Count(); ++p)
    expected += IsPictureTextCard(phrases.Item(p)) ? 1 : 0;
  ASSERT_GT(expected, 4);
  ASSERT_EQ(poster->CardCount(), expected);
  std::set<AnsiString> pictures;
  for (int k = 0; k < poster->CardCount(); ++k) {
    auto* c = static_cast<TPosterCard*>(poster->Cards[static_cast<std::size_t>(k)]);
    EXPECT_EQ(c->FaceKind, 1);
    EXPECT_FALSE(c->Word.empty());
    EXPECT_EQ(LowerCase(c->Word), LowerCase(Trim(phrases.GetRangeText(k))));
    EXPECT_TRUE(pictures.insert(LowerCase(c->PictureFile)).second);
    // The picture is kept relative to the program folder and found through it.
    EXPECT_NE(c->PictureFile.substr(0, 2), "C:");
    EXPECT_EQ(c->SoundStart, phrases.GetStartValue(k));
    EXPECT_EQ(c->SoundEnd, phrases.GetEndValue(k));
    EXPECT_EQ(c->SoundFile, "C:\\Orva\\media" + std::to_string(phrases.GetStartTrack(k)) + ".wav");
  }
  // 820 x 480 holds 3 x 3 of the 4 x 4 places: the rest wait in the tray.
  EXPECT_EQ(poster->InCardCount(), std::min(expected, 9));
  EXPECT_EQ(poster->OutCardCount(), expected - std::min(expected, 9));
  EXPECT_NE(poster->CurrentCard, nullptr);
}
