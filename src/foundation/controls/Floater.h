#pragma once
// Lets the main window's phrase-list pages float in a window of their own and dock back into
// their home panel.
#include "platform/classes/Object.h"
#include "platform/gfx/Types.h"
#include "platform/text/AnsiString.h"

class TWinControl;
class TPanel;
class TForm;

class TFloater : public TObject {
public:
  TFloater() = default;
  ~TFloater() override;

  bool Floating = false;
  TRect FloatRect;              // screen pixels; a bottom of 0: not yet known
  TPanel* HomePanel = nullptr;  // takes docking only while the pages dock back
  TWinControl* Pages = nullptr;
  AnsiString Caption;
  int FloatWidth = 0;
  // The least client size of the floating window: a window the user drags smaller than the pages
  // need keeps their controls and its own title bar within reach.
  int LeastWidth = 0;
  int LeastHeight = 0;

  void SetFloating(bool Value);
  void ToggleFloating() { SetFloating(!Floating); }
  void DockBack() { SetFloating(false); }
  // The window that hosts the floating pages; nullptr while docked.
  TForm* FloatingWindow() const { return host_; }

private:
  TForm* host_ = nullptr;
};
