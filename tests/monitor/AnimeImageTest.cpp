// The game boards: balloons of a word, their release and popping, the board's frames and clicks,
// the animated keyboard and the typing game, on an offscreen host window and the virtual clock.
#include "monitor/games/AnimeImage.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/SoundPlay.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// Fixture for the board tests. It hosts a 640 x 480 form and runs on a virtual clock that moves
// when a test advances it, so speeds, releases and timeouts can be checked to the millisecond. The
// form is declared last, so it is destroyed first, along with the boards it owns, while the clock
// and the test root still exist.
class Boards : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  TOwnedPtr<TForm> form;

  void SetUp() override
  {
    // A fixed seed makes every random draw in a test, such as the pale background colour, repeat
    // from run to run.
    SetRandSeed(42);
    form.reset(NewForm<TForm>(nullptr));
    form->SetClientWidth(640);
    form->SetClientHeight(480);
  }

  // The form owns the board, so tests never delete it. Shuffling is off so that sprite i stands
  // for letter i of the word, which the tests rely on when they index Sprites. FitBitmap comes
  // after the parent and alignment are set, when the board already has its final size.
  TAnimeImageBaloon* NewBalloonBoard()
  {
    auto* b = new TAnimeImageBaloon(form.get());
    b->SetParent(form.get());
    b->SetAlign(alClient);
    b->SetTextFontSize(24);
    b->SetBackColor1(RandomPaleColor());
    b->SetBackColor2(clTeal);
    b->SetShuffle(false);
    b->FitBitmap();
    return b;
  }

  // Measures "W" at the given font size on a scratch bitmap. Expected positions are derived from
  // this instead of a fixed number, because letter widths depend on the fonts of the host.
  int WidthOfW(int size)
  {
    TBitmap probe;
    probe.SetSize(10, 10);
    probe.Canvas()->Font()->SetSize(size);
    return probe.Canvas()->TextWidth("W");
  }
};

TEST_F(Boards, CheckWordOfCat)
{
  TAnimeImageBaloon* b = NewBalloonBoard();
  b->Answer = "cat";
  // Results: 0 means the typed text is a proper start of the answer, 1 the whole answer, 2
  // anything else. "ct" fails at its second letter, "cats" runs past the end, and an empty text
  // also counts as 2, not as a start.
  const struct {
    const char* typed;
    int result;
  } cases[] = {{"ca", 0}, {"cat", 1}, {"ct", 2}, {"c", 0}, {"cats", 2}, {"", 2}};
  for (const auto& c : cases) {
    b->SetTyped(c.typed);
    EXPECT_EQ(c.result, b->CheckWord()) << c.typed;
  }
}

TEST_F(Boards, BalloonsOfAWordLineUpOnTheRight)
{
  TAnimeImageBaloon* b = NewBalloonBoard();
  b->SetupBalloons("cat");
  ASSERT_EQ(3, b->SpriteCount());
  EXPECT_EQ("cat", b->Letters);
  const int w = WidthOfW(24);
  for (int i = 0; i < 3; ++i) {
    auto* s = dynamic_cast<TShootingImage*>(b->SpriteAt(i));
    ASSERT_TRUE(s);
    EXPECT_EQ(AnsiString(1, "cat"[i]), s->Caption());
    // Each balloon starts half a letter width inside the right edge, so it enters the board from
    // the side.
    EXPECT_EQ(640 - w / 2, s->Left());
    // The balloons share the middle half of the height: 480 / 4 = 120 is the first top and 480 / 2
    // / 3 = 80 the step, giving 120, 200 and 280.
    EXPECT_EQ(480 / 4 + i * (480 / 2 / 3), s->Top());
    // The speed is in pixels per second and crosses the 640 width within the 15000 ms limit.
    // Integer division truncates toward zero, so the value is -42.
    EXPECT_EQ(-640 * 1000 / 15000, s->SpeedX);
    EXPECT_EQ(0, s->SpeedY);
    EXPECT_EQ(15000u, s->TimeLimit());
    EXPECT_EQ(7500u, s->TimeToTop());
    EXPECT_EQ(ftOval, s->FrameType());
    EXPECT_FALSE(s->CanBeFree());
    EXPECT_TRUE(s->Enabled());
    EXPECT_FALSE(s->Visible());
    EXPECT_FALSE(s->IsRunning());
  }
  // An index outside the sprites, on either side, yields the board itself and not null, so callers
  // can't detect a miss with a null test.
  EXPECT_EQ(b, b->SpriteAt(3));
  EXPECT_EQ(b, b->SpriteAt(-1));
}

