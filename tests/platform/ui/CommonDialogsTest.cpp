// The file, colour and font dialogs answered by the responder.
#include "platform/classes/StringList.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class CommonDialogs : public ::testing::Test {
protected:
  void SetUp() override
  {
    ::mkdir((root.DriveC() + "/titles").c_str(), 0755);
    WriteHostBytes(root.DriveC() + "/titles/a.qvc", "x");
    WriteHostBytes(root.DriveC() + "/titles/b.QVC", "x");
    WriteHostBytes(root.DriveC() + "/titles/c.txt", "x");
    SetCurrentDir("C:\\");
  }
  TestRoot root;
};

TEST_F(CommonDialogs, OpenPicksAFileOfTheFilterAndKeepsTheCurrentFolder)
{
  TOpenDialog dlg(nullptr);
  dlg.SetFilter("タイトル (*.qvc)|*.qvc|すべて|*.*");
  dlg.SetInitialDir("C:\\titles");
  int folderChanges = 0;
  dlg.OnFolderChange = [&](TObject*) { ++folderChanges; };
  ModalResponder r;
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), "ファイルを開く");
    EXPECT_EQ(f.Get<TListBox>("FileListBox").Items()->CommaText(), "a.qvc,b.QVC");
    f.Select("FilterComboBox", 1);
    EXPECT_EQ(f.Get<TListBox>("FileListBox").Items()->Count(), 3);
    f.Select("FileListBox", 1);
    EXPECT_EQ(f.Text("FileName"), "b.QVC");
    f.Click("OK");
    return mrNone;
  });
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "C:\\titles\\b.QVC");
  EXPECT_EQ(dlg.FilterIndex(), 2);
  EXPECT_EQ(GetCurrentDir(), "C:\\");
  EXPECT_EQ(folderChanges, 0);
}

TEST_F(CommonDialogs, MissingFileAndOverwriteAreAsked)
{
  TOpenDialog open(nullptr);
  open.SetInitialDir("C:\\titles");
  open.SetOptions(TOpenOptions() << ofFileMustExist);
  ModalResponder r;
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    f.SetText("FileName", "none.qvc");
    f.Click("OK");                      // refused with a message, the window stays
    EXPECT_EQ(f.Form().ModalResult(), mrNone);
    f.Click("Cancel");
    return mrNone;
  });
  r.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(open.Execute());

  TSaveDialog save(nullptr);
  save.SetInitialDir("C:\\titles");
  save.SetDefaultExt("qvc");
  save.SetOptions(TOpenOptions() << ofOverwritePrompt);
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    f.SetText("FileName", "a");
    f.Click("OK");
    return mrNone;
  });
  r.ExpectClick("TMessageForm", "Yes");
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), "C:\\titles\\a.qvc");
  ASSERT_EQ(r.Seen().size(), 4u);
  EXPECT_EQ(r.Seen()[3].message, "C:\\titles\\a.qvc は既に存在します。\r\n上書きしますか?");
}

TEST_F(CommonDialogs, ColourAndFont)
{
  TColorDialog colour(nullptr);
  ModalResponder r;
  r.Expect("TColorDialogForm", [](FormDriver& f) {
    f.Click("Color8");
    f.Click("OK");
    return mrNone;
  });
  EXPECT_TRUE(colour.Execute());
  EXPECT_EQ(colour.Color(), clRed);

  TFontDialog font(nullptr);
  font.Font()->SetName("ＭＳ ゴシック");
  font.Font()->SetSize(9);
  int applied = 0;
  font.OnApply = [&](TObject*) { ++applied; };
  r.Expect("TFontDialogForm", [](FormDriver& f) {
    EXPECT_EQ(f.Get<TListBox>("FontName").Items()->Strings(f.Get<TListBox>("FontName").ItemIndex()), "ＭＳ ゴシック");
    f.SetText("FontSize", "14");
    f.SetChecked("Bold", true);
    f.Click("Apply");
    return mrCancel;
  });
  EXPECT_FALSE(font.Execute());
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(font.Font()->Size(), 14);  // Apply took the choice already
  EXPECT_TRUE(font.Font()->Style().Contains(fsBold));
}

TEST_F(CommonDialogs, ATypedNameGetsTheDefaultExtensionOnceAndItsDotsResolved)
{
  TSaveDialog dlg(nullptr);
  dlg.SetInitialDir("C:\\titles");
  ModalResponder r;
  for (const char* ext : {".qvc", "qvc"}) {
    dlg.SetDefaultExt(ext);
    r.Expect("TFileDialogForm", [](FormDriver& f) {
      f.SetText("FileName", "Tテスト保存");
      f.Click("OK");
      return mrNone;
    });
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), "C:\\titles\\Tテスト保存.qvc") << ext;
  }
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    f.SetText("FileName", "..\\x");
    f.Click("OK");
    return mrNone;
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "C:\\x.qvc");
}

// A save box starts with the keyboard in its name box, the offered name selected, so that what
// the user types goes there at once.
TEST_F(CommonDialogs, TheKeyboardStartsInTheNameBox)
{
  for (bool saving : {true, false}) {
    SCOPED_TRACE(saving ? "save" : "open");
    TSaveDialog save(nullptr);
    TOpenDialog open(nullptr);
    TOpenDialog& dlg = saving ? save : open;
    dlg.SetInitialDir("C:\\titles");
    dlg.SetFileName("page1.qvc");
    ModalResponder r;
    r.Expect("TFileDialogForm", [](FormDriver& f) {
      QWidget* focus = f.Form().Widget()->focusWidget();
      QWidget* name = f.Control("FileName").Widget();
      EXPECT_TRUE(focus && (focus == name || name->isAncestorOf(focus))) << "the keyboard is elsewhere";
      EXPECT_EQ(f.Form().ActiveControl(), &f.Control("FileName"));
      EXPECT_EQ(f.Get<TEdit>("FileName").SelText(), "page1.qvc");
      return mrCancel;
    });
    EXPECT_FALSE(dlg.Execute());
  }
}

TEST_F(CommonDialogs, ThePictureDialogPreviewsTheSelectedPictureAndNothingForOtherFiles)
{
  TBitmap b;
  b.SetSize(30, 20);
  b.SaveToFile("C:\\titles\\pic.bmp");
  TOpenPictureDialog dlg(nullptr);
  dlg.SetFilter("すべて|*.*");
  dlg.SetInitialDir("C:\\titles");
  dlg.SetOptions(TOpenOptions() << ofAllowMultiSelect << ofFileMustExist);
  ModalResponder r;
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    auto& list = f.Get<TListBox>("FileListBox");
    EXPECT_EQ(list.Items()->CommaText(), "a.qvc,b.QVC,c.txt,pic.bmp");
    f.Select("FileListBox", 3);
    const TGraphic* shown = f.Get<TImage>("Preview").Picture()->Graphic();
    EXPECT_TRUE(shown && shown->Width() == 30 && shown->Height() == 20);
    EXPECT_EQ(f.Get<TLabel>("PreviewSize").Caption(), "30 x 20");
    f.Select("FileListBox", 2);  // no picture
    EXPECT_EQ(f.Get<TImage>("Preview").Picture()->Graphic(), nullptr);
    EXPECT_EQ(f.Get<TLabel>("PreviewSize").Caption(), "");
    f.Select("FileListBox", 3);
    f.Click("OK");
    return mrNone;
  });
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "C:\\titles\\pic.bmp");
}

}  // namespace
