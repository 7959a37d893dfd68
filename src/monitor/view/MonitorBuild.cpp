// TdlgMonitor: the window's actions, menus, timers and controls, made once at creation.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ExtraImage.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontList.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/media/WavePanel.h"

#include <algorithm>

namespace {

// The orders of the comment-order entries, in menu order.
const char* const kEESOrders[4] = {"J", "JE", "E", "EJ"};

bool FontInstalled(const AnsiString& name)
{
  static const std::vector<AnsiString> fonts = InstalledFontNames();
  return std::find(fonts.begin(), fonts.end(), name) != fonts.end();
}

}  // namespace

void TdlgMonitor::BuildActions()
{
  ActionList1 = new TActionList(this);
  ActionList1->SetName("ActionList1");
  auto action = [this](TAction*& field, const char* name, const char* caption,
                       void (TdlgMonitor::*handler)(TObject*)) {
    field = NewAction(ActionList1, name, caption, 0, -1,
                      handler ? TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); })
                              : TNotifyEvent([](TObject*) {}));
  };
  action(acClose, "acClose", "とじる", &TdlgMonitor::acCloseExecute);
  action(acStop, "acStop", "停止", &TdlgMonitor::acStopExecute);
  action(acReplay, "acReplay", "もう一度", &TdlgMonitor::acReplayExecute);
  action(acPlayForward, "acPlayForward", "すすむ", &TdlgMonitor::acPlayForwardExecute);
  action(acWindMax, "acWindMax", "窓：最大化", &TdlgMonitor::acWindMaxExecute);
  // The title bar's button promises this key in its hint.
  acWindMax->SetShortCut(ShortCut(VK_F9, TShiftState() << ssCtrl));
  action(acWindUpperHalf, "acWindUpperHalf", "窓：上半分", &TdlgMonitor::acWindUpperHalfExecute);
  action(acWindBelowHalf, "acWindBelowHalf", "窓：下半分", &TdlgMonitor::acWindBelowHalfExecute);
  action(acSaveControlState, "acSaveControlState", "ウィンドウの状態を保存",
         &TdlgMonitor::acSaveControlStateExecute);
  action(acShowOption, "acShowOption", "操作ﾊﾟﾈﾙ表示", &TdlgMonitor::acShowOptionExecute);
  // Editing by hand is offered without an effect of its own.
  action(acEditToSave, "acEditToSave", "更新", nullptr);
  action(acEidt, "acEidt", "編集", nullptr);
  BuildTextActions();
}

