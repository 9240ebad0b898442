/*
 * Checks the 19 options arguments and writes arguments 2 to 18, each under its key from kKeys,
 * into section "options" through IniFile, after making sure the target folder exists. The first
 * and last arguments are only checked, never written. Each failing step returns early with its own
 * result and, when message is given, a text saying what was wrong.
 */
#include "platform/ini/OptionsFile.h"

#include <QFileInfo>

#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"

namespace zw {

namespace {

constexpr int kPartCount = 19;

// Keys of parts 2..18 in section "options" (index = part number).
constexpr const char* kKeys[kPartCount + 1] = {
    nullptr,   nullptr,     "language",  "extern3",  "extern4",  "extern5",  "extern6",
    "MDI",     "MAX",       "zoom",      "printsize", "printcol", "gridstyle", "LineColor",
    "LineWidth", "AreaColor", "RandWidth", "Portable", "memory", nullptr};

QString commandLineFault(const QStringList& parts) {
  if (parts.size() != kPartCount)
    return QStringLiteral("expected %1 arguments, got %2").arg(kPartCount).arg(parts.size());
  if (parts[0].compare(QLatin1String(kSettingsFileName), Qt::CaseInsensitive) != 0)
    return QStringLiteral("the first argument must be %1").arg(QLatin1String(kSettingsFileName));
  // Zero-based indexes 16 and 18 are arguments 17 and 19, the two Portable values; they are
  // compared ignoring case.
  if (parts[16].compare(parts[18], Qt::CaseInsensitive) != 0) return QStringLiteral("arguments 17 and 19 disagree");
  for (const QString& p : parts) {
    // A line break would end the value and start a line of its own.
    if (p.contains(u'\r') || p.contains(u'\n')) return QStringLiteral("an argument holds a line break");
  }
  // An empty text means no fault; writeOptionsFile tests it with isEmpty.
  return {};
}

}  // namespace

OptionsFileResult writeOptionsFile(const QStringList& parts, const QString& path, QString* message) {
  QString fault = commandLineFault(parts);
  if (!fault.isEmpty()) {
    if (message) *message = fault;
    return OptionsFileResult::BadCommandLine;
  }
  // The folder of path, made absolute, so a relative path is resolved before ensureFolder runs.
  const QString folder = QFileInfo(path).absolutePath();
  if (!ensureFolder(folder)) {
    if (message) *message = folder + QStringLiteral(": the folder cannot be created");
    return OptionsFileResult::NotWritten;
  }
  IniFile ini(path);
  const QString section = QStringLiteral("options");
  // parts is zero-based, so part n comes from parts[n - 1]: part 2, "language", is parts[1]. The
  // loop stops at 18 because part 19 only repeats part 17 and has no key.
  for (int part = 2; part <= 18; ++part) ini.writeString(section, QLatin1String(kKeys[part]), parts[part - 1]);
  // On failure, save's reason is put into fault, which is reused here since it was empty after the
  // check.
  if (!ini.save(&fault)) {
    if (message) *message = path + QStringLiteral(": ") + fault;
    return OptionsFileResult::NotWritten;
  }
  return OptionsFileResult::Written;
}

}  // namespace zw
