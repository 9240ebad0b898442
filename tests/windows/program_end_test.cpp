// The program's message loop may end while topic windows are open, by other
// roads than the closing question: a termination signal, an exit, a quit.
// Every road ends cleanly, and the windows close as by their close button,
// keeping their inputs in the memory file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>

#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/Metrics.h"
#include "shell/Startup.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/mainwindow/MainWindow.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

TEST(ProgramEnd, TheLoopEndsWithTopicWindowsOpenAndTheirInputsAreKept) {
  struct Road {
    const char* what;
    std::function<void()> end;
    bool asks;  // through the closing question (answered yes)
  } roads[] = {
      {"SIGTERM", [] { std::raise(SIGTERM); }, false},
      {"SIGHUP (the terminal or the session gone)", [] { std::raise(SIGHUP); }, false},
      {"QCoreApplication::exit", [] { QCoreApplication::exit(0); }, false},
      {"QCoreApplication::quit", [] { QCoreApplication::quit(); }, true},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    QTemporaryDir dir;
    resetShellState();
    applyZoom(100);
    resetCommandUi();
    resetInputsNotKeptNotice();
    shellState().DataFolder = withSeparator(dir.path());
    shellState().MemoryOption = true;
    bool asked = false;
    {
      const TerminationSignals termination;
      auto menu = std::make_unique<TFMenu>();
      menu->setQuitQuestion([&asked] {
        asked = true;
        return true;
      });
      menu->show();
      auto* gcd = dynamic_cast<TopicWindow*>(menu->openTopic("MggT"));
      ASSERT_NE(gcd, nullptr);
      const InputField first = gcd->fields().fields().front();
      first.edit->setText(QStringLiteral("123456"));
      ASSERT_NE(menu->openTopic("MFplot1"), nullptr);
      QTimer::singleShot(0, road.end);
      EXPECT_EQ(QApplication::exec(), 0);
      menu.reset();  // with the windows open: no call into a window half gone
      const IniFile memory(dir.path() + QStringLiteral("/memory.dat"));
      EXPECT_EQ(memory.readString(QStringLiteral("ggt"), first.key), QStringLiteral("123456"));
      EXPECT_TRUE(memory.hasSection(QStringLiteral("fplot1")));
    }
    EXPECT_EQ(asked, road.asks);
  }
  resetCommandUi();
  resetShellState();
}

}  // namespace
}  // namespace zw
