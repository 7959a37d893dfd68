#pragma once
// The program's constant tables. Nothing writes them, and the order of every table is part of its
// meaning: indexes are stored in files and passed between windows, and the names of usage modes and
// display keys and the result-file extensions are part of the file formats.
#include "platform/text/AnsiString.h"

#include <array>

// ---- Usage modes ---------------------------------------------------------------------------------

// A usage mode's number is its position; its identifier (UsingModeIdents) is the text stored in files
// and settings and names its help topic, its caption the Japanese text of menus and the launcher.
enum TUsingMode {
  umNone,
  umListen,
  umFlashCard,
  umKarutayomi,
  umReading,
  umVoiceTraining,
  umDictation,
  umTranslate,
  umGojun,
  umHojuw,
  umSaiteki,
  umLightDictate,
  umLightDicVowel,
  umLightDicHead,
  umLightTranslate,
  umLightTranHead,
  umLightTraVowel,
  umTraWormEatenVowel,
  umTraWormEatenConsonant,
  umLightTranHint,
  umKarutatori,
  umHojuwEx,
  umHojuwPrep,
  umHojuwBe,
  umHojuwArticle,
  umHojuwPP,
  umHojuwInterrogative,
  umWordAccentPos,
  umShootingEE,
  umWordESEW,
  umVoiceES,
  umWordEEWS,
  umGojunEx,
  umWordJE,
  umWordEJ,
  umVoiceEJ,
  umShootingJVE,
  umUFOShootingJVE,
  umBaloonJE,
  umShootingPVE,
  umHojuwExVoice,
  umKuhSantaku,
  umGojunWayaku,
  umGojunDictate,
  umGojunBlock,
  umTyping,
  umDicWormEatenVowel,
  umDicWormEatenConsonant,
  umWordPicEng,
  umHojuwExMute,
  umGakushuRireki,
  umPlayMute,
  umPlayOnce,
  umPlay3Beats,
  umTrueFalse,
  umPlayPage,
  um3StepSpeaking,
  umRepeatAfter,
  umSlotMachine,
  umPhrasedReading,
  umBunSeijo,
  umShadowSpeaking,
  umShadowingLight,
  umHojuwJosi,
  umTrans3Beats,
  um3BeatsReading,
  umGojunSeeDic,
  umWordVoiEng,
  umNervousClassic,
  umNervousMatching,
  umNervousUncalled,
  umCrossWordToPic,
  umPoster,
  umSpeed,
  umHojuwWrite,
  umTrackOnce,
  umMyPaceReading,
};
constexpr int UsingModeCount = 77;

extern const std::array<const char*, UsingModeCount> UsingModeIdents;
extern const std::array<const char*, UsingModeCount> UsingModeCaptions;  // umNone: empty
extern const std::array<int, UsingModeCount> UsingModeImageIndexes;      // -1: no picture

// The mode whose identifier equals the text without regard to case; umNone for any other text.
TUsingMode UsingModeOfIdent(const AnsiString& Ident);

// ---- Learning-result kinds -----------------------------------------------------------------------

// One entry per kind of learning-result file, in the same order in the three tables: the extension
// that names the kind, the usage mode whose results it holds and the name shown in the learning
// history. Kinds 5 and 48 share ".qvgd": a file of that extension belongs to umGojunDictate.
constexpr int ResultKindCount = 51;
extern const std::array<const char*, ResultKindCount> ResultFileExtensions;
extern const std::array<TUsingMode, ResultKindCount> ExerciseUsingModes;
extern const std::array<const char*, ResultKindCount> ExerciseNames;

// The extension of a title file.
constexpr const char* TitleFileExtension = ".qvc";

// Extension (with its dot) to usage mode: the first kind whose extension equals it without regard
// to case; umListen for ".qvc"; umNone for anything else.
TUsingMode UsingModeOfExtension(const AnsiString& Ext);
// The extension of the first kind of the mode; ".qvc" when the mode keeps no results.
AnsiString ResultExtensionOfMode(TUsingMode Mode);
// The name of the first kind of the mode; Default when the mode keeps no results.
AnsiString ResultKindNameOfMode(TUsingMode Mode, const AnsiString& Default);

// ---- Display keys of the monitor window ----------------------------------------------------------

// The kind of value a display key takes; the enumerated kinds are written by the names below.
enum TDisplayValueKind {
  dvOffOn,
  dvOffOnFull,
  dvFontName,
  dvInteger,
  dvColour,
  dvText,
  dvRectangle,
  dvAnchors,
  dvCommaText,
  dvAlignment,
  dvWindowPlace,
  dvLanguageMode,
  dvDisplayType,
  dvTextAlignment,
  dvIndentType,
  dvCommentOrder,
};

enum TDisplayKey {
  dkMTxShw,
  dkMTxFNm,
  dkMTxFSz,
  dkMTxFCl,
  dkSTxShw,
  dkSTxAln,
  dkSTxFNm,
  dkSTxFSz,
  dkSTxFCl,
  dkImgShw,
  dkImgAln,
  dkTxIRat,
  dkMSbRat,
  dkImgMst,
  dkMoWiSt,
  dkMoWiBd,
  dkGTxFSz,
  dkGTxFNm,
  dkGTxLMd,
  dkGTxSMm,
  dkGPicW,
  dkGPicH,
  dkCsrShw,
  dkUlnShw,
  dkMoDisT,
  dkMTxAln,
  dkMaskOn,
  dkTrapOn,
  dkRecRead,
  dkBacMus,
  dkMTxWid,
  dkMTxInd,
  dkCovUp,
  dkPullUp,
  dkOpeBar,
  dkAsText,
  dkVHidSt,
  dkVHidRt,
  dkVHidFx,
  dkVHidIn,
  dkComShw,
  dkMutTag,
  dkColTag,
  dkImgZom,
  dkSlider,
  dkSliderType,
  dkSliderDir,
  dkSliderTempo,
};
constexpr int DisplayKeyCount = 48;

