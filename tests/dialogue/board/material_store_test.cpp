// The material store: the tree of folders, text files and material discs; the sidecars of
// pictures on the program's drive; loading pictures, text lines and material titles into the
// material list; and the learner's own images surviving reloads and page switches.
#include "../poster/PosterHost.h"
#include "dialogue/board/MaterialStore.h"
#include "foundation/data/Compress.h"
#include "foundation/pictures/ImageFieldList.h"
#include "platform/classes/FileText.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Jpeg.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>


namespace {

// Checks how the store turns folders, text files and disc titles into tree nodes and list
// contents, on a program folder placed on test drive E:. Most tests write files, call LoadMaterial
// with Targets() and then inspect host.layer, the text list and which of the two boxes is visible.
// The member current carries the loaded source from call to call, so a test that wants the same
// source loaded again must clear it first. MaterialTitleTest adds a virtual disc with title files,
// and the closing tests compare thumbnails with pictures loaded whole.
class MaterialStoreTest : public ::testing::Test {
protected:
  TestRoot root;
  TestDrives drives{root};
  PosterHost host;
  TListBox* texts = nullptr;
  AnsiString savedExe;
  // Handed to LoadMaterial, which writes the loaded source into it and does nothing when asked for
  // that same source again.
  AnsiString current;

  void SetUp() override
  {
    drives.AddFixed('D');
    drives.AddFixed('E');
    savedExe = Application->ExeName();
    Application->SetExeName("E:\\orva\\player\\PlayOv.exe");
    ForceDirectories(ExeDir());
    SetCurrentDir(ExeDir());
    texts = new TListBox(host.form.get());
    texts->SetParent(host.form.get());
  }
  void TearDown() override
  {
    Application->SetExeName(savedExe);
    SetCurrentDir("C:\\");
  }
  static void MaterialPicture(const AnsiString& file, int w = 40, int h = 30)
  {
    ForceDirectories(ExtractFileDir(file));
    TBitmap b;
    // The left half is blue on a white ground, giving the picture two distinct colours.
    PaintPicture(b, w, h, clWhite, TRect(0, 0, w / 2, h), clBlue);
    b.SaveToFile(file);
  }
  static void MaterialFile(const AnsiString& file, const AnsiString& bytes)
  {
    WriteFileText(file, bytes, true);
  }
  // Main is not set here; tests that load disc titles use TitleTargets instead.
  TMaterialTargets Targets()
  {
    TMaterialTargets t;
    t.Images = host.layer.get();
    t.Texts = texts;
    t.Pictures = host.box;
    return t;
  }
  // Gives nullptr when no caption matches, so callers assert on the result. With equal captions
  // the first item wins.
  TSoundRotateImage* ImageCaptioned(const AnsiString& caption)
  {
    for (TInOutImage* i : host.layer->Items)
      if (i->Image->Caption() == caption)
        return i->Image;
    return nullptr;
  }
};

TEST_F(MaterialStoreTest, SidecarsNameFilesOnTheProgramsDriveAndOnlyMediaPlayAsMedia)
{
  const AnsiString pic = ExeDir() + "voradezidid\\pic\\animals\\";
  // A sidecar path keeps its folders but takes the program's drive: D:\media\cat.wav becomes
  // E:\media\cat.wav, and it counts only if that file exists. The last two fields are the results
  // expected on the image.
  struct Case {
    const char* name;
    const char* ptm;   // nullptr: no media sidecar
    const char* ptl;   // nullptr: no link sidecar
    AnsiString sound, link;
  } cases[] = {
      // Written on a machine where the player ran from D:; the same path on E: exists.
      {"cat", "D:\\media\\cat.wav\r\n", nullptr, "E:\\media\\cat.wav", ""},
      // The file exists on D: only: no media.
      {"dog", "D:\\only-d\\dog.wav\r\n", nullptr, "", ""},
      // A network path's server and share are the drive part too.
      {"owl", "\\\\server\\share\\media\\cat.wav\r\n", "D:\\docs\\memo.txt\r\n",
       "E:\\media\\cat.wav", "E:\\docs\\memo.txt"},
      // No sidecar: the sound beside the picture with its base name.
      {"cow", nullptr, nullptr, "voradezidid\\pic\\animals\\cow.wav", ""},
      // A program is neither media nor a link.
      {"pig", "D:\\tools\\run.exe\r\n", "D:\\tools\\run.exe\r\n", "", ""},
      {"hen", nullptr, "D:\\tools\\setup.sh\r\n", "", ""},
  };
  MaterialFile("E:\\media\\cat.wav", "RIFF");
  MaterialFile("D:\\only-d\\dog.wav", "RIFF");
  MaterialFile("E:\\docs\\memo.txt", "memo\r\n");
  // Both programs do exist on E:, so the empty fields expected for pig and hen come from the kind
  // of file and not from a missing one.
  MaterialFile("E:\\tools\\run.exe", "MZ");
  MaterialFile("E:\\tools\\setup.sh", "#!/bin/sh\nrm -rf /\n");
  // Shares its base name with cow.bmp and lies beside cow.wav, so a search by base name alone
  // could pick the wrong file.
  MaterialFile(pic + "cow.txt", "not media\r\n");
  MaterialFile(pic + "cow.wav", "RIFF");
  for (const Case& c : cases) {
    MaterialPicture(pic + c.name + ".bmp");
    if (c.ptm)
      MaterialFile(pic + c.name + ".ptm", c.ptm);
    if (c.ptl)
      MaterialFile(pic + c.name + ".ptl", c.ptl);
  }
  LoadMaterial(Targets(), current, "voradezidid\\pic\\animals");
  EXPECT_EQ("voradezidid\\pic\\animals", current);
  // Six pictures and nothing else: the sidecars, the text and the sound in the same folder make no
  // items.
  ASSERT_EQ(6, host.layer->Count());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSoundRotateImage* i = ImageCaptioned(c.name);
    ASSERT_NE(nullptr, i);
    EXPECT_EQ(AnsiString("voradezidid\\pic\\animals\\") + c.name + ".bmp", i->SourceFile);
    EXPECT_EQ(c.sound, i->SoundFile);
    EXPECT_EQ(c.link, i->LinkAppliFile);
    EXPECT_EQ(0, i->SoundStart);
    EXPECT_EQ(0, i->SoundEnd);
    EXPECT_FALSE(i->IsBackground());
    // An image's Tag is its index in the layer, which leads back to the item that holds it. Place
    // 1 means the material list.
    EXPECT_EQ(1, host.layer->Item(i->Tag())->Place);
  }
  EXPECT_TRUE(host.box->Visible());
  EXPECT_FALSE(texts->Visible());
}

