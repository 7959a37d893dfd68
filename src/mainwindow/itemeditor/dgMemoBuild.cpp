// TdgMemo: the dialog's controls and actions.
#include "mainwindow/itemeditor/dgMemoU.h"

#include "platform/classes/StringList.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"

#include <cstdint>

// Builds the item editing dialog in code, without a form resource. The constructor creates the
// actions first and then the pages and the bottom bar, because buttons take their action while
// they are built and the picture pages sit inside the phrase page. One dialog serves several edit
// modes: its three outer sheets have hidden tabs, so only code switches between them. Events are
// forwarded to handler methods through small closures that hold the dialog's pointer. The global
// pointer names the dialog opened last, and the remembered settings live outside the dialog
// because each instance is freed after use.
TdgMemo* dgMemo = nullptr;

TdgMemoMemory& dgMemoMemory()
{
  // Created on the first call and kept until the program ends, so a new dialog finds the page and
  // auto-play choice of the previous one. It is returned by reference so that callers' writes
  // last.
  static TdgMemoMemory memory;
  return memory;
}

namespace {

TLabel* NewLabel(TdgMemo* form, TWinControl* parent, const char* name, const char* caption,
                 int left, int top)
{
  // The size is fixed at 80 by 16, enough for a short field name; longer texts, such as the hints
  // on the blanks page, create their label directly.
  TLabel* l = NewControl<TLabel>(form, parent, name, left, top, 80, 16);
  l->SetCaption(caption);
  return l;
}

// A field that only shows: button-face coloured and out of the tab order.
void DisplayOnly(TCustomEdit* edit)
{
  // Read-only stops typing, not code: EditItem still fills the phrase field with SetText.
  edit->SetReadOnly(true);
  edit->SetColor(clBtnFace);
  edit->SetTabStop(false);
}

TButton* ActionButton(TdgMemo* form, TWinControl* parent, const char* name, TAction* action,
                      int left, int top, int width)
{
  TButton* b = NewControl<TButton>(form, parent, name, left, top, width, 24);
  // The action supplies the caption, the hint and the click, so it must exist before the button is
  // made. Any caption of the button's own has to be set after this.
  b->SetAction(action);
  return b;
}

}  // namespace