TEST_F(Boards, BalloonColoursArePlainRgb)
{
  TAnimeImageBaloon* b = NewBalloonBoard();
  b->SetupBalloons("abcdefghijklmnop");
  std::set<TColor> colours;
  for (TMovingImage* s : b->Sprites) {
    // The top byte must be clear, because a TColor with its high bits set can mean a system or
    // palette colour instead of plain RGB.
    EXPECT_EQ(0, s->BackColor() & 0xFF000000) << std::hex << s->BackColor();
    colours.insert(s->BackColor());
  }
  // Sixteen balloons are made but more than ten distinct colours suffice, which leaves room for
  // random repeats.
  EXPECT_GT(colours.size(), 10u);
}

TEST_F(Boards, EmptyWordMakesNoBalloon)
{
  // The spacing of the balloons is a share of the board divided by the number of letters, so a
  // word without letters is the edge case for both directions.
  for (TSIDirction d : {sidLeft, sidUp}) {
    TAnimeImageBaloon* b = NewBalloonBoard();
    b->SetDirection(d);
    b->SetupBalloons("");
    EXPECT_EQ(0, b->SpriteCount());
    EXPECT_EQ("", b->Answer);
  }
}

TEST_F(Boards, RisingBalloonsOfAWideWordSpreadOverTheWidth)
{
  TPanel* narrow = new TPanel(form.get());
  narrow->SetParent(form.get());
  narrow->SetBounds(0, 0, 200, 300);
  auto* b = new TAnimeImageBaloon(form.get());
  b->SetParent(narrow);
  b->SetAlign(alClient);
  b->SetTextFontSize(24);
  b->SetShuffle(false);
  b->SetDirection(sidUp);
  // With ivFull a rising balloon starts wholly inside the panel, its top one letter height above
  // the bottom edge, as the expected 300 - tallT shows.
  b->SetFullVisible(ivFull);
  b->SetupBalloons("abcdefghij");
  ASSERT_EQ(10, b->SpriteCount());
  TBitmap probe;
  probe.SetSize(10, 10);
  probe.Canvas()->Font()->SetSize(24);
  const int tallT = probe.Canvas()->TextHeight("T");
  for (int i = 0; i < 10; ++i) {
    // Ten letters over 200 pixels give a step of 20, so the lefts run from 20 to 200. The rising
    // speed is likewise 300 pixels in 15 s, or -20 per second.
    EXPECT_EQ((i + 1) * 20, b->Sprites[static_cast<std::size_t>(i)]->Left());
    EXPECT_EQ(300 - tallT, b->Sprites[static_cast<std::size_t>(i)]->Top());
    EXPECT_EQ(-300 * 1000 / 15000, b->Sprites[static_cast<std::size_t>(i)]->SpeedY);
  }
}

TEST_F(Boards, DecoysAreLettersNotInTheWord)
{
  TAnimeImageBaloon* b = NewBalloonBoard();
  // Shuffling is on here, so the checks below count letters and look them up but never depend on
  // their order.
  b->SetShuffle(true);
  b->DecoyCount = 2;
  b->SetupBalloons("cat");
  ASSERT_EQ(5u, b->Letters.size());
  AnsiString sorted = b->Letters;
  std::sort(sorted.begin(), sorted.end());
  int extras = 0;
  for (char ch : b->Letters)
    if (AnsiString("cat").find(ch) == AnsiString::npos)
      ++extras;
  EXPECT_EQ(2, extras);
  for (char ch : AnsiString("cat"))
    EXPECT_NE(AnsiString::npos, sorted.find(ch));
  EXPECT_EQ(5, b->SpriteCount());

  // In RandomExtraLetters the count is an exclusive upper bound: with 3, the result has 0, 1 or 2
  // letters. Forty seeds are tried so that each size turns up, while SetupBalloons above gave the
  // full two decoys for a DecoyCount of 2.
  std::set<std::size_t> counts;
  b->DecoyCount = 3;
  for (int seed = 0; seed < 40; ++seed) {
    SetRandSeed(seed);
    counts.insert(b->RandomExtraLetters("cat").size());
  }
  EXPECT_EQ((std::set<std::size_t>{0, 1, 2}), counts);
}

