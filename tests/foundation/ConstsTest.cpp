/*
 * Pins down constant tables that are indexed by enumeration values, together with the lookups
 * built on them. Sample entries at the start, middle and end of a table catch a row that was
 * inserted, dropped or moved, and loops check that lookups and tables agree in both directions.
 * Nothing is shared between the tests.
 */
#include "foundation/data/Consts.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ConstsTest, UsingModeTablesFollowTheEnumeration)
{
  EXPECT_STREQ(UsingModeIdents[umNone], "umNone");
  EXPECT_STREQ(UsingModeIdents[umMyPaceReading], "umMyPaceReading");
  // Ties the last enumerator to the count, so a mode added to one without the other is noticed.
  EXPECT_EQ(umMyPaceReading, UsingModeCount - 1);
  // Every identifier names its own value, so stored names read back as the mode they were.
  for (int i = 0; i < UsingModeCount; ++i)
    EXPECT_EQ(UsingModeOfIdent(UsingModeIdents[i]), i) << UsingModeIdents[i];
  EXPECT_STREQ(UsingModeCaptions[umNone], "");
  EXPECT_STREQ(UsingModeCaptions[umPoster], "ポスター");
  EXPECT_STREQ(UsingModeCaptions[umGojunSeeDic], "鑑賞しながら 対戦型：語順整序（ディクテーション）");
  EXPECT_EQ(UsingModeImageIndexes[umNone], 79);
  EXPECT_EQ(UsingModeImageIndexes[umBunSeijo], -1);
  EXPECT_EQ(UsingModeImageIndexes[umMyPaceReading], 55);
}

// The whole identifier must match apart from case. A trailing blank or a missing "um" prefix gives
// umNone, not an error.
TEST(ConstsTest, UsingModeOfIdentIgnoresCaseAndFallsBackToNone)
{
  EXPECT_EQ(UsingModeOfIdent("UMLISTEN"), umListen);
  EXPECT_EQ(UsingModeOfIdent("umflashcard"), umFlashCard);
  EXPECT_EQ(UsingModeOfIdent(""), umNone);
  EXPECT_EQ(UsingModeOfIdent("umListen "), umNone);
  EXPECT_EQ(UsingModeOfIdent("Listen"), umNone);
}

TEST(ConstsTest, ResultKindsMapExtensionsAndModesBothWays)
{
  EXPECT_EQ(UsingModeOfExtension(".qvd"), umDictation);
  EXPECT_EQ(UsingModeOfExtension(".QVD"), umDictation);
  EXPECT_EQ(UsingModeOfExtension(".Qvc"), umListen);
  EXPECT_EQ(UsingModeOfExtension(".txt"), umNone);
  EXPECT_EQ(UsingModeOfExtension(""), umNone);
  // The shared extension belongs to the first kind.
  EXPECT_EQ(UsingModeOfExtension(".QVGD"), umGojunDictate);
  EXPECT_EQ(ResultExtensionOfMode(umGojunSeeDic), ".qvgd");
  EXPECT_EQ(ResultExtensionOfMode(umFlashCard), ".qvc");
  // A mode without a result kind of its own falls back to ".qvc". The way back is then not the
  // same: umFlashCard gives ".qvc", and ".qvc" gives umListen.
  EXPECT_EQ(ResultExtensionOfMode(umNone), ".qvc");
  EXPECT_EQ(ResultKindNameOfMode(umGojunSeeDic, "x"), "鑑賞しながら 対戦型：語順整序（ディクテーション）");
  EXPECT_EQ(ResultKindNameOfMode(umHojuwExVoice, "x"), "空所補充問題（音声）");
  // The second argument is returned when the mode has no result kind.
  EXPECT_EQ(ResultKindNameOfMode(umFlashCard, "なし"), "なし");

  for (int i = 0; i < ResultKindCount; ++i) {
    const TUsingMode mode = ExerciseUsingModes[i];
    EXPECT_EQ(ResultExtensionOfMode(mode), ResultFileExtensions[i]) << i;
    // Row 48 shares its extension with an earlier row, and the lookup stops at the first match, so
    // it yields umGojunDictate instead of its own mode.
    EXPECT_EQ(UsingModeOfExtension(ResultFileExtensions[i]), i == 48 ? umGojunDictate : mode) << i;
    EXPECT_EQ(std::strncmp(ResultFileExtensions[i], ".qv", 3), 0) << i;
  }
  EXPECT_EQ(ExerciseUsingModes[50], umHojuwWrite);
  EXPECT_STREQ(ResultFileExtensions[50], ".qvhk");
}

