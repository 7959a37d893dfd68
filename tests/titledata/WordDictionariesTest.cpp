/*
 * Checks two word tables read from title files written by the tests. TWords splits a file into
 * records that begin with a "##" line and finds them by word and part of speech; TLexivo expands
 * each base word's list of endings and maps words in both directions between base and form.
 */
#include "titledata/title/Lexivo.h"
#include "titledata/title/WordsWords.h"

#include "TitleTestUtil.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

std::vector<AnsiString> Record(const AnsiString& word, const AnsiString& pos, int lines = 13)
{
  // These are 14 lines with the mark, so the default of 13 adds nothing; 16 adds three empty lines
  // at the end.
  std::vector<AnsiString> r = {"##", word, "pron", "v", "vl", "c", "1", "1", "4", pos, "syl", "g", "sg", "forms"};
  r.resize(static_cast<std::size_t>(lines) + 1);
  return r;
}

void Append(std::vector<AnsiString>& to, const std::vector<AnsiString>& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

TEST(WordsDictionary, RecordsAreFoundByTheirMarkAfterEachJump)
{
  TestRoot root;
  std::vector<AnsiString> lines = {"Title=words", "Version=1"};
  Append(lines, Record("book", "名"));
  lines.push_back("!!");
  Append(lines, Record("book", "動"));
  // A jump of 14 from this 17-line record lands on one of its empty lines; the search then passes
  // "stray" as well.
  Append(lines, Record("run", "動名", 16));  // a longer record: the next is found by searching
  lines.push_back("stray");
  Append(lines, Record("book", "名動"));
  WriteTitleLines("C:\\d\\WordsDic.dat", lines);

  TWords w;
  ASSERT_TRUE(w.LoadFromFile("C:\\d\\WordsDic.dat"));
  EXPECT_EQ(w.RecordLength, 14);
  ASSERT_EQ(w.RecordCount(), 4);
  EXPECT_EQ(w.GetLine(0, 0), "book");
  EXPECT_EQ(w.GetLine(2, 0), "run");
  // Lines are counted from the word, without the mark, so 8 is the part of speech.
  EXPECT_EQ(w.GetLine(3, 8), "名動");
  EXPECT_EQ(w.GetLine(9, 0), "");
  EXPECT_EQ(w.GetLine(0, 300), "");
  EXPECT_EQ(w.IndexOfWord("book", ""), 0);
  EXPECT_EQ(w.IndexOfWord("book", "動"), 1);
  EXPECT_EQ(w.IndexOfWord("Book", ""), -1);
  EXPECT_EQ(w.IndexOfWord("run", "形"), -1);

  // The same file again is not read again; another name is.
  WriteTitleLines("C:\\d\\WordsDic.dat", {"##", "x", "!!"});
  // The file now holds one record, so a count still at 4 proves that names are compared without
  // regard to case.
  EXPECT_TRUE(w.LoadFromFile("c:\\D\\wordsdic.DAT"));
  EXPECT_EQ(w.RecordCount(), 4);
  EXPECT_FALSE(w.LoadFromFile("C:\\d\\none.dat"));
}

TEST(WordsDictionary, WhatIsNoDictionaryFails)
{
  TestRoot root;
  WriteTitleLines("C:\\a.dat", {"no marks here"});
  WriteTitleLines("C:\\b.dat", {"##", "word"});  // never closed
  WriteHostBytes(root.DriveC() + "/c.dat", "BDC1 damaged");
  for (const char* f : {"C:\\a.dat", "C:\\b.dat", "C:\\c.dat"}) {
    // A fresh object for each file keeps an earlier load from influencing the result.
    TWords w;
    EXPECT_FALSE(w.LoadFromFile(f)) << f;
    EXPECT_EQ(w.RecordCount(), 0);
    EXPECT_EQ(w.FileName, f);
  }
}

TEST(WordForms, BaseFormsAndForms)
{
  TestRoot root;
  // A leading digit tells how many letters to cut from the base before adding the ending: carry
  // with 1ies gives carries, see with 2aw gives saw. A 0 is no such count, so zero with 0x gives
  // zero0x.
  WriteTitleLines("C:\\Lexivo.dat", {"go\tes,2went,ne,ing", "carry\t1ies,1ied,ing", "saw\ts,ing", "see\ts,2aw,n",
                                      "zero\t0x"});
  TLexivo lex;
  lex.SetDicFileName("C:\\Lexivo.dat");
  EXPECT_EQ(lex.DicFileName(), "C:\\Lexivo.dat");
  EXPECT_EQ(lex.BaseFormOf("(went!)"), "go");
  EXPECT_EQ(lex.BaseFormOf("Carries"), "carry");
  EXPECT_EQ(lex.BaseFormOf("go"), "go");
  EXPECT_EQ(lex.BaseFormOf("saw"), "see");  // a base that is also another base's form
  EXPECT_EQ(lex.BaseFormOf("zero0x"), "zero");
  EXPECT_EQ(lex.BaseFormOf("unknown."), "unknown");
  EXPECT_EQ(lex.BaseFormsOfText("  He went, and saw carried goods! "), "He go and see carry goods");
  EXPECT_EQ(lex.FormsOf(" GO "), "goes,went,gone,going");
  // Only a base has forms to list; went is itself a form.
  EXPECT_EQ(lex.FormsOf("went"), "");

  // A second table adds to the first; a missing one changes nothing.
  WriteTitleLines("C:\\More.dat", {"be\t2is,2am,2are"});
  lex.SetDicFileName("C:\\More.dat");
  lex.SetDicFileName("C:\\none.dat");
  EXPECT_EQ(lex.DicFileName(), "C:\\More.dat");
  EXPECT_EQ(lex.BaseFormOf("is"), "be");
  EXPECT_EQ(lex.BaseFormOf("went"), "go");
}
