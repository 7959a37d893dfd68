// TfrmCard: the pop-up card of one phrase.
#include "titledata/title/frmCardU.h"

#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "foundation/text/StringsCanvas.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFText.h"

#include <algorithm>

// May stay null: each use below tests it, and without it the card shows no picture and its volume
// controls do nothing.
ICardHost* CardHost = nullptr;
TfrmCard* frmCard = nullptr;

namespace {

const char* const kCRLF = "\r\n";
const TCharSet kBreaks("\t -.");
const int kTextLeft = 16;

// LayOut picks the main text's font by this; an empty text counts as having none.
bool HasDoubleByte(const AnsiString& Text)
{
  // Stepped by whole characters: one pass, whatever the text's length.
  for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i))
    if (CharLengthAt(Text, i) == 2)
      return true;
  return false;
}

// Measures with the label's font: a label has no canvas of its own.
class TLabelMeasure {
public:
  // The font is copied here, so a measure must be made after the label's font is final; a later
  // change to the label does not reach it.
  explicit TLabelMeasure(const TLabel* Label) { bmp_.Canvas()->Font()->Assign(*Label->Font()); }
  TCanvas* Canvas() { return bmp_.Canvas(); }
  // The text wrapped to the width, without the separator after its last line.
  AnsiString Wrap(const AnsiString& Text, int Width)
  {
    AnsiString wrapped;
    WrapTextToWidth(Canvas(), Text, kCRLF, wrapped, 0, Width, kBreaks);
    return wrapped;
  }
  // The width of the widest line and the height of all lines together; no lines give a width of 0.
  TSize Extent(const AnsiString& Text)
  {
    int width = 0;
    TStringList lines;
    lines.SetText(Text);
    for (int i = 0; i < lines.Count(); ++i)
      width = std::max(width, Canvas()->TextWidth(lines[i]));
    return TSize(width, TextLinesHeight(Canvas(), 0, Text));
  }

private:
  TBitmap bmp_;
};

// Takes off one break at most: "A\r\n\r\n" becomes "A\r\n". The length is tested first, because
// size() - 2 would wrap round to a huge position for a shorter text.
AnsiString WithoutLastBreak(AnsiString Text)
{
  if (Text.size() >= 2 && Text.compare(Text.size() - 2, 2, kCRLF) == 0)
    Text.erase(Text.size() - 2);
  return Text;
}

}  // namespace

TfrmCard::~TfrmCard()
{
  // Cleared only while it still names this card: a card made later has taken the global over and
  // must keep it.
  if (frmCard == this)
    frmCard = nullptr;
}

