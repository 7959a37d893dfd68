/*
 * Turns a list of outside files into pictures, word lists and attachments of the poster board, and
 * puts one report together about the failures. ImportFiles picks a step for each file by its media
 * kind. Pictures, and .txt files without a target image, are written into the store folder of the
 * tree's selected node, while links and media end in AttachSidecar, which writes a small file
 * beside the image's own file. Each step gives a number, negative for failure, which the loop
 * keeps in the list's object slot; the report is then counted from those slots.
 */
#include "dialogue/board/PosterImport.h"

#include "dialogue/board/MaterialStore.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFiles.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"

#include <cstdint>
#include <string>

// The header's extern declaration gives this constant external linkage; without it a const at
// namespace scope would be private to this file.
const char* const kReportDashes = "---------------------------------------------------";

namespace {

const char* const kCRLF = "\r\n";
const char* const kCRLF2 = "\r\n\r\n";

// Powers of two, so that ImportFiles can gather the failed kinds in one int: a failed picture and
// a failed media file give 1 | 4 = 5, and each bit adds its own block to the report.
enum TFailKind { fkPicture = 1, fkText = 2, fkMedia = 4, fkApplication = 8, fkUnsupported = 16 };

// Packs a result into the pointer-sized object slot of a list entry. It is a number and not an
// address; going through intptr_t keeps the sign, so -1 comes back from ResultOf as -1.
void* ResultObject(int Result)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(Result));
}

int ResultOf(void* Object)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(Object));
}

AnsiString Fill(const AnsiString& Pattern, const AnsiString& A)
{
  // With no flags set only the first %S is replaced. Fill2 relies on this: its inner call uses up
  // the first mark and the outer one finds the next.
  return StringReplace(Pattern, "%S", A, TReplaceFlags());
}

AnsiString Fill2(const AnsiString& Pattern, const AnsiString& A, const AnsiString& B)
{
  return StringReplace(Fill(Pattern, A), "%S", B, TReplaceFlags());
}

// The pointer in a control's client coordinates, and whether it lies inside the control.
bool PointerIn(TWinControl* Control, TPoint& At)
{
  // Without a control or a mouse At is left as it was, so callers read it only after a true
  // result.
  if (!Control || !Mouse)
    return false;
  At = Control->ScreenToClient(Mouse->CursorPos());
  // The right and bottom edges are outside: in a control 200 wide, x from 0 to 199 counts as
  // inside.
  return At.x >= 0 && At.y >= 0 && At.x < Control->ClientWidth() && At.y < Control->ClientHeight();
}

// The texts of one kind of attachment.
struct TAttachTexts {
  const char* derived;   // "このイメージは %S ものなので ..."
  const char* already;   // "このイメージには すでに ... 変更しますか？"
  const char* extension;
};
const TAttachTexts kLinkTexts = {"このイメージは %S ものなので リンクは張り付つけられません",
                                 "このイメージには すでにリンクが貼り付けてあります。変更しますか？",
                                 ".ptl"};
const TAttachTexts kMediaTexts = {"このイメージは %S ものなので メディアは 張り付きません",
                                  "このイメージには すでにメディアが貼り付けてあります。変更しますか？",
                                  ".ptm"};

// Writes the sidecar of Image naming Path; 0, or -1 with the reason added to Attachment (a
// refused question adds none).
int AttachSidecar(const TAttachTexts& Texts, const AnsiString& Path, TSoundRotateImage* Image,
                  AnsiString& Attachment)
{
  // The extension alone tells the two kinds apart: it decides the field to compare and update as
  // well as the sidecar's name.
  const bool media = AnsiString(Texts.extension) == ".ptm";
  // The sidecar is named after the image's own file, so an image without one has no place for it.
  // An image whose SoundEnd is not 0 is turned away too, with the other wording.
  if (Image->SourceFile.empty() || Image->SoundEnd != 0) {
    Attachment += Fill(Texts.derived, Image->SourceFile.empty() ? "派生した" : "素材集の");
    Attachment += kCRLF2;
    Attachment += AnsiString("イメージに名前を付けて保存してから 貼り付けましょう") + kCRLF2;
    return -1;
  }
  const AnsiString& current = media ? Image->SoundFile : Image->LinkAppliFile;
  if (!current.empty() &&
      MyMessageDlg(Texts.already, mtConfirmation, TMsgDlgButtons() << mbYes << mbCancel) != mrYes)
    return -1;
  // A link for cat.bmp goes into cat.ptl and a medium into cat.ptm, both in the folder of cat.bmp.
  const AnsiString sidecar = ChangeFileExt(Image->SourceFile, Texts.extension);
  // The write's own result: an older sidecar may lie there already.
  bool written = false;
  try {
    TStringList line;
    line.Add(Path);
    line.SaveToFile(sidecar);
    written = true;
  } catch (const std::exception&) {
  }
  if (!written) {
    Attachment += AnsiString("失敗しました") + kCRLF2;
    return -1;
  }
  // The image's fields change only after the file is written, so a failed write leaves them as
  // they were.
  if (media) {
    Image->SoundFile = Path;
    Image->SoundStart = 0;
    Image->SoundEnd = 0;
  } else {
    Image->LinkAppliFile = Path;
  }
  return 0;
}

