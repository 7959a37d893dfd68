// TForm1: the display keys of the monitor, their appliers and the default style.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "foundation/text/Strings.h"
#include "mainwindow/modes/ModeSets.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Colors.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdint>

namespace {

// The sides as the video panel takes them: 1 left, 2 top, 4 right, 8 bottom.
int SidesOfAnchors(const TAnchors& a)
{
  // The set's bits are passed on unchanged, so left and right together give 1 + 4 = 5.
  return static_cast<int>(a.Bits());
}

// Limits v to 0..hi: with hi 7, 9 becomes 7 and -2 becomes 0.
int Clamp(int v, int hi)
{
  return std::min(std::max(v, 0), hi);
}

const char* OffOn(bool v)
{
  return v ? "On" : "Off";
}

}  // namespace

// Turns the text of one display key into a setting. An empty value selects the key's default
// through the fallback given to each parser, and ApplyDisplaySettings relies on that for keys its
// source lacks. Monitor may be null: the form's own fields are still set and the monitor calls are
// skipped. An index outside the key table is ignored.
void TForm1::ApplyDisplaySetting(int Index, const AnsiString& Value)
{
  if (Index < 0 || Index >= DisplayKeyCount)
    return;
  IMonitor* m = Monitor;
  // The same text is read with two fallbacks. Keys that are on by default use the first result and
  // keys that are off by default the second, so an empty value turns the caret on but the cover
  // off.
  const bool on = StrToOffOn(Value, 1) == 1;
  const bool onDefaultOff = StrToOffOn(Value, 0) == 1;
  switch (Index) {
  case dkMTxShw:
    // Bit 2 of ShowTexts is the main text pane and bit 4 the sub text pane. Each key changes its
    // own bit and keeps the other: with ShowTexts at 6, switching the main text off gives 6 & ~2 =
    // 4.
    SetTextPanes(static_cast<unsigned char>(on ? (ShowTexts | 2) : (ShowTexts & ~2)));
    break;
  case dkMTxFNm: {
    const AnsiString name = Value.empty() ? AnsiString("Comic Sans MS") : Value;
    // The installed font list carries each font's charset in its object pointer. The value 1
    // stands if the list is absent or does not know the name.
    int charset = 1;
    if (InstalledFonts) {
      const int i = InstalledFonts->IndexOf(name);
      if (i >= 0)
        charset = static_cast<int>(reinterpret_cast<std::intptr_t>(InstalledFonts->Objects(i)));
    }
    if (m)
      m->SetMainFontName(name, charset);
    break;
  }
  case dkMTxFSz:
    // The size goes through the combo box, whose change event passes it to the monitor. The size
    // in use is therefore one of the combo's entries, not necessarily the number in the value.
    SelectFontSizeItem(StrToIntDef(Value, 24), cbFontSize);
    break;
  case dkMTxFCl:
  case dkSTxFCl:
    // The display type sets the text colours.
    break;
  case dkSTxShw:
    SetTextPanes(static_cast<unsigned char>(on ? (ShowTexts | 4) : (ShowTexts & ~4)));
    break;
  case dkSTxAln: {
    int a = StrToAlign(Value, 2);
    // The sub text accepts only 1 and 2; another alignment, though valid for the image, falls back
    // to 2.
    if (a != 1 && a != 2)
      a = 2;
    if (m)
      m->SetSubTextAlign(a);
    break;
  }
  case dkSTxFNm:
    if (m)
      m->SetSubFontName(Value.empty() ? AnsiString("ＭＳ Ｐ明朝") : Value);
    break;
  case dkSTxFSz:
    SelectFontSizeItem(StrToIntDef(Value, 20), cbFontSizeSub);
    break;
  case dkImgShw:
    SetImageShow(onDefaultOff);
    break;
  case dkImgAln: {
    int a = StrToAlign(Value, 4);
    // The image accepts all four sides, 1 to 4, and falls back to 4.
    if (a < 1 || a > 4)
      a = 4;
    if (m)
      m->SetImageAlign(a);
    break;
  }
  case dkTxIRat:
    if (m)
      m->SetTextImageRatio(StrToIntDef(Value, 70));
    break;
  case dkMSbRat:
    if (m)
      m->SetMainSubRatio(StrToIntDef(Value, 70));
    break;
  case dkImgMst:
    MasterImageFile = Value;
    break;
  case dkMoWiSt: {
    const int p = StrToWindowPlacement(Value, 2);
    // The form keeps its own copy, which CurrentDisplayValue reports when the monitor gives no
    // answer.
    SetMonitorPlacement(p);
    if (m)
      m->SetWindowPlacement(p);
    break;
  }
  case dkMoWiBd: {
    // With no title open, bounds that are already set are kept. Elements 2 and 3 are the right and
    // bottom edges, and zero in either counts as not yet set.
    if (MonitorBounds[2] != 0 && MonitorBounds[3] != 0 && TitleFileName.empty())
      break;
    const TRect r = TextToRect(Value, TRect(0, 0, 800, 420));
    // The text holds edges while the setter takes a size: "10, 20, 810, 440" becomes width 800 and
    // height 420.
    SetMonitorBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    const TRect again = TextToRect(Value, TRect(0, 0, 800, 420));
    if (m)
      m->SetWindowBounds(again.Left, again.Top, again.Right - again.Left, again.Bottom - again.Top);
    break;
  }
  case dkGTxFSz:
    // Size and name of the grid font are separate keys that share one call. This one passes an
    // empty name and its neighbour a size of 0 for the part it does not carry.
    if (m)
      m->SetGridFont(AnsiString(), StrToIntDef(Value, 20));
    break;
  case dkGTxFNm:
    if (m)
      m->SetGridFont(Value.empty() ? AnsiString("Comic Sans MS") : Value, 0);
    break;
  case dkGTxLMd:
    if (m)
      m->SetListLanguage(StrToLanguageMode(Value, 1));
    break;
  case dkGTxSMm:
    if (m)
      m->SetShowMemo(on);
    break;
  case dkGPicW:
    if (m)
      m->SetGridPictureWidth(StrToIntDef(Value, 100));
    break;
  case dkGPicH:
    if (m)
      m->SetGridMemoHeight(StrToIntDef(Value, 102));
    break;
  case dkCsrShw:
    SetCaret(on);
    break;
  case dkUlnShw:
    SetUnderline(on);
    break;
  case dkMoDisT:
    SetMonitorDisplayType(StrToMonitorStyle(Value, 0));
    break;
  case dkMTxAln:
    SetMainTextAlign(StrToAlignment(Value, 0));
    break;
  case dkMaskOn:
    if (m)
      m->SetMaskOn(onDefaultOff);
    break;
  case dkTrapOn:
    if (m)
      m->SetTrappingOn(onDefaultOff);
    break;
  case dkRecRead:
    RecReadOn = onDefaultOff;
    break;
  case dkBacMus:
    BackMusicOn = onDefaultOff;
    break;
  case dkMTxWid:
    // The field is set before the layout call, which is given no width of its own.
    MainTextWidth = StrToIntDef(Value, 2147483647);
    if (m)
      m->LayoutMainText();
    break;
  case dkMTxInd:
    SetTextIndent(StrToIndentType(Value, 0));
    break;
  case dkCovUp:
    SetCoverUp(onDefaultOff);
    break;
  case dkPullUp:
    SetPullUp(onDefaultOff);
    break;
  case dkOpeBar: {
    // A disc title folder that holds contents.dat forces mode 0, whatever the key says.
    const bool contents = !DiscTitleDir.empty() &&
                          FileExists(IncludeTrailingBackslash(DiscTitleDir) + "contents.dat");
    SetOperationBarMode(contents ? 0 : StrToOffOnFull(Value, 0));
    break;
  }
  case dkAsText:
    SetAsText(onDefaultOff);
    break;
  case dkVHidSt:
    if (m)
      m->SetCropSides(SidesOfAnchors(TextToAnchors(Value, TAnchors())));
    break;
  case dkVHidRt: {
    const TRect r = TextToRect(Value, TRect(0, 0, 0, 0));
    // Here the four numbers are passed as they stand, without the change to width and height that
    // the window bounds need.
    if (m)
      m->SetCropRect(r.Left, r.Top, r.Right, r.Bottom);
    break;
  }
  case dkVHidFx:
    if (m)
      m->SetFixedCropSides(SidesOfAnchors(TextToAnchors(Value, TAnchors())));
    break;
  case dkVHidIn:
    if (m)
      m->SetHideInFlag(SidesOfAnchors(TextToAnchors(Value, TAnchors())));
    break;
  case dkComShw:
    SetEESOrder(Value);
    break;
  case dkMutTag: {
    TStringList names;
    names.SetCommaText(Value);
    if (m) {
      m->SetPinpointMute(names.CommaText());
      // If the new list leaves no mute in force, the volume-off state is lifted, so that silence
      // begun under earlier tags does not outlast them.
      if (!m->PinpointMuteOn())
        m->SetVolumeOff(false);
    }
    break;
  }
  case dkColTag: {
    TStringList items, colours;
    items.SetCommaText(Value);
    // The list alternates name and colour. An odd last item has no partner and is dropped: five
    // items give 5 / 2 = 2 pairs.
    const int pairs = items.Count() / 2;
    // The colour travels in the object pointer of its name. In "a,255,b,x" the name a gets 255,
    // and b gets the fallback 536870912 because x is no number.
    for (int i = 0; i < pairs; ++i)
      colours.AddObject(items[2 * i], reinterpret_cast<void*>(static_cast<std::intptr_t>(
                                          StrToIntDef(items[2 * i + 1], 536870912))));
    if (m)
      m->SetPinpointColors(colours);
    break;
  }
  case dkImgZom:
    SetImageZoom(StrToIntDef(Value, 1));
    break;
  case dkSlider:
    TitleSliderOn = onDefaultOff;
    break;
  case dkSliderType:
    // The three slider settings are clamped instead of rejected, so a type of 9 becomes 7.
    SetSliderType(Clamp(StrToIntDef(Value, 0), 7));
    break;
  case dkSliderDir:
    SetSliderDir(Clamp(StrToIntDef(Value, 0), 5));
    break;
  case dkSliderTempo:
    SetSliderTempo(Clamp(StrToIntDef(Value, 0), 4));
    break;
  default:
    break;
  }
}