TfrmCard::TfrmCard(TComponent* AOwner) : TForm(AOwner)
{
  SetName("frmCard");
  SetBorderStyle(bsNone);
  SetClientWidth(392);
  SetClientHeight(127);
  SetMinSize(357, 0);
  SetColor(static_cast<TColor>(11317959));
  Font()->SetName("ＭＳ Ｐゴシック");
  SetKeyPreview(true);

  Image9 = NewControl<TImage>(this, this, "Image9", 0, 0, 392, 6);
  Image9->SetStretch(true);
  Image1 = NewControl<TImage>(this, this, "Image1", 0, 121, 392, 6);
  Image1->SetStretch(true);
  // Each stripe is a small bitmap with rows 2 and 3 in a second colour. All its columns are alike,
  // so LayOut can stretch it to any width without changing the pattern.
  for (TImage* stripe : {Image9, Image1}) {
    TBitmap* b = stripe->Picture()->Bitmap();
    b->SetSize(8, 6);
    b->Canvas()->Brush()->SetColor(static_cast<TColor>(0x005A3C8C));
    b->Canvas()->FillRect(TRect(0, 0, 8, 6));
    b->Canvas()->Brush()->SetColor(static_cast<TColor>(0x0096C8E6));
    b->Canvas()->FillRect(TRect(0, 2, 8, 4));
  }

  // The shared shape of the top row's buttons; an empty hint also turns the hint display off.
  auto flat = [this](const char* name, int left, int width, const char* caption, const char* hint) {
    TSpeedButton* b = NewControl<TSpeedButton>(this, this, name, left, 8, width, 22);
    b->SetFlat(true);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetShowHint(*hint != 0);
    return b;
  };
  SpeedButton1 = flat("SpeedButton1", 8, 90, "閉じる", "");
  sbPlay = flat("sbPlay", 104, 90, "再生", "");
  imVolume = NewControl<TImage>(this, this, "imVolume", 200, 11, 16, 16);
  {
    // A small speaker.
    TBitmap* b = imVolume->Picture()->Bitmap();
    b->SetSize(16, 16);
    TCanvas* c = b->Canvas();
    // The same colour as the form, so that the square around the speaker does not show.
    c->Brush()->SetColor(static_cast<TColor>(11317959));
    c->FillRect(TRect(0, 0, 16, 16));
    c->Brush()->SetColor(clBlack);
    c->FillRect(TRect(2, 6, 6, 10));
    c->Polygon({TPoint(6, 6), TPoint(11, 2), TPoint(11, 14), TPoint(6, 10)});
  }
  imVolume->SetTransparent(true);
  tbVolume = NewControl<TTrackBar>(this, this, "tbVolume", 216, 8, 77, 22);
  tbVolume->SetHint("音量の調整");
  tbVolume->SetShowHint(true);
  SpeedButton3 = flat("SpeedButton3", 296, 22, "小", "文字を小さくする(F1)");
  SpeedButton4 = flat("SpeedButton4", 320, 22, "大", "文字を大きくする(F2)");
  sbCopy = flat("sbCopy", 344, 22, "写", "");

  lbMain = NewControl<TLabel>(this, this, "lbMain", kTextLeft, 40, 10, 27);
  lbSub = NewControl<TLabel>(this, this, "lbSub", kTextLeft, 79, 10, 27);
  for (TLabel* l : {lbMain, lbSub}) {
    // LayOut sets the bounds from its own measurement; automatic sizing would compete with it.
    l->SetAutoSize(false);
    l->SetTransparent(true);
    l->Font()->SetName("ＭＳ Ｐゴシック");
    l->Font()->SetHeight(-27);
    // The labels take the mouse presses over the text, so they need the drag handler as well as
    // the form, which has no title bar to drag.
    l->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      DragWindow(s, b, sh, x, y);
    };
  }
  imPicture = NewControl<TImage>(this, this, "imPicture", kTextLeft, 0, 0, 0);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    DragWindow(s, b, sh, x, y);
  };
  SpeedButton1->OnClick = [this](TObject*) { Close(); };
  sbPlay->OnClick = [this](TObject* s) { sbPlayClick(s); };
  SpeedButton3->OnClick = [this](TObject*) { ChangeTextSize(-1); };
  SpeedButton4->OnClick = [this](TObject*) { ChangeTextSize(1); };
  frmCard = this;
}

void TfrmCard::FormCreate(TObject*)
{
  tbVolume->SetMax(0xFFFF);
  tbVolume->SetMin(0);
  // A tenth of the range: 65535 / 10 = 6553.
  tbVolume->SetLineSize(6553);
  tbVolume->SetPageSize(6553);
  if (CardHost)
    tbVolume->SetPosition(CardHost->GetVolume());
  // Attached after the position is set, so that showing the host's volume does not write it
  // straight back to the host.
  tbVolume->OnChange = [this](TObject* s) { tbVolumeChange(s); };
  imPicture->SetVisible(false);
  imPicture->SetStretch(true);
  imPicture->SetHeight(0);
  sbCopy->SetVisible(false);
  sbCopy->SetEnabled(false);
}

void TfrmCard::FormShow(TObject*)
{
  LayOut();
}

void TfrmCard::FormResize(TObject*)
{
  // LayOut resizes the window itself, which can bring control back here; the flag keeps it from
  // starting again inside its own run.
  if (!layingOut_)
    LayOut();
}

