// TFrmSearch: playing found items on the window's own player, with their picture or video, the
// steps through the playable hits, the play-list menu and the text card.
#include "search/search/PSearchU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/pictures/ExtraImage.h"
#include "foundation/data/DataFile.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "foundation/text/Strings.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/Mixer.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/SearchedCards.h"
#include "titledata/title/frmCardU.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace {

// Plays search hits from the result tree on the window's player. A leaf node carries the index of
// its hit; HitOfNode turns that into a record, PlayHit opens the record's media file and sets up
// video or picture, and PlayRange starts the widened range. The steps, the menu and a double-click
// go through PlayHit, while Replay reuses a medium that is already open. Positions are kept in the
// title's own units and become milliseconds before they reach the player.
const char* const kDiscKindNames[] = {"None", "AudioCD", "Quodisc", "VirtualCD"};

// The upper bound 3 has to change together with kDiscKindNames; a kind of -1 or 4 gives "None".
AnsiString DiscKindName(int kind)
{
  return kind >= 0 && kind <= 3 ? kDiscKindNames[kind] : kDiscKindNames[0];
}

// A hit's positions in milliseconds: titles of 1000 keep milliseconds, an audio CD counts 75
// frames a second, any other value is the milliseconds of one time unit.
std::int64_t ToMs(int value, double millPerFrame)
{
  // A zero or negative unit is treated like 1000, so the value passes through as milliseconds.
  if (millPerFrame == 1000 || millPerFrame <= 0)
    return value;
  // 150 frames give 150 * 1000 / 75 = 2000 ms. The cast comes before the product, which would
  // leave the int range from 2,147,484 frames on.
  if (millPerFrame == 75)
    return static_cast<std::int64_t>(value) * 1000 / 75;
  return std::llround(value * millPerFrame);
}

// The widening of M margin steps (half a second each) in a title's own time units.
double MarginUnits(int margin, double millPerFrame)
{
  // Three steps are 1500 ms: 112.5 units at 75 frames a second, or 37.5 units of 40 ms. The
  // fraction is kept, and the caller rounds after adding.
  const double ms = margin * 500.0;
  if (millPerFrame == 1000 || millPerFrame <= 0)
    return ms;
  if (millPerFrame == 75)
    return ms * 75 / 1000;
  return ms / millPerFrame;
}

}  // namespace

// Takes the number from the text of the chosen entry, not from its place in the list. No choice,
// or text that is no number, gives 0 and so no widening.
int TFrmSearch::MarginNumber() const
{
  const int i = cbPlayMargin->ItemIndex();
  return i < 0 ? 0 : StrToIntDef((*cbPlayMargin->Items())[i], 0);
}

// The picture index is the whole test for a leaf, so changing a node's picture also changes what
// the steps and the menu reach.
bool TFrmSearch::IsPlayableNode(const TTreeNode* Node) const
{
  return Node && !Node->HasChildren() &&
         (Node->ImageIndex() == sniPlayable || Node->ImageIndex() == sniVideo);
}

// The node's Data is the hit's index in ActiveHits, stored as a pointer-sized integer. Parent
// rows, rows pictured below sniAwayNow and a missing list give null, so the result has to be
// tested.
const TSearchedCardItem* TFrmSearch::HitOfNode(const TTreeNode* Node) const
{
  if (!Node || !ActiveHits || Node->HasChildren() || Node->ImageIndex() < sniAwayNow)
    return nullptr;
  return ActiveHits->Items(static_cast<int>(reinterpret_cast<std::intptr_t>(Node->Data())));
}

// Lays all nodes out in tree order, then looks from From in the wanted direction. Without From it
// starts at the first node going forward or the last going back; with IncludeFrom a playable From
// is its own answer. For playable leaves A, B, C and From B, forward gives C and backward A;
// beyond C there is null.
TTreeNode* TFrmSearch::NextPlayable(TTreeNode* From, bool Forward, bool IncludeFrom) const
{
  TTreeNodes* nodes = ActiveTree->Items();
  std::vector<TTreeNode*> order;
  for (TTreeNode* n = nodes->GetFirstNode(); n; n = n->GetNext())
    order.push_back(n);
  if (order.empty())
    return nullptr;
  int i;
  if (!From)
    i = Forward ? 0 : static_cast<int>(order.size()) - 1;
  else {
    i = static_cast<int>(std::find(order.begin(), order.end(), From) - order.begin());
    if (!IncludeFrom)
      i += Forward ? 1 : -1;
  }
  for (; i >= 0 && i < static_cast<int>(order.size()); i += Forward ? 1 : -1)
    if (IsPlayableNode(order[static_cast<std::size_t>(i)]))
      return order[static_cast<std::size_t>(i)];
  return nullptr;
}

