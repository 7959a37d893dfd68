// TInOutImages: the operations that change images rather than route the mouse: the target's turns,
// mirrors, copies and caption, sound recording for it, text pictures, and the arrangements of all
// images of a page. Every geometric change goes through SetTransform.
#include "dialogue/poster/InOutImages.h"

#include "dialogue/poster/BitmapRoutines.h"
#include "dialogue/poster/RotateImage.h"
#include "dialogue/poster/dlgMyFont.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/text/StringsCanvas.h"
#include "platform/classes/Lists.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Picture.h"
#include "platform/media/MediaPlayer.h"
#include "platform/text/ReadLimits.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Maps each set bit to the style whose enumerator value is that bit's position, the reverse of
// Style().Bits() in DoTargetEditCaption. Bits outside the four listed styles are dropped.
TFontStyles StylesOf(std::uint8_t bits)
{
  TFontStyles s;
  for (TFontStyle f : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    if (bits & (1u << f))
      s << f;
  return s;
}

bool Blank(const AnsiString& s)
{
  return Trim(s).empty();
}

// Passes the image its own current geometry, so nothing moves or turns, but the displayed picture
// is made again from a source picture that has changed.
void Rerender(TSoundRotateImage* i)
{
  i->SetTransform(i->ScaleX, i->ScaleY, i->Angle, i->SkewX, i->SkewY, i->TaperX, i->TaperY,
                  i->Transposed);
}

}  // namespace

// ---- images made by the layer

int TInOutImages::AddTextImage(const AnsiString& Text)
{
  // The empty bitmap only gets an item into the layer. RenderTextImage needs an existing image to
  // take the font from and to put its picture into.
  TBitmap empty;
  const int k = AddImageFromBitmap(&empty);
  TInOutImage* item = Item(k);
  if (!item)
    return -1;
  if (!RenderTextImage(item->Image, Text)) {
    DropLastItem();
    return -1;
  }
  item->Image->SetTransparent(true);
  return k;
}

// Takes back the most recent addition, so call it before anything else is added or the items are
// reordered. Target is a plain pointer, hence it is cleared before the image it names goes.
void TInOutImages::DropLastItem()
{
  if (Items.empty())
    return;
  if (Target == Items.back()->Image)
    SetTarget(nullptr);
  delete Items.back();
  Items.pop_back();
}

int TInOutImages::CopyImage(TSoundRotateImage* Source, bool Trim)
{
  if (!Source)
    return -1;
  // Copies what is displayed, not BmpSrc, so the source's turns and scaling become part of the
  // copy's own pixels.
  TBitmap* shown = Source->Picture()->Bitmap();
  TBitmap copy;
  if (Trim) {
    TBitmap whole;
    whole.Assign(*shown);
    TrimToContent(&whole, &copy);
    // The trimmed picture comes from a separate bitmap, so the transparency settings are carried
    // over by hand.
    copy.SetTransparent(shown->Transparent());
    copy.SetTransparentColor(shown->TransparentColor());
  } else {
    copy.Assign(*shown);
  }
  const int k = AddImageFromBitmap(&copy);
  TInOutImage* item = Item(k);
  if (!item)
    return -1;
  TSoundRotateImage* i = item->Image;
  i->SoundFile = Source->SoundFile;
  i->SoundStart = Source->SoundStart;
  i->SoundEnd = Source->SoundEnd;
  i->OnSound = Source->OnSound;
  i->OnMenu = Source->OnMenu;
  i->OnLinkAppli = Source->OnLinkAppli;
  i->SetCaption(Source->Caption());
  return k;
}

int TInOutImages::CopyImageAsText(TSoundRotateImage* Source)
{
  const int k = CopyImage(Source, true);
  // With a null Source, CopyImage gives -1 and this block is skipped, so Source is not read. The
  // font has to be set before RenderTextImage, which draws with the image's own font.
  if (TInOutImage* item = Item(k)) {
    // The text picture is drawn in the source's font.
    item->Image->SetFontColor(Source->FontColor());
    item->Image->SetFontName(Source->FontName());
    item->Image->SetCharSet(Source->CharSet());
    item->Image->SetFontStyle(Source->FontStyle());
    if (!RenderTextImage(item->Image, Source->Caption())) {
      DropLastItem();
      return -1;
    }
  }
  return k;
}

