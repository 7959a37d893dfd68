// Files dragged out to other programs through Qt's drag: URLs in the mime data, the copy effect,
// the cancel and drop rules of the class library's drag source.
#include "platform/ui/DragSource.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DropTarget.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

// The hook lives in a function static, so it is built at its first use. While it is empty,
// DoFileDrag runs the real drag.
TFileDragHook& Hook()
{
  static TFileDragHook hook;
  return hook;
}

// While the drag runs: the right button cancels it, as the class library's drag source says.
class RightButtonCancel : public QObject {
public:
  // Installed on the application, so it sees presses meant for other objects. Moves and releases
  // stay with Qt's own drag loop.
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::MouseButtonPress) {
      const auto* m = static_cast<QMouseEvent*>(e);
      if (QueryContinueDrag(false, (m->buttons() & Qt::LeftButton) != 0,
                            (m->buttons() & Qt::RightButton) != 0) == 2) {
        QDrag::cancel();
        // The cancelling press is used up here, so no widget takes it as a click.
        return true;
      }
    }
    return QObject::eventFilter(o, e);
  }
};

}  // namespace

bool GetShellDataObject(const AnsiString& Folder, const TStringList& Names,
                        std::vector<std::string>& Urls)
{
  Urls.clear();
  if (Names.Count() == 0)
    return false;
  const AnsiString base = IncludeTrailingBackslash(Folder);
  // Urls keeps the order of Names, one entry for each name. A name that does not map leaves an
  // empty string in its place, which DoFileDrag skips.
  for (int i = 0; i < Names.Count(); ++i)
    Urls.push_back(PathToFileUrl(base + Names[i]));
  return true;
}

int QueryContinueDrag(bool EscapePressed, bool LeftDown, bool RightDown)
{
  // Cancel is tested before drop: with the right button down and the left one already released the
  // answer is 2, not 1.
  if (EscapePressed || RightDown)
    return 2;
  return LeftDown ? 0 : 1;
}

int GiveFeedback(int)
{
  return 0;
}

TFileDragHook SetFileDragHook(TFileDragHook NewHook)
{
  TFileDragHook old = std::move(Hook());
  Hook() = std::move(NewHook);
  return old;
}

int DoFileDrag(TControl* Source, const std::vector<std::string>& Urls)
{
  // The hook comes before every check, so it is also called for a null source or an empty list.
  if (Hook())
    return Hook()(Source, Urls);
  QWidget* widget = Source ? Source->Widget() : nullptr;
  if (!widget || Urls.empty())
    return deNone;
  QList<QUrl> urls;
  for (const std::string& u : Urls)
    if (!u.empty())
      urls.push_back(QUrl::fromEncoded(QByteArray::fromStdString(u)));
  if (urls.isEmpty())
    return deNone;
  auto* mime = new QMimeData;
  mime->setUrls(urls);
  // The drag takes over the mime data, and Qt deletes the drag object itself once it has run.
  auto* drag = new QDrag(widget);
  drag->setMimeData(mime);
  RightButtonCancel filter;
  qApp->installEventFilter(&filter);
  // exec returns only when the drag is over, so a filter on the stack lives long enough.
  const Qt::DropAction action = drag->exec(Qt::CopyAction, Qt::CopyAction);
  qApp->removeEventFilter(&filter);
  return action == Qt::CopyAction ? deCopy : deNone;
}
