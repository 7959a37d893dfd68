#include "platform/gfx/Colors.h"

#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"

#include <cstdio>

namespace {

// The classic Windows palette: every system colour always resolves to these values. The menu
// colour is the ground the pop-up menus are drawn on, so that an entry a program draws itself on
// it sits on the same ground as its neighbours.
constexpr TColor kSysColors[31] = {
  RGB(212, 208, 200),  // scroll bar
  RGB(58, 110, 165),   // desktop
  RGB(10, 36, 106),    // active caption
  RGB(128, 128, 128),  // inactive caption
  RGB(255, 255, 255),  // menu
  RGB(255, 255, 255),  // window
  RGB(0, 0, 0),        // window frame
  RGB(0, 0, 0),        // menu text
  RGB(0, 0, 0),        // window text
  RGB(255, 255, 255),  // caption text
  RGB(212, 208, 200),  // active border
  RGB(212, 208, 200),  // inactive border
  RGB(128, 128, 128),  // application workspace
  RGB(10, 36, 106),    // highlight
  RGB(255, 255, 255),  // highlight text
  RGB(212, 208, 200),  // button face
  RGB(128, 128, 128),  // button shadow
  RGB(128, 128, 128),  // grey text
  RGB(0, 0, 0),        // button text
  RGB(212, 208, 200),  // inactive caption text
  RGB(255, 255, 255),  // button highlight
  RGB(64, 64, 64),     // 3-D dark shadow
  RGB(212, 208, 200),  // 3-D light
  RGB(0, 0, 0),        // tool-tip text
  RGB(255, 255, 225),  // tool-tip background
  RGB(192, 192, 192),  // (unused index)
  RGB(0, 0, 128),      // hot-tracked item
  RGB(166, 202, 240),  // active caption gradient
  RGB(192, 192, 192),  // inactive caption gradient
  RGB(10, 36, 106),    // menu highlight
  RGB(212, 208, 200),  // menu bar
};

struct ColorName {
  TColor color;
  const char* name;
};

// In the order the class library lists them; a colour with two names is found by its first.
constexpr ColorName kNames[] = {
  {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
  {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
  {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
  {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
  {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
  {clMedGray, "clMedGray"},
  {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
  {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
  {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
  {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
  {clGradientActiveCaption, "clGradientActiveCaption"},
  {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
  {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
  {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
  {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"},
  {clInfoText, "clInfoText"}, {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"},
  {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"}, {clNone, "clNone"},
  {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
  {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
};

}  // namespace

TColor GetSysColor(int index)
{
  if (index < 0 || index >= static_cast<int>(sizeof kSysColors / sizeof kSysColors[0]))
    return 0;
  return kSysColors[index];
}

TColor ColorToRGB(TColor color)
{
  return color < 0 ? GetSysColor(color & 0xFF) : color;
}

bool ColorToIdent(TColor color, AnsiString& ident)
{
  for (const ColorName& n : kNames)
    if (n.color == color) {
      ident = n.name;
      return true;
    }
  return false;
}

bool IdentToColor(const AnsiString& ident, TColor& color)
{
  for (const ColorName& n : kNames)
    if (SameText(ident, n.name)) {
      color = n.color;
      return true;
    }
  return false;
}

AnsiString ColorToString(TColor color)
{
  AnsiString name;
  if (ColorToIdent(color, name))
    return name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(color));
  return buf;
}

TColor StringToColor(const AnsiString& s)
{
  TColor c;
  if (IdentToColor(s, c))
    return c;
  return StrToInt(s);
}