extern const std::array<const char*, DisplayKeyCount> DisplayKeys;       // stored key
extern const std::array<const char*, DisplayKeyCount> DisplayKeyLabels;  // dialog label
extern const std::array<TDisplayValueKind, DisplayKeyCount> DisplayKeyValueKinds;

// Names written for enumerated display values; a value's ordinal is its position.
extern const std::array<const char*, 2> OffOnNames;          // "Off", "On"
extern const std::array<const char*, 3> OffOnFullNames;      // "Off", "On", "hsFull"
extern const std::array<const char*, 6> AlignmentNames;      // alNone .. alClient
extern const std::array<const char*, 4> WindowPlaceNames;    // wsTop .. wsBounds
extern const std::array<const char*, 3> LanguageModeNames;   // lmJapanese .. lmEngJap
extern const std::array<const char*, 3> DisplayTypeNames;    // msSystem .. msCinema
extern const std::array<const char*, 3> TextAlignmentNames;  // taLeftJustify .. taCenter
extern const std::array<const char*, 4> IndentTypeNames;     // itOrva .. itDialog

// The comment display (ComShw) is a text of the letters J (sub text) and E (comment) in the order
// chosen.
constexpr char CommentOrderSubText = 'J';
constexpr char CommentOrderComment = 'E';
constexpr const char* CommentOrderDefault = "JE";
extern const char* const CommentOrderSubTextCaption;  // "サブテキスト"
extern const char* const CommentOrderCommentCaption;  // "コメント"

// No and yes by a Boolean's ordinal, for the options of a mask.
extern const std::array<const char*, 2> NoYesNames;
// The search window's stored conditions: off and on.
extern const std::array<const char*, 2> SearchConditionNames;

// ---- Time formats --------------------------------------------------------------------------------

// The names stored in a title file, by time-format code.
extern const std::array<const char*, 4> TimeFormatNames;

// ---- Words of the exercises ----------------------------------------------------------------------

// Whole-word lists of the cloze exercises. With the word "I" they are also the function words a
// random blank never falls on.
extern const std::array<const char*, 9> PrepositionWords;       // umHojuwPrep
extern const std::array<const char*, 8> BeVerbWords;            // umHojuwBe
extern const std::array<const char*, 3> ArticleWords;           // umHojuwArticle
extern const std::array<const char*, 31> PersonalPronounWords;  // umHojuwPP
extern const std::array<const char*, 9> InterrogativeWords;     // umHojuwInterrogative
extern const std::array<const char*, 4> DemonstrativeWords;     // random blanks only

// Particles of the particle exercise; "φ" stands for no particle.
extern const std::array<const char*, 14> Particles;
// The choice sets offered as tool bars "Ａ" to "Ｅ" (the first one also as the default bar).
struct TParticleSet {
  const char* Label;
  int Count;
  std::array<const char*, 7> Items;
};
constexpr int ParticleSetCount = 5;
extern const std::array<TParticleSet, ParticleSetCount> ParticleSets;

// Feedback words of the games; one is picked at random each time.
extern const std::array<const char*, 8> WinWords;
extern const std::array<const char*, 4> WrongWords;
extern const std::array<const char*, 4> LossWords;

// Letters and digits of the typing exercise.
constexpr const char* VowelChars = "AEIOUYaeiouy";
constexpr const char* DigitChars = "0123456789";

// ---- Playback ------------------------------------------------------------------------------------

// Tempi of playback by number, with the name shown after "テンポ／" and a value: the wait between
// items in ms for 0-2, an added wait in ms for 5, and for 6 the default share in per cent of each
// item that is played (settable from TempoSkipShareMin to TempoSkipShareMax).
constexpr int TempoCount = 7;
extern const char* const TempoCaptionPrefix;
extern const std::array<const char*, TempoCount> TempoNames;
extern const std::array<int, TempoCount> TempoValues;
constexpr int TempoSkipShareMin = 20;
constexpr int TempoSkipShareMax = 99;
// The plain tempi 0, 1, 2 and 5: switching auto-pause off returns to the previous tempo only when it
// is one of them.
bool IsPlainTempo(int Tempo);

// ---- Launcher and menus --------------------------------------------------------------------------

// Appended to a usage mode's caption in the launcher, by order kind 0-5.
extern const std::array<const char*, 6> OrderSuffixes;
// The pop-up menu of usage modes when Play.ini holds no list of its own.
extern const std::array<TUsingMode, 8> DefaultQuickLaunchModes;

// ---- Drives and titles ---------------------------------------------------------------------------

enum TDriveState { dsNone, dsAudioCD, dsQuodisc, dsVirtualCD, dsLAN, dsOtherCD };
// The drive list's labels, by drive state; the same texts are stored as drive states.
extern const std::array<const char*, 6> DriveStateLabels;

// Names of a title's attribute bits, shown in the guidance line after "/"; the bit
// TitleAttributeShownWhenClear is shown when it is clear, the others when set.
extern const std::array<const char*, 9> TitleAttributeNames;
constexpr int TitleAttributeShownWhenClear = 3;

// File extensions copied with a disc's link pages.
extern const std::array<const char*, 7> WebFileExtensions;