// Applies every key in table order, not just those found in Source, so nothing from an earlier
// title is left over: a missing key goes in as an empty value and takes its default. Applied, if
// given, ends with one line per key, those with empty values included. A null Source changes
// nothing, not even Applied.
void TForm1::ApplyDisplaySettings(const TStringList* Source, TStringList* Applied)
{
  if (!Source)
    return;
  // The source may be the list that receives the applied lines.
  TStringList source;
  source.Assign(*Source);
  if (Applied)
    Applied->Clear();
  for (int k = 0; k < DisplayKeyCount; ++k) {
    const AnsiString key = DisplayKeys[static_cast<std::size_t>(k)];
    AnsiString value;
    // The first line with the name wins, ignoring case; a later duplicate has no effect.
    for (int i = 0; i < source.Count(); ++i)
      if (SameText(source.Names(i), key)) {
        value = source.ValueFromIndex(i);
        break;
      }
    ApplyDisplaySetting(k, value);
    if (Applied)
      Applied->Add(key + "=" + value);
  }
  Application->ProcessMessages();
}

// Sets the built-in style by direct calls, then refills DefaultDisplayKeys, which the state dialog
// compares against and can apply. Defaults are written in three places: these calls, the lines
// below and the fallbacks in ApplyDisplaySetting. Whoever changes one must check the others.
void TForm1::SetDefaultDisplayStyle()
{
  SetTextPanes(0);
  SetTextPanes(2);
  if (Monitor) {
    Monitor->SetMainFontName("Comic Sans MS", 1);
    Monitor->SetMainFontSize(24);
  }
  // Adds the sub text to what is already shown: 2 | 4 = 6.
  SetTextPanes(static_cast<unsigned char>(ShowTexts | 4));
  if (Monitor) {
    Monitor->SetSubTextAlign(2);
    Monitor->SetSubFontName("ＭＳ Ｐ明朝");
    Monitor->SetSubFontSize(20);
  }
  SetImageShow(false);
  if (Monitor) {
    Monitor->SetImageAlign(4);
    Monitor->SetTextImageRatio(70);
    Monitor->SetMainSubRatio(70);
    Monitor->SetGridFont("ＭＳ Ｐゴシック", 20);
  }
  SetImageZoom(1);
  SetCaret(true);
  SetUnderline(true);
  MainTextWidth = 2147483647;
  RecReadOn = false;
  SetMonitorDisplayType(0);
  SetMainTextAlign(0);
  // The tag lists are emptied too, or the mutes and colours of the previous title would carry
  // over.
  if (Monitor) {
    Monitor->SetMaskOn(false);
    Monitor->SetTrappingOn(false);
    Monitor->SetPinpointMute(AnsiString());
    Monitor->SetPinpointColors(TStringList());
  }
  SetEESOrder("JE");
  SetCoverUp(false);
  SetPullUp(false);
  // Cleared first, so that a second call does not double the lines.
  DefaultDisplayKeys->Clear();
  // The names must match DisplayKeys, since the lines are looked up by name. A line such as
  // "ImgMst=" states that the default is empty.
  const char* const lines[] = {
      "MTxShw=On",
      "MTxFNm=Comic Sans MS",
      "MTxFSz=24",
      "MTxFCl=clWindowText",
      "STxShw=On",
      "STxAln=alBottom",
      "STxFNm=ＭＳ Ｐ明朝",
      "STxFSz=20",
      "STxFCl=clWindowText",
      "ComShw=JE",
      "ImgZom=1",
      "ImgShw=Off",
      "ImgAln=alRight",
      "ImgMst=",
      "TxIRat=70",
      "MSbRat=70",
      "MoWiSt=wsMax",
      "MoWiBd=0, 0, 800, 420",
      "GTxFSz=20",
      "GTxFNm=Comic Sans MS",
      "GTxLMd=lmEnglish",
      "GTxSMm=On",
      "GPicW=100",
      "GPicH=102",
      "CsrShw=On",
      "UlnShw=On",
      "MoDisT=msSystem",
      "MTxAln=taLeftJustify",
      "MTxWid=2147483647",
      "MTxInd=itOrva",
      "MaskOn=Off",
      "TrapOn=Off",
      "RecRead=Off",
      "BacMus=Off",
      "CovUp=Off",
      "PullUp=Off",
      "Slider=Off",
      "SliderType=0",
      "SliderDir=0",
      "SliderTempo=0",
      "OpeBar=Off",
      "AsText=Off",
      "VHidSt=",
      "VHidRt=0,0,0,0",
      "VHidFx=",
      "VHidIn=",
      "MutTag=",
      "ColTag=",
  };
  for (const char* line : lines)
    DefaultDisplayKeys->Add(line);
}