void TdlgMonitor::BuildTextActions()
{
  auto action = [this](TAction*& field, const char* name, const char* caption,
                       TNotifyEvent handler) {
    field = NewAction(ActionList1, name, caption, 0, -1, std::move(handler));
  };
  auto run = [this](void (TdlgMonitor::*handler)(TObject*)) {
    return TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); });
  };
  // The main text.
  action(acShowMain, "acShowMain", "メインテキスト（英語）の表示（オン⇔オフ）",
         run(&TdlgMonitor::acShowMainExecute));
  action(acMaskString, "acMaskString", "マスク", run(&TdlgMonitor::acMaskStringExecute));
  action(acMaskNegative, "acMaskNegative", "マスクの表示を反転する(&N)",
         run(&TdlgMonitor::acMaskNegativeExecute));
  action(acCanEdit, "acCanEdit", "編集(&E)", run(&TdlgMonitor::acCanEditExecute));
  action(acDefCase, "acDefCase", "元に戻す", run(&TdlgMonitor::acDefCaseExecute));
  action(acUpperCase, "acUpperCase", "大文字(&U)", run(&TdlgMonitor::acUpperCaseExecute));
  action(acLowerCase, "acLowerCase", "小文字(&L)", run(&TdlgMonitor::acLowerCaseExecute));
  action(acFontComic, "acFontComic", "Comic Sans MS", run(&TdlgMonitor::acFontComicExecute));
  action(acFontGothic, "acFontGothic", "ＭＳ ゴシック", run(&TdlgMonitor::acFontGothicExecute));
  action(acFontRoman, "acFontRoman", "Times New Roman", run(&TdlgMonitor::acFontRomanExecute));
  action(acFontGyousho, "acFontGyousho", "HGP行書体", run(&TdlgMonitor::acFontGyoushoExecute));
  action(acFontHikki, "acFontHikki", "HGP祥南行書体", run(&TdlgMonitor::acFontHikkiExecute));
  action(acTempus, "acTempus", "Tempus Sans ITC", run(&TdlgMonitor::acTempusExecute));
  action(acFontBig, "acFontBig", "ﾒｲﾝ字拡大", run(&TdlgMonitor::acFontBigExecute));
  action(acFontSmall, "acFontSmall", "ﾒｲﾝ字縮小", run(&TdlgMonitor::acFontSmallExecute));
  action(acBold, "acBold", "太字(&B)", run(&TdlgMonitor::acBoldExecute));
  action(acItalic, "acItalic", "斜体(&I)", run(&TdlgMonitor::acItalicExecute));
  action(acUnderLine, "acUnderLine", "下線(&U)", run(&TdlgMonitor::acUnderLineExecute));
  const struct {
    TAction** field;
    const char* name;
    const char* caption;
    TColor color;
  } colours[] = {{&acDefaultColor, "acDefaultColor", "既定値にもどす(&Y)", clWindowText},
                 {&acRed, "acRed", "赤(&R)", clRed},
                 {&acGreen, "acGreen", "緑(&G)", clGreen},
                 {&acAqua, "acAqua", "水(&A)", clAqua},
                 {&acBlack, "acBlack", "黒(&K)", clBlack},
                 {&acBlue, "acBlue", "青(&B)", clBlue},
                 {&acYellow, "acYellow", "黄(&Y)", clYellow},
                 {&acWhite, "acWhite", "白(&W)", clWhite},
                 {&acGray, "acGray", "灰(&H)", clGray},
                 {&acPurple, "acPurple", "紫(&P)", clPurple}};
  for (const auto& c : colours) {
    const TColor color = c.color;
    action(*c.field, c.name, c.caption,
           [this, color](TObject*) { SetRichEditColor(MainEdit, color); });
  }
  action(acBackColor, "acBackColor", "背景色(&X)",
         [this](TObject*) { SetRichEditColor(MainEdit, MainEdit->Color()); });
  action(acInitialColor, "acInitialColor", "最初にもどす(&Z)",
         run(&TdlgMonitor::acInitialColorExecute));
  action(acBookShelf2, "acBookShelf2", "辞書", run(&TdlgMonitor::acBookShelf2Execute));
  // The sub text.
  action(acShowSub, "acShowSub", "サブテキスト（翻訳・解説）の表示（オン⇔オフ）",
         run(&TdlgMonitor::acShowSubExecute));
  action(acSubTextTop, "acSubTextTop", "上", run(&TdlgMonitor::acSubTextTopExecute));
  action(acSubTextBottom, "acSubTextBottom", "下", run(&TdlgMonitor::acSubTextBottomExecute));
  action(acSubFontBig, "acSubFontBig", "ｻﾌﾞ字拡大", run(&TdlgMonitor::acSubFontBigExecute));
  action(acSubFontSmall, "acSubFontSmall", "ｻﾌﾞ字縮小", run(&TdlgMonitor::acSubFontSmallExecute));
  // The picture.
  action(acShowImage, "acShowImage", "画像の表示（オン⇔オフ）",
         run(&TdlgMonitor::acShowImageExecute));
  // The panes' keys, as their hints name them.
  acShowMain->SetShortCut(ShortCut(VK_F9, TShiftState()));
  acShowSub->SetShortCut(ShortCut(VK_F10, TShiftState()));
  acShowImage->SetShortCut(ShortCut(VK_F11, TShiftState()));
  action(acImageTop, "acImageTop", "画像上", run(&TdlgMonitor::acImageTopExecute));
  action(acImageBottom, "acImageBottom", "画像下", run(&TdlgMonitor::acImageBottomExecute));
  action(acImageLeft, "acImageLeft", "画像左", run(&TdlgMonitor::acImageLeftExecute));
  action(acImageRight, "acImageRight", "画像右", run(&TdlgMonitor::acImageRightExecute));
  action(acImageColor, "acImageColor", "その他", run(&TdlgMonitor::acImageColorExecute));

  // Faces offered only where they are installed.
  acFontGyousho->SetVisible(FontInstalled("HGP行書体"));
  acFontHikki->SetVisible(FontInstalled("HGP祥南行書体"));
  acTempus->SetVisible(FontInstalled("Tempus Sans ITC"));
}

