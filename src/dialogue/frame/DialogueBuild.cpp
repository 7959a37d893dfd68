// TfrmDiaologue: creation: the pages, the frame's actions, timer, volume bar and hint line, the
// wave panels, the memo the pages share, the loans from the monitor and the message hook.
#include "dialogue/dlgMask.h"

#include "foundation/text/MaskStringList.h"
#include "platform/classes/StringList.h"
#include "dialogue/poster/InOutImages.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Messages.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Ime.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/media/WavePanel.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"

TfrmDiaologue::TfrmDiaologue(TComponent* AOwner, IMainWindow* MainWindow, IMonitor* MonitorWindow)
    : TForm(AOwner), Main(MainWindow), Monitor(MonitorWindow)
{
  SetName("frmDiaologue");
  TForm::SetCaption("マスクの設定");
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons::None() << biSystemMenu);
  SetClientWidth(885);
  SetClientHeight(719);
  SetColor(static_cast<TColor>(0xACB2C7));
  Font()->SetName("ＭＳ Ｐゴシック");
  Font()->SetHeight(-12);
  Font()->SetCharset(128);
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyUp(s, k, sh); };
  OnMouseWheelDown = [this](TObject*, TShiftState sh, const TPoint& at, bool& handled) {
    FormMouseWheel(true, sh, at, handled);
  };
  OnMouseWheelUp = [this](TObject*, TShiftState sh, const TPoint& at, bool& handled) {
    FormMouseWheel(false, sh, at, handled);
  };
  BuildFrame();
  BuildMessagePage();
  BuildInputPage();
  BuildLearnerPage();
  BuildMaskPage();
  BuildTrappingPage();
  BuildGatherPages();
  BuildCardGamePage();
  BuildPlayBarPage();
  BuildSelPlayPage();
  BuildReadListPage();
  BuildReadingPage();
  BuildPosterPage();
}

TfrmDiaologue::~TfrmDiaologue()
{
  // Freed through its interface rather than by Free: the destruction step still runs first.
  BeforeDestruction();
  GiveBackLoans();
}

