// Importing outside files onto the poster board: pictures converted or copied into the selected
// store folder, text files into the text tree or linked to a picture, media attached from the
// program's drive or copied there first, and the one report of what was not imported.
#include "../poster/PosterHost.h"
#include "dialogue/board/MaterialStore.h"
#include "dialogue/board/PosterImport.h"
#include "platform/classes/FileText.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Jpeg.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

namespace {

// Runs ImportFiles against a store built on a test drive E:, with D: as the foreign drive, and
// checks what lands on disc, in the image layer and in the report. SetUp points the program at E:,
// makes the store folders and builds the tree; a test then writes source files, selects a node as
// the destination and calls Import. Import passes the list on, returns the report and copies the
// code left for each file into results. Pictures made by StorePicture serve as targets for links
// and media, whose paths are also looked for in the sidecar files beside the picture.
const AnsiString kImportDashes = "---------------------------------------------------";

class MaterialImportTest : public ::testing::Test {
protected:
  TestRoot root;
  // Built from root, so root has to stay declared above it: members are constructed in the order
  // they are declared.
  TestDrives drives{root};
  PosterHost host;
  TTreeView* tree = nullptr;
  TImportPlace place;
  AnsiString savedExe;

  void SetUp() override
  {
    drives.AddFixed('D');
    drives.AddFixed('E');
    // Application is shared by the whole process, so the name is kept here and put back in
    // TearDown; otherwise later tests would run with this player path.
    savedExe = Application->ExeName();
    Application->SetExeName("E:\\orva\\player\\PlayOv.exe");
    // The folders come after SetExeName, because ExeDir() follows from it, and before
    // BuildMaterialTree, so that nodes such as pic\animals exist for Select to find.
    ForceDirectories(ExeDir() + "voradezidid\\pic\\animals");
    ForceDirectories(ExeDir() + "voradezidid\\background");
    ForceDirectories(ExeDir() + "voradezidid\\text\\words");
    SetCurrentDir(ExeDir());
    tree = new TTreeView(host.form.get());
    tree->SetParent(host.form.get());
    BuildMaterialTree(tree, nullptr);
    place.Tree = tree;
    place.Images = host.layer.get();
    // The pointer rests outside the poster and the material list.
    host.form->SetBounds(300, 300, 700, 560);
    Mouse->SetCursorPos(TPoint(5, 5));
  }
  void TearDown() override
  {
    Application->SetExeName(savedExe);
    SetCurrentDir("C:\\");
  }
  void Select(const AnsiString& fullPath)
  {
    for (TTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext())
      if (MaterialFullNodePath(n) == fullPath) {
        tree->SetSelected(n);
        return;
      }
    // FAIL leaves only this method. The calling test is marked as failed but goes on with whatever
    // node was selected before.
    FAIL() << "no node " << fullPath.c_str();
  }
  static void ImportFile(const AnsiString& file, const AnsiString& bytes)
  {
    // Callers count on missing folders being made: D:\snd, for one, is not created anywhere before
    // meow.wav is written into it.
    WriteFileText(file, bytes, true);
  }
  AnsiString Import(std::initializer_list<AnsiString> files, TSoundRotateImage* target = nullptr)
  {
    TStringList list;
    for (const AnsiString& f : files)
      list.Add(f);
    // ImportFiles leaves a number for each file in the Objects slot of its entry, so the list has
    // to outlive the call and be read before it goes out of scope.
    const AnsiString report = ImportFiles(place, &list, target);
    results.clear();
    // The numbers are stored as pointer values, hence the step through intptr_t before narrowing
    // to int. results holds the codes of the latest call only.
    for (int i = 0; i < list.Count(); ++i)
      results.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(list.Objects(i))));
    return report;
  }
  // A store picture in the material list, as the store loads it.
  TSoundRotateImage* StorePicture(const AnsiString& name)
  {
    TBitmap b;
    PaintPicture(b, 40, 30, clWhite, TRect(0, 0, 20, 30), clRed);
    b.SaveToFile(ExeDir() + "voradezidid\\pic\\animals\\" + name);
    // Saved by its full path but loaded by the store-relative one, which resolves because SetUp
    // made ExeDir() the current folder. The relative form is what ends up as the image's source.
    const int k = host.layer->AddImageFromFile("voradezidid\\pic\\animals\\" + name);
    return host.layer->Item(k)->Image;
  }
  std::vector<int> results;
};

