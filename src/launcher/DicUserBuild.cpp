// TfrmDicUser: the window and the controls of its pages.
#include "launcher/DicUser.h"

#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/ResultCards.h"
#include "titledata/title/ResultDisplay.h"

#include <algorithm>

// Builds the window in code and keeps its layout fitted to its width. The constructor makes the
// three pages, has one method fill each, shrinks the window to the screen's work area and calls
// LayTopBars, which runs again at a resize. BuildTrainingPage places its controls for a width of
// 932 and LayTopBars moves some of them from there, so a changed position may concern both. The
// handlers attached here mostly forward to methods of the window.
TfrmDicUser* frmDicUser = nullptr;

namespace {

// The learner and exercise choices' widths in a window narrower than the design.
constexpr int kNarrowLearners = 130;
constexpr int kNarrowModes = 160;

}  // namespace

// The cursor is saved before the hourglass is set, so nested uses unwind in order: the inner one
// puts the hourglass back, the outer one what was there first. Without a Screen nothing is
// changed.
THourglass::THourglass() : saved_(Screen ? Screen->Cursor() : 0)
{
  if (Screen)
    Screen->SetCursor(crHourGlass);
}

THourglass::~THourglass()
{
  if (Screen)
    Screen->SetCursor(saved_);
}

// The training and gathering pages must be built before LayTopBars runs, since it moves their
// controls without checking each one. OnShow and OnActivate are attached last, when the controls
// they use exist.
TfrmDicUser::TfrmDicUser(TComponent* AOwner, IMainWindow* Main) : TForm(AOwner), Main(Main)
{
  SetName("frmDicUser");
  SetCaption("ディクテーション");
  SetPosition(poScreenCenter);
  SetClientWidth(932);
  SetClientHeight(560);
  pcDicUser = NewControl<TPageControl>(this, this, "pcDicUser", 0, 0, 932, 538);
  pcDicUser->SetAlign(alClient);
  tsDicFiles = NewTabSheet(this, pcDicUser, "tsDicFiles", "トレーニング");
  tsGatherAchieve = NewTabSheet(this, pcDicUser, "tsGatherAchieve", "カード収集");
  tsDetails = NewTabSheet(this, pcDicUser, "tsDetails", "詳細情報");
  // The pages are chosen by the window's buttons, never by tabs.
  for (TTabSheet* page : {tsDicFiles, tsGatherAchieve, tsDetails})
    page->SetTabVisible(false);
  pcDicUser->SetActivePage(tsDicFiles);
  BuildTrainingPage();
  BuildGatherPage();
  BuildDetailsPage();
  StatusBar1 = NewControl<TStatusBar>(this, this, "StatusBar1", 0, 538, 932, 22);
  StatusBar1->SetAlign(alBottom);
  StatusBar1->AddPanel().Width = 360;
  StatusBar1->AddPanel().Width = 560;
  StatusBar1->Panels(1).Text = " >各項目の見出しをクリックすると昇順・降順に並び変わります";
  // On a screen smaller than the design the window takes what the work area holds, with room
  // for a window manager's frame a little wider than ours: larger, it would scroll, its status
  // bar under the scroll bar and its lists' right edges out of sight.
  OnResize = [this](TObject*) { LayTopBars(); };
  if (Screen && Screen->WorkAreaWidth() > 0 && Screen->WorkAreaHeight() > 0) {
    const TFrameMetrics frame = FrameMetricsOf(BorderStyle());
    // The border counts on both sides and 8 more stays free: a work area 800 wide with a border of
    // 4 gives 800 - 8 - 8 = 784. The size already set is the upper limit.
    SetClientWidth(std::min(ClientWidth(), Screen->WorkAreaWidth() - 2 * frame.border - 8));
    SetClientHeight(std::min(ClientHeight(), Screen->WorkAreaHeight() - 2 * frame.border -
                                                 frame.caption - 8));
  }
  LayTopBars();
  // The least size keeps the narrow layout whole: its first row of choices up to the order's
  // radio group, とじる right of the second row's buttons, and a list of a few rows under them.
  // Dragged smaller, the window would hide its choices and lay とじる over another button.
  {
    const TFrameMetrics frame = FrameMetricsOf(BorderStyle());
    // Follows the narrow chain of LayTopBars: 66 + 130 + 10 + 46 + 160 + 8 + 176 puts the radio
    // group at 596, and its width of 170 with a margin of 8 makes 774. A gap changed there must be
    // changed here too.
    const int least = cbDicUsers->Left() + kNarrowLearners + 10 + 46 + kNarrowModes + 8 + 176 +
                      rgDicOrder->Width() + 8;
    SetMinSize(least + 2 * frame.border, 300 + 2 * frame.border + frame.caption);
  }
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
}

