/*
 * Builds what the options dialog hands to the external settings writer and holds the dialog's
 * window-free helpers. OptionsCommandLine reads the shell state into the writer's 19 arguments.
 * ShortestRealText, ZoomListItem and PrintScaleListItem map stored values to text and to list
 * positions. ExportLanguageText walks every named text page and collects the current language's
 * own entries. RunSettingsWriter runs the tool and reports the outcome, naming the settings file
 * on failure.
 */
#include "shell/options/OptionsCommandLine.h"

#include <QFile>
#include <charconv>
#include <cmath>

#include "kernel/KernelState.h"
#include "platform/desktop/Desktop.h"
#include "platform/folders/Folders.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {

QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// The raw text of the current language, or empty when it lacks the pair.
QString rawText(int kind, TTextIndex page, int item) {
  // Kinds 0 to 2 are the built-in tables; any other kind is looked up among loaded language files,
  // and a missing entry gives an empty string.
  switch (kind) {
    case 0: return GermanText(page, item);
    case 1: return EnglishText(page, item);
    case 2: return FrenchText(page, item);
    default: {
      const QString* v = languageFileValue(kind, page, item);
      return v ? *v : QString();
    }
  }
}

// The settings file the writer replaces.
QString settingsFilePath() {
  const ShellState& s = shellState();
  // An empty SettingsPath means the default file in the application folder.
  return s.SettingsPath.isEmpty() ? joinPath(s.AppFolder, SettingsFileName) : s.SettingsPath;
}

}  // namespace

// Language slots 3 to 6 pass their names, since only those can come from files. An automatic zoom
// goes out as 0, the same value ZoomListValues gives the "auto" item.
QStringList OptionsCommandLine(int languageItem, bool colourPrint, int gridItem) {
  const ShellState& s = shellState();
  return {QStringLiteral("Zw100.ini"),
          QString::number(languageItem),
          s.LanguageNames[3],
          s.LanguageNames[4],
          s.LanguageNames[5],
          s.LanguageNames[6],
          s.MdiOption ? QStringLiteral("1") : QStringLiteral("0"),
          s.MaxOption ? QStringLiteral("1") : QStringLiteral("0"),
          QString::number(s.ZoomAuto ? 0 : s.Zoom),
          ShortestRealText(s.PrintScale),
          boolText(colourPrint),
          QString::number(gridItem),
          s.GraphColorList,
          s.GraphWidthList,
          QString::number(s.GraphAreaColor),
          QString::number(s.GraphAreaWidth),
          boolText(s.PortableOption),
          boolText(s.MemoryOption),
          boolText(s.PortableOption)};
}

QString ShortestRealText(double value) {
  char buf[64];
  // std::to_chars without a precision gives the shortest text that reads back to the same double,
  // so 0.9 becomes "0.9" rather than "0.90000000000000002".
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  QString text = QString::fromLatin1(buf, r.ptr - buf);
  // With a comma separator, "0.9" is passed on as "0,9".
  text.replace(u'.', QChar(kernelState().RegionalDecimalSeparator));
  return text;
}

int ZoomListItem(int zoom) {
  // Example: 150 gives 0, 90 gives 6, and 0 (auto) gives 15, which is clamped to 7. A zoom of 200
  // gives -5, which becomes -1.
  const int item = 15 - zoom / 10;
  if (item > 7) return 7;
  return item < 0 ? -1 : item;
}

int PrintScaleListItem(double scale) {
  // Listed values are matched first, so their item never depends on how scale * 10 rounds before
  // truncation.
  for (int k = 0; k < 6; ++k)
    if (std::fabs(scale - PrintScaleValues[k]) < 1e-9) return k;
  // This keeps scale * 10 within int range before the cast.
  if (!std::isfinite(scale) || std::fabs(scale) > 1e6) return -1;
  // Example: 0.75 gives trunc(7.5) = 7 and so item 3 (70 %); 0.45 gives 10 - 4 = 6 and so -1.
  const int item = 10 - static_cast<int>(std::trunc(scale * 10));
  return item >= 0 && item <= 5 ? item : -1;
}

QString ExportLanguageText() {
  const int kind = shellState().LanguageKind;
  QString out;
  auto addItem = [&](TTextIndex page, int item) {
    QString text = rawText(kind, page, item);
    // One line per text: a line break inside would end it.
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (text.trimmed().isEmpty()) return;
    out += QString::number(item) + u'=' + text + QStringLiteral("\r\n");
  };
  // Page 0 is never exported; the loop starts at 1.
  for (int p = 1; p < TextPageCount; ++p) {
    const auto page = static_cast<TTextIndex>(p);
    const QString name = TextPageName(page).trimmed();
    if (name.isEmpty()) continue;  // reserved pages carry no texts
    out += QStringLiteral("\r\n[") + name + QStringLiteral("]\r\n");
    for (int item = 0; item <= 500; ++item) addItem(page, item);
    for (int item = -1; item >= -30; --item) addItem(page, item);
  }
  return out;
}

bool RunSettingsWriter(QWidget* parent, const QStringList& args) {
  const QString writer = joinPath(shellState().ToolFolder, QLatin1String(SettingsWriterName));
  if (desktop().runAndWait(writer, args) != 0) {
    // Any non-zero exit status counts as failure, including a writer that could not start.
    ShowErrorBox(parent, GetTextColon(IDatei, 22) + settingsFilePath());
    return false;
  }
  ShowInfoBox(parent, GetText(IOpt, 22));
  return true;
}

}  // namespace zw