TEST_F(Boards, BalloonsAreReleasedOneAtATimeAndPopInOrder)
{
  TAnimeImageBaloon* b = NewBalloonBoard();
  b->SetComment("Spell it: ");
  b->SetupBalloons("cat");
  b->Start();
  // Counts the balloons in flight, which is how the release of each one is observed.
  auto running = [b] {
    int n = 0;
    for (TMovingImage* s : b->Sprites)
      n += s->IsRunning();
    return n;
  };
  clock.Advance(500);
  EXPECT_EQ(1, running());
  EXPECT_TRUE(b->Sprites[0]->IsRunning());
  int last = 1;
  // The moment of each release isn't fixed, so the loop polls every half second and checks that no
  // step releases more than one. Twenty steps plus the first 500 ms make 10.5 s, less than the 15
  // s flight, so the first balloon is still running when the third starts.
  for (int t = 0; t < 20 && last < 3; ++t) {
    clock.Advance(500);
    EXPECT_LE(running() - last, 1);
    last = running();
  }
  EXPECT_EQ(3, last);
  EXPECT_FALSE(b->Picture()->Bitmap()->Empty());

  // The letter is matched without regard to case but recorded as the balloon has it: "C" pops the
  // first balloon and Typed becomes "c". The typed text is also shown after the comment's prefix.
  EXPECT_TRUE(b->PopLetter("C"));
  EXPECT_FALSE(b->Sprites[0]->Enabled());
  EXPECT_EQ("c", b->Typed);
  EXPECT_EQ("Spell it: c", b->Comment());
  EXPECT_EQ(0, b->CheckWord());
  EXPECT_FALSE(b->PopLetter("x"));
  // Popping doesn't enforce the order of the word. "t" goes although "a" is still due, and it is
  // CheckWord that then reports the mismatch of "ct".
  EXPECT_TRUE(b->PopLetter("t"));
  EXPECT_EQ(2, b->CheckWord());
}

TEST_F(Boards, BoardStopsAfterTheLastBalloonGoesButNotWhenEmpty)
{
  TAnimeImageBaloon* empty = NewBalloonBoard();
  // A board that never had balloons keeps running and drawing frames. Having no sprites is
  // therefore not by itself a reason to stop.
  empty->Start();
  clock.Advance(2000);
  EXPECT_TRUE(empty->IsRunning());
  EXPECT_FALSE(empty->Picture()->Bitmap()->Empty());

  TAnimeImageBaloon* b = NewBalloonBoard();
  b->SetupBalloons("ab");
  b->Start();
  clock.Advance(500);
  EXPECT_TRUE(b->IsRunning());
  // Removing the balloons of a started board makes it stop by itself within the next half second,
  // without a call to stop it.
  b->ClearBalloons();
  EXPECT_EQ("", b->Letters);
  clock.Advance(500);
  EXPECT_FALSE(b->IsRunning());
  b->Clear();
  EXPECT_EQ(0, b->SpriteCount());
}

TEST_F(Boards, LeftClickGoesToTheTopmostBalloonUnderIt)
{
  TAnimeImageBaloon* b = NewBalloonBoard();
  TObject* clicked = nullptr;
  int calls = 0;
  b->OnBalloonMouseDown = [&](TObject* sender, TMouseButton, TShiftState, int, int) {
    clicked = sender;
    ++calls;
  };
  b->SetupBalloons("cat");
  TMovingImage* second = b->Sprites[1];
  // The balloon starts half outside the right edge, so the click is aimed 2 pixels in from its
  // left side, where it still lies on the board.
  b->MouseDown(mbLeft, TShiftState(), second->Left() + 2, second->Top() + second->Height() / 2);
  EXPECT_EQ(1, calls);
  EXPECT_EQ(second, clicked);
  // Neither the right button nor a left click on an empty spot may reach the handler, so the call
  // count stays at 1.
  b->MouseDown(mbRight, TShiftState(), second->Left() + 2, second->Top() + second->Height() / 2);
  b->MouseDown(mbLeft, TShiftState(), 5, 5);
  EXPECT_EQ(1, calls);
}

