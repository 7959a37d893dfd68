// The file, colour and font dialogs answered by the responder.
#include "platform/classes/StringList.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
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
  // The folder the window opens on is its first folder change; another filter is none.
  EXPECT_EQ(folderChanges, 1);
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

// ---- the thumbnail view ----

void SaveColourPicture(const AnsiString& file, int w, int h, TColor colour)
{
  TBitmap b;
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(colour);
  b.Canvas()->FillRect(TRect(0, 0, w, h));
  if (file.substr(file.size() - 4) == ".jpg") {
    TJPEGImage jpeg;
    jpeg.Assign(b);
    jpeg.SaveToFile(file);
  } else {
    b.SaveToFile(file);
  }
}

void ShowThumbnails(TObject* Sender) { static_cast<TFileDialogForm*>(Sender)->SetFileView(fvThumbnails); }

// A press, release or double click of the left button on a row's picture, as the mouse gives it.
void MouseOnRow(TListView& view, int row, QEvent::Type type, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
  static ulong stamp = 0;
  const TRect r = view.Items()->Item(row)->DisplayRect(drIcon);
  ASSERT_FALSE(r.Right <= r.Left) << "row " << row << " is not laid out";
  QWidget* viewport = view.ActiveView()->viewport();
  const QPoint local = viewport->mapFrom(view.Widget(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  const QPointF global = viewport->mapToGlobal(QPointF(local));
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent e(type, QPointF(local), global, global, Qt::LeftButton, held, mods);
  e.setTimestamp(stamp += 10);
  QApplication::sendEvent(viewport, &e);
}

void ClickRow(TListView& view, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
  MouseOnRow(view, row, QEvent::MouseButtonPress, mods);
  MouseOnRow(view, row, QEvent::MouseButtonRelease, mods);
}

void DoubleClickRow(TListView& view, int row)
{
  ClickRow(view, row);
  MouseOnRow(view, row, QEvent::MouseButtonDblClick);
  MouseOnRow(view, row, QEvent::MouseButtonRelease);
}

// The row's thumbnail as the view draws it (a null image before it was made).
QImage Thumbnail(TListView& view, int row)
{
  const int index = view.Items()->Item(row)->ImageIndex();
  return index < 0 ? QImage() : view.LargeImages()->DrawnImage(index);
}

bool Opaque(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) == 255; }

// The colour at a point, allowing for JPEG's rounding.
bool ColourAt(const QImage& image, int x, int y, TColor colour)
{
  const QRgb p = image.pixel(x, y);
  const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  return qAlpha(p) == 255 && std::abs(qRed(p) - r) < 40 && std::abs(qGreen(p) - g) < 40 &&
         std::abs(qBlue(p) - b) < 40;
}

TEST_F(CommonDialogs, ThumbnailsShowTheFolderAsPicturesAndChooseAsTheList)
{
  ::mkdir((root.DriveC() + "/pics").c_str(), 0755);
  SaveColourPicture("C:\\pics\\big.jpg", 1600, 1200, clLime);
  WriteHostBytes(root.DriveC() + "/pics/broken.jpg", "no picture inside");
  WriteHostBytes(root.DriveC() + "/pics/notes.txt", "x");
  SaveColourPicture("C:\\pics\\tall.jpg", 60, 80, clBlue);
  SaveColourPicture("C:\\pics\\wide.bmp", 800, 400, clRed);  // read at every fourth row and column
  TOpenPictureDialog dlg(nullptr);
  dlg.SetFilter("すべて|*.*");
  dlg.SetInitialDir("C:\\titles");
  dlg.SetOptions(TOpenOptions() << ofAllowMultiSelect << ofFileMustExist);
  dlg.OnFolderChange = ShowThumbnails;
  ModalResponder r;
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    auto& form = static_cast<TFileDialogForm&>(f.Form());
    auto& list = f.Get<TListBox>("FileListBox");
    auto& view = f.Get<TListView>("FileThumbnails");
    // The folder it opened on shows as thumbnails already, in room for three columns; the
    // controls around keep clear of it.
    EXPECT_EQ(form.FileView(), fvThumbnails);
    EXPECT_TRUE(view.Visible());
    EXPECT_FALSE(list.Visible());
    EXPECT_GE(view.Width(), 3 * TFileDialogForm::ThumbnailSize);
    EXPECT_GE(view.Height(), 2 * TFileDialogForm::ThumbnailSize);
    EXPECT_LE(view.Left() + view.Width(), f.Control("PreviewBox").Left());
    EXPECT_LE(view.Top() + view.Height(), f.Control("FileName").Top());
    EXPECT_LE(f.Control("PreviewBox").Left() + f.Control("PreviewBox").Width(), form.ClientWidth());
    EXPECT_LE(f.Control("Cancel").Top() + f.Control("Cancel").Height(), form.ClientHeight());
    EXPECT_EQ(view.Items()->Count(), 3);

    // Another folder opened from the name box shows its files the same way.
    f.SetText("FileName", "C:\\pics");
    f.Click("OK");
    EXPECT_EQ(list.Items()->CommaText(), "big.jpg,broken.jpg,notes.txt,tall.jpg,wide.bmp");
    if (view.Items()->Count() != 5) {
      ADD_FAILURE() << "the view holds " << view.Items()->Count() << " files";
      return mrCancel;
    }
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(view.Items()->Item(i)->Caption(), list.Items()->Strings(i));
    view.Widget()->grab();
    const int size = TFileDialogForm::ThumbnailSize;
    const int mid = size / 2;
    // Pictures in the square, proportions kept, centred on a clear ground; a small one is not
    // enlarged.
    const QImage big = Thumbnail(view, 0), tall = Thumbnail(view, 3), wide = Thumbnail(view, 4);
    if (big.isNull() || tall.isNull() || wide.isNull()) {
      ADD_FAILURE() << "a picture shows no thumbnail";
      return mrCancel;
    }
    EXPECT_TRUE(ColourAt(big, mid, mid, clLime));
    EXPECT_TRUE(ColourAt(big, 1, mid, clLime));        // 96 x 72
    EXPECT_FALSE(Opaque(big, mid, 6));
    EXPECT_TRUE(ColourAt(wide, 1, mid, clRed));        // 96 x 48
    EXPECT_FALSE(Opaque(wide, mid, 20));
    EXPECT_TRUE(ColourAt(tall, mid, 10, clBlue));      // 60 x 80, as it is
    EXPECT_FALSE(Opaque(tall, 10, mid));
    EXPECT_FALSE(Opaque(tall, mid, 4));
    // A file that is no picture, and one that claims to be but cannot be read, show their
    // type's icon, smaller, in the middle.
    for (int row : {1, 2}) {
      const QImage icon = Thumbnail(view, row);
      if (icon.isNull()) {
        ADD_FAILURE() << "no icon for row " << row;
        continue;
      }
      EXPECT_FALSE(Opaque(icon, 4, 4)) << row;
      bool drawn = false;
      for (int y = size / 4; y < size * 3 / 4; ++y)
        for (int x = size / 4; x < size * 3 / 4; ++x)
          drawn = drawn || Opaque(icon, x, y);
      EXPECT_TRUE(drawn) << row;
    }

    // A click chooses as in the list: the name box, the list's row and the preview follow; the
    // Ctrl key adds another file.
    ClickRow(view, 3);
    EXPECT_EQ(f.Text("FileName"), "tall.jpg");
    EXPECT_TRUE(list.Selected(3));
    EXPECT_EQ(f.Get<TLabel>("PreviewSize").Caption(), "60 x 80");
    ClickRow(view, 4, Qt::ControlModifier);
    EXPECT_EQ(f.Text("FileName"), "tall.jpg wide.bmp");
    EXPECT_EQ(list.SelCount(), 2);
    // Back to names and to thumbnails again: the window shrinks and grows about its centre, and
    // the chosen files stay chosen.
    const TRect grown(form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height());
    form.SetFileView(fvList);
    EXPECT_TRUE(list.Visible());
    EXPECT_FALSE(view.Visible());
    EXPECT_LT(form.Width(), grown.Width());
    EXPECT_NEAR(form.Left() + form.Width() / 2, (grown.Left + grown.Right) / 2, 1);
    EXPECT_NEAR(form.Top() + form.Height() / 2, (grown.Top + grown.Bottom) / 2, 1);
    EXPECT_EQ(list.SelCount(), 2);
    form.SetFileView(fvThumbnails);
    EXPECT_EQ(form.Width(), grown.Width());
    EXPECT_EQ(form.Height(), grown.Height());
    EXPECT_TRUE(view.Items()->Item(3)->Selected() && view.Items()->Item(4)->Selected());
    EXPECT_EQ(view.SelCount(), 2);
    f.Click("OK");
    return mrNone;
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.Files()->CommaText(), "C:\\pics\\tall.jpg,C:\\pics\\wide.bmp");
  EXPECT_EQ(dlg.FileName(), "C:\\pics\\tall.jpg");

  // One file opened by a double click on its picture is what the list opens.
  AnsiString names[2];
  AnsiString files[2];
  for (int thumbs : {0, 1}) {
    dlg.SetInitialDir("C:\\pics");
    dlg.OnFolderChange = thumbs ? TNotifyEvent(ShowThumbnails) : TNotifyEvent();
    r.Expect("TFileDialogForm", [thumbs](FormDriver& f) {
      if (!thumbs) {
        f.Select("FileListBox", 2);
        f.Click("OK");
        return mrNone;
      }
      auto& view = f.Get<TListView>("FileThumbnails");
      view.Widget()->grab();
      DoubleClickRow(view, 2);
      EXPECT_EQ(f.Form().ModalResult(), mrOk);
      return mrNone;
    });
    ASSERT_TRUE(dlg.Execute());
    names[thumbs] = dlg.FileName();
    files[thumbs] = dlg.Files()->CommaText();
  }
  EXPECT_EQ(names[0], "C:\\pics\\notes.txt");
  EXPECT_EQ(names[1], names[0]);
  EXPECT_EQ(files[1], files[0]);
}

