// TfrmDiaologue: the kind table: each kind's page, caption, size and minimum size as data, applied
// in one pass, and the steps the kinds add to set-up, showing, activation and closing.
#include "dialogue/dlgMask.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"

#include <algorithm>
#include <array>

namespace {

// Sizes are outer window sizes; -1 is the height of the screen's work area. Kinds 11 and 12 get
// their size at set-up, the others when the window shows.
const TDialogueKindRow kKindRows[] = {
    {dkMask, "tsMask", "マスクの設定", 611, 500, 0, 0},
    {dkKaruta, "tsKaruta", "カルタゲーム", 520, 130, 520, 130},
    {dkSelPlay, "tsSelPlay", "選択範囲を演奏", 550, 0, 0, 0},
    {dkMessageDlg, "tsMessageDlg", nullptr, 0, 0, 0, 0},
    {dkSelDicUser, "tsSelDicUser", nullptr, 0, 0, 0, 0},
    {dkVoiceTraining, "tsKaruta", "ボイス・トレーニング", 520, 600, 520, 600},
    {dkGatherCard, "tsGatherCard", "言葉カードを収集", 700, 428, 700, 214},
    {dkRenameInput, "tsTitleMemoEdit", "新しい名前を入力します", 349, 200, 0, 0},
    {dkNewFolderInput, "tsTitleMemoEdit", "新しい名前を入力します", 349, 200, 0, 0},
    {dkWordsWords, "tsGatherCard", "言葉カードを収集", 700, 428, 700, 214},
    {dkConsultWords, "tsConsultWords", "単語の検索と再生", 500, 123, 0, 0},
    {dkTrapping, "tsTrapping", nullptr, 0, 0, 0, 0},
    {dkReading, "tsReading", nullptr, 600, -1, 600, 300},
    {dkReadList, "tsReadList", nullptr, 880, -1, 880, 300},
    {dkNervous, "tsNervous", "神経衰弱 クラシック", 0, 0, 0, 0},
    {dkNervousMatching, "tsNervous", "神経衰弱 マッチング", 0, 0, 0, 0},
    {dkNervousUncalled, "tsNervous", "神経衰弱 招かれざる客", 0, 0, 0, 0},
    {dkCrossToPic, "tsNervous", "クロスワードパズル", 0, 0, 0, 0},
    {dkPoster, "tsPoster", "ポスター", 0, 0, 0, 0},
    {dkSpeed, "tsNervous", "スピード", 0, 0, 0, 0},
    {dkHojuwWrite, "tsTrapping", nullptr, 0, 0, 0, 0},
};

// Kinds without a row, the web disc among them, show an empty page: never a page whose handlers
// expect a set-up they did not get.
const TDialogueKindRow kNoRow = {dkMask, nullptr, "", 0, 0, 0, 0};

}  // namespace

const TDialogueKindRow& DialogueKindRow(int Kind)
{
  for (const TDialogueKindRow& row : kKindRows)
    if (row.Kind == Kind)
      return row;
  return kNoRow;
}

void TfrmDiaologue::SetDialogueKind(int AKind)
{
  Kind = static_cast<TDialogueKind>(AKind & 0xFF);
  SetUpKind();
}

void TfrmDiaologue::SetUpKind()
{
  const TDialogueKindRow& row = DialogueKindRow(Kind);
  if (row.Caption)
    TForm::SetCaption(row.Caption);
  TTabSheet* page =
      row.PageName ? dynamic_cast<TTabSheet*>(FindComponent(row.PageName)) : nullptr;
  PageControl1->SetActivePage(page);
  switch (Kind) {
  case dkKaruta:
  case dkSelPlay:
  case dkVoiceTraining:
    SetUpPlayBarKind();
    break;
  case dkMessageDlg:
    MessageMemo->SetColor(clSilver);
    MessageMemo->SetBorderStyle(bsSingle);
    MessageMemo->SetWordWrap(true);
    MessageMemo->SetScrollBars(ssNone);
    break;
  case dkSelDicUser: {
    const int mode = ForUsingMode >= 0 && ForUsingMode < UsingModeCount ? ForUsingMode : 0;
    TForm::SetCaption(AnsiString("ユーザーの選択") + " 【" + UsingModeCaptions[mode] + "】");
    btSelDicUser->SetEnabled(false);
    FillUserList();
    if (lvSelDicUser->Items()->Count() == 0)
      AddLearner();
    if (Main)
      if (const TBitmap* paper = Main->PaperPicture("imGrayPaper"))
        imSelDicUser->Picture()->Assign(*paper);
    imSelDicUser->SendToBack();
    break;
  }
  case dkTrapping:
  case dkHojuwWrite:
    SetUpTrappingPage();
    break;
  case dkGatherCard:
  case dkWordsWords:
  case dkConsultWords:
    SetUpGatherPage();
    break;
  case dkRenameInput:
  case dkNewFolderInput:
    SetBounds(Left(), Top(), row.Width, row.Height);
    MessageMemo->SetParent(tsTitleMemoEdit);
    MessageMemo->SetAlign(alClient);
    MessageMemo->SetBorderStyle(bsSingle);
    MessageMemo->SetWordWrap(true);
    MessageMemo->SetScrollBars(ssVertical);
    MessageMemo->SetColor(clSilver);
    MessageMemo->SetReadOnly(true);
    edInput->SetVisible(true);
    edInput->SetWidth(tsTitleMemoEdit->ClientWidth() - 8);
    Button5->SetLeft(tsTitleMemoEdit->ClientWidth() - 4 - Button5->Width());
    Button3->SetLeft(Button5->Left() - 6 - Button3->Width());
    break;
  case dkReading:
    SetUpReadingPage();
    break;
  case dkReadList:
    TForm::SetCaption("リーディング学習履歴 / " + (Main ? Main->FormTitleText() : AnsiString()));
    tbBackToReading->SetVisible(false);
    break;
  case dkNervous:
  case dkNervousMatching:
  case dkNervousUncalled:
  case dkCrossToPic:
  case dkSpeed:
    SetUpCardGameKind();
    break;
  case dkPoster:
    SetUpPosterPage();
    break;
  default:
    break;
  }
}

