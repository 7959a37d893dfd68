#pragma once
// The page browser of the poster board: the folders of the page folder as a tree, the page files
// of the chosen folder as thumbnails, and the tools that keep them in order (new, renamed, moved
// and deleted folders; page files renamed, moved and deleted with their previews). The poster
// board shows it modally to open page files and reads the chosen items and their folder back.
#include "platform/ui/Forms.h"

#include <memory>

class TBitmap;
class TCoolBar;
class TImageList;
class TListItem;
class TListView;
class TSplitter;
class TToolBar;
class TToolButton;
class TTreeNode;
class TTreeView;

class TfrmPosterOpeImage : public TForm {
public:
  explicit TfrmPosterOpeImage(TComponent* AOwner);
  ~TfrmPosterOpeImage() override;

  TCoolBar* CoolBar1 = nullptr;
  TToolBar* ToolBar7 = nullptr;
  TToolButton* ToolButton140 = nullptr;
  TToolButton* ToolButton139 = nullptr;
  TToolButton* tbPosterOpeImgOpen = nullptr;
  TToolButton* tbPosterOpeImgDel = nullptr;
  TCoolBar* CoolBar2 = nullptr;
  TToolBar* ToolBar16 = nullptr;
  TToolButton* ToolButton141 = nullptr;
  TTreeView* tvPosterOpeImage = nullptr;
  TSplitter* Splitter1 = nullptr;
  TListView* lvPosterOpeImage = nullptr;
  TImageList* ilPosterOpeImage = nullptr;

  // The folder whose page files the list shows; empty at first.
  AnsiString CurrentFolder;
  // The page folder the tree's root stands for (the program's own one unless a caller says
  // otherwise before the tree is filled).
  AnsiString PageFolder;
  // The main window's title images the folder nodes draw from, and its golden metal picture for
  // the cool bars (none when the monitor window is not there); set before the form is shown.
  TImageList* TitleImages = nullptr;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  // The cool bars' background picture (nullptr: none).
  void SetBarsPicture(const TBitmap* Picture);
  // The tree anew: the root "home" and every sub-folder of the page folder, expanded; the list
  // empty (CurrentFolder empty), then the page folder's files.
  void FillFolderTree();
  AnsiString NodeFolder(TTreeNode* Node) const;
  void ShowFolder(const AnsiString& Folder);

  void tvPosterOpeImageClick(TObject* Sender);
  void tvPosterOpeImageChange(TObject* Sender, TTreeNode* Node);
  void lvPosterOpeImageSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  void tbPosterOpeImgOpenClick(TObject* Sender);
  void lvPosterOpeImageDblClick(TObject* Sender);
  void ToolButton141Click(TObject* Sender);
  void FormMouseWheel(bool Down, const TPoint& MousePos, bool& Handled);
  void ToolButton140Click(TObject* Sender);
  void ToolButton139Click(TObject* Sender);
  void tbPosterOpeImgDelClick(TObject* Sender);
  void tvPosterOpeImageEditing(TObject* Sender, TTreeNode* Node, bool& AllowEdit);
  void tvPosterOpeImageEdited(TObject* Sender, TTreeNode* Node, AnsiString& S);
  void lvPosterOpeImageEdited(TObject* Sender, TListItem* Item, AnsiString& S);
  void tvPosterOpeImageDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                                bool& Accept);
  void tvPosterOpeImageDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  // The drop itself, onto a node: the selected page files of the list, or the tree's selected
  // folder, move into the node's folder.
  void DropOnNode(TObject* Source, TTreeNode* Target);

private:
  void UpdateFileButtons();
  std::unique_ptr<TImageList> thumbnails_;
};