// A big folder opens at once: only the rows the view draws get their pictures made.
TEST_F(CommonDialogs, ThumbnailsAreMadeForTheFilesShownOnly)
{
  ::mkdir((root.DriveC() + "/many").c_str(), 0755);
  SaveColourPicture("C:\\many\\p00.bmp", 120, 90, clRed);
  const std::string bytes = ReadHostBytes(root.DriveC() + "/many/p00.bmp");
  for (int i = 1; i < 60; ++i)
    WriteHostBytes(root.DriveC() + "/many/p" + (i < 10 ? "0" : "") + std::to_string(i) + ".bmp", bytes);
  TOpenPictureDialog dlg(nullptr);
  dlg.SetFilter("bitmap|*.bmp");
  dlg.SetInitialDir("C:\\many");
  dlg.OnFolderChange = ShowThumbnails;
  ModalResponder r;
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    auto& view = f.Get<TListView>("FileThumbnails");
    EXPECT_EQ(view.Items()->Count(), 60);
    const int before = view.LargeImages()->Count();
    EXPECT_LE(before, 1);  // a blank that holds the pictures' place at most
    const QImage shown = view.Widget()->grab().toImage();
    const int made = view.LargeImages()->Count() - before;
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 20);
    EXPECT_TRUE(ColourAt(Thumbnail(view, 0), 48, 48, clRed));
    EXPECT_FALSE(Opaque(Thumbnail(view, 59), 48, 48));
    // The view draws each picture whole in its place.
    const TRect first = view.Items()->Item(0)->DisplayRect(drIcon);
    EXPECT_GE(first.Bottom - first.Top, TFileDialogForm::ThumbnailSize);
    EXPECT_TRUE(ColourAt(shown, (first.Left + first.Right) / 2, first.Top + 20, clRed));
    // Scrolled to the end, the last rows get theirs.
    view.Items()->Item(59)->MakeVisible(false);
    view.Widget()->grab();
    EXPECT_TRUE(ColourAt(Thumbnail(view, 59), 48, 48, clRed));
    EXPECT_LT(view.LargeImages()->Count() - before, 2 * made + 1);
    return mrCancel;
  });
  EXPECT_FALSE(dlg.Execute());
}

}  // namespace
