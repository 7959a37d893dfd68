// TdlgMonitor: reading aids, text tools, title switching, pointer events, the writing board,
// trapping and sound off.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/ui/Buttons.h"

void TdlgMonitor::BuildTools()
{}

void TdlgMonitor::ColorizeTagRanges(TNewEdit*, TPlayCards*, int, int)
{}

void TdlgMonitor::RefreshMainText()
{}

void TdlgMonitor::acCoverUpExecute(TObject*)
{}

void TdlgMonitor::acPullUpExecute(TObject*)
{}

void TdlgMonitor::SetPinpointColorize(bool)
{}

void TdlgMonitor::tbDialogColorizeClick(TObject*)
{}

void TdlgMonitor::SetPinpointMute(bool)
{}

void TdlgMonitor::tbDialogMuteClick(TObject*)
{}

void TdlgMonitor::ApplyPinpointMute(int)
{}

void TdlgMonitor::ShowReadingSpeed()
{}

void TdlgMonitor::ApplyTextStyle(TNewEdit*, int)
{}

void TdlgMonitor::miCopyMainClick(TObject*)
{}

void TdlgMonitor::miCopySubClick(TObject*)
{}

void TdlgMonitor::miCopyMainWordClick(TObject*)
{}

void TdlgMonitor::miSearchExamplesClick(TObject*)
{}

void TdlgMonitor::sbSearchClick(TObject*)
{}

void TdlgMonitor::SearchExamples(const AnsiString&)
{}

void TdlgMonitor::pmMainTextPopup(TObject*)
{}

void TdlgMonitor::pmSubTextPopup(TObject*)
{}

void TdlgMonitor::pmToolsPopup(TObject*)
{}

void TdlgMonitor::sbTrappingGapClick(TObject*)
{}

void TdlgMonitor::acShowBoardExecute(TObject*)
{}

void TdlgMonitor::SetPictureBoardOn(bool)
{}

void TdlgMonitor::tbImageBoardClearClick(TObject*)
{}

void TdlgMonitor::tbImageBoardUndoClick(TObject*)
{}

void TdlgMonitor::tbImageBoardRedoClick(TObject*)
{}

void TdlgMonitor::acBoardUndoExecute(TObject*)
{}

void TdlgMonitor::acBoardRedoExecute(TObject*)
{}

void TdlgMonitor::pmPenWidthPopup(TObject*)
{}

void TdlgMonitor::ShowPenColorMark(TColor)
{}

void TdlgMonitor::ShowMarkerColorMark(TColor)
{}

void TdlgMonitor::tbVolumeChange(TObject*)
{}

void TdlgMonitor::SwitchTitle(const AnsiString&)
{}

void TdlgMonitor::TitleMenuItemClick(TObject*)
{}

void TdlgMonitor::sbTitlePlayClick(TObject*)
{}

void TdlgMonitor::HistoryItemClick(TObject*)
{}

void TdlgMonitor::sbAutoPlayTitleClick(TObject*)
{}

void TdlgMonitor::tbRepeatThisTitleClick(TObject*)
{}

void TdlgMonitor::sbTitleMemoOpenClick(TObject*)
{}

void TdlgMonitor::pmMemoPopup(TObject*)
{}

void TdlgMonitor::sbHelpClick(TObject*)
{}

void TdlgMonitor::sbHelpDicClick(TObject*)
{}

void TdlgMonitor::sbPointHelpClick(TObject*)
{}

void TdlgMonitor::sbHowToUseClick(TObject*)
{}

void TdlgMonitor::MainEditMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::MainEditMouseMove(TObject*, TShiftState, int, int)
{}

void TdlgMonitor::acWindCenterExecute(TObject*)
{}

void TdlgMonitor::tsMonitorResize(TObject*)
{}

void TdlgMonitor::pnText1Resize(TObject*)
{}

void TdlgMonitor::pnMainTextResize(TObject*)
{}

void TdlgMonitor::miPenWidthDrawItem(TObject*, TCanvas*, const TRect&, bool)
{}

void TdlgMonitor::miPenWidthClick(TObject*)
{}

void TdlgMonitor::miSubFontMinClick(TObject*)
{}

void TdlgMonitor::miSubFontGothClick(TObject*)
{}

void TdlgMonitor::miSubFontMaruGoClick(TObject*)
{}

void TdlgMonitor::sbNobashiClick(TObject*)
{}

void TdlgMonitor::EscapePressed()
{}

void TdlgMonitor::SizeFeedbackPictures(bool)
{}

void TdlgMonitor::tbSliderClick(TObject*)
{}