// Selects the first entry that is at least Size, which needs the entries in ascending order. With
// 18, 24 and 36, a size of 20 gives 24 and 40 gives 36. An empty combo is left alone and no event
// runs.
void TForm1::SelectFontSizeItem(int Size, TComboBox* Combo)
{
  const int count = Combo->Items()->Count();
  if (count == 0)
    return;
  // A size above the largest entry takes the largest, so that what is collected later is not
  // the smallest size.
  int index = count - 1;
  for (int i = 0; i < count; ++i)
    if (StrToIntDef(Combo->Items()->Strings(i), 0) >= Size) {
      index = i;
      break;
    }
  Combo->SetItemIndex(index);
  // The handler is called by hand, because it is what carries the size to the monitor.
  if (Combo->OnChange)
    Combo->OnChange(Combo);
}

// Reads the number from the selected entry; without a selection the monitor keeps its size.
void TForm1::cbFontSizeChange(TObject*)
{
  if (Monitor && cbFontSize->ItemIndex() >= 0)
    Monitor->SetMainFontSize(
        StrToIntDef(cbFontSize->Items()->Strings(cbFontSize->ItemIndex()), 24));
}

void TForm1::cbFontSizeSubChange(TObject*)
{
  if (Monitor && cbFontSizeSub->ItemIndex() >= 0)
    Monitor->SetSubFontSize(
        StrToIntDef(cbFontSizeSub->Items()->Strings(cbFontSizeSub->ItemIndex()), 20));
}