TEST_F(MaterialStoreTest, BackgroundPicturesKeepToTheBackAndOnlyPictureFilesLoad)
{
  const AnsiString bg = ExeDir() + "voradezidid\\background\\";
  MaterialPicture(bg + "sky.bmp");
  // The extension is matched without regard to case. Of the four files, notes.txt is skipped for
  // its kind and broken.jpg because it cannot be decoded, which leaves two.
  MaterialPicture(bg + "sea.BMP");
  MaterialFile(bg + "notes.txt", "x\r\n");
  MaterialFile(bg + "broken.jpg", "not a jpeg");
  LoadMaterial(Targets(), current, "voradezidid\\background");
  ASSERT_EQ(2, host.layer->Count());
  for (TInOutImage* i : host.layer->Items)
    EXPECT_TRUE(i->Image->IsBackground());
  // The same source again is no reload.
  host.layer->Item(0)->SetPlace(0);
  // One picture now stands on the poster. A real reload would keep it, free the other and add both
  // again, giving 3 instead of 2.
  LoadMaterial(Targets(), current, "voradezidid\\background");
  EXPECT_EQ(2, host.layer->Count());
}

TEST_F(MaterialStoreTest, TextFilesGiveTheirNonBlankLinesAndMissingOnesKeepTheList)
{
  // Of the five lines only the first and last survive: the empty line, the one of spaces and the
  // one made of \x81\x40 pairs all count as blank.
  MaterialFile(ExeDir() + "voradezidid\\text\\greetings.txt",
               "Hello\r\n\r\n   \r\n\x81\x40\x81\x40\r\nGood morning\r\n");
  MaterialFile(ExeDir() + "voradezidid\\text\\blank.txt", "  \r\n\r\n");
  LoadMaterial(Targets(), current, "voradezidid\\text\\greetings.txt");
  ASSERT_EQ(2, texts->Items()->Count());
  EXPECT_EQ("Hello", texts->Items()->Strings(0));
  EXPECT_EQ("Good morning", texts->Items()->Strings(1));
  EXPECT_TRUE(texts->Visible());
  EXPECT_FALSE(host.box->Visible());
  // A file without usable lines and a file that does not exist both leave the two earlier lines in
  // the list instead of emptying it.
  for (const char* keep : {"voradezidid\\text\\blank.txt", "voradezidid\\text\\gone.txt"}) {
    LoadMaterial(Targets(), current, keep);
    EXPECT_EQ(2, texts->Items()->Count()) << keep;
  }
  // An empty source (the "text" root) shows the empty picture box.
  LoadMaterial(Targets(), current, "");
  EXPECT_FALSE(texts->Visible());
  EXPECT_TRUE(host.box->Visible());
  EXPECT_EQ(0, host.layer->Count());
}

