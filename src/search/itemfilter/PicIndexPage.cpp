// TdgItemFilter: the picture list (mode 16): a column of the open title's pictures, each shown
// once, ten at most.
#include "search/itemfilter/dgItemFilterU.h"

#include "foundation/pictures/ImagePanel.h"
#include "platform/classes/StringList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"

namespace {
constexpr int kMostPictures = 10;
// Side length of a picture in pixels, and also the distance from one picture to the next.
constexpr int kThumb = 80;
}  // namespace

void TdgItemFilter::BuildPicIndexPage()
{
  tsShowPicIndex = NewPage("tsShowPicIndex");
  Panel10 = NewControl<TPanel>(this, tsShowPicIndex, "Panel10", 0, 0, 100, 180);
  Panel10->SetAlign(alRight);
  Panel10->SetBevelOuter(bvNone);
  ScrollBox1 = NewControl<TScrollBox>(this, tsShowPicIndex, "ScrollBox1", 0, 0, 380, 180);
  ScrollBox1->SetAlign(alClient);
  Button9 = NewControl<TButton>(this, Panel10, "Button9", 10, 8, 80, 25);
  Button9->SetCaption("再生");
  Button9->SetModalResult(mrOk);
  Button10 = NewControl<TButton>(this, Panel10, "Button10", 10, 40, 80, 25);
  Button10->SetCaption("キャンセル");
  Button10->SetCancel(true);
  Button10->SetModalResult(mrCancel);
  Button11 = NewControl<TButton>(this, Panel10, "Button11", 10, 72, 80, 25);
  Button11->SetCaption("Button11");
  // A click fills the list again from the open title.
  Button11->OnClick = [this](TObject* s) { tsShowPicIndexShow(s); };
}

// Rebuilds the column from scratch, on showing and on Button11. The old panels go before the
// package is looked up, so with no open title the list ends up empty instead of showing stale
// pictures.
void TdgItemFilter::tsShowPicIndexShow(TObject*)
{
  for (TImagePanel* panel : PicPanels)
    panel->Free();
  PicPanels.clear();
  TPlayPackage* pkg = main_ ? main_->OpenPackage() : nullptr;
  if (!pkg)
    return;
  // Holds the references already shown, in lower case, so spellings that differ only in case count
  // as one. Cards with "A.bmp", "a.BMP", no picture and "b.bmp" give two panels; skipped cards do
  // not use up the limit.
  TStringList shown;
  for (int i = 0; i < pkg->Cards.Count() && static_cast<int>(PicPanels.size()) < kMostPictures;
       ++i) {
    const AnsiString ref = LowerCase(pkg->Cards.Item(i).Picture);
    if (ref.empty() || shown.IndexOf(ref) >= 0)
      continue;
    shown.Add(ref);
    // Taken before the new panel is added, so the size is its own index: the third picture starts
    // at 160.
    const int top = kThumb * static_cast<int>(PicPanels.size());
    auto* panel = NewControl<TImagePanel>(this, ScrollBox1, "", 0, top, kThumb, kThumb);
    // The path is built from the card's own spelling; the lower-case form serves for comparison
    // alone.
    panel->LoadFromFile(main_->ExpandPicturePath(pkg->Cards.Item(i).Picture));
    PicPanels.push_back(panel);
  }
}