TEST(ConstsTest, DisplayKeysKeepTheirOrderAndValueKinds)
{
  EXPECT_STREQ(DisplayKeys[dkMTxShw], "MTxShw");
  EXPECT_STREQ(DisplayKeys[dkOpeBar], "OpeBar");
  EXPECT_STREQ(DisplayKeys[dkSliderTempo], "SliderTempo");
  EXPECT_EQ(dkSliderTempo, DisplayKeyCount - 1);
  // A fixed number, so that inserting a key before this one is caught even if table and
  // enumeration move together.
  EXPECT_EQ(dkOpeBar, 34);
  EXPECT_STREQ(DisplayKeyLabels[dkMoWiBd], "画面位置");
  EXPECT_EQ(DisplayKeyValueKinds[dkOpeBar], dvOffOnFull);
  EXPECT_EQ(DisplayKeyValueKinds[dkVHidRt], dvRectangle);
  EXPECT_EQ(DisplayKeyValueKinds[dkVHidIn], dvAnchors);
  EXPECT_EQ(DisplayKeyValueKinds[dkComShw], dvCommentOrder);
  EXPECT_EQ(DisplayKeyValueKinds[dkMTxInd], dvIndentType);
  EXPECT_STREQ(OffOnFullNames[2], "hsFull");
  EXPECT_STREQ(AlignmentNames[5], "alClient");
  EXPECT_STREQ(IndentTypeNames[3], "itDialog");
}

TEST(ConstsTest, TextsAreStoredAsShiftJisBytes)
{
  // Half-width katakana are single bytes; the mixed brackets of the suffixes are kept as they are.
  EXPECT_EQ(HexBytes(TitleAttributeNames[0]), "C4 D7 AF CB DF DD B8 DE");
  EXPECT_EQ(HexBytes(OrderSuffixes[1]), "81 69 83 89 83 93 83 5F 83 80 29");
  EXPECT_EQ(HexBytes(Particles[13]), "83 D3");  // φ
  EXPECT_STREQ(DriveStateLabels[dsNone], "  No Disk");
  EXPECT_STREQ(DriveStateLabels[dsOtherCD], "  Not Audio");
  EXPECT_STREQ(TitleAttributeNames[8], "");
}

TEST(ConstsTest, SmallTables)
{
  EXPECT_STREQ(TimeFormatNames[2], "TMilliseconds");
  EXPECT_EQ(TempoValues[0], 2000);
  EXPECT_EQ(TempoValues[6], 75);
  EXPECT_STREQ(TempoNames[6], "とばす");
  for (int t = 0; t < TempoCount; ++t)
    EXPECT_EQ(IsPlainTempo(t), t == 0 || t == 1 || t == 2 || t == 5) << t;
  EXPECT_EQ(DefaultQuickLaunchModes[0], 35);
  EXPECT_EQ(DefaultQuickLaunchModes[7], 20);
  EXPECT_STREQ(PersonalPronounWords[30], "themselves");
  // Items are filled from the front: slots below Count hold a text and the rest of the seven are
  // null. Set 4 uses its last slot, so it is full.
  for (const TParticleSet& set : ParticleSets)
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(set.Items[i] != nullptr, i < set.Count) << set.Label;
  EXPECT_STREQ(ParticleSets[4].Items[6], "φ");
  EXPECT_STREQ(LossWords[3], "You've Lost!");
}
