// TdlgMonitor: switching to another title, the title menu, link page, title play, memo and help
// buttons.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/ui/Buttons.h"

void TdlgMonitor::BuildTitles()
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
