// TdlgMonitor: copying, example search, the pop-up menus, the board buttons, pen width and colour
// marks, the volume bar; the writing board, markers, pen colours and picture zoom.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/ui/Buttons.h"

void TdlgMonitor::BuildBoard()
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
