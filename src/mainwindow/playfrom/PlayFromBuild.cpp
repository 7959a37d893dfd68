// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaVideoPlayer.h"

void TForm1::BuildPlayFrom()
{
  auto me = [this](auto f) { return [this, f](TObject* s) { (this->*f)(s); }; };

  // "編集を開始" and the menu's question editing both open the title's phrases for editing:
  // item-editing mode with the phrase page in front.
  auto editPhrases = [this](TObject*) {
    // Without a title there is nothing to edit yet: the title list is where one is chosen.
    if (!(DataState & dstTitleOpen)) {
      if (DataState & dstDiscRead)
        acOpenMokuji->Execute();
      return;
    }
    SetEditMode(true);
    SetPlaySource(2);
    pcPlayerList->SetActivePage(tsPhrSheet);
    if (lvPhrases->Items()->Count() > 0 && lvPhrases->ItemIndex() < 0)
      lvPhrases->SetItemIndex(0);
  };
  sbEditStart->OnClick = editPhrases;
  acEditPlayTime->OnExecute = editPhrases;
  miEditQuestions->OnClick = editPhrases;

  // The page play and the various plays head the mode menu; their entries are filled as it opens.
  miPlayPage = NewMenuItem(this, "miPlayPage", "ページ再生(&6)");
  miVariousPlays = NewMenuItem(this, "miVariousPlays", "さまざまな再生(&0)");
  miBarPlayPage = NewMenuItem(this, "miBarPlayPage", "-");
  auto play = [&](TMenuItem*& item, const char* name, const char* caption) {
    item = NewMenuItem(this, name, caption);
    miVariousPlays->Add(item);
  };
  play(mi3BeatsPlay, "mi3BeatsPlay", "スリービート再生(&7)");
  play(miRepeatAfter, "miRepeatAfter", "リピートアフター(&8)");
  play(mi3StepSpeaking, "mi3StepSpeaking", "３ステップスピーキング(&9)");
  play(miShadowSpeaking, "miShadowSpeaking", "シャドースピーキング(&A)");
  play(miShadowingLight, "miShadowingLight", "シャドーイング・ライト(&B)");
  play(miTrans3BeatsPlay, "miTrans3BeatsPlay", "トランスレーション・スピーキング(&T)");
  play(mi3BeatsReadingPlay, "mi3BeatsReadingPlay", "スリービート・リーディング(&R)");
  play(miMuteOpen, "miMuteOpen", "無音で開く(&0)");
  // Captions as the title-play buttons name the same manners of playing.
  miVTAuto = NewMenuItem(this, "miVTAuto", "連続演奏(&C)");
  miVTOnce = NewMenuItem(this, "miVTOnce", "断続演奏(&D)");
  miBarVTOnce = NewMenuItem(this, "miBarVTOnce", "-");
  miOnce = NewMenuItem(this, "miOnce", "一回再生(&1)");
  miAuto = NewMenuItem(this, "miAuto", "順に再生(&2)");
  miRepeat = NewMenuItem(this, "miRepeat", "繰返再生(&3)");
  TMenuItem* top = pmMenus->Items();
  int at = 0;
  for (TMenuItem* item : {miVTAuto, miVTOnce, miBarVTOnce, miOnce, miAuto, miRepeat, miPlayPage,
                          miVariousPlays, miBarPlayPage})
    top->Insert(at++, item);
  const TNotifyEvent modesPopup = pmMenus->OnPopup;
  pmMenus->OnPopup = [this, modesPopup](TObject* s) {
    if (modesPopup)
      modesPopup(s);
    FillVariousPlays();
  };
  tmPlayPage = new TTimer(this);
  tmPlayPage->SetEnabled(false);
  tmPlayPage->SetInterval(500);
  tmPlayPage->OnTimer = [this](TObject*) {
    tmPlayPage->SetEnabled(false);
    if (Monitor)
      Monitor->PlayThisPage();
  };

  // The capture button and the volume.
  sbGetRange->SetHint("再生中に[Ctrl]キーを押している間の位置がフレーズシートに取り込まれます");
  sbGetRange->SetCaption("取り込み");
  sbGetRange->SetAllowAllUp(true);
  if (sbGetRange->GroupIndex() == 0)
    sbGetRange->SetGroupIndex(43);
  sbGetRange->OnClick = me(&TForm1::sbGetRangeClick);
  acVolDown->OnExecute = me(&TForm1::acVolDownExecute);
  acVolUp->OnExecute = me(&TForm1::acVolUpExecute);
  tbVolume->SetHint("音量調整：  小さくする(F6)； 大きくする(F7)； 無音(F5)");
  tbVolume->OnChange = me(&TForm1::tbVolumeChange);

  acSecPlayTop =
      NewAction(ActionList1, "acSecPlayTop", "", 0, -1, me(&TForm1::acSecPlayTopExecute));
  acSecPlayTop->SetHint("先頭を１秒再生(CTRL+Enter)");
  acSecPlayTop->SetShortCut(ShortCut(VK_RETURN, TShiftState() << ssCtrl));

  // The video page: the video panel fills the floating panel, which keeps the picture's shape.
  VideoPagePanel = new TOrvaVideoPlayer(this);
  VideoPagePanel->SetName("VideoPagePanel");
  VideoPagePanel->SetParent(pnFloatingVideo);
  VideoPagePanel->SetAlign(alClient);
  VideoPagePanel->OnMouseDown = pnFloatingVideo->OnMouseDown;
  tsVideo->OnResize = me(&TForm1::tsVideoResize);
  tsVideo->OnShow = me(&TForm1::tsVideoShow);
  tsVideo->OnHide = me(&TForm1::tsVideoHide);
  acCloseVideo =
      NewAction(ActionList1, "acCloseVideo", "×", 0, -1, me(&TForm1::acCloseVideoExecute));
  acCloseVideo->SetHint("ここを閉じる");
  // The page's "×" sits in its top right corner, over the video.
  TSpeedButton* closeVideo =
      NewControl<TSpeedButton>(this, tsVideo, "sbCloseVideo", tsVideo->Width() - 22, 0, 22, 22);
  closeVideo->SetAnchors(TAnchors() << akTop << akRight);
  closeVideo->SetAction(acCloseVideo);
  closeVideo->SetShowHint(true);
  closeVideo->BringToFront();

  // The CD-track list's selection and its pop-up menu.
  lvCDTrack->OnSelectItem = [this](TObject* s, TListItem* i, bool selected) {
    lvCDTrackSelectItem(s, i, selected);
  };
  pmCDTrack = new TPopupMenu(this);
  pmCDTrack->SetName("pmCDTrack");
  pmCDTrack->OnPopup = me(&TForm1::pmCDTrackPopup);
  T2 = NewMenuItem(this, "T2", "再生(&P)", me(&TForm1::T2Click));
  T2->SetShortCut(ShortCut('P', TShiftState() << ssCtrl));
  pmCDTrack->Items()->Add(T2);
  // The skips within the playing track, shown with the CD tracks' transport.
  for (TAction* skip : {acStep, acBack})
    if (skip)
      pmCDTrack->Items()->Add(NewMenuItem(this, "mi" + skip->Name().substr(2), skip));
  if (acEditTitle)
    pmCDTrack->Items()->Add(NewMenuItem(this, "miCDTrackEditTitle", acEditTitle));
  if (!lvCDTrack->PopupMenu())
    lvCDTrack->SetPopupMenu(pmCDTrack);
  if (auto* stop = dynamic_cast<TSpeedButton*>(FindComponent("SpeedButton2")))
    stop->OnClick = me(&TForm1::SpeedButton2Click);
}