TEST_F(Boards, HoverPointsTheSpriteUnderTheMouse)
{
  TAnimeImageBaloon* b = NewBalloonBoard();
  b->SetupBalloons("cat");
  TMovingImage* first = b->Sprites[0];
  b->MouseMove(TShiftState(), first->Left() + first->Width() / 2,
               first->Top() + first->Height() / 2);
  EXPECT_EQ(0, b->HoverIndex);
  EXPECT_TRUE(first->Pointed());
  EXPECT_EQ(crHandPoint, b->Cursor());
  // Leaving the sprite sets HoverIndex to -1, the value for no sprite, and keeps the index just
  // left in PrevHoverIndex. The pointed state and the hand cursor are undone as well.
  b->MouseMove(TShiftState(), 5, 5);
  EXPECT_EQ(-1, b->HoverIndex);
  EXPECT_EQ(0, b->PrevHoverIndex);
  EXPECT_FALSE(first->Pointed());
  EXPECT_EQ(crDefault, b->Cursor());
}

TEST_F(Boards, CommentPictureIsDrawnUnderTheComment)
{
  TAnimeImageBaloon* b = NewBalloonBoard();
  // A file that can't be found leaves the property empty instead of storing the bad name.
  b->SetComPicture("C:\\nowhere\\missing.bmp");
  EXPECT_EQ("", b->ComPicture());
  TBitmap pic;
  pic.SetSize(30, 30);
  pic.Canvas()->Brush()->SetColor(clFuchsia);
  pic.Canvas()->FillRect(TRect(0, 0, 30, 30));
  pic.SaveToFile("C:\\pic.bmp");
  b->SetComPicture("C:\\pic.bmp");
  EXPECT_EQ("C:\\pic.bmp", b->ComPicture());
  b->SetCommentTop(10);
  b->SetShowComment(false);
  b->Start();
  clock.Advance(500);
  TCanvas* shown = b->Picture()->Bitmap()->Canvas();
  // The 30 x 30 picture is drawn 300 pixels wide and high from (10, 10), so it covers 10 to 309 in
  // both directions. The point at 311 lies outside it.
  EXPECT_EQ(clFuchsia, shown->Pixels(10, 10));
  EXPECT_EQ(clFuchsia, shown->Pixels(309, 309));
  EXPECT_NE(clFuchsia, shown->Pixels(311, 311));
}

TEST_F(Boards, GradationBandsHoldOnlyTheirTwoColoursAndGoDown)
{
  for (TGradType type : {gtHorisontal, gtVertical}) {
    TBitmap b;
    b.SetSize(60, 60);
    // Whatever the canvas held before is painted over.
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(TRect(0, 0, 60, 60));
    PaintGradation(b.Canvas(), TRect(0, 0, 60, 60), clWhite, clBlack, type);
    // Starts above the largest channel value so that the first band, which may be pure white at
    // 255, still counts as darker than the one before.
    int previous = 256;
    // The 60 pixels are split into ten bands of 6, so band 2, for example, covers rows or columns
    // 12 to 17.
    for (int band = 0; band < 10; ++band) {
      int lightest = 0;
      int darkest = 255;
      for (int along = 0; along < 60; ++along)
        for (int row = band * 6; row < band * 6 + 6; ++row) {
          const TColor c = type == gtHorisontal ? b.Canvas()->Pixels(along, row)
                                                : b.Canvas()->Pixels(row, along);
          // A mix of white and black is always grey, so red and blue must agree. A pixel left from
          // the red fill would have 255 against 0.
          ASSERT_EQ(GetRValue(c), GetBValue(c)) << type << " " << row;
          lightest = std::max(lightest, GetRValue(c));
          darkest = std::min(darkest, GetRValue(c));
        }
      // A band mixes its own colour with the next band's, and each band is darker.
      EXPECT_LE(lightest - darkest, 30) << type << " band " << band;
      EXPECT_LT(lightest, previous) << type << " band " << band;
      previous = lightest;
    }
  }
}

// ---- the keyboard and the typing game ----

class KeyGame : public Boards {
protected:
  // Declared before the player so that it is set up first and outlives it.
  SimMediaScope sim;
  TMediaPlayer player;
  TAnimeImageKeyGame* game = nullptr;
  TImage* pawLeft = nullptr;
  TImage* pawRight = nullptr;