bool TInOutImages::RenderTextImage(TSoundRotateImage* Image, const AnsiString& Text)
{
  // Nothing to draw counts as success, so callers keep the item with the picture it already has.
  // False is kept for a picture that would be too large.
  if (!Image || Blank(Text))
    return true;
  const AnsiString lines = DecodeLineBreaks(Text);
  TBitmap b;
  TCanvas* c = b.Canvas();
  // The font must be complete before the first TextWidth, because the measuring, the wrapping and
  // the drawing below all use this canvas.
  c->Font()->SetSize(48);
  c->Font()->SetColor(Image->FontColor());
  c->Font()->SetName(Image->FontName());
  c->Font()->SetStyle(StylesOf(Image->FontStyle()));
  c->Font()->SetCharset(Image->CharSet());
  int widest = 0;
  // Finds the widest unwrapped line. For "ab", CR LF, "cde" it measures from 0 to 2, skips the two
  // break characters, then measures from 4 to 7.
  for (std::size_t from = 0; from < lines.size();) {
    const std::size_t at = lines.find("\r\n", from);  // CR LF: never a trail byte
    const std::size_t end = at == AnsiString::npos ? lines.size() : at;
    widest = std::max(widest, c->TextWidth(lines.substr(from, end - from)));
    from = at == AnsiString::npos ? lines.size() : at + 2;
  }
  const int posterWidth = Poster ? Poster->ClientWidth() : 0;
  // A poster narrower than the margin still gets a picture one text column wide.
  const int width = std::max(1, std::min(widest, posterWidth - 96));
  AnsiString wrapped;
  WrapTextToWidth(c, lines, "\r\n", wrapped, 0, width, TCharSet("\t -."));
  const int height = std::max(1, TextLinesHeight(c, 8, wrapped));
  // A text too long for one picture is refused, as a picture file of that size would be.
  if (static_cast<std::int64_t>(width) * height > kMaxPicturePixels)
    return false;
  Image->SetCaption(Text);
  b.SetSize(width, height);
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, width, height));
  DrawTextLines(c, TRect(0, 0, width, height), 8, wrapped);
  Image->BmpSrc()->Assign(b);
  Image->BmpSrc()->SetTransparent(true);
  // The transparent colour is read from the bottom left pixel, part of the white ground unless
  // text reaches it. DoTargetCopy writes its key colour to the same pixel.
  Image->BmpSrc()->SetTransparentColor(Image->BmpSrc()->Canvas()->Pixels(0, height - 1));
  // This style makes DoTargetEditCaption draw the picture again from new text instead of changing
  // only the caption.
  Image->SetImageStyle(risText);
  return true;
}

// ---- whole-page operations

void TInOutImages::PlaceAllOnPoster()
{
  if (!Poster)
    return;
  const TCursor old = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  const int W = Poster->ClientWidth(), H = Poster->ClientHeight();
  // A poster under 100 pixels wide holds one picture a row.
  const int perRow = std::max(1, W / 100);
  // Estimates the rows from all items, including those not moved. On an 800 by 600 poster with 80
  // items, perRow is 8, a is 81 / 8 = 10 and b is 500 / 10 = 50, so rows lie 50 apart.
  const int a = std::max(1, (Count() + 1) / perRow);
  const int b = std::min(100, (H - 100) / a);
  int x = W - 100, y = H - b;
  for (int k = Count() - 1; k >= 0; --k) {
    TInOutImage* it = Items[static_cast<std::size_t>(k)];
    if (it->Place != 1)
      continue;
    it->SetPlace(0);
    it->Image->SetCenterX(x);
    it->Image->SetCenterY(y);
    // Narrow pictures take only their own width, wide ones at most 100 and so may overlap. A new
    // row starts once x falls below 100.
    x -= std::min(100, it->Image->Width());
    if (x - 100 < 0) {
      x = W - 100;
      // Rows climb by b but stop 50 pixels from the top, and any further rows pile up there.
      y = std::max(50, std::min(y - b, H - b));
    }
  }
  Screen->SetCursor(old);
}

void TInOutImages::Shuffle()
{
  if (Items.empty())
    return;
  // The list only borrows the pointers. Shuffling permutes them, so writing them back neither
  // loses nor doubles an item.
  TList list;
  for (TInOutImage* it : Items)
    list.Add(it);
  ShuffleList(&list);
  for (int k = 0; k < list.Count(); ++k)
    Items[static_cast<std::size_t>(k)] = static_cast<TInOutImage*>(list[k]);
  Renumber();
  // The first poster picture in the new order becomes the target. With none on the poster, the
  // target stays as it was.
  for (TInOutImage* it : Items)
    if (it->Place == 0) {
      SetTarget(it->Image);
      break;
    }
}

