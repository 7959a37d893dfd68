// TForm1: the letter keys of the main window's key handler, which stand for the buttons and
// actions of the disc row and of the title page, and the key of the last second's play.
#include "mainwindow/PlayU.h"

#include "platform/media/MediaTypes.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <iterator>
#include <vector>

namespace {

struct TKeyCommand {
  char key;
  const char* name;  // a button (clicked) or an action (executed) of the window
};

// With no panel shown.
const TKeyCommand kDiscRowKeys[] = {
    {'=', "acOpenMokuji"}, {'C', "acOpenMokuji"}, {'D', "sbSelectDisk"},
    {'H', "sbHelp"},       {'I', "sbHowToUse"},   {'M', "sbMenus"},
    {'R', "acFileRecord"}, {'S', "sbMainMenu"},   {'T', "sbOpenExtendedBtns"}};

// With the control panel showing the title page.
const TKeyCommand kTitlePageKeys[] = {{'=', "tbCloseTitleList"}, {'C', "tbCloseTitleList"},
                                      {'D', "sbSelectDisk"},     {'E', "tbMenu"},
                                      {'H', "sbHelp"},           {'I', "sbHowToUse"},
                                      {'O', "tbOpenSeleTitles"}, {'P', "tbPlayTitle"},
                                      {'R', "tbRirekiOpen"},     {'T', "tbTool"}};

}  // namespace

bool TForm1::TakesTypedText(TWinControl* Control)
{
  if (dynamic_cast<TCustomEdit*>(Control))
    return true;
  const auto* combo = dynamic_cast<TComboBox*>(Control);
  return combo && (combo->Style() == csDropDown || combo->Style() == csSimple);
}

void TForm1::PageKeyCommand(char& Key)
{
  // The key handler has left what is typed into a field (TakesTypedText) to the field.
  const bool noPanel = PanelLayout == 0;
  const bool titlePage = IsTitleListShown();
  if (!noPanel && !titlePage)
    return;
  const unsigned char upper = Key >= 'a' && Key <= 'z' ? static_cast<unsigned char>(Key - 32)
                                                       : static_cast<unsigned char>(Key);
  const std::vector<TKeyCommand> table =
      titlePage ? std::vector<TKeyCommand>(std::begin(kTitlePageKeys), std::end(kTitlePageKeys))
                : std::vector<TKeyCommand>(std::begin(kDiscRowKeys), std::end(kDiscRowKeys));
  for (const TKeyCommand& c : table) {
    if (static_cast<unsigned char>(c.key) != upper)
      continue;
    Key = 0;
    // A control some other part of the window has not made yet does nothing.
    TComponent* target = FindComponent(c.name);
    if (auto* action = dynamic_cast<TAction*>(target))
      action->Execute();
    else if (auto* control = dynamic_cast<TControl*>(target))
      control->Click();
    return;
  }
  // Signs, digits and the bytes above the letters are swallowed; other letters go on.
  if (upper <= 60 || (upper >= 62 && upper <= 64) || upper >= 91)
    Key = 0;
}

bool TForm1::SecPlayTailKey(WORD& Key, TShiftState Shift)
{
  if (Key != VK_RETURN || !Shift.Contains(ssCtrl) || !Shift.Contains(ssShift) ||
      Shift.Contains(ssAlt))
    return false;
  const TMPModes mode = MainPlayer->Mode();
  if (mode == mpPlaying || mode == mpPaused || mode == mpRecording || mode == mpSeeking)
    return false;
  Key = 0;
  acSecPlayTail->Execute();
  return true;
}
