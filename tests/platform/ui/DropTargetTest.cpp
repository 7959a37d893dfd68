// Links and texts dragged onto a window from other programs reach its drop target; files from
// the file manager keep to the dropped-files route.
#include "platform/ui/DropTarget.h"

#include "platform/text/Cp932.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/Forms.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QByteArray>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct RecordingTarget : IDropTarget {
  std::vector<AnsiString> urls, texts;
  int enters = 0;
  int DragEnter(const TDropData& d, int&) override
  {
    ++enters;
    AnsiString s;
    return d.GetUrl(s) || d.GetText(s) ? drAccept : drRefuse;
  }
  int DragOver(int&) override { return drAccept; }
  int DragLeave() override { return drAccept; }
  int Drop(const TDropData& d, int& effect) override
  {
    AnsiString s;
    if (d.GetUrl(s))
      urls.push_back(s);
    if (d.GetText(s))
      texts.push_back(s);
    effect = deNone;
    return drAccept;
  }
};

bool Drag(QWidget* w, QMimeData& mime)
{
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &dropped);
  return enter.isAccepted();
}

}  // namespace

TEST(DropTarget, BrowserLinksAndTextsReachTheTargetInTheProgramsCodePage)
{
  EnsureUiApplication();
  TestRoot root;
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, 200, 200);
  form->Show();
  // The window also takes files, as the main window does.
  DragAcceptFiles(form.get(), true);
  RecordingTarget target;
  RegisterDragDrop(form.get(), &target);

  // Firefox's link: UTF-16, the address, a line break and the link's title.
  QMimeData link;
  const QString moz = QStringLiteral("http://example.com/%E6%97%A5.qvl\n") + ToQString("日本");
  link.setData(QStringLiteral("text/x-moz-url"),
               QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
  link.setText(QStringLiteral("http://example.com/%E6%97%A5.qvl"));
  EXPECT_TRUE(Drag(form->Widget(), link));
  ASSERT_EQ(1u, target.urls.size());
  EXPECT_EQ("http://example.com/%E6%97%A5.qvl", target.urls[0]);

  QMimeData text;
  text.setText(ToQString("日本語"));
  EXPECT_TRUE(Drag(form->Widget(), text));
  ASSERT_EQ(2u, target.texts.size());
  EXPECT_EQ("日本語", target.texts[1]);

  // Files of the file manager are left to the dropped-files route.
  WriteHostBytes(root.DriveC() + "/a.qvl", "x");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QString::fromStdString(root.DriveC() + "/a.qvl"))});
  const int enters = target.enters;
  Drag(form->Widget(), files);
  EXPECT_EQ(enters, target.enters);

  RevokeDragDrop(form.get());
  Drag(form->Widget(), text);
  EXPECT_EQ(2u, target.texts.size());
}