TdgMemo::TdgMemo(TComponent* AOwner) : TForm(AOwner)
{
  SetName("dgMemo");
  SetCaption("項目の編集");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  SetClientWidth(700);
  SetClientHeight(520);
  // The dialog owns both lists and deletes them in its destructor; callers fill them but must not
  // free them. Ignoring duplicates works only on a sorted list, so both settings are needed for a
  // value used by many items to appear once.
  CastList = new TStringList;
  CastList->SetSorted(true);
  CastList->SetDuplicates(dupIgnore);
  TagList = new TStringList;
  TagList->SetSorted(true);
  TagList->SetDuplicates(dupIgnore);

  // Must stay ahead of the page builders, which hand these actions to their buttons.
  BuildActions();
  pcMemo = NewControl<TPageControl>(this, this, "pcMemo", 0, 0, 700, 484);
  // The pages take the upper 484 of the 520 pixels and the bottom bar the other 36, so a change to
  // one height has to be matched in the others.
  tsEditPhrase = NewTabSheet(this, pcMemo, "tsEditPhrase", "フレーズ");
  tsImageField = NewTabSheet(this, pcMemo, "tsImageField", "イメージフィールド編集");
  tsImageCloseUp = NewTabSheet(this, pcMemo, "tsImageCloseUp", "画像をトリミング");
  // Without tabs the user cannot leave the page that belongs to the current edit mode.
  for (TTabSheet* page : {tsEditPhrase, tsImageField, tsImageCloseUp})
    page->SetTabVisible(false);
  // The phrase page is filled before the picture pages, whose page control is placed inside the
  // same sheet, below these controls.
  BuildPhrasePage();
  BuildPicturePages();
  BuildFieldPages();
  BuildBottomBar();

  // The form's own events are connected last, when all the controls their handlers may touch
  // exist.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TdgMemo::~TdgMemo()
{
  delete CastList;
  delete TagList;
  // Cleared only while it still points here: if a newer dialog has taken the global over, freeing
  // this one must not wipe the newer pointer.
  if (dgMemo == this)
    dgMemo = nullptr;
}

void TdgMemo::BuildActions()
{
  ActionList1 = new TActionList(this);
  // The closure made for each action copies this and the member pointer, since it is called long
  // after this method has returned.
  auto action = [this](const char* name, const char* caption, char key,
                       void (TdgMemo::*handler)(TObject*)) {
    // A key of 0 gives no shortcut; 'S', for example, becomes Ctrl+S.
    const TShortCut sc = key ? ShortCut(static_cast<WORD>(key), TShiftState() << ssCtrl) : 0;
    return NewAction(ActionList1, name, caption, sc, -1,
                     [this, handler](TObject* s) { (this->*handler)(s); });
  };
  acPaste = action("acPaste", "貼り付け(&D)", 'D', &TdgMemo::acPasteExecute);
  acSave = action("acSave", "保存する(&S)", 'S', &TdgMemo::acSaveExecute);
  acLoad = action("acLoad", "読み込む(&R)", 'R', &TdgMemo::acLoadExecute);
  acClear = action("acClear", "取り消す(&U)", 'U', &TdgMemo::acClearExecute);
  acSetMaster = action("acSetMaster", "代表画像(&F)", 'F', &TdgMemo::acSetMasterExecute);
  acSetMaster->SetHint("全てのフレーズで利用する");
  acCopyExample = action("acCopyExample", "例文コピー(&A)", 'A', &TdgMemo::acCopyExampleExecute);
  acAplly = action("acAplly", "適用する(&W)", 'W', &TdgMemo::acApllyExecute);
  acAplly->SetHint("編集結果を適用する");
  acPasteLines = action("acPasteLines", "一括貼付(&T)", 'T', &TdgMemo::acPasteLinesExecute);
  acPasteLines->SetHint("英文か和文を一括貼付");
  acExamplesLines =
      action("acExamplesLines", "例文一括コピー(&B)", 'B', &TdgMemo::acExamplesLinesExecute);
  acPasteDouble = action("acPasteDouble", "日英一括(&E)", 'E', &TdgMemo::acPasteDoubleExecute);
  acPasteDouble->SetHint("日英一括貼り付け");
  acMakePhrase = action("acMakePhrase", "ﾌﾚｰｽﾞ設定", 0, &TdgMemo::acMakePhraseExecute);
  acMakePhrase->SetHint("選択範囲をフレーズとして採用する");
  acClearPhrase = action("acClearPhrase", "ﾌﾚｰｽﾞ解除", 0, &TdgMemo::acClearPhraseExecute);
  acClearPhrase->SetHint("フレーズの設定を取り消す");
  // Built without the helper because it has no handler method. The page control does not exist yet
  // at this point, but the closure reads the member only when the action runs.
  acHojuwEx = NewAction(ActionList1, "acHojuwEx", "空所", ShortCut('G', TShiftState() << ssCtrl),
                        -1, [this](TObject*) { pcMemoPicture->SetActivePage(tsHojuwEx); });
}

void TdgMemo::BuildPhrasePage()
{
  TTabSheet* p = tsEditPhrase;
  lbMain = NewLabel(this, p, "lbMain", "メインメモ", 8, 4);
  edMain = NewControl<TMemo>(this, p, "edMain", 8, 20, 400, 60);
  edMain->OnChange = [this](TObject* s) { edMainChange(s); };
  lbSubMemo = NewLabel(this, p, "lbSubMemo", "サブメモ", 8, 84);
  edSubMemo = NewControl<TMemo>(this, p, "edSubMemo", 8, 100, 400, 60);
  lbPhrase = NewLabel(this, p, "lbPhrase", "フレーズ", 8, 168);
  edPhrase = NewControl<TEdit>(this, p, "edPhrase", 72, 166, 336, 21);
  DisplayOnly(edPhrase);
  lbHojuwText = NewLabel(this, p, "lbHojuwText", "空所補充", 8, 194);
  edHojuwText = NewControl<TEdit>(this, p, "edHojuwText", 72, 192, 336, 21);
  DisplayOnly(edHojuwText);

  // The right column: range buttons, comment, cast, tags, pauses, the examples, the pasting
  // helpers and the range play.
  const int x = 416, field = 490, width = 194;
  // The right column runs from 416 to 684: two buttons of 132 at 416 and 552 leave a gap of 4, and
  // a field at 490 with width 194 ends at 684 too. The picture pages below share that right edge.
  ActionButton(this, p, "btMakePhrase", acMakePhrase, x, 4, 132);
  ActionButton(this, p, "btClearPhrase", acClearPhrase, 552, 4, 132);
  lbSubComment = NewLabel(this, p, "lbSubComment", "サブコメント", x, 36);
  edSubComment = NewControl<TEdit>(this, p, "edSubComment", field, 34, width, 21);
  edSubComment->OnChange = [this](TObject* s) { edSubCommentChange(s); };
  lbTag = NewLabel(this, p, "lbTag", "話者", x, 62);
  edTag = NewControl<TEdit>(this, p, "edTag", field, 60, width, 21);
  lbTack = NewLabel(this, p, "lbTack", "タグ", x, 88);
  edTack = NewControl<TEdit>(this, p, "edTack", field, 86, width, 21);
  // Both fields share their handlers, which receive the sender and can tell by it which one was
  // edited.
  for (TEdit* e : {edTag, edTack}) {
    e->OnChange = [this](TObject* s) { TagFieldChange(s); };
    e->OnKeyPress = [this](TObject* s, char& k) { TagFieldKeyPress(s, k); };
  }
  lbPause = NewLabel(this, p, "lbPause", "再生間合", x, 114);
  cbTopPause = NewControl<TComboBox>(this, p, "cbTopPause", field, 112, 94, 21);
  cbTopPause->SetHint("表示してから再生を始めるまでの時間を設定する");
  cbBottomPause = NewControl<TComboBox>(this, p, "cbBottomPause", field + 100, 112, 94, 21);
  cbBottomPause->SetHint("再生が終わってから次に進むまでの時間を設定する");
  // Eleven entries from "0" to "5000": entry 3 reads "1500" and carries the number 3. That number
  // is stored in the pointer itself, so it must be cast back, never dereferenced or freed.
  for (TComboBox* c : {cbTopPause, cbBottomPause}) {
    // Steps of half a second; the object is the number of steps.
    for (int n = 0; n <= 10; ++n)
      c->Items()->AddObject(IntToStr(n * 500),
                            reinterpret_cast<void*>(static_cast<std::intptr_t>(n)));
    c->OnChange = [this](TObject* s) { PauseChange(s); };
  }
  lbExamples = NewLabel(this, p, "lbExamples", "例文一括", x, 140);
  edExamples = NewControl<TEdit>(this, p, "edExamples", field, 138, width, 21);
  DisplayOnly(edExamples);
  btPasteLines = ActionButton(this, p, "btPasteLines", acPasteLines, x, 164, 132);
  btPasteDouble = ActionButton(this, p, "btPasteDouble", acPasteDouble, 552, 164, 132);
  SpeedButton1 = NewControl<TSpeedButton>(this, p, "SpeedButton1", x, 191, 60, 24);
  SpeedButton1->SetCaption("再生");
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  cbAutoPlay = NewControl<TCheckBox>(this, p, "cbAutoPlay", x + 70, 193, 100, 20);
  cbAutoPlay->SetCaption("自動再生");
  cbAutoPlay->SetHint("窓を開くと同時に再生を開始する");

  // The element type is spelled out because the list mixes memos and edits, from which no common
  // pointer type can be deduced.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edMain, edSubMemo, edPhrase,
                                                            edSubComment, edTag, edTack}) {
    e->OnEnter = [this](TObject* s) { FieldEnter(s); };
    e->OnExit = [this](TObject* s) { FieldExit(s); };
  }
  // Selecting text does not raise the memo's change event, so the phrase button is brought up to
  // date whenever a mouse button or a key is released, the moments at which a selection may have
  // changed.
  edMain->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { UpdateMakePhrase(); };
  edMain->OnKeyUp = [this](TObject*, WORD&, TShiftState) { UpdateMakePhrase(); };
}