int AttachLink(const AnsiString& Path, TSoundRotateImage* Image, AnsiString& Attachment)
{
  return AttachSidecar(kLinkTexts, Path, Image, Attachment);
}

// A picture of the store replaced by an import takes its sound and link with it: they were the
// old picture's, and would attach to the new one at the next load.
void DropSideFiles(const AnsiString& Picture)
{
  for (const char* ext : {".ptm", ".ptl"}) {
    const AnsiString side = ChangeFileExt(Picture, ext);
    if (FileExists(side))
      DeleteFileForce(side);
  }
}

// The image just added goes where the pointer is when that is over the poster. A picture that
// will not load is removed again when the import wrote it; one that was there already stays.
int AddImportedPicture(const TImportPlace& Place, const AnsiString& Path, TConfirmedWrite Done)
{
  const int k = Place.Images->AddImageFromFile(Path);
  if (k < 0) {
    if (Done != cwSame)
      DeleteFile(AbsolutePathFrom(Path, ExeDir()));
    return -1;
  }
  TInOutImage* item = Place.Images->Item(k);
  item->FromStore = true;
  item->Image->SetCaption(ChangeFileExt(ExtractFileName(Path), ""));
  TPoint at;
  if (PointerIn(Place.Images->Poster, at)) {
    item->SetPlace(0);
    item->Image->SetCenterX(at.x);
    item->Image->SetCenterY(at.y);
  } else {
    // With the pointer elsewhere the picture keeps its place among the material, which is laid out
    // again to make room for it.
    Place.Images->LayoutMaterial();
  }
  return k;
}

bool IsTextFolder(TTreeNode* Node)
{
  return Node->ImageIndex() == mniTextFolder;
}

}  // namespace

AnsiString MaterialFullNodePath(TTreeNode* Node)
{
  // A node without a root gives an empty path; ImportPicture and ImportText refuse that, since it
  // does not begin with their folder name.
  TTreeNode* root = MaterialRootOf(Node);
  return root ? root->Text() + MaterialNodePath(Node) : AnsiString();
}

AnsiString MyMediaFolder()
{
  const AnsiString parent = ExtractFilePath(ExcludeTrailingBackslash(ExeDir()));
  return parent + "my media\\n" + FormatDateTime("yyyymm", Now()) + "\\";
}

int ImportPicture(const TImportPlace& Place, const AnsiString& File)
{
  TTreeNode* node = Place.Tree ? Place.Tree->Selected() : nullptr;
  if (!node)
    return -1;
  const AnsiString full = MaterialFullNodePath(node);
  const char* root = node->ImageIndex() == mniBackground ? "background" : "pic";
  // Position 1 is the first character, so the path must begin with the folder that fits the node's
  // icon: pic\animals passes, text\animals does not.
  if (PosIgnoreCase(root, full) != 1)
    return -1;
  // dest stays relative to the program folder, and that form is handed to AddImportedPicture; the
  // disc operations get it made absolute.
  AnsiString dest = AnsiString(kMaterialFolder) + full + "\\" + ExtractFileName(File);
  const AnsiString ext = LowerCase(ExtractFileExt(File));
  TConfirmedWrite done = cwMade;
  // Files ending in .bmp and .gif are copied as they are; any other picture is decoded and stored
  // as a bitmap, so photo.jpg arrives as photo.bmp.
  if (ext != ".bmp" && ext != ".gif") {
    dest = ChangeFileExt(dest, ".bmp");
    // The converted picture is made in memory first: a picture of the same name in the store is
    // replaced only when the user agrees, as a copied one is.
    std::string data;
    try {
      TPicture picture;
      picture.LoadFromFile(File);
      if (!picture.Graphic())
        return -1;
      TBitmap bitmap;
      bitmap.Assign(*picture.Graphic());
      TMemoryStream stream;
      bitmap.SaveToStream(stream);
      data.assign(stream.Memory(), static_cast<std::size_t>(stream.Size()));
    } catch (const std::exception&) {
      return -1;
    }
    // The folder chosen in the tree may not be on the disc yet; the write makes it.
    if (!WriteFileConfirm(data, AbsolutePathFrom(dest, ExeDir()), &done))
      return -1;
  } else if (!CopyFileConfirm(File, AbsolutePathFrom(dest, ExeDir()), &done)) {
    return -1;
  }
  // This has to come before AddImportedPicture, which loads the new file.
  if (done == cwReplaced)
    DropSideFiles(AbsolutePathFrom(dest, ExeDir()));
  return AddImportedPicture(Place, dest, done);
}

