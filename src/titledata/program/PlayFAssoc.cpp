/*
 * Ties a file extension to a program in two places: class keys under the registry's classes root
 * and, when the program named is the running one, freedesktop files in the user's data and config
 * folders. RegisterFileExtension settles who owns the extension before its first write, and the
 * host files are reached only after the three registry keys went through. Both halves fill gaps
 * and leave present values alone unless Force is set, except that even Force does not replace a
 * default application already chosen. Failures of the host half are ignored, so the result speaks
 * for the registry alone.
 */
#include "titledata/program/PlayFAssoc.h"

#include "platform/classes/Registry.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/Application.h"
#include "platform/sys/DesktopEntry.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <exception>
#include <vector>

namespace {

QString QPath(const std::string& path)
{
  return QString::fromUtf8(path.data(), static_cast<int>(path.size()));
}

// One pass over the input, so the ampersand of an entity just written is not escaped a second
// time, as chained replacements could do. Going byte by byte suits UTF-8, whose multi-byte
// characters contain no ASCII bytes.
std::string XmlText(const std::string& utf8)
{
  std::string out;
  for (char c : utf8) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// QSaveFile writes to a temporary file that commit() renames over the target, so a failed write
// leaves the old file whole. The folders are made first because opening a file does not create
// them.
bool WriteHostFile(const std::string& path, const std::string& bytes)
{
  if (!QDir().mkpath(QFileInfo(QPath(path)).absolutePath()))
    return false;
  QSaveFile file(QPath(path));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  // The count written needs no check here: after a write error commit() drops the temporary file
  // and returns false.
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return file.commit();
}

// A file that cannot be opened reads as empty, so a missing mimeapps.list starts out as no lines.
std::string ReadHostFile(const std::string& path)
{
  QFile file(QPath(path));
  if (!file.open(QIODevice::ReadOnly))
    return std::string();
  const QByteArray data = file.readAll();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// Adds "type=entry" to the [Default Applications] group of mimeapps.list unless the type has a
// default already; every other line is kept as it was.
bool AddDefaultApplication(const std::string& listPath, const std::string& mimeType,
                           const std::string& entry)
{
  const std::string text = ReadHostFile(listPath);
  std::vector<std::string> lines;
  // A newline at the end of the text adds no empty last line: "a\nb\n" and "a\nb" both give two
  // lines, and the output loop ends each line with a newline again.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::string group = "[Default Applications]";
  int groupLine = -1;
  bool inGroup = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '[') {
      // Any other group header ends the group, so the same type listed under another heading is
      // not taken for a default.
      inGroup = line == group;
      if (inGroup)
        groupLine = static_cast<int>(i);
      continue;
    }
    // The "=" is part of the comparison, so a longer type name that merely begins with this one
    // does not match.
    if (inGroup && line.compare(0, mimeType.size() + 1, mimeType + "=") == 0)
      return true;  // the user's choice stands
  }
  const std::string added = mimeType + "=" + entry + ";";
  if (groupLine < 0) {
    if (!lines.empty() && !lines.back().empty())
      lines.push_back("");
    lines.push_back(group);
    lines.push_back(added);
  } else {
    // Directly below the header the line is sure to belong to the group, whatever groups follow.
    lines.insert(lines.begin() + groupLine + 1, added);
  }
  std::string out;
  for (const std::string& line : lines)
    out += line + "\n";
  return WriteHostFile(listPath, out);
}

// The MIME type of the extension, a desktop entry that opens it with this program and the default
// choice when the user has none. Nothing that exists is rewritten unless forced.
void RegisterHostAssociation(const AnsiString& Extension, const AnsiString& Description, bool Force)
{
  const std::string program = RunningProgramPath();
  const std::string applications =
      SpecialFolderHost(CSIDL_PROGRAMS);                           // the XDG applications folder
  const std::string autostart = SpecialFolderHost(CSIDL_STARTUP);  // the XDG autostart folder
  if (program.empty() || applications.empty() || autostart.empty())
    return;
  // Dropping the dot relies on the length check in RegisterFileExtension. ".QVZ" gives the letters
  // "qvz", the type "application/x-orva-qvz" and the entry "orva-qvz.desktop".
  const std::string letters = ToUtf8(AnsiLowerCase(Extension.substr(1)));
  const std::string mimeType = "application/x-orva-" + letters;
  const std::string entryName = "orva-" + letters + ".desktop";
  // absolutePath() drops the last component: a path ending in "share/applications" gives the
  // "share" folder, under which the mime folder belongs.
  const std::string dataHome = QFileInfo(QPath(applications)).absolutePath().toStdString();
  const std::string configHome = QFileInfo(QPath(autostart)).absolutePath().toStdString();

  const std::string package = dataHome + "/mime/packages/orva-" + letters + ".xml";
  if (Force || !QFile::exists(QPath(package))) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        mimeType +
        "\">\n"
        "    <comment>" +
        XmlText(ToUtf8(Description)) +
        "</comment>\n"
        "    <glob pattern=\"*." +
        XmlText(letters) +
        "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    if (WriteHostFile(package, xml)) {
      // The shared database is rebuilt by its own tool, with our folder as its only argument; a
      // stand-in home (ORVA_HOME_FOLDERS) has no desktop that reads it.
      const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
      const char* standIn = std::getenv("ORVA_HOME_FOLDERS");
      // Started detached, so the registration neither waits for the tool nor learns whether it
      // succeeded.
      if (!tool.isEmpty() && !(standIn && *standIn))
        QProcess::startDetached(tool, {QPath(dataHome + "/mime")});
    }
  }
  const std::string entry = applications + "/" + entryName;
  if (Force || !QFile::exists(QPath(entry))) {
    // The program path is first quoted as an Exec argument, then the whole line is escaped as an
    // entry value. The "%f" stays outside the quoted argument so that the desktop still puts the
    // file's path in its place.
    const std::string text = "[Desktop Entry]\nVersion=1.0\nType=Application\n"
                             "Name=Orva\n"
                             "Comment=" +
                             DesktopEntryValue(ToUtf8(Description)) +
                             "\n"
                             "Exec=" +
                             DesktopEntryValue(DesktopExecArgument(program) + " %f") +
                             "\n"
                             "MimeType=" +
                             mimeType +
                             ";\n"
                             "NoDisplay=true\nTerminal=false\n";
    WriteHostFile(entry, text);
  }
  // Runs even when both files were there already, since the user may still lack a default for the
  // type.
  AddDefaultApplication(configHome + "/mimeapps.list", mimeType, entryName);
}

}  // namespace

