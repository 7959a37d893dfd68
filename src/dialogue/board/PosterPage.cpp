// TfrmDiaologue: the poster board page: its set-up for kind 28, the first activation, the page set
// (adding, switching and deleting pages), the two pen layers, closing, and the board's normal
// layout outside the camera mode.
#include "dialogue/dlgMask.h"

#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/messages/myMessages.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFDemo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The material panes' colour and the poster tool bar's.
const TColor kMaterialColor = static_cast<TColor>(16442830);
const TColor kPosterBarColor = static_cast<TColor>(11923381);
// The pens' own colours: base red, top blue.
const TColor kBasePenColor = static_cast<TColor>(255);
const TColor kTopPenColor = static_cast<TColor>(16711680);
// The pen cursors the main window registers ("Pen32" and "Pen32V").
const TCursor kBasePenCursor = static_cast<TCursor>(15);
const TCursor kTopPenCursor = static_cast<TCursor>(18);

bool HasVisibleStroke(const TWritingImage* Pen)
{
  return Pen && Pen->Pos() >= 0;
}

// FNV-1a, byte by byte, onto the hash so far.
void MixBytes(std::uint64_t& Hash, const void* Data, std::size_t Size)
{
  const auto* bytes = static_cast<const unsigned char*>(Data);
  for (std::size_t i = 0; i < Size; ++i) {
    Hash ^= bytes[i];
    Hash *= 1099511628211ULL;
  }
}

template <class T>
void MixValues(std::uint64_t& Hash, const std::vector<T>& Values)
{
  const std::uint64_t n = Values.size();
  MixBytes(Hash, &n, sizeof n);
  if (n > 0)
    MixBytes(Hash, Values.data(), Values.size() * sizeof(T));
}

void MixStrokes(std::uint64_t& Hash, TWritingImage* Pen)
{
  if (!Pen) {
    MixBytes(Hash, "-", 1);
    return;
  }
  TPolyPointListEx* strokes = Pen->Strokes();
  const int shown = Pen->Pos();
  MixBytes(Hash, &shown, sizeof shown);
  MixValues(Hash, strokes->Points);
  MixValues(Hash, strokes->StrokeCounts);
  MixValues(Hash, strokes->PenColors);
  MixValues(Hash, strokes->PenWidths);
}

}  // namespace

// ---- set-up and first activation