void TdlgMonitor::BuildMenus()
{
  auto item = [this](TMenuItem* parent, const char* name, TAction* action) {
    TMenuItem* m = NewMenuItem(this, name, action);
    parent->Add(m);
    return m;
  };
  auto line = [this](TMenuItem* parent, const char* name) {
    parent->Add(NewMenuItem(this, name, "-"));
  };

  // The main text's menu: copy, case, faces, sizes, styles and colours, editing by hand.
  pmMainText = new TPopupMenu(this);
  pmMainText->SetName("pmMainText");
  TMenuItem* main = pmMainText->Items();
  item(main, "miBookShelf2", acBookShelf2);
  line(main, "miMainLine1");
  item(main, "miUpperCase", acUpperCase);
  item(main, "miLowerCase", acLowerCase);
  TMenuItem* faces = NewMenuItem(this, "miFonts", "フォント(&F)");
  main->Add(faces);
  for (TAction* a : {acFontComic, acFontGothic, acFontRoman, acFontGyousho, acFontHikki, acTempus})
    item(faces, ("mi" + a->Name().substr(2)).c_str(), a);
  item(main, "miFontBig", acFontBig);
  item(main, "miFontSmall", acFontSmall);
  item(main, "miBold", acBold);
  item(main, "miItalic", acItalic);
  item(main, "miUnderLine", acUnderLine);
  TMenuItem* colours = NewMenuItem(this, "miColors", "文字色(&O)");
  main->Add(colours);
  for (TAction* a : {acDefaultColor, acRed, acGreen, acAqua, acBlack, acBlue, acYellow, acWhite,
                     acGray, acPurple, acBackColor, acInitialColor})
    item(colours, ("mi" + a->Name().substr(2)).c_str(), a);
  line(main, "miMainLine2");
  item(main, "miCanEdit", acCanEdit);
  item(main, "miDefCase", acDefCase);
  item(main, "miEditToSave", acEditToSave);
  MainEdit->SetPopupMenu(pmMainText);

  // The sub text's menu: its place, its size, and the order of translation and comment twice
  // (under the arrangement and under the English comment).
  pmSubText = new TPopupMenu(this);
  pmSubText->SetName("pmSubText");
  TMenuItem* sub = pmSubText->Items();
  item(sub, "miSubTextTop", acSubTextTop);
  item(sub, "miSubTextBottom", acSubTextBottom);
  item(sub, "miSubFontBig", acSubFontBig);
  item(sub, "miSubFontSmall", acSubFontSmall);
  miArrangeEngSubText = NewMenuItem(this, "miArrangeEngSubText", "訳文と説明の並び(&O)");
  sub->Add(miArrangeEngSubText);
  miEngEng = NewMenuItem(this, "miEngEng", "英語説明文の表示(&M)");
  sub->Add(miEngEng);
  static const char* const captions[4] = {"訳文(&W)", "訳文/説明(&J)", "説明(&I)", "説明/訳文(&E)"};
  for (int i = 0; i < 8; ++i) {
    const AnsiString order = kEESOrders[i % 4];
    miEESOrder[i] = NewMenuItem(this, "miEESOrder" + std::to_string(i + 1), captions[i % 4],
                                [this, order](TObject*) {
                                  if (MainWindow)
                                    MainWindow->SetEESOrder(order);
                                });
    (i < 4 ? miArrangeEngSubText : miEngEng)->Add(miEESOrder[i]);
  }
  SubEdit->SetPopupMenu(pmSubText);

  // The tools menu, filled as it opens.
  pmTools = new TPopupMenu(this);
  pmTools->SetName("pmTools");
  pmTools->OnPopup = [this](TObject* s) { pmToolsPopup(s); };
  // The window's look is written into the title from the tools menu, where its other settings
  // are.
  pmTools->Items()->Add(NewMenuItem(this, "miSaveControlState", acSaveControlState));

  // The pen's colours and widths.
  pmPenColor = new TPopupMenu(this);
  pmPenColor->SetName("pmPenColor");
  const struct {
    const char* name;
    const char* caption;
    void (TdlgMonitor::*click)(TObject*);
  } pens[] = {{"N300", "赤", &TdlgMonitor::N300Click}, {"N31", "緑", &TdlgMonitor::N31Click},
              {"N42", "水", &TdlgMonitor::N42Click},   {"N43", "黒", &TdlgMonitor::N43Click},
              {"N44", "青", &TdlgMonitor::N44Click},   {"N45", "黄", &TdlgMonitor::N45Click},
              {"N46", "白", &TdlgMonitor::N46Click},   {"N47", "灰", &TdlgMonitor::N47Click},
              {"N48", "紫", &TdlgMonitor::N48Click}};
  for (const auto& p : pens) {
    auto click = p.click;
    pmPenColor->Items()->Add(
        NewMenuItem(this, p.name, p.caption, [this, click](TObject* s) { (this->*click)(s); }));
  }
  item(pmPenColor->Items(), "miImageColor", acImageColor);
  // The widths are drawn entries, made when the menu first opens.
  pmPenWidth = new TPopupMenu(this);
  pmPenWidth->SetName("pmPenWidth");
  pmPenWidth->OnPopup = [this](TObject* s) { pmPenWidthPopup(s); };
  ColorDialog1 = new TColorDialog(this);
}

