/*
 * Runs two checks over every registered topic class that has a factory, each returning one fault
 * line per misbehaving window, so an empty list means every window passed. Each check opens
 * windows through open(), drives them with deliverCommand and waitForRun, and compares what they
 * show against a freshly opened window. Both save shellState().MemoryOption on entry and restore
 * it at the end, so a caller's setting survives the loop.
 */
#include "tests/topics/TopicRules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/TopicWindowBase.h"
#include "shell/catalogue/TopicRegistry.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"
#include "tests/common/WaitFor.h"

namespace zw {

namespace {

QString nameOf(const TopicClassInfo& c) {
  return QString::fromUtf8(c.className.data(), static_cast<qsizetype>(c.className.size()));
}

// A window of the class, shown, or null for one without worksheets.
std::unique_ptr<TopicWindow> open(const TopicClassInfo& c) {
  // base owns the window until the checks pass; on an early return it deletes it, and only after
  // release() does the returned pointer own it.
  std::unique_ptr<TopicWindowBase> base(createTopicWindow(c.className, nullptr));
  auto* w = dynamic_cast<TopicWindow*>(base.get());
  if (!w || c.section.empty()) return nullptr;
  base.release();
  // With delete-on-close off the unique_ptr stays the window's only owner, so closing cannot free
  // it twice.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  return std::unique_ptr<TopicWindow>(w);
}

void waitForRun(TopicWindow& w) {
  zw::WaitFor([&w] { return !w.longRun().running() && !w.outputWaiting(); });
}

QString memoryFile() { return locateFile(shellState().DataFolder, QStringLiteral("memory.dat")); }

void newWorksheet(TopicWindow& w) {
  deliverCommand(&w, WM_NEWWORKSHEET, memoryFile());
  waitForRun(w);
}

// Every input as "key=value", as the window writes them.
QStringList inputsOf(TopicWindow& w) {
  // The file is removed first so keys from an earlier call cannot mix in, and again afterwards so
  // the data folder is left without it.
  const QString file = joinPath(shellState().DataFolder, QStringLiteral("inputs.dat"));
  QFile::remove(file);
  w.saveInputs(file);
  const IniFile ini(file);
  QStringList out;
  for (const QString& key : ini.keys(w.section())) out << key + u'=' + ini.readString(w.section(), key);
  QFile::remove(file);
  return out;
}

}  // namespace

QStringList WindowsKeepingResultsAfterNew(const QString& demoFile) {
  QStringList faults;
  // The option is forced off while the loop runs and restored after it.
  const bool memory = shellState().MemoryOption;
  shellState().MemoryOption = false;
  for (const TopicClassInfo& c : topicClasses()) {
    if (!hasTopicFactory(c.className)) continue;
    auto w = open(c);
    if (!w || !w->memo() || w->memo()->isHidden()) continue;  // no results text
    deliverCommand(w.get(), WM_LOADWORKSHEET, demoFile);
    w->okButton(0)->click();
    waitForRun(*w);
    if (w->memoLines().isEmpty()) {
      faults << nameOf(c) + QStringLiteral(": the example gave no result to test New with");
      continue;
    }
    // A fresh window after New is the baseline: after New, a computed window must show the same
    // memo lines as one that never ran.
    newWorksheet(*w);
    auto fresh = open(c);
    newWorksheet(*fresh);
    if (w->memoLines() != fresh->memoLines())
      faults << nameOf(c) + QStringLiteral(": after New the memo holds \"") + w->memoLines().mid(0, 3).join(u'|') +
                    QStringLiteral("…\"");
  }
  shellState().MemoryOption = memory;
  return faults;
}

QStringList WindowsWithoutTheirInitialValues(const QString& demoFile) {
  QStringList faults;
  const bool memory = shellState().MemoryOption;
  for (const TopicClassInfo& c : topicClasses()) {
    if (!hasTopicFactory(c.className)) continue;
    // Set on every pass, because a later line of the loop turns it on.
    shellState().MemoryOption = false;
    auto off = open(c);
    if (!off) continue;
    const QStringList initial = inputsOf(*off);
    // A memory file that holds other windows' sections but not this one.
    QFile::remove(memoryFile());
    // Writing one key creates the file, so the window finds a memory file that lacks its section.
    iniWriteString(memoryFile(), QStringLiteral("other"), QStringLiteral("a"), QStringLiteral("1"));
    shellState().MemoryOption = true;
    auto on = open(c);
    const QStringList fromMemory = inputsOf(*on);
    // The off window takes the demo inputs, so New has something to undo.
    deliverCommand(off.get(), WM_LOADWORKSHEET, demoFile);
    newWorksheet(*off);
    const QStringList afterNew = inputsOf(*off);
    const QString name = nameOf(c);
    if (fromMemory != initial)
      faults << name + QStringLiteral(": memory option on {") + fromMemory.join(u' ') + QStringLiteral("}, off {") +
                    initial.join(u' ') + u'}';
    if (afterNew != initial)
      faults << name + QStringLiteral(": after New {") + afterNew.join(u' ') + QStringLiteral("}, at opening {") +
                    initial.join(u' ') + u'}';
    // Removed so the next class starts without this file.
    QFile::remove(memoryFile());
  }
  shellState().MemoryOption = memory;
  return faults;
}

}  // namespace zw