// Page mode 1 counts tree nodes and the selection's place among its siblings. Otherwise hits are
// counted and the place is the hit index plus one, so index 4 of 20 hits reads 5/20. Nothing
// selected reads as place 0.
void TFrmSearch::UpdateCounter()
{
  TTreeNode* selected = ActiveTree->Selected();
  int max, position = 0;
  if (PageMode == 1) {
    max = ActiveTree->Items()->Count();
    if (selected)
      position = selected->Index() + 1;
  } else {
    max = ActiveHits ? ActiveHits->Count() : 0;
    if (selected && !selected->HasChildren())
      position = static_cast<int>(reinterpret_cast<std::intptr_t>(selected->Data())) + 1;
  }
  // An empty list still gives the bar a range of 1, while the label shows the real 0. The maximum
  // is set first so that the position falls within the new range.
  pbItems->SetMax(std::max(max, 1));
  pbItems->SetPosition(position);
  lbItems->SetCaption(Format("%D/%D", {position, max}));
}

// The media file is found and checked before the player is touched, so a missing file leaves the
// open medium alone. Each return past the null test refreshes the counter, because the selection
// has already moved.
void TFrmSearch::PlayHit(const TSearchedCardItem* Hit)
{
  if (!Hit)
    return;
  if (Hit->MediaType != 2 && Hit->MediaType != 3) {
    UpdateCounter();
    return;
  }
  TPlayCardItem phrase;
  LineToCard(Hit->CardLine, mtfTrackMilliseconds, phrase);
  tbVolume->SetPosition(GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT));
  AnsiString media = Hit->MediaFile.empty() ? AnsiString() : MainWindow->ExpandPlayerPath(Hit->MediaFile);
  if (media.empty()) {
    MyMessageDlg("メディアファイルの登録がありません", mtInformation, TMsgDlgButtons() << mbOK);
    UpdateCounter();
    return;
  }
  // A path without a colon that is not found is tried on the current drive: "a.mp3" with drive D
  // becomes "D:\orva\player\a.mp3".
  if (!FileExists(media) && media.find(':') == AnsiString::npos)
    media = AnsiString(1, MainWindow->CurrentDriveLetter()) + ":\\orva\\player\\" + media;
  if (!FileExists(media)) {
    MyMessageDlg(Format("ファイルがありません(%S)", {DiscKindName(Hit->MediaType)}) + "\r\n\r\n" +
                     media,
                 mtInformation, TMsgDlgButtons() << mbOK);
    UpdateCounter();
    return;
  }
  try {
    // The timer stops before the device is closed, so no tick asks for a position during the
    // change; PlayRange starts it again.
    Timer1->SetEnabled(false);
    if (SearchPlayer->DeviceID() != 0)
      SearchPlayer->Close();
    SearchPlayer->SetDeviceType(dtAutoSelect);
    SearchPlayer->SetTimeFormat(tfMilliseconds);
    SearchPlayer->SetFileName(media);
    SearchPlayer->Open();
    SearchPlayer->SetTimeFormat(tfMilliseconds);
    // The low byte of StartPos names the entry to read: 0x0203 gives 3, so entry "3" of
    // "videohide" supplies the crop settings.
    const int n = phrase.StartPos & 0xFF;
    if (SearchPlayer->IsVideo()) {
      PictureView->SetVisible(false);
      TRect crop(0, 0, 0, 0);
      std::uint8_t fixed = 0;
      if (!Hit->DataFile.empty()) {
        const AnsiString dataFile = MainWindow->ExpandPlayerPath(Hit->DataFile);
        if (FileExists(dataFile)) {
          const TDataFile ini(dataFile);
          TStringList settings;
          settings.SetCommaText(ini.ReadString("videohide", IntToStr(n), ""));
          TStringList margins;
          margins.SetCommaText(settings.Values("VHidRt"));
          if (margins.Count() >= 4)
            crop = TRect(StrToIntDef(margins[0], 0), StrToIntDef(margins[1], 0),
                         StrToIntDef(margins[2], 0), StrToIntDef(margins[3], 0));
          TStringList sides;
          sides.SetCommaText(settings.Values("VHidFx"));
          const char* const names[] = {"akLeft", "akTop", "akRight", "akBottom"};
          // Each known side sets the bit of its place in names: "akLeft,akBottom" gives 1 | 8 = 9.
          // Case and outer spaces don't matter, and unknown names are passed over.
          for (int i = 0; i < sides.Count(); ++i)
            for (int b = 0; b < 4; ++b)
              if (SameText(Trim(sides[i]), names[b]))
                fixed |= static_cast<std::uint8_t>(1u << b);
        }
      }
      SearchVideo->SetCropRect(crop);
      SearchVideo->SetFixedCropSides(fixed);
      SearchVideo->SetCropSides(SearchVideo->CropSides());
      SearchVideo->SetPlayer(SearchPlayer);
      SearchVideo->SetVisible(true);
      if (ShowPictures) {
        pnVideoInTree->SetVisible(false);
        pcSearch->SetActivePage(tsVideo);
      }
    } else {
      SearchVideo->SetVisible(false);
      const AnsiString folder = MainWindow->GetDiscTitlePath(Hit->VolSerialNum);
      const AnsiString picture = phrase.Picture.empty() || folder.size() <= 1
                                     ? AnsiString()
                                     : MainWindow->FindPictureFile(phrase.Picture, folder);
      // A picture that is not found and one that fails to load end alike, with the picture hidden
      // and the main page shown.
      if (!picture.empty() && PictureView->LoadFromFile(picture)) {
        PictureView->SetVisible(true);
        PictureView->BringToFront();
        if (ShowPictures)
          pcSearch->SetActivePage(tsVideo);
      } else {
        PictureView->SetVisible(false);
        ShowMainPage();
      }
    }
    // Called directly because the page or medium may have changed without the panel changing size;
    // the method itself tests whether there is a video to fit.
    pnSearchVideoResize(pnSearchVideo);
    const int start = PositionValue(mtfTrackMilliseconds, phrase.StartPos);
    const int end = PositionValue(mtfTrackMilliseconds, phrase.EndPos);
    PlayRange(SearchPlayer, start, end, Hit->MillPerFrame);
    if (!ShowPictures && pcSearch->ActivePage() != tsVideo && ActiveTree->CanFocus())
      ActiveTree->SetFocus();
  } catch (const std::exception&) {
    MyMessageDlg(Format("%S が再生できません", {SearchPlayer->FileName()}), mtError,
                 TMsgDlgButtons() << mbOK);
  }
  UpdateCounter();
}

