// Names written for the enumerated values of the display settings and of a few other stored options.
#include "foundation/data/Consts.h"

const std::array<const char*, 2> OffOnNames = {"Off", "On"};
// Off and On keep the ordinals they have in OffOnNames; the extra value comes last.
const std::array<const char*, 3> OffOnFullNames = {"Off", "On", "hsFull"};
const std::array<const char*, 6> AlignmentNames = {"alNone", "alTop",   "alBottom",
                                                   "alLeft", "alRight", "alClient"};
// The length is fixed in the type: a name left out would compile and leave a null pointer at the
// end.
const std::array<const char*, 4> WindowPlaceNames = {"wsTop", "wsBottom", "wsMax", "wsBounds"};
const std::array<const char*, 3> LanguageModeNames = {"lmJapanese", "lmEnglish", "lmEngJap"};
const std::array<const char*, 3> DisplayTypeNames = {"msSystem", "msBlight", "msCinema"};
// Right comes before centre: ordinal 1 is taRightJustify, 2 is taCenter.
const std::array<const char*, 3> TextAlignmentNames = {"taLeftJustify", "taRightJustify",
                                                       "taCenter"};
const std::array<const char*, 4> IndentTypeNames = {"itOrva", "itStandard", "itFlat", "itDialog"};

const char* const CommentOrderSubTextCaption = "サブテキスト";
const char* const CommentOrderCommentCaption = "コメント";

const std::array<const char*, 2> NoYesNames = {"しない", "する"};
const std::array<const char*, 2> SearchConditionNames = {"", "On"};

// Stored text, so the spelling "UnKnown" has to stay as it is for existing title files.
const std::array<const char*, 4> TimeFormatNames = {"UnKnown", "TMSF", "TMilliseconds", "TFrame"};
