// TForm1: creation, activation, closing and destruction of the main window.
#include "mainwindow/PlayU.h"

#include "foundation/pictures/TitlePictures.h"
#include "mainwindow/hook/HookState.h"
#include "mainwindow/recorder/PhrasingBar.h"
#include "seams/IWindows.h"

#include "mainwindow/shell/ControlPages.h"
#include "titledata/title/WordsWords.h"
#include "mainwindow/titles/MiStringList.h"

#include "foundation/controls/Floater.h"
#include "foundation/controls/PlayU2.h"
#include "foundation/controls/PointHelp.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/LinkBoxWindow.h"
#include "foundation/text/MaskStringList.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/ImageList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/Messages.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Ime.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFGuard.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"
#include "titledata/title/WordsWords.h"

#include <initializer_list>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

// The pronunciation font is a setting of the installation; this one brings none.
const char* const kPronunciationFontFile = "";

void LinkPronunciationFont()
{
  if (!*kPronunciationFontFile)
    return;
  const AnsiString target = AppDataDir() + "orva\\" + kPronunciationFontFile;
  if (!FileExists(target) && FileExists(ExeDir() + kPronunciationFontFile)) {
    ForceDirectories(ExtractFilePath(target));
    CopyFile(ExeDir() + kPronunciationFontFile, target, false);
  }
  if (FileExists(target))
    for (const char* face :
         {"Comic Sans MS", "ＭＳ Ｐ明朝", "ＭＳ ゴシック", "AR丸ゴシック体M", "FixedSys"})
      LinkEudcFont(target, face);
}

}  // namespace