void TdlgMonitor::BuildTimers()
{
  // The window keeps its timers: they go with it, so no tick reaches a freed window.
  auto timer = [this](unsigned interval) {
    TTimer* t = Own(new TTimer(this));
    t->SetInterval(interval);
    t->SetEnabled(false);
    return t;
  };
  tmMonitor = timer(10);
  tmMonitor->OnTimer = [this](TObject* s) { tmMonitorTimer(s); };
  tmGridLists = timer(100);
  tmTelop = timer(100);
  tmKarutatori = timer(100);
  tmLightDictate = timer(100);
  tmClose = timer(30);
  tmClose->OnTimer = [this](TObject* s) { tmCloseTimer(s); };
}

void TdlgMonitor::BuildView()
{
  pnBase = NewControl<TPanel>(this, this, "pnBase", 0, 0, 803, 604);
  pnBase->SetAlign(alClient);
  pnBase->SetCaption("");
  pnBase->SetBevelOuter(bvNone);
  // The window takes the main text's font when the user picks one; the bars and pages keep the
  // design font their fixed-size buttons and labels are laid out for.
  pnBase->SetParentFont(false);

  // The title bar the window draws itself, with the close button.
  pnTitleBar = NewControl<TPanel>(this, pnBase, "pnTitleBar", 0, 0, 803, 22);
  pnTitleBar->SetAlign(alTop);
  pnTitleBar->SetCaption("");
  imTitleBarLeft = NewControl<TImage>(this, pnTitleBar, "imTitleBarLeft", 0, 0, 20, 22);
  lbTitleBar = NewControl<TLabel>(this, pnTitleBar, "lbTitleBar", 24, 4, 580, 14);
  lbTitleBar->SetCaption("Orva / Monitor");
  // The buttons keep to the right end of the bar, whatever the window's width.
  sbShowOption = NewControl<TSpeedButton>(this, pnTitleBar, "sbShowOption", 636, 1, 100, 20);
  sbShowOption->SetAction(acShowOption);
  sbShowOption->SetAnchors(TAnchors() << akTop << akRight);
  sbClose = NewControl<TSpeedButton>(this, pnTitleBar, "sbClose", 740, 1, 60, 20);
  sbClose->SetAction(acClose);
  sbClose->SetAnchors(TAnchors() << akTop << akRight);

  // The operation bar: the borrowed controls' homes, the position bar, the pane switches.
  pnBtnMonitor = NewControl<TPanel>(this, pnBase, "pnBtnMonitor", 0, 574, 803, 30);
  pnBtnMonitor->SetAlign(alBottom);
  pnBtnMonitor->SetCaption("");
  pnTimeDoc = NewControl<TPanel>(this, pnBtnMonitor, "pnTimeDoc", 4, 2, 120, 24);
  pnTimeDoc->SetCaption("");
  pnContCnt = NewControl<TPanel>(this, pnBtnMonitor, "pnContCnt", 128, 2, 60, 24);
  pnContCnt->SetCaption("");
  pnPlayInterval = NewControl<TPanel>(this, pnBtnMonitor, "pnPlayInterval", 192, 2, 80, 24);
  pnPlayInterval->SetCaption("");
  tbSelPos = NewControl<TTrackBar>(this, pnBtnMonitor, "tbSelPos", 280, 2, 240, 24);
  tbSelPos->SetHint("シフトキーで再生中の個所を選択");
  // Its range is a phrase's length in milliseconds: a tick per unit would be thousands of marks
  // drawn at every step.
  tbSelPos->SetTickStyle(tsNone);
  // The pane and mask switches run their actions; linked to them they would take the actions'
  // long captions, which the buttons have no room for. Their down state follows the panes.
  const struct {
    TSpeedButton** field;
    const char* name;
    const char* caption;
    TAction* action;
    int group;
  } switches[] = {{&sbShowMain, "sbShowMain", "英", acShowMain, 1},
                  {&sbShowSub, "sbShowSub", "訳", acShowSub, 2},
                  {&sbShowImage, "sbShowImage", "画", acShowImage, 3},
                  {&sbMaskString, "sbMaskString", "マ", acMaskString, 0},
                  {&sbMaskNegative, "sbMaskNegative", "反", acMaskNegative, 0}};
  int left = 524;
  for (const auto& s : switches) {
    *s.field = NewControl<TSpeedButton>(this, pnBtnMonitor, s.name, left, 3, 22, 22);
    TAction* action = s.action;
    TSpeedButton* button = *s.field;
    button->OnClick = [action, button](TObject*) {
      action->Execute();
      button->SetDown(action->Checked());
    };
    (*s.field)->SetHint(action->Hint());
    (*s.field)->SetCaption(s.caption);
    (*s.field)->SetGroupIndex(s.group);
    (*s.field)->SetAllowAllUp(true);
    left += 24;
  }
  lbTempoWPM = NewControl<TLabel>(this, pnBtnMonitor, "lbTempoWPM", 692, 0, 104, 12);
  lbTempoWPM->SetCaption("");
  lbPlayThisTrack = NewControl<TLabel>(this, pnBtnMonitor, "lbPlayThisTrack", 646, 12, 150, 16);
  lbPlayThisTrack->SetVisible(false);

  // The function-key bar: twelve keys in three groups of four.
  pnFunctionKey = NewControl<TPanel>(this, pnBase, "pnFunctionKey", 0, 554, 803, 20);
  pnFunctionKey->SetAlign(alBottom);
  pnFunctionKey->SetCaption("");
  const int keyWidth = (803 - 16) / 12;
  for (int k = 0; k < 12; ++k) {
    sbFunc[k] = NewControl<TSpeedButton>(this, pnFunctionKey, "sbFunc" + std::to_string(k + 1),
                                         keyWidth * k + (k / 4) * 8 + 2, 2, keyWidth, 16);
    sbFunc[k]->SetTag(k + 1);
    sbFunc[k]->SetMargin(0);
    sbFunc[k]->SetShowHint(true);
    sbFunc[k]->SetCursor(crHandPoint);
  }

  // The pages: the monitor page (texts and picture) and the dictation page; their tabs never
  // show, the window switches them itself.
  pnMonitor = NewControl<TPanel>(this, pnBase, "pnMonitor", 0, 22, 803, 532);
  pnMonitor->SetAlign(alClient);
  pnMonitor->SetCaption("");
  pnMonitor->SetBevelOuter(bvNone);
  pcTopMonitor = NewControl<TPageControl>(this, pnMonitor, "pcTopMonitor", 0, 0, 803, 532);
  pcTopMonitor->SetAlign(alClient);
  pcTopMonitor->SetTabStop(false);
  tsMonitor = NewTabSheet(this, pcTopMonitor, "tsMonitor", "");
  tsDictate = NewTabSheet(this, pcTopMonitor, "tsDictate", "");
  tsMonitor->SetTabVisible(false);
  tsDictate->SetTabVisible(false);
  pcTopMonitor->SetActivePage(tsMonitor);

  pnImage = NewControl<TPanel>(this, tsMonitor, "pnImage", 560, 0, 240, 532);
  pnImage->SetAlign(alRight);
  pnImage->SetCaption("");
  spImage = NewControl<TSplitter>(this, tsMonitor, "spImage", 556, 0, 4, 532);
  spImage->SetAlign(alRight);
  spImage->OnMoved = [this](TObject* s) { spImageMoved(s); };
  pnText1 = NewControl<TPanel>(this, tsMonitor, "pnText1", 0, 0, 556, 532);
  pnText1->SetAlign(alClient);
  pnText1->SetCaption("");
  pnText1->SetBevelOuter(bvNone);
  pnText = pnText1;

  pnSubText = NewControl<TPanel>(this, pnText1, "pnSubText", 0, 366, 556, 166);
  pnSubText->SetAlign(alBottom);
  pnSubText->SetCaption("");
  pnSubText->SetBevelOuter(bvNone);
  pnSubText->OnResize = [this](TObject* s) { pnSubTextResize(s); };
  spSubText = NewControl<TSplitter>(this, pnText1, "spSubText", 0, 362, 556, 4);
  spSubText->SetAlign(alBottom);
  spSubText->SetHeight(4);  // a splitter turned from the left edge to the bottom turns its size
  spSubText->OnMoved = [this](TObject* s) { spSubTextMoved(s); };
  pnMainBase = NewControl<TPanel>(this, pnText1, "pnMainBase", 0, 0, 556, 362);
  pnMainBase->SetAlign(alClient);
  pnMainBase->SetCaption("");
  pnMainBase->SetBevelOuter(bvNone);
  // Paper margins left and right of the main text; the left one can be dragged wider.
  pnMainLeft = NewControl<TPanel>(this, pnMainBase, "pnMainLeft", 0, 0, 8, 362);
  pnMainLeft->SetAlign(alLeft);
  pnMainLeft->SetCaption("");
  pnMainLeft->SetBevelOuter(bvNone);
  spMainBase = NewControl<TSplitter>(this, pnMainBase, "spMainBase", 8, 0, 2, 362);
  spMainBase->SetAlign(alLeft);
  spMainBase->SetMinSize(1);
  RightMargin = NewControl<TImageWithBackG>(this, pnMainBase, "RightMargin", 548, 0, 8, 362);
  RightMargin->SetAlign(alRight);
  LeftMargin = NewControl<TImageWithBackG>(this, pnMainLeft, "LeftMargin", 0, 0, 8, 362);
  LeftMargin->SetAlign(alClient);
  pnMainText = NewControl<TPanel>(this, pnMainBase, "pnMainText", 10, 0, 538, 362);
  pnMainText->SetAlign(alClient);
  pnMainText->SetCaption("");
  pnMainText->SetBevelOuter(bvNone);

  MainEdit = NewControl<TNewULEdit>(this, pnMainText, "MainEdit", 0, 0, 538, 362);
  MainEdit->SetAlign(alClient);
  MainEdit->SetReadOnly(true);
  MainEdit->SetHideSelection(false);
  MainEdit->Font()->SetSize(20);
  MainEdit->SetShowUnderLine(true);
  MainEdit->OnChange = [this](TObject* s) { MainEditChange(s); };
  MainText = "　";

  SubEdit = NewControl<TNewEdit>(this, pnSubText, "SubEdit", 0, 0, 556, 166);
  SubEdit->SetAlign(alClient);
  SubEdit->SetReadOnly(true);
  SubEdit->SetColor(MainEdit->Color());
  SubEdit->Font()->SetColor(MainEdit->Font()->Color());
  SubEdit->Font()->SetSize(14);
  SubEdit->OnChange = [this](TObject* s) { SubEditChange(s); };
  SubEdit->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    RichEdit11MouseDown(s, b, sh, x, y);
  };
  SubText = "　";

  // The dictation page: the picture, the answer editors and the record label.
  pnDictate = NewControl<TPanel>(this, tsDictate, "pnDictate", 0, 0, 803, 532);
  pnDictate->SetAlign(alClient);
  pnDictate->SetCaption("");
  pnDicImage = NewControl<TPanel>(this, pnDictate, "pnDicImage", 0, 0, 340, 532);
  pnDicImage->SetAlign(alLeft);
  // The picture and the video below draw their own grounds; what shows of the pane itself is
  // the room round the options group and the score's row, in the page's colour: in black it
  // stood as a black panel behind the options.
  pnDicImage->SetColor(clBtnFace);
  pnDicSubEdit = NewControl<TPanel>(this, pnDictate, "pnDicSubEdit", 340, 436, 463, 96);
  pnDicSubEdit->SetAlign(alBottom);
  spDictateSub = NewControl<TSplitter>(this, pnDictate, "spDictateSub", 340, 432, 463, 4);
  spDictateSub->SetAlign(alBottom);
  spDictateSub->SetVisible(false);
  pnWordInputBack = NewControl<TPanel>(this, pnDictate, "pnWordInputBack", 340, 410, 463, 22);
  pnWordInputBack->SetAlign(alBottom);
  pnWordInputBack->SetCaption("");
  lbWordInputBack = NewControl<TLabel>(this, pnWordInputBack, "lbWordInputBack", 4, 4, 300, 16);
  sbWordInputBack =
      NewControl<TSpeedButton>(this, pnWordInputBack, "sbWordInputBack", 310, 1, 120, 20);
  sbWordInputBack->SetCaption("ひとつ元にもどす");
  pnDicEdit = NewControl<TPanel>(this, pnDictate, "pnDicEdit", 340, 40, 463, 370);
  pnDicEdit->SetAlign(alClient);
  // The phrase shown under a wrong answer keeps half the panel, also once the window is made
  // smaller: at the height it took in a larger window it would reach above the panel's top.
  pnDicEdit->OnResize = [this](TObject*) {
    if (MainEdit->Parent() == pnDicEdit && MainEdit->Align() == alBottom)
      MainEdit->SetHeight(pnDicEdit->Height() / 2);
  };
  // The record label, the sentence marks, the progress bars with the grade and the page's own
  // buttons stand in a strip along the top: the answer editors begin below it.
  TPanel* labelStrip = NewControl<TPanel>(this, pnDicEdit, "pnDicLabelStrip", 0, 0, 463, 40);
  labelStrip->SetAlign(alTop);
  labelStrip->SetBevelOuter(bvNone);
  labelStrip->SetCaption("");
  // The notice of a record not updated: two lines over the answer's whole width, under the
  // strip, shown only while it says something (ShowRecordNotice).
  lbDicRecord = NewControl<TLabel>(this, pnDicEdit, "lbDicRecord", 0, 40, 463, 30);
  lbDicRecord->SetAlign(alTop);
  lbDicRecord->SetAutoSize(false);
  lbDicRecord->SetWordWrap(true);
  lbDicRecord->Font()->SetColor(clRed);
  lbDicRecord->SetVisible(false);
  // The sentence marks left of the progress bars.
  lbBuntou = NewControl<TLabel>(this, pnDictate, "lbBuntou", 344, 20, 40, 16);
  lbBunmatu = NewControl<TLabel>(this, pnDictate, "lbBunmatu", 392, 20, 40, 16);

  BuildRunTimeControls();
}

