// TdlgMonitor: the operation bar, masks, caret and underline, colour scheme, alignment, line
// spacing, text colours and the colour bar, selection play and voice training, menu and contents.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

const char* const kCannotPlay = "この選択範囲は演奏できません";

// The group of the three line-spacing actions: one of them is checked.
const int kLineSpaceGroup = 31;

// The orange of the colour bar: red 255, green 138, blue 1.
const TColor kOrange = 0x018AFF;

}  // namespace

void TdlgMonitor::BuildTextTools()
{
  auto run = [this](void (TdlgMonitor::*handler)(TObject*)) {
    return TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); });
  };
  auto action = [this](TAction*& field, const char* name, const char* caption, const char* hint,
                       TNotifyEvent handler, TShortCut shortCut = 0) {
    field = NewAction(ActionList1, name, caption, shortCut, -1, std::move(handler));
    if (hint)
      field->SetHint(hint);
  };
  action(acShowBtnBar, "acShowBtnBar", "操作バー表示",
         "操作バーの表示・非表示を切り替える(Ctrl+F5)", run(&TdlgMonitor::acShowBtnBarExecute),
         static_cast<TShortCut>(scCtrl | VK_F5));
  action(acLineSpaceNormal, "acLineSpaceNormal", "行間を最小にする(&S)", "行間を最小にする",
         run(&TdlgMonitor::acLineSpaceNormalExecute));
  action(acLineSpaceMiddle, "acLineSpaceMiddle", "行間を少し広げる(&M)", "行間を少し広げる",
         run(&TdlgMonitor::acLineSpaceMiddleExecute));
  action(acLineSpaceWide, "acLineSpaceWide", "行間を最大にする(&W)", "行間を最大にする",
         run(&TdlgMonitor::acLineSpaceWideExecute));
  for (TAction* a : {acLineSpaceNormal, acLineSpaceMiddle, acLineSpaceWide})
    a->SetGroupIndex(kLineSpaceGroup);
  action(acOrange, "acOrange", "橙(&O)", "橙", run(&TdlgMonitor::acOrangeExecute));
  action(acTextColor, "acTextColor", "その他の色(&H)", "その他の色",
         run(&TdlgMonitor::acTextColorExecute));
  action(acPlaySelect, "acPlaySelect", "選択範囲を再生する(&P)", "選択範囲を再生する",
         run(&TdlgMonitor::acPlaySelectExecute));
  action(acSelectVoice, "acSelectVoice", "選択範囲のボイストレーニング",
         "選択範囲の波形を表示してボイストレーニング", run(&TdlgMonitor::acSelectVoiceExecute));
  action(acMsgStop, "acMsgStop", "停止(Esc)", nullptr, run(&TdlgMonitor::acMsgStopExecute));
  // The mask switch is made with the main text's actions; it takes its menu caption and key here.
  if (acMaskString) {
    acMaskString->SetCaption("マスクの表示（On ⇔ Off）");
    acMaskString->SetShortCut(static_cast<TShortCut>(scCtrl | 'M'));
  }

  MainEdit->OnSelectionChange = run(&TdlgMonitor::MainEditSelectionChange);
  if (tbSelPos)
    tbSelPos->OnChange = run(&TdlgMonitor::tbSelPosChange);

  // The training menu's button of the operation bar.
  if (!sbMenu && pnBtnMonitor) {
    TWinControl* row = pnPlayButtons ? static_cast<TWinControl*>(pnPlayButtons) : pnBtnMonitor;
    sbMenu = NewControl<TSpeedButton>(this, row, "sbMenu", 560, 2, 50, 24);
    sbMenu->SetCaption("ﾒﾆｭｰ");
    sbMenu->SetHint("トレーニングメニュー");
    sbMenu->SetVisible(false);
  }
  if (sbMenu)
    sbMenu->OnClick = run(&TdlgMonitor::sbMenuClick);

  BuildTextToolsMenus();
  BuildColorBar();
}

