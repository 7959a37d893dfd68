// TdlgMonitor: what the main window hands over for the monitor to show or keep: the panel
// pictures of its look, the sound controls that follow the current media, the widening mark, the
// games' letters and the on-screen keyboard, the grid page's panes, the video crop, the picture
// field lent to another window; and the display values the display-state dialog reads back.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "foundation/data/Consts.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "foundation/text/Strings.h"
#include "monitor/games/AnimeImage.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Anchors.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaVideoPlayer.h"

#include <algorithm>

namespace {

const char* OffOn(bool Value)
{
  return Value ? "On" : "Off";
}

// The crop sides (1 left, 2 top, 4 right, 8 bottom) as the anchor set the display keys name.
AnsiString SidesText(int Sides)
{
  TAnchors anchors;
  for (TAnchorKind side : {akLeft, akTop, akRight, akBottom})
    if (Sides & (1 << side))
      anchors << side;
  return AnchorsToText(anchors);
}

}  // namespace

// ---- the main window's look

void TdlgMonitor::SetPanelPictures(const TBitmap* Title, const TBitmap* Gold, const TBitmap* Flame)
{
  for (TImage* image : {imDicPanel, imBtnDictate, imBtnMonitor, imTelop}) {
    if (!image)
      continue;
    if (Title)
      image->Picture()->Assign(*Title);
    else
      image->Picture()->SetGraphic(nullptr);
  }
  for (TCoolBar* bar : {cbImageBoard, cbTextBoard, cbTextColor, cbKey})
    if (bar)
      bar->SetBitmap(Gold);
  if (cbTextBoardOn)
    cbTextBoardOn->SetBitmap(Flame);
}

// ---- sound controls and the widening mark

void TdlgMonitor::SetSoundControlsEnabled(bool Value)
{
  // Without a media number there is no sound to turn up, pause at or stretch.
  for (TAction* action : {acVolumeOff, acVolDown, acVolUp, acShowWave})
    if (action)
      action->SetEnabled(Value);
  for (TControl* control : {static_cast<TControl*>(tbVolume), static_cast<TControl*>(sbAutoPause),
                            static_cast<TControl*>(sbNobashi), static_cast<TControl*>(sbPIPause),
                            static_cast<TControl*>(sbPIVariable), static_cast<TControl*>(sbPISlow),
                            static_cast<TControl*>(sbPINormal), static_cast<TControl*>(sbPIRapid),
                            static_cast<TControl*>(sbPIOff), static_cast<TControl*>(sb3Beats),
                            static_cast<TControl*>(pnPlayInterval),
                            static_cast<TControl*>(pnContCnter), static_cast<TControl*>(pnContCnt)})
    if (control)
      control->SetEnabled(Value);
}

void TdlgMonitor::SetWideningMark(bool Value)
{
  if (!sbAutoPause || !MainWindow)
    return;
  if (Value) {
    TBitmap glyph;
    if (TImageList* images = MainWindow->TitleImages())
      if (images->GetBitmap(74, &glyph))
        sbAutoPause->SetGlyph(&glyph);
  } else if (const TBitmap* plain = MainWindow->ButtonGlyph("sbCDTrackBtn")) {
    sbAutoPause->SetGlyph(plain);
  }
}

// ---- the games' letters and the on-screen keyboard

void TdlgMonitor::SetDecoyCount(int Count)
{
  if (BalloonBoard)
    BalloonBoard->DecoyCount = Count;
}

void TdlgMonitor::SetKeyboardStyle(bool Children, bool LowerCase)
{
  if (!VirtualKeyBoard)
    return;
  VirtualKeyBoard->ChildFont = Children;
  // The case setter draws the keys again in the typeface just chosen.
  VirtualKeyBoard->SetLowerCase(LowerCase);
}

bool TdlgMonitor::KeyboardChildren() const
{
  return VirtualKeyBoard && VirtualKeyBoard->ChildFont;
}

bool TdlgMonitor::KeyboardLowerCase() const
{
  return VirtualKeyBoard && VirtualKeyBoard->LowerCase;
}

// ---- the grid page's panes

void TdlgMonitor::SetGridPictureWidth(int Width)
{
  if (pnGridImage)
    pnGridImage->SetWidth(Width);
}

void TdlgMonitor::SetGridMemoHeight(int Height)
{
  if (pnGridMemo)
    pnGridMemo->SetHeight(Height);
}

// ---- the video crop

void TdlgMonitor::SetCropSides(int Sides)
{
  if (VideoPanel)
    VideoPanel->SetCropSides(static_cast<std::uint8_t>(Sides & 15));
}

void TdlgMonitor::SetCropRect(int Left, int Top, int Right, int Bottom)
{
  if (VideoPanel)
    VideoPanel->SetCropRect(TRect(Left, Top, Right, Bottom));
}