// Takes title units and plays in milliseconds, widened on both sides. With margin 2, a phrase from
// 10000 to 12000 ms plays from 9000 to 13000, or to 12500 if the medium ends there. The start
// never goes below 0, and a length of 0 sets no limit. Errors are reported here, so PlayHit
// doesn't report them again.
bool TFrmSearch::PlayRange(TOrvaMediaPlayer* Player, int Start, int End, double MillPerFrame)
{
  try {
    PlayedMillPerFrame = static_cast<int>(std::lround(MillPerFrame));
    const std::int64_t d = static_cast<std::int64_t>(MarginNumber()) * 500;
    const std::int64_t length = Player->Length();
    const std::int64_t from = std::max<std::int64_t>(ToMs(Start, MillPerFrame) - d, 0);
    std::int64_t to = ToMs(End, MillPerFrame) + d;
    if (length > 0)
      to = std::min(to, length);
    Player->SetStartPos(static_cast<int>(from));
    // If the medium ends before the start, the end is raised to the start, so the range never runs
    // backwards.
    Player->SetEndPos(static_cast<int>(std::max(from, to)));
    if (FullScreen) {
      // In full screen the hits follow one another: the end of each starts the next.
      Player->OnNotify = [this](TObject*) { SearchPlayerNotify(); };
      Player->SetNotify(true);
      TTreeNode* selected = ActiveTree ? ActiveTree->Selected() : nullptr;
      pnOrvaMark->SetCaption(Format(" <%D> %S", {pbItems->Position() + 1,
                                                 selected ? selected->Text() : AnsiString()}));
    }
    Player->Play();
    // The minimum drops to 0 first because the old one may lie above the new maximum, and the
    // bounds must not cross while they change.
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(static_cast<int>(to));
    ProgressBar1->SetMin(static_cast<int>(std::min(from, to)));
    Timer1->SetEnabled(true);
    return true;
  } catch (const std::exception&) {
    MyMessageDlg(Format("%S が再生できません", {Player->FileName()}), mtError,
                 TMsgDlgButtons() << mbOK);
    return false;
  }
}

