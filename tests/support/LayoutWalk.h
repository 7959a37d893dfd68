#pragma once
// A window's controls as a user sees them: every shown control is walked in the order the window
// paints them (its children's stacking order, depth first), so that a control is checked against
// every control painted after it wherever that one lives (a sibling, a sibling's child, a control
// moved into another parent). A fault is a control covered by one above it, a control that
// stands out of its parent's inside, a caption wider than its control in the control's font (a
// wrapped one: its lines longer or more than the label holds), a text box lower than a line of its
// font, or a progress bar that shows the busy stripes of a task while none runs.
#include "platform/gfx/Types.h"
#include "platform/text/AnsiString.h"

#include <set>
#include <string>
#include <vector>

class TControl;
class TCustomLabel;
class TWinControl;

// Pairs a window lays on top of each other on purpose, each with its reason. An upper of "*"
// stands for any control that lies wholly within the lower one's child named Within: a strip the
// lower control keeps free for the controls laid over it; without Within, for any control (the
// lower one is a backdrop). A lower of "*" stands for any control (the upper one is a layer that
// takes no input). A pair of a parent and its child lets the child stand out of the parent's edge; a control
// named with an upper of "caption" may cut its caption.
struct TStacked {
  const char* Lower;
  const char* Upper;
  const char* Why;
  const char* Within = nullptr;
};

// Whether the screen holds every window whole (1024 x 768 or more): there every control must be
// in sight; on a smaller one a window may show a part of itself and scroll to the rest.
bool LayoutScreenHoldsWindows();

// Lets queued paints and layouts run, as the screen would before a user looks.
void LayoutPump();

// The width a caption takes in the control's font, its accelerator mark left out.
int LayoutCaptionWidth(const TControl* c, const AnsiString& caption);

// The extent a word-wrapped label's caption takes when wrapped at the label's width: wider than
// the label when a character does not fit a line.
TRect LayoutWrappedCaption(const TCustomLabel* l);

// The height of one line of text in the control's font.
int LayoutLineHeight(const TControl* c);

// The room a control's kind leaves its caption (the frame, a check box's box); false for a
// control without a caption of its own to fit.
bool LayoutCaptionRoom(const TControl* c, int& room);

// Walks the shown controls under Root (a form, or any control) and adds each fault, prefixed with
// Where, to Faults. A shown form must also lie within the screen's work area, and on a screen that
// holds the windows whole each control must be in sight (not scrolled away). A box (a form shown
// modally) never scrolls: it fits the work area of any screen.
void CheckControls(const TWinControl* Root, const std::string& Where,
                   const std::vector<TStacked>& Allowed, std::set<std::string>& Faults);

// The faults one to a line, for a test's message.
std::string LayoutFaults(const std::set<std::string>& Faults);