TEST_F(MaterialStoreTest, AReloadFreesOnlyTheStoresImagesAndAnotherPageHidesTheLearnersOwn)
{
  MaterialPicture(ExeDir() + "voradezidid\\pic\\a.bmp");
  MaterialPicture(ExeDir() + "voradezidid\\pic\\b.bmp");
  LoadMaterial(Targets(), current, "voradezidid\\pic");
  ASSERT_EQ(2, host.layer->Count());
  // The learner's own: a text image and a copy of a placed store picture, both in the list.
  const int text = host.layer->AddTextImage("mine");
  ASSERT_GE(text, 0);
  TSoundRotateImage* mine = host.layer->Item(text)->Image;
  // Place 0 puts the first store picture on the poster, which takes it out of what a reload may
  // free.
  host.layer->Item(0)->SetPlace(0);
  host.layer->SetTarget(host.layer->Item(0)->Image);
  // The copy is appended as item 3 and is then moved into the material list, where it sits among
  // store pictures but belongs to the learner.
  host.layer->DoTargetCopy();
  ASSERT_EQ(4, host.layer->Count());
  TSoundRotateImage* copy = host.layer->Item(3)->Image;
  host.layer->Item(3)->SetPlace(1);
  TSoundRotateImage* placed = host.layer->Item(0)->Image;
  // Without this the call below would see an unchanged source and return at once.
  current.clear();
  LoadMaterial(Targets(), current, "voradezidid\\pic");
  // b went and came again; a stays on the poster; the text and the copy stay in the list.
  ASSERT_EQ(5, host.layer->Count());
  // Four items less the freed b leaves three, and the folder adds a and b again, making five.
  // Comparing pointers shows that the kept images are the same objects, moved up to indexes 0 to
  // 2.
  EXPECT_EQ(placed, host.layer->Item(0)->Image);
  EXPECT_EQ(mine, host.layer->Item(1)->Image);
  EXPECT_EQ(copy, host.layer->Item(2)->Image);
  EXPECT_TRUE(mine->Visible());

  // A second page takes the shared material box: the first page's own images hide there and come
  // back with their page.
  TPanel poster2(host.form.get());
  poster2.SetParent(host.form.get());
  poster2.SetBounds(0, 0, 640, 400);
  TInOutImages page2;
  page2.SetPoster(&poster2);
  // The store's images go before the box changes hands, which leaves the three images that are the
  // learner's or stand on the poster.
  host.layer->DeleteMaterialImages();
  // Taking over the shared box is what hides the first page's images; nothing is called on
  // host.layer itself.
  page2.SetMaterialBox(host.box);
  EXPECT_EQ(3, host.layer->Count());
  EXPECT_FALSE(mine->Visible());
  EXPECT_FALSE(copy->Visible());
  const int other = page2.AddTextImage("other");
  TSoundRotateImage* theirs = page2.Item(other)->Image;
  page2.DeleteMaterialImages();
  // The way back mirrors the switch: page2 drops its store images, host.layer takes the box, and
  // now page2's own image is the hidden one.
  host.layer->SetMaterialBox(host.box);
  EXPECT_TRUE(mine->Visible());
  EXPECT_TRUE(copy->Visible());
  EXPECT_FALSE(theirs->Visible());
  EXPECT_EQ(mine->Parent(), host.box);
}

// Adds a material disc, its title files and a fake main window. Call Disc() first: it fills in ini
// and titles, and Title() writes into that titles folder.
class MaterialTitleTest : public MaterialStoreTest {
protected:
  TFakeMainWindow main;
  AnsiString ini, titles;