void TdlgMonitor::SetFixedCropSides(int Sides)
{
  if (VideoPanel)
    VideoPanel->SetFixedCropSides(static_cast<std::uint8_t>(Sides & 15));
}

void TdlgMonitor::SetHideInFlag(int Sides)
{
  if (VideoPanel)
    VideoPanel->SetHideInFlag(static_cast<std::uint8_t>(Sides & 15));
}

// ---- the display values the monitor keeps

AnsiString TdlgMonitor::DisplayValue(int Key) const
{
  switch (Key) {
  case dkMTxShw:
    return pnMainBase ? OffOn(pnMainBase->Visible()) : "";
  case dkMTxFNm:
    return MainEdit ? MainEdit->Font()->Name() : "";
  case dkMTxFCl:
    return MainEdit ? ColorToText(MainEdit->Font()->Color()) : "";
  case dkSTxShw:
    return pnSubText ? OffOn(pnSubText->Visible()) : "";
  case dkSTxAln:
    return AlignmentNames[static_cast<std::size_t>(std::clamp(SubTextAlign, 0, 5))];
  case dkSTxFNm:
    return SubEdit ? SubEdit->Font()->Name() : "";
  case dkSTxFCl:
    return SubEdit ? ColorToText(SubEdit->Font()->Color()) : "";
  case dkImgShw:
    // Off its monitor page the picture pane says nothing: the main window's own flag holds.
    if (pcTopMonitor && pcTopMonitor->ActivePage() == tsMonitor && pnImage)
      return OffOn(pnImage->Visible());
    return "";
  case dkImgAln:
    return AlignmentNames[static_cast<std::size_t>(std::clamp(ImageAlign, 0, 5))];
  case dkTxIRat:
    return IntToStr(TextImageRatio);
  case dkMSbRat:
    return IntToStr(MainSubRatio);
  case dkMoWiSt:
    return WindowPlaceNames[static_cast<std::size_t>(std::clamp(WindowPlacement, 0, 3))];
  case dkMoWiBd:
    // Kept as left, top, width and height, as the key is read back.
    return RectToText(TRect(WindowLeft, WindowTop, WindowWidth, WindowHeight));
  case dkGTxFSz:
    return StringGrid1 ? IntToStr(StringGrid1->Font()->Size()) : "";
  case dkGTxFNm:
    return StringGrid1 ? StringGrid1->Font()->Name() : "";
  case dkGTxLMd:
    return LanguageModeNames[static_cast<std::size_t>(std::clamp(ListLanguage, 0, 2))];
  case dkGTxSMm:
    return OffOn(ShowMemo);
  case dkGPicW:
    return pnGridImage ? IntToStr(pnGridImage->Width()) : "";
  case dkGPicH:
    return pnGridMemo ? IntToStr(pnGridMemo->Height()) : "";
  case dkMaskOn:
    return OffOn(MasksOn);
  case dkVHidSt:
    return VideoPanel ? SidesText(VideoPanel->CropSides()) : "";
  case dkVHidRt:
    return VideoPanel ? RectToText(VideoPanel->CropRect()) : "";
  case dkVHidFx:
    return VideoPanel ? SidesText(VideoPanel->FixedCropSides()) : "";
  case dkVHidIn:
    return VideoPanel ? SidesText(VideoPanel->HideInFlag()) : "";
  case dkMutTag:
    return MuteTags;
  case dkColTag: {
    if (!ColorTags)
      return "";
    TStringList pairs;
    for (int i = 0; i < ColorTags->Count(); ++i) {
      pairs.Add((*ColorTags)[i]);
      pairs.Add(IntToStr(ListInt(ColorTags->Objects(i))));
    }
    return pairs.CommaText();
  }
  default:
    return "";
  }
}

// ---- the picture field

bool TdlgMonitor::PointerOverPicture() const
{
  if (!pnImage || !pnImage->Showing() || !Mouse)
    return false;
  const TPoint at = pnImage->ScreenToClient(Mouse->CursorPos());
  return at.x >= 0 && at.y >= 0 && at.x < pnImage->Width() && at.y < pnImage->Height();
}

void TdlgMonitor::LendPictureField(TWinControl* Host)
{
  if (!PictureField)
    return;
  if (Host) {
    if (!PictureFieldLent)
      LentFieldLock = PictureField->DisableSelectFixedOnOff();
    PictureFieldLent = true;
    PictureField->SetDisableSelectFixedOnOff(false);
    PictureField->SetParentWithToolBar(Host);
    PictureField->SetAlign(alClient);
    PictureField->SetVisible(true);
    return;
  }
  if (!PictureFieldLent)
    return;
  PictureFieldLent = false;
  ReturnPictureField();
  PictureField->SetDisableSelectFixedOnOff(LentFieldLock);
}