void TInOutImages::ArrangeGrid()
{
  const int n = PosterCount();
  if (n == 0 || !Poster)
    return;
  // Ten pictures give c = ceil(sqrt(15)) = 4 columns and r = 13 / 4 = 3 rows. On an 800 by 600
  // poster the centres are then 160 apart across and 150 down, with the same gap left at the
  // edges.
  const int c = static_cast<int>(std::ceil(std::sqrt(n * 3.0 / 2.0)));
  const int r = (n + c - 1) / c;
  const int dx = Poster->ClientWidth() / (c + 1), dy = Poster->ClientHeight() / (r + 1);
  Shuffle();
  // A second random order, of indexes this time, deals out the grid places, so a picture's place
  // does not follow from its position in Items.
  std::unique_ptr<TList> order(MakeShuffledRange(0, Count() - 1));
  int x = dx, y = dy, k = 0;
  for (int j = 0; j < order->Count(); ++j) {
    TInOutImage* it = Item(ListInt(order->Items(j)));
    if (!it || it->Place != 0)
      continue;
    // Counts only pictures actually placed, so skipped items leave no holes. With four columns,
    // the fourth picture ends the row.
    ++k;
    it->Image->SetCenterX(x);
    it->Image->SetCenterY(y);
    if (k % c != 0) {
      x += dx;
    } else {
      y += dy;
      x = dx;
    }
  }
}

void TInOutImages::ZoomAllIn()
{
  for (TInOutImage* it : Items)
    if (it->Place == 0)
      it->Image->Zoom(110);
}

void TInOutImages::ZoomAllOut()
{
  for (TInOutImage* it : Items)
    if (it->Place == 0)
      it->Image->Zoom(90);
}

// ---- target operations

void TInOutImages::DoTargetInitialize()
{
  // Resets geometry only: full scale, no turn, skew or taper, not transposed.
  if (Target)
    Target->SetTransform(100, 100, 0, 0, 0, 0, 0, false);
}

void TInOutImages::DoTargetRotate90()
{
  // The sum is made in 64 bits so that an angle near the int limit cannot overflow before
  // TurnedAngle gets it.
  if (Target)
    Target->SetAngle(TurnedAngle(std::int64_t{Target->Angle} + 90));
}

void TInOutImages::DoTargetRotate180()
{
  if (Target)
    Target->SetAngle(TurnedAngle(std::int64_t{Target->Angle} + 180));
}

void TInOutImages::DoTargetRotate270()
{
  if (Target)
    Target->SetAngle(TurnedAngle(std::int64_t{Target->Angle} + 270));
}

// Mirrors by toggling the transposition, swapping the values of the two axes and correcting the
// angle. An angle of 30 becomes 60, and a second call makes it 30 again with everything swapped
// back.
void TInOutImages::DoTargetRightLeft()
{
  if (!Target)
    return;
  TSoundRotateImage* t = Target;
  t->SetTransform(t->ScaleY, t->ScaleX, TurnedAngle(90 - std::int64_t{t->Angle}), t->SkewY,
                  t->SkewX, t->TaperY, t->TaperX, !t->Transposed);
}

// The same method as DoTargetRightLeft with the angle negated and turned back by 90: 30 becomes
// -120, and a second call gives 120 - 90 = 30.
void TInOutImages::DoTargetUpDown()
{
  if (!Target)
    return;
  TSoundRotateImage* t = Target;
  t->SetTransform(t->ScaleY, t->ScaleX, TurnedAngle(-std::int64_t{t->Angle} - 90), t->SkewY,
                  t->SkewX, t->TaperY, t->TaperX, !t->Transposed);
}

void TInOutImages::DoTargetOut()
{
  if (!Target)
    return;
  if (TInOutImage* it = ItemOf(Target))
    it->SetPlace(1);
  SetTarget(nullptr);
  LayoutMaterial();
}

void TInOutImages::DoTargetCopy()
{
  if (!Target)
    return;
  TSoundRotateImage* t = Target;
  TInOutImage* item = Item(CopyImage(t, true));
  if (!item)
    return;
  TSoundRotateImage* i = item->Image;
  item->IsCopy = true;
  // Hidden until position, font and key colour are set, so the half-made copy is not seen on the
  // poster.
  i->Hide();
  item->SetPlace(0);
  i->SetLeft(t->Left() + 8);
  i->SetTop(t->Top() + 8);
  i->SetCenterX(t->CenterX + 4);
  i->SetCenterY(t->CenterY + 4);
  i->SetFontColor(t->FontColor());
  i->SetFontName(t->FontName());
  i->SetCharSet(t->CharSet());
  i->SetFontStyle(t->FontStyle());
  i->SetImageStyle(t->ImageStyle());
  const TColor key = t->Picture()->Bitmap()->TransparentColor();
  TBitmap* src = i->BmpSrc();
  // An empty source has no bottom row to write the key colour into.
  if (src->Width() > 0 && src->Height() > 0) {
    src->Canvas()->SetPixels(0, src->Height() - 1, key);
    src->SetTransparentColor(key);
  }
  Rerender(i);
  i->Show();
  // Set once more because rendering has just made the displayed picture anew from the source.
  i->Picture()->Bitmap()->SetTransparentColor(key);
}