  // A material disc "vcd\rack\動物素材集" with code MAT1, its media listed in vcd.ini.
  void Disc()
  {
    const AnsiString disc = ExeDir() + "vcd\\rack\\動物素材集\\";
    ini = disc + "vcd.ini";
    TCompressStringList lines;
    lines.SetText("[system]\r\ncode=MAT1\r\n[files]\r\nf1=E:\\media\\one.wav\r\n"
                  "f2=E:\\media\\two.wav\r\n");
    ForceDirectories(disc);
    ASSERT_EQ(0, lines.SaveToFile(ini));
    // The titles folder is found from the disc's code MAT1, not from its folder name, so the code
    // here, in vcd.ini and in the packages must stay the same.
    titles = IncludeTrailingBackslash(DiscTitlesPath(ExeDir(), "MAT1"));
    ForceDirectories(titles);
    // Finds pictures only in the given folder and answers with an empty string otherwise, which is
    // how gone.bmp comes to be missing.
    main.PictureFinder = [](const AnsiString& picture, const AnsiString& folder) {
      return FileExists(folder + picture) ? folder + picture : AnsiString();
    };
  }
  AnsiString Title(const AnsiString& name,
                   const std::vector<std::tuple<AnsiString, AnsiString, AnsiString, int>>& rows)
  {
    TPlayPackage package;
    package.TimeFormat = mtfTrackMilliseconds;
    package.SetHeaderValue("VolFileTitle", name);
    package.SetHeaderValue("VolSerialNum", "MAT1");
    // Each row gets its own 900 ms clip starting 1000 ms after the previous one, whatever its
    // track. The third row thus runs from 2000 to 2900, so a start time tells which row an image
    // came from.
    int at = 0;
    for (const auto& [text, picture, tags, track] : rows) {
      package.Cards.Add(text, "", tags, picture, MakePos(track, at), MakePos(track, at + 900),
                        mtfTrackMilliseconds, mtVirtualCD, "", 0);
      at += 1000;
    }
    const AnsiString file = titles + name + ".qvc";
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(package.SaveToFile(file, "Orva", "Orva", ""));
    return file;
  }
  TMaterialTargets TitleTargets()
  {
    // main is a member of the fixture, so the pointer stays valid for the whole test.
    TMaterialTargets t = Targets();
    t.Main = &main;
    main.DriveState = 3;
    return t;
  }
};

TEST_F(MaterialTitleTest, APictureSharedByPhrasesGivesOneImageAndCutOutsAreEachTheirOwn)
{
  Disc();
  MaterialPicture(titles + "zoo.bmp", 200, 100);
  MaterialPicture(titles + "owl.bmp", 50, 50);
  // Two outlines on zoo.bmp; the order in which they are added gives the index that IFI refers to,
  // 0 for left and 1 for right.
  TFieldList fields;
  TPolyPointList left, right;
  left.NewStroke(TPoint(10, 10));
  left.Add(60, 10);
  left.Add(60, 60);
  left.Add(10, 60);
  right.NewStroke(TPoint(120, 20));
  right.Add(190, 20);
  right.Add(190, 90);
  right.Add(120, 90);
  fields.Add(left);
  fields.Add(right);
  // The field file is saved next to its picture under the name that the IFF tags use.
  ASSERT_TRUE(fields.SaveToFile(titles + "zoo.ifp", titles + "zoo.bmp"));
  const AnsiString file =
      Title("Zoo", {{"left", "zoo.bmp", "IFF=zoo.ifp,IFI=0", 1},
                    {"right", "zoo.bmp", "IFF=zoo.ifp,IFI=1", 1},
                    {"right again", "zoo.bmp", "IFF=zoo.ifp,IFI=1", 1},
                    {"no field", "zoo.bmp", "IFF=zoo.ifp", 2},      // IFI missing: the picture
                    {"whole again", "zoo.bmp", "", 1},              // the same picture: skipped
                    {"owl", "owl.bmp", "", 2},
                    {"owl again", "owl.bmp", "", 1},
                    {"gone", "gone.bmp", "", 1}});
  // A title's source is the disc's vcd.ini and the title file joined by an equals sign, the same
  // form that the tree gives for title nodes.
  LoadMaterial(TitleTargets(), current, ini + "=" + file);
  // Eight rows give five images. "whole again" and "owl again" repeat a picture already shown
  // whole, and gone.bmp is not found. "right again" stays although it repeats a cut-out, since
  // cut-outs are not merged.
  ASSERT_EQ(5, host.layer->Count());
  struct Expect {
    const char* caption;
    bool whole;
    const char* media;
    int start;
    // A cut-out is as wide as its outline with both edges counted: 10 to 60 gives 51 and 120 to
    // 190 gives 71. The check allows 2 pixels either way.
    int width;
  } expect[] = {{"left", false, "E:\\media\\one.wav", 0, 51},
                {"right", false, "E:\\media\\one.wav", 1000, 71},
                {"right again", false, "E:\\media\\one.wav", 2000, 71},
                {"no field", true, "E:\\media\\two.wav", 3000, 200},
                {"owl", true, "E:\\media\\two.wav", 5000, 50}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(expect[k].caption);
    TSoundRotateImage* i = host.layer->Item(k)->Image;
    EXPECT_EQ(expect[k].caption, i->Caption());
    // Only images showing the entire picture carry a SourceFile; for cut-outs it is empty.
    EXPECT_EQ(expect[k].whole, !i->SourceFile.empty());
    EXPECT_EQ(expect[k].media, i->SoundFile);
    EXPECT_EQ(expect[k].start, i->SoundStart);
    EXPECT_EQ(expect[k].start + 900, i->SoundEnd);
    EXPECT_NEAR(expect[k].width, i->BmpSrc()->Width(), 2);
    EXPECT_TRUE(i->Transparent());
  }
}

