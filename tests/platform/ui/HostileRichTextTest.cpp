// Damaged and hostile rich text: read without an escaping exception, numbers held to their range,
// the font table as large as what the file declares, within bounded memory and time.
#include "platform/ui/Forms.h"
#include "platform/ui/RichEdit.h"
#include "support/Mutations.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

namespace {

// Loads broken rich text into a real edit and checks the text, the attributes and the cost that
// come out. The fixture makes a fresh form and edit for each test; the form owns the edit, so
// freeing the form ends both. One test runs a fixed table of bad numbers, one a font table with
// widely spaced numbers, and the last mutates a valid document many times. That last test keeps
// the same edit for all its rounds, so damage left behind by one text can show up in a later
// round.
class HostileRichText : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    form = NewForm<TForm>(nullptr);
    edit = new TRichEdit(form);
    edit->SetParent(form);
    edit->SetBounds(0, 0, 300, 200);
    edit->Font()->SetName("ＭＳ ゴシック");
    edit->Font()->SetSize(12);
  }
  void TearDown() override { form->Free(); }

  TForm* form = nullptr;
  TRichEdit* edit = nullptr;
};

// The document is well formed and touches the font table, the colour table, paragraph settings,
// byte escapes and nested groups, so a small mutation can land in any of them.
const char kSeed[] =
    "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 \\'83\\'53\\'83\\'56\\'83\\'62\\'83"
    "\\'4e;}{\\f1\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\pard\\qc\\li240\\fi-120\\sl360 "
    "{\\f0\\fs24\\cf1\\ul \\'90\\'d4\\'82\\'a2}{\\f1\\fs20\\b\\i text}\\par\r\n{\\f0\\fs24 end \\{\\}\\\\}\\tab x}\r\n";

TEST_F(HostileRichText, MalformedNumbersAreReadWithoutThrowing)
{
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1 a\\'zzb}", "azzb"},              // a byte escape without hex digits
      {"{\\rtf1 a\\'", "a"},                     // cut short in it
      {"{\\rtf1 a\\b- b}", "a- b"},              // a minus with no digits is no parameter
      {"{\\rtf1 \\fs99999999999 big}", "big"},   // more digits than any int
      {"{\\rtf1 \\sl-2147483648 \\fs-5 x}", "x"},
      {"{\\rtf1{\\colortbl;\\red99999\\green-7\\blue300;}\\cf1 c}", "c"},
  };
  for (const Case& c : cases) {
    EXPECT_NO_THROW(edit->SetRichText(c.rtf)) << c.rtf;
    EXPECT_EQ(edit->Text(), c.text) << c.rtf;
  }
  // The loop ended on the colour case, so the oversized font size is loaded again. A selection
  // start of 1 lies inside "big", where that size applies.
  edit->SetRichText("{\\rtf1 \\fs99999999999 big}");
  edit->SetSelStart(1);
  EXPECT_LE(edit->SelAttributes()->Size(), 1638);
}

TEST_F(HostileRichText, TheFontTableHoldsWhatTheFileDeclares)
{
  RunBounds run;
  run.Start();
  // An array indexed by font number would need more than thirty million slots for the two fonts
  // declared here. The bound below is worked out from the length of the text, so such a table
  // shows up as memory.
  const AnsiString rtf = "{\\rtf1{\\fonttbl{\\f30000000 Arial;}{\\f7\\fcharset0 Courier New;}}\\f7 seven \\f30000000 far}";
  edit->SetRichText(rtf);
  EXPECT_TRUE(run.Within(rtf.size(), 64, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";
  EXPECT_EQ(edit->Text(), "seven far");
  // Position 2 lies in "seven", the run under \f7, so the name has to be found by the declared
  // number and not by the entry's place in the table.
  edit->SetSelStart(2);
  EXPECT_EQ(edit->SelAttributes()->Name(), "Courier New");
}

TEST_F(HostileRichText, MutatedRichTextReadsWithinBounds)
{
  const std::vector<std::string> tokens = {"\\'",  "\\'4",      "\\-",        "\\f",          "\\f-2147483648",
                                           "{",    "}",         "\\fs",       "\\fs-",        "\\fs99999999999",
                                           "\\'zz", "\\par",    "\\f65535 ",  "{\\fonttbl",   "{\\colortbl;",
                                           "\\red", "\\cf9999", "\\sl-",      "\\*",          "\\li-999999999 "};
  Mutator m(MutationSeed(31003));
  const int rounds = MutationRounds(2000);
  for (int round = 0; round < rounds; ++round) {
    const std::string rtf = m.Mutate(kSeed, tokens);
    // Measured anew each round, so one costly input is not hidden among the cheap ones.
    RunBounds run;
    run.Start();
    try {
      edit->SetRichText(rtf);
    } catch (const std::exception& e) {
      FAIL() << "round " << round << ": " << e.what() << "\n" << rtf;
    }
    ASSERT_TRUE(run.Within(rtf.size(), 256, 0)) << "round " << round << ": " << run.Memory() << " bytes, "
                                                << run.Ms() << " ms\n"
                                                << rtf;
  }
}

}  // namespace