void TfrmDiaologue::SetUpPosterPage()
{
  // 1. The poster tool bar's colour (caption and page come with the kind's row).
  cbPosterOpe->SetColor(kPosterBarColor);
  for (TControl* bar : {static_cast<TControl*>(tbPostCard), static_cast<TControl*>(tbPostImage),
                        static_cast<TControl*>(tbPostPen), static_cast<TControl*>(tbPostPage),
                        static_cast<TControl*>(pnPosterOpeHint)})
    bar->SetParentColor(true);

  // 2. The volume control sits in the page bar, right of its separator.
  imVolume->SetParent(tbPostPage);
  tbVolume->SetParent(tbPostPage);
  tbVolume->SetWidth(200);

  // 3. The page set, its tabs at the bottom, and the first page made of the add tab.
  PosterSheets = new TPosterSheets();
  if (!MaterialTitles)
    MaterialTitles = new TStringList();
  pcPoster->SetAlign(alClient);
  pcPoster->SetTabPosition(tpBottom);
  AddPosterPage();
  PosterSheets->SetActiveIndex(PosterSheets->SheetCount() - 1);
  pcPoster->SetActivePageIndex(0);
  pcPoster->OnChange = [this](TObject* s) { pcPosterChange(s); };
  // The window's hint line waits on this page for the kinds that move it onto theirs; the board
  // writes nothing into it (its hints show in the tool bar's hint panel), so it does not lie
  // empty under the sheets.
  lbTelop->SetVisible(false);

  // 4. The bottom strip and the material panes.
  pnPoster->SetHeight(113);
  pnPoster->SetCaption("");
  lbCharactors->SetVisible(false);
  lbCharactors->SetAlign(alClient);
  lbCharactors->SetDragMode(dmAutomatic);
  lbCharactors->SetColor(kMaterialColor);
  lbCharactors->SetMultiSelect(true);
  sbCharactors->SetAlign(alClient);
  sbCharactors->HorzScrollBar()->SetVisible(false);
  sbCharactors->VertScrollBar()->SetTracking(true);
  sbCharactors->SetColor(kMaterialColor);
  spCharactors->SetMinSize(120);
  pnChara->SetAlign(alRight);

  // 5. The two tool bars float over the page, hidden, on the main window's green paper.
  const TBitmap* green = Main ? Main->PaperPicture("imGreenPaper") : nullptr;
  for (TCoolBar* bar : {cbPosterOpe, cbPosterImageOpe}) {
    bar->SetParent(tsPoster);
    bar->SetFloating(true);
    bar->SetVisible(false);
    bar->SendToBack();
    if (green)
      bar->SetBitmap(green);
  }
  cbPosterOpe->SetTop(tsPoster->ClientHeight() - cbPosterOpe->Height());
  for (TControl* c : {static_cast<TControl*>(cbPosterOpe), static_cast<TControl*>(tbPostCard),
                      static_cast<TControl*>(tbPostImage), static_cast<TControl*>(tbPostPen),
                      static_cast<TControl*>(tbPostPage),
                      static_cast<TControl*>(pnPosterOpeHint)})
    c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      cbPosterOpeMouseDown(s, b, sh, x, y);
    };
  for (TControl* c : {static_cast<TControl*>(cbPosterImageOpe), static_cast<TControl*>(ToolBar12)})
    c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      cbPosterImageOpeMouseDown(s, b, sh, x, y);
    };
  WirePosterActions();  // the tool actions' own handlers (actions)
  WirePosterFiles();    // saving and opening pages (pfiles)

  // 6. The strip's golden background, and the poster tool bar put away.
  imPoster->SetAlign(alClient);
  imPoster->SetStretch(true);
  imPoster->SendToBack();
  if (Monitor && Main)
    if (const TBitmap* gold = Main->PaperPicture("imGoldenMetaric"))
      imPoster->Picture()->Assign(*gold);
  ShowPosterBar(false);

  // 7. The menu and pen buttons in the middle of the strip, the tray left of them and the
  // material pane right of them.
  sbPosterOpe->SetLeft(pnPoster->ClientWidth() / 2);
  sbPenBase->SetLeft(sbPosterOpe->Left());
  sbPenTop->SetLeft(sbPenBase->Left() + sbPenBase->Width());
  pnChara->SetWidth(pnPoster->ClientWidth() - (sbPosterOpe->Left() + sbPosterOpe->Width() + 8));
  sbPoster->SetWidth(sbPosterOpe->Left() - 8 - (bvPosterOp->Left() + bvPosterOp->Width()));

  // 8. The material tree.
  tvCharactors->SetDragMode(dmManual);
  tvCharactors->SetHideSelection(false);
  tvCharactors->SetReadOnly(true);
  tvCharactors->SetRowSelect(true);
  tvCharactors->SetShowRoot(false);
  tvCharactors->SetShowLines(false);
  tvCharactors->SetColor(kMaterialColor);
  WirePosterMaterial();  // the material store: its roots, nodes and handlers (material)
  pnImageTreeView->OnResize = [this](TObject* s) { pnImageTreeViewResize(s); };
  pnImageTreeViewResize(pnImageTreeView);

  // 9. The tray.
  sbPoster->SetAlign(alLeft);
  sbPoster->HorzScrollBar()->SetVisible(false);
  sbPoster->VertScrollBar()->SetTracking(true);
  sbPoster->OnResize = [this](TObject* s) { sbPosterResize(s); };

  WirePosterMedia();  // the media panel and the camera (mediacam)
}

void TfrmDiaologue::ActivatePosterPage()
{
  if (!FirstActivate)
    return;
  FirstActivate = false;
  Repaint();
  if (TInOutImages* layer = CurrentImages()) {
    if (layer->BasePen)
      layer->BasePen->FitBitmapToSize();
    if (layer->TopPen)
      layer->TopPen->FitBitmapToSize();
  }
  DragAcceptFiles(pnChara, true);
  if (TPoster* poster = CurrentPoster()) {
    DragAcceptFiles(poster, true);
    FillPosterFromTitle(poster, Phrases, Main);
  }
  UpdatePosterTray();
}

void TfrmDiaologue::ClosePosterPage()
{
  SetCameraMode(false);
}