// With the video page showing and a medium open, only the range is set and played, without opening
// the file again; otherwise PlaySelectedOrNext does the whole work. A playable selection is
// repeated, and from any other row the next playable hit is taken.
void TFrmSearch::Replay()
{
  TTreeNode* selected = ActiveTree->Selected();
  if (selected && SearchPlayer->DeviceID() != 0 && pcSearch->ActivePage() == tsVideo) {
    TTreeNode* node = NextPlayable(selected, true, true);
    if (!node) {
      ActiveTree->SetSelected(nullptr);
      return;
    }
    ActiveTree->SetSelected(node);
    const TSearchedCardItem* hit = HitOfNode(node);
    if (!hit)
      return;
    TPlayCardItem phrase;
    LineToCard(hit->CardLine, mtfTrackMilliseconds, phrase);
    const double f = hit->MillPerFrame;
    const std::int64_t d = static_cast<std::int64_t>(MarginNumber()) * 500;
    // Uses the same widening and limits as PlayRange, with the margin read afresh, so a margin
    // changed since then takes effect.
    const std::int64_t from =
        std::max<std::int64_t>(ToMs(PositionValue(mtfTrackMilliseconds, phrase.StartPos), f) - d, 0);
    std::int64_t to = ToMs(PositionValue(mtfTrackMilliseconds, phrase.EndPos), f) + d;
    const std::int64_t length = SearchPlayer->Length();
    if (length > 0)
      to = std::min(to, length);
    to = std::max<std::int64_t>(to, from);
    try {
      SearchPlayer->SetStartPos(static_cast<int>(from));
      SearchPlayer->SetEndPos(static_cast<int>(to));
      SearchPlayer->Play();
      ProgressBar1->SetMin(0);
      ProgressBar1->SetMax(static_cast<int>(to));
      ProgressBar1->SetMin(static_cast<int>(from));
      Timer1->SetEnabled(true);
    } catch (const std::exception&) {
      MyMessageDlg(Format("%S が再生できません", {SearchPlayer->FileName()}), mtError,
                   TMsgDlgButtons() << mbOK);
    }
    return;
  }
  PlaySelectedOrNext();
}

// From a row that can't be played, or with no selection, the selection moves to the first playable
// hit that follows. If there is none, nothing changes.
void TFrmSearch::PlaySelectedOrNext()
{
  TTreeNode* selected = ActiveTree->Selected();
  TTreeNode* node = selected;
  if (!selected || !IsPlayableNode(selected)) {
    node = NextPlayable(selected, true, true);
    if (!node)
      return;
    ActiveTree->SetSelected(node);
  }
  PlayHit(HitOfNode(node));
}

void TFrmSearch::PlayNext()
{
  PlayNeighbour(true);
}

void TFrmSearch::PlayPrevious()
{
  PlayNeighbour(false);
}

// The playable hit after (or before) the selected one; at the end the selection goes, so that the
// next step starts again from the other end, and the user is told so.
void TFrmSearch::PlayNeighbour(bool Forward)
{
  TTreeNode* node = NextPlayable(ActiveTree->Selected(), Forward, false);
  if (node) {
    ActiveTree->SetSelected(node);
    PlayHit(HitOfNode(node));
    return;
  }
  ActiveTree->SetSelected(nullptr);
  if (FullScreen)
    MessageBeep();
  else if (Forward)
    MyMessageDlg(AnsiString("次はありません") + "\r\n\r\n" +
                     "もう一度「つぎにすすむ」操作をすると先頭に飛びます",
                 mtInformation, TMsgDlgButtons() << mbOK);
  else
    MyMessageDlg(AnsiString("前はありません") + "\r\n\r\n" +
                     "もう一度「前にもどる」操作をすると最後尾に飛びます",
                 mtInformation, TMsgDlgButtons() << mbOK);
}

// The end position is read before the pause and set again before playing on, so the phrase still
// stops at its own end. Timer1Timer switches its timer off during the pause, hence the restart
// here.
void TFrmSearch::TogglePause()
{
  if (!SearchPlayer || SearchPlayer->DeviceID() == 0)
    return;
  try {
    if (SearchPlayer->Mode() == mpPlaying) {
      PausedEnd = SearchPlayer->EndPos();
      SearchPlayer->Pause();
    } else if (SearchPlayer->Mode() == mpPaused) {
      SearchPlayer->SetEndPos(PausedEnd);
      SearchPlayer->Play();
      Timer1->SetEnabled(true);
    }
  } catch (const std::exception&) {
  }
}