TEST_F(MaterialTitleTest, TheOpenDiscsTitlesTakeTheirMediaFromTheMainWindowsTrackList)
{
  Disc();
  MaterialPicture(titles + "owl.bmp");
  const AnsiString file = Title("Owl", {{"owl", "owl.bmp", "", 2}});
  // Folder and base path together name the very disc that ini belongs to, which makes it the open
  // one.
  main.DiscFolder = "rack\\動物素材集";
  main.VirtualCDFolder = ExeDir() + "vcd\\";
  // Paths that do not occur in vcd.ini, so the result shows which list was used: track 2 would be
  // E:\media\two.wav by the ini but is 2.mp3 here.
  main.MediaFileOfNumber = [](int n) { return "E:\\tracks\\" + IntToStr(n) + ".mp3"; };
  LoadMaterial(TitleTargets(), current, ini + "=" + file);
  ASSERT_EQ(1, host.layer->Count());
  EXPECT_EQ("E:\\tracks\\2.mp3", host.layer->Item(0)->Image->SoundFile);
}

TEST_F(MaterialTitleTest, TheTreeHasTheThreeFoldersTextFilesAndOnlyMaterialDiscs)
{
  Disc();
  // Written before Birds, yet expected after it in the tree.
  Title("Zoo", {});
  Title("Birds", {});
  ForceDirectories(ExeDir() + "vcd\\rack\\story\\");
  // This disc also has an ini, a code and a titles folder, but its code is not that of a material
  // disc, so it must not appear.
  TCompressStringList other;
  other.SetText("[system]\r\ncode=STORY\r\n");
  other.SaveToFile(ExeDir() + "vcd\\rack\\story\\vcd.ini");
  ForceDirectories(DiscTitlesPath(ExeDir(), "STORY"));
  const AnsiString store = ExeDir() + "voradezidid\\";
  ForceDirectories(store + "background\\sky");
  ForceDirectories(store + "pic\\animals\\birds");
  MaterialFile(store + "pic\\animals\\note.txt", "not listed\r\n");
  MaterialFile(store + "text\\words\\verbs.txt", "go\r\n");
  // The upper-case extension is accepted, and the expected source spells it .txt. The .doc file
  // beside it and the note under pic are left out.
  MaterialFile(store + "text\\Greetings.TXT", "hi\r\n");
  MaterialFile(store + "text\\readme.doc", "x");
  TTreeView tree(host.form.get());
  tree.SetParent(host.form.get());
  // The same list goes to BuildMaterialTree and to MaterialSourceOf; the sources of the disc
  // titles are resolved with its help.
  TStringList lines;
  BuildMaterialTree(&tree, &lines);
  // One string per node: two spaces for each level, the caption, the normal and selected picture
  // numbers, and the source in brackets. A single comparison then covers order, nesting, icons and
  // sources.
  std::vector<AnsiString> shown;
  for (TTreeNode* n = tree.Items()->GetFirstNode(); n; n = n->GetNext())
    shown.push_back(AnsiString(n->Level() * 2, ' ') + n->Text() + " " +
                    IntToStr(n->ImageIndex()) + "/" + IntToStr(n->SelectedIndex()) + " [" +
                    MaterialSourceOf(n, &lines) + "]");
  // Nodes with nothing of their own to load, such as text folders and discs, have an empty source.
  // Text files and titles have a full one, though their captions omit the extension.
  const std::vector<AnsiString> want = {
      "background 38/37 [voradezidid\\background]",
      "  sky 38/37 [voradezidid\\background\\sky]",
      "pic 31/33 [voradezidid\\pic]",
      "  animals 31/33 [voradezidid\\pic\\animals]",
      "    birds 31/33 [voradezidid\\pic\\animals\\birds]",
      "text 155/154 []",
      "  Greetings 54/53 [voradezidid\\text\\Greetings.txt]",
      "  words 155/154 []",
      "    verbs 54/53 [voradezidid\\text\\words\\verbs.txt]",
      "イメージ 10/8 []",
      "  動物素材集 34/35 []",
      "    Birds 10/8 [" + ini + "=" + titles + "Birds.qvc]",
      "    Zoo 10/8 [" + ini + "=" + titles + "Zoo.qvc]",
  };
  EXPECT_EQ(want, shown);
  EXPECT_EQ(tree.Items()->GetFirstNode(), tree.Selected());
}

}  // namespace