void TInOutImages::DoTargetMakeImageFromCaption()
{
  if (!Target || !Poster)
    return;
  TInOutImage* item = Item(CopyImageAsText(Target));
  if (!item)
    return;
  TSoundRotateImage* i = item->Image;
  item->SetPlace(0);
  const TPoint p = Poster->ScreenToClient(Mouse->CursorPos());
  i->SetCenterX(p.x);
  i->SetCenterY(p.y);
  i->SetImageStyle(risText);
  // A caption starting with this word opens the caption editor at once. The new image must be the
  // target first, since the editor works on Target.
  if (i->Caption().compare(0, 8, "hukidasi") == 0) {
    SetTarget(i);
    DoTargetEditCaption();
  }
}

void TInOutImages::DoTargetEditCaption()
{
  if (!Target || !Poster)
    return;
  TSoundRotateImage* t = Target;
  AnsiString text = t->Caption();
  {
    std::unique_ptr<TMyFontDialog> dlg(NewForm<TMyFontDialog>(Poster));
    dlg->SetFont(Poster->Font());
    dlg->SetTextMode(true);
    // The caption stores line breaks as "||". They become real lines for the memo and are encoded
    // again on OK.
    dlg->mmText->SetText(DecodeLineBreaks(text));
    if (dlg->ShowModal() == mrOk) {
      text = EncodeLineBreaks(Trim(dlg->mmText->Text()));
      TFont* f = Poster->Font();
      t->SetFontColor(f->Color());
      t->SetFontName(f->Name());
      t->SetCharSet(f->Charset());
      t->SetFontStyle(static_cast<std::uint8_t>(f->Style().Bits()));
    }
  }
  // The target may have gone while the dialog was open (a page closed under it).
  if (Target != t)
    return;
  // Cancel also gets here, with the old caption. A blank entry keeps the old text, though a font
  // chosen with OK has already been set. RenderTextImage sets the caption itself.
  if (!Blank(text)) {
    // A text too long for a picture leaves the picture and its caption as they were.
    if (t->ImageStyle() == risText)
      RenderTextImage(t, text);
    else
      t->SetCaption(text);
  }
  // RenderTextImage replaces only the source picture, so without this the poster would go on
  // showing the old text.
  Rerender(t);
}

void TInOutImages::DoTargetSoundRecStart()
{
  if (!Target || Target->SourceFile.empty() || !Recorder)
    return;
  try {
    Recorder->SetDeviceType(dtWaveAudio);
    Recorder->SetFileName("");
    Recorder->Open();
  } catch (const std::exception&) {
    return;
  }
  try {
    Recorder->SetPosition(0);
    Recorder->SetNotify(false);
    Recorder->StartRecording();
  } catch (const std::exception&) {
  }
}

void TInOutImages::DoTargetSoundRecStop(bool Save)
{
  // A device number of 0 means the recorder is not open, so there is nothing to stop or save.
  if (!Recorder || Recorder->DeviceID() == 0)
    return;
  try {
    Recorder->SetNotify(false);
    Recorder->Stop();
  } catch (const std::exception&) {
  }
  if (!Save)
    return;
  TSoundRotateImage* t = Target;
  if (!t || t->SourceFile.empty()) {
    try {
      Recorder->Close();
    } catch (const std::exception&) {
    }
    return;
  }
  // For a source "a.jpg" the sound is "a.wav", written first as "a.wav.new".
  const AnsiString name = ChangeFileExt(t->SourceFile, ".wav");
  // The recording is written beside the old file first and replaces it only once whole, so a
  // failed save keeps the sound the picture had.
  const AnsiString fresh = name + ".new";
  bool written = false;
  try {
    // Removes a leftover from an earlier save, so that the FileExists test after Save speaks for
    // this recording.
    if (FileExists(fresh))
      DeleteFile(fresh);
    Recorder->SetFileName(fresh);
    Recorder->SetTimeFormat(tfMilliseconds);
    Recorder->Save(fresh);
    written = FileExists(fresh);
  } catch (const std::exception&) {
    written = false;
  }
  // The recorder is closed before the files are exchanged, so that it no longer holds the new one
  // open.
  try {
    Recorder->Close();
  } catch (const std::exception&) {
  }
  // If the old sound cannot be deleted, the new recording is dropped and the image keeps its
  // SoundFile.
  if (written && FileExists(name) && !DeleteFile(name)) {
    DeleteFile(fresh);
    MyMessageDlg("失敗しました", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  if (written)
    written = RenameFile(fresh, name);
  // The sound is attached only when the file is there under its final name.
  if (written && FileExists(name))
    t->SoundFile = name;
  else
    MyMessageDlg("失敗しました", mtInformation, TMsgDlgButtons() << mbOK);
}