bool TfrmDiaologue::PosterBoardHasUnsavedContent()
{
  if (!PosterSheets)
    return false;
  // Every page counts, not only the one shown: the close takes them all.
  for (int i = 0; i < PosterSheets->SheetCount(); ++i) {
    TInOutImages* layer = PosterSheets->ImagesAt(i);
    TPoster* poster = PosterSheets->Posters[static_cast<std::size_t>(i)];
    const bool content = (layer && (layer->PosterCount() > 0 || HasVisibleStroke(layer->BasePen) ||
                                    HasVisibleStroke(layer->TopPen))) ||
                         (poster && poster->CardCount() > 0);
    if (!content)
      continue;
    // A page that holds just what it held when it was saved or opened loses nothing.
    const auto saved = PosterPagesSaved.find(i);
    if (saved == PosterPagesSaved.end() || saved->second != PosterPageState(i))
      return true;
  }
  return false;
}

std::uint64_t TfrmDiaologue::PosterPageState(int Index) const
{
  std::uint64_t hash = 14695981039346656037ULL;
  TInOutImages* layer = PosterSheets ? PosterSheets->ImagesAt(Index) : nullptr;
  if (!layer || Index >= static_cast<int>(PosterSheets->Posters.size()))
    return hash;
  // The pictures on the poster in their stacking order and the cards, as the page file writes
  // them, then the strokes of both pens, undone ones and all.
  if (TWinControl* surface = layer->Poster)
    for (int k = 0; k < surface->ControlCount(); ++k) {
      auto* image = dynamic_cast<TSoundRotateImage*>(surface->Controls(k));
      if (!image)
        continue;
      const auto item = std::find_if(layer->Items.begin(), layer->Items.end(),
                                     [image](const TInOutImage* i) { return i->Image == image; });
      if (item == layer->Items.end() || (*item)->Place != 0)
        continue;
      TMemoryStream record;
      image->SaveToStream(&record);
      MixBytes(hash, record.Bytes().data(), record.Bytes().size());
    }
  if (TPoster* poster = PosterSheets->Posters[static_cast<std::size_t>(Index)])
    for (TCustomSheetCard* card : poster->Cards) {
      TMemoryStream record;
      card->SaveToStream(record);
      MixBytes(hash, record.Bytes().data(), record.Bytes().size());
    }
  MixStrokes(hash, layer->BasePen);
  MixStrokes(hash, layer->TopPen);
  return hash;
}

void TfrmDiaologue::PosterPageSaved(int Index)
{
  if (PosterSheets && Index >= 0 && Index < PosterSheets->SheetCount())
    PosterPagesSaved[Index] = PosterPageState(Index);
}

bool TfrmDiaologue::PosterCloseQuestion()
{
  // The store's demonstration closes without asking.
  if (StoreDemoOn || !PosterBoardHasUnsavedContent())
    return true;
  return MyMessageDlg("保存していない内容は消されます。とじますか？", mtConfirmation,
                      TMsgDlgButtons() << mbYes << mbCancel) == mrYes;
}

void TfrmDiaologue::sbClosePosterClick(TObject*)
{
  Close();
}

// ---- the page set

TPoster* TfrmDiaologue::CurrentPoster() const
{
  return PosterSheets ? PosterSheets->ActivePoster() : nullptr;
}

TInOutImages* TfrmDiaologue::CurrentImages() const
{
  return PosterSheets ? PosterSheets->ActiveImages() : nullptr;
}