// Builds the advice expected after failed media. The extra sentence, that only one media file is
// taken, belongs to reports on several media files; with a single failed file pass false.
AnsiString MediaBlock(bool onlyOne)
{
  return kImportDashes + "\r\n\r\n" +
         (onlyOne ? AnsiString("取り込むメディアファイルは１個だけです\r\n\r\n") : AnsiString()) +
         "メディアファイルは pic や background フォルダかその下の画像に取り込みます\r\n\r\n"
         "取り込む音声や動画ファイルは .wav, .mp3, .mpg, .wmv 形式などがベストです\r\n\r\n"
         "Ｄ＆Ｄの場合は 画像の上にドロップします\r\n\r\n";
}

TEST_F(MaterialImportTest, WithoutASelectedFolderNothingIsImported)
{
  TTreeView empty(host.form.get());
  // A tree without nodes has no selection. The refusal is then the entire report, without file
  // names or a count, and no picture reaches the layer.
  place.Tree = &empty;
  ImportFile("D:\\in\\cat.bmp", "BM");
  EXPECT_EQ("イメージフォルダを選択してからにしましょう", Import({"D:\\in\\cat.bmp"}));
  EXPECT_EQ(0, host.layer->Count());
}

TEST_F(MaterialImportTest, AJpegBecomesABitmapInTheFolderAndAGifIsCopiedAsItIs)
{
  TBitmap b;
  PaintPicture(b, 64, 48, clWhite, TRect(0, 0, 32, 48), clBlue);
  TJPEGImage jpeg;
  jpeg.Assign(b);
  ForceDirectories("D:\\in");
  jpeg.SaveToFile("D:\\in\\Cat.JPG");
  // The length is given explicitly because the data contains zero bytes; built from the bare
  // literal, the string would end at the first of them.
  const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01"
                        "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                        43);
  ImportFile("D:\\in\\dot.gif", gif);
  Select("pic\\animals");
  EXPECT_EQ("", Import({"D:\\in\\Cat.JPG", "D:\\in\\dot.gif"}));
  // Each imported picture is answered with a number that is not negative, here 0 and 1 in list
  // order, matching the two items found in the layer below. A failure is -1.
  EXPECT_EQ((std::vector<int>{0, 1}), results);
  const AnsiString folder = ExeDir() + "voradezidid\\pic\\animals\\";
  AnsiString bytes;
  ASSERT_TRUE(ReadFileText(folder + "Cat.bmp", bytes));
  // The leading BM shows that the file was really converted and not just saved under another
  // extension.
  EXPECT_EQ("BM", bytes.substr(0, 2));
  EXPECT_FALSE(FileExists(folder + "Cat.JPG"));
  ASSERT_TRUE(ReadFileText(folder + "dot.gif", bytes));
  EXPECT_EQ(gif, std::string(bytes));
  ASSERT_EQ(2, host.layer->Count());
  EXPECT_EQ("voradezidid\\pic\\animals\\Cat.bmp", host.layer->Item(0)->Image->SourceFile);
  EXPECT_EQ(64, host.layer->Item(0)->Image->BmpSrc()->Width());
  EXPECT_EQ(1, host.layer->Item(0)->Place);
  // A background folder takes pictures; the text tree does not.
  Select("text\\words");
  ImportFile("D:\\in\\sky.bmp", std::string(bytes));
  // The order of a report is failed names, an empty line, the count, the dashes, then the advice
  // for that kind of file. A picture sent to the text tree gets the picture advice.
  EXPECT_EQ("sky.bmp\r\n\r\n1 個のファイルが 取り込めませんでした\r\n\r\n" + kImportDashes +
                "\r\n\r\n画像ファイルは pic や background フォルダかその下のフォルダに取り込みます"
                "\r\n\r\n取り込む画像ファイルは .bmp, .jpg, .gif 形式がベストです\r\n\r\n",
            Import({"D:\\in\\sky.bmp"}));
  EXPECT_EQ((std::vector<int>{-1}), results);
}

