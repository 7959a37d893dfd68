// TfrmDiaologue: the poster board's page files: saving the pages and opening them through the
// page browser.
#include "dialogue/dlgMask.h"

#include "dialogue/board/PosterPageFiles.h"
#include "dialogue/board/dlgPosterOpeImage.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/messages/myMessages.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "seams/IMainWindow.h"

#include <vector>

namespace {

// The hourglass while a page is written, the old cursor back however the writing ends.
struct TPageFileCursor {
  TCursor old;
  TPageFileCursor() : old(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~TPageFileCursor() { Screen->SetCursor(old); }
  TPageFileCursor(const TPageFileCursor&) = delete;
  TPageFileCursor& operator=(const TPageFileCursor&) = delete;
};

bool HasShownStroke(const TWritingImage* Pen)
{
  return Pen && Pen->Pos() >= 0;
}

bool HasStoredStroke(TWritingImage* Pen)
{
  return Pen && Pen->Strokes()->Count() > 0;
}

}  // namespace

void TfrmDiaologue::WirePosterFiles()
{
  acImageSave->OnExecute = [this](TObject* s) { acImageSaveExecute(s); };
  acImageOpen->OnExecute = [this](TObject* s) { acImageOpenExecute(s); };
}

void TfrmDiaologue::acImageSaveExecute(TObject*)
{
  ShowPosterBar(false);
  TInOutImages* layer = CurrentImages();
  if (!layer || !PosterSheets)
    return;
  const bool pen = HasShownStroke(layer->BasePen) || HasShownStroke(layer->TopPen);
  AnsiString question = "表示されているページを保存します\r\n\r\n";
  if (pen)
    question += "\r\n\r\n------注意------------------------------\r\n\r\n"
                "ペン書きは イメージに変換して保存します";
  if (MyMessageDlg(question, mtConfirmation, TMsgDlgButtons() << mbYes << mbCancel) != mrYes)
    return;

  // The pen writing goes into the file as pictures: the base layer's behind every picture, the
  // top layer's above them. The layers keep their strokes.
  TSoundRotateImage* const oldTarget = layer->Target;
  std::vector<TInOutImage*> penImages;
  if (pen) {
    const int base = WritingToImage(layer->BasePen);
    if (base >= 0) {
      penImages.push_back(layer->Item(base));
      layer->SetTarget(layer->Item(base)->Image);
      layer->DoTargetSendToBack();
    }
    const int top = WritingToImage(layer->TopPen);
    if (top >= 0)
      penImages.push_back(layer->Item(top));
  }

  AnsiString file;
  bool savedPage = false;
  if (ChoosePosterPageFile(this, PosterPageFolder(), file)) {
    bool saved = false;
    {
      TPageFileCursor busy;
      const std::vector<int> pages{PosterSheets->ActiveIndex};
      saved = PosterSheets->SaveToFile(file, &pages);
      if (saved) {
        // The preview is what the screen shows: the poster drawn anew first.
        Sleep(30);
        if (TPoster* poster = CurrentPoster())
          poster->Repaint();
        Application->ProcessMessages();
        layer->SaveThumbnail(PosterPagePreview(file));
      }
    }
    if (saved)
      MyTimerMessageDlg("保存しました", mtInformation, TMsgDlgButtons() << mbOK, 3000);
    else
      MyMessageDlg("保存できませんでした", mtInformation, TMsgDlgButtons() << mbOK);
    savedPage = saved;
  }

  // The page looks as before: the pictures of the pen writing are set aside.
  for (TInOutImage* item : penImages) {
    if (layer->Target == item->Image)
      layer->SetTarget(oldTarget);
    item->SetPlace(2);
  }
  if (!penImages.empty())
    UpdatePosterActions();
  // Until its next change, closing loses nothing of the page.
  if (savedPage)
    PosterPageSaved(PosterSheets->ActiveIndex);
}

void TfrmDiaologue::acImageOpenExecute(TObject*)
{
  TOwnedPtr<TfrmPosterOpeImage> browser(NewForm<TfrmPosterOpeImage>(this));
  browser->TitleImages = Main ? Main->TitleImages() : nullptr;
  if (Monitor && Main)
    browser->SetBarsPicture(Main->PaperPicture("imGoldenMetaric"));
  browser->FillFolderTree();

  std::vector<AnsiString> files;
  if (browser->ShowModal() == mrOk) {
    TListItems* items = browser->lvPosterOpeImage->Items();
    for (int i = 0; i < items->Count(); ++i)
      if (items->Item(i)->Selected())
        files.push_back(IncludeTrailingBackslash(browser->CurrentFolder) + items->Item(i)->Caption() +
                        ".ptp");
  }
  TInOutImages* layer = CurrentImages();
  TPoster* poster = CurrentPoster();
  if (!files.empty() && layer && poster) {
    const bool content = poster->CardCount() > 0 || layer->PosterCount() > 0 ||
                         HasStoredStroke(layer->BasePen) || HasStoredStroke(layer->TopPen);
    int answer = mrYes;
    if (content) {
      answer = MyMessageDlg("現在の画面をクリアして 読み込みますか？", mtCustom,
                            TMsgDlgButtons() << mbYes << mbNo);
      if (answer == mrYes) {
        if (layer->BasePen)
          layer->BasePen->Clear();
        if (layer->TopPen)
          layer->TopPen->Clear();
        layer->Clear();
        poster->ClearPoster();
      } else if (answer == mrNo) {
        // A new page, switched to as a picked tab is: the old page lets go of its material, its
        // tray cards and the drops, and the new one becomes the active page.
        AddPosterPage();
        pcPoster->SetActivePage(pcPoster->Pages(PosterSheets->SheetCount() - 1));
        pcPosterChange(pcPoster);
      }
    }
    // The window's close box on the question opens nothing.
    if (answer == mrYes || answer == mrNo) {
      for (auto it = files.rbegin(); it != files.rend(); ++it)
        PosterSheets->LoadFromFile(*it);
      // The page holds what its files hold: closing it unchanged loses nothing.
      PosterPageSaved(PosterSheets->ActiveIndex);
      // The file's cards may be the page's first: the tray shows for those sent there.
      UpdatePosterTray();
    }
  }
  ShowPosterBar(false);
}
