// TForm1: small helpers of the title page: the pointer over the monitor's picture, the fonts of
// the monitor's text boxes, the disc's link and how-to pages, folder commands, the screen board,
// the window's showing and the newest-version download.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Clock.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMonitor.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

// ---- the pointer over the monitor's picture ---------------------------------------------------

void TForm1::SetCursorHidden(bool Value)
{
  if (CursorHideBusy)
    return;
  TReentryGuard busy(CursorHideBusy);
  if (!Value) {
    CursorResting = false;
    if (CursorHidden) {
      CursorHidden = false;
      Screen->SetCursor(crDefault);
    }
    return;
  }
  if (CursorHidden)
    return;
  const unsigned now = GetTickCount();
  if (!CursorResting) {
    CursorResting = true;
    CursorRestTick = now;
    return;
  }
  if (now - CursorRestTick > 3000) {
    Screen->SetCursor(crNone);
    CursorHidden = true;
  }
}

// ---- the fonts of the monitor's text boxes ----------------------------------------------------

void TForm1::ApplyMonitorFont(const AnsiString& Box, TFont* Font)
{
  if (Monitor && Font)
    Monitor->SetBoxFont(Box, *Font);
}

void TForm1::FontDialog1Apply(TObject*)
{
  TFont* font = FontDialog1->Font();
  for (const char* box : {"Form", "MainEdit", "AnswerEdit", "LightDictate"})
    ApplyMonitorFont(box, font);
}

namespace {

// The font dialog over one of the monitor's boxes, opened on that box's font with its size held
// (a text's size is set by the size list), OnApply called by its Apply button; true when it was
// closed with OK.
bool ExecuteBoxFontDialog(TFontDialog* Dialog, IMonitor* Monitor, const AnsiString& Box,
                          const TNotifyEvent& OnApply)
{
  TFont font;
  if (Monitor)
    Monitor->GetBoxFont(Box, font);
  Dialog->SetFont(&font);
  Dialog->SetMinFontSize(font.Size());
  Dialog->SetMaxFontSize(font.Size());
  Dialog->OnApply = OnApply;
  const bool ok = Dialog->Execute();
  Dialog->SetMinFontSize(0);
  Dialog->SetMaxFontSize(0);
  return ok;
}

}  // namespace

void TForm1::acFontExecute(TObject*)
{
  // The face and the style change here; the size is the text's own, set by the size list.
  if (ExecuteBoxFontDialog(FontDialog1, Monitor, "MainEdit", [this](TObject* s) { FontDialog1Apply(s); }))
    FontDialog1Apply(FontDialog1);
}

void TForm1::acFontSubExecute(TObject*)
{
  // Only the face changes here: the size stays the one the sub text has.
  if (ExecuteBoxFontDialog(FontDialog1, Monitor, "SubEdit", [this](TObject* s) { FontDialog1Apply(s); }))
    ApplyMonitorFont("SubEdit", FontDialog1->Font());
}

// ---- the disc's pages --------------------------------------------------------------------------

AnsiString TForm1::FindLinkTextFile(char Drive)
{
  const AnsiString root = AnsiString(1, Drive) + ":\\";
  LinksFolder = root + "links\\";
  AnsiString file = root + "links\\index.html";
  if (FileExists(file))
    return file;
  file = GetVirtualCDPath(DiscFolder, Drive) + "links\\index.html";
  if (FileExists(file))
    return file;
  if (DiscGuides && DiscGuides->Count() == 1)
    return ExtractFilePath(DiscGuides->Strings(0)) + "links\\index.html";
  return AnsiString();
}

void TForm1::OpenLinkText(const AnsiString& Anchor)
{
  if (CurrentDriveState != dsQuodisc && CurrentDriveState != dsVirtualCD)
    return;
  const AnsiString file = FindLinkTextFile(CurrentDrive);
  if (!file.empty())
    OpenHtmlFile(file, Anchor, this);
}

