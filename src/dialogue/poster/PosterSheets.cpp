// The poster page stream of an image layer, its preview picture, and the page set with its poster
// files. Poster files are exchanged between learners: every count and length read is checked
// against the bytes that remain before anything is allocated or looped over, each nested part is
// copied once, and whatever goes wrong ends the reading as a false result, keeping what was read.
#include "dialogue/poster/PosterSheets.h"

#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/messages/myMessages.h"
#include "foundation/pictures/WritingImage.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Format.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/ReadLimits.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {

const char kPageMagic[] = "orvaRI";
const char kPageStamp[] = "N080724160727";
const std::array<const char*, 5> kPageStamps = {"N080724160727", "N090223163427", "N090305214356",
                                                "n20091021140318", "n20091129151222"};
const char kFileMagic[] = "orvaPS";
const char kFileStamp[] = "n20090704134034";

void WriteText(TStream& s, const AnsiString& text)
{
  s.WriteInt32(static_cast<std::int32_t>(text.size()));
  if (!text.empty())
    s.WriteBuffer(text.data(), static_cast<int>(text.size()));
}

void WritePart(TStream& s, TMemoryStream& part)
{
  s.WriteInt32(static_cast<std::int32_t>(part.Size()));
  if (part.Size() > 0)
    s.WriteBuffer(part.Memory(), static_cast<int>(part.Size()));
}

// A byte count and its bytes, ending at End at the latest: false when the count is cut short,
// negative or runs past End.
bool ReadText(TStream& s, std::string& out, std::int64_t end)
{
  if (end - s.Position() < 4)
    return false;
  const std::int32_t n = s.ReadInt32();
  if (n < 0 || n > end - s.Position())
    return false;
  out.assign(static_cast<std::size_t>(n), '\0');
  if (n > 0)
    s.ReadBuffer(out.data(), n);
  return true;
}

// The same for a nested part, copied once into a stream of its own (at position 0), in one
// allocation of its own size.
bool ReadPart(TStream& s, TMemoryStream& part, std::int64_t end)
{
  std::string bytes;
  if (!ReadText(s, bytes, end))
    return false;
  part.SetBytes(std::move(bytes));
  return true;
}

enum TPartRead { prWhole, prShort, prBad };

// The extent of a part of a poster file, read in place: from its start to End. A length that runs
// past the enclosing end (a file cut short) gives what is there, so that the images and cards
// before the cut still open.
TPartRead PartExtent(TStream& s, std::int64_t enclosingEnd, std::int64_t& end)
{
  if (enclosingEnd - s.Position() < 4)
    return prBad;
  const std::int32_t n = s.ReadInt32();
  if (n < 0)
    return prBad;
  end = std::min<std::int64_t>(s.Position() + n, enclosingEnd);
  return end == s.Position() + n ? prWhole : prShort;
}

struct TCursorScope {
  TCursor old;
  TCursorScope() : old(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~TCursorScope() { Screen->SetCursor(old); }
};

struct TProgressScope {
  TProgressForm* Window = nullptr;
  ~TProgressScope() { CloseProgress(Window); }
};

}  // namespace

std::int64_t PageEnlargementAllowance()
{
  // The largest board a page is shown on fills the screen; a smaller screen still allows what
  // a common one would.
  const std::int64_t screen = std::max<std::int64_t>(
      static_cast<std::int64_t>(Screen->Width()) * Screen->Height(), 1920 * 1080);
  return kScreensOfEnlargement * screen;
}

// ---- the page stream of an image layer

void TInOutImages::SaveToStream(TStream* Stream)
{
  if (!Stream || !Poster)
    return;
  TStream& s = *Stream;
  s.SetPosition(0);
  WriteText(s, kPageMagic);
  WriteText(s, kPageStamp);
  s.WriteInt32(PosterCount());
  int n = 0;
  for (int k = 0; k < Poster->ControlCount(); ++k)
    if (dynamic_cast<TSoundRotateImage*>(Poster->Controls(k)))
      ++n;
  TProgressScope progress;
  ShowProgress(progress.Window, "イメージの処理中", n, false, Poster);
  for (int k = 0; k < Poster->ControlCount(); ++k) {
    auto* image = dynamic_cast<TSoundRotateImage*>(Poster->Controls(k));
    if (!image)
      continue;
    TInOutImage* item = ItemOf(image);
    if (item && item->Place == 0) {
      TMemoryStream record;
      image->SaveToStream(&record);
      WritePart(s, record);
    }
    StepProgress(progress.Window, Format("%d / %d", {k + 1, n}));
  }
}