  void SetUp() override
  {
    // The base set-up must run first, since the paws and the game are created on its form.
    Boards::SetUp();
    pawLeft = MakePaw(clMaroon);
    pawRight = MakePaw(clNavy);
    game = new TAnimeImageKeyGame(form.get());
    game->Player = &player;
    game->SetParent(form.get());
    game->SetAlign(alBottom);
    game->SetHeight(250);
    game->SetBackColor1(RandomPaleColor());
    game->SetBackColor2(clTeal);
    // The paw pictures, the size and the alignment are given before the keyboard is built, because
    // the key and hand positions follow from them. The hands take the width of the paw image, 60.
    game->PicLeft = pawLeft;
    game->PicRight = pawRight;
    game->SetTimeLimit(15000);
    game->FitBitmap();
    game->BuildKeyboard();
    game->ResetHands();
  }

  TImage* MakePaw(TColor colour)
  {
    auto* paw = new TImage(form.get());
    paw->SetVisible(false);
    TBitmap* bmp = paw->Picture()->Bitmap();
    bmp->SetSize(60, 70);
    bmp->Canvas()->Brush()->SetColor(clWhite);
    bmp->Canvas()->FillRect(TRect(0, 0, 60, 70));
    bmp->Canvas()->Brush()->SetColor(colour);
    bmp->Canvas()->Ellipse(5, 20, 55, 70);
    return paw;
  }

  // A sound dictionary: 52 phrases, letter k from k x 1000 ms, said as a last letter 26 s later.
  AnsiString MakeDictionary(const AnsiString& folder)
  {
    ForceDirectories(folder);
    // The folder must end with a backslash, as the name is appended directly. The returned base
    // has no extension and is the form in which a dictionary title is held.
    const AnsiString base = folder + "letters";
    TPlayPackage package;
    package.TimeFormat = mtfTrackMilliseconds;
    package.SetHeaderValue("VolSerialNum", "TEST-VOICE");
    // Entry k is letter k % 26, lasting 800 ms. "C" is at 2000 and, as a last letter, at 28000;
    // "T" is at 19000 and 45000.
    for (int k = 0; k < 52; ++k)
      package.Cards.Add(AnsiString(1, static_cast<char>('A' + k % 26)), "", "", "",
                        MakePos(1, k * 1000), MakePos(1, k * 1000 + 800), mtfTrackMilliseconds,
                        mtVirtualCD, "", 0);
    EXPECT_TRUE(package.SaveToFile(base + ".qvc", "Orva", "Orva", ""));
    // The last phrase ends at 51800 ms, so a wave of 53 s covers all of them.
    MakeToneWave(HostPath(base + ".wav"), 53000);
    return base;
  }
};

TEST_F(KeyGame, KeyboardRowsHandsAndMarker)
{
  // 37 keys, two hands and the marker.
  ASSERT_EQ(40, static_cast<int>(game->Sprites.size()));
  // The keyboard is 550 wide and centred on the board: (640 - 550) / 2 = 45.
  const int left0 = (640 - 550) / 2;
  TKeyBoardImage* q = game->FindKey('q');
  ASSERT_TRUE(q);
  EXPECT_EQ(q, game->FindKey('Q'));
  // Columns are 50 apart and rows 34, each row shifted 24 further right. Q, first in row 1, stands
  // at (69, 86); M, index 6 in row 3, at 45 + 300 + 72 = 417 and 154.
  EXPECT_EQ(left0 + 24, q->Left());
  EXPECT_EQ(34 + 52, q->Top());
  EXPECT_EQ(48, q->Width());
  EXPECT_EQ(32, q->Height());
  EXPECT_EQ(0x66FFFF, q->BackColor());
  EXPECT_EQ(1, q->Hand);
  TKeyBoardImage* m = game->FindKey('m');
  ASSERT_TRUE(m);
  EXPECT_EQ(left0 + 6 * 50 + 72, m->Left());
  EXPECT_EQ(3 * 34 + 52, m->Top());
  EXPECT_EQ(2, m->Hand);
  EXPECT_EQ(TPoint(left0, 154), TPoint(game->LeftHand->Left(), game->LeftHand->Top()));
  EXPECT_EQ(TPoint(left0 + 350, 154), TPoint(game->RightHand->Left(), game->RightHand->Top()));
  EXPECT_EQ(60, game->LeftHand->Width());
  EXPECT_FALSE(game->Marker->Enabled());
}

