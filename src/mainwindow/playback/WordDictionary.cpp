// TForm1: the disc's word dictionary, which decides the items of the accent exercise, and the
// per-item test of the usage modes.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/text/CharSet.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "seams/IMonitor.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"
#include "titledata/title/WordsWords.h"

// Loads the word dictionary of the disc and decides which cards a usage mode can use. WordsDic is
// either a loaded dictionary or null, since a missing file or a failed load deletes it, and the
// lookups treat null as no match. TitleHasDictionaryWords reloads it before testing a title's
// cards, while IsItemUsableForMode relies on what was loaded earlier.
void TForm1::LoadWordsDic(const AnsiString& FileName)
{
  if (!FileExists(FileName)) {
    delete WordsDic;
    WordsDic = nullptr;
    return;
  }
  if (!WordsDic)
    WordsDic = new TWords;
  if (!WordsDic->LoadFromFile(FileName)) {
    delete WordsDic;
    WordsDic = nullptr;
  }
}

bool TForm1::TitleHasDictionaryWords(TPlayPackage* Pkg)
{
  LoadWordsDic(DiscTitleDir + "\\" + "WordsDic.dat");
  if (!WordsDic || !Pkg)
    return false;
  // One matching card is enough, so the search stops at the first.
  for (int i = 0; i < Pkg->Cards.Count(); ++i)
    if (IsWordInDictionary(Pkg->Cards.Item(i)))
      return true;
  return false;
}

bool TForm1::IsWordInDictionary(const TPlayCardItem& Item)
{
  if (!WordsDic || !IsCardForWordJE(Item))
    return false;
  const int r = FindDictionaryWord(WordsDic, Item);
  // Field 5 of the entry must hold a number above 1; blank or unreadable text counts as 0 and
  // rules the word out.
  return r >= 0 && StrToIntDef(Trim(WordsDic->GetLine(r, 5)), 0) > 1;
}

int TForm1::FindDictionaryWord(TWords* Dic, const TPlayCardItem& Item)
{
  if (!Dic)
    return -1;
  const AnsiString word = Trim(Item.MainText);
  const AnsiString sub = Trim(Item.SubText);
  // A part-of-speech mark ends a sub text between full-width brackets: the one character before
  // the closing bracket.
  AnsiString part;
  const std::size_t at = sub.find("］");
  // Offsets are bytes, two to a full-width character. In "［名］" the closing bracket is at 4 and the
  // mark is bytes 2 and 3; with less before the bracket, part stays empty.
  if (at != AnsiString::npos && at + 1 > 4)
    part = sub.substr(at - 2, 2);
  return Dic->IndexOfWord(word, part);
}

bool TForm1::IsItemUsableForMode(int Mode, const TPlayCardItem& Item)
{
  switch (Mode) {
  case 27:
    return IsWordInDictionary(Item);
  case 46:
  case 47: {
    const TCharSet* typed = Monitor ? Monitor->TypedChars() : nullptr;
    // Without a monitor or its character set, no card is usable in these two modes.
    return typed && CardTextHasCharIn(Item, *typed);
  }
  default:
    return IsCardUsableFor(static_cast<TUsingMode>(Mode), Item);
  }
}
