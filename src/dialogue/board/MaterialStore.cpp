/*
 * Turns the material folders and material discs into a tree, a tree node into a source string, and
 * a source string into entries of a page's material list. BuildMaterialTree fills the tree and,
 * for disc titles, a list tying each node to its "vcd.ini=title" line; MaterialSourceOf reads
 * both, so they must come from the same build. LoadMaterial then chooses by the source's extension
 * between a text file, a title and a picture folder. Pictures from folders get their sound and
 * link from sidecar files, those from titles get their sound from the card's track.
 */
#include "dialogue/board/MaterialStore.h"

#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/data/Compress.h"
#include "foundation/pictures/ImageFieldPicture.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/Bitmap.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"

#include <memory>

// Relative to the program folder, with the closing backslash that lets callers append "pic"
// directly. LoadMaterialPictures spells the folder out again in its background test, so the two
// must change together.
const char* const kMaterialFolder = "voradezidid\\";
const char* const kMaterialImagesRoot = "イメージ";

namespace {

const char* const kLoadingPictures = "画像を読み込んでいます";

bool IsMediaKind(const AnsiString& File)
{
  const AnsiString kind = MediaKindOfFile(File);
  return kind == "audio" || kind == "video";
}

// The first line of a text file, without its line end; false when there is none.
bool FirstLineOf(const AnsiString& File, AnsiString& Line)
{
  if (!FileExists(File))
    return false;
  TStringList lines;
  try {
    lines.LoadFromFile(File);
  } catch (const std::exception&) {
    return false;
  }
  // An empty file has no first line and gives false, while a file starting with a blank line gives
  // true and an empty Line.
  if (lines.Count() == 0)
    return false;
  Line = lines[0];
  return true;
}

// Ext must be lower case with its dot, as only Source is lowered. It also works on a title's line,
// whose extension is that of the last path: "C:\d\vcd.ini=C:\t\a.qvc" gives ".qvc".
bool EndsWithExt(const AnsiString& Source, const char* Ext)
{
  return LowerCase(ExtractFileExt(Source)) == Ext;
}

}  // namespace

// ---- Sidecars -----------------------------------------------------------------------------------

AnsiString ReplaceDrivePart(const AnsiString& Path, const AnsiString& Drive)
{
  const AnsiString part = ExtractFileDrive(Path);
  if (part.empty())
    return Path;
  // With Drive "E:", "C:\a\b.wav" becomes "E:\a\b.wav": the drive part is cut by its own length,
  // so a longer server and share go the same way.
  return Drive + Path.substr(part.size());
}

AnsiString ReadSidecarPath(const AnsiString& PictureFile, const AnsiString& Extension)
{
  const bool media = LowerCase(Extension) == ".ptm";
  AnsiString line;
  // A sidecar with a first line settles the matter: if that line is blank or its file is refused,
  // the result is empty and no same-name media is tried. A missing, unreadable or empty sidecar
  // falls through to the last line.
  if (FirstLineOf(ChangeFileExt(PictureFile, Extension), line)) {
    // Page files and shared material name files on the machine they were made on: the file is
    // looked for on the program's own drive, and only a sound or video plays as media, only a
    // document opens as a link.
    const AnsiString path = ReplaceDrivePart(Trim(line), ExtractFileDrive(ExeDir()));
    if (path.empty() || !FileExists(path))
      return AnsiString();
    if (media ? !IsMediaKind(path) : IsProgramFile(path))
      return AnsiString();
    return path;
  }
  return media ? FindSameNameMedia(PictureFile) : AnsiString();
}

AnsiString FindSameNameMedia(const AnsiString& PictureFile)
{
  const AnsiString folder = ExtractFilePath(PictureFile);
  const AnsiString base = ChangeFileExt(ExtractFileName(PictureFile), "");
  for (const TSearchRec& f : WalkEntries(folder, base + ".*", faAnyFile & ~faDirectory)) {
    // The pattern can match too much: for base "cat", "cat.*" also finds "cat.old.wav", whose name
    // without extension is "cat.old", and this test drops it.
    if (!SameFileName(ChangeFileExt(f.Name, ""), base))
      continue;
    if (IsMediaKind(f.Name))
      return folder + f.Name;
  }
  return AnsiString();
}

bool IsNewMaterialPicture(const TInOutImages* Images, const AnsiString& Path)
{
  // Compares the path text exactly, so the same file written in other letter case counts as new.
  // Entries without an image are passed over.
  for (const TInOutImage* i : Images->Items)
    if (i->Image && i->Image->SourceFile == Path)
      return false;
  return true;
}