bool TInOutImages::LoadFromStream(TStream* Stream)
{
  if (!Stream)
    return false;
  try {
    Stream->SetPosition(0);
  } catch (const std::exception&) {
    return false;
  }
  return LoadPagePart(Stream, Stream->Size());
}

bool TInOutImages::LoadPagePart(TStream* Stream, std::int64_t End, TPictureAllowanceUsed* Used)
{
  if (!Stream || !Poster)
    return false;
  TStream& s = *Stream;
  try {
    End = std::min(End, s.Size());
    std::string magic, stamp;
    if (!ReadText(s, magic, End) || magic != kPageMagic || !ReadText(s, stamp, End) ||
        std::find(kPageStamps.begin(), kPageStamps.end(), stamp) == kPageStamps.end())
      return false;
    if (End - s.Position() < 4)
      return false;
    const std::int32_t count = s.ReadInt32();
    if (count < 0)
      return false;
    // Each record takes at least its 4-byte count: the window never promises more steps than the
    // bytes can hold.
    const std::int64_t steps = std::min<std::int64_t>(count, (End - s.Position()) / 4);
    TProgressScope progress;
    ShowProgress(progress.Window, "ファイルを展開中", static_cast<int>(steps), false, Poster);
    // The page as a whole keeps to the picture allowance: its source pictures together, and the
    // pictures they show together, each stay within the cap one picture may reach. Besides, a
    // picture shown larger than its own source is drawn from pixels the file did not have to
    // hold: such enlargements together stay within what a few screens can show, which is all a
    // learner zooming a picture on the board needs, so that a short damaged page cannot ask for
    // seconds of drawing. So is a source picture of more pixels than its record's bytes hold at
    // the densest a stored picture keeps them (eight to a byte, one bit each), as a run-length
    // picture of a few runs: the board never writes one, and each of its made-up pixels is
    // decoded, copied to the material list and drawn, so that they together stay within one
    // screen's worth, and count among the enlargements. A record past any of these is refused
    // before anything of it is drawn.
    // The pages of a poster file go into this one layer: together they keep to one allowance.
    const std::int64_t enlargeable = PageEnlargementAllowance();
    const std::int64_t madeUpAllowed = enlargeable / kScreensOfEnlargement;
    TPictureAllowanceUsed own;
    TPictureAllowanceUsed& used = Used ? *Used : own;
    std::int64_t& sources = used.Sources;
    std::int64_t& shown = used.Shown;
    std::int64_t& enlarged = used.Enlarged;
    std::int64_t& madeUp = used.MadeUp;
    for (std::int32_t k = 0; k < count; ++k) {
      StepProgressBar(progress.Window);
      TMemoryStream record;
      if (!ReadPart(s, record, End))
        return false;
      std::unique_ptr<TSoundRotateImage> temp(new TSoundRotateImage(Poster));
      if (!temp->LoadFromStream(&record))
        return false;
      const std::int64_t held = 8 * record.Size();
      record.Clear();
      const std::int64_t w = temp->BmpSrc()->Width(), h = temp->BmpSrc()->Height();
      const std::int64_t pixels = TRotateImage::ShownPixels(
          temp->Transposed ? h : w, temp->Transposed ? w : h, temp->ScaleX, temp->ScaleY,
          temp->Angle, temp->SkewX, temp->SkewY, temp->TaperX, temp->TaperY);
      sources += w * h;
      shown += pixels;
      madeUp += std::max<std::int64_t>(0, w * h - held);
      enlarged += std::max<std::int64_t>(0, pixels - w * h) + std::max<std::int64_t>(0, w * h - held);
      if (pixels < 0 || sources > kMaxPicturePixels || shown > kMaxPicturePixels ||
          enlarged > enlargeable || madeUp > madeUpAllowed)
        return false;
      TInOutImage* item = Item(AddImageFromBitmap(temp->BmpSrc()));
      if (!item)
        return false;
      TSoundRotateImage* i = item->Image;
      item->SetPlace(0);
      i->SetCenterX(temp->CenterX);
      i->SetCenterY(temp->CenterY);
      bool transformed = false;
      try {
        transformed = i->SetTransform(temp->ScaleX, temp->ScaleY, temp->Angle, temp->SkewX,
                                      temp->SkewY, temp->TaperX, temp->TaperY, temp->Transposed);
      } catch (const std::exception&) {
        transformed = false;  // a picture that fails while it is drawn is refused the same way
      }
      if (!transformed) {
        // The record is damaged, and its image goes: a refused record adds nothing.
        if (Target == i)
          SetTarget(nullptr);
        delete item;
        Items.pop_back();
        return false;
      }
      // The transform placed the picture about its centre only when the scale or angle changed;
      // placed again by the centre for the size it now has, a skewed or tapered picture comes
      // back where it was saved too.
      i->SetCenterX(temp->CenterX);
      i->SetCenterY(temp->CenterY);
      i->SetCaption(temp->Caption());
      i->SetFreeze(temp->Freeze());
      i->SoundFile = temp->SoundFile;
      i->SoundStart = temp->SoundStart;
      i->SoundEnd = temp->SoundEnd;
      i->LinkAppliFile = temp->LinkAppliFile;
      i->SetIsBackground(temp->IsBackground());
      if (i->IsBackground())
        i->SendToBack();
      i->SetFontColor(temp->FontColor());
      i->SetFontName(temp->FontName());
      i->SetCharSet(temp->CharSet());
      i->SetFontStyle(temp->FontStyle());
      i->SetImageStyle(temp->ImageStyle());
      i->OnSound = OnImageSound;
      i->OnMenu = OnImageMenu;
      i->OnLinkAppli = OnImageLinkAppli;
      i->SourceFile.clear();
      i->SetHint("");
    }
    if (BasePen)
      BasePen->SendToBack();
    return true;
  } catch (const std::exception&) {
    // A fixed-width field cut short (the stream's read error) or a picture the codec refused.
    return false;
  }
}