void TdlgMonitor::BuildTextToolsMenus()
{
  auto run = [this](void (TdlgMonitor::*handler)(TObject*)) {
    return TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); });
  };
  // The tools menu: caret, underline, colour scheme and alignment.
  if (pmTools) {
    TMenuItem* tools = pmTools->Items();
    tools->Add(
        NewMenuItem(this, "C1", "移動キャレット表示（オン⇔オフ）(&C)", run(&TdlgMonitor::C1Click)));
    tools->Add(
        NewMenuItem(this, "U3", "アンダーライン表示（オン⇔オフ）(&U)", run(&TdlgMonitor::U3Click)));
    TMenuItem* scheme = NewMenuItem(this, "miTextScheme", "テキスト配色の変更(&B)");
    tools->Add(scheme);
    scheme->Add(NewMenuItem(this, "N20", "通常モード(&N)", run(&TdlgMonitor::N20Click)));
    scheme->Add(NewMenuItem(this, "B5", "明るいモード(&B)", run(&TdlgMonitor::B5Click)));
    TMenuItem* align = NewMenuItem(this, "miLineType", "行の表示タイプ(&L)");
    tools->Add(align);
    align->Add(NewMenuItem(this, "L6", "左詰(&L)", run(&TdlgMonitor::L6Click)));
    align->Add(NewMenuItem(this, "C3", "中央そろえ(&C)", run(&TdlgMonitor::C3Click)));
    // The next alignment, round left, centre and right.
    if (acMonitorTextAlign)
      align->Add(NewMenuItem(this, "miMonitorTextAlign", acMonitorTextAlign));
    tools->Add(NewMenuItem(this, "miShowBtnBar", acShowBtnBar));
  }
  // The main text's menu: selection play and voice training, the line spacing, the colours.
  if (pmMainText) {
    TMenuItem* main = pmMainText->Items();
    main->Add(NewMenuItem(this, "miTextToolsLine1", "-"));
    main->Add(NewMenuItem(this, "miPlaySelect", acPlaySelect));
    main->Add(NewMenuItem(this, "miSelectVoice", acSelectVoice));
    main->Add(NewMenuItem(this, "miTextToolsLine2", "-"));
    for (TAction* a : {acLineSpaceNormal, acLineSpaceMiddle, acLineSpaceWide})
      main->Add(NewMenuItem(this, "mi" + a->Name().substr(2), a));
    if (TMenuItem* colours = dynamic_cast<TMenuItem*>(FindComponent("miColors"))) {
      colours->Add(NewMenuItem(this, "miOrange", acOrange));
      colours->Add(NewMenuItem(this, "miTextColor", acTextColor));
    }
  }
}