void TfrmDiaologue::BuildFrame()
{
  PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 0, 0, 885, 719);
  PageControl1->SetAlign(alClient);
  struct {
    TTabSheet** page;
    const char* name;
  } pages[] = {{&tsMask, "tsMask"},
               {&tsKaruta, "tsKaruta"},
               {&tsSelPlay, "tsSelPlay"},
               {&tsMessageDlg, "tsMessageDlg"},
               {&tsSelDicUser, "tsSelDicUser"},
               {&tsDemoQuit, "tsDemoQuit"},
               {&tsGatherCard, "tsGatherCard"},
               {&tsTitleMemoEdit, "tsTitleMemoEdit"},
               {&tsConsultWords, "tsConsultWords"},
               {&tsTrapping, "tsTrapping"},
               {&tsCreateTitleFromWav, "tsCreateTitleFromWav"},
               {&tsReading, "tsReading"},
               {&tsReadList, "tsReadList"},
               {&tsCDtoNembra, "tsCDtoNembra"},
               {&tsSelLanUser, "tsSelLanUser"},
               {&tsSelLanClass, "tsSelLanClass"},
               {&tsTrueFalse, "tsTrueFalse"},
               {&tsSeparatePhrase, "tsSeparatePhrase"},
               {&tsCreateWebDisc, "tsCreateWebDisc"},
               {&tsNervous, "tsNervous"},
               {&tsPoster, "tsPoster"}};
  for (const auto& p : pages) {
    *p.page = NewTabSheet(this, PageControl1, p.name, "");
    (*p.page)->SetTabVisible(false);
  }
  PageControl1->SetActivePage(tsPoster);

  ActionList1 = new TActionList(this);
  ActionList1->SetName("ActionList1");
  // The play bar runs the main window's own transport.
  // The play bar runs the main window's own transport; the play-bar pages add their steps.
  acPlay = NewAction(ActionList1, "acPlay", "ここ", 0, -1,
                     [this](TObject* s) { acPlayExecute(s); });
  acPrev = NewAction(ActionList1, "acPrev", "もどる", 0, -1,
                     [this](TObject* s) { acPrevExecute(s); });
  acNext = NewAction(ActionList1, "acNext", "つぎ", 0, -1,
                     [this](TObject* s) { acNextExecute(s); });
  acPause = NewAction(ActionList1, "acPause", "ポーズ", VK_F8, -1,
                      [this](TObject*) { if (Main) Main->ExecutePause(); });
  acStop = NewAction(ActionList1, "acStop", "とまる", 0, -1,
                     [this](TObject*) { if (Main) Main->ExecuteStop(); });
  for (TAction* a : {acPlay, acPrev, acNext, acPause, acStop})
    a->SetCategory("Play");
  acGatherCard = NewAction(ActionList1, "acGatherCard", "収集開始", 0, -1,
                           [this](TObject* s) { acGatherCardExecute(s); });
  acSelPlayWritingBoard = NewAction(ActionList1, "acSelPlayWritingBoard", "ライティングボード",
                                    0, -1, [this](TObject* s) { acSelPlayWritingBoardExecute(s); });

  tmKaruta = Own(new TTimer());
  tmKaruta->SetInterval(30);
  tmKaruta->SetEnabled(false);
  tmKaruta->OnTimer = [this](TObject* s) { tmKarutaTimer(s); };

  imVolume = NewControl<TImage>(this, tsPoster, "imVolume", 4, 4, 16, 16);
  tbVolume = NewControl<TTrackBar>(this, tsPoster, "tbVolume", 24, 2, 150, 22);
  tbVolume->SetHint("音量の調整");
  tbVolume->SetShowHint(true);
  tbVolume->OnChange = [this](TObject* s) { tbVolumeChange(s); };
  tbVolume->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { tbVolumeKeyDown(s, k, sh); };
  lbTelop = NewControl<TLabel>(this, tsPoster, "lbTelop", 180, 4, 300, 24);
  pmDiaologue = new TPopupMenu(this);
  pmDiaologue->SetName("pmDiaologue");

  // The background of the play pages drags the window.
  for (TTabSheet* page : {tsKaruta, tsSelPlay})
    page->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      Panel1MouseDown(s, b, sh, x, y);
    };

  // The voice panel of the selection play and voice training: the model voice, the learner's
  // own, and the sheet the writing board covers.
  sbSelPlayWritingBoard =
      NewControl<TSpeedButton>(this, tsSelPlay, "sbSelPlayWritingBoard", 4, 4, 80, 24);
  sbSelPlayWritingBoard->SetCaption("ボード");
  sbSelPlayWritingBoard->OnClick = [this](TObject*) { acSelPlayWritingBoard->Execute(); };
  pnVoiceTraining = NewControl<TPanel>(this, tsSelPlay, "pnVoiceTraining", 4, 60, 540, 400);
  pnVoiceTraining->SetCaption("");
  pnVoiceTraining1 = NewControl<TPanel>(this, pnVoiceTraining, "pnVoiceTraining1", 0, 0, 540, 400);
  pnVoiceTraining1->SetAlign(alClient);
  pnVoiceTraining1->SetCaption("");
  pnSelWave = NewControl<TPanel>(this, pnVoiceTraining1, "pnSelWave", 0, 0, 540, 200);
  pnSelWave->SetAlign(alTop);
  pnSelWave->SetCaption("");
  pnVoiceRecord = NewControl<TPanel>(this, pnVoiceTraining1, "pnVoiceRecord", 0, 200, 540, 200);
  pnVoiceRecord->SetAlign(alClient);
  pnVoiceRecord->SetCaption("");

}