namespace {

TEST_F(MaterialStoreTest, AThumbnailKeepsItsFilesBytesAndGivesTheSamePictureOnThePoster)
{
  const AnsiString pic = ExeDir() + "voradezidid\\pic\\";
  TBitmap b;
  // The blue patch touches no edge, so white surrounds it on every side, and transparency is
  // compared along with the pixels.
  PaintPicture(b, 64, 48, clWhite, TRect(8, 8, 40, 30), clBlue);
  ForceDirectories(pic);
  b.SaveToFile(pic + "keyed.bmp");
  TJPEGImage jpeg;
  jpeg.Assign(b);
  jpeg.SaveToFile(pic + "photo.jpg");
  LoadMaterial(Targets(), current, "voradezidid\\pic");
  ASSERT_EQ(2, host.layer->Count());
  for (int k = 0; k < 2; ++k) {
    TInOutImage* item = host.layer->Item(k);
    SCOPED_TRACE(item->Image->SourceFile.c_str());
    // The decoded original has been let go; only the small picture is held while the item sits in
    // the list.
    EXPECT_TRUE(item->Image->SourceReleased());
    // The same picture loaded and placed the ordinary way.
    TSoundRotateImage fresh(host.poster);
    fresh.LoadPicture(item->Image->SourceFile);
    ASSERT_TRUE(fresh.SetTransform(100, 100, 0, 0, 0, 0, 0, false));
    // Moving the item to the poster loads the picture again at full size, which is why it must
    // match one that never was a thumbnail.
    item->SetPlace(0);
    EXPECT_FALSE(item->Image->SourceReleased());
    EXPECT_EQ(fresh.Transparent(), item->Image->Transparent());
    EXPECT_EQ(fresh.BmpSrc()->Transparent(), item->Image->BmpSrc()->Transparent());
    EXPECT_EQ(PixelBytes(*fresh.BmpSrc()), PixelBytes(*item->Image->BmpSrc()));
    EXPECT_EQ(PixelBytes(*fresh.Picture()->Bitmap()), PixelBytes(*item->Image->Picture()->Bitmap()));
  }
}

}  // namespace

