// TForm1: the controls, actions and menus of the item operations.
#include "mainwindow/PlayU.h"

#include "platform/classes/StringList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"

#include "mainwindow/editing/EditGroup.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "foundation/text/Strings.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Two texts as one: a text that only repeats the one before (phrases sharing a page) is kept once.
AnsiString JoinedText(const AnsiString& first, const AnsiString& second)
{
  if (second.empty() || second == first)
    return first;
  if (first.empty())
    return second;
  return TrimRight(first) + " " + TrimLeft(second);
}

// The main text of joined phrases. A phrase's main text is its page, which other phrases may
// share, and the phrase itself is the range SST/SLG of it (the whole page without them). The
// pages of the phrases are put one after another, each page once, and the joined phrase's range
// runs from the first phrase's start to the last one's end: every joined phrase's words stay in
// the phrase, and the pages that other phrases still share are left as they are.
class TJoinedPages {
public:
  explicit TJoinedPages(const TPlayCardItem& First)
    : text_(First.MainText), page_(First.MainText)
  {
    RangeOf(First, start_, end_);
  }
  void Add(const TPlayCardItem& Next)
  {
    std::int64_t s = 0, e = 0;
    RangeOf(Next, s, e);
    if (Next.MainText.empty())
      return;
    if (Next.MainText == page_) {
      // The same page as the phrase before: only the range grows.
      end_ = std::max(end_, offset_ + e);
      return;
    }
    page_ = Next.MainText;
    if (text_.empty()) {
      text_ = Next.MainText;
      offset_ = 0;
      start_ = s;
      end_ = e;
      return;
    }
    const AnsiString head = TrimRight(text_);
    const AnsiString tail = TrimLeft(Next.MainText);
    const std::int64_t cut = static_cast<std::int64_t>(Next.MainText.size() - tail.size());
    text_ = head + " " + tail;
    offset_ = static_cast<std::int64_t>(head.size()) + 1 - cut;
    start_ = std::min<std::int64_t>(start_, static_cast<std::int64_t>(head.size()));
    end_ = std::max<std::int64_t>(offset_ + e, offset_ + cut);
  }
  const AnsiString& Text() const { return text_; }
  // The first phrase's tags with the range of the joined phrase: none when it is the whole text.
  AnsiString Tags(const AnsiString& FirstTags) const
  {
    const std::int64_t size = static_cast<std::int64_t>(text_.size());
    const std::int64_t end = std::min(end_, size);
    if (start_ <= 0 && end >= size)
      return DeleteCommaTextValue(DeleteCommaTextValue(FirstTags, "SST"), "SLG");
    const AnsiString t = SetCommaTextInt(FirstTags, "SST", static_cast<int>(start_));
    return SetCommaTextInt(t, "SLG", static_cast<int>(end - start_));
  }

private:
  static void RangeOf(const TPlayCardItem& c, std::int64_t& start, std::int64_t& end)
  {
    const std::int64_t size = static_cast<std::int64_t>(c.MainText.size());
    int sst = 0, slg = 0;
    if (!GetPracticeRange(c.DataText, sst, slg)) {
      start = 0;
      end = size;
      return;
    }
    start = std::clamp<std::int64_t>(sst, 0, size);
    end = std::clamp<std::int64_t>(static_cast<std::int64_t>(sst) + slg, start, size);
  }

  AnsiString text_;
  AnsiString page_;           // the page of the phrase added last
  std::int64_t offset_ = 0;   // where that page begins in the joined text
  std::int64_t start_ = 0;
  std::int64_t end_ = 0;
};

}  // namespace