// Works from top to bottom, as each part is placed from the bounds of the one above: main text,
// sub text, picture, then the window's size, and last its place on the screen. It can be run again
// at any time, and starts from Card and the labels' current fonts.
void TfrmCard::LayOut()
{
  if (layingOut_)
    return;
  layingOut_ = true;
  // Leaves the two side margins of 16 and 8 pixels more: on a screen 1920 wide the text wraps at
  // 1880.
  const int wrapWidth = Screen->Width() - 40;

  const AnsiString mainText = DecodeLineBreaks(PracticeRangeText(Card.MainText, Card.DataText));
  // A main text with no double-byte character gets the Latin font. This comes before the measure
  // is made, which copies the font.
  if (!HasDoubleByte(mainText)) {
    lbMain->Font()->SetName("Comic Sans MS");
    lbMain->Font()->SetCharset(1);
  }
  TLabelMeasure mainMeasure(lbMain);
  const AnsiString mainWrapped = WithoutLastBreak(mainMeasure.Wrap(mainText, wrapWidth));
  lbMain->SetCaption(mainWrapped);
  const TSize mainSize = mainMeasure.Extent(mainWrapped);
  lbMain->SetBounds(kTextLeft, 40, mainSize.cx, mainSize.cy);

  AnsiString subText = DecodeLineBreaks(Card.SubText);
  // The explanation is the EES value of the card's data; two breaks put an empty line between it
  // and the sub text.
  const AnsiString explanation = Trim(GetCommaTextValue(Card.DataText, "EES"));
  if (!explanation.empty())
    subText += AnsiString(kCRLF) + kCRLF + explanation;
  TLabelMeasure subMeasure(lbSub);
  AnsiString subWrapped;
  {
    // Wrapped line by line, so that the text's own line breaks stay where they are.
    TStringList lines;
    lines.SetText(subText);
    for (int i = 0; i < lines.Count(); ++i)
      subWrapped += subMeasure.Wrap(lines[i], wrapWidth);
  }
  subWrapped = WithoutLastBreak(subWrapped);
  lbSub->SetCaption(subWrapped);
  const TSize subSize = subMeasure.Extent(subWrapped);
  lbSub->SetBounds(kTextLeft, lbMain->Top() + lbMain->Height() + 12, subSize.cx, subSize.cy);

  // Stays 0 unless the picture loads, so that a card without one keeps no empty room for it.
  int pictureHeight = 0;
  const AnsiString picture =
      CardHost && !Card.Picture.empty() ? CardHost->ExpandPicturePath(Card.Picture) : AnsiString();
  if (!picture.empty() && FileExists(picture)) {
    try {
      imPicture->Picture()->LoadFromFile(picture);
      const int w = imPicture->Picture()->Width(), h = imPicture->Picture()->Height();
      // Scaled to the fixed height of 105 with its proportions kept: 640 x 480 gives 640 * 105 /
      // 480 = 140. The test keeps a picture of height 0 from dividing by zero.
      const int width = h > 0 ? w * 105 / h : 0;
      imPicture->SetBounds(lbSub->Left(), lbSub->Top() + lbSub->Height() + 20, width, 105);
      imPicture->SetVisible(true);
      pictureHeight = 105;
    } catch (const std::exception&) {
      // A picture that cannot be loaded does not stop the card: it is laid out with its texts
      // alone.
      imPicture->SetVisible(false);
    }
  }

  // The 30 covers the gap of 20 above the picture and 10 below it, of which the bottom stripe
  // takes 6.
  const int height = lbSub->Top() + lbSub->Height() + pictureHeight + 30;
  // At least as wide as the button row needs: 344 + 22 + 16 = 382. The hidden copy button still
  // counts, since its place marks the row's end.
  const int width = std::max(std::max(lbMain->Width(), lbSub->Width()) + 2 * lbMain->Left(),
                             sbCopy->Left() + sbCopy->Width() + lbMain->Left());
  SetClientWidth(width);
  SetClientHeight(height);
  Image9->SetBounds(0, 0, width, 6);
  Image1->SetBounds(0, height - 6, width, 6);

  // Pushed back from the right and bottom edges, but not past 0. With a screen of 1920, a wanted
  // left of 1700 and a width of 400, the card lands at 1520.
  int left = WantedLeft;
  if (left + Width() > Screen->Width())
    left = std::max(0, Screen->Width() - Width());
  int top = WantedTop;
  if (top + Height() > Screen->Height())
    top = std::max(0, Screen->Height() - Height());
  TRect overlap;
  // Tested after the card is fitted to the screen, as that may have moved it onto the area. With
  // the area at 600 to 700 and a card 300 high, a screen of 1080 puts the top at 700, one of 900
  // puts it at 300. Where neither side has room, the card stays and overlaps.
  if (KeepClear.Width() > 0 && KeepClear.Height() > 0 &&
      IntersectRect(overlap, TRect(left, top, left + Width(), top + Height()), KeepClear)) {
    if (KeepClear.Bottom + Height() <= Screen->Height())
      top = KeepClear.Bottom;
    else if (KeepClear.Top - Height() >= 0)
      top = KeepClear.Top - Height();
  }
  SetBounds(left, top, Width(), Height());
  layingOut_ = false;
}