// ---- The tree -----------------------------------------------------------------------------------

AnsiString MaterialNodePath(TTreeNode* Node)
{
  AnsiString path;
  // Stops at the node that has no parent, so the root's own text is left out; callers put the
  // store folder's name in front instead. A null node gives an empty path.
  for (TTreeNode* n = Node; n && n->Parent(); n = n->Parent())
    path = "\\" + n->Text() + path;
  return path;
}

TTreeNode* MaterialRootOf(TTreeNode* Node)
{
  TTreeNode* n = Node;
  while (n && n->Parent())
    n = n->Parent();
  return n;
}

// Image is both the picture shown and the mode of the walk: text file, title, or plain folders. In
// the background and picture trees only folders become nodes; their files are read later by
// LoadMaterialPictures.
void AddMaterialFolderNodes(TTreeView* Tree, TTreeNode* Node, const AnsiString& Folder,
                            int SelectedImage, int Image, TStringList* Titles)
{
  TTreeNodes* nodes = Tree->Items();
  for (const TSearchRec& f : WalkEntries(Folder, "*.*", faAnyFile)) {
    if (f.Attr & faDirectory) {
      if (Image == mniTitle) {
        // Passes the same Node down while the folder grows, so discs found at any depth hang
        // directly below it.
        AddMaterialFolderNodes(Tree, Node, Folder + f.Name + "\\", SelectedImage, Image, Titles);
        continue;
      }
      TTreeNode* child = nodes->AddChild(Node, f.Name);
      child->SetImageIndex(Image == mniTextFile ? mniTextFolder : Image);
      child->SetSelectedIndex(Image == mniTextFile ? mniTextFolderSel : SelectedImage);
      // Image goes down unchanged although text folders show another picture; otherwise the text
      // files inside them would no longer be recognised.
      AddMaterialFolderNodes(Tree, child, Folder + f.Name + "\\", SelectedImage, Image, Titles);
      continue;
    }
    if (Image == mniTextFile && EndsWithExt(f.Name, ".txt")) {
      // The extension is dropped for display; MaterialSourceOf and MaterialTextFilePath put ".txt"
      // back, so the node text must remain the file's base name.
      TTreeNode* child = nodes->AddChild(Node, ChangeFileExt(f.Name, ""));
      child->SetImageIndex(mniTextFile);
      child->SetSelectedIndex(mniTextFileSel);
    } else if (Image == mniTitle && SameText(f.Name, "vcd.ini")) {
      const AnsiString ini = Folder + f.Name;
      TCompressStringList lines;
      try {
        lines.LoadFromFile(ini);
      } catch (const std::exception&) {
        // An unreadable vcd.ini costs only its own disc; the walk goes on with the next entry.
        continue;
      }
      // The titles lie in a folder worked out from the disc's code, not beside vcd.ini. A disc
      // whose titles folder is unknown or absent gets no node.
      const AnsiString titles =
          DiscTitlesPath(ExeDir(), ReadSectionValue(&lines, "system", "code"));
      if (titles.empty() || !DirectoryExists(titles))
        continue;
      // The closing backslash must go first, or the file name part would be empty: "D:\vcd\A\" has
      // to yield "A".
      TTreeNode* disc = nodes->AddChild(Node, ExtractFileName(ExcludeTrailingBackslash(Folder)));
      disc->SetImageIndex(mniDisc);
      disc->SetSelectedIndex(mniDiscSel);
      const AnsiString dir = IncludeTrailingBackslash(titles);
      for (const TSearchRec& t : WalkEntries(dir, "*.qvc", faAnyFile & ~faDirectory)) {
        if (!EndsWithExt(t.Name, ".qvc"))
          continue;
        TTreeNode* title = nodes->AddChild(disc, VolFileTitleOf(dir + t.Name));
        title->SetImageIndex(mniTitle);
        title->SetSelectedIndex(mniTitleSel);
        if (Titles)
          Titles->AddObject(ini + "=" + dir + t.Name, title);
      }
    }
  }
}

