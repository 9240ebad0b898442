#pragma once
// The program's start-up and shut-down order. The QApplication must exist
// (fonts and message boxes need it); nothing here needs a window.
#include <QString>
#include <functional>
#include <memory>

class QApplication;
class QWidget;

namespace zw {

inline constexpr const char* ProgramTitle = "Zahlwerk 10.0";
// The folder name below the local application-data folder.
inline constexpr const char* DataFolderName = "Zahlwerk 10.0";

// Everything before the main window: chart and angle defaults, the system's
// decimal separator, the folders (found from `executableFolder`, normally the
// running program's folder: see programFolders) and the settings files, then
// the program title.
// The program never beeps, so there is no beep setting to switch.
void StartUp(const QString& executableFolder);
void StartUp();

// After the message loop: releases the external language files.
void ShutDown();

// Waits until the files handed to the writer thread (a large memory file
// the closing windows wrote) are on the disk, with a note on the screen
// while it lasts; what their writes tell is said before it returns. The
// program ends, or starts anew, only after it.
void WaitForFileWrites();

// While one lives, SIGTERM, SIGINT and SIGHUP end the message loop as
// QCoreApplication::exit(0) does, from inside the loop: the signal handler
// only writes a byte into a pipe, which the loop reads. The main window then
// closes its topic windows, which keep their inputs (MainWindow.h). The
// handlers before it come back when it dies.
class TerminationSignals {
public:
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
  struct Pipe;
  std::unique_ptr<Pipe> pipe_;
};

// StartUp, creates and shows the main window, runs the message loop until it
// has closed (or a termination signal ends it), destroys the window,
// WaitForFileWrites, ShutDown. Returns the loop's exit code.
int RunProgram(QApplication& app, const std::function<std::unique_ptr<QWidget>()>& createMainWindow);

}  // namespace zw
