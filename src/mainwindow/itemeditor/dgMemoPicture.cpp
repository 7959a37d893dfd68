// TdgMemo: the item's picture: chosen from a file, cleared, the master picture, pasted, saved.
#include "mainwindow/itemeditor/dgMemoU.h"

#include "foundation/messages/myMessages.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Jpeg.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Ime.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFFolders.h"

namespace {

// Keeps the item's picture path and its display in step. Loading, clearing and choosing the master
// all end in SetPicture, which resolves a name to a path, stores it and redraws the box. Pasting
// differs: it fills Picture and draws it, but the item gets a file only when SavePictureAs has
// written one and passed its name to SetPicture.
AnsiString PictureFilter()
{
  return Format("Image Files (*%S;*%S;*%S)|*%S;*%S;*%S",
                {".bmp", ".jpg", ".qvj", ".bmp", ".jpg", ".qvj"});
}

AnsiString MasterImageOfTitle()
{
  return Form1 ? Form1->MasterImage() : AnsiString();
}

}  // namespace

void TdgMemo::SetPicture(const AnsiString& Name)
{
  // An empty name falls back to the title's master picture, while "nil" says outright that there
  // is none and leads to an empty path.
  const AnsiString name = Name.empty() ? MasterImageOfTitle() : Name;
  const AnsiString file = name.empty() || SameText(name, "nil") || !Form1
                              ? AnsiString()
                              : Form1->ExpandPicturePath(name);
  // Both are compared, so a file name field that no longer matches PictureFile is still put right.
  if (file == PictureFile && edImageFileName->Text() == file)
    return;
  TCanvas* canvas = Image1->Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  // The box is painted over first, so an item without a picture does not keep showing the one
  // before.
  canvas->FillRect(TRect(0, 0, Image1->Width(), Image1->Height()));
  PictureFile = file;
  edImageFileName->SetText(file);
  if (!file.empty())
    LoadPictureFitted(Image1, file, clBtnFace);
}

void TdgMemo::acLoadExecute(TObject*)
{
  RequestImeMode(this, imClose);
  TdgMemoMemory& memory = dgMemoMemory();
  TOpenDialog dialog(this);
  dialog.SetFilter(PictureFilter());
  // The folder used last wins; the first time it is the "pic" folder of the open title.
  dialog.SetInitialDir(!memory.LoadFolder.empty() || !Form1
                           ? memory.LoadFolder
                           : IncludeTrailingBackslash(Form1->DiscTitleDir) + "pic");
  if (dialog.Execute()) {
    memory.LoadFolder = ExtractFilePath(dialog.FileName());
    SetPicture(dialog.FileName());
  }
  // A file dialog can change the current directory, so it is set back to the program's own, after
  // a cancel too.
  SetCurrentDir(ExeDir());
}

void TdgMemo::acClearExecute(TObject*)
{
  // With a master picture an empty name would bring that picture back, so the item needs "nil" to
  // stay without one.
  SetPicture(MasterImageOfTitle().empty() ? "" : "nil");
}

void TdgMemo::acSetMasterExecute(TObject*)
{
  SetPicture(MasterImageOfTitle());
}

void TdgMemo::acPasteExecute(TObject*)
{
  // Without a usable bitmap the box and PictureFile stay as they are.
  if (!Clipboard()->HasBitmap() || !Clipboard()->GetBitmap(Picture))
    return;
  // Fitted with its proportions and centred, as large as the box allows.
  DrawBitmapFitted(Image1, &Picture, clBtnFace, 1 << 16);
}

namespace {

// A name given without an extension is saved as a JPEG.
AnsiString PictureFileToWrite(const AnsiString& FileName)
{
  return ExtractFileExt(FileName).empty() ? FileName + ".jpg" : FileName;
}

}  // namespace

bool TdgMemo::SavePictureAs(const AnsiString& FileName)
{
  // Only a pasted bitmap can be written; a picture merely loaded from a file does not fill
  // Picture.
  if (Picture.Empty())
    return false;
  const AnsiString name = PictureFileToWrite(FileName);
  // Lower case lets "A.JPG" count as a JPEG.
  const AnsiString ext = LowerCase(ExtractFileExt(name));
  try {
    if (ext == ".jpg") {
      TJPEGImage jpeg;
      jpeg.Assign(Picture);
      // Pixel format and quality have to be set before Compress, which encodes with them.
      jpeg.SetPixelFormat(jf24Bit);
      jpeg.SetCompressionQuality(100);
      jpeg.Compress();
      MessageBeep();
      jpeg.SaveToFile(name);
    } else if (ext == ".bmp") {
      Picture.SaveToFile(name);
    } else {
      // Other kinds (the program's own ".qvj" too) are not written from here.
      return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  // The item now refers to the written file, with the extension that may have been added: "face"
  // becomes "face.jpg".
  SetPicture(name);
  return true;
}

void TdgMemo::acSaveExecute(TObject*)
{
  RequestImeMode(this, imClose);
  TdgMemoMemory& memory = dgMemoMemory();
  TSaveDialog dialog(this);
  dialog.SetFilter(PictureFilter());
  dialog.SetInitialDir(!memory.SaveFolder.empty() || !Form1
                           ? memory.SaveFolder
                           : ExtractFilePath(Form1->TitleFileName));
  if (dialog.Execute()) {
    const AnsiString name = dialog.FileName();
    bool go = true;
    // Asked about the file that will be written, also where the name was typed without its
    // extension.
    if (FileExists(PictureFileToWrite(name)))
      go = MyMessageDlg("同じ名前があります、上書きしてもいいですか？\r\n\r\n" +
                            PictureFileToWrite(name) + "\r\n\r\n",
                        mtConfirmation, TMsgDlgButtons() << mbYes << mbNo) == mrYes;
    if (go) {
      // The folder is remembered once the user has agreed to write, even if the saving then fails.
      // The focus moves to OK only after a success.
      memory.SaveFolder = ExtractFilePath(name);
      if (SavePictureAs(name))
        btOK->SetFocus();
    }
  }
  SetCurrentDir(ExeDir());
}