// The pointer is cleared only if it names this window, so destroying another one leaves it alone.
// The four objects are owned through plain pointers and may still be null; their headers are
// included in this file because delete needs the complete types to run their destructors.
TfrmDicUser::~TfrmDicUser()
{
  if (frmDicUser == this)
    frmDicUser = nullptr;
  delete GatherSource;
  delete GatherResult;
  delete DetailFiles;
  delete DetailRows;
}

void TfrmDicUser::LayTopBars()
{
  if (!pnDicFilesTop || !pnGatherTop)
    return;
  const int width = ClientWidth();
  const bool narrow = width < 932;
  cbDicUsers->SetWidth(narrow ? kNarrowLearners : 160);
  // Each control is placed from the one before it. In the wide layout this gives 236, 282, 480 and
  // 656, the positions BuildTrainingPage uses; in the narrow one 206, 252, 420 and 596.
  lbUsinMode->SetLeft(cbDicUsers->Left() + cbDicUsers->Width() + 10);
  cbUsinMode->SetBounds(lbUsinMode->Left() + 46, cbUsinMode->Top(), narrow ? kNarrowModes : 190,
                        cbUsinMode->Height());
  cbIsSerialOnly->SetLeft(cbUsinMode->Left() + cbUsinMode->Width() + 8);
  rgDicOrder->SetLeft(cbIsSerialOnly->Left() + 176);
  // The button rows start at 8, 48 and 88. In the narrow layout とじる goes to the third, its 90 and
  // a margin of 8 from the right edge, and the panel grows to 122 to hold that row.
  Button2->SetBounds(narrow ? width - 98 : 834, narrow ? 88 : 8, Button2->Width(), Button2->Height());
  sbReadingList->SetBounds(narrow ? 8 : 620, narrow ? 88 : 48, sbReadingList->Width(),
                           sbReadingList->Height());
  SpeedButton5->SetBounds(narrow ? 212 : 822, narrow ? 88 : 48, SpeedButton5->Width(),
                          SpeedButton5->Height());
  pnDicFilesTop->SetHeight(narrow ? 122 : 84);

  // The gathering page: two threshold groups and the split group in the first row, the name and
  // the folder groups under them, right of the buttons' column.
  const int room = width - 8 - 110 - 16;
  // In the narrow layout the groups keep the proportion 250 : 250 : 296, and the split group takes
  // what the division drops. At a width of 774 the room is 640, a threshold group 201 and the
  // split group 238, which then runs from 528 to 766 and leaves the margin of 8.
  const int threshold = narrow ? room * 250 / 796 : 250;
  const int split = narrow ? room - 2 * threshold : 296;
  const int splitLeft = 110 + 2 * (threshold + 8);
  gbAchieve->SetWidth(threshold);
  gbRepeat->SetLeft(110 + threshold + 8);
  gbRepeat->SetWidth(threshold);
  for (TTrackBar* bar : {tbAchieve, tbRepeat})
    bar->SetWidth(threshold - 18);
  gbFilesNum->SetBounds(splitLeft, gbFilesNum->Top(), split, gbFilesNum->Height());
  tbFilesNum->SetWidth(split - 18);
  lbFilesNum->SetWidth(split - 106);
  // As wide as both threshold groups with the gap between them, so the folder group stands right
  // below the split group.
  gbNewName->SetWidth(2 * threshold + 8);
  for (TEdit* edit : {edNewFileName, edNewTitleName})
    edit->SetWidth(gbNewName->Width() - 108);
  gbFileFordar->SetBounds(splitLeft, gbFileFordar->Top(), split, gbFileFordar->Height());
  cbFileFordar->SetWidth(split - 18);
}