// Device errors are swallowed, so ToolButton1Click can go on to leave the view even when stopping
// fails.
void TFrmSearch::tbStopClick(TObject*)
{
  if (!SearchPlayer || SearchPlayer->DeviceID() == 0)
    return;
  try {
    SearchPlayer->Stop();
  } catch (const std::exception&) {
  }
}

void TFrmSearch::ToolButton1Click(TObject*)
{
  tbStopClick(nullptr);
  if (FullScreen)
    SetFullScreen(false);
  else
    ShowMainPage();
}

// Only a range that played to its end counts; a notice of an aborted or replaced playback must not
// lead to the next hit.
void TFrmSearch::SearchPlayerNotify()
{
  if (!FullScreen || !SearchPlayer || SearchPlayer->NotifyValue() != nvSuccessful)
    return;
  AutoAdvance->SetEnabled(false);
  AutoAdvance->SetEnabled(true);
}

// Does nothing unless the video page is showing, the open medium has video and the video sits in
// this panel; under another parent its size is not set here.
void TFrmSearch::pnSearchVideoResize(TObject*)
{
  if (pcSearch->ActivePage() == tsVideo && SearchPlayer && SearchPlayer->DeviceID() != 0 &&
      SearchPlayer->IsVideo() && SearchVideo->Parent() == pnSearchVideo) {
    SearchVideo->SetBounds(0, 0, pnSearchVideo->ClientWidth(), pnSearchVideo->ClientHeight());
    SearchVideo->FitToParent();
  }
}

