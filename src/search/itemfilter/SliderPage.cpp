// TdgItemFilter: the slide settings page (mode 24): type, direction and speed of the picture
// slide, whether to keep them for next time, all reachable from the numeric keypad.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"

// Lets the user pick three slide settings and decide whether they also apply next time.
// FillSliderGroups stores the starting values and fills the groups; after that, each click runs
// rgSliderTypeClick, which compares the groups with those values and offers the "next time" choice
// only when something differs. FocusSliderGroup moves the keyboard focus round the groups in use.
// The getters read the controls directly, so the page must be built before they are called.
void TdgItemFilter::BuildSliderPage()
{
  tsSlider = NewPage("tsSlider");
  TTabSheet* p = tsSlider;
  rgSliderType = NewControl<TRadioGroup>(this, p, "rgSliderType", 8, 8, 200, 300);
  rgSliderType->SetCaption("型");
  reSliderDir = NewControl<TRadioGroup>(this, p, "reSliderDir", 216, 8, 150, 220);
  reSliderDir->SetCaption("向き");
  rgSliderTempo = NewControl<TRadioGroup>(this, p, "rgSliderTempo", 374, 8, 200, 180);
  rgSliderTempo->SetCaption("速さ");
  rgSliderSetting = NewControl<TRadioGroup>(this, p, "rgSliderSetting", 374, 250, 200, 70);
  rgSliderSetting->SetCaption("次回は？");
  rgSliderSetting->Items()->Add("今回だけ");
  rgSliderSetting->Items()->Add("次回も使う");
  rgSliderSetting->SetItemIndex(0);
  Button5 = NewControl<TButton>(this, p, "Button5", 374, 360, 95, 28);
  Button5->SetCaption("OK");
  Button5->SetDefault(true);
  Button5->SetModalResult(mrOk);
  Button5->SetTabStop(false);
  btSliderCancel = NewControl<TButton>(this, p, "btSliderCancel", 478, 360, 95, 28);
  btSliderCancel->SetCaption("中止");
  btSliderCancel->SetCancel(true);
  btSliderCancel->SetModalResult(mrCancel);
  btSliderCancel->SetTabStop(false);
  for (TRadioGroup* group : {rgSliderType, reSliderDir, rgSliderTempo})
    group->OnClick = [this](TObject* s) { rgSliderTypeClick(s); };
}

void TdgItemFilter::SetSliderChoice(int Type, int Dir, int Tempo)
{
  sliderGiven_ = true;
  FillSliderGroups(Type, Dir, Tempo);
}

// The three numbers are item indexes as well as the baseline for later comparison: Type 2 ticks
// "差し込む", and 0 ticks the first item of a group.
void TdgItemFilter::FillSliderGroups(int Type, int Dir, int Tempo)
{
  sliderType_ = Type;
  sliderDir_ = Dir;
  sliderTempo_ = Tempo;
  struct Fill {
    TRadioGroup* group;
    std::initializer_list<const char*> items;
    int letters;
    int index;
  };
  const Fill fills[] = {
      {rgSliderType,
       {"お任せ", "気まま", "差し込む", "抜き取る", "扇を開くように開帳", "扇を閉じるように閉帳",
        "隅に縮まる", "隅から広がる"},
       21, Type},
      {reSliderDir, {"お任せ", "気まま", "左", "上", "右", "下"}, 15, Dir},
      {rgSliderTempo, {"ふつう", "ゆっくり", "もっとゆっくり", "はやい", "もっとはやい"}, 12, Tempo},
  };
  // The form's font is set on the canvas first so that the measured height matches it. Group
  // heights are multiples of that height: at 12 pixels a letter, the type group gets 21 * 12 =
  // 252.
  Canvas()->SetFont(Font());
  const int letter = Canvas()->TextHeight("T");
  for (const Fill& f : fills) {
    f.group->Items()->Clear();
    for (const char* item : f.items)
      f.group->Items()->Add(item);
    f.group->SetHeight(f.letters * letter);
    f.group->SetItemIndex(f.index);
  }
  // Run once all three groups are filled, so the comparison sees the complete set of values.
  rgSliderTypeClick(rgSliderType);
}

void TdgItemFilter::rgSliderTypeClick(TObject*)
{
  const bool differs = rgSliderType->ItemIndex() != sliderType_ ||
                       reSliderDir->ItemIndex() != sliderDir_ ||
                       rgSliderTempo->ItemIndex() != sliderTempo_;
  rgSliderSetting->SetEnabled(differs && rgSliderSetting->Visible());
  // Back at the starting values there is nothing new to keep, so the choice returns to "今回だけ" and
  // SliderNextTime gives false.
  if (!differs)
    rgSliderSetting->SetItemIndex(0);
}

void TdgItemFilter::FocusSliderGroup(int Step)
{
  std::vector<TRadioGroup*> cycle = {rgSliderType, reSliderDir, rgSliderTempo};
  if (rgSliderSetting->Enabled() && rgSliderSetting->Visible())
    cycle.push_back(rgSliderSetting);
  const TWinControl* focused = ActiveControl();
  // The focus may be on a group or on one of its buttons, so both are checked. If it is elsewhere,
  // the first group counts as current.
  int current = 0;
  for (std::size_t g = 0; g < cycle.size(); ++g) {
    if (focused == cycle[g])
      current = static_cast<int>(g);
    for (int i = 0; i < cycle[g]->ButtonCount(); ++i)
      if (focused == cycle[g]->Buttons(i))
        current = static_cast<int>(g);
  }
  const int n = static_cast<int>(cycle.size());
  // Adding n before the second % keeps the index in range for negative steps: with three groups,
  // current 0 and Step -1 give -1, then 2, the last group.
  TRadioGroup* next = cycle[static_cast<std::size_t>(((current + Step) % n + n) % n)];
  const int ticked = next->ItemIndex() < 0 ? 0 : next->ItemIndex();
  if (ticked < next->ButtonCount())
    next->Buttons(ticked)->SetFocus();
  else
    next->SetFocus();
}

// Hiding it also keeps it out of the FocusSliderGroup cycle, and rgSliderTypeClick will not enable
// it again while it is invisible.
void TdgItemFilter::HideSliderNextTime()
{
  rgSliderSetting->Hide();
  rgSliderSetting->SetEnabled(false);
}

int TdgItemFilter::SliderType() const
{
  return rgSliderType->ItemIndex();
}

int TdgItemFilter::SliderDir() const
{
  return reSliderDir->ItemIndex();
}

int TdgItemFilter::SliderTempo() const
{
  return rgSliderTempo->ItemIndex();
}

bool TdgItemFilter::SliderNextTime() const
{
  return rgSliderSetting->ItemIndex() == 1;
}