void TfrmDiaologue::AddPosterPage()
{
  // 1. The add tab becomes the new page; its caption is the page's number.
  TTabSheet* sheet = pcPoster->Pages(pcPoster->PageCount() - 1);
  sheet->OnShow = nullptr;
  sheet->SetCaption(IntToStr(pcPoster->PageCount()));

  // 2. The page's two layers join the page set.
  auto* poster = new TPoster(this);
  PosterLayers.push_back(std::make_unique<TInOutImages>());
  TInOutImages* layer = PosterLayers.back().get();
  const int a = PosterSheets->AddSheet(poster, layer);

  // 3. The card layer fills the tab; its tray is the strip's.
  poster->SetParent(sheet);
  poster->SetName("PosterSheets" + IntToStr(a + 1));
  poster->SetAlign(alClient);
  poster->SetBevelOuter(bvNone);
  poster->SetBevelInner(bvNone);
  poster->Tray = sbPoster;
  poster->Glyphs = ImageList1.get();
  poster->SoundGlyphIndex = 9;
  poster->OnSound = [this](TObject* s) { PlayPosterMedia(s); };
  poster->OnCardToImage = [this](TObject* s) { PosterCardToImage(s); };
  poster->OnCardHelp = [this](TObject* s) { CardHelpClick(s); };
  poster->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& ok) {
    PosterDragOver(s, src, x, y, st, ok);
  };
  poster->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    PosterDragDrop(s, src, x, y);
  };

  // 4. The image layer over it, with its pens, handles and material box.
  layer->Name = "InOutImages" + IntToStr(a + 1);
  layer->SetPoster(poster);
  poster->SetCursor(kBasePenCursor);
  layer->BasePenCursor = kBasePenCursor;
  layer->TopPenCursor = kTopPenCursor;
  layer->SetMaterialBox(sbCharactors);
  layer->OnImageSound = [this](TObject* s) { PlayPosterMedia(s); };
  layer->OnImageMenu = [this](TObject* s) { ShowImageBar(s); };
  layer->OnImageLinkAppli = [this](TObject* s) { OpenLinkedFile(s); };
  if (layer->BasePen)
    layer->BasePen->PenColor = kBasePenColor;
  if (layer->TopPen)
    layer->TopPen->PenColor = kTopPenColor;
  // The new page's pens start in their own colours; the page in use keeps the colour its pen
  // was given.
  sbPenBase->Font()->SetColor(kBasePenColor);
  sbPenTop->Font()->SetColor(kTopPenColor);

  // 5. The tab knows its page.
  sheet->SetTag(a);

  // 6. A new add tab, last, is the active tab.
  TTabSheet* add = NewTabSheet(this, pcPoster, "tsAddPosterSheet" + IntToStr(pcPoster->PageCount()),
                               "追加");
  add->SetTag(-1);
  pcPoster->SetActivePage(add);
}

void TfrmDiaologue::pcPosterChange(TObject*)
{
  TTabSheet* picked = pcPoster->ActivePage();
  if (!picked || !PosterSheets)
    return;
  if (picked->Tag() < 0) {
    AddPosterPage();
    picked = pcPoster->Pages(PosterSheets->SheetCount() - 1);
    pcPoster->SetActivePage(picked);
  }
  // The old page lets go of the drops and of the material it showed.
  if (TPoster* old = CurrentPoster())
    DragAcceptFiles(old, false);
  if (TInOutImages* old = CurrentImages())
    old->DeleteMaterialImages();

  PosterSheets->SetActiveIndex(picked->Tag());
  TInOutImages* layer = CurrentImages();
  TPoster* poster = CurrentPoster();
  if (layer)
    layer->SetMaterialBox(sbCharactors);
  // The tray is shared: it shows the cards of the page in use only.
  for (TPoster* p : PosterSheets->Posters)
    if (p && p != poster)
      for (TPosterCard* c : p->OutCards)
        c->SetVisible(false);
  if (poster) {
    poster->Tray = sbPoster;
    for (TPosterCard* c : poster->OutCards)
      c->SetVisible(true);
    poster->ArrangeTray();
    DragAcceptFiles(poster, true);
  }
  // The pressed pen button says which layer the pen writes on, on this page too, and the buttons
  // show this page's pen colours.
  SelectPenLayer(TopPenActive);
  if (layer && layer->BasePen && layer->TopPen) {
    sbPenBase->Font()->SetColor(layer->BasePen->PenColor);
    sbPenTop->Font()->SetColor(layer->TopPen->PenColor);
  }
  UpdatePosterTray();
  MaterialSource = "";
}

bool TfrmDiaologue::PosterPageHasContent(int Index) const
{
  TInOutImages* layer = PosterSheets ? PosterSheets->ImagesAt(Index) : nullptr;
  TPoster* poster = Index >= 0 && PosterSheets &&
                            Index < static_cast<int>(PosterSheets->Posters.size())
                        ? PosterSheets->Posters[static_cast<std::size_t>(Index)]
                        : nullptr;
  if (layer && (layer->PosterCount() > 0 || HasVisibleStroke(layer->BasePen) ||
                HasVisibleStroke(layer->TopPen)))
    return true;
  return poster && poster->InCardCount() > 0;
}