void TdlgMonitor::BuildColorBar()
{
  // The pop-up bars are made here when the page extras have not made them yet; they keep them.
  if (!cbTextColor) {
    cbTextColor = NewControl<TCoolBar>(this, pnMonitor, "cbTextColor", 0, 0, 400, 26);
    cbTextColor->SetVisible(false);
  }
  cbTextColor->SetFloating(true);
  cbTextColor->SetAutoSize(true);
  auto drag = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    cbTextColorMouseDown(s, b, sh, x, y);
  };
  cbTextColor->OnMouseDown = drag;
  if (!tbTextColor)
    tbTextColor = NewControl<TToolBar>(this, cbTextColor, "tbTextColor", 0, 0, 420, 48);
  tbTextColor->SetShowCaptions(true);
  tbTextColor->SetFlat(true);
  tbTextColor->SetAutoSize(true);
  tbTextColor->OnMouseDown = drag;

  // The buttons run their actions without taking the actions' long menu captions; the play
  // buttons' enabling follows the selection (MainEditSelectionChange).
  auto button = [this](const char* name, TAction* action, const char* caption) {
    TToolButton* b = NewToolButton(this, tbTextColor, name, caption, "");
    if (action) {
      b->SetHint(action->Hint());
      b->OnClick = [action](TObject*) {
        if (action->Enabled())
          action->Execute();
      };
    }
    b->SetAutoSize(true);
    return b;
  };
  auto separator = [this](const char* name) {
    TToolButton* b = NewToolButton(this, tbTextColor, name, "", "");
    b->SetStyle(tbsSeparator);
    return b;
  };
  // First row: play, train, copy and look up the selection, close.
  tbPlaySelect = button("tbPlaySelect", acPlaySelect, "再生");
  tbSelectVoice = button("tbSelectVoice", acSelectVoice, "練習");
  separator("tbTextColorSep1");
  // The copy and look-up buttons run the main text's menu items (made by the text tools of the
  // board) when they are there.
  auto clicks = [this](TMenuItem* TdlgMonitor::*item) {
    return TNotifyEvent([this, item](TObject*) {
      if (TMenuItem* m = this->*item)
        m->Click();
    });
  };
  if (!tbTextColorCopy) {
    tbTextColorCopy = button("tbTextColorCopy", nullptr, "コピー");
    tbTextColorCopy->SetHint("選択範囲をコピー");
    tbTextColorCopy->OnClick = clicks(&TdlgMonitor::miCopyMain);
  }
  if (!tbCopyMainWord) {
    tbCopyMainWord = button("tbCopyMainWord", nullptr, "原形");
    tbCopyMainWord->SetHint("選択された単語を原形にしてコピー");
    tbCopyMainWord->OnClick = clicks(&TdlgMonitor::miCopyMainWord);
  }
  if (!tbSearchExamples) {
    tbSearchExamples = button("tbSearchExamples", nullptr, "用例");
    tbSearchExamples->SetHint("選択された単語の用例検索");
    tbSearchExamples->OnClick = clicks(&TdlgMonitor::miSearchExamples);
  }
  separator("tbTextColorSep2");
  tbTextColorClose = button("tbTextColorClose", nullptr, "×");
  tbTextColorClose->SetHint("ポップアップツールバー「再生」を閉じる");
  tbTextColorClose->OnClick = [this](TObject* s) { tbTextColorCloseClick(s); };
  tbTextColorClose->SetWrap(true);

  // Second row: the colours of the selection.
  const struct {
    const char* name;
    TAction* action;
    const char* caption;
    TColor color;
  } colours[] = {{"tbTextColorRed", acRed, "赤", clRed},
                 {"tbTextColorOrange", acOrange, "橙", kOrange},
                 {"tbTextColorYellow", acYellow, "黄", RGB(192, 160, 0)},
                 {"tbTextColorAqua", acAqua, "水", RGB(0, 160, 192)},
                 {"tbTextColorGreen", acGreen, "緑", clGreen},
                 {"tbTextColorBlue", acBlue, "青", clBlue},
                 {"tbTextColorPurple", acPurple, "紫", clPurple},
                 {"tbTextColorBlack", acBlack, "黒", clBlack},
                 {"tbTextColorWhite", acWhite, "白", clGray},
                 {"tbTextColorGray", acGray, "灰", clGray}};
  for (const auto& c : colours) {
    TToolButton* b = button(c.name, c.action, c.caption);
    b->Font()->SetColor(c.color);
    b->Font()->SetStyle(TFontStyles() << fsBold);
  }
  separator("tbTextColorSep3");
  button("tbTextColorBack", acBackColor, "背景色");
  button("tbTextColorText", acTextColor, "他の色");
  button("tbTextColorDefault", acDefaultColor, "既定");
  button("tbTextColorInitial", acInitialColor, "最初");

  TCoolBand* band = cbTextColor->Bands()->FindBand(tbTextColor);
  if (!band)
    band = cbTextColor->Bands()->Add();
  band->SetText("再生");
  band->SetControl(tbTextColor);
  cbTextColor->SetWidth(tbTextColor->Width() + 40);

  AttachLineSpaceButtons();
}

void TdlgMonitor::AttachLineSpaceButtons()
{
  if (!tbExtraBoard || tbLineSpaceNormal)
    return;
  auto button = [this](TToolButton*& field, const char* name, TAction* action,
                       const char* caption) {
    field = NewToolButton(this, tbExtraBoard, name, caption, action->Hint());
    field->SetAction(action);
    field->SetCaption(caption);
    field->SetStyle(tbsCheck);
    field->SetGrouped(true);
  };
  button(tbLineSpaceNormal, "tbLineSpaceNormal", acLineSpaceNormal, "行1");
  button(tbLineSpaceMiddle, "tbLineSpaceMiddle", acLineSpaceMiddle, "行2");
  button(tbLineSpaceWide, "tbLineSpaceWide", acLineSpaceWide, "行3");
}

void TdlgMonitor::acShowBtnBarExecute(TObject*)
{
  // The exercises keep their bars as they are.
  if (!MainWindow || MonitorMode > 3)
    return;
  MainWindow->SetOperationBarMode((MainWindow->OperationBarMode() + 1) % 3);
}

void TdlgMonitor::acMaskStringExecute(TObject*)
{
  SetMaskOn(!MasksOn);
}

void TdlgMonitor::C1Click(TObject*)
{
  if (MainWindow)
    MainWindow->SetCaret(!MainWindow->IsCaretOn());
}

void TdlgMonitor::U3Click(TObject*)
{
  if (MainWindow)
    MainWindow->SetUnderline(!MainWindow->IsUnderlineOn());
}

void TdlgMonitor::N20Click(TObject*)
{
  if (MainWindow)
    MainWindow->SetMonitorDisplayType(0);
}