// Root is passed by reference through the recursion, so the first material disc makes it and all
// later ones share it.
void AddMaterialDiscs(TTreeView* Tree, const AnsiString& Folder, TTreeNode*& Root,
                      TStringList* Titles)
{
  const AnsiString dir = IncludeTrailingBackslash(Folder);
  if (FileExists(dir + "vcd.ini")) {
    if (PosIgnoreCase("素材集", ExtractFileName(ExcludeTrailingBackslash(Folder))) > 0) {
      if (!Root) {
        Root = Tree->Items()->Add(nullptr, kMaterialImagesRoot);
        Root->SetImageIndex(mniTitle);
        Root->SetSelectedIndex(mniTitleSel);
      }
      AddMaterialFolderNodes(Tree, Root, dir, mniTitleSel, mniTitle, Titles);
    }
    // A folder with a vcd.ini is a disc and ends the descent here, whether or not its name marks
    // it as material.
    return;
  }
  for (const TSearchRec& f : WalkEntries(dir, "*.*", faDirectory))
    if (f.Attr & faDirectory)
      AddMaterialDiscs(Tree, dir + f.Name, Root, Titles);
}

void BuildMaterialTree(TTreeView* Tree, TStringList* Titles)
{
  TTreeNodes* nodes = Tree->Items();
  nodes->BeginUpdate();
  // The title lines hold pointers to these nodes, so both are cleared together and no line is left
  // pointing at a freed node.
  nodes->Clear();
  if (Titles)
    Titles->Clear();
  const AnsiString store = ExeDir() + kMaterialFolder;
  // The selected image comes before the normal one, in the table as in the initialisers.
  struct Root {
    const char* name;
    int selected, image;
  } roots[] = {{"background", mniBackgroundSel, mniBackground},
               {"pic", mniPictureSel, mniPicture},
               {"text", mniTextFileSel, mniTextFile}};
  for (const Root& r : roots) {
    TTreeNode* root = nodes->Add(nullptr, r.name);
    // The text root looks like a folder, yet its entry carries the text file image because the
    // walk below takes that as its mode.
    const bool text = r.image == mniTextFile;
    root->SetImageIndex(text ? mniTextFolder : r.image);
    root->SetSelectedIndex(text ? mniTextFolderSel : r.selected);
    AddMaterialFolderNodes(Tree, root, store + r.name + "\\", r.selected, r.image, Titles);
  }
  // Stays null, and the tree without this root, unless a material disc is found.
  TTreeNode* images = nullptr;
  AddMaterialDiscs(Tree, ExeDir() + "vcd", images, Titles);
  Tree->AlphaSort(true);
  for (int i = 0; i < nodes->RootCount(); ++i)
    nodes->Root(i)->Expand(true);
  nodes->EndUpdate();
  if (nodes->GetFirstNode())
    Tree->SetSelected(nodes->GetFirstNode());
}

// Decides by image number, since node texts are free folder names. For "cats" below "animals" in
// the "pic" tree the result is "voradezidid\pic\animals\cats". Text folders and discs reach the
// default and give an empty source.
AnsiString MaterialSourceOf(TTreeNode* Node, const TStringList* Titles)
{
  if (!Node)
    return AnsiString();
  const AnsiString store(kMaterialFolder);
  // Roots are answered before the switch because the "イメージ" root carries the title image too, and
  // would otherwise be looked up as a title.
  if (!Node->Parent()) {
    if (Node->Text() == "background")
      return store + "background";
    if (Node->Text() == "pic")
      return store + "pic";
    return AnsiString();
  }
  switch (Node->ImageIndex()) {
  case mniTitle: {
    // A node missing from the list, or no list at all, gives an empty source.
    const int k = Titles ? Titles->IndexOfObject(Node) : -1;
    return k >= 0 ? (*Titles)[k] : AnsiString();
  }
  case mniTextFile:
    return store + "text" + MaterialNodePath(Node) + ".txt";
  case mniPicture:
    return store + "pic" + MaterialNodePath(Node);
  case mniBackground:
    return store + "background" + MaterialNodePath(Node);
  default:
    return AnsiString();
  }
}

AnsiString MaterialRootFolder(TTreeNode* Node)
{
  TTreeNode* root = MaterialRootOf(Node);
  const AnsiString name = root ? root->Text() : AnsiString();
  // Everything that is not "background" or "text" falls to "pic", including a null node and the
  // "イメージ" root.
  const char* sub = name == "background" ? "background" : name == "text" ? "text" : "pic";
  return ExeDir() + kMaterialFolder + sub;
}

AnsiString MaterialTextFilePath(TTreeNode* Node)
{
  return AbsolutePathFrom(AnsiString(kMaterialFolder) + "text" + MaterialNodePath(Node) + ".txt",
                          ExeDir());
}

// ---- Loading material ---------------------------------------------------------------------------