namespace {

// A photograph big enough that its thumbnail is drawn from the picture decoded at a fraction of
// its size: the thumbnail has the size and corners of one drawn from the whole picture and nearly
// its colours, and the picture placed on the poster is the whole one, pixel for pixel.
TEST_F(MaterialStoreTest, ABigPhotographsThumbnailComesFromAReducedDecodeAndItsPosterPictureIsWhole)
{
  const AnsiString pic = ExeDir() + "voradezidid\\pic\\";
  TBitmap b;
  PaintPicture(b, 800, 600, clWhite, TRect(0, 0, 400, 600), clBlue);
  ForceDirectories(pic);
  TJPEGImage jpeg;
  jpeg.Assign(b);
  jpeg.SaveToFile(pic + "big.jpg");
  LoadMaterial(Targets(), current, "voradezidid\\pic");
  ASSERT_EQ(1, host.layer->Count());
  TInOutImage* item = host.layer->Item(0);
  TSoundRotateImage* thumb = item->Image;
  EXPECT_TRUE(thumb->SourceReleased());
  // The full size is still known although the pixels are not held.
  EXPECT_EQ(800, thumb->SourceWidth());
  EXPECT_EQ(600, thumb->SourceHeight());

  TSoundRotateImage whole(host.poster);
  whole.LoadPicture(thumb->SourceFile);
  // 4 percent of 800 is 32, the width checked below. The reference is scaled from the fully
  // decoded picture, so only the way of decoding differs.
  ASSERT_TRUE(whole.SetTransform(4, 4, 0, 0, 0, 0, 0, false));
  EXPECT_EQ(4, thumb->ScaleX);
  TBitmap* shown = thumb->Picture()->Bitmap();
  TBitmap* want = whole.Picture()->Bitmap();
  ASSERT_EQ(want->Width(), shown->Width());
  ASSERT_EQ(want->Height(), shown->Height());
  EXPECT_EQ(32, shown->Width());
  EXPECT_EQ(whole.TopLeftPoint.x, thumb->TopLeftPoint.x);
  EXPECT_EQ(whole.BottomRightPoint.y, thumb->BottomRightPoint.y);
  // Holds the largest difference found in any colour channel at any pixel; the shifts 0, 8 and 16
  // pick out the three channels. Exact equality cannot be asked of a reduced decode, so up to 24
  // of 255 is accepted.
  int worst = 0;
  for (int y = 0; y < shown->Height(); ++y)
    for (int x = 0; x < shown->Width(); ++x) {
      const std::uint32_t p = PixelOf(*shown, x, y), q = PixelOf(*want, x, y);
      for (int k = 0; k < 24; k += 8)
        worst = std::max(worst, std::abs(static_cast<int>((p >> k) & 0xFF) -
                                         static_cast<int>((q >> k) & 0xFF)));
    }
  EXPECT_LE(worst, 24);
  // Still released: drawing the thumbnail decoded no whole picture.
  EXPECT_TRUE(thumb->SourceReleased());

  TSoundRotateImage fresh(host.poster);
  fresh.LoadPicture(thumb->SourceFile);
  ASSERT_TRUE(fresh.SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  item->SetPlace(0);
  EXPECT_FALSE(thumb->SourceReleased());
  // Full width again: the poster picture is not enlarged from the reduced decode.
  EXPECT_EQ(800, thumb->BmpSrc()->Width());
  EXPECT_EQ(PixelBytes(*fresh.BmpSrc()), PixelBytes(*thumb->BmpSrc()));
  EXPECT_EQ(PixelBytes(*fresh.Picture()->Bitmap()), PixelBytes(*thumb->Picture()->Bitmap()));
}

}  // namespace
namespace {

// A folder of many BMP pictures, whose files are as big as their pixels: only the thumbnails in
// view are drawn when the folder opens, the others as the list is scrolled to them, each as the
// picture loaded whole would draw it; one not drawn yet goes onto the poster whole.
TEST_F(MaterialStoreTest, BmpThumbnailsAreDrawnAsTheyComeIntoView)
{
  const AnsiString pic = ExeDir() + "voradezidid\\pic\\";
  MaterialPicture(pic + "p100.bmp", 90, 60);
  // One file is painted and its bytes are written 39 more times. Numbers from 100 to 139 keep the
  // same length, so sorting by name gives the numeric order and p139 comes last.
  const std::string bytes = ReadHostBytes(HostPath(pic + "p100.bmp"));
  for (int i = 101; i < 140; ++i)
    WriteHostBytes(HostPath(pic + "p" + IntToStr(i) + ".bmp"), bytes);
  // The board's list is about this size.
  host.box->SetBounds(0, 400, 207, 113);
  // Size and showing come before the load, since what is in view decides which thumbnails are
  // drawn as the folder opens.
  host.form->Show();
  LoadMaterial(Targets(), current, "voradezidid\\pic");
  ASSERT_EQ(40, host.layer->Count());
  TControlScrollBar* bar = host.box->VertScrollBar();
  // True when the image overlaps the visible strip, which starts at the scroll position and is as
  // high as the box. An image that only touches the edge is out of view.
  auto inView = [&](TSoundRotateImage* i) {
    return i->Top() < bar->Position() + host.box->Height() && i->Top() + i->Height() > bar->Position() &&
           i->Left() < host.box->Width();
  };
  // Returns a copy of the states, so that those before and after scrolling can be compared.
  auto drawn = [&]() {
    std::vector<bool> out;
    for (int k = 0; k < host.layer->Count(); ++k)
      out.push_back(!host.layer->Item(k)->Image->ThumbnailPending());
    return out;
  };
  const std::vector<bool> first = drawn();
  int made = 0;
  for (int k = 0; k < host.layer->Count(); ++k) {
    TSoundRotateImage* i = host.layer->Item(k)->Image;
    // Checked both ways: everything in view is drawn and everything else still waits. A waiting
    // image has an empty bitmap but already knows its source width.
    EXPECT_EQ(inView(i), !i->ThumbnailPending()) << k;
    EXPECT_TRUE(i->SourceReleased()) << k;
    EXPECT_EQ(90, i->SourceWidth());
    if (i->ThumbnailPending())
      EXPECT_TRUE(i->Picture()->Bitmap()->Empty()) << k;
    else
      ++made;
  }
  EXPECT_GT(made, 0);
  // Together with made > 0 this guards against an empty proof: some thumbnails were drawn, and the
  // last one, used after scrolling, was not.
  ASSERT_FALSE(first.back());

  // Drawn as the picture loaded whole draws it, in the same place.
  TSoundRotateImage* thumb = host.layer->Item(0)->Image;
  TSoundRotateImage whole(host.poster);
  whole.LoadPicture(thumb->SourceFile);
  // The reference takes over the thumbnail's centre, so that position and width can be compared as
  // well as pixels.
  whole.SetCenterX(thumb->CenterX);
  whole.SetCenterY(thumb->CenterY);
  ASSERT_TRUE(whole.SetTransform(thumb->ScaleX, thumb->ScaleY, 0, 0, 0, 0, 0, false));
  EXPECT_EQ(40, thumb->ScaleX);
  EXPECT_EQ(PixelBytes(*whole.Picture()->Bitmap()), PixelBytes(*thumb->Picture()->Bitmap()));
  EXPECT_EQ(whole.Left(), thumb->Left());
  EXPECT_EQ(whole.Width(), thumb->Width());
  EXPECT_EQ(whole.Picture()->Bitmap()->Transparent(), thumb->Picture()->Bitmap()->Transparent());

  // Scrolled to the end: the last ones are drawn, and those drawn before stay drawn.
  bar->SetPosition(bar->Range());
  ASSERT_GT(bar->Position(), 0);
  const std::vector<bool> scrolled = drawn();
  for (int k = 0; k < host.layer->Count(); ++k) {
    TSoundRotateImage* i = host.layer->Item(k)->Image;
    // Drawn now means drawn at the start or in view now; scrolling away does not discard a
    // thumbnail.
    EXPECT_EQ(first[static_cast<std::size_t>(k)] || inView(i), scrolled[static_cast<std::size_t>(k)]) << k;
  }
  EXPECT_TRUE(scrolled.back());

  // One never drawn goes onto the poster as the whole picture.
  int pending = -1;
  // Looks for the first picture that the jump passed over. The assertion after it fails the test
  // if the box is ever made so large that none is left.
  for (int k = 0; k < host.layer->Count() && pending < 0; ++k)
    if (!scrolled[static_cast<std::size_t>(k)])
      pending = k;
  ASSERT_GE(pending, 0);
  TInOutImage* item = host.layer->Item(pending);
  TSoundRotateImage fresh(host.poster);
  fresh.LoadPicture(item->Image->SourceFile);
  ASSERT_TRUE(fresh.SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  // The thumbnail was not drawn at any time, so the poster picture has to come straight from the
  // file; afterwards the item is neither pending nor released.
  item->SetPlace(0);
  EXPECT_FALSE(item->Image->ThumbnailPending());
  EXPECT_FALSE(item->Image->SourceReleased());
  EXPECT_EQ(PixelBytes(*fresh.BmpSrc()), PixelBytes(*item->Image->BmpSrc()));
  EXPECT_EQ(PixelBytes(*fresh.Picture()->Bitmap()), PixelBytes(*item->Image->Picture()->Bitmap()));

  // A big picture's thumbnail is drawn from every twelfth row and column of its file: the size
  // and corners of one drawn from the whole picture and its colours, and still no whole picture.
  TBitmap big;
  PaintPicture(big, 800, 600, clWhite, TRect(0, 0, 400, 600), clBlue);
  big.SaveToFile(pic + "p139.bmp");
  // The folder is the same as before and p139.bmp has been overwritten, so the remembered source
  // must be cleared for the new file to be read.
  current.clear();
  LoadMaterial(Targets(), current, "voradezidid\\pic");
  // Taken from the end and not by a fixed index, because the picture put on the poster survives
  // the reload and shifts the others by one.
  TSoundRotateImage* sampled = host.layer->Item(host.layer->Count() - 1)->Image;
  ASSERT_TRUE(sampled->ThumbnailPending());
  // Bringing the image into view is what triggers the drawing; it is pending just before and
  // finished just after.
  host.box->ScrollInView(sampled);
  ASSERT_FALSE(sampled->ThumbnailPending());
  EXPECT_TRUE(sampled->SourceReleased());
  TSoundRotateImage bigWhole(host.poster);
  bigWhole.LoadPicture(sampled->SourceFile);
  bigWhole.SetCenterX(sampled->CenterX);
  bigWhole.SetCenterY(sampled->CenterY);
  ASSERT_TRUE(bigWhole.SetTransform(4, 4, 0, 0, 0, 0, 0, false));
  EXPECT_EQ(4, sampled->ScaleX);
  TBitmap* shown = sampled->Picture()->Bitmap();
  ASSERT_EQ(bigWhole.Picture()->Bitmap()->Width(), shown->Width());
  ASSERT_EQ(bigWhole.Picture()->Bitmap()->Height(), shown->Height());
  EXPECT_EQ(bigWhole.BoundsRect(), sampled->BoundsRect());
  // The picture is 32 wide and its colours meet at column 16, as 4 percent of 400. The chosen
  // points lie well to either side and inside the edges, where sampled and whole drawing must
  // agree exactly.
  for (int y : {2, 12, 21})
    for (int x : {2, 8, 24, 29})
      EXPECT_EQ(PixelOf(*bigWhole.Picture()->Bitmap(), x, y), PixelOf(*shown, x, y)) << x << "," << y;
}

}  // namespace