void TdlgMonitor::B5Click(TObject*)
{
  if (MainWindow)
    MainWindow->SetMonitorDisplayType(1);
}

void TdlgMonitor::L6Click(TObject*)
{
  if (MainWindow)
    MainWindow->SetMainTextAlign(0);
}

void TdlgMonitor::C3Click(TObject*)
{
  if (MainWindow)
    MainWindow->SetMainTextAlign(2);
}

void TdlgMonitor::acLineSpaceNormalExecute(TObject*)
{
  SetLineSpacing(MainEdit, 1);
}

void TdlgMonitor::acLineSpaceMiddleExecute(TObject*)
{
  SetLineSpacing(MainEdit, 5);
}

void TdlgMonitor::acLineSpaceWideExecute(TObject*)
{
  SetLineSpacing(MainEdit, 2);
}

void TdlgMonitor::SetLineSpacing(TNewEdit* Edit, int Spacing)
{
  AttachLineSpaceButtons();
  TAction* chosen = Spacing == 2   ? acLineSpaceWide
                    : Spacing == 5 ? acLineSpaceMiddle
                                   : acLineSpaceNormal;
  const TLineSpacingRule rule = Spacing == 2 ? lsDouble : Spacing == 5 ? lsOneAndHalf : lsSingle;
  if (chosen)
    chosen->SetChecked(true);
  if (!Edit)
    return;
  // The spacing is set on the paragraphs themselves: key strokes sent for it would reach
  // whatever holds the focus.
  auto* underlined = dynamic_cast<TNewULEdit*>(Edit);
  const bool underline = underlined && underlined->ShowUnderLine();
  if (underlined)
    underlined->SetShowUnderLine(false);
  Edit->SetTag(Spacing);
  Edit->Lines()->BeginUpdate();
  KeyBarLocked = true;
  TNotifyEvent selectionChange = std::move(Edit->OnSelectionChange);
  Edit->OnSelectionChange = nullptr;
  const int start = Edit->SelStart();
  const int length = Edit->SelLength();
  try {
    if (!Edit->Text().empty()) {
      Edit->SelectAll();
      Edit->Paragraph()->SetLineSpacing(rule);
    }
  } catch (const std::exception&) {}
  KeyBarLocked = false;
  Edit->SetSelStart(start);
  Edit->SetSelLength(length);
  Edit->OnSelectionChange = std::move(selectionChange);
  Edit->Lines()->EndUpdate();
  if (underlined)
    underlined->SetShowUnderLine(underline);
}

void TdlgMonitor::acOrangeExecute(TObject*)
{
  SetRichEditColor(MainEdit, kOrange);
}

void TdlgMonitor::acTextColorExecute(TObject*)
{
  ColorDialog1->SetColor(MainEdit->Font()->Color());
  if (ColorDialog1->Execute())
    SetRichEditColor(MainEdit, ColorDialog1->Color());
}

void TdlgMonitor::tbTextColorCloseClick(TObject*)
{
  MainEdit->SetSelLength(0);
  cbTextColor->SetVisible(false);
}

void TdlgMonitor::MainEditSelectionChange(TObject*)
{
  const bool v = !MainEdit->Text().empty() && MainEdit->SelLength() > 0 &&
                 (MonitorMode == moMonitor || MonitorMode == moSearchList);
  acPlaySelect->SetEnabled(v);
  cbTextColor->SetVisible(v);
  if (!v)
    return;
  if (!ColorBarPlaced && cbTextColor->Parent()) {
    // First shown centred, two thirds down the page.
    ColorBarPlaced = true;
    const TWinControl* page = cbTextColor->Parent();
    cbTextColor->SetLeft((page->ClientWidth() - cbTextColor->Width()) / 2);
    cbTextColor->SetTop(page->ClientHeight() * 2 / 3);
  }
  cbTextColor->BringToFront();
  // Only a title whose sound speaks its text can play a part of it.
  const bool playable =
      MainWindow && !MainWindow->IsBackMusicOn() && MainWindow->CurrentMediaNumber() > 0;
  acSelectVoice->SetEnabled(playable);
  acPlaySelect->SetEnabled(playable);
  tbPlaySelect->SetEnabled(playable);
  tbSelectVoice->SetEnabled(playable);
}