bool ReadMaterialLines(const AnsiString& File, TStringList& Lines)
{
  // Cleared before any check, so a failure leaves Lines empty and not filled with the previous
  // file.
  Lines.Clear();
  if (!FileExists(File))
    return false;
  TStringList all;
  try {
    all.LoadFromFile(File);
  } catch (const std::exception&) {
    return false;
  }
  // Blank lines are dropped, but the kept ones go in untrimmed, with their indentation.
  for (int i = 0; i < all.Count(); ++i)
    if (!TrimBlanks(all[i]).empty())
      Lines.Add(all[i]);
  return Lines.Count() > 0;
}

// SourceFile must already be set, since both sidecar names come from it: "a\cat.bmp" looks for
// "a\cat.ptm" and "a\cat.ptl". With Background false the image's flag is left untouched.
void SetMaterialAttachments(TSoundRotateImage* Image, bool Background)
{
  Image->SoundFile = ReadSidecarPath(Image->SourceFile, ".ptm");
  Image->SoundStart = 0;
  Image->SoundEnd = 0;
  Image->LinkAppliFile = ReadSidecarPath(Image->SourceFile, ".ptl");
  if (Background)
    Image->SetIsBackground(true);
}

int LoadMaterialPictures(const TMaterialTargets& To, const AnsiString& Folder)
{
  // The names are gathered first so that the progress window can be given its total before loading
  // starts.
  std::vector<AnsiString> files;
  const AnsiString dir = IncludeTrailingBackslash(Folder);
  for (const TSearchRec& f : WalkEntries(dir, "*.*", faAnyFile & ~faDirectory)) {
    const AnsiString ext = LowerCase(ExtractFileExt(f.Name));
    if (ext == ".bmp" || ext == ".jpg" || ext == ".gif")
      files.push_back(dir + f.Name);
  }
  // Told by the path alone, ignoring letter case, so it holds for sub-folders and for relative and
  // absolute paths alike.
  const bool background = PosIgnoreCase("voradezidid\\background", Folder) > 0;
  TProgressForm* progress = nullptr;
  ShowProgressWindow(progress, kLoadingPictures, static_cast<int>(files.size()), false,
                     To.ProgressOwner);
  int added = 0;
  try {
    for (const AnsiString& file : files) {
      StepProgressBar(progress);
      // A thumbnail keeps its file's bytes, not its pixels, until it goes onto the poster.
      const int k = To.Images->AddImageFromFile(file, true);
      // A file that gives no image is skipped and left out of the count, though its progress step
      // is already taken.
      if (k < 0)
        continue;
      TInOutImage* item = To.Images->Item(k);
      // Marks the entry as store material, the kind LoadMaterial clears before it loads another
      // source.
      item->FromStore = true;
      item->Image->SetCaption(ChangeFileExt(ExtractFileName(file), ""));
      SetMaterialAttachments(item->Image, background);
      item->Image->ReleaseSource();
      ++added;
    }
  } catch (...) {
    // The progress window must be closed on this path too; the exception then goes on to
    // LoadMaterial, which ends its update block.
    CloseProgressWindow(progress);
    throw;
  }
  CloseProgressWindow(progress);
  return added;
}