void TForm1::BuildItemOps()
{
  auto act = [this](const char* name, const char* caption, const char* hint, TShortCut key,
                    TNotifyEvent onExecute) {
    TAction* a = NewAction(ActionList1, name, caption, key, -1, std::move(onExecute));
    a->SetHint(hint);
    return a;
  };
  const TShiftState ctrl = TShiftState() << ssCtrl;

  // The join and pause-delete actions exist already (the play source enables them).
  acUnitePhrasesA->SetCaption("Unit A");
  acUnitePhrasesA->SetHint("項目を結合して文章にする(拡張)");
  acUnitePhrasesA->OnExecute = [this](TObject* s) { acUnitePhrasesAExecute(s); };
  // The page-editing bar's item editor, play and delete are the list's own commands. Clearing,
  // joining, re-lining, line breaks and scrolling are done by no command of the list: those
  // buttons stay off the bar rather than show and do nothing.
  tbEditPagesEditMemo->OnClick = [this](TObject*) { acEditMemo->Execute(); };
  tbEditPagesPlay->OnClick = [this](TObject*) { acPlay->Execute(); };
  tbEditPagesDel->OnClick = [this](TObject*) { acDelList->Execute(); };
  for (TToolButton* b : {tbEditPagesClear, tbEditPagesJoint, tbEditPagesReline, tbEditPagesCrlf,
                         tbEditPagesCrlfOff, tbEditPagesScroll})
    b->SetVisible(false);
  // "結合": each run of neighbouring selected phrases becomes one phrase spanning them, in one
  // undo step.
  tbEditPagesUnite->OnClick = [this](TObject*) {
    TPlayCards* list = ActiveList;
    if (!list || list != &Package->Cards)
      return;
    std::vector<std::pair<int, int>> runs;
    for (int r : SelectedRowsOf(lvPhrases)) {
      if (r < 0 || r >= list->Count())
        continue;
      if (!runs.empty() && runs.back().second == r - 1)
        runs.back().second = r;
      else
        runs.emplace_back(r, r);
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [](const std::pair<int, int>& run) { return run.first == run.second; }),
               runs.end());
    if (runs.empty()) {
      ShowMessage("項目を２つ以上選択しましょう");
      return;
    }
    {
      TEditGroup group(*this, lvPhrases, list, "結合");
      for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const int a = run->first;
        TPlayCardItem joined = list->Item(a);
        TJoinedPages pages(joined);
        for (int i = a + 1; i <= run->second; ++i) {
          const TPlayCardItem next = list->Item(i);
          pages.Add(next);
          joined.SubText = JoinedText(joined.SubText, next.SubText);
          if (joined.Picture.empty())
            joined.Picture = next.Picture;
          // It ends where the last one ends, when that lies on the same track.
          if ((next.EndPos & 0xFF) == (joined.StartPos & 0xFF))
            joined.EndPos = next.EndPos;
        }
        for (int i = run->second; i > a; --i)
          list->Delete(i);
        list->SetMainText(a, pages.Text());
        list->SetDataText(a, pages.Tags(joined.DataText));
        list->SetSubText(a, joined.SubText);
        list->SetPicture(a, joined.Picture);
        list->SetEndPos(a, joined.EndPos);
      }
      lvPhrases->ClearSelection();
    }
    lvPhrases->SetItemIndex(runs.front().first);
  };
  acDelPause->SetCaption("DelPause");
  acDelPause->SetHint("すべての ***** 項目を削除する");
  acDelPause->OnExecute = [this](TObject* s) { acDelPauseExecute(s); };

  acItemsInsert = act("acItemsInsert", "挿入", "空白の項目を挿入する", 0,
                      [this](TObject* s) { acItemsInsertExecute(s); });
  acItemsPack = act("acItemsPack", "選択項目だけを残す(&Y)", "", ShortCut('Y', ctrl),
                    [this](TObject* s) { acItemsPackExecute(s); });
  acMakeVTrack = act("acMakeVTrack", "仮想トラックを作る(&V)", "", ShortCut('V', ctrl),
                     [this](TObject* s) { acMakeVTrackExecute(s); });
  acCreateAtInterval = act("acCreateAtInterval", "一定区間で句分けする(&I)", "", 0,
                           [this](TObject* s) { acCreateAtIntervalExecute(s); });
  acEditMasterImage = act("acEditMasterImage", "代表画像設定(&G)", "代表画像を登録・変更・解除", 0,
                          [this](TObject* s) { acEditMasterImageExecute(s); });
  acCopyText = act("acCopyText", "テキストをコピー", "すべての項目のテキストをコピーする", 0,
                   [this](TObject* s) { acCopyTextExecute(s); });
  acGrepSearchB = act("acGrepSearchB", "音のコーパス・データベース検索(&B)", "", 0,
                      [this](TObject* s) { acGrepSearchBExecute(s); });

  // The item list's menu takes the first one; the title list's menu the second.
  miCopyMainTextSelSpaceBelow =
      NewMenuItem(this, "miCopyMainTextSelSpaceBelow", "メインテキストを下方の空白にコピー",
                  [this](TObject* s) { miCopyMainTextSelSpaceBelowClick(s); });
  miCastToTagTitle = NewMenuItem(this, "miCastToTagTitle", "話者表記<Tom: >から<話者>を作成する",
                                 [this](TObject* s) { miCastToTagTitleClick(s); });
  pmTitles->Items()->Add(miCastToTagTitle);
  pmTools->Items()->Add(NewMenuItem(this, "miCreateAtInterval", acCreateAtInterval));
  pmTools->Items()->Add(NewMenuItem(this, "miGrepSearchB", acGrepSearchB));

  // The edit page: the time panel and the tool bar that takes the player's position.
  pnEditPro = NewControl<TPanel>(this, tsFrame, "pnEditPro", 0, 0, 632, 180);
  pnEditPro->SetBevelOuter(bvNone);
  gbSetTiming->SetParent(pnEditPro);
  gbSetTiming->SetBounds(8, 8, 300, 76);
  tbStartJoint = NewControl<TToolBar>(this, pnEditPro, "tbStartJoint", 312, 16, 90, 60);
  tbStartJoint->SetShowCaptions(true);
  tbStartJoint1 = NewToolButton(this, tbStartJoint, "tbStartJoint1", "←現在時", "",
                                [this](TObject* s) { tbStartJoint1Click(s); });
  tbStartJoint1->SetWrap(true);
  tbStartJoint3 = NewToolButton(this, tbStartJoint, "tbStartJoint3", "←現在時", "",
                                [this](TObject* s) { tbStartJoint3Click(s); });
  rgEditWaveMode = NewControl<TRadioGroup>(this, pnEditPro, "rgEditWaveMode", 410, 8, 150, 64);
  rgEditWaveMode->SetCaption("波形編集");
  for (const char* mode : {"時間", "画像"})
    rgEditWaveMode->Items()->Add(mode);
  rgEditWaveMode->SetItemIndex(0);
  TToolBar* edits = NewControl<TToolBar>(this, pnEditPro, "tbItemOps", 8, 92, 620, 26);
  edits->SetShowCaptions(true);
  for (TAction* a : {acItemsInsert, acUnitePhrasesA, acDelPause, acMakeVTrack, acEditMasterImage}) {
    TToolButton* b = NewToolButton(this, edits, "", "", "");
    b->SetAction(a);
    b->SetAutoSize(true);
  }
  tsFrame->SetCaption("編集");
  tsFrame->OnShow = [this](TObject* s) { tsFrameShow(s); };

  // The copy tool on the second edit page.
  TabSheet7 = NewTabSheet(this, pcControl, "TabSheet7", "編集２");
  GroupBox2 = NewControl<TGroupBox>(this, TabSheet7, "GroupBox2", 8, 8, 420, 196);
  GroupBox2->SetCaption("メモのコピー");
  rgCopyMemo = NewControl<TRadioGroup>(this, GroupBox2, "rgCopyMemo", 8, 18, 250, 130);
  rgCopyMemo->SetColumns(2);
  for (const char* entry : {"メインメモ", "サブメモ", "メイン/サブ", "サブ/メイン", "サブコメント",
                            "話者", "タグ", "時間", "画像ファイル"})
    rgCopyMemo->Items()->Add(entry);
  rgCopyMemo->SetItemIndex(0);
  rgCopyMemoRange = NewControl<TRadioGroup>(this, GroupBox2, "rgCopyMemoRange", 266, 18, 146, 64);
  rgCopyMemoRange->SetCaption("範囲");
  for (const char* entry : {"すべての項目", "選択した項目"})
    rgCopyMemoRange->Items()->Add(entry);
  rgCopyMemoRange->SetItemIndex(0);
  cbCopyWithTitle = NewControl<TCheckBox>(this, GroupBox2, "cbCopyWithTitle", 8, 154, 120, 20);
  cbCopyWithTitle->SetCaption("タイトル名添付");
  cbCopyWithTitle->SetChecked(true);
  cbJointWithSlash = NewControl<TCheckBox>(this, GroupBox2, "cbJointWithSlash", 132, 154, 120, 20);
  cbJointWithSlash->SetCaption("ｽﾗｯｼｭでつなぐ");
  cbCopyPage = NewControl<TCheckBox>(this, GroupBox2, "cbCopyPage", 266, 88, 140, 20);
  cbCopyPage->SetCaption("ページを１行に");
  sbCopyText = NewControl<TSpeedButton>(this, GroupBox2, "sbCopyText", 266, 150, 80, 26);
  sbCopyText->SetCaption("実行");
  sbCopyText->OnClick = [this](TObject* s) { sbCopyTextClick(s); };

  // Title-page helpers.
  acOpenTitleMemo = act("acOpenTitleMemo", "このタイトルの解説をひらく(&Q)", "", 0,
                        [this](TObject* s) { acOpenTitleMemoExecute(s); });
  pmMain->Items()->Add(NewMenuItem(this, "miOpenTitleMemo", acOpenTitleMemo));
  miQuodiscTitleInstall =
      NewMenuItem(this, "miQuodiscTitleInstall", "この Quodisc のタイトルを復元する(&R)",
                  [this](TObject* s) { miQuodiscTitleInstallClick(s); });
  pmMain->Items()->Add(miQuodiscTitleInstall);
  clbSelTitles->OnClick = [this](TObject* s) { clbSelTitlesClick(s); };
  SpeedButton3 = NewControl<TSpeedButton>(this, pnMsgSelTitles, "SpeedButton3", 240, 8, 50, 24);
  SpeedButton3->SetCaption("解除");
  SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
}