void TdlgMonitor::ShowSliderSettings()
{}

void TdlgMonitor::SetGameFontSize(int)
{}

void TdlgMonitor::acExtraBoardExecute(TObject*)
{}

void TdlgMonitor::ShowTextBoardBar(bool)
{}

void TdlgMonitor::SetCtrlPenColor(TColor)
{}

void TdlgMonitor::SetShiftPenColor(TColor)
{}

void TdlgMonitor::pnPenColorClick(TObject*)
{}

void TdlgMonitor::sbPenColorTextClick(TObject*)
{}

void TdlgMonitor::sbBoardRectColorClick(TObject*)
{}

void TdlgMonitor::BoardModeChanged(TObject*)
{}

void TdlgMonitor::acBoardRectangleOnceExecute(TObject*)
{}

void TdlgMonitor::acBoardRectangleSeqExecute(TObject*)
{}

void TdlgMonitor::acBoardToPenExecute(TObject*)
{}

void TdlgMonitor::acBoardUndoRectExecute(TObject*)
{}

void TdlgMonitor::acBoardRedoRectExecute(TObject*)
{}

void TdlgMonitor::acBoardRectClearExecute(TObject*)
{}

void TdlgMonitor::acBoardZoomUpExecute(TObject*)
{}

void TdlgMonitor::acBoardZoomDownExecute(TObject*)
{}

void TdlgMonitor::tbImageBoardSmallClick(TObject*)
{}

void TdlgMonitor::tbImageBoardBigClick(TObject*)
{}

void TdlgMonitor::cbImageBoardMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::cbTextBoardMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::cbTextColorMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::cbTextBoardOnMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::acTrappingOnOffExecute(TObject*)
{}

void TdlgMonitor::ApplyTrapping(TNewEdit*, TPlayCards*, bool, int, int)
{}

void TdlgMonitor::pmTrappingPopup(TObject*)
{}

void TdlgMonitor::TrapLettersMenuClick(TObject*)
{}

void TdlgMonitor::SetTrapLetters(int)
{}

void TdlgMonitor::SetTrapReverse(bool)
{}

void TdlgMonitor::SetTrapHighlight(bool)
{}

void TdlgMonitor::SetTrapHide(bool)
{}

void TdlgMonitor::acTrappingReverseExecute(TObject*)
{}

void TdlgMonitor::acTrappingHighlightExecute(TObject*)
{}

void TdlgMonitor::acTrappingHideExecute(TObject*)
{}

void TdlgMonitor::SetVolumeOff(bool)
{}

void TdlgMonitor::acVolumeOffExecute(TObject*)
{}

void TdlgMonitor::PictureFieldClick(TObject*)
{}

void TdlgMonitor::acShowBtnBarExecute(TObject*)
{}

void TdlgMonitor::acMaskStringExecute(TObject*)
{}

void TdlgMonitor::C1Click(TObject*)
{}

void TdlgMonitor::U3Click(TObject*)
{}

void TdlgMonitor::N20Click(TObject*)
{}

void TdlgMonitor::B5Click(TObject*)
{}

void TdlgMonitor::L6Click(TObject*)
{}

void TdlgMonitor::C3Click(TObject*)
{}

void TdlgMonitor::acLineSpaceNormalExecute(TObject*)
{}

void TdlgMonitor::acLineSpaceMiddleExecute(TObject*)
{}

void TdlgMonitor::acLineSpaceWideExecute(TObject*)
{}

void TdlgMonitor::SetLineSpacing(TNewEdit*, int)
{}

void TdlgMonitor::acOrangeExecute(TObject*)
{}

void TdlgMonitor::acTextColorExecute(TObject*)
{}

void TdlgMonitor::tbTextColorCloseClick(TObject*)
{}

void TdlgMonitor::MainEditSelectionChange(TObject*)
{}

void TdlgMonitor::acPlaySelectExecute(TObject*)
{}

void TdlgMonitor::acSelectVoiceExecute(TObject*)
{}

void TdlgMonitor::tbSelPosChange(TObject*)
{}

void TdlgMonitor::sbMenuClick(TObject*)
{}

void TdlgMonitor::ContentsItemClick(TObject*)
{}

void TdlgMonitor::SpeedButton1Click(TObject*)
{
  // Every word taken is given back, the last first; each step disables the button when no
  // saved answer is left.
  while (sbWordInputBack && sbWordInputBack->Enabled())
    sbWordInputBackClick(sbWordInputBack);
}

void TdlgMonitor::acMsgStopExecute(TObject*)
{}