// The tree offers the store's root folders whether or not they are on the disc yet: a converted
// picture makes its folder as a copied one does.
TEST_F(MaterialImportTest, AJpegGoesIntoAStoreFolderThatIsNotOnTheDiscYet)
{
  // SetUp made this folder, so it is removed and the tree built afresh. Select below then succeeds
  // only if the root node is offered without a folder behind it.
  ASSERT_TRUE(RemoveDir(ExeDir() + "voradezidid\\background"));
  tree->Items()->Clear();
  BuildMaterialTree(tree, nullptr);
  TBitmap b;
  PaintPicture(b, 16, 12, clWhite, TRect(0, 0, 8, 12), clBlue);
  TJPEGImage jpeg;
  jpeg.Assign(b);
  ForceDirectories("D:\\in");
  jpeg.SaveToFile("D:\\in\\sky.jpg");
  Select("background");
  EXPECT_EQ("", Import({"D:\\in\\sky.jpg"}));
  EXPECT_EQ((std::vector<int>{0}), results);
  EXPECT_TRUE(FileExists(ExeDir() + "voradezidid\\background\\sky.bmp"));
}

TEST_F(MaterialImportTest, TheReportListsFailuresLastFirstAndCountsBeyondTen)
{
  Select("pic");
  ImportFile("D:\\in\\a.wav", "RIFF");
  ImportFile("D:\\in\\b.wav", "RIFF");
  // The missing file is neither named nor counted: two failures are reported for three entries, b
  // before a. Its code stays 0, the value of an untouched entry, while the two sound files get -1.
  EXPECT_EQ("b.wav\r\na.wav\r\n\r\n2 個のファイルが 取り込めませんでした\r\n\r\n" + MediaBlock(true),
            Import({"D:\\in\\a.wav", "D:\\in\\b.wav", "D:\\in\\missing.wav"}));
  EXPECT_EQ((std::vector<int>{-1, -1, 0}), results);

  std::vector<AnsiString> names;
  for (int i = 1; i <= 12; ++i) {
    names.push_back("D:\\in\\f" + IntToStr(i) + ".xyz");
    ImportFile(names.back(), "?");
  }
  TStringList list;
  for (const AnsiString& n : names)
    list.Add(n);
  AnsiString want;
  // Ten names are listed, f12 down to f3; f2 and f1 go unnamed. The count line then begins with ほか
  // but still gives the full total of 12, not the 2 left out.
  for (int i = 12; i >= 3; --i)
    want += "f" + IntToStr(i) + ".xyz\r\n";
  want += "\r\nほか 12 個のファイルが 取り込めませんでした\r\n\r\n" + kImportDashes +
          "\r\n\r\nこの形式のファイルは取り込めません\r\n\r\n";
  EXPECT_EQ(want, ImportFiles(place, &list, nullptr));
}