void TfrmDiaologue::ShowStepOfKind()
{
  const TDialogueKindRow& row = DialogueKindRow(Kind);
  // A kind's size is taken as far as the screen's work area holds it: on a small screen the
  // window is no larger than the screen, never shown in part with scroll bars. The kinds that keep
  // the window's own size are held to it before their pages are laid out; a window over the whole
  // screen on purpose stays so.
  const TRect area = Screen->WorkAreaRect();
  if (BoundsRect() != Screen->DesktopRect() && (Width() > area.Width() || Height() > area.Height()))
    SetBounds(Left(), Top(), std::min(Width(), area.Width()), std::min(Height(), area.Height()));
  switch (Kind) {
  case dkMask:
    ShowMaskPage();
    break;
  case dkTrapping:
  case dkHojuwWrite:
    ShowTrappingPage();
    break;
  case dkKaruta:
  case dkSelPlay:
  case dkVoiceTraining:
    ShowPlayBarKind();
    break;
  case dkMessageDlg: {
    const int top = btMessageDlgYes->Top() + btMessageDlgYes->Height() + 2;
    MessageMemo->SetBounds(4, top, tsMessageDlg->ClientWidth() - 8,
                           tsMessageDlg->ClientHeight() - 4 - top);
    break;
  }
  case dkSelDicUser:
    // The list reaches the page's right and bottom edges from its own place.
    lvSelDicUser->SetBounds(lvSelDicUser->Left(), lvSelDicUser->Top(),
                            tsSelDicUser->ClientWidth() - lvSelDicUser->Left(),
                            tsSelDicUser->ClientHeight() - lvSelDicUser->Top());
    // The names' column takes the list's width (a scroll bar's room left), so that a long name
    // shows whole instead of cut in a list that is mostly empty.
    if (lvSelDicUser->Columns()->Count() > 0)
      lvSelDicUser->Columns()->Items(0)->SetWidth(
          std::max(lvSelDicUser->Columns()->Items(0)->Width(), lvSelDicUser->ClientWidth() - 24));
    if (lvSelDicUser->CanFocus())
      lvSelDicUser->SetFocus();
    break;
  case dkReading:
    ShowReadingPage();
    break;
  case dkReadList:
    LoadReadList(true);
    break;
  default:
    break;
  }
  if (row.Width > 0 && Kind != dkRenameInput && Kind != dkNewFolderInput) {
    const int height = row.Height < 0 ? area.Height() : std::min(row.Height, area.Height());
    SetBounds(Left(), Top(), std::min(row.Width, area.Width()), height > 0 ? height : Height());
  }
  if (row.MinWidth > 0 || row.MinHeight > 0)
    SetMinSize(std::min(row.MinWidth, area.Width()), std::min(row.MinHeight, area.Height()));
  // A page that sized the window for itself (the play bar's pages) is held to the area too.
  if (BoundsRect() != Screen->DesktopRect() && (Width() > area.Width() || Height() > area.Height()))
    SetBounds(Left(), Top(), std::min(Width(), area.Width()), std::min(Height(), area.Height()));

}

void TfrmDiaologue::ActivationStepOfKind()
{
  switch (Kind) {
  case dkSelPlay:
  case dkVoiceTraining:
    ActivatePlayBarKind();
    break;
  case dkSelDicUser:
    CenterCursorOnControl(btSelDicUser);
    break;
  case dkGatherCard:
  case dkWordsWords:
  case dkConsultWords:
    ActivateGatherPage();
    break;
  case dkRenameInput:
  case dkNewFolderInput:
    if (edInput->CanFocus())
      edInput->SetFocus();
    break;
  case dkReading:
    ActivateReadingPage();
    break;
  case dkNervous:
  case dkNervousMatching:
  case dkNervousUncalled:
  case dkCrossToPic:
  case dkSpeed:
    ActivateCardGamePage();
    break;
  case dkPoster:
    ActivatePosterPage();
    break;
  default:
    break;
  }
}

void TfrmDiaologue::CloseStepOfKind()
{
  // Most kinds write nothing back when they close; their callers read the window.
  switch (Kind) {
  case dkMask:
    CloseMaskPage();
    break;
  case dkTrapping:
  case dkHojuwWrite:
    CloseTrappingPage();
    break;
  case dkReading:
    CloseReadingPage();
    break;
  case dkNervous:
  case dkNervousMatching:
  case dkNervousUncalled:
  case dkCrossToPic:
  case dkSpeed:
    CloseCardGamePage();
    break;
  case dkPoster:
    ClosePosterPage();
    EndPosterMedia();  // the main player given back to the title
    break;
  default:
    break;
  }
}

bool TfrmDiaologue::CloseQuestionOfKind()
{
  // Only the karuta reading, the card games and the poster ask before closing.
  switch (Kind) {
  case dkNervous:
  case dkNervousMatching:
  case dkSpeed:
    return CardGameCloseQuestion();
  case dkKaruta:
    return KarutaMayClose();
  case dkPoster:
    return PosterCloseQuestion();
  default:
    return true;
  }
}