void TfrmCard::sbPlayClick(TObject* Sender)
{
  // The handler comes before the player test, so it works for a card without a player.
  if (PlayHandler) {
    PlayHandler(Sender);
    return;
  }
  if (!Player || Player->DeviceID() == 0)
    return;
  // The range must be set before playing starts, so that only this phrase is heard.
  Player->SetMStartPos(Card.StartPos);
  Player->SetMEndPos(Card.EndPos);
  Player->SetNotify(false);
  Player->PlayRetry();
}

void TfrmCard::ChangeTextSize(int Delta)
{
  for (TLabel* l : {lbMain, lbSub})
    l->Font()->SetSize(l->Font()->Size() + Delta);
  // LayOut places the window from the wanted position. Taking over the current one keeps a card
  // that the user has dragged from jumping back to where it opened.
  WantedLeft = Left();
  WantedTop = Top();
  LayOut();
}

void TfrmCard::tbVolumeChange(TObject*)
{
  if (CardHost)
    CardHost->SetVolume(tbVolume->Position());
}

// Sees the keys before the focused control does, because the constructor turns key preview on.
void TfrmCard::FormKeyDown(TObject*, WORD& Key, TShiftState)
{
  switch (Key) {
  case VK_RETURN:
    sbPlayClick(nullptr);
    break;
  case VK_ESCAPE:
  case 'T':
  case VK_MULTIPLY:
  case VK_DECIMAL:
  case VK_OEM_PERIOD:
    Close();
    break;
  case VK_F1:
    ChangeTextSize(-1);
    break;
  case VK_F2:
    ChangeTextSize(1);
    break;
  case VK_F6:
    if (CardHost)
      CardHost->VolumeDown();
    break;
  case VK_F7:
    if (CardHost)
      CardHost->VolumeUp();
    break;
  default:
    // Leaves Key as it is, so that other keys, such as the arrows on the volume bar, still reach
    // the focused control.
    return;
  }
  // A handled key is cleared, so that Enter, for one, does not also act on the focused control.
  Key = 0;
}

void TfrmCard::FormClose(TObject*, TCloseAction&)
{
  // The player belongs to the opener and lives on after the card, so a phrase still sounding has
  // to be stopped here.
  if (Player && Player->DeviceID() != 0 && Player->Mode() != mpStopped) {
    Player->SetNotify(false);
    Player->Stop();
  }
}

void TfrmCard::DragWindow(TObject*, TMouseButton Button, TShiftState, int, int)
{
  // The system carries on the move from here; other mouse buttons do nothing.
  if (Button == mbLeft)
    StartSystemMove();
}