int ImportText(const TImportPlace& Place, const AnsiString& File, TSoundRotateImage* Target,
               AnsiString& Attachment)
{
  // With a target image the text file is linked to it from where it lies, and nothing goes into
  // the store.
  if (Target)
    return AttachLink(File, Target, Attachment);
  TTreeNode* node = Place.Tree ? Place.Tree->Selected() : nullptr;
  // The selection may be a word list inside a folder, so the search climbs to the nearest text
  // folder. From a picture folder it runs past the root to null and the import fails.
  while (node && !IsTextFolder(node))
    node = node->Parent();
  if (!node)
    return -1;
  const AnsiString full = MaterialFullNodePath(node);
  if (full.compare(0, 4, "text") != 0)
    return -1;
  const AnsiString dest =
      AbsolutePathFrom(AnsiString(kMaterialFolder) + full + "\\" + ExtractFileName(File), ExeDir());
  // A word list of the same name in the store is replaced only when the user agrees.
  std::string data;
  // The whole text is read before the store is touched, so an unreadable file cannot damage a list
  // of the same name.
  try {
    TStringList lines;
    lines.LoadFromFile(File);
    TMemoryStream stream;
    lines.SaveToStream(stream);
    data.assign(stream.Memory(), static_cast<std::size_t>(stream.Size()));
  } catch (const std::exception&) {
    return -1;
  }
  if (!WriteFileConfirm(data, dest))
    return -1;
  // The text tree is built again, so that the new file shows.
  TTreeNode* root = MaterialRootOf(node);
  root->DeleteChildren();
  AddMaterialFolderNodes(Place.Tree, root, ExeDir() + kMaterialFolder + "text\\", mniTextFileSel,
                         mniTextFile, nullptr);
  root->AlphaSort(true);
  root->Expand(true);
  return 0;
}

bool CopyToProgramDrive(const TImportPlace& Place, AnsiString& Path)
{
  const AnsiString drive = ExtractFileDrive(ExeDir());
  if (SameText(ExtractFileDrive(Path), drive))
    return true;
  AnsiString dest = MyMediaFolder() + ExtractFileName(Path);
  const AnsiString letter = drive.substr(0, 1);
  const AnsiString ask =
      Fill("関連付けるファイルは プレーヤーオルバと同じドライブ < %S: > に限ります", letter) +
      kCRLF2 + Fill("ファイルをドライブ < %S: > にコピーしますか？", letter) + kCRLF2 +
      "コピー先： " + dest;
  if (MyMessageDlg(ask, mtConfirmation, mbYesNo()) != mrYes)
    return false;
  ForceDirectories(ExtractFileDir(dest));
  const bool copied = ShellCopyFileTo(Place.Owner, Path, dest);
  // Path names the copy even when copying failed, so callers check the result before they use it.
  Path = dest;
  return copied;
}

int ImportAsLink(const TImportPlace& Place, const AnsiString& File, TSoundRotateImage* Target,
                 AnsiString& Attachment)
{
  AnsiString path = File;
  if (!CopyToProgramDrive(Place, path) || !Target)
    return -1;
  return AttachLink(path, Target, Attachment);
}

int AttachMedia(const TImportPlace& Place, const AnsiString& File, TSoundRotateImage* Target,
                AnsiString& Attachment)
{
  // The player is closed before the drive question, whether or not the attachment comes about.
  if (Place.ClosePlayer)
    Place.ClosePlayer();
  AnsiString path = File;
  if (!CopyToProgramDrive(Place, path))
    return -1;
  // A given target wins. Otherwise the image under the pointer is looked for, first on the poster
  // and then in the material box, which is what makes a drop onto a picture work.
  TSoundRotateImage* image = Target;
  TPoint at;
  if (!image && PointerIn(Place.Images->Poster, at))
    image = Place.Images->HitTest(Place.Images->Poster, at);
  if (!image && PointerIn(Place.Images->MaterialBox, at))
    image = Place.Images->HitTest(Place.Images->MaterialBox, at);
  if (!image)
    return -1;
  return AttachSidecar(kMediaTexts, path, image, Attachment);
}

