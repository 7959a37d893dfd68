#pragma once
// The window a modal showing belongs to.
class TCustomForm;

// The window a form shown modally stays above and blocks: the form that was active when it came
// up, else the main window; nullptr when neither is shown or the form is not shown modally.
TCustomForm* ModalParentOf(const TCustomForm& form);
