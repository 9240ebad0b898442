#include "shell/WorksheetFiles.h"

#include <QFile>
#include <QFileInfo>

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
  return {MaxSectionBytes * sections, MaxSectionLines * sections};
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

}  // namespace zw
