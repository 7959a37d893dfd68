#pragma once
// The poster board's material store: the folders below the program folder's "voradezidid" folder
// (backgrounds, pictures, text files) and the titles of material discs, as a tree; the material a
// tree node stands for; the media and linked file a picture carries in its sidecar files; and the
// loading of a node's material into a page's material list.
#include "platform/text/AnsiString.h"

class IMainWindow;
class TInOutImages;
class TListBox;
class TScrollBox;
class TSoundRotateImage;
class TStringList;
class TTreeNode;
class TTreeView;
class TWinControl;

// Image numbers of the store's nodes in the main window's title images; the nodes are told apart
// by them.
enum TMaterialNodeImage {
  mniBackground = 38, mniBackgroundSel = 37,
  mniPicture = 31, mniPictureSel = 33,
  mniTextFolder = 155, mniTextFolderSel = 154,
  mniTextFile = 54, mniTextFileSel = 53,
  mniTitle = 10, mniTitleSel = 8,  // a material title and the "イメージ" root
  mniDisc = 34, mniDiscSel = 35,
};

extern const char* const kMaterialFolder;      // "voradezidid\"
extern const char* const kMaterialImagesRoot;  // "イメージ"

// ---- Sidecars -----------------------------------------------------------------------------------

// The path with its drive part (a drive letter and colon, or a network path's server and share)
// replaced by Drive ("E:"); a path without one is returned as it is.
AnsiString ReplaceDrivePart(const AnsiString& Path, const AnsiString& Drive);
// The file a picture's sidecar (".ptm" media, ".ptl" link) names, moved onto the program's drive;
// '' when the sidecar or the file it names is missing, when a ".ptm" names no sound or video,
// or when a ".ptl" names a program or script. Without a ".ptm", the same-name media.
AnsiString ReadSidecarPath(const AnsiString& PictureFile, const AnsiString& Extension);
// The first file beside the picture with its base name whose media kind is audio or video.
AnsiString FindSameNameMedia(const AnsiString& PictureFile);
// No image of the layer has exactly this picture file.
bool IsNewMaterialPicture(const TInOutImages* Images, const AnsiString& Path);

// ---- The tree -----------------------------------------------------------------------------------

// The node's path below its root: "\a\b" for "b" below "a"; '' for a root.
AnsiString MaterialNodePath(TTreeNode* Node);
// The root of the node (the node itself for a root).
TTreeNode* MaterialRootOf(TTreeNode* Node);
// Adds the folder's entries below Node (Folder ends in "\"): sub-folders as nodes with Image and
// SelectedImage (text folders as 155/154; material discs flatten theirs), text files of a text
// tree, and for Image 10 the titles of each "vcd.ini" found, each title's line (vcd.ini path "="
// title path) added to Titles with its node.
void AddMaterialFolderNodes(TTreeView* Tree, TTreeNode* Node, const AnsiString& Folder,
                            int SelectedImage, int Image, TStringList* Titles);
// The material discs below Folder (virtual discs whose folder name holds "素材集") under the root
// "イメージ", made on first need.
void AddMaterialDiscs(TTreeView* Tree, const AnsiString& Folder, TTreeNode*& Root,
                      TStringList* Titles);
// The whole tree: the roots "background", "pic", "text" and, when material discs exist,
// "イメージ"; sorted, every node expanded, the first selected.
void BuildMaterialTree(TTreeView* Tree, TStringList* Titles);
// The material source a node stands for: a picture folder's or text file's store path, a
// material title's line, or '' (the "text" and "イメージ" roots, discs).
AnsiString MaterialSourceOf(TTreeNode* Node, const TStringList* Titles);
// The store folder of a node's tree, absolute: the program folder + "voradezidid\background",
// "\pic" or "\text".
AnsiString MaterialRootFolder(TTreeNode* Node);
// A text file node's absolute path.
AnsiString MaterialTextFilePath(TTreeNode* Node);

// ---- Loading material ---------------------------------------------------------------------------

// Where LoadMaterial puts things and whom it asks.
struct TMaterialTargets {
  TInOutImages* Images = nullptr;
  TListBox* Texts = nullptr;         // lbCharactors
  TWinControl* Pictures = nullptr;   // sbCharactors
  TWinControl* ProgressOwner = nullptr;
  IMainWindow* Main = nullptr;
};

// Loads a material source into the material list (the store's images of the list freed first,
// the learner's own kept); nothing when Source equals Current, which then takes Source.
void LoadMaterial(const TMaterialTargets& To, AnsiString& Current, const AnsiString& Source);
// The non-blank lines of a text file; false when the file is missing or has none.
bool ReadMaterialLines(const AnsiString& File, TStringList& Lines);
// The images added for one picture folder (relative names stay relative); the count added.
int LoadMaterialPictures(const TMaterialTargets& To, const AnsiString& Folder);
// The images of a material title line; the count added.
int LoadMaterialTitle(const TMaterialTargets& To, const AnsiString& Line);
// Sidecars and background flag of one picture added from the store.
void SetMaterialAttachments(TSoundRotateImage* Image, bool Background);
