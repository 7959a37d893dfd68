// TfrmDiaologue: the image tool bar's actions on the target picture's files: trimming it in the
// item editor, saving it as a picture file of the material store, and taking away its attached
// media and its linked file.
#include "dialogue/dlgMask.h"

#include "dialogue/board/PosterActions.h"
#include "dialogue/board/PosterPageFiles.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/messages/myMessages.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "seams/IMainWindow.h"
#include "titledata/transfer/trainerCursor.h"

#include <algorithm>

namespace {

const char* const kCrLf2 = "\r\n\r\n";

void Rerender(TRotateImage* Image)
{
  Image->SetTransform(Image->ScaleX, Image->ScaleY, Image->Angle, Image->SkewX, Image->SkewY,
                      Image->TaperX, Image->TaperY, Image->Transposed);
}

// The picture shows through where it has the colour of its bottom-left pixel.
void MakeTransparentByPixels(TRotateImage* Image)
{
  Image->SetTransparent(true);
  for (TBitmap* b : {Image->BmpSrc(), Image->Picture()->Bitmap()}) {
    b->SetTransparent(true);
    b->SetTransparentMode(tmAuto);
  }
  Rerender(Image);
}

}  // namespace

// ---- trimming

void TfrmDiaologue::acImageCloseUpExecute(TObject*)
{
  TInOutImages* layer = CurrentImages();
  if (!layer)
    return;
  layer->TargetCornersHide();
  TSoundRotateImage* target = layer->Target;
  // A material disc's picture plays a range of the disc's media: it stays as the disc has it.
  if (!target || target->SoundEnd > 0 || !Main)
    return;
  TBitmap trimmed;
  AnsiString saved;
  if (!Main->TrimPicture(*target->BmpSrc(), trimmed, saved))
    return;
  const int before = layer->Count();
  if (!SameText(saved, target->SourceFile)) {
    // Not saved over its own file: the trimmed picture is a new image where the old one stood,
    // and the untrimmed picture goes back to the material list.
    const int cx = target->CenterX, cy = target->CenterY;
    layer->DoTargetCopy();
    if (layer->Count() > before) {
      layer->DoTargetOut();
      layer->LayoutMaterial();
      TSoundRotateImage* copy = layer->SelectLast();
      layer->SetTarget(copy);
      copy->BmpSrc()->Assign(trimmed);
      layer->DoTargetInitialize();
      TWinControl* poster = layer->Poster;
      copy->SetCenterX(std::clamp(cx, 0, poster->Width()));
      copy->SetCenterY(std::clamp(cy, 0, poster->Height()));
    }
  }
  if (layer->Count() == before) {
    target->BmpSrc()->Assign(trimmed);
    layer->DoTargetInitialize();
  }
  PosterImageOperation(false);
  if (TSoundRotateImage* t = layer->Target; t && !t->Transparent())
    MakeTransparentByPixels(t);
}

// ---- saving the picture

void TfrmDiaologue::acImageToFileExecute(TObject*)
{
  PosterImageOperation(false);
  TInOutImages* layer = CurrentImages();
  TSoundRotateImage* target = layer ? layer->Target : nullptr;
  if (!target)
    return;
  TSaveDialog dialog(this);
  TOpenOptions options;
  dialog.SetOptions(options << ofOverwritePrompt << ofNoChangeDir << ofEnableSizing);
  dialog.SetFilter("jpeg files (*.jpg)|*.jpg|bitmap files (*.bmp)|*.bmp");
  const AnsiString folder = PictureStoreFolder();
  AnsiString file;
  for (;;) {
    dialog.SetFileName(PosterPageDefaultName(Now()));
    dialog.SetInitialDir(folder);
    dialog.SetFilterIndex(target->Picture()->Bitmap()->Transparent() ? 2 : 1);
    if (!dialog.Execute())
      return;
    // Only the material store's picture folder and the folders below it, compared name by name;
    // the name itself must be one plain name.
    const AnsiString chosen = ExtractFileDir(dialog.FileName());
    if (!IsInPictureFolder(chosen) || !IsValidWinName(ExtractFileName(dialog.FileName()))) {
      MyMessageDlg(Format("保存先は < %S > か、そのサブフォルダに限ります", {folder}) + kCrLf2 +
                       chosen,
                   mtInformation, mbOKOnly());
      continue;
    }
    file = ChangeFileExt(dialog.FileName(), dialog.FilterIndex() == 2 ? ".bmp" : ".jpg");
    if (FileExists(file) &&
        MyMessageDlg(AnsiString("同じ名前のファイルがあります") + kCrLf2 +
                         Format("< %S > に上書きしますか？", {file}) + kCrLf2,
                     mtConfirmation, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
      continue;
    break;
  }
  TBusyCursor busy;
  if (SameText(ExtractFileExt(file), ".bmp")) {
    target->BmpSrc()->SaveToFile(file);
  } else {
    TJPEGImage jpeg;
    jpeg.Assign(*target->BmpSrc());
    jpeg.SaveToFile(file);
  }
  target->LoadPicture(file);
  Rerender(target);
}

// ---- the media and the link

void TfrmDiaologue::acInOutImageDelRecExecute(TObject*)
{
  if (Main)
    Main->CloseMainPlayer();
  TInOutImages* layer = CurrentImages();
  TSoundRotateImage* target = layer ? layer->Target : nullptr;
  if (!target || target->SoundEnd > 0 || target->SoundFile.empty())
    return;
  if (MyMessageDlg("メディアを削除しますか？", mtConfirmation,
                   TMsgDlgButtons() << mbYes << mbCancel) != mrYes)
    return;
  // The attachment goes; the file itself only when it is the board's own copy (in the material
  // store or among the "my media" copies). A learner's file elsewhere stays where it is.
  const AnsiString media = target->SoundFile;
  if (IsBoardOwnedMedia(media) && FileExists(media) && !DeleteFile(media)) {
    MyMessageDlg("削除できませんでした", mtError, mbOKOnly());
    return;
  }
  target->SoundFile.clear();
  target->SoundStart = 0;
  target->SoundEnd = 0;
  // Without its sidecar the picture would have the media again when the store loads it next.
  const AnsiString sidecar =
      target->SourceFile.empty() ? AnsiString() : MediaSidecarOf(target->SourceFile);
  if (!sidecar.empty() && FileExists(sidecar))
    DeleteFile(sidecar);
}

void TfrmDiaologue::acInOutImageOpenLinkAppliOffExecute(TObject*)
{
  PosterImageOperation(false);
  TInOutImages* layer = CurrentImages();
  TSoundRotateImage* target = layer ? layer->Target : nullptr;
  if (!target)
    return;
  if (MyMessageDlg(Format("%S へのリンクを取り消します", {ExtractFileName(target->LinkAppliFile)}) +
                       kCrLf2 + "いいですか？",
                   mtConfirmation, TMsgDlgButtons() << mbYes << mbCancel) != mrYes)
    return;
  target->LinkAppliFile.clear();
  const AnsiString sidecar =
      target->SourceFile.empty() ? AnsiString() : LinkSidecarOf(target->SourceFile);
  if (!sidecar.empty() && FileExists(sidecar)) {
    DeleteFile(sidecar);
    layer->TargetCornersHide();
  }
}