// The first component the form makes, so the last it frees (after the controls, which go with the
// window, and the windows the form owns): it frees the picture lists they show to their end.
class TPictureKeeper : public TComponent {
public:
  using TComponent::TComponent;
  ~TPictureKeeper() override
  {
    for (TImageList* list : kept_)
      delete list;
  }
  void Keep(std::initializer_list<TImageList*> lists) { kept_.insert(kept_.end(), lists); }

private:
  std::vector<TImageList*> kept_;
};

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
  (new TPictureKeeper(this))->SetName("PictureKeeper");
  SetName("Form1");
  SetCaption("Orva");
  // Title paths are stored relative to the player folder of the disc the main window has open.
  SetPlayerBaseFolderSource([] { return Form1 ? Form1->PlayerBaseFolder() : AnsiString(); });
  SetPosition(poDesigned);
  SetClientWidth(kRowsWidth);
  SetClientHeight(120);
  BuildActionsAndMenus();
  BuildShell();
  BuildDiscRow();
  BuildControlPanel();
  BuildItemList();
  BuildChrome();
  BuildDiscs();
  BuildTitles();
  BuildPlayback();
  BuildHook();
  BuildTransfer();
  BuildDiscMenu();
  BuildModes();
  BuildItemOps();
  BuildWordTools();
  BuildRecorder();
  BuildItemEditor();
  BuildTitlePlay();
  BuildPlayFrom();
  BuildEditing();
  CompleteFileLoadMenu();
  BuildPlayOptions();
  FitControlPanelToPages(*this);
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  tmMessage->OnTimer = [this](TObject* s) { tmMessageTimer(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
}

TForm1::~TForm1()
{
  // Timers and the phrase bar are plain objects, not components the form frees.
  for (TTimer* t : {tmCDIsThere, tmGetNowPos, tmMessage, tmEvent, waveTimer, Timer1, tmPlayPage})
    delete t;
  delete PhrasingBar;
  PhrasingBar = nullptr;
  // The picture lists are shown by the form's list views, tool bars and menus and by the windows
  // it owns until each goes, after this body: the keeper frees them last.
  static_cast<TPictureKeeper*>(FindComponent("PictureKeeper"))->Keep({ilTitles, ilIcon, ilTitleStates});
  ilTitles = ilIcon = ilTitleStates = nullptr;
  delete WordsDic;
}

void TForm1::FormCreate(TObject*)
{
  SetCurrentDir(ExeDir());
  // The window opens shown: a main window that is never shown may leave nothing to click.
  PointHelp = new TPointHelp;
  PointHelp->FileName = "help\\helpnames.dat";

  spSelTitles->SetVisible(false);
  clbSelTitles->SetVisible(false);
  gbShowContentsTable->SetEnabled(false);
  UsingModePanelKind = 1;
  pnPopupMenu->SetVisible(false);
  lbPro->SetVisible(false);
  lbTelop->SetCaption("");
  miPlayHelp->SetVisible(false);
  sbShowContentsTable->SetVisible(false);
  acDelInstalledQVZ->SetVisible(false);
  acDelInstalledQVZ->SetEnabled(false);
  pnMsgSelTitles->SetVisible(false);

  Floater = new TFloater;
  Floater->HomePanel = pnPlayList;
  Floater->Pages = pcPlayerList;
  Floater->Caption = "プレーヤーオルバ編集窓";
  Floater->FloatWidth = Screen->Width();
  // Floating, the pages need the width of the main window's rows, and the sound writer's text and
  // bar over the list at its least height.
  Floater->LeastWidth = kRowsWidth;
  Floater->LeastHeight = MinItemListHeight + pnPhraseText->Height() + pnPhrasingBar->Height();
  PauseTimer = new TPauseTimer(this);
  PauseTimer->SetEnabled(false);
  PauseTimer->SetInterval(300);
  Randomize();
  pnPhraseText->SetVisible(false);
  // Buttons whose picture says what they do.
  ShowListPicture(sbFileSave, ilTitles, 72, true);
  ShowListPicture(sbPlayerListClose, ilTitles, 115, true);
  ShowListPicture(sbEditBack, ilTitles, picPlayPrevious, true);
  ShowListPicture(sbEditNext, ilTitles, picPlayNext, true);
  ShowListPicture(sbMute, ilTitles, Muted ? 64 : 8, true);
  if (sbMuteOpen)
    ShowListPicture(sbMuteOpen, ilTitles, MuteOpen ? 64 : 8, false);
  sbKavrel->SetVisible(FileExists("..\\Kavrel\\Kavrelp.exe"));
  sbPoster->SetVisible(true);
  sbPoster->SetEnabled(true);
  pnMainCD->SetHeight(82);
  pnMainCD->SetVisible(false);
  miQuodiscAutoRun->SetVisible(false);
  miAutoMsg->SetVisible(false);
  miSokuLog->SetVisible(false);
  miSokuLog->SetEnabled(false);

  Application->SetTitle("Orva");
  SetTitleCaption("Orva： ");
  SetCaption("Orva");

  MainPlayer = new TOrvaMediaPlayer(this);
  MainPlayer->OnNotify = [this](TObject* s) { PlayerNotify(s); };
  Masks = new TMaskStringList;
  InstalledFonts = new TStringList;
  ListInstalledFonts(InstalledFonts);
  SettingsRead = false;
  acSave->SetVisible(false);

  Package = new TPlayPackage;
  Package->Cards.OnChange = [this](TObject* s) { ItemsChanged(s); };
  Package->VirtualTracks.OnChange = [this](TObject* s) { VirtualTracksChanged(s); };
  Package->Cards.SetUndoActive(true);
  Package->VirtualTracks.SetUndoActive(true);
  Package->Player = MainPlayer;
  CDTracks = new TPlayCardList;

  tbWaveMenu->SetVisible(false);
  pnWaveMenu->SetWidth(pnWaveMenu->Width() + tbWaveMenu->Width());
  SetPlaySource(0);
  DataState = 1;  // forced apart from empty, so that the setter below brings everything in line
  SetDataState(0);

  {
    ForceDirectories(ExtractFilePath(DataDir() + "Play.ini"));
    TIniFile ini(DataDir() + "Play.ini");
    const int show = ReadBoundedInteger(ini.ReadString("Orva", "ShowContentsTable", "1"), 1, 0, 1);
    cbShowContentsTable->SetChecked(show == 0);
    if (!cbShowContentsTable->Checked())
      ShowContentsTableMsg = RegisterWindowMessage("ShowContentsTable");
  }

  for (int i = 1; i <= ParamCount(); ++i) {
    if (ParamStr(i) == "loader")
      StartedByLoader = true;
    if (ParamStr(i) == "fromstarter")
      StartedFromStarter = true;
  }

  PopupUsingModes = {35, 67, 43, 13, 48, 37, 38, 20};
  PopupVirtualCDs = new TStringList;
  {
    TIniFile ini(DataDir() + "Play.ini");
    TStringList values;
    ReadStoredTitleHistory(ini, values);
    for (int i = 0; i < values.Count(); ++i) {
      TTitleCardList one;
      one.AddCommaText(values[i]);
      if (one.Count() == 0)
        continue;
      AnsiString name = one.Get(0).CDName;
      name = StringReplace(name, "\\", "/", rfReplaceAll);
      if (PopupVirtualCDs->IndexOf(name) < 0)
        PopupVirtualCDs->Add(name);
    }
    // The title list's view: "0" the report view, anything else the icon view. A malformed
    // number keeps the default.
    lvTitles->SetViewStyle(ini.ReadString("OpenFile", "ViewStyle", "0") == "0" ? vsReport : vsIcon);
    SetTitleSortType(StrToIntDef(ini.ReadString("OpenFile", "SortType", "0"), 0));
    SetTitleSortReverse(StrToIntDef(ini.ReadString("OpenFile", "SortReverse", "0"), 0) != 0);
    const int fontSize = StrToIntDef(ini.ReadString("OpenFile", "FontSize", "12"), 12);
    lvTitles->Font()->SetSize(fontSize);
    tvTitles->Font()->SetSize(fontSize);
  }

  acSaveToDefault->SetEnabled(false);
  waveTimer->SetEnabled(false);
  Timer1->SetEnabled(false);
  SetPlayControlState(0);
  pcPlayerList->SetActivePage(tsCDTrack);
  pcOption->SetActivePage(tsOptionPlay);
  SetPanelLayout(0);

  RecentTitles = new TMiStringList;
  RecentTitles->FileList = true;
  AttachRecentTitlesMenu();
  RecordedVoices = new TStringList;
  TitleHistory = new TTitleCardList;
  Lexivo = new TLexivo;
  TitleMemoLines = new TStringList;
  LinkPronunciationFont();
  ProductTitle = "プレーヤー・オルバ";

  ReadSettings();
  // The recorded voices are kept as their file names alone.
  for (int i = 0; i < RecordedVoices->Count(); ++i) {
    const AnsiString entry = RecordedVoices->Strings(i);
    const std::size_t eq = entry.find('=');
    if (eq != AnsiString::npos)
      RecordedVoices->SetStrings(i, entry.substr(eq + 1));
  }

  SetTimeEditMode(false);
  SetModified(false);
  BindControlHints(this);
  PackCount = 1;
  TitleFilter = "（すべて）";
  ShowGuidance(0);
  tbVolume->SetMax(65535);
  tbVolume->SetMin(0);
  tbVolume->SetLineSize(65535 / 10);
  tbVolume->SetPageSize(65535 / 10);
  SelectedTitles = new TStringList;
  // The system menu offers every command of the main pop-up menu as well.
  for (int i = 0; i < pmMain->Items()->Count(); ++i) {
    const TMenuItem* from = pmMain->Items()->Items(i);
    TMenuItem* copy = new TMenuItem(this);
    copy->SetAction(from->Action());
    copy->SetCaption(from->Caption());
    copy->SetChecked(from->Checked());
    copy->SetEnabled(from->Enabled());
    copy->SetHint(from->Hint());
    copy->SetImageIndex(from->ImageIndex());
    copy->SetRadioItem(from->RadioItem());
    copy->SetShortCut(from->ShortCut());
    copy->SetVisible(from->Visible());
    copy->OnClick = from->OnClick;
    miSystem->Add(copy);
  }
  miMonitor->SetVisible(false);
  InstallCursors();
  acHowDemoOpen->SetVisible(false);
  sbHowToUse->SetVisible(false);
  sbOpenLinkText->SetVisible(false);
  ArrangeDiscRowButtons();
  ReopenLastTitle = true;
  VirtualCDs = new TStringList;
  ListVirtualCDFolders(VirtualCDs);
  VirtualCDs->Sort();
  DiscGuides = new TStringList;
  LinkBox = new TLinkBox(this);
  LinkBox->SetParent(this);
  LinkBox->SetBounds(0, 0, 0, 1);
  LinkBox->SetVisible(false);
  LinkBox->SetText("busy");
  LinkBox->OnChange = [this](TObject* s) { ExecuteLinkCommand(s); };
  SetAutoPlayTitles(false);
  // The system menu's copies go with them: the copies were made while they were still offered,
  // and a copy of a command that is not offered would do nothing.
  for (TMenuItem* mi : {miSendVCDTo, miSendTitle}) {
    mi->SetVisible(false);
    mi->SetEnabled(false);
    const int at = pmMain->Items()->IndexOf(mi);
    if (at >= 0 && at < miSystem->Count()) {
      miSystem->Items(at)->SetVisible(false);
      miSystem->Items(at)->SetEnabled(false);
    }
  }
  InNotify = false;
}

void TForm1::ReadVersionTexts()
{
  PlayerVersion = ProgramFileVersion();
  PlayerCompany = "Orva Learning School";
  PlayerProductName = "プレーヤー・オルバ";
}

void TForm1::FormActivate(TObject*)
{
  RequestImeMode(this, imClose);
  tmMessage->SetEnabled(true);
  ReadVersionTexts();
  if (ActivationCount++ == 0) {
    SetBounds(WindowLeft, WindowTop, Width(), Height());
    SetMonitorPlacement(2);
    SetPanelImage(PanelImage);
    AppliedDisplayKeys = new TStringList;
    DefaultDisplayKeys = new TStringList;
    LoadedDisplayKeys = new TStringList;
    SetDefaultDisplayStyle();
    SelectFontSizeItem(24, cbFontSize);
    SelectFontSizeItem(20, cbFontSizeSub);
    if (Monitor)
      Monitor->SetMaskOn(false);
    SetRandomPlay(false);
    SetLoopPlay(false);
    SetAutoPause(false);
    SetSoundLengthDelay(false);
    SetShadowText(false);
    SetUsingMode(0);
    SetRepeatCount(1);
    tmCDIsThere->SetInterval(3400);
    tmCDIsThere->SetEnabled(true);

    AnsiString transfer, linked, unreached;
    for (int i = 1; i <= ParamCount(); ++i) {
      const AnsiString arg = ParamStr(i);
      // A file the program may not open (outside the drives, through a link or by a name no
      // drive path spells) is never opened by another spelling: it is only told about.
      if (ParamOutsideDrives(i)) {
        if (unreached.empty())
          unreached = UnopenedParamText(i);
        continue;
      }
      if (!FileExists(arg))
        continue;
      if (SameText(ExtractFileExt(arg), ".qvz")) {
        transfer = arg;
        break;
      }
      if (linked.empty() &&
          (SameText(ExtractFileExt(arg), ".qvl") || SameText(ExtractFileExt(arg), ".qvc")))
        linked = arg;
    }
    if (!transfer.empty()) {
      InstallTransferFile(transfer);
      StartupScanDone = true;
    } else {
      StartupScanDone = false;
      mpGetCDDataExecute(this);
      StartupScanDone = true;
      // A link or title file the program was started with opens as a running player opens one
      // handed to it, once the window takes commands.
      if (!linked.empty()) {
        DeferredLinkCommand = linked;
        tmEvent->OnTimer = [this](TObject* s) { SendDeferredLinkCommand(s); };
        tmEvent->SetEnabled(true);
      }
    }
    // A file opened from a folder no drive reaches would otherwise be dropped without a word.
    if (transfer.empty() && linked.empty() && !unreached.empty())
      MyMessageDlg(unreached, mtInformation, mbOKOnly());
    FontDialog1->Font()->SetSize(24);
    if (Monitor)
      Monitor->MatchDictionarySubTextFont();
    Muted = true;
    SetMute(false);
  }
  SetMonitorGridMode(false);
  cbContCnt->SetEnabled(false);
  cbContCnt->SetEnabled(true);
  sbMute->SetAllowAllUp(true);
  sbAutoPause->SetAllowAllUp(true);
  // Other instances and sibling programs may write into the link box from now on.
  LinkBox->SetText("");
  BringToFront();
  SetFocus();
  // The launcher comes back after a mode chosen in it; after "Player" the user stays here. The
  // launcher's own closing activates this window before its choice is known: that activation
  // asks for nothing (the choice decides).
  if (ShowContentsTableMsg != 0 && !Hook->LauncherShown && (!Hook->Launcher || FromContentsTable))
    PostMessage(this, ShowContentsTableMsg, LauncherAskedByActivation, 0);
}

void TForm1::FormCloseQuery(TObject*, bool& CanClose)
{
  StopPlay();
  // The sound writer's field is left first, as a click elsewhere leaves it: its question applies
  // the typed text, so that the save question below covers it.
  if (edPhraseText)
    DefocusControl(edPhraseText);
  const bool titleModified = IsTitleModified();
  if (!titleModified && !WaveModified) {
    CanClose = true;
    return;
  }
  const int answer =
      MyMessageDlg("ファイルが編集されています。保存しますか？\r\n\r\n< " + TitleName + " >",
                   mtCustom, mbYesNoCancel());
  if (answer == mrYes) {
    // The commands save: the title's overwrite, and the recorder's save of the voice.
    if (titleModified)
      acFileOverWrite->Execute();
    if (WaveModified)
      acSave->Execute();
    // Closing after a save that failed would lose what the user asked to keep.
    CanClose = !IsTitleModified() && !WaveModified;
  } else {
    CanClose = answer == mrNo;
  }
}

void TForm1::FormClose(TObject*, TCloseAction&)
{
  Closing = true;
  tmCDIsThere->SetEnabled(false);
  WriteSettings();
  Floater->DockBack();
}

void TForm1::FormDestroy(TObject*)
{
  delete Lexivo;
  Lexivo = nullptr;
  delete PopupVirtualCDs;
  delete PauseTimer;
  PauseTimer = nullptr;
  delete PointHelp;
  delete Floater;
  Floater = nullptr;
  delete DiscGuides;
  delete AppliedDisplayKeys;
  delete DefaultDisplayKeys;
  delete LoadedDisplayKeys;
  delete RecentTitles;
  delete RecordedVoices;
  delete TitleHistory;
  delete TitleCategories;
  delete InstalledFonts;
  delete TitleMemoLines;
  delete Package;
  Package = nullptr;
  delete CDTracks;
  CDTracks = nullptr;
  delete SelectedTitles;
  delete VirtualCDs;
  delete MainPlayer;
  MainPlayer = nullptr;
  delete Masks;
}