AnsiString ImportFiles(const TImportPlace& Place, TStringList* Files, TSoundRotateImage* Target)
{
  if (!Place.Tree || !Place.Tree->Selected())
    return "イメージフォルダを選択してからにしましょう";
  AnsiString report, attachment;
  int failedKinds = 0;
  // Links and media go to one image, so they are tried only for a list of one. The count includes
  // missing files: a sound listed beside a missing file is not attached.
  const bool single = Files->Count() == 1;
  for (int i = 0; i < Files->Count(); ++i) {
    const AnsiString file = (*Files)[i];
    // A missing file gets no result. Its object stays as it came, and a null one reads as 0, so it
    // is not reported as failed.
    if (!FileExists(file))
      continue;
    int result = -1;
    int kind = 0;
    const AnsiString media = MediaKindOfFile(file);
    if (media == "image") {
      kind = fkPicture;
      result = ImportPicture(Place, file);
    } else if (media == "text") {
      kind = fkText;
      if (LowerCase(ExtractFileExt(file)) == ".txt")
        result = ImportText(Place, file, Target, attachment);
      else if (single)
        result = ImportAsLink(Place, file, Target, attachment);
    } else if (media == "audio" || media == "video") {
      kind = fkMedia;
      if (single)
        result = AttachMedia(Place, file, Target, attachment);
    } else if (media == "application" && !IsProgramFile(file)) {
      // A program or script is never linked: the shell opens documents only.
      kind = fkApplication;
      if (single)
        result = ImportAsLink(Place, file, Target, attachment);
    } else {
      kind = fkUnsupported;
    }
    if (result < 0)
      failedKinds |= kind;
    Files->SetObjects(i, ResultObject(result));
  }
  if (!attachment.empty())
    report = attachment + kReportDashes + kCRLF2;
  int failed = 0;
  for (int i = Files->Count() - 1; i >= 0; --i) {
    if (ResultOf(Files->Objects(i)) != -1)
      continue;
    // At most ten names are listed, from the end of the list backwards, while failed goes on
    // counting to the full total.
    if (failed < 10)
      report += ExtractFileName((*Files)[i]) + kCRLF;
    ++failed;
  }
  // The steps add to attachment only when they return -1, so without a failure nothing has been
  // written to the report.
  if (failed == 0)
    return report;
  report += kCRLF;
  if (failed > 9)
    report += "ほか ";
  report += IntToStr(failed) + " 個のファイルが 取り込めませんでした" + kCRLF2;
  auto block = [&report](const AnsiString& text) {
    report += AnsiString(kReportDashes) + kCRLF2 + text;
  };
  if (failedKinds & fkPicture)
    block(Fill2("画像ファイルは %S や %S フォルダかその下のフォルダに取り込みます", "pic",
                "background") +
          kCRLF2 + "取り込む画像ファイルは .bmp, .jpg, .gif 形式がベストです" + kCRLF2);
  if (failedKinds & fkText)
    block(Fill("文書ファイルは %S フォルダかその下のフォルダに取り込みます", "text") + kCRLF2 +
          "取り込む文書ファイルは .txt 形式です");
  if (failedKinds & fkMedia)
    block(AnsiString(failed > 1 ? AnsiString("取り込むメディアファイルは１個だけです") + kCRLF2
                                : AnsiString()) +
          Fill2("メディアファイルは %S や %S フォルダかその下の画像に取り込みます", "pic",
                "background") +
          kCRLF2 + "取り込む音声や動画ファイルは .wav, .mp3, .mpg, .wmv 形式などがベストです" +
          kCRLF2 + "Ｄ＆Ｄの場合は 画像の上にドロップします" + kCRLF2);
  if (failedKinds & fkApplication)
    block(AnsiString(failed > 1 ? AnsiString("取り込むアプリケーションファイルは１個だけです") +
                                      kCRLF2
                                : AnsiString()) +
          Fill2("アプリケーションファイルは %S や %S フォルダかその下の画像に取り込みます", "pic",
                "background") +
          kCRLF2 + "取り込むアプリケーションファイルは .pdf, .doc, .txt, .xls 形式などがベストです" +
          kCRLF2 + "Ｄ＆Ｄの場合は 画像の上にドロップします" + kCRLF2);
  if (failedKinds & fkUnsupported)
    block(AnsiString("この形式のファイルは取り込めません") + kCRLF2);
  return report;
}
