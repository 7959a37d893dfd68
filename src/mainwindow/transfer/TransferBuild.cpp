// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DropTarget.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"

namespace {

// The main window as the drop target of its own window; registered while the window exists.
class TMainDropTarget : public TComponent, public IDropTarget {
public:
  // Form is passed on as the owner, which frees this object; form_ is a plain back pointer and is
  // not deleted here.
  explicit TMainDropTarget(TForm1* Form) : TComponent(Form), form_(Form)
  {
    RegisterDragDrop(Form, this);
  }
  // The four calls go straight to the form's methods of the same names. Effect is passed by
  // reference, so what the form chooses reaches the caller, as does its result.
  int DragEnter(const TDropData& Data, int& Effect) override
  {
    return form_->DragEnter(Data, Effect);
  }
  int DragOver(int& Effect) override { return form_->DragOver(Effect); }
  int DragLeave() override { return form_->DragLeave(); }
  int Drop(const TDropData& Data, int& Effect) override { return form_->Drop(Data, Effect); }

private:
  TForm1* form_;
};

}  // namespace

// Creates this concern's actions and menu items and connects their handlers. The lists, popup
// menus and actions it uses without creating them, such as ActionList1, pmTitles and
// acLVPhraseStyle, must exist before the call.
void TForm1::BuildTransfer()
{
  // Gives the new actions their shared list and default arguments, leaving name, caption and
  // handler to each call.
  auto act = [this](const char* name, const char* caption, TNotifyEvent onExecute) {
    return NewAction(ActionList1, name, caption, 0, -1, std::move(onExecute));
  };
  acInstallQVZ = act("acInstallQVZ", "転送ファイルをインストールする(&J)",
                     [this](TObject* s) { acInstallQVZExecute(s); });
  acTrainer =
      act("acTrainer", "転送ファイルを作成する(&M)", [this](TObject* s) { acTrainerExecute(s); });
  acRestoreTitles = act("acRestoreTitles", "タイトルを復元(&R)",
                        [this](TObject* s) { acRestoreTitlesExecute(s); });
  acSelBackup = act("acSelBackup", "バックアップファイルを作成(&U)",
                    [this](TObject* s) { acSelBackupExecute(s); });
  // This action exists already and gets just its caption and handler here; its menu item follows
  // further down.
  acLinesForLinkBox->SetCaption("タイトルへのリンク用の文字列作成(&C)");
  acLinesForLinkBox->OnExecute = [this](TObject* s) { acLinesForLinkBoxExecute(s); };

  // The order of the comment texts.
  acEES_E = act("acEES_E", "説明(&I)", [this](TObject*) { SetEESOrder("E"); });
  // The string follows the caption: E is the explanation and J the translation, and their order is
  // the order of the texts.
  acEES_EJ = act("acEES_EJ", "説明/訳文(&E)", [this](TObject*) { SetEESOrder("EJ"); });
  acEES_J = act("acEES_J", "訳文(&W)", [this](TObject*) { SetEESOrder("J"); });
  acEES_JE = act("acEES_JE", "訳文/説明(&J)", [this](TObject*) { SetEESOrder("JE"); });
  acLVPhraseStyle->OnExecute = [this](TObject* s) { acLVPhraseStyleExecute(s); };

  // The items appear in the order they are added, so moving one of these blocks changes the menu.
  pmTitles->Items()->Add(NewMenuItem(this, "miCopyFileName", "ファイル名をコピー(&F)",
                                     [this](TObject* s) { miCopyFileNameClick(s); }));
  pmTitles->Items()->Add(
      NewMenuItem(this, "N59", "フォルダ名をコピー(&D)", [this](TObject* s) { N59Click(s); }));
  TMenuItem* skim = NewMenuItem(this, "miSkimCopy", "タイトル名＋冒頭行(&2)");
  // Indexed by n - 1, so the captions have to stay in step with the loop's 1 to 7.
  static const char* const counts[] = {"１行", "２行", "３行", "４行", "５行", "６行", "７行"};
  for (int n = 1; n <= 7; ++n) {
    TMenuItem* item = NewMenuItem(this, "miSkimCopy" + std::to_string(n), counts[n - 1],
                                  [this](TObject* s) { miSkimCopyClick(s); });
    // miSkimCopyClick reads the number of lines from this tag: the fifth item carries 5. One
    // handler can so serve all seven.
    item->SetTag(n);
    skim->Add(item);
  }
  pmTitles->Items()->Add(skim);
  N151 = NewMenuItem(this, "N151", "タイトル名＋メインテキスト(&W)",
                     [this](TObject* s) { N151Click(s); });
  pmTitles->Items()->Add(N151);

  // The first two letters of the action's name are replaced: acTrainer gives miTrainer. An action
  // added here therefore needs a two-letter prefix. The item is given the action itself in place
  // of a caption and handler.
  for (TAction* a : {acInstallQVZ, acTrainer, acRestoreTitles})
    pmTools->Items()->Add(NewMenuItem(this, "mi" + a->Name().substr(2), a));
  pmTitles->Items()->Add(NewMenuItem(this, "miLinesForLinkBox", acLinesForLinkBox));

  // Plays of the title page come at most once a second.
  tbPlayTitle->OnClick = [this](TObject* s) { tbPlayTitleClick(s); };
  lvTitles->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    lvTitlesMouseMove(s, sh, x, y);
  };
  tvTitles->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    tvTitlesMouseMove(s, sh, x, y);
  };
  tvTitles->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    tvTitlesMouseDown(s, b, sh, x, y);
  };
  // The floating video panel is optional here, so it is tested before its handler is set.
  if (pnFloatingVideo)
    pnFloatingVideo->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x,
                                          int y) { pnFloatingVideoMouseDown(s, b, sh, x, y); };

  // The title page's word count.
  SpeedButton1 = NewControl<TSpeedButton>(this, tbTitleList, "SpeedButton1", 0, 0, 60, 22);
  SpeedButton1->SetCaption("データ取得");
  SpeedButton1->SetHint("開いているタイトルの単語数とWPMを取得する");
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  lbWords = NewControl<TLabel>(this, tbTitleList, "lbWords", 0, 0, 160, 22);
  // Stays empty until SpeedButton1Click has a time span to show.
  lbWords->SetCaption("");

  // The pointer is not kept: the constructor registers the object and the form, as its owner,
  // deletes it.
  new TMainDropTarget(this);
}