int LoadMaterialTitle(const TMaterialTargets& To, const AnsiString& Line)
{
  AnsiString ini, titleFile;
  // Line is "vcd.ini path=title path", as AddMaterialFolderNodes writes it; without the "="
  // nothing is loaded.
  if (!SplitAt(Line, "=", ini, titleFile))
    return 0;
  IMainWindow* main = To.Main;
  // Whether the title belongs to the disc open in the main window: then its media are the main
  // window's track list, else the material disc's own files section.
  bool openDisc = false;
  if (main) {
    const AnsiString vcdRoot =
        IncludeTrailingBackslash(main->VirtualCDPath("", main->CurrentDriveLetter()));
    const AnsiString discDir = ExtractFileDir(ini);
    // With the root "D:\app\vcd\" and the disc "D:\app\vcd\A", the rest is "A", tried as "\A" and
    // as "A" because the open disc's folder may be written either way. The length test makes sure
    // that something is left after the root is cut off.
    if (!main->CurrentDiscFolder().empty() && discDir.size() > vcdRoot.size() &&
        SameFileName(discDir.substr(0, vcdRoot.size()), vcdRoot))
      openDisc = SameFileName("\\" + discDir.substr(vcdRoot.size()), main->CurrentDiscFolder()) ||
                 SameFileName(discDir.substr(vcdRoot.size()), main->CurrentDiscFolder());
  }
  std::unique_ptr<TPlayPackage> title(new TPlayPackage);
  // Returns before the progress window exists, so there is nothing to close.
  if (!title->LoadFromFile(titleFile, false, main ? main->SelectedDriveStateValue() : 3))
    return 0;
  const AnsiString titleDir = ExtractFilePath(titleFile);
  TProgressForm* progress = nullptr;
  const int count = title->Cards.GetCount();
  ShowProgressWindow(progress, kLoadingPictures, count, false, To.ProgressOwner);
  int added = 0;
  try {
    for (int n = 0; n < count; ++n) {
      StepProgressBar(progress);
      TPlayCardItem item;
      title->Cards.Get(n, item);
      if (item.Picture.empty())
        continue;
      const AnsiString picture =
          main ? main->FindPictureFile(item.Picture, titleDir)
               : AbsolutePathFrom(item.Picture, titleDir);
      // The first card with a picture wins: later cards naming a file already in the list are
      // skipped, along with their sound range and caption.
      if (picture.empty() || !IsNewMaterialPicture(To.Images, picture))
        continue;
      // The low byte of the start position is the track number: 0x0203 gives 3.
      const int number = item.StartPos & 0xFF;
      const AnsiString media = openDisc ? (main ? main->TrackMediaFile(number) : AnsiString())
                                        : MediaFileOfDataFile(ini, number);
      const AnsiString fieldTag = GetCommaTextValue(item.DataText, "IFF");
      int k = -1;
      if (!fieldTag.empty()) {
        // The field file is looked up from the picture's folder, which may differ from the
        // title's.
        const AnsiString fieldFile = AbsolutePathFrom(fieldTag, ExtractFilePath(picture));
        // A missing or non-numeric IFI becomes -1, and the whole picture is then added.
        const int field = StrToIntDef(GetCommaTextValue(item.DataText, "IFI"), -1);
        if (field >= 0) {
          TBitmap cut;
          LoadFieldPicture(&cut, picture, fieldFile, -2, field);
          // An empty cut leaves k at -1, so the card is dropped; the whole picture is not used in
          // its place.
          if (cut.Width() > 0 && cut.Height() > 0) {
            cut.SetTransparent(true);
            k = To.Images->AddImageFromBitmap(&cut);
          }
        } else {
          k = To.Images->AddImageFromFile(picture);
        }
      } else {
        k = To.Images->AddImageFromFile(picture);
      }
      if (k < 0)
        continue;
      TInOutImage* entry = To.Images->Item(k);
      entry->FromStore = true;
      TSoundRotateImage* image = entry->Image;
      image->SoundFile = media;
      image->SoundStart = title->Cards.GetStartValue(n);
      image->SoundEnd = title->Cards.GetEndValue(n);
      image->SetCaption(title->Cards.GetRangeText(n));
      image->SetTransparent(true);
      // The source bitmap may be absent, so it is tested before it gets the same setting.
      if (image->BmpSrc())
        image->BmpSrc()->SetTransparent(true);
      ++added;
    }
  } catch (...) {
    CloseProgressWindow(progress);
    throw;
  }
  CloseProgressWindow(progress);
  return added;
}

void LoadMaterial(const TMaterialTargets& To, AnsiString& Current, const AnsiString& Source)
{
  // To load the same source again, a caller has to change Current first.
  if (Source == Current)
    return;
  Current = Source;
  bool textMode = false;
  // Paired with an EndUpdate on both the normal and the exception path; missing one would leave
  // the list in its update state.
  To.Images->BeginUpdate();
  To.Images->DeleteMaterialImages();
  try {
    // An empty source loads nothing: the old store images are gone and the picture side is shown.
    if (!Source.empty()) {
      if (EndsWithExt(Source, ".txt")) {
        textMode = true;
        TStringList lines;
        if (To.Texts && ReadMaterialLines(AbsolutePathFrom(Source, ExeDir()), lines))
          To.Texts->Items()->Assign(lines);
      } else if (EndsWithExt(Source, ".qvc")) {
        if (Source.find('=') != AnsiString::npos)
          LoadMaterialTitle(To, Source);
      } else {
        LoadMaterialPictures(To, Source);
      }
    }
  } catch (...) {
    To.Images->EndUpdate();
    throw;
  }
  // Exactly one of the two controls ends up visible and enabled; either may be null and is then
  // passed over.
  if (To.Texts) {
    To.Texts->SetVisible(textMode);
    To.Texts->SetEnabled(textMode);
  }
  if (To.Pictures) {
    To.Pictures->SetVisible(!textMode);
    To.Pictures->SetEnabled(!textMode);
  }
  To.Images->EndUpdate();
}
