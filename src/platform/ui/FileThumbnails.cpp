// The file window's thumbnail view: the files of the folder as pictures with their names below,
// kept in step with the file list, whose handlers choose and open.
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/GraphicFiles.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/QtGfx.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/FileIcons.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"

#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace {

// The room the view takes beyond the list's: three columns of thumbnails and two rows.
constexpr int kThumbViewWidth = 3 * (TFileDialogForm::ThumbnailSize + 24) + 24;
constexpr int kThumbViewHeight = 2 * (TFileDialogForm::ThumbnailSize + 44) + 6;

// The file's picture, whole; a null image for a file that is no readable picture. A JPEG is
// decoded at the smallest fraction of its size that still fills the thumbnail, which costs a
// small part of decoding it whole.
QImage ThumbnailSource(const AnsiString& file, int size)
{
  try {
    const AnsiString ext = FileExtensionLower(file);
    if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe") {
      const std::string bytes = ReadGraphicFile(file);
      TBitmap reduced;
      int w = 0, h = 0;
      int denominator = 8;
      DecodeJpegReduced(bytes, denominator, reduced, w, h);
      while (denominator > 1 && std::max(w, h) / denominator < size)
        denominator /= 2;
      if (denominator != 8)
        DecodeJpegReduced(bytes, denominator, reduced, w, h);
      return BitmapImage(reduced);
    }
    // A large BMP is read at every few rows and columns, twice the thumbnail's size at least:
    // its file is as big as its pixels.
    if (ext == ".bmp") {
      TBitmap sampled;
      int w = 0, h = 0;
      const auto stepFor = [size](int W, int H) { return std::max(W, H) / (2 * size); };
      if (ReadBmpFileSampled(file, stepFor, sampled, w, h))
        return sampled.PaintImage();
    }
    TPicture picture;
    picture.LoadFromFile(file);
    return picture.Graphic() ? picture.Graphic()->PaintImage() : QImage();
  } catch (const std::exception&) {
    return QImage();
  }
}

// The image centred in a transparent square; a bigger one shrunk to fit, its proportions kept.
void SquareThumbnail(const QImage& image, int size, TBitmap& into)
{
  QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
  square.fill(Qt::transparent);
  const QImage fitted = image.width() > size || image.height() > size
                            ? image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : image;
  {
    QPainter p(&square);
    p.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
  }
  SetBitmapImage(into, square.convertToFormat(QImage::Format_ARGB32));
}

// The file type's icon at half the thumbnail's size, in its middle.
void FileTypeThumbnail(const AnsiString& file, int size, TBitmap& into)
{
  QImage icon(size / 2, size / 2, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  {
    QPainter p(&icon);
    FileTypeIcon(file).paint(&p, 0, 0, icon.width(), icon.height());
  }
  SquareThumbnail(icon, size, into);
}

}  // namespace

TFileDialogForm::TFileDialogForm(TComponent* AOwner) : TForm(AOwner) {}

// The thumbnails go before the form's controls: the view lets go of them first.
TFileDialogForm::~TFileDialogForm()
{
  if (thumbs_)
    thumbs_->SetLargeImages(nullptr);
}

void TFileDialogForm::AddThumbnails(TListBox* files, TDirectoryListBox* dirs)
{
  files_ = files;
  dirs_ = dirs;
  thumbImages_ = std::make_unique<TImageList>(ThumbnailSize, ThumbnailSize);
  thumbs_ = new TListView(this);
  thumbs_->SetName("FileThumbnails");
  thumbs_->SetParent(this);
  thumbs_->SetBounds(files->Left(), files->Top(), files->Width(), files->Height());
  thumbs_->SetAnchors(files->Anchors());
  thumbs_->SetVisible(false);
  thumbs_->SetViewStyle(vsIcon);
  thumbs_->SetLargeImages(thumbImages_.get());
  thumbs_->SetReadOnly(true);
  thumbs_->SetHideSelection(false);
  thumbs_->SetMultiSelect(files->MultiSelect());
  thumbs_->SetTabOrder(files->TabOrder());
  thumbs_->OnCustomDrawItem = [this](TListView*, TListItem* item, TCustomDrawState, bool&) {
    DrawingThumbnail(item);
  };
  thumbs_->OnSelectItem = [this](TObject*, TListItem*, bool) { ThumbnailChosen(); };
  thumbs_->OnDblClick = [this](TObject*) {
    if (files_->OnDblClick)
      files_->OnDblClick(files_);
  };
}