void TdgMemo::BuildPicturePages()
{
  pcMemoPicture = NewControl<TPageControl>(this, tsEditPhrase, "pcMemoPicture", 8, 217, 676, 236);
  tsImage = NewTabSheet(this, pcMemoPicture, "tsImage", "画像");
  tsHojuwEx = NewTabSheet(this, pcMemoPicture, "tsHojuwEx", "空所");
  tsTag = NewTabSheet(this, pcMemoPicture, "tsTag", "話者");
  // The tag memo goes along with whichever page shows.
  mmData = NewControl<TMemo>(this, tsImage, "mmData", 404, 4, 262, 190);
  mmData->SetReadOnly(true);
  // Showing a page moves the one memo onto it, which spares keeping three copies in step. The page
  // is captured by value, because the loop variable is gone when the event fires.
  for (TTabSheet* page : {tsImage, tsHojuwEx, tsTag})
    page->OnShow = [this, page](TObject*) { mmData->SetParent(page); };

  // The picture is drawn filling its own frame.
  TPanel* frame = NewControl<TPanel>(this, tsImage, "pnImage1", 4, 4, 240, 164);
  frame->SetBevelOuter(bvLowered);
  Image1 = NewControl<TImage>(this, frame, "Image1", 1, 1, 238, 162);
  // Client alignment makes the image follow the frame, so the picture's size is changed through
  // the frame and not through the numbers given above.
  Image1->SetAlign(alClient);
  edImageFileName = NewControl<TEdit>(this, tsImage, "edImageFileName", 4, 172, 396, 21);
  DisplayOnly(edImageFileName);
  // The buttons form a grid: two of 72 at 250 and 326 with a gap of 4 span 148, the width of the
  // single buttons beneath them.
  Button3 = ActionButton(this, tsImage, "Button3", acLoad, 250, 4, 72);
  Button4 = ActionButton(this, tsImage, "Button4", acClear, 326, 4, 72);
  Button5 = ActionButton(this, tsImage, "Button5", acPaste, 250, 32, 72);
  Button6 = ActionButton(this, tsImage, "Button6", acSave, 326, 32, 72);
  btSetMaster = ActionButton(this, tsImage, "btSetMaster", acSetMaster, 250, 60, 148);
  btCopyExample = ActionButton(this, tsImage, "btCopyExample", acCopyExample, 250, 88, 148);
  btExamplesLines = ActionButton(this, tsImage, "btExamplesLines", acExamplesLines, 250, 116, 148);

  lbHojuw1 = NewControl<TLabel>(this, tsHojuwEx, "lbHojuw1", 4, 4, 300, 16);
  lbHojuw1->SetCaption("空所にする単語にチェックを入れます");
  lbHojuw2 = NewControl<TLabel>(this, tsHojuwEx, "lbHojuw2", 4, 22, 300, 16);
  lbHojuw2->SetCaption("４個以上の選択は語順整序に使います");
  CheckListBox1 = NewControl<TCheckListBox>(this, tsHojuwEx, "CheckListBox1", 4, 42, 240, 150);
  CheckListBox1->OnClickCheck = [this](TObject* s) { CheckListBox1ClickCheck(s); };
  // A click on the text of a row ticks it as a click on its box does.
  CheckListBox1->OnClick = [this](TObject* s) {
    // The index is -1 when no row is selected, and then there is nothing to tick.
    const int i = CheckListBox1->ItemIndex();
    if (i < 0)
      return;
    // Changing a tick from code does not raise OnClickCheck, so the check handler is called
    // directly afterwards to react as it would to a click on the box.
    CheckListBox1->SetChecked(i, !CheckListBox1->Checked(i));
    CheckListBox1ClickCheck(s);
  };
  edHojuw = NewControl<TEdit>(this, tsHojuwEx, "edHojuw", 250, 42, 148, 21);
  Button1 = NewControl<TButton>(this, tsHojuwEx, "Button1", 250, 140, 72, 24);
  // Shares its action with the OK button of the bottom bar, so both run the same handler. The
  // shorter caption comes second because attaching the action brings the action's own caption
  // along.
  Button1->SetAction(acAplly);
  Button1->SetCaption("適用");
  btHojuwHelp = NewControl<TButton>(this, tsHojuwEx, "btHojuwHelp", 326, 140, 72, 24);
  btHojuwHelp->SetCaption("ヘルプ");
  btHojuwHelp->OnClick = [this](TObject* s) { btHojuwHelpClick(s); };

  cbTag = NewControl<TCheckListBox>(this, tsTag, "cbTag", 4, 4, 240, 190);
  cbTag->OnClickCheck = [this](TObject* s) { cbTagClickCheck(s); };
  btAddTag = NewControl<TButton>(this, tsTag, "btAddTag", 250, 4, 100, 24);
  btAddTag->SetCaption("新規追加");
  btAddTag->OnClick = [this](TObject* s) { btAddTagClick(s); };
  Button9 = NewControl<TButton>(this, tsTag, "Button9", 250, 32, 100, 24);
  Button9->SetCaption("すべて解除");
  Button9->OnClick = [this](TObject* s) { Button9Click(s); };
  Button10 = NewControl<TButton>(this, tsTag, "Button10", 250, 60, 100, 24);
  Button10->SetCaption("一覧更新");
  Button10->SetHint("現在のフォルダにあるタイトルからタグリストを収集してくる");
  Button10->OnClick = [this](TObject* s) { Button10Click(s); };
}

