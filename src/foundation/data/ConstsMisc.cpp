// Tempi of playback, launcher suffixes and menus, drive-list labels, title attributes and the web
// files of a disc.
#include "foundation/data/Consts.h"

const char* const TempoCaptionPrefix = "テンポ／";
const std::array<const char*, TempoCount> TempoNames = {
    "ゆっくり", "ふつう", "はやい", "なめらか", "とまる", "あわせる", "とばす",
};
const std::array<int, TempoCount> TempoValues = {2000, 500, 0, 0, 0, 500, 75};

bool IsPlainTempo(int Tempo)
{
  return Tempo == 0 || Tempo == 1 || Tempo == 2 || Tempo == 5;
}

// The closing brackets are full-width in some suffixes and half-width in others; the captions
// have always looked like this.
const std::array<const char*, 6> OrderSuffixes = {
    "（正順）",
    "（ランダム)",
    "（ランダム＆時差)",
    "（正順＆時差）",
    "・せり出し（ランダム）",
    "・せり出し（ランダム＆時差）",
};

const std::array<TUsingMode, 8> DefaultQuickLaunchModes = {
    umVoiceEJ,    umWordVoiEng,     umGojunDictate, umLightDicHead,
    umWordPicEng, umUFOShootingJVE, umBaloonJE,     umKarutatori,
};

const std::array<const char*, 6> DriveStateLabels = {
    "  No Disk", "--Audio CD--", "--Quodisc--", "--Virtual CD--", "[LAN]", "  Not Audio",
};

const std::array<const char*, 9> TitleAttributeNames = {
    "ﾄﾗｯﾋﾟﾝｸﾞ", "ｶﾊﾞｰﾘﾝｸﾞ", "ﾘｰﾃﾞｨﾝｸﾞ", "音声なし", "演習", "読解計測", "", "", "",
};

const std::array<const char*, 7> WebFileExtensions = {".htm", ".html", ".dat", ".gif",
                                                      ".jpg", ".bmp",  ".css"};