// The slider acts on the mixer line of the selected hit: the CD line for kind 1, the wave line for
// kinds 2 and 3. Without a hit it changes nothing.
void TFrmSearch::tbVolumeChange(TObject*)
{
  const TSearchedCardItem* hit = ActiveTree ? HitOfNode(ActiveTree->Selected()) : nullptr;
  if (!hit)
    return;
  if (hit->MediaType == 1)
    SetMixerVolume(tbVolume->Position(), MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
  else if (hit->MediaType == 2 || hit->MediaType == 3)
    SetMixerVolume(tbVolume->Position(), MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
}

// The timer ends itself on the first tick that finds the player closed, paused or stopped, so code
// that starts playback has to enable it again.
void TFrmSearch::Timer1Timer(TObject*)
{
  if (!SearchPlayer || SearchPlayer->DeviceID() == 0 || SearchPlayer->Mode() != mpPlaying) {
    Timer1->SetEnabled(false);
    return;
  }
  ProgressBar1->SetPosition(SearchPlayer->Position());
}

void TFrmSearch::tvSearchDblClick(TObject*)
{
  TTreeNode* node = tvSearch->Selected();
  if (!node || node->HasChildren())
    return;
  if (IsPlayableNode(node) || node->ImageIndex() == sniAwayNow || node->ImageIndex() == sniAway)
    PlayHit(HitOfNode(node));
}

// ---- the play-list menu

void TFrmSearch::tbVideoMenuClick(TObject*)
{
  pmVideoMenu->Items()->Clear();
  std::vector<TTreeNode*> playable;
  for (TTreeNode* n = ActiveTree->Items()->GetFirstNode(); n; n = n->GetNext())
    if (IsPlayableNode(n))
      playable.push_back(n);
  TTreeNode* selected = ActiveTree->Selected();
  const int total = static_cast<int>(playable.size());
  TMenuItem* group = nullptr;
  for (int i = 0; i < total; ++i) {
    TTreeNode* node = playable[static_cast<std::size_t>(i)];
    // Up to 35 hits make one flat menu, with group left null. From 36 on, a submenu begins at
    // every 35 items: 80 hits give 1～35, 36～70 and 71～80.
    if (total >= 36 && i % 35 == 0) {
      group = NewMenuItem(this, "", Format("%D～%D", {i + 1, std::min(total, i + 35)}));
      pmVideoMenu->Items()->Add(group);
    }
    const AnsiString parent = node->Parent() ? "(" + node->Parent()->Text() + ")" : AnsiString();
    TMenuItem* item = NewMenuItem(this, "", Format("%D  %S%S", {i + 1, node->Text(), parent}),
                                  [this](TObject* s) { VideoMenuOnClick(s); });
    item->SetImageIndex(node->ImageIndex());
    // The tag carries the hit index, not the node; VideoMenuOnClick finds the node again by it.
    item->SetTag(static_cast<int>(reinterpret_cast<std::intptr_t>(node->Data())));
    item->SetChecked(node == selected);
    if (group) {
      group->Add(item);
      if (node == selected)
        group->SetChecked(true);
    } else {
      pmVideoMenu->Items()->Add(item);
    }
  }
  PopupMenuUnder(pmVideoMenu, tbVideoMenu);
}

// If the tree no longer holds a playable node with this index, nothing happens. The selection is
// moved before PlayHit, since the counter is worked out from it.
void TFrmSearch::VideoMenuOnClick(TObject* Sender)
{
  const int hit = static_cast<TMenuItem*>(Sender)->Tag();
  for (TTreeNode* n = ActiveTree->Items()->GetFirstNode(); n; n = n->GetNext())
    if (IsPlayableNode(n) && reinterpret_cast<std::intptr_t>(n->Data()) == hit) {
      ActiveTree->SetSelected(n);
      PlayHit(HitOfNode(n));
      return;
    }
}

// ---- the text card and the context of a hit

AnsiString TFrmSearch::HitContextText(const TSearchedCardItem& Hit)
{
  const AnsiString file = MainWindow->ExpandPlayerPath(Hit.TitleFile);
  if (file.empty() || !FileExists(file))
    return AnsiString();
  TPlayPackage title;
  // A load that reports failure is still used when it brought cards.
  if (!title.LoadFromFile(file, false, MainWindow->SelectedDriveStateValue()) &&
      title.Cards.Count() == 0)
    return AnsiString();
  const TPlayCardList& cards = title.Cards;
  const int n = Hit.CardIndex;
  if (n < 0 || n >= cards.Count())
    return AnsiString();
  const double margin = MarginUnits(MarginNumber(), Hit.MillPerFrame);
  const long long widenedStart = std::llround(cards.GetStartValue(n) - margin);
  const long long widenedEnd = std::llround(cards.GetEndValue(n) + margin);
  int first = n;
  // A neighbour joins when it overlaps the widened range: with a widened start of 9000, a phrase
  // ending at 9500 is taken and one ending at 9000 is not. The walk stops at the first one
  // outside.
  while (first > 0 && cards.GetEndValue(first - 1) > widenedStart)
    --first;
  int last = n;
  while (last < cards.Count() - 1 && cards.GetStartValue(last + 1) < widenedEnd)
    ++last;
  AnsiString text, speaker;
  for (int i = first; i <= last; ++i) {
    const AnsiString tag = Trim(GetCommaTextValue(cards.Item(i).DataText, "TAG"));
    // The speaker line appears only when the tag changes. A phrase without a tag leaves the
    // remembered one alone, so the tags A, none, A give one line for A.
    if (!tag.empty() && tag != speaker) {
      TStringList names;
      names.SetCommaText(tag);
      AnsiString line;
      for (int k = 0; k < names.Count(); ++k)
        line += (k ? ", " : "") + names[k];
      text += line + "\r\n";
      speaker = tag;
    }
    text += "　　" + cards.GetRangeText(i) + "\r\n";
  }
  return text;
}

void TFrmSearch::ShowHitCard(TTreeNode* Node)
{
  const TSearchedCardItem* hit = HitOfNode(Node);
  if (!hit)
    return;
  TOwnedPtr<TfrmCard> card(NewForm<TfrmCard>(this));
  card->lbMain->Font()->SetSize(CardFontSize);
  card->lbSub->Font()->SetSize(CardFontSize);
  LineToCard(hit->CardLine, mtfTrackMilliseconds, card->Card);
  // Beyond the first margin entry the card shows the text of all phrases the range reaches. Sub
  // text and data belong to the single phrase, so they are cleared.
  if (cbPlayMargin->ItemIndex() > 0) {
    card->Card.MainText = HitContextText(*hit);
    card->Card.SubText.clear();
    card->Card.DataText.clear();
  }
  card->SetPlayHandler([this](TObject*) { Replay(); });
  card->ShowModal();
  // Read back after the dialog closes, so a size changed there carries over to the next card.
  CardFontSize = card->lbMain->Font()->Size();
}