TEST_F(MaterialImportTest, AProgramIsNeverLinkedAndADocumentIsLinkedToTheTarget)
{
  Select("pic\\animals");
  TSoundRotateImage* cat = StorePicture("cat.bmp");
  // A program by its name, and a script that calls itself a document.
  const std::pair<AnsiString, AnsiString> programs[] = {
      {"E:\\docs\\setup.exe", "MZ\x90"}, {"E:\\docs\\notes.pdf", "#!/bin/sh\necho hi\n"}};
  // The second entry has a document's name but starts like a script, so the extension alone cannot
  // decide; both are refused with the advice for unknown formats even though a target picture is
  // given.
  for (const auto& [program, bytes] : programs) {
    ImportFile(program, bytes);
    EXPECT_EQ(ExtractFileName(program) + "\r\n\r\n1 個のファイルが 取り込めませんでした\r\n\r\n" +
                  kImportDashes + "\r\n\r\nこの形式のファイルは取り込めません\r\n\r\n",
              Import({program}, cat))
        << program.c_str();
  }
  EXPECT_EQ("", cat->LinkAppliFile);
  // Checked after both attempts: a refused program must leave neither a link on the image nor a
  // sidecar that would bring one back at the next load.
  EXPECT_FALSE(FileExists(ExeDir() + "voradezidid\\pic\\animals\\cat.ptl"));

  // A PDF on the program's drive is linked where it lies; a text file too, without a copy.
  ImportFile("E:\\docs\\guide.pdf", "%PDF-1.4\n");
  EXPECT_EQ("", Import({"E:\\docs\\guide.pdf"}, cat));
  EXPECT_EQ("E:\\docs\\guide.pdf", cat->LinkAppliFile);
  // The picture already has the PDF link, so the second import asks before replacing it. The
  // responder has to be in place first, and the single message seen later shows that the first
  // link raised no question.
  ModalResponder answers;
  answers.ExpectClick("TMyMessageForm", "Yes");
  ImportFile("D:\\notes\\memo.txt", "memo\r\n");
  EXPECT_EQ("", Import({"D:\\notes\\memo.txt"}, cat));
  EXPECT_EQ("D:\\notes\\memo.txt", cat->LinkAppliFile);
  AnsiString sidecar;
  ASSERT_TRUE(ReadFileText(ExeDir() + "voradezidid\\pic\\animals\\cat.ptl", sidecar));
  // The sidecar holds one line with the newest link; the PDF path was replaced, not kept above it.
  EXPECT_EQ("D:\\notes\\memo.txt\r\n", sidecar);
  EXPECT_EQ(1u, answers.Seen().size());
  EXPECT_EQ("このイメージには すでにリンクが貼り付けてあります。変更しますか？",
            answers.Seen()[0].message);
}

// A link whose sidecar cannot be written is no link, though an older sidecar lies there.
TEST_F(MaterialImportTest, ALinkWhoseSidecarCannotBeWrittenFails)
{
  Select("pic\\animals");
  TSoundRotateImage* cat = StorePicture("cat.bmp");
  const AnsiString sidecar = ExeDir() + "voradezidid\\pic\\animals\\cat.ptl";
  WriteFileText(sidecar, "E:\\docs\\old.pdf\r\n", false);
  // Read-only makes the write fail while the file stays readable. A result of 0 means the
  // attribute was set, and without that the test would prove nothing.
  ASSERT_EQ(0, FileSetAttr(sidecar, faReadOnly));
  ImportFile("E:\\docs\\guide.pdf", "%PDF-1.4\n");
  // Position 0 means that the report opens with the failure text; whatever follows it is left
  // unchecked.
  EXPECT_EQ(0u, Import({"E:\\docs\\guide.pdf"}, cat).find("失敗しました"));
  EXPECT_NE("E:\\docs\\guide.pdf", cat->LinkAppliFile);
  AnsiString kept;
  ASSERT_TRUE(ReadFileText(sidecar, kept));
  EXPECT_EQ("E:\\docs\\old.pdf\r\n", kept);
}