AnsiString TForm1::FindHowToUseFile(char Drive)
{
  const AnsiString root = AnsiString(1, Drive) + ":\\";
  if (FileExists(root + "この作品の使い方.html"))
    return root + "この作品の使い方.html";
  if (FileExists(root + "ReadMe.exe"))
    return root + "ReadMe.exe";
  if (DiscGuides && DiscGuides->Count() == 1 && FileExists(DiscGuides->Strings(0)))
    return DiscGuides->Strings(0);
  return AnsiString();
}

// ---- the title list's buttons and flags --------------------------------------------------------

void TForm1::SetTitleSelectionState(int State)
{
  TitleSelectionState = State;
  if (tbOpenSeleTitles)
    tbOpenSeleTitles->SetEnabled(State == 0 || State == 2);
  if (tbPlayTitle)
    tbPlayTitle->SetEnabled(State == 0 || State == 1);
}

bool TForm1::HasSpeakers()
{
  return Package && CountTAGCards(Package->Cards) > 0;
}

void TForm1::SetRepeatTitle(bool Value)
{
  RepeatTitle = Value;
  if (Monitor)
    Monitor->SetRepeatTitleButton(Value);
}

void TForm1::T9Click(TObject*)
{
  TListItem* row = lvTitles->Selected();
  if (!row || !row->SubItems() || row->SubItems()->Count() < 4)
    return;
  const AnsiString file = IncludeTrailingBackslash(TitleListFolder) + row->SubItems()->Strings(3);
  ShellOpenDocument(ExtractFileDir(file));
}

void TForm1::vcdV1Click(TObject*)
{
  ShellOpenDocument(ExcludeTrailingBackslash(GetVirtualCDPath(DiscFolder, CurrentDrive)));
}

void TForm1::pnSelTitlesResize(TObject*)
{
  if (TitleViewStyle == 0 && lvTitles->Columns()->Count() > 0)
    lvTitles->Columns()->Items(0)->SetWidth(lvTitles->ClientWidth());
}

void TForm1::sbKavrelClick(TObject*)
{
  // The screen board is a program of its own: it is never started from here, and no other
  // program's window is raised; the user hears that it is not at hand.
  const AnsiString program = "..\\Kavrel\\Kavrelp.exe";
  if (FileExists(program) && !ShellOpenDocument(program))
    ShowMessage(Format("%S ファイルが見つかりません", {program}));
}

// ---- the window's showing and the download ------------------------------------------------------

void TForm1::FormShow(TObject*)
{
  SetEnabled(true);
  SetMuteOpen(rgShowAndPlay && rgShowAndPlay->ItemIndex() > 0);
  SetPanelLayout(0);
}

void TForm1::miPlayerDownLoadClick(TObject*)
{
  const AnsiString text =
      Format("  ｜--- システム情報 ---\r\n  ｜\r\n  ｜現在のバージョン： %S\r\n  ｜\r\n  "
             "｜インストール先フォルダ： %S\r\n  ｜\r\n  ｜--- コメント -------\r\n  ｜\r\n",
             {PlayerVersion, ExeDir()}) +
      "  ｜最新バージョンは上記インストール先フォルダと同じにします\r\n  ｜\r\n  "
      "｜下の「コピー」ボタンをクリックし、メモ帳などに貼り付けてご利用ください\r\n  ｜\r\n" +
      "\r\n\r\n最新版をダウンロードするサイトを開きます．\r\n\r\n動作ソフトの更新のため、"
      "現在開いているこのソフトは閉じられます\r\n\r\nいいですか？";
  if (MyMessageDlg(text, mtConfirmation, mbOKCancel()) != mrOk)
    return;
  if (!CheckLoaderProgram())
    return;
  const AnsiString url =
      LowerCase(SiteUrl + DownloadPath + ChangeFileExt(ExtractFileName(ParamStr(0)), "") + "/");
  // Only a web address made from the settings is opened; anything else is no download page.
  if (url.compare(0, 7, "http://") != 0 && url.compare(0, 8, "https://") != 0) {
    ShowMessage("ダウンロードするサイトのアドレスがありません");
    return;
  }
  if (ShellOpenUrl(url))
    Close();
}