void TfrmDicUser::BuildTrainingPage()
{
  pnDicFilesTop = NewControl<TPanel>(this, tsDicFiles, "pnDicFilesTop", 0, 0, 932, 84);
  pnDicFilesTop->SetAlign(alTop);
  pnDicFilesTop->SetCaption("");
  imDicFilesTop = NewControl<TImage>(this, pnDicFilesTop, "imDicFilesTop", 0, 0, 932, 84);
  imDicFilesTop->SetAlign(alClient);
  imDicFilesTop->SetStretch(true);
  // The paper is fetched whenever the page is shown; without a main window or a picture the image
  // stays as it is.
  tsDicFiles->OnShow = [this](TObject*) {
    if (const TBitmap* paper = Main ? Main->PaperPicture("imGrayPaper") : nullptr)
      imDicFilesTop->Picture()->Assign(*paper);
  };

  lbDicUsers = NewControl<TLabel>(this, pnDicFilesTop, "lbDicUsers", 8, 12, 56, 16);
  lbDicUsers->SetCaption("ユーザー ");
  cbDicUsers = NewControl<TComboBox>(this, pnDicFilesTop, "cbDicUsers", 66, 8, 160, 24);
  cbDicUsers->SetStyle(csDropDownList);
  cbDicUsers->OnChange = [this](TObject* s) { cbDicUsersChange(s); };
  lbUsinMode = NewControl<TLabel>(this, pnDicFilesTop, "lbUsinMode", 236, 12, 44, 16);
  lbUsinMode->SetCaption("モード");
  cbUsinMode = NewControl<TComboBox>(this, pnDicFilesTop, "cbUsinMode", 282, 8, 190, 24);
  cbUsinMode->SetStyle(csDropDownList);
  cbUsinMode->SetDropDownCount(24);
  cbUsinMode->OnChange = [this](TObject* s) { cbUsinModeChange(s); };
  cbIsSerialOnly = NewControl<TCheckBox>(this, pnDicFilesTop, "cbIsSerialOnly", 480, 10, 170, 20);
  cbIsSerialOnly->SetCaption("現在開いているＣＤだけ");
  // Checked before OnClick is attached, so that setting it cannot start a listing while lvDicFiles
  // is still null.
  cbIsSerialOnly->SetChecked(true);
  cbIsSerialOnly->OnClick = [this](TObject* s) { cbIsSerialOnlyClick(s); };
  rgDicOrder = NewControl<TRadioGroup>(this, pnDicFilesTop, "rgDicOrder", 656, 2, 170, 40);
  rgDicOrder->SetCaption("再生順");
  rgDicOrder->SetColumns(2);
  // FormShow chooses the order by index, so ランダム must stay 0 and 正順 1.
  rgDicOrder->Items()->Add("ランダム");
  rgDicOrder->Items()->Add("正順");
  rgDicOrder->SetItemIndex(0);

  auto tool = [this](TSpeedButton*& field, const char* name, const char* caption, int left,
                     int width) {
    field = NewControl<TSpeedButton>(this, pnDicFilesTop, name, left, 48, width, 28);
    field->SetCaption(caption);
  };
  btOK = NewControl<TButton>(this, pnDicFilesTop, "btOK", 8, 48, 96, 28);
  btOK->SetCaption("はじめる");
  btOK->SetDefault(true);
  // This button gets no modal result of its own, unlike とじる: btOKClick sets mrOk itself, after its
  // checks.
  btOK->OnClick = [this](TObject* s) { btOKClick(s); };
  tool(sbDelete, "sbDelete", "削除", 112, 56);
  sbDelete->OnClick = [this](TObject* s) { acDeleteExecute(s); };
  tool(sbGather, "sbGather", "収集", 172, 56);
  tool(SpeedButton1, "SpeedButton1", "すべて", 232, 56);
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  tool(sbDicFilesCopy, "sbDicFilesCopy", "コピー", 292, 56);
  sbDicFilesCopy->OnClick = [this](TObject* s) { sbDicFilesCopyClick(s); };
  lbGatherItems = NewControl<TLabel>(this, pnDicFilesTop, "lbGatherItems", 356, 54, 80, 16);
  lbGatherItems->SetCaption("1 項目選択");
  tool(sbDetails, "sbDetails", "学習履歴の項目別詳細情報", 440, 176);
  tool(sbReadingList, "sbReadingList", "リーディングの学習履歴を閲覧する", 620, 198);
  sbReadingList->OnClick = [this](TObject* s) { sbReadingListClick(s); };
  // As wide as its caption with the button's edges, up to the page's right edge.
  tool(SpeedButton5, "SpeedButton5", "利用案内をひらく", 822, 100);
  SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
  sbGather->OnClick = [this](TObject* s) { sbGatherClick(s); };
  sbDetails->OnClick = [this](TObject* s) { sbDetailsClick(s); };
  Button2 = NewControl<TButton>(this, pnDicFilesTop, "Button2", 834, 8, 90, 28);
  Button2->SetCaption("とじる");
  Button2->SetCancel(true);
  Button2->SetModalResult(mrCancel);
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };

  cbLanDataPC = NewControl<TComboBox>(this, pnDicFilesTop, "cbLanDataPC", 0, 0, 10, 10);
  lbLanDataPC = NewControl<TLabel>(this, pnDicFilesTop, "lbLanDataPC", 0, 0, 10, 10);
  sbLanDataPC = NewControl<TSpeedButton>(this, pnDicFilesTop, "sbLanDataPC", 0, 0, 10, 10);
  sbPassword = NewControl<TSpeedButton>(this, pnDicFilesTop, "sbPassword", 0, 0, 10, 10);
  // The list's type is spelled out because the four pointers differ in type and a plain braced
  // list could not be deduced.
  for (TControl* c : std::initializer_list<TControl*>{cbLanDataPC, lbLanDataPC, sbLanDataPC,
                                                     sbPassword})
    c->SetVisible(false);

  lvDicFiles = NewControl<TListView>(this, tsDicFiles, "lvDicFiles", 0, 84, 932, 430);
  lvDicFiles->SetAlign(alClient);
  lvDicFiles->SetViewStyle(vsReport);
  lvDicFiles->SetMultiSelect(true);
  lvDicFiles->SetRowSelect(true);
  lvDicFiles->SetReadOnly(true);
  // The selected rows stay marked while the focus is on one of the buttons that act on them.
  lvDicFiles->SetHideSelection(false);
  if (Main)
    lvDicFiles->SetSmallImages(Main->TitleImages());
  // Column n shows sub-item n - 1, and column 0 the row's caption: the match is sub-item 0, the
  // mode 4, and the last column, of width 0, is 7, the disc code btOKClick compares. Moving a
  // column therefore means changing the indexes used in the handlers.
  const struct {
    const char* caption;
    int width;
  } columns[] = {{"タイトル", 260}, {"一致度 %", 100}, {"反復度 %", 100},
                 {"総数", 60},      {"更新日時", 120}, {"モード", 150},
                 {"ユーザー名", 100}, {"", 0},          {"", 0}};
  for (const auto& c : columns) {
    TListColumn* column = lvDicFiles->Columns()->Add();
    column->SetCaption(c.caption);
    column->SetWidth(c.width);
  }
  for (int i = 1; i <= 3; ++i)
    lvDicFiles->Column(i)->SetAlignment(taRightJustify);
  lvDicFiles->OnColumnClick = [this](TObject* s, TListColumn* c) { lvDicFilesColumnClick(s, c); };
  lvDicFiles->OnSelectItem = [this](TObject* s, TListItem* i, bool v) {
    lvDicFilesSelectItem(s, i, v);
  };
  lvDicFiles->OnDblClick = [this](TObject* s) { btOKClick(s); };
  lvDicFiles->OnCustomDrawSubItem = [this](TListView* l, TListItem* i, int sub,
                                           TCustomDrawState st, bool& d) {
    lvDicFilesCustomDrawSubItem(l, i, sub, st, d);
  };
}