TEST_F(KeyGame, PressingMovesTheHandMarksAndNudgesTheKey)
{
  TKeyBoardImage* p = game->FindKey('P');
  // Taken before any press, because each press shifts the key itself.
  const TPoint at(p->Left(), p->Top());
  game->PressKey('p');
  // P is a right-hand key of column 10.
  EXPECT_EQ(TPoint(at.x - 144, at.y - 8), TPoint(game->RightHand->Left(), game->RightHand->Top()));
  EXPECT_EQ(game->LeftRest, TPoint(game->LeftHand->Left(), game->LeftHand->Top()));
  EXPECT_TRUE(game->Marker->Enabled());
  EXPECT_EQ(TPoint(at.x, at.y + 24), TPoint(game->Marker->Left(), game->Marker->Top()));
  game->PressKey('P');
  game->PressKey('p');
  // Every press nudges the key by (2, 1) and the shifts add up, so three presses give (6, 3).
  // Upper and lower case reach the same key.
  EXPECT_EQ(TPoint(at.x + 6, at.y + 3), TPoint(p->Left(), p->Top()));

  game->ResetHands();
  // A character without a key moves no hand and leaves the marker off.
  game->PressKey('!');
  EXPECT_EQ(game->RightRest, TPoint(game->RightHand->Left(), game->RightHand->Top()));
  EXPECT_FALSE(game->Marker->Enabled());
}

TEST_F(KeyGame, QueuedKeysAreShownOnePerTick)
{
  game->QueueKey('a');
  game->QueueKey('s');
  TKeyBoardImage* a = game->FindKey('A');
  TKeyBoardImage* s = game->FindKey('S');
  const int aLeft = a->Left();
  const int sLeft = s->Left();
  // One tick falls within 450 ms and takes one key from the queue. The nudge of 2 pixels shows
  // which key was pressed: A has moved and S hasn't yet.
  clock.Advance(450);
  EXPECT_EQ(aLeft + 2, a->Left());
  EXPECT_EQ(sLeft, s->Left());
  clock.Advance(450);
  EXPECT_EQ(sLeft + 2, s->Left());
  // The timer switches itself off once the queue is empty.
  EXPECT_FALSE(game->KeyTimer()->Enabled());
}

TEST_F(KeyGame, SoundDictionariesAreFoundInSubFolders)
{
  const AnsiString voice = "C:\\Orva\\voice\\";
  const AnsiString base = MakeDictionary(voice + "uk\\");
  ForceDirectories(voice + "lonely\\");
  MakeDictionary(voice + "lonely\\");
  // Without its wave file the package in this folder doesn't count as a dictionary, so one title
  // remains.
  DeleteFile(voice + "lonely\\letters.wav");
  EXPECT_TRUE(game->FindSoundDictionaries("C:\\Orva\\voice"));
  ASSERT_EQ(1, game->SoundTitles()->Count());
  EXPECT_EQ(base, game->SoundTitles()->Strings(0));
  EXPECT_TRUE(game->PickSoundDictionary());
  EXPECT_EQ(base, game->SoundTitle);
  // A search that finds nothing also drops the earlier titles, which is why the pick after it
  // fails.
  EXPECT_FALSE(game->FindSoundDictionaries("C:\\Orva\\nothing"));
  EXPECT_FALSE(game->PickSoundDictionary());
}