void TdlgMonitor::BuildRunTimeControls()
{
  const TColor khaki = RGB(214, 208, 160);
  LightDictate = NewControl<TLightDictate>(this, pnDicEdit, "LightDictate", 0, 0, 463, 370);
  LightDictate->SetAlign(alClient);
  LightDictate->SetHideSelection(true);
  LightDictate->SetColor(khaki);
  LightDictate->Font()->SetColor(clNavy);
  LightDictate->SetCaseCheck(true);
  LightDictate->TypedChars = TCharSet("'") + TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') +
                             TCharSet::Range('a', 'z');
  LightDictate->OnSuccess = [this](TObject* s) { LightDictateSuccess(s); };
  LightDictate->OnError = [this](TObject* s) { LightDictateError(s); };
  LightDictate->OnComplete = [this](TObject* s) { LightDictateComplete(s); };
  LightDictate->SetVisible(false);
  VirtualKeyBoard =
      NewControl<TVirtualKeyBoard>(this, pnDicEdit, "VirtualKeyBoard", 0, 300, 463, 70);
  VirtualKeyBoard->SetAlign(alBottom);
  VirtualKeyBoard->SetColor(RGB(214 / 2, 208 / 2, 160 / 2));
  VirtualKeyBoard->WithDigits = true;
  VirtualKeyBoard->SetOnKey([this](TObject* s) { VirtualKeyPressed(s); });
  VirtualKeyBoard->BuildKeys();
  VirtualKeyBoard->SetVisible(false);

  AnswerEdit = NewControl<TNewEditEx>(this, pnDicEdit, "AnswerEdit", 0, 0, 463, 370);
  AnswerEdit->SetAlign(alClient);
  AnswerEdit->SetHideSelection(false);
  AnswerEdit->SetColor(khaki);
  AnswerEdit->Font()->SetColor(clNavy);
  AnswerEdit->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) {
    AnswerEditKeyDown(s, k, sh);
  };
  AnswerSubEdit =
      NewControl<TRichEditForMouseUp>(this, pnDicSubEdit, "AnswerSubEdit", 0, 0, 463, 96);
  AnswerSubEdit->SetAlign(alClient);
  AnswerSubEdit->SetHideSelection(false);
  AnswerSubEdit->SetColor(khaki);
  AnswerSubEdit->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    AnswerSubEditMouseMove(s, sh, x, y);
  };
  AnswerSubEdit->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    AnswerWordClicked(s, b, sh, x, y);
  };

  PictureField = NewControl<TImageFieldEditable>(this, pnImage, "PictureField", 0, 0, 240, 532);
  PictureField->SetAlign(alClient);
  PictureField->SetColor(MainEdit->Color());
  PictureField->SetCanEdit(false);

  // The writing board lies over the main sheet, hidden until the teacher calls it.
  WritingBoard = new TExtraBoard(tsMonitor);
  WritingBoard->SetName("WritingBoard");
  WritingBoard->SetBackColor(MainEdit->Color());
  WritingBoard->SetVisible(false);
  WritingBoard->OnChange = [this](TObject* s) { BoardModeChanged(s); };

  VideoPanel = new TOrvaVideoPlayer(this);
  VideoPanel->SetName("OrvaVideoPlayer1");
  MePlayer = new TOrvaMediaPlayer();

  WaveStrip = NewControl<TWavePanelPlayer>(this, pnText1, "WaveStrip", 0, 0, 556, 60);
  WaveStrip->SetAlign(alTop);
  WaveStrip->SetShowCenterLine(false);
  WaveStrip->SetShowFreqImage(false);
  WaveStrip->SetIndent(2500);
  WaveStrip->SetVisible(false);
  WaveSplitter = NewControl<TSplitter>(this, pnText1, "WaveSplitter", 0, 60, 556, 3);
  WaveSplitter->SetAlign(alTop);
  WaveSplitter->SetHeight(3);  // turned from the left edge to the top, it took its width as height
  WaveSplitter->SetMinSize(60);
  WaveSplitter->SetVisible(false);

  OverlayEdit = NewControl<TNewEdit>(this, pnMainText, "OverlayEdit", 0, 0, 100, 24);
  OverlayEdit->SetReadOnly(true);
  OverlayEdit->SetVisible(false);

  GridImage = new TExtraImage(this);
  GridImage->SetName("GridImage");
  GradeImage = NewControl<TImage>(this, pnDictate, "GradeImage", 760, 0, 32, 32);
  GradeImage->SetTransparent(true);

  SearchWordHistory = new TStringList;
  ExerciseWords = new TStringList;
  ExerciseChoices = new TStringList;
  WordBlocks = new TStringList;
}

void TdlgMonitor::LinkEESOrderItems()
{
  // The main window is handed over after the monitor is made; until then the entries set the
  // order through it by their own click.
  if (!MainWindow)
    return;
  for (int i = 0; i < 8; ++i)
    if (TAction* action = MainWindow->EESOrderAction(kEESOrders[i % 4])) {
      miEESOrder[i]->OnClick = nullptr;
      miEESOrder[i]->SetAction(action);
    }
}
