#pragma once
// The word-form table ("Lexivo.dat"): one line per base word, a tab, and a comma list of its forms.
// A form entry that begins with a digit 1-9 stands for the base without that many last letters
// followed by the rest of the entry ("carry" + "1ies" = "carries"); any other entry is added to the
// base whole ("go" + "es" = "goes").
#include "platform/classes/Object.h"
#include "platform/classes/StringList.h"

class TLexivo : public TPersistent {
public:
  TLexivo();

  const AnsiString& DicFileName() const { return dicFileName_; }
  // Loads the table; a second file adds to the first. A missing file changes nothing.
  void SetDicFileName(const AnsiString& fileName);

  // The base form of one word, stripped of the punctuation around it; the word itself when the
  // table does not know it.
  AnsiString BaseFormOf(const AnsiString& word) const;
  AnsiString BaseFormsOfText(const AnsiString& text) const;
  // The forms of a base word as comma text; empty when it is no base word.
  AnsiString FormsOf(const AnsiString& baseWord) const;

  TStringList Bases;      // in file order
  TStringList Forms;      // the expanded forms of each base, as comma text
  TStringList FormIndex;  // every base and form, its object the base's index; sorted without case

private:
  AnsiString dicFileName_;
};