TEST_F(KeyGame, TypingCat)
{
  game->SoundTitle = MakeDictionary("C:\\Orva\\voice\\");
  game->SetWord("cat");
  game->StartRound();
  ASSERT_EQ(3, game->Balloons->SpriteCount());
  EXPECT_TRUE(game->TimerOn());
  game->PlayAndPress('c', false);
  // "c" is letter 2 of the dictionary, so its voice runs from 2000 to 2800 ms.
  EXPECT_EQ(2000, player.StartPos());
  EXPECT_EQ(2800, player.EndPos());

  game->QueueKey('c');
  clock.Advance(450);
  EXPECT_EQ("c", game->GetTyped());
  EXPECT_EQ("c", game->Comment());
  // The next letter is spoken and marked.
  EXPECT_EQ(0, player.StartPos());
  TKeyBoardImage* a = game->FindKey('a');
  // The marker was placed before the press nudged the key by (2, 1), so the nudge is taken off
  // again to get the expected place.
  EXPECT_EQ(TPoint(a->Left() - 2, a->Top() - 1 + 24),
            TPoint(game->Marker->Left(), game->Marker->Top()));

  game->QueueKey('a');
  clock.Advance(450);
  EXPECT_EQ("ca", game->GetTyped());
  // "t" is the last letter: its voice as the end of a word.
  EXPECT_EQ((19 + 26) * 1000, player.StartPos());
  EXPECT_EQ((19 + 26) * 1000 + 800, player.EndPos());
  TKeyBoardImage* t = game->FindKey('t');
  EXPECT_EQ(TPoint(t->Left() - 2, t->Top() - 1 + 24),
            TPoint(game->Marker->Left(), game->Marker->Top()));
  EXPECT_EQ(TPoint(t->Left() - 2 - 144, t->Top() - 1 - 20),
            TPoint(game->LeftHand->Left(), game->LeftHand->Top()));

  // A wrong key beeps, holds the game for a second, and gives the hint again.
  const std::size_t sounds = sim.Engine().SoundsPlayed().size();
  const std::int64_t before = clock.Milliseconds();
  game->QueueKey('x');
  clock.Advance(450);
  // The wait happens inside the tick and moves the virtual clock itself: 450 ms advanced, 100 ms
  // of tone and 1000 ms of hold.
  EXPECT_GE(clock.Milliseconds() - before, 450 + 100 + 1000);
  ASSERT_EQ(sounds + 1, sim.Engine().SoundsPlayed().size());
  EXPECT_EQ(ToneWave(500, 100), sim.Engine().SoundsPlayed().back());
  EXPECT_EQ("ca", game->GetTyped());
  // The wrong key appears in angle brackets in the comment but is not added to the typed text, so
  // the round can go on from "ca".
  EXPECT_EQ("ca <x>", game->Comment());
  EXPECT_EQ((19 + 26) * 1000, player.StartPos());

  // An upper-case key counts for a lower-case word, and ends the round.
  game->QueueKey('T');
  clock.Advance(450);
  EXPECT_EQ("cat", game->GetTyped());
  EXPECT_EQ(1, game->Balloons->CheckWord());
  EXPECT_FALSE(game->Marker->Enabled());
  EXPECT_EQ(game->LeftRest, TPoint(game->LeftHand->Left(), game->LeftHand->Top()));

  // Keys after the end change nothing.
  game->QueueKey('s');
  clock.Advance(450);
  EXPECT_EQ("cat", game->GetTyped());
}

TEST_F(KeyGame, WithoutADictionaryLettersArePressedSilently)
{
  game->SetWord("go");
  game->StartRound();
  game->PlayAndPress('g', false);
  // The player was never opened, yet the key is still pressed and marked.
  EXPECT_EQ(0u, player.DeviceID());
  EXPECT_TRUE(game->Marker->Enabled());
  game->Clear();
  EXPECT_EQ(nullptr, game->Marker);
  EXPECT_EQ(0, static_cast<int>(game->Sprites.size()));
  EXPECT_EQ(0, game->Balloons->SpriteCount());
  EXPECT_EQ("", game->KeyQueue);
}

// The sprites stand on the board's parent: a parent that goes first frees them, as a monitor's
// page does when the monitor closes. The boards forget them then, so that nothing is freed twice.
TEST_F(KeyGame, SpritesFreedByTheirParentLeaveTheBoardsEmpty)
{
  auto* page = new TPanel(form.get());
  page->SetParent(form.get());
  page->SetAlign(alClient);
  game->SetParent(page);
  // The sprites made in SetUp stand on the form. They are cleared and built again so that the new
  // ones are created on the page.
  game->Clear();
  game->BuildKeyboard();
  game->ResetHands();
  game->SetWord("cat");
  game->StartRound();
  ASSERT_GT(game->Sprites.size(), 3u);
  ASSERT_GT(game->Balloons->SpriteCount(), 0);
  ASSERT_NE(nullptr, game->Marker);
  // The boards leave the page; their sprites stay on it.
  game->Balloons->SetParent(form.get());
  // Both boards must leave the page before it is freed, or they would be destroyed with it as its
  // children.
  game->SetParent(form.get());
  page->Free();
  EXPECT_EQ(0u, game->Sprites.size());
  EXPECT_EQ(0, game->Balloons->SpriteCount());
  EXPECT_EQ(nullptr, game->Marker);
  EXPECT_EQ(nullptr, game->LeftHand);
  EXPECT_EQ(nullptr, game->RightHand);
  // Clearing again has to cope with lists that are already empty and pointers that are already
  // null.
  game->Clear();
  game->Free();
}

}  // namespace