void TfrmDiaologue::acPageDelExecute(TObject*)
{
  PosterImageOperation(false);
  if (!PosterSheets)
    return;
  // The last page is never deleted: the add tab and one page stay.
  int visible = 0;
  for (int i = 0; i < pcPoster->PageCount(); ++i)
    if (pcPoster->Pages(i)->TabVisible())
      ++visible;
  if (visible <= 2)
    return;
  TTabSheet* current = pcPoster->ActivePage();
  if (!current || current->Tag() < 0)
    return;
  const int index = current->Tag();
  if (PosterPageHasContent(index) &&
      MyMessageDlg("このページを削除します。 よろしいか？\r\n\r\n", mtConfirmation,
                   TMsgDlgButtons() << mbYes << mbCancel) != mrYes)
    return;

  // The page is emptied; its objects stay, with its tab hidden.
  if (TInOutImages* layer = PosterSheets->ImagesAt(index)) {
    layer->Clear();
    if (layer->BasePen)
      layer->BasePen->Clear();
    if (layer->TopPen)
      layer->TopPen->Clear();
  }
  if (index < static_cast<int>(PosterSheets->Posters.size()))
    if (TPoster* poster = PosterSheets->Posters[static_cast<std::size_t>(index)])
      poster->ClearPoster();

  // The next visible page to the right (not the add tab), else the nearest to the left.
  TTabSheet* show = nullptr;
  const int at = current->PageIndex();
  for (int i = at + 1; i < pcPoster->PageCount() && !show; ++i) {
    TTabSheet* t = pcPoster->Pages(i);
    if (t->TabVisible() && t->Tag() >= 0)
      show = t;
  }
  for (int i = at - 1; i >= 0 && !show; --i) {
    TTabSheet* t = pcPoster->Pages(i);
    if (t->TabVisible() && t->Tag() >= 0)
      show = t;
  }
  if (show) {
    pcPoster->SetActivePage(show);
    PosterSheets->SetActiveIndex(show->Tag());
    // The page shown now takes the files dropped on it.
    if (TPoster* poster = CurrentPoster())
      DragAcceptFiles(poster, true);
  }
  current->SetTabVisible(false);
  UpdatePosterActions();
}

// ---- pen layers

void TfrmDiaologue::sbPenBaseClick(TObject* Sender)
{
  SelectPenLayer(Sender == sbPenTop);
}

void TfrmDiaologue::SelectPenLayer(bool Top)
{
  TopPenActive = Top;
  if (TInOutImages* layer = CurrentImages()) {
    layer->PenMode = Top ? 1 : 0;
    layer->UpdateCursors();
  }
  if (TPoster* poster = CurrentPoster())
    poster->SetCursor(Top ? kTopPenCursor : kBasePenCursor);
  (Top ? sbPenTop : sbPenBase)->SetDown(true);
  sbPenTop->SetCaption(Top ? "■" : "");
  sbPenBase->SetCaption(Top ? "" : "■");
}

void TfrmDiaologue::SetPenColor(TColor Color)
{
  TInOutImages* layer = CurrentImages();
  if (!layer)
    return;
  if (TWritingImage* pen = layer->ActivePen())
    pen->PenColor = Color;
  if (layer->BasePen)
    sbPenBase->Font()->SetColor(layer->BasePen->PenColor);
  if (layer->TopPen)
    sbPenTop->Font()->SetColor(layer->TopPen->PenColor);
}

// ---- the board's normal layout

void TfrmDiaologue::SetCameraMode(bool On)
{
  CameraModeOn = On;
  SwitchCameraMode(On);
  if (On)
    return;
  SetBounds(Left(), 0, Width(), Screen->Height());
  sbPosterOpe->SetEnabled(true);
  pnChara->SetEnabled(true);
  UpdatePosterTray();
}

void TfrmDiaologue::UpdatePosterTray()
{
  TPoster* poster = CurrentPoster();
  sbPoster->SetVisible(!CameraModeOn && poster && poster->CardCount() > 0);
}

void TfrmDiaologue::sbPosterResize(TObject*)
{
  if (TPoster* poster = CurrentPoster())
    poster->ArrangeTray();
}
