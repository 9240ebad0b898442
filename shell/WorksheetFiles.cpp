#include "shell/WorksheetFiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <unordered_set>

#include "platform/files/WriteFile.h"
#include "shell/catalogue/TopicRegistry.h"

namespace zw {

int WorksheetSectionCount() {
  int n = 0;
  for (const TopicClassInfo& c : topicClasses())
    if (!c.section.empty()) ++n;
  return n;
}

IniLimits WorksheetLimits() {
  const qint64 sections = WorksheetSectionCount() + 1;
  // A section that several windows share holds the room of each.
  std::map<std::string, int> sharing;
  int most = 1;
  for (const TopicClassInfo& c : topicClasses()) {
    if (c.section.empty()) continue;
    std::string name(c.section);
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    most = std::max(most, ++sharing[name]);
  }
  return {MaxSectionBytes * sections, MaxSectionLines * sections, MaxSectionBytes * most, MaxSectionLines * most};
}

bool IsWindowSection(const QString& name) {
  static const std::unordered_set<QString> sections = [] {
    std::unordered_set<QString> folded;
    for (const TopicClassInfo& c : topicClasses())
      if (!c.section.empty())
        folded.insert(QString::fromUtf8(c.section.data(), qsizetype(c.section.size())).toCaseFolded());
    return folded;
  }();
  return sections.count(name.toCaseFolded()) > 0;
}

IniFile OpenWorksheet(const QString& path) {
  return IniFile(path, IniFile::Duplicates::FirstWins, WorksheetLimits());
}

QString SetFileAside(const QString& path) {
  for (int n = 1; n <= 99; ++n) {
    const QString aside = path + (n == 1 ? QStringLiteral(".old") : QStringLiteral(".old%1").arg(n));
    if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink()) continue;
    return QFile::rename(path, aside) ? aside : QString();
  }
  return {};
}

QString KeepFileAsideAndAnew(const QString& path, const IniWriteDone& done, QString* error) {
  // Read before it is moved: a large file is read from the file it was
  // opened as, wherever that is moved.
  IniFile ini = OpenWorksheet(path);
  if (ini.readProblem() != IniFile::ReadProblem::None || !ini.fileExists()) {
    if (error) *error = ini.fileExists() ? ini.readProblemReason() : FileReasonCode(FileReason::Unreadable);
    return {};
  }
  const QString aside = SetFileAside(path);
  if (aside.isEmpty()) {
    if (error) error->clear();
    return {};
  }
  if (ini.saveInBackground(error, done)) return aside;
  // Not written: the file goes back under its name, as it was.
  QFile::rename(aside, path);
  return {};
}

}  // namespace zw
