#pragma once
// Whether the controls a user reads or presses can be seen whole: none covered by another control
// painted above it, and none reaching out of its parent's client area, where it is cut off. The
// stacking counts across parents (a control of one panel can lie over a label of another one),
// not only the rectangles of siblings.
#include <functional>
#include <set>
#include <string>

class TControl;
class TWinControl;

// True where the window lays Upper over Lower on purpose.
using TCoverAllowed = std::function<bool(const TControl* Lower, const TControl* Upper)>;

// The controls a user reads or presses: labels, group boxes and buttons of every kind.
bool IsReadOrPressed(const TControl* Control);

// Looks at every shown control under Root for which Checked holds and adds each fault to Faults:
// "Where: NAME is covered by OTHER" or "Where: NAME lies outside PARENT".
void FindCoveredControls(const TWinControl* Root, const std::string& Where,
                         const std::function<bool(const TControl*)>& Checked,
                         const TCoverAllowed& Allowed, std::set<std::string>& Faults);