void TdlgMonitor::acPlaySelectExecute(TObject*)
{
  int start = 0, end = 0;
  if (!SelectionToTimeRange(start, end)) {
    ShowMessage(kCannotPlay);
    return;
  }
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  if (!player)
    return;
  try {
    if (player->Mode() == mpPaused) {
      acStop->Execute();
      Application->ProcessMessages();
    }
    if (player->DeviceID() != 0) {
      player->SetStartPos(start);
      player->SetEndPos(end);
      player->SetNotify(false);
      player->Play();
    }
  } catch (const std::exception&) {}
}

void TdlgMonitor::acSelectVoiceExecute(TObject*)
{
  TOrvaMediaPlayer* main = MainWindow ? MainWindow->Player() : nullptr;
  if (!main)
    return;
  int start = 0, end = 0;
  if (MainWindow->MainMediaHasWaveData() && !main->IsVideo()) {
    if (!SelectionToTimeRange(start, end)) {
      ShowMessage(kCannotPlay);
      return;
    }
    OpenSelectionPlayDialog(main, start, end);
    return;
  }
  // Other media are trained on the wave file of the same name beside them.
  const int n = TrackOfPos(MainWindow->EditStartPos());
  const AnsiString media = main->MediaFile(n - 1);
  const AnsiString wave = ChangeFileExt(media, ".wav");
  if (media.empty() || !FileExists(wave)) {
    ShowMessage("このファイル形式（" + ExtractFileExt(media) + "）には対応していません");
    return;
  }
  if (!SelectionToTimeRange(start, end)) {
    ShowMessage(kCannotPlay);
    return;
  }
  try {
    // A main media without length cannot give the selection its place on the wave.
    const std::int64_t length = main->Length();
    if (length <= 0) {
      ShowMessage(kCannotPlay);
      return;
    }
    auto voice = std::make_unique<TOrvaMediaPlayer>(this);
    voice->SetMediaType(main->MediaType());
    voice->SetDeviceType(dtAutoSelect);
    voice->SetFileName(wave);
    voice->Open();
    const std::int64_t waveLength = voice->Length();
    start = static_cast<int>(start * waveLength / length);
    end = static_cast<int>(end * waveLength / length);
    OpenSelectionPlayDialog(voice.get(), start, end);
  } catch (const std::exception&) {
    ShowMessage(kCannotPlay);
  }
}

void TdlgMonitor::OpenSelectionPlayDialog(TOrvaMediaPlayer* Player, int Start, int End)
{
  IWindowFactory* windows = MainWindow ? MainWindow->WindowFactory() : nullptr;
  if (!windows)
    return;
  // The window is freed when it goes out of scope, also when showing it fails.
  std::unique_ptr<IDialogueWindow> dialogue = windows->NewDialogue(this);
  dialogue->SetSelectionPlayer(Player);
  dialogue->SetSelStart(MakePos(0, Start));
  dialogue->SetSelEnd(MakePos(0, End));
  dialogue->SetTexts(MainEdit->SelText(), "");
  dialogue->SetDialogueKind(2);
  dialogue->ShowModal();
}

void TdlgMonitor::tbSelPosChange(TObject*)
{
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  if (BarFollowing || !player || player->DeviceID() == 0 || !player->IsVideo())
    return;
  try {
    const int p = player->StartPos() + tbSelPos->Position();
    if (player->Mode() == mpPlaying) {
      // The bar follows the play by itself: only a move away from it seeks.
      if (std::abs(player->Position() - p) > 50) {
        player->Stop();
        player->SetPosition(p);
        player->Play();
      }
    } else {
      player->SetPosition(p);
    }
  } catch (const std::exception&) {}
}

void TdlgMonitor::sbMenuClick(TObject*)
{
  if (PlayState & 4) {
    ShowMessage("再生中は使えません");
    return;
  }
  if (MainWindow)
    MainWindow->PopUpModeMenu(sbMenu);
  Application->ProcessMessages();
}

void TdlgMonitor::ContentsItemClick(TObject*)
{
  acClose->Execute();
  // The close itself gives the main window back on its contents page (its save question
  // included); only while the search window keeps the main window hidden is that left to here.
  if (MainWindow && MainWindow->SearchWindowExists())
    MainWindow->ExecuteOpenMokuji();
}

void TdlgMonitor::SpeedButton1Click(TObject*)
{
  // Every word taken is given back, the last first; each step disables the button when no
  // saved answer is left.
  while (sbWordInputBack && sbWordInputBack->Enabled())
    sbWordInputBackClick(sbWordInputBack);
}

void TdlgMonitor::acMsgStopExecute(TObject*)
{
  acStopExecute(acStop);
}