void TFileDialogForm::SetFileView(TFileViewStyle v)
{
  if (v == fileView_ || !thumbs_)
    return;
  fileView_ = v;
  const bool thumbnails = v == fvThumbnails;
  if (thumbnails) {
    if (!thumbsFilled_)
      FillThumbnails();
    // The same files are chosen as in the names.
    syncing_ = true;
    for (int i = 0; i < thumbs_->Items()->Count(); ++i)
      thumbs_->Items()->Item(i)->SetSelected(files_->Selected(i));
    syncing_ = false;
  }
  // The files' room grows for the thumbnails, as far as the screen has room (the controls around
  // keep their edges by their anchors), and shrinks back for the names; the window keeps its
  // centre.
  if (thumbnails) {
    const TPoint room = BoxClientLimit(BorderStyle());
    grownWidth_ = std::max(0, std::min(kThumbViewWidth - files_->Width(), room.x - ClientWidth()));
    grownHeight_ = std::max(0, std::min(kThumbViewHeight - files_->Height(), room.y - ClientHeight()));
  }
  const int dw = thumbnails ? grownWidth_ : -grownWidth_;
  const int dh = thumbnails ? grownHeight_ : -grownHeight_;
  thumbs_->SetVisible(thumbnails);
  files_->SetVisible(!thumbnails);
  SetBounds(Left() - dw / 2, Top() - dh / 2, Width() + dw, Height() + dh);
  KeepBoxOnScreen(this);
  if (thumbnails && ActiveControl() == files_)
    SetActiveControl(thumbs_);
  else if (!thumbnails && ActiveControl() == thumbs_)
    SetActiveControl(files_);
}

void TFileDialogForm::FilesChanged()
{
  if (!thumbs_)
    return;
  thumbsFilled_ = false;
  if (fileView_ == fvThumbnails)
    FillThumbnails();
}

void TFileDialogForm::FillThumbnails()
{
  thumbsFilled_ = true;
  syncing_ = true;
  TListItems* items = thumbs_->Items();
  items->BeginUpdate();
  items->Clear();
  thumbImages_->Clear();
  iconOfType_.clear();
  const int n = files_->Items()->Count();
  thumbOfRow_.assign(static_cast<std::size_t>(n), -1);
  // Every row holds a blank picture's place until its own is made: the view lays all rows out
  // by the first one's size.
  TBitmap blank;
  SquareThumbnail(QImage(), ThumbnailSize, blank);
  const int placeHolder = n > 0 ? thumbImages_->ReplaceGraphic(-1, &blank) : -1;
  for (int i = 0; i < n; ++i) {
    TListItem* item = items->Add();
    item->SetCaption(files_->Items()->Strings(i));
    item->SetImageIndex(placeHolder);
  }
  items->EndUpdate();
  syncing_ = false;
}

void TFileDialogForm::DrawingThumbnail(TListItem* item)
{
  const std::size_t row = static_cast<std::size_t>(item->Index());
  if (row >= thumbOfRow_.size() || thumbOfRow_[row] >= 0)
    return;
  const AnsiString file = IncludeTrailingBackslash(dirs_->Directory()) + item->Caption();
  const QImage picture = ThumbnailSource(file, ThumbnailSize);
  int index = -1;
  if (!picture.isNull()) {
    TBitmap thumb;
    SquareThumbnail(picture, ThumbnailSize, thumb);
    index = thumbImages_->ReplaceGraphic(-1, &thumb);
  } else {
    const AnsiString type = FileExtensionLower(file);
    for (const auto& known : iconOfType_)
      if (known.first == type)
        index = known.second;
    if (index < 0) {
      TBitmap icon;
      FileTypeThumbnail(file, ThumbnailSize, icon);
      index = thumbImages_->ReplaceGraphic(-1, &icon);
      iconOfType_.emplace_back(type, index);
    }
  }
  thumbOfRow_[row] = index;
  item->SetImageIndex(index);
}

void TFileDialogForm::ThumbnailChosen()
{
  if (syncing_)
    return;
  const int n = std::min(files_->Items()->Count(), thumbs_->Items()->Count());
  for (int i = 0; i < n; ++i)
    files_->SetSelected(i, thumbs_->Items()->Item(i)->Selected());
  if (files_->OnClick)
    files_->OnClick(files_);
}
