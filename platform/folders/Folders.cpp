/*
 * Finds the program's folders and its settings file on Linux. programFolders tells an installed
 * layout (prefix/bin or prefix/lib/zahlwerk, with prefix/share/zahlwerk present) from a build
 * folder or portable copy. userSettingsPath then picks the settings file either beside the
 * program's files or in the user's XDG configuration folder, reading the Portable option through
 * IniFile. Paths are built as plain strings by withSeparator and joinPath, and fixed names are
 * found by locateFile without regard to case.
 */
#include "platform/folders/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <unistd.h>

#include "platform/ini/IniFile.h"

namespace zw {

QString appFolderPath() {
  QString dir;
  if (QCoreApplication::instance()) dir = QCoreApplication::applicationDirPath();
  // Before a QCoreApplication exists, the resolved /proc/self/exe has its last part cut off:
  // "/opt/zw/bin/zahlwerk" gives "/opt/zw/bin". When that fails too, the result stays empty.
  if (dir.isEmpty()) dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
  return withSeparator(dir);
}

namespace {

// An XDG base folder: the variable when it holds an absolute path (the XDG
// rules ignore relative ones), else the default below the home folder.
QString xdgFolder(const char* variable, const char* belowHome) {
  const QString xdg = qEnvironmentVariable(variable);
  // cleanPath drops a trailing "/", so "/data/" gives "/data", as the header promises.
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
  const QString home = QDir::homePath();
  if (home.isEmpty()) return {};
  return joinPath(home, QLatin1String(belowHome));
}

bool writable(const QString& path) { return access(QFile::encodeName(path).constData(), W_OK) == 0; }

}  // namespace

QString SpecialFolder(int id) {
  // Only folder 28 has a path here; 38 and every other id give an empty text.
  if (id != kLocalAppDataFolderId) return {};
  return xdgFolder("XDG_DATA_HOME", ".local/share");
}

QString userConfigHome() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

ProgramFolders programFolders(const QString& executableFolder) {
  const QString exe = withSeparator(QDir::cleanPath(executableFolder));
  const QString tools = QLatin1String(kInstalledToolsFolder) + u'/';
  // The prefix an installed executable lies below, if it is one.
  QString prefix;
  // Examples: "/usr/bin/" minus 4 characters gives the prefix "/usr/"; "/usr/lib/zahlwerk/" minus
  // "lib/zahlwerk/" also gives "/usr/".
  if (exe.endsWith(QLatin1String("/bin/")))
    prefix = exe.chopped(4);
  else if (exe.endsWith(u'/' + tools))
    prefix = exe.chopped(tools.size());
  const QString files = withSeparator(joinPath(prefix, QLatin1String(kInstalledFilesFolder)));
  // A prefix counts only when its files folder exists; otherwise files and tools both lie in the
  // executable's folder.
  if (!prefix.isEmpty() && QFileInfo(files).isDir()) return {files, joinPath(prefix, tools), true};
  return {exe, exe, false};
}

QString userSettingsPath(const ProgramFolders& folders) {
  const QString beside = locateFile(folders.files, QLatin1String(kSettingsFileName));
  // A missing file or key reads as empty, so only "true" in any case turns the portable mode on.
  const bool portable =
      IniFile(beside).readString(QStringLiteral("options"), QStringLiteral("Portable")).toUpper() == u"TRUE";
  // The file is replaced through a new file beside it: the folder must take
  // one, and the file itself (when there is one) must be writable.
  const bool userMayWrite =
      writable(folders.files) && (!QFileInfo::exists(beside) || writable(beside));
  if (portable || (!folders.installed && userMayWrite)) return beside;
  const QString home = userConfigHome();
  // Without a home folder, the file beside the program is used even when it cannot be written.
  if (home.isEmpty()) return beside;
  return locateFile(joinPath(home, QLatin1String(kUserConfigFolderName)), QLatin1String(kSettingsFileName));
}

QString withSeparator(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
  return folder + u'/';
}

QString joinPath(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  qsizetype start = 0;
  while (start < name.size() && name[start] == u'/') ++start;
  return withSeparator(folder) + name.mid(start);
}

QString locateFile(const QString& folder, const QString& name) {
  const QString exact = joinPath(folder, name);
  if (QFileInfo::exists(exact)) return exact;
  // An empty folder is searched as the current folder, and a match is then returned as the bare
  // entry name.
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return joinPath(folder, e);
  return exact;
}

bool fileExistsIgnoringCase(const QString& folder, const QString& name) {
  // isFile means that a folder or other entry carrying the name counts as absent.
  return QFileInfo(locateFile(folder, name)).isFile();
}

bool ensureFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  return QDir().mkpath(folder);
}

}  // namespace zw