// Styles 1 and 2 bring their own colours; every other value gets the system colours and a border.
void TForm1::SetMonitorDisplayType(int Style)
{
  MonitorStyle = Style;
  unsigned splitter = clSilver, editor = clWindow, text = clWindowText, window = clBtnFace;
  bool border = true;
  if (Style == 1) {
    // These literals have blue in the high byte, as Windows colours do, so 0x800000 is a dark blue
    // text.
    splitter = 0xF2CFAA;
    editor = 0xFAE5CE;
    text = 0x800000;
    border = false;
  } else if (Style == 2) {
    splitter = 0x231313;
    editor = 0x131313;
    text = 0xFFFF80;
    window = 0x131313;
    border = false;
  }
  if (Monitor) {
    Monitor->SetDisplayColours(splitter, editor, text, window, border, Style != 2,
                               IsHistoryFileMode(UsingMode));
    // The text is drawn again in the new colours.
    Monitor->RefreshMainText();
  }
}

void TForm1::SetMainTextAlign(int Alignment)
{
  MainTextAlign = Alignment;
  if (Monitor)
    Monitor->SetMainTextAlign(Alignment);
}

// The monitor is told the value every time, but the main text is drawn again only on a real
// change. The comparison must therefore come before the field is overwritten.
void TForm1::SetPullUp(bool Value)
{
  const bool changed = Value != PullUpOn;
  PullUpOn = Value;
  if (Monitor) {
    Monitor->SetPullUp(Value);
    if (changed)
      Monitor->RefreshMainText();
  }
}