bool TInOutImages::SaveThumbnail(const AnsiString& FileName)
{
  if (!Poster)
    return false;
  TPoint origin(Poster->Left(), Poster->Top());
  if (Poster->Parent())
    origin = Poster->Parent()->ClientToScreen(origin);
  TBitmap copy;
  CaptureScreenRect(TRect(origin.x, origin.y, origin.x + Poster->Width(),
                          origin.y + Poster->Height()),
                    &copy);
  if (copy.Width() == 0 || copy.Height() == 0)
    return true;
  TBitmap small;
  small.SetPixelFormat(pf24bit);
  small.SetSize(std::max(1, static_cast<int>(static_cast<std::int64_t>(copy.Width()) * 128 /
                                             copy.Height())),
                128);
  small.Canvas()->StretchDraw(TRect(0, 0, small.Width(), small.Height()), &copy);
  return SaveBitmapAsJpeg(&small, FileName);
}

// ---- the page set

TPosterSheets::TPosterSheets()
{
  FreeSpace = [](const AnsiString& Path, double& FreeBytes) {
    double total = 0;
    return GetDiskSpace(Path, total, FreeBytes);
  };
}

int TPosterSheets::AddSheet(TPoster* Poster, TInOutImages* Images)
{
  try {
    Pages.push_back(Images);
    Posters.push_back(Poster);
  } catch (const std::exception&) {
    Pages.resize(Posters.size());
    return -1;
  }
  if (Poster)
    Poster->OnSelChanged = [this](TObject* s) { SelectionChanged(s); };
  if (Images)
    Images->OnTargetChanged = [this](TObject* s) { SelectionChanged(s); };
  return SheetCount() - 1;
}

TPoster* TPosterSheets::ActivePoster() const
{
  return ActiveIndex >= 0 && ActiveIndex < static_cast<int>(Posters.size())
             ? Posters[static_cast<std::size_t>(ActiveIndex)]
             : nullptr;
}

TInOutImages* TPosterSheets::ImagesAt(int I) const
{
  return I >= 0 && I < SheetCount() ? Pages[static_cast<std::size_t>(I)] : nullptr;
}

void TPosterSheets::SelectionChanged(TObject* Sender)
{
  if (dynamic_cast<TPosterCard*>(Sender)) {
    if (TInOutImages* images = ActiveImages())
      images->SetTarget(nullptr);
  } else if (dynamic_cast<TSoundRotateImage*>(Sender)) {
    if (TPoster* poster = ActivePoster())
      poster->SelectCard(nullptr);
  }
  if (OnActiveChanged)
    OnActiveChanged(Sender);
}

bool TPosterSheets::SaveSheetToStream(TStream* Stream, int Index)
{
  if (!Stream || Index < 0 || Index >= SheetCount())
    return false;
  Stream->SetPosition(0);
  TMemoryStream images;
  if (TInOutImages* layer = ImagesAt(Index))
    layer->SaveToStream(&images);
  WritePart(*Stream, images);
  TMemoryStream cards;
  if (TPoster* poster = Posters[static_cast<std::size_t>(Index)])
    poster->SaveCards(cards);
  WritePart(*Stream, cards);
  return true;
}

