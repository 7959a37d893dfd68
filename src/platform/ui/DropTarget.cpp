/*
 * Passes drags from other programs on to the IDropTarget registered for a window. Registration
 * stores the target's pointer as a property of the window's widget and installs one event filter
 * on the application; that filter finds the target by walking up from the widget under the
 * pointer. Drag data is wrapped only for the length of one event, and the target's answer becomes
 * the event's action. Drags of nothing but local files that map to drive paths are left to the
 * other route. The two functions at the end convert between file addresses and drive paths.
 */
#include "platform/ui/DropTarget.h"

#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "platform/text/Exceptions.h"
#include "platform/ui/Controls.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <cctype>

namespace {

const char* const kDropTarget = "orvaDropTarget";

// Whether the data holds only local files that the file-drop route takes.
bool OnlyLocalFiles(const QMimeData* mime)
{
  if (!mime->hasUrls() || mime->urls().isEmpty())
    return false;
  // One web address, or one file without a drive path, is enough to send the whole drag to the
  // drop target instead.
  for (const QUrl& url : mime->urls())
    if (!url.isLocalFile() || DrivePathOfHost(url.toLocalFile().toStdString()).empty())
      return false;
  return true;
}

// Borrows the event's mime data, so a target must read what it needs during the call and not keep
// the object.
class TMimeDropData : public TDropData {
public:
  explicit TMimeDropData(const QMimeData* mime) : mime_(mime) {}
  bool GetText(AnsiString& Text) const override
  {
    if (!mime_->hasText())
      return false;
    Text = FromQString(mime_->text());
    return true;
  }
  bool GetUrl(AnsiString& Url) const override
  {
    // Firefox's link format: the address, a line break, the link's title; in UTF-16.
    const QString moz = QStringLiteral("text/x-moz-url");
    if (mime_->hasFormat(moz)) {
      const QByteArray raw = mime_->data(moz);
      // The size is in bytes, two for each UTF-16 unit; an odd last byte is left out.
      QString s =
          QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
      const qsizetype nl = s.indexOf(QLatin1Char('\n'));
      if (nl >= 0)
        s.truncate(nl);
      Url = FromQString(s.trimmed());
      // When this format is present but empty the answer is false, and the URL list below is not
      // tried.
      return !Url.empty();
    }
    if (mime_->hasUrls() && !mime_->urls().isEmpty()) {
      Url = FromUtf8(mime_->urls().first().toString(QUrl::FullyEncoded).toStdString());
      return true;
    }
    return false;
  }

private:
  const QMimeData* mime_;
};

// Builds a set of flags: copy and link offered together give 1 | 4 = 5.
int EffectOf(Qt::DropActions a)
{
  int e = deNone;
  if (a & Qt::CopyAction)
    e |= deCopy;
  if (a & Qt::MoveAction)
    e |= deMove;
  if (a & Qt::LinkAction)
    e |= deLink;
  return e;
}

// Qt wants a single action, so a set is narrowed in the order copy, move, link: 5 becomes copy.
Qt::DropAction ActionOf(int effect)
{
  if (effect & deCopy)
    return Qt::CopyAction;
  if (effect & deMove)
    return Qt::MoveAction;
  if (effect & deLink)
    return Qt::LinkAction;
  return Qt::IgnoreAction;
}

// Watches every widget's drag events and hands those over a registered window to its target.
class TDropFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override
  {
    const QEvent::Type t = e->type();
    if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::DragLeave &&
        t != QEvent::Drop)
      return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
      return false;
    IDropTarget* target = nullptr;
    // The nearest registered ancestor wins, so a drag over a child widget reaches its window's
    // target. A revoked property reads as null and the walk goes on upwards.
    for (QWidget* p = w; p && !target; p = p->parentWidget())
      target = static_cast<IDropTarget*>(p->property(kDropTarget).value<void*>());
    if (!target)
      return false;
    if (t == QEvent::DragLeave) {
      target->DragLeave();
      // The widget still gets the leave event, unlike the enter, move and drop events a target has
      // answered.
      return false;
    }
    // Qt's enter and move events derive from QDropEvent, so one cast serves all three types.
    auto* de = static_cast<QDropEvent*>(e);
    if (!de->mimeData() || OnlyLocalFiles(de->mimeData()))
      return false;
    // Goes in as the effects the source offers and comes back as the one the target chose.
    int effect = EffectOf(de->possibleActions());
    int result = drRefuse;
    TMimeDropData data(de->mimeData());
    if (t == QEvent::DragEnter)
      result = target->DragEnter(data, effect);
    else if (t == QEvent::DragMove)
      result = target->DragOver(effect);
    else
      result = target->Drop(data, effect);
    // While hovering, acceptance without an effect is shown as a copy. At the drop itself, no
    // effect means nothing was taken, and the event is ignored.
    if (result == drAccept && (t != QEvent::Drop || effect != deNone)) {
      de->setDropAction(ActionOf(effect == deNone ? deCopy : effect));
      de->accept();
    } else {
      de->ignore();
    }
    return true;
  }
};

void InstallFilter()
{
  // The filter is a child of the application and dies with it; the QPointer then turns null, so a
  // later application gets a new filter.
  static QPointer<TDropFilter> filter;
  if (filter || !QCoreApplication::instance())
    return;
  filter = new TDropFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

void RegisterDragDrop(TWinControl* Control, IDropTarget* Target)
{
  if (!Control || !Control->Widget())
    throw Exception("RegisterDragDrop: no window");
  InstallFilter();
  // The property holds a bare pointer and does not own the target, which must live as long as its
  // registration. The cast to void* starts from IDropTarget*, the type the filter casts back to.
  Control->Widget()->setProperty(kDropTarget, QVariant::fromValue(static_cast<void*>(Target)));
  Control->Widget()->setAcceptDrops(true);
}

void RevokeDragDrop(TWinControl* Control)
{
  if (!Control || !Control->Widget())
    throw Exception("RevokeDragDrop: no window");
  Control->Widget()->setProperty(kDropTarget, QVariant());
}

AnsiString FileUrlToPath(const AnsiString& Url)
{
  const std::string utf8 = ToUtf8(Url);
  if (utf8.compare(0, 8, "file:///") != 0)
    return AnsiString();
  const QByteArray decoded =
      QByteArray::fromPercentEncoding(QByteArray::fromStdString(utf8.substr(8)));
  std::string path = decoded.toStdString();
  const bool drive =
      path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  if (!drive)
    return DrivePathOfHost("/" + path);
  AnsiString out = FromUtf8(path);
  for (char& c : out)
    if (c == '/')
      c = '\\';
  // "/" is a single byte of its own in code page 932: no trail byte is ever "/".
  return out;
}

std::string PathToFileUrl(const AnsiString& Path)
{
  const std::string host = HostPath(Path);
  if (host.empty())
    return std::string();
  return QUrl::fromLocalFile(QString::fromStdString(host))
      .toString(QUrl::FullyEncoded)
      .toStdString();
}
