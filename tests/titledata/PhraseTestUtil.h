#pragma once
// Small builders shared by the phrase tests.
#include "foundation/text/Strings.h"
#include "titledata/phrases/PhraseDialogs.h"
#include "titledata/phrases/PlayCardItem.h"

#include <vector>

inline TPlayCardItem Card(const AnsiString& mainText, const AnsiString& tags = "", const AnsiString& subText = "",
                          const AnsiString& picture = "")
{
  TPlayCardItem c;
  c.MainText = mainText;
  c.DataText = tags;
  c.SubText = subText;
  c.Picture = picture;
  return c;
}

// Tags built through the comma-text writer, so values with commas or blanks are quoted as stored.
inline AnsiString Tags(std::initializer_list<std::pair<const char*, AnsiString>> items)
{
  AnsiString t;
  for (const auto& [name, value] : items) t = SetCommaTextValue(t, name, value);
  return t;
}

// Answers the phrase data's questions for the length of a test and records what it was shown.
class DialogResponder {
public:
  explicit DialogResponder(bool yes = true, int choice = 0)
  {
    auto& d = PhraseDialogs();
    d.ShowMessage = [this](const AnsiString& m) { messages.push_back(m); };
    d.AskYesNo = [this, yes](const AnsiString& m) { questions.push_back(m); return yes; };
    d.ChooseRadio = [this, choice](const AnsiString& m, const std::vector<AnsiString>&) {
      questions.push_back(m);
      return choice;
    };
    d.Beep = [this] { ++beeps; };
  }
  ~DialogResponder() { PhraseDialogs() = TPhraseDialogs(); }
  std::vector<AnsiString> messages;
  std::vector<AnsiString> questions;
  int beeps = 0;
};