void TfrmDiaologue::FormCreate(TObject*)
{
  // 1. Every key comes to the window first.
  SetKeyPreview(true);
  FirstActivate = true;
  SetImeMode(imClose);

  // 3. The volume bars take the line volume's range.
  tbVolume->SetMin(0);
  tbVolume->SetMax(65535);
  tbVolume->SetLineSize(6553);
  tbVolume->SetPageSize(6553);

  // 4. Creation clears the caption: each kind sets its own.
  Masks = new TMaskStringList();
  SetMaskColor(clRed);
  TForm::SetCaption("");

  // 5. The play bar's hints are the main window's.
  if (Main) {
    acPlay->SetHint(Main->TransportHint(taPlay));
    acPrev->SetHint(Main->TransportHint(taPrev));
    acNext->SetHint(Main->TransportHint(taNext));
    acStop->SetHint(Main->TransportHint(taStop));
    acPause->SetHint(Main->TransportHint(taPause));
  }
  lbTelop->SetCaption("");

  // 7. The volume bar shows the line's volume.
  if (Main && tbVolume->Position() != Main->CurrentVolume())
    tbVolume->SetPosition(Main->CurrentVolume());

  // 8, 9. The model voice plays through the main window's player; the learner's own recording
  // follows its time scale.
  SelWavePlayer = new TWavePanelPlayer(this);
  SelWavePlayer->SetName("SelWavePlayer");
  SelWavePlayer->SetParent(pnSelWave);
  SelWavePlayer->SetAlign(alClient);
  SelWavePlayer->SetIndent(500);
  SelWavePlayer->SetTailDelay(100);
  SelWavePlayer->SetParentColor(true);
  SelWavePlayer->SetBevelOuter(bvLowered);
  SelWavePlayer->SetCaption("再生をはじめると波形が表示されます");
  SelWavePlayer->SetShowFreqImage(true);
  SelWavePlayer->SetAttachedPlayer(Main ? Main->Player() : nullptr);
  VoiceRecordPlayer = new TWavePanelPlayer(this);
  VoiceRecordPlayer->SetName("VoiceRecordPlayer");
  VoiceRecordPlayer->SetParent(pnVoiceRecord);
  VoiceRecordPlayer->SetAlign(alClient);
  VoiceRecordPlayer->SetIndent(500);
  VoiceRecordPlayer->SetTailDelay(100);
  VoiceRecordPlayer->SetParentColor(true);
  VoiceRecordPlayer->SetBevelOuter(bvLowered);
  VoiceRecordPlayer->SetReferenceWave(SelWavePlayer->DispWave());
  VoiceRecordPlayer->SetMatchReferenceScale(true);
  VoiceRecordPlayer->SetCaption("録音ボタンを押しながら、マイクに向かって発音しましょう");
  VoiceRecordPlayer->SetShowFreqImage(true);

  // 11. The memo the message, input and gathering pages share, in the memo font size.
  MessageMemo = NewControl<TMemo>(this, tsMessageDlg, "MessageMemo", 4, 40, 877, 600);
  MessageMemo->SetScrollBars(ssBoth);
  const int fontSize = StrToIntDef(ReadPlayIni("メモ帳", "FontSize", "12"), 12);
  MessageMemo->Font()->SetSize(fontSize > 0 ? fontSize : 12);

  // 13. The monitor's writing board and its bar, on loan for the window's life.
  if (Monitor) {
    Monitor->LendWritingBoard(pnVoiceTraining, pnVoiceTraining1, tsSelPlay,
                              sbSelPlayWritingBoard->Left(),
                              sbSelPlayWritingBoard->Top() + sbSelPlayWritingBoard->Height(),
                              [this](TObject* s) { (void)s; acSelPlayWritingBoard->Execute(); });
    BoardLent = true;
  }

  // 17. The word book's request, and 18. the window's hook in place of the main window's.
  WordsGatherMessage = RegisterWindowMessage("WordsGatherAndPlay");
  Hook = std::make_unique<TMessageHookScope>(
      [this](TMsg& Msg, bool& Handled) { AppMessageHook(Msg, Handled); });
}
