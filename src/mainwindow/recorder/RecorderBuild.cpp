// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "foundation/controls/PlayU2.h"
#include "foundation/pictures/TitlePictures.h"
#include "mainwindow/recorder/PhrasingBar.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/PenBrush.h"
#include "platform/media/MediaPlayer.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"

// Makes the controls, actions and menus of the voice recorder and of the sound writer, and
// connects their events to the form's handlers. Some of what it touches, such as acSave,
// waveTimer, pnPhraseText and lbSWMessage, is not made here but given a new parent, place or
// handler, so it must exist before the call. Within the method, parents come before their
// children, and actions before the toolbar and the menu that show them. Watching the keys is
// started last, when the field that needs it is ready.
void TForm1::BuildRecorder()
{
  // Makes an action with its hint and handler; a picture, tag or shortcut is set afterwards on the
  // action returned.
  auto act = [this](const char* name, const char* caption, const char* hint, TNotifyEvent run) {
    TAction* a = NewAction(ActionList1, name, caption, 0, -1, std::move(run));
    a->SetHint(hint);
    return a;
  };
  // Makes a speed button 22 high without a handler; the caller attaches OnClick.
  auto button = [this](TWinControl* parent, const char* name, int left, int top, int width,
                       const char* caption, const char* hint) {
    TSpeedButton* b = NewControl<TSpeedButton>(this, parent, name, left, top, width, 22);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };

  // ---- the voice recorder
  MediaPlayer2 = new TMediaPlayer(this);
  // This player handles wave audio alone and reports to its own handler, apart from the
  // notifications of MainPlayer.
  MediaPlayer2->SetDeviceType(dtWaveAudio);
  MediaPlayer2->OnNotify = [this](TObject* s) { MediaPlayer2Notify(s); };
  acRecord = act("acRecord", "録音(&R)", "再生・録音", [this](TObject* s) { acRecordExecute(s); });
  acRecord->SetImageIndex(6);
  acRecord->SetTag(35);
  // acSave exists already, so it gets its hint and handler here in place of a call to act.
  acSave->SetHint("ウェーブをファイルに保存");
  acSave->OnExecute = [this](TObject* s) { acSaveExecute(s); };
  acWStop = act("acWStop", "停止", "再生を停止", [this](TObject* s) { acWStopExecute(s); });
  acWStep = act("acWStep", "進む", "", [this](TObject* s) { acWStepExecute(s); });
  acWBack = act("acWBack", "戻る", "", [this](TObject* s) { acWBackExecute(s); });

  acWStop->SetImageIndex(picStop);
  acSave->SetImageIndex(72);
  tbWave = NewControl<TToolBar>(this, pnWaveMenu, "tbWave", 60, 0, 340, 26);
  // The record button blinks between its two pictures while recording.
  tbWave->SetImages(ilTitles);
  // The order of this list is the order of the buttons. Each name comes from its action: acRecord
  // gives tbRecord. All five actions must exist by now, since their names are read.
  for (TAction* a : {acRecord, acWStop, acWBack, acWStep, acSave}) {
    TToolButton* b = NewToolButton(this, tbWave, "tb" + a->Name().substr(2), "", a->Hint());
    b->SetAction(a);
  }
  // Play has no action behind it, so its button is made apart from the loop and calls
  // MediaPlayer2Click directly. Nothing more is set on it; the cast to void marks the variable as
  // deliberately unused.
  TToolButton* playWave = NewToolButton(this, tbWave, "tbWavePlay", "再生", "録音を再生",
                                        [this](TObject* s) { MediaPlayer2Click(s); });
  (void)playWave;
  pnWaveMenu->SetCaption("Wave");
  pnWaveMenu->SetHint("ウェーブファイルを開く");
  pnWaveMenu->OnClick = [this](TObject* s) { pnWaveMenuClick(s); };

  rgWavQuality = NewControl<TRadioGroup>(this, tsEditPages, "rgWavQuality", 404, 182, 220, 96);
  rgWavQuality->SetCaption("録音音質");
  for (const char* q : {"ＣＤ （ステレオ）", "ＣＤ （モノラル）", "ラジオ", "電話"})
    rgWavQuality->Items()->Add(q);
  // Set after the choices were added, as the index refers to them: 2 is the third one, ラジオ.
  rgWavQuality->SetItemIndex(2);

  pbWave = NewControl<TProgressBar>(this, pnWaveBar, "pbWave", 0, 2, 560, 16);
  stWavePos = NewControl<TStaticText>(this, pnWaveBar, "stWavePos", 566, 2, 60, 16);
  WaveTrackBar = NewControl<TOMTrackBar>(this, pnNTBWave, "WaveTrackBar", 0, 0, 632, 20);
  // Fills the whole panel, so the size given above is just a starting value.
  WaveTrackBar->SetAlign(alClient);
  WaveTrackBar->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    WaveTrackBarMouseDown(s, b, sh, x, y);
  };
  WaveTrackBar->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    WaveTrackBarMouseUp(s, b, sh, x, y);
  };
  // Stopped before its handler is attached, so no tick arrives while the controls below are still
  // being made.
  waveTimer->SetEnabled(false);
  waveTimer->OnTimer = [this](TObject* s) { waveTimerTimer(s); };

  // At the right end of the title band: the item list's side strip is the grow buttons' own.
  sbMinimize = button(cbTitle, "sbMinimize", 590, 2, 22, "＿", "最小化");
  // Anchored to the top right, the button keeps its distance from the right edge when the title
  // band changes its width.
  sbMinimize->SetAnchors(TAnchors() << akTop << akRight);
  sbMinimize->OnClick = [this](TObject* s) { sbMinimizeClick(s); };

  // Items can be dragged onto a list page that is not in front.
  pcPlayerList->SetDragMode(dmAutomatic);
  // accept is passed by reference, so the handler's answer reaches the drag operation.
  pcPlayerList->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st,
                                    bool& accept) {
    pcPlayerListDragOver(s, src, x, y, st, accept);
  };

  // ---- the sound writer: its field under the phrase list
  pnPhraseText->SetParent(tsPhrSheet);
  pnPhraseText->SetBounds(0, 160, 632, 110);
  // Aligned to the bottom, the panel keeps its height of 110 and takes the width of the page; the
  // left, top and width given above do not last.
  pnPhraseText->SetAlign(alBottom);
  lbSWMessage->SetParent(pnPhraseText);
  lbSWMessage->SetBounds(4, 4, 560, 48);
  // Lets a long message use several lines of the label's height of 48.
  lbSWMessage->SetWordWrap(true);
  lbPhraseText = NewControl<TLabel>(this, pnPhraseText, "lbPhraseText", 4, 60, 44, 16);
  lbPhraseText->SetCaption("入力⇒");
  edPhraseText = NewControl<TEdit>(this, pnPhraseText, "edPhraseText", 50, 56, 520, 22);
  edPhraseText->SetColor(clActiveBorder);
  edPhraseText->OnEnter = [this](TObject* s) { edPhraseTextEnter(s); };
  edPhraseText->OnExit = [this](TObject* s) { edPhraseTextExit(s); };
  // The key comes by reference, so the handler can set it to 0 to keep the field from acting on
  // it.
  edPhraseText->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) {
    edPhraseTextKeyDown(s, k, sh);
  };
  edPhraseText->OnKeyPress = [this](TObject* s, char& k) { edPhraseTextKeyPress(s, k); };
  sbSW_KeyHelp = button(pnPhraseText, "sbSW_KeyHelp", 574, 30, 50, "その他", "");
  // Hidden at first, though its click handler is attached below.
  sbSW_KeyHelp->SetVisible(false);
  sbSW_KeyHelp->OnClick = [this](TObject* s) { sbSW_KeyHelpClick(s); };
  // The prompt stands above the field from the start, not only once the field was left.
  ShowWriterHelp(false);
  // This panel, pnSWSleep and pnPhrasingBar share one row at top 84. They reach from 4 to 204, 210
  // to 410 and 416 to 626, so widening one means moving those to its right.
  pnSWBackSec->SetParent(pnPhraseText);
  pnSWBackSec->SetBounds(4, 84, 200, 20);
  lbSWBackSec = NewControl<TLabel>(this, pnSWBackSec, "lbSWBackSec", 0, 2, 70, 16);
  lbSWBackSec->SetCaption("もどり長");
  tbSWBackSec = NewControl<TTrackBar>(this, pnSWBackSec, "tbSWBackSec", 72, 0, 126, 20);
  tbSWBackSec->SetMax(10);
  // Attached after the range was set, so SetMax cannot call the handler during the build;
  // tbSWSleep below follows the same order.
  tbSWBackSec->OnChange = [this](TObject* s) { tbSWBackSecChange(s); };
  pnSWSleep->SetParent(pnPhraseText);
  pnSWSleep->SetBounds(210, 84, 200, 20);
  lbSWSleep = NewControl<TLabel>(this, pnSWSleep, "lbSWSleep", 0, 2, 70, 16);
  lbSWSleep->SetCaption("間合い");
  tbSWSleep = NewControl<TTrackBar>(this, pnSWSleep, "tbSWSleep", 72, 0, 126, 20);
  tbSWSleep->SetMax(10);
  tbSWSleep->OnChange = [this](TObject* s) { tbSWSleepChange(s); };
  pnPhrasingBar->SetParent(pnPhraseText);
  pnPhrasingBar->SetBounds(416, 84, 210, 20);
  pnPhrasingBar->OnResize = [this](TObject* s) { pnPhrasingBarResize(s); };
  // The image needs its parent by now, because the constructor makes the marks on that parent. No
  // list or player is handed over here, and Redraw returns false without them.
  PhrasingBar = new TPhrasingBar(imPhrasingBar);
  PhrasingBar->Margin = 4;

  acSWInputCast =
      act("acSWInputCast", "話者編集(&W)", "", [this](TObject* s) { acSWInputCastExecute(s); });
  // Alt+W matches the letter shown in the caption, as Alt+M does for the memo action below; change
  // the two together.
  acSWInputCast->SetShortCut(ShortCut('W', TShiftState() << ssAlt));
  acSWInputMemo =
      act("acSWInputMemo", "メモ編集(&M)", "", [this](TObject* s) { acSWInputMemoExecute(s); });
  acSWInputMemo->SetShortCut(ShortCut('M', TShiftState() << ssAlt));
  acSWCopy = act("acSWCopy", "テキスト、話者、メモ、時間などをコピー", "",
                 [this](TObject* s) { acSWCopyExecute(s); });
  acListUpShortCut = act("acListUpShortCut", "ショートカットキー一覧", "",
                         [this](TObject* s) { acListUpShortCutExecute(s); });
  acPlayerListFloater = act("acPlayerListFloater", "入力窓を最大化", "この窓をフロートさせる",
                            [this](TObject* s) { acPlayerListFloaterExecute(s); });
  acBigFont = act("acBigFont", "大きな文字", "", [this](TObject* s) { acBigFontExecute(s); });
  acUsualFont = act("acUsualFont", "標準の文字", "", [this](TObject* s) { acUsualFontExecute(s); });
  acRemovePic = act("acRemovePic", "画像の設定を取り消す(&X)", "",
                    [this](TObject* s) { acRemovePicExecute(s); });
  // The writer's panel has a menu of its own (the window's main menu is not offered over it).
  TPopupMenu* writerMenu = new TPopupMenu(this);
  // The form owns the menu, so the local pointer may go; the name lets FindComponent find it
  // later.
  writerMenu->SetName("pmSoundWriter");
  // A null entry stands for a separator line, and the two of them make three groups. The cast is
  // needed because the elements of the list must have one type. An action not yet made would be
  // null as well and turn into a line, so the actions have to come first. Item names follow the
  // action: acBigFont gives miBigFont.
  for (TAction* a : {acSWCopy, acListUpShortCut, static_cast<TAction*>(nullptr), acBigFont,
                     acUsualFont, static_cast<TAction*>(nullptr), acRemovePic, acPlayerListFloater})
    writerMenu->Items()->Add(a ? NewMenuItem(this, "mi" + a->Name().substr(2), a)
                               : NewMenuItem(this, "", "-"));
  // The type is written out because a panel and two labels have no common type the compiler would
  // deduce. The input field edPhraseText is not among them.
  for (TControl* c : std::initializer_list<TControl*>{pnPhraseText, lbSWMessage, lbPhraseText})
    c->SetPopupMenu(writerMenu);

  sbCopyWavePic = button(tbDispWave, "sbCopyWavePic", 580, 2, 48, "コピー", "波形画像をコピー");
  sbCopyWavePic->OnClick = [this](TObject* s) { sbCopyWavePicClick(s); };
  spDispWavePos = NewControl<TShape>(this, pnDispWave, "spDispWavePos", 0, 0, 2, 80);
  // Brush and pen are both red, so the mark, 2 pixels wide, has no outline of another colour.
  spDispWavePos->Brush()->SetColor(clRed);
  spDispWavePos->Pen()->SetColor(clRed);
  miPlayHelp->OnClick = [this](TObject* s) { miPlayHelpClick(s); };

  // The two Ctrl keys of the field are told apart by the keys the program watches.
  TrackKeyInput();
}