void TPosterSheets::SaveToStream(TStream* Stream, const std::vector<int>* Indexes)
{
  if (!Stream)
    return;
  TStream& s = *Stream;
  s.SetPosition(0);
  WriteText(s, kFileMagic);
  WriteText(s, kFileStamp);
  s.WriteInt32(Indexes ? static_cast<std::int32_t>(Indexes->size()) : 0);
  if (!Indexes)
    return;
  for (int index : *Indexes) {
    TMemoryStream sheet;
    if (!SaveSheetToStream(&sheet, index)) {
      MyMessageDlg("失敗しました", mtInformation, TMsgDlgButtons() << mbOK);
      s.SetSize(0);
      return;
    }
    WritePart(s, sheet);
  }
}

bool TPosterSheets::SaveToFile(const AnsiString& FileName, const std::vector<int>* Indexes)
{
  if (FileName.empty() || !Indexes || Indexes->empty())
    return false;
  TCursorScope busy;
  const AnsiString folder = ExtractFilePath(FileName);
  if (!folder.empty()) {
    ForceDirectories(folder);
    if (!DirectoryExists(folder))
      return false;
  }
  TMemoryStream file;
  SaveToStream(&file, Indexes);
  if (file.Size() == 0)
    return false;
  double free = 0;
  if (FreeSpace && FreeSpace(FileName, free) && free < 2.0 * static_cast<double>(file.Size())) {
    MyMessageDlg(FormatFloat("#,##0", free) +
                     "ドライブの空き容量が足りません。不要なファイルを削除しましょう。",
                 mtInformation, TMsgDlgButtons() << mbOK);
    return false;
  }
  // The file replaces an older one only once it is whole; a failed write is a failure, even
  // where an older file of that name stays.
  return WriteFileAtomic(FileName, file.Bytes());
}

bool TPosterSheets::LoadFromStream(TStream* Stream)
{
  if (!Stream)
    return false;
  TStream& s = *Stream;
  try {
    s.SetPosition(0);
    const std::int64_t size = s.Size();
    std::string magic;
    if (!ReadText(s, magic, size))
      return false;
    if (magic == kPageMagic) {
      TInOutImages* images = ActiveImages();
      return images && images->LoadFromStream(Stream);
    }
    if (magic != kFileMagic)
      return false;
    std::string stamp;
    if (!ReadText(s, stamp, size))
      return false;
    if (stamp != kFileStamp) {
      versionRefused_ = true;
      MyMessageDlg("このバージョンは読めません > " + stamp, mtInformation,
                   TMsgDlgButtons() << mbOK);
      return false;
    }
    if (size - s.Position() < 4)
      return false;
    const std::int32_t count = s.ReadInt32();
    if (count <= 0)
      return true;
    TInOutImages* images = ActiveImages();
    TPoster* poster = ActivePoster();
    // Every sheet's pictures go into the active page: one picture allowance for them all, or a
    // file of many sheets could ask for that allowance many times over.
    TPictureAllowanceUsed used;
    // The sheets and their image parts are read where they lie in the file; each takes at least
    // its own count, so the loop ends with the bytes.
    for (std::int32_t k = 0; k < count; ++k) {
      std::int64_t sheetEnd = 0;
      const TPartRead sheetRead = PartExtent(s, size, sheetEnd);
      if (sheetRead == prBad)
        return false;
      std::int64_t partEnd = 0;
      const TPartRead imageRead = PartExtent(s, sheetEnd, partEnd);
      if (imageRead == prBad)
        return false;
      if (partEnd > s.Position()) {
        // A page stream inside a sheet: its magic, stamp and records end at the part's end.
        if (!(images && images->LoadPagePart(Stream, partEnd, &used)))
          return false;
        s.SetPosition(partEnd);
      }
      if (imageRead == prShort)
        return false;
      std::int64_t cardEnd = 0;
      const TPartRead cardRead = PartExtent(s, sheetEnd, cardEnd);
      if (cardRead == prBad)
        return false;
      if (cardEnd > s.Position()) {
        std::string bytes(static_cast<std::size_t>(cardEnd - s.Position()), '\0');
        s.ReadBuffer(bytes.data(), static_cast<int>(bytes.size()));
        TMemoryStream part;
        part.SetBytes(std::move(bytes));
        if (!(poster && poster->LoadCards(part)))
          return false;
      }
      if (cardRead == prShort || sheetRead == prShort)
        return false;
      s.SetPosition(sheetEnd);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TPosterSheets::LoadFromFile(const AnsiString& FileName)
{
  if (!FileExists(FileName))
    return;
  TCursorScope busy;
  TMemoryStream file;
  bool read = false;
  versionRefused_ = false;
  try {
    file.LoadFromFile(FileName);
    read = LoadFromStream(&file);
  } catch (const std::exception&) {
    read = false;
  }
  if (!read && !versionRefused_)
    MyMessageDlg(Format("%s は壊れています", {FileName}), mtInformation,
                 TMsgDlgButtons() << mbOK);
}
