#pragma once
// The control panel takes the height its page needs, so that no control of a page is cut off.
class TForm1;
class TWinControl;

// The height a page's controls need below its top: the lowest bottom edge of its shown controls,
// with the contents of aligned panels and of the shown page of an inner page control counted.
int ControlsHeight(TWinControl* Page);

// Raises the control panel (and the window with it) to the height its shown page needs.
void FitControlPanelToPage(TForm1& Form);

// Makes every page of the control panel, once its own show handler has run, raise the panel (and
// the window with it) to the height the page needs.
void FitControlPanelToPages(TForm1& Form);
