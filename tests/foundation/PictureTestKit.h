#pragma once
// Pictures and a host form for the picture-control tests.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <string>
#include <vector>

// Saves a bitmap of one colour, with an optional second colour on its right half.
inline void SavePicture(const AnsiString& fileName, int w, int h, TColor left, TColor right)
{
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(left);
  b.Canvas()->FillRect(TRect(0, 0, w / 2, h));
  b.Canvas()->Brush()->SetColor(right);
  b.Canvas()->FillRect(TRect(w / 2, 0, w, h));
  b.SaveToFile(fileName);
}

inline TShiftState Keys(std::initializer_list<TShiftStateItem> items)
{
  TShiftState s;
  for (TShiftStateItem i : items) s << i;
  return s;
}

// Records the pop-up menus shown and picks no item (or the one named).
struct MenuRecorder {
  std::vector<std::vector<AnsiString>> menus;
  std::vector<std::vector<bool>> enabled;
  AnsiString choose;
  TPopupMenuHook old;
  MenuRecorder()
  {
    old = SetPopupMenuHook([this](TPopupMenu& menu, int, int) -> TMenuItem* {
      std::vector<AnsiString> captions;
      std::vector<bool> states;
      TMenuItem* chosen = nullptr;
      for (int i = 0; i < menu.Items()->Count(); ++i) {
        TMenuItem* item = menu.Items()->Items(i);
        captions.push_back(item->Caption());
        states.push_back(item->Enabled());
        if (!choose.empty() && item->Caption() == choose) chosen = item;
      }
      menus.push_back(captions);
      enabled.push_back(states);
      return chosen;
    });
  }
  ~MenuRecorder() { SetPopupMenuHook(old); }
};
