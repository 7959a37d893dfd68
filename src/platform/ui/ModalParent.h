#pragma once
// The window a modal showing belongs to.
class TCustomForm;
class QWidget;

// The window a form shown modally stays above and blocks: the form that was active when it came
// up, else the main window; nullptr when neither is shown or the form is not shown modally.
TCustomForm* ModalParentOf(const TCustomForm& form);

// The window that takes the keyboard while modal windows are up: the innermost one shown; nullptr
// when none is.
QWidget* InnermostModalWindow();

// Brings the modal windows back in front, the innermost with the keyboard, once the window system
// has done what it was asked before; nothing when none is up.
void BringModalWindowsBack();