void TdgMemo::BuildBottomBar()
{
  // All the dialog-wide buttons sit on this one panel, so the picture field and trimming modes of
  // TForm1 hide OK and Cancel together with the tools by hiding it.
  tbMemo = NewControl<TPanel>(this, this, "tbMemo", 0, 484, 700, 36);
  tbMemo->SetAlign(alBottom);
  tbMemo->SetBevelOuter(bvNone);
  // The toolbar ends at 504, which leaves room for OK from 508 to 600 and Cancel from 604 to 692
  // within the 700 pixels. A wider toolbar would run under them.
  ToolBar1 = NewControl<TToolBar>(this, tbMemo, "ToolBar1", 0, 4, 504, 28);
  ToolBar1->SetShowCaptions(true);
  ToolButton3 = NewToolButton(this, ToolBar1, "ToolButton3", "ﾒｲﾝ ｻﾌﾞﾒﾓ消去",
                              "メインメモとサブメモをクリアします",
                              [this](TObject* s) { ToolButton3Click(s); });
  ToolButton26 = NewToolButton(this, ToolBar1, "ToolButton26", "コピー", "",
                               [this](TObject* s) { ToolButton26Click(s); });
  ToolButton23 =
      NewToolButton(this, ToolBar1, "ToolButton23", "貼り付け", "クリップボードから貼り付ける",
                    [this](TObject* s) { ToolButton23Click(s); });
  ToolButton13 = NewToolButton(this, ToolBar1, "ToolButton13", "切り取り", "",
                               [this](TObject* s) { ToolButton13Click(s); });
  tbCut = NewToolButton(this, ToolBar1, "tbCut", "削除", "選択範囲を削除する",
                        [this](TObject* s) { tbCutClick(s); });
  ToolButton5 = NewToolButton(this, ToolBar1, "ToolButton5", "ヘルプ", "",
                              [this](TObject* s) { ToolButton5Click(s); });
  // OK sets no modal result here; it runs the apply action, which Ctrl+W also starts. As the
  // default button it answers Enter too.
  btOK = ActionButton(this, tbMemo, "btOK", acAplly, 508, 6, 92);
  btOK->SetDefault(true);
  Button2 = NewControl<TButton>(this, tbMemo, "Button2", 604, 6, 88, 24);
  Button2->SetCaption("キャンセル");
  Button2->SetHint("編集をすべて無効にして、窓をとじます");
  // Makes Esc act as this button. EditItem writes to the list only after mrOk, so closing with
  // mrCancel leaves the items as they were.
  Button2->SetCancel(true);
  Button2->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
}