void TForm1::SetCoverUp(bool Value)
{
  // Compared before the field changes, as in SetPullUp, to spare a needless redraw.
  const bool changed = Value != CoverUpOn;
  CoverUpOn = Value;
  if (Monitor) {
    Monitor->SetCoverUp(Value);
    if (changed)
      Monitor->RefreshMainText();
  }
}

void TForm1::SetUnderline(bool Value)
{
  UnderlineOn = Value;
  if (Monitor)
    Monitor->SetUnderlineButton(Value);
}

void TForm1::SetTextIndent(int Type)
{
  TextIndent = Type;
  if (Monitor)
    Monitor->SetTextIndent(Type);
}

// Only stores the value, which CurrentDisplayValue reports; the monitor is not told here.
void TForm1::SetImageZoom(int Zoom)
{
  ImageZoom = Zoom;
}

void TForm1::SetAsText(bool Value)
{
  AsTextOn = Value;
}

// Takes a size but stores edges: 100, 50, 800, 420 is kept as 100, 50, 900, 470.
// CurrentDisplayValue builds its rectangle straight from these four numbers.
void TForm1::SetMonitorBounds(int Left, int Top, int Width, int Height)
{
  MonitorBounds[0] = Left;
  MonitorBounds[1] = Top;
  MonitorBounds[2] = Left + Width;
  MonitorBounds[3] = Top + Height;
}

// The reverse of ApplyDisplaySetting: gives a key's present state as text. An empty result means
// there is nothing to report, and the state dialog then leaves the key out.
AnsiString TForm1::CurrentDisplayValue(int Index)
{
  // The monitor is asked first. Some keys prefer its answer and use the form's field only if it is
  // empty; others always use the field.
  const AnsiString shown = Monitor ? Monitor->DisplayValue(Index) : AnsiString();
  auto combo = [](TComboBox* c) {
    return c->ItemIndex() >= 0 ? c->Items()->Strings(c->ItemIndex()) : AnsiString();
  };
  switch (Index) {
  case dkMTxFSz:
    return combo(cbFontSize);
  case dkSTxFSz:
    return combo(cbFontSizeSub);
  case dkImgShw:
    return shown.empty() ? AnsiString(OffOn(ImageShow)) : shown;
  case dkImgMst:
    return MasterImageFile;
  case dkMoWiSt:
    return shown.empty() ? AnsiString(WindowPlaceNames[std::clamp(MonitorPlacement, 0, 3)]) : shown;
  case dkMoWiBd:
    return shown.empty() ? RectToText(TRect(MonitorBounds[0], MonitorBounds[1], MonitorBounds[2],
                                            MonitorBounds[3]))
                         : shown;
  case dkCsrShw:
    return OffOn(CaretOn);
  case dkUlnShw:
    return OffOn(UnderlineOn);
  case dkMoDisT:
    // The clamp keeps an unexpected number inside the name table: a style of 5 is reported as
    // entry 2.
    return DisplayTypeNames[std::clamp(MonitorStyle, 0, 2)];
  case dkMTxAln:
    return TextAlignmentNames[std::clamp(MainTextAlign, 0, 2)];
  case dkTrapOn:
    // A visible monitor gives its live state. Otherwise the value stored in the title's header is
    // reported, or nothing without a package.
    if (Monitor && Monitor->IsMonitorVisible())
      return OffOn(Monitor->IsTrappingOn());
    return Package ? Package->GetHeaderValue("TrapOn") : AnsiString();
  case dkRecRead:
    return OffOn(RecReadOn);
  case dkBacMus:
    return OffOn(BackMusicOn);
  case dkMTxWid:
    return IntToStr(MainTextWidth);
  case dkMTxInd:
    return IndentTypeNames[std::clamp(TextIndent, 0, 3)];
  case dkCovUp:
    return OffOn(CoverUpOn);
  case dkPullUp:
    return OffOn(PullUpOn);
  case dkOpeBar:
    return OffOnFullNames[std::clamp(OperationBar, 0, 2)];
  case dkAsText:
    return OffOn(AsTextOn);
  case dkComShw:
    return EESOrder;
  case dkImgZom:
    return IntToStr(ImageZoom);
  case dkSlider:
    return OffOn(SliderOn);
  case dkSliderType:
    return IntToStr(SliderType);
  case dkSliderDir:
    return IntToStr(SliderDir);
  case dkSliderTempo:
    return IntToStr(SliderTempo);
  // The remaining keys are known to the monitor alone, so without one they come back empty.
  default:
    return shown;
  }
}