TEST_F(MaterialImportTest, MediaFromAnotherDriveIsCopiedIntoMyMediaOnlyWhenTheLearnerAgrees)
{
  Select("pic\\animals");
  TSoundRotateImage* cat = StorePicture("cat.bmp");
  ImportFile("D:\\snd\\meow.wav", "RIFF");
  const AnsiString copy = MyMediaFolder() + "meow.wav";
  // Only the beginning of the path is fixed: a folder starting with n below my media on the
  // program's drive. The rest is taken from MyMediaFolder().
  EXPECT_EQ(0, copy.find("E:\\orva\\my media\\n"));
  const AnsiString question =
      "関連付けるファイルは プレーヤーオルバと同じドライブ < E: > に限ります\r\n\r\n"
      "ファイルをドライブ < E: > にコピーしますか？\r\n\r\nコピー先： " + copy;
  {
    // Each answer has its own responder and scope, so the No of this round cannot reach the Yes of
    // the next. Declining counts as a failed import and gives the usual report for one media file.
    ModalResponder answers;
    answers.ExpectClick("TMyMessageForm", "No");
    EXPECT_EQ("meow.wav\r\n\r\n1 個のファイルが 取り込めませんでした\r\n\r\n" + MediaBlock(false),
              Import({"D:\\snd\\meow.wav"}, cat));
    EXPECT_EQ(question, answers.Seen().at(0).message);
  }
  EXPECT_FALSE(FileExists(copy));
  EXPECT_EQ("", cat->SoundFile);
  {
    ModalResponder answers;
    answers.ExpectClick("TMyMessageForm", "Yes");
    EXPECT_EQ("", Import({"D:\\snd\\meow.wav"}, cat));
  }
  EXPECT_TRUE(FileExists(copy));
  // The picture refers to the copy on E:, and the sidecar below names the same path, so the D:
  // drive is no longer needed to play it.
  EXPECT_EQ(copy, cat->SoundFile);
  AnsiString sidecar;
  ASSERT_TRUE(ReadFileText(ExeDir() + "voradezidid\\pic\\animals\\cat.ptm", sidecar));
  EXPECT_EQ(copy + "\r\n", sidecar);
}

TEST_F(MaterialImportTest, PicturesFromAMaterialDiscOrWithoutAFileTakeNoMedia)
{
  Select("pic");
  ImportFile("E:\\snd\\meow.wav", "RIFF");
  TSoundRotateImage* disc = StorePicture("owl.bmp");
  // A clip end is what makes this ordinary store picture count as one from a material disc. The
  // sound lies on E:, the program's own drive, so no copy question gets in the way of the refusal.
  disc->SoundEnd = 900;
  const int t = host.layer->AddTextImage("words");
  TSoundRotateImage* text = host.layer->Item(t)->Image;
  struct Case {
    TSoundRotateImage* image;
    const char* kind;
  } cases[] = {{disc, "素材集の"}, {text, "派生した"}};
  // The reason for refusing comes first, with the word for the kind of image filled in, and the
  // ordinary failure report follows after the dashes.
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiString("このイメージは ") + c.kind +
                  " ものなので メディアは 張り付きません\r\n\r\n"
                  "イメージに名前を付けて保存してから 貼り付けましょう\r\n\r\n" +
                  kImportDashes + "\r\n\r\nmeow.wav\r\n\r\n1 個のファイルが 取り込めませんでした\r\n\r\n" +
                  MediaBlock(false),
              Import({"E:\\snd\\meow.wav"}, c.image))
        << c.kind;
    EXPECT_EQ("", c.image->SoundFile);
  }
}

TEST_F(MaterialImportTest, ATextFileGoesIntoTheNearestTextFolderAndTheTextTreeIsBuiltAgain)
{
  Select("text\\words");
  ImportFile("D:\\in\\Fruits.txt", "apple\r\nbanana\r\n");
  EXPECT_EQ("", Import({"D:\\in\\Fruits.txt"}));
  AnsiString bytes;
  ASSERT_TRUE(ReadFileText(ExeDir() + "voradezidid\\text\\words\\Fruits.txt", bytes));
  EXPECT_EQ("apple\r\nbanana\r\n", bytes);
  bool found = false;
  // The tree was built in SetUp, before Fruits.txt existed, so finding its node proves a rebuild.
  // Node names drop the extension, and 54 is the picture number of text files in the tree.
  for (TTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext())
    found |= MaterialFullNodePath(n) == "text\\words\\Fruits" && n->ImageIndex() == 54;
  EXPECT_TRUE(found);
}

}  // namespace
