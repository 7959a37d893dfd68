#pragma once
// The control panel takes the height its page needs, and the window keeps the size its rows need,
// so that no control of a page is cut off.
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

// The width the main window's rows are laid out for.
constexpr int kRowsWidth = 640;

// Gives the window manager the main window's least size for rows of the given height, so that a
// drag of the frame cuts none of them.
void KeepLeastSize(TForm1& Form, int RowsHeight);