AnsiString AutoFileClassName(const AnsiString& Extension)
{
  // The start position 0 for an empty extension avoids a position past the end and gives just
  // "_auto_file". Longer extensions are cut: ".html" gives "htm_auto_file".
  return Extension.substr(Extension.empty() ? 0 : 1, 3) + "_auto_file";
}

bool RegisterFileExtension(const AnsiString& ProgramPath, const AnsiString& Extension, bool Force)
{
  if (Extension.size() < 2 || Extension[0] != '.')
    return false;
  const AnsiString className = AutoFileClassName(Extension);
  const AnsiString programName = ChangeFileExt(ExtractFileName(ProgramPath), "");
  const AnsiString description = programName + "ﾌｧｲﾙ";
  const AnsiString command = ProgramPath + " \"%1\"";
  try {
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    AnsiString owner, opener;
    // Both keys are opened read-only so that nothing is created while ownership is undecided. A
    // key that cannot be opened leaves its string empty, which counts as unclaimed.
    if (reg.OpenKeyReadOnly("\\" + Extension)) {
      owner = reg.ReadString("");
      reg.CloseKey();
    }
    if (reg.OpenKeyReadOnly("\\" + className + "\\shell\\open\\command")) {
      opener = reg.ReadString("");
      reg.CloseKey();
    }
    // Files that another class owns, or a class that opens them with another program (a second
    // program of the same extension, or this one before it moved), are left to the user unless
    // forced; such a call has not associated anything and says so.
    if (!Force && ((!owner.empty() && !SameText(owner, className)) ||
                   (!opener.empty() && !SameText(opener, command))))
      return false;

    if (!reg.OpenKey("\\" + Extension, true))
      return false;
    // Without Force, an owner found here can only be our own class name, perhaps in other letter
    // case, and it stays as spelled.
    if (owner.empty() || Force)
      reg.WriteString("", className);
    reg.CloseKey();

    if (!reg.OpenKey("\\" + className, true))
      return false;
    if (Force || reg.ReadString("").empty())
      reg.WriteString("", description);
    reg.CloseKey();

    if (!reg.OpenKey("\\" + className + "\\shell\\open\\command", true))
      return false;
    if (Force || reg.ReadString("").empty())
      reg.WriteString("", command);
    reg.CloseKey();
  } catch (const std::exception&) {
    // Keys written before the exception stay as they are; a later call fills in the rest.
    return false;
  }
  // Both paths are expanded first, so a relative spelling of the running program still matches.
  // For another program the host part is skipped and the result is still true.
  if (SameFileName(ExpandFileName(ProgramPath), ExpandFileName(Application->ExeName())))
    RegisterHostAssociation(Extension, description, Force);
  return true;
}
