// Words of the exercises: the cloze word lists, the particles of the particle exercise and the
// feedback words of the games.
#include "foundation/data/Consts.h"

// In the plain word lists here the size is written out: a tenth word without a larger size does
// not compile, while a word taken out without a smaller one leaves a null pointer at the end.
const std::array<const char*, 9> PrepositionWords = {"at",  "in", "on",   "from", "to",
                                                     "for", "of", "with", "by"};
const std::array<const char*, 8> BeVerbWords = {"be",  "am",   "are",  "is",
                                                "was", "were", "been", "being"};
const std::array<const char*, 3> ArticleWords = {"a", "an", "the"};
// Each spelling stands once even where it serves two forms: "her" is both object and possessive,
// and "his" stands both before a noun and alone.
const std::array<const char*, 31> PersonalPronounWords = {
    "I",    "my",        "me",      "mine",  "myself", "we",       "our",        "us",
    "ours", "ourselves", "you",     "your",  "yours",  "yourself", "yourselves", "he",
    "his",  "him",       "himself", "she",   "her",    "hers",     "herself",    "it",
    "its",  "itself",    "they",    "their", "them",   "theirs",   "themselves",
};
const std::array<const char*, 9> InterrogativeWords = {"who",   "whose", "whom", "which", "what",
                                                       "where", "when",  "why",  "how"};
const std::array<const char*, 4> DemonstrativeWords = {"this", "these", "that", "those"};

const std::array<const char*, 14> Particles = {
    "が", "を", "に", "と", "で", "へ", "から", "より", "まで", "の", "か", "は", "も", "φ",
};

// The number tells how many of the seven slots are filled, from the first on: Ｂ has 6 particles,
// so its seventh slot is nullptr and must not be read as text. Change the number together with the
// entries. Each particle used here also stands in Particles.
const std::array<TParticleSet, ParticleSetCount> ParticleSets = {{
    {"Ａ", 7, {"が", "を", "に", "で", "より", "まで", "φ"}},
    {"Ｂ", 6, {"が", "を", "と", "から", "まで", "も", nullptr}},
    {"Ｃ", 7, {"を", "に", "へ", "から", "か", "は", "φ"}},
    {"Ｄ", 6, {"に", "と", "で", "から", "より", "の", nullptr}},
    {"Ｅ", 7, {"が", "で", "へ", "から", "の", "か", "φ"}},
}};

const std::array<const char*, 8> WinWords = {"Win",   "Nice",    "Good",       "OK",
                                             "Right", "Correct", "Well done!", "Good for you!"};
const std::array<const char*, 4> WrongWords = {"Error", "Wrong", "Mistake", "Incorrect"};
const std::array<const char*, 4> LossWords = {"Loss", "Pass the Time Limit", "Pass the Deadline",
                                              "You've Lost!"};
