#include "platform/sys/ShellOpen.h"

#include "platform/fs/FileSys.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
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

}  // namespace

TShellOpenHook SetShellOpenHook(TShellOpenHook hook)
{
  TShellOpenHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

bool IsProgramName(const AnsiString& fileName)
{
  static const char* const kinds[] = {".exe", ".com", ".bat", ".cmd", ".pif", ".scr", ".lnk", ".vbs",
                                      ".js",  ".wsf", ".msi", ".sh",  ".desktop"};
  const AnsiString ext = UpperFileName(ExtractFileExt(fileName));
  for (const char* k : kinds)
    if (ext == UpperFileName(k))
      return true;
  return false;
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
  // A host file marked executable is a program whatever its name says.
  if (info.isFile() && info.isExecutable())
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
  if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") && scheme != QStringLiteral("mailto"))
    return false;
  return Open(u);
}
