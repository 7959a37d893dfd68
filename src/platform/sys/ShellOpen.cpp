#include "platform/sys/ShellOpen.h"

#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QString>
#include <QUrl>

namespace {

TShellOpenHook& Hook()
{
  static TShellOpenHook hook;
  return hook;
}

bool Open(const QUrl& url)
{
  if (!url.isValid())
    return false;
  const std::string encoded = url.toEncoded().toStdString();
  if (Hook())
    return Hook()(encoded);
  if (!QGuiApplication::instance())
    return false;
  return QDesktopServices::openUrl(url);
}

// A program, script, library or desktop entry by its content, whatever its name says: the desktop
// would run such a file instead of showing it.
bool IsProgramContent(const QString& hostFile)
{
  static const char* const kinds[] = {"application/x-executable",
                                      "application/x-sharedlib",
                                      "application/x-pie-executable",
                                      "application/x-shellscript",
                                      "application/x-desktop",
                                      "application/x-ms-dos-executable",
                                      "application/x-msdownload",
                                      "application/x-ms-ne-executable",
                                      "application/x-msi",
                                      "application/x-ms-shortcut",
                                      "application/vnd.microsoft.portable-executable"};
  const QMimeType type = QMimeDatabase().mimeTypeForFile(hostFile, QMimeDatabase::MatchContent);
  for (const char* k : kinds)
    if (type.inherits(QString::fromLatin1(k)))
      return true;
  return false;
}

// A type the program means to show: pages, pictures, sound, video, plain text and PDF. Named one
// by one, not by what a type inherits from: scripts, link files and installer formats present
// themselves as text or as archives.
bool IsDocumentType(const QMimeType& type)
{
  static const char* const prefixes[] = {"image/", "audio/", "video/"};
  static const char* const names[] = {"text/plain", "text/html", "application/xhtml+xml",
                                      "application/pdf", "application/ogg"};
  const QString name = type.name();
  for (const char* p : prefixes)
    if (name.startsWith(QString::fromLatin1(p)))
      return true;
  for (const char* n : names)
    if (name == QString::fromLatin1(n))
      return true;
  return false;
}

// Whether a file is a document to show: the type its name gives (as the desktop picks the
// handler by it) is a document type, and its content is no program. A name the type database does
// not know (".ps1" on most desktops) is refused, whatever its content looks like.
bool IsShownDocument(const QString& hostFile)
{
  const QMimeDatabase db;
  const QMimeType byName = db.mimeTypeForFile(hostFile, QMimeDatabase::MatchExtension);
  if (byName.isDefault() || !IsDocumentType(byName))
    return false;
  return !IsProgramContent(hostFile);
}

}  // namespace

TShellOpenHook SetShellOpenHook(TShellOpenHook hook)
{
  TShellOpenHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

bool IsProgramName(const AnsiString& fileName)
{
  static const char* const kinds[] = {".exe", ".com", ".bat", ".cmd", ".pif", ".scr",    ".lnk",
                                      ".vbs", ".js",  ".wsf", ".msi", ".sh",  ".desktop"};
  const AnsiString ext = UpperFileName(ExtractFileExt(fileName));
  for (const char* k : kinds)
    if (ext == UpperFileName(k))
      return true;
  return false;
}

bool IsProgramFile(const AnsiString& fileName)
{
  if (IsProgramName(fileName))
    return true;
  const std::string host = HostPath(fileName);
  if (host.empty() || !QFileInfo(QString::fromStdString(host)).isFile())
    return false;
  return IsProgramContent(QFileInfo(QString::fromStdString(host)).absoluteFilePath());
}

std::string DocumentUrl(const AnsiString& fileName, const AnsiString& anchor)
{
  if (fileName.empty() || IsProgramName(fileName))
    return std::string();
  if (!FileExists(fileName) && !DirectoryExists(fileName))
    return std::string();
  const std::string host = HostPath(fileName);
  if (host.empty())
    return std::string();
  const QFileInfo info(QString::fromStdString(host));
  // What a file is decides, not its execute bit: discs without Rock Ridge and NTFS or exFAT mounts
  // mark every file executable, pages included.
  if (!info.isDir() && !IsShownDocument(info.absoluteFilePath()))
    return std::string();
  QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
  if (!anchor.empty())
    url.setFragment(ToQString(anchor), QUrl::DecodedMode);
  return url.toEncoded().toStdString();
}

bool ShellOpenDocument(const AnsiString& fileName, const AnsiString& anchor)
{
  const std::string url = DocumentUrl(fileName, anchor);
  if (url.empty())
    return false;
  return Open(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
}

bool ShellOpenUrl(const AnsiString& url)
{
  const QUrl u(ToQString(url), QUrl::TolerantMode);
  const QString scheme = u.scheme().toLower();
  if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") &&
      scheme != QStringLiteral("mailto"))
    return false;
  return Open(u);
}

namespace {

TFindExecutableHook& ExecutableHook()
{
  static TFindExecutableHook hook;
  return hook;
}

}  // namespace

TFindExecutableHook SetFindExecutableHook(TFindExecutableHook hook)
{
  TFindExecutableHook previous = std::move(ExecutableHook());
  ExecutableHook() = std::move(hook);
  return previous;
}

AnsiString FindExecutable(const AnsiString& fileName)
{
  if (DocumentUrl(fileName).empty())
    return AnsiString();
  if (ExecutableHook())
    return ExecutableHook()(fileName);
  // The desktop's association of the file's content type; the query runs the desktop's own tool
  // with the type as one argument, never the file.
  const QString type =
      QMimeDatabase().mimeTypeForFile(QString::fromStdString(HostPath(fileName))).name();
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), type});
  if (!query.waitForStarted(2000))
    return "xdg-open";  // no query tool: the desktop's opener decides
  if (!query.waitForFinished(2000)) {
    query.kill();
    query.waitForFinished(500);
    return AnsiString();
  }
  return FromUtf8(QString::fromUtf8(query.readAllStandardOutput()).trimmed().toStdString());
}

std::string PercentEncode(const std::string& bytes, const std::string& keep)
{
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~' ||
        (c != 0 && keep.find(static_cast<char>(c)) != std::string::npos)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
